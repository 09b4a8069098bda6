// The card memory pages end to end: the real window against q2sim's card field (a Mifare card,
// an ISO 15693 tag, an ISO 14443-4 card and a UHF tag), checked on the requests the simulator
// received, on what the cards hold afterwards and on what the window shows.
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "pagetest.h"

using namespace pagetest;

namespace {

// A default Edition with only fullView switched on; init hands it to Connected, so every test in
// this file starts from a window built with that edition.
q2::Edition FullView() {
    q2::Edition e;
    e.fullView = true;
    return e;
}

// kOk is the message bar text after an exchange the simulator answered. kRefused is the text after
// one it refused, such as a wrong key, no card in the field or no tag.
const QString kOk = QStringLiteral("Command ok.");
const QString kRefused = QStringLiteral("Command error!(Error Data)");

}  // namespace

class TstPagesCards : public QObject {
    Q_OBJECT
  private:
    // The directory that StartSim uses for the whole test case; it lives as long as the test
    // object does.
    QTemporaryDir settingsDir_;
    // The simulator is started once in initTestCase and dropped in cleanupTestCase. Every test
    // shares the one process, cleared by ResetSim in init.
    std::unique_ptr<SimProcess> sim_;
    // A fresh connected window for each test. It is made in init and destroyed in cleanup, so no
    // page state carries from one test into the next.
    std::unique_ptr<TfrmModule> w_;

