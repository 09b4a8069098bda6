#include "family_controller.h"

namespace q2sim {

QList<quint16> ControllerFamily::codes() const {
    return {};
}

SimOutcome ControllerFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                                     SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
