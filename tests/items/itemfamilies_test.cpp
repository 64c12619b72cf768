// The item families used from the bag: for an item id and the own state,
// the request that leaves or the refusal line that shows.
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/rules/zu_bookrules.h"
#include "items_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

// Runs item uses through the bag window itself: Use places an item, right-clicks its cell and
// returns the queued requests, while the system lines and the closed flag tell what the player
// would see. Where the item first asks a question or arms a cursor, the request does not come from
// Use; the test then answers the window or clicks the target and takes the queue again. SetUp
// builds the controllers and windows that these branches reach through globals, and TearDown
// removes them. Role, own character and battle state last from one Use to the next within a test,
// so the order of the calls matters.
class ItemFamiliesTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    // The two question windows are raw pointers owned by this fixture. They are registered with
    // mh() here, and TearDown has to undo both steps.
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    // The bag window is opened last, when the controllers and windows its item branches use
    // already exist.
    Form().Open();
  }
  void TearDown() override {
    // Pending window work is processed while the windows it may refer to are still alive.
    mh().ProcessQueues();
    for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{zu_TextInputForm, zu_OKCancelForm}) {
      // Unregistering comes before the delete, so that mh() is not left holding a pointer to a
      // destroyed window.
      mh().UnregisterForm(w);
      delete w;
    }
    zu_TextInputForm = nullptr;
    zu_OKCancelForm = nullptr;
    zu_CommandForm.reset();
    // Several tests end with a battle running; dropping it here keeps the next test out of battle.
    RO_Fight.reset();
    mox_HighLevelSkill.reset();
    zu_SceneCtrl.reset();
    ItemsTest::TearDown();
  }
  // Right-clicks the item at entry 0 of bag 3 (with a kind that files it
  // there) and returns the requests it queued.
  std::vector<std::string> Use(uint16_t id, uint16_t value = 1, uint8_t quality = 0, int32_t bag = 3) {
    // A kind of 0 means the test has set none. A kind chosen beforehand, such as 21 for the
    // medicines, is kept, because it can steer which branch handles the item.
    if (Item(id).kind() == 0)
      SetKind(id, bag == 4 ? 34 : 30);
    Put(bag, 0, id, value, quality);
    // The bag number has to be set before TabClicked, which brings that bag's entries into the
    // cells; cell 0 then stands for the item just placed.
    Form().ID = bag;
    Form().TabClicked();
    // Lines, flag and hide queue are emptied right before the click, so what is read afterwards
    // belongs to this use alone. A test that needs an earlier line must read it before calling Use
    // again.
    note.systemLines.clear();
    closed = false;
    zu_MenuHandler->HideQueue.clear();
    Form().BagCells[0]->RightDown(0, 0, 0);
    // Hiding a window is queued rather than done at once, so the inventory counts as closed when
    // it is found in the queue.
    for (Tzu_GrBasic *w : zu_MenuHandler->HideQueue)
      closed = closed || w == zu_ItemForm;
    return TakeQueued();
  }
  static std::string UseRequest() { return std::string(1, '\x0B'); } // request 11, first byte
  // The cast matters for ids above 127: where char is signed, the byte 0x98 would read as -104
  // instead of 152. An empty request gives 0, which the tables use for nothing sent.
  static uint8_t Id(const std::string &r) { return r.empty() ? 0 : static_cast<uint8_t>(r[0]); }
  // A battle is running as long as RO_Fight exists, so RO_Fight.reset() is the way to end it.
  static void StartBattle(uint8_t kind = 3) {
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->WarKind = kind;
  }
  bool closed = false;
};

// (what, item, own state, request id sent (0 none), line shown, inventory
// closed)
struct FamilyCase {
  const char *what;
  uint16_t id;
  // Runs before the use, and what it changes is not undone for the rows that follow.
  std::function<void()> state;
  int request;
  const char *line;
  bool close;
};

TEST_F(ItemFamiliesTest, PlainAndConditionalUses) {
  // Limits are tested in pairs one step apart: Fame is refused at 100000000 and accepted at
  // 99999999, the online time is refused at 119999 and accepted at 120000. The close column is
  // independent of the request, as 37152 is refused and still closes the inventory.
  const std::vector<FamilyCase> cases = {
      {"plain, closing", 28289, [] {}, 11, "", true},
      {"plain, staying", 28062, [] {}, 11, "", false},
      {"63585 in battle", 63585, [] { StartBattle(); }, 0, "战斗中不能使用此物品", false},
      {"reputation at the cap", 28283, [] { Role().Fame = 100000000; }, 0, "名声已达100000000!", false},
      {"reputation below", 28283, [] { Role().Fame = 99999999; }, 11, "", true},
      {"online time short", 28319, [] { zu_StageCtrl->roleTimeQuarters = 119999; }, 0, "累计在线时间不足！", false},
      {"online time enough", 28319, [] { zu_StageCtrl->roleTimeQuarters = 120000; }, 11, "", true},
      {"no organisation", 37152, [] {}, 0, "你不属于任何组织,无法使用此功能", true},
      {"no horse", 40825, [] {}, 0, "无马匹跟随", false},
      {"carrying full", 37170, [] { Role().MaxLoadBonus = 0; }, 0, "空间或负重不足", false},
      {"gate flag clear", 31701, [] {}, 0, "使用条件不符", false},
      {"merchant only", 63065, [] {}, 0, "非商人不能用...", false},
      {"wild map", 40420,
       [] {
         Own().Scene = 2001;
         Own().Player->schoolId = 26;
       },
       0, "必须在野外才能使用", true},
  };
  for (const FamilyCase &c : cases) {
    // Only the battle is ended between rows. MaxLoadBonus, for one, stays 0 after its row, so a
    // new row that needs carrying capacity has to set it.
    RO_Fight.reset();
    c.state();
    const std::vector<std::string> sent = Use(c.id);
    EXPECT_EQ(sent.empty() ? 0 : Id(sent[0]), c.request) << c.what;
    EXPECT_EQ(LastLine(), c.line) << c.what;
    EXPECT_EQ(closed, c.close) << c.what;
  }
}

