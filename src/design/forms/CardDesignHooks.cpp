/*
 * Carries requests between the open card and the windows around it. Calls from the card are passed
 * to the layout, list, picture and gallery windows through the session's registry; calls from the
 * design windows are turned into changes of the card's controls. Colours and backgrounds arrive as
 * ready plans (CardSkin, BackgroundPlan) worked out elsewhere, and the code here applies them to
 * controls looked up mostly by name. CurrentCard finds the loaded card anew for every forwarded
 * call, so it holds no pointer to a card that may have been unloaded.
 */
#include "design/forms/CardDesignHooks.h"

#include <QPalette>
#include <cmath>

#include "card/forms/A_A.h"
#include "card/forms/APOISK.h"
#include "card/forms/APOISK_OTD.h"
#include "card/forms/KACH.h"
#include "card/forms/KACH_Text.h"
#include "card/forms/nPOST.h"
#include "card/record_deletion.h"
#include "design/card_appearance.h"
#include "design/forms/card_skin_paint.h"
#include "design/forms/NASTR07.h"
#include "design/forms/NASTR_PANEL3.h"
#include "design/forms/NstMenu.h"
#include "model/form_settings.h"
#include "model/session.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_F2.h"
#include "pictures/forms/KACH_Pic.h"
#include "platform/colours.h"
#include "platform/more_controls.h"
#include "services/card_state.h"
#include "services/picture_state.h"

