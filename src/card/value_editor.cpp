// The value editor's preparation by type, its closing and focus rules, and the clicks on the
// card's labels that open it.
#include "card/value_editor.h"

#include <cmath>

#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/program_settings.h"
#include "model/session.h"
#include "services/card_state.h"
#include "services/value_format.h"

namespace card {
namespace {

// Each of these four tests pairs a plain type with its dynamic counterpart, so one branch of
// NEW_ZNACH prepares both.
bool isQuality(int t) { return t == model::ParamType::Quality || t == model::ParamType::DynamicQuality; }
bool isNumber(int t) { return t == model::ParamType::Number || t == model::ParamType::DynamicNumber; }
bool isText(int t) { return t == model::ParamType::Text || t == model::ParamType::DynamicText; }
bool isDate(int t) { return t == model::ParamType::Date || t == model::ParamType::DynamicDate; }
// Types the editor has no view of its own for; a plain text box serves them.
bool isPlainText(int t) {
  // Kept apart from isText because NEW_ZNACH opens the template list only for the isText types;
  // these three get the same box without it.
  return t == model::ParamType::Text2 || t == model::ParamType::Time || t == model::ParamType::ShownAsText;
}

}  // namespace

ValueEditorController::ValueEditorController(model::Session& s, CardController& card, EditorViews& views,
                                             EditorNeighbours* neighbours)
    : s_(s), card_(card), views_(views), neighbours_(neighbours) {
  // A null neighbours pointer is replaced by one shared object whose methods do nothing, so the
  // rest of the class calls neighbours_ without a null check.
  static EditorNeighbours none;
  if (!neighbours_) neighbours_ = &none;
  widds();
}

// ---- small helpers ----

int ValueEditorController::param() const { return s_.work.CurrentColumn; }

// Gives -1 when the current column lies outside ParamTypes, so callers can compare types without
// checking the index first.
int ValueEditorController::type() const {
  const auto& b = s_.base;
  const int p = param();
  return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : -1;
}

// A page outside PageKinds counts as kind 0, so onCardPage() is also true for it.
int ValueEditorController::pageKind() const {
  const auto& b = s_.base;
  const int page = s_.work.CurrentCardPage;
  return b.PageKinds.inBounds(page) ? b.PageKinds(page) : 0;
}

// The index is not checked here: CurrentColumn must already lie within EditBuffer, which NEW_ZNACH
// tests before it loads the cell.
model::Cell& ValueEditorController::editCell() { return s_.base.EditBuffer(param()); }

model::Cell ValueEditorController::shownCell() const {
  const auto& b = s_.base;
  const int p = param();
  const int row = s_.work.EditRow;
  return b.DisplayBuffer.inBounds(p, row) ? b.DisplayBuffer(p, row) : model::Cell();
}

std::string ValueEditorController::boxTextOf(const model::Cell& value) const {
  if (value.isNumber()) return model::formatDisplayNumber(value.asNumber(), s_.formats.decimalSeparator);
  return model::cellText(value);
}

// The caret counts characters, not UTF-8 bytes, and is clamped to the text. Any selection and the
// red "unmatched" state belong to the old text and are dropped with it.
void ValueEditorController::setBox(const std::string& text, int caret) {
  m_.text.text = text;
  m_.text.caret = std::clamp(caret, 0, model::charCount(text));
  m_.text.selLength = 0;
  m_.text.unmatched = false;
}

void ValueEditorController::setBoxCaretEnd() {
  m_.text.caret = model::charCount(m_.text.text);
  m_.text.selLength = 0;
}

void ValueEditorController::render() { views_.render(m_); }

// Only one position at a time is remembered as being entered. Returning another label to the data
// colours leaves that memory alone; positions below 1 are ignored.
void ValueEditorController::setPair(int position, int pair) {
  if (position < 1) return;
  views_.setValueColourPair(position, pair);
  if (pair == kPairEntering) m_.card.enteringPosition = position;
  else if (m_.card.enteringPosition == position) m_.card.enteringPosition = 0;
}

bool ValueEditorController::onRecordShown() const {
  const std::int32_t r = card_.bufferRecord();
  return r >= 1 && r <= s_.base.RecordCount;
}

CommitOutcome ValueEditorController::commit() {
  // Three outcomes put the shown value back into the box. Failed is not one of them: the typed
  // text stays in the box, and azap_UX reports that outcome to its caller.
  const CommitOutcome outcome = card_.commitEdit(true);
  if (outcome == CommitOutcome::Declined || outcome == CommitOutcome::Refused || outcome == CommitOutcome::NotAllowed)
    afterRefusal();
  render();
  return outcome;
}

void ValueEditorController::afterRefusal() {
  // The card shows the value that stays stored: the box and the list's mark follow it.
  const model::Cell shown = shownCell();
  setBox(boxTextOf(shown), model::charCount(boxTextOf(shown)));
  if (isQuality(type())) LLLL(static_cast<int>(std::nearbyint(shown.asNumber())));
}

// Changes the box model only; neither EditBuffer nor CardEditState is touched here, so this call
// alone makes nothing pending.
void ValueEditorController::boxEdited(const std::string& text, int caret) { setBox(text, caret); }

void ValueEditorController::boxCaretMoved(int caret, int selLength) {
  m_.text.caret = std::clamp(caret, 0, model::charCount(m_.text.text));
  m_.text.selLength = std::max(0, selLength);
}

// ---- showing and hiding the window ----

void ValueEditorController::showEditor() {
  m_.shown = true;
  render();
}

void ValueEditorController::hideEditor() {
  // Hiding can also store: if the box holds the keyboard, Text2_LostFocus runs and commits a
  // pending value. A window already hidden returns at once, so that happens once per closing.
  if (!m_.shown) return;
  m_.shown = false;
  // The keyboard leaves the box with the window.
  if (focused_) {
    focused_ = false;
    Text2_LostFocus();
  }
  render();
}

// ---- the card's labels ----

void ValueEditorController::labelMouseMove(int position) {
  // Moves within the same label are dropped, so the frame is computed and drawn only when the
  // pointer reaches another position.
  if (position == HoverPosition) return;
  HoverPosition = position;
  UKAZ();
}

void ValueEditorController::UKAZ() {
  const TwipsRect v = views_.valueLabelRect(HoverPosition);
  // The frame starts 20 twips outside the label's top left corner and ends 60 beyond its right
  // edge and 36 below its bottom: a label 1000 wide gets a frame 1080 wide. Podd then draws it
  // together with the underline.
  m_.card.hoverFrame = TwipsRect{v.left - 20, v.top - 20, v.width + 80, v.height + 56};
  Podd();
}

void ValueEditorController::Podd() {
  const TwipsRect n = views_.nameLabelRect(HoverPosition);
  m_.card.nameUnderline = TwipsRect{n.left - 200, n.top + n.height, n.width + 100, 15};
  render();
}

void ValueEditorController::UKAZ0() {
  m_.card.hoverFrame.reset();
  m_.card.nameUnderline.reset();
  render();
}

// Opens the editor on position k in a fixed order: settle the pending value, move CardPosition,
// close the old window, let NEW_ZNACH load and lay out, then show the window and give it the
// keyboard. Each early return leaves the editor closed, except a refused commitBeforeMove, which
// returns before anything has changed here.
void ValueEditorController::Lab2_Click(int k) {
  auto& w = s_.work;
  auto& card = s_.cardState;
  const auto& b = s_.base;
  // A value still waiting is stored into its own record before another one opens.
  if (w.CardEditState == 2 && !card_.commitBeforeMove()) return;
  w.CommitColumn = 0;
  w.CardPosition = static_cast<std::int16_t>(k);
  hideEditor();
  m_.card.prices.shown = false;
  card.TypedPrefix.clear();
  // While fields are being adjusted, a click selects the field for the settings window and no
  // value is loaded or edited.
  if (card.FieldAdjustMode.asNumber() == 1) {
    neighbours_->VIS_CTR(k);
    card.SettingsFromTextList = 0;
    render();
    return;
  }
  if (!b.PagePositionColumns.inBounds(k)) return;
  const int p = static_cast<int>(std::nearbyint(b.PagePositionColumns(k).asNumber()));
  if (p < 0 || p > b.ParamCount) return;
  // The record being entered has no number yet: nothing may be edited on it.
  if (!onRecordShown()) return;
  m_.paragraphs.shown = false;
  NEW_ZNACH();
  // NEW_ZNACH has already turned back for such a parameter without loading EditBuffer, so the
  // window must stay hidden; only the selected position has moved.
  if (b.ParamMarks.inBounds(p, 0, 0) && b.ParamMarks(p, 0, 0).asNumber() > 0) {
    render();
    return;
  }
  m_.shown = true;
  render();
  // The picture branch gave the box the keyboard itself.
  if (b.ParamTypes(p) != model::ParamType::Picture) giveBoxFocus();
  if (b.ParamTypes(p) == model::ParamType::Text) m_.card.textHint = true;
  render();
}

void ValueEditorController::Lab1_Click(int k) {
  auto& w = s_.work;
  auto& b = s_.base;
  if (k == 2) {
    card_.view().setDatePanelVisible(s_.baseSettings.NoDateOnPrint != 1);
    return;
  }
  UKAZ0();
  if (s_.cardState.FieldAdjustMode.asNumber() == 1) {
    w.CardPosition = static_cast<std::int16_t>(k);
    neighbours_->VIS_CTR(k);
    s_.cardState.SettingsFromTextList = 0;
    return;
  }
  if (!b.PagePositionColumns.inBounds(k)) return;
  const int p = static_cast<int>(std::nearbyint(b.PagePositionColumns(k).asNumber()));
  if (p < 0 || p > b.ParamCount) return;
  w.CardPosition = static_cast<std::int16_t>(k);
  w.CurrentColumn = static_cast<std::int16_t>(p);
  const bool locked = b.ParamMarks.inBounds(p, 0, 0) && b.ParamMarks(p, 0, 0).asNumber() > 0;
  switch (b.ParamTypes(p)) {
    case model::ParamType::Quality:
      // The quick change of a quality of at most two states, unless it is locked; it
      // concerns the value shown (slot 0).
      if (b.StateCounts(p) <= 2 && !locked && onRecordShown()) {
        w.EditRow = 0;
        model::Cell& edit = b.EditBuffer(p);
        // Steps down through the states and wraps around. With two states, a shown 2 becomes 1, 1
        // becomes 0, and an edit value below 1 becomes 2.
        if (edit.asNumber() < 1) edit = model::Cell::number(b.StateCounts(p));
        else edit = model::Cell::number(b.DisplayBuffer(p, 0).asNumber() - 1);
        // State 2 marks the edit buffer as holding a value that waits to be stored. It is
        // committed at once, before Lab2_Click opens the editor, so Lab2_Click loads the value as
        // it stands after the commit.
        w.CardEditState = 2;
        commit();
      }
      Lab2_Click(k);
      break;
    case model::ParamType::Number:
      if (!locked) Lab2_Click(k);
      break;
    case model::ParamType::Text:
    case model::ParamType::Date: Lab2_Click(k); break;
    default: break;
  }
}

void ValueEditorController::Tex2_lab2_AKTIV() {
  auto& ps = s_.programSettings;
  const auto& w = s_.work;
  // The compensation is 60 twips while OldWindowsMode is 0 and nothing while it is 1; place()
  // moves the window right and up by it.
  const int c = (1 - ps.OldWindowsMode) * 60;
  const int f = views_.cardFrameHeight();
  const TwipsRect card = views_.cardRect();
  dynamics::ChartsPage& table = card_.charts();
  table.showCellPanel(std::nullopt, {}, 0);
  switch (pageKind()) {
    case 0: {
      const TwipsRect l = views_.valueLabelRect(w.CardPosition);
      const auto place = [&](int comp) {
        m_.window = TwipsRect{card.left + l.left + 60 + comp, card.top + l.top + f - 60 - comp, l.width, l.height};
      };
      place(c);
      // A setting below 1 means no thick frame has been recorded yet. With mode 0 and the box at
      // top 0, d is the frame height less 120, so a height of 500 gives 380 and passes the test.
      // The setting then becomes 2 and is saved, which stops further measuring.
      if (ps.OldWindowsSetting < 1) {
        // A thick window frame measured once: the editor then sits 60 twips further in.
        const int d = (m_.window.top + m_.box.top) - (card.top + l.top);
        if (d > 370 && d < 420) {
          ps.OldWindowsMode = 1;
          place((1 - ps.OldWindowsMode) * 60);
          ps.OldWindowsSetting = static_cast<std::int16_t>(ps.OldWindowsMode + 1);
          model::SaveProgramSettings(s_);
        }
      }
      m_.card.editFrame = TwipsRect{l.left - 100, l.top - 50, l.width + 200, l.height + 100};
      m_.boxFontSize = views_.valueLabelFontSize(w.CardPosition);
      m_.card.listFrame.reset();
      break;
    }
    case 2: {
      // Over the table's current cell: the row of the position, the column of the slot.
      table.setTableRow(w.CardPosition);
      // Without a rectangle for the cell, the window and font size keep their earlier values.
      if (const auto cell = table.cellRect(w.CardPosition, table.tableCol())) {
        m_.window =
            TwipsRect{card.left + cell->left + 60 + c, card.top + cell->top + f - 60 - c, cell->width, cell->height};
        m_.boxFontSize = table.cellFontSize();
      }
      break;
    }
    default: break;
  }
}

void ValueEditorController::Label8_Click(int line) {
  auto& w = s_.work;
  const auto& prices = m_.card.prices;
  if (line < 1 || line > static_cast<int>(prices.items.size())) return;
  // The price must be stored first, because Lab2_Click resets CommitColumn to 0 and the target
  // parameter would be lost.
  storeLinked(w.CommitColumn, model::Cell::text(prices.items[static_cast<std::size_t>(line - 1)].text));
  Lab2_Click(w.CardPosition);
  m_.card.prices.shown = false;
  render();
}

void ValueEditorController::openChartCell() {
  auto& w = s_.work;
  const auto& b = s_.base;
  dynamics::ChartsPage& table = card_.charts();
  const int row = table.tableRow();
  const int col = table.tableCol();
  // Value cells start at column 2. Column 2 is slot 1 and column 3 is slot 2, so slot 0 is never
  // opened from the table.
  if (col < 2 || !b.PagePositionColumns.inBounds(row)) return;
  // A value still waiting is stored into its own cell before another one opens.
  if (w.CardEditState == 2 && !card_.commitBeforeMove()) return;
  if (!onRecordShown()) return;
  const int p = static_cast<int>(std::nearbyint(b.PagePositionColumns(row).asNumber()));
  if (p < 0 || p > b.ParamCount) return;
  if (b.ParamMarks.inBounds(p, 0, 0) && b.ParamMarks(p, 0, 0).asNumber() > 0) return;
  s_.cardState.DynamicSlot = static_cast<std::int16_t>(col - 1);
  w.CardPosition = static_cast<std::int16_t>(row);
  w.CurrentColumn = static_cast<std::int16_t>(p);
  // The editor is prepared here: the keyboard may be in the box already, and then no focus
  // arrives to prepare it.
  CaretPlacementPending = 1;
  NEW_ZNACH();
  m_.shown = true;
  render();
  giveBoxFocus();
  render();
}

void ValueEditorController::F2_12_Click() {
  // Hiding comes first so that a pending value is committed through the loss of focus before the
  // gallery opens on the same record and parameter.
  hideEditor();
  m_.card.editFrame.reset();
  m_.card.galleryHint = false;
  render();
  neighbours_->ShowRecordGallery(s_.work.CurrentRecord, s_.work.CurrentColumn);
}

void ValueEditorController::e100_Click() {
  m_.paragraphs.shown = false;
  m_.paragraphs.viewShown = false;
  render();
}

// ---- preparing the editor ----

void ValueEditorController::NEW_ZNACH() {
  // Loads the value shown at CardPosition into EditBuffer and lays out the box, lists or calendar
  // by type. It overwrites whatever EditBuffer held, so a pending value has to be committed before
  // the call. The early returns leave the side panels hidden and the buffer untouched.
  auto& b = s_.base;
  auto& w = s_.work;
  auto& card = s_.cardState;
  neighbours_->hidePictureEditor();
  pictureEditorShown_ = false;
  m_.card.prices.shown = false;
  m_.card.backdrop.reset();
  m_.paragraphs.rect.width = m_.paragraphs.rect.height = 1;
  if (!b.PagePositionColumns.inBounds(w.CardPosition)) return;
  const int p = static_cast<int>(std::nearbyint(b.PagePositionColumns(w.CardPosition).asNumber()));
  if (p < 0 || p > b.ParamCount || !b.ParamTypes.inBounds(p)) return;
  if (b.ParamMarks.inBounds(p, 0, 0) && b.ParamMarks(p, 0, 0).asNumber() > 0) return;
  w.CurrentColumn = static_cast<std::int16_t>(p);
  if (card.PageLastPosition.inBounds(w.CurrentCardPage)) card.PageLastPosition(w.CurrentCardPage) = w.CardPosition;
  const int t = b.ParamTypes(p);
  // Types numbered below 10 have one value, in row 0; the others are edited in the row of the
  // chosen slot. A type of 10 or more with slot 3 uses row 3, and a negative slot falls back to 0.
  w.EditRow = t < 10 ? 0 : card.DynamicSlot;
  if (w.EditRow < 0) w.EditRow = 0;
  if (!b.DisplayBuffer.inBounds(p, w.EditRow)) {
    // The dated slots grow, keeping what they hold.
    model::Mat<model::Cell> grown(b.DisplayBuffer.upper1(), w.EditRow + 10);
    for (int i = 0; i <= b.DisplayBuffer.upper1(); ++i)
      for (int j = 0; j <= b.DisplayBuffer.upper2(); ++j) grown(i, j) = b.DisplayBuffer(i, j);
    b.DisplayBuffer = std::move(grown);
  }
  // Growing widens only the second dimension, so a parameter outside the first one still has to be
  // turned away here.
  if (!b.DisplayBuffer.inBounds(p, w.EditRow) || !b.EditBuffer.inBounds(p)) return;
  b.EditBuffer(p) = b.DisplayBuffer(p, w.EditRow);
  const std::string text = boxTextOf(b.EditBuffer(p));

  if (isQuality(t)) {
    setBox(text, model::charCount(text));
    m_.box.top = -1000;
    kach_zap();
  } else if (isNumber(t) || t == model::ParamType::Picture) {
    setBox(text, model::charCount(text));
    m_.calendarShown = false;
    m_.states.shown = false;
    // The window must be placed before the box, which takes its width and height from it.
    Tex2_lab2_AKTIV();
    const bool picture = t == model::ParamType::Picture;
    m_.box = TwipsRect{picture ? 0 : 30, 0, m_.window.width, m_.window.height};
    m_.boxLeftAligned = picture;
    if (picture) {
      // Set before the keyboard moves: Text2_GotFocus uses up this flag instead of running
      // NEW_ZNACH a second time from inside this one.
      card.SubEditorOpen = 1;
      pictureEditorShown_ = neighbours_->openPictureEditor(w.CardPosition);
      m_.paragraphs.viewShown = false;
      m_.shown = true;
      render();
      giveBoxFocus();
    }
  } else if (isText(t) || isPlainText(t)) {
    setBox(text, model::charCount(text));
    m_.calendarShown = false;
    m_.states.shown = false;
    Tex2_lab2_AKTIV();
    m_.box = TwipsRect{0, 0, m_.window.width, m_.window.height};
    m_.boxLeftAligned = true;
    // A long text opens with the caret at its start rather than its end. The box gives up 400
    // twips only when it is higher than 600, so 1000 becomes 600 and 500 stays.
    if (model::charCount(text) > 80) {
      m_.text.caret = 0;
      if (m_.box.height > 600) m_.box.height -= 400;
    }
    // The first template decides: if it is empty the list does not open, even when later ones hold
    // text.
    if (isText(t) && b.StateNames.inBounds(p, 1) && !model::cellText(b.StateNames(p, 1)).empty()) {
      card.SubEditorOpen = 1;
      buildParagraphList();
      m_.paragraphs.shown = true;
      m_.paragraphs.viewShown = false;
    }
  } else if (isDate(t)) {
    prepareDate();
  }
  render();
}

// Ends the edit without hiding the window. Only a Failed commit returns false; after a refusal the
// box already shows the stored value again, so the caller may move on.
bool ValueEditorController::azap_UX() {
  auto& card = s_.cardState;
  card.TypedPrefix.clear();
  m_.paragraphs.shown = false;
  m_.paragraphs.viewShown = false;
  neighbours_->hidePictureEditor();
  pictureEditorShown_ = false;
  card.CaretEditMode = 0;
  setPair(s_.work.CardPosition, kPairData);
  UKAZ0();
  bool stored = true;
  if (s_.work.CardEditState == 2) stored = commit() != CommitOutcome::Failed;
  CaretPlacementPending = 1;
  render();
  return stored;
}

void ValueEditorController::Text2_GotFocus() {
  auto& card = s_.cardState;
  focused_ = true;
  // The flags are one-shot: each spares a single arrival of the keyboard from the reload at the
  // end, which would replace the edited value with the shown one. They are tested in this order,
  // and just one branch uses up its flags per call.
  if (card.FocusFromPictureEditor == 1) {
    card.FocusFromPictureEditor = 0;
    return;
  }
  m_.card.galleryHint = true;
  if (card.SubEditorOpen == 1) {
    card.SubEditorOpen = 0;
  } else if (card.PageSwitchLock == 1 || card.KeepEditorOnFocus == 1) {
    card.PageSwitchLock = 0;
    card.KeepEditorOnFocus = 0;
  } else if (SkipNextFocusRebuild == 1) {
    SkipNextFocusRebuild = 0;
  } else {
    // Any other arrival of the keyboard starts the edit afresh from the value shown.
    CaretPlacementPending = 1;
    NEW_ZNACH();
  }
  render();
}

void ValueEditorController::Text2_LostFocus() {
  auto& card = s_.cardState;
  focused_ = false;
  // Returns before the commit, so while the template view is open over an expanded text a pending
  // value stays pending and the text stays expanded.
  if (m_.paragraphs.viewShown && card.TextExpanded == 1) return;
  if (type() == model::ParamType::Text && card.TextExpanded == 1) ToggleTextExpansion();
  card.CaretEditMode = 0;
  if (onCardPage()) setPair(s_.work.CardPosition, kPairData);
  // A value typed or cleared waits for its commit: losing the keyboard stores it.
  if (s_.work.CardEditState == 2) commit();
  m_.card.editFrame.reset();
  render();
}

// Caret editing is switched on by a click on pages of kind 0 or 1 and off on the others.
void ValueEditorController::Text2_Click() { s_.cardState.CaretEditMode = pageKind() < 2 ? 1 : 0; }

void ValueEditorController::Text2_DblClick() {
  if (type() == model::ParamType::Text) ToggleTextExpansion();
}

void ValueEditorController::Form_Unload() {
  if (s_.work.CardEditState == 2) commit();
}

void ValueEditorController::R_DATE_Click() { giveBoxFocus(); }

void ValueEditorController::NNNa_Click() {
  s_.cardState.PopupSettingsOpen = 1;
  // The settings get the editor's left side as their right edge, so they open beside the window
  // and do not cover it.
  neighbours_->showListSettings(m_.window.left, m_.window.top, false);
}

void ValueEditorController::NASTT_Click() { neighbours_->showParameterEditor(); }

void ValueEditorController::giveBoxFocus() {
  // The flag is set before the focus event runs, so a nested call from the picture branch of
  // NEW_ZNACH returns here. A box that already has the keyboard gets no event, and callers that
  // need a fresh value must run NEW_ZNACH themselves.
  if (focused_) return;
  focused_ = true;
  views_.focusBox();
  Text2_GotFocus();
}

void ValueEditorController::appendToEditedText(const std::string& text) {
  auto& card = s_.cardState;
  setBox(m_.text.text + text, 0);
  setBoxCaretEnd();
  // EditBuffer receives the whole joined text, not just the addition, and is marked as waiting;
  // the store itself happens at a later commit, such as the loss of focus.
  editCell() = model::Cell::text(m_.text.text);
  s_.work.CardEditState = 2;
  // Both flags make Text2_GotFocus skip NEW_ZNACH, which would otherwise reload the shown value
  // over the text just appended.
  card.PageSwitchLock = 1;
  card.KeepEditorOnFocus = 1;
  m_.shown = true;
  render();
  giveBoxFocus();
}

void ValueEditorController::relayOutStateList() {
  // A closed list needs no work, since NEW_ZNACH runs kach_zap when a quality is next opened.
  if (m_.states.shown) kach_zap();
}

void ValueEditorController::relayOutParagraphList() {
  // Rebuilding reads the templates of the parameter at CardPosition again, recomputes the list's
  // place and clears the hovered line.
  if (m_.paragraphs.shown) {
    buildParagraphList();
    render();
  }
}

}  // namespace card
