#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QKeyEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "model/session.h"
#include "platform/colours.h"
#include "platform/control_events.h"
#include "platform/form.h"
#include "services/help_state.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"
#include "shell/forms/DOCKA.h"
#include "shell/forms/HELPP.h"
#include "shell/forms/Info2.h"
#include "shell/forms/window_catalogue.h"
#include "shell/help_links.h"
#include "shell/help_topics.h"
#include "shell/video_links.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// A page picture of the given size in pixels, with a frame and bands so that a look at it
// shows where it is cut. Stored under the page's name whatever its format.
void writePage(const std::string& path, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(255, 255, 240));
  QPainter p(&image);
  for (int y = 0; y < height; y += 100) p.fillRect(0, y, width, 50, QColor(200, 220, 255));
  p.setPen(QPen(Qt::darkRed, 4));
  p.drawRect(2, 2, width - 4, height - 4);
  p.end();
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

// Twips on the screen: whole pixels of 15 twips.
constexpr int px(int twips) { return twips / 15 * 15; }

QColor backOf(const QWidget& w) { return w.palette().color(QPalette::Window); }
QColor textOf(const QWidget& w) { return w.palette().color(QPalette::WindowText); }

struct HelpWindows : ::testing::Test {
  HelpWindows()
      : data(dir.path() / "data"), session(model::Paths((dir.path() / "root").string(), data.string()), &dialogs) {
    fs::create_directories(data);
    fs::create_directories(session.paths().programFolder());
    shell::registerWindows(windows());
  }
  ~HelpWindows() override { windows().unloadAll(); }

  platform::WindowRegistry& windows() { return platform::windowsOf(session); }
  template <class F>
  F* find() {
    return static_cast<F*>(windows().find(F::ClassName));
  }
  shell::Info2& openTopic(const std::string& code) {
    session.help.HelpTopicCode = code;
    shell::Info2& viewer = windows().get<shell::Info2>();
    viewer.Show();
    return viewer;
  }
  std::string page(const std::string& code) const { return (data / (code + ".gif")).string(); }

  testing_support::TempDir dir;
  fs::path data;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
};

// ---- the page viewer ----

TEST_F(HelpWindows, ATopicShowsItsTitlesAndPageAndMarksItsSection) {
  writePage(page("R12"), 300, 200);
  shell::Info2& viewer = openTopic("R12");
  EXPECT_EQ(viewer.caption(), "INFORMATION");
  EXPECT_EQ(viewer.LabCP().caption(), "5. РФА - регрессионно-факторный анализ");
  EXPECT_EQ(viewer.Labz().caption(), "РФА - получение весовых функций РФА на форме РФА");
  EXPECT_EQ(viewer.LN().caption(), "R12.gif");
  EXPECT_FALSE(viewer.ComCOPY().isVisible());
  EXPECT_EQ(session.help.HelpSelectedItem, 19);
  EXPECT_EQ(session.help.HelpFolder, data.string() + "/");
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_DOUBLE_EQ(viewer.aspectRatio(), 1.5);
}

TEST_F(HelpWindows, AMissingPageIsToldWithItsFullPathAndClosesTheViewer) {
  openTopic("R12");
  ASSERT_EQ(dialogs.texts().size(), 1u) << "told once, though the viewer resized and activated";
  EXPECT_EQ(dialogs.texts()[0], "ПРОСТИТЕ! - НЕ ВИЖУ ФАЙЛА СПРАВКИ -  " + page("R12"));
  EXPECT_EQ(dialogs.shown[0].title, "");
  EXPECT_EQ(find<shell::Info2>(), nullptr);
}

