// The state-menu commands of the selection windows: the menus and the records after each
// command, the conditions renumbered with the states, the refusals, the settings gate, and the
// base file and journal left alone until the full save.
#include "selection/state_menus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "model/loading_fixture.h"
#include "selection_base.h"
#include "services/structure_save.h"

namespace state_menus_test {

using base_fixture::num;
using base_fixture::txt;
using selection::StateMenuPanel;
using selection::WindowKind;
using selection_test::kGroup;
using selection_test::SelectionBase;
using testing::ElementsAre;
using testing_support::readBytes;
namespace fs = std::filesystem;

// "Группа" renamed a, b, c; four records holding 1, 2, 3 and nothing.
struct Menus : SelectionBase {
  StateMenuPanel panel{session, WindowKind::Old};
  Menus() : SelectionBase(4) {
    const char* names[] = {"a", "b", "c"};
    for (int k = 1; k <= 3; ++k) base().StateNames(kGroup, k) = txt(names[k - 1]);
    column(kGroup, {num(1), num(2), num(3), model::Cell{}});
    session.work.CurrentColumn = kGroup;
  }
  // The commands read their position from the session, not from an argument; 0 stands for no
  // choice.
  void choose(int k) { session.work.ScratchIndex = static_cast<std::int16_t>(k); }
  std::vector<std::string> menu() const {
    std::vector<std::string> out;
    for (int k = 1; k <= session.base.StateCounts(kGroup); ++k)
      out.emplace_back(session.base.StateNames(kGroup, k).textView());
    return out;
  }
  std::vector<double> records() const {
    std::vector<double> out;
    for (int r = 1; r <= 4; ++r) {
      const model::Cell& c = session.base.ValueTable(kGroup, r);
      // -1 marks an empty cell and cannot be mistaken for a state, since states count from 1.
      out.push_back(c.isEmpty() ? -1 : c.asNumber());
    }
    return out;
  }
  // Which state columns of the conditions are set.
  std::vector<int> allowed() {
    std::vector<int> out;
    // Scans the full capacity, not just the states in use, so a condition left behind past the
    // last state is also seen.
    for (int k = 1; k <= base().MenuRowCapacity; ++k)
      if (!condition(k, kGroup).isEmpty()) out.push_back(k);
    return out;
  }
};

TEST(StateMenus, DeleteInsertAppendRenumberRecordsAndConditions) {
  {
    Menus t;
    t.condition(2, kGroup) = num(selection::StateAllowedValue);  // b
    t.condition(3, kGroup) = num(selection::StateAllowedValue);  // c
    // Deleting b empties record 2, which held it, and drops its condition. States above it move
    // down one: record 3 goes from 3 to 2 and c's condition from column 3 to 2.
    t.choose(2);
    ASSERT_TRUE(t.panel.DEL());
    EXPECT_THAT(t.menu(), ElementsAre("a", "c"));
    EXPECT_THAT(t.records(), ElementsAre(1, -1, 2, -1));
    EXPECT_THAT(t.allowed(), ElementsAre(2));  // c, now at 2
    EXPECT_EQ(t.session.work.ScratchIndex, 0);
    EXPECT_TRUE(services::structureChanged(t.session));
  }
  {
    Menus t;
    t.condition(1, kGroup) = num(selection::StateAllowedValue);  // a
    // The new state takes position 1 and everything from there moves up: records 1, 2, 3 become 2,
    // 3, 4, the empty one stays empty, and a's condition goes to column 2.
    t.choose(1);
    ASSERT_TRUE(t.panel.INSERT("x"));
    EXPECT_THAT(t.menu(), ElementsAre("x", "a", "b", "c"));
    EXPECT_THAT(t.records(), ElementsAre(2, 3, 4, -1));
    EXPECT_THAT(t.allowed(), ElementsAre(2));
    EXPECT_EQ(t.base().MenuRowCount, 5);
    EXPECT_EQ(t.session.work.ScratchIndex, 0);
  }
  {
    Menus t;
    // APPEND ignores the chosen 2 and adds at the end, so no record needs a new number, yet it
    // clears the position too.
    t.choose(2);
    ASSERT_TRUE(t.panel.APPEND(std::string(selection::kNewStateName)));
    EXPECT_THAT(t.menu(), ElementsAre("a", "b", "c", "Input name"));
    EXPECT_THAT(t.records(), ElementsAre(1, 2, 3, -1));
    EXPECT_EQ(t.session.work.ScratchIndex, 0);
  }
}

TEST(StateMenus, UpAndDownMoveWithinTheParametersOwnStatesReserveSlotsIncluded) {
  Menus t;
  // A slot beyond RecordCount, holding c as state 3. Unless it is renumbered with the records, it
  // would name b after the move.
  const int reserve = t.base().RecordCount + 5;
  t.base().ValueTable(kGroup, reserve) = num(3);
  t.condition(3, kGroup) = num(selection::StateAllowedValue);
  t.choose(3);
  ASSERT_TRUE(t.panel.UP());
  EXPECT_THAT(t.menu(), ElementsAre("a", "c", "b"));
  EXPECT_THAT(t.records(), ElementsAre(1, 3, 2, -1));
  EXPECT_EQ(t.base().ValueTable(kGroup, reserve).asNumber(), 2);
  EXPECT_THAT(t.allowed(), ElementsAre(2));

  // UP at 1: nothing, the position is cleared; the next UP asks for one.
  t.choose(1);
  EXPECT_FALSE(t.panel.UP());
  EXPECT_EQ(t.session.work.ScratchIndex, 0);
  EXPECT_TRUE(t.dialogs.texts().empty());
  EXPECT_FALSE(t.panel.UP());
  EXPECT_THAT(t.dialogs.texts(), ElementsAre(std::string(selection::kChoosePosition)));

  // DOWN stops at the parameter's last state though the longest menu is longer.
  ASSERT_GT(t.base().MenuRowCount, 3);
  t.choose(3);
  // Relies on the row count being above 3: otherwise a stop at the row count would look the same
  // as a stop at the parameter's own last state.
  EXPECT_FALSE(t.panel.DOWN());
  EXPECT_EQ(t.base().StateCounts(kGroup), 3);
  t.choose(1);
  // The menu is a, c, b here from the UP above. Swapping 1 and 2 turns records 1, 3, 2 into 2, 3,
  // 1.
  ASSERT_TRUE(t.panel.DOWN());
  EXPECT_THAT(t.menu(), ElementsAre("c", "a", "b"));
  EXPECT_THAT(t.records(), ElementsAre(2, 3, 1, -1));
}

TEST(StateMenus, RefusalsChangeNothing) {
  Menus t;
  const auto before = t.records();
  struct Case {
    const char* what;
    int position;
    std::function<bool(StateMenuPanel&)> command;
    std::string_view told;
  };
  // INSERT with an empty name runs at position 1, so the refusal comes from the name and not from
  // a missing position.
  const Case cases[] = {
      {"DEL", 0, [](StateMenuPanel& p) { return p.DEL(); }, selection::kChoosePosition},
      {"DOWN", 0, [](StateMenuPanel& p) { return p.DOWN(); }, selection::kChoosePosition},
      {"INS", 0, [](StateMenuPanel& p) { return p.INS(); }, selection::kChooseInsertPosition},
      {"INSERT", 0, [](StateMenuPanel& p) { return p.INSERT("x"); }, selection::kChooseInsertPosition},
      {"INSERT empty", 1, [](StateMenuPanel& p) { return p.INSERT(""); }, selection::kNameTheState},
      {"APPEND blank", 1, [](StateMenuPanel& p) { return p.APPEND("   "); }, selection::kNameTheState},
  };
  // The cases share one fixture, and the dialogs are cleared each time because their texts are
  // compared as a whole.
  for (const Case& c : cases) {
    t.dialogs.shown.clear();
    t.choose(c.position);
    EXPECT_FALSE(c.command(t.panel)) << c.what;
    EXPECT_THAT(t.dialogs.texts(), ElementsAre(std::string(c.told))) << c.what;
    EXPECT_THAT(t.menu(), ElementsAre("a", "b", "c")) << c.what;
    EXPECT_EQ(t.records(), before) << c.what;
    // A refusal keeps the choice, unlike UP at 1, which clears it.
    EXPECT_EQ(t.session.work.ScratchIndex, c.position) << c.what;
  }
  EXPECT_FALSE(services::structureChanged(t.session));

  // The main window asks for a state list that had the focus first.
  StateMenuPanel main(t.session, WindowKind::Main);
  t.dialogs.shown.clear();
  // With a position chosen, INSERT is not refused for lack of one. CurrentColumn already names the
  // group too, yet the Main panel refuses until stateListFocused is called.
  t.choose(1);
  EXPECT_FALSE(main.APPEND("x"));
  EXPECT_FALSE(main.INSERT("x"));
  EXPECT_THAT(t.dialogs.texts(), ElementsAre(std::string(selection::kFocusAStateListFirst),
                                             std::string(selection::kFocusAStateListFirst)));
  main.stateListFocused(kGroup);
  EXPECT_TRUE(main.APPEND("x"));
}

// One row of the capacity stays unused: the loop stops at capacity - 2, one more APPEND reaches
// capacity - 1, and the next is refused.
TEST(StateMenus, AppendFillsTheMenuToOneBelowItsCapacity) {
  Menus t;
  const int capacity = t.base().MenuRowCapacity;
  while (t.base().StateCounts(kGroup) < capacity - 2) ASSERT_TRUE(t.panel.APPEND("s"));
  ASSERT_TRUE(t.panel.APPEND("last"));
  EXPECT_EQ(t.base().StateCounts(kGroup), capacity - 1);
  EXPECT_EQ(t.base().MenuRowCount, capacity - 1);
  t.dialogs.shown.clear();
  EXPECT_FALSE(t.panel.APPEND("more"));
  // A successful APPEND clears the position; without a new one INSERT could be refused for that
  // instead of the full menu.
  t.choose(1);
  EXPECT_FALSE(t.panel.INSERT("more"));
  EXPECT_THAT(t.dialogs.texts(),
              ElementsAre(std::string(selection::kNoFreeStateRows), std::string(selection::kNoFreeStateRows)));
  EXPECT_EQ(t.base().StateCounts(kGroup), capacity - 1);
}

TEST(StateMenus, TheSettingsGateRefusesACancelledPassword) {
  Menus t;
  t.session.header.SettingsPassword = "hashed";
  // nullopt plays a cancelled input dialog. The gate stops DEL before anything moves, so the
  // chosen position stays at 2 as well.
  t.dialogs.inputs = {std::nullopt};
  t.choose(2);
  EXPECT_FALSE(t.panel.DEL());
  EXPECT_THAT(t.menu(), ElementsAre("a", "b", "c"));
  EXPECT_EQ(t.session.work.ScratchIndex, 2);
  EXPECT_FALSE(services::structureChanged(t.session));
}

// On a base read from its file: nothing is written until the full save, after which another
// workstation reads the new menu.
struct MenusOnDisk : loading_fixture::LoadingTest {
  loading_fixture::Workstation w{dir};
  void SetUp() override {
    writeBase(basePath, loading_fixture::kToday);
    w.open(basePath);
    // The two starting states fix the numbers below: INSERT at 1 and APPEND make four, with the
    // new ones at 1 and 4.
    ASSERT_EQ(w.base().StateCounts(2), 2);
  }
};

TEST_F(MenusOnDisk, TheCommandsWriteNothingUntilTheFullSave) {
  const std::string base = readBytes(basePath);
  // A missing journal reads as empty text, so the comparison works whether or not the file exists.
  const std::string journal = fs::exists(w.s->journal.journalPath) ? readBytes(w.s->journal.journalPath) : "";
  StateMenuPanel panel(*w.s, WindowKind::Old);
  w.s->work.CurrentColumn = 2;
  w.s->work.ScratchIndex = 1;
  ASSERT_TRUE(panel.INSERT("Консультация"));
  ASSERT_TRUE(panel.APPEND("Повтор"));
  EXPECT_EQ(readBytes(basePath), base);
  EXPECT_EQ(fs::exists(w.s->journal.journalPath) ? readBytes(w.s->journal.journalPath) : "", journal);

  ASSERT_TRUE(services::SaveStructureChanges(*w.s));
  // A second workstation does not share w's loaded base, so the four states it finds must come
  // from the file.
  loading_fixture::Workstation other(dir);
  other.open(basePath);
  ASSERT_EQ(other.base().StateCounts(2), 4);
  EXPECT_EQ(other.base().StateNames(2, 1).textView(), "Консультация");
  EXPECT_EQ(other.base().StateNames(2, 4).textView(), "Повтор");
}

}  // namespace state_menus_test
