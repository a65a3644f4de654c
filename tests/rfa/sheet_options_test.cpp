// The option controls of the analysis window: what each sets, saves and recalculates.
#include "rfa/sheet_options.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/session.h"
#include "rfa/rfa_window.h"
#include "rfa/state.h"
#include "rfa_base.h"

namespace rfa_test {
namespace {

// Drives the option controls by name and checks what each one changes and asks for afterwards. One
// table of cases sends every control but the two title edits through applySheetOption, and reads
// the variable back together with the save and recalculate flags. The other tests cover the bounds
// of the steps, the switch between the ordinary and the enlarged sheet's title, the colours and
// the message after saving. All of them work on the options kept in the session.
struct OptionCase {
  const char* control;
  // The state of a check box; buttons ignore it and are given 0.
  int value;
  // Fetches the variable the control should have changed, as a double, so that flags, steps and
  // font sizes fit in one table.
  std::function<double(const model::Session&)> read;
  double expected;
  // Whether the settings file has to be written after the click.
  bool save;
  // Whether the sheet has to be calculated and drawn again.
  bool recalculate;
};

// Widens the 16-bit options for the common reader type.
double asOption(std::int16_t v) { return v; }

TEST(SheetOptions, EveryControlSetsItsVariable) {
  using S = const model::Session&;
  // Each expected value is the variable after one click on a new session. For the variables named
  // Off or Hide, the box value differs: unchecking ChFISH switches the test off, while checking
  // pokF sets its flag.
  const std::vector<OptionCase> cases{
      {"ChZagF", 1, [](S s) { return asOption(s.windowOptions.SheetTitleOn); }, 1, false, true},
      {"ComZagUF", 0, [](S s) { return s.windowOptions.SheetTitleFontStep; }, 1, false, true},
      {"ComZagDF", 0, [](S s) { return s.windowOptions.SheetTitleFontStep; }, -1, false, true},
      {"ChFiherVerx", 1, [](S s) { return asOption(s.windowOptions.VerdictCaptionOn); }, 1, false, true},
      {"ChFISH", 0, [](S s) { return asOption(s.windowOptions.FisherTestOff); }, 1, false, true},
      {"ComFiU", 0, [](S s) { return s.windowOptions.FisherLineFontStep; }, 1, false, true},
      {"ComFiD", 0, [](S s) { return s.windowOptions.FisherLineFontStep; }, -1, false, true},
      {"Command10", 0, [](S s) { return s.windowOptions.FisherLineFontStep; }, 0, false, true},
      {"ChCTUD", 0, [](S s) { return asOption(s.windowOptions.StudentTestOff); }, 1, false, true},
      {"ComStU", 0, [](S s) { return s.rfa.StudentLineFontStep; }, 1, false, true},
      {"ComStD", 0, [](S s) { return s.rfa.StudentLineFontStep; }, -1, false, true},
      {"Command11", 0, [](S s) { return s.rfa.StudentLineFontStep; }, 0, false, true},
      {"ChAutor", 1, [](S s) { return asOption(s.windowOptions.ShowAuthors); }, 1, false, true},
      {"ChDate", 1, [](S s) { return asOption(s.windowOptions.AuthorsDateOn); }, 1, false, true},
      {"ChTime", 1, [](S s) { return asOption(s.windowOptions.AuthorsDateTimeOn); }, 1, false, true},
      {"ChName", 0, [](S s) { return asOption(s.rfa.BarValuesOff); }, 1, true, true},
      {"ChData", 0, [](S s) { return asOption(s.rfa.BarPercentOff); }, 1, true, true},
      {"ChConstF", 1, [](S s) { return asOption(s.windowOptions.ConstMarkOn); }, 1, true, true},
      {"ChDateF", 1, [](S s) { return asOption(s.windowOptions.BarValueBold); }, 1, false, true},
      {"ChNamePar", 1, [](S s) { return asOption(s.windowOptions.FactorNamesBold); }, 1, false, true},
      {"ChProce", 1, [](S s) { return asOption(s.windowOptions.BarPercentBold); }, 1, false, true},
      {"Command8", 0, [](S s) { return asOption(s.windowOptions.BarValueFontStep); }, 0, true, true},
      {"Command7", 0, [](S s) { return asOption(s.windowOptions.BarNameFontStep); }, 0, true, true},
      {"ComProcU", 0, [](S s) { return s.windowOptions.BarPercentFontStep; }, 1, true, true},
      {"ComProcD", 0, [](S s) { return s.windowOptions.BarPercentFontStep; }, -1, true, true},
      {"Command9", 0, [](S s) { return s.windowOptions.BarPercentFontStep; }, 0, true, true},
      {"ComUP", 0, [](S s) { return asOption(s.windowOptions.FactorNameLength); }, 4, true, true},
      {"ComDn", 0, [](S s) { return asOption(s.windowOptions.FactorNameLength); }, 2, true, true},
      {"ChKrit0", 0, [](S s) { return asOption(s.windowOptions.CriterionBoundLabelsOn); }, 1, false, false},
      {"Comm4", 0, [](S s) { return asOption(s.rfa.SheetTopMargin); }, 5, false, true},
      {"ComPic1", 0, [](S s) { return asOption(s.rfa.SheetTopMargin); }, -5, false, true},
      {"Command5", 0, [](S s) { return asOption(s.rfa.SheetTopMargin); }, 0, false, true},
      {"Comm5", 0, [](S s) { return asOption(s.rfa.SheetBottomMargin); }, 5, false, true},
      {"ComPic2", 0, [](S s) { return asOption(s.rfa.SheetBottomMargin); }, -5, false, true},
      {"Command6", 0, [](S s) { return asOption(s.rfa.SheetBottomMargin); }, 0, false, true},
      {"Stu1", 0, [](S s) { return asOption(s.windowOptions.MeanTextHideN); }, 1, false, true},
      {"Stu2", 0, [](S s) { return asOption(s.windowOptions.MeanTextHideSd); }, 1, false, true},
      {"Stu3", 0, [](S s) { return asOption(s.windowOptions.MeanTextHideM); }, 1, false, true},
      {"Stu4", 0, [](S s) { return asOption(s.rfa.MeanTextHideT); }, 1, false, true},
      {"Stu5", 0, [](S s) { return asOption(s.rfa.MeanTextHideCi); }, 1, false, true},
      {"VV3", 0, [](S s) { return asOption(s.windowOptions.BarValueDecimals); }, 1, true, true},
      {"VV5", 0, [](S s) { return asOption(s.windowOptions.BarValueDecimals); }, -1, true, true},
      {"Image10", 0, [](S s) { return s.windowOptions.BarPercentDecimals; }, 1, true, true},
      {"Image11", 0, [](S s) { return s.windowOptions.BarPercentDecimals; }, -1, true, true},
      {"Ush1", 0, [](S s) { return asOption(s.windowOptions.BarValueFontStep); }, 1, true, true},
      {"Lsh2", 0, [](S s) { return asOption(s.windowOptions.BarValueFontStep); }, -1, true, true},
      {"Unaim2", 0, [](S s) { return asOption(s.windowOptions.BarNameFontStep); }, 1, true, true},
      {"Uname2", 0, [](S s) { return asOption(s.windowOptions.BarNameFontStep); }, -1, true, true},
      {"Label4", 0, [](S s) { return asOption(s.windowOptions.FRatioLabelOn); }, 0, false, false},
      {"LF6", 0, [](S s) { return asOption(s.windowOptions.FRatioLabelOn); }, 1, false, false},
      {"pokF", 1, [](S s) { return asOption(s.windowOptions.RulesAutoShowOff); }, 1, true, false},
      {"Check1", 1, [](S s) { return asOption(s.windowOptions.FactorHintOff); }, 1, true, false},
      {"Check2", 1, [](S s) { return asOption(s.windowOptions.CriterionHintOff); }, 1, true, false},
      {"kviso(0)", 0, [](S s) { return asOption(s.windowOptions.GeneralListColumns); }, 6, true, false},
      {"kviso(1)", 0, [](S s) { return asOption(s.windowOptions.GeneralListColumns); }, 4, true, false},
      {"RшриS(0)", 0, [](S s) { return s.windowOptions.GeneralListFontSize; }, 8.5, true, false},
      {"RшриS(1)", 0, [](S s) { return s.windowOptions.GeneralListFontSize; }, 7.5, true, false},
  };
  // Ties the cases to the program's own table, so a control added there without a case here fails
  // the test.
  ASSERT_EQ(cases.size(), rfa::sheetOptionTable().size() - 2);  // the two title edits below
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.control);
    // A new session for each control, so no step builds on the one before.
    RfaBase t(2);
    // These three start away from their bounds, so one click can move either way: 3 becomes 4 or
    // 2, 5 columns become 6 or 4, and size 8 becomes 8.5 or 7.5.
    t.session->windowOptions.FactorNameLength = 3;
    t.session->windowOptions.GeneralListColumns = 5;
    t.session->windowOptions.GeneralListFontSize = 8;
    const rfa::OptionOutcome out = rfa::applySheetOption(*t.session, c.control, c.value);
    EXPECT_TRUE(out.acted);
    EXPECT_DOUBLE_EQ(c.read(*t.session), c.expected);
    EXPECT_EQ(out.save, c.save);
    EXPECT_EQ(out.recalculate, c.recalculate);
  }
  RfaBase t(2);
  // An unknown name is reported through the outcome and is not an error.
  EXPECT_FALSE(rfa::applySheetOption(*t.session, "NoSuchControl").acted);
}

