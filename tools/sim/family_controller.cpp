/*
 * Plays the door controller's side of its commands. Execute sends each code to its handler, which
 * echoes the payload or answers the stored value, and refuses payloads of the wrong size or
 * pattern. Card records live in cards_ keyed by number, with cardByUid_ as the reverse index; Card
 * and RemoveCard keep the two in step. Events enter only through the log-add control line, and Log
 * reads them back either one by index or in runs that advance nextEvent_. ResetSettings empties
 * cards and events and restores the factory door data, time zone and Wiegand IDs.
 */
#include "family_controller.h"

#include "argtext.h"
#include "bytes.h"

namespace q2sim {
namespace {

using q2::GetU16;
using q2::GetU32;
using q2::PutU16;
using q2::PutU32;

QByteArray H(const char* hex) {
    return QByteArray::fromHex(hex);
}

// A card record is the 64 bytes after an 8-byte command header, so an add payload is 72 bytes;
// kCardCapacity caps how many numbers cards_ may hold.
constexpr int kCardRecord = 64;
constexpr int kCardCapacity = 1000;
// At most this many records in one Get LOG & Next answer.
constexpr int kEventsPerAnswer = 16;

// What the clear commands carry before the controller acts on them.
const QByteArray& ClearPattern() {
    static const QByteArray p = H("00000000AA550000");
    return p;
}

// Factory door data: lock on output 1, exit button on input 1, no duress PIN.
QByteArray FactoryDoorData() {
    QByteArray d(128, '\0');
    d[0] = 1;
    d[2] = 1;
    d.replace(8, 8, QByteArray(8, char(0xFF)));
    d.replace(40, 8, QByteArray(8, char(0xFF)));
    return d;
}

// Every day and holidays, the whole day three times.
QByteArray FactoryTimezone() {
    return H("FF0000173B0000173B0000173B000000");
}

// Eight bytes: op, a 1 or 0 success flag, the 32-bit card number as PutU32 writes it, then two
// zero bytes; add, failed get and delete answers all use this shape.
QByteArray Answer8(quint8 op, bool ok, quint32 number) {
    QByteArray a;
    a.append(char(op));
    a.append(char(ok ? 1 : 0));
    PutU32(a, number);
    a.append(Zeros(2));
    return a;
}

}  // namespace

QList<quint16> ControllerFamily::codes() const {
    return {0x8003, 0x8011, 0x8021, 0x8022, 0x8031, 0x8041, 0x8051,
            0x8061, 0x8071, 0x8072, 0x8075, 0x8091, 0x8092};
}

// Besides the settings, this empties the card list and its UID index, the event log with its read
// pointer, and the list of clear commands seen.
void ControllerFamily::ResetSettings() {
    cards_.clear();
    cardByUid_.clear();
    events_.clear();
    nextEvent_ = 0;
    doorData_ = FactoryDoorData();
    timezone_ = FactoryTimezone();
    wiegandIds_ = H("01020000");
    remoteDoor_ = Zeros(8);
    remoteDo_ = Zeros(8);
    moduleLine_ = Zeros(16);
    modules_ = 0;
    addCardMode_ = engineerMode_ = autoAddCard_ = false;
    cleared_.clear();
}

SimOutcome ControllerFamily::Execute(quint16 code, const QByteArray& p, SimContext& /*context*/) {
    const int n = int(p.size());
    switch (code) {
        case 0x8003: {  // modules and modes
            // Only these five exact payloads are accepted; in the two mode pairs byte 5 is the
            // on/off flag, so 0201000000010000 turns add-card mode on.
            if (p == H("0101000000000000")) {
                modules_ = 1;
            } else if (p == H("0201000000010000") || p == H("0201000000000000")) {
                addCardMode_ = p.at(5) == 1;
            } else if (p == H("0102000000010000") || p == H("0102000000000000")) {
                engineerMode_ = p.at(5) == 1;
            } else {
                return Refused();
            }
            return Answered(p);
        }
        case 0x8011:  // Wiegand channel IDs: 00 60 00 04, zeros, then the four IDs when set
            // An 8-byte read answers 16 bytes: the header, the four IDs and four zeros; a 16-byte
            // write stores bytes 8..11 and echoes only the header.
            if (n < 8 || p.left(8) != H("0060000400000000")) return Refused();
            if (n == 8) return Answered(p + wiegandIds_ + Zeros(4));
            if (n != 16) return Refused();
            wiegandIds_ = p.mid(8, 4);
            return Answered(p.left(8));
        case 0x8022:  // line of a 4R module
            if (n != 16 || p.at(0) != 2) return Refused();
            moduleLine_ = p;
            return Answered(p);
        case 0x8031:  // door data: get, set, or clear
            // An empty payload reads and exactly 128 bytes replaces the block; any other size must
            // be the clear pattern, which restores the factory block and is noted in cleared_.
            if (n == 0) return Answered(doorData_);
            if (n == 128) {
                doorData_ = p;
                return Answered(doorData_);
            }
            if (p != ClearPattern()) return Refused();
            doorData_ = FactoryDoorData();
            cleared_.append(code);
            return Answered(p);
        case 0x8041:  // time zone
            if (n == 0) return Answered(timezone_);
            if (n != 16) return Refused();
            timezone_ = p;
            return Answered(timezone_);
        case 0x8051:
            return Card(p);
        case 0x8061:
            return Log(p);
        case 0x8021:  // clear module, flow data, flow memory, elevator data
        case 0x8071:
        case 0x8072:
        case 0x8075:
            if (p != ClearPattern()) return Refused();
            // Only 0x8071 and 0x8072 empty the event log and rewind the read pointer; 0x8075 is
            // only noted in cleared_.
            if (code == 0x8021) modules_ = 0;
            if (code == 0x8071 || code == 0x8072) {
                events_.clear();
                nextEvent_ = 0;
            }
            cleared_.append(code);
            return Answered(p);
        case 0x8091:  // remote door
        case 0x8092:  // remote output
            // Byte 0 must be 0..6; the whole 8-byte payload is stored as it is and echoed.
            if (n != 8 || quint8(p.at(0)) > 6) return Refused();
            (code == 0x8091 ? remoteDoor_ : remoteDo_) = p;
            return Answered(p);
        default:
            break;
    }
    return Refused(kErrNotSupported);
}

bool ControllerFamily::RemoveCard(quint32 number) {
    const auto it = cards_.find(number);
    if (it == cards_.end()) return false;
    // The UID sits at bytes 4..11 of the stored record, so its index entry is dropped before the
    // record goes.
    cardByUid_.remove(it->mid(4, 8));
    cards_.erase(it);
    return true;
}

SimOutcome ControllerFamily::Card(const QByteArray& p) {
    const int n = int(p.size());
    const quint8 op = n > 0 ? quint8(p.at(0)) : 0;
    // The record is bytes 8..71 of the payload; its first four bytes are the card number and the
    // next eight the UID.
    if (op == 0x01 && n == 72) {  // add: by number, or number 0 to have one given
        QByteArray record = p.mid(8, kCardRecord);
        const QByteArray uid = record.mid(4, 8);
        quint32 number = GetU32(record, 0);
        const quint32 holder = cardByUid_.value(uid, 0);
        // A card without a UID cannot be presented; one UID belongs to one card.
        if (uid == Zeros(8) || (number != 0 && holder != 0 && holder != number))
            return Answered(Answer8(op, false, number));
        // Number 0 reuses the number already holding this UID, so re-adding a known card
        // overwrites it; otherwise the lowest free number from 1 is taken, e.g. with 1, 2 and 4
        // used it gets 3.
        if (number == 0) number = holder;
        if (number == 0) {
            number = 1;
            while (cards_.contains(number)) ++number;
        }
        // A new number past 1000 records fails, but overwriting a number already present still
        // works at capacity.
        if (!cards_.contains(number) && cards_.size() >= kCardCapacity)
            return Answered(Answer8(op, false, number));
        // Removing the old record first also drops its UID from cardByUid_, so giving an existing
        // number a new UID leaves no stale index entry.
        RemoveCard(number);
        QByteArray numbered;
        PutU32(numbered, number);
        // The chosen number is written into the record, so a later get returns it even when the
        // add sent 0.
        record.replace(0, 4, numbered);
        cards_.insert(number, record);
        cardByUid_.insert(uid, number);
        return Answered(Answer8(op, true, number));
    }
    if (op == 0x02 && n == 8) {  // get by number
        const quint32 number = GetU32(p, 2);
        if (!cards_.contains(number)) return Answered(Answer8(op, false, number));
        return Answered(H("0201000000000000") + cards_.value(number));
    }
    if (op == 0x04 && n == 8 && p == H("04000000000055AA")) {  // clear all
        cards_.clear();
        cardByUid_.clear();
        return Answered(Answer8(op, true, 0));
    }
    // Delete by number needs byte 1 equal to 1; other 8-byte op 4 payloads fall through to a
    // refusal.
    if (op == 0x04 && n == 8 && p.at(1) == 1) {  // delete by number
        const quint32 number = GetU32(p, 2);
        return Answered(Answer8(op, RemoveCard(number), number));
    }
    if (op == 0x04 && n == 16) {  // delete by UID
        const quint32 number = cardByUid_.value(p.mid(8, 8), 0);
        // An unknown UID fails with number 0 in the answer.
        return Answered(Answer8(op, number != 0 && RemoveCard(number), number));
    }
    if (op == 0x09 && p == H("0900000000000031")) {  // auto add: the next cards read join
        autoAddCard_ = true;
        return Answered(Answer8(op, true, 0));
    }
    return Refused();
}

QByteArray ControllerFamily::LogHeader(quint8 type, bool found, quint32 index) const {
    QByteArray h;
    h.append(char(type));
    h.append(char(found ? 1 : 0));
    PutU32(h, index);
    // The total is clipped to 0xFFFF to fit its 16-bit field.
    PutU16(h, quint16(qMin<qsizetype>(events_.size(), 0xFFFF)));
    return h;
}

SimOutcome ControllerFamily::Log(const QByteArray& p) {
    if (p.size() != 8) return Refused();
    const quint8 op = quint8(p.at(0));
    if (op == 0x01) {  // the next N events, read pointer moving on
        // Byte 1 asks for a count clamped to 1..16, so 0 reads one event and 40 reads sixteen.
        const int wanted = qBound(1, int(quint8(p.at(1))), kEventsPerAnswer);
        // Past the end, one not-found header names the 1-based index the next event would take.
        if (nextEvent_ >= events_.size())
            return Answered(LogHeader(op, false, quint32(nextEvent_ + 1)));
        QByteArray a;
        // Each event gets its own header with its 1-based index; the loop stops at the log's end,
        // so fewer than asked may come back, and nextEvent_ moves on by the number returned.
        for (int i = 0; i < wanted && nextEvent_ < events_.size(); ++i, ++nextEvent_)
            a += LogHeader(op, true, quint32(nextEvent_ + 1)) + events_.at(nextEvent_);
        return Answered(a);
    }
    if (op == 0x03) {  // one event by its index, counted from 1
        const quint32 index = GetU32(p, 2);
        // Index 0 and indexes past the log are not found; index 1 is events_[0].
        if (index == 0 || index > quint32(events_.size()))
            return Answered(LogHeader(op, false, index));
        return Answered(LogHeader(op, true, index) + events_.at(int(index - 1)));
    }
    if (p == H("050155AA33990000")) {
        events_.clear();
        nextEvent_ = 0;
        return Answered(LogHeader(op, true, 0));
    }
    return Refused();
}

std::optional<QString> ControllerFamily::Control(const QStringList& w, const QString& /*line*/,
                                                 SimContext& context) {
    if (w.value(0) != QLatin1String("log-add")) return std::nullopt;
    // The UID text is left-padded with zeros to 16 hex digits, so abc becomes 0000000000000abc;
    // longer text or a non-hex character fails.
    const QString uidText = w.value(1).rightJustified(16, QLatin1Char('0'));
    bool uidOk = uidText.size() == 16;
    for (QChar c : uidText) uidOk = uidOk && QStringLiteral("0123456789abcdefABCDEF").contains(c);
    const QByteArray forward = QByteArray::fromHex(uidText.toLatin1());
    bool numberOk = true;
    bool statusOk = true;
    const quint32 number = w.value(2, QStringLiteral("0")).toUInt(&numberOk);
    const quint32 status = w.value(3, QStringLiteral("0")).toUInt(&statusOk, 16);
    if (w.size() < 2 || !uidOk || !numberOk || !statusOk || status > 0xFFFF)
        return ControlError(QStringLiteral("log-add UIDHEX [NO [STATUS]]"));
    const QDateTime t = context.now();
    QByteArray e;
    e.append(char(1));  // format
    PutU16(e, quint16(t.date().year()));
    for (int v :
         {t.date().month(), t.date().day(), t.time().hour(), t.time().minute(), t.time().second()})
        e.append(char(v));
    // The eight UID bytes go in reversed, so 0000000000000ABC is stored as BC 0A then six zeros.
    for (int i = 7; i >= 0; --i) e.append(forward.at(i));  // last digit pair first
    // Only the low byte of the unit ID fits in the event.
    e.append(char(context.state().id & 0xFF));
    e.append(char(1));  // channel
    PutU32(e, number);
    PutU16(e, quint16(status));
    events_.append(e);
    // The new event count is also the new event's 1-based index.
    return QString::number(events_.size());
}

QString ControllerFamily::ControlHelp() const {
    return QStringLiteral("log-add UIDHEX [NO [STATUS]]");
}

QString ControllerFamily::StateText() const {
    QStringList cleared;
    // Cleared codes print in upper-case hex, e.g. 8071.
    for (quint16 c : cleared_) cleared << QString::number(c, 16).toUpper();
    QStringList ids;
    for (char c : wiegandIds_) ids << QString::number(quint8(c));
    auto hex = [](const QByteArray& b) { return HexBytes(b).remove(QLatin1Char(' ')); };
    return QStringLiteral(
               "cards=%1 logs=%2 nextlog=%3 modules=%4 addcard=%5 engineer=%6 autoadd=%7 "
               "wiegand=%8 remotedoor=%9 remotedo=%10 line4r=%11 timezone=%12 cleared=%13")
        .arg(cards_.size())
        .arg(events_.size())
        .arg(nextEvent_ + 1)
        .arg(modules_)
        .arg(int(addCardMode_))
        .arg(int(engineerMode_))
        .arg(int(autoAddCard_))
        .arg(ids.join(QLatin1Char(',')), hex(remoteDoor_), hex(remoteDo_), hex(moduleLine_),
             hex(timezone_),
             cleared.isEmpty() ? QStringLiteral("-") : cleared.join(QLatin1Char(',')));
}

}  // namespace q2sim
