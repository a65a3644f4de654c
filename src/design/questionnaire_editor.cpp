/*
 * Turns the window's events into edits of the in-memory base and refills the view. A scroll offset
 * plus a row 1..20 gives a parameter or state number, and the focused parameter is kept in the
 * session's CurrentColumn, from which the handlers read it back. Structural commands go through
 * the parameter row and state menu helpers, then mark the base changed and refill the lists.
 * redraw fills the name rows and ends in focusNameRow, which refills the states too. The typing
 * flags make the Change handlers ignore text that arrives while a list is being filled.
 */
#include "design/questionnaire_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "design/parameter_rows.h"
#include "services/card_state.h"
#include "services/reserves.h"
#include "design/state_menu_editor.h"
#include "services/structure_save.h"
#include "model/base_loading.h"
#include "model/form_settings.h"
#include "model/number_text.h"
#include "model/record_ids.h"
#include "model/session.h"
#include "model/type_names.h"
#include "services/card_pages.h"
#include "services/key_filters.h"
#include "services/structure_editing.h"

namespace design {

namespace {

constexpr int kKeyEscape = 27;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
// Type codes that have a type label.
constexpr std::array<int, 6> kTypeLabels{0, 1, 3, 5, 7, 8};

std::string textOf(const model::Cell& c) {
  if (c.isText()) return std::string(c.textView());
  return c.isEmpty() ? std::string() : model::cellText(c);
}

std::string quotesToApostrophes(std::string text) {
  std::replace(text.begin(), text.end(), '"', '\'');
  return text;
}

// A chart bound as its box shows it: a single-precision number in the locale's form.
std::string boundText(float v, char separator) {
  char buf[32];
  // Seven significant digits drop the tail a float gains when widened to double, so 0.1f prints as
  // 0.1.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  std::string t = buf;
  std::replace(t.begin(), t.end(), '.', separator);
  return t;
}

// A number outside the array reads as type 0, so callers may pass a p they have not checked.
std::int16_t typeOf(const model::Base& b, int p) { return b.ParamTypes.inBounds(p) ? b.ParamTypes(p) : 0; }

// Upper or lower case of a text, Cyrillic included.
std::string changeCase(const std::string& text, bool upper) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
      continue;
    }
    // Two-byte Cyrillic: А..Я = D0 90..D0 AF, а..п = D0 B0..D0 BF, р..я = D1 80..D1 8F,
    // Ё = D0 81, ё = D1 91.
    if (i + 1 < text.size() && (c == 0xD0 || c == 0xD1)) {
      // The two bytes are joined into one code point, since a change of case can change the lead
      // byte too: р is D1 80, code 0x440; minus 0x20 it is 0x420, written back as D0 A0.
      unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      if (upper && code >= 0x430 && code <= 0x44F) code -= 0x20;
      else if (upper && code == 0x451) code = 0x401;
      else if (!upper && code >= 0x410 && code <= 0x42F) code += 0x20;
      else if (!upper && code == 0x401) code = 0x451;
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
      ++i;
      continue;
    }
    // Bytes of other multi-byte characters are copied one by one, so those characters come out
    // unchanged.
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

// Both arguments are kept as references and must outlive the editor.
QuestionnaireEditor::QuestionnaireEditor(model::Session& s, const services::TextClipboard& clipboard)
    : s_(s), clipboard_(clipboard) {}

int QuestionnaireEditor::focusedParam() const { return s_.work.CurrentColumn; }

int QuestionnaireEditor::paramCapacity() const { return s_.base.ParamCapacity; }

// Sets two marks: changed_, which Form_Unload returns to the window, and the session's own mark
// through the service.
void QuestionnaireEditor::markChanged() {
  changed_ = true;
  services::markStructureChanged(s_);
}

std::string QuestionnaireEditor::nameShown(int p) const {
  const model::Base& b = s_.base;
  if (!b.ParamNames.inBounds(p)) return {};
  // An empty full name falls back to the short one for display. Code that edits or restores a name
  // must read the cell itself, or the short name would be copied into the full one.
  if (fullNames() && b.ParamFullNames(p).length() > 0) return textOf(b.ParamFullNames(p));
  return textOf(b.ParamNames(p));
}

// Unlike nameShown there is no fallback: a missing full text shows as empty. Numbers out of range
// also read as empty.
std::string QuestionnaireEditor::stateShown(int p, int k) const {
  const model::Base& b = s_.base;
  const auto& texts = fullNames() ? b.StateFullNames : b.StateNames;
  return texts.inBounds(p, k) ? textOf(texts(p, k)) : std::string();
}

void QuestionnaireEditor::writeName(int p, const std::string& text) {
  model::Base& b = s_.base;
  if (p < 1 || !b.ParamNames.inBounds(p)) return;
  model::Cell& name = (fullNames() ? b.ParamFullNames : b.ParamNames)(p);
  // A key that changed nothing (an arrow, a walk into the box) is no change of the base.
  if (name.isText() ? name.textView() == text : name.isEmpty() && text.empty()) return;
  // A cell that is neither text nor empty gets here even when it reads the same as the typed text,
  // and becomes a text cell.
  name = model::Cell::text(text);
  markChanged();
}

// The comparison is with the text of the variant on view, and the same variant is written. Both
// Change and KeyUp may deliver one edit; the second finds the text equal and does nothing.
void QuestionnaireEditor::writeState(int k, const std::string& text) {
  if (stateShown(focusedParam(), k) == text) return;
  WriteStateText(s_, focusedParam(), k, fullNames(), text);
  markChanged();
}

// ---- the window ----

void QuestionnaireEditor::Form_Load() {
  // What the other workstations journaled is read in first: their lines name parameters
  // and states by the numbers the edit is about to change.
  if (!s_.journal.journalPath.empty()) model::replayJournal(s_);
  v_.starrt = s_.windowOptions.AnketHintOff != 1;
  v_.LabKA = std::to_string(s_.base.ParamCount);
  v_.LabKR = std::to_string(s_.base.RecordCount);
  ANKK_Click();
}

void QuestionnaireEditor::Form_Activate() { s_.cardState.AnketOpen = 1; }

// Puts the window back to its starting position: reserves read from the base, first row focused,
// list scrolled to the top. Form_Load uses it on opening and Komm1_Click after a capacity
// increase.
void QuestionnaireEditor::ANKK_Click() {
  const model::Base& b = s_.base;
  v_.Text12 = services::reserveText(b, services::Reserve::Params);
  v_.Text13 = services::reserveText(b, services::Reserve::Records);
  focusRow_ = 1;
  stateRowsShown_ = std::min<int>(b.MenuRowCount, kListRows);
  v_.SC2Shown = b.MenuRowCount > kListRows;
  // The range follows the menu's capacity, while the bar's visibility follows the rows in use. A
  // capacity of 50 gives a maximum of 30, where the 20 rows show states 31..50.
  v_.SC2Max = std::max(0, b.MenuRowCapacity - kListRows);
  v_.SC1 = 0;
  // Passing the current variant back keeps the choice of short or full names and runs the redraw.
  Label44_Click(v_.nameVariant);
}

void QuestionnaireEditor::Form_Resize() {
  const int cap = paramCapacity();
  v_.SC1Shown = cap > kListRows;
  v_.SC1Max = cap > kListRows ? cap - kListRows : 1;
  // A position left beyond the new range is pulled back, and without a scroll bar the list starts
  // at slot 1. With capacity 60 the maximum is 40, which shows slots 41..60.
  v_.SC1 = std::min(v_.SC1, v_.SC1Shown ? v_.SC1Max : 0);
  redraw();
}

bool QuestionnaireEditor::Form_Unload() {
  s_.cardState.AnketOpen = 0;
  s_.cardState.NameClickHighlight = 0;
  services::CountCardPages(s_.base);
  return changed_;
}

void QuestionnaireEditor::pookaz_MouseUp(int value) {
  // Form_Load tests this setting: 1 keeps starrt false there.
  s_.windowOptions.AnketHintOff = static_cast<std::int16_t>(value == 1 ? 1 : 0);
  model::SaveFormSettings(s_, "A_KVERON", nullptr, 0);
  v_.starrt = false;
}

// ---- the parameter list ----

void QuestionnaireEditor::SC1_Change(int value) {
  v_.SC1 = std::clamp(value, 0, std::max(0, v_.SC1Max));
  redraw();
}

// Fills the 20 name rows from the base for the present scroll position, then focuses focusRow_
// again. The typing flags drop first so that the texts set here are not taken for typing;
// focusNameRow raises the name flag again. A focused state row loses its focus in the process.
void QuestionnaireEditor::redraw() {
  const model::Base& b = s_.base;
  nameTyping_ = 0;
  stateTyping_ = 0;
  const int n = std::min(kListRows, paramCapacity());
  for (int i = 1; i <= kListRows; ++i) {
    NameRowView& row = v_.rows[static_cast<std::size_t>(i)];
    const int p = v_.SC1 + i;
    // With a capacity below 20 the rows past the last slot are blanked.
    if (i > n) {
      row.number.clear();
      row.text.clear();
      row.type.clear();
      row.form.clear();
      row.carryOver = false;
      continue;
    }
    row.shown = true;
    row.number = std::to_string(p);
    row.text = nameShown(p);
    // The full-name view leaves the colours as they were.
    if (!fullNames()) row.carryOver = b.CarryOverFlags.inBounds(p) && b.CarryOverFlags(p) == 1;
    // Whether the type captions appear depends on the short name, even while full names are shown.
    const bool named = b.ParamNames.inBounds(p) && b.ParamNames(p).length() > 0;
    row.type = named ? std::string(model::typeWord(model::TypeNames, typeOf(b, p))) : std::string();
    row.form = named ? std::string(model::typeWord(model::TypeFormNames, typeOf(b, p))) : std::string();
  }
  // Row 3 with SC1 at 40 makes parameter 43 the focused one.
  s_.work.CurrentColumn = static_cast<std::int16_t>(v_.SC1 + focusRow_);
  v_.naim4.clear();
  focusRow_ = std::max(focusRow_, 1);
  focusNameRow(focusRow_);
}

// Makes row i the focused one and brings everything that depends on the focused parameter in line:
// captions, the name kept for Esc, the states, the default state, the chart bounds and the type
// marks. It does not set the rows' focused flags; T10_GotFocus and focusAfterScroll do that.
void QuestionnaireEditor::focusNameRow(int i) {
  const model::Base& b = s_.base;
  i = std::clamp(i, 1, kListRows);
  const std::string& boxText = v_.rows[static_cast<std::size_t>(i)].text;
  v_.LPara = boxText.empty() ? std::string() : std::to_string(v_.SC1 + i) + ".  " + boxText;
  nameTyping_ = 1;
  v_.T111.clear();
  // Without a focused state row the state handlers return early, so a late key in a state box
  // cannot write the old parameter's text into the new one.
  stateFocusRow_ = 0;
  v_.T111K = false;
  // This can happen only with fewer than 20 slots; the focus then goes to the last slot there is.
  if (i > paramCapacity()) {
    i = std::max(1, paramCapacity());
    T10_GotFocus(i);
    v_.focusName = i;
  }
  focusRow_ = i;
  const int p = v_.SC1 + i;
  s_.work.CurrentColumn = static_cast<std::int16_t>(p);
  v_.Kont22 = typeOf(b, p) != model::ParamType::Number;
  colourForms(p);
  // Taken from the cell and not from nameShown: Esc on an empty full name must bring back the
  // empty text, not the short name shown in its place.
  nameAtFocus_ = b.ParamNames.inBounds(p) ? textOf((fullNames() ? b.ParamFullNames : b.ParamNames)(p)) : "";
  v_.Naim77 = nameShown(p);
  v_.naim4.clear();
  v_.defaultShown = false;
  // SC2_Change refills the states itself, so either branch fills them just once.
  if (v_.SC2 != 0) SC2_Change(0);
  else refillStates();
  v_.defaultShown = true;
  v_.UMvib = DefaultStateCaption(s_, p);
  showParamKind(p);
  v_.TMIN = b.ChartMinSetting.inBounds(p) ? boundText(b.ChartMinSetting(p), s_.formats.decimalSeparator) : "";
  v_.TMAX = b.ChartMaxSetting.inBounds(p) ? boundText(b.ChartMaxSetting(p), s_.formats.decimalSeparator) : "";
  int t = typeOf(b, p);
  // A dynamic type is the plain type plus 10, so 17 marks the label of 7.
  if (t > 9) t -= 10;
  v_.markedType = std::find(kTypeLabels.begin(), kTypeLabels.end(), t) != kTypeLabels.end() ? t : -1;
}

void QuestionnaireEditor::showParamKind(int p) {
  switch (typeOf(s_.base, p)) {
    case 1: v_.naim4 = "ЧИСЛО"; break;
    case 5: v_.naim4 = "ТЕКСТ"; break;
    case 7: v_.naim4 = "ДАТА"; break;
    case 11: v_.naim4 = "последовательность ЧИСЕЛ"; break;
    case 15: v_.naim4 = "последовательность СТРОК"; break;
    case 17: v_.naim4 = "последовательность ДАТ"; break;
    // Other types, 0 and 10 among them, leave naim4 as focusNameRow cleared it.
    default: break;
  }
}

void QuestionnaireEditor::colourForms(int p) { v_.dynamicForm = typeOf(s_.base, p) > 9; }

// Refreshes the captions of the focused row alone. It takes the row from focusRow_ and the type
// from CurrentColumn, so the two must already agree. A redraw here would also drop the state
// focus.
void QuestionnaireEditor::typeCaptions() {
  const model::Base& b = s_.base;
  const int p = focusedParam();
  NameRowView& row = v_.rows[static_cast<std::size_t>(focusRow_)];
  const bool named = b.ParamNames.inBounds(p) && b.ParamNames(p).length() > 0;
  row.type = named ? std::string(model::typeWord(model::TypeNames, typeOf(b, p))) : std::string();
  row.form = named ? std::string(model::typeWord(model::TypeFormNames, typeOf(b, p))) : std::string();
}

void QuestionnaireEditor::T10_Click(int i) { focusNameRow(i); }

void QuestionnaireEditor::T10_GotFocus(int i) {
  if (i < 1 || i > kListRows) return;
  const model::Base& b = s_.base;
  const int p = v_.SC1 + i;
  // A row past the last slot hides its box and opens the capacity panel. Returning here also keeps
  // the reads of the bounds below within the slots.
  if (p > paramCapacity()) {
    v_.rows[static_cast<std::size_t>(i)].shown = false;
    s_.dialogs().message(kRaiseCapacityText);
    v_.UVEL = true;
    return;
  }
  for (int r = 1; r <= kListRows; ++r) v_.rows[static_cast<std::size_t>(r)].focused = r == i;
  v_.TMIN = boundText(b.ChartMinSetting(p), s_.formats.decimalSeparator);
  v_.TMAX = boundText(b.ChartMaxSetting(p), s_.formats.decimalSeparator);
}

// The walk's new row: focused, and its box given the focus.
void QuestionnaireEditor::focusAfterScroll(int i) {
  focusNameRow(i);
  // focusNameRow may have settled on another row than i, so the marks follow focusRow_.
  for (int r = 1; r <= kListRows; ++r) v_.rows[static_cast<std::size_t>(r)].focused = r == focusRow_;
  v_.focusName = focusRow_;
}

// The walk keeps the focus near the middle: where the list can scroll, it moves under a standing
// focus, and otherwise the focus moves by a row. The window is told through focusName which box to
// focus.
void QuestionnaireEditor::T10_KeyDown(int i, int key) {
  const int p = focusedParam();
  if (key == kKeyUp) {
    if (p <= 1) return;
    // From SC1 = 5 and row 10, Up scrolls to 4 and keeps row 10, so the focus goes from parameter
    // 15 to 14. From row 11 only the row changes.
    if (v_.SC1 > 0 && i <= 10) {
      SC1_Change(v_.SC1 - 1);
      focusAfterScroll(i);
    } else if (i > 1) {
      focusAfterScroll(i - 1);
    }
  } else if (key == kKeyDown) {
    if (p >= paramCapacity()) return;
    // The mirror case: from SC1 = 0 and row 10, Down scrolls to 1 and row 10 then holds parameter
    // 11.
    if (v_.SC1Shown && v_.SC1 < v_.SC1Max && i >= 10) {
      SC1_Change(v_.SC1 + 1);
      focusAfterScroll(i);
    } else if (i < kListRows) {
      focusAfterScroll(i + 1);
    }
  }
}

int QuestionnaireEditor::T10_KeyPress(int, int key, const std::string& text) {
  // The filter is given a copy; only the key it returns goes back to the window.
  std::string t = text;
  return services::FilterCardKey(0, key, t, s_.serviceState, s_.formats);
}

void QuestionnaireEditor::T10_KeyUp(int i, int key, const std::string& text) {
  if (i < 1 || i > kListRows) return;
  const int p = focusedParam();
  NameRowView& row = v_.rows[static_cast<std::size_t>(i)];
  if (key == kKeyEscape) {
    // Esc brings back the name as it stood when focusNameRow last ran for this row.
    writeName(p, nameAtFocus_);
    row.text = nameShown(p);
    return;
  }
  const std::string cleaned = quotesToApostrophes(text);
  // Only a key that changed the name brings an unused slot into use (an arrow that merely
  // walked there does not).
  if (p > s_.base.ParamCount && p <= paramCapacity() && cleaned != nameAtFocus_) {
    v_.Kont22 = false;
    // The count goes straight to p: with 12 in use, a name typed in slot 15 brings 13 and 14 into
    // use as well. It must be set before the check below, which would otherwise turn the new slot
    // away.
    s_.base.ParamCount = static_cast<std::int16_t>(p);
    ANN_Click(model::ParamType::Number);
  }
  if (p > s_.base.ParamCount) return;
  // Written after ANN_Click, whose redraw refills the row from the base.
  writeName(p, cleaned);
  v_.rows[static_cast<std::size_t>(focusRow_)].text = cleaned;
  typeCaptions();
}

void QuestionnaireEditor::T10_Change(int i, const std::string& text) {
  // A row being filled by redraw, or one without the focus, is not typing.
  if (nameTyping_ != 1 || i != focusRow_) return;
  const int p = focusedParam();
  if (p < 1 || p > paramCapacity()) return;
  model::Base& b = s_.base;
  // In a spare slot the name is stored without marking the base changed; T10_KeyUp decides whether
  // the slot comes into use.
  if (p <= b.ParamCount) writeName(p, text);
  else (fullNames() ? b.ParamFullNames : b.ParamNames)(p) = model::Cell::text(text);
  v_.rows[static_cast<std::size_t>(i)].text = text;
  v_.LPara = std::to_string(p) + " " + text;
}

void QuestionnaireEditor::T10_LostFocus(int) { nameTyping_ = 0; }

void QuestionnaireEditor::T10_MouseUp(int) { v_.Pan3 = true; }

void QuestionnaireEditor::T10_DblClick(int i) {
  if (i < 1 || i > kListRows) return;
  model::Base& b = s_.base;
  const int p = v_.SC1 + i;
  if (!b.CarryOverFlags.inBounds(p) || p > paramCapacity()) return;
  // Any value other than 1 counts as off and turns into 1.
  b.CarryOverFlags(p) = b.CarryOverFlags(p) == 1 ? 0 : 1;
  v_.rows[static_cast<std::size_t>(i)].carryOver = b.CarryOverFlags(p) == 1;
  markChanged();
}

void QuestionnaireEditor::Label44_Click(int i) {
  v_.nameVariant = i == 1 ? 1 : 0;
  redraw();
}

void QuestionnaireEditor::ANN_Click(int type) {
  const int p = focusedParam();
  model::Base& b = s_.base;
  if (p < 1 || !b.ParamTypes.inBounds(p)) return;
  v_.markedType = type;
  // Storing the plain code also ends a dynamic form: choosing 5 for a parameter of type 15 leaves
  // 5. DIN_1_Click then brings the form mark and captions in line.
  b.ParamTypes(p) = static_cast<std::int16_t>(type);
  markChanged();
  DIN_1_Click();
  redraw();
}

// Returns the parameter to the single-value form, 15 becoming 5. A plain type stays as it is and
// does not mark the base changed.
void QuestionnaireEditor::DIN_1_Click() {
  const int p = focusedParam();
  model::Base& b = s_.base;
  if (p < 1 || !b.ParamTypes.inBounds(p)) return;
  if (b.ParamTypes(p) > 9) {
    b.ParamTypes(p) = static_cast<std::int16_t>(b.ParamTypes(p) - 10);
    markChanged();
  }
  colourForms(p);
  typeCaptions();
}

void QuestionnaireEditor::DIN_n_Click() {
  const int p = focusedParam();
  model::Base& b = s_.base;
  if (p < 1 || !b.ParamTypes.inBounds(p)) return;
  const int t = b.ParamTypes(p);
  // Only these four types have a dynamic form. The test also stops a type that is already dynamic,
  // such as 11, so 10 is not added twice.
  if (t != 0 && t != 1 && t != 5 && t != 7) {
    s_.dialogs().message(kNoDynamicFormText);
    return;
  }
  b.ParamTypes(p) = static_cast<std::int16_t>(t + 10);
  markChanged();
  colourForms(p);
  typeCaptions();
}

int QuestionnaireEditor::TMIN_KeyPress(int key, const std::string& text) {
  return services::FilterNumberKey(key, text, s_.formats);
}

void QuestionnaireEditor::TMIN_KeyUp(const std::string& text) { storeBound(s_.base.ChartMinSetting, text); }

void QuestionnaireEditor::TMAX_KeyUp(const std::string& text) { storeBound(s_.base.ChartMaxSetting, text); }

// A bound is stored only when its box holds a number.
void QuestionnaireEditor::storeBound(model::Vec<float>& bounds, const std::string& text) {
  const int p = focusedParam();
  if (!bounds.inBounds(p)) return;
  // When the text yields no number the former bound stays in the base.
  if (const auto v = model::parseNumber(text, s_.formats.numberInputSeparator)) {
    bounds(p) = static_cast<float>(*v);
    markChanged();
  }
}

void QuestionnaireEditor::Ucas_Click() { changeNameCase(true); }

void QuestionnaireEditor::Komm23_Click() { changeNameCase(false); }

void QuestionnaireEditor::changeNameCase(bool upper) {
  const int p = focusedParam();
  if (p < 1 || !s_.base.ParamNames.inBounds(p)) return;
  auto& names = fullNames() ? s_.base.ParamFullNames : s_.base.ParamNames;
  // Works on the cell of the variant shown, without the fallback to the short name. An empty full
  // name therefore stays empty and does not mark the base changed.
  writeName(p, changeCase(textOf(names(p)), upper));
  redraw();
}

// ---- the menu of states ----

void QuestionnaireEditor::SC2_Change(int value) {
  v_.SC2 = std::clamp(value, 0, std::max(0, v_.SC2Max));
  refillStates();
}

// Fills the state rows of the focused parameter from SC2 on and hides those past MenuRowCount.
// stateFocusRow_ is kept, so a command can refill and still know its row, but typing is not
// accepted again until focusStateRow runs.
void QuestionnaireEditor::refillStates() {
  stateTyping_ = 0;
  const int p = focusedParam();
  stateRowsShown_ = std::min<int>(s_.base.MenuRowCount, kListRows);
  for (int i = 1; i <= kListRows; ++i) {
    StateRowView& row = v_.states[static_cast<std::size_t>(i)];
    row.shown = i <= stateRowsShown_;
    const int k = v_.SC2 + i;
    row.number = row.shown ? std::to_string(k) : std::string();
    row.text = row.shown ? stateShown(p, k) : std::string();
    row.focused = row.shown && i == stateFocusRow_;
  }
  v_.SC2Shown = s_.base.MenuRowCount > kListRows;
}

// Starts editing a state: its text goes to the long box and is kept for Esc. The long box text
// comes from the row on view, so the rows must have been refilled first.
void QuestionnaireEditor::focusStateRow(int i) {
  if (i < 1 || i > stateRowsShown_) return;
  stateTyping_ = 1;
  // Filling T111 must not count as typing; T111_Click raises this flag.
  longTextTyping_ = 0;
  stateFocusRow_ = i;
  v_.T111 = v_.states[static_cast<std::size_t>(i)].text;
  v_.T111K = true;
  stateAtFocus_ = stateShown(focusedParam(), focusedState());
  for (int r = 1; r <= kListRows; ++r) v_.states[static_cast<std::size_t>(r)].focused = r == i;
}

void QuestionnaireEditor::T11_Click(int i) { focusStateRow(i); }

int QuestionnaireEditor::T11_KeyPress(int key, const std::string& text) { return T10_KeyPress(0, key, text); }

void QuestionnaireEditor::T11_KeyUp(int i, int key, const std::string& text) {
  if (i < 1 || i > kListRows || stateFocusRow_ < 1) return;
  StateRowView& row = v_.states[static_cast<std::size_t>(i)];
  if (key == kKeyEscape) {
    // Esc restores the base, the row and the long box together, since all three show the same
    // state.
    writeState(focusedState(), stateAtFocus_);
    row.text = stateAtFocus_;
    v_.T111 = stateAtFocus_;
    return;
  }
  const std::string cleaned = quotesToApostrophes(text);
  writeState(focusedState(), cleaned);
  row.text = cleaned;
}

void QuestionnaireEditor::T11_Change(int i, const std::string& text) {
  if (stateTyping_ != 1 || i != stateFocusRow_) return;
  const std::string cleaned = quotesToApostrophes(text);
  writeState(focusedState(), cleaned);
  v_.states[static_cast<std::size_t>(i)].text = cleaned;
}

void QuestionnaireEditor::T11_LostFocus(int i) {
  // stateFocusRow_ stays set, so the move, insert and delete buttons and the long box still know
  // their state after the row box loses the focus.
  stateTyping_ = 0;
  if (i >= 1 && i <= kListRows) v_.states[static_cast<std::size_t>(i)].focused = false;
}

// The Up and Down walk of the state rows; true when the focus moved to another state.
bool QuestionnaireEditor::stateWalk(int i, int key) {
  const int k = v_.SC2 + i;
  if (key == kKeyUp) {
    if (k <= 1) return false;
    // The same middle rule as in T10_KeyDown: with SC2 = 3, Up from row 10 scrolls to 2 and the
    // focus goes from state 13 to 12. SC2_Change drops the typing flag, which focusStateRow sets
    // again.
    if (v_.SC2 > 0 && i <= 10) {
      SC2_Change(v_.SC2 - 1);
      focusStateRow(i);
    } else {
      focusStateRow(i - 1);
    }
    // The focus is asked for on the row box, so a walk begun in the long box ends in the list.
    v_.focusState = stateFocusRow_;
    return true;
  }
  if (key == kKeyDown) {
    if (k >= s_.base.MenuRowCount) return false;
    if (v_.SC2 < v_.SC2Max && i >= 10 && v_.SC2Shown) {
      SC2_Change(v_.SC2 + 1);
      focusStateRow(i);
    } else if (i < stateRowsShown_) {
      focusStateRow(i + 1);
    } else {
      return false;
    }
    v_.focusState = stateFocusRow_;
    return true;
  }
  return false;
}

void QuestionnaireEditor::T11_KeyDown(int i, int key) { stateWalk(i, key); }

void QuestionnaireEditor::T111_Change(const std::string& text) {
  // Text counts only between T111_Click and the loss of focus or a move to another state.
  if (stateFocusRow_ < 1 || longTextTyping_ != 1) return;
  const std::string cleaned = quotesToApostrophes(text);
  v_.T111 = cleaned;
  v_.states[static_cast<std::size_t>(stateFocusRow_)].text = cleaned;
  writeState(focusedState(), cleaned);
}

void QuestionnaireEditor::T111_KeyUp(int key, const std::string& text) {
  if (stateFocusRow_ < 1) return;
  StateRowView& row = v_.states[static_cast<std::size_t>(stateFocusRow_)];
  if (key == kKeyEscape) {
    writeState(focusedState(), stateAtFocus_);
    v_.T111 = stateAtFocus_;
    row.text = stateAtFocus_;
    return;
  }
  // Only the view is updated here; T111_Change is what stores ordinary typing in the base.
  const std::string cleaned = quotesToApostrophes(text);
  v_.T111 = cleaned;
  row.text = cleaned;
}

void QuestionnaireEditor::T111_KeyDown(int key) {
  if (stateFocusRow_ >= 1) stateWalk(stateFocusRow_, key);
}

void QuestionnaireEditor::T111_LostFocus() {
  longTextTyping_ = 0;
  v_.T111K = false;
}

void QuestionnaireEditor::Komm10_Click() {
  const int k = focusedState();
  if (stateFocusRow_ < 1 || k >= s_.base.MenuRowCount) return;
  if (!MoveMenuState(s_, focusedParam(), k, +1)) return;
  markChanged();
  // Refilled before the walk because focusStateRow copies the long text and the Esc text afresh,
  // and the long text comes from the rows; stale rows would give it the wrong state. The walk then
  // takes the focus down along with the moved state.
  refillStates();
  stateWalk(stateFocusRow_, kKeyDown);
  refillStates();
}

// The same steps as Komm10_Click, with the walk going up; the first state has nowhere to go.
void QuestionnaireEditor::Komm11_Click() {
  const int k = focusedState();
  if (stateFocusRow_ < 1 || k <= 1) return;
  if (!MoveMenuState(s_, focusedParam(), k, -1)) return;
  markChanged();
  refillStates();
  stateWalk(stateFocusRow_, kKeyUp);
  refillStates();
}

void QuestionnaireEditor::Komm12_Click() {
  if (stateFocusRow_ < 1) return;
  // A refusal by the helper leaves both the changed mark and the list alone.
  if (!InsertMenuState(s_, focusedParam(), focusedState())) return;
  markChanged();
  refillStates();
}

void QuestionnaireEditor::Komm13_Click() {
  if (stateFocusRow_ < 1) return;
  if (!DeleteMenuState(s_, focusedParam(), focusedState())) return;
  markChanged();
  refillStates();
}

void QuestionnaireEditor::Com9_Click() {
  if (PasteStateColumn(s_, clipboard_, focusedParam())) markChanged();
  refillStates();
}

void QuestionnaireEditor::UMvib_Click() {
  const int p = focusedParam();
  if (p < 1) return;
  CycleDefaultState(s_, p);
  v_.UMvib = DefaultStateCaption(s_, p);
  markChanged();
}

// ---- row commands and capacity ----

void QuestionnaireEditor::Label5_Click() {
  if (focusRow_ < 2) return;
  // Kept before the walk, which moves CurrentColumn. For parameter 7 the focus first goes to 6,
  // then 7 and 6 change places, so the same parameter stays focused.
  const int p = focusedParam();
  T10_KeyDown(focusRow_, kKeyUp);
  if (!MoveParameterRow(s_, p, -1)) return;
  markChanged();
  redraw();
  v_.focusName = focusRow_;
}

void QuestionnaireEditor::Label6_Click() {
  const int p = focusedParam();
  if (p >= paramCapacity()) return;
  // As in Label5_Click the focus moves first and the parameter follows, here to p + 1.
  T10_KeyDown(focusRow_, kKeyDown);
  if (!MoveParameterRow(s_, p, +1)) return;
  markChanged();
  redraw();
  v_.focusName = focusRow_;
}

void QuestionnaireEditor::Label7_Click() {
  v_.Vstt = true;
  // Vst1 is for display; VSTcom_Click inserts before the parameter focused at the time it runs.
  v_.Vst1 = std::to_string(focusedParam());
}

void QuestionnaireEditor::VSTcom_Click() {
  const double count = model::leadingNumber(v_.KolVst);
  // The range is tested on the double, since converting one that does not fit an int is undefined.
  // Fractions are cut, 2.7 giving 2, and anything out of range becomes 0, which
  // InsertParameterRows refuses, leaving the panel open.
  const int c = count >= 1 && count <= paramCapacity() ? static_cast<int>(count) : 0;
  if (!InsertParameterRows(s_, focusedParam(), c)) return;
  markChanged();
  redraw();
  v_.focusName = focusRow_;
  v_.Vstt = false;
}

void QuestionnaireEditor::Label8_Click() {
  v_.UDDAL = true;
  v_.Text1 = v_.Text2 = std::to_string(focusedParam());
}

void QuestionnaireEditor::UDcom_Click() {
  const double f = model::leadingNumber(v_.Text1), l = model::leadingNumber(v_.Text2);
  // A number out of range becomes 0, and DeleteParameterRows refuses a range that begins or ends
  // there.
  auto whole = [this](double x) { return x >= 1 && x <= paramCapacity() ? static_cast<int>(x) : 0; };
  if (!DeleteParameterRows(s_, whole(f), whole(l))) return;
  markChanged();
  redraw();
  // The slot that held the first deleted parameter now holds the one that followed the range. With
  // SC1 = 10 and f = 15 it is row 5, which takes the focus; if it is out of view the focused row
  // stays.
  const int row = whole(f) - v_.SC1;
  if (row >= 1 && row <= 19) {
    focusNameRow(row);
    v_.focusName = row;
  }
  redraw();
  v_.UDDAL = false;
}

void QuestionnaireEditor::CopStr_Click() {
  // CopyParameter takes just the session and the number, so the chosen parts are put into the
  // service state before the call.
  for (int part = 1; part <= 3; ++part)
    s_.serviceState.CopyParamParts[static_cast<std::size_t>(part)] =
        static_cast<std::int16_t>(v_.Vibch[static_cast<std::size_t>(part)] == 1 ? 1 : 0);
  services::CopyParameter(s_, focusedParam());
}

void QuestionnaireEditor::VpisCopp_Click() {
  const int p = focusedParam();
  if (p < 1 || p > paramCapacity()) return;
  services::PasteParameter(s_, p);
  markChanged();
  redraw();
}

void QuestionnaireEditor::Komm1_Click() {
  if (!services::IncreaseCapacity(s_, v_.Text14, v_.Text15)) return;
  // The increase has already saved the base, so Form_Unload has nothing to offer until another
  // edit follows.
  changed_ = false;
  v_.SC1Max = std::max(1, paramCapacity() - kListRows);
  ANKK_Click();
  v_.UVEL = false;
  v_.LabKA = std::to_string(s_.base.ParamCount);
  v_.LabKR = std::to_string(s_.base.RecordCount);
  // The new capacity may have passed 20 rows, so the scroll bar's visibility and range are worked
  // out again.
  Form_Resize();
}

// The reserve is stored on each key while the box text is left alone; Text12_LostFocus replaces it
// with the text the service returns.
void QuestionnaireEditor::Text12_KeyUp(const std::string& text) {
  services::setReserveFromText(s_.base, services::Reserve::Params, text);
}

void QuestionnaireEditor::Text13_KeyUp(const std::string& text) {
  services::setReserveFromText(s_.base, services::Reserve::Records, text);
}

void QuestionnaireEditor::Text12_LostFocus(const std::string& text) {
  v_.Text12 = services::reserveShownOnLeaving(s_, services::Reserve::Params, text);
}

void QuestionnaireEditor::Text13_LostFocus(const std::string& text) {
  v_.Text13 = services::reserveShownOnLeaving(s_, services::Reserve::Records, text);
}

}  // namespace design
