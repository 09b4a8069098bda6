#pragma once
#include <QMap>

#include "simfamily.h"

namespace q2sim {

// The fingerprint unit: numbered fingerprints (0..9590), each with a 32-bit UID kept least
// significant byte first, a duress mark and a 384-byte template; the unit's parameters
// (facility code, error message mode, sensor type, scan LED). Templates move in 0x0611 blocks
// only while a transfer is open (parameter 0x0A set to 0, closed with 1). Fingerprints are put
// in and taken away through the control port.
class FingerprintFamily : public SimFamily {
  public:
    FingerprintFamily() { Reset(); }

    QString name() const override { return QStringLiteral("fingerprint"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    // The parameters back to the factory's; the fingerprints stay.
    void ResetSettings() override;
    // The parameters, no fingerprints, the unit ready.
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

  private:
    struct Finger {
        quint32 uid = 0;
        bool duress = false;
        QByteArray templ;  // 384 bytes
    };
    static QByteArray EnrolledTemplate(quint32 number);
    SimOutcome Operation(const QByteArray& p);
    SimOutcome Parameter(const QByteArray& p);
    SimOutcome TemplateBlock(const QByteArray& p);

    QMap<quint32, Finger> fingers_;
    QMap<int, quint32> parameters_;
    bool ready_ = true;
    bool transferOpen_ = false;
    int transfers_ = 0;  // closed transfers, for tests
    bool failBlocks_ = false;
};

}  // namespace q2sim
