/*
 * Simulates the card side of a reader: a Mifare card of 40 sectors by 4 blocks whose keys live in
 * each sector's trailer, an ISO 15693 tag of 40 four-byte blocks, an ISO 14443-4/DESFire card
 * answering APDUs, and a UHF tag reached through text lines. Execute routes each command code to a
 * handler. Each handler checks the payload size and that the matching card kind is in present_,
 * then answers or sets errorClass. Reset rebuilds the cards and calls ResetSettings, which
 * restores only reader-side settings and stored keys. Control lets the control port insert or
 * remove cards and read or change their contents. StateText summarizes which cards are present and
 * the current settings.
 */
#include "family_cards.h"

#include "argtext.h"
#include "bytes.h"

namespace q2sim {
namespace {

using q2::GetU16;

// A Mifare block index is sector * 4 + block, so the card has 160 blocks, and sector 2's trailer
// is block 11.
constexpr int kSectors = 40;
constexpr int kBlocksPerSector = 4;
constexpr int kTrailer = 3;
// Each tag block is 4 bytes, so tagBlocks_ holds 160 bytes and block n starts at byte 4n.
constexpr int kTagBlocks = 40;
// The maker's card key, which the tool also offers by default.
const QByteArray kCardKey = QByteArray::fromHex("7C4E19A2D05B");
// A reader fresh from the factory holds the transport key.
const QByteArray kFactoryKey = QByteArray::fromHex("FFFFFFFFFFFF");
// A trailer is key A (6 bytes) + these 4 bytes + key B (6 bytes) = 16 bytes; keyA reads bytes 0 to
// 5 and keyB reads bytes 10 to 15.
const QByteArray kAccessBits = QByteArray::fromHex("FF078069");

// Rounds up to a multiple of 8 with zero bytes: 10 bytes get 6 zeros and become 16, while 8 bytes
// get none.
QByteArray Padded8(QByteArray b) {
    b.append(Zeros((8 - b.size() % 8) % 8));
    return b;
}

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

QString HexText(const QByteArray& b) {
    return QString::fromLatin1(b.toHex().toUpper());
}

// The byte count must match exactly, so a key needs 12 hex digits, a Mifare block 32 and a tag
// block 8.
std::optional<QByteArray> HexArg(const QString& text, int bytes) {
    const auto b = BytesFromHex(text);
    if (!b || b->size() != bytes) return std::nullopt;
    return b;
}

// The index matches present_ in Control and StateText, and these names are the words cardin and
// cardout accept.
const char* KindName(int kind) {
    static const char* names[] = {"mifare", "15693", "14443", "uhf"};
    return names[kind];
}

// 24-bit little-endian number of a DESFire command.
int U24(const QByteArray& b, int at) {
    // Bytes 10 20 30 give 0x302010.
    return quint8(b[at]) | (quint8(b[at + 1]) << 8) | (quint8(b[at + 2]) << 16);
}

}  // namespace

QByteArray CardsFamily::MifareCard::keyA(int sector) const {
    return blocks[sector * kBlocksPerSector + kTrailer].left(6);
}

QByteArray CardsFamily::MifareCard::keyB(int sector) const {
    return blocks[sector * kBlocksPerSector + kTrailer].mid(10, 6);
}

// Banks are numbered 1 EPC, 2 TID and 3 user. Any other number gives nullptr, which UhfAnswer
// treats as an invalid request.
QByteArray* CardsFamily::UhfTag::bank(int n) {
    switch (n) {
        case 1:
            return &epc;
        case 2:
            return &tid;
        case 3:
            return &user;
        default:
            return nullptr;
    }
}

// The same codes the switch in Execute answers; any other code gets kErrNotSupported there.
QList<quint16> CardsFamily::codes() const {
    return {0x0221, 0x0222, 0x0401, 0x0402, 0x0403, 0x0404, 0x0411,
            0x0412, 0x0431, 0x0432, 0x0433, 0x0436, 0x0437};
}

void CardsFamily::ResetSettings() {
    // Key A, sector 0, block 0, from byte 0, 4 bytes, not reversed, LED on error.
    idSector_ = Hex("0000000004000100");
    // With no stored keys, every sector falls back to kFactoryKey in MifareBlock and e2key.
    storedKeys_.clear();
    // EPC, word 2, 4 words, from byte 0, 8 bytes, not reversed, LED, same tag 50.
    uhfAuto_ = Hex("0002040008000132");
    uhfPower_ = 27;
    uhfFrequency_ = 5;
}

void CardsFamily::Reset() {
    ResetSettings();
    present_.fill(true);

    mifare_.uid = Hex("9A3B5C7D");
    for (int i = 0; i < kSectors * kBlocksPerSector; ++i) {
        // Every trailer gets the card key as both key A and key B; data blocks start as zeros.
        mifare_.blocks[i] =
            i % kBlocksPerSector == kTrailer ? kCardKey + kAccessBits + kCardKey : Zeros(16);
    }
    QByteArray& maker = mifare_.blocks[0];
    maker = mifare_.uid;
    // Block 0 is the UID, an XOR check byte of its four bytes, then 11 fixed bytes: 4 + 1 + 11 =
    // 16. For UID 9A 3B 5C 7D the check byte is 9A^3B = A1, A1^5C = FD, FD^7D = 80.
    maker.append(char(quint8(maker[0]) ^ quint8(maker[1]) ^ quint8(maker[2]) ^ quint8(maker[3])));
    maker += Hex("0804006263646566676869");

    tagUid_ = Hex("E004015012345678");
    tagBlocks_.clear();
    // Byte i of the tag holds i, so every byte shows its own offset.
    for (int i = 0; i < kTagBlocks * 4; ++i) tagBlocks_.append(char(i));

    desfireUid_ = Hex("04A1B2C3D4E580");
    desfireFile_.clear();
    for (int i = 0; i < 64; ++i) desfireFile_.append(char(i));
    desfireAppSelected_ = false;
    versionPart_ = 0;

    // EPC bank: CRC, PC, a 96-bit EPC, then numbered words.
    uhf_.epc = Hex("3A5B3000E20068160000000000001001");
    for (int w = 8; w < 32; ++w) q2::PutU16(uhf_.epc, quint16(0xA000 | w));
    // The TID bank is 8 bytes plus 16 zeros, which is 24 bytes or 12 words. The user bank is 64
    // bytes, or 32 words.
    uhf_.tid = Hex("E2801105200074B8") + Zeros(16);
    uhf_.user = Zeros(64);
}

SimOutcome CardsFamily::Execute(quint16 code, const QByteArray& p, SimContext& /*context*/) {
    SimOutcome o;
    switch (code) {
        case 0x0401:  // the ID sector: a Set keeps it, a Get returns it
            // An 8-byte payload sets the ID sector and an empty one only reads it. Any other size
            // sets the error but still returns the current value in the payload.
            if (p.size() == 8)
                idSector_ = p;
            else if (!p.isEmpty())
                o.errorClass = kErrData;
            o.payload = idSector_;
            return o;
        case 0x0402: {  // a sector key into the reader's EEPROM
            // Layout: type (0x60 key A, 0x61 key B), sector, then a 6-byte key. It is stored under
            // sector * 2 + B, so key B of sector 5 lands at 11, and the payload is echoed back.
            const int type = At(p, 0);
            if (p.size() != 8 || (type != 0x60 && type != 0x61) || quint8(p[1]) >= kSectors) {
                o.errorClass = kErrData;
                return o;
            }
            storedKeys_.insert(quint8(p[1]) * 2 + (type == 0x61 ? 1 : 0), p.mid(2, 6));
            o.payload = p;
            return o;
        }
        case 0x0403:
        case 0x0404:
            return MifareBlock(code, p);
        case 0x0411:
        case 0x0412:
            return Iso15693Blocks(code, p);
        case 0x0431:  // the reader into ISO 14443A with UID and select
            if (p.size() != 8 || p[0] != 0x01 || !present_[Iso14443])
                o.errorClass = kErrData;
            else
                o.payload = p;
            return o;
        case 0x0433:
        case 0x0436:  // the selected card's UID and SAK
            // Selecting the card clears the DESFire application choice and any GET VERSION
            // sequence in progress; the answer is the 7-byte UID followed by 0x20.
            if (!p.isEmpty() || !present_[Iso14443]) {
                o.errorClass = kErrData;
                return o;
            }
            desfireAppSelected_ = false;
            versionPart_ = 0;
            o.payload = desfireUid_ + Hex("20");
            return o;
        case 0x0432:
            return CardApdu(p);
        case 0x0437:
            return DesfireApdu(p);
        case 0x0221:
            // Same rule as 0x0401: 8 bytes set the value, empty only reads it, any other size
            // errors but still returns the current value.
            if (p.size() == 8)
                uhfAuto_ = p;
            else if (!p.isEmpty())
                o.errorClass = kErrData;
            o.payload = uhfAuto_;
            return o;
        case 0x0222:
            return UhfLine(p);
        default:
            o.errorClass = kErrNotSupported;
            return o;
    }
}

// ---- Mifare ------------------------------------------------------------------------------------

SimOutcome CardsFamily::MifareBlock(quint16 code, const QByteArray& p) {
    SimOutcome o;
    const bool write = code == 0x0404;
    // A read is 16 bytes (type, sector, block, ...) using the reader's stored key, or 24 bytes
    // with a 6-byte key at offset 16. A write adds 16 data bytes, making 32 or 40, and the data is
    // always the last 16 bytes.
    const int keyGiven = write ? 40 : 24;
    const int stored = write ? 32 : 16;
    const int type = At(p, 0);
    const int sector = At(p, 1);
    const int block = At(p, 2);
    if ((p.size() != keyGiven && p.size() != stored) || (type != 0x60 && type != 0x61) ||
        sector >= kSectors || block >= kBlocksPerSector || !present_[Mifare]) {
        o.errorClass = kErrData;
        return o;
    }
    const bool keyB = type == 0x61;
    // Without a stored key the factory key is tried. After Reset the card holds the card key, so
    // stored-key reads fail until 0x0402 stores the card key for that sector.
    const QByteArray key = p.size() == keyGiven
                               ? p.mid(16, 6)
                               : storedKeys_.value(sector * 2 + (keyB ? 1 : 0), kFactoryKey);
    // The card refuses the authentication: the reader reports the failure.
    if (key != (keyB ? mifare_.keyB(sector) : mifare_.keyA(sector))) {
        o.errorClass = kErrData;
        return o;
    }
    QByteArray& stored16 = mifare_.blocks[sector * kBlocksPerSector + block];
    if (write) {
        // The manufacturer block is read-only.
        if (sector == 0 && block == 0) {
            o.errorClass = kErrData;
            return o;
        }
        // Writing a trailer replaces that sector's keys, so later authentications must use the new
        // keys.
        stored16 = p.mid(p.size() - 16, 16);
    }
    QByteArray shown = stored16;
    if (block == kTrailer) shown.replace(0, 6, Zeros(6));  // Key A never reads back
    // The answer is 3 request bytes + 5 zeros + 4-byte UID + 4 zeros + 16 block bytes = 32 bytes.
    o.payload = p.left(3) + Zeros(5) + mifare_.uid + Zeros(4) + shown;
    return o;
}

// ---- ISO 15693 ---------------------------------------------------------------------------------

SimOutcome CardsFamily::Iso15693Blocks(quint16 code, const QByteArray& p) {
    SimOutcome o;
    const int first = At(p, 0);
    // The count byte is one less than the number of blocks. First block 38 with count byte 1
    // covers 38 and 39 and passes; first block 39 with the same count would reach 41 > 40 and is
    // rejected.
    const int count = At(p, 1) + 1;
    const bool write = code == 0x0412;
    const int expected = 8 + (write ? 4 * count : 0);
    if (p.size() != expected || first + count > kTagBlocks || !present_[Iso15693]) {
        o.errorClass = kErrData;
        return o;
    }
    if (write) tagBlocks_.replace(4 * first, 4 * count, p.mid(8));
    // A single block still comes in an answer of 24 bytes.
    o.payload = p.left(8) + tagUid_ + tagBlocks_.mid(4 * first, 4 * count);
    // An 8-byte header, the 8-byte UID and one 4-byte block make 20 bytes, so four zeros pad the
    // answer to 24.
    o.payload.append(Zeros(qMax(0, 24 - int(o.payload.size()))));
    return o;
}

// ---- ISO 14443-4 and DESFire -------------------------------------------------------------------

SimOutcome CardsFamily::CardApdu(const QByteArray& p) {
    SimOutcome o;
    const int n = At(p, 0);
    // Byte 0 gives the frame length n; the payload must hold at least n more bytes, and any beyond
    // them are ignored.
    if (p.isEmpty() || p.size() < n + 1 || n == 0 || !present_[Iso14443]) {
        o.errorClass = kErrData;
        return o;
    }
    const QByteArray frame = p.mid(1, n);
    const quint8 pcb = quint8(frame[0]);
    QByteArray answer;
    if (pcb == 0xE0) {
        // RATS: the answer to select.
        versionPart_ = 0;
        answer = Hex("067577810280");
    } else if ((pcb & 0xF0) == 0xD0) {
        // PPS: confirmed with its first byte.
        answer = frame.left(1);
    } else if ((pcb & 0xE2) == 0x02) {
        // I-block: the card answers with the same block number (and CID, when one came).
        const int header = (pcb & 0x08) ? 2 : 1;
        // With the 0x08 bit clear the header is one byte: frame 02 00 A4 ... gives answer 02
        // followed by IsoAnswer(00 A4 ...).
        answer = frame.left(header) + IsoAnswer(frame.mid(header));
    } else if ((pcb & 0xE6) == 0xA2 || (pcb & 0xC7) == 0xC2) {
        // R-block or S-block: acknowledged as it came.
        answer = frame.left((pcb & 0x08) ? 2 : 1);
    } else {
        o.errorClass = kErrData;
        return o;
    }
    // The answer goes back behind its own length byte, the same framing the request used.
    o.payload = QByteArray(1, char(answer.size())) + answer;
    return o;
}

SimOutcome CardsFamily::DesfireApdu(const QByteArray& p) {
    SimOutcome o;
    const int n = At(p, 0);
    if (p.isEmpty() || p.size() < n + 1 || n == 0 || !present_[Iso14443]) {
        o.errorClass = kErrData;
        return o;
    }
    // No block header here: the whole length-prefixed frame is taken as the APDU.
    const QByteArray answer = IsoAnswer(p.mid(1, n));
    o.payload = QByteArray(1, char(answer.size())) + answer;
    return o;
}

QByteArray CardsFamily::IsoAnswer(const QByteArray& apdu) {
    // Anything under 4 bytes is refused. CLA 0x90 goes to the DESFire commands, and any CLA other
    // than 0x00 is refused.
    if (apdu.size() < 4) return Hex("6700");
    const quint8 cla = quint8(apdu[0]);
    const quint8 ins = quint8(apdu[1]);
    if (cla == 0x90) return DesfireAnswer(apdu);
    if (cla != 0x00) return Hex("6E00");
    if (ins == 0xA4 && quint8(apdu[2]) == 0x04) {
        // SELECT by AID: the card holds the NDEF application.
        const int lc = At(apdu, 4);
        // Lc is at byte 4 and the AID follows it; only this one AID selects successfully.
        return apdu.mid(5, lc) == Hex("D2760000850101") ? Hex("9000") : Hex("6A82");
    }
    if (ins == 0x84) {
        // GET CHALLENGE: a fixed sequence, so that a test knows what comes.
        int le = At(apdu, 4);
        if (le == 0) le = 8;
        QByteArray challenge;
        // Each byte is 0x3C + 0x25 * i cut to 8 bits, so the sequence starts 3C 61 86 AB, and an
        // Le of 0 gives 8 bytes.
        for (int i = 0; i < le; ++i) challenge.append(char(0x3C + 0x25 * i));
        return challenge + Hex("9000");
    }
    return Hex("6D00");
}

QByteArray CardsFamily::DesfireAnswer(const QByteArray& apdu) {
    const quint8 ins = quint8(apdu[1]);
    // The data is up to Lc bytes after byte 4. A short APDU yields fewer bytes, which the size
    // checks below then reject.
    const int lc = apdu.size() > 4 ? quint8(apdu[4]) : 0;
    const QByteArray data = apdu.mid(5, lc);
    // Any command other than 0xAF ends a GET VERSION sequence, so its parts must follow 0x60
    // directly.
    if (ins != 0xAF) versionPart_ = 0;
    switch (ins) {
        case 0x60:  // GET VERSION: hardware part first
            versionPart_ = 1;
            return Hex("04010101001805") + Hex("91AF");
        case 0xAF:  // the next part of GET VERSION
            // Three parts: 0x60 gives part 1 with 91AF, 0xAF gives part 2 with 91AF, and a second
            // 0xAF gives the UID plus 7 bytes with 9100, after which the state returns to 0. An
            // 0xAF outside a sequence gets 91CA.
            if (versionPart_ == 1) {
                versionPart_ = 2;
                return Hex("04010101041805") + Hex("91AF");
            }
            if (versionPart_ == 2) {
                versionPart_ = 0;
                return desfireUid_ + Hex("BA54E1A0505113") + Hex("9100");
            }
            return Hex("91CA");
        case 0x5A: {  // SELECT APPLICATION
            if (data.size() != 3) return Hex("917E");
            // Bytes 00 00 00 give AID 0, which leaves the application, and 01 00 00 give AID 1,
            // which selects it; any other AID is refused.
            const int aid = U24(data, 0);
            if (aid != 0 && aid != 1) return Hex("91A0");
            desfireAppSelected_ = aid == 1;
            return Hex("9100");
        }
        case 0xBD: {  // READ DATA: file, offset, length (0: to the end)
            if (data.size() != 7) return Hex("917E");
            // Only file 1 exists, and only while application 1 is selected.
            if (!desfireAppSelected_ || quint8(data[0]) != 0x01) return Hex("91F0");
            const int offset = U24(data, 1);
            int length = U24(data, 4);
            // A length of 0 reads to the end: offset 60 gives 4 bytes, while offset 70 gives
            // length -6 and is refused.
            if (length == 0) length = int(desfireFile_.size()) - offset;
            if (offset < 0 || length < 0 || offset + length > desfireFile_.size())
                return Hex("91BE");
            return desfireFile_.mid(offset, length) + Hex("9100");
        }
        default:
            return Hex("911C");
    }
}

// ---- UHF ---------------------------------------------------------------------------------------

SimOutcome CardsFamily::UhfLine(const QByteArray& p) {
    SimOutcome o;
    // Layout: a 16-bit count n, then n - 1 text characters from byte 2, then '\r' at byte n + 1.
    // So "N0,00" followed by '\r' has n = 6.
    const int n = p.size() >= 2 ? GetU16(p, 0) : -1;
    if (n < 2 || p.size() < 2 + n || p[1 + n] != '\r') {
        o.errorClass = kErrData;
        return o;
    }
    const QString line = QString::fromLatin1(p.mid(2, n - 1));
    bool ok = false;
    const QString text = UhfAnswer(line, ok);
    if (!ok) {
        o.errorClass = kErrData;
        return o;
    }
    // Count, the line's first two characters, the answer text.
    QByteArray answer;
    // The count covers itself, the two echoed characters and the text. "N4,00" with frequency 5
    // answers "05", which gives count 6 and 6 bytes, padded to 8.
    q2::PutU16(answer, quint16(4 + text.size()));
    answer += p.mid(2, 2) + text.toLatin1();
    o.payload = Padded8(answer);
    return o;
}

QString CardsFamily::UhfAnswer(const QString& line, bool& ok) {
    ok = false;
    // The fields follow the verb character, split at commas: "R1,2,4" gives verb R and fields 1, 2
    // and 4.
    const QStringList f = line.mid(1).split(QLatin1Char(','));
    const QChar verb = line.isEmpty() ? QChar() : line.at(0);
    if (verb == QLatin1Char('R') || verb == QLatin1Char('W')) {
        if (f.size() != (verb == QLatin1Char('R') ? 3 : 4) || !present_[Uhf]) return {};
        const auto bankNo = NonNegativeFromText(f[0]);
        const auto address = NonNegativeFromText(f[1]);
        const auto words = NonNegativeFromText(f[2]);
        QByteArray* bank = bankNo ? uhf_.bank(*bankNo) : nullptr;
        // Address and length are in 16-bit words. The 24-byte TID bank takes address 10 with 2
        // words, but refuses 3 words.
        if (!bank || !address || !words || *words == 0 || 2 * (*address + *words) > bank->size())
            return {};
        if (verb == QLatin1Char('R')) {
            ok = true;
            return HexText(bank->mid(2 * *address, 2 * *words));
        }
        const auto data = BytesFromHex(f[3]);
        // The data must be exactly 4 hex digits per word with no blanks or 0x, which the length
        // check on f[3] enforces beyond what BytesFromHex accepts.
        if (!data || data->size() != 2 * *words || f[3].size() != 4 * *words) return {};
        bank->replace(2 * *address, int(data->size()), *data);
        ok = true;
        return QStringLiteral("OK");
    }
    // Reader settings: N0 / N1 power (hex), N4 / N5 frequency (decimal).
    const QString arg = f.value(1);
    bool number = false;
    // "N0,00" reads the power, "N1,XX" sets it from hex, and both fall through to the last line,
    // so 27 answers "1B". "N4,00" reads the frequency as two decimal digits. "N5,XX" accepts 1 to
    // 5 and always answers the current frequency. Any other line leaves ok false.
    if (line == QLatin1String("N0,00")) {
        ok = true;
    } else if (line.startsWith(QLatin1String("N1,")) && arg.size() == 2) {
        const int v = arg.toInt(&number, 16);
        if (number) uhfPower_ = v;
        ok = number;
    } else if (line == QLatin1String("N4,00")) {
        ok = true;
        return QStringLiteral("%1").arg(uhfFrequency_, 2, 10, QLatin1Char('0'));
    } else if (line.startsWith(QLatin1String("N5,")) && arg.size() == 2) {
        const int v = arg.toInt(&number, 10);
        ok = number && v >= 1 && v <= 5;
        if (ok) uhfFrequency_ = v;
        return QStringLiteral("%1").arg(uhfFrequency_, 2, 10, QLatin1Char('0'));
    }
    return QStringLiteral("%1").arg(uhfPower_, 2, 16, QLatin1Char('0')).toUpper();
}

// ---- Control port ------------------------------------------------------------------------------

std::optional<QString> CardsFamily::Control(const QStringList& w, const QString& /*line*/,
                                            SimContext& /*context*/) {
    const QString cmd = w.value(0);
    if (cmd == QLatin1String("cardin") || cmd == QLatin1String("cardout")) {
        const QString what = w.value(1).toLower();
        bool known = false;
        // "all" matches every kind; a word matching no kind leaves known false and returns the
        // usage error.
        for (int k = 0; k < KindCount; ++k) {
            if (what == QLatin1String("all") || what == QLatin1String(KindName(k))) {
                present_[k] = cmd == QLatin1String("cardin");
                known = true;
            }
        }
        if (!known) return ControlError(cmd + QStringLiteral(" mifare|15693|14443|uhf|all"));
        return ControlOk();
    }
    if (cmd == QLatin1String("m1key")) {
        // m1key SECTOR A|B KEY12: the card's own key of a sector.
        const auto sector = NonNegativeFromText(w.value(1));
        const QString type = w.value(2).toUpper();
        const auto key = HexArg(w.value(3), 6);
        if (!sector || *sector >= kSectors ||
            (type != QLatin1String("A") && type != QLatin1String("B")) || !key)
            return ControlError(QStringLiteral("m1key SECTOR A|B KEY12"));
        QByteArray& trailer = mifare_.blocks[*sector * kBlocksPerSector + kTrailer];
        // Only the card's trailer changes; keys the reader has stored stay as they were, so
        // stored-key reads may now fail.
        trailer.replace(type == QLatin1String("A") ? 0 : 10, 6, *key);
        return ControlOk();
    }
    if (cmd == QLatin1String("m1block")) {
        // m1block SECTOR BLOCK [HEX32]: a block of the card, read or set.
        const auto sector = NonNegativeFromText(w.value(1));
        const auto block = NonNegativeFromText(w.value(2));
        if (!sector || *sector >= kSectors || !block || *block >= kBlocksPerSector)
            return ControlError(QStringLiteral("m1block SECTOR BLOCK [HEX32]"));
        QByteArray& stored = mifare_.blocks[*sector * kBlocksPerSector + *block];
        // With no data word the block is read back whole, including key A, which MifareBlock
        // masks.
        if (w.size() < 4) return HexText(stored);
        const auto data = HexArg(w.value(3), 16);
        if (!data) return ControlError(QStringLiteral("m1block SECTOR BLOCK [HEX32]"));
        stored = *data;
        return ControlOk();
    }
    if (cmd == QLatin1String("e2key")) {
        // e2key SECTOR A|B: the key the reader holds for that sector.
        const auto sector = NonNegativeFromText(w.value(1));
        const QString type = w.value(2).toUpper();
        if (!sector || *sector >= kSectors ||
            (type != QLatin1String("A") && type != QLatin1String("B")))
            return ControlError(QStringLiteral("e2key SECTOR A|B"));
        // When the reader holds no key for that sector, the factory key is shown, the same
        // fallback MifareBlock uses.
        return HexText(
            storedKeys_.value(*sector * 2 + (type == QLatin1String("B") ? 1 : 0), kFactoryKey));
    }
    if (cmd == QLatin1String("tagblock")) {
        // tagblock N [HEX8]: a block of the ISO 15693 tag, read or set.
        const auto block = NonNegativeFromText(w.value(1));
        if (!block || *block >= kTagBlocks)
            return ControlError(QStringLiteral("tagblock N [HEX8]"));
        if (w.size() < 3) return HexText(tagBlocks_.mid(4 * *block, 4));
        const auto data = HexArg(w.value(2), 4);
        if (!data) return ControlError(QStringLiteral("tagblock N [HEX8]"));
        tagBlocks_.replace(4 * *block, 4, *data);
        return ControlOk();
    }
    if (cmd == QLatin1String("uhfbank")) {
        // uhfbank epc|tid|user: the whole bank in hex.
        const QStringList names = {QStringLiteral("epc"), QStringLiteral("tid"),
                                   QStringLiteral("user")};
        // indexOf gives -1 for an unknown name, and adding 1 makes it 0; epc, tid and user become
        // 1, 2 and 3, the numbers bank() expects.
        const int n = int(names.indexOf(w.value(1).toLower())) + 1;
        if (n == 0) return ControlError(QStringLiteral("uhfbank epc|tid|user"));
        return HexText(*uhf_.bank(n));
    }
    // nullopt leaves the line to the next family in order.
    return std::nullopt;
}

QString CardsFamily::ControlHelp() const {
    return QStringLiteral(
        "cardin|cardout mifare|15693|14443|uhf|all | m1key SECTOR A|B KEY12 | m1block SECTOR "
        "BLOCK [HEX32] | e2key SECTOR A|B | tagblock N [HEX8] | uhfbank epc|tid|user");
}

QString CardsFamily::StateText() const {
    QStringList in;
    for (int k = 0; k < KindCount; ++k)
        if (present_[k]) in << QLatin1String(KindName(k));
    // After "cardout uhf" this shows cardfield=mifare+15693+14443, and with every card removed it
    // shows none.
    return QStringLiteral("cardfield=%1 m1idsector=%2 uhfauto=%3 uhfpower=%4 uhffreq=%5")
        .arg(in.isEmpty() ? QStringLiteral("none") : in.join(QLatin1Char('+')), HexText(idSector_),
             HexText(uhfAuto_), QString::number(uhfPower_), QString::number(uhfFrequency_));
}

}  // namespace q2sim
