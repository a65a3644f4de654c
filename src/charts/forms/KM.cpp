/*
 * Shows a survival chart as a picture with text boxes laid over it and a strip of options
 * underneath. Комманда1_Click is the centre: it gathers the switches, draws, keeps the result in
 * last_ and puts the text boxes where the drawing wants them. The option handlers store a value or
 * change another control and then call it. Typing an axis caption and copying reuse the frame kept
 * in last_, so they build on an earlier drawing. SurvivalLoading and SurvivalActivated hold back
 * onResize while settings load and before the first activation.
 */
#include "charts/forms/KM.h"

#include "correlation/forms/GST.h"
#include "model/form_settings.h"
#include "platform/chart_copy.h"
#include "charts/forms/own_back.h"
#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "stat_tables/forms/TTBBLL.h"

namespace charts::forms {

namespace {

constexpr int kStripHeight = 600;
constexpr int kBoxHeight = 300;
constexpr std::uint32_t kStripRed = platform::rgbNumber(192, 0, 0);

// The design texts of the group captions; groups beyond the tenth are numbered.
constexpr const char* kCaptionTexts[kSurvivalCaptionBoxes] = {"первый график (поле редактируется)",
                                                              "второй график (поле редактируется)",
                                                              "третий",
                                                              "четвертый",
                                                              "пятый",
                                                              "шестой",
                                                              "седьмой",
                                                              "восьмой",
                                                              "девятый",
                                                              "десятый"};

// One option box of the strip: its object name, which is also its key in checks_, its caption, its
// place in twips within the strip, and its first tick.
struct BoxDesign {
  const char* name;
  const char* caption;
  int left, top, width, height;
  bool on;
};

// The last value is the tick at construction. For ChData, ChVproc, ChZNAKproc, ChP and ChCetk it
// lasts only until onLoad, which replaces it with the value from the window options.
constexpr BoxDesign kBoxes[] = {
    {"ChData", "data", 2625, 30, 825, 240, true},
    {"ChVproc", "Шкала %", 2595, 315, 1140, 255, false},
    {"ChZNAKproc", "%", 3720, 30, 510, 210, false},
    {"ChP", "p", 3735, 315, 510, 210, false},
    {"Niz", kSurvivalAxisCaption, 5865, 300, 2070, 285, true},
    {"Cveti", "color", 6000, 30, 840, 255, false},
    {"ChCetk", "сетка", 6990, 15, 885, 255, false},
    {"Pro1", "sensored", 8055, 315, 1005, 240, false},
    {"ANG", "англ.", 8145, 15, 885, 255, false},
    {"ChViji", "выживаемость", 9165, 330, 1755, 240, true},
    {"Check1", "Kaplan-Meier", 9180, 45, 1425, 240, true},
    {"Pro2", "подп.граф", 10800, 45, 1080, 285, true},
};

// Gives 1 for a ticked box and 0 for every other state, in the 16-bit form the window options are
// given.
std::int16_t flag(const platform::CheckBox& c) { return static_cast<std::int16_t>(c.value() == 1 ? 1 : 0); }

}  // namespace

KM::KM(model::Session& s) : Form(s, ClassName) {
  setCaption("Kaplan Meier");
  platform::setTwipsGeometry(*this, 600, 600, 15400, 10800);
  pii_ = new platform::DrawBox(this);
  pii_->setObjectName(QStringLiteral("Pii"));
  platform::MoveControl(*pii_, 50, 50, 15050, 9600);
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pii_);

  for (const char* text : kCaptionTexts) addCaptionBox(text);
  txp_ = addPictureBox("Txp");
  txpFD_ = addPictureBox("TxpFD");
  text1_ = addPictureBox("Text1");
  for (platform::TextBox* t : {txp_, txpFD_}) t->setFont(platform::makeFont("Arial Narrow", 12));

