/*
 * Draws lines, boxes, circles, points and texts, given in a scale the caller may choose, onto an
 * image that the widget shows. Each drawing call fits the canvas, converts to pixels, records a
 * primitive, moves CurrentX and CurrentY and ends in drawn, which paints what is pending or leaves
 * that to the end of the open pass. The recorded list, with painted_ marking how far it is on the
 * canvas, allows repainting at another pixel ratio and replaying onto another painter. Printed
 * texts also claim rectangles, so that a later text over one is left out. Cls resets all of this
 * together.
 */
#include "platform/draw_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/colours.h"
#include "platform/fonts.h"
#include "platform/units.h"

namespace platform {

DrawBox::DrawBox(QWidget* parent) : QWidget(parent), font_(makeFont("Arial", 8)) {
  setMouseTracking(true);
  // The canvas is at least one pixel each way, because QPainter cannot open an image without
  // pixels.
  canvas_ = newCanvas(QSize(std::max(1, width()), std::max(1, height())));
}

// The painter has to end before its image is destroyed; closing it here makes the order of the
// members irrelevant.
DrawBox::~DrawBox() { closePainter(); }

// Opened at first need and kept open, so a run of primitives shares one painter. It must be closed
// before canvas_ is replaced, filled or shown.
QPainter& DrawBox::painter() const {
  if (!painter_) painter_ = std::make_unique<QPainter>(&canvas_);
  return *painter_;
}

void DrawBox::closePainter() const {
  if (painter_) painter_->end();
  painter_.reset();
}

// Inside a pass the primitives just gather in the list; outside one, each call paints and asks for
// a repaint at once.
void DrawBox::drawn() {
  if (passDepth_ > 0) return;
  paintPending();
  closePainter();
  update();
}

void DrawBox::endPass() {
  // Passes nest, and just the end of the outermost one paints. An endPass with no pass open
  // changes nothing.
  if (passDepth_ > 0 && --passDepth_ == 0) {
    paintPending();
    closePainter();
    update();
  }
}

const QImage& DrawBox::image() const {
  // Within a pass the canvas lags behind the list, so it is brought up to date before it is handed
  // out.
  paintPending();
  return canvas_;
}

double DrawBox::ScaleWidth() const { return userScale_ ? scaleWidth_ : pixelsToTwips(width()); }
double DrawBox::ScaleHeight() const { return userScale_ ? scaleHeight_ : pixelsToTwips(height()); }

// An axis may run backwards. After Scale(0, 100, 200, 0) the height is -100, so in a box 50 pixels
// high y = 100 falls on row 0 and y = 0 on row 50. A zero extent is refused because toPixel
// divides by it.
void DrawBox::Scale(double x1, double y1, double x2, double y2) {
  if (x2 == x1 || y2 == y1) return;  // no area to map onto
  userScale_ = true;
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
}

void DrawBox::ScaleTwips() {
  userScale_ = false;
  scaleLeft_ = scaleTop_ = 0;
}

// With a left edge of 10 and a width of 200 in a box of 400 pixels, x = 60 gives (60 - 10) * 400 /
// 200 = 100. Halves round away from zero.
QPoint DrawBox::toPixel(double x, double y) const {
  const double px = (x - scaleLeft_) * width() / ScaleWidth();
  const double py = (y - scaleTop_) * height() / ScaleHeight();
  return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
}

// Converts a distance, so the scale's origin plays no part, and the sign of a backward axis is
// taken off.
double DrawBox::pixelsX(double dx) const { return std::abs(dx * width() / ScaleWidth()); }

QPen DrawBox::pen(std::uint32_t colour, int width) const {
  QPen p(toQColor(colour));
  // A thin line is one pixel of the box: a one-pixel pen at every ratio above 1 (a cosmetic
  // pen would draw one device pixel, thinner than the chart's design).
  p.setWidth(width > 1 ? width : ratio_ > 1 ? 1 : 0);
  // A square cap carries the line over its end points, where a flat one would stop at them.
  p.setCapStyle(Qt::SquareCap);
  return p;
}

// Changing the back colour also discards the whole drawing.
void DrawBox::setBackColor(std::uint32_t colour) {
  back_ = colour;
  Cls();
}

void DrawBox::Cls() {
  // The image must have no open painter when it is filled. fitCanvas closes again what it opens,
  // so the order holds.
  closePainter();
  fitCanvas();
  canvas_.fill(toQColor(back_));
  primitives_.clear();
  // Text primitives refer to texts_ by index, and the cells refer to places_ in the same way, so
  // each pair is emptied together.
  texts_.clear();
  places_.clear();
  placeCells_.clear();
  measuredCaptions_.clear();
  // Zero marks an empty slot. Slots hold positions in primitives_, which mean nothing once that
  // list is empty.
  std::fill(recent_.begin(), recent_.end(), 0);
  dropped_ = painted_ = 0;
  CurrentX = scaleLeft_;
  CurrentY = scaleTop_;
  // Inside a pass the repaint is left to endPass.
  if (passDepth_ == 0) update();
}

void DrawBox::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, fore_); }

