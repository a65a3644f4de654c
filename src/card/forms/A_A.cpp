// A_A's frame: the header, page list and record bar, the panels beside them, the events.
#include "card/forms/A_A.h"

#include <QEvent>
#include <QScrollBar>

#include "card/forms/APOISK_OTD.h"
#include "card/forms/KACH_Text.h"
#include "design/forms/CardDesignHooks.h"
#include "documents/forms/CardDocuments.h"
#include "forecast/forms/FAN_PROGNOZ.h"
#include "model/card_colours.h"
#include "model/session.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"

namespace card {
namespace {

constexpr std::uint32_t kButtonFace = 0x8000000Fu;
constexpr std::uint32_t kAreaBorder = 0x808080u;

const char* const kStartHint =
    "АНКЕТА: страницы записи - в меню слева, записи листаются полосой внизу окна.\n"
    "Щелчок по значению открывает его для изменения.";

}  // namespace

void A_A::opaque(platform::Label& label, std::uint32_t colour) {
  label.setTransparent(false);
  platform::setBackColour(label, colour);
}

// The order of construction matters. The controls come first because the later parts point at
// them; charts_ and documents_ precede card_ because hosts passes them to it; editor_ takes a
// reference to card_ and is then handed back through setEditor. The new-record panels come last,
// as they use the card, the editor and the forecast link.
A_A::A_A(model::Session& session)
    : Form(session, ClassName),
      placed_(*this),
      design_(std::make_unique<design::CardDesignHooks>(*this)),
      forecast_(std::make_unique<forecast::forms::CardForecastLink>(session)) {
  setWidth(15000);
  setHeight(11000);
  buildControls();
  buildChartsArea();
  // The callback reads card_, which is created further down, so it must not be called before then.
  // It gives the rectangle at which the card has placed FONPic4GRAF, or the designed one as long
  // as the card has not placed it.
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
  // The page callback uses settings_, which is set only near the end of buildNewRecordPanels, so
  // it too must wait until construction is over.
  documents_ = std::make_unique<documents::CardDocuments>(session, *this, placed_,
                                                          [this](int page) { settings_->documentWindowPage(page); });
  // Adding these controls to named_ lets findControl and the lookups reach them like the card's
  // own.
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

// Each part is built from the ones before it: the lists need the card, the new-record logic needs
// the panels and lists, the search, menu bar and settings need the new-record logic. Moving a step
// up would dereference an empty pointer.
void A_A::buildNewRecordPanels() {
  // Gives nullptr for an unknown name. It reads named_ at each call, so it also finds the controls
  // registered after it was handed out.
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
  // The result is null both when the window is not loaded and when it is not a list window,
  // because dynamic_cast of a null pointer is null.
  lists_ = std::make_unique<CardRecordLists>(
      session(), *card_, [this](std::string_view window) { return dynamic_cast<ListWindowView*>(companion(window)); },
      listHosts);
  card_->setRecordLists(lists_.get());
  CardHosts hosts;
  hosts.editor = editor_.get();
  hosts.lists = lists_.get();
  newRecord_ = std::make_unique<NewRecordController>(session(), *card_, *newPanels_, hosts);
  search_ = std::make_unique<RecordSearch>(session(), *card_, newRecord_.get());
  // The panels and the logic refer to each other; the logic takes the panels when it is built, so
  // the way back can only be set now. The destructor clears it.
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
  // The button takes its top and height from POIS, so POIS must be created and placed first.
  const QWidget& first = *named_.at("POIS");
  platform::setTwipsGeometry(*vKo, 0, platform::twipsTop(first), 300, platform::twipsHeight(first));
  vKo->onClick = [this] { search_->v_ko_Click(); };
  buildNameSearchBox();
  // Like the card's other image buttons: 3-D while held, a border while the mouse is over them,
  // which the next move over the card's background takes away.
  for (platform::Label* image : {pois, vKo}) {
    // makeButton switches the border on; here it must be off at rest so that it can appear on
    // hover.
    image->setBorder(false);
    image->setBorderOnHover(true);
    platform::showPressedWhileHeld(*image);
    image->mouse.onMouseMove = [this](int, int, double, double) { menuBar_->menu().iconMouseMove(); };
  }
  settings_ = std::make_unique<CardSettingsPanels>(*this, session(), *card_, *newRecord_, lookup);
  // Controls that place themselves stay out of named_, so findControl does not return them and a
  // layout that goes by these names does not move them.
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
  // The box can lose focus while the window is being taken down; by then the card has begun to
  // unload, and the name search must not react.
  txtPoick_->onLostFocus = [this] {
    if (!unloading_) nameBox_->LostFocus();
  };
  // The returned code replaces the typed one through the reference, so the name box can change a
  // character before it is entered. At key up the text already holds the result.
  txtPoick_->keys.onKeyPress = [this](int& ascii) { ascii = nameBox_->KeyPress(ascii, txtPoick_->text()); };
  txtPoick_->keys.onKeyUp = [this](int&, int) { nameBox_->KeyUp(txtPoick_->text()); };
  setNameBoxColourPair(NameSearchBox::kRestPair);
  // The records of an ID found while the search panel is shown are listed there too.
  lists_->sameId().setSearchList([this] { return newRecord_->shownSearchList(); });
}

void A_A::setNameBoxColourPair(int pair) {
  platform::ApplyColourPair(nameBoxColours_, platform::CardColourPairs(session()), pair, *txtPoick_);
}

// Members are destroyed in reverse order of declaration: settings_, lists_, newRecord_ and editor_
// go before card_, and newRecord_ goes before newPanels_. The pointers and callbacks that the
// longer-lived objects hold are therefore cleared first. KACH is a separate window that may
// outlive the card, so it is unbound as well, if it is loaded. A new link between these parts
// needs its own line here.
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
  // The control is registered even when the design has no rectangle for it; its geometry is then
  // left to the caller, as for v_ko. Registering a name again replaces the earlier control.
  named_[name] = &w;
  const auto& designed = designedControls();
  if (const auto it = designed.find(name); it != designed.end()) {
    const TwipsRect& r = it->second;
    platform::setTwipsGeometry(w, r.left, r.top, r.width, r.height);
  }
}

// The Qt parent owns the label, and placeDesigned registers it under its name, so the returned
// pointer needs no deleting.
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

// The cast is unchecked, so use this only for names that hold a Label: HScroll1 and MenuGr are in
// named_ too but are other types. An unknown name throws std::out_of_range; findControl returns
// nullptr instead.
platform::Label& A_A::control(const std::string& name) { return *static_cast<platform::Label*>(named_.at(name)); }

QFont A_A::labelFont(double size, bool bold, const std::string& family) const {
  return platform::makeFont(QString::fromStdString(family.empty() ? kDesignFont : family), size, bold);
}

// Qt stacks children of one parent in the order they are created, so moving a block here changes
// what covers what. The handlers use card_, which does not exist yet at this point; they may run
// only once the constructor has assigned it.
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
  // The label is a child of the PiDA panel and shows and hides with it. makeLabel would make it a
  // child of the card, so it is created and registered by hand.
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
  // The grid's changes of focus reach the card through eventFilter below.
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
  // Without tracking, Qt changes the value only when the thumb is released. During the drag the
  // positions arrive through sliderMoved below and go to HScroll1_Scroll.
  hScroll1_->setTracking(false);
  placeDesigned(*hScroll1_, "HScroll1");
  // A change the card already shows (the end of a drag, a click on the thumb) is no step.
  hScroll1_->onChange = [this] {
    // With record 12 shown, a change to 12 is dropped and a change to 13 goes to the card as the
    // user's step.
    if (hScroll1_->value() != card_->scrollValue()) card_->HScroll1_userChange(hScroll1_->value());
  };
  // This is a direct Qt connection that does not pass through onChange, so it has to check for
  // silenced events itself.
  connect(hScroll1_, &QScrollBar::sliderMoved, this, [this](int position) {
    if (!hScroll1_->eventsSilenced()) card_->HScroll1_Scroll(position);
  });
  makeButton("Prava", "I")->onClick = [this] { card_->Prava_Click(); };
  makeButton("CKon", ">|")->onClick = [this] { card_->CKon_Click(); };
  // The click handler is attached in buildNewRecordPanels, because the new-record logic does not
  // exist yet.
  makeButton("ComEndNew", "Новая запись");
  makeButton("Command1", "")->onClick = [this] { card_->Command1_Click(); };
  // The card is asked first and can refuse; only then is the window unloaded.
  makeButton("UnlA_A", "X")->onClick = [this] {
    if (card_->Form_QueryUnload()) Unload();
  };

