// A gathering cycle in the whole client against the local gateway: a
// "gatherer" account is handed a fishing rod, the work starts, a step lands
// two fresh fish, the rod wears, a step fails and the water is fished out.
// The inventory window stays open on bag 3 so that the new fish show in its
// cells; frames before and after are written beside the test's data
// (build/test-tmp/gathering_e2e/*.png) for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

zu::test::RgbPicture Load(const fs::path &path) {
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(path.string()), p)) << path;
  return p;
}

} // namespace

TEST(GatheringCycle, AStepsGoodsLandInTheBag) {
  const fs::path root = zu::test::FreshTestFolder("gathering_e2e");
  const fs::path client = root / "Client";
  ASSERT_EQ(zu::test::MakeSampleData(client.string()), 0);
  zu::test::Gateway gate = zu::test::StartGateway(root.string(), 60000);
  ASSERT_NE(gate.port, 0) << "the gateway did not start";
  // The inventory window (Ctrl+3) opens at (210, 90); its third tab, bag 3,
  // at (355, 178), the bag's cells below it. The gateway's work steps follow
  // the role's first walk, to a point north-east of the square beside the
  // window, after the first frame: a walk to the road south-east of it
  // passed the village elder, whose talk then covered the bag. The water is
  // fished out 2 s after the walk began, while the walk takes nearly 3 s:
  // the second frame waits for the character to arrive, or it shows him
  // short of the clicked spot.
  const std::string before = (root / "before.png").string(), after = (root / "after.png").string();
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait map\n5100 hold 17\n5200 key 51\n5300 release 17\n5400 wait window Tzu_ItemForm\n"
      "5500 move 355 178\n5700 click 355 178\n6100 move 700 560\n"
      "6400 wait still\n6500 dump " +
      before + "\n6700 move 700 130\n6900 click 700 130\n7000 wait msg 101\n7100 wait arrived\n7300 dump " + after +
      "\n7400 quit\n";
  EXPECT_EQ(zu::test::PlayClient(client.string(), gate.port, "gatherer", script, (root / "input").string(), 90000,
                                 zu::test::SteppedClockEnv(gate.clockPort)),
            0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  ASSERT_NE(t.find("gathering: cycle"), std::string::npos) << t;
  const std::size_t start = t.find("gathering: work starts");
  ASSERT_NE(start, std::string::npos) << t;
  // The step's goods (two of item 30003, 33 75), the rod's wear, the failed step and
  // the fished-out water, in that order.
  const std::size_t goods = t.find("MSG 100 33 75 02", start);
  const std::size_t wear = t.find("MSG 105 d2 af 01 00 32 31", start);
  const std::size_t failed = t.find("MSG 100 33 75 00", start);
  const std::size_t out = t.find("MSG 101 02 03 00 00 00 00", start);
  EXPECT_NE(goods, std::string::npos) << t;
  EXPECT_NE(wear, std::string::npos) << t;
  EXPECT_NE(failed, std::string::npos) << t;
  EXPECT_NE(out, std::string::npos) << t;
  EXPECT_LT(goods, wear);
  EXPECT_LT(wear, failed);
  EXPECT_LT(failed, out);
  ASSERT_NE(t.find("gathering: water fished out"), std::string::npos) << t;

  // The bag's cells changed: the two fish fill two empty cells of bag 3.
  const zu::test::RgbPicture a = Load(before), b = Load(after);
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(b.width, 800);
  // Cell by cell (cell 0 at (231, 193), 40 pixels apart): the new goods
  // fill a few empty cells, the wood, the charm and the rod keep theirs,
  // and no window drawn over the bag changes them all.
  std::vector<int32_t> changedCells;
  for (int32_t cell = 0; cell < 20; ++cell) {
    int32_t changed = 0;
    for (int32_t y = 193 + 40 * (cell / 5); y < 193 + 40 * (cell / 5) + 36; ++y)
      for (int32_t x = 231 + 40 * (cell % 5); x < 231 + 40 * (cell % 5) + 36; ++x) {
        const auto p = a.At(x, y), q = b.At(x, y);
        changed += p.r != q.r || p.g != q.g || p.b != q.b;
      }
    if (changed > 100)
      changedCells.push_back(cell);
  }
  ASSERT_GE(changedCells.size(), 2u) << "the bag did not change";
  EXPECT_LE(changedCells.size(), 6u) << "something covers the bag";
  EXPECT_GE(changedCells.front(), 3) << "the tools' cells changed";
}