TEST(SheetOptions, StepsStopAtTheirBounds) {
  RfaBase t(2);
  model::WindowOptions& o = t.session->windowOptions;
  const char sep = ',';
  std::vector<std::string> captions;
  // The option counts from three decimal places, so -1 means two places, shown as 0,01. Three
  // clicks reach -3, which is whole numbers.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(rfa::applySheetOption(*t.session, "VV5").acted);
    captions.push_back(rfa::decimalsCaption(o.BarValueDecimals, sep));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"0,01", "0,1", "1"}));
  // The fourth click neither saves nor recalculates.
  const rfa::OptionOutcome fourth = rfa::applySheetOption(*t.session, "VV5");
  EXPECT_FALSE(fourth.acted || fourth.save || fourth.recalculate);
  EXPECT_EQ(o.BarValueDecimals, -3);
  EXPECT_EQ(rfa::decimalsCaption(0, sep), "0,001");

  o.BarNameFontStep = -10;
  // At the lower bound of -10 the click counts as not made.
  EXPECT_FALSE(rfa::applySheetOption(*t.session, "Uname2").acted);
  o.FactorNameLength = 1;
  // At its bound this control behaves differently: the click still counts as acted on, although
  // the length stays 1.
  EXPECT_TRUE(rfa::applySheetOption(*t.session, "ComDn").acted);
  EXPECT_EQ(o.FactorNameLength, 1);

  // At one column the list still takes its columns and the file is written.
  o.GeneralListColumns = 1;
  const rfa::OptionOutcome one = rfa::applySheetOption(*t.session, "kviso(1)");
  EXPECT_TRUE(one.acted && one.save);
  EXPECT_EQ(o.GeneralListColumns, 1);

  // The bound is tested before the step, so 3.2 still loses its half point and ends at 2.7, while
  // a size of exactly 3 stays.
  o.GeneralListFontSize = 3.2f;
  rfa::applySheetOption(*t.session, "RшриS(1)");
  EXPECT_FLOAT_EQ(o.GeneralListFontSize, 2.7f);
  o.GeneralListFontSize = 3;
  rfa::applySheetOption(*t.session, "RшриS(1)");
  EXPECT_FLOAT_EQ(o.GeneralListFontSize, 3);
}

