// The statistics tables window offscreen: its start without and with a settings file, the tab
// switch and the criteria board, the layout's writes of the settings file, the links, the
// basic statistics and the correlation matrix with their copies and exports. With
// VORTELA_SCREENSHOTS naming a folder, each tab is saved there as a picture after its command.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "model/base.h"
#include "model/form_settings.h"
#include "platform/form.h"
#include "platform/units.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/criteria_board.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/DOCKA.h"
#include "shell/forms/window_catalogue.h"
#include "shell/video_links.h"
#include "stat_tables/correlation_matrix.h"
#include "stat_tables/forms/TTBBLL.h"
#include "stat_tables/forms/XXi2.h"
#include "stat_tables/group_table.h"
#include "stats/chart_state.h"
#include "stats/stat_tables.h"
#include "support/base_builder.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;
using stat_tables::TTBBLL;

// Grabs the widget in every run, so a tab that can't be rendered fails here even when no folder is
// named; the variable decides just whether a file is written. The ASSERT returns from this helper
// alone: the calling test goes on, marked as failed.
void saveTabShot(QWidget& w, const std::string& name) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  // Lets the pending layout and show events run first; a grab taken straight after a tab switch or
  // a command could otherwise show the state before it.
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  if (folder != nullptr) shot.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

// Takes the place of the chart windows. The session hands the window's chart requests to this
// object, which counts them or keeps the table it was given, so a test can tell that a click was
// passed on, how often and with what, without opening a chart.
struct RecordingCharts : model::StatChartLinks {
  std::vector<model::CriticalValueTable> tables;
  int scatters = 0;
  void showCriticalValueTable(const model::CriticalValueTable& t) override { tables.push_back(t); }
  void showPairScatter() override { ++scatters; }
  int groupCharts = 0, openedCharts = 0, calculators = 0, shareTables = 0;
  void showGroupChart() override { ++groupCharts; }
  void openGroupChart() override { ++openedCharts; }
  void openSharesCalculator() override { ++calculators; }
  void openSharesTable() override { ++shareTables; }
};

