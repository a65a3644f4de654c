// Base files of older format versions, written by hand in Windows-1251 bytes (tests/data),
// read through ReadDatabase: the reader is checked against the format itself, not against
// our own writer. Every fixture holds the same parameters, states and records; what differs
// is the layout of each version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base_fixture.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "model/password_hash.h"
#include "support/temp_dir.h"

using namespace model;
using namespace base_fixture;
using testing_support::TempDir;

namespace {

// The expectations branch on these flags rather than on the version number, except for one
// document name that is particular to 160. The table below fills the fields by position, so a new
// flag has to take the same place here and in each row, or the later flags shift silently from one
// bool to the next.
struct FixtureCase {
  std::int16_t version;
  bool optionsRead;         // the base options section is there
  bool newSettingsLayout;   // the base settings section's head and reserved lines
  bool documentsRead;       // the document section is there
  bool recordFlagsRead;     // the record-flag section is there
  bool secondPositionLine;  // every card position has its second line
  bool appearanceLines;     // the card's four appearance and document lines
  bool cardSettingsCopy;    // the card settings lines again, and the second page line
  // A missing mark or forecast section is checked as well, by an empty cell and a bound of -1. The
  // stored list is looked at only where the flag is set.
  bool marks, forecast, storedList;
};

// The flags up to the copy stay on once a version has turned them on. The last three do not build
// up: marks are set only for 150, the forecast only for 157 and the list only for 171, so one
// version's row can't be derived from its neighbour's. A new row also needs its own data file,
// since each test reads one for every row.
const FixtureCase kFixtures[] = {
    //  ver  opt    set    doc    flag   pos2   look   copy   marks  fcst   list
    {139, false, false, false, false, false, false, false, false, false, false},
    {140, false, false, false, false, true, false, false, false, false, false},
    {145, true, false, false, false, true, false, false, false, false, false},
    {150, true, false, true, false, true, false, false, true, false, false},
    {157, true, true, true, false, true, false, false, false, true, false},
    {160, true, true, true, true, true, false, false, false, false, false},
    {170, true, true, true, true, true, true, false, false, false, false},
    {171, true, true, true, true, true, true, true, false, false, true},
};

// The version is the only varying part of the name: 139 gives the data folder followed by
// /base_v139.kvr.
std::string fixturePath(int version) {
  std::string path = VORTELA_TEST_DATA;
  path.append("/base_v").append(std::to_string(version)).append(".kvr");
  return path;
}

// Copies the viewed text into a string of its own, so a result can be kept and compared after the
// cell has changed, as the password test does across a second save.
std::string textOf(const Cell& c) { return std::string(c.textView()); }

// Values the fixtures do not hold for every version: set before the read, they must
// survive it where the version lacks the part.
void presetBeforeRead(Session& s) {
  // These values differ from what the fixtures hold: the files with options have "-" and 1, those
  // with appearance lines have 2 and "Arial". A 7 or "#" found after the read therefore proves the
  // field was left alone, which a zero or an empty text could not.
  s.baseSettings.AutoSeparatorText = "#";
  s.baseSettings.NoSaveBackup = 7;
  s.baseSettings.CardFrameWidth = 7;
  s.baseSettings.CardNameFont = "Courier";
}

// A failed ASSERT leaves only this helper, and the calling test goes on with its next step. The
// counts are asserted rather than expected because the loops below index by them.
void expectParametersAndRecords(Session& s) {
  Base& b = s.base;
  // The count is also the highest parameter index: parameter 0 comes on top of it, so 4 means the
  // five parameters 0 to 4. Records and states are numbered from 1, so their 3 means 1 to 3.
  ASSERT_EQ(b.ParamCount, 4);
  ASSERT_EQ(b.MenuRowCount, 3);
  ASSERT_EQ(b.RecordCount, 3);
  EXPECT_EQ(b.PageCount, 0);
  EXPECT_EQ(s.storage.RecordsAtLoad, 3);
  EXPECT_EQ(s.storage.SavedRecordCount, 3);
  EXPECT_EQ(s.header.ParamSectionKept, 0);
  EXPECT_EQ(s.header.JournalCopyOn, 1);

  // The three arrays run in parallel, indexed by parameter 0 to 4. Only parameter 3, the quality
  // one, has states.
  const std::int16_t types[] = {ParamType::Text, ParamType::Text, ParamType::Date, ParamType::Quality,
                                ParamType::Number};
  const char* names[] = {"ФИО", "Код", "Дата регистрации", "Группа", "Вес"};
  const std::int16_t stateCounts[] = {0, 0, 0, 3, 0};
  for (int p = 0; p <= 4; ++p) {
    EXPECT_EQ(b.ParamTypes(p), types[p]) << p;
    EXPECT_EQ(textOf(b.ParamNames(p)), names[p]) << p;
    if (p > 0) { EXPECT_EQ(b.StateCounts(p), stateCounts[p]) << p; }
  }
  const char* states[] = {"Первая", "Вторая", "Цена [250]"};
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(textOf(b.StateNames(3, k)), states[k - 1]) << k;
    // A text parameter has no states, and both forms of "nothing" are accepted: an empty cell or a
    // cell with an empty text. The emptiness test comes first, so the text is asked for only when
    // the cell is not empty.
    EXPECT_TRUE(b.StateNames(1, k).isEmpty() || textOf(b.StateNames(1, k)).empty()) << k;
  }

