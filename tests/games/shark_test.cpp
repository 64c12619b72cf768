// The pet shark: its record and the message-172 updates, the care window
// and the attribute points window, the NPC services, the sprite unit, the
// training and catching games, the fish arena's lobby and table menu, and
// the race.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/clock_sources.h"
#include "base/pascal_random.h"
#include "data/session/tshark_petinfo.h"
#include "dispatch/pets/zu_shark_messages.h"
#include "games/table/hob_game.h"
#include "games/table/hob_kit.h"
#include "games/table/hob_menu.h"
#include "games/table/hob_sharkmenu.h"
#include "games/table/hob_sharkrace.h"
#include "games/table/thob_selectform.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/hud_fixture.h"
#include "res/zu_graph.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "support/payload.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

std::string F64(double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  std::string s;
  for (int i = 0; i < 8; ++i)
    s += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return s;
}

// A 74-byte record: name, id, the four attributes, satiety, colour, the
// training degree, points and the day's counts.
std::string SharkRecord(const std::string &name, int32_t id, uint8_t satiety, uint8_t colour = 2, uint8_t trainings = 0,
                        uint8_t games = 0, uint8_t freePoints = 0) {
  std::string b(TShark_PetInfo::kSize, '\0');
  b[0] = static_cast<char>(name.size());
  b.replace(1, name.size(), name);
  b.replace(17, 4, I32(id));
  const uint8_t stats[4] = {50, 40, 30, 25};
  for (int i = 0; i < 4; ++i)
    b[21 + i] = static_cast<char>(stats[i]);
  b[25] = static_cast<char>(satiety);
  b[26] = static_cast<char>(colour);
  b.replace(27, 2, U16(300));
  b[29] = static_cast<char>(freePoints);
  b[32] = static_cast<char>(trainings);
  b[33] = static_cast<char>(games);
  return b;
}

std::string Room(uint16_t number, int32_t host, uint8_t players, uint8_t maximum, uint8_t kind, int32_t stake,
                 uint8_t racing = 0) {
  return U16(number) + U8(racing) + I32(host) + U8(players) + U8(maximum) + U8(kind) + I32(stake);
}

std::string Seat(int32_t id, const std::string &shark, uint16_t wins, uint16_t losses, uint8_t ready) {
  std::string name(17, '\0');
  name[0] = static_cast<char>(shark.size());
  name.replace(1, shark.size(), shark);
  return I32(id) + name + U16(wins) + U16(losses) + U8(ready);
}

std::string RoomState(const std::string &room, std::vector<std::string> seats) {
  std::string s = room;
  seats.resize(5, Seat(0, "", 0, 0, 0));
  for (const std::string &seat : seats)
    s += seat;
  return s;
}

class SharkTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_NowTime = 200000;
    SetFixedRandomSeed(7);
    Randomize();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    if (!Hob_SelectForm) {
      Hob_SelectForm = new THob_SelectForm();
      ownSelect = true;
    }
    mh().RegisterForm(Hob_SelectForm);
    InstallSharkGameHooks();
    for (uint16_t id = 54101; id <= 54106; ++id)
      AddItem(id, "鲨鱼用品", 20);
  }
  void TearDown() override {
    if (zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->EndMiniGame();
    Hob_TrainShark.reset();
    Hob_SharkGame.reset();
    Hob_SharkRace.reset();
    FreeSharkWindows();
    mh().UnregisterForm(Hob_SelectForm);
    if (ownSelect) {
      delete Hob_SelectForm;
      Hob_SelectForm = nullptr;
    }
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    HudTest::TearDown();
  }

  static bool Serve(uint8_t sub, const std::string &rest) {
    try {
      return SharkMessageDispatch(*zu_StageCtrl, std::string(1, static_cast<char>(sub)) + rest);
    } catch (const std::exception &) {
      return false;
    }
  }
  static TShark_PetInfo &Shark() { return zu_StageCtrl->Shark; }
  // The 159 requests sent since the last call, without the request byte.
  static std::vector<std::string> Sent159() {
    std::vector<std::string> out;
    for (const std::string &r : TakeQueued())
      if (!r.empty() && static_cast<uint8_t>(r[0]) == 159)
        out.push_back(r.substr(1));
    return out;
  }
  static void GiveShark(uint8_t satiety, uint8_t trainings = 0, uint8_t games = 0, uint8_t points = 0) {
    ASSERT_TRUE(Serve(14, SharkRecord("小白", 77, satiety, 2, trainings, games, points)));
  }
  // Entries of bag 3 after those already there.
  static void AddSharkItems(uint16_t id, int n) {
    for (int i = 0; i < n; ++i) {
      TRoleItemEntry &e = zu_Role->Bags[3][zu_Role->UsedCount[3]++];
      e.ItemId = id;
      e.Value = 1;
      e.Filled = 1;
    }
  }
  static void Answer(const std::string &text) {
    zu_TextInputForm->Editor->Text = text;
    zu_TextInputForm->ConfirmPrompt();
  }

  bool ownSelect = false;
};

