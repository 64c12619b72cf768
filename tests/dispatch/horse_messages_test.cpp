// Message 172's horses, stable and shark records: horses given to, mounted
// and taken from the characters on the map, the own horse's record and
// food, the stable list, the shark's training and the values kept as they
// come.
#include "features/pets/tzu_horseform.h"
#include "items/windows/thob_store.h"
#include "world/people/zu_horse.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

// Feeds message 172 payloads, a sub-code byte followed by its fields, to the dispatcher and checks
// what they leave in the characters, zu_Role, the stage's shark record and the system lines. The
// steps of a test share one state, so later expectations rest on earlier messages: a horse must be
// given before it can be renamed, ridden or taken away. On the wire a horse's kind is one higher
// than the stored Kind, and 0 means no horse.
class HorseMessages : public WorldMessagesTest {
protected:
  void TearDown() override {
    // Deleting a null pointer does nothing, so tests that never opened the stable window pass
    // through here too.
    delete zu_HorseForm;
    WorldMessagesTest::TearDown();
  }
  bool Horse(uint8_t sub, const std::string &fields) { return Dispatch(172, std::string(1, char(sub)) + fields); }
  // One 17-byte record of sub-code 7.
  static std::string Rider(int32_t id, uint8_t riding, uint8_t kindPlusOne, const std::string &name) {
    // The name takes 11 bytes, a length byte and 10 of text, which with 4 + 1 + 1 before it makes
    // the 17.
    return Bytes().i32(id).u8(riding).u8(kindPlusOne).shortText(name, 10);
  }
  // A whole record is 22 bytes: 1 + 1 + 11 + 4 + 2 + 2 + 1. The test for a short record depends on
  // this when it cuts to 21.
  static std::string OwnRecord(uint8_t kindPlusOne, const std::string &name, int32_t life, uint16_t food,
                               uint16_t maxFood, uint8_t attack) {
    return Bytes().u8(7).u8(kindPlusOne).shortText(name, 10).i32(life).u16(food).u16(maxFood).u8(attack);
  }
};

TEST_F(HorseMessages, RecordsGiveHorsesToTheCharactersOnTheMapAndSeatThem) {
  Tzu_Man &a = Other(200, 300, 300);
  Tzu_Man &b = Other(201, 500, 300);
  // Mounted beforehand, so the null horse and the zero Riding checked at the end can come only
  // from the record of kind 0.
  b.MountHorse(1);
  // A stranger's record changes nothing; a record of kind 0 takes the horse
  // away and then finds none to mount; a cut-off last record is dropped.
  Horse(7, Rider(200, 1, 3, "乌骓") + Rider(999, 1, 2, "x") + Rider(201, 1, 0, "") + "\x01\x02");
  ASSERT_NE(a.Horse, nullptr);
  EXPECT_EQ(a.Horse->Kind, 2);
  EXPECT_EQ(a.Horse->Name, "乌骓");
  EXPECT_EQ(a.Riding, 1);
  EXPECT_EQ(a.Horse->State, 3);
  EXPECT_EQ(b.Horse, nullptr);
  EXPECT_EQ(b.Riding, 0);
}

TEST_F(HorseMessages, MountRenameDismountAndRemove) {
  ASSERT_TRUE(Horse(6, Bytes().i32(kOwnId).u8(4).raw("黄骠")));
  ASSERT_NE(own->Horse, nullptr);
  EXPECT_EQ(own->Horse->Kind, 3);
  EXPECT_EQ(own->Horse->Name, "黄骠");
  ASSERT_TRUE(Horse(2, Bytes().i32(kOwnId).raw("追风")));
  EXPECT_EQ(own->Horse->Name, "追风");
  // A long name keeps 10 bytes at most and never half a character.
  ASSERT_TRUE(Horse(2, Bytes().i32(kOwnId).raw("a乌孙马乌孙马")));
  // A Chinese character counts as two bytes here: the letter and four characters make 9, and a
  // fifth would reach 11, so the tenth byte is dropped.
  EXPECT_EQ(own->Horse->Name, "a乌孙马乌");
  ASSERT_TRUE(Horse(3, Bytes().i32(kOwnId).u8(1)));
  EXPECT_EQ(own->Riding, 1);
  // Value 1 seats the rider and 2 takes him down. The horse stays with him, its State back at 0.
  ASSERT_TRUE(Horse(3, Bytes().i32(kOwnId).u8(2)));
  EXPECT_EQ(own->Riding, 0);
  EXPECT_EQ(own->Horse->State, 0);
  // Seated again, so that the removal below has to clear Riding as well as the horse.
  ASSERT_TRUE(Horse(3, Bytes().i32(kOwnId).u8(1)));
  ASSERT_TRUE(Horse(5, Bytes().i32(kOwnId)));
  EXPECT_EQ(own->Horse, nullptr);
  EXPECT_EQ(own->Riding, 0);
  // A horse is given first so that the following kind 0 has something to take away.
  ASSERT_TRUE(Horse(6, Bytes().i32(kOwnId).u8(2).raw("x")));
  ASSERT_TRUE(Horse(6, Bytes().i32(kOwnId).u8(0)));
  EXPECT_EQ(own->Horse, nullptr);
}

