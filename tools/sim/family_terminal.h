#pragma once
#include "simfamily.h"

namespace q2sim {

// The display terminal: display settings, titles and messages, clock, master PINs and cards,
// the wrong-PIN lock-out.
// Plays no codes yet: they fall to the generic store.
class TerminalFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("terminal"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
};

}  // namespace q2sim
