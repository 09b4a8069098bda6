// Payloads and answers of the radio modules (radio_logic) and the LED displays they carry
// (radio_led_logic): one-value records, the ID mode record, radio DI/DO, device information,
// active-tag parameters, the 32-digit link key, test modes, hand-typed frames and the display
// texts in their encodings. A text a display gets must read back as typed.
#include "cases.h"
#include "radio_led_logic.h"
#include "radio_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// Each input byte picks one of 22 characters, upper- and lower-case hex included. For example byte
// 37 gives 37 % 22 = 15, 'F', and byte 38 gives 16, 'a'.
QString Hex(FuzzInput& in, int digits) {
    static const char kDigits[] = "0123456789ABCDEFabcdef";
    QString t;
    for (int i = 0; i < digits; ++i) t += QLatin1Char(kDigits[in.Byte() % 22]);
    return t;
}

// Byte and word records are 8 bytes and read back exactly. ListIndexOf either gives nothing or an
// index inside [0, count), so a count of 0 must give nothing.
void OneValueSettings(FuzzInput& in) {
    const quint8 b = in.Byte();
    const quint16 w = in.U16();
    Q2FUZZ_CHECK(RadioByteRecord(b).size() == 8 && RadioByteOf(Exact(RadioByteRecord(b))) == b);
    Q2FUZZ_CHECK(RadioWordRecord(w).size() == 8 && RadioWordOf(Exact(RadioWordRecord(w))) == w);
    const int count = in.Below(20);
    if (const auto i = ListIndexOf(b, count)) Q2FUZZ_CHECK(*i >= 0 && *i < count);

    const int channel = in.SmallInt();
    // An out-of-range channel is clamped both ways: -5 writes channel 0's byte, which reads back
    // as index 0.
    Q2FUZZ_CHECK(Rm410ChannelIndex(Rm410ChannelByte(channel)) ==
                 q2fuzz::Clamp(channel, 0, kRadioChannelCount - 1));
    // In the other direction, any byte that reads as a channel must be exactly the byte that
    // channel writes, so each channel has one encoding.
    if (const auto i = Rm410ChannelIndex(b)) Q2FUZZ_CHECK(Rm410ChannelByte(*i) == b);

    const QString pan = in.Text();
    const quint16 panId = Rm410PanIdFromText(pan);
    // The RM410 PAN ID is hex within 0xFFFF and falls back to 1: "1A" gives 0x1A, "zz" gives 1.
    // Its own text must parse back to the same ID.
    Q2FUZZ_CHECK(panId == HexFieldValue(pan, 0xFFFF).value_or(1));
    Q2FUZZ_CHECK(Rm410PanIdFromText(Rm410PanIdText(panId)) == panId);
    // The RMVE fields are decimal instead. Defaults are 1 for PAN ID and idle time, and 11 for the
    // channel.
    Q2FUZZ_CHECK(RmvePanIdFromText(QString::number(w)) == w);
    Q2FUZZ_CHECK(RmvePanIdFromText(pan) == DecimalFieldValue(pan, 0xFFFF).value_or(1));
    Q2FUZZ_CHECK(RmveChannelFromText(pan) == DecimalFieldValue(pan, 0xFF).value_or(11));
    Q2FUZZ_CHECK(RadioIdleTimeFromText(pan) == DecimalFieldValue(pan, 0xFFFF).value_or(1));

    const int type = in.SmallInt();
    // The device type is clamped to 0..2 on write, and any byte read maps into 0..2.
    Q2FUZZ_CHECK(RmveDeviceTypeIndex(RmveDeviceTypeByte(type)) == q2fuzz::Clamp(type, 0, 2));
    const int typeIndex = RmveDeviceTypeIndex(b);
    Q2FUZZ_CHECK(typeIndex >= 0 && typeIndex <= 2);
}

void IdMode(FuzzInput& in) {
    IdModeRecord r;
    // Below(count + 1) - 1 ranges over -1 to count - 1, with -1 standing for a list without a
    // choice.
    r.idMode = in.Below(kIdModeItemCount + 1) - 1;
    r.connectDevice = in.Below(kConnectDeviceItemCount + 1) - 1;
    r.rxId = in.Bool();
    r.rxSn = in.Bool();
    r.rxPin = in.Bool();
    r.encrypt = in.Below(kRxEncryptItemCount + 1) - 1;
    r.bcc = in.Bool();
    r.crc = in.Bool();
    const QByteArray p = BuildIdModePayload(r);
    Q2FUZZ_CHECK(p.size() == 8);
    // Lists without a choice go as their first item; BCC wins over CRC.
    IdModeRecord want = r;
    want.idMode = qMax(0, r.idMode);
    want.connectDevice = qMax(0, r.connectDevice);
    want.encrypt = qMax(0, r.encrypt);
    // With both checks asked for, the decoded record keeps BCC and drops CRC.
    want.crc = r.crc && !r.bcc;
    Q2FUZZ_CHECK(DecodeIdModeRecord(Exact(p)) == want);

    // Decoding 0 to 9 arbitrary bytes keeps every list index within [-1, count).
    const IdModeRecord d = DecodeIdModeRecord(Exact(in.Bytes(in.Below(10))));
    Q2FUZZ_CHECK(d.idMode >= -1 && d.idMode < kIdModeItemCount);
    Q2FUZZ_CHECK(d.connectDevice >= -1 && d.connectDevice < kConnectDeviceItemCount);
    Q2FUZZ_CHECK(d.encrypt >= -1 && d.encrypt < kRxEncryptItemCount);
}

