/*
 * Lets the user pick two factors and shows where a scan over both finds the criterion's maximum
 * and minimum. The two lists set gx_ and gz_, which scan() passes to runScan along with the
 * canvas; the extremes come back as captions. onLoad fills the lists silently and then selects the
 * first line of each, so a pair is set before the first scan. The lists open when the pointer
 * moves over them and fold when it moves over the form. A double click switches the chart's
 * colours.
 */
#include "forecast/forms/OPT2.h"

#include "correlation/forms/GST.h"
#include "forecast/forecast_store.h"
#include "forecast/two_factor_scan.h"
#include "model/form_settings.h"
#include "platform/colours.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "rfa/state.h"

namespace forecast::forms {

namespace {

constexpr int kListRest = 1080;
// A list up to this height counts as folded. It lies 20 twips above kListRest, so a small
// difference in the height read back does not matter.
constexpr int kListGrowFrom = 1100;

std::string first17(const std::string& line) {
  // Characters, not bytes: the names are Cyrillic.
  const QString text = QString::fromStdString(line);
  // A shorter line comes back whole. In UTF-8 a Cyrillic letter takes two bytes, so a cut at 17
  // bytes would split the ninth letter.
  return text.left(17).toStdString();
}

}  // namespace

// The label belongs to parent. labels_ keeps it under its name, by which the handlers find it, so
// a name must not be used twice.
platform::Label* OPT2::addLabel(QWidget* parent, const char* name, const std::string& text, int left, int top,
                                int width) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(text);
  platform::MoveControl(*l, left, top, width, 300);
  labels_[name] = l;
  return l;
}

OPT2::OPT2(model::Session& s) : Form(s, ClassName) {
  setWidth(15000);
  setHeight(9000);
  // With tracking on, moves arrive without a pressed button, which mouseMoveEvent needs to fold
  // the lists. Each list needs its own tracking to open.
  setMouseTracking(true);
  combo1_ = new platform::ListBox(this);
  combo1_->setObjectName("Combo1");
  // Focus would make the first line current, which chooses what nobody clicked.
  combo1_->setFocusPolicy(Qt::NoFocus);
  platform::MoveControl(*combo1_, 100, 100, 3400, kListRest);
  combo1_->onClick = [this] { Combo1_Click(); };
  combo1_->setMouseTracking(true);
  combo1_->mouse.onMouseMove = [this](int, int, double, double) {
    // Only a folded list is enlarged, so further moves over an open one do not lay it out again.
    if (platform::twipsHeight(*combo1_) <= kListGrowFrom)
      platform::MoveControl(*combo1_, -1, -1, -1, ScaleHeight() - 1000);
  };
  combo2_ = new platform::ListBox(this);
  combo2_->setObjectName("Combo2");
  // Focus would make the first line current, which chooses what nobody clicked.
  combo2_->setFocusPolicy(Qt::NoFocus);
  platform::MoveControl(*combo2_, 100, 1300, 3400, kListRest);
  combo2_->onClick = [this] { Combo2_Click(); };
  combo2_->mouse.onMouseUp = [this](int, int, double, double) { Combo2_MouseUp(); };
  combo2_->setMouseTracking(true);
  combo2_->mouse.onMouseMove = [this](int, int, double, double) {
    if (platform::twipsHeight(*combo2_) <= kListGrowFrom)
      platform::MoveControl(*combo2_, -1, -1, -1, ScaleHeight() - 2000);
  };
  addLabel(this, "Метка1", "MAX", 100, 2600, 800);
  addLabel(this, "L1", "", 100, 2950, 2000);
  addLabel(this, "MM1", "", 2200, 2950, 1400);
  addLabel(this, "L2", "", 100, 3300, 2000);
  addLabel(this, "MM2", "", 2200, 3300, 1400);
  addLabel(this, "Метка2", "MIN", 100, 3800, 800);
  addLabel(this, "L3", "", 100, 4150, 2000);
  addLabel(this, "MM3", "", 2200, 4150, 1400);
  addLabel(this, "L4", "", 100, 4500, 2000);
  addLabel(this, "MM4", "", 2200, 4500, 1400);
  picG_ = new platform::DrawBox(this);
  picG_->setObjectName("PicG");
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*picG_);
  addLabel(picG_, "Mkrit", "Mkrit", 200, 100, 6000);
  picG_->onDblClick = [this] { Form_DblClick(); };
}