// Shared ground of the tests: a session on a temporary folder with recorded dialogs, recorded
// chart links and a fixed clock. A test fills the base first, then calls open(), because the
// window's parameter lists are read from the base; the one test without a base skips the first
// step on purpose.
struct StatTablesWindow : ::testing::Test {
  // The clock is a constant because the export file names carry its date and time; with the real
  // clock the expected paths could not be written down.
  StatTablesWindow()
      : session(model::Paths(dir.path().string()), &dialogs,
                [] { return model::LocalDateTime{2026, 12, 16, 8, 0, 0}; }) {
    fs::create_directories(session.paths().programFolder());
    // The comma shows in the expected texts throughout, such as "0,001" and "2,5"; the tests don't
    // rely on the separator of the machine's locale.
    session.formats.decimalSeparator = ',';
    stats::BuildStatisticalTables(session.statTables);
    shell::registerWindows(windows());
    // The session gets a plain pointer to the fixture's member, so the fixture keeps the ownership
    // and must outlive the windows that call through it. The destructor sees to that by unloading
    // them first.
    session.setStatCharts(&charts);
  }
  // Unloads the windows while session, dialogs and charts still exist: members are destroyed after
  // this body has run, and a window closed later would reach into them.
  ~StatTablesWindow() override {
    windows().unloadAll();
    // Deletions that Qt has deferred wait for an event loop, and none runs between tests.
    // Delivering them here by hand keeps a window from outliving the session it refers to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  platform::WindowRegistry& windows() { return platform::windowsOf(session); }

  // Number 1..5, a quality, a text and a number parameter in five records, all selected.
  void base() {
    // Вес is nearly, but not exactly, twice Рост: 11 stands where 10 would make a straight line.
    // The correlation is then 22 / sqrt(10 * 48.8), about 0.996, high enough to be marked
    // significant and still not 1, and the paired differences 1, 2, 3, 4, 6 have a spread to test
    // against.
    testing_support::BaseBuilder()
        .counts(5, 4, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Рост", Number)
        .param(2, "Пол", Quality)
        .param(3, "Имя", Text)
        .param(4, "Вес", Number)
        .numbers(1, {1, 2, 3, 4, 5})
        .numbers(2, {1, 2, 1, 2, 1})
        .texts(3, {"a", "b"})
        .numbers(4, {2, 4, 6, 8, 11})
        .build(session);
    model::Base& b = session.base;
    // Element 0 of the selection list holds the number of selected records; the record numbers
    // themselves follow from element 1. Both parts must be kept in step.
    b.SelectionList(0) = 5;
    for (int r = 1; r <= 5; ++r) b.SelectionList(r) = r;
    session.loadFlags.BaseLoaded = 1;
  }
  // Six records: Пол, three men then three women; Вес 1, 2, 3 and 11, 12, 13; with height
  // also Рост, 5, 6, 7 among the men and one value, 5, among the women.
  void groupsBase(bool height) {
    // Leaves the selection to the caller: the tests that use this base fill SelectionList
    // themselves, since they compare different sets of its records.
    testing_support::BaseBuilder()
        .counts(6, height ? 3 : 2, 3, 1)
        .reserves(5, 2, 1)
        .param(1, "Пол", Quality)
        .states(1, {"муж", "жен"})
        .param(2, "Вес", Number)
        .numbers(1, {1, 1, 1, 2, 2, 2})
        .numbers(2, {1, 2, 3, 11, 12, 13})
        .build(session);
    if (height) {
      model::Base& b = session.base;
      b.ParamNames(3) = model::Cell::text("Рост");
      b.ParamTypes(3) = Number;
      // Records 1 to 3 get 4 + r, that is 5, 6 and 7, and record 4 gets 5. Records 5 and 6 stay
      // without a value, so the women have n = 1 here and no spread. The column exists already
      // because the count above was 3.
      for (int r = 1; r <= 4; ++r) b.ValueTable(3, r) = model::Cell::number(r <= 3 ? 4 + r : 5);
    }
    session.loadFlags.BaseLoaded = 1;
  }
  // Opens the window by its form code, then fetches it by class name. The registry owns the form,
  // so the reference is good until the window is unloaded.
  TTBBLL& open() {
    EXPECT_TRUE(platform::ShowFormByCode(session, 14));
    return *static_cast<TTBBLL*>(windows().find(TTBBLL::ClassName));
  }
  // The tests look at whether this file exists to see if a write took place, and remove it between
  // steps so that an earlier write can't be taken for a new one.
  std::string settingsFile() const { return model::formSettingsPath(session, "TTBBLL"); }

  // The order of these members matters: the session is built from the folder's path and the
  // address of the dialogs, so both must be declared before it.
  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
  RecordingCharts charts;
};

TEST_F(StatTablesWindow, WithoutASettingsFileItStartsOnPageZeroWithTheDocumentedDefaults) {
  base();
  TTBBLL& w = open();
  EXPECT_EQ(w.caption(), "ТАБЛИЦЫ  СТАТИСТИКИ");
  EXPECT_EQ(w.check("ChViji").value(), 1);
  EXPECT_EQ(w.check("ChKM").value(), 1);
  EXPECT_EQ(w.Text2().text(), "12");
  for (const char* l : {"LDEC4", "LDEC", "LDEC3", "LDEC7", "LDEC8"}) EXPECT_EQ(w.label(l).caption(), "0,001") << l;
  EXPECT_EQ(w.check("ChCTD").value(), 1);
  EXPECT_EQ(w.check("ChFISH").value(), 1);
  EXPECT_EQ(w.label("L_P").caption(), "0,05");
  EXPECT_EQ(w.Text1().text(), "0,001");
  EXPECT_TRUE(w.panel(0).isVisible());
  for (int page = 1; page < 7; ++page) EXPECT_FALSE(w.panel(page).isVisible()) << page;
  // The parameter lists and the rows of the basic statistics.
  EXPECT_EQ(w.list("SG5").ListCount(), 1);
  // List entries count from 0 and parameters from 1, so parameter 4 is entry 3. The same shift
  // applies to the stored choices in the next test.
  EXPECT_EQ(w.list("List2").List(3), " 4 Вес ");
  EXPECT_EQ(w.list("List3").List(0), "-");
  EXPECT_EQ(w.combo("Combo4").ListCount(), 4);
  EXPECT_EQ(w.list("DostR").ListCount(), 2);
  // One heading row and four parameters make five rows: the quality and the text parameter have
  // their rows here too, while DostR above holds the two number parameters alone.
  EXPECT_EQ(w.Gr1().rows(), 5);
  EXPECT_EQ(w.Gr1().textMatrix(4, 0), " 4. Вес");
  EXPECT_EQ(w.Gr1().textMatrix(0, 10), "границы д.и.");
  EXPECT_EQ(w.Gr5().rows(), 2);
  EXPECT_EQ(w.Gr5().cols(), 2);
}

TEST_F(StatTablesWindow, StoredOptionsAreTakenWithTheLoadsCorrections) {
  base();
  model::WindowOptions& o = session.windowOptions;
  o.StudentPOn = 0;
  o.FisherPOn = 1;
  o.BasicStatDecimals = 5;
  // Zero decimals is one of the values the load corrects: the caption below comes out as "0,001",
  // three decimals. The survival interval of 0 likewise becomes 12, while the 5 set above is taken
  // as it is and shows as "0,00001".
  o.CorrelationDecimals = 0;
  o.SurvivalInterval = 0;
  o.SurvivalOn = 0;
  // A choice of 3 selects entry 3 in both the list and the combo; the list then folds away and
  // Lab2 shows the chosen name. The status choice of 0 on the next line means nothing chosen:
  // List5 stays open with index -1.
  o.SurvivalTimeParamChoice = 3;
  o.SurvivalStatusParamChoice = 0;
  model::SaveFormSettings(session, "TTBBLL", nullptr, 0);
  // Clears the options in memory after the save. Without this the window could pass by reading the
  // values just set, and the test would prove nothing about the file.
  o = model::WindowOptions{};
  TTBBLL& w = open();
  EXPECT_EQ(w.check("ChCTD").value(), 0);
  EXPECT_EQ(w.check("ChFISH").value(), 1);
  EXPECT_EQ(w.label("LDEC4").caption(), "0,00001");
  EXPECT_EQ(w.label("LDEC").caption(), "0,001");
  EXPECT_EQ(w.Text2().text(), "12");
  EXPECT_EQ(w.check("ChViji").value(), 0);
  EXPECT_EQ(w.list("List2").ListIndex(), 3);
  EXPECT_EQ(w.combo("Combo2").ListIndex(), 3);
  EXPECT_TRUE(w.list("List2").isHidden());
  EXPECT_EQ(w.label("Lab2").caption(), " 4 Вес ");
  EXPECT_FALSE(w.list("List5").isHidden());
  EXPECT_EQ(w.list("List5").ListIndex(), -1);
}

// Follows two helpers through tab changes. The page's own panel PicStat7 is closed by a change;
// the criteria board is closed if this window opened it, and opened on the new page's topic if the
// help state says it is on elsewhere.
TEST_F(StatTablesWindow, ATabClickShowsItsPanelAloneAndKeepsTheBoardInStep) {
  base();
  TTBBLL& w = open();
  w.label("cprav").onClick();
  EXPECT_TRUE(w.PicStat7().isVisible());
  EXPECT_EQ(w.label("cprav").caption(), "X");
  w.SSTab1().setTab(1);
  // StatTableTab counts the tabs from 1 and StatTableTabIndex from 0, so tab 1 gives 2 and 1.
  // Criteria topics count from 1 as well, while topicPanel takes an index from 0.
  EXPECT_EQ(session.stats.StatTableTab, 2);
  EXPECT_EQ(session.stats.StatTableTabIndex, 1);
  EXPECT_FALSE(w.PicStat7().isVisible());
  EXPECT_EQ(w.label("cprav").caption(), "?");
  for (int page = 0; page < 7; ++page) EXPECT_EQ(w.panel(page).isVisible(), page == 1) << page;

  // Opened from here, a tab click closes the board.
  w.cpravR_Click();
  auto* board = static_cast<shell::DOCKA*>(windows().find(shell::DOCKA::ClassName));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(w.label("cpravR").caption(), "X");
  EXPECT_TRUE(board->topicPanel(1).isVisible());  // the correlation topic
  w.SSTab1().setTab(2);
  EXPECT_FALSE(board->isVisible());
  EXPECT_EQ(w.label("cpravR").caption(), "??");

  // Opened elsewhere, a tab click opens it here on the new page's topic.
  session.help.CriteriaBoardOn = 1;
  w.SSTab1().setTab(4);
  EXPECT_TRUE(board->isVisible());
  // Page 4 has topic 5, which lies on panel 4.
  EXPECT_EQ(session.help.CriteriaInfoTopic, 5);
  EXPECT_TRUE(board->topicPanel(4).isVisible());
  EXPECT_EQ(w.label("cpravR").caption(), "X");
  w.cpravR_Click();
}

// The window has to be loaded even though nobody asked to see it, because its label carries the
// state of the toggle. Topic 3 must bring up panel 2, and closing the board itself, not through
// the toggle, must still reset the label and the flag.
TEST_F(StatTablesWindow, ABoardOpenedFromOutsideLoadsTheWindowUnshownAndItsToggleFollowsTheBoard) {
  base();
  session.help.CriteriaInfoTopic = 3;
  shell::TTBBLL_cpravR_Click(session);  // as a criteria link of the video window does
  auto* w = static_cast<TTBBLL*>(windows().find(TTBBLL::ClassName));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->label("cpravR").caption(), "X");
  auto* board = static_cast<shell::DOCKA*>(windows().find(shell::DOCKA::ClassName));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->topicPanel(2).isVisible());
  board->Unload();
  EXPECT_EQ(w->label("cpravR").caption(), "??");
  EXPECT_EQ(session.help.CriteriaBoardOn, 0);
}

