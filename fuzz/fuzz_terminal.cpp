// Payloads and answers of the display terminal (terminal_logic): display settings, titles and
// messages in their fixed fields, the action display, master PINs and cards, the wrong-PIN
// lock-out and the clock. Texts come back as they went, cut only at their field and never
// inside a character.
#include <QDateTime>

#include "cases.h"
#include "terminal_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// Checks set and get payloads for each display setting, when the title mode goes first, and the
// value decoder on any answer.
void Settings(FuzzInput& in) {
    static const DisplaySetting kSettings[] = {
        DisplaySetting::Language, DisplaySetting::Encode,     DisplaySetting::Hour,
        DisplaySetting::Sound,    DisplaySetting::Alarm,      DisplaySetting::TitleMode,
        DisplaySetting::DateType, DisplaySetting::ShowStatus, DisplaySetting::ShowUid};
    const DisplaySetting setting = kSettings[in.Below(9)];
    // The item is either small or a full 32-bit value, so clamping is tried at both ends.
    const int item = in.Bool() ? in.SmallInt() : int(in.U32());
    const QByteArray set = BuildSetSettingPayload(setting, item);
    // Byte 1 of the set payload carries the setting's code.
    Q2FUZZ_CHECK(set.size() == kTerminalRecordLength && quint8(set[1]) == quint8(setting));
    Q2FUZZ_CHECK(DecodeSettingValue(Exact(set)) == q2fuzz::Clamp(item, 0, 0xFF));
    const QByteArray get = BuildGetSettingPayload(setting);
    // The get payload has a zero in byte 0 and the same setting byte as the set payload.
    Q2FUZZ_CHECK(get.size() == kTerminalRecordLength && get[0] == 0 && get[1] == set[1]);

    const int mode = in.Below(4);
    const auto slot = TextSlot(in.Below(4));
    // A title mode is sent first only in auto mode, and only for a title slot.
    if (const auto first = TitleModeBeforeTitle(mode, slot))
        Q2FUZZ_CHECK(mode == kTitleModeAuto &&
                     (slot == TextSlot::Title1 || slot == TextSlot::Title2));

    const Exact answer(in.Bytes(in.Bool() ? kTerminalRecordLength : in.Byte()));
    if (const auto v = DecodeSettingValue(answer)) Q2FUZZ_CHECK(*v >= 0 && *v <= 0xFF);
}

// `back` is what a field of `units` code units keeps of `text`: its start up to the first zero,
// all of it when it fits, else cut at the field without half a pair.
void CheckFieldText(const QString& text, const QString& back, int units) {
    const qsizetype zero = text.indexOf(QChar(0));
    const QString upToZero = zero < 0 ? text : text.left(zero);
    Q2FUZZ_CHECK(back.isEmpty() || upToZero.startsWith(back));
    Q2FUZZ_CHECK(back.size() <= units);
    // When the text fits before its first zero, or fills the field exactly with nothing behind, it
    // comes back whole.
    if (upToZero.size() < units || (upToZero.size() == units && text.size() == units)) {
        Q2FUZZ_CHECK(back == upToZero);
    } else if (upToZero.size() == units) {
        // Cut at the field with a zero behind it: a high half at the cut may go.
        Q2FUZZ_CHECK(back == upToZero ||
                     (back == upToZero.chopped(1) && upToZero.back().isHighSurrogate()));
    } else {
        // A high half at the cut is left out with its pair.
        Q2FUZZ_CHECK(back.size() == units ||
                     (back.size() == units - 1 && upToZero.at(units - 1).isHighSurrogate()));
        // A high half sitting at the last unit of the field is always dropped.
        Q2FUZZ_CHECK(!upToZero.at(units - 1).isHighSurrogate() || back.size() == units - 1);
    }
}

