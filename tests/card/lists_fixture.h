#pragma once
// A workstation whose card has its real record lists over recording list windows, and its
// real entry of new records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "card/record_list_windows.h"
#include "card/new_records.h"
#include "model/record_ids.h"
#include "card_fixture.h"
#include "support/fake_grid.h"

namespace card_test {

struct FakeListWindow : card::ListWindowView {
  testing_support::FakeGrid g{1, 3};
  std::string caption;
  std::vector<int> codes;
  int silentDepth = 0;
  // Rows set outside silently() would be the user's selection.
  int noisyChanges = 0;
  services::Grid& grid() override { return g; }
  void silently(const std::function<void()>& change) override {
    ++silentDepth;
    change();
    --silentDepth;
  }
  void setCaption(const std::string& c) override { caption = c; }
  void showFormByCode(int code) override { codes.push_back(code); }
  std::vector<std::string> column(int c) const {
    std::vector<std::string> out;
    for (int r = 1; r < g.rows(); ++r) out.push_back(g.textMatrix(r, c));
    return out;
  }
  // The record numbers of the rows that hold one.
  std::vector<int> records() const {
    std::vector<int> out;
    for (int r = 1; r < g.rows(); ++r)
      if (!g.textMatrix(r, 0).empty()) out.push_back(std::stoi(g.textMatrix(r, 0)));
    return out;
  }
};

struct FakeNewRecordPanels : card::NewRecordView {
  card::NewRecordPanel last;
  testing_support::FakeGrid grid{1, 6};
  void render(const card::NewRecordPanel& p) override { last = p; }
  services::Grid& AVTO_FIO() override { return grid; }
};

// A workstation's card with both lists and the entry of new records.
struct ListedCard {
  Workstation& ws;
  FakeListWindow reg, same;
  bool regLoaded = true, sameLoaded = true;
  std::unique_ptr<card::CardRecordLists> lists;
  FakeNewRecordPanels panels;
  std::unique_ptr<card::NewRecordController> entry;

  explicit ListedCard(Workstation& w, bool show = true) : ws(w) {
    ws.makeCard();
    card::CardHosts hosts;
    hosts.windows = &ws.windows;
    lists = std::make_unique<card::CardRecordLists>(
        ws.s(), *ws.card,
        [this](std::string_view window) -> card::ListWindowView* {
          if (window == "APOISK") return regLoaded ? &reg : nullptr;
          return sameLoaded ? &same : nullptr;
        },
        hosts);
    ws.card->setRecordLists(lists.get());
    card::CardHosts entryHosts;
    entryHosts.lists = lists.get();
    entryHosts.editor = &ws.editor;
    entry = std::make_unique<card::NewRecordController>(ws.s(), *ws.card, panels, entryHosts);
    ws.card->setNewRecordEntry(entry.get());
    lists->sameId().setSearchList([this] { return entry->shownSearchList(); });
    lists->registration().setView(&reg);
    lists->sameId().setView(&same);
    lists->registration().Form_Load();
    lists->sameId().Form_Load();
    if (!show) return;
    ws.card->Form_Load();
    ws.card->Form_Resize();
    ws.card->Form_Activate();
  }
  ~ListedCard() {
    lists->sameId().setSearchList({});
    ws.card->setNewRecordEntry(nullptr);
    ws.card->setRecordLists(nullptr);
  }
  card::CardController& card() { return *ws.card; }
  std::int32_t current() const { return ws.session->work.CurrentRecord; }
  // A new record typed with this name, committed by Enter in the name box.
  bool addRecord(const std::string& name) {
    entry->ComEndNew_Click();
    if (ws.s().work.CurrentRecord <= ws.b().RecordCount) return false;
    auto& b = ws.b();
    b.StoreBuffer(0) = model::Cell::text(name);
    return entry->LostFocsNEW();
  }
};

// A card on a base held in memory alone, with its two lists.
struct MemoryLists : ::testing::Test {
  testing_support::TempDir dir;
  std::unique_ptr<Workstation> ws;
  std::unique_ptr<ListedCard> card;
  void open(int records, int reserve = 100, const std::function<void(model::Session&)>& adjust = {}) {
    card.reset();
    ws = std::make_unique<Workstation>(dir.path().string());
    ws->inMemory(records, reserve);
    if (adjust) adjust(ws->s());
    model::BuildIdIndex(ws->s());
    card = std::make_unique<ListedCard>(*ws);
  }
  card::RegistrationList& reg() { return card->lists->registration(); }
  FakeListWindow& grA() { return card->reg; }
  FakeListWindow& grP() { return card->same; }
};

}  // namespace card_test
