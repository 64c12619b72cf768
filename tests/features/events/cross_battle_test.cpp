// The cross-server battles: message 50's game table, the lobby's rows,
// scrolling and join, and the seat window's clicks as request bytes.
#include "dispatch/map/zu_close_windows.h"
#include "dispatch/world_messages_fixture.h"
#include "features/events/tvex_wcgform.h"
#include "gui/gui_hooks.h"
#include "gui/manager/cross_press_filter.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

// Builds the full game record that sub-code 47 carries: a zero byte, the mode, creator, server and
// game name, the two player counts, then every seat slot. The counts are passed in apart from the
// seats, so a test can give a count that doesn't match the seats it fills.
std::string GameRecord(int32_t creator, const std::string &server, const std::string &name, int current, int maximum,
                       uint8_t mode = 0, const std::vector<TCrossSeat> &seats = {}) {
  Bytes b;
  b.u8(0).u8(mode).i32(creator).shortText(server, 15).shortText(name, 16).u8(current).u8(maximum);
  for (std::size_t s = 0; s < TCrossGameRec::kSeats; ++s) {
    // A short seat list is padded with default seats up to kSeats, and entries past kSeats are
    // dropped, so the record has the same number of seats whatever the test passes.
    const TCrossSeat seat = s < seats.size() ? seats[s] : TCrossSeat{};
    b.i32(seat.PlayerId).u8(seat.Camp).u8(seat.Confirmed).u8(seat.Closed);
  }
  return b;
}

// The shorter record of the lobby list, sub-code 57: no leading zero byte, no mode and no seats.
std::string ListRecord(int32_t creator, const std::string &server, const std::string &name, int current, int maximum) {
  return Bytes().i32(creator).shortText(server, 15).shortText(name, 16).u8(current).u8(maximum);
}

// The game table and both windows are globals, so the fixture empties the table before and after
// each test and closes the windows at the end; otherwise a game or window of one test would show
// up in the next.
class CrossBattle : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    // The request checks look at what is queued, so each test starts from empty queues.
    zu_Commute->ClearQueues();
    CrossGameTable.fill(TCrossGameRec{});
  }
  void TearDown() override {
    TVex_WCGSelParty::CloseAndFree();
    TVex_WCGForm::CloseAndFree();
    // Run the menu handler's queues after the closes, as the tests do before they expect a window
    // pointer to be empty.
    zu_MenuHandler->ProcessQueues();
    CrossGameTable.fill(TCrossGameRec{});
    WorldMessagesTest::TearDown();
  }
  std::size_t RequestCount() const { return harness.QueuedRequests().size(); }
  // Lists games with creators 5000, 5001 and so on, all with the same player count out of 16. A
  // failed ASSERT_TRUE ends only this helper, not the test that called it.
  void SendList(int games, int current = 3) {
    Bytes b;
    b.u8(57);
    for (int i = 0; i < games; ++i)
      b.raw(ListRecord(5000 + i, "东区(一)", "战" + std::to_string(i), current, 16));
    ASSERT_TRUE(Dispatch(50, b));
  }
  // The seat window on game 7 with the given seats, the own player as
  // creator or not.
  TVex_WCGSelParty &SeatWindow(const std::vector<TCrossSeat> &seats, uint8_t mode = 0) {
    // The first seat's player is taken as the creator, so a test makes the own player creator or
    // guest just by where it puts kOwnId. With no seats the creator is 0.
    const int32_t creator = seats.empty() ? 0 : seats[0].PlayerId;
    // EXPECT is used because gtest's ASSERT macros can't stand in a function that returns a value.
    EXPECT_TRUE(Dispatch(50, Bytes().u8(47).u16(7).raw(GameRecord(creator, "东区", "决战", 2, 16, mode, seats))));
    EXPECT_TRUE(Vex_WCGSelParty);
    // Drop whatever opening the window queued, so the request a test reads next comes from its own
    // click.
    zu_Commute->ClearQueues();
    return *Vex_WCGSelParty;
  }
  // A press at the window-relative point (x, y).
  void Press(TVex_WCGSelParty &w, int32_t x, int32_t y) { w.LeftDown({}, w.Left + x, w.Top + y); }
};

