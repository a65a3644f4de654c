// The record card on a real X display with a window manager, as a user fills records: values
// of every type typed with the keys a user uses (Enter, Tab, Down, Escape, a click on another
// value, PageDown to another record), Russian typed on the Russian layout through the X
// server (xdotool), and what the base holds after the program ended and started again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "card/forms/A_A.h"
#include "card/forms/KACH.h"
#include "design/forms/ANKET.h"
#include "settings/forms/NASTR_NAUKA.h"
#include "settings/forms/PageSetPanel.h"
#include "settings/forms/TEXsave.h"
#include "platform/flex_grid.h"
#include "display_fixture.h"
#include "model/base.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "platform/units.h"
#include "support/base_builder.h"
#include "services/value_format.h"
#include "support/screenshots.h"
#include "table/forms/TEXBASE.h"

namespace main_road_card {

using display_test::takesKeys;
using display_test::waitFor;

// The parameters of the base of people the card fills: the ID and the registration date
// first, as a card base has them.
enum Param { Id = 1, Registered = 2, Sex = 3, Born = 4, Weight = 5, Height = 6, Town = 7, FirstName = 8 };
// Their positions on the card's page 0, whose list begins at position 3 with Пол.
constexpr int positionOf(int p) { return p; }

using display_test::xdo;

void setLayouts(const char* layouts) {
  QProcess x;
  x.start(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QString::fromLatin1(layouts)});
  ASSERT_TRUE(x.waitForStarted(display_test::kHangLimit));
  ASSERT_TRUE(waitFor([&] { return x.state() == QProcess::NotRunning; }));
  display_test::runPendingEvents();
}

struct MainRoadCard : display_test::ProgramOnDisplay {
  void SetUp() override {
    ProgramOnDisplay::SetUp();
    if (HasFatalFailure()) return;
    using model::ParamType::Date;
    using model::ParamType::Number;
    using model::ParamType::Quality;
    using model::ParamType::Text;
    testing_support::BaseBuilder()
        .counts(3, 8, 5, 0)
        .reserves(20, 4, 5)
        .param(Id, "ID_№", Text)
        .param(Registered, "дата", Date)
        .param(Sex, "Пол", Quality)
        .states(Sex, {"мужской", "женский"})
        .param(Born, "Дата рождения", Date)
        .param(Weight, "Вес", Number)
        .param(Height, "Рост", Number)
        .param(Town, "Город", Text)
        .param(FirstName, "Имя", Text)
        .names({"Иванов", "Петрова", "Сидоров"})
        .numbers(Weight, {80, 61.5, 92})
        .numbers(Height, {184, 170, 190})
        .texts(Town, {"Москва", "Псков", "Самара"})
        .texts(FirstName, {"Иван", "Анна", "Пётр"})
        .numbers(Registered, {45000.5, 45001.25, 45002.75})
        .numbers(Born, {28000, 25000, 30000})
        .page(0, "Анкета", {Sex, Born, Weight, Height, Town})
        .saved()
        .write(
            basePath, model::Paths(root), [] { return display_test::kDisplayNow; },
            [](model::Session& s) {
              s.header.LastChangeDate = model::dayNumber(2026, 12, 15);
              s.baseSettings.NoSaveBackup = 1;
              // The card's first-use hint stays away: the values are clicked at once.
              s.baseSettings.HideCardStartHint = 1;
            });
  }
  void TearDown() override {
    setLayouts("us,ru");
    ProgramOnDisplay::TearDown();
  }

  card::A_A* card() { return static_cast<card::A_A*>(windows().find(card::A_A::ClassName)); }
  card::KACH* editor() { return static_cast<card::KACH*>(windows().find(card::KACH::ClassName)); }

  void openCard() {
    startOnBase();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(showWindow(card::A_A::ClassName));
    shot("opened");
  }

