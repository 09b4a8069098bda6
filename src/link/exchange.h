#pragma once
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "frame.h"
#include "transport/transport.h"

namespace q2 {

constexpr int kDefaultTimeoutMs = 1200;

enum class Failure {
    None,
    NoLink,       // nothing open: false at once, nothing sent
    BadKey,       // a key edit is not hexadecimal of the right length: nothing sent
    BadModuleId,  // the module ID edit is not a number: nothing sent
    Busy,         // another exchange is waiting (re-entry from the event loop)
    Timeout,      // "Communication timeout!"
    LinkLost,     // the link closed while waiting
    EchoMismatch,
    EncryptCheck,  // "Encrypt check error!"
    CheckBytes,    // "CRC error!"
    ErrorClass,    // the status word names an error class
    TooShort,      // answer too short for what its status announces
};

enum class TrafficDirection { Sent, Received };

// One command link: builds request frames from the operator's settings, runs them over the
// transport, and validates answers. Waits are event-driven: a local event loop woken by the
// transport or a deadline, so the window stays responsive and the CPU idle meanwhile.
class CommandLink : public QObject {
    Q_OBJECT
  public:
    explicit CommandLink(QObject* parent = nullptr);

    // The transport is not owned. It may be closed or deleted during a wait; the exchange then
    // ends with Failure::LinkLost.
    void setTransport(Transport* transport);
    Transport* transport() const { return transport_; }

    // Called at every exchange for the operator's current settings. Without one, settings().
    void setSettingsProvider(std::function<LinkSettings()> provider) {
        provider_ = std::move(provider);
    }
    void setSettings(const LinkSettings& s) { settings_ = s; }
    const LinkSettings& settings() const { return settings_; }

    // timeoutMs <= 0: 1200 ms and no progress reports; > 0: that limit, with progress.
    bool SendCommand(quint16 command, const quint8* payload, int timeoutMs, int payloadLength);
    bool SendCommand(quint16 command, const QByteArray& payload = {}, int timeoutMs = 0) {
        return SendCommand(command, reinterpret_cast<const quint8*>(payload.constData()), timeoutMs,
                           int(payload.size()));
    }
    // Unframed: writes the bytes and returns on the first chunk that comes back (in
    // responseBuffer()).
    bool RawExchange(const quint8* data, int length, int timeoutMs, int settleMs);
    bool RawExchange(const QByteArray& data, int timeoutMs = 0, int settleMs = 0) {
        return RawExchange(reinterpret_cast<const quint8*>(data.constData()), int(data.size()),
                           timeoutMs, settleMs);
    }

    const CommandResult& result() const { return result_; }
    const ResponseBuffer& responseBuffer() const { return response_; }
    QString requestText() const { return requestText_; }
    QString responseText() const { return responseText_; }
    Failure lastFailure() const { return failure_; }
    // The operator's text for the last failure: the response pane's message for link-level
    // failures, "Command error!" with the class suffix for device errors.
    QString lastFailureText() const;
    bool inExchange() const { return busy_; }

    int securityCounter = 1;
    // A continuous run keeps the command pages enabled during exchanges.
    bool continuousRun = false;

  Q_SIGNALS:
    // Disable (busy) or enable the port pages, and the command pages too when commandPages.
    void busyChanged(bool busy, bool commandPages);
    void progressStarted(int maximum);
    void progressChanged(int value);
    void progressFinished();
    void requestTextChanged(const QString& text);
    void responseTextChanged(const QString& text);
    void traffic(q2::TrafficDirection direction, const QByteArray& bytes, qint64 msecsSinceEpoch,
                 bool framed);
    // The end of an exchange that wrote to the link, after its traffic: ok, or the failure and
    // its operator text (lastFailureText()). Exchanges that send nothing (no link, a bad key,
    // a refused re-entry) do not report here.
    void exchangeFinished(bool ok, q2::Failure failure, const QString& failureText);

  private:
    bool ExchangeFrame(quint16 command, const quint8* payload, int timeoutMs, int n);
    // Writes `request` when given (after a purge on serial), then waits for the answer: the whole
    // frame, or with `raw` the first chunk.
    bool Collect(int timeoutMs, bool raw, const QByteArray* request = nullptr);
    bool AwaitAnswer(quint16 command, const CipherKeys& keys, int timeoutMs, const QByteArray& frame);
    bool Finished(bool ok);
    bool RawExchangeNow(const quint8* data, int length, int timeoutMs, int settleMs);
    void ClearResultHeader();
    void setRequestText(const QString& t);
    void setResponseText(const QString& t);
    Validation ValidateComplete(quint16 command, const CipherKeys& keys);
    // True when someone listens to traffic(), so the copies it carries are worth making.
    bool TrafficWatched() const;

    QPointer<Transport> transport_;
    std::function<LinkSettings()> provider_;
    LinkSettings settings_;
    CommandResult result_;
    ResponseBuffer response_;
    QString requestText_;
    QString responseText_;
    Failure failure_ = Failure::None;
    bool busy_ = false;
    // Wake-ups of a waiting exchange: its time-out, and the progress bar's steps. Kept for the
    // link's life so that an exchange does not build and tear down timer objects.
    QTimer deadline_;
    QTimer ticker_;
};

}  // namespace q2

Q_DECLARE_METATYPE(q2::TrafficDirection)
Q_DECLARE_METATYPE(q2::Failure)
