// The item mall in the whole client: a "maller" account is sent the mall's
// catalogue after entering the world, which opens the mall on its bulletin
// page; the player opens the first bracket, asks for two of the first gift,
// sees them in the cart and buys everything, which the gateway receives as
// one purchase and answers with the goods in the bag. Frames are written
// beside the test's data (build/test-tmp/item_mall/mall_*.png) for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ItemMall, TheCatalogueOpensTheMallAndACartIsBought) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("item_mall");
  ASSERT_NE(gate.port, 0);
  const auto shot = [&](const std::string &name) { return (root / ("mall_" + name + ".png")).string(); };
  // The first bracket's tab at (402, 78), the first buy button at (379, 200),
  // buy-all at (22, 377). The gateway opens the mall after the world
  // entry: the first frame waits for it, the last for its close after the
  // purchase and for the goods bought coming into the bag.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) + "5000 wait window THob_store\n5040 dump " + shot("1_bulletins") +
      "\n5440 move 439 89\n5640 click 439 89\n5930 wait still\n5940 dump " + shot("2_bracket") +
      "\n6340 move 420 208\n6540 click 420 208\n6940 text 2\n7240 key 13\n7630 wait still\n7640 dump " +
      shot("3_cart") +
      "\n8040 move 70 390\n8240 click 70 390\n8340 wait req 159\n8360 wait not window THob_store\n8400 wait msg "
      "36\n8460 dump " +
      shot("4_closed") + "\n8560 quit\n";
  const int rc = zu::test::PlayClient(client.string(), gate.port, "maller1", script, (root / "input").string(), 120000,
                                      zu::test::SteppedClockEnv(gate.clockPort));
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("mall opened"), std::string::npos) << t;
  // Two of the first gift (大还丹, 20002 = 0x4E22) as one pair.
  EXPECT_NE(t.find("REQ 159 33 22 4e 02 00"), std::string::npos) << t;
  EXPECT_NE(t.find("mall purchase 20002 x2"), std::string::npos) << t;
  // One bag record a piece.
  EXPECT_NE(t.find("MSG 36 00 00 00 00 00 00 00 00 00 22 4e 00 00 00 22 4e 00 00 00\n"), std::string::npos) << t;
  for (const char *name : {"1_bulletins", "2_bracket", "3_cart", "4_closed"})
    ASSERT_TRUE(fs::exists(shot(name))) << name;

  // The mall's background covers the screen while it is open, and is gone
  // after the purchase.
  zu::test::RgbPicture open, closed;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("3_cart")), open));
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("4_closed")), closed));
  const auto wood = [](const zu::test::RgbPicture &p) {
    const auto c = p.At(400, 585);
    return c.r > 70 && c.r < 110 && c.g > 30 && c.g < 55 && c.b < 40;
  };
  EXPECT_TRUE(wood(open));
  EXPECT_FALSE(wood(closed));
  // The hot panel on the right (its gold edge at x 664) reaches below the
  // third promoted item's cell (712, 315, 40 x 40): the item's picture does
  // not sit on the panel's bottom edge.
  zu::test::RgbPicture bulletins;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("1_bulletins")), bulletins));
  int32_t edgeEnd = 215;
  for (const auto gold = [](const auto &c) { return c.r > 190 && c.g > 150 && c.b < 100; };
       edgeEnd < 600 && gold(bulletins.At(664, edgeEnd));)
    ++edgeEnd;
  EXPECT_GT(edgeEnd, 356) << "the hot panel's edge ends at y " << edgeEnd;
}

// Every goods tab of the mall opened from the world screen's 商城 coin
// opens its page: a tab whose bracket the catalogue lacks does nothing when
// clicked, and the player would be left on the page before.
TEST(ItemMall, EveryGoodsTabOpensItsPage) {
  const zu::test::SampleWorld world = zu::test::MakeSampleWorld("item_mall_tabs");
  const auto shot = [&](int tab) { return world.File("tab_" + std::to_string(tab) + ".png"); };
  // The tabs stand at (309 + 93 i, 78), 74 x 23: 公告, 热卖, 道具, 珍品, 礼包.
  const auto tabX = [](int tab) { return 309 + 93 * tab; };
  std::string script = std::string(zu::test::kIntoTheWorld) +
                       "5000 wait msg 20\n5100 move 682 25\n5200 click 682 25\n5300 wait window THob_store\n5400 "
                       "wait msg 93\n5500 wait still\n";
  int32_t t = 5600;
  for (int tab = 1; tab <= 4; ++tab, t += 600)
    script += std::to_string(t) + " move " + std::to_string(tabX(tab) + 37) + " 90\n" + std::to_string(t + 100) +
              " click " + std::to_string(tabX(tab) + 37) + " 90\n" + std::to_string(t + 400) + " wait still\n" +
              std::to_string(t + 500) + " dump " + shot(tab) + "\n";
  script += std::to_string(t) + " quit\n";
  ASSERT_EQ(zu::test::PlayInWorld(world, "tabs", script), 0);
  for (int tab = 1; tab <= 4; ++tab) {
    zu::test::RgbPicture f;
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot(tab)), f)) << tab;
    // The lit tab's face is orange; only the one clicked is lit.
    for (int other = 0; other <= 4; ++other) {
      const int lit = zu::test::CountNear(f, tabX(other) + 2, 80, tabX(other) + 72, 99, 231, 162, 41);
      if (other == tab)
        EXPECT_GT(lit, 500) << "tab " << other << " after clicking tab " << tab;
      else
        EXPECT_LT(lit, 100) << "tab " << other << " after clicking tab " << tab;
    }
  }
}
