// Practice with training books, the per-frame step (timed effects, boosts),
// the practice results, the element totals of the equipment, the practice
// choice window and the deposit prompts.
#include <memory>
#include <string>
#include <vector>

#include "base/le.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_compos.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tw_practiceskillform.h"
#include "hud/hud_fixture.h"
#include "support/stage_harness.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Checks the skill object step by step: a test writes levels, items or timers straight into
// zu_Role and the object, makes a call, and reads back the queued requests, the last system line
// and the stored fields. Book checks lead to a practice request, Tick turns elapsed time into
// expiry requests, and results change the role's records. Equipment totals are worked out from the
// worn items, and deposits pass from a count to a confirmation. Teardown unregisters and deletes
// whichever of the two windows is still open before it frees the skill object and the recipe
// table.
class Practice : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    ComPosTable = std::make_unique<TDul_ComPos>();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    if (W_PracticeSKillForm) {
      mh().UnregisterForm(W_PracticeSKillForm);
      delete W_PracticeSKillForm;
    }
    if (ComChooseForm2Ref) {
      mh().UnregisterForm(ComChooseForm2Ref);
      delete ComChooseForm2Ref;
    }
    Frame();
    mox_HighLevelSkill.reset();
    ReleaseComPosTable();
    HudTest::TearDown();
  }
  // Usable only between SetUp and the reset in TearDown; outside that span the pointer is null.
  static Tmox_HighLevelSkill &H() { return *mox_HighLevelSkill; }
  static std::vector<std::string> Sent() { return TakeQueuedRequests(); }
  static std::string LastLine() { return LastSystemLine(); }
};

// A level-5 book of sun smithing (58680) fits levels 41..50 only.
TEST_F(Practice, AdvancedBookFitsItsTenLevels) {
  struct Case {
    uint16_t level;
    const char *line; // nullptr: the practice starts
  };
  // Levels 41 and 50 are the ends of the band and still fit; 40 and 51 lie one step outside it.
  for (const Case c :
       {Case{40, "修练书的等级不符"}, Case{41, nullptr}, Case{50, nullptr}, Case{51, "修练书的等级不符"}}) {
    zu_Role->HighLifeSkills[2] = {1, 7, c.level, 0};
    zu_Role->Jing = 100;
    zu_NoteForm->systemLines.clear();
    // Set as if practice were running, so that the 0 expected after a refusal shows that the
    // refusal stopped it.
    H().practiceTimer = zu_NowTime;
    H().PracticeAdvancedBook(58680);
    const std::vector<std::string> sent = Sent();
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line) << c.level;
      EXPECT_EQ(H().practiceTimer, 0u);
      EXPECT_TRUE(sent.empty());
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.level;
      // After A0 06 come the record's grade 1 and kind 7.
      EXPECT_EQ(sent[0], std::string("\xA0\x06\x01\x07", 4));
      // The record is counted from 1: index 2 of HighLifeSkills becomes 3.
      EXPECT_EQ(H().practiceRecord, 3);
      EXPECT_EQ(zu_Role->WorkState, 2);
    }
  }
  // Level 45 would fit the band, but the record is of grade 2 and the book asks for grade 1, so
  // the role counts as not having the skill.
  zu_Role->HighLifeSkills[2] = {2, 7, 45, 0};
  H().PracticeAdvancedBook(58680);
  EXPECT_EQ(LastLine(), "你尚无此进阶技能");
}

TEST_F(Practice, BaseBooksCheckTheSumAndTheBand) {
  zu_Role->Jing = 100;
  for (int s = 0; s < 10; ++s)
    zu_Role->LifeSkills[s].Level = 40; // sum 400
  H().PracticeBaseBook(58901);
  EXPECT_EQ(LastLine(), "已超过技能修练等级");
  // Brings the sum to 75 + 5 + 7 x 40 + 39 = 399, one below the limit of 400. The sum check now
  // passes, and the next refusal comes from the level of skill 0 alone.
  zu_Role->LifeSkills[9].Level = 39;
  zu_Role->LifeSkills[0].Level = 75;
  zu_Role->LifeSkills[1].Level = 5;
  H().PracticeBaseBook(58901); // skill 0 at 75: not the first band
  EXPECT_EQ(LastLine(), "修练技能等级不符");
  H().PracticeBaseBook(58912); // the second band fits
  // The two refused books queued nothing, so the third call's request is the only one here.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9E\x31\x00\x01", 4)}));
  EXPECT_EQ(H().practiceMode, 2);
}