// ---- the record and message 172 ----

TEST_F(SharkTest, RecordIsReadFieldByFieldAndItsNameIsClampedTo16Bytes) {
  std::string b = SharkRecord("小白", 77, 30, 4);
  b[0] = static_cast<char>(200); // a length past the name's room
  b.replace(1, 16, "ABCDEFGHIJKLMNOP");
  ASSERT_TRUE(Serve(14, b));
  EXPECT_EQ(Shark().Name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(Shark().SharkId, 77);
  EXPECT_EQ(Shark().Colour, 4);
  EXPECT_EQ(Shark().TrainingDegree, 300);
  EXPECT_EQ(Shark().Bytes().substr(17), b.substr(17));
  // A short record changes nothing.
  EXPECT_FALSE(Serve(14, std::string(73, '\x01')));
  EXPECT_EQ(Shark().SharkId, 77);
}

TEST_F(SharkTest, UpdatesOfTheRecord) {
  GiveShark(30);
  ASSERT_TRUE(Serve(16, U8(12)));
  EXPECT_EQ(Shark().Satiety, 12);
  ASSERT_TRUE(Serve(18, U8(9) + "ABCDEFGH"));
  EXPECT_EQ(Shark().Satiety, 9);
  EXPECT_EQ(Shark().Value54[7], 'H');
  ASSERT_TRUE(Serve(22, BytesOf({60, 61, 62, 63, 4})));
  EXPECT_EQ(Shark().Strength, 60);
  EXPECT_EQ(Shark().Burst, 63);
  EXPECT_EQ(Shark().FreePoints, 4);
  ASSERT_TRUE(Serve(20, "大白鲨"));
  EXPECT_EQ(Shark().Name, "大白鲨");
  SharkMenuWindow().Open();
  ASSERT_TRUE(Serve(21, ""));
  EXPECT_EQ(Shark().SharkId, 0);
  EXPECT_FALSE(Hob_SharkMenu->Visible);
}

// ---- NPC commands ----

TEST_F(SharkTest, NpcServicesTestTheRecord) {
  zu_Role->Money = 9999;
  RunSharkNpcCommand(146);
  EXPECT_EQ(LastSystemText(), "金钱不足！");
  zu_Role->Money = 10000;
  RunSharkNpcCommand(146);
  EXPECT_EQ(Sent159(), std::vector<std::string>{BytesOf({8})});
  RunSharkNpcCommand(147);
  EXPECT_EQ(LastSystemText(), "你没有鲨鱼了！");
  RunSharkNpcCommand(148);
  EXPECT_EQ(LastSystemText(), "你没有鲨鱼了！");
  EXPECT_EQ(Hob_SharkMenu, nullptr);

  GiveShark(10);
  RunSharkNpcCommand(146);
  EXPECT_EQ(LastSystemText(), "你已经有鲨鱼了！");
  RunSharkNpcCommand(148); // the arena needs more than 10
  EXPECT_EQ(LastSystemText(), "饱食度不足，无法参与比赛...");
  ASSERT_TRUE(Serve(16, U8(11)));
  RunSharkNpcCommand(148);
  EXPECT_EQ(Sent159(), std::vector<std::string>{BytesOf({19})});
  ASSERT_NE(Hob_SharkRaceMenu, nullptr);
  EXPECT_TRUE(Hob_SharkRaceMenu->Visible);
  EXPECT_EQ(Hob_SharkRaceMenu->Table[1][1].Text, "无");
  RunSharkNpcCommand(147);
  ASSERT_NE(Hob_SharkMenu, nullptr);
  EXPECT_TRUE(Hob_SharkMenu->Visible);
  EXPECT_EQ(Hob_SharkMenu->Texts[5], "11");
}

// ---- care window ----

TEST_F(SharkTest, TrainAndPlayNeedSatietyAndRest) {
  const struct {
    uint8_t satiety, trainings, games;
    bool train;
    const char *line;
    uint8_t sub;
    int32_t game;
  } cases[] = {
      {9, 0, 0, true, "鲨鱼肚子饿了，无法进行！", 0, 0},
      {10, 10, 0, true, "鲨鱼今天已经很累了，不适宜再训练！", 0, 0},
      {10, 9, 0, true, nullptr, 9, 57},
      {9, 0, 0, false, "鲨鱼肚子饿了，无法进行！", 0, 0},
      {10, 0, 10, false, "鲨鱼今天已经很累了，不适宜再玩游戏！", 0, 0},
      {10, 0, 9, false, nullptr, 13, 58},
  };
  for (const auto &c : cases) {
    GiveShark(c.satiety, c.trainings, c.games);
    note().SystemQueue.clear();
    THob_SharkMenu &menu = SharkMenuWindow();
    menu.Open();
    if (c.train)
      menu.Train();
    else
      menu.Play();
    if (c.line) {
      EXPECT_EQ(LastSystemText(), c.line);
      EXPECT_TRUE(Sent159().empty());
      EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
    } else {
      EXPECT_EQ(Sent159(), std::vector<std::string>{U8(c.sub)});
      EXPECT_EQ(zu_SceneCtrl->MiniGame, c.game);
      EXPECT_TRUE(zu_SceneCtrl->MiniGameActive);
      EXPECT_FALSE(menu.Visible);
      zu_SceneCtrl->EndMiniGame();
      TakeQueued();
    }
  }
}

TEST_F(SharkTest, ItemListPagesByRowsOfFour) {
  GiveShark(30);
  AddSharkItems(54103, 13);
  THob_SharkMenu &menu = SharkMenuWindow();
  menu.Open();
  EXPECT_EQ(menu.ItemCount, 13);
  EXPECT_EQ(menu.Scroll->MaxPosition, 3);
  menu.Scroll->SetPosition(3);
  menu.FillCells();
  EXPECT_FALSE(menu.Cells[0]->Empty);
  EXPECT_TRUE(menu.Cells[1]->Empty);
  // Tag 1 on the last page is entry 13; tag 2 is past the list.
  menu.UseItem(2);
  EXPECT_TRUE(Sent159().empty());
  menu.UseItem(1);
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(28) + U16(54103) + U16(1) + U8(0)});
  EXPECT_EQ(menu.Items[12].State, 23);
  EXPECT_EQ(menu.Cells[0]->Kind, 23);
  // A refusal gives the item back; success takes it from the bag.
  ASSERT_TRUE(Serve(38, U8(1)));
  EXPECT_EQ(LastSystemText(), "目前鲨鱼还不饿");
  EXPECT_EQ(menu.Items[12].State, 0);
  menu.UseItem(1);
  TakeQueued();
  ASSERT_TRUE(Serve(38, U8(0)));
  EXPECT_EQ(menu.ItemCount, 12);
  // An answer without an item in use is ignored.
  ASSERT_TRUE(Serve(38, U8(0)));
  EXPECT_EQ(menu.ItemCount, 12);
}

