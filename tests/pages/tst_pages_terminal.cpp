// The display terminal's pages end to end: a terminal model found by Get Device, its buttons
// clicked on the real window, requests checked on what q2sim received, answers checked in the
// controls.
#include <QDateTime>
#include <QTimer>

#include "pagetest.h"

using namespace pagetest;

namespace {

// Big-endian UTF-16 of `text` in a field of `bytes`.
QByteArray Be16(const QString& text, int bytes) {
    // Each QChar becomes two bytes, high byte first, so "AB" gives 00 41 00 42. leftJustified with
    // truncation on pads with zero bytes up to `bytes` or cuts anything longer. A character
    // outside the BMP arrives as two QChars, its surrogate pair, and so takes four bytes.
    QByteArray b;
    for (QChar c : text) b.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return b.leftJustified(bytes, '\0', true);
}

// Wraps QString::fromUtf8 so the Chinese literals in the data rows are read as UTF-8 at run time.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

// The simulator process lives for the whole run and is reset before every test. Each test builds
// its own window through Terminal(), so an injected error, a clock setting or a stored value from
// one test never reaches the next.
class TstPagesTerminal : public QObject {
    Q_OBJECT
  private:
    // Handed to StartSim. QTemporaryDir removes the directory when the test object is destroyed,
    // so settings written during the run go with it.
    QTemporaryDir settingsDir_;
    // Created by StartSim in initTestCase and released in cleanupTestCase. Every helper
    // dereferences it, so each test relies on initTestCase having succeeded.
    std::unique_ptr<SimProcess> sim_;

    // A window on a display terminal (model 0121) whose pages Get Device has shown.
    std::unique_ptr<TfrmModule> Terminal() {
        // Any reply other than "ok" makes Terminal return null, and every caller stops on
        // QVERIFY(w).
        if (sim_->control("model 0121") != QLatin1String("ok")) return nullptr;
        auto w = Connected(*sim_);
        // Get Device must succeed before the terminal pages are shown. A failed click also yields
        // null.
        if (!Click(w.get(), "btnGetSN")) return nullptr;
        // Clearing after Get Device means Count() and Last() see only the requests the test itself
        // causes. For example, volumePair expects exactly 2 requests after one Set click.
        sim_->control("clear");
        return w;
    }
    // Number of requests q2sim has received since the last clear. toInt gives 0 if the reply is
    // not a number.
    int Count() { return sim_->control("count").toInt(); }
    // The status line the window writes after each command, such as "Command ok." or an error
    // text.
    QString Message(TfrmModule* w) { return w->edMessage->text(); }

  private Q_SLOTS:
    void initTestCase() { QVERIFY(StartSim(settingsDir_, sim_)); }
    // Runs before each test function and each data row, so the terminal starts from its reset
    // values every time.
    void init() { QVERIFY(ResetSim(*sim_)); }
    void cleanupTestCase() { sim_.reset(); }

