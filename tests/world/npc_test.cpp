// NPCs of the scene's event pack: loading with its checks, who is shown by
// the game clock, wandering and patrolling, the shared chatter and the
// click gap.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "base/le.h"
#include "data/tfilelog.h"
#include "features/services/hunt_helpers.h"
#include "features/services/tdul_comchooseform2.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/zu_graph.h"
#include "scene/tdul_eventpack.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "support/process.h"
#include "support/scene_text.h"
#include "support/stage_harness.h"
#include "world/npcs/zu_npc.h"
#include "world/registries/zu_rankunion.h"
#include "world/role_fixture.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

namespace fs = std::filesystem;

class NpcTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    Dul_Event = std::make_unique<TDul_EventPack>();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
  }
  void TearDown() override {
    zu_NPCManager.reset();
    Dul_Event.reset();
    WorldTest::TearDown();
  }
  // Record i of the event pack's NPC list (and the count past it).
  RDul_NpcEntry &Entry(int32_t i) {
    Dul_Event->NpcCount = std::max(Dul_Event->NpcCount, i + 1);
    return Dul_Event->NpcList.at(static_cast<size_t>(i));
  }
  void Texts(const std::vector<std::pair<uint32_t, std::string>> &texts) {
    const std::string entry = BuildTextEntry(texts);
    ASSERT_TRUE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), Dul_Event->TextIndex,
                                          Dul_Event->TextData));
  }
  Tzu_NPC &Npc(int32_t id, int32_t x, int32_t y) {
    Tzu_NPC *n = zu_NPCManager->Get(zu_NPCManager->AddNpc(static_cast<uint16_t>(zu_NPCManager->UsedCount), id, "n"));
    n->X = n->HomeX = n->WalkStartX = n->TargetX = x;
    n->Y = n->HomeY = n->WalkStartY = n->TargetY = y;
    return *n;
  }
  void Frame(uint32_t ms) {
    zu_NowTime += ms;
    zu_NPCManager->UpdateAll();
  }
};

TEST_F(NpcTest, LoadPlacesTheListsNpcsOnTheirCells) {
  RDul_NpcEntry &a = Entry(0);
  a.Slot = 7;
  a.Number = 20001;
  a.Name = "店小二";
  a.X = 10;
  a.Y = 8;
  a.Style = 2;
  a.Style2 = 1;
  a.X2 = 12;
  a.Y2 = 8;
  a.TalkValues[0] = 500;
  RDul_NpcEntry &b = Entry(1);
  b.Slot = 8;
  b.Number = 20002;
  b.Name = std::string(30, 'x');   // longer than the list allows
  b.TalkValues[0] = INT32_MAX - 3; // its ten lines would run past the range
  Texts({{500, "客官"}, {501, "里边请"}, {509, "慢走"}, {510, "not a line"}});
  zu_NPCManager->LoadSceneNpcs();

  ASSERT_EQ(zu_NPCManager->UsedCount, 2);
  const Tzu_NPC &n = *zu_NPCManager->FindByNumber(7);
  EXPECT_EQ(n.id, 20001);
  EXPECT_EQ(zu_NPCManager->IdOfNumber(8), 20002);
  EXPECT_EQ(zu_NPCManager->IdOfNumber(9), -1);
  EXPECT_EQ(n.X, 480);
  EXPECT_EQ(n.Y, 384);
  EXPECT_EQ(n.SecondX, 576);
  EXPECT_EQ(n.Facing, 2);
  EXPECT_EQ(n.WalkMode, 1);
  EXPECT_EQ(n.ChatterText, "客官");
  EXPECT_EQ(n.ChatterLines[1], "里边请");
  EXPECT_EQ(n.ChatterLines[9], "慢走");
  const Tzu_NPC &m = *zu_NPCManager->FindByNumber(8);
  EXPECT_EQ(m.Name.size(), 20u);
  EXPECT_EQ(m.ChatterTextId, 0);
}

