// Payloads and answers of the reader configuration commands (reader_logic): the 8-byte records
// of READER, COMM., DI/DO, KEYPAD, WIEGAND and the exciters, the series-86 records and the BT
// card. What a builder sends must decode to what the controls held, and a refused record sends
// nothing.
#include "cases.h"
#include "reader_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// A combo index as the device gets it back: no selection is item 0, a byte at most.
int Sent(int index) {
    // Clamps to the byte range, so -1 (no selection) is sent as 0 and 300 is sent as 255; the
    // checks below compare decoded combo indexes against this value.
    return q2fuzz::Clamp(index, 0, 0xFF);
}

// A number field: digits mostly, sometimes anything.
QString Number(FuzzInput& in) {
    // One draw in four is arbitrary text, so the decimal parsers also see input they must refuse.
    if (in.Below(4) == 0) return in.Text();
    // Otherwise a decimal: either a byte, or a 32-bit value shifted right by 0 to 31 bits so sizes
    // spread past 0xFFFF. For example, 0x12345678 >> 20 gives 0x123, sent as "291".
    return QString::number(in.Bool() ? in.Byte() : in.U32() >> (in.Byte() % 32));
}

// Builds the interface, auto, card, message and test-message records from drawn controls, decodes
// each one, and compares the result with what those controls should put on the wire.
void InterfaceAndModes(FuzzInput& in) {
    // The three combo indexes may be negative or above a byte; the decoded record is expected to
    // hold each one passed through Sent.
    const InterfaceSettings s{in.SmallInt(), in.SmallInt(), in.SmallInt(), in.Bool()};
    const QByteArray i = BuildInterfacePayload(s);
    // Each reader builder yields a fixed-length answer, whatever the controls hold.
    Q2FUZZ_CHECK(i.size() == kReaderAnswerLength);
    // reverseUid is the one field here that comes back unchanged, with no clamping.
    Q2FUZZ_CHECK(DecodeInterface(Exact(i)) ==
                 (InterfaceSettings{Sent(s.interfaceIndex), Sent(s.wiegandBits), Sent(s.rs485Bits),
                                    s.reverseUid}));

    // AutoModeFlags is filled as a range of bools, so any flag pattern is tried.
    AutoModeFlags flags;
    for (bool& f : flags) f = in.Bool();
    const int encrypt = in.SmallInt();
    const QString delay = Number(in), heartbeat = Number(in);
    const QByteArray a = BuildAutoModePayload(flags, encrypt, delay, heartbeat);
    Q2FUZZ_CHECK(a.size() == kReaderAnswerLength);
    const auto back = DecodeAutoMode(Exact(a));
    // The decoder keeps the encryption index inside the item list for any built payload, whether
    // or not the texts were accepted.
    Q2FUZZ_CHECK(back && back->encryptIndex >= 0 && back->encryptIndex < kAutoEncryptItems);
    // Delay and heartbeat are checked against a 16-bit bound, the same bound the builder is
    // expected to apply.
    const auto d = DecimalFieldValue(delay, 0xFFFF), h = DecimalFieldValue(heartbeat, 0xFFFF);
    // Only when both texts parse does the record carry the controls as they stand.
    if (d && h) {
        Q2FUZZ_CHECK(back->flags == flags && back->delay == *d && back->heartbeat == *h);
        // The index is clamped to a byte and then only its low four bits are kept; an index past
        // the item list reads back as 0. For example, 300 becomes 255, and 255 & 0x0F gives 15.
        const int e = Sent(encrypt) & 0x0F;
        Q2FUZZ_CHECK(back->encryptIndex == (e < kAutoEncryptItems ? e : 0));
    } else {
        // If either text is refused, the record holds the defaults: no flags, delay 10, heartbeat
        // 0.
        Q2FUZZ_CHECK(back->flags == AutoModeFlags{} && back->delay == 10 && back->heartbeat == 0);
    }

    // Card mode: the sheet on top takes back what it gave.
    const CardSheet sheet = CardSheet(in.Below(5));
    const int em = in.SmallInt();
    CardTypeBoxes boxes;
    for (bool* b :
         {&boxes.m1Uid, &boxes.m1Block, &boxes.m1SevenByte, &boxes.typeA, &boxes.typeABlock,
          &boxes.typeSevenByte, &boxes.type15693, &boxes.typeB, &boxes.typeBG})
        *b = in.Bool();
    const quint16 word = CardModeWord(sheet, em, boxes);
    // Seeded with -7, a value Sent never yields, so the EM check below shows that
    // ApplyCardModeWord really wrote it.
    int emBack = -7;
    // Starts as a copy, so the equality below fails if the word changes any box, including boxes
    // the sheet does not use.
    CardTypeBoxes boxesBack = boxes;
    ApplyCardModeWord(sheet, word, emBack, boxesBack);
    Q2FUZZ_CHECK(boxesBack == boxes);
    // The EM index is only checked on the EM sheet, where it is part of the word.
    if (sheet == CardSheet::EM) Q2FUZZ_CHECK(emBack == Sent(em));
    const QString same = Number(in);
    const bool green = in.Bool(), reset = in.Bool();
    const QByteArray c = BuildCardModePayload(word, same, green, reset);
    Q2FUZZ_CHECK(c.size() == kReaderAnswerLength);
    const auto cm = DecodeCardMode(Exact(c));
    Q2FUZZ_CHECK(cm.has_value());
    // The fields are compared only when the same-card delay parses; otherwise the check is only
    // that the record decodes.
    if (const auto v = DecimalFieldValue(same, 0xFFFF))
        Q2FUZZ_CHECK(cm->mode == word && cm->sameCardDelay == *v && cm->greenMode == green &&
                     cm->resetMode == reset);

    const int led = in.SmallInt();
    const bool active = in.Bool();
    const QString ledDelay = Number(in), beepDelay = Number(in);
    const QByteArray m = BuildMessageModePayload(led, active, ledDelay, beepDelay);
    Q2FUZZ_CHECK(m.size() == kReaderAnswerLength);
    const auto mm = DecodeMessageMode(Exact(m));
    // The LED index always reads back within seven bits, whatever the payload holds.
    Q2FUZZ_CHECK(mm && mm->ledIndex >= 0 && mm->ledIndex <= 0x7F);
    const auto ld = DecimalFieldValue(ledDelay, 0xFFFF), bd = DecimalFieldValue(beepDelay, 0xFFFF);
    // A full compare needs both delays to parse and an LED choice of 0 or more. The index then
    // comes back as its low seven bits, for example 200 & 0x7F = 72.
    if (ld && bd && led >= 0)
        Q2FUZZ_CHECK(mm->ledIndex == (led & 0x7F) && mm->active == active && mm->ledDelay == *ld &&
                     mm->beepDelay == *bd);

    const int message = in.SmallInt();
    const QByteArray t = TestMessagePayload(message);
    Q2FUZZ_CHECK(t.size() == kReaderAnswerLength);
    // Messages 1 to 8 give a non-zero payload; 0, negative numbers, or numbers above 8 give eight
    // zero bytes.
    Q2FUZZ_CHECK(message > 0 && message <= 8 ? t != QByteArray(8, '\0') : t == QByteArray(8, '\0'));
}

