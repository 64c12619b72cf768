// The control bar: a typed line's road to its request and echo on every
// channel and in every connection mode, the channel windows, the pages and
// what the bar draws.
#include <algorithm>

#include "base/le.h"
#include "features/growth/tzu_infoform.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/hud_world.h"
#include "hud_fixture.h"
#include "support/stage_harness.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

// Fixture for the control bar. Say goes the same road as a player's typing, from channel to editor
// to Enter key, so the tests cover the whole way to the request and the echo.
class ControlBar : public HudTest {
protected:
  // Types a line on a channel and presses Enter, 2 s after the last line.
  void Say(int32_t channel, const std::string &text) {
    // Sets the channel on the button itself. SelectChannel would, for the whisper channel, also
    // open the window that asks for a target and take the focus there.
    bar().ChannelButton->SetChannel(channel);
    bar().ChatEditor->SetText(text);
    // Exactly the pause the bar asks for between two lines; with 1999 the second of two calls
    // would be held back.
    Advance(2000);
    uint16_t enter = 13;
    bar().ChatEditor->KeyDown(enter, 0);
  }
  // An id the way requests carry it, four little-endian bytes: 20001 is 0x4E21 and becomes 21 4E
  // 00 00.
  static std::string Id(int32_t id) {
    std::string s;
    PutI32LE(s, id);
    return s;
  }
};

TEST_F(ControlBar, EachChannelSendsItsRequestAndEchoesTheLine) {
  // The map view holds the own character and one other.
  Tzu_Man *other = zu_ManManager->GetMan(zu_ManManager->AddMan(20002));
  // The man must stand in the own scene and be in the map's draw list. The nearby channel names
  // its hearers from there, and this is where 20002 in the expected request comes from.
  other->Scene = 1;
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  zu_MapCtrl->AddToDrawList(other, 0, 0, 0);
  // The three lists belong together by index: entry 0 is one friend with a name, a tag and an id.
  // The ids are kept as text, while the request carries them as numbers.
  zu_GameSet->friendNames = {"阿飞"};
  zu_GameSet->friendTags = {"※"};
  zu_GameSet->friendIds = {"20001"};
  bar().WhisperTarget = 20001;
  // Each row gives the exact bytes sent and the exact line echoed. Nearby is 4, a count of 1, the
  // hearer's id, a zero and the text; friends put FF between the 4 and the count. A whisper has 3,
  // one id, a zero and the text.
  struct Case {
    int32_t channel;
    std::string request;
    std::string echo;
    std::string text = "hi";
  } cases[] = {
      {chWorld, std::string("\x02\x01\x00", 3) + "hi", "<全>少侠: hi"},
      {chWhisper, "\x03" + Id(20001) + std::string(1, '\0') + "hi", "<密>少侠->阿飞: hi"},
      {chNearby, std::string("\x04\x01", 2) + Id(20002) + std::string(1, '\0') + "hi", "<轻>少侠: hi"},
      {chFriends, std::string("\x04\xFF\x01", 3) + Id(20001) + std::string(1, '\0') + "hi", "<友>少侠: hi"},
      {chService, std::string("\xC7\x04", 2) + "hi", "<客>少侠: hi"},
      {chBroadcast, std::string("\x02\x02\x00", 3) + "hi", "<仙>少侠: hi"},
      // Chinese lines leave as typed (GBK) while simplified characters are
      // shown, full-width punctuation and Latin mixed in.
      {chWorld, std::string("\x02\x01\x00", 3) + "青松门，李逍遥7", "<全>少侠: 青松门，李逍遥7", "青松门，李逍遥7"},
      {chWhisper, "\x03" + Id(20001) + std::string(1, '\0') + "派门！", "<密>少侠->阿飞: 派门！", "派门！"},
  };
  for (const Case &c : cases) {
    // Forgets the last world line, so the check against repeated lines plays no part between the
    // rows.
    zu_GameSet->lastWorldLine.clear();
    Say(c.channel, c.text);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{c.request}) << c.channel;
    EXPECT_EQ(LastChatLine(), c.echo);
    EXPECT_EQ(bar().ChatEditor->Text, "");
  }
}

TEST_F(ControlBar, ChannelsTheOwnCharacterCannotUseKeepTheLine) {
  // The own character has no school, organisation or team here. The line is not taken at all: it
  // stays in the editor and does not enter the history, unlike the refusals of the next test.
  for (int32_t channel : {chSchool, chOrg, chTeam}) {
    Say(channel, "hello");
    EXPECT_TRUE(TakeQueued().empty()) << channel;
    EXPECT_EQ(bar().ChatEditor->Text, "hello");
  }
  EXPECT_EQ(bar().History[0], "");
}

// Here the channel itself can be used but the line finds no receiver. Such a line counts as
// handled: the editor is emptied and the line enters the history, with a system line saying why
// nothing was sent.
TEST_F(ControlBar, RefusalsInsideAChannelAreStillHandled) {
  Say(chWhisper, "who");
  EXPECT_EQ(LastSystemText(), "未选定交谈对象");
  EXPECT_EQ(bar().ChatEditor->Text, "");
  EXPECT_EQ(bar().History[0], "who");
  bar().WhisperTarget = 999;
  Say(chWhisper, "gone");
  EXPECT_EQ(LastSystemText(), "此人不在线上");
  Say(chFriends, "hey");
  EXPECT_EQ(LastSystemText(), "请在好友名单设定交谈的朋友");
  EXPECT_TRUE(TakeQueued().empty());
  bar().WhisperTarget = 20001;
  // An own whisper switch that is off does not stop the sending. The request goes out and the
  // player is only reminded, which is why both are checked.
  zu_GameSet->serverSwitches[3] = 0;
  Say(chWhisper, "psst");
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_EQ(LastSystemText(), "你的密频没有打开喔！");
}

