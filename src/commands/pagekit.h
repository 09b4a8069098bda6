#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// Small building blocks shared by the command pages: named controls, the read-only display
// panels, and the table of captions a page re-applies on every language pass.
namespace q2::pagekit {

template <typename W>
W* Named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

// An edit whose typing limit is `maxLength` characters. The limit applies to what the operator
// types; a text the program writes (an answer, a number of five digits in a four-digit box) is
// never cut by it.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, const QString& text, int width);
// The typing limit of an edit made so (0 when it has none).
int TypingLimit(const QLineEdit* edit);
// Width the command buttons of the pages share, so that their columns line up.
constexpr int kCommandButtonWidth = 130;
QPushButton* Button(QWidget* parent, const char* name, int minimumWidth = 0);
QPushButton* CommandButton(QWidget* parent, const char* name);
QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int current);
// A sunken read-only panel that shows one value (pnDeviceSN, pnInitial2, ...).
QLabel* Panel(QWidget* parent, const char* name, int width);
// Background of a panel; an invalid colour gives the normal one back.
void SetPanelColour(QLabel* panel, const QColor& colour);
QColor HighlightColour();
// A labelled field in a grid row: label (its buddy is the field) at column `column`, the field
// at column + 1.
QLabel* AddField(QGridLayout* grid, int row, int column, QWidget* field, const char* labelName);

// Writes a text into whatever control shows one: panel, label, edit, button, editable combo.
void SetControlText(QWidget* control, const QString& text);
// Hides or shows a control; a tab sheet is hidden by hiding its tab.
void SetShown(QWidget* control, bool shown);

// The captions of one page, as English texts (translated through q2::Msg when applied) with a
// fixed suffix such as ":". Texts that read the same in every language are set once, not here.
class Captions {
  public:
    void Text(QWidget* control, const char* english, const char* suffix = "");
    void Items(QComboBox* box, const QStringList& english);
    void Tab(QTabWidget* tabs, QWidget* sheet, const char* english);
    void Apply() const;

  private:
    struct Entry {
        QWidget* control;
        const char* english;
        const char* suffix;
    };
    struct ItemList {
        QComboBox* box;
        QStringList english;
    };
    struct TabEntry {
        QTabWidget* tabs;
        QWidget* sheet;
        const char* english;
    };
    std::vector<Entry> texts_;
    std::vector<ItemList> items_;
    std::vector<TabEntry> tabs_;
};

}  // namespace q2::pagekit

namespace q2 {

// A handler that shows its state on a control's caption while it runs (Auto Read shows its
// record time) borrows the caption: a language change meanwhile leaves the borrowed text on the
// control and re-translates the caption that comes back when the handler returns it.
inline constexpr const char* kBorrowedCaptionProperty = "q2BorrowedCaption";
void BorrowCaption(QWidget* control, const QString& text);
void ReturnCaption(QWidget* control);
bool IsCaptionBorrowed(const QWidget* control);

// Held while every caption is re-applied: restores the borrowed captions when it goes, keeping
// the freshly applied texts as the ones to return.
class BorrowedCaptionsKept {
  public:
    explicit BorrowedCaptionsKept(QWidget* window);
    ~BorrowedCaptionsKept();
    BorrowedCaptionsKept(const BorrowedCaptionsKept&) = delete;
    BorrowedCaptionsKept& operator=(const BorrowedCaptionsKept&) = delete;

  private:
    struct Kept {
        QPointer<QWidget> control;
        QString text;
    };
    std::vector<Kept> kept_;
};

}  // namespace q2
