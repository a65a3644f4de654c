// The help pages as the program shows them: every topic that a help link of a window names
// has its page in the build's data folder, rendered from its text, and the viewer shows it
// without the missing-page message; the texts describe this program alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QDirIterator>
#include <filesystem>
#include <set>

#include "model/base_loading.h"
#include "services/help_state.h"
#include "model/session.h"
#include "platform/form.h"
#include "rfa/rfa_window.h"
#include "shell/forms/Info2.h"
#include "shell/forms/window_catalogue.h"
#include "shell/help_topics.h"
#include "shell/main_menus.h"
#include "shell/startup.h"
#include "stat_tables/frame.h"
#include "support/recording_dialogs.h"
#include "support/temp_dir.h"
#include "table/forms/TEXBASE.h"

namespace {

namespace fs = std::filesystem;

// Every topic code a help link of the program sets: the main window's help menu, the list
// of help sections, the statistics tables' pages, the regression window, the selection
// window's СПРАВКА ("VIB") and the table editor's ОПИСАНИЕ ("TAB").
std::set<std::string> linkedTopics() {
  std::set<std::string> codes{std::string(rfa::kHelpTopic), "VIB", "TAB"};
  for (const shell::HelpMenuItem& item : shell::helpMenuItems())
    if (!item.code.empty()) codes.insert(std::string(item.code));
  for (const shell::HelpSection& section : shell::helpSections())
    if (!section.code.empty()) codes.insert(std::string(section.code));
  for (std::string_view code : stat_tables::kHelpTopics) codes.insert(std::string(code));
  return codes;
}

struct HelpPages : ::testing::Test {
  HelpPages() : session(model::Paths(dir.file("root"), VORTELA_BUILD_DATA_DIR), &dialogs) {
    fs::create_directories(session.paths().programFolder());
    shell::registerWindows(platform::windowsOf(session));
  }
  ~HelpPages() override { platform::windowsOf(session).unloadAll(); }

  shell::Info2* viewer() {
    return static_cast<shell::Info2*>(platform::windowsOf(session).find(shell::Info2::ClassName));
  }

  testing_support::TempDir dir;
  testing_support::RecordingDialogs dialogs;
  model::Session session;
};

TEST_F(HelpPages, EveryLinkedTopicShowsItsRenderedPageInTheViewer) {
  const std::set<std::string> codes = linkedTopics();
  ASSERT_GE(codes.size(), 25u);
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    ASSERT_NE(shell::findHelpTopic(code), nullptr) << "a help link names a topic the viewer does not know";
    const QString page = QStringLiteral(VORTELA_BUILD_DATA_DIR "/") + QString::fromStdString(code) + ".png";
    const QImage picture(page);
    ASSERT_FALSE(picture.isNull()) << page.toStdString();
    EXPECT_EQ(picture.width(), 920);

    session.help.HelpTopicCode = code;
    platform::windowsOf(session).get<shell::Info2>().Show();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().front();
    dialogs.shown.clear();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    EXPECT_EQ(viewer()->LN().caption(), code + ".png");
    EXPECT_NEAR(viewer()->aspectRatio(), static_cast<double>(picture.width()) / picture.height(), 1e-9);
    viewer()->Unload();
  }
}

// The table editor's ОПИСАНИЕ opened the viewer on whatever topic was shown before.
TEST_F(HelpPages, TheTableEditorsDescriptionShowsTheTablePage) {
  const std::string base = dir.file("Data") + "/clinic.kvr";
  fs::create_directories(dir.file("Data"));
  fs::copy_file(std::string(VORTELA_TEST_DATA) + "/base_v171.kvr", base);
  session.programSettings.BaseExtension = "kvr";
  session.programSettings.BaseExtensionDot = ".kvr";
  session.storage.paths.BasePath = base;
  model::OpenDatabase(session);
  session.help.HelpTopicCode = "R12";
  auto& table = platform::windowsOf(session).get<table::TEXBASE>();
  table.Show();
  dialogs.shown.clear();
  table.menuItem("INFtab").trigger();
  ASSERT_NE(viewer(), nullptr);
  EXPECT_EQ(session.help.HelpTopicCode, "TAB");
  EXPECT_EQ(viewer()->LN().caption(), "TAB.png");
  EXPECT_EQ(viewer()->LabCP().caption(), "Табличная форма работы с данными");
}

// A picture page beside the rendered one is the page the viewer shows.
TEST_F(HelpPages, APicturePageComesBeforeTheRenderedOne) {
  const fs::path data = dir.file("data");
  fs::create_directories(data);
  fs::copy_file(VORTELA_BUILD_DATA_DIR "/S4.png", data / "S4.png");
  services::HelpState help;
  help.HelpTopicCode = "S4";
  shell::TopicTitles titles;
  EXPECT_EQ(shell::prepareTopic(help, data.string(), titles).fileName, "S4.png");
  fs::copy_file(VORTELA_BUILD_DATA_DIR "/K5.png", data / "S4.gif");
  const shell::TopicPage page = shell::prepareTopic(help, data.string(), titles);
  EXPECT_EQ(page.fileName, "S4.gif");
  EXPECT_EQ(page.path, (data / "S4.gif").string());
}

