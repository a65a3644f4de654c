#include "services/new_bases.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "model/allocation.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/recent_bases.h"
#include "model/card_colours.h"
#include "model/cp1251.h"
#include "model/file_dialog.h"
#include "model/file_ops.h"
#include "model/form_settings.h"
#include "model/paths.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "model/settings_sections.h"
#include "model/text_base.h"
#include "services/card_state.h"
#include "services/clipboard_tables.h"
#include "services/value_format.h"

namespace services {

using model::Cell;
using model::Session;

namespace {

constexpr const char* kSaveFailed = "ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ";
constexpr std::uint32_t kButtonFace = 0x8000000Fu;
// The name a questionnaire from the clipboard is proposed beside the open base.
constexpr std::string_view kQuestionnaireSuffix = "_анкета";
constexpr const char* kOpenBaseTargetText =
    " - файл открытой базы данных или её служебный файл: новую базу в него записать нельзя";

// The name with its extension replaced by ext (one appended when the file name has none).
std::string withExtension(const std::string& path, const std::string& ext) {
  const std::string old = model::extensionOf(path);
  if (old.empty() && (path.empty() || path.back() != '.')) return path + "." + ext;
  return path.substr(0, path.size() - old.size()) + ext;
}

void countersToRecordCount(Session& s) {
  model::StorageState& st = s.storage;
  st.RecordsAtLoad = st.SavedRecordCount = st.LastRecordToSave = s.base.RecordCount;
}

// A full save of the base under BasePath, with the counters the save-as command sets around
// it; a failure is told.
bool saveInFull(Session& s) {
  const model::StorageState& st = s.storage;
  // Nothing read and nothing new to write: there is no base to save.
  if (st.ForceSave <= 0 && model::numericValue(st.BaseOpenForSave) < 1) return false;
  countersToRecordCount(s);
  if (!model::SaveDatabase(s, st.paths.BasePath, 1)) {
    s.dialogs().message(kSaveFailed);
    return false;
  }
  countersToRecordCount(s);
  return true;
}

// The settings a new base is given, kept so that a cancelled creation can put them back.
struct NewBaseSettings {
  std::int16_t BaseOpened;
  std::int16_t DataBackOn;
  Cell DataBackColour;
  std::int16_t ForceSave;
  Cell BaseOpenForSave;
  std::int16_t ViewLockColumn;
  std::int16_t SecondPageKind;

  explicit NewBaseSettings(const Session& s)
      : BaseOpened(s.loadFlags.BaseOpened),
        DataBackOn(s.baseSettings.DataBackOn),
        DataBackColour(s.baseSettings.DataBackColour),
        ForceSave(s.storage.ForceSave),
        BaseOpenForSave(s.storage.BaseOpenForSave),
        ViewLockColumn(s.baseSettings.ViewLockColumn),
        SecondPageKind(s.base.PageKinds.inBounds(1) ? s.base.PageKinds(1) : 0) {}
  void restore(Session& s) const {
    s.loadFlags.BaseOpened = BaseOpened;
    s.baseSettings.DataBackOn = DataBackOn;
    s.baseSettings.DataBackColour = DataBackColour;
    s.storage.ForceSave = ForceSave;
    s.storage.BaseOpenForSave = BaseOpenForSave;
    s.baseSettings.ViewLockColumn = ViewLockColumn;
    if (s.base.PageKinds.inBounds(1)) s.base.PageKinds(1) = SecondPageKind;
  }
};

// The first question of the new-base commands; NewBaseCreated keeps its answer (1 = OK).
bool askNewBase(Session& s, const std::string& text, const std::string& title) {
  const bool ok = s.dialogs().message(text, model::Buttons::OkCancel, title) == model::Answer::Ok;
  s.storage.NewBaseCreated = ok ? 1 : 2;
  return ok;
}

void setNewBaseColours(Session& s) {
  s.baseSettings.DataBackOn = 1;
  s.baseSettings.DataBackColour = model::colourCell(kButtonFace);
}

// The lines of a clipboard text: CR LF, CR or LF end a line, empty lines are dropped, and a
// last line counts without a line end.
std::vector<std::string_view> clipboardLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > start) lines.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return lines;
}

