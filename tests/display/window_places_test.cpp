// The windows on a real X display with a window manager: each window opens where it was
// closed, however often it is opened, and wholly on the screen with its title bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMoveEvent>
#include <QScreen>
#include <filesystem>
#include <vector>

#include <xcb/xcb.h>

#include "card/forms/A_A.h"
#include "design/forms/ANKET.h"
#include "display_fixture.h"
#include "model/form_settings.h"
#include "platform/true_place.h"
#include "platform/units.h"
#include "table/forms/TEXBASE.h"

namespace {

using display_test::ProgramOnDisplay;

// Where a window stands and how large it is, with its frame.
struct Place {
  QRect inner, frame;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Place& p) {
  const auto rect = [&](const QRect& r) { out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height(); };
  out << "inner ";
  rect(p.inner);
  out << " frame ";
  rect(p.frame);
  return out;
}

struct WindowPlaces : ProgramOnDisplay {
  // Opens the window, lets the window manager frame it, and closes it as the user does.
  Place openAndClose(const char* className) {
    platform::Form* f = windows().load(className);
    EXPECT_NE(f, nullptr) << className;
    if (f == nullptr) return {};
    f->Show();
    settle(*f);
    const Place p{f->geometry(), f->frameGeometry()};
    EXPECT_TRUE(onScreen(*f)) << className << ": " << p;
    f->close();
    QApplication::processEvents();
    EXPECT_EQ(windows().find(className), nullptr) << className;
    return p;
  }
};

TEST_F(WindowPlaces, EachWindowOpensWhereItWasClosedAndOnTheScreen) {
  startOnBase();
  ASSERT_NE(mainWindow(), nullptr);
  for (const char* w : {card::A_A::ClassName, table::TEXBASE::ClassName, design::ANKET::ClassName}) {
    SCOPED_TRACE(w);
    const Place first = openAndClose(w);
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(openAndClose(w), first) << "opening " << k;
  }
}

TEST_F(WindowPlaces, TheMainWindowOpensOnTheScreenAtEveryStart) {
  Place first;
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE(run);
    startOnBase();
    platform::Form* main = mainWindow();
    ASSERT_NE(main, nullptr);
    settle(*main);
    // Its size follows its view; its place is the same at every start.
    const Place p{main->geometry(), main->frameGeometry()};
    EXPECT_TRUE(onScreen(*main)) << p;
    if (run == 1) first = p;
    EXPECT_EQ(p.inner.topLeft(), first.inner.topLeft()) << p;
    EXPECT_EQ(p.frame.topLeft(), first.frame.topLeft()) << p;
    endProgram();
  }
}

// A place kept on a larger screen or above this one: the window comes back whole, with its
// title bar on the screen, and stays there.
TEST_F(WindowPlaces, AWindowKeptOffTheScreenComesBackOnIt) {
  startOnBase();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  struct Kept {
    const char* what;
    int left, top, width, height;  // twips
    bool keepsLeft;                // lies within the screen's width
  };
  const Kept cases[] = {
      {"above the screen", 3000, -900, 12000, 9000, true},
      {"larger than the screen", 0, 0, 32000, 32000, false},
      {"right of the screen", 40000, 1500, 12000, 9000, false},
  };
  for (const Kept& c : cases) {
    SCOPED_TRACE(c.what);
    model::Session& s = session();
    model::FormGeometry& g = s.windowOptions.geometry[table::TEXBASE::ClassName];
    g = {static_cast<std::int16_t>(c.left), static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.height),
         static_cast<std::int16_t>(c.width)};
    s.windowOptions.lastGeometry = g;
    model::SaveFormSettings(s, table::TEXBASE::ClassName, nullptr, 0);
    const Place first = openAndClose(table::TEXBASE::ClassName);
    EXPECT_GE(first.frame.top(), screen.top());
    EXPECT_LE(first.frame.bottom(), screen.bottom());
    EXPECT_LE(first.frame.right(), screen.right());
    EXPECT_GE(first.frame.left(), screen.left());
    // Only the title bar is brought down: the window keeps its own left.
    if (c.keepsLeft) { EXPECT_EQ(first.inner.left(), platform::twipsToPixels(c.left)); }
    EXPECT_EQ(openAndClose(table::TEXBASE::ClassName), first);
  }
}

// The record text views grow to their own size once shown (10800 x 12000 twips for a view
// without a stored size): they stay whole on the screen all the same.
TEST_F(WindowPlaces, TheRecordTextViewsOpenWholeOnTheScreen) {
  startOnBase();
  for (int code : {51, 50}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(platform::ShowFormByCode(session(), code));
    const char* name = code == 51 ? "ANKE_ZRT2" : "ANKE_ZRT";
    platform::Form* f = windows().find(name);
    ASSERT_NE(f, nullptr);
    settle(*f);
    EXPECT_TRUE(onScreen(*f)) << Place{f->geometry(), f->frameGeometry()};
    f->Hide();
  }
}

// A window without a frame, which the X server was once heard to report at the screen's corner
// while the window manager was still putting it in its place (as a slow window manager does),
// knows again where it stands: what opens from it opens beside it.
TEST_F(WindowPlaces, AFramelessWindowReportedAwayFromItsPlaceKnowsWhereItStands) {
  QWidget w;
  w.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
  platform::keepTruePlace(w);
  const QPoint place(300, 200);
  w.setGeometry(QRect(place, QSize(120, 90)));
  w.show();
  ASSERT_TRUE(display_test::waitFor([&] { return display_test::upOnTheScreen(w); }));
  ASSERT_TRUE(display_test::windowManagerCaughtUp());
  ASSERT_EQ(w.pos(), place);

  // The report Qt heard while the window manager framed the window: the window at (0, 0).
  struct MovesSeen : QObject {
    std::vector<QPoint> to;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Move && e->spontaneous()) to.push_back(static_cast<QMoveEvent*>(e)->pos());
      return false;
    }
  } moves;
  w.installEventFilter(&moves);
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  xcb_configure_notify_event_t report{};
  report.response_type = XCB_CONFIGURE_NOTIFY;
  report.event = report.window = static_cast<xcb_window_t>(w.winId());
  report.x = 0;
  report.y = 0;
  report.width = static_cast<uint16_t>(w.width());
  report.height = static_cast<uint16_t>(w.height());
  xcb_send_event(c, 0, report.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&report));
  xcb_flush(c);
  ASSERT_TRUE(display_test::waitFor([&] { return !moves.to.empty(); })) << "the report did not come";
  EXPECT_EQ(moves.to.front(), QPoint(0, 0));
  EXPECT_TRUE(display_test::waitFor([&] { return w.pos() == place; })) << w.pos().x() << "," << w.pos().y();
  EXPECT_EQ(w.mapToGlobal(QPoint(10, 10)), place + QPoint(10, 10));
  w.removeEventFilter(&moves);
}

}  // namespace
