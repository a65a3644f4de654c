/*
 * Builds the criteria board once, with its topic panels hidden, and then reuses it for each
 * opening. An opening picks the topic from the help state, places the board beside its opener,
 * shows that topic's panel and colours the criteria. Resize and move events then decide whether a
 * change came from the user, in which case the board snaps back to its home place, or from the
 * window system, in which case it is left or restored where it was shown. The session's
 * ResizeSuspended flag and the remembered place and time of showing carry that decision. Closing
 * the board resets the toggle shared with the statistics tables window.
 */
#include "shell/forms/DOCKA.h"

#include <chrono>
#include <cstdlib>

#include <QMoveEvent>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "services/help_state.h"
#include "shell/criteria_board.h"
#include "shell/forms/help_parts.h"
#include "shell/help_links.h"
#include "stat_tables/forms/TTBBLL.h"

namespace shell {

namespace {

constexpr std::uint32_t kBoardBack = 0xF4F4F4;
constexpr std::uint32_t kPanelBack = 0xFFFDF5;
constexpr std::uint32_t kHeadingText = 0x000080;
constexpr std::uint32_t kGroupText = 0x604000;
constexpr int kPanelHeight = 4300;
// Panels start at the top of the board and are 4300 high, so the criteria list at 4500 begins 200
// below them. The positions in buildCriteria are offsets from this value and move with it.
constexpr int kListTop = 4500;

platform::Label* makeLabel(QWidget* parent, const std::string& caption, double points, bool bold, std::uint32_t colour,
                           int left, int top, int width, int height) {
  platform::Label* l = helpLabel(parent, caption, points, bold, colour);
  platform::MoveControl(*l, left, top, width, height);
  return l;
}

// One topic panel's content. The name becomes the panel's object name; headings are drawn first,
// then the lines.
struct TopicText {
  const char* name;
  std::vector<std::string> headings;
  std::vector<std::string> lines;
};

// The panels' headings and the numbered instructions for the window each describes.
const std::array<TopicText, 9>& topicTexts() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid. The order is that of panels_, and topicPanel(i) relies on it: an entry moved here
  // changes which panel a topic shows.
  static const std::array<TopicText, 9> texts{{
      {"pic0",
       {"1.   Б А З О В А Я    С Т А Т И С Т И К А"},
       {"1. Выберите параметры в окне статистики - расчёт идёт сразу по всем выбранным параметрам",
        "2. Расчёт ведётся по текущей выборке данных"}},
      {"pic2",
       {"2. Расчет таблиц парных корреляций   ( 7, 8 )"},
       {"1. Выберите параметры для таблицы парных корреляций",
        "2. Значимые коэффициенты отмечаются в таблице по критериям ( 7, 8 )",
        "3. Графики корреляции строятся для любой пары параметров"}},
      {"Pic3",
       {"3. Достоверность разности групп по параметрам качественных состояний",
        "( t-критерий Стьюдента независимых совокупностей)   ( 1 , 6 )"},
       {"1. Выберите качественный параметр - группы задаются его состояниями",
        "2. Выберите числовые параметры для сравнения групп"}},
      {"Pic4",
       {"4. Расчет достоверности разности между выборками ( 1, 3, 4, 5, 6 )"},
       {"1. Задайте две выборки данных", "2. Выберите параметры для сравнения выборок"}},
      {"Pic5",
       {"5. Расчет достоверности разности между выборками - РАЗНЫМИ ПАРАМЕТРАМИ - ЗАВИСИМЫМИ (2)  И "
        "НЕЗАВИСИМЫМИ ( 1, 6 ) совокупностями, например: параметры значений ДО и ПОСЛЕ (2,1)"},
       {"1. Выберите два параметра - значения ДО и ПОСЛЕ",
        "2. Для одних и тех же записей (зависимые совокупности) применяется парный критерий ( 2 )"}},
      {"Pic6",
       {"6. Расчет таблицы выживаемости для любой выборки данных"},
       {"Для построения графиков Каплан-Мейера", "1. Задайте параметр длительности наблюдения (числовой или дата)",
        "2. Задайте параметр исхода наблюдения (качественный)",
        "3. Группы для сравнения кривых задаются качественным параметром"}},
      {"Pic7",
       {"7. Расчет количественных таблиц по качественным параметрам"},
       {"1. Выберите качественные параметры строк и столбцов таблицы",
        "2. В ячейках - число записей выборки с этими состояниями"}},
      {"Pic8",
       {"8. Построение ГРАФИКОВ, ГИСТОГРАММ, Гистограмм достоверности разности групп - с возможностью "
        "поиска и исключения ошибочных данных в режиме графиков ( 1, 7, 8 )"},
       {"1. Выберите параметры осей графика", "2. Ошибочные данные можно найти и исключить прямо на графике"}},
      {"PicALL9",
       {"Статистика комплекса VORTELA - это доказательная статистика на традиционных методах "
        "критериев Стьюдента и Фишера и новых возможностей регрессионно-факторного анализа по "
        "оптимизации и высокоточного прогноза  "},
       {"Все расчёты выполняются сразу по всем параметрам выборки, с готовыми графиками и гистограммами.",
        "Регрессионно-факторный анализ находит весовые функции критериев для оценки эффективности, "
        "оптимизации и прогноза."}},
  }};
  return texts;
}

}  // namespace