// A tall page opens readable, at its own size, with the arrows; the auto-size box scales it
// to the window's height, with the hint that clearing the box shows it readable again.
TEST_F(HelpWindows, ATallPageOpensAtItsSizeOrIsScaledToTheWindow) {
  writePage(page("S3"), 600, 2400);  // 36000 twips high: taller than any window
  shell::Info2& viewer = openTopic("S3");
  EXPECT_TRUE(viewer.ChO().isVisible());
  EXPECT_EQ(viewer.ChO().text(), QStringLiteral("АВТОРАЗМЕР"));
  EXPECT_EQ(viewer.ChO().value(), 0);
  EXPECT_EQ(platform::twipsHeight(viewer.Image2()), 36000);
  EXPECT_TRUE(viewer.Image2().isVisible());
  EXPECT_FALSE(viewer.Image1().isVisible());
  EXPECT_TRUE(viewer.Me2(0).isVisible());
  EXPECT_TRUE(viewer.Me2(1).isVisible());
  EXPECT_FALSE(viewer.LHint().isVisible());

  // The arrows scroll it by a third of its height, never past its ends.
  viewer.Me2_Click(1);
  EXPECT_EQ(platform::twipsTop(viewer.Image2()), 720 - 12000);
  viewer.Me2_Click(0);
  viewer.Me2_Click(0);
  EXPECT_EQ(platform::twipsTop(viewer.Image2()), 720);
  for (int i = 0; i < 5; ++i) viewer.Me2_Click(1);
  EXPECT_EQ(platform::twipsTop(viewer.Image2()) + 36000, platform::twipsTop(viewer.P_niz()))
      << "the page's end stops at the bottom panel";

  // So do the wheel and the keys, in steps of their own.
  viewer.Me2_Click(0);
  viewer.Me2_Click(0);
  viewer.Me2_Click(0);
  viewer.Me2_Click(0);
  ASSERT_EQ(platform::twipsTop(viewer.Image2()), 720);
  const auto top = [&] { return platform::twipsTop(viewer.Image2()); };
  const auto key = [&](Qt::Key k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &event);
  };
  // A wheel event made by code is not handed on from the page to its window, as the
  // user's is: it goes to the window (the display test turns the real wheel over the page).
  const auto wheel = [&](int notches) {
    QWheelEvent event(QPointF(200, 200), viewer.mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&viewer, &event);
  };
  wheel(-1);
  EXPECT_EQ(top(), 720 - 900);
  wheel(1);
  wheel(1);
  EXPECT_EQ(top(), 720) << "not above the page's top";
  key(Qt::Key_Down);
  EXPECT_EQ(top(), 720 - 600);
  key(Qt::Key_Up);
  EXPECT_EQ(top(), 720);
  key(Qt::Key_PageDown);
  const int screen = platform::twipsTop(viewer.P_niz()) - 720 - 600;
  EXPECT_EQ(top(), px(720 - screen));
  for (int i = 0; i < 20; ++i) key(Qt::Key_PageDown);
  EXPECT_EQ(top() + 36000, platform::twipsTop(viewer.P_niz()));
  for (int i = 0; i < 20; ++i) key(Qt::Key_PageUp);
  EXPECT_EQ(top(), 720);

  // Auto size: the page scaled to the window alone, with the hint.
  viewer.ChO().setValue(1);
  const int scaledHeight = platform::twipsHeight(viewer.Image1());
  EXPECT_EQ(scaledHeight, px(viewer.Height() - 720 - 900 - 700));
  EXPECT_EQ(platform::twipsWidth(viewer.Image1()), px(static_cast<int>(std::lround(scaledHeight / 4.0))));
  EXPECT_EQ(platform::twipsTop(viewer.Image1()), 720);
  EXPECT_TRUE(viewer.Image1().isVisible());
  EXPECT_FALSE(viewer.Image2().isVisible());
  EXPECT_FALSE(viewer.Me2(0).isVisible());
  EXPECT_TRUE(viewer.LHint().isVisible());
  viewer.ChO().setValue(0);
  EXPECT_FALSE(viewer.LHint().isVisible());
  EXPECT_TRUE(viewer.Image2().isVisible());

  // Another topic opened while the viewer is open: a page that fits shows from its top at
  // its natural size, with no box, arrows, hint or scaled copy.
  writePage(page("S4"), 400, 300);
  session.help.HelpTopicCode = "S4";
  windows().get<shell::Aopis>().Show();
  viewer.Show();
  EXPECT_EQ(viewer.LN().caption(), "S4.gif");
  EXPECT_EQ(platform::twipsTop(viewer.Image2()), px(720));
  EXPECT_FALSE(viewer.ChO().isVisible());
  EXPECT_TRUE(viewer.Image2().isVisible());
  EXPECT_FALSE(viewer.Image1().isVisible());
  EXPECT_FALSE(viewer.Me2(1).isVisible());
  EXPECT_FALSE(viewer.LHint().isVisible());
  viewer.setHeight(viewer.Height() + 150);
  EXPECT_TRUE(viewer.Image2().isVisible());
  EXPECT_FALSE(viewer.Image1().isVisible());
}

