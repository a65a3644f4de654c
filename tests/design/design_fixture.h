/*
 * Lets a design window run without a real card. FakeCard answers questions about fonts and heights
 * from public fields that a test may change, and turns layout and display commands into text
 * entries of one log, in the order of the calls. Skins and backgrounds are kept as the last value
 * and a count instead. DesignTest writes the base, opens it and builds the card over that session,
 * so a fixture derived from it must run DesignTest::SetUp before it uses s(), b() or card.
 */
#pragma once
// The card base of the card tests opened by a workstation, and a card for the design
// windows that records what they ask of it and writes the card's settings file for real.

#include <string>
#include <vector>

#include "card/card_fixture.h"
#include "design/card_appearance.h"
#include "design/card_design_host.h"
#include "design/card_settings_saves.h"
#include "model/base_copies.h"
#include <fstream>
#include "model/form_settings.h"

namespace design_test {

struct FakeCard : design::CardDesignHost, model::PlacedWindow {
  // Keeps only a reference, so the session must outlive the card.
  explicit FakeCard(model::Session& s) : s_(s) {}

  std::vector<std::string> log;
  double dateNameFont = 10, position3Font = 12, tableFont = 9, chartFont = 7;
  int dateLabelHeight = 270;
  design::CardSkin skin;
  int skins = 0;
  design::BackgroundPlan background;
  int backgrounds = 0;

  bool cardLoaded() const override { return true; }
  void relayout() override { log.push_back("relayout"); }
  void resize() override { log.push_back("resize"); }
  void selectPage(int page) override { log.push_back("page " + std::to_string(page)); }
  // Only positions 2 and 3 follow a field; any other position answers 12, whatever a test sets.
  double nameFontSize(int position) const override {
    return position == 2 ? dateNameFont : position == 3 ? position3Font : 12;
  }
  std::string nameFontName() const override { return "Arial"; }
  std::string nameText(int position) const override { return "name " + std::to_string(position); }
  int labelHeight(int) const override { return dateLabelHeight; }
  void setValueHeight(int position, int height) override {
    log.push_back("height " + std::to_string(position) + " " + std::to_string(height));
  }
  double datedTableFontSize() const override { return tableFont; }
  double chartFontSize() const override { return chartFont; }
  void setHeaderFont(double size, int height) override {
    // The cast drops the fraction: a size of 9.75 is logged as 9, so the log can't tell half sizes
    // apart.
    log.push_back("header font " + std::to_string(static_cast<int>(size)) + " " + std::to_string(height));
  }
  void setHeaderTops(int id, int date) override {
    log.push_back("header tops " + std::to_string(id) + " " + std::to_string(date));
  }
  void saveCardSettings(bool current) override {
    log.push_back(current ? "save current" : "save recorded");
    // The card passes itself as the placed window, so the fixed place below is what the save is
    // offered. The last argument is 1 for the current state and 0 for the recorded one.
    model::SaveFormSettings(s_, "A_A", this, current ? 1 : 0);
  }
  void unloadCard() override { log.push_back("unload card"); }
  void reloadCard() override { log.push_back("reload card"); }
  void relayOutStateList() override { log.push_back("state list"); }
  void relayOutParagraphList() override { log.push_back("paragraph list"); }
  void hideValueEditor() override { log.push_back("hide editor"); }
  void applySkin(const design::CardSkin& k) override {
    skin = k;
    ++skins;
  }
  void applyBackground(const design::BackgroundPlan& p) override {
    background = p;
    ++backgrounds;
  }
  void showPicture(bool shown) override { log.push_back(shown ? "picture shown" : "picture hidden"); }
  void showForecastBox(bool shown) override { log.push_back(shown ? "forecast shown" : "forecast hidden"); }

  // model::PlacedWindow
  double Left() const override { return 100; }
  double Top() const override { return 200; }
  double Height() const override { return 11000; }
  double Width() const override { return 15000; }
  // Does nothing, so the four values above stay the same even after settings are loaded for this
  // card.
  void place(std::optional<double>, double, double, double) override {}

  // Matches a whole entry: "height 4" doesn't find "height 4 270".
  bool logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

 private:
  model::Session& s_;
};

struct DesignTest : card_test::CardBaseTest {
  std::unique_ptr<card_test::Workstation> ws;
  // Declared after ws so that it is destroyed first, while the session it refers to still exists.
  std::unique_ptr<FakeCard> card;

  void SetUp() override {
    writeBase();
    // The base file must be written by now, because the workstation opens it.
    ws = workstation();
    card = std::make_unique<FakeCard>(ws->s());
  }
  model::Session& s() { return ws->s(); }
  model::Base& b() { return ws->b(); }
};

}  // namespace design_test
