/*
 * Checks the card page section, whose layout grew with the file version, and the colour settings
 * stored in it. The helpers build the bytes of a section for a given version from up to three
 * parts, in file order: card settings lines, four wide lines with colours, window settings and the
 * page count, and then the pages with their positions. One test reads these bytes for a version of
 * each layout, another writes a filled session and reads it back, and two more give a page count
 * that doesn't match the arrays. The colour tests cover the defaults and the signed form in which
 * system colours are stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/card_colours.h"
#include "model/item_text.h"
#include "model/settings_sections.h"
#include "section_fixture.h"

using namespace model;
using testing_support::lineCount;
using testing_support::sectionSession;

namespace {

// At the end of a line, n commas add n empty items; between two items they leave n - 1 empty ones.
std::string commas(int n) { return std::string(static_cast<std::size_t>(n), ','); }

// The three card settings lines with PopupColumnWidth 500 and PopupFontSize 3.
const std::string kCardLines =
    "0,0,0,500,,,0,0,0\r\n0,0,0,0,0,1,0,0,,,,,,\"\",0,0,0,0,0,0,0,,,\r\n"
    "\"\",0,\"\",1,0,0,\"\",0,0,3,1,2,0,0,\"\",\"\",0,0,0,240,\"\",\"\","
    "0,0,0,0,0,0,\"\",\"\",0,0,0,\"\",0,0,0,0,0,0\r\n";

// Four lines of 30 items, padded with empty ones. The first starts with ten colours as decimal
// numbers, back and fore in turn: 14737632 is 0xE0E0E0, for example. The last item of the fourth
// line is the page count, which is the highest page index, so 0 means one page.
std::string wideLines(int pageCount) {
  return "16777215,0,14737632,0,16777215,4210688,16777215,0,4210752,-2147483643,"
         "1,1,1,1,1,1,1,1,1,3,2" +
         commas(9) +
         "\r\n"
         "1,1.5,1,10,20,30,40,1,1,1,1,1,2,1,200,1,1,1,\"Arial\",\"Arial Narrow\",4000,3500,1,1" +
         commas(6) +
         "\r\n"
         "1" +
         commas(29) + "\r\n" + commas(29) + std::to_string(pageCount) + "\r\n";
}

// Page 0 of a base with one parameter, in the layout of a version.
std::string pageLines(int version) {
  // The name is "Стр" in Windows-1251 bytes.
  std::string s = "\"\xD1\xF2\xF0\",1.5,1.2,2,10,9000,1,2,300,\"spare\",\"header\",7,1\r\n";
  if (version > 170) s += "14" + commas(29) + "\r\n";
  for (int j = 0; j <= 1; ++j) {
    // Positions run from 0, so one parameter gives two of them. Values that contain j differ
    // between the two, which shows a reader that mixes up the positions.
    s += std::to_string(j) + "," + std::to_string(400 + j) + ",9,10,5,6,2000,8.5,260,1500,100\r\n";
    if (version > 139) s += "2,1,60," + std::to_string(30 + j) + commas(5) + "\r\n";
  }
  return s;
}

// The limits are the same as in the test below: above 139 a position has a second line, above 160
// the wide lines are there, and above 170 the card settings lines and the chart font line as well.
std::string sectionBytes(int version) {
  std::string s;
  if (version > 170) s += kCardLines;
  if (version > 160) s += wideLines(0);
  return s + pageLines(version);
}

}  // namespace

TEST(CardPageSection, ReadsTheLayoutOfEachFileVersion) {
  // One version for each of the four layouts; 139 and 171 lie right at their limits.
  for (const int version : {139, 150, 165, 171}) {
    SCOPED_TRACE(version);
    auto s = sectionSession(1, 1);
    s->storage.FileVersion = static_cast<std::int16_t>(version);
    // These four are set beforehand to values that differ from the bytes. Where a version lacks
    // the item, the old value must still be there afterwards.
    s->base.PositionLines(1, 0) = 9;
    s->base.PageChartFontSize(0) = 5;
    s->baseSettings.PopupColumnWidth = 4000;
    s->baseSettings.PopupFontSize = 11;
    const std::string bytes = sectionBytes(version);
    ItemReader r(bytes);
    readCardPageSection(*s, r);
    EXPECT_TRUE(r.atEnd());

    const Base& b = s->base;
    const BaseSettings& c = s->baseSettings;
    EXPECT_EQ(b.PageNames(0), "Стр");
    EXPECT_FLOAT_EQ(b.PageSpareValue(0), 1.5f);
    EXPECT_FLOAT_EQ(b.PageLineSpacing(0), 1.2f);
    EXPECT_FLOAT_EQ(b.PageColumnCount(0), 2);
    EXPECT_EQ(b.PageFontSize(0), 10);
    EXPECT_EQ(b.PageWidth(0), 9000);
    EXPECT_EQ(b.PageHasBlank(0), 1);
    EXPECT_EQ(b.PageKinds(0), 2);
    EXPECT_EQ(b.PageChartHeight(0), 300);
    EXPECT_EQ(b.PageSpareText(0), "spare");
    EXPECT_EQ(b.PagePrintHeader(0), "header");
    EXPECT_DOUBLE_EQ(b.PageBlankOption(0).asNumber(), 7);
    EXPECT_FLOAT_EQ(b.PageChartSwap(0), 1);
    EXPECT_EQ(b.PageColumns(1, 0), 1);
    EXPECT_EQ(b.PositionValueHeight(1, 0), 401);
    EXPECT_FLOAT_EQ(b.PositionNameFontSize(1, 0), 9);
    EXPECT_FLOAT_EQ(b.PositionValueFontSize(1, 0), 10);
    EXPECT_EQ(b.PageExcelRow(1, 0), 5);
    EXPECT_EQ(b.PageExcelColumn(1, 0), 6);
    EXPECT_EQ(b.PositionBoxWidth(1, 0), 2000);
    EXPECT_FLOAT_EQ(b.PositionListFontSize(1, 0), 8.5f);
    EXPECT_EQ(b.PositionListRowHeight(1, 0), 260);
    EXPECT_EQ(b.PositionBoxHeight(1, 0), 1500);
    EXPECT_EQ(b.PositionBoxShift(1, 0), 100);

    EXPECT_EQ(b.PositionLines(1, 0), version > 139 ? 2 : 9);
    EXPECT_EQ(b.PositionBold(1, 0), version > 139 ? 1 : 0);
    // The second line of position 1 holds 30 + 1; without that line the shift stays at 0.
    EXPECT_EQ(b.PositionShift(1, 0), version > 139 ? 31 : 0);
    EXPECT_FLOAT_EQ(b.PageChartFontSize(0), version > 170 ? 14 : 5);

    if (version > 160) {
      EXPECT_EQ(colourNumber(c.MenuBackColour), 0xFFFFFFu);
      // Stored as -2147483643, which is the system colour read as a signed 32-bit number.
      EXPECT_EQ(colourNumber(c.MarkerForeColour), kSystemWindowColour);
      EXPECT_EQ(c.MenuFrameWidth, 2);
      EXPECT_FLOAT_EQ(c.CardLayoutScale, 1.5f);
      EXPECT_EQ(c.SearchWindowRect.height, 40);
      EXPECT_EQ(c.HideForecastButton, 2);  // this copy stands as read
      EXPECT_EQ(c.DocPanelTopOffset, 200);
      EXPECT_EQ(c.CardDataFont, "Arial Narrow");
      EXPECT_EQ(c.ListWindowSize.height, 3500);
      EXPECT_EQ(c.NewRecordOpensMenu, 1);
      EXPECT_EQ(c.DocumentViewOff, 1);
    } else {
      EXPECT_TRUE(c.MenuBackColour.isEmpty());
      EXPECT_EQ(c.DocumentViewOff, 0);
    }
    // The later copy of the card settings lines is not corrected, apart from the width.
    EXPECT_EQ(c.PopupColumnWidth, version > 170 ? 5700 : 4000);
    EXPECT_FLOAT_EQ(c.PopupFontSize, version > 170 ? 3 : 11);
  }
}

TEST(CardPageSection, WritesEveryPageAndPositionAndReadsThemBackEqual) {
  auto out = sectionSession(4, 1, 1);
  // The last argument is the highest page index, so there are two pages, each with positions 0 to
  // 4.
  Base& b = out->base;
  ResetColours(*out);
  out->baseSettings.CardNameFont = "Liberation Sans";
  out->baseSettings.CardFrameWidth = 4;
  out->baseSettings.PopupColumnWidth = 3000;
  for (int i = 0; i <= 1; ++i) {
    b.PageNames(i) = "Страница " + std::to_string(i);
    b.PageSpareValue(i) = 0.5f + static_cast<float>(i);
    b.PageLineSpacing(i) = 1.25f;
    b.PageColumnCount(i) = static_cast<float>(i);
    b.PageFontSize(i) = static_cast<std::int16_t>(8 + i);
    b.PageWidth(i) = 9000;
    b.PageHasBlank(i) = static_cast<std::int16_t>(i);
    b.PageKinds(i) = static_cast<std::int16_t>(2 * i);
    b.PageChartHeight(i) = 100;
    b.PageSpareText(i) = "s";
    b.PagePrintHeader(i) = "Заголовок";
    b.PageBlankOption(i) = i == 0 ? Cell::text("вариант") : Cell::number(3);
    b.PageChartSwap(i) = static_cast<float>(i);
    b.PageChartFontSize(i) = 7.5f;
    for (int j = 0; j <= 4; ++j) {
      // Differs for every page and position, so swapped indexes are noticed: position 1 of page 0
      // gets 1, while position 0 of page 1 gets 10.
      const auto v = static_cast<std::int16_t>(10 * i + j);
      // Runs backwards on purpose, 4, 3, 2, 1, 0. Writing replaces the first three with 0, 1, 2
      // and leaves the last two as they are.
      b.PageColumns(j, i) = static_cast<std::int16_t>(4 - j);
      for (auto* m : {&b.PositionBold, &b.PositionTopGap, &b.PositionShift, &b.PositionLines, &b.PositionValueHeight,
                      &b.PageExcelRow, &b.PageExcelColumn, &b.PositionBoxWidth, &b.PositionBoxHeight,
                      &b.PositionBoxShift, &b.PositionListRowHeight})
        (*m)(j, i) = v;
      // Halves are exact in binary and short in decimal, so the float arrays can be compared below
      // with plain equality.
      for (auto* m : {&b.PositionNameFontSize, &b.PositionValueFontSize, &b.PositionListFontSize})
        (*m)(j, i) = static_cast<float>(v) + 0.5f;
    }
  }
  ItemWriter w;
  writeCardPageSection(*out, w);
  // 3 card settings lines, 4 wide lines and 12 lines for each of the two pages: 2 for the page and
  // 2 for each of its 5 positions, 31 in all.
  EXPECT_EQ(lineCount(w.bytes()), 3 + 4 + 2 * (2 + 5 * 2));
  // Positions 0, 1 and 2 always show the name, the ID and the date, in memory too.
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(b.PageColumns(j, i), j);

  auto in = sectionSession(4, 1, 1);
  ItemReader r(w.bytes());
  readCardPageSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  const Base& y = in->base;
  EXPECT_EQ(y.PageCount, 1);
  EXPECT_EQ(y.PageNames.items(), b.PageNames.items());
  EXPECT_EQ(y.PageSpareText.items(), b.PageSpareText.items());
  EXPECT_EQ(y.PagePrintHeader.items(), b.PagePrintHeader.items());
  for (auto m : {&Base::PageSpareValue, &Base::PageLineSpacing, &Base::PageColumnCount, &Base::PageChartSwap,
                 &Base::PageChartFontSize})
    EXPECT_EQ((y.*m).items(), (b.*m).items());
  for (auto m : {&Base::PageFontSize, &Base::PageWidth, &Base::PageKinds, &Base::PageChartHeight, &Base::PageHasBlank})
    EXPECT_EQ((y.*m).items(), (b.*m).items());
  for (int i = 0; i <= 1; ++i) EXPECT_TRUE(y.PageBlankOption(i).identical(b.PageBlankOption(i)));
  for (auto m :
       {&Base::PageColumns, &Base::PositionBold, &Base::PositionTopGap, &Base::PositionShift, &Base::PositionLines,
        &Base::PositionValueHeight, &Base::PageExcelRow, &Base::PageExcelColumn, &Base::PositionBoxWidth,
        &Base::PositionBoxHeight, &Base::PositionBoxShift, &Base::PositionListRowHeight})
    EXPECT_EQ((y.*m).items(), (b.*m).items());
  for (auto m : {&Base::PositionNameFontSize, &Base::PositionValueFontSize, &Base::PositionListFontSize})
    EXPECT_EQ((y.*m).items(), (b.*m).items());

  const BaseSettings& c = in->baseSettings;
  EXPECT_EQ(colourNumber(c.CardBackColour), 0xE0E0E0u);
  EXPECT_EQ(colourNumber(c.MarkerForeColour), kSystemWindowColour);
  EXPECT_EQ(c.CardNameFont, "Liberation Sans");
  EXPECT_EQ(c.CardFrameWidth, 4);
  EXPECT_EQ(c.PopupColumnWidth, 3000);
}

TEST(CardPageSection, APageCountBeyondThePageArraysIsAReadError) {
  auto s = sectionSession(1, 1, 0);
  // The count 1 asks for two pages while the session has room for one. Both pages are present in
  // the bytes, so the error comes from the array size and not from missing text.
  const std::string bytes = wideLines(1) + pageLines(165) + pageLines(165);
  s->storage.FileVersion = 165;
  ItemReader r(bytes);
  EXPECT_THROW(readCardPageSection(*s, r), ReadError);
  // What fits the arrays was read before the failure.
  EXPECT_EQ(s->base.PageCount, 0);
  EXPECT_EQ(s->base.PageNames(0), "Стр");
}

// The session has room for three pages and the file holds one. PageCount drops to the number read,
// and "after" shows that the reader stopped behind that page.
TEST(CardPageSection, ASmallerPageCountReadsThatManyPages) {
  auto s = sectionSession(1, 1, 2);
  const std::string bytes = wideLines(0) + pageLines(165) + "\"after\"";
  s->storage.FileVersion = 165;
  ItemReader r(bytes);
  readCardPageSection(*s, r);
  EXPECT_EQ(s->base.PageCount, 0);
  EXPECT_EQ(r.text(), "after");
}

TEST(CardColours, ResetGivesTheDefaultsAndFillingAnEmptyMarkerDiffers) {
  auto s = sectionSession(0, 0);
  // A reference, so it shows what the calls below change in the session.
  const BaseSettings& c = s->baseSettings;
  FillEmptyColours(*s);
  // Same order as the pointers below. The marker background is where the two functions differ:
  // filling gives 0x40C0, a reset gives 0x404040.
  const std::uint32_t filled[] = {0xFFFFFF, 0,        0xE0E0E0, 0,      0xFFFFFF,
                                  0x404000, 0xFFFFFF, 0,        0x40C0, kSystemWindowColour};
  const Cell* colours[] = {&c.MenuBackColour,   &c.MenuForeColour,  &c.CardBackColour, &c.CardForeColour,
                           &c.InputBackColour,  &c.InputForeColour, &c.DataBackColour, &c.DataForeColour,
                           &c.MarkerBackColour, &c.MarkerForeColour};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(colourNumber(*colours[i]), filled[i]) << i;

  ResetColours(*s);
  EXPECT_EQ(colourNumber(c.MarkerBackColour), 0x404040u);
  FillEmptyColours(*s);  // nothing is empty after a reset
  EXPECT_EQ(colourNumber(c.MarkerBackColour), 0x404040u);

  s->baseSettings.CardBackColour = colourCell(0x123456);
  // An empty colour has no number at all, so the 0 expected below proves that the cell was filled;
  // the colour set just before is not empty and must stay.
  s->baseSettings.DataForeColour.clear();
  FillEmptyColours(*s);
  EXPECT_EQ(colourNumber(c.CardBackColour), 0x123456u);
  EXPECT_EQ(colourNumber(c.DataForeColour), 0u);
}

// The stored number is the colour less 2^32: 2147483653 - 4294967296 = -2147483643. Reading
// accepts both forms, while an empty cell, a text or a fraction is no colour.
TEST(CardColours, SystemColoursAreKeptAsTheFilesKeepThem) {
  EXPECT_TRUE(colourCell(kSystemWindowColour).identical(Cell::integer(-2147483643)));
  EXPECT_EQ(colourNumber(Cell::number(2147483653.0)), kSystemWindowColour);
  EXPECT_EQ(colourNumber(Cell()), std::nullopt);
  EXPECT_EQ(colourNumber(Cell::text("red")), std::nullopt);
  EXPECT_EQ(colourNumber(Cell::number(1.5)), std::nullopt);
}
