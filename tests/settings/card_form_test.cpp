// The card form section: the day-counter parameter, the key modes, and the name index with
// its file and journal lines, under each rights mode.

#include <gmock/gmock.h>

#include "model/alpha_index.h"
#include "model/base_companions.h"
#include "model/cp1251.h"
#include "settings/card_form_settings.h"
#include "settings/settings_controls.h"
#include "section_fixture.h"

namespace {

using section_test::SharedBase;

struct CardForm : ::testing::Test {
  SharedBase shared;
  std::unique_ptr<section_test::Workstation> a;
  void open(const std::vector<std::string>& names) {
    shared.write(section_test::settingsBase(names));
    a = shared.open();
  }
  model::Session& s() { return a->s(); }
  std::vector<std::int32_t> index() {
    std::vector<std::int32_t> v;
    for (std::int32_t i = 1; i <= s().names.NameIndexCount; ++i) v.push_back(s().names.NameIndex(i));
    return v;
  }
};

TEST_F(CardForm, TheDayCounterIsANumberParameterOnlyOnTheUsersChoice) {
  open({"Анна"});
  settings::setList(s(), "Compunkt", 5);
  EXPECT_EQ(s().baseSettings.DayCounterColumn, 5);
  EXPECT_EQ(s().base.ParamTypes(5), model::ParamType::Number) << "a text parameter turned at once";
  EXPECT_EQ(settings::dayCounterName(s()), "Примечание");
  // What the window's load shows changes no type.
  s().base.ParamTypes(5) = model::ParamType::Text;
  EXPECT_EQ(settings::listIndex(s(), "Compunkt"), 5);
  EXPECT_EQ(s().base.ParamTypes(5), model::ParamType::Text);
  settings::setList(s(), "Compunkt", 0);
  EXPECT_EQ(s().baseSettings.DayCounterColumn, 0);
  EXPECT_EQ(s().base.ParamTypes(5), model::ParamType::Text);
}

TEST_F(CardForm, TheChosenKeyModeIsWhiteOnBlack) {
  open({"Анна"});
  settings::setList(s(), "LRedakt", 1);
  const settings::KeyModeColours c = settings::LRED77(s());
  EXPECT_EQ(c.back[1], 0xFFFFFFu);
  EXPECT_EQ(c.fore[1], 0u);
  EXPECT_EQ(c.back[0], 0x404000u);
  EXPECT_EQ(c.fore[0], 0xFFFFFFu);
}

TEST_F(CardForm, TheIndexHoldsTheNormalisedCyrillicNamesInCodeOrderEqualNamesInRecordOrder) {
  open({"  петров ", "Ёлкин", "Smith", "Я", "Абрамов", "Петров", "вера", "", "АБРАМОВ"});
  ASSERT_TRUE(settings::buildNameIndex(s()));
  // The names in memory and in the journal, capitals without the blanks.
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "ПЕТРОВ");
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 5)), "АБРАМОВ");
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 2)), "ЁЛКИН");
  // Ё, Latin, one letter and empty names are not indexed; the two АБРАМОВ keep record order.
  EXPECT_THAT(index(), ::testing::ElementsAre(5, 9, 7, 1, 6));
  const std::string file = testing_support::readBytes(model::alphaIndexPath(s()));
  EXPECT_EQ(file, "9,5\r\n5\r\n9\r\n7\r\n1\r\n6\r\n");
  EXPECT_EQ(s().names.NameIndexLetters(192), 1);
  EXPECT_EQ(s().names.NameIndexLetters(194), 3);  // В
  EXPECT_EQ(s().names.NameIndexLetters(207), 4);  // П
  // Another workstation reads the rewritten names from the journal.
  auto b = shared.open();
  EXPECT_EQ(model::cellText(b->b().ValueTable(0, 1)), "ПЕТРОВ");
  EXPECT_EQ(model::cellText(b->b().ValueTable(0, 7)), "ВЕРА");
  // Built again with nothing to rewrite, it writes no journal line.
  const auto journal = std::filesystem::file_size(model::changeJournalPath(s()));
  ASSERT_TRUE(settings::buildNameIndex(s()));
  EXPECT_EQ(std::filesystem::file_size(model::changeJournalPath(s())), journal);
}

TEST_F(CardForm, TheRightsModesDecideWhetherTheIndexIsBuilt) {
  open({"анна", "Борис"});
  s().work.EditRightsMode = 2;
  EXPECT_FALSE(settings::buildNameIndex(s()));
  EXPECT_FALSE(std::filesystem::exists(model::alphaIndexPath(s())));
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "анна");
  EXPECT_EQ(a->dialogs.texts().size(), 1u);
  // Mode 1 asks once; No keeps the names and builds nothing.
  s().work.EditRightsMode = 1;
  a->dialogs.shown.clear();
  a->dialogs.answers = {model::Answer::No};
  EXPECT_FALSE(settings::buildNameIndex(s()));
  EXPECT_EQ(a->dialogs.texts().size(), 1u);
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "анна");
  a->dialogs.answers = {model::Answer::Yes};
  EXPECT_TRUE(settings::buildNameIndex(s()));
  EXPECT_EQ(model::cellText(s().base.ValueTable(0, 1)), "АННА");
}

TEST_F(CardForm, TheSearchSwitchBuildsOrDeletesTheIndexFile) {
  open({"Анна"});
  a->dialogs.shown.clear();
  settings::setCheck(s(), "ChAV_FIO", 0);
  EXPECT_THAT(a->dialogs.texts(), ::testing::ElementsAre(settings::kDeletingIndexText));
  settings::setCheck(s(), "ChAV_FIO", 1);
  EXPECT_TRUE(std::filesystem::exists(model::alphaIndexPath(s())));
  EXPECT_EQ(s().loadFlags.AutoSearchByName, 1);
  settings::setCheck(s(), "ChAV_FIO", 0);
  EXPECT_FALSE(std::filesystem::exists(model::alphaIndexPath(s())));
  EXPECT_EQ(s().loadFlags.AutoSearchByName, 0);
  EXPECT_EQ(s().names.NameIndexCount, 1) << "the index in memory stays";
  // A base without records gets an index file of its first line alone.
  s().base.RecordCount = 0;
  settings::setCheck(s(), "ChAV_FIO", 1);
  EXPECT_EQ(testing_support::readBytes(model::alphaIndexPath(s())), "0,0\r\n");
}

TEST_F(CardForm, AnIndexFileThatCannotBeWrittenIsToldAndTheSearchStaysOff) {
  open({"Анна"});
  std::filesystem::create_directories(model::alphaIndexPath(s()));  // a folder in its place
  a->dialogs.shown.clear();
  settings::setCheck(s(), "ChAV_FIO", 1);
  EXPECT_THAT(a->dialogs.texts(), ::testing::Contains("Не удалось записать файл: " + model::alphaIndexPath(s())));
  EXPECT_EQ(s().loadFlags.AutoSearchByName, 0);
}

}  // namespace
