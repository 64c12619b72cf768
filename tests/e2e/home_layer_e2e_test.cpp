// The furnished house end to end against the local gateway. The keeper of
// plot 6 stands in the ground floor of the house, whose layout arrives from
// the server: the pieces stand among the people by depth, a walk around the
// table keeps off every blocked cell, and a layout (157/1) places a chair
// from the store and finishes (157/2), which the server accepts. Frames for
// a reviewer beside the test's data: house.png, house_walked.png,
// layout_cursor.png, layout_window.png (with the furniture store),
// layout_done.png. A second test
// clicks the cabinet, which opens with the server's contents, stores a bag
// item in it, which leaves the bag, and takes the wood out into the bag
// (cabinet.png); opened again it holds the stored item. The town's corpse stays out of the house.
// The house's door leads out into the village and back in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <string>

#include "base/clock.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/homes/vex_playerbox.h"
#include "features/trade/transferable.h"
#include "features/trade/tvex_homeworkform.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/traffic_counts.h"
#include "platform/surface.h"
#include "scene/tdul_objarray.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HomeLayer : public test::LiveWorld {
protected:
  HomeLayer() : LiveWorld(40000, true) {}
  // The screen point of a cell's centre.
  static void CellOnScreen(int32_t x, int32_t y, int32_t &sx, int32_t &sy) {
    VEX_KDraw->CellToMapPoint(x, y, sx, sy);
    sx -= zu_MapCtrl->ViewX;
    sy -= zu_MapCtrl->ViewY;
  }
  // The world takes clicks again a moment after a scene change.
  static bool WorldTakesClicks() { return TicksPassed(zu_MenuHandler->LastWorldClick, zu_NowTime, 250); }
  // The screen point at the middle of the door's threshold as the floor's
  // ground draws it (a dark brown mat left of the floor), found among the
  // frame's pixels near its cell.
  static bool ThresholdOnScreen(int32_t &x, int32_t &y) {
    int32_t cx = 0, cy = 0;
    CellOnScreen(24, 22, cx, cy);
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    int64_t sumX = 0, sumY = 0, n = 0;
    for (int32_t py = std::max(cy - 60, 0); py < std::min(cy + 60, 600); ++py)
      for (int32_t px = std::max(cx - 80, 0); px < std::min(cx + 80, 800); ++px) {
        const uint16_t c = v.row(py)[px];
        const int r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
        if (std::abs(r - 110) < 20 && std::abs(g - 70) < 16 && std::abs(b - 35) < 16) {
          sumX += px;
          sumY += py;
          ++n;
        }
      }
    if (n < 100)
      return false;
    x = static_cast<int32_t>(sumX / n);
    y = static_cast<int32_t>(sumY / n);
    return true;
  }
  static void OwnCell(int32_t &x, int32_t &y) {
    const Tzu_Man *own = zu_ManManager->OwnMan;
    VEX_KDraw->MapPointToCell(own->X, own->Y, x, y);
  }
  // Types 程记兵器铺 as the house's signboard of the second kind (the
  // attribute window's 招牌, 武器店招牌) and waits for the gateway to take it.
  void HangWeaponShopSign() {
    mox_homeHandle->SelectedSignboard = 1;
    mox_homeHandle->InputMode = 4;
    OpenHouseInput();
    ASSERT_NE(mox_InPutForm, nullptr);
    mox_InPutForm->Editor->SetText("程记兵器铺");
    mox_InPutForm->Confirm();
    ASSERT_TRUE(Logged("signboard 2 程记兵器铺")) << Transcript();
  }
  bool EnterHouse() {
    return EnterWorld("homekeeper", [] {
      return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 23511 && zu_SceneCtrl->Kind == skHouseMap && VEX_KBuildingNPC &&
             VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 8;
    });
  }
};