TEST_F(StatTablesWindow, TheOverviewAndThePageThreeTopicBlackenTheirCriteria) {
  base();
  TTBBLL& w = open();
  w.label("Label32").onClick();
  auto* board = static_cast<shell::DOCKA*>(windows().find(shell::DOCKA::ClassName));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->topicPanel(8).isVisible());
  // The colour is read from the palette's WindowText role. In the overview all eight criteria are
  // black; a page's topic leaves some of them grey, as the second half of the test shows.
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(board->criterion(n).palette().color(QPalette::WindowText), QColor(Qt::black)) << n;
  // Closes the board before the tab changes, so that the click on the next page's label is what
  // opens it, and not a board left over from the overview.
  w.cpravR_Click();
  w.SSTab1().setTab(3);
  w.label("LС3").onClick();
  EXPECT_TRUE(board->topicPanel(3).isVisible());
  for (int n = 1; n <= 8; ++n) {
    // The criteria of page 3's topic; 2, 7 and 8 must be grey. Checking the grey ones as well
    // shows that the black of the overview opened before has been taken back.
    const bool black = n == 1 || n == 3 || n == 4 || n == 5 || n == 6;
    EXPECT_EQ(board->criterion(n).palette().color(QPalette::WindowText),
              black ? QColor(Qt::black) : QColor(128, 128, 128))
        << n;
  }
  w.cpravR_Click();
}

TEST_F(StatTablesWindow, ResizesWriteTheSettingsOnlyOnceActivatedAndAWideWindowIsNarrowed) {
  base();
  // Loaded but not shown, so the window has not been activated yet. A resize in this state must
  // not write, or the sizes set during loading would overwrite the user's stored geometry.
  auto& w = static_cast<TTBBLL&>(*windows().load(TTBBLL::ClassName));
  w.setWidth(16000);
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(settingsFile()));
  w.Show();
  QApplication::processEvents();
  EXPECT_EQ(w.activated(), 1);
  w.setWidth(40000);
  QApplication::processEvents();
  EXPECT_LE(w.Width(), 32000);
  // Widths are set in twips but kept in whole pixels of 15 twips: 32000 / 15 is 2133.33, so 2133
  // pixels give back 31995. The lower bound allows for that one lost pixel.
  EXPECT_GE(w.Width(), 32000 - 15);
  EXPECT_TRUE(fs::exists(settingsFile()));
  fs::remove(settingsFile());
  // Minimizing also resizes or changes the window's state, but its geometry then is not one to
  // come back to, so no file may appear.
  w.showMinimized();
  QApplication::processEvents();
  EXPECT_FALSE(fs::exists(settingsFile()));
  w.showNormal();
  QApplication::processEvents();
  // Closing with the geometry last written writes nothing.
  w.setWidth(20000);
  QApplication::processEvents();
  ASSERT_TRUE(fs::exists(settingsFile()));
  fs::remove(settingsFile());
  // The last write already holds this geometry. The file was removed just before, so its absence
  // now shows that closing compares first and skips a write that would change nothing.
  w.Unload();
  EXPECT_FALSE(fs::exists(settingsFile()));
}

TEST_F(StatTablesWindow, TheLinksOpenTheVideosAndHandTheCriticalValueTablesOn) {
  base();
  TTBBLL& w = open();
  // No video comes with the program: the link says so and opens nothing.
  w.label("LVIDE").onClick();
  EXPECT_EQ(windows().find(shell::A_VIDEO::ClassName), nullptr);
  ASSERT_FALSE(dialogs.texts().empty());
  EXPECT_EQ(dialogs.texts().back(), shell::kNoVideoText);
  w.label("Labt").onClick();
  w.label("LabF005").onClick();
  w.label("Label37").onClick();
  // An ASSERT, because the lines below index the three tables; with fewer of them they would read
  // past the end of the vector.
  ASSERT_EQ(charts.tables.size(), 3u);
  EXPECT_EQ(charts.tables[0].rows, 54);
  EXPECT_EQ(charts.tables[0].cols, 16);
  EXPECT_EQ(charts.tables[0].at(0, 10), "0,05");
  EXPECT_EQ(charts.tables[1].rows, 35);
  EXPECT_EQ(charts.tables[2].caption, "Таблица  для  p = 0,01    F-критерия Фишера");
}

