#pragma once
// Codes the simulated device plays (claimed by a family or kept by the generic store), so that
// a fuzz input reaches the families' own parsers rather than "not supported" nearly every time.
#include <QList>

#include "simunit.h"

namespace q2fuzz {

inline const QList<quint16>& SimCodes() {
    static const QList<quint16> codes = [] {
        QList<quint16> c;
        const q2sim::SimUnit unit;
        for (int code = 0; code <= 0xFFFF; ++code)
            if (unit.owner(quint16(code)) || q2sim::SimUnit::IsKnownCommand(quint16(code)))
                c.append(quint16(code));
        return c;
    }();
    return codes;
}

}  // namespace q2fuzz
