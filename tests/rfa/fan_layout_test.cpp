// The analysis window's layout at and above its minimum size.
#include "rfa/fan_layout.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/session.h"
#include "rfa/rfa_window.h"
#include "support/temp_dir.h"

namespace rfa_test {
namespace {

TEST(FanLayout, AtTheMinimumSize) {
  // An empty request gives the minimum layout. The expected places agree with a window of 20000 by
  // 4000: the picture takes the width less 10000 and the height less 2800.
  const rfa::FanLayout l = rfa::fanLayout({}, std::nullopt);
  EXPECT_EQ(l.at("Pic"), (rfa::Place{500, 500, 10000, 1200}));
  EXPECT_EQ(l.at("MKrit").left, 11000);
  EXPECT_EQ(l.at("FGr2").left, 11000);
  EXPECT_EQ(l.at("FGr1"), (rfa::Place{14330, 870, 5300, 1600}));
  // The commands stand in one row, so their top is shared and only the left edges differ.
  const std::vector<std::pair<const char*, int>> row{{"ComMinMax", 4000}, {"F_COPY", 4700}, {"RASCHET", 5500},
                                                     {"KGST", 6250},      {"GRR", 7000},    {"GRAF3", 7730},
                                                     {"opt22", 8450},     {"OPP3", 9200}};
  for (const auto& [name, left] : row) {
    SCOPED_TRACE(name);
    EXPECT_EQ(l.at(name).left, left);
    EXPECT_EQ(l.at(name).top, 2730);
  }
  EXPECT_EQ(l.at("Command3D1").width, 1000);
  // Only the position is laid out here; the width and height stay empty.
  EXPECT_EQ(l.at("PicLabel5"), (rfa::Place{7100, 100, {}, {}}));
  EXPECT_EQ(l.at("Picture1").left, 0);
  EXPECT_EQ(l.at("PicGrid2"), (rfa::Place{11000, 850, 8800, 1700}));
  EXPECT_EQ(l.at("Grid22"), (rfa::Place{50, 50, 8650, 700}));
  EXPECT_EQ(l.at("Grid2"), l.at("Grid22"));
  EXPECT_EQ(l.FGr1Widths, (std::array<int, 5>{400, 3200, 500, 300, 600}));
  EXPECT_EQ(l.Grid2Widths, (std::array<int, 10>{500, 0, 1800, 700, 1050, 1050, 1050, 1050, 0, 0}));
  EXPECT_EQ(l.backColour, rfa::kInactiveTitle);
  EXPECT_EQ(l.at("LKpMIN").top, 1700);
}

TEST(FanLayout, SmallerRequestsAreLaidOutAtTheMinimum) {
  // Both dimensions lie below the minimum, and the whole map of places is compared, not just a few
  // controls.
  EXPECT_EQ(rfa::fanLayout({15000, 3000}, std::nullopt).places, rfa::fanLayout({}, std::nullopt).places);
  // The growth goes to the picture: 30000 - 10000 = 20000 wide and 12000 - 2800 = 9200 high. A
  // colour passed in replaces the default one.
  const rfa::FanLayout wide = rfa::fanLayout({30000, 12000}, 0xFFFFFF);
  EXPECT_EQ(wide.at("Pic"), (rfa::Place{500, 500, 20000, 9200}));
  EXPECT_EQ(wide.at("ComUP").left, 30000 - 10800 + 1450);
  EXPECT_EQ(wide.at("Command3D1").width, 11000);
  EXPECT_EQ(wide.backColour, 0xFFFFFFu);
  // Enlarged, the picture keeps the window.
  rfa::FanLayoutInput big{30000, 12000};
  // The margins shrink with the flag set: 30000 - 400 = 29600 wide and 12000 - 1500 = 10500 high.
  big.SheetEnlarged = 1;
  EXPECT_EQ(rfa::fanLayout(big, std::nullopt).at("Pic"), (rfa::Place{50, 50, 29600, 10500}));
}

TEST(FanLayout, AdequacyBoxAndDegreeColumn) {
  rfa::FanLayoutInput in;
  // The flag switches between two labels, of which exactly one shows: 0 gives LF6, 1 gives label4.
  in.FRatioLabelOn = 0;
  rfa::FanLayout l = rfa::fanLayout(in, std::nullopt);
  EXPECT_TRUE(l.LF6Visible);
  EXPECT_FALSE(l.label4Visible);
  in.FRatioLabelOn = 1;
  in.degreeColumnShown = true;
  l = rfa::fanLayout(in, std::nullopt);
  EXPECT_FALSE(l.LF6Visible);
  EXPECT_TRUE(l.label4Visible);
  EXPECT_EQ(l.FGr2Widths, (std::array<int, 3>{200, 2550, 400}));
  EXPECT_EQ(l.at("Shape2"), (rfa::Place{11200, 440, 3600, 400}));
}

TEST(FanLayout, HeadingsAndTheBackgroundPicture) {
  EXPECT_EQ(rfa::experimentTableHeadings(false)[8], "vvv");
  EXPECT_EQ(rfa::experimentTableHeadings(true)[9], "--");
  EXPECT_EQ(rfa::experimentTableHeadings(true)[6], "прогноз(-1)");

  testing_support::TempDir dir;
  model::Session s(model::Paths(dir.path()));
  EXPECT_EQ(rfa::backgroundPicture(s), std::nullopt);
  const std::string path = s.paths().programFolderSlash() + rfa::kBackgroundPicture;
  // The stream below does not create folders, so without this the file would not be written and no
  // path returned.
  std::filesystem::create_directories(s.paths().programFolder());
  // The file is found by its presence alone; its content is not checked here, so whoever loads it
  // must cope with one that is no picture.
  std::ofstream(path) << "not a picture";
  EXPECT_EQ(rfa::backgroundPicture(s), path);
  // The option wins over a file that is still there.
  s.baseSettings.HideCardPicture = 1;
  EXPECT_EQ(rfa::backgroundPicture(s), std::nullopt);
}

}  // namespace
}  // namespace rfa_test
