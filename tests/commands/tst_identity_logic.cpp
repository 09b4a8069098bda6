/*
 * Covers the identity and communication-setting commands: decoding device answers into display
 * texts, and building payloads from typed texts and chosen combo indexes. Most builders fall back
 * to default or zero fields when a text does not read. The Set Version, Set S/N and key builders
 * refuse instead, returning an empty optional. The Set Version, Set S/N and factory Set PIN
 * payloads are enciphered, and FactoryDecipher turns them back so the plain bytes can be compared.
 * Rows use -1, -2 or an empty QByteArray as markers, as their column comments say.
 */
#include <QTest>

#include "identity_logic.h"
#include "ses.h"

using namespace q2;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the blanks in the PIN rows only
// group the bytes for reading.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Takes the buffer by value and deciphers that copy in place with the factory key. The result is
// the plain bytes an enciphered payload was built from.
QByteArray FactoryDecipher(QByteArray b) {
    SesDecipher(reinterpret_cast<quint8*>(b.data()), int(b.size()), SesFactoryKey());
    return b;
}

}  // namespace

// Needed so RestartMode can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(q2::RestartMode)

class TestIdentityLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fieldValues_data();
    void fieldValues();
    void identityRecord();
    void deviceIdAnswer();
    void setIdPayload_data();
    void setIdPayload();
    void version();
    void setVersion_data();
    void setVersion();
    void setSerial_data();
    void setSerial();
    void serialButtons();
    void baudrate_data();
    void baudrate();
    void decodeBaudrate();
    void commDelay_data();
    void commDelay();
    void port2CommDelay();
    void restart_data();
    void restart();
    void dateTime();
    void pin_data();
    void pin();
    void cipherKeys();
    void engineerMode_data();
    void engineerMode();
    void scanDevice_data();
    void scanDevice();
    void freeCommand_data();
    void freeCommand();
    void freeCommandCodeAndAnswer();
};

void TestIdentityLogic::fieldValues_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("base");
    QTest::addColumn<qlonglong>("max");
    QTest::addColumn<qlonglong>("expected");  // -1: unreadable
    QTest::newRow("hex") << "1A2b" << 16 << 0xFFFFFFFFLL << 0x1A2BLL;
    QTest::newRow("hex trimmed") << " 12 " << 16 << 0xFFFFFFFFLL << 0x12LL;
    // Outer blanks and a 0x prefix are accepted, but a prefix with no digits, a sign or an inner
    // blank is refused.
    QTest::newRow("hex prefix") << "0x12" << 16 << 0xFFFFFFFFLL << 0x12LL;
    QTest::newRow("hex full") << "FFFFFFFF" << 16 << 0xFFFFFFFFLL << 0xFFFFFFFFLL;
    // The limit is the max column: nine hex digits pass 0xFFFFFFFF, and 0x100 passes a one-byte
    // field.
    QTest::newRow("hex too big") << "100000000" << 16 << 0xFFFFFFFFLL << -1LL;
    QTest::newRow("hex over field") << "100" << 16 << 0xFFLL << -1LL;
    QTest::newRow("hex empty") << "" << 16 << 0xFFFFFFFFLL << -1LL;
    QTest::newRow("hex prefix only") << "0x" << 16 << 0xFFFFFFFFLL << -1LL;
    QTest::newRow("hex sign") << "-1" << 16 << 0xFFFFFFFFLL << -1LL;
    QTest::newRow("hex inner blank") << "12 34" << 16 << 0xFFFFFFFFLL << -1LL;
    QTest::newRow("dec") << "60" << 10 << 0xFFFFLL << 60LL;
    // Decimal reads refuse hex digits, signs and blank-only text as well as values over the field.
    QTest::newRow("dec hex digit") << "6A" << 10 << 0xFFFFLL << -1LL;
    QTest::newRow("dec negative") << "-5" << 10 << 0xFFFFLL << -1LL;
    QTest::newRow("dec over field") << "70000" << 10 << 0xFFFFLL << -1LL;
    QTest::newRow("dec blank") << "  " << 10 << 0xFFFFLL << -1LL;
}

