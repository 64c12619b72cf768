// The keeper of the headquarters' beasts in the whole client against the
// local gateway: his master and a warning letter, the safe box and a storage
// box, the headquarters' holy beasts and his guardian gods arrive; the god
// window, opened from the water god's image in the bag, follows the god and
// allocates points, and the gateway answers as
// the server would. The god window is dumped for a look
// (build/test-tmp/.../god.png and points.png).
#include <gtest/gtest.h>

#include <string>

#include "data/session/holy_beasts.h"
#include "data/session/stored_items.h"
#include "dispatch/trade/zu_safebox_messages.h"
#include "features/growth/tvex_god_angel.h"
#include "features/growth/tvex_newholy.h"
#include "features/growth/tvex_zonecompound.h"
#include "features/services/tvex_weappoweradd.h"
#include "features/social/trav_itemform.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/windows/thob_inlay.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/people/zu_man_gods.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kWaterGodImage = 37187;

class HolyBeastsLive : public test::LiveWorld {
protected:
  void ClickAt(int32_t x, int32_t y) { ClickWindowsAt(x, y); }
  void ClickButton(const Tzu_Button &b) {
    const TRect r = b.ScreenRect();
    ClickWindowsAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The map's drawing makes the beast under the mouse the hovered object;
  // the click goes through the window manager.
  void ClickBeast(TDul_NPCModule *beast) {
    zu_MenuHandler->MouseMove(0, 120, 300);
    Frame();
    zu_MenuHandler->Hover = beast;
    zu_MenuHandler->HoverStale = false;
    zu_MenuHandler->MouseDown(0, 0, 120, 300);
    zu_MenuHandler->MouseUp(0, 0, 120, 300);
  }
  // The contrast of a text colour (RGB565) on the dumped frame's pixel at
  // (x, y), as the relative lightness of the two.
  double ContrastAt(const std::string &frame, int32_t x, int32_t y, uint16_t text) const {
    test::RgbPicture shot;
    if (!test::DecodeDumpedPng(test::ReadFileText(dir + "/" + frame), shot))
      return 0;
    return test::ContrastAt(shot, x, y, text);
  }
};

TEST_F(HolyBeastsLive, TheKeeperFollowsHisGodAndGivesItPoints) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl && zu_StageCtrl->GuardianGods[0].Kind == 2; }));
  // The apprentice's master and his letter.
  EXPECT_EQ(zu_Role->MasterName, "铁掌师父");
  EXPECT_TRUE(SystemSaid("你的师父寄警告函给你  目前你已经收到2封警告函了"));
  // The safe box and the storage box.
  EXPECT_EQ(StageStorage.SafeBox[0].ItemId, 37185);
  EXPECT_EQ(StageStorage.SafeBox[1].Count, 2);
  EXPECT_EQ(StageStorage.Box[0].ItemId, 44091);
  EXPECT_EQ(StageStorage.Box[0].Count, 5);
  // The beasts of headquarters 2 and 7.
  EXPECT_EQ(StageHolyBeasts[1].Branch, 3);
  EXPECT_EQ(StageHolyBeasts[1].Level, 4);
  EXPECT_EQ(StageHolyBeasts[6].Branch, 0);
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();

  // The water god's window, as a right click on its image in the bag opens
  // it (made after the window pictures are loaded, so that it finds its
  // own); its buttons take the window manager's clicks.
  LoadWindowPictures();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kWaterGodImage) == 1; }));
  UseFromBag(kWaterGodImage);
  ASSERT_TRUE(RunUntil([] { return Vex_God_Angel && Vex_God_Angel->Visible; }));
  EXPECT_EQ(zu_StageCtrl->SelectedGod, 1);
  DumpWindows("god.png");
  ClickButton(*Vex_God_Angel->FollowButton);
  const int32_t own = zu_Role->RoleId;
  ASSERT_TRUE(RunUntil([own] { return GuardianLinksOf(own).FollowerGodKind == 2; }));
  EXPECT_EQ(Vex_God_Angel, nullptr);

  // Two points on the first row; the gateway moves them from the free ones.
  UseFromBag(kWaterGodImage);
  ASSERT_TRUE(RunUntil([] { return Vex_God_Angel && Vex_God_Angel->Visible; }));
  ClickButton(*Vex_God_Angel->PointsButton);
  ASSERT_TRUE(RunUntil([] { return Vex_God_Angel_Point && Vex_God_Angel_Point->Visible; }));
  Vex_God_Angel_Point->PlusButtons[0]->OnClick();
  Vex_God_Angel_Point->PlusButtons[0]->OnClick();
  DumpWindows("points.png");
  Vex_God_Angel_Point->ConfirmButton->OnClick();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定点数分配？");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[0].EffectPoints[0] == 7; }));
  EXPECT_EQ(zu_StageCtrl->GuardianGods[0].FreePoints, 1);
  EXPECT_EQ(Vex_God_Angel_Point, nullptr);
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("guardian god follows: slot 1"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("guardian god points: slot 1 spent 2"), std::string::npos) << transcript;
}

