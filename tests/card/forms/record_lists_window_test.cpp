#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "card/forms/card_windows_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/FrmPoTab.h"
#include "card/forms/KOMPLEKT.h"
#include "model/password_hash.h"
#include "card/forms/nPOST.h"
#include "platform/input.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/card_state.h"
#include "services/record_lists.h"
#include "services/value_format.h"
#include "support/window_test.h"

using namespace card_test;

namespace {

struct ListWindowsTest : CardWindowsTest {
  void SetUp() override {
    CardBaseTest::SetUp();
    openWorkstation([](model::Session& s) {
      for (int r : {4, 9, 12}) s.base.ValueTable(P::Id, r) = txt("24-112");
      // Away from the screen's edge, where the frame the window manager adds after the card
      // shows would move it past the lists docked before.
      s.baseSettings.CardWindowRect = {1500, 1500, 15000, 11000};
    });
    show();
  }
  template <class F>
  F* window() {
    return windows->find<F>();
  }
  void clickRow(platform::FlexGrid& grid, int row, int col = 1) {
    grid.scrollTo(grid.model()->index(row - grid.fixedRows(), col));
    const QRect cell = grid.visualRect(grid.model()->index(row - grid.fixedRows(), col));
    testing_support::click(*grid.viewport(), cell.center());
  }
  // The card and the windows beside it, each at its place, as the screen would show them.
  void screenshot(const std::string& name, const std::vector<platform::Form*>& forms) {
    QApplication::processEvents();
    const auto path = testing_support::screenshotPath("vortela_card_" + name);
    if (!path) return;
    QRect area;
    for (platform::Form* f : forms) area |= f->frameGeometry();
    QPixmap shot(area.size());
    shot.fill(Qt::darkGray);
    QPainter painter(&shot);
    for (platform::Form* f : forms) painter.drawPixmap(f->geometry().topLeft() - area.topLeft(), f->grab());
    painter.end();
    ASSERT_TRUE(shot.save(QString::fromStdString(*path)));
  }
  std::int32_t current() { return ws->s().work.CurrentRecord; }
};

TEST_F(ListWindowsTest, BothListsAreDockedAtTheCardsRightEdgeAndFollowIt) {
  auto* reg = window<card::APOISK>();
  auto* same = window<card::nPOST>();
  ASSERT_TRUE(reg && same);
  EXPECT_TRUE(reg->isVisible());
  EXPECT_TRUE(same->isVisible());
  EXPECT_EQ(same->Left(), card->Left() + card->Width());
  EXPECT_EQ(reg->Left(), same->Left());
  EXPECT_EQ(reg->Top(), same->Top() + ws->s().baseSettings.ListWindowSize.height);
  EXPECT_EQ(reg->caption(), card::RegistrationList::kCaption);
  // Every record, the card's last one current; the records with its ID.
  EXPECT_EQ(reg->grA().rows(), 112);
  EXPECT_EQ(reg->grA().textMatrix(12, 2), "Пациент 12");
  EXPECT_EQ(reg->grA().row(), 12);
  EXPECT_EQ(same->GR_P().rows(), 4);
  EXPECT_EQ(same->GR_P().textMatrix(2, 0), "9");
  EXPECT_EQ(same->GR_P().row(), 3);
  screenshot("with_lists", {card, same, reg});

  // A click on a row of either list moves the card; the list of the same ID keeps its rows.
  clickRow(reg->grA(), 5);
  EXPECT_EQ(current(), 5);
  EXPECT_EQ(card->Lab2(2).caption(), "Пациент 5");
  EXPECT_EQ(reg->grA().row(), 5);
  card->scrolli(12);
  clickRow(same->GR_P(), 1);
  EXPECT_EQ(current(), 4);
  EXPECT_EQ(card->Lab2(2).caption(), "Пациент 4");
  EXPECT_EQ(same->GR_P().rows(), 4);
  EXPECT_EQ(reg->grA().row(), 4);
}

TEST_F(ListWindowsTest, EachListsSettingsStripLiesBelowItsGridFromTheFirstShowing) {
  auto* reg = window<card::APOISK>();
  auto* same = window<card::nPOST>();
  ASSERT_TRUE(reg && same);
  const auto check = [](platform::Form& list, platform::FlexGrid& grid, QWidget& strip) {
    SCOPED_TRACE(list.className());
    ASSERT_TRUE(strip.isVisible());
    const QRect g = grid.geometry();
    const QRect header(g.left(), g.top(), g.width(), platform::twipsToPixels(grid.rowHeight(0)));
    EXPECT_FALSE(strip.geometry().intersects(header));
    EXPECT_GE(strip.geometry().top(), g.bottom() + 1);
    EXPECT_LE(strip.geometry().bottom(), list.rect().bottom());
    EXPECT_EQ(strip.geometry().width(), list.rect().width());
  };
  check(*reg, reg->grA(), *reg->Label5().parentWidget());
  check(*same, same->GR_P(), *same->Label5().parentWidget());
  // A docked list made taller by the card keeps its strip at the bottom.
  platform::MoveControl(*same, same->Left(), same->Top(), same->Width(), 4200);
  check(*same, same->GR_P(), *same->Label5().parentWidget());
  EXPECT_EQ(same->GR_P().height(), platform::twipsToPixels(4200 - 830));
}

// The card shows its lists without activating them; they still lay themselves out on a resize.
TEST_F(ListWindowsTest, AListResizedByTheUserStoresItsWidthWhileWindowsArePlaced) {
  auto* reg = window<card::APOISK>();
  ASSERT_TRUE(reg && reg->isVisible());
  ws->s().cardState.TrackWindowGeometry = 1;
  const int before = ws->s().baseSettings.ListWindowSize.width;
  reg->resize(reg->width() + 60, reg->height());
  QApplication::processEvents();
  EXPECT_NE(ws->s().baseSettings.ListWindowSize.width, before);
  EXPECT_EQ(ws->s().baseSettings.ListWindowSize.width, reg->Width());
}

TEST_F(ListWindowsTest, RowsSetByCodeRaiseNoSelection) {
  auto* reg = window<card::APOISK>();
  auto* same = window<card::nPOST>();
  int selections = 0;
  for (platform::FlexGrid* g : {&reg->grA(), &same->GR_P()})
    g->onSelChange = [&selections, previous = g->onSelChange] {
      ++selections;
      previous();
    };
  // The card's move, a refill and a journal poll set both lists' rows.
  card->scrolli(9);
  card->recordLists().refill();
  card->IZM_Schit();
  QApplication::processEvents();
  EXPECT_EQ(selections, 0);
  EXPECT_EQ(current(), 9);
  EXPECT_EQ(reg->grA().row(), 9);
  EXPECT_EQ(same->GR_P().row(), 2);
  // The user's click is one.
  clickRow(reg->grA(), 5);
  EXPECT_GE(selections, 1);
  EXPECT_EQ(current(), 5);
}

TEST_F(ListWindowsTest, TheCardsSearchImagesLookLikeItsOtherImageButtons) {
  for (const char* name : {"POIS", "v_ko"}) {
    platform::Label& image = card->control(name);
    const QPointF at(5, 5);
    QMouseEvent move(QEvent::MouseMove, at, image.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    ws->s().cardState.IconsAtRest = 1;
    QApplication::sendEvent(&image, &move);
    // The move re-arms the card's reset of hover borders.
    EXPECT_EQ(ws->s().cardState.IconsAtRest, 0) << name;
    QMouseEvent press(QEvent::MouseButtonPress, at, image.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    ws->s().programSettings.NoNewRecords = 1;  // v_ko's click then changes nothing
    QApplication::sendEvent(&image, &press);
    EXPECT_EQ(image.frameShadow(), QFrame::Sunken) << name;
    QMouseEvent release(QEvent::MouseButtonRelease, at, image.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&image, &release);
    EXPECT_EQ(image.frameShape(), QFrame::NoFrame) << name;
  }
  EXPECT_EQ(ws->b().RecordCount, 12);
}

TEST_F(ListWindowsTest, TheSearchWindowFindsAndMovesTheCard) {
  testing_support::click(card->control("POIS"), {5, 5});
  auto* search = window<card::APOISK_OTD>();
  ASSERT_NE(search, nullptr);
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(search->ListPoisk().ListCount(), 8);
  EXPECT_EQ(search->ListPoisk().List(1), "1. ID_№");
  search->TPoisk().setText(" 24-112 ");
  search->ListPoisk().setListIndex(1);
  ASSERT_EQ(search->grP().rows(), 4);
  EXPECT_EQ(search->grP().textMatrix(1, 0), "12");
  EXPECT_EQ(search->grP().textMatrix(3, 0), "4");
  search->TPoisk().setText("нт 1");
  search->ListPoisk().setListIndex(0);
  EXPECT_EQ(search->grP().rows(), 5);
  screenshot("search", {card, search});
  clickRow(search->grP(), 4);
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(card->Lab2(2).caption(), "Пациент 1");
  // Hidden, it keeps its results.
  testing_support::click(search->control("ImVis"), {5, 5});
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(search->grP().rows(), 5);
}

TEST_F(ListWindowsTest, TheListTableSettingsOpenOnlyBehindTheSettingsPasswordWhereverOpenedFrom) {
  ws->s().header.SettingsPassword = model::PasswordHashText("ключ");
  ws->dialogs.inputs = {std::nullopt, std::string("ключ")};
  testing_support::click(window<card::APOISK>()->NASTT(), {5, 5});  // from a list, cancelled
  QApplication::processEvents();
  EXPECT_EQ(window<card::FrmPoTab>(), nullptr);
  EXPECT_EQ(ws->s().cardState.ListTableSettingsOpen, 0);
  ASSERT_TRUE(platform::ShowFormByCode(ws->s(), 21));  // by its form code, as the card opens it
  EXPECT_NE(window<card::FrmPoTab>(), nullptr);
  EXPECT_EQ(ws->s().cardState.ListTableSettingsOpen, 1);
  EXPECT_TRUE(ws->dialogs.inputs.empty());
}

TEST_F(ListWindowsTest, TheListsSettingsLinkAsksForTheSettingsPasswordOnce) {
  ws->s().header.SettingsPassword = model::PasswordHashText("ключ");
  auto& menu = card->settingsPanels().menu();
  // The card's settings menu asks in its own box; the list's settings open once it accepts.
  testing_support::click(window<card::APOISK>()->Label5(), {5, 5});
  QApplication::processEvents();
  EXPECT_TRUE(menu.panel().passwordShown);
  EXPECT_EQ(window<card::FrmPoTab>(), nullptr);
  menu.Toxr_KeyUp("ключ");
  QApplication::processEvents();
  EXPECT_TRUE(menu.panel().menuShown);
  ASSERT_NE(window<card::FrmPoTab>(), nullptr);
  EXPECT_EQ(ws->s().cardState.ListTableKind, 5);
  EXPECT_TRUE(ws->dialogs.shown.empty());  // no second password
  window<card::FrmPoTab>()->Unload();
  menu.NNastr_Click();  // the menu closed
  ASSERT_FALSE(menu.panel().menuShown);
  // A password box given up opens nothing, even when the password is typed afterwards.
  testing_support::click(window<card::nPOST>()->Label5(), {5, 5});
  ASSERT_TRUE(menu.panel().passwordShown);
  menu.Roxr_Click();
  menu.Toxr_KeyUp("ключ");
  QApplication::processEvents();
  EXPECT_EQ(window<card::FrmPoTab>(), nullptr);
  EXPECT_TRUE(ws->dialogs.shown.empty());
}

TEST_F(ListWindowsTest, TheListTableSettingsChangeTheListsColumns) {
  auto* reg = window<card::APOISK>();
  testing_support::click(reg->NASTT(), {5, 5});
  auto* settings = window<card::FrmPoTab>();
  ASSERT_NE(settings, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(settings->LNabA().caption(), "< Список >");
  EXPECT_EQ(ws->s().cardState.ListTableSettingsOpen, 1);
  const int rows = settings->table().rows();
  EXPECT_EQ(settings->table().textMatrix(1, 1), "ID_№");
  screenshot("list_table_settings", {settings});
  // The ID column removed: the list's first column is the name.
  clickRow(settings->table(), 1, 0);
  EXPECT_EQ(settings->table().rows(), rows - 1);
  EXPECT_EQ(reg->grA().textMatrix(0, 1), "ФИО");
  ws->dialogs.shown.clear();
  // A width dragged on the list, then the save without the window activated again.
  reg->grA().setColWidth(2, 3000);
  testing_support::click(settings->control("COXR"), {5, 5});
  QApplication::processEvents();
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{card::ListTableSettings::kSaved});
  EXPECT_EQ(ws->b().ListTableSettings(1, 5, 2), 3000);
  EXPECT_EQ(window<card::FrmPoTab>(), nullptr);
  EXPECT_EQ(ws->s().cardState.ListTableSettingsOpen, 0);
}

// A list whose date column under a short heading is set narrower than its dates (300 twips
// held "15." of "15.03.2024") shows them whole; the width set stays what the list's settings
// read and store.
struct NarrowDateListsTest : ListWindowsTest {
  void SetUp() override {
    CardBaseTest::SetUp();
    openWorkstation([](model::Session& s) {
      s.base.ParamNames(P::Date) = txt("дата");
      for (const int kind : {services::ListTableKind::RecordsOfId, services::ListTableKind::RecordList})
        s.base.ListTableSettings(1, kind, 3) = 300;  // the registration date's column
      for (int r : {4, 9, 12}) s.base.ValueTable(P::Id, r) = txt("24-112");
    });
    show();
  }
};

TEST_F(NarrowDateListsTest, ADateColumnShowsItsDatesWhole) {
  auto* reg = window<card::APOISK>();
  auto* same = window<card::nPOST>();
  ASSERT_TRUE(reg && same);
  QApplication::processEvents();
  for (platform::FlexGrid* g : {&reg->grA(), &same->GR_P()}) {
    ASSERT_EQ(g->textMatrix(0, 3), "дата");
    const int last = g == &same->GR_P() ? g->rows() - 1 : 12;
    ASSERT_EQ(g->textMatrix(last, 3), services::formatOwnDate(ws->b().ValueTable(P::Date, 12).asNumber()));
    EXPECT_FALSE(g->shownText(last, 3).cut) << g->textMatrix(last, 3);
    EXPECT_FALSE(g->shownText(0, 3).cut);
    EXPECT_EQ(g->colWidth(3), 300);
  }
  screenshot("narrow_date_lists", {card, same, reg});
}

// The windows beside the card as they open, the card not shown: the title each bears (an
// empty title would have the title bar show the program's name instead), and a title bar wide
// enough for the title. The window manager's title bar takes about 112 pixels beside the title
// (the window's icon, three buttons, padding) and draws it bold in the system's sans serif
// face at the size of the program's font.
TEST_F(CardWindowsTest, TheWindowsBesideTheCardBearTheirTitlesWhole) {
  struct Case {
    platform::Form* window;
    const char* title;
  };
  const Case cases[] = {
      {&windows->show<card::APOISK>(), "  С П И С О К в порядке регистрации"},
      {&windows->show<card::nPOST>(), "Записи с текущим  ID № "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.window->windowTitle().toStdString(), c.title) << c.window->objectName().toStdString();
  }
  QFont titleFont(QStringLiteral("Sans Serif"));
  titleFont.setPointSizeF(QApplication::font().pointSizeF());
  titleFont.setBold(true);
  const card::nPOST& same = *windows->find<card::nPOST>();
  EXPECT_GE(same.width() - QFontMetrics(titleFont).horizontalAdvance(same.windowTitle()), 112);

  // The named sets have no caption: a blank title, which shows nothing.
  const QString blank = windows->show<card::KOMPLEKT>().windowTitle();
  EXPECT_FALSE(blank.isEmpty());
  EXPECT_TRUE(blank.trimmed().isEmpty());
}

// The named sets' name box lies whole inside the bottom panel, and the panel inside the
// window, in each view: at its designed place and width where the window has room for it, cut
// to the panel's width where it has not.
TEST_F(CardWindowsTest, TheNamedSetsNameBoxLiesWholeInsideTheWindow) {
  card::KOMPLEKT& sets = windows->show<card::KOMPLEKT>();
  const platform::TextBox& box = sets.Text1();
  const QWidget& panel = *box.parentWidget();
  const auto whole = [&](const char* view) {
    QApplication::processEvents();
    EXPECT_TRUE(box.isVisible()) << view;
    EXPECT_TRUE(panel.contentsRect().contains(box.geometry())) << view;
    EXPECT_TRUE(sets.rect().contains(panel.geometry())) << view;
    EXPECT_NEAR(platform::twipsLeft(box), 30, 15) << view;
  };
  // No sets file: the designed panel with the name box, in the narrow window.
  whole("as designed");
  EXPECT_LT(platform::twipsWidth(box), 4750);
  sets.control("IZM_").onClick();  // the compact view, without the box
  EXPECT_FALSE(box.isVisible());
  sets.control("IZM_").onClick();  // the edit view, wide enough for its designed width
  whole("edit view");
  EXPECT_NEAR(platform::twipsWidth(box), 4750, 15);
}

}  // namespace
