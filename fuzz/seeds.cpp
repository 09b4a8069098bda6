// Writes the seed corpus: for each target a few dozen inputs in the shape its first bytes
// expect, around well-formed frames under every option set and both ciphers, and texts the
// operator types. Run once after a target's input shape changes: q2fuzzseeds fuzz/corpus
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "bytes.h"
#include "frame.h"
#include "linkkeys.h"

using namespace q2;

namespace {

// Writes values in the order a FuzzInput reads them back.
class Seed {
  public:
    // Each writer appends and returns the seed, so calls chain in the order a target reads its
    // values.
    Seed& Byte(int b) {
        bytes_.append(char(b));
        return *this;
    }
    // PutU16 has to put the high byte first, as FuzzInput::U16 takes the first byte it reads as
    // the high one.
    Seed& U16(quint16 v) {
        PutU16(bytes_, v);
        return *this;
    }
    // FuzzInput::U32 reads two U16 values, the high half first, so PutU32 has to write the same
    // order.
    Seed& U32(quint32 v) {
        PutU32(bytes_, v);
        return *this;
    }
    // Raw adds bytes with no length in front, for values a target reads with a fixed count or to
    // the end.
    Seed& Raw(const QByteArray& b) {
        bytes_ += b;
        return *this;
    }
    // The size goes in as one byte, as FuzzInput::Chunk and Text read it, so only its low 8 bits
    // are written.
    Seed& Chunk(const QByteArray& b) { return Byte(int(b.size())).Raw(b); }
    // A number field of the family targets (their Number()): a small value as digits.
    Seed& Num(int v) { return Byte(1).Byte(1).Byte(v); }
    // ASCII texts only: one byte a character.
    Seed& Text(const char* t) { return Chunk(QByteArray(t)); }
    const QByteArray& bytes() const { return bytes_; }

  private:
    // The input so far, exactly as it will be written to the seed file.
    QByteArray bytes_;
};

// Writes each seed to ROOT/target/seed-NNN, one folder per fuzz target, numbered per target.
class Corpus {
  public:
    explicit Corpus(const QString& root) : root_(root) {}
    void Add(const char* target, const Seed& s) {
        const QString dir = root_ + QLatin1Char('/') + QLatin1String(target);
        // mkpath creates the folder and any missing parents, and succeeds when it already exists.
        QDir().mkpath(dir);
        // Numbers start at 1 for each target and continue across the seed functions, so the order
        // main calls them in fixes each seed's name: the first frame seed is seed-001.
        const int n = ++counts_[QLatin1String(target)];
        // Three zero-padded digits make names sort in the order they were made, as the replay
        // reads a folder sorted by name; past 999 the number just grows wider.
        QFile f(QStringLiteral("%1/seed-%2").arg(dir).arg(n, 3, 10, QLatin1Char('0')));
        // A failed open or a short write is reported, and the run goes on with the next seed.
        if (!f.open(QIODevice::WriteOnly) || f.write(s.bytes()) != s.bytes().size())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    }

