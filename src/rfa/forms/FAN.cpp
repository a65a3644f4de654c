// FAN's frame: the backdrops, the hint panels, the wiring of every control, load, layout, unload.
#include "rfa/forms/FAN.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <filesystem>

#include "model/form_settings.h"
#include "model/session.h"
#include "platform/button_looks.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/calculation.h"
#include "rfa/fan_layout.h"
#include "rfa/sheet_options.h"
#include "rfa/state.h"
#include "rfa/weight_chart_drawing.h"
#include "services/help_state.h"
#include "shell/forms/A_VIDEO.h"
#include "shell/forms/Aopis.h"

namespace rfa::forms {
namespace {

using platform::setBold;

// A Place may leave out any of its four numbers, and a gap is handed on as -1. A real coordinate
// of -1 therefore cannot be told from a missing one.
void place(QWidget& w, const rfa::Place& p) {
  platform::MoveControl(w, p.left.value_or(-1), p.top.value_or(-1), p.width.value_or(-1), p.height.value_or(-1));
}

// A decorative picture of the window, painted from colour stops top to bottom, with an
// optional line along its top edge.
class Backdrop : public platform::ImageBox {
 public:
  Backdrop(QWidget* parent, QGradientStops stops, std::optional<QColor> topLine = std::nullopt)
      : ImageBox(parent), stops_(std::move(stops)), topLine_(topLine) {}

 protected:
  // The gradient is rebuilt from the current height at every paint, so the stops follow a resize:
  // with a height of 200 a stop at 0.45 falls at y = 90. ImageBox's own painting is not called, so
  // a picture set on a Backdrop would not appear.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setStops(stops_);
    p.fillRect(rect(), g);
    // The line is drawn after the fill, which would otherwise cover it.
    if (topLine_) {
      p.setPen(*topLine_);
      p.drawLine(0, 0, width(), 0);
    }
  }

 private:
  // Positions run from 0 at the top edge to 1 at the bottom edge.
  QGradientStops stops_;
  std::optional<QColor> topLine_;
};

}  // namespace

// The calculation's view: the sheet on the picture's canvas, the pointer, and the window's
// captions after each step.
class FAN::SheetView : public rfa::CalculationView {
 public:
  // The view keeps a reference to the window that owns it through sheetView_, so it must not be
  // handed to anything that outlives the window. The canvas is read from the window at each call,
  // so a change made by setSheetCanvas takes effect at the next drawing step.
  explicit SheetView(FAN& w) : w_(w) {}
  void setBusy(bool on) override { w_.setBusy(on); }
  void clearSheet() override { rfa::clearSheet(w_.session(), *w_.canvas_); }
  void drawWeightChart() override { rfa::GISTO(w_.session(), *w_.canvas_); }
  void printSheet(const std::vector<rfa::SheetPrint>& prints) override {
    rfa::drawSheetPrints(w_.session(), *w_.canvas_, prints);
  }
  void refresh() override { w_.refresh(); }

 private:
  FAN& w_;
};

FAN::FAN(model::Session& s) : Form(s, ClassName) {
  setCaption(std::string(rfa::kFanCaption));
  // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
  // not reset the hint caption and the hover mark.
  setMouseTracking(true);
  platform::setTwipsGeometry(*this, 300, 300, kDesignedWidth, kDesignedHeight);
  setMinimumSize(platform::twipsToPixels(rfa::kFanMinWidth), platform::twipsToPixels(rfa::kFanMinHeight));
  // The controls must exist before the lines below, since the picture's canvas is built on pic_.
  build();
  sheetView_ = std::make_unique<SheetView>(*this);
  picCanvas_ = std::make_unique<platform::DrawBoxCanvas>(*pic_);
  canvas_ = picCanvas_.get();
  resizeTimer_ = new platform::Timer(this);
  resizeTimer_->setInterval(400);
  // The timer starts switched off. onResize restarts it and resizeSettled switches it off again,
  // so it fires once for a pause in resizing instead of repeating.
  resizeTimer_->setEnabled(false);
  resizeTimer_->onTimer = [this] { resizeSettled(); };
}

// Defaulted here and not in the header because the unique_ptr to SheetView needs the complete
// class for its deletion, and SheetView is defined in this source file.
FAN::~FAN() = default;