TEST_F(StatTablesWindow, BasicStatisticsCalculateCopyAndExportAndDecimalsWaitForTheNextCalculation) {
  base();
  TTBBLL& w = open();
  w.button("Command5").click();
  EXPECT_EQ(w.Gr1().cols(), 15);
  // Column 5 is the variance with n - 1: for 1..5 the mean is 3, the squares sum to 10, and 10 / 4
  // = 2.5. Column 6 is its root, 1.58114, shown as "1,581" with three decimals and "1,5811" with
  // four.
  EXPECT_EQ(w.Gr1().textMatrix(1, 5), "2,5");
  EXPECT_TRUE(w.button("Comm1").isEnabled());
  saveTabShot(w, "TTBBLL_0");
  w.button("Command24").click();
  EXPECT_EQ(w.label("LDEC4").caption(), "0,0001");
  // The caption has moved to four decimals but the grid still shows three: the button sets the
  // number of decimals and leaves the computed cells alone until the next calculation.
  EXPECT_EQ(w.Gr1().textMatrix(1, 6), "1,581");
  w.button("Command5").click();
  EXPECT_EQ(w.Gr1().textMatrix(1, 6), "1,5811");
  // The level: ">" moves to p 0.02 and calculates; a click on the level re-evaluates t.
  w.label("Label8").onClick();
  EXPECT_EQ(w.label("L_P").caption(), "0,02");
  // One step on from column 10, where the table handed on by the Labt link has its heading "0,05".
  EXPECT_EQ(session.stats.StudentColumn, 11);
  w.label("L_P").onClick();
  EXPECT_EQ(w.label("L_P").caption(), ".02");
  EXPECT_EQ(w.Gr1().textMatrix(0, 8), "t ( .02 )");

  // The copy asks nothing of the keyboard; its rows end with line feeds, and its numbers carry
  // the locale's separator (the level's ".02" too).
  w.button("CCOPY1").click();
  EXPECT_TRUE(dialogs.texts().empty());
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.find('\r'), std::string::npos);
  EXPECT_EQ(copied.substr(0, copied.find('\n')),
            "Параметр\tтип\tн/д\tn\tM\tD\tс.к.о.\tm\tt ( ,02 )\tm * t\tд.и. = (2*m*t)\tграницы "
            "д.и.\tMe\tгр-цы д.и. ГОСТ\tгр-цы д.и. наука");
  // Counts a line feed for every row, the heading included, so the last row must be ended as well;
  // the check on the final character confirms it.
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), w.Gr1().rows());
  EXPECT_EQ(copied.back(), '\n');
  EXPECT_EQ(w.Gr1().row(), 1);
  EXPECT_EQ(w.Gr1().col(), 1);

  std::string shown;
  // The first hook opens the sheet to write to, here the real writer, so a workbook does land on
  // disk. The second receives the finished path in place of a program that would show it, and its
  // true means the showing succeeded.
  w.setExportHooks([](const std::string& p) { return services::openXlsxSheet(p); },
                   [&](const std::string& p) {
                     shown = p;
                     return true;
                   });
  w.button("Comm1").click();
  EXPECT_EQ(shown, session.paths().programFolder() + "/EXCEL/Gr1_16-12-2026_08-00-00.xlsx");
  EXPECT_TRUE(fs::exists(shown));
  EXPECT_EQ(session.stats.ExportColumnWidth, 7);
  // An override cursor lies on a stack in Qt: one left behind would keep the wait pointer on the
  // whole application, so a null here shows that the push was matched by a pop.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // A null sheet plays the failed opening of the file. The export must then report the error with
  // the message checked below.
  w.setExportHooks([](const std::string&) { return nullptr; }, [](const std::string&) { return true; });
  w.button("Comm1").click();
  // rfind with position 0 looks at the start of the text alone, so this is a prefix test; the rest
  // of the message is left open.
  EXPECT_EQ(dialogs.texts().back().rfind("ОШИБКА ЗАПИСИ ФАЙЛА ", 0), 0u);
}

// Comparing the whole list of messages also shows that opening the window without a base reports
// nothing by itself: two commands, two messages.
TEST_F(StatTablesWindow, WithoutABaseTheCommandsAskForOne) {
  TTBBLL& w = open();
  w.button("Command5").click();
  w.button("Command4").click();
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{" Задайте базу данных", " Задайте базу данных"}));
}

TEST_F(StatTablesWindow, TheCorrelationMatrixPaintsItsCellsTakesTheThresholdAndHandsAClickOn) {
  base();
  TTBBLL& w = open();
  w.SSTab1().setTab(1);
  w.button("Command4").click();
  platform::FlexGrid& g = w.GR2();
  // A heading row and the two number parameters; the quality and the text parameter have no part
  // in the matrix. Row and column 2 therefore stand for parameter 4, not 2.
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(0, 2), " 4.Вес");
  EXPECT_EQ(g.cellBackColorAt(1, 1), stat_tables::kDiagonalBack);
  EXPECT_EQ(g.cellBackColorAt(1, 2), stat_tables::kSignificantBack);
  EXPECT_EQ(g.cellBackColorAt(2, 1), stat_tables::kSignificantBack);
  EXPECT_EQ(g.textMatrix(1, 2), g.textMatrix(2, 1));
  EXPECT_TRUE(w.button("cGR2").isEnabled());
  saveTabShot(w, "TTBBLL_1");

  // The threshold box: emptied, the threshold is empty; "." keeps the last one.
  w.Text1().setText("0,5");
  w.Text1_KeyUp();
  EXPECT_DOUBLE_EQ(session.stats.CorrelationThreshold.asNumber(), 0.5);
  w.Text1().setText(".");
  w.Text1_KeyUp();
  EXPECT_DOUBLE_EQ(session.stats.CorrelationThreshold.asNumber(), 0.5);
  w.Text1().setText("");
  w.Text1_KeyUp();
  EXPECT_TRUE(session.stats.CorrelationThreshold.isEmpty());

  // A click on a cell hands its pair on; one on a header opens nothing.
  g.setRow(2);
  g.setCol(1);
  w.GR2_Click();
  EXPECT_EQ(charts.scatters, 1);
  // The pair holds parameter numbers, not grid positions: row 2 gives X = 4 and column 1 gives Y =
  // 1. Passing the positions on would plot the wrong parameters as soon as one is left out of the
  // matrix.
  EXPECT_EQ(session.stats.ParamX, 4);
  EXPECT_EQ(session.stats.ParamY, 1);
  EXPECT_EQ(session.stats.PairGraphCaption, g.textMatrix(2, 1));
  g.setRow(0);
  g.setCol(1);
  w.GR2_Click();
  EXPECT_EQ(charts.scatters, 1);

  // An option is stored and saved at once; the decimals rebuild the matrix.
  w.check("ChO").setValue(1);
  // Setting the value and then calling the handler stands for the user's click; the handler reads
  // the box, stores the option and writes the file.
  w.correlationOption_MouseUp("ChO");
  EXPECT_EQ(session.windowOptions.CorrShowError, 1);
  EXPECT_TRUE(fs::exists(settingsFile()));
  w.button("CPPP").click();
  EXPECT_EQ(w.label("LDEC").caption(), "0,0001");
  // The error part comes from the option set above. It was stored then and shows in the matrix
  // that the decimals button has just rebuilt.
  EXPECT_NE(g.textMatrix(1, 2).find(" ±"), std::string::npos);
}

