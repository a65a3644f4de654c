#pragma once
// The selection windows and the exclusion window registered over the small base of
// selection_window_fixture.h, shown offscreen, with their menu items found by caption.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <cstdlib>

#include "../selection_window_fixture.h"
#include "selection/forms/ISKL.h"
#include "selection/forms/VIB2.h"
#include "selection/forms/VIB2_COM.h"
#include "selection/decomposition.h"
#include "selection/evaluation.h"

namespace selection_window_test {

struct SelectionForms : ::testing::Test, WindowBase {
  platform::WindowRegistry* windows = nullptr;
  explicit SelectionForms(int records = 6, int params = 12) : WindowBase(records, params) {}
  void SetUp() override {
    windows = &platform::windowsOf(session);
    windows->registerForm("VIB2_COM",
                          [](model::Session& s) { return std::make_unique<selection::forms::VIB2_COM>(s); });
    windows->registerForm("VIB2", [](model::Session& s) { return std::make_unique<selection::forms::VIB2>(s); });
    windows->registerForm("ISKL", [](model::Session& s) { return std::make_unique<selection::forms::ISKL>(s); });
  }
  void TearDown() override {
    windows->unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class F>
  F& show() {
    auto& f = windows->get<F>();
    f.Show();
    QApplication::processEvents();
    return f;
  }
  static QAction* action(QWidget& w, const char* caption) {
    for (QAction* a : w.findChildren<QAction*>())
      if (a->text() == QString::fromUtf8(caption)) return a;
    return nullptr;
  }
  // With VORTELA_SCREENSHOTS naming a folder, the window is saved there as a picture.
  static void shot(QWidget& w, const std::string& name) {
    QApplication::processEvents();
    if (const char* folder = std::getenv("VORTELA_SCREENSHOTS"))
      w.grab().save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
  }
};

}  // namespace selection_window_test