// A page wider than the window is narrowed to it, so that no line is cut at the right.
TEST_F(HelpWindows, AWidePageIsNarrowedToTheWindow) {
  writePage(page("K5"), 2400, 300);  // aspect 8, 36000 twips wide
  shell::Info2& viewer = openTopic("K5");
  const int width = platform::twipsWidth(viewer.Image2());
  EXPECT_LE(platform::twipsLeft(viewer.Image2()) + width, viewer.ScaleWidth());
  EXPECT_GE(width, viewer.ScaleWidth() - 200 - 15);
  EXPECT_NEAR(platform::twipsHeight(viewer.Image2()), width / 8.0, 15);
  EXPECT_EQ(viewer.HScroll1().maximum(), 0);
}

TEST_F(HelpWindows, TheViewerSizeHasLimits) {
  writePage(page("R12"), 300, 200);
  shell::Info2& viewer = openTopic("R12");
  viewer.setWidth(6000);
  viewer.setHeight(5000);
  EXPECT_EQ(viewer.Width(), px(13000));
  EXPECT_EQ(viewer.Height(), px(10000));
  viewer.setWidth(40000);
  EXPECT_EQ(viewer.Width(), px(32000));
}

TEST_F(HelpWindows, ClosingTheViewerUnmovedWritesNoSettingsAndMovedWritesThem) {
  writePage(page("R12"), 300, 200);
  const std::string settings = model::formSettingsPath(session, "Info2");
  openTopic("R12").Unload();
  EXPECT_FALSE(fs::exists(settings));

  shell::Info2& viewer = openTopic("R12");
  viewer.setLeft(3000);
  viewer.Unload();
  ASSERT_TRUE(fs::exists(settings));
  // The next viewer opens where this one was left, and closing it unmoved keeps the file.
  const auto written = fs::last_write_time(settings);
  shell::Info2& again = openTopic("R12");
  EXPECT_EQ(again.Left(), 3000);
  again.Unload();
  EXPECT_EQ(fs::last_write_time(settings), written);
}