// Round-trips the DI/DO channel masks, the NO/NC record, the DO state, the exciter and its
// presets, the area ID and the M8 mode and channel table.
void DiDoAndExciters(FuzzInput& in) {
    ChannelBoxes boxes;
    for (bool& b : boxes) b = in.Bool();
    // ChannelMask and ChannelBoxesOf must undo each other for every pattern of boxes.
    Q2FUZZ_CHECK(ChannelBoxesOf(ChannelMask(boxes)) == boxes);

    const DiDoNoNc n{in.SmallInt(), in.SmallInt(), in.U16(), in.U16(), in.U16()};
    const QByteArray p = BuildDiDoNoNcPayload(n);
    Q2FUZZ_CHECK(p.size() == kReaderAnswerLength);
    // If either mode is unselected (negative), both modes are sent as the defaults DI 1 and DO 0;
    // the three masks pass through whole.
    const bool chosen = n.diMode >= 0 && n.doMode >= 0;
    Q2FUZZ_CHECK(DecodeDiDoNoNc(Exact(p)) == (DiDoNoNc{chosen ? n.diMode : 1, chosen ? n.doMode : 0,
                                                       n.diMask, n.doMask, n.linkMask}));
    const quint16 outputs = in.U16();
    // A set-DO payload decodes as a state with no inputs and exactly the outputs word.
    const auto state = DecodeDiDoState(Exact(BuildSetDoPayload(outputs)));
    Q2FUZZ_CHECK(state && state->inputs == 0 && state->outputs == outputs);

    const int mode = in.SmallInt();
    const QString delay = Number(in), loop = Number(in), power = Number(in);
    const QByteArray e = BuildExciterPayload(mode, delay, loop, power);
    const QByteArray sync = BuildExciterSyncPayload(mode, delay, loop);
    Q2FUZZ_CHECK(e.size() == kReaderAnswerLength && sync.size() == kReaderAnswerLength);
    // The exciter and sync payloads share their first six bytes, unless the power text is refused.
    Q2FUZZ_CHECK(e.left(6) == sync.left(6) || !DecimalFieldValue(power, 0xFF));
    const auto ex = DecodeExciter(Exact(e));
    const auto dv = DecimalFieldValue(delay, 0xFFFF), lv = DecimalFieldValue(loop, 0xFFFF),
               pv = DecimalFieldValue(power, 0xFF);
    // Full settings come back only when mode is chosen and all three texts parse; otherwise the
    // decoder yields a default-constructed ExciterSettings.
    if (dv && lv && pv && mode >= 0)
        Q2FUZZ_CHECK(ex ==
                     (ExciterSettings{quint16(mode), quint16(*dv), quint16(*lv), quint8(*pv)}));
    else
        Q2FUZZ_CHECK(ex == ExciterSettings{});
    // A preset sends its own timing; power comes from the power text, or 0 when that text does not
    // read.
    const auto preset = ExciterPreset(in.Below(6));
    const auto pp = DecodeExciter(Exact(BuildExciterPresetPayload(preset, power)));
    ExciterSettings want = ExciterPresetTiming(preset);
    want.power = quint8(pv.value_or(0));
    Q2FUZZ_CHECK(pp == want);

    const QString area = in.Text();
    const auto areaBack = DecodeAreaId(Exact(BuildAreaIdPayload(area)));
    // The area ID comes back as four characters.
    Q2FUZZ_CHECK(areaBack && areaBack->size() == 4);
    // The returned hex value equals the typed one when it reads within 0xFFFF, and 1 when it does
    // not.
    Q2FUZZ_CHECK(HexFieldValue(*areaBack) == HexFieldValue(area, 0xFFFF).value_or(1));

    const int m8 = in.SmallInt();
    Q2FUZZ_CHECK(DecodeM8Mode(Exact(BuildM8ModePayload(m8))) == Sent(m8));
    std::array<M8ChannelTexts, kM8ChannelCount> texts;
    // Stays true only if every channel's three texts parse; one bad channel refuses the whole
    // table.
    bool read = true;
    for (M8ChannelTexts& t : texts) {
        t = {in.Bool(), Number(in), Number(in), Number(in)};
        read = read && DecimalFieldValue(t.id, 0xFFFF) && DecimalFieldValue(t.power, 0xFF) &&
               DecimalFieldValue(t.delay, 0xFFFF);
    }
    const QByteArray ch = BuildM8ChannelsPayload(texts);
    // The channel payload opens with the same eight bytes as the get request.
    Q2FUZZ_CHECK(ch.size() == kM8ChannelsLength && ch.left(8) == M8ChannelsGetPayload());
    const auto chBack = DecodeM8Channels(Exact(ch));
    Q2FUZZ_CHECK(chBack.has_value());
    for (int i = 0; i < kM8ChannelCount; ++i) {
        const M8Channel& b = (*chBack)[i];
        if (read)
            Q2FUZZ_CHECK(b.enabled == texts[i].enabled && b.id == DecimalFieldValue(texts[i].id) &&
                         b.power == DecimalFieldValue(texts[i].power) &&
                         b.delay == DecimalFieldValue(texts[i].delay));
        else
            Q2FUZZ_CHECK(b == (M8Channel{true, quint16(i + 1), 5, 15}));
    }
}