    // The simulator's running count of requests received, as text. Tests read it before and after
    // a click; an unchanged count proves the window refused the input itself and sent nothing.
    QString Count() { return sim_->control("count"); }
    void SetScroll(const char* name, int value) {
        Get<QScrollBar>(w_.get(), name)->setValue(value);
    }
    void SetText(const char* name, const QString& text) {
        Get<QLineEdit>(w_.get(), name)->setText(text);
    }
    // The window's message bar, where every exchange ends with kOk, kRefused or a text naming the
    // field that did not read.
    QString Message() const { return w_->edMessage->text(); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    // The simulator is reset before the window connects, so the request count and the card
    // contents start from the simulator's initial state in every test.
    void init() {
        QVERIFY(ResetSim(*sim_));
        w_ = Connected(*sim_, FullView());
    }
    void cleanup() { w_.reset(); }
    void cleanupTestCase() { sim_.reset(); }

    void mifareWriteThenReadBack();
    void mifareStoredKey();
    void mifareWrongKeyFails();
    void mifareTrailerGuard();
    void mifareIdSector();
    void iso15693WriteRead();
    void apduRoundTrip();
    void desfireSheet();
    void uhfReadWrite();
    void uhfPowerFrequencyAndAutoBlock();
    void enduranceTest();
    void enduranceTimeoutLog();
    void enduranceEndsWhenTheLinkCloses();
};

// Writes sector 5 block 1 with Key A, checks the simulated card's block, then reads the block back
// into the page.
void TstPagesCards::mifareWriteThenReadBack() {
    SetScroll("sbM1Sector", 5);
    SetScroll("sbM1Block", 1);
    QCOMPARE(Text(w_.get(), "pnM1Sector"), QStringLiteral("5"));
    // Typed in lower case, it reads upper case.
    auto* data = Get<QLineEdit>(w_.get(), "edM1Write");
    data->clear();
    // keyClicks sends real key events, so whatever the edit does to typed text runs. setText would
    // skip that handling, and the upper-case check below would then prove nothing.
    QTest::keyClicks(data, "00112233445566778899aabbccddeeff");
    QCOMPARE(data->text(), QStringLiteral("00112233445566778899AABBCCDDEEFF"));

    QVERIFY(Click(w_.get(), "btnM1Write"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0404));
    // The write is 40 bytes. The first 16 start with 60, sector 05 and block 01 from the scroll
    // bars, then zeros. Next come 8 bytes of key field, holding the key 7C4E19A2D05B and two zero
    // bytes. The last 16 bytes are the data.
    QCOMPARE(r.payload.toHex().toUpper(), QByteArray("60050100000000000000000000000000"
                                                     "7C4E19A2D05B0000"
                                                     "00112233445566778899AABBCCDDEEFF"));
    // The simulator's own copy of sector 5 block 1 is checked, so the data reached the card and
    // not only the request log.
    QCOMPARE(sim_->control("m1block 5 1"), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    QCOMPARE(Message(), kOk);

    // The field is filled with "stale" first, so the check below proves the read replaced the text
    // rather than leaving what was there.
    Get<QLineEdit>(w_.get(), "edM1Read")->setText("stale");
    QVERIFY(Click(w_.get(), "btnM1Read"));
    r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0403));
    // A read is the 16-byte header plus the 8-byte key field with no data: 16 + 8 = 24.
    QCOMPARE(r.payload.size(), 24);
    QCOMPARE(Text(w_.get(), "edM1Read"), QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    QCOMPARE(Message(), kOk);

    // A data text short of 32 digits is refused before anything is sent.
    data->setText("0011");
    const QString before = Count();
    QVERIFY(Click(w_.get(), "btnM1Write"));
    QCOMPARE(Count(), before);
    QVERIFY2(Message().contains(QStringLiteral("Write Block Data")), qPrintable(Message()));
    // A refusal of typed input also turns the message bar yellow (255, 255, 0).
    QCOMPARE(w_->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
}

// Switches to the key stored in the reader. The test shows that only a key stored for the right
// sector and key type lets the read through, and that stored-key requests carry no key bytes.
void TstPagesCards::mifareStoredKey() {
    // The reader's EEPROM holds the transport key: a read with the stored key fails.
    QVERIFY(Click(w_.get(), "chkEEPROM"));
    QVERIFY(!Get<QLineEdit>(w_.get(), "edM1RWKey")->isEnabled());
    QVERIFY(Click(w_.get(), "btnM1Read"));
    // With the stored key no key field goes out: 16 bytes, against 24 with a typed key.
    QCOMPARE(Last(*sim_).payload.size(), 16);
    QCOMPARE(Message(), kRefused);

    // Stored for sector 1, Key A, the same read succeeds.
    QVERIFY(Click(w_.get(), "btnM1Key"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0402));
    QCOMPARE(r.payload, Hex("60017C4E19A2D05B"));
    QCOMPARE(sim_->control("e2key 1 A"), QStringLiteral("7C4E19A2D05B"));
    QVERIFY(Click(w_.get(), "btnM1Read"));
    // The header traces as 60 for Key A, sector 01 and block 00, the page's position when nothing
    // was scrolled. The block reads as all zeros.
    QCOMPARE(Last(*sim_).payload, Hex("60010000000000000000000000000000"));
    QCOMPARE(Text(w_.get(), "edM1Read"), QString(32, QLatin1Char('0')));
    QCOMPARE(Message(), kOk);

    // With the stored key a write is 32 bytes.
    QVERIFY(Click(w_.get(), "btnM1Write"));
    // A stored-key write is 16 header bytes plus 16 data bytes, 8 fewer than the 40-byte write in
    // mifareWriteThenReadBack.
    QCOMPARE(Last(*sim_).payload.size(), 32);
    // edM1Write was not touched in this test, and afterwards sector 1 block 0 holds 32 F's.
    QCOMPARE(sim_->control("m1block 1 0"), QString(32, QLatin1Char('F')));

    // Unticking the box enables the typed key field again.
    QVERIFY(Click(w_.get(), "chkEEPROM"));
    QVERIFY(Get<QLineEdit>(w_.get(), "edM1RWKey")->isEnabled());
}

void TstPagesCards::mifareWrongKeyFails() {
    // Sector 2 Key A on the simulated card is changed, so the window's default key no longer opens
    // that sector.
    QCOMPARE(sim_->control("m1key 2 A 112233445566"), QStringLiteral("ok"));
    SetScroll("sbM1Sector", 2);
    Get<QLineEdit>(w_.get(), "edM1Read")->setText("stale");
    QVERIFY(Click(w_.get(), "btnM1Read"));
    QCOMPARE(Last(*sim_).code, quint16(0x0403));
    QCOMPARE(Message(), kRefused);
    // A refused read clears the data field instead of keeping the "stale" text.
    QCOMPARE(Text(w_.get(), "edM1Read"), QString());

    // The card's key opens it; Key B still has the old one.
    SetText("edM1RWKey", "112233445566");
    QVERIFY(Click(w_.get(), "btnM1Read"));
    QCOMPARE(Message(), kOk);
    QVERIFY(Click(w_.get(), "rbM1RWKeyB"));
    QVERIFY(Click(w_.get(), "btnM1Read"));
    QCOMPARE(Message(), kRefused);
    // The first payload byte follows the key radio button: 61 with Key B, against 60 with Key A in
    // the other tests.
    QCOMPARE(Last(*sim_).payload.left(1), Hex("61"));

    // A key text with a typo sends nothing and says which field.
    SetText("edM1RWKey", "11223344556");
    const QString before = Count();
    QVERIFY(Click(w_.get(), "btnM1Read"));
    QCOMPARE(Count(), before);
    QCOMPARE(Message(), QStringLiteral("Key: 12 hex digits expected, nothing was sent."));
    // "GG" is not hex. The button that stores a key in the reader refuses it the same way, and the
    // count is still the one taken before the read attempt.
    SetText("edM1Key", "1122334455GG");
    QVERIFY(Click(w_.get(), "btnM1Key"));
    QCOMPARE(Count(), before);

    // No card in the field: the read fails.
    QCOMPARE(sim_->control("cardout mifare"), QStringLiteral("ok"));
    // The key, key type and sector are all put back to values that read in mifareStoredKey-like
    // conditions, so the only reason left for the refusal is the missing card.
    SetText("edM1RWKey", "7C4E19A2D05B");
    QVERIFY(Click(w_.get(), "rbM1RWKeyA"));
    SetScroll("sbM1Sector", 1);
    QVERIFY(Click(w_.get(), "btnM1Read"));
    QCOMPARE(Message(), kRefused);
}

// The Write button is disabled on block 3 and enabled again on block 2. Reading is still allowed
// on block 3.
void TstPagesCards::mifareTrailerGuard() {
    auto* write = Get<QPushButton>(w_.get(), "btnM1Write");
    SetScroll("sbM1Block", 3);
    QVERIFY(!write->isEnabled());
    QCOMPARE(Text(w_.get(), "pnM1Block"), QStringLiteral("3"));
    SetScroll("sbM1Block", 2);
    QVERIFY(write->isEnabled());
    // The trailer still reads: Key A hidden, access bits, Key B.
    SetScroll("sbM1Block", 3);
    QVERIFY(Click(w_.get(), "btnM1Read"));
    // The first six bytes come back as zeros, and the last six are 7C4E19A2D05B, the key the
    // window sends as Key A elsewhere in this file.
    QCOMPARE(Text(w_.get(), "edM1Read"), QStringLiteral("000000000000FF0780697C4E19A2D05B"));
}

// The Set payload follows the controls in order. 01 goes with Key B, 0x27 is sector 39, 02 is the
// block, 0x0F is start 15 and 08 is the byte count. 01 goes with the ticked Reverse box, 03 is the
// combo index, and the last byte is 00.
void TstPagesCards::mifareIdSector() {
    QVERIFY(Click(w_.get(), "rbM1IDKeyB"));
    SetScroll("sbM1IDSector", 39);
    SetScroll("sbM1IDBlock", 2);
    SetScroll("sbM1IDStart", 15);
    SetScroll("sbM1IDByte", 8);
    QVERIFY(Click(w_.get(), "sbM1IDReverse"));
    Get<QComboBox>(w_.get(), "cmbM1IDKeyErr")->setCurrentIndex(3);
    QVERIFY(Click(w_.get(), "btnM1IDSector"));
    QCOMPARE(Last(*sim_).payload, Hex("0127020F08010300"));
    QCOMPARE(SimState(*sim_, "m1idsector"), QStringLiteral("0127020F08010300"));

    // Put back by the device's answer to Get.
    QVERIFY(Click(w_.get(), "rbM1IDKeyA"));
    SetScroll("sbM1IDSector", 0);
    SetScroll("sbM1IDByte", 4);
    Get<QComboBox>(w_.get(), "cmbM1IDKeyErr")->setCurrentIndex(0);
    // Get sends an empty payload. The page is then filled from the record the simulator stored,
    // which undoes every change made on the page since Set.
    QVERIFY(Click(w_.get(), "btnGetM1IDSector"));
    QCOMPARE(Last(*sim_).payload, QByteArray());
    QVERIFY(Get<QRadioButton>(w_.get(), "rbM1IDKeyB")->isChecked());
    QCOMPARE(Text(w_.get(), "pnM1IDSector"), QStringLiteral("39"));
    QCOMPARE(Text(w_.get(), "pnM1IDByte"), QStringLiteral("8"));
    QCOMPARE(Get<QComboBox>(w_.get(), "cmbM1IDKeyErr")->currentIndex(), 3);
    QVERIFY(Get<QCheckBox>(w_.get(), "sbM1IDReverse")->isChecked());
    QCOMPARE(Message(), kOk);
}

void TstPagesCards::iso15693WriteRead() {
    // Block 3, with the number scroll left where it starts. That writes two blocks, so the payload
    // reads 03 01 and then 8 data bytes land in tag blocks 3 and 4.
    SetScroll("sb15693Block", 3);
    SetText("ed15693Write", "A1A2A3A4B1B2B3B4");
    QVERIFY(Click(w_.get(), "btn15693Write"));
    QCOMPARE(Last(*sim_).payload, Hex("0301000000000000A1A2A3A4B1B2B3B4"));
    QCOMPARE(sim_->control("tagblock 3"), QStringLiteral("A1A2A3A4"));
    QCOMPARE(sim_->control("tagblock 4"), QStringLiteral("B1B2B3B4"));
    // After the write the page also shows the tag's UID and both written blocks in the read field.
    QCOMPARE(Text(w_.get(), "ed15693UID"), QStringLiteral("E004015012345678"));
    QCOMPARE(Text(w_.get(), "ed15693Read"), QStringLiteral("A1A2A3A4B1B2B3B4"));

    // One block: the write is 12 bytes; a text of two blocks does not fit it.
    SetScroll("sb15693Number", 0);
    const QString before = Count();
    QVERIFY(Click(w_.get(), "btn15693Write"));
    QCOMPARE(Count(), before);
    QCOMPARE(Message(),
             QStringLiteral("Write Block Data: 8 hex digits expected, nothing was sent."));
    SetText("ed15693Write", "C1C2C3C4");
    QVERIFY(Click(w_.get(), "btn15693Write"));
    QCOMPARE(Last(*sim_).payload.size(), 12);

    SetScroll("sb15693Number", 2);
    QVERIFY(Click(w_.get(), "btn15693Read"));
    QCOMPARE(Last(*sim_).payload, Hex("0302000000000000"));
    // Number 2 reads three blocks from block 3. Block 3 now holds C1C2C3C4, block 4 still holds
    // B1B2B3B4, and block 5 holds 14151617, which this test never wrote.
    QCOMPARE(Text(w_.get(), "ed15693Read"), QStringLiteral("C1C2C3C4B1B2B3B414151617"));
    QCOMPARE(Message(), kOk);

    QCOMPARE(sim_->control("cardout 15693"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btn15693Read"));
    QCOMPARE(Text(w_.get(), "ed15693Read"), QString());
    QCOMPARE(Message(), kRefused);
}

void TstPagesCards::apduRoundTrip() {
    // Select, then the UID: two exchanges.
    QVERIFY(Click(w_.get(), "btnISO14443A_UID"));
    // The count is absolute because init reset the simulator: exactly the select and the UID
    // request.
    QCOMPARE(Count(), QStringLiteral("2"));
    QCOMPARE(Last(*sim_).code, quint16(0x0433));
    QCOMPARE(Text(w_.get(), "edISO14443A_UID"), QStringLiteral("04 A1 B2 C3 D4 E5 80 20 "));

    SetText("edRATS_SEND", "E0 00 ");
    QVERIFY(Click(w_.get(), "btnSendRATS"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0432));
    // Each spaced text goes out behind a one-byte length: "E0 00" is two bytes, hence 02. Likewise
    // "02 00 84 00 00 04" is six bytes and gets 06.
    QCOMPARE(r.payload, Hex("02E000"));
    QCOMPARE(Text(w_.get(), "edRATS_DATA"), QStringLiteral("06 75 77 81 02 80 "));

    // GET CHALLENGE in an I-block, typed: the answer comes whole with its status word.
    auto* send = Get<QLineEdit>(w_.get(), "edAPDUSend");
    send->clear();
    QTest::keyClicks(send, "02 00 84 00 00 04");
    QCOMPARE(send->text(), QStringLiteral("02 00 84 00 00 04"));
    QVERIFY(Click(w_.get(), "btnSendAPDU"));
    QCOMPARE(Last(*sim_).payload, Hex("06020084000004"));
    QCOMPARE(Text(w_.get(), "edAPDURecv"), QStringLiteral("02 3C 61 86 AB 90 00 "));
    // A preset command button; its answer lands in edAPDU_Cmd1, not in edAPDURecv.
    QVERIFY(Click(w_.get(), "btnAPDU_Cmd1"));
    QCOMPARE(Text(w_.get(), "edAPDU_Cmd1"), QStringLiteral("0A 00 04 01 01 01 00 18 05 91 AF "));
    QCOMPARE(Message(), kOk);

    // A text that is not spaced hex bytes sends nothing.
    SetText("edAPDUSend", "0200840000");
    const QString before = Count();
    QVERIFY(Click(w_.get(), "btnSendAPDU"));
    QCOMPARE(Count(), before);
    QVERIFY2(Message().startsWith(QStringLiteral("Send APDU:")), qPrintable(Message()));
    QCOMPARE(Text(w_.get(), "edAPDURecv"), QStringLiteral("02 3C 61 86 AB 90 00 "));

    // No card: the select fails and the UID is not asked for.
    QCOMPARE(sim_->control("cardout 14443"), QStringLiteral("ok"));
    // The count is cleared here, so the "1" below counts only the select that failed.
    QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btnISO14443A_UID"));
    QCOMPARE(Count(), QStringLiteral("1"));
    QCOMPARE(Message(), kRefused);
}

void TstPagesCards::desfireSheet() {
    QVERIFY(Click(w_.get(), "btnReaderDesfireSelect"));
    QCOMPARE(Text(w_.get(), "edDesfireSelect"), QStringLiteral("04 A1 B2 C3 D4 E5 80 "));
    // Reading before the application is selected: the card says so in its status.
    QVERIFY(Click(w_.get(), "btnReaderDesfireCmd2"));
    QCOMPARE(Text(w_.get(), "edReaderDesfireRes2"), QStringLiteral("91 F0 "));
    QVERIFY(Click(w_.get(), "btnReaderDesfireCmd1"));
    QCOMPARE(Last(*sim_).code, quint16(0x0437));
    // 09 is the length of the nine command bytes that follow, in the same length-prefixed form as
    // the APDU page.
    QCOMPARE(Last(*sim_).payload, Hex("09905A00000301000000"));
    QCOMPARE(Text(w_.get(), "edReaderDesfireRes1"), QStringLiteral("91 00 "));
    QVERIFY(Click(w_.get(), "btnReaderDesfireCmd2"));
    QCOMPARE(Text(w_.get(), "edReaderDesfireRes2"),
             QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 91 00 "));
    // 48 bytes come whole.
    QVERIFY(Click(w_.get(), "btnReaderDesfireCmd3"));
    // Each byte is shown as two hex digits and a space. 48 data bytes plus the two status bytes
    // give 50 × 3 = 150 characters.
    QCOMPARE(Text(w_.get(), "edReaderDesfireRes3").size(), (48 + 2) * 3);
    QCOMPARE(Message(), kOk);
}

void TstPagesCards::uhfReadWrite() {
    SetScroll("sbUHF_WriteAddr", 10);
    SetScroll("sbUHF_WriteLength", 4);
    QVERIFY(Click(w_.get(), "btnUHF_ReadBlock"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0222));
    // The reader gets an ASCII command behind a two-byte length. "R1,10,4\r" is 8 characters,
    // hence 0008, and carries address 10 and length 4 from the scroll bars; six zero bytes follow.
    // Four words come back as 16 hex digits.
    QCOMPARE(r.payload, Hex("0008") + QByteArray("R1,10,4\r") + Hex("000000000000"));
    QCOMPARE(Text(w_.get(), "edUHF_ReadData"), QStringLiteral("A00AA00BA00CA00D"));
    QCOMPARE(Message(), kOk);

    QVERIFY(Click(w_.get(), "rbUHF_User"));
    SetScroll("sbUHF_WriteAddr", 1);
    SetScroll("sbUHF_WriteLength", 2);
    SetText("edUHF_WriteData", "12345678");
    QVERIFY(Click(w_.get(), "btnUHF_WriteBlock"));
    QCOMPARE(Last(*sim_).payload,
             Hex("0010") + QByteArray("W3,1,2,12345678\r") + Hex("000000000000"));
    // Word 0 of the user bank stays 0000, and words 1 and 2 hold 1234 and 5678.
    QVERIFY(sim_->control("uhfbank user").startsWith(QStringLiteral("000012345678")));
    QCOMPARE(Message(), kOk);

    // Data that is not hex sends nothing.
    SetText("edUHF_WriteData", "1234,678");
    const QString before = Count();
    QVERIFY(Click(w_.get(), "btnUHF_WriteBlock"));
    QCOMPARE(Count(), before);
    QCOMPARE(Message(), QStringLiteral("Write Block Data: hex digits expected, nothing was sent."));

    // No tag: the read fails and leaves the field empty.
    QCOMPARE(sim_->control("cardout uhf"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "btnUHF_ReadBlock"));
    QCOMPARE(Text(w_.get(), "edUHF_ReadData"), QString());
    QCOMPARE(Message(), kRefused);
}

void TstPagesCards::uhfPowerFrequencyAndAutoBlock() {
    auto* power = Get<QComboBox>(w_.get(), "cmbPower");
    auto* frequency = Get<QComboBox>(w_.get(), "cmbFrequency");
    QCOMPARE(power->currentText(), QStringLiteral("25"));
    QCOMPARE(frequency->currentText(), QStringLiteral("05: EU 865~868"));

    power->setCurrentIndex(12);
    QVERIFY(Click(w_.get(), "btnSetPower"));
    // Index 12 goes out as 0C inside the 6-character command "N1,0C\r", and the simulator stores
    // 12.
    QCOMPARE(Last(*sim_).payload, Hex("0006") + QByteArray("N1,0C\r"));
    QCOMPARE(SimState(*sim_, "uhfpower"), QStringLiteral("12"));
    power->setCurrentIndex(0);
    // Get moves the combo from 0 back to the stored index 12.
    QVERIFY(Click(w_.get(), "btnGetPower"));
    QCOMPARE(power->currentIndex(), 12);

    frequency->setCurrentIndex(1);
    QVERIFY(Click(w_.get(), "btnSetFrequency"));
    QCOMPARE(Last(*sim_).payload, Hex("0006") + QByteArray("N5,02\r"));
    frequency->setCurrentIndex(4);
    QVERIFY(Click(w_.get(), "btnGetFrequency"));
    // Index 1 was sent as "02", and Get selects the item whose text starts "02:", whatever index
    // was showing before.
    QCOMPARE(frequency->currentText(), QStringLiteral("02: TW 922~928"));
    QCOMPARE(Message(), kOk);

    // The auto-read block: the hidden controls go with it as they are.
    Get<QComboBox>(w_.get(), "cmbUHF_Auto")->setCurrentIndex(3);
    SetScroll("sbUHF_AutoAddr", 7);
    SetScroll("sbUHF_AutoSame", 200);
    QVERIFY(!Shown(w_.get(), "sbUHF_AutoLength") && !Shown(w_.get(), "cmbUHF_Message"));
    QVERIFY(Click(w_.get(), "btnUHF_SetAutoBlock"));
    // The auto-read block payload traces as 03 from the combo, 07 from the address and C8 = 200
    // from "Same". The hidden length and message controls go out with whatever values they hold.
    QCOMPARE(Last(*sim_).payload, Hex("03070400080001C8"));
    SetScroll("sbUHF_AutoAddr", 0);
    SetScroll("sbUHF_AutoSame", 1);
    QVERIFY(Click(w_.get(), "btnUHF_GetAutoBlock"));
    QCOMPARE(Text(w_.get(), "pnUHF_AutoAddr"), QStringLiteral("7"));
    // Get leaves "Same" as it was.
    QCOMPARE(Text(w_.get(), "pnUHF_AutoSame"), QStringLiteral("1"));
}

void TstPagesCards::enduranceTest() {
    // Answers take a while, so that every request can be seen while it is answered.
    QCOMPARE(sim_->control("delay 30"), QStringLiteral("ok"));
    // The simulated card's UID is set to 9A3B5C7D, which the page shows at the end.
    QCOMPARE(sim_->control("card 9A3B5C7D 0201"), QStringLiteral("ok"));
    QVERIFY(Click(w_.get(), "chkRunTitleChange"));
    SetText("edRunDelay", "10");

    // Maps each request number to the simulator's "last" text the first time that number is seen.
    // Later samples of the same number are ignored.
    QMap<int, QString> seen;
    bool duringRun = false;
    QTimer sampler;
    sampler.setInterval(5);
    // The lambda runs while Click is still waiting for the run to finish, because the timer fires
    // from the event loop the run keeps turning.
    connect(&sampler, &QTimer::timeout, this, [&] {
        const int n = Count().toInt();
        if (n > 0 && !seen.contains(n)) seen.insert(n, sim_->control("last"));
        if (n == 1)
            duringRun = w_->pnStop->isVisible() &&
                        !Get<QPushButton>(w_.get(), "btnRunReadBlock")->isEnabled();
        // Stop is clicked once 9 requests have been seen. Without it the run has no end, and Click
        // would never return.
        if (n >= 9) QTest::mouseClick(w_->btnStop, Qt::LeftButton);
    });
    sampler.start();
    QVERIFY(Click(w_.get(), "btnRunReadBlock"));
    sampler.stop();
    QVERIFY(duringRun);
    QVERIFY(!w_->pnStop->isVisible());
    QVERIFY(Get<QPushButton>(w_.get(), "btnRunReadBlock")->isEnabled());

    // Pass 1 reads the card, its block and shows the message; 2 and 3 poll; 4 shows the time.
    const QStringList codes = {"0101", "0403", "0512", "0512", "0101", "0101", "0512", "0101"};
    for (int i = 0; i < codes.size(); ++i)
        QVERIFY2(seen.value(i + 1).startsWith(codes[i]),
                 qPrintable(QStringLiteral("%1: %2").arg(i + 1).arg(seen.value(i + 1))));
    // section(' ', 2) keeps the "last" text from its third space-separated field on, and removing
    // the spaces leaves one hex string to compare. Request 2 is the block read with Key A and the
    // typed key, 24 bytes as in mifareWriteThenReadBack.
    QCOMPARE(seen.value(2).section(' ', 2).remove(' '),
             QStringLiteral("600100000000000000000000000000007C4E19A2D05B0000"));
    QCOMPARE(seen.value(3).section(' ', 2).remove(' '),
             QStringLiteral("00030003000A0000") +
                 QString::fromLatin1(QByteArray("Door Open").toHex().toUpper()));
    QCOMPARE(seen.value(4).section(' ', 2).remove(' '), QStringLiteral("0003000300000000"));
    // Request 7 carries 8 zero bytes and then the ASCII text "Now:hh:mm:ss n".
    const QByteArray time =
        QByteArray::fromHex(seen.value(7).section(' ', 2).remove(' ').toLatin1());
    QCOMPARE(time.left(8), QByteArray(8, '\0'));
    QVERIFY2(QRegularExpression(QStringLiteral("^Now:\\d\\d:\\d\\d:\\d\\d \\d+$"))
                 .match(QString::fromLatin1(time.mid(8)))
                 .hasMatch(),
             time.constData() + 8);

    // The UID is shown as 16 hex digits, with eight leading zeros in front of 9A3B5C7D.
    QCOMPARE(Text(w_.get(), "pnRunReadID"), QStringLiteral("000000009A3B5C7D"));
    QCOMPARE(Text(w_.get(), "pnRunReadData"), QString(32, QLatin1Char('0')));
    QCOMPARE(Get<QPlainTextEdit>(w_.get(), "moRunReadLog")->toPlainText(),
             QStringLiteral("UID:000000009A3B5C7D\nDATA:") + QString(32, QLatin1Char('0')));
    QCOMPARE(Message(), kOk);
}

void TstPagesCards::enduranceTimeoutLog() {
    // A silent reader: every poll times out and is logged, and the run goes on until Stop.
    QCOMPARE(sim_->control("silent on"), QStringLiteral("ok"));
    // Each poll may wait 50 ms, with 10 ms between polls, so timeouts pile up quickly.
    SetText("edRunTimeout", "50");
    SetText("edRunDelay", "10");
    auto* log = Get<QPlainTextEdit>(w_.get(), "moRunTimeoutLog");
    QTimer stopper;
    stopper.setInterval(10);
    connect(&stopper, &QTimer::timeout, this, [&] {
        // Stop is clicked once the log holds at least two lines, so at least two timeouts are
        // checked below.
        if (log->blockCount() >= 2 && !log->toPlainText().isEmpty())
            QTest::mouseClick(w_->btnStop, Qt::LeftButton);
    });
    stopper.start();
    QVERIFY(Click(w_.get(), "btnRunReadBlock"));
    stopper.stop();
    const QStringList lines = log->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(lines.size() >= 2);
    for (const QString& line : lines)
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Timeout:\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                     .match(line)
                     .hasMatch(),
                 qPrintable(line));
    QVERIFY2(Message().startsWith(QStringLiteral("Command error!")), qPrintable(Message()));

    // The read log is seeded so Clear can be seen emptying both logs, not only the timeout log.
    Get<QPlainTextEdit>(w_.get(), "moRunReadLog")->setPlainText("UID:1");
    QVERIFY(Click(w_.get(), "btnRunReadClear"));
    QVERIFY(log->toPlainText().isEmpty());
    QVERIFY(Get<QPlainTextEdit>(w_.get(), "moRunReadLog")->toPlainText().isEmpty());
}

void TstPagesCards::enduranceEndsWhenTheLinkCloses() {
    SetText("edRunDelay", "10");
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        // Close is clicked from inside the run after the third request. Click below returns only
        // because losing the link ends the run.
        if (Count().toInt() >= 3) QTest::mouseClick(w_->btnClose, Qt::LeftButton);
    });
    closer.start();
    QVERIFY(Click(w_.get(), "btnRunReadBlock"));
    closer.stop();
    QVERIFY(!w_->tcpOpen());
    QVERIFY(!w_->pnStop->isVisible());
    // Open again, the page and its start button are usable.
    windowsteps::ConnectTcp(w_.get(), sim_->tcpPort());
    QVERIFY(w_->tcpOpen());
    QVERIFY(Get<QPushButton>(w_.get(), "btnRunReadBlock")->isEnabled());
    QVERIFY(Get<QWidget>(w_.get(), "pnReaderCard")->isEnabled());
}

QTEST_MAIN(TstPagesCards)
#include "tst_pages_cards.moc"
