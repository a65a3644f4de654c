// Tables pasted from the real X clipboard, whose owner is another program (as a spreadsheet is
// after Ctrl+C): a table of megabytes reaches the import whole, however X hands it over, and a
// failed import leaves the program as it was, with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QClipboard>
#include <QProcess>
#include <fstream>
#include <string>

#include "display_fixture.h"
#include "exchange/forms/NEW_BASE.h"
#include "exchange/forms/frmIMPORT1.h"
#include "exchange/new_base_commands.h"
#include "exchange/table_import.h"
#include "model/base.h"
#include "platform/input.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The owner program holds the clipboard with the text from its start until its end.
class ClipboardOwner {
 public:
  ClipboardOwner(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    owner_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    owner_.start(QStringLiteral(VORTELA_CLIPBOARD_OWNER), {QString::fromStdString(file)});
    ready_ =
        owner_.waitForStarted() &&
        display_test::waitFor([&] { return owner_.canReadLine() || owner_.state() == QProcess::NotRunning; }, 30000) &&
        owner_.readLine().trimmed() == "ready";
  }
  ~ClipboardOwner() {
    owner_.terminate();
    if (!owner_.waitForFinished(5000)) owner_.kill();
    owner_.waitForFinished(1000);
  }
  bool ready() const { return ready_; }

 private:
  QProcess owner_;
  bool ready_ = false;
};

// A table of rows × columns cells as a spreadsheet copies it: a header row, a name column,
// numbers elsewhere; each cell padded to width characters.
std::string spreadsheetTable(int rows, int columns, int width = 1) {
  std::string t;
  const auto cell = [&](std::string text) {
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
    return text;
  };
  for (int c = 0; c < columns; ++c) t += (c == 0 ? "ФИО" : "\tп" + std::to_string(c));
  t += "\r\n";
  for (int r = 1; r <= rows; ++r) {
    t += "запись " + std::to_string(r);
    for (int c = 1; c < columns; ++c) t += "\t" + cell(std::to_string((r * 7 + c * 13) % 1000));
    t += "\r\n";
  }
  return t;
}

struct ClipboardImport : display_test::ProgramOnDisplay {
  template <class F>
  F* find() {
    return static_cast<F*>(windows().find(F::ClassName));
  }
  // "Установить таблицу Excel (сразу)" of the new-base window.
  void importAtOnce() {
    ASSERT_TRUE(platform::ShowFormByCode(session(), 37));
    auto* nb = find<exchange::NEW_BASE>();
    ASSERT_NE(nb, nullptr);
    testing_support::click(nb->UstTab(), nb->UstTab().rect().center());
    display_test::runPendingEvents();
  }
};

TEST_F(ClipboardImport, ATableOfMegabytesOnTheXClipboardImportsWhole) {
  const struct { int rows, columns, width; } tables[] = {{20000, 10, 1}, {20000, 10, 25}};  // 1.3 MB; 5 MB
  int made = 0;
  for (const auto& size : tables) {
    const std::string text = spreadsheetTable(size.rows, size.columns, size.width);
    SCOPED_TRACE(std::to_string(text.size()) + " bytes");
    startOnBase();
    ASSERT_FALSE(HasFatalFailure());
    ClipboardOwner owner(dir.file("table.txt"), text);
    ASSERT_TRUE(owner.ready());
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8().size(), static_cast<qsizetype>(text.size()));
    const std::string path = dir.file("Data") + "/made" + std::to_string(++made) + ".kvr";
    dialogs.shown.clear();
    dialogs.files.push_back({path, 1});
    importAtOnce();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(display_test::waitFor([&] { return session().storage.paths.BasePath == path; }, 120000))
        << testing::PrintToString(dialogs.texts());
    EXPECT_THAT(dialogs.texts(), ElementsAre(HasSubstr(" 20001 строк"), exchange::kImportDoneText));
    EXPECT_EQ(session().base.RecordCount, size.rows);
    EXPECT_EQ(session().base.ParamCount, size.columns - 1);
    EXPECT_EQ(model::cellText(session().base.ValueTable(0, size.rows)), "запись " + std::to_string(size.rows));
    endProgram();
  }
}

// A table beyond the import's bounds (more columns than a base has parameters), pasted into a
// program without a base: told, and the program stays as it was, the new-base window open and
// the main window without a base, never laid out over the example base.
TEST_F(ClipboardImport, AFailedImportSaysSoAndLeavesTheProgramAsItWas) {
  startProgramWith("", false);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(session().storage.paths.BaseName.empty());
  const auto visibleControls = [&] {
    std::vector<std::string> names;
    for (QWidget* child : mainWindow()->findChildren<QWidget*>())
      if (child->isVisible()) names.push_back(child->objectName().toStdString());
    return names;
  };
  const std::vector<std::string> before = visibleControls();
  ClipboardOwner owner(dir.file("wide.txt"), spreadsheetTable(3, 33000, 3));
  ASSERT_TRUE(owner.ready());
  dialogs.shown.clear();
  importAtOnce();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(display_test::waitFor([&] { return dialogs.texts().size() >= 2; }, 60000))
      << testing::PrintToString(dialogs.texts());
  display_test::runPendingEvents();
  EXPECT_THAT(dialogs.texts(), ElementsAre(exchange::kLayoutFailedText, exchange::kImportNotDoneText));
  EXPECT_TRUE(session().storage.paths.BaseName.empty());
  EXPECT_NE(find<exchange::NEW_BASE>(), nullptr);
  EXPECT_EQ(find<exchange::frmIMPORT1>(), nullptr);
  EXPECT_EQ(visibleControls(), before);
}

}  // namespace
