/*
 * Tests the frame layer without any transport. It compares BuildFrame output with expected bytes,
 * recomputes check bytes with Bcc and Crc16, decrypts SES and AES blocks directly, and checks
 * DecodeFrame verdicts for good and damaged frames. It also covers ResponseBuffer assembly and the
 * parsers for ids, keys, module envelopes and error texts. Layout turns a set of Opt bits into a
 * FrameLayout with fixed field values and counter 7, so the tables can name options briefly and
 * decoding can check for those same values.
 */
#include <QtTest>

#include "crc.h"
#include "frame.h"

using namespace q2;

namespace {
QByteArray Hex(const char* s) {
    return QByteArray::fromHex(s);
}
const quint8* U8(const QByteArray& b) {
    return reinterpret_cast<const quint8*>(b.constData());
}

// These keys are derived from the library's default texts, and both Layout and DecodeFrame use
// them, so every built frame can be decoded.
SesKey DefaultSes() {
    const QByteArray k = Hex(kDefaultSesKeyText), p = Hex(kDefaultSesPubText);
    return SesDeriveKey(U8(k), U8(p));
}
AesRoundKeys DefaultAes() {
    const QByteArray k = Hex(kDefaultAesKeyText);
    return Aes128ExpandKey(U8(k));
}
CipherKeys DefaultKeys() {
    return {DefaultSes(), DefaultAes()};
}

// Options of a frame, in the compact form used by the tables below.
enum Opt { Resp = 1, Id = 2, Sn = 4, Pin = 8, Crc = 16, BccO = 32, Ses = 64, Aes = 128 };

// Fixed values are id 0x0102, serial 0x12345678, PIN 0xE2B6 and counter 7, and roundTrip expects
// them back after decoding. Resp adds kFlagResponse to word, and if both Ses and Aes are set, SES
// is chosen.
FrameLayout Layout(int opts, quint8 start = kRequestStart, quint16 word = 0) {
    FrameLayout l;
    l.start = start;
    l.word = word | ((opts & Resp) ? kFlagResponse : 0);
    if (opts & Id) l.id = 0x0102;
    if (opts & Sn) l.sn = 0x12345678;
    if (opts & Pin) l.pin = 0xE2B6;
    l.crc = opts & Crc;
    l.bcc = opts & BccO;
    l.cipher = (opts & Ses) ? Cipher::Ses : (opts & Aes) ? Cipher::Aes : Cipher::None;
    l.counter = 7;
    l.sesKey = DefaultSes();
    l.aesKeys = DefaultAes();
    return l;
}
}  // namespace

