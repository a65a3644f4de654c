/*
 * Turns the stored colour, picture, frame and font settings into what the record card shows, and
 * edits them from the appearance window. CVETA_ALL and ZZas only read the base settings and return
 * a plain plan; the card host paints it, so a setting must be stored before its plan is built. The
 * editor's handlers follow that path: store the value in the session, mirror it in the window's
 * model where it has a field there, then ask the card to repaint, resize or unload. A background
 * picture is checked in memory before the card's own picture file is touched.
 */
#include "design/card_appearance.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "design/card_settings_saves.h"
#include "model/atomic_file.h"
#include "model/card_colours.h"
#include "model/cp1251.h"
#include "model/number_text.h"
#include "model/session.h"
#include "services/card_state.h"

namespace design {
namespace {

namespace fs = std::filesystem;

std::optional<std::uint32_t> colour(const model::Cell& c) { return model::colourNumber(c); }

// A later colour overrides an earlier one; an empty one is skipped.
Colours over(Colours first, const Colours& then) {
  if (then.back) first.back = then.back;
  if (then.fore) first.fore = then.fore;
  return first;
}

// Text that holds no number gives 0. Rounding is to the nearest whole number, with halves going to
// the even one in the default mode, so "2,5" gives 2 and "3.5" gives 4. The clamp comes before the
// cast because a value outside the 16-bit range could not be converted: "40000" becomes 32767.
std::int16_t widthOf(const std::string& text) {
  const auto v = model::parseNumberPointOrComma(model::trimLeft(text));
  if (!v) return 0;
  return static_cast<std::int16_t>(std::clamp(std::nearbyint(*v), -32768.0, 32767.0));
}

// The file system is asked first, since two different spellings can lead to one file. When it
// cannot tell, for instance because the target does not exist yet, the names are compared as text
// without regard to case.
bool sameName(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  return model::upperText(a) == model::upperText(b);
}

// A whole JPEG picture: the start marker, its segments each within the file up to the scan,
// and the end marker after the scan's data. A file cut off on its way (a broken copy, a
// download that stopped) fails, as would a file that merely starts like a picture.
bool isJpeg(const std::string& bytes) {
  // A plain char may be signed, and then 0xFF would read as -1 and never match a marker.
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t n = bytes.size();
  if (n < 4 || at(0) != 0xFF || at(1) != 0xD8) return false;
  std::size_t i = 2;
  for (;;) {
    // Four bytes must be left: the two of the marker and the two of its length, which are read
    // below without another check.
    if (i + 4 > n || at(i) != 0xFF) return false;
    const unsigned char marker = at(i + 1);
    // Moves one byte only, so the second 0xFF can itself be the start of the marker.
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers carry no length, so the step below cannot pass over them; one standing before
    // the scan fails the file.
    if (marker == 0xD9 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) return false;
    // High byte first, and the length counts its own two bytes but not the marker: 00 10 is 16, so
    // the next segment starts 18 bytes on. Less than 2 is therefore impossible in a sound file.
    const std::size_t length = static_cast<std::size_t>(at(i + 2)) << 8 | at(i + 3);
    if (length < 2 || i + 2 + length > n) return false;
    i += 2 + length;
    if (marker == 0xDA) break;  // the scan's data follows
  }
  // The end marker after the scan (inside the scan's data a 0xFF byte is always followed by 0
  // or a restart marker, so this is the picture's end; what some cameras append may follow).
  const std::size_t end = bytes.rfind("\xFF\xD9");
  // An end marker found before the scan's data, such as that of a small preview held inside a
  // segment, does not count.
  return end != std::string::npos && end >= i;
}

constexpr const char* kNotAPicture = "Файл не является картинкой JPEG - фон-картинка не изменена";
constexpr const char* kPictureNotCopied = "Картинку не удалось записать в папку программы - фон-картинка не изменена";

}  // namespace

// Returns the settings cell itself, so assigning to the result changes the setting. A number
// outside 1..10 lands on the cell of slot 10, which is why LabCvet_Click checks the range first.
model::Cell& colourSlot(model::Session& s, int slot) {
  auto& c = s.baseSettings;
  switch (slot) {
    case 1: return c.MenuBackColour;
    case 2: return c.MenuForeColour;
    case 3: return c.CardBackColour;
    case 4: return c.CardForeColour;
    case 5: return c.InputBackColour;
    case 6: return c.InputForeColour;
    // The data pair breaks the order of the others: 7 is its text, 8 its background.
    case 7: return c.DataForeColour;
    case 8: return c.DataBackColour;
    case 9: return c.MarkerBackColour;
    default: return c.MarkerForeColour;
  }
}

// Builds the whole skin anew from the five stored pairs and paints nothing itself. A colour that
// is not set stays empty and leaves that control as it is.
CardSkin CVETA_ALL(const model::Session& s) {
  const auto& c = s.baseSettings;
  const Colours menu{colour(c.MenuBackColour), colour(c.MenuForeColour)};
  const Colours card{colour(c.CardBackColour), colour(c.CardForeColour)};
  const Colours input{colour(c.InputBackColour), colour(c.InputForeColour)};
  const Colours data{colour(c.DataBackColour), colour(c.DataForeColour)};
  const Colours marker{colour(c.MarkerBackColour), colour(c.MarkerForeColour)};
  CardSkin k;
  k.editorListBack = 0xFFFFFFu;
  k.editorDateBack = marker.back;
  k.documentsPanel = marker.back;
  k.listGridsSelection = marker;
  // The indexes are the slot numbers of colourSlot. Both labels of a pair get the full pair, so a
  // change of one colour shows on two labels.
  k.colourLabels[9] = k.colourLabels[10] = marker;
  k.colourLabels[1] = k.colourLabels[2] = menu;
  k.colourLabels[3] = k.colourLabels[4] = card;
  // Not painted by the card; each shows its own pair.
  k.colourLabels[5] = k.colourLabels[6] = input;
  k.colourLabels[7] = k.colourLabels[8] = data;
  // The menu colours win and the card colours fill the gaps: with only a menu text colour set, the
  // list keeps the card's background.
  k.pageList = over(card, menu);
  k.pageListSelection = marker;
  k.pageMenuPanel = card;
  k.quickSearch = menu;
  k.recordNumber = marker;
  // Only the text colour is laid over the marker pair; if the input text colour is empty, the
  // marker's own stays.
  k.dayCounter = over(marker, Colours{std::nullopt, input.fore});
  k.listGrids = card;
  k.listGridsEmptyBack = card.back;
  k.bottomBar = menu;
  k.pageUnderline = menu.fore;
  k.nameLabels = card;
  k.window = card;
  k.commandCaptions = card.fore;
  k.editorBox = over(card, input);
  k.editFrames = input;
  k.hoverFrames = data;
  k.entryBoxes = input;
  k.calendarBack = input.back;
  k.valueLabels = data;
  k.endMarkers = input;
  return k;
}

std::string backgroundPicturePath(const model::Session& s) { return s.paths().programFolderSlash() + "vortela.jpg"; }

// Reads the settings and looks for the picture file, but changes nothing; the caller hands the
// plan to the card.
BackgroundPlan ZZas(const model::Session& s) {
  const auto& c = s.baseSettings;
  BackgroundPlan plan;
  plan.miniBackground = c.HideMiniBackground != 1;
  plan.hideStartHint = c.HideCardStartHint > 0;
  plan.namesOpaque = c.CardTextBackOn != 0;
  plan.valuesOpaque = c.DataBackOn != 0;
  // This holds even when there is no picture file: pictureToLoad then stays empty and the card
  // shows the picture it already has.
  if (c.HideCardPicture <= 0) {
    plan.showPicture = true;
    plan.hideBottomBar = true;
  }
  const std::string picture = backgroundPicturePath(s);
  std::error_code ec;
  // With the error code passed in, a file that cannot be examined counts as absent instead of
  // throwing.
  if (!fs::is_regular_file(picture, ec) || c.HideCardPicture > 0) return plan;
  plan.pictureToLoad = picture;
  plan.showPicture = true;
  plan.hideBottomBar = true;
  return plan;
}

bool chooseBackgroundPicture(model::Session& s, CardDesignHost& card) {
  model::FileDialogRequest request;
  request.filter = "Картинки (*.jpg)|*.jpg";
  request.initialFolder = s.paths().programFolder();
  const std::string chosen = s.dialogs().fileDialog(request).path;
  const std::string target = backgroundPicturePath(s);
  std::error_code ec;
  // Leaving here on the card's own file keeps the picture from being copied onto itself.
  if (chosen.empty() || !fs::is_regular_file(chosen, ec) || sameName(chosen, target)) return false;
  std::string bytes;
  // A failed read leaves no bytes, which isJpeg refuses for being too short, so it ends in the
  // same message as a file of another kind.
  try {
    bytes = model::readFileContents(chosen);
  } catch (const std::exception&) { bytes.clear(); }
  if (!isJpeg(bytes)) {
    s.dialogs().message(kNotAPicture);
    return false;
  }
  if (!model::replaceFileContents(target, bytes)) {
    s.dialogs().message(kPictureNotCopied);
    return false;
  }
  // The plan is made after the copy so that it finds the new file. While the picture is hidden by
  // the setting, the file is replaced but the plan names nothing to load.
  card.applyBackground(ZZas(s));
  return true;
}

// The setting goes first because ZZas reads it. The appearance window passes false for saveAtOnce
// and leaves the writing to its save buttons.
void hideCardPicture(model::Session& s, CardDesignHost& card, int value, bool saveAtOnce) {
  s.baseSettings.HideCardPicture = static_cast<std::int16_t>(value);
  card.showPicture(value != 1);
  card.applyBackground(ZZas(s));
  if (saveAtOnce) card.saveCardSettings(true);
}

// ---- the appearance window ----

AppearanceEditor::AppearanceEditor(model::Session& s, CardDesignHost& card) : s_(s), card_(card) {}

void AppearanceEditor::Form_Load() {
  auto& c = s_.baseSettings;
  // Brings the setting to 0 or 1 before it is used; anything but 1 means the forecast box is
  // shown.
  if (c.HideForecastButton != 1) c.HideForecastButton = 0;
  card_.showForecastBox(c.HideForecastButton != 1);
  // Any value other than 0 ticks the box, so -1 and 2 both show as 1.
  const auto set = [&](AppearanceBox b, int v) { m_.boxes[static_cast<std::size_t>(b)] = v != 0 ? 1 : 0; };
  set(AppearanceBox::CFonA, c.CardTextBackOn);
  set(AppearanceBox::CFonB, c.DataBackOn);
  set(AppearanceBox::Czast, c.HideCardPicture);
  set(AppearanceBox::Cpodl, c.HideMiniBackground);
  set(AppearanceBox::chhh2, c.CardFrameOn);
  set(AppearanceBox::chhh2M, c.MenuFrameOn);
  set(AppearanceBox::VKL_EXL, c.ExcelTemplatesOn);
  set(AppearanceBox::Cxlsx, c.XlsxTemplates);
  set(AppearanceBox::PSpecForm, c.SpecialFormFlag);
  m_.TWram0 = std::to_string(c.CardFrameWidth);
  m_.TWramM = std::to_string(c.MenuFrameWidth);
  // The name font comes from the card, as the font in force, while the data font comes from the
  // settings.
  m_.TfonA = card_.nameFontName();
  m_.TfonB = c.CardDataFont;
}

void AppearanceEditor::Form_Activate() { s_.cardState.AppearanceSettingsOpen = 1; }
void AppearanceEditor::Form_Unload() { s_.cardState.AppearanceSettingsOpen = 0; }

void AppearanceEditor::LabCvet_Click(int slot) {
  // Without this check colourSlot would hand out slot 10 for a wrong number, and its colour would
  // be overwritten.
  if (slot < 1 || slot > 10) return;
  model::Cell& target = colourSlot(s_, slot);
  const auto chosen = s_.dialogs().chooseColour(model::colourNumber(target).value_or(0));
  // A cancelled dialog changes nothing.
  if (!chosen) return;
  target = model::colourCell(*chosen);
  card_.applySkin(CVETA_ALL(s_));
  s_.dialogs().message(kReloadCard);
  card_.unloadCard();
}

// The two fixed colours are set after the reset, so they stand whatever the reset put in their
// cells. Unlike a single colour choice, this repaints the card without unloading it.
void AppearanceEditor::LabCvet0_Click() {
  auto& c = s_.baseSettings;
  model::ResetColours(s_);
  c.DataBackColour = model::colourCell(0xFFFFFFu);
  c.MarkerBackColour = model::colourCell(0x40C0u);
  card_.applySkin(CVETA_ALL(s_));
}

// Stores one box as 0 or 1 in the model and in its setting, then refreshes only what depends on
// it. Nothing is written to a file here.
void AppearanceEditor::box(AppearanceBox control, int value) {
  auto& c = s_.baseSettings;
  value = value != 0 ? 1 : 0;
  m_.boxes[static_cast<std::size_t>(control)] = value;
  const auto v = static_cast<std::int16_t>(value);
  switch (control) {
    case AppearanceBox::CFonA:
      c.CardTextBackOn = v;
      card_.applyBackground(ZZas(s_));
      break;
    case AppearanceBox::CFonB:
      c.DataBackOn = v;
      card_.applyBackground(ZZas(s_));
      break;
    case AppearanceBox::Czast: hideCardPicture(s_, card_, value, false); break;
    case AppearanceBox::Cpodl:
      c.HideMiniBackground = v;
      card_.showMiniBackground(value != 1);
      card_.resize();
      break;
    case AppearanceBox::chhh2:
      c.CardFrameOn = v;
      card_.resize();
      break;
    case AppearanceBox::chhh2M: c.MenuFrameOn = v; break;
    case AppearanceBox::VKL_EXL:
      c.ExcelTemplatesOn = v;
      card_.resize();
      break;
    case AppearanceBox::Cxlsx:
      c.XlsxTemplates = v;
      // The extension is kept apart from the setting, so both must change together.
      s_.cardState.TemplateExtension = value == 1 ? ".xlsx" : ".xls";
      break;
    case AppearanceBox::PSpecForm: c.SpecialFormFlag = v; break;
  }
}

// The box keeps the text as typed while the setting gets the number: "abc" stays visible and 0 is
// stored.
void AppearanceEditor::TWram0_KeyUp(const std::string& text) {
  m_.TWram0 = text;
  s_.baseSettings.CardFrameWidth = widthOf(text);
}

void AppearanceEditor::TWramM_KeyUp(const std::string& text) {
  m_.TWramM = text;
  s_.baseSettings.MenuFrameWidth = widthOf(text);
}

void AppearanceEditor::TfonA_Click() {
  // Remembers which font box the shared list serves; ComboFont_MouseUp reads it when a font is
  // picked.
  m_.FontListTarget = 0;
  m_.fontListShown = true;
}

void AppearanceEditor::TfonB_Click() {
  m_.FontListTarget = 1;
  m_.fontListShown = true;
}

void AppearanceEditor::ComboFont_MouseUp(const std::string& text) {
  // Goes through the typing handlers, so a picked font and a typed one are stored the same way.
  if (m_.FontListTarget == 0) TfonA_KeyUp(text);
  else TfonB_KeyUp(text);
  m_.fontListShown = false;
}

void AppearanceEditor::TfonA_KeyUp(const std::string& text) {
  m_.TfonA = text;
  s_.baseSettings.CardNameFont = text;
}

void AppearanceEditor::TfonB_KeyUp(const std::string& text) {
  m_.TfonB = text;
  s_.baseSettings.CardDataFont = text;
}

AppearanceAfter AppearanceEditor::inisave_Click() {
  // Nothing is written while the reset holds the settings files back.
  writeCardSettings(s_, card_, true);
  card_.unloadCard();
  return AppearanceAfter::Close;
}

// The save for all comes first, and if it fails the card's own settings are not written and the
// card stays loaded.
AppearanceAfter AppearanceEditor::savee_Click() {
  if (!saveBaseForAll(s_)) return AppearanceAfter::Nothing;
  writeCardSettings(s_, card_, true);
  s_.dialogs().message(kSavedForAll);
  card_.unloadCard();
  return AppearanceAfter::Nothing;
}

AppearanceAfter AppearanceEditor::ComSBROS_Click() {
  resetCardSettingsFile(s_);
  s_.dialogs().message(resetMessage());
  card_.unloadCard();
  return AppearanceAfter::Nothing;
}

AppearanceAfter AppearanceEditor::Image2_Click() {
  auto& o = s_.windowOptions;
  auto& card = s_.cardState;
  // The earlier value is kept and put back, not simply cleared, so a suspension already in force
  // outlasts this click.
  const std::uint8_t suspended = o.ResizeSuspended;
  o.ResizeSuspended = 1;
  // The mode is on for this one relayout only: it must be set before the call and cleared after
  // it.
  card.FieldAdjustMode = model::Cell::number(1);
  card_.relayout();
  card.FieldAdjustMode = model::Cell::number(0);
  // The card lays itself out on resizing again.
  o.ResizeSuspended = suspended;
  return AppearanceAfter::CloseOfferSave;
}

}  // namespace design
