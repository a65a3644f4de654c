/*
 * Runs the card menu's commands on an in-memory base and compares the requests they make of their
 * windows with one expected list. The requests are logged in call order, so a click added in the
 * middle needs its line at the same place in that list. Messages go to the recording dialogs and
 * state to the session, and both are checked apart.
 */
#include "card/card_menu.h"

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "services/card_state.h"
#include "services/help_state.h"

using namespace card_test;

namespace {

struct RecordingMenuWindows : card::CardMenuWindows {
  std::vector<std::string> log;
  void open(std::string_view w) override { log.push_back("open " + std::string(w)); }
  void showFormByCode(int code) override { log.push_back("code " + std::to_string(code)); }
  void openSettingsSection(int n) override { log.push_back("settings " + std::to_string(n)); }
  void openVideoLinks(int g) override { log.push_back("video " + std::to_string(g)); }
  void placeForecast(int left, int top, bool shown) override {
    log.push_back("forecast " + std::to_string(left) + "," + std::to_string(top) + (shown ? " shown" : " hidden"));
  }
};

struct Forecasts : card::Forecast {
  int fills = 0;
  void FillForecastModelList() override { ++fills; }
};

TEST(CardMenu, CommandsOpenTheirWindowsAndSayTheirMessages) {
  testing_support::TempDir dir;
  Workstation ws(dir.path().string());
  ws.inMemory(5);
  ws.makeCard();
  RecordingMenuWindows windows;
  Forecasts forecast;
  // The menu gets hosts of its own, with only the forecast set, apart from those makeCard gave the
  // card.
  card::CardHosts hosts;
  hosts.forecast = &forecast;
  card::CardMenu menu(ws.s(), *ws.card, windows, hosts);
  // The forecast's left is the card's right edge, 1500 + 15000 = 16500, and its top is the card's
  // 200.
  ws.view.geometry = {1500, 200, 15000, 11000, 14880, false, false};

  // The forecast window stands against the card's right edge; cleared, it is hidden unfilled.
  menu.Progn_Click(true);
  menu.Progn_Click(false);
  EXPECT_EQ(forecast.fills, 1);
  menu.RED_A_Click();
  menu.ImCtat_Click();
  menu.Image28_Click();
  menu.Image15_Click();
  menu.MEFO_Click();
  menu.LCprav_Click();
  // With all five set, the click can be seen to keep the first flag and clear the other four.
  ws.s().help.VideoPanelFlags = {1, 1, 1, 1, 1};
  menu.LVIDE_Click();
  menu.NASTT_Click();
  EXPECT_EQ(windows.log, (std::vector<std::string>{"forecast 16500,200 shown", "forecast 16500,200 hidden",
                                                   "open ANKET", "open FIX_TABL2", "code 1", "settings 3", "settings 3",
                                                   "open HELPP", "video 1", "code 21"}));
  EXPECT_EQ(ws.s().help.VideoPanelFlags, (std::array<std::int16_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(ws.s().help.VideoPanelKind, 1);
  EXPECT_EQ(ws.s().cardState.ListTableKind, 1);
  menu.LMaxText_Click();
  EXPECT_EQ(ws.dialogs.texts(), std::vector<std::string>{"Только для текстовых ячеек"});
  // Differs from the workstation's comma, so the click must take the separator from the session.
  ws.s().formats.decimalSeparator = '.';
  EXPECT_EQ(menu.TT1_Click(), ".");
  ws.s().cardState.IconsAtRest = 1;
  menu.iconMouseMove();
  EXPECT_EQ(ws.s().cardState.IconsAtRest, 0);
}

}  // namespace
