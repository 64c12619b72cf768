// The three role messages fill the record field by field from the bytes
// devgate sends (the same builders make both).
#include <gtest/gtest.h>

#include <functional>

#include "assistant/tform3.h"
#include "base/le.h"
#include "shell/stage/zu_stage.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Feeds built login, death and refresh messages to the role and checks that each value lands in
// its field. A login message holds an item list, the worn pieces, the role block and a tail; the
// death message has only the list and the block, and the refresh message puts a character record
// before the block. Bad messages must be refused before anything is written, which the tests see
// from unchanged counters. The last test covers the setters that change single conditions, arts
// and skills by index. Besides the role, loading writes global switches, the stage controller and
// the own character, so these are checked or restored too.
class RoleFill : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    // The sample data's items and kinds (swords and clothes bag 1, medicine
    // bag 2, materials and charms bag 3, the treasure bag bag 5).
    MakeItemTable({{10001, 1, 100, 5, 6},
                   {10003, 1, 200, 12, 6},
                   {11001, 2, 80, 2, 2},
                   {12001, 3, 60, 1, 3},
                   {20001, 10},
                   {20003, 10},
                   {30001, 20},
                   {40001, 30},
                   {50042, 40},
                   {58119, 30},
                   {58137, 30},
                   {48001, 48}});
  }
  void TearDown() override {
    // The login message's tail sets the program's switches; they go back
    // to what the program starts with, as later tests of the same program
    // read them (the assistant shows only while its switch is on).
    WarScheduleSwitch = 0;
    GameMasterFlag = false;
    AssistantSwitch = 0;
    RoleFixture::TearDown();
  }
};

// Reads a field of the wire block at an offset, as the layout gives it.
int64_t Wire(const std::string &b, std::size_t at, char type) {
  const char *p = b.data() + at;
  // Each letter gives the width and sign of a field. The result is 64 bits wide so that an
  // unsigned value above 2147483647 stays positive and cannot match a negative field.
  switch (type) {
  case 'b':
    return static_cast<uint8_t>(*p);
  case 'w':
    return GetU16LE(p);
  case 's':
    // The cast restores the sign: the bytes FB FF are 65531 unsigned and -5 here.
    return static_cast<int16_t>(GetU16LE(p));
  case 'i':
    return static_cast<int32_t>(GetU32LE(p));
  default:
    return GetU32LE(p);
  }
}