TEST_F(ItemFamiliesTest, CarryingChecksCompareCapacityWithWeightAndMargin) {
  Role().MaxLoadBonus = 100; // capacity 100
  SetKind(37170, 30);
  // The item in the bag is itself the load. 40 passes and 41 does not against a capacity of 100,
  // which puts the margin of 37170 at 60: 40 + 60 = 100 still fits.
  Item(37170).setU8(183, 40);
  EXPECT_EQ(Id(Use(37170).at(0)), 11);
  Item(37170).setU8(183, 41);
  EXPECT_TRUE(Use(37170).empty());
  EXPECT_EQ(LastLine(), "空间或负重不足");
  // Margin 10 shows the line and goes on to the generic use.
  SetKind(37174, 21);
  // 91 + 10 = 101 exceeds the capacity by one. Unlike 37170, this item shows the line and is sent
  // all the same, so the line alone does not prove a refusal.
  Item(37174).setU8(183, 91);
  const std::vector<std::string> sent = Use(37174);
  EXPECT_EQ(LastLine(), "空间或负重不足");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), 11);
}

TEST_F(ItemFamiliesTest, AncientAndAttributeWeaponsAreSoughtInEverySlot) {
  // The ancient weapon matches the 31st record only.
  Role().Worn[6] = {15001, 777, 0, 0};
  auto &rec = zu_StageCtrl->ancientWeaponList[30];
  // Records are raw bytes with the low byte first: 777 is 0x0309, stored as 09 03 at 0, and 15001
  // is 0x3A99, stored as 99 3A at 6. Together they must match the item and value worn in slot 6.
  rec[0] = 777 & 0xFF;
  rec[1] = 777 >> 8;
  rec[6] = 15001 & 0xFF;
  rec[7] = 15001 >> 8;
  EXPECT_EQ(Id(Use(37111).at(0)), 11);
  // rec is a reference into the list, so this empties the record itself and leaves the worn weapon
  // without a match.
  rec = {};
  EXPECT_TRUE(Use(37111).empty());
  EXPECT_EQ(LastLine(), "请先装备上古武器");
  // The attribute weapon matches the fourth record.
  auto &attr = zu_StageCtrl->specialWeaponList[3];
  // Only the two bytes of 777 are filled in, so this match rests on the worn weapon's value and
  // not on its item id.
  attr[0] = 777 & 0xFF;
  attr[1] = 777 >> 8;
  const std::vector<std::string> sent = Use(44048);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemFamiliesTest, KeysAskOnlyWithTheirChest) {
  EXPECT_TRUE(Use(37158).empty());
  EXPECT_EQ(LastLine(), "需有「经典秘宝」才能开启");
  EXPECT_TRUE(closed);
  // Having 37156 in the bag does not help key 37333, which looks for 37197. A missing chest is
  // reported before any question is asked.
  Put(3, 1, 37156);
  EXPECT_TRUE(Use(37333).empty());
  EXPECT_EQ(LastLine(), "需有「究极宝盒」才能开启");
  Put(3, 2, 37197);
  Use(37333);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定使用「黄金钥匙」开启宝箱吗？");
  // Nothing is noted until the player agrees; the answer then stores the key's id as the pending
  // key.
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Role().PendingKeyValue, 37333);
}

TEST_F(ItemFamiliesTest, GuardianGodItemSendsItsUseAndTheRawRequest) {
  const std::vector<std::string> sent = Use(37162);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(Id(sent[0]), 11);
  // The ordinary use goes first and the raw request follows it. A change to either must keep both
  // and their order.
  EXPECT_EQ(sent[1].substr(0, 2), std::string("\x31\x8C"));
  EXPECT_TRUE(closed);
  StartBattle();
  EXPECT_TRUE(Use(37188).empty());
  EXPECT_EQ(LastLine(), "战斗中不能使用此物品");
}

TEST_F(ItemFamiliesTest, GuardianGodItemsFollowTheStageControllersGods) {
  auto &gods = zu_StageCtrl->GuardianGods;
  // A slot counts as taken by its Kind, so these two assignments fill both.
  gods[0].Kind = 5;
  gods[1].Kind = 3;
  // Both gods taken: no third.
  EXPECT_TRUE(Use(37162).empty());
  EXPECT_EQ(LastLine(), "守护神数量已达上限");
  EXPECT_TRUE(closed);
  // 37188 belongs to the god of kind 3, here the second.
  zu_StageCtrl->SelectedGod = 254;
  Use(37188);
  EXPECT_EQ(zu_StageCtrl->SelectedGod, 2);
  EXPECT_TRUE(closed);
  // With this Ritual value the god is away. The use is refused and the 254 stays, so the selection
  // is not touched on a refusal.
  gods[1].Ritual = 46000;
  zu_StageCtrl->SelectedGod = 254;
  Use(37188);
  EXPECT_EQ(LastLine(), "守护神寄祀中...");
  EXPECT_EQ(zu_StageCtrl->SelectedGod, 254);
  // A kind of 249..254 is no god: one slot free again.
  gods[0].Kind = 250;
  // Freeing the first slot is enough for the two requests of a fresh use, although the second god
  // is still held.
  EXPECT_EQ(Use(37162).size(), 2u);
}

