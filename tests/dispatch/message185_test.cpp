// Message 185: the routing of its sub-codes, the poison resistance and the
// dismissal of trainees.
#include <memory>
#include <string>

#include "features/growth/tzu_infoform.h"
#include "features/sea/trav_cartmanager.h"
#include "hud/commands/zu_commandform.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Creates the info form whose poison texts are checked. The cart manager is left out of SetUp, so
// the cart test can assert that it exists after a dispatch.
class Message185 : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_InfoForm = std::make_unique<Tzu_InfoForm>();
  }
  void TearDown() override {
    // Both globals go before the base teardown, so the next test does not start with this one's
    // texts or carts.
    Rav_CartManager.reset();
    zu_InfoForm.reset();
    WorldMessagesTest::TearDown();
  }
  void Poison(int level, int state) { Dispatch(185, Bytes().u8(45).u8(level).u8(state)); }
};

TEST_F(Message185, PoisonResistanceStartsOnceAndEnds) {
  struct Step {
    int level, state;
    const char *line; // "" when no line is shown
    const char *general, *item;
  } steps[] = {
      {3, 1, "抗物品毒药效状态", "", "抗3等级物品毒"},
      {3, 1, "", "", "抗3等级物品毒"},
      {5, 1, "", "", "抗5等级物品毒"},
      {0, 2, "", "", "抗5等级物品毒"}, // no general resistance runs
      {0, 1, "抗一般毒药效状态", "抗一般毒", "抗5等级物品毒"},
      {0, 1, "", "抗一般毒", "抗5等级物品毒"},
      {1, 2, "抗物品毒药效结束", "抗一般毒", ""},
      {0, 2, "抗一般毒药效结束", "", ""},
      {0, 3, "", "", ""},
  };
  // The steps build on each other, so their order matters. After level 5 is stored, the step with
  // level 1 and state 2 still ends the item resistance: with state 2, level 0 means the general
  // kind and a level above zero the item kind.
  for (const Step &s : steps) {
    // Without this, an earlier line would still be the last one, and a silent step could not be
    // told from a repeated line.
    note->systemLines.clear();
    Poison(s.level, s.state);
    EXPECT_EQ(LastSystem(), s.line) << s.level << "/" << s.state;
    EXPECT_EQ(zu_InfoForm->GeneralPoisonText, s.general);
    EXPECT_EQ(zu_InfoForm->ItemPoisonText, s.item);
  }
  // Cut short: nothing changes.
  EXPECT_FALSE(Dispatch(185, Bytes().u8(45).u8(0)));
  EXPECT_TRUE(zu_InfoForm->GeneralPoisonText.empty());
}

TEST_F(Message185, RememberingAPlaceAnswersEitherWay) {
  Dispatch(185, Bytes().u8(31).u8(1));
  EXPECT_EQ(LastSystem(), "已成功记忆这个地点");
  Dispatch(185, Bytes().u8(31).u8(2));
  EXPECT_EQ(LastSystem(), "无法记忆这个地点");
}

TEST_F(Message185, TraineeDismissalNamesKnownPlayers) {
  // Role 501 stays unknown, so its result 3 gives the same sentence without a name.
  Known(500, "小虾");
  struct Case {
    int32_t id;
    int result;
    const char *line;
  } cases[] = {
      {500, 1, "开除小虾成功"}, {500, 2, "开除失败"}, {500, 3, "小虾不是见习生"}, {501, 3, "不是见习生"}, {500, 4, ""}};
  for (const Case &c : cases) {
    note->systemLines.clear();
    Dispatch(185, Bytes().u8(47).i32(c.id).u8(c.result));
    EXPECT_EQ(LastSystem(), c.line) << c.result;
  }
  // A negative role id and a missing result byte both make the handler report failure.
  EXPECT_FALSE(Dispatch(185, Bytes().u8(47).i32(-5).u8(1)));
  EXPECT_FALSE(Dispatch(185, Bytes().u8(47).i32(500)));
}

TEST_F(Message185, CartSubCodesReachTheCarts) {
  Dispatch(185, Bytes().u8(11).u8(1));
  ASSERT_TRUE(Rav_CartManager);
  EXPECT_EQ(LastSystem(), "买票成功");
  note->systemLines.clear();
  // Ticket result 7 and sub-code 0 are silent; the lines were cleared above so that the success
  // line cannot hide this.
  Dispatch(185, Bytes().u8(11).u8(7));
  Dispatch(185, Bytes().u8(0));
  EXPECT_EQ(LastSystem(), "");
  // Memory points, apprentices and the rest never reach the carts.
  for (int sub : {13, 41, 46, 49, 255})
    EXPECT_TRUE(Dispatch(185, Bytes().u8(sub).u8(1)));
  // The travel animation (33) is exactly a role id and a kind.
  EXPECT_TRUE(Dispatch(185, Bytes().u8(33).u8(1)));
  // These five bytes fit the layout, so the id is read and -1 is refused. The one-byte body above
  // does not fit and is passed over with true.
  EXPECT_FALSE(Dispatch(185, Bytes().u8(33).i32(-1).u8(0)));
  EXPECT_EQ(Rav_CartManager->CartCount, 0);
  // Here even the sub-code is missing.
  EXPECT_FALSE(Dispatch(185, std::string()));
}

} // namespace
