#pragma once
// A new record entered on the card in the slot after the last record: the two header boxes
// for the ID and the name, the proposed ID, the automatic search of earlier records by the
// typed name or ID with the take-over of a returning person, the registration date with its
// calendar, the day calendar of the bottom bar and the logged-in user's label. Nothing of
// the entry reaches the journal or the value table before its commit (JournalNewRecord),
// since another workstation may take the slot's number meanwhile.

#include <cstdint>
#include <optional>
#include <string>

#include "card/card_controller.h"
#include "card/card_hosts.h"
#include "model/locale_formats.h"
#include "services/grid.h"

namespace model {
class Session;
}

namespace card {

// The boxes NewE(index).
namespace NewBox {
constexpr int Name = 0;
constexpr int Id = 1;
}  // namespace NewBox

// Everything the new-record panels and the date and user controls show.
struct NewRecordPanel {
  bool headerShown = false;  // PicNewE with NewE(0), NewE(1), La1, la2, Label15, Label6
  bool searchShown = false;  // PicNew with AVTO_FIO
  std::string idText;        // NewE(1)
  std::string nameText;      // NewE(0)
  int idCaret = 0;
  int nameCaret = 0;
  // The box with the keyboard: NewBox::Id, NewBox::Name, or -1 elsewhere (ComGF).
  int focus = -1;
  bool escapeHint = false;  // Label6
  // PicPo with the take-over icon beside the row under the mouse, and the underline Pod3.
  bool iconPanelShown = false;
  bool iconPanelBorder = false;
  int iconPanelTop = 0;
  bool underlineShown = false;
  int underlineTop = 0;
  // The registration date: PiDA with DA_TI, the date on the charts page DDgr, the calendar
  // MV2 at a day, the day counter Lab2n.
  bool datePanelShown = false;
  // Raised at every change of the date's or the day counter's text, which the card's own
  // labels then show (the card shows the record's own otherwise).
  int dateVersion = 0;
  int dayCounterVersion = 0;
  std::string dateText;
  std::string chartDateText;
  bool regCalendarShown = false;
  std::int32_t regCalendarDay = 0;
  std::string dayCounterText;
  bool dayCounterSet = false;
  // The day calendar MV1 of the bottom bar.
  bool dayCalendarShown = false;
  std::int32_t dayCalendarDay = 0;
  // The logged-in user's name FFio in its frame FFii with LabZZ, and the user icon PicIIII.
  bool userShown = false;
  bool userIconShown = false;
};

class NewRecordView {
 public:
  virtual ~NewRecordView() = default;
  virtual void render(const NewRecordPanel& panel) = 0;
  // The automatic search list AVTO_FIO.
  virtual services::Grid& AVTO_FIO() = 0;
  // The user cover PRL_IND and the users panel IIII are hidden.
  virtual void hideUserCover() {}
};

// The registration date as the system's general date and time: the locale's short date and
// h:mm:ss.
std::string generalDateTimeText(double stamp, const model::LocaleFormats& formats);
// The date the registration-date label shows, in the program's own day.month.year or in the
// locale's short date, a time after it ignored; nothing when the text is not a date.
std::optional<std::int32_t> dateOfText(const std::string& text, const model::LocaleFormats& formats);

class NewRecordController : public NewRecordEntry {
 public:
  NewRecordController(model::Session& s, CardController& card, NewRecordView& view, CardHosts hosts = {});

  const NewRecordPanel& panel() const { return p_; }

  // ---- NewRecordEntry ----
  void ComEndNew_Click() override;
  void NEWnew() override;
  bool panelVisible() const override { return p_.headerShown || p_.searchShown; }
  // The card shows an existing record: the entry is left.
  void hidePanel() override;
  void logOut() override { FFio_Click(); }

  // The search panel PicNew with its list, shown for the card's name box.
  void showSearchPanel();
  // The search list AVTO_FIO while PicNew is shown; nullptr while it is hidden.
  services::Grid* shownSearchList();
  services::Grid& searchList() { return view_.AVTO_FIO(); }

  void AVTO_IST_REG();
  // Stores the record being entered as a new record. False when nothing was stored: the
  // panel then stays open with the typed values and the number handed out is left unused.
  bool LostFocsNEW();
  void FFio_Click();
  // The logged-in user's label is shown (the users' login), or hidden.
  void showUser() override;
  void hideUser() override;

  // ---- the two boxes ----
  void NewE_KeyDown(int index, int& keyCode);
  // The typed character, or 0 to drop it.
  int NewE_KeyPress(int index, int keyAscii);
  void NewE_KeyUp(int index, int keyCode);
  // The box's text changed (typed, or set by code); caret in characters.
  void NewE_Change(int index, const std::string& text, int caret);
  void NewE_GotFocus(int index) { p_.focus = index; }
  void NewE_DblClick(int index);

  // ---- the automatic search list ----
  // The mouse over row of AVTO_FIO whose top lies at rowTop (twips within the list).
  void AVTO_FIO_MouseMove(int row, int rowTop);
  void AVTO_FIO_Click(int row);
  void ImNew_MouseMove();
  void ImRoze_MouseMove();
  void ImNew_Click();
  void ZakrP0_Click();

  // ---- the registration date and the day calendar ----
  void DA_TI_Click();
  void LabDA_TI_Click() { DA_TI_Click(); }
  void MV2_DateClick(std::int32_t day);
  void Kal_Click();
  void MV1_DateClick(std::int32_t day);

  // 1 after a commit by a key of the name box: the next key release there opens the value
  // editor on position 3.
  std::int16_t OpenEditorOnKeyUp = 0;
  double NewRecordStamp = 0;

 private:
  bool entering() const;
  std::string& boxText(int index) { return index == NewBox::Id ? p_.idText : p_.nameText; }
  int& boxCaret(int index) { return index == NewBox::Id ? p_.idCaret : p_.nameCaret; }
  void setBox(int index, const std::string& text);
  void focus(int index) { p_.focus = index; }
  void refreshToday();
  // The records with this ID, for this entry: the same-ID list, the search list, and the
  // record whose marked fields the new record takes (the last of them).
  std::int32_t lookUpId(const model::Cell& id);
  void cutSameIdList();
  // Enter or Down in the name box: commits and opens the value editor on the first field.
  void commitFromNameBox();
  // Escape or Left: the entry is left without storing anything.
  void leaveEntry();
  void showPageListBySetting();
  std::int32_t recordOfRow(int row) const;
  void render() { view_.render(p_); }

  model::Session& s_;
  CardController& card_;
  NewRecordView& view_;
  CardHosts hosts_;
  NewRecordPanel p_;
  // The ID this entry proposed, as the box got it; empty when none was proposed. A proposal
  // left as it is takes the number handed out at the commit, so two records never share it.
  std::string proposedId_;
  // Records the same-ID lookup of this entry found (0: the list holds its header row only).
  int sameIdFound_ = 0;
  int hoveredRow_ = 0;
};

}  // namespace card
