// The texts of the result sheet: captions, the Fisher and authors lines and the prints.
#include "rfa/sheet_texts.h"

#include <gtest/gtest.h>

#include "rfa_base.h"

namespace rfa_test {
namespace {

// Stands for a value that does not exist; fRatio must answer it with an empty result, whichever
// side it is on.
constexpr std::optional<double> kNone;

TEST(SheetTexts, WriteTheRatioOfFToItsCriticalValueInThePointForm) {
  const struct {
    std::optional<double> f, critical;
    const char* label5;
    const char* label4;
  } cases[] = {
      {1.2345, 2.5, " F/Fкр =  1.234 /  2.5   ( 49.38%)", "F/Fкр   1.234 /  2.5    49.38%"},
      {0.4, 2.8, " F/Fкр =  .4 /  2.8   ( 14.29%)", "F/Fкр   .4 /  2.8    14.29%"},
      {0, 3.5, " F/Fкр =  0 /  3.5   ( 0%)", "F/Fкр   0 /  3.5    0%"},
      {3.9, 3.0, " F/Fкр =  3.9 /  3   ( 130%)", "F/Fкр   3.9 /  3    130%"},
  };
  for (const auto& c : cases) {
    const auto ratio = rfa::fRatio(c.f, c.critical);
    ASSERT_TRUE(ratio);
    EXPECT_EQ(rfa::label5Text(*ratio), c.label5);
    EXPECT_EQ(rfa::label4Text(*ratio), c.label4);
  }
  EXPECT_FALSE(rfa::fRatio(1.2, kNone));  // no critical value
  EXPECT_FALSE(rfa::fRatio(kNone, 2.5));  // a criterion that does not vary
}

// Verdict 1 picks the adequate wording and 2 the other. An Off flag drops its part together with
// the spaces before it, so the remaining parts keep theirs: with the ratio off, four spaces still
// separate the verdict from the percent. An empty ratio drops both ratio and percent, even with
// their flags at 0.
TEST(SheetTexts, ComposeTheFisherLineFromItsThreeParts) {
  const auto ratio = rfa::fRatio(1.2345, 2.5);
  const std::string adequate = "Ф И Ш Е Р: Весовая функция АДЕКВАТНА  реальной зависимости";
  const std::string notAdequate = "Ф И Ш Е Р:  функция НЕ АДЕКВАТНА реальной зависимости";
  const struct {
    int verdict, verdictOff, ratioOff, percentOff;
    std::optional<rfa::FRatio> ratio;
    std::string line;
  } cases[] = {
      {1, 0, 0, 0, ratio, adequate + "  F/Fкр =  1.234 /  2.5    49.38%"},
      {2, 0, 0, 0, ratio, notAdequate + "  F/Fкр =  1.234 /  2.5    49.38%"},
      {1, 1, 0, 1, ratio, "  F/Fкр =  1.234 /  2.5"},
      {1, 0, 1, 0, ratio, adequate + "    49.38%"},
      {1, 1, 1, 1, ratio, ""},
      {2, 0, 0, 0, std::nullopt, notAdequate},
  };
  for (const auto& c : cases) {
    rfa::SheetOptions o;
    o.FisherLineVerdictOff = c.verdictOff;
    o.FisherLineRatioOff = c.ratioOff;
    o.FisherLinePercentOff = c.percentOff;
    EXPECT_EQ(rfa::fisherLineText(c.verdict, c.ratio, o), c.line);
  }
}

// A number criterion with the range 0 to 90.5 and ready-made line texts, so the tests can check
// placement apart from how those lines are composed.
struct Sheet : RfaBase {
  Sheet() : RfaBase(3) {
    number(1, "Вес");
    rfa().CriterionParam = 1;
    rfa().CriterionMin = 0;
    rfa().CriterionMax = 90.5;
    rfa().FisherLineText = "fisher";
    rfa().AuthorsLineText = "authors";
  }
};

TEST(SheetPrints, PlaceTheTextsAsTheirOptionsSay) {
  Sheet t;
  rfa::SheetOptions o;
  const auto prints = rfa::sheetPrints(*t.session, o, "student");
  const std::vector<rfa::SheetPrint> expected = {{"fisher", 1, 120.5, 10},
                                                 {"student", 1, 125, 10},
                                                 {"Вес ( max = 90,5 )", 1, -30, 13},
                                                 {"Вес ( min = 0 )", 1, 113.5, 13}};
  EXPECT_EQ(prints, expected);

  // The same options object is changed step by step, so settings made here also hold for the
  // enlarged sheet below.
  o.StudentTestOff = 1;  // the Fisher line moves to where the Student line stood
  // The bottom margin shifts the lower texts: the min label goes from 113.5 to 123.5. The max
  // label at the top stays at -30 under either margin.
  o.SheetBottomMargin = 10;
  o.SheetTopMargin = -10;
  // 10 - 12 would give a size of -2; the print is held at 1 point.
  o.FisherLineFontStep = -12;
  o.SheetTitleOn = 1;
  o.ShowAuthors = 1;
  o.VerdictCaptionOn = 1;
  o.VerdictCaptionText = "Адекватна";
  // Only F is set. The verdict caption then prints 0 for the critical value and leaves the percent
  // out.
  t.rfa().AdequacyF = 1.2345;
  const auto more = rfa::sheetPrints(*t.session, o, "student");
  const std::vector<rfa::SheetPrint> moved = {{"fisher", 1, 135.5, 1},
                                              {"Адекватна  F/Fкр =  1.234 /  0", 40, -30, 13},
                                              {" по критерию < Вес >", 1, -40, 13},
                                              {"Вес ( max = 90,5 )", 1, -30, 13},
                                              {"Вес ( min = 0 )", 1, 123.5, 13},
                                              {"authors", 80, 125, 10}};
  EXPECT_EQ(more, moved);

  // Dropping the Fisher line moves the later prints up one place, which puts the title at index 1.
  // The enlarged sheet takes the wide title and its own font step: 13 + 2 = 15.
  o.FisherTestOff = 1;
  o.SheetEnlarged = 1;
  o.SheetTitleWide = "Широкий";
  o.SheetTitleWideFontStep = 2;
  const auto enlarged = rfa::sheetPrints(*t.session, o, "student");
  EXPECT_EQ(enlarged[1], (rfa::SheetPrint{"Широкий по критерию < Вес >", 1, -40, 15}));
}

TEST(SheetPrints, LabelAQualityCriterionWithItsStates) {
  Sheet t;
  t.quality(1, "Исход", {"нет", "есть"});
  // The empty Student text still keeps its entry, so the two range labels stay at indices 2 and 3.
  // They show the state names with numbers counted from 0, not the 90.5 set in the fixture.
  const auto prints = rfa::sheetPrints(*t.session, {}, "");
  EXPECT_EQ(prints[2].text, "есть ( =  1 )");
  EXPECT_EQ(prints[3].text, "нет ( =  0 )");
}

TEST(SheetTexts, TheAuthorsLineTakesTheDateOrTheDateAndTime) {
  Sheet t;
  // A fixed clock makes the line repeatable; its single-digit fields show the padding with zeros.
  t.session->setClock([] { return model::LocalDateTime{2024, 3, 5, 9, 7, 3}; });
  rfa::SheetOptions o;
  o.AuthorsText = "Иванов";
  EXPECT_EQ(rfa::authorsLineText(*t.session, o), "Иванов");
  o.AuthorsDateOn = 1;
  EXPECT_EQ(rfa::authorsLineText(*t.session, o), "Иванов  05.03.2024");
  // AuthorsDateOn is still 1 here: the date with time replaces the plain date, and the date is not
  // printed twice.
  o.AuthorsDateTimeOn = 1;
  EXPECT_EQ(rfa::authorsLineText(*t.session, o), "Иванов  05.03.2024 09:07:03");
}

TEST(SheetTexts, TheRangeCaptionOfAQualityCriterionRunsFromZeroToOne) {
  Sheet t;
  rfa::ComposeCriterionRange(*t.session);
  EXPECT_EQ(t.rfa().CriterionRangeCaption, "Вес  ( 0 ... 90,5 ) >");
  t.quality(1, "Исход", {"нет", "есть"});
  // The second of two states. The caption counts states from 0, so 2 becomes 1, and the call also
  // writes that 1 back into the state.
  t.rfa().CriterionMax = 2;
  rfa::ComposeCriterionRange(*t.session);
  EXPECT_EQ(t.rfa().CriterionRangeCaption, "Исход  ( 0 ... 1 ) >");
  EXPECT_EQ(t.rfa().CriterionMax, 1);
}

// The options are gathered from two places: most of these come from the window options,
// SheetEnlarged from the calculation state. The ratio flag is left unset between two set ones, to
// show that neighbouring flags are not mixed up.
TEST(SheetTexts, SheetOptionsComeFromTheWindowsSettings) {
  Sheet t;
  auto& w = t.session->windowOptions;
  w.FisherLineVerdictOff = 1;
  w.FisherLinePercentOff = 1;
  w.SheetTitle = "Заголовок";
  w.FRatioLabelOn = 1;
  t.rfa().SheetEnlarged = 1;
  const rfa::SheetOptions o = rfa::sheetOptions(*t.session);
  EXPECT_EQ(o.FisherLineVerdictOff, 1);
  EXPECT_EQ(o.FisherLineRatioOff, 0);
  EXPECT_EQ(o.FisherLinePercentOff, 1);
  EXPECT_EQ(o.SheetTitle, "Заголовок");
  EXPECT_EQ(o.FRatioLabelOn, 1);
  EXPECT_EQ(o.SheetEnlarged, 1);
}

}  // namespace
}  // namespace rfa_test
