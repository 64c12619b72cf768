// The use of an item from the bag: scene bans, the equipment path, the
// common refusals, the single-id checks and the generic use by kind.
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "items_fixture.h"

namespace zu::test {
namespace {

class ItemUseTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    Form().Open();
  }
  void TearDown() override {
    RO_Fight.reset();
    zu_SceneCtrl.reset();
    ItemsTest::TearDown();
  }
  // Puts the item into bag 3 (or another bag) at entry 0 and right-clicks
  // its cell; returns the ids of the requests it queued.
  std::vector<int> Use(uint16_t id, int bag = 3, uint8_t state = 0) {
    Put(bag, 0, id, 1, 0, state);
    Form().ID = bag;
    Form().TabClicked();
    note.systemLines.clear();
    Form().BagCells[0]->RightDown(0, 0, 0);
    return QueuedIds();
  }
  static std::vector<int> Sent(int id) { return {id}; }
};

TEST_F(ItemUseTest, AMedicineIsSentAsAUse) {
  SetKind(28001, 21);
  EXPECT_EQ(Use(28001), Sent(11));
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Role().Bags[3][0].ItemId, 28001); // the server changes the entry
}

TEST_F(ItemUseTest, BusyEntriesAreIgnoredSilently) {
  SetKind(28001, 21);
  EXPECT_EQ(Use(28001, 3, 4), Sent(11)); // state 4 may be used
  for (uint8_t state : {3, 17, 20}) {
    EXPECT_TRUE(Use(28001, 3, state).empty()) << int(state);
    EXPECT_TRUE(Lines().empty());
  }
}

TEST_F(ItemUseTest, SceneBans) {
  SetKind(28001, 21);
  for (int scene : {1741, 6457, 15904, 15949}) {
    zu_SceneCtrl->SceneNo = scene;
    EXPECT_TRUE(Use(28001).empty());
    EXPECT_EQ(LastLine(), "特殊场景不能使用此指令") << scene;
  }
  zu_SceneCtrl->SceneNo = 15934;
  EXPECT_EQ(Use(28001), Sent(11));
}

TEST_F(ItemUseTest, CommonRefusals) {
  SetKind(28001, 21);
  struct Case {
    const char *what;
    uint16_t id;
    std::function<void()> setUp;
    const char *line;
  };
  const std::vector<Case> cases = {
      {"requirement", 28001, [] { Item(28001).setU8(165, 2); }, "使用条件不符"},
      {"prison", 28001, [] { Own().Scene = 1802; }, "狱中不能使用任何物品"},
      {"merchant", 45360, [] { Own().SetLook(12); }, "商人,不能使用此指令"},
      {"coma", 28001, [] { Role().Conditions[9] = 31; }, "昏迷状态下无法使用"},
      {"clay doll", 28001,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->ClayFigureEffect = 1;
       },
       "绝学泥偶效用仍在,不得使用此指令"},
      {"battle kind 25", 48016,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->WarKind = 25;
       },
       "战斗中不能使用此物品"},
      {"firecracker in battle", 28290, [] { RO_Fight = std::make_unique<TRO_Fight>(); }, "战斗中不能使用此物品"},
  };
  for (const Case &c : cases) {
    Item(c.id).setU8(165, 0);
    Own().Scene = 1000;
    Own().SetLook(0);
    Role().Conditions[9] = 0;
    RO_Fight.reset();
    c.setUp();
    EXPECT_TRUE(Use(c.id).empty()) << c.what;
    EXPECT_EQ(LastLine(), c.line) << c.what;
  }
}

TEST_F(ItemUseTest, MerchantRefusalStopsAt45360) {
  Own().SetLook(12);
  SetKind(45361, 21);
  EXPECT_EQ(Use(45361), Sent(11));
}

