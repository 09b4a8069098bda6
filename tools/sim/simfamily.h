// How the simulated device is split: the core (simdevice.cpp: frames, addressing, PIN, ciphers,
// the module envelope, faults, the request record; simserver.cpp: links and the control port),
// one SimUnit per device (simunit.cpp: shared state, dispatch, the generic store) and one family
// per command family, each in its own family_<name>.h/.cpp.
//
// Adding to a family:
// - Work in family_<name>.h/.cpp only. A brand-new family also gets a line in families.cpp (the
//   order there is the order in which control lines are offered and state pairs appended) and
//   its two files in CMakeLists.txt.
// - Claim codes by listing them in codes(); the unit sends each claimed code to Execute and to
//   nothing else. Two families claiming one code stop the simulator at start-up.
// - Execute sees only requests the core let through: address, PIN, cipher and forced-error
//   faults are checked first, and a module envelope (0x8023) arrives unwrapped as its inner
//   code. Answer with a payload, or an error class (the core sends it back bare), or silent.
// - Codes no family claims fall to the generic store if they are in the known list of
//   simunit.cpp: a Set keeps what it sends, a Get returns it (zeros before the first Set),
//   Initial forgets it. Anything else is "not supported". Claiming a code takes it from the
//   store, so a family replaces the store code by code.
// - Keep the family's state in its own members. What the core and all families share is the
//   unit's DeviceState, reached through the SimContext: identity, PIN and keys, the I/O words;
//   the context also gives the clock and the unit's restart.
// - ResetSettings() is Initial (restart mode 2): bring back the factory settings. Reset() is
//   the control line "reset": everything back to how the simulator starts (by default the
//   same as ResetSettings()). Restarted() runs on every restart, after any ResetSettings().
// - Control() gets every control line the core does not know, first word lower-cased; answer
//   the family's own lines ("ok", "error: ..." or a value) and return nothing for the rest.
//   List them in ControlHelp(). The first family to answer wins, so keep names apart.
// - StateText() is appended, after a blank, to the "state" reply: "key=value" pairs, no blank
//   inside a value, keys no one else uses (tests look pairs up by key).
// - RawInput() gets bytes that arrived outside any request frame (unframed radio frames, text
//   command lines), offered to the families in order until one takes them. Return nothing when
//   they are not the family's (they then go on to the frame reader, which skips them), an empty
//   answer to take them silently, or the bytes to send back.
#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace q2sim {

// Error classes a device answers with.
constexpr quint16 kErrCrc = 0x1000;
constexpr quint16 kErrNotSupported = 0x2000;
constexpr quint16 kErrCommand = 0x3000;
constexpr quint16 kErrData = 0x4000;
constexpr quint16 kErrPin = 0x5000;
constexpr quint16 kErrEncrypt = 0x6000;

inline QByteArray Zeros(int n) {
    return QByteArray(n, '\0');
}

// What one unit shares between the core and its families.
struct DeviceState {
    // Identity and protection: the core addresses, checks the PIN and deciphers with these.
    quint16 model = 0x0645;
    quint32 sn = 0x12345678;
    quint16 id = 1;
    quint16 pin = 0xE2B6;
    QByteArray name = "Q2 SIM";  // at most 12 bytes
    quint16 version = 0x0100;
    quint8 cipherType = 0;  // 0 none, 1 SES, 2 AES: what the device insists on
    std::array<quint8, 8> sesKey{};
    std::array<quint8, 8> sesPub{};
    std::array<quint8, 16> aesKey{};
    // The I/O words: inputs set from the control port, outputs set by the tool.
    quint16 inputs = 0;
    quint16 outputs = 0;
    // The generic store: what a Set sent for a code no family plays. The core's own.
    QHash<quint16, QByteArray> stored;
    quint32 restarts = 0;
    quint8 lastRestartMode = 0;

    DeviceState();
    // The shared settings a factory reset (Initial) brings back; identity, PIN and keys stay.
    void ResetSettings();
};

// What a family's Execute comes to.
struct SimOutcome {
    quint16 errorClass = 0;  // a refusal: the answer goes back bare with this class
    QByteArray payload;      // the answer's payload when there is no error
    bool silent = false;     // the request was not for this device: no answer at all
};

// The two ways a family answers a request it plays.
inline SimOutcome Answered(const QByteArray& payload) {
    SimOutcome o;
    o.payload = payload;
    return o;
}
inline SimOutcome Refused(quint16 errorClass = kErrData) {
    SimOutcome o;
    o.errorClass = errorClass;
    return o;
}

// Byte `i` of a request's payload, 0 past its end: requests shorter than their record read as
// zeros instead of out of bounds.
inline quint8 At(const QByteArray& b, int i) {
    return i >= 0 && i < b.size() ? quint8(b[i]) : 0;
}

// What a family may use of the unit it sits in.
class SimContext {
  public:
    virtual DeviceState& state() = 0;
    // Wall-clock time as the unit sees it.
    virtual QDateTime now() const = 0;
    // The whole unit restarts (1 warm, 2 Initial, 3 special); counted in the state text.
    virtual void Restart(quint8 mode) = 0;

  protected:
    ~SimContext() = default;
};

// One command family of the simulated device. See the top of this file.
class SimFamily {
  public:
    virtual ~SimFamily() = default;

    virtual QString name() const = 0;
    // The command codes this family plays; asked once, when the unit is made.
    virtual QList<quint16> codes() const = 0;
    // One request of a claimed code, payload deciphered. The core applies the error class.
    virtual SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) = 0;

    virtual std::optional<QByteArray> RawInput(const QByteArray& /*bytes*/,
                                               SimContext& /*context*/) {
        return std::nullopt;
    }

    virtual void ResetSettings() {}
    virtual void Restarted(quint8 /*mode*/) {}
    virtual void Reset() { ResetSettings(); }

    // words: the line split at blanks, the first one lower-cased; line: as it came.
    virtual std::optional<QString> Control(const QStringList& /*words*/, const QString& /*line*/,
                                           SimContext& /*context*/) {
        return std::nullopt;
    }
    // "card UIDHEX | di HEX4": the family's lines for the "help" reply.
    virtual QString ControlHelp() const { return {}; }
    virtual QString StateText() const { return {}; }
};

// Control-port replies in the form every line uses.
inline QString ControlOk() {
    return QStringLiteral("ok");
}
inline QString ControlError(const QString& what) {
    return QStringLiteral("error: ") + what;
}

// Every family of one unit, in order (families.cpp).
std::vector<std::unique_ptr<SimFamily>> MakeFamilies();

}  // namespace q2sim
