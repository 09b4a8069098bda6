/*
 * Builds the message bar's result text from a command's success flag and status word.
 */
#include "messagebar.h"

#include "frame.h"
#include "messages.h"

namespace q2 {

QString ResultText(bool ok, quint16 status) {
    if (ok) return Msg("Command ok.");
    return Msg("Command error!") + QString::fromLatin1(ErrorClassSuffix(status));
}

}  // namespace q2
