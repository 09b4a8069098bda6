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

#include "messages.h"

namespace q2::pagekit {

QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, const QString& text, int width) {
    auto* e = Named(new QLineEdit(text, parent), name);
    e->setMaxLength(maxLength);
    if (width > 0) e->setFixedWidth(width);
    return e;
}

QPushButton* Button(QWidget* parent, const char* name, int minimumWidth) {
    auto* b = Named(new QPushButton(parent), name);
    b->setAutoDefault(false);
    if (minimumWidth > 0) b->setMinimumWidth(minimumWidth);
    return b;
}

QPushButton* CommandButton(QWidget* parent, const char* name) { return Button(parent, name, kCommandButtonWidth); }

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

void SetPanelColour(QLabel* panel, const QColor& colour) {
    QPalette p = panel->palette();
    const QPalette normal = QApplication::palette(panel);
    p.setColor(QPalette::Window, colour.isValid() ? colour : normal.color(QPalette::Window));
    p.setColor(QPalette::WindowText, colour.isValid() && colour.lightness() < 128
                                         ? QColor(Qt::white)
                                         : normal.color(QPalette::WindowText));
    panel->setPalette(p);
}

QColor HighlightColour() { return QApplication::palette().color(QPalette::Highlight); }

QLabel* AddField(QGridLayout* grid, int row, int column, QWidget* field, const char* labelName) {
    auto* label = Named(new QLabel(field->parentWidget()), labelName);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return label;
}

void SetControlText(QWidget* control, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(control)) l->setText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->isEditable()) c->setEditText(text);
}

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

void Captions::Items(QComboBox* box, const QStringList& english) { items_.push_back({box, english}); }

void Captions::Tab(QTabWidget* tabs, QWidget* sheet, const char* english) {
    tabs_.push_back({tabs, sheet, english});
}

void Captions::Apply() const {
    for (const Entry& e : texts_) {
        const QString text = Msg(e.english) + QLatin1String(e.suffix);
        if (auto* g = qobject_cast<QGroupBox*>(e.control)) g->setTitle(text);
        else SetControlText(e.control, text);
    }
    for (const ItemList& l : items_) {
        for (int i = 0; i < l.english.size() && i < l.box->count(); ++i)
            l.box->setItemText(i, Msg(l.english[i].toLatin1().constData()));
    }
    for (const TabEntry& t : tabs_) t.tabs->setTabText(t.tabs->indexOf(t.sheet), Msg(t.english));
}

}  // namespace q2::pagekit