bool isNameLine(std::string_view line) { return line.front() != ' ' && line.front() != '\t'; }
bool blankOrTabOnly(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

std::string saveAsFilter(std::string_view ext) {
  const std::string e(ext);
  return "Сохранить базу и настройки (работа в сети) *." + e + " (VORTELA)|*." + e +
         "|Сохранить ВСЕ (без работы в сети) *." + e + " (VORTELA)|*." + e +
         "|*.txt (качество-текст)|*.txt|*.txt (качество-кодификатор)|*.txt";
}

namespace {

// The open base's folder and name with suffix, then 2, 3, ... while such a file exists.
std::string nameBesideOpenBase(const Session& s, std::string_view suffix, const std::string& ext) {
  const std::string& base = s.storage.paths.BasePath;
  std::string folder = model::FolderOf(base);
  if (!folder.empty()) folder += "/";
  const std::string file = base.substr(folder.size());
  const std::string fileExt = model::extensionOf(file);
  const std::string stem = fileExt.empty() ? file : file.substr(0, file.size() - fileExt.size() - 1);
  const std::string first = folder + stem + std::string(suffix);
  std::string name = first + "." + ext;
  for (int n = 2; model::fileExists(name) && n < 1000; ++n) name = first + std::to_string(n) + "." + ext;
  return name;
}

// Where a base of its own is first proposed: the user's home folder, where the file manager
// shows it (the program's settings folder lies under a hidden one), or the program folder
// where there is no home.
std::string newBaseFolder(const Session& s) {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0' && model::folderExists(home)) {
    std::string folder = home;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder == "/" ? folder : folder + "/";
  }
  return s.paths().programFolderSlash();
}

// The save-as command; with newBaseSuffix the structure in memory is a new base that may not
// take the open base's file or one of its companions.
SaveAsOutcome saveAs(Session& s, const std::optional<std::string_view>& newBaseSuffix) {
  model::BasePaths& p = s.storage.paths;
  const std::string ext = baseExtension(s);
  std::string proposed;
  // Only a base that is loaded has a file and companions of its own to keep.
  const bool keepOpenBase = newBaseSuffix && s.loadFlags.BaseLoaded >= 1;
  if (s.loadFlags.BaseLoaded < 1) {
    const std::string dot = s.programSettings.BaseExtensionDot.empty() ? "." + ext : s.programSettings.BaseExtensionDot;
    p.BasePath = newBaseFolder(s) + "NEW_BASE_" + std::to_string(s.now().minute) + dot;
    proposed = p.BasePath;
  } else {
    proposed = keepOpenBase ? nameBesideOpenBase(s, *newBaseSuffix, ext) : p.BasePath;
  }
  const model::FileDialogResult chosen =
      model::FileDialog(s, model::kSaveFileDialog, proposed, "Сохранение - " + p.BasePath, saveAsFilter(ext), 1);
  SaveAsOutcome out;
  if (chosen.path.empty()) return out;
  out.ScratchText = chosen.path;
  out.ScratchInt = chosen.filterIndex;
  s.shell().saveAsChosen();

  std::string name = chosen.path;
  const std::string chosenExt = model::lowerText(model::extensionOf(name));
  const bool textExport = chosenExt == "txt" && (out.ScratchInt == 3 || out.ScratchInt == 4);
  // A ".txt" name with a full filter saves the open base in place; a new base takes the base
  // extension instead.
  if (chosenExt != "txt" || (keepOpenBase && !textExport)) {
    const bool otherExtension = chosenExt != model::lowerText(ext);
    if (otherExtension) {
      s.dialogs().message("Неправильное расширение - ставлю стандартное");
      name = withExtension(name, ext);
    }
    if (keepOpenBase && model::isOpenBaseOrCompanion(s, name)) {
      s.dialogs().message("Файл " + name + kOpenBaseTargetText);
      return out;
    }
    if (otherExtension) {
      // The dialog asked about the name as typed; the name now is another file.
      if (model::fileExists(name) && !model::isSameFile(name, p.BasePath) &&
          s.dialogs().message("Файл " + name + " уже существует. Заменить его?", model::Buttons::YesNo, "Сохранение") !=
              model::Answer::Yes)
        return out;
      out.ScratchText = name;
      s.storage.ChosenPath = name;
    }
    if (!model::isSameFile(name, p.BasePath)) {
      std::string folder = model::FolderOf(name);
      if (folder.empty()) folder = ".";
      if (!model::checkBaseFolderWritable(s, folder)) return out;
      // The base takes the new name only once it is written there.
      const model::BasePaths oldPaths = p;
      const model::JournalState oldJournal = s.journal;
      p.BasePath = name;
      model::SetBasePaths(s);
      model::SaveProgramSettings(s);
      out.baseSaved = saveInFull(s);
      if (!out.baseSaved) {
        p = oldPaths;
        s.journal = oldJournal;
        model::SaveProgramSettings(s);
      }
      return out;
    }
  }

  if (out.ScratchInt == 3 || out.ScratchInt == 4) {
    // Filter 3 names quality values by their state texts, filter 4 by their state numbers.
    const int mode = out.ScratchInt == 3 ? model::kTextBaseDisplayed : model::kTextBaseStored;
    model::ExportTextBase(s, mode, name, FormatValue);
    return out;
  }
  out.baseSaved = saveInFull(s);
  return out;
}

}  // namespace

