// Payloads and answers of the identity, communication and security commands (identity_logic):
// every builder gets arbitrary control texts and indexes, every decoder arbitrary answers.
#include "cases.h"
#include "identity_logic.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

// Half the time no model is chosen (nullopt); otherwise any SmallInt the input gives, so the
// version builders also see indexes outside the model list.
std::optional<int> ModelIndex(FuzzInput& in) {
    return in.Bool() ? std::optional<int>(in.SmallInt()) : std::nullopt;
}

// One answer chunk goes to every decoder, and the text accessors run on whatever decodes. Only
// absence of crashes is checked here. The acceptLong flag is read once and shared by the baud-rate
// and delay decoders.
void Decoders(FuzzInput& in) {
    const QByteArray a = in.Chunk();
    const bool acceptLong = in.Bool();
    if (const auto d = DecodeIdentityRecord(a)) {
        (void)d->modelText(), (void)d->serialText(), (void)d->idText(), (void)d->idHexText();
        (void)d->scanText();
    }
    if (const auto d = DecodeDeviceIdAnswer(a))
        (void)d->serialText(), (void)d->idText(), (void)d->specialText();
    if (const auto v = DecodeVersion(a)) (void)v->versionText();
    (void)DecodeBaudrate(a, acceptLong, in.Bool() ? kBaudItemCount : kPort2BaudItemCount);
    (void)DecodeCommDelay(a, acceptLong);
    (void)DecodePort2CommDelay(a);
    (void)DecodePin(a);
    (void)FreeCommandAnswerText(a);
    (void)FactoryEncipher(a);
}

// The same S/N text feeds every builder below. Whatever the texts, the set-ID and restart payloads
// must be exactly 8 bytes. RestartMode(1 + Below(3)) covers modes 1 to 3.
void IdentityTexts(FuzzInput& in) {
    const QString sn = in.Text();
    (void)TargetSerialFromText(sn);
    Q2FUZZ_CHECK(BuildSetIdPayload(sn, in.Text()).size() == 8);
    Q2FUZZ_CHECK(BuildRestartPayload(sn, RestartMode(1 + in.Below(3))).size() == 8);
    (void)RestartTimeoutMs(RestartMode(1 + in.Below(3)), in.U16());
    (void)BuildSetPinPayload(sn, in.Text());
    (void)BuildFactorySetPinPayload(sn, in.Text());
}

void VersionAndSerial(FuzzInput& in) {
    const QString name = in.Text();
    const std::optional<int> model = ModelIndex(in);
    const SetVersionCheck check = CheckSetVersionInput(name, model);
    (void)SetVersionCheckText(check);
    const auto plain = BuildSetVersionPlain(name, model);
    // The check and the builder must agree: a plain record is built exactly when the check reports
    // Ok, so the page's message and what gets sent never disagree.
    Q2FUZZ_CHECK(plain.has_value() == (check == SetVersionCheck::Ok));
    (void)BuildSetVersionPayload(name, model);
    const QString serial = in.Text();
    const auto s = BuildSetSerialPlain(serial);
    // Same agreement for the serial: a plain record exists exactly when IsNewSerialTextValid
    // accepts the text.
    Q2FUZZ_CHECK(s.has_value() == IsNewSerialTextValid(serial));
    (void)BuildSetSerialPayload(serial);
    (void)IncrementSerialText(serial, in.SmallInt());
    (void)GeneratedSerialText(in.SmallInt() * 16, in.SmallInt());
}

// Payloads built from arbitrary line indexes and delay texts are fed straight back to their
// decoders. This checks that each decoder takes its own builder's output without failing, not that
// values round-trip.
void LineAndDelays(FuzzInput& in) {
    const SerialLineIndexes line{in.SmallInt(), in.SmallInt(), in.SmallInt(), in.SmallInt()};
    (void)BuildSetBaudratePayload(line);
    (void)BaudRateItems(in.Bool());
    const CommDelayTexts d{in.Text(), in.Text(), in.Text(), in.Text(), in.Text()};
    const QByteArray p = BuildSetCommDelayPayload(d);
    (void)DecodeCommDelay(p, false);
    const Port2DelayTexts d2{in.Text(), in.Text(), in.Text()};
    (void)DecodePort2CommDelay(BuildSetPort2CommDelayPayload(d2));
}

// One key text is tried as both the SES key and the AES key. Each payload, when accepted, is
// always 24 bytes.
void Keys(FuzzInput& in) {
    const QString key = in.Text();
    const auto ses = BuildSetSesPayload(key, in.Text());
    if (ses) Q2FUZZ_CHECK(ses->size() == 24);
    const auto aes = BuildSetAesPayload(key);
    if (aes) Q2FUZZ_CHECK(aes->size() == 24);
    (void)BuildEncryptTypePayload(DeviceCipherType(in.Below(3)));
}

void ModesAndFreeCommand(FuzzInput& in) {
    (void)BuildEngineerModePayload(in.SmallInt(), in.Text());
    (void)BuildScanDevicePayload(in.Text(), in.SmallInt());
    (void)FreeCommandCodeFromText(in.Text());
    // Free-command data is capped at kFreeCommandMaxBytes however long the typed text is.
    Q2FUZZ_CHECK(ParseFreeCommandData(in.Text()).size() <= kFreeCommandMaxBytes);
}

// Each entry is a named group of checks; RunCase dispatches to one of them per input.
const q2fuzz::Case kCases[] = {
    {"answer decoders", Decoders},
    {"identity texts", IdentityTexts},
    {"version and serial", VersionAndSerial},
    {"line and delays", LineAndDelays},
    {"keys", Keys},
    {"modes and free command", ModesAndFreeCommand},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