TEST_F(RoleFill, EveryRowOfTheRoleBlockLandsInItsField) {
  const std::string block = SampleRoleBlock();
  // No items and no worn pieces are given, so the values checked below come from the block alone.
  Role().LoadLoginRole(LoginRoleData({}, {}, block));
  const Tzu_Role &r = Role();
  struct Row {
    std::size_t at;
    char type;
    std::function<int64_t()> field;
  };
  // The fields are packed without padding, so four-byte values may start at odd offsets, such as
  // 79 after the single byte at 78. Bytes 71 and 72 are not compared.
  const Row rows[] = {
      {0, 'w', [&] { return r.JingMax; }},
      {2, 'w', [&] { return r.Jing; }},
      {4, 'i', [&] { return r.QiMax; }},
      {8, 'i', [&] { return r.Qi; }},
      {12, 'w', [&] { return r.ShenMax; }},
      {14, 'w', [&] { return r.Shen; }},
      {16, 'i', [&] { return r.Neili; }},
      {20, 'i', [&] { return r.NeiliMax; }},
      {24, 'b', [&] { return r.ArmStrength; }},
      {25, 'b', [&] { return r.Courage; }},
      {26, 'b', [&] { return r.Insight; }},
      {27, 'b', [&] { return r.Fortune; }},
      {28, 'b', [&] { return r.Composure; }},
      {29, 'b', [&] { return r.Agility; }},
      {30, 'b', [&] { return r.Constitution; }},
      {31, 'b', [&] { return r.SelfCastrated; }},
      {32, 'w', [&] { return r.LearningPoints; }},
      {34, 'i', [&] { return r.Attr41; }},
      {38, 'i', [&] { return r.Attr42; }},
      {42, 'u', [&] { return r.CombatExp; }},
      {46, 'i', [&] { return r.Attr44; }},
      {50, 'i', [&] { return r.Attr45; }},
      {54, 'i', [&] { return r.Attr46; }},
      {58, 'i', [&] { return r.WeaponStrength; }},
      {62, 'i', [&] { return r.ArmourStrength; }},
      {66, 'w', [&] { return r.CarriedWeight; }},
      {68, 'w', [&] { return r.RefillUseCount; }},
      {70, 'b', [&] { return r.Satiety; }},
      {73, 'b', [&] { return r.Hydration; }},
      {74, 'i', [&] { return r.KillingAura; }},
      {78, 'b', [&] { return r.PkValue; }},
      {79, 'i', [&] { return r.Attr57; }},
      {83, 'i', [&] { return r.Attr58; }},
      {87, 'u', [&] { return r.Money; }},
      {91, 'u', [&] { return r.Fame; }},
      {141, 'b', [&] { return r.Birthday[4]; }},
      {142, 'b', [&] { return r.Birthday[5]; }},
      {145, 'b', [&] { return r.Sex; }},
      {146, 'w', [&] { return r.GetFactionId(); }},
      {148, 'i', [&] { return r.MasterNpcId; }},
      {152, 'i', [&] { return r.SpouseId; }},
      {156, 'u', [&] { return r.JianghuExp; }},
      {160, 'w', [&] { return r.GoodEvil + 2000; }},
      {162, 'w', [&] { return static_cast<uint16_t>(r.GetOrgId()); }},
      {164, 'w', [&] { return static_cast<uint16_t>(r.GetPartyId()); }},
      {166, 'b', [&] { return r.SchoolSkill; }},
      {167, 'i', [&] { return r.Level; }},
      {171, 'w', [&] { return r.ArtInclination + 2000; }},
      {173, 'i', [&] { return r.Attr81; }},
      {177, 'b', [&] { return r.Cooperation; }},
      {178, 'i', [&] { return r.Attr83; }},
      {182, 'b', [&] { return r.Rapport; }},
      {303, 'w', [&] { return r.ReadingLevel; }},
      {305, 'i', [&] { return r.ReadingExp; }},
      {309, 'w', [&] { return r.TradingLevel; }},
      {311, 'i', [&] { return r.TradingExp; }},
      {315, 'b', [&] { return r.NeiliUsage; }},
      {316, 'b', [&] { return r.SkillCount; }},
      {516, 'b', [&] { return r.Look; }},
      {517, 'b', [&] { return r.Shape; }},
      {518, 'b', [&] { return r.RecommendValue; }},
      {519, 'b', [&] { return r.RecommendLeft; }},
      {520, 'u', [&] { return r.Attr252; }},
      {524, 'u', [&] { return r.Attr253; }},
      {528, 'u', [&] { return r.Attr254; }},
      {532, 'u', [&] { return r.Attr255; }},
      {536, 'u', [&] { return r.Attr247; }},
      {540, 'u', [&] { return r.Attr248; }},
      {544, 'u', [&] { return r.Attr249; }},
      {548, 'b', [&] { return r.Attr238; }},
      {549, 'b', [&] { return r.Attr239; }},
      {550, 'b', [&] { return r.Attr245; }},
      {551, 'i', [&] { return r.MentorVotes; }},
      {555, 'i', [&] { return r.LotteryRound; }},
  };
  for (const Row &row : rows)
    EXPECT_EQ(row.field(), Wire(block, row.at, row.type)) << "offset " << row.at;
  // Conditions 0 to 20 lie together from offset 95 and end before 137.
  for (long c = 0; c <= 20; ++c)
    EXPECT_EQ(r.Conditions[c], Wire(block, 95 + 2 * c, 's')) << c;
  // The other seven conditions are stored apart, right after the last skill record, which ends at
  // 559 + 9 * 34 = 865.
  for (long c = 21; c <= 27; ++c)
    EXPECT_EQ(r.Conditions[c], Wire(block, 865 + 2 * (c - 21), 's')) << c;
  // The fifteen arts take two bytes each, from 183 up to 213, where the six-byte advanced records
  // begin; those end at 303, where the reading level starts.
  for (long i = 0; i <= 14; ++i) {
    EXPECT_EQ(r.EquippedArts[i], Wire(block, 183 + 2 * i, 'w')) << i;
    EXPECT_EQ(r.AdvSkills[i].Level, Wire(block, 213 + 6 * i, 'w')) << i;
    EXPECT_EQ(r.AdvSkills[i].Exp, Wire(block, 215 + 6 * i, 'i')) << i;
  }
  for (long i = 0; i <= 49; ++i) {
    // Skill records take nine bytes and lie in two runs. The first sixteen fill 317 to 460, just
    // before the life skills at 461; the others start at 559, so skill 16 is at 559 and skill 49
    // at 856.
    const std::size_t at = i < 16 ? 317 + 9 * i : 559 + 9 * (i - 16);
    EXPECT_EQ(r.Skills[i].Kept, Wire(block, at, 'b')) << i;
    EXPECT_EQ(r.Skills[i].Level, Wire(block, at + 1, 'w')) << i;
    EXPECT_EQ(r.Skills[i].Exp, Wire(block, at + 3, 'i')) << i;
    EXPECT_EQ(r.Skills[i].ArtId, Wire(block, at + 7, 'w')) << i;
  }
  // A life skill takes five bytes, a one-byte level and a four-byte experience, and the eleven
  // records end where the look starts, at 516.
  for (long i = 0; i <= 10; ++i) {
    EXPECT_EQ(r.LifeSkills[i].Level, Wire(block, 461 + 5 * i, 'b')) << i;
    EXPECT_EQ(r.LifeSkills[i].Exp, Wire(block, 462 + 5 * i, 'i')) << i;
  }
  // The sample is meant to be a healthy character with a skill at the end.
  EXPECT_EQ(r.Skills[49].ArtId, 1049);
  // The message carries this value with 2000 added, so that it can be sent unsigned: 100 travels
  // as 2100, and the -5 below as 1995.
  EXPECT_EQ(r.GoodEvil, 100);
  EXPECT_EQ(r.ArtInclination, -5);
}

