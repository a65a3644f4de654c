#pragma once
// The record card's logic: its load, activations and close, the journal poll, the record
// navigation, the page list and page switching, the window's layout pass, and the one
// gateway through which the card stores an edited value. It works on the Session and talks
// to its window through CardView and to the windows around it through CardHosts.

#include <cstdint>
#include <string>
#include <vector>

#include "card/card_hosts.h"
#include "card/card_view.h"
#include "card/page_layout.h"
#include "card/window_layout.h"
#include "model/card_port.h"

namespace model {
class Session;
}

namespace card {

// How a commit of the edited value ended.
enum class CommitOutcome {
  Unchanged,   // nothing to store
  Committed,   // journalled and stored
  Declined,    // the user kept the old value (rights mode 1)
  Refused,     // rights mode 2: nothing may be changed
  Failed,      // the journal could not be written; the edit stays pending
  NotAllowed,  // no record is allocated for the slot shown: nothing is written
};

class CardController : public model::CardPort {
 public:
  // The product label that begins the card's caption.
  static constexpr const char* kCaptionLabel = "ВОРТЕЛА";

  CardController(model::Session& s, CardView& view, CardHosts hosts = {});
  ~CardController() override;
  CardController(const CardController&) = delete;
  CardController& operator=(const CardController&) = delete;

  // ---- life ----
  void Form_Load();
  void Form_Activate();
  // Before the user's close: a pending edit is stored first; false keeps the card open
  // when it cannot be stored.
  bool Form_QueryUnload();
  void Form_Unload();
  void B_KOHEC();
  // Applies what other workstations journalled; the main window's timer calls it.
  void IZM_Schit();

  // ---- layout ----
  void Form_Resize();
  void oochiss();
  void NORM();
  void Ochis();
  void setPageListShown(bool shown);

  // ---- the page ----
  void ANK_FORMA();
  void ank_date_opl();
  void ANK_ANK_GRAF_GIX();
  void ankI();
  void menu_lev();

  // ---- the page list ----
  void MenuGr_Sel();
  void MenuGr_SelChange();
  void MenuGr_Click();
  void MenuGr_GotFocus();
  void MenuGr_LostFocus();
  void MenuGr_MouseMove(double y);
  void Pic_menu_MouseMove();
  void LMenu_Click();
  void BOK_lev();
  void podcherk(double y);
  // The user moved the page list's current cell (a click or a key).
  void MenuGr_userCell(int row, int col);
  // The current cell set from code: raises the list's SelChange, as the grid does.
  void setPageCell(int row, int col);
  int pageRow() const { return gridRow_; }
  int pageCol() const { return gridCol_; }

  // ---- navigation ----
  void scrolli(std::int32_t record);
  void SCRolli1(std::int32_t record);
  void HScroll1_Change();
  // The user moved the record bar (arrow, trough) or dragged its thumb.
  void HScroll1_userChange(int value);
  void HScroll1_Scroll(int value);
  void LLeb_Click();
  void CLeva_Click();
  void Prava_Click();
  void CKon_Click();
  void Numtxt_KeyUp(int keyCode, const std::string& text);
  void Command1_Click();
  void Comma_Click();
  void pookaz_MouseUp(int checked);
  int scrollValue() const { return scrollValue_; }
  int scrollMax() const { return scrollMax_; }
  // Sets the record bar's value from code; a change raises its Change event.
  void setScrollValue(int value);

  // ---- the commit gateway ----
  // Stores EditBuffer(CurrentColumn) into the record shown, with the rights check unless
  // asked not to, journal first; the card shows the stored value, or the old one after a
  // refusal. A failure is told once and keeps the edit pending.
  CommitOutcome commitEdit(bool rightsCheck = true);
  // Before an explicit move: a pending edit is stored into its own record. False when it
  // could not be, and the move must stop.
  bool commitBeforeMove();
  // The edit was ended without a commit (Escape): a redisplay that waited for it runs now.
  void editSettled();
  bool redisplayDeferred() const { return redisplayDeferred_; }
  // The record whose values the buffers hold.
  std::int32_t bufferRecord() const { return bufferRecord_; }
  // Fills the buffers for a record; afterwards no edit is pending.
  void loadBuffers(std::int32_t record);

