#include "card/record_search.h"

#include <gtest/gtest.h>

#include "card/list_table_settings.h"
#include "card/record_list_windows.h"
#include "lists_fixture.h"
#include "model/base_copies.h"
#include "model/cp1251.h"
#include "model/record_ids.h"
#include "services/card_state.h"
#include "services/record_lists.h"

using namespace card_test;

namespace {

struct FakeSearchWindow : card::SearchView {
  testing_support::FakeGrid g{1, 3};
  int focused = 0;
  std::vector<int> codes;
  services::Grid& grP() override { return g; }
  void focusSearchBox() override { ++focused; }
  void showFormByCode(int code) override { codes.push_back(code); }
  std::vector<int> records() const {
    std::vector<int> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(std::stoi(g.textMatrix(r, 0)));
    return out;
  }
};

struct SearchTest : ::testing::Test {
  testing_support::TempDir dir;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<ListedCard> card;
  std::unique_ptr<card::RecordSearch> search;
  FakeSearchWindow window;
  void SetUp() override {
    ws = std::make_unique<Workstation>(dir.path().string());
    ws->inMemory(12);
    auto& b = ws->b();
    b.ValueTable(P::Id, 4) = txt("105");
    b.ValueTable(P::Id, 9) = txt("105");
    b.ValueTable(P::Id, 10) = txt("105 ");
    b.ValueTable(P::Name, 6) = txt("ИВАНОВА Анна");
    b.ValueTable(P::Sex, 3) = num(12);
    b.ValueTable(P::Sex, 5) = num(20);
    b.ValueTable(P::Id, 2) = model::Cell();
    b.ValueTable(P::Id, 7) = model::Cell();
    model::BuildIdIndex(ws->s());
    model::UpdateIdIndex(ws->s(), 7);  // emptied on the card since the index was built
    card = std::make_unique<ListedCard>(*ws);
    search = std::make_unique<card::RecordSearch>(ws->s(), card->card(), card->entry.get());
    search->setView(&window);
  }
  std::vector<int> find(int p, const std::string& text) {
    const auto found = card::FindRecordsForSearch(ws->s(), p, text);
    return {found.begin(), found.end()};
  }
};

TEST_F(SearchTest, TheFieldList) {
  const auto list = card::searchFieldList(ws->s());
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[0], " Ф И О");
  EXPECT_EQ(list[3], "3. Пол");
}

