#pragma once
// The card's windows over the card tests' base (card/card_fixture.h): a workstation opened on
// it with the program's windows, and the card window shown where a test asks for it.

#include <memory>
#include <optional>

#include "card/card_fixture.h"
#include "card/forms/A_A.h"
#include "support/window_test.h"

namespace card_test {

struct CardWindowsTest : CardBaseTest {
  std::unique_ptr<Workstation> ws;
  std::optional<testing_support::SessionWindows> windows;
  card::A_A* card = nullptr;

  void SetUp() override {
    CardBaseTest::SetUp();
    openWorkstation([](model::Session&) {});
  }
  void TearDown() override { windows.reset(); }
  // The base written, changed by `adjust`, and a workstation opened on it.
  template <class Adjust>
  void openWorkstation(Adjust adjust) {
    writeBase(adjust);
    ws = workstation();
    windows.emplace(ws->s());
  }
  card::A_A& show() {
    card = &windows->show<card::A_A>();
    return *card;
  }
};

}  // namespace card_test
