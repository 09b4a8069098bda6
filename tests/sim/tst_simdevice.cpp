// The simulator's parser and device state, driven in-process: request frames built with the
// link library go in, answers are decoded with it.
#include <QtTest>

#include "argtext.h"
#include "bytes.h"
#include "family_identity.h"
#include "requeststream.h"
#include "simdevice.h"
#include "simline.h"
#include "simoptions.h"
#include "simserver.h"

using namespace q2;
using namespace q2sim;

namespace {

// Lets frames and payloads be written as the hex bytes seen on the wire.
QByteArray Hex(const char* s) {
    return QByteArray::fromHex(s);
}

using Requests = QList<QPair<quint16, QByteArray>>;

// How a request is framed: the addressing, check and cipher options of one exchange.
struct Shape {
    // Each optional field, when set, adds that field and its flag to the frame; left empty, the
    // frame carries no such field.
    std::optional<quint16> id;
    std::optional<quint32> sn;
    std::optional<quint16> pin;
    bool crc = false;
    bool bcc = false;
    Cipher cipher = Cipher::None;
    // When false, the flag word lacks kFlagResponse; the device then acts without answering
    // (silentWithoutResponseFlagButActs).
    bool response = true;
};

// Always enciphers with the keys of the device passed in, so a frame built from another SimDevice
// carries keys the target may not hold. The counter defaults to 7; enciphered answers echo it.
QByteArray Request(const SimDevice& dev, const Shape& s, quint16 code, const QByteArray& payload,
                   quint16 counter = 7) {
    FrameLayout l;
    l.word = s.response ? kFlagResponse : 0;
    l.id = s.id;
    l.sn = s.sn;
    l.pin = s.pin;
    l.crc = s.crc;
    l.bcc = s.bcc;
    l.cipher = s.cipher;
    l.counter = counter;
    const CipherKeys k = dev.keys();
    l.sesKey = k.ses;
    l.aesKeys = k.aes;
    return BuildFrame(l, code, payload);
}

// Factory payloads are enciphered with the built-in key, as the factory page does.
QByteArray Factory(QByteArray p) {
    const int n = int(p.size());
    p.append(QByteArray(8, '\0'));
    SesEncipher(reinterpret_cast<quint8*>(p.data()), n, SesFactoryKey());
    return p.left(n);
}

struct Answer {
    // Stays false when HandleFrame gives nothing back; validation then keeps its TooShort default
    // and is not meaningful.
    bool answered = false;
    Validation validation = Validation::TooShort;
    CommandResult result;
    std::optional<quint16> counter;
    QByteArray payload() const { return result.payloadBytes(); }
    // Keeps only the class bits of the status, so tests compare classes such as 0x4000 whatever
    // other bits the status has.
    quint16 errorClass() const { return result.status & kErrorClassMask; }
};

Answer Exchange(SimDevice& dev, const QByteArray& frame, quint16 code,
                std::optional<CipherKeys> keys = std::nullopt) {
    // k is taken before HandleFrame runs, so by default the answer is decoded with the keys the
    // device held when the request arrived, even if the request changes them.
    const CipherKeys k = keys.value_or(dev.keys());
    Answer a;
    // nullopt means the device stayed silent; only a real answer is decoded.
    const auto bytes = dev.HandleFrame(frame);
    a.answered = bytes.has_value();
    if (bytes)
        a.validation = DecodeFrame(reinterpret_cast<const quint8*>(bytes->constData()),
                                   int(bytes->size()), code, k, a.result, &a.counter);
    return a;
}

// Builds the frame with the device's current keys and decodes the answer with those same keys.
Answer Send(SimDevice& dev, quint16 code, const QByteArray& payload = {}, const Shape& s = {}) {
    return Exchange(dev, Request(dev, s, code, payload), code);
}

// A family that shows what reached it: the answer names it and carries the unit's S/N.
class ProbeFamily : public SimFamily {
  public:
    ProbeFamily(const QString& name, QList<quint16> codes) : name_(name), codes_(codes) {}
    QString name() const override { return name_; }
    QList<quint16> codes() const override { return codes_; }
    // Three outcomes. Code 0x0777 is silent. A payload of exactly "refuse" gives kErrData.
    // Anything else answers the family name followed by the unit's S/N as four bytes. Every call
    // counts in calls and records the context clock in seenTime.
    SimOutcome Execute(quint16 code, const QByteArray& payload, SimContext& context) override {
        ++calls;
        seenTime = context.now();
        SimOutcome o;
        if (code == 0x0777) {
            o.silent = true;
        } else if (payload == "refuse") {
            o.errorClass = kErrData;
            // This payload is not sent back: familyClaimsItsCodes shows a refusal arrives with an
            // empty payload.
            o.payload = "dropped";
        } else {
            o.payload = name_.toLatin1();
            q2::PutU32(o.payload, context.state().sn);
        }
        return o;
    }
    void ResetSettings() override { ++settingsResets; }
    void Restarted(quint8 mode) override { restarts.append(mode); }
    void Reset() override { ++resets; }
    // Takes a line only when its first word equals the name; nullopt lets the next family or the
    // core try. Words arrive lower-cased ("BETA" reaches beta) while line keeps its case.
    std::optional<QString> Control(const QStringList& words, const QString& line,
                                   SimContext&) override {
        if (words.value(0) != name_) return std::nullopt;
        return name_ + QStringLiteral(" got ") + line;
    }
    QString ControlHelp() const override { return name_ + QStringLiteral(" TEXT"); }
    // Appended to the device state text as name=calls, which controlLinesAndStateReachFamilies
    // reads.
    QString StateText() const override { return QStringLiteral("%1=%2").arg(name_).arg(calls); }

    // Public so tests can read through the probe pointer how often each hook ran.
    int calls = 0;
    int settingsResets = 0;
    int resets = 0;
    QList<quint8> restarts;
    QDateTime seenTime;

  private:
    QString name_;
    QList<quint16> codes_;
};

// A unit of the identity family (for restarts) and the given probes, which stay reachable.
SimUnit UnitWith(std::initializer_list<ProbeFamily*> probes) {
    std::vector<std::unique_ptr<SimFamily>> f;
    f.push_back(std::make_unique<IdentityFamily>());
    for (ProbeFamily* p : probes) f.emplace_back(p);
    return SimUnit(std::move(f));
}

}  // namespace

class TestSimDevice : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void identityFamily_data();
    void identityFamily();
    void setGetRoundTrips_data();
    void setGetRoundTrips();
    void addressingAndProtection_data();
    void addressingAndProtection();
    void answerMirrorsRequestOptions_data();
    void answerMirrorsRequestOptions();
    void silentWithoutResponseFlagButActs();
    void keysLoadedTakeEffectWithNextRequest();
    void cipherTypeIsEnforced();
    void moduleEnvelope();
    void moduleBus();
    void controllerFamily();
    void pollQueueAndDiDo();
    void readerSettingsAndRecords();
    void frameFaults();
    void recordsWhatArrived();
    void requestStream_data();
    void requestStream();
    void controlLines_data();
    void controlLines();
    void options_data();
    void options();
    void familyClaimsItsCodes();
    void restartsAndResetReachFamilies();
    void controlLinesAndStateReachFamilies();
    void productionLine();
    void lineScript_data();
    void lineScript();
};