void DoDiAndInfo(FuzzInput& in) {
    const int channel = in.Below(4);
    const bool on = in.Bool();
    const QByteArray p = BuildRadioDoPayload(channel, on);
    Q2FUZZ_CHECK(p.size() == 8 && p[1] == (on ? '1' : '0'));
    // The length either hits the short or long info size exactly or is any 0..255, so both
    // accepted lengths and their neighbours are reached.
    const Exact a(in.Bytes(in.Bool() ? (in.Bool() ? kRadioInfoShortLength : kRadioInfoLongLength)
                                     : in.Byte()));
    (void)DecodeRadioDo(a);
    (void)DecodeRadioDi(a);
    const auto info = DecodeRadioDeviceInfo(a);
    const qsizetype n = a.bytes().size();
    // Device information decodes at exactly the two known lengths and no other.
    Q2FUZZ_CHECK(info.has_value() == (n == kRadioInfoShortLength || n == kRadioInfoLongLength));
    if (info) {
        Q2FUZZ_CHECK(info->state >= 0 && info->state <= 0xFF);
        Q2FUZZ_CHECK(info->shortAddress.size() == 4 && info->parentShortAddress.size() == 4);
        if (n == kRadioInfoLongLength) {
            Q2FUZZ_CHECK(info->parentIeee.size() == 16 && info->ieee.size() == 16);
            const int rssi = info->rssi.toInt();
            // In the long form the RSSI text reads as a signed byte, -128 to 127.
            Q2FUZZ_CHECK(rssi >= -128 && rssi <= 127);
        } else {
            // The short form leaves the IEEE address and RSSI empty.
            Q2FUZZ_CHECK(info->ieee.isEmpty() && info->rssi.isEmpty());
        }
    }
}

void TagsKeysAndTests(FuzzInput& in) {
    static const TagParameter kParameters[] = {TagParameter::SendMode, TagParameter::RssiFilter,
                                               TagParameter::VersionFilter, TagParameter::Gain};
    const TagParameter p = kParameters[in.Below(4)];
    const quint8 value = in.Byte();
    const QByteArray set = BuildTagSetPayload(p, value);
    // The set payload has a fixed length and carries the value byte at least once.
    Q2FUZZ_CHECK(set.size() == kTagSetLength && set.count(char(value)) >= 1);
    Q2FUZZ_CHECK(BuildTagGetPayload(p).size() == kTagGetLength);
    const Exact answer(in.Bytes(in.Bool() ? kTagGetLength : in.Byte()));
    // A tag answer yields its byte exactly when it is at least kTagGetLength long.
    Q2FUZZ_CHECK(TagAnswerByte(answer, p).has_value() == (answer.bytes().size() >= kTagGetLength));

    const int index = in.SmallInt();
    // Only send-mode index 1 survives a round trip; every other index reads back as 0.
    Q2FUZZ_CHECK(TagSendModeIndex(TagSendModeByte(index)) == (index == 1 ? 1 : 0));
    std::array<bool, 3> versions{in.Bool(), in.Bool(), in.Bool()};
    Q2FUZZ_CHECK(TagVersionsOf(TagVersionBits(versions)) == versions);
    const int level = in.SmallInt();
    Q2FUZZ_CHECK(GainLevelOfByte(GainByteOfLevel(level)) ==
                 q2fuzz::Clamp(level, kGainLevelMin, kGainLevelMax));
    const int anyLevel = GainLevelOfByte(value);
    Q2FUZZ_CHECK(anyLevel >= kGainLevelMin && anyLevel <= kGainLevelMax);

    // The key: 32 hex digits and nothing else, first pair first.
    const QString key = in.Bool() ? Hex(in, 31 + in.Below(3)) : in.Text();
    // Generated keys have 31 to 33 digits, so the 32-digit boundary is hit from both sides. A key
    // is accepted only when its trimmed text is 32 hex digits.
    const auto bytes = RadioKeyBytes(key);
    bool hex = key.trimmed().size() == 32;
    for (QChar c : key.trimmed()) hex = hex && IsHexDigit(c);
    Q2FUZZ_CHECK(bytes.has_value() == hex);
    if (bytes) {
        Q2FUZZ_CHECK(bytes->size() == kRadioKeyLength);
        // Read back, the key is the trimmed text in upper case.
        Q2FUZZ_CHECK(RadioKeyText(Exact(*bytes)) == key.trimmed().toUpper());
    }
    (void)RadioKeyText(answer);

    // The channel is taken as U16 % 401, so it ranges 0 to 400.
    RadioTestMode m{in.Bool(), in.Bool(), in.U16() % 401, in.Byte()};
    Q2FUZZ_CHECK(BuildCc2530Payload(m).size() == 8 && BuildCc2510Payload(m).size() == 8);
    const quint8 c = Cc2510ChannelByte(m.channel);
    // The CC2510 channel byte is always one of the four steps 0x00 to 0x30.
    Q2FUZZ_CHECK(c == 0 || c == 0x10 || c == 0x20 || c == 0x30);
}

