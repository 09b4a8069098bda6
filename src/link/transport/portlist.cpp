/*
 * Lists the serial ports through QSerialPortInfo and picks the names the port box shows by the
 * platform's naming: portName for COM naming, systemLocation for device nodes. Fallbacks exist
 * only for COM naming.
 */
#include "portlist.h"

#include <QSerialPortInfo>

#include "linesettings.h"

namespace q2 {

PortNaming SystemPortNaming() {
#ifdef Q_OS_WIN
    return PortNaming::ComNames;
#else
    return PortNaming::DeviceNodes;
#endif
}

QList<ListedPort> SystemSerialPorts() {
    QList<ListedPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back({info.portName(), info.systemLocation()});
    return ports;
}

QStringList PortBoxNames(const QList<ListedPort>& ports, PortNaming naming) {
    QStringList names;
    for (const ListedPort& p : ports)
        names << (naming == PortNaming::ComNames ? p.portName : p.systemLocation);
    return names;
}

QStringList FallbackPortNames(PortNaming naming) {
    return naming == PortNaming::ComNames ? ComFallbackNames() : QStringList();
}

}  // namespace q2
