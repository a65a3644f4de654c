// The selection windows' cells: their controls made, wired, placed and filled from a cell's model.
#include "selection/forms/selection_form.h"

#include "platform/colours.h"
#include "platform/fonts.h"

namespace selection::forms {
namespace {

// Makes, wires, places and fills the controls of one cell. makeCell creates the full set hidden,
// whatever kind of parameter the cell will later show. wireCell hands their events to window_, and
// those that need a redisplay go through run. placeCell sets positions, and applyCell picks from a
// CellModel what is visible and what it holds. Cells are numbered from 1 while cells_ is indexed
// from 0, so a cell's entry must already be in cells_ before wireCell, placeCell or applyCell is
// called for it.
constexpr int kTextWidth = 950, kBoxHeight = 315, kOpWidth = 400, kOpHeight = 250;
constexpr int kFragmentWidth = 1900, kFragmentHeight = 600;

}  // namespace

// Everything is created at 0, 0 because placeCell moves it later. The sizes given here still
// matter: placeCell only moves the operator labels, Label8 and TTE, and in the old window Label1
// and Label2 too, so these keep the width and height set here.
CellControls SelectionForm::makeCell(int index) {
  CellControls c;
  const bool old = kind_ == WindowKind::Old;
  c.Label1 = label(body_, "", 0, 0, old ? kOldCellWidth : window_->view().cellWidth, 220);
  c.Label1->setFont(platform::makeFont("Arial", 8, true));
  c.Label1->setTransparent(false);
  c.Label2 = label(body_, "", 0, 0, old ? kOldCellWidth : window_->view().cellWidth, 250);
  c.List1 = new platform::ListBox(body_);
  c.List1->setMultiSelect(true);
  c.Text1 = new platform::TextBox(body_);
  c.Text2 = new platform::TextBox(body_);
  const char* ops[] = {"  >", " >=", " =<", "  <"};
  for (int k = 0; k < 4; ++k) c.ops[static_cast<std::size_t>(k)] = label(body_, ops[k], 0, 0, kOpWidth, kOpHeight);
  c.Label8 = label(body_, "", 0, 0, 700, 250);
  c.TTE = label(body_, "текст для выборки", 0, 0, 1800, 250);
  c.TTTe = new platform::TextBox(body_);
  for (QWidget* w : std::initializer_list<QWidget*>{c.Label1, c.Label2, c.List1, c.Text1, c.Text2, c.ops[0], c.ops[1],
                                                    c.ops[2], c.ops[3], c.Label8, c.TTE, c.TTTe})
    w->hide();
  (void)index;
  return c;
}

// The handlers capture the cell number or a control pointer, not the reference c: cells_ is a
// vector, and its growth would leave such a reference dangling, while the controls themselves stay
// where they are.
void SelectionForm::wireCell(int i) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  platform::ListBox* list = c.List1;
  // Clicks that arrive while painting_ is set are dropped, so that showing the state is not taken
  // for a user's choice. The rows are copied as pairs of state number and selection before run
  // starts, so the command works on a snapshot even if the list is refilled.
  list->onClick = [this, i, list] {
    if (painting_) return;
    std::vector<std::pair<int, bool>> rows;
    for (int k = 0; k < list->ListCount(); ++k)
      rows.emplace_back(static_cast<int>(list->ItemData(k)), list->Selected(k));
    run([this, i, rows] { window_->List1_Click(i, rows); });
  };
  list->mouse.onMouseUp = [this, i](int, int, double, double) { run([this, i] { window_->List1_MouseUp(i); }); };
  // Only gaining focus counts. When the cell's parameter lies outside 1..ParamCount, the state
  // menus and the name in lankName_ stay as they were.
  watchFocus(*list, [this, i](bool in) {
    if (!in) return;
    window_->List1_GotFocus(i);
    const int p = window_->cellParamOf(i);
    if (p >= 1 && p <= session().base.ParamCount) {
      stateMenus_->stateListFocused(p);
      lankName_->setCaption(model::cellText(session().base.ParamNames(p)));
    }
  });
  list->keys.onKeyUp = [this, i](int& key, int) {
    const int k = key;
    run([this, i, k] { window_->cellKeyUp(i, k); });
  };
  // The window numbers the operators 4 to 7, hence k + 4: "  >" at k = 0 is sent as 4 and "  <" at
  // k = 3 as 7.
  for (int k = 0; k < 4; ++k)
    c.ops[static_cast<std::size_t>(k)]->onClick = [this, i, k] {
      run([this, i, k] { window_->operatorLabel_Click(i, k + 4); });
    };
  for (int box = 1; box <= 2; ++box) {
    platform::TextBox* t = box == 1 ? c.Text1 : c.Text2;
    const auto click = [this, i, box, t] { run([this, i, box, t] { window_->boundClick(i, box, t->text()); }); };
    // The same command starts on releasing the mouse in the main window but on gaining focus in
    // the old one, where moving into the box by keyboard therefore counts as well.
    if (kind_ == WindowKind::Main) t->mouse.onMouseUp = [click](int, int, double, double) { click(); };
    else t->onGotFocus = click;
    // The window's answer replaces the typed key, so boundKeyPress decides what the box receives.
    // It gets the text as it stands at that moment, and no redisplay follows; that is left to
    // boundKeyUp.
    t->keys.onKeyPress = [this, i, box, t](int& key) { key = window_->boundKeyPress(i, box, key, t->text()); };
    t->keys.onKeyUp = [this, i, box, t](int& key, int) {
      const int k = key;
      run([this, i, box, t, k] { window_->boundKeyUp(i, box, k, t->text()); });
    };
    t->onLostFocus = [this, i, box, t] { run([this, i, box, t] { window_->boundLostFocus(i, box, t->text()); }); };
  }
  // Both fragment handlers call the window directly and not through run, so typing a fragment does
  // not itself cause a redisplay that would set the box's text again.
  c.TTTe->onChange = [this, i] { window_->fragmentChange(i, cells_[static_cast<std::size_t>(i - 1)].TTTe->text()); };
  c.TTTe->keys.onKeyUp = [this, i](int&, int) { window_->fragmentKeyUp(i); };
  c.Label1->onClick = [this, i] { run([this, i] { window_->Label1_Click(i); }); };
}

