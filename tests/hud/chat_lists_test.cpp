// The chat filter lists: the refused players and friends in their per-role
// files (record and old text forms), the list window's additions, removals
// and marks, the refused senders the server keeps, and the name popup's
// additions.
#include "hud/chat/chat_list_files.h"
#include "hud/chat/trav_notepop.h"
#include "hud/chat/trav_stoplisten.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "support/data_root.h"

using namespace zu;
using namespace zu::test;

namespace {

// Exercises the list window Rav_StopListen and the files behind it, in a data folder of the test's
// own. Kind 1 lists refused players and kind 2 friends, both loaded from the own role's files when
// the window opens; kind 3 holds the refusals kept by the server and changes only on its replies.
// Closing the friends list writes the record file, removes the old text file and copies the
// entries to zu_GameSet. SetUp creates role 10001 first because its id is part of the file names.
class ChatLists : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    ForceDirectories(root.Folder() + "prlfile");
    MakeOwnRole(10001);
    AddPlayer(250, "巡捕"); // a game-master role
  }
  void TearDown() override {
    FreeStopListen();
    HudTest::TearDown();
  }
  std::string Prl(const std::string &name) const { return root.Folder() + "prlfile/" + name; }
  // Refused files pad the role id to ten digits and friend files to eleven. That extra zero is all
  // that keeps the two .txt names apart.
  std::string Stp() const { return Prl("rk0000010001.stp"); }
  std::string StpText() const { return Prl("rk0000010001.txt"); }
  std::string Frd() const { return Prl("rk00000010001.frd"); }
  std::string FrdText() const { return Prl("rk00000010001.txt"); }
  // Valid only while the window is open, because Close leaves Rav_StopListen null.
  static TRav_StopListen &list() { return *Rav_StopListen; }
  // A press on the list window at a point relative to it.
  static void Press(int32_t dx, int32_t dy) { list().LeftDown(0, list().Left + dx, list().Top + dy); }

  TestDataRoot root;
};

TEST_F(ChatLists, BothRecordFilesRoundTripWithTheirLayout) {
  const std::vector<RefusedEntry> refused{{"20001", "阿飞"}, {"7", "sixteen-bytes-ab"}};
  ASSERT_TRUE(WriteRefusedList(refused));
  const std::string stp = ReadWholeFile(Stp()).value_or("");
  // A two-byte count, then 21 bytes a record: a four-byte id, a length byte and 16 name bytes. The
  // second name fills its field completely.
  ASSERT_EQ(stp.size(), 2u + 2 * 21);
  EXPECT_EQ(stp.substr(0, 7), std::string("\x02\x00\x21\x4E\x00\x00\x04", 7));
  std::vector<RefusedEntry> back;
  ASSERT_TRUE(ReadRefusedList(back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].id, "7");
  EXPECT_EQ(back[1].name, "sixteen-bytes-ab");

  const std::vector<FriendEntry> friends{{"※", "阿飞", "20001"}, {"__", "远方", "0"}};
  ASSERT_TRUE(WriteFriendList(friends));
  const std::string frd = ReadWholeFile(Frd()).value_or("");
  // A friend record takes 45 bytes: a length byte and two for the mark, a length byte and 16 for
  // the name, four for the id, and 21 zero bytes. The first id therefore starts at 2 + 3 + 17 =
  // 22.
  ASSERT_EQ(frd.size(), 2u + 2 * 45);
  EXPECT_EQ(frd.substr(2, 3), "\x02※");
  EXPECT_EQ(frd.substr(22, 4), std::string("\x21\x4E\x00\x00", 4));
  EXPECT_EQ(frd.substr(26, 21), std::string(21, '\0'));
  std::vector<FriendEntry> friendsBack;
  ASSERT_TRUE(ReadFriendList(friendsBack));
  ASSERT_EQ(friendsBack.size(), 2u);
  EXPECT_EQ(friendsBack[0].mark, "※");
  EXPECT_EQ(friendsBack[1].id, "0");

  // Opening and closing the window writes the same bytes again.
  OpenStopListen(2, "");
  list().Close();
  EXPECT_EQ(ReadWholeFile(Frd()).value_or(""), frd);
}

TEST_F(ChatLists, ACountBeyondTheRecordsKeepsTheWholeOnesAndSaysSo) {
  // The count claims five records, but only one whole 21-byte record follows, with a fragment too
  // short to be a second.
  std::string stp = std::string("\x05\x00", 2) + std::string("\x01\x00\x00\x00\x01x", 6) + std::string(15, '\0');
  WriteWholeFile(Stp(), stp + "\x02\x00");
  OpenStopListen(1, "");
  EXPECT_EQ(list().Names, std::vector<std::string>{"x"});
  EXPECT_EQ(LastSystemText(), "读档不完整");
}

