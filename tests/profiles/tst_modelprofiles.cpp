/*
 * Tests the model profile table. For each model code, ProfileForModel is called under a chosen
 * edition and its pages, sheets, controls, DI/DO set, message LED, touch level and presets are
 * compared with expected lists. Word lists are written as space-separated text and sorted on both
 * sides, so the order the profile lists things in does not matter. Other cases check the table as
 * a whole: ProfiledModelCodes must list every device model code once, each profile must be known,
 * and each name must be 6 to 12 characters and unique. They also cover edition filtering, unknown
 * codes, device model lists, line presets, channel expansion and Wiegand serial texts.
 */
#include <QSet>
#include <QTest>

#include "modelprofiles.h"

using namespace q2;

namespace {

// Starts from a default EditionFlags and sets only toolsEdition; editionFilter shows that the
// module and RF editions drop codes, so most cases look profiles up here to see the full table.
EditionFlags Tools() {
    EditionFlags e;
    e.toolsEdition = true;
    return e;
}

// Takes the list by value and sorts the copy, so the caller's list is untouched and two lists
// compare equal whenever they hold the same words.
QStringList Sorted(QStringList l) {
    l.sort();
    return l;
}

// Splits on single spaces and drops empty parts, so "" gives an empty list that matches an empty
// profile list, and doubled spaces do no harm; the result is sorted to line up with Sorted().
QStringList Words(const char* text) {
    return Sorted(QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

// Inclusive on both ends; the counter is 32-bit so that a last of 0xFFFF still ends the loop
// instead of wrapping. Example: Span(0x0691, 0x0694) gives four codes.
QList<quint16> Span(quint16 first, quint16 last) {
    QList<quint16> r;
    for (quint32 c = first; c <= last; ++c) r.append(quint16(c));
    return r;
}

// Every series-86 terminal code that gets the common part.
QList<quint16> Series86Family() {
    // Twelve inclusive ranges. 0x0641 and 0x0642 (no common part, see series86OwnAdditionsOnly)
    // and 0x0649 (unknown, see unknownCode) fall outside them on purpose.
    QList<quint16> codes;
    for (auto [a, b] : {std::pair{0x0601, 0x060A},
                        {0x0611, 0x0618},
                        {0x0621, 0x0628},
                        {0x0631, 0x0632},
                        {0x0643, 0x0648},
                        {0x0651, 0x0656},
                        {0x0661, 0x0668},
                        {0x0671, 0x0678},
                        {0x0681, 0x0688},
                        {0x0691, 0x0694},
                        {0x06A1, 0x06A4},
                        {0x06B1, 0x06B4}})
        codes += Span(quint16(a), quint16(b));
    return codes;
}

// Every family member must show all of these pages. 0x0645 is the member whose pages are exactly
// this list.
const char* const kSeries86Common =
    "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest";

}  // namespace

// Each private slot is one test case; a slot with a _data twin runs once per row that twin adds,
// reading the row's columns with QFETCH.
class TestModelProfiles : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void pagesSheetsAndChannels_data();
    void pagesSheetsAndChannels();
    void controls_data();
    void controls();
    void multiExciterPanels_data();
    void multiExciterPanels();
    void series86CommonPart();
    void series86OwnAdditionsOnly();
    void btPlevoGroup();
    void editionFilter_data();
    void editionFilter();
    void unknownCode();
    void tableCoversEveryDeviceModelCode();
    void everyProfileIsConsistent();
    void clockBoxForControllerRange();
    void deviceModelLists();
    void linePresets();
    void channelSets();
    void wiegandChannelTexts();
};

// Pages, hidden pages and sheets are space-separated word lists. The DI/DO set is stored as int
// because QTest columns need a registered type. A LED or touch value of -1 is the same value an
// unknown code reports.
void TestModelProfiles::pagesSheetsAndChannels_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("pages");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("sheets");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("led");
    QTest::addColumn<int>("touch");

