// The amusement hall and its set-up chain: the table pages (a table number
// the hall does not have is read whole and dropped), seating and the start,
// joining a private table, and the requests each set-up chain ends with.
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_casinomenu.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu::test {
namespace {

class AmusementHall : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
    Known(200, "棋友");
    Known(300, "路人");
  }
  void TearDown() override {
    if (Rav_CasinoMenu)
      Rav_CasinoMenu->CloseAndFree();
    TRav_Casino::FreeHall();
    zu_MenuHandler->ProcessQueues();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // A two-seat table record of a page (kinds 1, 2, 4).
  static std::string TwoSeatTable(int table, int state, int chip, int32_t stake, const std::string &note, int32_t seat1,
                                  int32_t seat2) {
    Bytes b;
    b.u8(table).u8(state).u8(10).u8(chip).i32(stake).u8(static_cast<int>(note.size())).raw(note).i32(seat1).i32(seat2);
    return b;
  }
  void OpenHall(uint8_t kind, const std::string &records) {
    PendingHallKind = kind;
    ASSERT_TRUE(Dispatch(184, Bytes().u8(32).raw(records)));
    ASSERT_TRUE(Rav_Casino);
  }
  static std::string Hall(uint8_t sub, const std::string &data) {
    return std::string{static_cast<char>(152), static_cast<char>(sub)} + data;
  }
  void Type(const std::string &text) {
    ASSERT_TRUE(Rav_CasinoMenu && Rav_CasinoMenu->Editor);
    Rav_CasinoMenu->Editor->SetText(text);
    Rav_CasinoMenu->Confirm();
  }
};

// A table's note past the description's hundred bytes is cut before the
// Chinese character that would not fit whole, never through it.
TEST_F(AmusementHall, ALongNoteIsCutBetweenCharacters) {
  std::string chess;
  for (int i = 0; i < 40; ++i)
    chess += "棋";
  OpenHall(1, TwoSeatTable(3, 2, 1, 500, "x" + chess, 200, 0));
  const std::string &d = Rav_Casino->Tables[3].Description;
  EXPECT_EQ(d, "500" + std::string(19, ' ') + "x" + chess.substr(0, 38 * 2));
}

TEST_F(AmusementHall, PagesSkipTablesTheHallDoesNotHave) {
  std::string records = TwoSeatTable(3, 2, 1, 500, "来下棋", 200, 0);
  records += TwoSeatTable(97, 2, 1, 9, "x", 1, 2); // read whole, dropped
  records += TwoSeatTable(8, 3, 2, 70, "", kOwnId, 0);
  OpenHall(1, records);
  TRav_Casino &h = *Rav_Casino;
  EXPECT_EQ(h.Title, "围棋");
  EXPECT_EQ(h.TableCount, 16);
  EXPECT_EQ(h.Tables[3].OwnerName, "棋友");
  EXPECT_EQ(h.Tables[3].Description, "500                   来下棋");
  EXPECT_EQ(h.Tables[8].State, 3);
  EXPECT_EQ(h.Slots[8].Seats[0], kOwnId); // table 8 in slot 8
  EXPECT_EQ(h.ChipKind, 2);               // the last record's chip kind
  EXPECT_EQ(h.Tables[8].ChipKind, 2);
  h.NextPage();
  EXPECT_EQ(h.Page, 2);
  EXPECT_EQ(Requests().back(), Hall(22, std::string("\x01\x02", 2)));
  h.NextPage(); // page 2 of 16 tables is the last
  EXPECT_EQ(h.Page, 2);
  h.PreviousPage();
  h.PreviousPage();
  EXPECT_EQ(h.Page, 1);
  // A table byte outside 1..96 in the seating messages changes nothing.
  Dispatch(184, Bytes().u8(37).u8(1).u8(0).i32(300));
  Dispatch(184, Bytes().u8(37).u8(1).u8(200).i32(300));
  EXPECT_EQ(h.Tables[0].Seats[1], 0);
}

TEST_F(AmusementHall, SeatingJoiningAndStarting) {
  OpenHall(1, TwoSeatTable(3, 3, 1, 500, "", 200, 0) + TwoSeatTable(5, 2, 1, 0, "", kOwnId, 0));
  TRav_Casino &h = *Rav_Casino;
  // Joining the private table 3 sends exactly six password bytes.
  h.ClickTable(3);
  EXPECT_TRUE(h.JoinReady);
  h.JoinWithPassword("ab");
  EXPECT_EQ(Requests().back(), Hall(26, std::string("\x01\x03"
                                                    "ab    ",
                                                    8)));
  EXPECT_FALSE(h.Idle);
  Dispatch(184, Bytes().u8(36).u8(0));
  EXPECT_EQ(LastSystem(), "加入失败");
  EXPECT_TRUE(h.Idle);

  // The own table fills up: the start lights and sends request 27.
  Dispatch(184, Bytes().u8(35).u8(1).u8(1).u8(5).u8(2).u8(10).u8(1).i32(0).u8(0).i32(kOwnId));
  EXPECT_EQ(h.CurrentTable, 5);
  EXPECT_FALSE(h.StartReady);
  Dispatch(184, Bytes().u8(37).u8(1).u8(5).i32(300));
  EXPECT_TRUE(h.StartReady);
  EXPECT_EQ(h.SeatNames[0], "路人");
  h.StartClick();
  EXPECT_EQ(Requests().back(), Hall(27, std::string("\x01\x05", 2)));
  Dispatch(184, Bytes().u8(38).u8(1).u8(5).i32(300));
  EXPECT_EQ(h.Tables[5].Seats[1], 0);
  EXPECT_TRUE(h.SeatNames[0].empty());
  // Closing as the owner leaves the table.
  h.CloseAndFree();
  EXPECT_EQ(Requests().back(), Hall(28, std::string("\x01\x05", 2)));
  EXPECT_FALSE(Rav_Casino);
}

// The hall's player list names the table a listed player sits at, and
// 未加入 only for one who sits at none: the player who owns a table of the
// page, one who sits down later, and again none once he stands up.
TEST_F(AmusementHall, TheHallListNamesTheTableAPlayerSitsAt) {
  OpenHall(1, TwoSeatTable(3, 2, 1, 500, "", 200, 0));
  TRav_Casino &h = *Rav_Casino;
  h.AddHallPlayers(1, {200, 300});
  ASSERT_EQ(h.HallNames, (std::vector<std::string>{"棋友", "路人"}));
  EXPECT_EQ(h.TableOfHallEntry(0), 3);
  EXPECT_EQ(h.TableOfHallEntry(1), 0);
  Dispatch(184, Bytes().u8(37).u8(1).u8(3).i32(300));
  EXPECT_EQ(h.TableOfHallEntry(1), 3);
  Dispatch(184, Bytes().u8(38).u8(1).u8(3).i32(300));
  EXPECT_EQ(h.TableOfHallEntry(1), 0);
  EXPECT_EQ(h.TableOfHallEntry(2), 0); // past the list
}

// The first step closed without a choice gives back the cursor mode the
// command menu left; a chosen game keeps it for the set-up that follows.
TEST_F(AmusementHall, TheFirstStepClosedWithoutAChoiceHandsTheCursorBack) {
  ASSERT_TRUE(zu_Cursor);
  zu_Cursor->CommandMode = 3;
  TRav_CasinoMenu::OpenStep(1);
  Rav_CasinoMenu->ChooseRow(1);
  EXPECT_EQ(zu_Cursor->CommandMode, 3);
  TRav_CasinoMenu::OpenStep(1);
  Rav_CasinoMenu->Cancel();
  EXPECT_EQ(zu_Cursor->CommandMode, 0);
}

TEST_F(AmusementHall, TwoSeatSetUpChainEndsWithTheStakeAndTheTable) {
  TRav_CasinoMenu::OpenStep(1);
  Rav_CasinoMenu->ChooseRow(3); // five-in-a-row is kind 4, not 3
  EXPECT_EQ(Requests().back(), Hall(22, std::string("\x04\x01", 2)));
  EXPECT_FALSE(Rav_CasinoMenu);
  OpenHall(PendingHallKind, std::string());
  EXPECT_EQ(Rav_Casino->Kind, 4);
  Rav_Casino->ClickTable(2);
  ASSERT_TRUE(Rav_CasinoMenu);
  EXPECT_EQ(Rav_CasinoMenu->Step, 2);
  Rav_CasinoMenu->ChooseRow(1); // public
  ASSERT_EQ(Rav_CasinoMenu->Step, 4);
  Rav_CasinoMenu->NoteBox->Lines = {"   "};
  Rav_CasinoMenu->Confirm();
  EXPECT_EQ(Rav_Casino->Note, "桌长无讯息留言");
  ASSERT_EQ(Rav_CasinoMenu->Step, 9);
  Rav_CasinoMenu->ChooseRow(2);
  EXPECT_EQ(LastSystem(), "此功能尚未开放");
  Rav_CasinoMenu->ChooseRow(1);
  ASSERT_EQ(Rav_CasinoMenu->Step, 13);
  Type("6000001");
  EXPECT_TRUE(Rav_CasinoMenu->Editor->Text.empty()); // out of range: cleared
  Type("5000");
  ASSERT_EQ(Rav_CasinoMenu->Step, 8);
  Type("61");
  EXPECT_EQ(Rav_CasinoMenu->Step, 8);
  const std::size_t before = Requests().size();
  Type("30");
  EXPECT_FALSE(Rav_CasinoMenu);
  const auto r = Requests();
  ASSERT_EQ(r.size(), before + 2);
  EXPECT_EQ(r[before], Hall(193, std::string("\x04\x02\x01\x88\x13\x00\x00", 7)));
  EXPECT_EQ(r[before + 1], Hall(25, std::string("\x04\x02      \x1E", 9) + "桌长无讯息留言"));
  EXPECT_TRUE(Rav_Casino->SetupRemembered);
  EXPECT_FALSE(Rav_Casino->Idle);
}

TEST_F(AmusementHall, ChessMahjongSendsThreeRequestsInOrder) {
  OpenHall(5, std::string());
  Rav_Casino->CurrentTable = 7;
  TRav_CasinoMenu::OpenStep(2);
  Rav_CasinoMenu->ChooseRow(2); // private
  ASSERT_EQ(Rav_CasinoMenu->Step, 3);
  Type("xy");
  EXPECT_EQ(Rav_Casino->Password, "xy    ");
  Rav_CasinoMenu->NoteBox->Lines = {" 快来 ", "玩"};
  Rav_CasinoMenu->Confirm();
  EXPECT_EQ(Rav_Casino->Note, "快来玩");
  Rav_CasinoMenu->ChooseRow(1);
  ASSERT_EQ(Rav_CasinoMenu->Step, 11);
  EXPECT_EQ(Rav_CasinoMenu->Choices[1], "底  10000 - 台  2000");
  Rav_CasinoMenu->ChooseRow(2);
  ASSERT_EQ(Rav_CasinoMenu->Step, 10);
  const std::size_t before = Requests().size();
  Type("8");
  const auto r = Requests();
  ASSERT_EQ(r.size(), before + 3);
  EXPECT_EQ(r[before], Hall(182, std::string("\x07\x02\x01", 3)));
  EXPECT_EQ(r[before + 1], Hall(193, std::string("\x05\x07\x01\x02\x00\x00\x00", 7)));
  EXPECT_EQ(r[before + 2], Hall(25, std::string("\x05\x07xy    \x08", 9) + "快来玩"));
}

// The note step and the editor steps place their answer buttons apart, at
// one size, shown and taking clicks at once.
TEST_F(AmusementHall, TheSetUpStepsShowTheirAnswerButtonsAtTheirPlaces) {
  OpenHall(4, std::string());
  const struct {
    uint8_t step;
    TRect ok, cancel;
  } cases[] = {{4, Bounds(110, 164, 48, 20), Bounds(179, 164, 48, 20)},
               {3, Bounds(67, 127, 48, 20), Bounds(157, 127, 48, 20)}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.step);
    TRav_CasinoMenu::OpenStep(c.step);
    ASSERT_TRUE(Rav_CasinoMenu);
    const std::pair<Tzu_Button *, TRect> buttons[] = {{Rav_CasinoMenu->OkButton, c.ok},
                                                      {Rav_CasinoMenu->CancelButton, c.cancel}};
    for (const auto &[b, at] : buttons) {
      ASSERT_TRUE(b);
      EXPECT_EQ(Bounds(b->Left, b->Top, b->Width, b->Height), at);
      EXPECT_TRUE(b->Visible && b->Enabled);
    }
    EXPECT_EQ(Rav_CasinoMenu->OkButton->Picture, GuiCanvas().PictureIndex("yes001"));
    EXPECT_EQ(Rav_CasinoMenu->CancelButton->Picture, GuiCanvas().PictureIndex("yes002"));
  }
}

TEST_F(AmusementHall, SetUpStepsNeedAnOpenHall) {
  TRav_CasinoMenu::OpenStep(2);
  EXPECT_FALSE(Rav_CasinoMenu);
  Dispatch(184, Bytes().u8(33).u16(0).i32(kOwnId).u8(1));
  EXPECT_FALSE(Rav_CasinoMenu);
}

} // namespace
} // namespace zu::test