class TestFrame : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Every row builds command 0x0003. Comparing spaced hex makes a failure show which byte
    // differs.
    void requestBytes_data() {
        QTest::addColumn<int>("opts");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("bare") << 0 << QByteArray() << Hex("05000400000003");
        QTest::newRow("response flag") << int(Resp) << QByteArray() << Hex("05000480000003");
        QTest::newRow("crc") << (Resp | Crc) << QByteArray() << Hex("050006800100037EB1");
        QTest::newRow("bcc") << (Resp | BccO) << QByteArray() << Hex("05000580020003 84");
        QTest::newRow("id sn pin payload") << (Resp | Id | Sn | Pin) << Hex("AABB")
                                           << Hex("05000E 8E00 0003 0102 12345678 E2B6 AABB");
    }
    void requestBytes() {
        QFETCH(int, opts);
        QFETCH(QByteArray, payload);
        QFETCH(QByteArray, expected);
        QCOMPARE(BuildFrame(Layout(opts), 0x0003, payload).toHex(' '), expected.toHex(' '));
    }

    // Known answer worked out by hand: Get Device under SES with the default key, counter 2.
    void sesGetDeviceKnownFrame() {
        FrameLayout l = Layout(Resp | Ses);
        l.counter = 2;
        const QByteArray f = BuildFrame(l, 0x0001, QByteArray());
        QCOMPARE(f.toHex(' ').toUpper(),
                 Hex("05000C 8010 0001 665B402315D3F9C1").toHex(' ').toUpper());
        CommandResult r;
        std::optional<quint16> counter;
        // Decoding with expected echo 1 must accept the frame and report counter 2, taken from the
        // enciphered block.
        QCOMPARE(DecodeFrame(U8(f), int(f.size()), quint16(1), DefaultKeys(), r, &counter),
                 Validation::Ok);
        QCOMPARE(counter, std::optional<quint16>(2));
    }

    // Id "1" makes the frame 11 bytes: the start byte, 8 bytes covered by the CRC, then the CRC
    // trailer stored high byte first.
    void idWithCrcCoversWholeFrame() {
        FrameLayout l = Layout(Resp | Crc);
        l.id = DeviceIdFromText(QStringLiteral("1"));
        const QByteArray f = BuildFrame(l, 0x0003, QByteArray());
        QCOMPARE(f.left(7).toHex(' '), Hex("0500088801 0003").toHex(' '));
        QCOMPARE(f.size(), 11);
        const quint16 crc = Crc16(U8(f) + 1, 8);
        QCOMPARE(quint8(f[9]), quint8(crc >> 8));
        QCOMPARE(quint8(f[10]), quint8(crc & 0xFF));
    }

    void bccThenCrcBothAppended() {
        const QByteArray f = BuildFrame(Layout(Resp | Crc | BccO), 0x0003, QByteArray());
        // BCC first: index 7 holds the BCC of bytes 1 to 6, and the CRC that follows covers bytes
        // 1 to 7, BCC included.
        QCOMPARE(f.size(), 3 + 4 + 1 + 2);
        QCOMPARE(quint8(f[7]), Bcc(U8(f) + 1, 6));
        QCOMPARE(quint16((quint8(f[8]) << 8) | quint8(f[9])), Crc16(U8(f) + 1, 7));
    }

    // AES adds one 16-byte block after word and command, and pads the payload to 16 bytes; the
    // length field is 4 + 16 + 16 = 36. The 5-byte payload decrypts back with 11 zero bytes of
    // padding.
    void aesPadsPayloadAndCarriesLength() {
        const QByteArray payload = Hex("0102030405");
        const QByteArray f = BuildFrame(Layout(Resp | Aes), 0x0003, payload);
        QCOMPARE(f.size(), 3 + 4 + 16 + 16);
        QCOMPARE((quint8(f[1]) << 8) | quint8(f[2]), 4 + 16 + 16);
        QByteArray block = f.mid(7, 16);
        const AesRoundKeys rk = DefaultAes();
        Aes128DecryptEcb(rk, reinterpret_cast<quint8*>(block.data()), 16);
        QCOMPARE(block.toHex(), Hex("AA55BB66 0007 0000 0005 000000000000").toHex());
        QByteArray body = f.mid(23, 16);
        Aes128DecryptEcb(rk, reinterpret_cast<quint8*>(body.data()), 16);
        QCOMPARE(body, payload + QByteArray(11, '\0'));
    }

    // SES adds an 8-byte block and sends the payload without padding: 3 + 4 + 8 + 10 = 25 bytes.
    void sesSendsPayloadAtItsLength() {
        const QByteArray f = BuildFrame(Layout(Resp | Ses), 0x0003, Hex("0102030405060708090A"));
        QCOMPARE(f.size(), 3 + 4 + 8 + 10);
        QByteArray block = f.mid(7, 8);
        SesDecipher(reinterpret_cast<quint8*>(block.data()), 8, DefaultSes());
        QCOMPARE(block.toHex(), Hex("AA55BB6600070000").toHex());
    }

    // Every option combination survives a build and decode round trip, in both directions.
    void roundTrip_data() {
        // 8 addressing subsets × 3 checks × 3 ciphers × 2 start bytes = 144 rows, each named by
        // its opts in hex and its start byte.
        QTest::addColumn<int>("opts");
        QTest::addColumn<int>("start");
        const int checks[] = {0, Crc, BccO};
        const int ciphers[] = {0, Ses, Aes};
        for (int addr = 0; addr < 8; ++addr)
            for (int chk : checks)
                for (int ci : ciphers)
                    for (int start : {kRequestStart, kResponseStart}) {
                        const int opts = Resp | (addr & 1 ? Id : 0) | (addr & 2 ? Sn : 0) |
                                         (addr & 4 ? Pin : 0) | chk | ci;
                        QTest::addRow("%02X/%d", opts, start) << opts << start;
                    }
    }
    void roundTrip() {
        QFETCH(int, opts);
        QFETCH(int, start);
        const QByteArray payload = Hex("1122334455667788 99AABBCCDDEEFF00");
        const QByteArray f = BuildFrame(Layout(opts, quint8(start)), 0x0101, payload);
        ResponseBuffer rb;
        bool done = false;
        // done holds only the last Feed result, so the check below needs the frame to complete on
        // exactly its final byte.
        for (char c : f) done = rb.Feed(quint8(c), quint8(start));
        QVERIFY(done);
        CommandResult r;
        std::optional<quint16> counter;
        QCOMPARE(DecodeFrame(rb.data.data(), rb.fill, quint16(0x0101), DefaultKeys(), r, &counter),
                 Validation::Ok);
        QCOMPARE(r.payloadBytes(), payload);
        if (opts & Id) QCOMPARE(r.id, quint16(0x0102));
        if (opts & Sn) QCOMPARE(r.serial, quint32(0x12345678));
        if (opts & Pin) QCOMPARE(r.pin, quint16(0xE2B6));
        // A counter is reported exactly when a cipher is set, and it must be the layout's 7.
        QCOMPARE(counter.has_value(), bool(opts & (Ses | Aes)));
        if (counter) QCOMPARE(*counter, quint16(7));
    }

    void validation_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("payloadLength");
        // Builds valid response frames; the test decodes with expected echo 3, so a frame built
        // with command 4 gives EchoMismatch.
        const auto ok = [](int opts, quint16 word, quint16 cmd, const QByteArray& p) {
            return BuildFrame(Layout(opts, kResponseStart, word), cmd, p);
        };
        QTest::newRow("ok") << ok(0, 0, 3, Hex("0102")) << int(Validation::Ok) << 2;
        QTest::newRow("echo mismatch")
            << ok(0, 0, 4, Hex("0102")) << int(Validation::EchoMismatch) << 0;
        QByteArray badCrc = ok(Crc, 0, 3, Hex("0102"));
        // XOR 1 on the last byte corrupts the trailer that the flags add.
        badCrc[badCrc.size() - 1] = char(badCrc[badCrc.size() - 1] ^ 1);
        QTest::newRow("crc wrong") << badCrc << int(Validation::CheckBytes) << 0;
        QByteArray badBcc = ok(BccO, 0, 3, Hex("0102"));
        badBcc[badBcc.size() - 1] = char(badBcc[badBcc.size() - 1] ^ 1);
        QTest::newRow("bcc wrong") << badBcc << int(Validation::CheckBytes) << 0;
        // With both flags the BCC is still compared with the last byte, which is the CRC's.
        QTest::newRow("both checks")
            << ok(Crc | BccO, 0, 3, Hex("0102")) << int(Validation::CheckBytes) << 0;
        QByteArray badBlock = ok(Ses, 0, 3, Hex("0102030405060708"));
        badBlock[7] = char(badBlock[7] ^ 0x01);  // lands in the check pattern
        QTest::newRow("encrypt check") << badBlock << int(Validation::EncryptCheck) << 0;
        // Hand-written frames cover header values that BuildFrame never produces.
        QTest::newRow("unknown cipher bits")
            << Hex("06000400300003") << int(Validation::EncryptCheck) << 0;
        // Status words 0x1000 up to 0x7000, one for each nonzero value of the top four bits, must
        // each be rejected as ErrorClass.
        for (int cls = 1; cls <= 7; ++cls)
            QTest::addRow("error class %d000", cls)
                << ok(0, quint16(cls << 12), 3, QByteArray()) << int(Validation::ErrorClass) << 0;
        // The length field is smaller than the fields its flags announce, so decoding must give
        // TooShort instead of reading past it.
        QTest::newRow("length too small for fields")
            << Hex("06000408000003") << int(Validation::TooShort) << 0;
        QTest::newRow("length too small for crc")
            << Hex("0600050001000300") << int(Validation::TooShort) << 0;
        QTest::newRow("length too small for aes block")
            << Hex("060006002000030000") << int(Validation::TooShort) << 0;
    }
    void validation() {
        QFETCH(QByteArray, frame);
        QFETCH(int, expected);
        QFETCH(int, payloadLength);
        CommandResult r;
        const Validation v =
            DecodeFrame(U8(frame), int(frame.size()), quint16(3), DefaultKeys(), r);
        QCOMPARE(int(v), expected);
        // payloadLength is compared only for Ok, but no verdict may leave it above kBufferSize.
        if (v == Validation::Ok) QCOMPARE(int(r.payloadLength), payloadLength);
        QVERIFY(r.payloadLength <= kBufferSize);
    }

    void aesInnerLengthMayNotExceedPayload() {
        // A device that claims more than it sent must not make us read past the payload.
        FrameLayout l = Layout(Aes, kResponseStart);
        QByteArray f = BuildFrame(l, 3, Hex("01"));
        QByteArray block(16, '\0');
        // Bytes 8 and 9 sit where the AES test found the payload length 0005; here they claim far
        // more than the single payload byte sent.
        const char plain[16] = {char(0xAA), 0x55, char(0xBB), 0x66, 0, 7, 0, 0, 0x05, char(0xDC)};
        memcpy(block.data(), plain, 16);
        Aes128EncryptEcb(l.aesKeys, reinterpret_cast<quint8*>(block.data()), 16);
        // Replaces only the first enciphered block at offset 7, and leaves the header and the
        // payload block as built.
        f.replace(7, 16, block);
        CommandResult r;
        QCOMPARE(DecodeFrame(U8(f), int(f.size()), quint16(3), DefaultKeys(), r),
                 Validation::TooShort);
    }

    void assembler_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<int>("completeAt");  // index of the byte that completes, -1 none
        QTest::addColumn<QByteArray>("frame");
        // The payload contains a byte equal to the start byte, so completion must rest on the
        // length field and not on seeing a new start byte.
        const QByteArray f = Hex("0600068000 0003 0607");  // a 0x06 inside the payload
        QTest::newRow("plain") << f << int(f.size() - 1) << f;
        // Bytes before the start byte are dropped, which moves completion later by their count of
        // 3.
        QTest::newRow("noise before") << Hex("FF0001") + f << int(f.size() + 2) << f;
        // The length field claims more bytes than the stream holds, so Feed never reports
        // completion.
        QTest::newRow("length never matches") << Hex("06000980000003 0607") << -1 << QByteArray();
        // The loop stops at completion, so the trailing bytes are never fed and the frame stays
        // unchanged.
        QTest::newRow("trailing bytes after frame") << f + Hex("0506") << int(f.size() - 1) << f;
    }
    void assembler() {
        QFETCH(QByteArray, stream);
        QFETCH(int, completeAt);
        QFETCH(QByteArray, frame);
        ResponseBuffer rb;
        int at = -1;
        for (int i = 0; i < stream.size(); ++i)
            if (rb.Feed(quint8(stream[i]))) {
                at = i;
                break;
            }
        QCOMPARE(at, completeAt);
        if (at >= 0)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(rb.data.data()), rb.fill), frame);
    }

    // A start byte followed by zeros, kBufferSize + 10 bytes in all, never completes. The buffer
    // wraps and ends with fill 10, and Hex shows 3 characters for each byte.
    void assemblerWrapsAt1500() {
        ResponseBuffer rb;
        rb.Feed(0x06);
        for (int i = 1; i < kBufferSize + 10; ++i) QVERIFY(!rb.Feed(0x00));
        QCOMPARE(rb.fill, 10);
        QCOMPARE(rb.Hex().size(), 30);
    }

    // The three parsers read the same text differently. The ID is decimal and falls back to 1; the
    // serial is read as hex digits and falls back to 1; the PIN is hex and falls back to 0.
    // "00000000" still gives ID 0, so only empty or invalid text falls back.
    void textRules_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("id");
        QTest::addColumn<qint64>("sn");
        QTest::addColumn<int>("pin");
        QTest::newRow("digits") << "12" << 12 << qint64(0x12) << 0x12;
        QTest::newRow("empty") << "" << 1 << qint64(1) << 0;
        QTest::newRow("letters") << "E2B6" << 1 << qint64(0xE2B6) << 0xE2B6;
        QTest::newRow("garbage") << "x1" << 1 << qint64(1) << 0;
        // The ID keeps the low 16 bits of the decimal value: 99999999 = 0x05F5E0FF.
        QTest::newRow("serial 8 digits") << "99999999" << 0xE0FF << qint64(0x99999999) << 0x9999;
        QTest::newRow("zeros") << "00000000" << 0 << qint64(0) << 0;
    }
    void textRules() {
        QFETCH(QString, text);
        QFETCH(int, id);
        QFETCH(qint64, sn);
        QFETCH(int, pin);
        QCOMPARE(int(DeviceIdFromText(text)), id);
        QCOMPARE(qint64(SerialFromText(text)), sn);
        QCOMPARE(int(PinFromText(text)), pin);
    }

    // A key needs exactly two hex digits for each byte, in either case, and any other character, a
    // leading sign included, rejects it. The module id "12" reads as decimal 12.
    void keyText() {
        QCOMPARE(KeyFromText(QStringLiteral("A1B2C3D4E5F60718"), 8).value(),
                 Hex("A1B2C3D4E5F60718"));
        QCOMPARE(KeyFromText(QStringLiteral("a1b2c3d4e5f60718"), 8).value(),
                 Hex("A1B2C3D4E5F60718"));
        QVERIFY(!KeyFromText(QStringLiteral("A1B2C3D4E5F6071"), 8));
        QVERIFY(!KeyFromText(QStringLiteral("A1B2C3D4E5F6071G"), 8));
        QVERIFY(!KeyFromText(QStringLiteral("+1B2C3D4E5F60718"), 8));
        QVERIFY(!ModuleIdFromText(QStringLiteral("x")));
        QCOMPARE(ModuleIdFromText(QStringLiteral("12")).value(), quint16(12));
    }

    // R4 with id 5 and three inner bytes gives 16 header bytes followed by the inner data, 19 in
    // all. A4 with no id and no data gives the 16 header bytes alone.
    void moduleEnvelope() {
        const QByteArray inner = Hex("010203");
        const QByteArray e =
            BuildModuleEnvelope(ModuleType::R4, quint16(5), true, 0x0003, U8(inner), 3);
        QCOMPARE(e.size(), 19);
        QCOMPARE(e.toHex(' '), Hex("02 6400C8 8801 0003 0005 00000000 0000 010203").toHex(' '));
        const QByteArray n =
            BuildModuleEnvelope(ModuleType::A4, std::nullopt, false, 0x0001, nullptr, 0);
        QCOMPARE(n.toHex(' '), Hex("01 6400C8 8000 0001 0000 00000000 0000").toHex(' '));
    }

    // 0x5001 still gives the PIN literal, so the low bits do not block it; 0x7000 has no literal,
    // and 0x3001 has no suffix.
    void errorTexts() {
        QCOMPARE(QByteArray(ErrorClassLiteral(0x5001)), QByteArray(" PIN Error!"));
        QCOMPARE(QByteArray(ErrorClassLiteral(0x7000)), QByteArray(""));
        QCOMPARE(QByteArray(ErrorClassSuffix(0x5000)), QByteArray("(Error PIN)"));
        QCOMPARE(QByteArray(ErrorClassSuffix(0x3001)), QByteArray(""));
    }
};

// No application object is created, since nothing in these tests needs an event loop.
QTEST_APPLESS_MAIN(TestFrame)
#include "tst_frame.moc"
