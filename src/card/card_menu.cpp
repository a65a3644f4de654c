// The card's small commands.
#include "card/card_menu.h"

#include "card/new_records.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/help_state.h"

namespace card {

void CardMenu::Progn_Click(bool checked) {
  // The forecast window stands against the card's right edge.
  const WindowGeometry g = card_.view().windowGeometry();
  // Called for both states, since the flag also hides the window. A card at left 1000 with width
  // 8000 gives 9000 as the forecast's left edge.
  windows_.placeForecast(g.left + g.width, g.top, checked);
  if (checked) hosts_.forecast->FillForecastModelList();
}

void CardMenu::LVIDE_Click() {
  auto& h = s_.help;
  // Clears slots 1 to 4; slot 0 is left as it is.
  for (int i = 1; i <= 4; ++i) h.VideoPanelFlags[static_cast<std::size_t>(i)] = 0;
  h.VideoPanelKind = 1;
  windows_.openVideoLinks(1);
}

void CardMenu::LMaxText_Click() { s_.dialogs().message(kTextCellsOnly); }

void CardMenu::LabZZ_Click() {
  // The controller is an optional constructor argument, null by default; without it the click does
  // nothing.
  if (newRecord_) newRecord_->FFio_Click();
}

void CardMenu::NASTT_Click() {
  // Set before the call below, so the kind is already in place when form 21 is shown.
  s_.cardState.ListTableKind = 1;
  windows_.showFormByCode(21);
}

std::string CardMenu::TT1_Click() const { return std::string(1, s_.formats.decimalSeparator); }

void CardMenu::iconMouseMove() { s_.cardState.IconsAtRest = 0; }

}  // namespace card