TEST_F(RoleFill, LoginMessageFillsBagsWornSlotsTailAndTheOwnCharacter) {
  RoleLoginTail tail;
  tail.gameMaster = 1;
  tail.warSwitch = 0;
  tail.assistant = 9;
  tail.stageValue = -4;
  tail.featureBits = 0;
  tail.combatExpHigh = 2;
  tail.loginFlag = 7;
  tail.loginValue = 1.25;
  // Loading writes tail values into the stage controller, which this harness provides for the
  // checks below.
  StageHarness h;
  // Starts from false so that the true found below can only come from the tail.
  GameMasterFlag = false;
  Role().LoadLoginRole(LoginRoleData(SampleRoleItems(), SampleRoleWorn(), SampleRoleBlock(), tail));
  const Tzu_Role &r = Role();
  // Ten records: the two worn pieces leave the bags; the rest land by kind.
  EXPECT_EQ(r.TotalItems, 8);
  EXPECT_EQ(r.ItemCount[1], 2); // iron sword, sandals
  EXPECT_EQ(r.ItemCount[2], 3);
  EXPECT_EQ(r.ItemCount[3], 2);
  EXPECT_EQ(r.ItemCount[5], 1);
  EXPECT_EQ(r.UsedCount[1], 2); // compacted after the worn pieces left
  EXPECT_EQ(r.Bags[1][0].ItemId, 10001);
  EXPECT_EQ(r.Bags[1][1].ItemId, 12001);
  EXPECT_EQ(r.Bags[2][0].Value, 5);
  EXPECT_EQ(r.Bags[2][0].Filled, 1);
  EXPECT_EQ(r.Worn[6].ItemId, 10003);
  EXPECT_EQ(r.Worn[6].Extra, 200);
  EXPECT_EQ(r.Worn[2].ItemId, 11001);
  EXPECT_EQ(Own().EquipLook[3].itemId, 10003); // slot 6 shows as look 3
  EXPECT_EQ(Own().EquipLook[1].itemId, 0);
  EXPECT_TRUE(GameMasterFlag);
  EXPECT_EQ(WarScheduleSwitch, 0);
  EXPECT_EQ(AssistantSwitch, 9);
  EXPECT_EQ(r.LoginFlag, 7);
  EXPECT_DOUBLE_EQ(r.LoginValue, 1.25);
  EXPECT_EQ(zu_StageCtrl->loginTailValue, -4);
  EXPECT_EQ(zu_StageCtrl->CombatExpHigh, 2);
  EXPECT_EQ(zu_StageCtrl->roleBirthdayValue, 0x01020304u);
  // The high part counts steps of 2000000000, not of 2^32: 2 * 2000000000 + 123456 gives
  // 4000123456, which no longer fits 32 bits.
  EXPECT_EQ(r.GetCombatExp64(), 2LL * 2000000000 + 123456);
  EXPECT_EQ(Own().GetLook(), 1);
  EXPECT_EQ(Own().Goodness, 100);
  EXPECT_EQ(Own().QiValue, 1499);
  EXPECT_EQ(Own().LifeSkillTitle, 13); // 工匠 at 35
  GameMasterFlag = false;
}

