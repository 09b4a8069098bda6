/*
 * Holds the widget-free rules behind Auto Factory: each step's states and texts, input-test
 * progress, the card check of a poll, output patterns and their pacing, removal after failed
 * polls, and the CSV record. StatesOf gives each step its ready, running and done states. The run
 * chains them, so one step's done state is the next step's ready state. Every function takes poll
 * bytes, a model code or reader state, and returns values the station run applies.
 */
#include "factory_station_logic.h"

#include <algorithm>

#include "bytes.h"
#include "continuous_logic.h"
#include "fields_logic.h"
#include "messages.h"

namespace q2 {
namespace {

// Polls shorter than this give no card information.
constexpr int kRecordLength = 16;
// Byte range passed to PollBytesHex for a live card.
constexpr int kStationCardLast = 11;
constexpr int kStationCardFirst = 8;
constexpr int kStoredCardBytes = 4;
// Message codes sent back to the reader for a matching and a non-matching card.
constexpr int kMessageMatch = 1;
constexpr int kMessageNoMatch = 3;

// The bitwise test uses bits 0-3 for inputs seen on, then bits 4-7 for inputs seen off. 15 ends
// the first half, and 255 means all eight were seen.
constexpr int kBitwiseHalf = 15;
constexpr int kBitwisePassed = 255;
constexpr int kSequencePassed = 4;
constexpr int kOutputEvery = 4;

bool ModelIn(quint16 model, std::initializer_list<quint16> models) {
    return std::find(models.begin(), models.end(), model) != models.end();
}

}  // namespace

StepStates StatesOf(StationStep step) {
    switch (step) {
        case StationStep::SetSerial:
            return {kStationNewReader, kStationSettingSerial, kStationNameToSet};
        case StationStep::SetName:
            return {kStationNameToSet, kStationSettingName, kStationResetToDo};
        case StationStep::FactoryReset:
            return {kStationResetToDo, kStationResetting, kStationSerialToCheck};
        case StationStep::CheckSerial:
            return {kStationSerialToCheck, kStationCheckingSerial, kStationTesting};
        case StationStep::Verdict:
            break;
    }
    // Verdict has no separate running state: ready and running are both kStationTesting, and done
    // is kStationFinished.
    return {kStationTesting, kStationTesting, kStationFinished};
}

StepTexts TextsOf(StationStep step) {
    switch (step) {
        case StationStep::SetSerial:
            return {"Set S/N", "Set S/N OK.", "Set S/N error! Change New Reader."};
        case StationStep::SetName:
            return {"Set Version", "Set Version OK.", "Set Version error! Change New Reader."};
        case StationStep::FactoryReset:
            return {"Initial", "Set Initial OK.", "Set Initial error! Change New Reader."};
        case StationStep::CheckSerial:
            return {"Check S/N", "Check S/N OK.", "Check S/N error! Change New Reader."};
        case StationStep::Verdict:
            break;
    }
    return {"", " ***** Set Factory OK. *****", ""};
}

QString StepTitleText(StationStep step, const QString& value) {
    return Msg(TextsOf(step).title) + QStringLiteral(" : ") + value;
}

QString ConnectReaderText() {
    return QStringLiteral("請接上讀卡機");
}

QString GivenSerialText(quint32 serial) {
    return QStringLiteral("%1").arg(serial, 8, 16, QLatin1Char('0'));
}

// ---- Input test -------------------------------------------------------------------------------

bool BitwiseInputTestModel(quint16 model) {
    return ModelIn(model, {0x0103, 0x0104, 0x0111, 0x0112, 0x0121, 0x0122, 0x0131,
                           0x0132, 0x0133, 0x0134, 0x0301, 0x0302, 0x0311, 0x0312,
                           0x0321, 0x0322, 0x0323, 0x0601, 0x0603, 0x0609, 0x060A});
}

// For a bitwise model at progress 0, inputs "1010" set bits 0 and 2, giving 5. At 15 the test
// looks for '0', so "0011" gives 15|16|32 = 63.
int NextInputProgress(quint16 model, int progress, const QString& inputs) {
    if (BitwiseInputTestModel(model)) {
        const bool firstHalf = progress < kBitwiseHalf;
        const QChar seen = QLatin1Char(firstHalf ? '1' : '0');
        for (int i = 0; i < 4 && i < inputs.size(); ++i)
            if (inputs.at(i) == seen) progress |= 1 << (firstHalf ? i : i + 4);
        return progress;
    }
    // Other models need both inputs on, then one off, then the other off: "1100" gives 1, "1000"
    // gives 2, and "0000" or "0100" gives 4.
    const bool allOff = inputs == QLatin1String("0000");
    switch (progress) {
        case 0:
            return inputs == QLatin1String("1100") ? 1 : 0;
        case 1:
            if (inputs == QLatin1String("1000")) return 2;
            if (inputs == QLatin1String("0100")) return 3;
            return 1;
        case 2:
            return inputs == QLatin1String("0100") || allOff ? kSequencePassed : 2;
        case 3:
            return inputs == QLatin1String("1000") || allOff ? kSequencePassed : 3;
        default:
            return progress;
    }
}

bool InputTestPassed(quint16 model, int progress) {
    return progress == (BitwiseInputTestModel(model) ? kBitwisePassed : kSequencePassed);
}

// ---- Card check ------------------------------------------------------------------------------

StationCard ReadStationCard(const QByteArray& poll, const QString& expected) {
    StationCard c;
    // Too short: a StationCard with nothing set.
    if (poll.size() < kRecordLength) return c;
    const QString want = expected.trimmed();
    const auto same = [&want](const QString& text) {
        return text.compare(want, Qt::CaseInsensitive) == 0;
    };
    const quint16 type = GetU16(poll, 0);
    // Stored records show their time as status. Only a stored card gives a card number to compare.
    if (type >= kPollStoredFirst) {
        c.statusText = ReadPollRecord(poll).recordTime;
        if (type == kPollStoredCard) {
            c.cardText = StoredCardNumber(poll, kStoredCardBytes);
            c.matches = c.cardText && same(*c.cardText);
        }
        return c;
    }
    // A key press is shown but never matches and sends no message.
    if (type == kPollKey) {
        c.cardText = QStringLiteral("KEY : ") + PollText(poll);
        return c;
    }
    c.cardText = PollBytesHex(poll, kStationCardLast, kStationCardFirst);
    c.matches = same(*c.cardText);
    // Only a live card gets a message code, which the run sends back to the reader.
    c.messageCode = c.matches ? kMessageMatch : kMessageNoMatch;
    return c;
}

// ---- Output test -----------------------------------------------------------------------------

bool OutputTestModel(quint16 model) {
    return ModelIn(model, {0x0131, 0x0132, 0x0133, 0x0134, 0x0301, 0x0302, 0x0311, 0x0312, 0x0321,
                           0x0322, 0x0323, 0x0601, 0x0603});
}

// Cycles 0, 1, 2, 4, 8, then 0. Any other value restarts at 0.
quint16 NextOutputPattern(quint16 pattern) {
    switch (pattern) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 4;
        case 4:
            return 8;
        default:
            return 0;
    }
}

