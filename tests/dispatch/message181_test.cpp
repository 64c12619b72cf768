// Message 181 through the dispatcher: a table of (sub-code, payload) to the
// line it shows, then the model changes, windows, questions and prompts of
// the other sub-codes, with the counts and indices checked before use.
#include "base/pstring.h"
#include "economy_fixture.h"
#include "features/growth/trav_drillwugon.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/social/trav_orgwindows.h"
#include "features/trade/tqi_sellsmainform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/zu_rankunion.h"

namespace zu::test {
namespace {

// SetUp registers this id under a name, so the handlers can find the player; 300000 in the tests
// below is an id that nobody has.
constexpr int32_t kPartner = 200011;

// Each test sends its payload through Sub, which puts the sub-code byte before the fields and
// dispatches them as message 181. The effects are then read from the system and chat lines, the
// role, the windows and the queued requests. A true result also covers messages that are accepted
// but change nothing, while cut records and values out of range give false. Windows and
// controllers are globals, so tests create the extra ones they need and release them before the
// next test.
class Message181 : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Known(kPartner, "小龙女");
  }
  void TearDown() override {
    zu_StageCtrl->FreeNoticeWindows();
    Rav_DrillWugon.reset();
    EconomyMessagesTest::TearDown();
  }
  bool Sub(int sub, const std::string &rest = std::string()) { return Dispatch(181, Bytes().u8(sub).raw(rest)); }
  std::size_t Lines() const { return note->systemLines.size(); }
};

TEST_F(Message181, LinesBySubCode) {
  // Sub-code 12 takes a slot and an outcome byte. Slot 7 is 7 - 5 = 2 and so shows the same hours
  // as slot 2; slots 0 and 11 lie outside 1 to 10 and show nothing, though the message is still
  // accepted.
  const struct {
    int sub;
    std::string rest;
    const char *line; // nullptr: no line
  } cases[] = {
      {3, Bytes().i32(kPartner), "小龙女 不愿意和你一起修炼双修内功"},
      {3, Bytes().i32(300000), nullptr}, // not a known player
      {5, Bytes().u8(2), "要隔30分钟"},
      {7, Bytes().u8(2), "休息失败"},
      {8, Bytes().u8(2), "休息失败"},
      {12, Bytes().u8(2).u8(1), "16:00～17:30  预定成功"},
      {12, Bytes().u8(7).u8(0), "16:00～17:30  不能预定"}, // slots 6..10 are 1..5 again
      {12, Bytes().u8(10).u8(1), "22:00～23:30  预定成功"},
      {12, Bytes().u8(0).u8(1), nullptr},
      {12, Bytes().u8(11).u8(1), nullptr},
      {24, Bytes().u8(0), "你猜错了！"},
      {27, Bytes().u8(0), "设定查询拍卖物品失败"},
      {28, "", "更名成功"},
      {0, "", nullptr},
      {13, "", nullptr},
      {14, "", nullptr},
      {36, "", nullptr},
  };
  for (const auto &c : cases) {
    // Silence is proved by an unchanged number of lines, since the text of the last line alone
    // could not show it.
    const std::size_t before = Lines();
    EXPECT_TRUE(Sub(c.sub, c.rest)) << c.sub;
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line) << c.sub;
    } else {
      EXPECT_EQ(Lines(), before) << c.sub;
    }
  }
}

