/*
 * Picks the Default values that depend on the identified model code. Each switch returns one value
 * for the listed codes and another for every other code.
 */
#include "defaults_logic.h"

namespace q2 {

int DefaultMessageLedItem(quint16 model) {
    constexpr int kBlueAtRest = 4;
    constexpr int kOthers = 3;
    switch (model) {
        case 0x0101:
        case 0x0102:
        case 0x0105:
        case 0x0106:
        case 0x0107:
        case 0x0143:
        case 0x0144:
        case 0x0151:
        case 0x06B1:
        case 0x06B2:
        case 0x06B3:
        case 0x06B4:
            return kBlueAtRest;
        default:
            return kOthers;
    }
}

QString DefaultTouchLevelText(quint16 model) {
    switch (model) {
        case 0x0121:
        case 0x0122:
        case 0x8011:
        case 0x8012:
            return QStringLiteral("3");
        default:
            return QStringLiteral("2");
    }
}

Port2Defaults DefaultPort2(quint16 model) {
    switch (model) {
        case 0x0701:
        case 0x0711:
        case 0x0712:
            return {{14, 0, 1, 1},
                    {QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("2")}};
        default:
            return {{10, 2, 1, 0},
                    {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("10")}};
    }
}

// Takes at most four characters starting at index 4. For "AB12345678" it gives "3456"; a text of
// four characters or fewer gives an empty string.
QString DefaultExciterAreaId(const QString& targetSerialText) {
    constexpr int kFrom = 4;
    constexpr int kDigits = 4;
    return targetSerialText.mid(kFrom, kDigits);
}

}  // namespace q2