// A guardian beast of the headquarters clicked on the map opens the
// workshop menu; its fifth row opens the weapon attribute upgrade with the
// keeper's attribute crystal in the bag view (his ancient sword belongs to
// another map). The frames: build/test-tmp/.../workshop.png and
// upgrade.png.
TEST_F(HolyBeastsLive, TheBeastsWorkshopOpensTheWeaponUpgrade) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->UsedCount[4] > 0 && zu_Role->UsedCount[1] > 0; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[0].Kind == 2; }));
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  LoadWindowPictures();
  TDul_NPCModule *beast = GetKBuildingNPC().ModuleOfKind(95);
  ASSERT_NE(beast, nullptr);
  ClickBeast(beast);
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  EXPECT_EQ(vex_ZoneCompound_Pop->ObjectKind, 95);
  Frame();
  DumpWindows("workshop.png");
  const Tvex_ZoneCompound_Pop &menu = *vex_ZoneCompound_Pop;
  ClickAt(menu.Left + 30, menu.Top + 45 + 25 * 4 + 8);
  ASSERT_EQ(vex_ZoneCompound_Pop, nullptr);
  ASSERT_NE(vex_WeapPowerAdd, nullptr);
  Tvex_WeapPowerAdd &w = *vex_WeapPowerAdd;
  // Off its element map the sword is not offered; the crystal is.
  EXPECT_EQ(w.BagGrid->Cell(0, 0)->itemId, 0);
  EXPECT_EQ(w.BagGrid->Cell(3, 0)->itemId, 44080);
  ASSERT_EQ(w.BagGrid->Tabs.size(), 4u);
  const TRect tab = w.BagGrid->Tabs[3]->ScreenRect();
  ClickAt((tab.Left + tab.Right) / 2, (tab.Top + tab.Bottom) / 2);
  EXPECT_EQ(w.BagGrid->CurrentPage(), 3);
  DumpWindows("upgrade.png");
  // Every text reads on the shared pane: the orange title and the green
  // crystal label on the dark face, the blue weapon label on its plate
  // (the pixels just left of each text).
  EXPECT_GE(ContrastAt("upgrade.png", w.Left + 128, w.Top + 64, 0xFE04), 4.5);
  EXPECT_GE(ContrastAt("upgrade.png", w.Left + 196, w.Top + 308, 0x07E0), 4.5);
  EXPECT_GE(ContrastAt("upgrade.png", w.Left + 111, w.Top + 308, 0x001F), 4.5);
  // Confirming with empty slots only closes the window.
  w.Confirm();
  EXPECT_EQ(vex_WeapPowerAdd, nullptr);

  // The workshop's second row: the necklace upgrade on the same pane, with
  // its blue necklace label.
  ClickBeast(beast);
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  ClickAt(vex_ZoneCompound_Pop->Left + 30, vex_ZoneCompound_Pop->Top + 45 + 25 * 1 + 8);
  ASSERT_NE(vex_ZoneCompound, nullptr);
  Frame();
  DumpWindows("necklace.png");
  const Tvex_ZoneCompound &n = *vex_ZoneCompound;
  EXPECT_GE(ContrastAt("necklace.png", n.Left + 128, n.Top + 64, 0xFE04), 4.5);
  EXPECT_GE(ContrastAt("necklace.png", n.Left + 196, n.Top + 308, 0x07E0), 4.5);
  EXPECT_GE(ContrastAt("necklace.png", n.Left + 111, n.Top + 308, 0x001F), 4.5);
}

