// The shipyard and the harbour in the whole client against the local
// gateway: a "shipwright" account on the sample quay orders a small boat
// from the shipwright, makes a cargo hold at a work position and waits for
// its time bar, drags it and the sailors' quarters of the stock onto the
// ship's slots, leaves the building, and takes the ship out through the
// harbour master's menu, the ship choice and the supply window. Each
// request's bytes are checked; the windows and the building scene are
// dumped beside the test's data for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "platform/png_dump.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/step_until.h"
#include "support/windows_at_rest.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// The sample quay and sea and the pine plank
// (as tools/mkdata writes them).
constexpr int32_t kShipyardScene = 1240, kShipyardSeaScene = 9810;
constexpr uint16_t kPinePlank = 44155;

class Shipyard : public test::LiveWorld {
protected:
  Shipyard() : LiveWorld(60000) {}

  // A press on a dialog button, then frames with the windows drawn until
  // the button comes back up (and its dialog hides).
  void PressShipyardButton(Tzu_GrBasic *button) {
    button->LeftDown({}, 0, 0);
    const auto step = [this] {
      Frame();
      PaintWindows();
    };
    step();
    EXPECT_TRUE(test::StepUntil(step, test::WindowsAtRest, 40, "the button back up and its dialog hidden"));
  }
  static const Tzu_NPC *HarbourPerson(const std::string &name) {
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Slots[static_cast<std::size_t>(i)].get(); n && n->Name == name)
        return n;
    return nullptr;
  }
  // A click on a harbour person. The person under the mouse is the hovered
  // object (the drawn frame finds him so); the test names him directly.
  void ClickHarbourPerson(const std::string &name) {
    Tzu_NPC *npc = const_cast<Tzu_NPC *>(HarbourPerson(name));
    ASSERT_NE(npc, nullptr) << name;
    const int32_t x = npc->X - zu_MapCtrl->ViewX, y = npc->Y - zu_MapCtrl->ViewY - 30;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    zu_MenuHandler->Hover = npc;
    zu_StageCtrl->MouseDown(0, 0, x, y);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    Frame();
  }
  // The scene as the stage draws it with the windows over it.
  void DumpWithWindows(const std::string &name) {
    LoadWindowPictures();
    if (!mainrole)
      mainrole = MakeSpriteBank();
    TDirectDrawSurface frame(800, 600);
    ComposeWithWindows(frame);
    EXPECT_TRUE(WriteSurfacePng(frame, dir + "/" + name));
  }
  // The pixels of a rectangle that the windows change over the drawn yard.
  int CoveredPixels(const TRect &r, const TRect &own = {}) {
    LoadWindowPictures();
    if (!mainrole)
      mainrole = MakeSpriteBank();
    TDirectDrawSurface scene(800, 600), shown(800, 600);
    zu_SceneCtrl->ComposeFrame(scene.View().pixels, scene.View().pitch);
    ComposeWithWindows(shown);
    int covered = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        covered += scene.View().row(y)[x] != shown.View().row(y)[x] &&
                   !(x >= own.Left && x < own.Right && y >= own.Top && y < own.Bottom);
    return covered;
  }
  bool Sent(const std::vector<int> &bytes) const {
    return Transcript().find("REQ 156" + zu::test::TranscriptHex(bytes) + "\n") != std::string::npos;
  }
  static bool StockHolds(uint16_t code, int32_t &page) {
    for (int32_t p = 1; p <= kStockPages; ++p)
      for (int32_t e = 1; e <= kStockEntries; ++e)
        if (Rav_BuildShip->Stock[p][e].Code == code) {
          page = p;
          return true;
        }
    return false;
  }
  // Drags the current entry of a stock page onto a slot rectangle.
  static void DragToSlot(int32_t page, int32_t rect) {
    TRav_BuildShip &m = *Rav_BuildShip;
    const TRect tab = m.PageRects[static_cast<std::size_t>(page - m.FirstPage)];
    m.MouseDown(tab.Left + 10, tab.Top + 10);
    const TRect slot = m.SlotRects[static_cast<std::size_t>(rect - 1)];
    m.MouseUp(slot.Left + 10, slot.Top + 10);
  }
};