  piic_ = new platform::Panel(this);
  piic_->setObjectName(QStringLiteral("Piic"));
  setOwnBackColour(*piic_, kStripRed);
  const auto button = [this](const char* name, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), piic_);
    b->setObjectName(QString::fromUtf8(name));
    b->setFont(platform::makeFont("Arial", 8));
    platform::MoveControl(*b, left, top, width, height);
    return b;
  };
  // The caption wraps in its two lines, as the button is narrow.
  command1_ = button("Command1", "Copy - Paint, Word, Excel\n(вставка по Ctrl + V )", 210, 90, 2235, 495);
  go_ = button("Комманда1", "GO", 4605, 75, 675, 285);
  connect(command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(go_, &QPushButton::clicked, this, [this] { Комманда1_Click(); });
  for (const BoxDesign& d : kBoxes) {
    auto* c = new platform::CheckBox(piic_);
    c->setObjectName(QString::fromLatin1(d.name));
    c->setCaption(d.caption);
    c->setFont(platform::makeFont("Arial", 8));
    // White captions; the box itself keeps its dark mark on white.
    QPalette captions = c->palette();
    captions.setColor(QPalette::WindowText, Qt::white);
    c->setPalette(captions);
    platform::MoveControl(*c, d.left, d.top, d.width, d.height);
    // The tick is set before the handlers below are attached, so the design values start no
    // drawing while the window is still being built.
    c->setValue(d.on ? 1 : 0);
    const std::string key = d.name;
    if (key == "Cveti") c->onClick = [this] { Cveti_Click(); };
    else if (key == "Niz") c->onClick = [this] { Niz_Click(); };
    else c->mouse.onMouseUp = [this, key](int, int, double, double) { check_MouseUp(key); };
    checks_[key] = c;
  }
  tNiz_ = new platform::TextBox(piic_);
  tNiz_->setObjectName(QStringLiteral("TNiz"));
  tNiz_->setText(kSurvivalAxisCaption);
  platform::MoveControl(*tNiz_, 12615, 180, 2145, 255);
  // The key-up event is used because the box already holds the changed text by then.
  tNiz_->keys.onKeyUp = [this](int&, int) { TNiz_KeyUp(); };
}

platform::TextBox* KM::addPictureBox(const char* name) {
  auto* t = new platform::TextBox(pii_);
  t->setObjectName(QString::fromLatin1(name));
  t->setFrame(false);
  // Taken by a click only: a box hidden by a drawing passes no focus (and no selection) on.
  t->setFocusPolicy(Qt::ClickFocus);
  t->hide();
  return t;
}

void KM::addCaptionBox(const std::string& text) {
  platform::TextBox* t = addPictureBox("tex");
  t->setText(text);
  tex_.push_back(t);
}

// The index counts from 0; one outside the existing boxes, a negative one included, makes at()
// throw.
platform::TextBox& KM::tex(int k) { return *tex_.at(static_cast<std::size_t>(k)); }

void KM::onLoad() {
  model::Session& s = session();
  const model::WindowOptions& o = s.windowOptions;
  // While this is 1, onResize returns at once, so restoring the saved place neither lays out nor
  // draws anything.
  SurvivalLoading = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  const std::pair<const char*, int> boxes[] = {{"ChVproc", o.SurvivalPercentOn},
                                               {"ChData", o.SurvivalDataLabelsOn},
                                               {"ChCetk", o.SurvivalGridOn},
                                               {"ChZNAKproc", o.SurvivalPercentSignOn},
                                               {"ChP", o.SurvivalPLabelOn}};
  for (const auto& [name, value] : boxes) {
    // The ticks are set quietly because they only mirror the stored options; nothing has to be
    // stored or redrawn here.
    platform::Silently quiet(check(name));
    check(name).setValue(value != 0 ? 1 : 0);
  }
  SurvivalLoading = 0;
}

// Each activation draws anew, not just the first, so the chart follows changes made in the tables
// window meanwhile. Setting the flag afterwards lets later resizes redraw too.
void KM::onActivate(bool) {
  Комманда1_Click();
  SurvivalActivated = 1;
}

