// The per-frame update, the effect queue, the conversation, the scene change
// and the game-master jump.
#include "scene_fixture.h"

#include "battle/tro.h"
#include "data/settings/config.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_horse.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

using SceneUpdate = SceneTest;

// Quarter serves as the probe here: it stays at 3 through both blocked updates and moves only once
// neither WaitingReady nor ChangePending is set.
TEST_F(SceneUpdate, AwaitedSceneStopsTheUpdateAfterItsTimeOuts) {
  scene().SetGameTimeExact(8 * 10 + 3);
  scene().UpdateCalendar();
  ASSERT_EQ(scene().Quarter, 3);
  scene().WaitingReady = 1;
  scene().ChangeTime = zu_NowTime;
  scene().AddEffect(nullptr);
  // By now 75,000 ms have passed since ChangeTime, yet the update must leave both the calendar and
  // the queued effect alone.
  zu_NowTime += 75000;
  scene().Update();
  EXPECT_EQ(scene().Quarter, 3) << "the clock does not advance while a scene is awaited";
  EXPECT_EQ(scene().EffectCount, 1);
  scene().WaitingReady = 0;
  scene().ChangePending = 1;
  // Stamping the request with the current time keeps its 20,000 ms resend from coming due, so this
  // update shows the effect of the pending flag alone.
  scene().ChangeRequestTime = zu_NowTime;
  scene().Update();
  EXPECT_EQ(scene().Quarter, 3) << "nor while a change request is pending";
  scene().ChangePending = 0;
  // One step from 3 to 4 with no further time added shows that the earlier updates were held back,
  // not that there was nothing to count.
  scene().Update();
  EXPECT_EQ(scene().Quarter, 4);
}

TEST_F(SceneUpdate, ChangeRequestIsSentAgainAfterTwentySeconds) {
  own().Scene = 1000;
  scene().SceneNo = 1000;
  scene().ChangePending = 1;
  scene().PendingScene = 1001; // the same group: the light request 93
  scene().PendingX = 48;
  scene().PendingY = 64;
  scene().PendingFacing = 2;
  scene().ChangeRequestTime = zu_NowTime;
  // The limit is exclusive: at 20,000 ms nothing goes out, and one millisecond more triggers the
  // resend.
  zu_NowTime += 20000;
  scene().Update();
  EXPECT_TRUE(QueuedIds().empty()) << "not at exactly 20,000 ms";
  zu_NowTime += 1;
  scene().Update();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x24\x05\x02", 3));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 93);
  // The fields are 16-bit, low byte first: E9 03 is scene 1001, 30 00 is x 48, 40 00 is y 64, and
  // the last byte is the facing, 2. The explicit length 7 is needed because the zero bytes would
  // otherwise end the string early.
  EXPECT_EQ(sent[1].substr(1, 7), std::string("\xE9\x03\x30\x00\x40\x00\x02", 7));
  // Resending restarts the wait, so the next 20,000 ms count from here and the following update
  // stays silent.
  EXPECT_EQ(scene().ChangeRequestTime, zu_NowTime);
  zu_NowTime += 20000;
  scene().Update();
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(SceneUpdate, ChangeScenePutsTheCommandMenusDisplayMarkOverTheOwnHead) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  scene().ChangeScene(1000);
  EXPECT_EQ(own().HeadIconOn, 0) << "no mark, no icon";
  zu_CommandForm->DisplayMark = 1234;
  scene().ChangeScene(1001);
  EXPECT_EQ(own().HeadIconOn, 1);
  EXPECT_EQ(own().HeadIconValue, 1234);
  // TearDown does not reset this global, so the test has to, or the form and its mark would reach
  // later tests.
  zu_CommandForm.reset();
}

TEST_F(SceneUpdate, BattleRequestAndConfirmationAreForgotten) {
  Dul_Event = std::make_unique<TDul_EventPack>();
  scene().BattlePending = 1;
  scene().BattleRequestTime = zu_NowTime;
  Dul_Event->AwaitingServer = true;
  Dul_Event->WaitSince = zu_NowTime;
  // The confirmation's limit is inclusive, unlike the battle request's: it survives 2,999 ms and
  // is dropped at 3,000 ms, while the request still stands at exactly 20,000 ms.
  zu_NowTime += 2999;
  scene().Update();
  EXPECT_TRUE(Dul_Event->AwaitingServer);
  zu_NowTime += 1;
  scene().Update();
  EXPECT_FALSE(Dul_Event->AwaitingServer) << "after 3,000 ms";
  zu_NowTime = kStart + 20000;
  scene().Update();
  EXPECT_EQ(scene().BattlePending, 1);
  // A battle that started keeps the request.
  RO_Fight = std::make_unique<TRO_Fight>();
  // The request is now 20,001 ms old and due to be dropped; only the existing RO_Fight keeps it.
  // Once that is reset, the next update clears the request with no more time passing.
  zu_NowTime += 1;
  scene().Update();
  EXPECT_EQ(scene().BattlePending, 1);
  RO_Fight.reset();
  scene().Update();
  EXPECT_EQ(scene().BattlePending, 0);
}