    void pagesOfATerminal();
    void settingRoundTrip_data();
    void settingRoundTrip();
    void refusedSettingKeepsChoice();
    void volumePair();
    void closeBetweenTheVolumePair();
    void titleModeSwitch_data();
    void titleModeSwitch();
    void titlesAreCut();
    void chineseTitleRoundTrip_data();
    void chineseTitleRoundTrip();
    void messagesAndRealTitle();
    void actionDisplay_data();
    void actionDisplay();
    void clock();
    void masterPinAndCard();
    void masterNumberRule_data();
    void masterNumberRule();
    void badPinOrCardIsRefused_data();
    void badPinOrCardIsRefused();
    void pinErrorOnKeypad();
};

void TstPagesTerminal::pagesOfATerminal() {
    auto w = Terminal();
    QVERIFY(w);
    for (const char* page : {"tsDisplay", "tsClock", "tsKeypad"})
        QVERIFY2(w->IsTabShown(QLatin1String(page)), page);
    // The volume sheet stays hidden; the PIN Error group sits on KEYPAD.
    QVERIFY(!w->IsTabShown("tsVolume"));
    // isAncestorOf proves the group is inside the KEYPAD page, not merely that a widget with that
    // name exists.
    QVERIFY(w->commandPage("tsKeypad")->isAncestorOf(Get(w.get(), "gbPinError")));
    // The PC's clock ticks on the CLOCK page.
    auto* timer = w->commandPage("tsClock")->findChild<QTimer*>("tmrClock");
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 500);
    const QDateTime shown =
        QDateTime::fromString(Text(w.get(), "edClock"), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The shown time is compared with the PC clock within two seconds, allowing for the 500 ms
    // tick and slow startup.
    QVERIFY(qAbs(shown.secsTo(QDateTime::currentDateTime())) <= 2);
    // The start values the Default button also brings back.
    QCOMPARE(Text(w.get(), "cmbSound"), QStringLiteral("5"));
    QCOMPARE(Text(w.get(), "cmbAlarm"), QStringLiteral("9"));
    QCOMPARE(Text(w.get(), "cmbShowStatus"), QStringLiteral("Show"));
    QCOMPARE(Text(w.get(), "cmbShowUid"), QStringLiteral("8H"));
    QCOMPARE(Text(w.get(), "edMasterNo"), QStringLiteral("1"));
    QCOMPARE(Text(w.get(), "edMasterUID"), QStringLiteral("0000000000000000"));
    QCOMPARE(Text(w.get(), "edPinErrorTime"), QStringLiteral("5"));
    QCOMPARE(Text(w.get(), "edPinErrorDelay"), QStringLiteral("30"));
}

// box completes the widget names cmb<box>, btnSet<box> and btnGet<box>. code is the setting's
// byte, index is the combo index written, and shown is the combo text expected after reading back.
void TstPagesTerminal::settingRoundTrip_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("language") << "Language" << 0x01 << 2 << "Simplified Chinese";
    QTest::newRow("encode") << "Encode" << 0x02 << 1 << "BIG5";
    QTest::newRow("hour") << "Hour" << 0x03 << 1 << "12H";
    QTest::newRow("title mode") << "TitleMode" << 0x11 << 3 << "Show Status";
    QTest::newRow("date type") << "DateType" << 0x12 << 2 << "MM/DD/YYYY Week";
    QTest::newRow("show status") << "ShowStatus" << 0x13 << 0 << "None";
    QTest::newRow("show UID") << "ShowUid" << 0x14 << 3 << "TEXT";
}

void TstPagesTerminal::settingRoundTrip() {
    QFETCH(QString, box);
    QFETCH(int, code);
    QFETCH(int, index);
    QFETCH(QString, shown);
    auto w = Terminal();
    QVERIFY(w);
    auto* combo = Get<QComboBox>(w.get(), qPrintable(QStringLiteral("cmb") + box));
    combo->setCurrentIndex(index);
    QVERIFY(Click(w.get(), qPrintable(QStringLiteral("btnSet") + box)));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0502));
    // A Set puts 01 first, the code second and the index fourth. For Language (code 0x01, index 2)
    // this gives 0101000200000000.
    QCOMPARE(r.payload, QByteArray::fromHex(
                            QString::asprintf("01%02X00%02X00000000", code, index).toLatin1()));
    // The simulator lists each stored setting as two-digit hex code, colon, value. Language gives
    // "01:2" and show UID gives "14:3".
    QVERIFY(SimState(*sim_, "display")
                .contains(QStringLiteral("%1:%2").arg(code, 2, 16, QLatin1Char('0')).arg(index)));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    // Get shows what the terminal holds, whatever the box showed.
    combo->setCurrentIndex(index == 0 ? 1 : 0);
    QVERIFY(Click(w.get(), qPrintable(QStringLiteral("btnGet") + box)));
    r = Last(*sim_);
    // A Get sends 00, then the code, then six zero bytes. For Language this is 0001000000000000.
    QCOMPARE(r.payload,
             QByteArray::fromHex(QString::asprintf("00%02X000000000000", code).toLatin1()));
    QCOMPARE(combo->currentText(), shown);
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
}