  // A quality state beyond the menu reads as 0; a number without a leading zero reads.
  const Cell values[3][5] = {
      {txt("Иванов Иван"), txt("А-001"), num(45000), num(1), num(72.5)},
      {txt("Петрова Анна"), txt("Б-002"), num(45001.5), num(3), Cell()},
      {txt("Сидоров, Пётр"), txt("В-003"), Cell(), num(0), num(0.5)},
  };
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(numericValue(b.RecordRowNumbers(i)), i);
    // The expected rows start at 0 and the records at 1, hence i - 1. The table takes the
    // parameter first and the record second, the reverse of the array here.
    for (int p = 0; p <= 4; ++p)
      expectSameCell(b.ValueTable(p, i), values[i - 1][p],
                     "record " + std::to_string(i) + " parameter " + std::to_string(p));
  }
}

// Three flags matter here: the newer settings layout, the appearance lines and the copy of the
// card settings. What is compared without a condition must come out the same from all the
// versions.
void expectBaseSettings(Session& s, const FixtureCase& c) {
  Base& b = s.base;
  const BaseSettings& st = s.baseSettings;
  // The head line and the line of parameter 0 exist only in the newer layout.
  EXPECT_EQ(st.LoadTarget, c.newSettingsLayout ? 1 : 0);
  EXPECT_EQ(st.HideExportMenu, c.newSettingsLayout ? 1 : 0);
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(0), c.newSettingsLayout ? 40.f : 0.f);
  // Parameters 1 and up have their lines in both layouts. If the line of parameter 0 were expected
  // in an older file, the values of parameter 1 would land here, 3 as the report column instead of
  // an empty cell, and the rest would move down with them.
  EXPECT_EQ(b.RecordDocumentParam(0), c.newSettingsLayout ? 1 : 0);
  expectSameCell(b.ReportColumns(0), c.newSettingsLayout ? num(2) : Cell(), "report columns 0");
  expectSameCell(b.ReportColumns(1), num(3), "report columns 1");
  expectSameCell(b.ReportColumns(2), num(4), "report columns 2");
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(1), 30.f);
  EXPECT_FLOAT_EQ(b.ValueLabelWidths(3), 25.5f);
  EXPECT_EQ(b.ParamValueAlignment(3), 2);
  EXPECT_EQ(b.ParamValueAlignment(4), 1);
  EXPECT_EQ(b.CarryOverFlags(3), 1);

  // The card settings lines, with the corrections made on reading.
  EXPECT_EQ(st.EditRightsDefault, 1);
  EXPECT_EQ(st.PopupColumnWidth, 5700);
  EXPECT_EQ(st.CardWindowRect.top, 100);
  EXPECT_EQ(st.CardWindowRect.left, 200);
  EXPECT_EQ(st.CardWindowRect.width, 9000);
  EXPECT_EQ(st.CardWindowRect.height, 7000);
  EXPECT_EQ(st.CardMenuWidth, 2000);
  EXPECT_EQ(b.IdColumn, 1);
  EXPECT_EQ(b.RegDateColumn, 2);
  EXPECT_EQ(st.BasePasswordCode, "");  // 0 in the older files, an empty text in the newer
  EXPECT_EQ(st.CardFontSize, 10);
  EXPECT_EQ(st.TypeValueWidths, (std::array<std::int16_t, 4>{20, 15, 12, 30}));
  // The space after the colon belongs to the value, so a reader that trimmed quoted texts would
  // fail here.
  EXPECT_EQ(st.RecordTextSeparator, ": ");
  EXPECT_EQ(st.DepartmentPrefix, "отд1");
  EXPECT_EQ(st.PrintOrganisation, "Поликлиника №1");
  EXPECT_EQ(st.PrintDepartment, "Регистратура");
  EXPECT_EQ(st.Signature1Text, "Врач");
  EXPECT_EQ(st.Signature2Text, "Заведующий");
  EXPECT_EQ(st.Signature2Param, 1);
  EXPECT_EQ(st.ChartColourShift, 9);
  EXPECT_FLOAT_EQ(st.CardHeaderTop, 120.f);
  EXPECT_EQ(st.GisExport, 1);
  EXPECT_EQ(st.NetworkExportShown, 1);
  // The card page section's copy of the lines stands as read; the appearance and document
  // lines set the forecast button and the list window size again.
  EXPECT_FLOAT_EQ(st.PopupFontSize, c.cardSettingsCopy ? 3.5f : 10.f);
  // Which section is read last decides the result: in 171 the later copy leaves 50 here and 3.5
  // above, while the seven other versions keep 240 and 10.
  EXPECT_EQ(st.PopupRowHeight, c.cardSettingsCopy ? 50 : 240);
  EXPECT_EQ(st.HideForecastButton, c.appearanceLines ? 1 : 0);
  EXPECT_EQ(st.ListWindowSize.width, c.appearanceLines ? 4100 : 4000);
  EXPECT_EQ(st.ListWindowSize.height, c.appearanceLines ? 2900 : 3000);

  expectSameCell(b.ParamFullNames(1), txt("Код пациента"), "full name 1");
  expectSameCell(b.ParamFullNames(3), txt("Группа здоровья"), "full name 3");
  // Parameter 4 has a short name but no full one. The full name must stay empty and not be filled
  // from the short name.
  expectSameCell(b.ParamFullNames(4), Cell(), "full name 4");
  expectSameCell(b.StateFullNames(3, 1), txt("Первая группа"), "state full name 1");
  expectSameCell(b.StateFullNames(3, 3), txt("Платно"), "state full name 3");
  expectSameCell(b.StateFullNames(1, 2), Cell(), "state full name of a text");
}