SaveAsOutcome SaveAsDialog(Session& s) { return saveAs(s, std::nullopt); }

SaveAsOutcome SaveAsNewBase(Session& s, std::string_view suffix) { return saveAs(s, suffix); }

void NewEmptyBase(Session& s, const std::function<void(model::Base&)>& shape) {
  if (!askNewBase(s, "Создать НОВУЮ ПУСТУЮ БАЗУ  - НАЗОВИТЕ и СОХРАНИТЕ её в НУЖНУЮ ПАПКУ", "СОЗДАТЬ")) return;
  const NewBaseSettings before(s);
  model::Base& b = s.base;
  // The new base has the structure in memory and no record; the records (and the names and
  // types a caller changes) come back when it is not written.
  const std::int32_t records = b.RecordCount;
  const model::StorageState& st = s.storage;
  const std::array<std::int32_t, 3> counters{st.RecordsAtLoad, st.SavedRecordCount, st.LastRecordToSave};
  model::ValueTableStore values = std::move(b.ValueTable);
  b.ValueTable.redim(values.paramUpper(), values.recordUpper());
  b.RecordCount = 0;
  const model::Vec<Cell> names = b.ParamNames;
  const model::Vec<std::int16_t> types = b.ParamTypes;
  if (shape) shape(b);
  s.loadFlags.BaseOpened = 1;
  setNewBaseColours(s);
  model::applySettingsReadDefaults(s);
  s.storage.ForceSave = 1;
  s.baseSettings.ViewLockColumn = 7;
  if (b.PageKinds.inBounds(1)) b.PageKinds(1) = 2;
  // A text export makes no base to open.
  if (!SaveAsDialog(s).baseSaved) {
    before.restore(s);
    b.ValueTable = std::move(values);
    b.RecordCount = records;
    b.ParamNames = names;
    b.ParamTypes = types;
    s.storage.RecordsAtLoad = counters[0];
    s.storage.SavedRecordCount = counters[1];
    s.storage.LastRecordToSave = counters[2];
    return;
  }
  model::InsertRecentBase(s.programSettings, s.storage.paths.BasePath);
  model::SaveProgramSettings(s);
  model::OpenDatabase(s);
  s.shell().newBaseOpened();
}

void OfferNewBase(Session& s, const model::PlacedWindow* card) {
  if (!askNewBase(s, "Создать НОВУЮ БАЗУ ?", "База данных НЕ ЗАГРУЖЕНА")) return;
  s.dialogs().message("Новая база данных - назовите и сохраните");
  const NewBaseSettings before(s);
  setNewBaseColours(s);
  model::applySettingsReadDefaults(s);
  s.storage.BaseOpenForSave = Cell::number(1);
  s.storage.ForceSave = 1;
  if (!SaveAsDialog(s).baseSaved) {
    before.restore(s);
    return;
  }
  model::LoadDatabase(s);
  model::SaveProgramSettings(s);
  model::SaveFormSettings(s, "A_A", card, card != nullptr ? 1 : 0);
  model::OpenDatabase(s);
}

