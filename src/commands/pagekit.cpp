/*
 * Builds the named widgets the command pages are made of and handles them generically by type.
 * These include fields with a label beside them, sunken caption panels with a palette colour,
 * buttons, combos, and line edits whose length limit binds only operator input. Captions records
 * each control's English text and rewrites all of them through Msg on Apply, for group titles,
 * combo items and tab texts. A control's caption can be borrowed: its own caption is kept in a
 * dynamic property and put back by ReturnCaption, and BorrowedCaptionsKept keeps borrowed texts on
 * screen across a caption rewrite.
 */
#include "pagekit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

#include "messages.h"

namespace q2::pagekit {

namespace {

constexpr const char* kTypingLimitProperty = "q2TypingLimit";
// The max length outside operator input; it equals QLineEdit's default maximum.
constexpr int kNoLimit = 32767;

// An edit whose length limit holds only while the operator's own input is handled (keys, input
// methods, the paste and drop paths), so a text the program writes is never cut. A longer text
// written so can still be shortened or edited in place by the operator, not made longer.
class LimitedEdit : public QLineEdit {
  public:
    LimitedEdit(const QString& text, QWidget* parent, int limit)
        : QLineEdit(text, parent), limit_(limit) {
        setProperty(kTypingLimitProperty, limit);
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        const Typing t(this);
        QLineEdit::keyPressEvent(e);
    }
    void inputMethodEvent(QInputMethodEvent* e) override {
        const Typing t(this);
        QLineEdit::inputMethodEvent(e);
    }
    // Covers Paste from the context menu; mouseReleaseEvent covers the middle-button selection
    // paste and dropEvent drag and drop.
    void contextMenuEvent(QContextMenuEvent* e) override {
        const Typing t(this);
        QLineEdit::contextMenuEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const Typing t(this);
        QLineEdit::mouseReleaseEvent(e);
    }
    void dropEvent(QDropEvent* e) override {
        const Typing t(this);
        QLineEdit::dropEvent(e);
    }

  private:
    // While a handler runs, the max length is the limit or the current length, whichever is
    // larger, because setMaxLength cuts a longer text. Example: limit 3 and a program-written
    // "12345" give a maximum of 5 during a key press, so digits can be deleted or replaced but
    // none added; afterwards it is 32767 again.
    struct Typing {
        explicit Typing(LimitedEdit* e) : edit(e) {
            edit->setMaxLength(qMax(edit->limit_, int(edit->text().size())));
        }
        ~Typing() { edit->setMaxLength(kNoLimit); }
        QPointer<LimitedEdit> edit;
        LimitedEdit* operator->() const { return edit; }
    };
    int limit_;
};

}  // namespace

// Returns 0 for an edit not made by Edit, whose property is unset.
int TypingLimit(const QLineEdit* edit) {
    return edit->property(kTypingLimitProperty).toInt();
}

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, const QString& text, int width) {
    auto* e = Named(new LimitedEdit(text, parent, maxLength), name);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, int minimumWidth) {
    auto* b = Named(new QPushButton(parent), name);
    // Not an auto-default, so pressing Enter in a dialog does not press it.
    b->setAutoDefault(false);
    if (minimumWidth > 0) b->setMinimumWidth(minimumWidth);
    return b;
}

QPushButton* CommandButton(QWidget* parent, const char* name) {
    return Button(parent, name, kCommandButtonWidth);
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* c = Named(new QComboBox(parent), name);
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

QLabel* Panel(QWidget* parent, const char* name, int width) {
    auto* p = Named(new QLabel(parent), name);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setAutoFillBackground(true);
    p->setAlignment(Qt::AlignCenter);
    p->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p->setMinimumHeight(22);
    if (width > 0) p->setFixedWidth(width);
    return p;
}

// An invalid colour goes back to the application's window colour. Text turns white on a colour
// whose lightness is below 128, e.g. black, and otherwise keeps the normal text colour.
void SetPanelColour(QLabel* panel, const QColor& colour) {
    QPalette p = panel->palette();
    const QPalette normal = QApplication::palette(panel);
    p.setColor(QPalette::Window, colour.isValid() ? colour : normal.color(QPalette::Window));
    p.setColor(QPalette::WindowText, colour.isValid() && colour.lightness() < 128
                                         ? QColor(Qt::white)
                                         : normal.color(QPalette::WindowText));
    panel->setPalette(p);
}

QColor HighlightColour() {
    return QApplication::palette().color(QPalette::Highlight);
}

// Puts the label at column and the field at column + 1, makes the field the label's buddy, and
// returns the label so the caller can set or register its text.
QLabel* AddField(QGridLayout* grid, int row, int column, QWidget* field, const char* labelName) {
    auto* label = Named(new QLabel(field->parentWidget()), labelName);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return label;
}

// Types are tried in this order; a non-editable combo and any other widget are left unchanged.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control))
        e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control))
        b->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->isEditable())
        c->setEditText(text);
}

