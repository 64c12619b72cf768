/*
 * Feeds raw server payloads into Dispatch by message number and checks what reaches the chat
 * window, the speech bubbles, the kill logs and the role and player records. A test first sets the
 * scene, registering senders with Known or placing them on the map with Other, then builds a
 * payload with Bytes and reads the result back through LastChat, LastSystem or note->chatLines.
 * The switches and records it relies on sit in globals, so they must be set before the message is
 * dispatched. Where a test needs an extra window or sender object, it creates that first and
 * resets it at the end.
 */
#include <cstddef>
#include <string>

#include "hud/chat/zu_chatchannels.h"
#include "net/requests/zu_msgsender.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class ChatMessages : public WorldMessagesTest {
protected:
  // Message 4: channel, sender, no links, text.
  static std::string Chat(int channel, int32_t sender, const std::string &text) {
    // The zero byte is the link count. With links, five bytes for each stand between the count and
    // the text, so the link test builds its payloads by hand.
    return Bytes().u8(channel).i32(sender).u8(0).raw(text);
  }
};

// For channels 1 to 8 the kind equals the channel number. That does not hold further up: channel
// 12 gives kind 13, and channels 11 and 13 both give 14.
TEST_F(ChatMessages, ChannelLinesCarryTheirPrefixAndKind) {
  Known(20001, "张三");
  struct Case {
    int channel;
    const char *line;
    int kind;
  } cases[] = {{1, "<全>张三: 你好", 1}, {2, "<仙>张三: 你好", 2}, {3, "<密>张三: 你好", 3}, {4, "<门>张三: 你好", 4},
               {5, "<组>张三: 你好", 5}, {6, "<队>张三: 你好", 6}, {7, "<轻>张三: 你好", 7}, {8, "<卖>张三: 你好", 8}};
  for (const auto &c : cases) {
    // Asserted, because after a refused message LastChat would still return the line of the
    // previous channel.
    ASSERT_TRUE(Dispatch(4, Chat(c.channel, 20001, "你好"))) << c.channel;
    EXPECT_EQ(LastChat(), c.line);
    EXPECT_EQ(note->chatLines.back().kind, c.kind);
  }
}

// Ids 100 and 400 are the two ends of the game master range and need no player record; 99 and 401
// lie just outside it and do.
TEST_F(ChatMessages, SendersAreGameMastersKnownPlayersOrDropped) {
  Dispatch(4, Chat(1, 100, "a"));
  EXPECT_EQ(LastChat(), "<全>GM100: a");
  Dispatch(4, Chat(1, 400, "b"));
  EXPECT_EQ(LastChat(), "<全>GM400: b");
  const auto before = note->chatLines.size();
  Dispatch(4, Chat(1, 99, "c"));  // unknown player: dropped
  Dispatch(4, Chat(1, 401, "d")); // likewise
  EXPECT_EQ(note->chatLines.size(), before);
  // A broadcast from an unknown sender is shown with an empty name.
  Dispatch(4, Chat(2, 401, "e"));
  EXPECT_EQ(LastChat(), "<仙>: e");
}

// The id prefix needs both the flag and a low own id: 1100 still qualifies, 1101 does not, and
// 1100 without the flag does not either.
TEST_F(ChatMessages, APrivilegedAccountWithALowIdSeesTheSendersId) {
  Known(20001, "张三");
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = 1100;
  Dispatch(4, Chat(1, 20001, "你好"));
  EXPECT_EQ(LastChat(), "<全>20001 张三: 你好");
  zu_StageCtrl->ownRoleId = 1101;
  Dispatch(4, Chat(1, 20001, "你好"));
  EXPECT_EQ(LastChat(), "<全>张三: 你好");
  GameMasterFlag = false;
  zu_StageCtrl->ownRoleId = 1100;
  Dispatch(4, Chat(1, 20001, "你好"));
  EXPECT_EQ(LastChat(), "<全>张三: 你好");
}

TEST_F(ChatMessages, IgnoredSendersAreDroppedButGameMastersSkipTheList) {
  Known(20001, "张三");
  // The list holds ids as text. 100 is on it too, to show that a game master's line gets through
  // in spite of an entry.
  zu_GameSet->ignoredIds = {"20001", "100"};
  Dispatch(4, Chat(1, 20001, "x"));
  EXPECT_TRUE(note->chatLines.empty());
  Dispatch(4, Chat(1, 100, "y"));
  EXPECT_EQ(LastChat(), "<全>GM100: y");
}