void expectTables(Session& s, const FixtureCase& c) {
  Base& b = s.base;
  EXPECT_EQ(b.DefaultStates(3), 1);
  EXPECT_EQ(b.DefaultStates(1), 0);
  EXPECT_FLOAT_EQ(b.ListTableSettings(0, 1, 0), 1200.f);
  EXPECT_FLOAT_EQ(b.ListTableSettings(1, 1, 0), 1.f);
  EXPECT_FLOAT_EQ(b.ListTableSettings(0, 7, 4), 0.f);  // written as two empty items
  // The number is the one that stands in brackets in the name of state 3, "Цена [250]".
  expectSameCell(b.StateExtras(3, 3), num(250), "state extra");
  expectSameCell(b.StateExtras(3, 0), Cell(), "state extra of row 0");
  EXPECT_FLOAT_EQ(b.ChartMinSetting(1), 0.f);
  EXPECT_FLOAT_EQ(b.ChartMinSetting(4), 10.f);
  EXPECT_FLOAT_EQ(b.ChartMaxSetting(4), 90.f);

  expectSameCell(b.ParamMarks(3, 0, 0), c.marks ? num(1) : Cell(), "parameter mark");
  if (c.forecast) {
    // The bounds are asserted before any element is read. Upper bounds 1, 0 and 1 make 2 x 1 x 2 =
    // 4 cells, and the four checks below cover them. A failure here also skips the document and
    // record-flag checks further down.
    ASSERT_EQ(b.ForecastStore.upper1(), 1);
    ASSERT_EQ(b.ForecastStore.upper2(), 0);
    ASSERT_EQ(b.ForecastStore.upper3(), 1);
    EXPECT_EQ(b.ForecastRows, 0);
    expectSameCell(b.ForecastStore(0, 0, 0), num(2), "forecast (0,0,0)");
    expectSameCell(b.ForecastStore(1, 0, 0), txt("Прогноз"), "forecast (1,0,0)");
    expectSameCell(b.ForecastStore(0, 0, 1), num(3), "forecast (0,0,1)");
    expectSameCell(b.ForecastStore(1, 0, 1), txt("Второй"), "forecast (1,0,1)");
  } else {
    EXPECT_EQ(b.ForecastStore.upper1(), -1);
  }
  if (c.storedList) {
    const Vec<Cell>& list = s.baseSettings.StoredList;
    // An upper bound of 2 means three items, 0 to 2. The number between two texts shows that each
    // item keeps its own kind.
    ASSERT_EQ(list.upper(), 2);
    expectSameCell(list(0), txt("первый"), "stored list 0");
    expectSameCell(list(1), num(5), "stored list 1");
    expectSameCell(list(2), txt("третий"), "stored list 2");
  }

  if (c.documentsRead) {
    // The fixture of 160 leaves document 1 without a name.
    expectSameCell(b.DocumentTable(0, 1, 0), txt(c.version == 160 ? "Name_document" : "Направление"), "document 1");
    expectSameCell(b.DocumentTable(0, 1, 3), num(1), "document field 0");
    expectSameCell(b.DocumentTable(1, 1, 3), num(2), "document field 1");
  } else {
    expectSameCell(b.DocumentTable(0, 1, 0), Cell(), "document 1");
    expectSameCell(b.DocumentTable(0, 1, 3), Cell(), "document field 0");
  }
  // Document 2 stays empty in every version, so the name given to an unnamed document 1 in 160
  // must not spread to the next one.
  expectSameCell(b.DocumentTable(0, 2, 0), Cell(), "document 2");

  // The flag belongs to record 2 alone. Records 1 and 3 are checked after the branch, so a flag
  // stored one row off would show up there.
  if (c.recordFlagsRead) {
    EXPECT_EQ(numericValue(b.SavedExclusions(2)), 1);
    EXPECT_EQ(b.ExclusionStatus(2), 5);
  } else {
    expectSameCell(b.SavedExclusions(2), Cell(), "saved exclusion");
    EXPECT_EQ(b.ExclusionStatus(2), 0);
  }
  EXPECT_EQ(b.ExclusionStatus(1), 0);
  EXPECT_EQ(b.ExclusionStatus(3), 0);
}