// For a sheet of a tab widget, setVisible would not remove its tab, so the tab itself is hidden or
// shown instead.
void SetShown(QWidget* control, bool shown) {
    // A sheet sits in its tab widget's internal stack.
    auto* stack = qobject_cast<QStackedWidget*>(control->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(control) >= 0) {
        tabs->setTabVisible(tabs->indexOf(control), shown);
        return;
    }
    control->setVisible(shown);
}

void Captions::Text(QWidget* control, const char* english, const char* suffix) {
    texts_.push_back({control, english, suffix});
}

void Captions::Items(QComboBox* box, const QStringList& english) {
    items_.push_back({box, english});
}

void Captions::Tab(QTabWidget* tabs, QWidget* sheet, const char* english) {
    tabs_.push_back({tabs, sheet, english});
}

// Group boxes take the text as their title. Combo items are translated only up to the shorter of
// the English list and the box's item count.
void Captions::Apply() const {
    for (const Entry& e : texts_) {
        const QString text = Msg(e.english) + QLatin1String(e.suffix);
        if (auto* g = qobject_cast<QGroupBox*>(e.control))
            g->setTitle(text);
        else
            SetControlText(e.control, text);
    }
    for (const ItemList& l : items_) {
        for (int i = 0; i < l.english.size() && i < l.box->count(); ++i)
            l.box->setItemText(i, Msg(l.english[i].toLatin1().constData()));
    }
    for (const TabEntry& t : tabs_) t.tabs->setTabText(t.tabs->indexOf(t.sheet), Msg(t.english));
}

}  // namespace q2::pagekit

namespace q2 {
namespace {

const char* CaptionProperty(const QWidget* control) {
    return qobject_cast<const QGroupBox*>(control) ? "title" : "text";
}

// The caption the control shows again when its handler returns it.
constexpr const char* kOwnCaptionProperty = "q2OwnCaption";

}  // namespace

// The own caption is saved only on the first borrow, so borrowing twice, e.g. "Start" shown as
// "Stop" and then as "Wait", still returns "Start".
void BorrowCaption(QWidget* control, const QString& text) {
    if (!control) return;
    if (!IsCaptionBorrowed(control))
        control->setProperty(kOwnCaptionProperty, control->property(CaptionProperty(control)));
    control->setProperty(kBorrowedCaptionProperty, true);
    control->setProperty(CaptionProperty(control), text);
}

// Does nothing on a control whose caption is not borrowed; otherwise it restores the saved caption
// and clears both properties.
void ReturnCaption(QWidget* control) {
    if (!control || !IsCaptionBorrowed(control)) return;
    control->setProperty(CaptionProperty(control), control->property(kOwnCaptionProperty));
    control->setProperty(kBorrowedCaptionProperty, QVariant());
    control->setProperty(kOwnCaptionProperty, QVariant());
}

bool IsCaptionBorrowed(const QWidget* control) {
    return control && control->property(kBorrowedCaptionProperty).toBool();
}

// Records the borrowed text that each borrowed child of window shows at this moment.
BorrowedCaptionsKept::BorrowedCaptionsKept(QWidget* window) {
    if (!window) return;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (IsCaptionBorrowed(control))
            kept_.push_back({control, control->property(CaptionProperty(control)).toString()});
    }
}

// Whatever caption a control shows at destruction, e.g. one rewritten by Captions::Apply
// meanwhile, becomes its own caption for ReturnCaption, and the borrowed text recorded at
// construction is shown again.
BorrowedCaptionsKept::~BorrowedCaptionsKept() {
    for (const Kept& k : kept_) {
        if (!k.control) continue;
        const char* caption = CaptionProperty(k.control);
        k.control->setProperty(kOwnCaptionProperty, k.control->property(caption));
        k.control->setProperty(caption, k.text);
    }
}

}  // namespace q2