void OPT2::onLoad() {
  // Keeps onResize from laying out the chart while the placement is restored and the lists are
  // filled.
  loading_ = true;
  model::LoadFormSettings(session(), ClassName, &placed_, 1);
  // The caption's brackets stay empty.
  setCaption("О П Т И М И З А Ц И Я  <  >");
  initScanSteps(session());
  label("Mkrit").setCaption(session().rfa.CriterionCaption);
  const std::vector<std::string> lines = scanFactorLines(session());
  {
    // The lists choose their factors below, once filled.
    platform::Silently quiet1(*combo1_), quiet2(*combo2_);
    combo1_->Clear();
    combo2_->Clear();
    for (const std::string& line : lines) {
      combo1_->AddItem(line);
      combo2_->AddItem(line);
    }
  }
  applyColours();
  // Cleared before the early return below, or the window would ignore resizes when there are no
  // factors.
  loading_ = false;
  if (lines.empty()) {
    session().dialogs().message(kNoFitMessage);
    return;
  }
  // Set outside the silent block on purpose: the selection runs the click handlers, which set gx_
  // and gz_ to 1 and write the captions.
  combo1_->setListIndex(0);
  combo2_->setListIndex(0);
}

void OPT2::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (loading_) return;
  platform::MoveControl(*picG_, 3700, 0, std::max(Width() - 3900, 600), std::max(ScaleHeight() - 570, 600));
  // x runs from -170 to 260 and y from 110 at the top down to -10.
  canvas_->setScale(-170, 110, 260, -10);
}

// Factors count from 1, list lines from 0. The name goes beside both the maximum and the minimum,
// and the chart is wiped because its drawing belonged to the former factor.
void OPT2::Combo1_Click() {
  gx_ = combo1_->ListIndex() + 1;
  const std::string line = first17(combo1_->List(combo1_->ListIndex()));
  label("L1").setCaption(line);
  label("L3").setCaption(line);
  canvas_->clearTo(scanBackground(session()));
}

void OPT2::Combo2_Click() {
  gz_ = combo2_->ListIndex() + 1;
  const std::string line = first17(combo2_->List(combo2_->ListIndex()));
  label("L2").setCaption(line);
  label("L4").setCaption(line);
}

void OPT2::scan() {
  const auto r = runScan(session(), gx_, gz_, *canvas_);
  // Without a result the four values keep their last texts.
  if (!r) return;
  label("MM1").setCaption(r->MM1);
  label("MM2").setCaption(r->MM2);
  label("MM3").setCaption(r->MM3);
  label("MM4").setCaption(r->MM4);
}

void OPT2::applyColours() {
  // The criterion's caption lies on the chart, so its colour must contrast with the background
  // chosen for the same setting.
  const bool dark = session().baseSettings.ChartColourShift == 9;
  picG_->setBackColor(scanBackground(session()));
  label("Mkrit").setStyleSheet(dark ? "color: white;" : "color: black;");
}

// The switch comes first, since both later calls read the new setting. Clearing also removes the
// drawing, which stays away until the next scan.
void OPT2::Form_DblClick() {
  toggleScanColours(session());
  applyColours();
  canvas_->clearTo(scanBackground(session()));
}

void OPT2::mouseDoubleClickEvent(QMouseEvent* event) {
  Form_DblClick();
  Form::mouseDoubleClickEvent(event);
}

void OPT2::mouseMoveEvent(QMouseEvent* event) {
  // Only lists above kListGrowFrom are folded, so one at rest is not placed again at every move of
  // the pointer.
  for (platform::ListBox* list : {combo1_, combo2_})
    if (platform::twipsHeight(*list) > kListGrowFrom) platform::MoveControl(*list, -1, -1, -1, kListRest);
  Form::mouseMoveEvent(event);
}

// Writes the placement only if the window has moved since it was last saved.
void OPT2::onUnload() {
  if (correlation::forms::movedSinceSaved(session(), *this, ClassName))
    model::SaveFormSettings(session(), ClassName, &placed_, 1);
}

}  // namespace forecast::forms
