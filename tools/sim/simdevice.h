#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "frame.h"
#include "simline.h"
#include "simunit.h"

namespace q2sim {

// Faults the simulated device shows on demand. The transport-level ones (delay, silence, noise,
// split, disconnect) are applied by the server; the frame-level ones while building the answer.
struct Faults {
    int delayMs = 0;
    bool silent = false;
    bool wrongEcho = false;
    bool badCheck = false;   // the answer's CRC/BCC does not match
    bool badCipher = false;  // the answer's security block fails its check pattern
    quint16 errorClass = 0;  // forced into every answer (0x1000 .. 0x7000), 0 = none
    int noise = 0;           // bytes of noise sent before each answer
    int splitBytes = 0;      // answer written in chunks of this size, 0 = whole
    int splitPauseMs = 0;
    bool disconnectNext = false;  // drop the link instead of answering the next request
};

// What the device made of one request frame: what tests mean by "the bytes the device received".
struct RecordedRequest {
    QByteArray frame;  // as received
    q2::Validation validation = q2::Validation::Ok;
    quint16 code = 0;
    quint16 flags = 0;
    QByteArray payload;  // deciphered
    std::optional<quint16> id;
    std::optional<quint32> sn;
    std::optional<quint16> pin;
    std::optional<quint16> counter;
    bool answered = false;
    quint16 answerStatus = 0;
};

// Identity of an inner device on a module's bus: a Mifare reader, S/N 2000 0000 + its ID.
constexpr quint16 kInnerModel = 0x0102;
constexpr quint32 kInnerSerialBase = 0x20000000;

// "1,2,3" (or "none") as a list of inner IDs; nullopt for anything else or a repeated ID.
std::optional<QList<quint16>> InnerIdsFromText(const QString& text);

// The simulated device as its link sees it: decodes request frames, checks address, PIN and
// cipher, hands the request to its unit and builds the answer frame. Faults and the record of
// requests belong here; what the device is and plays belongs to the unit.
class SimDevice {
  public:
    SimDevice() = default;
    explicit SimDevice(SimUnit unit) : unit_(std::move(unit)) {}

    SimUnit& unit() { return unit_; }
    const SimUnit& unit() const { return unit_; }
    DeviceState& state() { return unit_.state(); }
    const DeviceState& state() const { return unit_.state(); }
    Faults& faults() { return faults_; }
    const Faults& faults() const { return faults_; }

    // One complete request frame (from its 0x05). Returns the answer frame, or nothing when the
    // device keeps silent (addressed elsewhere, response flag clear, unreadable frame).
    std::optional<QByteArray> HandleFrame(const QByteArray& frame);

    // The latest requests, oldest first. Only the last kRequestRecordLimit are kept, so that a
    // simulator left running does not grow with every request; requestCount() counts them all.
    static constexpr int kRequestRecordLimit = 1000;
    const QList<RecordedRequest>& requests() const { return requests_; }
    qint64 requestCount() const { return requestCount_; }
    void ClearRequests() {
        requests_.clear();
        requestCount_ = 0;
    }

    q2::CipherKeys keys() const;
    // "model=0645 sn=12345678 id=1 pin=E2B6 ..." for the control channel, and "inner=1,2" when a
    // bus of inner devices is behind the module.
    QString StateText() const;

    // The bus behind a module (4A, 4R, 4M, 4N): one inner device per ID, each a unit of its own
    // (kInnerModel, kInnerSerialBase + ID). Empty: the device itself answers whatever comes
    // through the module. Units whose ID stays keep their state.
    void SetInnerIds(const QList<quint16>& ids);
    QList<quint16> innerIds() const;
    SimUnit* innerUnit(quint16 id);
    // The bus the simulator starts with (--inner-ids); Reset() brings it back.
    void SetStartInnerIds(const QList<quint16>& ids);
    // The control line "reset": the unit and the bus as the simulator started, no line.
    void Reset();
    // A production line of readers in front of the tool (simline.h).
    void AddLineReader(const LineReader& reader) { line_.Add(reader, unit_); }
    const ProductionLine& line() const { return line_; }
    // Control lines of the bus ("inner-ids 1,2,3 | none", "inner ID LINE"), of the line
    // ("line add FIELDS", "line clear", "line"), then the unit's.
    std::optional<QString> Control(const QStringList& words, const QString& line);

  private:
    // Decodes, acts and builds the answer; false when the device keeps silent.
    bool Respond(const QByteArray& frame, RecordedRequest& rec, QByteArray& answer);
    SimOutcome ExecuteEnvelope(const QByteArray& envelope);
    // The unit a module forwards to: the one with the inner ID, or the only one without an ID.
    SimUnit* InnerUnit(std::optional<quint16> innerId);

    SimUnit unit_;
    std::vector<SimUnit> inner_;
    QList<quint16> startInnerIds_;
    Faults faults_;
    QList<RecordedRequest> requests_;
    qint64 requestCount_ = 0;
    ProductionLine line_;
};

}  // namespace q2sim
