// The settings store against a damaged or unusable settings file: bytes that are not a settings
// file, a file cut short, values of the wrong type as they sit in the file, a file that cannot be
// read, and a store that cannot be written. Reading falls back to start values and never stops
// the program; the window starts on whatever the file holds and keeps working when nothing can
// be saved.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "frmmodule.h"
#include "settings/settingsstore.h"
#include "simprocess.h"
#include "windowsteps.h"

namespace {

// Where QSettings keeps the tools edition's key under a store folder.
QString KeyFile(const QString& storeDir) {
    return storeDir + QStringLiteral("/VESKA/Q2CommandTools.conf");
}

void UseStore(const QString& dir) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace

class TstSettingsStore : public QObject {
    Q_OBJECT
  private:
    // A fresh folder per case: QSettings keeps what it parsed per file name.
    std::unique_ptr<QTemporaryDir> store_;

  private Q_SLOTS:
    void init() {
        store_ = std::make_unique<QTemporaryDir>();
        QVERIFY(store_->isValid());
        UseStore(store_->path());
    }

    void damagedFileFallsBack_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("netIP");
        QTest::addColumn<QString>("netPort");
        QTest::addColumn<int>("language");
        const QString ip = QStringLiteral("192.168.1.101");
        const QByteArray good =
            "[General]\nTYPE=1\nComBaudRate=\"9600,N,8,1\"\nComPortName=COM7\n"
            "NetIP=10.0.0.9\nCardUID=1234\nNetPort=6000\nLanguageFlag=ChineseGB\n";
        QTest::newRow("whole file") << good << 1 << "10.0.0.9"
                                    << "6000" << 1;
        // A key that is there but holds nothing: the port of a key without one.
        QTest::newRow("empty file") << QByteArray() << 0 << ip << "5003" << 0;
        QByteArray noise;
        for (int i = 0; i < 4096; ++i) noise.append(char((i * 131 + 7) % 256));
        QTest::newRow("bytes that are no settings file") << noise << 0 << ip << "5003" << 0;
        // Unreadable as a whole: nothing is taken from it.
        QTest::newRow("cut inside the section name")
            << QByteArray("[Gene") << 0 << ip << "5001" << 0;
        QTest::newRow("cut inside a key")
            << good.left(good.indexOf("NetIP") + 3) << 1 << ip << "5003" << 0;
        // A value cut short reads as the text that is there; what follows is missing.
        QTest::newRow("cut inside a value") << good.left(good.indexOf("NetIP") + 9) << 1 << "10."
                                            << "5003" << 0;
        QTest::newRow("cut inside a quoted value")
            << QByteArray("[General]\nTYPE=1\nNetIP=\"10.0.0.9\\") << 1 << "10.0.0.9"
            << "5003" << 0;
        QTest::newRow("cut inside a typed value")
            << QByteArray("[General]\nTYPE=1\nNetIP=@Variant(\\0\\0\\0\\n\\0\\0") << 1
            << QString::fromUtf8("@Variant(\0\0\0\n\0\0", 15) << "5003" << 0;
        // Wrong types end the reading: the value and those after it keep their start values.
        QTest::newRow("TYPE not a number")
            << QByteArray("[General]\nTYPE=serial\nNetIP=10.0.0.9\n") << 0 << ip << "5001" << 0;
        QTest::newRow("TYPE as binary data")
            << QByteArray("[General]\nTYPE=@ByteArray(\\x1)\nNetIP=10.0.0.9\n") << 0 << ip << "5001"
            << 0;
        QTest::newRow("address as binary data")
            << QByteArray("[General]\nTYPE=1\nNetIP=@ByteArray(10.0.0.9)\nNetPort=6000\n") << 1
            << ip << "5001" << 0;
        QTest::newRow("address as a list")
            << QByteArray("[General]\nTYPE=1\nNetIP=10.0.0.9, 10.0.0.8\nNetPort=6000\n") << 1 << ip
            << "5001" << 0;
        QTest::newRow("address as a rectangle")
            << QByteArray("[General]\nTYPE=1\nNetIP=@Rect(1 2 3 4)\nNetPort=6000\n") << 1 << ip
            << "5001" << 0;
        QTest::newRow("address of an unknown type")
            << QByteArray("[General]\nTYPE=1\nNetIP=@Variant(\\0\\0\\xff\\xff\\0\\0\\0)\n") << 1
            << ip << "5001" << 0;
        QTest::newRow("language as a number")
            << QByteArray(
                   "[General]\nTYPE=1\nNetIP=10.0.0.9\nNetPort=6000\nLanguageFlag=@Variant("
                   "\\0\\0\\0\\x2\\0\\0\\0\\x1)\n")
            << 1 << "10.0.0.9"
            << "6000" << 0;
        // A text whose bytes claim 4 GB: the stream refuses it and an empty text is read.
        QTest::newRow("address claims 4 GB")
            << QByteArray(
                   "[General]\nTYPE=1\nNetIP=@Variant(\\0\\0\\0\\n\\xff\\xff\\xff\\xf0)\n"
                   "NetPort=6000\n")
            << 1 << QString() << "6000" << 0;
        QTest::newRow("text with NUL and broken UTF-8")
            << QByteArray("[General]\nTYPE=1\nNetIP=10.\\0\xff\xfe.9\nNetPort=6000\n") << 1
            << QString::fromUtf8("10.\0\xef\xbf\xbd\xef\xbf\xbd.9", 12) << "6000" << 0;
    }
    void damagedFileFallsBack() {
        QFETCH(QByteArray, file);
        QVERIFY(WriteFile(KeyFile(store_->path()), file));
        q2::StoredSettings s;
        q2::LoadSettings(q2::Edition{}, s);
        QTEST(s.type, "type");
        QTEST(s.netIP, "netIP");
        QTEST(s.netPort, "netPort");
        QTEST(s.languageIndex, "language");
        // The window starts on it.
        TfrmModule w(q2::Edition{});
        w.show();
        QCOMPARE(w.pcPort->currentWidget(), s.type ? w.tsTcpServer : w.tsCom);
        QCOMPARE(w.languageIndex(), s.languageIndex);
    }

