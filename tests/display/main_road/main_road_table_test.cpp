// The table editor on a real X display under the window manager, driven through the X server
// with xdotool as a user drives it (the pointer, the keys of the US and Russian layouts): rows
// sorted, a column inserted, named in the names row, given its type and typed into, the window
// closed through its save dialog, and the base file read back after the program ended; the
// picture window of a cell, and the state grid at the window's normal size and maximised.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "display_fixture.h"
#include "model/base.h"
#include "model/base_file.h"
#include "model/cp1251.h"
#include "pictures/forms/KACH_PicT.h"
#include "platform/more_controls.h"
#include "platform/units.h"
#include "settings/forms/TEXsave.h"
#include "support/base_builder.h"
#include "table/forms/TEXBASE.h"
#include "table/state.h"

namespace main_road_table {

using display_test::waitFor;

// xdotool with its arguments, the program's events running meanwhile, and then the events it
// sent; a call that hangs is stopped and fails.
bool xdo(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForStarted(display_test::kHangLimit)) return false;
  if (!waitFor([&] { return p.state() == QProcess::NotRunning; })) {
    p.kill();
    p.waitForFinished(1000);
    ADD_FAILURE() << "xdotool did not end: " << args.join(' ').toStdString();
    return false;
  }
  display_test::runPendingEvents();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The pointer to a point of the screen and its left button clicked there. (The pointer is
// moved without waiting for its motion: a move to where it already is never reports one.)
bool clickAtScreen(QPoint g) {
  return xdo({"mousemove", QString::number(g.x()), QString::number(g.y()), "click", "1"});
}
bool clickAt(QWidget& w, QPoint at) { return clickAtScreen(w.mapToGlobal(at)); }
bool clickOn(QWidget& w) { return clickAt(w, w.rect().center()); }

// The centre of a grid's cell on the screen: a fixed row's in the grid's top header, a
// body cell's in its viewport.
QPoint cellOnScreen(platform::FlexGrid& g, int row, int col) {
  QHeaderView* top = g.horizontalHeader();
  const int c = col - g.fixedCols();
  const int x = top->sectionViewportPosition(c) + top->sectionSize(c) / 2;
  if (row < g.fixedRows()) {
    int y = 0;
    for (int r = 0; r < row; ++r) y += platform::twipsToPixels(g.rowHeight(r));
    return top->viewport()->mapToGlobal(QPoint(x, y + platform::twipsToPixels(g.rowHeight(row)) / 2));
  }
  const QRect cell = g.visualRect(g.model()->index(row - g.fixedRows(), c));
  return g.viewport()->mapToGlobal(cell.center());
}
bool clickCell(platform::FlexGrid& g, int row, int col) { return clickAtScreen(cellOnScreen(g, row, col)); }

// True once a box of the program's active window has the focus and the X server sends the
// keys to that window.
bool keyboardTaken() {
  const bool taken = display_test::waitFor(
      [] { return QApplication::focusWidget() != nullptr && display_test::keysGoTo(*QApplication::focusWidget()); });
  EXPECT_TRUE(taken) << "no window of the program takes the keys; " << display_test::whereTheKeysGo();
  return taken;
}

// Text typed on the keyboard once a box takes it: the Russian layout for Cyrillic letters, the
// US one otherwise.
bool typeKeys(const QString& text) {
  if (!keyboardTaken()) return false;
  const bool cyrillic = text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")));
  if (cyrillic) QProcess::execute(QStringLiteral("setxkbmap"), {"-layout", "ru,us"});
  display_test::runPendingEvents();
  const bool ok = xdo({"type", "--delay", "12", text});
  if (cyrillic) QProcess::execute(QStringLiteral("setxkbmap"), {"-layout", "us,ru"});
  return ok;
}
bool pressKey(const char* key) { return keyboardTaken() && xdo({"key", key}); }

// With VORTELA_SCREENSHOTS naming a folder, the screen is saved there as a picture.
void screenshot(const char* name) {
  const QString folder = qEnvironmentVariable("VORTELA_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name + ".png");
}

const std::vector<std::string> kPeople = {
    "Смирнов", "Иванов", "Кузнецов", "Попов",   "Васильев", "Петров", "Соколов", "Михайлов", "Новиков",  "Фёдоров",
    "Морозов", "Волков", "Алексеев", "Лебедев", "Семёнов",  "Егоров", "Павлов",  "Козлов",   "Степанов", "Николаев"};
constexpr const char* kReloadText = "ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ";

// The messages recorded; a question whether to try a failed write again is answered
// "Отмена", so that a write that can never succeed ends.
struct GivingUpDialogs : testing_support::RecordingDialogs {
  model::Answer message(const std::string& text, model::Buttons buttons, const std::string& title,
                        model::Icon icon) override {
    const model::Answer a = RecordingDialogs::message(text, buttons, title, icon);
    return buttons == model::Buttons::RetryCancel ? model::Answer::Cancel : a;
  }
};

struct MainRoadTable : display_test::ProgramOnDisplay {
  GivingUpDialogs said;
  void SetUp() override {
    programDialogs = &said;
    ProgramOnDisplay::SetUp();
    if (HasFatalFailure()) return;
    writePeople();
  }
  // A test stopped halfway leaves its changes unsaved: the program's end then asks nobody.
  void TearDown() override {
    if (program) program->storage.TableStructureEdited = 0;
    ProgramOnDisplay::TearDown();
  }

  // Twenty people by eight parameters, five spare parameter slots.
  void writePeople() {
    testing_support::BaseBuilder b;
    b.counts(static_cast<std::int32_t>(kPeople.size()), 8, 4).reserves(100, 5, 10);
    b.param(0, "ФИО", model::ParamType::Text);
    b.param(1, "ID", model::ParamType::Text).param(2, "Пол", model::ParamType::Quality);
    b.states(2, {"м", "ж"});
    b.param(3, "Дата", model::ParamType::Date).param(4, "Вес", model::ParamType::Number);
    b.param(5, "Рост", model::ParamType::Number).param(6, "Город", model::ParamType::Text);
    b.param(7, "Фото", model::ParamType::Picture).param(8, "Разряд", model::ParamType::Number);
    b.names(kPeople);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < kPeople.size(); ++i) ids.push_back("A" + std::to_string(101 + i));
    b.texts(1, ids);
    std::vector<double> weights;
    for (std::size_t i = 0; i < kPeople.size(); ++i) weights.push_back(60 + static_cast<double>(i));
    b.numbers(4, weights).saved();
    b.write(
        basePath, model::Paths(root), [] { return display_test::kDisplayNow; },
        [](model::Session& s) { s.baseSettings.NoSaveBackup = 1; });
  }

  table::TEXBASE& openTable() {
    auto* t = static_cast<table::TEXBASE*>(windows().load(table::TEXBASE::ClassName));
    EXPECT_NE(t, nullptr);
    t->Show();
    settle(*t);
    t->activateWindow();
    EXPECT_TRUE(waitFor([&] { return t->isActiveWindow(); })) << "the table is not the active window";
    return *t;
  }

  // A menu of the table's menu bar opened by the pointer, and one of its items clicked.
  bool chooseMenu(table::TEXBASE& t, const std::string& menu, const std::string& item) {
    QMenuBar& bar = t.menuBar();
    const QRect r = bar.actionGeometry(t.menuItem(menu).action());
    if (!clickAt(bar, r.center())) return false;
    QMenu* popup = nullptr;
    waitFor([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
    if (popup == nullptr) return false;
    QAction* action = t.menuItem(item).action();
    if (!waitFor([&] { return popup->isVisible() && !popup->actionGeometry(action).isEmpty(); })) return false;
    const bool ok = clickAt(*popup, popup->actionGeometry(action).center());
    return ok && waitFor([] { return QApplication::activePopupWidget() == nullptr; });
  }

  static int rowOf(const model::Base& b, const std::string& name) {
    for (int r = 1; r <= b.RecordCount; ++r)
      if (b.ValueTable(0, r).textView() == name) return r;
    return 0;
  }

  // The base file as the next start reads it.
  struct Reread {
    base_fixture::TestSession t;
    model::Base& b = t.session.base;
  };
  std::unique_ptr<Reread> readBack() {
    auto r = std::make_unique<Reread>();
    model::ReadDatabase(r->t.session, basePath);
    return r;
  }

  // What was said since a count of messages.
  std::vector<std::string> saidSince(std::size_t count) const {
    const std::vector<std::string> all = said.texts();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
  }

  // The window of a class while it is shown.
  template <class W>
  W* shown() {
    auto* w = static_cast<W*>(windows().find(W::ClassName));
    return w != nullptr && w->isVisible() ? w : nullptr;
  }

  // The table closed with its close icon; the save dialog it offers answered with SAVE,
  // which says that every workstation must read the base again, once, and no failure. False
  // when no save dialog came or the table stayed.
  bool closeAndSave(table::TEXBASE& t) {
    const std::size_t before = said.shown.size();
    if (!clickOn(t.control(table::Control::Image7))) return false;
    settings::TEXsave* save = nullptr;
    if (!waitFor([&] { return (save = shown<settings::TEXsave>()) != nullptr; })) return false;
    settle(*save);
    if (!clickOn(save->SOXP(0))) return false;
    if (!waitFor([&] {
          return windows().find(settings::TEXsave::ClassName) == nullptr &&
                 windows().find(table::TEXBASE::ClassName) == nullptr;
        }))
      return false;
    const std::vector<std::string> told = saidSince(before);
    EXPECT_EQ(std::count(told.begin(), told.end(), kReloadText), 1);
    for (const std::string& text : told) EXPECT_EQ(text.find("ОШИБКА"), std::string::npos) << text;
    return true;
  }

  // The name box over a column's names row, the name typed into it and Enter.
  void nameColumn(table::TEXBASE& t, platform::FlexGrid& grid, int col, const QString& name) {
    ASSERT_TRUE(clickCell(grid, 0, col));
    ASSERT_TRUE(waitFor([&] { return t.Text3().isVisible() && t.Text3().hasFocus(); }))
        << "no name box over the names row";
    ASSERT_TRUE(typeKeys(name));
    ASSERT_TRUE(waitFor([&] { return t.Text3().text() == name.toStdString(); })) << t.Text3().text();
    ASSERT_TRUE(pressKey("Return"));
    ASSERT_TRUE(waitFor([&] { return !t.Text3().isVisible(); }));
  }

  // A column marked by its head and one of the menu "столбцы" chosen for it.
  void columnCommand(table::TEXBASE& t, int col, const char* item) {
    ASSERT_TRUE(clickOn(t.La01(col)));
    ASSERT_TRUE(waitFor([&] { return t.editor().markedColumn() == col; }));
    ASSERT_TRUE(chooseMenu(t, "OPER", item));
  }

  // A value typed into a data cell and Enter.
  void typeIntoCell(table::TEXBASE& t, int row, int col, const QString& text) {
    platform::FlexGrid& g1 = t.Grid1();
    ASSERT_TRUE(clickCell(g1, row, col));
    ASSERT_TRUE(waitFor([&] { return g1.hasFocus() && g1.row() == row && g1.col() == col; }));
    ASSERT_TRUE(typeKeys(text));
    ASSERT_TRUE(waitFor([&] { return g1.textMatrix(row, col) == text.toStdString(); })) << g1.textMatrix(row, col);
    ASSERT_TRUE(pressKey("Return"));
  }
};

TEST_F(MainRoadTable, ANewColumnIsNamedInTheNamesRowTypedIntoAndSaved) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();
  const std::int32_t first = session().table.TableFirstRecord;

  // Column 9 is the first spare column: marked with its head, a column inserted there.
  const int col = 9 - session().table.TableFirstParam;
  ASSERT_GE(col, 1);
  columnCommand(t, col, "VsSt");
  ASSERT_EQ(session().base.ParamCount, 9);
  screenshot("table-inserted");

  // The names row of the data grid over the column, and the name typed there.
  nameColumn(t, t.Grid1(), col, QStringLiteral("Стаж"));
  screenshot("table-named");
  EXPECT_EQ(session().base.ParamNames(9).textView(), "Стаж");
  EXPECT_TRUE(session().base.ValueTable(9, first + 1).isEmpty()) << "the name went into a record's cell";
  EXPECT_EQ(t.Grid1().textMatrix(1, col), "") << "the name went into a record's cell";
  EXPECT_EQ(t.Grid1().textMatrix(0, col), "Стаж");

  // The column made a number column, and 17 typed for Фёдоров.
  columnCommand(t, col, "HI");
  ASSERT_EQ(session().base.ParamTypes(9), model::ParamType::Number);
  const int fedorov = rowOf(session().base, "Фёдоров");
  const int row = fedorov - session().table.TableFirstRecord;
  ASSERT_GE(row, 1);
  typeIntoCell(t, row, col, QStringLiteral("17"));
  EXPECT_EQ_SOON(session().base.ValueTable(9, fedorov).asNumber(), 17);

  // Closed, and the save dialog answered with SAVE.
  ASSERT_TRUE(closeAndSave(t));
  endProgram();

  const auto file = readBack();
  const model::Base& b = file->b;
  ASSERT_EQ(b.ParamCount, 9);
  EXPECT_EQ(b.ParamNames(9).textView(), "Стаж");
  EXPECT_EQ(b.ParamTypes(9), model::ParamType::Number);
  const int saved = rowOf(b, "Фёдоров");
  ASSERT_GE(saved, 1);
  EXPECT_EQ(b.ValueTable(9, saved).asNumber(), 17);
  EXPECT_EQ(b.ValueTable(4, saved).asNumber(), 69);
  for (int r = 1; r <= b.RecordCount; ++r) {
    if (r != saved) { EXPECT_TRUE(b.ValueTable(9, r).isEmpty()) << r; }
  }
}

TEST_F(MainRoadTable, AValueTypedIntoASpareColumnWaitsForTheSaveThatClosingOffersOnce) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();

  // The spare column 9 made a number column, without a name, and 5 typed for Фёдоров.
  const int col = 9 - session().table.TableFirstParam;
  columnCommand(t, col, "HI");
  const int fedorov = rowOf(session().base, "Фёдоров");
  const int row = fedorov - session().table.TableFirstRecord;
  ASSERT_GE(row, 1);
  typeIntoCell(t, row, col, QStringLiteral("5"));
  // Left for the cell below: the value has no place in the base file yet, and nothing fails.
  const std::size_t before = said.shown.size();
  ASSERT_TRUE(waitFor([&] { return t.Grid1().hasFocus(); })) << "the grid does not take the keys";
  ASSERT_TRUE(pressKey("Down"));
  ASSERT_TRUE(waitFor([&] { return t.Grid1().row() == row + 1; }));
  EXPECT_EQ(session().base.ValueTable(9, fedorov).asNumber(), 5);
  EXPECT_EQ(saidSince(before), std::vector<std::string>{});

  ASSERT_TRUE(closeAndSave(t));
  endProgram();

  const auto file = readBack();
  const model::Base& b = file->b;
  ASSERT_EQ(b.ParamCount, 9);
  EXPECT_EQ(b.ParamTypes(9), model::ParamType::Number);
  const int saved = rowOf(b, "Фёдоров");
  ASSERT_GE(saved, 1);
  EXPECT_EQ(b.ValueTable(9, saved).asNumber(), 5);
}

TEST_F(MainRoadTable, TheRoadSortsAddsANamedColumnTypesIntoItAndSavesAll) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();

  // Sorted by the names.
  ASSERT_TRUE(chooseMenu(t, "OpStr", "UpStr"));
  // A column inserted before Разряд (8), named in the state grid's names row, made a text
  // column and typed into.
  const int col = 8 - session().table.TableFirstParam;
  columnCommand(t, col, "VsSt");
  ASSERT_EQ(session().base.ParamCount, 9);
  ASSERT_TRUE(clickCell(t.Grid1(), 2, col));
  ASSERT_TRUE(waitFor([&] { return t.Grid2().isVisible(); }));
  nameColumn(t, t.Grid2(), col, QStringLiteral("Отдел кадров"));
  columnCommand(t, col, "Stro");
  const int fedorov = rowOf(session().base, "Фёдоров");
  const int row = fedorov - session().table.TableFirstRecord;
  ASSERT_GE(row, 1);
  typeIntoCell(t, row, col, QStringLiteral("Тула"));
  ASSERT_TRUE(closeAndSave(t));
  endProgram();

  const auto file = readBack();
  const model::Base& b = file->b;
  ASSERT_EQ(b.ParamCount, 9);
  ASSERT_EQ(b.RecordCount, static_cast<std::int32_t>(kPeople.size()));
  for (int r = 2; r <= b.RecordCount; ++r)
    EXPECT_LE(QString::fromStdString(std::string(b.ValueTable(0, r - 1).textView())).at(0),
              QString::fromStdString(std::string(b.ValueTable(0, r).textView())).at(0))
        << r;
  EXPECT_EQ(b.ParamNames(8).textView(), "Отдел кадров");
  EXPECT_EQ(b.ParamNames(9).textView(), "Разряд");
  const int saved = rowOf(b, "Фёдоров");
  ASSERT_GE(saved, 1);
  EXPECT_EQ(b.ValueTable(8, saved).textView(), "Тула");
  EXPECT_EQ(b.ValueTable(4, saved).asNumber(), 69);
  EXPECT_EQ(b.ValueTable(1, saved).textView(), "A110");
}

TEST_F(MainRoadTable, ThePictureWindowShowsThePictureLoadedAndClosesWithTheTable) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  std::filesystem::create_directories(session().storage.paths.PictureFolder);
  const std::string photo = dir.file("photo.png");
  QImage red(64, 48, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(QString::fromStdString(photo)));

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    table::TEXBASE& t = openTable();
    const int fedorov = rowOf(session().base, "Фёдоров");
    const int row = fedorov - session().table.TableFirstRecord;
    const int col = 7 - session().table.TableFirstParam;
    ASSERT_GE(row, 1);
    ASSERT_TRUE(clickCell(t.Grid1(), row, col));
    ASSERT_TRUE(waitFor([&] { return t.Grid1().hasFocus() && t.Grid1().row() == row && t.Grid1().col() == col; }));
    ASSERT_TRUE(pressKey("Return"));
    pictures::KACH_PicT* pic = nullptr;
    ASSERT_TRUE(waitFor([&] { return (pic = shown<pictures::KACH_PicT>()) != nullptr; }));
    settle(*pic);
    if (opening == 1) {
      // Nothing yet: the prompt to load. The picture chosen is shown at once.
      EXPECT_TRUE(pic->ZAGfok().isVisible());
      said.files.push_back({photo, 1});
      ASSERT_TRUE(clickOn(pic->command("Mzagr")));
      waitFor([&] { return pic->Fok().isVisible(); });
    }
    // The picture of the cell, drawn over the window.
    EXPECT_TRUE(pic->Fok().isVisible());
    EXPECT_FALSE(pic->ZAGfok().isVisible());
    EXPECT_GT(pic->Fok().width(), 50);
    EXPECT_GT(pic->Fok().height(), 50);
    const QPoint middle = pic->Fok().geometry().center();
    EXPECT_TRUE(waitFor([&] { return pic->grab().toImage().pixelColor(middle) == QColor(Qt::red); }));