// No web page of the program's own exists: no topic offers an address to copy.
TEST_F(HelpWindows, NoTopicOffersAnAddressToCopy) {
  for (const shell::HelpSection& section : shell::helpSections()) {
    if (section.code.empty()) continue;
    const std::string code(section.code);
    writePage(page(code), 300, 200);
    shell::Info2& viewer = openTopic(code);
    EXPECT_FALSE(viewer.ComCOPY().isVisible()) << code;
    EXPECT_EQ(session.help.HelpWebLink, "") << code;
    viewer.Unload();
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HelpWindows, TheViewersHelpLabelOpensAllSections) {
  writePage(page("R12"), 300, 200);
  session.help.HelpSectionMode = 2;
  openTopic("R12").Label9_Click();
  shell::Aopis* list = find<shell::Aopis>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(session.help.HelpSectionMode, 0);
  EXPECT_TRUE(list->isVisible());
  EXPECT_TRUE(list->Lab1(30).isVisible());
}

// ---- the section list ----

std::vector<int> visibleLabels(shell::Aopis& list) {
  std::vector<int> out;
  for (int i = 0; i <= 31; ++i)
    if (list.Lab1(i).isVisible()) out.push_back(i);
  return out;
}

TEST_F(HelpWindows, TheSectionListShowsEachModesSections) {
  const struct {
    int mode;
    std::size_t count;
    int pitch, height;
  } cases[] = {{1, 11, 500, 7000}, {2, 13, 500, 7500}, {0, 31, 350, 12200}};
  shell::Aopis& list = windows().get<shell::Aopis>();
  for (const auto& c : cases) {
    session.help.HelpSectionMode = static_cast<std::int16_t>(c.mode);
    list.Show();
    list.AAA();
    const std::vector<int> shown = visibleLabels(list);
    ASSERT_EQ(shown.size(), c.count) << c.mode;
    EXPECT_EQ(list.Height(), px(c.height)) << c.mode;
    EXPECT_EQ(platform::twipsTop(list.Lab1(shown[0])), px(c.pitch));
    EXPECT_EQ(platform::twipsTop(list.Lab1(shown[1])), px(2 * c.pitch));
    EXPECT_EQ(list.Left(), px(30));
    EXPECT_EQ(list.Top(), px(1635));
    EXPECT_EQ(list.Width(), px(14670));
  }
  EXPECT_EQ(list.caption(), "ОПИСАНИЕ");
  EXPECT_EQ(list.Lab1(6).caption(), "ВЫБОРКИ ДАННЫХ");
  EXPECT_EQ(backOf(list.Lab1(6)), platform::toQColor(0x8000));
  EXPECT_EQ(textOf(list.Lab1(6)), QColor(Qt::white));
  EXPECT_FALSE(list.Lab1(31).isVisible());
}

TEST_F(HelpWindows, ChoosingASectionOpensItsTopicAndShadesIt) {
  writePage(page("R12"), 300, 200);
  session.help.HelpSectionMode = 2;
  shell::Aopis& list = windows().get<shell::Aopis>();
  list.Show();
  list.AAA();
  list.Lab1_Click(17);  // a heading
  EXPECT_EQ(find<shell::Info2>(), nullptr);
  list.Lab1_Click(19);
  shell::Info2* viewer = find<shell::Info2>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->LN().caption(), "R12.gif");

  list.Show();
  EXPECT_EQ(backOf(list.Lab1(19)), QColor(0xC0, 0xC0, 0xC0));
  // The shading of the section chosen earlier stays; a clicked heading is shaded too.
  list.Lab1_Click(20);
  list.Show();
  EXPECT_EQ(backOf(list.Lab1(19)), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(backOf(list.Lab1(20)), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_NE(backOf(list.Lab1(21)), QColor(0xC0, 0xC0, 0xC0));
}

// ---- the video window ----

TEST_F(HelpWindows, AStatisticsVideoLabelUnfoldsTheStatisticsPanelOnly) {
  session.help.VideoPanelFlags = {0, 0, 0, 0, 0};
  session.help.VideoPanelKind = 3;
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.ImME_Click(3);
  video.Show();
  EXPECT_EQ(video.Height(), px(630 + 2865 + 630 + 3505));
  EXPECT_EQ(platform::twipsHeight(video.PicV(1)), px(630));
  EXPECT_EQ(platform::twipsHeight(video.PicV(3)), px(2865));
  EXPECT_EQ(platform::twipsHeight(video.PicV(4)), px(630));
  EXPECT_EQ(video.Me1(3).text(), QStringLiteral("▲"));
  EXPECT_EQ(video.Me1(1).text(), QStringLiteral("▼"));
  EXPECT_EQ(platform::twipsTop(video.PicV(2)), px(1935 + 630 + 300));
  EXPECT_EQ(platform::twipsTop(video.PicV(4)), px(px(1935 + 630 + 300) + 2865 + 300));

  // Folding panel 3 again leaves the middle row folded.
  video.ImME_Click(3);
  EXPECT_EQ(video.Height(), px(630 * 3 + 3505));
  video.ImME_Click(2);
  EXPECT_EQ(video.Height(), px(630 + 2865 + 630 + 3505));
  video.ImME_Click(9);  // not a panel
  EXPECT_EQ(session.help.VideoPanelFlags, (std::array<std::int16_t, 5>{0, 0, 1, 0, 0}));
}

TEST_F(HelpWindows, TheAllPanelsLabelsUnfoldAndFoldEverything) {
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.Show();
  video.Me0_Click(0);
  EXPECT_EQ(video.Top(), 300);
  EXPECT_EQ(platform::twipsHeight(video.PicV(1)), 4560);
  EXPECT_EQ(platform::twipsHeight(video.PicV(2)), px(2865));
  EXPECT_EQ(platform::twipsHeight(video.PicV(3)), px(2865));
  EXPECT_EQ(platform::twipsHeight(video.PicV(4)), 4770);
  EXPECT_EQ(video.Height(), px(15700));
  video.Me0_Click(1);
  EXPECT_EQ(video.Top(), 3000);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(platform::twipsHeight(video.PicV(k)), px(630)) << k;
  EXPECT_EQ(session.help.VideoPanelKind, 0);
}

// No video and no web page comes with the program: every video or web link says so in one
// message and copies nothing; no link shows an address; a link without a use does nothing.
TEST_F(HelpWindows, VideoLinksSayThatNoVideoComesWithTheProgramAndCopyNothing) {
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.Show();
  for (const shell::VideoLink& link : shell::videoLinks()) {
    SCOPED_TRACE(link.index);
    EXPECT_THAT(video.Lb1(link.index).caption(), Not(HasSubstr("://")));
    if (link.kind == shell::VideoLinkKind::CriteriaBoard) continue;  // the board, below
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    dialogs.shown.clear();
    video.Lb1_Click(link.index);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    if (link.kind == shell::VideoLinkKind::Nothing) EXPECT_TRUE(dialogs.shown.empty());
    else EXPECT_THAT(dialogs.texts(), ElementsAre(std::string(shell::kNoVideoText)));
  }
  // The label of the program's web site shows nothing: there is none.
  EXPECT_FALSE(video.Lb1(52).isVisible());
  // A window's video label says the same, and leaves the window of links closed.
  video.Unload();
  dialogs.shown.clear();
  shell::A_VIDEO::openAtPanel(session, 3);
  EXPECT_THAT(dialogs.texts(), ElementsAre(std::string(shell::kNoVideoText)));
  EXPECT_EQ(find<shell::A_VIDEO>(), nullptr);
}

// The addresses the criteria board shows are descriptions of its methods in a public
// encyclopaedia, one per criterion; the program has none of its own to show.
TEST_F(HelpWindows, TheCriteriaBoardShowsOnlyTheMethodsDescriptions) {
  session.help.CriteriaInfoTopic = 1;
  shell::TTBBLL_cpravR_Click(session);
  auto* board = find<shell::DOCKA>();
  ASSERT_NE(board, nullptr);
  std::vector<std::string> shown;
  for (const auto* box : board->findChildren<QLineEdit*>())
    if (box->text().contains(QStringLiteral("://"))) shown.push_back(box->text().toStdString());
  EXPECT_EQ(shown.size(), shell::kMethodDescriptionAddresses.size());
  for (const std::string& address : shown) EXPECT_THAT(address, testing::StartsWith("https://ru.wikipedia.org/wiki/"));
}

TEST_F(HelpWindows, ACriteriaLinkOpensTheBoardOnItsTopicAndAgainHidesIt) {
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.Show();
  video.Lb1_Click(48);
  EXPECT_EQ(session.help.CriteriaInfoTopic, 3);
  EXPECT_EQ(session.help.CriteriaBoardToggle, "X");
  shell::DOCKA* board = find<shell::DOCKA>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->isVisible());
  EXPECT_EQ(board->caption(), "I N F O R M A T I O N");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(board->topicPanel(i).isVisible(), i == 2) << i;
  EXPECT_EQ(board->topicPanel(2).objectName(), QStringLiteral("Pic3"));
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(textOf(board->criterion(n)), (n == 1 || n == 6) ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80)) << n;

  video.Lb1_Click(50);  // the toggle shows "X": the board is hidden
  EXPECT_FALSE(board->isVisible());
  EXPECT_EQ(session.help.CriteriaBoardToggle, "??");
  video.Lb1_Click(50);
  EXPECT_TRUE(board->isVisible());
  EXPECT_TRUE(board->topicPanel(4).isVisible());
  EXPECT_FALSE(board->topicPanel(2).isVisible());
  EXPECT_EQ(textOf(board->criterion(2)), QColor(Qt::black));
  EXPECT_EQ(textOf(board->criterion(3)), QColor(0x80, 0x80, 0x80));
}