TEST_F(ItemUseTest, Item28408DoesNothingFromTheBag) {
  SetKind(28408, 21);
  EXPECT_TRUE(Use(28408).empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemUseTest, PlainSingleIdsSendAtOnce) { EXPECT_EQ(Use(28409), Sent(11)); }

TEST_F(ItemUseTest, EquipmentPathPutsThePieceOn) {
  Item(11001).setU8(162, 1);
  zu_NowTime += 1000;
  EXPECT_EQ(Use(11001, 1), Sent(21));
  EXPECT_EQ(Role().Worn[1].ItemId, 11001);
}

TEST_F(ItemUseTest, UniformScenesTakeOnlyTheListedPieces) {
  Item(11001).setU8(162, 1);
  Item(11128).setU8(162, 1);
  zu_SceneCtrl->SceneNo = 1744;
  zu_NowTime += 1000;
  EXPECT_TRUE(Use(11001, 1).empty());
  EXPECT_EQ(LastLine(), "特殊场景,请装备统一装备");
  Role().Bags[1][0] = {};
  EXPECT_EQ(Use(11128, 1), Sent(21));
}

TEST_F(ItemUseTest, AttributeWeaponEffectKeepsBagOnePiecesOff) {
  Item(11001).setU8(162, 1);
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->AttributeWeaponEffects[2] = 1;
  EXPECT_TRUE(Use(11001, 1).empty());
  EXPECT_EQ(LastLine(), "属性武器效果尚未结束,无法卸下此装备");
}

TEST_F(ItemUseTest, GraduationOrderChecksTheSchool) {
  EXPECT_TRUE(Use(33719).empty());
  EXPECT_EQ(LastLine(), "你没有门派 无法使用此指令");
}

TEST_F(ItemUseTest, GraduationOrderAnswerUsesTheEntryTheCommandWindowKept) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Own().Player->schoolId = 5;
  Put(3, 4, 33719);
  Form().ID = 3;
  Form().TabClicked();
  Form().BagCells[4]->RightDown(0, 0, 0);
  EXPECT_TRUE(QueuedIds().empty()); // asked first
  EXPECT_EQ(zu_CommandForm->PendingEntryIndex, 4);
  Form().UseCommandItemAnswered(false, 0);
  EXPECT_TRUE(QueuedIds().empty());
  Form().UseCommandItemAnswered(true, 0);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 33719 & 0xFF);
  zu_CommandForm.reset();
}

TEST_F(ItemUseTest, TeamItems) {
  // The group class is only declared so far; the checks only ask whether
  // the character has one.
  alignas(8) char team[64] = {};
  Own().Team = reinterpret_cast<Tzu_Group *>(team);
  EXPECT_TRUE(Use(58523).empty());
  EXPECT_EQ(LastLine(), "组队状态下不可使用此物品");
  EXPECT_TRUE(Use(48013).empty());
  EXPECT_EQ(LastLine(), "队员无法使用此物品");
  Own().Team = nullptr;
}

TEST_F(ItemUseTest, CollectionCardsOfTheQPageAreRefused) {
  SetKind(54050, 44);
  EXPECT_TRUE(Use(54050).empty());
  EXPECT_EQ(LastLine(), "Q宝专用物品，请在Q宝页面使用");
}

TEST_F(ItemUseTest, EffectItemsWithoutAnEffectFail) {
  Item(30500).setU8(467, 6);
  Item(30500).setI32(468, 0);
  EXPECT_TRUE(Use(30500).empty());
  EXPECT_EQ(LastLine(), "效果添加失败");
}

TEST_F(ItemUseTest, SpecialUseKindSendsTheUseOnce) {
  Item(30501).setU8(467, 1);
  Item(30501).setI32(468, 9);
  SetKind(30501, 99); // no behaviour of its kind: only the closing step
  EXPECT_EQ(Use(30501), Sent(11));
  Item(30502).setU8(467, 1);
  Item(30502).setI32(468, 9);
  SetKind(30502, 21); // a medicine sends its use before the closing step
  EXPECT_EQ(Use(30502), Sent(11));
}

TEST_F(ItemUseTest, AnExchangeVoucherOffersItsGoods) {
  Item(30503).setU8(467, 1);
  Item(30503).setI32(468, 4);
  SetKind(30503, 99);
  Item(30504, "剑");
  Item(30503).setU16(472, 30504);
  Item(30503).setU8(502, 2);
  EXPECT_TRUE(Use(30503).empty()); // nothing is sent before a good is chosen
  Rav_Form = new TRav_Form();
  zu_MenuHandler->RegisterForm(Rav_Form);
  EXPECT_TRUE(Use(30503).empty());
  EXPECT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "请选择兑换物品");
  EXPECT_EQ(Rav_Form->Lines, std::vector<std::string>{"剑x2"});
  EXPECT_EQ(Rav_Form->LineHeight, 21);
  Rav_Form->OnChoose(1);
  EXPECT_EQ(QueuedIds(), Sent(162));
  zu_MenuHandler->UnregisterForm(Rav_Form);
  delete Rav_Form;
}

