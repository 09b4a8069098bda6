#pragma once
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
// (card, key, pin, record), DI/DO (0x1001) reads the inputs and sets the outputs (di, do).
class ReaderFamily : public SimFamily {
  public:
    QString name() const override { return QStringLiteral("reader"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    // A restart loses the readings nobody fetched.
    void Restarted(quint8 mode) override;
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

    void PushEvent(const PollEvent& e) { events_.push_back(e); }
    int pendingEvents() const { return int(events_.size()); }

  private:
    QByteArray PollRecord(quint16 inputs);

    std::deque<PollEvent> events_;
};

}  // namespace q2sim