TEST_F(RoleFill, TheAssistantTakesItsSettingsWithoutShowingWhenTheServerEnablesIt) {
  Form3 = std::make_unique<TForm3>();
  RoleLoginTail tail;
  tail.assistant = 0;
  Role().LoadLoginRole(LoginRoleData({}, {}, SampleRoleBlock(), tail));
  EXPECT_TRUE(Form3->SettingsNotLoaded) << "switched off by the server";
  // The second login gets a new role, so nothing from the first one is left in it.
  zu_Role = std::make_unique<Tzu_Role>();
  tail.assistant = 1;
  Role().LoadLoginRole(LoginRoleData({}, {}, SampleRoleBlock(), tail));
  EXPECT_FALSE(Form3->SettingsNotLoaded);
  EXPECT_FALSE(Form3->Visible()) << "not shown";
  Form3.reset();
  AssistantSwitch = 0;
}

TEST_F(RoleFill, WarningLettersAreCountedPerItem) {
  // The two letters are not next to each other in the list, yet they give one line with the count
  // 2 rather than a line for each.
  Role().LoadLoginRole(LoginRoleData({{58119, 0, 0}, {20001, 1, 0}, {58119, 0, 0}}, {}, SampleRoleBlock()));
  ASSERT_EQ(note.systemLines.size(), 1u);
  EXPECT_EQ(note.systemLines[0].text, "目前身上有2封警告函，超过三封就被开除，慎思...");
}

TEST_F(RoleFill, ItemsOfNoBagAreSkippedAndTheRestStillLand) {
  // Kind 48 belongs to no bag; 777 has no item record.
  Role().LoadLoginRole(
      LoginRoleData({{20001, 1, 0}, {48001, 1, 0}, {777, 1, 0}, {30001, 4, 0}}, {}, SampleRoleBlock()));
  // Only 20001 and 30001 are counted. The last item in the list lands, so an item that is skipped
  // does not end the loading.
  EXPECT_EQ(Role().TotalItems, 2);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 30001);
}

TEST_F(RoleFill, MalformedPayloadsChangeNothing) {
  const std::string good = LoginRoleData(SampleRoleItems(), {}, SampleRoleBlock());
  std::string badGoodEvil = good;
  // The block starts after the two-byte count, ten items of five bytes and nine worn slots of five
  // bytes, at 97. With the 2000 taken off, 34768 would be 32768, one more than a signed 16-bit
  // value can hold.
  SetU16LE(&badGoodEvil[2 + 50 + 45 + 160], 34768);
  std::string badLottery = good;
  // The top bit makes the lottery round negative when it is read as a signed 32-bit number.
  SetU32LE(&badLottery[2 + 50 + 45 + 555], 0x80000000u);
  std::string countTooLarge = good;
  // The count promises 5000 items, far more than the bytes that follow can hold.
  SetU16LE(&countTooLarge[0], 5000);
  const std::pair<const char *, std::string> cases[] = {
      {"short", good.substr(0, good.size() - 1)},
      {"count past the end", countTooLarge},
      {"good-evil above 34767", badGoodEvil},
      {"negative lottery round", badLottery},
      {"empty", std::string()},
  };
  // The check and the load must refuse the same payloads. The zero total and zero JingMax show
  // that the load refuses before it writes items or block fields.
  for (const auto &[name, payload] : cases) {
    EXPECT_THROW(Tzu_Role::CheckLoginRole(payload), ERangeError) << name;
    EXPECT_THROW(Role().LoadLoginRole(payload), ERangeError) << name;
    EXPECT_EQ(Role().TotalItems, 0) << name;
    EXPECT_EQ(Role().JingMax, 0) << name;
  }
  EXPECT_NO_THROW(Tzu_Role::CheckLoginRole(good));
}

TEST_F(RoleFill, MoreItemsThanABagHoldsAreRefused) {
  // Medicine goes to bag 2, where 515 entries fit. One more refuses the whole message, so not even
  // the first 515 are kept.
  std::vector<RoleItem> many(516, RoleItem{20001, 1, 0});
  EXPECT_THROW(Role().LoadLoginRole(LoginRoleData(many, {}, SampleRoleBlock())), ERangeError);
  EXPECT_EQ(Role().TotalItems, 0);
  many.pop_back();
  Role().LoadLoginRole(LoginRoleData(many, {}, SampleRoleBlock()));
  EXPECT_EQ(Role().ItemCount[2], 515);
}

