#pragma once
// The application of a windows' benchmark, offscreen. The programs linked with
// qt_bench_main.cpp have it already from their main, which destroys it after the last
// benchmark; elsewhere it is made once by the first benchmark that needs it.

#include <QApplication>
#include <memory>

namespace bench_support {

inline void offscreenApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "vortela_bench";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
}

}  // namespace bench_support
