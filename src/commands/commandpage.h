#pragma once
#include <QString>
#include <QWidget>

#include "pagehost.h"
#include "pagekit.h"

// Anything on a command page that has captions of its own: a whole page, or a group that one
// command family adds to another family's page. The window re-applies every section's captions
// whenever it applies the language.
class PageSection : public QWidget {
    Q_OBJECT
  public:
    PageSection(q2::PageHost& host, const QString& objectName, QWidget* parent = nullptr);
    virtual void ApplyCaptions() { captions_.Apply(); }
    // Default: puts the section's input fields back to their default values; nothing is sent.
    // Sections without a row of defaults keep their fields.
    virtual void RestoreDefaults() {}

  protected:
    q2::PageHost& host_;
    q2::pagekit::Captions captions_;
};

// A page of pcCommand. A page keeps its controls and handlers.
class CommandPage : public PageSection {
    Q_OBJECT
  public:
    using PageSection::PageSection;
};