// Three records give two rows: the one with creator 0 gets no row, and the third record moves up
// to row 1.
TEST_F(CrossBattle, LobbyRowsFollowTheGameList) {
  // Creator 5001 stands on the map, so its row shows the player's name; 5000 doesn't and falls
  // back to the server name.
  Other(5001, 420, 300).SetName("掌门");
  ASSERT_TRUE(Dispatch(50, Bytes()
                               .u8(57)
                               .raw(ListRecord(5000, "东区(一)", "首战", 3, 16))
                               .raw(ListRecord(0, "", "", 0, 0))
                               .raw(ListRecord(5001, "西北大区第二服", "次战", 16, 16))));
  TVex_WCGForm &w = TVex_WCGForm::Ensure();
  w.Open();
  ASSERT_EQ(w.RowCount, 2);
  // A creator away from the map shows the record's server name; the server
  // column stops at "(" or after nine bytes.
  EXPECT_EQ(w.CreatorNames[0], "东区(一)");
  EXPECT_EQ(w.ServerTexts[0], "东区");
  EXPECT_EQ(w.CreatorNames[1], "掌门");
  EXPECT_EQ(w.ServerTexts[1], std::string("西北大区第二服").substr(0, 9));
  EXPECT_EQ(w.Currents[1], 16);
}

// Fourteen rows fit, so the last first row is games - 14. The thumb runs from 42 to 345, a way of
// 303, in proportion to the first row: with 20 games and two steps down it stands at 42 + 303 * 2
// / 6 = 143. With 14 games there is nothing to scroll and it stays at 42.
TEST_F(CrossBattle, ScrollingStopsAtTheLastPage) {
  struct Case {
    int games, downs, first, thumb;
  };
  for (const Case c :
       {Case{14, 1, 0, 42}, Case{15, 1, 1, 345}, Case{15, 3, 1, 345}, Case{20, 2, 2, 42 + 303 * 2 / 6}}) {
    SendList(c.games);
    TVex_WCGForm &w = TVex_WCGForm::Ensure();
    // The loop doesn't close the window between rounds, so the scroll position of the round before
    // is put back by hand.
    w.FirstRow = 0;
    w.Open();
    for (int i = 0; i < c.downs; ++i)
      w.DownButton->OnClick();
    EXPECT_EQ(w.FirstRow, c.first) << c.games;
    EXPECT_EQ(w.Thumb->Top, c.thumb) << c.games;
    EXPECT_EQ(w.VisibleRows, std::min(14, c.games - c.first));
  }
}

// The cases follow the refusals: no games at all, games but none selected, then a full game. A
// game with 15 of 16 players can still be joined. The request names the game by its creator, not
// by its row: row 1 gives 5001.
TEST_F(CrossBattle, JoinRefusesOrSendsTheCreator) {
  struct Case {
    int games, current, selected;
    const char *line;
    std::string request;
  };
  for (const Case &c :
       {Case{0, 3, -1, "请创立新游戏...", ""}, Case{2, 3, -1, "请选择欲加入的战役", ""},
        Case{2, 16, 1, "此战役上限人数已满", ""}, Case{2, 15, 1, "", Bytes().u8(0x31).u8(0x21).i32(5001)}}) {
    zu_Commute->ClearQueues();
    // The successful join expects no system line, so the refusal of the round before must not
    // linger.
    note->systemLines.clear();
    SendList(c.games, c.current);
    TVex_WCGForm &w = TVex_WCGForm::Ensure();
    w.Open();
    w.Selected = c.selected;
    w.JoinButton->OnClick();
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(LastRequest(), c.request);
    if (!c.request.empty()) {
      // A join that was sent drops the selection; -1 stands for no row.
      EXPECT_EQ(w.Selected, -1);
    }
  }
}

TEST_F(CrossBattle, CreateChecksTheCleanedName) {
  TVex_WCGForm &w = TVex_WCGForm::Ensure();
  w.Open();
  // Seventeen bytes are one more than the 16 a record's name field is given, and the lobby stays
  // open.
  w.CreateNamed(std::string(17, 'a'));
  EXPECT_TRUE(w.Visible);
  w.CreateNamed("龙虎斗");
  ASSERT_TRUE(zu_OKCancelForm);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定将游戏名称设定为: 「龙虎斗」？");
  zu_OKCancelForm->Confirm();
  // The name follows the two code bytes raw, without a length in front.
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x27).raw("龙虎斗").s);
  EXPECT_EQ(w.Selected, -1);
}

