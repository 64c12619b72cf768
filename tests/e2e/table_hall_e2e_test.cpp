// Each table-game account of the sample gateway, as a player meets it: the
// command menu's amusement hall, the game's hall with the gateway's tables
// and players, the own table opened or table 1 joined, and the table game
// that the gateway then starts. The hall and the game are dumped
// (hall_<account>.png, game_<account>.png beside the data).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "games/table/mox_game.h"
#include "games/table/table_common.h"
#include "games/table/table_games.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"
#include "games/table/w_thegameofgo.h"
#include "games/table/w_thegameofgobang.h"
#include "gui/gui_canvas.h"
#include "gui/wkit/tw_sgame.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "support/png_read.h"
#include "support/process.h"
#include "table_hall_road.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

struct TableHallCase {
  const char *account;
  uint8_t kind;
  int32_t game;  // the mini-game the hall starts
  uint8_t seats; // the table's seats, the own one among them
  uint8_t ownSeat;
};

// The case is named by its account in the test's name.
void PrintTo(const TableHallCase &c, std::ostream *os) { *os << c.account; }

class TableHallTour : public test::TableHallRoad, public ::testing::WithParamInterface<TableHallCase> {};

TEST_P(TableHallTour, TheHallLeadsToTheAccountsTableGame) {
  const TableHallCase &c = GetParam();
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld(c.account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }));
  // The town stands (the scene-ready answer reached the gateway) and no
  // one is seated before the player has chosen a game.
  ASSERT_TRUE(Logged("REQ 114"));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_FALSE(LoggedNow("seated at")) << Transcript();
  SitAtTable(c.kind, std::string("hall_") + c.account + ".png");
  ASSERT_FALSE(HasFatalFailure());
  if (c.kind == 5 || c.kind == 6) {
    // The own table's panel holds the seated players' "准备中" (at x 218,
    // three characters): the paper reaches past its end, where the panel
    // of the hall's player list begins.
    test::RgbPicture hall;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/hall_" + std::string(c.account) + ".png"), hall));
    const auto paper = hall.At(263 + 42, 360), end = hall.At(263 + 218 + 48, 360);
    EXPECT_TRUE(end.r == paper.r && end.g == paper.g && end.b == paper.b)
        << int(end.r) << "," << int(end.g) << "," << int(end.b);
  }
  ASSERT_TRUE(RunUntil([&c] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == c.game; }))
      << Transcript();
  // The hall hands the table over and closes.
  EXPECT_EQ(Rav_Casino, nullptr);
  EXPECT_EQ(zu_SceneCtrl->gameTableNumber, 1);
  ASSERT_EQ(zu_SceneCtrl->TableSeats.size(), c.seats);
  EXPECT_EQ(zu_SceneCtrl->TableSeats[c.ownSeat - 1], zu_Role->RoleId);
  for (int32_t id : zu_SceneCtrl->TableSeats)
    EXPECT_NE(id, 0) << "an empty seat at a started table";
  EXPECT_TRUE(LoggedNow("REQ 152 16 0" + std::to_string(c.kind) + " 01")) << Transcript();
  // Frames of the table, drawn as the game window draws them.
  for (int i = 0; i < 25; ++i) {
    Frame();
    if (zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->DrawMiniGame();
  }
  DumpScene(std::string("game_") + c.account + ".png");
  // The hall's information panel of a table holds its lines down to the
  // stake and the note below it, which wrap to a second line.
  const int32_t panel = GuiCanvas().PictureIndex("add013");
  ASSERT_GE(panel, 0);
  EXPECT_TRUE(GuiCanvas().PictureHitTest(panel, 100, 150 + 2 * 16 + 4));
  // The longest description the hall keeps (100 bytes: the stake padded to
  // 22, then the owner's note) wraps to five lines, all on the panel: a
  // note of some forty characters ran two lines past its lower edge.
  std::string longest(22, ' ');
  while (longest.size() < 100)
    longest += Utf8ToGbk("棋");
  TDirectDrawSurface scratch(800, 600);
  SetGuiTarget(&scratch);
  const int32_t below = GuiCanvas().DrawText(kFontSmall, 10, 150, 0, 0xFFFF, 0, 176, 16, longest, true);
  SetGuiTarget(nullptr);
  EXPECT_GE(below, 150 + 5 * 16);
  EXPECT_TRUE(GuiCanvas().PictureHitTest(panel, 100, below - 1)) << "the note runs off the panel at y " << below;
  EXPECT_TRUE(GuiCanvas().PictureHitTest(panel, 100, below + 4)) << "no margin below the note";
}