TEST_F(HelpWindows, HoveringASectionCaptionLeavesItsPanelAlone) {
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.Me0_Click(0);
  video.Show();
  video.MENU2_MouseMove(4);
  EXPECT_EQ(video.VideoSection(), 4);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(video.PicV(k).isVisible(), k == 4) << k;
    EXPECT_EQ(video.Sh1(k).isVisible(), k == 4) << k;
  }
  video.MENU2_MouseMove(7);
  EXPECT_EQ(video.VideoSection(), 1);
  EXPECT_TRUE(video.PicV(1).isVisible());
  video.allmenu();
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(video.PicV(k).isVisible()) << k;
  EXPECT_EQ(video.VideoSection(), 0);
}

TEST_F(HelpWindows, TheSectionViewShowsTheCallersSection) {
  session.help.VideoPanelFlags = {0, 0, 0, 0, 0};
  session.help.VideoPanelKind = 2;
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.ImME_Click(2);
  video.Show();
  video.Command1_Click();
  EXPECT_EQ(platform::twipsTop(video.PicV(2)), px(1935));
  EXPECT_EQ(platform::twipsTop(video.PicV(3)), px(1935));
  EXPECT_TRUE(video.PicV(2).isVisible());
  EXPECT_EQ(video.Top(), px(5000));
  EXPECT_EQ(video.Height(), px(px(2865) + 2700)) << "the open panel 2 is not cut off";
}