void DrawBox::Line(double x1, double y1, double x2, double y2, std::uint32_t colour) {
  fitCanvas();
  record({Primitive::Kind::Line, false, drawWidth_, toPixel(x1, y1), toPixel(x2, y2), colour, 0, 0});
  CurrentX = x2;
  CurrentY = y2;
  drawn();
}

void DrawBox::Box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill) {
  fitCanvas();
  const QRect r = QRect(toPixel(x1, y1), toPixel(x2, y2)).normalized();
  // A fill wipes the texts it covers whole, so their places become free for a later Print.
  if (fill) freePlacesUnder(r);
  record({fill ? Primitive::Kind::Fill : Primitive::Kind::Outline, false, drawWidth_, r.topLeft(), r.bottomRight(),
          colour, 0, 0});
  CurrentX = x2;
  CurrentY = y2;
  drawn();
}

void DrawBox::Circle(double x, double y, double radius, std::uint32_t colour) {
  fitCanvas();
  const QPoint c = toPixel(x, y);
  // The radius is measured along the x scale alone, so the shape stays round where the two scales
  // differ. Both points hold the centre, and aux carries the fill colour.
  record({Primitive::Kind::Circle, fillSolid_, drawWidth_, c, c, colour, fillColour_, pixelsX(radius)});
  CurrentX = x;
  CurrentY = y;
  drawn();
}

void DrawBox::PSet(double x, double y, std::uint32_t colour) {
  fitCanvas();
  const QPoint c = toPixel(x, y);
  record({Primitive::Kind::Point, false, drawWidth_, c, c, colour, 0, 0});
  CurrentX = x;
  CurrentY = y;
  drawn();
}

void DrawBox::Print(const std::string& text, bool newLine) {
  fitCanvas();
  const QPoint at = toPixel(CurrentX, CurrentY);
  QString shown = QString::fromStdString(text);
  // A text of blanks has an empty place: it is recorded, but it neither claims room nor is held
  // back.
  const QRect place = inkPlace(shown, at);
  // A text over one shown before, or over a caption on the box, is left out.
  if (place.isEmpty() || !placeTaken(place)) {
    if (!place.isEmpty()) takePlace(place);
    // The font is stored with the text, so a later change of font does not alter it when the list
    // is painted again. The primitive keeps the entry's index in aux.
    texts_.push_back({std::move(shown), font_});
    record({Primitive::Kind::Text, false, 0, at, at, fore_, static_cast<std::uint32_t>(texts_.size() - 1), 0});
  }
  // The position moves on even when the text was left out, so the texts after it land where they
  // would have anyway.
  if (newLine) {
    CurrentX = scaleLeft_;
    CurrentY += TextHeight(text);
  } else {
    CurrentX += TextWidth(text);
  }
  drawn();
}

// Gives the width in the box's own units: 30 pixels in a box 300 wide with a scale of 100 are 10.
// On a backward axis the result is negative, which still moves CurrentX to the right.
double DrawBox::TextWidth(const std::string& text) const {
  const int px = QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
  return px * ScaleWidth() / std::max(1, width());
}

// The text is not looked at; the answer is the height of one line of the current font.
double DrawBox::TextHeight(const std::string&) const {
  return QFontMetrics(font_).height() * ScaleHeight() / std::max(1, height());
}

void DrawBox::setFontName(const std::string& name) { font_.setFamily(fontFamilyFor(QString::fromStdString(name))); }
void DrawBox::setFontSize(double points) {
  if (points > 0) font_.setPointSizeF(points);
}
void DrawBox::setFontBold(bool bold) { font_.setBold(bold); }
void DrawBox::setFontItalic(bool italic) { font_.setItalic(italic); }

// ---- the places of the texts ----