    // Converts C strings and the DiDoSet enum into the column types, so each case fits in one call
    // in the column order declared above.
    const auto row = [](const char* name, int code, const char* pages, const char* hidden,
                        const char* sheets, DiDoSet set, int led, int touch) {
        QTest::newRow(name) << code << QString::fromLatin1(pages) << QString::fromLatin1(hidden)
                            << QString::fromLatin1(sheets) << int(set) << led << touch;
    };
    // Readers, keypads, terminals.
    row("0101 EM reader", 0x0101, "tsReader tsDIDO", "", "tsCardEM", DiDoSet::S1, 4, -1);
    row("0143 EM reader", 0x0143, "tsReader tsDIDO", "", "tsCardEM", DiDoSet::S1, 4, -1);
    row("0102 M1 reader", 0x0102, "tsReader tsDIDO tsMifare", "", "tsCardM1", DiDoSet::S1, 4, -1);
    row("0107 MIC reader", 0x0107, "tsReader tsDIDO tsMifareBlock tsAPDU tsMifare ts15693", "",
        "tsCardMIC", DiDoSet::S1, 4, -1);
    row("0103 keypad", 0x0103, "tsReader tsKeypad tsDIDO", "", "tsCardEM", DiDoSet::S3, 3, 2);
    row("0114 keypad M1 15693", 0x0114, "tsReader tsKeypad tsDIDO ts15693 tsMifare", "", "tsCardM1",
        DiDoSet::S1, 3, -1);
    row("0122 terminal", 0x0122,
        "tsReader tsKeypad tsDIDO tsDisplay tsClock tsModuleComm tsMifareBlock tsAPDU tsMifare "
        "ts15693",
        "", "tsCardMIC", DiDoSet::S3, 3, 3);
    row("0142 exciter reader", 0x0142,
        "tsReader tsDIDO tsVKEXS tsMifareBlock tsAPDU tsMifare ts15693", "", "tsCardMIC",
        DiDoSet::S1, 3, -1);
    row("0134 fingerprint", 0x0134, "tsReader tsDIDO tsFingerprint tsMifare", "", "tsCardM1",
        DiDoSet::S2, 3, -1);
    row("0105 exciter", 0x0105, "tsVKEXS", "", "", DiDoSet::None, 4, -1);
    row("0151 active tag exciter", 0x0151, "tsVKEXS tsReader tsDIDO", "", "tsCardPlevo",
        DiDoSet::None, -1, -1);
    row("0214 multi-exciter", 0x0214, "tsVKEXM", "", "", DiDoSet::None, -1, -1);
    // Modules.
    row("0201 Wiegand", 0x0201, "tsWiegand tsKeypad", "", "", DiDoSet::None, -1, -1);
    row("0302 DIDO 16", 0x0302, "tsDIDO", "", "", DiDoSet::S16, -1, -1);
    row("0311 DIDO Wiegand", 0x0311, "tsDIDO tsWiegand tsKeypad tsModuleComm", "", "", DiDoSet::S9,
        -1, -1);
    row("0312 DIDO Wiegand", 0x0312, "tsDIDO tsWiegand tsKeypad tsModuleComm", "", "", DiDoSet::S7,
        -1, -1);
    row("0323 series-86 DIDO", 0x0323, "tsVK86 tsDIDO", "", "", DiDoSet::S6, -1, -1);
    row("0401 printer", 0x0401, "tsPrint", "", "", DiDoSet::None, -1, -1);
    // A known code may show nothing at all; 0x0391 still must pass the 6..12 character name check
    // in the test body.
    row("0391 name only", 0x0391, "", "", "", DiDoSet::None, -1, -1);
    row("0701 WiFi", 0x0701, "tsWiFi tsWiFiFactory tsModuleComm",
        "tsAutoMode tsEngineerMode tsSecurity tsCommand", "", DiDoSet::None, -1, -1);
    row("0712 WiFi", 0x0712, "tsWiFi tsWiFiFactory tsModuleComm",
        "tsAutoMode tsEngineerMode tsSecurity tsCommand", "", DiDoSet::None, -1, -1);
    // Series-86: own additions plus the common part.
    row("0601 EM", 0x0601, kSeries86Common, "", "tsCardEM", DiDoSet::S6, 3, -1);
    // 0x0609 is odd like the EM model 0x0601, yet it gets the MIC pages and sheet, so the card
    // type does not follow from the code's parity.
    row("0609 MIC though odd", 0x0609,
        "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest "
        "tsMifare ts15693",
        "", "tsCardMIC", DiDoSet::S6, 3, -1);
    row("0608 controller MIC", 0x0608,
        "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest "
        "tsController86 tsLog tsCard tsMifare ts15693",
        "", "tsCardMIC", DiDoSet::S6, 3, -1);
    // A series-86 member can add pages and still show no card sheet: 0x0654 adds tsUHF and the
    // controller pages, but its sheet list is empty.
    row("0654 UHF no sheet", 0x0654,
        "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest "
        "tsUHF tsController86 tsLog tsCard",
        "", "", DiDoSet::S6, 3, -1);
    row("0672 fingerprint MIC", 0x0672,
        "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest "
        "tsController86 tsLog tsCard tsDisplay tsFingerprint tsMifare ts15693",
        "", "tsCardMIC", DiDoSet::S6, 3, -1);
    row("06B3 display EM", 0x06B3,
        "tsVK86 tsKeypad tsClock tsReader tsDIDO tsMifareBlock tsAPDU tsBTTest "
        "tsController86 tsLog tsCard tsDisplay",
        "", "tsCardEM", DiDoSet::S6, 3, -1);
    // Controllers.
    row("8001 controller EM", 0x8001, "tsKeypad tsReader tsDIDO tsClock tsLog tsCard", "",
        "tsCardEM", DiDoSet::S4, 3, 2);
    row("8012 controller MIC", 0x8012,
        "tsKeypad tsReader tsDIDO tsDisplay tsClock tsLog tsCard tsMifare ts15693", "", "tsCardMIC",
        DiDoSet::S5, 3, 3);
    row("8022 controller MIC", 0x8022,
        "tsKeypad tsReader tsDIDO tsDisplay tsClock tsLog tsCard tsMifare ts15693", "", "tsCardMIC",
        DiDoSet::S5, 3, -1);
    row("8703 list B", 0x8703, "tsKeypad tsClock tsDIDO tsLog tsCard", "", "", DiDoSet::S8, -1, -1);
    row("8081 list A", 0x8081, "tsDIDO tsLog tsCard tsClock", "", "", DiDoSet::S7, -1, -1);
    row("8101 RF controller", 0x8101, "tsDIDO tsDisplay tsClock tsLog tsCard", "", "", DiDoSet::S7,
        -1, -1);
    row("8111", 0x8111, "tsClock", "", "", DiDoSet::None, -1, -1);
    row("8132", 0x8132, "tsClock tsLog tsCard", "", "", DiDoSet::None, -1, -1);
    // The only row whose show list is empty while its hide list is not; tsComm is hidden from this
    // controller.
    row("8425 hides COMM.", 0x8425, "", "tsComm", "", DiDoSet::None, -1, -1);
    // RF devices.
    row("8461 RF", 0x8461, "tsRM410 tsDIDO tsCommand",
        "tsRMVE tsAutoMode tsEngineerMode tsModuleComm tsSecurity", "", DiDoSet::S2, -1, -1);
    row("8462 RF info", 0x8462, "tsRMVE tsCommand",
        "tsComm tsRMVEStatus tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity", "",
        DiDoSet::None, -1, -1);
    row("8472 active tag", 0x8472, "tsPlevo tsCommand",
        "tsComm tsAutoMode tsEngineerMode tsDIDO tsModuleComm tsSecurity", "", DiDoSet::None, -1,
        -1);
}

