// A grid on a real X display double-clicked through the X server: Click once, at the first
// release, then DblClick, as the system's grid raises them; over the body and the fixed row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStyleHints>

#include "display_fixture.h"
#include "platform/flex_grid.h"

namespace {

using display_test::waitFor;

TEST(GridOnDisplay, ADoubleClickRaisesOneClickThenDblClick) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "these tests need an X display";
  platform::FlexGrid grid;
  grid.setRows(6);
  grid.setCols(4);
  grid.setGeometry(300, 300, 400, 200);
  grid.show();
  ASSERT_TRUE(waitFor([&] { return display_test::framed(grid); }));
  std::string seen;
  grid.onClick = [&] { seen += "click "; };
  grid.onDblClick = [&] { seen += "dbl "; };
  const auto cellAt = [&](int row, int col) {
    return grid.viewport()->mapToGlobal(grid.visualRect(grid.model()->index(row, col)).center());
  };
  // The two clicks of a double click come 80 ms apart from xdotool, which a loaded machine may
  // hold back between them for longer than the desktop's double-click time: here two presses
  // at one place within 10 s make a double click, and the order of the events is what is seen.
  QStyleHints* hints = QGuiApplication::styleHints();
  const int interval = hints->mouseDoubleClickInterval();
  hints->setMouseDoubleClickInterval(10000);
  const struct Restore {
    QStyleHints* hints;
    int interval;
    ~Restore() { hints->setMouseDoubleClickInterval(interval); }
  } restore{hints, interval};
  QHeaderView* top = grid.horizontalHeader();
  const QPoint head = top->viewport()->mapToGlobal(QPoint(top->sectionViewportPosition(1) + 10, top->height() / 2));
  // Each double click is followed by a single click on a cell far from it, which no window
  // system takes for a part of the double click.
  for (const QPoint at : {cellAt(1, 1), head}) {
    SCOPED_TRACE(at.y());
    seen.clear();
    display_test::xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", "2",
                       "--delay", "80", "1"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitFor([&] { return seen == "click dbl "; })) << seen;
    const QPoint away = cellAt(4, 2);
    seen.clear();
    display_test::xdo({"mousemove", QString::number(away.x()), QString::number(away.y()), "click", "1"});
    EXPECT_TRUE(waitFor([&] { return seen == "click "; })) << seen;
  }
}

}  // namespace
