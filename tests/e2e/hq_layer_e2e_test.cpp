// The headquarters hall end to end against the local gateway. A member of
// the organisation stands in the hall 9701, whose layout arrives from the
// server: the objects stand among the people by depth and block the walk;
// a cabinet opens the storage choice menu (147/9, 180/9); a layout (147/4)
// places an owned chair and finishes (147/5), which the server accepts and
// sends back as the floor's layout (180/6, 180/8). The keeper of the first
// altar (9606) lays out an arrow tower among its defences and saves the
// layout as a preset (prlfile/Altar.dat). Frames for a reviewer beside the
// test's data: hq_hall.png, hq_cabinet_hover.png, hq_box_menu.png,
// hq_layout_cursor.png, hq_layout_window.png (with the object store),
// hq_layout_grid.png, hq_layout_done.png; of the altar: hq_altar.png,
// hq_altar_cursor.png, hq_altar_window.png (its preset buttons),
// hq_altar_done.png, hq_altar_save.png. The altar's holy beast (玄武) stands
// on its dais once the server has told its branch and level: clicked, it
// opens the workshop menu, whose 4. 圣兽养成 shows the beast's window; its
// feed button opens the feeding window, and ten beast foods fed raise the
// beast's experience: hq_beast.png, hq_beast_menu.png, hq_beast_window.png,
// hq_beast_feeding.png, hq_beast_fed.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/session/holy_beasts.h"
#include "features/growth/tvex_newholy.h"
#include "features/growth/tvex_zonecompound.h"
#include "gui/kits/trav_grid.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/input.h"
#include "world/role/zu_role.h"

#include "features/trade/tdul_altarpresets.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_zoneworkform.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_chooseform.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/step_until.h"
#include "support/windows_at_rest.h"
#include "text/charset.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

class HqLayer : public test::LiveWorld {
protected:
  HqLayer() : LiveWorld(40000, true) {}
  // A press of a window's button with the mouse, as a player's: the mouse
  // rests on the button's middle for the frames that find it under the
  // mouse, then goes down and up.
  void PressButton(const Tzu_GrBasic *button) {
    // The buttons answer the mouse where their pictures are drawn.
    LoadWindowPictures();
    const TPoint o = button->Origin();
    const int32_t x = o.X + button->Left + button->Width / 2, y = o.Y + button->Top + button->Height / 2;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    EXPECT_EQ(zu_MenuHandler->Hover, button)
        << "the button under the mouse at " << x << "," << y << ": "
        << (zu_MenuHandler->Hover ? typeid(*zu_MenuHandler->Hover).name() : "nothing");
    zu_StageCtrl->MouseDown(0, 0, x, y);
    Frame();
    zu_StageCtrl->MouseUp(0, 0, x, y);
    // The button comes back up before the next press.
    const auto step = [this] {
      Frame();
      PaintWindows();
    };
    EXPECT_TRUE(test::StepUntil(step, test::WindowsAtRest, 40, "the button back up"));
  }
  // The screen point of a cell's centre in the map view.
  static void CellOnScreen(int32_t x, int32_t y, int32_t &sx, int32_t &sy) {
    Dul_KDraw->CellToMapPoint(x, y, sx, sy);
    sx -= zu_MapCtrl->ViewX;
    sy -= zu_MapCtrl->ViewY;
  }
  static int32_t HallCount() { return Dul_KBuildingNPC ? Dul_KBuildingNPC->FloorCounts[3] : 0; }
  bool EnterHall() {
    return EnterWorld("hqhall", [] {
      return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9701 && zu_SceneCtrl->Kind == skHeadquartersMap && Dul_KDraw &&
             HallCount() == 9;
    });
  }
};