  // The card opened again in the same run, as the main window's card command does.
  void showCardAgain() { ASSERT_TRUE(showWindow(card::A_A::ClassName)); }
  // The real pointer clicks the middle of a widget.
  void clickOn(QWidget& w) {
    const QPoint p = w.mapToGlobal(w.rect().center());
    xdo({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
  }
  void clickValue(int position) {
    ASSERT_TRUE(card()->Lab2(position).isVisible()) << "no value shown at position " << position;
    clickOn(card()->Lab2(position));
    // The editor may be open on another value still: it has moved once it edits this one.
    ASSERT_TRUE(waitFor([&] {
      return session().work.CardPosition == position && editor() && editor()->isVisible() &&
             takesKeys(editor()->Text2());
    })) << "the value editor did not take the keyboard at position "
        << position << "; " << display_test::whereTheKeysGo();
  }
  // A box clicked to type into, once it is in sight in the active window, as a user clicks a
  // box that has come up (a panel the last click opened may still be on its way); true once
  // the box, or the box the click gave the keyboard, takes the keys.
  bool clickToType(QWidget& box) {
    const bool inSight = waitFor([&] { return box.isVisible() && box.isEnabled() && box.window()->isActiveWindow(); });
    EXPECT_TRUE(inSight) << "the box to click is not in sight; " << display_test::whereTheKeysGo();
    if (!inSight) return false;
    const QWidget* before = QApplication::focusWidget();
    clickOn(box);
    const bool moved = waitFor([&] {
      const QWidget* now = QApplication::focusWidget();
      return now != nullptr && (now == &box || now != before) && takesKeys(*now);
    });
    EXPECT_TRUE(moved) << "the click gave no box the keyboard; " << display_test::whereTheKeysGo();
    return moved;
  }
  // True once a box of the program's active window has the focus and the X server sends the
  // keys to that window.
  bool keyboardTaken(const std::string& what) {
    const bool taken = waitFor(
        [] { return QApplication::focusWidget() != nullptr && display_test::keysGoTo(*QApplication::focusWidget()); });
    EXPECT_TRUE(taken) << "no window of the program takes the keys of " << what << "; "
                       << display_test::whereTheKeysGo();
    return taken;
  }
  // Keys by their X names (Return, Tab, Escape, Down, Next, ctrl+a ...), sent once a box takes
  // them.
  void keys(const QStringList& names) {
    if (!keyboardTaken(names.join(QLatin1Char(' ')).toStdString())) return;
    xdo(QStringList{"key", "--delay", "12"} + names);
  }
  // Text typed key by key through the X server once a box takes the keys; Cyrillic on the
  // Russian layout.
  void typeText(const QString& text) {
    if (!keyboardTaken(text.toStdString())) return;
    bool russian = false;
    for (const QChar c : text) russian = russian || (c.unicode() >= 0x400 && c.unicode() < 0x500);
    if (russian) setLayouts("ru,us");
    xdo({"type", "--delay", "12", text});
    if (russian) setLayouts("us,ru");
  }
  // The page-set editor opened by the card's gear icon, page 0 chosen and parameter p of the
  // questionnaire clicked (clicks: 1, or 2 for a double click); the window stays open.
  settings::NASTR_NAUKA* putOnPageZero(int p, int clicks) {
    QWidget* gear = card()->findControl("Image15");
    EXPECT_NE(gear, nullptr);
    if (gear == nullptr) return nullptr;
    clickOn(*gear);
    auto* w = static_cast<settings::NASTR_NAUKA*>(windows().find("NASTR_NAUKA"));
    EXPECT_NE(w, nullptr);
    if (w == nullptr) return nullptr;
    settle(*w);
    settings::PageSetPanel& pages = w->pageSet();
    // The editor's hint, shown at its first opening, goes with its OK.
    if (pages.Pict().isVisible()) {
      for (auto* l : pages.Pict().findChildren<platform::Label*>())
        if (l->caption() == "OK") clickOn(*l);
      EXPECT_TRUE(waitFor([&] { return !pages.Pict().isVisible(); }));
    }
    clickOn(pages.T3(0));
    platform::FlexGrid& grid = pages.Grid3();
    const QRect cell = grid.visualRect(grid.model()->index(p - grid.fixedRows(), 1 - grid.fixedCols()));
    const QPoint at = grid.viewport()->mapToGlobal(cell.center());
    xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", QString::number(clicks),
         "--delay", "80", "1"});
    shot("page-set-editor");
    return w;
  }
  // The save-changes dialog a closed window offers, answered with SAVE (pressed in the
  // dialog itself: which window stands in front is another test's matter).
  void saveOffered() {
    ASSERT_TRUE(waitFor([&] { return windows().find("TEXsave") != nullptr; })) << "no save offered";
    auto* save = static_cast<settings::TEXsave*>(windows().find("TEXsave"));
    settle(*save);
    save->SOXP(0).click();
    ASSERT_TRUE(waitFor([&] { return windows().find("TEXsave") == nullptr; }));
  }
  std::string shown(int position) { return card()->Lab2(position).caption(); }
  std::string name(int position) { return card()->Lab1(position).caption(); }
  // The names the card shows on its page, positions 3 on, as far as their labels are shown.
  std::vector<std::string> namesShown() {
    std::vector<std::string> names;
    for (int k = 3; k < card()->positions() && card()->Lab1(k).isVisible(); ++k) names.push_back(name(k));
    return names;
  }
  QRect globalRect(const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); }
  std::string journal() {
    std::ifstream in(std::filesystem::path(basePath).replace_extension(".izm"), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return model::cp1251ToUtf8(ss.str());
  }
  void shot(const std::string& name) {
    const auto path = testing_support::screenshotPath("main_road_card_" + name);
    if (!path) return;
    display_test::runPendingEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(*path));
  }
};