// Each row: the requests sent one after another on a fresh device; the last one is checked.
void TestSimDevice::identityFamily_data() {
    QTest::addColumn<Requests>("requests");
    QTest::addColumn<quint16>("errorClass");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("state");  // a fragment of StateText afterwards

    using R = Requests;
    // The default version name: six characters padded with zero bytes to twelve.
    const QByteArray name = QByteArray("Q2 SIM") + QByteArray(6, '\0');
    // A fresh device answers Get Device with its default identity, the same one the state text
    // names.
    QTest::newRow("get device") << R{{0x0001, {}}} << quint16(0) << Hex("0645123456780001")
                                << "model=0645 sn=12345678 id=1";
    // Set S/N accepts only a payload enciphered with the factory key. A plain or short payload
    // gets class 0x4000 and leaves the S/N unchanged.
    QTest::newRow("set s/n (factory key)")
        << R{{0x0001, Factory(Hex("1709000122079999"))}} << quint16(0) << Hex("0645170900010001")
        << "sn=17090001";
    QTest::newRow("set s/n without factory key")
        << R{{0x0001, Hex("1709000122079999")}} << quint16(0x4000) << QByteArray() << "sn=12345678";
    QTest::newRow("set s/n short payload")
        << R{{0x0001, Hex("1709")}} << quint16(0x4000) << QByteArray() << "sn=12345678";
    QTest::newRow("get id") << R{{0x0002, {}}} << quint16(0) << Hex("1234567800010000") << "id=1";
    QTest::newRow("set id") << R{{0x0002, Hex("1234567800050000")}} << quint16(0)
                            << Hex("1234567800050000") << "id=5";
    // Set ID carries an S/N in its first four bytes; one that is not the device's own is refused,
    // so the ID stays 1.
    QTest::newRow("set id for another s/n")
        << R{{0x0002, Hex("0000000000050000")}} << quint16(0x4000) << QByteArray() << "id=1";
    QTest::newRow("get version") << R{{0x0003, {}}} << quint16(0) << name + Hex("01000000")
                                 << "version=0100";
    // Set Version takes a four-byte marker, then a space-padded 12-character name; the answer
    // returns the name padded with zero bytes. With a wrong marker it is refused and the default
    // name stays.
    QTest::newRow("set version (factory key)")
        << R{{0x0003, Factory(QByteArray("\x33\x55\x99\xAA", 4) + "READER-X    ")}} << quint16(0)
        << QByteArray("READER-X") + QByteArray(4, '\0') + Hex("01000000") << "name=READER-X ";
    QTest::newRow("set version wrong marker")
        << R{{0x0003, Factory(QByteArray("\x00\x00\x99\xAA", 4) + "READER-X    ")}}
        << quint16(0x4000) << QByteArray() << "name=Q2_SIM";
    QTest::newRow("baud default") << R{{0x0004, {}}} << quint16(0) << Hex("0A02080100000000") << "";
    // The Set is followed by a Get in the same row, so the answer checked is the Get, which proves
    // the setting was kept.
    QTest::newRow("set baud 9600 E 7 2") << R{{0x0004, Hex("0802070200000000")}, {0x0004, {}}}
                                         << quint16(0) << Hex("0802070200000000") << "";
    QTest::newRow("set baud out of range")
        << R{{0x0004, Hex("1002070200000000")}} << quint16(0x4000) << QByteArray() << "";
    QTest::newRow("delays default")
        << R{{0x0005, {}}} << quint16(0) << Hex("000A0014000A0000") << "";
    QTest::newRow("set delays") << R{{0x0005, Hex("0064001E000F0D0A")}, {0x0005, {}}} << quint16(0)
                                << Hex("0064001E000F0D0A") << "";
    // Restart names the device's S/N. Mode 1 counts a restart; mode 2 (Initial) also brings the
    // baud setting back to default, as the next row's final Get shows.
    QTest::newRow("warm start") << R{{0x000F, Hex("1234567800000001")}} << quint16(0)
                                << QByteArray() << "restarts=1";
    QTest::newRow("initial resets settings")
        << R{{0x0004, Hex("0802070200000000")}, {0x000F, Hex("1234567800000002")}, {0x0004, {}}}
        << quint16(0) << Hex("0A02080100000000") << "restarts=1";
    // A foreign S/N or an unknown mode 9 is refused, and no restart is counted.
    QTest::newRow("restart for another s/n")
        << R{{0x000F, Hex("1111111100000001")}} << quint16(0x4000) << QByteArray() << "restarts=0";
    QTest::newRow("restart unknown mode")
        << R{{0x000F, Hex("1234567800000009")}} << quint16(0x4000) << QByteArray() << "restarts=0";
    QTest::newRow("get pin") << R{{0x003F, {}}} << quint16(0) << Hex("E2B6000000000000")
                             << "pin=E2B6";
    // A plain Set PIN carries one byte after the S/N, while the factory-enciphered form carries
    // two.
    QTest::newRow("set pin, one byte") << R{{0x003F, Hex("1234567842000000")}} << quint16(0)
                                       << Hex("0042000000000000") << "pin=0042";
    QTest::newRow("factory set pin, two bytes")
        << R{{0x003F, Factory(Hex("12345678BEEF00000000000000000000"))}} << quint16(0)
        << Hex("BEEF000000000000") << "pin=BEEF";
    QTest::newRow("set cipher type SES")
        << R{{0x0011, Hex("0100000000000000")}} << quint16(0) << QByteArray() << "cipher=1";
    // Only known cipher types are taken; type 3 is refused and the type stays 0.
    QTest::newRow("set cipher type 3")
        << R{{0x0011, Hex("0300000000000000")}} << quint16(0x4000) << QByteArray() << "cipher=0";
    // Load Key gives the key kind in the first word. Kind 1 takes two 8-byte halves, shown as
    // seskey and sespub; kind 2 takes one 16-byte AES key. Kind 3 is refused and the default AES
    // key stays.
    QTest::newRow("load SES key") << R{{0x0012, Hex("0100000000000000"
                                                    "1122334455667788"
                                                    "99AABBCCDDEEFF00")}}
                                  << quint16(0) << QByteArray()
                                  << "seskey=1122334455667788 sespub=99AABBCCDDEEFF00";
    QTest::newRow("load AES key") << R{{0x0012, Hex("0200000000000000"
                                                    "00CF3BA3E3CC6CC2887CA4115725F521")}}
                                  << quint16(0) << QByteArray()
                                  << "aeskey=00CF3BA3E3CC6CC2887CA4115725F521";
    QTest::newRow("load key of kind 3") << R{{0x0012, Hex("0300000000000000"
                                                          "00CF3BA3E3CC6CC2887CA4115725F521")}}
                                        << quint16(0x4000) << QByteArray() << "aeskey=A1B2";
    QTest::newRow("engineer mode")
        << R{{0x0032, Hex("0002003C00000000")}} << quint16(0) << Hex("0002003C00000000") << "";
    // Scan Device answers with the same bytes as Get Device.
    QTest::newRow("scan device") << R{{0x0031, Hex("FFFFFFFF00010000")}} << quint16(0)
                                 << Hex("0645123456780001") << "";
    // A code no family handles is refused with class 0x2000.
    QTest::newRow("unknown code") << R{{0x9999, {}}} << quint16(0x2000) << QByteArray() << "";
}

// Every row starts on a fresh device and only the last answer is checked. A nonzero class must
// come with Validation::ErrorClass and the expected empty payload.
void TestSimDevice::identityFamily() {
    QFETCH(Requests, requests);
    QFETCH(quint16, errorClass);
    QFETCH(QByteArray, answer);
    QFETCH(QString, state);
    SimDevice dev;
    Answer a;
    for (const auto& [code, payload] : requests) a = Send(dev, code, payload);
    QVERIFY(a.answered);
    QCOMPARE(a.errorClass(), errorClass);
    QCOMPARE(a.validation, errorClass ? Validation::ErrorClass : Validation::Ok);
    // Compares hex text with spaces, so a failure prints readable bytes.
    QCOMPARE(a.payload().toHex(' '), answer.toHex(' '));
    QVERIFY2(dev.StateText().contains(state), qPrintable(dev.StateText()));
}

// Every other known code keeps what a Set sends and gives it back to a Get.
void TestSimDevice::setGetRoundTrips_data() {
    QTest::addColumn<quint16>("code");
    QTest::addColumn<QByteArray>("set");
    QTest::newRow("port 2 delays 0x0702") << quint16(0x0702) << Hex("0201030100000000");
    QTest::newRow("port 2 0x0701") << quint16(0x0701) << Hex("0E00080200000000");
    // The 72-byte record shows the store keeps payloads of any length, not just eight bytes.
    QTest::newRow("72-byte record 0x0702") << quint16(0x0702) << QByteArray(72, '\x5A');
}