TEST_F(HorseMessages, TheOwnHorseRecordIsKeptAndApplied) {
  ASSERT_TRUE(Horse(9, OwnRecord(3, "乌孙", 5000, 700, 1000, 42)));
  EXPECT_EQ(zu_Role->HorseLeadByte, 7);
  // The role keeps the kind as sent, 3, while the horse on the map gets 2.
  EXPECT_EQ(zu_Role->HorseKind, 3);
  EXPECT_EQ(zu_Role->HorseName, "乌孙");
  EXPECT_EQ(zu_Role->HorseStamina, 5000);
  EXPECT_EQ(zu_Role->HorseValue1, 700);
  EXPECT_EQ(zu_Role->HorseValue2, 1000);
  EXPECT_EQ(zu_Role->HorseAttack, 42);
  ASSERT_NE(own->Horse, nullptr);
  EXPECT_EQ(own->Horse->Kind, 2);
  EXPECT_EQ(own->Horse->Name, "乌孙");
  EXPECT_EQ(own->Horse->Food, 700);
  EXPECT_EQ(own->Horse->SatietyMax, 1000);
  // Sub-code 13 carries the attack value alone and overwrites the 42 of the full record.
  ASSERT_TRUE(Horse(13, Bytes().u8(9)));
  EXPECT_EQ(zu_Role->HorseAttack, 9);
  // A record one byte short changes nothing.
  Horse(9, OwnRecord(0, "", 0, 0, 0, 0).substr(0, 21));
  // The cut record carried kind 0, so a 3 here shows that none of it was applied.
  EXPECT_EQ(zu_Role->HorseKind, 3);
}

TEST_F(HorseMessages, FoodWarnsOfHungerAndAtZeroTheHorseDiesOrGoesHome) {
  struct Case {
    uint8_t kindPlusOne;
    uint16_t food;
    const char *line; // nullptr: no line
    bool horseStays;
  };
  // With a maximum of 100, food 9 warns and 10 does not. At 0 the wire kind decides the line, 5
  // for going home and 2 for dying, but the horse is gone in both cases.
  const Case cases[] = {
      {2, 9, "马儿快饿死了", true}, {2, 10, nullptr, true}, {5, 0, "马儿回马厩", false}, {2, 0, "马儿死亡", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.food);
    note->systemLines.clear();
    // A fresh record per case, because an earlier case may have removed the horse.
    ASSERT_TRUE(Horse(9, OwnRecord(c.kindPlusOne, "马", 100, 50, 100, 1)));
    ASSERT_NE(own->Horse, nullptr);
    own->Horse->SatietyMax = 100;
    ASSERT_TRUE(Horse(4, Bytes().u16(c.food)));
    EXPECT_EQ(LastSystem(), c.line ? c.line : "");
    // The role keeps the new food value even when it is 0 and the horse has gone.
    EXPECT_EQ(zu_Role->HorseValue1, c.food);
    EXPECT_EQ(own->Horse != nullptr, c.horseStays);
  }
}

