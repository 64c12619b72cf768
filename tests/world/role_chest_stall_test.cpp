// The own character's medicine chest, advanced life-skill records, portable
// stall stock, study results and heal target.
#include "features/trade/stall_prices.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "role_fixture.h"

namespace zu::test {
namespace {

// Checks what the character keeps and does apart from fighting: adding, merging and freeing
// entries in the medicine chest, life-skill records and stall stock, spreading study result texts
// over the skill records, and picking a heal target. The tests act on the fixture's role directly,
// then read its fields, the system lines it left or the bytes it sent. Stall prices can wait in
// the global j_StallCtrl and be applied later, so that global is emptied after each stall test.
// The heal tests need a sender, a cursor and a menu handler in place before a pick can be made.
class RoleChest : public RoleFixture {};

TEST_F(RoleChest, AddingAndTakingKeepsOneSlotPerItem) {
  Role().AddToMedicineChest(501, 3);
  Role().AddToMedicineChest(502, 1);
  Role().AddToMedicineChest(501, 4); // joins its slot
  EXPECT_EQ(Role().IndexInMedicineChest(501), 0);
  EXPECT_EQ(Role().IndexInMedicineChest(502), 1);
  EXPECT_EQ(Role().MedicineChestCount(501), 7);

  struct Case {
    uint16_t take;
    int32_t left; // -1: the slot is empty
  } cases[] = {{2, 5}, {5, -1}};
  // The cases run in turn on one slot that starts at 7, so their order matters: 7 - 2 leaves 5,
  // and 5 - 5 frees the slot, which then reads -1 rather than 0.
  for (const Case &c : cases) {
    Role().TakeFromMedicineChest(501, c.take);
    EXPECT_EQ(Role().MedicineChestCount(501), c.left) << c.take;
  }
  Role().AddToMedicineChest(502, 1);
  Role().TakeFromMedicineChest(502, 9); // more than stored empties too
  EXPECT_EQ(Role().MedicineChestCount(502), -1);
  EXPECT_EQ(Role().MedicineChestCount(777), -1);
  EXPECT_TRUE(Role().IsMedicineChestEmpty());
}

TEST_F(RoleChest, AFullChestTakesNothingAndAnOverflowingCountIsARangeError) {
  // Ids 1 to 65 take every slot, so a new id finds no room and is dropped without an exception,
  // while an id already stored can still grow.
  for (uint16_t id = 1; id <= 65; ++id)
    Role().AddToMedicineChest(id, 1);
  Role().AddToMedicineChest(900, 1);
  EXPECT_EQ(Role().IndexInMedicineChest(900), -1);
  // Id 1 already holds 1, so 65534 more reach 65535, the largest uint16_t. One more throws before
  // the stored count is touched, so it neither wraps to 0 nor changes.
  Role().AddToMedicineChest(1, 65534);
  EXPECT_THROW(Role().AddToMedicineChest(1, 1), ERangeError);
  EXPECT_EQ(Role().MedicineChestCount(1), 65535);
  Role().ClearMedicineChest();
  EXPECT_TRUE(Role().IsMedicineChestEmpty());
}

TEST_F(RoleChest, DeletingALifeSkillCompactsTheRecordsInEveryCase) {
  // Writes a record straight into a chosen index, which lets the test leave holes that the
  // compaction has to close.
  const auto set = [&](int i, uint8_t group, uint8_t skill) { Role().HighLifeSkills[i] = {group, skill, 3, 40}; };
  set(0, 1, 1);
  set(2, 1, 2);
  set(5, 2, 7);
  EXPECT_EQ(Role().CountHighLifeSkills(), 3);
  // Removing the record at index 2 leaves 0 and 5 in use; skill 7 then moves from 5 to 1 and its
  // old place is zeroed.
  Role().DeleteHighLifeSkill(1, 2);
  EXPECT_EQ(LastLine(), "删除成功");
  EXPECT_EQ(Role().CountHighLifeSkills(), 2);
  EXPECT_EQ(Role().HighLifeSkills[1].Skill, 7);
  EXPECT_EQ(Role().HighLifeSkills[5].Skill, 0);

  note.systemLines.clear();
  set(9, 3, 3); // a hole again
  // No record matches, so no line is shown, yet the holes are still closed: with 0 and 1 in use,
  // the record at 9 moves to 2.
  Role().DeleteHighLifeSkill(8, 8);
  EXPECT_TRUE(note.systemLines.empty());
  EXPECT_EQ(Role().HighLifeSkills[2].Group, 3);
  EXPECT_EQ(Role().HighLifeSkills[9].Skill, 0);
}

TStallEntry Goods(int16_t id, int16_t value, uint16_t count) {
  TStallEntry e;
  e.ItemId = id;
  e.Value = value;
  e.Count = count;
  return e;
}

class RoleStall : public RoleFixture {
protected:
  void TearDown() override {
    // j_StallCtrl outlives the fixture, so a price left pending here could reach the next test.
    j_StallCtrl.Pending.clear();
    RoleFixture::TearDown();
  }
};

TEST_F(RoleStall, CountsAreCappedAndKeysAreItemAndValue) {
  Role().PutStallItem(Goods(300, 1, 800));
  Role().PutStallItem(Goods(300, 2, 5)); // another kind of goods
  EXPECT_EQ(Role().CountStallItems(), 2);
  // 800 + 300 would be 1100; the slot stops at 1000 and the line tells the player that no more
  // fits.
  Role().PutStallItem(Goods(300, 1, 300));
  EXPECT_EQ(Role().StallStock[0].Count, 1000);
  EXPECT_EQ(LastLine(), "再也放不下这样物品");

  // Taking more than there is frees the slot; the goods come back in the
  // first free slot.
  Role().TakeStallItem(300, 1, 5000, 1);
  EXPECT_EQ(Role().IndexOfStallItem(300, 1), -1);
  EXPECT_EQ(Role().FirstFreeStallSlot(), 0);
  Role().PutStallItem(Goods(301, 0, 3));
  Role().TakeStallItem(301, 0, 1, 0);
  EXPECT_EQ(Role().StallStock[0].Count, 2);
  Role().TakeStallItem(999, 0, 1, 0); // not in the stall: nothing
}

TEST_F(RoleStall, TheFiftyFirstKindIsRefused) {
  // Fifty different ids take all the slots, so the next kind must be refused with a line and leave
  // the stock as it was.
  for (int16_t id = 1; id <= 50; ++id)
    Role().PutStallItem(Goods(id, 0, 1));
  EXPECT_EQ(Role().FirstFreeStallSlot(), -1);
  note.systemLines.clear();
  Role().PutStallItem(Goods(51, 0, 1));
  EXPECT_EQ(LastLine(), "随身摊内的物品种类已达上限");
  EXPECT_EQ(Role().IndexOfStallItem(51, 0), -1);
  EXPECT_EQ(Role().CountStallItems(), 50);
}

TEST_F(RoleStall, PricesAreSetRestoredAndCounted) {
  Role().PutStallItem(Goods(300, 1, 4));
  Role().PutStallItem(Goods(301, 1, 4));
  TStallEntry priced = Goods(300, 1, 0);
  priced.Price3 = 12345;
  // The entry is matched by item and value, so 300 with value 1 gets the price, and 301, still
  // without one, is not counted as priced.
  Role().SetStallItemPrice(priced);
  EXPECT_EQ(Role().StallStock[0].Price3, 12345u);
  EXPECT_EQ(Role().CountPricedStallItems(), 1);

  priced.ItemId = 302;
  Role().SetStallItemPrice(priced);
  EXPECT_EQ(LastLine(), "随身摊内无此样物品");

  j_StallCtrl.AddPendingPrice(301, 1, 7, 8, 9);
  // The pending prices 7, 8 and 9 go to the stall entry with the same item and value. The call
  // with value 2 finds no such entry and must leave the priced count at 2.
  ApplyPendingStallPrice(Role(), 301, 1, j_StallCtrl);
  ApplyPendingStallPrice(Role(), 301, 2, j_StallCtrl); // no such goods
  EXPECT_EQ(Role().StallStock[1].Price1, 7);
  EXPECT_EQ(Role().StallStock[1].Price3, 9u);
  EXPECT_EQ(Role().CountPricedStallItems(), 2);
}

class RoleStudy : public RoleFixture {};

TEST_F(RoleStudy, ResultsGoToTheirRecords) {
  Role().SetSkill(1201, 5, 10);
  // The five fields, each ended by @, are the art id, its level, its experience, the learning
  // points left and the jing left. The flag true keeps the result from showing a line.
  Role().ApplyStudyResult("1201@6@77@30@45@", true);
  EXPECT_EQ(Role().GetSkillLevel(1201), 6);
  EXPECT_EQ(Role().LearningPoints, 30);
  EXPECT_EQ(Role().Jing, 45);
  EXPECT_TRUE(note.systemLines.empty()); // quiet

  // The id chooses the record: 8003 lands in AdvSkills[2], while 55555 below stands for reading,
  // which has its own level and experience.
  Role().ApplyStudyResult("8003@4@500@1@2@", true);
  EXPECT_EQ(Role().AdvSkills[2].Level, 4);
  EXPECT_EQ(Role().AdvSkills[2].Exp, 500);
  Role().ApplyStudyResult("55555@12@9@1@2@", true);
  EXPECT_EQ(Role().ReadingLevel, 12);
  EXPECT_EQ(Role().ReadingExp, 9);

  // A new art takes the first empty record and is counted.
  Role().ApplyStudyResult("1305@1@0@1@2@", false);
  EXPECT_EQ(Role().GetSkillLevel(1305), 1);
  EXPECT_EQ(Role().SkillCount, 2);
  EXPECT_EQ(LastLine(), "研读后，目前的精：2"); // no name table here
}

TEST_F(RoleStudy, AFullListChangesNoRecordButRecounts) {
  for (uint16_t i = 0; i < 50; ++i)
    Role().Skills[i] = {0, 1, 0, static_cast<uint16_t>(1000 + i)};
  // The wrong count shows that a result with no free record still counts the list again, giving
  // 50.
  Role().SkillCount = 3; // stale
  Role().ApplyStudyResult("1999@5@5@1@1@", true);
  EXPECT_FALSE(Role().HasSkill(1999));
  EXPECT_EQ(Role().SkillCount, 50);
}

TEST_F(RoleStudy, MalformedResultsStopWithTheFieldsBeforeKept) {
  // The flag range picks the exception to expect; points and jing are the values that must remain
  // after it, because fields stored before the failure are not rolled back.
  struct Case {
    const char *text;
    bool range; // else a conversion failure
    uint16_t points, jing;
  } cases[] = {
      {"1201@6@77@30@", false, 0, 0},     // the fifth number is missing
      {"1201@6@x@30@45@", false, 0, 0},   // not a number
      {"1201@6@7@70000@45@", true, 0, 0}, // learning points do not fit
      {"1201@70000@7@3@4@", true, 3, 4},  // the level fails after the vitals
  };
  for (const Case &c : cases) {
    // A fresh role for each case keeps points and jing left by an earlier case out of the next
    // check.
    zu_Role = std::make_unique<Tzu_Role>();
    Role().SetSkill(1201, 5, 10);
    if (c.range)
      EXPECT_THROW(Role().ApplyStudyResult(c.text, true), ERangeError) << c.text;
    else
      EXPECT_THROW(Role().ApplyStudyResult(c.text, true), EConvertError) << c.text;
    EXPECT_EQ(Role().LearningPoints, c.points) << c.text;
    EXPECT_EQ(Role().Jing, c.jing) << c.text;
    // The old level survives in each case. In the last one, 70000 does not fit the level, but
    // points 3 and jing 4 were stored before it was tried.
    EXPECT_EQ(Role().GetSkillLevel(1201), 5) << c.text;
  }
}

class RoleHeal : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    StartSender();
    zu_Cursor = std::make_unique<Tzu_Cursor>();
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  }
  void TearDown() override {
    zu_MenuHandler.reset();
    zu_Cursor.reset();
    RoleFixture::TearDown();
  }
};