TEST_F(SharkTest, PillsAreRefusedLocallyPastTheirLimits) {
  std::string record = SharkRecord("小白", 77, 30);
  record[30] = 1;  // a reset pill taken
  record[31] = 10; // ten shark pills taken
  ASSERT_TRUE(Serve(14, record));
  AddSharkItems(54102, 1);
  AddSharkItems(54106, 1);
  THob_SharkMenu &menu = SharkMenuWindow();
  menu.Open();
  menu.UseItem(1);
  EXPECT_EQ(LastSystemText(), "你的鲨鱼已经服用过属性重整丹");
  menu.UseItem(2);
  EXPECT_EQ(LastSystemText(), "你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
  EXPECT_TRUE(Hob_SharkPoint == nullptr || !Hob_SharkPoint->Visible);
  // With nine pills the tenth opens the points window in mode 1; its
  // success counts the pill.
  record[31] = 9;
  ASSERT_TRUE(Serve(14, record));
  menu.UseItem(2);
  ASSERT_NE(Hob_SharkPoint, nullptr);
  EXPECT_EQ(Hob_SharkPoint->Mode, 1);
  EXPECT_EQ(Hob_SharkPoint->Title, "鲨鱼乾坤丹");
  Hob_SharkPoint->Cancel(); // nothing sent: the pill is free again
  EXPECT_EQ(menu.Items[1].State, 0);
  menu.UseItem(2);
  ASSERT_TRUE(Serve(38, U8(0)));
  EXPECT_EQ(Shark().SharkPills, 10);
}

// ---- attribute points ----

TEST_F(SharkTest, FreePointsAreSpentAndOnlyPlacedOnesTakenBack) {
  GiveShark(30, 0, 0, 0);
  THob_SharkPoint &w = SharkPointWindow();
  w.Open(0, 0, "");
  w.Increase(0);
  EXPECT_EQ(w.Working[0], 50);
  w.Confirm();
  EXPECT_TRUE(Sent159().empty());

  GiveShark(30, 0, 0, 2);
  w.Open(0, 0, "");
  w.Decrease(1); // not placed here
  EXPECT_EQ(w.Working[1], 40);
  w.Increase(1);
  w.Decrease(1);
  w.Confirm(); // everything taken back: nothing to send
  EXPECT_TRUE(Sent159().empty());
  w.Open(0, 0, "");
  w.Increase(0);
  w.Increase(3);
  w.Confirm();
  EXPECT_EQ(Sent159(), std::vector<std::string>{BytesOf({18, 51, 40, 30, 26, 0})});
}

TEST_F(SharkTest, ResetPillKeepsEachAttributeWithinItsBounds) {
  GiveShark(30); // strength 50, speed 40, stamina 30, burst 25
  THob_SharkPoint &w = SharkPointWindow();
  w.Open(2, 0, "XXXXX");
  for (int i = 0; i < 20; ++i)
    w.Decrease(0);
  EXPECT_EQ(w.Working[0], 40); // 41 > 40 still steps, 40 does not
  EXPECT_EQ(LastSystemText(), "已达调整限制");
  w.Open(2, 0, "XXXXX"); // every opening starts from the record
  EXPECT_EQ(w.Working[0], 50);
  for (int i = 0; i < 20; ++i)
    w.Decrease(2);
  EXPECT_EQ(w.Working[2], 20); // the floor comes before 0.6 x 30
  EXPECT_EQ(LastSystemText(), "已达属性下限");
  for (int i = 0; i < 20; ++i)
    w.Decrease(3);
  EXPECT_EQ(w.Remaining, 15);
  for (int i = 0; i < 20; ++i)
    w.Increase(0);
  EXPECT_EQ(w.Working[0], 61); // 60 <= 1.2 x 50 still steps
  EXPECT_EQ(LastSystemText(), "已达调整限制");
  for (int i = 0; i < 20; ++i)
    w.Increase(3);
  EXPECT_EQ(w.Working[3], 24); // the points ran out
  EXPECT_EQ(w.Remaining, 0);
  w.Confirm();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(29) + "XXXXX" + BytesOf({61, 40, 20, 24})});
}

