#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "frame.h"

namespace q2cmd {

// What one q2cmd run asks for.
struct CmdOptions {
    QString tcpHost;
    quint16 tcpPort = 0;
    QString serialPort;
    QString mode = QStringLiteral("19200,E,8,1");
    q2::LinkSettings link;
    int timeoutMs = 0;  // 0: the default 1200 ms
    bool raw = false;
    bool dump = false;
    bool factory = false;  // payload enciphered with the built-in factory key before sending
    quint16 code = 0;
    QByteArray payload;
};

// Parses the arguments (without the program name). nullopt with *error set on bad input;
// nullopt with an empty *error when help was asked for.
std::optional<CmdOptions> ParseCmdOptions(const QStringList& args, QString* error);
QString CmdUsage();

}  // namespace q2cmd