void TstPagesTerminal::refusedSettingKeepsChoice() {
    auto w = Terminal();
    QVERIFY(w);
    auto* hour = Get<QComboBox>(w.get(), "cmbHour");
    hour->setCurrentIndex(1);
    // Arms the simulator to refuse with 4000, which the window reports as Error Data.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetHour"));
    // The refused Get leaves the index chosen before the click in place.
    QCOMPARE(hour->currentIndex(), 1);
    QCOMPARE(Message(w.get()), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesTerminal::volumePair() {
    auto w = Terminal();
    QVERIFY(w);
    // The volume page is hidden on a terminal, so it is shown by hand before its buttons are used.
    w->SetTabShown("tsVolume", true);
    Get<QComboBox>(w.get(), "cmbSound")->setCurrentIndex(3);
    Get<QComboBox>(w.get(), "cmbAlarm")->setCurrentIndex(7);
    QVERIFY(Click(w.get(), "btnSetVolume"));
    // One Set Volume click sends two requests, sound (code 04) then alarm (code 05). The last of
    // them carries alarm value 7.
    QCOMPARE(Count(), 2);
    QCOMPARE(Last(*sim_).payload, Hex("0105000700000000"));
    QVERIFY(SimState(*sim_, "display").contains(QStringLiteral("04:3,05:7")));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    Get<QComboBox>(w.get(), "cmbSound")->setCurrentIndex(0);
    Get<QComboBox>(w.get(), "cmbAlarm")->setCurrentIndex(0);
    QVERIFY(Click(w.get(), "btnGetVolume"));
    // Count() is cumulative since Terminal() cleared it: two Set requests plus two Get requests
    // make 4.
    QCOMPARE(Count(), 4);
    QCOMPARE(Last(*sim_).payload, Hex("0005000000000000"));
    QCOMPARE(Text(w.get(), "cmbSound"), QStringLiteral("3"));
    QCOMPARE(Text(w.get(), "cmbAlarm"), QStringLiteral("7"));

    // A refused first exchange skips the second.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnSetVolume"));
    // Only one more request arrives, and it is the sound Set with value 3 (0104000300000000). The
    // refused first exchange kept the alarm request from going out.
    QCOMPARE(Count(), 5);
    QCOMPARE(Last(*sim_).payload, Hex("0104000300000000"));
    QCOMPARE(Message(w.get()), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesTerminal::closeBetweenTheVolumePair() {
    auto w = Terminal();
    QVERIFY(w);
    w->SetTabShown("tsVolume", true);
    auto* sound = Get<QComboBox>(w.get(), "cmbSound");
    // The index is changed before the connect below, so this change does not trigger the close
    // click.
    sound->setCurrentIndex(0);  // the terminal holds 5
    // The link closes while the handler waits between the two reads.
    connect(
        sound, &QComboBox::currentIndexChanged, w->btnClose,
        [&] { QTest::mouseClick(w->btnClose, Qt::LeftButton); }, Qt::QueuedConnection);
    QVERIFY(Click(w.get(), "btnGetVolume"));
    QCOMPARE(sound->currentText(), QStringLiteral("5"));
    // Only the sound read went out; the alarm read never reached q2sim.
    QCOMPARE(Count(), 1);
    QVERIFY(!w->tcpOpen());
    // The closing link said why; no failed second exchange speaks over it.
    QCOMPARE(w->edStatus->text(), QStringLiteral("Port close"));
    QCOMPARE(Message(w.get()), QStringLiteral("Port close"));
    // After the close, the port controls are enabled again and the command controls are disabled.
    QVERIFY(w->pcPort->isEnabled());
    QVERIFY(!w->pcCommand->isEnabled());
}

void TstPagesTerminal::titleModeSwitch_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("modeBefore");
    QTest::addColumn<int>("modeAfter");
    // titleRequest is an 8-byte head followed by the title field's start text as 32 bytes of
    // UTF-16. Byte 1 of the head is 00 for title #1 and 01 for title #2.
    QTest::addColumn<QByteArray>("titleRequest");
    QTest::newRow("title #1 from Auto")
        << "btnSetTitle" << 0 << 1 << Hex("0000000000000000") + Be16("WELCOME", 32);
    QTest::newRow("title #2 from Auto")
        << "btnSetTitle2" << 0 << 2 << Hex("0001000000000000") + Be16("OFFICE", 32);
    QTest::newRow("title #2 in Mode#1 stays")
        << "btnSetTitle2" << 1 << 1 << Hex("0001000000000000") + Be16("OFFICE", 32);
}

void TstPagesTerminal::titleModeSwitch() {
    QFETCH(QString, button);
    QFETCH(int, modeBefore);
    QFETCH(int, modeAfter);
    QFETCH(QByteArray, titleRequest);
    auto w = Terminal();
    QVERIFY(w);
    auto* mode = Get<QComboBox>(w.get(), "cmbTitleMode");
    mode->setCurrentIndex(modeBefore);
    QVERIFY(Click(w.get(), qPrintable(button)));
    // The mode goes first when it has to change, then the title.
    QCOMPARE(Count(), modeBefore == modeAfter ? 1 : 2);
    QCOMPARE(mode->currentIndex(), modeAfter);
    // When the mode stays at 1 it was only chosen in the combo and never sent, so the simulator
    // still holds its reset value, "11:0".
    QVERIFY(SimState(*sim_, "display")
                .contains(QStringLiteral("11:%1").arg(modeBefore == modeAfter ? 0 : modeAfter)));
    const Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0511));
    QCOMPARE(r.payload.toHex(), titleRequest.toHex());
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
}

void TstPagesTerminal::titlesAreCut() {
    auto w = Terminal();
    QVERIFY(w);
    Get<QComboBox>(w.get(), "cmbTitleMode")->setCurrentIndex(1);
    auto* title = Get<QLineEdit>(w.get(), "edTitle");
    const QString twenty = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    title->setText(twenty);
    QVERIFY(Click(w.get(), "btnSetTitle"));
    // mid(8) skips the 8-byte head. The 20 typed letters go out as only the first 16, which is 32
    // bytes.
    QCOMPARE(Last(*sim_).payload.mid(8).toHex(), Be16(twenty.left(16), 32).toHex());
    // The field shows what the terminal stored.
    QCOMPARE(title->text(), twenty.left(16));

    auto* message = Get<QLineEdit>(w.get(), "edTitle3");
    const QString seventy(70, QLatin1Char('m'));
    message->setText(seventy);
    QVERIFY(Click(w.get(), "btnSetTitle3"));
    // The 70-character message is cut to 64 characters: an 8-byte head plus 128 bytes of text
    // makes 136.
    QCOMPARE(Last(*sim_).payload.size(), 136);
    QCOMPARE(message->text(), seventy.left(64));
    message->clear();
    QVERIFY(Click(w.get(), "btnGetTitle3"));
    // Byte 1 of the head is 02 for the message, as with 00 and 01 for the two titles.
    QCOMPARE(Last(*sim_).payload, Hex("0002000000000000"));
    QCOMPARE(message->text(), seventy.left(64));

    // Clear sends an empty message and leaves the field alone.
    QVERIFY(Click(w.get(), "btnClrTitle3"));
    // Clear sends the message head with 128 zero bytes of text.
    QCOMPARE(Last(*sim_).payload, Hex("0002000000000000") + QByteArray(128, '\0'));
    QCOMPARE(message->text(), seventy.left(64));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
    QVERIFY(Click(w.get(), "btnGetTitle3"));
    // After a Clear, the Get reply carries no text and empties the field.
    QCOMPARE(message->text(), QString());
}

void TstPagesTerminal::chineseTitleRoundTrip_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("setButton");
    QTest::addColumn<QString>("getButton");
    QTest::addColumn<QString>("text");
    QTest::newRow("simplified title") << "edTitle"
                                      << "btnSetTitle"
                                      << "btnGetTitle" << U("欢迎光临，门禁终端");
    QTest::newRow("traditional title") << "edTitle2"
                                       << "btnSetTitle2"
                                       << "btnGetTitle2" << U("歡迎光臨，門禁終端");
    // The last character of this row is outside the BMP and counts as two QChars. text.size() and
    // Be16 both count UTF-16 code units, so it still lines up.
    QTest::newRow("both scripts, outside the BMP too")
        << "edTitle3"
        << "btnSetTitle3"
        << "btnGetTitle3" << U("会议通知 會議通知 𠀋");
}

