// Reading frames into named fields for the traffic log: requests and answers as they go over the
// line, enciphered ones (read without keys), and frames that are cut short or inconsistent.
#include <QtTest>

#include "framedecode.h"

using namespace q2;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so rows may group bytes with
// spaces, as the ID S/N PIN row does.
QByteArray Hex(const char* s) {
    return QByteArray::fromHex(s);
}
// Views the bytes in place, so the pointer is good only while that QByteArray lives. Built keeps
// the key texts in the named locals k and p for this reason, and the temporary passed for the AES
// key lasts to the end of its statement.
const quint8* U8(const QByteArray& b) {
    return reinterpret_cast<const quint8*>(b.constData());
}

// A frame as the builder writes it, with the default keys.
QByteArray Built(quint8 start, quint16 word, quint16 command, const QByteArray& payload,
                 Cipher cipher, bool crc = false, bool bcc = false, bool id = false) {
    // Fills the layout from the arguments and hands it to BuildFrame. The decoded word then
    // carries the flag bits the builder adds: word 0x8000 with crc and bcc reads back as 0x8003,
    // and with SES and crc as 0x8011.
    FrameLayout l;
    l.start = start;
    l.word = word;
    l.cipher = cipher;
    l.crc = crc;
    l.bcc = bcc;
    // The id flag puts ID 1 in the frame, and the PIN error-class row expects exactly 1 back.
    if (id) l.id = 1;
    l.counter = 0x0102;
    const QByteArray k = Hex(kDefaultSesKeyText), p = Hex(kDefaultSesPubText);
    l.sesKey = SesDeriveKey(U8(k), U8(p));
    l.aesKeys = Aes128ExpandKey(U8(Hex(kDefaultAesKeyText)));
    return BuildFrame(l, command, payload);
}

// Takes the frame by value, so the row's source bytes stay intact. It flips the lowest bit of the
// byte at index at, and a single flipped bit is enough to make a CRC or BCC over that byte fail.
QByteArray Flipped(QByteArray b, int at) {
    b[at] = char(b[at] ^ 0x01);
    return b;
}

// Marks an absent optional in the table. The optionals hold unsigned values, so no real field can
// read back as -1.
constexpr int kNone = -1;
int Opt(const std::optional<quint16>& v) {
    return v ? int(*v) : kNone;
}
// The 32-bit serial widens to qint64, so values up to 0xFFFFFFFF stay positive and cannot collide
// with kNone.
qint64 Opt(const std::optional<quint32>& v) {
    return v ? qint64(*v) : kNone;
}

}  // namespace

class TstFrameDecode : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void fields_data();
    void fields();
    void moduleEnvelope();
};

