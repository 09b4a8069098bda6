/*
 * Simulates the radio module's commands. Execute handles the I/O bits, the tag receiver, device
 * information, the test modes and display traffic in their own branches, and sends every other
 * code to Setting, which reads, or checks and stores, the fixed-length records in settings_. Bytes
 * written straight to the line reach RawInput, which keeps display frames and answers them with
 * the configured display reply. Display traffic from 0x606A/0x606B, 0x60F3 and raw frames builds
 * up in display_ in arrival order until "radio display clear". ResetSettings restores only the
 * module's stored parameters; Reset also drops every script override set through Control.
 */
#include "family_radio.h"

#include "argtext.h"
#include "bytes.h"

namespace q2sim {
namespace {

// The nine codes from kMode to kDeviceType, except kInfo, have no branch of their own in Execute
// and are served by Setting from settings_.
constexpr quint16 kMode = 0x6050, kPanId = 0x6051, kKey = 0x6052, kInfo = 0x6053, kChannel = 0x6054,
                  kIdleTime = 0x6055, kComIdleTime = 0x6056, kTransfer = 0x6060, kIdMode = 0x6061,
                  kDeviceType = 0x6062;

// Uppercase hex with no separators, used for display_ entries, StateText and "radio setting"
// answers.
QString Hex(const QByteArray& b) {
    return QString::fromLatin1(b.toHex().toUpper());
}

// The tag receiver's request heads and where each parameter sits in its block.
struct TagHead {
    QByteArray head;
    int position;
};
// Requests are matched by prefix in list order, and each head selects the byte of tagBlock_ at its
// position.
const QList<TagHead>& TagHeads() {
    static const QList<TagHead> heads = {
        {QByteArray::fromHex("FFFF010001"), 0},
        {QByteArray::fromHex("FFFF011101"), 1},
        {QByteArray::fromHex("FFFF012201"), 2},
        {QByteArray::fromHex("FFFD03BB010808860422079999"), 11},
    };
    return heads;
}
// In a 32-byte Set request the value for position i sits at byte 13 + i, so position 11 is read
// from byte 24.
constexpr int kTagSetValueAt = 13;
constexpr int kTagBlockSize = 16;

// A radio frame to the displays: 02 E8 .. 03 06, or the numeric display's 02 "S2" .. 03.
bool IsDisplayFrame(const QByteArray& b) {
    // The first form needs at least two bytes between its 2-byte head and 2-byte tail. The second
    // must be exactly 12 bytes long.
    if (b.size() >= 6 && b.startsWith(QByteArray::fromHex("02E8")) &&
        b.endsWith(QByteArray::fromHex("0306")))
        return true;
    return b.size() == 12 && b.startsWith(QByteArray::fromHex("025332")) && b.endsWith('\x03');
}

}  // namespace

QList<quint16> RadioFamily::codes() const {
    return {0x6012,      0x6013, 0x6030,   0x6031,    0x604F,       kMode,     kPanId,
            kKey,        kInfo,  kChannel, kIdleTime, kComIdleTime, kTransfer, kIdMode,
            kDeviceType, 0x606A, 0x606B,   0x606F,    0x60F3};
}

// Every stored record is 8 bytes except the key, which is 16, and Setting accepts a write only at
// the stored length.
void RadioFamily::ResetSettings() {
    settings_ = {
        {kMode, QByteArray::fromHex("0000000000000000")},  // coordinator
        {kPanId, QByteArray::fromHex("0001000000000000")},
        {kKey, QByteArray::fromHex("D2C4B6A8907E6C5A4B3D2F1E0A9C8B7F")},
        {kChannel, QByteArray::fromHex("0B00000000000000")},   // channel 11
        {kIdleTime, QByteArray::fromHex("00B4000000000000")},  // 180
        {kComIdleTime, QByteArray::fromHex("0000000000000000")},
        {kTransfer, QByteArray::fromHex("0200000000000000")},    // mix
        {kIdMode, QByteArray::fromHex("0000040100000000")},      // S/N, CRC
        {kDeviceType, QByteArray::fromHex("0600000000000000")},  // RMVE
    };
    // Auto send, no RSSI filter, all three tag versions, the highest gain.
    tagBlock_ = Zeros(kTagBlockSize);
    // Only positions 0, 2 and 11 get values; position 1 stays zero.
    tagBlock_[0] = '3';
    tagBlock_[2] = char(0x07);
    tagBlock_[11] = char(0xC7);
    // Zero until a valid test-mode request replaces them; only StateText shows them.
    cc2530_ = Zeros(8);
    cc2510_ = Zeros(8);
}

// Also undoes the script's overrides. The values 32 and -60 match the members' initialisers.
void RadioFamily::Reset() {
    ResetSettings();
    infoLength_ = 32;
    rssi_ = -60;
    infoRaw_.clear();
    displayReply_.reset();
    display_.clear();
}

// Gives the exact bytes from "radio info HEX" when set. Otherwise it builds the record from the
// current settings: type, channel, two PAN ID bytes, own and parent short addresses (8 bytes). The
// 32-byte form then adds two 8-byte IEEE addresses, the RSSI byte and seven zeros, giving
// 8+8+8+1+7 = 32.
QByteArray RadioFamily::DeviceInfo() const {
    if (!infoRaw_.isEmpty()) return infoRaw_;
    // Only a mode byte of 0 counts as coordinator, so writing mode 1 switches the type to 7 and
    // the short address to 796F.
    const bool coordinator = At(settings_.value(kMode), 0) == 0;
    QByteArray b;
    b.append(char(coordinator ? 9 : 7));  // ZB_COORD or ROUTER
    b.append(char(At(settings_.value(kChannel), 0)));
    b.append(settings_.value(kPanId).left(2));
    b.append(QByteArray::fromHex(coordinator ? "0000" : "796F"));  // own short address
    b.append(QByteArray::fromHex("0000"));                         // parent's
    // Set by "radio info 8".
    if (infoLength_ == 8) return b;
    b.append(QByteArray::fromHex("00124B0001A2B3C4"));  // parent IEEE address
    b.append(QByteArray::fromHex("00124B0005D6E7F8"));  // own
    b.append(char(rssi_));
    b.append(Zeros(7));
    return b;
}

// Used only for the forwarded frames of 0x60F3. RawInput instead answers an empty array when no
// reply is set.
QByteArray RadioFamily::DisplayAnswer() const {
    // A display that says nothing of its own still lets the module acknowledge.
    if (displayReply_) return *displayReply_;
    return QByteArray::fromHex("0600000000000000");
}

// An empty payload reads the stored record. A write must match the stored length and, for the
// checked codes, keep the range of byte 0; kIdMode also checks bytes 1 and 3. A failing write gets
// kErrData and leaves the record as it was, and a valid one is echoed back.
SimOutcome RadioFamily::Setting(quint16 code, const QByteArray& p) {
    SimOutcome o;
    QByteArray& stored = settings_[code];
    if (p.isEmpty()) {
        o.payload = stored;
        return o;
    }
    const quint8 v = At(p, 0);
    bool valid = p.size() == stored.size();
    switch (code) {
        case kMode:
            valid = valid && v <= 1;
            break;
        case kChannel:
            valid = valid && v >= 11 && v <= 26;
            break;
        case kTransfer:
            valid = valid && v <= 2;
            break;
        case kIdMode:
            // The high nibble of byte 3 may be at most 2, so 0x25 passes and 0x35 fails.
            valid = valid && v <= 1 && At(p, 1) <= 1 && (At(p, 3) >> 4) <= 2;
            break;
        case kDeviceType:
            valid = valid && (v == 3 || v == 5 || v == 6);
            break;
        default:
            break;
    }
    if (!valid) {
        o.errorClass = kErrData;
        return o;
    }
    stored = p;
    o.payload = stored;
    return o;
}

// 0x6030 writes and needs 32 bytes, while 0x6031 reads and needs 16. Both must start with a known
// head and answer the whole 16-byte block. A request that matches no head gets kErrData.
SimOutcome RadioFamily::Tag(quint16 code, const QByteArray& p) {
    SimOutcome o;
    const bool set = code == 0x6030;
    if (p.size() != (set ? 32 : kTagBlockSize)) {
        o.errorClass = kErrData;
        return o;
    }
    for (const TagHead& h : TagHeads()) {
        if (!p.startsWith(h.head)) continue;
        // A write changes only the one byte the head selects.
        if (set) tagBlock_[h.position] = p.at(kTagSetValueAt + h.position);
        o.payload = tagBlock_;
        return o;
    }
    o.errorClass = kErrData;
    return o;
}

SimOutcome RadioFamily::Execute(quint16 code, const QByteArray& p, SimContext& context) {
    SimOutcome o;
    DeviceState& s = context.state();
    switch (code) {
        case 0x6012: {  // DO1 / DO2 on the unit's output word; empty reads them
            if (!p.isEmpty()) {
                const quint8 channel = At(p, 0);
                const quint8 state = At(p, 1);
                if ((channel != 0x30 && channel != 0x31) || (state != '0' && state != '1')) {
                    o.errorClass = kErrData;
                    break;
                }
                // Channel '0' is bit 0 (DO1) and '1' is bit 1 (DO2). For example "11" sets bit 1,
                // and the answer then carries '0','1' in bytes 0 and 1.
                const quint16 bit = channel == 0x30 ? 1 : 2;
                s.outputs = state == '1' ? quint16(s.outputs | bit) : quint16(s.outputs & ~bit);
            }
            o.payload = Zeros(8);
            o.payload[0] = (s.outputs & 1) ? '1' : '0';
            o.payload[1] = (s.outputs & 2) ? '1' : '0';
            break;
        }
        case 0x6013:  // DI1-DI4 from the unit's input word
            o.payload = Zeros(8);
            // Bits 0-3 become ASCII digits in order, so inputs 0x5 give "1010" followed by four
            // zeros.
            for (int i = 0; i < 4; ++i) o.payload[i] = (s.inputs >> i) & 1 ? '1' : '0';
            break;
        case 0x6030:
        case 0x6031:
            o = Tag(code, p);
            break;
        case kInfo:
            o.payload = DeviceInfo();
            break;
        case 0x606F:  // CC2530 test mode: TX/RX, modulation, channel 0-16, power 0-15, .., 01
            if (p.size() != 8 || At(p, 0) > 1 || At(p, 1) > 1 || At(p, 2) > 16 || At(p, 3) > 15 ||
                At(p, 7) != 1) {
                o.errorClass = kErrData;
                break;
            }
            // Stored only after every range check passes, and echoed back.
            cc2530_ = p;
            o.payload = p;
            break;
        case 0x604F:  // CC2510 test mode: TX 3 / RX 2, modulation 1 / none 2; answers nothing
            // A network module's transmit request (3, then zeros) is acknowledged the same way.
            if (p != QByteArray::fromHex("0300000000000000") &&
                (p.size() != 8 || At(p, 0) < 2 || At(p, 0) > 3 || At(p, 1) < 1 || At(p, 1) > 2 ||
                 At(p, 7) != 1)) {
                o.errorClass = kErrData;
                break;
            }
            // A valid request gets an empty payload.
            cc2510_ = p;
            break;
        case 0x606A:
        case 0x606B:  // numeric display, steady or twinkling
            if (p.size() != 8) {
                o.errorClass = kErrData;
                break;
            }
            // The payload is kept as "num:" or "blink:" plus its hex, and echoed.
            display_.append((code == 0x606A ? QStringLiteral("num:") : QStringLiteral("blink:")) +
                            Hex(p));
            o.payload = p;
            break;
        case 0x60F3: {  // a radio frame to forward: its length, the frame, padding
            const int n = At(p, 0);
            // The length byte must be non-zero and fit in the rest of the payload. A 6-byte
            // payload allows n up to 5.
            if (p.isEmpty() || n == 0 || n > p.size() - 1) {
                o.errorClass = kErrData;
                break;
            }
            display_.append(QStringLiteral("fwd:") + Hex(p.mid(1, n)));
            o.payload = DisplayAnswer();
            break;
        }
        default:
            o = Setting(code, p);
            break;
    }
    return o;
}

// Only display frames are claimed; any other bytes are declined with nullopt.
std::optional<QByteArray> RadioFamily::RawInput(const QByteArray& bytes, SimContext& /*context*/) {
    if (!IsDisplayFrame(bytes)) return std::nullopt;
    display_.append(QStringLiteral("raw:") + Hex(bytes));
    return displayReply_.value_or(QByteArray());
}

std::optional<QString> RadioFamily::Control(const QStringList& w, const QString& line,
                                            SimContext& /*context*/) {
    if (w.value(0) != QLatin1String("radio")) return std::nullopt;
    const QString what = w.value(1).toLower();
    const QString arg = w.value(2);
    if (what == QLatin1String("display")) {
        if (arg.toLower() == QLatin1String("clear")) {
            display_.clear();
            return ControlOk();
        }
        return display_.isEmpty() ? QStringLiteral("none") : display_.join(QLatin1Char(' '));
    }
    if (what == QLatin1String("reply")) {
        if (arg.toLower() == QLatin1String("off")) {
            displayReply_.reset();
            return ControlOk();
        }
        // Everything from the third word on is taken as the hex reply.
        const auto b = BytesFromHex(line.section(QLatin1Char(' '), 2));
        if (!b || b->isEmpty()) return ControlError(QStringLiteral("radio reply HEX|off"));
        displayReply_ = *b;
        return ControlOk();
    }
    if (what == QLatin1String("info")) {
        // "8" or "32" chooses the built record and drops any exact bytes. Any other argument is
        // parsed as 1 to 64 hex bytes that DeviceInfo returns unchanged.
        if (arg == QLatin1String("8") || arg == QLatin1String("32")) {
            infoLength_ = arg.toInt();
            infoRaw_.clear();
            return ControlOk();
        }
        const auto b = BytesFromHex(line.section(QLatin1Char(' '), 2));
        if (!b || b->isEmpty() || b->size() > 64)
            return ControlError(QStringLiteral("radio info 8|32|HEX"));
        infoRaw_ = *b;
        return ControlOk();
    }
    if (what == QLatin1String("rssi")) {
        bool ok = false;
        const int v = arg.toInt(&ok);
        if (!ok || v < -128 || v > 127) return ControlError(QStringLiteral("radio rssi -128..127"));
        // Kept as one signed byte and appended raw, so -60 goes out as 0xC4.
        rssi_ = qint8(v);
        return ControlOk();
    }
    if (what == QLatin1String("setting")) {
        const auto code = CodeFromHex(arg);
        // Reads only codes held in settings_; this command never writes.
        if (!code || !settings_.contains(*code))
            return ControlError(QStringLiteral("radio setting 6050..6062"));
        return Hex(settings_.value(*code));
    }
    return ControlError(
        QStringLiteral("radio display [clear] | reply HEX|off | info 8|32|HEX | "
                       "rssi N | setting CODE"));
}

QString RadioFamily::ControlHelp() const {
    return QStringLiteral(
        "radio display [clear] | radio reply HEX|off | radio info 8|32|HEX | radio rssi N | "
        "radio setting CODE");
}

// The tag block, both test-mode records, and the number of display entries so far.
QString RadioFamily::StateText() const {
    return QStringLiteral("radiotag=%1 cc2530=%2 cc2510=%3 displayframes=%4")
        .arg(Hex(tagBlock_), Hex(cc2530_), Hex(cc2510_))
        .arg(display_.size());
}

}  // namespace q2sim