void TestSimDevice::setGetRoundTrips() {
    QFETCH(quint16, code);
    QFETCH(QByteArray, set);
    SimDevice dev;
    // A Get before any Set answers eight zero bytes.
    QCOMPARE(Send(dev, code).payload(), QByteArray(8, '\0'));  // nothing stored yet
    QCOMPARE(Send(dev, code, set).payload(), set);
    QCOMPARE(Send(dev, code).payload(), set);
    QVERIFY(Send(dev, 0x000F, Hex("1234567800000002")).answered);  // Initial forgets it
    QCOMPARE(Send(dev, code).payload(), QByteArray(8, '\0'));
}

// Frames are built when rows are added, from a throwaway device. Its default identity, PIN and
// keys equal those of the fresh device each row runs against.
void TestSimDevice::addressingAndProtection_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<quint16>("errorClass");

    SimDevice dev;
    auto frame = [&](const Shape& s) { return Request(dev, s, 0x0001, {}); };
    Shape s;
    QTest::newRow("plain") << frame(s) << true << quint16(0);
    // s is reset between groups, so fields do not carry over. Within a group one field is changed
    // to test its other value.
    s = {};
    s.id = 1;
    QTest::newRow("own id") << frame(s) << true << quint16(0);
    s.id = 2;
    QTest::newRow("other id: silent") << frame(s) << false << quint16(0);
    s = {};
    s.sn = 0x12345678;
    QTest::newRow("own s/n") << frame(s) << true << quint16(0);
    s.sn = 0x12345679;
    QTest::newRow("other s/n: silent") << frame(s) << false << quint16(0);
    s = {};
    s.pin = 0xE2B6;
    QTest::newRow("right pin") << frame(s) << true << quint16(0);
    s.pin = 0x1111;
    QTest::newRow("wrong pin") << frame(s) << true << quint16(0x5000);
    // With a wrong PIN and a foreign ID the device stays silent, so addressing is checked before
    // the PIN.
    s.id = 2;
    QTest::newRow("wrong pin for another id: silent") << frame(s) << false << quint16(0);
    s = {};
    s.crc = true;
    QByteArray f = frame(s);
    // Flips the lowest bit of the last byte, which spoils the check; the device answers class
    // 0x1000.
    f[f.size() - 1] = char(f[f.size() - 1] ^ 1);
    QTest::newRow("bad crc") << f << true << quint16(0x1000);
    s = {};
    s.bcc = true;
    f = frame(s);
    f[f.size() - 1] = char(f[f.size() - 1] ^ 1);
    QTest::newRow("bad bcc") << f << true << quint16(0x1000);

    // Enciphered with keys the device does not hold.
    SimDevice other;
    // This device's keys differ from the defaults, so frames enciphered with them fail on the
    // device under test with 0x6000.
    other.state().sesKey.fill(0x11);
    other.state().aesKey.fill(0x22);
    s = {};
    s.cipher = Cipher::Ses;
    QTest::newRow("foreign SES key") << Request(other, s, 0x0001, {}) << true << quint16(0x6000);
    s.cipher = Cipher::Aes;
    QTest::newRow("foreign AES key") << Request(other, s, 0x0001, {}) << true << quint16(0x6000);
    s.crc = true;
    f = Request(other, s, 0x0001, {});
    f[f.size() - 1] = char(f[f.size() - 1] ^ 1);
    // A bad CRC together with a foreign key still gives 0x1000, so the check comes before
    // deciphering.
    QTest::newRow("bad crc beats foreign key") << f << true << quint16(0x1000);
    QTest::newRow("unknown cipher bits") << Hex("050004803000"
                                                "01")
                                         << true << quint16(0x6000);
    // When the length cannot hold the fields the flags announce, the device does not answer at
    // all.
    QTest::newRow("length too short for fields") << Hex("05000488000001") << false << quint16(0);
}

void TestSimDevice::addressingAndProtection() {
    QFETCH(QByteArray, frame);
    QFETCH(bool, answered);
    QFETCH(quint16, errorClass);
    SimDevice dev;
    // Each row goes to a fresh device and is decoded with that device's own keys.
    const Answer a = Exchange(dev, frame, 0x0001);
    QCOMPARE(a.answered, answered);
    if (!answered) return;
    QCOMPARE(a.errorClass(), errorClass);
    if (errorClass) {
        // Refusals go back bare, so that the tool names their class.
        QCOMPARE(a.result.status, errorClass);
        QCOMPARE(a.validation, Validation::ErrorClass);
    } else {
        QCOMPARE(a.validation, Validation::Ok);
        QCOMPARE(a.payload(), Hex("0645123456780001"));
    }
}

void TestSimDevice::answerMirrorsRequestOptions_data() {
    // Five field mixes (none, each alone, all three) times three checks times three ciphers give
    // 45 rows.
    QTest::addColumn<int>("idSnPin");  // bits: 1 id, 2 sn, 4 pin
    QTest::addColumn<int>("check");    // 0 none, 1 crc, 2 bcc
    QTest::addColumn<int>("cipher");
    for (int fields : {0, 1, 2, 4, 7})
        for (int check = 0; check < 3; ++check)
            for (int cipher = 0; cipher < 3; ++cipher)
                QTest::addRow("fields%d check%d cipher%d", fields, check, cipher)
                    << fields << check << cipher;
}

void TestSimDevice::answerMirrorsRequestOptions() {
    QFETCH(int, idSnPin);
    QFETCH(int, check);
    QFETCH(int, cipher);
    SimDevice dev;
    Shape s;
    if (idSnPin & 1) s.id = 1;
    if (idSnPin & 2) s.sn = 0x12345678;
    if (idSnPin & 4) s.pin = 0xE2B6;
    s.crc = check == 1;
    s.bcc = check == 2;
    // 0 is no cipher, 1 is SES and 2 is AES, matching the flag choice in expectedFlags.
    s.cipher = Cipher(cipher);
    // Not a whole AES block. SES payloads go whole blocks: only the first n enciphered bytes of
    // a block travel, and the receiver cannot undo a transposition it has only part of.
    const QByteArray payload = cipher == 1 ? Hex("0102030405060708") : Hex("0102030405");
    const Answer a = Exchange(dev, Request(dev, s, 0x0202, payload, 0x4321), 0x0202);
    QVERIFY(a.answered);
    QCOMPARE(a.validation, Validation::Ok);
    // The answer must carry the same id, S/N, PIN, check and cipher flags as the request, without
    // kFlagResponse.
    const quint16 expectedFlags = (s.id ? kFlagId : 0) | (s.sn ? kFlagSn : 0) |
                                  (s.pin ? kFlagPin : 0) | (s.crc ? kFlagCrc : 0) |
                                  (s.bcc ? kFlagBcc : 0) |
                                  (cipher == 1   ? kFlagSes
                                   : cipher == 2 ? kFlagAes
                                                 : 0);
    QCOMPARE(a.result.status, expectedFlags);
    QCOMPARE(a.payload(), payload);
    // Enciphered answers echo the request's counter 0x4321 rather than a count of their own.
    if (cipher) QCOMPARE(a.counter, std::optional<quint16>(0x4321));
    // The device recorded the deciphered payload with any padding stripped, equal to what was
    // sent.
    QCOMPARE(dev.requests().last().payload, payload);  // what the device made of it
}

void TestSimDevice::silentWithoutResponseFlagButActs() {
    SimDevice dev;
    Shape s;
    s.response = false;
    // No answer comes back, yet Set ID still took effect.
    QVERIFY(!Send(dev, 0x0002, Hex("1234567800090000"), s).answered);
    QCOMPARE(dev.state().id, quint16(9));
}

void TestSimDevice::keysLoadedTakeEffectWithNextRequest() {
    SimDevice dev;
    const CipherKeys oldKeys = dev.keys();
    Shape s;
    s.cipher = Cipher::Ses;
    // The loading request and its answer still use the keys it came with.
    const QByteArray load =
        Hex("0100000000000000"
            "1122334455667788"
            "99AABBCCDDEEFF00");
    // Passing oldKeys makes the decode explicit: the load request's answer still uses the keys it
    // came with.
    const Answer a = Exchange(dev, Request(dev, s, 0x0012, load), 0x0012, oldKeys);
    QCOMPARE(a.validation, Validation::Ok);
    QVERIFY(dev.keys().ses != oldKeys.ses);
    // The old keys are refused from now on; the new ones work.
    SimDevice old;
    // old is a fresh device, so its frame uses the default SES key that dev no longer holds.
    QCOMPARE(Exchange(dev, Request(old, s, 0x0001, {}), 0x0001).errorClass(), quint16(0x6000));
    QCOMPARE(Send(dev, 0x0001, {}, s).validation, Validation::Ok);
}