void SelectionForm::placeCell(int i, int L, int T) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  const auto& v = window_->view();
  auto at = [](QWidget* w, int left, int top) {
    platform::setTwipsLeft(*w, left);
    platform::setTwipsTop(*w, top);
  };
  // The old window's cell has a fixed layout; only the list's height comes from the view. The two
  // boxes fit side by side in the 2025 twips: the first spans 60 to 1010, the second 1050 to 2000.
  if (kind_ == WindowKind::Old) {
    at(c.Label1, L, T);
    platform::setTwipsGeometry(*c.List1, L, T + 220, kOldCellWidth, v.stateListHeight);
    platform::setTwipsGeometry(*c.TTTe, L + 50, T + 300, kFragmentWidth, kFragmentHeight);
    platform::setTwipsGeometry(*c.Text1, L + 60, T + 550, kTextWidth, kBoxHeight);
    platform::setTwipsGeometry(*c.Text2, L + 1050, T + 550, kTextWidth, kBoxHeight);
    at(c.ops[1], L + 270, T + 970);
    at(c.ops[2], L + 1320, T + 970);
    at(c.Label8, L + 690, T + 1180);
    at(c.TTE, L + 600, T + 1350);
    at(c.ops[0], L + 270, T + 1390);
    at(c.ops[3], L + 1320, T + 1390);
    at(c.Label2, L, T + 1610);
    return;
  }
  platform::setTwipsGeometry(*c.Label1, L, T, v.cellWidth, 220);
  platform::setTwipsGeometry(*c.Label2, L, T + v.cellHeight - 450, v.cellWidth, 250);
  // 600 twips of the cell's height are kept for the name and the caption: a cell 1500 high gets a
  // list of 900. Below 600 the height would turn negative, so it stops at 0.
  platform::setTwipsGeometry(*c.List1, L, T + 220, v.cellWidth, std::max(0, v.cellHeight - 600));
  platform::setTwipsGeometry(*c.TTTe, L + 50, T + 300, kFragmentWidth, kFragmentHeight);
  platform::setTwipsGeometry(*c.Text1, L + 10, T + 370, kTextWidth, kBoxHeight);
  platform::setTwipsGeometry(*c.Text2, L + 1100, T + 370, kTextWidth, kBoxHeight);
  at(c.ops[1], L + 270, T + 970);
  at(c.ops[2], L + 1320, T + 970);
  at(c.Label8, L + 690, T + 1100);
  at(c.ops[0], L + 270, T + 1250);
  at(c.ops[3], L + 1320, T + 1250);
  at(c.TTE, L + 100, T + 1250);
}