// A school line costs 2 water: 10 becomes 8, and with 1 the line is refused and nothing is taken.
// Either of the two suspensions lets the line pass and leaves the water at 1.
TEST_F(ControlBar, SchoolLinesNeedWaterUnlessItsLossIsSuspended) {
  Tzu_Player *own = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(10001));
  own->schoolId = 3;
  Own().Player = own;
  const struct {
    const char *what;
    uint8_t water, thirstSuspended, feedingSuspended;
    bool sent;
    uint8_t waterAfter;
  } cases[] = {
      {"enough water", 10, 0, 0, true, 8},
      {"too little water", 1, 0, 0, false, 1},
      {"thirst suspended", 1, 1, 0, true, 1},
      {"fed by the food that keeps water full", 1, 0, 1, true, 1},
  };
  for (const auto &c : cases) {
    zu_Role->Hydration = c.water;
    zu_Role->ThirstSuspended = c.thirstSuspended;
    zu_Role->FeedingSuspended = c.feedingSuspended;
    note().SystemQueue.clear();
    Say(chSchool, "师兄");
    EXPECT_EQ(TakeQueued().size(), c.sent ? 1u : 0u) << c.what;
    EXPECT_EQ(LastSystemText(), c.sent ? "" : "饮水度不足") << c.what;
    EXPECT_EQ(zu_Role->Hydration, c.waterAfter) << c.what;
  }
  // Takes the player record off the own character again, so the link does not outlast this test.
  Own().Player = nullptr;
}

// The limit is 2000 ms, with 2000 itself allowed. The refused Enter at 1999 does not start the
// wait again, as one more millisecond is enough, and the text stays for that second try.
TEST_F(ControlBar, TwoEntersWithinTwoSecondsSendTheFirstLineOnly) {
  Say(chNearby, "one");
  bar().ChatEditor->SetText("two");
  Advance(1999);
  uint16_t enter = 13;
  bar().ChatEditor->KeyDown(enter, 0);
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_EQ(bar().ChatEditor->Text, "two");
  Advance(1);
  bar().ChatEditor->KeyDown(enter, 0);
  EXPECT_EQ(TakeQueued().size(), 1u);
}

// Blanks around a line are ignored in the comparison, so " abc " counts as the second "abc". Three
// go out, the fourth is refused and stays in the editor, and a different line passes at once.
TEST_F(ControlBar, TheSameWorldLineGoesOutThreeTimesInARow) {
  for (const char *t : {"abc", " abc ", "abc"})
    Say(chWorld, t);
  EXPECT_EQ(TakeQueued().size(), 3u);
  Say(chWorld, "abc");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "换个话题吧");
  EXPECT_EQ(bar().ChatEditor->Text, "abc");
  Say(chWorld, "new");
  EXPECT_EQ(TakeQueued().size(), 1u);
}

// ChatBan stops the nearby line but lets customer service through. PublicChatBan stops the world
// and broadcast channels, while nearby still works. No request is queued for a stopped line.
TEST_F(ControlBar, BansDropLinesButCustomerServiceStillTalks) {
  ChatBan = true;
  Say(chNearby, "x");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(bar().ChatEditor->Text, "x");
  Say(chService, "help");
  EXPECT_EQ(TakeQueued().size(), 1u);
  ChatBan = false;
  PublicChatBan = true;
  Say(chWorld, "x");
  Say(chBroadcast, "x");
  EXPECT_TRUE(TakeQueued().empty());
  Say(chNearby, "x");
  EXPECT_EQ(TakeQueued().size(), 1u);
}

