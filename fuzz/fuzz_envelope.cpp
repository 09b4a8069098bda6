// The module envelope (command 0x8023), both ways. The simulator unwraps an envelope of any bytes
// and passes its inner command to the bus behind the module; the tool wraps its command, and
// unwraps the module's answer, through CommandLink::SendCommand with a module type chosen.
//
// First byte: 0 = a well-framed 0x8023 request whose envelope comes from the input, to the
// simulated device (its bus from the input), the answer checked against the request;
// 1 = the tool's link with a module type and inner ID from the input, talking to the simulated
// device inside the process; the device's answer, whole or with input bytes written over it,
// is what the link unwraps.
#include <QCoreApplication>

#include "bytes.h"
#include "exchange.h"
#include "fuzzinput.h"
#include "fuzztransport.h"
#include "linkkeys.h"
#include "simcodes.h"
#include "simdevice.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

quint16 InnerCode(FuzzInput& in) {
    const QList<quint16>& codes = q2fuzz::SimCodes();
    const quint16 code = in.U16();
    return code < 0xF000 && !codes.isEmpty() ? codes.at(code % codes.size()) : code;
}

void Bus(FuzzInput& in, q2sim::SimDevice& device) {
    if (!in.Bool()) return;
    QList<quint16> ids;
    for (int n = in.Below(4); n > 0; --n) {
        const quint16 id = quint16(in.Below(4));
        if (!ids.contains(id)) ids.append(id);
    }
    device.SetInnerIds(ids);
}

QByteArray Envelope(FuzzInput& in) {
    if (in.Byte() < 0x40) return in.Chunk();
    QByteArray e;
    e.append(char(in.Below(6)));
    if (in.Bool())
        e.append(in.Bytes(3).leftJustified(3, '\0'));
    else
        e.append("\x64\x00\xC8", 3);
    PutU16(e, in.U16());
    PutU16(e, InnerCode(in));
    PutU16(e, quint16(in.Below(5)));
    e.append(6, '\0');
    e.append(in.Chunk());
    return e;
}

void SimSide(FuzzInput& in) {
    q2sim::SimDevice device;
    Bus(in, device);
    const CipherKeys keys = device.keys();
    FrameLayout l = q2fuzz::Layout(in, kRequestStart, keys);
    l.word = kFlagResponse;
    if (l.id) l.id = device.state().id;
    if (l.pin) l.pin = device.state().pin;
    if (l.sn) l.sn = device.state().sn;
    const QByteArray envelope = Envelope(in);
    const std::optional<QByteArray> answer =
        device.HandleFrame(BuildFrame(l, kModuleEnvelopeCommand, envelope));
    if (!answer) return;
    CommandResult r;
    const Validation v = DecodeFrame(reinterpret_cast<const quint8*>(answer->constData()),
                                     int(answer->size()), kModuleEnvelopeCommand, keys, r);
    if (v != Validation::Ok) return;
    // An answer that passes carries the module's header: its own first four bytes back, and
    // the inner command.
    const QByteArray p = r.payloadBytes();
    Q2FUZZ_CHECK(p.size() >= kModuleHeaderSize);
    Q2FUZZ_CHECK(p.left(4) == envelope.left(4));
    Q2FUZZ_CHECK(GetU16(p, 6) == GetU16(envelope, 6));
}

void ToolSide(FuzzInput& in) {
    q2sim::SimDevice device;
    Bus(in, device);
    LinkSettings s;
    const quint8 o = in.Byte();
    s.crc = o & 0x01;
    s.bcc = o & 0x02;
    s.useId = o & 0x04;
    s.lnIdChecked = !(o & 0x08);
    s.cipher = Cipher(in.Below(3));
    s.module = ModuleType(1 + in.Below(4));
    s.lnIdText = in.Bool() ? QString::number(in.Below(5)) : in.Text();
    // The simulated device holds the link's default keys.
    const CipherKeys keys = q2fuzz::DefaultKeys();
    const QByteArray k = QByteArray::fromHex(kDefaultSesKeyText),
                     p = QByteArray::fromHex(kDefaultSesPubText),
                     a = QByteArray::fromHex(kDefaultAesKeyText);
    std::copy(k.begin(), k.end(), device.state().sesKey.begin());
    std::copy(p.begin(), p.end(), device.state().sesPub.begin());
    std::copy(a.begin(), a.end(), device.state().aesKey.begin());

    q2fuzz::FuzzTransport t(in.Bool() ? Transport::Kind::Serial : Transport::Kind::Tcp);
    std::optional<QByteArray> deviceAnswer;
    bool spoiled = false;
    t.answer = [&](const QByteArray& request) {
        deviceAnswer = device.HandleFrame(request);
        QByteArray bytes = deviceAnswer.value_or(QByteArray());
        for (int spoils = in.Below(3); spoils > 0 && !bytes.isEmpty(); --spoils) {
            bytes[in.U16() % bytes.size()] = char(in.Byte());
            spoiled = true;
        }
        return QList<QByteArray>{bytes};
    };
    CommandLink link;
    link.setSettings(s);
    link.setTransport(&t);
    const quint16 command = InnerCode(in);
    const bool ok = link.SendCommand(command, in.Chunk());
    Q2FUZZ_CHECK(link.result().payloadLength <= kBufferSize);
    if (!ok || spoiled || !deviceAnswer) return;
    // Unspoiled, what the link hands the page is the inner answer without the module's header.
    CommandResult r;
    DecodeFrame(reinterpret_cast<const quint8*>(deviceAnswer->constData()),
                int(deviceAnswer->size()), kModuleEnvelopeCommand, keys, r);
    const QByteArray whole = r.payloadBytes();
    Q2FUZZ_CHECK(link.result().payloadBytes() ==
                 (whole.size() >= kModuleHeaderSize ? whole.mid(kModuleHeaderSize) : whole));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    q2fuzz::StartApplication();
    q2fuzz::SimCodes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    if (in.Byte() % 2 == 0)
        SimSide(in);
    else
        ToolSide(in);
    return 0;
}
