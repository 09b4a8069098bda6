#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "identity_logic.h"

// The values Default puts back that depend on the device last identified, or on another field.
// The fixed values of each page's row live with the page (RestoreDefaults).

namespace q2 {

// READER: cmbMessageLed item 4 for the readers whose LED is blue at rest, 3 for all others.
int DefaultMessageLedItem(quint16 model);
// KEYPAD: edTouchLevel "3" for the touch keypads that need the higher level, "2" otherwise.
QString DefaultTouchLevelText(quint16 model);

// MODULE COMM: the second port of the WiFi modules runs at 115200, no parity, 8 data bits,
// 2 stop bits with short delays; every other module at 19200, even parity, 8 data, 1 stop bit.
struct Port2Defaults {
    SerialLineIndexes line;
    QStringList delays;  // time-out, transmit delay, receive delay
    friend bool operator==(const Port2Defaults&, const Port2Defaults&) = default;
};
Port2Defaults DefaultPort2(quint16 model);

// EXCITER: the area ID is characters 5-8 of the target S/N (edSN).
QString DefaultExciterAreaId(const QString& targetSerialText);

}  // namespace q2