TEST_F(ItemFamiliesTest, GuardianGodListsOfferAndRaiseOnlyHeldGods) {
  Rav_Form = new TRav_Form();
  mh().RegisterForm(Rav_Form);
  auto &gods = zu_StageCtrl->GuardianGods;
  // Leaving the first slot empty separates list position from slot number: the list shows a single
  // line, but that line stands for slot 2.
  gods[0] = {};
  gods[1].Kind = 6;
  gods[1].Level = 9;
  gods[1].Devotion = 40;
  struct Case {
    uint16_t item;
    const char *header;
    const char *line;
  };
  // Both items list the same god and differ in what is shown, devotion out of 100 or level out of
  // 10. The choice then sends the same request with the item's own id in it.
  for (const Case c :
       {Case{37284, " 守护神    虔诚度", "土地公    40/100"}, Case{37338, " 守护神    等级", "土地公    9/10"}}) {
    Use(c.item);
    ASSERT_TRUE(Rav_Form->Visible) << c.item;
    EXPECT_EQ(Rav_Form->Subtitle, c.header);
    EXPECT_EQ(Rav_Form->Lines, std::vector<std::string>{c.line});
    Rav_Form->OnChoose(1);
    // The expected bytes are 31 AC, the item id with its low byte first, then the god's slot
    // counted from one.
    std::string sent{'\x31', static_cast<char>(0xAC)};
    PutU16LE(sent, c.item);
    PutU8(sent, 2);
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{sent}) << c.item;
    Rav_Form->CloseWindow();
  }
  gods[1].Level = 10;
  Use(37338);
  // At level 10 the god is still offered. Clearing the lines after the use shows that the refusal
  // comes from the choice and not from opening the list.
  note.systemLines.clear();
  Rav_Form->OnChoose(1);
  EXPECT_EQ(LastLine(), "守护神等级已达上限");
  EXPECT_TRUE(TakeQueued().empty());
  Rav_Form->CloseWindow();
  mh().UnregisterForm(Rav_Form);
  delete Rav_Form;
  Rav_Form = nullptr;
}

TEST_F(ItemFamiliesTest, OwnRequests) {
  const std::vector<std::string> special = Use(31161, 1, 7);
  ASSERT_EQ(special.size(), 1u);
  EXPECT_EQ(Id(special[0]), 152);
  // The length 4 is needed because the pattern contains a zero byte, at which a plain string
  // literal would end. The last byte is the quality handed to Use, 7 here and 9 below.
  EXPECT_NE(special[0].find(std::string("\x96\x0A\x00\x07", 4)), std::string::npos);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 0); // removed before the server answers
  const std::vector<std::string> sent = Use(58011, 1, 9);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find(std::string("\x96\x01\x00\x09", 4)), std::string::npos);
  zu_NowTime = 100000;
  EXPECT_EQ(Use(40386).size(), 1u);
  // At exactly 5000 ms the card is still refused; 5001 ms is enough. The refused try does not
  // restart the wait, otherwise the use one millisecond later would fail too.
  zu_NowTime += 5000;
  EXPECT_TRUE(Use(40386).empty());
  zu_NowTime += 1;
  EXPECT_EQ(Use(40386).size(), 1u);
}

// The 5000 ms gate of the invitation card is the command form's clock: a new
// world's command form starts without one.
TEST_F(ItemFamiliesTest, InvitationCardGateIsTheCommandFormsClock) {
  zu_NowTime = 200000;
  EXPECT_EQ(Use(40386).size(), 1u);
  EXPECT_TRUE(Use(40386).empty());
  // The time stands still at 200000 here, so the new form alone is what lets the card through
  // again.
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  EXPECT_EQ(Use(40386).size(), 1u);
}

// Beast food asks how many to feed; the answer is checked against the carried
// count and 250 before 155/0x40 leaves.
TEST_F(ItemFamiliesTest, BeastFeedingAmountIsCheckedAndSent) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->BeastWound = 5;
  SetKind(40790, 30);
  Put(3, 1, 40790, 1, 0); // a second entry of the same item: two carried
  ASSERT_TRUE(Use(40790).empty());
  ASSERT_TRUE(zu_TextInputForm->OnNumber);
  struct Case {
    int32_t typed;
    // The three rows cover more than the two carried, exactly the amount carried, and a negative
    // number, which is dropped without a line.
    const char *line; // nullptr: sent
  } cases[] = {{3, "请输入正确数字"}, {2, nullptr}, {-1, ""}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    note.systemLines.clear();
    zu_TextInputForm->OnNumber(true, c.typed);
    const std::vector<std::string> sent = TakeQueued();
    if (!c.line) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Id(sent[0]), 155);
      // After the sub-code 40 come the item id and the amount, low byte first: 40790 is 0x9F56, so
      // 56 9F, and 2 becomes 02 00.
      EXPECT_EQ(sent[0].substr(1, 5), std::string("\x40\x56\x9F\x02\x00", 5));
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_EQ(Lines(), *c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
  }
  zu_ControlForm.reset();
}