TEST_F(RoleHeal, RefusalsComeInOrder) {
  struct Case {
    uint16_t art, shen, jing;
    const char *line; // nullptr: the pick is armed
  } cases[] = {
      {1201, 5, 5, nullptr}, // no healing art: the line names both arts
      {1906, 0, 5, "神不足"},
      {1322, 5, 0, "精不足"},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    // The art alone decides which reserve is needed: 1906 fails on shen 0 although jing is 5, and
    // 1322 fails on jing 0 although shen is 5.
    Role().EquippedArts[3] = c.art;
    Role().Shen = c.shen;
    Role().Jing = c.jing;
    Role().BeginHealTarget();
    if (c.line)
      EXPECT_EQ(LastLine(), c.line);
    else
      EXPECT_EQ(LastLine().rfind("必须装备", 0), 0u) << LastLine();
    // None of the three refusals may leave a callback behind, the nullptr case included, or a
    // later click would act on it.
    EXPECT_FALSE(zu_Cursor->PickCallback);
  }
}

TEST_F(RoleHeal, TheClickedCharacterIsHealedAndAnythingElseSendsNothing) {
  // The art sits in slot 0 here and in slot 3 above, so the tests look for a healing art in more
  // than one place.
  Role().EquippedArts[0] = 1322;
  Role().Shen = Role().Jing = 1;
  Role().BeginHealTarget();
  EXPECT_EQ(zu_Cursor->Shape, 6);
  ASSERT_TRUE(zu_Cursor->PickCallback);
  zu_Cursor->PickCallback(); // nothing under the mouse
  EXPECT_TRUE(Sent().empty());

  Tzu_Man other;
  other.SetRoleId(777);
  zu_MenuHandler->Hover = &other;
  zu_Cursor->PickCallback();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Request 98, sub-code 9, then sequence and check bytes, then the role id.
  ASSERT_EQ(sent[0].size(), 11u);
  EXPECT_EQ(sent[0].substr(0, 2), "\x62\x09");
  // 777 is 0x0309, sent low byte first as 09 03 00 00. The explicit length 4 is needed because the
  // string would otherwise end at the first zero byte.
  EXPECT_EQ(sent[0].substr(7), std::string("\x09\x03\0\0", 4));
  // Hover points to the local character, so it is cleared before that object goes out of scope;
  // the handler itself lives until TearDown.
  zu_MenuHandler->Hover = nullptr;
}

} // namespace
} // namespace zu::test
