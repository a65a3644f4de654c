/*
 * Clicks the commands of the new-base window and checks what they leave behind: the view calls in
 * their order, the dialog texts, and the bases in the session and on disk. The fixture builds the
 * commands from a session, a recording view and a clipboard; a test sets the dialog answers,
 * clipboard text or import result first, then clicks. Both import commands go through
 * runTableImport, whose result the test supplies.
 */
#include "exchange/new_base_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/exchange_fixture.h"
#include "model/recent_bases.h"
#include "services/new_bases.h"

namespace {

using exchange_fixture::ImportTest;
using testing::ElementsAre;
using testing::HasSubstr;

// Every override appends one string to a single list, so one ElementsAre checks both the calls and
// their order, and an empty list means the view was left alone.
struct NewBaseViewRecorder : exchange::NewBaseView {
  std::vector<std::string> calls;
  std::function<bool(bool)> import = [](bool) { return false; };
  void showCardPanel(bool on) override { calls.push_back(on ? "PicANK shown" : "PicANK hidden"); }
  void showTablePanel(bool on) override { calls.push_back(on ? "PicTAB shown" : "PicTAB hidden"); }
  void hideWindow() override { calls.push_back("hidden"); }
  void closeWindow() override { calls.push_back("closed"); }
  void mainMenu(int index) override { calls.push_back("MAIN_MENU " + std::to_string(index)); }
  void layOutMainWindow() override { calls.push_back("VID332"); }
  bool runTableImport(bool oneRun) override {
    // Logged before import runs, so an import that throws still leaves its entry.
    calls.push_back(oneRun ? "import at once" : "import by steps");
    return import(oneRun);
  }
  void showTableEditor() override { calls.push_back("TEXBASE"); }
};

// cmd is declared after rec and so is destroyed before the view it was built with.
struct NewBaseWindow : ImportTest {
  NewBaseViewRecorder rec;
  std::unique_ptr<exchange::NewBaseCommands> cmd;
  void SetUp() override {
    ImportTest::SetUp();
    cmd = std::make_unique<exchange::NewBaseCommands>(s(), rec, clipboard);
  }
};

TEST_F(NewBaseWindow, TheEmptyTableBaseNamesNumberColumnsInTheNewBaseOnly) {
  // A refused confirmation: the window stays, nothing changes.
  dialogs().answers = {model::Answer::Cancel};
  cmd->ComTAB_Click();
  EXPECT_TRUE(rec.calls.empty());
  EXPECT_EQ(model::cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(w->base().ParamTypes(2), model::ParamType::Quality);

  const std::string path = folder + "/table.kvr";
  choose(path);
  cmd->ComTAB_Click();
  EXPECT_THAT(rec.calls, ElementsAre("hidden", "MAIN_MENU 1", "PicTAB hidden"));
  // A second workstation reads the file itself, so these checks cover what was saved, not what the
  // first session holds in memory.
  loading_fixture::Workstation peer(dir);
  peer.open(path);
  EXPECT_EQ(peer.base().RecordCount, 0);
  EXPECT_EQ(model::cellText(peer.base().ParamNames(2)), "Число-2");
  EXPECT_EQ(peer.base().ParamTypes(2), model::ParamType::Number);
  // The base that was open keeps its names.
  loading_fixture::Workstation old(dir);
  old.open(basePath);
  EXPECT_EQ(model::cellText(old.base().ParamNames(1)), "Сумма");
  EXPECT_EQ(old.base().RecordCount, 3);
}

TEST_F(NewBaseWindow, TheEmptyCardBaseHasNoRecordsAndOpensTheCard) {
  const std::string path = folder + "/card.kvr";
  choose(path);
  cmd->Command2_Click();
  // The order differs from the table command: here the menu call comes first and the window hides
  // last.
  EXPECT_THAT(rec.calls, ElementsAre("MAIN_MENU 0", "PicANK hidden", "hidden"));
  EXPECT_EQ(w->base().RecordCount, 0);
  EXPECT_EQ(s().storage.paths.BasePath, path);
}

TEST_F(NewBaseWindow, TheOneRunCommandWantsATableAndOpensTheTableEditor) {
  clipboard.held = "12345";
  cmd->UstTab_Click();
  cmd->UstTab_Click();
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kNoTableCopyText, exchange::kNoTableCopyText));
  EXPECT_TRUE(rec.calls.empty());

  // Text with control characters, or without a TAB in its first row, is no table: told,
  // nothing made.
  for (const char* noTable : {"имя\x01\tвес\r\nА\t5\r\n", "имя вес\r\nА\t5\r\n"}) {
    clipboard.held = noTable;
    dialogs().shown.clear();
    cmd->UstTab_Click();
    // "12345" has neither a TAB nor a line break and gets kNoTableCopyText; both of these texts
    // contain each somewhere and get the other message.
    EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kBadTableCopyText));
    EXPECT_TRUE(rec.calls.empty());
  }

  clipboard.held = "имя\tвес\r\nА\t5\r\n";
  rec.import = [](bool) { return true; };
  cmd->UstTab_Click();
  EXPECT_THAT(rec.calls, ElementsAre("import at once", "closed", "VID332", "MAIN_MENU 1"));
  rec.calls.clear();
  // The return type must be spelled out: a body that only throws deduces void, which does not
  // convert to std::function<bool(bool)>.
  rec.import = [](bool) -> bool { throw std::runtime_error("broken"); };
  cmd->UstTab_Click();
  EXPECT_EQ(dialogs().texts().back(), exchange::kBadTableCopyText);

  // An import that wrote nothing (a step failed, or the save was cancelled) says so and
  // leaves the program as the command found it: this window open, the main window as it was.
  rec.calls.clear();
  dialogs().shown.clear();
  rec.import = [](bool) { return false; };
  cmd->UstTab_Click();
  EXPECT_THAT(rec.calls, ElementsAre("import at once"));
  EXPECT_THAT(dialogs().texts(), ElementsAre(exchange::kImportNotDoneText));

  rec.calls.clear();
  // rec.import still returns false here, yet the window closes and the main window is laid out:
  // unlike the one-run command, this one does not stay open on false.
  cmd->B_Exl_Click();
  EXPECT_THAT(rec.calls, ElementsAre("import by steps", "closed", "VID332"));
}

}  // namespace