TEST_F(SharkTest, SharkPillMovesOnePoint) {
  GiveShark(30);
  THob_SharkPoint &w = SharkPointWindow();
  w.Open(1, 1, "PPPPP");
  w.Decrease(0);
  w.Decrease(1); // a second move is refused silently
  EXPECT_EQ(w.Working[1], 40);
  w.Confirm();
  EXPECT_EQ(LastSystemText(), "尚有点数未分配！");
  EXPECT_TRUE(w.Visible);
  w.Increase(2);
  w.Confirm();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(29) + "PPPPP" + BytesOf({49, 40, 31, 25})});
  EXPECT_FALSE(w.Visible);
}

// ---- the sprite unit ----

// A unit sliding across the field (kind 2) and one falling down it (kind 4)
// follow one rule along their axis: the leading edge and the trailing
// position step on, a unit still entering is drawn at the field's start
// with its picture's end, one leaving is cut at the field's end, one past
// the end by its own size is gone, and a trailing position past the end
// starts over.
TEST_F(SharkTest, UnitsAcrossAndDownSlideByOneRule) {
  enum Anchor { kStart, kEnd };
  constexpr int32_t kW = 28, kH = 25, kSpeed = 10;
  const struct {
    const char *what;
    Anchor leadAt;
    int32_t lead;
    Anchor tailAt;
    int32_t tail;
    Anchor posAt;
    int32_t pos, spanFrom, spanTo; // the span along the axis, of the size `size`
    bool visible;
  } cases[] = {{"in the middle", kStart, 200, kStart, 150, kStart, 160, 0, 0, true},
               {"entering", kStart, 5, kStart, 20, kStart, 0, -15, 0, true},
               {"leaving", kEnd, 5, kEnd, -20, kEnd, -10, 0, 10, true},
               {"gone", kEnd, 0, kEnd, -20, kEnd, -10, 0, 10, false},
               {"starting over", kStart, -8, kEnd, -5, kStart, 0, 0, 0, true}};
  const TRect f = SharkFieldRect(TSharkField::Catching);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool down : {false, true}) {
      SCOPED_TRACE(down ? "down" : "across");
      const int32_t start = down ? f.Top : f.Left, end = down ? f.Bottom : f.Right;
      const int32_t size = down ? kH : kW;
      const auto at = [&](Anchor a, int32_t offset) { return (a == kStart ? start : end) + offset; };
      THob_GameUnit u("", 1, TSharkField::Catching);
      u.Place(0, 0, down ? 4 : 2, kSpeed, kW, kH);
      // "gone" stands one size past the end once stepped.
      const int32_t lead = at(c.leadAt, c.lead) + (c.visible ? 0 : size), tail = at(c.tailAt, c.tail);
      (down ? u.C : u.A) = lead;
      (down ? u.D : u.B) = tail;
      u.Update();
      EXPECT_EQ(down ? u.Y : u.X, at(c.posAt, c.pos));
      // A span "to" of 0 is the whole size; "from" below 0 counts back from it.
      const int32_t from = c.spanFrom < 0 ? size + c.spanFrom : c.spanFrom, to = c.spanTo == 0 ? size : c.spanTo;
      EXPECT_EQ(u.Source, down ? (TRect{0, from, kW, to}) : (TRect{from, 0, to, kH}));
      EXPECT_EQ(u.Visible != 0, c.visible);
    }
  }
}