// The keeper is set down in the house at once: the ground lists the server
// sends a moment later are the house's (none), not the town's, whose corpse
// would lie on the house's floor.
TEST_F(HomeLayer, NoCorpseOfTheTownLiesInTheHouse) {
  // The client's count runs over the whole process, which earlier tests
  // share.
  const uint64_t takenBefore = TakenMessageCount(66);
  ASSERT_TRUE(EnterHouse());
  // The lists of the house sent, and every corpse list sent taken.
  ASSERT_TRUE(RunUntil([this, takenBefore] {
    const std::string t = Transcript();
    std::size_t sent = 0;
    for (std::size_t at = t.find("MSG 66"); at != std::string::npos; at = t.find("MSG 66", at + 1))
      ++sent;
    return t.find("ground lists of scene 23511") != std::string::npos && sent > 0 &&
           TakenMessageCount(66) - takenBefore == sent;
  })) << Transcript();
  Frames(10);
  ASSERT_NE(zu_BodyManager, nullptr);
  EXPECT_EQ(zu_BodyManager->Count, 0);
  // The keeper never stood in the town.
  EXPECT_EQ(Transcript().find("ground lists of scene 1000\n"), std::string::npos) << Transcript();
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 23511);
}

TEST_F(HomeLayer, TheKeeperWalksAroundTheTableAndLaysOutAChair) {
  ASSERT_TRUE(EnterHouse());
  Frames(10);
  ASSERT_TRUE(VEX_KDraw->PkbLoaded);
  // Seven standing pieces (the rug lies in the floor list).
  EXPECT_EQ(VEX_KDraw->ListCounts[1], 7);
  EXPECT_EQ(VEX_KDraw->ListCounts[0], 1);
  EXPECT_TRUE(VEX_KDraw->IsGridCellBlocked(20, 22));  // the table
  EXPECT_FALSE(VEX_KDraw->IsGridCellBlocked(20, 20)); // the rug
  int32_t cx = 0, cy = 0;
  OwnCell(cx, cy);
  EXPECT_EQ(cx, 19);
  EXPECT_EQ(cy, 22);
  DumpWindows("house_hud.png"); // the fonts for the labels
  DumpScene("house.png");

  // Round the table to the chair's side: every step keeps off blocked cells.
  int32_t sx = 0, sy = 0;
  CellOnScreen(22, 22, sx, sy);
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frame();
  zu_StageCtrl->MouseDown(0, 0, sx, sy);
  zu_StageCtrl->MouseUp(0, 0, sx, sy);
  bool keptOff = true;
  ASSERT_TRUE(RunUntil([&] {
    int32_t x = 0, y = 0;
    OwnCell(x, y);
    keptOff = keptOff && !VEX_KDraw->IsGridCellBlocked(x, y);
    return x == 22 && y == 22 && !zu_ManManager->OwnMan->IsWalking();
  }));
  EXPECT_TRUE(keptOff);
  Frames(3);
  DumpScene("house_walked.png");

  // The window pictures are there before the layout windows look theirs up.
  DumpWindows("house_hud2.png");
  // The layout: the chair's group (15, "杉松木椅"... the server's group
  // numbers count from 1) holds one chair besides the placed one.
  VEX_KDraw->RequestLayoutEdit(0);
  ASSERT_TRUE(Logged("REQ 157 01"));
  ASSERT_TRUE(RunUntil([] { return VEX_HomeWorkForm != nullptr && zu_SceneCtrl->Kind == skHomeLayout; }));
  EXPECT_EQ(VEX_KDraw->Groups[14].InStore, 1);
  EXPECT_EQ(VEX_HomeWorkForm->LockedCount, 1);
  ASSERT_TRUE(RunUntil([] { return VEX_HomeStoreForm != nullptr; }));
  EXPECT_EQ(VEX_HomeStoreForm->Entries[0].FirstKind, 57);
  EXPECT_EQ(VEX_HomeStoreForm->Entries[1].Count, 1);
  EXPECT_EQ(VEX_KBuildingNPC->WorkingCount, 8);
  VEX_HomeWorkForm->SelectGroup(14);
  ASSERT_EQ(VEX_KDraw->CurrentKind, 57);
  CellOnScreen(18, 23, sx, sy);
  sx = sx + zu_MapCtrl->ViewX - VEX_KDraw->ViewX;
  sy = sy + zu_MapCtrl->ViewY - VEX_KDraw->ViewY;
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  int32_t mx = 0, my = 0;
  VEX_KDraw->ScreenToCell(VEX_KDraw->MouseX, VEX_KDraw->MouseY, mx, my);
  EXPECT_EQ(mx, 18);
  EXPECT_EQ(my, 23);
  DumpScene("layout_cursor.png");
  EXPECT_EQ(VEX_KDraw->CursorPlaceable, 1);
  DumpWindows("layout_window.png");
  VEX_HomeStoreForm->Close();
  Frame();
  {
    // The window's sheet reaches below its buttons, and so does the window:
    // the mouse on the sheet there is on the window, not on the floor.
    const TVEX_HomeWorkForm &w = *VEX_HomeWorkForm;
    zu_StageCtrl->MouseMove(0, w.Left + 60, w.Top + 268);
    Frame();
    PaintWindows();
    EXPECT_EQ(zu_MenuHandler->Hover, VEX_HomeWorkForm);
    zu_StageCtrl->MouseMove(0, sx, sy);
  }
  ASSERT_TRUE(SetDownAt(sx, sy, [] { return VEX_KBuildingNPC->WorkingCount != 8; }));
  EXPECT_EQ(VEX_KBuildingNPC->WorkingCount, 9);
  EXPECT_EQ(VEX_KDraw->Groups[14].InStore, 0);
  // Finish: the question, then the whole layout goes out.
  VEX_HomeWorkForm->AskFinish();
  ASSERT_NE(zu_OKCancelForm, nullptr);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([this] {
    return LoggedNow("REQ 157 02 01 11 13 09 11 15 19 17 13 31 15 17 39 16 17 45 14 14 4b 13 19 4d 17 19 39 12 17");
  }));
  ASSERT_TRUE(Logged("layout of 9 pieces"));
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl->Kind == skHouseMap && VEX_HomeWorkForm == nullptr &&
           VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 9;
  }));
  Frames(5);
  EXPECT_EQ(VEX_KDraw->ListCounts[1], 8);
  EXPECT_TRUE(VEX_KDraw->IsGridCellBlocked(18, 23));
  DumpScene("layout_done.png");
}

