/*
 * Builds the documents panel and the document pictures on the card window and connects them to
 * their commands. List, box and arrow events go to panel_, which decides and then changes the
 * controls through the DocumentsPanelView overrides at the end; several pictures call document
 * functions directly. Two maps hold the controls: icons_ has the labels for lookup here, while
 * named_ has those that the card's layout places. The panel rests mostly outside the card's left
 * edge, and its DDo strip slides it out. The card reports its own events through cardLoaded,
 * PrLeft and cardClosing.
 */
#include "documents/forms/CardDocuments.h"

#include <QMetaObject>

#include "card/forms/A_A.h"
#include "documents/card_excel.h"
#include "documents/excel_templates.h"
#include "documents/forms/ANKE_ZRT2.h"
#include "documents/forms/A_PRINT.h"
#include "documents/forms/WindowDocumentHosts.h"
#include "documents/dispatch.h"
#include "documents/document_table.h"
#include "documents/state.h"
#include "documents/word_forms.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/placement_ui.h"
#include "services/card_state.h"

namespace documents {

namespace {

constexpr std::uint32_t kPanelBack = 0xF0E8E0u;
constexpr std::uint32_t kActiveTitle = 0x80000002u;
constexpr std::uint32_t kWhite = 0xFFFFFFu;
// These page numbers go unchanged to the callback that opens the document window.
constexpr int kOwnFormatPage = 0;
constexpr int kExcelPage = 1;
constexpr int kJsonPage = 2;
// The document window's settings without a page of its own.
constexpr int kSettingsOnly = -1;

void raised(platform::Label& l, bool on) { l.setFrameStyle(on ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame); }

}  // namespace

// panel_ receives *this as its view before a single control exists, so it must not call the view
// while it is being constructed. The callbacks only capture this and run later.
CardDocuments::CardDocuments(model::Session& s, platform::Form& card, model::PlacedWindow& cardWindow,
                             std::function<void(int)> documentWindowPage)
    : s_(s),
      card_(card),
      cardWindow_(cardWindow),
      documentWindowPage_(std::move(documentWindowPage)),
      panel_(s, *this,
             {.printDispatch =
                  [this] {
                    // The hosts live on the stack for this one call, so nothing may keep a
                    // reference to them after the callback returns.
                    WindowDocumentHosts hosts(s_);
                    PrintDispatch(s_, hosts);
                  },
              .showRecordText = [this] { platform::ShowFormByCode(s_, 51); },
              .quickPrint = [this] { ANKE_ZRT::quickPrint(s_); }}) {
  buildPanel();
  buildIcons();
}

CardDocuments::~CardDocuments() = default;

// Gives an icon its common look and enters it in icons_ under its name. It does not enter named_;
// callers do that for the icons the layout should place.
platform::Label* CardDocuments::makeIcon(QWidget* parent, const std::string& name, const std::string& glyph,
                                         const char* hint, bool clearsRest) {
  auto* l = new platform::Label(parent);
  l->setCaption(glyph);
  l->setAlignment(2);
  l->setFont(platform::makeFont("Arial", 12, true));
  l->setToolTip(QString::fromUtf8(hint));
  l->setBorderOnHover(true);
  l->mouse.onMouseDown = [l](int, int, double, double) { l->setFrameStyle(QFrame::Panel | QFrame::Sunken); };
  l->mouse.onMouseUp = [l](int, int, double, double) { l->setFrameStyle(QFrame::NoFrame); };
  // With clearsRest, a move over the icon resets IconsAtRest, the same flag that a move over the
  // panel resets.
  l->mouse.onMouseMove = [this, clearsRest](int, int, double, double) {
    if (clearsRest) s_.cardState.IconsAtRest = 0;
  };
  icons_[name] = l;
  return l;
}

// Links are always children of PicNiz_, so the panel has to be created before the first call.
platform::Label* CardDocuments::makeLink(const std::string& name, const std::string& caption, int left, int top,
                                         int width) {
  auto* l = new platform::Label(PicNiz_);
  l->setCaption(caption);
  l->setFont(platform::makeFont("Arial", 8, true));
  l->setBorderOnHover(true);
  platform::setTwipsGeometry(*l, left, top, width, 280);
  icons_[name] = l;
  return l;
}

void CardDocuments::buildPanel() {
  PicNiz_ = new platform::Panel(&card_);
  PicNiz_->setBorder(true);
  platform::setBackColour(*PicNiz_, kPanelBack);
  // Leaving Me5_ for the panel's bare surface ends its white hover look; this is where its usual
  // colour comes back.
  PicNiz_->mouse.onMouseMove = [this](int, int, double, double) {
    platform::setBackColour(*Me5_, kActiveTitle);
    s_.cardState.IconsAtRest = 0;
  };
  named_["PicNiz"] = PicNiz_;

  platform::Label* lddoc = makeLink("LDDoc", "Д о к у м е н т ы", 100, 60, 1900);
  lddoc->setFont(platform::makeFont("Arial", 9, true));
  lddoc->setToolTip(QStringLiteral("пример шаблона Excel текущего документа"));
  lddoc->onClick = [this] { ExcelTemplateExample(s_); };
  for (int i = 0; i < 2; ++i) {
    platform::Label* arrow = makeIcon(PicNiz_, "Mw2(" + std::to_string(i) + ")", i == 0 ? "▲" : "▼",
                                      i == 0 ? "панель выше" : "панель ниже", false);
    arrow->setFont(platform::makeFont("Arial", 9));
    // Index 0 is the up arrow and 1 the down arrow, placed at 2050 and 2050 + 330 = 2380.
    arrow->onClick = [this, i] { panel_.Mw2_Click(i); };
    platform::setTwipsGeometry(*arrow, 2050 + i * 330, 40, 300, 300);
  }
  platform::Label* image1 = makeIcon(PicNiz_, "Image1", "↕", "высота панели", false);
  image1->onClick = [this] { panel_.Image1_Click(); };
  platform::setTwipsGeometry(*image1, 2750, 40, 300, 300);
  platform::Label* im1 = makeIcon(PicNiz_, "Im1", "◄", "убрать панель", false);
  im1->onClick = [this] { panel_.PrLeft(0); };
  platform::setTwipsGeometry(*im1, 3150, 40, 300, 300);
  // The strip that stays inside the card while the panel rests: the mouse over it slides it out.
  platform::Label* ddo = makeIcon(PicNiz_, "DDo", "Д\nо\nк", "документы", false);
  ddo->setFont(platform::makeFont("Arial", 7, true));
  ddo->setTransparent(false);
  platform::setBackColour(*ddo, kActiveTitle);
  // Replaces the move handler set by makeIcon. Nothing is lost, since this icon was made without
  // clearsRest.
  ddo->mouse.onMouseMove = [this](int, int, double, double) { PrLeft(1); };
  platform::setTwipsGeometry(*ddo, 3630, 0, 270, 2350);

  Gkompl_ = new platform::FlexGrid(PicNiz_);
  Gkompl_->setRows(kDocumentRows);
  Gkompl_->setCols(2);
  Gkompl_->setFixedRows(1);
  Gkompl_->setFixedCols(0);
  // Row 0 is only a thin fixed header. Documents start at row 1, so a row number equals the
  // document's index.
  Gkompl_->setRowHeight(0, 100);
  Gkompl_->setColWidth(0, 500);
  Gkompl_->setColAlignment(0, 7);
  Gkompl_->setColWidth(1, 3000);
  Gkompl_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Gkompl_->setFont(platform::makeFont("Arial", 9));
  Gkompl_->onClick = [this] { Gkompl_Click(); };
  platform::setTwipsGeometry(*Gkompl_, 60, 400, 3540, 3200);

  for (int i = 0; i < kDocumentBoxCount; ++i) {
    auto* b = new platform::CheckBox(PicNiz_);
    b->setCaption(kDocumentBoxes[static_cast<std::size_t>(i)].caption);
    b->setFont(platform::makeFont("Arial", 8));
    // The loop index serves as the enum value, the index into kDocumentBoxes and the index into
    // boxes_. The three orders must stay the same, or a box reports as another one.
    const auto which = static_cast<DocumentBox>(i);
    b->mouse.onMouseUp = [this, which, b](int, int, double, double) { panel_.boxMouseUp(which, b->value()); };
    // Boxes stack 270 twips apart: the first at 3680, the third at 3680 + 2 * 270 = 4220.
    platform::setTwipsGeometry(*b, 100, 3680 + i * 270, 3500, 260);
    // A caption wider than the panel takes the narrow face.
    if (b->sizeHint().width() > b->width()) b->setFont(platform::makeFont("Arial Narrow", 8));
    boxes_[static_cast<std::size_t>(i)] = b;
  }
  struct Link {
    const char* name;
    const char* caption;
    int page;
  };
  const Link links[] = {{"ImDocPl", "свой", kOwnFormatPage},
                        {"ImDocXLS", "Excel", kExcelPage},
                        {"PrExp55", "JSON", kJsonPage},
                        {"Nastr2", "настр", kSettingsOnly}};
  // The bound must match the length of links. The steps of 880 give 100, 980, 1860 and 2740, so
  // the last link ends at 3580, just short of the DDo strip at 3630.
  for (int i = 0; i < 4; ++i) {
    const Link& k = links[i];
    platform::Label* l = makeLink(k.name, k.caption, 100 + i * 880, 6140, 840);
    l->setAlignment(2);
    l->setToolTip(QStringLiteral("окно документов"));
    // The page is copied out because links is a local array that no longer exists when the click
    // comes.
    const int page = k.page;
    l->onClick = [this, page] { documentWindowPage(page); };
  }
  Me5_ = makeLink("Ме5", "Обновить шаблоны Excell (из папки базы данных)", 100, 6460, 3500);
  Me5_->setFont(platform::makeFont("Arial", 7, true));
  Me5_->setTransparent(false);
  platform::setBackColour(*Me5_, kActiveTitle);
  // This label shows hovering by colour, not by a border, and its own handlers draw the pressed
  // look.
  Me5_->setBorderOnHover(false);
  Me5_->mouse.onMouseDown = [this](int, int, double, double) {
    Me5_->setBorder(true);
    raised(*Me5_, true);
  };
  Me5_->mouse.onMouseMove = [this](int, int, double, double) { platform::setBackColour(*Me5_, kWhite); };
  Me5_->mouse.onMouseUp = [this](int, int, double, double) {
    raised(*Me5_, false);
    Me5_->setBorder(false);
  };
  Me5_->onClick = [this] { RefreshTemplates(s_, *Gkompl_); };
  // Hidden until setRefreshVisible shows it.
  Me5_->hide();
  // The resting place: with left at -3630 and a width of 3900, 270 twips stay inside the card,
  // exactly the width of the DDo strip. Changing one of these numbers means changing the others.
  platform::setTwipsGeometry(*PicNiz_, -3630, 6450, 3900, 2350);
}

void CardDocuments::buildIcons() {
  struct Icon {
    const char* name;
    const char* glyph;
    const char* hint;
    bool clearsRest;
  };
  const Icon icons[] = {
      {"BLnk1", "☰", "документы записи", true},
      {"Mneot", "{}", "запись в папку сети (JSON)", false},
      {"GIS_SHABL", "▤", "документ записи", true},
      {"GIS_SHABL_P", "▤↓", "печать страницы анкеты", false},
      {"XL_SHABL(0)", "X", "документ Excel страницы", true},
      {"XL_SHABL(1)", "X↓", "документ Excel страницы на печать", true},
      {"БЛАНК", "W", "бланк Word страницы", true},
      {"Dopiska", "W+", "бланк истории записи", false},
      {"F_ECT(1)", "W↺", "последний бланк истории", false},
      {"kompl1", "▦", "комплект", true},
  };
  for (const Icon& i : icons) {
    // Each picture enters both maps here; the page form toolbar is taken out of named_ again at
    // the end.
    platform::Label* l = makeIcon(&card_, i.name, i.glyph, i.hint, i.clearsRest);
    l->setFont(platform::makeFont("Arial", 10, true));
    named_[i.name] = l;
  }
  // Works as a toggle: a visible A_PRINT window is hidden, otherwise it is loaded if need be and
  // set up as the menu before it is shown.
  icon("BLnk1").onClick = [this] {
    platform::WindowRegistry& windows = platform::windowsOf(s_);
    if (platform::Form* menu = windows.find("A_PRINT"); menu && menu->isVisible()) {
      menu->Hide();
      return;
    }
    // The document window as the narrow menu beside the card.
    if (auto* menu = dynamic_cast<A_PRINT*>(windows.load(A_PRINT::ClassName))) {
      menu->logic().menuFromCard();
      menu->Show();
    }
  };
  icon("BLnk1").onDblClick = [this] {
    // Row 1 is the first document, as row 0 is the header, so a double click acts like a click on
    // the first list entry.
    Gkompl_->setRow(1);
    Gkompl_Click();
  };
  icon("Mneot").onClick = [this] { panel_.Mneot_Click(); };
  icon("GIS_SHABL").onClick = [this] { panel_.GIS_SHABL_Click(); };
  icon("GIS_SHABL_P").onClick = [this] { panel_.GIS_SHABL_P_Click(); };
  icon("XL_SHABL(0)").onClick = [this] { XL_SHABL_Click(s_, 0); };
  icon("XL_SHABL(1)").onClick = [this] { XL_SHABL_Click(s_, 1); };
  // The page is read at the time of the click, so the form follows the page then open.
  icon("БЛАНК").onClick = [this] { FillPageForm(s_, s_.work.CurrentCardPage); };
  icon("Dopiska").onClick = [this] { FillHistoryForm(s_); };
  icon("F_ECT(1)").onClick = [this] { ShowHistoryForm(s_); };
  // The record summary.
  icon("kompl1").onClick = [this] { platform::ShowFormByCode(s_, 5); };
  // Shown again through setPageFormVisible.
  icon("БЛАНК").hide();
  // The toolbar of the page forms does not belong to the card's layout: it follows the bar.
  for (const char* name : {"БЛАНК", "Dopiska", "F_ECT(1)", "kompl1"}) named_.erase(name);
}

// The name must be one that makeIcon or makeLink registered; the lookup result is dereferenced
// without a check.
platform::Label& CardDocuments::icon(std::string_view name) const { return *icons_.find(name)->second; }

void CardDocuments::cardLoaded() {
  panel_.cardLoaded();
  placeToolbar();
}

// Kind 1 comes from the DDo strip and slides the panel out, 0 puts it away. Only the latter places
// the toolbar again.
void CardDocuments::PrLeft(int kind) {
  panel_.PrLeft(kind);
  if (kind == 0) placeToolbar();
}

// For a card 9000 high the icons go to top 7350, with lefts of 400, 850, 1300 and 1750. A hidden
// icon keeps its slot, so the others do not shift when it appears.
void CardDocuments::placeToolbar() {
  // Above the bottom bar, right of the resting panel's strip.
  const int top = card_.Height() - 1650;
  int left = 400;
  for (const char* name : {"БЛАНК", "Dopiska", "F_ECT(1)", "kompl1"}) {
    platform::setTwipsGeometry(icon(name), left, top, 400, 400);
    left += 450;
  }
}

void CardDocuments::cardClosing() {
  platform::WindowRegistry& windows = platform::windowsOf(s_);
  // Only a view that is already loaded gets unloaded; find does not create one just to close it.
  if (platform::Form* view = windows.find(ANKE_ZRT::ClassName)) windows.unload(*view);
}

void CardDocuments::iconsToRest() {
  for (auto& [name, l] : icons_) {
    // Its hover look is a colour, which the panel's move handler resets. The literal must match
    // the name given in buildPanel letter for letter.
    if (name == "Ме5") continue;
    l->clearHover();
    if (name == "BLnk1") l->setFrameStyle(QFrame::NoFrame);
  }
}

void CardDocuments::showDocumentName() {
  const int d = s_.documents.DocumentIndex;
  // Index 0 would overwrite the header row, and kDocumentRows is already one past the last row.
  if (d >= 1 && d < kDocumentRows) Gkompl_->setTextMatrix(d, 1, documentName(s_, d));
}

// Also called from code after setRow, so it takes the row from the grid and not from a mouse
// position.
void CardDocuments::Gkompl_Click() {
  const int row = Gkompl_->row();
  panel_.Gkompl_Click(row, Gkompl_->textMatrix(row, 1));
}

void CardDocuments::documentWindowPage(int page) {
  // Calling an empty std::function throws, so a card without this callback simply ignores the
  // links.
  if (documentWindowPage_) documentWindowPage_(page);
}

// Does nothing when the card is not loaded.
void showRenamedDocument(model::Session& s) {
  if (auto* card = dynamic_cast<card::A_A*>(platform::windowsOf(s).find(card::A_A::ClassName)))
    card->documents().showDocumentName();
}

// ---- DocumentsPanelView ----

int CardDocuments::cardHeight() const { return card_.Height(); }

void CardDocuments::placePanel(const services::TwipsRect& r) {
  platform::setTwipsGeometry(*PicNiz_, r.left, r.top, r.width, r.height);
  // The strip takes the panel's new height but keeps its fixed left edge, so a panel narrower than
  // 3900 would cut it off.
  platform::setTwipsGeometry(icon("DDo"), 3630, 0, 270, r.height);
  // The panel overlaps the card's own controls when it slides out, so it has to be on top.
  PicNiz_->raise();
}

void CardDocuments::setPanelVisible(bool shown) { PicNiz_->setVisible(shown); }

void CardDocuments::setRefreshVisible(bool shown) { Me5_->setVisible(shown); }

void CardDocuments::setBox(DocumentBox b, int value) {
  platform::CheckBox& c = box(b);
  platform::Silently quiet(c);
  // Only 1 ticks the box; any other value clears it.
  c.setValue(value == 1 ? 1 : 0);
}

void CardDocuments::setListRow(int row, const std::string& number, const std::string& name) {
  Gkompl_->setTextMatrix(row, 0, number);
  Gkompl_->setTextMatrix(row, 1, name);
}

void CardDocuments::setPageFormVisible(bool shown) { icon("БЛАНК").setVisible(shown); }

}  // namespace documents
