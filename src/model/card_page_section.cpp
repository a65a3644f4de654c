// The card page section: the card settings lines again, the card's appearance and document
// options, and every card page with the layout of each of its positions.
#include "model/item_text.h"
#include "model/session.h"
#include "model/settings_sections.h"

namespace model {
namespace {

// Items in each of the four appearance statements. A statement with a single value is padded with
// kWideLineItems - 1 empties, and the reader skips as many.
constexpr int kWideLineItems = 30;
constexpr int kPageLineItems = 13;

void writeEmpties(ItemWriter& w, int n) {
  for (int i = 0; i < n; ++i) w.empty();
}

// Writes four statements of 30 items. An item is known by its place alone, so a setting added here
// must take the place of one of the empties, and readAppearanceLines must change in the same
// place.
void writeAppearanceLines(const Session& s, ItemWriter& w) {
  const BaseSettings& c = s.baseSettings;
  // Colours go out as whole cells and not as numbers, because an empty colour is not the same as
  // black, which is 0.
  for (const Cell* colour :
       {&c.MenuBackColour, &c.MenuForeColour, &c.CardBackColour, &c.CardForeColour, &c.InputBackColour,
        &c.InputForeColour, &c.DataBackColour, &c.DataForeColour, &c.MarkerBackColour, &c.MarkerForeColour})
    w.cell(*colour);
  // The braced list compiles only while its members share one type; a setting of another type
  // needs a call of its own at its place in the order.
  for (const auto v :
       {c.HideCardPicture, c.HideMiniBackground, c.CardTextBackOn, c.DataBackOn, c.XlsxTemplates, c.HideCardStartHint,
        c.ExcelTemplatesOn, c.CardFrameOn, c.MenuFrameOn, c.CardFrameWidth, c.MenuFrameWidth})
    w.integer(v);
  // 10 colours, 11 settings and 9 empties make the 30 items.
  writeEmpties(w, 9);
  w.endStatement();

  w.integer(c.PrintImmediately);
  w.single(c.CardLayoutScale);
  for (const auto v : {c.SpecialFormFlag, c.SearchWindowRect.top, c.SearchWindowRect.left, c.SearchWindowRect.width,
                       c.SearchWindowRect.height, c.OwnFormatPrintMode, c.ExcelPrintMode, c.DocPanelCollapsed,
                       c.FolderDropMode, c.XlsTemplates, c.HideForecastButton, c.ShowDocList, c.DocPanelTopOffset,
                       c.PrintFirstDoc, c.TemplatesInProgramFolder, c.CardLayoutEdited})
    w.integer(v);
  w.text(c.CardNameFont);
  w.text(c.CardDataFont);
  for (const auto v : {c.ListWindowSize.width, c.ListWindowSize.height, c.CardPageListHidden, c.NewRecordOpensMenu})
    w.integer(v);
  // 2 single items, 16 integers, 2 fonts, 4 integers and 6 empties make 30 again.
  writeEmpties(w, 6);
  w.endStatement();

  w.integer(c.DocumentViewOff);
  writeEmpties(w, kWideLineItems - 1);
  w.endStatement();

  // The page count is the last item of its statement, so the empties come before it here and not
  // after it.
  writeEmpties(w, kWideLineItems - 1);
  w.integer(s.base.PageCount);
  w.endStatement();
}

// Returns the page count of the fourth line.
int readAppearanceLines(Session& s, ItemReader& r) {
  BaseSettings& c = s.baseSettings;
  for (Cell* colour :
       {&c.MenuBackColour, &c.MenuForeColour, &c.CardBackColour, &c.CardForeColour, &c.InputBackColour,
        &c.InputForeColour, &c.DataBackColour, &c.DataForeColour, &c.MarkerBackColour, &c.MarkerForeColour})
    *colour = r.variant();
  for (auto* v : {&c.HideCardPicture, &c.HideMiniBackground, &c.CardTextBackOn, &c.DataBackOn, &c.XlsxTemplates,
                  &c.HideCardStartHint, &c.ExcelTemplatesOn, &c.CardFrameOn, &c.MenuFrameOn, &c.CardFrameWidth,
                  &c.MenuFrameWidth})
    *v = r.int16();
  // The ends of statements are not read, the items are taken as one run. Each skip must therefore
  // equal the number of empties written, or every later item lands in the wrong setting.
  r.skip(9);

  c.PrintImmediately = r.int16();
  c.CardLayoutScale = r.single();
  for (auto* v : {&c.SpecialFormFlag, &c.SearchWindowRect.top, &c.SearchWindowRect.left, &c.SearchWindowRect.width,
                  &c.SearchWindowRect.height, &c.OwnFormatPrintMode, &c.ExcelPrintMode, &c.DocPanelCollapsed,
                  &c.FolderDropMode, &c.XlsTemplates, &c.HideForecastButton, &c.ShowDocList, &c.DocPanelTopOffset,
                  &c.PrintFirstDoc, &c.TemplatesInProgramFolder, &c.CardLayoutEdited})
    *v = r.int16();
  c.CardNameFont = r.text();
  c.CardDataFont = r.text();
  for (auto* v : {&c.ListWindowSize.width, &c.ListWindowSize.height, &c.CardPageListHidden, &c.NewRecordOpensMenu})
    *v = r.int16();
  r.skip(6);

  c.DocumentViewOff = r.int16();
  r.skip(kWideLineItems - 1);

  r.skip(kWideLineItems - 1);
  const std::int16_t pageCount = r.int16();
  // The count is the index of the last page, so 0 is valid and means one page; only a negative
  // number is refused here. The upper limit is checked by the caller, which knows the size of the
  // page arrays.
  if (pageCount < 0) throw ReadError("page count out of range");
  return pageCount;
}

// Writes two statements for the page, then two for each position. The base is not const because
// writing also sets the first three columns of the page in memory, while readPage takes those
// columns as the file has them.
void writePage(Base& b, ItemWriter& w, int i) {
  w.text(b.PageNames(i));
  w.single(b.PageSpareValue(i));
  w.single(b.PageLineSpacing(i));
  w.single(b.PageColumnCount(i));
  w.integer(b.PageFontSize(i));
  w.integer(b.PageWidth(i));
  w.integer(b.PageHasBlank(i));
  w.integer(b.PageKinds(i));
  w.integer(b.PageChartHeight(i));
  w.text(b.PageSpareText(i));
  w.text(b.PagePrintHeader(i));
  w.cell(b.PageBlankOption(i));
  w.single(b.PageChartSwap(i));
  w.endStatement();

  w.single(b.PageChartFontSize(i));
  writeEmpties(w, kWideLineItems - 1);
  w.endStatement();

  // ParamCount is the last index, not a number of positions: with 5 the loop writes positions 0 to
  // 5, which is twelve statements.
  for (int j = 0; j <= b.ParamCount; ++j) {
    // Every page begins with the record's name, ID and registration date.
    if (j <= 2) b.PageColumns(j, i) = static_cast<std::int16_t>(j);
    w.integer(b.PageColumns(j, i));
    w.integer(b.PositionValueHeight(j, i));
    w.single(b.PositionNameFontSize(j, i));
    w.single(b.PositionValueFontSize(j, i));
    w.integer(b.PageExcelRow(j, i));
    w.integer(b.PageExcelColumn(j, i));
    w.integer(b.PositionBoxWidth(j, i));
    w.single(b.PositionListFontSize(j, i));
    w.integer(b.PositionListRowHeight(j, i));
    w.integer(b.PositionBoxHeight(j, i));
    w.integer(b.PositionBoxShift(j, i));
    w.endStatement();

    // A statement of its own with 4 values and 5 empties. Files of version 139 and below do not
    // have it, which is why these values are not part of the statement above.
    w.integer(b.PositionLines(j, i));
    w.integer(b.PositionBold(j, i));
    w.integer(b.PositionTopGap(j, i));
    w.integer(b.PositionShift(j, i));
    writeEmpties(w, 5);
    w.endStatement();
  }
}

// Mirrors writePage item by item, leaving out what the file's version does not have. At version
// 150 a position takes 20 items and the page has no chart font statement; at version 130 a
// position takes 11.
void readPage(Base& b, ItemReader& r, int i, int version) {
  b.PageNames(i) = r.text();
  b.PageSpareValue(i) = r.single();
  b.PageLineSpacing(i) = r.single();
  b.PageColumnCount(i) = r.single();
  b.PageFontSize(i) = r.int16();
  b.PageWidth(i) = r.int16();
  b.PageHasBlank(i) = r.int16();
  b.PageKinds(i) = r.int16();
  b.PageChartHeight(i) = r.int16();
  b.PageSpareText(i) = r.text();
  b.PagePrintHeader(i) = r.text();
  b.PageBlankOption(i) = r.variant();
  b.PageChartSwap(i) = r.single();

  // In an older file the next item is already the first position's column, so nothing may be taken
  // here, and the chart font size keeps the value it had.
  if (version > 170) {
    b.PageChartFontSize(i) = r.single();
    r.skip(kWideLineItems - 1);
  }

  for (int j = 0; j <= b.ParamCount; ++j) {
    b.PageColumns(j, i) = r.int16();
    b.PositionValueHeight(j, i) = r.int16();
    b.PositionNameFontSize(j, i) = r.single();
    b.PositionValueFontSize(j, i) = r.single();
    b.PageExcelRow(j, i) = r.int16();
    b.PageExcelColumn(j, i) = r.int16();
    b.PositionBoxWidth(j, i) = r.int16();
    b.PositionListFontSize(j, i) = r.single();
    b.PositionListRowHeight(j, i) = r.int16();
    b.PositionBoxHeight(j, i) = r.int16();
    b.PositionBoxShift(j, i) = r.int16();
    // The second statement of a position. When it is absent, these four values stay as they were
    // before the read.
    if (version > 139) {
      b.PositionLines(j, i) = r.int16();
      b.PositionBold(j, i) = r.int16();
      b.PositionTopGap(j, i) = r.int16();
      b.PositionShift(j, i) = r.int16();
      r.skip(5);
    }
  }
}

}  // namespace

void writeCardPageSection(Session& s, ItemWriter& w) {
  writeCardSettingsLines(s, w);
  writeAppearanceLines(s, w);
  // PageCount is inclusive: a count of 2 writes pages 0, 1 and 2.
  for (int i = 0; i <= s.base.PageCount; ++i) {
    const ItemWriter::Owner page(w, ItemWriter::kPageOwner, i);
    writePage(s.base, w, i);
  }
}

// The file version and the sizes of the page arrays must be set before this call, as they decide
// which lines are expected and how many pages are stored. A file of version 165, for example, has
// the appearance lines but not the card settings lines.
void readCardPageSection(Session& s, ItemReader& r) {
  const int version = s.storage.FileVersion;
  // This later copy of the card settings lines stands as read, apart from the correction
  // the reader of the lines makes itself.
  if (version > 170) readCardSettingsLines(s, r);
  bool beyondArrays = false;
  // Without these lines the section gives no page count, and the loop below uses the one already
  // in the base.
  if (version > 160) {
    // The page arrays were sized from the header: the pages that fit are read, and a
    // count beyond them fails the read there.
    const int pageCount = readAppearanceLines(s, r);
    const int pageLimit = s.base.PageNames.upper();
    // With an upper index of 4 and a count of 7, pages 0 to 4 are read and PageCount becomes 4.
    // The narrowing is exact, since the count came from an int16 and the limit is used only when
    // it is smaller.
    beyondArrays = pageCount > pageLimit;
    s.base.PageCount = static_cast<std::int16_t>(beyondArrays ? pageLimit : pageCount);
  }
  for (int i = 0; i <= s.base.PageCount; ++i) readPage(s.base, r, i, version);
  // Thrown after the loop, so the pages that fit are in the base by then; the items of the others
  // stay unread.
  if (beyondArrays) throw ReadError("page count out of range");
}

}  // namespace model
