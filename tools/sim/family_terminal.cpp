#include "family_terminal.h"

namespace q2sim {

QList<quint16> TerminalFamily::codes() const {
    return {};
}

SimOutcome TerminalFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                                   SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