TEST_F(ControlBar, ForbiddenWordsAreStrippedWhateverTheirLetterCase) {
  DGL_DirtyWord->Add("BAD");
  Say(chNearby, "bad BAD ok");
  auto q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  // Both words are cut out and their blanks stay, so "bad BAD ok" becomes two blanks and "ok".
  // With nobody nearby the head is just three bytes, the 4, a count of 0 and the zero, so the text
  // starts at offset 3.
  EXPECT_EQ(q[0].substr(3), "  ok");
  // A line of forbidden words only is emptied and then not sent.
  Say(chNearby, "BAD");
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(bar().ChatEditor->Text, "");
  // Prison maps refuse the public channels.
  Own().Scene = 1206;
  Say(chWorld, "out");
  EXPECT_EQ(LastSystemText(), "被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道");
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(ControlBar, TheConnectionModesChangeRequestsAndEchoes) {
  // In the masked mode the echo shows 蒙面人 in place of the name, and the service and broadcast
  // lines are not sent.
  zu_Commute->tournamentFlag = 1; // masked
  Say(chNearby, "hi");
  EXPECT_EQ(LastChatLine(), "<轻>蒙面人: hi");
  Say(chService, "hi");
  Say(chBroadcast, "hi");
  EXPECT_EQ(TakeQueued().size(), 1u); // only the nearby line
  // The third line typed was the broadcast. It is in the history although no request left for it.
  EXPECT_EQ(bar().History[2], "hi");
  zu_Commute->tournamentFlag = 0;
  // Both flags are set before the mode is checked. From here on the requests begin with '1': a '.'
  // and 1 for the world, a '.' and 2 for the table, and a '/' with the target's id for a whisper.
  zu_Commute->useSecondSocket = true;
  zu_Commute->transferBlocked = true; // past the second server's first scene
  ASSERT_TRUE(CrossServerMode());
  zu_GameSet->lastWorldLine.clear();
  Say(chWorld, "hey");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"1.\x01hey"});
  EXPECT_EQ(LastChatLine(), "<全>少侠: hey");
  Say(chCrossTable, "t");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"1.\x02t"});
  EXPECT_EQ(LastChatLine(), "<桌>少侠: t");
  bar().WhisperTarget = 20002;
  Say(chCrossWhisper, "w");
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"1/" + Id(20002) + "w"});
  // A whisper target set by id picks the cross-server whisper channel,
  // except on the hero-battle maps.
  bar().SetWhisperTarget(20001);
  EXPECT_EQ(bar().Channel(), chCrossWhisper);
  EXPECT_EQ(bar().ChannelButton->Caption, "点人密频");
  // Only the scene has changed, yet the same call now picks the ordinary whisper channel while the
  // cross-server mode is still on.
  Own().Scene = 17335;
  bar().SetWhisperTarget(20001);
  EXPECT_EQ(bar().Channel(), chWhisper);
}

// Keys 33 and 34 are Page Up and Page Down. The first Page Up must give the newest line and not
// the one before it; Page Down then walks back towards the newer lines.
TEST_F(ControlBar, PageUpRightAfterSendingRecallsTheLineJustSent) {
  Say(chNearby, "first");
  Say(chNearby, "second");
  uint16_t up = 33;
  bar().ChatEditor->KeyDown(up, 0);
  EXPECT_EQ(bar().ChatEditor->Text, "second");
  bar().ChatEditor->KeyDown(up, 0);
  EXPECT_EQ(bar().ChatEditor->Text, "first");
  uint16_t down = 34;
  bar().ChatEditor->KeyDown(down, 0);
  EXPECT_EQ(bar().ChatEditor->Text, "second");
}

TEST_F(ControlBar, TheChannelButtonCyclesThroughSixAndTheRestComeFromElsewhere) {
  // The friends channel is the last one in the button's round, so the next click wraps to the
  // world channel.
  bar().ChannelButton->SetChannel(chFriends);
  bar().ChannelButton->Click();
  EXPECT_EQ(bar().Channel(), chWorld);
  // Row 7 of the popup is customer service; the button then goes to 0.
  zu_ChannelPop->PopupAt(0, 0);
  // The first row starts 14 below the popup's top and each row is 18 high. Row 7 therefore begins
  // at 14 + 126 = 140, and the extra 2 puts the mouse inside it.
  mh().SetMousePos(zu_ChannelPop->Left + 20, zu_ChannelPop->Top + 14 + 18 * 7 + 2);
  zu_ChannelPop->Click();
  EXPECT_EQ(bar().Channel(), chService);
  EXPECT_EQ(bar().ChannelButton->Caption, "客服中心");
  // Service and broadcast lie outside the round. From either of them a click leads to the world
  // channel and not to the next higher number.
  bar().ChannelButton->Click();
  EXPECT_EQ(bar().Channel(), chWorld);
  bar().SelectChannel(chBroadcast);
  bar().ChannelButton->Click();
  EXPECT_EQ(bar().Channel(), chWorld);
  // Selecting the whisper channel opens the whisper-target window.
  bar().SelectChannel(chWhisper);
  EXPECT_EQ(mh().Focus, zu_SelectTalkerForm->NameEditor);
}

TEST_F(ControlBar, TheChannelButtonTakesAClickAnywhereOnItsCaption) {
  // The button has no picture of its own; a click in its rectangle, 76 x 20
  // at (182, -20) of the bar, still reaches it.
  const int32_t x = bar().Left + 182 + 70, y = bar().Top - 20 + 2;
  HoverAt(x, y);
  ASSERT_EQ(mh().Hover, bar().ChannelButton);
  mh().MouseDown(mbLeft, 0, x, y);
  EXPECT_EQ(bar().Channel(), chSchool) << "one on from the nearby channel";
  // 182 + 76 is the first column that no longer belongs to the button, so the right edge is
  // exclusive.
  HoverAt(bar().Left + 182 + 76, y);
  EXPECT_NE(mh().Hover, bar().ChannelButton) << "beyond its right edge";
}

