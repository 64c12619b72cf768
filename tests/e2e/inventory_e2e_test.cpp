// The inventory window in the whole client against the local gateway: after
// the login the window opens (Ctrl+3), the mouse rests on the first bag cell
// until its tooltip shows, the iron sword is dragged onto the weapon slot
// (the worn sword comes off with request 22, the new one goes on with 21),
// a right click on the first item of bag 3 uses it (request 11), and the
// third item of bag 3 dragged out of the window onto the open map is dropped
// (request 13); the gateway answers each (24, 23, 11 and 13). Frames of the open
// window are dumped for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/process.h"

namespace fs = std::filesystem;

namespace {

struct Inventory : ::testing::Test {
  zu::test::SampleWorld w;

  void SetUp() override {
    w = zu::test::MakeSampleWorld("inventory_e2e");
    ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  }

  // The window lies at (150, 30): bag cell 0 at (231, 193), the weapon slot
  // at (477, 218), the third tab at (328, 169). The bag opens once the map
  // stands (its contents came with the world entry); the tooltip is taken
  // once it shows.
  std::string Script() const {
    const std::string tip = w.File("tooltip.png"), after = w.File("after.png");
    return std::string(zu::test::kIntoTheWorld) +
           "5000 wait map\n5100 hold 17\n5200 key 51\n5300 release 17\n"
           "5500 move 249 211\n5600 wait window Tzu_ItemInfoForm\n5700 dump " +
           tip +
           "\n"
           "5900 down 249 211\n6100 move 400 220\n6300 move 495 236\n6700 up 495 236\n"
           "7100 move 350 178\n7300 click 350 178\n7700 move 249 211\n7900 rclick 249 211\n"
           "8300 move 600 500\n"
           "8700 down 329 211\n8900 move 500 400\n9100 move 760 420\n9500 up 760 420\n"
           "9600 wait req 13\n9650 wait msg 13\n9900 move 600 500\n10300 dump " +
           after + "\n10400 quit\n";
  }

  int Run() { return zu::test::PlayInWorld(w, "hero", Script()); }
};

} // namespace

TEST_F(Inventory, EquipsByDragUsesByRightClickAndDropsOnTheMap) {
  EXPECT_EQ(Run(), 0);
  const std::string t = w.Transcript();
  ASSERT_NE(t.find("MSG 30"), std::string::npos) << t;
  const std::size_t off = t.find("REQ 22 06");
  const std::size_t on = t.find("REQ 21 06 11 27"); // slot 6, item 10001
  EXPECT_NE(off, std::string::npos) << t;
  EXPECT_NE(on, std::string::npos) << t;
  EXPECT_LT(off, on);
  // The gateway confirms both: the take-off (24) and the put-on (23).
  EXPECT_NE(t.find("MSG 24 ", off), std::string::npos) << t;
  EXPECT_NE(t.find("MSG 23 ", on), std::string::npos) << t;
  EXPECT_NE(t.find("REQ 11 31 75"), std::string::npos) << t; // item 30001 of bag 3
  // The gateway's answers: the old sword's slot emptied, the new one worn by
  // the own character, one wood spent.
  const std::string own = zu::test::TranscriptBytes(zu::test::LoginRoleId(t));
  const std::size_t emptied = t.find("MSG 24 " + own + " 06");
  const std::size_t worn = t.find("MSG 23 " + own + " 06 11 27");
  EXPECT_NE(emptied, std::string::npos) << t;
  EXPECT_NE(worn, std::string::npos) << t;
  EXPECT_LT(emptied, worn);
  EXPECT_NE(t.find("MSG 11 31 75"), std::string::npos) << t;
  // The drop: the item, its value and quality and a spot beside the own
  // character, laid on the ground by the gateway with the own character as
  // its owner.
  const std::size_t drop = t.find("REQ 13 32 75");
  EXPECT_NE(drop, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 13 ", drop), std::string::npos) << t;
  EXPECT_GT(fs::file_size(w.root / "tooltip.png"), 0u);
  EXPECT_GT(fs::file_size(w.root / "after.png"), 0u);
}