TEST_F(HqLayer, TheMemberOpensACabinetAndLaysOutAChair) {
  ASSERT_TRUE(EnterHall());
  Frames(10);
  ASSERT_TRUE(Dul_KDraw->PkbLoaded);
  // Eight standing objects; the carpet lies in the floor list.
  EXPECT_EQ(Dul_KDraw->ListCounts[1], 8);
  EXPECT_EQ(Dul_KDraw->ListCounts[0], 1);
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(72, 72));  // the table
  EXPECT_FALSE(Dul_KDraw->IsGridCellBlocked(68, 75)); // the carpet
  EXPECT_FALSE(Dul_KDraw->IsGridCellBlocked(70, 70)); // where the member stands
  DumpWindows("hq_hud.png");                          // the fonts for the labels
  DumpScene("hq_hall.png");

  // The cabinet without a lock (kind 73 at (62, 68)) under the mouse.
  int32_t sx = 0, sy = 0;
  CellOnScreen(62, 68, sx, sy);
  // A hovered object is drawn see-through (every other pixel).
  sy -= 31;
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  // The hover is found while the frame is drawn: the cabinet turns
  // see-through under the mouse.
  DumpScene("hq_cabinet_hover.png");
  ASSERT_EQ(zu_MenuHandler->Hover, Dul_KBuildingNPC->ModuleOfKind(73));
  // The see-through cabinet still answers on the pixels its stipple leaves
  // out: the mouse one pixel aside keeps it hovered, and the click there
  // opens it.
  for (int i = 0; i < 2; ++i) {
    sx += 1;
    zu_StageCtrl->MouseMove(0, sx, sy);
    Frames(2);
    ASSERT_EQ(zu_MenuHandler->Hover, Dul_KBuildingNPC->ModuleOfKind(73)) << "the mouse at " << sx << "," << sy;
  }
  zu_StageCtrl->MouseDown(0, 0, sx, sy);
  zu_StageCtrl->MouseUp(0, 0, sx, sy);
  ASSERT_TRUE(Logged("REQ 147 09 01"));
  ASSERT_TRUE(RunUntil([] { return Dul_BoxSelectMenu != nullptr; }));
  EXPECT_EQ(Dul_KDraw->objectInUse, 0);
  Frames(2);
  DumpWindows("hq_box_menu.png");
  {
    // Its red rows stand on light paper, where they read, and the rows are
    // drawn in red.
    const TDul_BoxSelectMenu &menu = *Dul_BoxSelectMenu;
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/hq_box_menu.png"), shot));
    EXPECT_GT(test::LightPercent(shot, menu.Left + 4, menu.Top + 4, menu.Left + 100, menu.Top + 190), 75);
    EXPECT_GT(test::CountNear(shot, menu.Left, menu.Top, menu.Left + 106, menu.Top + 80, 248, 0, 0), 40);
  }
  // "取消" closes it.
  GuiHooks().closeBoxSelectMenu();
  Frame();
  EXPECT_EQ(Dul_BoxSelectMenu, nullptr);

  // The layout: a chair ("太师椅", row 24 of the hall list) is owned.
  RequestHeadquartersLayoutEdit();
  ASSERT_TRUE(Logged("REQ 147 04 e5 25"));
  ASSERT_TRUE(RunUntil([] { return Dul_ZoneWorkForm != nullptr && zu_SceneCtrl->Kind == skHeadquartersLayout; }));
  ASSERT_TRUE(RunUntil([] { return Dul_ZoneStoreForm != nullptr; }));
  EXPECT_EQ(Dul_KDraw->Hall[24].Owned, 1);
  EXPECT_EQ(Dul_KBuildingNPC->WorkingCount, 9);
  // The list's arrows page it with the mouse: the chair's row is on the
  // third page of ten.
  PressButton(Dul_ZoneWorkForm->DownButton);
  PressButton(Dul_ZoneWorkForm->DownButton);
  EXPECT_EQ(Dul_ZoneWorkForm->PageNumber, 2);
  DumpWindows("hq_layout_list_paged.png");
  {
    // The title strip sets the list and the buttons 14 pixels below the
    // window's corner: the sheet still lies light under the tenth row and in
    // the strip between the list and the buttons, with nothing of the hall
    // or the side bar showing there, and reaches down beside the buttons.
    const TDul_ZoneWorkForm &w = *Dul_ZoneWorkForm;
    const int32_t top = w.Top + w.TitleHeight;
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/hq_layout_list_paged.png"), shot));
    EXPECT_GT(test::LightPercent(shot, w.Left + 4, top + 190, w.Left + 136, top + 200), 90);
    EXPECT_GT(test::LightPercent(shot, w.Left + 60, top + 172, w.Left + 136, top + 190), 75);
    // The margin left of the buttons, down to the grid button's foot.
    EXPECT_GT(test::LightPercent(shot, w.Left + 3, top + 200, w.Left + 5, top + 258), 90);
    // Beside the grid button the mouse is on the window.
    zu_StageCtrl->MouseMove(0, w.Left + 2, top + 250);
    Frame();
    PaintWindows();
    EXPECT_EQ(zu_MenuHandler->Hover, Dul_ZoneWorkForm);
  }
  Dul_ZoneWorkForm->SelectRow(24);
  ASSERT_EQ(Dul_KDraw->CurrentKind, 55);
  Dul_KDraw->CellToMapPoint(70, 66, sx, sy);
  sx -= Dul_KDraw->ViewX;
  sy -= Dul_KDraw->ViewY;
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  int32_t mx = 0, my = 0;
  Dul_KDraw->ScreenToCell(Dul_KDraw->MouseX, Dul_KDraw->MouseY, mx, my);
  EXPECT_EQ(mx, 70);
  EXPECT_EQ(my, 66);
  DumpScene("hq_layout_cursor.png");
  EXPECT_EQ(Dul_KDraw->CursorPlaceable, 1);
  DumpWindows("hq_layout_window.png");
  Dul_ZoneStoreForm->Close();
  Frame();
  ASSERT_TRUE(SetDownAt(sx, sy, [] { return Dul_KBuildingNPC->WorkingCount != 9; }));
  EXPECT_EQ(Dul_KBuildingNPC->WorkingCount, 10);
  EXPECT_EQ(Dul_KDraw->Hall[24].Owned, 0);
  // The grid marks the blocked cells, the new chair's among them.
  PressButton(Dul_ZoneWorkForm->TextButtons[4]);
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(70, 66));
  DumpScene("hq_layout_grid.png");
  // Finish (完成, pressed with the mouse): the whole layout goes out at
  // once, the new chair last.
  PressButton(Dul_ZoneWorkForm->TextButtons[0]);
  ASSERT_TRUE(RunUntil([this] {
    return LoggedNow(
        "REQ 147 05 e5 25 03 42 3e 49 3e 44 48 3e 47 3b 48 48 37 49 48 1a 44 4b 26 4d 40 5c 3e 50 2a 4e 50 37 46 42");
  }));
  ASSERT_TRUE(Logged("hq layout of 10 objects"));
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->Kind == skHeadquartersMap && HallCount() == 10; }));
  Frames(5);
  EXPECT_EQ(Dul_KDraw->ListCounts[1], 9);
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(70, 66));
  DumpScene("hq_layout_done.png");
}

