#pragma once
// A transport inside the fuzz process. What a write brings back is decided by `answer` (the
// bytes the far side sends, in the chunks given); once they are read the line closes, so an
// exchange waiting for more ends at once instead of at its time-out.
#include <QList>
#include <QTimer>
#include <functional>

#include "transport/transport.h"

namespace q2fuzz {

class FuzzTransport : public q2::Transport {
  public:
    explicit FuzzTransport(Kind kind) : kind_(kind) {}

    // Called with each request written; returns the chunks that come back.
    std::function<QList<QByteArray>(const QByteArray& request)> answer;
    QList<QByteArray> written;

    Kind kind() const override { return kind_; }
    bool isOpen() const override { return open_; }
    void purge() override {}
    void write(const QByteArray& bytes) override {
        written.append(bytes);
        if (answer) {
            pending_ = answer(bytes);
            pending_.removeAll(QByteArray());
        }
        // The far side speaks once the request is out: its bytes wait for the next read.
        QTimer::singleShot(0, this, [this] { Q_EMIT readyRead(); });
    }
    qint64 bytesWaiting() override {
        if (pending_.isEmpty()) {
            HangUpSoon();
            return 0;
        }
        return pending_.first().size();
    }
    QByteArray read(qint64 maxBytes) override {
        if (pending_.isEmpty()) return {};
        QByteArray& first = pending_.first();
        const QByteArray out = first.left(maxBytes);
        first.remove(0, out.size());
        if (first.isEmpty()) pending_.removeFirst();
        return out;
    }
    void close() override {
        if (!open_) return;
        open_ = false;
        Q_EMIT closed();
    }
    QString description() const override { return QStringLiteral("fuzz"); }

  private:
    void HangUpSoon() {
        if (hangUpQueued_) return;
        hangUpQueued_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }

    Kind kind_;
    bool open_ = true;
    bool hangUpQueued_ = false;
    QList<QByteArray> pending_;
};

}  // namespace q2fuzz
