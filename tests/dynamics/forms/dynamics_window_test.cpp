// The charts page of the card and the dynamics window of one ID on screen (offscreen): the
// chart drawn in its pane, the panel's copies, the window's records and its save offer.
// VORTELA_SCREENSHOTS=<folder> keeps pictures of them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <set>

#include "card/editor_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/nPOST.h"
#include "dynamics/forms/GRAF_DIN.h"
#include "platform/form.h"
#include "shell/forms/window_catalogue.h"

namespace dynamics_window_test {

using namespace card_test;

struct DynamicsWindows : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;

  void open(const std::function<void(model::Session&)>& adjust = {}) {
    writeBase([&](model::Session& s) {
      addEditorParams(s);
      addChartsParams(s);
      s.base.ValueTable(P::Id, 11) = s.base.ValueTable(P::Id, 12);
      s.base.ValueTable(P::Weight, 11) = txt("\t65\t");
      s.base.ValueTable(P::Weight, 12) = txt("71\t70\t71\t");
      s.baseSettings.ChartValuesShown = 1;
      s.base.PageColumns(6, 2) = P::Date;
      if (adjust) adjust(s);
    });
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (ws) platform::windowsOf(ws->s()).unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void chartsPage() {
    card->controller().setPageCell(2, 1);
    QApplication::processEvents();
  }
  void screenshot(QWidget& w, const std::string& name) {
    const char* folder = std::getenv("VORTELA_SCREENSHOTS");
    if (folder == nullptr) return;
    QApplication::processEvents();
    ASSERT_TRUE(w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png")));
  }
  // The number of pixels of the picture in a colour.
  static int pixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
  }
};

TEST_F(DynamicsWindows, TheChartsPageDrawsItsCurveAndCopiesIt) {
  open();
  chartsPage();
  ASSERT_TRUE(card->DI().isVisible());
  ASSERT_TRUE(card->PANEL_GR().isVisible());
  // The command panel holds its controls inside its width, in two rows.
  const QRect panel = card->PANEL_GR().rect();
  std::set<int> rows;
  for (const QWidget* c : card->PANEL_GR().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (c->isHidden()) continue;
    EXPECT_TRUE(panel.contains(c->geometry())) << c->objectName().toStdString();
    rows.insert(c->geometry().top() < panel.height() / 2 ? 1 : 2);
  }
  EXPECT_EQ(rows, (std::set<int>{1, 2}));
  // Weight is parameter 4: the series colour 14, yellow on black.
  EXPECT_GT(pixels(card->DI().image(), qRgb(255, 255, 0)), 10);
  screenshot(*card, "charts_page");
  card->F_COPY_Click();
  const QImage copied = QApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), card->DI().image().size());
  card->CGr3_Click();
  const QString table = QApplication::clipboard()->text();
  EXPECT_TRUE(table.startsWith("Дата визита\t")) << table.toStdString();
  EXPECT_TRUE(table.contains("\nвремя\t")) << table.toStdString();
  // Swapped, collapsed, zoomed, and in the light scheme.
  card->chart().pere_Click();
  QApplication::processEvents();
  EXPECT_LT(card->T_D().mapTo(card, QPoint(0, 0)).y(), card->DI().mapTo(card, QPoint(0, 0)).y());
  screenshot(*card, "charts_page_swapped");
  card->chart().pere_Click();
  ws->s().base.PageChartHeight(2) = 1000;
  card->chart().pereric();
  QApplication::processEvents();
  EXPECT_EQ(ws->s().base.PageChartHeight(2), 1400);
  screenshot(*card, "charts_page_collapsed");
  card->chart().SDV_Click(0);
  card->chart().gor_Click();
  card->chart().gor_Click();
  screenshot(*card, "charts_page_zoomed");
  card->chart().cveet_Click();
  QApplication::processEvents();
  EXPECT_GT(pixels(card->DI().image(), qRgb(255, 255, 255)), 1000) << "white ground";
  EXPECT_GT(pixels(card->DI().image(), qRgb(128, 0, 128)), 10) << "the dark series colour 5";
  screenshot(*card, "charts_page_light");
}

