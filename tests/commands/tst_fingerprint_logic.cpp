/*
 * Checks the fingerprint payload builders and answer decoders against hand-written hex. Built
 * payloads start with an eight-byte header, and UID and template commands add a body after it.
 * Decoders get those same layouts back and return an empty optional when the length is wrong. The
 * template cases carry a memo of hex text through the write builder and back out of the read
 * decoder, so both directions must keep the same digit order.
 */
#include <QTest>

#include "fingerprint_logic.h"

using namespace q2;

namespace {

// Turns hex text into bytes so each expected buffer reads in the rows as it would be dumped.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

}  // namespace

class TstFingerprintLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void operations_data();
    void operations();
    void uidByteOrder_data();
    void uidByteOrder();
    void uidAnswer();
    void ready();
    void parameters();
    void templateMemo_data();
    void templateMemo();
    void templateAnswer();
};

void TstFingerprintLogic::operations_data() {
    QTest::addColumn<int>("op");
    QTest::addColumn<quint32>("number");
    QTest::addColumn<QByteArray>("expected");
    // An operation payload is the operation as a big-endian 16-bit value, the number as a
    // big-endian 32-bit value, then two zero bytes; 9590 is 0x2576, so it shows as 00002576.
    QTest::newRow("enroll 1") << 1 << 1u << H("0001000000010000");
    QTest::newRow("delete 9590: the last number") << 2 << 9590u << H("0002000025760000");
    QTest::newRow("get UID 300") << 4 << 300u << H("00040000012C0000");
}

void TstFingerprintLogic::operations() {
    QFETCH(int, op);
    QFETCH(quint32, number);
    QFETCH(QByteArray, expected);
    // Comparing hex texts makes a failing row print readable bytes; the check-ready payload is
    // eight zero bytes in every row.
    QCOMPARE(BuildFingerOperationPayload(FingerOperation(op), number).toHex(), expected.toHex());
    QCOMPARE(BuildCheckReadyPayload(), QByteArray(8, '\0'));
}

void TstFingerprintLogic::uidByteOrder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("duress");
    QTest::addColumn<QByteArray>("expected");  // empty: refused
    // The header is 0003, finger number 7 as 32 bits, then 0001 for duress or 0000 otherwise; the
    // body is the UID reversed byte by byte and zero-filled to eight bytes, so 7A5C3E19 becomes 19
    // 3E 5C 7A.
    QTest::newRow("least significant byte first")
        << "7A5C3E19" << false << H("0003000000070000") + H("193E5C7A00000000");
    // A short text is a small value, so 1f fills only the first, lowest byte.
    QTest::newRow("duress, short text")
        << "1f" << true << H("0003000000070001") + H("1F00000000000000");
    QTest::newRow("not hex") << "7A5C3E1G" << false << QByteArray();
    QTest::newRow("nine digits") << "17A5C3E19" << false << QByteArray();
    // Unlike a card UID, an empty finger UID is refused.
    QTest::newRow("empty") << "" << false << QByteArray();
}

void TstFingerprintLogic::uidByteOrder() {
    QFETCH(QString, text);
    QFETCH(bool, duress);
    QFETCH(QByteArray, expected);
    const auto p = BuildSetFingerUidPayload(7, duress, text);
    QCOMPARE(p.has_value(), !expected.isEmpty());
    if (p) QCOMPARE(p->toHex(), expected.toHex());
}

void TstFingerprintLogic::uidAnswer() {
    // The decoder reads the UID from the first four body bytes, lowest first, and the duress flag
    // from the last pair of header bytes.
    const auto uid = DecodeFingerUid(H("0004000000070001") + H("193E5C7A00000000"));
    QVERIFY(uid);
    QCOMPARE(uid->uid, QStringLiteral("7A5C3E19"));
    QVERIFY(uid->duress);
    // Only 1 is the duress mark.
    QVERIFY(!DecodeFingerUid(H("0004000000070002") + H("0100000000000000"))->duress);
    QCOMPARE(DecodeFingerUid(H("0004000000070000") + H("0100000000000000"))->uid,
             QStringLiteral("00000001"));
    // A header without its body is refused.
    QVERIFY(!DecodeFingerUid(H("0004000000070000")));
}

void TstFingerprintLogic::ready() {
    // Readiness comes from the last byte of an eight-byte answer; a sixteen-byte answer is
    // refused.
    QCOMPARE(DecodeFingerReady(H("0000000000000001")), std::optional<bool>(true));
    QCOMPARE(DecodeFingerReady(H("0000000000000000")), std::optional<bool>(false));
    QVERIFY(!DecodeFingerReady(H("00000000000000000000000000000001")));
    QCOMPARE(FingerReadyText(true), QStringLiteral("Is Ready."));
    QCOMPARE(FingerReadyText(false), QStringLiteral("Not ready!"));
}