// The first altar: its rows of cells, eight banners, six fixed buildings and
// the beast, and the keeper's eleven defences (180/8); a layout places an
// owned arrow tower and finishes without the fixed objects (147/5).
TEST_F(HqLayer, TheAltarKeeperLaysOutATowerAmongTheDefences) {
  const auto altarCount = [] { return Dul_KBuildingNPC ? Dul_KBuildingNPC->FloorCounts[12] : 0; };
  ASSERT_TRUE(EnterWorld("hqaltar", [&] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9606 && zu_SceneCtrl->Kind == skHeadquartersMap && Dul_KDraw &&
           altarCount() == 25;
  }));
  Frames(10);
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(108, 114));  // the arrow tower
  EXPECT_FALSE(Dul_KDraw->IsGridCellBlocked(100, 110)); // where the keeper stands
  EXPECT_FALSE(Dul_KDraw->IsGridCellBlocked(149, 88));  // the end of row 88
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(150, 88));
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(85, 103)); // the beast's dais
  DumpWindows("hq_altar_hud.png");                    // the fonts for the labels
  DumpScene("hq_altar.png");

  RequestHeadquartersLayoutEdit();
  ASSERT_TRUE(Logged("REQ 147 04 86 25"));
  ASSERT_TRUE(RunUntil([] { return Dul_ZoneWorkForm != nullptr && zu_SceneCtrl->Kind == skHeadquartersLayout; }));
  ASSERT_TRUE(RunUntil([] { return Dul_ZoneStoreForm != nullptr; }));
  Dul_ZoneStoreForm->Close();
  Frame();
  // The altar's list: 石墙, 木柱, 箭塔 ...; two towers are owned.
  Dul_ZoneWorkForm->SelectRow(2);
  ASSERT_EQ(Dul_KDraw->CurrentKind, 100);
  int32_t sx = 0, sy = 0;
  Dul_KDraw->CellToMapPoint(98, 112, sx, sy);
  sx -= Dul_KDraw->ViewX;
  sy -= Dul_KDraw->ViewY;
  ASSERT_TRUE(sx >= 0 && sx < 800 && sy >= 0 && sy < 600) << sx << "," << sy;
  zu_StageCtrl->MouseMove(0, sx, sy);
  Frames(2);
  // The cursor's tower is tested for its cell as the frame draws it.
  DumpScene("hq_altar_cursor.png");
  EXPECT_EQ(Dul_KDraw->CursorPlaceable, 1);
  DumpWindows("hq_altar_window.png");
  EXPECT_EQ(Dul_KBuildingNPC->WorkingCount, 25);
  ASSERT_TRUE(SetDownAt(sx, sy, [] { return Dul_KBuildingNPC->WorkingCount != 25; }));
  EXPECT_EQ(Dul_KBuildingNPC->WorkingCount, 26);
  EXPECT_EQ(Dul_KDraw->Altar[2].Owned, 1);
  // The banners, the fixed buildings and the beast stay out of the layout.
  Dul_ZoneWorkForm->TextButtons[0]->OnClick();
  ASSERT_TRUE(Logged("hq layout of 12 objects"));
  ASSERT_TRUE(RunUntil([&] { return zu_SceneCtrl->Kind == skHeadquartersMap && altarCount() == 26; }));
  Frames(5);
  EXPECT_TRUE(Dul_KDraw->IsGridCellBlocked(98, 112));
  DumpScene("hq_altar_done.png");

  // A second layout is saved as the altar's first preset under a name: the
  // file keeps the twelve objects and the layout goes out as well.
  ASSERT_EQ(Dul_ZoneWorkForm, nullptr);
  RequestHeadquartersLayoutEdit();
  ASSERT_TRUE(RunUntil([] { return Dul_ZoneWorkForm != nullptr && zu_SceneCtrl->Kind == skHeadquartersLayout; }));
  Dul_ZoneWorkForm->TextButtons[1]->OnClick(); // 储存
  ASSERT_NE(W_ChooseForm, nullptr);
  ASSERT_NE(W_ChooseForm->Entry, nullptr);
  EXPECT_EQ(W_ChooseForm->Entry->Text, "清除总坛布置"); // the first slot, never saved
  W_ChooseForm->Entry->SetText("东墙箭塔");
  Frames(2);
  DumpWindows("hq_altar_save.png");
  W_ChooseForm->OkButton->OnClick();
  ASSERT_TRUE(RunUntil([this] {
    const std::string t = Transcript();
    const std::size_t first = t.find("hq layout of 12 objects");
    return first != std::string::npos && t.find("hq layout of 12 objects", first + 1) != std::string::npos;
  }));
  TDul_AltarPresets saved;
  ASSERT_TRUE(saved.Load());
  // Names are kept in Big5.
  EXPECT_EQ(Big5ToGbText(saved.Name(0, 0)), "东墙箭塔");
  int32_t objects = 0;
  while (objects < TDul_AltarPresets::kObjects && saved.Object(0, 0, objects).Kind != 0)
    ++objects;
  EXPECT_EQ(objects, 12);
  EXPECT_EQ(Big5ToGbText(saved.Name(0, 1)), "清除总坛布置");
}

