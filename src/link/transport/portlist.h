#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace q2 {

// How the system names its serial ports: device nodes ("/dev/ttyUSB0") or COM names ("COM3").
enum class PortNaming { DeviceNodes, ComNames };

// The naming of the system the program runs on (COM names on Windows).
PortNaming SystemPortNaming();

// One port as the system lists it.
struct ListedPort {
    QString portName;        // "ttyUSB0", "COM3"
    QString systemLocation;  // "/dev/ttyUSB0", "\\\\.\\COM3"
};

// The system's serial ports now. Adapters come and go, so callers ask again rather than keep it.
using PortLister = std::function<QList<ListedPort>()>;
QList<ListedPort> SystemSerialPorts();

// What the port box offers: the device nodes, or the COM names where the system uses them.
QStringList PortBoxNames(const QList<ListedPort>& ports, PortNaming naming);
// Offered when the system lists nothing: COM1..COM16 where ports have COM names, else nothing.
QStringList FallbackPortNames(PortNaming naming);

}  // namespace q2
