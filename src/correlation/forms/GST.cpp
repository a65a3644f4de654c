/*
 * Builds the graph window in code, with captions, legend, state labels and a cursor line on a
 * picture and a strip of commands below it. Loading restores the saved geometry and makes the
 * state labels while a loading flag holds back layout. After that each resize that is not a
 * minimize lays the controls out again, and once the window has been activated it also asks
 * GRAFIC3 to redraw. Unloading saves a changed geometry and takes GRAFIC3 down too. Both windows
 * share the session, from which the curve count and name length are read.
 */
#include "correlation/forms/GST.h"

#include <QMouseEvent>

#include "correlation/forms/GRAFIC3.h"
#include "correlation/graph_window.h"
#include "correlation/state.h"
#include "model/form_settings.h"
#include "platform/fonts.h"
#include "platform/placement_ui.h"
#include "platform/units.h"
#include "platform/control_events.h"
#include "correlation/frame.h"

namespace correlation::forms {

namespace {

// Colours here keep red in the lowest byte, then green, then blue, so the 0x00FFFF of the exit
// label is yellow, not cyan.
constexpr std::uint32_t kStripRed = 0x0000C0;  // RGB 192, 0, 0
// In twips, at 15 to the pixel: 900 is 60 pixels.
constexpr int kStripHeight = 900;

using platform::setBold;

// A label with a back colour of its own (labels are transparent until told otherwise).
void opaque(platform::Label& l, std::uint32_t colour) {
  l.setTransparent(false);
  platform::setBackColour(l, colour);
}

}  // namespace

// Tells onUnload whether the geometry needs writing. A window with no saved entry counts as moved,
// so its first close stores one.
bool movedSinceSaved(const model::Session& s, const platform::Form& form, const char* key) {
  const auto it = s.windowOptions.geometry.find(key);
  if (it == s.windowOptions.geometry.end()) return true;
  // Live values are limited to the 16-bit range before comparing: a width of 40000 is compared as
  // 32767, so a stored 32767 counts as unchanged.
  const auto clamp16 = [](int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); };
  const model::FormGeometry& g = it->second;
  return clamp16(form.Left()) != g.FormLeft || clamp16(form.Top()) != g.FormTop ||
         clamp16(form.Height()) != g.FormHeight || clamp16(form.Width()) != g.FormWidth;
}

