#pragma once
// The saves shared by the card's design windows: the card's settings for this computer
// (its settings file "A_A"), in the base for every user (a full save that keeps the
// journal, then the file), and the reset of this computer's file.

#include <string>

namespace model {
class Session;
}

namespace design {

class CardDesignHost;

inline constexpr const char* kSavedForThisComputer = "ОК - Сохранено УСПЕШНО для ЭТОГО компьютера !";
inline constexpr const char* kSavedForAll = "ОК - Сохранено УСПЕШНО в базе ДЛЯ ВСЕХ !";
inline constexpr const char* kSettingsFileNotWritten =
    "Настройки НЕ СОХРАНЕНЫ: файл настроек этого компьютера не записан";

// The text of the reset's message.
std::string resetMessage();

// Writes the card's settings file; true when the file was written anew. A write that
// FormSettingsFrozen holds back, or that fails, leaves the old file and gives false.
bool writeCardSettings(model::Session& s, CardDesignHost& card, bool currentGeometry);

// The base saved in full keeping the journal; false, told with the base's write error,
// when it could not be written.
bool saveBaseForAll(model::Session& s);

// FormSettingsFrozen set and this base's card settings file of this computer deleted
// (when it exists).
void resetCardSettingsFile(model::Session& s);

}  // namespace design
