#include "model/recent_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_settings.h"

namespace {

using model::ProgramSettings;

std::vector<std::string> listOf(const ProgramSettings& p) {
  std::vector<std::string> out;
  for (int k = 0; k < model::kRecentBaseCount; ++k) out.push_back(model::RecentBase(p, k));
  return out;
}

ProgramSettings fullList() {
  ProgramSettings p;
  for (int k = 0; k < model::kRecentBaseCount; ++k)
    p.ProgramOptions(40 + k) = model::Cell::text("/b/" + std::to_string(k) + ".kvr");
  return p;
}

TEST(RecentBases, ANewBaseGoesFirstAndTheOldestIsLost) {
  ProgramSettings p = fullList();
  EXPECT_TRUE(model::InsertRecentBase(p, "/b/new.kvr"));
  EXPECT_EQ(listOf(p),
            (std::vector<std::string>{"/b/new.kvr", "/b/0.kvr", "/b/1.kvr", "/b/2.kvr", "/b/3.kvr", "/b/4.kvr"}));
  // Element 46 is another setting, never a place of the list.
  EXPECT_TRUE(p.ProgramOptions(46).isEmpty());
}

TEST(RecentBases, ABaseOpenedTwiceStandsTwiceAndTheMainBaseNever) {
  ProgramSettings p;
  p.MainBasePath = "/main.kvr";
  EXPECT_FALSE(model::InsertRecentBase(p, "/main.kvr"));
  EXPECT_TRUE(model::InsertRecentBase(p, "/a.kvr"));
  EXPECT_TRUE(model::InsertRecentBase(p, "/A.kvr"));  // another path: letter case counts
  EXPECT_TRUE(model::InsertRecentBase(p, "/a.kvr"));
  EXPECT_EQ(listOf(p), (std::vector<std::string>{"/a.kvr", "/A.kvr", "/a.kvr", "", "", ""}));
}

TEST(RecentBases, DeletingAPlaceMovesTheLaterOnesUp) {
  ProgramSettings p = fullList();
  EXPECT_TRUE(model::DeleteRecentBase(p, 0));
  EXPECT_EQ(listOf(p), (std::vector<std::string>{"/b/1.kvr", "/b/2.kvr", "/b/3.kvr", "/b/4.kvr", "/b/5.kvr", ""}));
  p = fullList();
  EXPECT_TRUE(model::DeleteRecentBase(p, 5));
  EXPECT_EQ(listOf(p), (std::vector<std::string>{"/b/0.kvr", "/b/1.kvr", "/b/2.kvr", "/b/3.kvr", "/b/4.kvr", ""}));
  // An empty place deletes nothing.
  EXPECT_FALSE(model::DeleteRecentBase(p, 5));
  EXPECT_EQ(model::RecentBase(p, 4), "/b/4.kvr");
  EXPECT_EQ(model::RecentBase(p, 6), "");
}

}  // namespace