// The picture comes first because captions, legend and cursor are its children. Qt parents own the
// widgets, so the raw pointers kept here must not be deleted by hand.
GST::GST(model::Session& s) : Form(s, ClassName) {
  setCaption("Гистограммы и графики");
  platform::setTwipsGeometry(*this, 600, 600, 12780, 9645);
  pii_ = new platform::DrawBox(this);
  pii_->setObjectName(QStringLiteral("Pii"));
  platform::MoveControl(*pii_, 0, 0, 12480, 8445);
  canvas_ = std::make_unique<platform::DrawBoxCanvas>(*pii_);

  // The axis captions and the correlation caption stand on the picture.
  const auto onPii = [this](const char* name, const std::string& caption, double points, int align) {
    // Each caption starts hidden in the picture's top left corner with a placeholder size; nothing
    // in the constructor shows it.
    platform::Label* l = addLabel(pii_, name, caption, 0, 0, 1400, 330);
    l->setTransparent(true);
    l->setFont(platform::makeFont("Arial", points, true));
    l->setAlignment(align);
    l->hide();
    return l;
  };
  onPii("La1", "0", 14.25, 2);
  for (const char* name : {"La10", "Label9", "Label1", "Label2"}) onPii(name, "Max ", 12, 2);
  label("Label1").setCaption("Min ");
  onPii("Label3", " Min", 12, 2);
  onPii("Label4", " Max", 12, 2);
  // resize() takes pixels while MoveControl takes twips, hence the conversion: 6000 twips are 400
  // pixels.
  onPii("Label31", "Срок", 14.25, 0)->resize(platform::twipsToPixels(6000), platform::twipsToPixels(360));
  onPii("Label32", "Срок", 14.25, 1)->resize(platform::twipsToPixels(6000), platform::twipsToPixels(360));
  onPii("LaKr", "", 12, 2);

  picpic_ = new platform::Panel(pii_);
  picpic_->setObjectName(QStringLiteral("Picpic"));
  platform::setBackColour(*picpic_, 0xFFFFFF);
  picpic_->hide();
  for (int i = 0; i <= 10; ++i) {
    // Row 0 gets top 50 - 300 = -250 and height 250, so it ends at the panel's upper edge, out of
    // sight. Row 1 starts at 50, row 2 at 350. The swatches share one object name, so reach them
    // by index, not through label().
    platform::Label* swatch = addLabel(picpic_, "L2Name", "", 100, 50 + 300 * (i - 1), 400, 250);
    swatch->setBorder(true);
    l2Name_[static_cast<std::size_t>(i)] = swatch;
    platform::Label* name = addLabel(picpic_, "GrName", i == 0 ? "GrName" : (i == 1 ? "ССРРРрррр" : ""), 600,
                                     20 + 300 * (i - 1), 11800, 300);
    name->setFont(platform::makeFont("Arial", i >= 1 && i <= 4 ? 11.25 : 8.25, true));
    grName_[static_cast<std::size_t>(i)] = name;
    swatch->hide();
    name->hide();
  }
  // The graph window's own swatch of row 1 is a brighter green than curve 1.
  const std::array<std::uint32_t, 11> swatches{0xFFFFFF, 0x00FF00, 0x0040C0, 0x800000, 0x0000FF, 0xFFFF80,
                                               0x00C0C0, 0xFF00FF, 0x0000FF, 0xFF0000, 0x80C0FF};
  for (int i = 0; i <= 10; ++i) opaque(L2Name(i), swatches[static_cast<std::size_t>(i)]);

  // The state labels: element 0 is the template; the load makes the others.
  gi_.push_back(onPii("Gi", "GI", 14.25, 0));
  // onLoad copies this font to the labels it makes, so the change has to be made on the template.
  gi_.front()->setFont(platform::makeFont("Arial Narrow", 14.25, true));
  pri_.push_back(onPii("PRi", "Pi", 14.25, 2));
  pri_.front()->setFont(platform::makeFont("Arial Narrow", 14.25, true));

  // A separate widget lying over the picture, so moving the cursor does not alter the drawn graph.
  cursor_ = new QFrame(pii_);
  cursor_->setObjectName(QStringLiteral("Cursor"));
  cursor_->setFrameShape(QFrame::NoFrame);
  cursor_->setAutoFillBackground(true);
  platform::setBackColour(*cursor_, 0x000000);
  cursor_->hide();

  pNiz_ = new platform::Panel(this);
  pNiz_->setObjectName(QStringLiteral("P_niz"));
  platform::setBackColour(*pNiz_, kStripRed);
  // Without tracking, Qt reports moves only while a button is held, and the handler that takes the
  // bold off Align would not run on a plain hover.
  pNiz_->setMouseTracking(true);
  cCop2_ = new QPushButton(QStringLiteral("COPY"), pNiz_);
  cCop2_->setObjectName(QStringLiteral("CCop2"));
  cCop2_->setToolTip(QStringLiteral("Для вставки в Word, Excel ( Ctrl + V )"));
  platform::MoveControl(*cCop2_, 200, 150, 1200, 500);
  lenName_[0] = addLabel(pNiz_, "LenName0", "◀", 1700, 150, 500, 500);
  lenName_[0]->setToolTip(QStringLiteral("меньше знаков в подписях"));
  lLenNM_ = addLabel(pNiz_, "LLenNM", "12", 2250, 150, 700, 500);
  lLenNM_->setToolTip(QStringLiteral("ШИРИНА ПОДПИСЕЙ (количество знаков)"));
  lenName_[1] = addLabel(pNiz_, "LenName1", "▶", 3000, 150, 500, 500);
  lenName_[1]->setToolTip(QStringLiteral("больше знаков в подписях"));
  for (platform::Label* l : lenName_) {
    l->setBorder(true);
    l->setAlignment(2);
    l->setFont(platform::makeFont("Arial", 16, true));
    opaque(*l, 0xFFFFFF);
  }
  lLenNM_->setAlignment(2);
  lLenNM_->setFont(platform::makeFont("Arial", 12, true));
  opaque(*lLenNM_, 0xFFFFFF);
  platform::Label* exit = addLabel(pNiz_, "Label5", "E X I T", 3800, 150, 1800, 500);
  exit->setAlignment(2);
  exit->setFont(platform::makeFont("Arial", 15.75));
  opaque(*exit, 0x00FFFF);
  platform::Label* align = addLabel(pNiz_, "Label23", "Align", 5900, 150, 1000, 500);
  align->setAlignment(2);
  platform::setForeColour(*align, 0xFFFFFF);

  cCop2_->connect(cCop2_, &QPushButton::clicked, this, [this] { CCop2_Click(); });
  lenName_[0]->onClick = [this] { LenName_Click(0); };
  lenName_[1]->onClick = [this] { LenName_Click(1); };
  exit->onClick = [this] { Label5_Click(); };
  align->onClick = [this] { Label23_Click(); };
  // Only entering is handled here; the bold goes away when the mouse next moves over the strip
  // itself.
  align->onHover = [align](bool entered) {
    if (entered) setBold(*align, true);
  };
  align->mouse.onMouseDown = [align](int, int, double, double) { align->setBorder(true); };
  align->mouse.onMouseUp = [align](int, int, double, double) { align->setBorder(false); };
  pNiz_->mouse.onMouseMove = [align](int, int, double, double) { setBold(*align, false); };
}

