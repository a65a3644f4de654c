#pragma once
// A grid cell's text laid out on one line as the item views' common style lays it out
// (margins, eliding with "…", alignment, the line's height), for the grid's own painter:
// what a font measures is taken once, a cell's UTF-8 text is read into a buffer the painter
// reuses, and a text's line is laid out once and kept, as a refill shows the same values
// again and again; so painting a cell seen before allocates nothing.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Reads a cell's UTF-8 text into out, reusing its storage. False for a text only the
// style's own layout can lay out: line breaks and other controls (TAB aside), characters
// from U+0590 on (scripts written right to left or shaped by context) except the
// punctuation, signs and shapes from U+2000 to U+2BFF, bad UTF-8; out is meaningless then.
bool readCellText(const std::string& utf8, QString& out);

class CellTextMetrics {
 public:
  explicit CellTextMetrics(const QFont& font);

  const QFont& font() const { return font_; }
  const QFontMetricsF& metrics() const { return metrics_; }
  // Narrower than this, a line of two characters or more that does not fit elides to
  // nothing (not even the ellipsis fits); 0 when eliding never gives nothing.
  qreal elidesToNothingBelow() const { return elidesToNothingBelow_; }
  // The advance of a character the font itself draws; negative for one it leaves to a
  // fallback font or that lies beyond the table.
  qreal advance(QChar c);
  // A text laid out on one line: its advance, its height in pixels and its glyphs, placed
  // from the line's top left.
  struct Line {
    qreal advance = 0;
    int height = 0;
    QList<QGlyphRun> glyphs;
  };
  // The text whole on one line.
  const Line& line(const QString& text);
  // The line a text shows in a line width wide when elided: the text's own, or elided at the
  // right as the style elides it; null when it elides to nothing.
  const Line* elidedLine(const QString& text, int width);

 private:
  QFont font_;
  QFontMetricsF metrics_;
  QRawFont raw_;
  qreal elidesToNothingBelow_ = 0;
  struct Entry {
    Line line;
    int elidedWidth = -1000000;   // the width elided for last; none yet
    const Line* elided = nullptr;  // in that width
  };
  struct TextHash {
    std::size_t operator()(const QString& s) const noexcept { return qHash(s); }
  };
  Entry& entry(const QString& text);

  std::vector<float> advances_;  // by character code below U+0590; NaN until measured
  std::unordered_map<QString, Entry, TextHash> lines_;
};

}  // namespace platform
