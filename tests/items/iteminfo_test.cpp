// The item tooltip: placement, price, attribute, row and condition lines.
#include "items_fixture.h"

#include "hud/controlbar/zu_controlform.h"
#include "platform/system.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

// Opens the tooltip for prepared items and compares its label captions, colours and positions with
// what the item's record, value and quality should give. Show forwards to ShowItem, which fills
// the labels and makes the tooltip the current popup, so most tests need no painted frame. The
// value is read differently by kind of item: as packed bit fields, as a level or as a key into a
// weapon list. Some lines come from shared state instead, such as the role, the stage or the
// control bar, which has to be set up before Show. A price of -1 stands for none given.
class ItemInfoTest : public ItemsTest {
protected:
  Tzu_ItemInfoForm &Tip() { return *zu_ItemInfoForm; }
  void Show(uint16_t id, uint16_t value = 0, uint8_t quality = 0, int32_t price = -1, int32_t x = 400,
            int32_t y = 300) {
    Tip().ShowItem(id, value, quality, x, y, price);
  }
};

TEST_F(ItemInfoTest, StaysTwentyPixelsInsideTheScreen) {
  Item(28001);
  struct Case {
    int32_t x, y, left, top;
  };
  // The tooltip is centred on the given point, then pushed back to keep the margin. It is 316 by
  // 288, so (400, 300) gives 400 - 158 = 242 and 300 - 144 = 156, while (800, 600) is held at 800
  // - 20 - 316 = 464 and 600 - 20 - 288 = 292.
  for (const Case &c : {Case{0, 0, 20, 20}, Case{800, 600, 464, 292}, Case{400, 300, 242, 156}}) {
    Show(28001, 0, 0, -1, c.x, c.y);
    EXPECT_EQ(Tip().Left, c.left) << c.x;
    EXPECT_EQ(Tip().Top, c.top) << c.y;
    EXPECT_EQ(Tip().Height, 288);
  }
  EXPECT_EQ(mh().Popup, &Tip());
}

TEST_F(ItemInfoTest, PriceAndSellPriceLines) {
  Item(28001, "丹药");
  // A price of 0 is a real price and gets its line; only the helper's default of -1 means there is
  // none.
  Show(28001, 0, 0, 0);
  EXPECT_EQ(Tip().PriceLabel->Caption, "价格 0 两");
  SetKind(28002, '3');
  // The record holds the price, 101, at offset 179 and the full number of uses, 50, at 173. A full
  // item shows the plain price. Otherwise the selling price is seven tenths, rounded down: quality
  // 199 counts as no more than full and gives 70, and 25 of 50 gives half of that, 35.
  Item(28002).setI32(179, 101);
  Item(28002).setU8(173, 50);
  Show(28002, 0, 199);
  EXPECT_EQ(Tip().PriceLabel->Caption, "卖价 70 两");
  Show(28002, 0, 50);
  EXPECT_EQ(Tip().PriceLabel->Caption, "价格 101 两");
  Show(28002, 0, 25);
  EXPECT_EQ(Tip().PriceLabel->Caption, "卖价 35 两");
  EXPECT_EQ(Tip().UsesLabel->Caption, "可使用次数 25");
}

TEST_F(ItemInfoTest, AttributeLinesBySign) {
  // Three pairs of attribute code and amount follow each other from offset 134, eight bytes to a
  // pair: 30 with -5, 31 with 5 and 6205 with 0. The sign of the amount picks the colour, and a
  // zero amount still gets its line, without a sign.
  Item(28003).setI32(134, 30);
  Item(28003).setI32(138, -5);
  Item(28003).setI32(142, 31);
  Item(28003).setI32(146, 5);
  Item(28003).setI32(150, 6205);
  Item(28003).setI32(154, 0);
  Show(28003);
  // The name carries its blank, the number its sign.
  EXPECT_EQ(Tip().AttrLabel1->Caption, "臂力  -5");
  EXPECT_EQ(Tip().AttrLabel1->FontColor, 0x07E0);
  EXPECT_EQ(Tip().AttrLabel2->Caption, "胆识 +5");
  EXPECT_EQ(Tip().AttrLabel2->FontColor, 0xFFE0);
  EXPECT_EQ(Tip().AttrLabel3->Caption, "中毒 0");
  EXPECT_EQ(Tip().AttrLabel1->Top, 140);
  EXPECT_EQ(Tip().AttrLabel2->Top, 158);
}

