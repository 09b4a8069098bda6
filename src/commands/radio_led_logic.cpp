/*
 * Builds the byte frames sent to LED displays over the radio and converts display text to and from
 * ASCII, GB2312 or BIG5. A text message goes through EncodeLedText, which uses Qt's converter when
 * QStringEncoder knows the encoding and iconv through UTF-8 otherwise. TextLedFrame then wraps the
 * bytes with RadioBroadcastFrame, and RadioForwardPayload adds a length byte and zero padding to
 * whole 8-byte blocks. Number displays take an ASCII field from LedNumberField, which
 * LedNumberFrame wraps and sends with the command that LedNumberCommand picks. The only shared
 * state is the two test sentences, which are built once.
 */
#include "radio_led_logic.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <iconv.h>
#include <cerrno>

#include "fields_logic.h"
#include "messages.h"

namespace q2 {
namespace {

// These values go into the function byte of RadioBroadcastFrame.
constexpr quint8 kTextFunction = 0x25;
constexpr quint8 kCloseFunction = 0x24;
constexpr int kForwardBlock = 8;

// Ascii, and any value outside the switch, gives "ASCII".
const char* EncodingName(LedEncoding e) {
    switch (e) {
        case LedEncoding::Gb2312:
            return "GB2312";
        case LedEncoding::Big5:
            return "BIG5";
        case LedEncoding::Ascii:
            break;
    }
    return "ASCII";
}

// The two test sentences, as their displays store them.
const QByteArray& GbSentence() {
    // The static is built on the first call and then returned by reference.
    static const QByteArray s =
        QByteArray::fromHex("D6DCC4A9B8F7B5D8C7E7C0CAB8DFCEC2CFC2D6DCD3D6D3D0B7E6C3E6BDD3BDFC");
    return s;
}
const QByteArray& Big5Sentence() {
    static const QByteArray s =
        QByteArray::fromHex("A950A5BDA655A661B4B8AED4B0AAB7C5A455A950A453A6B3BE57ADB1B1B5AAF1");
    return s;
}

// One whole conversion through iconv; nullopt on a sequence the target cannot hold.
std::optional<QByteArray> Iconv(const QByteArray& in, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // An encoding iconv does not know gives nullopt, the same as an unconvertible sequence.
    if (cd == iconv_t(-1)) return std::nullopt;
    // Reserves four output bytes per input byte plus 16; a 10-byte input gets 56 bytes. If the
    // output does not fit, iconv fails and the result is nullopt.
    QByteArray out(in.size() * 4 + 16, '\0');
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // The second call, with no input, writes any shift sequence the target needs to end in its
    // initial state. Both calls must succeed.
    const bool ok = r != size_t(-1) && iconv(cd, nullptr, nullptr, &dst, &dstLeft) != size_t(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // dstLeft is the unused tail of the buffer, so cutting it leaves only the converted bytes.
    out.truncate(out.size() - qsizetype(dstLeft));
    return out;
}

TextConverter ConverterFor(const char* encodingName) {
    return QtCarriesEncoding(encodingName) ? TextConverter::Qt : TextConverter::Iconv;
}

}  // namespace

// The frame is a fixed two-byte head, the function byte, 0xFC, the data and a fixed two-byte tail.
// With empty data, as in LedCloseFrame, it is 6 bytes.
QByteArray RadioBroadcastFrame(quint8 function, const QByteArray& data) {
    QByteArray f = QByteArray::fromHex("02E8");
    f.append(char(function));
    f.append(char(0xFC));
    f.append(data);
    f.append(QByteArray::fromHex("0306"));
    return f;
}

QByteArray LedCloseFrame() {
    return RadioBroadcastFrame(kCloseFunction, {});
}

QByteArray TextLedFrame(const QByteArray& textBytes) {
    return RadioBroadcastFrame(kTextFunction, QByteArray::fromHex("0C232E222F23") + textBytes);
}

std::optional<QByteArray> RadioForwardPayload(const QByteArray& frame) {
    // The size has to fit the single length byte in front, so frames over 255 bytes are refused.
    if (frame.size() > 255) return std::nullopt;
    QByteArray p(1, char(frame.size()));
    p.append(frame);
    // Rounds up to a multiple of kForwardBlock. A 10-byte frame plus its length byte is 11, padded
    // to 16 with 5 zero bytes.
    const int padded = (int(p.size()) + kForwardBlock - 1) / kForwardBlock * kForwardBlock;
    p.append(QByteArray(padded - int(p.size()), '\0'));
    return p;
}

QStringList LedEncodingItems() {
    return {QStringLiteral("ASCII"), QStringLiteral("GB2312"), QStringLiteral("BIG5")};
}

bool QtCarriesEncoding(const char* encodingName) {
    return QStringEncoder(encodingName).isValid();
}

std::optional<QByteArray> EncodeWith(TextConverter converter, const QString& text,
                                     const char* encodingName) {
    if (converter == TextConverter::Iconv) {
        // Half a surrogate pair has no UTF-8; toUtf8() would pass it on as "?".
        QStringEncoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QByteArray bytes = utf8.encode(text);
        if (utf8.hasError()) return std::nullopt;
        return Iconv(bytes, encodingName, "UTF-8");
    }
    // Stateless keeps each call independent, and hasError reports unmappable characters instead of
    // passing substitutes on.
    QStringEncoder encoder(encodingName, QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return std::nullopt;
    const QByteArray out = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return out;
}

std::optional<QString> DecodeWith(TextConverter converter, const QByteArray& bytes,
                                  const char* encodingName) {
    if (converter == TextConverter::Iconv) {
        const auto utf8 = Iconv(bytes, "UTF-8", encodingName);
        if (!utf8) return std::nullopt;
        return QString::fromUtf8(*utf8);
    }
    QStringDecoder decoder(encodingName, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return std::nullopt;
    const QString out = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return out;
}

std::optional<QByteArray> EncodeLedText(const QString& text, LedEncoding encoding) {
    if (encoding == LedEncoding::Ascii) {
        // Only code points up to 0x7F pass, so toLatin1 then gives exactly one byte per character.
        for (QChar c : text)
            if (c.unicode() > 0x7F) return std::nullopt;
        return text.toLatin1();
    }
    const char* name = EncodingName(encoding);
    return EncodeWith(ConverterFor(name), text, name);
}

QString DecodeLedText(const QByteArray& bytes, LedEncoding encoding) {
    if (encoding == LedEncoding::Ascii) return QString::fromLatin1(bytes);
    const char* name = EncodingName(encoding);
    // A decode failure gives an empty string instead of an error.
    return DecodeWith(ConverterFor(name), bytes, name).value_or(QString());
}

QString NotEncodableText(LedEncoding encoding) {
    return Msg("The text has characters that the %1 display cannot show!")
        .arg(QLatin1String(EncodingName(encoding)));
}

QByteArray LedTestSentence(LedEncoding encoding) {
    switch (encoding) {
        case LedEncoding::Gb2312:
            return GbSentence();
        case LedEncoding::Big5:
            return Big5Sentence();
        case LedEncoding::Ascii:
            break;
    }
    return {};
}

std::optional<QByteArray> LedNumberField(const QString& text) {
    // Keeps at most kLedNumberDigits characters and requires all to be ASCII, then pads with
    // spaces to exactly that width.
    const QString digits = text.left(kLedNumberDigits);
    for (QChar c : digits)
        if (c.unicode() > 0x7F) return std::nullopt;
    return digits.toLatin1().leftJustified(kLedNumberDigits, ' ');
}

QByteArray LedNumberFrame(const QByteArray& field8) {
    return QByteArray::fromHex("025332") + field8 + QByteArray(1, char(0x03));
}

quint16 LedNumberCommand(bool twinkling) {
    return twinkling ? kCmdLedNumberTwinkling : kCmdLedNumber;
}

// Whitespace is skipped, so "0A 1b" becomes the two bytes 0x0A and 0x1B. An empty input or an odd
// digit count gives nullopt.
std::optional<QByteArray> RadioHexBytes(const QString& text) {
    QString digits;
    for (QChar c : text) {
        if (c.isSpace()) continue;
        if (!IsHexDigit(c)) return std::nullopt;
        digits += c;
    }
    if (digits.isEmpty() || digits.size() % 2) return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

QString NotHexBytesText(const QString& caption) {
    return Msg("%1 must be pairs of hexadecimal digits!").arg(caption);
}

}  // namespace q2