// ---- the criteria board ----

TEST_F(HelpWindows, TheBoardStaysInItsPlace) {
  session.help.CriteriaInfoTopic = 9;
  shell::TTBBLL_cpravR_Click(session);
  shell::DOCKA& board = *find<shell::DOCKA>();
  EXPECT_TRUE(board.topicPanel(8).isVisible());
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(textOf(board.criterion(n)), QColor(Qt::black)) << n;
  const auto place = [&] { return std::array{board.Left(), board.Top(), board.Width(), board.Height()}; };
  // The first opening too stands beside the statistics tables, 2500 below and 2000 right.
  const platform::Form* tables = platform::windowsOf(session).find("TTBBLL");
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(place(), (std::array{px(tables->Left() + 2000), px(tables->Top() + 2500), px(15300), px(12500)}));
  board.setWidth(9000);
  EXPECT_EQ(place(), (std::array{px(1000), px(1000), px(15300), px(12500)}));
  board.setLeft(4000);
  EXPECT_EQ(place(), (std::array{px(1000), px(1000), px(15300), px(12500)}));
  EXPECT_EQ(platform::twipsWidth(board.doska()), px(board.Width() - 250));
  EXPECT_EQ(platform::twipsHeight(board.doska()), px(board.Height() - 800));
  EXPECT_EQ(platform::twipsWidth(board.topicPanel(0)), board.Width());
  EXPECT_EQ(platform::twipsLeft(board.topicPanel(0)), px(40));

  // Opened again beside its opener after it was hidden, it keeps the opener's place.
  shell::TTBBLL_cpravR_Click(session);
  EXPECT_FALSE(board.isVisible());
  board.openBeside(600, 300, true);
  EXPECT_EQ(board.Top(), px(3100));
  EXPECT_EQ(board.Left(), px(2300));

  // A new topic hides the overview shown before, as it hides the other panels.
  session.help.CriteriaInfoTopic = 3;
  board.openBeside(600, 300, true);
  EXPECT_FALSE(board.topicPanel(8).isVisible());
  EXPECT_TRUE(board.topicPanel(2).isVisible());
}

