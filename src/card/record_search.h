#pragma once
// Finding records from the card: the search window (an exact ID through the ID index, or a
// text contained in any other field, newest first), and the card's own commands beside it:
// the image that adds a record at the end of the base and commits it at once.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/grid.h"
#include "services/placement.h"

namespace model {
class Session;
}

namespace card {

class CardController;
class NewRecordController;

// The entries of the field list: the record name, then "i. " and the short name of each
// parameter 1..ParamCount. The entry's position is the parameter searched.
std::vector<std::string> searchFieldList(const model::Session& s);

// The records a search of field p for the box's text lists, newest first: for the ID field
// those whose stored ID equals the trimmed text exactly, through the index; for any other
// field those whose value as text (a state's number, a date's day number, a number in the
// system's format, a text as stored) contains the trimmed text without regard to letter case.
// An empty value never matches.
std::vector<std::int32_t> FindRecordsForSearch(const model::Session& s, int p, std::string_view boxText);

// The search window's grid and its box, as its logic sees them.
class SearchView {
 public:
  virtual ~SearchView() = default;
  virtual services::Grid& grP() = 0;
  virtual void setSelectionColours(std::uint32_t /*back*/, std::uint32_t /*fore*/) {}
  virtual void focusSearchBox() {}
  virtual void showFormByCode(int /*code*/) {}
};

// Where the search window goes and how its controls lie.
struct SearchPlacement {
  services::TwipsRect window;
};
struct SearchLayout {
  bool ignored = false;
  int width = 0;
  services::TwipsRect grid;
  int listHeight = 0;      // ListPoisk
  int hideIconLeft = 0;    // ImVis
  int gridColourPair = 0;  // the card's colour pair the result grid takes (0 none)
};

class RecordSearch {
 public:
  static constexpr const char* kCaption = "  поиск";
  static constexpr const char* kHint =
      "После набора текста поиска щелкните на параметре в котором хотите провести поиск";

  RecordSearch(model::Session& s, CardController& card, NewRecordController* newRecord = nullptr);
  void setView(SearchView* view) { view_ = view; }

  // The window's place at load: the stored rectangle, or the lower half of the card.
  services::TwipsRect Form_Load(const services::TwipsRect& card, int stripHeight);
  // A click on entry p of the field list with the box's text.
  void ListPoisk_Click(int p, const std::string& boxText);
  void grP_Click(int row);
  SearchLayout Form_Resize(const services::TwipsRect& window, int innerHeight, int listPanelWidth, int stripHeight);
  // True when the window goes behind the others (the card comes forward).
  bool Form_Deactivate();
  void NASTT_Click();
  // The card's image that adds a record at the end of the base and commits it at once.
  void v_ko_Click();

  std::uint8_t PlacingWindow = 0;
  std::int16_t SearchSettingsMark = 0;

 private:
  model::Session& s_;
  CardController& card_;
  NewRecordController* newRecord_;
  SearchView* view_ = nullptr;
};

}  // namespace card
