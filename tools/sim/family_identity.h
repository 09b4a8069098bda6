#pragma once
#include "simfamily.h"

namespace q2sim {

// Identity, communication and security: Get Device, ID, version, baud rate, delays, restart,
// cipher type and keys, scan, engineer mode, PIN (0x0001-0x003F). Writes the unit's identity,
// PIN and keys in the shared state; keeps the line settings itself.
class IdentityFamily : public SimFamily {
  public:
    IdentityFamily() { ResetSettings(); }

    QString name() const override { return QStringLiteral("identity"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    void ResetSettings() override;

  private:
    QByteArray baud_;      // 0x0004 record
    QByteArray delays_;    // 0x0005 record
    QByteArray engineer_;  // 0x0032 record
};

}  // namespace q2sim