TEST_F(SharkTest, UnitKindsMoveAsTheirRulesSay) {
  THob_GameUnit across("", 1, TSharkField::Training);
  across.Place(0, 0, 2, 0, 28, 25);
  across.Launch(85, 100, 2);
  for (int i = 0; i < 13; ++i)
    across.Update();
  EXPECT_EQ(across.Source.Left, 2);
  across.Update();
  EXPECT_EQ(across.Source, (TRect{0, 0, 28, 25})); // whole after 14 steps
  EXPECT_EQ(across.CurrentFrame, 0);

  THob_GameUnit once("", 8, TSharkField::Race);
  once.Place(0, 0, 7, 0, 10, 10);
  for (int i = 0; i < 20; ++i) {
    zu_NowTime += 301;
    once.Update();
  }
  EXPECT_EQ(once.CurrentFrame, 7);

  THob_GameUnit racer("", 1, TSharkField::Race);
  racer.Place(400, 200, 6, 0, 123, 50);
  racer.Scale = 10000;
  racer.RaceSpeed = 0.01;
  racer.B = racer.A - 100;
  const int32_t a = racer.A;
  zu_NowTime += 31;
  racer.Update();
  EXPECT_EQ(racer.A, a - 1); // at least one pixel
  racer.B = racer.A;
  racer.D = racer.C - 100;
  zu_NowTime += 31;
  racer.Update();
  EXPECT_EQ(racer.A, a - 1); // never sideways without a horizontal distance
}

// ---- the training game ----

TEST_F(SharkTest, TrainingCountsTouchedBombsAndEndsOnce) {
  GiveShark(30);
  zu_SceneCtrl->StartMiniGame(57);
  ASSERT_NE(Hob_TrainShark, nullptr);
  THob_TrainShark &g = *Hob_TrainShark;
  // Two bombs on the shark's body in one frame.
  for (int i = 1; i <= 2; ++i) {
    g.Bombs[i]->Launch(85, 0, 0);
    g.Bombs[i]->Paused = 1;
    g.Bombs[i]->X = g.Shark->X + 5;
    g.Bombs[i]->Y = g.Shark->Y + 15;
  }
  TakeQueued();
  g.Update();
  EXPECT_EQ(g.Touched, 2);
  EXPECT_EQ(Sent159(), (std::vector<std::string>{U8(10), U8(10)}));
  // A jumping shark is never hit.
  g.Jump();
  g.Bombs[3]->Launch(85, 0, 0);
  g.Bombs[3]->Paused = 1;
  g.Bombs[3]->X = g.Shark->X + 5;
  g.Bombs[3]->Y = g.Shark->Y + 15;
  g.Update();
  EXPECT_EQ(g.Touched, 2);
  g.Touched = 258; // sent as its low byte
  g.Countdown->Value = 0;
  g.Update();
  EXPECT_EQ(Sent159().back(), U8(11) + U8(2));
  zu_NowTime += 3001;
  g.Update();
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(Hob_TrainShark, nullptr);
}

// ---- the catching game ----