TEST_F(Shipyard, ABoatIsOrderedFittedAndTakenOutToSea) {
  timeoutSeconds = 60;
  ASSERT_TRUE(EnterWorld("shipwright", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kShipyardScene && !zu_SceneCtrl->WaitingReady && zu_Role &&
           zu_Role->Money == 200000 && zu_Role->LifeSkills[9].Level == 30 && zu_Role->CountItem(kPinePlank) == 12 &&
           HarbourPerson("造船师傅");
  })) << Transcript();
  DumpWithWindows("0_quay.png");

  // The shipwright's service opens the shipyard menu; its first entry
  // orders a new ship.
  ClickHarbourPerson("造船师傅");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  ASSERT_EQ(Rav_MainSelForm->Kind, 1);
  ASSERT_EQ(Rav_MainSelForm->Entries.size(), 3u);
  EXPECT_EQ(Rav_MainSelForm->Entries[0], "造 新 船");
  DumpWithWindows("1_shipyard_menu.png");
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 139);
  ASSERT_EQ(Rav_MainSelForm, nullptr);
  ASSERT_NE(Rav_DoNewBoat, nullptr);

  // The small boat under the mouse shows what it needs; a click asks for
  // its name, and the name orders it.
  TRav_DoNewBoat &order = *Rav_DoNewBoat;
  const int32_t rowX = order.Left + order.XOffsets[0] + 4, rowY = order.Top + 94;
  zu_MenuHandler->SetMousePos(rowX, rowY);
  PaintWindows();
  EXPECT_EQ(order.ShownKind, 1);
  DumpWithWindows("2_new_ship.png");
  order.LeftDown({}, rowX, rowY);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("飞燕");
  PressShipyardButton(zu_TextInputForm->OKButton);
  EXPECT_EQ(Rav_DoNewBoat, nullptr);
  EXPECT_FALSE(zu_TextInputForm->Visible);

  // The building: scene kind 5 with the stock of three parts; the boat's
  // price and its ten planks are gone.
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl->Kind == skShipBuilding && Rav_BuildStock && Rav_BuildShip &&
           Rav_BuildShip->Stock[3][1].Code == 80;
  }));
  TRav_BuildShip &yard = *Rav_BuildShip;
  EXPECT_EQ(yard.ShipName, "飞燕");
  EXPECT_EQ(yard.ShipKind, 1);
  EXPECT_EQ(zu_Role->Money, 150000u);
  EXPECT_EQ(zu_Role->CountItem(kPinePlank), 2);
  EXPECT_FALSE(zu_ControlForm->Visible);
  {
    // The chat keeps writing its lines, cyan, green, yellow and the like,
    // with no background of their own over the yard's sky: the sky behind
    // the chat window's rows is dark enough for them to read.
    TDirectDrawSurface scene(800, 600);
    zu_SceneCtrl->ComposeFrame(scene.View().pixels, scene.View().pitch);
    const Tzu_NoteForm &chat = *zu_NoteForm;
    int32_t bright = 0, looked = 0;
    for (int32_t y = chat.Top + 32; y < std::min(chat.Top + chat.Height, 330); y += 3)
      for (int32_t x = chat.Left + chat.TextLeft; x < chat.Left + chat.TextLeft + 200; x += 3) {
        const uint16_t c = scene.View().row(y)[x];
        const int r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
        bright += (r * 3 + g * 6 + b) / 10 > 100;
        ++looked;
      }
    ASSERT_GT(looked, 0);
    EXPECT_LT(bright, looked / 10) << "a light sky behind the chat's lines";
  }

  // An empty work position: the part-making window; the cargo hold is made
  // by the captain himself.
  yard.MouseDown(740, 90);
  ASSERT_NE(Rav_DoShipItem, nullptr);
  TRav_DoShipItem &making = *Rav_DoShipItem;
  int32_t hold = -1;
  for (std::size_t i = 0; i < making.List.size(); ++i)
    if (making.List[i].Code == 30)
      hold = static_cast<int32_t>(i);
  ASSERT_GE(hold, 0);
  making.LeftDown({}, making.Left + 60, making.Top + 84 + 22 * hold);
  EXPECT_EQ(making.Chosen, hold);
  DumpWithWindows("3_part_making.png");
  making.MakeMyself();
  EXPECT_EQ(Rav_DoShipItem, nullptr);
  ASSERT_TRUE(RunUntil([] { return Rav_BuildStock->TimeBars[1] != nullptr; }));
  DumpWithWindows("4_part_in_work.png");
  // The workshop column down the right edge and the stock row along the
  // bottom stay clear of the side buttons and the second message window.
  // The work's own time bar (drawn by the stock bar) is no cover, but it is
  // drawn: the counts below are of a frame with its windows.
  EXPECT_GT(CoveredPixels(Rav_BuildStock->TimeBarRects[1]), 0) << "the work's time bar over the yard";
  for (std::size_t k = 0; k < Rav_BuildShip->WorkRects.size(); ++k) {
    const TRect &r = Rav_BuildShip->WorkRects[k];
    EXPECT_EQ(CoveredPixels(r, Rav_BuildStock->TimeBarRects[k + 1]), 0)
        << "a work position under a window: " << r.Left << "," << r.Top;
  }
  for (const TRect &r : Rav_BuildShip->PageRects)
    EXPECT_EQ(CoveredPixels(r), 0) << "a stock page under a window: " << r.Left << "," << r.Top;
  for (Tzu_SysButton *b : zu_SysButtons)
    EXPECT_FALSE(b && b->Visible) << "a side button over the yard";

  // The time bar runs its 120 s; the finished hold comes into the stock and
  // its planks are used. The bar measures the clock when it is drawn, so the
  // windows are drawn once a second of the client's time rather than in each
  // of its six thousand frames.
  timeoutSeconds = 150;
  int32_t holdPage = 0, shipyardFrames = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (++shipyardFrames % 50 == 0)
      PaintWindows();
    return StockHolds(30, holdPage);
  }));
  timeoutSeconds = 60;
  EXPECT_EQ(zu_Role->CountItem(kPinePlank), 0);

  // The hold goes into slot 10, the sailors' quarters into slot 14 (the
  // second rectangle of the middle row).
  DragToSlot(holdPage, 10);
  ASSERT_TRUE(RunUntil([] { return Rav_BuildShip->Slots[10].Code == 30; }));
  int32_t quartersPage = 0;
  ASSERT_TRUE(StockHolds(80, quartersPage));
  DragToSlot(quartersPage, 14);
  ASSERT_TRUE(RunUntil([] { return Rav_BuildShip->Slots[14].Code == 80; }));
  zu_MenuHandler->SetMousePos(yard.SlotRects[9].Left + 20, yard.SlotRects[9].Top + 20);
  DumpWithWindows("5_building.png");

  // Leaving ends the building.
  Rav_BuildStock->LeaveShipyard();
  ASSERT_TRUE(RunUntil([] { return !Rav_BuildShip && zu_SceneCtrl->Kind == skScene20 && zu_ControlForm->Visible; }));

  // The supply officer's supplies for a ship not at sea: the ship choice in
  // its resupply mode, then the supply window with the ship's room and what
  // it carries (the 20 provisions a new boat has). The provisions bought
  // are paid for and stay with the boat.
  ClickHarbourPerson("补给官");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  ASSERT_EQ(Rav_MainSelForm->HarbourType, 4);
  ASSERT_EQ(Rav_MainSelForm->Entries.size(), 2u);
  EXPECT_EQ(Rav_MainSelForm->Entries[0], "补    给");
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 139);
  ASSERT_TRUE(RunUntil([] { return Rav_SelReBuildShip && Rav_SelReBuildShip->WindowMode == 3; }));
  EXPECT_EQ(Rav_SelReBuildShip->Title, "请选择要补给的船只");
  Rav_SelReBuildShip->LeftDown({}, Rav_SelReBuildShip->Left + 30, Rav_SelReBuildShip->Top + 84);
  ASSERT_TRUE(RunUntil([] { return Rav_SeaSupply && Rav_SeaSupply->Mode == 2; }));
  EXPECT_EQ(Rav_SeaSupply->Limit[1], 50);
  EXPECT_EQ(Rav_SeaSupply->Quantity(1), 20);
  EXPECT_EQ(Rav_SeaSupply->Quantity(2), 0);
  Rav_SeaSupply->Increase(1);
  EXPECT_EQ(Rav_SeaSupply->Quantity(1), 50);
  DumpWithWindows("6_resupply.png");
  const uint32_t moneyBefore = zu_Role->Money;
  Rav_SeaSupply->Confirm();
  EXPECT_EQ(Rav_SeaSupply, nullptr);
  ASSERT_TRUE(Logged("shipyard: 156/26 01 1e 00"));
  ASSERT_TRUE(RunUntil([&] { return zu_Role->Money == moneyBefore - 300; })) << zu_Role->Money;

  // Its repair: the ship choice with the cost, then the money after it.
  // A second click on the supply officer counts once his last one lies the
  // people's click gap behind.
  ASSERT_TRUE(RunUntil([] {
    const Tzu_NPC *officer = HarbourPerson("补给官");
    return officer && TicksPassed(officer->FSelectTime, zu_NowTime, zu_NPCGap);
  }));
  ClickHarbourPerson("补给官");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  EXPECT_EQ(Rav_MainSelForm->Entries[1], "修    理");
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 234);
  ASSERT_TRUE(RunUntil([] { return Rav_SelReBuildShip && Rav_SelReBuildShip->WindowMode == 5; }));
  Rav_SelReBuildShip->LeftDown({}, Rav_SelReBuildShip->Left + 30, Rav_SelReBuildShip->Top + 84);
  EXPECT_EQ(Rav_SelReBuildShip, nullptr);
  ASSERT_TRUE(Logged("shipyard: 156/45 01"));
  ASSERT_TRUE(RunUntil([&] { return zu_Role->Money == moneyBefore - 1300; })) << zu_Role->Money;

  // The harbour master's "take a ship out": the ship choice, the supplies
  // and the question before sailing.
  ClickHarbourPerson("港口管事");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  ASSERT_EQ(Rav_MainSelForm->Kind, 2);
  ASSERT_EQ(Rav_MainSelForm->HarbourType, 3);
  EXPECT_EQ(Rav_MainSelForm->Entries[0], "领船出海");
  DumpWithWindows("7_harbour_menu.png");
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 139);
  EXPECT_EQ(Rav_MainSelForm, nullptr);
  ASSERT_TRUE(RunUntil([] { return Rav_SelReBuildShip != nullptr; }));
  ASSERT_EQ(Rav_SelReBuildShip->WindowMode, 2);
  ASSERT_EQ(Rav_SelReBuildShip->ShipNames.size(), 1u);
  DumpWithWindows("8_ship_choice.png");
  Rav_SelReBuildShip->LeftDown({}, Rav_SelReBuildShip->Left + 30, Rav_SelReBuildShip->Top + 84);
  ASSERT_TRUE(RunUntil([] { return Rav_SeaSupply != nullptr; }));
  TRav_SeaSupply &supply = *Rav_SeaSupply;
  ASSERT_EQ(supply.Mode, 1);
  // The hold's 50 provisions were bought from the supply officer; the
  // quarters take 30 sailors.
  EXPECT_EQ(supply.Quantity(1), 50);
  supply.Increase(1);
  supply.Increase(2);
  EXPECT_EQ(supply.Quantity(1), 50);
  EXPECT_EQ(supply.Quantity(2), 30);
  DumpWithWindows("9_supply.png");
  supply.Confirm();
  EXPECT_EQ(Rav_SeaSupply, nullptr);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要出海吗？");

  // A captain who is not ready says no and stays on the quay with his boat
  // chosen: walking off, the view follows him, not the boat that waits
  // where he stood (9b_quay_walk.png).
  PressShipyardButton(zu_OKCancelForm->CancelButton);
  ASSERT_TRUE(Logged("shipyard: 156/18 02"));
  ASSERT_TRUE(Rav_BoatManager && Rav_BoatManager->OwnShip && !Rav_BoatManager->Sailing);
  Tzu_Man &captain = *zu_ManManager->OwnMan;
  const int32_t quayX = captain.X;
  ClickAt(captain.X - zu_MapCtrl->ViewX + 240, captain.Y - zu_MapCtrl->ViewY);
  ASSERT_TRUE(RunUntil([&] { return captain.X > quayX + 200 && !captain.IsWalking(); }));
  Frame();
  DumpWithWindows("9b_quay_walk.png");
  EXPECT_NEAR(captain.X - zu_MapCtrl->ViewX, 400, 60) << "the view stays with the captain";

  // Back at the harbour master, the boat comes with its supplies bought
  // and puts out.
  ClickHarbourPerson("港口管事");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 139);
  ASSERT_TRUE(RunUntil([] { return Rav_SelReBuildShip != nullptr; }));
  Rav_SelReBuildShip->LeftDown({}, Rav_SelReBuildShip->Left + 30, Rav_SelReBuildShip->Top + 84);
  ASSERT_TRUE(RunUntil([] { return Rav_SeaSupply != nullptr; }));
  EXPECT_EQ(Rav_SeaSupply->Quantity(1), 50);
  EXPECT_EQ(Rav_SeaSupply->Quantity(2), 30);
  Rav_SeaSupply->Confirm();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要出海吗？");
  PressShipyardButton(zu_OKCancelForm->OKButton);

  // At sea the boat puts out: the panel stands for the control bar.
  ASSERT_TRUE(RunUntil([] {
    return zu_SceneCtrl->SceneNo == kShipyardSeaScene && Rav_CtrlBoat && Rav_CtrlBoat->Visible &&
           !zu_ControlForm->Visible;
  })) << Transcript();
  DumpWithWindows("10_at_sea.png");

  const int32_t own = zu_Role->RoleId;
  const std::vector<int> id = {own & 0xFF, (own >> 8) & 0xFF, (own >> 16) & 0xFF, (own >> 24) & 0xFF};
  const std::string t = Transcript();
  // The order: kind 1 and the name's bytes.
  std::vector<int> orderBytes = {1, 1};
  for (unsigned char c : std::string("飞燕"))
    orderBytes.push_back(c);
  EXPECT_TRUE(Sent(orderBytes)) << t;
  // The hold made by the captain himself (salary 0), finished, installed.
  EXPECT_TRUE(Sent({2, id[0], id[1], id[2], id[3], 1, 30, 0, 0, 0, 0})) << t;
  EXPECT_TRUE(Sent({4, 1, 1})) << t;
  EXPECT_EQ(t.find("REQ 156 04 01 01\n"), t.rfind("REQ 156 04 01 01\n")) << "the full bar reports once";
  EXPECT_TRUE(Sent({6, 1, 10, 30, 40})) << t;
  EXPECT_TRUE(Sent({6, 1, 14, 80, 40})) << t;
  EXPECT_TRUE(Sent({7, 1})) << t;
  // Taking the ship out: the harbour's command, the chosen ship byte, the
  // 30 sailors added, and the yes to sailing.
  EXPECT_TRUE(Sent({24})) << t;
  EXPECT_TRUE(Sent({25, 1})) << t;
  EXPECT_TRUE(Sent({11})) << t;
  EXPECT_TRUE(Sent({12, 1})) << t;
  EXPECT_TRUE(Sent({21, 2, 30, 0})) << t;
  EXPECT_TRUE(Sent({18, 1})) << t;
}

