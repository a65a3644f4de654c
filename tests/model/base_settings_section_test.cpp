/*
 * Checks that the writers and readers of three groups of settings agree: the base settings
 * section, the card settings lines inside it, and the base options section. A round trip fills one
 * session, writes it through an ItemWriter, reads the bytes into a fresh session of the same size
 * and compares the two. Hand-written bytes cover what a round trip can't show: older layouts,
 * corrections of out-of-range values and password codes in their old numeric form. Items are read
 * strictly in order, so the tests also look at where the reader stopped, since one item too many
 * or too few would shift whatever follows.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/item_text.h"
#include "model/password_hash.h"
#include "model/settings_sections.h"
#include "section_fixture.h"

using namespace model;
using testing_support::lineCount;
using testing_support::sectionSession;

namespace {

// Every setting of the base settings section and of the card settings lines, with values
// that pass the corrections of reading.
void fillSettings(Session& s) {
  // NetworkExportShown is left out here, so the round trip checks it on the reading side against 1
  // instead of comparing the two sessions.
  BaseSettings& c = s.baseSettings;
  c.LoadTarget = 2;
  c.HideTableIcons = 1;
  c.HideExportMenu = 1;
  c.NoTimeInRegDate = 1;
  c.HideSettingsIcons = 1;
  c.CardLine1Kept1 = 200;
  // 1234567 here and -70000 below lie outside the 16-bit range, so they come back equal only if
  // nothing on the way narrows them to 16 bits.
  c.CardLine1Kept2 = 1234567;
  c.EditRightsDefault = 2;
  // Must stay at 1000 or more: a smaller width is replaced by 5700 on reading, and the round trip
  // would then compare unequal.
  c.PopupColumnWidth = 3000;
  c.CardLine1Kept7 = -70000;
  c.CardLine1Kept8 = -8;
  c.CardLine1Kept9 = 9;
  c.CardWindowRect = {100, 200, 9000, 7000};
  c.ArchiveNumberColumn = 3;
  c.ChartValuesShown = 1;
  c.CardMenuWidth = 2500;
  // Already in the stored form, which reading keeps as it is. An old numeric code would come back
  // as a hash, and the comparison would fail.
  c.BasePasswordCode =
      "pbkdf2-sha256$100000$00112233445566778899aabbccddeeff$"
      "0000000000000000000000000000000000000000000000000000000000000000";
  c.CardBoldAll = 1;
  c.CardFontSize = 11;
  c.TypeValueWidths = {30, 40, 50, 60};
  c.EditorKeyMode = 1;
  // The spaces at both ends have to survive, so neither writing nor reading may trim a quoted
  // text.
  c.RecordTextSeparator = " : ";
  c.HideForecastButton = 1;
  // The comma belongs to the text. It comes back whole only if the reader splits items outside
  // quotes and not inside them.
  c.DepartmentPrefix = "Отд, 1";
  c.ListWindowSize = {4000, 3500};
  c.ViewLockColumn = 2;
  c.RecordTextFilePath = "/tmp/запись.txt";
  c.PopupFontSize = 9.5f;
  c.DayCounterColumn = 3;
  c.PaymentParam = 1;
  c.CardLine3Kept15 = "kept";
  c.NetworkExportFolder = "//srv/out";
  c.CardTextBackOn = 1;
  c.DataBackOn = 1;
  c.HideSinglePageMenu = 1;
  c.PopupRowHeight = 300;
  c.PrintOrganisation = "Организация";
  c.PrintDepartment = "Отделение";
  c.AutoFillOff = 1;
  c.ResponsibleColumn = 2;
  c.ChartColourShift = 9;
  c.Signature1On = 1;
  c.Signature2On = 1;
  c.Signature1Param = 2;
  c.Signature1Text = "Врач";
  c.Signature2Text = "Заведующий";
  c.RecordTextDefaultWidth = 8000;
  c.RecordTextDefaultHeight = 6000;
  c.NoDateOnPrint = 1;
  c.Signature2Param = 4;
  c.CardHeaderFontSize = 12.5f;
  c.CardHeaderTop = 300;
  c.GisExport = 1;
  s.base.IdColumn = 3;
  s.base.RegDateColumn = 1;

  Base& b = s.base;
  // Starts at 0 because the current layout has a line for parameter 0 too. The five arrays form
  // one line per parameter, in the order they are filled here: p = 0 gives 10.5,0,1,2,0 and p = 1
  // begins with 11.5,1,2 followed by a quoted text.
  for (int p = 0; p <= b.ParamCount; ++p) {
    b.ValueLabelWidths(p) = 10.5f + static_cast<float>(p);
    b.ParamValueAlignment(p) = static_cast<std::int16_t>(p % 3);
    b.RecordDocumentParam(p) = static_cast<std::int16_t>(p + 1);
    // A report column can be a number or a text, so parameter 0 gets the one and the others get
    // the other; the number is written bare and the text in quotes.
    b.ReportColumns(p) = p == 0 ? Cell::number(2) : Cell::text("кол " + std::to_string(p));
    b.CarryOverFlags(p) = static_cast<std::int16_t>(p % 2);
  }
  // Full names start at parameter 1, unlike the lines above. Each parameter gives one name
  // followed by MenuRowCount state names.
  for (int p = 1; p <= b.ParamCount; ++p) {
    b.ParamFullNames(p) = Cell::text("Полное имя " + std::to_string(p));
    for (int k = 1; k <= b.MenuRowCount; ++k)
      b.StateFullNames(p, k) = Cell::text("Состояние " + std::to_string(p) + "." + std::to_string(k));
  }
}

// Compares what the card settings lines carry, so that it serves both the whole section and those
// lines alone. The five settings of the head line, LoadTarget among them, are left out because the
// card lines don't hold them; the section test compares them itself. IdColumn and RegDateColumn
// belong to Base but are here because they travel in the third card line. A setting added to the
// card lines needs a line in this function and in fillSettings.
void expectSameSettings(const Session& a, const Session& b) {
  const BaseSettings& x = a.baseSettings;
  const BaseSettings& y = b.baseSettings;
  EXPECT_EQ(x.CardLine1Kept1, y.CardLine1Kept1);
  EXPECT_EQ(x.CardLine1Kept2, y.CardLine1Kept2);
  EXPECT_EQ(x.EditRightsDefault, y.EditRightsDefault);
  EXPECT_EQ(x.PopupColumnWidth, y.PopupColumnWidth);
  EXPECT_EQ(x.CardLine1Kept7, y.CardLine1Kept7);
  EXPECT_EQ(x.CardLine1Kept8, y.CardLine1Kept8);
  EXPECT_EQ(x.CardLine1Kept9, y.CardLine1Kept9);
  EXPECT_EQ(x.CardWindowRect.top, y.CardWindowRect.top);
  EXPECT_EQ(x.CardWindowRect.left, y.CardWindowRect.left);
  EXPECT_EQ(x.CardWindowRect.width, y.CardWindowRect.width);
  EXPECT_EQ(x.CardWindowRect.height, y.CardWindowRect.height);
  EXPECT_EQ(x.ArchiveNumberColumn, y.ArchiveNumberColumn);
  EXPECT_EQ(x.ChartValuesShown, y.ChartValuesShown);
  EXPECT_EQ(x.CardMenuWidth, y.CardMenuWidth);
  EXPECT_EQ(x.BasePasswordCode, y.BasePasswordCode);
  EXPECT_EQ(x.CardBoldAll, y.CardBoldAll);
  EXPECT_EQ(x.CardFontSize, y.CardFontSize);
  EXPECT_EQ(x.TypeValueWidths, y.TypeValueWidths);
  EXPECT_EQ(x.EditorKeyMode, y.EditorKeyMode);
  EXPECT_EQ(x.RecordTextSeparator, y.RecordTextSeparator);
  EXPECT_EQ(x.HideForecastButton, y.HideForecastButton);
  EXPECT_EQ(x.DepartmentPrefix, y.DepartmentPrefix);
  EXPECT_EQ(x.ListWindowSize.width, y.ListWindowSize.width);
  EXPECT_EQ(x.ListWindowSize.height, y.ListWindowSize.height);
  EXPECT_EQ(x.ViewLockColumn, y.ViewLockColumn);
  EXPECT_EQ(x.RecordTextFilePath, y.RecordTextFilePath);
  EXPECT_FLOAT_EQ(x.PopupFontSize, y.PopupFontSize);
  EXPECT_EQ(x.DayCounterColumn, y.DayCounterColumn);
  EXPECT_EQ(x.PaymentParam, y.PaymentParam);
  EXPECT_EQ(x.CardLine3Kept15, y.CardLine3Kept15);
  EXPECT_EQ(x.NetworkExportFolder, y.NetworkExportFolder);
  EXPECT_EQ(x.CardTextBackOn, y.CardTextBackOn);
  EXPECT_EQ(x.DataBackOn, y.DataBackOn);
  EXPECT_EQ(x.HideSinglePageMenu, y.HideSinglePageMenu);
  EXPECT_EQ(x.PopupRowHeight, y.PopupRowHeight);
  EXPECT_EQ(x.PrintOrganisation, y.PrintOrganisation);
  EXPECT_EQ(x.PrintDepartment, y.PrintDepartment);
  EXPECT_EQ(x.AutoFillOff, y.AutoFillOff);
  EXPECT_EQ(x.ResponsibleColumn, y.ResponsibleColumn);
  EXPECT_EQ(x.ChartColourShift, y.ChartColourShift);
  EXPECT_EQ(x.Signature1On, y.Signature1On);
  EXPECT_EQ(x.Signature2On, y.Signature2On);
  EXPECT_EQ(x.Signature1Param, y.Signature1Param);
  EXPECT_EQ(x.Signature1Text, y.Signature1Text);
  EXPECT_EQ(x.Signature2Text, y.Signature2Text);
  EXPECT_EQ(x.RecordTextDefaultWidth, y.RecordTextDefaultWidth);
  EXPECT_EQ(x.RecordTextDefaultHeight, y.RecordTextDefaultHeight);
  EXPECT_EQ(x.NoDateOnPrint, y.NoDateOnPrint);
  EXPECT_EQ(x.Signature2Param, y.Signature2Param);
  EXPECT_FLOAT_EQ(x.CardHeaderFontSize, y.CardHeaderFontSize);
  EXPECT_FLOAT_EQ(x.CardHeaderTop, y.CardHeaderTop);
  EXPECT_EQ(x.GisExport, y.GisExport);
  EXPECT_EQ(a.base.IdColumn, b.base.IdColumn);
  EXPECT_EQ(a.base.RegDateColumn, b.base.RegDateColumn);
}

}  // namespace

// Pins down the written form first and reads it back second. A round trip alone would still pass
// if writer and reader changed in the same way, while files already on disk would stop being
// readable.
TEST(BaseSettingsSection, WritesTheCurrentLayoutAndReadsItBackEqual) {
  auto out = sectionSession(3, 2);
  fillSettings(*out);
  ItemWriter w;
  writeBaseSettingsSection(*out, w);
  // Head line, 2 + 1 reserved lines, 4 x 4 reserved lines, 4 per-parameter lines, 3 card
  // settings lines, 3 x 3 full-name lines.
  EXPECT_EQ(lineCount(w.bytes()), 1 + 3 + 16 + 4 + 3 + 9);
  // LoadTarget is the first item and the 27 commas lead on to item 28, where three of the icon,
  // menu and date flags stand. Item 31 is empty and the last flag is item 32.
  EXPECT_EQ(w.bytes().substr(0, w.bytes().find("\r\n")), "2" + std::string(27, ',') + "1,1,1,,1");
  // A reserved line has 11 commas, which means 12 empty items. The search text joins the last two
  // reserved lines to the lines of parameters 0 and 1, which fixes their order, and it stops at
  // the opening quote so that it doesn't depend on how the Cyrillic text is encoded.
  const std::string reserved = "\r\n" + std::string(11, ',') + "\r\n";
  EXPECT_NE(w.bytes().find(reserved + std::string(11, ',') + "\r\n10.5,0,1,2,0\r\n11.5,1,2,\""), std::string::npos);

  auto in = sectionSession(3, 2);
  ItemReader r(w.bytes());
  readBaseSettingsSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  expectSameSettings(*out, *in);
  EXPECT_EQ(in->baseSettings.NetworkExportShown, 1);
  {
    const BaseSettings& x = out->baseSettings;
    const BaseSettings& y = in->baseSettings;
    EXPECT_EQ(x.LoadTarget, y.LoadTarget);
    EXPECT_EQ(x.HideTableIcons, y.HideTableIcons);
    EXPECT_EQ(x.HideExportMenu, y.HideExportMenu);
    EXPECT_EQ(x.NoTimeInRegDate, y.NoTimeInRegDate);
    EXPECT_EQ(x.HideSettingsIcons, y.HideSettingsIcons);
  }
  const Base& x = out->base;
  const Base& y = in->base;
  for (int p = 0; p <= 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_FLOAT_EQ(x.ValueLabelWidths(p), y.ValueLabelWidths(p));
    EXPECT_EQ(x.ParamValueAlignment(p), y.ParamValueAlignment(p));
    EXPECT_EQ(x.RecordDocumentParam(p), y.RecordDocumentParam(p));
    EXPECT_TRUE(looselyEqual(x.ReportColumns(p), y.ReportColumns(p)));
    EXPECT_EQ(x.CarryOverFlags(p), y.CarryOverFlags(p));
  }
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(cellText(y.ParamFullNames(p)), cellText(x.ParamFullNames(p)));
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(cellText(y.StateFullNames(p, k)), cellText(x.StateFullNames(p, k)));
  }
}

TEST(CardSettingsLines, ThreeLinesOf9And24And40ItemsReadBackEqual) {
  auto out = sectionSession(2, 1);
  fillSettings(*out);
  ItemWriter w;
  writeCardSettingsLines(*out, w);
  const std::string& bytes = w.bytes();
  ASSERT_EQ(lineCount(bytes), 3);
  // Line ends are two bytes long, hence the + 2 wherever the next line starts. Without it the
  // second search would find the first line end again.
  const auto firstEnd = bytes.find("\r\n");
  const auto secondEnd = bytes.find("\r\n", firstEnd + 2);
  const auto commas = [&](std::size_t from, std::size_t to) {
    std::string_view line(bytes.data() + from, to - from);
    return std::count(line.begin(), line.end(), ',');
  };
  // Texts in these settings hold no commas here except DepartmentPrefix (line 3).
  EXPECT_EQ(commas(0, firstEnd), 8);
  EXPECT_EQ(commas(firstEnd + 2, secondEnd), 23);

  auto in = sectionSession(2, 1);
  ItemReader r(bytes);
  readCardSettingsLines(*in, r);
  EXPECT_TRUE(r.atEnd());
  expectSameSettings(*out, *in);
}

// Version 150: no head line or reserved rows, per-parameter lines from parameter 1, and the
// corrections made on reading.
TEST(BaseSettingsSection, ReadsTheOlderLayoutAndCorrectsOutOfRangeSettings) {
  // Two parameters with one state each: two parameter lines, the three card settings lines, then a
  // name and a state line for each parameter. The last line is empty and stands for a state
  // without a full name.
  const std::string bytes =
      "25.5,1,2,3,1\r\n"
      ".5,2,0,,0\r\n"
      "7,123456,1,500,,,99,5,3\r\n"
      "100,200,9000,7000,4,1,1,2500,,,,,,\"\",1,10,30,40,50,60,1,,,\r\n"
      "\"::\",2,\"OTD\",0,3,0,\"c:\\x\\r.txt\",0,4000,3.5,1,2,0,2,\"kept\",\"\\\\srv\\out\","
      "1,0,1,50,\"\xCE\xF0\xE3\",\"Dept\",1,2,9,1,1,3,\"First\",\"Second old\",8000,6000,1,"
      "\"Second new\",4,12.5,300,1,0,0\r\n"
      "\"Full one\"\r\n\"State one\"\r\n\"Full two\"\r\n\r\n";
  auto s = sectionSession(2, 1);
  s->storage.FileVersion = 150;
  // Values set beforehand and absent from the bytes. If the reader took this for the current
  // layout, it would overwrite them or lose its place.
  s->base.ValueLabelWidths(0) = 77;
  s->baseSettings.LoadTarget = 2;
  ItemReader r(bytes);
  readBaseSettingsSection(*s, r);
  EXPECT_TRUE(r.atEnd());

  const Base& b = s->base;
  const BaseSettings& c = s->baseSettings;
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(0), 77);  // parameter 0 is not in this layout
  EXPECT_EQ(c.LoadTarget, 2);                  // nor is the head line
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(1), 25.5f);
  EXPECT_EQ(b.ParamValueAlignment(1), 1);
  EXPECT_EQ(b.RecordDocumentParam(1), 2);
  EXPECT_DOUBLE_EQ(b.ReportColumns(1).asNumber(), 3);
  EXPECT_EQ(b.CarryOverFlags(1), 1);
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(2), .5f);
  // Nothing stands between the two commas of the second line, and that has to give an empty cell,
  // not the number 0.
  EXPECT_TRUE(b.ReportColumns(2).isEmpty());

  EXPECT_EQ(c.CardLine1Kept1, 7);
  EXPECT_EQ(c.CardLine1Kept2, 123456);
  EXPECT_EQ(c.EditRightsDefault, 1);
  EXPECT_EQ(c.PopupColumnWidth, 5700);  // 500 is below 1000
  EXPECT_EQ(c.CardLine1Kept7, 99);
  EXPECT_EQ(c.CardWindowRect.width, 9000);
  EXPECT_EQ(c.ArchiveNumberColumn, 4);
  EXPECT_EQ(c.CardMenuWidth, 2500);
  EXPECT_EQ(c.BasePasswordCode, "");
  EXPECT_EQ(c.CardFontSize, 10);
  EXPECT_EQ(c.TypeValueWidths[3], 60);
  EXPECT_EQ(c.EditorKeyMode, 1);

  EXPECT_EQ(c.RecordTextSeparator, "::");
  EXPECT_EQ(c.HideForecastButton, 0);        // 2 is not 1
  EXPECT_EQ(c.ListWindowSize.height, 3000);  // 0 is below 1
  EXPECT_EQ(c.ListWindowSize.width, 4000);
  EXPECT_EQ(c.RecordTextFilePath, "c:\\x\\r.txt");
  EXPECT_FLOAT_EQ(c.PopupFontSize, 10);  // 3.5 is below 4
  EXPECT_EQ(c.PopupRowHeight, 240);      // 50 is below 100
  EXPECT_EQ(b.IdColumn, 1);
  EXPECT_EQ(b.RegDateColumn, 2);
  EXPECT_EQ(c.PaymentParam, 2);
  EXPECT_EQ(c.NetworkExportFolder, "\\\\srv\\out");
  // The bytes CE F0 E3 are Windows-1251 letters. In memory the text must equal the literal of this
  // source, so reading converts the encoding.
  EXPECT_EQ(c.PrintOrganisation, "Орг");
  EXPECT_EQ(c.ChartColourShift, 9);
  EXPECT_EQ(c.Signature1Text, "First");
  EXPECT_EQ(c.Signature2Text, "Second new");  // the later copy is kept
  EXPECT_EQ(c.RecordTextDefaultHeight, 6000);
  EXPECT_EQ(c.Signature2Param, 4);
  EXPECT_FLOAT_EQ(c.CardHeaderFontSize, 12.5f);
  EXPECT_EQ(c.GisExport, 1);
  EXPECT_EQ(c.NetworkExportShown, 1);

  EXPECT_EQ(cellText(b.ParamFullNames(1)), "Full one");
  EXPECT_EQ(cellText(b.StateFullNames(1, 1)), "State one");
  EXPECT_EQ(cellText(b.ParamFullNames(2)), "Full two");
  EXPECT_TRUE(b.StateFullNames(2, 1).isEmpty());
}

// With no parameters the name lines disappear, but parameter 0 still has its line.
TEST(BaseSettingsSection, ABaseWithoutParametersReadsBackAligned) {
  auto out = sectionSession(0, 0, 0, 0);
  fillSettings(*out);
  ItemWriter w;
  writeBaseSettingsSection(*out, w);
  // A marker behind the section. It is the next text read only if the reader consumed exactly what
  // the writer produced.
  w.statement("next");
  auto in = sectionSession(0, 0, 0, 0);
  ItemReader r(w.bytes());
  readBaseSettingsSection(*in, r);
  EXPECT_EQ(r.text(), "next");
  EXPECT_EQ(in->baseSettings.GisExport, 1);
}

TEST(BaseSettingsSection, AMissingItemOrANonNumberIsAReadError) {
  auto out = sectionSession(2, 1);
  fillSettings(*out);
  ItemWriter w;
  writeBaseSettingsSection(*out, w);
  std::string bytes = w.bytes();

  auto cut = sectionSession(2, 1);
  // The section ends with full-name lines, so losing 20 bytes damages the last of them. Running
  // out of text there must throw, not leave the name empty.
  ItemReader shortReader(std::string_view(bytes).substr(0, bytes.size() - 20));
  EXPECT_THROW(readBaseSettingsSection(*cut, shortReader), ReadError);

  // Changed after the cut reader has run; made earlier, the bad first item would itself cause the
  // throw expected above.
  bytes.replace(0, 1, "x");  // LoadTarget
  auto bad = sectionSession(2, 1);
  ItemReader badReader(bytes);
  EXPECT_THROW(readBaseSettingsSection(*bad, badReader), ReadError);
}

// An old code is the password number times kLegacyPasswordMultiplier plus kLegacyPasswordAddend,
// and decoding reverses that. 0 and 1 are set apart as "no password". A code equal to the addend
// decodes to the number 0, which is the real password "0" and must not be mixed up with an empty
// one.
TEST(BasePasswordCode, LegacyCodesStandForTheirNumber) {
  EXPECT_EQ(legacyBasePassword(0), "");
  EXPECT_EQ(legacyBasePassword(1), "");
  EXPECT_EQ(legacyBasePassword(1234 * kLegacyPasswordMultiplier + kLegacyPasswordAddend), "1234");
  EXPECT_EQ(legacyBasePassword(kLegacyPasswordAddend), "0");
}

TEST(BasePasswordCode, EmptyZeroAndOneMeanNoPasswordAndAStoredFormIsKept) {
  const std::string stored =
      "pbkdf2-sha256$100000$00112233445566778899aabbccddeeff$"
      "0000000000000000000000000000000000000000000000000000000000000000";
  struct Case {
    // The text exactly as it stands in the file, quotes included, so that a quoted empty text and
    // a missing item are separate cases.
    std::string item;
    std::string expected;
  } cases[] = {{"\"\"", ""}, {"", ""}, {"0", ""}, {"1", ""}, {"\"" + stored + "\"", stored}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The password code is item 14 of the second card line: eight numbers and five empty items
    // come before it.
    const std::string line2 = "0,0,0,0,0,1,0,0,,,,,," + c.item + ",0,0,0,0,0,0,0,,,\r\n";
    const std::string bytes = "0,0,0,1000,,,0,0,0\r\n" + line2 +
                              "\"\",0,\"\",1,0,0,\"\",0,0,10,1,2,0,0,\"\",\"\",0,0,0,240,\"\",\"\","
                              "0,0,0,0,0,0,\"\",\"\",0,0,0,\"\",0,0,0,0,0,0\r\n";
    auto s = sectionSession(1, 1);
    // Set beforehand so that an empty result proves reading cleared the old code and didn't merely
    // skip the item.
    s->baseSettings.BasePasswordCode = "old";
    ItemReader r(bytes);
    readCardSettingsLines(*s, r);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(s->baseSettings.BasePasswordCode, c.expected);
  }
}

// 9995 stands for the password 1234. Reading turns it into a salted hash, so the test can't
// compare texts; it checks the form and then tries the right number and its neighbour 1235.
TEST(BasePasswordCode, ALegacyCodeIsReadAsAPassword) {
  const std::string bytes =
      "0,0,0,1000,,,0,0,0\r\n0,0,0,0,0,1,0,0,,,,,,9995,0,0,0,0,0,0,0,,,\r\n"
      "\"\",0,\"\",1,0,0,\"\",0,0,10,1,2,0,0,\"\",\"\",0,0,0,240,\"\",\"\","
      "0,0,0,0,0,0,\"\",\"\",0,0,0,\"\",0,0,0,0,0,0\r\n";
  auto s = sectionSession(1, 1);
  ItemReader r(bytes);
  readCardSettingsLines(*s, r);
  EXPECT_FALSE(s->baseSettings.BasePasswordCode.empty());
  // Converted to the stored form in memory; the same typed number is still accepted.
  EXPECT_TRUE(isPasswordHashText(s->baseSettings.BasePasswordCode));
  EXPECT_TRUE(passwordMatches(s->baseSettings.BasePasswordCode, "1234"));
  EXPECT_FALSE(passwordMatches(s->baseSettings.BasePasswordCode, "1235"));
  ItemWriter w;
  writeCardSettingsLines(*s, w);
  // Saving writes the hash, so an old numeric code is gone from the file after the first save.
  EXPECT_NE(w.bytes().find("pbkdf2-sha256$"), std::string::npos);
}

TEST(BaseOptionsSection, WritesTwentyItemsAndElevenLinesAndReadsThemBack) {
  auto out = sectionSession(4, 1);
  BaseSettings& c = out->baseSettings;
  c.OptionsKept1 = 11;
  c.OptionsKept3 = 33;
  c.NoSaveBackup = 1;
  c.ExportFirstParam = 2;
  c.ExportLastParam = 3;
  c.PopupRowsPerColumn = 25;
  c.PaymentTypeColumn = 4;
  c.AutoPaymentEntry = 1;
  c.PriceMode = 1;
  c.TextClearLimit = 12;
  c.ShowJsonIcon = 1;
  c.ExcelAutoExportOff = 1;
  c.JsonAutoOwnFormat = 1;
  c.JsonAutoExcel = 1;
  c.AutoSeparatorOn = 1;
  c.AutoSeparatorText = "-";
  c.AutoSeparatorPos = 4;
  c.OwnDocAutoExportOff = 1;
  ItemWriter w;
  writeBaseOptionsSection(*out, w);
  // One line with the 20 options and 11 more lines after it.
  EXPECT_EQ(lineCount(w.bytes()), 12);
  // The options stand in the order they are assigned above. Items 2 and 5 were not assigned and
  // are written as 0, which keeps the later items in their places.
  EXPECT_EQ(w.bytes().substr(0, w.bytes().find("\r\n")), "11,0,33,1,0,2,3,25,4,1,1,12,1,1,1,1,1,\"-\",4,1");

  auto in = sectionSession(4, 1);
  ItemReader r(w.bytes());
  readBaseOptionsSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  const BaseSettings& d = in->baseSettings;
  EXPECT_EQ(d.OptionsKept1, 11);
  EXPECT_EQ(d.OptionsKept3, 33);
  EXPECT_EQ(d.NoSaveBackup, 1);
  EXPECT_EQ(d.ExportFirstParam, 2);
  EXPECT_EQ(d.ExportLastParam, 3);
  EXPECT_EQ(d.PopupRowsPerColumn, 25);
  EXPECT_EQ(d.PaymentTypeColumn, 4);
  EXPECT_EQ(d.AutoPaymentEntry, 1);
  EXPECT_EQ(d.PriceMode, 1);
  EXPECT_EQ(d.TextClearLimit, 12);
  EXPECT_EQ(d.ShowJsonIcon, 1);
  EXPECT_EQ(d.ExcelAutoExportOff, 1);
  EXPECT_EQ(d.JsonAutoOwnFormat, 1);
  EXPECT_EQ(d.JsonAutoExcel, 1);
  EXPECT_EQ(d.AutoSeparatorOn, 1);
  EXPECT_EQ(d.AutoSeparatorText, "-");
  EXPECT_EQ(d.AutoSeparatorPos, 4);
  EXPECT_EQ(d.OwnDocAutoExportOff, 1);
}

// The bad values are items 7, 8 and 12. A last parameter of -1 becomes 4, the parameter count of
// this session; 0 rows per column becomes 40, and a clear limit of -5 becomes 30.
TEST(BaseOptionsSection, CorrectsOutOfRangeOptionsOnReading) {
  const std::string bytes =
      "0,0,0,0,0,1,-1,0,0,0,0,-5,0,0,0,0,0,\"\",0,0\r\n"
      "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";
  auto s = sectionSession(4, 1);
  ItemReader r(bytes);
  readBaseOptionsSection(*s, r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_EQ(s->baseSettings.ExportLastParam, 4);
  EXPECT_EQ(s->baseSettings.PopupRowsPerColumn, 40);
  EXPECT_EQ(s->baseSettings.TextClearLimit, 30);
}

TEST(BaseOptionsSection, OlderFilesHaveNoOptionsAndKeepTheValuesHeld) {
  auto s = sectionSession(4, 1);
  s->storage.FileVersion = 140;
  s->baseSettings.NoSaveBackup = 1;
  s->baseSettings.TextClearLimit = 7;
  // Not a number, so an attempt to read options from it would fail. The position must stay at 0,
  // because in such a file the next section begins right here.
  ItemReader r("next");
  readBaseOptionsSection(*s, r);
  EXPECT_EQ(r.position(), 0u);
  EXPECT_EQ(s->baseSettings.NoSaveBackup, 1);
  EXPECT_EQ(s->baseSettings.TextClearLimit, 7);
}