// Relies on presetBeforeRead having run before the read: without it the branch for files lacking
// options would not find 7 and "#". The separator switch was not preset, so its 0 is what a new
// session holds.
void expectOptions(Session& s, const FixtureCase& c) {
  const BaseSettings& st = s.baseSettings;
  if (c.optionsRead) {
    EXPECT_EQ(st.NoSaveBackup, 1);
    EXPECT_EQ(st.ExportFirstParam, 1);
    // The 0 comes back as 4, the index of the last parameter in these bases.
    EXPECT_EQ(st.ExportLastParam, 4);  // 0 in the file
    EXPECT_EQ(st.PopupRowsPerColumn, 40);
    EXPECT_EQ(st.TextClearLimit, 30);
    EXPECT_EQ(st.AutoSeparatorOn, 1);
    EXPECT_EQ(st.AutoSeparatorText, "-");
    EXPECT_EQ(st.AutoSeparatorPos, 3);
  } else {
    EXPECT_EQ(st.NoSaveBackup, 7);
    EXPECT_EQ(st.AutoSeparatorText, "#");
    EXPECT_EQ(st.AutoSeparatorOn, 0);
  }
}

// Needs presetBeforeRead too, for the frame width and the name font of versions before 170. The
// page values below the branch are compared for all versions, with a 0 where the version has no
// line to give them.
void expectCardPage(Session& s, const FixtureCase& c) {
  Base& b = s.base;
  const BaseSettings& st = s.baseSettings;
  if (c.appearanceLines) {
    expectSameCell(st.MenuBackColour, num(16777215), "menu back colour");
    expectSameCell(st.CardBackColour, num(12632256), "card back colour");
    expectSameCell(st.InputForeColour, num(255), "input fore colour");
    // Left empty among filled colours, so a reader that skipped the empty item would move the
    // following values forward by one.
    expectSameCell(st.DataBackColour, Cell(), "data back colour");
    EXPECT_EQ(st.XlsxTemplates, 1);
    EXPECT_EQ(st.ExcelTemplatesOn, 1);
    EXPECT_EQ(st.CardFrameOn, 1);
    EXPECT_EQ(st.MenuFrameOn, 0);
    EXPECT_EQ(st.CardFrameWidth, 2);
    EXPECT_EQ(st.MenuFrameWidth, 1);
    EXPECT_FLOAT_EQ(st.CardLayoutScale, 1.25f);
    EXPECT_EQ(st.SearchWindowRect.top, 10);
    EXPECT_EQ(st.SearchWindowRect.height, 4000);
    EXPECT_EQ(st.OwnFormatPrintMode, 1);
    EXPECT_EQ(st.ShowDocList, 1);
    EXPECT_EQ(st.CardLayoutEdited, 1);
    EXPECT_EQ(st.CardNameFont, "Arial");
    EXPECT_EQ(st.CardDataFont, "Times New Roman");
    EXPECT_EQ(st.NewRecordOpensMenu, 1);
    EXPECT_EQ(st.DocumentViewOff, 1);
  } else {
    EXPECT_EQ(st.CardFrameWidth, 7);
    EXPECT_EQ(st.CardNameFont, "Courier");
    EXPECT_EQ(st.DocumentViewOff, 0);
  }
  EXPECT_EQ(st.CardTextBackOn, 1);

  EXPECT_EQ(b.PageNames(0), "Основная");
  EXPECT_FLOAT_EQ(b.PageLineSpacing(0), 1.2f);
  EXPECT_FLOAT_EQ(b.PageColumnCount(0), 2.f);
  EXPECT_EQ(b.PageFontSize(0), 10);
  EXPECT_EQ(b.PagePrintHeader(0), "Карта пациента");
  EXPECT_FLOAT_EQ(b.PageChartFontSize(0), c.cardSettingsCopy ? 9.f : 0.f);
  for (int j = 0; j <= 4; ++j) {
    EXPECT_EQ(b.PageColumns(j, 0), j) << j;
    EXPECT_EQ(b.PositionValueHeight(j, 0), 300) << j;
    EXPECT_FLOAT_EQ(b.PositionValueFontSize(j, 0), 11.f) << j;
    // Position 3 takes two lines and the other four take one. In 139 there is no second position
    // line to read this from, so it is 0 for all five.
    EXPECT_EQ(b.PositionLines(j, 0), c.secondPositionLine ? (j == 3 ? 2 : 1) : 0) << j;
  }
  EXPECT_EQ(b.PageExcelRow(3, 0), 4);
  EXPECT_EQ(b.PageExcelColumn(3, 0), 2);
  EXPECT_EQ(b.PositionBoxWidth(3, 0), 2500);
  EXPECT_FLOAT_EQ(b.PositionListFontSize(3, 0), 9.5f);
  EXPECT_EQ(b.PositionListRowHeight(3, 0), 200);
  EXPECT_EQ(b.PositionBold(3, 0), c.secondPositionLine ? 1 : 0);
  EXPECT_EQ(b.PositionTopGap(3, 0), c.secondPositionLine ? 60 : 0);
  EXPECT_EQ(b.PositionShift(3, 0), c.secondPositionLine ? 100 : 0);
}

}  // namespace

