// The shared field rules of every page (fields_logic) and the addressing and key texts of the
// link (frame.h, linesettings.h): each text rule is run on arbitrary text, and where a rule has
// a way back, the way back must give what went in.
#include <QDateTime>

#include "cases.h"
#include "fields_logic.h"
#include "frame.h"
#include "linesettings.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

using namespace q2;
using q2fuzz::FuzzInput;

namespace {

void Numbers(FuzzInput& in) {
    const QString t = in.Text();
    const quint32 max = in.Bool() ? in.U32() : 0xFFFFFFFFu;
    if (const auto v = HexFieldValue(t, max)) Q2FUZZ_CHECK(*v <= max);
    if (const auto v = DecimalFieldValue(t, max)) Q2FUZZ_CHECK(*v <= max);
    (void)HexText(in.Chunk(), in.Text());
}

void CardUid(FuzzInput& in) {
    const QString t = in.Text();
    if (const auto b = CardUidBytes(t)) {
        Q2FUZZ_CHECK(b->size() == 8);
        // Back as 16 digits: the text typed, padded on the left, upper case.
        Q2FUZZ_CHECK(CardUidText(*b) == t.trimmed().toUpper().rightJustified(16, u'0'));
    }
    (void)CardUidText(in.Chunk());
}

void PackedPin(FuzzInput& in) {
    const QString t = in.Text();
    if (const auto b = PackedPinBytes(t)) {
        Q2FUZZ_CHECK(b->size() == 8);
        // Digits 0-9 read back as typed.
        bool digits = t.size() <= 16;
        for (const QChar c : t) digits = digits && IsDecDigit(c);
        if (digits) Q2FUZZ_CHECK(PackedPinText(*b) == t);
    }
    (void)PackedPinText(in.Chunk());
}

void TerminalText(FuzzInput& in) {
    const QString t = in.Text();
    const int field = in.SmallInt();
    const QByteArray b = TerminalTextBytes(t, field);
    Q2FUZZ_CHECK(b.size() == qMax(0, field));
    const QString back = TerminalTextFrom(b);
    Q2FUZZ_CHECK(back.size() <= t.size());
    Q2FUZZ_CHECK(t.startsWith(back) || t.contains(QChar(0)));
    // Never half a pair at the cut.
    if (!back.isEmpty() && back.size() < t.size() && !t.contains(QChar(0)))
        Q2FUZZ_CHECK(!back.back().isHighSurrogate() || !t.at(back.size()).isLowSurrogate());
    (void)TerminalTextFrom(in.Chunk());
}

void DateTimeRecords(FuzzInput& in) {
    const QByteArray b = in.Chunk();
    const int offset = in.SmallInt();
    if (const auto f = DateTimeAt(b, offset)) (void)f->text();
    if (const auto f = DateMinuteAt(b, offset)) (void)f->minuteText();
    (void)DateTimeRecordText(b);
}

void DateTimeText(FuzzInput& in) {
    const QString t = in.Text();
    if (const auto d = ParseLocalDateTime(t)) {
        Q2FUZZ_CHECK(d->isValid());
        // What reads as a date and time goes into a record and back unchanged.
        const QByteArray record = DateTimeRecord(*d, in.Byte());
        Q2FUZZ_CHECK(record.size() == 8);
        const auto f = DateTimeAt(record, 0);
        Q2FUZZ_CHECK(f && f->year == d->date().year() && f->month == d->date().month() &&
                     f->day == d->date().day() && f->minute == d->time().minute());
        Q2FUZZ_CHECK(DateMinuteRecord(*d).size() == 6);
    }
    (void)NotDateTimeText(t);
}

void AddressingTexts(FuzzInput& in) {
    const QString t = in.Text();
    (void)DeviceIdFromText(t);
    (void)SerialFromText(t);
    (void)PinFromText(t);
    (void)ModuleIdFromText(t);
    (void)PortFromText(t);
    const int bytes = q2fuzz::Clamp(in.SmallInt(), -1, 40);
    if (const auto k = KeyFromText(t, bytes)) Q2FUZZ_CHECK(k->size() == bytes);
}

void LineTexts(FuzzInput& in) {
    const QString mode = in.Text();
    (void)ParseModeString(mode);
    const LineSelection current{in.SmallInt(), in.SmallInt(), in.SmallInt(), in.SmallInt()};
    (void)LineSelectionFromMode(mode, BaudItems(), current);
    (void)BuildLineSettings(in.Text(), in.SmallInt(), in.SmallInt(), in.SmallInt());
    QStringList listed;
    for (int n = in.Below(4); n > 0; --n) listed << in.Text();
    (void)ChoosePort(listed, in.Text(), in.Bool() ? ComFallbackNames() : QStringList());
}

const q2fuzz::Case kCases[] = {
    {"numbers", Numbers},
    {"card UID", CardUid},
    {"packed PIN", PackedPin},
    {"terminal text", TerminalText},
    {"date-time records", DateTimeRecords},
    {"date-time text", DateTimeText},
    {"addressing and key texts", AddressingTexts},
    {"line settings", LineTexts},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return q2fuzz::RunCase(kCases, data, size);
}