void TestSimDevice::cipherTypeIsEnforced() {
    SimDevice dev;
    // Once AES is required, a plain request is refused with 0x6000, and only an AES-enciphered one
    // works.
    QVERIFY(Send(dev, 0x0011, Hex("0200000000000000")).answered);  // AES from now on
    QCOMPARE(Send(dev, 0x0001).errorClass(), quint16(0x6000));
    Shape aes;
    aes.cipher = Cipher::Aes;
    QCOMPARE(Send(dev, 0x0001, {}, aes).validation, Validation::Ok);
    // The type itself can always be changed back.
    QCOMPARE(Send(dev, 0x0011, Hex("0000000000000000")).validation, Validation::Ok);
    QCOMPARE(Send(dev, 0x0001).validation, Validation::Ok);
}

void TestSimDevice::moduleEnvelope() {
    SimDevice dev;
    // Wraps an inner command in a module envelope of type R4. An empty innerId leaves the inner ID
    // out.
    auto envelope = [](std::optional<quint16> innerId, quint16 code, const QByteArray& p) {
        return BuildModuleEnvelope(ModuleType::R4, innerId, false, code,
                                   reinterpret_cast<const quint8*>(p.constData()), int(p.size()));
    };
    // Inner ID 1 matches the device's own ID, so it answers its Get Device inside the inner
    // header.
    Answer a = Send(dev, kModuleEnvelopeCommand, envelope(1, 0x0001, {}));
    QCOMPARE(a.validation, Validation::Ok);
    // Inner header: type, 64 00 C8, inner status, inner echo, inner ID, zeros; then the answer.
    QCOMPARE(a.payload().toHex(' '), Hex("026400C8"
                                         "0800"
                                         "0001"
                                         "0001"
                                         "000000000000"
                                         "0645123456780001")
                                         .toHex(' '));

    // Without an inner ID the envelope reaches the device itself. The inner answer starts after a
    // 16-byte header, and code 0x0701 is stored as sent.
    a = Send(dev, kModuleEnvelopeCommand, envelope(std::nullopt, 0x0701, Hex("0102")));
    QCOMPARE(a.payload().mid(16), Hex("0102"));
    QCOMPARE(dev.state().stored.value(0x0701), Hex("0102"));

    // An envelope for another inner ID gets no answer. An unknown inner code or an envelope too
    // short to parse is refused on the outer answer.
    QVERIFY(!Send(dev, kModuleEnvelopeCommand, envelope(3, 0x0001, {})).answered);
    QCOMPARE(Send(dev, kModuleEnvelopeCommand, envelope(1, 0x9999, {})).errorClass(),
             quint16(0x2000));
    QCOMPARE(Send(dev, kModuleEnvelopeCommand, Hex("0264")).errorClass(), quint16(0x4000));
}

// Behind a module sits a bus of devices, each with its own identity; the envelope's inner ID
// picks the one that answers, and the device itself still answers what is sent to it directly.
void TestSimDevice::moduleBus() {
    SimServer server;
    SimDevice& dev = server.device();
    // Starts a bus of two inner units with IDs 1 and 2, each with its own identity and store.
    dev.SetStartInnerIds({1, 2});
    auto getDevice = [&](std::optional<quint16> innerId, ModuleType type = ModuleType::A4) {
        return Send(dev, kModuleEnvelopeCommand,
                    BuildModuleEnvelope(type, innerId, false, 0x0001, nullptr, 0));
    };
    // Past the first eight header bytes come the inner ID and then that inner unit's own Get
    // Device answer.
    QCOMPARE(getDevice(1).payload().mid(8), Hex("0001000000000000"
                                                "0102200000010001"));
    QCOMPARE(getDevice(2).payload().mid(8), Hex("0002000000000000"
                                                "0102200000020002"));
    // The first answer byte follows the envelope's module type, so N4 gives a different first byte
    // than A4.
    QCOMPARE(getDevice(2, ModuleType::N4).payload().left(1), Hex("04"));
    QVERIFY(!getDevice(3).answered);
    // Without an ID both would talk at once.
    QVERIFY(!getDevice(std::nullopt).answered);
    QCOMPARE(Send(dev, 0x0001).payload(), Hex("0645123456780001"));
    // An envelope of type None is refused with 0x4000.
    QCOMPARE(Send(dev, kModuleEnvelopeCommand,
                  BuildModuleEnvelope(ModuleType::None, 1, false, 0x0001, nullptr, 0))
                 .errorClass(),
             quint16(0x4000));
    // The state text ends with the bus's inner IDs.
    QVERIFY(dev.StateText().endsWith(QStringLiteral(" inner=1,2")));

    // Each inner device keeps its own settings.
    QVERIFY(Send(dev, kModuleEnvelopeCommand,
                 BuildModuleEnvelope(ModuleType::A4, 2, false, 0x0701,
                                     reinterpret_cast<const quint8*>("\x01\x02"), 2))
                .answered);
    // The Set went only to inner unit 2; unit 1 and the device's own store stay empty.
    QCOMPARE(dev.innerUnit(2)->state().stored.value(0x0701), Hex("0102"));
    QVERIFY(dev.innerUnit(1)->state().stored.isEmpty());
    QVERIFY(dev.state().stored.isEmpty());

    // Control lines: an inner device's identity, the bus itself; units that stay keep their state.
    QCOMPARE(server.Control(QStringLiteral("inner 2 sn 30000002")), QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("inner 2 model 0101")), QStringLiteral("ok"));
    QVERIFY(
        server.Control(QStringLiteral("inner 2 state")).startsWith("model=0101 sn=30000002 id=2"));
    QVERIFY(server.Control(QStringLiteral("inner 5 state")).startsWith("error: "));
    QVERIFY(server.Control(QStringLiteral("inner-ids 2,x")).startsWith("error: "));
    // After "inner-ids 2", unit 1 is gone and an envelope without ID reaches unit 2. Unit 2 kept
    // the S/N and model set above, so staying units keep their state.
    QCOMPARE(server.Control(QStringLiteral("inner-ids 2")), QStringLiteral("ok"));
    QVERIFY(!getDevice(1).answered);
    QCOMPARE(getDevice(std::nullopt).payload().mid(16), Hex("0101300000020002"));
    // With no bus, an envelope without ID reaches the device itself again.
    QCOMPARE(server.Control(QStringLiteral("inner-ids none")), QStringLiteral("ok"));
    QCOMPARE(getDevice(std::nullopt).payload().mid(16), Hex("0645123456780001"));

    // Reset brings back the bus the simulator started with, fresh.
    QCOMPARE(server.Control(QStringLiteral("reset")), QStringLiteral("ok"));
    QCOMPARE(dev.innerIds(), (QList<quint16>{1, 2}));
    QCOMPARE(getDevice(2).payload().mid(16), Hex("0102200000020002"));
}

