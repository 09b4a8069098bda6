// Plain functions of the window: line settings, port choice, editions, page reset, result texts,
// and the settings store.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "edition.h"
#include "linesettings.h"
#include "messagebar.h"
#include "settings/settingsstore.h"

using q2::Edition;

namespace {

// Dereferences the optional without checking it, so only names known to parse may be passed.
Edition Ed(const char* names, bool fullView = false) { return *q2::EditionFromNames(QLatin1String(names), fullView); }

// What the reset leaves for one sheet: shown, hidden, or untouched.
QString FinalState(const std::vector<std::pair<QString, bool>>& plan, const QString& sheet) {
    // Walks the whole plan, and the last entry naming the sheet decides. For example, hidden then
    // shown gives "shown". A sheet the plan never names reads "untouched".
    QString state = QStringLiteral("untouched");
    for (const auto& [name, shown] : plan)
        if (name == sheet) state = shown ? QStringLiteral("shown") : QStringLiteral("hidden");
    return state;
}

// Each application name is a separate store. The tests below read "Q2CommandTools" and
// "RM410Tools" to see which edition wrote where.
QSettings Key(const char* application) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VESKA"),
                     QLatin1String(application));
}

}  // namespace

// Registering these types lets LineSelection and Edition serve as QTest data columns.
Q_DECLARE_METATYPE(q2::LineSelection)
Q_DECLARE_METATYPE(q2::Edition)

class TstAppLogic : public QObject {
    Q_OBJECT
private:
    QTemporaryDir settingsDir_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        // Both the native and the INI user scopes are redirected, so whichever format the settings
        // store uses lands in the temporary directory.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }
    // Removing the stored folder before each test makes every test start from an empty store.
    void init() { QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively(); }

    void buildLineSettings_data() {
        QTest::addColumn<QString>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("data");
        QTest::addColumn<int>("stop");
        QTest::addColumn<QString>("mode");
        // Parity 0/1/2 gives N/O/E, data 0/1 gives 7/8, and stop 0/1 gives 1/2. The last row shows
        // that indices outside these fall back to E, 8 and 2: parity 7, data 5 and stop -1 give
        // "300,E,8,2".
        QTest::newRow("start values") << "19200" << 2 << 1 << 0 << "19200,E,8,1";
        QTest::newRow("odd 7 2") << "9600" << 1 << 0 << 1 << "9600,O,7,2";
        QTest::newRow("no parity") << "115200" << 0 << 1 << 0 << "115200,N,8,1";
        QTest::newRow("out of range is E 8 2") << "300" << 7 << 5 << -1 << "300,E,8,2";
    }
    void buildLineSettings() {
        QFETCH(QString, baud);
        QFETCH(int, parity);
        QFETCH(int, data);
        QFETCH(int, stop);
        QTEST(q2::BuildLineSettings(baud, parity, data, stop), "mode");
    }

