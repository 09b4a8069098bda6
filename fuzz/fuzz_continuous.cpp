// The continuous tests and the factory station (continuous_logic, factory_station_logic,
// defaults_logic): poll answers of any length read as Auto Read, the Wiegand card test and the
// station show them, the station's input and output sequences, and the operator's CSV record,
// which must read back cell for cell.
#include <QDateTime>

#include "cases.h"
#include "continuous_logic.h"
#include "defaults_logic.h"
#include "factory_station_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// A poll answer: mostly a record type the readers send, in front of arbitrary bytes.
QByteArray Poll(FuzzInput& in) {
    // Eight entries, matching the Below(8) index: named record types mixed with other values.
    static const quint16 kTypes[] = {0x0000, 0x0201,           kPollKey,        kPollPin,
                                     0x6FFF, kPollStoredFirst, kPollStoredCard, 0xFFFF};
    const int shape = in.Below(4);
    // The lengths 16, 24, 56 to 63 or any Byte() value straddle the thresholds that the checks
    // test (16, 24, 55).
    QByteArray b = in.Bytes(shape == 0   ? 16
                            : shape == 1 ? 24
                            : shape == 2 ? 56 + in.Below(8)
                                         : in.Byte());
    // The type is written big-endian over the first two bytes, and only when they exist.
    if (b.size() >= 2 && in.Bool()) {
        const quint16 type = kTypes[in.Below(8)];
        b[0] = char(type >> 8);
        b[1] = char(type & 0xFF);
    }
    return b;
}

bool IsHexText(const QString& t) {
    // An empty text counts as hex.
    for (QChar c : t)
        if (!IsHexDigit(c)) return false;
    return true;
}

void PollRecords(FuzzInput& in) {
    const Exact poll(Poll(in));
    const qsizetype n = poll.bytes().size();
    // The type is read big-endian, and is 0 for answers shorter than two bytes.
    const quint16 type =
        n >= 2 ? quint16((quint8(poll.bytes()[0]) << 8) | quint8(poll.bytes()[1])) : 0;

    const auto inputs = PollInputText(poll);
    // Input text exists only for answers longer than 5 bytes: four characters, each 0 or 1.
    Q2FUZZ_CHECK(inputs.has_value() == (n > 5));
    if (inputs)
        Q2FUZZ_CHECK(inputs->size() == 4 && QString(*inputs).remove(u'0').remove(u'1').isEmpty());

    const QString text = PollText(poll);
    // At most 16 characters and never a NUL.
    Q2FUZZ_CHECK(text.size() <= 16 && !text.contains(QChar(0)));

    const PollReading r = ReadPollRecord(poll);
    Q2FUZZ_CHECK(r.typeText.has_value() == (n >= 16));
    if (r.typeText) Q2FUZZ_CHECK(r.typeText->size() == 4);
    // A type text appears only from 16 bytes up, and a live record is always fresh.
    Q2FUZZ_CHECK(!r.live || r.fresh);
    if (n >= 16 && type < kPollStoredFirst) {
        Q2FUZZ_CHECK(r.live && r.idText.has_value());
        if (type != kPollKey && type != kPollPin)
            Q2FUZZ_CHECK(r.idText->size() == (n < 24 ? 16 : 16 + 3 + 16));
    }
    if (n >= 16 && type == kPollStoredCard) {
        // A stored card has an ID only beyond 55 bytes, and it is fresh exactly then.
        Q2FUZZ_CHECK(r.idText.has_value() == (n > 55));
        Q2FUZZ_CHECK(r.fresh == r.idText.has_value());
    }
    // A record time appears only for stored types of at least 23 bytes.
    if (r.recordTime) Q2FUZZ_CHECK(type >= kPollStoredFirst && n >= 23);
    for (int longBytes : {4, 8})
        if (const auto number = StoredCardNumber(poll, longBytes))
            Q2FUZZ_CHECK(IsHexText(*number) &&
                         (number->size() == 2 * longBytes || number->size() <= 10));

    if (const auto w = ReadWiegandRecord(poll)) {
        Q2FUZZ_CHECK(n == kWiegandRecordLength);
        // Only the exact record length decodes, with a panel from −1 to 3.
        Q2FUZZ_CHECK(w->panel >= -1 && w->panel <= 3);
    }
    if (const auto lamps = InputLamps(poll))
        Q2FUZZ_CHECK(n == 8 && ChannelMask(*lamps) ==
                                   ((quint8(poll.bytes()[0]) << 8) | quint8(poll.bytes()[1])));

    const int message = in.SmallInt();
    const QByteArray m = AutoReadMessagePayload(message);
    Q2FUZZ_CHECK(m.size() == 8);
    // Messages outside 1 to 6 fall back to 1, so 0 and 7 both send 1.
    Q2FUZZ_CHECK(quint8(m[1]) == (message >= 1 && message <= 6 ? message : 1));

    const quint16 mask = in.U16(), last = in.U16();
    const QByteArray d = AutoDiDoRequest(mask, last);
    // No request goes out when the mask equals the last one sent. Otherwise the request must
    // decode as a state whose outputs are the mask.
    if (mask == last) {
        Q2FUZZ_CHECK(d.isEmpty());
    } else {
        const auto state = DecodeDiDoState(Exact(d));
        Q2FUZZ_CHECK(state && state->outputs == mask);
    }
    // The pause is never negative, whatever the text.
    Q2FUZZ_CHECK(PassPauseMs(in.Text()) >= 0);
}

