// A new user's first road: a base made from a workbook of 20 people through the real windows
// (the File menu's create command, the new-base window, the import window with its workbook
// panel and file dialog, the three steps, the save dialog), then the card command and its
// "Д О Б А В И Т Ь" with the save-changes dialog, which end on the card. The program reads its
// locale itself, so each walk runs in a child run of this test program under ru_RU.UTF-8 or
// C.UTF-8; the base file is read back after that program has ended.
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "design/forms/ANKstart.h"
#include "display_fixture.h"
#include "real_file_dialogs.h"
#include "exchange/forms/NEW_BASE.h"
#include "exchange/forms/frmIMPORT1.h"
#include "exchange/table_import.h"
#include "model/base.h"
#include "model/base_file.h"
#include "model/clock.h"
#include "platform/input.h"
#include "settings/forms/TEXsave.h"
#include "shell/forms/A_KVERON.h"
#include "support/screenshots.h"

namespace main_road_import {

namespace fs = std::filesystem;

// The folder of a child's walk: the workbook in it, the new base written into it.
constexpr const char* kWalkFolderVariable = "VORTELA_MAIN_ROAD_IMPORT_FOLDER";
constexpr const char* kWorkbookName = "люди.xlsx";
constexpr const char* kBaseName = "Люди.kvr";

struct Person {
  const char* surname;
  const char* firstName;
  const char* sex;
  int year, month, day;
  double weight;
  const char* town;
};

const Person kPeople[] = {
    {"Иванов", "Иван", "муж", 1979, 1, 20, 81.5, "Тула"},
    {"Петрова", "Мария", "жен", 1985, 11, 3, 62.25, "Великий Новгород"},
    {"Сидоров", "Пётр", "муж", 1990, 2, 28, 77.0, "Тверь"},
    {"Кузнецова", "Анна", "жен", 1972, 7, 14, 58.4, "Орёл"},
    {"Смирнов", "Алексей", "муж", 2001, 12, 31, 90.1, "Тула"},
    {"Попова", "Елена", "жен", 1968, 3, 8, 70.75, "Тверь"},
    {"Васильев", "Дмитрий", "муж", 1995, 5, 9, 84.3, "Псков"},
    {"Соколова", "Ольга", "жен", 1983, 9, 1, 55.5, "Великий Новгород"},
    {"Михайлов", "Сергей", "муж", 1977, 4, 12, 102.6, "Орёл"},
    {"Новикова", "Татьяна", "жен", 1999, 6, 22, 49.8, "Тула"},
    {"Фёдоров", "Андрей", "муж", 1988, 10, 17, 73.2, "Псков"},
    {"Морозова", "Наталья", "жен", 1964, 8, 30, 66.6, "Тверь"},
    {"Волков", "Николай", "муж", 1959, 1, 1, 88.05, "Тула"},
    {"Алексеева", "Ирина", "жен", 1993, 2, 14, 60.0, "Орёл"},
    {"Лебедев", "Михаил", "муж", 2004, 3, 19, 69.9, "Великий Новгород"},
    {"Семёнова", "Юлия", "жен", 1981, 12, 5, 57.35, "Псков"},
    {"Егоров", "Иван", "муж", 1975, 11, 11, 95.45, "Тверь"},
    {"Павлова", "Анна", "жен", 1997, 4, 27, 52.1, "Тула"},
    {"Козлов", "Владимир", "муж", 1966, 6, 6, 79.95, "Орёл"},
    {"Степанова", "Мария", "жен", 2000, 1, 29, 63.7, "Псков"},
};
constexpr int kPeopleCount = static_cast<int>(sizeof kPeople / sizeof kPeople[0]);
const char* const kHeader[] = {"ФИО", "Имя", "Пол", "Дата рождения", "Вес", "Город"};

// The workbook a spreadsheet program would save: texts, numbers with decimals, and birth
// dates as date cells in a date format.
void writePeopleWorkbook(const std::string& path) {
  lxw_workbook* wb = workbook_new(path.c_str());
  ASSERT_NE(wb, nullptr);
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Люди");
  lxw_format* date = workbook_add_format(wb);
  format_set_num_format(date, "dd.mm.yyyy");
  for (int c = 0; c < 6; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), kHeader[c], nullptr);
  for (int r = 0; r < kPeopleCount; ++r) {
    const Person& p = kPeople[r];
    const auto row = static_cast<lxw_row_t>(r + 1);
    worksheet_write_string(ws, row, 0, p.surname, nullptr);
    worksheet_write_string(ws, row, 1, p.firstName, nullptr);
    worksheet_write_string(ws, row, 2, p.sex, nullptr);
    lxw_datetime born{p.year, static_cast<std::uint8_t>(p.month), static_cast<std::uint8_t>(p.day), 0, 0, 0};
    worksheet_write_datetime(ws, row, 3, &born, date);
    worksheet_write_number(ws, row, 4, p.weight, nullptr);
    worksheet_write_string(ws, row, 5, p.town, nullptr);
  }
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// What the walk saw, in order: the messages ("message: <text>") and the file dialogs
// ("file dialog"); files are chosen in Qt's own dialog, messages are answered with OK.
struct WalkDialogs : display_test::RealFileDialogs {
  std::vector<std::string> log;
  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override {
    log.push_back("message: " + text);
    return RealFileDialogs::message(text, buttons, title, icon);
  }
  model::FileDialogResult fileDialog(const model::FileDialogRequest& request) override {
    log.push_back("file dialog");
    return RealFileDialogs::fileDialog(request);
  }
};

void clickOn(QWidget& w) { testing_support::click(w, w.rect().center()); }

// A picture of a window for a person to look at, when VORTELA_SCREENSHOTS names a folder.
void shot(QWidget& w, const char* name) {
  if (const auto path = testing_support::screenshotPath(std::string("main_road_") + name))
    w.window()->grab().save(QString::fromStdString(*path));
}

// A box's text replaced as a user does: a click, Ctrl+A, the new text typed.
void retype(QLineEdit& box, const QString& text) {
  clickOn(box);
  box.setFocus();
  QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
  QApplication::sendEvent(&box, &all);
  testing_support::typeOnX11(box, text);
}

using display_test::chooseInDialog;

// The program of the walk: started with no base, as on a user's first day.
struct MainRoadImportWalk : display_test::ProgramOnDisplay {
  WalkDialogs walk;
  std::string folder;

