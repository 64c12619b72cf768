// NPCs of the scene's event pack: loading with its checks, who is shown by
// the game clock, wandering and patrolling, the shared chatter and the
// click gap.
#include <filesystem>

#include "scene/tdul_eventpack.h"
#include "shell/tfilelog.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "support/process.h"
#include "world/zu_npc.h"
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

} // namespace
} // namespace zu::test
