// The multi-purpose choice popup: which request each option of each kind
// sends and whether the popup closes, the task countdown, the cart rule and
// the leader-contest pages of message 50.
#include <cstring>

#include "base/datetime.h"
#include "dispatch/world_messages_fixture.h"
#include "features/events/tvex_pop_5.h"
#include "features/social/tzu_wugonraceform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// Opens the popup as a test needs it, presses a row at real window coordinates and reads the
// outcome in two places: the queued request bytes, and the global Vex_Pop_5, which is null once
// the popup has closed. A click may delete the popup, so tests go back to the global afterwards
// and not to a saved pointer. SetUp empties the queues after the base set-up, so that a test
// counts requests from none.
class Pop5 : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    delete Vex_Pop_5;
    // The contest option opens the contest query window, which the program
    // keeps once made; a later test of the same program would find it.
    FreeRaceQueryForms();
    zu_MsgSender.reset();
    WorldMessagesTest::TearDown();
  }
  // Clicks row i of the open popup.
  static void Click(int i) { Vex_Pop_5->LeftDown({}, Vex_Pop_5->Left + 20, Vex_Pop_5->Top + 50 + 25 * (i - 1)); }
};

// Appends byte by byte, so zero bytes count towards the length: H({0x31, 0x2B, 0x00}) is three
// bytes long, where a plain literal would end at the zero.
std::string H(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s += static_cast<char>(b);
  return s;
}

TEST_F(Pop5, EachOptionSendsItsRequest) {
  const struct {
    int kind, count, option;
    std::string request; // the first request; empty: none
    bool closes;
  } cases[] = {
      {0, 3, 2, H({0x9B, 0x04, 0x00, 0x00, 0x02}), true},
      {1, 3, 1, "", true},
      {2, 3, 3, H({0x9B, 0x05, 0x03}), true},
      {3, 2, 2, H({0x9B, 0x1C, 0x02, 0x01}), true},
      {10, 2, 2, H({0x9B, 0x1C, 0x02, 0x04}), true},
      {22, 2, 2, H({0x9B, 0x1C, 0x02, 0x07}), true},
      {23, 2, 2, H({0x9B, 0x1C, 0x02, 0x07}), true},
      {29, 2, 2, H({0x9B, 0x1C, 0x02, 0x0A}), true},
      {251, 2, 1, H({0x31, 0x43}), false},
      {251, 2, 2, "", true},
      {255, 5, 1, H({0x31, 0x2B, 0x64}), true},
      {255, 5, 2, H({0x31, 0x2B, 0x00}), true},
      {255, 5, 3, H({0x31, 0x5A, 0x01}), true},
      {255, 5, 4, H({0x31, 0x5A, 0x02}), true},
      {255, 5, 5, H({0x31, 0x5A, 0x03, 0x00, 0x00}), true},
      // Rows beyond the offered count, and kinds without options.
      {255, 2, 3, "", false},
      {16, 2, 1, "", false},
      {252, 0, 1, "", false},
  };
  for (const auto &c : cases) {
    const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.option);
    // A row that leaves the popup open would make the next OpenPop5 return null, since its last
    // argument false does not replace an open popup.
    delete Vex_Pop_5;
    zu_Commute->ClearQueues();
    ASSERT_NE(OpenPop5(c.count, c.kind, false), nullptr) << what;
    Click(c.option);
    const std::vector<std::string> sent = Requests();
    EXPECT_EQ(sent.empty() ? std::string() : sent.front(), c.request) << what;
    EXPECT_EQ(Vex_Pop_5 == nullptr, c.closes) << what;
  }
}

TEST_F(Pop5, TheHeroListChoiceIsKeptAsTheRolesClass) {
  for (int option : {3, 1}) {
    ASSERT_NE(OpenPop5(3, 0, false), nullptr);
    Click(option);
    EXPECT_EQ(zu_Role->HeroListClass, option);
  }
}

TEST_F(Pop5, ContinuingATaskStartsItsBattle) {
  for (int kind : {22, 23}) {
    zu_Commute->ClearQueues();
    ASSERT_NE(OpenPop5(2, kind, false), nullptr);
    Click(1);
    const std::vector<std::string> sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], H({0x9B, 0x1C, 0x01, 0x07}));
    // Request 48: target 0, options 1 1 0 14 0, kind 0, the task's group.
    ASSERT_GE(sent[1].size(), 15u);
    EXPECT_EQ(sent[1].substr(0, 11), H({0x30, 0, 0, 0, 0, 1, 1, 0, 14, 0, 0}));
    // The group follows the 11 bytes compared above as four little-endian bytes, which is why at
    // least 15 are required before this read.
    EXPECT_EQ(GetU32LE(sent[1].data() + 11), 1713300u);
  }
}