// A firework item arms the firework cursor; the next click on the map
// launches it with the item's id, value and quality.
TEST_F(ItemFamiliesTest, FireworkCursorLaunchesTheCarriedItemAtTheClick) {
  zu_ManManager->OwnMan = &Own(); // the launch starts at the own character
  SetKind(37008, 30);
  // Arming the cursor sends nothing; the request leaves with the click, so the item must still be
  // known at that moment.
  ASSERT_TRUE(Use(37008, 5, 7).empty());
  ASSERT_EQ(zu_Cursor->Shape, 44);
  EXPECT_EQ(zu_Cursor->ItemCursorOn, 1);
  ASSERT_EQ(zu_Cursor->PickArmed, 1);
  mh().MouseX = 300;
  mh().MouseY = 200;
  zu_Cursor->PickArmed = 0; // as the press routing does
  zu_Cursor->PickTargetClick();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), 142);
  // The item id 37008 is 0x9090, followed by the value 5 as 05 00 and the quality 7. The values
  // given to Use thus survive until the click.
  EXPECT_NE(sent[0].find(std::string("\x90\x90\x05\x00\x07", 5)), std::string::npos);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_Cursor->ItemCursorOn, 0);
}

// Item 37380 arms cursor 71; a click on another player uses the item on him:
// the use request names him and the entry leaves the bag.
TEST_F(ItemFamiliesTest, PlayerCursorUsesTheItemOnTheClickedPlayer) {
  SetKind(37380, 30);
  ASSERT_TRUE(Use(37380).empty());
  ASSERT_EQ(zu_Cursor->Shape, 71);
  Tzu_Man other;
  other.SetRoleId(5151);
  // The cursor takes its target from Hover. other is a local object, so Hover is cleared again
  // right after the click and before other is destroyed.
  mh().Hover = &other;
  zu_Cursor->PickArmed = 0;
  zu_Cursor->PickTargetClick();
  mh().Hover = nullptr;
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), 11);
  // The id 37380 is 0x9204 and goes out as 04 92. The last four bytes are the target's role id,
  // 5151 = 0x141F, as 1F 14 00 00.
  EXPECT_EQ(sent[0].substr(1, 2), std::string("\x04\x92", 2));
  EXPECT_EQ(sent[0].substr(sent[0].size() - 4), std::string("\x1F\x14\x00\x00", 4));
  EXPECT_EQ(Role().Bags[3][0].ItemId, 0);
  EXPECT_EQ(zu_Cursor->Shape, 0);
}

