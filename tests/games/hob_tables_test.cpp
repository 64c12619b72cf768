// The chess-tile and card tables with their shared windows: the win check,
// the card combinations, the result windows, the emotion panel, and both
// tables driven through message 184 with the requests they send.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "dispatch/games/zu_tablegame_messages.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"
#include "games/tqi_dicehandle.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_fixture.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "support/payload.h"
#include "support/step_until.h"
#include "support/table_windows.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

TEST(ChessMjCanWin, MeldsAndPairs) {
  const struct {
    std::array<uint8_t, 4> hand;
    uint8_t k;
    bool wins;
  } cases[] = {
      {{1, 2, 3, 7}, 7, true},      // a trio and two soldiers
      {{4, 5, 6, 1}, 8, true},      // a trio and the two generals
      {{1, 2, 3, 8}, 9, false},     // the generals' trio cannot hold the pair
      {{7, 7, 7, 9}, 9, true},      // three soldiers and a pair
      {{7, 7, 7, 2}, 3, false},     // three soldiers and no pair
      {{7, 7, 7, 7}, 9, false},     // four soldiers
      {{14, 14, 14, 14}, 14, true}, // five soldiers
      {{1, 2, 3, 5}, 5, true},      // a trio and a pair outside it
      {{1, 2, 3, 3}, 9, false},     // the doubled tile is the trio's
      {{11, 12, 13, 4}, 4, true},   // the other side's trio
      {{1, 2, 4, 5}, 6, false},     // no meld at all
      {{8, 9, 10, 1}, 8, false},    // the trio holds a general of the pair
      {{4, 5, 6, 14}, 14, true},    // two soldiers of one side after a trio
      {{4, 5, 6, 7}, 14, false},    // soldiers of two sides are no pair
  };
  for (const auto &c : cases)
    EXPECT_EQ(ChessMjCanWin(c.hand, c.k), c.wins)
        << int(c.hand[0]) << int(c.hand[1]) << int(c.hand[2]) << int(c.hand[3]) << "+" << int(c.k);
}

// Cards by face (1 ace .. 13 king) and suit (1 clubs .. 4 spades).
uint8_t Card(int face, int suit) { return static_cast<uint8_t>((suit - 1) * 13 + face); }

TEST(PokerEvaluate, CombinationsAndTheirKeys) {
  const struct {
    std::vector<uint8_t> cards;
    bool valid;
    uint8_t type, keyRank, keySuit;
  } cases[] = {
      {{Card(3, 1)}, true, ptSingle, 1, 1},
      {{Card(2, 4)}, true, ptSingle, 13, 4},
      {{Card(3, 1), Card(3, 2)}, true, ptPair, 1, 2},
      {{Card(3, 1), Card(4, 2)}, false, 0, 0, 0},
      {{Card(10, 1), Card(11, 2), Card(12, 3), Card(13, 1), Card(1, 4)}, true, ptStraight, 12, 4},
      {{Card(1, 1), Card(2, 2), Card(3, 3), Card(4, 1), Card(5, 4)}, true, ptStraight, 3, 4},
      {{Card(2, 1), Card(3, 2), Card(4, 3), Card(5, 1), Card(6, 4)}, true, ptStraight, 13, 1},
      {{Card(5, 2), Card(6, 2), Card(7, 2), Card(8, 2), Card(9, 2)}, true, ptStraightFlush, 7, 2},
      {{Card(9, 1), Card(9, 2), Card(9, 3), Card(4, 1), Card(4, 2)}, true, ptFullHouse, 7, 3},
      {{Card(4, 1), Card(4, 3), Card(9, 1), Card(9, 2), Card(9, 4)}, true, ptFullHouse, 7, 4},
      {{Card(3, 1), Card(3, 2), Card(3, 3), Card(3, 4), Card(13, 1)}, true, ptFour, 1, 1},
      {{Card(8, 1), Card(8, 2), Card(8, 3), Card(8, 4), Card(2, 1)}, true, ptFour, 6, 4},
      {{Card(3, 2), Card(13, 1), Card(13, 2), Card(13, 3), Card(13, 4)}, true, ptFour, 11, 4},
      {{Card(11, 1), Card(12, 2), Card(13, 3), Card(1, 1), Card(2, 4)}, false, 0, 0, 0}, // J Q K A 2
      {{Card(3, 1), Card(3, 2), Card(5, 3), Card(5, 1), Card(9, 4)}, false, 0, 0, 0},
      {{Card(3, 1), Card(4, 2), Card(5, 3)}, false, 0, 0, 0},
  };
  for (const auto &c : cases) {
    TPokerPlay p;
    ASSERT_EQ(PokerEvaluate(c.cards, p), c.valid) << int(c.cards[0]);
    if (!c.valid)
      continue;
    EXPECT_EQ(p.Type, c.type) << int(c.cards[0]);
    EXPECT_EQ(p.KeyRank, c.keyRank) << int(c.cards[0]);
    EXPECT_EQ(p.KeySuit, c.keySuit) << int(c.cards[0]);
  }
}