TEST(BaseFixtures, OlderVersionsReadWithTheirOwnLayouts) {
  // Each version gets a new session, so nothing read from one file can make up for a gap in the
  // next. An ASSERT failing directly in this loop ends the test and leaves the later versions
  // unread; the trace names the version in every failure message.
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    TestSession t;
    Session& s = t.session;
    presetBeforeRead(s);
    ReadDatabase(s, fixturePath(c.version));
    ASSERT_EQ(s.storage.ReadFailed, 0);
    EXPECT_TRUE(t.dialogs.shown.empty());
    EXPECT_EQ(s.storage.FileVersion, c.version);
    EXPECT_EQ(s.header.ParamMarksPresent, c.marks ? 1 : 0);
    EXPECT_EQ(s.header.CardFormEnabled, 1);
    EXPECT_EQ(s.header.AutoDateOn, 1);
    EXPECT_EQ(s.header.LastChangeDate, 45000);
    EXPECT_EQ(s.header.HistoryFolder, "/архив");
    expectParametersAndRecords(s);
    expectBaseSettings(s, c);
    expectTables(s, c);
    expectOptions(s, c);
    expectCardPage(s, c);
  }
}

TEST(BaseFixtures, PlainPasswordsOfOlderFilesAreAcceptedAndSavedHashed) {
  {
    TestSession t;
    ReadDatabase(t.session, fixturePath(139));
    ASSERT_EQ(t.session.storage.ReadFailed, 0);
    // The mode password is already in hashed form right after the read, unlike a user's password,
    // which the last block finds hashed after a save.
    const std::string& stored = t.session.header.ModePassword;
    EXPECT_TRUE(isPasswordHashText(stored)) << stored;
    EXPECT_TRUE(passwordMatches(stored, "1234"));
    EXPECT_FALSE(passwordMatches(stored, "12345"));
  }
  {
    // The file names no users' parameter: the plain text on row 1 is no one's password.
    TestSession t;
    ReadDatabase(t.session, fixturePath(140));
    ASSERT_EQ(t.session.storage.ReadFailed, 0);
    EXPECT_EQ(t.session.baseSettings.ResponsibleColumn, 0);
    EXPECT_TRUE(t.session.base.UserPasswords(1).isEmpty());
  }
  {
    // The same file with its third parameter as the users' one: user 1 has the password,
    // accepted as it was kept and hashed once, when the base is written.
    testing_support::TempDir dir;
    std::string bytes = testing_support::readBytes(fixturePath(140));
    // The fixture is in Windows-1251 and this source in UTF-8, so both texts are converted before
    // they touch the bytes. The old and new texts have the same length and differ in one digit, 0
    // to 3, so the rest of the file keeps its place. The assertion on the position comes before
    // the replace, which would throw for a text not found.
    const std::string from = utf8ToCp1251("\"Регистратура\",0,0,9,");
    const std::size_t at = bytes.find(from);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, from.size(), utf8ToCp1251("\"Регистратура\",0,3,9,"));
    const std::string path = dir.file("users.kvr");
    testing_support::writeBytes(path, bytes);
    TestSession t;
    ReadDatabase(t.session, path);
    ASSERT_EQ(t.session.storage.ReadFailed, 0);
    EXPECT_EQ(t.session.baseSettings.ResponsibleColumn, 3);
    EXPECT_TRUE(passwordMatches(textOf(t.session.base.UserPasswords(1)), "пароль"));
    // Only the case of the first letter differs, so the comparison must tell capitals from small
    // letters.
    EXPECT_FALSE(passwordMatches(textOf(t.session.base.UserPasswords(1)), "Пароль"));
    EXPECT_TRUE(t.session.base.UserPasswords(2).isEmpty() || textOf(t.session.base.UserPasswords(2)).empty());

    // Version 140 has no options section that could set this, so it is set by hand before the
    // save.
    t.session.baseSettings.NoSaveBackup = 1;
    ASSERT_TRUE(SaveDatabase(t.session, path, 0));
    // Taken from the session after the save: writing the base also replaces the plain password in
    // memory, and the file must hold exactly this text.
    const std::string stored = textOf(t.session.base.UserPasswords(1));
    EXPECT_TRUE(isPasswordHashText(stored)) << stored;
    EXPECT_TRUE(passwordMatches(stored, "пароль"));
    const std::string saved = testing_support::readBytes(path);
    // Searched for in Windows-1251, as the file is written; the UTF-8 form would not be found even
    // if the plain password were there.
    EXPECT_EQ(saved.find(utf8ToCp1251("пароль")), std::string::npos);
    EXPECT_NE(saved.find(stored), std::string::npos);
    // Hashed once: a second save and a base read from the saved file keep that stored form.
    ASSERT_TRUE(SaveDatabase(t.session, path, 0));
    EXPECT_EQ(textOf(t.session.base.UserPasswords(1)), stored);
    TestSession u;
    ReadDatabase(u.session, path);
    ASSERT_EQ(u.session.storage.ReadFailed, 0);
    EXPECT_EQ(textOf(u.session.base.UserPasswords(1)), stored);
  }
}