TEST_F(ChatLists, OldTextFilesAreReadWhenThereIsNoRecordFile) {
  // Each line is id*name; the empty line and the one without a * are skipped.
  WriteWholeFile(StpText(), "20001*阿飞\r\n\r\nno separator\r\n7*Lina\r\n");
  // Friend lines hold a name alone. Spaces around it are trimmed, and the 17-byte name is dropped
  // because a record has room for 16.
  WriteWholeFile(FrdText(), "阿飞\r\n\r\n" + std::string(17, 'x') + "\r\n巡捕\r\n  远方  \r\n");
  OpenStopListen(1, "");
  EXPECT_EQ(list().Ids, (std::vector<std::string>{"20001", "7"}));
  EXPECT_EQ(list().Names, (std::vector<std::string>{"阿飞", "Lina"}));
  list().Close();
  OpenStopListen(2, "");
  // A known name takes its id, an unknown one 0; the game master is left out.
  EXPECT_EQ(list().FriendNames, (std::vector<std::string>{"阿飞", "远方"}));
  EXPECT_EQ(list().FriendIds, (std::vector<std::string>{"20001", "0"}));
  EXPECT_EQ(list().FriendMarks, (std::vector<std::string>{"__", "__"}));
}

TEST_F(ChatLists, TheRecordFileWinsAndClosingReplacesTheOldTextFile) {
  ASSERT_TRUE(WriteFriendList({{"__", "Lina", "20002"}}));
  WriteWholeFile(FrdText(), "阿飞\r\n");
  OpenStopListen(2, "");
  EXPECT_EQ(list().FriendNames, std::vector<std::string>{"Lina"});
  list().Close();
  EXPECT_FALSE(FileExists(FrdText()));
  EXPECT_EQ(zu_GameSet->friendNames, std::vector<std::string>{"Lina"});
  EXPECT_EQ(zu_GameSet->friendIds, std::vector<std::string>{"20002"});
  // This window is gone as soon as Close returns, with no queue to process.
  EXPECT_EQ(Rav_StopListen, nullptr);
}

TEST_F(ChatLists, AFailedWriteKeepsTheOldTextFileAndSaysSo) {
  WriteWholeFile(FrdText(), "阿飞\r\n");
  // A folder where the record file belongs: nothing can be written there.
  ForceDirectories(Frd());
  OpenStopListen(2, "");
  ASSERT_EQ(list().FriendNames.size(), 1u);
  list().Close();
  // The text file is removed only after a successful write, so a failure does not lose the only
  // copy of the list.
  EXPECT_TRUE(FileExists(FrdText()));
  EXPECT_EQ(LastSystemText(), "存档失败");
}

TEST_F(ChatLists, FriendsByNameAwayOnesKeepIdZeroAndGameMastersNeverJoin) {
  OpenStopListen(2, "");
  list().AddByName(true, "  ");
  EXPECT_EQ(LastSystemText(), "姓名不能空白");
  list().AddByName(true, " 远方 ");
  list().AddByName(true, "巡捕");
  list().AddByName(true, "阿飞");
  list().AddByName(true, "阿飞");
  EXPECT_EQ(LastSystemText(), "已经设定过");
  // False stands for a cancelled prompt: the name is known, but nothing is added.
  list().AddByName(false, "Lina");
  EXPECT_EQ(list().FriendNames, (std::vector<std::string>{"远方", "阿飞"}));
  EXPECT_EQ(list().FriendIds, (std::vector<std::string>{"0", "20001"}));
  EXPECT_EQ(list().FriendMarks.size(), 2u);
  EXPECT_EQ(list().Count, 2);
  list().Close();
  OpenStopListen(2, "");
  EXPECT_EQ(list().FriendIds, (std::vector<std::string>{"0", "20001"}));
  list().Close();
  // Nor through the name popup.
  note().PopupSender = 250;
  AddFriendFromPopup();
  EXPECT_EQ(zu_GameSet->friendNames.size(), 2u);
  EXPECT_EQ(zu_GameSet->friendTags.size(), 2u);
}

