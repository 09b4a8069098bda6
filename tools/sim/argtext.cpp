/*
 * Turns command-line and control-port text into bytes, 16-bit codes, counts and host/port pairs,
 * and formats bytes back as hex for output. Each parser returns nullopt, never a partial value, as
 * soon as any part of the text is malformed.
 */
#include "argtext.h"

#include <QRegularExpression>
#include <QStringList>
#include <cctype>

#include "frame.h"

namespace q2sim {
namespace {

// isxdigit is defined only for values that fit an unsigned char, so wider UTF-16 units are
// rejected before it is asked.
bool IsHex(QChar c) {
    return c.unicode() < 0x80 && isxdigit(c.unicode());
}

}  // namespace

std::optional<QByteArray> BytesFromHex(const QString& text) {
    QByteArray out;
    const QStringList words =
        text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    // Words are split on any run of blanks or commas, and each may carry its own 0x prefix:
    // "0x0102, 03" gives 01 02 03. "0x" alone becomes empty and "123" has an odd length, so both
    // are rejected.
    for (QString w : words) {
        if (w.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) w = w.mid(2);
        if (w.isEmpty() || w.size() % 2 != 0) return std::nullopt;
        for (int i = 0; i < w.size(); i += 2) {
            bool ok = false;
            const uint v = w.mid(i, 2).toUInt(&ok, 16);
            // Both characters are checked as hex digits as well, so each pair must be exactly two
            // hex digits, whatever toUInt would tolerate.
            if (!ok || !IsHex(w.at(i)) || !IsHex(w.at(i + 1))) return std::nullopt;
            out.append(char(v));
        }
    }
    return out;
}

QString HexBytes(const QByteArray& bytes) {
    return q2::HexDump(bytes).trimmed();
}

std::optional<quint16> CodeFromHex(const QString& text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) t = t.mid(2);
    // At most four digits, so the value always fits 16 bits: "FFFF" is the largest, "12345" is
    // rejected, and a bare "0x" is empty.
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    for (const QChar c : t)
        if (!IsHex(c)) return std::nullopt;
    return quint16(t.toUInt(nullptr, 16));
}

std::optional<int> NonNegativeFromText(const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0) return std::nullopt;
    return v;
}

std::optional<HostPort> HostPortFromText(const QString& text) {
    // The last colon is the split point, so "[::1]:5000" gives host "::1" and port 5000. A missing
    // colon, or a colon at index 0 (no host), gives nullopt.
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    if (colon <= 0) return std::nullopt;
    const QString portText = text.mid(colon + 1);
    bool ok = false;
    const uint port = portText.toUInt(&ok, 10);
    // The first character of the port must be a digit, so only plain decimal digits are accepted
    // as a port.
    if (!ok || port > 0xFFFF || portText.isEmpty() || !portText.at(0).isDigit())
        return std::nullopt;
    HostPort hp;
    hp.host = text.left(colon);
    if (hp.host.startsWith(QLatin1Char('[')) && hp.host.endsWith(QLatin1Char(']')))
        hp.host = hp.host.mid(1, hp.host.size() - 2);
    hp.port = quint16(port);
    return hp;
}

// Any text other than "*" or "localhost" is parsed as a literal address; a name that is not an
// address gives a null QHostAddress.
QHostAddress ListenAddress(const QString& host) {
    if (host == QLatin1String("*")) return QHostAddress(QHostAddress::AnyIPv4);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(host);
}

}  // namespace q2sim