DOCKA::DOCKA(model::Session& s) : Form(s, ClassName) {
  setCaption("I N F O R M A T I O N");
  platform::setBackColour(*this, kBoardBack);
  platform::setTwipsGeometry(*this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight);
  // doska_ is the parent of the panels, the criteria and the close image, so it is made before the
  // build methods run.
  doska_ = new platform::Panel(this);
  doska_->setObjectName(QStringLiteral("doska"));
  platform::setBackColour(*doska_, kBoardBack);
  buildPanels();
  buildCriteria();
  unld_ = addCloseImage(doska_, *this, 14300, kListTop + 60);
  platform::MoveControl(*doska_, 0, 0, kBoardWidth - 250, kBoardHeight - 800);
}

// Fills each panel from top to bottom: top is the position of the next label and grows by the
// label's height plus a gap. The panels lie on top of each other at the same place, which is why
// no more than one is shown at a time.
void DOCKA::buildPanels() {
  const auto& texts = topicTexts();
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    auto* panel = new platform::Panel(doska_);
    panel->setObjectName(QString::fromLatin1(texts[i].name));
    platform::setBackColour(*panel, kPanelBack);
    panel->setBorder(true);
    platform::MoveControl(*panel, 40, 0, kBoardWidth, kPanelHeight);
    int top = 150;
    for (const std::string& heading : texts[i].headings) {
      // size() counts bytes, and a Cyrillic letter takes two in UTF-8, so the taller label starts
      // at roughly a hundred letters. A short heading at 150 is 340 high and puts the next one at
      // 150 + 340 + 40 = 530.
      const int height = heading.size() > 190 ? 620 : 340;
      makeLabel(panel, heading, 10, true, kHeadingText, 200, top, 14500, height);
      top += height + 40;
    }
    // Only the first panel has the formula table. Its single heading leaves top at 530; the five
    // rows then stand at 630, 1050, 1470, 1890 and 2310, and the instructions start at 2830. The
    // last of them ends at 3520, inside the panel's 4300.
    if (i == 0) {
      // The basic statistics with their formulas.
      const std::array<std::pair<const char*, const char*>, 5> items = {{
          {"1. Среднее ( M ) :", "M  =  Σ xᵢ  /  n"},
          {"2. Дисперсия  ( D ) :", "D  =  Σ ( xᵢ − M )²  /  ( n − 1 )"},
          {"3. Среднеквадратичное отклонение ( ско ) :", "σ  =  √ D"},
          {"4. Стандарт :", "m  =  σ  /  √ n"},
          {"5. Доверительный интервал и достоверность разности групп:",
           "M ± t·m ;    t  =  | M₁ − M₂ |  /  √ ( m₁² + m₂² )"},
      }};
      top += 100;
      for (const auto& [item, formula] : items) {
        makeLabel(panel, item, 9, false, 0, 400, top, 6200, 330);
        // The formula is set larger than its caption, so its label starts 30 higher and is 50
        // taller to keep the two on one line.
        auto* f = makeLabel(panel, formula, 11, false, 0x400000, 6800, top - 30, 7800, 380);
        // Replaces the font makeLabel has just set with an italic serif one, as formulas are
        // usually printed.
        f->setFont(QFont(QStringLiteral("Liberation Serif"), 12, QFont::Normal, true));
        top += 420;
      }
      top += 100;
    } else {
      top += 150;
    }
    for (const std::string& line : texts[i].lines) {
      makeLabel(panel, line, 9, false, 0, 400, top, 14300, 330);
      top += 360;
    }
    // Panels start hidden; openBeside shows the one its topic names.
    panel->hide();
    panels_[i] = panel;
  }
}

