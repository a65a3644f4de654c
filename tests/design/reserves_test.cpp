// Reserves typed in the questionnaire editor and the reserves window, the capacity increase
// that saves and reads the base again, and the full save of a changed questionnaire read back
// by another workstation.

#include <gtest/gtest.h>

#include <cerrno>

#include "design/parameter_rows.h"
#include "design/questionnaire_editor.h"
#include "services/reserves.h"
#include "design/state_menu_editor.h"
#include "services/structure_save.h"
#include "design_base.h"
#include "model/base_loading.h"
#include "model/base_file.h"
#include "model/journal.h"
#include "model/record_ids.h"
#include "support/temp_dir.h"

namespace {

using design_test::SharedBase;
using services::Reserve;

// Each case gives a text and whether it is taken. With 10 parameters the largest reserve is 32757,
// as 10 + 32757 = 32767, the top of a signed 16-bit integer. Text after the leading number is
// ignored, so "35 столбцов" counts as 35.
TEST(Reserves, ATypedReserveIsTakenOnlyWhenTheNextLoadCanAllocateIt) {
  design_test::MemoryBase m{design_test::questionnaire(5, 10, 20, 5, 3)};
  model::Base& b = m.b();
  struct Case {
    Reserve kind;
    const char* text;
    bool taken;
  } cases[] = {
      {Reserve::Params, "0", true},
      {Reserve::Params, "35 столбцов", true},
      {Reserve::Params, "32757", true},
      {Reserve::Params, "32758", false},
      {Reserve::Params, "-1", false},
      {Reserve::Records, "50", true},
      {Reserve::Records, "3000000000", false},
      {Reserve::Records, "-5", false},
      {Reserve::Records, "1e15", false},
      // A reserve in proportion to so small a base, and one its next load would take for a
      // damaged header, however much memory this computer has.
      {Reserve::Records, "1000000", true},
      {Reserve::Records, "20000000", false},
  };
  for (const Case& c : cases) {
    // Both reserves return to 7 before each case, so a refused text can be seen to leave the old
    // value and nothing carries over from the case before.
    b.ParamReserve = design_test::num(7);
    b.RecordReserve = design_test::num(7);
    EXPECT_EQ(services::setReserveFromText(b, c.kind, c.text), c.taken) << c.text;
    const std::string shown = services::reserveText(b, c.kind);
    if (c.taken) EXPECT_EQ(shown, std::to_string(static_cast<long long>(model::leadingNumber(c.text))));
    else EXPECT_EQ(shown, "7") << c.text;
  }
  // Leaving a box with a refused text tells the user and shows the reserve as it stands.
  m.dialogs.shown.clear();
  // The last case tried only the record reserve, so the parameter reserve is still the 7 set at
  // the top of the loop.
  EXPECT_EQ(services::reserveShownOnLeaving(m.session, Reserve::Params, "40000"), "7");
  ASSERT_EQ(m.dialogs.shown.size(), 1u);
  EXPECT_EQ(m.dialogs.shown[0].text, "НЕДОПУСТИМЫЙ РЕЗЕРВ - допустимо от 0 до 32757");
}

// One workstation opened on a base written to a shared folder: 6 records, 15 parameters with 20
// spare slots, and 100 menu rows. The folder is declared first and so outlives the workstation,
// since members are destroyed in reverse order.
struct OneWorkstation : ::testing::Test {
  SharedBase shared;
  std::unique_ptr<design_test::Workstation> w;
  void SetUp() override {
    shared.write(design_test::questionnaire(6, 15, 20, 100, 4));
    w = shared.open();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a base that
    // did not load.
    ASSERT_EQ(w->b().ParamCount, 15);
  }
  std::string companion(const char* ext) const { return shared.folder.folder + "/clinic." + ext; }
};

TEST_F(OneWorkstation, TheCapacityIncreaseSavesReadsAgainAndGivesTheTypedSpareSlots) {
  ASSERT_EQ(w->b().MenuRowCount, 100);
  services::setReserveFromText(w->b(), Reserve::Records, "250");
  // The two texts are the spare parameters and the spare menu rows: 15 + 20 = 35 slots and 100 +
  // 20 = 120 menu rows after the read.
  ASSERT_TRUE(services::IncreaseCapacity(w->s(), "20", "20"));
  EXPECT_EQ(w->b().ParamCapacity, 35);
  EXPECT_EQ(w->b().MenuRowCapacity, 120);
  EXPECT_EQ(w->b().RecordCapacity, 6 + 250) << "the record reserve typed before is used by the read";
  EXPECT_EQ(model::numericValue(w->b().ParamReserve), 20);
  EXPECT_EQ(w->b().MenuRowReserve, 100);
  // 403 is parameter 4 in record 3, so the values came through the save and the read unchanged.
  EXPECT_EQ(w->b().ValueTable(4, 3).asNumber(), 403);

  // A refused reserve: told, nothing saved or read.
  w->dialogs.shown.clear();
  EXPECT_FALSE(services::IncreaseCapacity(w->s(), "40000", "20"));
  EXPECT_EQ(w->dialogs.shown.size(), 1u);
  EXPECT_EQ(w->b().ParamCapacity, 35);
}

TEST_F(OneWorkstation, TheCapacityIncreaseAfterAStructureChangeSavesItInFull) {
  ASSERT_TRUE(design::DeleteParameterRows(w->s(), 2, 2));
  // The row command is called directly here, so the test sets the mark that makes the capacity
  // increase save the whole structure. Afterwards 14 parameters and 5 spare slots give 19, and the
  // mark is gone.
  services::markStructureChanged(w->s());
  ASSERT_TRUE(services::IncreaseCapacity(w->s(), "5", "20"));
  EXPECT_EQ(w->b().ParamCount, 14);
  EXPECT_EQ(w->b().ParamCapacity, 19);
  EXPECT_EQ(w->b().ParamNames(2).textView(), "Пар3");
  EXPECT_FALSE(services::structureChanged(w->s()));
}

TEST_F(OneWorkstation, SaveAndExitWritesTheReservesAndLeavesEmptyCompanions) {
  // The companions are removed first, so finding them afterwards proves that the save created
  // them.
  std::filesystem::remove(companion("ind"));
  std::filesystem::remove(companion("izm"));
  ASSERT_TRUE(services::setReserveFromText(w->b(), Reserve::Params, "0"));
  ASSERT_TRUE(services::setReserveFromText(w->b(), Reserve::Records, "50"));
  w->dialogs.shown.clear();
  ASSERT_TRUE(services::SaveReservesInFull(w->s()));
  EXPECT_EQ(w->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  for (const char* ext : {"ind", "izm"}) {
    ASSERT_TRUE(std::filesystem::exists(companion(ext))) << ext;
    EXPECT_EQ(std::filesystem::file_size(companion(ext)), 0u) << ext;
  }
  // A second workstation reads the files themselves, so these checks do not depend on what the
  // first one holds in memory.
  auto other = shared.open();
  EXPECT_EQ(other->b().ParamCapacity, 15) << "no empty columns after the next load";
  EXPECT_EQ(other->b().RecordCapacity, 6 + 100) << "a record reserve below 100 is read as 100";
}

TEST_F(OneWorkstation, ASaveThatFailsIsReportedAndNotCalledASuccess) {
  services::markStructureChanged(w->s());
  // Each chunk fails as a write to a full disk does, with -1 and ENOSPC.
  w->s().storage.saveOptions.writeChunk = [](int, const char*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  };
  w->dialogs.shown.clear();
  EXPECT_FALSE(services::SaveStructureChanges(w->s()));
  EXPECT_EQ(w->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  // The mark has to survive a failed save, or the change would count as stored and closing would
  // not call for another save.
  EXPECT_TRUE(services::structureChanged(w->s()));
  w->dialogs.shown.clear();
  EXPECT_FALSE(services::IncreaseCapacity(w->s(), "20", "20"));
  EXPECT_EQ(w->dialogs.texts(), std::vector<std::string>{"ОШИБКА ЗАПИСИ В БАЗУ! ОБРАТИТЕСЬ К АДМИНИСТРАТОРУ"});
  EXPECT_EQ(w->b().ParamCapacity, 35) << "nothing read again over the unsaved change";
}

TEST(ReservesOnTwoWorkstations, AChangedQuestionnaireSavedInFullIsReadBackTheSameByTheOther) {
  SharedBase shared;
  shared.write(design_test::questionnaire(6, 8, 20, 6, 4));
  // Both workstations load before the change, so the second one still holds the old structure of 8
  // parameters until the end of the test.
  auto a = shared.open();
  auto b = shared.open();

  // b journals a value before a opens the questionnaire, whose opening reads it in.
  ASSERT_TRUE(model::AppendChange(b->s(), "3,5,4"));
  design_test::FakeClipboard clipboard;
  design::QuestionnaireEditor editor(a->s(), clipboard);
  editor.Form_Load();
  // The journal line gives record, parameter and value, so "3,5,4" puts 4 into parameter 5 of
  // record 3.
  EXPECT_EQ(a->b().ValueTable(5, 3).asNumber(), 4);

  // State 3 of parameter 1 becomes state 2, and record 3, which pointed to it, must change from 3
  // to 2 as well. The name and the value are both checked after the reading back.
  ASSERT_TRUE(design::DeleteMenuState(a->s(), 1, 2));
  // Inserting at 3 moves parameter 5 to 6, which is why the journaled 4 is looked for in slot 6
  // below.
  ASSERT_TRUE(design::InsertParameterRows(a->s(), 3, 1));
  a->b().ParamNames(3) = design_test::txt("Новый");
  a->b().ParamTypes(3) = model::ParamType::Text;
  a->b().ValueTable(3, 2) = design_test::txt("текст");
  services::markStructureChanged(a->s());
  a->dialogs.shown.clear();
  ASSERT_TRUE(services::SaveStructureChanges(a->s()));
  EXPECT_EQ(a->dialogs.texts(), std::vector<std::string>{"СОХРАНЕНО УСПЕШНО !"});

  // The line b wrote moved with its parameter.
  EXPECT_EQ(a->b().ValueTable(6, 3).asNumber(), 4);

  // Opened after the save, this workstation knows the base only from the files, so comparing it
  // with the first one checks both writing and reading.
  auto c = shared.open();
  const model::Base& x = a->b();
  const model::Base& y = c->b();
  ASSERT_EQ(y.ParamCount, x.ParamCount);
  ASSERT_EQ(y.ParamCount, 9);
  for (int p = 1; p <= x.ParamCount; ++p) {
    EXPECT_TRUE(y.ParamNames(p).identical(x.ParamNames(p))) << p;
    EXPECT_EQ(y.ParamTypes(p), x.ParamTypes(p)) << p;
    EXPECT_EQ(y.StateCounts(p), x.StateCounts(p)) << p;
    // The comparison runs over the whole menu, past the states in use, so a name left behind in an
    // unused row would show up too.
    for (int k = 1; k <= x.MenuRowCount; ++k) EXPECT_TRUE(y.StateNames(p, k).identical(x.StateNames(p, k))) << p;
    for (int r = 0; r <= 6; ++r)
      EXPECT_TRUE(model::looselyEqual(y.ValueTable(p, r), x.ValueTable(p, r))) << p << "," << r;
  }
  EXPECT_EQ(y.StateNames(1, 2).textView(), "С1.3");
  EXPECT_EQ(y.ValueTable(1, 3).asNumber(), 2);
  EXPECT_EQ(y.ValueTable(3, 2).textView(), "текст");

  // The workstation that still has the old structure is told to read the base again.
  b->dialogs.shown.clear();
  // The replay is where the old structure is noticed. The same call that shows the message also
  // brings in the new base with its 9 parameters.
  model::replayJournal(b->s());
  EXPECT_EQ(b->dialogs.texts(), std::vector<std::string>{"ВСЕ ПРОГРАММЫ В СЕТИ ДОЛЖНЫ ПЕРЕЗАГРУЗИТЬ БАЗУ"});
  EXPECT_EQ(b->b().ParamCount, 9);
  EXPECT_EQ(b->b().ParamNames(3).textView(), "Новый");
}

}  // namespace
