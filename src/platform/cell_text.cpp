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
    } else if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      c = static_cast<char16_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      // Overlong forms, the C1 controls and the soft hyphen go to Qt as they are.
      if (c < 0xA0 || c == 0xAD || c >= TableEnd) return false;
      i += 2;
    } else if ((b & 0xF0) == 0xE0 && i + 2 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80 &&
               (static_cast<unsigned char>(utf8[i + 2]) & 0xC0) == 0x80) {
      c = static_cast<char16_t>(((b & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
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
  const qreal ellipsis =
      std::min(metrics_.horizontalAdvance(QString(QChar(0x2026))), metrics_.horizontalAdvance(QStringLiteral("...")));
  if (metrics_.elidedText(QStringLiteral("00"), Qt::ElideRight, 0).isEmpty()) elidesToNothingBelow_ = ellipsis;
}

qreal CellTextMetrics::advance(QChar c) {
  if (c.unicode() >= TableEnd) return -1;
  float& a = advances_[c.unicode()];
  if (std::isnan(a))
    a = raw_.isValid() && raw_.supportsCharacter(c) ? static_cast<float>(metrics_.horizontalAdvance(c)) : -1.0f;
  return a;
}

namespace {

// text laid out whole on one line of layout; its place in the cell is the painter's.
QTextLine layOutOneLine(QTextLayout& layout) {
  QTextOption option;
  option.setWrapMode(QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1e6);
  layout.endLayout();
  return line;
}

// A short text laid out so, as the plain lines are checked against it: its glyphs in order and
// the one font they are in (invalid when they come from several).
struct LaidOut {
  qint32 advance = 0;  // 1/64 pixel
  qreal height = 0;
  QRawFont font;
  std::vector<std::pair<quint32, QPointF>> glyphs;
};

LaidOut layOutAlone(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  const QTextLine line = layOutOneLine(layout);
  LaidOut laid;
  laid.advance = qRound(line.horizontalAdvance() * 64);
  laid.height = line.height();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  for (qsizetype r = 0; r < runs.size(); ++r) {
    const QGlyphRun& run = runs[r];
    if (r == 0) laid.font = run.rawFont();
    else if (run.rawFont() != laid.font) laid.font = QRawFont();
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
      laid.glyphs.emplace_back(indexes[i], positions[i]);
  }
  return laid;
}

qint32 toFixed(qreal pixels) { return qRound(pixels * 64); }

}  // namespace

CellTextMetrics::Entry& CellTextMetrics::entry(const QString& text) {
  auto found = lines_.find(text);
  if (found != lines_.end()) return found->second;
  // A copy of its own: the painter's buffer is written over for the next cell.
  Entry& e = lines_[QString(text.constData(), text.size())];
  QTextLayout layout(text, font_);
  const QTextLine line = layOutOneLine(layout);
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

// ---- lines put together from the font's own glyphs ----

bool CellTextMetrics::plainReady() {
  if (plainState_ != 0) return plainState_ > 0;
  plainState_ = -1;
  // Decorations, spacing and capitals are the layout's own work.
  if (!raw_.isValid() || font_.underline() || font_.overline() || font_.strikeOut() || font_.letterSpacing() != 0 ||
      font_.wordSpacing() != 0 || font_.capitalization() != QFont::MixedCase)
    return false;
  // The font's glyphs, their baseline and the line's height, as a character the font surely
  // has shows them; and the distance between TAB stops.
  for (const char16_t c : {u'0', u'n', u'\u043D'}) {
    if (!raw_.supportsCharacter(QChar(c))) continue;
    const LaidOut alone = layOutAlone(QString(QChar(c)), font_);
    const LaidOut tabbed = layOutAlone(QStringLiteral("\t") + QChar(c), font_);
    if (alone.glyphs.size() != 1 || !alone.font.isValid() || tabbed.glyphs.size() != 1) return false;
    plainFont_ = alone.font;
    plainBaseline_ = alone.glyphs[0].second.y();
    plainHeight_ = qRound(alone.height);
    tabStop_ = toFixed(tabbed.glyphs[0].second.x());
    if (tabStop_ <= 0) return false;
    slots_.assign(TableEnd, 0);
    plainState_ = 1;
    return true;
  }
  return false;
}

CellTextMetrics::CharGlyph CellTextMetrics::measure(QChar c) {
  CharGlyph g;
  g.code = c.unicode();
  if (c == u'\t') {
    g.kind = Kind::Tab;
    return g;
  }
  switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return g;
    default: break;
  }
  switch (c.script()) {
    case QChar::Script_Common: g.script = Common; break;
    case QChar::Script_Latin: g.script = Latin; break;
    case QChar::Script_Cyrillic: g.script = Cyrillic; break;
    case QChar::Script_Greek: g.script = Greek; break;
    default: return g;
  }
  if (!raw_.supportsCharacter(c)) return g;  // a fallback font's
  const LaidOut alone = layOutAlone(QString(c), font_);
  if (alone.glyphs.size() != 1 || alone.font != plainFont_ || alone.glyphs[0].second != QPointF(0, plainBaseline_) ||
      qRound(alone.height) != plainHeight_)
    return g;
  g.index = alone.glyphs[0].first;
  g.advance = alone.advance;
  if (g.advance < 0) return g;  // the pen goes only right
  const QRectF ink = plainFont_.boundingRect(g.index);
  g.kind = ink.isEmpty() ? Kind::Blank : Kind::Glyph;
  // The glyph's pixels as drawn at any fraction of a pixel, and subpixel antialiasing's.
  g.inkLeft = static_cast<qint16>(std::floor(ink.left()) - 2);
  g.inkRight = static_cast<qint16>(std::ceil(ink.right()) + 2);
  return g;
}

inline std::uint8_t CellTextMetrics::slotOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < TableEnd && slots_[u] != 0) return slots_[u];
  return newSlot(c);
}

std::uint8_t CellTextMetrics::newSlot(QChar c) {
  const char16_t u = c.unicode();
  std::uint8_t* slot = nullptr;
  if (u < TableEnd) slot = &slots_[u];
  else if (u >= SymbolsFrom && u < SymbolsEnd) slot = &symbolSlots_[u];
  else return 1;
  if (*slot == 0) {
    const CharGlyph g = measure(c);
    // Past 254 characters of its own a font leaves the rest to the layout.
    if (g.kind == Kind::LayoutOnly || glyphs_.size() > 255) {
      *slot = 1;
    } else {
      glyphs_.push_back(g);
      *slot = static_cast<std::uint8_t>(glyphs_.size() - 1);
      if (g.kind == Kind::Glyph) mostLeftInk_ = std::min(mostLeftInk_, g.inkLeft);
    }
  }
  return *slot;
}

inline bool CellTextMetrics::kerning(std::uint8_t a, std::uint8_t b, Script script, qint32& kern) {
  std::vector<std::int16_t>& table = kerning_[script];
  std::int16_t known = table.empty() ? Unknown : table[a * 256u + b];
  if (known == Unknown) known = measureKerning(a, b, script);
  if (known == NotPlain) return false;
  kern = known;
  return true;
}

std::int16_t CellTextMetrics::measureKerning(std::uint8_t a, std::uint8_t b, Script script) {
  std::vector<std::int16_t>& table = kerning_[script];
  if (table.empty()) table.assign(256 * 256, Unknown);
  std::int16_t& known = table[a * 256u + b];
  // The pair laid out alone; two characters common to all scripts after a letter of the
  // run's script, which picks the font's rules for that script.
  const CharGlyph &first = glyphs_[a], &second = glyphs_[b];
  QString text;
  const bool led = first.script == Common && second.script == Common && script != Common;
  if (led) text += QChar(script == Latin ? u'n' : script == Cyrillic ? u'\u043D' : u'\u03BD');
  text += QChar(first.code);
  text += QChar(second.code);
  const LaidOut laid = layOutAlone(text, font_);
  const std::size_t at = led ? 1 : 0;
  known = NotPlain;
  if (laid.font == plainFont_ && laid.glyphs.size() == at + 2 && laid.glyphs[at].first == first.index &&
      laid.glyphs[at + 1].first == second.index && laid.glyphs[at].second.y() == plainBaseline_ &&
      laid.glyphs[at + 1].second.y() == plainBaseline_ && (led || laid.glyphs[0].second.x() == 0)) {
    const qint32 firstAt = toFixed(laid.glyphs[at].second.x()), secondAt = toFixed(laid.glyphs[at + 1].second.x());
    const qint32 k = secondAt - firstAt - first.advance;
    // Only the first glyph's advance moved, and not back past the glyph: the second's stays its own.
    if (laid.advance - secondAt == second.advance && first.advance + k >= 0 && k > NotPlain && k < INT16_MAX)
      known = static_cast<std::int16_t>(k);
  }
  return known;
}

qint32 CellTextMetrics::nextTabStop(qint32 x) const {
  // As the layout finds the stop: the count of stops passed, rounded in its fixed point.
  const qint64 passed = ((static_cast<qint64>(x) * 64 + tabStop_ / 2) / tabStop_) >> 6;
  return static_cast<qint32>((passed + 1) * tabStop_);
}

bool CellTextMetrics::layOutPlain(const QString& text, PlainLine& out, qint32 stopAt, bool inkAt) {
  out.glyphs.clear();
  out.pen.clear();
  out.advance = 0;
  out.cut = false;
  if (!plainReady()) return false;
  const auto n = static_cast<std::size_t>(text.size());
  textSlots_.resize(n);
  textScripts_.resize(n);
  // The runs as the layout splits the text by script: a character common to all scripts
  // (digits, signs, blanks) belongs to the run it is in, the text's first ones to the first run.
  Script run = Common;
  std::size_t start = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t slot = slotOf(text[static_cast<qsizetype>(i)]);
    if (glyphs_[slot].kind == Kind::LayoutOnly) return false;
    textSlots_[i] = slot;
    const Script s = glyphs_[slot].script;
    if (s == run || s == Common) continue;
    if (run != Common) {
      std::fill(textScripts_.begin() + static_cast<std::ptrdiff_t>(start),
                textScripts_.begin() + static_cast<std::ptrdiff_t>(i), run);
      start = i;
    }
    run = s;
  }
  std::fill(textScripts_.begin() + static_cast<std::ptrdiff_t>(start), textScripts_.end(), run);
  // Every character of the text is measured now: no glyph's ink reaches further left.
  if (inkAt && stopAt < INT32_MAX + mostLeftInk_ * 64) stopAt -= mostLeftInk_ * 64;
  // Glyph after glyph, a pair within a run kerned; a TAB ends the run before it.
  qint32 x = 0;
  std::uint8_t before = 0;
  out.pen.reserve(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t slot = textSlots_[i];
    const CharGlyph& g = glyphs_[slot];
    if (g.kind != Kind::Tab && before != 0 && textScripts_[i] == textScripts_[i - 1]) {
      qint32 kern = 0;
      if (!kerning(before, slot, textScripts_[i], kern)) return false;
      x += kern;
    }
    out.pen.push_back(x);
    if (x >= stopAt) {
      out.advance = x;
      out.cut = true;
      return true;
    }
    if (g.kind == Kind::Tab) {
      x = nextTabStop(x);
      before = 0;
      continue;
    }
    if (g.kind == Kind::Glyph) out.glyphs.push_back({g.index, x, g.inkLeft, g.inkRight});
    x += g.advance;
    before = slot;
  }
  out.pen.push_back(x);
  out.advance = x;
  return true;
}