// Each row gives a raw frame and every field ReadFrameFields should report. kNone marks an
// optional the decoder must leave empty, and 0 in errorClass, cipherBits and blockSize means none.
void TstFrameDecode::fields_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("id");
    QTest::addColumn<qint64>("serial");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("errorClass");
    QTest::addColumn<int>("cipherBits");
    QTest::addColumn<int>("blockSize");
    // Compared when the frame is not enciphered; its size always.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<int>("crc");
    QTest::addColumn<int>("bcc");
    QTest::addColumn<bool>("tooShort");

    // The enums go into the int columns as ints, matching the int casts in fields().
    const int req = int(FrameKind::Request), resp = int(FrameKind::Response);
    const int absent = int(CheckState::Absent), ok = int(CheckState::Ok),
              bad = int(CheckState::Bad), missing = int(CheckState::Missing);

    QTest::newRow("request, response flag only")
        << Hex("05000480000003") << req << true << 0x8000 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0 << 0 << QByteArray() << 0 << absent << absent << false;
    QTest::newRow("request with CRC")
        << Hex("050006800100037EB1") << req << true << 0x8001 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0 << 0 << QByteArray() << 0 << ok << absent << false;
    // Flipping the low bit of byte 8, the last of the nine, changes none of the fields read back,
    // so only the CRC turns Bad.
    QTest::newRow("request, CRC wrong")
        << Flipped(Hex("050006800100037EB1"), 8) << req << true << 0x8001 << 0x0003 << kNone
        << qint64(kNone) << kNone << 0 << 0 << 0 << QByteArray() << 0 << bad << absent << false;
    // All three optionals are filled, and the payload is what is left after them: two bytes.
    QTest::newRow("request ID S/N PIN")
        << Hex("05000E8E0000030102 12345678 E2B6 AABB") << req << true << 0x8E00 << 0x0003 << 0x0102
        << qint64(0x12345678) << 0xE2B6 << 0 << 0 << 0 << Hex("AABB") << 2 << absent << absent
        << false;
    // Only an answer's word carries an error class.
    QTest::newRow("request with the error-class bits set")
        << Hex("05000410000003") << req << true << 0x1000 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0 << 0 << QByteArray() << 0 << absent << absent << false;
    // Built with word 0 and bcc set, the frame reads back with word 0x0002, the BCC flag the
    // builder adds.
    QTest::newRow("answer with BCC")
        << Built(0x06, 0, 0x0001, Hex("0645"), Cipher::None, false, true) << resp << true << 0x0002
        << 0x0001 << kNone << qint64(kNone) << kNone << 0 << 0 << 0 << Hex("0645") << 2 << absent
        << ok << false;
    // The flip at byte 9 leaves word, command and payload as they were, so only the BCC goes Bad.
    QTest::newRow("answer with BCC wrong")
        << Flipped(Built(0x06, 0, 0x0001, Hex("0645"), Cipher::None, false, true), 9) << resp
        << true << 0x0002 << 0x0001 << kNone << qint64(kNone) << kNone << 0 << 0 << 0 << Hex("0645")
        << 2 << absent << bad << false;
    // Word 0x5000 plus the CRC and ID flags reads as 0x5801. errorClass keeps only 0x5000, while
    // the request row above with 0x1000 got 0.
    QTest::newRow("answer, PIN error class")
        << Built(0x06, 0x5000, 0x0003, QByteArray(), Cipher::None, true, false, true) << resp
        << true << 0x5801 << 0x0003 << 1 << qint64(kNone) << kNone << 0x5000 << 0 << 0
        << QByteArray() << 0 << ok << absent << false;
    QTest::newRow("BCC and CRC, as built")
        << Built(0x05, 0x8000, 0x0003, Hex("01"), Cipher::None, true, true) << req << true << 0x8003
        << 0x0003 << kNone << qint64(kNone) << kNone << 0 << 0 << 0 << Hex("01") << 1 << ok << ok
        << false;
    // Enciphered: the block and payload are what went over the line, not the plain bytes.
    QTest::newRow("SES request, 3-byte payload")
        << Built(0x05, 0x8000, 0x0003, Hex("090807"), Cipher::Ses, true) << req << true << 0x8011
        << 0x0003 << kNone << qint64(kNone) << kNone << 0 << 0x10 << 8 << Hex("090807") << 3 << ok
        << absent << false;
    // AES pads the five plain bytes to 16 and brings a 16-byte block; cipherBits reads 0x20.
    QTest::newRow("AES answer, 5 bytes padded to 16")
        << Built(0x06, 0x0000, 0x0003, Hex("0102030405"), Cipher::Aes) << resp << true << 0x0020
        << 0x0003 << kNone << qint64(kNone) << kNone << 0 << 0x20 << 16 << Hex("0102030405") << 16
        << absent << absent << false;
    // Cipher bits 0x30 match neither kFlagSes nor kFlagAes, so no block is cut off and both bytes
    // stay plain payload.
    QTest::newRow("unknown cipher bits: no block taken")
        << Hex("06000600300003AABB") << resp << true << 0x0030 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0x30 << 0 << Hex("AABB") << 2 << absent << absent << false;
    // An answer cut short by a time-out: what arrived is read, the CRC cannot be judged.
    QTest::newRow("answer cut short")
        << Built(0x06, 0, 0x0003, Hex("AABBCCDD"), Cipher::None, true).left(9) << resp << false
        << 0x0001 << 0x0003 << kNone << qint64(kNone) << kNone << 0 << 0 << 0 << Hex("AABB") << 2
        << missing << absent << false;
    // Three bytes reach neither word nor command, so every optional stays empty.
    QTest::newRow("only the start and length")
        << Hex("060009") << resp << false << kNone << kNone << kNone << qint64(kNone) << kNone << 0
        << 0 << 0 << QByteArray() << 0 << absent << absent << false;
    // The word announces an ID (0x0800) that the length cannot hold. The frame still counts as
    // complete, but tooShort is set and no ID is read.
    QTest::newRow("length too short for the ID it announces")
        << Hex("06000408000003") << resp << true << 0x0800 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0 << 0 << QByteArray() << 0 << absent << absent << true;
    // The CRC flag is set but the length leaves no room for it, so the CRC is Missing and tooShort
    // is set as well.
    QTest::newRow("CRC announced, length leaves no room")
        << Hex("060005000100030A") << resp << true << 0x0001 << 0x0003 << kNone << qint64(kNone)
        << kNone << 0 << 0 << 0 << QByteArray() << 0 << missing << absent << true;
    // Text that is not a frame gives kind Unknown, complete false and no fields.
    QTest::newRow("not a frame") << QByteArray("AT\r\n") << int(FrameKind::Unknown) << false
                                 << kNone << kNone << kNone << qint64(kNone) << kNone << 0 << 0 << 0
                                 << QByteArray() << 0 << absent << absent << false;
}

