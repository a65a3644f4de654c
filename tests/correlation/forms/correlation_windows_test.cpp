// The correlation window and its graph window offscreen: the refusal without a base, the
// opening from the main window's code with the settings defaults, a number X with three Y
// (curves, legend, table, browser), a date X and a quality X, the graph window's commands,
// and the two windows closing together. With VORTELA_SCREENSHOTS naming a folder, both
// windows are saved there as pictures.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "correlation/forms/GRAFIC3.h"
#include "correlation/forms/GST.h"
#include "correlation/state.h"
#include "model/base.h"
#include "platform/input.h"
#include "model/form_settings.h"
#include "platform/form.h"
#include "selection/forms/ISKL.h"
#include "services/help_state.h"
#include "services/stat_state.h"
#include "shell/criteria_board.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/video_links.h"
#include "shell/forms/DOCKA.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace correlation_windows_test {

namespace fs = std::filesystem;
using correlation::forms::GRAFIC3;
using correlation::forms::GST;
using model::ParamType::Date;
using model::ParamType::Number;
using model::ParamType::Quality;
using model::ParamType::Text;

using testing_support::screenshot;

// How many pixels of the picture are not white.
int inked(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
  return n;
}

std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  std::istringstream all(ss.str());
  while (std::getline(all, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct CorrelationWindows : testing_support::WindowTest {
  CorrelationWindows() : WindowTest(model::systemNow) {}

  // Twelve records: a number X, three number Y, a quality, a text and a date.
  void base() {
    testing_support::BaseBuilder()
        .counts(12, 7, 4, 1)
        .reserves(5, 2, 1)
        .param(1, "Рост", Number)
        .param(2, "Вес", Number)
        .param(3, "Пульс", Number)
        .param(4, "Давление", Number)
        .param(5, "Группа", Quality)
        .param(6, "Имя", Text)
        .param(7, "Дата", Date)
        .numbers(1, {3.1, 1.2, 4.8, 2.2, 5.9, 7.4, 6.1, 8.8, 9.3, 10.5, 11.2, 12.7})
        .numbers(2, {2.0, 1.5, 3.9, 2.8, 4.1, 6.6, 5.0, 7.7, 7.1, 9.9, 9.0, 12.1})
        .numbers(3, {70, 72, 68, 75, 80, 66, 71, 79, 73, 77, 69, 74})
        .numbers(4, {120, 118, 130, 125, 140, 135, 128, 150, 138, 145, 142, 155})
        .numbers(5, {1, 3, 4, 1, 3, 1, 4, 1, 3, 1, 1, 4})
        .texts(6, {"a", "b"})
        .numbers(7, {45000, 45003, 45001, 45010, 45007, 45002, 45020, 45015, 45011, 45004, 45009, 45030})
        .build(session);
    model::Base& b = session.base;
    for (int st = 1; st <= 4; ++st)
      b.StateNames(5, st) = model::Cell::text(
          std::vector<std::string>{"Первая", "Вторая", "Третья", "Четвёртая"}[static_cast<std::size_t>(st - 1)]);
    for (int r = 1; r <= 12; ++r) b.ValueTable(0, r) = model::Cell::text("Запись " + std::to_string(r));
    session.loadFlags.BaseLoaded = 1;
  }
  GRAFIC3* open() {
    platform::ShowFormByCode(session, 24);
    QApplication::processEvents();
    return find<GRAFIC3>();
  }
  GST& graph() { return *find<GST>(); }
};

TEST_F(CorrelationWindows, WithoutABaseThereIsNoWindow) {
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{"отсутствует база данных"}));
  EXPECT_EQ(windows().find(GST::ClassName), nullptr);
}