QRect DrawBox::inkPlace(const QString& text, QPoint at) const {
  // Leading blanks shift the place to the right without belonging to it, and trailing ones are
  // left off.
  qsizetype lead = 0;
  while (lead < text.size() && text[lead].isSpace()) ++lead;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  const QFontMetrics m(font_);
  // Across, the text's advance (its letters' own spacing); down, the ink alone, so that lines
  // set closer than the font's height still count apart.
  const QRect ink = m.tightBoundingRect(trimmed);
  if (ink.isEmpty()) return {};
  // The ink's top is measured from the baseline, usually as a negative number. With the text at y
  // = 10, an ascent of 12 and an ink top of -9, the place begins at 13.
  return {at.x() + m.horizontalAdvance(text.left(lead)), at.y() + m.ascent() + ink.top(),
          std::max(1, m.horizontalAdvance(trimmed)), ink.height()};
}

// Calls f with the key of each grid cell that r touches, so a search for overlaps looks at nearby
// places and not at the whole list.
template <class F>
void DrawBox::forPlaceCells(const QRect& r, F&& f) {
  // Far beyond any screen nothing is shown: the index does not reach there.
  const QRect reach = r & QRect(-(1 << 15), -(1 << 15), 1 << 16, 1 << 16);
  if (reach.isEmpty()) return;
  // Rounds down for negative pixels too. With cells of 10, say, -1 and -10 give cell -1 and -11
  // gives -2, where plain division would put -1 into cell 0.
  const auto cell = [](int v) { return v >= 0 ? v / kPlaceCell : -((-v + kPlaceCell - 1) / kPlaceCell); };
  // The key holds the column in its upper 32 bits and the row in its lower ones. The casts to 32
  // bits unsigned keep a negative row's sign from spilling into the column.
  for (int cy = cell(reach.top()); cy <= cell(reach.bottom()); ++cy)
    for (int cx = cell(reach.left()); cx <= cell(reach.right()); ++cx)
      f((static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy));
}

// Asks the printed texts first, through the grid, then the child widgets. A freed place is an
// empty rectangle and intersects nothing, so its index may stay in the cells.
bool DrawBox::placeTaken(const QRect& place) const {
  bool taken = false;
  forPlaceCells(place, [&](std::uint64_t key) {
    if (taken) return;
    const auto it = placeCells_.find(key);
    if (it == placeCells_.end()) return;
    for (const std::uint32_t k : it->second)
      if (places_[k].intersects(place)) taken = true;
  });
  if (taken) return true;
  // Children are looked at anew in each call, so a label moved, hidden or given another caption
  // counts as it stands now.
  for (const QObject* o : children())
    if (const auto* w = qobject_cast<const QWidget*>(o); w != nullptr && childCaptionPlace(*w).intersects(place))
      return true;
  return false;
}

// The place is stored once and its index is entered in each cell it touches.
void DrawBox::takePlace(const QRect& place) {
  const auto k = static_cast<std::uint32_t>(places_.size());
  places_.push_back(place);
  forPlaceCells(place, [&](std::uint64_t key) { placeCells_[key].push_back(k); });
}

// A text is freed only if the fill contains its whole place; one partly covered still blocks. The
// entry is emptied and not erased, because the cells hold indexes that erasing would shift.
void DrawBox::freePlacesUnder(const QRect& fill) {
  forPlaceCells(fill, [&](std::uint64_t key) {
    const auto it = placeCells_.find(key);
    if (it == placeCells_.end()) return;
    for (const std::uint32_t k : it->second)
      if (!places_[k].isEmpty() && fill.contains(places_[k])) places_[k] = QRect();
  });
}

std::vector<QRect> DrawBox::textPlaces() const {
  std::vector<QRect> shown;
  for (const QRect& r : places_)
    if (!r.isEmpty()) shown.push_back(r);
  return shown;
}

DrawBox::CaptionWidths DrawBox::measureCaption(const QFont& font, const QString& text) {
  const QFontMetrics m(font);
  CaptionWidths widths;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) widths.widest = std::max(widths.widest, m.horizontalAdvance(line));
  widths.lineHeight = m.height();
  // Leading blanks and trimmed width are measured for a single line alone, the one case in which
  // captionPlaceWith uses them.
  if (lines.size() == 1) {
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace()) ++lead;
    widths.lead = m.horizontalAdvance(text.left(lead));
    widths.trimmed = m.horizontalAdvance(text.trimmed());
  }
  return widths;
}