TEST_F(MainRoadCard, TheLastValueOfAPageTypedAndEnteredIsKept) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  clickValue(positionOf(Town));
  keys({"ctrl+a"});
  typeText(QStringLiteral("Тула"));
  shot("typed");
  EXPECT_EQ_SOON(editor()->Text2().text(), "Тула");
  keys({"Return"});
  shot("entered");
  EXPECT_EQ_SOON(shown(positionOf(Town)), "Тула");
  EXPECT_EQ(editor()->Text2().text(), "Тула");
  ASSERT_EQ(session().work.CurrentRecord, 3) << "the card opens on the last record";
  EXPECT_TRUE(waitFor([&] { return journal().find("3,7,\"Тула\"\r\n") != std::string::npos; })) << journal();
  keys({"Escape"});
  EXPECT_EQ(shown(positionOf(Town)), "Тула");
  endProgram();
  openCard();
  EXPECT_EQ(model::cellText(session().base.ValueTable(Town, 3)), "Тула");
}

// Every type typed with the keys a user uses, each kept as typed: a state by its number and
// Tab, a date with blanks and Enter, a decimal number and Down, Escape over a number typed
// and not yet stored, a click on another value, PageDown to the next record, and texts with
// Russian letters, "ё" and a blank inside.
TEST_F(MainRoadCard, EachTypeTypedWithTheUsersKeysIsKeptAsTyped) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  const QString point(QChar::fromLatin1(session().formats.decimalSeparator));
  // The first record, by the card's own button.
  QWidget* first = card()->findControl("LLeb");
  ASSERT_NE(first, nullptr);
  clickOn(*first);
  ASSERT_TRUE(waitFor([&] { return session().work.CurrentRecord == 1; }));
  clickValue(positionOf(Sex));
  typeText(QStringLiteral("2"));
  keys({"Tab"});
  EXPECT_EQ_SOON(session().work.CardPosition, positionOf(Born));
  EXPECT_EQ(shown(positionOf(Sex)), "женский");
  keys({"ctrl+a"});
  typeText(QStringLiteral("20 01 1979"));
  keys({"Return"});
  EXPECT_EQ_SOON(session().work.CardPosition, positionOf(Weight));
  keys({"ctrl+a"});
  typeText(QStringLiteral("55") + point + QStringLiteral("5"));
  keys({"Down"});
  EXPECT_EQ_SOON(session().work.CardPosition, positionOf(Height));
  keys({"ctrl+a"});
  typeText(QStringLiteral("177"));
  keys({"Escape"});
  EXPECT_EQ_SOON(editor()->Text2().text(), "184") << "Escape brings the value shown back";
  keys({"ctrl+a"});
  typeText(QStringLiteral("190"));
  clickValue(positionOf(Town));
  EXPECT_EQ(shown(positionOf(Height)), "190");
  keys({"ctrl+a"});
  typeText(QStringLiteral("Тверь"));
  keys({"Next"});
  ASSERT_TRUE(waitFor([&] { return session().work.CurrentRecord == 2; })) << "PageDown moves to the next record";
  ASSERT_TRUE(waitFor([&] { return takesKeys(editor()->Text2()); }));
  EXPECT_EQ_SOON(editor()->Text2().text(), "Псков");
  keys({"ctrl+a"});
  typeText(QStringLiteral("Орёл"));
  keys({"Prior"});
  // Each record move opens the editor again: the next keys are sent once it has the keyboard
  // in the active window.
  ASSERT_TRUE(waitFor([&] { return session().work.CurrentRecord == 1 && takesKeys(editor()->Text2()); }))
      << "on record " << session().work.CurrentRecord << "; " << display_test::whereTheKeysGo();
  EXPECT_EQ_SOON(shown(positionOf(Town)), "Тверь");
  keys({"Next"});
  ASSERT_TRUE(waitFor([&] { return session().work.CurrentRecord == 2 && takesKeys(editor()->Text2()); }))
      << "on record " << session().work.CurrentRecord << "; " << display_test::whereTheKeysGo();
  keys({"Next"});
  ASSERT_TRUE(waitFor([&] { return session().work.CurrentRecord == 3 && takesKeys(editor()->Text2()); }))
      << "on record " << session().work.CurrentRecord << "; " << display_test::whereTheKeysGo();
  keys({"ctrl+a"});
  typeText(QStringLiteral("Великий Новгород"));
  keys({"Return"});
  shot("typed-values");

  const std::string lines = journal();
  for (const char* line : {"1,3,2\r\n", "1,7,\"Тверь\"\r\n", "2,7,\"Орёл\"\r\n", "3,7,\"Великий Новгород\"\r\n"})
    EXPECT_NE(lines.find(line), std::string::npos) << line << " in " << lines;
  endProgram();
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  const model::Base& b = session().base;
  EXPECT_EQ(b.ValueTable(Sex, 1).asNumber(), 2);
  EXPECT_EQ(b.ValueTable(Born, 1).asNumber(), model::dayNumber(1979, 1, 20));
  EXPECT_EQ(b.ValueTable(Weight, 1).asNumber(), 55.5);
  EXPECT_EQ(b.ValueTable(Height, 1).asNumber(), 190);
  EXPECT_EQ(model::cellText(b.ValueTable(Town, 1)), "Тверь");
  EXPECT_EQ(model::cellText(b.ValueTable(Town, 2)), "Орёл");
  EXPECT_EQ(model::cellText(b.ValueTable(Town, 3)), "Великий Новгород");
  EXPECT_EQ(shown(positionOf(Town)), "Великий Новгород") << "the card opens on the last record";
}