// A boat that was built can be sold to the harbour master: 卖 船 lists it
// with its value, and the yes to the question pays it.
TEST_F(Shipyard, ABuiltBoatIsSoldAtTheHarbour) {
  timeoutSeconds = 60;
  ASSERT_TRUE(EnterWorld("shipwright", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kShipyardScene && !zu_SceneCtrl->WaitingReady && zu_Role &&
           zu_Role->Money == 200000 && HarbourPerson("造船师傅");
  })) << Transcript();
  ClickHarbourPerson("造船师傅");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 139);
  ASSERT_NE(Rav_DoNewBoat, nullptr);
  TRav_DoNewBoat &order = *Rav_DoNewBoat;
  order.LeftDown({}, order.Left + order.XOffsets[0] + 4, order.Top + 94);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("青龙");
  PressShipyardButton(zu_TextInputForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->Kind == skShipBuilding && Rav_BuildStock && Rav_BuildShip; }));
  Rav_BuildStock->LeaveShipyard();
  ASSERT_TRUE(RunUntil([] { return !Rav_BuildShip && zu_SceneCtrl->Kind == skScene20 && zu_ControlForm->Visible; }));
  const uint32_t money = zu_Role->Money;

  ClickHarbourPerson("港口管事");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  ASSERT_EQ(Rav_MainSelForm->Entries[2], "卖    船");
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 233);
  ASSERT_TRUE(RunUntil([] { return Rav_SelReBuildShip && Rav_SelReBuildShip->WindowMode == 4; }));
  Rav_SelReBuildShip->LeftDown({}, Rav_SelReBuildShip->Left + 30, Rav_SelReBuildShip->Top + 84);
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "你的船价值:30000 两，确定要卖吗？");
  DumpWithWindows("sale_question.png");
  PressShipyardButton(zu_OKCancelForm->OKButton);
  EXPECT_EQ(Rav_SelReBuildShip, nullptr);
  ASSERT_TRUE(Logged("shipyard: 156/28 01"));
  ASSERT_TRUE(RunUntil([&] { return zu_Role->Money == money + 30000; })) << zu_Role->Money;

  // The boat is gone: the harbour master says there is none to sell.
  ASSERT_TRUE(RunUntil([] {
    const Tzu_NPC *master = HarbourPerson("港口管事");
    return master && TicksPassed(master->FSelectTime, zu_NowTime, zu_NPCGap);
  }));
  ClickHarbourPerson("港口管事");
  ASSERT_TRUE(RunUntil([] { return Rav_MainSelForm != nullptr; }));
  Rav_MainSelForm->LeftDown({}, Rav_MainSelForm->Left + 140, Rav_MainSelForm->Top + 233);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("你没有任何船只"); }));
  EXPECT_EQ(Rav_SelReBuildShip, nullptr);
}

} // namespace

