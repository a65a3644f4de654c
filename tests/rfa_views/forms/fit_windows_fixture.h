#pragma once
// The analysis window and its result windows offscreen over a small base of twelve records
// (two numbers, a two-state quality and a date), every one selected: a fit of a criterion
// over Вес as the user makes it.

#include <gtest/gtest.h>

#include "model/base.h"
#include "platform/form.h"
#include "rfa/forms/FAN.h"
#include "support/base_builder.h"
#include "support/window_test.h"

namespace fit_windows_test {

struct FitWindows : testing_support::WindowTest {
  FitWindows() {
    session.formats.dateSeparator = '.';
    testing_support::BaseBuilder()
        .counts(12, 4, 4, 1)
        .reserves(5, 4, 1)
        .param(1, "Рост", model::ParamType::Number)
        .param(2, "Вес", model::ParamType::Number)
        .param(3, "Исход", model::ParamType::Quality)
        .states(3, {"жив", "умер"})
        .param(4, "Дата", model::ParamType::Date)
        .numbers(1, {3.1, 4.9, 8.2, 9.9, 16.1, 18.2, 25.8, 27.9, 30.5, 33.0, 35.2, 40.1})
        .numbers(2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        .numbers(3, {1, 1, 1, 2, 1, 2, 2, 1, 2, 2, 2, 2})
        .numbers(4, {45000, 45003, 45001, 45010, 45007, 45002, 45004, 45008, 45006, 45009, 45005, 45011})
        .names({"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r11", "r12"})
        .build(session);
    selectEveryRecord();
    session.loadFlags.BaseLoaded = 1;
  }
  void TearDown() override {
    session.storage.TableStructureEdited = 0;  // nothing to offer at the end
    WindowTest::TearDown();
  }

  // The analysis window with criterion `criterionIndex` (list position) over Вес, calculated.
  rfa::forms::FAN& fit(int criterionIndex) {
    auto& w = open<rfa::forms::FAN>(11);
    w.FlexKrit2().setListIndex(criterionIndex);
    {
      platform::Silently quiet(w.FGr1Grid());
      w.FGr1Grid().setRow(2);
    }
    w.FGr1_Click();
    w.Command3D1_Click();
    return w;
  }
};

}  // namespace fit_windows_test