TEST_F(Practice, SecondSetBooksEndingInOneFitNinetyToNinetyNine) {
  zu_Role->Jing = 100;
  // 63191 is the tenth book of the first group (skill 5): c = 0.
  zu_Role->SecondLifeSkills[5].Level = 89;
  EXPECT_FALSE(H().CheckSecondSetBook(63191));
  // For this book 89 is too low, 95 fits and 100 is already too high.
  zu_Role->SecondLifeSkills[5].Level = 95;
  EXPECT_TRUE(H().CheckSecondSetBook(63191));
  zu_Role->SecondLifeSkills[5].Level = 100;
  EXPECT_FALSE(H().CheckSecondSetBook(63191));
}

TEST_F(Practice, TimedEffectsExpireAtTheirDurationWithRequest80) {
  // Both effects start together but last differently: effect 5 ends after 180000 milliseconds and
  // effect 13 after 600000, which is 180000 + 420000.
  H().timedEffects[5] = {28001, 1, 2, zu_NowTime};
  H().timedEffects[13] = {37339, 1, 2, zu_NowTime};
  Advance(179999);
  H().Tick();
  EXPECT_NE(H().timedEffects[5].start, 0u);
  EXPECT_TRUE(Sent().empty());
  Advance(1);
  H().Tick();
  // A start of 0 marks the slot as ended, so the effect is not reported again by a later Tick.
  EXPECT_EQ(H().timedEffects[5].start, 0u);
  EXPECT_EQ(LastLine(), "正露丸药效结束");
  // Request 80 is 0x50, and the 06 is one more than the index 5. The length 9 must be given, since
  // a string built from the literal alone would stop at the first zero byte.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9E\x50\x06\x02\0\0\0\0\0", 9)}));
  Advance(420000); // effect 13 ends quietly
  // Removes the line of effect 5, which would otherwise hide that effect 13 ends without one.
  zu_NoteForm->systemLines.clear();
  H().Tick();
  EXPECT_EQ(H().timedEffects[13].start, 0u);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(zu_NoteForm->systemLines.empty());
}

TEST_F(Practice, ABoostPastItsTimeAsksOnceUntilTheServerEndsIt) {
  H().boostTimes[1] = zu_NowTime;
  // The boost's whole time, so the first Tick already asks for its end.
  Advance(1200000);
  H().Tick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9E\x4A\x02\x02", 4)}));
  H().Tick();
  H().Tick();
  EXPECT_TRUE(Sent().empty());
  // EndBoost counts boosts from 1, so 2 clears boostTimes[1].
  H().EndBoost(2);
  EXPECT_EQ(H().boostTimes[1], 0u);
}

TEST_F(Practice, ResultsRaiseTheRecordOrSayWhatHappened) {
  zu_Role->HighLifeSkills[4] = {2, 3, 30, 500};
  // Builds a 12-byte result: item, a zero word, count, grade 2, kind 3, level and experience.
  // Grade and kind match the record at index 4, which is how the result finds it.
  const auto result = [](uint8_t count, uint8_t level, int32_t exp) {
    std::string p;
    PutU16LE(p, 30001);
    PutU16LE(p, 0);
    p += static_cast<char>(count);
    p += '\x02';
    p += '\x03';
    p += static_cast<char>(level);
    PutI32LE(p, exp);
    return p;
  };
  // With the flag at 0 a count of 0 means a failed piece; with the flag at 1 the same count
  // belongs to practice, and level and experience are compared with the record instead.
  PracticeFlag = 0;
  H().HandlePracticeResult(result(0, 30, 500));
  EXPECT_EQ(LastLine(), "合成失败");
  PracticeFlag = 1;
  H().HandlePracticeResult(result(0, 31, 520));
  EXPECT_EQ(LastLine(), "等级上升1");
  EXPECT_EQ(zu_Role->HighLifeSkills[4].Level, 31);
  EXPECT_EQ(PracticeFlag, 0);
  // Each practice result uses up the flag, so it is raised again before the next one.
  PracticeFlag = 1;
  H().HandlePracticeResult(result(0, 31, 560));
  // The gain is measured from the experience saved by the result before: 560 - 520 = 40.
  EXPECT_EQ(LastLine(), "经验值上升40");
  PracticeFlag = 1;
  H().HandlePracticeResult(result(0, 100, 0));
  EXPECT_EQ(LastLine(), "技能等级已是最高级，无需再练习");
  // A short result changes no record.
  H().HandlePracticeResult(result(0, 55, 0).substr(0, 5));
  // Five bytes end right after the count, so the level 55 is cut off. The 31 also shows that the
  // result with level 100 before it did not overwrite the record.
  EXPECT_EQ(zu_Role->HighLifeSkills[4].Level, 31);
}