    // The picture window put aside, and the table closed with its close icon.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    pic->move(screen.right() - pic->frameGeometry().width(), screen.top());
    settle(*pic);
    ASSERT_TRUE(clickOn(t.control(table::Control::Image7)));
    EXPECT_TRUE(waitFor([&] { return windows().find(table::TEXBASE::ClassName) == nullptr; }));
    EXPECT_EQ(windows().find(pictures::KACH_PicT::ClassName), nullptr) << "the picture window outlives the table";
  }
  EXPECT_TRUE(std::filesystem::exists(session().storage.paths.PictureFolder + "A110-7"));
}

TEST_F(MainRoadTable, TheStateGridFillsTheWindowBelowTheDataAtTheNormalSizeAndMaximised) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();
  const int col = 2 - session().table.TableFirstParam;
  platform::FlexGrid& g2 = t.Grid2();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal size");
    if (maximised) {
      t.showMaximized();
      ASSERT_TRUE(waitFor([&] { return t.isMaximized(); }));
      settle(t);
    }
    ASSERT_TRUE(clickCell(t.Grid1(), 1, col));
    ASSERT_TRUE(waitFor([&] { return g2.isVisible(); }));
    screenshot(maximised ? "state-grid-maximised" : "state-grid-normal");
    // The bottom band as the window's outer height places it, ending inside the window, and
    // the state grid from below the data grid down to the band; at the normal size the rows
    // of ten are as many as that height holds (maximised keeps them).
    const int outer = platform::pixelsToTwips(t.frameGeometry().height());
    const int rows = t.editor().shownRows();
    if (!maximised) { EXPECT_EQ(rows, 10 * ((outer - 2700) / 2650)); }
    QWidget& band = t.control(table::Control::ImNIZ);
    EXPECT_NEAR(band.geometry().top(), platform::twipsToPixels(outer - 1600), 1);
    EXPECT_LE(band.geometry().bottom(), band.parentWidget()->height());
    EXPECT_NEAR(g2.geometry().top(), t.Grid1().geometry().bottom() + 1, 1);
    EXPECT_NEAR(g2.geometry().bottom() + 1, band.geometry().top(), 1);
    EXPECT_NEAR(g2.height(), platform::twipsToPixels(outer - 1600 - (265 * rows + 200 + 800)), 1);
    // Its names row and the column's two states lie in sight, under no other control.
    ASSERT_EQ(g2.textMatrix(0, col), "Пол");
    ASSERT_EQ(g2.textMatrix(2, col), "ж");
    const QPoint names = cellOnScreen(g2, 0, col);
    EXPECT_TRUE(g2.rect().contains(g2.mapFromGlobal(names)));
    QWidget* under = QApplication::widgetAt(names);
    EXPECT_TRUE(under == g2.horizontalHeader()->viewport() || under == g2.horizontalHeader())
        << (under ? under->metaObject()->className() : "nothing");
    const QRect second = g2.visualRect(g2.model()->index(1, col - g2.fixedCols()));
    EXPECT_TRUE(g2.viewport()->rect().contains(second)) << "the second state is out of sight";
  }
}