QRect DrawBox::captionPlace(const QWidget& w) { return captionPlaceWith(w, measureCaption); }

// Print may ask for the same captions many times, so their measurements are kept by child. A
// different text or font measures again, which also covers a new child at a former one's address.
QRect DrawBox::childCaptionPlace(const QWidget& child) const {
  return captionPlaceWith(child, [&](const QFont& font, const QString& text) {
    MeasuredCaption& m = measuredCaptions_[&child];
    if (m.text != text || m.font != font) m = {text, font, measureCaption(font, text)};
    return m.widths;
  });
}

// Finds the part of the parent that a child's caption covers: nothing for a window, a hidden child
// or another kind of widget, the whole geometry where a frame or background shows, and otherwise
// the text alone.
template <class Measure>
QRect DrawBox::captionPlaceWith(const QWidget& w, Measure&& measure) {
  // Visibility is asked relative to the parent, so the children count even while the box itself is
  // not shown. The test for a window comes first and also catches a widget without a parent.
  if (w.isWindow() || !w.isVisibleTo(w.parentWidget())) return {};
  const QRect g = w.geometry();
  QString text;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  bool ground = false;
  if (const auto* l = qobject_cast<const QLabel*>(&w)) {
    text = l->text();
    align = l->alignment();
    // A ground of the picture's own colour shows nothing but the caption.
    const auto* box = qobject_cast<const DrawBox*>(w.parentWidget());
    const bool ownGround = l->autoFillBackground() &&
                           (box == nullptr || l->palette().color(QPalette::Window) != toQColor(box->BackColor()));
    ground = l->frameShape() != QFrame::NoFrame || ownGround;
    // A label with a pixmap has no text, so this must come before the test for an empty text.
    if (!l->pixmap().isNull()) return g;
  } else if (const auto* e = qobject_cast<const QLineEdit*>(&w)) {
    text = e->text();
    ground = e->hasFrame();
  } else {
    return {};
  }
  if (text.isEmpty()) return {};
  if (ground) return g;
  // A bare caption shows its lines where its alignment sets them.
  const CaptionWidths m = measure(w.font(), text);
  const auto lineCount = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  // A caption wider than its widget is cut off at the widget's edge, so it takes no more than
  // that.
  int width = std::min(m.widest, g.width());
  const int height = std::min(g.height(), lineCount * m.lineHeight);
  // right() is the last pixel inside, hence the + 1. With the left edge at 10 and a width of 100
  // it is 109, and a caption of 30 aligned right starts at 110 - 30 = 80.
  int x = align & Qt::AlignRight     ? g.right() + 1 - width
          : align & Qt::AlignHCenter ? g.center().x() - width / 2
                                     : g.left();
  const int y = align & Qt::AlignBottom ? g.bottom() + 1 - height
                : align & Qt::AlignTop  ? g.top()
                                        : g.center().y() - height / 2;
  if (lineCount == 1) {
    // Blanks around a caption show nothing.
    if (text.trimmed().isEmpty()) return {};
    x += m.lead;
    width = std::min(width, m.trimmed);
  }
  return {x, y, width, height};
}

// Draws the whole list afresh onto the caller's painter, in the box's logical pixels. It leaves
// canvas_ and painted_ alone, so it can run at any point between drawing calls.
void DrawBox::replay(QPainter& p) const {
  p.fillRect(QRect(0, 0, width(), height()), toQColor(back_));
  for (const Primitive& d : primitives_) {
    if (d.kind == Primitive::Kind::Dropped) continue;
    QPen pen(toQColor(d.colour));
    // Width 0 is Qt's cosmetic pen, one device pixel wide under any transformation.
    pen.setWidthF(d.kind == Primitive::Kind::Circle || d.width <= 1 ? 0 : d.width);
    pen.setCapStyle(Qt::SquareCap);
    switch (d.kind) {
      case Primitive::Kind::Line:
        p.setPen(pen);
        p.drawLine(QPointF(d.a), QPointF(d.b));
        break;
      case Primitive::Kind::Outline:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The first corner is repeated at the end, which closes the outline.
        p.drawPolyline(QPolygonF(
            {QPointF(d.a), QPointF(d.b.x(), d.a.y()), QPointF(d.b), QPointF(d.a.x(), d.b.y()), QPointF(d.a)}));
        break;
      case Primitive::Kind::Fill: {
        // The box's pixels as the picture fills them, both ends included.
        const QRectF r(QPointF(d.a), QPointF(d.b.x() + 1, d.b.y() + 1));
        p.fillRect(r, toQColor(d.colour));
        break;
      }
      case Primitive::Kind::Circle:
        p.setPen(pen);
        if (d.fillSet) p.setBrush(toQColor(d.aux));
        else p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(d.a), static_cast<float>(d.radius), static_cast<float>(d.radius));
        break;
      case Primitive::Kind::Point:
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(d.colour));
        // The least radius of 0.5 makes a thin point a dot one unit across.
        p.drawEllipse(QPointF(d.a), std::max(0.5, d.width / 2.0), std::max(0.5, d.width / 2.0));
        break;
      case Primitive::Kind::Text: {
        const PrintedText& t = texts_[d.aux];
        p.setFont(t.font);
        p.setPen(toQColor(d.colour));
        // The recorded point is the top of the line, while drawText wants the baseline, one ascent
        // lower.
        p.drawText(QPointF(d.a.x(), d.a.y() + QFontMetrics(t.font).ascent()), t.text);
        break;
      }
      case Primitive::Kind::Dropped: break;
    }
  }
}