TEST_F(RoleFill, DeathMessageEmptiesWornSlotsAndReloadsTheBags) {
  Role().LoadLoginRole(LoginRoleData(SampleRoleItems(), SampleRoleWorn(), SampleRoleBlock()));
  ASSERT_EQ(Role().Worn[6].ItemId, 10003);
  std::string block = SampleRoleBlock();
  SetU32LE(&block[87], 5); // money after death
  // The new list replaces the bags instead of adding to them: eight entries become one. The
  // message has no worn section, so the worn slots and their looks are emptied.
  Role().LoadFullRole(RoleItemList({{30001, 2, 0}}) + block);
  EXPECT_EQ(Role().TotalItems, 1);
  EXPECT_EQ(Role().ItemCount[1], 0);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 30001);
  for (long s = 1; s <= 9; ++s)
    EXPECT_EQ(Role().Worn[s].ItemId, 0) << s;
  EXPECT_EQ(Own().EquipLook[3].itemId, 0);
  EXPECT_EQ(Role().Money, 5u);
  // A negative combat experience is refused in this message.
  SetU32LE(&block[42], 0x90000000u);
  EXPECT_THROW(Role().LoadFullRole(RoleItemList({}) + block), ERangeError);
  // The refused message had an empty item list, so a total still at 1 shows that the bags were not
  // cleared before the check.
  EXPECT_EQ(Role().TotalItems, 1);
}

TEST_F(RoleFill, RefreshMessageTakesTheCharacterRecordAndTheBlock) {
  // The record is 50 bytes long: byte 4 holds the length of the name, the name follows from byte
  // 5, and the scene is at 38.
  std::string record(50, '\0');
  record[4] = 4;
  record.replace(5, 4, "Ming");
  SetU16LE(&record[38], 1305);
  Role().LoadRoleWithName(record + SampleRoleBlock());
  EXPECT_EQ(Own().GetName(), "Ming");
  EXPECT_EQ(Own().Scene, 1305);
  EXPECT_EQ(Role().QiMax, 1500);
  // This message carries no item list, so it adds nothing to the bags.
  EXPECT_EQ(Role().TotalItems, 0);
}

TEST_F(RoleFill, ConditionAndSkillSettersCheckTheirIndexes) {
  Tzu_Role &r = Role();
  // The first argument chooses the target: 62 sets a condition and 85 an equipped art.
  r.SetConditionOrArt(62, 9, 31);
  EXPECT_EQ(r.Conditions[9], 31);
  // The own character keeps conditions as bits as well, and setting condition 9 must raise bit
  // 0x02 of the first flag.
  EXPECT_EQ(Own().ConditionFlags[0] & 0x02, 0x02);
  // An art id is unsigned, so 40000 fits here, while the same number is refused for a condition,
  // which is a signed 16-bit value.
  r.SetConditionOrArt(85, 14, 40000);
  EXPECT_EQ(r.EquippedArts[14], 40000);
  r.SetConditionOrArt(7, 200, 1); // other kinds change nothing
  // Conditions end at index 27 and equipped arts at 14, so 28 here and 15 below are the first
  // indexes refused.
  EXPECT_THROW(r.SetConditionOrArt(62, 28, 1), ERangeError);
  EXPECT_THROW(r.SetConditionOrArt(62, 1, 40000), ERangeError);
  EXPECT_THROW(r.SetConditionOrArt(85, 15, 1), ERangeError);

  r.Skills[49] = {1, 2, 3, 4};
  // The arguments are the kind of skill, the index, the field and the value. Field 4 is the art
  // id; level and experience of the record must stay 2 and 3.
  r.SetSkillValue(181, 49, 4, 1234);
  EXPECT_EQ(r.Skills[49].ArtId, 1234);
  EXPECT_EQ(r.Skills[49].Level, 2);
  EXPECT_EQ(r.Skills[49].Exp, 3);
  r.SetSkillValue(100, 14, 2, -5);
  // Experience is signed, so a negative value is stored as it is.
  EXPECT_EQ(r.AdvSkills[14].Exp, -5);
  r.SetSkillValue(190, 10, 1, 99);
  EXPECT_EQ(r.LifeSkills[10].Level, 99);
  EXPECT_THROW(r.SetSkillValue(181, 50, 4, 1), ERangeError);
  // A life skill level is a single byte, so 256 is the first value that does not fit, even though
  // the index is valid.
  EXPECT_THROW(r.SetSkillValue(190, 10, 1, 256), ERangeError);
  EXPECT_THROW(r.SetSkillValue(100, 15, 1, 1), ERangeError);
}

} // namespace
} // namespace zu::test