// ---- showing the state ----

void SelectionForm::applyStyle(int i, const CellModel& m) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  platform::setBackColour(*c.Label1, m.nameBack);
  if (m.nameFore) platform::setForeColour(*c.Label1, *m.nameFore);
  // Exactly one operator of each pair has a border: strictLow marks " >" and clears " >=",
  // strictHigh does the same for " <" and " =<".
  c.ops[0]->setBorder(m.strictLow);
  c.ops[1]->setBorder(!m.strictLow);
  c.ops[3]->setBorder(m.strictHigh);
  c.ops[2]->setBorder(!m.strictHigh);
}

// A null model hides the whole cell. An Empty one hides all but the count caption, which follows
// captionVisible alone; that is why Label2 is filled before the return for cells that are not
// shown.
void SelectionForm::applyCell(int i, const CellModel* m) {
  CellControls& c = cells_[static_cast<std::size_t>(i - 1)];
  const bool shown = m && m->kind != CellKind::Empty;
  const bool quality = shown && m->kind == CellKind::Quality;
  const bool bounds = shown && m->kind == CellKind::Bounds;
  const bool text = shown && m->kind == CellKind::Text;
  c.Label1->setVisible(shown);
  c.List1->setVisible(quality);
  for (QWidget* w : std::initializer_list<QWidget*>{c.Text1, c.Text2, c.ops[0], c.ops[1], c.ops[2], c.ops[3], c.Label8})
    w->setVisible(bounds);
  c.TTE->setVisible(text);
  c.TTTe->setVisible(text);
  c.Label2->setVisible(m && m->captionVisible);
  // The old window's lists take their standard height again after a tall painting.
  const auto& pos = window_->view().cellPos;
  // This must come before the list's own height is applied below, since placeCell would overwrite
  // it. A cell beyond the end of cellPos is not moved.
  if (kind_ == WindowKind::Old && static_cast<std::size_t>(i) <= pos.size())
    placeCell(i, pos[static_cast<std::size_t>(i - 1)].left, pos[static_cast<std::size_t>(i - 1)].top);
  if (!m) return;
  c.Label2->setCaption(m->caption);
  if (!shown) return;
  c.Label1->setCaption(m->name);
  applyStyle(i, *m);
  if (quality) {
    platform::Silently quiet(*c.List1);
    c.List1->Clear();
    for (std::size_t r = 0; r < m->states.size(); ++r) {
      c.List1->AddItem(m->states[r].text);
      // The state's number travels as item data, because the click handler in wireCell reports
      // rows by ItemData and not by their position.
      c.List1->setItemData(static_cast<int>(r), m->states[r].state);
      c.List1->setSelected(static_cast<int>(r), m->states[r].selected);
    }
    // A model with its own list height also moves the caption to 10 twips under the list: with the
    // list's top at 220 and a height of 3000, the caption goes to 3230.
    if (m->listHeight) {
      platform::setTwipsHeight(*c.List1, *m->listHeight);
      platform::setTwipsTop(*c.Label2, platform::twipsTop(*c.List1) + *m->listHeight + 10);
    }
  } else if (bounds) {
    platform::Silently q1(*c.Text1), q2(*c.Text2);
    c.Text1->setText(m->low.text);
    c.Text2->setText(m->high.text);
    platform::setBackColour(*c.Text1, m->low.back);
    platform::setBackColour(*c.Text2, m->high.back);
    c.Label8->setCaption(m->countLabel);
  } else if (text) {
    platform::Silently quiet(*c.TTTe);
    c.TTTe->setText(m->fragment);
  }
}

}  // namespace selection::forms