// Sends the sheet's drawing to another canvas, or back to the window's own picture when given
// null. The pointer is borrowed: the caller must keep the canvas alive until it calls this again.
void FAN::setSheetCanvas(services::Canvas* canvas) { canvas_ = canvas ? canvas : picCanvas_.get(); }

// ---- building ----

platform::Label* FAN::addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width, int height) {
  // The parent widget owns the new label. Its name is recorded twice: as the Qt object name, by
  // which applyLayout finds the control to place, and as the key in labels_, by which label()
  // finds it. A second label under the same name would take over the key while the first stayed on
  // the window.
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(caption);
  platform::MoveControl(*l, left, top, width, height);
  labels_[name] = l;
  return l;
}

platform::CheckBox* FAN::addCheck(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                                  int width) {
  auto* c = new platform::CheckBox(parent);
  c->setObjectName(QString::fromUtf8(name));
  c->setCaption(caption);
  platform::MoveControl(*c, left, top, width, 280);
  checks_[name] = c;
  return c;
}

QPushButton* FAN::addButton(QWidget* parent, const char* name, const std::string& caption, int left, int top, int width,
                            int height) {
  auto* b = new QPushButton(QString::fromStdString(caption), parent);
  b->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*b, left, top, width, height);
  buttons_[name] = b;
  return b;
}

platform::Panel* FAN::addPanel(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* p = new platform::Panel(parent);
  p->setObjectName(QString::fromUtf8(name));
  platform::MoveControl(*p, left, top, width, height);
  panels_[name] = p;
  return p;
}

// A null image asks for a plain ImageBox; otherwise the given one is registered as it is. No
// position is set here, so the caller or applyLayout has to place it.
platform::ImageBox* FAN::addImage(QWidget* parent, platform::ImageBox* image, const char* name) {
  if (image == nullptr) image = new platform::ImageBox(parent);
  image->setObjectName(QString::fromUtf8(name));
  images_[name] = image;
  return image;
}

platform::ImageBox* FAN::addBackdrop(QWidget* parent, const char* name, const QGradientStops& stops,
                                     std::optional<QColor> topLine) {
  return addImage(parent, new Backdrop(parent, stops, topLine), name);
}

// These lookups use at(), so a name that was not added throws instead of giving a null control.
// Each control must therefore be created before any code wires or reads it.
platform::Label& FAN::label(const char* name) { return *labels_.at(name); }
platform::CheckBox& FAN::check(const char* name) { return *checks_.at(name); }
platform::Panel& FAN::panel(const char* name) { return *panels_.at(name); }
platform::TextBox& FAN::textBox(const char* name) { return *texts_.at(name); }
QPushButton& FAN::button(const char* name) { return *buttons_.at(name); }
platform::ImageBox& FAN::image(const char* name) { return *images_.at(name); }

// The order matters twice. Siblings created later lie above earlier ones in Qt, so the backdrops
// come first. buildHints comes last because it also wires the events of controls made by the steps
// before it.
void FAN::build() {
  // The window's background, a light shade from the top; the mouse goes through it to the
  // window, whose own move takes the hover marks off.
  platform::ImageBox* background =
      addBackdrop(this, "FonFan770",
                  {{0, QColor(255, 255, 255, 150)}, {0.45, QColor(255, 255, 255, 0)}, {1, QColor(255, 255, 255, 0)}});
  background->setAttribute(Qt::WA_TransparentForMouseEvents);
  forPic_ = addImage(this, nullptr, "ForPic");
  forPic_->setStretch(true);
  forPic_->setMouseTracking(true);
  // Stays hidden until showBackgroundPicture has read a picture.
  forPic_->hide();
  // The band behind the row of commands.
  platform::ImageBox* band = addBackdrop(this, "ImFan", {{0, QColor(0xE4, 0xE9, 0xF0)}, {1, QColor(0xC9, 0xD2, 0xDE)}},
                                         QColor(0x9A, 0xA6, 0xB8));
  // The band starts 1400 above the designed bottom edge and is 870 high, so 530 remain free below
  // it.
  platform::MoveControl(*band, 0, kDesignedHeight - 1400, kDesignedWidth, 870);
  band->setMouseTracking(true);
  shFan1_ = new platform::Shape(this);
  shFan1_->setObjectName("ShFAN1");
  buildSheet();
  buildLists();
  buildCommands();
  buildOptionsPanel();
  buildHints();
}

