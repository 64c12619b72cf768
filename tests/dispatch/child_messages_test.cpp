// Message 191, sub-codes 61..103: the raised children.
#include <bit>

#include "base/datetime.h"
#include "features/services/tdul_work.h"
#include "features/social/trav_childmenu.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "school_child_fixture.h"

namespace zu::test {
namespace {

// A child exists twice: as a figure in Rav_ChildManager and as an entry in Rav_KidManager. Both
// carry a State, and a message may change one without the other, so the tests check them
// separately.
class ChildMessages : public SchoolChildTest {
protected:
  // A child's id is its parent's id plus 30000000, so the parent can be worked out from a message
  // that names just the child.
  static constexpr int32_t kOwnChild = kOwnId + 30000000;
  static constexpr int32_t kAfeiChild = kAfei + 30000000;

  // An id that is not on the map gives nullptr, which the removal test relies on.
  TRav_ChildMan *Child(int32_t id) { return Rav_ChildManager->GetChild(Rav_ChildManager->IndexOfId(id)); }
  // Enters the child in both managers with the same state and returns the map figure. It appends
  // at UsedCount without searching for the id, so add an id once per test.
  TRav_ChildMan &Add(int32_t id, uint8_t state) {
    Rav_ChildManager->AddChild(id);
    TKidRecord &r = Rav_KidManager->Records[static_cast<size_t>(Rav_KidManager->UsedCount++)];
    r.ChildId = id;
    r.State = state;
    Child(id)->State = state;
    return *Child(id);
  }
  // The register's state of a child (-1 when it is not registered).
  static int32_t KidState(int32_t id) {
    const int32_t i = Rav_KidManager->IndexOfId(id);
    return i < 0 ? -1 : Rav_KidManager->Records[static_cast<size_t>(i)].State;
  }
  // A date travels as the eight bytes of its double, low byte first. The bit_cast keeps the bits;
  // a numeric conversion would lose the fraction, such as the half day in 46000.5.
  static std::string Date(double d) {
    std::string s;
    PutU64LE(s, std::bit_cast<uint64_t>(d));
    return s;
  }
};

TEST_F(ChildMessages, LinesBySubCode) {
  // This table is about the texts; effects on items, records and states are tested below.
  // Sub-codes 61, 90 and 103 choose by the byte that follows: 103 has a text for 0, 1 and 2 but
  // none for 3. Sub-codes 80 and 81 turn an item id into its name.
  const LineCase cases[] = {
      {Sub(61, Bytes().u8(1)), "恭喜你生了一个胖嘟嘟的儿子"},
      {Sub(61, Bytes().u8(2)), "恭喜你生了一个漂亮的女儿"},
      {Sub(66, Bytes().i32(70000).i32(50)), "已成功将小孩送给系统"},
      {Sub(69), ""},
      {Sub(70), ""},
      {Sub(80, Bytes().u16(kSword)), "小孩捡到长剑"},
      {Sub(81, Bytes().u16(kCoat)), "布衣掉落地上"},
      {Sub(86), "设定技能要保留的资源 完成"},
      {Sub(87), "设定战斗时要捡的物品 完成"},
      {Sub(88), ""},
      {Sub(90, Bytes().u8(1)), "设定技能要保留的资源 完成"},
      {Sub(90, Bytes().u8(0)), ""},
      {Sub(97), "小孩空间或负重不足"},
      {Sub(102), "输入密码或暗码错误"},
      {Sub(103, Bytes().u8(0)), "设定资源放置小孩身上 完成"},
      {Sub(103, Bytes().u8(1)), "设定资源放置钱庄 完成"},
      {Sub(103, Bytes().u8(2)), "设定资源放置保险箱 完成"},
      {Sub(103, Bytes().u8(3)), ""},
      {Sub(79, Bytes().i32(kAfeiChild)), ""},
      {Sub(69, Bytes().u16(kSword).u16(90)), "", true},
      {Sub(77, Bytes().i32(-1)), "", true},
  };
  ExpectLines(cases);
}

// The message does not say which parent gave birth. What differs between the two births is
// PregnancyStart: once the own role has a start date, its own mark is cleared although the spouse
// is marked as well.
TEST_F(ChildMessages, BirthClearsTheExpectingParentsMark) {
  Tzu_Player &spouse = *zu_PlayerManager->FindPlayer(kLina);
  Tzu_Player &self = *zu_PlayerManager->FindPlayer(kOwnId);
  zu_Role->SpouseId = kLina;
  Tzu_Man &wife = Other(kLina, 420, 300);
  // The bit of value 4 is the aura that goes with the expecting mark. Both figures get it, so the
  // checks can tell whose was taken away.
  wife.EffectBits = own->EffectBits = 4;
  // The spouse is expecting: the own mark and aura are left alone.
  spouse.expecting = self.expecting = 1;
  EXPECT_TRUE(Dispatch(191, Sub(61, Bytes().u8(1))));
  EXPECT_EQ(spouse.expecting, 0);
  EXPECT_EQ(wife.EffectBits & 4, 0);
  EXPECT_EQ(self.expecting, 1);
  EXPECT_EQ(own->EffectBits & 4, 4);

  // Marked again so that the second birth also finds both parents expecting.
  spouse.expecting = 1;
  zu_Role->PregnancyStart = 46000.5;
  EXPECT_TRUE(Dispatch(191, Sub(61, Bytes().u8(2))));
  EXPECT_EQ(self.expecting, 0);
  EXPECT_EQ(own->EffectBits & 4, 0);
  EXPECT_EQ(spouse.expecting, 1);
  EXPECT_EQ(zu_Role->PregnancyStart, 0);
}

// Sub-code 62 carries one date, the earliest next pregnancy, and ends the present one. Sub-code 95
// carries that date followed by a start date, and brings the aura back.
TEST_F(ChildMessages, PregnancyDates) {
  zu_PlayerManager->FindPlayer(kOwnId)->expecting = 1;
  zu_Role->PregnancyStart = 1;
  // The half day makes a lost fraction show. The dates can be compared exactly because their bits
  // are carried over unchanged.
  const double next = EncodeDate(2026, 12, 24) + 0.5;
  EXPECT_TRUE(Dispatch(191, Sub(62, Date(next))));
  EXPECT_EQ(LastSystem(), DateTimeToStr(next) + "之后,才能再怀孕");
  EXPECT_EQ(zu_Role->PregnancyAllowedAt, next);
  EXPECT_EQ(zu_Role->PregnancyStart, 0);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kOwnId)->expecting, 0);

