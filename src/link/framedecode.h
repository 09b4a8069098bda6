#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <optional>

#include "frame.h"

namespace q2 {

// What a frame says about itself, read from its bytes as they went over the line and without
// any key: start, length, flag or status word, command, the addressing fields, the cipher and
// the check bytes. The security block and an enciphered payload stay as sent. Used to show
// traffic, so it never refuses a frame: whatever the bytes hold is read, the rest stays empty.
enum class FrameKind { Request, Response, Unknown };

enum class CheckState {
    Absent,   // the word announces no such check
    Ok,       // present and right
    Bad,      // present and wrong
    Missing,  // announced, but the frame is incomplete or too short to hold it
};

struct FrameFields {
    FrameKind kind = FrameKind::Unknown;
    int size = 0;                    // bytes given
    std::optional<quint16> length;   // the length field
    bool complete = false;           // the length field matches the bytes given
    std::optional<quint16> word;     // flags of a request, status of a response
    std::optional<quint16> command;  // code of a request, echo of a response
    // The command a controller module passes on: read from a plain module envelope request.
    std::optional<quint16> innerCommand;
    std::optional<quint16> id;
    std::optional<quint32> serial;
    std::optional<quint16> pin;
    quint16 errorClass = 0;  // word & 0x7000 of a response; 0 for requests
    quint16 cipherBits = 0;  // word & 0x00F0 (values other than SES and AES kept as they are)
    Cipher cipher = Cipher::None;
    QByteArray securityBlock;  // enciphered, as sent
    QByteArray payload;        // as sent: enciphered (and padded under AES) when cipher != None
    CheckState crc = CheckState::Absent;
    CheckState bcc = CheckState::Absent;
    // The length field is too small for the fields the word announces.
    bool tooShort = false;

    bool enciphered() const { return cipherBits != 0; }
};

// Reads one frame (a request from 0x05 or a response from 0x06 on). Bytes past the length field's
// end are ignored; a frame cut short (a time-out mid-answer) gives what its bytes hold.
// With both checks the BCC comes first and the CRC covers it, as the frame builder writes them.
FrameFields ReadFrameFields(const QByteArray& bytes);

}  // namespace q2