// Round-trips the Wiegand mode, the four Wiegand IDs, the keypad record and the series-86 touch
// record.
void WiegandAndKeypad(FuzzInput& in) {
    const WiegandMode w{in.SmallInt(), in.SmallInt(), in.SmallInt(), in.SmallInt(), in.Bool()};
    const QByteArray wp = BuildWiegandModePayload(w);
    Q2FUZZ_CHECK(wp.size() == kReaderAnswerLength);
    // Any unselected combo sends the defaults 0, 0, 1, 0 for all four combos; reverseUid is kept.
    const bool chosen = w.idMode >= 0 && w.rs485Mode >= 0 && w.rs485Bits >= 0 && w.wie34 >= 0;
    Q2FUZZ_CHECK(DecodeWiegandMode(Exact(wp)) ==
                 (chosen ? WiegandMode{Sent(w.idMode), Sent(w.rs485Mode), Sent(w.rs485Bits),
                                       Sent(w.wie34), w.reverseUid}
                         : WiegandMode{0, 0, 1, 0, w.reverseUid}));

    std::array<QString, 4> ids;
    // All four IDs must parse within 16 bits; otherwise the IDs read back as 1 to 4.
    bool read = true;
    for (QString& id : ids) {
        id = Number(in);
        read = read && DecimalFieldValue(id, 0xFFFF);
    }
    const QByteArray ip = BuildWiegandIdsPayload(ids);
    Q2FUZZ_CHECK(ip.size() == kReaderAnswerLength);
    const auto idsBack = DecodeWiegandIds(Exact(ip));
    Q2FUZZ_CHECK(idsBack.has_value());
    for (int i = 0; i < 4; ++i)
        Q2FUZZ_CHECK(DecimalFieldValue((*idsBack)[i]) ==
                     (read ? DecimalFieldValue(ids[i]) : std::optional<quint32>(i + 1)));

    KeypadTexts k{Number(in), in.SmallInt(), Number(in), Number(in), Number(in), Number(in)};
    const QByteArray kp = BuildKeypadPayload(k);
    Q2FUZZ_CHECK(kp.size() == kReaderAnswerLength);
    const auto kb = DecodeKeypad(Exact(kp));
    Q2FUZZ_CHECK(kb.has_value());
    // The keypad record is accepted only with a key mode chosen and all five numbers within a
    // byte.
    bool keyRead = k.keyMode >= 0;
    for (const QString* t :
         {&k.keyNumber, &k.statusNumber, &k.statusDelay, &k.touchLevel, &k.backlightTime})
        keyRead = keyRead && DecimalFieldValue(*t, 0xFF);
    // Leading zeros and similar text are normalised before comparing, for example "007" becomes
    // "7".
    if (keyRead) {
        // The device shows the numbers as plain decimals.
        for (QString* t :
             {&k.keyNumber, &k.statusNumber, &k.statusDelay, &k.touchLevel, &k.backlightTime})
            *t = QString::number(*DecimalFieldValue(*t));
        k.keyMode = Sent(k.keyMode);
        Q2FUZZ_CHECK(*kb == k);
    } else {
        // A refused keypad record sends this fixed default.
        Q2FUZZ_CHECK(kp == QByteArray::fromHex("04000005011E0000"));
    }

    const Vk86Touch touch{in.SmallInt(), in.SmallInt(), in.SmallInt(), in.SmallInt()};
    const QByteArray tp = Build86TouchPayload(touch);
    Q2FUZZ_CHECK(tp.size() == k86TouchLength);
    // An unselected touch combo sends the defaults 0, 0, 1, 1 for all four fields.
    const bool touchChosen =
        touch.rfidMode >= 0 && touch.touchKey >= 0 && touch.irSensor >= 0 && touch.irPower >= 0;
    Q2FUZZ_CHECK(Decode86Touch(Exact(tp)) ==
                 (touchChosen
                      ? Vk86Touch{touch.rfidMode, touch.touchKey, touch.irSensor, touch.irPower}
                      : Vk86Touch{0, 0, 1, 1}));
}