TEST_F(Message181, PracticeInvitationAsksAndAnswersWithRequest148) {
  // The handler stores the inviter's id in this form, so it must exist before the invitation
  // arrives.
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  EXPECT_TRUE(Sub(1, Bytes().i32(kPartner)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  // The question keeps the inviter's id in its Tag, the same id that the answer below has to
  // carry.
  EXPECT_EQ(zu_OKCancelForm->Tag, kPartner);
  EXPECT_EQ(zu_OKCancelForm->Question.rfind("小龙女", 0), 0u);
  EXPECT_EQ(zu_CommandForm->pairedPracticeInviter, kPartner);
  zu_OKCancelForm->Cancel();
  // Cancelling is an answer too: request 148 with sub-code 2, the inviter's id and a closing 2 for
  // the refusal.
  EXPECT_EQ(Queued().back(), Bytes().u8(148).u8(2).i32(kPartner).u8(2).s);
  zu_CommandForm.reset();
  // An unknown inviter and a negative id ask nothing.
  zu_OKCancelForm->Visible = false;
  // An unknown id is accepted and ignored, while a negative one ends the handler with false.
  EXPECT_TRUE(Sub(1, Bytes().i32(300000)));
  EXPECT_FALSE(Sub(1, Bytes().i32(-4)));
  EXPECT_FALSE(zu_OKCancelForm->Visible);
}

TEST_F(Message181, RestAndSleepStartTheirActionCursors) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  // Sub-codes 5 and 7 start the rest only with byte 1; with byte 2 they just show the refusals
  // listed in LinesBySubCode.
  const struct {
    int sub;
    std::string rest;
    int32_t slot;
    const char *line;
  } cases[] = {{2, "", 78, nullptr}, {5, Bytes().u8(1), 66, "休息中..."}, {7, Bytes().u8(1), 60, "过夜休息..."}};
  for (const auto &c : cases) {
    // Set back for each case, or the 1 left by the case before would hide a sub-code that starts
    // no work.
    zu_SceneCtrl->WorkInProgress = 0;
    EXPECT_TRUE(Sub(c.sub, c.rest));
    EXPECT_EQ(zu_Cursor->Shape, c.slot) << c.sub;
    EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 1) << c.sub;
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line);
    }
  }
  zu_Cursor.reset();
  zu_SceneCtrl.reset();
}

TEST_F(Message181, RestEndsWithVitalsPoisonAndCold) {
  // The poison value travels with 20000 added, so that it can be negative: 20007 means 7 and 19990
  // means -10. The coma value is sent as it is.
  const auto rest = [](int poison, int coma) { return Bytes().u16(30).i32(400).u16(50).u16(poison).u16(coma).s; };
  const struct {
    int poison, coma;
    const char *last;
    int16_t poisonValue, comaValue;
  } cases[] = {
      {20000, 0, "休息结束，目前的精：30  气：400  神：50", 0, 0},
      {20007, 0, "因为被小毒虫咬到以致中毒", 7, 0},
      {20000, 3, "刚刚睡觉时受到风寒现在昏迷中", 0, 3},
      {19990, 2, "", -10, 2},
  };
  for (const auto &c : cases) {
    // The role is shared by all cases, so both conditions start from 0 and cannot carry over.
    zu_Role->Conditions[5] = 0;
    zu_Role->Conditions[9] = 0;
    EXPECT_TRUE(Sub(6, rest(c.poison, c.coma)));
    EXPECT_EQ(zu_Role->Jing, 30);
    EXPECT_EQ(zu_Role->Qi, 400);
    EXPECT_EQ(zu_Role->Shen, 50);
    EXPECT_EQ(LastSystem(), c.last) << c.poison << "/" << c.coma;
    EXPECT_EQ(zu_Role->Conditions[5], c.poisonValue);
    EXPECT_EQ(zu_Role->Conditions[9], c.comaValue);
  }
  // Conditions beyond 16 bits stop after the vitals were set.
  const std::size_t before = Lines();
  // Jing is cleared so that the 30 below shows that the vitals are written before the conditions
  // are checked.
  zu_Role->Jing = 0;
  // 52768 - 20000 = 32768 is one more than a signed 16-bit value can hold, and so is the plain
  // 32768 for the coma in the next call.
  EXPECT_FALSE(Sub(6, rest(52768, 0)));
  EXPECT_FALSE(Sub(6, rest(20000, 32768)));
  EXPECT_EQ(zu_Role->Jing, 30);
  EXPECT_EQ(Lines(), before);
}

