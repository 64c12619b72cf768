// The answers that finish the restore doll and the rename item.
#include "features/services/item_use_answers.h"
#include "hud/hud_fixture.h"
#include "support/payload.h"
#include "world/zu_role.h"

namespace zu::test {
namespace {

class ItemUseAnswers : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    AddItem(37114, "还原娃娃", 21);
    TakeQueued();
  }
  static void PutDollOnSlot(int32_t slot) {
    TShortcutSlot &s = zu_Role->Shortcut[slot];
    s = {37114, 0, 200, 1, 4, 1, 2};
  }
};

TEST_F(ItemUseAnswers, TheShortcutDollIsLookedUpAnewOrItsSlotEmptied) {
  // No doll in the bags: the slot loses its item but keeps its binding.
  PutDollOnSlot(2);
  RestoreDollShortcutAnswer(true, 2);
  EXPECT_TRUE(TakeQueued().empty());
  const TShortcutSlot &s = zu_Role->Shortcut[2];
  EXPECT_EQ(s.ItemId, 0);
  EXPECT_EQ(s.Filled, 0);
  EXPECT_EQ(s.EntryIndex, 4);
  EXPECT_EQ(s.Page, 2);

  // A usable doll in its bag: used from there, the slot released.
  const int32_t bag = Tzu_Role::BagOfItem(37114);
  ASSERT_GE(bag, 1);
  zu_Role->Bags[bag][5] = {37114, 0, 200, 1, 20, 0};
  zu_Role->UsedCount[bag] = 6;
  PutDollOnSlot(3);
  RestoreDollShortcutAnswer(true, 3);
  EXPECT_EQ(TakeQueued().size(), 1u);
  EXPECT_EQ(zu_Role->Shortcut[3].ItemId, 0);

  // No, or a slot outside the bar, does nothing.
  PutDollOnSlot(1);
  RestoreDollShortcutAnswer(false, 1);
  RestoreDollShortcutAnswer(true, 8);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(zu_Role->Shortcut[1].ItemId, 37114);
}

TEST_F(ItemUseAnswers, TheNewNameIsCheckedAndSentWithTheTaggedItem) {
  struct Case {
    bool ok;
    std::string name;
    bool sent;
  };
  const Case cases[] = {{true, "青衫客", true}, {true, "", false}, {true, "青衫 客", false}, {false, "青衫客", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RenameAnswer(c.ok, c.name, 37750);
    const std::vector<std::string> q = TakeQueued();
    if (c.sent) {
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(q[0], Bytes({0x31, 0x3B, 0x76, 0x93}) + c.name);
    } else {
      EXPECT_TRUE(q.empty());
    }
  }
  RenameAnswer(true, "青衫 客", 37750);
  EXPECT_EQ(LastSystemText(), "不正确的新名称");
}

} // namespace
} // namespace zu::test
