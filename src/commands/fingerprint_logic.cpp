/*
 * Builds the byte payloads sent to the fingerprint unit and checks and decodes its answers, with
 * no I/O of its own. The page code sends what these functions build and hands the answer bytes
 * back to the decoders. Each decoder first checks the answer's exact length and gives nullopt on
 * any other size, so a caller can tell a failed or unexpected answer from a real value.
 */
#include "fingerprint_logic.h"

#include "bytes.h"
#include "messages.h"

namespace q2 {

QByteArray BuildFingerOperationPayload(FingerOperation op, quint32 number) {
    QByteArray b;
    b.append('\0');
    b.append(char(op));
    PutU32(b, number);
    b.append(2, '\0');
    return b;
}

std::optional<QByteArray> BuildSetFingerUidPayload(quint32 number, bool duress,
                                                   const QString& uidText) {
    const auto value = HexFieldValue(uidText);
    if (!value) return std::nullopt;
    const quint32 uid = *value;
    QByteArray b = BuildFingerOperationPayload(FingerOperation::SetUid, number);
    // Byte 7 is the second of the operation payload's two trailing zeros, reused here for the
    // duress mark. The UID bytes then make bytes 8 to 11 and four zeros pad the payload to 16
    // bytes; e.g. UID 12345678 goes out as 78 56 34 12.
    b[7] = char(duress ? 1 : 0);
    for (int i = 0; i < 4; ++i) b.append(char((uid >> (8 * i)) & 0xFF));
    b.append(4, '\0');
    return b;
}

QByteArray BuildCheckReadyPayload() {
    return QByteArray(8, '\0');
}

std::optional<FingerUid> DecodeFingerUid(const QByteArray& answer) {
    if (answer.size() != kFingerUidAnswerLength) return std::nullopt;
    quint32 uid = 0;
    // Rebuilds the UID from bytes 8 to 11, starting at byte 11 as the most significant: bytes 78
    // 56 34 12 give 0x12345678, shown as "12345678". Byte 7 equal to 1 marks duress.
    for (int i = 3; i >= 0; --i) uid = (uid << 8) | quint8(answer.at(8 + i));
    return FingerUid{QStringLiteral("%1").arg(uid, 8, 16, QLatin1Char('0')).toUpper(),
                     quint8(answer.at(7)) == 1};
}

std::optional<bool> DecodeFingerReady(const QByteArray& answer) {
    if (answer.size() != kFingerShortAnswerLength) return std::nullopt;
    return answer.at(7) != 0;
}

QString FingerReadyText(bool ready) {
    return ready ? Msg("Is Ready.") : Msg("Not ready!");
}

QByteArray BuildFingerParameterPayload(FingerParameter code, std::optional<quint32> setValue) {
    QByteArray b;
    b.append('\0');
    b.append(char(code));
    b.append('\0');
    b.append(char(setValue ? 1 : 0));
    PutU32(b, setValue.value_or(0));
    return b;
}

std::optional<quint32> DecodeFingerParameter(const QByteArray& answer) {
    if (answer.size() != kFingerParameterAnswerLength) return std::nullopt;
    return GetU32(answer, 4);
}

quint32 FingerFacilityValue(const QString& text) {
    return DecimalFieldValue(text).value_or(0);
}

QStringList FingerErrorItems() {
    return {QStringLiteral("None"), QStringLiteral("Message Warning"),
            QStringLiteral("Message Error"), QStringLiteral("Error")};
}

QStringList FingerSensorItems() {
    return {QStringLiteral("QT100"), QStringLiteral("BS801")};
}

bool FingerScanLedOn(quint32 value) {
    return value == 1;
}

QByteArray BuildTemplateTransferPayload(bool done) {
    return BuildFingerParameterPayload(FingerParameter::TemplateTransfer, done ? 1 : 0);
}

QByteArray BuildTemplateReadPayload(quint32 number, bool secondPart) {
    QByteArray b;
    PutU32(b, number);
    b.append('\0');
    b.append(char(secondPart ? 1 : 0));
    b.append(2, '\0');
    return b;
}

QByteArray BuildTemplateWritePayload(quint32 number, const QString& memoText) {
    // Every blank goes, the no-break and wide ones of a pasted text too: one left in would
    // shift every pair after it.
    QString digits;
    for (QChar c : memoText)
        if (!c.isSpace()) digits += c;
    QByteArray b = BuildTemplateReadPayload(number, false);
    for (int i = 0; i < kFingerTemplateBytes; ++i) {
        const QString pair = digits.mid(2 * i, 2);
        // A trailing single digit or a non-hex pair gives 0x00. Digits beyond the 768th are never
        // read, so any extra text is dropped silently.
        const bool readable = pair.size() == 2 && IsHexDigit(pair[0]) && IsHexDigit(pair[1]);
        b.append(char(readable ? pair.toUInt(nullptr, 16) : 0));
    }
    return b;
}

std::optional<QString> DecodeTemplateAnswer(const QByteArray& answer) {
    // An 8-byte answer means the fingerprint has no template: it gives an empty text, which the
    // caller still counts as success.
    if (answer.size() == kFingerShortAnswerLength) return QString();
    if (answer.size() != kFingerTemplateBlockBytes) return std::nullopt;
    return HexText(answer.mid(8, kFingerTemplateBytes));
}

}  // namespace q2