// Dates in one form a window: the card's values and registration date in the program's own
// day.month.year, its date editor in the locale's short date, both with four-digit years, and
// a date typed in the editor's form read as that day; the table shows the same day.month.year.
// Before, under en_US the card showed "17.12.26" beside "18/07/25".
TEST_F(MainRoadCard, DatesShowInTheirFormsAndATypedDateReadsAsShown) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(session().work.CurrentRecord, 3);
  EXPECT_EQ(shown(positionOf(Born)), services::formatOwnDate(30000));
  EXPECT_EQ(card()->LabDA_TI().caption(), services::formatOwnDate(45002) + "    18:00");
  clickValue(positionOf(Town));
  keys({"ctrl+a"});
  typeText(QStringLiteral("Тула"));
  keys({"Return"});
  clickValue(positionOf(Born));
  EXPECT_EQ_SOON(editor()->Text2().text(), services::formatShortDate(30000, session().formats));
  const std::int32_t typed = model::dayNumber(1979, 1, 20);
  keys({"ctrl+a"});
  typeText(QString::fromStdString(services::formatShortDate(typed, session().formats)));
  shot("date-typed");
  keys({"Return"});
  EXPECT_TRUE(waitFor([&] { return session().base.ValueTable(Born, 3).asNumber() == typed; }))
      << model::cellText(session().base.ValueTable(Born, 3));
  EXPECT_EQ_SOON(shown(positionOf(Born)), services::formatOwnDate(typed));
  shot("date-entered");
  keys({"Escape"});

  auto* t = static_cast<table::TEXBASE*>(windows().load(table::TEXBASE::ClassName));
  ASSERT_NE(t, nullptr);
  t->Show();
  settle(*t);
  const platform::FlexGrid& g = t->Grid1();
  bool found = false;
  for (int r = 1; r < g.rows() && !found; ++r)
    for (int c = 1; c < g.cols() && !found; ++c) found = g.textMatrix(r, c) == services::formatOwnDate(typed);
  EXPECT_TRUE(found) << "the table shows " << services::formatOwnDate(typed);
  shot("table");
}

