#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class TfrmModule;

// Base of the command pages of pcCommand. A page keeps its controls and handlers; the window
// calls ApplyCaptions whenever it (re)applies the language's captions.
class CommandPage : public QWidget {
    Q_OBJECT
public:
    CommandPage(const QString& objectName, TfrmModule* window);
    virtual void ApplyCaptions() {}

protected:
    TfrmModule* window_;
};

// The pages of pcCommand in tab order, with their English tab titles.
struct CommandPageInfo {
    const char* name;
    const char* title;
};
const std::vector<CommandPageInfo>& CommandPages();

// Builds the page named `objectName` for `window`. The window's bars (addressing, security,
// pcEncrypt) exist already when this runs.
QWidget* CreateCommandPage(const QString& objectName, TfrmModule* window);