// The road a player takes: the command bar's house attribute window lists
// the furniture of the bag in its grid, a click on a piece starts the
// layout, and the layout window's own 完成, pressed with the mouse, asks
// and sends the layout.
TEST_F(HomeLayer, TheKeeperLaysOutFromTheAttributeWindowsFurniture) {
  ASSERT_TRUE(EnterHouse());
  Frames(10);
  DumpWindows("attributes_hud.png"); // the fonts and the window pictures
  zu_CommandForm->RunCommand(2029);
  ASSERT_NE(mox_homeAttForm, nullptr);
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return mox_homeAttForm->Furniture.size() == 2;
  })) << Transcript();
  EXPECT_EQ(mox_homeAttForm->Furniture[0].itemId, 49501);
  EXPECT_EQ(mox_homeAttForm->Furniture[1].itemId, 49505);
  Frames(3);
  DumpWindows("attributes_furniture.png");
  // The wardrobe's cell, the grid's first.
  const Tmox_FurnitureItemImage &cell = *mox_homeAttForm->Images[0];
  ClickWindowsAt(mox_homeAttForm->Left + cell.Left + 18, mox_homeAttForm->Top + cell.Top + 18);
  EXPECT_EQ(mox_homeAttForm, nullptr);
  ASSERT_TRUE(Logged("REQ 157 01"));
  ASSERT_TRUE(RunUntil([] { return VEX_HomeWorkForm != nullptr && VEX_HomeStoreForm != nullptr; }));
  Frames(3);
  DumpWindows("layout_from_attributes.png");
  // The store window closed by its own button, then 完成 pressed.
  const Tzu_CloseButton &close = *VEX_HomeStoreForm->CloseButton;
  ClickAt(VEX_HomeStoreForm->Left + close.Left + 8, VEX_HomeStoreForm->Top + close.Top + 8);
  ASSERT_EQ(VEX_HomeStoreForm, nullptr);
  const Tzu_Button &finish = *VEX_HomeWorkForm->TextButtons[0];
  ClickAt(VEX_HomeWorkForm->Left + finish.Left + 28, VEX_HomeWorkForm->Top + finish.Top + 10);
  Frames(3);
  DumpWindows("layout_finish_question.png");
  ASSERT_NE(zu_OKCancelForm, nullptr);
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  // The question's OK (its picture was looked up before the test loaded
  // the window pictures, so it is pressed directly).
  zu_OKCancelForm->OKButton->LeftDown(TShiftState{}, 0, 0);
  // The question's buttons answer once their pressed face has shown.
  ASSERT_TRUE(RunUntil([this] {
    PaintWindows();
    return LoggedNow("layout of 8 pieces");
  })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->Kind == skHouseMap && VEX_HomeWorkForm == nullptr; }));
}