TEST(PokerBeats, AgainstTheTable) {
  const struct {
    TPokerPlay play;
    uint8_t type, rank, suit;
    bool beats;
  } cases[] = {
      {{ptPair, 0, 1, 2}, ptPair, 1, 2, true},  // the three of clubs and diamonds over threes up to diamonds
      {{ptPair, 0, 1, 2}, ptPair, 1, 3, false}, // not over threes with hearts
      {{ptSingle, 0, 5, 1}, ptFree, 0, 0, true},
      {{ptSingle, 0, 5, 1}, ptPair, 2, 1, false},
      {{ptSingle, 0, 5, 1}, ptSingle, 6, 1, false},
      {{ptFullHouse, 0, 7, 1}, ptFullHouse, 7, 4, true}, // suits do not count for full houses
      {{ptFour, 0, 2, 1}, ptFullHouse, 12, 4, true},
      {{ptFour, 0, 2, 1}, ptStraight, 12, 4, true},
      {{ptFour, 0, 2, 1}, ptSingle, 13, 4, true},
      {{ptFour, 0, 2, 1}, ptFour, 3, 1, false},
      {{ptFour, 0, 2, 1}, ptStraightFlush, 1, 1, false},
      {{ptStraightFlush, 0, 5, 2}, ptStraightFlush, 5, 3, false},
      {{ptStraightFlush, 0, 5, 3}, ptStraightFlush, 5, 3, true},
      {{ptStraightFlush, 0, 5, 3}, ptFour, 13, 4, true},
      {{ptStraight, 0, 6, 1}, ptStraight, 6, 2, false},
      {{ptStraight, 0, 6, 2}, ptStraight, 0, 0, true}, // a table key of 0 lets any follow
  };
  for (const auto &c : cases)
    EXPECT_EQ(PokerBeats(c.play, c.type, c.rank, c.suit), c.beats)
        << int(c.play.Type) << " " << int(c.play.KeyRank) << " over " << int(c.type) << " " << int(c.rank);
}

TEST(HobTableWindows, DoublingCounts) {
  const std::pair<uint8_t, int32_t> cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 2}, {6, 2}, {8, 3}, {255, 7}};
  for (const auto &[flags, n] : cases)
    EXPECT_EQ(DoublingCount(flags), n) << int(flags);
}