void TestModelProfiles::pagesSheetsAndChannels() {
    QFETCH(int, code);
    QFETCH(QString, pages);
    QFETCH(QString, hidden);
    QFETCH(QString, sheets);
    QFETCH(int, set);
    QFETCH(int, led);
    QFETCH(int, touch);

    // Looked up under the tools edition, so no row is filtered out and p.known must hold.
    const ModelProfile p = ProfileForModel(quint16(code), Tools());
    QVERIFY(p.known);
    // Both sides are sorted word lists, so a missing, extra or doubled page fails the comparison,
    // but a different order does not.
    QCOMPARE(Sorted(p.showPages), Words(pages.toLatin1()));
    QCOMPARE(Sorted(p.hidePages), Words(hidden.toLatin1()));
    QCOMPARE(Sorted(p.showSheets), Words(sheets.toLatin1()));
    QCOMPARE(int(p.diDoSet), set);
    // The channel lists must equal exactly what the set expands to, so a profile cannot carry
    // channels that differ from its own diDoSet.
    QCOMPARE(p.channels, ChannelsOfSet(DiDoSet(set)));
    QCOMPARE(p.messageLed, led);
    QCOMPARE(p.touchLevel, touch);
    // The same length rule that everyProfileIsConsistent applies to the whole table: more than 5
    // and at most 12 characters.
    QCOMPARE(p.modelName.size() > 5 && p.modelName.size() <= 12, true);
}

