#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "simunit.h"

namespace q2sim {

// One reader of a production line: who it is, what it does while it is on the link, and when
// it leaves. Written as blank-separated fields (any order, all optional):
//   model=0101 sn=17010001 id=1 name=NEWREADER inputs=1100,1000,0000 card=7A5C3E19 cardat=3
//   polls=5 gap=2 refuse=sn|name|initial
struct LineReader {
    quint16 model = 0x0101;
    quint32 sn = 0x12345678;  // written as decimal digits, carried as hex digits
    quint16 id = 1;
    QByteArray name = "NEW READER";
    // DI1..DI4 for each poll the reader answers, in order; the last one stays.
    QList<quint16> inputs;
    // The card presented (a UID as the tool shows it), read by poll number `cardAt`.
    QString card;
    int cardAt = 0;  // 0: with the last of the inputs (or the first poll)
    // Polls answered before the reader is taken away; 0: two more than the inputs and card need.
    int polls = 0;
    // Requests left without an answer before the reader is put on the link (the tool notices a
    // reader taken away after two polls without an answer).
    int gap = 2;
    // A factory step the reader refuses (answered with a data error): "sn" (Set S/N), "name"
    // (Set Version), "initial" (the factory reset).
    QString refuse;

    int cardPoll() const;
    int pollsOnLink() const;
};

// nullopt with the reason in `error` for a field that does not read.
std::optional<LineReader> LineReaderFromText(const QString& text, QString* error);

// A scripted line of readers in front of the tool. While the line runs, the link shows the
// current reader, or nothing (no answer at all) between two readers and after the last one.
// "reset" and "line clear" end it; the device then answers as itself again.
class ProductionLine {
  public:
    // Queues a reader; one whose gap is 0 is put on the link at once when it is next.
    void Add(const LineReader& reader, SimUnit& unit);
    void Clear();
    bool running() const { return running_; }
    // A reader is on the link.
    bool present() const { return running_ && present_; }

    // A request while no reader is on the link: counted towards the next reader's gap, and the
    // next one is put on the link when its gap is over. Never answered.
    void Unanswered(SimUnit& unit);
    // A request to the reader on the link, before the unit plays it: a refused step gives its
    // error class; a poll gets the reader's inputs and, at its turn, the card.
    std::optional<quint16> Before(quint16 code, const QByteArray& payload, SimUnit& unit);
    // After the unit played a request of the reader on the link: its last poll takes it away.
    void After(quint16 code, SimUnit& unit);

    // "line=3 line-left=1 line-present=1 line-polls=4": readers queued, readers taken away so
    // far, whether one is on the link and the polls it answered.
    QString StateText() const;

  private:
    // The reader at `current_` when its gap is over.
    void AppearWhenDue(SimUnit& unit);
    void Appear(SimUnit& unit);
    void Leave(SimUnit& unit);

    QList<LineReader> readers_;
    bool running_ = false;
    bool present_ = false;
    int current_ = -1;  // index of the reader on the link or waiting for its gap
    int unanswered_ = 0;
    int polls_ = 0;
};

}  // namespace q2sim
