// The real window, offscreen, in its three languages: switching from the Language menu (with and
// without a link to the simulator open), the stored language across a restart, borrowed captions,
// the About box, the fonts' glyphs, and a marker translator proving that every caption the window
// shows comes from the catalogue.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "i18n/catalogue.h"
#include "i18n/fonts.h"
#include "language.h"
#include "messages.h"
#include "profiles/modelprofiles.h"
#include "simprocess.h"
#include "windowsteps.h"

namespace {

QSettings Key() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("VESKA"),
                     QStringLiteral("Q2CommandTools"));
}

std::unique_ptr<TfrmModule> Show() {
    auto w = std::make_unique<TfrmModule>(q2::Edition{});
    w->show();
    return w;
}

// As the operator does it: the item of the Language menu.
void Pick(TfrmModule* w, int languageIndex) {
    QAction* items[] = {w->mnuEnglish, w->mnuSimplified, w->mnuTraditional};
    items[languageIndex]->trigger();
}

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

template <typename T>
T* Find(QWidget* w, const char* name) {
    T* child = w->findChild<T*>(QLatin1String(name));
    if (!child) qWarning("no control %s", name);
    return child;
}

QString TabText(QWidget* w, const char* sheetName) {
    QWidget* sheet = Find<QWidget>(w, sheetName);
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>()) {
        const int index = tabs->indexOf(sheet);
        if (index >= 0) return tabs->tabText(index);
    }
    return QStringLiteral("<no tab %1>").arg(QLatin1String(sheetName));
}

// Wraps every text of the program's context, so a text shown without passing through the
// catalogue stands out; it also records what it was asked for.
class MarkerTranslator : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "Q2") != 0 || !source || !*source) return {};
        asked.insert(QString::fromUtf8(source));
        return QStringLiteral("⟦%1⟧").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
    mutable QSet<QString> asked;
};

struct Shown {
    QString where;
    QString text;
};

void AddMenuTexts(QList<Shown>& out, const QList<QAction*>& actions, const QString& where) {
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        out.push_back({where + QLatin1Char('/') + a->objectName(), a->text()});
        if (a->menu())
            AddMenuTexts(out, a->menu()->actions(), where + QLatin1Char('/') + a->objectName());
    }
}

// Every caption of the window, shown or hidden: window title, tab titles, group titles, labels,
// buttons, check boxes, radio buttons, the items of the fixed lists and the menus. Editable
// combo boxes hold what the operator types or the system lists (ports, addresses): data.
QList<Shown> Captions(TfrmModule* w) {
    QList<Shown> out{{QStringLiteral("windowTitle"), w->windowTitle()}};
    for (QTabWidget* tabs : w->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            out.push_back({tabs->objectName() + QLatin1Char('/') + tabs->widget(i)->objectName(),
                           tabs->tabText(i)});
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) out.push_back({g->objectName(), g->title()});
    for (QLabel* l : w->findChildren<QLabel*>()) out.push_back({l->objectName(), l->text()});
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        out.push_back({b->objectName(), b->text()});
    for (QComboBox* c : w->findChildren<QComboBox*>()) {
        if (c->isEditable()) continue;
        for (int i = 0; i < c->count(); ++i)
            out.push_back({c->objectName() + QStringLiteral("[%1]").arg(i), c->itemText(i)});
    }
    AddMenuTexts(out, w->mnuMain->actions(), QStringLiteral("mnuMain"));
    return out;
}

// Texts that are data rather than captions and read the same in every language: protocol and
// cipher names, module types, line presets, the version. Numbers pass on their own.
const QSet<QString>& DataTexts() {
    static const QSet<QString> texts = {
        QStringLiteral("ID"),        QStringLiteral("IP"),          QStringLiteral("CRC"),
        QStringLiteral("BCC"),       QStringLiteral("S/N"),         QStringLiteral("SES"),
        QStringLiteral("SES-VESKA"), QStringLiteral("AES-128"),     QStringLiteral("4A"),
        QStringLiteral("4R"),        QStringLiteral("4M"),          QStringLiteral("4N"),
        QStringLiteral("D0796"),     QStringLiteral("19200,E,8,1"), QStringLiteral("115200,N,8,1"),
    };
    return texts;
}