TEST_F(Pop5, TheTaskCountdownDeclinesOnce) {
  Tvex_Pop_5 *pop = OpenPop5(2, 24, false);
  pop->StartTime = zu_NowTime;
  Tzu_MenuHandler handler;
  // The clock runs in milliseconds and the limit is 180 seconds: after 121 of them 59 are left,
  // and a further 59 bring it to zero.
  zu_NowTime += 121 * 1000;
  pop->Paint();
  EXPECT_EQ(pop->SecondsLeft, 59);
  zu_NowTime += 59 * 1000;
  // At zero Render closes the popup and sends the refusal itself; pop dangles from here, so the
  // checks go through the global.
  pop->Render(handler);
  EXPECT_EQ(Vex_Pop_5, nullptr);
  EXPECT_EQ(Requests(), (std::vector<std::string>{H({0x9B, 0x1C, 0x02, 0x08})}));
}

TEST_F(Pop5, AnOpenPopupIsKeptOrSwitched) {
  Tvex_Pop_5 *pop = OpenPop5(3, 0, false);
  EXPECT_EQ(OpenPop5(2, 251, false), nullptr);
  EXPECT_EQ(pop->Kind, 0);
  // With true the open popup is changed in place, same pointer, and its position follows the new
  // kind: Left goes from 300 to 250 below.
  EXPECT_EQ(OpenPop5(5, 255, true), pop);
  EXPECT_EQ(pop->Kind, 255);
  EXPECT_EQ(pop->Left, 300);
  OpenPop5(0, 253, true);
  EXPECT_EQ(pop->Left, 250);
  EXPECT_EQ(pop->Width, 300);
  EXPECT_EQ(pop->Height, 400);
}

TEST_F(Pop5, ACartIsRefusedUnderAConditionAndNoEntryPointSendsNothing) {
  zu_Role->Conditions[5] = 1;
  OpenPop5(2, 13, false);
  Click(2);
  EXPECT_EQ(LastSystem(), "状态中无法使用");
  EXPECT_NE(Vex_Pop_5, nullptr);
  zu_Role->Conditions[5] = 0;
  Click(1);
  EXPECT_TRUE(Requests().empty());
  EXPECT_NE(Vex_Pop_5, nullptr);
}

TEST_F(Pop5, TheLeaderContestPagesComeWithMessage50) {
  const double when = EncodeDate(2026, 12, 24) + EncodeTime(20, 5, 9, 0);
  EXPECT_EQ(Tvex_Pop_5::FormatMatchTime(when), "2026/12/24 , 20:05:09");
  std::string page1 = Bytes().u8(86).u8(1);
  // Copies the double's bit pattern, as the page carries the time as eight raw bytes and not as a
  // rounded integer.
  uint64_t bits = 0;
  std::memcpy(&bits, &when, 8);
  PutU64LE(page1, bits);
  page1 += "丐帮帮主";
  ASSERT_TRUE(Dispatch(50, page1));
  ASSERT_NE(Vex_Pop_5, nullptr);
  EXPECT_EQ(Vex_Pop_5->Kind, 252);
  EXPECT_EQ(Vex_Pop_5->DateTimeText, "2026/12/24 , 20:05:09");
  EXPECT_EQ(Vex_Pop_5->PageLines, (std::vector<std::string>{"丐帮帮主"}));
  // Names come with a length byte, 4 for two double-byte characters. The last one claims 9 bytes
  // and has three, so it is dropped and the two before it stay.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(86).u8(2).u8(4).raw("甲乙").u8(2).raw("丙").u8(9).raw("cut")));
  EXPECT_EQ(Vex_Pop_5->Kind, 253);
  EXPECT_EQ(Vex_Pop_5->PageLines, (std::vector<std::string>{"甲乙", "丙"}));
  ASSERT_TRUE(Dispatch(50, Bytes().u8(86).u8(3).u16(12).u16(3).u8(4).raw("张三").u8(4).raw("李四")));
  EXPECT_EQ(Vex_Pop_5->Kind, 254);
  EXPECT_EQ(Vex_Pop_5->PageLines,
            (std::vector<std::string>{"比赛已举办 12 届", " 第 3 届 比赛成绩", "   1 张三", "   2 李四"}));
  EXPECT_TRUE(Dispatch(50, Bytes().u8(86).u8(7)));
  EXPECT_EQ(Vex_Pop_5->Kind, 254);
  // The results link asks for an edition number; 0 sends nothing.
  ASSERT_NE(zu_TextInputForm, nullptr);
  Vex_Pop_5->LeftDown({}, Vex_Pop_5->Left + 62, Vex_Pop_5->Top + 85);
  EXPECT_EQ(Vex_Pop_5->PageEnabled, 0);
  Vex_Pop_5->SessionNumberEntered(true, 0);
  EXPECT_EQ(Vex_Pop_5->PageEnabled, 1);
  // 258 is 0x0102, sent low byte first as 02 01. The list holds this one request, which also
  // proves that the 0 before it sent nothing.
  Vex_Pop_5->SessionNumberEntered(true, 258);
  EXPECT_EQ(Requests(), (std::vector<std::string>{H({0x31, 0x5A, 0x03, 0x02, 0x01})}));
}

} // namespace
} // namespace zu::test
