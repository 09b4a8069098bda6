#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The LED displays and the radio broadcast frames that the radio modules carry to them: the
// text display, the eight-digit numeric display and hand-typed radio frames.

namespace q2 {

constexpr quint16 kCmdRadioForward = 0x60F3;        // a radio frame sent through the module
constexpr quint16 kCmdLedNumber = 0x606A;           // numeric display, steady
constexpr quint16 kCmdLedNumberTwinkling = 0x606B;  // numeric display, twinkling

// Time-outs (ms): the displays answer at once or not at all.
constexpr int kLedTextTimeoutMs = 100;
constexpr int kLedNumberTimeoutMs = 500;
constexpr int kRadioTxTimeoutMs = 500;
// Pause between a display's data frame and the frame that closes it.
constexpr int kLedFramePauseMs = 100;

// ---- Radio broadcast frames ----------------------------------------------------------------
// 02 E8, function, FC, data, 03 06.
QByteArray RadioBroadcastFrame(quint8 function, const QByteArray& data);
// The frame that follows a display's data: 02 E8 24 FC 03 06.
QByteArray LedCloseFrame();
// Text display data frame: function 25, data 0C 23 2E 22 2F 23 and the text's bytes.
QByteArray TextLedFrame(const QByteArray& textBytes);
// A radio frame forwarded by the module (0x60F3): a length byte counting the frame, the frame,
// zeros up to the next multiple of 8 (a length that is one already stays). nullopt when the
// frame is longer than its length byte can say.
std::optional<QByteArray> RadioForwardPayload(const QByteArray& frame);
// Most text bytes one display frame can carry.
constexpr int kLedTextMaxBytes = 255 - 12;

// ---- Text encodings of the displays --------------------------------------------------------
enum class LedEncoding { Ascii, Gb2312, Big5 };
constexpr int kLedEncodingCount = 3;
// The list items, in the order of LedEncoding ("ASCII", "GB2312", "BIG5").
QStringList LedEncodingItems();
// The text in the display's encoding; nullopt when a character cannot be written in it (the
// display would show something else than what was typed).
std::optional<QByteArray> EncodeLedText(const QString& text, LedEncoding encoding);
QString DecodeLedText(const QByteArray& bytes, LedEncoding encoding);
// Message bar text for a text the encoding cannot carry.
QString NotEncodableText(LedEncoding encoding);
// The fixed test sentence of the GB2312 or BIG5 display (32 bytes); empty for ASCII.
QByteArray LedTestSentence(LedEncoding encoding);

// Which converter writes GB2312 and BIG5: Qt's own when this Qt build carries those encodings,
// else the C library's iconv. Both are exposed so each can be checked.
enum class TextConverter { Qt, Iconv };
std::optional<QByteArray> EncodeWith(TextConverter converter, const QString& text,
                                     const char* encodingName);
std::optional<QString> DecodeWith(TextConverter converter, const QByteArray& bytes,
                                  const char* encodingName);
bool QtCarriesEncoding(const char* encodingName);

// ---- Numeric display -----------------------------------------------------------------------
constexpr int kLedNumberDigits = 8;
// The first 8 characters padded with blanks to 8; nullopt when one is not ASCII.
std::optional<QByteArray> LedNumberField(const QString& text);
// 02 "S2", the 8-character field, 03.
QByteArray LedNumberFrame(const QByteArray& field8);
quint16 LedNumberCommand(bool twinkling);

// ---- Hand-typed radio frames ---------------------------------------------------------------
// Pairs of hexadecimal digits (blanks between them are ignored); nullopt for an empty text, an
// odd number of digits or anything that is not a digit.
std::optional<QByteArray> RadioHexBytes(const QString& text);
// Message bar text when the field `caption` does not hold hexadecimal byte pairs.
QString NotHexBytesText(const QString& caption);

}  // namespace q2
