#pragma once
#include <QString>
#include <QStringList>

namespace q2 {

// Item lists of the four serial list boxes (English texts; the window translates the parity,
// data and stop texts, the baud texts stand as they are).
QStringList BaudItems();
QStringList ParityItems();
QStringList DataItems();
QStringList StopItems();

// Indexes of the four serial list boxes.
struct LineSelection {
    int baud = 10;   // "19200"
    int parity = 2;  // Even
    int data = 1;    // 8
    int stop = 0;    // 1
    friend bool operator==(const LineSelection&, const LineSelection&) = default;
};

// The mode string of the list boxes, e.g. "19200,E,8,1".
QString BuildLineSettings(const QString& baudText, int parityIndex, int dataIndex, int stopIndex);
// The inverse, applied to stored settings: an unknown baud keeps `current.baud`; any parity
// other than "N" or "O" is Even, any data field other than "7" is 8, any stop field other
// than "1" is 2 (exact, case-sensitive comparisons).
LineSelection LineSelectionFromMode(const QString& mode, const QStringList& baudItems,
                                    const LineSelection& current);

// What the port box offers: the listed ports, and the text it shows.
struct PortChoice {
    QStringList items;
    QString text;
};
// `listed` are the system's ports. With none listed, `fallbackNames` (COM1..COM16 where the
// system names ports so) are offered; when there are none of those either, the box keeps the
// stored name. A stored name that is listed (letter case ignored) is shown, else the first item.
PortChoice ChoosePort(const QStringList& listed, const QString& stored,
                      const QStringList& fallbackNames);
// COM1 .. COM16.
QStringList ComFallbackNames();

}  // namespace q2