TEST_F(Message181, ANightsSleepRestoresEverything) {
  // The four maxima all differ, so a value copied from the wrong maximum would show.
  zu_Role->JingMax = 90;
  zu_Role->QiMax = 900;
  zu_Role->ShenMax = 80;
  zu_Role->NeiliMax = 700;
  EXPECT_TRUE(Sub(8, Bytes().u8(1)));
  EXPECT_EQ(zu_Role->Jing, 90);
  EXPECT_EQ(zu_Role->Qi, 900);
  EXPECT_EQ(zu_Role->Shen, 80);
  EXPECT_EQ(zu_Role->Neili, 700);
  EXPECT_EQ(zu_Role->RestGauges[0], 100);
  EXPECT_EQ(zu_Role->RestGauges[1], 100);
  EXPECT_EQ(LastSystem(), "结束休息,你感到精神饱满.");
}

TEST_F(Message181, SelfPracticeEndsAndTheMiniGameReportsSuccess) {
  Rav_DrillWugon = std::make_unique<TRav_DrillWugon>();
  EXPECT_TRUE(Sub(4));
  EXPECT_EQ(Rav_DrillWugon, nullptr);
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  // The scene kind to return to; the end of the mini game must put it back into Kind.
  zu_SceneCtrl->SavedKind = 1;
  zu_SceneCtrl->Kind = skMiniGame;
  EXPECT_TRUE(Sub(16, Bytes().u8(1)));
  EXPECT_EQ(MiniGameSuccess, 1);
  EXPECT_EQ(LastSystem(), "成功");
  EXPECT_EQ(zu_SceneCtrl->Kind, 1);
  // A failure report must also overwrite the 1 left by the success before it.
  EXPECT_TRUE(Sub(16, Bytes().u8(0)));
  EXPECT_EQ(MiniGameSuccess, 0);
  zu_SceneCtrl.reset();
}

TEST_F(Message181, HeadquartersWindowsOpenOnce) {
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  // Not the organisation's head: the siege times.
  std::string times;
  // Eight records of nine zero bytes each, 72 bytes in all.
  for (int n = 1; n <= 8; ++n)
    times += std::string(9, '\0');
  EXPECT_TRUE(Sub(9, times));
  ASSERT_NE(Rav_ViewOrgFightDay, nullptr);
  // Only the siege times may open here; the talk window has to wait for sub-code 10.
  EXPECT_EQ(Rav_NpcTalk, nullptr);
  EXPECT_TRUE(Sub(10, "guard"));
  ASSERT_NE(Rav_NpcTalk, nullptr);
  EXPECT_EQ(Rav_NpcTalk->TalkKind, 2);
  EXPECT_EQ(Rav_NpcTalk->Payload, "guard");
  EXPECT_TRUE(Sub(10, "again"));
  // The second message neither replaces the open window nor changes its payload.
  EXPECT_EQ(Rav_NpcTalk->Payload, "guard");
  EXPECT_TRUE(Sub(11, Bytes().u16(45000).u8(1).u8(2)));
  ASSERT_NE(Rav_SetOrgFightDay, nullptr);
  // The booked slots follow the 16-bit number, so the first byte after it lands in entry 0.
  EXPECT_EQ(Rav_SetOrgFightDay->BookedSlots[0], 1);
  EXPECT_TRUE(Sub(34, Bytes().i32(3).i32(9)));
  ASSERT_NE(Rav_IntegrationRankOrg, nullptr);
  EXPECT_EQ(Rav_IntegrationRankOrg->Ranks[1].Points, 9);
  // These windows are globals and would stay open into the next test.
  FreeOrgHeadquartersWindows();
  zu_OrgManager.reset();
}

