#include "family_radio.h"

namespace q2sim {

QList<quint16> RadioFamily::codes() const {
    return {};
}

SimOutcome RadioFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                                SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