// The text with each lone half of a pair as U+FFFD, as its UTF-8 carries it.
QString Whole(const QString& t) {
    // Character by character: a UTF-32 decode of the whole would drop a U+FEFF in front.
    QString w;
    // Rebuilds the text from its UCS-4 code points one at a time, one or two UTF-16 units each.
    for (const char32_t c : t.toUcs4()) w.append(QStringView(QChar::fromUcs4(c)));
    return w;
}

// The name as the device keeps it: whole characters only, at most 16 bytes of UTF-8.
void CheckBtName(const QString& name, const QString& back) {
    const QString whole = Whole(name);
    // The device reads the name only up to its first zero character, so the comparison stops
    // there.
    const QString upToZero =
        whole.left(whole.indexOf(QChar(0)) < 0 ? whole.size() : whole.indexOf(QChar(0)));
    // What comes back is always a leading part of the sent name, or empty.
    Q2FUZZ_CHECK(back.isEmpty() || upToZero.startsWith(back));
    Q2FUZZ_CHECK(back.toUtf8().size() <= 16);
    // A name never ends in half a surrogate pair.
    Q2FUZZ_CHECK(back.isEmpty() || !back.back().isHighSurrogate());
    // A shortened name must have stopped because the next whole character would not fit. For
    // example, 15 bytes plus a 2-byte character gives 17, which is more than 16.
    if (back.size() < upToZero.size()) {
        // The next character did not fit.
        const int next = upToZero.at(back.size()).isHighSurrogate() ? 2 : 1;
        Q2FUZZ_CHECK(back.toUtf8().size() + upToZero.mid(back.size(), next).toUtf8().size() > 16);
    }
}