TEST_F(NpcTest, LoadReadsAtMostTheListsRecordsAndNothingOnOtherKinds) {
  Dul_Event->NpcCount = 5000; // a count past the 801 records
  zu_NPCManager->LoadSceneNpcs();
  EXPECT_EQ(zu_NPCManager->UsedCount, 801);
  zu_NPCManager->Clear();
  Dul_Event->NpcCount = -3;
  zu_NPCManager->LoadSceneNpcs();
  EXPECT_EQ(zu_NPCManager->UsedCount, 0);
  Dul_Event->NpcCount = 2;
  zu_SceneCtrl->Kind = 8; // the building layers have no NPCs
  zu_NPCManager->LoadSceneNpcs();
  EXPECT_EQ(zu_NPCManager->UsedCount, 0);
}

TEST_F(NpcTest, TimeWindowNpcsShowInTheirPeriods) {
  struct Case {
    uint8_t start, end, period;
    bool shown;
  };
  const Case cases[] = {
      {10, 1, 10, true}, {10, 1, 11, true}, {10, 1, 0, true}, {10, 1, 1, true}, {10, 1, 2, false},
      {10, 1, 9, false}, {2, 5, 2, true},   {2, 5, 5, true},  {2, 5, 6, false}, {4, 4, 9, true},
  };
  Tzu_NPC &n = Npc(13009, 100, 100);
  for (const Case &c : cases) {
    n.WindowStart[3] = c.start;
    n.WindowEnd[3] = c.end;
    zu_SceneCtrl->Period = c.period;
    n.EvaluateShown();
    EXPECT_EQ(n.Shown, c.shown ? 1 : 0) << int(c.start) << ".." << int(c.end) << " in " << int(c.period);
  }
  // Another NPC with the same window is not a time-window NPC.
  Tzu_NPC &other = Npc(20001, 100, 100);
  other.WindowStart[3] = 10;
  other.WindowEnd[3] = 1;
  zu_SceneCtrl->Period = 5;
  other.EvaluateShown();
  EXPECT_EQ(other.Shown, 1);
}

TEST_F(NpcTest, TheNpcOfScene2496ShowsThreeSecondsInEverySixtyThree) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_SceneCtrl->SceneNo = 2496;
  Npc(60457, 100, 100).Shown = 1;
  zu_ControlForm->EventStamp = 1000;
  struct Case {
    uint32_t now;
    bool listed;
    uint32_t stampAfter;
  };
  const Case cases[] = {
      {60999, false, 1000}, {61000, true, 1000}, {64000, true, 1000}, {64001, false, 64001}, {70000, false, 64001}};
  for (const Case &c : cases) {
    zu_NowTime = c.now;
    zu_MapCtrl->ClearDrawList();
    zu_NPCManager->AddVisibleToDrawList(0, 0);
    EXPECT_EQ(zu_MapCtrl->EntryCount() == 1, c.listed) << c.now;
    EXPECT_EQ(zu_ControlForm->EventStamp, c.stampAfter) << c.now;
  }
  zu_ControlForm.reset();
}

TEST_F(NpcTest, PeriodChangesShowAndHideTheirNpcs) {
  Tzu_NPC &guard = Npc(39001, 100, 100);
  Tzu_NPC &watch = Npc(56483, 200, 100);
  Tzu_NPC &plain = Npc(20001, 300, 100);
  guard.AnimState = 1; // walking when it goes
  zu_NPCManager->OnPeriodChange(0);
  EXPECT_EQ(guard.Shown, 0);
  EXPECT_EQ(guard.AnimState, 0);
  EXPECT_EQ(watch.Shown, 1);
  zu_NPCManager->OnPeriodChange(1);
  EXPECT_EQ(guard.Shown, 1);
  EXPECT_EQ(watch.Shown, 0);
  EXPECT_EQ(plain.Shown, 1);
}

TEST_F(NpcTest, RemoveAtMovesTheLastSlotDown) {
  Npc(1, 0, 0);
  Npc(2, 0, 0);
  Npc(3, 0, 0);
  std::unique_ptr<Tzu_NPC> last = zu_NPCManager->RemoveAt(2);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->id, 3);
  EXPECT_EQ(zu_NPCManager->UsedCount, 2);
  EXPECT_EQ(zu_NPCManager->Get(1)->id, 2);
  std::unique_ptr<Tzu_NPC> first = zu_NPCManager->RemoveAt(0);
  EXPECT_EQ(first->id, 1);
  EXPECT_EQ(zu_NPCManager->Get(0)->id, 2);
  EXPECT_EQ(zu_NPCManager->UsedCount, 1);
  EXPECT_FALSE(zu_NPCManager->RemoveAt(-1));
}

