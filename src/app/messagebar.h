#pragma once
#include <QColor>
#include <QString>

namespace q2 {

// Message bar colours: success green, failure or notice yellow.
inline QColor SuccessColour() { return QColor(0, 128, 0); }
inline QColor FailureColour() { return QColor(255, 255, 0); }

// The standard result text: "Command ok." or "Command error!" followed by the English class
// suffix chosen by the whole status word.
QString ResultText(bool ok, quint16 status);

}  // namespace q2