// A target can be set by id, by name or from the small window, and all three end in the same
// WhisperTarget. An unknown id is ignored silently, while an unknown name is answered with a line.
TEST_F(ControlBar, WhisperTargetsByIdAndByName) {
  bar().SetWhisperTarget(20001);
  EXPECT_EQ(bar().WhisperTarget, 20001);
  EXPECT_EQ(LastChatLine(), "交谈对象设为 阿飞");
  EXPECT_EQ(bar().Channel(), chWhisper);
  bar().SetWhisperTarget(777); // unknown: nothing
  EXPECT_EQ(bar().WhisperTarget, 20001);
  // The name is found whatever its letter case: "lina" finds the player 20002. The line shown
  // repeats the name as it was typed.
  bar().SetWhisperTargetByName(true, "lina");
  EXPECT_EQ(bar().WhisperTarget, 20002);
  EXPECT_EQ(LastChatLine(), "交谈对象设为 lina");
  bar().SetWhisperTargetByName(true, "nobody");
  EXPECT_EQ(LastSystemText(), "nobody 不在游戏中");
  // False means the question was cancelled, so even a known name changes nothing.
  bar().SetWhisperTargetByName(false, "阿飞");
  EXPECT_EQ(bar().WhisperTarget, 20002);
  zu_SelectTalkerForm->NameEditor->SetText("阿飞");
  zu_SelectTalkerForm->Confirm();
  EXPECT_EQ(bar().WhisperTarget, 20001);
}

// While the ship control panel is shown it takes the typed name first: the
// control bar's whisper target changes, and the panel turns to the whisper
// channel, the bar's button with it.
TEST_F(ControlBar, TheShownShipPanelTakesTheWhisperTargetFirst) {
  OpenShipControlPanel().Visible = true;
  zu_SelectTalkerForm->NameEditor->SetText("Lina");
  zu_SelectTalkerForm->Confirm();
  EXPECT_EQ(bar().WhisperTarget, 20002);
  // Channel 1 is the whisper channel on the panel's own button, and the bar's button must show the
  // same.
  EXPECT_EQ(Rav_CtrlBoat->ChannelButton->Channel, 1);
  EXPECT_EQ(bar().Channel(), 1);
  zu_SelectTalkerForm->NameEditor->SetText("无名");
  zu_SelectTalkerForm->Confirm();
  EXPECT_EQ(LastSystemText(), "无名 不在游戏中");
  EXPECT_EQ(bar().WhisperTarget, 20002);
  // The panel is removed at the end, since a shown one would take the names typed in later tests.
  Rav_CtrlBoat.reset();
}

TEST_F(ControlBar, TheEleventhWhisperPartnerPushesOutTheOldest) {
  for (int i = 0; i < 10; ++i)
    zu_TalkerPop->AddRecentTalker(100 + i, "p" + std::to_string(i));
  // A partner who is already listed is neither moved nor renamed: 105 stays sixth as "p5". The
  // list is thus ordered by first contact, and the next new partner pushes out "p0".
  zu_TalkerPop->AddRecentTalker(105, "again");
  EXPECT_EQ(zu_TalkerPop->Names[5], "p5");
  zu_TalkerPop->AddRecentTalker(200, "new");
  EXPECT_EQ(zu_TalkerPop->Count, 10);
  EXPECT_EQ(zu_TalkerPop->Names[0], "p1");
  EXPECT_EQ(zu_TalkerPop->Names[9], "new");
  EXPECT_EQ(Tzu_TalkerPop::ShownName("abcdefghijk"), "abcdefghijk");
  // Shown names end after 11 bytes, but never inside a character. The Chinese character would
  // begin at byte 11 and reach beyond the limit, so it is dropped whole and 10 bytes remain.
  // Twelve plain letters are simply cut to 11.
  EXPECT_EQ(Tzu_TalkerPop::ShownName("abcdefghij字x"), "abcdefghij");
  EXPECT_EQ(Tzu_TalkerPop::ShownName("abcdefghijkl"), "abcdefghijk");
}

TEST_F(ControlBar, TheSwitchWindowSendsThirteenPairsOnOkOnly) {
  zu_ChannelForm = std::make_unique<Tzu_ChannelForm>();
  mh().RegisterForm(zu_ChannelForm.get());
  // Switched on beforehand, so code 9 goes out as 1 while code 8, which is left alone, goes out as
  // 0.
  zu_GameSet->serverSwitches[9] = 1;
  zu_ChannelForm->Open();
  // The rows and the codes do not run side by side: row 1 is code 1, but row 9 is code 10.
  // Toggling alone queues nothing.
  zu_ChannelForm->Toggle(1); // code 1 off
  zu_ChannelForm->Toggle(9); // entry 9 is code 10: on
  EXPECT_TRUE(TakeQueued().empty());
  zu_ChannelForm->Confirm();
  const auto q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  // The request id 0x2A and then 13 pairs of code and state, 1 + 2 * 13 = 27 bytes. The length is
  // given because the string holds zero bytes.
  const std::string expected("\x2A\x01\x00\x02\x01\x03\x01\x04\x01\x05\x01\x06\x01\x07\x01\x08\x00"
                             "\x09\x01\x0A\x01\x0B\x01\x0C\x01\x0D\x01",
                             27);
  EXPECT_EQ(q[0], expected);
  EXPECT_EQ(zu_GameSet->serverSwitches[1], 0);
}

