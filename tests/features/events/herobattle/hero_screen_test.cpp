/*
 * Drives the hero battle window with clicks, keys and messages and checks its state, the system
 * lines and the requests it queues. A request starts with byte 209 and a sub code, followed by its
 * fields. Sent() hands out what was queued and empties the queue, so an empty result means that
 * nothing was sent since the last call. The cooldowns run on zu_NowTime, which the tests set by
 * hand.
 */
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/errors.h"
#include "gui/gui_hooks.h"
#include "hero_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Opens the window before the seats are filled, so that the roster reaches it and loads the own
// hero's skills. The clock starts at 100000, far beyond the 10 second cooldowns of the hero file,
// so a skill never used is ready. The last Sent() drops whatever the setup queued. The pointer w
// is only borrowed: the base TearDown closes the window.
class HeroScreen : public HeroBattleTest {
protected:
  void SetUp() override {
    HeroBattleTest::SetUp();
    Connect();
    zu_NowTime = 100000;
    w = OpenHeroBattleScreen();
    SeatTwo();
    Sent();
  }
  void TearDown() override {
    zu_NowTime = 0;
    HeroBattleTest::TearDown();
  }
  Tvex_Warkind_19_Form *w = nullptr;
};

} // namespace

TEST_F(HeroScreen, TheRosterShowsTheOwnSeatAndLoadsItsSkills) {
  EXPECT_EQ(w->shownSeat, 1);
  EXPECT_EQ(w->ownSeat, 1);
  EXPECT_EQ(w->commandMode, 0);
  EXPECT_TRUE(w->OwnHeroShown());
  // Hero 2 starts its skills after the four of hero 1, so its skill 2 has id 4084.
  EXPECT_EQ(w->skillSlots[2].skillId, 4078 + 4 + 2);
  EXPECT_EQ(w->skillSlots[2].manaCost, 20);
  EXPECT_EQ(w->skillSlots[4].skillKind, 1);
  w->LoadSkillLevel(3, 4);
  // The required level is 2 x 4 - 1 = 7 for level 4. There are four skills, so slot 5 is refused.
  EXPECT_EQ(w->skillSlots[3].requiredLevel, 7);
  EXPECT_THROW(w->LoadSkillLevel(5, 1), ERangeError);
}

TEST_F(HeroScreen, ACooldownRefusesUpToItsLastMillisecond) {
  zu_Role->SpecialWar = 1;
  f().Players[0].GoAhead = 1;
  EXPECT_TRUE(w->CanCastNow(1));
  w->NoteSkillUsed(4078 + 4 + 1);
  EXPECT_EQ(w->skillSlots[1].lastUse, 100000u);
  zu_NowTime = 110000;
  // The file's cooldown of 10 means 10000 ms. Used at 100000, the skill is still refused at
  // exactly 110000 and free one millisecond later.
  EXPECT_FALSE(w->CanCastNow(1));
  zu_NowTime = 110001;
  EXPECT_TRUE(w->CanCastNow(1));
  f().Players[0].GoAhead = 0;
  // The cooldown is over here, so it is the cleared GoAhead that refuses.
  EXPECT_FALSE(w->CanCastNow(1));
}

TEST_F(HeroScreen, ManaIsCheckedWithItsLine) {
  HeroSeats[1].setMana(19);
  EXPECT_FALSE(w->HasManaFor(2));
  EXPECT_EQ(LastLine(), "内力不足,无法使用");
  // Skill 2 costs 10 x 2 = 20 mana, and having exactly that much is enough.
  HeroSeats[1].setMana(20);
  EXPECT_TRUE(w->HasManaFor(2));
}