// A world with the own role 10001 at table 7 with the known players 20001
// and 20002; a third seat 20003 is not known.
class HobTableTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_NowTime = 100000;
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    zu_SceneCtrl->gameTableNumber = 7;
    zu_SceneCtrl->TableSeats = {20001, 10001, 20002, 20003};
    InstallTableGameHooks();
  }
  void TearDown() override {
    if (zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->EndMiniGame();
    FreeTableGameWindows();
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
    HudTest::TearDown();
  }
  static bool Serve(uint8_t sub, const std::string &rest) {
    try {
      return HandleTableGameMessage184(sub, std::string(1, static_cast<char>(sub)) + rest);
    } catch (const std::exception &) {
      return false;
    }
  }
  static void Pass(uint32_t ms) { zu_NowTime += ms; }
  // Seating: the own role second, so the table turns by one.
  static std::string ChessSeating() {
    return I32(20001) + I32(10001) + I32(20002) + I32(20003) + I32(20) + BytesOf({1}) + I32(100) + I32(30) +
           BytesOf({7});
  }
  static std::string PokerSeating() {
    return I32(20001) + I32(10001) + I32(20002) + I32(20003) + I32(20) + BytesOf({2}) + I32(50) + BytesOf({7});
  }
};

TEST_F(HobTableTest, ChessTileSeatingTurnsTheTableToTheOwnSeat) {
  zu_SceneCtrl->StartMiniGame(55);
  ASSERT_TRUE(Hob_ChessMJ);
  THob_ChessMJ &t = *Hob_ChessMJ;
  ASSERT_TRUE(Serve(186, ChessSeating()));
  EXPECT_EQ(t.Seats[1].PlayerId, 10001);
  EXPECT_EQ(t.Seats[2].PlayerId, 20002);
  EXPECT_EQ(t.Seats[3].PlayerId, 20003);
  EXPECT_EQ(t.Seats[4].PlayerId, 20001);
  EXPECT_EQ(t.Seats[1].Name, "少侠");
  EXPECT_EQ(t.Seats[2].Name, "Lina");
  EXPECT_EQ(t.Seats[3].Name, ""); // unknown: the filling stops there
  EXPECT_EQ(t.Seats[4].Name, "");
  EXPECT_EQ(t.TurnSeconds, 20);
  EXPECT_EQ(t.BaseStake, 100);
  EXPECT_EQ(t.StakePerPoint, 30);
  EXPECT_EQ(t.TableNo, 7);
  // A seating without the own id is dropped whole.
  EXPECT_FALSE(
      Serve(186, I32(1) + I32(2) + I32(3) + I32(4) + I32(20) + BytesOf({1}) + I32(100) + I32(30) + BytesOf({9})));
  EXPECT_EQ(t.Seats[1].PlayerId, 10001);
  EXPECT_EQ(t.TableNo, 7);
}