TEST_F(ItemInfoTest, AttributeNames) {
  EXPECT_EQ(Tzu_ItemInfoForm::AttributeName(27), "内力 ");
  EXPECT_EQ(Tzu_ItemInfoForm::AttributeName(10007), "照明 ");
  // A code without a name gives an empty string, even between codes that have one.
  EXPECT_EQ(Tzu_ItemInfoForm::AttributeName(29), "");
  // Five bits for each number, the first in the highest: 5 * 1024 + 17 * 32 + 30 = 5694 comes
  // apart into 5, 17 and 30.
  const auto [a, b, c] = Tzu_ItemInfoForm::SplitLotteryNumbers(static_cast<uint16_t>((5 << 10) | (17 << 5) | 30));
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 17);
  EXPECT_EQ(c, 30);
}

TEST_F(ItemInfoTest, ConditionLines) {
  // Byte 173 is the full condition that the quality is measured against. This item has not been
  // given kind '3', so the label that showed a number of uses in the price test shows a wording
  // here.
  Item(28004).setU8(173, 100);
  Show(28004, 0, 100);
  EXPECT_EQ(Tip().UsesLabel->Caption, "状况：极佳");
  Show(28004, 0, 60);
  EXPECT_EQ(Tip().UsesLabel->Caption, "状况：良好");
  EXPECT_EQ(Tip().UsesLabel->FontColor, 0x07E0);
  Show(28004, 0, 19);
  EXPECT_EQ(Tip().UsesLabel->Caption, "状况：快坏了");
  EXPECT_EQ(Tip().RefusalLabel1->Caption, ""); // no requirement
}

TEST_F(ItemInfoTest, UnmetRequirementAddsTheRefusal) {
  // The 170 here is a value, the code of the reading requirement, stored at offset 166; the 170 in
  // the next statement is the offset of the required level.
  Item(28005).setI32(166, 170);
  Item(28005).setU16(170, 30);
  Role().ReadingLevel = 29;
  Show(28005);
  EXPECT_EQ(Tip().ConditionLabel2->Caption, "使用条件 读书识字 30 级");
  EXPECT_EQ(Tip().RefusalLabel1->Caption, "无法使用此道具");
  // Reaching the level exactly is enough, and the refusal left by the previous Show must be
  // cleared.
  Role().ReadingLevel = 30;
  Show(28005);
  EXPECT_EQ(Tip().RefusalLabel1->Caption, "");
}

TEST_F(ItemInfoTest, AGodsItemShowsWhenItsOfferingEnds) {
  auto &gods = zu_StageCtrl->GuardianGods;
  gods[0].Kind = 2;
  gods[1].Kind = 4;
  Show(37187); // the god of kind 2, not offered to
  EXPECT_EQ(Tip().RefusalLabel1->Caption, "");
  gods[0].Ritual = 46000.5;
  Show(37187);
  // rfind with position 0 tests for a prefix. The date itself is not compared, only that some text
  // follows the heading.
  EXPECT_EQ(Tip().RefusalLabel1->Caption.rfind("托管结束时间", 0), 0u);
  EXPECT_GT(Tip().RefusalLabel1->Caption.size(), std::string("托管结束时间").size());
  Show(37189); // kind 4 is not offered to
  EXPECT_EQ(Tip().RefusalLabel1->Caption, "");
  // A huge but finite number has to be caught before it is converted to a date, and the label left
  // empty.
  gods[0].Ritual = 1e300; // past the calendar: nothing to show
  Show(37187);
  EXPECT_EQ(Tip().RefusalLabel1->Caption, "");
}