TEST_F(Practice, RestoreToolWithoutFittingItemsOpensNoList) {
  H().ShowRestoreList(45227, 1, 0);
  EXPECT_EQ(LastLine(), "根据你的等级目前无适合物品可还原");
  EXPECT_TRUE(H().restoreList.empty());
}

// The attribute word: layer count in bits 2-3, layer values in the nibbles
// 12-15, 8-11 and 4-7.
TEST_F(Practice, AttributeWordsAddByLayerAndModeOneNeverGoesNegative) {
  constexpr uint16_t kWeapon = 11001, kCoat = 27001;
  AddItem(kWeapon, "刀", 1);
  AddItem(kCoat, "衣", 12);
  struct Case {
    uint16_t item;
    uint16_t word;
    uint8_t mode;
    std::array<int32_t, 6> totals; // sun, moon, star attack; sun, moon, star defence
  };
  // 0x5004 has one layer (bits 2-3 of 4 give 1) with the value 5, which makes 15 moon attack on a
  // weapon. 0x111C has three layers (C gives 3), each with the value 1, and together they make 15
  // sun attack. 0x1170 carries values too, but its layer count is 0, so none is read.
  const Case cases[] = {
      {kWeapon, 0x5004, 0, {0, 15, 0, 0, 0, 0}},   {kWeapon, 0x7004, 0, {0, 0, 0, 0, 0, 0}},
      {kWeapon, 0x1170, 0, {0, 0, 0, 0, 0, 0}},                                            // no layers counted
      {kWeapon, 0x111C, 0, {15, 0, 0, 0, 0, 0}},                                           // three layers of sun
      {kWeapon, 0x00EC, 0, {0, 0, 0, 0, 0, 0}},                                            // third value 14: nothing
      {kWeapon, 0x007C, 0, {0, 20, 0, 0, 100, 0}},                                         // third value 7 on a weapon
      {kCoat, 0x007C, 0, {0, 0, 0, 0, 0, 0}},                                              // not on armour
      {kCoat, 0x2004, 0, {0, 0, 0, 0, 5, 0}},      {kCoat, 0x2004, 1, {0, 0, 0, 0, 0, 0}}, // subtracted, clamped at 0
  };
  for (const Case &c : cases) {
    // Each case starts from 0, so the last one subtracts 5 from nothing and shows the clamp.
    H().elementTotals.fill(0);
    H().ApplyAttributeWord(static_cast<int16_t>(c.item), c.word, c.mode);
    for (std::size_t k = 0; k < 6; ++k)
      EXPECT_EQ(H().elementTotals[k], c.totals[k]) << c.item << " " << std::hex << c.word << " " << k;
  }
}

TEST_F(Practice, SetsCountOnlyWhenWhole) {
  const uint16_t set[] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
  // Six of the seven pieces go into slots 1 to 6; slot 7 stays without its piece until the first
  // total has been checked.
  for (int i = 0; i < 6; ++i)
    zu_Role->Worn[i + 1].ItemId = set[i];
  H().RecalcEquipAttackDefence(0);
  EXPECT_EQ(H().elementTotals[3], 0);
  zu_Role->Worn[7].ItemId = set[6];
  H().RecalcEquipAttackDefence(0);
  // The seventh piece brings the whole bonus at once, 400 each to sun and star defence; six pieces
  // gave no share of it.
  EXPECT_EQ(H().elementTotals[3], 400);
  EXPECT_EQ(H().elementTotals[5], 400);
}

TEST_F(Practice, ASpecialPieceStopsTheIceBonuses) {
  H().bonusSteps[3] = 2;
  // 0x1000 * 12 places 12 in bits 12 to 15, the first layer value of an attribute word.
  zu_Role->Worn[5] = {27001, 0x1000 * 12, 0, 0};
  H().RecalcEquipExtraBonuses(0);
  EXPECT_EQ(H().iceDefence, 15 + 100);
  zu_Role->Worn[3] = {14094, 0, 0, 0};
  H().RecalcEquipExtraBonuses(0);
  // The piece in slot 3 removes both parts of the 115, though the coat and the bonus step are
  // still there. The total is rebuilt on each call, so nothing of the old value remains.
  EXPECT_EQ(H().iceDefence, 0);
}