  void SetUp() override {
    const char* given = std::getenv(kWalkFolderVariable);
    if (given == nullptr) GTEST_SKIP() << "run by MainRoadImport under a locale of its own";
    folder = given;
    programDialogs = &walk;
    ProgramOnDisplay::SetUp();
  }
  template <class F>
  F* find() {
    return static_cast<F*>(windows().find(F::ClassName));
  }
  void startWithoutBase() {
    startProgramWith("", false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(mainWindow() && mainWindow()->isVisible());
    settle(*mainWindow());
  }
};

TEST_F(MainRoadImportWalk, AWorkbookBecomesACardBase) {
  startWithoutBase();
  ASSERT_FALSE(HasFatalFailure());
  // The program's own reading of the locale gives a date separator a date reads back with.
  EXPECT_EQ(session().formats.dateSeparator, '.');
  auto* main = static_cast<shell::A_KVERON*>(mainWindow());

  // Файл → "СОЗДАТЬ - I M P O R T - создать новую БД".
  platform::MenuItem* file = main->menuItem("mnuDatabase");
  platform::MenuItem* create = main->menuItem("COZD");
  ASSERT_TRUE(file && create && create->visible());
  QMenuBar& bar = main->menuBar();
  testing_support::click(bar, bar.actionGeometry(file->action()).center());
  QMenu* menu = file->menu();
  ASSERT_TRUE(display_test::waitFor([&] { return menu->isVisible(); }));
  testing_support::click(*menu, menu->actionGeometry(create->action()).center());
  ASSERT_TRUE(
      display_test::waitFor([&] { return find<exchange::NEW_BASE>() && find<exchange::NEW_BASE>()->isVisible(); }));

  // "Установить таблицу Excel по шагам", then the workbook panel of the import window.
  clickOn(find<exchange::NEW_BASE>()->B_Exl());
  ASSERT_TRUE(
      display_test::waitFor([&] { return find<exchange::frmIMPORT1>() && find<exchange::frmIMPORT1>()->isVisible(); }));
  exchange::frmIMPORT1& im = *find<exchange::frmIMPORT1>();
  settle(im);
  clickOn(im.M19());
  ASSERT_TRUE(im.IIMPP().isVisible());

  // The file dialog opens on the workbooks the import reads, .xlsx among them.
  const std::string workbook = folder + "/" + kWorkbookName;
  QString filterShown;
  bool workbookListed = false;
  walk.onFileDialog = [&](QFileDialog& d) {
    filterShown = d.selectedNameFilter();
    // The dialog opens in the folder the program was started from, which holds the workbook.
    QAbstractItemView* list = d.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (list == nullptr || !list->isVisible()) list = d.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (list != nullptr) {
      workbookListed = display_test::waitFor([&] {
        const QModelIndex root = list->rootIndex();
        for (int r = 0; r < list->model()->rowCount(root); ++r)
          if (list->model()->index(r, 0, root).data().toString() == QString::fromUtf8(kWorkbookName)) return true;
        return false;
      });
    }
    shot(d, "import_file_dialog");
    chooseInDialog(d, QString::fromStdString(workbook));
  };
  clickOn(im.Cmd3());
  EXPECT_TRUE(filterShown.endsWith(QStringLiteral("(*.xlsx *.xls)"))) << filterShown.toStdString();
  EXPECT_TRUE(workbookListed) << "the .xlsx is not listed in the file dialog";
  ASSERT_EQ(im.Text9().text(), workbook);

  const QString lastRow = QString::number(kPeopleCount + 1);
  retype(im.Tstr1(), QStringLiteral("1"));
  retype(im.Tstr2(), lastRow);
  retype(im.Tstb1(), QStringLiteral("1"));
  retype(im.Tstb2(), QStringLiteral("6"));
  EXPECT_EQ(im.Tstr2().text(), lastRow.toStdString());
  clickOn(im.imppt());
  ASSERT_EQ(im.import().ImportStep(), 1) << testing::PrintToString(walk.log);
  EXPECT_EQ(im.Grid4().textMatrix(1, 4), "Дата рождения");
  EXPECT_EQ(im.Grid4().textMatrix(2, 1), "Иванов");

  // Step 2: the birth dates are dates, the weights numbers.
  clickOn(im.Command8());
  ASSERT_EQ(im.import().ImportStep(), 2);
  shot(im, "import_step2");
  EXPECT_EQ(im.Grid4().textMatrix(0, 4), " 3 дата");
  EXPECT_EQ(im.Grid4().textMatrix(0, 5), " 4 число");

  // Step 3: the success is told, then the save dialog takes the new base's name.
  walk.log.clear();
  const std::string made = folder + "/" + kBaseName;
  walk.onFileDialog = [&](QFileDialog& d) { chooseInDialog(d, QString::fromStdString(made)); };
  clickOn(im.Command8());
  ASSERT_TRUE(display_test::waitFor([&] { return session().storage.paths.BasePath == made; }))
      << testing::PrintToString(walk.log);
  ASSERT_GE(walk.log.size(), 2u);
  EXPECT_EQ(walk.log[0], std::string("message: ") + exchange::kImportDoneText);
  EXPECT_EQ(walk.log[1], "file dialog");
  EXPECT_TRUE(display_test::waitFor([&] { return find<exchange::frmIMPORT1>() == nullptr; }));

  // The card command: the base lacks the ID and date parameters, so they are added first.
  QWidget* cardCommand = nullptr;
  ASSERT_TRUE(display_test::waitFor([&] {
    for (const char* name : {"MENU(0)", "lm3(0)"})
      if (QWidget* w = main->control(name); w && w->isVisible()) cardCommand = w;
    return cardCommand != nullptr;
  })) << "no card command is shown";
  clickOn(*cardCommand);
  ASSERT_TRUE(display_test::waitFor([&] { return find<design::ANKstart>() && find<design::ANKstart>()->isVisible(); }));
  settle(*find<design::ANKstart>());
  walk.log.clear();
  clickOn(find<design::ANKstart>()->CAnk());
  ASSERT_TRUE(
      display_test::waitFor([&] { return find<settings::TEXsave>() && find<settings::TEXsave>()->isVisible(); }));
  settings::TEXsave& save = *find<settings::TEXsave>();
  settle(save);
  clickOn(save.SOXP(0));
  // The card opens once the save-changes dialog is gone.
  EXPECT_TRUE(display_test::waitFor([&] {
    platform::Form* card = windows().find("A_A");
    return find<settings::TEXsave>() == nullptr && card && card->isVisible();
  })) << testing::PrintToString(walk.log);
  if (platform::Form* card = windows().find("A_A")) shot(*card, "card_after_add");
  EXPECT_EQ(session().base.ParamTypes(1), model::ParamType::Text);
  EXPECT_EQ(session().base.ParamTypes(2), model::ParamType::Date);
}

// The parent: the workbook, one child walk per locale, and the base file read back.
struct MainRoadImport : ::testing::Test {
  testing_support::TempDir dir;

