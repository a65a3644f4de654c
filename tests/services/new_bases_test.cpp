/*
 * Drives Save As, the creation of a new base and the install of a clipboard questionnaire through
 * a real session, with dialogs answered from queues and shell hooks recorded. A test queues a path
 * and a filter with choose, calls the service, then compares what was shown, the state of the
 * session and the files. Saved values are read back by a second session, so one left in memory
 * cannot pass for a saved one. With no path queued the file dialog counts as cancelled, which
 * several tests use to show that the open base survives. The questionnaire parser is also tested
 * alone, on a bare Base.
 */
#include "services/new_bases.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/allocation.h"
#include "model/base_companions.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/cp1251.h"
#include "model/file_dialog.h"
#include "model/form_settings.h"
#include "model/journal.h"
#include "model/loading_fixture.h"
#include "model/text_base.h"
#include "services/clipboard_tables.h"

namespace {

using namespace model;
using loading_fixture::kToday;
using loading_fixture::Workstation;
using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::readBytes;
using testing_support::RecordingDialogs;
using testing_support::writeBytes;
namespace fs = std::filesystem;

// Appends the name of each hook as it is called, so comparing the whole vector checks the order
// and the number of calls at once. Nothing clears it between calls; a test that checks twice has
// to empty it itself.
struct ShellRecorder : ShellHooks {
  std::vector<std::string> events;
  void saveAsChosen() override { events.push_back("saveAsChosen"); }
  void newBaseOpened() override { events.push_back("newBaseOpened"); }
  void questionnaireInstalled() override { events.push_back("questionnaireInstalled"); }
};

// Keeps the clipboard's text in a plain string, so a test can set held directly and the code under
// test reads it through the interface.
struct TextOnClipboard : services::TextClipboard {
  std::string held;
  void clear() override { held.clear(); }
  void setText(const std::string& t) override { held = t; }
  std::string text() const override { return held; }
};

// A base read from the disk by a session of its own.
struct OnDisk {
  base_fixture::TestSession t;
  explicit OnDisk(const std::string& path) { ReadDatabase(t.session, path); }
  // The reference points into this object's own session. Using it on a temporary, as in
  // OnDisk(path).base().RecordCount, works because the temporary lives to the end of the full
  // expression; keep a named OnDisk to look at the base for longer.
  const Base& base() { return t.base(); }
};

struct NewBases : loading_fixture::LoadingTest {
  // Declared before w on purpose: members are destroyed in reverse order, so the session that
  // holds a pointer to this recorder goes first.
  ShellRecorder shell;
  std::unique_ptr<Workstation> w;
  void SetUp() override {
    LoadingTest::SetUp();
    w = std::make_unique<Workstation>(dir);
    w->s->setShellHooks(&shell);
    fs::create_directories(w->s->paths().programFolder());
  }
  Session& s() { return *w->s; }
  RecordingDialogs& dialogs() { return w->dialogs; }
  // Writes the sample base anew and opens it, so changes a test saved into basePath earlier are
  // undone. The messages of the opening are dropped, which lets a test compare the shown list with
  // exactly what its own call produced. The return type must stay void because ASSERT_EQ leaves
  // the function with a bare return.
  void openBase() {
    writeBase(basePath, kToday);
    w->open(basePath);
    ASSERT_EQ(w->base().RecordCount, 3);
    dialogs().shown.clear();
  }
  // Queues one answer for a file dialog that comes later, so it must be called before the service.
  // The filter counts from 1, in the order of the filter string.
  void choose(const std::string& path, int filter) { dialogs().files.push_back({path, filter}); }
};

// Three typed names cover the three ways an extension is treated: .KVR is accepted whatever its
// case and kept as typed, .dat is replaced, and a missing one is added. The last two bring up a
// message, the first does not.
TEST_F(NewBases, SaveAsFixesTheExtensionWithoutChangingTheCaseAndTheCopyBecomesTheBase) {
  const struct {
    std::string typed;
    std::string saved;
    bool told;
  } cases[] = {
      {"Clinic.KVR", "Clinic.KVR", false},
      {"copy.dat", "copy.kvr", true},
      {"other", "other.kvr", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    openBase();
    dialogs().fileRequests.clear();
    const std::string typed = folder + "/" + c.typed;
    const std::string saved = folder + "/" + c.saved;
    // A change that exists in memory alone: the file at basePath still holds 20 here. Afterwards
    // 222 must be in the copy and 20 in the old file, which proves that the copy was written from
    // memory and the old base was not saved along with it.
    w->base().ValueTable(1, 2) = base_fixture::num(222);
    choose(typed, 1);
    const services::SaveAsOutcome out = services::SaveAsDialog(s());

    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    const FileDialogRequest& r = dialogs().fileRequests[0];
    EXPECT_TRUE(r.save);
    // The dialog starts from the open base's full path, and the title carries it too.
    EXPECT_EQ(r.fileName, basePath);
    EXPECT_EQ(r.title, "Сохранение - " + basePath);
    EXPECT_EQ(r.filter,
              "Сохранить базу и настройки (работа в сети) *.kvr (VORTELA)|*.kvr|Сохранить ВСЕ (без работы в "
              "сети) *.kvr (VORTELA)|*.kvr|*.txt (качество-текст)|*.txt|*.txt (качество-кодификатор)|*.txt");
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(dialogs().texts(), c.told ? std::vector<std::string>{"Неправильное расширение - ставлю стандартное"}
                                        : std::vector<std::string>{});
    EXPECT_TRUE(out.baseSaved);
    EXPECT_EQ(out.ScratchText, saved);
    EXPECT_EQ(s().storage.ChosenPath, saved);
    EXPECT_EQ(s().storage.paths.BasePath, saved);
    // The lock file follows the new name: for copy.kvr everything from the last dot is cut and the
    // result is copy.lck. Were it still the old one, this session would go on locking a base it
    // has left.
    EXPECT_EQ(s().journal.lockPath, saved.substr(0, saved.rfind('.')) + ".lck");
    EXPECT_EQ(shell.events, std::vector<std::string>{"saveAsChosen"});
    shell.events.clear();
    // Where the name was corrected, nothing may be left under the name as typed: after copy.dat
    // only copy.kvr exists. The second half of the condition exempts Clinic.KVR, where both names
    // are the same file.
    EXPECT_FALSE(fs::exists(typed) && typed != saved);
    EXPECT_EQ(OnDisk(saved).base().RecordCount, 3);
    EXPECT_EQ(OnDisk(saved).base().ValueTable(1, 2).asNumber(), 222);
    EXPECT_EQ(OnDisk(basePath).base().ValueTable(1, 2).asNumber(), 20) << "the old base stays as it was";
  }
}

TEST_F(NewBases, SaveAsInPlaceTextExportsAndCancel) {
  openBase();
  w->base().ValueTable(2, 1) = base_fixture::num(1);  // "Приём [1500]"
  // Record 3 holds 30 in the file, so reading 33 back shows that the save in place really wrote.
  w->base().ValueTable(1, 3) = base_fixture::num(33);

  // The base's own name with the second filter: saved in full in place.
  choose(basePath, 2);
  EXPECT_TRUE(services::SaveAsDialog(s()).baseSaved);
  EXPECT_EQ(OnDisk(basePath).base().ValueTable(1, 3).asNumber(), 33);

  // Filter 3: state texts without their price; filter 4: state numbers; the base stays.
  const std::string report = folder + "/report.txt";
  // Both pairs deduce to int and const char*, which the braced list needs to have one element
  // type. Filter 3 writes the state's text in quotes and cuts the bracketed price but not the
  // space before it, so "Приём [1500]" comes out as "Приём " with its trailing space. Filter 4
  // writes the bare number 1.
  for (const auto& [filter, shown] : {std::pair{3, "\"Приём \""}, std::pair{4, "1"}}) {
    choose(report, filter);
    const auto out = services::SaveAsDialog(s());
    EXPECT_FALSE(out.baseSaved);
    EXPECT_EQ(out.ScratchInt, filter);
    // The export is in Windows-1251 with CRLF line ends, so it is converted before it is compared
    // with the UTF-8 literals of this source.
    const std::string text = cp1251ToUtf8(readBytes(report));
    // The row of record 1 is its name, then 10 for parameter 1, then the state of parameter 2. The
    // line ends on both sides make the match cover the whole row, so an extra column would fail
    // it.
    EXPECT_THAT(text, HasSubstr("\r\n\"Имя1\",10," + std::string(shown) + "\r\n")) << filter;
    EXPECT_EQ(s().storage.paths.BasePath, basePath);
  }
  // A ".txt" name with a full filter saves the base under its own name.
  w->base().ValueTable(1, 3) = base_fixture::num(34);
  choose(folder + "/other.txt", 1);
  EXPECT_TRUE(services::SaveAsDialog(s()).baseSaved);
  EXPECT_FALSE(fs::exists(folder + "/other.txt"));
  EXPECT_EQ(OnDisk(basePath).base().ValueTable(1, 3).asNumber(), 34);

  // The journal's name with a text filter becomes the base's own name: the export is refused.
  const std::string base = readBytes(basePath);
  dialogs().shown.clear();
  choose(stem(".izm"), 3);
  services::SaveAsDialog(s());
  // The size is asserted first because the next line indexes the second message. The refusal comes
  // last, after one other message that is not compared here.
  ASSERT_EQ(dialogs().texts().size(), 2u);
  EXPECT_THAT(dialogs().texts()[1], HasSubstr("текстовую базу в него записать нельзя"));
  EXPECT_EQ(readBytes(basePath), base);

  // Cancelled: nothing.
  dialogs().shown.clear();
  shell.events.clear();
  // No path was queued, so the dialog returns as cancelled. The outcome is then empty, and not
  // even saveAsChosen may be reported.
  const auto out = services::SaveAsDialog(s());
  EXPECT_TRUE(out.ScratchText.empty());
  EXPECT_FALSE(out.baseSaved);
  EXPECT_TRUE(dialogs().texts().empty());
  EXPECT_TRUE(shell.events.empty());
}

// A base opened from text has no lock path and therefore no journal. Once saved as .kvr it must
// behave like any other base, so the test goes as far as appending a change and finding it in the
// .izm file beside the new base.
TEST_F(NewBases, ATextBaseSavedAsABaseGetsItsOwnJournal) {
  const std::string textBase = folder + "/import.txt";
  writeBytes(textBase,
             utf8ToCp1251("2,1,0,10,5,10\r\n5,1\r\n\"ФИО\",\"Вес\"\r\n0,\r\n\r\n\"Анна\",61\r\n\"Борис\",80.5\r\n"));
  w->open(textBase);
  ASSERT_EQ(w->base().RecordCount, 2);
  ASSERT_TRUE(s().journal.lockPath.empty());
  // The bytes are kept to show that the save left the imported text as it was, since the base came
  // from that file.
  const std::string text = readBytes(textBase);
  choose(folder + "/import.kvr", 1);
  ASSERT_TRUE(services::SaveAsDialog(s()).baseSaved);
  EXPECT_EQ(readBytes(textBase), text);
  EXPECT_EQ(s().journal.lockPath, folder + "/import.lck");
  EXPECT_EQ(cellText(OnDisk(folder + "/import.kvr").base().ValueTable(0, 2)), "Борис");
  EXPECT_TRUE(AppendChange(s(), "1,1,62"));
  EXPECT_THAT(readBytes(folder + "/import.izm"), HasSubstr("1,1,62"));
}

TEST_F(NewBases, SaveAsAsksBeforeTheCorrectedNameReplacesAnotherFile) {
  openBase();
  const std::string other = folder + "/other.kvr";
  writeBytes(other, "keep");
  // Answers are used up in the order the questions come: Ok goes to the message on the extension,
  // No to the question on replacing. The typed other.dat does not exist; the conflict arises only
  // when the name is corrected to other.kvr, so the check has to follow the correction.
  dialogs().answers = {Answer::Ok, Answer::No};
  choose(folder + "/other.dat", 1);
  EXPECT_FALSE(services::SaveAsDialog(s()).baseSaved);
  EXPECT_THAT(dialogs().texts(), ElementsAre("Неправильное расширение - ставлю стандартное",
                                             "Файл " + other + " уже существует. Заменить его?"));
  EXPECT_EQ(readBytes(other), "keep");
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
}

TEST_F(NewBases, AFailedSaveUnderANewNameKeepsTheBaseUnderItsOwn) {
  openBase();
  const std::string journal = s().journal.journalPath;
  // Stands in for the write call and fails as a full disk does, with -1 and errno set. The hook
  // belongs to this test's session, which SetUp builds anew, so it does not reach other tests.
  s().storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  choose(folder + "/copy.kvr", 1);
  EXPECT_FALSE(services::SaveAsDialog(s()).baseSaved);
  EXPECT_THAT(dialogs().texts(), ElementsAre("ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"));
  // No partial copy may remain, and the path and the journal must still be the old ones; otherwise
  // later changes would be logged for a base that was never written.
  EXPECT_FALSE(fs::exists(folder + "/copy.kvr"));
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
  EXPECT_EQ(s().journal.journalPath, journal);
}

// The program's folders lie under a hidden one, where a file manager does not look: a base
// of one's own is first proposed in the home folder.
TEST_F(NewBases, WithoutABaseTheDialogProposesANewNameInTheHomeFolder) {
  // Fixes the clock at 10:07, since the proposed name ends in the minute: NEW_BASE_7.
  s().setClock([] { return LocalDateTime{2026, 12, 15, 10, 7, 0}; });
  const std::string home = dir.file("home");
  fs::create_directories(home);
  // Sets HOME for one scope and puts the earlier value back in the destructor, also when an ASSERT
  // leaves the test early. An empty was means the variable was not set at all, which is restored
  // by unsetting it rather than by an empty value.
  struct HomeAt {
    std::optional<std::string> was;
    explicit HomeAt(const std::string& folder) {
      // The text is copied into a string before setenv runs, because the pointer from getenv may
      // no longer be valid once the variable changes.
      if (const char* h = std::getenv("HOME")) was = h;
      setenv("HOME", folder.c_str(), 1);
    }
    ~HomeAt() {
      if (was) setenv("HOME", was->c_str(), 1);
      else unsetenv("HOME");
    }
  };
  // With or without a slash at its end, the home folder must give a path with exactly one slash
  // before the name.
  for (const std::string& given : {home, home + "/"}) {
    const HomeAt at(given);
    dialogs().fileRequests.clear();
    services::SaveAsDialog(s());
    ASSERT_EQ(dialogs().fileRequests.size(), 1u);
    EXPECT_EQ(dialogs().fileRequests[0].fileName, home + "/NEW_BASE_7.kvr");
  }
  // Without a home folder, the program's own.
  const HomeAt nowhere(dir.file("no such folder"));
  dialogs().fileRequests.clear();
  services::SaveAsDialog(s());
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_EQ(dialogs().fileRequests[0].fileName, s().paths().programFolderSlash() + "NEW_BASE_7.kvr");
}

TEST_F(NewBases, TheExampleBaseIsCreatedAsANewEmptyBaseAndOpens) {
  // Built in memory only, with no file behind it. The counts and positions below are checked
  // before the save, because NewEmptyBase replaces this base with the one it reads back.
  services::BuildExampleBase(s());
  const Base& b = w->base();
  ASSERT_EQ(b.ParamCount, 14);
  EXPECT_EQ(b.RecordCount, 1);
  EXPECT_EQ(b.MenuRowCount, 100);
  EXPECT_EQ(b.PageCount, 1);
  EXPECT_EQ(b.PageNames.upper(), 40);
  EXPECT_EQ(cellText(b.ParamNames(4)), "пол (качество)");
  EXPECT_EQ(b.StateCounts(6), 3);
  EXPECT_EQ(b.ParamTypes(11), ParamType::DynamicDate);
  EXPECT_EQ(b.PageColumns(3, 1), 11);
  EXPECT_EQ(b.PageColumns(6, 1), 14);
  EXPECT_EQ(b.PositionValueHeight(10, 0), 4610);

  const std::string path = folder + "/example.kvr";
  choose(path, 1);
  services::NewEmptyBase(s());
  EXPECT_EQ(dialogs().shown.at(0).text, "Создать НОВУЮ ПУСТУЮ БАЗУ  - НАЗОВИТЕ и СОХРАНИТЕ её в НУЖНУЮ ПАПКУ");
  EXPECT_EQ(dialogs().shown.at(0).title, "СОЗДАТЬ");
  // 1 records that the question was accepted, even if the name is cancelled afterwards; 2 records
  // that the question itself was cancelled.
  EXPECT_EQ(s().storage.NewBaseCreated, 1);
  EXPECT_TRUE(dialogs().texts().size() == 1) << testing::PrintToString(dialogs().texts());
  // The order matters: the name is chosen and saved first, and the shell hears of an open base
  // only after that.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"saveAsChosen", "newBaseOpened"}));
  EXPECT_EQ(s().loadFlags.BaseOpened, 1);
  EXPECT_EQ(s().storage.paths.BasePath, path);
  EXPECT_EQ(cellText(s().programSettings.ProgramOptions(40)), path);
  EXPECT_EQ(s().baseSettings.ViewLockColumn, 7);

  // What was opened is the example again, read from its file.
  base_fixture::TestSession fresh;
  services::BuildExampleBase(fresh.session);
  const Base& e = fresh.base();
  const Base& o = w->base();
  ASSERT_EQ(o.ParamCount, 14);
  ASSERT_EQ(o.PageCount, 1);
  EXPECT_EQ(o.RecordCount, 0) << "a full save keeps no record without a name or an ID";
  // The load names parameter 0 and puts the ID and the date at the first two positions.
  for (int p = 1; p <= 14; ++p) {
    EXPECT_EQ(o.ParamTypes(p), e.ParamTypes(p)) << p;
    base_fixture::expectSameCell(o.ParamNames(p), e.ParamNames(p), "name");
    for (int k = 1; k <= 3; ++k) base_fixture::expectSameCell(o.StateNames(p, k), e.StateNames(p, k), "state");
    // The test on p stands in the loop condition, so for parameters 1 and 2 the body does not run;
    // their positions are set by the load and may differ from the example's.
    for (int page = 0; page <= 1 && p >= 3; ++page) EXPECT_EQ(o.PageColumns(p, page), e.PageColumns(p, page)) << p;
  }
  EXPECT_EQ(o.PageNames(1), "2 пункт динамика");
  EXPECT_EQ(o.PageKinds(1), 2);
  EXPECT_EQ(o.PageChartHeight(1), 2000);
  EXPECT_EQ(s().header.AutoIdOn, 1);
  EXPECT_EQ(s().header.CardFormEnabled, 1);
  EXPECT_EQ(s().baseSettings.DataBackOn, 1);

  // The settings a reader brings into range were saved in range: this workstation and any
  // other that reads the new base see the value editor's lists and the record lists as usual.
  OnDisk peer(path);
  for (const model::BaseSettings* c : {&s().baseSettings, &peer.t.session.baseSettings}) {
    EXPECT_EQ(c->PopupFontSize, 10);
    EXPECT_EQ(c->PopupRowHeight, 240);
    EXPECT_EQ(c->PopupColumnWidth, 5700);
    EXPECT_EQ(c->ListWindowSize.height, 3000);
    EXPECT_EQ(c->PopupRowsPerColumn, 40);
    EXPECT_EQ(c->TextClearLimit, 30);
    EXPECT_EQ(c->ExportLastParam, 14);
  }
}

// The folder is checked before anything is created: after a refusal there is no base file, no PIC
// folder, no open base and no ForceSave left on, while the example in memory keeps its 14
// parameters.
TEST_F(NewBases, ANewBaseInAFolderThatCannotBeWrittenCreatesNothing) {
  const std::string readOnly = folder + "/locked";
  fs::create_directories(readOnly);
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::remove);
  std::vector<std::string> folders{folder + "/missing", "/proc"};
  // Root ignores permission bits, so the folder without the write bit is a valid case only for an
  // ordinary user. The missing folder and /proc refuse root as well.
  if (::geteuid() != 0) folders.push_back(readOnly);
  for (const std::string& target : folders) {
    SCOPED_TRACE(target);
    // Each folder gets its own freshly built example, so the count of 14 checked at the end cannot
    // depend on the turn before.
    services::BuildExampleBase(s());
    dialogs().shown.clear();
    shell.events.clear();
    choose(target + "/new.kvr", 1);
    services::NewEmptyBase(s());
    EXPECT_THAT(dialogs().texts(),
                ElementsAre(HasSubstr("НОВУЮ ПУСТУЮ БАЗУ"), "Нет доступа на запись в папку базы данных " + target));
    EXPECT_FALSE(fs::exists(target + "/new.kvr"));
    EXPECT_FALSE(fs::exists(target + "/PIC"));
    EXPECT_EQ(s().loadFlags.BaseOpened, 0);
    EXPECT_EQ(s().storage.ForceSave, 0);
    EXPECT_EQ(s().baseSettings.ViewLockColumn, 0);
    EXPECT_EQ(w->base().ParamCount, 14);
  }
  fs::permissions(readOnly, fs::perms::owner_write, fs::perm_options::add);

  // A cancelled question asks for no name.
  dialogs().fileRequests.clear();
  dialogs().answers = {Answer::Cancel};
  services::NewEmptyBase(s());
  EXPECT_EQ(s().storage.NewBaseCreated, 2);
  EXPECT_TRUE(dialogs().fileRequests.empty());
}

TEST_F(NewBases, TheOfferOfANewBaseSavesReadsAndOpensItWithTheCardSettings) {
  services::BuildExampleBase(s());
  const std::string path = folder + "/offered.kvr";
  choose(path, 1);
  // No base is open at this point. One queued path is enough to carry the call through the
  // question, the save, the reading back and the opening.
  services::OfferNewBase(s(), nullptr);
  ASSERT_GE(dialogs().shown.size(), 2u);
  EXPECT_EQ(dialogs().shown[0].text, "Создать НОВУЮ БАЗУ ?");
  EXPECT_EQ(dialogs().shown[0].title, "База данных НЕ ЗАГРУЖЕНА");
  EXPECT_EQ(dialogs().shown[1].text, "Новая база данных - назовите и сохраните");
  EXPECT_EQ(s().storage.paths.BasePath, path);
  EXPECT_EQ(s().loadFlags.BaseOpened, 1);
  EXPECT_EQ(w->base().ParamCount, 14);
  EXPECT_TRUE(fs::exists(formSettingsPath(s(), "A_A")));

  // Cancelled at the name: the base open stays open.
  dialogs().shown.clear();
  services::OfferNewBase(s(), nullptr);
  EXPECT_EQ(s().storage.paths.BasePath, path);
  EXPECT_EQ(s().storage.ForceSave, 0);
}

// A line that starts with text makes a parameter, and an indented one a state of the parameter
// before it. Types follow from that: 0 with states, 7 for a date name without them, 5 for other
// names. States win over the name, so "Дата визита" with "утро" under it is 0. Counts include the
// two fixed parameters, hence 2 for an empty clipboard and 3 for a single name. Leading spaces are
// stripped from a state but a leading TAB stays, while a line of TABs alone becomes an empty
// state.
TEST(Questionnaire, ClipboardLinesMakeParametersAndStates) {
  const struct {
    const char* name;
    std::string text;
    int params;
    std::vector<std::string> names;  // of parameters 3 on
    std::vector<std::int16_t> types;
    std::vector<std::vector<std::string>> states;
  } cases[] = {
      {"indented states", "Пол\r\n  Мужской\r\n  Женский\r\n", 3, {"Пол"}, {0}, {{"Мужской", "Женский"}}},
      {"TAB-indented states keep the TAB",
       "Пол\r\n\tМужской\r\n\tЖенский\r\n",
       3,
       {"Пол"},
       {0},
       {{"\tМужской", "\tЖенский"}}},
      {"a TAB inside a name is kept", "Пол\tпациента  \r\nВес\r\n", 4, {"Пол\tпациента", "Вес"}, {5, 5}, {{}, {}}},
      {"a date name", "Дата визита\r\n", 3, {"Дата визита"}, {7}, {{}}},
      {"a date name with states", "Дата визита\r\n  утро\r\n", 3, {"Дата визита"}, {0}, {{"утро"}}},
      {"the last line without a line end counts", "Пол\r\n  муж\r\n  жен", 3, {"Пол"}, {0}, {{"муж", "жен"}}},
      {"LF line ends", "Пол\n  муж\nВес\n", 4, {"Пол", "Вес"}, {0, 5}, {{"муж"}, {}}},
      {"a blank state keeps its place", "Пол\r\n  муж\r\n   \r\n  жен\r\n", 3, {"Пол"}, {0}, {{"муж", "", "жен"}}},
      {"a line of TABs is no parameter", "Пол\r\n\t\t\r\n  муж\r\n", 3, {"Пол"}, {0}, {{"", "муж"}}},
      {"states before any name belong to none", "  муж\r\nПол\r\n", 3, {"Пол"}, {5}, {{}}},
      {"an empty clipboard", "", 2, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Base for each case, so states and names of a longer case cannot show up in a shorter
    // one.
    Base b;
    b.ParamReserve = Cell::number(10);
    b.MenuRowReserve = 10;
    services::buildQuestionnaire(b, c.text);
    ASSERT_EQ(b.ParamCount, c.params);
    EXPECT_EQ(b.RecordCount, 1);
    EXPECT_EQ(cellText(b.ValueTable(0, 1)), "Первая запись");
    EXPECT_EQ(cellText(b.ParamNames(1)), "№ ID");
    EXPECT_EQ(b.ParamTypes(1), ParamType::Text);
    EXPECT_EQ(cellText(b.ParamNames(2)), "дата");
    EXPECT_EQ(b.ParamTypes(2), ParamType::Date);
    EXPECT_TRUE(b.StateNames(2, 1).isEmpty());
    EXPECT_EQ(b.PageNames(0), "1 пункт меню");
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      // Parameters 1 and 2 are the ID and the date, so the first name from the clipboard is number
      // 3. On page 0 it also stands at position 3.
      const int p = static_cast<int>(i) + 3;
      EXPECT_EQ(cellText(b.ParamNames(p)), c.names[i]);
      EXPECT_EQ(b.ParamTypes(p), c.types[i]);
      EXPECT_EQ(b.PageColumns(p, 0), p);
      EXPECT_EQ(b.StateCounts(p), static_cast<int>(c.states[i].size()));
      // States are numbered from 1, so list item 0 is compared with state 1. The blank line in
      // "муж, blank, жен" keeps number 2, which leaves "жен" at 3.
      for (std::size_t k = 0; k < c.states[i].size(); ++k)
        EXPECT_EQ(cellText(b.StateNames(p, static_cast<int>(k) + 1)), c.states[i][k]);
    }
  }

  // The list of states has to grow with the text: 95 states give 105 menu rows, ten more than
  // needed, and none of the states is cut off.
  std::string many = "Диагноз\r\n";
  for (int k = 1; k <= 95; ++k) many += "  вариант " + std::to_string(k) + "\r\n";
  Base b;
  services::buildQuestionnaire(b, many);
  EXPECT_EQ(b.MenuRowCount, 105);
  EXPECT_EQ(b.StateCounts(3), 95);
}

TEST_F(NewBases, AQuestionnaireFromTheClipboardIsSavedReadAndOpened) {
  openBase();
  TextOnClipboard clipboard;
  clipboard.held = "Пол\r\n  Мужской\r\n  Женский\r\nДата визита\r\n";

  // Cancelled at the name: the base in memory stays.
  services::InstallCardFromClipboard(s(), clipboard);
  EXPECT_EQ(w->base().RecordCount, 3);
  EXPECT_EQ(cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(s().storage.paths.BasePath, basePath);
  EXPECT_TRUE(shell.events.empty());

  dialogs().shown.clear();
  const std::string path = folder + "/anketa/visit.kvr";
  // The target folder is made here, as a new base is refused in a folder that does not exist.
  fs::create_directories(folder + "/anketa");
  choose(path, 1);
  services::InstallCardFromClipboard(s(), clipboard);
  EXPECT_THAT(dialogs().texts(), ElementsAre(" Установить анкету из WORD взятую по команде <COPY>или<КОПИЯ>",
                                             "Установка прошла успешно - теперь сохраните базу в отдельную папку",
                                             HasSubstr("Установите (скорректируйте) ТИП параметров")));
  // Installing ends in questionnaireInstalled and not in newBaseOpened, so the shell can tell the
  // two apart.
  EXPECT_EQ(shell.events, (std::vector<std::string>{"saveAsChosen", "questionnaireInstalled"}));
  EXPECT_EQ(s().storage.paths.BasePath, path);
  const Base& b = w->base();
  ASSERT_EQ(b.ParamCount, 4);
  // The record survives the save because the parser names it "Первая запись"; the nameless record
  // of the example base is dropped by the same kind of save.
  EXPECT_EQ(b.RecordCount, 1);
  EXPECT_EQ(cellText(b.ParamNames(3)), "Пол");
  EXPECT_EQ(b.ParamTypes(3), ParamType::Quality);
  EXPECT_EQ(b.StateCounts(3), 2);
  EXPECT_EQ(b.ParamTypes(4), ParamType::Date);
  EXPECT_EQ(s().header.CardFormEnabled, 1);
  EXPECT_EQ(OnDisk(basePath).base().RecordCount, 3) << "the base open before is untouched";
}

// A questionnaire is a new base: it is proposed a name beside the open base, and neither the
// open base nor one of its companions can be chosen for it.
TEST_F(NewBases, AQuestionnaireIsProposedANewNameAndIsNeverWrittenOverTheOpenBase) {
  openBase();
  const std::string bytes = readBytes(basePath);
  TextOnClipboard clipboard;
  clipboard.held = "Пол\r\n  Мужской\r\n  Женский\r\n";
  const std::string exitCopy = exitCopyPath(s());
  // An empty path in the queue would count as a cancelled dialog, and the exit copy's case would
  // then test nothing.
  ASSERT_FALSE(exitCopy.empty());
  const struct {
    const char* name;
    std::string chosen;
    int filter;
    // The file the refusal names, which is the result of correcting the chosen name. The journal's
    // name and the .txt name both turn into the open base's own path, so the check has to look at
    // the corrected name.
    std::string refused;
  } cases[] = {
      {"the open base", basePath, 1, basePath},
      {"the open base without the network", basePath, 2, basePath},
      {"the open base's journal", stem(".izm"), 1, basePath},
      {"a text name with a full filter", stem(".txt"), 1, basePath},
      {"the automatic copy", stem("_av.kvr"), 1, stem("_av.kvr")},
      {"the exit copy", exitCopy, 1, exitCopy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs().shown.clear();
    choose(c.chosen, c.filter);
    services::InstallCardFromClipboard(s(), clipboard);
    const std::vector<std::string> shown = dialogs().texts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(
        shown.back(),
        "Файл " + c.refused + " - файл открытой базы данных или её служебный файл: новую базу в него записать нельзя");
    EXPECT_EQ(readBytes(basePath), bytes);
    // The open base exists of course, so absence is asked only of the copies, which must not be
    // created by the refused save.
    if (c.refused != basePath) { EXPECT_FALSE(fs::exists(c.refused)); }
    EXPECT_EQ(s().storage.paths.BasePath, basePath);
    EXPECT_EQ(w->base().RecordCount, 3);
    EXPECT_EQ(cellText(w->base().ParamNames(1)), "Сумма");
  }

  // The name proposed is a new file in the base's folder, and accepted it takes the questionnaire.
  dialogs().fileRequests.clear();
  // Cancelled again for want of a path, but the request is recorded, and with it the name that was
  // proposed.
  services::InstallCardFromClipboard(s(), clipboard);
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  const std::string proposed = dialogs().fileRequests[0].fileName;
  EXPECT_EQ(proposed, stem("_анкета.kvr"));
  // Occupies the proposed name. The next proposal has to step aside to _анкета2 instead of
  // offering to overwrite this file.
  writeBytes(proposed, "занято");
  dialogs().fileRequests.clear();
  services::InstallCardFromClipboard(s(), clipboard);
  ASSERT_EQ(dialogs().fileRequests.size(), 1u);
  EXPECT_EQ(dialogs().fileRequests[0].fileName, stem("_анкета2.kvr"));
  choose(stem("_анкета2.kvr"), 1);
  services::InstallCardFromClipboard(s(), clipboard);
  EXPECT_EQ(s().storage.paths.BasePath, stem("_анкета2.kvr"));
  EXPECT_EQ(w->base().RecordCount, 1);
  EXPECT_EQ(cellText(w->base().ParamNames(3)), "Пол");
  EXPECT_EQ(readBytes(basePath), bytes);
}

TEST_F(NewBases, TheOpenDialogTellsOfAMissingFile) {
  choose(folder + "/missing.kvr", 1);
  // A missing file gives the same empty path as a cancelled dialog; the message is what sets the
  // two apart.
  EXPECT_TRUE(FileDialog(s(), kOpenFileDialog, "", "t", "f", 1).path.empty());
  EXPECT_THAT(dialogs().texts(), ElementsAre("Не вижу базу с таким именем"));

  // A save dialog keeps the base folder where the base is.
  openBase();
  const std::string baseFolder = s().storage.paths.BaseFolder;
  // The chosen file lies in another folder: ChosenPath follows it, BaseFolder must not.
  choose(dir.file("elsewhere/doc.xls"), 1);
  EXPECT_EQ(FileDialog(s(), kSaveFileDialog, "", "t", "f", 1).path, dir.file("elsewhere/doc.xls"));
  EXPECT_EQ(s().storage.ChosenPath, dir.file("elsewhere/doc.xls"));
  EXPECT_EQ(s().storage.paths.BaseFolder, baseFolder);
}

TEST_F(NewBases, AnEmptyBaseHasNoRecordsAndACancelledNameKeepsTheOpenBaseWhole) {
  openBase();
  const std::string before = readBytes(basePath);
  const std::string path = folder + "/empty.kvr";
  // The name cancelled: the records, names and types in memory are the open base's.
  dialogs().files.push_back({});
  // The callback edits the new base before it is saved. The name is cancelled after that, so its
  // edits to parameter 1 and to the type of parameter 2 have to be undone along with the emptied
  // records.
  services::NewEmptyBase(s(), [](Base& b) {
    b.ParamNames(1) = Cell::text("Число-1");
    b.ParamTypes(2) = ParamType::Number;
  });
  EXPECT_EQ(s().storage.NewBaseCreated, 1);
  EXPECT_EQ(w->base().RecordCount, 3);
  EXPECT_EQ(w->base().ValueTable(1, 3).asNumber(), 30);
  EXPECT_EQ(cellText(w->base().ParamNames(1)), "Сумма");
  EXPECT_EQ(w->base().ParamTypes(2), ParamType::Quality);
  EXPECT_FALSE(fs::exists(path));

  choose(path, 1);
  services::NewEmptyBase(s(), [](Base& b) { b.ParamNames(1) = Cell::text("Число-1"); });
  EXPECT_EQ(s().storage.paths.BasePath, path);
  // Read back from the new file to show that the callback's name was saved and not merely left in
  // memory, and that no record came over from the base open before.
  OnDisk made(path);
  EXPECT_EQ(made.base().RecordCount, 0);
  EXPECT_EQ(cellText(made.base().ParamNames(1)), "Число-1");
  EXPECT_EQ(w->base().RecordCount, 0);
  EXPECT_EQ(readBytes(basePath), before);
}

}  // namespace
