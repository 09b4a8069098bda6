/*
 * Supplies the item lists of the serial list boxes and converts between their four indexes and a
 * mode string such as "19200,E,8,1". It also chooses which ports the port box offers and which
 * name it shows.
 */
#include "linesettings.h"

#include "transport/serialtransport.h"

namespace q2 {

QStringList BaudItems() {
    return StandardBaudRates();
}

QStringList ParityItems() {
    return {QStringLiteral("No Parity"), QStringLiteral("Odd Parity"),
            QStringLiteral("Even Parity")};
}

QStringList DataItems() {
    return {QStringLiteral("7 Data Bits"), QStringLiteral("8 Data Bits")};
}

QStringList StopItems() {
    return {QStringLiteral("1 Stop Bits"), QStringLiteral("2 Stop Bits")};
}

QString BuildLineSettings(const QString& baudText, int parityIndex, int dataIndex, int stopIndex) {
    // Parity index 0 and 1 give N and O, any other index gives E; data and stop map 0 to 7 and 1,
    // any other index to 8 and 2.
    const char* parity = parityIndex == 0 ? "N" : parityIndex == 1 ? "O" : "E";
    const char* data = dataIndex == 0 ? "7" : "8";
    const char* stop = stopIndex == 0 ? "1" : "2";
    return QStringLiteral("%1,%2,%3,%4")
        .arg(baudText, QLatin1String(parity), QLatin1String(data), QLatin1String(stop));
}

LineSelection LineSelectionFromMode(const QString& mode, const QStringList& baudItems,
                                    const LineSelection& current) {
    const QChar comma(QLatin1Char(','));
    LineSelection s = current;
    const int baud = baudItems.indexOf(mode.section(comma, 0, 0));
    if (baud >= 0) s.baud = baud;
    const QString parity = mode.section(comma, 1, 1);
    s.parity = parity == QLatin1String("N") ? 0 : parity == QLatin1String("O") ? 1 : 2;
    s.data = mode.section(comma, 2, 2) == QLatin1String("7") ? 0 : 1;
    // The stop field runs to the string's end, so "19200,E,8,1,x" reads "1,x" and gives 2 stop
    // bits; a mode with missing fields gives Even, 8 and 2.
    s.stop = mode.section(comma, 3) == QLatin1String("1") ? 0 : 1;
    return s;
}

PortChoice ChoosePort(const QStringList& listed, const QString& stored,
                      const QStringList& fallbackNames) {
    PortChoice c;
    c.items = listed.isEmpty() ? fallbackNames : listed;
    if (c.items.isEmpty()) {
        c.text = stored;
        return c;
    }
    c.text = c.items.first();
    for (const QString& item : c.items) {
        // A match shows the listed spelling, so a stored "com3" is shown as "COM3" when that is
        // listed.
        if (item.compare(stored, Qt::CaseInsensitive) == 0) {
            c.text = item;
            break;
        }
    }
    return c;
}

QStringList ComFallbackNames() {
    QStringList names;
    for (int i = 1; i <= 16; ++i) names << QStringLiteral("COM%1").arg(i);
    return names;
}

}  // namespace q2