TEST_F(HelpWindows, ClosingTheBoardResetsItsToggleAndNeverOpensItAgain) {
  session.help.CriteriaInfoTopic = 2;
  shell::TTBBLL_cpravR_Click(session);
  ASSERT_EQ(session.help.CriteriaBoardToggle, "X");
  find<shell::DOCKA>()->Unload();
  EXPECT_EQ(session.help.CriteriaBoardToggle, "??");
  EXPECT_EQ(session.help.CriteriaBoardOn, 0);
  EXPECT_EQ(find<shell::DOCKA>(), nullptr);

  // A board another window opened: closing it leaves the toggle alone.
  shell::DOCKA& board = windows().get<shell::DOCKA>();
  session.help.CriteriaInfoTopic = 8;
  board.openBeside(0, 0, false);
  EXPECT_TRUE(board.topicPanel(7).isVisible());
  board.Unload();
  EXPECT_EQ(session.help.CriteriaBoardToggle, "??");
  EXPECT_EQ(find<shell::DOCKA>(), nullptr);
}

// ---- the card's help panel ----

TEST_F(HelpWindows, TheHelpPanelsSettingsLabelRunsTheMainWindowsSettingsCommand) {
  ASSERT_NE(windows().load(shell::A_KVERON::ClassName), nullptr);
  shell::HELPP& help = windows().get<shell::HELPP>();
  help.Show();
  EXPECT_EQ(help.caption(), "С П Р А В К А");
  // It names no video and shows no address: none comes with the program.
  for (const auto* box : help.findChildren<QLineEdit*>()) EXPECT_THAT(box->text().toStdString(), Not(HasSubstr("://")));
  for (const auto* label : help.findChildren<QLabel*>())
    EXPECT_THAT(label->text().toStdString(), Not(HasSubstr("V I D E O")));
  // No base loaded: the command offers one first, and stops when it is refused.
  dialogs.answers.push_back(model::Answer::Cancel);
  help.Label9_Click();
  EXPECT_THAT(dialogs.texts(), ElementsAre("Создать НОВУЮ БАЗУ ?"));
  EXPECT_EQ(session.shellState.SettingsWindowOffset, 0);
  session.loadFlags.BaseLoaded = 1;
  help.Label9_Click();
  EXPECT_EQ(session.shellState.SettingsWindowOffset, 4000);
  help.Unld().onClick();
  EXPECT_EQ(find<shell::HELPP>(), nullptr);
  // The main window goes while its session is still there.
  windows().unloadAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- how they look ----

// With VORTELA_SCREENSHOTS naming a folder, each window is saved there as it shows.
TEST_F(HelpWindows, Screenshots) {
  const char* folder = std::getenv("VORTELA_SCREENSHOTS");
  if (folder == nullptr) GTEST_SKIP() << "VORTELA_SCREENSHOTS is not set";
  const auto save = [&](QWidget& w, const std::string& name) {
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
  };
  writePage(page("R12"), 900, 700);
  save(openTopic("R12"), "Info2");
  find<shell::Info2>()->Unload();
  writePage(page("S3"), 600, 2400);
  shell::Info2& tall = openTopic("S3");
  tall.ChO().setValue(0);
  tall.Me2_Click(1);
  save(tall, "Info2_tall");
  shell::Aopis& list = windows().get<shell::Aopis>();
  session.help.HelpSectionMode = 0;
  list.Show();
  list.AAA();
  save(list, "Aopis");
  session.help.HelpSectionMode = 1;
  list.AAA();
  save(list, "Aopis_1");
  session.help.VideoPanelFlags = {0, 1, 1, 1, 1};
  shell::A_VIDEO& video = windows().get<shell::A_VIDEO>();
  video.Show();
  video.VID_KN();
  save(video, "A_VIDEO");
  video.ImME_Click(1);
  video.ImME_Click(2);
  video.ImME_Click(4);
  save(video, "A_VIDEO_3");
  for (int topic : {0, 4, 9}) {
    session.help.CriteriaInfoTopic = static_cast<std::int16_t>(topic);
    if (session.help.CriteriaBoardToggle == "X") shell::TTBBLL_cpravR_Click(session);
    shell::TTBBLL_cpravR_Click(session);
    save(*find<shell::DOCKA>(), "DOCKA_" + std::to_string(topic));
  }
  shell::HELPP& help = windows().get<shell::HELPP>();
  help.Show();
  save(help, "HELPP");
}

}  // namespace
