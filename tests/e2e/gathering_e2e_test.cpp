// Fishing in the whole client against the local gateway, with the test's
// clock: a "gatherer" account is set down in the farm village by the pond
// with a fishing rod. The rod, right-clicked in the bag and clicked on the
// water, starts the work (90/1 with the fishing kind and the pond's zone);
// a step goes out every eight seconds (90/2): the first lands two fresh
// fish, the second catches nothing and the system line says so in the
// fishing words, and the water fished out ends the work (90/3). Frames are
// written beside the test's data (build/test-tmp/gathering_e2e/*.png) for a
// look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dumped_frame.h"
#include "support/png_read.h"
#include "support/process.h"

TEST(GatheringCycle, ARodOnTheWaterFishesUntilTheWaterIsFishedOut) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("gathering_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string before = w.File("before.png"), after = w.File("after.png");
  // The inventory (Ctrl+3) lies at (150, 30), its third tab at (350, 178);
  // the rod lands in cell 4 of bag 3 (409, 211), after the role's wood,
  // charm and two ores. The pond lies at map (624, 480), 144 x 96; the view
  // stands at (200, 264), as far down the map as it goes, with the angler
  // set down south-west of the pond.
  const std::string water = "500 265";
  std::vector<std::pair<int, std::string>> steps = zu::test::ArmBagThreeTool(before);
  steps.insert(steps.end(), {{6800, "move " + water},
                             {7200, "dump " + w.File("aimed.png")},
                             {7400, "click " + water},
                             {7500, "wait req 90"},
                             {7700, "dump " + w.File("working.png")},
                             {8100, "wait req 90"},
                             {8200, "wait line 得到 鲜鱼"},

                             {8400, "wait req 90"},
                             {8500, "wait line 鱼都不吃饵"},

                             {8700, "wait req 90"},
                             {8800, "dump " + w.File("stopped.png")},
                             // The bag again, on bag 3, below the system line that scrolls
                             // the failed step's words.
                             {9000, "hold 17"},
                             {9100, "key 51"},
                             {9200, "release 17"},
                             {9300, "wait window Tzu_ItemForm"},
                             {9500, "move 350 178"},
                             {9600, "click 350 178"},
                             {9700, "move 700 560"},
                             {9900, "dump " + after},
                             {10000, "quit"}});
  std::string script = zu::test::kIntoTheWorld;
  for (const auto &[at, line] : steps)
    script += std::to_string(at) + " " + line + "\n";
  ASSERT_EQ(zu::test::PlayInWorld(w, "gatherer", script), 0) << "the fishing did not run to its end";
  const std::string t = w.Transcript();
  const std::size_t start = t.find("fishing: start at ");
  ASSERT_NE(start, std::string::npos) << t;
  // The work on water zone 44 with the fishing kind and the rod (45001).
  EXPECT_NE(t.find(" kind 2 zone 44", start), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 90 01", start), std::string::npos) << t;
  const std::size_t first = t.find("fishing: step 1", start), second = t.find("fishing: step 2", start),
                    stop = t.find("fishing: stop", start);
  ASSERT_NE(first, std::string::npos) << t;
  ASSERT_NE(second, std::string::npos) << t;
  ASSERT_NE(stop, std::string::npos) << t;
  EXPECT_LT(first, second);
  EXPECT_LT(second, stop);
  EXPECT_EQ(t.find("fishing: step 3"), std::string::npos) << t;
  // The automatic work starts again at the same spot and ends with the
  // broken rod.
  const std::size_t restart = t.find("fishing: restart", stop);
  ASSERT_NE(restart, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 105", restart), std::string::npos) << t;

  // Bag 3 (cell 0 at (231, 193), 40 pixels apart): the broken rod has left
  // cell 4 and the two fish fill the next two; the wood, the charm and the
  // ores keep theirs, and no window drawn over the bag changes them all.
  const zu::test::RgbPicture a = zu::test::LoadDumpedFrame(before), b = zu::test::LoadDumpedFrame(after);
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(b.width, 800);
  std::vector<int32_t> changedCells;
  for (int32_t cell = 0; cell < 20; ++cell) {
    const int32_t left = 231 + 40 * (cell % 5), top = 193 + 40 * (cell / 5);
    if (zu::test::CountChanged(a, b, left, top, left + 36, top + 36) > 100)
      changedCells.push_back(cell);
  }
  EXPECT_EQ(changedCells, (std::vector<int32_t>{4, 5, 6}));
}