TEST_F(ChatLists, RefusedPlayersByNameMustBeOnlineAndAreRefusedAtOnce) {
  OpenStopListen(1, "");
  list().AddByName(true, "无名氏");
  EXPECT_EQ(LastSystemText(), "此人目前不在线上");
  // The lookup ignores case and finds Lina, 20002, while the list keeps the name as it was typed.
  list().AddByName(true, "lina");
  EXPECT_EQ(list().Ids, std::vector<std::string>{"20002"});
  EXPECT_EQ(list().Names, std::vector<std::string>{"lina"});
  // The id is in force already, before the window is closed.
  EXPECT_EQ(zu_GameSet->ignoredIds, std::vector<std::string>{"20002"});
}

TEST_F(ChatLists, TheWindowsPromptQuestionAndMarkColumnWork) {
  OpenStopListen(2, "");
  Press(50, 55); // the add-by-name button
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入好友名字");
  zu_TextInputForm->Editor->SetText("阿飞");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_EQ(list().FriendNames, std::vector<std::string>{"阿飞"});
  EXPECT_EQ(mh().ModalForm, &list());
  // The mark column toggles; twice restores it.
  Press(5, 82);
  EXPECT_EQ(list().FriendMarks[0], "※");
  Press(5, 82);
  EXPECT_EQ(list().FriendMarks[0], "__");
  // A row asks before it removes.
  Press(60, 82);
  // Rows start 80 pixels below the top, so 82 hits the first one; the horizontal position decides
  // between mark (5) and removal (60).
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要移除「阿飞」");
  zu_OKCancelForm->Confirm();
  EXPECT_TRUE(list().FriendNames.empty());
  EXPECT_TRUE(list().FriendIds.empty());
  EXPECT_EQ(mh().ModalForm, &list());
}

TEST_F(ChatLists, FriendRowsShowTheirMarkAndTheMarkColumnItsHint) {
  ASSERT_TRUE(WriteFriendList({{"※", "阿飞", "20001"}, {"__", "远方", "0"}}));
  OpenStopListen(2, "");
  list().SelectedIndex = 1;
  mh().MouseX = list().Left + 5;
  mh().MouseY = list().Top + 82;
  canvas.Clear();
  list().Paint();
  // Returns the first drawn text equal to the given one, or null. The pointer goes into
  // canvas.texts, so it must not outlive another paint or clear.
  auto drawn = [this](const std::string &text) -> const TextCall * {
    for (const TextCall &t : canvas.texts)
      if (t.text == text)
        return &t;
    return nullptr;
  };
  ASSERT_NE(drawn("好友名单"), nullptr);
  EXPECT_EQ(drawn("好友名单")->fontColor, 0x07FF);
  const TextCall *mark = drawn("※");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->x, list().Left + 13);
  EXPECT_EQ(mark->backColor, 0x001F);
  const TextCall *away = drawn("远方");
  ASSERT_NE(away, nullptr);
  EXPECT_EQ(away->x, list().Left + 40);
  EXPECT_EQ(away->y, list().Top + 80 + 21);
  EXPECT_EQ(away->fontColor, 0xFFE0); // the selected entry
  const TextCall *hint = drawn("设定交谈对象");
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->x, mh().MouseX + 15);
}

TEST_F(ChatLists, ScrollingKeepsTwelveRowsInView) {
  std::vector<RefusedEntry> many;
  for (int i = 0; i < 15; ++i)
    many.push_back({std::to_string(i + 1), "p" + std::to_string(i)});
  WriteRefusedList(many);
  OpenStopListen(1, "");
  EXPECT_EQ(list().ShownRows, 12);
  for (int i = 0; i < 5; ++i)
    list().ScrollDown();
  // With 15 entries and 12 rows the last possible top entry is 15 - 12 = 3, so the fourth and
  // fifth scrolls change nothing.
  EXPECT_EQ(list().TopEntry, 3);
  EXPECT_EQ(list().Thumb->Top, list().Thumb->MaxPos);
  list().ScrollUp();
  EXPECT_EQ(list().TopEntry, 2);
}