// The chat window lies over the hall's floor with no ground of its own: its
// coloured lines (cyan, yellow, green) read only on a dark floor. On light
// grey flagstones they faded into it. The frame is taken once the sample's
// nine chat lines have come; under the lines' column no pixel is the light
// grey of a flagstone.
TEST(HqHallOnScreen, TheChatReadsOverTheHallsFloor) {
  const test::SampleWorld world = test::MakeSampleWorld("hq_hall_chat");
  ASSERT_NE(world.gate.port, 0);
  const std::string shot = world.File("hall_chat.png");
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 wait 9 msg 4\n5200 move 700 560\n5300 wait still\n5400 dump " + shot +
                             "\n5500 quit\n";
  ASSERT_EQ(test::PlayInWorld(world, "hqhall", script), 0) << world.Transcript();
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
  const int lightGrey = test::LightGreyBehindChatLines(p);
  EXPECT_LT(lightGrey, 226 * 150 / 100) << "light grey pixels behind the chat lines";
}

// The altar's beast as a player meets it, standing before its dais: a
// click on its figure opens the workshop menu, 4. 圣兽养成 the beast's
// window (the server is asked for its data), the feed button the feeding
// window with the ten beast foods; a right click on one and 10 fed send the
// feeding, and the server's word raises the experience by 1500.
TEST_F(HqLayer, TheAltarsBeastIsDrawnClickedAndFed) {
  static constexpr uint16_t kFood = 44095;
  ASSERT_TRUE(EnterWorld("hqbeast", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9606 && zu_SceneCtrl->Kind == skHeadquartersMap && Dul_KDraw &&
           StageHolyBeasts[0].Branch == 1 && StageHolyBeasts[0].Experience == 2000 && zu_Role &&
           zu_Role->UsedCount[4] == 10;
  }));
  EXPECT_EQ(StageHolyBeasts[0].Level, 2);
  // The windows find their pictures when they are made: they are loaded
  // first, so that their frames can be looked at.
  LoadWindowPictures();
  // The view settles on the keeper as the frames are drawn.
  Frames(10);
  DumpScene("hq_beast.png");
  // Where the beast's cell (83, 102) lies on the screen now.
  int32_t bx = 0, by = 0;
  Dul_KDraw->CellToMapPoint(83, 102, bx, by);
  bx -= Dul_KDraw->ViewX;
  by -= Dul_KDraw->ViewY;
  ASSERT_TRUE(bx >= 80 && bx < 720 && by >= 120 && by < 460) << bx << "," << by;
  // The figure stands over its cell: the mouse finds it as the frame is
  // drawn, a little above the cell's point.
  TDul_NPCModule *beast = GetKBuildingNPC().ModuleOfKind(93);
  ASSERT_NE(beast, nullptr);
  static TDirectDrawSurface scratch(800, 600);
  int32_t hx = -1, hy = -1;
  for (int32_t dy = 0; dy <= 120 && hx < 0; dy += 10)
    for (int32_t dx = -30; dx <= 30 && hx < 0; dx += 10) {
      zu_StageCtrl->MouseMove(0, bx + dx, by - dy);
      Frame();
      PaintWindows();
      zu_SceneCtrl->ComposeFrame(scratch.View().pixels, scratch.View().pitch);
      if (zu_MenuHandler->Hover == beast)
        hx = bx + dx, hy = by - dy;
    }
  ASSERT_GE(hx, 0) << "the beast's figure is under no point above its cell";
  zu_StageCtrl->MouseDown(0, 0, hx, hy);
  zu_StageCtrl->MouseUp(0, 0, hx, hy);
  Frame();
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  EXPECT_EQ(vex_ZoneCompound_Pop->ObjectKind, 93);
  DumpWindows("hq_beast_menu.png");
  ClickWindowsAt(vex_ZoneCompound_Pop->Left + 30, vex_ZoneCompound_Pop->Top + 45 + 25 * 3 + 8);
  ASSERT_TRUE(Logged("holy beast data"));
  ASSERT_NE(vex_NewHoly, nullptr);
  EXPECT_EQ(vex_NewHoly->Appearance, 44002);
  EXPECT_EQ(vex_NewHoly->Experience, 2000);
  Frames(3);
  DumpWindows("hq_beast_window.png");
  ClickWindowsAt(443, 415);
  ASSERT_EQ(vex_NewHoly, nullptr);
  ASSERT_NE(vex_HolyGrowItem, nullptr);
  PaintWindows();
  ASSERT_EQ(vex_HolyGrowItem->ItemGrid->Cell(3, 0)->itemId, kFood);
  DumpWindows("hq_beast_feeding.png");
  const TRect cell = vex_HolyGrowItem->ItemGrid->CellImages[0][0]->ScreenRect();
  ClickWindowsAt((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2, 1);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  zu_MenuHandler->KeyPress('1');
  zu_MenuHandler->KeyPress('0');
  uint16_t enter = VK_RETURN;
  zu_MenuHandler->KeyDown(enter, 0);
  ASSERT_TRUE(Logged("holy beast fed 10 of 44095")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return StageHolyBeasts[0].Experience == 3500; })) << StageHolyBeasts[0].Experience;
  // The food is gone from the bag.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kFood) == 0; })) << zu_Role->CountItem(kFood);
  EXPECT_EQ(vex_HolyGrowItem, nullptr);
  // The beast's window again: the bar longer by the feeding.
  zu_StageCtrl->MouseMove(0, hx, hy);
  Frame();
  PaintWindows();
  zu_SceneCtrl->ComposeFrame(scratch.View().pixels, scratch.View().pitch);
  zu_StageCtrl->MouseDown(0, 0, hx, hy);
  zu_StageCtrl->MouseUp(0, 0, hx, hy);
  Frame();
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  ClickWindowsAt(vex_ZoneCompound_Pop->Left + 30, vex_ZoneCompound_Pop->Top + 45 + 25 * 3 + 8);
  ASSERT_NE(vex_NewHoly, nullptr);
  EXPECT_EQ(vex_NewHoly->Experience, 3500);
  EXPECT_EQ(vex_NewHoly->BarWidth(), 2 * (3500 / 65));
  Frames(3);
  DumpWindows("hq_beast_fed.png");
}

} // namespace