// The record names' heading stands whole on its lines, the heading rows of the three grids
// as tall as one another, and every shown row of the names and of the data in sight: at the
// opening's thirty rows, after the fewer-rows button down to ten and after the 10/20 toggle.
TEST_F(MainRoadTable, TheRecordNamesHeadingStandsWholeAboveRowsInSight) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();
  const auto fewer = [&] {
    const int before = t.editor().shownRows();
    ASSERT_TRUE(clickOn(t.control(table::Control::CoHH0)));
    ASSERT_TRUE(waitFor([&] { return t.editor().shownRows() == before - 10; }));
  };
  const auto toggle = [&] {
    const int before = t.editor().shownRows();
    ASSERT_TRUE(clickOn(t.control(table::Control::Image16)));
    ASSERT_TRUE(waitFor([&] { return t.editor().shownRows() != before; }));
  };
  struct Step {
    const char* name;
    std::function<void()> act;
  } steps[] = {{"opened", [] {}},
               {"ten rows",
                [&] {
                  while (t.editor().shownRows() > 10 && !HasFatalFailure()) fewer();
                }},
               {"toggled", toggle},
               {"toggled back", toggle}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    ASSERT_FALSE(HasFatalFailure());
    settle(t);
    screenshot((std::string("names-heading-") + step.name).c_str());
    platform::FlexGrid& names = t.Grid8();
    EXPECT_FALSE(names.shownText(0, 0).cut) << names.textMatrix(0, 0);
    EXPECT_EQ(t.Grid1().rowHeight(0), names.rowHeight(0));
    EXPECT_EQ(t.Grid5().rowHeight(0), names.rowHeight(0));
    const int rows = t.editor().shownRows();
    ASSERT_GE(rows, 10);
    for (const auto& [grid, g] : {std::pair{"Grid1", &t.Grid1()}, {"Grid8", &names}, {"Grid5", &t.Grid5()}}) {
      SCOPED_TRACE(grid);
      ASSERT_EQ(g->rows(), rows + 1);
      const QRect last = g->visualRect(g->model()->index(rows - g->fixedRows(), 0));
      EXPECT_TRUE(last.isValid() && last.top() >= 0 && last.bottom() < g->viewport()->height())
          << "the last row is out of sight: " << last.y() << "+" << last.height() << " in " << g->viewport()->height();
    }
    // The state grid below the data grid (the 10/20 toggle's fixed places leave 25 twips
    // between them).
    const int below = t.Grid2().geometry().top() - (t.Grid1().geometry().bottom() + 1);
    EXPECT_TRUE(below >= 0 && below <= 2) << below;
  }
}