// Builds the hint panels and then connects the handlers for the whole window. A control wired
// below must already be in its map, or the lookup throws while the window is being constructed.
void FAN::buildHints() {
  platform::Panel* pravi = addPanel(this, "Pravi", 100, 200, 9000, 2200);
  pravi->setBorder(true);
  platform::setBackColour(*pravi, 0xE0FFFF);
  addLabel(pravi, "m1p", "Подробная инструкция и правила проведения регрессионно-факторного анализа", 100, 100, 8000,
           300);
  addLabel(pravi, "INFO11", "?", 8300, 100, 300, 300);
  addCheck(pravi, "pokF", "отключить автопоказ - можно смотреть по вопросу", 100, 1700, 6000);
  addLabel(pravi, "ISOb1", "X", 8600, 1700, 300, 300);

  platform::Panel* crit = addPanel(this, "Pic01no", 19400, 400, 4400, 700);
  addLabel(crit, "Label3", "ЗАДАЙТЕ КРИТЕРИЙ ИЗ ЖЕЛТОГО СПИСКА :", 50, 40, 4000, 300)
      ->setFont(platform::makeFont("Arial", 8));
  addLabel(crit, "cprav", "?", 4080, 40, 300, 300);
  addCheck(crit, "Check2", "больше не показывать", 50, 360, 3000);

  platform::Panel* hint = addPanel(this, "Picture1", 4000, 2475, 9000, 800);
  hint->setBorder(true);
  addLabel(hint, "Label9", "2. Наберите параметры в функцию РФА - это любые числовые или 2 значные качественные ", 100,
           60, 8800, 300);
  addCheck(hint, "Check1", "больше не показывать", 100, 420, 3000);
  hint->hide();

  platform::Panel* help = addPanel(this, "PicHelp000", 500, 9000, 9000, 1900);
  platform::Label* l8 = addLabel(help, "Label8", "", 50, 50, 8900, 1800);
  l8->setWordWrap(true);
  // Label10 shares its top left corner with Label8 and is added after it, so the heading lies over
  // the first line of the wrapped text.
  addLabel(help, "Label10", "Примечание:", 50, 50, 1500, 280);
  help->hide();

  // The events.
  const auto click = [this](const char* name, auto&& handler) { label(name).onClick = handler; };
  connect(&button("Command3D1"), &QPushButton::clicked, this, [this] { Command3D1_Click(); });
  // Lets eventFilter see the pointer over this button and show its explanation in Label1.
  button("Command3D1").installEventFilter(this);
  const std::pair<const char*, void (FAN::*)()> buttons[] = {
      {"ComMinMax", &FAN::ComMinMax_Click}, {"F_COPY", &FAN::F_COPY_Click},     {"RASCHET", &FAN::RASCHET_Click},
      {"KGST", &FAN::KGST_Click},           {"Command2", &FAN::Command2_Click}, {"GRR", &FAN::GRR_Click},
      {"GRAF3", &FAN::GRAF3_Click},         {"opt22", &FAN::opt22_Click},       {"OPP3", &FAN::OPP3_Click},
      {"DOP_PROGN", &FAN::DOP_PROGN_Click}, {"Kom1", &FAN::Kom1_Click},         {"CClear", &FAN::CClear_Click},
      {"kalen2", &FAN::kalen2_Click},       {"ComCOPY", &FAN::ComCOPY_Click}};
  // The handler is copied into h because the lambda lives as long as the connection, while the
  // table is a local array that is gone when this method returns.
  for (const auto& [name, handler] : buttons)
    connect(&button(name), &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
  connect(&button("vib_com2"), &QPushButton::clicked, this, [this] {
    // load may give null; the click then does nothing.
    if (platform::Form* f = registry().load("VIB2_COM")) f->Show();
  });
  connect(&button("VIBOiskl"), &QPushButton::clicked, this, [this] {
    if (platform::Form* f = registry().load("ISKL")) f->Show();
  });

  flexKrit2_->onClick = [this] { FlexKrit2_Click(); };
  fgr7_->onClick = [this] { FGr7_Click(); };
  fgr7_->mouse.onMouseMove = [this](int, int, double, double) { FGr7_MouseMove(); };
  fgr1_->onClick = [this] { FGr1_Click(); };
  fgr2_->onDblClick = [this] { FGr2_DblClick(); };
  // The panel with the copied result table closes on a click on the table, on its backdrop or on
  // UbrTab.
  grid22_->onClick = [this] { panel("PicGrid2").hide(); };
  image("Fon77").onClick = [this] { panel("PicGrid2").hide(); };
  image("Изображение1").onClick = [this] { Изображение1_Click(); };
  click("Label27", [this] { image("FonFan770").hide(); });
  // The band under the commands takes the video link's hover mark off, as the picture does.
  image("ImFan").mouse.onMouseMove = [this](int, int, double, double) { setBold(label("LVIDE"), false); };
  image("ImFan").onClick = [this] { setBold(label("LVIDE"), false); };
  click("UbrTab", [this] { panel("PicGrid2").hide(); });
  click("Ctep1", [this] { Ctep1_Click(); });
  click("Ctep01", [this] { Ctep01_Click(); });
  for (const char* name : {"Ctep1", "Ctep01"})
    label(name).onHover = [this, name](bool entered) {
      // Entering sets the bold face, but leaving does not clear it here. The move handler of the
      // surrounding PicPra panel does that, so the mark stays until the pointer crosses the panel
      // itself.
      if (entered) setBold(label(name), true);
    };
  panel("PicPra").mouse.onMouseMove = [this](int, int, double, double) {
    setBold(label("Ctep1"), false);
    setBold(label("Ctep01"), false);
    setBold(button("DOP_PROGN"), false);
  };
  platform::boldUnderPointer(button("DOP_PROGN"));
  click("MKrit", [this] { MKrit_Click(); });
  click("menu3", [this] { menu3_Click(); });
  click("IFmenu", [this] { IFmenu_Click(); });
  click("Image4", [this] { panel("Fmenu").hide(); });
  click("LsaveF", [this] { LsaveF_Click(); });
  click("LaTabl", [this] { LaTabl_Click(); });
  click("mZAKR", [this] { panel("PicFGr7").hide(); });
  click("ISOb1", [this] {
    panel("Pravi").hide();
    flexKrit2_->show();
  });
  click("LfonFON", [this] { LfonFON_Click(); });
  click("LfonPIC", [this] { LfonPIC_Click(); });
  for (const char* name : {"LCpravka", "INFO11", "m1p", "cprav"}) click(name, [this] { help_Click(); });
  panel("Pravi").onClick = [this] { help_Click(); };
  click("Image13", [this] {
    // The mode is set before the window is fetched and shown and before AAA runs, so whatever they
    // read from the session already holds 2.
    session().help.HelpSectionMode = 2;
    auto& sections = registry().get<shell::Aopis>();
    sections.Show();
    sections.AAA();
  });
  click("LVIDE", [this] { shell::A_VIDEO::openAtPanel(session(), 4); });
  label("LVIDE").onHover = [this](bool entered) {
    if (entered) setBold(label("LVIDE"), true);
  };
  forPic_->mouse.onMouseMove = [this](int, int, double, double) { setBold(label("LVIDE"), false); };

  // Option controls: the boxes act on the release of the mouse over them with their new value.
  for (const char* name : {"ChZagF", "ChFiherVerx", "ChFISH",  "ChCTUD",    "ChAutor", "ChDate",  "ChTime", "ChName",
                           "ChData", "ChConstF",    "ChDateF", "ChNamePar", "ChProce", "ChKrit0", "Stu1",   "Stu2",
                           "Stu3",   "Stu4",        "Stu5",    "pokF",      "Check1",  "Check2"})
    check(name).mouse.onMouseUp = [this, name](int, int, double, double) { option(name, check(name).value()); };
  // The arrows that act on the release of any button, and those that act on a click.
  for (const char* name : {"ComZagUF", "ComFiU", "ComFiD", "ComProcU", "ComProcD"})
    label(name).mouse.onMouseUp = [this, name](int, int, double, double) { option(name); };
  // The captured name points to a string literal, which lasts for the whole run, so copying the
  // pointer is enough. The same text is both the control's key and the command given to option, so
  // renaming a control means changing both.
  for (const char* name :
       {"ComZagDF", "ComZagLF", "ComZagRF", "Command10", "ComStU",   "ComStD",   "Command11", "Command8",
        "Command7", "Command9", "ComUP",    "ComDn",     "Comm4",    "ComPic1",  "Command5",  "Comm5",
        "ComPic2",  "Command6", "VV3",      "VV5",       "Image10",  "Image11",  "Ush1",      "Lsh2",
        "Unaim2",   "Uname2",   "Label4",   "kviso(0)",  "kviso(1)", "RшриS(0)", "RшриS(1)"})
    click(name, [this, name] { option(name); });
  label("LF6").mouse.onMouseUp = [this](int, int, double, double) { option("LF6"); };
  // The whole text goes to the session after each key release, so the sheet's texts follow the
  // typing. A change made without the keyboard does not pass through here.
  for (const char* name : {"Text2", "TzagolF", "TFiherVerx"})
    textBox(name).keys.onKeyUp = [this, name](int&, int) { rfa::setSheetText(session(), name, textBox(name).text()); };
}

// ---- load, layout, unload ----

void FAN::onLoad() {
  // The stored settings come first, since nearly everything below reads them. FanLoaded is still 0
  // during the load, so resize events caused by restoring the window's place are ignored by
  // onResize and write nothing back.
  model::Session& s = session();
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  // Takes the list's font size as built, so it must run before the list is given the font from the
  // settings below.
  rfa::applyLoadDefaults(s, fgr7_->font().pointSizeF());
  pic_->setBackColor(rfa::kWhite);
  showChecks();
  fgr7_->setFont(platform::makeFont("Arial", s.windowOptions.GeneralListFontSize));
  fgr7_->setColumns(s.windowOptions.GeneralListColumns);
  label("DlNaim").setCaption(std::to_string(s.windowOptions.FactorNameLength));
  // A stored 1 keeps the rules panel closed; any other value opens it.
  panel("Pravi").setVisible(s.windowOptions.RulesAutoShowOff != 1);
  flexKrit2_->show();
  // The registration is checked first, so a program without this window loads the present one all
  // the same.
  if (registry().isRegistered("FAN_TABL")) registry().load("FAN_TABL");
  platform::setForeColour(label("Label2"), rfa::paletteColour(s.rfa.RfaPalette[2]));
  platform::setForeColour(label("Label5"), rfa::paletteColour(s.rfa.RfaPalette[1]));
  label("MKrit").setCaption(std::string(rfa::kCriterionLabel));
  fillLists();
  Command3_Click();
  rfa::resetFunctionList(*fgr2_);
  {
    // The inner block ends both guards before FanLoaded is set and refresh runs, so they cover the
    // restoring of the function alone.
    platform::Silently q1(*fgr1_), q2(*fgr2_);
    rfa::restoreFunction(s, *this);
  }
  // From here on onResize lays the window out and schedules the saving of its size.
  state_.FanLoaded = 1;
  refresh();
}

// Carries the stored flags into the check boxes. Many flags mean "off" or "hide" and are turned
// round by 1 - flag: FisherTestOff = 1 gives ChFISH = 0 and hides Label2. ChKrit0 is turned round
// too, although its flag is an "on" one. The subtraction expects flags of 0 or 1; a 2 would give
// -1.
void FAN::showChecks() {
  const model::WindowOptions& o = session().windowOptions;
  const rfa::RfaState& st = session().rfa;
  // Each box is set under its own guard, so that showing a stored value is not taken for a choice
  // by the user.
  const auto set = [this](const char* name, int v) {
    platform::Silently quiet(check(name));
    check(name).setValue(v);
  };
  set("ChFiherVerx", o.VerdictCaptionOn);
  set("ChName", 1 - st.BarValuesOff);
  set("ChData", 1 - st.BarPercentOff);
  set("ChKrit0", 1 - o.CriterionBoundLabelsOn);
  set("ChFISH", 1 - o.FisherTestOff);
  set("ChCTUD", 1 - o.StudentTestOff);
  set("ChConstF", o.ConstMarkOn);
  set("Stu1", 1 - o.MeanTextHideN);
  set("Stu2", 1 - o.MeanTextHideSd);
  set("Stu3", 1 - o.MeanTextHideM);
  set("Stu4", 1 - st.MeanTextHideT);
  set("Stu5", 1 - st.MeanTextHideCi);
  set("Check1", o.FactorHintOff);
  set("Check2", o.CriterionHintOff);
  set("pokF", o.RulesAutoShowOff);
  label("Label2").setVisible(o.FisherTestOff != 1);
  label("LCtud").setVisible(o.StudentTestOff != 1);
}

void FAN::onResize() {
  // A minimized window has no useful size to lay out, and before the load is complete the settings
  // and lists are not ready.
  if (isMinimized() || state_.FanLoaded == 0) return;
  applyLayout();
  // The settings file is written once the size has settled, not at every step of a drag.
  resizePending_ = true;
  // Switching the timer off and on starts its interval of 400 afresh. Resize events at 0, 300 and
  // 600 thus lead to one write at 1000 and none in between.
  resizeTimer_->setEnabled(false);
  resizeTimer_->setEnabled(true);
}

// Writes the settings once the window's size has been still for a full interval. The pending mark
// is checked because onUnload may already have done the writing and cleared it.
void FAN::resizeSettled() {
  resizeTimer_->setEnabled(false);
  if (!resizePending_) return;
  resizePending_ = false;
  saveSettings();
}

bool FAN::resizeWritePending() const { return resizePending_; }

// Collects the window's measures and options, lets fanLayout work out every place and width, then
// applies the result. It runs at each resize step, so it must be repeatable: it sets values
// outright and adds nothing to what an earlier run left.
void FAN::applyLayout() {
  model::Session& s = session();
  rfa::FanLayoutInput in;
  in.width = Width();
  in.height = Height();
  in.FRatioLabelOn = s.windowOptions.FRatioLabelOn;
  in.SheetEnlarged = s.rfa.SheetEnlarged;
  // Column 0 counts as shown while it has a width. This must be read before the widths are set
  // further down, because those overwrite it.
  in.degreeColumnShown = fgr2_->colWidth(0) > 0;
  in.label4Height = platform::twipsHeight(label("Label4"));
  const model::Cell& back = s.windowOptions.RfaFormBackColour;
  // An empty colour cell is passed as no value, so that fanLayout settles the colour itself
  // instead of receiving a number read from an empty cell.
  const rfa::FanLayout l = rfa::fanLayout(in, back.isEmpty() ? std::nullopt : std::optional<double>(back.asNumber()));
  platform::setBackColour(*this, l.backColour);
  for (const auto& [name, where] : l.places) {
    // The search goes by object name through all nested children, so controls inside panels are
    // found too. Their places are relative to their own parent, not to the window.
    QWidget* w = findChild<QWidget*>(QString::fromStdString(name));
    if (!w) continue;  // a control this window has no use for
    place(*w, where);
  }
  {
    // Command2 hangs one pixel below KGST, so this has to follow the loop that places KGST. With
    // KGST at y = 40 and 25 high, Command2 goes to 40 + 25 + 1 = 66. These are pixels, unlike the
    // places above.
    const QPushButton& full = button("KGST");
    button("Command2").move(full.x(), full.y() + full.height() + 1);
  }
  label("LF6").setVisible(l.LF6Visible);
  label("Label4").setVisible(l.label4Visible);
  shape2_->setVisible(l.label4Visible);
  label("LKpMAX").setCaption({});
  label("LKpMIN").setCaption({});
  // Label7 keeps its own x and takes the y of Label6, which is final only after the placing loop.
  label("Label7").move(label("Label7").x(), label("Label6").y());
  {
    platform::Silently q1(*fgr1_), q2(*fgr2_), q3(*grid2_), q4(*grid22_);
    for (int c = 0; c < 5; ++c) {
      fgr1_->setColWidth(c, l.FGr1Widths[static_cast<std::size_t>(c)]);
      // Column 1 is left out and keeps the alignment it already has.
      if (c != 1) fgr1_->setColAlignment(c, 3);
    }
    fgr2_->setRowHeight(0, 300);
    fgr2_->setTextMatrix(0, 1, std::string(rfa::kFunctionListHeading));
    fgr2_->setFixedAlignment(1, 3);
    for (int c = 0; c < 3; ++c) fgr2_->setColWidth(c, l.FGr2Widths[static_cast<std::size_t>(c)]);
    for (platform::FlexGrid* g : {grid2_, grid22_}) {
      // The column count is only ever raised, because the loop below writes columns 0 to 9 and a
      // narrower grid has no such cells.
      if (g->cols() < 10) g->setCols(10);
      const auto headings = rfa::experimentTableHeadings(g == grid22_);
      for (int c = 0; c < 10; ++c) {
        // The leave-one-out error stands in the copy's heading of column 7 once computed.
        if (!(g == grid22_ && c == 7 && g->textMatrix(0, 7).rfind("m2 =", 0) == 0))
          g->setTextMatrix(0, c, headings[static_cast<std::size_t>(c)]);
        g->setColWidth(c, l.Grid2Widths[static_cast<std::size_t>(c)]);
      }
    }
  }
  // With no picture configured, the one already shown, if any, is left as it is.
  if (const std::optional<std::string> picture = rfa::backgroundPicture(s)) showBackgroundPicture(*picture);
  platform::setBackColour(panel("Picture1"), l.backColour);
  placeDetails();  // the frame's edge has moved
}

void FAN::showBackgroundPicture(const std::string& path) {
  // Read again only when the file changed; one that cannot be read leaves the picture shown.
  std::error_code error;
  // The overload with an error code reports a missing file instead of throwing. The path is read
  // as UTF-8, which keeps Cyrillic names intact.
  const auto stamp = std::filesystem::last_write_time(std::filesystem::u8path(path), error);
  if (error || (path == picturePath_ && stamp == pictureStamp_)) return;
  const QImage image = platform::readPictureFile(path);
  if (image.isNull()) return;
  // Path and time are noted only after a successful read, so a file that failed to decode is tried
  // again at the next layout instead of being taken as unchanged.
  picturePath_ = path;
  pictureStamp_ = stamp;
  forPic_->setPicture(QPixmap::fromImage(image));
  forPic_->show();
  // Moves the picture beneath all its siblings, the FonFan770 shade included, so that it covers
  // none of the controls.
  forPic_->lower();
}

void FAN::onUnload() {
  model::Session& s = session();
  const auto stored = s.windowOptions.geometry.find(ClassName);
  // A window without a stored place counts as moved. That test stands first, so the stored values
  // are read only when there are some.
  const bool moved = stored == s.windowOptions.geometry.end() || stored->second.FormLeft != Left() ||
                     stored->second.FormTop != Top() || stored->second.FormHeight != Height() ||
                     stored->second.FormWidth != Width();
  // The timer is stopped before the decision to save, so no delayed write can follow the
  // unloading.
  resizeTimer_->setEnabled(false);
  // A resize still waiting for its timer is written even when the geometry matches the stored one,
  // so closing in the middle of the wait loses nothing.
  if (moved || resizePending_) saveSettings();
  resizePending_ = false;
  s.rfa.SheetEnlarged = 0;
  // Resize events are ignored again until the next onLoad has finished.
  state_.FanLoaded = 0;
}

// Uses the same class name and last argument as the loading in onLoad; the two calls have to stay
// matched for the settings to be found again.
void FAN::saveSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// Reached when the pointer is over the window's bare surface, which means it has left the buttons
// and the link: the hint returns to its resting caption and the bold mark goes.
void FAN::mouseMoveEvent(QMouseEvent* event) {
  Form::mouseMoveEvent(event);
  label("Label1").setCaption("  Справка");
  setBold(label("LVIDE"), false);
}

// Only swaps the hint caption. The event is then passed to the base class and its answer returned,
// so the watched buttons still get their enter and move events.
bool FAN::eventFilter(QObject* watched, QEvent* event) {
  const bool over = event->type() == QEvent::Enter || event->type() == QEvent::MouseMove;
  if (over && watched == buttons_.at("Command3D1"))
    label("Label1").setCaption(" Расчет весовой функции (по заданным параметрам и критерию)");
  if (over && watched == buttons_.at("Command3D7"))
    label("Label1").setCaption("По команде <PASTE> копия таблицы устанавливается в Excel,Word,Access...");
  return Form::eventFilter(watched, event);
}

}  // namespace rfa::forms