TEST_F(SearchTest, WhatEachSearchFinds) {
  struct Case {
    int param;
    std::string text;
    std::vector<int> records;
  };
  const std::vector<Case> cases{
      // Letters anywhere in the name, in capitals or not; newest first.
      {P::Name, "ан", {6}},
      {P::Name, "НТ 1", {12, 11, 10, 1}},
      // A quality parameter by its state number, not its state text.
      {P::Sex, "2", {11, 9, 7, 5, 3, 1}},
      {P::Sex, "жен", {}},
      // A date by its day number.
      {P::Date, std::to_string(kToday), {12, 11, 10, 9, 8}},
      {P::Date, "15.03", {}},
      // The ID exactly, trimmed, newest first; one stored with a blank is another ID.
      {P::Id, " 105 ", {9, 4}},
      {P::Id, "106", {}},
      {P::Id, "1-", {}},  // outside the index's buckets
      // Blanks only: every record whose field is not empty.
      {P::Diagnosis, "  ", {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
      {P::Id, "  ", {7}},  // the indexed records whose stored ID is empty
  };
  for (const Case& k : cases) EXPECT_EQ(find(k.param, k.text), k.records) << k.param << " '" << k.text << "'";
}

// The field search against its plain form: the shown text of every cell lower-cased
// character by character and searched, from the last record down.
std::string plainLower(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) model::appendUtf8(out, model::lowerChar(model::decodeUtf8(text, pos)));
  return out;
}

std::vector<int> plainSearch(const model::Session& s, int p, const std::string& box) {
  const std::string needle = plainLower(model::trimSpaces(box));
  std::vector<int> out;
  for (int r = s.base.RecordCount; r >= 1; --r) {
    const std::string shown = model::cellText(s.base.ValueTable(p, r), s.formats.decimalSeparator);
    if (!shown.empty() && plainLower(shown).find(needle) != std::string::npos) out.push_back(r);
  }
  return out;
}

TEST(FieldSearch, FindsWhatThePlainSearchOfTheShownTextsFinds) {
  // A long text kept in a block outside its cell, as a base read from a file keeps it.
  std::string longText(300, 'x');
  longText += " Конец ТЕКСТА";
  std::vector<char> block(model::Cell::textBlockSize(longText.size()));
  model::Cell::writeTextBlock(block.data(), longText);
  const std::vector<model::Cell> values{txt("Петрова Анна"),
                                        txt("ИВАНОВ Пётр"),
                                        txt("Ёлкина"),
                                        txt("Smith John"),
                                        txt("mcDONALD"),
                                        txt("ОРВИ; J06.9"),
                                        txt("абв-12,5"),
                                        txt("a b"),
                                        txt("Ab"),
                                        txt("ЁЖ"),
                                        model::Cell(),
                                        model::Cell::sharedText(block.data()),
                                        num(-12.5),
                                        num(0.25),
                                        num(3),
                                        num(-0.001),
                                        num(1e20),
                                        num(1.5e-7),
                                        num(45123),
                                        model::Cell::integer(-7),
                                        num(1234567.891),
                                        num(0),
                                        num(2.5e-5),
                                        model::Cell(),
                                        txt(" 12 "),
                                        num(100.0 / 3)};
  const std::size_t kShared = 11;
  const int records = 300;  // more than the texts asked for ahead of their reading
  model::Session s(model::Paths("/nonexistent-search-root"));
  testing_support::BaseBuilder().counts(records, 3, 2).reserves(records, 4, 4).build(s);
  s.base.IdColumn = 4;  // no ID field among those searched
  for (int r = 1; r <= records; ++r)
    for (int p = 0; p <= 3; ++p) {
      const std::size_t k = static_cast<std::size_t>(r * (p + 1) + p) % values.size();
      // A copy of a cell owns its text: the block's own cell is made in place.
      s.base.ValueTable(p, r) = k == kShared ? model::Cell::sharedText(block.data()) : values[k];
    }
  const char* const needles[] = {"ар",  "АР",      "ан", "Ё",   "ё",   "ж",   "e", "E",      "1", "12",
                                 "5",   ",",       ",2", ".",   "-",   "-0",  " ", "  a b ", "+", "0,00",
                                 "j06", "конец т", "x ", "E+2", "e-0", "3,3", "",  "d"};
  for (const char separator : {',', '.'}) {
    s.formats.decimalSeparator = separator;
    for (int p = 0; p <= 3; ++p)
      for (const char* needle : needles) {
        const auto found = card::FindRecordsForSearch(s, p, needle);
        ASSERT_EQ(std::vector<int>(found.begin(), found.end()), plainSearch(s, p, needle))
            << "field " << p << " '" << needle << "' separator " << separator;
      }
  }
}

TEST_F(SearchTest, TheResultGridAndChoosingAResult) {
  search->ListPoisk_Click(P::Id, "105");
  EXPECT_EQ(window.records(), (std::vector<int>{9, 4}));
  EXPECT_EQ(window.focused, 1);
  search->grP_Click(2);
  EXPECT_EQ(card->current(), 4);
  EXPECT_EQ(ws->view.values[2], "Пациент 4");
  // The header does nothing; an empty box clears the results and leaves the focus.
  search->grP_Click(0);
  EXPECT_EQ(card->current(), 4);
  search->ListPoisk_Click(P::Name, "");
  EXPECT_EQ(window.g.rows(), 1);
  EXPECT_EQ(window.focused, 1);
}

TEST_F(SearchTest, ThePlaceOfTheWindow) {
  const services::TwipsRect cardRect{1500, 1, 15000, 11000};
  EXPECT_EQ(search->Form_Load(cardRect, 800), (services::TwipsRect{1500, 5500, 15000, 4500}));
  ws->s().baseSettings.SearchWindowRect = {0, 300, 9000, 4000};  // a top of 0 is none
  EXPECT_EQ(search->Form_Load(cardRect, 800), (services::TwipsRect{1500, 5500, 15000, 4500}));
  ws->s().baseSettings.SearchWindowRect = {700, 300, 9000, 4000};
  EXPECT_EQ(search->Form_Load(cardRect, 800), (services::TwipsRect{300, 700, 9000, 4000}));
  // Each resize of the active card's search window keeps its place.
  const card::SearchLayout l = search->Form_Resize({200, 800, 40000, 5000}, 4600, 3000, 800);
  EXPECT_EQ(l.width, 32000);
  EXPECT_EQ(l.grid, (services::TwipsRect{30, 50, 28700, 3700}));
  EXPECT_EQ(l.gridColourPair, 2);  // the card's colours ("анкета")
  const auto& r = ws->s().baseSettings.SearchWindowRect;
  EXPECT_EQ(std::tuple(r.top, r.left, r.width), std::tuple(800, 200, 32000));
}

TEST_F(SearchTest, TheSettingsImageKeepsTheWindowInFront) {
  EXPECT_TRUE(search->Form_Deactivate());
  search->NASTT_Click();
  EXPECT_EQ(ws->s().cardState.ListTableKind, 2);
  EXPECT_EQ(window.codes, std::vector<int>{21});
  EXPECT_FALSE(search->Form_Deactivate());
  EXPECT_TRUE(search->Form_Deactivate());
}

TEST_F(SearchTest, TheNewRecordImageDoesNothingWhenNewRecordsAreForbidden) {
  ws->s().programSettings.NoNewRecords = 1;
  search->v_ko_Click();
  EXPECT_EQ(ws->b().RecordCount, 12);
  EXPECT_EQ(card->current(), 12);
}

// ---- the list-table settings ----

struct FakeSettingsWindow : card::ListTableSettingsView {
  testing_support::FakeGrid table{1, 3};
  std::vector<std::string> items;
  std::string kindName;
  testing_support::FakeGrid* list = nullptr;
  int closed = 0;
  services::Grid& FlexGrTex() override { return table; }
  void setParameterList(const std::vector<std::string>& i) override { items = i; }
  void setKindName(const std::string& t) override { kindName = t; }
  services::Grid* listGrid(int) override { return list; }
  void close() override { ++closed; }
};

struct ListTableTest : ::testing::Test {
  testing_support::TempDir dir;
  Workstation ws{dir.path().string()};
  FakeSettingsWindow window;
  testing_support::FakeGrid list{1, 3};
  std::unique_ptr<card::ListTableSettings> settings;
  void SetUp() override {
    ws.inMemory(12);
    ws.b().RegDateColumn = 2;
    model::SetDefaultListTables(ws.b());
    ws.s().cardState.ListTableKind = 5;
    window.list = &list;
    services::SetupListGrid(ws.s(), 5, list);  // the list as its window laid it out
    settings = std::make_unique<card::ListTableSettings>(ws.s(), window);
    settings->Loaad();
    settings->Form_Activate();
  }
  float param(int c) { return ws.b().ListTableSettings(0, 5, c); }
  float width(int c) { return ws.b().ListTableSettings(1, 5, c); }
  std::vector<int> params() {
    std::vector<int> out;
    for (int c = 1; c <= static_cast<int>(param(0)); ++c) out.push_back(static_cast<int>(param(c)));
    return out;
  }
};

TEST_F(ListTableTest, TheDefaultsOfANewBase) {
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5, 6, 7}));
  EXPECT_EQ(width(0), 0);
  for (const auto& [c, w] : {std::pair{1, 1000}, std::pair{2, 2500}, std::pair{3, 1000}, std::pair{4, 500}})
    EXPECT_EQ(width(c), w) << c;
  EXPECT_EQ(window.table.rows(), 8);
  EXPECT_EQ(window.table.textMatrix(2, 1), "ФИО");
  EXPECT_EQ(window.items.front(), "0 ФИО");
  EXPECT_EQ(window.items.at(3), "3 Пол");
  EXPECT_EQ(window.kindName, "< Список >");
  EXPECT_EQ(ws.s().cardState.ListTableSettingsOpen, 1);
  settings->Form_Unload();
  EXPECT_EQ(ws.s().cardState.ListTableSettingsOpen, 0);
}