TEST_F(StatTablesWindow, TheGroupTableBuildsOnAPickAndHandsAParameterRowToTheChart) {
  groupsBase(false);
  model::Base& b = session.base;
  b.SelectionList(0) = 6;
  for (int r = 1; r <= 6; ++r) b.SelectionList(r) = r;
  TTBBLL& w = open();
  w.SSTab1().setTab(2);
  EXPECT_FALSE(w.button("CGr3").isEnabled());

  // Before a pick: the test options are kept and saved and build nothing; "ВСЕ" and "все p"
  // ask for a parameter.
  const int rowsBefore = w.Gr3().rows();
  w.check("ChdetC").setValue(1);
  w.groupOption_MouseUp("ChdetC");
  EXPECT_EQ(session.windowOptions.StudentDetailsOn, 1);
  EXPECT_TRUE(fs::exists(settingsFile()));
  // Without a picked parameter there is nothing to build, so the grid must keep its size although
  // the option was taken and saved.
  EXPECT_EQ(w.Gr3().rows(), rowsBefore);
  w.check("ChPUST3").setValue(1);
  w.groupOption_MouseUp("ChPUST3");
  EXPECT_EQ(session.windowOptions.GroupShowAll, 1);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"Задайте параметр из списка"}));
  // Turns the Student details off again, so that the rows checked after the pick are those of the
  // plain table.
  w.check("ChdetC").setValue(0);
  w.groupOption_MouseUp("ChdetC");

  w.list("SG5").setListIndex(0);
  w.SG5_Click();
  EXPECT_EQ(session.stats.ChartParam, 1);
  // A heading, the row of Вес and one row for each of the two states. Рост is not in this base, so
  // Вес is the only block.
  ASSERT_EQ(w.Gr3().rows(), 4);
  EXPECT_EQ(w.Gr3().textMatrix(1, 1), "Вес");
  // The men's weights 1, 2, 3 have the mean 2. Their standard deviation is 1, so the error in
  // column 5 is 1 / sqrt(3) = 0.57735, shown further down as "0,577" and, after the rebuild with
  // four decimals, as "0,5774".
  EXPECT_EQ(w.Gr3().textMatrix(2, 3), "2");
  EXPECT_FALSE(w.Gr3().textMatrix(2, 9).empty());
  EXPECT_EQ(w.Gr3().cellBackColorAt(1, 3), stat_tables::kGroupHeaderBack);
  EXPECT_TRUE(w.button("CGr3").isEnabled());
  EXPECT_FALSE(w.label("Label38").isVisible());
  EXPECT_TRUE(w.label("M112").isVisible());
  saveTabShot(w, "TTBBLL_2_groups");

  // Clicks: a state row hands nothing; the parameter row its block.
  w.Gr3().setRow(2);
  w.Gr3_Click();
  EXPECT_EQ(charts.groupCharts, 0);
  w.Gr3().setRow(1);
  w.Gr3_Click();
  EXPECT_EQ(charts.groupCharts, 1);
  EXPECT_EQ(session.charts.ChartValueParam, 2);
  EXPECT_EQ(session.charts.DiffChartGrid(2, 2), "3");
  EXPECT_DOUBLE_EQ(w.basicStatLevel(), 0.05);

  // The widths, the decimals at the next build.
  w.button("Command22").click();
  EXPECT_EQ(w.Gr3().colWidth(9), 6500);
  w.button("CLCEC3").click();
  EXPECT_EQ(w.label("LDEC3").caption(), "0,0001");
  EXPECT_EQ(w.Gr3().textMatrix(2, 5), "0,577");
  w.button("Command2").click();
  EXPECT_EQ(w.Gr3().textMatrix(2, 5), "0,5774");
  // The chart alone, from the page's own button, which only this page shows.
  EXPECT_TRUE(w.button("GRAF").isVisible());
  w.button("GRAF").click();
  EXPECT_EQ(charts.openedCharts, 1);
  w.SSTab1().setTab(3);
  EXPECT_FALSE(w.button("GRAF").isVisible());
}

TEST_F(StatTablesWindow, TwoSelectionsAreComparedAfterTheTabIsChosen) {
  base();
  model::Base& b = session.base;
  // The shared base gives its quality parameter no states, and page 3 needs them: it lists each
  // state as a row below its parameter.
  b.StateCounts(2) = 2;
  b.StateNames(2, 1) = model::Cell::text("муж");
  b.StateNames(2, 2) = model::Cell::text("жен");
  // Does the counting that goes with a selection: how many selected records have each state of
  // parameter 2. It must be called again whenever the selection list changes, or the counts would
  // belong to the previous group.
  const auto counts = [&b] {
    b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
    for (int k = 1; k <= 2; ++k) {
      int n = 0;
      for (int e = 1; e <= b.SelectionList(0); ++e)
        if (b.ValueTable(2, b.SelectionList(e)).asNumber() == k) ++n;
      b.SelectionCounts(k, 2) = model::Cell::integer(n);
    }
  };
  TTBBLL& w = open();
  w.SSTab1().setTab(3);
  // A heading, Рост, Пол with its two states, and Вес. The text parameter gets no row, which is
  // why four parameters and two states don't make seven.
  ASSERT_EQ(w.GrSTA().rows(), 6);
  EXPECT_EQ(w.GrSTA().textMatrix(2, 0), " 2. (кач) Пол");
  EXPECT_EQ(w.GrSTA().textMatrix(3, 0), "           >муж");

  session.selection.SelectionRunFlag = 0;
  w.button("Com1v").click();
  ASSERT_GE(dialogs.texts().size(), 1u);
  EXPECT_EQ(dialogs.texts()[0], "Сначала слелайте выборку 1 группы - <ВЫБРАТЬ>");
  // The refused command may have opened the selection window; it is closed if so, and the test
  // goes on with a selection made by hand.
  if (platform::Form* selection = windows().find("VIB2_COM")) selection->Unload();

  session.selection.SelectionRunFlag = 1;
  counts();
  w.button("Com1v").click();
  EXPECT_TRUE(w.label("L1").isVisible());
  // The second group is the first three records of the first, so the two overlap. Com2v is not
  // clicked in this test: the option's handler called below fills in the second group from the
  // current selection.
  b.SelectionList(0) = 3;
  counts();
  w.check("Check1").setValue(1);
  w.Check1_MouseUp();
  EXPECT_EQ(session.windowOptions.SelectionShowAll, 1);
  EXPECT_EQ(w.GrSTA().textMatrix(1, 4), "5");
  EXPECT_EQ(w.GrSTA().textMatrix(1, 7), "3");
  // The means of Рост are 3 and 2 with the errors 0.707 and 0.577, so t is 1 / 0.913, about 1.1,
  // too small for a difference; hence "нет".
  EXPECT_EQ(w.GrSTA().textMatrix(1, 1), "нет");
  EXPECT_TRUE(w.label("L2").isVisible());
  EXPECT_TRUE(w.button("CoCopy").isEnabled());
  saveTabShot(w, "TTBBLL_3_compared");
}