    void lineSelectionFromMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<q2::LineSelection>("expected");
        // Start selection {baud 3} shows which baud texts leave the box alone.
        QTest::newRow("115200,N,8,2") << "115200,N,8,2" << q2::LineSelection{14, 0, 1, 1};
        QTest::newRow("38400,X,5,9") << "38400,X,5,9" << q2::LineSelection{12, 2, 1, 1};
        QTest::newRow("9600,O,7,1") << "9600,O,7,1" << q2::LineSelection{8, 1, 0, 0};
        QTest::newRow("unknown baud kept") << "12345,N,8,1" << q2::LineSelection{3, 0, 1, 0};
        QTest::newRow("case-sensitive parity") << "19200,n,8,1" << q2::LineSelection{10, 2, 1, 0};
        QTest::newRow("baud only") << "9600" << q2::LineSelection{8, 2, 1, 1};
        // The stop field is everything after the third comma, so "1,x" is not "1" and gives 1.
        QTest::newRow("rest after third comma") << "9600,N,7,1,x" << q2::LineSelection{8, 0, 0, 1};
        QTest::newRow("empty") << "" << q2::LineSelection{3, 2, 1, 1};
    }
    void lineSelectionFromMode() {
        QFETCH(QString, mode);
        QFETCH(q2::LineSelection, expected);
        // From the start selection {3,0,0,0}, only the baud index survives, and only when the baud
        // text is not listed. The rows never show a start value for parity, data or stop.
        const q2::LineSelection got = q2::LineSelectionFromMode(mode, q2::BaudItems(), {3, 0, 0, 0});
        QCOMPARE(got.baud, expected.baud);
        QCOMPARE(got.parity, expected.parity);
        QCOMPARE(got.data, expected.data);
        QCOMPARE(got.stop, expected.stop);
    }

    // Tries every baud item with 3 parities, 2 data sizes and 2 stop sizes. The empty start
    // selection never matters, because every baud text is listed.
    void lineSettingsRoundTrip() {
        // Every selection of the boxes survives mode string and back.
        const QStringList bauds = q2::BaudItems();
        for (int b = 0; b < bauds.size(); ++b)
            for (int p = 0; p < 3; ++p)
                for (int d = 0; d < 2; ++d)
                    for (int s = 0; s < 2; ++s) {
                        const QString mode = q2::BuildLineSettings(bauds[b], p, d, s);
                        // The extra parentheses keep the braced list's commas from splitting the
                        // macro arguments.
                        QCOMPARE(q2::LineSelectionFromMode(mode, bauds, {}), (q2::LineSelection{b, p, d, s}));
                    }
    }

    void choosePort_data() {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("fallback");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        const QStringList two{"/dev/ttyS0", "/dev/ttyUSB0"};
        // A stored name is matched against the listed names without regard to case, and the listed
        // spelling is used. An unlisted name gives the first entry. With nothing listed, the
        // fallback names become the items and are matched the same way. With no fallback either,
        // the stored text is kept and the list stays empty.
        QTest::newRow("stored listed, case ignored") << two << "/dev/ttyusb0" << QStringList() << two << "/dev/ttyUSB0";
        QTest::newRow("stored not listed: first") << two << "COM1" << QStringList() << two << "/dev/ttyS0";
        QTest::newRow("none listed: COM1..16")
            << QStringList() << "com12" << q2::ComFallbackNames() << q2::ComFallbackNames() << "COM12";
        QTest::newRow("none listed, no fallback: stored kept")
            << QStringList() << "/tmp/ttyV0" << QStringList() << QStringList() << "/tmp/ttyV0";
    }
    void choosePort() {
        QFETCH(QStringList, listed);
        QFETCH(QString, stored);
        QFETCH(QStringList, fallback);
        const q2::PortChoice c = q2::ChoosePort(listed, stored, fallback);
        QTEST(c.items, "items");
        QTEST(c.text, "text");
        // The fallback holds 16 names, ending at COM16.
        QCOMPARE(q2::ComFallbackNames().size(), 16);
        QCOMPARE(q2::ComFallbackNames().last(), QStringLiteral("COM16"));
    }

    void editions_data() {
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("fullView");
        QTest::addColumn<QString>("title");
        // CompactExtra returns an optional, and an empty one reads as 0 through value_or.
        QTest::addColumn<int>("compactExtra");  // 0: full layout
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("pageAfterOpen");
        // Full view makes only the factory edition use the full layout. Tools stays compact at 60,
        // and rf alone uses 65. Names may be joined by ";", "," or a blank. The module and rf
        // names choose their own application keys, and cefcc turns to tsCEFCC even when factory is
        // also named.
        QTest::newRow("tools") << "tools" << false << "Q2 Tools" << 60 << "Q2CommandTools" << "";
        QTest::newRow("tools full view still compact") << "tools" << true << "Q2 Tools" << 60 << "Q2CommandTools" << "";
        QTest::newRow("command") << "command" << false << "Q2 Command Tools" << 0 << "Q2CommandTools" << "";
        QTest::newRow("factory") << "factory" << false << "Q2 Factory Tools" << 60 << "Q2CommandTools" << "tsFactory";
        QTest::newRow("factory full view") << "factory" << true << "Q2 Factory Tools" << 0 << "Q2CommandTools" << "tsFactory";
        QTest::newRow("module") << "module" << false << "DIRUVI/VOZUDI/VOD3O Tools" << 60 << "Q2LNTools" << "";
        QTest::newRow("module factory") << "module;factory" << false << "DIRUVI/VOZUDI/VOD3O Factory Tools" << 60
                                        << "Q2LNTools" << "tsFactory";
        QTest::newRow("rf") << "rf" << false << "RM410 Tools" << 65 << "RM410Tools" << "";
        QTest::newRow("rf module") << "rf,module" << false << "RM410 Tools" << 65 << "RM410Tools" << "";
        QTest::newRow("rf factory full") << "rf factory" << true << "RM410 Factory Tools" << 0 << "RM410Tools" << "tsFactory";
        QTest::newRow("cefcc") << "cefcc" << false << "Q2 Command Tools" << 0 << "Q2CommandTools" << "tsCEFCC";
        QTest::newRow("cefcc factory") << "cefcc;factory" << false << "Q2 Factory Tools" << 60 << "Q2CommandTools" << "tsCEFCC";
    }
    void editions() {
        QFETCH(QString, names);
        QFETCH(bool, fullView);
        const auto e = q2::EditionFromNames(names, fullView);
        QVERIFY(e);
        QTEST(QString::fromLatin1(q2::EditionTitleRow(*e)), "title");
        QTEST(q2::CompactExtra(*e).value_or(0), "compactExtra");
        QTEST(q2::SettingsApplication(*e), "application");
        QTEST(q2::PageAfterOpen(*e), "pageAfterOpen");
    }

    void editionNames() {
        // "tools" alone equals a default Edition. An unknown name anywhere in the list, or an
        // empty text, gives no edition at all.
        QCOMPARE(*q2::EditionFromNames(QStringLiteral("tools")), Edition{});
        QVERIFY(!q2::EditionFromNames(QStringLiteral("tools;bogus")));
        QVERIFY(!q2::EditionFromNames(QString()));
        // Names are matched without regard to case, and fullView is carried into the Edition.
        const Edition mf = Ed("Module;FACTORY", true);
        QVERIFY(mf.moduleEdition && mf.factoryEdition && mf.fullView && !mf.toolsEdition && !mf.rfEdition);
        QVERIFY(q2::ForcesModuleLinkDefaults(Ed("rf")) && q2::ForcesModuleLinkDefaults(Ed("module")));
        QVERIFY(!q2::ForcesModuleLinkDefaults(Ed("factory")));
    }

    void pageResetPlan_data() {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("state");
        QTest::newRow("tools: common shown") << Ed("tools") << "tsCommon" << "shown";
        QTest::newRow("tools: auto mode shown") << Ed("tools") << "tsAutoMode" << "shown";
        QTest::newRow("tools: volume hidden") << Ed("tools") << "tsVolume" << "hidden";
        QTest::newRow("tools: reader hidden") << Ed("tools") << "tsReader" << "hidden";
        QTest::newRow("tools: card sheet hidden") << Ed("tools") << "tsCardMIC" << "hidden";
        QTest::newRow("tools: security untouched") << Ed("tools") << "tsSecurity" << "untouched";
        QTest::newRow("tools: factory untouched") << Ed("tools") << "tsFactory" << "untouched";
        QTest::newRow("full view: reader untouched") << Ed("command", true) << "tsReader" << "untouched";
        QTest::newRow("full view: volume hidden") << Ed("command", true) << "tsVolume" << "hidden";
        QTest::newRow("module: auto mode hidden") << Ed("module", true) << "tsAutoMode" << "hidden";
        QTest::newRow("module: security hidden") << Ed("module", true) << "tsSecurity" << "hidden";
        QTest::newRow("module full: wifi untouched") << Ed("module", true) << "tsWiFi" << "untouched";
        QTest::newRow("rf: wifi hidden") << Ed("rf", true) << "tsWiFi" << "hidden";
        QTest::newRow("rf full: rm410 untouched") << Ed("rf", true) << "tsRM410" << "untouched";
        QTest::newRow("rf: rm410 hidden") << Ed("rf") << "tsRM410" << "hidden";
    }
    void pageResetPlan() {
        QFETCH(Edition, edition);
        QFETCH(QString, sheet);
        // Compares what the whole plan leaves for one sheet, not the individual steps.
        QTEST(FinalState(q2::PageResetPlan(edition), sheet), "state");
    }

    void resetHiddenControls() {
        const QStringList names = q2::ResetHiddenControls();
        // DI controls from 3 upward and DO controls from 2 upward are on the hidden list. chkDI2,
        // chkDO1 and shDI2 must stay off it.
        for (const char* n : {"chkLINK1", "chkLINK16", "chkDI3", "chkDI16", "chkDO2", "chkDON16", "shDI3", "lblDI16",
                              "edWieId4", "pnWieCard3"})
            QVERIFY2(names.contains(QLatin1String(n)), n);
        for (const char* n : {"chkDI2", "chkDO1", "shDI2"}) QVERIFY2(!names.contains(QLatin1String(n)), n);
    }

    void resultText_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // A successful result reads "Command ok." whatever the status. A failure names its class
        // only for exactly 0x1000 to 0x6000. Extra low bits (0x3001), class 7 or a zero status
        // give the bare "Command error!".
        QTest::newRow("ok") << true << 0x5000 << "Command ok.";
        QTest::newRow("length check") << false << 0x0000 << "Command error!";
        QTest::newRow("CRC") << false << 0x1000 << "Command error!(Error CRC)";
        QTest::newRow("not support") << false << 0x2000 << "Command error!(Error Not Support)";
        QTest::newRow("command") << false << 0x3000 << "Command error!(Error Command)";
        QTest::newRow("data") << false << 0x4000 << "Command error!(Error Data)";
        QTest::newRow("PIN") << false << 0x5000 << "Command error!(Error PIN)";
        QTest::newRow("encrypt") << false << 0x6000 << "Command error!(Error Encrypt)";
        QTest::newRow("class with option bits") << false << 0x3001 << "Command error!";
        QTest::newRow("class 7") << false << 0x7000 << "Command error!";
    }
    void resultText() {
        QFETCH(bool, ok);
        QFETCH(int, status);
        QTEST(q2::ResultText(ok, quint16(status)), "text");
    }

    // --- Settings store ----------------------------------------------------------------------

    void firstStartKeepsStartValues() {
        // With an empty store, every field keeps its start value and no card number is present.
        // The rf edition starts from "115200,N,8,1" instead.
        q2::StoredSettings s;
        q2::LoadSettings(Ed("tools"), s);
        QCOMPARE(s.type, 0);
        QCOMPARE(s.comBaudRate, QStringLiteral("19200,E,8,1"));
        QCOMPARE(s.comPortName, QStringLiteral("COM1"));
        QCOMPARE(s.netIP, QStringLiteral("192.168.1.101"));
        QCOMPARE(s.netPort, QStringLiteral("5001"));
        QCOMPARE(s.languageIndex, 0);
        QVERIFY(!s.cardUID);
        q2::StoredSettings rf;
        q2::LoadSettings(Ed("rf"), rf);
        QCOMPARE(rf.comBaudRate, QStringLiteral("115200,N,8,1"));
        QCOMPARE(rf.netPort, QStringLiteral("5001"));
    }

    void linkSettingsRoundTrip() {
        q2::StoredSettings s;
        s.type = 1;
        s.comBaudRate = QStringLiteral("9600,O,7,2");
        s.comPortName = QStringLiteral("/dev/ttyUSB3");
        s.netIP = QStringLiteral("127.0.0.1");
        s.netPort = QStringLiteral("6000");
        // SaveLinkSettings writes the link values only, so no LanguageFlag appears. After the
        // save, the card number reads back as "00000000". The module edition's key stays empty.
        q2::SaveLinkSettings(Ed("tools"), s);
        {
            const QSettings k = Key("Q2CommandTools");
            QCOMPARE(k.value("TYPE").toInt(), 1);
            QVERIFY(!k.contains("LanguageFlag"));
        }
        q2::StoredSettings back;
        q2::LoadSettings(Ed("tools"), back);
        QCOMPARE(back.type, 1);
        QCOMPARE(back.comBaudRate, s.comBaudRate);
        QCOMPARE(back.comPortName, s.comPortName);
        QCOMPARE(back.netIP, s.netIP);
        QCOMPARE(back.netPort, s.netPort);
        QCOMPARE(back.cardUID.value_or(QString()), QStringLiteral("00000000"));
        // Each edition keeps its own key.
        q2::StoredSettings module;
        q2::LoadSettings(Ed("module"), module);
        QCOMPARE(module.type, 0);
        QCOMPARE(module.netIP, QStringLiteral("192.168.1.101"));
    }

    void languageOnlyKeyGivesPort5003() {
        // A key holding only a language still sets the language. The missing port then reads 5003
        // under the command key but 5001 under the module key.
        q2::SaveLanguage(Ed("tools"), QStringLiteral("ChineseGB"));
        q2::StoredSettings s;
        q2::LoadSettings(Ed("tools"), s);
        QCOMPARE(s.languageIndex, 1);
        QCOMPARE(s.languageFlag, QStringLiteral("ChineseGB"));
        QCOMPARE(s.netPort, QStringLiteral("5003"));
        // Under the module key the missing port is 5001.
        q2::SaveLanguage(Ed("module"), QStringLiteral("ChineseBIG5"));
        q2::StoredSettings m;
        q2::LoadSettings(Ed("module"), m);
        QCOMPARE(m.languageIndex, 2);
        QCOMPARE(m.netPort, QStringLiteral("5001"));
    }

    void languageFlags_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("index");
        QTest::newRow("English") << "English" << 0;
        QTest::newRow("ChineseGB") << "ChineseGB" << 1;
        QTest::newRow("ChineseBIG5") << "ChineseBIG5" << 2;
        // Flags are matched with their exact letter case, and any other text gives index 0. The
        // stored text itself is kept unchanged. Turning an index into a flag and back always
        // returns that index.
        QTest::newRow("letter case differs") << "chinesegb" << 0;
        QTest::newRow("other text") << "Klingon" << 0;
    }
    void languageFlags() {
        QFETCH(QString, flag);
        Key("Q2CommandTools").setValue("LanguageFlag", flag);
        q2::StoredSettings s;
        q2::LoadSettings(Ed("tools"), s);
        QTEST(s.languageIndex, "index");
        QCOMPARE(s.languageFlag, flag);  // the stored text is kept as it is
        QCOMPARE(q2::LanguageIndexFromFlag(q2::LanguageFlagFromIndex(s.languageIndex)), s.languageIndex);
    }

    // Values are read in order, and reading stops at the first one that is not a single text.
    // TYPE, ComBaudRate and ComPortName are taken. netIP keeps the "start" it was passed. The
    // stored NetPort and LanguageFlag are not taken: the port reads 5001 and the language 0.
    void unreadableValueEndsReading() {
        {
            QSettings k = Key("Q2CommandTools");
            k.setValue("TYPE", 1);
            k.setValue("ComBaudRate", "9600,N,8,1");
            k.setValue("ComPortName", "COM7");
            k.setValue("NetIP", QStringList{"10.0.0.1", "10.0.0.2"});  // not a single text
            k.setValue("NetPort", "7000");
            k.setValue("LanguageFlag", "ChineseGB");
        }
        q2::StoredSettings s;
        s.netIP = QStringLiteral("start");
        q2::LoadSettings(Ed("tools"), s);
        QCOMPARE(s.type, 1);
        QCOMPARE(s.comBaudRate, QStringLiteral("9600,N,8,1"));
        QCOMPARE(s.comPortName, QStringLiteral("COM7"));
        QCOMPARE(s.netIP, QStringLiteral("start"));
        QCOMPARE(s.netPort, QStringLiteral("5001"));
        QCOMPARE(s.languageIndex, 0);

        // Binary data is no text either.
        Key("Q2CommandTools").setValue("NetIP", QByteArray("10.0.0.1"));
        q2::StoredSettings b;
        q2::LoadSettings(Ed("tools"), b);
        QCOMPARE(b.comPortName, QStringLiteral("COM7"));
        QCOMPARE(b.netIP, QStringLiteral("192.168.1.101"));
        QCOMPARE(b.netPort, QStringLiteral("5001"));

        // A non-numeric TYPE stops reading at the first value. comPortName therefore stays COM1
        // even though COM7 is stored.
        Key("Q2CommandTools").setValue("TYPE", "abc");
        q2::StoredSettings t;
        q2::LoadSettings(Ed("tools"), t);
        QCOMPARE(t.type, 0);
        QCOMPARE(t.comPortName, QStringLiteral("COM1"));
    }

    void cardUidAlwaysUnderCommandKey() {
        // The card number is always written under the command key, and the factory edition reads
        // it from there. The rf edition never reads a card number, even when its own key holds
        // one.
        q2::SaveCardUID(QStringLiteral("1234ABCD"));
        QCOMPARE(Key("Q2CommandTools").value("CardUID").toString(), QStringLiteral("1234ABCD"));
        QVERIFY(!Key("RM410Tools").contains("CardUID"));
        q2::StoredSettings tools;
        q2::LoadSettings(Ed("factory"), tools);
        QCOMPARE(tools.cardUID.value_or(QString()), QStringLiteral("1234ABCD"));
        // The RF key holds no card: it is never read there.
        Key("RM410Tools").setValue("CardUID", "FFFFFFFF");
        q2::StoredSettings rf;
        q2::LoadSettings(Ed("rf"), rf);
        QVERIFY(!rf.cardUID);
    }
};

// No widgets are built here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstAppLogic)
#include "tst_app_logic.moc"