OutputTick CountOutputPass(int counter, int state) {
    ++counter;
    // A counter that passed four while a reader was finished fires at the next reader's first
    // pass rather than never again.
    if (counter >= kOutputEvery && state <= kStationTesting) return {0, true};
    return {counter, false};
}

// ---- Removal --------------------------------------------------------------------------------

PollFailure AfterFailedPoll(int state, int failures) {
    // Example: failures 0 gives {state, 1, false}; failures 1 gives {kStationWaiting, 0, true}.
    if (state < kStationSettingSerial) return {state, failures, false};
    if (failures + 1 >= 2) return {kStationWaiting, 0, true};
    return {state, failures + 1, false};
}

// ---- Record ---------------------------------------------------------------------------------

QString StationVerdictText(StationVerdict verdict) {
    switch (verdict) {
        case StationVerdict::Pass:
            return QStringLiteral("PASS");
        case StationVerdict::Fail:
            return QStringLiteral("FAIL");
        case StationVerdict::NotChecked:
            return QStringLiteral("NOT CHECKED");
        case StationVerdict::NotTested:
            break;
    }
    return QStringLiteral("NOT TESTED");
}

bool ReaderToRecord(const StationReader& r) {
    // Finished readers are excluded because Verdict recorded them already, and readers that never
    // started setup are excluded too.
    return r.state >= kStationSettingSerial && r.state <= kStationTesting;
}

StationRecordRow RecordRowFor(const StationReader& r, bool checkCard, bool stopped,
                              const QDateTime& time) {
    StationRecordRow row;
    row.time = time;
    row.serialGiven = r.serialGiven;
    row.serialRead = r.serialRead;
    row.name = r.name;
    row.inputs = r.inputsPassed ? StationVerdict::Pass : StationVerdict::Fail;
    row.card = r.cardMatched ? StationVerdict::Pass
               : checkCard   ? StationVerdict::Fail
                             : StationVerdict::NotChecked;
    row.outputs = r.outputsSent == 0     ? StationVerdict::NotTested
                  : r.outputsFailed == 0 ? StationVerdict::Pass
                                         : StationVerdict::Fail;
    if (r.state == kStationFinished) {
        row.result = QStringLiteral("PASS");
    } else if (stopped) {
        row.result = QStringLiteral("STOPPED");
    } else {
        // The step that did not complete.
        const char* step = r.state <= kStationSettingSerial    ? "Set S/N"
                           : r.state <= kStationSettingName    ? "Set Version"
                           : r.state <= kStationResetting      ? "Initial"
                           : r.state <= kStationCheckingSerial ? "Check S/N"
                           : !r.inputsPassed                   ? "Inputs"
                                                               : "Card";
        row.result = QStringLiteral("FAIL (%1)").arg(QLatin1String(step));
    }
    return row;
}

QByteArray StationRecordCsv(const QList<StationRecordRow>& rows) {
    QList<QStringList> lines{{QStringLiteral("Time"), QStringLiteral("S/N given"),
                              QStringLiteral("S/N read"), QStringLiteral("Name"),
                              QStringLiteral("Inputs"), QStringLiteral("Card"),
                              QStringLiteral("Outputs"), QStringLiteral("Result")}};
    for (const StationRecordRow& r : rows)
        lines << QStringList{r.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                             r.serialGiven,
                             r.serialRead,
                             r.name,
                             StationVerdictText(r.inputs),
                             StationVerdictText(r.card),
                             StationVerdictText(r.outputs),
                             r.result};
    // Starts with U+FEFF, which becomes the UTF-8 byte order mark at the start of the file.
    QString out(QChar(0xFEFF));
    for (const QStringList& line : std::as_const(lines)) {
        QStringList fields;
        for (const QString& cell : line) fields << CsvField(cell);
        // Each cell passes through CsvField, and lines end with CRLF.
        out += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

}  // namespace q2
