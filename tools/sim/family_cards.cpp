#include "family_cards.h"

namespace q2sim {

QList<quint16> CardsFamily::codes() const {
    return {};
}

SimOutcome CardsFamily::Execute(quint16 /*code*/, const QByteArray& /*payload*/,
                                SimContext& /*context*/) {
    SimOutcome o;
    o.errorClass = kErrNotSupported;
    return o;
}

}  // namespace q2sim