// A table set up with a password opens as a private one: the hall shows
// it as 私人桌, not as open to everyone.
class OwnTableSetUp : public test::TableHallRoad {};

TEST_F(OwnTableSetUp, AnOwnTableWithAPasswordOpensPrivate) {
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("chesstable3", [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }));
  LoadWindowPictures();
  ChooseGame(2);
  ASSERT_TRUE(HallShown(2)) << Transcript();
  OpenOwnTable("密码");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return Rav_Casino && Rav_Casino->StartReady; })) << Transcript();
  EXPECT_TRUE(LoggedNow("table hall set-up 2 1 private")) << Transcript();
  EXPECT_EQ(Rav_Casino->Tables[1].State, 3);
}

// The hall's players are the town's people: making them known to the hall
// keeps what the town told of each (school, organisation, party), so that
// the escort head's school (逍遥派) stays on his plate in the town after the
// hall, and 青衫客's organisation and party stay with him.
TEST_F(OwnTableSetUp, TheHallKeepsWhatTheTownToldOfItsPlayers) {
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("gotable4", [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }));
  struct Ties {
    uint16_t school = 0, org = 0, party = 0;
    uint8_t look = 0, shape = 0;
  };
  const auto tiesOf = [](int32_t id) {
    const int32_t index = zu_PlayerManager->IndexOfId(id);
    const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
    return p ? Ties{p->schoolId, p->orgId, p->partyId, p->look, p->shape} : Ties{};
  };
  constexpr int32_t kTownsfolk[] = {20001, 20002, 20003, 20004};
  ASSERT_TRUE(RunUntil([&] { return tiesOf(20004).school != 0 && tiesOf(20002).org != 0; })) << Transcript();
  Ties before[4];
  for (int i = 0; i < 4; ++i)
    before[i] = tiesOf(kTownsfolk[i]);
  LoadWindowPictures();
  ChooseGame(1);
  ASSERT_TRUE(HallShown(1)) << Transcript();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kTownsfolk[i]);
    const Ties after = tiesOf(kTownsfolk[i]);
    EXPECT_EQ(after.school, before[i].school);
    EXPECT_EQ(after.org, before[i].org);
    EXPECT_EQ(after.party, before[i].party);
    EXPECT_EQ(after.look, before[i].look);
    EXPECT_EQ(after.shape, before[i].shape);
  }
}

// The townsperson's private table of the Go, chess and five-in-a-row
// halls: table 3, 私人桌, where its owner 镖头 sits alone. A join asks for
// the table's password; a wrong one, Latin or Chinese, is refused with
// "加入失败" and the hall stays for another try; the owner's 松竹梅 seats the
// player opposite him and he starts the game, the own seat to move.
class PrivateTableJoin : public test::TableHallRoad {
protected:
  static constexpr uint8_t kPrivateTable = 3;