// Draws the group captions first, then each criterion with its address box at the same height on
// the right. Positions are fixed by hand, so a longer text needs a greater height here and a shift
// of what stands below it.
void DOCKA::buildCriteria() {
  struct Group {
    const char* caption;
    int left, top;
  };
  const std::array<Group, 5> groups = {{
      {"ДОСТОВЕРНОСТЬ  РАЗНОСТИ  ГРУПП    ( 1 ... 6 )", 200, kListTop},
      {"по   < СРЕДНИМ >  ( 1, 2 )", 400, kListTop + 380},
      {"по    < n >   ( 3, 4, 5 )", 400, kListTop + 1780},
      {"по   < ДИСПЕРСИЯМ СРЕДНИХ >   Фишер   ( 6 )", 400, kListTop + 3700},
      {"К О Р Р Е Л Я Ц И Я    ( 7, 8 ) ", 200, kListTop + 4820},
  }};
  for (const Group& g : groups) makeLabel(doska_, g.caption, 9, true, kGroupText, g.left, g.top, 9000, 330);

  struct Criterion {
    const char* text;
    int top, height;
  };
  const std::array<Criterion, 8> criteria = {{
      {"( 1 ) t - критерий p(c)  0,05 ... 0,001  для достоверной  разности НЕЗАВИСИМЫХ "
       "совокупностей ГОССЕТА ( Стьюдент ):",
       kListTop + 720, 520},
      {"( 2 ) t - парный критерий Стьюдента для достоверной  разности ЗАВИСИМЫХ совокупностей "
       "ГОССЕТА ( Стьюдент ):",
       kListTop + 1260, 520},
      {"( 3 ) Достоверность разности долей p(n) НЕЗАВИСМЫХ групп :\nпо t - критерий Стьюдента", kListTop + 2100, 520},
      {"( 4 ) Критерий  Хи-квадрат ПИРСОНА НЕЗАВИСИМЫХ групп:", kListTop + 2640, 300},
      {"( 5 ) Точный критерий Фишера НЕЗАВИСИМЫХ групп:\n точен для малых чисел наблюдений - точен "
       "для N групп < 10\n (для групп c N < 10 критерий Хи-квадрат ПИРСОНА считается неточным)",
       kListTop + 2960, 720},
      {"( 6 ) (1,2,3,4,5,6) Лекция АНАЛИЗ двух выборок\n ( 6 ) F - критерий Фишера для определения "
       "достоверности разности дисперсий НЕЗАВИСИМЫХ групп (по таблице 0,05...0,01)",
       kListTop + 4040, 720},
      {"(7) Критерий  КОРРЕЛЯЦИИ ПИРСОНА:", kListTop + 5160, 300},
      {"(8) Критерий СПИРМЕНА статистической значимости коэффициента корреляции по t критерию "
       "Стьюдента :",
       kListTop + 5480, 520},
  }};
  // Index n is criterion n + 1. The texts, the label names and the addresses are parallel lists,
  // so a criterion added or moved in one has to be added or moved in the others, and in the
  // topic's black flags.
  for (std::size_t n = 0; n < criteria.size(); ++n) {
    const Criterion& c = criteria[n];
    auto* label = makeLabel(doska_, c.text, 8, false, kCriterionGrey, 600, c.top, 8600, c.height);
    // The length goes with the pointer, so the name does not have to end in a null character.
    label->setObjectName(
        QString::fromLatin1(kCriterionLabelNames[n].data(), static_cast<int>(kCriterionLabelNames[n].size())));
    criteria_[n] = label;
    auto* address = new platform::TextBox(doska_);
    address->setObjectName(QStringLiteral("Text%1").arg(n + 1));
    address->setText(std::string(kMethodDescriptionAddresses[n]));
    address->setLocked(true);
    // Puts the cursor at the start, so that an address longer than the box shows its beginning.
    address->setCursorPosition(0);
    address->setFont(platform::makeFont(QStringLiteral("Arial"), 8));
    platform::MoveControl(*address, 9400, c.top, 4700, 300);
  }
}

