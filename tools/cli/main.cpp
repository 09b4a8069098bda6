// q2cmd: sends one framed command (or raw bytes) to a device and prints the answer payload.
#include <QCoreApplication>

#include <cstdio>
#include <memory>

#include "argtext.h"
#include "cmdoptions.h"
#include "exchange.h"
#include "transport/serialtransport.h"
#include "transport/tcptransport.h"

namespace {

// kExitUsage (2) also covers a failed connect or port open and a BadKey or BadModuleId failure.
// kExitFailure (1) covers every other failed exchange.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kConnectTimeoutMs = 3000;

// Flushes after every line so each diagnostic, including every TX/RX dump line, reaches stderr as
// soon as it is written.
void Err(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    // mid(1) drops the program name. A nullopt with an empty error means help was asked for, so
    // usage goes to stdout with exit 0. Any other nullopt prints usage to stderr and exits with 2.
    const auto o = q2cmd::ParseCmdOptions(app.arguments().mid(1), &error);
    if (!o) {
        if (error.isEmpty()) {
            std::fputs(qPrintable(q2cmd::CmdUsage()), stdout);
            return 0;
        }
        Err(QStringLiteral("q2cmd: ") + error);
        std::fputs(qPrintable(q2cmd::CmdUsage()), stderr);
        return kExitUsage;
    }

    // A TCP host takes precedence. Without one, the serial port is opened with the mode text,
    // "19200,E,8,1" unless the options changed it.
    std::unique_ptr<q2::Transport> transport;
    if (!o->tcpHost.isEmpty()) {
        auto tcp = std::make_unique<q2::TcpTransport>();
        if (!tcp->connectTo(o->tcpHost, o->tcpPort, kConnectTimeoutMs)) {
            Err(QStringLiteral("q2cmd: cannot connect to %1:%2").arg(o->tcpHost).arg(o->tcpPort));
            return kExitUsage;
        }
        transport = std::move(tcp);
    } else {
        auto serial = std::make_unique<q2::SerialTransport>();
        if (!serial->open(o->serialPort, o->mode)) {
            Err(QStringLiteral("q2cmd: cannot open serial port %1").arg(o->serialPort));
            return kExitUsage;
        }
        transport = std::move(serial);
    }

    // The link keeps only the raw transport pointer. It is declared after transport, so it is
    // destroyed first and never outlives that pointer.
    q2::CommandLink link;
    link.setTransport(transport.get());
    link.setSettings(o->link);
    if (o->dump) {
        // The timestamp and flag arguments of traffic are ignored; each frame is printed as hex
        // with a TX or RX prefix.
        QObject::connect(&link, &q2::CommandLink::traffic, &app,
                         [](q2::TrafficDirection d, const QByteArray& bytes, qint64, bool) {
                             Err(QLatin1String(d == q2::TrafficDirection::Sent ? "TX " : "RX ") +
                                 q2sim::HexBytes(bytes));
                         });
    }

    // In raw mode the code is unused: the payload goes out as is, and the first fill bytes of the
    // response buffer are printed.
    if (o->raw) {
        if (!link.RawExchange(o->payload, o->timeoutMs, 0)) {
            Err(link.lastFailureText());
            return kExitFailure;
        }
        const q2::ResponseBuffer& r = link.responseBuffer();
        std::puts(qPrintable(
            q2sim::HexBytes(QByteArray(reinterpret_cast<const char*>(r.data.data()), r.fill))));
        return 0;
    }

    if (!link.SendCommand(o->code, o->payload, o->timeoutMs)) {
        // Without the response flag nothing comes back: the silence is the expected outcome.
        if (!o->link.response && link.lastFailure() == q2::Failure::Timeout) {
            std::puts("");
            return 0;
        }
        QString text = link.lastFailureText();
        // The echoed code is appended as four upper-case hex digits, so an echo of 0x2A prints
        // "002A".
        if (link.lastFailure() == q2::Failure::EchoMismatch)
            text = QStringLiteral("%1 (answer to command %2)")
                       .arg(text)
                       .arg(QString::number(link.result().echo, 16)
                                .toUpper()
                                .rightJustified(4, QLatin1Char('0')));
        Err(text);
        return link.lastFailure() == q2::Failure::BadKey ||
                       link.lastFailure() == q2::Failure::BadModuleId
                   ? kExitUsage
                   : kExitFailure;
    }
    std::puts(qPrintable(q2sim::HexBytes(link.result().payloadBytes())));
    return 0;
}