// A signboard typed in the house input (the attribute window's 招牌 and its
// second kind, 武器店招牌) comes back on the plot's entry, so that it hangs
// over the house's door in the village.
TEST_F(HomeLayer, TheKeepersSignboardComesBackOnItsPlot) {
  ASSERT_TRUE(EnterHouse());
  ASSERT_NE(mox_homeHandle, nullptr);
  ASSERT_NO_FATAL_FAILURE(HangWeaponShopSign());
  ASSERT_TRUE(RunUntil([] {
    for (const Rmox_EmptySpace &p : mox_homeHandle->Plots)
      if (p.plotNumber == 6 && p.signboardKind == 2 && p.signboardText == "程记兵器铺")
        return true;
    return false;
  })) << Transcript();
}

// The house's door: the keeper who walks onto its threshold (cell (24, 22))
// leaves the house and stands in the village in front of plot 6's door,
// the village's plots (with the signboard hung inside) shown; the door's
// area a step north of him leads back in, where the pieces stand as before.
// Frames: village_from_house.png, house_again.png.
TEST_F(HomeLayer, TheKeeperWalksOutOfTheDoorAndBackIn) {
  ASSERT_TRUE(EnterHouse());
  ASSERT_NO_FATAL_FAILURE(HangWeaponShopSign());
  // The sign is the plot's before he leaves.
  ASSERT_TRUE(RunUntil([] {
    const Rmox_EmptySpace *plot = mox_homeHandle->FindPlot(21005, 6);
    return plot && plot->signboardText == "程记兵器铺" && WorldTakesClicks();
  })) << Transcript();
  EXPECT_FALSE(VEX_KDraw->IsGridCellBlocked(24, 22));
  // The player clicks the middle of the threshold he sees.
  int32_t sx = 0, sy = 0;
  ASSERT_TRUE(ThresholdOnScreen(sx, sy));
  ClickAt(sx, sy);
  TPoint door;
  ASSERT_TRUE(DoorPoint(true, 6, door));
  ASSERT_TRUE(RunUntil([&door] {
    const Tzu_Man *own = zu_ManManager->OwnMan;
    return zu_SceneCtrl->SceneNo == 21005 && !zu_SceneCtrl->WaitingReady && own && own->X == door.X && own->Y == door.Y;
  })) << Transcript();
  ASSERT_TRUE(Logged("scene change to 21005 at 3056,985")) << Transcript();
  // One request left the house: the wait for its answer starts with it.
  EXPECT_EQ(Transcript().find("scene change to ", Transcript().find("scene change to 21005") + 1), std::string::npos)
      << Transcript();
  EXPECT_TRUE(mox_homeHandle->TownMap);
  // The village's plot list comes again once the village stands, carrying
  // the signboard.
  ASSERT_TRUE(RunUntil([this] {
    const std::string t = Transcript();
    const std::size_t first = t.find("MSG 188 10");
    return first != std::string::npos && t.find("MSG 188 10", first + 1) != std::string::npos;
  })) << Transcript();
  ASSERT_TRUE(RunUntil([] {
    const Rmox_EmptySpace *plot = mox_homeHandle->FindPlot(21005, 6);
    return plot && plot->signboardText == "程记兵器铺" && WorldTakesClicks();
  })) << Transcript();
  DumpWindows("village_from_house_hud.png"); // the fonts for the plot texts
  DumpScene("village_from_house.png");
  // Standing at the door point does not walk him back in; a step north does.
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 21005);
  const TDul_Object &entry = Dul_objArray->Item(5);
  ClickAt(entry.X * 20 + entry.Width / 2 - zu_MapCtrl->ViewX, entry.Y * 20 + entry.Height / 2 - zu_MapCtrl->ViewY);
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl->SceneNo == 23511 && zu_SceneCtrl->Kind == skHouseMap && !zu_SceneCtrl->WaitingReady &&
           VEX_KBuildingNPC->Counts[static_cast<size_t>(VEX_KBuildingNPC->CurrentTable)] == 8;
  })) << Transcript();
  ASSERT_TRUE(Logged("scene change to 23511 at 470,410")) << Transcript();
  // He stands inside the threshold, among the pieces as they were.
  ASSERT_TRUE(RunUntil([] {
    int32_t cx = 0, cy = 0;
    OwnCell(cx, cy);
    return cx == 23 && cy == 22 && VEX_KDraw->ListCounts[1] == 7;
  })) << Transcript();
  DumpScene("house_again.png");
}

