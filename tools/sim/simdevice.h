#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "frame.h"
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

    const QList<RecordedRequest>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    q2::CipherKeys keys() const;
    // "model=0645 sn=12345678 id=1 pin=E2B6 ..." for the control channel.
    QString StateText() const { return unit_.StateText(); }

  private:
    // Decodes, acts and builds the answer; false when the device keeps silent.
    bool Respond(const QByteArray& frame, RecordedRequest& rec, QByteArray& answer);
    SimOutcome ExecuteEnvelope(const QByteArray& envelope);
    // The unit a module forwards to: the one with the inner ID, or the only one without an ID.
    SimUnit* InnerUnit(std::optional<quint16> innerId);

    SimUnit unit_;
    Faults faults_;
    QList<RecordedRequest> requests_;
};

}  // namespace q2sim