// Builds the series-86 BT/PLEVO record from drawn texts, checks its PIN, name, gain and
// round-trip, then round-trips the series-86 DI/DO record.
void Series86Records(FuzzInput& in) {
    Vk86BtPlevoTexts t;
    t.plevoMode = in.SmallInt();
    t.rssi = Number(in);
    t.sameTag = Number(in);
    t.gain = Number(in);
    t.areaId1 = Number(in);
    t.areaId2 = Number(in);
    t.btMode = in.SmallInt();
    t.btSame = Number(in);
    t.btVersion = in.SmallInt();
    t.btPin = in.Text();
    t.btName = in.Text();
    const auto pin = BtPinBytes(t.btPin);
    if (pin) {
        // An accepted PIN is four bytes, typed as at most four characters, and the typed text is
        // the start of those bytes.
        Q2FUZZ_CHECK(pin->size() == 4 && t.btPin.size() <= 4);
        Q2FUZZ_CHECK(QString::fromLatin1(*pin).startsWith(t.btPin));
    }
    const QByteArray nameBytes = BtNameBytes(t.btName);
    // The name field is always 16 bytes, even for an empty or overlong name.
    Q2FUZZ_CHECK(nameBytes.size() == 16);

    const CheckedPayload p = Build86BtPlevoPayload(t);
    // A CheckedPayload is ok exactly when it carries bytes.
    Q2FUZZ_CHECK(p.ok() != p.payload.isEmpty());
    // A refused PIN refuses the whole record.
    if (!pin) Q2FUZZ_CHECK(!p.ok());
    if (p.ok()) {
        Q2FUZZ_CHECK(p.payload.size() == k86RecordLength);
        const auto back = Decode86BtPlevo(Exact(p.payload));
        Q2FUZZ_CHECK(back.has_value());
        const quint32 gain = *DecimalFieldValue(back->gain);
        // Gain comes back within 1 to 13, as ClampedGain makes it from the typed value.
        Q2FUZZ_CHECK(gain >= 1 && gain <= 13);
        Q2FUZZ_CHECK(gain == ClampedGain(*DecimalFieldValue(t.gain)));
        Q2FUZZ_CHECK(back->btPin == QString::fromLatin1(*pin));
        Q2FUZZ_CHECK(DecimalFieldValue(back->rssi) == DecimalFieldValue(t.rssi));
        Q2FUZZ_CHECK(DecimalFieldValue(back->areaId2) == DecimalFieldValue(t.areaId2));
        CheckBtName(t.btName, back->btName);
        // What came back is sent again unchanged (a name with a zero in it excepted: the
        // device reads it up to the zero).
        const CheckedPayload again = Build86BtPlevoPayload(*back);
        // A decoded record must build again; the bytes are identical unless the name had a zero or
        // a lone surrogate.
        Q2FUZZ_CHECK(again.ok());
        if (!t.btName.contains(QChar(0)) && t.btName == Whole(t.btName))
            Q2FUZZ_CHECK(again.payload == p.payload);
    }

    Vk86DiDo d;
    for (bool& m : d.modes) m = in.Bool();
    for (int& c : d.rs485Do) c = in.SmallInt();
    d.message = in.SmallInt();
    for (int& c : d.wiegandDo) c = in.SmallInt();
    for (QString& time : d.outputTimes) time = Number(in);
    // Sometimes the controller preset overwrites the drawn fields before building.
    if (in.Bool()) PresetControllerMode(d);
    const QByteArray dp = Build86DiDoPayload(d);
    Q2FUZZ_CHECK(dp.size() == k86RecordLength);
    const auto db = Decode86DiDo(Exact(dp));
    Q2FUZZ_CHECK(db.has_value());
    // A decoded DI/DO record rebuilds to the very same bytes.
    Q2FUZZ_CHECK(Build86DiDoPayload(*db) == dp);
}

