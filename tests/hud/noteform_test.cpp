// The chat window: the system line's queue and marquee, wrapping, links and
// the two stores of the chat history.
#include <algorithm>
#include <string>

#include "base/chat_out.h"
#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/chat/noteform_lines.h"
#include "hud_fixture.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "support/scoped_value.h"

using namespace zu;
using namespace zu::test;

namespace {

class NoteForm : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    AddItem(12001, "青钢剑");
  }
  // An in-text item link: the 0 byte, item id, value and extra byte.
  static std::string Link(uint16_t id, uint16_t value = 1, uint8_t extra = 0) {
    std::string s(1, '\0');
    s += static_cast<char>(id & 0xFF);
    s += static_cast<char>(id >> 8);
    s += static_cast<char>(value & 0xFF);
    s += static_cast<char>(value >> 8);
    s += static_cast<char>(extra);
    return s;
  }
  // Draws the system line once and returns what it drew.
  std::vector<TextCall> SystemLineDrawn() {
    canvas.Clear();
    note().DrawSystemLineOnTop();
    return canvas.texts;
  }
};

TEST_F(NoteForm, NoticesQueuedTogetherStartAtTheRightEdgeThenFollowAfterSixBlanks) {
  note().AddSystemLine("一", 0);
  note().AddSystemLine("b", 1);
  note().AddSystemLine("c", 2);
  ASSERT_EQ(note().SystemQueue.size(), 3u);
  EXPECT_EQ(note().SystemQueue[0].LeadIn(), 31);
  EXPECT_EQ(note().SystemQueue[1].LeadIn(), 6);
  EXPECT_EQ(note().SystemQueue[2].LeadIn(), 6);
  EXPECT_EQ(note().SystemQueue[1].Colour(), 1);
  EXPECT_THROW(note().AddSystemLine("x", 5), ERangeError);
}

// The input script's line waits count the lines of a text that come into
// view: a second line of the same text counts as it comes in, straight
// after the first, while looking again at one line counts it once.
TEST_F(NoteForm, LinesOfOneTextAreCountedOnceEachAsTheyComeIntoView) {
  TSystemLineSightings seen;
  auto &queue = note().SystemQueue;
  EXPECT_EQ(seen.Look(queue, "得到", ""), 0u);
  note().AddSystemLine("得到金钱100", 0);
  note().AddSystemLine("得到金钱100", 0);
  note().AddSystemLine("别的话", 0);
  note().AddSystemLine("得到木材", 0);
  EXPECT_EQ(seen.Look(queue, "得到", ""), 1u);
  EXPECT_EQ(seen.Look(queue, "得到", ""), 1u);
  const uint64_t expected[] = {2, 2, 3};
  for (uint64_t n : expected) {
    queue.erase(queue.begin());
    EXPECT_EQ(seen.Look(queue, "得到", ""), n);
  }
  EXPECT_EQ(seen.Look(queue, "", ""), 3u);
}

// A flood of notices (far faster than the line scrolls) keeps the queue at
// its limit: the entry that scrolls stays, the newest wait behind it.
TEST_F(NoteForm, AFloodOfNoticesKeepsTheScrollingOneAndTheNewest) {
  for (int i = 0; i < 5000; ++i)
    note().AddSystemLine("line " + std::to_string(i), 0);
  ASSERT_EQ(note().SystemQueue.size(), kMarqueeQueueLimit);
  EXPECT_EQ(note().SystemQueue.front().text, "line 0");
  EXPECT_EQ(note().SystemQueue[1].text, "line " + std::to_string(5000 - kMarqueeQueueLimit + 1));
  EXPECT_EQ(note().SystemQueue.back().text, "line 4999");
}

TEST_F(NoteForm, TheLineStepsAfterTheIntervalAndDoubleByteCharactersTakeTwice) {
  note().AddSystemLine("中a", 0);
  note().ScrollPos = 31; // the lead-in has scrolled out; the head is at "中"
  Advance(150);
  note().StepSystemLine();
  EXPECT_EQ(note().ScrollPos, 31); // a double-byte character waits 200 ms
  Advance(51);
  note().StepSystemLine();
  EXPECT_EQ(note().ScrollPos, 33);
  Advance(100);
  note().StepSystemLine();
  EXPECT_EQ(note().ScrollPos, 33);
  Advance(1);
  note().StepSystemLine();
  EXPECT_TRUE(note().SystemQueue.empty()); // "a" went and the entry with it
}

