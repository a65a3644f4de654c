// The card's lists (the registration list and the list of records with the card's ID) are
// painted by the grid's own painter in their usual setup, docked beside the card.
#include <gtest/gtest.h>

#include <QApplication>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "card/forms/APOISK.h"
#include "card/forms/nPOST.h"
#include "shell/forms/window_catalogue.h"
#include "support/grid_painting.h"

using namespace card_test;

namespace {

struct CardListsGridPainter : CardBaseTest {};

TEST_F(CardListsGridPainter, BothListsPaintTheirOwnCells) {
  writeBase([](model::Session& s) {
    for (int r : {4, 9, 12}) s.base.ValueTable(P::Id, r) = txt("24-112");
  });
  std::unique_ptr<Workstation> ws = workstation();
  platform::WindowRegistry& windows = platform::windowsOf(ws->s());
  shell::registerWindows(windows);
  auto* card = static_cast<card::A_A*>(windows.load(card::A_A::ClassName));
  card->Show();
  QApplication::processEvents();
  auto* reg = static_cast<card::APOISK*>(windows.find(card::APOISK::ClassName));
  auto* same = static_cast<card::nPOST*>(windows.find(card::nPOST::ClassName));
  ASSERT_TRUE(reg && same);
  EXPECT_GE(testing_support::expectGridsPaintThemselves(*reg, "the registration list"), 1);
  EXPECT_GE(testing_support::expectGridsPaintThemselves(*same, "the list of the same ID"), 1);
  testing_support::expectGridsPaintThemselves(*card, "the card");
  windows.unloadAll();
}

}  // namespace
