#include "card/forms/A_A.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QScrollBar>
#include <cmath>

#include "card/forms/APOISK_OTD.h"
#include "card/forms/KACH_Text.h"
#include "design/forms/CardDesignHooks.h"
#include "documents/forms/CardDocuments.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "model/card_colours.h"
#include "model/session.h"
#include "platform/clipboard.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/clipboard_tables.h"
#include "services/key_filters.h"
#include "services/record_lists.h"

namespace card {
namespace {

constexpr const char* kDesignFont = "Arial";
// The edit hints of the bottom bar share it with the icons: the narrow face keeps them apart.
constexpr const char* kHintFont = "Arial Narrow";
constexpr std::uint32_t kButtonFace = 0x8000000Fu;
constexpr std::uint32_t kAreaBorder = 0x808080u;

constexpr std::uint32_t kBarColour = 0xE8E0D8u;
constexpr int kColourLabelHeight = 260;  // цветГраф

int whole(double twips) { return static_cast<int>(std::lround(twips)); }

void opaque(platform::Label& label, std::uint32_t colour) {
  label.setTransparent(false);
  platform::setBackColour(label, colour);
}

const char* const kStartHint =
    "АНКЕТА: страницы записи - в меню слева, записи листаются полосой внизу окна.\n"
    "Щелчок по значению открывает его для изменения.";

}  // namespace

A_A::A_A(model::Session& session)
    : Form(session, ClassName),
      placed_(*this),
      design_(std::make_unique<design::CardDesignHooks>(*this)),
      forecast_(std::make_unique<forecast::forms::CardForecastLink>(session)) {
  setWidth(15000);
  setHeight(11000);
  buildControls();
  buildChartsArea();
  charts_ = std::make_unique<dynamics::DatedTable>(
      session,
      [this] {
        const auto& placed = card_->controls();
        const auto it = placed.find("FONPic4GRAF");
        return it != placed.end() ? it->second : designedControls().at("FONPic4GRAF");
      },
      this);
  CardHosts hosts;
  hosts.windows = this;
  hosts.charts = charts_.get();
  hosts.appearance = design_.get();
  hosts.forecast = forecast_.get();
  documents_ = std::make_unique<documents::CardDocuments>(session, *this, placed_,
                                                          [this](int page) { settings_->documentWindowPage(page); });
  for (const auto& [name, w] : documents_->named()) named_[name] = w;
  hosts.documents = documents_.get();
  card_ = std::make_unique<CardController>(session, *this, hosts);
  editor_ = std::make_unique<ValueEditorController>(session, *card_, *this, design_.get());
  card_->setEditor(editor_.get());
  charts_->setCellOpener([this] { editor_->openChartCell(); });
  chart_ = std::make_unique<dynamics::DynamicsChart>(session, *charts_);
  diCanvas_ = std::make_unique<platform::DrawBoxCanvas>(*di_);
  chart_->setCanvas(diCanvas_.get());
  chart_->setPageReselect([this] { card_->setPageCell(card_->pageRow(), 1); });
  chart_->setOverlaysChanged([this] { placeOverlays(); });
  charts_->setChart(chart_.get());
  buildChartPanel();
  buildEditorOverlay();
  buildNewRecordPanels();
}

void A_A::buildNewRecordPanels() {
  const auto lookup = [this](const std::string& name) -> QWidget* {
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
  };
  newPanels_ = std::make_unique<NewRecordPanels>(*this, lookup);
  for (const auto& [name, w] : newPanels_->named()) named_[name] = w;
  // The lists beside the card follow it; they are the loaded list windows.
  CardHosts listHosts;
  listHosts.windows = this;
  listHosts.forecast = forecast_.get();
  lists_ = std::make_unique<CardRecordLists>(
      session(), *card_,
      [this](std::string_view window) { return dynamic_cast<ListWindowView*>(companion(window)); }, listHosts);
  card_->setRecordLists(lists_.get());
  CardHosts hosts;
  hosts.editor = editor_.get();
  hosts.lists = lists_.get();
  newRecord_ = std::make_unique<NewRecordController>(session(), *card_, *newPanels_, hosts);
  search_ = std::make_unique<RecordSearch>(session(), *card_, newRecord_.get());
  newPanels_->bind(newRecord_.get());
  card_->setNewRecordEntry(newRecord_.get());
  menuBar_ = std::make_unique<CardMenuBar>(*this, session(), *card_, newRecord_.get(), lookup, forecast_.get());
  for (const auto& [name, w] : menuBar_->named()) named_[name] = w;
  control("ComEndNew").onClick = [this] { newRecord_->ComEndNew_Click(); };
  // The search window, and a record added at the end of the base and committed at once.
  platform::Label* pois = makeButton("POIS", "⌕");
  pois->setFont(labelFont(12, true, kDesignFont));
  pois->setToolTip("поиск");
  pois->onClick = [this] {
    if (auto* w = static_cast<APOISK_OTD*>(platform::windowsOf(session()).load(APOISK_OTD::ClassName))) w->POIS_Click();
  };
  platform::Label* vKo = makeButton("v_ko", "+");
  vKo->setFont(labelFont(12, true, kDesignFont));
  vKo->setToolTip("новая запись в конец базы");
  const QWidget& first = *named_.at("POIS");
  platform::setTwipsGeometry(*vKo, 0, platform::twipsTop(first), 300, platform::twipsHeight(first));
  vKo->onClick = [this] { search_->v_ko_Click(); };
  buildNameSearchBox();
  // Like the card's other image buttons: 3-D while held, a border while the mouse is over them,
  // which the next move over the card's background takes away.
  for (platform::Label* image : {pois, vKo}) {
    image->setBorder(false);
    image->setBorderOnHover(true);
    platform::showPressedWhileHeld(*image);
    image->mouse.onMouseMove = [this](int, int, double, double) { menuBar_->menu().iconMouseMove(); };
  }
  settings_ = std::make_unique<CardSettingsPanels>(*this, session(), *card_, *newRecord_, lookup);
  for (const auto& [name, w] : settings_->named())
    if (!CardSettingsPanels::placesItself(name)) named_[name] = w;
  card_->setUsers(&settings_->users());
  newPanels_->setCoverHider([this] { settings_->users().hideCover(); });
}

void A_A::buildNameSearchBox() {
  // The name box of the search strip lists the names typed into it in the search panel.
  txtPoick_ = new platform::TextBox(this);
  txtPoick_->setFont(labelFont(10, false, kDesignFont));
  placeDesigned(*txtPoick_, "TxtPoick");
  nameBox_ = std::make_unique<NameSearchBox>(session(), *newRecord_, *this);
  txtPoick_->onGotFocus = [this] { nameBox_->GotFocus(); };
  txtPoick_->onLostFocus = [this] {
    if (!unloading_) nameBox_->LostFocus();
  };
  txtPoick_->keys.onKeyPress = [this](int& ascii) { ascii = nameBox_->KeyPress(ascii, txtPoick_->text()); };
  txtPoick_->keys.onKeyUp = [this](int&, int) { nameBox_->KeyUp(txtPoick_->text()); };
  setNameBoxColourPair(NameSearchBox::kRestPair);
  // The records of an ID found while the search panel is shown are listed there too.
  lists_->sameId().setSearchList([this] { return newRecord_->shownSearchList(); });
}

void A_A::setNameBoxColourPair(int pair) {
  platform::ApplyColourPair(nameBoxColours_, platform::CardColourPairs(session()), pair, *txtPoick_);
}

A_A::~A_A() {
  lists_->sameId().setSearchList({});
  card_->setUsers(nullptr);
  newPanels_->setCoverHider({});
  card_->setEditor(nullptr);
  card_->setRecordLists(nullptr);
  card_->setNewRecordEntry(nullptr);
  newPanels_->bind(nullptr);
  if (auto* kach = static_cast<KACH*>(companion(KACH::ClassName))) kach->bind(nullptr);
}

// ---- the controls ----

void A_A::placeDesigned(QWidget& w, const std::string& name) {
  named_[name] = &w;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end()) {
    const TwipsRect& r = it->second;
    platform::setTwipsGeometry(w, r.left, r.top, r.width, r.height);
  }
}

