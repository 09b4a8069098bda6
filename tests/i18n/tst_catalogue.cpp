/*
 * Checks the translation catalogue from two sides: the fixed rows that catalogue.h hands out by
 * index, and the two .ts files, read by a small XML pass. initTestCase parses both files once into
 * TsFile records, and each data-driven test picks one of them through Ts. The tests pin row
 * positions and out-of-range results, check that each file loads as finished messages, that every
 * catalogue text is translated, that keyboard accelerators survive and that the language menu
 * items stay untranslated. When Q2_QM_DIR is defined, they also look every text up through the
 * compiled files and q2::Msg.
 */
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include "catalogue.h"
#include "messages.h"

namespace {

// What one .ts file yields: its header attributes, the messages accepted as finished, and a
// readable line for each one refused.
struct TsFile {
    QString version;
    QString language;
    QHash<QString, QString> translations;  // source -> finished translation
    QStringList problems;                  // anything that would not load as a finished message
};

// Streams the file once, keeping the current message's parts in locals, and judges a message only
// at its end tag. If the file cannot be opened, the record carries just that problem and an empty
// version, so tsFileIsClean fails on both.
TsFile ReadTs(const QString& path) {
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.problems << QStringLiteral("cannot open %1").arg(path);
        return ts;
    }
    QXmlStreamReader xml(&file);
    // context is set by each name element and never cleared, so a message takes the context named
    // last before it. type and translation keep the previous message's values but are read only
    // when hasTranslation was set for this message.
    QString context, source, translation, type;
    bool inMessage = false, hasTranslation = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == u"TS") {
                ts.version = xml.attributes().value(QLatin1String("version")).toString();
                ts.language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == u"name") {
                context = xml.readElementText();
            } else if (name == u"message") {
                inMessage = true;
                // Reset at each message start, so a message without a translation element is
                // reported instead of inheriting the one before it.
                hasTranslation = false;
                source.clear();
                if (xml.attributes().hasAttribute(QLatin1String("numerus")))
                    ts.problems << QStringLiteral("numerus message in a plain catalogue");
            } else if (inMessage && name == u"source") {
                source = xml.readElementText();
            } else if (inMessage && name == u"translation") {
                type = xml.attributes().value(QLatin1String("type")).toString();
                translation = xml.readElementText();
                hasTranslation = true;
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            inMessage = false;
            // The first failing rule is the one reported, in this order: wrong context, missing or
            // empty translation, a type attribute such as unfinished, a repeat. Only a message
            // passing all four is stored, and for a repeated source the first translation is kept.
            if (context != u"Q2")
                ts.problems << QStringLiteral("%1: context %2").arg(source, context);
            else if (!hasTranslation || translation.isEmpty())
                ts.problems << QStringLiteral("%1: no translation").arg(source);
            else if (!type.isEmpty())
                ts.problems << QStringLiteral("%1: translation marked %2").arg(source, type);
            else if (ts.translations.contains(source))
                ts.problems << QStringLiteral("%1: listed twice").arg(source);
            else
                ts.translations.insert(source, translation);
        }
    }
    // A malformed file still returns whatever was accepted before the error, plus the parser's
    // message.
    if (xml.hasError()) ts.problems << QStringLiteral("XML: %1").arg(xml.errorString());
    return ts;
}

QString TsPath(const char* language) {
    // Q2_I18N_DIR is a compile-time string literal joined to the pattern; "zh_CN" gives that
    // directory's q2tools_zh_CN.ts.
    return QStringLiteral(Q2_I18N_DIR "/q2tools_%1.ts").arg(QLatin1String(language));
}

// Every text the catalogue marks for translation, as the source string lupdate sees.
QStringList CatalogueTexts() {
    // The list can hold repeats: LanguageMenuText(0) equals CatalogueRow(13), as
    // languageItemsAreNeverTranslated checks. That is harmless, because each text is only looked
    // up.
    QStringList texts{QString::fromUtf8(q2::CatalogueVersionText())};
    for (int row = 0; row < q2::CatalogueRowCount(); ++row)
        texts << QString::fromUtf8(q2::CatalogueRow(row));
    for (int i = 0; i < q2::kLanguageCount; ++i)
        texts << QString::fromUtf8(q2::LanguageMenuText(i));
    for (int i = 0; i < q2::CatalogueExtraCount(); ++i)
        texts << QString::fromUtf8(q2::CatalogueExtra(i));
    return texts;
}

