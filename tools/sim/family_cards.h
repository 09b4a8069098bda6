#pragma once
#include "simfamily.h"

namespace q2sim {

// Card memory through a reader: Mifare Classic and ISO 15693 blocks, ISO 14443-4 exchanges,
// UHF tag memory.
// Plays no codes yet: they fall to the generic store.
class CardsFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("cards"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
