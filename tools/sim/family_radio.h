#pragma once
#include "simfamily.h"

namespace q2sim {

// The radio modules: RM410 and RMVE settings, LED displays, active-tag receivers, radio tests.
// Plays no codes yet: they fall to the generic store.
class RadioFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("radio"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