TEST_F(Message181, TheLanternRiddleGame) {
  EXPECT_TRUE(Sub(19, Bytes().u16(1))); // no game yet: nothing
  EXPECT_TRUE(Sub(17));
  ASSERT_NE(Rav_GuessLightHandler, nullptr);
  // The address is kept to show that a second start leaves the running game in place instead of
  // building a new one.
  TRav_GuessLightHandler *game = Rav_GuessLightHandler.get();
  EXPECT_TRUE(Sub(17)); // one game at a time
  EXPECT_EQ(Rav_GuessLightHandler.get(), game);
  EXPECT_TRUE(Sub(20, Bytes().u8(1).u8(0).u8(2)));
  EXPECT_FALSE(Rav_GuessLightHandler->Lanterns[0]->Open);
  EXPECT_FALSE(Rav_GuessLightHandler->Lanterns[1]->Open);
  EXPECT_TRUE(Rav_GuessLightHandler->Lanterns[2]->Open);
  // This needs the game still running: without one, a message may be ignored before its fields are
  // read, as with sub-code 19 above.
  EXPECT_FALSE(Sub(23, Bytes().u8(1).i32(5))); // a cut prize
  EXPECT_TRUE(Sub(18));
  EXPECT_EQ(Rav_GuessLightHandler, nullptr);
  // Without a quiz file the quiz gives up at once.
  EXPECT_TRUE(Sub(15, std::string(10, '\x01')));
  EXPECT_EQ(Rav_StitchQA, nullptr);
}

TEST_F(Message181, AGoodGuessStartsTheFireworks) {
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  EXPECT_TRUE(Sub(24, Bytes().u8(1)));
  EXPECT_EQ(zu_MapCtrl->ShowRunning, 1);
  // A good guess enters the show at step 70, not at step 0 like the full shows of message 177.
  EXPECT_EQ(zu_MapCtrl->ShowStep, 70);
  zu_MapCtrl.reset();
}

TEST_F(Message181, AuctionNotices) {
  EXPECT_TRUE(Sub(26, Bytes().u8(3).raw("长剑")));
  EXPECT_EQ(LastChat(), "拍卖讯息：你所查询的「长剑」物品，目前在第三频道拍卖");
  const std::size_t chats = note->chatLines.size();
  // Channels 11 and 0 have no name to show, so the notice is dropped without an error.
  EXPECT_TRUE(Sub(26, Bytes().u8(11).raw("长剑")));
  EXPECT_TRUE(Sub(26, Bytes().u8(0).raw("长剑")));
  EXPECT_EQ(note->chatLines.size(), chats);
  EXPECT_TRUE(Sub(27, Bytes().u8(1).i32(4321)));
  EXPECT_EQ(zu_Role->Money, 4321u);
  EXPECT_EQ(LastSystem(), "设定查询拍卖物品成功，等候系统佳音");
  // A negative amount ends the handler before the money is touched, so the 4321 from the message
  // before stays.
  EXPECT_FALSE(Sub(27, Bytes().u8(1).i32(-1)));
  EXPECT_EQ(zu_Role->Money, 4321u);
}

