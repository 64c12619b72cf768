// The mini-game host against stand-in games: every game number creates the
// objects of its class, sends the start and end requests of its group,
// routes only the input its entry names, ends exactly once and gives back
// the scene kind and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/errors.h"
#include "dispatch/events/zu_contest_games.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/system/tzu_sysform.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "scene/minigame_kinds.h"
#include "scene/scene_fixture.h"

namespace zu::test {
namespace {

using C = TMiniGameClass;

// What the host did to one game class: the hooks set in InstallStandIns raise the counters, keep
// the last start values and list the input in the order it came. The alive flag is what Exists
// answers, so a game counts as there from Create until Free.
struct StandIn {
  int created = 0, begun = 0, steps = 0, draws = 0, freed = 0;
  bool alive = false;
  TMiniGameStart start;
  std::vector<std::string> input;
  // Ends the game from its own step, twice over, as a careless game would.
  bool endInStep = false;
};

// Keyed by class and not by game number, so numbers that share a class share a record: 2, 18 and
// 46 all count under HitLight. The hooks look their record up at each call, so a test may clear
// the map while they are installed; the next access makes a zeroed record.
std::map<C, StandIn> g_games;

// Fills the hook table of each class from 1 up to, but without, Count. The hooks live in a table
// outside the fixture, so TearDown has to clear them. Each lambda captures the class by value
// because it outlives the loop.
void InstallStandIns() {
  for (int c = 1; c < static_cast<int>(C::Count); ++c) {
    const auto cls = static_cast<C>(c);
    TMiniGameHooks &h = MiniGameHooks(cls);
    h.Create = [cls](const TMiniGameStart &s) {
      StandIn &g = g_games[cls];
      ++g.created;
      // A copy, so that a test can read the start values after StartMiniGame has returned.
      g.start = s;
      g.alive = true;
    };
    h.Exists = [cls] { return g_games[cls].alive; };
    h.Begin = [cls](const TMiniGameStart &) { ++g_games[cls].begun; };
    h.Step = [cls] {
      ++g_games[cls].steps;
      // The second call comes while the host is still inside the step of a game that has just
      // ended. The freed counter and the number of end requests show whether it was ignored.
      if (g_games[cls].endInStep) {
        zu_SceneCtrl->EndMiniGame();
        zu_SceneCtrl->EndMiniGame();
      }
    };
    h.Draw = [cls] { ++g_games[cls].draws; };
    // A button other than the left is written as "right". The release hook below makes no such
    // difference, so a right release passed on would show up as a second "up".
    h.MouseDown = [cls](int32_t b, uint16_t, int32_t, int32_t) {
      g_games[cls].input.push_back(b == mbLeft ? "down" : "right");
    };
    h.MouseUp = [cls](int32_t, uint16_t, int32_t, int32_t) { g_games[cls].input.push_back("up"); };
    h.MouseMove = [cls](uint16_t, int32_t, int32_t) { g_games[cls].input.push_back("move"); };
    h.KeyDown = [cls](uint16_t, uint16_t) { g_games[cls].input.push_back("keydown"); };
    h.KeyUp = [cls](uint16_t, uint16_t) { g_games[cls].input.push_back("keyup"); };
    h.Free = [cls] {
      ++g_games[cls].freed;
      g_games[cls].alive = false;
    };
  }
}

// The class each number creates, as the game-number table gives it.
C ClassOf(int32_t n) {
  static const std::map<int32_t, C> k = {
      {1, C::DrinkWine},     {2, C::HitLight},    {3, C::PlayerFight},   {4, C::FlyStone},    {5, C::Bird},
      {6, C::Paper},         {7, C::Poison},      {8, C::BigEagle},      {9, C::CarveBee},    {11, C::CatchFish},
      {12, C::Fruit},        {13, C::Bee},        {14, C::CatchMan},     {15, C::FireToad},   {16, C::Hos},
      {18, C::HitLight},     {19, C::CarveBee},   {20, C::MagicBall},    {21, C::OddEven},    {22, C::WantCake},
      {23, C::FindDirtDoll}, {24, C::Jigsaw},     {25, C::Bird},         {26, C::Paper},      {27, C::FlapFly},
      {28, C::FastBlade},    {29, C::InterForce}, {30, C::KillAssassin}, {31, C::PassRiver},  {32, C::FindError},
      {33, C::Jigsaw},       {34, C::Jigsaw},     {35, C::Jigsaw},       {36, C::GoGame},     {37, C::ChessMan},
      {38, C::Mj},           {39, C::GoBang},     {46, C::HitLight},     {47, C::CatchMan},   {48, C::CatchMan},
      {49, C::Poison},       {50, C::Jigsaw},     {51, C::Paper},        {52, C::CatchMan},   {53, C::CatchFish},
      {54, C::Fruit},        {55, C::ChessMJ},    {56, C::Poker},        {57, C::TrainShark}, {58, C::SharkGame},
      {59, C::SharkRace},    {60, C::CatchMan},   {61, C::KillAssassin}, {62, C::DrinkWine},  {63, C::Paper},
      {64, C::Bird}};
  auto it = k.find(n);
  return it == k.end() ? C::None : it->second;
}

bool In(int32_t n, std::initializer_list<int32_t> set) { return std::find(set.begin(), set.end(), n) != set.end(); }
bool InRange(int32_t n, int32_t lo, int32_t hi) { return n >= lo && n <= hi; }

// The expected rule, written apart from the host's own table. Example: 48 sends the start request,
// 49 to 51 do not, 52 does again.
bool SendsStartRequest(int32_t n) {
  return !(InRange(n, 36, 45) || InRange(n, 49, 51) || n == 55 || n == 56 || InRange(n, 61, 64));
}
// Differs from the start rule at 50 and 51: these send no start request but do send the end
// request.
bool SendsEndRequest(int32_t n) {
  return InRange(n, 57, 59) || !(InRange(n, 36, 45) || n == 49 || n == 55 || n == 56 || InRange(n, 61, 64));
}

// Complete requests as raw bytes. They are compared as whole strings, so a request that only
// begins with these bytes does not match.
const std::string kStartRequest("\x8A\x0F", 2), kEndRequest("\x8A\x13", 2), kDialogDone("\x24\x05\x01", 3);

class MiniGameHostTest : public SceneTest {
protected:
  void SetUp() override {
    SceneTest::SetUp();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    CreateSysButtons();
    zu_MenuHandler->ProcessQueues();
    g_games.clear();
    InstallStandIns();
  }
  // The hooks go first, since they would otherwise stay in place for later tests. The buttons are
  // freed while the menu handler still exists, the reverse of SetUp. The cursor shape is global
  // too, and the bird and poison games change it.
  void TearDown() override {
    ClearMiniGameHooks();
    g_games.clear();
    FreeSysButtons();
    zu_MenuHandler.reset();
    SetCursorShape(0);
    SceneTest::TearDown();
  }