bool HasAccelerator(const QString& text) {
    // Matches one ampersand not next to another, followed by a letter or digit. "&English"
    // matches; "A&&B" does not, because the first ampersand fails the lookahead and the second
    // fails the lookbehind.
    static const QRegularExpression accelerator(QStringLiteral("(?<!&)&(?!&)[0-9A-Za-z]"));
    return accelerator.match(text).hasMatch();
}

}  // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
    TsFile zhCN_, zhTW_;

    // Any language other than "zh_CN" gets zhTW_; only the two rows from addLanguageRows reach it.
    const TsFile& Ts(const QString& language) const { return language == u"zh_CN" ? zhCN_ : zhTW_; }

    static void addLanguageRows() {
        QTest::addColumn<QString>("language");
        QTest::newRow("zh_CN") << QStringLiteral("zh_CN");
        QTest::newRow("zh_TW") << QStringLiteral("zh_TW");
    }

  private Q_SLOTS:
    void initTestCase() {
        zhCN_ = ReadTs(TsPath("zh_CN"));
        zhTW_ = ReadTs(TsPath("zh_TW"));
    }

    void rowsKeepTheirPlaces() {
        // Rows are addressed by number, so the count and the texts at several fixed indices are
        // pinned. Indices past either end, menu index 3 and the extra index equal to its count all
        // give an empty string, and language 0 has no translation file name.
        QCOMPARE(q2::CatalogueRowCount(), 345);
        QCOMPARE(q2::CatalogueVersionText(), "D0796");
        QCOMPARE(q2::CatalogueRow(0), "Q2 Command Tools");
        QCOMPARE(q2::CatalogueRow(2), "Q2 Tools");
        QCOMPARE(q2::CatalogueRow(13), "&English");
        QCOMPARE(q2::CatalogueRow(64), "Listen port:");
        QCOMPARE(q2::CatalogueRow(176), "Name");
        QCOMPARE(q2::CatalogueRow(265), "Delay unit is 10ms, Power level is 0~9.");
        QCOMPARE(q2::CatalogueRow(344), "Set Wiegand ID");
        // Row 14 spans several lines; compiledLookup shows whether those breaks survive lrelease
        // and the lookup.
        QVERIFY(QByteArray(q2::CatalogueRow(14)).count('\n') >= 2);
        QCOMPARE(q2::CatalogueRow(-1), "");
        QCOMPARE(q2::CatalogueRow(345), "");
        QCOMPARE(q2::LanguageMenuText(3), "");
        QCOMPARE(q2::CatalogueExtra(q2::CatalogueExtraCount()), "");
        QCOMPARE(q2::TranslationFileBaseName(0), "");
        QCOMPARE(q2::TranslationFileBaseName(1), "q2tools_zh_CN");
        QCOMPARE(q2::TranslationFileBaseName(2), "q2tools_zh_TW");
    }

    void tsFileIsClean_data() { addLanguageRows(); }
    void tsFileIsClean() {
        QFETCH(QString, language);
        const TsFile& ts = Ts(language);
        QCOMPARE(ts.version, QStringLiteral("2.1"));
        QCOMPARE(ts.language, language);
        // Every problem is printed, one per line, when the file is not clean.
        QVERIFY2(ts.problems.isEmpty(), qPrintable(ts.problems.join(u'\n')));
    }

    void everyTextIsTranslated_data() { addLanguageRows(); }
    void everyTextIsTranslated() {
        QFETCH(QString, language);
        const TsFile& ts = Ts(language);
        QStringList missing;
        // The lookup is exact, so a source that differs only in blanks or line breaks counts as
        // missing.
        for (const QString& text : CatalogueTexts())
            if (!ts.translations.contains(text)) missing << text;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
    }

    void acceleratorsSurvive_data() { addLanguageRows(); }
    void acceleratorsSurvive() {
        QFETCH(QString, language);
        const TsFile& ts = Ts(language);
        QStringList lost;
        for (auto it = ts.translations.cbegin(); it != ts.translations.cend(); ++it)
            if (HasAccelerator(it.key()) && !HasAccelerator(it.value())) lost << it.key();
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
    }

    void languageItemsAreNeverTranslated_data() { addLanguageRows(); }
    void languageItemsAreNeverTranslated() {
        QFETCH(QString, language);
        const TsFile& ts = Ts(language);
        // Item 0 is the same text as row 13. Each item must translate to itself, so a missing
        // entry, read back as an empty string, fails here too.
        QCOMPARE(q2::LanguageMenuText(0), q2::CatalogueRow(13));
        QCOMPARE(QString::fromUtf8(q2::LanguageMenuText(1)),
                 QStringLiteral("&Simplified Chinese(简体)"));
        QCOMPARE(QString::fromUtf8(q2::LanguageMenuText(2)),
                 QStringLiteral("&Traditional Chinese(繁體)"));
        for (int i = 0; i < q2::kLanguageCount; ++i) {
            const QString item = QString::fromUtf8(q2::LanguageMenuText(i));
            QCOMPARE(ts.translations.value(item), item);
        }
    }

    void messageRows_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("zhCN");
        QTest::addColumn<QString>("zhTW");
        auto add = [](int row, const char* en, const char* cn, const char* tw) {
            QTest::addRow("%d", row)
                << row << QString::fromUtf8(en) << QString::fromUtf8(cn) << QString::fromUtf8(tw);
        };
        add(15, "Open communication port error!", "开启通讯阜错误!", "開啟通訊阜錯誤!");
        add(16, "Open communication port ok.", "开启通讯阜完成.", "開啟通訊阜完成.");
        add(17, "Connect device error!", "连线装置错误!", "連線裝置錯誤!");
        add(18, "Connect device ok.", "连线装置完成.", "連線裝置完成.");
        add(19, "Command error!", "指令错误!", "指令錯誤!");
        add(20, "Command ok.", "指令完成.", "指令完成.");
        add(43, "Please Input S/N!", "请输入序号!", "請輸入序號!");
        add(44, "Please Input Device Name or Get S/N!", "请输入装置名称或读取序号!",
            "請輸入裝置名稱或讀取序號!");
        add(45, "Check S/N", "比对序号", "比對序號");
        add(46, "Check Card", "比对卡号", "比對卡號");
        add(47, "Set S/N error! Change New Reader.", "序号设定错误！请更换读卡机。",
            "序號設定錯誤！請更換讀卡機。");
        add(48, "Set S/N OK.", "序号设定完成。", "序號設定完成。");
        add(49, "Set Version error! Change New Reader.", "机型设定错误！请更换读卡机。",
            "機型設定錯誤！請更換讀卡機。");
        add(50, "Set Version OK.", "机型设定完成。", "機型設定完成。");
        add(51, "DO ON/OFF Test", "输出点开关测试中", "輸出點開關測試中");
        add(52, " ***** Set Factory OK. *****", "※※※※※ 生产完成 ※※※※※", "※※※※※ 生產完成 ※※※※※");
        add(53, "Check S/N error! Change New Reader.", "序号检查错误！请更换读卡机。",
            "序號檢查錯誤！請更換讀卡機。");
        add(54, "Check S/N OK.", "序号检查完成。", "序號檢查完成。");
        add(55, "Set Initial error! Change New Reader.", "设定出厂值错误！请更换读卡机。",
            "設定出廠值錯誤！請更換讀卡機。");
        add(56, "Set Initial OK.", "设定出厂值完成。", "設定出廠值完成。");
        add(65, "Communication timeout!", "通讯逾时!", "通訊逾時!");
        add(66, "CRC error!", "CRC检查码错误!", "CRC檢查碼錯誤!");
        add(67, "Encrypt check error!", "加密检查错误!", "加密檢查錯誤!");
    }
    void messageRows() {
        QFETCH(int, row);
        QFETCH(QString, english);
        QFETCH(QString, zhCN);
        QFETCH(QString, zhTW);
        // Both the English row and both exact translations are pinned. Row 52 starts with a blank,
        // and the exact compare keeps that blank from being lost.
        QCOMPARE(QString::fromUtf8(q2::CatalogueRow(row)), english);
        QCOMPARE(zhCN_.translations.value(english), zhCN);
        QCOMPARE(zhTW_.translations.value(english), zhTW);
    }

#ifdef Q2_QM_DIR
    // Loads the compiled files as the program will and looks every text up through q2::Msg, so
    // a text that lrelease or the lookup would mangle (line breaks, a leading blank, non-ASCII
    // sources) shows here.
    void compiledLookup_data() {
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("language");
        QTest::newRow("zh_CN") << 1 << QStringLiteral("zh_CN");
        QTest::newRow("zh_TW") << 2 << QStringLiteral("zh_TW");
    }
    void compiledLookup() {
        QFETCH(int, languageIndex);
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY(translator.load(QString::fromLatin1(q2::TranslationFileBaseName(languageIndex)),
                                QStringLiteral(Q2_QM_DIR)));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const TsFile& ts = Ts(language);
        QStringList wrong;
        for (const QString& text : CatalogueTexts()) {
            const QByteArray source = text.toUtf8();
            // q2::Msg takes the UTF-8 source, and the byte array lives through the call. A text
            // with no entry in the .ts file compares against an empty string.
            if (q2::Msg(source.constData()) != ts.translations.value(text)) wrong << text;
        }
        // Removed before the verdict, so the next row, which loads the other language, looks texts
        // up through its own file alone.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }
#endif
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