// Checks the BT card request layout, the auto-add request and the answer decoder, and that a card
// clock goes out again unchanged.
void BtCard(FuzzInput& in) {
    BtCardTexts t{in.Text(), in.Text(), in.Text(), in.Bool()};
    // Zero to nine clock bytes, so both padding and cutting are tried.
    const QByteArray clock = in.Bytes(in.Below(10));
    const CheckedPayload p = BuildBtCardPayload(t, clock);
    Q2FUZZ_CHECK(p.ok() != p.payload.isEmpty());
    if (p.ok()) {
        Q2FUZZ_CHECK(p.payload.size() == kBtCardRequestLength);
        Q2FUZZ_CHECK(p.payload.mid(4, 4) == *BtPinBytes(t.btPin));
        Q2FUZZ_CHECK(HexText(p.payload.mid(8, 8)) ==
                     t.uid.trimmed().toUpper().rightJustified(16, u'0'));
        Q2FUZZ_CHECK(p.payload.mid(16, 8) == *PackedPinBytes(t.pin.trimmed()));
        // Bytes 25 onward are the clock cut or zero-padded to seven bytes; a 3-byte clock gets
        // four zeros, and a 9-byte clock loses two bytes.
        Q2FUZZ_CHECK(p.payload.mid(25) == (clock + QByteArray(7, '\0')).left(7));
    }
    const CheckedPayload a = BuildAutoAddCardPayload(t.btPin);
    // The auto-add request is accepted exactly when the BT PIN is.
    Q2FUZZ_CHECK(a.ok() == BtPinBytes(t.btPin).has_value());
    if (a.ok()) Q2FUZZ_CHECK(a.payload.size() == kBtCardRequestLength);

    const Exact answer(in.Bytes(in.Bool() ? kBtCardAnswerLength : in.Byte()));
    const auto r = DecodeBtCard(answer);
    // The answer decodes only at its exact length.
    Q2FUZZ_CHECK(r.has_value() == (answer.bytes().size() == kBtCardAnswerLength));
    if (r) {
        Q2FUZZ_CHECK(r->model.size() == 4 && r->serial.size() == 8 && r->clock7.size() == 7);
        // The card clock goes out again with the next request.
        const CheckedPayload next =
            BuildBtCardPayload({{}, QStringLiteral("1"), {}, false}, r->clock7);
        Q2FUZZ_CHECK(next.ok() && next.payload.right(7) == r->clock7);
    }
}