TEST_F(CorrelationWindows, OpensWithTheDefaultsAndSavesThemItemByItem) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(graph().isVisible());
  EXPECT_EQ(w->caption().rfind("Статистика в графиках и гистограммах   ", 0), 0u);
  EXPECT_EQ(w->List2().ListCount(), 7);
  EXPECT_EQ(w->List2().List(0), " 1 Рост ");
  EXPECT_EQ(w->List3().List(4), " -- кач --- Группа");
  EXPECT_FALSE(w->List3().isVisible());
  EXPECT_EQ(w->label("LDEC").caption(), "0,001");
  EXPECT_EQ(w->label("Panel3D21").caption(), ".05");
  EXPECT_EQ(graph().LLenNM().caption(), "7");
  EXPECT_EQ(w->check("ChN1").value(), 1);
  EXPECT_EQ(w->check("ChO").value(), 0);
  // ">>" saves the whole file: the geometry, then the two option lines.
  w->button("CPrav").click();
  const auto lines = fileLines(model::formSettingsPath(session, "GRAFIC3"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "1,1,1,1,1,1,5,7" + std::string(16, ',') + "4,0,0,0,0,0,0");
  EXPECT_EQ(lines[2], "1,1,1,1,1,1" + std::string(24, ','));
  // A keyboard toggle acts as a release.
  w->check("ChO").setFocus();
  w->check("ChO").toggle();
  EXPECT_EQ(session.windowOptions.ShowCorrelationError, 1);
}

TEST_F(CorrelationWindows, NumberXWithThreeYDrawsCurvesLegendTableAndBrowser) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  GST& g = graph();
  w->List2().setListIndex(0);
  EXPECT_TRUE(w->List3().isVisible());
  EXPECT_EQ(w->label("SSPanel2").caption(), "n = 12");
  EXPECT_EQ(w->Grid1().rows(), 13);
  EXPECT_EQ(w->Grid1().cols(), 2);
  EXPECT_GT(inked(w->Pi0().image()), 0);
  EXPECT_GT(inked(g.Pii().image()), 0);
  {
    // The "Min " label stands level with the picture's lowest value (0 on its scale from
    // 115 at the top to -20 at the bottom), the "Max " label level with its top.
    const QRect pi0 = w->Pi0().geometry(), low = w->label("Label10").geometry(), high = w->label("Label2").geometry();
    const int zero = pi0.top() + pi0.height() * 115 / 135;
    EXPECT_TRUE(w->label("Label10").isVisible());
    EXPECT_LE(std::abs(low.center().y() - zero), low.height()) << low.center().y() << " against " << zero;
    EXPECT_LE(std::abs(high.top() - pi0.top()), high.height());
  }
  EXPECT_EQ(g.label("La10").caption(), "n");
  EXPECT_EQ(g.label("Label9").caption(), "12");
  w->List3().setListIndex(1);
  EXPECT_TRUE(g.label("LaKr").isVisibleTo(&g));
  EXPECT_EQ(g.label("LaKr").caption().rfind("Rxy =", 0), 0u);
  EXPECT_EQ(w->label("Panel3D22").caption(), "n = 12");
  EXPECT_FALSE(g.Picpic().isVisibleTo(&g));
  w->List3().setListIndex(2);
  w->List3().setListIndex(3);
  EXPECT_EQ(session.correlation.CurveCount, 3);
  EXPECT_TRUE(g.Picpic().isVisibleTo(&g));
  EXPECT_FALSE(g.label("LaKr").isVisibleTo(&g));
  EXPECT_TRUE(g.GrName(3).isVisibleTo(&g));
  EXPECT_EQ(g.GrName(3).caption().rfind("Давление   Rxy =", 0), 0u);
  EXPECT_EQ(w->Grid1().cols(), 5);
  EXPECT_EQ(w->Grid1().textMatrix(0, 4), "Давление");
  // The browser: position 3 of the list sorted by X is record 1; the cursor stands over the
  // picture.
  w->HScr1().setValue(3);
  EXPECT_EQ(w->label("Label11").caption().rfind(" 1. Запись 1", 0), 0u);
  EXPECT_TRUE(g.cursorLine().isVisibleTo(&g));
  screenshot(*w, "grafic3_number_x");
  screenshot(g, "gst_number_x");
  // Copy: the picture as shown, without the cursor.
  g.CCop2().click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  EXPECT_TRUE(g.cursorLine().isVisibleTo(&g));
}