TEST_F(ListTableTest, AddingAndRemovingColumns) {
  settings->FlexGrTex_Click(7);
  settings->FlexGrTex_Click(6);
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5}));
  EXPECT_EQ(width(6), 0);
  // A sixth column takes 700 unless its place already had a width.
  settings->LTex_Click(3);
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5, 3}));
  EXPECT_EQ(width(6), 700);
  EXPECT_EQ(window.table.textMatrix(6, 2), "DEL");
  // Removing the second column moves the later ones up; the widths stay where they were.
  settings->FlexGrTex_Click(2);
  EXPECT_EQ(params(), (std::vector<int>{1, 2, 4, 5, 3}));
  EXPECT_EQ(width(2), 2500);
  // The list is laid out anew with a preview of the picked day (slot 0 before any pick).
  EXPECT_EQ(list.cols(), 6);
  EXPECT_EQ(list.rows(), 2);
  EXPECT_EQ(list.textMatrix(1, 0), "0");
  // More rows than parameters: only the first ParamCount are kept.
  for (int i = 0; i < 5; ++i) settings->LTex_Click(1);
  EXPECT_EQ(param(0), 7);
  // The header row empties the table: n stays, every column is 0 wide.
  settings->FlexGrTex_Click(0);
  EXPECT_EQ(window.table.rows(), 1);
  EXPECT_EQ(param(0), 7);
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(std::pair(param(c), width(c)), std::pair(0.0f, 0.0f)) << c;
}

