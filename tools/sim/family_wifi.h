#pragma once
#include "simfamily.h"

namespace q2sim {

// The network module: WiFi association, IP settings, socket services, data packing, debug,
// scan.
// Plays no codes yet: they fall to the generic store.
class WifiFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("wifi"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