TEST_F(ItemInfoTest, ClassOneRowsReadTheValueWord) {
  // 11178 is a timed item of class 1: a = 3, b = 0 gives "悟性:-0".
  Item(11178).setU8(173, 200);
  // The shifted 3 leaves the low two bits of the value at 0, and the quality is 0 too, so the
  // timer reads 0 * 256 + 0 = 0. That is below 1000, which is why the third row says the effect is
  // active.
  Show(11178, static_cast<uint16_t>(3 << 12), 0);
  EXPECT_EQ(Tip().RowLabel1->Caption, "悟性:-0");
  EXPECT_EQ(Tip().RowLabel3->Caption, "效果已启用");
}

TEST_F(ItemInfoTest, AStrengtheningStoneShowsItsLevelsAsStars) {
  // 61811 is a strengthening stone: its record names five levels.
  Item(61811, "强化石");
  // Appends a record by taking the next free place and raising the count, without which the lookup
  // would not reach it. The count goes back to 0 at the end so that the stone does not stay in the
  // table.
  SuitStoneRecord &r = zu_ItemTable->suitStones[static_cast<size_t>(zu_ItemTable->suitStoneCount++)];
  r.clear();
  r.setU16(0, 61811);
  r.setU8(3, 1);
  r.setU8(4, 5);
  struct Case {
    uint16_t value;
    const char *marks;
  };
  // The value is the number of filled stars and the rest of the five stay hollow, so 0 and 5 are
  // the two ends.
  for (const Case &c : {Case{0, "等级:☆☆☆☆☆"}, Case{2, "等级:★★☆☆☆"}, Case{5, "等级:★★★★★"}}) {
    Show(61811, c.value);
    EXPECT_EQ(Tip().RowLabel1->Caption, c.marks) << c.value;
  }
  zu_ItemTable->suitStoneCount = 0;
}

TEST_F(ItemInfoTest, ALotteryTicketNamesItsDrawAndItsNumbers) {
  // The value packs the three numbers into five-bit fields.
  Item(40322, "彩券");
  Role().LotteryRound = 12;
  Show(40322, static_cast<uint16_t>(3 << 10 | 7 << 5 | 21));
  EXPECT_EQ(Tip().DescriptionText, "第12期彩券       号码:3 7 21");
}

TEST_F(ItemInfoTest, TicketStationsAndTablesOutsideTheirRangeShowEmpty) {
  // A match ticket whose hour is out of range shows no hour branch.
  Item(40916, "赛票");
  Show(40916, 512);
  // The day is still printed, and the place of the hour's name stays blank.
  EXPECT_NE(Tip().DescriptionText.find("5日 时"), std::string::npos);
  // A value whose upper bits name none of the eight poisons is no coating:
  // no line ends in a bare "抹了" or "施了" (a medicine's value of 3, say).
  SetKind(11002, 3);
  Item(11002).setI32(456, 1);
  Role().AdvSkills[8].Level = 100;
  // The top four bits select the poison. 0xF000 makes that 15, past the eight names, so the range
  // has to be checked before the table is read. A value of 3 has 0 there and names none either,
  // while 2 << 12 selects a real one.
  EXPECT_NO_THROW(Show(11002, static_cast<uint16_t>(0xF000 | (2 << 8))));
  EXPECT_EQ(Tip().PoisonLabel1->Caption, "");
  SetKind(11002, 21);
  Show(11002, 3);
  EXPECT_EQ(Tip().PoisonLabel1->Caption, "");
  Show(11002, static_cast<uint16_t>(2 << 12));
  EXPECT_EQ(Tip().PoisonLabel1->Caption, "施了断肠散");
}

