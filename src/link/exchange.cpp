/*
 * CommandLink runs one request/answer exchange at a time with the device over a Transport.
 * SendCommand takes a settings snapshot and optionally wraps the command in a module envelope.
 * ExchangeFrame builds the frame, with keys and a security counter when a cipher is set.
 * AwaitAnswer then lets Collect write it and pump the event loop until a frame is complete or time
 * runs out, and finally decodes and validates the answer into result_. RawExchange sends unframed
 * bytes and accepts the first chunk that arrives. busy_ blocks re-entry while the event loop runs,
 * and busyChanged, progress, traffic and exchangeFinished signals report each stage to the window.
 */
#include "exchange.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTimer>

#include "messages.h"

namespace q2 {
namespace {

// Keeps a flag set for the lifetime of a scope, whatever way the scope is left.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

CommandLink::CommandLink(QObject* parent) : QObject(parent) {
    // Registering the two enums lets them travel as arguments of queued signal connections.
    qRegisterMetaType<q2::TrafficDirection>();
    qRegisterMetaType<q2::Failure>();
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    // The ticker's 100 ms matches the progress scale, where progressStarted announces timeoutMs /
    // 100 steps.
    ticker_.setInterval(100);
}

bool CommandLink::TrafficWatched() const {
    // Collect uses this check to build the copies and timestamps for traffic only when something
    // listens.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&CommandLink::traffic);
    return isSignalConnected(signal);
}

void CommandLink::setTransport(Transport* transport) {
    transport_ = transport;
}

void CommandLink::ClearResultHeader() {
    // A failure without an answer must not be reported with the previous answer's error class.
    result_.length = 0;
    // Only the header fields are reset; payload bytes stay, but payloadLength 0 marks them empty.
    result_.status = 0;
    result_.echo = 0;
    result_.payloadLength = 0;
    result_.innerLength = 0;
}

void CommandLink::setRequestText(const QString& t) {
    requestText_ = t;
    Q_EMIT requestTextChanged(t);
}

void CommandLink::setResponseText(const QString& t) {
    responseText_ = t;
    Q_EMIT responseTextChanged(t);
}

QString CommandLink::lastFailureText() const {
    switch (failure_) {
        case Failure::None:
            return {};
        case Failure::NoLink:
            return Msg("Port close");
        case Failure::BadKey:
            return Msg("Key is not valid hexadecimal!");
        case Failure::BadModuleId:
            return Msg("Module ID is not a number!");
        case Failure::Busy:
            return Msg("Command error!");
        case Failure::Timeout:
            return Msg("Communication timeout!");
        case Failure::LinkLost:
            return Msg("Link closed!");
        case Failure::EncryptCheck:
            return Msg("Encrypt check error!");
        case Failure::CheckBytes:
            return Msg("CRC error!");
        case Failure::TooShort:
            return Msg("Response too short!");
        case Failure::EchoMismatch:
        case Failure::ErrorClass:
            // ErrorClassSuffix reads result_.status, which ClearResultHeader has zeroed when no
            // answer arrived.
            return Msg("Command error!") + QString::fromLatin1(ErrorClassSuffix(result_.status));
    }
    return {};
}

bool CommandLink::SendCommand(quint16 command, const quint8* payload, int timeoutMs, int n) {
    if (busy_) {
        // Reached only through the event loop of a waiting exchange: refuse, never nest.
        failure_ = Failure::Busy;
        return false;
    }
    FlagGuard guard(busy_);
    // continuousRun is read once, so both busyChanged calls carry the same value even if the flag
    // changes during the wait.
    const bool commandPages = !continuousRun;
    Q_EMIT busyChanged(true, commandPages);
    if (timeoutMs > 0) Q_EMIT progressStarted(timeoutMs / 100);

    const LinkSettings s = provider_ ? provider_() : settings_;
    // ExchangeFrame reads settings_, so the snapshot is stored for it to see the same values.
    if (provider_) settings_ = s;
    bool ok = false;
    if (s.module == ModuleType::None) {
        ok = ExchangeFrame(command, payload, timeoutMs, n);
    } else if (!s.lnIdChecked || ModuleIdFromText(s.lnIdText)) {
        const std::optional<quint16> innerId =
            s.lnIdChecked ? ModuleIdFromText(s.lnIdText) : std::nullopt;
        const QByteArray envelope =
            BuildModuleEnvelope(s.module, innerId, s.crc, command, payload, n);
        ok = ExchangeFrame(kModuleEnvelopeCommand,
                           reinterpret_cast<const quint8*>(envelope.constData()), timeoutMs,
                           int(envelope.size()));
        // The envelope's header is stripped from the answer: with kModuleHeaderSize + 5 payload
        // bytes, the caller sees 5 bytes starting at offset 0.
        if (ok && result_.payloadLength >= kModuleHeaderSize) {
            result_.payloadLength -= kModuleHeaderSize;
            memmove(result_.payload.data(), result_.payload.data() + kModuleHeaderSize,
                    result_.payloadLength);
        }
    } else {
        failure_ = Failure::BadModuleId;
        setResponseText(lastFailureText());
    }

    if (timeoutMs > 0) Q_EMIT progressFinished();
    Q_EMIT busyChanged(false, commandPages);
    return ok;
}

bool CommandLink::ExchangeFrame(quint16 command, const quint8* payload, int timeoutMs, int n) {
    const LinkSettings& s = settings_;
    failure_ = Failure::None;
    setResponseText(QString());
    // Clamps the length into [0, kBufferSize - 64]; -5 becomes 0.
    if (n < 0 || n > kBufferSize - 64) n = qBound(0, n, kBufferSize - 64);

    FrameLayout layout;
    layout.start = kRequestStart;
    layout.word = s.response ? kFlagResponse : 0;
    if (s.useId) layout.id = DeviceIdFromText(s.idText);
    if (s.useSn) layout.sn = SerialFromText(s.snText);
    if (s.usePin) layout.pin = PinFromText(s.pinText);
    layout.bcc = s.bcc;
    layout.crc = s.crc;
    layout.cipher = s.cipher;

    CipherKeys keys;
    if (s.cipher == Cipher::Ses) {
        const auto key = KeyFromText(s.sesKeyText, 8);
        const auto pub = KeyFromText(s.sesPubText, 8);
        // A bad key returns before the counter moves and before anything is sent. Like the NoLink
        // return below, it does not emit exchangeFinished.
        if (!key || !pub) {
            failure_ = Failure::BadKey;
            setResponseText(lastFailureText());
            return false;
        }
        keys.ses = SesDeriveKey(reinterpret_cast<const quint8*>(key->constData()),
                                reinterpret_cast<const quint8*>(pub->constData()));
        layout.sesKey = keys.ses;
    } else if (s.cipher == Cipher::Aes) {
        const auto key = KeyFromText(s.aesKeyText, 16);
        if (!key) {
            failure_ = Failure::BadKey;
            setResponseText(lastFailureText());
            return false;
        }
        keys.aes = Aes128ExpandKey(reinterpret_cast<const quint8*>(key->constData()));
        layout.aesKeys = keys.aes;
    }
    if (s.cipher != Cipher::None) {
        ++securityCounter;
        // The counter goes up once per ciphered frame and is sent as its low 16 bits, so 65536
        // travels as 0.
        layout.counter = quint16(securityCounter & 0xFFFF);
    }

    const QByteArray frame = BuildFrame(layout, command, payload, n);
    // Clearing happens before the link check, so a failure never leaves the previous answer
    // visible.
    response_.Clear();
    ClearResultHeader();
    setRequestText(HexDump(frame));

    Transport* t = transport_;
    if (!t || !t->isOpen()) {
        failure_ = Failure::NoLink;
        return false;
    }
    return Finished(AwaitAnswer(command, keys, timeoutMs, frame));
}

bool CommandLink::Finished(bool ok) {
    Q_EMIT exchangeFinished(ok, failure_, ok ? QString() : lastFailureText());
    return ok;
}

bool CommandLink::AwaitAnswer(quint16 command, const CipherKeys& keys, int timeoutMs,
                              const QByteArray& frame) {
    // On failure Collect has already set failure_ (Timeout or LinkLost) and the response text.
    if (!Collect(timeoutMs, false, &frame)) return false;

    std::optional<quint16> blockCounter;
    const Validation v =
        DecodeFrame(response_.data.data(), response_.fill, command, keys, result_, &blockCounter);
    // Serial answers carry the device's counter forward; TCP answers leave ours alone.
    Transport* now = transport_;
    if (blockCounter && now && now->kind() == Transport::Kind::Serial)
        securityCounter = int(*blockCounter) + 1;
    switch (v) {
        case Validation::Ok:
            setResponseText(response_.Hex());
            return true;
        case Validation::EchoMismatch:
            failure_ = Failure::EchoMismatch;
            return false;
        case Validation::EncryptCheck:
            failure_ = Failure::EncryptCheck;
            setResponseText(response_.Hex() + QLatin1Char(' ') + Msg("Encrypt check error!"));
            return false;
        case Validation::CheckBytes:
            failure_ = Failure::CheckBytes;
            setResponseText(response_.Hex() + QLatin1Char(' ') + Msg("CRC error!"));
            return false;
        case Validation::TooShort:
            // No partial payload is left for callers to read after a short answer.
            result_.payloadLength = 0;
            failure_ = Failure::TooShort;
            setResponseText(response_.Hex() + QLatin1Char(' ') + Msg("Response too short!"));
            return false;
        case Validation::ErrorClass:
            failure_ = Failure::ErrorClass;
            setResponseText(response_.Hex() +
                            QString::fromLatin1(ErrorClassLiteral(result_.status)));
            return false;
    }
    return false;
}

bool CommandLink::Collect(int timeoutMs, bool raw, const QByteArray* request) {
    // A timeoutMs of 0 or less uses kDefaultTimeoutMs, shows no progress, and does not suppress
    // the wait.
    const int limit = timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs;
    const bool progress = timeoutMs > 0 && !raw;
    // The timers only wake the wait below; every pass checks the link, the bytes and the clock.
    // They are armed before the request goes out: on a pseudo-terminal the bytes move on only
    // once a kernel worker gets the CPU, so the write is the last step before the wait.
    QElapsedTimer clock;
    clock.start();
    if (progress) ticker_.start();
    // One millisecond past the limit makes "elapsed > limit" true when the deadline wakes the
    // loop.
    deadline_.start(limit + 1);
    const auto stopTimers = qScopeGuard([this] {
        deadline_.stop();
        ticker_.stop();
    });
    if (request) {
        if (TrafficWatched())
            Q_EMIT traffic(TrafficDirection::Sent, *request, QDateTime::currentMSecsSinceEpoch(),
                           true);
        if (Transport* t = transport_; t && t->isOpen()) {
            // Purging before the write drops stale bytes from an earlier answer so they are not
            // parsed as this one.
            if (t->kind() == Transport::Kind::Serial) t->purge();
            t->write(*request);
        }
    }
    int shown = 0;  // progressStarted put the bar at 0

    for (;;) {
        Transport* now = transport_;
        if (!now || !now->isOpen()) {
            failure_ = Failure::LinkLost;
            setResponseText(Msg("Link closed!"));
            return false;
        }
        // Read what is waiting, at most one buffer's worth per round.
        for (qint64 waiting = now->bytesWaiting(); waiting > 0; waiting = now->bytesWaiting()) {
            // One byte less than the buffer is read per call.
            const QByteArray chunk = now->read(qMin<qint64>(waiting, kBufferSize - 1));
            // An empty read ends the inner loop instead of spinning on a count that did not
            // deliver.
            if (chunk.isEmpty()) break;
            const quint8* b = reinterpret_cast<const quint8*>(chunk.constData());
            // A raw exchange returns on the first chunk, however short.
            if (raw) {
                response_.Append(b, int(chunk.size()));
                if (TrafficWatched())
                    Q_EMIT traffic(TrafficDirection::Received, chunk,
                                   QDateTime::currentMSecsSinceEpoch(), false);
                setResponseText(response_.Hex());
                return true;
            }
            for (qsizetype i = 0; i < chunk.size(); ++i) {
                // Feed returns true once a complete frame has been assembled; framing and checks
                // are left to DecodeFrame.
                if (response_.Feed(b[i])) {
                    // Bytes after a complete frame in the same chunk are dropped.
                    if (TrafficWatched())
                        Q_EMIT traffic(
                            TrafficDirection::Received,
                            QByteArray(reinterpret_cast<const char*>(response_.data.data()),
                                       response_.fill),
                            QDateTime::currentMSecsSinceEpoch(), true);
                    return true;
                }
            }
        }
        const qint64 elapsed = clock.elapsed();
        // Progress is emitted only when the 100 ms step changes; 250 ms elapsed shows step 2.
        if (progress && int(elapsed / 100) != shown) {
            shown = int(elapsed / 100);
            Q_EMIT progressChanged(shown);
        }
        if (elapsed > limit) break;
        // Should the deadline fire a hair early, arm it again for the rest.
        if (!deadline_.isActive()) deadline_.start(int(limit - elapsed) + 1);
        // One pass of the event loop: sleeps until something happens (bytes, a timer, the
        // window), handles it, and comes back here. No nested loop to quit, so no wake-up
        // byte is left behind for the next exchange to drain.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // On timeout the partial frame, if any, is still reported to traffic listeners.
    if (!raw && response_.fill > 0 && TrafficWatched())
        Q_EMIT traffic(
            TrafficDirection::Received,
            QByteArray(reinterpret_cast<const char*>(response_.data.data()), response_.fill),
            QDateTime::currentMSecsSinceEpoch(), true);
    failure_ = Failure::Timeout;
    setResponseText(Msg("Communication timeout!"));
    return false;
}

// No progress bar is started here, even with a timeout.
bool CommandLink::RawExchange(const quint8* data, int length, int timeoutMs, int settleMs) {
    if (busy_) {
        failure_ = Failure::Busy;
        return false;
    }
    FlagGuard guard(busy_);
    // The pages are off while it waits, as for a framed exchange.
    const bool commandPages = !continuousRun;
    Q_EMIT busyChanged(true, commandPages);
    const bool ok = RawExchangeNow(data, length, timeoutMs, settleMs);
    Q_EMIT busyChanged(false, commandPages);
    return ok;
}

bool CommandLink::RawExchangeNow(const quint8* data, int length, int timeoutMs, int settleMs) {
    failure_ = Failure::None;
    setResponseText(QString());
    // Raw data may use the whole buffer, unlike the 64-byte margin framed payloads keep.
    length = qBound(0, length, kBufferSize);
    response_.Clear();
    ClearResultHeader();
    const QByteArray bytes(reinterpret_cast<const char*>(data), length);
    setRequestText(HexDump(bytes));
    Transport* t = transport_;
    if (!t || !t->isOpen()) {
        failure_ = Failure::NoLink;
        return false;
    }
    if (t->kind() == Transport::Kind::Serial) t->purge();
    t->write(bytes);
    // This emission is unconditional, unlike Collect's, which checks for listeners.
    Q_EMIT traffic(TrafficDirection::Sent, bytes, QDateTime::currentMSecsSinceEpoch(), false);
    // Devices answering raw commands need a moment before they talk; wait it out responsively.
    const int settle = 100 + qMax(0, settleMs);
    {
        QEventLoop loop;
        QTimer::singleShot(settle, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Collect is given no request, so it neither purges nor writes again. It reads whatever the
    // transport reports waiting.
    return Finished(Collect(timeoutMs, true));
}

}  // namespace q2