// The pane the upgrades share stands behind four more windows: the
// feeding of the beasts, three inlay modes and the poison pairing. Each
// stands whole on it (its buttons too, 385 down), and its title reads. The
// frames: build/test-tmp/.../pane_*.png.
TEST_F(HolyBeastsLive, EveryWindowOnTheSharedPaneStandsOnItAndReads) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->GuardianGods[0].Kind == 2; }));
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  LoadWindowPictures();
  // The pane's face behind the buttons' row matches its face under the
  // title; the world's ground there would mean the pane ends above them.
  const auto standsOnPane = [this](const std::string &frame, const Tzu_Form &w) {
    test::RgbPicture shot;
    if (!test::DecodeDumpedPng(test::ReadFileText(dir + "/" + frame), shot))
      return false;
    const auto top = shot.At(w.Left + 30, w.Top + 100), bottom = shot.At(w.Left + 30, w.Top + 400);
    return top.r == bottom.r && top.g == bottom.g && top.b == bottom.b;
  };

  vex_HolyGrowItem = new Tvex_HolyGrowItem();
  zu_MenuHandler->RegisterForm(vex_HolyGrowItem);
  Frame();
  DumpWindows("pane_feeding.png");
  EXPECT_TRUE(standsOnPane("pane_feeding.png", *vex_HolyGrowItem));
  EXPECT_GE(ContrastAt("pane_feeding.png", vex_HolyGrowItem->Left + 128, vex_HolyGrowItem->Top + 64, 0xFE04), 4.5);
  // Its cancel button, below the window's 363 rows, takes the click.
  const TRect cancel = vex_HolyGrowItem->CloseButton->ScreenRect();
  ClickAt((cancel.Left + cancel.Right) / 2, (cancel.Top + cancel.Bottom) / 2);
  Settle();
  EXPECT_EQ(vex_HolyGrowItem, nullptr);

  for (uint8_t mode : {1, 2, 3}) {
    const THob_Inlay &w = THob_Inlay::Open(mode);
    Frame();
    const std::string frame = "pane_inlay" + std::to_string(mode) + ".png";
    DumpWindows(frame);
    EXPECT_TRUE(standsOnPane(frame, w)) << int(mode);
    EXPECT_GE(ContrastAt(frame, w.Left + 128, w.Top + 64, 0xFE04), 4.5) << int(mode);
    THob_Inlay::CloseInlay();
    Settle();
  }

  OpenRavItemForm(2, std::string());
  ASSERT_NE(Rav_ItemForm, nullptr);
  Frame();
  DumpWindows("pane_poison.png");
  EXPECT_TRUE(standsOnPane("pane_poison.png", *Rav_ItemForm));
  // Its title is a picture at (90, 43), 180 x 24: the pane beside the
  // centred title.
  EXPECT_GE(ContrastAt("pane_poison.png", Rav_ItemForm->Left + 150, Rav_ItemForm->Top + 55, 0xFE04), 4.5);
  // Its four tabs (兵器, 兵器毒, 暗器, 暗器毒), 56 wide and 50 apart from (66,
  // 112), read apart: between two tabs a gap shows the pane.
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/pane_poison.png"), shot));
    const auto pane = shot.At(Rav_ItemForm->Left + 30, Rav_ItemForm->Top + 100);
    for (int32_t k = 1; k <= 3; ++k) {
      const int32_t x = Rav_ItemForm->Left + 66 + 50 * k - 1;
      const int32_t y = Rav_ItemForm->Top + 112;
      EXPECT_EQ(
          test::CountWhere(shot, x, y + 2, x + 1, y + 18,
                           [&](test::RgbPicture::Rgb c) { return c.r == pane.r && c.g == pane.g && c.b == pane.b; }),
          16)
          << "before tab " << k + 1;
    }
  }
  Rav_ItemForm->CloseClick();
  Settle();
}

// The keeper's storage box lists five sticks of incense when he arrives: a
// click on the line takes one out and a typed count more, each into the bag
// once the gateway hands them over, and the line counts down.
TEST_F(HolyBeastsLive, TheStorageBoxHandsOutWhatItLists) {
  ASSERT_TRUE(EnterWorld("beastkeep", [] { return zu_Role && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return Rav_Form && Rav_Form->Visible && Rav_Form->Subtitle == "大型置物箱"; }));
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_EQ(zu_Role->CountItem(44091), 0);
  const TRect line = Rav_Form->LineRect(0);
  const int32_t x = line.Left + 20, y = (line.Top + line.Bottom) / 2;
  const struct {
    bool typed;
    int32_t taken, inBag;
  } takes[] = {{false, 1, 1}, {true, 2, 3}};
  for (const auto &take : takes) {
    SCOPED_TRACE(take.taken);
    if (take.typed) {
      ClickWindowsAt(x, y, 1);
      ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
      zu_TextInputForm->Editor->SetText(std::to_string(take.taken));
      zu_TextInputForm->ConfirmPrompt();
    } else {
      ClickWindowsAt(x, y);
    }
    ASSERT_TRUE(RunUntil([&take] { return zu_Role->CountItem(44091) == take.inBag; }));
    EXPECT_TRUE(SystemSaid("已成功提领出:清香x " + std::to_string(take.taken)));
    EXPECT_EQ(Rav_Form->Lines[0], StoredItemLine("清香", static_cast<uint16_t>(5 - take.inBag)));
  }
  EXPECT_TRUE(LoggedNow("storage box: took out 2 of item 44091"));
}

} // namespace
