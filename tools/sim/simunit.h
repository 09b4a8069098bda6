#pragma once
#include <functional>

#include "simfamily.h"

namespace q2sim {

// One simulated device behind an address: its shared state and its families. Everything that
// makes up one device lives here, so a module can later hold several, one per inner ID.
class SimUnit : public SimContext {
  public:
    SimUnit();  // with every family of families.cpp
    explicit SimUnit(std::vector<std::unique_ptr<SimFamily>> families);
    SimUnit(SimUnit&&) = default;
    SimUnit& operator=(SimUnit&&) = default;

    DeviceState& state() override { return state_; }
    const DeviceState& state() const { return state_; }
    QDateTime now() const override;
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // One request for this unit, payload deciphered: the family that claims the code plays it,
    // else the generic store, else "not supported". A refusal carries no payload.
    SimOutcome Execute(quint16 code, const QByteArray& payload);
    // Bytes outside any frame: the first family that takes them answers (see simfamily.h).
    std::optional<QByteArray> RawInput(const QByteArray& bytes);

    void Restart(quint8 mode) override;
    // Initial: shared settings, the generic store and every family's settings.
    void ResetSettings();
    // The control line "reset": the state the simulator starts with.
    void Reset();

    // A control line no core command took; nothing when no family answers it.
    std::optional<QString> Control(const QStringList& words, const QString& line);
    QString ControlHelp() const;
    // "model=0645 sn=12345678 id=1 pin=E2B6 ..." followed by the families' pairs.
    QString StateText() const;

    // The family that plays `code`, if any.
    SimFamily* owner(quint16 code) const { return owners_.value(code); }
    const std::vector<std::unique_ptr<SimFamily>>& families() const { return families_; }

    // Codes the tool sends; the generic store answers those no family claims.
    static bool IsKnownCommand(quint16 code);

  private:
    DeviceState state_;
    std::vector<std::unique_ptr<SimFamily>> families_;
    QHash<quint16, SimFamily*> owners_;
    std::function<QDateTime()> clock_;
};

}  // namespace q2sim
