#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <optional>

#include "frame.h"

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

// One scripted reading handed out by the poll command 0x0101.
struct PollEvent {
    quint16 type = 0x0201;
    quint8 channelMask = 1;
    QByteArray data;  // bytes from record offset 8 on
    QByteArray raw;   // a whole record given as it stands (stored records); wins over the rest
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

struct DeviceState {
    quint16 model = 0x0645;
    quint32 sn = 0x12345678;
    quint16 id = 1;
    quint16 pin = 0xE2B6;
    QByteArray name = "Q2 SIM";  // at most 12 bytes
    quint16 version = 0x0100;
    QByteArray baud;        // 0x0004 record
    QByteArray delays;      // 0x0005 record
    QByteArray engineer;    // 0x0032 record
    quint8 cipherType = 0;  // 0 none, 1 SES, 2 AES: what the device insists on
    std::array<quint8, 8> sesKey{};
    std::array<quint8, 8> sesPub{};
    std::array<quint8, 16> aesKey{};
    quint16 inputs = 0;
    quint16 outputs = 0;
    QHash<quint16, QByteArray> stored;  // every other Set/Get pair
    quint32 restarts = 0;
    quint8 lastRestartMode = 0;

    DeviceState();
    // The settings a factory reset (Initial) brings back; identity, PIN and keys stay.
    void ResetSettings();
};

// The simulated device: decodes request frames, acts on them and builds the answer frame.
class SimDevice {
  public:
    SimDevice() = default;

    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }
    Faults& faults() { return faults_; }
    const Faults& faults() const { return faults_; }

    // One complete request frame (from its 0x05). Returns the answer frame, or nothing when the
    // device keeps silent (addressed elsewhere, response flag clear, unreadable frame).
    std::optional<QByteArray> HandleFrame(const QByteArray& frame);

    const QList<RecordedRequest>& requests() const { return requests_; }
    void ClearRequests() { requests_.clear(); }

    void PushEvent(const PollEvent& e) { events_.push_back(e); }
    int pendingEvents() const { return int(events_.size()); }
    void ClearEvents() { events_.clear(); }

    q2::CipherKeys keys() const;
    // "model=0645 sn=12345678 id=1 pin=E2B6 ..." for the control channel.
    QString StateText() const;

    // Known command codes: anything else is answered "not supported".
    static bool IsKnownCommand(quint16 code);

  private:
    struct Outcome {
        quint16 errorClass = 0;
        QByteArray payload;
        bool silent = false;  // the request was not for this device
    };
    // Decodes, acts and builds the answer; false when the device keeps silent.
    bool Respond(const QByteArray& frame, RecordedRequest& rec, QByteArray& answer);
    Outcome Execute(quint16 code, const QByteArray& payload);
    Outcome ExecuteEnvelope(const QByteArray& envelope);
    QByteArray IdentityRecord() const;
    QByteArray VersionRecord() const;
    QByteArray PollRecord();

    DeviceState state_;
    Faults faults_;
    QList<RecordedRequest> requests_;
    std::deque<PollEvent> events_;
};

}  // namespace q2sim
