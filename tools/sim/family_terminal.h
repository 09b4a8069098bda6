#pragma once
#include <QMap>
#include <array>

#include "simfamily.h"

namespace q2sim {

// The display terminal: real-time clock (0x0501, also the controllers' clock), display settings
// (0x0502), titles and messages (0x0511), the real-time title (0x0512), master PINs and cards
// (0x0521) and the wrong-PIN lock-out (0x0522). Everything a Set sends is kept as it came and
// answered back; the clock runs on from what Set Clock gave it.
class TerminalFamily : public SimFamily {
  public:
    TerminalFamily() { Reset(); }

    QString name() const override { return QStringLiteral("terminal"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    // Initial: factory settings, texts and masters; the clock keeps running.
    void ResetSettings() override;
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

  private:
    SimOutcome Clock(const QByteArray& p, SimContext& context);
    SimOutcome Setting(const QByteArray& p);
    SimOutcome Text(const QByteArray& p);
    SimOutcome RealTitle(const QByteArray& p);
    SimOutcome Master(const QByteArray& p);
    SimOutcome PinError(const QByteArray& p);

    // The terminal's clock is the unit's clock moved by this much.
    qint64 clockOffsetMs_ = 0;
    QMap<quint8, quint8> settings_;    // setting code -> value
    std::array<QByteArray, 4> texts_;  // title #1, #2, title message, shown message
    quint8 messageFlags_ = 0;          // of the shown message
    QByteArray realTitle_;             // 32 bytes
    quint8 realFlags_ = 0;
    std::array<QByteArray, 3> masterPins_;   // 8 bytes each, packed
    std::array<QByteArray, 3> masterCards_;  // 8 bytes each, card-record order
    QByteArray pinError_;                    // the 8-byte record
};

}  // namespace q2sim