TEST_F(ItemFamiliesTest, MedicineGates) {
  SetKind(28203, 21);
  // 13185 and 13186 are neighbouring scenes, and the refusal begins with the second.
  Own().Scene = 13185;
  EXPECT_EQ(Use(28203).size(), 1u);
  Own().Scene = 13186;
  EXPECT_TRUE(Use(28203).empty());
  EXPECT_EQ(LastLine(), "此场景不能使用「练功丹」");
  SetKind(28172, 21);
  for (int c = 0; c <= 27; ++c)
    Role().Conditions[c] = 5;
  Use(28172);
  // The conditions are reset on the client as soon as the item is used. Index 17 is the exception
  // and keeps its 5.
  for (int c = 0; c <= 27; ++c)
    EXPECT_EQ(Role().Conditions[c], c == 17 ? 5 : 0) << c;
  Own().Scene = 1744;
  SetKind(28055, 21);
  EXPECT_TRUE(Use(28055).empty());
  EXPECT_EQ(LastLine(), "特殊场景,不能使用此物品");
  Own().Scene = 1000;
  SetKind(28211, 21);
  // Refused without a word, in a scene where no scene rule has been set up.
  EXPECT_TRUE(Use(28211).empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ItemFamiliesTest, StoredStudyPointsAndKillingAura) {
  struct Case {
    uint16_t id;
    uint16_t points;
    int32_t aura;
    const char *refusal; // nullptr: asks
    uint16_t pointsAfterYes;
  };
  // Storing needs at least the amount it takes: 58264 turns 10000 into 0, and 63523 refuses 24999.
  // Taking out needs room: 63524 adds 25000, so 40200 is the most that may be held, giving 65200.
  // That also keeps the sum within the 16-bit field, whose largest value is 65535.
  const Case cases[] = {
      {58264, 9999, 0, "学点为10000以上才能记忆", 0},
      {58264, 10000, 0, nullptr, 0},
      {63523, 24999, 0, "学点为25000以上才能记忆", 0},
      {63524, 40201, 0, "学点为40200以下才能记忆", 0},
      {63524, 40200, 0, nullptr, 65200},
      {48026, 65200, 0, nullptr, 0},
      {48027, 0, 0, nullptr, 65200},
      {58399, 0, 500000, nullptr, 0},
      {58400, 0, 500000, nullptr, 0},
  };
  for (const Case &c : cases) {
    Role().LearningPoints = c.points;
    Role().KillingAura = c.aura;
    // Cleared for each row, because the text of the previous question would otherwise hide a
    // question that never came.
    zu_OKCancelForm->Question.clear();
    EXPECT_TRUE(Use(c.id).empty()) << c.id;
    EXPECT_TRUE(closed) << c.id;
    if (c.refusal) {
      EXPECT_EQ(LastLine(), c.refusal) << c.id;
      continue;
    }
    ASSERT_FALSE(zu_OKCancelForm->Question.empty()) << c.id;
    zu_OKCancelForm->Confirm();
    EXPECT_EQ(Id(TakeQueued().at(0)), 11) << c.id;
    // In the aura rows the learning points are not looked at. Their effect is read once after the
    // loop, where 500000 + 500000 gives the 1000000 of the last row.
    if (c.aura == 0) {
      EXPECT_EQ(Role().LearningPoints, c.pointsAfterYes) << c.id;
    }
  }
  EXPECT_EQ(Role().KillingAura, 1000000); // the last case took 500,000 out
}

TEST_F(ItemFamiliesTest, BookConversionKeepsTheInventoryOpenOnARefusal) {
  // Entry 0 is kept free for the item being used. Seven of 58182 are one too few; the one added at
  // entry 8 makes the required eight.
  for (int i = 1; i <= 7; ++i)
    Put(3, i, 58182);
  EXPECT_TRUE(Use(63553).empty());
  EXPECT_EQ(LastLine(), "记忆天书(满)不足！");
  EXPECT_FALSE(closed);
  Put(3, 8, 58182);
  Use(63553);
  EXPECT_TRUE(closed);
  // The command form remembers which bag entry the conversion started from, here the one Use
  // filled.
  EXPECT_EQ(zu_CommandForm->PendingEntryIndex, 0);
}

TEST_F(ItemFamiliesTest, TheMiniGameItemSetsTheCommandMenusFlagAndHidesTheBag) {
  EXPECT_EQ(zu_CommandForm->MiniGameFlag, 0);
  Use(58464);
  EXPECT_EQ(zu_CommandForm->MiniGameFlag, 1);
  EXPECT_TRUE(closed);
}

TEST_F(ItemFamiliesTest, SpecialRequestsAndMerchantItems) {
  EXPECT_TRUE(Use(58212).empty());
  EXPECT_EQ(LastLine(), "你不是船长，无法使用");
  Own().SetShape(12);
  // Shape 12 opens these items to the character. 58593 is sent without setting the in-use flag, or
  // 58641 on the next line would be refused.
  EXPECT_TRUE(Use(58593).size() == 1u);
  EXPECT_EQ(Use(58641).size(), 1u);
  EXPECT_EQ(Role().AlreadyInUse, 1) << "58641 sets the role's in-use flag";
  for (uint16_t id : {58641, 58593}) {
    EXPECT_TRUE(Use(id).empty()) << id;
    EXPECT_EQ(LastLine(), "已经在使用中...");
  }
  // AlreadyInUse is still 1 at this point, yet the line speaks of the character: the shape is
  // tested before the flag.
  Own().SetShape(0);
  EXPECT_TRUE(Use(58641).empty());
  EXPECT_EQ(LastLine(), "此角色无法使用...");
  StartBattle();
  EXPECT_TRUE(Use(48013).empty());
  EXPECT_FALSE(closed);
  RO_Fight.reset();
  EXPECT_EQ(Use(58636).size(), 1u);
  EXPECT_EQ(LastLine(), "使用玄玉");
}

TEST_F(ItemFamiliesTest, FestivalItemsSend152Sub3AndCursorsArm) {
  const std::vector<std::string> sent = Use(40917);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Id(sent[0]), 152);
  // The two bytes looked for carry the festival sub-code; the id 152 alone is shared with other
  // items.
  EXPECT_NE(sent[0].find(std::string("\x03\x03", 2)), std::string::npos);
  EXPECT_EQ(LastLine(), "祝端午节愉快...");
  StartBattle();
  Use(37007);
  EXPECT_FALSE(closed); // fireworks do nothing in battle
  RO_Fight.reset();
  Use(37007);
  EXPECT_TRUE(closed);
  EXPECT_EQ(zu_Cursor->Shape, 44);
  // One level below the five that the line asks for.
  Role().LifeSkills[8].Level = 4;
  Use(44232);
  EXPECT_EQ(LastLine(), "农夫技能等级必须5级以上");
  // Refusals differ in what happens to the inventory: this one closes it, while the one for the
  // cart below leaves it open.
  Own().Riding = 1;
  Use(58109);
  EXPECT_EQ(LastLine(), "骑马不能放鞭炮");
  EXPECT_TRUE(closed);
  Own().Riding = 0;
  Role().RidingCart = 3;
  Use(45028);
  EXPECT_EQ(LastLine(), "目前状态无法生火");
  EXPECT_FALSE(closed);
}

// The qualification checks of books and manuals.
TEST_F(ItemFamiliesTest, SkillBookChecks) {
  Tzu_Role &r = Role();
  // The text is both input and output. It goes in as the number of the art and comes back as the
  // refusal, or empty when the book may be used, so it has to be filled again before every call.
  std::string text = "3809";
  // The four values are written in field order; the second is the level and the fourth the art.
  r.Skills[0] = {0, 10, 0, 3809};
  CheckSkillBook(text);
  EXPECT_EQ(text, "身上已有此套武学");
  r.Skills[0] = {};
  r.CombatExp = 40000000;
  zu_StageCtrl->roleTimeQuarters = 192000;
  r.Fortune = 30;
  r.AdvSkills[2].Level = 100;
  // 3879 needs 3809 as its prerequisite. With the other values already high enough, level 99
  // against 100 is what decides.
  r.Skills[1] = {0, 99, 0, 3809};
  text = "3879";
  CheckSkillBook(text);
  EXPECT_EQ(text, "条件不足");
  r.Skills[1].Level = 100;
  text = "3879";
  CheckSkillBook(text);
  EXPECT_EQ(text, "");
  r.JianghuExp = 30000;
  r.AdvSkills[5].Level = 130;
  r.AdvSkills[13].Level = 130;
  r.AdvSkills[11].Level = 130;
  r.SelfCastrated = 1;
  text = "4010";
  CheckSkillBook(text);
  EXPECT_EQ(text, "");
  // The role that has just passed for 4010 does not qualify for 4021, so the conditions belong to
  // the book.
  text = "4021";
  CheckSkillBook(text);
  EXPECT_EQ(text, "条件不足");
  text = "4500";
  CheckSkillBook(text);
  EXPECT_EQ(text, "");
}