  // The start hint.
  starrt_ = new platform::Panel(this);
  starrt_->setBorder(true);
  platform::setBackColour(*starrt_, 0xE0FFFFu);
  placeDesigned(*starrt_, "starrt");
  // The hint's parts are children of the panel and are not in named_, so they move and hide
  // together with it.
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

// ---- the window's events ----

void A_A::onLoad() {
  // The label vectors are empty until the pool is built, and Lab1 or Lab2 would throw, so this
  // must come before the card loads its first page.
  buildLabelPool();
  card_->Form_Load();
}

void A_A::onActivate(bool) { card_->Form_Activate(); }

void A_A::onResize() {
  // Sizes that change during unloading must not start a new layout of a card that is closing.
  if (unloading_) return;
  card_->Form_Resize();
}

// Only a close by the user asks the card, which may refuse; a close by the program goes through
// without a question.
bool A_A::onQueryUnload(bool byUser) { return !byUser || card_->Form_QueryUnload(); }

void A_A::onUnload() {
  if (unloading_) return;
  // The flag is set before the card unloads, so that resize, focus and name-box events raised on
  // the way are ignored. It also makes a second call return at once, so Form_Unload runs once for
  // each window.
  unloading_ = true;
  card_->Form_Unload();
}

// Only observes the page list's focus. The event still goes on to the base class, whose answer is
// returned, so the grid handles its focus as usual.
bool A_A::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuGr_ && !unloading_) {
    if (event->type() == QEvent::FocusIn) card_->MenuGr_GotFocus();
    else if (event->type() == QEvent::FocusOut) card_->MenuGr_LostFocus();
  }
  return Form::eventFilter(watched, event);
}