TEST_F(NoteForm, DrawingTheLineLeavesItWhereItStandsAndItStepsWhereItShows) {
  note().AddSystemLine("ab", 0);
  note().ScrollPos = 31; // the lead-in has scrolled out
  const int32_t at = note().ScrollPos;
  Advance(500);
  EXPECT_FALSE(SystemLineDrawn().empty());
  EXPECT_FALSE(SystemLineDrawn().empty());
  EXPECT_EQ(note().ScrollPos, at); // a frame composed twice shows it twice in one place
  note().StepSystemLine();
  EXPECT_EQ(note().ScrollPos, at + 1);
  // On top of the windows it always shows; in the window's background only
  // while the window is shown among the registered ones.
  note().BackgroundMode = false;
  EXPECT_TRUE(note().SystemLineStepsWithFrame(false));
  note().BackgroundMode = true;
  note().Visible = true;
  EXPECT_TRUE(note().SystemLineStepsWithFrame(true));
  EXPECT_FALSE(note().SystemLineStepsWithFrame(false));
  note().Visible = false;
  EXPECT_FALSE(note().SystemLineStepsWithFrame(true));
}

TEST_F(NoteForm, ALongQueueMovesOneCharacterPerFrame) {
  for (int i = 0; i < 23; ++i)
    note().AddSystemLine("x", 0);
  note().ScrollPos = static_cast<int32_t>(note().SystemQueue[0].LeadIn());
  Advance(101);
  note().StepSystemLine();
  EXPECT_EQ(note().SystemQueue.size(), 22u);
  EXPECT_EQ(note().StepInterval, 0);
  Advance(1);
  note().StepSystemLine();
  EXPECT_EQ(note().ScrollPos, 1);
}

TEST_F(NoteForm, WithTheDisplaySwitchOffNoticesScrollUnseenAndKind12LinesHide) {
  zu_GameSet->options[83 - 60] = 0;
  note().AddSystemLine("x", 0);
  EXPECT_TRUE(SystemLineDrawn().empty());
  note().AddChatLine("系统讯息: 甲", 12, -1, 1);
  note().AddChatLine("乙", 2, -1, 1);
  canvas.Clear();
  note().Paint();
  ASSERT_FALSE(canvas.texts.empty());
  EXPECT_EQ(canvas.texts[0].text, "乙");
  EXPECT_EQ(canvas.texts[0].y, note().RowTop(0)); // the hidden line takes no row
  zu_GameSet->options[83 - 60] = 1;
  EXPECT_FALSE(SystemLineDrawn().empty());
}

TEST_F(NoteForm, ALongMessageWrapsIntoLinesThatNeverSplitACharacter) {
  // 10 bytes of Latin letters, then 20 double-byte characters: the cut at 31
  // would split the character at bytes 30..31, so the first line has 30.
  std::string text = "abcdefghij";
  for (int i = 0; i < 20; ++i)
    text += "字";
  note().AddChatLine(text, 3, 20001, 1);
  ASSERT_EQ(note().LineCount, 2);
  EXPECT_EQ(note().DisplayLines[0].size(), 30u);
  EXPECT_EQ(note().DisplayLines[1].substr(0, 4), "    ");
  EXPECT_EQ(note().DisplayLines[1].substr(4), text.substr(30));
  EXPECT_EQ(note().LineRecords[0].sender, 20001);
  EXPECT_EQ(note().LineRecords[1].sender, -1);
  EXPECT_EQ(note().LineRecords[1].messageIndex, 0);
  EXPECT_EQ(note().MessageTexts[0], text);
}

TEST_F(NoteForm, ALinkAtTheWrapPointMovesWholeToTheNextLine) {
  const std::string text = std::string(26, 'a') + Link(12001) + "bbbb";
  note().AddChatLine(text, 1, -1, 0);
  ASSERT_EQ(note().LineCount, 2);
  EXPECT_EQ(note().DisplayLines[0], std::string(26, 'a'));
  EXPECT_EQ(note().DisplayLines[1], "    【青钢剑】bbbb");
  EXPECT_EQ(note().LineLinks[1][0].text, "【青钢剑】");
  EXPECT_EQ(note().LineLinks[1][0].xOffset, 4 * 8);
  EXPECT_EQ(note().LineLinks[1][0].itemId, 12001);
}