TEST_F(DynamicsWindows, TheColourLabelGivesTheChartTheCardsMenuColoursUntilTheSchemeIsSwitched) {
  open([](model::Session& s) {
    s.baseSettings.MenuBackColour = model::Cell::number(0x804000);  // a dark blue
    s.baseSettings.MenuForeColour = model::Cell::number(0xFFFFFF);
  });
  chartsPage();
  // The strip over the chart names the record.
  const std::int32_t r = ws->s().work.CurrentRecord;
  EXPECT_EQ(card->chartLabel("ISTGr").caption(), model::cellText(ws->s().base.ValueTable(P::Id, r)));
  EXPECT_EQ(card->chartLabel("FIOgr").caption(), model::cellText(ws->s().base.ValueTable(0, r)));
  ASSERT_TRUE(card->цветГраф().isVisible());
  const int yellow = pixels(card->DI().image(), qRgb(255, 255, 0));
  ASSERT_GT(yellow, 10);
  card->цветГраф_Click();
  QApplication::processEvents();
  EXPECT_GT(pixels(card->DI().image(), qRgb(0, 0x40, 0x80)), 1000) << "the menu's back colour";
  EXPECT_EQ(pixels(card->DI().image(), qRgb(255, 255, 0)), yellow) << "the curve drawn again";
  // A redraw keeps them; switching the scheme takes them back.
  card->chart().VCEgraf_Click();
  EXPECT_GT(pixels(card->DI().image(), qRgb(0, 0x40, 0x80)), 1000);
  card->chart().cveet_Click();
  card->chart().cveet_Click();
  QApplication::processEvents();
  EXPECT_EQ(pixels(card->DI().image(), qRgb(0, 0x40, 0x80)), 0);
  EXPECT_GT(pixels(card->DI().image(), qRgb(0, 0, 0)), 1000);
  // Off the charts page the label goes with the panel.
  card->controller().setPageCell(0, 1);
  QApplication::processEvents();
  EXPECT_FALSE(card->цветГраф().isVisible());
}

TEST_F(DynamicsWindows, TheWindowOfOneIdShowsItsRecordsAndOffersTheSaveAfterMeV) {
  open([](model::Session& s) {
    s.base.PageColumns(3, 0) = P::Weight;
    s.base.ValueTable(P::Date, 12) = model::Cell();
  });
  platform::windowsOf(ws->s()).load(card::nPOST::ClassName);
  card->recordLists().fillForId(ws->s().base.ValueTable(P::Id, 12));
  platform::ShowFormByCode(ws->s(), 23);
  auto* w = static_cast<dynamics::GRAF_DIN*>(platform::windowsOf(ws->s()).find(dynamics::GRAF_DIN::ClassName));
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  w->RebuildDynamicsWindow();
  const auto& t = w->logic().table();
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(w->T_D().cols(), 3);
  EXPECT_EQ(w->T_D().textMatrix(0, 2), "") << "a record without a date";
  screenshot(*w, "graf_din");
  // The strip of commands reads on its own colours, close, copy and CLS at the right edge; the
  // value cells are white, not the window's black.
  for (const char* name : {"pere", "MeV", "UNLooad"}) {
    const QPalette& p = w->control(name).palette();
    EXPECT_NE(p.color(QPalette::WindowText), p.color(QPalette::Window)) << name;
    EXPECT_TRUE(w->control(name).isVisibleTo(w)) << name;
  }
  EXPECT_NEAR(platform::twipsLeft(w->control("UNLooad")), w->ScaleWidth() - 1000, 15);
  EXPECT_NEAR(platform::twipsLeft(w->control("F_COPY")), w->ScaleWidth() - 2000, 15);
  EXPECT_EQ(w->T_D().backColor().value_or(0), 0xFFFFFFu);
  // The list of names takes the scheme's ground in both schemes, so that its series read on it.
  auto& scheme = ws->s().baseSettings.ChartColourShift;
  const auto schemeWas = scheme;
  for (const int shift : {0, 9}) {
    scheme = static_cast<std::remove_reference_t<decltype(scheme)>>(shift);
    w->RebuildDynamicsWindow();
    QApplication::processEvents();
    const std::uint32_t ground = shift == 9 ? 0xFFFFFFu : 0x000000u;
    EXPECT_EQ(w->T_D0().backColor().value_or(0x123456), ground) << shift;
    const QImage list = w->T_D0().grab().toImage();
    EXPECT_EQ(list.pixelColor(list.width() - 4, list.height() - 4).rgb() & 0xFFFFFF, ground == 0 ? 0u : 0xFFFFFFu)
        << shift;
  }
  scheme = schemeWas;
  w->RebuildDynamicsWindow();
  // The charts page as the card's page: its own list, the date first.
  chartsPage();
  w->RebuildDynamicsWindow();
  ASSERT_FALSE(w->logic().table().rows.empty());
  EXPECT_EQ(w->logic().table().rows.front().param, P::Visit);
  // The strip's steps change the card page: the close offers the save.
  w->control("MeV").onClick();
  EXPECT_EQ(ws->s().storage.DocSettingsChanged, 1);
  ASSERT_TRUE(w->Unload());
  EXPECT_NE(platform::windowsOf(ws->s()).find("TEXsave"), nullptr);
  EXPECT_EQ(ws->s().storage.DocSettingsChanged, 0);
  if (auto* dialog = platform::windowsOf(ws->s()).find("TEXsave")) dialog->Unload();
}