// Walks one game through its seat messages. Messages count seats from 1 while Seats and Views
// count from 0, so seat 3 on the wire is index 2 here.
TEST_F(CrossBattle, SeatMessagesKeepTheWindowAndLobby) {
  Other(200, 420, 300).SetName("客人");
  TVex_WCGForm::Ensure().Open();
  TVex_WCGSelParty &w = SeatWindow({{kOwnId, 1, 0, 0}});
  EXPECT_EQ(OwnCrossGameNo(), 7);
  EXPECT_EQ(w.IsCreator, 1);
  // Opening the seat window hides the lobby but keeps it alive, which is why it can be shown again
  // at the end.
  EXPECT_FALSE(Vex_WCGForm->Visible);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(48).u16(7).i32(200).u8(3)));
  EXPECT_EQ(LastSystem(), "客人加入了此桌");
  EXPECT_EQ(w.Views[2].Name, "客人");
  // The player's figures are keyed by id, not by seat: the record for 200 reaches the view of seat
  // 3, where that player sits.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(56).i32(200).i32(9).i32(4).i32(12).shortText("南方一区", 15)));
  EXPECT_EQ(w.Views[2].Wins, 9);
  EXPECT_EQ(w.Views[2].Rank, 12);
  // Four changes to game 7 in a row: seat 3 goes to camp 2, seat 3 confirms, seat 4 is closed
  // (state 2), and the mode becomes 12.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(50).u16(7).u8(3).u8(2)));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(60).u16(7).u8(3)));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(51).u16(7).u8(4).u8(2)));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(53).u16(7).u8(12)));
  // The seat changes are read back from the game table rather than the window, since the messages
  // must update the record itself.
  const TCrossGameRec &g = *CrossGame(7);
  EXPECT_EQ(g.Seats[2].Camp, 2);
  EXPECT_EQ(g.Seats[2].Confirmed, 1);
  EXPECT_EQ(g.Seats[3].Closed, 1);
  EXPECT_EQ(w.Mode, 12);
  // Another player leaving keeps the window; the own seat emptied closes it
  // and shows the lobby again.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(49).u16(7).u8(3)));
  EXPECT_TRUE(Vex_WCGSelParty);
  EXPECT_TRUE(w.Views[2].Name.empty());
  ASSERT_TRUE(Dispatch(50, Bytes().u8(52).u16(7).u8(1)));
  // The window pointer is checked only after the queues have run.
  zu_MenuHandler->ProcessQueues();
  EXPECT_FALSE(Vex_WCGSelParty);
  EXPECT_EQ(OwnCrossGameNo(), 0);
  EXPECT_TRUE(Vex_WCGForm->Visible);
}

TEST_F(CrossBattle, GameNumbersAndSeatsOutsideTheTableEndTheMessage) {
  // Game numbers 0 and 501, seats 17 and 0, and a record cut short. Dispatch's result is left
  // unchecked; what counts is that no window opens.
  for (const std::string &p :
       {Bytes().u8(48).u16(0).i32(200).u8(3).s, Bytes().u8(48).u16(501).i32(200).u8(3).s,
        Bytes().u8(50).u16(7).u8(17).u8(1).s, Bytes().u8(60).u16(7).u8(0).s, Bytes().u8(47).u16(7).raw("short").s}) {
    Dispatch(50, p);
    EXPECT_FALSE(Vex_WCGSelParty);
  }
  // No bad message may leave a partly written game behind, so the whole table must still be as
  // SetUp filled it.
  for (const TCrossGameRec &g : CrossGameTable)
    EXPECT_EQ(g.CreatorId, 0);
}

// The own player is a guest in seat 2 here, so the start button is hidden. Sub-code 55 ends the
// game as a whole: its record is cleared along with the own game number.
TEST_F(CrossBattle, GameClosedEndsTheOwnSeat) {
  TVex_WCGSelParty &w = SeatWindow({{300, 1, 0, 0}, {kOwnId, 2, 0, 0}});
  EXPECT_EQ(w.IsCreator, 0);
  EXPECT_FALSE(w.StartButton->Visible);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(55).u16(7)));
  zu_MenuHandler->ProcessQueues();
  EXPECT_FALSE(Vex_WCGSelParty);
  EXPECT_EQ(CrossGame(7)->CreatorId, 0);
  EXPECT_EQ(OwnCrossGameNo(), 0);
}

