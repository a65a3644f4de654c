#pragma once
// A picture box whose drawing persists on its own canvas until Cls: lines, boxes, circles,
// points and text in user coordinates set by Scale (twips until then), with a pen width,
// colours and a font. Labels and other controls can be placed inside it as children.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/control_events.h"

namespace platform {

class DrawBox : public QWidget, public EventSource {
  Q_OBJECT
 public:
  explicit DrawBox(QWidget* parent = nullptr);
  ~DrawBox() override;

  // A drawing pass: while one is open the drawing calls are kept and painted through one
  // painter when the outermost pass ends (or the drawing is looked at), and the box is
  // repainted once. A line, box or point drawn again identically later in the pass is painted
  // only the last time: the later one covers every pixel of the earlier with the same colour.
  class Pass {
   public:
    explicit Pass(DrawBox& box) : box_(box) { ++box_.passDepth_; }
    ~Pass() { box_.endPass(); }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

   private:
    DrawBox& box_;
  };

  // Clears the drawing to the back colour; CurrentX and CurrentY go to the top left.
  void Cls();
  // User coordinates: (x1, y1) is the top left corner and (x2, y2) the bottom right.
  void Scale(double x1, double y1, double x2, double y2);
  // Back to twips with the origin at the top left.
  void ScaleTwips();
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const;
  double ScaleHeight() const;

  void Line(double x1, double y1, double x2, double y2);
  void Line(double x1, double y1, double x2, double y2, std::uint32_t colour);
  // A rectangle between two corners; filled with the colour when fill is set. A box of zero
  // width or height is a one-pixel line.
  void Box(double x1, double y1, double x2, double y2, std::uint32_t colour, bool fill = false);
  // A circle of the given radius in horizontal user units; filled when FillStyle is solid.
  void Circle(double x, double y, double radius, std::uint32_t colour);
  void PSet(double x, double y, std::uint32_t colour);
  // Writes text with its top left at CurrentX, CurrentY. With newLine CurrentX returns to
  // the left and CurrentY moves one line down; without it CurrentX moves past the text.
  void Print(const std::string& text, bool newLine = true);
  double TextWidth(const std::string& text) const;
  double TextHeight(const std::string& text = "Ag") const;

  double CurrentX = 0, CurrentY = 0;
  void setDrawWidth(int pixels) { drawWidth_ = std::max(1, pixels); }
  int DrawWidth() const { return drawWidth_; }
  void setForeColor(std::uint32_t colour) { fore_ = colour; }
  std::uint32_t ForeColor() const { return fore_; }
  void setBackColor(std::uint32_t colour);
  std::uint32_t BackColor() const { return back_; }
  void setFillSolid(bool solid) { fillSolid_ = solid; }
  void setFillColor(std::uint32_t colour) { fillColour_ = colour; }
  void setFontName(const std::string& name);
  void setFontSize(double points);
  void setFontBold(bool bold);
  void setFontItalic(bool italic);

  // The drawing as it stands (at least the size of the box), in the pixels of the box's
  // screen: the image's device pixel ratio is the screen's, so that a chart on a scaled
  // screen is as sharp as its text.
  const QImage& image() const;
  // The canvas's size in the box's own (logical) pixels.
  QSize canvasSize() const;
  // Paints the drawing since the last Cls again from what was drawn, in pixels of the box:
  // the back colour, then every line, box, circle, point and text in order (a copy of the
  // picture as a vector drawing).
  void replay(QPainter& painter) const;
  // A user point as a pixel of the canvas.
  QPoint toPixel(double x, double y) const;
  // Where the texts shown since the last Cls stand, in pixels of the box: the ink of each.
  // A text that would stand over one of them, or over a caption that lies on the box (a
  // label or text box shown inside it), is left out, so that labels never pile up where many
  // points lie close; everything else is drawn whole. A filled box over a text frees its place.
  std::vector<QRect> textPlaces() const;
  // Where a child's text shows inside the box (its whole rectangle when it has a frame or a
  // ground of its own); empty for a hidden child or one without text.
  static QRect captionPlace(const QWidget& child);
  // How a caption's text measures at a font: its widest line, its text without the blanks
  // around it, the blanks before it, and the height of a line.
  struct CaptionWidths {
    int widest = 0;
    int trimmed = 0;
    int lead = 0;
    int lineHeight = 0;
  };
  static CaptionWidths measureCaption(const QFont& font, const QString& text);

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  MouseHandlers mouse;  // positions in user coordinates

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  double pixelsX(double dx) const;
  void fitCanvas();
  // A canvas of the given logical size at the current pixel ratio, in the back colour.
  QImage newCanvas(QSize logical) const;
  // The painter of the canvas (opened on first use).
  QPainter& painter() const;
  // After a drawing call: outside a pass the drawing is painted and the box repainted.
  void drawn();
  void endPass();
  void closePainter() const;
  void runBoxMouse(const MouseHandler& handler, QMouseEvent* event);
  QPen pen(std::uint32_t colour, int width) const;