TEST_F(SceneUpdate, RestRecoversFromTheWholeRestTimeAndEndsAfterFifteenSeconds) {
  Tzu_Role &r = *zu_Role;
  r.Jing = 10;
  r.JingMax = 100;
  r.Qi = 0;
  r.QiMax = 2000000000; // the product needs 64 bits
  r.Shen = 90;
  r.ShenMax = 100;
  r.Neili = 5;
  r.NeiliMax = 5;
  RestFlag = 1;
  RestRecoveryFlag = 1;
  scene().RestStart = zu_NowTime;
  // Half of the 15,000 ms rest gives half of each maximum: Jing 10 + 100 * 7500 / 15000 = 60,
  // while Shen 90 + 50 is cut to 100. For Qi the product 2,000,000,000 * 7500 is far beyond 32
  // bits before the division brings it back to 1,000,000,000.
  zu_NowTime += 7500;
  scene().Update();
  EXPECT_EQ(r.Jing, 60);
  EXPECT_EQ(r.Qi, 1000000000);
  EXPECT_EQ(r.Shen, 100) << "never above the maximum";
  EXPECT_EQ(r.Neili, 5);
  // Only 20 ms later Jing gains another 50, for 7,520 ms and not for 20, so 60 + 50 is capped at
  // 100.
  zu_NowTime += 20;
  scene().Update();
  EXPECT_EQ(r.Jing, 100) << "each frame adds for the whole time since the rest began";
  EXPECT_EQ(r.Qi, 2000000000);
  // Set from kStart because the rest is measured from RestStart. At exactly 15,000 ms it still
  // runs; at 15,001 ms the flag drops and a single request goes out.
  zu_NowTime = kStart + 15000;
  scene().Update();
  EXPECT_EQ(RestRecoveryFlag, 1);
  EXPECT_TRUE(QueuedIds().empty());
  zu_NowTime += 1;
  scene().Update();
  EXPECT_EQ(RestRecoveryFlag, 0);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x57\x02", 2));
}

TEST_F(SceneUpdate, TimedCommandDurations) {
  const struct {
    int32_t mode;
    uint8_t workKind;
    int32_t ms;
  } cases[] = {{22, 2, 8000}, {22, 1, 5000},  {48, 0, 2500}, {49, 0, 1500},   {55, 0, 15000}, {60, 0, 15000},
               {63, 0, 8000}, {66, 0, 18000}, {78, 0, 8000}, {102, 0, 10000}, {7, 0, 5000}};
  for (const auto &c : cases) {
    // Mode 22 appears twice to show that its duration depends on the work kind: 8,000 ms for kind
    // 2, 5,000 ms for kind 1.
    zu_Cursor->WorkKind = c.workKind;
    EXPECT_EQ(scene().TimedCommandDuration(c.mode), c.ms) << c.mode;
  }
  // Mode 53 has no fixed duration and returns the cursor's Countdown as it is.
  zu_Cursor->Countdown = 4321;
  EXPECT_EQ(scene().TimedCommandDuration(53), 4321);
  // The practice durations: by server kind, or the test setting.
  EXPECT_EQ(scene().TimedCommandDuration(47), 360000);
  EXPECT_EQ(scene().TimedCommandDuration(67), 900000);
  // The yes/no window's flag shortens the work of command mode 65.
  EXPECT_EQ(scene().TimedCommandDuration(65), 1200000);
  Tzu_OKCancelForm ask;
  zu_OKCancelForm = &ask;
  ask.SubstituteFlag = 1;
  EXPECT_EQ(scene().TimedCommandDuration(65), 120000);
  // The form is a local object, so the global pointer must be cleared before the test returns.
  zu_OKCancelForm = nullptr;
  // The test setting replaces the durations of modes 47 and 65 with 3,000 ms but leaves mode 48 at
  // its 2,500 ms.
  Sp_Wugon_Open = 1;
  Sp_Wugon_ProcessTime = 3000;
  EXPECT_EQ(scene().TimedCommandDuration(47), 3000);
  EXPECT_EQ(scene().TimedCommandDuration(65), 3000);
  EXPECT_EQ(scene().TimedCommandDuration(48), 2500);
  // Both settings are globals outside the fixture's care; left on, they would change the durations
  // seen by later tests.
  Sp_Wugon_Open = 0;
  Sp_Wugon_ProcessTime = 0;
}

