// The fixture of the in-process end-to-end tests: a fresh test folder with
// its own generated sample world, the local gateway serving it, and the real
// client in this process, started in the news stage. Only test programs
// include it (it needs Google Test).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "items/inventory/tzu_itemform.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "shell/stage/frame_rest.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/cache_levels.h"
#include "support/live_client.h"
#include "support/png_read.h"
#include "support/process.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::test {

class LiveWorld : public ::testing::Test, protected LiveClient {
protected:
  // The gateway ends after `gatewayIdleMs` without a request.
  // With `steppedClock` the client and the gateway run on the test's clock
  // (live_client.h).
  // `gatewayArgs` go to the gateway's command line; `gatewayProgram` is the
  // built gateway that runs (devgate_hostile for the hostile mode).
  explicit LiveWorld(int gatewayIdleMs = 30000, bool steppedClock = true, std::vector<std::string> gatewayArgs = {},
                     std::string gatewayProgram = "devgate")
      : gatewayIdleMs_(gatewayIdleMs), steppedClock_(steppedClock), gatewayArgs_(std::move(gatewayArgs)),
        gatewayProgram_(std::move(gatewayProgram)) {}

  void SetUp() override {
    dir = FreshTestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    client = dir + "/Client";
    ASSERT_EQ(MakeSampleData(client), 0);
    gate = StartGateway(BuiltProgram(gatewayProgram_), dir, gatewayIdleMs_, gatewayArgs_);
    ASSERT_NE(gate.port, 0) << "the gateway did not start";
    setenv("LANYU_HOME", client.c_str(), 1);
    timeoutSeconds = 25;
    StartClient(gate.port, steppedClock_ ? gate.clockPort : 0);
  }
  void TearDown() override {
    StopClient();
    unsetenv("LANYU_HOME");
    if (ownsSpriteBank_)
      mainrole.reset();
    if (ownsWindowPictures_) {
      zu_CachePicDB.reset();
      TextRenderer.reset();
      FreeGlyphCacheSurfaces();
    }
  }

  std::string Transcript() const { return ReadFileText(gate.transcript); }
  // The gateway's transcript holds `line` already.
  bool LoggedNow(const std::string &line) const { return Transcript().find(line) != std::string::npos; }
  // Frames until the gateway's transcript holds `line`; false on time-out.
  bool Logged(const std::string &line) {
    return RunUntil([&] { return LoggedNow(line); });
  }

  // The sprite bank as the display device builds it, with the cache budgets
  // the client gives it on any machine of today (memory level 3): without
  // them every set it draws would push every other out, and each frame
  // would unpack every figure again.
  static std::unique_ptr<Tmainrole> MakeSpriteBank() {
    auto bank = std::make_unique<Tmainrole>();
    const std::array<int32_t, 3> &b = MemoryBudgetsOf(3).spriteBank;
    bank->SetBudgets(b[0], b[1], b[2]);
    return bank;
  }

  // The world's frame (the scene, lit, with its overlays) as the stage draws
  // it, written as a PNG into the test folder.
  void DumpScene(const std::string &name) {
    ASSERT_NE(zu_SceneCtrl, nullptr);
    // The sprite bank comes with the display device, which the in-process
    // client does not open.
    if (!mainrole) {
      mainrole = MakeSpriteBank();
      ownsSpriteBank_ = true;
    }
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    zu_SceneCtrl->DrawMiniGameOverlay(v.pixels, v.pitch);
    ASSERT_TRUE(WriteSurfacePng(frame, dir + "/" + name));
  }
  // The world's frame into `frame` with the windows painted over it, as the
  // game window shows it.
  static void ComposeWithWindows(TDirectDrawSurface &frame) {
    const SurfaceView v = frame.View();
    zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
    SetGuiTarget(&frame);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
  }
  // The window pictures and the text renderer come with the display device,
  // which the in-process client does not open; the test loads them once and
  // frees them at its end.
  void LoadWindowPictures() {
    if (TextRenderer && zu_CachePicDB)
      return;
    CreateGlyphCacheSurfaces(2);
    LoadFontFilesFrom(DataRoot);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    PicturePoolPixels = 8 << 20;
    zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
    // The surface budget of the same video level, as the device sets it:
    // without one each picture's surface would be freed and made again at
    // every paint.
    const TVideoBudgets &video = VideoBudgetsOf(2);
    zu_CachePicDB->SurfaceBudget = video.uiCacheLimit;
    zu_CachePicDB->DirectDrawing = video.lowMemory;
    ownsWindowPictures_ = true;
  }
  // The windows as they are drawn, on a plain dark ground, written out for
  // a look. The item cells' icons go onto the same picture: the item
  // pictures otherwise draw onto the game's own back surface, which the
  // in-process client never shows, and every item cell would look empty.
  void DumpWindows(const std::string &name) {
    LoadWindowPictures();
    TDirectDrawSurface out(800, 600);
    out.Fill(0x2104);
    SetGuiTarget(&out);
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->Target = &out;
    zu_MenuHandler->PaintAll();
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->Target = nullptr;
    SetGuiTarget(nullptr);
    EXPECT_TRUE(WriteSurfacePng(out, dir + "/" + name));
  }