TEST_F(HeroScreen, ItemsAreUsedByClickUnlessTheirCountIsFull) {
  HeroSeats[1].setItem(1, 3001, 2);
  // 199 is the full count: the click on slot 5 sends nothing, though the slot holds an item.
  HeroSeats[1].setItem(5, 3002, 199);
  w->LeftDown(0, 520, 500); // slot 1
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], BytesOf({209, 6, 1}) + U16(3001) + I32(kOwnId));
  w->LeftDown(0, 556, 550); // slot 5
  EXPECT_TRUE(Sent().empty());
  HeroSeats[1].setItem(2, 32229, 1);
  w->LeftDown(0, 556, 500);
  // Item 32229 needs a target first. The click only remembers its slot and asks for the small map;
  // the request waits for that click.
  EXPECT_EQ(w->teleportSlot, 2);
  EXPECT_EQ(w->commandMode, 2);
  EXPECT_EQ(LastLine(), "请点选「小地图」");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroScreen, DroppingLooksForAFreeCellUpAndLeft) {
  HeroSeats[1].setItem(4, 3001, 3);
  w->dropCount = 3;
  f().Cell(20, 20).GroundItem = 9;
  f().Cell(19, 19).GroundItem = 9;
  w->ConfirmDropItem(true, 3001);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The own fighter stands on (20, 20). That cell and (19, 19) are taken, so the search, one row
  // up and one column left at a time, ends at (18, 18).
  EXPECT_EQ(sent[0], BytesOf({209, 5, 4}) + U16(3001) + U16(18) + U16(18));
  // With these cells the six from (20, 20) to (15, 15) are all taken. The search then gives up and
  // nothing is sent.
  for (int k = 2; k <= 5; ++k)
    f().Cell(20 - k, 20 - k).GroundItem = 9;
  w->ConfirmDropItem(true, 3001);
  EXPECT_TRUE(Sent().empty());
  w->ConfirmDropItem(false, 3001);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroScreen, LearningNeedsTheLevelAndFreePoints) {
  HeroSeats[1].setFreePoints(0);
  w->HandleKey('O');
  EXPECT_EQ(w->learnMode, 0);
  HeroSeats[1].setFreePoints(1);
  w->HandleKey('O');
  EXPECT_EQ(w->learnMode, 1);
  // Level 3: skill 1 (level 1 needs 1) is learnt, not one whose level needs more.
  w->LoadSkillLevel(2, 3); // needs level 5
  w->HandleKey('D');
  EXPECT_TRUE(Sent().empty());
  // A refused skill keeps the learn mode open, so another key can follow at once; a request sent
  // closes it.
  EXPECT_EQ(w->learnMode, 1);
  w->HandleKey('S');
  EXPECT_EQ(Sent(), std::vector<std::string>{BytesOf({209, 11, 1})});
  EXPECT_EQ(w->learnMode, 0);
  w->HandleKey('O');
  // 15 all-stat points are the limit: at 15 only the line comes, at 14 the request goes out with
  // pick 5.
  HeroSeats[1].setAllStatPoints(15);
  w->HandleKey('I');
  EXPECT_EQ(LastLine(), "「全能力」投点已达上限！");
  EXPECT_TRUE(Sent().empty());
  w->HandleKey('O');
  HeroSeats[1].setAllStatPoints(14);
  w->HandleKey('I');
  EXPECT_EQ(Sent(), std::vector<std::string>{BytesOf({209, 11, 5})});
}