TEST_F(ItemFamiliesTest, SpecialSkillItemAndManualGrants) {
  Tzu_Role &r = Role();
  std::string message;
  r.CombatExp = 99999999;
  CheckSpecialSkillItem(58998, message);
  EXPECT_EQ(message, "『条件不合，无法使用』！");
  r.CombatExp = 100000000;
  // The message still holds the refusal from the call before. Success empties it, so a caller can
  // test it without clearing it first.
  CheckSpecialSkillItem(58998, message);
  EXPECT_EQ(message, "");
  // The experience is sufficient now, but a running battle refuses the item regardless.
  StartBattle();
  CheckSpecialSkillItem(58998, message);
  EXPECT_EQ(message, "战斗中不能使用此物品");
  RO_Fight.reset();

  zu_StageCtrl->roleTimeQuarters = 215999;
  // 0 means that the manual grants nothing. The step to 200 comes at exactly 216000.
  EXPECT_EQ(ManualGrantedLevel(33612), 0);
  zu_StageCtrl->roleTimeQuarters = 216000;
  EXPECT_EQ(ManualGrantedLevel(33612), 200);

  // 58668: the middle grant needs no prerequisite.
  r.ArmStrength = 40;
  r.Courage = 33;
  r.Fortune = 60;
  r.Agility = 45;
  r.Constitution = 33;
  r.CombatExp = 80000000;
  r.JianghuExp = 100000;
  r.AdvSkills[11].Level = 130;
  EXPECT_EQ(ManualGrantedLevel(58668), 180);
  // Art 1107 at level 180 is what lifts the grant from 180 to 200; the attributes stay as they
  // were.
  r.Skills[0] = {0, 180, 0, 1107};
  EXPECT_EQ(ManualGrantedLevel(58668), 200);

  r.Skills[0] = {0, 200, 0, 3883};
  // One of two prerequisites is not enough: 3883 is there at 200, but the call passes only when
  // 3205 is also known at 180.
  EXPECT_FALSE(ManualSkillPrerequisites(5507, 1));
  r.Skills[1] = {0, 180, 0, 3205};
  EXPECT_TRUE(ManualSkillPrerequisites(5507, 1));
  Own().Player->schoolId = 33;
  // Here the school counts as well as the art. With 3305 already at 200, a SchoolSkill of 99 still
  // fails and 100 passes.
  r.SchoolSkill = 99;
  r.Skills[2] = {0, 200, 0, 3305};
  EXPECT_FALSE(ManualSkillPrerequisites(5521, 3));
  r.SchoolSkill = 100;
  EXPECT_TRUE(ManualSkillPrerequisites(5521, 3));
}

TEST_F(ItemFamiliesTest, VioletOilStandsInForTheStudyPointsOnlyAfterAYes) {
  Tzu_Role &r = Role();
  r.Skills[0] = {0, 50, 0, 3001};
  r.CombatExp = 10000000;
  r.LearningPoints = 0; // the oil must stand in
  // These values satisfy the other practice conditions, so that the missing study points are the
  // one obstacle left for the oil to remove.
  r.JingMax = r.Jing = 888;
  r.ShenMax = r.Shen = 888;
  r.QiMax = 8888;
  for (int s : {5, 7, 12, 13})
    r.AdvSkills[s].Level = 100;
  r.SchoolSkill = 100;
  SetKind(33550, 30);
  Item(33550).setU16(174, 3001);
  SetKind(28408, 21);
  Put(3, 1, 28408, 0);
  struct Case {
    bool yes;
    uint8_t mark;       // the question's mark after the answer
    uint32_t companion; // the last four bytes of the use, 0 when none is sent
    const char *line;
  };
  for (const Case c : {Case{false, 0, 0, "学点不足"}, Case{true, 1, 28408, ""}}) {
    zu_OKCancelForm->SubstituteFlag = 1; // left over from an earlier book
    Use(33550);
    EXPECT_EQ(zu_OKCancelForm->SubstituteFlag, 0) << c.yes;
    EXPECT_EQ(zu_OKCancelForm->Question, "你身上有紫罗兰精油要使用它吗?");
    // Cleared after the question, so that the line read below stems from the answer. Refusing the
    // oil falls back to the plain shortage of study points.
    note.systemLines.clear();
    if (c.yes)
      zu_OKCancelForm->Confirm();
    else
      zu_OKCancelForm->Cancel();
    // The mark is set by the yes and not by the question, so a later step can rely on it as
    // consent.
    EXPECT_EQ(zu_OKCancelForm->SubstituteFlag, c.mark) << c.yes;
    EXPECT_EQ(LastLine(), c.line) << c.yes;
    const std::vector<std::string> sent = TakeQueued();
    if (c.companion == 0) {
      EXPECT_TRUE(sent.empty()) << c.yes;
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Id(sent[0]), 11);
      // The use request names the oil by its item id in its last four bytes, which tells the two
      // items of this one use apart.
      EXPECT_EQ(GetU32LE(sent[0].data() + sent[0].size() - 4), c.companion);
    }
    // Restored so that the second answer meets the same role as the first.
    r.Jing = 888;
    r.Shen = 888;
  }
}