TEST_F(NpcTest, PatrolWalksToTheSecondPointAndBack) {
  Tzu_NPC &n = Npc(20001, 400, 400);
  n.WalkMode = 1;
  n.SecondX = 500;
  n.SecondY = 400;
  n.Wait = 2600;
  Frame(2601);
  ASSERT_EQ(n.AnimState, 1);
  EXPECT_EQ(n.TargetX, 500);
  EXPECT_EQ(n.Facing, 6); // right
  Frame(1000);            // 75 pixels a second; x + y kept even
  EXPECT_EQ(n.X, 476);
  Frame(1000);
  EXPECT_EQ(n.X, 500);
  EXPECT_EQ(n.AnimState, 0);
  Frame(2601);
  EXPECT_EQ(n.TargetX, 400); // home again
}

TEST_F(NpcTest, AStepIntoABlockedCellEndsTheWalkThere) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t) { return col >= 30; }; // x from 480 on
  Tzu_NPC &n = Npc(20001, 400, 400);
  n.WalkMode = 1;
  n.SecondX = 600;
  n.SecondY = 400;
  n.Wait = 2600;
  Frame(2601);
  Frame(1000); // 476: free
  EXPECT_EQ(n.X, 476);
  Frame(1000); // 550 lies in a blocked cell
  EXPECT_EQ(n.X, 476);
  EXPECT_EQ(n.AnimState, 0);
}

TEST_F(NpcTest, WanderingTargetsAFreeCellAroundHome) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return !(col == 20 && row == 20); };
  Tzu_NPC &n = Npc(20001, 330, 330);
  n.WalkMode = 2;
  n.PickWanderTarget();
  // Every cell but (20, 20) is blocked, so the target snaps there.
  EXPECT_EQ(n.TargetX / 16, 20);
  EXPECT_EQ(n.TargetY / 16, 20);
}

TEST_F(NpcTest, ChatterAdvancesOneSharedLine) {
  Tzu_NPC *npcs[3] = {&Npc(1, 0, 0), &Npc(2, 0, 0), &Npc(3, 0, 0)};
  for (Tzu_NPC *n : npcs) {
    n->ChatterTextId = 100;
    n->ChatterTime = zu_NowTime;
    for (int k = 0; k < 10; ++k)
      n->ChatterLines[static_cast<size_t>(k)] = "line" + std::to_string(k);
  }
  Frame(4000);
  EXPECT_EQ(npcs[0]->ChatterText, "") << "not before four seconds";
  Frame(1);
  EXPECT_EQ(npcs[0]->ChatterText, "line0");
  EXPECT_EQ(npcs[1]->ChatterText, "line1");
  EXPECT_EQ(npcs[2]->ChatterText, "line2");
  Frame(4001);
  EXPECT_EQ(npcs[0]->ChatterText, "line3");
}

TEST_F(NpcTest, ASecondClickWithinTheGapIsLoggedWithTheRoleNotTheAccount) {
  const TestDataRoot root;
  ErrorLog = std::make_unique<TFileLog>();
  ErrorLog->SetName((fs::path(root.Folder()) / "Err").string(), "log");
  ErrorLog->Open();
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->ownRoleId = kOwnId;
  zu_StageCtrl->account = "secretaccount";
  Tzu_NPC &n = Npc(20001, 100, 100);
  n.DoSelect();
  EXPECT_EQ(n.FSelectTime, zu_NowTime);
  const uint32_t first = zu_NowTime;
  zu_NowTime += 500;
  n.DoSelect();
  EXPECT_EQ(n.FSelectTime, first) << "ignored";
  zu_NowTime += 300;
  n.DoSelect();
  EXPECT_EQ(n.FSelectTime, zu_NowTime) << "800 ms after the accepted one";
  ErrorLog.reset();
  zu_StageCtrl.reset();
  std::string text;
  for (const auto &e : fs::directory_iterator(root.Folder()))
    text += ReadFileText(e.path().string());
  EXPECT_NE(text.find("zu_NPCGap=800)! role=100001"), std::string::npos) << text;
  EXPECT_EQ(text.find("secretaccount"), std::string::npos);
}