TEST_F(ItemInfoTest, CartAndFerryTicketsNameTheirStationsFromTheirLine) {
  // start = (value >> 3) & 31, end = value >> 11, riders = (value >> 8) & 7.
  const auto ticket = [](int start, int end, int riders) {
    return static_cast<uint16_t>(start << 3 | riders << 8 | end << 11);
  };
  const struct {
    uint16_t id, value;
    const char *from, *to;
  } cases[] = {
      {38001, ticket(1, 2, 1), "起站： 京 城 站", "讫站： 扬 州 站"},
      {38002, ticket(2, 10, 1), "起站： 外国市集", "讫站： 京 城 站"},
      {38006, ticket(1, 2, 3), "起站： 扬州港", "讫站： 赤嵌港"},
      {38005, ticket(4, 0, 1), "起站： ", "讫站： "}, // past the line's three stations, and 0
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    SetKind(c.id, 28);
    Show(c.id, c.value);
    EXPECT_EQ(Tip().AttrLabel1->Caption, c.from);
    EXPECT_EQ(Tip().AttrLabel2->Caption, c.to);
  }
}

TEST_F(ItemInfoTest, SummoningItemNamesItsTarget) {
  Item(23045);
  // Quality 200 marks an item not yet given to anyone, whatever its value. With quality 0 the
  // value is looked up as the target, and 999 finds nobody online.
  Show(23045, 0, 200);
  EXPECT_EQ(Tip().AttrLabel2->Caption, "尚未指定召唤对象");
  Show(23045, 999, 0);
  EXPECT_EQ(Tip().AttrLabel3->Caption, "被召唤人不在线上");
  EXPECT_EQ(Tip().UsesLabel->Caption, "状况：极佳");
}

TEST_F(ItemInfoTest, TimedItemShowsTheBarsCountdownLeft) {
  Item(37148);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  // A fixed clock makes the countdown exact. The first started 59 s ago, so 7320 - 59 = 7261 s, or
  // 2 h 1 min 1 s. The second is frozen: its start is ignored and all 86460 s remain, one day and
  // one minute, with the empty hours left out.
  SetManualTickCount(1000000);
  zu_ControlForm->Countdowns[0] = {1000000 - 59000, 2 * 3600 + 120, 0}; // 59 s gone
  zu_ControlForm->Countdowns[1] = {0, 86400 + 60, 1};
  struct Case {
    int32_t mouseX, mouseY, seconds;
    uint8_t frozen;
    const char *head, *left;
  } cases[] = {
      {10, 10, 2 * 3600 + 120, 0, "剩余时间:", "2小时1分1秒"},
      {560, 200, 86400 + 60, 1, "剩余时间:(冻结)", "1天1分"}, // the right-hand column reads the second
      {10, 10, 30, 0, "剩余时间:", "无"},                     // run out: "none", never a negative time
  };
  for (const Case &c : cases) {
    mh().SetMousePos(c.mouseX, c.mouseY);
    // The last case shortens the first countdown to 30 s with 59 s already gone, so the remainder
    // would be -29.
    if (c.seconds == 30)
      zu_ControlForm->Countdowns[0].seconds = 30;
    Show(37148);
    EXPECT_EQ(Tip().AttrLabel1->Caption, c.head) << c.mouseX;
    EXPECT_EQ(Tip().AttrLabel2->Caption, c.left) << c.mouseX;
  }
  // The fixed tick count is global and would otherwise carry over into later tests.
  UseSystemTickCount();
  zu_ControlForm.reset();
}

TEST_F(ItemInfoTest, BeastItemsShowTheBarsGauge) {
  Item(63026);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  // The gauge comes from the control bar alone; Show passes nothing but the item id.
  zu_ControlForm->BeastWound = 12;
  zu_ControlForm->BeastWoundMax = 80;
  zu_ControlForm->BeastAttribute = 7;
  zu_ControlForm->BeastStatus = 2;
  Show(63026);
  EXPECT_EQ(Tip().GridLabels[4]->Caption, "受创值:    12/80");
  EXPECT_EQ(Tip().GridLabels[5]->Caption, "属性值:    7");
  EXPECT_EQ(Tip().GridLabels[6]->Caption, "附加状态:  流血");
  EXPECT_EQ(Tip().GridLabels[6]->Top, 220);
  zu_ControlForm->BeastStatus = 9; // outside the seven names: no name
  Show(63026);
  EXPECT_EQ(Tip().GridLabels[6]->Caption, "附加状态:  ");
  zu_ControlForm.reset();
}