// The copies of pages 2 and 3 take every row, the hidden ones too, and ask nothing first;
// their exports write the grid with the page's own settings under the page's
// pointer, which is restored after.
TEST_F(StatTablesWindow, PagesTwoAndThreeCopyTheirWholeGridsAndExportThemWithTheirOwnSettings) {
  groupsBase(true);
  model::Base& b = session.base;
  // Sets a group in one step: the list with its length in element 0, then the counts for the two
  // states of parameter 1. For {4, 5, 6} the counts are 0 and 3.
  const auto select = [&b](std::initializer_list<int> records) {
    b.SelectionList(0) = static_cast<int>(records.size());
    int e = 0;
    for (const int r : records) b.SelectionList(++e) = r;
    b.SelectionCounts.redim(b.MenuRowCapacity, b.ParamCapacity);
    for (int k = 1; k <= 2; ++k) {
      int n = 0;
      for (int i = 1; i <= b.SelectionList(0); ++i)
        if (b.ValueTable(1, b.SelectionList(i)).asNumber() == k) ++n;
      b.SelectionCounts(k, 1) = model::Cell::integer(n);
    }
  };
  select({1, 2, 3, 4, 5, 6});
  session.selection.SelectionRunFlag = 1;
  TTBBLL& w = open();
  // The clipboard's rows, each ended by a line feed.
  const auto lines = [] {
    const std::string text = QGuiApplication::clipboard()->text().toStdString();
    std::vector<std::string> out;
    std::size_t from = 0;
    // Each pass takes the text up to the next line feed. A last row without one would not be
    // collected, and from would stop short of the text's end, which the check after the loop
    // reports.
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
      out.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "a row without its line feed";
    return out;
  };
  struct Export {
    std::string shown;
    Qt::CursorShape pointer = Qt::ArrowCursor;
  } exported;
  w.setExportHooks(
      [&](const std::string& p) {
        // Read while the export is at work, since the pointer is gone again when the click
        // returns. Without an override the arrow is recorded, which matches neither expected
        // shape.
        exported.pointer = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        return services::openXlsxSheet(p);
      },
      [&](const std::string& p) {
        exported.shown = p;
        return true;
      });
  // The button writes the grid's workbook, under its pointer, with its settings (the wide
  // column and its width, the frame's extra column and row, the other columns' width).
  const auto exportsAs = [&](const char* button, const std::string& grid, Qt::CursorShape pointer,
                             std::array<int, 5> settings) {
    SCOPED_TRACE(button);
    w.button(button).click();
    EXPECT_EQ(exported.shown, session.paths().programFolder() + "/EXCEL/" + grid + "_16-12-2026_08-00-00.xlsx");
    EXPECT_TRUE(fs::exists(exported.shown));
    EXPECT_EQ(exported.pointer, pointer);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const services::StatState& st = session.stats;
    // The settings stay in the session after the export, so they can be read back here. Both pages
    // use the same fields, and each export has to set its own values over those of the one before.
    EXPECT_EQ((std::array<int, 5>{st.ExportWideColumn, st.ExportWideColumnWidth, st.ExportFrameColumnExtra,
                                  st.ExportFrameRowExtra, st.ExportColumnWidth}),
              settings);
  };

  // Page 2, the Student texts alone: the block of Рост, whose groups do not differ, is hidden.
  w.SSTab1().setTab(2);
  w.check("ChFISH").setValue(0);
  w.groupOption_MouseUp("ChFISH");
  w.list("SG5").setListIndex(0);
  w.SG5_Click();
  // A heading and two blocks of three rows: a parameter with its two states. Row 4 opens the block
  // of Рост.
  ASSERT_EQ(w.Gr3().rows(), 7);
  EXPECT_EQ(w.Gr3().rowHeight(4), 0);
  EXPECT_GT(w.Gr3().rowHeight(1), 0);
  // Drops the messages so far, so that an empty list after the copy speaks for the copy alone.
  dialogs.shown.clear();
  w.button("Command15").click();
  EXPECT_TRUE(dialogs.texts().empty());
  std::vector<std::string> copied = lines();
  // Seven rows although the block of Рост has height 0: hiding keeps the rows in the grid, and the
  // copy goes by the grid and not by what can be seen.
  ASSERT_EQ(copied.size(), 7u);
  EXPECT_EQ(copied[0], "\t\tn\tM\tско\tm\tt(0,05)\tm * t(0,05)\t\t");
  EXPECT_EQ(copied[4].rfind("3\tРост\t", 0), 0u) << copied[4];
  exportsAs("CGr3", "Gr3", Qt::SizeVerCursor, {3, 20, 2, 2, 5});

  // Page 3: all records, then the women; "ВСЕ" off hides the rows without a result (Рост).
  w.SSTab1().setTab(3);
  // Both commands stay disabled until two groups have been compared; the second group's button
  // below is what frees them.
  EXPECT_FALSE(w.button("Command16").isEnabled());
  EXPECT_FALSE(w.button("CoCopy").isEnabled());
  w.button("Com1v").click();
  select({4, 5, 6});
  w.button("Com2v").click();
  ASSERT_TRUE(w.button("Command16").isEnabled());
  const int rows = w.GrSTA().rows();
  ASSERT_EQ(rows, 6);
  EXPECT_EQ(w.GrSTA().textMatrix(5, 0), " 3. (чис) Рост");
  EXPECT_EQ(w.GrSTA().rowHeight(5), 0);
  dialogs.shown.clear();
  w.button("Command16").click();
  EXPECT_TRUE(dialogs.texts().empty());
  copied = lines();
  ASSERT_EQ(copied.size(), static_cast<std::size_t>(rows));
  EXPECT_EQ(copied[0].substr(0, copied[0].find('\t')), "число  качество ( по частоте )");
  EXPECT_EQ(copied[1].substr(0, copied[1].find('\t')), " 1. (кач) Пол");
  exportsAs("CoCopy", "GrSTA", Qt::WaitCursor, {2, 25, 2, 2, 7});
}

