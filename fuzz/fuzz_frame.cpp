// The answer path of the link core: the frame assembler (ResponseBuffer::Feed) and the validator
// (DecodeFrame), under every option set and both ciphers, with keys from the input.
//
// First byte: 0 = a byte stream fed to the assembler, each completed frame validated;
// 1 = a frame built from the input's options must come back whole through both;
// 2 = such a frame with bytes of the input written over it, then validated.
#include <cstring>

#include "frame.h"
#include "fuzzinput.h"
#include "linkkeys.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

void CheckDecoded(const CommandResult& r) {
    Q2FUZZ_CHECK(r.payloadLength <= kBufferSize);
}

void Stream(FuzzInput& in) {
    const CipherKeys keys = q2fuzz::Keys(in);
    const quint8 start = in.Bool() ? kRequestStart : kResponseStart;
    const std::optional<quint16> expected =
        in.Bool() ? std::optional<quint16>(in.U16()) : std::nullopt;
    const QByteArray bytes = in.Rest();
    ResponseBuffer rb;
    for (const char c : bytes) {
        if (!rb.Feed(quint8(c), start)) continue;
        Q2FUZZ_CHECK(rb.fill >= 7 && rb.fill <= kBufferSize);
        CommandResult r;
        std::optional<quint16> counter;
        DecodeFrame(rb.data.data(), rb.fill, expected, keys, r, &counter);
        CheckDecoded(r);
        rb.Clear();
    }
    // The whole input as one frame, whatever its length field says.
    CommandResult r;
    const int n = int(qMin<qsizetype>(bytes.size(), kBufferSize));
    DecodeFrame(reinterpret_cast<const quint8*>(bytes.constData()), n, expected, keys, r);
    CheckDecoded(r);
    // Raw appends wrap at the buffer's end and never write past it.
    rb.Clear();
    rb.Append(reinterpret_cast<const quint8*>(bytes.constData()), int(bytes.size()));
    Q2FUZZ_CHECK(rb.fill >= 0 && rb.fill < kBufferSize);
}

// Largest payload whose frame, with every field and the AES padding, fits the buffer.
constexpr int kMaxPayload = kBufferSize - 3 - 4 - 2 - 4 - 2 - 16 - 1 - 2 - 16;

void RoundTrip(FuzzInput& in, bool spoil) {
    const CipherKeys keys = q2fuzz::Keys(in);
    const bool response = in.Bool();
    FrameLayout l = q2fuzz::Layout(in, response ? kResponseStart : kRequestStart, keys);
    l.word = in.U16() & (kFlagResponse | kErrorClassMask);
    const quint16 command = in.U16();
    const QByteArray payload = in.Bytes(in.U16() % (kMaxPayload + 1));
    const QByteArray frame = BuildFrame(l, command, payload);
    Q2FUZZ_CHECK(frame.size() <= kBufferSize);
    QByteArray fed = frame;
    if (spoil) {
        // Pairs of (position, byte) written over the frame.
        while (!in.empty()) {
            const int at = in.U16() % int(fed.size());
            fed[at] = char(in.Byte());
        }
    }

    ResponseBuffer rb;
    int completedAt = -1;
    for (int i = 0; i < fed.size(); ++i) {
        if (rb.Feed(quint8(fed[i]), l.start)) {
            completedAt = i;
            break;
        }
    }
    CommandResult r;
    std::optional<quint16> counter;
    const quint8* bytes = reinterpret_cast<const quint8*>(fed.constData());
    const Validation v = DecodeFrame(bytes, int(fed.size()), command, keys, r, &counter);
    CheckDecoded(r);
    if (spoil) return;

    // Untouched, the assembler completes the frame at its last byte, and the validator gives
    // back what was built.
    Q2FUZZ_CHECK(completedAt == int(frame.size()) - 1);
    Q2FUZZ_CHECK(rb.fill == frame.size() && memcmp(rb.data.data(), bytes, size_t(rb.fill)) == 0);
    if (l.crc && l.bcc) {
        // With both checks the BCC is compared with the CRC's last byte: it fails unless the
        // two happen to agree.
        Q2FUZZ_CHECK(v == Validation::CheckBytes || v == Validation::Ok ||
                     v == Validation::ErrorClass);
        if (v == Validation::CheckBytes) return;
    }
    const bool errorClass = l.word & kErrorClassMask;
    Q2FUZZ_CHECK(v == (errorClass ? Validation::ErrorClass : Validation::Ok));
    Q2FUZZ_CHECK(r.echo == command);
    Q2FUZZ_CHECK(q2fuzz::SamePayload(l.cipher, payload, r.payloadBytes()));
    if (l.id) Q2FUZZ_CHECK(r.id == *l.id);
    if (l.sn) Q2FUZZ_CHECK(r.serial == *l.sn);
    if (l.pin) Q2FUZZ_CHECK(r.pin == *l.pin);
    Q2FUZZ_CHECK(counter.has_value() == (l.cipher != Cipher::None));
    if (counter) Q2FUZZ_CHECK(*counter == l.counter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    switch (in.Byte() % 3) {
        case 0:
            Stream(in);
            break;
        case 1:
            RoundTrip(in, false);
            break;
        default:
            RoundTrip(in, true);
            break;
    }
    return 0;
}