void Texts(FuzzInput& in) {
    const auto slot = TextSlot(in.Below(4));
    QString text;
    // One to three drawn texts are joined, so fields overflow often.
    for (int n = in.Below(3); n >= 0; --n) text += in.Text();
    const quint8 flags = IndicatorFlags(in.Bool(), in.Bool(), in.Bool());
    const int field = TextFieldBytes(slot);
    const QByteArray p = BuildSetTextPayload(slot, text, flags);
    // An 8-byte header and then the field; a 32-byte field keeps 16 UTF-16 units.
    Q2FUZZ_CHECK(p.size() == 8 + field);
    Q2FUZZ_CHECK(p.left(8) == TextHeader(slot, flags) &&
                 BuildGetTextPayload(slot) == TextHeader(slot));
    const auto back = DecodeTextAnswer(Exact(p), slot);
    Q2FUZZ_CHECK(back.has_value());
    CheckFieldText(text, *back, field / 2);

    const bool beep = in.Bool(), led = in.Bool();
    const QByteArray title = BuildRealTitlePayload(text, beep, led);
    Q2FUZZ_CHECK(title.size() == 8 + 32 && quint8(title[3]) == IndicatorFlags(beep, led));
    // The real-title payload is decoded as Title2, whose 32-byte field keeps 16 units.
    CheckFieldText(text, *DecodeTextAnswer(Exact(title), TextSlot::Title2), 16);

    Q2FUZZ_CHECK(BuildClearTitleMessagePayload().size() == 8 + 128);
    Q2FUZZ_CHECK(BuildOffMessagePayload().size() == 8);
    const Exact answer(in.Bytes(in.Byte()));
    if (const auto t = DecodeTextAnswer(answer, slot))
        Q2FUZZ_CHECK(t->size() <= field / 2 && !t->contains(QChar(0)));
}

void ActionDisplay(FuzzInput& in) {
    const auto kind = ActionDisplayKind(in.Below(3));
    const int action = in.SmallInt();
    const QString holder = in.Text(), uid = in.Text(), name = in.Text();
    const QByteArray p = BuildActionDisplayPayload(kind, action, holder, uid, name);
    // The Name kind adds a 64-byte name field after the 16 bytes.
    Q2FUZZ_CHECK(p.size() == (kind == ActionDisplayKind::Name ? 16 + 64 : 16));
    Q2FUZZ_CHECK(quint8(p[1]) == ActionCode(action) && p[3] == 0x05);
    // Bytes 4 to 7 are the holder's hex value, big-endian, or 1 when it does not read. For
    // example, "1A2B" gives 00 00 1A 2B.
    Q2FUZZ_CHECK((quint32(quint8(p[4])) << 24 | quint8(p[5]) << 16 | quint8(p[6]) << 8 |
                  quint8(p[7])) == HexFieldValue(holder).value_or(1));
    // The UID's leading pairs, as far as they read, in the order typed.
    const QByteArray u = LeftAlignedUidBytes(uid);
    Q2FUZZ_CHECK(u.size() == 8);
    const QString t = uid.trimmed();
    int pairs = 0;
    // Counts up to eight leading pairs of hex digits; "AB1G" counts one pair.
    while (pairs < 8 && 2 * pairs + 1 < t.size() && IsHexDigit(t.at(2 * pairs)) &&
           IsHexDigit(t.at(2 * pairs + 1)))
        ++pairs;
    Q2FUZZ_CHECK(HexText(u.left(pairs)) == t.left(2 * pairs).toUpper());
    // Only the Holder kind leaves the UID out of bytes 8 to 15.
    if (kind != ActionDisplayKind::Holder) Q2FUZZ_CHECK(p.mid(8, 8) == u);
}