// A value typed over a cell replaces what the cell held, as in a spreadsheet; Backspace
// takes back a typed character, and Escape before the cell is left gives back the value and
// owes no journal line. Read back from the journal and from the base file after the end.
TEST_F(MainRoadTable, AValueTypedOverACellReplacesItAndEscapeGivesItBack) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();
  platform::FlexGrid& g1 = t.Grid1();
  const int col = 4 - session().table.TableFirstParam;
  const auto rowOfName = [&](const char* name) {
    return rowOf(session().base, name) - session().table.TableFirstRecord;
  };
  const int fedorov = rowOf(session().base, "Фёдоров"), morozov = rowOf(session().base, "Морозов"),
            volkov = rowOf(session().base, "Волков");
  ASSERT_EQ(session().base.ValueTable(4, fedorov).asNumber(), 69);

  // 1025 over 69, and Enter.
  typeIntoCell(t, rowOfName("Фёдоров"), col, QStringLiteral("1025"));
  EXPECT_EQ(session().base.ValueTable(4, fedorov).asNumber(), 1025);
  // 12 over 70, a Backspace, 5: 15.
  ASSERT_TRUE(clickCell(g1, rowOfName("Морозов"), col));
  ASSERT_TRUE(waitFor([&] { return g1.row() == rowOfName("Морозов") && g1.col() == col; }));
  ASSERT_TRUE(typeKeys(QStringLiteral("12")));
  ASSERT_TRUE(pressKey("BackSpace"));
  ASSERT_TRUE(typeKeys(QStringLiteral("5")));
  ASSERT_TRUE(waitFor([&] { return g1.textMatrix(g1.row(), col) == "15"; })) << g1.textMatrix(g1.row(), col);
  // 77 over 71 and Escape: 71 again.
  ASSERT_TRUE(clickCell(g1, rowOfName("Волков"), col));
  ASSERT_TRUE(waitFor([&] { return g1.row() == rowOfName("Волков") && g1.col() == col; }));
  ASSERT_TRUE(typeKeys(QStringLiteral("77")));
  ASSERT_TRUE(waitFor([&] { return g1.textMatrix(g1.row(), col) == "77"; })) << g1.textMatrix(g1.row(), col);
  ASSERT_TRUE(pressKey("Escape"));
  ASSERT_TRUE(waitFor([&] { return g1.textMatrix(rowOfName("Волков"), col) == "71"; }))
      << g1.textMatrix(rowOfName("Волков"), col);
  // After Escape the next key types over again: 3 over 71, Escape gives 71 back again, and
  // Down leaves the cell.
  ASSERT_TRUE(typeKeys(QStringLiteral("3")));
  ASSERT_TRUE(waitFor([&] { return g1.textMatrix(rowOfName("Волков"), col) == "3"; }));
  ASSERT_TRUE(pressKey("Escape"));
  ASSERT_TRUE(waitFor([&] { return g1.textMatrix(rowOfName("Волков"), col) == "71"; }));
  ASSERT_TRUE(pressKey("Down"));
  ASSERT_TRUE(waitFor([&] { return g1.row() == rowOfName("Волков") + 1; }));
  EXPECT_EQ(session().base.ValueTable(4, volkov).asNumber(), 71);
  const std::string lines = model::cp1251ToUtf8(
      testing_support::readBytes(std::filesystem::path(basePath).replace_extension(".izm").string()));
  EXPECT_NE(lines.find(std::to_string(fedorov) + ",4,1025\r\n"), std::string::npos) << lines;
  EXPECT_NE(lines.find(std::to_string(morozov) + ",4,15\r\n"), std::string::npos) << lines;
  EXPECT_EQ(lines.find(std::to_string(volkov) + ",4,"), std::string::npos) << lines;

  // Closed with nothing left to save; the next start reads the base with its journal.
  ASSERT_TRUE(clickOn(t.control(table::Control::Image7)));
  ASSERT_TRUE(waitFor([&] { return windows().find(table::TEXBASE::ClassName) == nullptr; }));
  endProgram();
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(session().base.ValueTable(4, fedorov).asNumber(), 1025);
  EXPECT_EQ(session().base.ValueTable(4, morozov).asNumber(), 15);
  EXPECT_EQ(session().base.ValueTable(4, volkov).asNumber(), 71);
}

