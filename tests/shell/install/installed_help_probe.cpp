// Run from the bin folder of an installation: finds the data folder and the icon as the
// installed program does, opens the page viewer on each topic named on the command line, and
// says what it found. Exit 0 when the icon was drawn from <prefix>/share/icons and every page
// was shown from <prefix>/share/vortela without a message.
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <filesystem>

#include "model/paths.h"
#include "model/session.h"
#include "platform/application.h"
#include "platform/form.h"
#include "services/help_state.h"
#include "shell/forms/Info2.h"
#include "support/recording_dialogs.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::Application app(argc, argv);
  const QString expected = QFileInfo(QCoreApplication::applicationDirPath() + "/../share/vortela").canonicalFilePath();
  const std::string modelFolder = model::installedDataFolder();
  const std::string platformFolder = platform::installedDataFolder();
  std::printf("data folder: %s | %s\n", modelFolder.c_str(), platformFolder.c_str());
  int failures = 0;
  if (QFileInfo(QString::fromStdString(modelFolder)).canonicalFilePath() != expected ||
      QFileInfo(QString::fromStdString(platformFolder)).canonicalFilePath() != expected) {
    std::printf("not the installed data folder %s\n", qPrintable(expected));
    ++failures;
  }

  const std::string icon = platform::programIconFile();
  const QString expectedIcon =
      QFileInfo(QCoreApplication::applicationDirPath() + "/../share/icons/hicolor/scalable/apps/vortela.svg")
          .canonicalFilePath();
  std::printf("icon: %s\n", icon.c_str());
  if (expectedIcon.isEmpty() || QString::fromStdString(icon) != expectedIcon ||
      QIcon(QString::fromStdString(icon)).pixmap(48, 48).isNull()) {
    std::printf("the installed icon %s is not the program's icon\n", qPrintable(expectedIcon));
    ++failures;
  }

  const std::string root =
      QDir::tempPath().toStdString() + "/vortela-probe-" + std::to_string(QCoreApplication::applicationPid());
  testing_support::RecordingDialogs dialogs;
  {
    // The data folder as the program takes it: from its own place.
    model::Session session(model::Paths(root), &dialogs);
    std::filesystem::create_directories(session.paths().programFolder());
    for (int i = 1; i < argc; ++i) {
      session.help.HelpTopicCode = argv[i];
      auto& viewer = platform::windowsOf(session).get<shell::Info2>();
      viewer.Show();
      QCoreApplication::processEvents();
      const bool shown = dialogs.shown.empty() && platform::windowsOf(session).find(shell::Info2::ClassName) &&
                         viewer.LN().caption() == std::string(argv[i]) + ".png";
      std::printf("%s: %s\n", argv[i],
                  shown                   ? "shown"
                  : dialogs.shown.empty() ? "not shown"
                                          : dialogs.texts().front().c_str());
      if (!shown) ++failures;
      dialogs.shown.clear();
      if (platform::windowsOf(session).find(shell::Info2::ClassName)) viewer.Unload();
    }
    platform::windowsOf(session).unloadAll();
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  return failures == 0 ? 0 : 1;
}