TEST_F(NoteForm, OnlyReceivedLinksAreShownWhenAsked) {
  std::string block = std::string(1, '\1') + Link(12001, 7, 3).substr(1);
  std::size_t used = 0;
  ASSERT_TRUE(note().StoreReceivedLinks(block, used));
  EXPECT_EQ(used, 6u);
  note().AddChatLine("x" + Link(12001, 7, 3) + "y" + Link(12001, 8, 3) + "z", 1, -1, 1);
  EXPECT_EQ(LastChatLine(), "x【青钢剑】yz");
  // A block claiming more links than it holds, or more than five, is refused.
  EXPECT_FALSE(note().StoreReceivedLinks(std::string("\2") + std::string(5, '\1'), used));
  EXPECT_FALSE(note().StoreReceivedLinks(std::string("\6") + std::string(30, '\1'), used));
  EXPECT_EQ(note().ReceivedLinkCount, 0);
}

TEST_F(NoteForm, MalformedLinksNeitherCrashNorShowTheirBytes) {
  note().AddChatLine("abc" + Link(12001).substr(0, 3), 1, -1, 0); // cut short
  EXPECT_EQ(LastChatLine(), "abc");
  note().AddChatLine("k" + Link(40000) + "z", 1, -1, 0); // no record
  EXPECT_EQ(note().LineLinks[static_cast<std::size_t>(note().LineCount - 1)][0].text, "");
}

TEST_F(NoteForm, ALinkTooLongForAnyLineEndsTheWrapping) {
  AddItem(12002, "一把名字长得不可思议以至于一行都放不下的剑");
  note().AddChatLine("x" + std::string(30, 'y') + Link(12002) + "tail", 1, -1, 0);
  EXPECT_LE(note().LineCount, 3);
  EXPECT_NE(LastChatLine().find("tail"), std::string::npos);
}

TEST_F(NoteForm, The201stLinePushesOutTheOldestAndTheViewFollowsOnlyAtTheEnd) {
  for (int i = 0; i < 200; ++i)
    note().AddChatLine("line" + std::to_string(i), 2, -1, 1);
  EXPECT_EQ(note().TopLine, 200 - note().VisibleRows);
  note().AddChatLine("line200", 2, -1, 1);
  EXPECT_EQ(note().LineCount, 200);
  EXPECT_EQ(note().DisplayLines.front(), "line1");
  EXPECT_EQ(note().MessageTexts[199], "line200");
  EXPECT_EQ(note().LineRecords[199].messageIndex, 199);
  note().ScrollUp();
  const int32_t top = note().TopLine;
  note().AddChatLine("line201", 2, -1, 1);
  EXPECT_EQ(note().TopLine, top);
}

TEST_F(NoteForm, TheModeButtonAlternatesPlainAndAnnouncementsInABattle) {
  zu_SceneCtrl->Kind = 2;
  std::vector<int> modes;
  for (int i = 0; i < 4; ++i) {
    note().CycleMode();
    modes.push_back(note().Mode);
  }
  EXPECT_EQ(modes, (std::vector<int>{3, 1, 3, 1}));
  EXPECT_FALSE(note().BackgroundMode);
  zu_SceneCtrl->Kind = 0;
  note().CycleMode();
  EXPECT_EQ(note().Mode, 2);
  EXPECT_TRUE(note().BackgroundMode);
}

TEST_F(NoteForm, KindsAreDrawnInTheirColoursAndStyles) {
  note().AddChatLine("slot", 1, -1, 1);
  note().AddChatLine("plain", 2, -1, 1);
  note().AddChatLine("announce", 10, -1, 1);
  note().AddChatLine("boxed", 14, -1, 1);
  canvas.Clear();
  note().Paint();
  ASSERT_GE(canvas.texts.size(), 4u);
  EXPECT_EQ(canvas.texts[0].fontColor, zu_GameSet->colours[0]);
  EXPECT_EQ(canvas.texts[1].fontColor, 0xFFE0);
  EXPECT_EQ(canvas.texts[2].style, 1);
  EXPECT_EQ(canvas.texts[2].backColor, 0xF800);
  EXPECT_FALSE(canvas.texts[2].transparent);
  EXPECT_EQ(canvas.texts[3].fontColor, 0xFFE0);
  EXPECT_EQ(canvas.texts[3].backColor, 0x001F);
  EXPECT_THROW(note().AddChatLine("x", 17, -1, 1), ERangeError);
}

