/*
 * Builds the widgets the radio pages share and runs their common command exchanges. The free
 * helpers create named, preset controls. StateButtons and CheckState pair a grid of device-state
 * radio buttons with a decoded device-information answer. RadioLamp is a round indicator whose
 * colour lives in its palette. A RadioPage Setting bundles a command code, a record builder and a
 * show callback: Set sends the record, Get sends an empty payload, and both go through SetOrGet,
 * which shows the answer only on success and then reports the result to the host.
 */
#include "radio_pagekit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>

#include "messages.h"
#include "radio_pages.h"

using namespace q2::pagekit;
using namespace q2::radiokit;
using q2::Msg;

namespace q2::radiokit {

QPushButton* SmallButton(QWidget* parent, const char* name) {
    Q_ASSERT(parent);
    QPushButton* b = Button(parent, name);
    b->setMinimumWidth(kSmallButtonWidth);
    return b;
}

QCheckBox* Check(QWidget* parent, const char* name, bool checked) {
    auto* c = Named(new QCheckBox(parent), name);
    c->setChecked(checked);
    return c;
}

QLineEdit* ReadOnly(QWidget* parent, const char* name, int width) {
    QLineEdit* e = Edit(parent, name, 0, QString(), width);
    e->setReadOnly(true);
    return e;
}

QWidget* Sheet(QTabWidget* tabs, const char* name, const char* title, Captions& captions) {
    auto* sheet = Named(new QWidget, name);
    tabs->addTab(sheet, QString());
    captions.Tab(tabs, sheet, title);
    return sheet;
}

QScrollBar* ScrollBar(QWidget* parent, const char* name, int minimum, int maximum, int value) {
    auto* s = Named(new QScrollBar(Qt::Horizontal, parent), name);
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setMinimumWidth(160);
    return s;
}

QWidget* StateButtons(QWidget* parent, StateButtonArray& buttons, const QString& namePattern,
                      int firstNumber, int nameWidth, Captions& captions) {
    auto* box = new QWidget(parent);
    auto* v = new QGridLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setVerticalSpacing(0);
    // The loop runs over the fixed-size array, so every state in kRadioDeviceStates gets exactly
    // one button.
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i] = new QRadioButton(box);
        // With firstNumber 0 and nameWidth 2, the names run from rbtnDeviceState00 to
        // rbtnDeviceState10.
        buttons[i]->setObjectName(
            namePattern.arg(i + firstNumber, nameWidth, 10, QLatin1Char('0')));
        // The array has kRadioDeviceStateCount entries, the same count as the state names, so
        // every index has a caption.
        captions.Text(buttons[i], kRadioDeviceStates[i]);
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        // Rows wrap every six buttons: the 11 states fill column 0 with states 0-5 and column 1
        // with states 6-10.
        v->addWidget(buttons[i], i % 6, i / 6);
    }
    return box;
}

void CheckState(const RadioDeviceInfo& info, StateButtonArray& buttons) {
    // Qt radio buttons that share a parent are auto-exclusive, so checking one unchecks the one
    // checked before. A state out of range leaves the old button checked.
    if (info.state >= 0 && info.state < int(buttons.size())) buttons[info.state]->setChecked(true);
}

void SelectIndex(QComboBox* box, std::optional<int> index) {
    // nullopt, -1 and any index past the end of the list all leave the current choice as it is.
    if (index && *index >= 0 && *index < box->count()) box->setCurrentIndex(*index);
}

quint8 IndexByte(const QComboBox* box) {
    // No selection (-1) sends 0.
    return quint8(qMax(0, box->currentIndex()));
}

QString DecimalText(quint16 value) {
    return QString::number(value);
}

}  // namespace q2::radiokit

// ---- Lamp
// ----------------------------------------------------------------------------------------

RadioLamp::RadioLamp(QWidget* parent) : QWidget(parent) {
    // Fixed to its size hint so that layouts never stretch the circle.
    setFixedSize(sizeHint());
    SetColour(Qt::white);
}

void RadioLamp::SetColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    update();
}

// The colour is kept in the palette's Window role, and paintEvent reads it back from there.
QColor RadioLamp::colour() const {
    return palette().color(QPalette::Window);
}

void RadioLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(colour());
    // Inset by one pixel so the outline is not clipped at the widget's edge.
    painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
}

// ---- Shared handlers
// -----------------------------------------------------------------------------

bool RadioPage::Exchange(quint16 code, const QByteArray& payload,
                         std::initializer_list<int> lengths, int timeoutMs) {
    return q2::SendExpecting(host_, code, payload, lengths, timeoutMs);
}

QByteArray RadioPage::Answer() const {
    // The payload of the host's latest result, so it is only meaningful straight after Exchange.
    return host_.result().payloadBytes();
}

void RadioPage::SetOrGet(quint16 code, const QByteArray& payload,
                         const std::function<void(const QByteArray&)>& show, int answerLength) {
    // `answerLength` is the only answer length this exchange accepts.
    const bool ok = Exchange(code, payload, {answerLength});
    if (ok) show(Answer());
    // Reported after `show` has run, on success or failure alike.
    host_.ShowResult(ok);
}

void RadioPage::Set(const Setting& s) {
    SetOrGet(s.code, s.record(), s.show);
}

void RadioPage::Get(const Setting& s) {
    SetOrGet(s.code, {}, s.show);
}

RadioPage::Setting RadioPage::ListSetting(quint16 code, QComboBox* box) {
    // The lambdas capture the combo pointer's value, so the box must already exist when the
    // setting is made.
    return {code, [box] { return q2::RadioByteRecord(IndexByte(box)); },
            [box](const QByteArray& a) {
                SelectIndex(box, q2::ListIndexOf(q2::RadioByteOf(a), box->count()));
            }};
}

RadioPage::Setting RadioPage::WordSetting(quint16 code, QLineEdit* field,
                                          quint16 (*parse)(const QString&),
                                          QString (*text)(quint16)) {
    // For example, the RM410 PAN ID text "1A2B" sends 1A 2B followed by six zeros. The answer's
    // first two bytes go back through `text`.
    return {code, [field, parse] { return q2::RadioWordRecord(parse(field->text())); },
            [field, text](const QByteArray& a) { field->setText(text(q2::RadioWordOf(a))); }};
}

void RadioPage::SetKey(QLineEdit* field) {
    const auto key = q2::RadioKeyBytes(field->text());
    // Refused before anything is sent, with a message naming the field by its translated caption.
    if (!key) {
        host_.ShowText(false, q2::NotRadioKeyText(Msg("Key")));
        return;
    }
    SetOrGet(
        q2::kCmdRadioKey, *key,
        [field](const QByteArray& a) { field->setText(q2::RadioKeyText(a)); }, q2::kRadioKeyLength);
}

void RadioPage::GetKey(QLineEdit* field) {
    SetOrGet(
        q2::kCmdRadioKey, {}, [field](const QByteArray& a) { field->setText(q2::RadioKeyText(a)); },
        q2::kRadioKeyLength);
}