// Two links are ten bytes, cut out of the line and counted. Six exceed the limit, so Dispatch
// returns false and the newest line is still the one from the valid message.
TEST_F(ChatMessages, ItemLinksAreTakenOutAndMoreThanFiveDropTheLine) {
  Known(20001, "张三");
  std::string withTwo = Bytes().u8(1).i32(20001).u8(2).raw(std::string(10, '\x01')).raw("看");
  Dispatch(4, withTwo);
  EXPECT_EQ(LastChat(), "<全>张三: 看");
  EXPECT_EQ(note->ReceivedLinkCount, 2) << "the links went to the chat window's table";
  std::string withSix = Bytes().u8(1).i32(20001).u8(6).raw(std::string(30, '\x01')).raw("不");
  EXPECT_FALSE(Dispatch(4, withSix));
  EXPECT_EQ(LastChat(), "<全>张三: 看");
}

// The bubble gets the bare text, without prefix or name, and belongs to the figure on the map.
// That is why the sender needs Other as well as Known.
TEST_F(ChatMessages, NearbyLinesBecomeSpeechBubbles) {
  Known(20001, "张三");
  Tzu_Man &m = Other(20001, 420, 300);
  Dispatch(4, Chat(7, 20001, "喂"));
  EXPECT_EQ(m.BubbleText, "喂");
  EXPECT_EQ(m.BubbleShown, 1);
}

TEST_F(ChatMessages, SocialActionsPlayOnTheActorWhileTheirSwitchIsOn) {
  Known(20001, "张三");
  Tzu_Man &m = Other(20001, 420, 300);
  zu_GameSet->options[6] = 1;
  ASSERT_TRUE(Dispatch(19, Bytes().i32(20001).i32(0).u8(0).s));
  EXPECT_EQ(m.EmoteShown, 1);
  EXPECT_EQ(LastChat(), "张三气的满脸通红，一副怒发冲冠的模样。");
  // Cleared by hand so that the last check can tell a new emote from the one already played.
  m.EmoteShown = 0;
  EXPECT_FALSE(Dispatch(19, Bytes().i32(20001).i32(0).u8(28).s)); // no such action
  zu_GameSet->options[6] = 0;
  Dispatch(19, Bytes().i32(20001).i32(0).u8(0).s);
  EXPECT_EQ(m.EmoteShown, 0);
}

// Channels 11 and 13 carry a receiver id between the link count and the text. The wording depends
// on the channel, on whether the receiver is the own role and on whether there is text; on channel
// 11 two spaces count as none.
TEST_F(ChatMessages, FlowersAndWishesNameTheReceiver) {
  Known(20001, "张三");
  Known(20002, "李四");
  own->SetName("少侠");
  auto to = [](int channel, int32_t receiver, const std::string &t) {
    return Bytes().u8(channel).i32(20001).u8(0).i32(receiver).raw(t).s;
  };
  struct Case {
    int channel;
    int32_t receiver;
    const char *text;
    const char *line;
  } cases[] = {
      {11, kOwnId, "花", "<情>张三: 少侠, 花"},
      {11, 20002, "  ", "<情>张三送花给李四"},
      {11, 20002, "好", "<情>张三封李四说: 好"},
      {13, kOwnId, "愿", "<愿>张三: 少侠,愿"},
      {13, kOwnId, "", "<愿>张三默然不语地送了一个天灯给你"},
      {13, 20002, "愿", "<愿>张三为李四许愿: 愿"},
      {13, 20002, "", "<愿>张三默然不语地送了一个天灯给李四"},
  };
  for (const auto &c : cases) {
    Dispatch(4, to(c.channel, c.receiver, c.text));
    EXPECT_EQ(LastChat(), c.line);
    EXPECT_EQ(note->chatLines.back().kind, 14);
  }
  const auto before = note->chatLines.size();
  Dispatch(4, to(11, 55555, "x")); // an unknown receiver drops the line
  EXPECT_EQ(note->chatLines.size(), before);
}