TEST_F(ItemFamiliesTest, BooksAndManualsFromTheBag) {
  SetKind(56001, 30);
  // The field at 174 holds the art the book teaches, which is looked up among the learnt skills.
  Item(56001).setU16(174, 1201);
  Role().Skills[0] = {0, 200, 0, 1201};
  EXPECT_TRUE(Use(56001).empty());
  EXPECT_NE(LastLine().find("等级超过200级"), std::string::npos);
  EXPECT_TRUE(closed);
  // 200 is already too much and 199 passes that check; the refusal then comes from the next one,
  // the study points.
  Role().Skills[0].Level = 199;
  Use(56001);
  EXPECT_EQ(LastLine(), "学习点数不足"); // the practice check decides
  StartBattle();
  EXPECT_TRUE(Use(58603).empty()); // in battle the weapon checks run
  RO_Fight.reset();
  EXPECT_TRUE(Use(58603).empty());
  EXPECT_EQ(LastLine(), "非战斗中,无法使用");
  EXPECT_FALSE(closed);
  // Attributes summing to exactly 145 pass.
  SetKind(28389, 21);
  // One attribute carries the whole sum here, so 145 and 146 are the totals being compared.
  Role().ArmStrength = 145;
  EXPECT_EQ(Use(28389).size(), 1u);
  Role().ArmStrength = 146;
  EXPECT_TRUE(Use(28389).empty());
  EXPECT_EQ(LastLine(), "初始属性错误，不能使用");
  // A secret manual asks with the granted level.
  zu_StageCtrl->roleTimeQuarters = 216000;
  EXPECT_TRUE(Use(33704).empty());
  // The level in the question is the one the manual would grant, so it depends on the online time
  // set just above.
  EXPECT_EQ(zu_OKCancelForm->Question, "「使用秘笈,将可获得武功200级，确定要使用吗？」");
}

TEST_F(ItemFamiliesTest, AdvancedToolsAndPracticeBooks) {
  // A practice book refuses in battle, on a cart and on a horse.
  StartBattle();
  EXPECT_TRUE(Use(58901).empty());
  EXPECT_EQ(LastLine(), "战斗中不能使用此物品");
  RO_Fight.reset();
  Role().RidingCart = 2;
  Use(58901);
  EXPECT_EQ(LastLine(), "目前状态不能修练");
  Use(58700);                                // the skill books do not mind the cart: the practice starts
  EXPECT_EQ(LastLine(), "你尚无此进阶技能"); // and finds no record to practise
  // The item id is recorded although the practice ends at once for lack of a record, so UsedItemId
  // alone does not prove that a practice is going on.
  EXPECT_EQ(zu_CommandForm->UsedItemId, 58700);
  EXPECT_TRUE(closed);
}

TEST_F(ItemFamiliesTest, SeedsNeedTheirPlantingTierAndWaitForTheirClick) {
  struct Case {
    uint16_t seed;
    uint8_t grade;  // of the farming record
    uint16_t level; // of that record
    bool team;
    const char *line;
  };
  // The grade outweighs the level: 59634 accepts grade 2 at level 1 but not grade 1 at level 100.
  // In the first row the seed would qualify, yet the team refuses it, so the team is tested before
  // the skill.
  const std::vector<Case> cases = {
      {59630, 1, 100, true, "组队中 不能工作"},
      {59630, 1, 99, false, "此进阶技能等级不足 无法种植"}, // tier 29 of 30
      {59630, 1, 100, false, ""},
      {59634, 2, 1, false, ""},
      {59634, 1, 100, false, "此进阶技能等级不足 无法种植"}, // another planting level
      {59696, 3, 100, false, ""},
  };
  // The team tests only ask whether the character has a group.
  alignas(8) char team[64] = {};
  for (const Case &c : cases) {
    Role().HighLifeSkills[0] = {c.grade, 9, c.level, 0};
    Own().Team = c.team ? reinterpret_cast<Tzu_Group *>(team) : nullptr;
    // WorkItemId and actionMode are put back to known values, because a seed planted in an earlier
    // row would otherwise look like the result of this one.
    Role().WorkItemId = 0;
    mox_HighLevelSkill->actionMode = 1;
    EXPECT_TRUE(Use(c.seed, 5, 2, 4).empty()) << c.seed;
    EXPECT_EQ(LastLine(), c.line) << c.seed;
    // An empty line marks the rows that succeed. Those mark the bag entry, remember the seed,
    // switch to mode 2 and close the bag, but send nothing yet; a refusal leaves all four as they
    // were.
    const bool planted = *c.line == '\0';
    EXPECT_EQ(Role().Bags[4][0].State, planted ? 0x11 : 0) << c.seed;
    EXPECT_EQ(Role().WorkItemId, planted ? c.seed : 0u) << c.seed;
    EXPECT_EQ(mox_HighLevelSkill->actionMode, planted ? 2 : 1) << c.seed;
    EXPECT_EQ(closed, planted) << c.seed;
  }
}

