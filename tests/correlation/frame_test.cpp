/*
 * Checks the parts of the correlation window that can be computed without showing it: the list and
 * grid texts, the option defaults and limits, the settings file and the layout. Texts are built
 * from a small base with the various parameter types. Options go through the same function whether
 * they are fresh or stored, and a flag decides between filling in defaults and only limiting what
 * is there. The layout is plain arithmetic from an input structure to an output one.
 */
#include "correlation/frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "correlation_fixture.h"
#include "model/form_settings.h"

namespace correlation_frame_test {

using correlation::buildParamControls;
using correlation_test::CorrSession;
namespace PT = model::ParamType;

TEST(CorrelationFrame, ListAndGridTextsFollowTheParameterType) {
  CorrSession f;
  f.base(2, {PT::Quality, PT::Number, PT::Text, PT::Text2, PT::Date, PT::Picture, PT::Number});
  f.s->base.ParamNames(2) = model::Cell::text("Вес Тела");
  const auto c = buildParamControls(f.s->base);
  // The lists count from 0, so entry 0 is parameter 1. The grid texts below count from 1 and
  // therefore have 8 entries for 7 parameters.
  ASSERT_EQ(c.xList.size(), 7u);
  EXPECT_EQ(c.xList[0], " 1   Ш   P1 ");
  EXPECT_EQ(c.yList[0], " -- кач --- P1");
  EXPECT_EQ(c.xList[1], " 2 Вес Тела ");
  EXPECT_EQ(c.yList[1], " 2 Вес Тела ");
  EXPECT_EQ(c.xList[2], " 3 -- text --- P3 ");
  EXPECT_EQ(c.yList[2], " -- text --- P3");
  // The second text type and the picture share this mark in the list; only the grid markers tell
  // them apart.
  EXPECT_EQ(c.xList[3], " 4 ------ P4 ");
  EXPECT_EQ(c.yList[3], " ------ P4");
  EXPECT_EQ(c.xList[4], " 5 (date) P5 ");
  EXPECT_EQ(c.yList[4], " (date) P5");
  EXPECT_EQ(c.xList[5], " 6 ------ P6 ");
  // The combo text lacks the trailing space that the X list carries.
  EXPECT_EQ(c.combo[1], " 2 Вес Тела");
  ASSERT_EQ(c.gridMarkers.size(), 8u);
  EXPECT_EQ(c.gridMarkers[1], "1");
  EXPECT_EQ(c.gridMarkers[2], "2");
  EXPECT_EQ(c.gridMarkers[3], "стр");
  EXPECT_EQ(c.gridMarkers[4], "лст");
  EXPECT_EQ(c.gridMarkers[5], "дат");
  EXPECT_EQ(c.gridMarkers[6], "");
  // A number's name in lower case, every other in upper case.
  EXPECT_EQ(c.gridNames[2], "вес тела");
  // "P1" reads the same before and after the change to upper case, so the parameter is renamed in
  // lower case below to prove it.
  EXPECT_EQ(c.gridNames[1], "P1");
  f.s->base.ParamNames(1) = model::Cell::text("группа");
  EXPECT_EQ(buildParamControls(f.s->base).gridNames[1], "ГРУППА");
  // A text cannot serve as X, while a date has a kind of its own beside numbers.
  EXPECT_EQ(correlation::xKindOf(f.s->base, 3), correlation::XKind::Refused);
  EXPECT_EQ(correlation::xKindOf(f.s->base, 5), correlation::XKind::Date);
}

TEST(CorrelationFrame, LoadDefaultsAndSteps) {
  model::WindowOptions o;
  correlation::applyLoadedOptions(o, true);
  EXPECT_EQ(o.StateNameLength, 5);
  EXPECT_EQ(o.GraphNameLength, 7);
  EXPECT_EQ(o.ResultDecimals, 3);
  EXPECT_EQ(o.ShowCorrelationError, 0);
  EXPECT_EQ(o.ShowCorrelationF, 0);
  for (std::int16_t v : {o.GroupStatisticsMode, o.ShowStateBars, o.ShowStateCounts, o.ShowStatePercents,
                         o.LabelGroupValues, o.LabelGroupPercents, o.LabelXRecordNumbers, o.LabelYRecordNumbers,
                         o.LabelXValues, o.LabelYValues, o.XPercentOption, o.YPercentOption})
    EXPECT_EQ(v, 1);

  // A stored file keeps its values; decimals and name lengths are brought into range.
  model::WindowOptions stored;
  // Each value lies outside its range: decimals are held to 1 to 10 and name lengths to 1 to 50,
  // so 40 becomes 10, 0 becomes 1 and 300 becomes 50.
  stored.ResultDecimals = 40;
  stored.StateNameLength = 0;
  stored.GraphNameLength = 300;
  correlation::applyLoadedOptions(stored, false);
  EXPECT_EQ(stored.ResultDecimals, 10);
  EXPECT_EQ(stored.StateNameLength, 1);
  EXPECT_EQ(stored.GraphNameLength, 50);
  EXPECT_EQ(stored.ShowStateBars, 0);

  // A step past either end leaves the value where it is, so the arrows can be pressed at a limit
  // without harm.
  EXPECT_EQ(correlation::stepResultDecimals(1, -1), 1);
  EXPECT_EQ(correlation::stepResultDecimals(3, -1), 2);
  EXPECT_EQ(correlation::stepResultDecimals(10, 1), 10);
  EXPECT_EQ(correlation::stepNameLength(1, -1), 1);
  EXPECT_EQ(correlation::stepNameLength(5, 1), 6);
  EXPECT_EQ(correlation::stepNameLength(50, 1), 50);
  EXPECT_EQ(correlation::decimalsLabel(3, ','), "0,001");
  EXPECT_EQ(correlation::decimalsLabel(1, ','), "0,1");
  // The level drops its leading zero and keeps a point, unlike the decimals label, which takes the
  // separator it is given.
  EXPECT_EQ(correlation::levelLabel(0.05), ".05");
  EXPECT_EQ(correlation::gridHeaders(false).x, " правая шкала ОY(OX)");
  EXPECT_EQ(correlation::gridHeaders(false).y, " левая шкала ОY(OY)");
  EXPECT_EQ(correlation::gridHeaders(true).x, " параметр по оси ОХ");
  EXPECT_EQ(correlation::legendColours()[1], 0x00C000u);
  EXPECT_EQ(correlation::legendColours()[2], 0x0040C0u);
  EXPECT_EQ(correlation::legendColours()[10], 0x80C0FFu);
}

// Binary mode keeps any CR in the text on every platform, and it is then cut by hand, so both line
// endings compare alike. A file that cannot be opened gives no lines, which the size check
// catches.
std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(CorrelationFrame, DefaultOptionLinesItemByItem) {
  CorrSession f;
  f.base(2, {PT::Number});
  std::filesystem::create_directories(f.s->paths().programFolder());
  correlation::applyLoadedOptions(f.s->windowOptions, true);
  model::SaveFormSettings(*f.s, "GRAFIC3", nullptr, 0);
  const auto lines = fileLines(model::formSettingsPath(*f.s, "GRAFIC3"));
  ASSERT_EQ(lines.size(), 3u);
  // Both option lines have 30 items, unused ones left empty. Here items 7 and 8 are the name
  // lengths 5 and 7, and item 24 is the 3 decimals; moving an item would break the reading of
  // saved files.
  EXPECT_EQ(lines[1], "1,1,1,1,1,1,5,7" + std::string(16, ',') + "3,0,0,0,0,0,0");
  EXPECT_EQ(lines[2], "1,1,1,1,1,1" + std::string(24, ','));

  // Read back into the same variables.
  f.s->windowOptions = {};
  // Set to 0 so that the 3 expected below can only come from the file.
  f.s->windowOptions.ResultDecimals = 0;
  model::LoadFormSettings(*f.s, "GRAFIC3", nullptr, 0);
  EXPECT_EQ(f.s->windowOptions.GraphNameLength, 7);
  EXPECT_EQ(f.s->windowOptions.ResultDecimals, 3);
  EXPECT_EQ(f.s->windowOptions.GroupStatisticsMode, 1);
}

TEST(CorrelationFrame, LayoutClampsTheWidthAndSizesThePictures) {
  correlation::LayoutInput in;
  in.width = 40000;
  in.height = 9000;
  in.list2Width = 2800;
  in.list3Width = 2900;
  in.label4Width = 400;
  in.label32Width = 1000;
  in.label9Top = 2000;
  in.bottomStripTop = 7000;
  auto l = correlation::computeLayout(in);
  // The width is limited before anything is placed: the right list starts at 32000 - 2900 - 350 =
  // 28750, not at a position counted from 40000.
  EXPECT_EQ(l.width, 32000);
  EXPECT_EQ(l.pi1Width, 24900);
  EXPECT_EQ(l.grid1Width, 24700);
  EXPECT_EQ(l.pi1Height, 550);
  EXPECT_EQ(l.grid1Height, 270);
  EXPECT_EQ(l.listHeight, 3700);
  EXPECT_EQ(l.list3Left, 32000 - 2900 - 350);
  EXPECT_EQ(l.pi0Left, 4300);
  EXPECT_EQ(l.pi0Width, 32000 - 4300 - 2900 - 2000);
  EXPECT_EQ(l.label10Top, 3300);
  EXPECT_EQ(l.pi0Height, 1800);
  // Maximising lifts the width limit, and the expanded table raises the heights of the panel and
  // its grid.
  in.maximized = true;
  in.tableExpanded = true;
  l = correlation::computeLayout(in);
  EXPECT_EQ(l.width, 40000);
  EXPECT_EQ(l.pi1Height, 6900);
  EXPECT_EQ(l.grid1Height, 13200);
}

}  // namespace correlation_frame_test