TEST_F(ItemUseTest, HiddenWeaponOutsideBattleDoesNothing) {
  SetKind(16001, 6);
  EXPECT_TRUE(Use(16001).empty());
}

TEST_F(ItemUseTest, InABattleHiddenWeaponsBecomeThePendingItem) {
  SetKind(16001, 6);
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->Players[0].Gauge = 43;
  // Not from the safe zone of the headquarters war.
  RO_Fight->WarKind = 5;
  RO_Fight->Players[0].CellY = 90;
  EXPECT_TRUE(Use(16001).empty());
  EXPECT_EQ(LastLine(), "安全区内无法使用暗器");
  EXPECT_EQ(RO_Fight->Players[0].PendingItem, 0);
  RO_Fight->Players[0].CellY = 89;
  zu_MenuHandler->HideQueue.clear();
  EXPECT_TRUE(Use(16001).empty());
  EXPECT_EQ(RO_Fight->Players[0].PendingItem, 16001);
  EXPECT_EQ(zu_MenuHandler->HideQueue, std::vector<Tzu_GrBasic *>{&Form()});
  EXPECT_EQ(Role().Bags[3][0].ItemId, 16001); // the bag keeps it until it is thrown
}

TEST_F(ItemUseTest, InABattlePillsLeaveTheBagOrAreRefused) {
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->Players[0].Gauge = 43;
  SetKind(28100, 18);
  SetKind(28165, 18);
  SetKind(28252, 32);
  EXPECT_TRUE(Use(28165).empty());
  EXPECT_EQ(LastLine(), "战斗中不能使用此物品");
  RO_Fight->WarKind = 12;
  RO_Fight->BattleMap = 9602;
  EXPECT_TRUE(Use(28100).empty());
  EXPECT_EQ(LastLine(), "团体切磋模式不可使用");
  RO_Fight->Players[0].Life = 10000;
  RO_Fight->WarKind = 10;
  EXPECT_TRUE(Use(28252).empty()); // kind 32 is not barred from the sparring
  EXPECT_EQ(LastLine(), "门派比武,无法食用此丹药");
  RO_Fight->Players[0].Life = 9999;
  EXPECT_TRUE(Use(28252).empty());
  EXPECT_EQ(LastLine(), "你的血量太低了, 先治疗一下吧!");
  RO_Fight->WarKind = 1;
  EXPECT_EQ(Role().Bags[3][0].ItemId, 28252);
  EXPECT_TRUE(Use(28100).empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(RO_Fight->Players[0].PendingItem, 28100);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 0); // taken out at once
}

// A timed pill is refused in a battle while its own timer runs; the others'
// timers do not hold it back.
TEST_F(ItemUseTest, InABattleATimedPillWaitsForItsOwnTimer) {
  Own().Scene = 13000; // the practice pill 28203 works only on these maps
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->Players[0].Gauge = 43;
  RO_Fight->WarKind = 1;
  for (uint16_t pill : {28202, 28203, 28204})
    SetKind(pill, 18);
  Role().StartPillTimer(28203, BattleNow(), 7200);
  EXPECT_TRUE(Use(28203).empty());
  EXPECT_EQ(LastLine(), "「练功丹」药效时间未过，不能使用此物品");
  EXPECT_EQ(RO_Fight->Players[0].PendingItem, 0);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 28203);
  EXPECT_TRUE(Use(28204).empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(RO_Fight->Players[0].PendingItem, 28204);
  Role().StartPillTimer(28202, BattleNow(), 1200);
  EXPECT_TRUE(Use(28202).empty());
  EXPECT_EQ(LastLine(), "「杀气不减丹」药效时间未过，不能使用此物品");
}

