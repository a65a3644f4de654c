// TEXBASE's frame: the grids and scroll bars, the neighbouring windows, the window's events.
#include "table/forms/TEXBASE.h"

#include <QResizeEvent>

#include "documents/record_document.h"
#include "pictures/forms/GALLERY.h"
#include "pictures/forms/KACH_PicT.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "services/help_state.h"
#include "services/picture_state.h"
#include "settings/forms/TEXsave.h"
#include "table/state.h"
#include "table/table_geometry.h"

namespace table {
namespace {

// Puts the table window together and passes its events to editor_, which holds the logic. The
// constructor makes the surface and the neighbours, gives both to editor_, and then build()
// creates the controls. Most handlers run inside quietly(), so that what the logic writes into a
// grid or scroll bar does not come back as a new event. When the logic wants another window, the
// call goes through Neighbours to the window registry or to a replacement set by setNeighbours().
// onLoad() settles in canOpen_ whether there is a base, and the later window events reach the
// logic only if there is.
constexpr std::uint32_t kStripBack = platform::rgbNumber(200, 204, 212);
constexpr std::uint32_t kLabelStripBack = platform::rgbNumber(40, 40, 40);

// The neighbouring windows, opened through the window registry when they are built.
class RegistryNeighbours : public TableNeighbours {
 public:
  explicit RegistryNeighbours(model::Session& s) : s_(s) {}
  bool showSaveChanges(bool modal) override { return settings::TEXsave::open(s_, modal); }
  void loadGallery() override { platform::windowsOf(s_).load("GALLERY"); }
  void showGallery() override { show("GALLERY"); }
  void showHelpWindow() override { show("HELPP"); }
  void showHelpTopic(const std::string& topic) override {
    // Stored before the window is loaded, so that it finds the new topic both on loading and on
    // being shown.
    s_.help.HelpTopicCode = topic;
    show("Info2");
  }
  void hideGallery() override { hide("GALLERY"); }
  void hideCardEditor() override { hide("KACH"); }
  void fillGallery() override {
    // Written before the load and before GALERI3(), so both find 0 here whatever an earlier use
    // left behind.
    s_.gallery.GalleryLoadFrom = 0;
    // The registry hands out a plain Form. The cast gives null for a missing window or one of
    // another class, and then nothing is filled.
    if (auto* gallery = dynamic_cast<pictures::GALLERY*>(platform::windowsOf(s_).load("GALLERY"))) gallery->GALERI3();
  }
  // The file name is left unnamed because it is not used here: the window is given the record and
  // the parameter only.
  void openPictureWindow(std::int32_t record, int param, const std::string&) override {
    if (auto* window = dynamic_cast<pictures::KACH_PicT*>(platform::windowsOf(s_).load("KACH_PicT")))
      window->openForCell(record, param);
  }
  void showPictureWindow() override { show("KACH_PicT"); }
  void closePictureWindow() override {
    platform::WindowRegistry& windows = platform::windowsOf(s_);
    // Looked up with find(), not load(), so that a window that is not there is not loaded merely
    // to be unloaded.
    if (platform::Form* f = windows.find("KACH_PicT")) windows.unload(*f);
  }
  void showReserves() override { show("KR_KA"); }

 private:
  void hide(const char* name) {
    if (platform::Form* f = platform::windowsOf(s_).find(name)) f->hide();
  }
  // Loads the window if need be, where hide() only looks for one already there. A null from the
  // registry is passed over.
  void show(const char* name) {
    if (platform::Form* f = platform::windowsOf(s_).load(name)) f->Show();
  }
  model::Session& s_;
};

}  // namespace

// The neighbours a test sets, else those of the window registry.
class TEXBASE::Neighbours : public TableNeighbours {
 public:
  explicit Neighbours(model::Session& s) : registry_(s) {}
  // A null pointer brings the registry back, so chosen_ is never null and the forwarding methods
  // need no check. The replacement is not owned and must outlive its use.
  void set(TableNeighbours* n) { chosen_ = n ? n : &registry_; }
  bool showSaveChanges(bool modal) override { return chosen_->showSaveChanges(modal); }
  void loadGallery() override { chosen_->loadGallery(); }
  void showGallery() override { chosen_->showGallery(); }
  void showHelpWindow() override { chosen_->showHelpWindow(); }
  void showHelpTopic(const std::string& topic) override { chosen_->showHelpTopic(topic); }
  void hideGallery() override { chosen_->hideGallery(); }
  void hideCardEditor() override { chosen_->hideCardEditor(); }
  void fillGallery() override { chosen_->fillGallery(); }
  void openPictureWindow(std::int32_t record, int param, const std::string& file) override {
    chosen_->openPictureWindow(record, param, file);
  }
  void showPictureWindow() override { chosen_->showPictureWindow(); }
  void closePictureWindow() override { chosen_->closePictureWindow(); }
  void showReserves() override { chosen_->showReserves(); }