  // The queues are processed first so that the flags read here are up to date. An empty button
  // list would satisfy this check and HudHidden alike, so both rely on CreateSysButtons in SetUp.
  bool HudShown() {
    zu_MenuHandler->ProcessQueues();
    return std::all_of(zu_SysButtons.begin(), zu_SysButtons.end(), [](const Tzu_SysButton *b) { return b->Visible; });
  }
  // Not the opposite of HudShown: with some buttons visible and others not, both are false.
  bool HudHidden() {
    zu_MenuHandler->ProcessQueues();
    return std::none_of(zu_SysButtons.begin(), zu_SysButtons.end(), [](const Tzu_SysButton *b) { return b->Visible; });
  }
  static bool Has(const std::vector<std::string> &requests, const std::string &r) {
    return std::find(requests.begin(), requests.end(), r) != requests.end();
  }
};

// Takes each number through start, one tick, one draw and its end. A game that the host steps ends
// itself from its step, the others are ended from outside, and both ways must leave the same state
// behind.
TEST_F(MiniGameHostTest, EveryNumberStartsItsObjectsSendsItsRequestsAndEndsOnce) {
  for (int32_t n = 1; n <= 64; ++n) {
    SCOPED_TRACE("game " + std::to_string(n));
    zu_NowTime += 20000; // no report falls in the previous end's ten seconds
    g_games.clear();
    scene().Kind = skMap16;
    // Drops what is still queued, so that the requests read after the start come from this start
    // alone.
    TakeQueued();

    scene().StartMiniGame(n);
    const C cls = ClassOf(n);
    EXPECT_EQ(scene().MiniGame, n);
    EXPECT_EQ(scene().Kind, n == 17 ? skMap16 : skMiniGame);
    std::vector<std::string> sent = TakeQueued();
    EXPECT_EQ(Has(sent, kStartRequest), SendsStartRequest(n));
    // Searching backwards from position 0 can match only at the start of the string, so this tests
    // the first two bytes and leaves the rest of the request open.
    EXPECT_EQ(std::any_of(sent.begin(), sent.end(), [](const std::string &r) { return r.rfind("\x94\x0D", 0) == 0; }),
              n == 17);
    EXPECT_TRUE(HudHidden());
    // Looks at every class, so a wrong class created beside the right one is noticed too. For a
    // number of class None each counter must be 0.
    for (int c = 1; c < static_cast<int>(C::Count); ++c)
      EXPECT_EQ(g_games[static_cast<C>(c)].created, static_cast<C>(c) == cls ? 1 : 0) << c;

    scene().TickMiniGame();
    scene().DrawMiniGame();
    // Whether the host steps a class is read from the counter and not from a list. It decides
    // below which way the game ends.
    const bool stepped = cls != C::None && g_games[cls].steps == 1;
    if (stepped) {
      g_games[cls].endInStep = true;
      scene().TickMiniGame(); // the game ends itself, and again by mistake
    } else {
      scene().EndMiniGame(); // from its input, or the host's own end
    }
    scene().EndMiniGame();  // too late: ignored
    scene().TickMiniGame(); // an ended game is no longer stepped
    if (stepped) {
      // One step from the first tick and one from the tick that ended the game. A step after the
      // end would make it three.
      EXPECT_EQ(g_games[cls].steps, 2);
    }

    EXPECT_EQ(scene().Kind, skMap16);
    EXPECT_TRUE(HudShown());
    if (cls != C::None) {
      // Games 50 and 51 are expected to end without their Free hook being called.
      EXPECT_EQ(g_games[cls].freed, n == 50 || n == 51 ? 0 : 1);
    }
    sent = TakeQueued();
    // Counted and not just looked for: a stepped game has been told to end three times by now, the
    // others twice, and still one request at most may leave.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kEndRequest), SendsEndRequest(n) ? 1 : 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), kDialogDone), InRange(n, 57, 59) ? 0 : 1);
  }
}

// A walk under way when a game takes the screen ends where the game begins:
// the map stands still meanwhile and would otherwise carry the character on
// after the game. The quiz (17) keeps the map running and the walk with it.
TEST_F(MiniGameHostTest, AGameStopsTheOwnWalkThatLedIntoIt) {
  // Two games that take over the scene, and the quiz as the counterexample.
  for (int32_t n : {21, 11, 17}) {
    SCOPED_TRACE("game " + std::to_string(n));
    zu_NowTime += 20000;
    scene().Kind = skMap16;
    own().PlaceAt(400, 400, 4);
    own().WalkTo(800, 400);
    ASSERT_TRUE(own().IsWalking());
    // Lets the walk get under way before the game starts, so that the position kept in x lies on
    // the path to 800 and not at its end.
    zu_NowTime += 200;
    own().Update();
    const int32_t x = own().X;
    scene().StartMiniGame(n);
    EXPECT_EQ(own().IsWalking(), n == 17);
    scene().EndMiniGame();
    zu_NowTime += 2000;
    own().Update();
    if (n != 17) {
      EXPECT_EQ(own().X, x) << "stands where the game began";
      // The target must be the present position as well, or a later update could take the walk up
      // again.
      EXPECT_EQ(own().DestX, x);
    }
    // The walk of the quiz case is still running here and would reach into the next test step.
    own().StopWalking();
  }
}

TEST_F(MiniGameHostTest, InputReachesOnlyTheGamesThatTakeIt) {
  // The braces make a std::initializer_list, which the In helper takes as it is.
  const auto lefts = {1,  62, 2,  18, 46, 4,  5,  25, 64, 6,  26, 51, 63, 7,  49, 8,  9,
                      19, 11, 53, 12, 54, 13, 14, 47, 48, 52, 60, 15, 16, 21, 22, 23, 29,
                      30, 61, 31, 24, 33, 34, 35, 50, 32, 36, 37, 38, 39, 55, 56};
  const auto releases = {1,  62, 5,  25, 64, 6,  26, 51, 63, 7,  49, 9,  19, 11, 53,
                         13, 14, 47, 48, 52, 60, 15, 24, 33, 34, 35, 50, 37, 38};
  for (int32_t n = 1; n <= 64; ++n) {
    const C cls = ClassOf(n);
    if (cls == C::None)
      continue;
    SCOPED_TRACE("game " + std::to_string(n));
    g_games.clear();
    scene().StartMiniGame(n);
    uint16_t key = 'A';
    // The order of these calls fixes the order of the expected list. For game 38 it is down, up,
    // right, move: the right release at the end of the button calls must not add a second "up".
    scene().MiniGameMouseDown(mbLeft, 0, 300, 200);
    scene().MiniGameMouseUp(mbLeft, 0, 300, 200);
    scene().MiniGameMouseDown(mbRight, 0, 300, 200);
    scene().MiniGameMouseUp(mbRight, 0, 300, 200);
    scene().MiniGameMouseMove(0, 310, 210);
    scene().KeyDown(key, 0);
    scene().KeyUp(key, 0);
    std::vector<std::string> want;
    if (In(n, lefts))
      want.push_back("down");
    if (In(n, releases))
      want.push_back("up");
    if (In(n, {4, 16, 38, 57}))
      want.push_back("right");
    if (In(n, {15, 37, 38, 55, 57, 58}))
      want.push_back("move");
    if (In(n, {14, 47, 48, 52, 60, 15, 20, 27, 28}))
      want.push_back("keydown");
    if (In(n, {15, 27}))
      want.push_back("keyup");
    // Compares the whole list, so input that should not have reached the game fails the test just
    // as missing input does.
    EXPECT_EQ(g_games[cls].input, want);
    scene().LeaveMiniGameScene();
  }
}

TEST_F(MiniGameHostTest, CreationValuesFollowTheOwnSkillsAndTheNumber) {
  auto skill = [](uint16_t art, uint16_t level) {
    // Only entry 0 counts, because SkillCount is 1. Level and art are the second and the fourth
    // value of the entry.
    zu_Role->Skills[0] = TRoleSkill{0, level, 0, art};
    zu_Role->SkillCount = 1;
  };
  // The rows sit on both sides of each limit. For game 5 with art 2503, level 20 gives variant 1,
  // 21 to 45 give 2, 46 to 70 give 3, 71 to 300 give 4, and 301 falls back to 2. The slots are
  // nine times the variant there.
  const struct {
    int32_t game;
    uint16_t art, level;
    int32_t variant, slots;
  } cases[] = {
      {5, 0, 0, 2, 18},      {5, 2503, 0, 2, 18},   {5, 2503, 20, 1, 9},  {5, 2503, 21, 2, 18},
      {5, 2503, 45, 2, 18},  {5, 2503, 46, 3, 27},  {5, 2503, 70, 3, 27}, {5, 2503, 71, 4, 36},
      {5, 2503, 300, 4, 36}, {5, 2503, 301, 2, 18}, {6, 0, 0, 1, 0},      {6, 3202, 48, 9, 0},
      {6, 3202, 49, 10, 0},  {6, 3202, 90, 10, 0},  {6, 3202, 30, 10, 0}, // held to the ten difficulties
      {25, 0, 0, 5, 15},     {64, 0, 0, 5, 15},     {34, 0, 0, 2, 0},     {60, 0, 0, 4, 0},
      {55, 0, 0, 10, 0},     {3, 0, 0, 0, 7},       {18, 0, 0, 3, 0},
  };
  for (const auto &c : cases) {
    skill(c.art, c.level);
    g_games.clear();
    scene().StartMiniGame(c.game);
    const StandIn &g = g_games[ClassOf(c.game)];
    EXPECT_EQ(g.start.Number, c.game);
    EXPECT_EQ(g.start.Variant, c.variant) << c.game << " level " << c.level;
    EXPECT_EQ(g.start.ListSlots, c.slots) << c.game << " level " << c.level;
    scene().LeaveMiniGameScene();
  }
  zu_Role->Skills[0] = TRoleSkill{0, 0, 0, 2503};
  zu_Role->Skills[1] = TRoleSkill{0, 48, 0, 3202};
  zu_Role->Skills[2] = TRoleSkill{0, 45, 0, 3202}; // the last entry decides the paper game
  // All three entries must count for this case. Level 48 alone would give variant 9; the expected
  // 6 belongs to the level 45 in the last entry.
  zu_Role->SkillCount = 3;
  scene().StartMiniGame(6);
  EXPECT_EQ(g_games[C::Paper].start.Variant, 6);
  scene().LeaveMiniGameScene();
}

TEST_F(MiniGameHostTest, BirdGamesShowTheOpenHandAndPoisonGamesHideTheCursor) {
  scene().StartMiniGame(25);
  EXPECT_EQ(CurrentCursorShape(), 16);
  scene().EndMiniGame();
  EXPECT_EQ(CurrentCursorShape(), 0);
  scene().StartMiniGame(49);
  EXPECT_EQ(CurrentCursorShape(), -1);
  scene().EndMiniGame();
  EXPECT_EQ(CurrentCursorShape(), 0);
}

// The second start finds the table still there through Exists, so it calls Begin but not Create.
// The scene kind is already the mini-game's by then; saving it again would lose skScene20, which
// the end has to restore.
TEST_F(MiniGameHostTest, KeptTablesAreNotCreatedTwiceAndKeepTheFirstSceneKind) {
  scene().Kind = skScene20;
  scene().StartMiniGame(38);
  scene().StartMiniGame(38);
  EXPECT_EQ(g_games[C::Mj].created, 1);
  EXPECT_EQ(g_games[C::Mj].begun, 2);
  scene().EndMiniGame();
  EXPECT_EQ(scene().Kind, skScene20);
  EXPECT_EQ(g_games[C::Mj].freed, 1);
}

TEST_F(MiniGameHostTest, EveryStartClearsTheResultOfThePreviousGame) {
  // Stands for a result left over from an earlier game.
  MiniGameResult = 1;
  scene().StartMiniGame(3);
  EXPECT_EQ(MiniGameResult, 0);
}

TEST_F(MiniGameHostTest, ANumberWhoseGameIsNotThereDoesNotStart) {
  // Without hooks nothing can be created, so the start must leave the scene kind, the active mark
  // and the request queue as they were.
  ClearMiniGameHooks();
  TakeQueued();
  scene().StartMiniGame(1);
  EXPECT_EQ(scene().Kind, skMap16);
  EXPECT_EQ(scene().MiniGameActive, 0);
  EXPECT_TRUE(TakeQueued().empty());
  scene().EndMiniGame(); // nothing runs: nothing to end
  EXPECT_TRUE(TakeQueued().empty());
}

// With the command menu's quiet flag set, a game's end only gives the scene
// back: the game is freed, nothing is reported or sent, and the flag is
// cleared in place of the dialogue-state request.
TEST_F(MiniGameHostTest, TheQuietFlagEndsAGameWithoutReportOrRequest) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->QuietFlag = 1;
  scene().StartMiniGame(1);
  // Removes the start requests, so that the queue shows only what the end adds.
  TakeQueued();
  MiniGameResult = 1;
  scene().EndMiniGame();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(zu_CommandForm->QuietFlag, 0);
  EXPECT_EQ(g_games[C::DrinkWine].freed, 1);
  EXPECT_TRUE(HudShown());
  // The same game and result once more, now that the flag has been used up: the flag holds for one
  // end only.
  scene().StartMiniGame(1);
  TakeQueued();
  MiniGameResult = 1;
  scene().EndMiniGame();
  EXPECT_TRUE(Has(TakeQueued(), kDialogDone)) << "without the flag the server hears of the end";
  zu_CommandForm.reset();
}

TEST_F(MiniGameHostTest, RateLimitedGamesReportNothingWithinTenSecondsOfTheLastEnd) {
  // The effect at the head of the queue tells the host how the game was started, so it is made
  // before the start.
  const TDul_Effect *npc = scene().AddEffect(nullptr);
  const_cast<TDul_Effect *>(npc)->Kind = 18; // an NPC's game command
  scene().StartMiniGame(1);
  MiniGameResult = 1;
  scene().EndMiniGame();
  std::vector<std::string> sent = TakeQueued();
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string &r) { return r[0] == 110; }));
  EXPECT_FALSE(Has(sent, kEndRequest)); // an NPC command's game ends without it
  scene().AddEffect(nullptr)->Kind = 18;
  // One unit short of the ten seconds, the last moment at which the report must still be held
  // back.
  zu_NowTime += 9999;
  scene().StartMiniGame(1);
  MiniGameResult = 1;
  scene().EndMiniGame();
  sent = TakeQueued();
  EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const std::string &r) { return r[0] == 110; }));
}

