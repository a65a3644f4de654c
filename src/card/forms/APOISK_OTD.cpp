/*
 * Builds the search window's controls, places them and forwards its events to the RecordSearch
 * that the card owns. The window keeps no pointer to that logic: its handlers fetch it through
 * logic(), which also makes this window its view, and do nothing when no card is found. Loading
 * fills the field list and places the window beside the card; each resize then sends the window's
 * size to the logic and applies the rectangles it returns.
 */
#include "card/forms/APOISK_OTD.h"

#include <QLabel>
#include <QPushButton>

#include "card/forms/A_A.h"
#include "card/forms/FrmPoTab.h"
#include "card/forms/record_list_form.h"
#include "design/forms/card_skin_paint.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"
#include "services/record_lists.h"

namespace card {
namespace {
// Both are in twips. The strip's panel gets 100 less than this height, which leaves a gap under
// the grid.
constexpr int kStripHeight = 800;
constexpr int kListPanelWidth = 3200;
}  // namespace

// The label belongs to the strip through its Qt parent; controls_ only refers to it, so that
// control() and onResize can find it by name. Callers change the font, cursor or place afterwards
// where this default look does not fit.
platform::Label* APOISK_OTD::icon(const std::string& name, const std::string& caption, int left, int width) {
  auto* l = new platform::Label(iskat_);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 9, true));
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  l->setCursor(Qt::PointingHandCursor);
  platform::setTwipsGeometry(*l, left, 60, width, 330);
  controls_[name] = l;
  return l;
}

APOISK_OTD::APOISK_OTD(model::Session& session) : Form(session, ClassName) {
  setCaption(RecordSearch::kCaption);
  setBorderStyle(BorderStyle::SizableToolWindow);
  setWidth(15000);
  setHeight(5000);
  grP_ = makeListGrid(this);
  // The logic is looked up at each click rather than captured, so no handler holds a pointer that
  // could outlive the card.
  grP_->onClick = [this] {
    if (RecordSearch* l = logic()) l->grP_Click(grP_->mouseRow());
  };
  picp_ = new platform::Panel(this);
  listPoisk_ = new platform::ListBox(picp_);
  // The index is negative when no field is selected, and then no search runs. The text is read at
  // the click, so typing alone does not start a search.
  listPoisk_->onClick = [this] {
    if (RecordSearch* l = logic(); l && listPoisk_->ListIndex() >= 0)
      l->ListPoisk_Click(listPoisk_->ListIndex(), tPoisk_->text());
  };
  iskat_ = new platform::Panel(this);
  iskat_->setBorder(true);
  tPoisk_ = new platform::TextBox(iskat_);
  tPoisk_->setFont(platform::makeFont("Arial", 10));
  platform::setTwipsGeometry(*tPoisk_, 60, 60, 3000, 330);
  icon("Copy_V", "копия таблицы", 3150, 1500)->onClick = [this] {
    platform::Clipboard clipboard;
    services::CopyGridToClipboard(*grP_, clipboard, this->session().dialogs());
  };
  controls_.at("Copy_V")->setBorder(true);
  icon("NASTT", "⚙", 4750, 400)->onClick = [this] {
    if (RecordSearch* l = logic()) l->NASTT_Click();
  };
  // The left of 0 is provisional: onResize moves the icon to the place the logic gives.
  icon("ImVis", "✖", 0, 400)->onClick = [this] { Hide(); };
  platform::Label* hint = icon("KOMME", RecordSearch::kHint, 60, 9000);
  hint->setFont(platform::makeFont("Arial", 8));
  hint->setCursor(Qt::ArrowCursor);
  static_cast<QLabel*>(hint)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  platform::setTwipsGeometry(*hint, 5300, 60, 9000, 330);
  // An image that only draws its border while the mouse is over it, and a button of no action.
  platform::Label* vKo = icon("v_ko", "⌕", 5250, 400);
  vKo->setFont(platform::makeFont("Arial", 12, true));
  vKo->setCursor(Qt::ArrowCursor);
  vKo->mouse.onMouseMove = [vKo](int, int, double, double) { vKo->setBorder(true); };
  auto* cmpoi = new QPushButton(QStringLiteral("поиск"), iskat_);
  cmpoi->setObjectName(QStringLiteral("Cmpoi"));
  cmpoi->setFont(platform::makeFont("Arial", 8));
  platform::setTwipsGeometry(*cmpoi, 5750, 60, 900, 330);
  iskat_->mouse.onMouseMove = [vKo](int, int, double, double) { vKo->setBorder(false); };
}