// Outside a battle a timed pill starts its own timer as it is eaten and is
// refused while that runs.
TEST_F(ItemUseTest, ATimedPillStartsItsTimerAndWaitsForIt) {
  FrozenBattleClock clock;
  SetKind(28202, 18);
  SetKind(28204, 21);
  EXPECT_EQ(Use(28202), Sent(11));
  EXPECT_EQ(LastLine(), "「杀气不减丹」药效开始");
  EXPECT_EQ(Role().PillSecondsLeft(28202, clock.now), 1200);
  EXPECT_FALSE(Role().PillTimerRunning(28203));
  clock.AdvanceSeconds(1199);
  EXPECT_TRUE(Use(28202).empty());
  EXPECT_EQ(LastLine(), "「杀气不减丹」药效时间未过，不能使用此物品");
  EXPECT_EQ(Use(28204), Sent(11));
  EXPECT_EQ(LastLine(), "「内力练功丹」药效开始");
  EXPECT_EQ(Role().PillSecondsLeft(28204, clock.now), 7200);
}

TEST_F(ItemUseTest, SummonsAreUsedInABattleOutsideTheContests) {
  SetKind(48005, 38);
  EXPECT_TRUE(Use(48005).empty()); // outside a battle: nothing
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 32;
  EXPECT_TRUE(Use(48005).empty());
  RO_Fight->WarKind = 1;
  EXPECT_EQ(Use(48005), Sent(11));
  EXPECT_EQ(RO_Fight->BodyguardSummoned, 1);
  EXPECT_EQ(Use(48005), Sent(11));
  EXPECT_EQ(LastLine(), "贴身护卫己经被召唤");
  // The little ghost is called by its own request, the item kept.
  SetKind(45030, 35);
  EXPECT_EQ(Use(45030), Sent(151));
  EXPECT_EQ(LastLine(), "小鬼己经被召唤");
  RO_Fight->WarKind = 9;
  EXPECT_TRUE(Use(45030).empty());
}

TEST_F(ItemUseTest, ToolsArmTheirCursorsAfterTheGuards) {
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  // An axe arms the work cursor and is marked in use.
  EXPECT_TRUE(Use(45010).empty());
  EXPECT_EQ(Role().Bags[3][0].State, 4);
  EXPECT_EQ(Role().WorkKind, 1);
  EXPECT_EQ(zu_Cursor->Shape, 20);
  // A fishing rod wants fishing level 31.
  EXPECT_TRUE(Use(45002).empty());
  EXPECT_EQ(LastLine(), "捕鱼技能等级不足");
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  Role().LifeSkills[9].Level = 31;
  EXPECT_TRUE(Use(45002).empty());
  EXPECT_EQ(Role().Bags[3][0].State, 4);
  // A cooking tool asks the server first, then arms the target cursor.
  EXPECT_EQ(Use(45013), Sent(95));
  EXPECT_EQ(Role().TargetToolId, 45013);
  EXPECT_EQ(zu_Cursor->Shape, 23);
  // In scene 9122 only its own tools go on, silently.
  Own().Scene = 9122;
  EXPECT_TRUE(Use(45001).empty());
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  EXPECT_TRUE(Lines().empty());
  Own().Scene = 1000;
  // Advanced tools: the team first, then the skill.
  EXPECT_TRUE(Use(45401).empty());
  EXPECT_EQ(LastLine(), "无此进阶技能 无法使用此工具");
  zu_Cursor.reset();
}