TEST_F(SharkTest, CatchingScoresAndDecidesAtThirty) {
  zu_SceneCtrl->StartMiniGame(58);
  ASSERT_NE(Hob_SharkGame, nullptr);
  THob_SharkGame &g = *Hob_SharkGame;
  const auto catchKind = [&](uint8_t kind) {
    THob_GameUnit &item = *g.Items[1];
    item.Spawn(g.Catcher->X + 30, g.Catcher->Y + 25, "", 0, 10, 10);
    item.ItemKind = kind;
    g.CatchItems();
  };
  const struct {
    int32_t before;
    uint8_t kind;
    int32_t after;
  } cases[] = {{7, 4, 0}, {12, 4, 2}, {0, 1, 1}, {0, 2, 3}, {0, 3, 5}};
  for (const auto &c : cases) {
    g.Score = c.before;
    TakeQueued();
    catchKind(c.kind);
    EXPECT_EQ(g.Score, c.after);
    EXPECT_EQ(Sent159(), std::vector<std::string>{U8(14) + U8(c.kind)});
  }
  g.Score = 30;
  g.Countdown->Value = 0;
  g.Update();
  EXPECT_EQ(g.Win, 1);
  EXPECT_EQ(Sent159().back(), U8(15) + U8(30));
}

TEST_F(SharkTest, CatchingNeverHasMoreThanItsBandAtOnce) {
  zu_SceneCtrl->StartMiniGame(58);
  THob_SharkGame &g = *Hob_SharkGame;
  int most = 0;
  for (int frame = 0; frame < 500; ++frame) {
    zu_NowTime += 20;
    g.Update();
    int falling = 0;
    for (int i = 1; i <= THob_SharkGame::kItems; ++i)
      falling += g.Items[i]->Visible;
    most = std::max(most, falling);
  }
  EXPECT_LE(most, 3); // the first ten seconds
  EXPECT_GT(most, 0);
}

// ---- the lobby and the table menu ----

TEST_F(SharkTest, LobbyKeepsEveryRoomInItsOwnRow) {
  ASSERT_TRUE(
      Serve(23, U16(3) + Room(1, 20001, 1, 3, 1, 500) + Room(4, 20002, 2, 2, 2, 60) + Room(9, 20001, 1, 2, 0, 0)));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  EXPECT_EQ(lobby.RoomCount, 2); // room 9 has no row
  EXPECT_EQ(lobby.Table[1][1].Text, "阿飞");
  EXPECT_EQ(lobby.Table[1][2].Text, "澜屿币500");
  EXPECT_EQ(lobby.Table[4][3].Text, "2/2");
  // Room 1 goes; room 4 stays where it is and a new room 2 takes its own row.
  ASSERT_TRUE(Serve(25, Room(1, 0, 0, 0, 0, 0)));
  ASSERT_TRUE(Serve(25, Room(2, 20001, 1, 4, 0, 0)));
  EXPECT_EQ(lobby.RoomCount, 2);
  EXPECT_EQ(lobby.Rooms[3].HostId, 20002);
  EXPECT_EQ(lobby.Rooms[1].HostId, 20001);
  EXPECT_EQ(lobby.Table[1][3].Text, "/");
  EXPECT_EQ(lobby.Table[2][2].Text, "无");
}

TEST_F(SharkTest, ChoosingRows) {
  ASSERT_TRUE(
      Serve(23, U16(3) + Room(1, 20001, 1, 3, 1, 500, 1) + Room(2, 20002, 2, 2, 1, 60) + Room(3, 20002, 1, 2, 2, 70)));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  const auto choose = [&](uint8_t row) {
    lobby.Hovered = row;
    lobby.ChooseRow();
  };
  choose(1);
  EXPECT_EQ(LastSystemText(), "比赛尚在进行中，无法加入...");
  EXPECT_EQ(lobby.Joinable, 0);
  choose(2); // full
  EXPECT_EQ(lobby.Joinable, 0);
  choose(3);
  zu_Role->PlayCoins = 69;
  lobby.JoinOrOpen();
  EXPECT_EQ(LastSystemText(), "娱乐币筹码不足，无法加入游戏");
  zu_Role->PlayCoins = 70;
  choose(3);
  lobby.JoinOrOpen();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(25) + U16(3)});
}

TEST_F(SharkTest, OpeningATableAsksMaximumCurrencyAndStake) {
  ASSERT_TRUE(Serve(23, U16(0)));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  zu_Role->Money = 7000000;
  lobby.Hovered = 5;
  lobby.ChooseRow();
  lobby.JoinOrOpen();
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入人数上限(2~5人)");
  Answer("6");
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入人数上限(2~5人)");
  Answer("4");
  ASSERT_TRUE(Hob_SelectForm->Shown);
  Hob_SelectForm->Chosen = 1;
  Hob_SelectForm->Close();
  EXPECT_EQ(zu_TextInputForm->Prompt, "  请输入此局筹码      0~6000000两");
  Answer("6000001");
  EXPECT_EQ(LastSystemText(), "金钱不足！");
  EXPECT_TRUE(Sent159().empty());
  Answer("6000000");
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(21) + U16(5) + U8(4) + U8(1) + I32(6000000)});
}