void StationCardCheck(FuzzInput& in) {
    const Exact poll(Poll(in));
    const qsizetype n = poll.bytes().size();
    // What the operator typed: the card itself (other case, blanks around it) or anything.
    QString expected = in.Text();
    if (n >= 16 && in.Bool()) {
        // The card's hex as typed in lower case, sometimes with a blank and a tab around it, to
        // test that matching is trimmed and ignores case.
        expected = PollBytesHex(poll, 11, 8).toLower();
        if (in.Bool()) expected = QStringLiteral(" ") + expected + QStringLiteral("\t");
    }
    const StationCard c = ReadStationCard(poll, expected);
    if (n < 16) {
        // Answers under 16 bytes give the default record.
        Q2FUZZ_CHECK(c == StationCard{});
        return;
    }
    const quint16 type = quint16((quint8(poll.bytes()[0]) << 8) | quint8(poll.bytes()[1]));
    if (c.matches)
        Q2FUZZ_CHECK(c.cardText &&
                     c.cardText->compare(expected.trimmed(), Qt::CaseInsensitive) == 0);
    // A message code comes for live types other than key, and for stored types never.
    Q2FUZZ_CHECK(c.messageCode.has_value() == (type < kPollStoredFirst && type != kPollKey));
    if (c.messageCode) {
        // Code 1 on a match, 3 otherwise.
        Q2FUZZ_CHECK(*c.messageCode == (c.matches ? 1 : 3));
        // A live card typed as it reads always matches.
        if (expected.trimmed().compare(PollBytesHex(poll, 11, 8), Qt::CaseInsensitive) == 0)
            Q2FUZZ_CHECK(c.matches);
    }
}

void StationSequences(FuzzInput& in) {
    // Real models mixed with any 16-bit value.
    static const quint16 kModels[] = {0x0103, 0x0131, 0x0301, 0x0601, 0x0101, 0x0701, 0x8011};
    const quint16 model = in.Bool() ? kModels[in.Below(7)] : in.U16();
    // Bitwise models collect input bits (0 to 255), and the others count steps (0 to 4).
    const bool bitwise = BitwiseInputTestModel(model);
    int progress = 0;
    bool passed = false;
    // Up to 23 steps, stopping when the input runs out.
    for (int steps = in.Below(24); steps > 0 && !in.empty(); --steps) {
        static const char* const kInputs[] = {"0000", "1100", "1000", "0100", "1111", "0011"};
        const QString inputs = in.Bool() ? QString::fromLatin1(kInputs[in.Below(6)]) : in.Text();
        const int next = NextInputProgress(model, progress, inputs);
        Q2FUZZ_CHECK(next >= 0 && next <= (bitwise ? 255 : 4));
        // Bits once seen stay; the sequence never goes back.
        if (bitwise)
            Q2FUZZ_CHECK((next & progress) == progress);
        else
            Q2FUZZ_CHECK(next >= progress);
        progress = next;
        // Once passed, the test stays passed for every later step.
        if (passed) Q2FUZZ_CHECK(InputTestPassed(model, progress));
        passed = InputTestPassed(model, progress);
    }

    quint16 pattern = in.Bool() ? in.U16() : 0;
    for (int i = 0; i < 6; ++i) {
        pattern = NextOutputPattern(pattern);
        // From any start, even 0xFFFF, each step gives no output or a single one of the low four.
        Q2FUZZ_CHECK(pattern == 0 || pattern == 1 || pattern == 2 || pattern == 4 || pattern == 8);
    }
    const int counter = in.SmallInt(), state = in.Below(12);
    const OutputTick tick = CountOutputPass(counter, state);
    // A due tick resets the counter to 0, and otherwise the counter goes up by one.
    Q2FUZZ_CHECK(tick.due ? tick.counter == 0 : tick.counter == counter + 1);
    const PollFailure f = AfterFailedPoll(state, in.Below(3));
    // Removal always leaves the reader waiting with no failures counted.
    Q2FUZZ_CHECK(!f.removed || (f.state == kStationWaiting && f.failures == 0));

    // Defaults that come from the device or another field.
    const int led = DefaultMessageLedItem(model);
    Q2FUZZ_CHECK(led == 3 || led == 4);
    // The exciter's area ID from an S/N of eight hex digits is one the area field sends.
    const bool hexSerial = in.Bool();
    const QString serial =
        hexSerial ? QString::number(in.U32(), 16).rightJustified(8, u'0') : in.Text();
    const QString area = DefaultExciterAreaId(serial);
    Q2FUZZ_CHECK(area.size() <= 4);
    // The area ID has at most 4 characters, and from a hex S/N it parses within 0xFFFF.
    if (hexSerial) Q2FUZZ_CHECK(HexFieldValue(area, 0xFFFF).has_value());
}

