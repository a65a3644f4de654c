// The named sets of a base: their ".opl" file, the list of the window KOMPLEKT with its two
// views, and applying a set to the card.
#include "card/named_sets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "card/card_controller.h"
#include "model/atomic_file.h"
#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/file_numbering.h"
#include "model/item_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/commits.h"

namespace card {

namespace {

std::int32_t wholeOf(const std::string& text) { return model::namedSetNumber(text); }

}  // namespace

// ---- the list ----

void NamedSetList::select(int row) { selected_ = row >= 1 && row <= static_cast<int>(sets_.size()) ? row : 0; }

// The geometry is reset before Form_Resize because that reads the panel height from it; the early
// returns leave the list empty and nothing selected.
void NamedSetList::Form_Load() {
  g_ = Geometry{};
  sets_.clear();
  selected_ = 0;
  editView_ = false;
  Form_Resize(g_.windowWidth, g_.windowHeight);
  const std::string path = namedSetsPath(s_);
  std::error_code ec;
  // The error_code overload turns a failed file check into a plain false instead of an exception.
  if (s_.storage.paths.BasePathNoExt.empty() || !std::filesystem::is_regular_file(path, ec)) return;
  std::string bytes;
  try {
    bytes = model::readFileContents(path);
  } catch (const std::exception&) {
    s_.dialogs().message(kUnreadSetLines + std::string("файл ") + path);
    return;
  }
  int skipped = 0;
  sets_ = parseNamedSets(bytes, skipped);
  // The file names the records as the base file does; the list, the rows as they are now.
  const model::FileNumberLookup lookup(s_.base);
  // A set whose number is below 1 is kept as it is; one whose record has no row now is dropped,
  // and so is also left out of the next save.
  std::erase_if(sets_, [&](NamedSet& set) {
    const int record = wholeOf(set.record);
    if (record < 1) return false;
    const std::int32_t row = lookup.knownRowOf(record);
    set.record = std::to_string(row);
    return row < 1;
  });
  if (skipped > 0) s_.dialogs().message(kUnreadSetLines + std::to_string(skipped));
  // The reset panel height of 1155 is not 400, so this call takes the compact branch.
  IZM_Click();
}

void NamedSetList::Dopp_Click() {
  const auto& w = s_.work;
  NamedSet set;
  set.number = std::to_string(sets_.size() + 1);
  set.name = kDefaultSetName;
  set.record = std::to_string(w.CurrentRecord);
  set.page = std::to_string(w.CurrentCardPage);
  sets_.push_back(std::move(set));
}

// The returned name is empty in the compact view and for a row outside the list; without a card
// the click only selects.
std::string NamedSetList::FGrCB_Click(int row, CardController* card) {
  select(row);
  if (selected_ == 0) return {};
  const NamedSet& set = sets_[static_cast<std::size_t>(selected_ - 1)];
  if (editView_) return set.name;
  if (card) applyNamedSet(s_, *card, wholeOf(set.record), wholeOf(set.page));
  return {};
}

void NamedSetList::Text1_KeyUp(const std::string& text) {
  if (selected_ >= 1) sets_[static_cast<std::size_t>(selected_ - 1)].name = text;
}

// The selection follows the moved set, so repeated clicks carry it on. With 3 sets rows is 4: row
// 2 may go down (2 <= 2), row 3 may not.
void NamedSetList::Image5_Click(int index) {
  const int rows = static_cast<int>(sets_.size()) + 1;  // with the header row
  const int j = selected_;
  if (j < 1) return;
  int to = 0;
  if (index == 0 && j <= rows - 2) to = j + 1;
  else if (index == 1 && j >= 2) to = j - 1;
  else return;
  std::swap(sets_[static_cast<std::size_t>(j - 1)], sets_[static_cast<std::size_t>(to - 1)]);
  selected_ = to;
}

void NamedSetList::Image2_Click() {
  if (selected_ < 1) return;
  sets_.erase(sets_.begin() + (selected_ - 1));
  // The row that moved up into the gap becomes selected, or the new last one: deleting row 3 of 3
  // selects row 2, deleting the only set selects 0.
  select(std::min<int>(selected_, static_cast<int>(sets_.size())));
}

bool NamedSetList::KomplSave_Click() {
  const std::string path = namedSetsPath(s_);
  std::vector<NamedSet> inFile = sets_;
  // Rows are turned back into the file's record numbers on the copy only, since the list goes on
  // working with rows.
  for (NamedSet& set : inFile)
    if (const int row = wholeOf(set.record); row >= 1) set.record = std::to_string(model::fileRecordOf(s_.base, row));
  if (s_.storage.paths.BasePathNoExt.empty() || !model::replaceFileContents(path, namedSetsBytes(inFile))) {
    s_.dialogs().message(model::kBaseWriteErrorText);
    return false;
  }
  return true;
}

// The panel height, not editView_, decides the direction: 400 means compact now, anything else
// leads to compact.
void NamedSetList::IZM_Click() {
  int j = 0;
  if (g_.panelHeight == 400) {
    editView_ = true;
    g_.nameBoxShown = true;
    g_.panelHeight = 1200;
    g_.windowWidth = 7000;
    j = 1400;
  } else {
    editView_ = false;
    g_.nameBoxShown = false;
    g_.windowLeft = 70;
    g_.windowWidth = 3300;
    g_.panelHeight = 400;
  }
  g_.gridWidth = g_.windowWidth - 120;
  g_.gridHeight = g_.windowHeight - g_.panelHeight - 520;
  // editView_ must already be switched here, as the record and page column widths depend on it.
  layOutGrid();
  // In the edit view j leaves room for the two 700 columns: 7000 - 120 = 6880, less 450 and 1400,
  // gives 5030.
  g_.columnWidths[1] = g_.gridWidth - 450 - j;
}

void NamedSetList::Form_Resize(int windowWidth, int windowHeight) {
  g_.windowWidth = std::min(windowWidth, model::kMaxTwips);
  g_.windowHeight = windowHeight;
  g_.gridWidth = g_.windowWidth - 120;
  g_.gridHeight = g_.windowHeight - g_.panelHeight - 520;
  layOutGrid();
  g_.columnWidths[1] = g_.gridWidth - (editView_ ? 420 + 1400 : 420);
}

void NamedSetList::layOutGrid() {
  // The record and page columns are seen in the edit view only.
  g_.columnWidths[0] = 400;
  g_.columnWidths[2] = editView_ ? 700 : 0;
  g_.columnWidths[3] = editView_ ? 700 : 0;
}

// ---- applying ----

int applyNamedSet(model::Session& s, CardController& card, std::int32_t rec, int page) {
  auto& b = s.base;
  // A pending edit is settled first; if that is refused, neither the values nor the page change.
  if (!card.commitBeforeMove()) return 0;
  int taken = 0;
  // A record outside the base gives no values, but the page below is still turned.
  if (rec >= 1 && rec <= b.RecordCount) {
    const std::int32_t shown = card.bufferRecord();
    const bool stored = shown >= 1 && shown <= b.RecordCount;
    services::WriteAttempt attempt(s);
    for (int p = 1; p <= b.ParamCount; ++p) {
      if (model::numericValue(b.ParamMarks(p, 0, 0)) <= 0) continue;
      const model::Cell& value = b.ValueTable(p, rec);
      // An empty value in the set's record never clears what the card holds.
      if (value.isEmpty() || !b.StoreBuffer.inBounds(p) || !b.DisplayBuffer.inBounds(p, 0)) continue;
      if (stored) {
        // Equal values are neither written nor counted, so applying the same set twice stores
        // nothing the second time.
        if (model::unchanged(value, b.ValueTable(p, shown))) continue;
        // Journalled first, then stored; a refusal or a failure keeps the record's value.
        if (!attempt.write(p, shown, value)) continue;
        // The ID index is refreshed only after the table holds the new ID.
        if (p == b.IdColumn) model::UpdateIdIndex(s, shown);
        // Both buffers are read back from the table, so the card shows what was stored.
        b.DisplayBuffer(p, 0) = b.ValueTable(p, shown);
        b.StoreBuffer(p) = b.ValueTable(p, shown);
      } else {
        // The record being entered takes the values with its own commit.
        b.DisplayBuffer(p, 0) = value;
        b.StoreBuffer(p) = value;
      }
      ++taken;
    }
  }
  if (page >= 0 && page <= b.PageCount) {
    // The page selected (again) shows the values taken.
    card.setPageCell(page, 1);
  }
  return taken;
}

}  // namespace card
