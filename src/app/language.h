#pragma once
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace q2 {

// Makes a language current for the window (0 English, 1 Simplified Chinese, 2 Traditional
// Chinese; anything else is English): the program's translations compiled into it and Qt's own
// (standard dialogs and buttons) replace those of the previous language, and the window and its
// menus take the language's font. Captions are re-applied by the caller afterwards.
void ApplyLanguage(QWidget* window, int languageIndex);

// Language whose translations are installed now (0 when none are).
int InstalledLanguage();

// Where the program's compiled translations live (resource folder).
QString TranslationsResourcePath();

// A handler that shows its state on a control's caption while it runs (Auto Read shows "Stop")
// borrows the caption: a language change meanwhile leaves the borrowed text on the control and
// re-translates the caption that comes back when the handler returns it.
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