// "shown" and "hidden" must be in showControls and hideControls. "notShown" only requires absence
// from showControls, so such a control may also be missing from hideControls.
void TestModelProfiles::controls_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QString>("notShown");
    QTest::addColumn<bool>("clock");

    const auto row = [](const char* name, int code, const char* shown, const char* hidden,
                        const char* notShown, bool clock) {
        QTest::newRow(name) << code << QString::fromLatin1(shown) << QString::fromLatin1(hidden)
                            << QString::fromLatin1(notShown) << clock;
    };
    // chkDI3 and chkDO3 under notShown bound the channel range from above: this reader stops at
    // DI2 and DO2.
    row("0107 DI1-2 DO1-2", 0x0107, "chkDI1 shDI1 lblDI1 chkDI2 chkDO2 chkDON2", "",
        "chkDI3 chkDO3 chkLINK1 gbExciterLed", false);
    row("0131 S2 with links", 0x0131, "chkDI3 shDI4 lblDI4 chkDO2 chkLINK1 chkLINK2", "",
        "chkDI5 chkLINK3", false);
    row("0121 clock and language", 0x0121, "chkSetClock chkLanguage cmbInitLanguage chkDI5", "",
        "btnInitialController chkDI6", true);
    row("0141 exciter LED", 0x0141, "gbExciterLed", "", "", false);
    // The active tag exciter hides the exciter LED group, while 0x0141 shows it.
    row("0151 no exciter LED", 0x0151, "", "gbExciterLed", "", false);
    row("0302 all channels", 0x0302, "chkDI16 lblDI16 chkDO16 chkDON16 chkLINK16", "", "", false);
    row("0311 Wiegand 3 and 4", 0x0311,
        "lblWieSn3 pnWieSn3 lblWieId3 edWieId3 lblWieSn4 pnWieSn4 lblWieId4 edWieId4 "
        "lblWieCardCh3 lblWieCardCh4 pnWieCard3 pnWieCard4 chkDI12 chkDO2",
        "", "chkDO3", false);
    row("0312 no Wiegand 3 and 4", 0x0312, "chkDI8 chkDO4", "", "pnWieSn3 chkDI9", false);
    row("0606 net", 0x0606, "btnNetInitial btnNetInitial2 chkDI5 chkDO6", "", "chkDO7", false);
    row("0702 net only", 0x0702, "btnNetInitial btnNetInitial2", "", "", false);
    // Controller 8001 shows the initial button and clock but hides the interface group; chkDO4 in
    // notShown limits its outputs to three.
    row("8001 init, no interface", 0x8001, "btnInitialController pnInitial3 chkSetClock chkDO3",
        "gbInterface", "chkLanguage chkDO4", true);
    row("8011 init and language", 0x8011,
        "btnInitialController pnInitial3 chkLanguage cmbInitLanguage", "gbInterface", "", true);
    row("8021 no init", 0x8021, "chkSetClock", "gbInterface", "btnInitialController chkLanguage",
        true);
    row("8701 model list", 0x8701, "lblSetModel cmbSetModel chkDI12", "gbKeypad", "chkSetClock",
        false);
    row("8111 init language", 0x8111, "btnInitialController pnInitial3 chkLanguage cmbInitLanguage",
        "", "", true);
    // The RF device shows DI/DO but hides every link checkbox and the link button, so channel
    // links do not apply to it.
    row("8461 NOLINK", 0x8461, "chkDI3 chkDI4 chkDO2",
        "chkLINK1 chkLINK2 chkLINK16 btnDIDOLINK pnCommDevice", "", false);
    row("8472 no comm device", 0x8472, "", "pnCommDevice", "", false);
}

void TestModelProfiles::controls() {
    QFETCH(int, code);
    QFETCH(QString, shown);
    QFETCH(QString, hidden);
    QFETCH(QString, notShown);
    QFETCH(bool, clock);

    const ModelProfile p = ProfileForModel(quint16(code), Tools());
    // Only membership is checked, so a profile may carry more controls than a row names; QVERIFY2
    // prints the name that failed.
    for (const QString& name : Words(shown.toLatin1()))
        QVERIFY2(p.showControls.contains(name), qPrintable(name));
    for (const QString& name : Words(hidden.toLatin1()))
        QVERIFY2(p.hideControls.contains(name), qPrintable(name));
    for (const QString& name : Words(notShown.toLatin1()))
        QVERIFY2(!p.showControls.contains(name), qPrintable(name));
    // checkSetClock is compared exactly; clockBoxForControllerRange checks the same flag over the
    // whole table.
    QCOMPARE(p.checkSetClock, clock);
}