// Before any record of the ID is listed the table is its column of names alone: the names
// stand on the scheme's ground there too.
TEST_F(DynamicsWindows, ALoneColumnOfNamesTakesTheSchemesGround) {
  open();
  platform::windowsOf(ws->s()).load(card::nPOST::ClassName);
  card->recordLists().fillForId(model::Cell::text("нет такого"));
  platform::ShowFormByCode(ws->s(), 23);
  auto* w = static_cast<dynamics::GRAF_DIN*>(platform::windowsOf(ws->s()).find(dynamics::GRAF_DIN::ClassName));
  ASSERT_NE(w, nullptr);
  auto& scheme = ws->s().baseSettings.ChartColourShift;
  for (const int shift : {0, 9}) {
    scheme = static_cast<std::remove_reference_t<decltype(scheme)>>(shift);
    w->RebuildDynamicsWindow();
    QApplication::processEvents();
    ASSERT_EQ(w->T_D().cols(), 1);
    ASSERT_GT(w->T_D().rows(), 2);
    const std::uint32_t ground = shift == 9 ? 0xFFFFFFu : 0x000000u;
    for (int r = 2; r < w->T_D().rows(); ++r)
      EXPECT_EQ(w->T_D().cellBackColorAt(r, 0).value_or(0xFFFFFFu), ground) << shift << " row " << r;
  }
}

TEST_F(DynamicsWindows, TheSettingsLineIsReadAndWritten) {
  open();
  auto& o = ws->s().windowOptions;
  platform::ShowFormByCode(ws->s(), 23);
  auto* w = static_cast<dynamics::GRAF_DIN*>(platform::windowsOf(ws->s()).find(dynamics::GRAF_DIN::ClassName));
  ASSERT_NE(w, nullptr);
  o.DynamicsValueFontSize = 13;
  o.DynamicsListWidth = 2500;
  w->control("Label8").onClick();
  o.DynamicsValueFontSize = 5;
  o.DynamicsListWidth = 110;
  w->control("Label9").onClick();
  EXPECT_EQ(o.DynamicsValueFontSize, 13);
  EXPECT_EQ(o.DynamicsListWidth, 2500);
  // The table height's double click.
  o.DynamicsTableHeight = 1901;
  w->control("ssize8(0)").onDblClick();
  EXPECT_EQ(o.DynamicsTableHeight, 4300);
  ASSERT_TRUE(w->Unload());
}

}  // namespace dynamics_window_test
