#pragma once
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "argtext.h"
#include "simdevice.h"

namespace q2sim {

// Everything the q2sim command line asks for.
struct SimOptions {
    std::optional<HostPort> tcp;
    QString pty;
    bool discovery = false;
    quint16 discoveryPort = 988;
    // One module per address (they must be local addresses), answering each probe in this order.
    QList<QHostAddress> discoveryFrom;
    int discoveryDelayMs = 0;
    std::optional<HostPort> control;
    QString log;
    DeviceState state;
    Faults faults;
    // The devices behind a module, by inner ID (empty: the device itself answers).
    QList<quint16> innerIds;
    // A production line of readers, read from a script (one reader a line).
    QList<LineReader> line;
};

// A line script: one reader a line in the fields of "line add" (simline.h); blank lines and
// lines starting with "#" are skipped. nullopt with the line number and reason in `error`.
std::optional<QList<LineReader>> LineScriptFromText(const QString& text, QString* error);

// Parses the arguments (without the program name). On failure returns nullopt with a message.
std::optional<SimOptions> ParseSimOptions(const QStringList& args, QString* error);
QString SimUsage();

}  // namespace q2sim