TEST_F(ListTableTest, AColumnAddedKeepsTheWidthItsPlaceHad) {
  // Five columns stored, a width left at the sixth place.
  auto& t = ws.b().ListTableSettings;
  t(0, 5, 0) = 5;
  t(0, 5, 6) = 0;
  t(0, 5, 7) = 0;
  t(1, 5, 6) = 1500;
  settings->Loaad();
  settings->LTex_Click(3);
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5, 3}));
  EXPECT_EQ(width(6), 1500);
}

TEST_F(ListTableTest, OpenedForAnotherListWhileLoadedItEditsThatList) {
  settings->FlexGrTex_Click(1);  // the ID column off the registration list
  const std::vector<int> registration{0, 2, 4, 5, 6, 7};
  ASSERT_EQ(params(), registration);
  testing_support::FakeGrid sameId{1, 3};
  services::SetupListGrid(ws.s(), 4, sameId);
  window.list = &sameId;
  ws.s().cardState.ListTableKind = 4;
  settings->Form_Activate();
  EXPECT_EQ(window.kindName, std::string("< ") + card::SameIdList::kCaption + " >");
  EXPECT_EQ(window.table.rows(), 8);  // the same-ID list's own seven columns
  settings->FlexGrTex_Click(2);
  const auto kind4 = [&] {
    std::vector<int> out;
    for (int c = 1; c <= static_cast<int>(ws.b().ListTableSettings(0, 4, 0)); ++c)
      out.push_back(static_cast<int>(ws.b().ListTableSettings(0, 4, c)));
    return out;
  };
  EXPECT_EQ(kind4(), (std::vector<int>{1, 2, 4, 5, 6, 7}));
  // The undo returns to this list's columns; the other list keeps its own.
  settings->OTME_Click();
  EXPECT_EQ(kind4(), (std::vector<int>{1, 0, 2, 4, 5, 6, 7}));
  EXPECT_EQ(params(), registration);
}

TEST_F(ListTableTest, UndoRestoresTheColumnsButNotTheDraggedWidths) {
  settings->FlexGrTex_Click(1);
  list.setCols(8);
  list.setColWidth(2, 3333);
  // Widths dragged in the list are taken when the settings window is activated again.
  settings->Form_Activate();
  EXPECT_EQ(width(2), 3333);
  settings->OTME_Click();
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5, 6, 7}));
  EXPECT_EQ(width(2), 3333);
  // The defaults restore both, and become the state the undo returns to.
  settings->ComUM_Click();
  EXPECT_EQ(width(2), 2500);
  settings->FlexGrTex_Click(1);
  settings->OTME_Click();
  EXPECT_EQ(params(), (std::vector<int>{1, 0, 2, 4, 5, 6, 7}));
}

TEST_F(ListTableTest, SavingSaysSuccessOnlyWhenTheBaseWasWritten) {
  // The base's folder is gone.
  ws.s().storage.paths.BasePath = dir.file("missing/clinic.kvr");
  EXPECT_FALSE(settings->COXR_Click());
  EXPECT_EQ(window.closed, 1);
  EXPECT_EQ(ws.dialogs.texts(), std::vector<std::string>{model::kBaseWriteErrorText});
}

struct ListTableSaveTest : CardBaseTest {};

TEST_F(ListTableSaveTest, TheSavedColumnsReachTheBaseFile) {
  writeBase();
  auto ws = workstation();
  FakeSettingsWindow window;
  ws->s().cardState.ListTableKind = 4;
  card::ListTableSettings settings(ws->s(), window);
  settings.Loaad();
  settings.FlexGrTex_Click(1);
  ASSERT_TRUE(settings.COXR_Click());
  EXPECT_EQ(ws->dialogs.texts(), std::vector<std::string>{card::ListTableSettings::kSaved});
  auto other = workstation();
  EXPECT_EQ(other->b().ListTableSettings(0, 4, 1), 0);  // the ID column removed, the name first
  EXPECT_EQ(other->b().ListTableSettings(0, 4, 0), 6);
}

}  // namespace
