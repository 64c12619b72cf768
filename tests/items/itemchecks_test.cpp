// The client's own checks before an item use: the generic requirements, the
// per-item rules, package loads, the shortcut bar and the busy reasons.
#include "features/events/tvex_stitchqa.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

// Feeds the pre-use checks with hand-made item records and role fields, calls them directly, and
// compares the returned verdict with the last system line, since a refusal may come with or
// without a text. The helpers write an item's requirement fields at their byte offsets or fill a
// skill slot, so that a test body shows little more than the values around a limit. Role, own
// character and item records are shared state and keep their values within a test. Tables
// therefore clear the lines and reset what they vary before a row runs, and tests that create a
// global controller or window reset it at the end.
class ItemChecksTest : public ItemsTest {
protected:
  // The amount at offset 146 is what eating would add to the satiety: with 10, a satiety of 90
  // reaches exactly 100.
  static void Food(uint16_t id, int32_t amount) {
    Item(id).setI32(134, 40);
    Item(id).setI32(142, 52);
    Item(id).setI32(146, amount);
  }
  // The required art and its minimum level are two adjacent 16-bit fields, so the art number must
  // be written at 158 and the level at 160.
  static void NeedsArt(uint16_t id, uint16_t art, uint16_t level) {
    Item(id).setU16(158, art);
    Item(id).setU16(160, level);
  }
  // Writes straight into the given slot, so a second call with the same slot replaces the art and
  // level there. Tests use this to move one level across a limit.
  static void Learn(int32_t slot, uint16_t art, uint16_t level) {
    Role().Skills[slot].ArtId = art;
    Role().Skills[slot].Level = level;
  }
};

TEST_F(ItemChecksTest, FoodIsRefusedOnlyAboveAHundredSatiety) {
  Food(28001, 10);
  Role().Satiety = 90;
  EXPECT_TRUE(MeetsItemUseRequirements(28001));
  EXPECT_TRUE(Lines().empty());
  // 91 + 10 = 101 is the first sum past the limit; the food itself is unchanged.
  Role().Satiety = 91;
  EXPECT_FALSE(MeetsItemUseRequirements(28001));
  EXPECT_EQ(LastLine(), "饱食度太高，无法食用");
}

TEST_F(ItemChecksTest, ArtRequirementPassesWhenTheArtIsNotLearnt) {
  NeedsArt(28002, 3607, 80);
  // With no slot holding 3607 there is no level to compare, and the item passes. Once the art is
  // learnt its level counts, so 79 is refused where a missing art was not.
  EXPECT_TRUE(MeetsItemUseRequirements(28002));
  Learn(0, 3607, 79);
  EXPECT_FALSE(MeetsItemUseRequirements(28002));
  EXPECT_TRUE(Lines().empty()); // silent
  Learn(0, 3607, 80);
  EXPECT_TRUE(MeetsItemUseRequirements(28002));
}

TEST_F(ItemChecksTest, Art3607FallsBackTo3616AtLevel60) {
  NeedsArt(28003, 3607, 80);
  Learn(0, 3607, 59);
  Learn(1, 3616, 60);
  EXPECT_TRUE(MeetsItemUseRequirements(28003)); // tested on 3616 at 60
  Learn(1, 3616, 59);
  EXPECT_FALSE(MeetsItemUseRequirements(28003)); // no swap: 3607 at 59 < 80
}