// Reads the topic, colours and places the board, and records the place before showing it, because
// the move events caused by the showing are judged against that record.
void DOCKA::openBeside(int ownerTop, int ownerLeft, bool greyCriteria) {
  const BoardTopic topic = criteriaBoardTopic(session().help.CriteriaInfoTopic);
  // Matters when the topic has no colours of its own: with greyCriteria the list turns grey,
  // without it the colours of the previous opening remain.
  if (greyCriteria)
    for (platform::Label* c : criteria_) platform::setForeColour(*c, kCriterionGrey);
  const BoardPosition at = boardPositionBeside(ownerTop, ownerLeft);
  {
    // The guard spans both moves, so that onResize and moveEvent do not take the placing for an
    // action of the user.
    const ResizeGuard guard(session());
    setTop(at.top);
    setLeft(at.left);
  }
  placed_ = std::pair(Left(), Top());
  shownAt_ = std::chrono::steady_clock::now();
  // Hides every panel first, since the board may still show the topic of an earlier opening.
  for (platform::Panel* p : panels_) p->hide();
  if (topic.panel) topicPanel(*topic.panel).show();
  // A topic with flags sets all eight colours, black or grey, so nothing is left over from the
  // topic before it.
  if (topic.black)
    for (std::size_t n = 0; n < criteria_.size(); ++n)
      platform::setForeColour(*criteria_[n], (*topic.black)[n] ? kCriterionBlack : kCriterionGrey);
  Show();
  // Its showing lays the board out to the screen where the screen's bottom would cut it: the
  // place it keeps is the one it shows at, whenever the window manager's word on it comes.
  placed_ = std::pair(Left(), Top());
}

void DOCKA::onResize() {
  // Sizes set by the program itself are made under a ResizeGuard and must not lead back to
  // snapBack.
  if (session().windowOptions.ResizeSuspended == 1) return;
  // The board's first showing at its own size is no resize by the user: it stays where its
  // opener placed it.
  if (std::abs(Width() - kBoardWidth) < 30 && std::abs(Height() - kBoardHeight) < 30) {
    layOutBoard();
    return;
  }
  snapBack();
}

void DOCKA::changeEvent(QEvent* event) {
  // Moves made inside the base class's handler arrive in moveEvent while this flag is set, which
  // is how they are told apart from a drag.
  framing_ = true;
  Form::changeEvent(event);
  framing_ = false;
}