void Master(FuzzInput& in) {
    const QString numberText = in.Text();
    const MasterNumber n = MasterNumberFromText(numberText);
    // The number is always 1 to 3; rewrite is set when the typed text is not a decimal from 1 to
    // 3, so "4" is rewritten.
    Q2FUZZ_CHECK(n.number >= 1 && n.number <= 3);
    Q2FUZZ_CHECK(n.rewrite ==
                 !(DecimalFieldValue(numberText) >= 1u && DecimalFieldValue(numberText) <= 3u));
    const int number = in.SmallInt();

    // A PIN as typed: digits mostly.
    QString pin = in.Text();
    // Half the time the PIN is the first one to eight digits of a number.
    if (in.Bool()) pin = QString::number(in.U32()).left(1 + in.Below(8));
    if (const auto p = BuildSetMasterPinPayload(number, pin)) {
        Q2FUZZ_CHECK(p->size() == kMasterAnswerLength);
        Q2FUZZ_CHECK(p->left(8) == MasterHeader(number, MasterKind::Pin));
        bool digits = pin.size() <= 16;
        for (QChar c : pin) digits = digits && IsDecDigit(c);
        // A PIN reads back only when it is at most 16 decimal digits.
        if (digits) Q2FUZZ_CHECK(DecodeMasterPin(Exact(*p)) == pin);
    }
    const QString card = in.Text();
    const auto c = BuildSetMasterCardPayload(number, card);
    // A card payload exists exactly when the UID parses; it reads back as 16 uppercase hex digits.
    Q2FUZZ_CHECK(c.has_value() == CardUidBytes(card).has_value());
    if (c) {
        Q2FUZZ_CHECK(c->size() == kMasterAnswerLength && quint8((*c)[3]) == 2);
        Q2FUZZ_CHECK(DecodeMasterCard(Exact(*c)) ==
                     card.trimmed().toUpper().rightJustified(16, u'0'));
    }
    Q2FUZZ_CHECK(quint8(MasterHeader(number, MasterKind::Card)[1]) <= 2);
    const Exact answer(in.Bytes(in.Bool() ? kMasterAnswerLength : in.Byte()));
    (void)DecodeMasterPin(answer);
    (void)DecodeMasterCard(answer);
}

void PinErrorAndClock(FuzzInput& in) {
    const QString count = in.Bool() ? QString::number(in.U32() >> in.Below(32)) : in.Text();
    const QString delay = in.Bool() ? QString::number(in.U16()) : in.Text();
    const bool alarm = in.Bool();
    const PinErrorSettings s = PinErrorFromFields(count, delay, alarm);
    const auto c = DecimalFieldValue(count, 0xFFFF), d = DecimalFieldValue(delay, 0xFFFF);
    // Both fields must parse; otherwise the defaults are count 5 and delay 30, with the alarm
    // kept.
    Q2FUZZ_CHECK(s == (c && d ? PinErrorSettings{quint16(*c), quint16(*d), alarm}
                              : PinErrorSettings{5, 30, alarm}));
    const QByteArray p = BuildPinErrorPayload(s);
    Q2FUZZ_CHECK(p.size() == kTerminalRecordLength);
    Q2FUZZ_CHECK(DecodePinError(Exact(p)) == s);

    // The day stays at 28 or below, so every drawn date is valid.
    const QDateTime local(QDate(1 + in.Below(9999), 1 + in.Below(12), 1 + in.Below(28)),
                          QTime(in.Below(24), in.Below(60), in.Below(60)));
    // The clock record carries the PC's clock as the page shows it.
    const QByteArray record = DateTimeRecord(local);
    Q2FUZZ_CHECK(record.size() == 8);
    const auto fields = DateTimeAt(record, 0);
    Q2FUZZ_CHECK(fields && fields->year == local.date().year() &&
                 fields->month == local.date().month() && fields->day == local.date().day() &&
                 fields->hour == local.time().hour() && fields->minute == local.time().minute() &&
                 fields->second == local.time().second());
    // The PC clock text and the decoded record show the same time.
    Q2FUZZ_CHECK(PcClockText(local) == fields->text());

    const Exact answer(in.Bytes(in.Bool() ? kTerminalRecordLength : in.Byte()));
    (void)DecodePinError(answer);
    (void)DateTimeRecordText(answer);
}

const q2fuzz::Case kCases[] = {
    {"settings", Settings},
    {"titles and messages", Texts},
    {"action display", ActionDisplay},
    {"master PIN and card", Master},
    {"PIN error and clock", PinErrorAndClock},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
