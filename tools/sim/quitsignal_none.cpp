// Systems without POSIX signals: the process ends the system's way; there is no pty link to
// remove.
#include "quitsignal.h"

namespace q2sim {

void QuitOnTerminationSignals(QCoreApplication&) {}

}  // namespace q2sim
