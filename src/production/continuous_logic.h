#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "reader_logic.h"

// What the continuous tests read from the poll records and send back: Auto Read (READER),
// Auto DI/DO (DI/DO) and the Wiegand card test (WIEGAND).

namespace q2 {

// The operator's pause between passes, in ms; unreadable: 100.
constexpr int kDefaultPassPauseMs = 100;
int PassPauseMs(const QString& text);
// The Wiegand card test: a reading stays on its panel this long before the pass ends.
constexpr int kWiegandShowMs = 500;
constexpr int kWiegandPauseMs = 100;

// Record types of the poll answer.
constexpr quint16 kPollKey = 0x1001;
constexpr quint16 kPollPin = 0x1002;
constexpr quint16 kPollStoredFirst = 0x7000;  // stored records from here on
constexpr quint16 kPollStoredCard = 0x7001;

// DI1..DI4 from bits 0-3 of byte 5, "1" or "0" each; nullopt when the answer is shorter.
std::optional<QString> PollInputText(const QByteArray& poll);

// One poll answer as Auto Read shows it.
struct PollReading {
    // pnReadType: "%04X" of the record type, when the answer has a record (16 bytes or more).
    std::optional<QString> typeText;
    // pnReadID: the card, key or PIN; nullopt leaves the panel as it is.
    std::optional<QString> idText;
    // Both panels turn yellow.
    bool fresh = false;
    // A live reading: the reader is told to answer with a message.
    bool live = false;
    // A stored record's time, "%04d/%02d/%02d %02d:%02d:%02d", shown on the button.
    std::optional<QString> recordTime;
    friend bool operator==(const PollReading&, const PollReading&) = default;
};
PollReading ReadPollRecord(const QByteArray& poll);

// Characters from byte 8 up to the first zero byte, at most 16 (and no further than the
// answer goes).
QString PollText(const QByteArray& poll);
// "%02X" of the answer's bytes `last` down to `first` (the answer must reach `last`).
QString PollBytesHex(const QByteArray& poll, int last, int first);
// The card number of a stored card record (0x7001): the 32-bit number of bytes 50-53 in decimal
// when byte 55 is 16 or less, otherwise `longBytes` bytes from byte 40 in hexadecimal, last
// first. nullopt when the answer does not reach byte 55.
std::optional<QString> StoredCardNumber(const QByteArray& poll, int longBytes);

// The message Auto Read answers a live reading with: the cmbMessage item when it is a message
// (1..6), "Message Ok" otherwise.
QByteArray AutoReadMessagePayload(int messageIndex);

// One 16-byte poll answer as the Wiegand card test shows it: the panel of the channel mask in
// byte 2 (1, 2, 4, 8 -> 0..3; -1 for any other mask) and its text.
struct WiegandReading {
    int panel = -1;
    QString text;
    friend bool operator==(const WiegandReading&, const WiegandReading&) = default;
};
constexpr int kWiegandRecordLength = 16;
std::optional<WiegandReading> ReadWiegandRecord(const QByteArray& poll);

// Auto DI/DO: a write of the output mask when it differs from the last one written, else a
// read (empty payload).
QByteArray AutoDiDoRequest(quint16 outputMask, quint16 lastWritten);
// The lamps DI1..DI16 from an 8-byte answer: byte 1 bits 0-7 are DI1..DI8, byte 0 DI9..DI16.
std::optional<ChannelBoxes> InputLamps(const QByteArray& answer);

}  // namespace q2
