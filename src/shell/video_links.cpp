/*
 * Computes the layout of the video window's folding panels and looks up its links; nothing here
 * moves a panel, that is left to the caller. The folding state lives in
 * HelpState::VideoPanelFlags, where element k is 1 for an open panel k. toggleVideoPanel and
 * setAllVideoPanels change those flags but compute no positions, so stackVideoPanels has to be run
 * on the flags afterwards. videoSectionView is a second route to a layout, chosen by section
 * instead of by flags. Links are found by their position in a constant table.
 */
#include "shell/video_links.h"

#include <algorithm>

#include "services/help_state.h"
#include "model/session.h"

namespace shell {

namespace {

using K = VideoLinkKind;

// The link labels by index: panel, kind, caption. No video and no web page comes with the
// program: a link says so (tellNoVideo); the criteria links open the board. Label 52, which
// would show the program's web site, shows nothing.
constexpr std::array<VideoLink, kVideoLinkCount> kLinks{{
    {0, 1, K::Video, "ВЕДЕНИЕ ДАННЫХ - полное видео"},
    {1, 1, K::Video, "Скачать программу с примерами баз данных"},
    {2, 1, K::Nothing, "Настройка работы в сети"},
    {3, 1, K::Video, "Натройка МЕНЮ ФОРМ ведения данных (обычные и графики) "},
    {4, 1, K::Video, "Поиск и оптимизация при создании новых записей "},
    {5, 1, K::Video, "Скрытие отдельных записей исполнителем от просмотра"},
    {6, 1, K::Video, "ВНУТРИ анкетная динамика (таблица + графики)"},
    {7, 1, K::Video, "МЕЖДУ анкетная динамика (таблица+графики)"},
    {8, 1, K::Video, "ПЕЧАТЬ(2 вида) без и с MS Office"},
    {9, 1, K::Video,
     "Меню готовых шаблонов абзацев документов для текстовых полей (можно дополнять в процессе работы)"},
    {10, 1, K::Video, " И м п о р т - установка таблиц (импорт баз данных)"},
    {11, 1, K::NoLinkYet, "Экспорт данных в MS Office"},
    {12, 1, K::Video, "Пароли и шифрование"},
    {13, 1, K::Video, "Журнал операций"},
    {14, 1, K::Video, "виды ограничения изменений"},
    {15, 1, K::Video, "Надёжность и Автоматическое восстановление + архив-копии"},
    {16, 3, K::Video, "КОРРЕЛЯЦИЯ в таблице (графики)"},
    {17, 3, K::Video, "Дост. разн.независ. по КАЧЕСТВУ (гистограммы)"},
    {18, 3, K::Video, "Дост. разн. независ. между выборками"},
    {19, 3, K::Video, "Таблицы ВЕРОЯТНОСТЕЙ ф-ции Каплан-Мейера (графики)"},
    {20, 3, K::Video, "Дост. разн. между зависим.(до и после)"},
    {21, 3, K::Video, "Таблицы n - по качествам"},
    {22, 4, K::NoLinkYet, "Правильное задание качественных параметров в весовую функцию"},
    {23, 4, K::Video, "Таблица значимостей параметров весовой функции"},
    {24, 3, K::Video, "Общая статистика"},
    {25, 4, K::Video, " Принципы и правила систем прогноза"},
    {26, 4, K::Video, "График соответствия расчётных и опытных значений для КАЧЕСТВЕННОГО КРИТЕРИЯ"},
    {27, 4, K::Video, "График соответствия расчётных и опытных значений для ЧИСЛОВОГО КРИТЕРИЯ"},
    {28, 4, K::Video, "Проверка прогноза по схеме \"минус 1\""},
    {29, 4, K::Video, "Зоны неопределенности и как их убрать"},
    {30, 4, K::Video, "Задание критерия и правила набора параметров в весовую функцию"},
    {31, 4, K::NoLinkYet, "Выделение однородных групп по выборкам"},
    {32, 1, K::Video, "Галереи картинок с подписями для каждой ячейки"},
    {33, 4, K::Video, " ОПТИМИЗАЦИЯ нелинейные весовые функции n - го порядка"},
    {34, 3, K::Video, "математика"},
    {35, 3, K::NoLinkYet, "математика"},
    {36, 3, K::NoLinkYet, "математика"},
    {37, 3, K::Video, "математика"},
    {38, 3, K::NoLinkYet, "математика"},
    {39, 1, K::Video, " Д Е Т А Л Ь Н А Я  настройка ПОЛЕЙ ФОРМЫ (доб.тексты)"},
    {40, 1, K::Video, "Настройка скрытия записей"},
    {41, 2, K::Video, "Быстрое создание ЛЮБЫХ выборок данных  для ВСЕХ расчётов, отчётов, импорта-экспорта"},
    {42, 4, K::WebPage, "примеры"},
    {43, 4, K::NoLinkYet, "примеры VIDEO"},
    {44, 4, K::WebPage, "Регрессионно факторный анализ \nэффективность - прогноз"},
    {45, 1, K::WebPage, "Как начать работу"},
    {46, 3, K::CriteriaBoard, "математика"},
    {47, 3, K::CriteriaBoard, "математика"},
    {48, 3, K::CriteriaBoard, "математика"},
    {49, 3, K::CriteriaBoard, "математика"},
    {50, 3, K::CriteriaBoard, "математика"},
    {51, 4, K::NoLinkYet, "Запись весовой функции в прогноз анкетной формы"},
    {52, 0, K::WebPage, ""},
    {53, 1, K::Video, "VIDEO"},
    {54, 1, K::Video, "VIDEO - FULL (+ настройка полей)"},
    {55, 3, K::Video, "VIDEO stat"},
    {56, 3, K::Video, "VIDEO stat FULL (полное)"},
    {57, 4, K::Video, "VIDEO MEDICINE"},
    {58, 4, K::Video, "VIDEO ECONOMY"},
    {59, 1, K::WebPage, "Сравнение СУБД VORTELA с SQL-серверами баз данных"},
    {60, 1, K::WebPage, "Скачать последнюю версию с примерами баз данных"},
    {61, 4, K::WebPage, "примеры"},
    {62, 4, K::WebPage, "СХЕМА + 4 VIDEO"},
    {63, 2, K::Video, "VIDEO"},
    {64, 2, K::WebPage, "описание"},
}};

}  // namespace

// Panels 2 and 3 must share one open height: stackVideoPanels takes openPanelHeight(2) for their
// whole row, whichever of the two is open. A k outside 1..4 gives the folded height.
int openPanelHeight(int k) {
  switch (k) {
    case 1: return 4560;
    case 2:
    case 3: return 2865;
    case 4: return 4770;
    default: return kFoldedPanelHeight;
  }
}

// A panel counts as open at exactly 1, and element 0 of flags is not read. With panel 1 open, the
// others folded and panel1Top 1935, rowTop is 1935 + 4560 + 300 = 6795, the middle row is 630
// high, panel4Top is 6795 + 630 + 300 = 7725 and windowHeight is 4560 + 630 + 630 + 3505 = 9325.
VideoPanelStack stackVideoPanels(const std::array<std::int16_t, 5>& flags, int panel1Top) {
  VideoPanelStack s;
  for (int k = 1; k <= kVideoPanelCount; ++k)
    s.height[static_cast<std::size_t>(k)] =
        flags[static_cast<std::size_t>(k)] == 1 ? openPanelHeight(k) : kFoldedPanelHeight;
  s.rowTop = panel1Top + s.height[1] + 300;
  // One open panel is enough to make the row tall, so that panel 4 clears both.
  s.middleRowHeight =
      s.height[2] == openPanelHeight(2) || s.height[3] == openPanelHeight(3) ? openPanelHeight(2) : kFoldedPanelHeight;
  s.panel4Top = s.rowTop + s.middleRowHeight + 300;
  // The middle row counts once because panels 2 and 3 share it. panel1Top does not enter the sum,
  // so moving panel 1 leaves the window height unchanged.
  s.windowHeight = s.height[1] + s.middleRowHeight + s.height[4] + 3505;
  return s;
}

// The range check comes before the indexing, so a bad k leaves the flags as they were.
bool toggleVideoPanel(services::HelpState& help, int k) {
  if (k < 1 || k > kVideoPanelCount) return false;
  std::int16_t& flag = help.VideoPanelFlags[static_cast<std::size_t>(k)];
  // A flag with a value other than 1 counts as folded and becomes 1, in line with the test in
  // stackVideoPanels.
  flag = flag == 1 ? 0 : 1;
  return true;
}

// i runs opposite to the flags: 0 stores 1 (open) for each panel, another value stores 0. The new
// panel heights still have to come from stackVideoPanels.
int setAllVideoPanels(services::HelpState& help, int i) {
  help.VideoPanelKind = 0;
  for (int k = 1; k <= kVideoPanelCount; ++k)
    help.VideoPanelFlags[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(i == 0 ? 1 : 0);
  return i == 0 ? 300 : 3000;
}

// An empty optional in a placement tells the caller to leave that property alone. height is
// indexed by panel number, as VideoPanelStack::height is.
std::optional<SectionView> videoSectionView(int kind, const std::array<int, 5>& height) {
  constexpr int top = 1935;
  SectionView v;
  switch (kind) {
    case 0:
      // The full view has fixed positions and ignores height. Its 15700 equals the stacked height
      // of four open panels, 4560 + 2865 + 4770 + 3505, so a change to an open height has to be
      // carried over here.
      v.panels = {{1, top, {}, true}, {2, 6810, {}, true}, {3, 6810, 5700, true}, {4, 9900, {}, true}};
      v.windowTop = 200;
      v.windowHeight = 15700;
      return v;
    case 1:
      v.panels = {{1, top, {}, true}};
      v.windowTop = 5000;
      // An open panel 1 gives 4560 + 2700 = 7260, a folded one 630 + 2700 = 3330.
      v.windowHeight = height[1] + 2700;
      return v;
    // Both kinds place and show panel 2; they differ in panel 3, which kind 3 makes visible and
    // kind 2 leaves shown or hidden as it was.
    case 2:
    case 3:
      // Panels 2 and 3 stand side by side: the window takes the taller of the two, so that
      // an open panel 2 beside a folded panel 3 is not cut off.
      v.panels = {{2, top, {}, true}, {3, top, {}, kind == 3 ? std::optional<bool>(true) : std::nullopt}};
      v.windowTop = 5000;
      v.windowHeight = std::max(height[2], height[3]) + 2700;
      return v;
    case 4:
      v.panels = {{4, top, {}, true}};
      v.windowTop = 5000;
      v.windowHeight = height[4] + 2700;
      return v;
    default: return std::nullopt;
  }
}

void tellNoVideo(model::Session& s) { s.dialogs().message(std::string(kNoVideoText)); }

// Values other than 2, 3 and 4 fall to section 1, so the result is a valid panel number for any k.
int videoSectionOfCaption(int k) { return k >= 2 && k <= 4 ? k : 1; }

const std::array<VideoLink, kVideoLinkCount>& videoLinks() { return kLinks; }

// Goes by position without comparing VideoLink::index, so row n of kLinks must keep index n; a row
// inserted in the middle would shift the later links. The pointer refers to static data and stays
// valid for the whole run.
const VideoLink* findVideoLink(int index) {
  if (index < 0 || index >= kVideoLinkCount) return nullptr;
  return &kLinks[static_cast<std::size_t>(index)];
}

// The range repeats the CriteriaBoard rows of kLinks, so the two must change together. Link 48
// gives topic 48 - 45 = 3.
std::optional<int> criteriaTopicOfLink(int index) {
  if (index >= 46 && index <= 50) return index - 45;
  return std::nullopt;
}

}  // namespace shell
