/*
 * Turns link traffic into table rows and their text. MakeTrafficRow decodes the fields of a framed
 * message once. TrafficCell, TrafficCellHint and the column titles then derive every shown string
 * from a row on demand, translating through Msg at each call. TrafficFilter decides which rows a
 * view shows. The same cell texts feed the view, the clipboard (tab-separated, time only) and
 * saved files (CSV with a byte-order mark, or padded plain text, both with dates).
 */
#include "trafficlog_logic.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>

#include "fields_logic.h"
#include "messages.h"

namespace q2 {
namespace {

QString Hex(quint32 value, int digits) {
    // Hex(0x1A, 4) gives "001A"; rightJustified pads but does not cut, so a wider value keeps all
    // its digits.
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString CheckText(const char* name, CheckState state) {
    const QString n = QLatin1String(name);
    switch (state) {
        // An absent check gives an empty string, which the check column leaves out.
        case CheckState::Absent:
            return {};
        case CheckState::Ok:
            return Msg("%1 ok").arg(n);
        case CheckState::Bad:
            return Msg("%1 bad").arg(n);
        case CheckState::Missing:
            return Msg("%1 missing").arg(n);
    }
    return {};
}

QString CipherName(const FrameFields& f) {
    switch (f.cipher) {
        case Cipher::Ses:
            return QStringLiteral("SES");
        case Cipher::Aes:
            return QStringLiteral("AES-128");
        case Cipher::None:
            break;
    }
    // Cipher bits this tool does not know: shown as they are.
    return f.cipherBits ? QStringLiteral("? (%1)").arg(Hex(f.cipherBits, 2)) : Msg("None");
}

QString WordBits(const FrameFields& f) {
    if (!f.word) return {};
    const quint16 w = *f.word;
    QStringList bits;
    // The response bit is named only on requests.
    if (f.kind == FrameKind::Request && (w & kFlagResponse)) bits << Msg("Response");
    if (f.errorClass) bits << QString::fromLatin1(ErrorClassLiteral(f.errorClass)).trimmed();
    if (w & kFlagId) bits << QStringLiteral("ID");
    if (w & kFlagSn) bits << Msg("S/N");
    if (w & kFlagPin) bits << Msg("PIN");
    if (f.cipherBits) bits << CipherName(f);
    if (w & kFlagBcc) bits << QStringLiteral("BCC");
    if (w & kFlagCrc) bits << QStringLiteral("CRC");
    // Example: a word with the ID and CRC bits set, no error class and no cipher bits gives "ID,
    // CRC".
    return bits.join(QStringLiteral(", "));
}

// Raw answers are often text (module commands ending in CR LF): shown with the control
// characters written out.
QString PrintableText(const QByteArray& bytes) {
    QString s;
    for (const char c : bytes) {
        const uchar u = uchar(c);
        // Example: the bytes 'O', 'K', 0x0D, 0x0A become OK\r\n with the backslashes written out,
        // and a byte 0x07 becomes \x07.
        if (u == '\r')
            s += QStringLiteral("\\r");
        else if (u == '\n')
            s += QStringLiteral("\\n");
        else if (u >= 0x20 && u < 0x7F)
            s += QLatin1Char(c);
        else
            s += QStringLiteral("\\x") + Hex(u, 2);
    }
    return s;
}

QStringList Titles() {
    QStringList t;
    for (int c = 0; c < kTrafficColumns; ++c) t << TrafficColumnTitle(c);
    return t;
}

QStringList Cells(const TrafficRow& row, bool withDate) {
    QStringList cells;
    // withDate decides whether the time column also carries the date.
    for (int c = 0; c < kTrafficColumns; ++c) cells << TrafficCell(row, c, withDate);
    return cells;
}

}  // namespace

TrafficRow MakeTrafficRow(TrafficDirection direction, const QByteArray& bytes,
                          qint64 msecsSinceEpoch, bool framed) {
    TrafficRow row;
    row.msecsSinceEpoch = msecsSinceEpoch;
    row.direction = direction;
    row.framed = framed;
    row.bytes = bytes;
    // Raw rows keep default fields; each cell checks framed before it uses them.
    if (framed) row.fields = ReadFrameFields(bytes);
    return row;
}

QString TrafficFailureText(Failure failure, const QString& linkText) {
    // An echo mismatch gets its own text; every other failure shows the link's text unchanged.
    if (failure == Failure::EchoMismatch) return Msg("Answer to another command!");
    return linkText;
}

QString TrafficColumnTitle(int column) {
    switch (column) {
        case kColTime:
            return Msg("Time");
        case kColDirection:
            return Msg("Direction");
        case kColLength:
            return Msg("Length");
        case kColCommand:
            return Msg("Command");
        case kColResult:
            return Msg("Result");
        case kColWord:
            return Msg("Flags/Status");
        case kColAddress:
            return Msg("Address");
        case kColErrorClass:
            return Msg("Error class");
        case kColCheck:
            return Msg("Check");
        case kColCipher:
            return Msg("Encrypt");
        case kColBytes:
            return Msg("Bytes");
        default:
            return {};
    }
}

QString TrafficCell(const TrafficRow& row, int column, bool withDate) {
    const FrameFields& f = row.fields;
    switch (column) {
        case kColTime:
            // The date is added for saved files; the view and the clipboard show the time only.
            return QDateTime::fromMSecsSinceEpoch(row.msecsSinceEpoch)
                .toString(withDate ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                   : QStringLiteral("HH:mm:ss.zzz"));
        case kColDirection:
            return row.direction == TrafficDirection::Sent ? Msg("Sent") : Msg("Received");
        case kColLength:
            return QString::number(row.bytes.size());
        case kColCommand:
            if (!row.framed) return Msg("Raw");
            if (!f.command) return {};
            // A command passed on by a controller module: the envelope and what it carries.
            return f.innerCommand
                       ? QStringLiteral("%1 (%2)").arg(Hex(*f.command, 4), Hex(*f.innerCommand, 4))
                       : Hex(*f.command, 4);
        case kColResult:
            return row.failureText;
        case kColWord:
            return row.framed && f.word ? Hex(*f.word, 4) : QString();
        case kColAddress: {
            QStringList parts;
            if (f.id) parts << QStringLiteral("ID %1").arg(*f.id);
            if (f.serial) parts << Msg("S/N") + QLatin1Char(' ') + Hex(*f.serial, 8);
            if (f.pin) parts << Msg("PIN") + QLatin1Char(' ') + Hex(*f.pin, 4);
            return parts.join(QStringLiteral("  "));
        }
        case kColErrorClass: {
            // Shown only for framed responses with a nonzero class. A class with no literal falls
            // back to four hex digits.
            if (!row.framed || f.kind != FrameKind::Response || !f.errorClass) return {};
            const QString literal = QString::fromLatin1(ErrorClassLiteral(f.errorClass)).trimmed();
            return literal.isEmpty() ? Hex(f.errorClass, 4) : literal;
        }
        case kColCheck: {
            if (!row.framed) return {};
            QStringList parts;
            // The expected size is the length field plus 3. A length of 10 with 8 bytes received
            // gives "Incomplete frame (8 of 13 bytes)"; with no length field, the expected size
            // shows as 0.
            if (!f.complete && f.kind != FrameKind::Unknown)
                parts << Msg("Incomplete frame (%1 of %2 bytes)")
                             .arg(f.size)
                             .arg(f.length ? int(*f.length) + 3 : 0);
            if (f.tooShort) parts << Msg("Length too short for its fields");
            for (const QString& c : {CheckText("BCC", f.bcc), CheckText("CRC", f.crc)})
                if (!c.isEmpty()) parts << c;
            return parts.join(QStringLiteral(", "));
        }
        case kColCipher:
            return row.framed && f.word ? CipherName(f) : QString();
        case kColBytes:
            return HexDump(row.bytes).trimmed();
        default:
            return {};
    }
}

QString TrafficCellHint(const TrafficRow& row, int column) {
    const FrameFields& f = row.fields;
    if (column == kColWord && row.framed) return WordBits(f);
    // The hint is given only for enciphered frames, with the sizes of their security block and
    // payload.
    if (column == kColCipher && row.framed && f.enciphered())
        return Msg("Enciphered: security block %1 bytes, payload %2 bytes; shown as sent")
            .arg(f.securityBlock.size())
            .arg(f.payload.size());
    // For raw rows, the bytes tooltip spells out the bytes as text.
    if (column == kColBytes && !row.framed) return PrintableText(row.bytes);
    return {};
}

bool TrafficFilter::Accepts(const TrafficRow& row) const {
    if (direction && row.direction != *direction) return false;
    // With neither restriction set, every row passes. kRawCommand matches only unframed rows. Any
    // other code needs a framed row with exactly that command, so a framed row with no decoded
    // command matches no code.
    if (!command) return true;
    if (*command == kRawCommand) return !row.framed;
    return row.framed && row.fields.command && int(*row.fields.command) == *command;
}

TrafficFileFormat TrafficFormatForPath(const QString& path) {
    // The comparison ignores case, so "LOG.CSV" is CSV; any other name, including one with no
    // suffix, gives Text.
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? TrafficFileFormat::Csv
                                                                     : TrafficFileFormat::Text;
}

QByteArray TrafficFile(const QList<const TrafficRow*>& rows, TrafficFileFormat format) {
    // The title line comes first, then one line per row with the date in its time cell.
    QList<QStringList> lines{Titles()};
    for (const TrafficRow* row : rows) lines << Cells(*row, true);

    QString out;
    if (format == TrafficFileFormat::Csv) {
        // A byte-order mark goes before the UTF-8 text, and lines end in CR LF.
        out += QChar(0xFEFF);
        for (const QStringList& line : std::as_const(lines)) {
            QStringList fields;
            for (const QString& cell : line) fields << CsvField(cell);
            out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
        }
        return out.toUtf8();
    }
    // Each width is the longest of the title and every cell in that column. A 4-character title
    // over 23-character time cells gives 23, and each padded cell is followed by two spaces.
    QList<int> widths(kTrafficColumns, 0);
    for (const QStringList& line : std::as_const(lines))
        for (int c = 0; c < kTrafficColumns; ++c)
            widths[c] = std::max(widths[c], int(line[c].size()));
    for (const QStringList& line : std::as_const(lines)) {
        QString text;
        for (int c = 0; c < kTrafficColumns; ++c) {
            // The bytes come last and are not padded.
            text += c + 1 < kTrafficColumns
                        ? line[c].leftJustified(widths[c]) + QStringLiteral("  ")
                        : line[c];
        }
        // trimmed drops the trailing padding left when a row's last cells are empty.
        out += text.trimmed() + QLatin1Char('\n');
    }
    return out.toUtf8();
}

QString TrafficClipboardText(const QList<const TrafficRow*>& rows) {
    QString out;
    // No title line: one tab-separated line per row, with the time but no date.
    for (const TrafficRow* row : rows)
        out += Cells(*row, false).join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

}  // namespace q2