TEST_F(SceneUpdate, WorkDuringCursorModeSixtyRecoversVitals) {
  Tzu_Role &r = *zu_Role;
  r.Jing = 0;
  r.JingMax = 150;
  r.Shen = 200; // above its maximum: set to the maximum
  r.ShenMax = 150;
  zu_Cursor->SetShape(60);
  scene().WorkInProgress = 1;
  scene().WorkStart = zu_NowTime;
  // 5,000 ms is a third of the 15,000 ms that mode 60 lasts, so Jing gains a third of 150, which
  // is 50, and the work is still in progress.
  zu_NowTime += 5000;
  scene().Update();
  EXPECT_EQ(r.Jing, 50);
  EXPECT_EQ(r.Shen, 150);
  EXPECT_EQ(scene().WorkInProgress, 1);
}

TEST_F(SceneUpdate, WorkCursorFollowsThePartUnderTheMouse) {
  zu_Role->WorkItemId = 45001; // a tool of work kind 2
  const struct {
    int32_t shape, hit, after;
  } cases[] = {{20, 2, 21}, {20, 1, 20}, {20, 0, 20}, {21, -1, 20}, {21, 0, 21}, {0, 2, 0}, {5, -1, 5}};
  // Shape 20 turns to 21 over a part of the tool's kind, and 21 falls back to 20 at hit -1. A hit
  // of 0 leaves either shape as it is, and shapes outside this pair are not touched.
  for (const auto &c : cases) {
    zu_Cursor->SetShape(c.shape);
    ApplyWorkCursorRule(c.hit);
    EXPECT_EQ(zu_Cursor->Shape, c.after) << c.shape << " over " << c.hit;
  }
  // Farm parts (kind 4) take the hoes and every reusable work item.
  for (const auto &[tool, fits] : std::vector<std::pair<uint32_t, bool>>{
           {45014, true}, {44211, true}, {59630, true}, {59631, false}, {45001, false}}) {
    zu_Role->WorkItemId = tool;
    // Each tool starts from shape 20, so a fit found for the previous tool cannot pass for this
    // one's.
    zu_Cursor->SetShape(20);
    ApplyWorkCursorRule(4);
    EXPECT_EQ(zu_Cursor->Shape, fits ? 21 : 20) << tool;
  }
}

TEST_F(SceneUpdate, EffectQueueRunsHeadFirst) {
  Dul_Event = std::make_unique<TDul_EventPack>();
  Tzu_NPC a, b;
  // EffectQueue and EffectNpcs run in parallel: entry n of one belongs to entry n of the other, so
  // both must grow and shrink together.
  scene().AddEffect(&a)->Kind = 1;
  scene().AddEffect(&b)->Kind = 2;
  ASSERT_EQ(scene().EffectCount, 2);
  scene().EffectBusy = 1;
  Dul_Event->Busy = true;
  // Ending an effect removes the front of both lists and releases both busy flags, the scene's and
  // the event pack's.
  scene().EndCurrentEffect();
  EXPECT_EQ(scene().EffectCount, 1);
  EXPECT_EQ(scene().EffectQueue.front()->Kind, 2);
  EXPECT_EQ(scene().EffectNpcs.front(), &b);
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_FALSE(Dul_Event->Busy);
  scene().EndCurrentEffect();
  scene().EndCurrentEffect(); // on an empty queue only the flags
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_TRUE(scene().EffectNpcs.empty());
  scene().AddEffect(nullptr);
  scene().EffectBusy = 1;
  scene().ClearEffects();
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_EQ(scene().EffectCount, 0);
  // A removed NPC leaves no reference behind.
  scene().AddEffect(&a);
  // The entry is set to null and not removed, so the NPC list keeps its place beside the effect
  // queue.
  scene().ForgetObject(&a);
  EXPECT_EQ(scene().EffectNpcs.front(), nullptr);
}

