/*
 * Tests the link layer's checksums and ciphers: CRC-16 and BCC over byte buffers, the SES cipher's
 * transpose, key derivation, factory key and block enciphering, and AES-128 in ECB mode. Each
 * check is a known answer, a round trip through the inverse, or, when built with OpenSSL, a
 * comparison against libcrypto on random data. The helpers Hex and U8 turn hex text into byte
 * arrays and pass those buffers to the C-style functions, which change the bytes in place.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "aes128.h"
#include "crc.h"
#include "frame.h"
#include "ses.h"

#ifdef Q2_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

using namespace q2;

namespace {
QByteArray Hex(const char* s) {
    return QByteArray::fromHex(s);
}
// The const overload serves inputs. The non-const one below goes through data(), so in-place
// ciphers write into the array's own detached buffer.
const quint8* U8(const QByteArray& b) {
    return reinterpret_cast<const quint8*>(b.constData());
}
quint8* U8(QByteArray& b) {
    return reinterpret_cast<quint8*>(b.data());
}
}  // namespace

class TestCrypto : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void crc_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        QTest::addColumn<int>("bcc");
        // The expected BCCs in these rows match an XOR of all bytes, e.g. 00^06^80^01^00^03 = 84
        // for the CRC-flag frame. Empty input must give 0 for both sums.
        QTest::newRow("check value") << QByteArray("123456789") << 0x2189 << 0x31;
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        QTest::newRow("frame with CRC flag") << Hex("000680010003") << 0x7EB1 << 0x84;
        // A crc of -1 makes crc() skip the CRC check, so this row tests only the BCC.
        QTest::newRow("frame with BCC flag") << Hex("000580020003") << -1 << 0x84;
        QTest::newRow("single byte 1 is table entry 1") << Hex("01") << 0x1189 << 0x01;
        QTest::newRow("single byte FF is table entry 255") << Hex("FF") << 0x0F78 << 0xFF;
    }
    void crc() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QFETCH(int, bcc);
        if (crc >= 0) QCOMPARE(int(Crc16(U8(bytes), int(bytes.size()))), crc);
        QCOMPARE(int(Bcc(U8(bytes), int(bytes.size()))), bcc);
    }

    void sesTranspose_data() {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("top bit") << Hex("8000000000000000") << Hex("01000000000000FF");
        QTest::newRow("zero") << Hex("0000000000000000") << Hex("00000000000000FF");
        QTest::newRow("diagonal") << Hex("0102040810204080") << Hex("80402010080402FE");
        QTest::newRow("ones") << Hex("FFFFFFFFFFFFFFFF") << Hex("FFFFFFFFFFFFFF00");
        QTest::newRow("default key") << Hex("A1B2C3D4E5F60718") << Hex("3F3C33AA807866AA");
    }
    void sesTranspose() {
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        QByteArray b = in;
        SesTranspose(U8(b));
        // Spaced upper-case hex makes a mismatch print readable bytes. The inverse must then
        // restore the exact input, so a transpose that loses bits fails here even when the forward
        // value matched.
        QCOMPARE(b.toHex(' ').toUpper(), out.toHex(' ').toUpper());
        SesTransposeInverse(U8(b));
        QCOMPARE(b, in);
    }

    void sesRoundTrip() {
        const QByteArray key = Hex("A1B2C3D4E5F60718"), pub = Hex("5C6D7E8F90A1B2C3");
        const SesKey d = SesDeriveKey(U8(key), U8(pub));
        auto* rng = QRandomGenerator::global();
        // The lengths are whole multiples of 8 bytes, up to 1496. With random plaintext, a buffer
        // left unchanged after enciphering means nothing was done.
        for (int len : {8, 16, 64, 1496}) {
            QByteArray plain(len, '\0');
            for (auto& c : plain) c = char(rng->bounded(256));
            QByteArray buf = plain;
            SesEncipher(U8(buf), len, d);
            QVERIFY(buf != plain);
            SesDecipher(U8(buf), len, d);
            QCOMPARE(buf, plain);
        }
        // Zero length touches nothing; a short length still turns the whole first block.
        QByteArray buf(16, '\x11');
        SesEncipher(U8(buf), 0, d);
        QCOMPARE(buf, QByteArray(16, '\x11'));
        SesEncipher(U8(buf), 3, d);
        QVERIFY(buf.left(8) != QByteArray(8, '\x11'));
        QCOMPARE(buf.mid(8), QByteArray(8, '\x11'));
    }

    // Known answers worked out by hand from the cipher's definition, independent of this code:
    // the tool and the simulator share it, so a round trip alone cannot catch a wrong cipher.
    void sesKnownKeys_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("pub");
        QTest::addColumn<QByteArray>("derived");
        QTest::newRow("default working key")
            << Hex(kDefaultSesKeyText) << Hex(kDefaultSesPubText) << Hex("63514D2510D9D438");
        QTest::newRow("factory key")
            << Hex("7E5D3C1B2A490817") << Hex("4F6E8DAC0B2A3948") << Hex("4F4D982374ADA06F");
    }
    void sesKnownKeys() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, pub);
        QFETCH(QByteArray, derived);
        const SesKey d = SesDeriveKey(U8(key), U8(pub));
        // Only the first 8 bytes of the derived key are read and compared, the same width as the
        // key and public inputs.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.data()), 8).toHex(' ').toUpper(),
                 derived.toHex(' ').toUpper());
    }

    void sesFactoryKeyIsTheKnownOne() {
        const SesKey& f = SesFactoryKey();
        // The expected factory key equals the derived value of the factory key row in
        // sesKnownKeys.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.data()), 8).toHex(' ').toUpper(),
                 Hex("4F4D982374ADA06F").toHex(' ').toUpper());
    }

    void sesEncipherKnownBlock() {
        // The security block AA 55 BB 66, counter 2, under the default working key.
        QByteArray b = Hex("AA55BB6600020000");
        const QByteArray key = Hex(kDefaultSesKeyText), pub = Hex(kDefaultSesPubText);
        SesEncipher(U8(b), 8, SesDeriveKey(U8(key), U8(pub)));
        QCOMPARE(b.toHex(' ').toUpper(), Hex("665B402315D3F9C1").toHex(' ').toUpper());
        // The key is derived again from the same texts, so deciphering must work with a separately
        // derived key and not only with the same object.
        SesDecipher(U8(b), 8, SesDeriveKey(U8(key), U8(pub)));
        QCOMPARE(b, Hex("AA55BB6600020000"));
    }

    void sesDeriveAndFactoryKey() {
        // Derivation by hand: transpose, replace byte 7 by the inverted XOR of 0..6, XOR public.
        const QByteArray key = Hex("7E5D3C1B2A490817"), pub = Hex("4F6E8DAC0B2A3948");
        QByteArray t = key;
        SesTranspose(U8(t));
        quint8 x = 0;
        for (int i = 0; i < 7; ++i) x ^= quint8(t[i]);
        t[7] = char(~x);
        for (int i = 0; i < 8; ++i) t[i] = char(t[i] ^ pub[i]);
        const SesKey& f = SesFactoryKey();
        // Comparing all 8 bytes against the hand derivation checks SesFactoryKey without calling
        // SesDeriveKey.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(f.data()), 8), t);
    }

    void aesFips197_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("cipher");
        QTest::newRow("appendix B")
            << Hex("2b7e151628aed2a6abf7158809cf4f3c") << Hex("3243f6a8885a308d313198a2e0370734")
            << Hex("3925841d02dc09fbdc118597196a0b32");
        QTest::newRow("appendix C.1")
            << Hex("000102030405060708090a0b0c0d0e0f") << Hex("00112233445566778899aabbccddeeff")
            << Hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    }
    void aesFips197() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, cipher);
        const AesRoundKeys rk = Aes128ExpandKey(U8(key));
        QByteArray b = plain;
        Aes128EncryptEcb(rk, U8(b), 16);
        QCOMPARE(b.toHex(), cipher.toHex());
        Aes128DecryptEcb(rk, U8(b), 16);
        QCOMPARE(b, plain);
    }

    void aesKeyExpansionLastWord() {
        // FIPS-197 A.1: w[43] = b6630ca6 for the appendix key.
        const QByteArray key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
        const AesRoundKeys rk = Aes128ExpandKey(U8(key));
        // Offset 172 is word 43 times 4 bytes, so this passes only if the round keys are stored as
        // consecutive 4-byte words in byte order.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(rk.data()) + 172, 4).toHex(),
                 QByteArray("b6630ca6"));
    }

    void aesEcbBlocksAreIndependent() {
        const QByteArray key = Hex("A1B2C3D4E5F607185C6D7E8F90A1B2C3");
        const AesRoundKeys rk = Aes128ExpandKey(U8(key));
        QByteArray b(32, '\x42');
        Aes128EncryptEcb(rk, U8(b), 20);  // a partial second block is still a whole block
        // Both 16-byte blocks hold the same plaintext, so equal halves show the blocks are
        // enciphered without chaining.
        QCOMPARE(b.left(16), b.mid(16));
    }

    void aesAgainstOpenSsl() {
#ifndef Q2_HAVE_OPENSSL
        QSKIP("libcrypto not available");
#else
        auto* rng = QRandomGenerator::global();
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        for (int round = 0; round < 3000; ++round) {
            // round % 4 cycles the plaintext through 16, 32, 48 and 64 bytes. These are always
            // whole blocks, so the unpadded libcrypto output has the input's length.
            QByteArray key(16, '\0'), plain(16 * (1 + round % 4), '\0');
            for (auto& c : key) c = char(rng->bounded(256));
            for (auto& c : plain) c = char(rng->bounded(256));
            // One spare block of room covers what EVP_EncryptUpdate may write beyond the input.
            // Truncating to outLen keeps only what it produced.
            QByteArray expected(plain.size() + 16, '\0');
            int outLen = 0;
            EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, U8(key), nullptr);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            EVP_EncryptUpdate(ctx, U8(expected), &outLen, U8(plain), int(plain.size()));
            expected.truncate(outLen);
            const AesRoundKeys rk = Aes128ExpandKey(U8(key));
            QByteArray b = plain;
            Aes128EncryptEcb(rk, U8(b), int(b.size()));
            if (b != expected)
                QFAIL(qPrintable(QStringLiteral("key %1").arg(QString::fromLatin1(key.toHex()))));
            Aes128DecryptEcb(rk, U8(b), int(b.size()));
            QCOMPARE(b, plain);
        }
        EVP_CIPHER_CTX_free(ctx);
#endif
    }
};

// QTEST_APPLESS_MAIN runs without an application object, since these tests use only byte buffers
// and no GUI or event loop.
QTEST_APPLESS_MAIN(TestCrypto)
#include "tst_crypto.moc"