  private:
    QString root_;
    // QHash::operator[] inserts 0 for a target it has not seen, so the first increment gives 1.
    QHash<QString, int> counts_;
};

// Option bytes as q2fuzz::Layout reads them: ID, S/N, PIN, CRC, BCC, cipher.
QList<quint8> OptionBytes() {
    QList<quint8> out;
    // Three ciphers (none, SES, AES) times four check sets (none, CRC, BCC, both) times five
    // address sets (none, ID, S/N, PIN, all three) give 60 option bytes; 0x20 | 0x18 | 0x07 = 0x3F
    // is SES with CRC, BCC, ID, S/N and PIN.
    for (quint8 cipher : {0x00, 0x20, 0x40})
        for (quint8 check : {0x00, 0x08, 0x10, 0x18})
            for (quint8 address : {0x00, 0x01, 0x02, 0x04, 0x07})
                out << quint8(cipher | check | address);
    return out;
}

// Builds the layout a target makes from the same option byte and the values LayoutValues writes,
// so a frame built here matches the one the target rebuilds; the ID 1, S/N 0x12345678, PIN 0xE2B6
// and counter 0x0102 must stay equal in both functions.
FrameLayout LayoutOf(quint8 o, quint8 start) {
    FrameLayout l;
    l.start = start;
    if (o & 0x01) l.id = 1;
    if (o & 0x02) l.sn = 0x12345678;
    if (o & 0x04) l.pin = 0xE2B6;
    l.crc = o & 0x08;
    l.bcc = o & 0x10;
    // Both cipher bits set, 0x60, mean no cipher, as q2fuzz::Layout reads them.
    l.cipher = (o & 0x60) == 0x20 ? Cipher::Ses : (o & 0x60) == 0x40 ? Cipher::Aes : Cipher::None;
    l.counter = 0x0102;
    // Seeds always use the default keys, which q2fuzz::Keys picks when its selector byte is even.
    l.sesKey = q2fuzz::DefaultKeys().ses;
    l.aesKeys = q2fuzz::DefaultKeys().aes;
    return l;
}

// Layout values in the order q2fuzz::Layout reads them.
Seed& LayoutValues(Seed& s, quint8 o) {
    s.Byte(o);
    if (o & 0x01) s.U16(1);
    if (o & 0x02) s.U32(0x12345678);
    if (o & 0x04) s.U16(0xE2B6);
    return s.U16(0x0102);
}

// Eight bytes used as a frame payload and an answer payload; the link seeds take prefixes of it.
const QByteArray kIdentity = QByteArray::fromHex("0645123456780001");

void LinkSeeds(Corpus& c) {
    // i walks the 60 option bytes, and its residues vary status, payload and spoiling so that
    // option sets do not all share them.
    int i = 0;
    for (const quint8 o : OptionBytes()) {
        // Every seventh option set, from the fourth, answers with status word 0x5000; the others
        // carry 0.
        const quint16 status = (i % 7 == 3) ? 0x5000 : 0;
        FrameLayout answer = LayoutOf(o, kResponseStart);
        answer.word = status;
        // The payload is the first i % 9 identity bytes, so lengths 0 to 8 occur: i = 20 gives 2
        // bytes.
        const QByteArray payload = kIdentity.left(i % 9);
        // The answer uses the response start byte and command 0x0001, the request the request
        // start byte and command 0x0003, both under the same options.
        const QByteArray response = BuildFrame(answer, 0x0001, payload);
        const QByteArray request = BuildFrame(LayoutOf(o, kRequestStart), 0x0003, payload);
        // frame: a stream with noise in front, expected command 0x0001.
        c.Add("frame",
              Seed().Byte(0).Byte(0).Byte(0).Byte(1).U16(0x0001).Raw("\x11\x06").Raw(response));
        // frame: the same options built and read back, and spoiled.
        Seed rt;
        // A first byte of 1 or 2, alternating with i, then 0, then i % 2 once more.
        rt.Byte(1 + i % 2).Byte(0).Byte(i % 2);
        // The frame is given as values for the target to build: options, status, command, payload
        // length as a 16-bit number, payload.
        LayoutValues(rt, o).U16(status).U16(0x0001).U16(quint16(payload.size())).Raw(payload);
        // Odd i add a 16-bit number 5 + i and the byte 0x5A for the spoiled round.
        if (i % 2) rt.U16(quint16(5 + i)).Byte(0x5A);
        c.Add("frame", rt);
        // framedecode: the request and the answer, and the answer cut short.
        c.Add("framedecode", Seed().Byte(1).Raw(request));
        // i & 0xE gives an even first byte from 0 to 14; every third seed, from i = 0, cuts the
        // answer to its first 9 bytes.
        c.Add("framedecode", Seed().Byte(i & 0xE).Raw(i % 3 ? response : response.left(9)));
        // simrequest: the request, raw, to a device with no cipher required.
        c.Add("simrequest", Seed().Byte(0).Byte(0).Byte(0).Byte(0).Byte(1).Chunk(request));
        ++i;
    }
    // Requests through a module envelope, and a stream of two requests with noise between.
    const QByteArray envelope = BuildModuleEnvelope(ModuleType::A4, 1, false, 0x0001, nullptr, 0);
    // The envelope travels as the payload of a request with CRC only, option byte 0x08.
    const QByteArray wrapped =
        BuildFrame(LayoutOf(0x08, kRequestStart), kModuleEnvelopeCommand, envelope);
    c.Add("framedecode", Seed().Byte(1).Raw(wrapped));
    c.Add("simrequest", Seed().Byte(0).Byte(0).Byte(0).Byte(0).Byte(1).Chunk(wrapped));
    // Two requests, one with no options and one with CRC only, with the byte 0x55 between them as
    // noise.
    const QByteArray two = BuildFrame(LayoutOf(0, kRequestStart), 0x0003, {}) + "\x55" +
                           BuildFrame(LayoutOf(0x08, kRequestStart), 0x0002, {});
    c.Add("simrequest", Seed().Byte(0).Byte(0).Byte(0).Byte(0).Byte(1).Chunk(two));
}

void SimSeeds(Corpus& c) {
    // Well-formed requests for the codes the device plays, and control lines.
    for (int k = 0; k < 24; ++k) {
        Seed s;
        // k % 3 and k % 2 open each seed, and odd k insert the three bytes 2, 1, 2.
        s.Byte(k % 3).Byte(k % 2);
        if (k % 2) s.Byte(2).Byte(1).Byte(2);
        s.Byte(2).Byte(1);
        // (k * 7) & 0x7F reaches the cipher bits too: k = 5 gives 0x23, ID and S/N under SES; k =
        // 14 gives 0x62, S/N with both cipher bits set, which Layout reads as no cipher.
        LayoutValues(s, quint8((k * 7) & 0x7F));
        // Four zero bytes, a 16-bit value k * 5, then the length 8 and eight bytes all equal to k.
        s.Byte(0).Byte(0).Byte(0).Byte(0).U16(quint16(k * 5)).Byte(8).Raw(QByteArray(8, char(k)));
        // Each seed ends with a control line: odd k get "inner-ids 1,2", even k "error 5000".
        s.Byte(2).Byte(1).Byte(1).Text(k % 2 ? "inner-ids 1,2" : "error 5000");
        c.Add("simrequest", s);
    }
    // The envelope both ways.
    for (int k = 0; k < 16; ++k) {
        Seed sim;
        sim.Byte(0).Byte(k % 2);
        if (k % 2) sim.Byte(2).Byte(1).Byte(2);
        // k & 0x1F stays below the cipher bits, so no envelope seed is enciphered.
        LayoutValues(sim, quint8(k & 0x1F));
        // The simulator seeds lead with 0, the tool seeds below with 1.
        sim.Byte(0x80)
            .Byte(1 + k % 4)
            .Byte(0)
            .U16(k % 3 ? 0x8800 : 0x8000)
            .U16(quint16(k * 3))
            .U16(quint16(k % 3))
            .Chunk(QByteArray(k % 5, '\x01'));
        c.Add("envelope", sim);
        Seed tool;
        tool.Byte(1).Byte(k % 2);
        if (k % 2) tool.Byte(2).Byte(1).Byte(2);
        tool.Byte(k & 0x0F)
            .Byte(k % 3)
            .Byte(k % 4)
            .Byte(1)
            .Byte(k % 3)
            .Byte(k % 2)
            .U16(quint16(k * 3))
            .Chunk(QByteArray(k % 4, '\x02'))
            .Byte(0);
        c.Add("envelope", tool);
    }
}

void ExchangeSeeds(Corpus& c) {
    for (int k = 0; k < 40; ++k) {
        // (k * 0x0B) & 0x3E keeps bit 0 clear and never sets 0x40: k = 1 gives 0x0A, k = 3 gives
        // 0x20.
        const quint8 o = quint8((k * 0x0B) & 0x3E);
        Seed s;
        s.Byte(o).Byte(k % 3).Byte(k % 5);
        // Each set address bit brings its text: 0x02 the ID "1", 0x04 an S/N, all zeros when k % 4
        // is 0, and 0x08 the PIN "E2B6"; k = 1, option 0x0A, writes "1" and "E2B6".
        if (o & 0x02) s.Text("1");
        if (o & 0x04) s.Text(k % 4 ? "12345678" : "00000000");
        if (o & 0x08) s.Text("E2B6");
        // k % 3 of 1 or 2 adds two or one zero bytes; 0 adds none.
        if (k % 3 == 1) s.Byte(0).Byte(0);
        if (k % 3 == 2) s.Byte(0);
        if (k % 5 != 0 && !(o & 0x40)) s.Byte(0);
        s.Byte(k % 2).U16(quint16(k)).Byte(0);  // transport, counter, one exchange
        // command, payload, time-out, answer: built to match (1) or spoiled (2)
        s.U16(0x0001).Chunk(QByteArray(k % 6, '\x33')).Byte(0).Byte(1 + k % 2);
        // Every fourth seed writes 0xF0 followed by the 16-bit value 0x3000; the rest write 0
        // alone.
        s.Byte(k % 4 ? 0 : 0xF0);
        if (k % 4 == 0) s.U16(0x3000);
        // 0x0102 is the counter that LayoutOf and LayoutValues use.
        s.U16(0x0102);
        // Four seeds in five add 1, 0x0000 and 0x0001 before the identity payload.
        if (k % 5 != 0) s.Byte(1).U16(0x0000).U16(0x0001);
        s.Chunk(kIdentity);
        // Odd k add a spoiling step: 1, a 16-bit k and the byte 0xA5.
        if (k % 2) s.Byte(1).U16(quint16(k)).Byte(0xA5);
        // Every seventh seed, from k = 0, ends with 2, the rest with 255.
        s.Byte(k % 7 == 0 ? 2 : 255);
        c.Add("exchange", s);
    }
    // Raw answers: noise, then nothing.
    c.Add("exchange", Seed()
                          .Byte(0)
                          .Byte(0)
                          .Byte(0)
                          .Byte(0)
                          .U16(1)
                          .Byte(0)
                          .U16(1)
                          .Chunk({})
                          .Byte(0)
                          .Byte(0)
                          .Chunk("\x06\x00"));
}

void TextSeeds(Corpus& c) {
    // The first column is a selector byte; the others mix readable and edge values: 4294967295 is
    // the largest 32-bit value, 2014/2/30 a day that does not exist, 24:00 an hour past the last,
    // and the bytes 0xC3 0xA9 are read by FuzzInput::Text as two picks from its table, not as one
    // UTF-8 character.
    const char* fields[][3] = {
        {"\x00", "0x1F", "4294967295"},
        {"\x01", "99B7B334", "1122334455667788"},
        {"\x02", "1234", "12345"},
        {"\x03", "Q2 \xC3\xA9", ""},
        {"\x06", "2014/1/1 00:00", "2041-12-31 23:59:59"},
        {"\x06", "2014/2/30", "2014/1/1 24:00"},
        {"\x07", "E2B6", "A1B2C3D4E5F60718"},
        {"\x08", "19200,E,8,1", "115200,N,8,1"},
    };
    for (const auto& f : fields) {
        // QByteArray(f[0], 1) takes exactly one byte, so the selector "\x00" still writes a zero
        // byte; each row goes in once with f[1], four 0xFF bytes and f[2].
        c.Add("fields", Seed()
                            .Raw(QByteArray(f[0], 1))
                            .Text(f[1])
                            .Byte(0xFF)
                            .Byte(0xFF)
                            .Byte(0xFF)
                            .Byte(0xFF)
                            .Text(f[2]));
        // The same row again, its texts swapped and 16 between them.
        c.Add("fields", Seed().Raw(QByteArray(f[0], 1)).Text(f[2]).Byte(16).Text(f[1]));
    }
    c.Add("fields", Seed().Byte(4).Chunk(QByteArray::fromHex("07DE0101000000FF")).Byte(0));
    const char* identity[][3] = {
        {"\x01", "12345678", "1"},
        {"\x02", "Q2 READER", "87654321"},
        {"\x03", "10", "20"},
        {"\x04", "A1B2C3D4E5F60718", "5C6D7E8F90A1B2C3"},
        {"\x05", "60", "01 02 03"},
        {"\x05", "FFFFFFFF", "0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E"},
    };
    // Each identity row writes its texts as f1, f2, then 1, then f2, f1, f1.
    for (const auto& f : identity)
        c.Add("identity", Seed()
                              .Raw(QByteArray(f[0], 1))
                              .Text(f[1])
                              .Text(f[2])
                              .Byte(1)
                              .Text(f[2])
                              .Text(f[1])
                              .Text(f[1]));
    c.Add("identity", Seed().Byte(0).Chunk(kIdentity).Byte(1).Byte(1));
    c.Add("identity", Seed()
                          .Byte(0)
                          .Chunk(QByteArray::fromHex("51322053494D00000000000001000000"))
                          .Byte(0)
                          .Byte(1));
    // Controller: a log record, door data, a time zone, a card.
    QByteArray record =
        QByteArray::fromHex("0100000000010000000207DE0101080000000099B7B33400000000000100010001");
    // The record holds 33 bytes, and only its first 32 are written.
    c.Add("controller",
          Seed().Byte(0).Byte(1).Raw(record.left(32)).Text("1").Text("3").Text("100"));
    c.Add("controller",
          Seed().Byte(0).Byte(0).Raw(QByteArray::fromHex("0100000000000000")).Text("x"));
    c.Add("controller",
          Seed().Byte(1).Byte(1).Text("0").Text("50").Byte(2).Text("1").Text("2").Text("3"));
    c.Add("controller", Seed()
                            .Byte(2)
                            .Byte(1)
                            .Byte(0)
                            .Byte(1)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Text("1234")
                            .Byte(0)
                            .Byte(0)
                            .Byte(1)
                            .Byte(0)
                            .Byte(0)
                            .Text("30"));
    // Selector 3, eight bytes of 1, then six times of day from 08:00 to 23:59.
    c.Add("controller", Seed()
                            .Byte(3)
                            .Raw(QByteArray(8, '\x01'))
                            .Text("08:00")
                            .Text("12:00")
                            .Text("13:00")
                            .Text("18:00")
                            .Text("00:00")
                            .Text("23:59"));
    // A card whose number, hex, PIN and dates all read.
    c.Add("controller", Seed()
                            .Byte(4)
                            .Text("1")
                            .Text("99B7B334")
                            .Text("1234")
                            .Byte(1)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Text("2014/1/1 00:00")
                            .Text("2041/1/1 00:00")
                            .Text("Q2")
                            .Byte(1));
    // The same card shape with each text spoiled: 4294967296 is one past the largest 32-bit value,
    // 99B7B33G holds a non-hex letter, 12x4 a letter among digits, 2014/13/1 a thirteenth month,
    // and two texts are empty.
    c.Add("controller", Seed()
                            .Byte(4)
                            .Text("4294967296")
                            .Text("99B7B33G")
                            .Text("12x4")
                            .Byte(0)
                            .Byte(1)
                            .Byte(1)
                            .Byte(1)
                            .Text("2014/13/1")
                            .Text("")
                            .Text("")
                            .Byte(0));
}

// The family targets (reader, continuous, cards, terminal, radio, wifi): each case once with
// values an operator uses, so a run starts from inputs that pass the fields' checks. Bytes
// 0x92 and 0x93 in a text are CJK characters, 0xFE a character outside the BMP.
void FamilySeeds(Corpus& c) {
    // reader: interface and modes, DI/DO and exciters, Wiegand and keypad.
    c.Add("reader", Seed()
                        .Byte(0)
                        .Byte(2)
                        .Byte(0)
                        .Byte(3)
                        .Byte(0)
                        .Raw(QByteArray(11, '\x01'))
                        .Byte(2)
                        .Num(10)
                        .Num(50)
                        .Byte(1)
                        .Byte(3)
                        .Raw(QByteArray(9, '\x01'))
                        .Num(10)
                        .Byte(1)
                        .Byte(0)
                        .Byte(4)
                        .Byte(1)
                        .Num(30)
                        .Num(30)
                        .Byte(7));
    c.Add("reader", Seed()
                        .Byte(1)
                        .Raw(QByteArray(16, '\x01'))
                        .Byte(1)
                        .Byte(0)
                        .U16(0x00FF)
                        .U16(0x0F0F)
                        .U16(3)
                        .U16(0x0005)
                        .Byte(1)
                        .Num(15)
                        .Num(30)
                        .Num(5)
                        .Byte(3)
                        .Text("0x1A2B")
                        .Byte(2)
                        .Byte(1)
                        .Num(1)
                        .Num(5)
                        .Num(15)
                        .Byte(1)
                        .Num(2)
                        .Num(5)
                        .Num(15));
    c.Add("reader", Seed()
                        .Byte(2)
                        .Byte(0)
                        .Byte(1)
                        .Byte(1)
                        .Byte(0)
                        .Byte(1)
                        .Num(1)
                        .Num(2)
                        .Num(3)
                        .Num(4)
                        .Num(4)
                        .Byte(0)
                        .Num(0)
                        .Num(0)
                        .Num(5)
                        .Num(1)
                        .Num(30)
                        .Byte(0)
                        .Byte(0)
                        .Byte(1)
                        .Byte(1));
    // reader: series-86 records (a name cut at 16 bytes, a short BT PIN) and the BT card.
    for (const char* name : {"Q2 \x92\x93", "ABCDEFGHIJKLMN\x92\x93", "ABCDEFGHIJKL\xFE\xFE"})
        c.Add("reader", Seed()
                            .Byte(3)
                            .Byte(1)
                            .Num(50)
                            .Num(3)
                            .Num(0)
                            .Num(1)
                            .Num(2)
                            .Byte(0)
                            .Num(3)
                            .Byte(2)
                            .Text("12")
                            .Text(name)
                            .Raw(QByteArray(6, '\x01'))
                            .Byte(3)
                            .Byte(1)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Byte(2)
                            .Byte(0)
                            .Num(50)
                            .Num(50)
                            .Num(50)
                            .Num(50)
                            .Num(50)
                            .Num(50)
                            .Byte(0));
    c.Add("reader",
          Seed()
              .Byte(4)
              .Text("1234")
              .Text("99B7B334")
              .Text("1234")
              .Byte(1)
              .Chunk(QByteArray::fromHex("07DE01010C0000"))
              .Byte(1)
              .Raw(QByteArray::fromHex("000000000000010212345678000000000007DE01010C000000")));
    // Forty bytes of 0x31, the digit 1.
    c.Add("reader", Seed().Byte(5).Byte(1).Raw(QByteArray(40, '\x31')));

    // continuous: a live card, a stored card record, the station, the record.
    c.Add("continuous", Seed()
                            .Byte(0)
                            .Byte(0)
                            .Raw(QByteArray::fromHex("0201000000050000A1B2C3D4E5F60718"))
                            .Byte(0)
                            .Byte(3)
                            .U16(5)
                            .U16(0)
                            .Text("100"));
    // 58 zero bytes with values placed at bytes 0, 1, 16 to 22, 50 to 53 and 55; only the first 56
    // bytes go into the seed.
    QByteArray stored(58, '\0');
    stored[0] = 0x70, stored[1] = 0x01;
    stored.replace(16, 7, QByteArray::fromHex("07DE01010C0000"));
    stored.replace(50, 4, QByteArray::fromHex("0001E240"));
    stored[55] = 0x0A;
    c.Add("continuous", Seed().Byte(0).Byte(2).Raw(stored.left(56)).Byte(0).Byte(1).U16(1).U16(1));
    c.Add("continuous", Seed()
                            .Byte(1)
                            .Byte(0)
                            .Raw(QByteArray::fromHex("0201000000050000A1B2C3D4E5F60718"))
                            .Text("d4c3b2a1")
                            .Byte(0));
    c.Add("continuous", Seed()
                            .Byte(2)
                            .Byte(1)
                            .Byte(0)
                            .Byte(4)
                            .Byte(1)
                            .Byte(1)
                            .Byte(1)
                            .Byte(2)
                            .Byte(1)
                            .Byte(0)
                            .Byte(1)
                            .Byte(3)
                            .Byte(0)
                            .Byte(4)
                            .Byte(9)
                            .Byte(0)
                            .Byte(1)
                            .U32(0x1701000A));
    // The same hex in lower and upper case, a name with a comma and quotes, an empty text, one
    // with CR LF inside, and two time values 100 apart.
    c.Add("continuous", Seed()
                            .Byte(3)
                            .Byte(2)
                            .Byte(10)
                            .Byte(1)
                            .Byte(1)
                            .Text("1701000a")
                            .Text("1701000A")
                            .Text("Q2, \"A\"")
                            .Byte(1)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .U32(1400000000)
                            .Byte(4)
                            .Byte(0)
                            .Byte(0)
                            .Text("1701000b")
                            .Text("")
                            .Text("x\r\ny")
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .Byte(0)
                            .U32(1400000100));

    // cards: a key and block, ISO15693 data, an APDU, UHF lines, the test message, fingerprint.
    c.Add("cards", Seed()
                       .Byte(0)
                       .Byte(0)
                       .Byte(1)
                       .Byte(0)
                       .Byte(0)
                       .Byte(4)
                       .Byte(0)
                       .Byte(1)
                       .Byte(0)
                       .Byte(1)
                       .Byte(2)
                       .Byte(1)
                       .Text("7C4E19A2D05B")
                       .Byte(0)
                       .Byte(4)
                       .Raw("ABCD")
                       .Byte(1)
                       .Raw(QByteArray(32, '\x55')));
    c.Add("cards", Seed()
                       .Byte(1)
                       .Byte(0)
                       .Byte(1)
                       .Byte(0)
                       .Text("0000000000000000")
                       .Byte(24)
                       .Raw(QByteArray(24, '\x11')));
    c.Add("cards", Seed()
                       .Byte(2)
                       .Byte(0)
                       .Text("00 A4 04 00 07 D2 76 00 00 85 01 01")
                       .Chunk(QByteArray::fromHex("0290000000000000")));
    c.Add("cards", Seed()
                       .Byte(3)
                       .Raw(QByteArray::fromHex("0002040008000132"))
                       .Byte(1)
                       .Byte(2)
                       .Byte(4)
                       .Byte(0)
                       .Text("1234ABCD")
                       .Byte(27)
                       .Byte(4)
                       .Byte(1)
                       .Raw(QByteArray::fromHex("0006000031420000")));
    // Text reads 0x92 and 0x93 as one CJK character each and 0xFE as a pair, so these 10 bytes
    // give 11 UTF-16 units.
    c.Add("cards", Seed()
                       .Byte(4)
                       .Text("100")
                       .Text("50")
                       .Byte(12)
                       .Byte(30)
                       .Byte(0)
                       .U16(500)
                       .Byte(1)
                       .Byte(1)
                       .Byte(0)
                       .Byte(1)
                       .Text("Hello \x92\x93 \xFE")
                       .Byte(16)
                       .Raw(QByteArray::fromHex("020100000000000034B3B79900000000")));
    c.Add("cards", Seed()
                       .Byte(5)
                       .Byte(1)
                       .U16(12)
                       .Byte(1)
                       .Byte(0)
                       .Byte(1)
                       .Text("99B7B334")
                       .Byte(1)
                       .Byte(1)
                       .Byte(1)
                       .U32(1)
                       .Byte(0)
                       .Text("12")
                       .Byte(0)
                       .Raw(QByteArray::fromHex("0003000C0001003412B7990000000000")));
    // Hex text with a blank and a CR LF inside.
    c.Add("cards", Seed()
                       .Byte(6)
                       .U32(7)
                       .Byte(2)
                       .Byte(0)
                       .Text("0A1B 2C3D\r\n4E5F")
                       .Byte(1)
                       .Byte(0)
                       .Text("00 11 22 33"));

    // terminal: settings, texts (a long one with pairs at the field's end), action, master.
    c.Add("terminal", Seed().Byte(0).Byte(5).Byte(1).Byte(2).Byte(0).Byte(0).Byte(1).Raw(
                          QByteArray::fromHex("0100000200000000")));
    // "ABCDEFGHIJKLMN\xFE\xFE" is 16 input bytes, but each 0xFE becomes a surrogate pair, so the
    // text has 14 + 2 × 2 = 18 UTF-16 units, the pairs at the field's end.
    c.Add("terminal", Seed()
                          .Byte(1)
                          .Byte(0)
                          .Byte(1)
                          .Text("Q2 \x92\x93 Title")
                          .Text("ABCDEFGHIJKLMN\xFE\xFE")
                          .Byte(1)
                          .Byte(0)
                          .Byte(0)
                          .Byte(1)
                          .Byte(1));
    c.Add("terminal", Seed().Byte(2).Byte(0).Byte(2).Text("1F").Text("99B7B334").Text("Q2 \x92"));
    c.Add("terminal", Seed()
                          .Byte(3)
                          .Text("2")
                          .Byte(2)
                          .Text("1234")
                          .Byte(0)
                          .Text("99B7B334")
                          .Byte(1)
                          .Raw(QByteArray::fromHex("000100020000000034B3B79900000000")));
    c.Add("terminal", Seed()
                          .Byte(4)
                          .Byte(0)
                          .Text("5")
                          .Byte(0)
                          .Text("30")
                          .Byte(1)
                          .U16(2014)
                          .Byte(0)
                          .Byte(0)
                          .Byte(8)
                          .Byte(0)
                          .Byte(0)
                          .Byte(1)
                          .Raw(QByteArray::fromHex("07DE01010C00001E")));

    // radio: PAN ID, ID mode, device information, key, LED texts.
    c.Add("radio", Seed().Byte(0).Byte(0x12).U16(0x1A2B).Byte(10).Byte(4).Text("1A2B").Byte(1));
    c.Add("radio",
          Seed().Byte(1).Byte(2).Byte(1).Byte(1).Byte(1).Byte(0).Byte(3).Byte(1).Byte(0).Chunk(
              QByteArray::fromHex("0101081100000000")));
    c.Add("radio", Seed().Byte(2).Byte(0).Byte(1).Byte(1).Byte(0).Raw(QByteArray::fromHex(
                       "090F0001796A00000011223344556677AABBCCDDEEFF0011C5000000000000000000")));
    c.Add("radio", Seed()
                       .Byte(3)
                       .Byte(3)
                       .Byte(7)
                       .Byte(1)
                       .Raw(QByteArray(16, '\x22'))
                       .Byte(1)
                       .Byte(1)
                       .Byte(0)
                       .Byte(1)
                       .Byte(5)
                       .Byte(0)
                       .Text("D2C4B6A8907E6C5A4B3D2F1E0A9C8B7F"));
    // The same LED seed for e = 0, 1 and 2.
    for (int e = 0; e < 3; ++e)
        c.Add("radio", Seed()
                           .Byte(4)
                           .Byte(e)
                           .Text("Q2 LED 12")
                           .Byte(1)
                           .Byte(3)
                           .Byte(0)
                           .Byte(1)
                           .Byte(2)
                           .Byte(3)
                           .Byte(4)
                           .Byte(5)
                           .Byte(0)
                           .Byte(0)
                           .Byte(1)
                           .Byte(12)
                           .Text("12345678")
                           .Text("02 E8 24 FC 03 06"));

    // wifi: packing and mode, SSID, addresses, a scan reply of two networks.
    c.Add("wifi", Seed()
                      .Byte(0)
                      .Num(10)
                      .Byte(1)
                      .Byte(1)
                      .U16(0x0D)
                      .Byte(0)
                      .Byte(0)
                      .Byte(1)
                      .Byte(0x0A)
                      .Byte(0)
                      .Byte(1)
                      .Byte(2)
                      .Num(60));
    // After the leading 1, the 0 makes Below(2) pick text kind 0, the SSID follows as a text, and
    // the next 0 makes Bool false so no second text is joined.
    c.Add("wifi", Seed()
                      .Byte(1)
                      .Byte(0)
                      .Text("Q2-Office \x92\x93")
                      .Byte(0)
                      .Byte(40)
                      .Raw(QByteArray(8, '\0') + QByteArray("Q2-Office") + QByteArray(23, '\0')));
    c.Add("wifi", Seed()
                      .Byte(2)
                      .Byte(1)
                      .Byte(192)
                      .Byte(168)
                      .Byte(1)
                      .Byte(1)
                      .Byte(100)
                      .Byte(0)
                      .U32(0xC0A80101)
                      .Byte(1)
                      .Byte(192)
                      .Byte(168)
                      .Byte(1)
                      .Byte(1)
                      .Byte(100)
                      .Byte(0)
                      .Byte(1)
                      .Byte(255)
                      .Byte(255)
                      .Byte(255)
                      .Byte(1)
                      .Byte(0)
                      .Byte(0)
                      .Byte(1)
                      .Byte(192)
                      .Byte(168)
                      .Byte(1)
                      .Byte(1)
                      .Byte(1)
                      .Byte(0)
                      .Byte(1)
                      .Byte(0)
                      .U32(5001)
                      .Byte(16)
                      .Byte(1)
                      .Byte(0)
                      .U32(5001)
                      .Byte(16)
                      .Byte(1)
                      .Byte(192)
                      .Byte(168)
                      .Byte(1)
                      .Byte(1)
                      .Byte(101)
                      .Byte(0)
                      .Byte(1)
                      .Byte(1));
    // The reply opens with two zero bytes ahead of the records.
    QByteArray scan(2, '\0');
    for (const char* ssid : {"Q2-Office", "Guest"}) {
        QByteArray r(ssid);
        // Each SSID is padded with zeros to 32 bytes, followed by the two bytes 2 and 58; two
        // networks give 2 + 2 × 34 = 70 bytes.
        r.append(QByteArray(32 - r.size(), '\0'));
        r.append(char(2)).append(char(58));
        scan += r;
    }
    // The byte 1 makes Below(3) pick shape 1, which reads the length from the next byte; Chunk
    // writes it as 70, so the whole reply is taken.
    c.Add("wifi", Seed().Byte(3).Byte(1).Chunk(scan));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Only one argument, the corpus folder, is accepted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: q2fuzzseeds CORPUS-FOLDER\n");
        return 2;
    }
    Corpus c(QString::fromLocal8Bit(argv[1]));
    // Numbering runs on per target across these calls, so changing their order renames the seeds
    // of targets fed by more than one of them, such as simrequest and framedecode.
    LinkSeeds(c);
    SimSeeds(c);
    ExchangeSeeds(c);
    TextSeeds(c);
    FamilySeeds(c);
    // Returns 0 even when some seeds could not be written, since Add only reports those.
    return 0;
}