TEST_F(SceneUpdate, ConversationAlternatesAndAnEmptyLineIsASilentTurn) {
  Tzu_Man a, b;
  auto start = [&](std::vector<std::string> lines) {
    scene().SpeechLines = std::move(lines);
    // Speaker tells who spoke last: 0 before the first line, 1 for SpeakerA, 2 for SpeakerB.
    scene().Speaker = 0;
    scene().SpeakerA = &a;
    scene().SpeakerB = &b;
  };
  start({"one", "", "two"});
  scene().NextSpeechLine();
  EXPECT_EQ(scene().Speaker, 1);
  EXPECT_EQ(a.BubbleText, "one") << "the speaker says its line in a bubble";
  EXPECT_EQ(a.BubbleShown, 1);
  // One call consumes two lines: the empty one uses up B's turn without a bubble, and "two" then
  // falls to A again.
  scene().NextSpeechLine();
  EXPECT_EQ(scene().Speaker, 1) << "the line after a silent turn is the same speaker's";
  EXPECT_EQ(a.BubbleText, "two");
  EXPECT_EQ(b.BubbleShown, 0);
  start({"one", "two"});
  scene().NextSpeechLine();
  EXPECT_EQ(scene().Speaker, 1);
  scene().NextSpeechLine();
  EXPECT_EQ(scene().Speaker, 2);
  // The lines used up end the conversation and its effect.
  scene().AddEffect(nullptr);
  scene().SpeechLines = {"", ""};
  // Both lines are silent, so this one call runs through them, finds nothing left to say, clears
  // the speakers and removes the queued effect.
  scene().NextSpeechLine();
  EXPECT_EQ(scene().Speaker, 0);
  EXPECT_EQ(scene().SpeakerA, nullptr);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneUpdate, ChangeSceneSetsKindWaitsAndFallsIntoTheCaveOnce) {
  zu_Role->QuizChallenge = 1;
  zu_Role->RouteRunning = 1;
  scene().SceneNo = 9000;
  scene().ChangePending = 1;
  scene().ChangeScene(9135);
  EXPECT_EQ(scene().SceneNo, 9135);
  EXPECT_EQ(scene().Kind, skMap16);
  EXPECT_EQ(scene().CityBase, 9135);
  EXPECT_EQ(scene().ChangePending, 0);
  EXPECT_EQ(scene().WaitingReady, 1);
  EXPECT_EQ(scene().ChangeTime, zu_NowTime);
  EXPECT_EQ(zu_Cursor->Shape, 11);
  EXPECT_EQ(zu_Role->QuizChallenge, 0);
  EXPECT_EQ(zu_Role->RouteRunning, 0);
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"咻~你哇的一声跌入洞内"});
  note.systemLines.clear();
  // The message depends on the scene being left as well: from 9000 into 9135 it appears, from 9001
  // it does not.
  scene().SceneNo = 9001;
  scene().ChangeScene(9135);
  EXPECT_TRUE(SystemLines().empty());
  // A 20-pixel scene keeps the city base; a quiz scene keeps the quiz.
  zu_Role->QuizChallenge = 1;
  scene().ChangeScene(1300);
  EXPECT_EQ(scene().Kind, skScene20);
  EXPECT_EQ(scene().CityBase, 9135);
  EXPECT_EQ(zu_Role->QuizChallenge, 1);
  // On a cart aboard a ship no scene-ready message is awaited.
  scene().WaitingReady = 0;
  zu_Role->RidingCart = 3;
  zu_Role->OnBoat = 77;
  // WaitingReady was raised by the earlier changes and cleared just above, so a zero afterwards
  // shows that this change did not raise it.
  scene().ChangeScene(1000);
  EXPECT_EQ(scene().WaitingReady, 0);
}