void TestModelProfiles::multiExciterPanels_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("channels");
    QTest::newRow("0211 only channel 1") << 0x0211 << 1;
    QTest::newRow("0212") << 0x0212 << 2;
    QTest::newRow("0214") << 0x0214 << 4;
    QTest::newRow("0218 all eight") << 0x0218 << 8;
}

// Panels 2..8 are each either shown or hidden depending on n <= exciterChannels. Example: 0x0212
// has 2 channels, so pnM8Ch2 is shown and pnM8Ch3 to pnM8Ch8 are hidden. Panel 1 is not checked.
void TestModelProfiles::multiExciterPanels() {
    QFETCH(int, code);
    QFETCH(int, channels);
    const ModelProfile p = ProfileForModel(quint16(code), Tools());
    QCOMPARE(p.exciterChannels, channels);
    for (int n = 2; n <= 8; ++n) {
        const QString name = QStringLiteral("pnM8Ch%1").arg(n);
        QCOMPARE(p.showControls.contains(name), n <= channels);
        QCOMPARE(p.hideControls.contains(name), n > channels);
    }
}

void TestModelProfiles::series86CommonPart() {
    // 0x0645 has no own additions: exactly the common part.
    const ModelProfile p = ProfileForModel(0x0645, Tools());
    QVERIFY(p.known);
    QCOMPARE(Sorted(p.showPages), Words(kSeries86Common));
    QVERIFY(p.showSheets.isEmpty());
    QCOMPARE(p.diDoSet, DiDoSet::S6);
    QCOMPARE(p.messageLed, 3);
    // The common part brings no network initial button and enables no controls; enabled groups
    // such as gb86BTPlevo come only from a member's own part.
    QVERIFY(!p.showControls.contains(QStringLiteral("btnNetInitial")));
    QVERIFY(p.enableControls.isEmpty());

    // Every member of the family gets the common part on top of its own additions.
    for (quint16 code : Series86Family()) {
        const ModelProfile q = ProfileForModel(code, Tools());
        QVERIFY2(q.known, qPrintable(QString::number(code, 16)));
        for (const QString& page : Words(kSeries86Common))
            QVERIFY2(q.showPages.contains(page), qPrintable(page));
        QCOMPARE(q.diDoSet, DiDoSet::S6);
        QCOMPARE(q.messageLed, 3);
    }
}

// 0x0641 and 0x0642 lie outside Series86Family. They show only the four controller pages, plus the
// MIC pages for 0x0642, with one card sheet, no DI/DO set and no message LED (-1).
void TestModelProfiles::series86OwnAdditionsOnly() {
    for (quint16 code : {quint16(0x0641), quint16(0x0642)}) {
        const ModelProfile p = ProfileForModel(code, Tools());
        QVERIFY(p.known);
        const QStringList own = {QStringLiteral("tsController86"), QStringLiteral("tsLog"),
                                 QStringLiteral("tsCard"), QStringLiteral("tsDisplay")};
        QStringList expected = own;
        if (code == 0x0642) expected << QStringLiteral("tsMifare") << QStringLiteral("ts15693");
        QCOMPARE(Sorted(p.showPages), Sorted(expected));
        QCOMPARE(p.showSheets, QStringList{code == 0x0641 ? QStringLiteral("tsCardEM")
                                                          : QStringLiteral("tsCardMIC")});
        QCOMPARE(p.diDoSet, DiDoSet::None);
        QCOMPARE(p.messageLed, -1);
    }
}

// Pins gb86BTPlevo to these five codes: it is enabled for 0x0603 and 0x06B4 and absent for 0x0601,
// 0x0609 and the plain member 0x0645.
void TestModelProfiles::btPlevoGroup() {
    const QString group = QStringLiteral("gb86BTPlevo");
    QVERIFY(ProfileForModel(0x0603, Tools()).enableControls.contains(group));
    QVERIFY(ProfileForModel(0x06B4, Tools()).enableControls.contains(group));
    QVERIFY(!ProfileForModel(0x0601, Tools()).enableControls.contains(group));
    QVERIFY(!ProfileForModel(0x0609, Tools()).enableControls.contains(group));
    QVERIFY(!ProfileForModel(0x0645, Tools()).enableControls.contains(group));
}