// ---- the list of what was drawn ----

std::uint64_t DrawBox::hashOf(const Primitive& d) {
  // Packs two signed coordinates into 64 bits; without the unsigned step a negative y would
  // overwrite x with ones.
  const auto pair = [](std::int32_t x, std::int32_t y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  };
  // The hash covers the same fields that samePrimitive compares, so equal primitives get equal
  // hashes. A field added to one has to be added to the other.
  const std::uint64_t rest = (static_cast<std::uint64_t>(d.colour) << 32) |
                             (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.width)) << 8) |
                             static_cast<std::uint64_t>(d.kind);
  std::uint64_t h = pair(d.a.x(), d.a.y()) * 0x9E3779B97F4A7C15ull;
  h ^= std::rotl(pair(d.b.x(), d.b.y()) * 0xC2B2AE3D27D4EB4Full, 31);
  h ^= std::rotl(rest * 0x165667B19E3779F9ull, 17);
  // Folds the upper bits into the lower. record uses both ends of the result, the low bits to
  // choose a slot and the upper 32 to compare.
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 29);
}

// fillSet, aux and radius are not compared: the repeatable kinds are recorded with the same
// constants there.
bool DrawBox::samePrimitive(const Primitive& x, const Primitive& y) {
  return x.kind == y.kind && x.a == y.a && x.b == y.b && x.colour == y.colour && x.width == y.width;
}

// Lines, boxes and points are painted opaque and without smoothing: painted again, the same
// one covers the same pixels with the same colour. Texts are smoothed, and circles are few.
bool DrawBox::repeatable(Primitive::Kind kind) {
  return kind == Primitive::Kind::Line || kind == Primitive::Kind::Outline || kind == Primitive::Kind::Fill ||
         kind == Primitive::Kind::Point;
}

void DrawBox::rememberAt(std::size_t index, std::uint64_t hash) {
  // The slot's last primitive, with the hash's upper half to tell most others from it unread.
  if (index >= 0xFFFFFFFFull) return;
  // Index + 1 fits the lower 32 bits because of the limit above, and leaves 0 for an empty slot.
  // The mask works only for a power of two in slots. A newcomer displaces the slot's previous
  // entry, which costs no more than a repeat staying in the list.
  recent_[hash & (recent_.size() - 1)] = (hash & 0xFFFFFFFF00000000ull) | (static_cast<std::uint64_t>(index) + 1);
}

// Enters the list in order, so of two primitives sharing a slot the later one stays. Dropped
// entries are not repeatable and are passed over.
void DrawBox::rememberAll(std::size_t count) {
  recent_.assign(count, 0);
  for (std::size_t k = 0; k < primitives_.size(); ++k)
    if (repeatable(primitives_[k].kind)) rememberAt(k, hashOf(primitives_[k]));
}