// Channel 12 is gated by switchView[11]. Channel 9 depends on the own role's id instead: 1100 gets
// the line, with the sender's name left out, and 1099 gets nothing.
TEST_F(ChatMessages, FriendLinesNeedTheirSwitchAndRumoursHideTheName) {
  Known(20001, "张三");
  zu_GameSet->switchView[11] = 0;
  Dispatch(4, Chat(12, 20001, "a"));
  EXPECT_TRUE(note->chatLines.empty());
  zu_GameSet->switchView[11] = 1;
  Dispatch(4, Chat(12, 20001, "a"));
  EXPECT_EQ(LastChat(), "<友>张三: a");
  EXPECT_EQ(note->chatLines.back().kind, 13);
  zu_StageCtrl->ownRoleId = 1100;
  Dispatch(4, Chat(9, 20001, "r"));
  EXPECT_EQ(LastChat(), "<谣>: r");
  zu_StageCtrl->ownRoleId = 1099;
  const auto before = note->chatLines.size();
  Dispatch(4, Chat(9, 20001, "r"));
  EXPECT_EQ(note->chatLines.size(), before);
}

// Message 120 is bare text with no sender, hence the empty name before the colon. In message 20
// the first byte picks the form: 1 adds a heading, 13 shows the text as it is.
TEST_F(ChatMessages, TradeLineAndNotices) {
  Dispatch(120, "便宜卖");
  EXPECT_EQ(LastChat(), "<卖>: 便宜卖");
  EXPECT_EQ(note->chatLines.back().kind, 15);
  Dispatch(20, Bytes().u8(1).raw("开服"));
  EXPECT_EQ(LastChat(), "每日公告: 开服");
  EXPECT_EQ(note->chatLines.back().kind, 10);
  Dispatch(20, Bytes().u8(13).raw("花开"));
  EXPECT_EQ(LastChat(), "花开");
  EXPECT_EQ(note->chatLines.back().kind, 14);
}

// The flag follows the wording of the notice, as both messages have sub-code 3. It must be seen
// true first, or the later false would prove nothing.
TEST_F(ChatMessages, ArchivingNoticesSetAndClearTheFlag) {
  Dispatch(20, Bytes().u8(3).raw("系统存档中....请稍待..."));
  EXPECT_TRUE(zu_StageCtrl->archiving);
  EXPECT_EQ(LastChat(), "系统讯息: 系统存档中....请稍待...");
  Dispatch(20, Bytes().u8(3).raw("系统存档结束"));
  EXPECT_FALSE(zu_StageCtrl->archiving);
}

// The four digits of the year fill bytes 19 to 22, which puts the slash on 23. What is stored
// starts right after the marker.
TEST_F(ChatMessages, ServerTimeIsKeptWhenItsSlashStandsInPlace) {
  // 18 bytes of the marker text, then the date: "/" at byte 23 from 1.
  const std::string text = std::string("目前伺服器的时间为") + "2026/12/13 01:00";
  Dispatch(20, Bytes().u8(3).raw(text));
  EXPECT_EQ(zu_StageCtrl->serverTimeText, "2026/12/13 01:00");
}

// The wording alone sorts a notice into one list or the other. The checks search for the colon and
// the text within the entry, leaving open what stands before them.
TEST_F(ChatMessages, KillNoticesGoToTheKillAndDeathLists) {
  Dispatch(20, Bytes().u8(2).raw("张三将你杀死"));
  ASSERT_EQ(zu_GameSet->deathLog.size(), 1u);
  EXPECT_NE(zu_GameSet->deathLog[0].find(":张三将你杀死"), std::string::npos);
  Dispatch(20, Bytes().u8(2).raw("你杀死张三"));
  ASSERT_EQ(zu_GameSet->killLog.size(), 1u);
  EXPECT_NE(zu_GameSet->killLog[0].find(":你杀死张三"), std::string::npos);
}

// Only the newest entries are ever saved; the lists keep no more than that
// however many kill notices a server sends.
TEST_F(ChatMessages, KillListsKeepOnlyTheNewestEntriesTheyCanSave) {
  // The oldest entries must go first. Were the limit 10, the numbers would run from 0 to 29 and
  // the lists would end up holding 20 to 29.
  for (int i = 0; i < 3 * Tzu_GameSet::kMaxLogEntries; ++i) {
    Dispatch(20, Bytes().u8(2).raw("张三" + std::to_string(i) + "将你杀死"));
    Dispatch(20, Bytes().u8(2).raw("你杀死李四" + std::to_string(i)));
  }
  for (const auto *log : {&zu_GameSet->deathLog, &zu_GameSet->killLog}) {
    ASSERT_EQ(log->size(), static_cast<std::size_t>(Tzu_GameSet::kMaxLogEntries));
    EXPECT_NE(log->back().find(std::to_string(3 * Tzu_GameSet::kMaxLogEntries - 1)), std::string::npos);
    EXPECT_NE(log->front().find(std::to_string(2 * Tzu_GameSet::kMaxLogEntries)), std::string::npos);
  }
}