TEST_F(CorrelationWindows, ResizeRedrawsXAndTheLastYOnly) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  GST& g = graph();
  EXPECT_TRUE(g.activated());
  w->List2().setListIndex(0);
  w->List3().setListIndex(1);
  w->List3().setListIndex(2);
  EXPECT_EQ(session.correlation.CurveCount, 2);
  g.resize(g.width() - 40, g.height() - 30);
  QApplication::processEvents();
  EXPECT_EQ(session.correlation.CurveCount, 1);
  EXPECT_EQ(session.stats.ParamY, 3);
  // The name-length arrows keep at least one character and redraw.
  session.windowOptions.GraphNameLength = 1;
  g.LenName_Click(0);
  EXPECT_EQ(session.windowOptions.GraphNameLength, 1);
  EXPECT_EQ(g.LLenNM().caption(), "1");
  g.LenName_Click(1);
  EXPECT_EQ(g.LLenNM().caption(), "2");
}

// Both windows are held to 32000 twips of width unless maximised; the maximised graph
// window keeps its picture at the size it had and redraws into it.
TEST_F(CorrelationWindows, WidthHeldTo32000TwipsAndTheMaximisedGraphKeepsItsPicture) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  GST& g = graph();
  w->List2().setListIndex(0);
  w->List3().setListIndex(1);
  for (platform::Form* f : std::initializer_list<platform::Form*>{w, &g}) {
    f->resize(2400, f->height());
    QApplication::processEvents();
    EXPECT_NEAR(f->Width(), 32000, 15) << f->className();
  }
  const QSize picture = g.Pii().size();
  g.showMaximized();
  QApplication::processEvents();
  ASSERT_TRUE(g.isMaximized());
  EXPECT_EQ(g.Pii().size(), picture);
  EXPECT_EQ(session.correlation.CurveCount, 1);
  EXPECT_GT(inked(g.Pii().image()), 0);
  g.showNormal();
  QApplication::processEvents();
}

TEST_F(CorrelationWindows, DateAndQualityX) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  GST& g = graph();
  // A date X is drawn on both pictures, with dates at its ends.
  w->List2().setListIndex(6);
  EXPECT_EQ(w->label("Label10").caption(), "15.03.2023");
  EXPECT_GT(inked(g.Pii().image()), 0);
  w->List3().setListIndex(1);
  EXPECT_GT(inked(g.Pii().image()), 0);
  EXPECT_EQ(w->Grid1().cols(), 3);
  EXPECT_EQ(w->Grid1().textMatrix(1, 1), "15.03.2023");
  screenshot(*w, "grafic3_date_x");
  screenshot(g, "gst_date_x");
  // A quality X: bars for states 1, 3 and 4, the histogram options, no X panel.
  w->List2().setListIndex(4);
  EXPECT_TRUE(w->panel("PicGIST").isVisibleTo(w));
  EXPECT_FALSE(w->panel("SSPanel5").isVisibleTo(w));
  EXPECT_EQ(w->Grid1().rows(), 4);
  EXPECT_EQ(w->Grid1().textMatrix(2, 0), "Третья");
  ASSERT_GE(g.Gi().size(), 4u);
  EXPECT_TRUE(g.Gi()[3]->isVisibleTo(&g));
  EXPECT_EQ(g.Gi()[3]->caption(), "Четвёрт");
  screenshot(*w, "grafic3_quality_x");
  screenshot(g, "gst_quality_x");
  // Align: centre, right, left, centre.
  std::vector<int> cycle;
  for (int i = 0; i < 4; ++i) {
    g.Label23_Click();
    cycle.push_back(g.giAlignment());
  }
  EXPECT_EQ(cycle, (std::vector<int>{2, 1, 0, 2}));
  // Notices: a text X is refused, a text Y and a quality Y are noticed.
  w->List2().setListIndex(5);
  EXPECT_EQ(dialogs.texts().back(),
            "Для построения ГРАФИКОВ и ГИСТОГРАММ задаются только  числовые, качественные пункты  и даты");
  w->List2().setListIndex(0);
  w->List3().setListIndex(4);
  EXPECT_TRUE(w->panel("KachPar").isVisibleTo(w));
  w->List3().setListIndex(5);
  EXPECT_TRUE(w->panel("TextPar").isVisibleTo(w));
  EXPECT_FALSE(w->panel("KachPar").isVisibleTo(w));
}

