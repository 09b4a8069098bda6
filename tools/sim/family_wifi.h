#pragma once
#include <QHash>

#include "simfamily.h"

namespace q2sim {

// The network module: WiFi association (network type, authentication, idle reboot, SSID, pass
// phrase), IP settings, the TCP server, TCP client and UDP socket records, data packing, the
// direct and debug modes, and the radio chip behind it that answers "at+rsi_..." text lines and
// reports the networks in range. The radio's transmit mode (0x604F) is the radio family's.
class WifiFamily : public SimFamily {
  public:
    WifiFamily() { Reset(); }

    QString name() const override { return QStringLiteral("wifi"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    void ResetSettings() override;
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;
    std::optional<QByteArray> RawInput(const QByteArray& bytes, SimContext& context) override;

  private:
    struct Network {
        QByteArray ssid;
        quint8 security;
        quint8 strength;
    };
    QByteArray ChipAnswer(const QByteArray& line);

    QByteArray mode_;                    // 0x0711 record
    QByteArray ssid_;                    // 0x0712, kind 0
    QByteArray passPhrase_;              // 0x0712, kind 1
    QByteArray address_;                 // 0x0713 record
    QHash<quint8, QByteArray> sockets_;  // 0x0714 records by service type
    QByteArray packing_;                 // 0x0703 record
    QByteArray direct_;                  // 0x07F1 record
    QList<Network> networks_;            // what a scan finds
    QByteArray chipLine_;                // chip text not yet ended by CR LF
    QStringList chipHeard_;              // chip commands since the last reset
};

}  // namespace q2sim
