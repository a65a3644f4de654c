/*
 * Shows a graph of a pair of parameters, with its captions held in label controls laid over the
 * picture. The button analyses the pair and keeps the result in last_; a resize repaints from
 * last_ without a new analysis. In both cases draw paints first, then moves the labels and sets
 * their texts from last_. RAMKA paints a frame alone and places the labels for it, leaving last_
 * as it was.
 */
#include "charts/forms/GST_K.h"

#include "correlation/forms/GST.h"
#include "model/form_settings.h"
#include "platform/chart_copy.h"
#include "charts/forms/own_back.h"
#include "platform/colours.h"
#include "platform/event_pump.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "services/stat_state.h"
#include "stats/chart_state.h"

namespace charts::forms {

namespace {

// Height in twips of the strip with the two buttons at the bottom of the window.
constexpr int kStripHeight = 525;

// The starting look of one label. The name is also its key in labels_, by which draw and
// placeLabels find it.
struct LabelDesign {
  const char* name;
  const char* caption;
  int width, height;
  double points;
  int align;  // 0 left, 1 right, 2 centre
};

// The labels on the picture, as the window is designed; the frame moves them at each drawing.
constexpr LabelDesign kLabels[] = {
    {"LaKr", "", 7000, 315, 9.75, 2},
    {"Label31", "", 2085, 255, 8.25, 0},
    {"Label32", "", 2085, 255, 8.25, 1},
    {"Label2", kPairMaxXDesign, 1000, 255, 9.75, 1},
    {"Label1", kPairMinXDesign, 1000, 255, 9.75, 1},
    {"Label4", kPairMaxYDesign, 1215, 255, 9.75, 0},
    {"Label3", kPairMinYDesign, 1095, 255, 9.75, 0},
    {"La1", "1", 1000, 255, 9.75, 2},
    {"La10", kPairCountTitleDesign, 1000, 255, 9.75, 2},
    {"Label9", "", 1335, 255, 9.75, 2},
};

}  // namespace

GST_K::GST_K(model::Session& s) : Form(s, ClassName) {
  setCaption("Гистограммы и графики");
  platform::setTwipsGeometry(*this, 900, 900, 7965, 7020);
  setOwnBackColour(*this, 0xFFFFFF);
  pii_ = new platform::DrawBox(this);
  pii_->setObjectName(QStringLiteral("Pii"));
  platform::MoveControl(*pii_, 60, 30, 7515, 6405);
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pii_);

  for (const LabelDesign& d : kLabels) {
    // The picture is the parent, so label positions count from the picture's corner and the labels
    // move along with it.
    auto* l = new platform::Label(pii_);
    l->setObjectName(QString::fromLatin1(d.name));
    l->setCaption(d.caption);
    l->setAlignment(d.align);
    l->setFont(platform::makeFont("Arial", d.points, true));
    // The labels are opaque, so the lines of the picture do not show through their text.
    l->setTransparent(false);
    const bool caption = std::string_view(d.name) == "LaKr";
    // LaKr takes the system's window colours, while the other labels are fixed black on white.
    platform::setBackColour(*l, caption ? platform::SystemColour::Window : 0xFFFFFF);
    platform::setForeColour(*l, caption ? platform::SystemColour::WindowText : 0x000000);
    platform::MoveControl(*l, 0, 0, d.width, d.height);
    labels_[d.name] = l;
  }

  pNiz_ = new platform::Panel(this);
  pNiz_->setObjectName(QStringLiteral("P_niz"));
  setOwnBackColour(*pNiz_, platform::rgbNumber(192, 0, 0));
  const auto button = [this](const char* name, const char* caption, int left, int top, int width, int height) {
    auto* b = new QPushButton(QString::fromUtf8(caption), pNiz_);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(platform::makeFont("Arial", 8.25, true));
    platform::MoveControl(*b, left, top, width, height);
    return b;
  };
  cCop2_ = button("CCop2", "Копия для MS Office", 75, 60, 1875, 435);
  cGR002_ = button("CGR002", "График", 2190, 90, 915, 375);
  connect(cCop2_, &QPushButton::clicked, this, [this] { CCop2_Click(); });
  connect(cGR002_, &QPushButton::clicked, this, [this] { CGR002_Click(); });
  platform::MoveControl(*pNiz_, 0, 7020 - kStripHeight, 7965, kStripHeight);
}

void GST_K::onLoad() {
  // While this is 1, onResize does not lay out or draw, so the placement from the saved settings
  // causes no drawing. It must go back to 0, or the window would stay blank.
  Loading = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(session(), ClassName, &placed, 1);
  Loading = 0;
  pii_->setBackColor(0xFFFFFF);
}

