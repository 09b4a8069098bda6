#pragma once
#include "simfamily.h"

namespace q2sim {

// The fingerprint unit: enrolled fingerprints with their UIDs and templates, unit parameters.
// Plays no codes yet: they fall to the generic store.
class FingerprintFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("fingerprint"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
