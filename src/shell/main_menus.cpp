/*
 * Builds the names of indexed controls, steps the view modes and holds the entries of the help and
 * settings menus. VID7_Click stores a stepped mode and then lays the window out by it, while the
 * hover code addresses its labels and frames through the built names. The tables are constant and
 * handed out by reference, so callers share one copy that lasts as long as the program.
 */
#include "shell/main_menus.h"

namespace shell {

// The index is not checked: 7 with "fm3" gives "fm3(7)", and -1 gives "fm3(-1)", so the caller
// keeps it in range.
std::string indexedName(std::string_view family, int index) {
  return std::string(family) + "(" + std::to_string(index) + ")";
}

// Only 2 wraps, the last mode VID331 has a case for; -1 becomes 0.
int NextStartViewMode(int mode) { return mode == 2 ? 0 : mode + 1; }

// Wraps one step later, since VID332 also has a case for mode 3.
int NextMenuViewMode(int mode) { return mode == 3 ? 0 : mode + 1; }

const std::array<HelpMenuItem, kHelpMenuItemCount>& helpMenuItems() {
  // An empty pair of braces is a separator, with all three texts empty. Keep the count in the
  // header in step with the rows: too many do not compile, too few leave blank items at the end.
  static constexpr std::array<HelpMenuItem, kHelpMenuItemCount> kItems{{
      {"TABF", "ТАБЛИЦА - табличная форма работы с данными", "TAB"},
      {"MULTI77", "АНКЕТА - ОКНО с меню анкетных форм ведения  даннных", "ANK"},
      {},
      {"Oshib", "Как правильно создать таблицу базы данных", "C1"},
      {"TablExl1", "ИМПОРТ - как установить таблицу данных из Excel", "U2"},
      {},
      {"VIB777", "В Ы Б О Р К И - любые выборки для ВСЕХ опкраций", "VIB"},
      {},
      {"ProstStat", "1-2 ПАРАМЕТРИЧЕСКАЯ ДОКАЗАТЕЛЬНАЯ  СТАТИСТИКА", "S3"},
      {"STATO", "СТАТИСТИКА ОБЩАЯ в таблице", "S4"},
      {"KORR", "КОРРЕЛЯЦИЯ с достоверностью и картинками", "K5"},
      {"DRKK", "Достоверность разности между качественными состояниями", "D6"},
      {"DRG2", "Достоверность разности между 2 выборками", "D7"},
      {"DRZ7", "Достоверность разности ЗАВИСИМЫХ групп (ДО и ПОСЛЕ)", "D8"},
      {"KAPL77", "Вероятностные таблицы и графики Каплан-Мейера", "V9"},
      {"TAB77", "Количественные таблицы", "T10"},
      {},
      {"PODGOT", "РФА - как поодготовить КАЧЕСТВЕННЫЕ параметры к анализу в РФА", "D11"},
      {"FFRFA", "РФА - регрессионно-факторный анализ (РФА)", "R12"},
      {"F_RFA", "РФА - Этапы работы в РФА", "R13"},
      // Two items of one caption, each with its own topic.
      {"NELIN", "РФА - ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ функции РФА", "O14"},
      {"OZA", "РФА - ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ функции РФА", "O15"},
      {"MEDprog", "РФА - АВТО-ПРОГНОЗ по функциям РФА МЕДИЦИНА", "MPROG16"},
      {"PROrfa7", "РФА - АВТО-ПРОГНОЗ по функциям РФА ЭКОНОМИКА", "VPROG16"},
      {"PPRFA", "РФА - ПРИМЕРЫ", "P17"},
      {"PRrfa", "РФА - Пример оформления научных статей РФА", "P18"},
      {},
      {"PATCVID", "Свидетельство о регистрации программы", "PAT"},
      {},
      {"SUBDD", "СУБД - ведение данных и документов", "S19"},
      {"SUBD7", "СУБД - сетевая сотовая СУБД", "S20"},
  }};
  return kItems;
}

const std::array<SettingsMenuItem, kSettingsMenuItemCount>& settingsMenuItems() {
  // The last value is a section number, not a row position: the fourth row opens section 8.
  // settingsSection_Click sends a negative one to LLLLN_Click, which opens the window without
  // choosing a section.
  static constexpr std::array<SettingsMenuItem, kSettingsMenuItemCount> kItems{{
      {"LLLLN0", "ВСЕ настройки", -1},
      {"NASTR0", "Общие настройки", 0},
      {"NASTR2", "Настройки МУЛЬТИ-ФОРМЫ АНКЕТ и ГРАФИКОВ", 2},
      {"NASTR8", "Настройка ДОКУМЕНТОВ", 8},
      {"NASTR9", "Настройка ПЕЧАТИ ДОКУМЕНТОВ", 9},
  }};
  return kItems;
}

}  // namespace shell
