/*
 * Runs each byte through a ResponseBuffer that waits for the request start byte and emits each
 * completed frame. A partial frame is dropped when the gap since the previous Feed exceeds the
 * idle limit, or when its length field cannot fit.
 */
#include "requeststream.h"

namespace q2sim {

QList<QByteArray> RequestStream::Feed(const QByteArray& bytes) {
    QList<QByteArray> frames;
    if (buffer_.started && lastByte_.isValid() && lastByte_.elapsed() > idleLimitMs_)
        buffer_.Clear();
    lastByte_.start();
    for (const char c : bytes) {
        if (buffer_.Feed(quint8(c), q2::kRequestStart)) {
            frames.append(
                QByteArray(reinterpret_cast<const char*>(buffer_.data.data()), buffer_.fill));
            buffer_.Clear();
            continue;
        }
        if (buffer_.started && buffer_.fill >= 3) {
            // Bytes 1 and 2 hold the big-endian length: 0x00 0x10 gives 16, which is kept if 19
            // fits kBufferSize.
            const int length = (buffer_.data[1] << 8) | buffer_.data[2];
            if (length < 4 || length + 3 > q2::kBufferSize) buffer_.Clear();
        }
    }
    return frames;
}

}  // namespace q2sim