void TestIdentityLogic::fieldValues() {
    QFETCH(QString, text);
    QFETCH(int, base);
    QFETCH(qlonglong, max);
    QFETCH(qlonglong, expected);
    const auto v =
        base == 16 ? HexFieldValue(text, quint32(max)) : DecimalFieldValue(text, quint32(max));
    QCOMPARE(v.has_value(), expected >= 0);
    if (v) QCOMPARE(qlonglong(*v), expected);
}

void TestIdentityLogic::identityRecord() {
    // The eight bytes split into a two-byte model and a four-byte serial, both shown as hex, and a
    // two-byte ID shown in decimal and as four hex digits. The scan text joins all three with
    // blanks.
    const auto r = DecodeIdentityRecord(H("0001170900010005"));
    QVERIFY(r);
    QCOMPARE(r->modelText(), QStringLiteral("0001"));
    QCOMPARE(r->serialText(), QStringLiteral("17090001"));
    QCOMPARE(r->idText(), QStringLiteral("5"));
    QCOMPARE(r->idHexText(), QStringLiteral("0005"));
    QCOMPARE(r->scanText(), QStringLiteral("0001 17090001 0005"));
    const auto big = DecodeIdentityRecord(H("86A1ABCDEF01FFFF"));
    QCOMPARE(big->modelText(), QStringLiteral("86A1"));
    QCOMPARE(big->serialText(), QStringLiteral("ABCDEF01"));
    // The ID is unsigned, so FFFF shows as 65535.
    QCOMPARE(big->idText(), QStringLiteral("65535"));
    // Only exactly eight bytes decode: seven, sixteen and none are refused.
    QVERIFY(!DecodeIdentityRecord(H("00011709000100")));
    QVERIFY(!DecodeIdentityRecord(H("00011709000100050000000000000000")));
    QVERIFY(!DecodeIdentityRecord({}));
}

void TestIdentityLogic::deviceIdAnswer() {
    // The serial takes four bytes and the ID the next two, so 0x0102 is 258; the last two bytes
    // show as hex.
    const auto a = DecodeDeviceIdAnswer(H("170900010102BEEF"));
    QVERIFY(a);
    QCOMPARE(a->serialText(), QStringLiteral("17090001"));
    QCOMPARE(a->idText(), QStringLiteral("258"));
    QCOMPARE(a->specialText(), QStringLiteral("BEEF"));
    QVERIFY(!DecodeDeviceIdAnswer(H("1709000101")));
}

void TestIdentityLogic::setIdPayload_data() {
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("payload");
    // When both fields read, the payload is the serial's four bytes, the ID as 16 bits and two
    // zero bytes.
    QTest::newRow("both read") << "17090001"
                               << "258" << H("1709000101020000");
    // If either field does not read, the payload falls back to serial zero and ID 1 rather than
    // sending part of what was typed.
    QTest::newRow("id unreadable") << "17090001"
                                   << "x" << H("0000000000010000");
    QTest::newRow("id too big") << "17090001"
                                << "70000" << H("0000000000010000");
    QTest::newRow("sn unreadable") << "1709000G"
                                   << "5" << H("0000000000010000");
    QTest::newRow("sn empty") << ""
                              << "5" << H("0000000000010000");
}

void TestIdentityLogic::setIdPayload() {
    QFETCH(QString, sn);
    QFETCH(QString, id);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildSetIdPayload(sn, id), payload);
}

void TestIdentityLogic::version() {
    // The name is the first twelve bytes and the version text is the next two bytes in hex; the
    // last two bytes are not shown.
    const auto v = DecodeVersion(H("5244303130310000414243440123FFFF"));
    QVERIFY(v);
    QCOMPARE(v->name, QStringLiteral("RD0101"));  // a zero byte ends the name early
    QCOMPARE(v->versionText(), QStringLiteral("0123"));
    const auto full = DecodeVersion(QByteArray("ABCDEFGHIJKL") + H("A5010000"));
    QCOMPARE(full->name, QStringLiteral("ABCDEFGHIJKL"));  // never reads past byte 11
    QCOMPARE(full->versionText(), QStringLiteral("A501"));
    // Eight bytes are too short for a version answer.
    QVERIFY(!DecodeVersion(H("0102030405060708")));
}

