// The world screen's two money buttons at the top right, as any player meets
// them: the gold coin 商城 opens the item mall (the gateway sends the
// catalogue the mall asks for), the coin 月卡 the month-card window; a coin
// dragged elsewhere stays there, and the next login finds it there again.
// Frames are written beside the test's data
// (build/test-tmp/money_buttons/money_*.png) for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/le.h"
#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// The coins' gold rim around their red face.
int Gold(const zu::test::RgbPicture &p, int left, int top) {
  return zu::test::CountNear(p, left, top, left + 44, top + 44, 250, 210, 90);
}

} // namespace

TEST(MoneyButtons, EachCoinOpensItsWindowAndADraggedCoinKeepsItsPlace) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld("money_buttons");
  const auto shot = [&](const std::string &name) { return world.File("money_" + name + ".png"); };
  // The coins' centres: 商城 (682, 25), 月卡 (732, 25). The mall's close box
  // is at its top right, the month card's at (665, 95). The 月卡 coin is
  // dragged by its centre to (500, 300), so its corner lands at (478, 278).
  const std::string first =
      std::string(zu::test::kIntoTheWorld) + "5000 wait msg 20\n5100 wait still\n5200 dump " + shot("1_world") +
      "\n5300 move 682 25\n5400 click 682 25\n5500 wait window THob_store\n5600 wait msg 93\n5700 wait still\n5800 "
      "dump " +
      shot("2_mall") +
      "\n5900 move 779 20\n6000 click 779 20\n6100 wait not window THob_store\n6200 move 732 25\n6300 "
      "click 732 25\n6400 wait window Tzu_MonthCardForm\n6500 wait still\n6600 dump " +
      shot("3_card") +
      "\n6700 move 665 95\n6800 click 665 95\n6900 wait not window Tzu_MonthCardForm\n7000 move 732 25\n7100 down 732 "
      "25\n7200 move 650 150\n7300 move 500 300\n7400 up 500 300\n7500 move 300 500\n7600 wait still\n7700 dump " +
      shot("4_dragged") + "\n7800 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(world, "coins", first), 0);
  std::string t = world.Transcript();
  EXPECT_NE(t.find("mall opened"), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 93 09 02"), std::string::npos) << t;

  // The layout file holds both corners: 商城 where it was made, 月卡 where
  // it was dropped.
  std::string layout;
  for (const auto &e : fs::recursive_directory_iterator(world.client))
    if (e.path().filename().string().rfind("MoneyBtn", 0) == 0)
      layout = zu::test::ReadFileText(e.path().string());
  ASSERT_EQ(layout.size(), 16u);
  EXPECT_EQ(zu::GetU32LE(layout.data()), 660u);
  EXPECT_EQ(zu::GetU32LE(layout.data() + 4), 5u);
  EXPECT_EQ(zu::GetU32LE(layout.data() + 8), 478u);
  EXPECT_EQ(zu::GetU32LE(layout.data() + 12), 278u);

  // The next login shows the 月卡 coin where it was dropped, and it still
  // opens its window there.
  const std::string second = std::string(zu::test::kIntoTheWorld) + "5000 wait msg 20\n5100 wait still\n5200 dump " +
                             shot("5_again") +
                             "\n5300 move 500 300\n5400 click 500 300\n5500 wait window Tzu_MonthCardForm\n5600 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(world, "coins", second), 0);

  std::map<std::string, zu::test::RgbPicture> f;
  for (const char *name : {"1_world", "2_mall", "3_card", "4_dragged", "5_again"})
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot(name)), f[name])) << name;
  // Both coins show on the world screen; dragged, the 月卡 coin has left
  // its place for the drop's, and comes back there.
  EXPECT_GT(Gold(f["1_world"], 660, 5), 50);
  EXPECT_GT(Gold(f["1_world"], 710, 5), 50);
  EXPECT_LT(Gold(f["4_dragged"], 710, 5), 10);
  EXPECT_GT(Gold(f["4_dragged"], 478, 278), 50);
  EXPECT_LT(Gold(f["5_again"], 710, 5), 10);
  EXPECT_GT(Gold(f["5_again"], 478, 278), 50);
}

// A screen game takes the whole view: the coins leave its table free, as the
// side column does, and stand at the top right again once the map is back.
// The walk from the ferry village's quay runs down and west into the wine
// master's place, whose drinking game starts on the way.
TEST(MoneyButtons, TheCoinsStepAsideForAScreenGame) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld("money_game");
  const auto shot = [&](const std::string &name) { return world.File("money_" + name + ".png"); };
  const std::string script =
      std::string(zu::test::kIntoTheWorld) + "5000 wait msg 20\n5100 wait still\n5200 dump " + shot("quay") +
      "\n6000 move 400 363\n6100 click 400 363\n6150 wait req 6\n6200 wait arrived\n7500 move 380 365\n"
      "7600 click 380 365\n7650 wait req 6\n7700 wait arrived\n9000 move 380 285\n"
      "9100 click 380 285\n9150 wait req 6\n9200 wait arrived\n"
      "10500 move 280 275\n10600 click 280 275\n10700 wait minigame\n"
      "11500 dump " +
      shot("game") + "\n11600 quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(world, "pier", script), 0);
  zu::test::RgbPicture quay, game;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("quay")), quay));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("game")), game));
  EXPECT_GT(Gold(quay, 660, 5), 50);
  EXPECT_GT(Gold(quay, 710, 5), 50);
  EXPECT_LT(Gold(game, 660, 5), 10);
  EXPECT_LT(Gold(game, 710, 5), 10);
}