TEST(SheetOptions, TitleCommandsWorkOnTheTitleInUse) {
  RfaBase t(2);
  model::WindowOptions& o = t.session->windowOptions;
  o.SheetTitle = " Заголовок ";
  o.SheetTitleWide.clear();
  // Opening the panel fills an empty wide title from the ordinary one and returns the title in
  // use, blanks included.
  EXPECT_EQ(rfa::openOptionsPanel(*t.session), " Заголовок ");
  EXPECT_EQ(o.SheetTitleWide, " Заголовок ");
  // Takes the blanks off both ends, and only in the ordinary title, since the sheet is not
  // enlarged yet.
  rfa::applySheetOption(*t.session, "ComZagLF");
  EXPECT_EQ(o.SheetTitle, "Заголовок");

  // Enlarged: the wide title and its own type step.
  const rfa::SheetRect big = rfa::ComMinMax(*t.session, 10000, 11000, 20000, 9000);
  EXPECT_EQ(big, (rfa::SheetRect{50, 50, 19600, 7500}));
  // This flag decides which title and which type step the title commands work on from here.
  EXPECT_EQ(t.rfa().SheetEnlarged, 1);
  rfa::applySheetOption(*t.session, "ComZagUF");
  // Adds blanks at the end of the wide title and keeps its leading one, so the text is moved by
  // padding.
  rfa::applySheetOption(*t.session, "ComZagRF");
  EXPECT_FLOAT_EQ(o.SheetTitleWideFontStep, 1);
  // The ordinary title and its step must keep their values while the sheet is enlarged.
  EXPECT_FLOAT_EQ(o.SheetTitleFontStep, 0);
  EXPECT_EQ(o.SheetTitleWide, " Заголовок     ");
  EXPECT_EQ(o.SheetTitle, "Заголовок");
  // Typing changes the title, not the one in use; the panel shows the wide one again.
  rfa::setSheetText(*t.session, "TzagolF", "Новый");
  EXPECT_EQ(o.SheetTitle, "Новый");
  EXPECT_EQ(rfa::openOptionsPanel(*t.session), " Заголовок     ");

  // The width passed in is now the one the enlarged sheet was given, and the call brings back the
  // ordinary rectangle and clears the flag.
  const rfa::SheetRect back = rfa::ComMinMax(*t.session, 19600, 11000, 20000, 9000);
  EXPECT_EQ(back, (rfa::SheetRect{500, 500, 10000, 6200}));
  EXPECT_EQ(t.rfa().SheetEnlarged, 0);

  // Two more text boxes go through the same function, each to its own option, whatever the sheet's
  // size.
  rfa::setSheetText(*t.session, "Text2", "Авторы");
  rfa::setSheetText(*t.session, "TFiherVerx", "Фраза");
  EXPECT_EQ(o.AuthorsText, "Авторы");
  EXPECT_EQ(o.VerdictCaptionText, "Фраза");
}

