// A grid cell's text put together from its font's glyphs is the line the layout lays out,
// glyph for glyph and to the 1/64 pixel (pairs kerned, TABs to their stops, runs of each
// script), and a number elided so is the style's elided text.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/cell_text.h"
#include "platform/fonts.h"

namespace cell_text_test {

using platform::CellTextMetrics;

struct Glyph {
  quint32 index;
  qint32 x;
  bool operator==(const Glyph&) const = default;
  friend void PrintTo(const Glyph& g, std::ostream* os) { *os << g.index << "@" << g.x; }
};

// The line the layout lays out, as the painter draws a text it does not put together itself.
struct Laid {
  qint32 advance = 0;
  int height = 0;
  std::vector<Glyph> glyphs;  // blanks left out
  qreal baseline = 0;
  bool oneFont = true;
};

Laid layOut(CellTextMetrics& metrics, const QString& text) {
  const CellTextMetrics::Line& line = metrics.line(text);
  Laid laid{qRound(line.advance * 64), line.height, {}};
  laid.oneFont = line.glyphs.size() <= 1;
  for (const QGlyphRun& run : line.glyphs) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      laid.baseline = positions[i].y();
      if (!run.rawFont().boundingRect(indexes[i]).isEmpty())
        laid.glyphs.push_back({indexes[i], qRound(positions[i].x() * 64)});
    }
  }
  return laid;
}

std::vector<Glyph> glyphsOf(const CellTextMetrics::PlainLine& line) {
  std::vector<Glyph> glyphs;
  for (const CellTextMetrics::PlainGlyph& g : line.glyphs) glyphs.push_back({g.index, g.x});
  return glyphs;
}

std::vector<QFont> fonts() {
  return {platform::makeFont("Arial", 8), platform::makeFont("Arial", 8, true),
          platform::makeFont("Arial", 8, false, true), platform::makeFont("Arial", 12),
          platform::makeFont("Arial Narrow", 12)};
}

// Texts of the kinds grids show, and many more put together at random from the characters
// they are made of (letters of two scripts, digits, signs, blanks, TABs).
std::vector<QString> texts() {
  std::vector<QString> all;
  for (const char* t : {"вариант 3", "15.06.26", "109\t45347\t198\t", "Иванов 12", "AV", "Wy", "T.", "ff", "гипертония",
                        "Санкт-Петербург", "4,5 ± 0,3", "№5", "-0,1304435",
                        "1\xC2\xA0"
                        "234,5",
                        " lead", "a b ", "\t", "\t\t7", "12,5 %", "ОРВИ", "Записи с тем же ID №",
                        // the pen just before and just after a stop when a TAB follows
                        "1111111111111\tx", "111111111111\tx", "1111111111111i\tx", "11111111111111111111111111\tx"})
    all.push_back(QString::fromUtf8(t));
  const QString alphabet = QString::fromUtf8(
      "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
      "abcdefghijklmnopqrstuvwxyzAVTWYLPF0123456789012345678901234567890,.;:-+%()/№…±–\"'  \xC2\xA0\t");
  std::mt19937 random(20240611);
  for (int i = 0; i < 1500; ++i) {
    QString t;
    const int length = 1 + static_cast<int>(random() % 16);
    for (int k = 0; k < length; ++k) t += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
    all.push_back(t);
  }
  return all;
}

TEST(CellTextPlainLines, AreTheLinesTheLayoutLaysOut) {
  const std::vector<QString> all = texts();
  for (const QFont& font : fonts()) {
    SCOPED_TRACE(font.toString().toStdString());
    CellTextMetrics metrics(font);
    CellTextMetrics::PlainLine line;
    int plain = 0;
    for (const QString& text : all) {
      if (!metrics.layOutPlain(text, line)) continue;
      ++plain;
      SCOPED_TRACE(text.toStdString());
      const Laid laid = layOut(metrics, text);
      ASSERT_TRUE(laid.oneFont);
      EXPECT_EQ(line.advance, laid.advance);
      EXPECT_EQ(metrics.plainHeight(), laid.height);
      if (!laid.glyphs.empty()) { EXPECT_EQ(metrics.plainBaseline(), laid.baseline); }
      EXPECT_EQ(glyphsOf(line), laid.glyphs);
      // Put together only as far as a pen position: the glyphs before it, as in the whole line.
      const qint32 stop = line.advance / 2;
      std::vector<Glyph> before;
      for (const Glyph& g : laid.glyphs)
        if (g.x < stop) before.push_back(g);
      const std::vector<qint32> pens = line.pen;
      ASSERT_TRUE(metrics.layOutPlain(text, line, stop));
      EXPECT_EQ(glyphsOf(line), before);
      ASSERT_LE(line.pen.size(), pens.size());
      EXPECT_TRUE(std::equal(line.pen.begin(), line.pen.end(), pens.begin()));
      EXPECT_EQ(line.cut, line.pen.back() >= stop && line.pen.size() < pens.size());
    }
    // Kerned words of both scripts, dates, numbers and TABs are all put together so; the
    // symbols of a fallback font are not.
    EXPECT_GT(plain, static_cast<int>(all.size()) * 9 / 10);
    for (const char* t : {"вариант 3", "15.06.26", "109\t45347\t198\t", "AV", "гипертония", "4,5 ± 0,3"})
      EXPECT_TRUE(metrics.layOutPlain(QString::fromUtf8(t), line)) << t;
    EXPECT_FALSE(metrics.layOutPlain(QString::fromUtf8("✓ 5"), line));
  }
}

TEST(CellTextPlainLines, ElideNumbersAsTheStyleElidesThem) {
  for (const QFont& font : fonts()) {
    SCOPED_TRACE(font.toString().toStdString());
    CellTextMetrics metrics(font);
    const QFontMetricsF style(font);
    CellTextMetrics::PlainLine line;
    QString elided;
    for (const char* t : {"-3,25E+10", "338,967",
                          "1\xC2\xA0"
                          "234\xC2\xA0"
                          "567,89",
                          "12,5 %", "45123", "00", "4,5 ± 0,3", " 12,5 ", "1,5…2,5", "0,0001304435"}) {
      const QString text = QString::fromUtf8(t);
      ASSERT_TRUE(metrics.layOutPlain(text, line)) << t;
      for (int width = -4; width * 64 <= line.advance + 128; ++width) {
        SCOPED_TRACE(std::string(t) + " in " + std::to_string(width));
        const QString expected = style.elidedText(text, Qt::ElideRight, width);
        switch (metrics.elidePlain(text, line, width, elided)) {
          case CellTextMetrics::Elision::Whole: EXPECT_EQ(expected, text); break;
          case CellTextMetrics::Elision::Nothing: EXPECT_EQ(expected, QString()); break;
          case CellTextMetrics::Elision::Elided: EXPECT_EQ(expected, elided); break;
          case CellTextMetrics::Elision::Unknown: ADD_FAILURE() << "left to the layout"; break;
        }
      }
    }
  }
}

}  // namespace cell_text_test
