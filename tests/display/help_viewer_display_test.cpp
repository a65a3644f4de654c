// The help pages on a real X display: the main window's menu "СПРАВКА" opens the page viewer
// on the rendered page of the chosen topic, framed by the window manager, with no
// missing-page message. With VORTELA_SCREENSHOTS naming a folder, the screen is saved there.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QScreen>
#include <cstdlib>

#include "display_fixture.h"
#include "shell/forms/A_KVERON.h"
#include "shell/forms/Info2.h"

namespace {

using display_test::waitFor;

// The build's data folder (share/vortela of the build tree), where the pages are rendered;
// this program lies in tests/display of the same build.
std::string renderedPagesFolder() {
  return QDir(QCoreApplication::applicationDirPath() + "/../../share/vortela").canonicalPath().toStdString();
}

// The window with its frame as it is on the screen.
void saveHelpScreen(const QWidget& window, const std::string& name) {
  display_test::runPendingEvents();
  const QRect f = window.frameGeometry();
  if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
    QGuiApplication::primaryScreen()
        ->grabWindow(0, f.x(), f.y(), f.width(), f.height())
        .save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

struct HelpViewerOnDisplay : display_test::ProgramOnDisplay {
  // The program started on the fixture base, finding its pages in the build's data folder.
  void startWithPages() {
    endProgram();
    program = std::make_unique<model::Session>(model::Paths(root, renderedPagesFolder()), programDialogs,
                                               [] { return display_test::kDisplayNow; });
    shell::registerWindows(windows());
    program->shellState.CommandLine = basePath;
    platform::Form* splash = windows().load("BLOK1");
    ASSERT_NE(splash, nullptr);
    splash->Show();
    ASSERT_TRUE(
        waitFor([&] { return mainWindow() && mainWindow()->isVisible() && !program->storage.paths.BaseName.empty(); }));
    settle(*mainWindow());
  }
};

TEST_F(HelpViewerOnDisplay, TheHelpMenuShowsTheChosenTopicsPage) {
  ASSERT_FALSE(renderedPagesFolder().empty()) << "the build has no data folder";
  startWithPages();
  saveHelpScreen(*mainWindow(), "main-window");
  dialogs.shown.clear();
  // The menu items of the basic statistics, the regression analysis and the selections.
  const struct {
    const char* item;
    const char* page;
  } topics[] = {{"STATO", "S4.png"}, {"FFRFA", "R12.png"}, {"VIB777", "VIB.png"}};
  auto* main = static_cast<shell::A_KVERON*>(mainWindow());
  for (const auto& t : topics) {
    SCOPED_TRACE(t.page);
    platform::MenuItem* item = main->menuItem(t.item);
    ASSERT_NE(item, nullptr);
    item->trigger();
    shell::Info2* viewer = nullptr;
    ASSERT_TRUE(waitFor([&] {
      viewer = static_cast<shell::Info2*>(windows().find(shell::Info2::ClassName));
      return viewer && viewer->isVisible() && display_test::framed(*viewer);
    }));
    settle(*viewer);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().front();
    EXPECT_EQ(viewer->LN().caption(), t.page);
    EXPECT_TRUE(onScreen(*viewer));
    // Readable at first sight: at its own size, whole in width, the auto-size box clear and
    // no hint to clear it.
    EXPECT_EQ(viewer->ChO().value(), 0);
    EXPECT_TRUE(viewer->Image2().isVisible());
    EXPECT_FALSE(viewer->Image1().isVisible());
    EXPECT_FALSE(viewer->LHint().isVisible());
    EXPECT_EQ(viewer->Image2().width(), 920);
    EXPECT_LE(viewer->Image2().geometry().right(), viewer->width());
    saveHelpScreen(*viewer, std::string("help-") + t.page);
    // A page taller than the window scrolls under the wheel and the keys.
    if (viewer->ChO().isVisible()) {
      const int top = viewer->Image2().y();
      const QPoint centre = viewer->mapToGlobal(viewer->rect().center());
      display_test::xdo({"mousemove", QString::number(centre.x()), QString::number(centre.y())});
      display_test::xdo({"click", "1"});  // the viewer active, the keys its own
      EXPECT_TRUE(waitFor([&] { return viewer->isActiveWindow(); }));
      display_test::xdo({"click", "5"});  // the wheel turned towards the page's end
      EXPECT_TRUE(waitFor([&] { return viewer->Image2().y() < top; })) << "the wheel";
      const int afterWheel = viewer->Image2().y();
      display_test::xdo({"key", "Next"});
      EXPECT_TRUE(waitFor([&] { return viewer->Image2().y() < afterWheel; })) << "PageDown";
      display_test::xdo({"key", "Up", "Up", "Prior", "Prior", "Prior", "Prior", "Prior", "Prior"});
      EXPECT_TRUE(waitFor([&] { return viewer->Image2().y() == top; })) << "PageUp and Up";
    }
    viewer->Unload();
    display_test::runPendingEvents();
  }
}

}  // namespace