void DOCKA::moveEvent(QMoveEvent* event) {
  Form::moveEvent(event);
  // Keeping the title bar on the screen as the board is activated is no drag: it acts on the
  // place the window system reports at that moment, which right after a showing can still be
  // the screen's corner, so the board goes back to where it was shown.
  if (framing_ && placed_ && loaded() && isVisible() && session().windowOptions.ResizeSuspended != 1) {
    // Skipped when the place already matches, so no needless move is made. Moves made here come
    // back to moveEvent under the guard and leave it at the later ResizeSuspended test.
    if (std::pair(Left(), Top()) != *placed_) {
      const ResizeGuard guard(session());
      setLeft(placed_->first);
      setTop(placed_->second);
    }
    // Returns whether or not the board had to be moved, so a move during a window state change
    // never reaches snapBack.
    return;
  }
  // Dragging the board puts it back in its place, as resizing does. The window manager's own
  // small moves as it frames the board at its opener's place are no drag.
  if (!loaded() || !isVisible() || session().windowOptions.ResizeSuspended == 1) return;
  // (They come in the first moments after the board is shown; a drag comes later.)
  constexpr int kFrameSlack = 600;
  // Both coordinates must be within the slack: with the board placed at left 3000, a left of 3600
  // still counts as near and 3601 does not.
  const bool nearPlaced =
      placed_ && std::abs(Left() - placed_->first) <= kFrameSlack && std::abs(Top() - placed_->second) <= kFrameSlack;
  // spontaneous() is true for events that come from the window system, so the one-second allowance
  // does not cover moves made by the program.
  const bool justShown = event->spontaneous() && std::chrono::steady_clock::now() - shownAt_ < std::chrono::seconds(1);
  // The home place itself is excluded, so a board that has snapped back does not snap again.
  if (std::pair(Left(), Top()) != std::pair(kBoardLeft, kBoardTop) && !nearPlaced && !justShown) snapBack();
}

// Fits the inner board and the panels to the window. The panels take only their width from it, so
// the criteria list below them stays uncovered.
void DOCKA::layOutBoard() {
  platform::MoveControl(*doska_, 0, 0, Width() - 250, Height() - 800);
  for (platform::Panel* p : panels_) platform::MoveControl(*p, 40, 0, Width(), -1);
}

// Restores place and size together. onResize returns early under the guard, so the layout has to
// be called here.
void DOCKA::snapBack() {
  const ResizeGuard guard(session());
  platform::MoveControl(*this, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight);
  layOutBoard();
}

void DOCKA::onUnload() {
  // Closing the board resets the toggle of the window that opened it; it never opens the
  // board again.
  resetCriteriaBoardToggle(session().help);
  // The cast gives null when the statistics tables window is not loaded, and then there is no
  // toggle label to refresh.
  if (auto* tables = dynamic_cast<stat_tables::TTBBLL*>(registry().find("TTBBLL"))) tables->refreshBoardToggle();
}

void TTBBLL_cpravR_Click(model::Session& s) {
  platform::WindowRegistry& windows = platform::windowsOf(s);
  // The statistics tables window is loaded when it is not, as its toggle belongs to it.
  platform::Form* tables = windows.load("TTBBLL");
  // The toggle changes first, and its new state decides between hiding and opening; the label is
  // refreshed in both cases.
  const bool open = toggleCriteriaBoard(s.help);
  if (auto* statTables = dynamic_cast<stat_tables::TTBBLL*>(tables)) statTables->refreshBoardToggle();
  if (!open) {
    // find is used so that a board which was never opened is not created just to be hidden. Hiding
    // keeps it loaded, with its panels ready for the next opening.
    if (platform::Form* board = windows.find(DOCKA::ClassName)) board->Hide();
    return;
  }
  // Without a tables window the opener's corner counts as 0, 0, so the board still appears at its
  // usual offset from there.
  windows.get<DOCKA>().openBeside(tables ? tables->Top() : 0, tables ? tables->Left() : 0, true);
}

}  // namespace shell
