/*
 * Checks q2::LanguageFont for each language index. The Windows family must come first, and the
 * point size depends on whether that family is installed on this machine. No style flag may be
 * set, the family the font actually resolves to must be in its own list, and that font must have a
 * glyph for every character of a sample message. The rows are Qt Test data columns that font()
 * fetches by name.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

#include "fonts.h"

class TestLanguageFont : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void font_data() {
        QTest::addColumn<int>("languageIndex");
        QTest::addColumn<QString>("windowsFamily");
        QTest::addColumn<int>("pointSize");       // with the Windows family installed
        QTest::addColumn<int>("otherPointSize");  // with a substitute
        QTest::addColumn<QString>("sample");
        QTest::newRow("English") << 0 << QStringLiteral("MS Sans Serif") << 10 << 9
                                 << QStringLiteral("Open communication port ok.");
        QTest::newRow("Simplified")
            << 1 << QStringLiteral("SimSun") << 12 << 11
            << QStringLiteral("开启通讯阜错误! 序号设定错误！请更换读卡机。※");
        QTest::newRow("Traditional")
            << 2 << QStringLiteral("PMingLiU") << 12 << 11
            << QStringLiteral("開啟通訊阜錯誤! 序號設定錯誤！請更換讀卡機。※");
        // Index 7 is outside the three languages and must give exactly the English row's family
        // and sizes.
        QTest::newRow("unknown index is English")
            << 7 << QStringLiteral("MS Sans Serif") << 10 << 9 << QStringLiteral("Command ok.");
    }
    // The Windows family leads; on a machine without it the font must still resolve to one of
    // its own fallbacks and that font must hold every character of the language's messages.
    void font() {
        QFETCH(int, languageIndex);
        QFETCH(QString, windowsFamily);
        QFETCH(int, pointSize);
        QFETCH(int, otherPointSize);
        QFETCH(QString, sample);
        const QFont font = q2::LanguageFont(languageIndex);
        // value(0) gives an empty string when the family list is empty, so that case fails the
        // comparison instead of indexing out of range.
        QCOMPARE(font.families().value(0), windowsFamily);
        QCOMPARE(font.pointSize(),
                 QFontDatabase::hasFamily(windowsFamily) ? pointSize : otherPointSize);
        QVERIFY(!font.bold() && !font.italic() && !font.underline() && !font.strikeOut());

        const QString resolved = QFontInfo(font).family();
        QVERIFY2(
            font.families().contains(resolved),
            qPrintable(resolved + QStringLiteral(" is not among ") + font.families().join(u',')));
        const QFontMetrics metrics(font);
        for (const QChar ch : sample)
            QVERIFY2(metrics.inFont(ch), qPrintable(QStringLiteral("no glyph for ") + ch));
    }
};

QTEST_MAIN(TestLanguageFont)
#include "tst_languagefont.moc"