// Seats 1 to 8 fill the left column and 9 to 16 the right. A press at (457, 105) is in the right
// column, row (105 - 55) / 40 = 1, hence seat 10.
TEST_F(CrossBattle, SeatClicksBecomeRequests) {
  // Seat rows are 40 apart from y 55; camp boxes at x 213 / 450 from y0 + 5,
  // confirm boxes at x 27 / 264 from y0 + 3.
  struct Case {
    bool creator;
    int32_t x, y;
    std::string request;
  };
  const std::vector<Case> cases = {
      // Own camp box (seat 2 in camp 1): camp two.
      {false, 220, 95 + 10, Bytes().u8(0x31).u8(0x23).u8(2).u8(2)},
      // Own confirm box, not confirmed yet.
      {false, 30, 95 + 8, Bytes().u8(0x31).u8(0x2C).u8(2)},
      // Another seat's box: nothing for a guest.
      {false, 457, 55 + 10, ""},
      // Creator (seat 1, camp 2): its own box goes back to camp one.
      {true, 220, 55 + 10, Bytes().u8(0x31).u8(0x23).u8(1).u8(1)},
      // Creator on an empty open seat 9: close it.
      {true, 457, 55 + 10, Bytes().u8(0x31).u8(0x24).u8(2).u8(9)},
      // Creator on the closed seat 10: reopen it.
      {true, 457, 95 + 10, Bytes().u8(0x31).u8(0x24).u8(1).u8(10)},
      // Creator on the occupied seat 2: remove its player.
      {true, 220, 95 + 10, Bytes().u8(0x31).u8(0x25).i32(400).u8(2)},
      // Creator's own confirmed box: withdraw.
      {true, 30, 55 + 8, Bytes().u8(0x31).u8(0x2D).u8(1)},
      // Creator's status line toggles the tens digit.
      {true, 150, 412, Bytes().u8(0x31).u8(0x26).u8(11)},
      {false, 150, 412, ""},
  };
  // Each round gets a new window, so no seat state carries over from the press before.
  for (const Case &c : cases) {
    TVex_WCGSelParty::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
    // Ten seats, so that index 9, seat 10, exists and can be closed below.
    std::vector<TCrossSeat> seats(10);
    if (c.creator) {
      // The creator starts in camp 2 and confirmed, so its boxes lead back to camp 1 and to a
      // withdrawal; the guest starts in camp 1 and unconfirmed, which covers the opposite
      // directions.
      seats[0] = {kOwnId, 2, 1, 0};
      seats[1] = {400, 1, 0, 0};
    } else {
      seats[0] = {300, 1, 0, 0};
      seats[1] = {kOwnId, 1, 0, 0};
    }
    seats[9].Closed = 1;
    // Mode 1 has a tens digit of 0, so a press on the creator's status line asks for 11.
    TVex_WCGSelParty &w = SeatWindow(seats, 1);
    Press(w, c.x, c.y);
    EXPECT_EQ(LastRequest(), c.request) << c.creator << " " << c.x << "," << c.y;
    // A press may hit one box at most, so it never queues a second request.
    EXPECT_LE(RequestCount(), 1u);
  }
}

// The mode holds two digits: the tens digit is the status and the units digit the map size, which
// runs 0, 1, 2 and wraps. From 12 a click asks for 10, and from 10 for 11; the tens digit stays 1
// throughout.
TEST_F(CrossBattle, MapSizeCyclesAndKeepsTheStatusDigit) {
  TVex_WCGSelParty &w = SeatWindow({{kOwnId, 1, 1, 0}}, 12);
  w.MapSizeButton->OnClick();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x26).u8(10).s);
  // Confirm mode 10 as the server would, so the second click counts on from it.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(53).u16(7).u8(10)));
  zu_Commute->ClearQueues();
  w.MapSizeButton->OnClick();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x26).u8(11).s);
}

// SeatWindow's record says two players in every case, even where one seat is filled, so the
// refusals must come from the seats' camps and confirmations and not from that count. An empty
// camp is reported before an unconfirmed player.
TEST_F(CrossBattle, StartNeedsBothCampsConfirmed) {
  struct Case {
    std::vector<TCrossSeat> seats;
    const char *line;
    std::string request;
  };
  for (const Case &c : {Case{{{kOwnId, 1, 1, 0}}, "《阵营二》尚未有玩家加入..", ""},
                        Case{{{kOwnId, 2, 1, 0}}, "《阵营一》尚未有玩家加入..", ""},
                        Case{{{kOwnId, 1, 1, 0}, {400, 2, 0, 0}}, "尚有人未确认,无法开启战役", ""},
                        Case{{{kOwnId, 1, 1, 0}, {400, 2, 1, 0}}, "", Bytes().u8(0x31).u8(0x29)}}) {
    TVex_WCGSelParty::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
    note->systemLines.clear();
    TVex_WCGSelParty &w = SeatWindow(c.seats);
    w.StartButton->OnClick();
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(LastRequest(), c.request);
  }
}