// Appends a primitive and drops an equal earlier one. The new one goes to the end because
// something drawn in between may have covered the old one. This keeps a picture redrawn over
// itself without Cls from growing the list endlessly.
void DrawBox::record(const Primitive& d) {
  if (repeatable(d.kind)) {
    // A few slots for a small drawing, more as it grows.
    if (recent_.empty() || (recent_.size() < kMostRecentSlots && primitives_.size() >= 4 * recent_.size()))
      rememberAll(std::max<std::size_t>(1024, 2 * recent_.size()));
    // The table starts with 1024 slots and doubles to 2048 once the list holds 4096 primitives, to
    // 4096 at 8192, and so on up to the limit.
    const std::uint64_t hash = hashOf(d);
    const std::uint64_t slot = recent_[hash & (recent_.size() - 1)];
    if (slot != 0 && (slot & 0xFFFFFFFF00000000ull) == (hash & 0xFFFFFFFF00000000ull)) {
      Primitive& before = primitives_[(slot & 0xFFFFFFFFull) - 1];
      // Slots can collide, so the fields decide. An entry already dropped has another kind and
      // fails here, so it is not counted twice.
      if (samePrimitive(before, d)) {
        before.kind = Primitive::Kind::Dropped;
        ++dropped_;
      }
    }
    // Must run before the push: the size is then the index the new primitive will get.
    rememberAt(primitives_.size(), hash);
  }
  primitives_.push_back(d);
  // With 4096 dropped, a list of 8192 is compacted and one of 10000 is not yet. Waiting for half
  // spreads the cost of moving everything over many calls.
  if (dropped_ >= 4096 && 2 * dropped_ >= primitives_.size()) compact();
}

// Closes the gaps in place and keeps the drawing order. painted_ has to fall by the dropped
// entries before it: of 10 with 8 painted, 3 dropped among those and 1 after them, 6 remain and 5
// count as painted.
void DrawBox::compact() {
  std::size_t kept = 0, paintedKept = 0;
  for (std::size_t k = 0; k < primitives_.size(); ++k) {
    if (primitives_[k].kind == Primitive::Kind::Dropped) continue;
    if (k < painted_) ++paintedKept;
    primitives_[kept++] = primitives_[k];
  }
  primitives_.resize(kept);
  painted_ = paintedKept;
  dropped_ = 0;
  // The slots hold the old positions, so they are filled again once the list is final.
  rememberAll(recent_.size());
}

// Leaves the painter open for the caller to close, and opens none when nothing is pending.
void DrawBox::paintPending() const {
  if (painted_ >= primitives_.size()) return;
  QPainter& p = painter();
  for (std::size_t k = painted_; k < primitives_.size(); ++k) paintPrimitive(p, primitives_[k]);
  painted_ = primitives_.size();
}

namespace {

// A pixel far enough inside the range of a rectangle's coordinates.
bool withinReach(const QPoint& a) { return std::abs(a.x()) < (1 << 24) && std::abs(a.y()) < (1 << 24); }

}  // namespace

void DrawBox::paintPrimitive(QPainter& p, const Primitive& d) const {
  switch (d.kind) {
    case Primitive::Kind::Line:
      // A line from (5, 3) to (2, 3) becomes the rectangle of columns 2 to 5 on row 3, four
      // pixels. Slanted, thick or very distant lines take the pen below.
      if (d.width <= 1 && (d.a.x() == d.b.x() || d.a.y() == d.b.y()) && withinReach(d.a) && withinReach(d.b)) {
        // A one-pixel line along a row or a column covers the pixels from end to end, both
        // ends in, as a rectangle one pixel across: filled as one, far faster.
        p.fillRect(QRect(QPoint(std::min(d.a.x(), d.b.x()), std::min(d.a.y(), d.b.y())),
                         QPoint(std::max(d.a.x(), d.b.x()), std::max(d.a.y(), d.b.y()))),
                   toQColor(d.colour));
        break;
      }
      p.setPen(pen(d.colour, d.width));
      p.drawLine(d.a, d.b);
      break;
    case Primitive::Kind::Outline: {
      // The corners are pixels inside the outline, so the box's last column and row are drawn too.
      const QRect r(d.a, d.b);
      p.setPen(pen(d.colour, d.width));
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topRight(), r.bottomRight());
      p.drawLine(r.bottomRight(), r.bottomLeft());
      p.drawLine(r.bottomLeft(), r.topLeft());
      break;
    }
    case Primitive::Kind::Fill: p.fillRect(QRect(d.a, d.b), toQColor(d.colour)); break;
    case Primitive::Kind::Circle:
      p.setPen(pen(d.colour, d.width));
      if (d.fillSet) p.setBrush(toQColor(d.aux));
      else p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(d.a), d.radius, d.radius);
      break;
    case Primitive::Kind::Point:
      // A wide point is a disc of that diameter; a thin one outside the canvas is skipped.
      if (d.width > 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(toQColor(d.colour));
        p.drawEllipse(QPointF(d.a), d.width / 2.0, d.width / 2.0);
      } else if (QRect(QPoint(), canvasSize()).contains(d.a)) {
        // One pixel of the box, whatever the device pixels it covers.
        p.fillRect(QRect(d.a, QSize(1, 1)), toQColor(d.colour));
      }
      break;
    case Primitive::Kind::Text: {
      const PrintedText& t = texts_[d.aux];
      p.setFont(t.font);
      p.setPen(toQColor(d.colour));
      p.drawText(d.a.x(), d.a.y() + QFontMetrics(t.font).ascent(), t.text);
      break;
    }
    case Primitive::Kind::Dropped: break;
  }
}

