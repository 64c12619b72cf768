// The repair exchange in the whole client against the local gateway: the
// passer-by offers to repair (the system line names him), the window opens,
// the fee goes out, a confirmation without an item is refused and the
// cancel ends the exchange; or the worn sword goes into the cell once, the
// passer-by's crystals come, and the confirmation gives the mended sword
// back. Frames are written beside the test's data for a look. Also: the
// sample recipe file holds a record of every range the crafting and repair
// windows treat apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "features/services/tdul_compos.h"
#include "res/zu_file.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(RepairExchange, TheOfferOpensTheWindowAndTheCancelEndsIt) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("repair_exchange_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string open = w.File("open.png"), closed = w.File("closed.png");
  // The window lies at (160, 30): the fee button at (673, 437), confirm at
  // (450, 310), cancel at (450, 385) on the screen. The offer's line names
  // the passer-by, who is in view when it comes. The fee box has the focus
  // and starts empty: the fee typed is the fee sent.
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait msg 189\n5100 wait line 游侠要修复你的物品\n5200 text 120\n5400 dump " + open +
                             "\n5600 move 690 445\n5800 click 690 445\n6000 wait gate repair: fee\n6400 move 488 325\n"
                             "6600 click 488 325\n7000 move 488 400\n7200 click 488 400\n7400 wait req 160\n"
                             "7800 dump " +
                             closed + "\n8000 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(w, "repairer", script), 0);
  const std::string t = w.Transcript();
  const std::size_t offered = t.find("repair: offered"), fee = t.find("repair: fee"),
                    cancelled = t.find("repair: cancelled");
  ASSERT_NE(offered, std::string::npos) << t;
  ASSERT_NE(fee, std::string::npos) << t;
  ASSERT_NE(cancelled, std::string::npos) << t;
  EXPECT_LT(fee, cancelled);
  EXPECT_NE(t.find("repair: fee 120\n"), std::string::npos) << t;
  // The confirmation without an item sent nothing.
  EXPECT_EQ(t.find("repair: confirmed"), std::string::npos) << t;
  zu::test::RgbPicture a, b;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(open), a));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(closed), b));
  // The window covered the middle of the screen, and is gone after the
  // cancel.
  EXPECT_GT(zu::test::CountChanged(a, b, 170, 40, 720, 470, 2), 2000);
}

// The sword lies in the bag's second tab (the window's bag grid from
// (184, 278) on the screen), third after the sample's own two pieces; the
// item cell is at (218, 115). The client puts the dropped sword into the
// cell itself, and only the passer-by's side hears of it: an echo of the
// drop would put it there a second time.
TEST(RepairExchange, TheWornSwordIsMendedWithThePasserBysCrystals) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("repair_mended_e2e");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string crystals = w.File("crystals.png"), mended = w.File("mended.png");
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait line 游侠要修复你的物品\n5100 wait window Tmox_HighLevelSkillRepair\n"
                             "5400 move 262 268\n5500 click 262 268\n"
                             "5800 move 326 300\n5900 down 326 300\n6000 move 280 200\n6100 move 240 137\n"
                             "6200 up 240 137\n6300 wait gate repair: the passer-by agrees\n6400 wait msg 189\n"
                             "6600 move 300 180\n6800 dump " +
                             crystals +
                             "\n7000 move 488 325\n7200 click 488 325\n7300 wait line 耐久度恢复至全满\n7600 dump " +
                             mended + "\n7800 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(w, "repairer", script), 0);
  const std::string t = w.Transcript();
  const std::size_t item = t.find("repair: item 34101 durability 60"), mended_at = t.find("repair: mended");
  ASSERT_NE(item, std::string::npos) << t;
  ASSERT_NE(mended_at, std::string::npos) << t;
  EXPECT_LT(item, mended_at);
  // Nothing told the client of its own drop.
  EXPECT_EQ(t.find("MSG 189 0c"), std::string::npos) << t;
  zu::test::RgbPicture a, b;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(crystals), a));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(mended), b));
  // The four crystals fill the first row of the crystal grid (from (520,
  // 60), cells of 42) and the first cell of the second; its third cell
  // stays a dark well.
  const auto lit = [&](int32_t x, int32_t y) {
    int32_t n = 0;
    for (int32_t dy = -8; dy <= 8; ++dy)
      for (int32_t dx = -8; dx <= 8; ++dx) {
        const auto p = a.At(x + dx, y + dy);
        n += p.r + p.g + p.b > 150;
      }
    return n;
  };
  for (const auto &[x, y] : {std::pair{541, 81}, {583, 81}, {625, 81}, {541, 123}})
    EXPECT_GT(lit(x, y), 20) << x << "," << y;
  EXPECT_LT(lit(625, 123), 5);
  // The window is gone after the confirmation.
  EXPECT_GT(zu::test::CountChanged(a, b, 170, 40, 720, 470, 2), 2000);
}

TEST(RepairExchange, TheSampleRecipeFileCoversTheRanges) {
  const fs::path root = zu::test::FreshTestFolder("recipe_sample");
  ASSERT_EQ(zu::test::MakeSampleData((root / "Client").string()), 0);
  const std::string saved = zu::DataRoot;
  zu::DataRoot = (root / "Client").string() + "/";
  zu::TDul_ComPos table;
  zu::DataRoot = saved;
  EXPECT_GT(table.RecordCount, 500);
  for (uint16_t id :
       {11001, 27003, 11501, 13730, 34101, 34481, 61532, 61543, 61262, 61531, 61544, 61723, 49000, 49001, 49058, 49063})
    EXPECT_NE(table.RecordNumberOf(id), 0) << id;
  // The building recipes name their resource codes; the practice blocks
  // rise in level.
  EXPECT_EQ(table.Find(49001)->Materials[0].ItemId, 36001);
  EXPECT_LT(table.Find(61262)->Level, table.Find(61291)->Level);
  EXPECT_EQ(table.SkillTierOf(table.RecordNumberOf(34101)), 21);
}