TEST_F(CrossBattle, LeaveSendsTheOwnSeatOrDismisses) {
  // Seat 2 is left empty on purpose: the request must carry the seat's own number, 3, and not the
  // count of players up to it.
  TVex_WCGSelParty &guest = SeatWindow({{300, 1, 0, 0}, {0, 0, 0, 0}, {kOwnId, 2, 0, 0}});
  guest.LeaveButton->OnClick();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x22).u8(3).s);
  // The guest window is freed before the next one opens; the guest reference must not be used from
  // here on.
  TVex_WCGSelParty::CloseAndFree();
  zu_MenuHandler->ProcessQueues();
  TVex_WCGSelParty &creator = SeatWindow({{kOwnId, 1, 0, 0}});
  creator.LeaveButton->OnClick();
  // The creator's request has no seat number, as it ends the game for everybody.
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x28).s);
  EXPECT_EQ(creator.StartButton->Left, 240);
  EXPECT_EQ(creator.LeaveButton->Left, 365);
}

// The filter returns true to swallow a press. With no seat window it lets even a press on nothing
// through; with one open, only the window itself and the controls on it still get presses.
TEST_F(CrossBattle, SeatWindowSwallowsPressesElsewhere) {
  BindCrossGameHooks(GuiHooks());
  auto &filter = CrossSeatPressFilter();
  ASSERT_TRUE(filter);
  EXPECT_FALSE(filter(nullptr));
  TVex_WCGSelParty &w = SeatWindow({{kOwnId, 1, 0, 0}});
  EXPECT_TRUE(filter(nullptr));
  EXPECT_FALSE(filter(&w));
  EXPECT_FALSE(filter(w.LeaveButton));
}

// The player table is bounded by the seats there are: new ids past that
// are not kept, a known one is still updated.
TEST_F(CrossBattle, ThePlayerTableStopsAtOnePlayerASeat) {
  // The fixture doesn't clear this global table, so the test does it at both ends.
  CrossPlayers.clear();
  const int32_t most = kCrossGames * static_cast<int32_t>(TCrossGameRec::kSeats);
  auto record = [](int32_t id, int32_t wins) {
    return Bytes().u8(56).i32(id).i32(wins).i32(0).i32(0).shortText("东区", 15);
  };
  // Ids run five past the limit. The surplus messages are still handled successfully; their
  // players just aren't stored.
  for (int32_t id = 1; id <= most + 5; ++id)
    ASSERT_TRUE(Dispatch(50, record(id, 1)));
  EXPECT_EQ(CrossPlayers.size(), static_cast<std::size_t>(most));
  EXPECT_EQ(CrossPlayers.count(most + 1), 0u);
  // The table is full at this point, so this shows that the limit holds back new ids but not
  // updates: player 7 goes from 1 win to 9.
  ASSERT_TRUE(Dispatch(50, record(7, 9)));
  EXPECT_EQ(CrossPlayers.at(7).Wins, 9);
  CrossPlayers.clear();
}

// Sub-code 66 puts the client on the second server; only there do a battle
// and a scene change close the lobby and the seat window.
TEST_F(CrossBattle, CrossServerModeClosesTheWindowsAtABattleAndASceneChange) {
  for (const bool battle : {true, false}) {
    SCOPED_TRACE(battle ? "battle" : "scene change");
    const auto cleanUp = [battle] { battle ? CloseWindowsForBattle() : CloseWindowsForSceneChange(); };
    // The round before leaves the client on the second server, so the flag is put back first.
    zu_Commute->useSecondSocket = false;
    TVex_WCGForm::Ensure().Open();
    SeatWindow({{kOwnId, 1, 0, 0}});
    // The same cleanup runs twice in each round: here off the second server, where both windows
    // must survive, and again after sub-code 66.
    cleanUp();
    zu_MenuHandler->ProcessQueues();
    EXPECT_TRUE(Vex_WCGForm);
    EXPECT_TRUE(Vex_WCGSelParty);
    ASSERT_TRUE(Dispatch(50, Bytes().u8(66)));
    EXPECT_TRUE(zu_Commute->useSecondSocket);
    cleanUp();
    zu_MenuHandler->ProcessQueues();
    EXPECT_FALSE(Vex_WCGForm);
    EXPECT_FALSE(Vex_WCGSelParty);
  }
  // The last round ends with the flag set, so it is put back for whatever runs next.
  zu_Commute->useSecondSocket = false;
}

} // namespace
} // namespace zu::test
