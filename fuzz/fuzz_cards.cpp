// Payloads and answers of the card memory pages (cards_logic: MIFARE, ISO15693, APDU, DESFire,
// UHF, the MIFARE BLOCK endurance test) and of the fingerprint unit (fingerprint_logic). Key,
// block and template texts must reach the card as typed or not at all; answers are read only
// as far as they go.
#include <QTime>

#include "cards_logic.h"
#include "cases.h"
#include "fingerprint_logic.h"

using namespace q2;
using q2fuzz::Exact;
using q2fuzz::FuzzInput;

namespace {

// Hex digits mostly (a key, a block), sometimes anything.
QString HexDigits(FuzzInput& in, int digits) {
    // When Below(4) gives 0 the text is arbitrary, so the field rules also meet input that is not
    // hex at all.
    if (in.Below(4) == 0) return in.Text();
    // Ten digits plus A–F in both cases make 22 characters, which the Byte() % 22 below spans.
    // Lower case therefore reaches the parsers, and the checks compare against toUpper().
    static const char kDigits[] = "0123456789ABCDEFabcdef";
    QString t;
    // The count is digits − 1 + Below(3), so it lands one short, exact or one over. For a 12-digit
    // key that gives 11, 12 or 13, and only 12 may parse as six bytes.
    const int n = digits + in.Below(3) - 1;
    for (int i = 0; i < n; ++i) t += QLatin1Char(kDigits[in.Byte() % 22]);
    // Blanks around the digits test trimming: the checks compare against the trimmed text.
    if (in.Below(4) == 0) t = QStringLiteral(" ") + t + QStringLiteral(" ");
    return t;
}

// Round-trips the ID sector, then checks stored keys, the read and write payloads with either key
// source, the trailer rule and block answers of any length.
void Mifare(FuzzInput& in) {
    const M1IdSector s{in.Bool(), in.Byte(), in.Byte(), in.Byte(), in.Byte(), in.Bool(), in.Byte()};
    const QByteArray sp = BuildM1IdSectorPayload(s);
    // The built payload has the answer length, so it can be decoded as if the card had sent it
    // back. Equality with s shows the layout loses no field.
    Q2FUZZ_CHECK(sp.size() == kM1IdSectorAnswerLength);
    Q2FUZZ_CHECK(DecodeM1IdSector(Exact(sp)) == s);

    const bool keyB = in.Bool();
    const int sector = in.Byte(), block = in.Below(4);
    const QString keyText = HexDigits(in, 12);
    const auto key = HexBytesField(keyText, 6);
    // A key that parses must print back as typed, trimmed and upper-cased. Case and padding may
    // not change its bytes.
    if (key) Q2FUZZ_CHECK(HexText(*key) == keyText.trimmed().toUpper());
    const auto store = BuildM1StoreKeyPayload(keyB, sector, keyText);
    // Storing succeeds exactly when the text parses. The 8-byte payload keeps the six key bytes
    // from offset 2.
    Q2FUZZ_CHECK(store.has_value() == key.has_value());
    if (store) Q2FUZZ_CHECK(store->size() == 8 && store->mid(2) == *key);

    const bool stored = in.Bool();
    const auto access = M1Access(keyB, sector, block, stored, keyText);
    // A stored key needs no typed one, so the access exists even for bad key text. Otherwise it
    // needs a key that parses.
    Q2FUZZ_CHECK(access.has_value() == (stored || key.has_value()));
    if (access) {
        const QByteArray data = in.Bytes(in.Below(20));
        const QByteArray r = BuildM1ReadPayload(*access);
        const QByteArray w = BuildM1WritePayload(*access, data);
        // The read payload is 16 bytes with a stored key and 24 with a typed one. The write
        // payload is the read payload plus 16 data bytes.
        Q2FUZZ_CHECK(r.size() == (stored ? 16 : 24) && w.size() == r.size() + 16);
        Q2FUZZ_CHECK(w.startsWith(r) && quint8(r[0]) == M1AuthByte(keyB));
        // A typed key sits at offsets 16 to 21 of the read payload.
        if (!stored) Q2FUZZ_CHECK(r.mid(16, 6) == *key);
        // Data is zero-padded or cut to exactly 16 bytes. For example, 3 bytes are followed by 13
        // zeros, and of 19 bytes only the first 16 go.
        Q2FUZZ_CHECK(w.mid(r.size()) == (data + QByteArray(16, '\0')).left(16));
    }
    // Below(4) gives blocks 0 to 3, and of these only the trailer block is refused.
    Q2FUZZ_CHECK(M1BlockWritable(block) == (block != kM1TrailerBlock));

    // Half the time the answer has exactly the block answer length, otherwise any length from
    // Byte().
    const Exact answer(in.Bytes(in.Bool() ? kM1BlockAnswerLength : in.Byte()));
    const auto b = DecodeM1Block(answer);
    // Only the exact length decodes, and it yields 32 elements.
    Q2FUZZ_CHECK(b.has_value() == (answer.bytes().size() == kM1BlockAnswerLength));
    if (b) Q2FUZZ_CHECK(b->size() == 32);
    (void)DecodeM1IdSector(answer);
}

void Iso15693(FuzzInput& in) {
    const int first = in.Below(40), countMinusOne = in.Below(8);
    const QByteArray r = Build15693ReadPayload(first, countMinusOne);
    // The read payload is 8 bytes long, with the first block in byte 0 and count − 1 in byte 1.
    Q2FUZZ_CHECK(r.size() == 8 && r[0] == char(first) && r[1] == char(countMinusOne));
    const int bytes = Iso15693WriteDataBytes(countMinusOne);
    // Two hex digits per data byte, give or take one digit (see HexDigits).
    const QString data = HexDigits(in, 2 * bytes);
    const auto w = Build15693WritePayload(first, countMinusOne, data);
    // The write payload exists exactly when the text parses as that many bytes.
    Q2FUZZ_CHECK(w.has_value() == HexBytesField(data, bytes).has_value());
    if (w) {
        // The write payload is the read header followed by the data bytes, and the data prints
        // back as typed, trimmed and upper-cased.
        Q2FUZZ_CHECK(w->size() == 8 + bytes && w->startsWith(r));
        Q2FUZZ_CHECK(HexText(w->mid(8)) == data.trimmed().toUpper());
    }
    const Exact answer(in.Bytes(in.Byte()));
    if (const auto a = Decode15693(answer)) {
        Q2FUZZ_CHECK(a->uid.size() == 16);
        // Each byte past the 16th gives two characters of data. For example, a 20-byte answer
        // gives 8 characters.
        Q2FUZZ_CHECK(a->data.size() == 2 * (answer.bytes().size() - 16));
    }
}

void ApduAndDesfire(FuzzInput& in) {
    // Bytes typed with single blanks between them, sometimes spoiled.
    QString text;
    if (in.Bool()) {
        // Builds text like "0A FF 3C" from one byte per item. The loop stops early once the input
        // runs out.
        for (int n = in.Byte(); n > 0 && !in.empty(); --n) {
            if (!text.isEmpty()) text += u' ';
            text += HexText(QByteArray(1, char(in.Byte())));
        }
        // Sometimes replaces one character with any UTF-16 unit to spoil the text.
        if (in.Below(4) == 0 && !text.isEmpty())
            text[in.Byte() % text.size()] = QChar(char16_t(in.Byte()));
    } else {
        text = in.Text();
    }
    if (const auto apdu = ApduBytes(text)) {
        Q2FUZZ_CHECK(apdu->size() <= 255);
        // A parsed APDU prints back exactly as the trimmed, upper-cased text. So "0a ff" must
        // become "0A FF", and doubled blanks cannot parse.
        Q2FUZZ_CHECK(HexText(*apdu, QStringLiteral(" ")) == text.trimmed().toUpper());
        const QByteArray p = BuildApduPayload(*apdu);
        // The payload is one count byte and then the APDU; the 255 limit keeps the count in that
        // byte.
        Q2FUZZ_CHECK(p.size() == apdu->size() + 1 && quint8(p[0]) == apdu->size());
        // Read back as an answer, the count covers exactly the bytes.
        Q2FUZZ_CHECK(ApduAnswerText(Exact(p)).split(u' ', Qt::SkipEmptyParts).size() ==
                     apdu->size());
    }
    const Exact answer(in.Bytes(in.Byte()));
    const QString shown = ApduAnswerText(answer);
    // At most three characters per byte after the first. A 5-byte answer shows at most 12, and
    // qMax keeps the bound at 0 for an empty answer.
    Q2FUZZ_CHECK(shown.size() <= 3 * qMax<qsizetype>(0, answer.bytes().size() - 1));
    if (const auto uid = Decode14443AUid(answer))
        Q2FUZZ_CHECK(answer.bytes().size() == 8 && !uid->isEmpty());
    if (const auto sel = DecodeDesfireSelect(answer))
        Q2FUZZ_CHECK(answer.bytes().size() == 8 && !sel->isEmpty());
    Q2FUZZ_CHECK(Build14443ASelectPayload().size() == 8);
}

// An 8-byte setting answer that carries `value` (two characters) as the UHF reader sends it.
QByteArray SettingAnswer(const QString& value) {
    // An 8-byte frame whose bytes 4 and 5 are overwritten with the two characters. The value needs
    // at least two characters.
    QByteArray a = QByteArray::fromHex("0006000000000000");
    a[4] = value.at(0).toLatin1();
    a[5] = value.at(1).toLatin1();
    return a;
}

void Uhf(FuzzInput& in) {
    const UhfAutoBlock b{in.Byte(), in.Byte(), in.Byte(), in.Byte(),
                         in.Byte(), in.Bool(), in.Byte(), in.Byte()};
    const QByteArray bp = BuildUhfAutoBlockPayload(b);
    Q2FUZZ_CHECK(bp.size() == kUhfAutoBlockAnswerLength);
    // Build then decode must give the same auto block back.
    Q2FUZZ_CHECK(DecodeUhfAutoBlock(Exact(bp)) == b);

    // Banks 1 to 3.
    const auto bank = UhfBank(1 + in.Below(3));
    const int address = in.Byte(), length = in.Byte();
    // Either 0 to 16 hex digits in pairs (2 × Below(9)) or any text.
    const QString data = in.Bool() ? HexDigits(in, 2 * in.Below(9)) : in.Text();
    const auto line = UhfWriteLine(bank, address, length, data);
    if (line) {
        // A line exists only for non-empty data, ends in CR and carries the data verbatim.
        Q2FUZZ_CHECK(!data.isEmpty() && line->endsWith(u'\r') && line->contains(data));
        const QByteArray p = UhfTextPayload(*line);
        // The payload is a big-endian 2-byte length, then the Latin-1 line, in a multiple of 8
        // bytes. A 13-character line needs 15 bytes, so 16 or more.
        Q2FUZZ_CHECK(p.size() % 8 == 0 && (quint8(p[0]) << 8 | quint8(p[1])) == line->size());
        Q2FUZZ_CHECK(p.mid(2, line->size()) == line->toLatin1());
    }
    const QString read = UhfReadLine(bank, address, length);
    Q2FUZZ_CHECK(UhfTextPayload(read).size() % 8 == 0);

    // Power and frequency lines: the answer that repeats the value gives the item back.
    const int power = in.Below(kUhfPowerItemCount);
    const QString pl = UhfSetPowerLine(power);
    Q2FUZZ_CHECK(UhfTextPayload(pl).size() == 8);
    // The set line holds the value in characters 3 and 4, and an answer repeating them must decode
    // to the same index.
    Q2FUZZ_CHECK(DecodeUhfPowerIndex(Exact(SettingAnswer(pl.mid(3, 2)))) == power);
    const int frequency = in.Below(kUhfFrequencyItemCount);
    const QString fl = UhfSetFrequencyLine(frequency);
    Q2FUZZ_CHECK(UhfTextPayload(fl).size() == 8);
    // The same round trip for the frequency. Each line fits one 8-byte payload.
    Q2FUZZ_CHECK(DecodeUhfFrequencyIndex(Exact(SettingAnswer(fl.mid(3, 2)))) == frequency);
    Q2FUZZ_CHECK(UhfTextPayload(UhfGetPowerLine()).size() == 8);
    Q2FUZZ_CHECK(UhfTextPayload(UhfGetFrequencyLine()).size() == 8);

    const Exact answer(in.Bytes(in.Bool() ? 8 : in.Byte()));
    if (const auto p = DecodeUhfPowerIndex(answer))
        Q2FUZZ_CHECK(*p >= 0 && *p < kUhfPowerItemCount);
    if (const auto f = DecodeUhfFrequencyIndex(answer))
        Q2FUZZ_CHECK(*f >= 0 && *f < kUhfFrequencyItemCount);
    // The text has at least four characters fewer than the answer has bytes.
    if (const auto t = UhfAnswerText(answer)) Q2FUZZ_CHECK(t->size() <= answer.bytes().size() - 4);
    (void)DecodeUhfAutoBlock(answer);
}

void CardTest(FuzzInput& in) {
    const QString timeout = in.Text(), delay = in.Text();
    const CardTestTimings t = CardTestTimingsFromText(timeout, delay);
    // Timings from arbitrary texts are never negative.
    Q2FUZZ_CHECK(t.timeoutMs >= 0 && t.pauseMs >= 0);
    const QTime now(in.Below(24), in.Below(60), in.Below(60), in.Below(1000));
    (void)BuildCardTestTimePayload(now);

    const bool beeper = in.Bool(), green = in.Bool(), red = in.Bool();
    // The flags are built from the three switches.
    const quint8 flags = CardTestMessageFlags(beeper, green, red);
    // A long message: several texts in a row.
    QString message;
    // n runs from Below(4) down to 0, so 1 to 4 texts are joined.
    for (int n = in.Below(4); n >= 0; --n) message += in.Text();
    const QByteArray p = BuildCardTestMessagePayload(flags, message);
    // The message payload shares its first 4 bytes with the off payload for the same flags.
    Q2FUZZ_CHECK(p.startsWith(BuildCardTestMessageOffPayload(flags).left(4)));
    // The text is the message's start, cut at its length limit but never inside a character.
    const QString sent = QString::fromLocal8Bit(p.mid(8));
    // Passing the message through the local 8-bit encoding and back makes the expected text match
    // what can actually arrive after the 8-byte header.
    const QString whole = QString::fromLocal8Bit(message.trimmed().toLocal8Bit());
    Q2FUZZ_CHECK(sent.isEmpty() || whole.startsWith(sent));
    Q2FUZZ_CHECK(sent.size() <= kCardTestMessageMaxChars);
    // Whole messages shorter than the limit arrive complete. A cut may lose one character more
    // than the limit needs, when a character would otherwise be split.
    Q2FUZZ_CHECK(sent.size() >= qMin<qsizetype>(whole.size(), kCardTestMessageMaxChars - 1));

    const Exact poll(in.Bytes(in.Byte()));
    if (const auto uid = CardTestMifareUid(poll)) Q2FUZZ_CHECK(uid->size() == 16);
}

void Fingerprint(FuzzInput& in) {
    // Either a number within 0 to kFingerNumberMax or any 32-bit value, so out-of-range numbers
    // are tried too.
    const quint32 number = in.Bool() ? quint32(in.Below(kFingerNumberMax + 1)) : in.U32();
    const bool duress = in.Bool();
    const QString uidText = in.Bool() ? HexDigits(in, 8) : in.Text();
    const auto uid = BuildSetFingerUidPayload(number, duress, uidText);
    const auto value = HexFieldValue(uidText);
    // The UID payload exists exactly when the typed text has a hex value.
    Q2FUZZ_CHECK(uid.has_value() == value.has_value());
    if (uid) {
        Q2FUZZ_CHECK(uid->size() == kFingerUidAnswerLength);
        // The unit answers in the layout it was given: the UID comes back as typed.
        const auto back = DecodeFingerUid(Exact(*uid));
        Q2FUZZ_CHECK(back && back->duress == duress);
        // The UID comes back as 8 characters with the value typed, so shorter input is filled out
        // to 8.
        Q2FUZZ_CHECK(HexFieldValue(back->uid) == value && back->uid.size() == 8);
    }
    // Operations 1 to 4 each give an 8-byte payload.
    Q2FUZZ_CHECK(BuildFingerOperationPayload(FingerOperation(1 + in.Below(4)), number).size() == 8);

    const auto code = FingerParameter(in.Byte());
    const std::optional<quint32> set = in.Bool() ? std::optional<quint32>(in.U32()) : std::nullopt;
    const QByteArray pp = BuildFingerParameterPayload(code, set);
    Q2FUZZ_CHECK(pp.size() == kFingerParameterAnswerLength);
    // Decoding gives the value that was set, or 0 when only reading.
    Q2FUZZ_CHECK(DecodeFingerParameter(Exact(pp)) == set.value_or(0));
    (void)FingerFacilityValue(in.Text());

    // When Below(3) gives 0 the answer has the UID answer length, otherwise a length from Byte().
    const Exact answer(in.Bytes(in.Below(3) == 0 ? kFingerUidAnswerLength : in.Byte()));
    (void)DecodeFingerUid(answer);
    (void)DecodeFingerReady(answer);
    (void)DecodeFingerParameter(answer);
    if (const auto t = DecodeTemplateAnswer(answer))
        Q2FUZZ_CHECK(t->isEmpty() ? answer.bytes().size() == kFingerShortAnswerLength
                                  : t->size() == kFingerTemplateDigits);
}

void Template(FuzzInput& in) {
    const quint32 number = in.U32();
    // The memo: lines of hex digits as pasted, sometimes with other text among them.
    QString memo;
    // Up to 7 pieces, each hex runs or any text, with optional CR LF between them.
    for (int n = in.Below(8); n > 0 && !in.empty(); --n) {
        memo += in.Bool() ? HexDigits(in, 2 * in.Byte()) : in.Text();
        if (in.Bool()) memo += QStringLiteral("\r\n");
    }
    const QByteArray p = BuildTemplateWritePayload(number, memo);
    // The payload is the full block whatever the memo holds, and its first 8 bytes are the read
    // payload for the same number.
    Q2FUZZ_CHECK(p.size() == kFingerTemplateBlockBytes);
    Q2FUZZ_CHECK(p.left(8) == BuildTemplateReadPayload(number, false));
    const auto back = DecodeTemplateAnswer(Exact(p));
    Q2FUZZ_CHECK(back && back->size() == kFingerTemplateDigits);
    // Pair i of the memo (blanks and line breaks left out) is byte i, or 00 when unreadable.
    QString digits;
    for (QChar c : memo)
        if (!c.isSpace()) digits += c;
    for (int i = 0; i < kFingerTemplateBytes; ++i) {
        const QString pair = digits.mid(2 * i, 2);
        const bool readable = pair.size() == 2 && IsHexDigit(pair[0]) && IsHexDigit(pair[1]);
        // For example, digits "a1zz3" give A1, then 00 for "zz", then 00 for the lone "3", and 00
        // for every byte after.
        Q2FUZZ_CHECK(back->mid(2 * i, 2) == (readable ? pair.toUpper() : QStringLiteral("00")));
    }
}

// RunCase picks a case by the first byte modulo 7, so reordering changes which stored inputs reach
// which case.
const q2fuzz::Case kCases[] = {
    {"MIFARE", Mifare},
    {"ISO15693", Iso15693},
    {"APDU, DESFire", ApduAndDesfire},
    {"UHF", Uhf},
    {"MIFARE BLOCK test", CardTest},
    {"fingerprint UID and parameters", Fingerprint},
    {"fingerprint template", Template},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The entry point the fuzzer calls for each input; it always returns 0.
    return q2fuzz::RunCase(kCases, data, size);
}
