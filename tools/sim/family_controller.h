#pragma once
#include <QHash>
#include <QMap>

#include "simfamily.h"

namespace q2sim {

// The door controller: event log, card list, door data, time zone, remote door and outputs,
// attached modules and their line, Wiegand channel IDs and the clear commands. Its clock is the
// one the unit plays for every family (command 0x0501 belongs to the terminal family); the log
// stamps its events with the unit's time.
class ControllerFamily : public SimFamily {
  public:
    ControllerFamily() { ControllerFamily::ResetSettings(); }
    QString name() const override { return QStringLiteral("controller"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    void ResetSettings() override;

    // log-add UIDHEX [NO [STATUS]]: an event read at the unit's time.
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

  private:
    SimOutcome Card(const QByteArray& p);
    SimOutcome Log(const QByteArray& p);
    // The 8-byte header of a log answer: type, found, index, total.
    QByteArray LogHeader(quint8 type, bool found, quint32 index) const;
    // Removes a card by number; false when there is none.
    bool RemoveCard(quint32 number);

    // Card records (64 bytes, as the card payload carries them) by number, and numbers by UID.
    QMap<quint32, QByteArray> cards_;
    QHash<QByteArray, quint32> cardByUid_;
    // Events: bytes 8-31 of a log record (format, time, UID, ID, channel, number, status).
    QList<QByteArray> events_;
    int nextEvent_ = 0;  // what Get LOG & Next reads
    QByteArray doorData_;
    QByteArray timezone_;
    QByteArray wiegandIds_;
    QByteArray remoteDoor_;
    QByteArray remoteDo_;
    QByteArray moduleLine_;
    int modules_ = 0;
    bool addCardMode_ = false;
    bool engineerMode_ = false;
    bool autoAddCard_ = false;
    QList<quint16> cleared_;  // clear commands received, in order
};

}  // namespace q2sim