void TestIdentityLogic::setVersion_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("modelIndex");  // -2: combo hidden
    QTest::addColumn<int>("check");
    QTest::addColumn<QByteArray>("plain");
    // The plain block starts with 3355. Next comes 99AA when there is no model combo, or the
    // chosen index as 16 bits. Last is the name, padded with blanks or cut to twelve characters.
    QTest::newRow("combo hidden") << "RD-0101" << -2 << int(SetVersionCheck::Ok)
                                  << (H("335599AA") + QByteArray("RD-0101     "));
    QTest::newRow("combo shown") << "CT-8702" << 1 << int(SetVersionCheck::Ok)
                                 << (H("33550001") + QByteArray("CT-8702     "));
    QTest::newRow("long name cut") << "ABCDEFGHIJKLMNOP" << -2 << int(SetVersionCheck::Ok)
                                   << (H("335599AA") + QByteArray("ABCDEFGHIJKL"));
    QTest::newRow("six characters") << "ABCDEF" << -2 << int(SetVersionCheck::Ok)
                                    << (H("335599AA") + QByteArray("ABCDEF      "));
    // Names under six characters are refused.
    QTest::newRow("five characters")
        << "ABCDE" << -2 << int(SetVersionCheck::NameTooShort) << QByteArray();
    // An empty name reports NameTooShort even with a model chosen, so the name is checked before
    // the model.
    QTest::newRow("empty") << "" << 0 << int(SetVersionCheck::NameTooShort) << QByteArray();
    QTest::newRow("shown, nothing chosen")
        << "CT-8081" << -1 << int(SetVersionCheck::NoModelChosen) << QByteArray();
}

void TestIdentityLogic::setVersion() {
    QFETCH(QString, name);
    QFETCH(int, modelIndex);
    QFETCH(int, check);
    QFETCH(QByteArray, plain);
    const std::optional<int> index =
        modelIndex == -2 ? std::nullopt : std::optional<int>(modelIndex);
    QCOMPARE(int(CheckSetVersionInput(name, index)), check);
    // Only Ok has an empty message.
    QCOMPARE(SetVersionCheckText(SetVersionCheck(check)).isEmpty(),
             check == int(SetVersionCheck::Ok));
    const auto p = BuildSetVersionPlain(name, index);
    const auto e = BuildSetVersionPayload(name, index);
    QCOMPARE(p.has_value(), !plain.isEmpty());
    QCOMPARE(e.has_value(), !plain.isEmpty());
    if (!p) return;
    QCOMPARE(*p, plain);
    // Enciphering keeps the 16-byte size; the payload must differ from the plain block and
    // decipher back to it.
    QCOMPARE(e->size(), 16);
    QVERIFY(*e != plain);
    QCOMPARE(FactoryDecipher(*e), plain);
}

void TestIdentityLogic::setSerial_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("plain");  // empty: refused, nothing sent
    // The plain block is the eight digits as four bytes, followed by the fixed tail 22079999.
    QTest::newRow("eight digits") << "41750100" << H("4175010022079999");
    QTest::newRow("zeros") << "00000000" << H("0000000022079999");
    QTest::newRow("one character") << "9" << QByteArray();
    QTest::newRow("seven") << "1709000" << QByteArray();
    QTest::newRow("nine") << "170900001" << QByteArray();
    QTest::newRow("not hex") << "1709000G" << QByteArray();
    // Exactly eight hex digits are needed; a blank inside counts as a wrong character.
    QTest::newRow("blank inside") << "1709 001" << QByteArray();
}