TEST_F(ItemChecksTest, AttributeSelectorsReadLiteracyAndBaseSkills) {
  // The field at 166 selects which attribute is compared with the minimum at offset 170. The 170
  // written here is a selector value that happens to equal that offset; it makes the check read
  // ReadingLevel.
  Item(28004).setI32(166, 170);
  Item(28004).setU16(170, 20);
  Role().ReadingLevel = 19;
  EXPECT_FALSE(MeetsItemUseRequirements(28004));
  Role().ReadingLevel = 20;
  EXPECT_TRUE(MeetsItemUseRequirements(28004));

  // Selectors for base skills carry the skill index in front of the last digit: 51 is index 5 with
  // digit 1, so AdvSkills[5].Level is compared with 100.
  Item(28005).setI32(166, 51); // base skill 5, level
  Item(28005).setU16(170, 100);
  Role().AdvSkills[5].Level = 99;
  EXPECT_FALSE(MeetsItemUseRequirements(28005));
  Role().AdvSkills[5].Level = 100;
  EXPECT_TRUE(MeetsItemUseRequirements(28005));

  // Split the same way, 152 gives index 15. The lookup is range-checked, so a bad selector in an
  // item record raises ERangeError instead of reading past the skill array.
  Item(28006).setI32(166, 152); // base skill 15 does not exist
  Item(28006).setU16(170, 1);
  EXPECT_THROW(MeetsItemUseRequirements(28006), ERangeError);
}

TEST_F(ItemChecksTest, CharacterTypeMustMatch) {
  Item(28007).setU8(165, 2);
  Role().Sex = 1;
  EXPECT_FALSE(MeetsItemUseRequirements(28007));
  Role().Sex = 2;
  EXPECT_TRUE(MeetsItemUseRequirements(28007));
}

TEST_F(ItemChecksTest, ListLoadSumsWeightAndCountClampedAtZero) {
  Item(58182).setU8(183, 2);
  Item(40270).setU8(183, 5);
  // The weight is 10 * 2 + 3 * 5 = 35, the third entry adding none because no weight is set for it
  // here. The count is 10 + 3 - 1 = 12, so the negative entry is included: the second argument is
  // the last index, not the length.
  const auto [w, n] = SumItemListLoad({{58182, 10}, {40270, 3}, {28315, -1}}, 2);
  EXPECT_EQ(w, 35);
  EXPECT_EQ(n, 12);
  // The raw sums would be -6 and -3. Both come back as 0, so a caller never compares capacity with
  // a negative load.
  const auto [w2, n2] = SumItemListLoad({{58182, -3}}, 0);
  EXPECT_EQ(w2, 0);
  EXPECT_EQ(n2, 0);
}

TEST_F(ItemChecksTest, Package28315NeedsSpaceForItsEighteenEntries) {
  // The refusal text covers space and weight alike, so a high ArmStrength keeps the weight out of
  // the way. With 282 entries taken, 282 + 18 = 300 still fits; one more makes 301 and is refused.
  Role().ArmStrength = 200;
  for (int32_t i = 0; i < 282; ++i)
    Put(3, i, 30001);
  EXPECT_TRUE(CheckSpecialItemUse(28315, 1, 0));
  Put(3, 282, 30001);
  EXPECT_FALSE(CheckSpecialItemUse(28315, 1, 0));
  EXPECT_EQ(LastLine(), "空间或负重不足");
}

TEST_F(ItemChecksTest, PackagesCheckCombatExperienceFirst) {
  Role().ArmStrength = 200;
  // The two packages are bounded from opposite sides: 28315 is refused when the experience is too
  // high, 28316 when it is below 5000000. That value itself passes.
  Role().CombatExp = 20000001;
  EXPECT_FALSE(CheckSpecialItemUse(28315, 1, 0));
  EXPECT_EQ(LastLine(), "已超过使用之实战上限");
  Role().CombatExp = 4999999;
  EXPECT_FALSE(CheckSpecialItemUse(28316, 1, 0));
  EXPECT_EQ(LastLine(), "未达使用之实战上限");
  Role().CombatExp = 5000000;
  EXPECT_TRUE(CheckSpecialItemUse(28316, 1, 0));
}

TEST_F(ItemChecksTest, Item37466HandsOverToTheCommandMenu) {
  EXPECT_FALSE(CheckSpecialItemUse(37466, 1, 0)); // without the menu: nothing
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  // The verdict stays false even when the command runs, because the menu has taken the item over
  // and no ordinary use should follow. lastCommandRun is what tells the two calls apart.
  EXPECT_FALSE(CheckSpecialItemUse(37466, 1, 0));
  EXPECT_EQ(zu_CommandForm->lastCommandRun, 8019);
  // The command opened the quiz score window; closed as the player closes
  // it, a later test of the same program opens a fresh one.
  if (Vex_Inquire_QA)
    Vex_Inquire_QA->CloseButton->OnClick();
  zu_CommandForm.reset();
}

