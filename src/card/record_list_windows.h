#pragma once
// The two record lists docked beside the card: the registration-order list (the last records
// of the base, or the records of the current record's day) and the list of records with the
// current ID. Both follow the card and move it: a row the user selects moves the card through
// its navigation, which stores a pending edit first; rows set from code are no selection.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "card/card_hosts.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace card {

class CardController;

// A list window as its logic sees it.
class ListWindowView {
 public:
  virtual ~ListWindowView() = default;
  virtual services::Grid& grid() = 0;
  // Rows, the current row and the top row set inside change raise no selection event.
  virtual void silently(const std::function<void()>& change) { change(); }
  virtual void setCaption(const std::string& /*caption*/) {}
  virtual bool windowVisible() const { return true; }
  // The selection colours of the grid (&HBBGGRR).
  virtual void setSelectionColours(std::uint32_t /*back*/, std::uint32_t /*fore*/) {}
  // Opens the window of a form code (21 the list-table settings, 23 the dynamics window).
  virtual void showFormByCode(int /*code*/) {}
};

// Where a list window places its controls after a resize.
struct ListWindowResize {
  bool ignored = false;      // minimised: nothing changes
  int width = 0;             // the width kept (at most 32000)
  int settingsIconLeft = 0;  // NASTT
  int settingsPanelTop = 0;  // APOISK_N, nPOST_N
  int gridHeight = -1;       // GR_P; -1 leaves the grid as it is
};

// Where a list window's controls lie inside it (twips): the grid from the top, the settings
// strip below it down to the window's bottom, the settings icon at the strip's right end
// (inside the strip). They follow the window's size whether or not its logic acts on the resize.
struct ListControlsLayout {
  services::TwipsRect grid, strip, settingsIcon;
};
ListControlsLayout registrationListControls(int scaleWidth, int scaleHeight);
ListControlsLayout sameIdListControls(int height, int scaleWidth, int scaleHeight);

// ---- the registration-order list APOISK ----

class RegistrationList {
 public:
  static constexpr const char* kCaption = "  С П И С О К в порядке регистрации";

  RegistrationList(model::Session& s, CardController& card, CardHosts hosts = {});
  void setView(ListWindowView* view) { view_ = view; }

  // Fills the list: the last records of the base, or the records of the current day.
  void CPICOK();
  // The list's current row put on the card's current record.
  void s_AKT_POISK();
  // The current row kept in view.
  void TOP_ROW();
  // The row of the record being entered shows its typed ID and name, in the columns that
  // show those; a row of a stored record is left alone.
  void showEntry(const std::string& id, const std::string& name);
  // That row shows again what it showed before the entry wrote into it.
  void clearEntry();
  // The user selected a row (a click sets the click mark first).
  void grA_userSelect(int row, bool click);
  // The grid got or lost the focus: its selection takes the marker colours.
  void grA_focusChanged();
  void Form_Load();
  void Form_Activate();
  ListWindowResize Form_Resize(int width, int height, bool minimised, int gridHeight, int cellHeight);
  void Form_Unload();
  void Label5_Click();
  void NASTT_Click();

  std::int32_t ListRowOffset = 0;
  std::int32_t iiROW = 0;
  int VisibleRows = 0;

 private:
  bool dayMode() const;
  void setTop(int row);

  model::Session& s_;
  CardController& card_;
  CardHosts hosts_;
  ListWindowView* view_ = nullptr;
  bool resizing_ = false;
  // The row the entry of a new record writes into (0: none), and what it held before.
  int entryRow_ = 0;
  std::vector<std::string> entrySaved_;
};

// ---- the records with the same ID, nPOST ----

class SameIdList {
 public:
  static constexpr const char* kCaption = "Записи с текущим  ID № ";

  SameIdList(model::Session& s, CardController& card, CardHosts hosts = {});
  void setView(ListWindowView* view) { view_ = view; }
  // The new-record panel's search list while that panel is shown, nullptr otherwise: the
  // records found are listed there too.
  void setSearchList(std::function<services::Grid*()> shown) { searchList_ = std::move(shown); }

  // Lists every record whose stored ID equals id and marks the card's record among them.
  void nPOSTupleniya(const model::Cell& id);
  // The list cut back to its header row.
  void clear();
  void GR_P_userSelect(int row);
  void GR_P_focusChanged();
  // True while the list moves the card itself: the card's display then leaves the list as it is.
  bool movingCard() const { return movingCard_; }
  void Form_Load();
  void Form_Activate();
  ListWindowResize Form_Resize(int width, int height, bool minimised);
  void Form_Unload();
  void Grafs_Click();
  // The records the list shows, in its order (none while its window is closed); a row
  // without a record number counts 0.
  std::vector<std::int32_t> listedRecords() const;
  void Label5_Click();
  void NASTT_Click();

  std::int16_t SameIdListActivated = 0;

 private:
  // The row of the card's record becomes the current row (no selection).
  void markCardRecord();
  model::Session& s_;
  CardController& card_;
  CardHosts hosts_;
  ListWindowView* view_ = nullptr;
  std::function<services::Grid*()> searchList_;
  bool movingCard_ = false;
  bool resizing_ = false;
};

// What the card asks of its two lists, over the windows that are loaded.
class CardRecordLists : public RecordLists {
 public:
  using ViewLookup = std::function<ListWindowView*(std::string_view window)>;
  CardRecordLists(model::Session& s, CardController& card, ViewLookup views, CardHosts hosts = {});

  RegistrationList& registration() { return reg_; }
  SameIdList& sameId() { return same_; }

  void followRecord(std::int32_t record) override;
  void refill() override;
  void scrollToTop() override;
  void fillForId(const model::Cell& id) override;
  void showEntry(const std::string& id, const std::string& name) override;
  void clearEntry() override;
  void clearSameIdList() override;

 private:
  bool bind(std::string_view window);

  model::Session& s_;
  ViewLookup views_;
  RegistrationList reg_;
  SameIdList same_;
};

// The windows marked open in WindowOpenMarks, brought to the front in their order.
void bringMarkedWindowsForward(model::Session& s, CompanionWindows& windows);

}  // namespace card