  // The value editor over the card, once it exists.
  void setEditor(ValueEditor* editor) { hosts_.editor = editor ? editor : CardHosts{}.withDefaults().editor; }
  // The entry of new records, once it exists.
  void setNewRecordEntry(NewRecordEntry* entry) {
    hosts_.newRecord = entry ? entry : CardHosts{}.withDefaults().newRecord;
  }
  // The record lists beside the card, once they exist.
  void setRecordLists(RecordLists* lists) { hosts_.lists = lists ? lists : CardHosts{}.withDefaults().lists; }
  // The users and locks, once they exist.
  void setUsers(Users* users) { hosts_.users = users ? users : CardHosts{}.withDefaults().users; }
  Users& users() { return *hosts_.users; }
  Appearance& appearance() { return *hosts_.appearance; }
  // Stores a value of a parameter into the record shown, journal first, with or without the
  // rights check, and shows it where the page shows that parameter. A pending edit of another
  // parameter stays pending.
  CommitOutcome commitValue(int param, const model::Cell& value, bool rightsCheck);
  CardView& view() { return view_; }
  // The charts page's table of dated values, for the editor placed over its cells.
  dynamics::ChartsPage& charts() { return *hosts_.charts; }

  // ---- model::CardPort ----
  bool cardVisible() const override;
  void showValueLabel(int position, const std::string& text) override;
  int datedTableColumns() const override;
  void setDatedTableCell(int row, int col, const std::string& text) override;
  void showEditedValue(const std::string& text) override;
  void AVTO_DAT(int dateParam, int slot, std::int32_t record) override;
  void IX1717(int slot) override;

  // ---- private state of the window ----
  const LayoutStage& stage() const { return stage_; }
  const ControlRects& controls() const { return controls_; }
  const PageMetrics& pageMetrics() const { return metrics_; }
  std::int16_t ChartPageRefused = 0;
  int UnderlinedRow = 0;
  int HoverRow = 0;
  std::int16_t FirstActivationPending = 0;
  std::int16_t ScrollByCode = 0;

 private:
  void loadGeometry();
  LoadPresentation loadPresentation() const;
  void showRecordOrDefer();
  // The base was read again (another workstation emptied the journal in a full save): the
  // card's buffers and page are made anew from it.
  void afterBaseReadAgain();
  CommitOutcome storeEdit(bool rightsCheck);
  void redisplayShownValue();
  int scrollPositionOf(std::int32_t record);
  // The registration day of a record: the whole part of its date, 0 without one.
  double dayOf(std::int32_t record) const;
  bool gridVisible() const { return gridShown_; }
  void applyLayoutResult(const WindowLayout& layout);
  void keepPageTexts(const PageListTexts& texts);
  void saveCardSettings();

  model::Session& s_;
  CardView& view_;
  CardHosts hosts_;
  LayoutStage stage_;
  ControlRects controls_;
  PageMetrics metrics_;
  std::int32_t bufferRecord_ = 0;
  bool redisplayDeferred_ = false;
  // The page list: its current cell and whether it is shown; the record bar.
  int gridRow_ = 0;
  int gridCol_ = 1;
  bool gridShown_ = true;
  int scrollValue_ = 1;
  int scrollMax_ = 1;
  // The page list's texts, the underline under the mouse, the font of position 3.
  std::vector<std::string> pageTexts_;
  int underlineTop_ = 0;
  bool underlineShown_ = false;
  double lastPositionThreeFont_ = 0;
  bool unloading_ = false;
};

}  // namespace card
