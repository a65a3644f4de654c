#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include "card/editor_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/KACH.h"
#include "card/forms/KACH_Text.h"
#include "platform/input.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "shell/forms/window_catalogue.h"
#include "support/screenshots.h"

using namespace card_test;

namespace {

struct EditorWindowTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  card::A_A* card = nullptr;
  bool charts = false;

  void SetUp() override {
    CardBaseTest::SetUp();
    writeBase([this](model::Session& s) {
      addEditorParams(s);
      if (charts) addChartsParams(s);
    });
    ws = workstation();
    shell::registerWindows(platform::windowsOf(ws->s()));
    card = static_cast<card::A_A*>(platform::windowsOf(ws->s()).load(card::A_A::ClassName));
    card->Show();
    QApplication::processEvents();
  }
  void TearDown() override { platform::windowsOf(ws->s()).unloadAll(); }
  card::KACH& kach() {
    auto* f = platform::windowsOf(ws->s()).find(card::KACH::ClassName);
    EXPECT_NE(f, nullptr);
    return *static_cast<card::KACH*>(f);
  }
  void clickValue(int k) { testing_support::click(card->Lab2(k), {5, 5}); }
  void typeText(const std::string& text) {
    for (const QChar ch : QString::fromStdString(text)) {
      const int key = ch.isDigit() ? Qt::Key_0 + ch.digitValue() : ch == ' ' ? Qt::Key_Space : 0;
      testing_support::type(kach().Text2(), key, QString(ch));
    }
  }
  void enter() { testing_support::type(kach().Text2(), Qt::Key_Return, "\r"); }
  // The card with the editor's windows drawn where they stand on the screen.
  void screenshot(const std::string& name) {
    QApplication::processEvents();
    const auto path = testing_support::screenshotPath("vortela_editor_" + name);
    if (!path) return;
    QPixmap shot = card->grab();
    QRect all(card->geometry());
    std::vector<QWidget*> windows;
    for (const char* w : {card::KACH::ClassName, card::KACH_Text::ClassName, card::ABZAC::ClassName})
      if (auto* f = platform::windowsOf(ws->s()).find(w); f && f->isVisible()) windows.push_back(f);
    for (QWidget* w : windows) all = all.united(w->geometry());
    QPixmap canvas(all.size());
    canvas.fill(Qt::darkGray);
    QPainter p(&canvas);
    p.drawPixmap(card->geometry().topLeft() - all.topLeft(), shot);
    for (QWidget* w : windows) p.drawPixmap(w->geometry().topLeft() - all.topLeft(), w->grab());
    p.end();
    ASSERT_TRUE(canvas.save(QString::fromStdString(*path)));
  }
};

TEST_F(EditorWindowTest, ANumberIsTypedOverItsLabelAndStored) {
  clickValue(4);
  card::KACH& k = kach();
  ASSERT_TRUE(k.isVisible());
  EXPECT_EQ(k.Text2().text(), "72");
  // The editor has the label's size, the frame around the label.
  EXPECT_EQ(k.Width(), platform::twipsWidth(card->Lab2(4)));
  typeText("5");
  EXPECT_EQ(k.Text2().text(), "725");
  enter();
  EXPECT_EQ(journal(), "12,4,725\r\n");
  EXPECT_EQ(ws->b().ValueTable(P::Weight, 12).asNumber(), 725);
  EXPECT_EQ(card->Lab2(4).caption(), "725");
  // Enter moved the editor to the next value and typed nothing into it.
  EXPECT_EQ(ws->s().work.CardPosition, 5);
  EXPECT_EQ(k.Text2().text(), "диагноз 12");
}

// What a user types on an X11 display with the US and Russian layouts is what the card
// stores: Cyrillic, Latin, digits and "Ё", in a text and in a number.
TEST_F(EditorWindowTest, TypedRussianLatinAndDigitsAreStoredAsTyped) {
  struct Typed {
    int page;
    int param;
    const char* typed;
    const char* stored;
  };
  const Typed table[] = {
      {1, P::Diagnosis, "Смирнова Ольга", "Смирнова Ольга"},
      {1, P::Diagnosis, "ночью", "ночью"},
      {1, P::Diagnosis, "норма", "норма"},
      {1, P::Diagnosis, "Ёлка, ёж и Latin 2024", "Ёлка, ёж и Latin 2024"},
      {0, P::Weight, "81", "81"},
  };
  for (const Typed& t : table) {
    SCOPED_TRACE(t.typed);
    card->controller().MenuGr_userCell(t.page, 1);
    clickValue(4);
    card::KACH& k = kach();
    ASSERT_TRUE(k.isVisible());
    k.Text2().selectAll();
    testing_support::typeOnX11(k.Text2(), QString::fromUtf8(t.typed));
    EXPECT_EQ(k.Text2().text(), t.stored);
    enter();
    EXPECT_EQ(model::cellText(ws->b().ValueTable(t.param, 12)), t.stored);
  }
  const std::string lines = journal();
  for (const char* line : {"12,5,\"Смирнова Ольга\"\r\n", "12,5,\"ночью\"\r\n", "12,5,\"норма\"\r\n",
                           "12,5,\"Ёлка, ёж и Latin 2024\"\r\n", "12,4,81\r\n"})
    EXPECT_NE(lines.find(line), std::string::npos) << line;
}