CellTextMetrics::Elision CellTextMetrics::elidePlain(const QString& text, const PlainLine& line, int width,
                                                     QString& elided) {
  if (text.size() < 2 || line.advance <= static_cast<qint64>(width) * 64) return Elision::Whole;
  if (text.contains(u'\t')) return Elision::Unknown;
  // The style's ellipsis: the font's own character, else three points.
  const bool own = raw_.supportsCharacter(QChar(0x2026));
  const CharGlyph& mark = glyphs_[slotOf(own ? QChar(0x2026) : QChar(u'.'))];
  if (mark.kind != Kind::Glyph) return Elision::Unknown;
  const qint64 room = static_cast<qint64>(width) * 64 - (own ? mark.advance : 3 * mark.advance);
  if (room < 0) return Elision::Nothing;
  // As the style elides at the right: the characters before the one that fills the room,
  // each as wide as it is laid out in the text.
  qint64 used = 0;
  std::size_t kept = 0, next = 0;
  do {
    kept = next++;
    if (next >= line.pen.size()) return Elision::Unknown;  // past where the line was cut
    used += line.pen[next] - line.pen[kept];
  } while (next < static_cast<std::size_t>(text.size()) && used < room);
  elided.resize(0);
  elided.append(text.constData(), static_cast<qsizetype>(kept));
  if (own) elided.append(QChar(0x2026));
  else elided.append(QStringLiteral("..."));
  return Elision::Elided;
}

}  // namespace platform
