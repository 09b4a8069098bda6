#pragma once
#include <QHash>

#include "simfamily.h"

namespace q2sim {

// The radio modules: RM410 and RMVE settings (0x6050-0x6062), device information (0x6053),
// the module's two outputs and four inputs (0x6012, 0x6013, on the unit's I/O words), the
// active-tag receiver's parameters (0x6030, 0x6031), the CC2530 / CC2510 test modes (0x606F,
// 0x604F), and the LED displays behind the radio: radio frames forwarded by the module
// (0x60F3), the numeric display (0x606A, 0x606B) and raw radio frames written straight to the
// line. Everything a display got is kept in order for the control line "radio display".
class RadioFamily : public SimFamily {
  public:
    RadioFamily() { Reset(); }

    QString name() const override { return QStringLiteral("radio"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    std::optional<QByteArray> RawInput(const QByteArray& bytes, SimContext& context) override;
    void ResetSettings() override;
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

  private:
    SimOutcome Setting(quint16 code, const QByteArray& payload);
    SimOutcome Tag(quint16 code, const QByteArray& payload);
    QByteArray DeviceInfo() const;
    QByteArray DisplayAnswer() const;

    QHash<quint16, QByteArray> settings_;  // as the module holds them, by command code
    QByteArray tagBlock_;                  // the receiver's 16-byte parameter block
    QByteArray cc2530_;
    QByteArray cc2510_;
    int infoLength_ = 32;
    qint8 rssi_ = -60;
    QByteArray infoRaw_;                      // an exact device-information answer, when set
    std::optional<QByteArray> displayReply_;  // what a display sends back to a radio frame
    QStringList display_;                     // "raw:HEX", "fwd:HEX", "num:HEX", "blink:HEX"
};

}  // namespace q2sim
