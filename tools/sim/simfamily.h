// How the simulated device is split: the core (simdevice.cpp: frames, addressing, PIN, ciphers,
// the module envelope, faults, the request record; simserver.cpp: links and the control port)
// and one family per command family, each in its own family_<name>.h/.cpp.
//
// Adding to a family (or a new one):
// - Put everything in family_<name>.h/.cpp. A new family also gets one line in families.cpp;
//   the order there is the order in which control lines are offered and state texts appended.
// - Claim codes by listing them in codes(). The unit sends each claimed code to Execute and to
//   nothing else; two families claiming one code stop the simulator at start-up.
// - Codes of the tool that no family claims fall to the generic store: a Set keeps what it
//   sends, a Get returns it (zeros before the first Set), Initial forgets it. Claiming a code
//   takes it away from the store; codes the store does not know either are "not supported".
// - Keep the family's state in its own members. What the core and all families share is the
//   unit's DeviceState, reached through the SimContext: identity, PIN and keys, the I/O words.
// - ResetSettings() is Initial (restart mode 2): bring back the factory settings. Reset() is
//   the control line "reset": everything back to how the simulator starts. Restarted() runs on
//   every restart, after ResetSettings() when there is one.
// - Control() gets every control line the core does not know; answer the family's own lines
//   ("ok", "error: ..." or a value) and return nothing for the rest. Name them in
//   ControlHelp(). Keep names apart from other families' lines: the first family to answer wins.
// - StateText() is appended, after a blank, to the "state" reply: "key=value" pairs without
//   blanks inside a value, new keys only (tests look pairs up by key).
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
