#pragma once
// Field rules shared by every command page: numbers typed as text, hexadecimal byte texts, card
// UIDs, packed PINs, terminal text (big-endian UTF-16 in fixed fields) and date-time records.
// Written once here; the families' own *_logic files build their payloads from them.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

namespace q2 {

bool IsHexDigit(QChar c);
bool IsDecDigit(QChar c);

// Trimmed text of hexadecimal digits (an optional "0x" prefix allowed) whose value is at most
// max. Anything else, and an empty text, is unreadable.
std::optional<quint32> HexFieldValue(const QString& text, quint32 max = 0xFFFFFFFFu);
// Trimmed text of decimal digits whose value is at most max.
std::optional<quint32> DecimalFieldValue(const QString& text, quint32 max = 0xFFFFFFFFu);

// "%02X" of every byte, with `separator` between bytes.
QString HexText(const QByteArray& bytes, const QString& separator = QString());
// Bytes typed as two hex digits each with one blank between them ("E0 00"), surrounding blanks
// ignored; an empty text is no bytes. Any other text, or more than maxBytes bytes: nullopt.
std::optional<QByteArray> SpacedHexBytes(const QString& text, int maxBytes);
// Message bar text when the field `caption` does not hold hexadecimal digits; nothing is sent.
QString HexTextExpectedText(const QString& caption);
// One cell of a CSV line: quoted (quotes doubled) when it holds a comma, a quote or a line break.
QString CsvField(const QString& cell);

// ---- Card UID ---------------------------------------------------------------------------------
// The card records keep a UID typed as hexadecimal text left-padded with zeros to 16 digits, in
// 8 bytes from its last digit pair to its first: "99B7B334" is 34 B3 B7 99 00 00 00 00.
// Unreadable (a character that is not a hex digit, more than 16 digits): nullopt.
std::optional<QByteArray> CardUidBytes(const QString& text);
// Back to 16 hex digits, last stored byte first ("00000000" "99B7B334").
QString CardUidText(const QByteArray& bytes8);

// ---- Packed PIN -------------------------------------------------------------------------------
// The PIN's digits as hexadecimal nibbles, two a byte, first digit high, the text completed with
// "F" to 16 digits so the remaining bytes are 0xFF: "1234" is 12 34 FF FF FF FF FF FF, "12345"
// is 12 34 5F FF FF FF FF FF, "" is eight 0xFF. Unreadable (a pair that is not hexadecimal among
// the first 16 characters): nullopt.
std::optional<QByteArray> PackedPinBytes(const QString& pinText);
// Back: "%02X" of every byte that is not 0xFF, a trailing "F" digit dropped.
QString PackedPinText(const QByteArray& bytes8);

// ---- Terminal text ----------------------------------------------------------------------------
// Text as big-endian UTF-16 code units in a field of `fieldBytes` bytes, padded with zeros and cut
// at the field size, never between the two halves of a surrogate pair.
QByteArray TerminalTextBytes(const QString& text, int fieldBytes);
// Back, up to the first zero code unit or the end of the field.
QString TerminalTextFrom(const QByteArray& field);

// ---- Date and time ----------------------------------------------------------------------------
// Date-time record: year (2), month, day, hour, minute, second, then `extra` (0 in requests).
QByteArray DateTimeRecord(const QDateTime& local, quint8 extra = 0);
struct DateTimeFields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // "%04d/%02d/%02d %02d:%02d:%02d"
    QString text() const;
    // "%04d/%02d/%02d %02d:%02d"
    QString minuteText() const;
    friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};
// Year (2), month, day, hour, minute, second from `offset`; nullopt when the bytes are short.
std::optional<DateTimeFields> DateTimeAt(const QByteArray& bytes, int offset);
// The 8-byte record as shown: "%04d/%02d/%02d %02d:%02d:%02d (%d)" with the eighth byte.
std::optional<QString> DateTimeRecordText(const QByteArray& record8);
// Year (2), month, day, hour, minute: the validity dates of the card record.
QByteArray DateMinuteRecord(const QDateTime& local);
std::optional<DateTimeFields> DateMinuteAt(const QByteArray& bytes, int offset);
// A local date and time typed as "2014/1/1 00:00" (also with "-" between the date's parts, with
// seconds, or a date alone meaning midnight). Anything that is not a real date and time: nullopt.
std::optional<QDateTime> ParseLocalDateTime(const QString& text);
// Message bar text when the field `caption` does not hold a date and time; nothing is sent then.
QString NotDateTimeText(const QString& caption);

}  // namespace q2