// The same road played with the mouse in the whole client, as a player
// plays it: the boat ordered, the cargo hold made with its time bar running
// in the workshop column, fitted, the building left (the own character
// stands on the quay again), the boat taken out with 30 sailors bought by
// the supply window's plus buttons, and at sea the panel counts them
// (build/test-tmp/shipyard_road/).
TEST(ShipyardRoad, ABoatIsBuiltAndCrewedWithTheMouse) {
  namespace fs = std::filesystem;
  const test::SampleWorld w = test::MakeSampleWorld("shipyard_road");
  ASSERT_NE(w.gate.port, 0);
  const auto file = [&](const char *name) { return std::string(w.File(name)); };
  const std::string script =
      std::string(test::kIntoTheWorld) +
      // The shipwright, 造 新 船, 小艇 and its name.
      "5000 wait gate shipyard: kit given\n5500 click 258 232\n5600 wait window TRav_MainSelForm\n"
      "5700 click 445 187\n5800 wait window TRav_DoNewBoat\n5900 click 280 197\n6000 wait window "
      "Tzu_TextInputForm\n6100 text 飞燕\n6200 click 361 367\n6300 wait gate MSG 186 06\n"
      // An empty work position, the cargo hold, 自己做: the bar runs.
      "6500 click 740 100\n6600 wait window TRav_DoShipItem\n6700 click 270 244\n6800 click 455 425\n"
      "6900 wait gate MSG 186 07\n7000 dump " +
      file("1_bar_starts.png") + "\n37000 dump " + file("1b_bar_running.png") +
      "\n67000 wait gate shipyard: 156/4\n67100 dump " + file("2_bar_full.png") +
      "\n"
      // The hold onto its slot, the quarters onto the middle row, 离开.
      "67300 down 355 555\n67400 move 450 450\n67500 up 593 325\n67600 wait gate MSG 186 0b 0a\n"
      "67800 down 273 558\n67900 move 273 450\n68000 up 270 395\n68100 wait gate MSG 186 0b 0e\n"
      "68300 click 30 500\n68400 wait gate MSG 186 0d\n69000 dump " +
      file("3_quay.png") +
      "\n"
      // The harbour master (on the quay right of the shipwright, the own
      // character standing where he left for the building): 领船出海, the
      // boat, the supplies.
      "69100 click 558 232\n69200 wait window TRav_MainSelForm\n69300 click 445 187\n69400 wait window "
      "TRav_SelReBuildShip\n69500 click 335 231\n69600 wait window TRav_SeaSupply\n69700 click 451 111\n"
      "69750 wait supply 1 50\n69800 click 451 148\n69850 wait supply 2 30\n69900 wait still\n70000 dump " +
      file("4_supply.png") + "\n70100 click 347 426\n70200 wait window Tzu_OKCancelForm\n70300 dump " +
      file("5_question.png") +
      "\n70400 click 362 307\n70500 wait gate shipyard: put out to sea\n70600 wait atsea 50 30\n70700 dump " +
      file("6_at_sea.png") + "\n70800 quit\n";
  const int rc = test::PlayInWorld(w, "shipwright", script, 240000);
  EXPECT_EQ(rc, 0);
  const std::string t = w.Transcript();
  // The supplies added by the plus buttons: 30 provisions (to the hold's
  // 50) and the 30 sailors the quarters take.
  EXPECT_NE(t.find("REQ 156 15 01 1e 00 02 1e 00"), std::string::npos) << t;
  // The gateway's answer: the money after the 15,300 taels and the ship's
  // supplies, 50 provisions and 30 sailors, which the panel counts at sea.
  EXPECT_NE(t.find("MSG 186 29 2c 0e 02 00 01 32 00 02 1e 00"), std::string::npos) << t;
  ASSERT_TRUE(fs::exists(file("4_supply.png")));
  // A quarter into the work the time bar under the worker is a quarter
  // full: its green fill in the frame at the position's bar.
  test::RgbPicture running;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(file("1b_bar_running.png")), running));
  EXPECT_GT(test::CountNear(running, 732, 136, 794, 148, 90, 210, 90), 20) << "the time bar's fill";
}