// The value editor lies over the whole value it edits, so nothing of the old value shows
// beside it, and the calendar of a date leaves the values below the date in sight.
TEST_F(MainRoadCard, TheEditorCoversItsValueAndTheCalendarHidesNoOtherValue) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  for (const int p : {Weight, Height, Town}) {
    SCOPED_TRACE(p);
    clickValue(positionOf(p));
    const QRect label = globalRect(card()->Lab2(positionOf(p)));
    const QRect box = editor()->frameGeometry();
    EXPECT_LE(box.left(), label.left()) << "the box begins right of its value";
    EXPECT_LE(box.top(), label.top());
    EXPECT_GE(box.right(), label.right());
    EXPECT_GE(box.bottom(), label.bottom());
  }
  shot("number-editor");
  clickValue(positionOf(Born));
  ASSERT_TRUE(waitFor([&] { return editor()->MV().isVisible(); }));
  // The calendar is a window of its own, placed beside the editor.
  settle(*editor());
  settle(*editor()->MV().window());
  shot("calendar");
  const QRect label = globalRect(card()->Lab2(positionOf(Born)));
  const QRect box = globalRect(editor()->Text2());
  EXPECT_TRUE(box.contains(label.center())) << "the date is typed over its value";
  const QRect calendar = globalRect(editor()->MV());
  for (const int p : {Weight, Height, Town}) {
    EXPECT_FALSE(calendar.intersects(globalRect(card()->Lab2(positionOf(p))))) << "the calendar hides value " << p;
    EXPECT_FALSE(calendar.intersects(globalRect(card()->Lab1(positionOf(p))))) << "the calendar hides name " << p;
  }
  keys({"Escape"});
}

// Parameters put on the card's page in the page-set editor (the card's gear icon) show on
// the card as soon as the editor closes, and after the program started again, though the
// card's own settings file of this computer still holds the page as it was.
TEST_F(MainRoadCard, ParametersPutOnThePageInThePageSetEditorShowAtOnceAndAfterARestart) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<std::string> before{"Пол", "Дата рождения", "Вес", "Рост", "Город"};
  EXPECT_EQ(namesShown(), before);
  // A double click on Имя in the questionnaire puts it on the page once.
  settings::NASTR_NAUKA* w = putOnPageZero(FirstName, 2);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(session().base.PageColumns(8, 0), FirstName);
  EXPECT_EQ(session().base.PageColumns(9, 0), 0) << "a double click puts the parameter on the page once";
  // Closed: the card shows the page at once, and the save offered is answered with SAVE,
  // which closes the card with the other windows of the base.
  w->close();
  ASSERT_TRUE(waitFor([&] { return windows().find("TEXsave") != nullptr; })) << "no save offered";
  const std::vector<std::string> after{"Пол", "Дата рождения", "Вес", "Рост", "Город", "Имя"};
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(namesShown(), after) << "at once";
  saveOffered();
  ASSERT_FALSE(HasFatalFailure());
  showCardAgain();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(namesShown(), after) << "after the save";
  clickValue(positionOf(Town));
  keys({"Down"});
  EXPECT_EQ_SOON(session().work.CardPosition, 8) << "Down goes on from Город to Имя";
  EXPECT_EQ_SOON(editor()->Text2().text(), "Пётр") << "the first name of the last record, which the card shows";
  keys({"Escape"});
  endProgram();
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(namesShown(), after) << "after a restart";
}