TEST_F(Practice, PracticeWindowShowsOwnGradesAndOpensTheirCategory) {
  // Grade 2 of kind 7 fills the second entry, since entries are indexed by grade minus one;
  // without a grade 1 record the first stays empty.
  zu_Role->HighLifeSkills[0] = {2, 7, 30, 0};
  TW_PracticeSKillForm::Open(7);
  ASSERT_NE(W_PracticeSKillForm, nullptr);
  TW_PracticeSKillForm &w = *W_PracticeSKillForm;
  EXPECT_TRUE(w.Entries[0].text.empty());
  EXPECT_EQ(w.Entries[1].text, "练习月系进阶打铁");
  EXPECT_EQ(w.Entries[1].top, w.Top + 80);
  TW_PracticeSKillForm::Open(8); // a second open does nothing
  EXPECT_EQ(&w, W_PracticeSKillForm);
  // At level 100 the choice is refused and the window stays open, so the same entry can be chosen
  // again below.
  zu_Role->HighLifeSkills[0].Level = 100;
  w.SelectEntry("练习月系进阶打铁");
  EXPECT_EQ(LastLine(), "技能等级已是最高级，无需再练习");
  EXPECT_EQ(W_PracticeSKillForm, &w);
  zu_Role->HighLifeSkills[0].Level = 30;
  w.SelectEntry("练习月系进阶打铁");
  // The window is gone after a successful choice, so w must not be used from here on.
  EXPECT_EQ(W_PracticeSKillForm, nullptr);
  ASSERT_NE(ComChooseForm2Ref, nullptr);
  EXPECT_EQ(ComChooseForm2Ref->CategoryCode, 61574);
}

TEST_F(Practice, DepositsTakeOnlyOneToTheEntrysCountAndNeedTheFee) {
  H().storageListA = {{44001, 5, "铁块"}};
  // Entries are counted from 1, so this picks the only one in the list.
  H().depositEntry = 1;
  H().OnDepositCountA(true, 6);
  EXPECT_EQ(LastLine(), "您没有那么多 铁块 请重新输入");
  H().OnDepositCountA(true, -5);
  EXPECT_TRUE(Sent().empty());
  H().OnDepositCountA(true, 5);
  EXPECT_EQ(H().selectedCount, 5);
  zu_Role->Money = 9999;
  // The fee is 10000: 9999 is refused and 10000 is enough. The refusal keeps the entry and the
  // count, so the confirmation can simply be repeated.
  H().OnDepositConfirmA(true);
  EXPECT_EQ(LastLine(), "金钱不够 交易失败");
  EXPECT_TRUE(Sent().empty());
  zu_Role->Money = 10000;
  H().OnDepositConfirmA(true);
  std::string expected("\x9E\x29", 2);
  PutI32LE(expected, 44001);
  PutU16LE(expected, 5);
  EXPECT_EQ(Sent(), (std::vector<std::string>{expected}));
  // The other storage's deposit asks the same fee, and a declined one sends
  // nothing either.
  zu_NoteForm->systemLines.clear();
  // The second deposit uses the entry and the count of 5 left by the first one; only the owner is
  // new.
  H().listBOwner = 7;
  zu_Role->Money = 9999;
  H().OnDepositConfirmB(true);
  EXPECT_EQ(LastLine(), "金钱不够 交易失败");
  EXPECT_TRUE(Sent().empty());
  zu_Role->Money = 10000;
  // The money now suffices, so only the declined answer holds the request back.
  H().OnDepositConfirmB(false);
  EXPECT_TRUE(Sent().empty());
  H().OnDepositConfirmB(true);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  std::string owned;
  PutI32LE(owned, 7);
  PutI32LE(owned, 44001);
  PutU16LE(owned, 5);
  // Skips the two header bytes. The owner comes first, then the item and the count as in the first
  // deposit.
  EXPECT_EQ(sent[0].substr(2), owned);
}

TEST_F(Practice, AuthorisingOnesOwnKnownNameIsRefused) {
  // The own role has to exist first, because the typed name is refused for being the name of that
  // role.
  MakeOwnRole(10001);
  H().OnAuthoriseName(true, "少侠");
  EXPECT_EQ(LastLine(), "不能授权给自己");
  EXPECT_TRUE(Sent().empty());
  H().OnAuthoriseName(true, "无名氏");
  // The name follows the three header bytes as it was typed, without a length or a closing zero.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x9E\x2B\x01", 3) + "无名氏"}));
  EXPECT_EQ(H().authorisationMode, 1);
}

} // namespace
} // namespace zu::test