// The event NPCs of the control bar and the server: the contest helpers
// follow the bar's event stage, the travelling NPCs stand where the server
// placed them, and the event NPCs of scenes 17216..17235 hide while their
// entry is 0.
class NpcEventTest : public NpcTest {
protected:
  void SetUp() override {
    NpcTest::SetUp();
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  }
  void TearDown() override {
    zu_ControlForm.reset();
    NpcTest::TearDown();
  }
  bool ShownOn(int32_t scene, Tzu_NPC &n) {
    zu_SceneCtrl->SceneNo = scene;
    n.EvaluateShown();
    return n.Shown != 0;
  }
};

TEST_F(NpcEventTest, TheContestHelpersOfScene2806FollowTheEventStage) {
  struct Case {
    int32_t id, number;
    uint8_t stage;
    bool shown;
  };
  const Case cases[] = {{41269, 6, 1, true},  {41269, 6, 2, false}, {41275, 8, 7, true},
                        {41275, 8, 6, false}, {41270, 6, 2, false}, {41272, 10, 4, true}};
  for (const Case &c : cases) {
    Tzu_NPC &n = Npc(c.id, 100, 100);
    n.Number = static_cast<uint16_t>(c.number);
    zu_ControlForm->EventStage = c.stage;
    EXPECT_EQ(ShownOn(2806, n), c.shown) << c.id << " number " << c.number << " stage " << int(c.stage);
    EXPECT_TRUE(ShownOn(2000, n)) << "elsewhere the rule does not apply";
  }
}

TEST_F(NpcEventTest, Npc60862ShowsOnlyDuringTheHuntOnScene3300InStageOne) {
  Tzu_NPC &n = Npc(60862, 100, 100);
  zu_ControlForm->EventStage = 1;
  EXPECT_FALSE(ShownOn(3300, n)) << "hunt display off";
  zu_ControlForm->HuntShown = 1;
  EXPECT_TRUE(ShownOn(3300, n));
  EXPECT_FALSE(ShownOn(2800, n));
  zu_ControlForm->EventStage = 2;
  EXPECT_FALSE(ShownOn(3300, n));
}

TEST_F(NpcEventTest, TravellingNpcsStandWhereTheServerPlacedThem) {
  Tzu_PlayerManager::TEventNpcRow &row5 = zu_PlayerManager->eventNpcRows.at(5); // NPC 59011
  row5 = {59011, 3000, 640, 480};
  zu_PlayerManager->extraNpcRows.at(1) = {60235, 9351, 320, 200};
  zu_PlayerManager->eventNpcFlags.at(2) = 1; // NPC 59006
  struct Case {
    int32_t id, scene;
    bool shown;
    int32_t x, y;
  };
  const Case cases[] = {
      {59011, 3000, true, 640, 480},                                  // its record names this town
      {59011, 4000, false, 100, 100},                                 // another town: no record for it here
      {59011, 3001, true, 100, 100},                                  // not a town: the record is not asked
      {60235, 9351, true, 320, 200},  {60234, 9351, false, 100, 100}, // an empty record
      {59006, 5000, true, 100, 100},  {59007, 5000, false, 100, 100}, // placement flags
  };
  for (const Case &c : cases) {
    Tzu_NPC &n = Npc(c.id, 100, 100);
    EXPECT_EQ(ShownOn(c.scene, n), c.shown) << c.id << " on " << c.scene;
    EXPECT_EQ(n.X, c.x) << c.id;
    EXPECT_EQ(n.HomeY, c.y) << c.id;
  }
}