TEST_F(ItemInfoTest, PaintDrawsBackgroundPreviewAndText) {
  Item(28001, "丹药");
  Show(28001, 0, 0, -1, 400, 300);
  canvas.Clear();
  Frame();
  // Stops the test here if nothing was drawn, as the next checks index the first preview.
  ASSERT_FALSE(canvas.previews.empty());
  EXPECT_EQ(canvas.previews[0].first, 28001);
  // 242 is the tooltip's left edge for the point (400, 300), so the preview starts 28 pixels
  // inside it and the description 159.
  EXPECT_EQ(canvas.previews[0].second.X, 242 + 28);
  bool described = false;
  for (const TextCall &t : canvas.texts)
    described = described || (t.x == 242 + 159 && t.maxWidth == 128 && t.lineHeight == 16);
  EXPECT_TRUE(described);
}

// A special weapon and an ancient weapon end their tooltip alike, each from
// its own list: the two attribute texts at the foot and the mark of its own
// flag bit (the other bit marks nothing).
TEST_F(ItemInfoTest, WeaponRecordsEndWithTheirAttributesAndMark) {
  struct Case {
    uint16_t id;
    uint8_t flags;
    const char *mark, *attr1, *attr2;
  };
  const Case cases[] = {
      {15901, 2, "已使用过还原粉", "属性:回 +5", "尚未设定武器属性"},
      {15901, 1, "", "属性:回 +5", "尚未设定武器属性"},
      {11180, 1, "无毁水晶效果存在", "属性:吸 +7", "属性:攻 +9"},
      {11180, 2, "", "属性:吸 +7", "属性:攻 +9"},
  };
  for (const Case &c : cases) {
    // Both lists get a record with key 777 (bytes 09 03), so the item id must decide which list is
    // read. The records sit at places 2 and 5, so they can only be found by searching for the key,
    // which the item carries as its value.
    auto &special = zu_StageCtrl->specialWeaponList[2];
    special = {};
    special[0] = 777 & 0xFF;
    special[1] = 777 >> 8;
    special[6] = 1; // name index
    special[7] = c.flags;
    // The second attribute pair of this record stays zero, which gives the "not yet set" text; the
    // ancient record fills both of its pairs.
    special[8] = 12;
    special[9] = 5;
    auto &ancient = zu_StageCtrl->ancientWeaponList[5];
    ancient = {};
    ancient[0] = 777 & 0xFF;
    ancient[1] = 777 >> 8;
    ancient[6] = 11180 & 0xFF;
    ancient[7] = 11180 >> 8;
    ancient[8] = c.flags;
    ancient[9] = 13;
    ancient[10] = 7;
    ancient[11] = 15;
    ancient[12] = 9;
    Item(c.id);
    Show(c.id, 777);
    const std::string at = std::to_string(c.id) + "/" + std::to_string(c.flags);
    EXPECT_EQ(Tip().RefusalLabel1->Caption, c.attr1) << at;
    EXPECT_EQ(Tip().RefusalLabel1->Top, Tip().Height - 80) << at;
    EXPECT_EQ(Tip().RefusalLabel2->Caption, c.attr2) << at;
    EXPECT_EQ(Tip().RefusalLabel2->Top, Tip().Height - 60) << at;
    EXPECT_EQ(Tip().GridLabels[7]->Caption, c.mark) << at;
    // Without a mark there is no text to place, so the position is checked only when one is
    // expected.
    if (*c.mark) {
      EXPECT_EQ(Tip().GridLabels[7]->Left, 90) << at;
      EXPECT_EQ(Tip().GridLabels[7]->Top, 250) << at;
    }
    EXPECT_TRUE(Tip().WeightLabel->Caption.empty()) << at;
  }
}

} // namespace
} // namespace zu::test