void TestIdentityLogic::setSerial() {
    QFETCH(QString, text);
    QFETCH(QByteArray, plain);
    QCOMPARE(IsNewSerialTextValid(text), !plain.isEmpty());
    const auto p = BuildSetSerialPlain(text);
    const auto e = BuildSetSerialPayload(text);
    QCOMPARE(p.has_value(), !plain.isEmpty());
    QCOMPARE(e.has_value(), !plain.isEmpty());
    if (!p) return;
    QCOMPARE(*p, plain);
    // The enciphered Set S/N payload stays eight bytes.
    QCOMPARE(e->size(), 8);
    QVERIFY(*e != plain);
    QCOMPARE(FactoryDecipher(*e), plain);
}

void TestIdentityLogic::serialButtons() {
    // The text is read as a decimal number, the step is added, and the result is zero-padded to
    // eight characters. So 41750099 plus 1 is 41750100, and 9 plus 2 is 00000011.
    QCOMPARE(IncrementSerialText(QStringLiteral("41750099"), 1),
             std::optional<QString>(QStringLiteral("41750100")));
    QCOMPARE(IncrementSerialText(QStringLiteral("00000009"), 10),
             std::optional<QString>(QStringLiteral("00000019")));
    QCOMPARE(IncrementSerialText(QStringLiteral("17090001"), 4),
             std::optional<QString>(QStringLiteral("17090005")));
    QCOMPARE(IncrementSerialText(QStringLiteral("9"), 2),
             std::optional<QString>(QStringLiteral("00000011")));
    // A negative value keeps its sign within the eight-character width.
    QCOMPARE(IncrementSerialText(QStringLiteral("-5"), 1),
             std::optional<QString>(QStringLiteral("-0000004")));
    // Text that is not a number, or is empty, gives no value.
    QCOMPARE(IncrementSerialText(QStringLiteral("abc"), 1), std::nullopt);
    QCOMPARE(IncrementSerialText(QString(), 1), std::nullopt);
    // Past 99999999 the text grows to nine digits, which Set S/N then refuses.
    const auto over = IncrementSerialText(QStringLiteral("99999999"), 1);
    QCOMPARE(over, std::optional<QString>(QStringLiteral("100000000")));
    QVERIFY(!IsNewSerialTextValid(*over));

    // A generated serial is the last two digits of the year, then two digits from the second
    // argument (1 gives 01, 3 gives 09, 12 gives 45), then 0001. A year ending in 00 gives 00.
    QCOMPARE(GeneratedSerialText(2017, 1), QStringLiteral("17010001"));
    QCOMPARE(GeneratedSerialText(2017, 3), QStringLiteral("17090001"));
    QCOMPARE(GeneratedSerialText(2024, 12), QStringLiteral("24450001"));
    QCOMPARE(GeneratedSerialText(2100, 1), QStringLiteral("00010001"));
}

void TestIdentityLogic::baudrate_data() {
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("parity");
    QTest::addColumn<int>("data");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QByteArray>("payload");
    // The columns are combo indexes. Baud and parity indexes go out as they are, data index 0 and
    // 1 become 7 and 8 bits, stop index 0 and 1 become 1 and 2 bits, and four zero bytes follow.
    QTest::newRow("9600 E 7 2") << 8 << 2 << 0 << 1 << H("0802070200000000");
    QTest::newRow("115200 N 8 1") << 14 << 0 << 1 << 0 << H("0E00080100000000");
    QTest::newRow("300 O 8 1") << 0 << 1 << 1 << 0 << H("0001080100000000");
    // Index 15 exists only in the port-2 baud list.
    QTest::newRow("port 2 230400") << 15 << 0 << 1 << 1 << H("0F00080200000000");
}

void TestIdentityLogic::baudrate() {
    QFETCH(int, baud);
    QFETCH(int, parity);
    QFETCH(int, data);
    QFETCH(int, stop);
    QFETCH(QByteArray, payload);
    // The decode below uses the port-2 item count so every baud index in these rows, 15 included,
    // maps back.
    const SerialLineIndexes line{baud, parity, data, stop};
    QCOMPARE(BuildSetBaudratePayload(line), payload);
    // The answer carries the same layout back into the combos.
    QCOMPARE(DecodeBaudrate(payload, false, kPort2BaudItemCount),
             std::optional<SerialLineIndexes>(line));
}