// A quality parameter made in the questionnaire editor with three Russian states and put on
// the card's page in the page-set editor: the card shows it at once and after a restart, and
// a state picked on the card is stored.
TEST_F(MainRoadCard, AQualityMadeInTheQuestionnaireEditorIsPutOnTheCardAndItsStatePicked) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  session().windowOptions.AnketHintOff = 1;
  ASSERT_TRUE(platform::ShowFormByCode(session(), 3));
  auto* anket = static_cast<design::ANKET*>(windows().find(design::ANKET::ClassName));
  ASSERT_NE(anket, nullptr);
  settle(*anket);
  constexpr int kBlood = FirstName + 1;
  ASSERT_TRUE(clickToType(anket->T10(kBlood)));
  typeText(QStringLiteral("Группа крови"));
  clickOn(anket->label("ANN0"));
  const char* const states[] = {"первая", "вторая", "третья"};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(clickToType(anket->T11(k)));
    typeText(QString::fromUtf8(states[k - 1]));
  }
  EXPECT_EQ_SOON(model::cellText(session().base.ParamNames(kBlood)), "Группа крови");
  EXPECT_EQ_SOON(session().base.ParamTypes(kBlood), model::ParamType::Quality);
  anket->close();
  saveOffered();
  ASSERT_FALSE(HasFatalFailure());
  if (card() == nullptr || !card()->isVisible()) showCardAgain();
  ASSERT_FALSE(HasFatalFailure());

  settings::NASTR_NAUKA* w = putOnPageZero(kBlood, 1);
  ASSERT_NE(w, nullptr);
  w->close();
  saveOffered();
  ASSERT_FALSE(HasFatalFailure());
  if (card() == nullptr || !card()->isVisible()) showCardAgain();
  ASSERT_FALSE(HasFatalFailure());
  const int position = 8;
  EXPECT_EQ(name(position), "Группа крови") << "at once";
  clickValue(position);
  ASSERT_TRUE(waitFor([&] { return editor()->Label8(3).isVisible(); }));
  EXPECT_EQ(editor()->Label8(3).caption(), " третья");
  clickOn(editor()->Label8(3));
  EXPECT_EQ_SOON(shown(position), "третья");
  const std::int32_t record = session().work.CurrentRecord;
  endProgram();
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(name(position), "Группа крови") << "after a restart";
  EXPECT_EQ(shown(position), "третья");
  EXPECT_EQ(session().base.ValueTable(kBlood, record).asNumber(), 3);
}

// Each "Новая запись" gives the name box the keyboard, also after a value of the card was
// edited: a state chosen by its number in the value editor, then a new record started.
TEST_F(MainRoadCard, EveryNewRecordGivesTheNameBoxTheKeyboard) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  // The ID is proposed: the name is what the user types.
  session().header.AutoIdOn = 1;
  QWidget* newRecord = card()->findControl("ComEndNew");
  ASSERT_NE(newRecord, nullptr);
  platform::TextBox& nameBox = card()->newRecordPanels().NewE(0);
  const char* const names[] = {"Кузнецов", "Орлова", "Белов"};
  for (const char* typed : names) {
    SCOPED_TRACE(typed);
    clickOn(*newRecord);
    ASSERT_TRUE(waitFor([&] { return nameBox.isVisible() && nameBox.hasFocus(); }))
        << "the name box has not the keyboard; the active window: "
        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className() : "none");
    shot("new-record");
    typeText(QString::fromUtf8(typed));
    ASSERT_TRUE(waitFor([&] { return nameBox.text() == typed; })) << nameBox.text();
    keys({"Return"});
    // The value editor opens on the page's first value; a state chosen by its number.
    ASSERT_TRUE(waitFor([&] { return editor() && editor()->isVisible() && editor()->Text2().hasFocus(); }));
    typeText(QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return shown(positionOf(Sex)) == "женский"; })) << shown(positionOf(Sex));
  }
  keys({"Return"});
  endProgram();
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  const model::Base& b = session().base;
  ASSERT_EQ(b.RecordCount, 6);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(model::cellText(b.ValueTable(0, 4 + k)), names[k]);
    EXPECT_EQ(b.ValueTable(Sex, 4 + k).asNumber(), 2) << names[k];
  }
}