TEST_F(CorrelationWindows, ClosingEitherWindowClosesBoth) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  // "E X I T" brings the correlation window back and leaves the graph open.
  graph().Label5_Click();
  EXPECT_NE(windows().find(GST::ClassName), nullptr);
  graph().Unload();
  EXPECT_EQ(windows().find(GRAFIC3::ClassName), nullptr);
  EXPECT_EQ(windows().find(GST::ClassName), nullptr);
  EXPECT_EQ(session.stats.GraphPaintState, 0);
  // The graph's settings file holds its geometry line.
  EXPECT_TRUE(fs::exists(model::formSettingsPath(session, "GST")));
  w = open();
  ASSERT_NE(w, nullptr);
  w->Unload();
  EXPECT_EQ(windows().find(GST::ClassName), nullptr);
}

// Opened a second time in one run the windows analyse as the first time; letters typed on
// the Russian layout over the lists and options change nothing.
TEST_F(CorrelationWindows, OpenedAgainTheyAnalyseAsBeforeAndRussianKeysChangeNothing) {
  base();
  std::string first;
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    GRAFIC3* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->List2().ListCount(), 7);
    EXPECT_FALSE(w->List3().isVisible());
    w->List2().setListIndex(0);
    w->List3().setListIndex(1);
    const std::string r = graph().label("LaKr").caption();
    EXPECT_EQ(r.rfind("Rxy =", 0), 0u);
    if (opening == 1) first = r;
    EXPECT_EQ(r, first);
    EXPECT_EQ(session.correlation.CurveCount, 1);
    for (QWidget* target : std::initializer_list<QWidget*>{&w->List2(), &w->List3(), &w->check("ChO"), w}) {
      target->setFocus();
      testing_support::typeOnX11(*target, QStringLiteral("Рост вес ЁЖЭ"));
    }
    EXPECT_EQ(w->List2().ListIndex(), 0);
    EXPECT_EQ(w->List3().ListIndex(), 1);
    EXPECT_EQ(w->check("ChO").value(), 0);
    EXPECT_EQ(graph().label("LaKr").caption(), first);
    w->Unload();
    QApplication::processEvents();
    EXPECT_EQ(windows().find(GRAFIC3::ClassName), nullptr);
    EXPECT_EQ(windows().find(GST::ClassName), nullptr);
  }
}