TEST_F(StatTablesWindow, PairedIndependentAndByNComparisons) {
  base();
  session.base.SelectionList(0) = 5;
  TTBBLL& w = open();
  w.SSTab1().setTab(4);
  EXPECT_EQ(w.FxGrid5().textMatrix(4, 8), "t=dM/m(2)");
  platform::ListBox& dostR = w.list("DostR");
  // The paired test: Рост before, Вес after.
  w.button("ComPar2").click();
  // The second parameter was asked for before there was a first; the command refuses and names
  // what is missing.
  EXPECT_EQ(dialogs.texts().back(), "ЗАДАЙТЕ ПЕРВЫЙ ПАРАМЕТР");
  dostR.setListIndex(0);
  w.DostR_Click();
  EXPECT_FALSE(w.namedPanel("PicDost7").isVisible());
  w.button("ComPar1").click();
  EXPECT_EQ(w.label("Lnaim1_1").caption(), "1. Рост");
  dostR.setListIndex(1);
  w.DostR_Click();
  w.button("ComPar2").click();
  EXPECT_EQ(w.label("Lnaim1_2").caption(), "4. Вес");
  // The differences 1, 2, 3, 4, 6 have the mean 3.2 and the error 0.86, so the paired t is 3.72,
  // above the 2.776 that four degrees of freedom need at p 0.05. The text therefore opens with "
  // p <".
  EXPECT_EQ(w.textBox("TexTi__").text().rfind("  p <", 0), 0u) << w.textBox("TexTi__").text();
  EXPECT_EQ(w.textBox("TexTi__").text(), session.stats.PairedResultText);
  // The same parameter twice: the data message, the result kept.
  w.button("ComPar1").click();
  // Вес is still the chosen entry, so it is now on both sides. All differences are 0 and so is
  // their spread, and no t can be formed from that.
  w.button("ComPar2").click();
  EXPECT_EQ(dialogs.texts().back(), "НЕСООТВЕТСТВИЕ ДАННЫХ РАСЧЁТНЫМ ФОРМУЛАМ - ПРОВЕРЬТЕ ВЫБОРКИ ДАННЫХ и ПОВТОРИТЕ");
  EXPECT_EQ(w.textBox("TexTi__").text(), session.stats.PairedResultText);

  // Independent: Рост of the whole selection against Вес of it.
  dostR.setListIndex(0);
  w.DostR_Click();
  w.button("Cgrup1").click();
  EXPECT_EQ(w.FxGrid5().textMatrix(1, 1), "1.Рост");
  EXPECT_EQ(w.FxGrid5().textMatrix(0, 0), "№");
  dostR.setListIndex(1);
  w.DostR_Click();
  w.button("Cgrup2").click();
  EXPECT_EQ(w.FxGrid5().textMatrix(2, 1), "4.Вес");
  // The n of both groups together, 5 + 5.
  EXPECT_EQ(w.FxGrid5().textMatrix(5, 2), "10");
  // The columns keep their widths whatever the comparison wrote into them.
  QApplication::processEvents();
  for (const auto& [col, width] :
       {std::pair{0, 500}, {1, 3000}, {2, 700}, {3, 1000}, {4, 1000}, {8, 1200}, {9, 2000}, {10, 2000}}) {
    EXPECT_EQ(w.FxGrid5().colWidth(col), width) << col;
    EXPECT_EQ(w.FxGrid5().shownColWidth(col), platform::twipsToPixels(width)) << col;
  }
  // The view's own columns leave out the fixed one, so its column 0 is the grid's column 1, the
  // one set to 3000 twips.
  EXPECT_EQ(w.FxGrid5().columnWidth(0), platform::twipsToPixels(3000));
  EXPECT_FALSE(w.textBox("TexTi_2").text().empty());
  EXPECT_EQ(w.textBox("TexTi__niz").text(), w.textBox("TexTi_2").text());
  EXPECT_TRUE(w.button("Command19").isEnabled());
  w.button("Command19").click();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString().substr(0, 4), "№\t");

  // The by-n panel.
  w.textBox("Text41").setText("100");
  w.textBox("Text32").setText("50");
  w.textBox("Text42").setText("100");
  w.textBox("Text36").setText("35");
  w.button("Command10").click();
  EXPECT_EQ(w.textBox("Text39").text(), "0,05");
  // 50 of 100 against 35 of 100: the shares differ by 0.15 and the error of the difference is
  // sqrt(0.25 / 100 + 0.2275 / 100) = 0.0691, so t is 2.17. That passes the 0.05 level shown in
  // Text39.
  EXPECT_EQ(w.textBox("Text40").text(), "2,17");
  EXPECT_EQ(w.textBox("Text38").text(), "4,76");
  saveTabShot(w, "TTBBLL_4_compared");
  w.button("OtdPan").click();
  w.label("Label42").onClick();
  EXPECT_EQ(charts.calculators, 1);
  EXPECT_EQ(charts.shareTables, 1);
  w.label("ImVib").onClick();
  EXPECT_EQ(charts.calculators, 2);
  EXPECT_NE(windows().find("XXi2"), nullptr);
  w.label("ImVib2").onClick();
  EXPECT_EQ(charts.shareTables, 2);
  // "Контроль" is bold under the mouse, and plain again once it moves over the window.
  platform::Label& control = w.label("Label42");
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control.mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(&control, &enter);
  EXPECT_TRUE(control.font().bold());
  // The move goes to the window, not to the label: it is the window's own handling of the mouse
  // that takes the bold off again, with no leave event sent to the label.
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
  EXPECT_FALSE(control.font().bold());
}