void TstFingerprintLogic::parameters() {
    // A parameter payload is the parameter code, then 0001 when a value is given or 0000 for
    // nullopt, then the value as a big-endian 32-bit number: 123456 is 0x0001E240.
    QCOMPARE(BuildFingerParameterPayload(FingerParameter::Facility, 123456), H("000100010001E240"));
    QCOMPARE(BuildFingerParameterPayload(FingerParameter::SensorType, std::nullopt),
             H("0003000000000000"));
    // The transfer flag goes into the last byte.
    QCOMPARE(BuildTemplateTransferPayload(false), H("000A000100000000"));
    QCOMPARE(BuildTemplateTransferPayload(true), H("000A000100000001"));
    // Decoding takes the last four bytes of an eight-byte answer; five bytes are refused.
    QCOMPARE(DecodeFingerParameter(H("000100010001E240")), std::optional<quint32>(123456));
    QVERIFY(!DecodeFingerParameter(H("0001000100")));
    // Facility text that does not read becomes 0 rather than an error.
    QCOMPARE(FingerFacilityValue(QStringLiteral("42")), 42u);
    QCOMPARE(FingerFacilityValue(QStringLiteral("4x")), 0u);
    // Only the value 1 turns the scan LED on.
    QVERIFY(FingerScanLedOn(1));
    QVERIFY(!FingerScanLedOn(2));
    QVERIFY(!FingerScanLedOn(0));
}

void TstFingerprintLogic::templateMemo_data() {
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QByteArray>("start");  // the first template bytes; the rest are zero
    // All blank characters are dropped and the memo is read two characters at a time: a pair that
    // is not hex gives 00, a lone final digit is dropped, and what the memo does not fill stays
    // zero.
    QTest::newRow("short of 768 digits") << "0102030405" << H("0102030405");
    QTest::newRow("a pair that is not hex") << "01ZZ03" << H("010003");
    QTest::newRow("an odd digit at the end") << "0102F" << H("0102");
    QTest::newRow("pasted over lines") << "01 02\n03\r\n04" << H("01020304");
    QTest::newRow("no-break and wide blanks")
        << QStringLiteral("01\u00A002\u300003 04") << H("01020304");
    QTest::newRow("empty") << "" << QByteArray();
}

void TstFingerprintLogic::templateMemo() {
    QFETCH(QString, memo);
    QFETCH(QByteArray, start);
    // Whatever the memo, the payload is the whole block: the number as a big-endian 32-bit value
    // and four zero bytes, then kFingerTemplateBytes template bytes.
    const QByteArray p = BuildTemplateWritePayload(9590, memo);
    QCOMPARE(p.size(), kFingerTemplateBlockBytes);
    QCOMPARE(p.left(8), H("0000257600000000"));
    QByteArray expected = start;
    expected.append(QByteArray(kFingerTemplateBytes - int(start.size()), '\0'));
    QCOMPARE(p.mid(8).toHex(), expected.toHex());
}

void TstFingerprintLogic::templateAnswer() {
    QByteArray templ;
    // i * 7 wraps within char, spreading the bytes over high and low values so the upper-case hex
    // digits get exercised.
    for (int i = 0; i < kFingerTemplateBytes; ++i) templ.append(char(i * 7));
    const auto text = DecodeTemplateAnswer(BuildTemplateReadPayload(5, true) + templ);
    QVERIFY(text);
    // The answer text is the template as upper-case hex with no blanks, two digits per byte.
    QCOMPARE(text->size(), kFingerTemplateDigits);
    QCOMPARE(text->toLatin1(), templ.toHex().toUpper());
    // Written back, the memo gives the same bytes.
    QCOMPARE(BuildTemplateWritePayload(5, *text).mid(8), templ);
    // A header with no template decodes to empty text, not a failure; six bytes are refused.
    QCOMPARE(DecodeTemplateAnswer(H("0000000500010000")), std::optional<QString>(QString()));
    QVERIFY(!DecodeTemplateAnswer(H("000000050001")));
    // The read payload is the number as 32 bits, 0001 or 0000 for the flag, then two zero bytes.
    QCOMPARE(BuildTemplateReadPayload(5, true), H("0000000500010000"));
    QCOMPARE(BuildTemplateReadPayload(5, false), H("0000000500000000"));
}

QTEST_GUILESS_MAIN(TstFingerprintLogic)
#include "tst_fingerprint_logic.moc"