TEST_F(CorrelationWindows, CommandsOfTheToolPanelAndTheStrip) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  w->List2().setListIndex(0);
  w->List3().setListIndex(1);
  // COPY table: the whole grid as TAB and LF text, every row ended.
  w->button("Comcopy").click();
  const std::string copied = QApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.substr(0, copied.find('\n')),
            w->Grid1().textMatrix(0, 0) + "\t" + w->Grid1().textMatrix(0, 1) + "\t" + w->Grid1().textMatrix(0, 2));
  EXPECT_EQ(static_cast<int>(std::count(copied.begin(), copied.end(), '\n')), w->Grid1().rows());
  EXPECT_EQ(copied.find('\r'), std::string::npos);
  // COPY pic: an image of the graph.
  QApplication::clipboard()->clear();
  w->button("Command9").click();
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
  // Pic brings the graph back.
  graph().Hide();
  w->button("Command3").click();
  EXPECT_TRUE(graph().isVisible());
  // The table toggle, and a list click that collapses the table without the flag.
  w->label("LabPic").onClick();
  EXPECT_TRUE(w->tableExpanded());
  EXPECT_GT(w->Grid1().height() * 15, 1000);
  w->List2().setListIndex(1);
  EXPECT_LT(w->Grid1().height() * 15, 1000);
  w->label("LabPic").onClick();
  EXPECT_TRUE(w->tableExpanded());
  w->label("LabPic").onClick();
  EXPECT_FALSE(w->tableExpanded());
  // ">>" adds and saves, and stops at 10.
  session.windowOptions.ResultDecimals = 9;
  w->button("CPrav").click();
  w->button("CPrav").click();
  EXPECT_EQ(session.windowOptions.ResultDecimals, 10);
  EXPECT_EQ(w->label("LDEC").caption(), "0,0000000001");
  // The criteria board beside the window, with the topic of graphs alone; the second click
  // hides it and restores "??".
  w->label("cpravR").onClick();
  auto* board = static_cast<shell::DOCKA*>(windows().find(shell::DOCKA::ClassName));
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(session.help.CriteriaInfoTopic, 8);
  EXPECT_EQ(session.help.CriteriaBoardOn, 1);
  EXPECT_EQ(w->label("cpravR").caption(), "X");
  for (int i = 0; i < shell::kBoardPanelCount; ++i) EXPECT_EQ(board->topicPanel(i).isVisibleTo(board), i == 7) << i;
  w->label("cpravR").onClick();
  EXPECT_FALSE(board->isVisible());
  EXPECT_EQ(w->label("cpravR").caption(), "??");
  EXPECT_EQ(session.help.CriteriaBoardOn, 0);
  // video: no video comes with the program, which the link says, opening nothing.
  w->label("LVIDE2").onClick();
  EXPECT_EQ(windows().find(shell::A_VIDEO::ClassName), nullptr);
  ASSERT_FALSE(dialogs.texts().empty());
  EXPECT_EQ(dialogs.texts().back(), shell::kNoVideoText);
  // исключить: the exclusion window.
  w->label("L456").onClick();
  EXPECT_NE(windows().find(selection::forms::ISKL::ClassName), nullptr);
  // Each notice hides on its panel, its message or its mark.
  for (const char* part : {"Label6", "Label7", "KachPar"}) {
    w->List3().setListIndex(-1);
    w->List3().setListIndex(4);
    ASSERT_TRUE(w->panel("KachPar").isVisibleTo(w)) << part;
    if (std::string(part) == "KachPar") w->panel(part).onClick();
    else w->label(part).onClick();
    EXPECT_FALSE(w->panel("KachPar").isVisibleTo(w)) << part;
  }
  // The close image closes both windows.
  w->label("uuu").onClick();
  EXPECT_EQ(windows().find(GRAFIC3::ClassName), nullptr);
  EXPECT_EQ(windows().find(GST::ClassName), nullptr);
}