// What a caption shows outside the marked (translated) parts that is neither punctuation, a
// number nor a data text.
QStringList Escaped(const QString& caption) {
    static const QRegularExpression marked(QStringLiteral("⟦[^⟧]*⟧"));
    static const QRegularExpression words(QStringLiteral("\\s+|->"));
    static const QRegularExpression trim(QStringLiteral("^[\\p{P}\\p{S}]+|[\\p{P}\\p{S}]+$"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+([.,:~-][0-9]+)*$"));
    QStringList escaped;
    for (const QString& part : caption.split(marked)) {
        for (QString word : part.split(words, Qt::SkipEmptyParts)) {
            word.remove(trim);
            if (word.isEmpty() || number.match(word).hasMatch() || DataTexts().contains(word))
                continue;
            escaped << word;
        }
    }
    return escaped;
}

}  // namespace

class TstLangWindow : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<SimProcess> sim_;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        sim_ = std::make_unique<SimProcess>(SimProcess::Tcp);
        QVERIFY2(sim_->isRunning(), qPrintable(sim_->errorString()));
    }
    void init() {
        QDir(settingsDir_.path() + QStringLiteral("/VESKA")).removeRecursively();
        QCOMPARE(sim_->control("reset"), QStringLiteral("ok"));
        QCOMPARE(sim_->control("clear"), QStringLiteral("ok"));
    }
    // Each test starts in English whatever the last one left installed.
    void cleanup() { q2::ApplyLanguage(nullptr, 0); }
    void cleanupTestCase() { sim_.reset(); }

    void switchingRelabelsEveryPage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QStringList>("expected");  // in the order of `actual` below
        // clang-format off
        QTest::newRow("Simplified") << 1 << QStringLiteral("ChineseGB") << QStringList{
            U("Q2 工具 D0796"), U("打开"), U("波特率:"), U("网络"), U("通用"), U("读卡器"), U("自动模式"),
            U("Plevo标签/蓝牙"), U("网络初始化(6秒)"), U("偶校验"), U("8 数据位"), U("加密(None)"), U("请求:"),
            U("文件(&F)"), U("端口已关闭"), U("确定"), U("读取设备"), U("设置波特率"), U("设置PIN码")};
        QTest::newRow("Traditional") << 2 << QStringLiteral("ChineseBIG5") << QStringList{
            U("Q2 工具 D0796"), U("開啟"), U("鮑率:"), U("網路"), U("通用"), U("讀卡機"), U("自動模式"),
            U("Plevo標籤/藍牙"), U("網路初始化(6秒)"), U("偶同位"), U("8 資料位元"), U("加密(None)"), U("請求:"),
            U("檔案(&F)"), U("連接埠已關閉"), U("確定"), U("讀取裝置"), U("設定鮑率"), U("設定PIN碼")};
        QTest::newRow("back to English") << 0 << QStringLiteral("English") << QStringList{
            "Q2 Tools D0796", "Open", "Speed:", "NET", "COMMON", "READER", "Auto Mode",
            "Plevo TAG/BT", "NET Initial(6 Sec)", "Even Parity", "8 Data Bits", "Encrypt(None)", "Request:",
            "&File", "Port close", "OK", "Get Device", "Set Baudrate", "Set PIN"};
        // clang-format on
    }
    void switchingRelabelsEveryPage() {
        QFETCH(int, index);
        QFETCH(QString, flag);
        QFETCH(QStringList, expected);
        auto w = Show();
        // The operator's pick of no cipher: only "Encrypt" follows the language.
        w->btnEncryptClick();
        w->rbNone->click();
        // Start from another language, so that every row is a real change.
        Pick(w.get(), index == 1 ? 2 : 1);
        Pick(w.get(), index);

        auto* plevo = Find<QGroupBox>(w.get(), "gb86BTPlevo");
        auto* netInitial = Find<QAbstractButton>(w.get(), "btnNetInitial");
        QVERIFY(plevo && netInitial);
        const QStringList actual{
            w->windowTitle(),
            w->btnComOpen->text(),
            w->lblComSpeed->text(),
            w->pcPort->tabText(1),
            TabText(w.get(), "tsCommon"),
            TabText(w.get(), "tsReader"),  // a hidden page
            TabText(w.get(), "tsAutoMode"),
            plevo->title(),
            netInitial->text(),  // a hidden button
            w->cmbComParity->currentText(),
            w->cmbComData->currentText(),
            w->btnEncrypt->text(),
            w->lblRequest->text(),
            w->mnuFile->title(),
            w->edStatus->text(),
            // Qt's own texts follow the language too.
            QCoreApplication::translate("QPlatformTheme", "OK"),
            // Buttons of the COMMON, COMM. and SECURITY pages.
            Find<QAbstractButton>(w.get(), "btnGetSN")->text(),
            Find<QAbstractButton>(w.get(), "btnSetBaudrate")->text(),
            Find<QAbstractButton>(w.get(), "btnSetPIN")->text(),
        };
        QCOMPARE(actual, expected);
        QCOMPARE(w->edMessage->text(), expected.value(14));
        QCOMPARE(q2::InstalledLanguage(), index);
        QCOMPARE(Key().value("LanguageFlag").toString(), flag);
        QCOMPARE(w->languageIndex(), index);
        // Only the current language carries the tick; each item reads in its own language.
        QCOMPARE(w->mnuEnglish->isChecked(), index == 0);
        QCOMPARE(w->mnuSimplified->isChecked(), index == 1);
        QCOMPARE(w->mnuTraditional->isChecked(), index == 2);
        QCOMPARE(w->mnuEnglish->text(), QStringLiteral("&English"));
        QCOMPARE(w->mnuSimplified->text(), U("&Simplified Chinese(简体)"));
        QCOMPARE(w->mnuTraditional->text(), U("&Traditional Chinese(繁體)"));
        // Labels keep their fields.
        QCOMPARE(w->lblComSpeed->buddy(), w->cmbComBaud);
    }

    // The message bar and the status field speak the language; the error-class suffix stays
    // English. A language change closes an open link.
    void linkAndMessagesFollowTheLanguage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");  // closed, opened, status prefix, ok, error
        QTest::newRow("English") << 0
                                 << QStringList{"Port close", "Open communication port ok.",
                                                "Connect IP: ", "Command ok.",
                                                "Command error!(Error PIN)"};
        QTest::newRow("Simplified")
            << 1
            << QStringList{U("端口已关闭"), U("开启通讯阜完成."), U("连接IP: "), U("指令完成."),
                           U("指令错误!(Error PIN)")};
        QTest::newRow("Traditional")
            << 2
            << QStringList{U("連接埠已關閉"), U("開啟通訊阜完成."), U("連線IP: "), U("指令完成."),
                           U("指令錯誤!(Error PIN)")};
    }
    void linkAndMessagesFollowTheLanguage() {
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        auto w = Show();
        const auto connect = [&] { windowsteps::ConnectTcp(w.get(), sim_->tcpPort()); };
        if (index != 0) Pick(w.get(), 3 - index);
        connect();
        QVERIFY(w->tcpOpen());
        QVERIFY(w->pcCommand->isEnabled());

        Pick(w.get(), index);
        QVERIFY(!w->linkOpen());
        QVERIFY(!w->pcCommand->isEnabled() && w->btnTcpServerConnect->isEnabled());
        QCOMPARE(w->edStatus->text(), expected[0]);
        QCOMPARE(w->edMessage->text(), expected[0]);

        connect();
        QVERIFY(w->tcpOpen());
        QCOMPARE(w->edMessage->text(), expected[1]);
        QCOMPARE(w->edStatus->text(),
                 expected[2] + QStringLiteral("127.0.0.1:%1").arg(sim_->tcpPort()));
        QVERIFY(w->SendCommand(0x0001));
        w->ShowResult(true);
        QCOMPARE(w->edMessage->text(), expected[3]);
        QCOMPARE(sim_->control("error 5000"), QStringLiteral("ok"));
        QVERIFY(!w->SendCommand(0x0001));
        w->ShowResult(false);
        QCOMPARE(w->edMessage->text(), expected[4]);
    }

    void languageSurvivesARestart() {
        {
            auto w = Show();
            Pick(w.get(), 2);
        }
        q2::ApplyLanguage(nullptr, 0);
        auto w = Show();
        QCOMPARE(w->languageIndex(), 2);
        QVERIFY(w->mnuTraditional->isChecked() && !w->mnuEnglish->isChecked());
        QCOMPARE(w->windowTitle(), U("Q2 工具 D0796"));
        QCOMPARE(w->btnComOpen->text(), U("開啟"));
        QCOMPARE(q2::InstalledLanguage(), 2);
    }

    // The stored flag is compared exactly: anything but the two Chinese flags is English.
    void storedFlag_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("open");
        QTest::newRow("ChineseGB") << "ChineseGB" << 1 << U("打开");
        QTest::newRow("ChineseBIG5") << "ChineseBIG5" << 2 << U("開啟");
        QTest::newRow("chinesegb") << "chinesegb" << 0 << "Open";
        QTest::newRow("CHINESEBIG5") << "CHINESEBIG5" << 0 << "Open";
        QTest::newRow("English") << "English" << 0 << "Open";
        QTest::newRow("empty") << "" << 0 << "Open";
    }
    void storedFlag() {
        QFETCH(QString, flag);
        QFETCH(int, index);
        QFETCH(QString, open);
        Key().setValue("LanguageFlag", flag);
        auto w = Show();
        QCOMPARE(w->languageIndex(), index);
        QCOMPARE(w->btnComOpen->text(), open);
        QCOMPARE(q2::InstalledLanguage(), index);
    }

    // A caption a running handler has borrowed keeps its text through a language change; the
    // caption it gives back is the new language's.
    void borrowedCaptionsAreLeftAlone() {
        auto w = Show();
        q2::BorrowCaption(w->btnComOpen, QStringLiteral("Stop"));
        q2::BorrowCaption(w->gbEncrypt, QStringLiteral("Busy"));
        Pick(w.get(), 1);
        QCOMPARE(w->btnComOpen->text(), QStringLiteral("Stop"));
        QCOMPARE(w->gbEncrypt->title(), QStringLiteral("Busy"));
        QCOMPARE(w->btnClose->text(), U("关闭"));
        Pick(w.get(), 2);
        QCOMPARE(w->btnComOpen->text(), QStringLiteral("Stop"));
        q2::ReturnCaption(w->btnComOpen);
        q2::ReturnCaption(w->gbEncrypt);
        QCOMPARE(w->btnComOpen->text(), U("開啟"));
        QCOMPARE(w->gbEncrypt->title(), U("加密"));
        QVERIFY(!q2::IsCaptionBorrowed(w->btnComOpen));
        // Returned captions take part in the next change again.
        Pick(w.get(), 0);
        QCOMPARE(w->btnComOpen->text(), QStringLiteral("Open"));
        QCOMPARE(w->gbEncrypt->title(), QStringLiteral("Encrypt"));
    }

    void aboutBox_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("ok");
        QTest::newRow("English") << 0 << "About"
                                 << "Supported device models:"
                                 << "OK";
        QTest::newRow("Simplified") << 1 << U("关于") << U("支持的设备型号:") << U("确定");
        QTest::newRow("Traditional") << 2 << U("關於") << U("支援的裝置型號:") << U("確定");
    }
    void aboutBox() {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(QString, firstLine);
        QFETCH(QString, ok);
        auto w = Show();
        Pick(w.get(), index);
        QString shownTitle, shownText, shownButton;
        QFont shownFont;
        QTimer::singleShot(0, w.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            shownTitle = box->windowTitle();
            shownText = box->text();
            shownFont = box->font();
            if (QAbstractButton* b = box->button(QMessageBox::Ok)) shownButton = b->text();
            box->accept();
        });
        w->mnuAbout->trigger();
        QCOMPARE(shownTitle, title);
        QCOMPARE(shownText.section(QLatin1Char('\n'), 0, 0), firstLine);
        QCOMPARE(shownButton, ok);
        QCOMPARE(shownFont.families().value(0), w->font().families().value(0));
        // The list names every model the profiles know, in every language.
        static const QRegularExpression code(
            QStringLiteral("\\b([0-9A-F]{4})(?:-([0-9A-F]{4}))?\\b"));
        QList<QPair<uint, uint>> ranges;
        for (auto it = code.globalMatch(shownText); it.hasNext();) {
            const auto m = it.next();
            const uint first = m.captured(1).toUInt(nullptr, 16);
            ranges.append(
                {first, m.captured(2).isEmpty() ? first : m.captured(2).toUInt(nullptr, 16)});
        }
        QStringList unlisted;
        for (quint16 model : q2::ProfiledModelCodes()) {
            const bool listed = std::any_of(ranges.cbegin(), ranges.cend(), [model](const auto& r) {
                return model >= r.first && model <= r.second;
            });
            if (!listed) unlisted << QString::number(model, 16);
        }
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(u' ')));
    }

    // Every caption passes through the catalogue: with a translator that marks every text, what
    // is left unmarked is punctuation, numbers or a short list of data texts. And every text
    // the window asks for has a translation in both compiled files.
    void noCaptionEscapesTheCatalogue() {
        auto w = Show();
        MarkerTranslator marker;
        QVERIFY(QCoreApplication::installTranslator(&marker));
        w->FormShow();
        const QList<Shown> captions = Captions(w.get());
        QCoreApplication::removeTranslator(&marker);
        QVERIFY(captions.size() > 60);

        QStringList problems;
        for (const Shown& s : captions) {
            if (!Escaped(s.text).isEmpty())
                problems << QStringLiteral("not from the catalogue: %1: %2").arg(s.where, s.text);
        }
        QVERIFY(marker.asked.contains(QStringLiteral("Q2 Tools")));
        for (int language = 1; language < q2::kLanguageCount; ++language) {
            QTranslator compiled;
            QVERIFY(compiled.load(QLatin1String(q2::TranslationFileBaseName(language)),
                                  q2::TranslationsResourcePath()));
            for (const QString& text : marker.asked) {
                if (compiled.translate("Q2", text.toUtf8().constData()).isEmpty())
                    problems << QStringLiteral("no %1 translation: %2")
                                    .arg(QLatin1String(q2::TranslationFileBaseName(language)),
                                         text);
            }
        }
        problems.sort();
        for (const QString& p : problems)
            qWarning("%s", qPrintable(p));  // the failure text is cut short
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("%1 problems").arg(problems.size())));
    }

    // The font of each language holds the glyphs of that language's texts: every catalogue text
    // and every caption the window shows in it.
    void fontHasTheLanguagesGlyphs_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("writingSystem");
        QTest::newRow("English") << 0 << int(QFontDatabase::Latin);
        QTest::newRow("Simplified") << 1 << int(QFontDatabase::SimplifiedChinese);
        QTest::newRow("Traditional") << 2 << int(QFontDatabase::TraditionalChinese);
    }
    void fontHasTheLanguagesGlyphs() {
        QFETCH(int, index);
        QFETCH(int, writingSystem);
        auto w = Show();
        Pick(w.get(), index);
        const QFont font = w->font();
        QCOMPARE(font.families(), q2::LanguageFont(index).families());
        QCOMPARE(font.pointSize(), q2::LanguageFont(index).pointSize());
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::WritingSystem(writingSystem));
        QVERIFY(raw.isValid());
        // The font chosen is one of the language's own, not a system fallback.
        QVERIFY2(font.families().contains(raw.familyName()), qPrintable(raw.familyName()));

        // The other languages' menu items are written in their own scripts.
        QStringList others;
        for (int i = 0; i < q2::kLanguageCount; ++i)
            if (i != index) others << q2::Msg(q2::LanguageMenuText(i));
        QString sample;
        for (int row = 0; row < q2::CatalogueRowCount(); ++row)
            sample += q2::Msg(q2::CatalogueRow(row));
        for (const Shown& s : Captions(w.get()))
            if (!others.contains(s.text)) sample += s.text;
        QSet<char32_t> missing;
        for (const char32_t ch : sample.toUcs4()) {
            if (QChar::isSpace(ch) || QChar::category(ch) == QChar::Other_Control) continue;
            if (!raw.supportsCharacter(ch)) missing.insert(ch);
        }
        QStringList shown;
        for (const char32_t ch : missing) shown << QString::fromUcs4(&ch, 1);
        QVERIFY2(missing.isEmpty(),
                 qPrintable(raw.familyName() + QStringLiteral(" lacks ") + shown.join(u' ')));

        // The two lines of the web login note stay in sight in the language's font, inside
        // the port bar.
        QPlainTextEdit* note = w->moNote;
        const int chrome = 2 * note->frameWidth() + 2 * int(note->document()->documentMargin());
        QVERIFY2(2 * note->fontMetrics().lineSpacing() + chrome <= note->height(),
                 qPrintable(QString::number(note->fontMetrics().lineSpacing())));
        QVERIFY(note->geometry().bottom() < w->tsTcpServer->height());
    }
};

QTEST_MAIN(TstLangWindow)
#include "tst_lang_window.moc"
