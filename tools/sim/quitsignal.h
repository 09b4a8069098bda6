#pragma once

class QCoreApplication;

namespace q2sim {

// Termination requests (SIGTERM, SIGINT, SIGHUP where the system has them) end the event loop,
// so the simulator removes its pty link on the way out instead of dying in the middle.
void QuitOnTerminationSignals(QCoreApplication& app);

}  // namespace q2sim
