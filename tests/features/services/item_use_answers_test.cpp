// The answers that finish the restore doll and the rename item.
#include "features/services/item_use_answers.h"
#include "items/use/item_answers.h"

#include "features/events/titem_exchange.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_fixture.h"
#include "support/payload.h"
#include "world/role/zu_role.h"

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
      EXPECT_EQ(q[0], BytesOf({0x31, 0x3B, 0x76, 0x93}) + c.name);
    } else {
      EXPECT_TRUE(q.empty());
    }
  }
  RenameAnswer(true, "青衫 客", 37750);
  EXPECT_EQ(LastSystemText(), "不正确的新名称");
}

// ---- the points exchange ----

class PointsExchange : public ItemUseAnswers {
protected:
  static constexpr uint16_t kPill = 26001, kChest = 26002, kUnknown = 26009;
  void SetUp() override {
    ItemUseAnswers::SetUp();
    AddItem(kPill, "大还丹");
    ItemRecordFields chest;
    chest.name = "铁箱";
    chest.id = kChest;
    chest.weight = 10;
    const auto index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = MakeItemRecord(chest);
    zu_ItemTable->idIndex[kChest] = index;
    zu_ItemTable->count = index;
    Item_Exchange = new TItem_Exchange();
    // Lines 1..4: a pill for 20 points, a chest of weight 10 for 5, an item
    // the table lacks for 1, and a pill for nothing.
    for (const auto &[product, price] :
         {std::pair<uint16_t, uint32_t>{kPill, 20}, {kChest, 5}, {kUnknown, 1}, {kPill, 0}}) {
      TExchangeRec r;
      r.Product = product;
      r.ProductCount = 1;
      r.Price = price;
      Item_Exchange->Recipes.push_back(r);
    }
    zu_Role->ArmStrength = 100; // a load of 500
    TakeQueued();
  }
  void TearDown() override {
    TItem_Exchange::CloseAndFree();
    ItemUseAnswers::TearDown();
  }
};

TEST_F(PointsExchange, AChoiceAsksForWhatThePointsTheBagsAndTheLoadAllow) {
  struct Case {
    int32_t line;
    uint16_t points;
    uint8_t strength; // load 5 x strength
    const char *prompt, *refusal;
  };
  const Case cases[] = {
      {1, 100, 100, "请输入要兑换的数量1..5", ""},
      {1, 19, 100, nullptr, "兑换点数不足"},
      // Points for five chests, load for three.
      {2, 25, 6, "请输入要兑换的数量1..3", ""},
      {2, 25, 1, nullptr, "空间或负重不足"},
      // Only the bags limit a free recipe of a weightless item.
      {4, 0, 100, "请输入要兑换的数量1..400", ""},
      {5, 100, 100, nullptr, ""},
      {0, 100, 100, nullptr, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    zu_TextInputForm->Prompt.clear();
    zu_TextInputForm->Tag = -1;
    note().SystemQueue.clear();
    zu_Role->ExchangePoints = c.points;
    zu_Role->ArmStrength = c.strength;
    ExchangeChoose(c.line);
    EXPECT_EQ(zu_TextInputForm->Prompt, c.prompt ? c.prompt : "");
    EXPECT_EQ(zu_TextInputForm->Tag, c.prompt ? c.line : -1);
    EXPECT_EQ(LastSystemText(), c.refusal);
  }
}

TEST_F(PointsExchange, TheAmountIsCheckedAndSentWithItsLine) {
  struct Case {
    bool ok;
    int32_t amount, line;
    std::string sent, refusal;
  };
  zu_Role->ExchangePoints = 100;
  const Case cases[] = {
      {true, 5, 1, BytesOf({0x31, 0xC5, 1, 0, 5, 0}), ""},
      {true, 3, 2, BytesOf({0x31, 0xC5, 2, 0, 3, 0}), ""},
      {true, 6, 1, "", "兑换点数不足"},
      {true, 0, 1, "", "物品信息有误"},
      {true, -1, 1, "", "物品信息有误"},
      {true, 2, 5, "", "物品信息有误"},
      {true, 2, 3, "", "物品信息有误"}, // no record of the product
      {true, 70000, 4, "", "物品信息有误"},
      {false, 5, 1, "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " of line " + std::to_string(c.line));
    note().SystemQueue.clear();
    ExchangeAmountAnswer(c.ok, c.amount, c.line);
    const std::vector<std::string> q = TakeQueued();
    if (c.sent.empty()) {
      EXPECT_TRUE(q.empty());
    } else {
      ASSERT_EQ(q.size(), 1u);
      EXPECT_EQ(q[0], c.sent);
    }
    EXPECT_EQ(LastSystemText(), c.refusal);
  }
  // Without an exchange window there is no table: nothing at all.
  TItem_Exchange::CloseAndFree();
  ExchangeAmountAnswer(true, 0, 1);
  ExchangeChoose(1);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "");
}

} // namespace
} // namespace zu::test