TEST_F(NoteForm, ClearingEmptiesTheHistoryAndSaysSo) {
  note().AddChatLine("a", 1, -1, 1);
  note().ClearAndNotify();
  EXPECT_EQ(note().LineCount, 0);
  EXPECT_EQ(note().MessageCount, 0);
  EXPECT_EQ(LastSystemText(), "荧幕对话清除");
}

TEST_F(NoteForm, ResizingByEitherBandKeepsWithinItsLimits) {
  note().ResizeEdge = 2;
  note().ResizeTo(note().Top + 200);
  EXPECT_EQ(note().Height, 378 - (64 + 368 - (64 + 200)));
  EXPECT_EQ(note().VisibleRows, (note().Height - 44) / 16);
  const int32_t h = note().Height;
  note().ResizeTo(note().Top + 50); // too short: refused
  EXPECT_EQ(note().Height, h);
  note().ResizeEdge = 1;
  note().ResizeTo(100);
  EXPECT_EQ(note().Top, 100);
  EXPECT_EQ(note().Height, 378 - 36);
}

TEST_F(NoteForm, ADoubleClickOnASenderMakesItTheWhisperTarget) {
  note().AddChatLine("<全>阿飞: hi", 1, 20001, 1);
  mh().SetMousePos(note().Left + 30, note().RowTop(0) + 3);
  note().DblClick();
  EXPECT_EQ(bar().WhisperTarget, 20001);
  EXPECT_EQ(bar().Channel(), chWhisper);
}

TEST_F(NoteForm, BookItemsMapToTheirSkillRecords) {
  EXPECT_EQ(SkillIndexOfBookItem(63182), 5);
  EXPECT_EQ(SkillIndexOfBookItem(63182 + 110 + 70 + 3), 0);
  EXPECT_EQ(SkillIndexOfBookItem(63182 + 220 + 100 + 9), 10);
  EXPECT_EQ(SkillIndexOfBookItem(63181), 0);
  EXPECT_EQ(SkillIndexOfBookItem(63182 + 330), 0);
}

TEST_F(NoteForm, AHoveredLinkShowsItsItemTooltipOnce) {
  Tzu_ItemInfoForm tip;
  zu_ItemInfoForm = &tip;
  note().LineLinks[3][1] = {"【青钢剑】", 12001, 7, 2, 40};
  note().HoveredLinkLine = 3;
  note().HoveredLinkSlot = 1;
  note().LinkHovered = true;
  note().TooltipArmed = true;
  mh().MouseY = 300;
  note().Paint();
  EXPECT_EQ(tip.ItemId, 12001);
  EXPECT_EQ(tip.Value, 7);
  EXPECT_EQ(tip.Quality, 2);
  // Centred right of the link: the window's width, the link's offset and
  // its text length in bytes.
  const int32_t centreX = note().Width + 40 + static_cast<int32_t>(std::string("【青钢剑】").size());
  EXPECT_EQ(tip.Left, std::clamp(centreX - tip.Width / 2, 20, 780 - tip.Width));
  EXPECT_EQ(tip.Top, 300 - tip.Height / 2);
  EXPECT_FALSE(note().TooltipArmed);
  tip.ItemId = 0;
  note().Paint();
  EXPECT_EQ(tip.ItemId, 0) << "the tooltip shows once per hover";
}

} // namespace

TEST_F(NoteForm, FriendsArrivingAndLeavingAreAnnouncedOthersAreNot) {
  zu_GameSet->friendNames = {"阿飞", "掌门"};
  AddPlayer(150, "掌门");
  note().AnnounceFriendPresence(20001, 1);
  EXPECT_EQ(LastSystemText(), "好友：阿飞  上线罗！");
  // Forgetting a known friend announces the departure before the name goes.
  zu_PlayerManager->RemovePlayer(20001);
  EXPECT_EQ(LastSystemText(), "好友：阿飞  下线罗！");
  const std::size_t before = note().SystemQueue.size();
  note().AnnounceFriendPresence(20002, 1); // known, not a friend
  note().AnnounceFriendPresence(20001, 1); // a friend's name, no longer known
  note().AnnounceFriendPresence(150, 1);   // game-master ids stay quiet
  EXPECT_EQ(note().SystemQueue.size(), before);
}

