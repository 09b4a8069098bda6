/*
 * Starts the built q2sim with arguments chosen from the transport flags, asking for port 0 so the
 * simulator picks free ports. A local event loop then reads its stdout line by line until it
 * prints a ready line, or until the deadline, an exit or a start error ends the wait. ParseLine
 * takes the ports and the pty path from lines that begin "q2sim:", and the getters return these.
 * control opens one TCP socket to the control port when first needed, reuses it while it stays
 * connected, and waits for one reply line. kill drops the socket, stops the process and clears
 * ready_; the destructor and a failed constructor both call it.
 */
#include "simprocess.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#ifndef Q2SIM_PATH
#error "Q2SIM_PATH must name the built q2sim"
#endif

QString SimProcess::executable() {
    return QStringLiteral(Q2SIM_PATH);
}

SimProcess::SimProcess(int transports, const QStringList& extraArgs, int startTimeoutMs) {
    // A failed start also stops any process it left behind, so isRunning() is false and
    // errorString() says why.
    if (!Start(transports, extraArgs, startTimeoutMs)) kill();
}

SimProcess::~SimProcess() {
    kill();
}

bool SimProcess::isRunning() const {
    return ready_ && process_ && process_->state() == QProcess::Running;
}

QString SimProcess::output() {
    if (process_) {
        // A partial line still held from the start is added before the new bytes, so nothing read
        // during Start is lost; stderr is appended after stdout on each call, not interleaved as
        // it was written.
        pendingStdout_ += process_->readAllStandardOutput();
        output_ += QString::fromLocal8Bit(pendingStdout_);
        pendingStdout_.clear();
        output_ += QString::fromLocal8Bit(process_->readAllStandardError());
    }
    return output_;
}

void SimProcess::ParseLine(const QString& line) {
    output_ += line + QLatin1Char('\n');
    const QStringList w = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (w.size() < 2 || w[0] != QLatin1String("q2sim:")) return;
    const QString port = w.value(2).section(QLatin1Char(':'), -1);
    if (w[1] == QLatin1String("tcp"))
        tcpPort_ = quint16(port.toUInt());
    else if (w[1] == QLatin1String("control"))
        controlPort_ = quint16(port.toUInt());
    else if (w[1] == QLatin1String("discovery"))
        discoveryPort_ = quint16(port.toUInt());
    else if (w[1] == QLatin1String("pty"))
        ptyPath_ = w.value(2);
    else if (w[1] == QLatin1String("ready"))
        ready_ = true;
}

bool SimProcess::Start(int transports, const QStringList& extraArgs, int timeoutMs) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary directory");
        return false;
    }
    QStringList args;
    // Port 0 lets q2sim choose a free port, and ParseLine reads back the one it chose.
    if (transports & Tcp) args << QStringLiteral("--tcp") << QStringLiteral("127.0.0.1:0");
    if (transports & Pty)
        args << QStringLiteral("--pty") << dir_.filePath(QStringLiteral("ttySIM"));
    if (transports & Discovery)
        args << QStringLiteral("--discovery") << QStringLiteral("--discovery-port")
             << QStringLiteral("0");
    args << QStringLiteral("--control") << QStringLiteral("127.0.0.1:0") << extraArgs;

    process_ = std::make_unique<QProcess>();
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Only complete lines are parsed; a line cut off mid-chunk stays in pendingStdout_ until its
    // newline arrives.
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, &loop, [&] {
        pendingStdout_ += process_->readAllStandardOutput();
        for (int nl = int(pendingStdout_.indexOf('\n')); nl >= 0;
             nl = int(pendingStdout_.indexOf('\n'))) {
            ParseLine(QString::fromLocal8Bit(pendingStdout_.left(nl)));
            pendingStdout_.remove(0, nl + 1);
        }
        if (ready_) loop.quit();
    });
    QObject::connect(process_.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process_.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process_->start(executable(), args);
    deadline.start(timeoutMs);
    loop.exec();
    // The lambda holds the stack loop by reference, so it must be disconnected before the loop
    // goes away.
    QObject::disconnect(process_.get(), nullptr, &loop, nullptr);
    if (!ready_) {
        error_ = QStringLiteral("q2sim did not start (%1 %2): %3")
                     .arg(executable(), args.join(QLatin1Char(' ')), output());
        return false;
    }
    return true;
}

QString SimProcess::control(const QString& line, int timeoutMs) {
    if (!isRunning() || controlPort_ == 0) return {};
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // One deadline covers both the connect and the reply.
    deadline.start(timeoutMs);
    if (!control_ || control_->state() != QAbstractSocket::ConnectedState) {
        control_ = std::make_unique<QTcpSocket>();
        QObject::connect(control_.get(), &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(control_.get(), &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        control_->connectToHost(QStringLiteral("127.0.0.1"), controlPort_);
        loop.exec();
        QObject::disconnect(control_.get(), nullptr, &loop, nullptr);
        if (control_->state() != QAbstractSocket::ConnectedState) return {};
    }
    control_->write((line + QLatin1Char('\n')).toUtf8());
    // A reply may already be buffered, in which case no wait is needed.
    if (!control_->canReadLine()) {
        QObject::connect(control_.get(), &QTcpSocket::readyRead, &loop, [&] {
            if (control_->canReadLine()) loop.quit();
        });
        QObject::connect(control_.get(), &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        // If the connect used up the whole deadline, there is no wait; the check below then finds
        // no line and returns empty.
        if (deadline.isActive()) loop.exec();
        QObject::disconnect(control_.get(), nullptr, &loop, nullptr);
    }
    if (!control_->canReadLine()) return {};
    return QString::fromUtf8(control_->readLine()).trimmed();
}

void SimProcess::kill() {
    control_.reset();
    if (process_ && process_->state() != QProcess::NotRunning) {
        // A polite stop first, so the simulator removes its pty link itself.
        process_->terminate();
        // If the process ignores terminate for 2 s, kill forces it, and at most 2 s more are
        // waited.
        if (!process_->waitForFinished(2000)) {
            process_->kill();
            process_->waitForFinished(2000);
        }
    }
    ready_ = false;
}