// A state typed by the first letters of its name on the Russian layout is chosen and kept;
// letters that name no state leave the state as it was, and the list's heading says so.
TEST_F(MainRoadCard, AStateTypedByItsNameIsChosenAndKept) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  clickValue(positionOf(Sex));
  typeText(QStringLiteral("жен"));
  ASSERT_TRUE(waitFor([&] { return shown(positionOf(Sex)) == "женский"; })) << shown(positionOf(Sex));
  shot("state-by-name");
  keys({"Return"});
  ASSERT_TRUE(waitFor([&] { return session().work.CardPosition == positionOf(Born); }));
  EXPECT_NE(journal().find("3,3,2\r\n"), std::string::npos) << journal();

  clickValue(positionOf(Sex));
  typeText(QStringLiteral("жо"));
  ASSERT_TRUE(waitFor([&] { return editor()->Text2().text() == "жо"; })) << editor()->Text2().text();
  shot("state-unmatched");
  EXPECT_EQ(editor()->listHeading().caption(), "нет состояния «жо»");
  EXPECT_TRUE(editor()->listHeading().isVisible());
  EXPECT_EQ(shown(positionOf(Sex)), "женский");
  keys({"BackSpace"});
  ASSERT_TRUE(waitFor([&] { return editor()->Text2().text() == "ж"; })) << editor()->Text2().text();
  EXPECT_EQ(editor()->listHeading().caption(), "к а ч е с т в о");
  typeText(QStringLiteral("м"));
  keys({"Return"});
  ASSERT_TRUE(waitFor([&] { return session().work.CardPosition == positionOf(Born); }));
  EXPECT_EQ(shown(positionOf(Sex)), "женский");
  keys({"Escape"});
  endProgram();
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(session().base.ValueTable(Sex, 3).asNumber(), 2);
  EXPECT_EQ(shown(positionOf(Sex)), "женский");
}

// The page-set editor closed without a change asks nothing; closed after a change, its save
// question names what is unsaved.
TEST_F(MainRoadCard, ThePageSetEditorAsksOnlyAfterAChangeAndNamesIt) {
  openCard();
  ASSERT_FALSE(HasFatalFailure());
  QWidget* gear = card()->findControl("Image15");
  ASSERT_NE(gear, nullptr);
  clickOn(*gear);
  auto* w = static_cast<settings::NASTR_NAUKA*>(windows().find("NASTR_NAUKA"));
  ASSERT_NE(w, nullptr);
  settle(*w);
  w->close();
  ASSERT_TRUE(waitFor([&] { return windows().find("NASTR_NAUKA") == nullptr; }));
  display_test::runPendingEvents();
  EXPECT_EQ(windows().find("TEXsave"), nullptr) << "a question after no change";

  w = putOnPageZero(FirstName, 1);
  ASSERT_NE(w, nullptr);
  w->close();
  ASSERT_TRUE(waitFor([&] { return windows().find("TEXsave") != nullptr; })) << "no save offered";
  auto* save = static_cast<settings::TEXsave*>(windows().find("TEXsave"));
  settle(*save);
  shot("save-question");
  const std::string question = save->Question().caption();
  EXPECT_NE(question.find("Не сохранены в файле базы: "), std::string::npos) << question;
  EXPECT_NE(question.find("страницы карточки"), std::string::npos) << question;
  EXPECT_NE(question.find("только кнопкой SAVE"), std::string::npos) << question;
  EXPECT_TRUE(save->Question().isVisible());
  saveOffered();
}

// The card's first-use hint on a page of six values stands where it covers none of them.
TEST_F(MainRoadCard, TheFirstUseHintCoversNoValueOfThePage) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  session().base.PageColumns(8, 0) = FirstName;
  session().baseSettings.HideCardStartHint = 0;
  ASSERT_TRUE(model::SaveDatabase(session(), basePath, 2));
  endProgram();
  for (const int opening : {1, 2}) {
    SCOPED_TRACE(opening);
    if (opening == 1) openCard();
    else showCardAgain();
    ASSERT_FALSE(HasFatalFailure());
    QWidget* hint = card()->findControl("starrt");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(waitFor([&] { return hint->isVisible(); }));
    shot("first-use-hint");
    ASSERT_EQ(namesShown().size(), 6u);
    const QRect over = globalRect(*hint);
    for (int k = 3; k <= 8; ++k) {
      EXPECT_FALSE(over.intersects(globalRect(card()->Lab1(k)))) << "the hint covers name " << k;
      EXPECT_FALSE(over.intersects(globalRect(card()->Lab2(k)))) << "the hint covers value " << k;
    }
    EXPECT_TRUE(globalRect(*card()).contains(over)) << "the hint leaves the card";
    if (opening == 1) {
      card()->close();
      ASSERT_TRUE(waitFor([&] { return card() == nullptr || !card()->isVisible(); }));
    }
  }
}

}  // namespace main_road_card
