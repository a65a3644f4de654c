#pragma once
// The application of a windows' benchmark, offscreen; made once by the first benchmark that
// needs it and kept for the run (its arguments live as long as it does).

#include <QApplication>
#include <memory>

namespace bench_support {

inline void offscreenApplication() {
  static int argc = 1;
  static char name[] = "vortela_bench";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QApplication> app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
}

}  // namespace bench_support