TEST_F(NpcEventTest, EventNpcsOfScenes17216To17235HideWhileTheirEntryIsZero) {
  zu_SceneCtrl->SceneNo = 17220;
  RDul_NpcEntry &a = Entry(0);
  a.Slot = 1;
  a.Number = 60778; // event number 3
  RDul_NpcEntry &b = Entry(1);
  b.Slot = 2;
  b.Number = 60779; // event number 4
  zu_ControlForm->EventEntries.at(4) = 1;
  zu_NPCManager->LoadSceneNpcs();
  ASSERT_EQ(zu_NPCManager->UsedCount, 2);
  EXPECT_EQ(zu_NPCManager->Get(0)->Shown, 0);
  EXPECT_EQ(zu_NPCManager->Get(1)->Shown, 1);
}

TEST_F(NpcEventTest, TheCommandMenusEventFlagsShowTheirNpcs) {
  zu_SceneCtrl->SceneNo = 1000;
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Tzu_NPC &a = *zu_NPCManager->Get(zu_NPCManager->AddNpc(1, 60916, "a"));
  Tzu_NPC &b = *zu_NPCManager->Get(zu_NPCManager->AddNpc(2, 38414, "b"));
  EXPECT_FALSE(ShownOn(1000, a));
  zu_CommandForm->NpcEventFlags[2] = 1; // 60916
  EXPECT_TRUE(ShownOn(1000, a));
  EXPECT_FALSE(ShownOn(1000, b));
  zu_CommandForm.reset();
  EXPECT_FALSE(ShownOn(1000, a));
}

TEST_F(NpcEventTest, ContestStatuesShowWhoHoldsTheirPlace) {
  zu_SceneCtrl->SceneNo = 2800;
  zu_RankUnion = std::make_unique<Tzu_RankUnion>();
  zu_RankUnion->state = 2;
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->ContestStates = {1, 0, 2}; // places 38, 39, 36
  const uint16_t numbers[] = {38, 39, 36, 13, 99};
  for (int32_t i = 0; i < 5; ++i) {
    RDul_NpcEntry &e = Entry(i);
    e.Slot = numbers[i];
    e.Number = 41288;
    e.X = 2 + i;
    e.Y = 3;
  }
  zu_NPCManager->LoadSceneNpcs();
  ASSERT_EQ(zu_NPCManager->UsedCount, 5);
  const uint16_t before = zu_NPCManager->FindByNumber(99)->Look;
  EXPECT_EQ(zu_NPCManager->FindByNumber(38)->Look, 41385);
  EXPECT_EQ(zu_NPCManager->FindByNumber(39)->Look, before) << "a place held by no one keeps its look";
  EXPECT_EQ(zu_NPCManager->FindByNumber(36)->Look, 41390);
  EXPECT_EQ(zu_NPCManager->FindByNumber(13)->Look, 41390);
  EXPECT_EQ(zu_RankUnion->statueX, 5 * 48);
  EXPECT_EQ(zu_RankUnion->statueY, 3 * 48);
  EXPECT_EQ(zu_RankUnion->lastBannerPicture, 41390);
  // Elsewhere the three places are not contested.
  zu_NPCManager->Clear();
  zu_SceneCtrl->SceneNo = 3300;
  zu_NPCManager->LoadSceneNpcs();
  EXPECT_EQ(zu_NPCManager->FindByNumber(38)->Look, before);
  EXPECT_EQ(zu_NPCManager->FindByNumber(13)->Look, 41390);
  zu_RankUnion.reset();
  zu_StageCtrl.reset();
}

// The statue's place title is drawn in yellow 64 pixels above its feet, 18
// below the name line; the frame is written beside the test's data
// (build/test-tmp/npc_statue/statue.png) for a look.
TEST_F(NpcEventTest, AContestStatueShowsItsPlaceTitleOverItsName) {
  const SceneText text(300, 200);
  ScenePicture->Fill(0);
  Tzu_NPC &n = *zu_NPCManager->Get(zu_NPCManager->AddNpc(38, 41288, "擂台"));
  n.X = 150;
  n.Y = 180;
  n.DrawName(0, 0);
  // a = 110, b = 180: the name at row 98, the title at row 116.
  int32_t yellowTitle = 0, yellowElsewhere = 0;
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x)
      if (ScenePicture->At(x, y) == 0xFFE0)
        ++(y >= 116 && y < 131 && x >= 110 && x < 142 ? yellowTitle : yellowElsewhere);
  // The test fonts mark each glyph with a few pixels only.
  EXPECT_GT(yellowTitle, 0);
  EXPECT_GT(yellowElsewhere, 0) << "the name line";
  TDirectDrawSurface shot(300, 200);
  SurfaceView view;
  ASSERT_TRUE(shot.Lock(view));
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 300; ++x)
      view.row(y)[x] = ScenePicture->At(x, y);
  shot.Unlock();
  EXPECT_TRUE(WriteSurfacePng(shot, FreshTestFolder("npc_statue") + "/statue.png"));
}

