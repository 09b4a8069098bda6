#pragma once
#include <QCoreApplication>
#include <QString>

namespace q2 {

// Texts shown to the operator are named by their English text and looked up in the "Q2"
// translation context, so every part of the program (and lupdate) agrees on one catalogue.
inline QString Msg(const char* english) { return QCoreApplication::translate("Q2", english); }

}  // namespace q2