  EXPECT_TRUE(Dispatch(191, Sub(95, Date(next) + Date(next + 30))));
  EXPECT_EQ(zu_Role->PregnancyAllowedAt, next);
  EXPECT_EQ(zu_Role->PregnancyStart, next + 30);
  EXPECT_NE(own->EffectBits & 4, 0);
}

TEST_F(ChildMessages, GivingTheChildAwaySetsFameMoneyAndGoodEvil) {
  EXPECT_TRUE(Dispatch(191, Sub(66, Bytes().i32(70000).i32(1234))));
  EXPECT_EQ(zu_Role->Fame, 70000u);
  EXPECT_EQ(zu_Role->Money, 1234u);
  // Just the low 16 bits of the fame value count here: 70000 - 65536 = 4464, less 2000 gives 2464.
  // Fame itself keeps the full 70000.
  EXPECT_EQ(zu_Role->GoodEvil, 4464 - 2000);
}

TEST_F(ChildMessages, ItemsIntoAndOutOfTheChild) {
  Give(kSword, 90, 80, 1, 20);
  Give(kHerb, 1, 0, 2);
  // An entry is five bytes with the item id in front, and entries follow one another without a
  // count, so one message can move several items.
  EXPECT_TRUE(Dispatch(191, Sub(69, Bytes().u16(kSword).u16(90).u8(80).u16(kHerb).u16(1).u8(0))));
  EXPECT_EQ(LastSystem(), "放置物品成功");
  // The sword had no entry in state 0: its state-20 entry goes.
  EXPECT_EQ(Count(kSword, 20), 0);
  // An entry takes a single piece: two herbs were given and one is left.
  EXPECT_EQ(Count(kHerb), 1);

  EXPECT_TRUE(Dispatch(191, Sub(70, Bytes().u16(kCoat).u16(5).u8(50))));
  EXPECT_EQ(LastSystem(), "取出物品成功");
  EXPECT_EQ(Count(kCoat), 1);
}