void BuildExampleBase(Session& s) {
  s.cardState.LayoutGrid = services::CardLayoutGrid{2500, 30, 2, 240, 10};
  model::Base b;
  b.PageCount = 0;
  b.RecordCount = 10;
  b.ParamCount = 14;
  b.MenuRowCount = 100;
  b.ParamReserve = Cell::number(20);
  b.RecordReserve = Cell::number(500);
  b.MenuRowReserve = 100;
  s.baseSettings.PopupRowsPerColumn = 40;
  model::AllocateAll(b);

  namespace T = model::ParamType;
  const struct {
    const char* name;
    std::int16_t type;
    std::vector<const char*> states;
  } params[] = {
      {"№ ID", T::Text, {}},
      {"дата", T::Date, {}},
      {"возраст (число)", T::Number, {}},
      {"пол (качество)", T::Quality, {"муж", "жен"}},
      {"дата рожд. (дата)", T::Date, {}},
      {"Исполнитель (качество)", T::Quality, {"Иванова А.С.", "Петров В.Н.", "Сидорова Е.М."}},
      {"просмотр (качество)", T::Quality, {"Закрыть просмотр", "Разрешить просмотр"}},
      {"picture (pic)", T::Picture, {}},
      {"text2 (txt)", T::Text, {}},
      {"Заключение (txt)", T::Text, {}},
      {"динамика 1 (ДАТА-дин)", T::DynamicDate, {}},
      {"динамика 2 (чис-дин)", T::DynamicNumber, {}},
      {"динамика 3(чис-дин)", T::DynamicNumber, {}},
      {"динамика 4(чис-дин)", T::DynamicNumber, {}},
  };
  b.ParamTypes(0) = T::Text;
  for (int p = 1; p <= 14; ++p) {
    const auto& d = params[p - 1];
    b.ParamNames(p) = Cell::text(d.name);
    b.ParamTypes(p) = d.type;
    for (std::size_t k = 0; k < d.states.size(); ++k)
      b.StateNames(p, static_cast<int>(k) + 1) = Cell::text(d.states[k]);
  }
  model::recountStateCounts(b);
  s.baseSettings.CardBoldAll = 1;
  b.RecordCount = 1;

  // Room for 40 pages; two are used.
  b.PageCount = 40;
  model::AllocMenuPointArrays(b);
  s.header.AutoIdOn = 1;
  s.header.IdByDate = 1;
  b.PageNames(0) = "1 пункт меню";
  b.PageKinds(0) = 0;
  for (int n = 3; n <= 10; ++n) b.PageColumns(n, 0) = static_cast<std::int16_t>(n);
  b.PositionValueHeight(10, 0) = 4610;
  b.PageNames(1) = "2 пункт динамика";
  b.PageKinds(1) = 2;
  for (int n = 3; n <= 6; ++n) b.PageColumns(n, 1) = static_cast<std::int16_t>(n + 8);
  b.PageChartHeight(1) = 2000;
  b.PageCount = 1;

  s.header.CardFormEnabled = 1;
  s.baseSettings.DataBackOn = 1;
  s.baseSettings.CardFontSize = 12;
  s.baseSettings.CardMenuWidth = 3000;
  b.RegDateColumn = 2;
  model::SetDefaultListTables(b);

  b.ForecastStore = std::move(s.base.ForecastStore);
  b.ForecastRows = s.base.ForecastRows;
  s.base = std::move(b);
  model::applySettingsReadDefaults(s);
}

