#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// The rules of the factory station (Auto Factory on FACTORY): the per-reader state, the input
// test, the card check, the output pattern, the removal of a reader and the operator's record.
// The poll answer is read with continuous_logic, as the other continuous tests read it.

namespace q2 {

// ---- Timing -----------------------------------------------------------------------------------
constexpr int kStationPassPauseMs = 100;
// Before each step the message stays on the panel this long.
constexpr int kStationStepPauseMs = 500;
// After the factory reset the reader needs this long before it answers again.
constexpr int kStationResetSettleMs = 1000;
// The restart bar, shown when the reader also sets its clock or language: 100 steps of 50 ms
// on a bar of 120.
constexpr int kStationBarSteps = 100;
constexpr int kStationBarStepMs = 50;
constexpr int kStationBarMaximum = 120;

// ---- The reader in front of the station -------------------------------------------------------
// State numbers of the reader in front of the station.
enum StationState : int {
    kStationWaiting = 0,         // no reader; the display is reset at the next pass
    kStationNewReader = 1,       // serial number to be set
    kStationSettingSerial = 2,   // stays when Set S/N failed
    kStationNameToSet = 3,       //
    kStationSettingName = 4,     // stays when Set Version failed
    kStationResetToDo = 5,       //
    kStationResetting = 6,       // stays when the factory reset failed
    kStationSerialToCheck = 7,   //
    kStationCheckingSerial = 8,  // stays when the check failed
    kStationTesting = 9,         // waiting for the input test (and the card) to pass
    kStationFinished = 10,
};

// The steps of a pass with an answered poll, in this order; each runs when the reader is in
// its state, so a good reader goes through all of them in one pass.
enum class StationStep { SetSerial, SetName, FactoryReset, CheckSerial, Verdict };
constexpr StationStep kStationSteps[] = {StationStep::SetSerial, StationStep::SetName,
                                         StationStep::FactoryReset, StationStep::CheckSerial,
                                         StationStep::Verdict};
// The state a step runs in, the state while it runs (a failed step stays there, so it is not
// tried again on this reader), and the state once it succeeded.
struct StepStates {
    int runsIn;
    int running;
    int done;
};
StepStates StatesOf(StationStep step);

// The messages of a step (catalogue rows, English): its title (shown with " : " and the value),
// and what it says on success and on failure. The verdict has only its success text.
struct StepTexts {
    const char* title;
    const char* ok;
    const char* error;
};
StepTexts TextsOf(StationStep step);
// "Set S/N : 1701000a": the step's title, " : " and the value, in the current language.
QString StepTitleText(StationStep step, const QString& value);
// The first message for every reader, the same text in every language.
QString ConnectReaderText();

// The serial number given, as the message shows it: "%08x" of the digits read as hexadecimal.
QString GivenSerialText(quint32 serial);

// ---- Input test --------------------------------------------------------------------------------
// Readers whose four inputs must each be seen on and afterwards off; the others follow a
// sequence of input texts.
bool BitwiseInputTestModel(quint16 model);
// The progress after one poll's input text ("1100": DI1..DI4). Bitwise readers: below 15 each
// input on sets its bit 0-3, from 15 on each input off sets its bit 4-7; 255 passes. The others:
// 0 -> 1 on "1100"; 1 -> 2 on "1000", 1 -> 3 on "0100"; 2 -> 4 on "0100" or "0000"; 3 -> 4 on
// "1000" or "0000"; 4 passes.
int NextInputProgress(quint16 model, int progress, const QString& inputs);
bool InputTestPassed(quint16 model, int progress);

// ---- Card check --------------------------------------------------------------------------------
// What one poll answer of 16 bytes or more shows on the station's panels.
struct StationCard {
    // pnAStatus: a stored record's time.
    std::optional<QString> statusText;
    // pnAID: the card, a stored card's number or the key.
    std::optional<QString> cardText;
    // The card is the one expected (edAID).
    bool matches = false;
    // A live card is answered with a reader message: 1 when it matches, 3 when not.
    std::optional<int> messageCode;
    friend bool operator==(const StationCard&, const StationCard&) = default;
};
// A live card shows bytes 11 down to 8; a stored card record (0x7001) its number (short form in
// decimal, long form bytes 43 down to 40); a key "KEY : " and its characters. Hexadecimal card
// texts match `expected` (trimmed) whatever the letter case.
StationCard ReadStationCard(const QByteArray& poll, const QString& expected);

// ---- Output test -------------------------------------------------------------------------------
// Readers whose outputs are driven every fourth pass.
bool OutputTestModel(quint16 model);
// 0 -> 1 -> 2 -> 4 -> 8 -> 0; anything else starts again at 0.
quint16 NextOutputPattern(quint16 pattern);
// One pass with an answered poll: the counter goes up; on the fourth pass, while the reader is
// not finished, it starts again and the outputs are due.
struct OutputTick {
    int counter = 0;
    bool due = false;
    friend bool operator==(const OutputTick&, const OutputTick&) = default;
};
OutputTick CountOutputPass(int counter, int state);

// ---- Removal -----------------------------------------------------------------------------------
// A poll without an answer: once the serial number step has begun, the second one in a row
// means the reader was taken away, and the station waits for the next one.
struct PollFailure {
    int state = 0;
    int failures = 0;
    bool removed = false;
    friend bool operator==(const PollFailure&, const PollFailure&) = default;
};
PollFailure AfterFailedPoll(int state, int failures);

// ---- The operator's record ---------------------------------------------------------------------
enum class StationVerdict { Pass, Fail, NotChecked, NotTested };
QString StationVerdictText(StationVerdict verdict);

// One reader that passed, failed or was still in front of the station when it stopped.
struct StationRecordRow {
    QDateTime time;
    QString serialGiven;
    QString serialRead;
    QString name;
    StationVerdict inputs = StationVerdict::Fail;
    StationVerdict card = StationVerdict::NotChecked;
    StationVerdict outputs = StationVerdict::NotTested;
    QString result;
    friend bool operator==(const StationRecordRow&, const StationRecordRow&) = default;
};

// What the station knows of the reader in front of it.
struct StationReader {
    int state = kStationWaiting;
    int failures = 0;
    int inputProgress = 0;
    bool inputsPassed = false;
    bool cardMatched = false;
    QString serialGiven;
    QString serialRead;
    QString name;
    int outputsSent = 0;
    int outputsFailed = 0;
};

// The reader's line. `checkCard`: the card decides the verdict. `stopped`: Stop came while it
// was in front of the station.
StationRecordRow RecordRowFor(const StationReader& reader, bool checkCard, bool stopped,
                              const QDateTime& time);
// A reader is recorded once its serial number step has begun (state 2 or more).
bool ReaderToRecord(const StationReader& reader);

// The record as CSV: a title line, then one line per reader (UTF-8 with a byte-order mark, CR LF).
QByteArray StationRecordCsv(const QList<StationRecordRow>& rows);

}  // namespace q2
