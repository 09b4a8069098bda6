#pragma once
// Reads a fuzzer's bytes as the values a target needs: numbers, choices, byte strings and texts.
// Running out of bytes yields zeros and empty values, so every input is a valid input.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace q2fuzz {

// The link's waits and the simulator's timers need an application object: one lives for the
// whole run of a target.
inline void StartApplication() {
    static int argc = 1;
    static char name[] = "q2fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Stops the run with a message: a broken property is a finding, like a crash.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "q2fuzz: property broken: %s\n", what);
    std::abort();
}
#define Q2FUZZ_CHECK(condition)                     \
    do {                                            \
        if (!(condition)) q2fuzz::Fail(#condition); \
    } while (0)

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    size_t left() const { return size_ - at_; }

    quint8 Byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool Bool() { return Byte() & 1; }
    quint16 U16() { return quint16((Byte() << 8) | Byte()); }
    quint32 U32() { return (quint32(U16()) << 16) | U16(); }
    // 0 .. n-1.
    int Below(int n) { return n <= 1 ? 0 : Byte() % n; }
    // A small signed number around the interesting edges (negative, zero, field sizes).
    int SmallInt() { return int(qint8(Byte())); }

    // Up to n bytes (fewer when the input ends).
    QByteArray Bytes(int n) {
        const int take = int(qMin<size_t>(size_t(qMax(0, n)), left()));
        QByteArray b(reinterpret_cast<const char*>(data_ + at_), take);
        at_ += size_t(take);
        return b;
    }
    // A length byte, then that many bytes.
    QByteArray Chunk() { return Bytes(Byte()); }
    QByteArray Rest() { return Bytes(int(left())); }

    // A length byte, then one character per byte: ASCII as it stands, the bytes above 0x7F pick
    // characters that text rules trip over (other scripts' digits, wide and odd blanks, lone and
    // paired surrogates, NUL, non-characters), or take the next two bytes as a raw code unit.
    QString Text() {
        static const char16_t kOdd[] = {
            0x0000, 0x00A0, 0x3000, 0x2007, 0x200B, 0xFEFF, 0x0663, 0x06F5, 0x0966,
            0xFF10, 0xFF11, 0xFF21, 0xFF46, 0x00B2, 0x2460, 0x0130, 0x0131, 0x00E9,
            0x4E2D, 0x6587, 0xD83D, 0xDE00, 0xDC00, 0xDBFF, 0xFFFD, 0xFFFF, 0xFFFE,
            0x2212, 0xFF0D, 0xFF0F, 0xFF1A, 0x2044, 0x0301, 0x24B6,
        };
        constexpr int kOddCount = int(sizeof kOdd / sizeof kOdd[0]);
        const int n = Byte();
        QString t;
        t.reserve(n);
        for (int i = 0; i < n && !empty(); ++i) {
            const quint8 b = Byte();
            if (b < 0x80) {
                t.append(QChar(char16_t(b)));
            } else if (b == 0xFF) {
                t.append(QChar(U16()));
            } else if (b == 0xFE) {
                // A whole supplementary character (a pair).
                t.append(QString::fromUcs4(U"\U0001F600", 1));
            } else {
                t.append(QChar(kOdd[(b - 0x80) % kOddCount]));
            }
        }
        return t;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// An answer in a buffer of exactly its size: a QByteArray keeps a terminating zero and often
// spare room behind its bytes, so a decoder reading one byte too far would go unnoticed. Here
// the sanitizer sees it.
class Exact {
  public:
    explicit Exact(const QByteArray& b) : buf_(new char[size_t(qMax<qsizetype>(1, b.size()))]) {
        if (!b.isEmpty()) std::memcpy(buf_.get(), b.constData(), size_t(b.size()));
        bytes_ = QByteArray::fromRawData(buf_.get(), b.size());
    }
    const QByteArray& bytes() const { return bytes_; }
    operator const QByteArray&() const { return bytes_; }

  private:
    std::unique_ptr<char[]> buf_;
    QByteArray bytes_;
};

}  // namespace q2fuzz