// A CSV reader for the record: quoted cells with doubled quotes, lines ending in CR LF.
QList<QStringList> ReadCsv(const QString& text) {
    // A line is added only at CR LF, so text that does not end in CR LF fails the final check.
    QList<QStringList> lines;
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote yields one quote: "a""b" reads as a"b.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells << cell;
            cell.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            cells << cell;
            lines << cells;
            cells.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // The text must end outside quotes, after a complete line.
    Q2FUZZ_CHECK(!quoted && cell.isEmpty() && cells.isEmpty());
    return lines;
}

// A text as it comes back from UTF-8 (a lone half of a pair does not), in the middle of the
// file (where a U+FEFF is a character, not a byte-order mark).
QString ThroughUtf8(const QString& t) {
    // The leading "x" keeps a leading U+FEFF from being taken as a byte-order mark, and mid(1)
    // drops the "x" again.
    return QString::fromUtf8(QByteArray("x") + t.toUtf8()).mid(1);
}

void RecordCsv(FuzzInput& in) {
    QList<StationRecordRow> rows;
    // Up to 3 rows.
    for (int n = in.Below(4); n > 0; --n) {
        StationReader r;
        r.state = in.Below(12);
        r.inputsPassed = in.Bool();
        r.cardMatched = in.Bool();
        r.serialGiven = in.Text();
        r.serialRead = in.Text();
        r.name = in.Text();
        r.outputsSent = in.Below(3);
        r.outputsFailed = in.Below(3);
        const bool checkCard = in.Bool(), stopped = in.Bool();
        // Any 32-bit second count, taken as UTC.
        const QDateTime time = QDateTime::fromSecsSinceEpoch(qint64(in.U32()), Qt::UTC);
        const StationRecordRow row = RecordRowFor(r, checkCard, stopped, time);
        Q2FUZZ_CHECK(!row.result.isEmpty());
        // The result is PASS exactly when the reader finished.
        Q2FUZZ_CHECK((row.result == QLatin1String("PASS")) == (r.state == kStationFinished));
        rows << row;
    }
    const QByteArray csv = StationRecordCsv(rows);
    // The file begins with the UTF-8 byte-order mark, and mid(3) drops it before reading.
    Q2FUZZ_CHECK(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> lines = ReadCsv(QString::fromUtf8(csv.mid(3)));
    // A header line, then one line per row, each with 8 cells.
    Q2FUZZ_CHECK(lines.size() == rows.size() + 1);
    for (const QStringList& line : lines) Q2FUZZ_CHECK(line.size() == 8);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& cells = lines[i + 1];
        // Cells 1 to 3 hold the texts as they come through UTF-8, and cell 7 holds the result.
        Q2FUZZ_CHECK(cells[1] == ThroughUtf8(rows[i].serialGiven));
        Q2FUZZ_CHECK(cells[2] == ThroughUtf8(rows[i].serialRead));
        Q2FUZZ_CHECK(cells[3] == ThroughUtf8(rows[i].name));
        Q2FUZZ_CHECK(cells[7] == rows[i].result);
    }
}

// Chosen by the first byte modulo 4; reordering redirects stored inputs.
const q2fuzz::Case kCases[] = {
    {"poll records", PollRecords},
    {"station card", StationCardCheck},
    {"input and output sequences, defaults", StationSequences},
    {"record CSV", RecordCsv},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // It always returns 0.
    return q2fuzz::RunCase(kCases, data, size);
}