// The controller's stores as the tool reaches them: cards, event log, door data, time zone, and
// the clear commands emptying what they name.
void TestSimDevice::controllerFamily() {
    SimServer server;
    SimDevice& dev = server.device();
    const QDateTime fixed(QDate(2024, 5, 6), QTime(7, 8, 9));
    // Fixes the unit's clock, so the event time in the log record below is predictable.
    dev.unit().setClock([fixed] { return fixed; });
    auto card = [&](const char* hex) { return Send(dev, 0x8051, Hex(hex)).payload(); };
    // The card data that follows the four-byte number field of a card record; add() places the
    // number in front of it.
    const QByteArray record = Hex("00000000"
                                  "34B3B79900000000"
                                  "12FFFFFFFFFFFFFF"
                                  "01FF0000"
                                  "07DE01010000"
                                  "07F901010000"
                                  "0000173B0000173B0000173B") +
                              QByteArray(16, '\0');
    auto add = [&](quint32 number, const QByteArray& r) {
        QByteArray p = Hex("0101000000000000") + r;
        // Writes the number into payload bytes 8..11, big-endian: it is printed as hex,
        // left-padded to eight digits, then turned into bytes. Example: 9 becomes 00 00 00 09.
        p.replace(8, 4, QByteArray::fromHex(QByteArray::number(number, 16).rightJustified(8, '0')));
        return Send(dev, 0x8051, p).payload();
    };
    // Number 0: the controller gives the first free number; the same UID again keeps it.
    QCOMPARE(add(0, record), Hex("0101000000010000"));
    QCOMPARE(add(0, record), Hex("0101000000010000"));
    // One UID belongs to one card; a card without a UID is refused.
    QCOMPARE(add(9, record), Hex("0100000000090000"));
    QByteArray other = record;
    // Changing the UID in bytes 4..11 lets number 9 be taken; an all-zero UID is then refused for
    // number 10.
    other.replace(4, 8, Hex("0100000000000000"));
    QCOMPARE(add(9, other), Hex("0101000000090000"));
    other.replace(4, 8, QByteArray(8, '\0'));
    QCOMPARE(add(10, other), Hex("01000000000A0000"));
    // Reading card 1 gives the header, then the number, then the stored data after the record's
    // number field.
    QCOMPARE(card("0201000000010000"), Hex("0201000000000000"
                                           "00000001") +
                                           record.mid(4));
    QCOMPARE(card("0201000000050000"), Hex("0200000000050000"));  // unknown: 8 bytes
    // Deleting by UID succeeds once; the second attempt finds no card.
    QCOMPARE(card("040100000000000034B3B79900000000"), Hex("0401000000010000"));
    QCOMPARE(card("040100000000000034B3B79900000000"), Hex("0400000000000000"));
    QVERIFY(dev.StateText().contains(QStringLiteral("cards=1 ")));
    // This form empties the whole card store, as cards=0 shows.
    QCOMPARE(card("04000000000055AA"), Hex("0401000000000000"));
    QVERIFY(dev.StateText().contains(QStringLiteral("cards=0 ")));
    QCOMPARE(Send(dev, 0x8051, Hex("0701000000000000")).errorClass(), quint16(0x4000));

    // The log: events from the control port, read on, by index, then deleted.
    QCOMPARE(server.Control(QStringLiteral("log-add 99B7B334 300 0A0F")), QStringLiteral("1"));
    QCOMPARE(server.Control(QStringLiteral("log-add 1234 7")), QStringLiteral("2"));
    QVERIFY(server.Control(QStringLiteral("log-add 12G4")).startsWith("error: "));
    // The event record carries the fixed clock time, the UID given and the values of the first
    // log-add.
    const QByteArray first =
        Hex("0101000000010002"
            "01"
            "07E80506070809"
            "34B3B79900000000"
            "01"
            "01"
            "0000012C"
            "0A0F");
    QCOMPARE(Send(dev, 0x8061, Hex("0101000000000000")).payload().toHex(' '), first.toHex(' '));
    QCOMPARE(Send(dev, 0x8061, Hex("0105000000000000")).payload().mid(16, 8),
             Hex("3412000000000000"));
    // A third read-on finds no event left, and the answer is only the header.
    QCOMPARE(Send(dev, 0x8061, Hex("0101000000000000")).payload(), Hex("0100000000030002"));
    QCOMPARE(Send(dev, 0x8061, Hex("0301000000010000")).payload().mid(8), first.mid(8));
    QCOMPARE(Send(dev, 0x8061, Hex("0301000000030000")).payload(), Hex("0300000000030002"));
    // After this delete, event 1 can no longer be read by index.
    QCOMPARE(Send(dev, 0x8061, Hex("050155AA33990000")).payload(), Hex("0501000000000000"));
    QCOMPARE(Send(dev, 0x8061, Hex("0301000000010000")).payload(), Hex("0300000000010000"));

    // Door data and time zone keep what is set; Clear Door Data brings the factory record back.
    QByteArray door(128, '\x02');
    QCOMPARE(Send(dev, 0x8031, door).payload(), door);
    QCOMPARE(Send(dev, 0x8031).payload(), door);
    QCOMPARE(Send(dev, 0x8031, Hex("00000000AA550000")).payload(), Hex("00000000AA550000"));
    QCOMPARE(Send(dev, 0x8031).payload().left(16), Hex("0100010000000000FFFFFFFFFFFFFFFF"));
    QCOMPARE(Send(dev, 0x8031, Hex("00000000AA550001")).errorClass(), quint16(0x4000));
    const QByteArray zone = Hex("3E071E0C000D05122D1400173B000000");
    QCOMPARE(Send(dev, 0x8041, zone).payload(), zone);
    QCOMPARE(Send(dev, 0x8041).payload(), zone);

    // Clear Flow Data empties the log; the other clears are kept in the state.
    server.Control(QStringLiteral("log-add 1"));
    // Clearing flow data leaves the event log empty, so index 1 is gone.
    QCOMPARE(Send(dev, 0x8071, Hex("00000000AA550000")).payload(), Hex("00000000AA550000"));
    QCOMPARE(Send(dev, 0x8061, Hex("0301000000010000")).payload(), Hex("0300000000010000"));
    // 0x8003 sets the module count shown as modules=1; the 0x8021 clear brings it back to 0.
    QCOMPARE(Send(dev, 0x8003, Hex("0101000000000000")).payload(), Hex("0101000000000000"));
    QVERIFY(dev.StateText().contains(QStringLiteral("modules=1 ")));
    QCOMPARE(Send(dev, 0x8021, Hex("00000000AA550000")).payload(), Hex("00000000AA550000"));
    QVERIFY(dev.StateText().contains(QStringLiteral("modules=0 ")));
    // The clears are listed in the order they arrived, including the door clear from above.
    QVERIFY(dev.StateText().contains(QStringLiteral("cleared=8031,8071,8021")));
    QCOMPARE(Send(dev, 0x8003, Hex("0103000000000000")).errorClass(), quint16(0x4000));
}

void TestSimDevice::pollQueueAndDiDo() {
    SimDevice dev;
    // Inputs set directly on the state show up in the next empty poll.
    dev.state().inputs = 0x0005;
    // Nothing pending: a short record with only the inputs, which the tool reads as "no card".
    QCOMPARE(Send(dev, 0x0101).payload(), Hex("0000000000050000"));

    SimServer server;
    // Queued through control lines, entries are polled back one per 0x0101 in the order queued:
    // card, key, card with type and channel, raw record. After that the poll is an empty 8-byte
    // record.
    QCOMPARE(server.Control(QStringLiteral("card 0102030405060708")), QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("key 1234 2")), QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("card 0102030405060708090A0B0C0D0E0F10 0301")),
             QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("record 7001000000000000")), QStringLiteral("ok"));
    SimDevice& d = server.device();
    // UID text 0102..08 is shown from byte 15 down to byte 8.
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0201010000000000"
                                            "0807060504030201"));
    // The key "1234" comes back as its ASCII bytes.
    QCOMPARE(Send(d, 0x0101).payload(), Hex("1001020000000000"
                                            "3132333400000000"));
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0301010000000000"
                                            "100F0E0D0C0B0A09"
                                            "0807060504030201"));
    QCOMPARE(Send(d, 0x0101).payload(), Hex("7001000000000000"));
    QCOMPARE(Send(d, 0x0101).payload().size(), 8);

    // 0x1001 sets the outputs and answers them. The "di" control line changes the inputs seen by
    // the next 0x1001, and "do" prints the outputs set.
    QCOMPARE(Send(d, 0x1001, Hex("0000800100000000")).payload(), Hex("0000800100000000"));
    QCOMPARE(server.Control(QStringLiteral("di 00F3")), QStringLiteral("ok"));
    QCOMPARE(Send(d, 0x1001).payload(), Hex("00F3800100000000"));
    QCOMPARE(server.Control(QStringLiteral("do")), QStringLiteral("8001"));
}