TEST_F(HobTableTest, ChessTileDealTurnClaimAndPlay) {
  zu_SceneCtrl->StartMiniGame(55);
  THob_ChessMJ &t = *Hob_ChessMJ;
  Serve(186, ChessSeating());
  ASSERT_TRUE(Serve(187, ""));
  EXPECT_EQ(t.State, THob_ChessMJ::kShuffling);
  ASSERT_TRUE(StepUntil(
      [&] {
        Pass(160);
        t.Draw();
      },
      [&] { return t.State != THob_ChessMJ::kShuffling; }, 10, "the tiles shuffled"));
  ASSERT_EQ(t.State, THob_ChessMJ::kDealing);
  EXPECT_EQ(t.WallCount, 32);
  // However often it ticks, the wall shrinks one tile per 150 ms.
  for (int i = 0; i < 5; ++i)
    t.Tick();
  EXPECT_EQ(t.WallCount, 32);
  Pass(151);
  t.Tick();
  t.Tick();
  EXPECT_EQ(t.WallCount, 31);
  TakeQueued();
  EXPECT_TRUE(StepUntil(
      [&] {
        Pass(151);
        t.Tick();
      },
      [&] { return t.State == THob_ChessMJ::kPlaying; }, 200, "the tiles dealt and the play begun"));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 183, 7})});

  ASSERT_TRUE(Serve(190, BytesOf({9, 2, 3, 1})));
  EXPECT_EQ(t.Seats[1].Hand, (std::array<uint8_t, 4>{1, 2, 3, 9}));
  EXPECT_FALSE(Serve(190, BytesOf({9, 2, 15, 1}))); // a kind outside 1..14 changes nothing
  EXPECT_EQ(t.Seats[1].Hand, (std::array<uint8_t, 4>{1, 2, 3, 9}));

  ASSERT_TRUE(Serve(191, I32(10001)));
  EXPECT_TRUE(t.MayAct);
  EXPECT_TRUE(t.Countdown->Active);
  EXPECT_EQ(t.Countdown->Value, 20);
  Pass(2500);
  t.Tick();
  Serve(191, I32(10001)); // the running countdown is not restarted
  EXPECT_EQ(t.Countdown->Value, 18);

  t.PressGet();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 184, 7, 2})});
  ASSERT_TRUE(Serve(193, I32(10001) + BytesOf({2})));
  EXPECT_TRUE(t.DrewFromWall);
  EXPECT_EQ(t.WallCount, 15);
  ASSERT_TRUE(Serve(194, BytesOf({9}))); // 1 2 3 9 9: a trio and a pair
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 184, 7, 5})});
  EXPECT_TRUE(t.ClaimSent);
  ASSERT_TRUE(Serve(194, BytesOf({4}))); // after a claim only the tile changes
  EXPECT_EQ(t.Seats[1].Fifth, 4);
  EXPECT_TRUE(QueuedTableRequests().empty());

  // The own play: the fifth tile takes the place of the played one.
  t.PlayPlace(4);
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 185, 7, 9})});
  EXPECT_FALSE(t.MayAct);
  ASSERT_TRUE(Serve(195, I32(10001) + BytesOf({9})));
  EXPECT_EQ(t.Seats[1].Hand, (std::array<uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(t.Seats[1].Fifth, 0);
  EXPECT_EQ(t.PileCount, 1);
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 184, 7, 6})});
  // Another seat plays the tile the own hand waits for.
  ASSERT_TRUE(Serve(195, I32(20002) + BytesOf({4})));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 184, 7, 4})});
}

TEST_F(HobTableTest, ChessTileCountsStayInTheirBounds) {
  zu_SceneCtrl->StartMiniGame(55);
  THob_ChessMJ &t = *Hob_ChessMJ;
  Serve(186, ChessSeating());
  Serve(190, BytesOf({4, 4, 11, 12}));
  std::string plays;
  for (int i = 0; i < 20; ++i)
    plays += I32(20002) + BytesOf({10});
  ASSERT_TRUE(Serve(195, plays));
  EXPECT_EQ(t.PileCount, 16);
  EXPECT_EQ(t.Pile[16], 10);
  std::string draws;
  for (int i = 0; i < 20; ++i)
    draws += I32(20003) + BytesOf({2});
  ASSERT_TRUE(Serve(193, draws));
  EXPECT_EQ(t.WallCount, 0);
  std::string takes;
  for (int i = 0; i < 20; ++i)
    takes += I32(20001) + BytesOf({1});
  ASSERT_TRUE(Serve(193, takes));
  EXPECT_EQ(t.PileCount, 0);
  // Emotions outside 1..9 show nothing; seat 1's record ends the list.
  ASSERT_TRUE(Serve(197, I32(20002) + BytesOf({10}) + I32(20003) + BytesOf({0}) + I32(20001) + BytesOf({3})));
  EXPECT_TRUE(t.Feeling->Bubble(4, 3)->Active);
  for (int e = 1; e <= 9; ++e) {
    EXPECT_FALSE(t.Feeling->Bubble(2, e)->Active);
    EXPECT_FALSE(t.Feeling->Bubble(3, e)->Active);
  }
  ASSERT_TRUE(Serve(197, I32(10001) + BytesOf({2}) + I32(20002) + BytesOf({2})));
  EXPECT_FALSE(t.Feeling->Bubble(2, 2)->Active);
  EXPECT_FALSE(Serve(194, BytesOf({0})));
}