  // The hall of `kind` with the private table clicked, its join ready.
  void ToPrivateTable(const std::string &account, uint8_t kind) {
    mox_ChessMan.reset(); // an earlier game's board would pass for this one's
    InstallTableGameHooks();
    ASSERT_TRUE(EnterWorld(account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }));
    LoadWindowPictures();
    ChooseGame(kind);
    ASSERT_TRUE(HallShown(kind)) << Transcript();
    const TRav_CasinoTable &table = Rav_Casino->Tables[kPrivateTable];
    EXPECT_EQ(table.State, 3) << "not a private table";
    EXPECT_EQ(table.OwnerName, "镖头");
    EXPECT_EQ(table.Seats[1], 0);
    // Slot 3 of the top row.
    ClickWindowsAt(Rav_Casino->Left + 95 + 2 * 117, Rav_Casino->Top + 100);
    ASSERT_EQ(Rav_Casino->CurrentTable, kPrivateTable);
    ASSERT_TRUE(Rav_Casino->JoinReady) << "the private table has no free seat";
  }

  int TranscriptCount(const std::string &line) const {
    const std::string t = Transcript();
    int n = 0;
    for (std::size_t at = t.find(line); at != std::string::npos; at = t.find(line, at + 1))
      ++n;
    return n;
  }

  // The join with the owner's password; the game of `game` stands.
  void JoinWithTheOwnersPassword(int32_t game) {
    const int32_t owner = Rav_Casino->Tables[kPrivateTable].Seats[0];
    JoinWithPassword("松竹梅");
    ASSERT_TRUE(RunUntil([game] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == game; }))
        << Transcript();
    // The transcript keeps the password out of its lines.
    EXPECT_TRUE(LoggedNow("REQ 152 26 (passwords not written down)")) << Transcript();
    EXPECT_EQ(TranscriptCount("cb c9 d6 f1 c3 b7"), 0) << Transcript();
    EXPECT_TRUE(SystemSaidOrQueued("加入成功"));
    EXPECT_EQ(zu_SceneCtrl->gameTableNumber, kPrivateTable);
    ASSERT_EQ(zu_SceneCtrl->TableSeats.size(), 2u);
    EXPECT_EQ(zu_SceneCtrl->TableSeats[0], owner);
    EXPECT_EQ(zu_SceneCtrl->TableSeats[1], zu_Role->RoleId);
  }
};

struct PrivateTableCase {
  const char *account;
  uint8_t kind;
  int32_t game;
};

void PrintTo(const PrivateTableCase &c, std::ostream *os) { *os << c.account; }

class PrivateTable : public PrivateTableJoin, public ::testing::WithParamInterface<PrivateTableCase> {};

