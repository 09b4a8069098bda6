#pragma once
#include <QHash>
#include <deque>

#include "simfamily.h"

namespace q2sim {

// One scripted reading handed out by the poll command 0x0101.
struct PollEvent {
    quint16 type = 0x0201;
    quint8 channelMask = 1;
    QByteArray data;  // bytes from record offset 8 on
    QByteArray raw;   // a whole record given as it stands (stored records); wins over the rest
};

// The card reader: the poll (0x0101) hands out the readings queued from the control port
// (card, key, pin, record, stored), DI/DO (0x1001) reads the inputs and sets the outputs (di,
// do). Every configuration code (interface, auto mode, card and message modes, NO/NC, the
// exciters, Wiegand, keypad, the series-86 records) keeps what a Set sent and answers it back;
// a Get answers what is held (the factory settings until a Set, and again after Initial).
// The reader message 0x0201 is taken with any payload (the display terminals send their action
// display on the same code) and answered with 8 zero bytes. The BT card (0x0105) keeps the
// last card written and answers with the unit's model, S/N and clock.
class ReaderFamily : public SimFamily {
  public:
    ReaderFamily();
    QString name() const override { return QStringLiteral("reader"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    void ResetSettings() override;
    // A restart loses the readings nobody fetched.
    void Restarted(quint8 mode) override;
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

    void PushEvent(const PollEvent& e) { events_.push_back(e); }
    int pendingEvents() const { return int(events_.size()); }
    // What the device holds for a configuration code (empty for other codes).
    QByteArray setting(quint16 code) const { return settings_.value(code); }
    // The payloads received for one of the family's codes, oldest first (the last 64).
    QList<QByteArray> received(quint16 code) const { return received_.value(code); }

  private:
    QByteArray PollRecord(quint16 inputs);
    SimOutcome BtCard(const QByteArray& payload, SimContext& context);
    std::optional<QString> StoredRecord(const QStringList& words, SimContext& context);

    std::deque<PollEvent> events_;
    QHash<quint16, QByteArray> settings_;
    QHash<quint16, QList<QByteArray>> received_;
    QByteArray btCard_;  // the last card request written (32 bytes), empty before
};

}  // namespace q2sim
