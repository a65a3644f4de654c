#include "platform/cell_text.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {
// Latin, Greek and Cyrillic lie below; Hebrew on is left to Qt's own layout.
constexpr char16_t TableEnd = 0x0590;
// The general punctuation up to the miscellaneous symbols and arrows, all written left to right.
constexpr char16_t SymbolsFrom = 0x2000, SymbolsEnd = 0x2C00;
// The lines a font keeps: a few screens of distinct values.
constexpr std::size_t MaxLines = 8192;
}  // namespace

bool readCellText(const std::string& utf8, QString& out) {
  out.resize(static_cast<qsizetype>(utf8.size()));  // never more UTF-16 units than bytes
  QChar* const data = out.data();
  qsizetype n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    char16_t c = 0;
    if (b < 0x80) {
      if ((b < 0x20 && b != '\t') || b == 0x7F) return false;
      c = b;
      ++i;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      c = static_cast<char16_t>(((b & 0x1F) << 6) |
                                (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      // Overlong forms, the C1 controls and the soft hyphen go to Qt as they are.
      if (c < 0xA0 || c == 0xAD || c >= TableEnd) return false;
      i += 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) == 0x80) {
      c = static_cast<char16_t>(((b & 0x0F) << 12) |
                                ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                                (static_cast<unsigned char>(utf8[i + 2]) & 0x3F));
      // Punctuation, signs, arrows and shapes ("№", "…", "±" beside "–", "≤", "▲"); the
      // invisible marks among them (joiners, direction marks, line separators) go to Qt.
      if (c < SymbolsFrom || c >= SymbolsEnd || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
          (c >= 0x2060 && c <= 0x206F))
        return false;
      i += 3;
    } else {
      return false;
    }
    data[n++] = QChar(c);
  }
  out.truncate(n);
  return true;
}

CellTextMetrics::CellTextMetrics(const QFont& font)
    : font_(font),
      metrics_(font),
      raw_(QRawFont::fromFont(font)),
      advances_(TableEnd, std::numeric_limits<float>::quiet_NaN()) {
  // Qt elides to nothing where not even the ellipsis fits; the ellipsis is the font's own
  // character or three dots, so the narrower of the two is safe.
  const qreal ellipsis = std::min(metrics_.horizontalAdvance(QString(QChar(0x2026))),
                                  metrics_.horizontalAdvance(QStringLiteral("...")));
  if (metrics_.elidedText(QStringLiteral("00"), Qt::ElideRight, 0).isEmpty())
    elidesToNothingBelow_ = ellipsis;
}

qreal CellTextMetrics::advance(QChar c) {
  if (c.unicode() >= TableEnd) return -1;
  float& a = advances_[c.unicode()];
  if (std::isnan(a))
    a = raw_.isValid() && raw_.supportsCharacter(c)
            ? static_cast<float>(metrics_.horizontalAdvance(c))
            : -1.0f;
  return a;
}

CellTextMetrics::Entry& CellTextMetrics::entry(const QString& text) {
  auto found = lines_.find(text);
  if (found != lines_.end()) return found->second;
  // A copy of its own: the painter's buffer is written over for the next cell.
  Entry& e = lines_[QString(text.constData(), text.size())];
  QTextLayout layout(text, font_);
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);  // the whole text on one line; its place in the cell is the painter's
  layout.endLayout();
  // The advance, not the natural width, which holds the last glyph's overhang: the style
  // aligns by the advance, and elides only what is wider by it.
  e.line.advance = line.horizontalAdvance();
  // The height of the line as the style rounds it: higher where a fallback font draws a part.
  e.line.height = qRound(line.height());
  e.line.glyphs = layout.glyphRuns();
  return e;
}

const CellTextMetrics::Line& CellTextMetrics::line(const QString& text) {
  // Kept lines are forgotten all at once when there are many (one entry may add another).
  if (lines_.size() + 2 > MaxLines) lines_.clear();
  return entry(text).line;
}

const CellTextMetrics::Line* CellTextMetrics::elidedLine(const QString& text, int width) {
  if (lines_.size() + 2 > MaxLines) lines_.clear();
  Entry& e = entry(text);
  if (text.size() < 2 || e.line.advance <= width) return &e.line;
  if (e.elidedWidth != width) {
    e.elidedWidth = width;
    const QString elided = metrics_.elidedText(text, Qt::ElideRight, width);
    e.elided = elided.isEmpty() ? nullptr : &entry(elided).line;
  }
  return e.elided;
}

}  // namespace platform