// The width limit applies even while loading; layout and drawing are skipped when the window is
// minimized or still loading. A maximized window is laid out and drawn like a normal one.
void GST_K::onResize() {
  if (Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (isMinimized() || Loading == 1) return;
  const int W = Width(), H = Height();
  platform::MoveControl(*pNiz_, 0, H - kStripHeight, W, kStripHeight);
  // The clamp keeps a small window from giving a zero or negative size: a width of 200 gives -100,
  // which becomes 15. The upper bound is the largest 16-bit value.
  platform::MoveControl(*pii_, 0, 0, std::clamp(W - 300, 15, 32767), std::clamp(H - 1200, 15, 32767));
  // A resize draws the last analysis again; only the button and the matrix analyse anew.
  draw(false);
}

void GST_K::onUnload() {
  // Settings are written just when the window has moved since they were last saved.
  if (correlation::forms::movedSinceSaved(session(), *this, ClassName)) {
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(session(), ClassName, &placed, 1);
  }
}

// Keeps a copy of the pair as it stands now, so a later change of ParamX or ParamY in the session
// does not alter the pair that draw passes to an analysis.
void GST_K::takeClickedPair() { clickedPair_ = std::pair<int, int>(session().stats.ParamX, session().stats.ParamY); }

void GST_K::CGR002_Click() { draw(true); }

// With analyse set, runs the analysis for the clicked pair and replaces last_; otherwise repaints
// from last_. The labels are updated the same way after either path.
void GST_K::draw(bool analyse) {
  // Measured before painting, because both drawing functions need the label's present width and
  // placeLabels may change it afterwards.
  const int label32Width = platform::twipsWidth(label("Label32"));
  {
    // The block ends the busy cursor and the drawing pass before the labels are moved.
    platform::BusyCursor busy;
    platform::DrawBox::Pass pass(*pii_);
    if (analyse) {
      PairGraphRequest request;
      request.label32Width = label32Width;
      request.clickedPair = clickedPair_;
      last_ = DrawPairGraph(session(), *canvas_, request);
    } else {
      RedrawPairGraph(session(), *canvas_, last_, label32Width);
    }
  }
  placeLabels(last_.places);
  const PairGraphCaptions& c = last_.captions;
  // La1 is not in this list and keeps the text it was designed with, though placeLabels does move
  // it.
  const std::pair<const char*, const std::string*> captions[] = {
      {"Label31", &c.label31}, {"Label32", &c.label32}, {"Label2", &c.label2},
      {"Label1", &c.label1},   {"Label4", &c.label4},   {"Label3", &c.label3},
      {"La10", &c.la10},       {"Label9", &c.label9},   {"LaKr", &c.laKr}};
  for (const auto& [name, text] : captions) label(name).setCaption(*text);
}

void GST_K::placeLabels(const PairFramePlaces& places) {
  const auto move = [this](const char* name, const std::optional<PairLabelPlace>& p) {
    // A label without a place stays where it is. A place without a width passes -1, which keeps
    // the present width, and the height is kept in the same way: a place with left 100 and top 50
    // alone just moves the label.
    if (p) platform::MoveControl(label(name), p->left, p->top, p->width.value_or(-1), -1);
  };
  move("LaKr", places.laKr);
  move("Label31", places.label31);
  move("Label32", places.label32);
  move("Label2", places.label2);
  move("Label1", places.label1);
  move("Label9", places.label9);
  move("La10", places.la10);
  move("La1", places.la1);
  move("Label4", places.label4);
  move("Label3", places.label3);
}

// The four numbers serve as switches: a value above 0 turns its line on, while 0 or a negative one
// leaves it off, and the size is not used. The labels are moved to fit the frame, but their texts
// stay as they were.
void GST_K::RAMKA(double leftAxis, double bottomAxis, double rightAxis, double topLine) {
  const int x = session().stats.ParamX;
  const model::Base& b = session().base;
  // Parameters count from 1. The range tests stand before the type is read, so an unset or
  // outdated ParamX gives false instead of a read outside the array.
  const bool numberX =
      x >= 1 && x <= b.ParamCount && b.ParamTypes.inBounds(x) && b.ParamTypes(x) == model::ParamType::Number;
  PairFramePlaces places;
  {
    platform::DrawBox::Pass pass(*pii_);
    // The canvas is put into twips before the frame is drawn, the unit in which the label width is
    // also passed.
    canvas_->setTwips();
    places = charts::RAMKA(session().charts, *canvas_, {leftAxis > 0, bottomAxis > 0, rightAxis > 0, topLine > 0},
                           numberX, platform::twipsWidth(label("Label32")));
  }
  placeLabels(places);
}

void GST_K::CCop2_Click() { platform::CopyChartToClipboard(*pii_, clipboard_); }

}  // namespace charts::forms
