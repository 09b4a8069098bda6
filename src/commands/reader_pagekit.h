#pragma once
// Building blocks the reader family's pages share (only their sources include this).
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

#include "pagekit.h"
#include "reader_pages.h"

namespace q2::readerkit {

// A button with its caption, wired to its handler.
template <typename Receiver>
QPushButton* Button(QWidget* parent, const char* name, pagekit::Captions& captions,
                    const char* caption, Receiver* receiver, void (Receiver::*slot)(),
                    bool wide = true) {
    QPushButton* b = wide ? pagekit::CommandButton(parent, name) : pagekit::Button(parent, name);
    captions.Text(b, caption);
    QObject::connect(b, &QPushButton::clicked, receiver, slot);
    return b;
}

QCheckBox* CheckBox(QWidget* parent, const char* name, pagekit::Captions& captions,
                    const char* caption, bool checked = false, const char* suffix = "");

// A combo whose items are captions.
QComboBox* CaptionCombo(QWidget* parent, const char* name, pagekit::Captions& captions,
                        const QStringList& english, int current);

// A labelled field in a grid row (label at `column`, field at `column` + 1) with an optional
// unit after it.
QLabel* Field(QGridLayout* grid, int row, int column, QWidget* field, const char* labelName,
              pagekit::Captions& captions, const char* caption, const char* unit = nullptr);

// A decimal number field: its typing limit in digits, its start text.
QLineEdit* NumberEdit(QWidget* parent, const char* name, int digits, const char* text);

// A read-only edit that shows what the device answered.
QLineEdit* AnswerEdit(QWidget* parent, const char* name, int width);

// The text of a checked or cleared box written into an array of boxes.
void SetChecked(const std::array<QCheckBox*, kChannels>& boxes, const ChannelBoxes& values);
ChannelBoxes Checked(const std::array<QCheckBox*, kChannels>& boxes);

// One Set or Get: the exchange, the answer shown by `show` when it has `answerLength` bytes,
// and the result on the message bar.
void Transact(PageHost& host, quint16 code, const QByteArray& payload, int answerLength,
              const std::function<void()>& show);

// Buttons side by side, then a stretch.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);
// Small margins and spacing: the pages are short.
void Tighten(QLayout* layout);

// "Not a valid value: <field>" on the message bar; nothing is sent.
void RefuseField(PageHost& host, const char* caption);

}  // namespace q2::readerkit