void TestIdentityLogic::decodeBaudrate() {
    const QByteArray longAnswer = H("0802070200000000") + QByteArray(8, '\0');
    QVERIFY(DecodeBaudrate(longAnswer, true, kBaudItemCount));    // Get Baudrate takes 16 bytes
    QVERIFY(!DecodeBaudrate(longAnswer, false, kBaudItemCount));  // the others only 8
    QVERIFY(!DecodeBaudrate(H("08020702"), true, kBaudItemCount));
    // 230400 exists only on port #2; values outside a combo's items leave that combo alone.
    QCOMPARE(DecodeBaudrate(H("0F00080100000000"), false, kBaudItemCount)->baud, -1);
    QCOMPARE(DecodeBaudrate(H("0F00080100000000"), false, kPort2BaudItemCount)->baud, 15);
    // Parity 3, six data bits and stop value 3 match no combo item, so each comes back as -1 while
    // the baud index is kept.
    const auto odd = DecodeBaudrate(H("0E03060300000000"), false, kBaudItemCount);
    QCOMPARE(*odd, (SerialLineIndexes{14, -1, -1, -1}));
    // The lists match their counts, and index 8 is the 9600 used in the first baudrate row.
    QCOMPARE(BaudRateItems(false).size(), kBaudItemCount);
    QCOMPARE(BaudRateItems(true).size(), kPort2BaudItemCount);
    QCOMPARE(BaudRateItems(false).at(8), QStringLiteral("9600"));
    QCOMPARE(BaudRateItems(true).last(), QStringLiteral("230400"));
}

void TestIdentityLogic::commDelay_data() {
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<QString>("tx");
    QTest::addColumn<QString>("rx");
    QTest::addColumn<QString>("eof1");
    QTest::addColumn<QString>("eof2");
    QTest::addColumn<QByteArray>("payload");
    // The timeout, TX and RX delays are decimal and go out as big-endian 16-bit values. The two
    // EOF fields are hex and go out as single bytes, with lower case accepted.
    QTest::newRow("typed") << "100"
                           << "255"
                           << "5"
                           << "0D"
                           << "0a" << H("006400FF00050D0A");
    QTest::newRow("zeros") << "0"
                           << "0"
                           << "0"
                           << "00"
                           << "00" << H("0000000000000000");
    // When any field does not read, the whole payload becomes the defaults 10, 20 and 10 with zero
    // EOF bytes. That is why the typed 30 in later rows never appears.
    QTest::newRow("timeout unreadable") << ""
                                        << "20"
                                        << "10"
                                        << "0D"
                                        << "0A" << H("000A0014000A0000");
    QTest::newRow("eof unreadable") << "10"
                                    << "30"
                                    << "10"
                                    << "0D"
                                    << "G" << H("000A0014000A0000");
    // 100 in hex is too big for one EOF byte.
    QTest::newRow("eof too big") << "10"
                                 << "30"
                                 << "10"
                                 << "100"
                                 << "0A" << H("000A0014000A0000");
    // A negative delay is unreadable too.
    QTest::newRow("delay negative") << "10"
                                    << "-1"
                                    << "10"
                                    << "0D"
                                    << "0A" << H("000A0014000A0000");
}

void TestIdentityLogic::commDelay() {
    QFETCH(QString, timeout);
    QFETCH(QString, tx);
    QFETCH(QString, rx);
    QFETCH(QString, eof1);
    QFETCH(QString, eof2);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildSetCommDelayPayload({timeout, tx, rx, eof1, eof2}), payload);
}