platform::Label* GST::addLabel(QWidget* parent, const char* name, const std::string& caption, int left, int top,
                               int width, int height) {
  auto* l = new platform::Label(parent);
  l->setObjectName(QString::fromUtf8(name));
  l->setCaption(caption);
  platform::MoveControl(*l, left, top, width, height);
  return l;
}

// Searches all descendants, so captions on the picture and labels on the strip are both found. An
// unknown name throws instead of returning null.
platform::Label& GST::label(const char* name) {
  auto* l = findChild<platform::Label*>(QString::fromUtf8(name));
  if (l == nullptr) throw std::out_of_range(name);
  return *l;
}

void GST::onLoad() {
  model::Session& s = session();
  // Restoring the geometry can raise resizes; while this flag is 1, onResize stops before the
  // layout and redraw.
  graphLoading_ = 1;
  platform::PlacedForm placed(*this);
  model::LoadFormSettings(s, ClassName, &placed, 1);
  graphLoading_ = 0;
  giAlignment_ = 0;
  const int states = s.base.MenuRowCount;
  for (std::vector<platform::Label*>* arr : {&gi_, &pri_}) {
    // The reference is to the label, not to its slot in the vector, so it stays valid when
    // push_back reallocates. With 5 menu rows the vector ends with 6 entries, the template at 0
    // and the rows at 1 to 5.
    platform::Label& model = *arr->front();
    arr->resize(1);
    for (int i = 1; i <= states; ++i) {
      auto* l = new platform::Label(pii_);
      l->setObjectName(model.objectName());
      l->setFont(model.font());
      l->setTransparent(true);
      // The 0 for the first set matches giAlignment_, reset above, so the Align command starts its
      // cycle from what is shown.
      l->setAlignment(arr == &gi_ ? 0 : 2);
      l->hide();
      arr->push_back(l);
    }
  }
}

void GST::onActivate(bool) { graphActivated_ = 1; }