void TstPagesTerminal::chineseTitleRoundTrip() {
    QFETCH(QString, edit);
    QFETCH(QString, setButton);
    QFETCH(QString, getButton);
    QFETCH(QString, text);
    auto w = Terminal();
    QVERIFY(w);
    auto* field = Get<QLineEdit>(w.get(), qPrintable(edit));
    field->setText(text);
    QVERIFY(Click(w.get(), qPrintable(setButton)));
    const QByteArray sent = Last(*sim_).payload.mid(8);
    // Only the first 2 × size bytes are compared. The rest of the field is zero padding whose
    // length depends on which field is used.
    QCOMPARE(sent.left(2 * text.size()).toHex(), Be16(text, 2 * int(text.size())).toHex());
    QCOMPARE(field->text(), text);
    field->clear();
    QVERIFY(Click(w.get(), qPrintable(getButton)));
    QCOMPARE(field->text(), text);
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
}

void TstPagesTerminal::messagesAndRealTitle() {
    auto w = Terminal();
    QVERIFY(w);
    QVERIFY(Click(w.get(), "btnShowMessage"));
    // With the checkboxes untouched, the head's fourth byte is 03 and the simulator's msgflags is
    // 3. The text is the field's start text in 128 bytes.
    QCOMPARE(Last(*sim_).payload.toHex(),
             (Hex("00030003012C0000") + Be16("Good morning.", 128)).toHex());
    QCOMPARE(SimState(*sim_, "msgflags"), QStringLiteral("3"));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    Get<QCheckBox>(w.get(), "chkMsgBeeper")->setChecked(false);
    Get<QCheckBox>(w.get(), "chkMsgRed")->setChecked(true);
    QVERIFY(Click(w.get(), "btnShowMessage"));
    // Unchecking the beeper and checking red changes only that fourth byte, to 06.
    QCOMPARE(Last(*sim_).payload.left(8), Hex("00030006012C0000"));

    QVERIFY(Click(w.get(), "btnOffMessage"));
    // Off Message sends the message head with every option byte zero and no text, and the
    // simulator's flags drop to 0.
    QCOMPARE(Last(*sim_).payload, Hex("0003000000000000"));
    QCOMPARE(SimState(*sim_, "msgflags"), QStringLiteral("0"));

    QVERIFY(Click(w.get(), "btnSetRealTitle"));
    QCOMPARE(Last(*sim_).code, quint16(0x0512));
    // The real title uses command 0x0512, with a 0001 head and the field's start text in 32 bytes.
    QCOMPARE(Last(*sim_).payload.toHex(), (Hex("0001000000000000") + Be16("HELLO", 32)).toHex());
    Get<QCheckBox>(w.get(), "chkRealBeep")->setChecked(true);
    Get<QCheckBox>(w.get(), "chkRealLed")->setChecked(true);
    QVERIFY(Click(w.get(), "btnSetRealTitle"));
    // With both the beep and LED boxes checked, the simulator stores flags 3.
    QCOMPARE(SimState(*sim_, "realflags"), QStringLiteral("3"));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
}

