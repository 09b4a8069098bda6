/*
 * Keeps the tool's link and language choices in a per-user settings key whose application name
 * comes from the edition; the card UID always goes under the command-tool key. LoadSettings
 * applies the edition's defaults first, then reads the values in a fixed order, so one unreadable
 * value leaves it and every later value as the caller passed them in. The language index is then
 * derived from whatever flag was reached. Each Save function writes only its own values and syncs
 * at once, so they can be called independently of each other.
 */
#include "settingsstore.h"

#include <QFileInfo>
#include <QSettings>

namespace q2 {
namespace {

// Per-user store: the tool must not need administrator rights to remember its link.
QSettings OpenKey(const QString& application) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QLatin1String(kSettingsOrganisation), application);
}

bool KeyExists(const QSettings& s) {
    // A key with no values but an existing backing file still goes on to the reads below, where
    // each missing value takes its fallback.
    return !s.allKeys().isEmpty() || QFileInfo::exists(s.fileName());
}

bool ReadString(const QSettings& s, const char* name, QString& out) {
    const QString key = QLatin1String(name);
    // An absent value reports success with `out` untouched, so the caller's fallback stands.
    if (!s.contains(key)) return true;
    const QVariant v = s.value(key);
    // A value of another type (a number, binary data, a list) is a read error, not a text.
    if (v.typeId() != QMetaType::QString) return false;
    out = v.toString();
    return true;
}

}  // namespace

int LanguageIndexFromFlag(const QString& flag) {
    if (flag == QLatin1String("ChineseGB")) return 1;
    if (flag == QLatin1String("ChineseBIG5")) return 2;
    return 0;
}

// Any index other than 1 or 2, such as -1 or 3, gives "English", which LanguageIndexFromFlag turns
// back into 0.
QString LanguageFlagFromIndex(int index) {
    switch (index) {
        case 1: return QStringLiteral("ChineseGB");
        case 2: return QStringLiteral("ChineseBIG5");
        default: return QStringLiteral("English");
    }
}

StoredSettings StartSettings(const Edition& e) {
    StoredSettings s;
    if (e.rfEdition || e.moduleEdition) s.comBaudRate = QStringLiteral("115200,N,8,1");
    return s;
}

void LoadSettings(const Edition& e, StoredSettings& out) {
    // Only editions that are neither RF nor module use the command-tool fallbacks (19200,E,8,1 and
    // port 5003) and read CardUID. The others are set to 115200,N,8,1 and port 5001 before
    // anything is read.
    const bool commandKey = !e.rfEdition && !e.moduleEdition;
    if (!commandKey) {
        out.comBaudRate = QStringLiteral("115200,N,8,1");
        out.netPort = QStringLiteral("5001");
    }
    const QSettings key = OpenKey(SettingsApplication(e));
    // When the key cannot be opened or holds nothing, `out` keeps the values above and
    // languageIndex is not recomputed.
    if (key.status() != QSettings::NoError || !KeyExists(key)) return;

    // A missing value takes its default; a value that cannot be read ends the reading, and it
    // and the values after it keep their start values.
    auto read = [&key](const char* name, const QString& fallback, QString& field) {
        QString v = fallback;
        if (!ReadString(key, name, v)) return false;
        field = v;
        return true;
    };
    // The lambda runs at once so that any failed read can leave with a plain return, while the
    // language index below is still recomputed from the flag as it stands.
    [&] {
        int type = 0;
        if (key.contains(QStringLiteral("TYPE"))) {
            bool ok = false;
            // A TYPE that does not convert to an int ends the reading before anything changes,
            // type included.
            type = key.value(QStringLiteral("TYPE")).toInt(&ok);
            if (!ok) return;
        }
        out.type = type;
        if (!read("ComBaudRate",
                  commandKey ? QStringLiteral("19200,E,8,1") : QStringLiteral("115200,N,8,1"),
                  out.comBaudRate))
            return;
        if (!read("ComPortName", QStringLiteral("COM1"), out.comPortName)) return;
        if (!read("NetIP", QStringLiteral("192.168.1.101"), out.netIP)) return;
        if (commandKey) {
            QString uid;
            if (!read("CardUID", QStringLiteral("00000000"), uid)) return;
            out.cardUID = uid;
        }
        if (!read("NetPort", commandKey ? QStringLiteral("5003") : QStringLiteral("5001"),
                  out.netPort))
            return;
        read("LanguageFlag", QStringLiteral("English"), out.languageFlag);
    }();
    out.languageIndex = LanguageIndexFromFlag(out.languageFlag);
}

void SaveLinkSettings(const Edition& e, const StoredSettings& s) {
    QSettings key = OpenKey(SettingsApplication(e));
    // Any nonzero type is stored as 1, so type 2 reads back as 1, which still selects TCP.
    key.setValue(QStringLiteral("TYPE"), s.type != 0 ? 1 : 0);
    key.setValue(QStringLiteral("NetPort"), s.netPort);
    key.setValue(QStringLiteral("NetIP"), s.netIP);
    key.setValue(QStringLiteral("ComBaudRate"), s.comBaudRate);
    key.setValue(QStringLiteral("ComPortName"), s.comPortName);
    key.sync();
}

void SaveLanguage(const Edition& e, const QString& languageFlag) {
    QSettings key = OpenKey(SettingsApplication(e));
    key.setValue(QStringLiteral("LanguageFlag"), languageFlag);
    key.sync();
}

void SaveCardUID(const QString& uid) {
    QSettings key = OpenKey(QLatin1String(kCommandToolsApplication));
    key.setValue(QStringLiteral("CardUID"), uid);
    key.sync();
}

}  // namespace q2