// Rows set the rf and module flags on a default EditionFlags, leaving toolsEdition at its default.
// Under the module edition, reader 0x0101 and module 0x0702 vanish while 0x0701 and 0x0711 stay.
// Under RF, of the listed codes only 0x8461 stays. Rows with neither flag keep 0x8462 and 0x0701.
void TestModelProfiles::editionFilter_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rf");
    QTest::addColumn<bool>("module");
    QTest::addColumn<bool>("known");
    QTest::newRow("module: reader has no profile") << 0x0101 << false << true << false;
    QTest::newRow("module: WiFi module") << 0x0701 << false << true << true;
    QTest::newRow("module: 0711") << 0x0711 << false << true << true;
    QTest::newRow("module: 0702 filtered") << 0x0702 << false << true << false;
    QTest::newRow("rf: 8461") << 0x8461 << true << false << true;
    QTest::newRow("rf: 8462 filtered") << 0x8462 << true << false << false;
    QTest::newRow("rf: 8472 filtered") << 0x8472 << true << false << false;
    QTest::newRow("rf: reader filtered") << 0x0101 << true << false << false;
    QTest::newRow("tools: 8462") << 0x8462 << false << false << true;
    QTest::newRow("tools: 0701") << 0x0701 << false << false << true;
}

void TestModelProfiles::editionFilter() {
    QFETCH(int, code);
    QFETCH(bool, rf);
    QFETCH(bool, module);
    QFETCH(bool, known);
    EditionFlags e;
    e.rfEdition = rf;
    e.moduleEdition = module;
    const ModelProfile p = ProfileForModel(quint16(code), e);
    QCOMPARE(p.known, known);
    // Even a filtered profile reports the code it was asked for, and its name and lists are empty,
    // as for an unknown code.
    QCOMPARE(p.code, quint16(code));
    if (!known) {
        QVERIFY(p.modelName.isEmpty());
        QVERIFY(p.showPages.isEmpty());
        QVERIFY(p.showSheets.isEmpty());
        QVERIFY(p.showControls.isEmpty());
    }
}

// 0x0110, 0x0649 and 0x8003 sit between known codes, and 0x0000 and 0xFFFF at the ends. Every
// field of the profile must stay at its empty default, checked one by one.
void TestModelProfiles::unknownCode() {
    for (quint16 code :
         {quint16(0x0000), quint16(0x0110), quint16(0x0649), quint16(0x8003), quint16(0xFFFF)}) {
        const ModelProfile p = ProfileForModel(code, Tools());
        QVERIFY(!p.known);
        QCOMPARE(p.code, code);
        QVERIFY(p.modelName.isEmpty());
        QVERIFY(p.showPages.isEmpty() && p.hidePages.isEmpty() && p.showSheets.isEmpty());
        QVERIFY(p.showControls.isEmpty() && p.hideControls.isEmpty() && p.enableControls.isEmpty());
        QCOMPARE(p.diDoSet, DiDoSet::None);
        QCOMPARE(p.messageLed, -1);
        QVERIFY(!p.checkSetClock);
        QCOMPARE(p.modelList, DeviceModelList::None);
    }
}

void TestModelProfiles::tableCoversEveryDeviceModelCode() {
    // Every model code a device of the family answers Get Device with.
    QList<quint16> deviceModelCodes = {
        0x0101, 0x0106, 0x0108, 0x010A, 0x0143, 0x0102, 0x0109, 0x010B, 0x0107, 0x0144,
        0x0103, 0x010C, 0x0104, 0x010D, 0x0113, 0x0114, 0x0111, 0x0112, 0x0121, 0x0122,
        0x0141, 0x0142, 0x0131, 0x0133, 0x0132, 0x0134, 0x0105, 0x0151, 0x0211, 0x0212,
        0x0214, 0x0218, 0x0201, 0x0301, 0x0302, 0x0311, 0x0312, 0x0321, 0x0322, 0x0323,
        0x0401, 0x0381, 0x0391, 0x0721, 0x0701, 0x0711, 0x0712, 0x0702, 0x0641, 0x0642,
        0x8001, 0x8002, 0x8011, 0x8012, 0x8021, 0x8022, 0x8031, 0x8032, 0x8701, 0x8702,
        0x8703, 0x8704, 0x8081, 0x8101, 0x8102, 0x8111, 0x8131, 0x8132, 0x8401, 0x8402,
        0x8403, 0x8411, 0x8421, 0x8425, 0x8431, 0x8441, 0x8451, 0x8461, 0x8462, 0x8472,
    };
    // The series-86 ranges are added to the listed codes, so the table must hold each family
    // member too.
    deviceModelCodes += Series86Family();
    const QList<quint16> table = ProfiledModelCodes();
    // Building a set drops duplicates, so equal sizes prove no code appears twice. The next
    // comparison requires the table to hold every device code and nothing else.
    QCOMPARE(QSet<quint16>(table.begin(), table.end()).size(), table.size());  // no code twice
    QCOMPARE(QSet<quint16>(table.begin(), table.end()),
             QSet<quint16>(deviceModelCodes.begin(), deviceModelCodes.end()));
}

