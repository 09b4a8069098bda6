#include "family_wifi.h"

namespace q2sim {

QList<quint16> WifiFamily::codes() const {
    return {};
}

SimOutcome WifiFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                               SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