void TstPagesTerminal::actionDisplay_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("holder");
    // Each payload starts with 00150005. The next four bytes are the holder number for the name
    // and holder buttons, and the entered UID for the UID button.
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("name") << "btnDisplayName"
                          << "1"
                          << Hex("0015000500000001"
                                 "99B7B33400000000") +
                                 Be16("Chance", 64);
    // The holder field is hexadecimal: 10 is sixteen.
    QTest::newRow("holder 10") << "btnDisplayHolder"
                               << "10"
                               << Hex("0015000500000010"
                                      "0000000000000000");
    QTest::newRow("uid") << "btnDisplayUID"
                         << "ABCDEF01"
                         << Hex("00150005ABCDEF01"
                                "99B7B33400000000");
}

void TstPagesTerminal::actionDisplay() {
    QFETCH(QString, button);
    QFETCH(QString, holder);
    QFETCH(QByteArray, payload);
    auto w = Terminal();
    QVERIFY(w);
    Get<QComboBox>(w.get(), "cmbDisplayAction")->setCurrentIndex(6);  // Re-Entry
    Get<QLineEdit>(w.get(), "edDisplayHolder")->setText(holder);
    QVERIFY(Click(w.get(), qPrintable(button)));
    const Request r = Last(*sim_);
    // Every display-action button uses command 0x0201.
    QCOMPARE(r.code, quint16(0x0201));
    QCOMPARE(r.payload.toHex(), payload.toHex());
}