TEST_F(SceneUpdate, GameMasterJumpAsksOnlyWithAWellFormedAnswer) {
  // The rejected answers are a missing field, a scene that is not a number, a scene too large for
  // the request's 16 bits, a bad last field and an empty text.
  for (const char *bad : {"1000-48", "a-1-2", "70000-1-1", "1-2-x", ""}) {
    scene().JumpToScene(true, bad);
    EXPECT_TRUE(QueuedIds().empty()) << bad;
    EXPECT_EQ(scene().ChangePending, 0);
  }
  // With the first argument false, even a well-formed answer sends nothing.
  scene().JumpToScene(false, "1000-48-64");
  EXPECT_TRUE(QueuedIds().empty());
  scene().JumpToScene(true, "1000-48-64");
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // After the two leading bytes come scene, x and y as 16-bit values, low byte first: E8 03 is
  // 1000, 30 00 is 48, 40 00 is 64. The facing is not sent; it is only stored as 4 with the
  // pending move.
  EXPECT_EQ(sent[0], std::string("\x9B\x39\xE8\x03\x30\x00\x40\x00", 8));
  EXPECT_EQ(scene().ChangePending, 1);
  EXPECT_EQ(scene().PendingScene, 1000);
  EXPECT_EQ(scene().PendingFacing, 4);
  scene().JumpToScene(true, "2000-1-1");
  EXPECT_TRUE(QueuedIds().empty()) << "a move is already pending";
}

TEST_F(SceneUpdate, TheEndOfAFieldBattleStandsTheOwnCharacterAndCallsItsHorse) {
  own().Scene = 1000;
  own().Anim = 1;
  own().Horse = std::make_unique<Tzu_Horse>(&own());
  // The flag, the animation and the selection all start at values other than the expected ones, so
  // each check proves a real change.
  scene().WaitingReady = 1;
  zu_ManManager->SelectedMan = 5;
  scene().RestoreSceneAfterBattle();
  EXPECT_EQ(own().Anim, 0);
  EXPECT_EQ(zu_ManManager->SelectedMan, -1) << "the selection ends with the battle";
  EXPECT_EQ(own().Horse->State, 2) << "called to its rider";
  EXPECT_EQ(scene().WaitingReady, 0);
  own().Horse.reset();
}

TEST_F(SceneUpdate, LeavingAMiniGameRestoresTheKindAndReportsTheDialogState) {
  scene().Kind = skMiniGame;
  scene().SavedKind = skScene20;
  scene().LeaveMiniGameScene();
  EXPECT_EQ(scene().Kind, skScene20);
  EXPECT_EQ(scene().MiniGameTime, zu_NowTime);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The last byte is 1 on leaving the mini game, where the resent scene change above sends the
  // same two leading bytes with 2.
  EXPECT_EQ(sent[0], std::string("\x24\x05\x01", 3));
}

TEST_F(SceneUpdate, AHeadquartersSceneHeldByAnotherOrganisationClosesTheClient) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  int closes = 0;
  // The callback only counts, so the test can observe a close request without a real window.
  zu_StageCtrl->closeGameWindow = [&closes] { ++closes; };
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
  Tzu_Player &p = *zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(own().RoleId));
  p.orgId = 12;
  own().Player = &p;
  // The index is the headquarters slot and the value an organisation id, compared with the own
  // player's orgId of 12.
  zu_OrgManager->headquarterOwners[1] = 12; // the own organisation's
  zu_OrgManager->headquarterOwners[3] = 40; // another's; 8 has no owner
  const struct {
    uint16_t scene;
    uint8_t checkOff;
    bool closes;
  } cases[] = {
      {9601, 0, false}, // slot 1, the own headquarters
      {9701, 0, false}, // slot 1 too
      {9603, 0, true},  // slot 3, another organisation's
      {9608, 0, true},  // 9606..9613 count five less: slot 3
      {9613, 0, true},  // slot 8, no owner
      {9603, 1, false}, // the check is off
      {9711, 0, false}, // no headquarters slot: not checked
      {1000, 0, false},
  };
  for (const auto &c : cases) {
    closes = 0;
    // Cleared for each row so that a close asked for by one case does not carry over into the
    // next.
    zu_StageCtrl->gameWindowClosing = false;
    scene().SceneNo = c.scene;
    scene().HeadquartersCheckOff = c.checkOff;
    scene().CheckHeadquartersAccess();
    EXPECT_EQ(closes, c.closes ? 1 : 0) << c.scene << " off " << int{c.checkOff};
  }
  // Before the owners are known nothing is checked.
  zu_OrgManager.reset();
  closes = 0;
  scene().SceneNo = 9603;
  scene().HeadquartersCheckOff = 0;
  scene().CheckHeadquartersAccess();
  EXPECT_EQ(closes, 0);
  // The own character points at a player held by zu_PlayerManager, so the pointer is cleared
  // before the manager goes.
  own().Player = nullptr;
  zu_PlayerManager.reset();
  zu_StageCtrl.reset();
}

} // namespace
} // namespace zu::test