TEST_F(HeroScreen, AWatchedSeatTakesNoCommands) {
  // Seat 8 is only watched. Its free points and item would allow both commands if the seat were
  // the own one.
  w->shownSeat = 8;
  HeroSeats[8].setFreePoints(3);
  w->HandleKey('O');
  EXPECT_EQ(w->learnMode, 0);
  HeroSeats[8].setItem(1, 3001, 1);
  w->LeftDown(0, 520, 500);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(HeroScreen, TheAttackKeyIsIgnoredOnTheSecondGroupOfMaps) {
  zu_ManManager->slots[0]->Scene = 17011;
  w->HandleKey('A');
  EXPECT_NE(w->commandMode, 1);
  zu_ManManager->slots[0]->Scene = 17001;
  w->HandleKey('A');
  EXPECT_EQ(w->commandMode, 1);
  w->HandleKey('B');
  EXPECT_EQ(w->commandMode, 2);
}

TEST_F(HeroScreen, StatusIconsKeepTheirPlacesAndKindTwoSetsEffectFlags) {
  // The block holds 72 / 6 = 12 entries of kind, 16-bit number and value; put counts them from 1.
  std::string block(72, '\0');
  auto put = [&](int e, uint8_t kind, uint16_t number, uint8_t value) {
    block[static_cast<size_t>(6 * (e - 1))] = static_cast<char>(kind);
    SetU16LE(block.data() + 6 * (e - 1) + 1, number);
    block[static_cast<size_t>(6 * (e - 1) + 3)] = static_cast<char>(value);
  };
  put(3, 1, 4078 + 7, 0);
  put(5, 2, 500, 12);
  put(6, 2, 32300, 13);
  Hero(U8(6) + I32(kOwnId) + block);
  // A kind 1 icon is the number less 4078, here 7. It stays at place 3 although places 1 and 2 are
  // empty.
  EXPECT_EQ(w->statusIcons[3], 7);
  EXPECT_EQ(w->statusIcons[1], 0);
  EXPECT_EQ(f().Players[0].HeroStatus[12], 1);
  EXPECT_EQ(f().Players[0].HeroStatus[13], 0);
  // The value indexes the fighter's status flags, whose last number is 74, so 75 is refused.
  put(7, 2, 501, 75);
  EXPECT_THROW(Hero(U8(6) + I32(kOwnId) + block), ERangeError);
}

TEST_F(HeroScreen, TeamMarksTruncateTowardZero) {
  Hero(U8(44) + I32(kMateId) + U16(19) + U16(0) + U8(1));
  const TVex_TeamMark &m = w->teamMarks[1];
  EXPECT_EQ(m.map, 17001);
  // -2580 / 40 is -64.5, which C++ cuts to -64 and so gives 655; rounding down would give 654.
  EXPECT_EQ(m.screenX, -2580 / 40 + 719); // 655
  EXPECT_EQ(m.screenY, 119);
  Hero(U8(44) + I32(kMateId) + U16(30) + U16(50) + U8(2));
  EXPECT_EQ(w->teamMarks[1].screenX, (60 * 50 - 2820) / 39 + 729);
  EXPECT_EQ(w->teamMarks[1].screenY, (50 * 30 - 800) / 81 + 69);
  // The second mark of the same role replaces its first one instead of taking the next place.
  EXPECT_EQ(w->teamMarks[2].roleId, 0);
}

TEST_F(HeroScreen, TheChatHistoryWrapsBothWays) {
  w->PreviousHistoryLine();
  // The history has 20 places, 0 to 19, so one step back from 0 lands on 19 and one step on
  // returns to 0.
  EXPECT_EQ(w->historyIndex, 19);
  w->NextHistoryLine();
  EXPECT_EQ(w->historyIndex, 0);
  EXPECT_THROW(w->SelectChannel(9), ERangeError);
}

TEST_F(HeroScreen, IdleFieldClicksWatchAHeroAndARightClickShowsTheOwnAgain) {
  // Mode 2 is the idle mode, in which a left click on a fighter's cell watches his seat. The mouse
  // cell is set to the mate's cell (22, 24).
  w->commandMode = 2;
  f().PlayerCount = 2;
  f().MouseCellY = 22;
  f().MouseCellX = 24;
  w->FieldLeftClick(300, 300);
  EXPECT_EQ(w->shownSeat, 8);
  EXPECT_EQ(LastLine().rfind("锁定观看", 0), 0u);
  // The skill slots follow the seat shown: hero 41 has 4078 + 160 + 1 = 4239.
  EXPECT_EQ(w->skillSlots[1].skillId, 4078 + 4 * 40 + 1);
  f().HandleFieldClick(300, 300, 1);
  EXPECT_EQ(w->shownSeat, 1);
  EXPECT_EQ(w->skillSlots[1].skillId, 4078 + 4 + 1);
  // Outside the idle mode a right click goes back to it.
  w->commandMode = 1;
  f().HandleFieldClick(300, 300, 1);
  EXPECT_EQ(w->commandMode, 2);
}

TEST_F(HeroScreen, ASkillAtTheOwnCellIsRefusedByItsCooldownOrItsKind) {
  // The own hero 2 is of class 3.
  w->commandMode = 3;
  // The action is the skill number times 100 plus 1. A last use at 95000 is 5 seconds ago, inside
  // the 10 second cooldown, and slot 0 means that no skill was picked.
  const struct {
    uint8_t slot;
    int32_t action, y, x;
    uint32_t lastUse;
    bool fires;
    const char *line;
  } cases[] = {
      {1, 408301, 20, 20, 0, true, ""},     {1, 408901, 20, 20, 0, false, "请点选「小地图」"},
      {1, 408901, 21, 20, 0, true, ""},     {1, 408301, 21, 20, 95000, false, ""}, // in its cooldown
      {4, 408301, 21, 20, 95000, true, ""},                                        // a passive skill has none
      {0, 408301, 21, 20, 0, false, ""},
  };
  for (const auto &c : cases) {
    w->castSlot = c.slot;
    if (c.slot != 0)
      w->skillSlots[c.slot].lastUse = c.lastUse;
    f().HeroCommand.SkillId = c.action;
    EXPECT_EQ(f().CheckHeroSkillTarget(c.y, c.x), c.fires) << int(c.slot) << " " << c.action;
    EXPECT_EQ(LastLine(), c.line);
  }
  // Outside mode 3 these checks do not apply, so even the own cell with no skill picked passes.
  w->commandMode = 1;
  w->castSlot = 0;
  EXPECT_TRUE(f().CheckHeroSkillTarget(20, 20));
}

TEST_F(HeroScreen, TheTeleportItemIsSentWithTheSmallMapsClickOnce) {
  HeroSeats[1].setItem(2, 32229, 1);
  w->LeftDown(0, 556, 500);
  ASSERT_EQ(w->teleportSlot, 2);
  // A click elsewhere sends nothing and leaves the item waiting for the small map.
  w->FieldLeftClick(300, 300); // not the small map
  EXPECT_TRUE(Sent().empty());
  w->FieldLeftClick(740, 30);
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  // The item goes first, then the two requests of the click. The slot is cleared afterwards, so
  // one more click would not use the item again.
  EXPECT_EQ(sent[0], BytesOf({209, 6, 2}) + U16(32229) + I32(kOwnId));
  EXPECT_EQ(sent[1].substr(0, 2), BytesOf({209, 7}));
  EXPECT_EQ(sent[2].substr(0, 2), BytesOf({209, 14}));
  EXPECT_EQ(w->teleportSlot, 0);
}

TEST_F(HeroScreen, AGroundItemGoesToTheFirstEmptySlot) {
  f().Cell(20, 20).GroundItem = 3005;
  f().Cell(20, 20).GroundItemByte = 7;
  f().PickUpOnArrival();
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], BytesOf({209, 4}) + U16(3005) + U16(20) + U16(20) + U8(7));
  // With all six slots taken there is no place for the item, so no request is made.
  for (int32_t s = 1; s <= 6; ++s)
    HeroSeats[1].setItem(s, 3001, 1);
  f().PickUpOnArrival();
  EXPECT_TRUE(Sent().empty());
}

// A character chosen as talk target goes to the hero battle's window while
// it is shown, before the control bar; hidden, it leaves the choice to the
// others.
TEST_F(HeroScreen, AChosenTalkTargetGoesToTheShownWindowFirst) {
  if (!zu_PlayerManager->FindPlayer(kMateId))
    zu_PlayerManager->AddPlayer(kMateId);
  const auto &take = GuiHooks().takeTalkTarget;
  ASSERT_TRUE(take);
  w->SetVisible(true);
  EXPECT_TRUE(take(kMateId));
  EXPECT_EQ(w->talkTargetId, kMateId);
  // Cleared so that a hidden window taking the id after all would be noticed.
  w->talkTargetId = 0;
  w->SetVisible(false);
  EXPECT_FALSE(take(kMateId));
  EXPECT_EQ(w->talkTargetId, 0);
}