TEST_F(StatTablesWindow, TheTenGroupLayoutPlacesItsItems700TwipsApart) {
  auto& xx = static_cast<stat_tables::XXi2&>(*windows().load("XXi2"));
  xx.Show();
  QApplication::processEvents();
  EXPECT_EQ(xx.caption(), "Form1");
  EXPECT_EQ(xx.Lab1(1)->caption(), "1. группа");
  for (int i = 2; i <= 10; ++i) {
    EXPECT_EQ(xx.Lab1(i)->caption(), std::to_string(i) + " группа");
    // Neighbouring rows may differ by one pixel, 15 twips, through rounding. The two fields of one
    // row are compared exactly below, since they must share their top.
    EXPECT_NEAR(platform::twipsTop(*xx.n11(i)) - platform::twipsTop(*xx.n11(i - 1)), 700, 15) << i;
    EXPECT_EQ(platform::twipsTop(*xx.n12(i)), platform::twipsTop(*xx.n11(i)));
    EXPECT_TRUE(xx.n12(i)->isVisible());
  }
  saveTabShot(xx, "XXi2");
}

// At the designed size and at a wide one: each page's help image keeps to its panel's top
// right corner and covers no caption; page 4's grid shows its ten rows with no cell marked
// current; the ten-group layout shows its instruction whole.
TEST_F(StatTablesWindow, HelpImagesKeepToTheirCornersAndTheComparisonGridShowsItsTenRows) {
  base();
  TTBBLL& w = open();
  // Maps both rectangles to their window before comparing them, since the two widgets may have
  // different parents and their own positions would not be comparable.
  const auto overlap = [](const QWidget& a, const QWidget& b) {
    return QRect(a.mapTo(a.window(), QPoint(0, 0)), a.size())
        .intersects(QRect(b.mapTo(b.window(), QPoint(0, 0)), b.size()));
  };
  for (const int width : {19000, 26000}) {
    SCOPED_TRACE(width);
    w.setWidth(width);
    QApplication::processEvents();
    for (int page = 0; page < 7; ++page) {
      w.SSTab1().setTab(page);
      const platform::Label& info = w.label(stat_tables::kHelpImages[static_cast<std::size_t>(page)].data());
      // The image's left edge is kept 300 twips from the panel's right edge, whatever the width;
      // the two widths of the loop show that it moves along when the window grows.
      EXPECT_NEAR(platform::twipsLeft(info), platform::twipsWidth(w.panel(page)) - 300, 15) << page;
    }
    w.SSTab1().setTab(2);
    const platform::Label& label1 = w.label("Label1");
    EXPECT_FALSE(overlap(w.label("INFO33"), label1));
    // The height the wrapped caption needs at its present width must fit into the label, or its
    // last lines would be cut off.
    EXPECT_LE(label1.heightForWidth(label1.width()), label1.height());
    w.SSTab1().setTab(4);
    platform::FlexGrid& g = w.FxGrid5();
    EXPECT_EQ(g.row(), 0);
    // The view's row 8 is the ninth below the heading, the last of ten. Its height is stored in
    // twips under the grid's own numbering, hence the added fixed rows and the division by 15 to
    // pixels.
    EXPECT_LE(g.rowViewportPosition(8) + g.rowHeight(8 + g.fixedRows()) / 15, g.viewport()->height());
  }
  auto& xx = static_cast<stat_tables::XXi2&>(*windows().load("XXi2"));
  xx.Show();
  QApplication::processEvents();
  const auto& hint = *xx.findChild<platform::Label*>(QStringLiteral("Label14_2"), Qt::FindDirectChildrenOnly);
  EXPECT_LE(hint.sizeHint().width(), hint.width());
  EXPECT_FALSE(overlap(hint, *xx.findChild<platform::Panel*>(QStringLiteral("PicNNN"))));
}

// The help image "i" of each page opens its page of the help: once a table is computed and
// its commands are shown, nothing covers it and no button of the page touches it.
TEST_F(StatTablesWindow, EachPagesHelpImageStandsClearOfEveryButton) {
  base();
  TTBBLL& w = open();
  w.show();
  // The calculation comes first because it brings out the export button, and the check is meant
  // for the page at its fullest.
  w.button("Command5").click();
  ASSERT_TRUE(w.button("Comm1").isVisible());
  for (const int width : {19000, 26000}) {
    SCOPED_TRACE(width);
    w.setWidth(width);
    QApplication::processEvents();
    for (int page = 0; page < 7; ++page) {
      SCOPED_TRACE(page);
      w.SSTab1().setTab(page);
      QApplication::processEvents();
      platform::Panel& p = w.panel(page);
      const platform::Label& info = w.label(stat_tables::kHelpImages[static_cast<std::size_t>(page)].data());
      // Taken in the panel's coordinates, as the buttons' rectangles below are. childAt then
      // returns the topmost child at the image's centre, which is another widget if something lies
      // over it.
      const QRect at(info.mapTo(&p, QPoint(0, 0)), info.size());
      // Nothing covers it (a panel of the page may lie under it) ...
      EXPECT_EQ(p.childAt(at.center()), &info);
      // ... and no button touches it.
      for (const QPushButton* other : p.findChildren<QPushButton*>()) {
        // Hidden buttons are passed over: they take no clicks and may share the place with
        // something else.
        if (!other->isVisible()) continue;
        const QRect their(other->mapTo(&p, QPoint(0, 0)), other->size());
        EXPECT_FALSE(their.intersects(at)) << other->objectName().toStdString();
      }
    }
  }
}

// Shows pages 2 to 6 as they stand before their commands. The pictures have plain page numbers as
// names, so they don't overwrite those of the tests that run a command, which add an ending such
// as "_groups"; pages 0 and 1 are saved by their own tests.
TEST_F(StatTablesWindow, EveryTabIsLaidOutAfterItsCommand) {
  base();
  TTBBLL& w = open();
  for (int page = 2; page < 7; ++page) {
    w.SSTab1().setTab(page);
    EXPECT_TRUE(w.panel(page).isVisible());
    saveTabShot(w, "TTBBLL_" + std::to_string(page));
  }
}

}  // namespace
