// Systems without pseudo-terminals: the simulator is reached over TCP only.
#include "ptylink.h"

namespace q2sim {

SimLink* OpenPtyLink(SimServer*, const QString& linkPath, QString*, QString* error) {
    if (error)
        *error = QStringLiteral("%1: pseudo-terminals are not available on this system; use --tcp")
                     .arg(linkPath);
    return nullptr;
}

}  // namespace q2sim