namespace design {
namespace {

// A frame's line takes the pair's text colour; its inside stays transparent.
void paintFrame(QWidget* w, const std::optional<std::uint32_t>& line) {
  // The cast gives null both for a missing control and for one that is not a Shape, so a name that
  // finds nothing is skipped. Without a colour the frame keeps the one it has.
  if (auto* shape = dynamic_cast<platform::Shape*>(w); shape && line) shape->setBorderColor(*line);
}

// The windows beside the card that take its colours.
constexpr const char* kBesideCard[] = {card::APOISK::ClassName, card::nPOST::ClassName, card::APOISK_OTD::ClassName,
                                       card::KACH::ClassName, card::KACH_Text::ClassName};

}  // namespace

CardDesignHooks::CardDesignHooks(card::A_A& card) : card_(card) {}
CardDesignHooks::~CardDesignHooks() = default;

model::Session& CardDesignHooks::session() const { return card_.session(); }

platform::ImageBox& CardDesignHooks::fon() {
  // Created on first use, so a card that never needs a background picture has no box for it. The
  // card is the Qt parent and deletes it.
  if (!fon_) {
    fon_ = new platform::ImageBox(&card_);
    fon_->setStretch(true);
    fon_->setGeometry(card_.QWidget::rect());
    // Lowered beneath its siblings, or the box, as large as the card, would cover the controls. It
    // stays hidden until a caller shows it.
    fon_->lower();
    fon_->hide();
  }
  return *fon_;
}

// ---- card::Appearance ----

void CardDesignHooks::CVETA_ALL() { applySkin(design::CVETA_ALL(session())); }

// The design:: prefix is needed: inside the class the bare name means this member, which takes no
// session. The free function works out the plan and the member applies it.
void CardDesignHooks::ZZas() { applyBackground(design::ZZas(session())); }

void CardDesignHooks::showAdjustedPage(const std::string& pageText, double fontSize, int pageKind) {
  // Uses find and not load: a field adjustment is reported to the layout window if it is there,
  // but does not bring it up.
  if (auto* w = static_cast<NASTR_PANEL3*>(platform::windowsOf(session()).find(NASTR_PANEL3::ClassName)))
    w->showAdjustedPage(pageText, fontSize, pageKind);
}

// ---- card::EditorNeighbours ----

void CardDesignHooks::VIS_CTR(int position) {
  if (auto* w = static_cast<NASTR_PANEL3*>(platform::windowsOf(session()).find(NASTR_PANEL3::ClassName)))
    w->VIS_CTR(position);
}

void CardDesignHooks::showListSettings(int right, int top, bool fromTextList) {
  auto& window = static_cast<NstMenu&>(*platform::windowsOf(session()).load(NstMenu::ClassName));
  window.openFrom(right, top, fromTextList);
}

void CardDesignHooks::showParameterEditor() {
  if (platform::Form* editor = platform::windowsOf(session()).load("ANKET")) editor->Show();
}

bool CardDesignHooks::openPictureEditor(int /*position*/) {
  auto* editor = static_cast<pictures::KACH_Pic*>(platform::windowsOf(session()).load(pictures::KACH_Pic::ClassName));
  // The result tells the caller whether there was an editor window to open; the position plays no
  // part in the choice.
  if (!editor) return false;
  editor->editor().open();
  return true;
}

void CardDesignHooks::hidePictureEditor() {
  // Looked up with find, so that hiding the editor does not create it first.
  if (auto* editor =
          static_cast<pictures::KACH_Pic*>(platform::windowsOf(session()).find(pictures::KACH_Pic::ClassName)))
    editor->editor().hide();
}

void CardDesignHooks::ShowRecordGallery(std::int32_t record, int param) {
  // The request is put in the session before the window is loaded, so the record and parameter are
  // in place both while it loads and when GALERI3 runs.
  auto& g = session().gallery;
  g.GalleryRecord = record;
  g.GalleryParameter = param;
  g.GalleryLoadFrom = 0;
  if (auto* gallery =
          static_cast<pictures::GALLERY*>(platform::windowsOf(session()).load(pictures::GALLERY::ClassName)))
    gallery->GALERI3();
}

void CardDesignHooks::showPictureTextCard() {
  if (auto* card = static_cast<pictures::KACH_F2*>(platform::windowsOf(session()).load(pictures::KACH_F2::ClassName)))
    card->openFromValueEditor();
}

// ---- CardDesignHost ----

void CardDesignHooks::relayout() { card_.MenuGr_Sel(); }
void CardDesignHooks::resize() { card_.Form_Resize(); }
void CardDesignHooks::selectPage(int page) { card_.controller().setPageCell(page, 1); }
int CardDesignHooks::cardWidth() const { return card_.Width(); }

double CardDesignHooks::nameFontSize(int k) const {
  // Positions run from 0 to positions() - 1. With 5 positions, k = 4 reads the label's font, while
  // k = 5 or k = -1 gives 12, so callers may ask about a position the card does not have.
  return k >= 0 && k < card_.positions() ? card_.Lab1(k).font().pointSizeF() : 12;
}
std::string CardDesignHooks::nameFontName() const {
  return card_.positions() > 0 ? card_.Lab1(0).font().family().toStdString() : std::string();
}
double CardDesignHooks::valueFontSize(int k) const {
  return k >= 0 && k < card_.positions() ? card_.Lab2(k).font().pointSizeF() : 12;
}
std::string CardDesignHooks::nameText(int k) const {
  return k >= 0 && k < card_.positions() ? card_.Lab1(k).caption() : std::string();
}
int CardDesignHooks::labelHeight(int k) const {
  return k >= 0 && k < card_.positions() ? platform::twipsHeight(card_.Lab1(k)) : 0;
}
void CardDesignHooks::setValueHeight(int k, int h) {
  // A negative height, which a layout calculation can arrive at, becomes 0.
  if (k >= 0 && k < card_.positions()) platform::setTwipsHeight(card_.Lab2(k), std::max(h, 0));
}
// Position 1 answers for the whole header, because setHeaderFont gives positions 1 and 2 the same
// size and height. Their tops are set separately, and headerTop reports that of position 1.
double CardDesignHooks::headerFontSize() const { return card_.Lab2(1).font().pointSizeF(); }
int CardDesignHooks::headerTop() const { return platform::twipsTop(card_.Lab2(1)); }
int CardDesignHooks::headerHeight() const { return platform::twipsHeight(card_.Lab2(1)); }

void CardDesignHooks::setHeaderFont(double size, int height) {
  for (int k : {1, 2}) {
    QFont f = card_.Lab2(k).font();
    // Qt does not accept a point size of zero or less, so the size is held at 1 or above: 0.4
    // becomes 1, 9.5 stays 9.5.
    f.setPointSizeF(std::max(size, 1.0));
    card_.Lab2(k).setFont(f);
    platform::setTwipsHeight(card_.Lab2(k), std::max(height, 0));
  }
}

void CardDesignHooks::setHeaderTops(int idTop, int dateTop) {
  platform::setTwipsTop(card_.Lab2(1), idTop);
  platform::setTwipsTop(card_.Lab2(2), dateTop);
}

double CardDesignHooks::datedTableFontSize() const { return card_.T_D().font().pointSizeF(); }

double CardDesignHooks::chartFontSize() const {
  const auto& b = session().base;
  const int page = session().work.CurrentCardPage;
  // The page's own size counts from 1 upwards. A page outside the array reads as 0 and so gets 8,
  // as does a stored 0.5; a stored 11 is returned as 11.
  const float own = b.PageChartFontSize.inBounds(page) ? b.PageChartFontSize(page) : 0.0f;
  return own >= 1 ? own : 8;
}

void CardDesignHooks::saveCardSettings(bool currentGeometry) {
  auto& s = session();
  // The two flags have opposite senses: shown = 1 is stored as hidden = 0, and any other value as
  // hidden = 1. It is set ahead of the save so that the settings are up to date when
  // SaveFormSettings runs.
  s.baseSettings.CardPageListHidden = s.cardState.CardPageListShown == 1 ? 0 : 1;
  model::SaveFormSettings(s, "A_A", &card_.placedWindow(), currentGeometry ? 1 : 0);
}

void CardDesignHooks::unloadCard() {
  // The card and this object go once control is back in the event loop.
  card_.Unload();
}

void CardDesignHooks::deleteCurrentRecord() { card::LUdal_Click(session(), card_.controller(), &card_.recordLists()); }

// Empty on purpose of the split between the classes: reloading goes through the registry, in
// CurrentCard::reloadCard, which does not forward to this method.
void CardDesignHooks::reloadCard() {}

void CardDesignHooks::relayOutStateList() { card_.editor().relayOutStateList(); }
void CardDesignHooks::relayOutParagraphList() { card_.editor().relayOutParagraphList(); }
void CardDesignHooks::hideValueEditor() { card_.editor().hideEditor(); }

// Applies the skin from the card's surface outwards: the window, the controls that share its
// colours, the lists and frames, the parameter labels, then the neighbouring windows. Where a
// colour is tested before use, an unset one means the control keeps its present colour.
void CardDesignHooks::applySkin(const CardSkin& k) {
  // The window's own colours would pass to every control in it: only its background.
  if (k.window.back) {
    QPalette pal = card_.palette();
    pal.setColor(QPalette::Window, platform::toQColor(*k.window.back));
    card_.setPalette(pal);
    card_.setAutoFillBackground(true);
  }
  for (const char* name : {"LabDA_TI", "PiDA", "Lbok", "DL_txt", "PicNewE", "PicNew"})
    paintControl(card_.findControl(name), k.window);
  // This control is a Shape, coloured through its fill and not through a palette.
  if (auto* area = dynamic_cast<platform::Shape*>(card_.findControl("Picture4")); area && k.window.back)
    area->setFillColor(*k.window.back);
  // The icons and captions standing on the card are read against its surface.
  for (const char* name : {"RED_A", "ImCtat", "Image15", "LVIDE", "LCprav", "Progn", "NNastr", "TELEF", "Kal", "LMenu",
                           "NASTT", "LMaxText", "F2_12"}) {
    QWidget* w = card_.findControl(name);
    if (!w || !k.commandCaptions) continue;
    // The caption only: a check box's mark keeps its own colour on its white box.
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, platform::toQColor(*k.commandCaptions));
    w->setPalette(pal);
  }
  paintControl(card_.findControl("Pic_menu"), k.pageMenuPanel);
  paintControl(card_.findControl("PicPo"), k.pageMenuPanel);
  paintControl(card_.findControl("TxtPoick"), k.quickSearch);
  paintControl(card_.findControl("Numtxt"), k.recordNumber);
  paintControl(card_.findControl("Lab2n"), k.dayCounter);
  paintControl(card_.findControl("PanNiz"), k.bottomBar);
  // The underline is a thin control painted with the first colour of a pair; the second is left
  // unset so that no background is asked for.
  if (k.pageUnderline) paintControl(card_.findControl("Pod2"), Colours{k.pageUnderline, std::nullopt});
  // The grid takes three things: the colours of its cells, the colour of the area without cells,
  // and the selection. The page list uses its own background for the empty area.
  paintGrid(card_.MenuGr(), {k.pageList, k.pageList.back, k.pageListSelection});
  if (auto* grid = dynamic_cast<platform::FlexGrid*>(card_.findControl("AVTO_FIO")))
    paintGrid(*grid, {k.listGrids, k.listGridsEmptyBack, {}});
  // The value editor's frames on the card, the new-record boxes and their frames.
  for (const char* name : {"Shape1(0)", "Shape1(3)"}) paintFrame(card_.findControl(name), k.editFrames.fore);
  for (const char* name : {"Fo(0)", "Fo(1)", "Fo1E", "Fo2E"}) paintFrame(card_.findControl(name), k.entryBoxes.fore);
  paintFrame(card_.findControl("Shape1(1)"), k.hoverFrames.fore);
  // The name underline is a line of the hover frame's colour.
  paintControl(card_.findControl("Pod"), Colours{k.hoverFrames.fore, std::nullopt});
  for (const char* name : {"NewE(0)", "NewE(1)"}) paintControl(card_.findControl(name), k.entryBoxes);
  // Only the Base role is changed, so the calendar's other colours stay as they were.
  if (auto* calendar = card_.findControl("MV1"); calendar && k.calendarBack) {
    QPalette pal = calendar->palette();
    pal.setColor(QPalette::Base, platform::toQColor(*k.calendarBack));
    calendar->setPalette(pal);
  }
  const auto& c = session().baseSettings;
  // Limited by both the base's parameters and the labels the card has; position 0 is left out.
  // With 40 parameters and 31 positions the loop covers 1 to 30, with 5 parameters 1 to 5. A card
  // without positions gives -1 and the loop does not run.
  const int n = std::min<int>(session().base.ParamCount, card_.positions() - 1);
  for (int i = 1; i <= n; ++i) {
    // Their backgrounds show only while the settings say so.
    card_.Lab1(i).setTransparent(c.CardTextBackOn == 0);
    card_.Lab2(i).setTransparent(c.DataBackOn == 0);
    paintControl(&card_.Lab1(i), k.nameLabels);
    paintControl(&card_.Lab2(i), k.valueLabels);
    // The marker is found by its indexed name, for example "Lab22(3)" for position 3.
    paintControl(card_.findControl("Lab22(" + std::to_string(i) + ")"), k.endMarkers);
  }
  auto& windows = platform::windowsOf(session());
  for (const char* name : kBesideCard)
    if (platform::Form* w = windows.find(name)) paintBesideCard(*w, k);
  // The appearance window shows the pairs in its colour labels.
  if (auto* w = static_cast<NASTR07*>(windows.find(NASTR07::ClassName))) w->showColours(k);
}