// Each page's text: one per topic, and none for a code no link opens.
TEST(HelpPageTexts, EveryTopicHasItsTextAndEveryTextItsTopic) {
  const std::set<std::string> codes = linkedTopics();
  std::set<std::string> texts;
  const QDir folder(QStringLiteral(VORTELA_HELP_SOURCE_DIR));
  for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.md")}, QDir::Files)) {
    const std::string code = file.completeBaseName().toStdString();
    SCOPED_TRACE(code);
    texts.insert(code);
    EXPECT_TRUE(codes.count(code)) << "a page that no help link opens";
    QFile source(file.absoluteFilePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_GT(QString::fromUtf8(source.readAll()).size(), 400);
  }
  for (const std::string& code : codes) EXPECT_TRUE(texts.count(code)) << code << " has no page text";
}

// The words in Latin letters that the program's own texts use: its captions, menus and
// messages are string literals of its sources.
std::set<QString> programWords() {
  std::set<QString> words;
  const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
  const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
  QDirIterator it(QStringLiteral(VORTELA_PROGRAM_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile file(it.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto l = literal.globalMatch(text); l.hasNext();)
      for (auto w = word.globalMatch(l.next().captured(1)); w.hasNext();) words.insert(w.next().captured());
  }
  return words;
}

// A page names no other program or document: each word of it in Latin letters is a text the
// program itself shows (a caption such as "в EXCEL", a message naming the converter it uses),
// a key a user presses, or a symbol of the statistics (one letter with at most one more
// letter or digit). The build's placeholders (@NAME@) are left out.
TEST(HelpPageTexts, NoPageNamesAProgramOrDocumentThatTheProgramDoesNotShow) {
  const std::set<QString> own = programWords();
  ASSERT_GT(own.size(), 500u);
  const std::set<QString> keys{"Enter", "Esc", "Tab", "Ctrl", "Shift", "Alt", "Del", "Delete", "Home", "End"};
  const QRegularExpression placeholder(QStringLiteral("@[A-Z_]+@"));
  const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
  const QDir folder(QStringLiteral(VORTELA_HELP_SOURCE_DIR));
  const QFileInfoList pages = folder.entryInfoList({QStringLiteral("*.md")}, QDir::Files);
  ASSERT_FALSE(pages.isEmpty());
  for (const QFileInfo& page : pages) {
    SCOPED_TRACE(page.fileName().toStdString());
    QFile source(page.absoluteFilePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll()).remove(placeholder);
    for (auto w = word.globalMatch(text); w.hasNext();) {
      const QString found = w.next().captured();
      if (found.size() <= 2 || keys.count(found) != 0 || own.count(found) != 0) continue;
      ADD_FAILURE() << "\"" << found.toStdString() << "\" is no text of the program";
    }
  }
}

// The version: the main window shows the one the page about the program names, in the same
// words.
TEST(HelpPageTexts, ThePageAboutTheProgramNamesTheVersionTheMainWindowShows) {
  QFile source(QStringLiteral(VORTELA_HELP_SOURCE_DIR "/PAT.md"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QString page =
      QString::fromUtf8(source.readAll()).replace(QStringLiteral("@VORTELA_VERSION@"), QStringLiteral(VORTELA_VERSION));
  EXPECT_EQ(shell::ProgramVersionText(), "Ver. " VORTELA_VERSION);
  EXPECT_TRUE(page.contains(QString::fromStdString("«" + shell::ProgramVersionText() + "»")));
}

// Every address the program can show or copy: no video or web page of its own comes with it,
// and no address lies under a name that is reserved for examples and never resolves. The
// addresses in its texts are local files of its own, the method descriptions of the criteria
// board in a public encyclopaedia, and the name spaces of the office file formats it writes,
// which no window shows; the help pages name none.
TEST(HelpPageTexts, NoAddressTheProgramShowsIsAPlaceholderOrAPageOfItsOwn) {
  const QRegularExpression address(QStringLiteral(R"re(([a-z]+://|www\.)([^/"\s]*))re"));
  const QRegularExpression reserved(QStringLiteral(R"re((^|\.)(example(\.[a-z]+)?|test|invalid|localhost|local)$)re"));
  const std::set<QString> allowed{QStringLiteral("ru.wikipedia.org"), QStringLiteral("schemas.openxmlformats.org")};
  int found = 0;
  QDirIterator it(QStringLiteral(VORTELA_PROGRAM_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (auto m = address.globalMatch(text); m.hasNext();) {
      const auto hit = m.next();
      const QString host = hit.captured(2).toLower();
      SCOPED_TRACE(path.toStdString() + ": " + hit.captured(0).toStdString());
      ++found;
      // A file of the program's own: a local file's address has no host.
      if (hit.captured(1) == QStringLiteral("file://") && host.isEmpty()) continue;
      EXPECT_FALSE(reserved.match(host).hasMatch()) << "a placeholder host";
      EXPECT_TRUE(allowed.count(host)) << "an address the program has no page at";
    }
  }
  EXPECT_GT(found, 0) << "the method descriptions are gone";
  const QDir pages(QStringLiteral(VORTELA_HELP_SOURCE_DIR));
  for (const QFileInfo& page : pages.entryInfoList({QStringLiteral("*.md")}, QDir::Files)) {
    QFile source(page.absoluteFilePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_FALSE(address.match(QString::fromUtf8(source.readAll())).hasMatch()) << page.fileName().toStdString();
  }
}

}  // namespace
