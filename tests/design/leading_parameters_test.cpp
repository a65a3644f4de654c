// The leading ID and registration-date parameters of a card base.

#include <gtest/gtest.h>

#include "design/leading_parameters.h"
#include "design_base.h"

namespace {

using design_test::MemoryBase;

// Uses a base of 12 parameters with 8 spare places, enough for the add to go through without a
// message.
TEST(LeadingParameters, AddingPutsIdAndDateFirstAndMovesEveryParameterTwoPlaces) {
  MemoryBase m{design_test::questionnaire(5, 12, 8, 4, 3)};
  ASSERT_EQ(m.b().ParamCapacity, 20);
  ASSERT_TRUE(design::AddLeadingParameters(m.session));
  const model::Base& b = m.b();
  EXPECT_EQ(b.ParamCount, 14);
  EXPECT_EQ(b.ParamNames(1).textView(), "ID_№");
  EXPECT_EQ(b.ParamTypes(1), model::ParamType::Text);
  EXPECT_EQ(b.ParamNames(2).textView(), "дата");
  EXPECT_EQ(b.ParamTypes(2), model::ParamType::Date);
  // The old parameter p must be found at p + 2 with its name and values together. For p = 2 the
  // value of record 4 is 204 and now lies in column 4; odd parameters hold state number 1 there.
  for (int p = 1; p <= 12; ++p) {
    EXPECT_EQ(b.ParamNames(p + 2).textView(), "Пар" + std::to_string(p));
    EXPECT_EQ(b.ValueTable(p + 2, 4).asNumber(), p % 2 == 1 ? 1 : p * 100 + 4);
  }
  // State names move with their parameter: state 2 of the old parameter 1 is now under parameter
  // 3.
  EXPECT_EQ(b.StateNames(3, 2).textView(), "С1.2");
  EXPECT_TRUE(b.ValueTable(1, 1).isEmpty());
  EXPECT_EQ(m.session.header.CardFormEnabled, 1);
  EXPECT_TRUE(m.dialogs.shown.empty());
}

// The add takes two places but asks for three spare ones. The refusal comes before anything is
// changed, so names, types, count and the card flag are all checked to be as they were.
TEST(LeadingParameters, WithoutThreeSpareSlotsNothingIsRenamedOrRetyped) {
  for (int reserve : {0, 1, 2}) {
    MemoryBase m{design_test::questionnaire(3, 6, reserve, 4, 3)};
    EXPECT_FALSE(design::AddLeadingParameters(m.session)) << reserve;
    EXPECT_EQ(m.dialogs.texts(), std::vector<std::string>{"Добавьте пустых параметров в конец анкеты"});
    EXPECT_EQ(m.b().ParamCount, 6);
    EXPECT_EQ(m.b().ParamNames(1).textView(), "Пар1");
    EXPECT_EQ(m.b().ParamTypes(1), model::ParamType::Quality);
    EXPECT_EQ(m.b().ParamNames(2).textView(), "Пар2");
    EXPECT_EQ(m.b().ParamTypes(2), model::ParamType::Number);
    EXPECT_EQ(m.session.header.CardFormEnabled, 0);
  }
  // The smallest reserve that is accepted: 6 parameters and 3 spare places become 8 parameters and
  // 1 spare.
  MemoryBase enough{design_test::questionnaire(3, 6, 3, 4, 3)};
  EXPECT_TRUE(design::AddLeadingParameters(enough.session));
}

// The correction changes types in place and needs no spare slot, so a reserve of 0 is enough here.
TEST(LeadingParameters, CorrectingRetypesParametersOneAndTwoKeepingNamesAndValues) {
  MemoryBase m{design_test::questionnaire(3, 6, 0, 4, 3)};
  design::CorrectLeadingTypes(m.session);
  EXPECT_EQ(m.b().ParamTypes(1), model::ParamType::Text);
  EXPECT_EQ(m.b().ParamTypes(2), model::ParamType::Date);
  EXPECT_EQ(m.b().ParamNames(1).textView(), "Пар1");
  EXPECT_EQ(m.b().ValueTable(1, 2).asNumber(), 2) << "the state number stays, read as text";
  EXPECT_EQ(m.session.header.CardFormEnabled, 1);
}

// A base made from a table lists parameters 3 on at positions 3 on of page 0 and its first
// two on no page; after the add, those two (now 3 and 4) head page 0 and every parameter is
// on the card in its order. A parameter that a page lists already stays where it is.
TEST(LeadingParameters, AddingPutsTheFirstTwoParametersOfAnImportedBaseOnTheCard) {
  // The lists hold parameter numbers in page order, with the old numbering before the add and the
  // new numbering after it.
  struct Case {
    const char* what;
    std::vector<std::int16_t> page0, page0After;
  };
  // Listed numbers grow by two, then a missing 3 or 4 is put in front. So {2, 3, 5} becomes {4, 5,
  // 7} and gets the 3, giving {3, 4, 5, 7}, while {2, 1, 7} becomes {4, 3, 9} and gets nothing,
  // keeping its order.
  const Case cases[] = {
      {"as the import lays out", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"the second listed already", {2, 3, 5}, {3, 4, 5, 7}},
      {"both listed already", {2, 1, 7}, {4, 3, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryBase m{design_test::questionnaire(5, 12, 8, 4, 3)};
    model::Base& b = m.b();
    // The page's list begins at position 3, so entry i goes to position 3 + i.
    for (std::size_t i = 0; i < c.page0.size(); ++i) b.PageColumns(static_cast<long>(3 + i), 0) = c.page0[i];
    ASSERT_TRUE(design::AddLeadingParameters(m.session));
    std::vector<std::int16_t> listed;
    // Reading stops at the first empty position. The bound is needed for the first case, whose 12
    // entries fill positions 3 to 14, the last being the new parameter count.
    for (int k = 3; k <= b.ParamCount && b.PageColumns(k, 0) != 0; ++k) listed.push_back(b.PageColumns(k, 0));
    EXPECT_EQ(listed, c.page0After);
  }
}

}  // namespace