TEST_F(ControlBar, CommandPagesAddAndSwapWithoutLosingCommands) {
  EXPECT_EQ(bar().CommandButtons[0]->CommandId, 1000);
  // Dropping one button on another swaps their commands in the settings. The buttons are compared
  // only after LoadCommandPage has filled them from there again.
  bar().CommandButtonDropped(bar().CommandButtons[0], bar().CommandButtons[2]);
  EXPECT_EQ(zu_GameSet->shortcutPages[0][0], 2009);
  EXPECT_EQ(zu_GameSet->shortcutPages[0][2], 1000);
  bar().LoadCommandPage();
  EXPECT_EQ(bar().CommandButtons[0]->CommandId, 2009);
  // Dropped on nothing, the place is emptied: -1 marks a free place and the button is disabled.
  bar().CommandButtonDropped(bar().CommandButtons[1], nullptr);
  EXPECT_EQ(zu_GameSet->shortcutPages[0][1], -1);
  EXPECT_TRUE(bar().CommandButtons[1]->Disabled);
  // With every place taken there is nowhere to add a command, so the page must stay and nothing
  // may be overwritten.
  for (auto &page : zu_GameSet->shortcutPages)
    page.fill(4000);
  zu_GameSet->currentPage = 9;
  bar().AddCommandToPage(4001);
  EXPECT_EQ(zu_GameSet->currentPage, 9);
  // Page numbers start at 1 and the array at 0, so page 9 is entry 8. The one free place there is
  // found and filled.
  zu_GameSet->shortcutPages[8][5] = -1;
  bar().AddCommandToPage(4001);
  EXPECT_EQ(zu_GameSet->shortcutPages[8][5], 4001);
  // Page 9 is the last command page and the turn stops there. The shortcut slot pages of the next
  // test wrap around instead.
  bar().NextCommandPage();
  EXPECT_EQ(zu_GameSet->currentPage, 9);
}

TEST_F(ControlBar, ShortcutPagesWrapAndFindTheFirstUsedPage) {
  zu_GameSet->shortcutSlotPage = 1;
  bar().PreviousShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 50);
  bar().NextShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 1);
  // This array is indexed by the page number itself, unlike the command pages, where page 9 is
  // entry 8.
  zu_GameSet->shortcutSlotPages[7][3].ItemId = 5; // page 7, slot 3 holds an item
  zu_GameSet->shortcutSlotPage = 3;
  // The first call from any other page goes to page 1. Called again on page 1, it goes on to the
  // first page that holds something, here page 7.
  bar().FirstShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 1);
  bar().FirstShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 7);
  // The character shows page 50 (empty) before asking for the last used one.
  zu_GameSet->shortcutSlotPage = 50;
  // A page turn stores the slots the role shows into the page being left. Without this load, the
  // item still shown from page 7 could be written into page 50 and make it look used.
  zu_Role->LoadShortcutPage();
  bar().LastShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPage, 7);
}

// The role holds the slots of the shown page only, and the settings hold all pages. Each turn
// therefore stores the old page first and then loads the new one; in the other order the change to
// slot 4 would be lost.
TEST_F(ControlBar, PageTurnsKeepTheOwnShortcutSlotsInTheSettings) {
  zu_GameSet->shortcutSlotPage = 2;
  zu_Role->Shortcut[4] = {30001, 3, 7, 1, 0, 0, 2};
  bar().NextShortcutPage();
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[2][4].ItemId, 30001) << "the shown page was stored";
  EXPECT_EQ(zu_Role->Shortcut[4].ItemId, 0) << "page 3 is empty";
  EXPECT_TRUE(bar().ShortcutSlots[4]->Empty);
  bar().PreviousShortcutPage();
  EXPECT_EQ(zu_Role->Shortcut[4].ItemId, 30001);
  EXPECT_FALSE(bar().ShortcutSlots[4]->Empty);
  EXPECT_TRUE(bar().ShortcutSlots[3]->Empty);
  // Dragging one slot onto another swaps the own character's slots too.
  bar().ShortcutSlotDropped(bar().ShortcutSlots[4], bar().ShortcutSlots[3]);
  EXPECT_EQ(zu_Role->Shortcut[3].ItemId, 30001);
  EXPECT_EQ(zu_Role->Shortcut[4].ItemId, 0);
  EXPECT_FALSE(bar().ShortcutSlots[3]->Empty);
  // Dropped outside any control, the slot is cleared.
  zu_Role->Shortcut[5] = {30002, 1, 1, 1, 0, 0, 2};
  bar().ShortcutSlotDropped(bar().ShortcutSlots[3], nullptr);
  EXPECT_EQ(zu_Role->Shortcut[3].ItemId, 0);
  EXPECT_TRUE(bar().ShortcutSlots[3]->Empty);
}

TEST_F(ControlBar, TheMailBirdTakesClicksOnlyOnceLanded) {
  Tzu_BirdButton &bird = *bar().Bird;
  bird.SetMailWaiting(true);
  EXPECT_EQ(bird.AnimMode, 1);
  const TRect area = bird.ClickArea();
  mh().SetMousePos(area.Left + 1, area.Top + 1);
  // Hover is cleared so that only the Render below can set it. On its first frame the bird is
  // still flying and must not claim the mouse, although the mouse is inside its area.
  mh().Hover = nullptr;
  bird.Render(mh());
  EXPECT_NE(mh().Hover, &bird);
  // Thirteen steps of 121 ms bring the animation to frame 12. The drawing itself moves it on, so
  // each step needs its Render.
  for (int i = 0; i < 13; ++i) {
    Advance(121);
    bird.Render(mh());
  }
  EXPECT_EQ(bird.Frame, 12);
  EXPECT_EQ(mh().Hover, &bird);
  bird.Click();
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{"8"});
  // Now that the bird takes clicks, the ban must answer the next one with a line.
  PublicChatBan = true;
  bird.Click();
  EXPECT_EQ(LastSystemText(), "您已经被禁言了");
}