// The reader keeps its settings as a Set sent them and hands them back; Initial brings the
// factory settings back. The reader message takes any payload; stored card records come in both
// number forms; the BT card answers with the unit's identity.
void TestSimDevice::readerSettingsAndRecords() {
    SimServer server;
    SimDevice& d = server.device();
    QCOMPARE(Send(d, 0x0202).payload(), Hex("0200030000000000"));
    QCOMPARE(Send(d, 0x0202, Hex("0104020100000000")).payload(), Hex("0104020100000000"));
    QCOMPARE(Send(d, 0x0202).payload(), Hex("0104020100000000"));
    // The "setting" control line prints a stored setting as spaced hex.
    QCOMPARE(server.Control(QStringLiteral("setting 0202")),
             QStringLiteral("01 04 02 01 00 00 00 00"));
    // The channel record is asked for with its header.
    const QByteArray channels = Send(d, 0x0294, Hex("0008000000000000")).payload();
    QCOMPARE(channels.size(), 72);
    QCOMPARE(channels.mid(64), Hex("01000805000F0000"));
    QByteArray set = channels;
    // Byte 8 of the record is changed before it is sent back, so the Set really stores new bytes.
    set[8] = 0;
    QCOMPARE(Send(d, 0x0294, set).payload(), set);
    QCOMPARE(Send(d, 0x0294, Hex("0008000000000000")).payload(), set);
    // The two 40-byte series-86 records: BT PIN and name, and the six output times.
    const QByteArray btPlevo = Send(d, 0x0206).payload();
    QCOMPARE(btPlevo.size(), 40);
    QCOMPARE(btPlevo.mid(16, 4), QByteArray("1234"));
    QCOMPARE(btPlevo.mid(24), QByteArray("VKBT_99999999").leftJustified(16, '\0'));
    QCOMPARE(Send(d, 0x0207).payload().mid(17, 2), Hex("0200"));
    QCOMPARE(Send(d, 0x0207).payload().mid(24), Hex("003200320032003200320032") + Hex("00000000"));
    // Initial brings back the factory settings of both records.
    QVERIFY(Send(d, 0x000F, Hex("1234567800000002")).answered);  // Initial
    QCOMPARE(Send(d, 0x0202).payload(), Hex("0200030000000000"));
    QCOMPARE(Send(d, 0x0294, Hex("0008000000000000")).payload(), channels);

    // The reader message takes any payload and answers eight zero bytes. "sent" lists what arrived
    // for a code, or "-" when nothing did.
    QCOMPARE(Send(d, 0x0201, Hex("0001")).payload(), QByteArray(8, '\0'));
    QCOMPARE(Send(d, 0x0201, Hex("0010000100000000")).payload(), QByteArray(8, '\0'));
    QCOMPARE(server.Control(QStringLiteral("sent 0201")), QStringLiteral("0001 0010000100000000"));
    QCOMPARE(Send(d, 0x0101).errorClass(), quint16(0));
    QCOMPARE(server.Control(QStringLiteral("sent 0101")), QStringLiteral("-"));

    // Stored card numbers are given either as a decimal number or as 16 hex digits; anything else
    // gives the usage text.
    QCOMPARE(server.Control(QStringLiteral("stored 123123")), QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("stored 0102030405060708")), QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("stored 12G")),
             QStringLiteral("error: stored NUMBER|HEX16"));
    // Each stored record is a 56-byte poll answer. Byte 55 differs between the two number forms.
    QByteArray r = Send(d, 0x0101).payload();
    QCOMPARE(r.size(), 56);
    QCOMPARE(r.left(2), Hex("7001"));
    QCOMPARE(r.mid(50, 4), Hex("0001E0F3"));
    QCOMPARE(quint8(r.at(55)), quint8(4));
    r = Send(d, 0x0101).payload();
    QCOMPARE(r.mid(40, 8), Hex("0807060504030201"));
    QVERIFY(quint8(r.at(55)) > 16);

    const QByteArray card =
        Hex("01010100313233340000000000000001FFFFFFFFFFFFFFFF01") + QByteArray(7, '\0');
    // The BT card answer is 24 bytes, with the unit's model and S/N at bytes 6..11. The card is
    // kept in the state text, and a short payload is refused.
    const QByteArray answer = Send(d, 0x0105, card).payload();
    QCOMPARE(answer.size(), 24);
    QCOMPARE(answer.mid(6, 6), Hex("064512345678"));
    QVERIFY(d.StateText().contains(QStringLiteral("btcard=") + card.toHex().toUpper()));
    QCOMPARE(Send(d, 0x0105, Hex("0101")).errorClass(), quint16(0x4000));
}

void TestSimDevice::frameFaults() {
    SimDevice dev;
    Shape s;
    s.crc = true;
    s.cipher = Cipher::Ses;
    // Each fault spoils one part of the answer and is reset with = {} before the next one, so only
    // one is active at a time.
    dev.faults().wrongEcho = true;
    QCOMPARE(Send(dev, 0x0001, {}, s).validation, Validation::EchoMismatch);
    dev.faults() = {};
    dev.faults().badCheck = true;
    QCOMPARE(Send(dev, 0x0001, {}, s).validation, Validation::CheckBytes);
    QCOMPARE(Send(dev, 0x0001).validation, Validation::CheckBytes);  // a CRC is added to spoil
    dev.faults() = {};
    dev.faults().badCipher = true;
    QCOMPARE(Send(dev, 0x0001, {}, s).validation, Validation::EncryptCheck);
    // Even a plain request gets an answer whose cipher check fails.
    QCOMPARE(Send(dev, 0x0001).validation, Validation::EncryptCheck);
    dev.faults() = {};
    dev.faults().errorClass = 0x3000;
    // A forced error class refuses the command, so Set ID leaves the ID at 1.
    const Answer a = Send(dev, 0x0002, Hex("1234567800090000"), s);
    QCOMPARE(a.result.status, quint16(0x3000));
    QCOMPARE(dev.state().id, quint16(1));  // a refused command does nothing
}

void TestSimDevice::recordsWhatArrived() {
    SimDevice dev;
    Shape s;
    s.id = 1;
    s.cipher = Cipher::Aes;
    Send(dev, 0x0202, Hex("A1A2A3"), s);
    s.id = 4;
    Send(dev, 0x0001, {}, s);  // not for this device, still recorded
    QCOMPARE(dev.requests().size(), 2);
    const RecordedRequest& r = dev.requests().first();
    QCOMPARE(r.code, quint16(0x0202));
    QCOMPARE(r.flags, quint16(kFlagResponse | kFlagId | kFlagAes));
    // The AES padding is stripped, so the three bytes sent are recorded.
    QCOMPARE(r.payload, Hex("A1A2A3"));  // deciphered, padding gone
    QVERIFY(r.answered);
    QVERIFY(!dev.requests().last().answered);
    QCOMPARE(dev.requests().last().id, std::optional<quint16>(4));

    // A long run keeps only the latest requests, and still counts them all.
    for (int i = 0; i < SimDevice::kRequestRecordLimit; ++i)
        Send(dev, 0x0003, QByteArray(1, char(i)));
    // After limit more requests, the two early ones are dropped: the oldest kept is the first
    // 0x0003. requestCount still counts them all.
    QCOMPARE(dev.requests().size(), SimDevice::kRequestRecordLimit);
    QCOMPARE(dev.requestCount(), qint64(SimDevice::kRequestRecordLimit + 2));
    QCOMPARE(dev.requests().first().code, quint16(0x0003));
    QCOMPARE(dev.requests().last().payload,
             QByteArray(1, char(SimDevice::kRequestRecordLimit - 1)));
}

void TestSimDevice::requestStream_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("frames");
    // Two small frames starting with 0x05; in b a 0x05 also appears inside the payload, to test
    // that it is not read as a new start.
    const QByteArray a = Hex("05000480000001");
    const QByteArray b = Hex("050006800000020505");  // 0x05 inside the payload
    using L = QList<QByteArray>;
    QTest::newRow("one frame") << L{a} << L{a};
    QTest::newRow("noise before") << L{Hex("00FF13") + a} << L{a};
    QTest::newRow("two in one chunk") << L{a + b} << L{a, b};
    QTest::newRow("byte by byte") << L{b.left(1), b.mid(1, 1), b.mid(2, 4), b.mid(6)} << L{b};
    QTest::newRow("0x05 in payload does not restart") << L{b, a} << L{b, a};
    // A length that cannot be right, or one below 4, makes the stream skip ahead and find the next
    // frame.
    QTest::newRow("impossible length resyncs") << L{Hex("05FFFF") + a} << L{a};
    QTest::newRow("length below 4 resyncs") << L{Hex("050001") + a} << L{a};
}