TEST_P(PrivateTable, OnlyTheOwnersPasswordSeatsThePlayerOppositeHim) {
  const PrivateTableCase &c = GetParam();
  ToPrivateTable(c.account, c.kind);
  ASSERT_FALSE(HasFatalFailure());
  int refused = 0;
  for (const char *password : {"abc", "竹松梅"}) {
    SCOPED_TRACE(password);
    JoinWithPassword(password);
    ASSERT_FALSE(HasFatalFailure());
    ++refused;
    ASSERT_TRUE(RunUntil([&] {
      return TranscriptCount(" refused: wrong password") == refused && Rav_Casino && Rav_Casino->Idle &&
             Rav_Casino->JoinedTable == 0;
    })) << Transcript();
    EXPECT_TRUE(SystemSaidOrQueued("加入失败"));
    EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
    // The seat stays free for another try.
    EXPECT_TRUE(Rav_Casino->JoinReady);
    EXPECT_EQ(Rav_Casino->Tables[kPrivateTable].Seats[1], 0);
  }
  JoinWithTheOwnersPassword(c.game);
  ASSERT_FALSE(HasFatalFailure());
  // The own seat, the second, moves first (with black at Go and
  // five-in-a-row, as side 1 at chess).
  if (c.kind == 1) {
    ASSERT_TRUE(RunUntil([] { return W_GoGame && W_GoGame->Running; }));
    EXPECT_EQ(W_GoGame->OwnSeat, 1);
    EXPECT_EQ(W_GoGame->OwnColour, 1);
    EXPECT_TRUE(W_GoGame->Turn[1]);
  } else if (c.kind == 2) {
    ASSERT_TRUE(RunUntil([] { return mox_ChessMan && mox_ChessMan->MyTurn; }));
    EXPECT_EQ(mox_ChessMan->Board.OwnSide, 1);
  } else {
    ASSERT_TRUE(RunUntil([] { return W_GoBang && W_GoBang->Running; }));
    EXPECT_EQ(W_GoBang->OwnSeat, 1);
    EXPECT_EQ(W_GoBang->OwnColour, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Accounts, PrivateTable,
                         ::testing::Values(PrivateTableCase{"gotable", 1, 36}, PrivateTableCase{"chesstable", 2, 37},
                                           PrivateTableCase{"gobang", 4, 39}),
                         [](const ::testing::TestParamInfo<PrivateTableCase> &info) {
                           return std::string(info.param.account);
                         });

// The Go game at the private table played to its end from the second seat:
// a stone and the owner's answer, then 认输, confirmed, loses the table's
// stake of 1000 to the owner, and 取消 on the play-again question leaves
// the table for the town.
TEST_F(PrivateTableJoin, GoAtThePrivateTableIsPlayedToItsEndAndLeft) {
  ToPrivateTable("gotable5", 1);
  ASSERT_FALSE(HasFatalFailure());
  JoinWithTheOwnersPassword(36);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return W_GoGame && W_GoGame->Running && W_GoGame->Turn[1]; }));
  if (SGameMsgForm && SGameMsgForm->Visible)
    SGameMsgForm->AnswerYes(); // the rules of the game
  ASSERT_TRUE(RunUntil([] { return !SGameMsgForm->Visible; }));
  zu_SceneCtrl->MiniGameMouseDown(0, 0, 285 + 21 * 3 + 10, 45 + 21 * 3 + 10);
  ASSERT_TRUE(RunUntil([] { return W_GoGame->Board.P[15][3].Stone == 2 && W_GoGame->Turn[1]; })) << Transcript();
  // Table 3, seat 2, black.
  EXPECT_TRUE(LoggedNow("REQ 152 50 03 02 01 03 03")) << Transcript();
  EXPECT_EQ(W_GoGame->Board.P[3][3].Stone, 1);
  PressGoResign();
  ASSERT_FALSE(HasFatalFailure());
  SGameMsgForm->AnswerYes();
  const auto asked = [] {
    std::string text;
    for (const auto &line : SGameMsgForm->Lines)
      text += line.text;
    return SGameMsgForm->Visible ? text : std::string();
  };
  ASSERT_TRUE(RunUntil([&] { return asked() == "你输了！是否再玩一局？"; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 152 52 03 02 01 00")) << Transcript();
  EXPECT_TRUE(LoggedNow("board table stake 1000 lost, purses 999000 1001000")) << Transcript();
  SGameMsgForm->AnswerNo();
  ASSERT_TRUE(RunUntil([this] { return !zu_SceneCtrl->MiniGameActive && LoggedNow("hall left"); })) << Transcript();
}

// A player who left a table for the town finds the hall's table game again
// on the next visit: the table seats and starts him a second time.
struct SecondVisitCase {
  const char *account;
  uint8_t kind;
  int32_t game;
};

void PrintTo(const SecondVisitCase &c, std::ostream *os) { *os << c.account; }

class SecondVisit : public test::TableHallRoad, public ::testing::WithParamInterface<SecondVisitCase> {};

TEST_P(SecondVisit, TheTableStartsAgainAfterLeavingIt) {
  const SecondVisitCase &c = GetParam();
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld(c.account, [] { return zu_Role != nullptr && zu_CommandForm != nullptr; }));
  for (int visit = 1; visit <= 2; ++visit) {
    SitAtTable(c.kind);
    ASSERT_FALSE(HasFatalFailure()) << "visit " << visit;
    ASSERT_TRUE(RunUntil([&c] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == c.game; }))
        << "visit " << visit << "\n"
        << Transcript();
    // The table's 离开: the table and the hall are left for the town.
    LeaveTable();
    ASSERT_TRUE(RunUntil([this] { return !zu_SceneCtrl->MiniGameActive && LoggedNow("hall left"); })) << Transcript();
  }
}

INSTANTIATE_TEST_SUITE_P(Accounts, SecondVisit,
                         ::testing::Values(SecondVisitCase{"gotable", 1, 36}, SecondVisitCase{"tiletable", 5, 55},
                                           SecondVisitCase{"cardtable", 6, 56}),
                         [](const ::testing::TestParamInfo<SecondVisitCase> &info) {
                           return std::string(info.param.account);
                         });

INSTANTIATE_TEST_SUITE_P(
    Accounts, TableHallTour,
    ::testing::Values(TableHallCase{"gotable", 1, 36, 2, 1}, TableHallCase{"chesstable", 2, 37, 2, 1},
                      TableHallCase{"mjtable", 3, 38, 4, 1}, TableHallCase{"gobang", 4, 39, 2, 1},
                      TableHallCase{"tiletable", 5, 55, 4, 2}, TableHallCase{"cardtable", 6, 56, 4, 2}),
    [](const ::testing::TestParamInfo<TableHallCase> &info) { return std::string(info.param.account); });

} // namespace