TEST(SheetOptions, ColourTogglesAndTheSaveMessage) {
  RfaBase t(2);
  model::WindowOptions& o = t.session->windowOptions;
  // The click returns one colour and stores the other in the options. The second click swaps the
  // two, so the pair alternates.
  EXPECT_EQ(rfa::LfonFON_Click(*t.session), rfa::kInactiveTitle);
  EXPECT_EQ(o.RfaFormBackColour.asNumber(), rfa::kWhite);
  EXPECT_EQ(rfa::LfonFON_Click(*t.session), rfa::kWhite);
  EXPECT_EQ(o.RfaFormBackColour.asNumber(), rfa::kInactiveTitle);
  // The chart's toggle takes the present colour as an argument, stores it and returns the opposite
  // one, so its result depends on the caller and not on an earlier click.
  EXPECT_EQ(rfa::LfonPIC_Click(*t.session, rfa::kWhite), rfa::kInactiveTitle);
  EXPECT_EQ(o.RfaChartBackColour.asNumber(), rfa::kWhite);
  EXPECT_EQ(rfa::LfonPIC_Click(*t.session, rfa::kInactiveTitle), rfa::kWhite);
  EXPECT_EQ(o.RfaChartBackColour.asNumber(), rfa::kInactiveTitle);

  EXPECT_EQ(rfa::saveMessage(model::SettingsWrite::Written, "/x/FAN.ini"), "СОХРАНЕНО успешно!");
  // Only the failure names the file, so the user can see which path could not be written.
  EXPECT_EQ(rfa::saveMessage(model::SettingsWrite::Failed, "/x/FAN.ini"), "ОШИБКА ЗАПИСИ ФАЙЛА /x/FAN.ini");
  // Frozen settings give no text at all, which is distinct from an empty message.
  EXPECT_EQ(rfa::saveMessage(model::SettingsWrite::Frozen, "/x/FAN.ini"), std::nullopt);
}

}  // namespace
}  // namespace rfa_test
