#pragma once
// A grid cell's text laid out on one line as the item views' common style lays it out
// (margins, eliding with "…", alignment, the line's height), for the grid's own painter:
// what a font measures is taken once, a cell's UTF-8 text is read into a buffer the painter
// reuses. A text of the font's own characters is put together from what each character and
// each pair of them measures when laid out alone (a refill shows new values on every move,
// and laying out each anew would take most of a frame); any other text is laid out whole
// and kept.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <climits>
#include <cstdint>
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

  // A line put together from the font's own glyphs as the layout places them: each glyph's
  // pen position in 1/64 pixel from the line's start (pairs kerned, TABs to their stops) and
  // the reach of its ink around that position in pixels, with a pixel or two to spare for
  // antialiasing; blanks are left out, as they draw nothing.
  struct PlainGlyph {
    quint32 index = 0;
    qint32 x = 0;
    qint16 inkLeft = 0, inkRight = 0;
  };
  struct PlainLine {
    std::vector<PlainGlyph> glyphs;
    std::vector<qint32> pen;  // by character, where the pen stands before it; the last is the advance
    qint32 advance = 0;       // 1/64 pixel
    bool cut = false;         // put together only as far as asked: advance is where it stopped
  };
  // text laid out so; false for a text only the layout itself lays out (a character of a
  // fallback font, a mark, a pair the font draws as one or moves otherwise). The line stops
  // before the first character whose pen stands at stopAt (1/64 pixel) or past it: the pen
  // never goes back, so what follows lies further right still. With inkAt, before the first
  // whose ink starts there or past it.
  bool layOutPlain(const QString& text, PlainLine& out, qint32 stopAt = INT32_MAX, bool inkAt = false);
  // What text, laid out plainly in line (cut or not), shows in a line width wide when elided,
  // as elidedLine tells: Whole, or Elided with the elided text in elided, or Nothing; Unknown
  // when only the layout tells.
  enum class Elision { Whole, Elided, Nothing, Unknown };
  Elision elidePlain(const QString& text, const PlainLine& line, int width, QString& elided);
  // The font of the plain lines' glyphs, where their baseline lies below the line's top, and
  // the line's height; valid after a first plain line.
  const QRawFont& plainFont() const { return plainFont_; }
  qreal plainBaseline() const { return plainBaseline_; }
  int plainHeight() const { return plainHeight_; }

 private:
  QFont font_;
  QFontMetricsF metrics_;
  QRawFont raw_;
  qreal elidesToNothingBelow_ = 0;
  struct Entry {
    Line line;
    int elidedWidth = -1000000;    // the width elided for last; none yet
    const Line* elided = nullptr;  // in that width
  };
  struct TextHash {
    std::size_t operator()(const QString& s) const noexcept { return qHash(s); }
  };
  Entry& entry(const QString& text);

  std::vector<float> advances_;  // by character code below U+0590; NaN until measured
  std::unordered_map<QString, Entry, TextHash> lines_;

  // What a character measures laid out alone, kept by a slot of its own (0 for none yet).
  enum class Kind : std::uint8_t { Glyph, Blank, Tab, LayoutOnly };
  enum Script : std::uint8_t { Common, Latin, Cyrillic, Greek, Scripts };
  struct CharGlyph {
    char16_t code = 0;
    Kind kind = Kind::LayoutOnly;
    Script script = Common;
    quint32 index = 0;
    qint32 advance = 0;  // 1/64 pixel
    qint16 inkLeft = 0, inkRight = 0;
  };
  bool plainReady();
  std::uint8_t slotOf(QChar c);
  std::uint8_t newSlot(QChar c);
  CharGlyph measure(QChar c);
  // The kerning of the pair of slots a, b within a run of script (1/64 pixel); false where
  // the pair is not laid out plainly.
  bool kerning(std::uint8_t a, std::uint8_t b, Script script, qint32& kern);
  std::int16_t measureKerning(std::uint8_t a, std::uint8_t b, Script script);
  qint32 nextTabStop(qint32 x) const;

  static constexpr qint16 Unknown = INT16_MIN, NotPlain = INT16_MIN + 1;
  int plainState_ = 0;  // 0 not tried yet, 1 ready, -1 the font lays out nothing plainly
  QRawFont plainFont_;
  qreal plainBaseline_ = 0;
  int plainHeight_ = 0;
  qint32 tabStop_ = 0;
  qint16 mostLeftInk_ = 0;
  // By slot: 0 is none yet, 1 every character only the layout lays out.
  std::vector<CharGlyph> glyphs_{2};
  std::vector<std::uint8_t> slots_;  // by character code below U+0590
  std::unordered_map<char16_t, std::uint8_t> symbolSlots_;
  std::vector<std::int16_t> kerning_[Scripts];  // by script, slot a * 256 + slot b
  std::vector<std::uint8_t> textSlots_;         // of the text being laid out, and its runs' scripts
  std::vector<Script> textScripts_;
};

}  // namespace platform
