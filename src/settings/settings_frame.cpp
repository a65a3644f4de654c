/*
 * Carries the settings window from load to close: a fixed table says what each section shows,
 * sizes are worked out in twips, and the results go to the view, while the settings themselves
 * stay in the session. The load has to come before the close, because the close compares the
 * base's description with the texts kept at the load. The lock is set by lockIfNeeded, lifted by
 * Toxr_KeyUp and consulted by rightsAccepted.
 */
#include "settings/settings_frame.h"

#include <array>

#include "model/form_settings.h"
#include "model/session.h"
#include "model/twips.h"
#include "services/card_pages.h"
#include "services/card_state.h"
#include "services/settings_gate.h"
#include "settings/page_set_editor.h"
#include "settings/save_changes.h"

namespace settings {

namespace {

// The load, the geometry lookup and the save must share this key, or the close would compare the
// window with another entry.
constexpr const char* kFormKey = "NASTR_NAUKA";

// settingsSection uses the section number as a position here, so row n must carry index n.
constexpr std::array<SectionRow, kSectionCount> kSections{{
    {0, "Общие настройки", 0, "ОБЩИЕ НАСТРОЙКИ СИСТЕМЫ", true},
    {1, "Защита + ПАРОЛИ", 4, "ЗАЩИТА И ПАРОЛИ", true},
    {2, "Настройки МУЛЬТИ-ФОРМЫ АНКЕТ и ГРАФИКОВ", 2, "ОБЩИЕ НАСТРОЙКИ АНКЕТНОЙ ФОРМЫ ВЕДЕНИЯ ДАННЫХ", true},
    {3, "Меню МУЛЬТИ-ФОРМЫ АНКЕТ и ГРАФИКОВ", 3, "НАСТРОЙКА  М Е Н Ю  АНКЕТНОЙ ФОРМЫ ВЕДЕНИЯ ДАННЫХ", true},
    {4, "Защита - ПАРОЛИ", 4, "ЗАЩИТА И ПАРОЛИ", true},
    {5, "Оплата типа ОМС (мед)", 5, nullptr, true},
    {6, "EXPORT данных и документов", 6, nullptr, true},
    {7, "EXPORT (ZRT)", 7, nullptr, false},
    {8, "", -1, nullptr, false},
    {9, "Настройка ПЕЧАТИ ДОКУМЕНТОВ", -1, nullptr, true},
    {10, "JS2", -1, nullptr, false},
    {11, "Анкетый", -1, nullptr, false},
    {12, "Табличный", -1, nullptr, false},
}};

}  // namespace

std::span<const SectionRow> settingsSections() { return kSections; }

const SectionRow* settingsSection(int index) {
  if (index < 0 || index >= kSectionCount) return nullptr;
  return &kSections[static_cast<std::size_t>(index)];
}

// The panel gets the window height less 700 and the window adds the 700 back, so the height stays
// as it was. With offset 3000 and height 11000, the panel is 10300 high at left 3100 and the
// window 17400 wide.
PanelPlacement NastrRazm(int offset, int windowHeight) {
  PanelPlacement p;
  p.panel = {offset + 100, 100, kPanelWidth, windowHeight - 700};
  p.windowWidth = offset + kPanelWidth + 400;
  p.windowHeight = p.panel.height + 700;
  return p;
}

ResizePlan resizePlan(int width, int height, int fullHdLayout, bool loaded, bool minimisedOrMaximised) {
  ResizePlan r;
  if (!loaded || minimisedOrMaximised) return r;
  r.ignore = false;
  if (width > model::kMaxTwips) r.width = model::kMaxTwips;
  (void)height;
  const int tall = fullHdLayout == 1 ? 1 : 0;
  // The requested height is dropped, as the window has just two. The tall layout gives 14680, with
  // pictTop 2040 and panelHeight 13880; the ordinary one gives 11000, 200 and 10200.
  r.height = kWindowHeight + (kTallWindowHeight - kWindowHeight) * tall;
  r.pictTop = 200 + 1840 * tall;
  r.panelHeight = r.height - 800;
  // Judged by the cut width if there was a cut. At the strip's own 3210 the panel width stays
  // empty.
  if (r.width.value_or(width) > 3500) r.panelWidth = kPanelWidth;
  r.grid3Height = r.height - 2000;
  r.grid4Height = r.height - 2700;
  r.footTop = r.height - 1400;
  return r;
}

// The row is fetched before 1 becomes 4, so section 1 is framed under its own label although 4 is
// returned. A number outside the table comes back unchanged and the view is not touched.
int SettingsFrame::S_NASTR_NAUKA(int jj) {
  const SectionRow* row = settingsSection(jj);
  if (row == nullptr) return jj;
  view_.frameSectionLabel(jj);
  view_.hidePanels();
  if (jj > 7) {
    view_.setWindowWidth(kStripOnlyWidth);
  } else {
    // Opening a section changes nothing: the close compares what the base describes with
    // what it described at the opening.
    if (jj == 1) jj = 4;
    const PanelPlacement p = NastrRazm(s_.shellState.SettingsWindowOffset, view_.windowHeight());
    view_.setWindowWidth(p.windowWidth);
    view_.setWindowHeight(p.windowHeight);
    view_.showPanel(row->panel, p.panel);
  }
  if (row->windowCaption != nullptr) view_.setCaption(row->windowCaption);
  switch (jj) {
    case 0: view_.showGeneralCounts(); break;
    case 8: view_.openDocumentWindow(0, false); break;
    case 9: view_.openDocumentWindow(1, true); break;
    case 10: view_.openDocumentWindow(2, false); break;
    case 11:
      // The questionnaire editor offers its own save; what a section changed before stays
      // marked, so that it is still offered when this window closes.
      view_.openQuestionnaireEditor();
      break;
    case 12: view_.openTableQuestionnaire(); break;
    default: break;
  }
  return jj;
}

void SettingsFrame::loadSettings() {
  model::LoadFormSettings(s_, kFormKey, nullptr, 0);
  // The page set's list names each parameter by its full name, which it takes from the name
  // where there is none: that is no change of the user's.
  fillMissingFullNames(s_.base);
  // Taken after the names are filled in; taken earlier, the filled names would count as a
  // difference at the close.
  asOpened_ = baseDescriptionTexts(s_);
}

void SettingsFrame::lockIfNeeded() {
  locked_ = !services::settingsOpenFreely(s_);
  accepted_.reset();
  view_.showLock(locked_);
}

void SettingsFrame::Toxr_KeyUp(std::string_view typed) {
  if (!locked_) return;
  if (!services::settingsPasswordAccepts(s_.header.SettingsPassword, s_.programSettings.SecondSettingsCode, typed))
    return;
  locked_ = false;
  // Keeps the base's password rather than the typed text, so rightsAccepted can tell when the
  // password has changed since.
  accepted_ = s_.header.SettingsPassword;
  view_.showLock(false);
}

bool SettingsFrame::rightsAccepted() const {
  if (locked_) return false;
  // An empty accepted_ equals no string, not even an empty password.
  return services::settingsOpenFreely(s_) || accepted_ == s_.header.SettingsPassword;
}

void SettingsFrame::activate() { s_.cardState.SettingsWindowOpen = 1; }

WindowGeometry SettingsFrame::storedGeometry() const {
  const auto& all = s_.windowOptions.geometry;
  const auto it = all.find(kFormKey);
  // Without an entry the geometry is all zeros, so a window placed anywhere else is written at the
  // close.
  if (it == all.end()) return {};
  return {it->second.FormLeft, it->second.FormTop, it->second.FormHeight, it->second.FormWidth};
}

bool SettingsFrame::close(const WindowGeometry& g) {
  const WindowGeometry stored = storedGeometry();
  if (g.left != stored.left || g.top != stored.top || g.height != stored.height || g.width != stored.width) {
    // Presents the plain numbers as a window for SaveFormSettings to read; there is nothing to
    // move, so place is empty.
    struct Placed : model::PlacedWindow {
      WindowGeometry g;
      double Left() const override { return g.left; }
      double Top() const override { return g.top; }
      double Height() const override { return g.height; }
      double Width() const override { return g.width; }
      void place(std::optional<double>, double, double, double) override {}
    } placed;
    placed.g = g;
    model::SaveFormSettings(s_, kFormKey, &placed, 1);
  }
  s_.cardState.SettingsWindowOpen = 0;
  services::CountCardPages(s_.base);
  // A change a control marked, or one that shows in what the base file would hold.
  const bool offer = s_.storage.SettingsChanged == 1 || baseDescriptionTexts(s_) != asOpened_;
  // Cleared only after offer has read it, or a marked change would go unnoticed.
  s_.storage.SettingsChanged = 0;
  return offer;
}

}  // namespace settings