// Clicks on the hunt's quarries: the golden pig (hunt kind 3) is caught with
// item 64548, the other quarries with item 51955; nothing is sent without
// the hunt display, off the hunt maps or without the item.
TEST_F(NpcEventTest, HuntClicksSendTheCatchRequests) {
  StageHarness harness;
  zu_StageCtrl->ownRoleId = kOwnId;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  MakeItemTable({{64548, 30}, {51955, 30}});
  const auto text = [](const char *marker, std::initializer_list<int32_t> values) {
    std::string r(marker, 2);
    for (int32_t v : values)
      PutU16LE(r, static_cast<uint16_t>(v));
    return r;
  };
  struct Case {
    uint8_t shown, kind;
    uint16_t item;
    int32_t id, scene;
    uint8_t inBattle;
    std::string sent;  // the catch request; empty: none
    int32_t fight = 0; // the hunt battle's fight number (or the next); 0: none
    uint8_t mark = 0;  // the battle's mark value
  };
  const Case cases[] = {
      {1, 3, 64548, 60040, 1301, 0, text("1{", {60040, 700, 500})},
      {1, 3, 64548, 60040, 1301, 1, ""},
      {1, 3, 51955, 60040, 1301, 0, ""},
      {1, 1, 51955, 60040, 3307, 0, text("13", {3307, 700, 500, 60040}), 18005},
      // A quarry in battle fights only when it is one of the marked four.
      {1, 1, 51955, 60040, 3307, 1, text("13", {3307, 700, 500, 60040})},
      {1, 2, 51955, 60029, 3307, 0, "", 18004},
      {1, 2, 51955, 60029, 3307, 1, "", 18004, 5},
      {1, 1, 64548, 60040, 3307, 0, ""},
      {0, 1, 51955, 60040, 3307, 0, ""},
      {1, 1, 51955, 60040, 1300, 0, ""},
  };
  for (const Case &c : cases) {
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(kOwnId);
    ASSERT_EQ(zu_Role->AddItem(c.item, 1, 0, 0), 1);
    zu_ControlForm->HuntShown = c.shown;
    zu_ControlForm->HuntKind = c.kind;
    zu_SceneCtrl->SceneNo = c.scene;
    Tzu_NPC &n = Npc(c.id, 700, 500);
    n.InBattle = c.inBattle;
    harness.QueuedRequests();
    const size_t before = harness.QueuedRequests().size();
    n.DoSelect();
    const std::vector<std::string> all = harness.QueuedRequests();
    const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    const size_t want = (c.sent.empty() ? 0 : 1) + (c.fight != 0 ? 1 : 0);
    ASSERT_EQ(sent.size(), want) << c.id << " kind " << int(c.kind);
    if (!c.sent.empty()) {
      EXPECT_EQ(sent.front(), c.sent);
    }
    if (c.fight != 0) {
      // Request 48: target 0, options 1 1 (id low) 3 (id high), the home y
      // as a byte, the fight number, a random number, home x, the mark.
      const std::string &b = sent.back();
      ASSERT_GE(b.size(), 23u);
      EXPECT_EQ(static_cast<uint8_t>(b[0]), 48);
      EXPECT_EQ(b.substr(5, 6), std::string({1, 1, static_cast<char>(c.id & 0xFF), 3, static_cast<char>(c.id >> 8),
                                             static_cast<char>(500 & 0xFF)}));
      const int32_t fight = static_cast<int32_t>(GetU32LE(b.data() + 11));
      EXPECT_TRUE(fight == c.fight || (c.id >= 60032 && fight == c.fight + 1)) << fight;
      EXPECT_EQ(GetU16LE(b.data() + 19), 700);
      EXPECT_EQ(GetU16LE(b.data() + 21), c.mark);
    }
  }
  zu_MsgSender.reset();
  zu_ItemTable.reset();
}

