/*
 * Checks that three sections of the settings file survive a save and a load: the list table, the
 * stored list and the documents. Most tests fill one session, write a section to bytes, read them
 * into a fresh session and compare the two. The end of the bytes is checked as well, because
 * sections are read one after another and an item too few or too many would shift what follows.
 * The sizes come from the session and not from the bytes, so both sessions need the same counts
 * before reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/item_text.h"
#include "model/settings_sections.h"
#include "section_fixture.h"

using namespace model;
using testing_support::lineCount;
using testing_support::sectionSession;

TEST(ListTableSection, WritesPerParameterLinesAndSevenKindsAndReadsThemBack) {
  auto out = sectionSession(2, 1);
  Base& b = out->base;
  for (int p = 0; p <= 2; ++p) {
    // The three fields of a line get different values, such as 1, 4 and 0 for parameter 0, so a
    // swapped order would show.
    b.DynamicSummaryMode(p) = static_cast<std::int16_t>(p + 1);
    b.ChartKinds(p) = static_cast<std::int16_t>(p + 4);
    b.DefaultStates(p) = static_cast<std::int16_t>(p);
  }
  for (int k = 1; k <= 7; ++k)
    for (int c = 0; c <= 2; ++c) {
      // Each value encodes its place: kind 3, column 2 gives 32. The quarters in the other half
      // are exact in a float and prove that fractions are kept.
      b.ListTableSettings(0, k, c) = static_cast<float>(k * 10 + c);
      b.ListTableSettings(1, k, c) = 0.25f * static_cast<float>(k + c);
    }
  ItemWriter w;
  writeListTableSection(*out, w);
  // Three parameters (0 to 2) give a line each, then 7 kinds by 3 columns give 21.
  EXPECT_EQ(lineCount(w.bytes()), 3 + 21);

  auto in = sectionSession(2, 1);
  ItemReader r(w.bytes());
  readListTableSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  for (int p = 0; p <= 2; ++p) {
    EXPECT_EQ(in->base.DynamicSummaryMode(p), p + 1);
    EXPECT_EQ(in->base.ChartKinds(p), p + 4);
    EXPECT_EQ(in->base.DefaultStates(p), p);
  }
  const auto& t = in->base.ListTableSettings;
  // Reading sizes the table to the parameter capacity, not just to the parameters in use, which
  // leaves room for new ones.
  EXPECT_EQ(t.upper3(), in->base.ParamCapacity);
  for (int k = 1; k <= 7; ++k)
    for (int c = 0; c <= 2; ++c) {
      EXPECT_FLOAT_EQ(t(0, k, c), static_cast<float>(k * 10 + c));
      EXPECT_FLOAT_EQ(t(1, k, c), 0.25f * static_cast<float>(k + c));
    }
  // The table is made anew: kind 0 is not stored and reads as 0.
  EXPECT_FLOAT_EQ(t(1, 0, 1), 0);
}

TEST(ListTableSection, ColumnSlotsBeyondAShortTableAreWrittenEmptyAndReadAsZero) {
  auto out = sectionSession(3, 1);
  // Columns 0 and 1 exist while the parameters run to 3, so the writer must check the table's
  // bounds for columns 2 and 3.
  out->base.ListTableSettings.redim(1, 7, 1);  // made before two more parameters came
  out->base.ListTableSettings(0, 1, 1) = 5;
  ItemWriter w;
  writeListTableSection(*out, w);
  EXPECT_EQ(lineCount(w.bytes()), 4 + 28);
  // A missing slot keeps its line with two empty items. Leaving it out would shift every later
  // value.
  EXPECT_NE(w.bytes().find("\r\n,\r\n"), std::string::npos);

  auto in = sectionSession(3, 1);
  // A leftover value in the reading session: it must give way to the 0 of the empty slot.
  in->base.ListTableSettings(0, 1, 3) = 9;
  ItemReader r(w.bytes());
  readListTableSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  EXPECT_FLOAT_EQ(in->base.ListTableSettings(0, 1, 1), 5);
  EXPECT_FLOAT_EQ(in->base.ListTableSettings(0, 1, 3), 0);
}

TEST(ListSection, HoldsCountPlusOneItemsFromReadToSave) {
  auto out = sectionSession(1, 1);
  out->header.StoredListCount = Cell::number(2);
  // The bound is inclusive, so a count of 2 makes three items, 0 to 2. The last one is left empty
  // and becomes the bare line end below.
  out->baseSettings.StoredList.redim(2);
  out->baseSettings.StoredList(0) = Cell::number(2);
  out->baseSettings.StoredList(1) = Cell::text("a, b");
  ItemWriter w;
  writeListSection(*out, w);
  EXPECT_EQ(w.bytes(), "2\r\n\"a, b\"\r\n\r\n");

  auto in = sectionSession(1, 1);
  // The section does not carry its own length; the header's count must be set before it is read.
  in->header.StoredListCount = Cell::number(2);
  ItemReader r(w.bytes());
  readListSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  const auto& list = in->baseSettings.StoredList;
  ASSERT_EQ(list.upper(), 2);
  EXPECT_TRUE(list(0).identical(Cell::number(2)));
  EXPECT_EQ(cellText(list(1)), "a, b");
  EXPECT_TRUE(list(2).isEmpty());
}

TEST(ListSection, ACountBeyondTheDataIsAReadError) {
  auto s = sectionSession(1, 1);
  // The count claims a billion items against two in the data. Only a ReadError passes, so an
  // allocation failure caused by the count would fail the test.
  s->header.StoredListCount = Cell::number(1e9);
  ItemReader r("1\r\n2\r\n");
  EXPECT_THROW(readListSection(*s, r), ReadError);
}

TEST(DocumentSection, WritesAMarkerAnd21LinesPerParameterAndReadsEveryFieldBack) {
  auto out = sectionSession(2, 1);
  Base& b = out->base;
  b.DocumentTable(0, 1, 0) = Cell::text("Справка");
  // The last field, document and parameter at once: a loop that stops one short would lose it.
  b.DocumentTable(10, 20, 2) = Cell::number(-1.5);
  b.DocumentTable(3, 5, 1) = Cell::text("поле, с запятой");
  ItemWriter w;
  writeDocumentSection(*out, w);
  // One marker line, then 21 documents for each of the 3 parameters: 1 + 63 = 64.
  EXPECT_EQ(lineCount(w.bytes()), 64);
  EXPECT_EQ(w.bytes().substr(0, 23), "\"----\",\"-----\",\"----\"\r\n");

  auto in = sectionSession(2, 1);
  ItemReader r(w.bytes());
  readDocumentSection(*in, r);
  EXPECT_TRUE(r.atEnd());
  // Compares the empty cells too, so a value that landed in a wrong place is found as well.
  for (int f = 0; f <= 10; ++f)
    for (int d = 0; d <= 20; ++d)
      for (int p = 0; p <= 2; ++p)
        EXPECT_TRUE(in->base.DocumentTable(f, d, p).identical(b.DocumentTable(f, d, p))) << f << "," << d << "," << p;
}

TEST(DocumentSection, TheFirstDocumentGetsANameWhenItHasNone) {
  auto out = sectionSession(1, 1);
  ItemWriter w;
  writeDocumentSection(*out, w);
  auto in = sectionSession(1, 1);
  ItemReader r(w.bytes());
  readDocumentSection(*in, r);
  // Document 1 alone gets the name; its neighbours 0 and 2 stay empty.
  EXPECT_EQ(cellText(in->base.DocumentTable(0, 1, 0)), "Name_document");
  EXPECT_TRUE(in->base.DocumentTable(0, 2, 0).isEmpty());
  EXPECT_TRUE(in->base.DocumentTable(0, 0, 0).isEmpty());
}

// Files up to version 145 keep their documents elsewhere; the table read from there must
// reach the next save.
TEST(DocumentSection, AnOlderFileLeavesTheTableForTheNextSave) {
  auto s = sectionSession(1, 1);
  s->storage.FileVersion = 145;
  s->base.DocumentTable(0, 1, 0) = Cell::text("Из файла");
  ItemReader r("\"next\"");
  readDocumentSection(*s, r);
  // Nothing may be consumed, since the item at hand belongs to whatever follows in such a file.
  EXPECT_EQ(r.position(), 0u);
  EXPECT_EQ(cellText(s->base.DocumentTable(0, 1, 0)), "Из файла");

  // The save is made in the program's own version, where the section does hold the documents.
  s->storage.FileVersion = kProgramFileVersion;
  ItemWriter w;
  writeDocumentSection(*s, w);
  auto in = sectionSession(1, 1);
  ItemReader back(w.bytes());
  readDocumentSection(*in, back);
  EXPECT_EQ(cellText(in->base.DocumentTable(0, 1, 0)), "Из файла");
}

TEST(DocumentSection, ACutSectionIsAReadError) {
  auto out = sectionSession(1, 1);
  ItemWriter w;
  writeDocumentSection(*out, w);
  auto in = sectionSession(1, 1);
  // Half of the bytes ends among the document lines, so the items run out before the loops do.
  ItemReader r(std::string_view(w.bytes()).substr(0, w.bytes().size() / 2));
  EXPECT_THROW(readDocumentSection(*in, r), ReadError);
}