TEST_F(ChildMessages, ChildStates) {
  TRav_ChildMan &mine = Add(kOwnChild, 0);
  TRav_ChildMan &afeis = Add(kAfeiChild, 0);
  // Farming starts only for the own child.
  EXPECT_TRUE(Dispatch(191, Sub(76, Bytes().i32(kOwnChild).u8(4))));
  EXPECT_EQ(mine.State, 4);
  EXPECT_EQ(mine.Farming, 1);
  EXPECT_EQ(KidState(kOwnChild), 4);
  EXPECT_TRUE(Dispatch(191, Sub(76, Bytes().i32(kAfeiChild).u8(4))));
  EXPECT_EQ(afeis.State, 4);
  EXPECT_EQ(afeis.Farming, 0);
  // A child not on the map: nothing.
  EXPECT_TRUE(Dispatch(191, Sub(76, Bytes().i32(kLina + 30000000).u8(4))));

  // Back with the parent: the farming stops and the parent shows its child.
  Tzu_Man &parent = Other(kAfei, 300, 300);
  // Set by hand, since sub-code 76 left it at 0 for this child and the clearing could not be seen
  // otherwise.
  afeis.Farming = 1;
  EXPECT_TRUE(Dispatch(191, Sub(77, Bytes().i32(kAfeiChild))));
  EXPECT_EQ(afeis.State, 0);
  EXPECT_EQ(afeis.Farming, 0);
  EXPECT_EQ(parent.HasChild, 1);
  EXPECT_EQ(KidState(kAfeiChild), 0);

  // Out of tools: state 7, the line only for the own child.
  EXPECT_TRUE(Dispatch(191, Sub(79, Bytes().i32(kOwnChild))));
  EXPECT_EQ(mine.State, 7);
  EXPECT_EQ(mine.Farming, 0);
  EXPECT_EQ(LastSystem(), "工具或种子用完，小孩停止做技能");
  EXPECT_EQ(KidState(kOwnChild), 7);

  // Sub-code 94 names no child and means the own one. It changes the map figure alone: the
  // register keeps the 7 that sub-code 79 put there.
  EXPECT_TRUE(Dispatch(191, Sub(94, Bytes().u8(3))));
  EXPECT_EQ(mine.State, 3);
  EXPECT_EQ(KidState(kOwnChild), 7);
}

// The mark here is hasKid on the player record, not HasChild on the figure, which sub-code 77
// sets. No figure of the parent is placed, so the record must be reached through the id.
TEST_F(ChildMessages, RemovedChildClearsTheParentsChildMark) {
  Add(kAfeiChild, 0);
  zu_PlayerManager->FindPlayer(kAfei)->hasKid = 1;
  EXPECT_TRUE(Dispatch(191, Sub(78, Bytes().i32(kAfeiChild))));
  EXPECT_EQ(Child(kAfeiChild), nullptr);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->hasKid, 0);
}