TEST_F(HobTableTest, ChessTileTimeOutPlaysOrDraws) {
  zu_SceneCtrl->StartMiniGame(55);
  THob_ChessMJ &t = *Hob_ChessMJ;
  Serve(186, ChessSeating());
  Serve(190, BytesOf({1, 4, 8, 11}));
  t.State = THob_ChessMJ::kPlaying;
  Serve(191, I32(10001));
  TakeQueued();
  Pass(25000);
  t.Tick();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 184, 7, 2})});
  Serve(193, I32(10001) + BytesOf({2}));
  Serve(194, BytesOf({13}));
  EXPECT_TRUE(t.Countdown->Active);
  Pass(25000);
  t.Tick();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 185, 7, 13})});
}

TEST_F(HobTableTest, ChessTileWinOpensTheResultAndLeavingEndsTheGame) {
  zu_SceneCtrl->StartMiniGame(55);
  THob_ChessMJ &t = *Hob_ChessMJ;
  Serve(186, ChessSeating());
  ASSERT_TRUE(Serve(192, I32(20002) + I32(10001) + BytesOf({0x7F, 3})));
  ASSERT_TRUE(Hob_ScoreForm);
  THob_ScoreForm &f = *Hob_ScoreForm;
  EXPECT_TRUE(f.Shown);
  EXPECT_EQ(f.Kind, THob_ScoreForm::kOnPlayedTile);
  ASSERT_EQ(f.Lines.size(), 2u);
  EXPECT_EQ(f.Lines[0].Text, "Lina");
  EXPECT_EQ(f.Lines[1].Text, "少侠");
  // Three bonus lines on the left, four on the right level with the first.
  EXPECT_EQ(f.BonusLines[0].X, 10);
  EXPECT_EQ(f.BonusLines[2].Y, 89 + 52);
  EXPECT_EQ(f.BonusLines[3].X, 160);
  EXPECT_EQ(f.BonusLines[3].Y, 89);
  EXPECT_EQ(f.BonusLines[6].Y, 89 + 78);
  EXPECT_EQ(f.BonusLines[6].Text, "自    摸 1台");
  EXPECT_EQ(f.TotalText, "总计:3台 190两");
  EXPECT_TRUE(t.WinAni->Active);
  EXPECT_TRUE(t.DealInAni->Active);
  f.Open(THob_ScoreForm::kFromWall, 0, 0);
  EXPECT_TRUE(f.BonusLines[0].Text.empty());
  TakeQueued();
  f.Over();
  EXPECT_EQ(QueuedTableRequests(), (std::vector<std::string>{BytesOf({0x98, 186, 7, 1}), BytesOf({0x98, 22, 5, 0})}));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(Hob_ChessMJ, nullptr);
}

TEST_F(HobTableTest, ChessTilePlayerOutNamesThePlayer) {
  ASSERT_TRUE(HandleTableGameMessage184(198, BytesOf({198, 5}) + I32(20001) + BytesOf({1})));
  EXPECT_EQ(LastSystemText(), "阿飞筹码不足，无法进行游戏...");
  ASSERT_TRUE(HandleTableGameMessage184(198, BytesOf({198, 6}) + I32(20002) + BytesOf({2})));
  EXPECT_EQ(LastSystemText(), "Lina离开游戏");
}

