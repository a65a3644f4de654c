#include "exchange/record_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/records_out_fixture.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/journal.h"
#include "services/commits.h"
#include "services/picture_state.h"

namespace {

namespace fs = std::filesystem;
using loading_fixture::Workstation;
using model::Cell;
using testing_support::num;
using testing_support::readBytes;
using testing_support::txt;
using testing_support::writeBytes;
using Outcome = exchange::RecordExportOutcome;

class RecordExport : public records_out_fixture::RecordsBase {
 protected:
  exchange::RecordExportResult exportRecord(std::int32_t r) { return exchange::ExportRecordTxx(s(), out, r); }
  std::string errorsFile() { return out + "/" + std::string(exchange::kIdErrorsFileName); }
  const Cell& number(std::int32_t r) { return s().base.ValueTable(3, r); }
};

TEST_F(RecordExport, TheFirstExportWritesFileOneInTheIdsFolderTreeAndJournalsTheNumber) {
  s().base.ValueTable(0, 1) = txt("Иванов \"Ваня\"");
  const auto r = exportRecord(1);
  EXPECT_TRUE(r.wrote());
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(r.path, out + "/12/45/12-345-1.txx");
  // The line shows the record as it was: its export number still empty; the name's quotes
  // as apostrophes, so the collector's field split holds.
  EXPECT_EQ(readBytes(r.path), model::utf8ToCp1251("3,\"Иванов 'Ваня'\",\"12/345\",\"05.03.20\",\"\"\r\n"));
  EXPECT_EQ(journal(), "1,3,1\r\n");
  EXPECT_EQ(number(1).asNumber(), 1);
  EXPECT_EQ(s().pictures.PictureDialogFolder, out + "/12/45");
  EXPECT_TRUE(a->dialogs.shown.empty());

  // Every later export replaces the same file and journals nothing.
  s().base.ValueTable(0, 1) = txt("Иванов");
  const auto again = exportRecord(1);
  EXPECT_TRUE(again.wrote());
  EXPECT_EQ(again.path, r.path);
  EXPECT_EQ(readBytes(r.path), model::utf8ToCp1251("3,\"Иванов\",\"12/345\",\"05.03.20\",\"1\"\r\n"));
  EXPECT_EQ(journal(), "1,3,1\r\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"12/", "12/45/", "12/45/12-345-1.txx"}));
}

TEST_F(RecordExport, IdsShapeTheFolderTree) {
  struct Case {
    std::string id;
    std::string file;  // relative to the export folder
  } cases[] = {
      {"AB-CD", "AB/Error/AB-CD-1.txx"},       // the last two characters are no number
      {"../12/345", "-./45/-.-12-345-1.txx"},  // cannot climb out of the export folder
      {"7 / 1 2", "7/2/7 - 1 2-1.txx"},        // each level trimmed, the name kept whole
      {"ab\\cd:12", "ab/12/ab-cd-12-1.txx"},   // no separators of another system either
  };
  for (const auto& c : cases) {
    s().base.ValueTable(1, 2) = txt(c.id);
    s().base.ValueTable(3, 2) = Cell();
    const auto r = exportRecord(2);
    EXPECT_TRUE(r.wrote()) << c.id;
    EXPECT_EQ(r.path, out + "/" + c.file) << c.id;
    EXPECT_TRUE(fs::is_regular_file(out + "/" + c.file)) << c.id;
  }
  for (const auto& f : files()) EXPECT_EQ(f.find(".."), std::string::npos) << f;
}

TEST_F(RecordExport, AShortIdIsListedInTheErrorsFileEachTimeAndMakesNoFolder) {
  EXPECT_EQ(exportRecord(3).outcome, Outcome::IdListed);
  EXPECT_EQ(exportRecord(3).outcome, Outcome::IdListed);
  EXPECT_EQ(readBytes(errorsFile()), "12/3\r\n12/3\r\n");
  EXPECT_EQ(files(), std::vector<std::string>{std::string(exchange::kIdErrorsFileName)});
  EXPECT_TRUE(number(3).isEmpty());
  EXPECT_EQ(journal(), "");

  // An ID whose first level would be no folder of its own is listed too.
  s().base.ValueTable(1, 3) = txt("  .12345");
  EXPECT_EQ(exportRecord(3).outcome, Outcome::IdListed);
  EXPECT_EQ(readBytes(errorsFile()), "12/3\r\n12/3\r\n  .12345\r\n");
}

TEST_F(RecordExport, TheExportNumberDecides) {
  // -1: nothing at all, not even the errors file for the short ID.
  s().base.ValueTable(3, 3) = num(-1);
  EXPECT_EQ(exportRecord(3).outcome, Outcome::NeverExported);
  EXPECT_TRUE(files().empty());

  // 7: file 7 written again, no journal line.
  s().base.ValueTable(3, 1) = num(7);
  const auto seven = exportRecord(1);
  EXPECT_TRUE(seven.wrote());
  EXPECT_EQ(seven.path, out + "/12/45/12-345-7.txx");
  EXPECT_EQ(journal(), "");

  // Files 1 and 2 exist, the number is empty: file 3.
  s().base.ValueTable(3, 1) = Cell();
  writeBytes(out + "/12/45/12-345-1.txx", "old1");
  writeBytes(out + "/12/45/12-345-2.txx", "old2");
  const auto third = exportRecord(1);
  EXPECT_EQ(third.number, 3);
  EXPECT_EQ(number(1).asNumber(), 3);
  EXPECT_EQ(journal(), "1,3,3\r\n");
  EXPECT_EQ(readBytes(out + "/12/45/12-345-1.txx"), "old1");

  // 0 counts as not exported yet.
  s().base.ValueTable(3, 2) = num(0);
  EXPECT_EQ(exportRecord(2).number, 1);
}

TEST_F(RecordExport, AllHundredNumbersTakenChangesNothing) {
  fs::create_directories(out + "/12/45");
  for (int n = 1; n <= 100; ++n) writeBytes(out + "/12/45/12-345-" + std::to_string(n) + ".txx", "x");
  EXPECT_EQ(exportRecord(1).outcome, Outcome::AllNumbersTaken);
  EXPECT_TRUE(number(1).isEmpty());
  EXPECT_EQ(journal(), "");
  EXPECT_EQ(files().size(), 102u);
}

TEST_F(RecordExport, RefusedWithoutAFolderOrAnExportNumberParameter) {
  EXPECT_EQ(exchange::ExportRecordTxx(s(), "", 1).outcome, Outcome::Refused);
  s().baseSettings.ArchiveNumberColumn = 0;  // the number would overwrite the record's name
  EXPECT_EQ(exportRecord(1).outcome, Outcome::Refused);
  s().baseSettings.ArchiveNumberColumn = 4;  // no such parameter
  EXPECT_EQ(exportRecord(1).outcome, Outcome::Refused);
  s().baseSettings.ArchiveNumberColumn = 3;
  EXPECT_EQ(exportRecord(4).outcome, Outcome::Refused);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "Иванов");
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(journal(), "");
  EXPECT_FALSE(fs::exists("/" + std::string(exchange::kIdErrorsFileName)));
}

TEST_F(RecordExport, AMissingExportFolderIsAFailureAndNothingIsCreatedInItsPlace) {
  fs::remove_all(out);
  EXPECT_EQ(exportRecord(1).outcome, Outcome::Failed);
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(number(1).isEmpty());
}

TEST_F(RecordExport, TheEditRightsAreAskedOncePerAttempt) {
  s().work.EditRightsMode = 2;
  services::WriteAttempt attempt(s());
  EXPECT_EQ(exchange::ExportRecordTxx(s(), attempt, out, 1).outcome, Outcome::Refused);
  EXPECT_EQ(exchange::ExportRecordTxx(s(), attempt, out, 2).outcome, Outcome::Refused);
  EXPECT_EQ(a->dialogs.shown.size(), 1u);
  // Nothing of a new number is left in the folder.
  for (const auto& f : files()) EXPECT_EQ(f.find(".txx"), std::string::npos) << f;
  EXPECT_EQ(journal(), "");
}

TEST_F(RecordExport, TheCardsStoredValueFollowsForItsRecord) {
  s().work.CurrentRecord = 2;
  s().base.StoreBuffer(3) = Cell();
  exportRecord(1);
  EXPECT_TRUE(s().base.StoreBuffer(3).isEmpty());
  exportRecord(2);
  EXPECT_EQ(s().base.StoreBuffer(3).asNumber(), 1);
}

TEST_F(RecordExport, ANumberThatCannotBeJournalledTakesItsFileBack) {
  // Another workstation saved the base in full meanwhile: the line cannot be appended.
  auto b = open();
  ASSERT_TRUE(model::SaveDatabase(*b->s, basePath, 1));
  const auto r = exportRecord(1);
  EXPECT_EQ(r.outcome, Outcome::Failed);
  EXPECT_FALSE(fs::exists(out + "/12/45/12-345-1.txx"));
  EXPECT_TRUE(number(1).isEmpty());
}

TEST_F(RecordExport, TwoWorkstationsShareTheNumbersThroughTheJournal) {
  auto b = open();
  ASSERT_TRUE(exportRecord(1).wrote());
  ASSERT_EQ(model::ApplyChanges(*b->s, stem(".izm")), model::ReplayResult::Applied);
  EXPECT_EQ(b->s->base.ValueTable(3, 1).asNumber(), 1);
  // b exports the record again into its file 1, with no second number.
  const auto again = exchange::ExportRecordTxx(*b->s, out, 1);
  EXPECT_EQ(again.number, 1);
  EXPECT_EQ(journal(), "1,3,1\r\n");
  EXPECT_EQ(files(), (std::vector<std::string>{"12/", "12/45/", "12/45/12-345-1.txx"}));

  // A record numbered by both before either saw the other's line gets two files, never one
  // file written by both.
  ASSERT_TRUE(exportRecord(2).wrote());
  const auto other = exchange::ExportRecordTxx(*b->s, out, 2);
  EXPECT_EQ(other.number, 2);
  EXPECT_EQ(readBytes(out + "/AB/Error/AB-CD-1.txx"), readBytes(out + "/AB/Error/AB-CD-2.txx"));
}

// A run over many records writes each file whole under its name as it goes and flushes the
// export folder once at its end; a failed flush is the run's to count.
TEST_F(RecordExport, ARunWritesWholeFilesAtOnceAndFlushesTheFolderAtItsEnd) {
  std::vector<std::string> flushed;
  bool flushWorks = true;
  exchange::RecordExportRun run(s(), [&](const std::string& folder) {
    flushed.push_back(folder);
    return flushWorks;
  });
  s().base.ValueTable(3, 2) = num(4);  // a number kept: its file is replaced
  EXPECT_TRUE(exchange::ExportRecordTxx(s(), run, out, 1).wrote());
  EXPECT_TRUE(exchange::ExportRecordTxx(s(), run, out, 2).wrote());
  EXPECT_EQ(exchange::ExportRecordTxx(s(), run, out, 3).outcome, Outcome::IdListed);
  EXPECT_EQ(readBytes(out + "/12/45/12-345-1.txx"),
            model::utf8ToCp1251("3,\"Иванов\",\"12/345\",\"05.03.20\",\"\"\r\n"));
  EXPECT_EQ(readBytes(out + "/AB/Error/AB-CD-4.txx"),
            model::utf8ToCp1251("3,\"Петров\",\"AB-CD\",\"02.01.21\",\"4\"\r\n"));
  EXPECT_EQ(files(), (std::vector<std::string>{"12/", "12/45/", "12/45/12-345-1.txx", "AB/", "AB/Error/",
                                               "AB/Error/AB-CD-4.txx", std::string(exchange::kIdErrorsFileName)}))
      << "no temporary file is left beside them";
  EXPECT_EQ(journal(), "1,3,1\r\n");
  EXPECT_TRUE(flushed.empty()) << "nothing is flushed before the end";
  EXPECT_EQ(run.unflushed(), 2);

  EXPECT_TRUE(run.finish());
  EXPECT_EQ(flushed, std::vector<std::string>{out});
  EXPECT_EQ(run.unflushed(), 0);
  EXPECT_TRUE(run.finish()) << "nothing more to flush";
  EXPECT_EQ(flushed.size(), 1u);

  flushWorks = false;
  EXPECT_TRUE(exchange::ExportRecordTxx(s(), run, out, 1).wrote());
  EXPECT_EQ(run.unflushed(), 1);
  EXPECT_FALSE(run.finish());
  EXPECT_TRUE(a->dialogs.shown.empty());
}

TEST_F(RecordExport, MakeRecordExportFolderCreatesBothLevelsOnce) {
  EXPECT_EQ(exchange::MakeRecordExportFolder(out, "12-345"), out + "/12/45");
  EXPECT_EQ(exchange::MakeRecordExportFolder(out, "12-345"), out + "/12/45");
  EXPECT_EQ(exchange::MakeRecordExportFolder(out, "12-3AB"), out + "/12/Error");
  EXPECT_EQ(exchange::MakeRecordExportFolder(out, "..345"), std::nullopt);
  EXPECT_EQ(files(), (std::vector<std::string>{"12/", "12/45/", "12/Error/"}));
}

}  // namespace