  // The pixels of a dumped frame's rectangle in the lit face of the sample's
  // scroll buttons (the pressed second face of "scr001" and "scr002"): a
  // button wider than its picture's face shows that face beside it.
  int LitButtonPixels(const std::string &name, int32_t left, int32_t top, int32_t width, int32_t height) const {
    RgbPicture p;
    EXPECT_TRUE(DecodeDumpedPng(ReadFileText(dir + "/" + name), p)) << name;
    return CountWhere(p, left, top, left + width, top + height, [](RgbPicture::Rgb c) {
      return std::abs(c.r - 206) <= 2 && std::abs(c.g - 142) <= 2 && std::abs(c.b - 41) <= 2;
    });
  }

  // The windows drawn once, as the game loop draws them: their countdowns
  // run and the hovered control is known.
  static void PaintWindows() {
    // Nobody looks at these pixels: one surface serves every paint instead
    // of a fresh 800 x 600 one each time.
    static TDirectDrawSurface scratch(800, 600);
    SetGuiTarget(&scratch);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
  }
  // Whether a line of the chat window reads `text`.
  static bool ChatShows(const std::string &text) {
    if (!zu_NoteForm)
      return false;
    for (const auto &l : zu_NoteForm->chatLines)
      if (l.text == text)
        return true;
    return false;
  }
  // Frames until `done`, each with the windows drawn: what runs as it is
  // drawn (a slot machine's reels, a draw's animation) goes on.
  template <typename F> bool PaintUntil(F done) {
    return RunUntil([&] {
      PaintWindows();
      return done();
    });
  }
  // Frames until `done`, each with the world composed and the steps around
  // the composing taken, as the frame loop takes them (the in-process client
  // runs neither unless asked): what steps there (festival effects, rising
  // lanterns) goes on.
  template <typename F> bool DrawUntil(F done) {
    if (!FrameRestHooks.beforeFrame)
      BindFrameRestHooks();
    TDirectDrawSurface frame(800, 600);
    const SurfaceView v = frame.View();
    return RunUntil([&] {
      FrameRestHooks.beforeFrame();
      zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
      FrameRestHooks.afterStageCompose();
      return done();
    });
  }
  // A left click at a screen point, as the game window hands it on.
  void ClickAt(int32_t x, int32_t y) {
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    zu_StageCtrl->MouseDown(0, 0, x, y);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      Frame();
  }
  // The piece the mouse carries set down at (x, y): the press, held until
  // the layout's step has `placed` it, then the release. False when it never
  // was.
  template <typename F> bool SetDownAt(int32_t x, int32_t y, F placed) {
    zu_StageCtrl->MouseDown(0, 0, x, y);
    const bool done = RunUntil(placed);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    return done;
  }
  // A left click on the name of the shown NPC called `name`, where the view
  // shows it: a click on an NPC's name selects him. The scene is drawn
  // before the press, as the game loop draws it: drawing the names finds
  // the one under the mouse.
  void ClickNpc(const std::string &name) {
    const Tzu_NPC *npc = nullptr;
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount && !npc; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->Name == name)
        npc = n;
    ASSERT_NE(npc, nullptr) << "no NPC of that name is shown";
    ClickNpc(*npc);
  }
  void ClickNpc(const Tzu_NPC &npc) {
    const int32_t x = npc.X - 32 - zu_MapCtrl->ViewX, y = npc.Y - 75 - zu_MapCtrl->ViewY;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    if (!mainrole) {
      mainrole = MakeSpriteBank();
      ownsSpriteBank_ = true;
    }
    static TDirectDrawSurface scratch(800, 600);
    zu_SceneCtrl->ComposeFrame(scratch.View().pixels, scratch.View().pitch);
    zu_StageCtrl->MouseDown(0, 0, x, y);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    Frame();
  }
  // A click (left, or another button) at a screen point through the window
  // manager alone: the windows take it, the world does not.
  void ClickWindowsAt(int32_t x, int32_t y, int32_t button = 0) {
    zu_MenuHandler->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    zu_MenuHandler->MouseDown(button, 0, x, y);
    zu_MenuHandler->MouseUp(button, 0, x, y);
    Frame();
  }
  // A left click on a tile of the map (48 pixels a side) where the view
  // shows it now.
  void ClickTile(int32_t tileX, int32_t tileY) {
    ASSERT_NE(zu_MapCtrl, nullptr);
    const int32_t x = tileX * 48 - zu_MapCtrl->ViewX, y = tileY * 48 - zu_MapCtrl->ViewY;
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 600) << x << "," << y;
    ClickAt(x, y);
  }
  // The talk window shows an NPC's question with its answers.
  // Whether the chat window's system lines hold this line.
  static bool SystemSaid(const std::string &text) {
    return zu_NoteForm && std::any_of(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                      [&](const auto &l) { return l.text == text; });
  }
  // Said, or still waiting in the chat window's queue to be shown.
  static bool SystemSaidOrQueued(const std::string &text) { return SystemSaid(text) || SystemLineQueued(text); }
  static bool TalkAsks() { return zu_TalkForm && zu_TalkForm->Visible && zu_TalkForm->HasAnswers; }
  // A press on answer i of the talk window, where it is drawn.
  static void PressAnswer(std::size_t i) {
    const TRect r = zu_TalkForm->AnswerRects[i];
    zu_TalkForm->LeftDown(TShiftState{}, r.Left + 20, r.Top + 5);
  }
  // The open bag's cell of the first usable entry of the item (not one
  // waiting for the server), with the tab of its bag chosen; null when the
  // page shows none.
  static Tzu_ItemImage *UsableBagCellOf(uint16_t itemId) {
    const int32_t bag = Tzu_Role::BagOfItem(itemId);
    if (bag < 1 || bag > 4)
      return nullptr;
    zu_ItemForm->Open();
    zu_ItemForm->ID = bag;
    zu_ItemForm->TabClicked();
    for (Tzu_ItemImage *cell : zu_ItemForm->BagCells)
      if (cell && cell->GetEntry().itemId == itemId && zu_Role->IsBagEntryUsable(bag, cell->EntryIndex()))
        return cell;
    return nullptr;
  }
  // Right-clicks the item in the bag, on the tab that holds it, as a player
  // uses it.
  void UseFromBag(uint16_t itemId) {
    Tzu_ItemImage *cell = UsableBagCellOf(itemId);
    ASSERT_NE(cell, nullptr) << itemId;
    Frame();
    cell->RightDown(0, 0, 0);
  }
  // The ground items of this id lying on the map (not waiting for a
  // pick-up).
  static std::vector<Tzu_GroundItem *> LyingOnGround(uint16_t itemId) {
    std::vector<Tzu_GroundItem *> lying;
    for (int32_t i = 0; zu_GdItemManager && i < zu_GdItemManager->usedCount; ++i)
      if (Tzu_GroundItem *g = zu_GdItemManager->Get(i); g && g->ItemId == itemId && g->State == 0)
        lying.push_back(g);
    return lying;
  }

  // The view is walked east along the road's upper edge until the man stands
  // in it, as the player walks before he picks him on the map.
  void WalkInSightOf(int32_t roleId) {
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    const Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId));
    ASSERT_NE(man, nullptr);
    for (int step = 0; step < 4 && man->X - zu_MapCtrl->ViewX > 650; ++step) {
      const int32_t fromX = own.X;
      ClickAt(650, 6 * 48 - zu_MapCtrl->ViewY);
      RunUntil([&] { return own.X != fromX && !own.IsWalking(); });
    }
  }
  // A pick on the map as the player makes it: the mouse rests on the man's
  // body (half a figure over his feet), the scene is drawn, which finds what
  // lies under the mouse, and the click follows. Whoever stands in front of
  // him there takes the pick. The scene under the mouse is written out as
  // `picture`.
  void PickOnMap(int32_t roleId, const std::string &picture) {
    const Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId));
    ASSERT_NE(man, nullptr);
    const int32_t x = man->X - zu_MapCtrl->ViewX, y = man->Y - 30 - zu_MapCtrl->ViewY;
    ASSERT_TRUE(x > 0 && x < 700 && y > 0 && y < 420) << x << "," << y;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    PaintWindows();
    DumpScene(picture);
    EXPECT_EQ(zu_MenuHandler->Hover, man) << "the mouse on him points at someone else";
    zu_StageCtrl->MouseDown(0, 0, x, y);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    Frame();
  }

  // A few frames, drawn as the game loop draws them (pressed buttons come
  // back up, queued hides and frees are done).
  void Settle() {
    for (int i = 0; i < 20; ++i) {
      Frame();
      PaintWindows();
    }
  }

  // Up to n frames of the running mini-game, drawn as the frame draws them;
  // `eachFrame` runs before each drawn frame. False when the game neither
  // ended nor ran n frames within the time limit.
  bool PlayMiniGame(int32_t n, const std::function<void(int32_t)> &eachFrame = {}) {
    int32_t frames = 0;
    return RunUntil([&] {
      if (eachFrame && zu_SceneCtrl->MiniGameActive)
        eachFrame(frames);
      if (zu_SceneCtrl->MiniGameActive)
        zu_SceneCtrl->DrawMiniGame();
      return ++frames >= n || !zu_SceneCtrl->MiniGameActive;
    });
  }

  std::string dir, client;
  Gateway gate;

private:
  int gatewayIdleMs_;
  bool steppedClock_;
  std::vector<std::string> gatewayArgs_;
  std::string gatewayProgram_;
  bool ownsSpriteBank_ = false;
  bool ownsWindowPictures_ = false;
};

} // namespace zu::test