TEST_F(EditorWindowTest, AStateIsChosenFromTheListBesideTheCard) {
  clickValue(3);
  card::KACH& k = kach();
  ASSERT_TRUE(k.Picture3().isVisible());
  EXPECT_GE(k.Left(), card->Left() + card->Width());
  EXPECT_TRUE(k.Label8(2).isVisible());
  EXPECT_EQ(k.Label8(2).caption(), " жен");
  screenshot("quality");
  testing_support::click(k.Label8(2), {5, 5});
  EXPECT_EQ(journal(), "12,3,2\r\n");
  EXPECT_EQ(card->Lab2(3).caption(), "жен");
  // By its number, stored at the move.
  typeText("1");
  EXPECT_EQ(card->Lab2(3).caption(), "муж");
  enter();
  EXPECT_EQ(journal(), "12,3,2\r\n12,3,1\r\n");
}

TEST_F(EditorWindowTest, TheStateListsIconsOpenItsSettingsAndTheParameterEditor) {
  clickValue(3);
  card::KACH& k = kach();
  ASSERT_TRUE(k.Picture3().isVisible());
  // Both at the list's top right corner, side by side.
  const int width = platform::twipsWidth(k.Picture3());
  EXPECT_TRUE(k.NNNa().isVisible());
  EXPECT_TRUE(k.NASTT().isVisible());
  EXPECT_NEAR(platform::twipsLeft(k.NASTT()), width - 400, 15);
  EXPECT_NEAR(platform::twipsLeft(k.NNNa()), width - 700, 15);
  EXPECT_FALSE(k.NNNa().geometry().intersects(k.NASTT().geometry()));
  auto& windows = platform::windowsOf(ws->s());
  testing_support::click(k.NNNa(), {5, 5});
  EXPECT_EQ(ws->s().cardState.PopupSettingsOpen, 1);
  ASSERT_NE(windows.find("NstMenu"), nullptr);
  EXPECT_TRUE(windows.find("NstMenu")->isVisible());
  // Beside the editor, its right edge at the editor's left (to the editor's thin frame).
  EXPECT_NEAR(windows.find("NstMenu")->Left() + windows.find("NstMenu")->Width(), k.Left(), 75);
  testing_support::click(k.NASTT(), {5, 5});
  ASSERT_NE(windows.find("ANKET"), nullptr);
  EXPECT_TRUE(windows.find("ANKET")->isVisible());
}

TEST_F(EditorWindowTest, ADateIsTypedOrPickedInTheCalendar) {
  card->controller().MenuGr_userCell(1, 1);
  clickValue(5);
  card::KACH& k = kach();
  EXPECT_TRUE(k.MV().isVisible());
  EXPECT_EQ(k.Text2().text(), "15.03.2024");
  // The calendar opens beside the card, where it hides no value below the date.
  EXPECT_GE(k.MV().mapToGlobal(QPoint(0, 0)).x(), card->mapToGlobal(QPoint(card->width(), 0)).x());
  screenshot("date");
  k.Text2().selectAll();
  typeText("16 3 2023");
  EXPECT_EQ(k.Text2().text(), "16.3.2023");
  enter();
  EXPECT_EQ(journal(), "12,2,45001\r\n");
  // The calendar's day goes into the box and waits for its commit.
  clickValue(5);
  emit kach().MV().clicked(platform::dateOfDayNumber(45005));
  EXPECT_EQ(kach().Text2().text(), "20.03.2023");
  EXPECT_EQ(ws->s().work.CardEditState, 2);
}