TEST_F(SharkTest, ClosingTheLobbyTellsTheServerOnlyWhenThePlayerLeaves) {
  ASSERT_TRUE(Serve(23, U16(0)));
  Hob_SharkRaceMenu->Close();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(20)});
  ASSERT_TRUE(Serve(23, U16(0)));
  ASSERT_TRUE(Serve(24, ""));
  EXPECT_FALSE(Hob_SharkRaceMenu->Visible);
  EXPECT_TRUE(Sent159().empty());
  ASSERT_TRUE(Serve(34, U16(3)));
  EXPECT_EQ(LastSystemText(), "你成功开启第三桌");
}

TEST_F(SharkTest, TableMenuReadyStartAndLeave) {
  // A three-seat table with the host and one ready guest: never startable.
  ASSERT_TRUE(Serve(23, U16(0)));
  ASSERT_TRUE(Serve(
      29, RoomState(Room(2, 10001, 2, 3, 1, 100), {Seat(10001, "小白", 3, 1, 1), Seat(20001, "阿飞鲨", 0, 2, 1)})));
  THob_SmallMenu &menu = *Hob_SharkRaceMenu->RoomMenu;
  EXPECT_TRUE(menu.Visible);
  EXPECT_FALSE(Hob_SharkRaceMenu->Visible);
  EXPECT_EQ(menu.IsHost, 1);
  EXPECT_EQ(menu.AllReady, 0);
  EXPECT_EQ(menu.Cells[0][0].Text, "少侠(桌长)");
  EXPECT_EQ(menu.Cells[1][2].Text, "0胜2负");
  EXPECT_EQ(zu_SceneCtrl->RaceValue, 100);
  menu.StartOrReady();
  EXPECT_TRUE(Sent159().empty());
  menu.Close();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(22) + U16(2)});
  EXPECT_TRUE(Hob_SharkRaceMenu->Visible);

  // As a guest not ready: ready, then leave; a close by the server is silent.
  ASSERT_TRUE(Serve(
      29, RoomState(Room(2, 20001, 2, 2, 1, 100), {Seat(20001, "阿飞鲨", 0, 2, 1), Seat(10001, "小白", 3, 1, 0)})));
  EXPECT_EQ(menu.OwnNotReady, 1);
  menu.StartOrReady();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(23) + U16(2) + U8(1)});
  menu.Close();
  EXPECT_EQ(Sent159(), std::vector<std::string>{U8(26)});
  ASSERT_TRUE(Serve(29, RoomState(Room(2, 20001, 2, 2, 1, 100), {Seat(20001, "阿飞鲨", 0, 2, 1)})));
  ASSERT_TRUE(Serve(35, U16(2)));
  EXPECT_FALSE(menu.Visible);
  EXPECT_TRUE(Sent159().empty());
  // An empty room state shows the reset table only.
  ASSERT_TRUE(Serve(29, RoomState(Room(0, 0, 0, 0, 0, 0), {})));
  EXPECT_EQ(menu.RowCount, 0);
  EXPECT_EQ(menu.Cells[0][0].Text, "一");
}

// ---- the race ----

class SharkRaceTest : public SharkTest {
protected:
  void StartRace(int racers, uint8_t kind = 1, int32_t stake = 1000) {
    std::vector<std::string> seats;
    for (int i = 0; i < racers; ++i)
      seats.push_back(Seat(i == 0 ? 10001 : 20000 + i, "鲨" + std::to_string(i), 1, 2, 1));
    ASSERT_TRUE(Serve(23, U16(0)));
    ASSERT_TRUE(Serve(
        29, RoomState(Room(1, 10001, static_cast<uint8_t>(racers), static_cast<uint8_t>(racers), kind, stake), seats)));
    std::string start = BytesOf({1, 2, 3});
    for (int i = 0; i < racers; ++i)
      start += U8(static_cast<uint8_t>(i + 1)) + I32(i == 0 ? 10001 : 20000 + i) + U8(2) + F64(40);
    TakeQueued();
    ASSERT_TRUE(Serve(28, start));
  }
  static std::string Progress(int32_t id, double speed, uint8_t segment, uint16_t position) {
    return I32(id) + F64(speed) + U8(segment) + U16(position);
  }
};