TEST_F(ItemUseTest, PillsWhoseEffectTheAdvancedSkillStateKeeps) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  struct Case {
    const char *what;
    uint16_t id;
    std::function<void()> setUp;
    const char *line; // nullptr: the request goes out
  };
  const std::vector<Case> cases = {
      {"sun pill, another running", 28250, [&] { h.timedEffects[7].start = 1; }, "丹药药效中..."},
      {"sun pill, its own running", 28249, [&] { h.timedEffects[7].start = 1; }, "朝阳无极丹药效中..."},
      {"sun pill in a conference", 28249,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->WarKind = 18;
       },
       "武林大会,无法食用此丹药"},
      {"sun pill in a field battle", 28251,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->WarKind = 3;
       },
       nullptr},
      {"doubling pill, large one running", 28256, [&] { h.timedEffects[12].start = 1; }, "自修加倍丹(大)药效中..."},
      {"ocean heart in battle", 58515, [] { RO_Fight = std::make_unique<TRO_Fight>(); }, "战斗中不能使用此物品"},
      {"lucky star running", 58525, [&] { h.timedEffects[10].start = 1; }, "幸运之星药效中..."},
      {"boost running", 28217, [&] { h.boostTimes[1] = 5; }, "月痕丹药效中..."},
      {"boost", 28282, [] {}, nullptr},
      {"eaten twice", 28220, [&] { h.eatenCounters[1] = 2; }, "只能吃两颗唷"},
  };
  for (const Case &c : cases) {
    h = Tmox_HighLevelSkill();
    RO_Fight.reset();
    c.setUp();
    const std::vector<int> sent = Use(c.id);
    if (c.line) {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_EQ(LastLine(), c.line) << c.what;
    } else {
      EXPECT_EQ(sent, Sent(158)) << c.what;
    }
  }
  // A record request names the record and the item; the record keeps the
  // item and leaves its neighbours alone.
  h = Tmox_HighLevelSkill();
  RO_Fight.reset();
  Put(3, 0, 28251, 0x0203, 9);
  Form().BagCells[0]->RightDown(0, 0, 0);
  std::string record{'\x9E', '\x50', '\x0A', '\x01'};
  record += std::string{static_cast<char>(28251 & 0xFF), static_cast<char>(28251 >> 8), '\x03', '\x02', '\x09'};
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{record});
  EXPECT_EQ(h.timedEffects[9].itemId, 28251);
  EXPECT_EQ(h.timedEffects[10].itemId, 0);
  // The large doubling pill fills its record and is eaten as a medicine,
  // even while its own record runs.
  h.timedEffects[12].start = 1;
  SetKind(28311, 21);
  EXPECT_EQ(Use(28311), Sent(11));
  EXPECT_EQ(h.timedEffects[12].itemId, 28311);
  h.timedEffects[0].start = 1;
  EXPECT_TRUE(Use(28311).empty());
  EXPECT_EQ(LastLine(), "自修加倍丹药效中...");
  mox_HighLevelSkill.reset();
}

TEST_F(ItemUseTest, TimedPillRoad) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  struct Case {
    const char *what;
    uint16_t id;
    std::function<void()> setUp;
    const char *line; // nullptr: eaten
  };
  const std::vector<Case> cases = {
      {"battle elixir", 28252, [] {}, "此物品只能在战斗中使用..."},
      {"critical pill running", 28322, [] { mox_HighLevelSkill->timedEffects[15].start = 1; }, "爆击丹药效中..."},
      {"dodge pill", 28323, [] {}, nullptr},
      {"insight at 100", 28324, [] { Role().Insight = 100; }, "悟性已达上限"},
      {"insight at 99", 28324, [] { Role().Insight = 99; }, nullptr},
      {"constitution at 100", 28330, [] { Role().Constitution = 100; }, "根骨已达上限"},
      {"no pk value", 28343, [] { Role().PkValue = 0; }, "使用条件不符"},
      {"pk value", 28343, [] { Role().PkValue = 3; }, nullptr},
      {"bread", 31128, [] {}, "吃了法国面包 饱食度将维持一天"},
  };
  for (const Case &c : cases) {
    SetKind(c.id, 21);
    c.setUp();
    const std::vector<int> sent = Use(c.id);
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line) << c.what;
    }
    // The bread's line comes with its use.
    const bool refused = c.line != nullptr && std::string(c.line).find("吃了") == std::string::npos;
    EXPECT_EQ(sent.empty(), refused) << c.what;
  }
  EXPECT_EQ(mox_HighLevelSkill->hungerHold, 1);
  EXPECT_EQ(mox_HighLevelSkill->timedEffects[16].itemId, 28323);
  EXPECT_NE(mox_HighLevelSkill->timedEffects[16].start, 0u);
  // The food that keeps the character full.
  SetKind(31142, 21);
  Role().Satiety = 10;
  EXPECT_EQ(Use(31142), Sent(11));
  EXPECT_EQ(Role().FeedingSuspended, 1);
  EXPECT_EQ(Role().Satiety, 100);
  EXPECT_EQ(Role().Hydration, 100);
  mox_HighLevelSkill.reset();
}

} // namespace
} // namespace zu::test