// The hide and show flags of the plan work one way: a false hideStartHint, hideBottomBar or
// showPicture leaves the control as it is. Only the mini background is switched both on and off
// here.
void CardDesignHooks::applyBackground(const BackgroundPlan& plan) {
  if (QWidget* area = card_.findControl("Picture4")) area->setVisible(plan.miniBackground);
  if (plan.hideStartHint) {
    if (QWidget* hint = card_.findControl("starrt")) hint->hide();
  }
  const int n = card_.positions();
  // Starts at 0 and covers every position, unlike the loop in applySkin. Both set label
  // transparency, so for the positions they share the later call decides.
  for (int i = 0; i < n; ++i) {
    card_.Lab1(i).setTransparent(!plan.namesOpaque);
    card_.Lab2(i).setTransparent(!plan.valuesOpaque);
  }
  if (plan.showPicture) {
    // The box does not follow the card's size by itself, so its geometry is renewed before it is
    // shown with the picture it already holds.
    fon().setGeometry(card_.QWidget::rect());
    fon().show();
  }
  if (plan.hideBottomBar) {
    if (QWidget* bar = card_.findControl("PanNiz")) bar->hide();
  }
  // An empty name means there is no new picture to load, and the box keeps its contents.
  if (!plan.pictureToLoad.empty()) {
    fon().LoadPicture(plan.pictureToLoad);
    fon().setGeometry(card_.QWidget::rect());
    fon().show();
    // Put back beneath the other controls after showing, so the new picture stays behind them.
    fon().lower();
  }
}

