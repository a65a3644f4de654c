#pragma once
// Reading and writing the settings this computer keeps for itself in its program folder:
// the program settings file "kveron.ust" and the program ini file "vortela.ini".

#include <cstdint>
#include <optional>
#include <string>

#include "model/clock.h"
#include "model/program_settings_state.h"

namespace model {

class Session;

// File names in the program folder.
std::string programSettingsPath(const Session& s);
std::string programIniPath(const Session& s);

// Reads "vortela.ini" when it exists; a bad file stops silently, keeping what was read.
void LoadProgramIni(Session& s);
// Writes "vortela.ini" anew; a failure throws std::filesystem::filesystem_error.
void SaveProgramIni(Session& s);
// Prepares the fixed folders, reads "kveron.ust" or creates it, derives the settings that
// depend on it and checks the auto-load base.
void LoadProgramSettings(Session& s);
// Writes "kveron.ust" anew; a failure says "ошибка файла загрузки" and keeps the old file.
void SaveProgramSettings(Session& s);

// A local date and time as the program stores it: day number and fraction of the day.
double dateTimeNumber(const LocalDateTime& t);

// Settings files are replaced whole: a temporary file beside the target, then a rename, so a
// failed write keeps the old file. Throws std::filesystem::filesystem_error.
void writeSettingsFile(const std::string& path, const std::string& bytes);
// The bytes of a file, or nullopt when it is no file or cannot be read.
std::optional<std::string> readSettingsFile(const std::string& path);

}  // namespace model
