// Message 183's pet errands and the little ghost with its window.
#include "features/growth/tw_devilform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_itemgrid.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "school_child_fixture.h"
#include "world/people/tty_pet.h"

namespace zu::test {
namespace {

// Gives the own character and kAfei a pet each and defines the two items, on top of the school and
// child fixture. Tests reach the ghost window through the global W_DevilForm, which may or may not
// still exist when a test ends.
class PetErrandMessages : public SchoolChildTest {
protected:
  void SetUp() override {
    SchoolChildTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    ManAttachPet(*own, 1, "小白");
    ManAttachPet(Other(kAfei, 420, 300), 1, "阿黄");
    Item(46012, 20, "鬼粮", 0);
    Item(45030, 35, "小鬼钵", 0);
  }
  void TearDown() override {
    if (W_DevilForm) {
      // The handler must let go of the form, as modal and as registered, before the delete, or it
      // would keep a pointer to freed memory.
      if (zu_MenuHandler) {
        zu_MenuHandler->SetModal(false, nullptr);
        zu_MenuHandler->UnregisterForm(W_DevilForm);
      }
      delete W_DevilForm;
    }
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, nullptr);
      // Runs what is still queued in the menu handler while the scene controller exists, also when
      // the test has already closed the window.
      zu_MenuHandler->ProcessQueues();
    }
    zu_SceneCtrl.reset();
    SchoolChildTest::TearDown();
  }
  bool M183(int sub, const std::string &fields = std::string()) { return Dispatch(183, Sub(sub, fields)); }
  // Needs a pet on the own character; SetUp attaches it.
  Tty_Pet &OwnPet() { return *own->Pet; }
};

