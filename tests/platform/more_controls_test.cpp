/*
 * Exercises the picture box, calendar, tabs, spinner, menu items and multi-row menu bar directly,
 * without a Session or a form. Handlers are attached before the change under test and write to a
 * local counter or log, which is then compared with the expected calls. Layout is checked through
 * the rectangles and size hints the controls report, and menu lifetime through guarded pointers.
 */
#include "platform/more_controls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <memory>
#include <vector>

#include "support/temp_dir.h"

namespace {

TEST(ImageBox, StretchKeepsTheProportionsAndABadFileLeavesItEmpty) {
  testing_support::TempDir dir;
  QImage wide(40, 20, QImage::Format_RGB32);
  wide.fill(Qt::red);
  const std::string bmp = dir.file("wide.bmp");
  ASSERT_TRUE(wide.save(QString::fromStdString(bmp), "BMP"));
  // The extension promises a picture but the bytes are plain text, so the load has to fail on the
  // content.
  testing_support::writeBytes(dir.file("fake.jpg"), "not a picture");

  platform::ImageBox box;
  box.resize(100, 100);
  ASSERT_TRUE(box.LoadPicture(bmp));
  EXPECT_EQ(box.pictureRect(), QRect(0, 0, 40, 20));
  box.setStretch(true);
  // The 40 x 20 picture grows by the smaller of 100/40 and 100/20, that is 2.5, to 100 x 50; the
  // 50 pixels of height left over are split, giving a top of 25.
  EXPECT_EQ(box.pictureRect(), QRect(0, 25, 100, 50));
  // A failed load also drops the picture shown before it, so wide.bmp must not remain.
  EXPECT_FALSE(box.LoadPicture(dir.file("fake.jpg")));
  EXPECT_TRUE(box.picture().isNull());
  EXPECT_FALSE(box.LoadPicture(dir.file("missing.gif")));
}

TEST(Calendar, DatesAreDayNumbers) {
  EXPECT_EQ(platform::dayNumberOf(QDate(1899, 12, 30)), 0);
  EXPECT_EQ(platform::dayNumberOf(QDate(2000, 1, 1)), 36526);
  // Day numbers run below zero for dates before 30 December 1899.
  EXPECT_EQ(platform::dateOfDayNumber(-1), QDate(1899, 12, 29));
  platform::Calendar cal;
  int clicks = 0;
  cal.onClick = [&] { ++clicks; };
  cal.setValue(36526);
  EXPECT_EQ(cal.value(), 36526);
  EXPECT_EQ(clicks, 1);
}

TEST(TabsSpinnerMenu, ChangesByCodeRaiseTheirEvents) {
  platform::TabControl tabs;
  tabs.setTabCaption(2, "Итоги");
  EXPECT_EQ(tabs.count(), 3);
  // A carriage return breaks the caption's line; the tab grows to both lines.
  tabs.setTabCaption(1, "Экспорт данных\rJSON");
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("Экспорт данных\nJSON"));
  platform::TabControl oneLine;
  oneLine.setTabCaption(0, "Экспорт данных JSON");
  // A lower bound, since style and font decide the exact height: two lines need at least one line
  // spacing more than one.
  EXPECT_GE(tabs.sizeHint().height(), oneLine.sizeHint().height() + tabs.fontMetrics().lineSpacing());
  std::vector<std::string> log;
  tabs.onClick = [&] { log.push_back("tab " + std::to_string(tabs.Tab())); };
  tabs.setTab(2);

  platform::Spinner spin;
  spin.setRange(0, 10);
  spin.onChange = [&] { log.push_back("spin " + std::to_string(spin.value())); };
  spin.setValue(4);

  platform::MenuItem root("Файл");
  auto& open = root.add("Открыть");
  open.onClick = [&] { log.push_back("open"); };
  open.trigger();
  open.setVisible(false);
  EXPECT_FALSE(open.visible());
  EXPECT_EQ(log, (std::vector<std::string>{"tab 2", "spin 4", "open"}));
}