TEST_F(ChatLists, ServerRefusalsChangeOnlyWhenTheServerAgrees) {
  // Names are length-prefixed. The last one claims nine bytes but has three, so it is left out.
  OpenStopListen(3, std::string("\x04") + "abcd" + "\x02" + "xy" + "\x09" + "cut");
  ASSERT_EQ(list().Names, (std::vector<std::string>{"abcd", "xy"}));
  TakeQueued();
  list().AddServerRefusalByName(true, "新人");
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\xA3\x04") + "新人");
  // The first byte tells an addition (1) from a removal (2), the second success (1) from failure
  // (0). The reply carries no name, so the window must remember which one it asked for.
  list().ServerReply("\x01\x01");
  EXPECT_EQ(list().Names.back(), "新人");
  list().SelectedIndex = 0;
  list().RemoveServerRefusal(true);
  EXPECT_EQ(TakeQueued().at(0), std::string("\xA3\x05") + "abcd");
  list().ServerReply("\x02\x01");
  EXPECT_EQ(list().Names, (std::vector<std::string>{"xy", "新人"}));
  // The next name, now in the removed one's place, is not selected.
  EXPECT_EQ(list().SelectedIndex, -1);
  // A repeated reply removes nothing more.
  list().ServerReply("\x02\x01");
  EXPECT_EQ(list().Names.size(), 2u);
  list().ServerReply(std::string("\x02\x00", 2));
  EXPECT_EQ(LastSystemText(), "移除失败");
  list().ServerReply(std::string("\x01\x00", 2));
  EXPECT_EQ(LastSystemText(), "新增失败");
}

TEST_F(ChatLists, ThirtyServerRefusalsRefuseMoreBeforeAnythingIsSent) {
  std::string data;
  for (int i = 0; i < 30; ++i)
    data += std::string("\x02") + static_cast<char>('a' + i % 26) + static_cast<char>('0' + i / 26);
  OpenStopListen(3, data);
  ASSERT_EQ(list().Count, 30);
  TakeQueued();
  Press(50, 55);
  EXPECT_EQ(LastSystemText(), "设定人数已满");
  EXPECT_FALSE(zu_TextInputForm->Visible);
  // The second button would arm the cursor for picking a player; a full list stops that too.
  Press(150, 55);
  EXPECT_EQ(zu_Cursor->PickArmed, 0);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ChatLists, TheServersListOpensTheWindowAndItsReplyReachesIt) {
  zu_StageCtrl->OnMessage190(std::string("\x04\x03", 2) + "abc");
  ASSERT_NE(Rav_StopListen, nullptr);
  EXPECT_EQ(list().Kind, 3);
  // Stands in for a request already sent: the reply adds whatever name is pending here.
  RefusalPendingName = "new";
  // A leading 4 brings the whole list and opens the window; a leading 5 passes the remaining bytes
  // on as a reply.
  zu_StageCtrl->OnMessage190("\x05\x01\x01");
  EXPECT_EQ(list().Names, (std::vector<std::string>{"abc", "new"}));
}

TEST_F(ChatLists, ThePopupAddsTheLinesSenderAndWritesTheFiles) {
  note().PopupSender = 20001;
  AddRefusedFromPopup();
  std::vector<RefusedEntry> refused;
  ASSERT_TRUE(ReadRefusedList(refused));
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].name, "阿飞");
  EXPECT_EQ(zu_GameSet->ignoredIds, std::vector<std::string>{"20001"});
  AddRefusedFromPopup();
  EXPECT_EQ(LastSystemText(), "已经设定过");
  note().PopupSender = 99999; // not held by the player manager
  AddRefusedFromPopup();
  ASSERT_TRUE(ReadRefusedList(refused));
  // A sender the player manager does not hold adds nothing, so the file still has one entry.
  EXPECT_EQ(refused.size(), 1u);

  WriteWholeFile(FrdText(), "远方\r\n");
  // Names, tags and ids are parallel lists, so all three are filled together.
  zu_GameSet->friendNames = {"远方"};
  zu_GameSet->friendTags = {"__"};
  zu_GameSet->friendIds = {"0"};
  note().PopupSender = 20002;
  AddFriendFromPopup();
  EXPECT_EQ(zu_GameSet->friendNames, (std::vector<std::string>{"远方", "Lina"}));
  // Adding from the popup also moves the friends to the record file, without the list window being
  // opened.
  EXPECT_FALSE(FileExists(FrdText()));
  std::vector<FriendEntry> friends;
  ASSERT_TRUE(ReadFriendList(friends));
  EXPECT_EQ(friends.size(), 2u);
  AddFriendFromPopup();
  EXPECT_EQ(LastSystemText(), "已经设定过");
}

TEST_F(ChatLists, TheCommandMenuOpensTheTwoFileLists) {
  zu_CommandForm->RunCommand(1008);
  ASSERT_NE(Rav_StopListen, nullptr);
  EXPECT_EQ(list().Kind, 2);
  EXPECT_EQ(mh().ModalForm, &list());
}

} // namespace
