#pragma once
#include "simfamily.h"

namespace q2sim {

// The door controller: clock and log, card list, door data, time zones, attached modules.
// Plays no codes yet: they fall to the generic store.
class ControllerFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("controller"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