void TstPagesTerminal::clock() {
    auto w = Terminal();
    QVERIFY(w);
    QVERIFY(Click(w.get(), "btnSetClock"));
    Request r = Last(*sim_);
    QCOMPARE(r.code, quint16(0x0501));
    // Layout: year big-endian in bytes 0–1 (2030 is 07 EE), then month, day, hour, minute and
    // second, with byte 7 zero.
    QCOMPARE(r.payload.size(), 8);
    QCOMPARE(r.payload.at(7), '\0');
    // The quint8 casts keep a byte at or above 0x80 from sign-extending into the year.
    const QDate day(quint8(r.payload[0]) << 8 | quint8(r.payload[1]), r.payload[2], r.payload[3]);
    const QDateTime sent(day, QTime(r.payload[4], r.payload[5], r.payload[6]));
    QVERIFY(qAbs(sent.secsTo(QDateTime::currentDateTime())) <= 2);
    // The echo: the time the terminal took, and its eighth byte (the day of the week).
    QCOMPARE(Text(w.get(), "edGetClock"), sent.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
                                              QStringLiteral(" (%1)").arg(day.dayOfWeek()));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    // Get reads the terminal's own clock, which runs on from where it was put.
    QCOMPARE(sim_->control("clock 2030/01/02 03:04:05"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetClock"));
    // Get Clock sends no payload.
    QVERIFY(Last(*sim_).payload.isEmpty());
    const QString shown = Text(w.get(), "edGetClock");
    // Two answers are accepted because the simulator's clock may tick once between being set and
    // being read.
    QVERIFY2(shown == QLatin1String("2030/01/02 03:04:05 (3)") ||
                 shown == QLatin1String("2030/01/02 03:04:06 (3)"),
             qPrintable(shown));

    // A refused Get leaves the field.
    QCOMPARE(sim_->control("error 4000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetClock"));
    QCOMPARE(Text(w.get(), "edGetClock"), shown);
    QCOMPARE(Message(w.get()), QStringLiteral("Command error!(Error Data)"));
}

void TstPagesTerminal::masterPinAndCard() {
    auto w = Terminal();
    QVERIFY(w);
    auto* no = Get<QLineEdit>(w.get(), "edMasterNo");
    auto* pin = Get<QLineEdit>(w.get(), "edMasterPIN");
    auto* card = Get<QLineEdit>(w.get(), "edMasterUID");
    // The PIN field starts at 1234, matching the simulator's reset value for every master.
    QCOMPARE(pin->text(), QStringLiteral("1234"));
    no->setText("2");
    pin->setText("56789");
    QVERIFY(Click(w.get(), "btnSetMasterPIN"));
    // Byte 1 is the master number minus one (2 gives 01), and byte 3 is 01 for a PIN. The PIN
    // digits are packed as nibbles and padded with F to 16, so 56789 becomes 56789FFFFFFFFFFF.
    QCOMPARE(Last(*sim_).payload, Hex("0001000100000000"
                                      "56789FFFFFFFFFFF"));
    // masterpin lists the three masters' PINs, comma-separated; section 1 is master 2.
    QCOMPARE(SimState(*sim_, "masterpin").section(',', 1, 1), QStringLiteral("56789FFFFFFFFFFF"));
    QCOMPARE(pin->text(), QStringLiteral("56789"));
    pin->clear();
    QVERIFY(Click(w.get(), "btnGetMasterPIN"));
    QCOMPARE(Last(*sim_).payload, Hex("0001000100000000"));
    QCOMPARE(pin->text(), QStringLiteral("56789"));

    no->setText("3");
    card->setText("99B7B334");
    QVERIFY(Click(w.get(), "btnSetMasterUID"));
    // Master 3 gives byte 1 = 02, and byte 3 is 02 for a card. The typed card goes out with its
    // bytes reversed (99B7B334 becomes 34B3B799), followed by zeros.
    QCOMPARE(Last(*sim_).payload, Hex("0002000200000000"
                                      "34B3B79900000000"));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));
    card->clear();
    QVERIFY(Click(w.get(), "btnGetMasterUID"));
    QCOMPARE(Last(*sim_).payload, Hex("0002000200000000"));
    // The read-back card is shown as 16 hex digits, zero-padded on the left.
    QCOMPARE(card->text(), QStringLiteral("0000000099B7B334"));

    // A refused Get leaves the field.
    QCOMPARE(sim_->control("error 5000"), QStringLiteral("ok"));
    QVERIFY(Click(w.get(), "btnGetMasterPIN"));
    QCOMPARE(pin->text(), QStringLiteral("56789"));
    // Only the "Command error!" prefix is checked for this refusal code.
    QVERIFY(Message(w.get()).startsWith(QStringLiteral("Command error!")));
}

void TstPagesTerminal::masterNumberRule_data() {
    QTest::addColumn<QString>("number");
    // 4, 0 and a non-number all make the window rewrite the field to 1, while 2 and 3 were
    // accepted in masterPinAndCard.
    QTest::newRow("4") << "4";
    QTest::newRow("0") << "0";
    QTest::newRow("not a number") << "x";
}