TEST_F(SharkRaceTest, StartClosesTheMenusSilentlyAndSeatsTheRacers) {
  StartRace(4);
  ASSERT_NE(Hob_SharkRace, nullptr);
  EXPECT_TRUE(Sent159().empty());
  EXPECT_FALSE(FishArenaShown());
  THob_SharkRace &race = *Hob_SharkRace;
  EXPECT_EQ(race.RacerCount(), 4);
  EXPECT_EQ(race.Data[2].Name, "鲨2");
  EXPECT_EQ(race.Racers[1]->Y + race.Racers[1]->Height / 2 - 25, 90 + 2 * 54 - 12);
  EXPECT_EQ(race.LaneY(2), 90 + 2 * 54 - 12);
  ASSERT_TRUE(Serve(32, Progress(10001, 35, 1, 0)));
  EXPECT_EQ(race.State, 3);
  EXPECT_EQ(race.LaneY(2), 90 + 2 * 58 - 12);
  EXPECT_GE(race.Racers[0]->Interval, 151u);
  EXPECT_LE(race.Racers[0]->Interval, 175u);
}

TEST_F(SharkRaceTest, DistanceAndRanks) {
  StartRace(3);
  THob_SharkRace &race = *Hob_SharkRace;
  ASSERT_TRUE(Serve(32, Progress(10001, 40, 2, 600) + Progress(20001, 40, 2, 600) + Progress(20002, 40, 3, 10)));
  EXPECT_EQ(race.Distance, 1500);
  EXPECT_EQ(race.Data[0].Rank, 2);
  EXPECT_EQ(race.Data[1].Rank, 2); // same place, same rank
  EXPECT_EQ(race.Data[2].Rank, 1);
  ASSERT_TRUE(Serve(31, I32(20002)));
  EXPECT_EQ(LastSystemText(), "鲨2放弃比赛！");
  ASSERT_TRUE(Serve(32, Progress(10001, 40, 2, 600) + Progress(999, 1, 1, 1) + Progress(20002, 40, 4, 0)));
  EXPECT_EQ(race.Data[0].Rank, 1);    // who gave up is never ahead
  EXPECT_EQ(race.Data[2].Segment, 3); // entries after an unknown id are dropped
  ASSERT_TRUE(Serve(37, I32(20001) + I32(10001)));
  EXPECT_EQ(LastSystemText(), "鲨0 遭 鲨1咬伤速度减慢");
}

// Every relaunch (the first progress, then each change of background) puts
// the racers at the field's right end or beyond; none may be drawn past the
// field's right edge before its next move step.
TEST_F(SharkRaceTest, RelaunchedRacersNeverShowPastTheRightEdge) {
  StartRace(3);
  THob_SharkRace &race = *Hob_SharkRace;
  const struct {
    uint8_t segment;
    uint16_t own, second, third;
  } steps[] = {{1, 100, 150, 40}, {2, 10, 60, 5}, {3, 300, 330, 200}};
  for (const auto &step : steps) {
    ASSERT_TRUE(Serve(32, Progress(10001, 40, step.segment, step.own) + Progress(20001, 40, step.segment, step.second) +
                              Progress(20002, 40, step.segment, step.third)));
    ASSERT_EQ(race.Background, step.segment);
    for (int32_t i = 0; i < race.RacerCount(); ++i) {
      const THob_GameUnit &r = *race.Racers[static_cast<std::size_t>(i)];
      if (r.Visible) {
        EXPECT_LE(r.X + r.Source.Right - r.Source.Left, 714) << "segment " << int{step.segment} << " racer " << i;
      }
    }
    EXPECT_FALSE(race.Racers[0]->Visible); // the own shark swims in from the right end again
    EXPECT_TRUE(race.Racers[1]->Visible);  // ahead of it, cut at the edge
  }
}

TEST_F(SharkRaceTest, ResultNamesThePlacesAndThePrizeAndEndsAfterSevenSeconds) {
  StartRace(5);
  std::string result;
  for (int i = 0; i < 5; ++i)
    result += I32(i == 0 ? 10001 : 20000 + i) + U16(static_cast<uint16_t>(i)) + U16(1);
  ASSERT_TRUE(Serve(33, result));
  THob_SharkRace &race = *Hob_SharkRace;
  ASSERT_EQ(race.ResultLines.size(), 7u);
  // The name is padded to 17 bytes.
  EXPECT_EQ(race.ResultLines[0], "第一名  鲨0" + std::string(14, ' ') + "  0胜1负");
  EXPECT_EQ(race.ResultLines[5], "");
  EXPECT_EQ(race.ResultLines[6], "恭喜第一名获得澜屿币  5000两");
  race.Paint();
  zu_NowTime += 7001;
  race.Update();
  EXPECT_EQ(Hob_SharkRace, nullptr);
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
}

} // namespace
} // namespace zu::test