TEST_F(PetErrandMessages, OwnErrandsByKind) {
  struct Case {
    int kind;
    const char *line;
  };
  // Kind 7 has no line of its own, yet the loop expects its value and time to be stored like those
  // of the others.
  const Case cases[] = {{1, "你的宠物正在贩卖物品"},
                        {6, "你的宠物正在寻人"},
                        {99, "你的宠物正在游玩"},
                        {100, "你的宠物正在修行"},
                        {7, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    note->systemLines.clear();
    ASSERT_TRUE(M183(33, Bytes().i32(1234).u8(c.kind)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(OwnPet().ErrandValue, 1234);
    EXPECT_EQ(zu_SceneCtrl->PetValue, static_cast<int32_t>(zu_NowTime));
  }
  // The index is the kind less one: kind 1 marks entry 0 and kind 6 marks entry 5. Kind 100 sets
  // Training instead.
  EXPECT_EQ(OwnPet().WorkKind[0], 1);
  EXPECT_EQ(OwnPet().WorkKind[5], 1);
  EXPECT_EQ(OwnPet().Training, 1);
}

// The first byte is the outcome, 0 for failure and 1 for success, and the second picks the skill
// named in the success line. Even a failure brings the pet back, so Training and Out both drop to
// 0.
TEST_F(PetErrandMessages, TrainingResultAlwaysClearsTraining) {
  OwnPet().Training = OwnPet().Out = 1;
  ASSERT_TRUE(M183(34, Bytes().u8(0).u8(3)));
  EXPECT_EQ(LastSystem(), "Q宝修行失败");
  EXPECT_EQ(OwnPet().Training, 0);
  EXPECT_EQ(OwnPet().Out, 0);
  ASSERT_TRUE(M183(34, Bytes().u8(1).u8(3)));
  EXPECT_NE(LastSystem().find("已成功修练到寄放物品技能"), std::string::npos);
}

TEST_F(PetErrandMessages, OtherPetsGoAwayComeBackAndRunErrands) {
  ASSERT_TRUE(M183(40, Bytes().i32(kAfei).u16(1)));
  EXPECT_EQ(ManOf(kAfei)->Pet->Out, 1);
  ASSERT_TRUE(M183(41, Bytes().i32(kAfei).u16(1)));
  EXPECT_EQ(ManOf(kAfei)->Pet->Out, 0);
  EXPECT_EQ(ManOf(kAfei)->Pet->ReturnRequested, 1);
  // A first byte of 1 starts an errand and is followed by its kind, here 2, which marks entry 1. A
  // first byte of 2 ends it and carries no kind.
  ASSERT_TRUE(M183(42, Bytes().i32(kAfei).u8(1).u8(2)));
  EXPECT_EQ(ManOf(kAfei)->Pet->ErrandShown, 1);
  EXPECT_EQ(ManOf(kAfei)->Pet->WorkKind[1], 1);
  ASSERT_TRUE(M183(42, Bytes().i32(kAfei).u8(2)));
  EXPECT_EQ(ManOf(kAfei)->Pet->ErrandShown, 0);
  // With 0 in the second field, sub-code 40 takes the pet away altogether, so Pet is null from
  // here on and must not be followed.
  ASSERT_TRUE(M183(40, Bytes().i32(kAfei).u16(0)));
  EXPECT_EQ(ManOf(kAfei)->Pet, nullptr);
  // A negative id ends the message.
  EXPECT_FALSE(M183(40, Bytes().i32(-1).u16(1)));
}

// One message adds the same line two times, so both of the last entries are compared. It also
// marks the own face icon as pending.
TEST_F(PetErrandMessages, PetMessageLineTwice) {
  ASSERT_TRUE(M183(44, Bytes().i32(kAfei).u8(1)));
  ASSERT_GE(note->systemLines.size(), 2u);
  EXPECT_EQ(note->systemLines[note->systemLines.size() - 1].text, "阿飞的Q宝托送东西给你");
  EXPECT_EQ(note->systemLines[note->systemLines.size() - 2].text, "阿飞的Q宝托送东西给你");
  EXPECT_EQ(own->FaceIconPending, 1);
}

TEST_F(PetErrandMessages, GhostReportsFillTheWindowHidden) {
  // 143 is the last growth value of stage 0, as 144 already gives stage 1. The report creates the
  // window but leaves it hidden.
  ASSERT_TRUE(M183(50, Bytes().u8(1).u16(143)));
  ASSERT_NE(W_DevilForm, nullptr);
  EXPECT_FALSE(W_DevilForm->Visible);
  TW_DevilForm &w = *W_DevilForm;
  EXPECT_EQ(w.Stage, 0);
  EXPECT_EQ(w.StageLabel->Caption, "魂胎期");
  struct Case {
    uint16_t growth;
    uint8_t stage;
    uint16_t appearance;
  };
  // The appearance is 10550 plus the stage: 144 gives 10551, while 432 and 605 both give 10552.
  for (const Case &c : {Case{144, 1, 10551}, Case{432, 2, 10552}, Case{605, 2, 10552}}) {
    ASSERT_TRUE(M183(50, Bytes().u8(1).u16(c.growth)));
    EXPECT_EQ(w.Stage, c.stage) << c.growth;
    EXPECT_EQ(w.Appearance, c.appearance) << c.growth;
  }
  ASSERT_TRUE(M183(50, Bytes().u8(4).u8(2)));
  EXPECT_EQ(w.SkillLabel->Caption, "特殊技能:恶鬼噬人");
  // Above 605 nothing changes; in stage 2 the skill stays.
  ASSERT_TRUE(M183(50, Bytes().u8(1).u16(606)));
  ASSERT_TRUE(M183(50, Bytes().u8(1).u16(500)));
  EXPECT_EQ(w.SkillLabel->Caption, "特殊技能:恶鬼噬人");
  // Sub-code 6 brings the maximum and sub-code 2 the current life; the label joins them as
  // 450/900.
  ASSERT_TRUE(M183(50, Bytes().u8(6).i32(900)));
  ASSERT_TRUE(M183(50, Bytes().u8(2).i32(450)));
  EXPECT_EQ(w.LifeLabel->Caption, "HP:450/900");
  ASSERT_TRUE(M183(50, Bytes().u8(5).i32(77)));
  EXPECT_EQ(w.ExperienceLabel->Caption, "经验值:77");
}

TEST_F(PetErrandMessages, GhostHungerBarAndDeath) {
  ASSERT_TRUE(M183(51, "阿鬼"));
  // The bar is 167 wide at hunger 24 and shrinks in proportion: 12 gives 83.5, shown as 84, and 1
  // gives about 6.96, shown as 7. Hunger 1 comes last because its complaint is the line checked
  // after the loop.
  for (auto [hunger, width] : {std::pair{24, 167}, std::pair{12, 84}, std::pair{1, 7}}) {
    ASSERT_TRUE(M183(50, Bytes().u8(3).u8(hunger)));
    EXPECT_EQ(W_DevilForm->HungerBarWidth, width) << hunger;
  }
  EXPECT_EQ(LastSystem(), "阿鬼说：我饿扁了，快给我东西吃");
  zu_Commute->ClearQueues();
  // Hunger 0 kills the ghost: request 151 with 41 is queued and the window is destroyed, so
  // W_DevilForm has to be read afresh afterwards.
  ASSERT_TRUE(M183(50, Bytes().u8(3).u8(0)));
  EXPECT_EQ(LastSystem(), "饥饿度已达零，小鬼死亡");
  EXPECT_EQ(Queued().back(), Bytes().u8(151).u8(41).s);
  EXPECT_EQ(W_DevilForm, nullptr);
}

TEST_F(PetErrandMessages, NamingANewGhostAndTheNameMessage) {
  TW_DevilForm::EnsureCreated();
  // This reference is good for one call, since the refusal below destroys the window. The later
  // steps go through W_DevilForm again.
  TW_DevilForm &w = *W_DevilForm;
  // Eleven Latin letters are refused; for a new ghost that ends the window.
  w.OnNameEntered(true, "abcdefghijk");
  EXPECT_EQ(LastSystem(), "文字长度超出限制");
  EXPECT_EQ(W_DevilForm, nullptr);
  // Lets the menu handler finish with the closed window before a new one is created.
  zu_MenuHandler->ProcessQueues();

  TW_DevilForm::EnsureCreated();
  W_DevilForm->OnNameEntered(true, "五个中文字");
  // A first name goes out as 40. Five Chinese characters are within the limit, and the ghost
  // counts as named once message 51 answers.
  EXPECT_EQ(Queued().back(), Bytes().u8(151).u8(40).raw("五个中文字").s);
  EXPECT_EQ(W_DevilForm->NamePending, 1);
  ASSERT_TRUE(M183(51, "五个中文字"));
  EXPECT_EQ(LastSystem(), "设定小鬼名字成功");
  EXPECT_EQ(W_DevilForm->Unnamed, 0);
  // The pending mark ends with the name message: a later one says nothing.
  note->systemLines.clear();
  ASSERT_TRUE(M183(51, "五个中文字"));
  EXPECT_TRUE(note->systemLines.empty());
  // A named ghost's rename goes out as 42.
  W_DevilForm->OnNameEntered(true, "小鬼");
  EXPECT_EQ(Queued().back(), Bytes().u8(151).u8(42).raw("小鬼").s);
}

TEST_F(PetErrandMessages, FeedingTakesTheBagEntryAndSendsIt) {
  ASSERT_TRUE(M183(51, "阿鬼"));
  // The 3 and the 0 come back in the feeding request below, and the 2 is the amount, which the
  // food grid shows as two entries.
  Give(46012, 3, 0, 2);
  W_DevilForm->FillFoodGrid();
  ASSERT_EQ(W_DevilForm->FoodGrid->Count(), 2);
  W_DevilForm->FeedItem(0);
  EXPECT_EQ(Queued().back(), Bytes().u8(151).u8(43).u16(46012).u16(3).u8(0).s);
  // Grid and bag both fall to one as soon as the request is queued, with no reply awaited.
  EXPECT_EQ(W_DevilForm->FoodGrid->Count(), 1);
  EXPECT_EQ(Count(46012), 1);
}

TEST_F(PetErrandMessages, TheItemAsksForANameOnlyWithThePoisonArt) {
  // Level 19 is one short of the required 20, so the item is refused before a window is created.
  zu_Role->AdvSkills[8].Level = 19;
  EXPECT_FALSE(UseLittleGhostItem());
  EXPECT_EQ(LastSystem(), "基毒等级未达二十级，不能饲养小鬼");
  EXPECT_EQ(W_DevilForm, nullptr);
  zu_Role->AdvSkills[8].Level = 20;
  EXPECT_TRUE(UseLittleGhostItem());
  ASSERT_NE(W_DevilForm, nullptr);
  // At level 20 the window already exists while the name is being asked for, which is why
  // cancelling has something to free.
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入小鬼的名称(最大五个中文字或十个英文字)");
  zu_TextInputForm->CancelPrompt();
  // Cancelling the first name frees the window.
  EXPECT_EQ(W_DevilForm, nullptr);
}

} // namespace
} // namespace zu::test
