#pragma once
#include <QString>

#include "simserver.h"

namespace q2sim {

// A pseudo-terminal in raw mode whose slave is reached through a symbolic link at `linkPath`,
// for clients that open a serial port. The one place of the simulator that needs the system's
// terminal calls; where the system has no pseudo-terminals it returns nullptr and says so.
// On success *slaveName is the slave's device node and the link belongs to `server`.
SimLink* OpenPtyLink(SimServer* server, const QString& linkPath, QString* slaveName,
                     QString* error);

}  // namespace q2sim
