// The simulator's side of the line: its request stream (RequestStream cuts frames out of any
// bytes), the device core (SimDevice::HandleFrame: addressing, PIN, cipher, the module envelope)
// and the families behind it, and the control lines of its control port (SimServer::Control).
//
// The device's cipher and module bus come first; then up to six steps on that one device, so
// that a Set and a later Get meet. Each step is raw bytes in chunks through the request stream,
// every frame handled; or a well-formed request under the device's own keys, for a code the
// device plays, with a payload from the input (the families' parsers see arbitrary payloads); or
// control lines.
#include <QCoreApplication>

#include "fuzzinput.h"
#include "linkkeys.h"
#include "requeststream.h"
#include "simcodes.h"
#include "simdevice.h"
#include "simserver.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

void CheckAnswer(const std::optional<QByteArray>& answer) {
    if (!answer) return;
    Q2FUZZ_CHECK(answer->size() >= 7 && answer->size() <= 0xFFFF + 3);
    Q2FUZZ_CHECK(quint8(answer->at(0)) == kResponseStart);
    Q2FUZZ_CHECK(((quint8(answer->at(1)) << 8) | quint8(answer->at(2))) + 3 == answer->size());
}

void Raw(FuzzInput& in, q2sim::SimDevice& device, q2sim::RequestStream& stream) {
    for (int chunks = 1 + in.Below(4); chunks > 0; --chunks) {
        for (const QByteArray& frame : stream.Feed(in.Chunk()))
            CheckAnswer(device.HandleFrame(frame));
    }
}

void WellFormed(FuzzInput& in, q2sim::SimDevice& device) {
    const q2sim::DeviceState& st = device.state();
    const CipherKeys keys = device.keys();
    FrameLayout l = q2fuzz::Layout(in, kRequestStart, keys);
    l.word = in.Byte() < 0xF0 ? kFlagResponse : 0;
    // Mostly the device's own ID and PIN, so that the request gets through to a family.
    if (l.id && in.Byte() < 0xC0) l.id = st.id;
    if (l.pin && in.Byte() < 0xC0) l.pin = st.pin;
    if (l.sn && in.Bool()) l.sn = in.Bool() ? st.sn : 0;
    const QList<quint16>& codes = q2fuzz::SimCodes();
    quint16 code = in.U16();
    if (code < 0xF000 && !codes.isEmpty()) code = codes.at(code % codes.size());
    const QByteArray payload = in.Bytes(in.Byte() < 0xF0 ? in.Byte() : in.U16() % 1400);
    const QByteArray frame = BuildFrame(l, code, payload);
    const std::optional<QByteArray> answer = device.HandleFrame(frame);
    CheckAnswer(answer);
    const q2sim::RecordedRequest& rec = device.requests().last();
    Q2FUZZ_CHECK(rec.frame == frame);
}

void ControlLines(FuzzInput& in, q2sim::SimServer& server) {
    static const char* const kWords[] = {
        "delay",     "silent",     "echo", "crc",    "cipher", "error", "noise",
        "split",     "disconnect", "last", "count",  "clear",  "reset", "state",
        "card",      "key",        "pin",  "record", "di",     "do",    "log-add",
        "inner-ids", "inner",      "help", "model",  "sn",     "id",
    };
    constexpr int kWordCount = int(sizeof kWords / sizeof kWords[0]);
    for (int lines = 1 + in.Below(4); lines > 0; --lines) {
        QString line =
            in.Bool() ? QString::fromLatin1(kWords[in.Below(kWordCount)]) + u' ' : QString();
        line += in.Text();
        // The control port reads whole lines: none holds a line break.
        line.remove(u'\n');
        const QString reply = server.Control(line);
        Q2FUZZ_CHECK(!reply.contains(u'\n'));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q2fuzz::StartApplication();
    q2fuzz::SimCodes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    q2sim::SimServer server;
    q2sim::SimDevice& device = server.device();
    device.state().cipherType = quint8(in.Below(3));
    if (in.Bool()) {
        QList<quint16> ids;
        for (int n = in.Below(4); n > 0; --n) {
            const quint16 id = quint16(in.Below(4));
            if (!ids.contains(id)) ids.append(id);
        }
        device.SetInnerIds(ids);
    }
    q2sim::RequestStream stream;
    for (int steps = 1 + in.Below(6); steps > 0 && !in.empty(); --steps) {
        switch (in.Byte() % 3) {
            case 0:
                Raw(in, device, stream);
                break;
            case 1:
                WellFormed(in, device);
                break;
            default:
                ControlLines(in, server);
                break;
        }
    }
    return 0;
}