// A click on a quality cell shows its state grid, whatever made the cell current: here the
// marking of its column, after a text cell had the text window up.
TEST_F(MainRoadTable, AClickOnAQualityCellShowsItsStatesAfterItsColumnWasMarked) {
  startOnBase();
  ASSERT_FALSE(HasFatalFailure());
  table::TEXBASE& t = openTable();
  platform::FlexGrid& g1 = t.Grid1();
  const int town = 6 - session().table.TableFirstParam, sex = 2 - session().table.TableFirstParam;
  ASSERT_TRUE(clickCell(g1, 2, town));
  ASSERT_TRUE(waitFor([&] { return g1.row() == 2 && g1.col() == town && !t.Grid2().isVisible(); }));
  ASSERT_TRUE(clickOn(t.La01(sex)));
  ASSERT_TRUE(waitFor([&] { return t.editor().markedColumn() == sex; }));
  // The column's menu, if it came up, closed.
  if (QApplication::activePopupWidget() != nullptr) {
    ASSERT_TRUE(pressKey("Escape"));
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  }
  ASSERT_TRUE(clickCell(g1, g1.row(), sex));
  EXPECT_TRUE(waitFor([&] { return t.Grid2().isVisible(); })) << "no state grid";
  screenshot("state-grid-after-marking");
  EXPECT_EQ(t.Grid2().textMatrix(1, sex), "м");
}

}  // namespace main_road_table