TEST_F(ItemChecksTest, SpecialUseTable) {
  struct Case {
    uint16_t id;
    std::function<void()> setUp;
    bool allowed;
    const char *line;
  };
  // A row with false and an empty line is a refusal the player is not told about. The money rows
  // sit one apart: 5800000 passes and 5800001 does not.
  const std::vector<Case> cases = {
      {33600, [] {}, true, ""},
      {63560, [] {}, true, ""},
      {12345, [] {}, false, ""}, // not a special item
      {33777, [] { Role().Sex = 1; }, true, ""},
      {33777, [] { Role().Sex = 2; }, false, "使用条件不符"},
      {37729, [] { Role().Sex = 2; }, true, ""},
      {37321, [] { Role().Money = 5800000; }, true, ""},
      {37321, [] { Role().Money = 5800001; }, false, "身上金钱空间不足。不可使用"},
      {37589, [] {}, false, "你未加入组织"},
      {64819, [] {}, false, "没有组织不能使用"},
      {48080, [] {}, false, ""}, // no counter: silent
  };
  for (const Case &c : cases) {
    // The rows share one role, so Sex and Money go back to 0 before setUp; otherwise the Sex of
    // one row would decide the next. Clearing the lines makes LastLine return an empty text for a
    // silent row.
    note.systemLines.clear();
    Role().Sex = 0;
    Role().Money = 0;
    c.setUp();
    EXPECT_EQ(CheckSpecialItemUse(c.id, 0, 0), c.allowed) << c.id;
    EXPECT_EQ(LastLine(), c.line) << c.id;
  }
}

TEST_F(ItemChecksTest, EffectItemsNeedOnlineTimeAndRoomInTheirCounter) {
  struct Case {
    const char *name;
    uint16_t id;
    int32_t online;
    std::size_t counter;
    uint16_t count;
    bool allowed;
    const char *line;
  };
  // The rows fit runs of five ids to a counter: (48048 - 48044) / 5 is 0, (48049 - 48044) / 5 is 1
  // and (48078 - 48044) / 5 is 6. That is why 48049 passes while the first counter is full. The
  // limit belongs to the counter, 800 for the first and 250 for the seventh, and a count equal to
  // it is refused.
  const std::vector<Case> cases = {
      {"online time short", 48044, 479999, 0, 0, false, ""},
      {"first counter below its limit", 48044, 480000, 0, 799, true, ""},
      {"first counter at its limit", 48044, 480000, 0, 800, false, "该效果已达上限"},
      {"last id of the first counter", 48048, 480000, 0, 800, false, "该效果已达上限"},
      {"second counter is its own", 48049, 480000, 0, 800, true, ""},
      {"seventh counter at 249", 48078, 480000, 6, 249, true, ""},
      {"seventh counter at its limit", 48078, 480000, 6, 250, false, "该效果已达上限"},
      {"no counter past 48078", 48079, 480000, 6, 0, false, ""},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    zu_StageCtrl->roleTimeQuarters = c.online;
    // All counters are emptied first, so a full one from the previous row cannot decide this one.
    Role().EffectCounters = {};
    Role().EffectCounters.at(c.counter) = c.count;
    EXPECT_EQ(CheckSpecialItemUse(c.id, 0, 0), c.allowed) << c.name;
    EXPECT_EQ(LastLine(), c.line) << c.name;
  }
}