TEST_F(HobTableTest, CardDealShowsTheHandAndEndsTheDealing) {
  zu_SceneCtrl->StartMiniGame(56);
  ASSERT_TRUE(Hob_Poker);
  THob_Poker &t = *Hob_Poker;
  ASSERT_TRUE(Serve(199, PokerSeating()));
  EXPECT_EQ(t.Seats[1].PlayerId, 10001);
  EXPECT_EQ(t.CardPrice, 50);
  ASSERT_TRUE(Serve(200, BytesOf({1})));
  EXPECT_EQ(t.State, THob_Poker::kShuffling);
  EXPECT_FALSE(Serve(202, BytesOf({0, 1, 2})));      // the revealed card is no card
  EXPECT_FALSE(Serve(202, std::string(15, '\x05'))); // fourteen cards
  const std::string hand = BytesOf({Card(13, 4), Card(3, 1), Card(1, 2), Card(1, 1), Card(9, 3)});
  ASSERT_TRUE(Serve(202, BytesOf({Card(6, 1)}) + hand)); // face 6: the start moves one seat on
  EXPECT_EQ(t.StartSeat, 2);
  EXPECT_EQ(t.State, THob_Poker::kRevealing);
  EXPECT_EQ(t.Seats[1].Cards[0].Card, Card(1, 1));
  EXPECT_EQ(t.Seats[1].Cards[1].Card, Card(1, 2));
  EXPECT_EQ(t.Seats[1].Cards[2].Card, Card(3, 1));
  EXPECT_EQ(t.Seats[1].Cards[4].Card, Card(13, 4));
  Pass(3001);
  t.Tick();
  EXPECT_EQ(t.State, THob_Poker::kDealing);
  TakeQueued();
  EXPECT_TRUE(StepUntil([&] { t.Tick(); }, [&] { return t.CardsToDeal == 0; }, 600, "every card dealt"));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 189, 7, 2})});
}

TEST_F(HobTableTest, CardPlaysFollowTheRules) {
  zu_SceneCtrl->StartMiniGame(56);
  THob_Poker &t = *Hob_Poker;
  Serve(199, PokerSeating());
  Serve(202, BytesOf({Card(4, 1), Card(3, 1), Card(3, 2), Card(5, 3), Card(9, 1), Card(9, 4), Card(13, 2)}));
  Serve(200, BytesOf({2}));
  ASSERT_TRUE(Serve(203, I32(10001)));
  EXPECT_TRUE(t.MyTurn);
  TakeQueued();
  auto select = [&](std::initializer_list<uint8_t> cards) {
    t.ClearSelection();
    for (THob_PokerCard &c : t.Seats[1].Cards)
      c.Selected = std::find(cards.begin(), cards.end(), c.Card) != cards.end();
  };
  select({Card(9, 1), Card(9, 4)});
  t.PressPlay();
  EXPECT_EQ(LastSystemText(), "要先出梅花3");
  EXPECT_TRUE(t.SelectedCards().empty());
  select({Card(3, 1), Card(3, 2), Card(5, 3)});
  t.PressPlay();
  EXPECT_EQ(LastSystemText(), "错误牌组");
  EXPECT_TRUE(t.SelectedCards().empty());
  select({Card(3, 1), Card(5, 3)}); // no pair: silently kept
  t.PressPlay();
  EXPECT_TRUE(QueuedTableRequests().empty());
  EXPECT_EQ(t.SelectedCards().size(), 2u);
  select({Card(3, 2), Card(3, 1)});
  t.PressPlay();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 1, 2, Card(3, 1), Card(3, 2)})});

  // The server's play of the own pair takes the cards from the hand.
  ASSERT_TRUE(Serve(205, I32(10001) + BytesOf({2, 0, 1, 2, Card(3, 1), Card(3, 2)})));
  EXPECT_EQ(t.Seats[1].Cards[0].Card, Card(5, 3));
  EXPECT_EQ(t.Seats[1].CardCount, 4);
  EXPECT_EQ(t.LeaderId, 10001);
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 4})});
  // A pass by another seat: acknowledged, with the pass bubble.
  ASSERT_TRUE(Serve(205, I32(20002) + BytesOf({7, 0, 0, 0})));
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 4})});
  EXPECT_TRUE(t.Feeling->Bubble(2, 9)->Active);
  // While that bubble shows the own emotion is held back.
  t.SendCardEmotion(3);
  EXPECT_TRUE(QueuedTableRequests().empty());
  // A pair of nines over the table's threes, then the lowest card on a
  // time-out at a free lead.
  Serve(203, I32(10001));
  select({Card(9, 1), Card(9, 4)});
  t.PressPlay();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 1, 2, Card(9, 1), Card(9, 4)})});
  t.Countdown->Start(1);
  Pass(1500);
  t.Tick();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 1, 1, Card(5, 3)})});
  // Following another seat's play, a time-out passes.
  Serve(205, I32(20003) + BytesOf({1, 0, 13, 4, Card(2, 4)}));
  TakeQueued();
  Serve(203, I32(10001));
  Pass(25000);
  t.Tick();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 190, 7, 2})});
  // A bad card byte in a play drops it; the count never goes below 0.
  EXPECT_FALSE(Serve(205, I32(20002) + BytesOf({1, 0, 1, 1, 53})));
  std::string many = I32(20002) + BytesOf({6, 0, 1, 1, 1, 2, 3, 4, 5});
  for (int i = 0; i < 4; ++i)
    Serve(205, many);
  EXPECT_EQ(t.Seats[2].CardCount, 0);
}

