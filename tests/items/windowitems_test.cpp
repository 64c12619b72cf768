// Items that open windows and choice lists, and the answers of those lists:
// the request each item sends or the list it fills, the list rooms, and the
// place memory, sparring, tool-group and secret-manual answers.
#include <filesystem>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/windows/thob_normalform.h"
#include "items_fixture.h"
#include "shell/stage/zu_stage.h"
#include "support/data_root.h"
#include "support/payload.h"
#include "support/process.h"

namespace zu::test {
namespace {

// Gives each test its own set of the global windows on top of the items fixture, so a list title,
// an open question or a modal state left by one test does not reach the next. The forms held by
// raw pointer are owned here: SetUp creates and registers them, and TearDown must unregister and
// delete the same ones.
class WindowItemsTest : public ItemsTest {
protected:
  void SetUp() override {
    ItemsTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    // Scene 1000 is one the place memory accepts. PlaceMemoryAnswers moves to 1001 to get the
    // refusal and comes back here for the accepted case.
    zu_SceneCtrl->SceneNo = 1000;
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    Rav_OKCancelForm = new TRav_OKCancelForm();
    mh().RegisterForm(Rav_OKCancelForm);
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    Form().Open();
  }
  void TearDown() override {
    // The inner elixir opens its window; left open, the elixir window test
    // run later in the same program found the window it means to open.
    FreeNormalForm();
    zu_CommandForm.reset();
    for (Tzu_GrBasic *w :
         std::initializer_list<Tzu_GrBasic *>{Rav_OKCancelForm, Rav_Form, zu_OKCancelForm, zu_TextInputForm}) {
      // The manager lets go of the window, first as modal and then as registered, while the
      // pointer is still valid. Deleting first would leave it holding a dead window.
      mh().SetModal(false, w);
      mh().UnregisterForm(w);
      delete w;
    }
    // The loop deleted through copies of the pointers, so the globals still hold the old addresses
    // until they are cleared here.
    Rav_OKCancelForm = nullptr;
    Rav_Form = nullptr;
    zu_OKCancelForm = nullptr;
    zu_TextInputForm = nullptr;
    mox_HighLevelSkill.reset();
    RO_Fight.reset();
    zu_SceneCtrl.reset();
    // Runs last, mirroring SetUp, where the base came first and these objects were added on top of
    // it.
    ItemsTest::TearDown();
  }
  // Puts the item at entry `index` of bag 3 and right-clicks its cell;
  // returns the queued requests.
  std::vector<std::string> Use(uint16_t id, int32_t index = 0, uint8_t quality = 0, uint8_t state = 0) {
    Put(3, index, id, 1, quality, state);
    Form().ID = 3;
    Form().TabClicked();
    // Cleared after the tab change and just before the click, so that a line read afterwards comes
    // from this use and not from an earlier one.
    note.systemLines.clear();
    Form().BagCells[static_cast<size_t>(index)]->RightDown(0, 0, 0);
    return TakeQueued();
  }
  // Wraps the bytes of one request as a queue of exactly one entry, so comparing it with
  // TakeQueued() also fails when a second request was sent.
  static std::vector<std::string> One(std::initializer_list<int> v) { return {BytesOf(v)}; }
  const TRav_Form &List() const { return *Rav_Form; }
};

// Runs each item through a real right-click and checks both outcomes together: the requests queued
// and the title of the list. An item that opens a list is expected to send nothing yet, since its
// request waits for the choice.
TEST_F(WindowItemsTest, ItemsThatSendARequestOrOpenAList) {
  struct Case {
    uint16_t id;
    std::vector<std::string> sent;
    const char *title; // the list shown, nullptr for none
  };
  const std::vector<Case> cases = {
      {37309, One({49, 175, 2}), nullptr},   // the inner elixir's state is asked for
      {63063, One({158, 24}), nullptr},      // the house list
      {58118, {}, "乾坤诀"},                 // the place memory list
      {48033, {}, "职业种类"},               // the professions
      {58384, {}, "寻找资源"},               // the owl
      {48024, {}, "请选择要装订的书类"},     // binding
      {58513, {}, "请选择要加洞装备"},       // holes
      {58522, {}, "选择欲还原的宝典或秘本"}, // restoring manuals
      {58535, {}, "请选择加倍原料"},         // doubling
      {37401, {}, "请选择武器装备"},         // grade 7
  };
  for (const Case &c : cases) {
    // All cases share one list form, so it is closed and its title emptied before each use.
    // Otherwise a case that opens nothing could pass on the list of the case before.
    Rav_Form->CloseWindow();
    Rav_Form->Title.clear();
    SCOPED_TRACE(c.id);
    std::vector<std::string> sent = Use(c.id);
    // The place memory list goes on by the generic use of its kind.
    if (c.id == 58118)
      sent.clear();
    EXPECT_EQ(sent, c.sent);
    if (c.title) {
      EXPECT_TRUE(List().Visible);
      EXPECT_EQ(List().Title, c.title);
    }
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(WindowItemsTest, BattleRefusals) {
  // The mere existence of RO_Fight is what puts these items in a battle; nothing in it is set up.
  // TearDown resets it, which ends the battle for the next test.
  RO_Fight = std::make_unique<TRO_Fight>();
  for (uint16_t id : {37122, 58521, 58522, 58535, 48024, 58276}) {
    EXPECT_TRUE(Use(id).empty()) << id;
    EXPECT_EQ(LastLine(), "战斗中不能使用此物品") << id;
  }
  // This item has its own, shorter refusal text, so it stays out of the loop above.
  EXPECT_TRUE(Use(37125).empty());
  EXPECT_EQ(LastLine(), "战斗中不能使用");
}

// Both conditions hold at once, the battle and the lock, and the line that must come out is the
// lock's. Swapping in the battle refusal for this item would break the test.
TEST_F(WindowItemsTest, MoneyLockRefusesThePortableBankEvenInABattle) {
  RO_Fight = std::make_unique<TRO_Fight>();
  Role().moneyLock = 1;
  EXPECT_TRUE(Use(48012).empty());
  EXPECT_EQ(LastLine(), "钱装上锁，请开通手机锁");
}

// Both entries have a nonzero field, so a list that tested the whole value would show two lines.
// With 0x0100 the low byte is zero, with 0x0010 the high byte is, and only the first entry
// qualifies for item 37160.
TEST_F(WindowItemsTest, RefiningListReadsTheVariantsField) {
  Put(1, 0, 34362, 0x0100); // variant 1 field set
  Put(1, 1, 34363, 0x0010); // only variant 0's field
  Use(37160);
  EXPECT_EQ(List().LineValues, (std::vector<int32_t>{34362}));
  // The list keeps the id of the item that opened it, next to the values of its lines.
  EXPECT_EQ(List().Aux1, 37160);
}

TEST_F(WindowItemsTest, GradeListWithoutEquipmentIsEmptyAndScrolled) {
  Use(37395);
  EXPECT_TRUE(List().Visible);
  EXPECT_TRUE(List().Lines.empty());
  EXPECT_EQ(List().Mode, 2);
  // A scrolled list starts 90 below its own offset (0 here); setting the
  // first line's top applies to centred lists only.
  EXPECT_EQ(List().FirstLineTop, 90);
}

TEST_F(WindowItemsTest, ListsStopAtTheirRoom) {
  // 515 qualifying bag-1 entries against a room of 300 and of 255.
  for (int32_t i = 0; i < kBagEntries; ++i)
    Put(1, i, 12001, 1);
  // These two fields make item 12001 qualify for the list. They are set on the item's data, not on
  // the bag entries, so one change covers the whole bag, and it must come before Use, which fills
  // the list.
  Item(12001).setU8(176, 11);
  Item(12001).setI32(456, 2);
  Use(58513);
  EXPECT_EQ(List().Lines.size(), 255u);
  // Texts and values are parallel, so both must stop at the same count; a choice is turned into
  // its value by position.
  EXPECT_EQ(List().LineValues.size(), 255u);
}

// With no fitting weapon worn the item answers with a line alone. The list must not appear empty,
// unlike the grade list above, which does open without lines.
TEST_F(WindowItemsTest, AncientWeaponList) {
  Use(44097);
  EXPECT_EQ(LastLine(), "尚未装备上古武器");
  EXPECT_FALSE(List().Visible);
  EXPECT_TRUE(Form().Visible); // the inventory stays open
}

// The used item sits at entry 0 and the manuals at 1 to 3 with qualities 3, 4 and 5. The one of
// quality 4 is left out, so the list holds two values in bag order.
TEST_F(WindowItemsTest, RestoreListByQuality) {
  Put(3, 1, 57001, 1, 3);
  Put(3, 2, 57701, 1, 4);
  Put(3, 3, 33553, 1, 5);
  Use(58522);
  EXPECT_EQ(List().LineValues, (std::vector<int32_t>{57001, 33553}));
  // Choices count from 1: choice 2 is the second value, 33553, sent low byte first as 17, 131. The
  // used item's id follows in the same way, 58522 as 154, 228.
  List().OnChoose(2);
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 4), BytesOf({158, 84, 33553 & 0xFF, 33553 >> 8}));
  EXPECT_EQ(sent[0].substr(4, 2), BytesOf({58522 & 0xFF, 58522 >> 8})); // the item remembered
}

// Three entries with the same id must give one line, as the list offers kinds of material and not
// bag places.
TEST_F(WindowItemsTest, DoublingListHoldsEachMaterialOnce) {
  for (int32_t i = 0; i < 3; ++i)
    Put(4, i, 30001);
  Use(58535);
  EXPECT_EQ(List().LineValues, (std::vector<int32_t>{30001}));
}

TEST_F(WindowItemsTest, CombiningNeedsTwentyManualsAndListsAllWhateverTheBagHolds) {
  // Entries 1 to 19 hold manuals because Use puts the combining item itself at entry 0. That item
  // does not count, so this makes 19, one short of the 20 needed.
  for (int32_t i = 1; i <= 19; ++i)
    Put(3, i, static_cast<uint16_t>(57000 + i));
  Use(58520);
  EXPECT_EQ(LastLine(), "你身上要有20本以上的秘本才能换宝典");
  EXPECT_FALSE(List().Visible);
  Put(3, 20, 57020);
  // Created before the second use because the ids offered are stored in its combineList. The first
  // use is refused before the list is built and does without it.
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  Use(58520);
  // The bag holds 20 manuals but the list has 243 lines, so its content does not come from the
  // bag; the bag only decides whether it opens.
  EXPECT_EQ(List().Lines.size(), 243u);
  ASSERT_EQ(mox_HighLevelSkill->combineList.size(), 243u);
  EXPECT_EQ(mox_HighLevelSkill->combineList.front(), 57701);
  EXPECT_EQ(mox_HighLevelSkill->combineList.back(), 33813);
}

TEST_F(WindowItemsTest, FlowerWithAPendingEntryDoesNothing) {
  // State 0x11 marks the entry as pending here. The use must stop before the flower window is
  // created, which is why the global pointer is expected to stay null.
  Use(40304, 0, 0, 0x11);
  EXPECT_TRUE(Form().Visible);
  EXPECT_EQ(ty_GiveFlowerForm, nullptr);
}

TEST_F(WindowItemsTest, FlowersAndLanternsOpenTheirWindowsWithTheItem) {
  Use(58510);
  ASSERT_NE(ty_GiveFlowerForm, nullptr);
  EXPECT_EQ(ty_GiveFlowerForm->FlowerItemId, 58510);
  Use(40499);
  ASSERT_NE(ty_AirLightForm, nullptr);
  EXPECT_EQ(ty_AirLightForm->ItemId, 40499);
  // These two windows are created by the use itself and are not in TearDown's list, so the test
  // unregisters and deletes them. The lantern window is taken out of modal state first.
  mh().SetModal(false, ty_AirLightForm);
  for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{ty_GiveFlowerForm, ty_AirLightForm}) {
    mh().UnregisterForm(w);
    delete w;
  }
}

TEST_F(WindowItemsTest, ChoiceListPayloads) {
  Use(63036, 7, 9);
  EXPECT_EQ(List().Title.empty(), List().Lines.empty()); // kind 11 is not built: nothing shows
  // Items whose school copy does not match refuse with the copy's line.
  Use(58184);
  EXPECT_EQ(LastLine(), "此抄本非所属门派的物品");
}

// Two gates stand in a row. Faction 5 is stopped with a line and its entry's state stays 0;
// faction 0 gets past the school check and so reaches the next refusal, the one about level 80.
TEST_F(WindowItemsTest, SchoolGateOfTheMedicineItems) {
  Role().SetFactionId(5);
  Use(58098, 0, 0, 0);
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  EXPECT_FALSE(LastLine().empty());
  Role().SetFactionId(0); // no school passes the school check
  Use(58099);
  EXPECT_EQ(LastLine(), "基本医术必须80级以上");
}

TEST_F(WindowItemsTest, TravelItemsAskForThePlaceAndAnswerByTheirMode) {
  struct Case {
    uint16_t id;
    int mode; // the value byte of request 153/34
  };
  TestDataRoot root;
  std::filesystem::create_directories(root.Folder() + "data");
  // The answer is checked against a place read from this file, so it is written before the first
  // use. The root object must live to the end of the test.
  ASSERT_TRUE(WriteFileText(root.Folder() + "data/travel.ini", "[Places]\r\n1=p1\r\n"));
  const std::string place = "p1";
  for (const Case &c : {Case{48022, 3}, Case{58117, 1}}) {
    SCOPED_TRACE(c.id);
    SetKind(c.id, 36); // a kind whose generic use does nothing
    EXPECT_TRUE(Use(c.id, 0, 7).empty());
    ASSERT_NE(Rav_TextInputForm, nullptr);
    EXPECT_EQ(Rav_TextInputForm->Prompt, "请选择欲到达之地点");
    // The quality is kept in the command form when the window opens, since the bag entry is no
    // longer at hand when the answer arrives.
    EXPECT_EQ(zu_CommandForm->UsedItemQuality, 7);
    // Closing the inventory is only queued by the use; it becomes visible once the queues have
    // run.
    mh().ProcessQueues();
    EXPECT_FALSE(Form().Visible);
    // The same place gives a different value byte for each item, 3 for 48022 and 1 for 58117, so
    // the answer depends on the mode set when the item was used.
    Rav_TextInputForm->OnText(true, place);
    EXPECT_EQ(TakeQueued(), One({153, 34, c.mode}));
    Rav_TextInputForm->Close();
    mh().ProcessQueues();
  }
}

// ---- the answers ----

TEST_F(WindowItemsTest, PlaceMemoryAnswers) {
  zu_SceneCtrl->SceneNo = 1001;
  Rav_Form->OnMemoryTeleportChosen(1);
  EXPECT_EQ(LastLine(), "无法记忆这个地点");
  // Choice 2 is still sent from scene 1001: the scene limits what may be remembered, not going
  // back to a remembered place.
  Rav_Form->OnMemoryTeleportChosen(2);
  EXPECT_EQ(TakeQueued(), One({153, 32, 0}));
  zu_SceneCtrl->SceneNo = 1000;
  Rav_Form->OnMemoryTeleportChosen(1);
  EXPECT_TRUE(TakeQueued().empty()); // asked first
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(TakeQueued(), One({153, 31, 0}));
  Rav_Form->OnMemoryTeleportChosen(3);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(WindowItemsTest, SparringByName) {
  // AddPlayer returns the index that GetPlayer takes, while the requests below carry the id 5151.
  const int32_t other = zu_PlayerManager->AddPlayer(5151);
  zu_PlayerManager->GetPlayer(other)->SetName("Lin");
  struct Case {
    const char *name;
    const char *line;
  };
  for (const Case &c : {Case{"", "姓名不可为空白"}, Case{"nobody", "输入名称错误或玩家不在线上"}}) {
    Rav_Form->OnSparringNameEntered(true, c.name);
    EXPECT_EQ(LastLine(), c.line);
  }
  // The own name is set as "Me" and entered as "ME", so the check for oneself must ignore case
  // just as the search for others does.
  Own().Player->SetName("Me");
  Rav_Form->OnSparringNameEntered(true, "ME");
  EXPECT_EQ(LastLine(), "切磋对象不能是自己");
  Rav_Form->OnSparringNameEntered(false, "lin");
  EXPECT_TRUE(TakeQueued().empty());
  zu_SceneCtrl->SceneNo = 2807;
  Rav_Form->OnSparringNameEntered(true, "lin"); // the case does not matter
  // The id goes out as four bytes, low byte first: 5151 is 20 * 256 + 31, giving 31, 20, 0, 0.
  EXPECT_EQ(TakeQueued(), One({155, 20, 5151 & 0xFF, 5151 >> 8, 0, 0}));
  EXPECT_EQ(Rav_OKCancelForm->Question, "等待对方回应中，需扣除一张生死帖");
  EXPECT_TRUE(Role().waitingAnswer);
  // The countdown's end answers Cancel: the invitation is withdrawn.
  zu_CommandForm->OnSparringWaitAnswered(false, 0);
  EXPECT_EQ(TakeQueued(), One({155, 22}));
  // The second argument selects which refusal is sent, 22 for 0 and 25 for 1. An answer of true
  // sends nothing.
  zu_CommandForm->OnSparringWaitAnswered(false, 1);
  EXPECT_EQ(TakeQueued(), One({155, 25}));
  zu_CommandForm->OnSparringWaitAnswered(true, 1);
  EXPECT_TRUE(TakeQueued().empty());
}

// Goes through the real dialog, typing into the editor and pressing OK, so it also covers the link
// from the dialog to the request. The last byte, 6, is the quality of the used item, carried over
// from the click to the answer.
TEST_F(WindowItemsTest, TheFinderAsksForThePersonAndSearchesWithItsQuality) {
  const int32_t other = zu_PlayerManager->AddPlayer(5151);
  zu_PlayerManager->GetPlayer(other)->SetName("Lin");
  EXPECT_TRUE(Use(48021, 0, 6).empty());
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要寻找的人");
  for (char c : std::string("Lin"))
    zu_TextInputForm->Editor->KeyPress(static_cast<uint8_t>(c));
  zu_TextInputForm->OKButton->LeftDown(0, 0, 0);
  EXPECT_EQ(TakeQueued(), One({163, 14, 5151 & 0xFF, 5151 >> 8, 0, 0, 6}));
}

TEST_F(WindowItemsTest, TheRenameItemAsksForTheNewName) {
  // False tells the caller not to go on with the ordinary use; the request is sent later by the
  // dialog's answer.
  EXPECT_FALSE(CheckSpecialItemUse(37750, 0, 0));
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "确定选择「更改名称」");
  for (char c : std::string("Jade"))
    zu_TextInputForm->Editor->KeyPress(static_cast<uint8_t>(c));
  zu_TextInputForm->OKButton->LeftDown(0, 0, 0);
  // The item id stands between the text parts as two raw bytes, low byte first: 0x9376 is 37750.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("1;") + '\x76' + '\x93' + "Jade"});
}

TEST_F(WindowItemsTest, ToolGroupExchange) {
  Item(45349, "厨刀");
  Item(45350, "炒锅");
  Rav_Form->OnToolGroupChosen(3);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要兑换厨刀,炒锅?");
  zu_OKCancelForm->Confirm();
  // Sent only after the confirmation. Choice 3 goes out as the value 5, so the last byte is not
  // the line number itself.
  EXPECT_EQ(TakeQueued(), One({163, 18, 58239 & 0xFF, 58239 >> 8, 0, 0, 200, 5}));
  Rav_Form->OnToolGroupExchangeAnswered(false, 5);
  // Choices 0 and 28 fall outside the groups and must queue nothing, as must the declined answer
  // before them.
  Rav_Form->OnToolGroupChosen(0);
  Rav_Form->OnToolGroupChosen(28);
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(WindowItemsTest, ToolGroupNamesAreDrawnBesideTheList) {
  Item(45325, "日织机");
  Item(45334, "日铁锤");
  Item(45346, "日梭子");
  canvas.texts.clear();
  Rav_Form->SetBounds(100, 50, 295, 326);
  Rav_Form->DrawToolGroupItems(18);
  ASSERT_EQ(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[2].text, "日梭子");
  // Positions follow the form: with its corner at 100, 50 the third name stands 220 to the right
  // and 160 down.
  EXPECT_EQ(canvas.texts[2].x, 320);
  EXPECT_EQ(canvas.texts[2].y, 210);
  canvas.texts.clear();
  // The indexes 27 and -1 lie just outside the groups and must draw nothing rather than read past
  // the table.
  Rav_Form->DrawToolGroupItems(27);
  Rav_Form->DrawToolGroupItems(-1);
  EXPECT_TRUE(canvas.texts.empty());
}

// The second argument is the bag entry and not an item id, so the manual is put at entry 6 first.
// Declining queues nothing; accepting queues one message, with id 11.
TEST_F(WindowItemsTest, SecretManualAnswers) {
  Put(3, 6, 33553);
  zu_CommandForm->OnSecretManualAnswered(false, 6);
  EXPECT_TRUE(TakeQueued().empty());
  zu_CommandForm->OnSecretManualAnswered(true, 6);
  EXPECT_EQ(QueuedIds(), std::vector<int>{11});
}

} // namespace
} // namespace zu::test