void buildQuestionnaire(model::Base& b, std::string_view text) {
  const std::vector<std::string_view> lines = clipboardLines(text);
  // Counting pass: the parameters, and menu rows for the longest list of states.
  b.MenuRowCount = 100;
  int names = 0;
  int states = 0;
  for (const std::string_view line : lines) {
    if (isNameLine(line)) {
      ++names;
      states = 0;
    } else if (names > 0 && ++states > b.MenuRowCount - 10) {
      b.MenuRowCount = static_cast<std::int16_t>(std::min(states + 10, 32767));
    }
  }
  if (names + 2 > 32767) throw model::AllocationError("too many parameters");
  b.ParamCount = static_cast<std::int16_t>(names + 2);
  b.RecordCount = 1;
  b.PageCount = 0;
  b.RecordReserve = Cell::number(500);
  model::AllocateAll(b);

  b.ValueTable(0, 1) = Cell::text("Первая запись");
  b.PageNames(0) = "1 пункт меню";
  b.ParamNames(1) = Cell::text("№ ID");
  b.ParamTypes(1) = model::ParamType::Text;
  b.ParamNames(2) = Cell::text("дата");
  b.ParamTypes(2) = model::ParamType::Date;
  for (int n = 3; n <= b.ParamCount; ++n) b.PageColumns(n, 0) = static_cast<std::int16_t>(n);

  int p = 2;
  int count = 0;
  for (const std::string_view line : lines) {
    if (isNameLine(line)) {
      ++p;
      count = 0;
      b.ParamNames(p) = Cell::text(std::string(model::trimRight(line)));
      b.ParamTypes(p) =
          model::lowerText(line).find("дата") != std::string::npos ? model::ParamType::Date : model::ParamType::Text;
      continue;
    }
    // Lines above the first name belong to no parameter (not to the date).
    if (p < 3) continue;
    ++count;
    // A line of blanks or TABs only leaves an empty state in its place.
    if (blankOrTabOnly(line)) continue;
    b.StateNames(p, count) = Cell::text(std::string(model::trimSpaces(line)));
    b.ParamTypes(p) = model::ParamType::Quality;
  }
  model::recountStateCounts(b);
  model::SetDefaultListTables(b);
}

void InstallCardFromClipboard(Session& s, const TextClipboard& clipboard) {
  if (s.dialogs().message(" Установить анкету из WORD взятую по команде <COPY>или<КОПИЯ>", model::Buttons::OkCancel,
                          " Установка анкеты") != model::Answer::Ok)
    return;
  model::Base q;
  q.ParamReserve = s.base.ParamReserve;
  q.MenuRowReserve = s.base.MenuRowReserve;
  q.IdColumn = s.base.IdColumn;
  q.RegDateColumn = s.base.RegDateColumn;
  {
    s.shell().setBusyPointer(true);
    struct Restore {
      Session& s;
      ~Restore() { s.shell().setBusyPointer(false); }
    } restore{s};
    try {
      buildQuestionnaire(q, clipboard.text());
    } catch (const model::AllocationError&) {
      s.dialogs().message("Анкета не помещается в памяти компьютера - установка не выполнена");
      return;
    }
  }
  s.dialogs().message("Установка прошла успешно - теперь сохраните базу в отдельную папку");

  // The base in memory comes back when the questionnaire is not saved.
  model::Base before = std::move(s.base);
  const std::int16_t baseOpened = s.loadFlags.BaseOpened;
  const std::uint8_t cardFormEnabled = s.header.CardFormEnabled;
  q.ForecastStore = before.ForecastStore;
  q.ForecastRows = before.ForecastRows;
  s.base = std::move(q);
  s.loadFlags.BaseOpened = 1;
  s.header.CardFormEnabled = 1;
  const std::int16_t forceSave = s.storage.ForceSave;
  // The questionnaire is written even when no base was read before.
  s.storage.ForceSave = 1;
  if (!SaveAsNewBase(s, kQuestionnaireSuffix).baseSaved) {
    s.base = std::move(before);
    s.loadFlags.BaseOpened = baseOpened;
    s.header.CardFormEnabled = cardFormEnabled;
    s.storage.ForceSave = forceSave;
    return;
  }
  model::LoadDatabase(s);
  model::SaveProgramSettings(s);
  s.dialogs().message(
      "Установите (скорректируйте) ТИП параметров <ЧИСЛО> и <ДАТА> (по умолчанию при установке ТИП - "
      "<КАЧЕСТВО>(с подпунктами) и <ТЕКСТ>)");
  s.shell().questionnaireInstalled();
}

}  // namespace services