void TstFrameDecode::fields() {
    QFETCH(QByteArray, frame);
    QFETCH(int, kind);
    QFETCH(bool, complete);
    QFETCH(int, word);
    QFETCH(int, command);
    QFETCH(int, id);
    QFETCH(qint64, serial);
    QFETCH(int, pin);
    QFETCH(int, errorClass);
    QFETCH(int, cipherBits);
    QFETCH(int, blockSize);
    QFETCH(QByteArray, payload);
    QFETCH(int, payloadSize);
    QFETCH(int, crc);
    QFETCH(int, bcc);
    QFETCH(bool, tooShort);

    const FrameFields f = ReadFrameFields(frame);
    QCOMPARE(int(f.kind), kind);
    // size is always the whole input, even for a cut frame or text that is not a frame.
    QCOMPARE(f.size, int(frame.size()));
    QCOMPARE(f.complete, complete);
    QCOMPARE(Opt(f.word), word);
    QCOMPARE(Opt(f.command), command);
    QCOMPARE(Opt(f.id), id);
    QCOMPARE(Opt(f.serial), serial);
    QCOMPARE(Opt(f.pin), pin);
    QCOMPARE(int(f.errorClass), errorClass);
    QCOMPARE(int(f.cipherBits), cipherBits);
    QCOMPARE(int(f.securityBlock.size()), blockSize);
    QCOMPARE(int(f.payload.size()), payloadSize);
    // For SES and AES the plain bytes must not appear, so only a mismatch is checked. Any other
    // cipher bits, 0x30 included, compare the payload byte for byte.
    if (f.cipherBits == kFlagSes || f.cipherBits == kFlagAes) {
        QVERIFY(f.enciphered());
        QVERIFY(!f.payload.startsWith(payload));
        // The block is enciphered too: its check pattern does not show.
        QVERIFY(!f.securityBlock.startsWith(Hex("AA55BB66")));
    } else {
        QCOMPARE(f.payload, payload);
    }
    QCOMPARE(int(f.crc), crc);
    QCOMPARE(int(f.bcc), bcc);
    QCOMPARE(f.tooShort, tooShort);
}

// A command sent through a controller module: the envelope names the command it carries, unless
// the envelope is enciphered.
void TstFrameDecode::moduleEnvelope() {
    // An envelope carrying command 0x0003, sent as the payload of a frame whose own command is
    // kModuleEnvelopeCommand.
    const QByteArray envelope =
        BuildModuleEnvelope(ModuleType::R4, quint16(1), true, 0x0003, nullptr, 0);
    const QByteArray plain =
        Built(0x05, 0x8000, kModuleEnvelopeCommand, envelope, Cipher::None, true);
    const FrameFields f = ReadFrameFields(plain);
    QCOMPARE(Opt(f.command), int(kModuleEnvelopeCommand));
    // In the plain frame the decoder looks inside the envelope and finds the carried 0x0003.
    QCOMPARE(Opt(f.innerCommand), 0x0003);
    // The same envelope under AES cannot be read without keys, so no inner command is reported.
    QCOMPARE(Opt(ReadFrameFields(Built(0x05, 0x8000, kModuleEnvelopeCommand, envelope, Cipher::Aes))
                     .innerCommand),
             kNone);
    // Cut before the inner command: nothing made up.
    QCOMPARE(Opt(ReadFrameFields(plain.left(7 + 6)).innerCommand), kNone);
    // Any other command carries no inner one, whatever its payload.
    QCOMPARE(Opt(ReadFrameFields(Built(0x05, 0x8000, 0x0003, envelope, Cipher::None)).innerCommand),
             kNone);
}

// No application object is created, since decoding needs no widgets or event loop.
QTEST_APPLESS_MAIN(TstFrameDecode)
#include "tst_framedecode.moc"
