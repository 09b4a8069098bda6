// The door controller's records: card record, log answers, door data, time zone, and the
// smaller payloads with their fallbacks.
#include <QtTest>

#include "controller_logic.h"

using namespace q2;

namespace {

// Hex helper for expected bytes; fromHex skips the blanks that appear when comparing toHex(' ')
// output.
QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A card with every field set; rows change one field.
CardFields FullCard() {
    CardFields c;
    c.number = QStringLiteral("7");
    c.uid = QStringLiteral("99B7B334");
    c.pin = QStringLiteral("1234");
    c.user = c.admin = c.black = c.disabled = true;
    // The start date has a one-digit month and day; Card Get shows it back zero-padded.
    c.start = QStringLiteral("2014/1/1 00:00");
    c.end = QStringLiteral("2041/12/31 23:59");
    c.text = QStringLiteral("Door A");
    return c;
}

}  // namespace

// Registers both types as metatypes so that QTest data columns can hold them.
Q_DECLARE_METATYPE(q2::CardField)
Q_DECLARE_METATYPE(q2::LogPanels)

class TstControllerLogic : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The 72-byte add record is: an 8-byte header; the number 7 as four big-endian bytes; the UID
    // 99B7B334 as eight bytes in reverse order; the PIN digits padded with F; flag byte 87 (user
    // 01 and disabled 80, per cardFlags); the start and end dates with two-byte years (07DE =
    // 2014, 07F9 = 2041); three fixed time pairs; and the text as UTF-16 big-endian in 16 bytes.
    void cardRecordEveryField() {
        const CardRequest r = BuildCardAddPayload(FullCard(), true);
        QCOMPARE(r.bad, CardField::None);
        QCOMPARE(r.payload.toHex(' '), H("0101000000000000"
                                         "00000007"
                                         "34B3B79900000000"
                                         "1234FFFFFFFFFFFF"
                                         "87FF0000"
                                         "07DE01010000"
                                         "07F90C1F173B"
                                         "0000173B0000173B0000173B"
                                         "0044006F006F00720020004100000000")
                                           .toHex(' '));
        // What Card Get answers with that record shows the same card again.
        const auto back = DecodeCard(H("0201000000000000") + r.payload.mid(8));
        QVERIFY(back);
        // Decoding normalizes: the UID is shown as sixteen digits with leading zeros, and the
        // start date is zero-padded.
        CardFields shown = FullCard();
        shown.uid = QStringLiteral("0000000099B7B334");
        shown.start = QStringLiteral("2014/01/01 00:00");
        QCOMPARE(*back, shown);
        // A record one byte short of the full length is refused.
        QVERIFY(!DecodeCard(r.payload.left(71)));
    }

    // One field changed from the full card: the bytes it fills and what Card Get shows back.
    void cardRecordFields_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // The PIN digits fill the eight bytes at offset 20 from the left, with unused nibbles set
        // to F; an empty PIN is all F and shows back empty.
        QTest::newRow("five-digit PIN") << "pin"
                                        << "12345" << 20 << H("12345FFFFFFFFFFF") << "12345";
        QTest::newRow("empty PIN") << "pin"
                                   << "" << 20 << H("FFFFFFFFFFFFFFFF") << "";
        QTest::newRow("16-digit UID")
            << "uid"
            << "0102030405060708" << 12 << H("0807060504030201") << "0102030405060708";
        // The text takes eight UTF-16 units at offset 56, so ten letters are cut to eight.
        QTest::newRow("text cut at 8")
            << "text"
            << "ABCDEFGHIJ" << 56 << H("00410042004300440045004600470048") << "ABCDEFGH";
        // Characters outside Latin-1 go out as their UTF-16 code units, big-endian, and come back
        // unchanged.
        QTest::newRow("text beyond Latin")
            << "text" << QString::fromUtf8("門禁") << 56 << H("95807981000000000000000000000000")
            << QString::fromUtf8("門禁");
        // Dashes are accepted and seconds are dropped: 2020 is 07E4, 29 is 1D, and 59 seconds
        // leave no trace.
        QTest::newRow("start with dashes and seconds")
            << "start"
            << "2020-02-29 08:05:59" << 32 << H("07E4021D0805") << "2020/02/29 08:05";
        // The largest 32-bit number fits at offset 8 as FFFFFFFF.
        QTest::newRow("number") << "number"
                                << "4294967295" << 8 << H("FFFFFFFF") << "4294967295";
    }
    void cardRecordFields() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        CardFields c = FullCard();
        // A pointer to member selects which string the row changes, so one test body covers every
        // field; any other name falls through to number.
        QString CardFields::*member = field == "pin"     ? &CardFields::pin
                                      : field == "uid"   ? &CardFields::uid
                                      : field == "text"  ? &CardFields::text
                                      : field == "start" ? &CardFields::start
                                                         : &CardFields::number;
        c.*member = value;
        // Each row's value is valid, so the payload must keep the full length and differ only in
        // its own bytes.
        const CardRequest r = BuildCardAddPayload(c, true);
        QCOMPARE(r.bad, CardField::None);
        QCOMPARE(r.payload.size(), kCardPayloadLength);
        QCOMPARE(r.payload.mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
        const auto back = DecodeCard(H("0201000000000000") + r.payload.mid(8));
        QString got = (*back).*member;
        // UIDs come back as sixteen digits, so the typed value is left-padded with zeros before
        // the comparison.
        if (field == "uid")
            QCOMPARE(got, shown.rightJustified(16, QLatin1Char('0')));
        else
            QCOMPARE(got, shown);
    }

    // The flag byte is at offset 28: user alone gives 01, disabled alone gives 80, and the decoder
    // reads each bit back.
    void cardFlags() {
        CardFields c = FullCard();
        c.admin = c.black = c.disabled = false;
        QCOMPARE(quint8(BuildCardAddPayload(c, true).payload.at(28)), quint8(0x01));
        c.user = false;
        c.disabled = true;
        const QByteArray p = BuildCardAddPayload(c, true).payload;
        QCOMPARE(quint8(p.at(28)), quint8(0x80));
        const auto back = DecodeCard(H("0201000000000000") + p.mid(8));
        QVERIFY(!back->user && !back->admin && !back->black && back->disabled);
    }

    // Add UID lets the controller place the card: no number goes out, whatever the field says.
    void cardAddByUid() {
        CardFields c = FullCard();
        c.number = QStringLiteral("not a number");
        const CardRequest r = BuildCardAddPayload(c, false);
        QCOMPARE(r.bad, CardField::None);
        // Bytes 8 to 11, where the number would go, stay zero; everything from the UID onward
        // matches the add-by-number record.
        QCOMPARE(r.payload.mid(0, 12), H("010100000000000000000000"));
        QCOMPARE(r.payload.mid(12), BuildCardAddPayload(FullCard(), true).payload.mid(12));
    }

    // A card that would be stored other than typed is not sent; the first bad field is named.
    void cardRefused_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<CardField>("bad");
        const CardFields f = FullCard();
        // The number must be decimal and fit in 32 bits; 4294967296 is one past the limit.
        QTest::newRow("number empty")
            << "" << f.uid << f.pin << f.start << f.end << CardField::Number;
        QTest::newRow("number too big")
            << "4294967296" << f.uid << f.pin << f.start << f.end << CardField::Number;
        QTest::newRow("UID not hex")
            << f.number << "99B7G334" << f.pin << f.start << f.end << CardField::Uid;
        // The UID allows at most sixteen hex digits, so seventeen is refused.
        QTest::newRow("UID 17 digits")
            << f.number << "10102030405060708" << f.pin << f.start << f.end << CardField::Uid;
        QTest::newRow("PIN not hex")
            << f.number << f.uid << "12X4" << f.start << f.end << CardField::Pin;
        // Dates are checked as real calendar dates, so month 13 and 30 February are both refused.
        QTest::newRow("start month 13")
            << f.number << f.uid << f.pin << "2014/13/1 00:00" << f.end << CardField::Start;
        QTest::newRow("end not a date")
            << f.number << f.uid << f.pin << f.start << "tomorrow" << CardField::End;
        QTest::newRow("end 30 February")
            << f.number << f.uid << f.pin << f.start << "2041/2/30 00:00" << CardField::End;
    }
    void cardRefused() {
        QFETCH(QString, number);
        QFETCH(QString, uid);
        QFETCH(QString, pin);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(CardField, bad);
        CardFields c = FullCard();
        c.number = number;
        c.uid = uid;
        c.pin = pin;
        c.start = start;
        c.end = end;
        const CardRequest r = BuildCardAddPayload(c, true);
        QCOMPARE(r.bad, bad);
        // A refused card carries an empty payload, so nothing is left to send.
        QVERIFY(r.payload.isEmpty());
    }

    void cardGetAndDelete() {
        // The number goes as two big-endian bytes at offset 4, so 258 becomes 0102; Card Get falls
        // back to 1 for an unreadable number, while delete refuses it.
        QCOMPARE(BuildCardGetPayload("258"), H("0201000001020000"));
        QCOMPARE(BuildCardGetPayload("x"), H("0201000000010000"));  // reading harms nothing
        QCOMPARE(BuildCardDeleteByNumberPayload("258").payload, H("0401000001020000"));
        QCOMPARE(BuildCardDeleteByNumberPayload("x").bad, CardField::Number);
        // Delete by UID puts the eight reversed UID bytes at offset 8, after the 8-byte header.
        QCOMPARE(BuildCardDeleteByUidPayload("99B7B334").payload,
                 H("040100000000000034B3B79900000000"));
        QCOMPARE(BuildCardDeleteByUidPayload("99B7B33Z").bad, CardField::Uid);
        QCOMPARE(ClearAllCardPayload(), H("04000000000055AA"));
        QCOMPARE(AutoAddCardPayload(), H("0900000000000031"));
        QCOMPARE(CardVerdictText(H("0101000000010000")), QStringLiteral("OK"));
        QCOMPARE(CardVerdictText(H("0400000000010000")), QStringLiteral("ERROR"));
        // Card dates drop the seconds and pad every part with zeros.
        QCOMPARE(CardDayText(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))),
                 QStringLiteral("2024/03/05 07:08"));
    }

    // A log answer is an 8-byte header followed by 24-byte records. An 8-byte answer has no record
    // and shows "No LOG!" as the date; 7 or 20 bytes are refused with every panel blank; when more
    // records follow, only the first is shown.
    void logAnswer_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<LogPanels>("panels");
        // The header fills type and ret from bytes 0 and 1 (both 01), index from 01F4 = 500 and
        // total from 0200 = 512.
        const QByteArray header = H("0101000001F40200");
        // Format, time, UID, ID, channel, number, status.
        const QByteArray record =
            H("01"
              "07E80305070809"
              "34B3B79900000000"
              "05"
              "02"
              "0000012C"
              "0A0F");
        LogPanels none;
        none.type = "1";
        none.ret = "1";
        none.index = "500";
        none.total = "512";
        LogPanels noLog = none;
        noLog.dateTime = "No LOG!";
        LogPanels full = none;
        full.format = "1";
        full.dateTime = "2024/03/05 07:08:09";
        // The UID bytes are shown reversed and padded to sixteen digits; 0000012C is the number
        // 300, and the status stays as hex.
        full.uid = "0000000099B7B334";
        full.id = "5";
        full.channel = "2";
        full.number = "300";
        full.status = "0A0F";
        QTest::newRow("8: no record") << header << true << noLog;
        QTest::newRow("20: refused, blank") << (header + record).left(20) << false << LogPanels{};
        QTest::newRow("7: refused, blank") << header.left(7) << false << LogPanels{};
        QTest::newRow("32: one record") << header + record << true << full;
        QTest::newRow("64: the first of two")
            << header + record + H("0301000000010001") + QByteArray(24, '\0') << true << full;
    }
    void logAnswer() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, ok);
        QFETCH(LogPanels, panels);
        const LogAnswer a = DecodeLogAnswer(answer);
        QCOMPARE(a.ok, ok);
        // These two fields are compared on their own so that a mismatch names them before the
        // whole-struct check.
        QCOMPARE(a.panels.dateTime, panels.dateTime);
        QCOMPARE(a.panels.uid, panels.uid);
        QVERIFY(a.panels == panels);
    }

    void logRequests() {
        // Log next carries the count in byte 1 and falls back to 1 when the count is unreadable.
        QCOMPARE(BuildLogNextPayload("3"), H("0103000000000000"));
        QCOMPARE(BuildLogNextPayload("x"), H("0101000000000000"));
        // By index: the count goes in byte 1 and the index as three big-endian bytes from offset
        // 3, so 70000 becomes 01 11 70.
        QCOMPARE(BuildLogByIndexPayload("2", "70000"), H("0302000111700000"));
        // Either field unreadable: one record at index 0.
        QCOMPARE(BuildLogByIndexPayload("2", "7a"), H("0301000000000000"));
        // An empty count falls back in the same way as an unreadable index.
        QCOMPARE(BuildLogByIndexPayload("", "5"), H("0301000000000000"));
        QCOMPARE(DeleteAllLogPayload(), H("050155AA33990000"));
    }

    void remoteDoorAndOutput() {
        // Byte 0 is the 5 passed in, byte 1 is door 2, and the time 300 is 012C in bytes 2 and 3.
        QCOMPARE(BuildRemoteDoorPayload(5, "2", "300"), H("0502012C00000000"));
        // One number unreadable: index 1, door 0, 10 x 100 ms.
        QCOMPARE(BuildRemoteDoorPayload(5, "2", "70000"), H("0100000A00000000"));
        // Output: 6, 3, 4 and 25 (19 hex) fill bytes 0 to 3; an empty field falls back to 01 00 00
        // 0A.
        QCOMPARE(BuildRemoteDoPayload(6, "3", "4", "25"), H("0603040019000000"));
        QCOMPARE(BuildRemoteDoPayload(6, "3", "", "25"), H("010000000A000000"));
    }

    void fixedCommands() {
        // These payloads take no input beyond the mode or flag and are compared byte for byte.
        QCOMPARE(ControllerModePayload(ControllerMode::ModulePlugPlay), H("0101000000000000"));
        QCOMPARE(ControllerModePayload(ControllerMode::AddCard), H("0201000000010000"));
        QCOMPARE(ControllerModePayload(ControllerMode::StopAddCard), H("0201000000000000"));
        QCOMPARE(ControllerModePayload(ControllerMode::Engineer), H("0102000000010000"));
        QCOMPARE(ControllerModePayload(ControllerMode::StopEngineer), H("0102000000000000"));
        // The flag changes only bytes 1 and 2, from 0A 02 to 0E 00.
        QCOMPARE(ModuleLinePayload(false), H("020A020801000A0014000A0000000000"));
        QCOMPARE(ModuleLinePayload(true), H("020E000801000A0014000A0000000000"));
        QCOMPARE(ClearPayload(), H("00000000AA550000"));
    }

    void wiegandChannels() {
        // Get is the 8-byte header alone; set appends the four channels as single bytes and pads
        // to sixteen.
        QCOMPARE(GetWiegandChannelsPayload(), H("0060000400000000"));
        QCOMPARE(BuildSetWiegandChannelsPayload({"7", "8", "255", "0"}), H("006000040000000007"
                                                                           "08FF00"
                                                                           "00000000"));
        // A channel over 255 makes the whole set fall back to fixed channels 1, 2, 0 and 0.
        QCOMPARE(BuildSetWiegandChannelsPayload({"7", "8", "256", "0"}),
                 H("00600004000000000102000000000000"));
        QCOMPARE(*DecodeWiegandChannels(H("00600004000000000304050600000000")),
                 (QStringList{"3", "4", "5", "6"}));
        // Decoding needs channel bytes after the header, so the header alone is refused.
        QVERIFY(!DecodeWiegandChannels(H("0060000400000000")));
    }

    void doorData() {
        // The settings fill the first 48 bytes of the kDoorDataLength block, and the remaining 80
        // stay zero.
        DoorData d;
        d.lockDo = 4;
        d.buttonTimezone = true;
        d.buttonDi = 5;
        d.buttonLog = true;
        d.blackDo = 2;
        d.blackMsg = 1;
        d.duressDo = 3;
        d.duressPin = "98765";
        d.sensorDi = 4;
        d.sensorLog = true;
        d.forceEnable = true;
        d.forceDo = 1;
        d.forceMsg = 2;
        d.timeoutTime = "600";
        d.timeoutDo = 4;
        d.timeoutMsg = 1;
        const auto p = BuildDoorDataPayload(d);
        QVERIFY(p);
        QCOMPARE(p->size(), kDoorDataLength);
        // In these bytes, the duress PIN 98765 at offset 8 is padded with F, the time-out 600 is
        // 0258 at offset 24 followed by its output and message, ticked options are 01, and the
        // second PIN slot at offset 40 is all F.
        QCOMPARE(p->left(48).toHex(' '), H("0401050102010003"
                                           "98765FFFFFFFFFFF"
                                           "0401010102000000"
                                           "0258040100000000"
                                           "0000000000000000"
                                           "FFFFFFFFFFFFFFFF")
                                             .toHex(' '));
        QCOMPARE(p->mid(48), QByteArray(80, '\0'));
        // Decoding the built block gives back an equal struct.
        QCOMPARE(*DecodeDoorData(*p), d);

        // The time-out unreadable: lock output 1, button input 1, the rest off, no duress PIN.
        d.timeoutTime = "6x";
        // In the fallback, lock output 1 is at byte 0 and button input 1 at byte 2, both
        // eight-byte PIN slots are all F, and every other byte is zero.
        QByteArray fallback(kDoorDataLength, '\0');
        fallback[0] = 1;
        fallback[2] = 1;
        fallback.replace(8, 8, QByteArray(8, char(0xFF)));
        fallback.replace(40, 8, QByteArray(8, char(0xFF)));
        QCOMPARE(BuildDoorDataPayload(d)->toHex(' '), fallback.toHex(' '));
        // A duress PIN that is not hexadecimal would set another PIN: nothing to send.
        d.duressPin = "12G4";
        QVERIFY(!BuildDoorDataPayload(d));

        // A check box counts as ticked only for exactly 1.
        QByteArray answer = fallback;
        // Byte 1 set to 2 does not count as ticked, while byte 3 set to 1 does.
        answer[1] = 2;
        answer[3] = 1;
        const DoorData back = *DecodeDoorData(answer);
        QVERIFY(!back.buttonTimezone);
        QVERIFY(back.buttonLog);
        // An all-F PIN reads back empty, a zero time-out reads as "0", and a 127-byte answer is
        // refused.
        QCOMPARE(back.duressPin, QString());
        QCOMPARE(back.timeoutTime, QStringLiteral("0"));
        QVERIFY(!DecodeDoorData(answer.left(127)));
    }

    // A time zone is one day-mask byte, six times as hour and minute bytes, and zero padding to
    // sixteen bytes. Day entries map to bits from bit 0, so entries 1 to 5 give 3E and all eight
    // give FF; 07:30 becomes 07 1E and 23:59 becomes 17 3B.
    void timezone_data() {
        QTest::addColumn<QList<bool>>("days");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QByteArray>("payload");
        const QStringList plain{"07:30", "12:00", "13:05", "18:45", "20:00", "23:59"};
        // A bad time replaces the whole payload with day mask FF and three 00:00 to 23:59 pairs,
        // whatever days were given.
        const QByteArray fallback = H("FF0000173B0000173B0000173B000000");
        QTest::newRow("weekdays") << QList<bool>{false, true, true, true, true, true, false, false}
                                  << plain << H("3E071E0C000D05122D1400173B000000");
        QTest::newRow("every day and holidays")
            << QList<bool>(8, true) << plain << H("FF071E0C000D05122D1400173B000000");
        QTest::newRow("no day") << QList<bool>(8, false) << plain
                                << H("00071E0C000D05122D1400173B000000");
        QStringList t = plain;
        t[0] = "7:30";
        QTest::newRow("one-digit hour falls back") << QList<bool>(8, false) << t << fallback;
        t = plain;
        t[5] = "24:00";
        QTest::newRow("hour 24 falls back") << QList<bool>(8, false) << t << fallback;
        t = plain;
        // Only the digit positions are read, so a dash in place of the colon gives the same bytes
        // as the plain row.
        t[3] = "18-45";
        QTest::newRow("any separator")
            << QList<bool>(8, false) << t << H("00071E0C000D05122D1400173B000000");
    }
    void timezone() {
        QFETCH(QList<bool>, days);
        QFETCH(QStringList, times);
        QFETCH(QByteArray, payload);
        Timezone t;
        // The columns are copied into the fixed arrays of eight day flags and six times.
        for (int i = 0; i < 8; ++i) t.days[i] = days[i];
        for (int i = 0; i < 6; ++i) t.times[i] = times[i];
        QCOMPARE(BuildTimezonePayload(t).toHex(' '), payload.toHex(' '));
        // The answer shows what went out, times as "HH:MM".
        const Timezone back = *DecodeTimezone(payload);
        QCOMPARE(BuildTimezonePayload(back), payload);
        QCOMPARE(back.times[0].size(), 5);
    }
};

QTEST_GUILESS_MAIN(TstControllerLogic)
#include "tst_controller_logic.moc"
