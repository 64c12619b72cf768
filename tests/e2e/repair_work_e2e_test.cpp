// The repair exchange in the whole client against the local gateway: the
// passer-by offers to repair (the system line names him), the window opens,
// the fee goes out and comes back, a confirmation without an item is
// refused and the cancel ends the exchange. Frames before and after are written beside the test's data for
// a look. Also: the sample recipe file holds a record of every range the
// crafting and repair windows treat apart.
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
  // the passer-by, who is in view when it comes.
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait msg 189\n5100 wait line 游侠要修复你的物品\n5400 dump " + open +
                             "\n5600 move 690 445\n5800 click 690 445\n6000 wait msg 189\n6400 move 488 325\n"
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
  // The confirmation without an item sent nothing.
  EXPECT_EQ(t.find("repair: confirmed"), std::string::npos) << t;
  zu::test::RgbPicture a, b;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(open), a));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(closed), b));
  // The window covered the middle of the screen, and is gone after the
  // cancel.
  int32_t changed = 0;
  for (int32_t y = 40; y < 470; y += 2)
    for (int32_t x = 170; x < 720; x += 2) {
      const auto p = a.At(x, y), q = b.At(x, y);
      changed += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  EXPECT_GT(changed, 2000);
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