// The strip's images and the exclusion label: a border while the mouse is over them (the
// label bold too), 3-D while held, flat when released; moves over the strip or the window
// take the marks away.
TEST_F(CorrelationWindows, HoverAndPressLooksOfTheStripAndTheExclusionLabel) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  w->List2().setListIndex(0);
  const auto enter = [](platform::Label& l) {
    QEnterEvent e(QPointF(2, 2), QPointF(2, 2), l.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&l, &e);
  };
  const auto moveOver = [](QWidget& target) {
    QMouseEvent e(QEvent::MouseMove, QPointF(1, 1), target.mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&target, &e);
  };
  const auto press = [](platform::Label& l, QEvent::Type type) {
    QMouseEvent e(type, QPointF(2, 2), l.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&l, &e);
  };
  for (const char* name : {"copykart", "GR_VIS", "L456"}) {
    SCOPED_TRACE(name);
    platform::Label& l = w->label(name);
    enter(l);
    EXPECT_TRUE(l.framed());
    if (std::string(name) == "L456") { EXPECT_TRUE(l.font().bold()); }
    press(l, QEvent::MouseButtonPress);
    EXPECT_EQ(l.frameStyle(), QFrame::Panel | QFrame::Sunken);
    press(l, QEvent::MouseButtonRelease);
    EXPECT_EQ(l.frameStyle(), QFrame::NoFrame);
    enter(l);
  }
  EXPECT_TRUE(w->label("L456").font().bold());
  moveOver(w->panel("PicNiz"));
  EXPECT_FALSE(w->label("copykart").framed());
  EXPECT_FALSE(w->label("GR_VIS").framed());
  enter(w->label("L456"));
  moveOver(w->label("L456"));  // its own move: the window's does not reach it
  EXPECT_TRUE(w->label("L456").framed());
  EXPECT_TRUE(w->label("L456").font().bold());
  moveOver(*w);
  EXPECT_FALSE(w->label("L456").framed());
  EXPECT_FALSE(w->label("L456").font().bold());
  // Released over it, the exclusion label opened its window.
  EXPECT_NE(windows().find(selection::forms::ISKL::ClassName), nullptr);
}

TEST_F(CorrelationWindows, QualityXTablesAndAlignment) {
  base();
  GRAFIC3* w = open();
  ASSERT_NE(w, nullptr);
  w->List2().setListIndex(4);
  // Before any Y the full table shows its headers and the names.
  w->label("Label33").onClick();
  EXPECT_EQ(w->Grid1().cols(), 8);
  EXPECT_EQ(w->Grid1().textMatrix(0, 2), "M");
  EXPECT_EQ(w->Grid1().textMatrix(1, 2), "");
  w->List3().setListIndex(1);
  EXPECT_TRUE(w->label("Label33").isVisibleTo(w));
  EXPECT_EQ(w->Grid1().cols(), 8);
  EXPECT_EQ(w->Grid1().textMatrix(1, 0), "Первая");
  EXPECT_EQ(w->Grid1().textMatrix(1, 1), "6");
  ASSERT_GE(w->LGi().size(), 4u);
  EXPECT_TRUE(w->LGi()[1]->isVisibleTo(w));
  EXPECT_EQ(w->LGi()[1]->caption(), "Первая");
  screenshot(*w, "grafic3_quality_intervals");
  screenshot(graph(), "gst_quality_intervals");
  // The spreadsheet table: the clicked label white, the other pale grey.
  w->label("Label34").onClick();
  EXPECT_EQ(w->Grid1().cols(), 3);
  EXPECT_EQ(w->Grid1().textMatrix(0, 0), "группы  p = .05");
  EXPECT_EQ(w->label("Label34").palette().color(QPalette::Window), QColor(255, 255, 255));
  screenshot(*w, "grafic3_quality_excel_table");
  // Align over the window's state labels: centre, right, left, centre.
  std::vector<int> cycle;
  for (int i = 0; i < 4; ++i) {
    w->Label23_Click();
    cycle.push_back(w->lGiAlignment());
  }
  EXPECT_EQ(cycle, (std::vector<int>{2, 1, 0, 2}));
  // The multi-parameter mode: the means of two Y side by side.
  w->check("ChDInt").setValue(0);
  w->List2().setListIndex(4);
  w->List3().setListIndex(1);
  w->List3().setListIndex(2);
  EXPECT_EQ(w->Grid1().textMatrix(0, 1), "n<2>");
  EXPECT_EQ(w->Grid1().cols(), 4);
  screenshot(*w, "grafic3_quality_means");
  screenshot(graph(), "gst_quality_means");
}

}  // namespace correlation_windows_test