void KM::onResize() {
  if (SurvivalLoading == 1) return;
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  const int W = Width(), H = Height();
  platform::MoveControl(*piic_, 0, H - kStripHeight, W, kStripHeight);
  // A window of 15400 by 10800 gives a picture of 15050 by 9600. The lower bound of 15 twips keeps
  // a tiny window from giving a zero or negative size, and 32767 is the largest 16-bit value.
  platform::MoveControl(*pii_, 50, 50, std::clamp(W - 350, 15, 32767), std::clamp(H - 1200, 15, 32767));
  if (SurvivalActivated == 1) Комманда1_Click();
}

void KM::onUnload() {
  // The settings are written only if the window has moved since they were last saved. Clearing the
  // flag then stops a resize from drawing until the window is activated again.
  if (correlation::forms::movedSinceSaved(session(), *this, ClassName)) saveOwnSettings();
  SurvivalActivated = 0;
}

void KM::saveOwnSettings() {
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// The three options of the statistics tables rewrite that window's file, with its own place.
void KM::saveTablesSettings() {
  if (platform::Form* tables = registry().find(stat_tables::TTBBLL::ClassName)) {
    platform::PlacedForm placed(*tables);
    model::SaveFormSettings(session(), stat_tables::TTBBLL::ClassName, &placed, 1);
  } else {
    model::SaveFormSettings(session(), stat_tables::TTBBLL::ClassName, nullptr, 0);
  }
}

// Turns a place in the picture's drawing units into pixels and applies it to a box. The width is
// the distance between the two converted edges and at least one pixel; the height is the same for
// each box and does not follow the place.
void KM::placeBox(platform::TextBox& box, const SurvivalTextBox& place) {
  const QPoint at = pii_->toPixel(place.left, place.top);
  const int width = std::max(1, pii_->toPixel(place.left + place.width, place.top).x() - at.x());
  box.setGeometry(at.x(), at.y(), width, platform::twipsToPixels(kBoxHeight));
  platform::setBackColour(box, place.back);
  platform::setForeColour(box, place.fore);
  // A place without a text leaves what the box holds, including a caption the user has typed.
  if (place.text) box.setText(*place.text);
  box.setVisible(place.visible);
}

void KM::Комманда1_Click() {
  model::Session& s = session();
  // The tables window is looked up, not required: without it the drawing receives a null grid.
  auto* tables = dynamic_cast<stat_tables::TTBBLL*>(registry().find(stat_tables::TTBBLL::ClassName));
  const services::Grid* groups = tables ? &tables->GridKM() : nullptr;
  SurvivalChartSwitches on;
  on.dark = check("Cveti").value() == 1;
  on.legend = check("Pro1").value() == 1;
  on.captions = check("Pro2").value() == 1;
  on.axisCaption = check("Niz").value() == 1;
  on.english = check("ANG").value() == 1;
  const SurvivalSizes sizes{static_cast<double>(Width()), static_cast<double>(Height()),
                            static_cast<double>(platform::twipsWidth(*pii_)),
                            static_cast<double>(platform::twipsHeight(*pii_))};
  {
    // The pass ends with this block, so the text boxes are moved only after the drawing is
    // finished.
    platform::DrawBox::Pass pass(*pii_);
    last_ = DrawSurvivalChart(s, *canvas_, groups, sizes, on);
  }
  check("Niz").setCaption(last_.axisCaption);
  // A caption typed over the picture belongs to the previous drawing; the next key in TNiz brings
  // the box back.
  text1_->hide();
  placeBox(*txp_, last_.txp);
  placeBox(*txpFD_, last_.txpFD);
  while (tex_.size() < last_.captions.size()) addCaptionBox("график " + std::to_string(tex_.size() + 1));
  // Boxes are added when needed and never removed. After a chart of 12 groups there are 12 boxes;
  // a following chart with 3 captions places the first 3 and hides the other 9, whose texts stay
  // for later.
  for (std::size_t k = 0; k < tex_.size(); ++k) {
    if (k < last_.captions.size()) placeBox(*tex_[k], last_.captions[k]);
    else tex_[k]->hide();
  }
}

void KM::Command1_Click() {
  // The captions of the drawn groups become part of the picture, their boxes hidden.
  if (check("Pro2").value() == 1) {
    std::vector<std::string> captions;
    // The texts are read from the boxes, so the user's edits reach the picture. Both bounds are
    // needed, because there are usually more boxes than groups.
    for (int k = 0; k < last_.groups && k < texCount(); ++k) captions.push_back(tex(k).text());
    {
      platform::DrawBox::Pass pass(*pii_);
      BurnInSurvivalCaptions(*canvas_, last_.frame, captions);
    }
    // The boxes would otherwise lie over the same text now drawn in the picture. The next full
    // drawing places them again.
    for (int k = 0; k < static_cast<int>(captions.size()); ++k) tex(k).hide();
  }
  platform::CopyChartToClipboard(*pii_, clipboard_);
}

// Draws the typed caption at once on the existing picture, without redrawing the curves. It takes
// the scale from last_.frame, so it fits the size at which the chart was last drawn.
void KM::TNiz_KeyUp() {
  SurvivalTextBox box;
  {
    platform::DrawBox::Pass pass(*pii_);
    box = TypeSurvivalAxisCaption(*canvas_, last_.frame, tNiz_->text());
  }
  box.width = 6000 * last_.frame.sx;
  placeBox(*text1_, box);
}

// Stores the new tick before redrawing, because these options are not among the switches passed to
// the drawing and reach it through the session. ChData and ChCetk are then saved with this
// window's settings, ChVproc, ChZNAKproc and ChP with those of the tables window; the remaining
// boxes save nothing here.
void KM::check_MouseUp(const std::string& name) {
  model::WindowOptions& o = session().windowOptions;
  const std::int16_t v = flag(check(name));
  if (name == "ChData") {
    o.SurvivalDataLabelsOn = v;
    Комманда1_Click();
    saveOwnSettings();
  } else if (name == "ChCetk") {
    o.SurvivalGridOn = v;
    Комманда1_Click();
    saveOwnSettings();
  } else if (name == "ChVproc") {
    o.SurvivalPercentOn = v;
    saveTablesSettings();
    Комманда1_Click();
  } else if (name == "ChZNAKproc" || name == "ChP") {
    (name == "ChP" ? o.SurvivalPLabelOn : o.SurvivalPercentSignOn) = v;
    Комманда1_Click();
    saveTablesSettings();
  } else if (name == "ANG") {
    // Changing the language replaces whatever caption the user had typed in TNiz.
    tNiz_->setText(v == 1 ? kSurvivalAxisCaptionEnglish : kSurvivalAxisCaption);
    Комманда1_Click();
  } else if (name == "ChViji") {
    o.SurvivalOn = v;
    Комманда1_Click();
  } else if (name == "Check1") {
    o.KaplanMeierOn = v;
    {
      // Pro1 follows Check1. It is changed quietly so that the single call below does the drawing.
      platform::Silently quiet(check("Pro1"));
      check("Pro1").setValue(v);
    }
    Комманда1_Click();
  } else {  // Pro1, Pro2
    // These two need no storing: the drawing reads their ticks directly from the boxes.
    Комманда1_Click();
  }
}

void KM::Cveti_Click() {
  {
    // Each click on the colour box, on or off, also takes the captions off the chart; the quiet
    // change leaves one drawing instead of two.
    platform::Silently quiet(check("Pro2"));
    check("Pro2").setValue(0);
  }
  Комманда1_Click();
}

void KM::Niz_Click() {
  tNiz_->setEnabled(check("Pro2").value() == 1);
  Комманда1_Click();
}

}  // namespace charts::forms