    // Values a damaged or hand-edited file may hold for the window's own fields. Nothing is
    // opened here: the address could be anywhere.
    void oddValuesReachTheWindow_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("port");
        QTest::newRow("line settings of nothing")
            << QByteArray(
                   "[General]\nTYPE=0\nComBaudRate=\",,,,,,,,\"\nComPortName=\nNetIP=\n"
                   "NetPort=\n")
            << "";
        QTest::newRow("line settings out of range")
            << QByteArray(
                   "[General]\nTYPE=0\nComBaudRate=\"-1,Q,99,-3\"\nComPortName=../x\n"
                   "NetPort=0\n")
            << "0";
        QTest::newRow("port beyond every number")
            << QByteArray("[General]\nTYPE=1\nNetIP=::1\nNetPort=99999999999999999999999\n")
            << "99999999999999999999999";
        QTest::newRow("TYPE far out") << QByteArray("[General]\nTYPE=-2147483648\n") << "5003";
        QByteArray huge("[General]\nTYPE=1\nComBaudRate=");
        huge += QByteArray(200000, '9') + "\nNetIP=" + QByteArray(200000, 'a') + "\nNetPort=1\n";
        QTest::newRow("texts of 200,000 characters") << huge << "1";
    }
    void oddValuesReachTheWindow() {
        QFETCH(QByteArray, file);
        QVERIFY(WriteFile(KeyFile(store_->path()), file));
        TfrmModule w(q2::Edition{});
        w.show();
        QTEST(w.edTcpServerPort->text(), "port");
        // Every line box still has one of its items chosen.
        for (QComboBox* box : {w.cmbComBaud, w.cmbComParity, w.cmbComData, w.cmbComStop})
            QVERIFY2(box->currentIndex() >= 0, qPrintable(box->objectName()));
        QVERIFY(!w.linkOpen() && w.pcPort->isEnabled());
    }

    // The key file is a folder: nothing can be read from it.
    void unreadableFile() {
        QVERIFY(QDir().mkpath(KeyFile(store_->path())));
        q2::StoredSettings s;
        s.netIP = QStringLiteral("kept");
        q2::LoadSettings(q2::Edition{}, s);
        QCOMPARE(s.type, 0);
        QCOMPARE(s.netIP, QStringLiteral("kept"));
        QCOMPARE(s.comPortName, QStringLiteral("COM1"));
        TfrmModule w(q2::Edition{});
        w.show();
        QCOMPARE(w.pcPort->currentWidget(), w.tsCom);
    }

    // A store that cannot be written (its folder is a file): saving fails quietly, and the window
    // opens links, changes language and closes as usual.
    void unwritableStore() {
        const QString blocker = store_->filePath(QStringLiteral("not-a-folder"));
        QVERIFY(WriteFile(blocker, "x"));
        UseStore(blocker);
        SimProcess sim;
        QVERIFY2(sim.isRunning(), qPrintable(sim.errorString()));

        q2::StoredSettings s;
        s.type = 1;
        s.netPort = QStringLiteral("6000");
        q2::SaveLinkSettings(q2::Edition{}, s);
        q2::SaveLanguage(q2::Edition{}, QStringLiteral("ChineseGB"));
        q2::SaveCardUID(QStringLiteral("1234"));
        q2::StoredSettings back;
        q2::LoadSettings(q2::Edition{}, back);
        QCOMPARE(back.type, 0);
        QCOMPARE(back.languageIndex, 0);

        TfrmModule w(q2::Edition{});
        w.show();
        windowsteps::ConnectTcp(&w, sim.tcpPort());
        QVERIFY(w.tcpOpen());
        QCOMPARE(w.edMessage->text(), QStringLiteral("Open communication port ok."));
        QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("btnGetID")), Qt::LeftButton);
        QCOMPARE(w.edMessage->text(), QStringLiteral("Command ok."));
        w.mnuSimplified->trigger();
        QCOMPARE(w.languageIndex(), 1);
        QVERIFY(!w.linkOpen());
        w.mnuEnglish->trigger();
        w.close();
        QVERIFY(!QFileInfo(blocker).isDir());
    }
};

QTEST_MAIN(TstSettingsStore)
#include "tst_settings_store.moc"