void TestIdentityLogic::port2CommDelay() {
    // The port-2 payload holds only the three 16-bit delays and two zero bytes; 999 is 03E7.
    QCOMPARE(BuildSetPort2CommDelayPayload(
                 {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")}),
             H("000A0014000A0000"));
    QCOMPARE(BuildSetPort2CommDelayPayload(
                 {QStringLiteral("999"), QStringLiteral("1"), QStringLiteral("2")}),
             H("03E7000100020000"));
    // Here the fallback timeout is 100 rather than 10, so the two commands have different
    // defaults.
    QCOMPARE(BuildSetPort2CommDelayPayload(
                 {QStringLiteral("10"), QStringLiteral("x"), QStringLiteral("10")}),
             H("00640014000A0000"));

    // Decoding gives the delays back in decimal and the EOF bytes as two upper-case hex digits.
    const auto d = DecodeCommDelay(H("006400FF00050D0A"), false);
    QCOMPARE(*d, (CommDelayTexts{QStringLiteral("100"), QStringLiteral("255"), QStringLiteral("5"),
                                 QStringLiteral("0D"), QStringLiteral("0A")}));
    // The flag allows a 16-byte answer; without it only eight bytes decode.
    QVERIFY(DecodeCommDelay(H("006400FF00050D0A") + QByteArray(8, '\0'), true));
    QVERIFY(!DecodeCommDelay(H("006400FF00050D0A") + QByteArray(8, '\0'), false));
    // The port-2 decoder reads unsigned values and accepts only eight bytes.
    QCOMPARE(
        *DecodePort2CommDelay(H("FFFF0014000A0000")),
        (Port2DelayTexts{QStringLiteral("65535"), QStringLiteral("20"), QStringLiteral("10")}));
    QVERIFY(!DecodePort2CommDelay(H("FFFF0014000A0000") + QByteArray(8, '\0')));
}

void TestIdentityLogic::restart_data() {
    QTest::addColumn<QString>("sn");
    QTest::addColumn<RestartMode>("mode");
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("timeout");
    // The serial fills four bytes and the mode number goes in the last byte: 1, 2 or 3 in these
    // rows.
    QTest::newRow("warm start") << "17090001" << RestartMode::WarmStart << 0x8001
                                << H("1709000100000001") << 0;
    QTest::newRow("initial controller 8001")
        << "17090001" << RestartMode::Initial << 0x8001 << H("1709000100000002") << 15000;
    // Serial 0 reads as a value and is sent as four zero bytes; an unreadable serial also sends
    // zeros.
    QTest::newRow("initial controller 8002")
        << "0" << RestartMode::Initial << 0x8002 << H("0000000000000002") << 15000;
    // The wait after an Initial restart depends on the model: 15000 ms for 0x8001 and 0x8002, and
    // 3000 for 0x0101. Warm start and net initial expect 0.
    QTest::newRow("initial reader")
        << "00000000" << RestartMode::Initial << 0x0101 << H("0000000000000002") << 3000;
    QTest::newRow("net initial, sn unreadable")
        << "S/N" << RestartMode::NetInitial << 0x0605 << H("0000000000000003") << 0;
}

void TestIdentityLogic::restart() {
    QFETCH(QString, sn);
    QFETCH(RestartMode, mode);
    QFETCH(int, model);
    QFETCH(QByteArray, payload);
    QFETCH(int, timeout);
    QCOMPARE(BuildRestartPayload(sn, mode), payload);
    QCOMPARE(RestartTimeoutMs(mode, quint16(model)), timeout);
}

void TestIdentityLogic::dateTime() {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The layout matches a date-time record: the year as big-endian 16 bits, one byte each for
    // month, day, hour, minute and second, then a zero byte.
    QCOMPARE(BuildDateTimePayload(t), H("07E803050E070900"));
}

void TestIdentityLogic::pin_data() {
    QTest::addColumn<QString>("sn");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("factoryPlain");
    // The normal payload is the serial's four bytes, the PIN as one byte and three zeros. The
    // factory plain block is sixteen bytes, with the PIN as 16 bits and ten zero bytes after it.
    QTest::newRow("typed") << "17090001"
                           << "E2" << H("17090001E2000000")
                           << H("17090001 00E2 00000000000000000000");
    // A two-byte PIN does not fit the normal payload, which is then all zeros, while the factory
    // block takes it.
    QTest::newRow("two-byte PIN") << "17090001"
                                  << "E2B6" << H("0000000000000000")
                                  << H("17090001 E2B6 00000000000000000000");
    // An unreadable PIN or serial zeros every field in both forms.
    QTest::newRow("PIN unreadable")
        << "17090001"
        << "" << H("0000000000000000") << H("00000000 0000 00000000000000000000");
    QTest::newRow("sn unreadable")
        << "xyz"
        << "12" << H("0000000000000000") << H("00000000 0000 00000000000000000000");
}

void TestIdentityLogic::pin() {
    QFETCH(QString, sn);
    QFETCH(QString, pin);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, factoryPlain);
    QCOMPARE(BuildSetPinPayload(sn, pin), payload);
    QCOMPARE(BuildFactorySetPinPlain(sn, pin), factoryPlain);
    const QByteArray enciphered = BuildFactorySetPinPayload(sn, pin);
    // The enciphered factory payload is sixteen bytes and deciphers to the plain block.
    QCOMPARE(enciphered.size(), 16);
    QCOMPARE(FactoryDecipher(enciphered), factoryPlain);
    // DecodePin shows the first two bytes of an eight-byte answer as hex; a two-byte answer is
    // refused.
    QCOMPARE(DecodePin(H("E2B6000000000000")), std::optional<QString>(QStringLiteral("E2B6")));
    QCOMPARE(DecodePin(H("00E2")), std::nullopt);
}

void TestIdentityLogic::cipherKeys() {
    // The cipher type goes in the first byte, followed by seven zeros.
    QCOMPARE(BuildEncryptTypePayload(DeviceCipherType::None), H("0000000000000000"));
    QCOMPARE(BuildEncryptTypePayload(DeviceCipherType::Ses), H("0100000000000000"));
    QCOMPARE(BuildEncryptTypePayload(DeviceCipherType::Aes), H("0200000000000000"));

    // Set SES sends the type header, then two eight-byte keys, each made from exactly 16 hex
    // digits. Set AES sends one sixteen-byte key made from 32 digits, read in either case.
    QCOMPARE(
        BuildSetSesPayload(QStringLiteral("A1B2C3D4E5F60718"), QStringLiteral("5C6D7E8F90A1B2C3")),
        std::optional<QByteArray>(H("0100000000000000A1B2C3D4E5F607185C6D7E8F90A1B2C3")));
    QCOMPARE(BuildSetAesPayload(QStringLiteral("a1b2c3d4e5f607185c6d7e8f90a1b2c3")),
             std::optional<QByteArray>(H("0200000000000000A1B2C3D4E5F607185C6D7E8F90A1B2C3")));
    // A key the device would load differently from what the edit shows is never sent.
    QCOMPARE(
        BuildSetSesPayload(QStringLiteral("A1B2C3D4E5F607"), QStringLiteral("5C6D7E8F90A1B2C3")),
        std::nullopt);
    // A single bad digit refuses the whole key.
    QCOMPARE(
        BuildSetSesPayload(QStringLiteral("A1B2C3D4E5F60718"), QStringLiteral("5C6D7E8F90A1B2CZ")),
        std::nullopt);
    // 31 digits are refused, and so is empty text.
    QCOMPARE(BuildSetAesPayload(QStringLiteral("A1B2C3D4E5F607185C6D7E8F90A1B2C")), std::nullopt);
    QCOMPARE(BuildSetAesPayload(QString()), std::nullopt);
    QCOMPARE(InvalidKeyText(), QStringLiteral("Key is not valid hexadecimal!"));
}

void TestIdentityLogic::engineerMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<QByteArray>("payload");
    // The mode is sent as the combo index plus one in 16 bits, then the delay as a big-endian
    // 16-bit value (60 is 003C, 9999 is 270F), then four zeros.
    QTest::newRow("mode 1, 60") << 0 << "60" << H("0001003C00000000");
    QTest::newRow("mode 5, 9999") << 4 << "9999" << H("0005270F00000000");
    // An unreadable delay or no chosen mode sends the default: mode 1 with 60.
    QTest::newRow("delay unreadable") << 3 << "abc" << H("0001003C00000000");
    QTest::newRow("no mode chosen") << -1 << "10" << H("0001003C00000000");
}

