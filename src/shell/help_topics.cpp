/*
 * Holds the list of help sections and the table of topics, and works out what the help windows
 * show and where. A choice in the list goes through chooseSection(), which records it in
 * HelpState; prepareTopic() then reads HelpTopicCode from that state, looks the topic up and
 * settles its titles, link and page file. The two tables are tied together by topic code and by
 * section index, so they have to be changed together. The remaining functions are plain arithmetic
 * on twips for sizing, scaling and scrolling a page, and keep no state between calls.
 */
#include "shell/help_topics.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "model/twips.h"
#include "services/help_state.h"

namespace shell {

namespace {

// Each entry is the list text, the topic code and whether it is a heading. The position is the
// section's identity: chooseSection() takes it, layoutSections() tests ranges of it and the topics
// below store it as their item. Inserting an entry in the middle therefore means renumbering all
// of these.
constexpr std::array<HelpSection, kHelpSectionCount> kSections{{
    {"РАБОТА С ДАННЫМИ", "", true},  // 0
    {"АНКЕТА (СУБД) - ОКНО с меню СТАТИЧЕСКИХ и ДИНАМИЧЕСКИХ (графики) ФОРМ ведениея (регистрации) данных", "ANK",
     false},                                                                                                       // 1
    {"ТАБЛИЦА (АНАЛИЗ) - табличная форма работы с данными - арифметические операции со столбцами", "TAB", false},  // 2
    {"СОЗДАТЬ БАЗУ ДАННЫХ", "", true},                                                                             // 3
    {"Как правильно создать таблицу (анкету) базы данных для ЛЮБОГО анализа", "C1", false},                        // 4
    {"ИМПОРТ ДАННЫХ - как установить в СУБД VORTELA таблицу данных из приложений Windows (Excel, Access...)", "U2",
     false},                                                                     // 5
    {"ВЫБОРКИ ДАННЫХ", "", true},                                                // 6
    {"ВЫБОРКИ ДАННЫХ для ВСЕХ операций данных СУБД и АНАЛИТИКИ", "VIB", false},  // 7
    {"ОДНОПАРАМЕТРИЧЕСКАЯ доказательная СТАТИСТИКА", "", true},                  // 8
    {"Простая 1-2 параметрическая доказательная статистика В ТАБЛИЦАХ с ГОТОВЫМИ ГРАФИКАМИ и ГИСТОГРАММАМИ", "S3",
     false},                                                                                // 9
    {"СТАТИСТИКА ОБЩАЯ в таблице для любых выборок", "S4", false},                          // 10
    {"КОРРЕЛЯЦИЯ с расчётом достоверности и картинками", "K5", false},                      // 11
    {"Достоверность разности между качественными состояниями", "D6", false},                // 12
    {"Достоверность разности между 2 выборками", "D7", false},                              // 13
    {"Достоверность разности между ЗАВИСИМЫМИ группами", "D8", false},                      // 14
    {"Вероятностные таблицы и графики Каплан-Мейера", "V9", false},                         // 15
    {"Количественные таблицы", "T10", false},                                               // 16
    {"РФА - МНОГОПАРАМЕТРИЧЕСКАЯ доказательная СТАТИСТИКА СИСТЕМНЫХ ПРОЦЕССОВ", "", true},  // 17
    {"РФА - как разложить качество с >2 состояниями как 2-х значные факторы в конец базы для работы в РФА", "D11",
     false},                                                                                                     // 18
    {"РФА - получение весовых функций РФА на форме РФА", "R12", false},                                          // 19
    {"РФА - этапы РФА - оценка эффективности и создание систем высокоточного расчёта критериев", "R13", false},  // 20
    {"РФА - ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ весовые функции РФА n-го порядка", "O14", false},                           // 21
    {"РФА - ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ весовые функции РФА n-го порядка", "O15", false},                           // 22
    {"РФА - Созание систем высокоточного прогноза на функциях РФА (медицина)", "MPROG16", false},                // 23
    {"РФА - Созание систем высокоточного прогноза на функциях РФА (экономика)", "VPROG16", false},               // 24
    {"РФА - Примеры научных работ на РФА в разных областях медицины", "P17", false},                             // 25
    {"РФА - Пример оформления научных статей РФА - ОПРЕДЕЛЕНИЕ КРИТЕРИЕВ РФА", "P18", false},                    // 26
    {"", "", false},                                        // 27: no text
    {"С У Б Д", "", true},                                  // 28
    {"СУБД - Сетевая сотовая СУБД VORTELA", "S19", false},  // 29
    {"СУБД - Сетевая СУБД VORTELA - может работать как сотовая СУБД с неограниченными ресурсами по объему данных",
     "S20", false},  // 30
}};

// The topics set an upper title each, so that a topic never shows the title of the one
// before it.
constexpr std::array<HelpTopic, 25> kTopics{{
    {"ANK",
     1,
     "АНКЕТА - ОКНО с меню ФОРМ ведениея (регистрации) данных",
     "АНКЕТА - ОКНО с меню СТАТИЧЕСКИХ и ДИНАМИЧЕСКИХ (графики) ФОРМ ведениея (регистрации) данных",
     {}},
    {"TAB", 2, "Табличная форма работы с данными", "Табличная форма работы с данными", {}},
    {"C1",
     4,
     "1. Как правильно создать таблицу базы данных",
     "Как правильно создать таблицу базы данных для ЛЮБОГО анализа",
     {}},
    {"U2",
     5,
     "2. Как установить в СУБД VORTELA таблицу из Excel",
     "Как установить в СУБД VORTELA таблицу данных из приложений Windows (Excel, Access...)",
     {}},
    {"VIB", 7, "ВЫБОРКИ ДАННЫХ", "ВЫБОРКИ ДАННЫХ для ВСЕХ операций данных СУБД и АНАЛИТИКИ", {}},
    {"S3",
     9,
     "4. Простая доказательная статистика",
     "Простая 1-2 параметрическая статистика В ТАБЛИЦАХ с ГОТОВЫМИ ГРАФИКАМИ и ГИСТОГРАММАМИ",
     {}},
    {"S4", 10, "СТАТИСТИКА ОБЩАЯ в таблице", "СТАТИСТИКА ОБЩАЯ в таблице для любых выборок", {}},
    {"K5",
     11,
     "КОРРЕЛЯЦИЯ с расчётом достоверности и картинками",
     "КОРРЕЛЯЦИЯ с расчётом достоверности и картинками",
     {}},
    {"D6",
     12,
     "Достоверность разности между качественными состояниями",
     "Достоверность разности между качественными состояниями",
     {}},
    {"D7", 13, "Достоверность разности между 2 выборками", "Достоверность разности между 2 выборками", {}},
    {"D8",
     14,
     "Достоверность разности между ЗАВИСИМЫМИ группами",
     "Достоверность разности между ЗАВИСИМЫМИ группами",
     {}},
    {"V9", 15, "Вероятностные таблицы и графики Каплан-Мейера", "Вероятностные таблицы и графики Каплан-Мейера", {}},
    {"T10", 16, "Количественные таблицы", "Количественные таблицы", {}},
    {"D11",
     18,
     "3. РФА - как поодготовить данные к анализу в РФА",
     "РФА - как разложить качество с >2 состояниями как 2-х значные факторы в конец базы для работы в РФА",
     {}},
    {"R12", 19, "5. РФА - регрессионно-факторный анализ", "РФА - получение весовых функций РФА на форме РФА", {}},
    {"R13",
     20,
     "6. РФА - ЭТАПЫ РФА ",
     "Этапы РФА - оценка эффективности и создание систем высокоточного расчёта критериев",
     {}},
    {"O14", 21, "РФА - ОПТИМИЗАЦИЯ", "ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ весовые функции РФА n-го порядка", {}},
    {"O15", 22, "РФА - ОПТИМИЗАЦИЯ", "ОПТИМИЗАЦИЯ - НЕЛИНЕЙНЫЕ весовые функции РФА n-го порядка", {}},
    {"MPROG16",
     23,
     "Автоматический высокоточный прогноз",
     "Созание систем высокоточного прогноза на функциях РФА (медицина)",
     {}},
    {"VPROG16",
     24,
     "Автоматический высокоточный прогноз",
     "Созание систем высокоточного прогноза на функциях РФА (экономика)",
     {}},
    {"P17", 25, "РФА - ПРИМЕРЫ", "Примеры научных работ на РФА в разных областях медицины", {}},
    {"P18", 26, "РФА - ПРИМЕРЫ", "Пример оформления научных статей РФА - ОПРЕДЕЛЕНИЕ КРИТЕРИЕВ РФА", {}},
    // The program has no registration certificate: its page says what the program is instead.
    {"PAT", 27, "РЕГИСТРАЦИЯ ПРОГРАММЫ", "О программе VORTELA: версия, папки и как сослаться на её результат", {}},
    {"S19", 29, "СУБД - Сетевая сотовая СУБД VORTELA", "СУБД - работа с данными и документами", {}},
    {"S20",
     30,
     "СУБД - Сетевая сотовая СУБД VORTELA",
     "СУБД - Сетевая СУБД VORTELA - может работать как сотовая СУБД с неограниченными ресурсами по объему данных",
     {}},
}};

}  // namespace

const std::array<HelpSection, kHelpSectionCount>& helpSections() { return kSections; }

// Places the sections visible in a mode one pitch apart and sets a window height to suit. Mode 0
// shows the whole list, mode 1 sections 6 to 16, and mode 2 sections 6, 7 and 17 to 27.
SectionLayout layoutSections(int mode) {
  SectionLayout out;
  int pitch = 0;
  switch (mode) {
    case 0:
      pitch = 350;
      out.windowHeight = 12200;
      break;
    case 1:
      pitch = 500;
      out.windowHeight = 7000;
      break;
    case 2:
      pitch = 500;
      out.windowHeight = 7500;
      break;
    // An unknown mode gives no rows and leaves the window height at its default.
    default: return out;
  }
  int row = 0;
  for (int i = 0; i < kHelpSectionCount; ++i) {
    // The bounds are positions in kSections. Section 27 has no text but still takes up a row in
    // modes 0 and 2.
    const bool shown =
        mode == 0 || (mode == 1 && i >= 6 && i <= 16) || (mode == 2 && (i == 6 || i == 7 || (i >= 17 && i <= 27)));
    if (!shown) continue;
    // Counting shown rows instead of using i closes the gaps left by hidden sections, and raising
    // the count first leaves one pitch free at the top. In mode 2, section 17 is the third row
    // shown, so it lies at 3 * 500 = 1500.
    ++row;
    out.rows.push_back({i, row * pitch});
  }
  return out;
}

// Returns the topic code to open, or nothing when the section has no topic. Section 4 sets
// HelpTopicCode to "C1" and returns it; section 3 is a heading and returns nothing.
std::optional<std::string> chooseSection(services::HelpState& help, int k) {
  // An index outside the list leaves the help state untouched.
  if (k < 0 || k >= kHelpSectionCount) return std::nullopt;
  // The selection is stored before the heading test, so clicking a heading still moves it while
  // HelpTopicCode keeps the earlier topic.
  help.HelpSelectedItem = static_cast<std::int16_t>(k);
  const HelpSection& section = kSections[static_cast<std::size_t>(k)];
  if (section.heading || section.code.empty()) return std::nullopt;
  help.HelpTopicCode = std::string(section.code);
  return help.HelpTopicCode;
}

// The match is exact, including case. The result points into the constant table, so it stays valid
// for the whole run and must not be freed; an unknown or empty code gives null.
const HelpTopic* findHelpTopic(std::string_view code) {
  const auto it = std::find_if(kTopics.begin(), kTopics.end(), [&](const HelpTopic& t) { return t.code == code; });
  return it == kTopics.end() ? nullptr : &*it;
}

// Expects HelpTopicCode to be set beforehand. For a code not in the table, the titles and the
// selected item keep their earlier values, yet a page path is still built from the code, so a page
// file can be shown without a table entry.
TopicPage prepareTopic(services::HelpState& help, const std::string& dataFolder, TopicTitles& titles) {
  // Cleared first so that an unknown code cannot keep the link, and with it the copy button, of
  // the topic shown before.
  help.HelpWebLink.clear();
  // The page paths below are made by plain joining, so the folder must end in a slash: "data/help"
  // becomes "data/help/". An empty folder stays empty, which makes the path relative to the
  // current directory and not to the root.
  help.HelpFolder = dataFolder.empty() || dataFolder.back() == '/' ? dataFolder : dataFolder + "/";
  const std::string& code = help.HelpTopicCode;
  if (const HelpTopic* topic = findHelpTopic(code)) {
    titles.upper = std::string(topic->upperTitle);
    titles.lower = std::string(topic->lowerTitle);
    // Brings the list's selection into step when a topic was opened by its code and not from the
    // list: "C1" selects section 4. "PAT" selects section 27, which has no code of its own, so
    // chooseSection() cannot open that topic.
    help.HelpSelectedItem = static_cast<std::int16_t>(topic->item);
    help.HelpWebLink = std::string(topic->webLink);
  }
  TopicPage page;
  page.fileName = code + ".gif";
  page.path = help.HelpFolder + page.fileName;
  // A picture page of the topic, where there is one, comes first; else the page rendered from
  // the program's own text. Neither there: the picture page is the one told missing.
  std::error_code ec;
  // With the error_code overload a failed check does not throw; it counts as not found and the
  // .png is tried.
  if (!std::filesystem::exists(page.path, ec)) {
    const std::string rendered = help.HelpFolder + code + ".png";
    // Without the test for an empty code, a file named just ".png" could be taken for a page.
    if (!code.empty() && std::filesystem::is_regular_file(rendered, ec)) {
      page.fileName = code + ".png";
      page.path = rendered;
    }
  }
  page.copyButton = !help.HelpWebLink.empty();
  return page;
}

std::string missingPageMessage(const std::string& path) { return "ПРОСТИТЕ! - НЕ ВИЖУ ФАЙЛА СПРАВКИ -  " + path; }

// The width is held between 13000 and kMaxTwips, while the height has only a lower bound: 12000 x
// 9000 becomes 13000 x 10000.
TwipsSize limitViewerSize(TwipsSize size) {
  size.width = std::clamp(size.width, 13000, model::kMaxTwips);
  size.height = std::max(size.height, 10000);
  return size;
}

// The height left for a scaled page between its top and the bottom panel, less a fixed 700. A
// window of 10000 with the page at 1000 and a panel of 800 leaves 7500. The result is not clamped,
// so a very low window can give zero or less.
int scaledPageHeight(int windowHeight, int pageTop, int bottomPanelHeight) {
  return windowHeight - pageTop - bottomPanelHeight - 700;
}

// The aspect is width divided by height, so a height of 7500 at 1.4 gives a width of 10500.
int scaledPageWidth(int scaledHeight, double aspect) { return static_cast<int>(std::lround(scaledHeight * aspect)); }

// Chooses between the natural page and the scaled copy. With a natural height of 9000 and a scaled
// height of 7500 the box is offered: ticked, it shows the scaled copy with the hint; cleared, the
// natural page with the arrows.
PageView pageView(int naturalHeight, int scaledHeight, bool autoSizeChecked) {
  PageView v;
  // A page exactly as high as the space counts as fitting, so it gets neither the box nor the
  // arrows, and the state of the box is ignored.
  if (naturalHeight > scaledHeight) {
    v.autoSizeBox = true;
    v.scaled = v.hint = autoSizeChecked;
    v.natural = v.arrows = !autoSizeChecked;
  } else {
    // A scaled copy left from a taller page would show under the natural one.
    v.natural = true;
  }
  return v;
}

// Shrinks a page to the available width in proportion and never enlarges it: 12000 x 9000 in a
// width of 9000 is scaled by 0.75 to 9000 x 6750.
TwipsSize fittedPageSize(TwipsSize natural, int availableWidth) {
  // Sizes of zero or less are returned unchanged, which also keeps the division below from meeting
  // a zero width.
  if (natural.width <= availableWidth || natural.width <= 0 || availableWidth <= 0) return natural;
  const double scale = static_cast<double>(availableWidth) / natural.width;
  // A very wide, flat page could round to a height of 0; at least 1 is kept.
  return {availableWidth, std::max(1, static_cast<int>(std::lround(natural.height * scale)))};
}

// Scrolls by any distance, towards the end of the page when delta is positive, and stops at either
// end.
int scrolledPageTopBy(int top, int pageHeight, int delta, int viewBottom) {
  // At this top the page's lower edge meets viewBottom: a page of 9000 in a view ending at 6000
  // may rise to -3000. For a page shorter than the view the difference would exceed kPageTop;
  // taking the smaller value pins such a page at kPageTop and keeps the bounds of clamp in order,
  // which it requires.
  const int lowest = std::min(kPageTop, viewBottom - pageHeight);
  return std::clamp(top - delta, lowest, kPageTop);
}

// Scrolls by a third of the page's height per step, cut short at the ends.
int scrolledPageTop(int top, int pageHeight, bool down, int viewBottom) {
  const int step = pageHeight / 3;
  // The inner min keeps a step down from ever moving the page the wrong way when it is shorter
  // than the view or already past its end. For a page of 9000 at -2500 in a view ending at 6000,
  // the full step would reach -5500, but the result is -3000.
  if (down) return std::max(top - step, std::min(top, viewBottom - pageHeight));
  return std::min(top + step, kPageTop);
}

// Turns a scroll bar value into the page's left edge, which rests at 200 for value 0. Each unit
// moves the page left by 11000 / aspect: at an aspect of 2, value 1 gives 200 - 5500 = -5300.
int scrolledPageLeft(int value, double aspect) {
  if (aspect <= 0) return 200;
  return static_cast<int>(std::lround(200 - value * 11000.0 / aspect));
}

// The inverse of scrolledPageLeft(): the smallest bar value that brings the page's right edge into
// view. The 200 and 11000 have to stay the same in both functions.
int horizontalScrollMax(int pageWidth, int viewWidth, double aspect) {
  const int beyond = pageWidth + 200 - viewWidth;
  // Zero means there is nothing to scroll: the page with its margin of 200 fits, or the aspect is
  // unusable.
  if (beyond <= 0 || aspect <= 0) return 0;
  // Rounding up makes the last value reach far enough. A page of 20000 in a view of 13000 at an
  // aspect of 2 lies 7200 beyond, which is 1.31 units and becomes 2; with 1, the right edge would
  // still be 1700 outside.
  return static_cast<int>(std::ceil(beyond * aspect / 11000.0));
}

}  // namespace shell