TEST_F(Message181, TheAuctionSearchListTakesChannelsOneToFour) {
  TQI_SellsMainForm sells;
  // Old entries are planted in the combined list and in channel 2, which gets no record here, to
  // show that a new result clears both.
  sells.FurtherList = {"old"};
  sells.ChannelLists[1] = {"old"};
  QI_SellsMainForm = &sells;
  // Each record is four bytes: channel, 16-bit item id and place in the queue. The middle one
  // names channel 5 and is skipped without stopping the channel 4 record after it.
  EXPECT_TRUE(Sub(32, Bytes().u8(1).u16(kSword).u8(2).u8(5).u16(kCoat).u8(1).u8(4).u16(kCoat).u8(12)));
  // The name is padded to 22 columns and the place right-aligned in three, so 2 becomes two spaces
  // and a 2.
  EXPECT_EQ(sells.ChannelLists[0], std::vector<std::string>{Format("%-22s", "长剑") + "  2"});
  EXPECT_TRUE(sells.ChannelLists[1].empty());
  EXPECT_EQ(sells.ChannelLists[3], std::vector<std::string>{Format("%-22s", "布衣") + " 12"});
  // The combined list: a header per channel with lines, then its lines.
  EXPECT_EQ(sells.FurtherList,
            (std::vector<std::string>{Format("%-21s", "第一频道") + "顺位", Format("%-22s", "长剑") + "  2",
                                      Format("%-21s", "第四频道") + "顺位", Format("%-22s", "布衣") + " 12"}));
  // Each entry is the row of that channel's header in the combined list, or -1 for a channel
  // without lines. Channel 1 takes rows 0 and 1, so the header of channel 4 stands in row 2.
  EXPECT_EQ(sells.HeaderRows[0], 0);
  EXPECT_EQ(sells.HeaderRows[1], -1);
  EXPECT_EQ(sells.HeaderRows[3], 2);
  EXPECT_TRUE(sells.PopupVisible());
  // A cut record: the whole ones are listed, then the range error.
  EXPECT_FALSE(Sub(32, Bytes().u8(2).u16(kSword).u8(1).u8(3)));
  EXPECT_EQ(sells.ChannelLists[1].size(), 1u);
  // The form is a local of this test, so the global pointer must be cleared before it goes. The
  // message is still accepted with no form.
  QI_SellsMainForm = nullptr;
  EXPECT_TRUE(Sub(32, Bytes().u8(1).u16(kSword).u8(2)));
}

TEST_F(Message181, ANewNameReachesTheRecordAndTheMap) {
  // The name is held twice, in the player record and in the character on the map, and both must
  // change.
  Tzu_Man &man = Other(kPartner, 500, 300);
  EXPECT_TRUE(Sub(30, Bytes().i32(kPartner).raw("神雕侠")));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kPartner)->GetName(), "神雕侠");
  EXPECT_EQ(man.GetName(), "神雕侠");
}

TEST_F(Message181, TheRenamePromptRefusesBadNamesAndSendsAGoodOne) {
  EXPECT_TRUE(Sub(29));
  EXPECT_EQ(note->systemLines.back().text, "此名字已有人使用");
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "您的姓名跟其他的玩家重复，必须更名");
  EXPECT_FALSE(zu_TextInputForm->CancelButton->Visible);
  // A name with a space at its end or in the middle is refused like an empty one. After each
  // refusal the prompt stays open without a Cancel button, as the rename is compulsory.
  for (const char *bad : {"系统 ", "", "a b"}) {
    zu_StageCtrl->AnswerRename(true, bad);
    EXPECT_EQ(LastSystem(), "请输入正确玩家姓名") << bad;
    EXPECT_TRUE(zu_TextInputForm->Visible) << bad;
    EXPECT_FALSE(zu_TextInputForm->CancelButton->Visible) << bad;
  }
  EXPECT_TRUE(Queued().empty());
  // Twelve characters of two bytes make 24 bytes; the cut to 16 leaves eight whole characters.
  zu_StageCtrl->AnswerRename(true, "新名字新名字新名字新名字");
  EXPECT_EQ(Queued().back(), Bytes().u8(148).u8(18).raw("新名字新名字新名").s) << "cut to 16 bytes";
  // The input form serves other prompts too, so its Cancel button has to come back once the rename
  // is over.
  EXPECT_TRUE(zu_TextInputForm->CancelButton->Visible);
  // Cancel only brings the Cancel button back.
  zu_Commute->ClearQueues();
  EXPECT_TRUE(Sub(31));
  zu_StageCtrl->AnswerRename(false, "x");
  EXPECT_TRUE(zu_TextInputForm->CancelButton->Visible);
  EXPECT_TRUE(Queued().empty());
}

TEST_F(Message181, TheRankingRecordTakesItsData) {
  zu_RankUnion = std::make_unique<Tzu_RankUnion>();
  // The record is accepted both with the ranking object and, after the reset, without it.
  EXPECT_TRUE(Sub(35, Bytes().i32(0)));
  zu_RankUnion.reset();
  EXPECT_TRUE(Sub(35, Bytes().i32(0)));
}

} // namespace
} // namespace zu::test
