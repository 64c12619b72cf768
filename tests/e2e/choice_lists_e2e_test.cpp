// Choice lists that items open, in the whole client against the local
// gateway: a "choicer" account gets an item that opens a list; the
// inventory opens (Ctrl+3) on its third bag and a right click on the item
// (the third cell) uses it. Frames for a reviewer: the item in the bag
// before its use (build/test-tmp/choice_lists_e2e_choicer1/bag.png: the
// training dummy), the training dummies
// (build/test-tmp/choice_lists_e2e_choicer1/dummies.png) and the pet
// merchant's options (choice_lists_e2e_choicer2/merchant.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/battle_fixture.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "platform/files.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

namespace fs = std::filesystem;

namespace {

// The item in the third cell of the bag's third tab, used as a player uses
// it: the server sends the item's list (169) a moment after the world entry,
// Ctrl+3 opens the inventory (at (150, 30)), a click picks its third tab at
// (350, 178) and a right click on the item at (329, 211) shows the list,
// with `bag` dumped before the use.
std::string UseBagThreeItemUntilItsList(const std::string &bag) {
  return std::string(zu::test::kIntoTheWorld) +
         "5000 wait msg 169\n5100 hold 17\n5200 key 51\n5300 release 17\n5400 wait window Tzu_ItemForm\n"
         "5700 move 350 178\n5900 click 350 178\n6300 move 329 211\n6350 wait still\n6400 dump " +
         bag + "\n6500 rclick 329 211\n6700 move 600 560\n6900 wait window TRav_Form\n";
}

void ShowListOfItem(const std::string &account, const std::string &frame) {
  auto [root, client, gate, steppedClock] = zu::test::MakeSampleWorld("choice_lists_e2e_" + account);
  ASSERT_NE(gate.port, 0);
  const fs::path shot = root / frame, bag = root / "bag.png";
  // The use shows the list the server sent without asking.
  const std::string script = UseBagThreeItemUntilItsList(bag.string()) + "7000 dump " + shot.string() + "\n7100 quit\n";
  zu::WriteWholeFile((root / "input").string(), script);
  const fs::path oldCwd = fs::current_path();
  fs::current_path(client);
  const int rc = zu::test::RunClient(client.string(),
                                     {"-r", "qmvt", "-gwsip", "127.1.0.1", "-gwsport", std::to_string(gate.port),
                                      "-account", account, "-password", "secret1"},
                                     zu::test::ScriptOnTheTestsClock((root / "input").string(), gate), 60000);
  fs::current_path(oldCwd);
  EXPECT_EQ(rc, 0);
  const std::string t = zu::test::ReadFileText(gate.transcript);
  EXPECT_NE(t.find("MSG 169 b7"), std::string::npos) << t;
  ASSERT_TRUE(fs::exists(bag));
  ASSERT_TRUE(fs::exists(shot));
  zu::test::RgbPicture p;
  EXPECT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot.string()), p));
}

} // namespace

TEST(ChoiceLists, TheTrainingDummiesShowWhenTheDummyIsUsed) { ShowListOfItem("choicer1", "dummies.png"); }

TEST(ChoiceLists, ThePetMerchantsOptionsShowWhenTheScrollIsUsed) { ShowListOfItem("choicer2", "merchant.png"); }

// A training dummy chosen from its list asks for the fight from the town:
// the battle's start reaches a client that is already in the world and its
// roster follows a few frames later; the battle scene, set up once the
// roster is there, places the own fighter on its camp's start area and
// tells the server where (227), with the fighters on the field
// (build/test-tmp/choice_lists_dummy_fight/field.png).
TEST(ChoiceLists, TheChosenDummysFightPlacesTheOwnFighter) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("choice_lists_dummy_fight");
  ASSERT_NE(w.gate.port, 0);
  const fs::path field = w.root / "field.png";
  // The list's first row (一级练功木偶) at (360, 237), the question's 确定 at
  // (362, 306).
  const std::string script = UseBagThreeItemUntilItsList((w.root / "bag.png").string()) +
                             "7000 move 360 237\n7100 click 360 237\n7400 wait yesno\n7490 wait still\n"
                             "7500 move 362 306\n7600 click 362 306\n7700 wait battle\n7800 wait msg 213\n8300 dump " +
                             field.string() + "\n8400 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "choicer1", script, 60000), 0);
  const std::string t = w.Transcript();
  ASSERT_NE(t.find("battle 1 on map 100"), std::string::npos) << t;
  const std::vector<int> b = zu::test::RequestBytes(t, 227);
  ASSERT_EQ(b.size(), 8u) << t;
  EXPECT_TRUE(b[4] >= 41 && b[4] <= 44 && b[5] >= 39 && b[5] <= 42) << b[4] << "," << b[5];
  EXPECT_TRUE(fs::exists(field)) << field;
}