void TestSimDevice::requestStream() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, frames);
    RequestStream stream;
    QList<QByteArray> got;
    for (const QByteArray& c : chunks) got += stream.Feed(c);
    QCOMPARE(got, frames);
    // After the last chunk no partial frame may remain buffered.
    QVERIFY(!stream.midFrame());
}

void TestSimDevice::controlLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reply");
    QTest::newRow("delay") << "delay 250"
                           << "ok";
    QTest::newRow("delay negative") << "delay -1"
                                    << "error: delay MS";
    QTest::newRow("silent") << "silent on"
                            << "ok";
    QTest::newRow("silent maybe") << "silent maybe"
                                  << "error: silent on|off";
    QTest::newRow("error class") << "error 5000"
                                 << "ok";
    QTest::newRow("error not a class") << "error 5001"
                                       << "error: error 1000..7000|off";
    QTest::newRow("split") << "split 3 20"
                           << "ok";
    QTest::newRow("split bad") << "split x"
                               << "error: split BYTES MS|off";
    QTest::newRow("card not hex") << "card XYZ"
                                  << "error: card UIDHEX [TYPE [CHANNEL]]";
    // Found by fuzzing: it passed the first check and then stopped the simulator.
    QTest::newRow("card with a hex prefix") << "card 0x99B7B334"
                                            << "error: card UIDHEX [TYPE [CHANNEL]]";
    QTest::newRow("key too long") << "key 12345678901234567"
                                  << "error: key TEXT (1..16)";
    QTest::newRow("no request yet") << "last"
                                    << "none";
    QTest::newRow("count") << "count"
                           << "0";
    QTest::newRow("disconnect with nobody there") << "disconnect now"
                                                  << "none";
    QTest::newRow("unknown") << "explode"
                             << "error: unknown command explode (try help)";
    QTest::newRow("empty") << ""
                           << "error: empty command";
}

// Each row runs on a fresh server, so "last" and "count" see no requests yet.
void TestSimDevice::controlLines() {
    QFETCH(QString, line);
    QFETCH(QString, reply);
    SimServer server;
    QCOMPARE(server.Control(line), reply);
}

void TestSimDevice::options_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");  // empty: parses
    QTest::addColumn<QString>("state");

    QTest::newRow("tcp with identity")
        << QStringList{"--tcp", "127.0.0.1:0", "--model", "0102",   "--sn",   "17090001",  "--id",
                       "5",     "--pin",       "1234",    "--name", "READER", "--version", "0203"}
        << ""
        << "model=0102 sn=17090001 id=5 pin=1234 name=READER version=0203";
    QTest::newRow("pty only") << QStringList{"--pty", "/tmp/x"} << ""
                              << "";
    QTest::newRow("discovery only") << QStringList{"--discovery", "--discovery-port", "9988"} << ""
                                    << "";
    QTest::newRow("nothing to listen on")
        << QStringList{"--id", "3"} << "nothing to listen on: give --tcp, --pty or --discovery"
        << "";
    QTest::newRow("bad host:port")
        << QStringList{"--tcp", "5001"} << "--tcp: \"5001\" is not HOST:PORT"
        << "";
    QTest::newRow("port too big") << QStringList{"--tcp", "127.0.0.1:70000"}
                                  << "--tcp: \"127.0.0.1:70000\" is not HOST:PORT"
                                  << "";
    QTest::newRow("sn too long") << QStringList{"--tcp", "127.0.0.1:1", "--sn", "123456789"}
                                 << "--sn: \"123456789\" is not up to 8 digits"
                                 << "";
    QTest::newRow("name too long") << QStringList{"--pty", "/tmp/x", "--name", "ABCDEFGHIJKLM"}
                                   << "--name: at most 12 characters"
                                   << "";
    QTest::newRow("missing value") << QStringList{"--pty"} << "--pty needs LINK"
                                   << "";
    QTest::newRow("unknown") << QStringList{"--pty", "/tmp/x", "--frobnicate"}
                             << "unknown argument \"--frobnicate\""
                             << "";
    QTest::newRow("split") << QStringList{"--pty", "/tmp/x", "--split", "3"} << ""
                           << "";
    QTest::newRow("split zero bytes")
        << QStringList{"--pty", "/tmp/x", "--split", "0,5"} << "--split: \"0,5\" is not BYTES,MS"
        << "";
    QTest::newRow("inner ids") << QStringList{"--pty", "/tmp/x", "--inner-ids", "1,2,300"} << ""
                               << "";
    QTest::newRow("inner id twice") << QStringList{"--pty", "/tmp/x", "--inner-ids", "1,2,1"}
                                    << "--inner-ids: \"1,2,1\" is not a list of IDs"
                                    << "";
    QTest::newRow("inner ids none") << QStringList{"--pty", "/tmp/x", "--inner-ids", "none"}
                                    << "--inner-ids: \"none\" is not a list of IDs"
                                    << "";
}

void TestSimDevice::options() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QFETCH(QString, state);
    QString why;
    // why stays empty on success, and the result holds a value only when no error was given.
    const auto o = ParseSimOptions(args, &why);
    QCOMPARE(why, error);
    QCOMPARE(o.has_value(), error.isEmpty());
    if (o && !state.isEmpty()) {
        SimDevice dev;
        // The parsed state is put on a device, so its state text shows the identity from the
        // arguments.
        dev.state() = o->state;
        QVERIFY2(dev.StateText().startsWith(state), qPrintable(dev.StateText()));
    }
}

void TestSimDevice::familyClaimsItsCodes() {
    // The probe is handed to UnitWith, which owns it; this pointer is only read afterwards.
    auto* probe = new ProbeFamily(QStringLiteral("probe"), {0x0202, 0x9999, 0x0777});
    SimDevice dev(UnitWith({probe}));
    const QDateTime fixed(QDate(2024, 5, 6), QTime(7, 8, 9));
    dev.unit().setClock([fixed] { return fixed; });

    // A code the generic store would keep goes to the family that claims it.
    QCOMPARE(Send(dev, 0x0202, Hex("0102")).payload(), QByteArray("probe") + Hex("12345678"));
    QVERIFY(dev.state().stored.isEmpty());
    QCOMPARE(probe->seenTime, fixed);
    // A claimed code the tool does not know is played, not refused.
    QCOMPARE(Send(dev, 0x9999).payload(), QByteArray("probe") + Hex("12345678"));
    // The same through a module, addressed to the unit's inner ID.
    const QByteArray p = Hex("0102");
    const QByteArray env =
        BuildModuleEnvelope(ModuleType::R4, 1, false, 0x0202,
                            reinterpret_cast<const quint8*>(p.constData()), int(p.size()));
    QCOMPARE(Send(dev, kModuleEnvelopeCommand, env).payload().mid(16),
             QByteArray("probe") + Hex("12345678"));
    // Direct, unknown and enveloped requests each reached the family once.
    QCOMPARE(probe->calls, 3);
    // A family's refusal goes back bare; a silent outcome gets no answer at all.
    const Answer refused = Send(dev, 0x0202, "refuse");
    QCOMPARE(refused.result.status, quint16(0x4000));
    QVERIFY(refused.payload().isEmpty());
    QVERIFY(!Send(dev, 0x0777).answered);
    // Codes nobody claims still fall to the store, or are not supported.
    QCOMPARE(Send(dev, 0x0203, Hex("0A0B")).payload(), Hex("0A0B"));
    QCOMPARE(dev.state().stored.value(0x0203), Hex("0A0B"));
    QCOMPARE(Send(dev, 0x9998).errorClass(), quint16(0x2000));
    // The refusal and the silent code also counted; 0x0203 and 0x9998 never reached the probe.
    QCOMPARE(probe->calls, 5);
}