  // What was drawn since the last Cls, in pixels, in order. A line, box or point drawn again
  // identically later is marked Dropped here: the later one paints its pixels.
  struct Primitive {
    enum class Kind : std::uint8_t { Line, Outline, Fill, Circle, Point, Text, Dropped };
    Kind kind;
    bool fillSet;        // a filled circle
    std::int32_t width;  // the pen width
    QPoint a, b;
    std::uint32_t colour;
    std::uint32_t aux;  // the fill colour of a filled circle, a text's index
    double radius;      // of a circle
  };
  struct PrintedText {
    QString text;
    QFont font;
  };
  void record(const Primitive& d);
  // The ink of a text printed at a pixel in the current font (empty for blanks alone).
  QRect inkPlace(const QString& text, QPoint at) const;
  // Whether a place meets a text shown or a caption on the box; taking and freeing places.
  bool placeTaken(const QRect& place) const;
  // captionPlace with the child's text measured once for as long as its text and font stay.
  QRect childCaptionPlace(const QWidget& child) const;
  template <class Measure>
  static QRect captionPlaceWith(const QWidget& child, Measure&& measure);
  void takePlace(const QRect& place);
  void freePlacesUnder(const QRect& fill);
  // The cells of the place index a rectangle reaches.
  template <class F>
  static void forPlaceCells(const QRect& r, F&& f);
  // Paints what was drawn since the last painting onto the canvas.
  void paintPending() const;
  void paintPrimitive(QPainter& p, const Primitive& d) const;
  // Takes the dropped primitives out of the list once they are the greater part of it.
  void compact();
  static bool repeatable(Primitive::Kind kind);
  static std::uint64_t hashOf(const Primitive& d);
  static bool samePrimitive(const Primitive& x, const Primitive& y);
  void rememberAt(std::size_t index, std::uint64_t hash);
  // Makes `count` slots and fills them from the list.
  void rememberAll(std::size_t count);

  std::vector<Primitive> primitives_;
  std::vector<PrintedText> texts_;
  // The places of the texts shown (an empty one freed), and their index by cells of
  // kPlaceCell pixels, so that thousands of labels are checked at once.
  static constexpr int kPlaceCell = 64;
  std::vector<QRect> places_;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> placeCells_;
  // The children's captions as last measured: every text printed asks whether it meets one,
  // and measuring a text is far dearer than comparing it.
  struct MeasuredCaption {
    QString text;
    QFont font;
    CaptionWidths widths;
  };
  mutable std::unordered_map<const QWidget*, MeasuredCaption> measuredCaptions_;
  // The last line, box or point drawn of each hash slot (its index + 1 and the hash's upper
  // half; 0 when none), to find one drawn again. A primitive whose slot another took since
  // is painted again: the list is kept short where the drawing repeats itself, not exact.
  static constexpr std::size_t kMostRecentSlots = 1 << 16;
  std::vector<std::uint64_t> recent_;
  std::size_t dropped_ = 0;
  mutable std::size_t painted_ = 0;  // primitives_[0, painted_) are on the canvas
  mutable QImage canvas_;
  double ratio_ = 1;  // the canvas's device pixels to a pixel of the box
  mutable std::unique_ptr<QPainter> painter_;
  int passDepth_ = 0;
  bool userScale_ = false;
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
  int drawWidth_ = 1;
  std::uint32_t fore_ = 0, back_ = 0xFFFFFF, fillColour_ = 0;
  bool fillSolid_ = false;
  QFont font_;
};

}  // namespace platform
