#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include "frame.h"

namespace q2sim {

// Cuts request frames out of a byte stream. Bytes before a 0x05 are skipped; a length that
// no frame can have, or a frame left unfinished for longer than the idle limit, makes the
// assembler look for the next 0x05 instead of waiting for ever.
class RequestStream {
  public:
    explicit RequestStream(int idleLimitMs = 1000) : idleLimitMs_(idleLimitMs) {}

    // Returns the frames completed by these bytes, in order.
    QList<QByteArray> Feed(const QByteArray& bytes);
    bool midFrame() const { return buffer_.started; }

  private:
    q2::ResponseBuffer buffer_;
    QElapsedTimer lastByte_;
    int idleLimitMs_;
};

}  // namespace q2sim