TEST(BaseFixtures, AnOlderFileIsSavedInTheCurrentLayout) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE("version " + std::to_string(c.version));
    TestSession older, current;
    // Needed for 139 and 140, whose files have no options section. From 145 on, the read sets the
    // same 1 from the file.
    older.session.baseSettings.NoSaveBackup = 1;
    ReadDatabase(older.session, fixturePath(c.version));
    ASSERT_EQ(older.session.storage.ReadFailed, 0);
    TempDir dir;
    ASSERT_TRUE(SaveDatabase(older.session, dir.file("upgraded.kvr"), 0));
    ReadDatabase(current.session, dir.file("upgraded.kvr"));
    ASSERT_EQ(current.session.storage.ReadFailed, 0);
    // This is the version the writer puts into new files, so it has to follow when the format
    // moves on.
    EXPECT_EQ(current.session.storage.FileVersion, 171);
    expectParametersAndRecords(current.session);
    // The new file has room for parts the old one lacked, but saving must not invent values for
    // them: the status stays 0 for versions before 160, and the line count below stays 0 for 139.
    EXPECT_EQ(current.session.base.ExclusionStatus(2), c.recordFlagsRead ? 5 : 0);
    EXPECT_EQ(current.session.base.PositionLines(3, 0), c.secondPositionLine ? 2 : 0);
  }
}