TEST_F(NoteForm, SpeechTextsShowOnlyTheLinksTheChatWindowReceived) {
  std::string block = std::string(1, '\1') + Link(12001, 7, 3).substr(1);
  std::size_t used = 0;
  ASSERT_TRUE(note().StoreReceivedLinks(block, used));
  const std::string text = "x" + Link(12001, 7, 3) + "y" + Link(12001, 8, 3) + "z";
  EXPECT_EQ(FormatItemLinks(text, true), "x【青钢剑】yz");
  EXPECT_EQ(FormatItemLinks(text, false), "x【青钢剑】y【青钢剑】z");
}

namespace zu::test {
namespace {

// A life skill just raised shows its level and the share of the level's
// experience on the progress line, read from the own advanced life skills.
TEST_F(HudTest, TheRaisedLifeSkillShowsItsLevelAndShare) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  mox_HighLevelSkill->raisedSkill = 2; // record 1
  mox_HighLevelSkill->raisedTime = zu_NowTime;
  zu_Role->HighLifeSkills[1].Level = 6;
  zu_Role->HighLifeSkills[1].Exp = 500; // (6 + 4)^2 x 10 = 1000 per level: 50%
  canvas.Clear();
  zu_NoteForm->Paint();
  const auto shown = [&](const std::string &t) {
    return std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const auto &x) { return x.text == t; });
  };
  EXPECT_TRUE(shown("  6"));
  EXPECT_TRUE(shown("50%"));
  mox_HighLevelSkill.reset();
}

// The practised-skill selector of the own character picks the record the
// progress line shows: base, advanced life or secondary skill.
TEST_F(HudTest, ThePractisedSkillSelectorPicksTheRecordShown) {
  zu_Role->LifeSkills[2] = {7, 1234};
  zu_Role->HighLifeSkills[3].Level = 6;
  zu_Role->HighLifeSkills[3].Exp = 250; // 25% of the 1000 of level 6
  zu_Role->SecondLifeSkills[10] = {12, 98765};
  struct Case {
    uint8_t selector;
    std::string level, value;
  };
  const Case cases[] = {
      {3, "  7", "1234"},    // base skill 2
      {103, "  6", "25%"},   // advanced life skill 3
      {211, " 12", "98765"}, // secondary skill 10
      {0, "", ""},           // none: no line
  };
  for (const Case &c : cases) {
    zu_Role->PractisedSkill = c.selector;
    canvas.Clear();
    zu_NoteForm->Paint();
    const auto shown = [&](const std::string &t) {
      return std::any_of(canvas.texts.begin(), canvas.texts.end(), [&](const auto &x) { return x.text == t; });
    };
    EXPECT_EQ(shown("Lv   /"), c.selector != 0) << int(c.selector);
    if (c.selector != 0) {
      EXPECT_TRUE(shown(c.level)) << int(c.selector);
      EXPECT_TRUE(shown(c.value)) << int(c.selector);
    }
  }
  zu_Role->PractisedSkill = 0;
}

} // namespace
} // namespace zu::test

TEST_F(NoteForm, LinesPrintedThroughTheChatInterfaceReachTheShownWindowAndStopWithIt) {
  PrintSystemLine("负重不足", 0);
  PrintChatLine("你好", 7, -1, 0);
  SystemNote("内力不足");
  ASSERT_EQ(note().systemLines.size(), 2u);
  EXPECT_EQ(note().systemLines[0].text, "负重不足");
  EXPECT_EQ(note().systemLines[1].text, "内力不足");
  ASSERT_EQ(note().chatLines.size(), 1u);
  EXPECT_EQ(note().chatLines[0].kind, 7);
  EXPECT_THROW(PrintSystemLine("x", 5), ERangeError);
  {
    const ScopedValue<Tzu_NoteForm *> none(zu_NoteForm, nullptr);
    PrintSystemLine("无人接收", 0); // no chat window shown: dropped
  }
  EXPECT_EQ(note().systemLines.size(), 2u);
}