TEST_F(ControlBar, TheInformationLineTexts) {
  // Both numbers are set right-aligned to a width of five, and a longer one is not cut: 123456
  // keeps its six digits.
  EXPECT_EQ(Tzu_ControlForm::PositionText(123, 4567), "  123, 4567");
  EXPECT_EQ(Tzu_ControlForm::PositionText(123456, 7), "123456,    7");
  // Month and day count from 0 and are shown from 1, so 2 and 11 read as the 3rd month and the
  // 12th day. The hour picks one of twelve names, 0 for 子 and 11 for 亥, and the quarter is shown
  // as it is.
  EXPECT_EQ(Tzu_ControlForm::GameDateText(2, 11, 0, 5), " 3月 12日 子时 5刻");
  EXPECT_EQ(Tzu_ControlForm::GameDateText(11, 0, 11, 0), "12月  1日 亥时 0刻");
  struct Fill {
    // The values are 64 bits wide because the product comes before the division: 2,000,000,000 *
    // 136 does not fit into 32 bits. It gives 129 after rounding down.
    int64_t current, maximum;
    int32_t width;
  } fills[] = {{0, 0, 136}, {5, 0, 136}, {50, 100, 136}, {200, 100, 136}, {2000000000, 2100000000, 136}, {0, 100, 31}};
  // 50 of 100 fills 68 of 136, and 200 of 100 stops at the full width. A maximum of 0 does not
  // divide: it is empty with a current value of 0 and full with any above it, as the 5 shows.
  const int32_t expected[] = {0, 136, 68, 136, 129, 0};
  for (std::size_t i = 0; i < std::size(fills); ++i)
    EXPECT_EQ(Tzu_ControlForm::BarFill(fills[i].current, fills[i].maximum, fills[i].width), expected[i]) << i;
  EXPECT_EQ(bar().GetConditionText(), "无");
  // The character window's resistance texts count as conditions.
  zu_InfoForm = std::make_unique<Tzu_InfoForm>();
  EXPECT_EQ(bar().GetConditionText(), "无");
  zu_InfoForm->ItemPoisonText = "抗毒";
  // Each condition is followed by a blank, also the last one, so the expected text ends with one.
  EXPECT_EQ(bar().GetConditionText(), "抗毒 ");
  zu_InfoForm.reset();
}