// Returns nullptr when no card is found. The view is set on each call because the RecordSearch
// belongs to the card, so a card opened again brings a new one that does not know this window.
RecordSearch* APOISK_OTD::logic() {
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  if (!card) return nullptr;
  RecordSearch& l = card->search();
  l.setView(this);
  return &l;
}

void APOISK_OTD::POIS_Click() {
  Show();
  // onDeactivate may have lowered the window behind others, so showing it is not enough.
  raise();
  focusSearchBox();
}

void APOISK_OTD::setSelectionColours(std::uint32_t back, std::uint32_t fore) {
  setListSelectionColours(*grP_, back, fore);
}

void APOISK_OTD::focusSearchBox() { tPoisk_->setFocus(); }

void APOISK_OTD::showFormByCode(int code) { platform::ShowFormByCode(session(), code); }

void APOISK_OTD::onLoad() {
  platform::Silently quiet(*listPoisk_);
  listPoisk_->Clear();
  for (const std::string& item : searchFieldList(session())) listPoisk_->AddItem(item);
  design::paintBesideCard(*this);
  RecordSearch* l = logic();
  if (!l) return;
  // The same lookup succeeded inside logic() just above, so the card is not null here.
  auto* card = static_cast<A_A*>(platform::windowsOf(session()).find(A_A::ClassName));
  const services::TwipsRect at = l->Form_Load({card->Left(), card->Top(), card->Width(), card->Height()}, kStripHeight);
  // The flag is up only while the window is moved, so the logic can tell a resize raised by this
  // placement from others. It is down again before onResize below makes the real layout.
  l->PlacingWindow = 1;
  platform::setTwipsGeometry(*this, at.left, at.top, std::max(at.width, 3000), std::max(at.height, 1500));
  l->PlacingWindow = 0;
  grP_->setRows(1);
  services::SetupListGrid(session(), services::ListTableKind::SearchByParameters, *grP_);
  onResize();
}

void APOISK_OTD::onDeactivate() {
  RecordSearch* l = logic();
  if (l && l->Form_Deactivate()) lower();
}

void APOISK_OTD::onResize() {
  RecordSearch* l = logic();
  if (!l) return;
  const SearchLayout out =
      l->Form_Resize({Left(), Top(), Width(), Height()}, ScaleHeight(), kListPanelWidth, kStripHeight);
  if (out.ignored) return;
  // Setting the width can raise another resize, which comes back here; comparing first stops the
  // repetition once the width agrees.
  if (out.width != Width()) setWidth(out.width);
  if (out.gridColourPair > 0)
    platform::ApplyColourPair(gridColours_, platform::CardColourPairs(session()), out.gridColourPair, *grP_);
  platform::setTwipsGeometry(*grP_, out.grid.left, out.grid.top, out.grid.width, out.grid.height);
  platform::setTwipsGeometry(*picp_, out.grid.left + out.grid.width + 100, out.grid.top, kListPanelWidth,
                             out.listHeight);
  platform::setTwipsGeometry(*listPoisk_, 0, 0, kListPanelWidth, out.listHeight);
  // With an inner height of 5000 the strip starts at 5000 - 800 + 100 = 4300 and is 700 high, so
  // it ends at the bottom edge. In a very low window the top stays at 0.
  platform::setTwipsGeometry(*iskat_, 0, std::max(0, ScaleHeight() - kStripHeight + 100), ScaleWidth(),
                             kStripHeight - 100);
  platform::setTwipsLeft(*controls_.at("ImVis"), std::max(0, out.hideIconLeft));
  platform::setTwipsTop(*controls_.at("KOMME"), 400);
  platform::setTwipsLeft(*controls_.at("KOMME"), 60);
}

}  // namespace card