// The event NPCs exchange their places: every place stays taken by one of
// them, also with fewer NPCs than the set holds (nobody is sent to a place
// that no NPC left, nor onto another's).
TEST_F(NpcEventTest, EventNpcsExchangeTheirPlaces) {
  struct Case {
    int32_t scene;
    std::vector<int32_t> ids;
    int32_t clicked; // an NPC id clicked after the load, 0: the load alone
  };
  const Case cases[] = {
      {15195, {41073, 41074, 41073, 41074, 41073}, 0},
      {15195, {41073, 41074, 41073, 41074, 41073}, 41074},
      {15464, {41231, 41231, 41231, 41231}, 41231},
      {15195, {41073, 41074}, 41073},
  };
  for (const Case &c : cases) {
    zu_NPCManager->Clear();
    zu_SceneCtrl->SceneNo = c.scene;
    std::vector<std::pair<int32_t, int32_t>> places;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      Npc(c.ids[i], 100 + 50 * static_cast<int32_t>(i), 200 + 10 * static_cast<int32_t>(i));
      places.emplace_back(100 + 50 * static_cast<int32_t>(i), 200 + 10 * static_cast<int32_t>(i));
    }
    Npc(10001, 900, 900); // not of the set: stays
    if (c.clicked == 0) {
      ShuffleNpcPositions(*zu_ControlForm, c.ids[0] == 41231 ? 1 : 2);
    } else {
      zu_NowTime += 1000;
      zu_NPCManager->Get(zu_NPCManager->IndexOfKind(c.clicked, -1))->DoSelect();
    }
    std::vector<std::pair<int32_t, int32_t>> now;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      const Tzu_NPC &n = *zu_NPCManager->Get(static_cast<int32_t>(i));
      EXPECT_EQ(n.HomeX, n.X);
      EXPECT_EQ(n.HomeY, n.Y);
      now.emplace_back(n.X, n.Y);
    }
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, places) << "scene " << c.scene;
    const Tzu_NPC &other = *zu_NPCManager->Get(static_cast<int32_t>(c.ids.size()));
    EXPECT_EQ(other.X, 900);
  }
}

TEST_F(NpcEventTest, AClickedGhostIsKeptForTheBarsNextRequest) {
  zu_ControlForm->HuntKind = 4;
  zu_SceneCtrl->SceneNo = 3302;
  own->Scene = 3302; // the ghost hunt runs on the own character's map
  Tzu_NPC &n = Npc(55003, 260, 1030);
  n.DoSelect();
  std::string want("1\xBA", 2);
  PutU16LE(want, 55003);
  PutU16LE(want, 260);
  PutU16LE(want, 1030);
  EXPECT_EQ(zu_ControlForm->PendingHuntText, want);
}

// The crafting NPCs answer only within reach (160 pixels); farther away the
// player is told so.
TEST_F(NpcEventTest, CraftingNpcsRefuseFromAfar) {
  Tzu_NoteForm note;
  zu_NoteForm = &note;
  zu_MapCtrl->CenterOn(400, 300);
  struct Case {
    int32_t id, x;
    bool tooFar;
  };
  const Case cases[] = {{41262, 560, false}, {41262, 561, true}, {41268, 561, true}, {41268, 400, false}};
  for (const Case &c : cases) {
    note.systemLines.clear();
    Tzu_NPC &n = Npc(c.id, c.x, 300);
    n.DoSelect();
    EXPECT_EQ(!note.systemLines.empty() && note.systemLines.back().text == "距离太远，无法合成物品", c.tooFar)
        << c.id << " at " << c.x;
  }
  // The crafting windows the near clicks opened close again, as they do
  // for a battle; left open, a later test would find the player busy.
  CloseCraftWindowsForBattle();
  if (zu_MenuHandler)
    zu_MenuHandler->ProcessQueues();
  zu_NoteForm = nullptr;
}

} // namespace
} // namespace zu::test