TEST(TabsSpinnerMenu, AChoiceLeavesTheCheckMarkToItsHandler) {
  platform::MenuItem root("Файл");
  auto& item = root.add("загружать базу автоматически");
  std::vector<bool> seen;
  // The mark is read inside the handler, so a toggle made before the call would show up here even
  // if it were undone afterwards.
  item.onClick = [&] { seen.push_back(item.checked()); };
  item.setChecked(false);
  item.trigger();
  EXPECT_FALSE(item.checked());
  item.setChecked(true);
  item.trigger();
  EXPECT_TRUE(item.checked());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// A menu is a window of its own: it goes with its item, not later, so that none outlives the
// window that made it.
TEST(TabsSpinnerMenu, AMenuGoesWithItsItem) {
  auto root = std::make_unique<platform::MenuItem>("Файл");
  root->add("Открыть").add("недавние");
  // QPointer turns null when its object is destroyed, so the checks after the reset never touch a
  // dead menu. No events are processed in between, so a deferred deletion would fail them.
  QPointer<QMenu> menu = root->menu();
  QPointer<QMenu> submenu = root->menu()->actions().front()->menu();
  ASSERT_FALSE(menu.isNull());
  ASSERT_FALSE(submenu.isNull());
  root.reset();
  EXPECT_TRUE(menu.isNull());
  EXPECT_TRUE(submenu.isNull());
}

}  // namespace

namespace {

// A menu bar too narrow for its menus lays them out in more rows, each menu in sight and in
// its order; a menu hidden or widened takes the others along.
TEST(MenuBarRows, EveryMenuInSightInItsOrder) {
  QWidget window;
  auto* bar = new platform::MenuBarRows(&window);
  // Declared after the window, so the items are destroyed first, while the window and its bar
  // still exist.
  std::vector<std::unique_ptr<platform::MenuItem>> items;
  for (const char* caption : {" S E L E C T", "ОПЦИИ", "ИНФОРМАЦИЯ выборки", "EXPORT", "дополнительно",
                              "(разложить качество как факторы в конец анкеты)", "таблица оплаты", "СПИСОК",
                              "Абсолютное исключение (некондиция)", "СПРАВКА"}) {
    items.push_back(std::make_unique<platform::MenuItem>(caption, &window));
    bar->addAction(items.back()->action());
  }
  window.show();
  const auto look = [&](int width) {
    SCOPED_TRACE(width);
    bar->resize(width, bar->heightForWidth(width));
    std::vector<QAction*> seen;
    for (QMenuBar* row : bar->rows()) {
      // Each row is sized by hand so that the geometry read below belongs to this width.
      row->resize(width, row->sizeHint().height());
      for (QAction* a : row->actions()) {
        if (!a->isVisible()) continue;
        const QRect at = row->actionGeometry(a);
        EXPECT_FALSE(at.isEmpty());
        // QRect::right() is the last pixel inside, so at a width of 500 the limit is 499.
        EXPECT_LE(at.right(), width - 1) << a->text().toStdString();
        seen.push_back(a);
      }
    }
    std::vector<QAction*> expected;
    for (const auto& item : items)
      if (item->visible()) expected.push_back(item->action());
    EXPECT_EQ(seen, expected);
    return bar->rows().size();
  };
  EXPECT_EQ(look(3000), 1u);
  const std::size_t narrow = look(500);
  EXPECT_GE(narrow, 3u);
  EXPECT_EQ(bar->heightForWidth(500), static_cast<int>(narrow) * bar->rows().front()->sizeHint().height());
  items[5]->setVisible(false);
  EXPECT_LE(look(500), narrow);
  items[5]->setVisible(true);
  items[5]->setCaption("(разложить)");
  // The row count is not needed here; the expectations inside look do the checking.
  look(500);
}

}  // namespace