platform::Label* A_A::makeLabel(const std::string& name, const std::string& caption) {
  auto* label = new platform::Label(this);
  label->setCaption(caption);
  label->setFont(labelFont(10, false, kDesignFont));
  placeDesigned(*label, name);
  return label;
}

platform::Label* A_A::makeButton(const std::string& name, const std::string& caption) {
  platform::Label* button = makeLabel(name, caption);
  static_cast<QLabel*>(button)->setAlignment(Qt::AlignCenter);
  button->setBorder(true);
  opaque(*button, kButtonFace);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QWidget* A_A::findControl(std::string_view name) const {
  const auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second;
}

platform::Label& A_A::control(const std::string& name) {
  return *static_cast<platform::Label*>(named_.at(name));
}

QFont A_A::labelFont(double size, bool bold, const std::string& family) const {
  return platform::makeFont(QString::fromStdString(family.empty() ? kDesignFont : family), size, bold);
}

void A_A::buildControls() {
  // Back to front: the backgrounds first.
  picture4_ = new platform::Shape(this);
  picture4_->setShape(0);
  picture4_->setBorderColor(kAreaBorder);
  placeDesigned(*picture4_, "Picture4");

  platform::Label* panNiz = makeLabel("PanNiz");
  opaque(*panNiz, kBarColour);
  platform::Label* picMenu = makeLabel("Pic_menu");
  opaque(*picMenu, kBarColour);
  picMenu->mouse.onMouseMove = [this](int, int, double, double) { card_->Pic_menu_MouseMove(); };

  // The header.
  numtxt_ = new platform::TextBox(this);
  numtxt_->setAlignment(Qt::AlignCenter);
  numtxt_->setFont(labelFont(12, true, kDesignFont));
  placeDesigned(*numtxt_, "Numtxt");
  numtxt_->keys.onKeyUp = [this](int& keyCode, int) { card_->Numtxt_KeyUp(keyCode, numtxt_->text()); };
  makeLabel("Lab2n");
  makeLabel("DL_txt")->setFont(labelFont(10, true, kDesignFont));
  labDaTi_ = makeLabel("LabDA_TI");
  labDaTi_->setAlignment(1);
  labDaTi_->setFont(labelFont(11, false, kDesignFont));
  auto* piDa = new platform::Panel(this);
  piDa->setBorder(true);
  placeDesigned(*piDa, "PiDA");
  piDa->hide();
  daTi_ = new platform::Label(piDa);
  named_["DA_TI"] = daTi_;
  makeLabel("Lbok");

  // The page list.
  menuGr_ = new platform::FlexGrid(this);
  menuGr_->setRows(1);
  menuGr_->setCols(3);
  menuGr_->setFixedRows(0);
  menuGr_->setFixedCols(0);
  menuGr_->setShowGrid(false);
  menuGr_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  menuGr_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  menuGr_->setSelectionMode(QAbstractItemView::SingleSelection);
  menuGr_->setFrameShape(QFrame::NoFrame);
  placeDesigned(*menuGr_, "MenuGr");
  menuGr_->onSelChange = [this] { card_->MenuGr_userCell(menuGr_->row(), menuGr_->col()); };
  menuGr_->onClick = [this] { card_->MenuGr_Click(); };
  menuGr_->mouse.onMouseMove = [this](int, int, double, double y) { card_->MenuGr_MouseMove(y); };
  menuGr_->installEventFilter(this);
  pod2_ = makeLabel("Pod2");
  opaque(*pod2_, 0x000000u);
  pod2_->hide();
  platform::Label* lMenu = makeLabel("LMenu", "+");
  lMenu->setFont(labelFont(12, true, kDesignFont));
  lMenu->onClick = [this] { card_->LMenu_Click(); };

  // The record bar.
  makeButton("LLeb", "|<")->onClick = [this] { card_->LLeb_Click(); };
  makeButton("CLeva", "I")->onClick = [this] { card_->CLeva_Click(); };
  hScroll1_ = new platform::ScrollBar(Qt::Horizontal, this);
  hScroll1_->setMin(1);
  hScroll1_->setMax(1);
  hScroll1_->setTracking(false);
  placeDesigned(*hScroll1_, "HScroll1");
  // A change the card already shows (the end of a drag, a click on the thumb) is no step.
  hScroll1_->onChange = [this] {
    if (hScroll1_->value() != card_->scrollValue()) card_->HScroll1_userChange(hScroll1_->value());
  };
  connect(hScroll1_, &QScrollBar::sliderMoved, this, [this](int position) {
    if (!hScroll1_->eventsSilenced()) card_->HScroll1_Scroll(position);
  });
  makeButton("Prava", "I")->onClick = [this] { card_->Prava_Click(); };
  makeButton("CKon", ">|")->onClick = [this] { card_->CKon_Click(); };
  makeButton("ComEndNew", "Новая запись");
  makeButton("Command1", "")->onClick = [this] { card_->Command1_Click(); };
  makeButton("UnlA_A", "X")->onClick = [this] {
    if (card_->Form_QueryUnload()) Unload();
  };

  // The start hint.
  starrt_ = new platform::Panel(this);
  starrt_->setBorder(true);
  platform::setBackColour(*starrt_, 0xE0FFFFu);
  placeDesigned(*starrt_, "starrt");
  auto* hint = new platform::Label(starrt_);
  hint->setCaption(kStartHint);
  hint->setWordWrap(true);
  hint->setFont(labelFont(10, false, kDesignFont));
  platform::setTwipsGeometry(*hint, 150, 150, 5700, 1300);
  auto* comma = new platform::Label(starrt_);
  comma->setCaption("OK");
  static_cast<QLabel*>(comma)->setAlignment(Qt::AlignCenter);
  comma->setBorder(true);
  platform::setTwipsGeometry(*comma, 4800, 1800, 1000, 400);
  comma->onClick = [this] { card_->Comma_Click(); };
  pookaz_ = new platform::CheckBox(starrt_);
  pookaz_->setCaption("больше не показывать");
  platform::setTwipsGeometry(*pookaz_, 150, 1800, 4000, 400);
  pookaz_->mouse.onMouseUp = [this](int, int, double, double) {
    // By the release the box shows its new value.
    card_->pookaz_MouseUp(pookaz_->value());
  };
}

void A_A::buildChartsArea() {
  fonPic4Graf_ = new platform::Panel(this);
  placeDesigned(*fonPic4Graf_, "FONPic4GRAF");
  pic4Graf_ = new platform::Panel(fonPic4Graf_);
  tD_ = new platform::FlexGrid(pic4Graf_);
  tD_->setRows(4);
  tD_->setCols(3);
  tD_->setFixedRows(2);
  tD_->setFixedCols(1);
  tD_->onClick = [this] {
    if (tD_->mouseRow() >= 0 && tD_->mouseCol() >= 0) charts_->cellClicked(tD_->mouseRow(), tD_->mouseCol());
  };
  di_ = new platform::DrawBox(fonPic4Graf_);
  // The record's ID, name and date in the strip over the chart.
  for (const auto& [name, left, width] : {std::tuple{"ISTGr", 100, 2500}, std::tuple{"FIOgr", 2700, 5000},
                                          std::tuple{"DDgr", 9680, 1800}}) {
    auto* l = new platform::Label(fonPic4Graf_);
    l->setFont(labelFont(9, true, kDesignFont));
    l->setWordWrap(false);
    placeDesigned(*l, name);
    platform::setTwipsGeometry(*l, left, 60, width, 280);
    chartLabels_[name] = l;
  }
  ukr1_ = new platform::Shape(fonPic4Graf_);
  ukr1_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The splitter between the panes has no height: its picture Ukr2 never shows, as designed.
  picC_ = new platform::Panel(fonPic4Graf_);
  ukr2_ = new platform::ImageBox(picC_);
  ukr2_->onClick = [this] { charts_->PicC_Click(); };
  picC_->onClick = [this] { charts_->PicC_Click(); };
  for (platform::Panel** d : {&vDI_, &nDI_}) {
    *d = new platform::Panel(di_);
    (*d)->setAttribute(Qt::WA_TransparentForMouseEvents);
    (*d)->setAutoFillBackground(true);
  }
  fonPic4Graf_->hide();
  rtD_ = new platform::Panel(this);
  rtD_->setBorder(true);
  platform::setBackColour(*rtD_, 0xE0FFFFu);
  mtD_ = new platform::Label(rtD_);
  rtD_->hide();
}

void A_A::buildChartPanel() {
  panelGr_ = new platform::Panel(this);
  placeDesigned(*panelGr_, "PANEL_GR");
  panelGr_->setAutoFillBackground(true);
  platform::setBackColour(*panelGr_, kBarColour);
  // Two rows in the panel's 7000 x 600: the copies, all curves, the scheme and SAVE above,
  // the zoom, grid and pane steps with the values box below, the summary mode and the chart
  // kind at the right.
  constexpr int kRow1 = 40, kRow2 = 310, kRowHeight = 250;
  const auto button = [&](const std::string& name, const std::string& caption, int left, int top, int width,
                          const std::string& hint, std::function<void()> click) {
    platform::Label* b = new platform::Label(panelGr_);
    b->setCaption(caption);
    b->setBorder(true);
    b->setFont(labelFont(8, true, kDesignFont));
    b->QLabel::setAlignment(Qt::AlignCenter);
    b->setToolTip(QString::fromStdString(hint));
    platform::setTwipsGeometry(*b, left, top, width, kRowHeight);
    b->onClick = std::move(click);
    chartControls_[name] = b;
    return b;
  };
  button("F_COPY", "копия", 40, kRow1, 700, "копия графика", [this] { F_COPY_Click(); });
  button("CGr3", "копия табл.", 760, kRow1, 1100, "копия таблицы", [this] { CGr3_Click(); });
  button("VCEgraf", "все", 1880, kRow1, 450, "все графики", [this] { chart_->VCEgraf_Click(); });
  button("cveet", "◐", 2350, kRow1, 250, "цвет", [this] { chart_->cveet_Click(); });
  platform::Label* save = button("LSaveMAX", "SAVE", 2620, kRow1, 650, "сохранить границы графика", [this] {
    chart_->LSaveMAX_Click();
    chartControls_["LSaveMAX"]->setVisible(chart_->saveShown());
  });
  save->setStyleSheet("color: red");
  save->hide();
  int left = 40;
  for (const auto& [name, caption, hint, click] :
       std::vector<std::tuple<std::string, std::string, std::string, std::function<void()>>>{
           {"SDV(0)", "−", "уменьшить", [this] { chart_->SDV_Click(0); }},
           {"SDV(1)", "+", "увеличить", [this] { chart_->SDV_Click(1); }},
           {"vert", "|", "столбцы", [this] { chart_->vert_Click(); }},
           {"gor", "≡", "сетка", [this] { chart_->gor_Click(); }},
           {"pere", "q", "таблица сверху или снизу", [this] { chart_->pere_Click(); }},
           {"MeV", "5", "таблица выше", [this] { chart_->MeV_Click(); }},
           {"Mvve", "6", "таблица ниже", [this] { chart_->Mvve_Click(); }}}) {
    button(name, caption, left, kRow2, 250, hint, click);
    left += 270;
  }
  auto* dinzn = new platform::CheckBox(panelGr_);
  dinzn->setCaption("ЗНАЧЕНИЯ");
  dinzn->setFont(labelFont(7, false, kDesignFont));
  platform::setTwipsGeometry(*dinzn, left + 20, kRow2 - 20, 1250, kRowHeight + 40);
  dinzn->onClick = [this, dinzn] { chart_->Dinzn_Click(dinzn->value()); };
  chartControls_["Dinzn"] = dinzn;
  auto* bibor = new platform::ComboBox(false, panelGr_);
  for (const char* item : dynamics::kSummaryModes) bibor->AddItem(item);
  platform::setTwipsGeometry(*bibor, 3400, 30, 1600, 340);
  bibor->setToolTip("итог в столбце 1");
  bibor->onClick = [this, bibor] { charts_->BIBOR1_Click(bibor->ListIndex()); };
  chartControls_["BIBOR1"] = bibor;
  auto* grRis = new platform::ListBox(panelGr_);
  for (const char* item : dynamics::kChartKinds) grRis->AddItem(item);
  platform::setTwipsGeometry(*grRis, 5100, 30, 1300, 540);
  grRis->onClick = [this, grRis] { charts_->gr_ris_Click(grRis->ListIndex()); };
  grRis->hide();
  chartControls_["gr_ris"] = grRis;
  panelGr_->hide();
  // On the bottom bar, at the panel's free right end: the chart in the card's colours.
  цветГраф_ = new platform::Label(this);
  цветГраф_->setCaption("цвет");
  цветГраф_->setFont(labelFont(8, true, kDesignFont));
  цветГраф_->QLabel::setAlignment(Qt::AlignCenter);
  цветГраф_->setBorderOnHover(true);
  цветГраф_->setToolTip("цвета анкеты");
  цветГраф_->onClick = [this] { цветГраф_Click(); };
  цветГраф_->hide();

  // The bound boxes over the chart.
  for (platform::TextBox** box : {&kpMax_, &kpMin_}) {
    auto* t = new platform::TextBox(di_);
    t->setFont(labelFont(8, false, kDesignFont));
    platform::setTwipsGeometry(*t, 0, 0, 900, 285);
    t->setEnabled(false);
    *box = t;
  }
  const auto boundBox = [this](platform::TextBox* t, const char* word, bool upper) {
    t->onGotFocus = [t, word] {
      if (t->text() == word) t->clear();
    };
    t->keys.onKeyPress = [this, t](int& key) { key = services::FilterNumberKey(key, t->text(), session().formats); };
    t->keys.onKeyUp = [this, t, upper](int&, int) {
      if (upper ? chart_->KpMAX_KeyUp(t->text()) : chart_->KpMIN_KeyUp(t->text()))
        chartControls_["LSaveMAX"]->setVisible(true);
    };
  };
  boundBox(kpMax_, "MAX", true);
  boundBox(kpMin_, "MIN", false);
}

platform::Shape* A_A::overlayLine(const std::string& name) const {
  const auto it = overlays_.find(name);
  return it == overlays_.end() ? nullptr : it->second;
}

void A_A::placeOverlays() {
  if (unloading_ || !di_) return;
  const dynamics::ChartOverlays& o = chart_->overlays();
  di_->Scale(0, chart_->scaleTop(), 100, chart_->scaleBottom());
  const auto place = [this](const std::string& name, const dynamics::OverlayLine& l, std::uint32_t fallback) {
    platform::Shape*& shape = overlays_[name];
    if (!shape) {
      shape = new platform::Shape(di_);
      shape->setBorderWidth(0);
      shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const QPoint a = di_->toPixel(l.x1, l.y1), b = di_->toPixel(l.x2, l.y2);
    shape->setGeometry(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(std::abs(b.x() - a.x()), 1),
                       std::max(std::abs(b.y() - a.y()), 1));
    shape->setFillColor(l.colour != 0 ? l.colour : fallback);
    shape->setBorderColor(l.colour != 0 ? l.colour : fallback);
    shape->setVisible(l.visible);
  };
  place("MAX", o.MAX, 0x0000C0u);
  place("MIN", o.MIN, 0x0000C0u);
  place("CENTR", o.CENTR, 0x808080u);
  for (std::size_t i = 0; i < o.line2.size(); ++i) place("line2(" + std::to_string(i) + ")", o.line2[i], 0xC0C0C0u);
  for (std::size_t i = 0; i < o.Lvert.size(); ++i) {
    place("Lvert(" + std::to_string(i) + ")", o.Lvert[i], 0x00FFFFu);
    place("Lvert1(" + std::to_string(i) + ")", o.Lvert1[i], 0x00FFFFu);
    place("Lvert2(" + std::to_string(i) + ")", o.Lvert2[i], 0x00FFFFu);
  }
  const QPoint maxAt = di_->toPixel(0, o.kpMaxTop);
  kpMax_->move(2, std::max(maxAt.y() - kpMax_->height(), 0));
  kpMin_->move(2, di_->toPixel(0, o.kpMinTop).y());
  kpMax_->raise();
  kpMin_->raise();
}

void A_A::placeDecorations(const dynamics::DatedTableModel& m) {
  for (auto& [name, l] : chartLabels_) platform::setForeColour(*l, m.fore);
  for (auto& [name, l] : chartLabels_) platform::MoveControl(*l, -1, 60, -1, 280);
  platform::setTwipsGeometry(*ukr1_, m.ukr1.left, m.ukr1.top, m.ukr1.width, m.ukr1.height);
  ukr1_->setFillColor(0x808080u);
  ukr1_->setBorderColor(0x808080u);
  platform::setTwipsGeometry(*picC_, m.splitter.left, m.splitter.top, m.splitter.width, m.splitter.height);
  platform::setTwipsGeometry(*ukr2_, 0, 0, m.splitter.width, 300);
  // The bands at the chart's edges shade from a grey of the scheme into the picture, which shows
  // through them; they lie over it and are not part of it (a copy takes the picture alone).
  if (!decorationBack_ || *decorationBack_ != m.back) {
    decorationBack_ = m.back;
    const QColor back = platform::toQColor(m.back);
    const QColor shade = back.lightness() > 128 ? back.darker(130) : QColor::fromHsl(back.hslHue(), back.hslSaturation(),
                                                                                  std::min(255, back.lightness() + 70));
    for (const auto& [band, downward] : {std::pair{vDI_, true}, std::pair{nDI_, false}}) {
      QLinearGradient g(0, 0, 0, 1);
      g.setCoordinateMode(QGradient::ObjectMode);
      QColor edge = shade, inner = shade;
      edge.setAlpha(170);
      inner.setAlpha(0);
      g.setColorAt(downward ? 0 : 1, edge);
      g.setColorAt(downward ? 1 : 0, inner);
      QPalette p = band->palette();
      p.setBrush(QPalette::Window, QBrush(g));
      band->setPalette(p);
    }
  }
  platform::setTwipsGeometry(*vDI_, m.vDI.left, m.vDI.top, m.vDI.width, m.vDI.height);
  platform::setTwipsGeometry(*nDI_, m.nDI.left, m.nDI.top, m.nDI.width, m.nDI.height);
  vDI_->lower();
  nDI_->lower();
}

void A_A::цветГраф_Click() {
  // The card's colours again, and its first pair for the chart and its bound boxes; the curves
  // are drawn anew on the new background, which would wipe them.
  design_->CVETA_ALL();
  const platform::ColourPairs pairs = platform::CardColourPairs(session());
  charts_->useCardColours(pairs.back[0], pairs.fore[0]);
  chart_->VCEgraf_Click();
}

void A_A::F_COPY_Click() {
  platform::Clipboard clipboard;
  clipboard.clear();
  clipboard.setImage(di_->image());
}

void A_A::CGr3_Click() {
  platform::Clipboard clipboard;
  services::CopyGridToClipboard(*tD_, clipboard, session().dialogs());
}

void A_A::renderTable(const dynamics::DatedTableModel& m) {
  if (unloading_ || !tD_) return;
  fonPic4Graf_->setVisible(m.shown);
  rtD_->setVisible(m.shown && m.cellPanel.has_value());
  if (panelGr_ && !m.shown) panelGr_->hide();
  if (цветГраф_ && !m.shown) цветГраф_->hide();
  if (!m.shown) return;
  platform::setTwipsGeometry(*fonPic4Graf_, m.area.left, m.area.top, m.area.width, m.area.height);
  // The charts area covers the card's header (its strip names the record); the name box and
  // the edit and settings icons stay over it.
  fonPic4Graf_->raise();
  for (const char* name : {"TxtPoick", "RED_A", "Image15"})
    if (const auto it = named_.find(name); it != named_.end()) it->second->raise();
  platform::setTwipsGeometry(*pic4Graf_, m.pane.left, m.pane.top, m.pane.width, m.pane.height);
  platform::setTwipsGeometry(*tD_, m.table.left, m.table.top, m.table.width, m.table.height);
  platform::setTwipsGeometry(*di_, m.chart.left, m.chart.top, m.chart.width, m.chart.height);
  // Setting the picture's back colour clears it: only a change of scheme does.
  if (di_->BackColor() != m.back) di_->setBackColor(m.back);
  placeDecorations(m);
  di_->setVisible(m.chart.height > 0);
  panelGr_->setVisible(m.shown);
  panelGr_->raise();
  platform::setTwipsGeometry(*цветГраф_, platform::twipsLeft(*panelGr_) + 6450, platform::twipsTop(*panelGr_) + 170,
                             500, kColourLabelHeight);
  цветГраф_->setVisible(m.shown);
  цветГраф_->raise();
  {
    auto* bibor = static_cast<platform::ComboBox*>(chartControls_["BIBOR1"]);
    platform::Silently quiet(*bibor);
    bibor->setListIndex(m.summaryMode);
    auto* grRis = static_cast<platform::ListBox*>(chartControls_["gr_ris"]);
    platform::Silently quietList(*grRis);
    grRis->setListIndex(m.chartKind);
    grRis->setVisible(m.chartKindShown);
    auto* dinzn = static_cast<platform::CheckBox*>(chartControls_["Dinzn"]);
    platform::Silently quietCheck(*dinzn);
    dinzn->setValue(session().baseSettings.ChartValuesShown == 1 ? 1 : 0);
    for (auto [box, text] : {std::pair{kpMax_, &m.boundMax}, std::pair{kpMin_, &m.boundMin}}) {
      platform::Silently quietBox(*box);
      if (!box->hasFocus() && box->text() != *text) box->setText(*text);
      box->setEnabled(m.boundsEnabled);
      platform::setBackColour(*box, m.back);
      platform::setForeColour(*box, m.fore);
    }
  }
  // The table's colours follow the chart's scheme: white on black, or black on white.
  const std::uint32_t back = m.back;
  const std::uint32_t fore = m.fore;
  platform::setBackColour(*fonPic4Graf_, back);
  platform::setBackColour(*pic4Graf_, back);
  {
    platform::Silently quiet(*tD_);
    const QSignalBlocker block(tD_);
    tD_->setFont(platform::makeFont(kDesignFont, m.fontSize));
    if (tD_->rows() != m.rows) tD_->setRows(std::max(m.rows, 1));
    if (tD_->cols() != m.cols) tD_->setCols(std::max(m.cols, 1));
    tD_->setFixedRows(std::min(m.fixedRows, std::max(m.rows - 1, 0)));
    tD_->setFixedCols(std::min(m.fixedCols, std::max(m.cols - 1, 0)));
    tD_->setBackColorFixed(back);
    tD_->setForeColorFixed(fore);
    tD_->setBackColorBkg(back);
    tD_->setGridColorFixed(back);
    // The value cells keep the grid's own white.
    tD_->setBackColor(0xFFFFFFu);
    tD_->setForeColor(0x000000u);
    for (int c = 0; c < m.cols; ++c) tD_->setColWidth(c, m.colWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < m.rows; ++r) {
      tD_->setRowHeight(r, m.rowHeight);
      for (int c = 0; c < m.cols; ++c) {
        const std::string& text = m.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (tD_->textMatrix(r, c) != text) tD_->setTextMatrix(r, c, text);
      }
    }
    if (m.row >= m.fixedRows && m.row < m.rows) tD_->setRow(m.row);
    if (m.col >= m.fixedCols && m.col < m.cols) tD_->setCol(m.col);
    tD_->horizontalScrollBar()->setValue(std::max(0, m.leftCol - m.fixedCols));
  }
  if (m.cellPanel) {
    const TwipsRect& r = *m.cellPanel;
    platform::setTwipsGeometry(*rtD_, r.left, r.top, r.width, r.height);
    platform::setTwipsGeometry(*mtD_, 30, 0, std::max(r.width - 60, 0), r.height);
    mtD_->setFont(platform::makeFont(kDesignFont, m.cellPanelFontSize));
    mtD_->setCaption(m.cellPanelText);
    rtD_->raise();
  }
}

void A_A::buildLabelPool() {
  const int capacity = std::max<int>(session().base.ParamCapacity, 2);
  const QFont font = labelFont(10, false, kDesignFont);
  const auto pool = [&](std::vector<platform::Label*>& labels, const char* name, bool shown) {
    labels.reserve(static_cast<std::size_t>(capacity) + 1);
    for (int k = 0; k <= capacity; ++k) {
      auto* l = new platform::Label(this);
      l->setFont(font);
      l->setVisible(shown);
      labels.push_back(l);
      named_[std::string(name) + "(" + std::to_string(k) + ")"] = l;
    }
  };
  pool(lab1_, "Lab1", false);
  pool(lab2_, "Lab2", false);
  pool(lab22_, "Lab22", false);
  pool(label4_, "Label4", false);
  pool(per_, "PER", false);
  pool(perD_, "PER_d", false);
  for (platform::Label* value : lab2_) value->setWordWrap(true);
  // Clicks on a name or a value edit it; the mouse over either frames it.
  for (int k = 1; k <= capacity; ++k) {
    const auto i = static_cast<std::size_t>(k);
    lab1_[i]->onClick = [this, k] { editor_->Lab1_Click(k); };
    lab2_[i]->onClick = [this, k] { editor_->Lab2_Click(k); };
    lab1_[i]->mouse.onMouseMove = [this, k](int, int, double, double) { editor_->labelMouseMove(k); };
    lab2_[i]->mouse.onMouseMove = [this, k](int, int, double, double) { editor_->labelMouseMove(k); };
    lab2_[i]->setCursor(Qt::PointingHandCursor);
  }
  // The header values and their name labels, which stay out of sight.
  for (int k : {1, 2}) {
    placeDesigned(*lab2_[static_cast<std::size_t>(k)], "Lab2(" + std::to_string(k) + ")");
    lab2_[static_cast<std::size_t>(k)]->setWordWrap(false);
    lab2_[static_cast<std::size_t>(k)]->show();
    platform::setTwipsTop(*lab1_[static_cast<std::size_t>(k)], -500);
  }
  starrt_->raise();
}

void A_A::buildEditorOverlay() {
  e100_ = new platform::Panel(this);
  e100_->setBorder(true);
  platform::setBackColour(*e100_, 0xC0C0C0u);
  e100_->onClick = [this] { editor_->e100_Click(); };
  e100_->hide();
  for (std::size_t i = 0; i < shape1_.size(); ++i) {
    shape1_[i] = new platform::Shape(this);
    shape1_[i]->setShape(0);
    shape1_[i]->setBorderColor(i == 1 ? 0x808080u : 0x0000C0u);
    shape1_[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape1_[i]->hide();
    named_["Shape1(" + std::to_string(i) + ")"] = shape1_[i];
  }
  pod_ = makeLabel("Pod");
  opaque(*pod_, 0x808080u);
  pod_->hide();
  lMaxText_ = makeLabel("LMaxText", "F3 Text");
  lMaxText_->setFont(labelFont(8, false, kHintFont));
  platform::setTwipsGeometry(*lMaxText_, 9000, 330, 900, 240);
  lMaxText_->hide();
  f2_12_ = makeLabel("F2_12", "F5-10  Gallery");
  f2_12_->setFont(labelFont(8, false, kHintFont));
  platform::setTwipsGeometry(*f2_12_, 10000, 330, 1500, 240);
  f2_12_->onClick = [this] { editor_->F2_12_Click(); };
  f2_12_->hide();
  picPrice_ = new platform::Panel(this);
  picPrice_->setBorder(true);
  platform::setBackColour(*picPrice_, 0xFFFFFFu);
  priceTitle_ = new platform::Label(picPrice_);
  priceTitle_->setFont(labelFont(12, true, kDesignFont));
  picPrice_->hide();
}

// ---- EditorViews ----

TwipsRect A_A::cardRect() const {
  // The editor's placement adds the side border of the card's window to its left (60 twips,
  // and 60 more on newer systems); Left here is that of the inner area already, so the card
  // reports the place its border would have and the editor lands on the value itself.
  const int border = 60 + (1 - session().programSettings.OldWindowsMode) * 60;
  return {Left() - border, Top(), Width() + 2 * border, Height()};
}
// The card's Top is that of its inner area: the frame the editor's placement allows for is
// the one that puts the editor over the clicked label.
int A_A::cardFrameHeight() const { return 60 + (1 - session().programSettings.OldWindowsMode) * 60; }

TwipsRect A_A::valueLabelRect(int k) const {
  if (k < 0 || k >= positions()) return {};
  const QWidget& l = *lab2_[static_cast<std::size_t>(k)];
  return {platform::twipsLeft(l), platform::twipsTop(l), platform::twipsWidth(l), platform::twipsHeight(l)};
}

TwipsRect A_A::nameLabelRect(int k) const {
  if (k < 0 || k >= positions()) return {};
  const QWidget& l = *lab1_[static_cast<std::size_t>(k)];
  return {platform::twipsLeft(l), platform::twipsTop(l), platform::twipsWidth(l), platform::twipsHeight(l)};
}

double A_A::valueLabelFontSize(int k) const {
  if (k < 0 || k >= positions()) return 10;
  return lab2_[static_cast<std::size_t>(k)]->font().pointSizeF();
}

void A_A::setValueColourPair(int k, int pair) {
  if (k < 0 || k >= positions()) return;
  platform::ColourPairs pairs = platform::CardColourPairs(session());
  // Data being entered stands out even before the colours are set.
  if (!pairs.back[2]) pairs.back[2] = 0xE0FFFFu;
  platform::Label& label = *lab2_[static_cast<std::size_t>(k)];
  label.setTransparent(false);
  platform::ApplyColourPair(applied_, pairs, pair, label);
}

void A_A::focusBox() {
  if (auto* kach = static_cast<KACH*>(companion(KACH::ClassName))) kach->focusText2();
}

void A_A::render(const EditorModel& m) {
  if (unloading_) return;
  const auto frame = [this](QWidget& w, const std::optional<TwipsRect>& r) {
    w.setVisible(r.has_value());
    if (r) {
      platform::setTwipsGeometry(w, r->left, r->top, r->width, r->height);
      w.raise();
    }
  };
  frame(*e100_, m.card.backdrop);
  frame(*shape1_[0], m.card.editFrame);
  frame(*shape1_[1], m.card.hoverFrame);
  frame(*shape1_[3], m.card.listFrame);
  frame(*pod_, m.card.nameUnderline);
  lMaxText_->setVisible(m.card.textHint);
  f2_12_->setVisible(m.card.galleryHint);
  const PricePanel& p = m.card.prices;
  picPrice_->setVisible(p.shown);
  if (p.shown) {
    platform::setTwipsGeometry(*picPrice_, p.rect.left, p.rect.top, p.rect.width, p.rect.height);
    priceTitle_->setCaption(p.title);
    platform::setTwipsGeometry(*priceTitle_, 100, 100, std::max(0, p.titleWidth), 300);
    prices_.render(*picPrice_, p.items, 12, 0, 0, presentation_.boldAll, [this](int i) { editor_->Label8_Click(i); },
                   {});
    picPrice_->raise();
  }
  auto& windows = platform::windowsOf(session());
  auto* kach = static_cast<KACH*>(m.shown ? windows.load(KACH::ClassName) : companion(KACH::ClassName));
  if (kach) {
    kach->bind(editor_.get());
    kach->renderModel(m);
  }
  const bool list = m.paragraphs.shown && m.paragraphs.rect.width > 1;
  if (auto* paragraphs = static_cast<KACH_Text*>(list ? windows.load(KACH_Text::ClassName) : companion(KACH_Text::ClassName))) {
    paragraphs->bind(editor_.get());
    paragraphs->renderModel(m.paragraphs);
  }
  if (auto* view = static_cast<ABZAC*>(m.paragraphs.viewShown ? windows.load(ABZAC::ClassName) : companion(ABZAC::ClassName)))
    view->renderModel(m.paragraphs);
}

// ---- the window's events ----

void A_A::onLoad() {
  buildLabelPool();
  card_->Form_Load();
}

void A_A::onActivate(bool) { card_->Form_Activate(); }

void A_A::onResize() {
  if (unloading_) return;
  card_->Form_Resize();
}

bool A_A::onQueryUnload(bool byUser) { return !byUser || card_->Form_QueryUnload(); }

void A_A::onUnload() {
  if (unloading_) return;
  unloading_ = true;
  card_->Form_Unload();
}

bool A_A::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuGr_ && !unloading_) {
    if (event->type() == QEvent::FocusIn) card_->MenuGr_GotFocus();
    else if (event->type() == QEvent::FocusOut) card_->MenuGr_LostFocus();
  }
  return Form::eventFilter(watched, event);
}

// ---- CardView ----

WindowGeometry A_A::windowGeometry() const {
  WindowGeometry g;
  g.left = Left();
  g.top = Top();
  g.width = Width();
  g.height = Height();
  g.innerWidth = ScaleWidth();
  g.minimised = isMinimized();
  g.maximised = isMaximized();
  return g;
}

bool A_A::windowVisible() const { return isVisible() && !offScreen(); }

void A_A::applyLoadPresentation(const LoadPresentation& p) {
  presentation_ = p;
  menuBar_->applyLoadPresentation(p);
  settings_->setSettingsIconVisible(p.settingsIcons);
  setCaption(p.caption);
  if (p.borderless) setBorderStyle(BorderStyle::None);
  named_.at("Lab2n")->setVisible(p.dayCounter);
  named_.at("CLeva")->setVisible(p.dayButtons);
  named_.at("Prava")->setVisible(p.dayButtons);
  labDaTi_->setVisible(p.printDateLabel);
  lab2_[1]->setVisible(p.idHeader);
  starrt_->setVisible(p.startPanel);
  picture4_->setVisible(p.cardArea);
  menuGr_->setVisible(p.pageList);
  named_.at("Pic_menu")->setVisible(p.pageList);
  QFont gridFont = labelFont(10, p.boldAll, kDesignFont);
  menuGr_->setFont(gridFont);
  for (std::size_t k = 3; k < lab1_.size(); ++k) {
    lab1_[k]->setFont(labelFont(10, p.boldAll, p.nameFont));
    lab2_[k]->setFont(labelFont(10, p.boldAll, p.dataFont));
  }
  // The glyph says what Left and Right do in the value editor: records or dated slots.
  control("Lbok").setCaption(p.keyModeRecords ? "◄►" : "▲▼");
  QWidget& first = *named_.at("LLeb");
  platform::setTwipsLeft(first, platform::twipsLeft(first) + p.firstButtonShift);
  platform::setTwipsWidth(*hScroll1_, platform::twipsWidth(*hScroll1_) + p.scrollBarGrowth);
  setScrollMax(p.scrollMax);
}

void A_A::applyWindowLayout(const WindowLayout& layout) {
  auto& o = session().windowOptions;
  const std::uint8_t suspended = o.ResizeSuspended;
  o.ResizeSuspended = 1;
  for (const auto& [name, r] : layout.placed) {
    const auto it = named_.find(name);
    if (it == named_.end()) continue;
    platform::setTwipsGeometry(*it->second, r.left, r.top, r.width, r.height);
  }
  for (const auto& [name, shown] : layout.visible) {
    if (const auto it = named_.find(name); it != named_.end()) it->second->setVisible(shown);
  }
  if (layout.headerFontSize >= 1) {
    headerFontSize_ = layout.headerFontSize;
    for (int k : {1, 2}) lab2_[static_cast<std::size_t>(k)]->setFont(labelFont(headerFontSize_, true, kDesignFont));
  }
  if (layout.pageList) setPageRows(*layout.pageList);
  // The search list's columns follow its list-table settings.
  if (layout.setupSearchList)
    services::SetupListGrid(session(), services::ListTableKind::CardNameSearch, newPanels_->AVTO_FIO());
  {
    platform::Silently quiet(*menuGr_);
    for (int c = 0; c < 3; ++c) {
      const int w = layout.menuColumnWidths[static_cast<std::size_t>(c)];
      // The narrow side columns stay reachable by the arrow keys.
      if (w > -1) menuGr_->setColWidth(c, std::max(w, platform::TwipsPerPixel));
    }
  }
  o.ResizeSuspended = suspended;
}

void A_A::iconsToRest() { documents_->iconsToRest(); }

void A_A::hideOffScreen() { platform::HideForm(session(), *this); }
void A_A::restoreOnScreen() { platform::RestoreForm(session(), *this); }

void A_A::showWindow() {
  // A card already on the screen stays where the window manager stacks it: raised at every
  // activation it would cover the dialog that a closing window left over it.
  if (isVisible()) return;
  QWidget::show();
  raise();
}

void A_A::showHeader(const HeaderTexts& h) {
  numtxt_->setText(h.number);
  if (h.id) {
    lab2_[1]->setCaption(*h.id);
    chartLabels_.at("ISTGr")->setCaption(*h.id);
  }
  chartLabels_.at("FIOgr")->setCaption(h.chartName);
  if (h.regDate) setRegDateText(*h.regDate);
  if (h.dayCounter) control("Lab2n").setCaption(*h.dayCounter);
}

void A_A::setRegDateText(const std::string& text) {
  daTi_->setCaption(text);
  labDaTi_->setCaption(text);
  chartLabels_.at("DDgr")->setCaption(text);
}

void A_A::setRecordNumberText(const std::string& text) { numtxt_->setText(text); }

int A_A::nameLabelHeight(double fontSize) {
  QFont f = lab1_.empty() ? labelFont(fontSize, false, kDesignFont) : lab1_[0]->font();
  f.setPointSizeF(std::max(1.0, fontSize));
  if (!lab1_.empty()) lab1_[0]->setFont(f);
  return platform::pixelsToTwips(QFontMetrics(f).height());
}

void A_A::hidePositions(int from, int to) {
  for (int k = std::max(from, 0); k <= to && k < positions(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    lab1_[i]->hide();
    lab2_[i]->hide();
    label4_[i]->hide();
  }
}

void A_A::applyPageLayout(const PageLayout& l) {
  const bool boldAll = presentation_.boldAll;
  for (const LabelPair& p : l.pairs) {
    if (p.position < 0 || p.position >= positions()) continue;
    const auto i = static_cast<std::size_t>(p.position);
    platform::Label& name = *lab1_[i];
    platform::Label& value = *lab2_[i];
    const bool bold = p.bold.value_or(boldAll);
    name.setCaption(p.name);
    name.setFont(labelFont(p.nameFontSize, bold, presentation_.nameFont));
    value.setFont(labelFont(p.valueFontSize, bold, presentation_.dataFont));
    value.setAlignment(p.alignment);
    if (l.placed) {
      platform::setTwipsGeometry(name, whole(p.nameLeft), whole(p.nameTop), whole(p.nameWidth),
                                 l.nameLabelHeight);
      platform::setTwipsGeometry(value, whole(p.valueLeft), whole(p.valueTop), whole(p.valueWidth),
                                 p.valueHeight);
      platform::setTwipsGeometry(*lab22_[i], whole(p.endMarkerLeft), whole(p.valueTop), 15, p.valueHeight);
      platform::setTwipsGeometry(*per_[i], whole(p.markerLeft), whole(p.nameTop), 300, l.nameLabelHeight);
      platform::setTwipsGeometry(*perD_[i], whole(p.dateMarkerLeft), whole(p.nameTop), 300, l.nameLabelHeight);
      name.show();
      value.show();
    }
  }
  for (int k = l.clearFrom; k <= l.clearTo && k < positions(); ++k) {
    const auto i = static_cast<std::size_t>(k);
    lab22_[i]->hide();
    per_[i]->hide();
    perD_[i]->hide();
    label4_[i]->hide();
    lab2_[i]->setCaption({});
  }
  starrt_->raise();
}

void A_A::setValueText(int position, const std::string& text) {
  if (position >= 0 && position < positions()) lab2_[static_cast<std::size_t>(position)]->setCaption(text);
}

void A_A::setCardAreaVisible(bool shown) { picture4_->setVisible(shown); }
void A_A::setDatePanelVisible(bool shown) { named_.at("PiDA")->setVisible(shown); }
void A_A::setCurrentPageName(const std::string& text) { control("DL_txt").setCaption(text); }
void A_A::setClickedPageName(const std::string&) {}
void A_A::setStartPanelVisible(bool shown) { starrt_->setVisible(shown); }

void A_A::setPageRows(const PageListTexts& rows) {
  platform::Silently quiet(*menuGr_);
  const int n = std::max(1, static_cast<int>(rows.rows.size()));
  const int row = std::min(menuGr_->row(), n - 1);
  const int col = menuGr_->col();
  menuGr_->setRows(n);
  for (int r = 0; r < static_cast<int>(rows.rows.size()); ++r) {
    if (rows.rows[static_cast<std::size_t>(r)]) menuGr_->setTextMatrix(r, 1, *rows.rows[static_cast<std::size_t>(r)]);
    menuGr_->setRowHeight(r, 282);
  }
  menuGr_->setRow(row);
  menuGr_->setCol(col);
}

void A_A::showPageCell(int row, int col) {
  platform::Silently quiet(*menuGr_);
  if (row >= 0 && row < menuGr_->rows()) menuGr_->setRow(row);
  if (col >= 0 && col < menuGr_->cols()) menuGr_->setCol(col);
}

void A_A::setPageListVisible(bool shown) {
  menuGr_->setVisible(shown);
  named_.at("Pic_menu")->setVisible(shown);
}

void A_A::focusPageList() {
  if (menuGr_->isVisible()) menuGr_->setFocus();
}

void A_A::showUnderline(int left, int top, int width) {
  platform::setTwipsGeometry(*pod2_, left, top, width, 30);
  pod2_->show();
  pod2_->raise();
}

void A_A::hideUnderline() { pod2_->hide(); }

void A_A::showScrollValue(int value) {
  platform::Silently quiet(*hScroll1_);
  const QSignalBlocker block(hScroll1_);
  hScroll1_->setValue(value);
}

void A_A::setScrollMax(int max) {
  platform::Silently quiet(*hScroll1_);
  const QSignalBlocker block(hScroll1_);
  hScroll1_->setMax(max);
}

// ---- CompanionWindows ----

platform::Form* A_A::companion(std::string_view window) const {
  return platform::windowsOf(const_cast<A_A*>(this)->session()).find(window);
}

bool A_A::isVisible(std::string_view window) const {
  const platform::Form* f = companion(window);
  return f && f->isVisible();
}
void A_A::load(std::string_view window) { platform::windowsOf(session()).load(window); }
void A_A::show(std::string_view window) {
  // The editor's windows follow its model.
  if (window == KACH::ClassName) return editor_->showEditor();
  if (platform::Form* f = companion(window)) f->ShowInactive();
}
void A_A::hide(std::string_view window) {
  if (window == KACH::ClassName) return editor_->hideEditor();
  if (window == KACH_Text::ClassName || window == ABZAC::ClassName) {
    if (companion(window)) editor_->e100_Click();
    return;
  }
  if (platform::Form* f = companion(window)) f->Hide();
}
void A_A::bringToFront(std::string_view window) {
  if (platform::Form* f = companion(window)) {
    f->ShowInactive();
    f->raise();
  }
}
void A_A::unload(std::string_view window) {
  if (platform::Form* f = companion(window)) f->Unload();
}
std::optional<services::TwipsRect> A_A::rect(std::string_view window) const {
  const platform::Form* f = companion(window);
  if (!f) return std::nullopt;
  return services::TwipsRect{f->Left(), f->Top(), f->Width(), f->Height()};
}
void A_A::place(std::string_view window, const services::TwipsRect& r) {
  platform::Form* f = companion(window);
  if (!f) return;
  if (f->Left() == r.left && f->Top() == r.top && f->Width() == r.width && (r.height < 0 || f->Height() == r.height))
    return;
  platform::MoveControl(*f, r.left, r.top, r.width, r.height);
}
void A_A::setMinimised(std::string_view window, bool minimised) {
  platform::Form* f = companion(window);
  if (!f) return;
  if (minimised) f->showMinimized();
  else if (f->isMinimized()) f->showNormal();
}

}  // namespace card
