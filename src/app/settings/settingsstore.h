#pragma once
#include <QString>
#include <optional>

#include "edition.h"

namespace q2 {

// The link and language values the tool keeps between runs, with their start values.
struct StoredSettings {
    int type = 0;  // port page: 0 serial, anything else TCP
    QString comBaudRate = QStringLiteral("19200,E,8,1");
    QString comPortName = QStringLiteral("COM1");
    QString netIP = QStringLiteral("192.168.1.101");
    QString netPort = QStringLiteral("5001");
    QString languageFlag = QStringLiteral("English");
    int languageIndex = 0;
    std::optional<QString> cardUID;  // only read under the command-tool key
};

// Organisation of every settings key.
inline constexpr const char* kSettingsOrganisation = "VESKA";
// Application of the key that SaveCardUID writes in every edition.
inline constexpr const char* kCommandToolsApplication = "Q2CommandTools";

// 0 English, 1 "ChineseGB", 2 "ChineseBIG5" (exact comparison; anything else is English).
int LanguageIndexFromFlag(const QString& flag);
QString LanguageFlagFromIndex(int index);

// Start values of the edition, before anything is read.
StoredSettings StartSettings(const Edition& e);
// Reads the edition's key into `s`. A missing key leaves `s` alone; a value that cannot be read
// ends the reading, keeping what was read until then.
void LoadSettings(const Edition& e, StoredSettings& s);
// Writes TYPE, NetPort, NetIP, ComBaudRate and ComPortName. Failures are silent.
void SaveLinkSettings(const Edition& e, const StoredSettings& s);
void SaveLanguage(const Edition& e, const QString& languageFlag);
// Always under the command-tool key, whatever the edition.
void SaveCardUID(const QString& uid);

}  // namespace q2