void GST::layOut() {
  GraphLayoutInput in;
  in.width = Width();
  in.height = Height();
  in.maximized = isMaximized();
  in.curveCount = session().correlation.CurveCount;
  const GraphLayout l = computeGraphLayout(in);
  // Written only when it differs, because setting the width can raise another resize that leads
  // back here.
  if (l.width != Width()) setWidth(l.width);
  platform::MoveControl(*picpic_, l.legendLeft, l.legendTop, l.legendWidth, l.legendHeight);
  GrName(1).resize(platform::twipsToPixels(l.firstNameWidth), GrName(1).height());
  // Each row is placed from the one above, so the order must be ascending and row 1 must be right
  // first. Qt positions are pixels and are multiplied by 15 to get twips: a row at 20 pixels puts
  // the next at 300 + kLegendRowStep.
  for (int i = 2; i <= 10; ++i) {
    platform::MoveControl(L2Name(i), L2Name(i - 1).x() * 15, (L2Name(i - 1).y() * 15) + kLegendRowStep,
                          L2Name(i - 1).width() * 15, L2Name(i - 1).height() * 15);
    platform::MoveControl(GrName(i), GrName(i - 1).x() * 15, (GrName(i - 1).y() * 15) + kLegendRowStep,
                          l.otherNameWidth, GrName(i - 1).height() * 15);
  }
  // When the layout gives no usable size, the picture keeps its present one.
  if (l.placePicture && l.pictureWidth > 0 && l.pictureHeight > 0)
    platform::MoveControl(*pii_, 0, 0, l.pictureWidth, l.pictureHeight);
  platform::Label& laKr = label("LaKr");
  platform::MoveControl(laKr, l.captionLeft, -1, l.captionWidth, -1);
  // For a window 9645 high the strip's top is at 8745.
  platform::MoveControl(*pNiz_, 0, Height() - kStripHeight, Width(), kStripHeight);
}

void GST::onResize() {
  if (isMinimized()) return;
  // The width limit comes before the loading check, so it also holds for a restored geometry.
  if (!isMaximized() && Width() > platform::kMaxTwips) setWidth(platform::kMaxTwips);
  if (graphLoading_ == 1) return;
  layOut();
  if (graphActivated_ != 1) return;
  if (auto* g = static_cast<GRAFIC3*>(registry().find(GRAFIC3::ClassName))) g->GGSSTT();
}

void GST::onUnload() {
  model::Session& s = session();
  if (movedSinceSaved(s, *this, ClassName)) {
    platform::PlacedForm placed(*this);
    model::SaveFormSettings(s, ClassName, &placed, 1);
  }
  // Cleared before GRAFIC3 is unloaded, so a resize arriving meanwhile does not ask it to redraw.
  graphActivated_ = 0;
  if (Form* g = registry().find(GRAFIC3::ClassName)) g->Unload();
}

void GST::showCursor(double x, double top, double bottom) {
  const int px = platform::twipsToPixels(static_cast<int>(x));
  const int py = platform::twipsToPixels(static_cast<int>(top));
  cursor_->setGeometry(px, py, 1, std::max(1, platform::twipsToPixels(static_cast<int>(bottom - top))));
  cursor_->show();
  cursor_->raise();
}

void GST::hideCursor() { cursor_->hide(); }

void GST::CCop2_Click() {
  // The picture as it is shown, captions and legend included, without the browser's cursor.
  const bool cursorShown = cursor_->isVisible();
  cursor_->hide();
  // grab() renders the child widgets too, which brings in captions and legend and is why the
  // cursor had to be hidden first.
  const QImage shot = pii_->grab().toImage();
  if (cursorShown) cursor_->show();
  clipboard_.clear();
  // After a failed grab the clipboard stays empty rather than keeping its earlier content.
  if (!shot.isNull()) clipboard_.setImage(shot);
}

// Index 1 lengthens the names by one step, any other index shortens them. The number shown is read
// back from the session after GRAFIC3 has handled the step, so it shows the stored value and not
// the requested one.
void GST::LenName_Click(int index) {
  auto* g = static_cast<GRAFIC3*>(registry().find(GRAFIC3::ClassName));
  if (g != nullptr) g->graphNameLength(index == 1 ? 1 : -1);
  lLenNM_->setCaption(std::to_string(session().windowOptions.GraphNameLength));
  layOut();
  platform::PlacedForm placed(*this);
  model::SaveFormSettings(session(), ClassName, &placed, 1);
}

// Goes back to the correlation window by showing it; this window is not unloaded here.
void GST::Label5_Click() {
  if (Form* g = registry().load(GRAFIC3::ClassName)) g->Show();
}

void GST::Label23_Click() {
  // With only the template present there is nothing to align, and the current alignment is kept.
  // The pri_ labels are not affected.
  if (gi_.size() < 2) return;
  giAlignment_ = nextAlignment(giAlignment_);
  for (std::size_t i = 1; i < gi_.size(); ++i) gi_[i]->setAlignment(giAlignment_);
}

}  // namespace correlation::forms