// ---- CompanionWindows ----

platform::Form* A_A::companion(std::string_view window) const {
  // Gives nullptr for a window that is not found, so callers check before use. The const_cast is
  // there because the session is reached through a non-const object.
  return platform::windowsOf(const_cast<A_A*>(this)->session()).find(window);
}

bool A_A::isVisible(std::string_view window) const {
  const platform::Form* f = companion(window);
  return f && f->isVisible();
}
void A_A::load(std::string_view window) { platform::windowsOf(session()).load(window); }
// A window that is not loaded is left alone: show does not load it, so load must come first.
void A_A::show(std::string_view window) {
  // The editor's windows follow its model.
  if (window == KACH::ClassName) return editor_->showEditor();
  if (platform::Form* f = companion(window)) f->ShowInactive();
}
void A_A::hide(std::string_view window) {
  if (window == KACH::ClassName) return editor_->hideEditor();
  // These two windows are closed through the editor's own click handler rather than hidden
  // directly, so the editor takes part in the change. When the window is not loaded nothing is
  // clicked.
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
// An empty result means that the window is not loaded, which differs from a loaded but hidden one:
// that still has a rectangle.
std::optional<services::TwipsRect> A_A::rect(std::string_view window) const {
  const platform::Form* f = companion(window);
  if (!f) return std::nullopt;
  return services::TwipsRect{f->Left(), f->Top(), f->Width(), f->Height()};
}
void A_A::place(std::string_view window, const services::TwipsRect& r) {
  platform::Form* f = companion(window);
  if (!f) return;
  // A window already in place is not moved, which avoids needless move and resize events. A
  // negative height takes the height out of the comparison: with height -1 and the same left, top
  // and width, the call returns whatever the window's height is.
  if (f->Left() == r.left && f->Top() == r.top && f->Width() == r.width && (r.height < 0 || f->Height() == r.height))
    return;
  platform::MoveControl(*f, r.left, r.top, r.width, r.height);
}
void A_A::setMinimised(std::string_view window, bool minimised) {
  platform::Form* f = companion(window);
  if (!f) return;
  // Restoring applies only to a minimised window; calling showNormal on a maximised one would
  // shrink it.
  if (minimised) f->showMinimized();
  else if (f->isMinimized()) f->showNormal();
}

}  // namespace card
