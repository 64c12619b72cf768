// Message 190: art copies, ammunition, couples and tracking.
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "school_child_fixture.h"

namespace zu::test {
namespace {

// Registers the items the sub-codes name and creates the command form with its gun list and the
// scene object with its tracking mark.
class Message190 : public SchoolChildTest {
protected:
  static constexpr uint16_t kGun = 30010;
  static constexpr uint16_t kAmmo = 58214;

  void SetUp() override {
    SchoolChildTest::SetUp();
    Item(kGun, 20, "火枪", 0);
    Item(kAmmo, 20, "火药", 0);
    Item(58190, 20, "抄本", 0);
    Item(58204, 20, "纸条", 0);
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  }
  void TearDown() override {
    zu_SceneCtrl.reset();
    zu_CommandForm.reset();
    SchoolChildTest::TearDown();
  }
  // Puts the same gun, with equal id, value and third field, both in the bag and in the gun list,
  // because loading has to update the two together. SelectedGun counts from one, so 1 means
  // Guns[0].
  void SelectGun(uint16_t value, uint8_t capacity) {
    Give(kGun, value, 7);
    zu_CommandForm->Guns.push_back({kGun, value, 7, capacity, 0, capacity});
    zu_CommandForm->SelectedGun = 1;
  }
};

TEST_F(Message190, LinesBySubCode) {
  struct Case {
    std::string payload;
    std::string line;
    // True when Dispatch must return false because a field is missing, left over or out of range.
    // A silent but well-formed message keeps false here.
    bool dropped = false;
  };
  // For tracking (17) the scene number chooses the wording: 9507 and 9520 take their names from
  // two different tables, 10201 counts as overseas, and 1300 gets the plain map line. An id of 0
  // means that nobody was found, and the place fields are then absent.
  const Case cases[] = {
      {Sub(1), "未记录武功无法开启抄本"},
      {Sub(1, Bytes().u16(5).u8(1)), "", true},
      {Sub(12, Bytes().i32(kAfei).u8(2)), "阿飞感到很抱歉，无法接受你的请求"},
      {Sub(12, Bytes().i32(kStranger).u8(2)), ""},
      {Sub(14, Bytes().i32(kLina).u8(1)), "Lina回答要小孩"},
      {Sub(14, Bytes().i32(kLina).u8(0)), "Lina回答不要小孩"},
      {Sub(17, Bytes().i32(0)), "搜寻不到此人的下落"},
      {Sub(17, Bytes().i32(kAfei).u16(9507).i32(10).i32(20)),
       "你已成功找到阿飞行踪  此人正在" + PlaceNames[12] + "的耕种区"},
      {Sub(17, Bytes().i32(kAfei).u16(9520).i32(10).i32(20)),
       "你已成功找到阿飞行踪  此人正在" + VillageNames[11] + "的耕种区"},
      {Sub(17, Bytes().i32(kAfei).u16(10201).i32(10).i32(20)),
       "你已成功找到阿飞行踪  但此人正在海外 位置将不会显示于地图"},
      {Sub(17, Bytes().i32(kAfei).u16(1300).i32(10).i32(20)), "你已成功找到阿飞行踪  位置将显示于地图(用绿点表示)"},
      {Sub(15, Bytes().i32(kAfei).i32(kLina)), "", true},
      {Sub(11, Bytes().i32(-3)), "", true},
      {Sub(7), ""},
      {Sub(40), ""},
  };
  for (const Case &c : cases) {
    // Names the payload in a failure message, since the cases share the same checks.
    SCOPED_TRACE(::testing::PrintToString(c.payload));
    note->systemLines.clear();
    EXPECT_EQ(Dispatch(190, c.payload), !c.dropped);
    EXPECT_EQ(LastSystem(), c.line);
    // An empty expectation also requires that no line was added, not even an empty one.
    if (c.line.empty()) {
      EXPECT_EQ(SystemLines(), 0);
    }
  }
}

TEST_F(Message190, TheLifelongNpcSchoolFlag) {
  // The failure comes first, while the flag is still 0, to show that result 2 does not set it.
  EXPECT_TRUE(Dispatch(190, Sub(20, Bytes().u8(2))));
  EXPECT_EQ(LastSystem(), "设定终身NPC门派失败");
  EXPECT_EQ(zu_Role->NpcSchoolLifetimeMember, 0);
  EXPECT_TRUE(Dispatch(190, Sub(20, Bytes().u8(1))));
  EXPECT_EQ(LastSystem(), "设定终身NPC门派成功");
  EXPECT_EQ(zu_Role->NpcSchoolLifetimeMember, 1);
  // Sub-code 52 takes the membership away and 21 grants it; both work without a result byte, and
  // 21 also without a line.
  EXPECT_TRUE(Dispatch(190, Sub(52)));
  EXPECT_EQ(zu_Role->NpcSchoolLifetimeMember, 0);
  note->systemLines.clear();
  EXPECT_TRUE(Dispatch(190, Sub(21)));
  EXPECT_EQ(zu_Role->NpcSchoolLifetimeMember, 1);
  EXPECT_TRUE(Dispatch(190, Sub(20))); // no result byte: nothing
  EXPECT_EQ(SystemLines(), 0);
}

TEST_F(Message190, TrackingStoresThePlaceAndHidesOverseas) {
  // A distinctive clock value shows that the start of tracking is taken from the current time.
  zu_NowTime = 4242;
  EXPECT_TRUE(Dispatch(190, Sub(17, Bytes().i32(kAfei).u16(1300).i32(10).i32(20))));
  EXPECT_EQ(zu_SceneCtrl->TrackedScene, 1300);
  EXPECT_EQ(zu_SceneCtrl->TrackedX, 10);
  EXPECT_EQ(zu_SceneCtrl->TrackedY, 20);
  EXPECT_EQ(zu_SceneCtrl->TrackStartedAt, 4242u);
  EXPECT_TRUE(Dispatch(190, Sub(17, Bytes().i32(kAfei).u16(10201).i32(10).i32(20))));
  // The coordinates sent, 10 and 20, are replaced by a point off the map, so an overseas player
  // gets no mark and the earlier one is gone too.
  EXPECT_EQ(zu_SceneCtrl->TrackedX, -2000);
  EXPECT_EQ(zu_SceneCtrl->TrackedY, -2000);
}

TEST_F(Message190, LoadingTheSelectedGun) {
  SelectGun(0x0004, 10);
  Give(kAmmo, 0, 200, 2);
  // The new value carries both figures of the line: in 0x0C14 the low byte 0x14 is 20, and 20 / 4
  // = 5 shots left; the high byte 0x0C is 12, and 12 / 4 = 3 loaded. Capacity 10 less 3 leaves 7
  // free.
  EXPECT_TRUE(Dispatch(190, Sub(9, Bytes().u16(kGun).u16(0x0C14).u8(7))));
  EXPECT_EQ(LastSystem(), "装弹成功 目前剩余弹发5 已装过弹发3");
  // Loading uses up one of the two powders; unloading below gives it back.
  EXPECT_EQ(Count(kAmmo), 1);
  // The gun is matched by id, value and third field. The old value must be gone and the new one
  // present once, so the gun was changed in place and not added a second time.
  EXPECT_EQ(zu_Role->CountItemExact(kGun, 0x0004, 7), 0);
  EXPECT_EQ(zu_Role->CountItemExact(kGun, 0x0C14, 7), 1);
  const Tzu_CommandForm::TGunRecord &gun = zu_CommandForm->Guns[0];
  EXPECT_EQ(gun.Value, 0x0C14);
  EXPECT_EQ(gun.Shots, 5);
  EXPECT_EQ(gun.FreeCapacity, 7);

  // Just the low byte changes: 0x10 is 16, and 16 / 4 = 4 shots, while the loaded count stays 3.
  EXPECT_TRUE(Dispatch(190, Sub(10, Bytes().u16(kGun).u16(0x0C10).u8(7))));
  EXPECT_EQ(LastSystem(), "取弹成功 目前剩余弹发4 已装过弹发3");
  EXPECT_EQ(Count(kAmmo), 2);
  EXPECT_EQ(zu_Role->CountItemExact(kGun, 0x0C10, 7), 1);
}

TEST_F(Message190, NoSelectedGunOnlyMovesTheAmmunition) {
  Give(kAmmo, 0, 200, 1);
  // No gun is selected or carried. The powder is still spent, but the message does not put a gun
  // in the bag.
  EXPECT_TRUE(Dispatch(190, Sub(9, Bytes().u16(kGun).u16(0x0C14).u8(7))));
  EXPECT_EQ(Count(kAmmo), 0);
  EXPECT_EQ(zu_Role->CountItem(kGun), 0);
}

TEST_F(Message190, IntimacyRequestWhileBusyIsRefusedAtOnce) {
  // The limit lies between 30 and 31: at 31 the request is refused as unconscious, while the next
  // test uses 30 and gets the question.
  zu_Role->Conditions[9] = 31;
  EXPECT_TRUE(Dispatch(190, Sub(11, Bytes().i32(kAfei))));
  EXPECT_EQ(LastSystem(), "阿飞邀你恩爱，但你昏迷中");
  // The refusal, answer 2, is sent straight away without asking the player.
  EXPECT_EQ(LastQueued(), Bytes().u8(163).u8(10).u8(2).s);

  zu_Role->Conditions[9] = 0;
  // The condition is cleared first, so the cart alone must cause this refusal.
  zu_Role->RidingCart = 3;
  EXPECT_TRUE(Dispatch(190, Sub(11, Bytes().i32(kAfei))));
  EXPECT_EQ(LastSystem(), "阿飞邀你恩爱，但你在马车上");
}

TEST_F(Message190, IntimacyAndChildQuestionsAreAnswered) {
  zu_Role->Conditions[9] = 30;
  // A countdown shown by an earlier question does not carry over.
  Rav_OKCancelForm->ShowSeconds = 1;
  EXPECT_TRUE(Dispatch(190, Sub(11, Bytes().i32(kAfei))));
  EXPECT_EQ(Rav_OKCancelForm->Question, "是否答应阿飞恩爱请求");
  EXPECT_EQ(Rav_OKCancelForm->ShowSeconds, 0);
  // The asker's id is kept in the dialog's tag, which ties the open question to that player.
  EXPECT_EQ(Rav_OKCancelForm->Tag, kAfei);
  // Nothing is sent until the player has answered.
  EXPECT_TRUE(Queued().empty());
  Rav_OKCancelForm->Confirm();
  EXPECT_EQ(LastQueued(), Bytes().u8(163).u8(10).u8(1).s);

  EXPECT_TRUE(Dispatch(190, Sub(13)));
  EXPECT_EQ(Rav_OKCancelForm->Question, "是否要小孩？");
  // This question runs for ten seconds, unlike the intimacy question, which has no countdown.
  EXPECT_EQ(Rav_OKCancelForm->RemainingSeconds, 10);
  Rav_OKCancelForm->Cancel();
  // Cancelling sends 2, where a confirmed question sends 1; the second byte, 12 here and 10 above,
  // tells which question is answered.
  EXPECT_EQ(LastQueued(), Bytes().u8(163).u8(12).u8(2).s);
}

TEST_F(Message190, AcceptedIntimacyPairsTheCouple) {
  Other(kAfei, 450, 300);
  // Result 1 is the acceptance; result 2 is the apology in the table of lines.
  EXPECT_TRUE(Dispatch(190, Sub(12, Bytes().i32(kAfei).u8(1))));
  EXPECT_EQ(zu_Cursor->Shape, 54);
}

TEST_F(Message190, CoupleRecords) {
  Other(kAfei, 450, 300);
  Other(kLina, 500, 300);
  // Riding a carriage: the whole list is skipped.
  zu_Role->RidingCart = 1;
  // A list is a run of nine-byte records: two role ids and a kind. The second record here concerns
  // the own character, and even that one has no effect while riding.
  EXPECT_TRUE(Dispatch(190, Sub(15, Bytes().i32(kAfei).i32(kLina).u8(1).i32(kOwnId).i32(kAfei).u8(2))));
  EXPECT_EQ(ManOf(kAfei)->EffectBits & 2, 0);
  EXPECT_EQ(zu_Cursor->Locked, 0);

  zu_Role->RidingCart = 0;
  // The own character starting a lift arms the partner pick.
  zu_Cursor->PickArmed = 0;
  zu_Cursor->PickCallback = nullptr;
  // The own id has to come first for this; the pick waits for the player to choose a partner, so
  // the cursor must hold a callback.
  EXPECT_TRUE(Dispatch(190, Sub(15, Bytes().i32(kOwnId).i32(kAfei).u8(1))));
  EXPECT_EQ(zu_Cursor->Shape, 61);
  EXPECT_EQ(zu_Cursor->PickArmed, 1);
  EXPECT_TRUE(zu_Cursor->PickCallback);
  // The cursor goes back to its idle state, so the next checks see what the next message does and
  // not what the pick left behind.
  zu_Cursor->Reset();
  zu_Cursor->PickArmed = 0;
  zu_Cursor->PickCallback = nullptr;
  // Afei appears only in the first record and the own character only in the second, so the effect
  // bit shows that the first was applied and the cursor lock that the second was.
  EXPECT_TRUE(Dispatch(190, Sub(15, Bytes().i32(kAfei).i32(kLina).u8(1).i32(kOwnId).i32(kLina).u8(2))));
  EXPECT_NE(ManOf(kAfei)->EffectBits & 2, 0);
  EXPECT_EQ(zu_Cursor->Locked, 1);

  // The end of the pair withdraws the open question of the first player.
  Rav_OKCancelForm->AskTimed(kAfei, "是否答应阿飞恩爱请求", 10, nullptr);
  Rav_OKCancelForm->Visible = true;
  // Kind 3 ends the pair. The own character stands second, so the line says that the other side
  // stopped, and the lock set by the previous message is released.
  EXPECT_TRUE(Dispatch(190, Sub(15, Bytes().i32(kAfei).i32(kOwnId).u8(3))));
  EXPECT_EQ(LastSystem(), "对方结束爱的请求");
  EXPECT_EQ(zu_Cursor->Locked, 0);
}

TEST_F(Message190, ItemsAndSkills) {
  // The item comes as id, value and one more byte, and one piece is added to the bag.
  EXPECT_TRUE(Dispatch(190, Sub(51, Bytes().u16(kHerb).u16(2).u8(0))));
  EXPECT_EQ(Count(kHerb), 1);

  Give(58204, 0, 0, 1, 20);
  EXPECT_TRUE(Dispatch(190, Sub(19)));
  EXPECT_EQ(Count(58204, 20), 0);

  zu_Role->Skills[0].ArtId = 101;
  zu_Role->Skills[0].Level = 100;
  // The message has no fields: the drop from 100 to 80 is worked out on this side from the stored
  // level.
  EXPECT_TRUE(Dispatch(190, Sub(3)));
  EXPECT_EQ(zu_Role->GetSkillLevel(101), 80);
}

TEST_F(Message190, CopiedArtsLoseTheirCopies) {
  Give(58190, 0, 0, 3);
  // The herb is the control: three copies disappear at once, but an unrelated item must stay.
  Give(kHerb, 1, 0, 1);
  EXPECT_TRUE(Dispatch(190, Sub(2)));
  EXPECT_EQ(Count(58190), 0);
  EXPECT_EQ(Count(kHerb), 1);
}

// Sub-codes 18, 22 and 23 reach the battle and worn-item updates: a worn kite
// or gun that breaks leaves the character with its line, a new one is worn,
// and the item notice marks the spent flags or refuses in a contest.
TEST_F(Message190, BrokenKiteAndGunAndTheBattleItemNotice) {
  Item(45100, 20, "风筝", 0);
  // Slot 3 holds the kite and slot 6 the gun, so each sub-code must clear its own slot.
  zu_Role->Worn[3] = {45100, 7, 9, 0};
  EXPECT_TRUE(Dispatch(190, Sub(23, Bytes().u8(0))));
  EXPECT_EQ(zu_Role->Worn[3].ItemId, 0);
  EXPECT_EQ(LastSystem(), "风筝已损坏");

  zu_Role->Worn[6] = {kGun, 5, 1, 0};
  note->systemLines.clear();
  // Two triples of id, value and extra: the worn gun first, then its replacement. As the new id is
  // not 0, the slot is overwritten without a line.
  EXPECT_TRUE(Dispatch(190, Sub(22, Bytes().u16(kGun).u16(5).u8(1).u16(kGun).u16(6).u8(2))));
  EXPECT_EQ(zu_Role->Worn[6].Value, 6);
  EXPECT_EQ(zu_Role->Worn[6].Extra, 2);
  EXPECT_EQ(SystemLines(), 0);
  // The first triple repeats what the previous message stored, 6 and 2. A new id of 0 means that
  // nothing replaces the gun, so the slot is emptied and the breakage is shown.
  EXPECT_TRUE(Dispatch(190, Sub(22, Bytes().u16(kGun).u16(6).u8(2).u16(0).u16(0).u8(0))));
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(LastSystem(), "火枪已损坏");

  RO_Fight = std::make_unique<TRO_Fight>();
  // The same empty message acts by the kind of fight: kind 3 moves the player's flag from 1 to 2,
  // kind 10 answers with a refusal.
  RO_Fight->WarKind = 3;
  RO_Fight->PlayerCount = 1;
  RO_Fight->Players[0].Present = 1;
  RO_Fight->Players[0].Kind3Flag = 1;
  EXPECT_TRUE(Dispatch(190, Sub(18)));
  EXPECT_EQ(RO_Fight->Players[0].Kind3Flag, 2);
  RO_Fight->WarKind = 10;
  EXPECT_TRUE(Dispatch(190, Sub(18)));
  EXPECT_EQ(LastSystem(), "门派比武,无法使用");
  // The fixture's own teardown does not drop the fight, so it is removed here before other tests
  // run.
  RO_Fight.reset();
}

} // namespace
} // namespace zu::test