TEST_F(HomeLayer, TheKeeperStoresAnItemInTheCabinet) {
  ASSERT_TRUE(EnterHouse());
  Frames(10);
  // The window pictures are there before the cabinet's window looks its own
  // up.
  DumpWindows("cabinet_hud.png");
  // The cabinet (slot 0, cell (17, 19)) under the mouse, 40 pixels above
  // its cell's centre: its hit test makes it the hovered piece.
  int32_t sx = 0, sy = 0;
  CellOnScreen(17, 19, sx, sy);
  sy -= 40;
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  DumpScene("cabinet_hovered.png");
  ASSERT_EQ(zu_MenuHandler->Hover, VEX_KBuildingNPC->Modules[0].get());
  zu_StageCtrl->MouseDown(0, 0, sx, sy);
  zu_StageCtrl->MouseUp(0, 0, sx, sy);
  ASSERT_TRUE(Logged("REQ 157 05 01"));
  ASSERT_TRUE(RunUntil([] { return vex_PlayerBoxHandle && vex_PlayerBoxHandle->Count == 1; }));
  EXPECT_TRUE(LoggedNow("REQ 157 06 01"));
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].ItemId, 30001);
  // The first transferable item the bag view shows goes in.
  VEX_PlayerBoxItemForm &w = *vex_PlayerBoxItemForm;
  const THomeStorageCell *chosen = nullptr;
  for (int32_t r = 0; r <= 3 && !chosen; ++r)
    for (int32_t c = 0; c <= 4 && !chosen; ++c) {
      const THomeStorageSlot s = w.BagCells[c][r]->Shown();
      if (s.ItemId != 0 && IsItemTransferable(s.ItemId, kTransferHandOver) && !IsManual(s.ItemId))
        chosen = w.BagCells[c][r];
    }
  ASSERT_NE(chosen, nullptr) << "no transferable item in the first bag";
  const uint16_t id = chosen->Shown().ItemId;
  const int32_t carried = zu_Role->CountItem(id), woodCarried = zu_Role->CountItem(30001);
  w.CellDrop(*chosen);
  // Nothing shows in the store until the server confirms it.
  EXPECT_EQ(vex_PlayerBoxHandle->Count, 1);
  ASSERT_TRUE(RunUntil([] { return vex_PlayerBoxHandle->Count == 2; }));
  EXPECT_EQ(vex_PlayerBoxHandle->Store[1][0].ItemId, id);
  EXPECT_TRUE(LoggedNow("stored " + std::to_string(id)));
  // The stored piece leaves the bag: it is not in both places.
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(id) == carried - 1; })) << "the stored piece stayed in the bag";
  Frames(3);
  DumpWindows("cabinet.png");
  // The wood taken out comes into the bag.
  w.CellDrop(*w.StoreCells[0][0]);
  ASSERT_TRUE(RunUntil([&] { return LoggedNow("taken out 30001") && zu_Role->CountItem(30001) == woodCarried + 1; }))
      << "the wood taken out did not come into the bag";
  w.CloseButton->OnClick();
  ASSERT_TRUE(Logged("storage closed"));
  EXPECT_EQ(vex_PlayerBoxHandle, nullptr);
  // Opened again, the cabinet holds what was stored and not the wood.
  // The closed window leaves the window manager as the windows are painted,
  // and the drawn scene makes the cabinet the hovered piece again.
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  PaintWindows();
  DumpScene("cabinet_hovered_again.png");
  ASSERT_EQ(zu_MenuHandler->Hover, VEX_KBuildingNPC->Modules[0].get());
  zu_StageCtrl->MouseDown(0, 0, sx, sy);
  zu_StageCtrl->MouseUp(0, 0, sx, sy);
  ASSERT_TRUE(RunUntil([] { return vex_PlayerBoxHandle && vex_PlayerBoxHandle->Count == 1; }));
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].ItemId, id);
}

} // namespace