void LedTexts(FuzzInput& in) {
    const auto encoding = LedEncoding(in.Below(kLedEncodingCount));
    QString text = in.Text();
    // Characters inserted from the decoded test sentence give texts the chosen encoding can hold,
    // which random text mostly cannot.
    if (in.Bool()) {
        // Characters the displays hold, from their test sentences.
        const QString sentence = DecodeLedText(LedTestSentence(encoding), encoding);
        for (int n = in.Below(8); n > 0 && !sentence.isEmpty(); --n)
            text.insert(in.Byte() % (text.size() + 1), sentence.at(in.Byte() % sentence.size()));
    }
    if (const auto bytes = EncodeLedText(text, encoding)) {
        // Whatever the display gets shows what was typed.
        Q2FUZZ_CHECK(DecodeLedText(*bytes, encoding) == text);
        if (bytes->size() <= kLedTextMaxBytes) {
            const QByteArray frame = TextLedFrame(*bytes);
            const auto p = RadioForwardPayload(frame);
            // The forward payload starts with the frame's length, carries the frame unchanged, and
            // is padded to a multiple of 8.
            Q2FUZZ_CHECK(p && p->size() % 8 == 0 && quint8(p->at(0)) == frame.size());
            Q2FUZZ_CHECK(p->mid(1, frame.size()) == frame);
        }
    }
    if (encoding == LedEncoding::Ascii) {
        bool ascii = true;
        for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
        // ASCII accepts a text exactly when every character is below 0x80.
        Q2FUZZ_CHECK(EncodeLedText(text, encoding).has_value() == ascii);
    }
    // Both converters, where this system has them, agree with what they wrote.
    const char* name = encoding == LedEncoding::Big5 ? "BIG5" : "GB2312";
    // Each converter is checked on its own; one that cannot encode the text gives nothing and is
    // skipped.
    for (const TextConverter converter : {TextConverter::Qt, TextConverter::Iconv})
        if (const auto b = EncodeWith(converter, text, name))
            Q2FUZZ_CHECK(DecodeWith(converter, *b, name) == text);
    (void)DecodeLedText(in.Chunk(), encoding);

    // Lengths are 0..255 or 250..259, straddling the 255-byte limit of the forward payload.
    const QByteArray frame = in.Bytes(in.Bool() ? in.Byte() : 250 + in.Below(10));
    const auto forward = RadioForwardPayload(frame);
    Q2FUZZ_CHECK(forward.has_value() == (frame.size() <= 255));
    // One length byte plus at most 7 padding bytes: a 10-byte frame gives 11, padded to 16, under
    // 19.
    if (forward) Q2FUZZ_CHECK(forward->size() % 8 == 0 && forward->size() < frame.size() + 9);

    const QString number = in.Text();
    // An accepted number field has kLedNumberDigits characters and starts with the typed text's
    // leading digits; its frame is 12 bytes.
    if (const auto field = LedNumberField(number)) {
        Q2FUZZ_CHECK(field->size() == kLedNumberDigits);
        Q2FUZZ_CHECK(QString::fromLatin1(*field).startsWith(number.left(kLedNumberDigits)));
        Q2FUZZ_CHECK(LedNumberFrame(*field).size() == 12);
    }

    const QString typed = in.Text();
    if (const auto b = RadioHexBytes(typed)) {
        QString digits;
        for (QChar c : typed)
            if (!c.isSpace()) digits += c;
        // Accepted hex input is non-empty, and its bytes print as the typed digits with spaces
        // dropped, in upper case.
        Q2FUZZ_CHECK(!b->isEmpty() && HexText(*b) == digits.toUpper());
    }
}

// The named groups of radio and LED checks; RunCase dispatches to one per input.
const q2fuzz::Case kCases[] = {
    {"one-value settings", OneValueSettings},    {"ID mode record", IdMode},
    {"DO, DI, device information", DoDiAndInfo}, {"tags, key, test modes", TagsKeysAndTests},
    {"LED texts and radio frames", LedTexts},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
