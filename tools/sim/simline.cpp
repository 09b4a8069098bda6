/*
 * Reads the text form of production-line readers and plays the line itself: ProductionLine holds a
 * queue of LineReader entries and the index of the current one. Add starts the line at reader 0. A
 * reader is put on the link by resetting the unit and giving it the reader's identity. Before then
 * feeds it inputs and the card poll by poll, and After takes it away once its polls are used up.
 * Between readers, Unanswered counts requests towards the next reader's gap. Clear returns to a
 * default line that is not running.
 */
#include "simline.h"

#include <algorithm>

#include "argtext.h"

namespace q2sim {
namespace {

constexpr quint16 kPoll = 0x0101;
constexpr quint16 kGetDevice = 0x0001;
constexpr quint16 kVersion = 0x0003;
constexpr quint16 kRestart = 0x000F;
constexpr quint8 kInitialMode = 2;
constexpr int kFactorySerialLength = 8;
constexpr int kFactoryNameLength = 16;
constexpr int kMaxNameLength = 12;
// Polls a reader stays on the link once it has shown its inputs and card.
constexpr int kPollsAfterTests = 2;

// "1100": DI1 and DI2 on, DI3 and DI4 off.
std::optional<quint16> InputWord(const QString& text) {
    // Character i sets bit i, so "1100" gives 0x0003 and "1010" gives 0x0005; any character other
    // than 0 or 1 rejects the word.
    if (text.size() != 4) return std::nullopt;
    quint16 word = 0;
    for (int i = 0; i < 4; ++i) {
        if (text.at(i) == QLatin1Char('1'))
            word |= quint16(1u << i);
        else if (text.at(i) != QLatin1Char('0'))
            return std::nullopt;
    }
    return word;
}

}  // namespace

int LineReader::cardPoll() const {
    // Without cardAt the card comes with the last input: three inputs give poll 3, and no inputs
    // give poll 1.
    return cardAt > 0 ? cardAt : std::max(1, int(inputs.size()));
}

int LineReader::pollsOnLink() const {
    if (polls > 0) return polls;
    // Three inputs and a card with cardAt=5 give max(3,5)+2 = 7 polls; a reader with neither
    // inputs nor a card stays for 2 polls.
    const int tests = std::max(int(inputs.size()), card.isEmpty() ? 0 : cardPoll());
    return tests + kPollsAfterTests;
}

std::optional<LineReader> LineReaderFromText(const QString& text, QString* error) {
    LineReader r;
    const auto fail = [error](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    // Fields are read left to right, so a repeated key overrides the earlier one; a repeated
    // "inputs" starts its list over because it is cleared first.
    for (const QString& field : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = field.section(QLatin1Char('='), 0, 0).toLower();
        const QString value = field.section(QLatin1Char('='), 1);
        bool ok = false;
        if (key == QLatin1String("model")) {
            const auto v = CodeFromHex(value);
            if (!v) return fail(QStringLiteral("model=HEX4"));
            r.model = *v;
        } else if (key == QLatin1String("sn")) {
            // The digits are parsed as hex, so "17010001" is carried as 0x17010001. Empty values,
            // values longer than 8 digits and a leading '+' are rejected.
            r.sn = value.toUInt(&ok, 16);
            if (!ok || value.isEmpty() || value.size() > 8 || value.startsWith(QLatin1Char('+')))
                return fail(QStringLiteral("sn=DIGITS8"));
        } else if (key == QLatin1String("id")) {
            const auto v = NonNegativeFromText(value);
            if (!v || *v > 0xFFFF) return fail(QStringLiteral("id=0..65535"));
            r.id = quint16(*v);
        } else if (key == QLatin1String("name")) {
            if (value.isEmpty() || value.size() > kMaxNameLength)
                return fail(QStringLiteral("name=TEXT (1..12 characters)"));
            r.name = value.toLatin1();
        } else if (key == QLatin1String("inputs")) {
            r.inputs.clear();
            for (const QString& part : value.split(QLatin1Char(','))) {
                const auto word = InputWord(part);
                if (!word)
                    return fail(QStringLiteral("inputs=1100,1000,0000 (DI1..DI4 as 1 or 0)"));
                r.inputs << *word;
            }
        } else if (key == QLatin1String("card")) {
            // An odd-length UID gets a leading zero only for the hex check; the card is stored as
            // written.
            if (value.isEmpty() || value.size() > 32 ||
                !BytesFromHex(value.size() % 2 ? QLatin1Char('0') + value : value))
                return fail(QStringLiteral("card=UIDHEX"));
            r.card = value;
        } else if (key == QLatin1String("cardat") || key == QLatin1String("polls") ||
                   key == QLatin1String("gap")) {
            // The conditional expression picks which of the three fields receives the value.
            const auto v = NonNegativeFromText(value);
            if (!v) return fail(key + QStringLiteral("=N"));
            (key == QLatin1String("cardat")  ? r.cardAt
             : key == QLatin1String("polls") ? r.polls
                                             : r.gap) = *v;
        } else if (key == QLatin1String("refuse")) {
            if (value != QLatin1String("sn") && value != QLatin1String("name") &&
                value != QLatin1String("initial"))
                return fail(QStringLiteral("refuse=sn|name|initial"));
            r.refuse = value;
        } else {
            return fail(QStringLiteral("unknown field \"%1\"").arg(field));
        }
    }
    return r;
}

void ProductionLine::Add(const LineReader& reader, SimUnit& unit) {
    readers_ << reader;
    // Only the first Add after construction or Clear starts at reader 0. After the last reader has
    // left, current_ equals the old size, so an appended reader becomes the next one. Unanswered
    // does not count requests past the end, so that reader appears at once only if its gap is 0.
    if (!running_) {
        running_ = true;
        present_ = false;
        current_ = 0;
        unanswered_ = 0;
    }
    if (!present_) AppearWhenDue(unit);
}

void ProductionLine::Clear() {
    *this = ProductionLine();
}

void ProductionLine::AppearWhenDue(SimUnit& unit) {
    // An index past the end means the line has finished, and no reader appears.
    if (current_ < 0 || current_ >= readers_.size()) return;
    if (unanswered_ >= readers_[current_].gap) Appear(unit);
}

void ProductionLine::Appear(SimUnit& unit) {
    const LineReader& r = readers_[current_];
    // A reader fresh from production: its own identity, everything else as it leaves the works.
    unit.Reset();
    DeviceState& s = unit.state();
    s.model = r.model;
    s.sn = r.sn;
    s.id = r.id;
    s.name = r.name;
    s.inputs = r.inputs.value(0, 0);
    present_ = true;
    polls_ = 0;
}

void ProductionLine::Leave(SimUnit& unit) {
    present_ = false;
    unit.state().inputs = 0;
    // Moves on to the next reader, which appears at once if its gap is 0.
    ++current_;
    unanswered_ = 0;
    AppearWhenDue(unit);
}

void ProductionLine::Unanswered(SimUnit& unit) {
    if (current_ >= readers_.size()) return;
    ++unanswered_;
    AppearWhenDue(unit);
}

std::optional<quint16> ProductionLine::Before(quint16 code, const QByteArray& payload,
                                              SimUnit& unit) {
    // Uses the reader at current_, so it is meant for the time a reader is present.
    const LineReader& r = readers_[current_];
    // The refused Initial must also carry restart mode 2 in payload byte 7; other restart modes
    // pass.
    const bool refused =
        (r.refuse == QLatin1String("sn") && code == kGetDevice &&
         payload.size() >= kFactorySerialLength) ||
        (r.refuse == QLatin1String("name") && code == kVersion &&
         payload.size() >= kFactoryNameLength) ||
        (r.refuse == QLatin1String("initial") && code == kRestart &&
         payload.size() >= kFactorySerialLength && quint8(payload.at(7)) == kInitialMode);
    if (refused) return kErrData;
    if (code != kPoll) return std::nullopt;
    ++polls_;
    // polls_ counts from 1, so poll n shows input n-1, and every later poll keeps the last input.
    if (!r.inputs.isEmpty()) unit.state().inputs = r.inputs.value(polls_ - 1, r.inputs.last());
    // The card is played through the unit's own "card" control line, exactly once, at cardPoll.
    if (!r.card.isEmpty() && polls_ == r.cardPoll())
        unit.Control({QStringLiteral("card"), r.card}, QStringLiteral("card ") + r.card);
    return std::nullopt;
}

void ProductionLine::After(quint16 code, SimUnit& unit) {
    // The reader leaves only after the unit has played its last poll, so that poll is still
    // answered.
    if (code == kPoll && polls_ >= readers_[current_].pollsOnLink()) Leave(unit);
}

QString ProductionLine::StateText() const {
    // When the line is not running, current_ is -1, so the count of readers taken away is 0.
    const int left = running_ ? int(std::min<qsizetype>(current_, readers_.size())) : 0;
    return QStringLiteral("line=%1 line-left=%2 line-present=%3 line-polls=%4")
        .arg(readers_.size())
        .arg(left)
        .arg(present() ? 1 : 0)
        .arg(polls_);
}

}  // namespace q2sim