void DrawBox::paintEvent(QPaintEvent*) {
  // A box moved to a screen of another pixel ratio paints its drawing in that screen's pixels.
  fitCanvas();
  // A pass left open across the event loop shows what it drew so far.
  paintPending();
  // The canvas is read as an image next, which needs its own painter ended.
  closePainter();
  QPainter p(this);
  p.drawImage(0, 0, canvas_);
}

void DrawBox::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitCanvas();
}

// The canvas in the box's pixels, by the ratio it was made with. Rounding makes up for the ceil in
// newCanvas: 101 at ratio 1.5 becomes 152 device pixels, which divide back to 101.33 and give 101.
QSize DrawBox::canvasSize() const {
  return {static_cast<int>(std::lround(canvas_.width() / ratio_)),
          static_cast<int>(std::lround(canvas_.height() / ratio_))};
}

QImage DrawBox::newCanvas(QSize logical) const {
  // Rounded up, so that a fractional ratio leaves no uncovered strip at the right or bottom edge.
  QImage image(static_cast<int>(std::ceil(logical.width() * ratio_)),
               static_cast<int>(std::ceil(logical.height() * ratio_)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio_);
  image.fill(toQColor(back_));
  return image;
}

void DrawBox::fitCanvas() {
  const double ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1;
  if (ratio != ratio_) {
    // Shown on a screen of another pixel ratio: a canvas of its pixels, and everything drawn
    // since the last Cls painted on it anew.
    closePainter();
    // Has to be read before ratio_ changes, since canvasSize divides by it.
    const QSize logical = canvasSize();
    ratio_ = ratio;
    canvas_ = newCanvas(QSize(std::max({1, width(), logical.width()}), std::max({1, height(), logical.height()})));
    // The new canvas is blank, so the next paintPending starts from the first primitive.
    painted_ = 0;
    return;
  }
  // The drawing is kept; new area shows the back colour. A hidden box gets no resize events,
  // so every drawing call fits the canvas to the box's geometry too.
  const QSize logical = canvasSize();
  // The canvas only grows in logical size: a box made smaller and larger again still has what was
  // drawn at its edges.
  if (width() <= logical.width() && height() <= logical.height()) return;
  // What was drawn so far is painted onto the canvas it was drawn on, clipped by its edges.
  paintPending();
  closePainter();
  QImage grown = newCanvas(QSize(std::max(width(), logical.width()), std::max(height(), logical.height())));
  QPainter p(&grown);
  p.drawImage(0, 0, canvas_);
  p.end();
  canvas_ = std::move(grown);
}

void DrawBox::runBoxMouse(const MouseHandler& handler, QMouseEvent* e) {
  if (eventsSilenced()) return;
  // Hands on the units per pixel and the scale's origin, so that positions can be given in the
  // same coordinates as the drawing calls.
  runMouse(handler, *e, ScaleWidth() / std::max(1, width()), ScaleHeight() / std::max(1, height()), scaleLeft_,
           scaleTop_);
}

void DrawBox::mousePressEvent(QMouseEvent* e) { runBoxMouse(mouse.onMouseDown, e); }
void DrawBox::mouseMoveEvent(QMouseEvent* e) { runBoxMouse(mouse.onMouseMove, e); }
void DrawBox::mouseReleaseEvent(QMouseEvent* e) {
  // MouseUp runs before Click, and a release outside the box raises MouseUp alone.
  runBoxMouse(mouse.onMouseUp, e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) fire(onClick);
}
void DrawBox::mouseDoubleClickEvent(QMouseEvent*) { fire(onDblClick); }

}  // namespace platform