TEST_F(ItemFamiliesTest, NetsAskForTheFishingRecordOfTheSecondSet) {
  Role().LifeSkills[9].Level = 90; // the first set does not count
  EXPECT_TRUE(Use(45405).empty());
  EXPECT_EQ(LastLine(), "无此进阶技能 无法使用此工具");
  EXPECT_EQ(Role().WorkItemId, 0u);
  // Level 1 is enough for this net, so the record has to be present rather than high.
  Role().SecondLifeSkills[9].Level = 1;
  EXPECT_TRUE(Use(45425, 3, 4).empty());
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Role().Bags[3][0].State, 4);
  EXPECT_EQ(Role().WorkItemId, 45425u);
  EXPECT_TRUE(closed);
  // A crafting tool whose record is set passes the skill checks, is held as
  // the item on target (request 95) and opens its crafting window; the
  // entry goes back to state 0.
  Role().SecondLifeSkills[0].Level = 1;
  const std::vector<std::string> sent = Use(45404);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 95);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  ASSERT_NE(ComChooseForm2Ref, nullptr);
  EXPECT_EQ(ComChooseForm2Ref->CategoryCode, 45404);
  // The crafting window is reached through a global reference, so it is closed before the next
  // test looks at it.
  CloseCraftWindowsForBattle();
}

TEST_F(ItemFamiliesTest, CraftingToolsOpenTheirWindowAndMostAnnounceThemselves) {
  struct Case {
    uint16_t id;
    uint16_t poisonLevel;
    bool announced;   // request 95 with the tool
    int32_t category; // the crafting window's category; 0: the chooser
    const char *line;
  };
  // A category of 0 expects the chooser window, a positive one the crafting window of that
  // category, and -1 a refusal with no window at all. Poison level 60 is accepted and 59 is not.
  const std::vector<Case> cases = {
      {45006, 0, true, 0, ""},
      {45020, 0, true, 0, ""}, // the chooser of 45006, the request of 45020
      {45011, 0, true, 45011, ""},
      {45024, 0, true, 45024, ""},
      {45017, 0, false, 45017, ""},
      {45031, 60, false, 45031, ""},
      {45031, 59, false, -1, "基毒等级未达六十级，不能使用蛊毒钵"},
  };
  for (const Case &c : cases) {
    Role().AdvSkills[8].Level = c.poisonLevel;
    Role().WorkItemId = 0;
    Put(3, 0, c.id, 7, 60, 0x80); // the top bit goes too
    const std::vector<std::string> sent = Use(c.id, 7, 60);
    EXPECT_EQ(LastLine(), c.line) << c.id;
    if (c.announced) {
      ASSERT_EQ(sent.size(), 1u) << c.id;
      // The request is 5F, which is 95, followed by the tool's id with its low byte first.
      EXPECT_EQ(sent[0].substr(0, 3),
                std::string("\x5F") + static_cast<char>(c.id & 0xFF) + static_cast<char>(c.id >> 8))
          << c.id;
    } else {
      EXPECT_TRUE(sent.empty()) << c.id;
    }
    if (c.category < 0) {
      // These null checks hold because the row before closed its windows at the end of the loop.
      EXPECT_EQ(ComChooseForm1Ref, nullptr);
      EXPECT_EQ(ComChooseForm2Ref, nullptr);
      EXPECT_EQ(Role().WorkItemId, 0u);
      EXPECT_FALSE(closed) << c.id;
      continue;
    }
    EXPECT_EQ(Role().WorkItemId, c.id);
    // By the time the window is open the entry is back in its normal state; WorkItemId is what
    // keeps the tool.
    EXPECT_EQ(Role().Bags[3][0].State, 0) << c.id;
    EXPECT_TRUE(closed) << c.id;
    if (c.category == 0) {
      ASSERT_NE(ComChooseForm1Ref, nullptr) << c.id;
      EXPECT_EQ(ComChooseForm1Ref->ChosenCategory, 25) << c.id; // the armour kinds
      EXPECT_EQ(ComChooseForm1Ref->CategoryList->Items.size(), 5u) << c.id;
    } else {
      ASSERT_NE(ComChooseForm2Ref, nullptr) << c.id;
      EXPECT_EQ(ComChooseForm2Ref->CategoryCode, c.category);
    }
    CloseCraftWindowsForBattle();
  }
}

TEST_F(ItemFamiliesTest, FishingFromAShipWaitsUntilItIsMoored) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  // The own ship's id is set before the ship is added, so that AddShip can make it OwnShip, which
  // the next lines use. OnBoat carries the same id.
  Rav_BoatManager->CurrentShipId = 900;
  Rav_BoatManager->AddShip(900, 1, "ship", 100, 100, 10, 10);
  Rav_BoatManager->OwnShip->SpeedX = 3;
  Role().OnBoat = 900;
  EXPECT_TRUE(Use(45002).empty());
  EXPECT_EQ(LastLine(), "船必须停泊");
  // A ship with no speed counts as moored; the 3 set before was enough to refuse the fishing.
  Rav_BoatManager->OwnShip->SpeedX = 0;
  Use(45002);
  EXPECT_EQ(LastLine(), "捕鱼技能等级不足"); // moored: the fishing level decides
  Rav_BoatManager.reset();
}

} // namespace
} // namespace zu::test
