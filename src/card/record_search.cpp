#include "card/record_search.h"

#include <algorithm>
#include <cmath>

#include "card/card_controller.h"
#include "card/new_records.h"
#include "model/card_colours.h"
#include "model/cp1251.h"
#include "model/form_settings.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/card_state.h"
#include "services/record_lists.h"

namespace card {
namespace {

constexpr int kListTableSettingsCode = 21;

// Whether the lower-cased needle holds only what a number's display text lower-cased can:
// digits, the signs, the exponent's letter and the decimal separator. Other needles find no
// number, which is then not written out.
bool canBeInNumber(std::string_view needle, char decimalSeparator) {
  std::string shown = "0123456789-+E";
  shown.push_back(decimalSeparator);
  return needle.find_first_not_of(model::lowerText(shown)) == std::string_view::npos;
}

// Whether the lower-cased needle occurs in the text lower-cased in scratch. Lower-casing
// keeps the length in bytes, so a shorter text is passed over unread.
bool containsLowered(std::string_view text, std::string_view needle, std::string& scratch) {
  if (text.size() < needle.size()) return false;
  scratch.clear();
  model::appendLowerText(scratch, text);
  return scratch.find(needle) != std::string::npos;
}

}  // namespace

std::vector<std::string> searchFieldList(const model::Session& s) {
  const auto& b = s.base;
  std::vector<std::string> list{" Ф И О"};
  for (int p = 1; p <= b.ParamCount && p <= b.ParamNames.upper(); ++p)
    list.push_back(std::to_string(p) + ". " + model::cellText(b.ParamNames(p)));
  return list;
}

std::vector<std::int32_t> FindRecordsForSearch(const model::Session& s, int p, std::string_view boxText) {
  const auto& b = s.base;
  std::vector<std::int32_t> found;
  const std::string_view t = model::trimSpaces(boxText);
  if (p == b.IdColumn) {
    // The index holds every record under its ID's bucket; the newest come last.
    std::vector<std::int32_t> same = model::FindRecordsById(s, t);
    found.assign(same.rbegin(), same.rend());
    return found;
  }
  if (p < 0 || !b.ValueTable.inBounds(p, 0)) return found;
  const std::string needle = model::lowerText(t);
  const char separator = s.formats.decimalSeparator;
  const bool numbersCanMatch = canBeInNumber(needle, separator);
  const char loweredSeparator = model::lowerText(std::string(1, separator))[0];
  const model::Cell* cells = b.ValueTable.column(p).data();
  const std::int32_t last =
      std::min<std::int32_t>(b.RecordCount, static_cast<std::int32_t>(b.ValueTable.column(p).size()) - 1);
  // Long texts lie outside the cells, each in its own place: asked for well ahead, so that
  // many wait for memory at once rather than one after another.
  constexpr std::int32_t kAhead = 32;
  std::string scratch, number;
  for (std::int32_t r = last; r >= 1; --r) {
    if (r > kAhead) cells[r - kAhead].prefetchText();
    const model::Cell& v = cells[r];
    if (!v.isNonEmpty()) continue;  // an empty value never matches
    bool match = false;
    if (v.isText()) {
      match = containsLowered(v.textView(), needle, scratch);
    } else if (numbersCanMatch) {
      number.clear();
      model::appendDisplayNumber(number, v.asNumber(), separator);
      // Of a number's text only the exponent's letter and the separator can change case.
      for (char& c : number) c = c == 'E' ? 'e' : c == separator ? loweredSeparator : c;
      match = number.find(needle) != std::string::npos;
    }
    if (match) found.push_back(r);
  }
  return found;
}

RecordSearch::RecordSearch(model::Session& s, CardController& card, NewRecordController* newRecord)
    : s_(s), card_(card), newRecord_(newRecord) {}

services::TwipsRect RecordSearch::Form_Load(const services::TwipsRect& card, int stripHeight) {
  const auto& r = s_.baseSettings.SearchWindowRect;
  if (r.top > 0) return {r.left, r.top, r.width, r.height};
  return {card.left, card.height / 2, card.width, card.height / 2 - stripHeight - 200};
}

void RecordSearch::ListPoisk_Click(int p, const std::string& boxText) {
  if (!view_) return;
  services::Grid& g = view_->grP();
  const auto& c = s_.baseSettings;
  g.setRows(1);
  view_->setSelectionColours(model::colourNumber(c.MarkerBackColour).value_or(0x40C0u),
                             model::colourNumber(c.MarkerForeColour).value_or(0xFFFFFFu));
  if (boxText.empty()) return;
  int row = 1;
  for (const std::int32_t r : FindRecordsForSearch(s_, p, boxText))
    services::ListRecordsInGrid(s_, r, r, row, services::ListTableKind::SearchByParameters, g);
  view_->focusSearchBox();
}

void RecordSearch::grP_Click(int row) {
  if (!view_) return;
  services::Grid& g = view_->grP();
  if (row < 1 || row >= g.rows()) return;
  const double n = std::nearbyint(model::leadingNumber(g.textMatrix(row, 0)));
  if (!(n >= 1) || n > s_.base.RecordCount) return;
  const auto& c = s_.baseSettings;
  view_->setSelectionColours(model::colourNumber(c.MarkerBackColour).value_or(0x40C0u),
                             model::colourNumber(c.MarkerForeColour).value_or(0xFFFFFFu));
  card_.scrolli(static_cast<std::int32_t>(n));
}

SearchLayout RecordSearch::Form_Resize(const services::TwipsRect& window, int innerHeight, int listPanelWidth,
                                       int stripHeight) {
  SearchLayout out;
  if (PlacingWindow == 1) {
    out.ignored = true;
    return out;
  }
  out.width = std::min(window.width, model::kMaxTwips);
  out.gridColourPair = 2;  // "анкета"
  out.grid = {30, 50, std::max(0, out.width - listPanelWidth - 300), std::max(0, innerHeight - stripHeight - 100)};
  out.listHeight = out.grid.height;
  out.hideIconLeft = out.width - 830;
  if (s_.cardState.TrackWindowGeometry == 1) {
    const auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
    s_.baseSettings.SearchWindowRect = {clamp16(window.top), clamp16(window.left), clamp16(out.width),
                                        clamp16(window.height)};
    model::SaveFormSettings(s_, "A_A", &card_.view().placedWindow(), 1);
  }
  return out;
}

bool RecordSearch::Form_Deactivate() {
  const bool behind = SearchSettingsMark == 0;
  SearchSettingsMark = 0;
  return behind;
}

void RecordSearch::NASTT_Click() {
  SearchSettingsMark = 1;
  s_.cardState.ListTableKind = services::ListTableKind::SearchByParameters;
  if (view_) view_->showFormByCode(kListTableSettingsCode);
}

void RecordSearch::v_ko_Click() {
  if (s_.programSettings.NoNewRecords == 1 || !newRecord_) return;
  auto& b = s_.base;
  auto& w = s_.work;
  newRecord_->ComEndNew_Click();
  if (w.CurrentRecord <= b.RecordCount) return;  // not started: an edit could not be stored
  // The record takes what its slot holds; the commit gives it its number and proposed ID.
  for (const int p : {static_cast<int>(b.IdColumn), 0}) {
    if (b.StoreBuffer.inBounds(p))
      b.StoreBuffer(p) = b.ValueTable.inBounds(p, w.CurrentRecord) ? b.ValueTable(p, w.CurrentRecord) : model::Cell();
  }
  newRecord_->LostFocsNEW();
}

}  // namespace card
