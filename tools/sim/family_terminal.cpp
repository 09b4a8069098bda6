/*
 * Simulates a display terminal's settings, clock, texts, master credentials and PIN-error policy,
 * with one handler per command code. Each handler either refuses with an error class or answers
 * with what it now holds. Display settings are single bytes checked against kSettings, texts sit
 * in four fixed-size slots, and master PINs and cards are kept as 8-byte records for three
 * masters. The clock is stored as an offset from the context's time, so it keeps running after a
 * Set. ResetSettings restores the factory values, and Reset also sets the offset back to zero.
 */
#include "family_terminal.h"

#include "bytes.h"

namespace q2sim {
namespace {

// Requests start with an 8-byte header that answers echo, and any data follows it.
constexpr int kHeaderBytes = 8;

// Setting code -> (factory value, largest value).
struct SettingRange {
    quint8 code;
    quint8 factory;
    quint8 max;
};
// Setting refuses any code not listed here, and any value above its max.
constexpr SettingRange kSettings[] = {
    {0x01, 0, 2},  // language
    {0x02, 0, 2},  // text encoding
    {0x03, 0, 1},  // hour mode
    {0x04, 5, 9},  // sound volume
    {0x05, 9, 9},  // alarm volume
    {0x11, 0, 3},  // title mode
    {0x12, 0, 2},  // date format
    {0x13, 1, 1},  // status display
    {0x14, 1, 3},  // UID display
};

const SettingRange* FindSetting(quint8 code) {
    for (const SettingRange& s : kSettings)
        if (s.code == code) return &s;
    return nullptr;
}

int TextFieldBytes(int slot) {
    // Slots 0 and 1 hold 32 bytes; slots 2 and 3 hold 128.
    return slot < 2 ? 32 : 128;
}

// `n` bytes of `p` from `at`, padded with zeros.
QByteArray Field(const QByteArray& p, int at, int n) {
    // Longer input is cut and shorter input zero-padded, so 5 text bytes for slot 0 become 5 bytes
    // and 27 zeros.
    QByteArray b = p.mid(at, n);
    return b + Zeros(n - int(b.size()));
}

// Year (2), month, day, hour, minute, second, then the day of the week (1 Monday to 7 Sunday).
QByteArray ClockRecord(const QDateTime& t) {
    QByteArray r;
    q2::PutU16(r, quint16(t.date().year()));
    for (int v : {t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                  t.time().second(), t.date().dayOfWeek()})
        r.append(char(v));
    return r;
}

}  // namespace

QList<quint16> TerminalFamily::codes() const {
    return {0x0501, 0x0502, 0x0511, 0x0512, 0x0521, 0x0522};
}

void TerminalFamily::ResetSettings() {
    settings_.clear();
    for (const SettingRange& s : kSettings) settings_.insert(s.code, s.factory);
    for (int slot = 0; slot < 4; ++slot) texts_[slot] = Zeros(TextFieldBytes(slot));
    messageFlags_ = 0;
    realTitle_ = Zeros(32);
    realFlags_ = 0;
    // Every master starts with PIN 1234 and no card.
    for (QByteArray& pin : masterPins_) pin = QByteArray::fromHex("1234FFFFFFFFFFFF");
    for (QByteArray& card : masterCards_) card = Zeros(8);
    // 5 wrong PINs, 30 s lock-out, no alarm.
    pinError_ = QByteArray::fromHex("0005001E00000000");
}

void TerminalFamily::Reset() {
    ResetSettings();
    clockOffsetMs_ = 0;
}

SimOutcome TerminalFamily::Execute(quint16 code, const QByteArray& p, SimContext& context) {
    switch (code) {
        case 0x0501:
            return Clock(p, context);
        case 0x0502:
            return Setting(p);
        case 0x0511:
            return Text(p);
        case 0x0512:
            return RealTitle(p);
        case 0x0521:
            return Master(p);
        case 0x0522:
            return PinError(p);
        default:
            return Refused(kErrNotSupported);
    }
}

SimOutcome TerminalFamily::Clock(const QByteArray& p, SimContext& context) {
    const QDateTime now = context.now();
    // An offset of zero gives the context's own time.
    if (p.isEmpty()) return Answered(ClockRecord(now.addMSecs(clockOffsetMs_)));
    if (p.size() < 8) return Refused(kErrData);
    // The date comes from bytes 0-3 and the time from 4-6; byte 7 is ignored. An impossible date
    // such as month 13 is refused, and the answer works out the weekday from the date itself.
    const QDateTime set(QDate(q2::GetU16(p, 0), quint8(p[2]), quint8(p[3])),
                        QTime(quint8(p[4]), quint8(p[5]), quint8(p[6])));
    if (!set.isValid()) return Refused(kErrData);
    // Later reads add this offset to the context's current time, so the set clock advances with
    // it.
    clockOffsetMs_ = now.msecsTo(set);
    return Answered(ClockRecord(set));
}

SimOutcome TerminalFamily::Setting(const QByteArray& p) {
    // Byte 0 is 0 to read and 1 to write, byte 1 the setting code, and byte 3 the value. The
    // answer is the header with byte 3 replaced by the held value. For example, a volume of 10 for
    // code 0x04 exceeds 9 and is refused.
    if (p.size() < 8) return Refused(kErrData);
    const SettingRange* s = FindSetting(quint8(p[1]));
    if (!s || quint8(p[0]) > 1) return Refused(kErrData);
    if (p[0] == 1) {
        if (quint8(p[3]) > s->max) return Refused(kErrData);
        settings_[s->code] = quint8(p[3]);
    }
    QByteArray a = p.left(8);
    a[3] = char(settings_.value(s->code));
    return Answered(a);
}

SimOutcome TerminalFamily::Text(const QByteArray& p) {
    if (p.size() < kHeaderBytes || quint8(p[1]) > 3) return Refused(kErrData);
    const int slot = quint8(p[1]);
    const int size = TextFieldBytes(slot);
    // Data after the header replaces the slot, and byte 3 of a slot-3 write becomes the message
    // flags. A bare header only reads slots 0-2.
    if (p.size() > kHeaderBytes) {
        texts_[slot] = Field(p, kHeaderBytes, size);
        if (slot == 3) messageFlags_ = quint8(p[3]);
    } else if (slot == 3) {
        // The header alone takes the shown message off.
        texts_[slot] = Zeros(size);
        messageFlags_ = 0;
    }
    return Answered(p.left(kHeaderBytes) + texts_[slot]);
}

SimOutcome TerminalFamily::RealTitle(const QByteArray& p) {
    // Only slot 1 is accepted. The answer echoes the header alone, without the title.
    if (p.size() < kHeaderBytes || quint8(p[1]) != 1) return Refused(kErrData);
    if (p.size() > kHeaderBytes) {
        realTitle_ = Field(p, kHeaderBytes, 32);
        realFlags_ = quint8(p[3]);
    }
    return Answered(p.left(kHeaderBytes));
}

SimOutcome TerminalFamily::Master(const QByteArray& p) {
    // Byte 1 picks master 0-2, and byte 3 picks PIN (1) or card (2). 16 or more bytes write bytes
    // 8-15, exactly 8 read, and lengths 9-15 are refused.
    if (p.size() < kHeaderBytes || quint8(p[1]) > 2 || (p[3] != 1 && p[3] != 2))
        return Refused(kErrData);
    QByteArray& stored = p[3] == 1 ? masterPins_[quint8(p[1])] : masterCards_[quint8(p[1])];
    if (p.size() >= 16)
        stored = p.mid(kHeaderBytes, 8);
    else if (p.size() != kHeaderBytes)
        return Refused(kErrData);
    return Answered(p.left(kHeaderBytes) + stored);
}

SimOutcome TerminalFamily::PinError(const QByteArray& p) {
    // An empty payload reads, 8 or more bytes write the first 8, and 1-7 bytes are refused.
    if (p.size() >= 8)
        pinError_ = p.left(8);
    else if (!p.isEmpty())
        return Refused(kErrData);
    return Answered(pinError_);
}

std::optional<QString> TerminalFamily::Control(const QStringList& w, const QString& line,
                                               SimContext& context) {
    if (w.value(0) != QLatin1String("clock")) return std::nullopt;
    // clock YYYY/MM/DD HH:MM:SS: the terminal's clock from now on runs from there.
    const QDateTime t = QDateTime::fromString(line.section(QLatin1Char(' '), 1).simplified(),
                                              QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    if (!t.isValid()) return ControlError(QStringLiteral("clock YYYY/MM/DD HH:MM:SS"));
    clockOffsetMs_ = context.now().msecsTo(t);
    return ControlOk();
}

QString TerminalFamily::ControlHelp() const {
    return QStringLiteral("clock YYYY/MM/DD HH:MM:SS");
}

QString TerminalFamily::StateText() const {
    // display=CODE:VALUE,... in code order; masterpin=, mastercard= the three records in hex;
    // the indicator flags of the shown message and of the real-time title.
    QStringList display;
    for (auto it = settings_.cbegin(); it != settings_.cend(); ++it)
        display << QStringLiteral("%1:%2").arg(it.key(), 2, 16, QLatin1Char('0')).arg(it.value());
    QStringList pins, cards;
    for (int i = 0; i < 3; ++i) {
        pins << QString::fromLatin1(masterPins_[i].toHex().toUpper());
        cards << QString::fromLatin1(masterCards_[i].toHex().toUpper());
    }
    return QStringLiteral(
               "display=%1 masterpin=%2 mastercard=%3 pinerror=%4 msgflags=%5 "
               "realflags=%6")
        .arg(display.join(QLatin1Char(',')), pins.join(QLatin1Char(',')),
             cards.join(QLatin1Char(',')), QString::fromLatin1(pinError_.toHex().toUpper()),
             QString::number(messageFlags_), QString::number(realFlags_));
}

}  // namespace q2sim