void TstPagesTerminal::masterNumberRule() {
    QFETCH(QString, number);
    auto w = Terminal();
    QVERIFY(w);
    auto* no = Get<QLineEdit>(w.get(), "edMasterNo");
    no->setText(number);
    Get<QLineEdit>(w.get(), "edMasterPIN")->setText("2468");
    QVERIFY(Click(w.get(), "btnSetMasterPIN"));
    QCOMPARE(no->text(), QStringLiteral("1"));
    // Master 1 gets the PIN that was typed.
    QCOMPARE(Last(*sim_).payload, Hex("0000000100000000"
                                      "2468FFFFFFFFFFFF"));
}

void TstPagesTerminal::badPinOrCardIsRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("PIN with a letter") << "edMasterPIN"
                                       << "12X4"
                                       << "btnSetMasterPIN"
                                       << "Master PIN: hex digits expected, nothing was sent.";
    QTest::newRow("card with a letter") << "edMasterUID"
                                        << "99B7G334"
                                        << "btnSetMasterUID"
                                        << "Master Card: hex digits expected, nothing was sent.";
    // Seventeen digits is one more than the 16 a card field holds, so it is refused like a non-hex
    // letter.
    QTest::newRow("card of 17 digits") << "edMasterUID"
                                       << "10102030405060708"
                                       << "btnSetMasterUID"
                                       << "Master Card: hex digits expected, nothing was sent.";
}

void TstPagesTerminal::badPinOrCardIsRefused() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, button);
    QFETCH(QString, message);
    auto w = Terminal();
    QVERIFY(w);
    Get<QLineEdit>(w.get(), qPrintable(field))->setText(text);
    QVERIFY(Click(w.get(), qPrintable(button)));
    // Nothing reaches q2sim for any of these rows.
    QCOMPARE(Count(), 0);
    QCOMPARE(Message(w.get()), message);
    // The refusal is shown on a yellow status line.
    QCOMPARE(w->edMessage->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The rejected text stays in the field so it can be corrected.
    QCOMPARE(Text(w.get(), qPrintable(field)), text);
    // Every master still holds its reset PIN, confirming that nothing was stored.
    QCOMPARE(SimState(*sim_, "masterpin"),
             QStringLiteral("1234FFFFFFFFFFFF,1234FFFFFFFFFFFF,1234FFFFFFFFFFFF"));
}

void TstPagesTerminal::pinErrorOnKeypad() {
    auto w = Terminal();
    QVERIFY(w);
    auto* count = Get<QLineEdit>(w.get(), "edPinErrorTime");
    auto* delay = Get<QLineEdit>(w.get(), "edPinErrorDelay");
    auto* alarm = Get<QCheckBox>(w.get(), "chkPinErrorAlarm");
    count->setText("3");
    delay->setText("600");
    alarm->setChecked(true);
    QVERIFY(Click(w.get(), "btnSetPinError"));
    QCOMPARE(Last(*sim_).code, quint16(0x0522));
    // Code 0x0522, payload: count 3 as 0003, delay 600 as 0258 (2 × 256 + 88), alarm 0001, then
    // two zero bytes.
    QCOMPARE(Last(*sim_).payload, Hex("0003025800010000"));
    QCOMPARE(Message(w.get()), QStringLiteral("Command ok."));

    count->clear();
    delay->setText("1");
    alarm->setChecked(false);
    QVERIFY(Click(w.get(), "btnGetPinError"));
    // Get sends no payload; the reply rewrites all three controls.
    QVERIFY(Last(*sim_).payload.isEmpty());
    QCOMPARE(count->text(), QStringLiteral("3"));
    QCOMPARE(delay->text(), QStringLiteral("600"));
    QVERIFY(alarm->isChecked());

    // Either number unreadable: both go out as 5 and 30.
    delay->setText("30s");
    QVERIFY(Click(w.get(), "btnSetPinError"));
    // Both numbers fall back together even though only the delay was bad. The alarm box, still
    // checked from the Get, still goes out as 0001.
    QCOMPARE(Last(*sim_).payload, Hex("0005001E00010000"));
    QCOMPARE(count->text(), QStringLiteral("5"));
    QCOMPARE(delay->text(), QStringLiteral("30"));
}

QTEST_MAIN(TstPagesTerminal)
#include "tst_pages_terminal.moc"
