#pragma once
#include <QMap>
#include <array>

#include "simfamily.h"

namespace q2sim {

// Card memory through a reader, with a card field holding up to four cards at once:
// - a Mifare Classic card of 40 sectors of 4 blocks, each sector with its own Key A and Key B
//   (in its trailer block); a read or write with a wrong key fails as on a real card; the
//   reader keeps a key per sector and key type in its EEPROM (0x0402) for reads "with the
//   stored key";
// - an ISO 15693 tag with a UID and 40 blocks of 4 bytes;
// - an ISO 14443-4 card (DESFire-like): RATS, PPS and I-blocks through 0x0432 answering GET
//   VERSION, SELECT by AID and GET CHALLENGE; select (0x0436) and wrapped native commands
//   (0x0437) to its application 000001 with a 64-byte data file 01;
// - a UHF tag with EPC, TID and USER banks read and written through the reader's text lines
//   inside 0x0222, where the reader also keeps its power and frequency.
// Cards go in and out of the field through the control port; all four are in at the start.
class CardsFamily : public SimFamily {
  public:
    CardsFamily() { Reset(); }

    QString name() const override { return QStringLiteral("cards"); }
    QList<quint16> codes() const override;
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override;
    // The reader's settings: ID sector, stored keys, UHF auto-read block, power, frequency.
    void ResetSettings() override;
    // The reader's settings and fresh cards, all in the field.
    void Reset() override;
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext& context) override;
    QString ControlHelp() const override;
    QString StateText() const override;

    enum Kind { Mifare, Iso15693, Iso14443, Uhf, KindCount };

  private:
    struct MifareCard {
        QByteArray uid;                      // 4 bytes
        std::array<QByteArray, 160> blocks;  // 40 sectors x 4 blocks of 16 bytes
        QByteArray keyA(int sector) const;
        QByteArray keyB(int sector) const;
    };
    struct UhfTag {
        QByteArray epc;  // words, 2 bytes each
        QByteArray tid;
        QByteArray user;
        QByteArray* bank(int n);
    };

    SimOutcome MifareBlock(quint16 code, const QByteArray& p);
    SimOutcome Iso15693Blocks(quint16 code, const QByteArray& p);
    SimOutcome CardApdu(const QByteArray& p);
    SimOutcome DesfireApdu(const QByteArray& p);
    QByteArray DesfireAnswer(const QByteArray& apdu);
    QByteArray IsoAnswer(const QByteArray& apdu);
    SimOutcome UhfLine(const QByteArray& p);
    QString UhfAnswer(const QString& line, bool& ok);

    std::array<bool, KindCount> present_{};
    // Reader settings.
    QByteArray idSector_;
    QMap<int, QByteArray> storedKeys_;  // sector * 2 + (Key B ? 1 : 0)
    QByteArray uhfAuto_;
    int uhfPower_ = 27;
    int uhfFrequency_ = 5;
    // Cards.
    MifareCard mifare_;
    QByteArray tagUid_;
    QByteArray tagBlocks_;  // 40 x 4 bytes
    QByteArray desfireUid_;
    QByteArray desfireFile_;  // file 01 of application 000001
    bool desfireAppSelected_ = false;
    int versionPart_ = 0;  // GET VERSION answers in three parts
    UhfTag uhf_;
};

}  // namespace q2sim
