#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <optional>

namespace q2sim {

// Hex bytes with or without blanks ("01 02", "0102", "0x01 0x02"); nullopt on anything else,
// including an odd number of digits in a run.
std::optional<QByteArray> BytesFromHex(const QString& text);
// Upper-case hex bytes separated by single blanks, no trailing blank.
QString HexBytes(const QByteArray& bytes);
// "HOST:PORT" (the port decimal, 0..65535; "localhost" and "*" understood); nullopt when malformed.
struct HostPort {
    QString host;
    quint16 port = 0;
};
std::optional<HostPort> HostPortFromText(const QString& text);
// Parses "HOST:PORT" into an address for listening ("*" = any IPv4, "localhost" = loopback).
QHostAddress ListenAddress(const QString& host);

// A 16-bit code in hexadecimal, with or without "0x" ("0001", "0x1", "8023").
std::optional<quint16> CodeFromHex(const QString& text);

// A decimal number 0 or above ("250"); nullopt on anything else.
std::optional<int> NonNegativeFromText(const QString& text);

}  // namespace q2sim