void TestModelProfiles::everyProfileIsConsistent() {
    // Collects names over all codes, so two codes with the same model name fail on the second.
    QSet<QString> names;
    for (quint16 code : ProfiledModelCodes()) {
        const ModelProfile p = ProfileForModel(code, Tools());
        const QString where = QString::number(code, 16);
        QVERIFY2(p.known, qPrintable(where));
        // The name goes into cmbSetVersion: Set Version needs more than 5 characters and keeps 12.
        QVERIFY2(p.modelName.size() > 5 && p.modelName.size() <= 12, qPrintable(p.modelName));
        QVERIFY2(!names.contains(p.modelName), qPrintable(p.modelName));
        names.insert(p.modelName);
        // A control or page that is both shown and hidden fails; the message is the hex code
        // followed by the name.
        for (const QString& c : p.showControls)
            QVERIFY2(!p.hideControls.contains(c), qPrintable(where + c));
        for (const QString& c : p.showPages)
            QVERIFY2(!p.hidePages.contains(c), qPrintable(where + c));
    }
}

void TestModelProfiles::clockBoxForControllerRange() {
    for (quint16 code : ProfiledModelCodes()) {
        // checkSetClock must be true for 0x8001..0x8132 inclusive and for terminals 0x0121 and
        // 0x0122, and false otherwise. Example: 0x8401 lies above the range and must be false.
        const bool controllerRange = code >= 0x8001 && code <= 0x8132;
        const bool terminalClock = code == 0x0121 || code == 0x0122;
        QCOMPARE(ProfileForModel(code, Tools()).checkSetClock, controllerRange || terminalClock);
    }
}

void TestModelProfiles::deviceModelLists() {
    // Lists A and B hold four items, C holds one, and None holds none.
    QCOMPARE(DeviceModelItems(DeviceModelList::A).size(), 4);
    QCOMPARE(DeviceModelItems(DeviceModelList::B).size(), 4);
    QCOMPARE(DeviceModelItems(DeviceModelList::C).size(), 1);
    QVERIFY(DeviceModelItems(DeviceModelList::None).isEmpty());

    // Codes 0x8701..0x8704 map in order to items 0..3 of list B. Each item names its own code, and
    // choosing it writes exactly the profile's model name.
    for (int i = 0; i < 4; ++i) {
        const ModelProfile p = ProfileForModel(quint16(0x8701 + i), Tools());
        QCOMPARE(p.modelList, DeviceModelList::B);
        QCOMPARE(p.modelListItem, i);
        const DeviceModelItem item = DeviceModelItems(DeviceModelList::B).at(i);
        QCOMPARE(item.modelCode, quint16(0x8701 + i));
        // Choosing the preselected item writes the same name the profile already put there.
        QCOMPARE(SetVersionTextForModelItem(DeviceModelList::B, i),
                 std::optional<QString>(p.modelName));
    }
    // 0x8081 uses list A but preselects no item (-1).
    const ModelProfile a = ProfileForModel(0x8081, Tools());
    QCOMPARE(a.modelList, DeviceModelList::A);
    QCOMPARE(a.modelListItem, -1);
    // 0x8101 and 0x8102 share list C and its only item.
    for (quint16 code : {quint16(0x8101), quint16(0x8102)}) {
        const ModelProfile c = ProfileForModel(code, Tools());
        QCOMPARE(c.modelList, DeviceModelList::C);
        QCOMPARE(c.modelListItem, 0);
    }
    QCOMPARE(SetVersionTextForModelItem(DeviceModelList::C, 0),
             std::optional<QString>(DeviceModelItems(DeviceModelList::C).at(0).text));
    // An index past the end (1 on one-item list C), index -1, and list None all give nullopt.
    QCOMPARE(SetVersionTextForModelItem(DeviceModelList::C, 1), std::nullopt);
    QCOMPARE(SetVersionTextForModelItem(DeviceModelList::A, -1), std::nullopt);
    QCOMPARE(SetVersionTextForModelItem(DeviceModelList::None, 0), std::nullopt);
    // Item texts follow the same 6..12 character rule as model names, since they are written to
    // the same place.
    for (DeviceModelList l : {DeviceModelList::A, DeviceModelList::B, DeviceModelList::C})
        for (const DeviceModelItem& item : DeviceModelItems(l))
            QVERIFY2(item.text.size() > 5 && item.text.size() <= 12, qPrintable(item.text));
    // A model without a device list does not get the model combo box.
    QVERIFY(!ProfileForModel(0x0101, Tools()).showControls.contains(QStringLiteral("cmbSetModel")));
}

