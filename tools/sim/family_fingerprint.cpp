#include "family_fingerprint.h"

namespace q2sim {

QList<quint16> FingerprintFamily::codes() const {
    return {};
}

SimOutcome FingerprintFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                                      SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