TEST_F(EditorWindowTest, ALongTextExpandsAndTakesATemplate) {
  card->controller().MenuGr_userCell(1, 1);
  clickValue(4);
  card::KACH& k = kach();
  auto* list = static_cast<card::KACH_Text*>(platform::windowsOf(ws->s()).find(card::KACH_Text::ClassName));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->Label8(1).caption(), "Жалобы#на боль в груди");
  testing_support::type(k.Text2(), Qt::Key_F3);
  EXPECT_EQ(ws->s().cardState.TextExpanded, 1);
  EXPECT_NEAR(k.Height(), card->Height() - 2500, 15);
  testing_support::click(list->Label8(3), {5, 5});
  EXPECT_EQ(k.Text2().text(), "диагноз 12лёгкое течение");
  screenshot("long_text");
  EXPECT_EQ(journal(), "");
  card->controller().HScroll1_userChange(11);  // the move stores the text first
  EXPECT_EQ(journal(), "12,5,\"диагноз 12лёгкое течение\"\r\n");
}

TEST_F(EditorWindowTest, ThePricePanelOffersTheItemsPrices) {
  ws->s().baseSettings.PriceMode = 1;
  card->controller().MenuGr_userCell(1, 1);
  clickValue(6);
  testing_support::click(kach().Label8(1), {5, 5});
  ASSERT_TRUE(card->PicPrice().isVisible());
  EXPECT_EQ(card->PriceLine(3).caption(), " 600");
  screenshot("prices");
  testing_support::click(card->PriceLine(3), {5, 5});
  EXPECT_EQ(journal(), "12,9,1\r\n12,10,\" 600\"\r\n");
  EXPECT_FALSE(card->PicPrice().isVisible());
  EXPECT_EQ(card->Lab2(7).caption(), " 600");
}

struct ChartsWindowTest : EditorWindowTest {
  void SetUp() override {
    charts = true;
    EditorWindowTest::SetUp();
    card->controller().MenuGr_userCell(2, 1);
    QApplication::processEvents();
  }
  // Where a cell of the table is drawn, in twips of the card's inner area.
  QRect cellOnCard(int row, int col) {
    platform::FlexGrid& t = card->T_D();
    const QRect r = t.visualRect(t.model()->index(row - t.fixedRows(), col - t.fixedCols()));
    return {t.viewport()->mapTo(card, r.topLeft()) * platform::TwipsPerPixel, r.size() * platform::TwipsPerPixel};
  }
};

TEST_F(ChartsWindowTest, TheEditorLiesOverTheCellOfTheDatedTable) {
  platform::FlexGrid& t = card->T_D();
  ASSERT_TRUE(t.isVisible());
  EXPECT_EQ(t.textMatrix(2, 2), "70");
  EXPECT_EQ(t.textMatrix(0, 3), "25.3");
  card->datedTable().cellClicked(2, 3);
  card::KACH& k = kach();
  ASSERT_TRUE(k.isVisible());
  EXPECT_EQ(k.Text2().text(), "71");
  // The editor stands over the cell as the grid draws it: the window frame the placement
  // allows for is the card's own. The card's Top is its inner area's.
  const QRect cell = cellOnCard(2, 3);
  EXPECT_NEAR(k.Left(), card->Left() + cell.left(), 45);
  EXPECT_NEAR(k.Top(), card->Top() + cell.top(), 45);
  EXPECT_NEAR(k.Width(), cell.width(), 45);
  screenshot("charts_number");
  // Typed and moved on by Right: the slot is stored, the editor is over the next cell.
  testing_support::type(k.Text2(), Qt::Key_End);
  typeText("5");
  testing_support::type(k.Text2(), Qt::Key_Right);
  EXPECT_NE(journal().find("715"), std::string::npos);
  EXPECT_EQ(t.textMatrix(2, 3), "715");
  EXPECT_EQ(card->datedTable().tableCol(), 4);
  EXPECT_NEAR(k.Left(), card->Left() + cellOnCard(2, 4).left(), 45);
  EXPECT_EQ(k.Text2().text(), "");
}

TEST_F(ChartsWindowTest, TheStateListOpensBesideTheCellOfTheDatedTable) {
  card->datedTable().cellClicked(3, 2);
  card::KACH& k = kach();
  ASSERT_TRUE(k.Picture3().isVisible());
  const QRect cell = cellOnCard(3, 2);
  // Just right of the cell.
  EXPECT_NEAR(k.Left(), card->Left() + cell.left() + cell.width() + 80, 45);
  EXPECT_TRUE(card->RT_D().isVisible());
  typeText("2");
  QApplication::processEvents();
  screenshot("charts_quality");
  // Another cell opened stores the state first.
  card->datedTable().cellClicked(2, 2);
  EXPECT_NE(journal().find("12,3,2"), std::string::npos);
  EXPECT_EQ(card->T_D().textMatrix(3, 1), "жен");
}

}  // namespace