// Every decoder on an answer of any length.
void Answers(FuzzInput& in) {
    // The answer is a reader-length answer, a series-86 record, or 0 to 255 arbitrary bytes.
    const int shape = in.Below(3);
    const Exact a(in.Bytes(shape == 0   ? kReaderAnswerLength
                           : shape == 1 ? k86RecordLength
                                        : in.Byte()));
    const qsizetype n = a.bytes().size();
    // The interface decoder accepts exactly the reader answer length.
    Q2FUZZ_CHECK(DecodeInterface(a).has_value() == (n == kReaderAnswerLength));
    if (const auto m = DecodeAutoMode(a))
        Q2FUZZ_CHECK(m->encryptIndex >= 0 && m->encryptIndex < kAutoEncryptItems);
    (void)DecodeCardMode(a);
    if (const auto m = DecodeMessageMode(a)) Q2FUZZ_CHECK(m->ledIndex >= 0 && m->ledIndex < 128);
    (void)DecodeDiDoNoNc(a);
    (void)DecodeDiDoState(a);
    (void)DecodeExciter(a);
    // Each decoder that accepts an answer must keep the ranges its builders promise.
    if (const auto id = DecodeAreaId(a)) Q2FUZZ_CHECK(id->size() == 4);
    (void)DecodeM8Mode(a);
    (void)DecodeM8Channels(a);
    (void)DecodeWiegandMode(a);
    (void)DecodeWiegandIds(a);
    (void)DecodeKeypad(a);
    (void)Decode86Touch(a);
    if (const auto t = Decode86BtPlevo(a)) {
        // Both texts end at their first zero byte.
        Q2FUZZ_CHECK(t->btPin.size() <= 4 && !t->btPin.contains(QChar(0)));
        Q2FUZZ_CHECK(!t->btName.contains(QChar(0)));
        const quint32 gain = *DecimalFieldValue(t->gain);
        Q2FUZZ_CHECK(gain >= 1 && gain <= 13);
    }
    // Any decoded DI/DO record must also be buildable without fault.
    if (const auto d = Decode86DiDo(a)) (void)Build86DiDoPayload(*d);
    (void)DecodeBtCard(a);
}

// One case per record family; RunCase gets the table along with the input bytes.
const q2fuzz::Case kCases[] = {
    {"interface, auto, card and message modes", InterfaceAndModes},
    {"DI/DO and exciters", DiDoAndExciters},
    {"Wiegand, keypad, touch", WiegandAndKeypad},
    {"series-86 records", Series86Records},
    {"BT card", BtCard},
    {"answers", Answers},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