void TestModelProfiles::linePresets() {
    // Aggregate of four ints compared field by field. 0x0701 presets both port 2 and the main line
    // with the same values; 0x0711 presets only port 2.
    const LinePreset wifi{14, 0, 1, 1};
    const ModelProfile m0701 = ProfileForModel(0x0701, Tools());
    QCOMPARE(m0701.port2Line, std::optional<LinePreset>(wifi));
    QCOMPARE(m0701.mainLine, std::optional<LinePreset>(wifi));
    const ModelProfile m0711 = ProfileForModel(0x0711, Tools());
    QCOMPARE(m0711.port2Line, std::optional<LinePreset>(wifi));
    QCOMPARE(m0711.mainLine, std::nullopt);
    // 0x8101 presets port 2 and three delay texts. 0x8102, although it shares list C with 0x8101,
    // has neither.
    const ModelProfile m8101 = ProfileForModel(0x8101, Tools());
    QCOMPARE(m8101.port2Line, std::optional<LinePreset>(LinePreset{10, 2, 1, 0}));
    QCOMPARE(m8101.port2Delays,
             (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")}));
    const ModelProfile m8102 = ProfileForModel(0x8102, Tools());
    QCOMPARE(m8102.port2Line, std::nullopt);
    QVERIFY(m8102.port2Delays.isEmpty());
}

void TestModelProfiles::channelSets() {
    // The braces fill di, dout and link in that order: S4 gives DI 3-5, DO 1-3 and no links.
    QCOMPARE(ChannelsOfSet(DiDoSet::S4), (DiDoChannels{{3, 4, 5}, {1, 2, 3}, {}}));
    QCOMPARE(ChannelsOfSet(DiDoSet::S9).di.size(), 10);
    QCOMPARE(ChannelsOfSet(DiDoSet::S9).dout, (QList<int>{1, 2}));
    QCOMPARE(ChannelsOfSet(DiDoSet::S16).link.size(), 16);
    QCOMPARE(ChannelsOfSet(DiDoSet::None), DiDoChannels{});
    // Each DI expands to chk, sh and lbl names, each DO to chk and chkDON, and each link to
    // chkLINK, listed in DI, DO, link order.
    QCOMPARE(ChannelControlNames(DiDoChannels{{3}, {2}, {1}}),
             (QStringList{QStringLiteral("chkDI3"), QStringLiteral("shDI3"),
                          QStringLiteral("lblDI3"), QStringLiteral("chkDO2"),
                          QStringLiteral("chkDON2"), QStringLiteral("chkLINK1")}));
}

void TestModelProfiles::wiegandChannelTexts() {
    // Four serials count up from the base as eight uppercase hex digits, and the id is four hex
    // digits. Example: base 0x17090001 gives 17090001..17090004, and id 5 gives 0005.
    const WiegandChannelTexts t = WiegandChannelTextsFor(0x17090001, 5);
    QCOMPARE(t.serials, (QStringList{QStringLiteral("17090001"), QStringLiteral("17090002"),
                                     QStringLiteral("17090003"), QStringLiteral("17090004")}));
    QCOMPARE(t.id, QStringLiteral("0005"));
    // Serials wrap at 32 bits: 0xFFFFFFFE plus 2 gives 00000000 for the third.
    QCOMPARE(WiegandChannelTextsFor(0xFFFFFFFE, 0xABCD).serials.at(2), QStringLiteral("00000000"));
    QCOMPARE(WiegandChannelTextsFor(0, 0xABCD).id, QStringLiteral("ABCD"));
    // The Wiegand models 0x0201, 0x0311 and 0x0312 set wiegandSerials; the DIDO module 0x0301 does
    // not.
    QVERIFY(ProfileForModel(0x0201, Tools()).wiegandSerials);
    QVERIFY(ProfileForModel(0x0311, Tools()).wiegandSerials);
    QVERIFY(ProfileForModel(0x0312, Tools()).wiegandSerials);
    QVERIFY(!ProfileForModel(0x0301, Tools()).wiegandSerials);
}

// Runs the slots with a QCoreApplication. The moc include supplies the meta-object code for a
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestModelProfiles)
#include "tst_modelprofiles.moc"
