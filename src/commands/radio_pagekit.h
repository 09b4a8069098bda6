#pragma once
// Building blocks the radio pages share: small buttons, Set/Get pairs, sheets, scroll bars and
// the device-state buttons of the information sheets.
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <array>
#include <optional>

#include "pagekit.h"
#include "radio_logic.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace q2::radiokit {

constexpr int kSmallButtonWidth = 64;
constexpr int kPanelWidth = 48;

QPushButton* SmallButton(QWidget* parent, const char* name);

// A Set and a Get button on a grid row, captioned and wired.
template <typename Page>
void AddSetGet(Page* page, pagekit::Captions& captions, QGridLayout* g, int row, int column,
               QPushButton*& set, const char* setName, void (Page::*onSet)(), QPushButton*& get,
               const char* getName, void (Page::*onGet)()) {
    QWidget* parent = g->parentWidget();
    set = SmallButton(parent, setName);
    get = SmallButton(parent, getName);
    captions.Text(set, "Set");
    captions.Text(get, "Get");
    g->addWidget(set, row, column);
    g->addWidget(get, row, column + 1);
    QObject::connect(set, &QPushButton::clicked, page, onSet);
    QObject::connect(get, &QPushButton::clicked, page, onGet);
}

QCheckBox* Check(QWidget* parent, const char* name, bool checked);
QLineEdit* ReadOnly(QWidget* parent, const char* name, int width);
QWidget* Sheet(QTabWidget* tabs, const char* name, const char* title, pagekit::Captions& captions);
QScrollBar* ScrollBar(QWidget* parent, const char* name, int minimum, int maximum, int value);

// The device-state buttons of an information sheet, in two columns, named by `namePattern`
// ("rbtnDeviceState%1") with numbers from `firstNumber`, `nameWidth` digits.
using StateButtonArray = std::array<QRadioButton*, kRadioDeviceStateCount>;
QWidget* StateButtons(QWidget* parent, StateButtonArray& buttons, const QString& namePattern,
                      int firstNumber, int nameWidth, pagekit::Captions& captions);
// Checks the button of the answer's state; a state the list does not have changes nothing.
void CheckState(const RadioDeviceInfo& info, StateButtonArray& buttons);

void SelectIndex(QComboBox* box, std::optional<int> index);
quint8 IndexByte(const QComboBox* box);
QString DecimalText(quint16 value);

}  // namespace q2::radiokit
