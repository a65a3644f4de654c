// Two workstations on one base folder around the save-changes dialog and the base password:
// what one journals survives the other's full save, and a password saved by one is asked by
// the other at its next opening.

#include <gtest/gtest.h>

#include "model/base_copies.h"
#include "model/password_hash.h"
#include "services/structure_save.h"
#include "settings_fixture.h"

namespace {

using namespace settings_test;
using settings::DialogEnd;
using settings::PromptStep;

struct TwoStations : SettingsTest {
  std::unique_ptr<Workstation> a, b;
  void SetUp() override {
    SettingsTest::SetUp();
    a = opened();
    b = opened(false);
  }
};

TEST_F(TwoStations, ALineJournaledElsewhereAfterTheLastReplaySurvivesTheFullSave) {
  // a has read everything there was; b journals a value afterwards.
  a->b().ParamNames(2) = txt("Вид приёма");
  services::markStructureChanged(*a->s);
  std::string line;
  model::appendNumberTriple(line, 2, 1, 77);
  ASSERT_TRUE(model::AppendChange(*b->s, line));
  b->b().ValueTable(1, 2) = num(77);

  a->dialog->Form_Load();
  ASSERT_EQ(a->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  auto disk = onDisk();
  EXPECT_EQ(disk->base.ValueTable(1, 2).asNumber(), 77);
  EXPECT_EQ(disk->base.ParamNames(2).textView(), "Вид приёма");
  EXPECT_EQ(a->b().ValueTable(1, 2).asNumber(), 77);
  EXPECT_EQ(fs::file_size(companion(".izm")), 0u);

  // b finds the journal emptied under a new generation and reads the base again.
  model::replayJournal(*b->s);
  EXPECT_EQ(b->texts(), std::vector<std::string>{model::kReloadEverywhereText});
  EXPECT_EQ(b->b().ParamNames(2).textView(), "Вид приёма");
  EXPECT_EQ(b->b().ValueTable(1, 2).asNumber(), 77);
  // And journals on into the new generation, which a replays.
  line.clear();
  model::appendNumberTriple(line, 3, 1, 88);
  ASSERT_TRUE(model::AppendChange(*b->s, line));
  model::replayJournal(*a->s);
  EXPECT_EQ(a->b().ValueTable(1, 3).asNumber(), 88);
}

TEST_F(TwoStations, APasswordSavedByOneIsAskedAtTheOthersNextOpening) {
  ASSERT_EQ(settings::setBasePasswordFromText(*a->s, "4321"), settings::BasePasswordChange::Set);
  a->dialog->Form_Load();
  ASSERT_EQ(a->dialog->SOXP_Click(0), DialogEnd::ClosesWithCard);
  // The base read again after the save asks nothing of the workstation that saved it.
  EXPECT_EQ(a->typed.asked, 0);

  b->open(basePath, {"4", "43", "432", "4321"});
  EXPECT_EQ(b->typed.asked, 1);
  EXPECT_EQ(b->typed.steps.back(), PromptStep::Accepted);
  EXPECT_FALSE(b->s->quitRequested());
  EXPECT_TRUE(model::isPasswordHashText(b->s->baseSettings.BasePasswordCode));

  Workstation c(root);
  c.open(basePath, {"1234"});
  EXPECT_EQ(c.typed.asked, 1);
  EXPECT_TRUE(c.s->quitRequested());
}

}  // namespace