void TestIdentityLogic::engineerMode() {
    QFETCH(int, mode);
    QFETCH(QString, delay);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildEngineerModePayload(mode, delay), payload);
    QCOMPARE(BuildStopEngineerModePayload(), QByteArray(8, '\0'));
}

void TestIdentityLogic::scanDevice_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("payload");
    // The mask goes out as 32 bits, then the action as its index plus one in 16 bits, then two
    // zeros.
    QTest::newRow("default scan") << "FFFFFFFF" << 0 << H("FFFFFFFF00010000");
    // Empty or unreadable masks fall back to FFFFFFFF.
    QTest::newRow("empty mask halts") << "" << 1 << H("FFFFFFFF00020000");
    QTest::newRow("mask reset") << "0000abcd" << 2 << H("0000ABCD00030000");
    QTest::newRow("mask unreadable") << "XYZ" << 0 << H("FFFFFFFF00010000");
}

void TestIdentityLogic::scanDevice() {
    QFETCH(QString, mask);
    QFETCH(int, action);
    QFETCH(QByteArray, payload);
    QCOMPARE(BuildScanDevicePayload(mask, action), payload);
}

void TestIdentityLogic::freeCommand_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("payload");
    // The text is trimmed first, which is why a leading blank does not shift the pairs, and at
    // most 21 bytes are read.
    QTest::newRow("three bytes") << "01 02 03" << H("010203");
    QTest::newRow("trailing blank") << "01 02 03 " << H("010203");
    QTest::newRow("leading blank") << " 0a ff" << H("0AFF");
    QTest::newRow("default text") << "00 00 00 00 00 00 00 00" << QByteArray(8, '\0');
    QTest::newRow("empty") << "" << QByteArray();
    QByteArray full;
    QString fullText;
    for (int i = 0; i < 21; ++i) {
        full.append(char(i));
        // Each step adds two lower-case hex digits and a blank, so the text holds 21 pairs and
        // ends in a blank.
        fullText += QStringLiteral("%1 ").arg(i, 2, 16, QLatin1Char('0'));
    }
    QTest::newRow("21 bytes") << fullText << full;
    // The 22nd pair is dropped.
    QTest::newRow("22 bytes: the first 21") << fullText + QStringLiteral("15") << full;
    // The pairs stand at 3i and 3i+1 whatever separates them.
    QTest::newRow("no separators") << "01020304" << H("012004");
    QTest::newRow("comma") << "01,02" << H("0102");
    // From a pair that does not read on, zeros.
    QTest::newRow("not hex") << "01 0G 03" << H("010000");
    // The lone 2 has no second character, so no byte is made from it.
    QTest::newRow("half byte") << "01 2" << H("01");
    // With two blanks the second pair is a blank and 0, which does not read and gives 00; nothing
    // stands at position 6.
    QTest::newRow("double blank") << "01  02" << H("0100");
}

void TestIdentityLogic::freeCommand() {
    QFETCH(QString, text);
    QFETCH(QByteArray, payload);
    QCOMPARE(ParseFreeCommandData(text), payload);
}

void TestIdentityLogic::freeCommandCodeAndAnswer() {
    // The code is read as hex in either case; empty or unreadable text gives 0x0001.
    QCOMPARE(FreeCommandCodeFromText(QStringLiteral("0001")), quint16(0x0001));
    QCOMPARE(FreeCommandCodeFromText(QStringLiteral("1a2B")), quint16(0x1A2B));
    QCOMPARE(FreeCommandCodeFromText(QString()), quint16(0x0001));
    QCOMPARE(FreeCommandCodeFromText(QStringLiteral("G1")), quint16(0x0001));
    // The answer shows as upper-case hex with no separator, and an empty answer shows as empty
    // text.
    QCOMPARE(FreeCommandAnswerText(H("0AFF00")), QStringLiteral("0AFF00"));
    QCOMPARE(FreeCommandAnswerText({}), QString());
}

QTEST_GUILESS_MAIN(TestIdentityLogic)
#include "tst_identity_logic.moc"