TEST_F(HobTableTest, CardResultListsTheLosers) {
  zu_SceneCtrl->StartMiniGame(56);
  THob_Poker &t = *Hob_Poker;
  Serve(199, PokerSeating());
  const std::string loser1 = I32(20001) + BytesOf({5, 6}) + I32(250);
  const std::string loser2 = I32(10001) + BytesOf({1, 0}) + I32(50);
  ASSERT_TRUE(Serve(204, I32(20002) + I32(300) + loser1 + loser2 + I32(20003) + BytesOf({2, 2}) + I32(100)));
  EXPECT_EQ(t.State, THob_Poker::kResult);
  THob_PScoreForm &f = *Hob_PScoreForm;
  EXPECT_TRUE(f.Shown);
  EXPECT_EQ(f.Rows[0].Text, "Lina");
  EXPECT_EQ(f.Rows[1].Text, "获胜");
  EXPECT_EQ(f.Amounts[0], "        +300");
  EXPECT_EQ(f.Rows[2].Text, "阿飞");
  EXPECT_EQ(f.Rows[3].Text, "剩余5张");
  EXPECT_EQ(f.Doublings[1], 2);
  EXPECT_EQ(f.Amounts[1], "        -250");
  EXPECT_EQ(f.Rows[4].Text, "少侠");
  EXPECT_EQ(f.Rows[6].Text, ""); // 20003 is not known: the list ends
  EXPECT_TRUE(t.WinAni->Active);
  // A fourth record is an error; what was read stays.
  EXPECT_FALSE(Serve(204, I32(20002) + I32(300) + loser1 + loser1 + loser1 + loser1));
  EXPECT_EQ(f.Rows[6].Text, "阿飞");
  TakeQueued();
  f.Again();
  EXPECT_EQ(QueuedTableRequests(), std::vector<std::string>{BytesOf({0x98, 191, 7, 2})});
  EXPECT_FALSE(f.Shown);
}

