#pragma once
#include <QSerialPort>
#include <QStringList>

#include "transport.h"

namespace q2 {

struct LineSettings {
    qint32 baud = 19200;
    QSerialPort::Parity parity = QSerialPort::EvenParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// The baud rates the line boxes offer, slowest first.
QStringList StandardBaudRates();

// Parses a mode string such as "19200,E,8,1". Fields that do not parse keep the value they had
// in `base`, as a driver keeps its previous line settings for a mode it rejects.
LineSettings ParseModeString(const QString& mode, const LineSettings& base = {});

class SerialTransport : public Transport {
    Q_OBJECT
public:
    explicit SerialTransport(QObject* parent = nullptr);
    ~SerialTransport() override;

    // `name` is a device node ("/dev/ttyUSB0"), a bare name ("ttyUSB0", "COM3") or any path
    // (a pty link). Returns false when the port cannot be opened.
    bool open(const QString& name, const QString& mode);

    Kind kind() const override { return Kind::Serial; }
    bool isOpen() const override;
    void purge() override;
    void write(const QByteArray& bytes) override;
    qint64 bytesWaiting() override;
    QByteArray read(qint64 maxBytes) override;
    void close() override;
    QString description() const override { return name_; }

private:
    QSerialPort port_;
    QString name_;
};

}  // namespace q2