// The chosen dummy is the one fighter the own fighter meets: it stands on
// its post on the cell above the own fighter, whose feet the view centres
// at (448, 316), and falls to two plain attacks; the countdown runs and the
// town comes back (build/test-tmp/choice_lists_dummy_bout/*.png).
TEST(ChoiceLists, TheChosenDummyIsFoughtAloneToTheEndAndTheTownComesBack) {
  zu::test::SampleWorld w = zu::test::MakeSampleWorld("choice_lists_dummy_bout");
  ASSERT_NE(w.gate.port, 0);
  const std::string field = w.File("field.png"), fallen = w.File("fallen.png"), town = w.File("town.png");
  const std::string attack = zu::test::kAttackButton.Text();
  const std::string dummy = "496 300";
  const std::string script =
      UseBagThreeItemUntilItsList(w.File("bag.png")) +
      "7000 move 360 237\n7100 click 360 237\n7400 wait yesno\n7490 wait still\n7500 move 362 306\n"
      "7600 click 362 306\n7700 wait battle\n7800 wait bar\n7850 dump " +
      field + "\n7900 move " + attack + "\n8000 click " + attack + "\n8100 move " + dummy + "\n8200 wait not bar\n" +
      "8300 click " + dummy + "\n8400 wait figure\n8500 wait bar\n8600 move " + attack + "\n8700 click " + attack +
      "\n8800 move " + dummy + "\n8900 wait not bar\n9000 click " + dummy + "\n9100 wait countdown\n9200 dump " +
      fallen + "\n9300 wait map\n9400 dump " + town + "\n9500 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "choicer1", script, 90000), 0);
  const std::string t = w.Transcript();
  EXPECT_NE(t.find("against training dummy 1"), std::string::npos) << t;
  // The roster holds two fighters: the own one and the dummy.
  const std::size_t roster = t.find("MSG 220 ");
  ASSERT_NE(roster, std::string::npos) << t;
  EXPECT_EQ(t.compare(roster, 14, "MSG 220 02 00 "), 0) << t.substr(roster, 40);
  EXPECT_NE(t.find("training dummy 1 fell"), std::string::npos) << t;

  // The straw of the dummy stands above the own fighter on the field.
  zu::test::RgbPicture picture;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(field), picture));
  EXPECT_GT(zu::test::CountNear(picture, 470, 210, 522, 310, 220, 190, 110), 100);
  // Back in the town: its control bar's chat line stands at the bottom
  // again, not the battle screen.
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(town), picture));
  EXPECT_EQ(zu::test::CountNear(picture, 470, 210, 522, 310, 220, 190, 110), 0);
}

namespace {

class CallScroll : public zu::test::LiveWorld {
protected:
  static constexpr uint16_t kScroll = 63036;
  // The uses left of the carried scroll, -1 when none is carried.
  static int32_t UsesLeft() {
    for (const zu::TRoleItemEntry &e : zu::zu_Role->Bags[3])
      if (e.ItemId == kScroll)
        return e.Extra;
    return -1;
  }
};

} // namespace

// The pet merchant's call scroll of "choicer2" says it has three calls
// left; each call spends one of them, and only the third leaves no scroll.
TEST_F(CallScroll, EachCallSpendsOneOfTheScrollsUses) {
  ASSERT_TRUE(EnterWorld("choicer2", [] { return zu::zu_Role && UsesLeft() == 3 && zu::zu_OKCancelForm; }));
  for (int32_t left = 3; left >= 1; --left) {
    UseFromBag(kScroll);
    ASSERT_TRUE(RunUntil([] { return zu::Rav_Form && zu::Rav_Form->Visible; }));
    EXPECT_EQ(zu::Rav_Form->Subtitle, "剩余使用次数:" + std::to_string(left));
    // 购买Ｑ宝: the character has no pet, so nothing refuses the call.
    zu::Rav_Form->ChoosePetService(1);
    ASSERT_TRUE(RunUntil([] { return zu::zu_OKCancelForm->Visible; }));
    zu::zu_OKCancelForm->OKButton->LeftDown(zu::TShiftState{}, 0, 0);
    const int32_t after = left > 1 ? left - 1 : -1;
    ASSERT_TRUE(RunUntil([after] { return UsesLeft() == after; })) << "uses left: " << UsesLeft() << "\n"
                                                                   << Transcript();
    Settle();
  }
}
