/*
 * Turns the texts and combo indexes of the identity, serial-line, restart, PIN, cipher-key, scan
 * and free-command controls into command payloads, and turns answers back into display values.
 * Most builders read fields with HexFieldValue or DecimalFieldValue and fall back to fixed
 * defaults when a field is unreadable; the Set Version, Set S/N and key builders instead return
 * nullopt. Decoders check the answer length first and return nullopt on a mismatch. Factory
 * payloads are built plain and then passed through FactoryEncipher, which pads them to whole
 * 8-byte blocks before SesEncipher runs with the factory key.
 */
#include "identity_logic.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <utility>

#include "bytes.h"
#include "frame.h"
#include "messages.h"
#include "ses.h"
#include "transport/serialtransport.h"

namespace q2 {
namespace {

// Uppercase hexadecimal, zero-padded on the left to width, e.g. Hex(0x1A, 4) gives "001A"; a wider
// value is not cut.
QString Hex(quint32 v, int width) {
    return QStringLiteral("%1").arg(v, width, 16, QLatin1Char('0')).toUpper();
}

// An 8-byte answer always passes; a 16-byte one passes only when acceptLong is set, as Get
// Baudrate and Get Comm. Delay allow.
bool LengthAccepted(const QByteArray& payload, bool acceptLong) {
    return payload.size() == kShortAnswerLength ||
           (acceptLong && payload.size() == kLongAnswerLength);
}

// Target S/N and a second field that fall back together when either is unreadable.
std::pair<quint32, quint32> SerialAndValue(const QString& snText, std::optional<quint32> value,
                                           quint32 fallback) {
    // Both fall back together, so a readable S/N is never sent alongside a defaulted second field.
    const auto sn = HexFieldValue(snText);
    if (sn && value) return {*sn, *value};
    return {0, fallback};
}

}  // namespace

quint32 TargetSerialFromText(const QString& text) {
    // Unreadable or empty text targets serial 0.
    return HexFieldValue(text).value_or(0);
}

// ---- Identity --------------------------------------------------------------------------------

QString DeviceIdentity::modelText() const {
    return Hex(model, 4);
}
QString DeviceIdentity::serialText() const {
    return Hex(serial, 8);
}
QString DeviceIdentity::idText() const {
    return QString::number(id);
}
QString DeviceIdentity::idHexText() const {
    return Hex(id, 4);
}
QString DeviceIdentity::scanText() const {
    // E.g. model 0x8001, serial 0x12345678, ID 5 gives "8001 12345678 0005".
    return QStringLiteral("%1 %2 %3").arg(modelText(), serialText(), idHexText());
}

std::optional<DeviceIdentity> DecodeIdentityRecord(const QByteArray& payload) {
    if (payload.size() != kShortAnswerLength) return std::nullopt;
    // Model word at offset 0, serial at 2, ID word at 6.
    return DeviceIdentity{GetU16(payload, 0), GetU32(payload, 2), GetU16(payload, 6)};
}

QString DeviceIdAnswer::serialText() const {
    return Hex(serial, 8);
}
QString DeviceIdAnswer::idText() const {
    return QString::number(id);
}
QString DeviceIdAnswer::specialText() const {
    return Hex(special, 4);
}

std::optional<DeviceIdAnswer> DecodeDeviceIdAnswer(const QByteArray& payload) {
    if (payload.size() != kShortAnswerLength) return std::nullopt;
    // The order differs from the identity record: serial at offset 0, ID at 4, the extra word at
    // 6.
    return DeviceIdAnswer{GetU32(payload, 0), GetU16(payload, 4), GetU16(payload, 6)};
}

QByteArray BuildSetIdPayload(const QString& targetSnText, const QString& newIdText) {
    // The new ID is decimal and may be at most 0xFFFF; if it or the S/N is unreadable, S/N 0 and
    // ID 1 are sent.
    const auto [sn, id] = SerialAndValue(targetSnText, DecimalFieldValue(newIdText, 0xFFFF), 1);
    QByteArray b;
    PutU32(b, sn);
    PutU16(b, id);
    // Pads the S/N and ID out to the eight-byte payload.
    b.append(2, '\0');
    return b;
}

QString DeviceVersion::versionText() const {
    return Hex(version, 4);
}

std::optional<DeviceVersion> DecodeVersion(const QByteArray& payload) {
    // Only a 16-byte answer holds a version: the name is in bytes 0 to 11 and the version word is
    // at offset 12.
    if (payload.size() != kLongAnswerLength) return std::nullopt;
    QByteArray name = payload.left(kDeviceNameLength);
    const int zero = name.indexOf('\0');
    // The name ends at the first NUL, e.g. "ABC" followed by nine NULs gives "ABC"; a full
    // 12-character name has no NUL and is kept whole.
    if (zero >= 0) name.truncate(zero);
    return DeviceVersion{QString::fromLatin1(name), GetU16(payload, 12)};
}

// ---- Factory commands ------------------------------------------------------------------------

QByteArray FactoryEncipher(const QByteArray& plain) {
    // The cipher works on whole 8-byte blocks; the factory payloads are 8 or 16 bytes.
    QByteArray buffer = plain;
    // Adds the bytes missing up to the next multiple of 8: 12 bytes get 4, while 8 or 16 bytes get
    // none. The cipher then works on the copy in place.
    buffer.append((8 - buffer.size() % 8) % 8, '\0');
    SesEncipher(reinterpret_cast<quint8*>(buffer.data()), int(buffer.size()), SesFactoryKey());
    return buffer;
}

SetVersionCheck CheckSetVersionInput(const QString& name, std::optional<int> modelIndex) {
    // The name must be longer than five characters. While the model combo is shown, its index must
    // be 0 to 255, so -1 (nothing chosen) is refused.
    if (name.size() <= 5) return SetVersionCheck::NameTooShort;
    // A shown model combo with nothing chosen would send 0xFF as the model variant.
    if (modelIndex && (*modelIndex < 0 || *modelIndex > 0xFF))
        return SetVersionCheck::NoModelChosen;
    return SetVersionCheck::Ok;
}

QString SetVersionCheckText(SetVersionCheck check) {
    switch (check) {
        case SetVersionCheck::NameTooShort:
            return Msg("Please Input Device Name or Get S/N!");
        case SetVersionCheck::NoModelChosen:
            return Msg("Please choose the device model!");
        case SetVersionCheck::Ok:
            break;
    }
    // Ok has no message, so the result is empty.
    return {};
}

std::optional<QByteArray> BuildSetVersionPlain(const QString& name, std::optional<int> modelIndex) {
    if (CheckSetVersionInput(name, modelIndex) != SetVersionCheck::Ok) return std::nullopt;
    // The payload always opens with 33 55 and then takes two variant bytes: 00 and the model index
    // while the combo is shown, 99 AA while it is hidden.
    QByteArray b("\x33\x55", 2);
    if (modelIndex) {
        b.append('\0');
        b.append(char(*modelIndex));
    } else {
        b.append("\x99\xAA", 2);
    }
    // Cut or blank-padded to exactly 12 characters, so the plain payload is 16 bytes and needs no
    // padding before encipherment; toLatin1 turns characters outside Latin-1 into '?'.
    b.append(
        name.left(kDeviceNameLength).leftJustified(kDeviceNameLength, QLatin1Char(' ')).toLatin1());
    return b;
}

std::optional<QByteArray> BuildSetVersionPayload(const QString& name,
                                                 std::optional<int> modelIndex) {
    const auto plain = BuildSetVersionPlain(name, modelIndex);
    if (!plain) return std::nullopt;
    return FactoryEncipher(*plain);
}

bool IsNewSerialTextValid(const QString& text) {
    // Exactly eight digits: an unreadable serial number is never written as 00000000.
    return text.size() == 8 && std::all_of(text.begin(), text.end(), IsHexDigit);
}

QString NewSerialInputText() {
    return Msg("Please Input S/N!");
}

std::optional<QByteArray> BuildSetSerialPlain(const QString& newSnText) {
    // The check guarantees eight hexadecimal digits, so the dereference of HexFieldValue below
    // cannot be empty.
    if (!IsNewSerialTextValid(newSnText)) return std::nullopt;
    QByteArray b;
    PutU32(b, *HexFieldValue(newSnText));
    b.append("\x22\x07\x99\x99", 4);
    return b;
}

std::optional<QByteArray> BuildSetSerialPayload(const QString& newSnText) {
    const auto plain = BuildSetSerialPlain(newSnText);
    if (!plain) return std::nullopt;
    return FactoryEncipher(*plain);
}

std::optional<QString> IncrementSerialText(const QString& text, int step) {
    bool ok = false;
    // The text is read as decimal even though it is sent as hex digits: "00000199" plus 1 gives
    // "00000200". A text holding A to F fails and leaves the field unchanged.
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    // "%08d": a sign goes before the zeros.
    return QString::asprintf("%08lld", static_cast<long long>(v + step));
}

QString GeneratedSerialText(int year, int month) {
    // E.g. March 2024: 24*1000000 + 3*40000 - 29999 = 24090001. January starts at yy010001, and
    // each later month starts 40000 higher.
    const int first = (year % 100) * 1000000 + month * 40000 - 29999;
    // Zero-padded to eight digits, so 2005 gives "05010001" for January.
    return QStringLiteral("%1").arg(first, 8, 10, QLatin1Char('0'));
}

// ---- Serial line -----------------------------------------------------------------------------

QStringList BaudRateItems(bool port2) {
    QStringList items = StandardBaudRates();
    // 230400 goes after the standard rates, so only the port-2 combo offers it.
    if (port2) items.append(QStringLiteral("230400"));
    return items;
}

QByteArray BuildSetBaudratePayload(const SerialLineIndexes& line) {
    QByteArray b;
    b.append(char(line.baud));
    b.append(char(line.parity));
    // Combo indexes are offset to wire values: data-bits index 0 or 1 becomes 7 or 8, and
    // stop-bits index 0 or 1 becomes 1 or 2.
    b.append(char(line.dataBits + 7));
    b.append(char(line.stopBits + 1));
    b.append(4, '\0');
    return b;
}

std::optional<SerialLineIndexes> DecodeBaudrate(const QByteArray& payload, bool acceptLong,
                                                int baudItemCount) {
    if (!LengthAccepted(payload, acceptLong)) return std::nullopt;
    // A value outside its combo becomes -1: a data-bits byte of 8 gives index 1, while 6 gives -1.
    const auto item = [](int v, int count) { return v >= 0 && v < count ? v : -1; };
    return SerialLineIndexes{item(quint8(payload.at(0)), baudItemCount),
                             item(quint8(payload.at(1)), kParityItemCount),
                             item(quint8(payload.at(2)) - 7, kDataBitsItemCount),
                             item(quint8(payload.at(3)) - 1, kStopBitsItemCount)};
}

QByteArray BuildSetCommDelayPayload(const CommDelayTexts& texts) {
    const auto timeout = DecimalFieldValue(texts.timeout, 0xFFFF);
    const auto tx = DecimalFieldValue(texts.txDelay, 0xFFFF);
    const auto rx = DecimalFieldValue(texts.rxDelay, 0xFFFF);
    const auto eof1 = HexFieldValue(texts.eof1, 0xFF);
    const auto eof2 = HexFieldValue(texts.eof2, 0xFF);
    // All or nothing: if any field is unreadable, all five go out as the defaults 10, 20, 10, 00,
    // 00.
    const bool ok = timeout && tx && rx && eof1 && eof2;
    QByteArray b;
    PutU16(b, ok ? *timeout : 10);
    PutU16(b, ok ? *tx : 20);
    PutU16(b, ok ? *rx : 10);
    b.append(char(ok ? *eof1 : 0));
    b.append(char(ok ? *eof2 : 0));
    return b;
}

std::optional<CommDelayTexts> DecodeCommDelay(const QByteArray& payload, bool acceptLong) {
    if (!LengthAccepted(payload, acceptLong)) return std::nullopt;
    // The three delays are shown in decimal and the two end-of-frame bytes as two hex digits, e.g.
    // 0x0D as "0D".
    return CommDelayTexts{QString::number(GetU16(payload, 0)), QString::number(GetU16(payload, 2)),
                          QString::number(GetU16(payload, 4)), Hex(quint8(payload.at(6)), 2),
                          Hex(quint8(payload.at(7)), 2)};
}

QByteArray BuildSetPort2CommDelayPayload(const Port2DelayTexts& texts) {
    const auto timeout = DecimalFieldValue(texts.timeout, 0xFFFF);
    const auto tx = DecimalFieldValue(texts.txDelay, 0xFFFF);
    const auto rx = DecimalFieldValue(texts.rxDelay, 0xFFFF);
    const bool ok = timeout && tx && rx;
    QByteArray b;
    // Port 2 defaults to a timeout of 100 rather than 10; there are no end-of-frame bytes, only
    // two zero bytes.
    PutU16(b, ok ? *timeout : 100);
    PutU16(b, ok ? *tx : 20);
    PutU16(b, ok ? *rx : 10);
    b.append(2, '\0');
    return b;
}

std::optional<Port2DelayTexts> DecodePort2CommDelay(const QByteArray& payload) {
    // Port 2 accepts only the 8-byte answer, reads it with the port-1 layout and drops the
    // end-of-frame bytes at offsets 6 and 7.
    const auto all = DecodeCommDelay(payload, false);
    if (!all) return std::nullopt;
    return Port2DelayTexts{all->timeout, all->txDelay, all->rxDelay};
}

// ---- Restart family --------------------------------------------------------------------------

QByteArray BuildRestartPayload(const QString& targetSnText, RestartMode mode) {
    QByteArray b;
    // An unreadable S/N targets 0, and the mode goes in the last byte.
    PutU32(b, TargetSerialFromText(targetSnText));
    b.append(3, '\0');
    b.append(char(mode));
    return b;
}

int RestartTimeoutMs(RestartMode mode, quint16 currentModel) {
    // Only Initial gets its own time-out: 15000 ms on controllers 0x8001 and 0x8002, 3000 ms on
    // any other model.
    if (mode != RestartMode::Initial) return 0;
    return currentModel == 0x8001 || currentModel == 0x8002 ? kInitialLongTimeoutMs
                                                            : kInitialTimeoutMs;
}

QByteArray BuildDateTimePayload(const QDateTime& local) {
    return DateTimeRecord(local);
}

// ---- PIN -------------------------------------------------------------------------------------

QByteArray BuildSetPinPayload(const QString& targetSnText, const QString& pinText) {
    const auto [sn, pin] = SerialAndValue(targetSnText, HexFieldValue(pinText, 0xFF), 0);
    QByteArray b;
    PutU32(b, sn);
    b.append(char(pin));
    b.append(3, '\0');
    return b;
}

QByteArray BuildFactorySetPinPlain(const QString& targetSnText, const QString& pinText) {
    const auto [sn, pin] = SerialAndValue(targetSnText, HexFieldValue(pinText, 0xFFFF), 0);
    QByteArray b;
    PutU32(b, sn);
    PutU16(b, pin);
    b.append(10, '\0');
    return b;
}

QByteArray BuildFactorySetPinPayload(const QString& targetSnText, const QString& pinText) {
    return FactoryEncipher(BuildFactorySetPinPlain(targetSnText, pinText));
}

std::optional<QString> DecodePin(const QByteArray& payload) {
    if (payload.size() != kShortAnswerLength) return std::nullopt;
    return Hex(GetU16(payload, 0), 4);
}

// ---- Cipher keys -----------------------------------------------------------------------------

QByteArray BuildEncryptTypePayload(DeviceCipherType type) {
    QByteArray b(8, '\0');
    // The cipher type goes in the first byte; the other seven stay zero.
    b[0] = char(type);
    return b;
}

std::optional<QByteArray> BuildSetSesPayload(const QString& keyText, const QString& pubText) {
    const auto key = KeyFromText(keyText.trimmed(), 8);
    const auto pub = KeyFromText(pubText.trimmed(), 8);
    // A key or public value of the wrong length or with non-hex characters refuses the whole
    // payload, so nothing partial is sent.
    if (!key || !pub) return std::nullopt;
    QByteArray b(8, '\0');
    b[0] = 0x01;
    // An 8-byte header (type 01) is followed by the key and then the public value.
    return b + *key + *pub;
}

std::optional<QByteArray> BuildSetAesPayload(const QString& keyText) {
    const auto key = KeyFromText(keyText.trimmed(), 16);
    if (!key) return std::nullopt;
    QByteArray b(8, '\0');
    b[0] = 0x02;
    return b + *key;
}

QString InvalidKeyText() {
    return Msg("Key is not valid hexadecimal!");
}

// ---- Engineer and scan modes -----------------------------------------------------------------

QByteArray BuildEngineerModePayload(int modeIndex, const QString& delayText) {
    const auto delay = DecimalFieldValue(delayText, 0xFFFF);
    // The mode index must lie within the five items and the delay must be readable; otherwise mode
    // 1 and delay 60 are sent together.
    const bool ok = delay && modeIndex >= 0 && modeIndex < kEngineerModeItemCount;
    QByteArray b;
    PutU16(b, ok ? quint32(modeIndex + 1) : 1);
    PutU16(b, ok ? *delay : 60);
    b.append(4, '\0');
    return b;
}

QByteArray BuildStopEngineerModePayload() {
    return QByteArray(8, '\0');
}

QByteArray BuildScanDevicePayload(const QString& maskText, int actionIndex) {
    QByteArray b;
    // An unreadable mask becomes FFFFFFFF, i.e. every bit set.
    PutU32(b, HexFieldValue(maskText).value_or(0xFFFFFFFFu));
    // Scan, Halt, Reset; a combo without a choice scans.
    PutU16(b, actionIndex >= 0 && actionIndex <= 2 ? quint32(actionIndex + 1) : 1);
    b.append(2, '\0');
    return b;
}

// ---- Free command ----------------------------------------------------------------------------

quint16 FreeCommandCodeFromText(const QString& text) {
    // Hexadecimal up to FFFF; an unreadable text sends code 0x0001.
    return quint16(HexFieldValue(text, 0xFFFF).value_or(0x0001));
}

QByteArray ParseFreeCommandData(const QString& text) {
    // Byte i is the pair at 3i and 3i+1, whatever stands between the pairs. The command may be
    // anything, so nothing is refused: like a key, the conversion stops at a pair that is not
    // hexadecimal and the bytes after it go out as 0x00.
    const QString t = text.trimmed();
    // Every three characters hold one byte, e.g. "01 02 03" (8 characters) gives 3 bytes and
    // "01-02" gives 2. The count is capped at 21, and an empty text gives none.
    const int count = qMin(int((t.size() + 1) / 3), kFreeCommandMaxBytes);
    QByteArray b(count, '\0');
    for (int i = 0; i < count; ++i) {
        const QString pair = t.mid(3 * i, 2);
        // Stops at the first pair that is not two hex digits; the buffer was zero-filled, so the
        // remaining bytes go out as 0x00.
        if (pair.size() != 2 || !IsHexDigit(pair.at(0)) || !IsHexDigit(pair.at(1))) break;
        b[i] = char(pair.toUInt(nullptr, 16));
    }
    return b;
}

QString FreeCommandAnswerText(const QByteArray& payload) {
    // E.g. bytes 0A FF give "0AFF".
    return QString::fromLatin1(payload.toHex().toUpper());
}

}  // namespace q2
