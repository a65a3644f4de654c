#include "settings/save_changes.h"

#include <algorithm>
#include <stdexcept>

#include "model/allocation.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "model/settings_description.h"
#include "services/structure_editing.h"
#include "services/structure_save.h"

namespace settings {

namespace {

class BusyPointer {
 public:
  explicit BusyPointer(model::ShellHooks& shell) : shell_(shell) { shell_.setBusyPointer(true); }
  ~BusyPointer() { shell_.setBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  model::ShellHooks& shell_;
};

}  // namespace

bool programEnding(const model::Session& s) { return s.shellState.exiting || s.unloadingForms() || s.quitRequested(); }

std::vector<std::string> baseDescriptionTexts(model::Session& s) {
  std::vector<std::string> texts;
  try {
    for (model::SettingsDescription::Section& section : model::describeSettings(s).sections)
      texts.push_back(std::move(section.text));
  } catch (const std::out_of_range&) {
    return {};  // no base was read: it describes nothing
  }
  return texts;
}

namespace {

// The user's name of what a section of the base file holds.
const char* partName(std::string_view section) {
  static constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"parameters", "анкета (параметры, их типы и подпункты)"},
      {"base settings", "настройки базы"},
      {"list tables", "настройки списков карточки"},
      {"state table", "анкета (параметры, их типы и подпункты)"},
      {"chart ranges", "диапазоны графиков"},
      {"base options", "настройки базы"},
      {"parameter marks", "отметки параметров"},
      {"card pages", "страницы карточки"},
      {"forecasts", "функции прогноза"},
      {"lists", "списки выборки"},
      {"documents", "документы"},
  };
  for (const auto& [name, words] : kNames)
    if (name == section) return words;
  return "настройки базы";
}

}  // namespace

std::vector<std::string> unsavedParts(model::Session& s) {
  model::SettingsDescription now;
  try {
    now = model::describeSettings(s);
  } catch (const std::out_of_range&) { return {}; }
  const model::SettingsDescription& file = s.storage.settingsAsRead;
  // The description's sections are the file's, less the records and their flags.
  std::vector<std::string_view> names;
  for (const model::SectionCodec& section : model::baseFileSections())
    if (std::string_view(section.name) != "records" && std::string_view(section.name) != "record flags")
      names.push_back(section.name);
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < now.sections.size() && i < names.size(); ++i) {
    if (i < file.sections.size() && file.sections[i].text == now.sections[i].text) continue;
    const std::string part = partName(names[i]);
    if (std::find(parts.begin(), parts.end(), part) == parts.end()) parts.push_back(part);
  }
  return parts;
}

std::string saveQuestionText(model::Session& s) {
  const std::vector<std::string> parts = unsavedParts(s);
  std::string text = "Не сохранены в файле базы: ";
  if (parts.empty()) {
    text += "изменения анкеты и настроек базы";
  } else {
    for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  }
  return text + ".\nОни записываются в базу только кнопкой SAVE.";
}

void dropUnusedMenuRows(model::Base& b) {
  int highest = 1;
  const auto& names = b.StateNames;
  const int rows = std::min<int>(b.MenuRowCount, names.upper2());
  for (int p = 1; p <= b.ParamCount; ++p) {
    for (int k = std::min(rows, names.lastHeld(p)); k > highest; --k) {
      if (names.inBounds(p, k) && names(p, k).length() > 0) {
        highest = k;
        break;
      }
    }
  }
  b.MenuRowCount = static_cast<std::int16_t>(highest);
}

void SaveChanges::Form_Load() {
  v_.extended = false;
  v_.Cplas.assign("+");
  v_.Ck1 = s_.baseSettings.NoSaveBackup == 1;
  v_.Ck1Caption.assign(kNoBackupCaption).append(" в папку - ").append(s_.storage.paths.BackupFolder);
}

void SaveChanges::Cplas_Click() {
  v_.extended = v_.Cplas == "+";
  v_.Cplas = v_.extended ? "-" : "+";
}

void SaveChanges::Ck1_MouseUp(bool checked) {
  // Kept with the base: it holds from the next save on.
  s_.baseSettings.NoSaveBackup = checked ? 1 : 0;
  v_.Ck1 = checked;
}

void SaveChanges::Command1_Click() {
  model::RecountParameters(s_.base);
  s_.dialogs().message(kParamsDroppedText);
}

void SaveChanges::UDAL_PUNKT_Click() {
  dropUnusedMenuRows(s_.base);
  s_.dialogs().message(kMenuRowsDroppedText);
}

void SaveChanges::UnlA_A_Click() {
  if (programEnding(s_)) forgetAtEnd();
}

void SaveChanges::forgetAtEnd() { s_.storage.TableStructureEdited = 0; }

void SaveChanges::readAgain() {
  s_.storage.TableStructureEdited = 0;
  model::LoadDatabase(s_);
  host_.tableFollowBase();
}

bool SaveChanges::saveInFull() {
  host_.tableWritePending();
  s_.dialogs().message(model::kReloadEverywhereText);
  model::Base& b = s_.base;
  // A column typed into before it was named keeps its values.
  services::RecountParametersKeepingValues(b);
  model::RecountRecords(b, s_.storage);
  s_.storage.LastRecordToSave = b.RecordCount;
  // Under the journal lock the save reads in what the other workstations journaled, writes
  // the whole base and empties the journal and the allocator under a new generation.
  if (!model::SaveDatabase(s_, s_.storage.paths.BasePath, 1)) {
    // A base saved in full elsewhere meanwhile has been told; anything else is a failure of
    // the write. Either way the changes stay in memory for another choice.
    if (!s_.journal.staleBase) s_.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  readAgain();
  model::SaveProgramSettings(s_);
  return true;
}

bool SaveChanges::saveInPlace() {
  host_.tableWritePending();
  s_.storage.LastRecordToSave = s_.storage.SavedRecordCount;
  const bool saved = model::saveSettingsChange(s_);
  // A base saved elsewhere meanwhile is read again by the save.
  host_.tableFollowBase();
  // A change that could not be carried into a base saved elsewhere meanwhile stays in memory:
  // the user was told to read the base again, and nothing failed to be written.
  if (!saved && !s_.journal.staleBase) s_.dialogs().message(model::kBaseWriteErrorText);
  return saved;
}

DialogEnd SaveChanges::SOXP_Click(int index) {
  if (s_.loadFlags.BaseOpened == 0) {
    s_.dialogs().message(kNoBaseText);
    return DialogEnd::Closes;
  }
  const BusyPointer busy(s_.shell());
  switch (index) {
    case 0:
      if (!saveInFull()) return DialogEnd::Stays;
      break;
    case 1:
      host_.tableWritePending();
      readAgain();
      break;
    case 3:
      // Lines journaled before a change of the structure would land in the wrong cells at the
      // next read: while the structure is changed the network save is the full one.
      if (services::structureChanged(s_) ? !saveInFull() : !saveInPlace()) return DialogEnd::Stays;
      break;
    case 4:
      if (programEnding(s_)) forgetAtEnd();
      break;
    default: return DialogEnd::Stays;
  }
  return DialogEnd::ClosesWithCard;
}

}  // namespace settings