  static bool localeExists(const char* name) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const bool exists = std::setlocale(LC_ALL, name) != nullptr;
    std::setlocale(LC_ALL, before.c_str());
    return exists;
  }

  void walkUnder(const char* locale) {
    SCOPED_TRACE(locale);
    ASSERT_TRUE(localeExists(locale)) << locale << " is missing: scripts/install-deps generates it";
    const std::string folder = dir.file(std::string("walk-") + locale);
    fs::create_directories(folder);
    writePeopleWorkbook(folder + "/" + kWorkbookName);
    ASSERT_FALSE(HasFatalFailure());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES"}) env.remove(name);
    env.insert(QStringLiteral("LANG"), QString::fromLatin1(locale));
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    env.insert(QString::fromLatin1(kWalkFolderVariable), QString::fromStdString(folder));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(QString::fromStdString(folder));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=MainRoadImportWalk.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(child.waitForStarted(display_test::kHangLimit));
    const bool ended = child.waitForFinished(120000);
    const std::string output = child.readAll().toStdString();
    ASSERT_TRUE(ended) << output;
    ASSERT_EQ(child.exitCode(), 0) << output;
    ASSERT_EQ(output.find("[  SKIPPED ]"), std::string::npos) << output;

    // The base as the program left it in its file.
    base_fixture::TestSession t;
    model::ReadDatabase(t.session, folder + "/" + kBaseName);
    ASSERT_EQ(t.session.storage.ReadFailed, 0);
    const model::Base& b = t.base();
    ASSERT_EQ(b.ParamCount, 7);
    ASSERT_EQ(b.RecordCount, kPeopleCount);
    const char* const names[] = {"ID_№", "дата", "Имя", "Пол", "Дата рождения", "Вес", "Город"};
    const std::int16_t types[] = {model::ParamType::Text,    model::ParamType::Date, model::ParamType::Quality,
                                  model::ParamType::Quality, model::ParamType::Date, model::ParamType::Number,
                                  model::ParamType::Quality};
    for (int p = 1; p <= 7; ++p) {
      EXPECT_EQ(model::cellText(b.ParamNames(p)), names[p - 1]) << p;
      EXPECT_EQ(b.ParamTypes(p), types[p - 1]) << p;
    }
    auto state = [&](int p, int r) {
      const model::Cell& v = b.ValueTable(p, r);
      if (!v.isNumber()) return std::string("(no state)");
      return model::cellText(b.StateNames(p, static_cast<int>(v.asNumber())));
    };
    for (int r = 1; r <= kPeopleCount; ++r) {
      SCOPED_TRACE(r);
      const Person& person = kPeople[r - 1];
      EXPECT_EQ(model::cellText(b.ValueTable(0, r)), person.surname);
      EXPECT_TRUE(b.ValueTable(1, r).isEmpty());
      EXPECT_TRUE(b.ValueTable(2, r).isEmpty());
      EXPECT_EQ(state(3, r), person.firstName);
      EXPECT_EQ(state(4, r), person.sex);
      EXPECT_EQ(b.ValueTable(5, r).asNumber(), model::dayNumber(person.year, person.month, person.day));
      EXPECT_EQ(b.ValueTable(6, r).asNumber(), person.weight);
      EXPECT_EQ(state(7, r), person.town);
    }
    // The date column keeps no states.
    for (int k = 1; k <= b.MenuRowCount; ++k) EXPECT_TRUE(b.StateNames(5, k).isEmpty()) << k;
    // The card's first page lists every imported parameter in its order, the first two of
    // the workbook included.
    std::vector<int> listed;
    for (int k = 3; k <= b.ParamCount && b.PageColumns(k, 0) != 0; ++k) listed.push_back(b.PageColumns(k, 0));
    EXPECT_EQ(listed, (std::vector<int>{3, 4, 5, 6, 7}));
  }
};

TEST_F(MainRoadImport, AWorkbookOfTwentyPeopleUnderTheRussianLocale) { walkUnder("ru_RU.UTF-8"); }

TEST_F(MainRoadImport, AWorkbookOfTwentyPeopleUnderTheCLocale) { walkUnder("C.UTF-8"); }

}  // namespace main_road_import