TEST_F(HorseMessages, StableLinesAndTheStableList) {
  // An empty list gives a line and opens no window.
  ASSERT_TRUE(Horse(8, ""));
  EXPECT_EQ(LastSystem(), "没有马匹可领");
  EXPECT_EQ(zu_HorseForm, nullptr);
  ASSERT_TRUE(Horse(10, "赤兔"));
  EXPECT_EQ(LastSystem(), "马厩中的马儿 赤兔 老死");
  ASSERT_TRUE(Horse(12, Bytes().u8(30)));
  EXPECT_EQ(LastSystem(), "马儿正在休息，需30秒才能领");

  const std::string horse = Bytes().u8(3).u8(2).shortText("流云", 14).u16(80).u16(100).u8(5);
  // Five entries are sent, one more than the window takes. The fifth is dropped and the message
  // still succeeds.
  ASSERT_TRUE(Horse(8, horse + horse + horse + horse + horse));
  ASSERT_NE(zu_HorseForm, nullptr);
  ASSERT_EQ(zu_HorseForm->Horses.size(), 4u); // the window holds four
  EXPECT_EQ(zu_HorseForm->Horses[0].Name, "流云");
  EXPECT_EQ(zu_HorseForm->Horses[0].Fee, 1000);
  // Pages count from zero, so four horses end at 3.
  EXPECT_EQ(zu_HorseForm->LastPage, 3);
}

TEST_F(HorseMessages, SharkTrainingAnnouncesOnlyARise) {
  // An all-zero record sets the starting point, so the 5 that follows is a rise of 5.
  ASSERT_TRUE(Horse(14, std::string(TShark_PetInfo::kSize, '\0')));
  ASSERT_TRUE(Horse(15, Bytes().u16(5).u8(7).u8(3)));
  EXPECT_EQ(LastSystem(), "训练度上升5");
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingDegree, 5);
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingsToday, 7);
  EXPECT_EQ(zu_StageCtrl->Shark.FreePoints, 3);
  note->systemLines.clear();
  // The degree is again 5, so no line appears. The second field goes to GamesToday here, where
  // sub-code 15 puts it in TrainingsToday.
  ASSERT_TRUE(Horse(19, Bytes().u16(5).u8(8).u8(4)));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(zu_StageCtrl->Shark.GamesToday, 8);
  // A fall is kept as it comes, without a line.
  ASSERT_TRUE(Horse(15, Bytes().u16(4).u8(1).u8(2)));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingDegree, 4);
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingsToday, 1);
  // A report cut short changes nothing.
  Horse(15, Bytes().u16(9).u8(1));
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingDegree, 4);
  ASSERT_TRUE(Horse(20, std::string(20, 'a')));
  // Of the 20 bytes sent the name keeps 16.
  EXPECT_EQ(zu_StageCtrl->Shark.Name, std::string(16, 'a'));
  ASSERT_TRUE(Horse(17, ""));
  EXPECT_EQ(zu_StageCtrl->Shark.TrainingDegree, 0);
}

TEST_F(HorseMessages, KeptValuesTheStableItemAndIgnoredSubCodes) {
  ASSERT_TRUE(Horse(52, Bytes().u16(11).u16(22).u16(33)));
  EXPECT_EQ(zu_StageCtrl->SharkTail[2], 33);
  EXPECT_EQ(MallPromoItems[0], 11);
  Horse(52, Bytes().u16(1).u16(2));
  // Two values where three are needed: the 1 is not stored and the earlier 11 stays.
  EXPECT_EQ(MallPromoItems[0], 11);
  // This list is global, so it is emptied to keep the values from reaching other tests.
  MallPromoItems = {};

  Other(200, 300, 300);
  ASSERT_TRUE(Horse(11, Bytes().i32(kOwnId).u16(400).u16(300).u16(460).u16(320).i32(77)));
  EXPECT_EQ(zu_Role->JumpValue, 77);
  EXPECT_EQ(own->DestX, 460);
  ASSERT_TRUE(Horse(50, Bytes().i32(1234)));
  EXPECT_EQ(zu_Role->PlayCoins, 1234u);

  // These sub-codes are accepted without effect. The payload names the own character and carries
  // ones, so a sub-code wrongly handled as giving a horse or mounting would show below.
  for (int sub : {0, 41, 45, 49, 54, 200, 255})
    ASSERT_TRUE(Horse(static_cast<uint8_t>(sub), Bytes().i32(kOwnId).u8(1).u8(1)));
  EXPECT_EQ(own->Horse, nullptr);
  EXPECT_EQ(own->Riding, 0);
}

} // namespace
} // namespace zu::test