TEST_F(ControlBar, TheInformationLineShowsTheSceneThePositionWithItsOffsetsAndTheGameDate) {
  zu_SceneCtrl->ChangeScene(7000);
  EXPECT_EQ(bar().SceneName, "野外");
  // The position is shown with 400 added to x and 300 to y, so 1000 and 20 read as 1400 and 320.
  zu_SceneCtrl->WorldX = 1000;
  zu_SceneCtrl->WorldY = 20;
  // An hour has 8 quarters, a day 12 * 8 = 96 and a month 30 * 96 = 2880. The sum is 6821 and
  // stands for month 2, day 11, hour 0, quarter 5, all counted from 0.
  zu_SceneCtrl->SetGameTimeExact(2 * 2880 + 11 * 96 + 0 * 8 + 5);
  // The calendar fields are worked out from the time only here, so the bar would show the old date
  // without this call.
  zu_SceneCtrl->UpdateCalendar();
  canvas.Clear();
  bar().Paint();
  std::vector<std::string> texts;
  for (const TextCall &t : canvas.texts)
    texts.push_back(t.text);
  for (const char *wanted : {"野外", " 1400,  320", " 3月 12日 子时 5刻"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

// The bar's hints (the date over the clock, a vitals bar's label) are
// drawn only where no shown window above the bar holds the mouse, with
// itself or with a button that hangs outside it: under the resource radar's
// buttons, which stand below the radar over the clock, the date ran through
// them.
TEST_F(ControlBar, ItsHintsGiveWayToAWindowAboveTheMouse) {
  // The clock hangs on the second message window in view state 0 and on the bar otherwise. The
  // test takes the same base, so its mouse positions hit the clock in either state.
  const int32_t clockY = (bar().ChatViewState == 0 ? bar().SecondWindowTop() : bar().Top) - 42;
  const struct {
    const char *what;
    int32_t x, y;
    const char *drawn; // a part of the hint's text
    bool byButton;     // covered by a button below its window, not by the window
  } cases[] = {
      {"the clock's date under a window", bar().Left + 700, clockY + 5, "澜屿", false},
      {"the clock's date under a button", bar().Left + 700, clockY + 5, "澜屿", true},
      {"the first vitals bar under a window", bar().Left + 60, bar().Top - 90, "精 ", false},
  };
  // Draws the bar afresh and looks for a part of the hint in any text drawn. A part is enough,
  // since the full hint holds values that this test does not set.
  auto shows = [&](const char *part) {
    canvas.Clear();
    bar().Render(mh());
    return std::any_of(canvas.texts.begin(), canvas.texts.end(),
                       [&](const TextCall &t) { return t.text.find(part) != std::string::npos; });
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    mh().SetMousePos(c.x, c.y);
    EXPECT_TRUE(shows(c.drawn));
    Tzu_Form above;
    if (c.byButton) {
      // The window covers y - 100 to y - 40 and so misses the mouse. The button starts 90 below
      // its top and covers y - 10 to y + 10, and so only the button is under the mouse.
      above.SetBounds(c.x - 20, c.y - 100, 60, 60);
      auto *button = new Tzu_Button(&above);
      button->SetBounds(0, 90, 40, 20);
      button->Visible = true;
    } else {
      above.SetBounds(c.x - 20, c.y - 10, 60, 30);
    }
    mh().RegisterForm(&above);
    mh().SetFormVisible(&above, true);
    EXPECT_FALSE(shows(c.drawn));
    // Hidden, it covers nothing.
    mh().SetFormVisible(&above, false);
    EXPECT_TRUE(shows(c.drawn));
    // The window is a local of this loop, so the handler must forget it before it goes out of
    // scope.
    mh().UnregisterForm(&above);
  }
}

TEST_F(ControlBar, TheGhostHuntCounterShowsEvenWithoutItsFlag) {
  // HuntShown is left alone on purpose of the check: kind 4 draws its counter without it, while
  // kind 1 further down stays hidden.
  bar().HuntKind = 4;
  bar().HuntRemaining = 3;
  canvas.Clear();
  bar().Paint();
  bool shown = false;
  for (const TextCall &t : canvas.texts)
    shown = shown || t.text == "剩余鬼怪：3";
  EXPECT_TRUE(shown);
  bar().HuntKind = 1;
  canvas.Clear();
  bar().Paint();
  for (const TextCall &t : canvas.texts)
    EXPECT_NE(t.text, "剩余盗贼：3");
}

// The hunt counter stands clear of the clock's picture (66 above the clock's
// base: the second message window's top in chat view state 0, the bar's
// top otherwise), and so of the second window, in every state and for the
// ghost hunt (kind 4) as for the others; a large-font line is 24 high.
TEST_F(ControlBar, TheHuntCounterStandsAboveTheClock) {
  struct Case {
    uint8_t kind, state;
    const char *text;
  } cases[] = {{3, 0, "剩余黄金猪：1"},
               {3, 1, "剩余黄金猪：1"},
               {3, 2, "剩余黄金猪：1"},
               {4, 0, "剩余鬼怪：1"},
               {4, 1, "剩余鬼怪：1"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in state " + std::to_string(c.state));
    bar().HuntKind = c.kind;
    bar().HuntShown = 1;
    bar().HuntRemaining = 1;
    bar().ChatViewState = c.state;
    canvas.Clear();
    bar().Paint();
    // A value no drawn line can have, so the ASSERT after the loop tells a missing counter from a
    // wrongly placed one.
    int32_t y = -1000;
    for (const TextCall &t : canvas.texts)
      if (t.text == c.text)
        y = t.y;
    ASSERT_NE(y, -1000);
    const int32_t clockBase = c.state == 0 ? bar().SecondWindowTop() : bar().Top;
    // y is the upper edge of the text, so its lower edge y + 24 has to end at or above the clock's
    // picture.
    EXPECT_LE(y + 24, clockBase - 66);
    EXPECT_LE(y, bar().Top - 60);
  }
}

// The map number chooses the counter within battle kind 14: 211200 shows the count of killed NPCs
// and nothing else, 211400 the state of a turn.
TEST_F(ControlBar, EventCountersOfAContestMap) {
  BattleView b;
  b.exists = true;
  b.kind = 14;
  b.map = 211200;
  bar().NpcKillCount = 3;
  canvas.Clear();
  bar().DrawEventCountersFor(b);
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].text, "累积击杀的NPC数量:3");
  EXPECT_EQ(canvas.texts[0].font, kFontLarge);
  b.map = 211400;
  bar().Phase = 1;
  bar().Turn = 2;
  bar().TurnStart = zu_NowTime;
  // A mark of 1 in the first place is drawn as 摇. The texts are compared by their place in drawing
  // order, so anything drawn ahead of them would shift these indexes.
  bar().SlotMarks[0][0] = 1;
  canvas.Clear();
  bar().DrawEventCountersFor(b);
  ASSERT_GE(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[1].text, "摇");
  EXPECT_EQ(canvas.texts[2].text, "0");
}

// The kill counters of the killing battles and the places of the ranked
// battles: which battles show them, where, and how empty entries and empty
// places read.
TEST_F(ControlBar, KillCountersAndContestPlacesByBattleKindAndMap) {
  zu_Role->KillValue = 7;
  zu_Role->KillEntries[0] = {"阿飞", 3};
  // Entry 1 is left empty between two filled ones, so the expected lines show how each battle kind
  // treats a gap.
  zu_Role->KillEntries[2] = {"Lina", 1};
  zu_Role->SchoolKillEntries[0] = {25, 4};
  zu_Role->SchoolKillEntries[1] = {9999, 2}; // a school the table does not know
  Tzu_StageCtrl::TContestPlaces &cp = zu_StageCtrl->ContestPlaces;
  cp.places[0] = {20001, 1, "阿飞", 12};
  cp.places[1] = {20003, 0, "旧名", 99}; // not held: its name and value are not shown
  cp.places[2] = {20002, 1, "Lina", 5};
  cp.ownValue = 9;
  struct Line {
    int32_t x, y;
    std::string text;
  };
  // Kind 5 leaves out empty entries but keeps rank and place: Lina stays number 3, two steps of 14
  // below 214, at 242. Kind 25 draws all five places and shows empty ones as ": 0". A school with
  // an unknown number has no name but keeps its count.
  const std::vector<Line> kind5 = {{700, 14, "人斩值:7"}, {600, 214, "1. 阿飞: 3"}, {600, 242, "3. Lina: 1"}};
  const std::vector<Line> kind25 = {{700, 14, "人斩值:7"},      {650, 214, "1. 阿飞: 3"}, {650, 228, "2. : 0"},
                                    {650, 242, "3. Lina: 1"},   {650, 256, "4. : 0"},     {650, 270, "5. : 0"},
                                    {650, 364, "1. 逍遥派: 4"}, {650, 378, "2. : 2"},     {650, 392, "3. : 0"},
                                    {650, 406, "4. : 0"},       {650, 420, "5. : 0"}};
  const std::vector<Line> kind28 = {
      {10, 5, "第1名:阿飞(12)"}, {10, 21, "第2名:从缺"}, {10, 37, "第3名:Lina(5)"}, {10, 53, "自 己:9"}};
  // The maps are tried at both edges. Kind 5 draws from 9606 to 9613 and kind 28 from 1739000 to
  // 1739600, with both ends included. Kind 25 draws on either map given.
  const struct {
    int32_t kind, map;
    std::vector<Line> lines;
  } cases[] = {
      {5, 9606, kind5},   {5, 9613, kind5},      {5, 9605, {}},         {5, 9614, {}},     {25, 0, kind25},
      {25, 9606, kind25}, {28, 1739000, kind28}, {28, 1739600, kind28}, {28, 1738999, {}}, {28, 1739601, {}},
  };
  for (const auto &c : cases) {
    BattleView b;
    b.exists = true;
    b.kind = c.kind;
    b.map = c.map;
    canvas.Clear();
    bar().DrawEventCountersFor(b);
    // The number of lines has to agree before they are compared one by one, or the loop would read
    // beyond the texts drawn. An empty list proves that nothing at all was drawn.
    ASSERT_EQ(canvas.texts.size(), c.lines.size()) << c.kind << " " << c.map;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const TextCall &t = canvas.texts[i];
      EXPECT_EQ(t.text, c.lines[i].text) << c.kind << " " << c.map;
      EXPECT_EQ(t.x, c.lines[i].x) << t.text;
      EXPECT_EQ(t.y, c.lines[i].y) << t.text;
      EXPECT_EQ(t.font, kFontSmall) << t.text;
      EXPECT_EQ(t.fontColor, 0xFFE0) << t.text;
      EXPECT_EQ(t.style, 1) << t.text << " is outlined";
    }
  }
}

TEST_F(ControlBar, HidingTheSlotRowsHidesTheirButtonsAndMovesTheToggle) {
  bar().ToggleSlotRows();
  EXPECT_FALSE(bar().CommandButtons[0]->Visible);
  EXPECT_FALSE(bar().ShortcutSlots[0]->Visible);
  // The toggle moves down from -139 to -53 while the rows are hidden, taking up the space they
  // left, and goes back with them.
  EXPECT_EQ(bar().RowsToggleButton->Top, -53);
  // Showing the whole bar must not bring back the rows the player has hidden; only the toggle does
  // that.
  bar().SetVisible(true);
  EXPECT_FALSE(bar().CommandButtons[0]->Visible);
  bar().ToggleSlotRows();
  EXPECT_TRUE(bar().CommandButtons[0]->Visible);
  EXPECT_EQ(bar().RowsToggleButton->Top, -139);
}

} // namespace

namespace zu::test {
namespace {

// The skill progress line reads the own character's base life skills and its
// advanced life-skill records.
TEST_F(HudTest, SkillProgressReadsTheOwnLifeSkillRecords) {
  // The two kinds of record are set with different numbers, so a reader that took the wrong table
  // or the wrong field would be noticed.
  zu_Role->LifeSkills[3] = {12, 345};
  zu_Role->HighLifeSkills[15].Level = 300;
  zu_Role->HighLifeSkills[15].Exp = 9876;
  EXPECT_EQ(OwnBaseSkill(3).level, 12);
  EXPECT_EQ(OwnBaseSkill(3).value, 345);
  EXPECT_EQ(OwnLifeSkill(15).level, 300);
  EXPECT_EQ(OwnLifeSkill(15).value, 9876);
  // Valid base skills are 0 to 10 and life skills 0 to 15. An index beyond them, or -1, answers
  // level 0 and does not read past the records.
  EXPECT_EQ(OwnBaseSkill(11).level, 0) << "outside the eleven records";
  EXPECT_EQ(OwnLifeSkill(16).level, 0) << "outside the sixteen records";
  EXPECT_EQ(OwnLifeSkill(-1).level, 0);
}

} // namespace
} // namespace zu::test