TEST_F(HobTableTest, EmotionHintsStayOnTheScreen) {
  THob_Feeling panel(1);
  panel.SetPosition(700, 590);
  const THob_GameBtn &right = *panel.Buttons[3]; // the fourth, at x 778
  const TRect box = THob_Feeling::HintBox(right, THob_Feeling::HintText(4));
  EXPECT_EQ(box.Right, 800);
  EXPECT_EQ(box.Width(), 8 * 14 + 4);
  const TRect low = THob_Feeling::HintBox(*panel.Buttons[7], THob_Feeling::HintText(8));
  EXPECT_EQ(low.Top, 581); // 599 would run past the bottom
  panel.ShowBubble(5, 1);
  panel.ShowBubble(1, 10);
  panel.ShowBubble(2, 9);
  EXPECT_TRUE(panel.Bubble(2, 9)->Active);
  EXPECT_EQ(panel.Bubble(2, 9)->X, 566 + 2 + 27);
  EXPECT_EQ(panel.Bubble(2, 9)->StopAfter, 1000u);
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

// The dice table against the house: bets through the table's own areas,
// buttons and amount prompt.
class HouseDiceTest : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_Role->Money = 1000;
    QI_DiceHandle = std::make_unique<TQI_DiceHandle>();
    QI_DiceHandle->state = TQI_DiceHandle::kBetting;
  }
  void TearDown() override {
    QI_DiceHandle.reset();
    HudTest::TearDown();
  }
  // A left press on area `a`, then the amount typed into the prompt.
  static void Bet(int a, int32_t amount) {
    const TRect &r = QI_DiceHandle->Areas[static_cast<size_t>(a)].Rect;
    QI_DiceHandle->MouseDown(0, r.Left + 2, r.Top + 2);
    ASSERT_TRUE(QI_DiceHandle->PromptOpen);
    zu_TextInputForm->Editor->SetText(std::to_string(amount));
    zu_TextInputForm->ConfirmPrompt();
  }
};

TEST_F(HouseDiceTest, BetsTakeMoneyAndComeBack) {
  TQI_DiceHandle &d = *QI_DiceHandle;
  Bet(0, 300);
  Bet(25, 200);
  EXPECT_EQ(d.totalBet, 500);
  EXPECT_EQ(zu_Role->Money, 500u);
  Bet(0, 100); // the area's bet is replaced
  EXPECT_EQ(d.Areas[0].Bet, 100);
  EXPECT_EQ(zu_Role->Money, 700u);
  Bet(3, 2000); // more than the money: nothing
  EXPECT_EQ(d.Areas[3].Bet, 0);
  zu_Role->Money = 50000;
  Bet(3, 10001);
  EXPECT_EQ(LastSystemText(), "每次下注不可超过一万元");
  EXPECT_EQ(d.Areas[3].Bet, 0);
  zu_Role->Money = 700;
  // A right press gives an area's bet back; on an empty area nothing.
  const TRect &r = d.Areas[25].Rect;
  d.MouseDown(1, r.Left + 2, r.Top + 2);
  d.MouseDown(1, r.Left + 2, r.Top + 2);
  EXPECT_EQ(d.Areas[25].Bet, 0);
  EXPECT_EQ(zu_Role->Money, 900u);
  EXPECT_EQ(d.totalBet, 100);
  // The bet button sends area and 16-bit amount of every bet.
  TakeQueued();
  d.MouseDown(0, 130, 410);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({126, 0, 100, 0})});
  // Leaving while betting gives the bets back and sends 125 0.
  d.MouseDown(0, 520, 410);
  EXPECT_EQ(QI_DiceHandle, nullptr);
  EXPECT_EQ(zu_Role->Money, 1000u);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{BytesOf({125, 0})});
}

TEST_F(HouseDiceTest, TheRepeatButtonWorksOncePerThrow) {
  TQI_DiceHandle &d = *QI_DiceHandle;
  d.lastBets[2] = 300;
  d.lastBets[5] = 5000; // above the money: skipped
  d.MouseDown(0, 320, 410);
  EXPECT_EQ(d.Areas[2].Bet, 300);
  EXPECT_EQ(d.Areas[5].Bet, 0);
  EXPECT_EQ(zu_Role->Money, 700u);
  d.Areas[2].Bet = 0;
  d.MouseDown(0, 320, 410); // spent
  EXPECT_EQ(d.Areas[2].Bet, 0);
  // A typed bet spends it too.
  d.RepeatUsed = false;
  Bet(1, 10);
  EXPECT_TRUE(d.RepeatUsed);
  // The result: the net against the money before betting.
  d.OnResult(1, 2, 3, 1100);
  EXPECT_EQ(d.net, 1100 - 690 - d.totalBet);
  EXPECT_EQ(zu_Role->Money, 1100u);
}

} // namespace
} // namespace zu::test