void TestSimDevice::restartsAndResetReachFamilies() {
    auto* probe = new ProbeFamily(QStringLiteral("probe"), {});
    SimServer server;
    // Replacing the unit gives the server's device a unit with the probe.
    server.device().unit() = UnitWith({probe});
    SimDevice& dev = server.device();

    QVERIFY(Send(dev, 0x000F, Hex("1234567800000001")).answered);  // warm start
    QCOMPARE(probe->settingsResets, 0);
    QVERIFY(Send(dev, 0x000F, Hex("1234567800000002")).answered);  // Initial
    // Only Initial (mode 2) resets family settings, but each restart passes its mode to the
    // families.
    QCOMPARE(probe->settingsResets, 1);
    QCOMPARE(probe->restarts, (QList<quint8>{1, 2}));
    QVERIFY(dev.StateText().contains(QStringLiteral("restarts=2")));

    dev.state().id = 7;
    // Reset calls each family's Reset, brings the ID back to 1 and clears the restart count.
    QCOMPARE(server.Control(QStringLiteral("reset")), QStringLiteral("ok"));
    QCOMPARE(probe->resets, 1);
    QCOMPARE(dev.state().id, quint16(1));
    QVERIFY(dev.StateText().contains(QStringLiteral("restarts=0")));
}

void TestSimDevice::controlLinesAndStateReachFamilies() {
    auto* alpha = new ProbeFamily(QStringLiteral("alpha"), {});
    auto* beta = new ProbeFamily(QStringLiteral("beta"), {0x0202});
    auto* count = new ProbeFamily(QStringLiteral("count"), {});  // a name the core already uses
    SimServer server;
    server.device().unit() = UnitWith({alpha, beta, count});

    // Offered in turn until one takes it; the first word compared lower-cased.
    QCOMPARE(server.Control(QStringLiteral("BETA Xy 1")), QStringLiteral("beta got BETA Xy 1"));
    QCOMPARE(server.Control(QStringLiteral("alpha")), QStringLiteral("alpha got alpha"));
    QCOMPARE(server.Control(QStringLiteral("gamma")),
             QStringLiteral("error: unknown command gamma (try help)"));
    // The core's own lines stay the core's.
    QCOMPARE(server.Control(QStringLiteral("count")), QStringLiteral("0"));
    // Help lists the core's lines first, then each family's help in list order.
    QVERIFY(server.Control(QStringLiteral("help"))
                .endsWith(" | id N | alpha TEXT | beta TEXT | count TEXT"));

    // Families append their pairs, in list order, after the core's.
    Send(server.device(), 0x0202);
    QVERIFY2(server.Control(QStringLiteral("state"))
                 .endsWith(QStringLiteral(" restarts=0 alpha=0 beta=1 count=0")),
             qPrintable(server.Control(QStringLiteral("state"))));
}

// A line of readers: each comes with its own identity, shows its inputs one poll after
// another and its card at its turn, refuses what it is told to, leaves after its last poll, and
// the next one comes once its gap of unanswered requests is over.
void TestSimDevice::productionLine() {
    SimServer server;
    SimDevice& d = server.device();
    // The first reader shows two input steps, brings its card, and has no gap. The second refuses
    // Set S/N and stays for one poll.
    QCOMPARE(server.Control(QStringLiteral("line add model=0103 sn=17010001 name=FIRST "
                                           "inputs=1100,0000 card=7A5C3E19 gap=0")),
             QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("line add model=0301 sn=17010002 refuse=sn polls=1")),
             QStringLiteral("ok"));
    QCOMPARE(server.Control(QStringLiteral("line")),
             QStringLiteral("line=2 line-left=0 line-present=1 line-polls=0"));
    // The first reader answers with its own model and S/N from the line, not the device defaults.
    QCOMPARE(Send(d, 0x0001).payload(), Hex("0103170100010001"));
    QCOMPARE(Send(d, 0x0003).payload().left(5), QByteArray("FIRST"));
    // The first poll shows the first input step.
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0000000000030000"));
    // The card with the last of the inputs, bytes 8-11 as the tool shows them last first.
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0201010000000000193E5C7A00000000"));
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0000000000000000"));
    // Its fourth poll is its last.
    QVERIFY(Send(d, 0x0101).answered);
    QVERIFY(server.Control(QStringLiteral("state"))
                .endsWith(QStringLiteral("line=2 line-left=1 line-present=0 line-polls=4")));
    // After the first reader leaves, two requests go unanswered before the second reader appears.
    QVERIFY(!Send(d, 0x0001).answered);
    QVERIFY(!Send(d, 0x0101).answered);
    // The second reader: its own identity, a refused serial number.
    QCOMPARE(Send(d, 0x0001).payload(), Hex("0301170100020001"));
    // refuse=sn turns Set S/N away with kErrData.
    QCOMPARE(Send(d, 0x0001, Factory(Hex("1701000322079999"))).errorClass(), kErrData);
    // With polls=1, this poll is the second reader's only one.
    QCOMPARE(Send(d, 0x0101).payload(), Hex("0000000000000000"));
    // The line is over: nobody answers until it is cleared.
    QVERIFY(!Send(d, 0x0001).answered);
    QCOMPARE(server.Control(QStringLiteral("line")),
             QStringLiteral("line=2 line-left=2 line-present=0 line-polls=1"));
    QCOMPARE(server.Control(QStringLiteral("line clear")), QStringLiteral("ok"));
    QVERIFY(Send(d, 0x0001).answered);
    // "reset" ends a line too.
    QCOMPARE(server.Control(QStringLiteral("line add gap=5")), QStringLiteral("ok"));
    QVERIFY(!Send(d, 0x0001).answered);
    QCOMPARE(server.Control(QStringLiteral("reset")), QStringLiteral("ok"));
    QVERIFY(Send(d, 0x0001).answered);
    // An unknown field in "line add" is rejected.
    QVERIFY(
        server.Control(QStringLiteral("line add colour=red")).startsWith("error: unknown field"));
}

void TestSimDevice::lineScript_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("readers");
    QTest::newRow("two readers with a comment")
        << "# the morning batch\nmodel=0101 sn=17010001 inputs=1100,1000,0000 card=7A5C3E19\n\n"
           "model=0103 sn=17010002 name=NEXT cardat=2 polls=6 gap=3 refuse=initial\n"
        << "" << 2;
    QTest::newRow("inputs as digits only") << "inputs=1100,1020"
                                           << "line 1: inputs=1100,1000,0000 "
                                              "(DI1..DI4 as 1 or 0)"
                                           << 0;
    QTest::newRow("name too long") << "\nname=ABCDEFGHIJKLM"
                                   << "line 2: name=TEXT (1..12 characters)" << 0;
    QTest::newRow("unknown refusal") << "refuse=pin"
                                     << "line 1: refuse=sn|name|initial" << 0;
    QTest::newRow("serial number") << "sn=123456789"
                                   << "line 1: sn=DIGITS8" << 0;
}

void TestSimDevice::lineScript() {
    QFETCH(QString, script);
    QFETCH(QString, error);
    QFETCH(int, readers);
    QString why;
    const auto line = LineScriptFromText(script, &why);
    QCOMPARE(why, error);
    QCOMPARE(line.has_value(), error.isEmpty());
    // Only scripts that parse are checked for readers. A failing row stops after comparing the
    // error and never reaches at(1).
    if (!line) return;
    QCOMPARE(line->size(), readers);
    const LineReader& second = line->at(1);
    QCOMPARE(second.model, quint16(0x0103));
    QCOMPARE(second.sn, quint32(0x17010002));
    QCOMPARE(second.cardPoll(), 2);
    QCOMPARE(second.pollsOnLink(), 6);
    // The first reader, without cardat or polls, brings its card at poll 3 and stays for 5 polls,
    // after three input steps; the second takes cardat=2 and polls=6 as given.
    QCOMPARE(line->at(0).cardPoll(), 3);
    QCOMPARE(line->at(0).pollsOnLink(), 5);
}

// Runs the slots with a QCoreApplication. The moc include supplies the meta-object code for a
// Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestSimDevice)
#include "tst_simdevice.moc"