TEST_F(ChildMessages, NameAndSettings) {
  Add(kOwnChild, 0);
  EXPECT_TRUE(Dispatch(191, Sub(65, Bytes().i32(kOwnChild).raw("小宝"))));
  EXPECT_EQ(Child(kOwnChild)->GetName(), "小宝");
  EXPECT_TRUE(Dispatch(191, Sub(90, Bytes().u8(1))));
  EXPECT_EQ(Rav_ChildManager->KeepResourcesOn, 1);
  EXPECT_TRUE(Dispatch(191, Sub(91, Bytes().u8(1))));
  EXPECT_EQ(Rav_ChildManager->PickAllOn, 1);
  // The byte is not stored as it comes: 2 switches the setting off.
  EXPECT_TRUE(Dispatch(191, Sub(91, Bytes().u8(2))));
  EXPECT_EQ(Rav_ChildManager->PickAllOn, 0);
  // The level and proficiency after the leading zero byte land in Skills[1]. The zero bytes bring
  // the body to 24; the body of two bytes at the end of the test is refused.
  EXPECT_TRUE(Dispatch(191, Sub(73, Bytes().u8(0).u8(3).i32(250).raw(std::string(18, '\0')))));
  EXPECT_EQ(Rav_ChildManager->Skills[1].Level, 3);
  EXPECT_EQ(Rav_ChildManager->Skills[1].Proficiency, 250);
  // The skills open the child window on its skill page; a second list only
  // stores the skills.
  ASSERT_NE(Rav_ChildMenu, nullptr);
  EXPECT_EQ(Rav_ChildMenu->Page, 2);
  // Kept to show that the second list leaves the open window in place instead of making a new one.
  TRav_ChildMenu *first = Rav_ChildMenu;
  EXPECT_TRUE(Dispatch(191, Sub(73, Bytes().u8(0).u8(4).i32(250).raw(std::string(18, '\0')))));
  EXPECT_EQ(Rav_ChildMenu, first);
  EXPECT_EQ(Rav_ChildManager->Skills[1].Level, 4);
  Rav_ChildMenu->Close();
  EXPECT_FALSE(Dispatch(191, Sub(73, Bytes().u8(0).u8(3))));
}

// Sub-code 99 sets the mark and 100 clears it, for a list of ids behind a u16 count. A count of 3
// needs twelve bytes of ids and eight are there, so the list is refused before its first id is
// applied.
TEST_F(ChildMessages, PregnancyMarkListsAreCheckedAgainstTheirCount) {
  EXPECT_TRUE(Dispatch(191, Sub(99, Bytes().u16(2).i32(kAfei).i32(kLina))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->expecting, 1);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kLina)->expecting, 1);
  // Three ids announced, two sent: nobody changes.
  EXPECT_FALSE(Dispatch(191, Sub(100, Bytes().u16(3).i32(kAfei).i32(kLina))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->expecting, 1);
  EXPECT_TRUE(Dispatch(191, Sub(100, Bytes().u16(1).i32(kAfei))));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kAfei)->expecting, 0);
}

// The number in the request has to come back with the answer: the 3 appears again in the queued
// message. The cancel button stays hidden until a name is accepted; an empty one queues nothing
// and leaves the question open.
TEST_F(ChildMessages, NamingTheChild) {
  EXPECT_TRUE(Dispatch(191, Sub(85, Bytes().u16(3))));
  EXPECT_EQ(zu_TextInputForm->Prompt, "请为小孩取名");
  EXPECT_FALSE(zu_TextInputForm->CancelButton->Visible);

  zu_StageCtrl->AnswerChildName(true, "");
  EXPECT_EQ(LastSystem(), "请输入适当的名字");
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(zu_TextInputForm->CancelButton->Visible);

  zu_StageCtrl->AnswerChildName(true, "小宝");
  EXPECT_EQ(LastQueued(), Bytes().u8(164).u8(23).u16(3).raw("小宝").s);
  EXPECT_TRUE(zu_TextInputForm->CancelButton->Visible);
}

} // namespace
} // namespace zu::test