 private:
  RegistryNeighbours registry_;
  // Points into this same object, so a copied or moved Neighbours would still aim at the old one's
  // registry_. The window keeps it in a unique_ptr, where it stays in place.
  TableNeighbours* chosen_ = &registry_;
};

// Members are initialised in the order the header declares them, and editor_ takes references to
// *surface_ and *neighbours_, so both must stay declared before it. The controls are made only in
// the body, when controls_ and the other containers exist.
TEXBASE::TEXBASE(model::Session& session)
    : Form(session, ClassName),
      surface_(makeSurface(*this)),
      neighbours_(std::make_unique<Neighbours>(session)),
      editor_(session, *surface_, *neighbours_) {
  setCaption(" ТАБЛИЧНАЯ ФОРМА БД");
  setFont(platform::makeFont("Arial", 8));
  build();
  // Sized after build(), because a resize leads to layOutClient(), which uses menuBar_ and
  // client_.
  setTwipsGeometry(*this, 0, 0, 16200, 11000);
}

// Defined here and not in the header, where Neighbours is only declared: the unique_ptr needs the
// whole class to delete it.
TEXBASE::~TEXBASE() = default;

void TEXBASE::setNeighbours(TableNeighbours* neighbours) { neighbours_->set(neighbours); }

void TEXBASE::setPendingLines(PendingLine* name, PendingLine* cell) { editor_.setPendingLines(name, cell); }

// The caller must keep the returned vector for as long as the silence is wanted. All eight
// pointers are dereferenced, so this cannot run before build() has finished; grid4_, for one, is
// set only in buildStructurePanels(). A new grid or scroll bar has to be added to this list to be
// silenced.
std::vector<std::unique_ptr<platform::Silently>> TEXBASE::silenceControls() {
  std::vector<std::unique_ptr<platform::Silently>> quiet;
  const std::vector<platform::EventSource*> sources{grid1_, grid2_,    grid5_,    grid8_,
                                                    grid4_, vscroll1_, hscroll1_, hscroll2_};
  for (platform::EventSource* s : sources) quiet.push_back(std::make_unique<platform::Silently>(*s));
  return quiet;
}

// ---- building the window ----

QPushButton* TEXBASE::button(Control c, const char* caption, int left, int top, int width, int height) {
  auto* b = add(c, new QPushButton(QString::fromUtf8(caption), client_));
  // A click then leaves the keyboard focus where it was, for instance in a text box being typed
  // in.
  b->setFocusPolicy(Qt::NoFocus);
  platform::setTwipsGeometry(*b, left, top, width, height);
  return b;
}

platform::Label* TEXBASE::icon(Control c, const char* caption, int left, int width) {
  auto* l = add(c, new platform::Label(client_));
  l->setCaption(caption);
  l->setAlignment(2);
  // Centred in the low box both ways, so that the descenders stay inside its border.
  static_cast<QLabel*>(l)->setAlignment(Qt::AlignCenter);
  static_cast<QLabel*>(l)->setMargin(0);
  l->setBorder(true);
  l->setTransparent(false);
  platform::setBackColour(*l, platform::rgbNumber(236, 236, 236));
  l->setFont(platform::makeFont("Arial", 7));
  platform::setTwipsGeometry(*l, left, 0, width, 240);
  return l;
}

void TEXBASE::build() {
  menuBar_ = new QMenuBar(this);
  client_ = new QWidget(this);
  buildMenus();

  // Qt stacks later children above earlier ones, so the backgrounds are made before the grids and
  // panels that lie over them.
  fon0_ = add(Control::FON0, new platform::ImageBox(client_));
  fon0_->setStretch(true);
  fon0_->hide();
  auto* fon20 = add(Control::Fon20, new platform::Panel(client_));
  fon20->setAutoFillBackground(true);
  platform::setBackColour(*fon20, platform::rgbNumber(228, 230, 235));
  auto* band = add(Control::ImNIZ, new platform::Panel(client_));
  band->setAutoFillBackground(true);
  platform::setBackColour(*band, kStripBack);
  band->mouse.onMouseMove = [this](int, int, double, double) { quietly([&] { editor_.ImNIZ_MouseMove(); }); };
  auto* strip = add(Control::ZAL20, new platform::Panel(client_));
  strip->setAutoFillBackground(true);
  platform::setBackColour(*strip, kLabelStripBack);
  platform::setTwipsGeometry(*strip, 2163, 380, 9000, 425);

  grid1_ = add(Control::Grid1, new platform::FlexGrid(client_));
  grid2_ = add(Control::Grid2, new platform::FlexGrid(client_));
  grid5_ = add(Control::Grid5, new platform::FlexGrid(client_));
  grid8_ = add(Control::Grid8, new platform::FlexGrid(client_));
  for (platform::FlexGrid* g : {grid1_, grid2_, grid5_, grid8_}) {
    // The table window moves its grids over the base itself.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFont(platform::makeFont("Arial", 8));
  }
  // The record-name column's heading stands whole in its narrow column on as many lines as it
  // takes; the heading row of the grids beside it is as tall, so that their rows meet.
  grid8_->setWordWrapFixed(true);
  // Width and text must be set before wrappedRowHeight(0) is asked below, since the number of
  // lines the heading takes depends on both.
  grid8_->setColWidth(0, kNameColumnWidth + 50);
  grid8_->setTextMatrix(0, 0, kRecordNamesHeading);
  grid8_->setRowHeight(0, kHeadingRowHeight);
  const int heading = grid8_->wrappedRowHeight(0);
  for (platform::FlexGrid* g : {grid1_, grid5_, grid8_}) g->setRowHeight(0, heading);
  platform::setTwipsGeometry(*grid1_, kGridLeft, kGridTop, 12000, 3000);
  // Same corner as grid1_. Made later, it lies over the left part of that grid and covers it with
  // the record names.
  platform::setTwipsGeometry(*grid8_, kGridLeft, kGridTop, kNameColumnWidth + 50, 3000);
  // Starts at 30 and is kGridLeft - 30 wide, so its right edge meets the left edge of grid1_
  // exactly.
  platform::setTwipsGeometry(*grid5_, 30, kGridTop, kGridLeft - 30, 3000);
  platform::setTwipsGeometry(*grid2_, kGridLeft + kNameColumnWidth - StateNumberColumnWidth, 4000, 11000, 3000);
  grid5_->setBackColor(kLabelGrey);
  grid5_->setBackColorFixed(kLabelGrey);
  grid5_->setForeColorFixed(0xFFFFFF);
  grid5_->setColWidth(0, kGridLeft - 60);
  grid8_->setBackColor(platform::SystemColour::ButtonFace);
  // Not wrapped in quietly(), unlike the mouse-up handlers: what the logic sets here can still
  // raise events.
  grid1_->mouse.onMouseDown = [this](int, int, double x, double y) { editor_.Grid1_MouseDown(x, y); };
  grid1_->mouse.onMouseUp = [this](int, int, double, double) { quietly([&] { editor_.Grid1_MouseUp(); }); };
  grid2_->mouse.onMouseUp = [this](int, int, double x, double y) { quietly([&] { editor_.Grid2_MouseUp(x, y); }); };
  grid5_->onClick = [this] { quietly([&] { editor_.Grid5_Click(); }); };

  vscroll1_ = add(Control::VScroll1, new platform::ScrollBar(Qt::Vertical, client_));
  // The bar spans 750 to 750 + 2850 = 3600, between CN0, which ends at 700, and CKon, which starts
  // at 3600.
  platform::setTwipsGeometry(*vscroll1_, 15000, 750, 255, 2850);
  // Without tracking, value() changes only when the slider is let go, so a drag gives one change
  // at its end. While it lasts, onScroll must read sliderPosition() instead.
  vscroll1_->setTracking(false);
  vscroll1_->onChange = [this] { quietly([&] { editor_.VScroll1_Change(vscroll1_->value()); }); };
  vscroll1_->onScroll = [this] { editor_.VScroll1_Scroll(vscroll1_->sliderPosition()); };
  button(Control::CN0, "▲", 15000, 250, 255, 450)->setToolTip("первые записи");
  button(Control::CKon, "▼", 15000, 3600, 255, 450)->setToolTip("последние записи");
  // setToolTip() returns nothing, so the button is fetched again from controls_, which holds plain
  // QWidget pointers; hence the cast.
  connect(qobject_cast<QPushButton*>(controls_[Control::CN0]), &QPushButton::clicked, this,
          [this] { quietly([&] { editor_.CN0_Click(); }); });
  connect(qobject_cast<QPushButton*>(controls_[Control::CKon]), &QPushButton::clicked, this,
          [this] { quietly([&] { editor_.CKon_Click(); }); });

  auto* image8 = add(Control::Image8, new platform::Label(client_));
  image8->setCaption("►");
  image8->setAlignment(2);
  image8->setBorderOnHover(true);
  image8->setToolTip("запись строки - текущая запись");
  platform::setTwipsGeometry(*image8, 100, 420, 450, 330);
  image8->onClick = [this] { editor_.Image8_Click(); };

  // The Word document of the row's record, beside the grid.
  image9_ = new platform::Label(client_);
  image9_->setObjectName("Image9");
  image9_->setCaption("W");
  image9_->setAlignment(2);
  image9_->setBorderOnHover(true);
  image9_->setToolTip("документ Word записи строки");
  platform::setTwipsGeometry(*image9_, 600, 420, 450, 330);
  image9_->onClick = [this] {
    // Row 0 is the heading, so TableFirstRecord is one less than the record in row 1. With
    // TableFirstRecord 20 and the current row 3, the document is made for record 23.
    quietly([&] { documents::MakeRecordDocument(session(), session().table.TableFirstRecord + grid1_->row()); });
  };

  auto* label0 = new platform::Label(client_);
  label0->hide();
  // Pushed before the bottom strip is built, so that it takes index 0 in La01().
  labels_.push_back(label0);

  buildBottomStrip();
  buildPanels();
  // Last, because it hooks onto grids and text boxes that the steps before it create.
  wireTyping();
}

// ---- the window's events ----

void TEXBASE::onLoad() {
  canOpen_ = tableCanOpen(session());
  if (!canOpen_) {
    // Never shown without a base: out of sight, said, and unloaded.
    setLeft(services::HiddenLeft);
    session().dialogs().message("База не загружена");
    // Put off, so that the window is not unloaded from inside its own load event.
    later([this] { Unload(); });
    return;
  }
  quietly([&] { editor_.Form_Load(); });
}

void TEXBASE::onActivate(bool) {
  if (canOpen_) quietly([&] { editor_.Form_Activate(); });
}

void TEXBASE::onDeactivate() {
  if (canOpen_) quietly([&] { editor_.Form_Deactivate(); });
}

void TEXBASE::onResize() {
  // Done before the test below, so the client area follows the window even when the logic's own
  // layout is skipped.
  layOutClient();
  if (!canOpen_ || resizing_ || session().windowOptions.ResizeSuspended == 1) return;
  // Sizing the window from its own layout does not lay it out again.
  resizing_ = true;
  quietly([&] { editor_.Form_Resize(); });
  resizing_ = false;
}

void TEXBASE::onUnload() {
  if (canOpen_) quietly([&] { editor_.Form_Unload(); });
}

void TEXBASE::resizeEvent(QResizeEvent* event) {
  layOutClient();
  Form::resizeEvent(event);
}

void TEXBASE::layOutClient() {
  // isVisible() is false for a bar whose window is not on screen yet, while isHidden() is true
  // only for a bar hidden itself. Testing both counts the bar's height before the first show too.
  // With a bar of 22, a window 600 high leaves a client area of 578.
  const int bar = menuBar_->isVisible() || !menuBar_->isHidden() ? menuBar_->sizeHint().height() : 0;
  menuBar_->setGeometry(0, 0, width(), bar);
  client_->setGeometry(0, bar, width(), std::max(0, height() - bar));
}

void TEXBASE::OPER_Click() {
  // The logic goes first, since typeTick() is read from it afterwards. At most one of the five
  // types is ticked, and none if the tick matches no name.
  quietly([&] { editor_.OPER_Click(); });
  for (const char* name : {"HI", "KVO", "DDTT", "Stro", "Li"})
    menuItems_.at(name)->setChecked(editor_.typeTick() == name);
}

void TEXBASE::openInQuestionnaireMode(bool columnPanel, bool stateGrid) {
  Show();
  // Show() may have loaded the window just now and found no base, so both states are tested after
  // it, not before.
  if (!canOpen_ || !loaded()) return;
  quietly([&] {
    if (columnPanel) editor_.ShowColumnPanel();
    if (stateGrid) grid2_->show();
    editor_.openInQuestionnaireMode();
  });
}

void TEXBASE::RefreshVisible() {
  quietly([&] { editor_.RefreshVisible(); });
}

}  // namespace table
