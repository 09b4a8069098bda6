/*
 * Turns what is typed in command fields into bytes for requests, and turns bytes from replies back
 * into text. It parses numbers and hex byte strings, packs card UIDs and PINs into 8-byte fields
 * and unpacks them, stores terminal text as 16-bit code units in fixed fields, and builds and
 * reads date-time records whose year is two bytes, high byte first. FieldValue and HexPairs are
 * the internal helpers behind the public parsers. Unreadable input gives nullopt, never a partial
 * result.
 */
#include "fields_logic.h"

#include <QRegularExpression>

#include "bytes.h"
#include "messages.h"

namespace q2 {
namespace {

// Digits only (after trimming and an optional prefix), value in [0, max].
std::optional<quint32> FieldValue(QString text, int base, quint32 max) {
    text = text.trimmed();
    // The prefix is stripped only in base 16. A lone "0x" then becomes empty and is rejected on
    // the next line.
    if (base == 16 &&
        (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X"))))
        text = text.mid(2);
    if (text.isEmpty()) return std::nullopt;
    // Every character must be a digit of the base before conversion. So signs, inner blanks and
    // letters outside the base never reach toULongLong.
    for (QChar c : text)
        if (!(base == 16 ? IsHexDigit(c) : IsDecDigit(c))) return std::nullopt;
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok, base);
    // ok is false when the digits overflow 64 bits. The max check then applies: "1FF" with max
    // 0xFF reads as 511, which is greater than 255, so the result is nullopt.
    if (!ok || v > max) return std::nullopt;
    return quint32(v);
}

// 16 hex digits into 8 bytes, first pair first; nullopt at a pair that is not hexadecimal.
std::optional<QByteArray> HexPairs(const QString& digits16) {
    QByteArray b;
    // Precondition: digits16 holds at least 16 characters, because at() is called on positions 0
    // to 15 without a size check. Both callers pad their text to that length first.
    for (int i = 0; i < 16; i += 2) {
        if (!IsHexDigit(digits16.at(i)) || !IsHexDigit(digits16.at(i + 1))) return std::nullopt;
        b.append(char(digits16.mid(i, 2).toUInt(nullptr, 16)));
    }
    return b;
}

}  // namespace

bool IsDecDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c) {
    const char16_t u = c.unicode();
    return IsDecDigit(c) || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

std::optional<quint32> HexFieldValue(const QString& text, quint32 max) {
    return FieldValue(text, 16, max);
}

std::optional<quint32> DecimalFieldValue(const QString& text, quint32 max) {
    return FieldValue(text, 10, max);
}

QString HexText(const QByteArray& bytes, const QString& separator) {
    QStringList parts;
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(separator);
}

std::optional<QByteArray> SpacedHexBytes(const QString& text, int maxBytes) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QByteArray();
    // Byte i sits at positions 3i and 3i+1, a single blank before each but the first.
    if ((t.size() + 1) % 3 != 0) return std::nullopt;
    const int count = int((t.size() + 1) / 3);
    if (count > maxBytes) return std::nullopt;
    QByteArray b;
    for (int i = 0; i < count; ++i) {
        // The separator must be exactly one blank. Two blanks shift the positions and fail either
        // the length test or this one.
        if (i > 0 && t.at(3 * i - 1) != QLatin1Char(' ')) return std::nullopt;
        if (!IsHexDigit(t.at(3 * i)) || !IsHexDigit(t.at(3 * i + 1))) return std::nullopt;
        b.append(char(t.mid(3 * i, 2).toUInt(nullptr, 16)));
    }
    return b;
}

QString HexTextExpectedText(const QString& caption) {
    return Msg("%1: hex digits expected, nothing was sent.").arg(caption);
}

QString CsvField(const QString& cell) {
    // A cell with none of the four special characters is returned unchanged. Otherwise a"b becomes
    // "a""b".
    if (!cell.contains(QLatin1Char(',')) && !cell.contains(QLatin1Char('"')) &&
        !cell.contains(QLatin1Char('\n')) && !cell.contains(QLatin1Char('\r')))
        return cell;
    QString quoted = cell;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

std::optional<QByteArray> CardUidBytes(const QString& text) {
    const QString t = text.trimmed();
    // Texts over 16 characters are rejected here. Shorter ones are left-padded with zeros, so
    // HexPairs always gets exactly 16 characters.
    if (t.size() > 16) return std::nullopt;
    const auto b = HexPairs(t.rightJustified(16, QLatin1Char('0')));
    if (!b) return std::nullopt;
    QByteArray reversed(8, '\0');
    // HexPairs yields the pairs in typed order; reversing them puts the last typed pair in byte 0.
    for (int i = 0; i < 8; ++i) reversed[i] = b->at(7 - i);
    return reversed;
}

QString CardUidText(const QByteArray& bytes8) {
    // At most 8 bytes are used. A shorter array gives fewer than 16 digits, since nothing is
    // padded here.
    QByteArray forward = bytes8.left(8);
    std::reverse(forward.begin(), forward.end());
    return HexText(forward);
}

std::optional<QByteArray> PackedPinBytes(const QString& pinText) {
    // Appending 16 "F" and then keeping 16 characters pads short PINs. Characters past the 16th of
    // a longer PIN are ignored.
    return HexPairs((pinText + QString(16, QLatin1Char('F'))).left(16));
}

QString PackedPinText(const QByteArray& bytes8) {
    QString t;
    for (char c : bytes8.left(8)) {
        // A 0xFF byte is skipped wherever it appears, not only at the end. After that, one
        // trailing "F" nibble is chopped, so 12 34 5F FF… gives "12345".
        if (quint8(c) != 0xFF)
            t += QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (t.endsWith(QLatin1Char('F'))) t.chop(1);
    return t;
}

QByteArray TerminalTextBytes(const QString& text, int fieldBytes) {
    // The field holds fieldBytes/2 code units. With an odd size such as 5, two units fit and the
    // last byte is padding.
    const int units = qMax(0, fieldBytes / 2);
    int n = qMin(int(text.size()), units);
    // Half a character is no character: a pair cut in two is left out whole.
    if (n > 0 && n < text.size() && text.at(n - 1).isHighSurrogate()) --n;
    QByteArray b;
    for (int i = 0; i < n; ++i) PutU16(b, text.at(i).unicode());
    // The padding brings the result to exactly fieldBytes bytes. A negative size gives an empty
    // array.
    b.append(QByteArray(qMax(0, fieldBytes) - int(b.size()), '\0'));
    return b;
}

QString TerminalTextFrom(const QByteArray& field) {
    QString t;
    // Each unit is read high byte first. An odd trailing byte is ignored.
    for (int i = 0; i + 1 < field.size(); i += 2) {
        const char16_t u = char16_t((quint8(field[i]) << 8) | quint8(field[i + 1]));
        if (u == 0) break;
        t += QChar(u);
    }
    return t;
}

QByteArray DateTimeRecord(const QDateTime& local, quint8 extra) {
    const QDate d = local.date();
    const QTime t = local.time();
    QByteArray b;
    PutU16(b, quint32(d.year()));
    // Month, day, hour, minute and second each take one byte after the two-byte year.
    for (int v : {d.month(), d.day(), t.hour(), t.minute(), t.second()}) b.append(char(v));
    b.append(char(extra));
    return b;
}

QString DateTimeFields::text() const {
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute,
                             second);
}

QString DateTimeFields::minuteText() const {
    return QString::asprintf("%04d/%02d/%02d %02d:%02d", year, month, day, hour, minute);
}

std::optional<DateTimeFields> DateTimeAt(const QByteArray& bytes, int offset) {
    // A record needs 7 bytes from offset: 2 for the year (high byte first) and 5 single bytes.
    if (offset < 0 || bytes.size() < offset + 7) return std::nullopt;
    auto at = [&](int i) { return int(quint8(bytes[offset + i])); };
    return DateTimeFields{(at(0) << 8) | at(1), at(2), at(3), at(4), at(5), at(6)};
}

std::optional<QString> DateTimeRecordText(const QByteArray& record8) {
    const auto f = DateTimeAt(record8, 0);
    // The text form also needs the eighth byte, which is shown in parentheses.
    if (!f || record8.size() < 8) return std::nullopt;
    return f->text() + QStringLiteral(" (%1)").arg(int(quint8(record8[7])));
}

QByteArray DateMinuteRecord(const QDateTime& local) {
    // The first six bytes drop the second and the extra byte.
    return DateTimeRecord(local).left(6);
}

std::optional<DateTimeFields> DateMinuteAt(const QByteArray& bytes, int offset) {
    if (offset < 0 || bytes.size() < offset + 6) return std::nullopt;
    auto at = [&](int i) { return int(quint8(bytes[offset + i])); };
    // This record has no second, so it reads as 0.
    return DateTimeFields{(at(0) << 8) | at(1), at(2), at(3), at(4), at(5), 0};
}

std::optional<QDateTime> ParseLocalDateTime(const QString& text) {
    // The pattern is compiled once. Time is optional, and seconds are optional within the time.
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{1,4})[/-](\d{1,2})[/-](\d{1,2})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // With no time, the result is midnight. With missing seconds, captured(6) is empty and toInt
    // gives 0.
    const QTime time = m.captured(4).isEmpty() ? QTime(0, 0)
                                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                                                       m.captured(6).toInt());
    // Values that match the pattern can still be rejected here, such as 2014/2/30 or 25:00.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    return QDateTime(date, time);
}

QString NotDateTimeText(const QString& caption) {
    return Msg("Not a valid date and time: %1").arg(caption);
}

}  // namespace q2
