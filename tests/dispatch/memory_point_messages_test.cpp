// Memory points and travel (message 185 sub-codes 31..33 and 48): the
// travel question, its answer and the input lock of the travel animation.
#include <string>

#include "economy_fixture.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"

using namespace zu;
using namespace zu::test;

namespace {

class MemoryPointMessages : public EconomyMessagesTest {
protected:
  void TearDown() override {
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, nullptr);
    EconomyMessagesTest::TearDown();
  }
  bool M185(int sub, const Bytes &b) { return Dispatch(185, Bytes().u8(sub).raw(b)); }
};

TEST_F(MemoryPointMessages, TravelIsConfirmedOnlyWithAWholeRecord) {
  ASSERT_TRUE(M185(32, Bytes().u16(0).u16(0).u8(0)));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  ASSERT_TRUE(M185(32, Bytes().u16(0).u16(0).u16(0)));
  EXPECT_EQ(LastSystem(), "无记忆任何点");
  // A scene without a display name asks about the last memory point.
  ASSERT_TRUE(M185(32, Bytes().u16(4321).u16(0).u16(0)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要传送到上一个记忆点吗？");
  EXPECT_EQ(zu_OKCancelForm->Tag, 2);
  zu_OKCancelForm->Confirm();
  ASSERT_FALSE(Queued().empty());
  EXPECT_EQ(Queued().back(), Hex("99 22 02"));
  // No clears the pending travel.
  zu_Role->pendingMemorySlot = 3;
  ASSERT_TRUE(M185(32, Bytes().u16(4321).u16(0).u16(0)));
  zu_OKCancelForm->Cancel();
  EXPECT_EQ(zu_Role->pendingMemorySlot, 0);
}

TEST_F(MemoryPointMessages, TheAnimationLocksInputOnlyWhileItRuns) {
  ASSERT_TRUE(zu_MenuHandler);
  // 4 or 6 bytes do nothing.
  ASSERT_TRUE(M185(33, Bytes().i32(kOwnId)));
  ASSERT_TRUE(M185(33, Bytes().i32(kOwnId).u8(0).u8(0)));
  EXPECT_EQ(own->SkillLeapOn, 0);
  EXPECT_FALSE(zu_MenuHandler->ModalActive);
  // A kind outside 0..3 starts nothing and leaves the input free.
  ASSERT_TRUE(M185(33, Bytes().i32(kOwnId).u8(4)));
  EXPECT_EQ(own->SkillLeapOn, 0);
  EXPECT_FALSE(zu_MenuHandler->ModalActive);
  // A running animation is not restarted, but the own character still waits.
  own->SkillLeapOn = 1;
  own->SkillLeapKind = 2;
  ASSERT_TRUE(M185(33, Bytes().i32(kOwnId).u8(0)));
  EXPECT_EQ(own->SkillLeapKind, 2);
  EXPECT_TRUE(zu_MenuHandler->ModalActive);
  // Another character's animation locks nothing.
  zu_MenuHandler->SetModal(false, nullptr);
  Tzu_Man &other = Other(700, 50, 50);
  other.SkillLeapOn = 1;
  ASSERT_TRUE(M185(33, Bytes().i32(700).u8(1)));
  EXPECT_FALSE(zu_MenuHandler->ModalActive);
}

} // namespace
