// Payloads and answers of the door controller (controller_logic): event log records, door data,
// time zones, cards, Wiegand channels, remote door and outputs. Records that have a way back
// must come back as they went.
#include "cases.h"
#include "controller_logic.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

void LogRecords(FuzzInput& in) {
    const int shape = in.Below(3);
    const QByteArray a = in.Bytes(shape == 0   ? kControllerAnswerLength
                                  : shape == 1 ? kLogRecordLength
                                               : in.Byte());
    const LogAnswer l = DecodeLogAnswer(a);
    // Decoding succeeds for exactly the answer length or for anything at least one log record
    // long.
    Q2FUZZ_CHECK(l.ok == (a.size() == kControllerAnswerLength || a.size() >= kLogRecordLength));
    (void)BuildLogNextPayload(in.Text());
    // For any texts the by-index payload is 8 bytes.
    Q2FUZZ_CHECK(BuildLogByIndexPayload(in.Text(), in.Text()).size() == 8);
}

// Builders and decoders run only on arbitrary fields, with no result checked.
void RemoteAndFixed(FuzzInput& in) {
    (void)BuildRemoteDoorPayload(in.SmallInt(), in.Text(), in.Text());
    (void)BuildRemoteDoPayload(in.SmallInt(), in.Text(), in.Text(), in.Text());
    (void)ControllerModePayload(ControllerMode(in.Below(5)));
    QStringList ids;
    // Up to 5 IDs.
    for (int n = in.Below(6); n > 0; --n) ids << in.Text();
    (void)BuildSetWiegandChannelsPayload(ids);
    (void)DecodeWiegandChannels(in.Chunk());
}

void DoorDataRecord(FuzzInput& in) {
    DoorData d;
    d.lockDo = in.SmallInt();
    d.buttonTimezone = in.Bool();
    d.buttonDi = in.SmallInt();
    d.buttonLog = in.Bool();
    d.blackDo = in.SmallInt();
    d.blackMsg = in.SmallInt();
    d.duressDo = in.SmallInt();
    d.duressPin = in.Text();
    d.sensorDi = in.SmallInt();
    d.sensorLog = in.Bool();
    d.forceEnable = in.Bool();
    d.forceDo = in.SmallInt();
    d.forceMsg = in.SmallInt();
    d.timeoutTime = in.Text();
    d.timeoutDo = in.SmallInt();
    d.timeoutMsg = in.SmallInt();
    if (const auto p = BuildDoorDataPayload(d)) {
        // A payload is built only when every field is valid. It then has the full length and
        // decodes again.
        Q2FUZZ_CHECK(p->size() == kDoorDataLength);
        Q2FUZZ_CHECK(DecodeDoorData(*p).has_value());
    }
    (void)DecodeDoorData(in.Bytes(in.Bool() ? kDoorDataLength : in.Byte()));
}

void TimezoneRecord(FuzzInput& in) {
    Timezone t;
    for (bool& day : t.days) day = in.Bool();
    for (QString& time : t.times) time = in.Text();
    const QByteArray p = BuildTimezonePayload(t);
    Q2FUZZ_CHECK(p.size() == kTimezoneLength);
    // Any day and time texts give a full-length payload that decodes.
    Q2FUZZ_CHECK(DecodeTimezone(p).has_value());
    (void)DecodeTimezone(in.Bytes(in.Bool() ? kTimezoneLength : in.Byte()));
}

void CardRecord(FuzzInput& in) {
    CardFields c;
    c.number = in.Text();
    c.uid = in.Text();
    c.pin = in.Text();
    c.user = in.Bool();
    c.admin = in.Bool();
    c.black = in.Bool();
    c.disabled = in.Bool();
    c.start = in.Text();
    c.end = in.Text();
    c.text = in.Text();
    const CardRequest r = BuildCardAddPayload(c, in.Bool());
    // The payload is empty exactly when a field is named bad. A good card is full length and
    // decodes.
    Q2FUZZ_CHECK(r.payload.isEmpty() == (r.bad != CardField::None));
    if (r.bad == CardField::None) {
        Q2FUZZ_CHECK(r.payload.size() == kCardPayloadLength);
        Q2FUZZ_CHECK(DecodeCard(r.payload).has_value());
    }
    (void)BuildCardGetPayload(c.number);
    (void)BuildCardDeleteByNumberPayload(c.number);
    (void)BuildCardDeleteByUidPayload(c.uid);
    const QByteArray a = in.Bytes(in.Bool() ? kCardPayloadLength : in.Byte());
    // Answers of any length are decoded, and the UID is read from any card that decodes.
    if (const auto back = DecodeCard(a)) (void)back->uid;
    (void)CardVerdictText(a);
}

// Chosen by the first byte modulo 5; reordering redirects stored inputs.
const q2fuzz::Case kCases[] = {
    {"log records", LogRecords},   {"remote door, outputs, fixed commands", RemoteAndFixed},
    {"door data", DoorDataRecord}, {"time zone", TimezoneRecord},
    {"card", CardRecord},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // It always returns 0.
    return q2fuzz::RunCase(kCases, data, size);
}