TEST_F(MiniGameHostTest, ContestMessageKeepsItsValuesAndStartsTheChosenGame) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  const struct {
    uint16_t a, b, c;
    int32_t game;
  } cases[] = {{1, 4, 4, 61}, {0, 0, 1, 62}, {9, 65535, 3, 63}, {0, 3, 0, 64}};
  for (const auto &k : cases) {
    g_games.clear();
    // Three 16-bit values, low byte first. Built from a list of characters, the string keeps its
    // zero bytes; 65535 becomes FF FF and must come back unsigned.
    const std::string payload{static_cast<char>(k.a & 0xFF), static_cast<char>(k.a >> 8),
                              static_cast<char>(k.b & 0xFF), static_cast<char>(k.b >> 8),
                              static_cast<char>(k.c & 0xFF), static_cast<char>(k.c >> 8)};
    OnActivityMessage(payload);
    EXPECT_EQ(scene().MiniGame, k.game);
    EXPECT_EQ(g_games[ClassOf(k.game)].created, 1);
    EXPECT_EQ(zu_ControlForm->ContestValues, (std::array<uint16_t, 3>{k.a, k.b, k.c}));
    scene().EndMiniGame();
  }
  // Cleared so that the check after the exception can tell whether a game was started. Five bytes
  // are one short of the three values, and the message must be refused before it has any effect.
  scene().MiniGame = 0;
  EXPECT_THROW(OnActivityMessage(std::string(5, '\0')), ERangeError);
  EXPECT_EQ(scene().MiniGame, 0);
  zu_ControlForm.reset();
}

} // namespace
} // namespace zu::test