void CardDesignHooks::showPicture(bool shown) { fon().setVisible(shown); }

void CardDesignHooks::showForecastBox(bool shown) {
  if (QWidget* box = card_.findControl("Progn")) box->setVisible(shown);
}

void CardDesignHooks::showMiniBackground(bool shown) {
  if (QWidget* area = card_.findControl("Picture4")) area->setVisible(shown);
}

// ---- the card loaded at the moment ----

CardDesignHooks* CurrentCard::hooks() const {
  // Asked of the registry on each call, as the card may be loaded or unloaded between two calls.
  // The cast relies on the window registered under this name being an A_A.
  auto* a = static_cast<card::A_A*>(platform::windowsOf(s_).find(card::A_A::ClassName));
  return a ? &a->designHooks() : nullptr;
}

CardDesignHost& CurrentCard::on() const {
  // One object shared by every CurrentCard, used while no card is loaded. It answers with the
  // default bodies of CardDesignHost, so callers need no null test.
  static CardDesignHost none;
  CardDesignHooks* h = hooks();
  return h ? static_cast<CardDesignHost&>(*h) : none;
}

void CurrentCard::reloadCard() {
  auto& windows = platform::windowsOf(s_);
  // Goes to the registry with load and not through on(), which could only reach a card that is
  // already there.
  if (platform::Form* a = windows.load(card::A_A::ClassName)) a->Show();
}

}  // namespace design