TEST_F(ItemChecksTest, HammersAndScrollsRunOnceUntilTheirEffectEnds) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  struct Case {
    uint16_t id;
    const char *secondLine;
  };
  for (const Case c : {Case{37299, "天命锤效果仍在"}, Case{37306, "黄金锤效果仍在"}, Case{37339, "无极武卷使用中..."},
                       Case{37340, "无极铠卷使用中..."}}) {
    note.systemLines.clear();
    // A successful check has a side effect here: it starts the effect and leaves a mark. The same
    // call repeated at once finds that mark and is refused, so the check must not be called just
    // to ask.
    EXPECT_TRUE(CheckSpecialItemUse(c.id, 7, 3)) << c.id;
    EXPECT_TRUE(note.systemLines.empty()) << c.id;
    EXPECT_FALSE(CheckSpecialItemUse(c.id, 7, 3)) << c.id;
    EXPECT_EQ(LastLine(), c.secondLine) << c.id;
  }
  // Each hammer has its own byte; each scroll its own effect with the item.
  EXPECT_EQ(Role().HammerFlags, (std::array<uint8_t, 2>{1, 1}));
  // The scroll's record keeps the value 7 and quality 3 passed to the check, together with the
  // start time.
  const Tmox_HighLevelSkill::TTimedEffect &armour = mox_HighLevelSkill->timedEffects[14];
  EXPECT_EQ(armour.itemId, 37340);
  EXPECT_EQ(armour.value, 7);
  EXPECT_EQ(armour.quality, 3);
  EXPECT_EQ(armour.start, zu_NowTime);
  // Clearing the byte by hand plays the end of the effect. The hammer is then accepted again, so
  // nothing but this byte was blocking it.
  Role().HammerFlags[0] = 0;
  EXPECT_TRUE(CheckSpecialItemUse(37299, 0, 0));
  mox_HighLevelSkill.reset();
}

TEST_F(ItemChecksTest, ShortcutBarRefusals) {
  SetKind(30010, 44);
  EXPECT_FALSE(CanPutOnShortcutBar(30010));
  EXPECT_EQ(LastLine(), "此物品不能放置快捷列上");
  // This item is barred by its own fields at 467 and 468, not by its kind as the one before.
  Item(30011).setU8(467, 1);
  Item(30011).setI32(468, 4);
  // Both refusals use the same text, so without clearing, the earlier line would satisfy the next
  // expectation.
  note.systemLines.clear();
  EXPECT_FALSE(CanPutOnShortcutBar(30011));
  EXPECT_EQ(LastLine(), "此物品不能放置快捷列上");
  note.systemLines.clear();
  EXPECT_FALSE(CanPutOnShortcutBar(23045));
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(CanPutOnShortcutBar(28344));
  EXPECT_EQ(LastLine(), "此物品不能放置快捷列上");
  EXPECT_TRUE(CanPutOnShortcutBar(28001));
}

TEST_F(ItemChecksTest, BusyReasons) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  EXPECT_EQ(Form().GetBusyReason(1), 0);
  // States are added without removing the earlier ones, so the changing code shows the precedence:
  // riding 1, cart 2, boat 3, scene kind 4. Setting OnBoat while Kind is still 3, for example,
  // turns 4 into 3.
  Own().Riding = 1;
  zu_SceneCtrl->Kind = 3;
  EXPECT_EQ(Form().GetBusyReason(1), 1); // riding is tested first
  Own().Riding = 0;
  EXPECT_EQ(Form().GetBusyReason(1), 4);
  Role().OnBoat = 1;
  EXPECT_EQ(Form().GetBusyReason(1), 3);
  Role().RidingCart = 2;
  EXPECT_EQ(Form().GetBusyReason(1), 2);
  zu_SceneCtrl.reset();

  // OnBoat and RidingCart are still set, yet the answer is 0: argument 2 looks at the mercenary
  // and the pet instead. The pet's 3 wins over the mercenary's 4 when both are selected, and an
  // argument such as 7 yields 0.
  EXPECT_EQ(Form().GetBusyReason(2), 0);
  Role().SelectedMercenary = 1;
  EXPECT_EQ(Form().GetBusyReason(2), 4);
  Role().SelectedPet = 2;
  EXPECT_EQ(Form().GetBusyReason(2), 3);
  EXPECT_EQ(Form().GetBusyReason(7), 0);
}

} // namespace
} // namespace zu::test