TEST_F(ChatMessages, NicknameChangesTheRecordAndTellsTheOwnRole) {
  // The reference is taken before the dispatch and read after it, so the record has to be changed
  // in place.
  Tzu_Player &p = Known(20001, "张三");
  Dispatch(21, Bytes().i32(20001).raw("快刀"));
  EXPECT_EQ(p.nickname, "快刀");
  Dispatch(21, Bytes().i32(kOwnId).raw("大侠"));
  EXPECT_EQ(LastSystem(), "外号更改为 大侠");
}

TEST_F(ChatMessages, AWhisperRemembersItsSenderAsARecentPartner) {
  zu_TalkerPop = std::make_unique<Tzu_TalkerPop>();
  Known(20001, "张三");
  Dispatch(4, Chat(3, 20001, "在吗"));
  ASSERT_EQ(zu_TalkerPop->Count, 1);
  EXPECT_EQ(zu_TalkerPop->RoleIds[0], 20001);
  EXPECT_EQ(zu_TalkerPop->Names[0], "张三");
  Dispatch(4, Chat(1, 20001, "大家好"));
  EXPECT_EQ(zu_TalkerPop->Count, 1) << "only whispers";
  zu_TalkerPop.reset();
}

TEST_F(ChatMessages, ASocialActionIsPlayedByTheActorOnTheMap) {
  zu_GameSet->options[6] = 1;
  Tzu_Man &actor = Other(20001, 420, 300);
  Dispatch(19, Bytes().i32(20001).i32(0).u8(3));
  EXPECT_EQ(actor.EmoteShown, 1);
  EXPECT_FALSE(Dispatch(19, Bytes().i32(20001).i32(0).u8(28)));
}

// Channel 6 changes its meaning with the own scene. In 17335 the sender's serverName must equal
// ownServerName; 20002 belongs to another server and 20003 has no record, so both are dropped.
TEST_F(ChatMessages, OnTheCrossServerMapsTheServerChannelHearsOnlyTheOwnServer) {
  own->SetScene(17335);
  zu_PlayerManager->ownServerName = "青龙";
  Known(20001, "张三").serverName = "青龙";
  Known(20002, "李四").serverName = "白虎";
  struct Case {
    int32_t sender;
    const char *line; // nullptr: dropped
  };
  const Case cases[] = {{20001, "<伺服器>张三: 同袍"}, {20002, nullptr}, {20003, nullptr}};
  for (const Case &c : cases) {
    // Emptied so that a dropped line reads as an empty LastChat and not as the line of the case
    // before.
    note->chatLines.clear();
    Dispatch(4, Chat(6, c.sender, "同袍"));
    EXPECT_EQ(LastChat(), c.line ? c.line : "") << c.sender;
  }
  // Off those maps the channel is the team's as ever.
  own->SetScene(1000);
  Dispatch(4, Chat(6, 20002, "同袍"));
  EXPECT_EQ(LastChat(), "<队>李四: 同袍");
}

// The first two values go to the role and the third to the message sender. The 5000 must be in
// place before the shorter message, or its return to 0 could not be seen.
TEST_F(ChatMessages, TheDailyNoticeSetsTheSequenceAndTheRoleValues) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Dispatch(20, Bytes().u8(4).i32(7).i32(-2).i32(5000));
  EXPECT_EQ(zu_MsgSender->GetSeq(), 5000u);
  EXPECT_EQ(zu_Role->NoticeValue1, 7);
  EXPECT_EQ(zu_Role->NoticeValue2, -2);
  // Without the third value the sequence starts again from 0.
  Dispatch(20, Bytes().u8(4).i32(1).i32(2));
  EXPECT_EQ(zu_MsgSender->GetSeq(), 0u);
  EXPECT_EQ(zu_Role->NoticeValue1, 1);
  zu_MsgSender.reset();
}

} // namespace
