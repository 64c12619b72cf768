// The shortcut bar: its slot widgets (drawing, tooltip, drag, the double
// click that takes bindings off the pages), the page helpers, and the use of
// a slot's item by a right click.
#include <algorithm>
#include <set>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "features/growth/tty_faceoffform.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud/tvex_repairbox.h"
#include "items/inventory/zu_itemrules.h"
#include "items/windows/trav_bonus.h"
#include "items_fixture.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

// SetUp gives this id kind 21; the battle medicine tests change it to 18 for themselves.
constexpr uint16_t kMedicine = 28001; // kind 21, bag 3

// Each test gets its own game set, scene controller, prompt form and control form, so stored
// pages, live slots and the scene never carry over. A battle, the advanced skill object or a map
// is created only by the tests that need one; of these three, only the battle is dropped by
// TearDown.
class ShortcutTest : public ItemsTest {
protected:
  // The base fixture comes first because Role(), the bags and the form manager mh() are used from
  // here on. Scene 1000 is the neutral scene: the refusal tests switch away from it and back to
  // it.
  void SetUp() override {
    ItemsTest::SetUp();
    zu_GameSet = std::make_unique<Tzu_GameSet>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    zu_TextInputForm = new Tzu_TextInputForm();
    mh().RegisterForm(zu_TextInputForm);
    zu_ControlForm = std::make_unique<Tzu_ControlForm>();
    mh().RegisterForm(zu_ControlForm.get());
    mh().SetFormVisible(zu_ControlForm.get(), true);
    SetKind(kMedicine, 21);
  }
  // Every form is unregistered before it is destroyed, so the manager is not left holding a
  // pointer to a dead form. RO_Fight is dropped here as well, so a test may leave its battle
  // standing, even when an ASSERT ends it early.
  void TearDown() override {
    RO_Fight.reset();
    mh().UnregisterForm(zu_ControlForm.get());
    zu_ControlForm.reset();
    mh().UnregisterForm(zu_TextInputForm);
    delete zu_TextInputForm;
    zu_SceneCtrl.reset();
    zu_GameSet.reset();
    ItemsTest::TearDown();
  }

  // The index counts from 0 and is not checked, so a result of Bind that might be negative has to
  // be asserted first, as the window tests do. The reference lives only as long as zu_ControlForm.
  static Tzu_ShortCutImage &Slot(int i) { return *zu_ControlForm->ShortcutSlots[static_cast<std::size_t>(i)]; }
  static Tzu_GameSet &Set() { return *zu_GameSet; }

  // Puts the item into a bag entry and binds it to the next free slot;
  // returns the slot.
  int32_t Bind(uint16_t id, int32_t bag = 3, int32_t index = 0, uint16_t value = 1) {
    // The bag entry has to be filled first, because PutOnShortcutBar is given only the bag and the
    // index and takes the item from there. Put replaces whatever the entry held, while a slot
    // bound to it earlier stays bound.
    Put(bag, index, id, value);
    return Role().PutOnShortcutBar(bag, index);
  }
  // A right click on a slot; the ids of the requests it queued.
  std::vector<int> RightClick(int32_t slot) {
    // Old lines are cleared so that Lines() and LastLine() speak only of this click. The ids do
    // not pile up either: in the gate flag test a click that gives {11} is followed by one that
    // gives an empty list.
    note.systemLines.clear();
    Slot(slot).RightDown(0, 0, 0);
    return QueuedIds();
  }
  // A battle in which the own fighter is choosing its action.
  static TRO_Fight &ChoosingBattle() {
    // Any earlier battle is replaced, so a reference from a former call must not be used again.
    // Players[0] is the own fighter, and ChoiceOpen is the switch that lets a battle item act;
    // setting it to 0 makes the same click do nothing.
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->Players[0].Gauge = 43;
    RO_Fight->CurrentCommand.ChoiceOpen = 1;
    return *RO_Fight;
  }
};

// ---- the slot widget ----

TEST_F(ShortcutTest, SlotDrawsTheItemOfTheRoleSlotAtItsPlace) {
  Bind(kMedicine);
  canvas.icons.clear();
  Slot(0).Paint();
  ASSERT_EQ(canvas.icons.size(), 1u);
  EXPECT_EQ(canvas.icons[0].first, kMedicine);
  // The icon is expected exactly at the slot's top left corner, without any inset.
  const TRect r = Slot(0).ScreenRect();
  EXPECT_EQ(canvas.icons[0].second.X, r.Left);
  EXPECT_EQ(canvas.icons[0].second.Y, r.Top);
  EXPECT_FALSE(Slot(0).Empty);
  // Empty and Picture are read after Paint, which is when the widget has caught up with the role's
  // slot.
  EXPECT_EQ(Slot(0).Picture, kMedicine);
}

TEST_F(ShortcutTest, EmptySlotDrawsNothingOpensNoTooltipAndCannotBeDragged) {
  canvas.icons.clear();
  Slot(1).MouseEnter();
  // A full second is far beyond the 400 ms the tooltip waits, so the missing popup can only come
  // from the slot being empty.
  Advance(1000);
  Slot(1).Paint();
  EXPECT_TRUE(canvas.icons.empty());
  EXPECT_TRUE(Slot(1).Empty);
  EXPECT_EQ(mh().Popup, nullptr);
  Slot(1).LeftDown(0, 0, 0);
  EXPECT_FALSE(Slot(1).Dragging);
}

TEST_F(ShortcutTest, TooltipOpensOnceAfterMoreThan400Ms) {
  Bind(kMedicine);
  // The delay is checked while painting, so each Advance is followed by a Paint. The limit is
  // strict: at exactly 400 ms nothing opens, at 401 ms the tooltip does.
  Slot(0).MouseEnter();
  Advance(400);
  Slot(0).Paint();
  EXPECT_EQ(mh().Popup, nullptr);
  Advance(1);
  Slot(0).Paint();
  EXPECT_EQ(mh().Popup, zu_ItemInfoForm);
  EXPECT_EQ(zu_ItemInfoForm->ItemId, kMedicine);
  // The popup is closed by hand while the mouse stays on the slot; another 1000 ms must not bring
  // it back. Only MouseLeave and a new MouseEnter arm it again, and the wait then starts from
  // zero.
  mh().SetPopup(nullptr);
  Advance(1000);
  Slot(0).Paint();
  EXPECT_EQ(mh().Popup, nullptr); // once per hover
  Slot(0).MouseLeave();
  Slot(0).MouseEnter();
  Advance(401);
  Slot(0).Paint();
  EXPECT_EQ(mh().Popup, zu_ItemInfoForm);
  Slot(0).MouseLeave();
  EXPECT_EQ(mh().Popup, nullptr);
}

TEST_F(ShortcutTest, DraggedIconFollowsTheMouseAndTheSlotStaysEmpty) {
  Bind(kMedicine);
  Slot(0).Paint();
  Slot(0).LeftDown(0, 0, 0);
  ASSERT_TRUE(Slot(0).Dragging);
  canvas.icons.clear();
  // Zeroed after the press, so the value found below must have been set by this Paint and not by
  // LeftDown.
  mh().DraggedIcon = 0;
  Slot(0).Paint();
  EXPECT_TRUE(canvas.icons.empty());
  EXPECT_EQ(mh().DraggedIcon, kMedicine);
}

TEST_F(ShortcutTest, DoubleClickAsksHowManyToTakeOff) {
  Bind(kMedicine, 3, 0);
  // The same item in two entries takes two slots, and these two bindings are where the upper limit
  // in the prompt, 1..2, and PromptMaximum come from.
  Bind(kMedicine, 3, 1);
  Slot(0).DblClick();
  EXPECT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要放置「item」的物品到装备栏的数量(1..2)");
  EXPECT_EQ(zu_ControlForm->PromptItemId, kMedicine);
  EXPECT_EQ(zu_ControlForm->PromptMaximum, 2);
  EXPECT_EQ(Form().CurrentItemId, kMedicine);
}

TEST_F(ShortcutTest, DoubleClickDoesNothingInTheBannedScenes) {
  Bind(kMedicine);
  // The binding is valid, so it is the scene alone that stops the prompt. Setting the scene back
  // to 1000 is enough to make a double click work again.
  zu_SceneCtrl->SceneNo = 1750;
  Slot(0).DblClick();
  EXPECT_FALSE(zu_TextInputForm->Visible);
  // Elsewhere the prompt opens even when nothing is bound.
  zu_SceneCtrl->SceneNo = 1000;
  Slot(3).DblClick();
  EXPECT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_ControlForm->PromptMaximum, 0);
}

TEST_F(ShortcutTest, CountAnswerTakesAtMostTheMaximumOff) {
  struct Case {
    bool ok;
    int32_t count;
    int32_t left; // slots still bound afterwards
  };
  // Two slots are bound in each round. An answer of 5 is cut to 2 and leaves 0, an answer of 1
  // leaves 1, and 0 or -3 takes nothing off. With ok false the count of 2 is ignored and both
  // stay.
  for (const Case c : {Case{true, 5, 0}, Case{true, 1, 1}, Case{true, 0, 2}, Case{true, -3, 2}, Case{false, 2, 2}}) {
    // Both the live bar and the stored pages have to be emptied, since the StoreShortcutPage call
    // at the end of a round leaves its bindings in the pages, where the next round would count
    // them again. Pages run from 1 to 50 and slots from 0 to 7.
    Role().Shortcut.fill(TShortcutSlot{});
    for (int p = 1; p <= 50; ++p)
      for (long s = 0; s <= 7; ++s)
        Set().shortcutSlotPages[p][s] = {};
    Set().shortcutSlotPage = 1;
    Bind(kMedicine, 3, 0);
    Bind(kMedicine, 3, 1);
    Slot(0).DblClick();
    zu_ControlForm->ShortcutCountEntered(c.ok, c.count);
    // The bar on show lives in Role().Shortcut. It is written back to its page first, so that
    // counting over the pages covers every binding.
    Role().StoreShortcutPage();
    int bound = 0;
    for (int p = 1; p <= 50; ++p)
      for (long s = 0; s <= 7; ++s)
        bound += Set().shortcutSlotPages[p][s].ItemId == kMedicine;
    EXPECT_EQ(bound, c.left) << c.ok << " " << c.count;
  }
}

TEST_F(ShortcutTest, BindingFromTheBagComesBackToTheBarPageShownBefore) {
  // Page 1 holds seven other items, so three medicines spill onto page 2;
  // the command bar's page number is no business of the item bar.
  for (int i = 0; i < 7; ++i)
    Bind(static_cast<uint16_t>(28101 + i), 3, 10 + i);
  // Deliberately different from the item bar's page 1, so a mix-up of the two page numbers would
  // show in the checks below.
  Set().currentPage = 4;
  for (int i = 0; i < 3; ++i)
    Put(3, i, kMedicine);
  Form().CurrentItemId = kMedicine;
  Form().CurrentCount = 3;
  // The seven other items fill slots 0 to 6. The first medicine therefore takes slot 7 of page 1,
  // and the other two take slots 0 and 1 of page 2. Page 1 is on show again afterwards, which is
  // why slot 7 is read from the live bar and page 2 from the stored pages.
  Form().ShortcutCountEntered(true, 3);
  EXPECT_EQ(Set().shortcutSlotPage, 1);
  EXPECT_EQ(Set().currentPage, 4);
  EXPECT_EQ(Role().Shortcut[7].ItemId, kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[2][0].ItemId, kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[2][1].ItemId, kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[2][2].ItemId, 0);
}

TEST_F(ShortcutTest, FilledPageSearch) {
  Set().shortcutSlotPageCount = 3;
  // With no filled page the answer is 1 for either search.
  EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(1), 1);
  EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(2), 1);
  Set().shortcutSlotPages[3][5].ItemId = kMedicine;
  Set().shortcutSlotPages[4][0].ItemId = kMedicine; // beyond the configured pages
  // Page 3 is the only filled page among the three configured, so both searches find it. Page 4
  // holds an item too but is not looked at. An argument that is neither 1 nor 2, here 7, gives 1
  // although page 3 is filled.
  EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(1), 3);
  EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(2), 3);
  EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(7), 1);
  // The first-page button on page 1 goes to the first filled page.
  Set().shortcutSlotPage = 1;
  zu_ControlForm->FirstShortcutPage();
  EXPECT_EQ(Set().shortcutSlotPage, 3);
}

TEST_F(ShortcutTest, StoredPageValuesOutOfRangeCountAsTheNearestPage) {
  struct Case {
    uint16_t page;
    uint8_t count;
    int32_t shownPage, pages;
  };
  // The accessors clamp to 1..50: 0 reads as 1, and 60 and 200 read as 50. The shown page is not
  // limited by the page count, so page 7 stays 7 with only 3 pages configured.
  for (const Case c : {Case{0, 0, 1, 1}, Case{60, 200, 50, 50}, Case{7, 3, 7, 3}}) {
    Set().shortcutSlotPage = c.page;
    Set().shortcutSlotPageCount = c.count;
    EXPECT_EQ(Set().ShortcutSlotPage(), c.shownPage);
    EXPECT_EQ(Set().ShortcutSlotPageCount(), c.pages);
    // Storing and loading the shown page never leaves the 50 pages.
    Role().StoreShortcutPage();
    // Storing and loading use the shown page as an index into the pages, so a raw value of 0 or 60
    // must not reach them unclamped.
    Role().LoadShortcutPage();
    EXPECT_EQ(zu_ControlForm->FindFilledShortcutPage(2), 1);
  }
}

// ---- the page helpers ----

TEST_F(ShortcutTest, PlaceOnFreeShortcutSlotTakesTheFirstFreeSlot) {
  // Page 1 is full and slot 0 of page 2 is taken, so the first free place is slot 1 of page 2.
  Set().shortcutSlotPageCount = 2;
  for (long s = 0; s <= 7; ++s)
    Set().shortcutSlotPages[1][s].ItemId = 30001;
  Set().shortcutSlotPages[2][0].ItemId = 30001;
  // A slot counts as free by its ItemId of 0 alone. Placing an item sets the id, value and extra
  // but does not reset the rest of the record, hence the 9 that survives.
  Set().shortcutSlotPages[2][1].EntryIndex = 9; // left as it is
  PlaceOnFreeShortcutSlot(kMedicine, 3, 7);
  const TShortcutSlot &s = Set().shortcutSlotPages[2][1];
  EXPECT_EQ(s.ItemId, kMedicine);
  EXPECT_EQ(s.Value, 3);
  EXPECT_EQ(s.Extra, 7);
  EXPECT_EQ(s.EntryIndex, 9);
  // Every configured slot taken: nothing changes.
  for (long k = 2; k <= 7; ++k)
    Set().shortcutSlotPages[2][k].ItemId = 30001;
  PlaceOnFreeShortcutSlot(20002, 1, 0);
  // All 50 pages are searched, so an item that had slipped onto page 3, behind the two configured
  // pages, would be found as well.
  for (int p = 1; p <= 50; ++p)
    for (long k = 0; k <= 7; ++k)
      EXPECT_NE(Set().shortcutSlotPages[p][k].ItemId, 20002);
}

TEST_F(ShortcutTest, RemoveFromShortcutPagesClearsOnlyTheFirst) {
  // The order of search is by page and then by slot, not by time of binding: slot 3 of page 2 goes
  // although slot 6 was filled before it. The cleared slot returns to its default state as a
  // whole, not just its id.
  Set().shortcutSlotPages[2][6] = {kMedicine, 1, 0, 1, 4, 1, 2};
  Set().shortcutSlotPages[2][3] = {kMedicine, 1, 0, 1, 5, 1, 2};
  Set().shortcutSlotPages[4][0] = {kMedicine, 1, 0, 1, 6, 1, 4};
  RemoveFromShortcutPages(kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[2][3], TShortcutSlot{});
  EXPECT_EQ(Set().shortcutSlotPages[2][6].ItemId, kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[4][0].ItemId, kMedicine);
}

TEST_F(ShortcutTest, ShuffledNumbers) {
  std::string text;
  // Format 1 writes two characters per number, so 22 numbers give 44 characters, with a leading
  // space below 10. 22 different values with 1 as the smallest and 22 as the largest mean that
  // each number occurs exactly once.
  ShuffleNumbersToText(22, 1, text);
  ASSERT_EQ(text.size(), 44u);
  std::set<int> seen;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const std::string cell = text.substr(i, 2);
    const int n = std::stoi(cell);
    if (n < 10) {
      EXPECT_EQ(cell[0], ' ');
    }
    seen.insert(n);
  }
  EXPECT_EQ(seen.size(), 22u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 22);
  // Format 0 writes one digit per number with nothing in between. The order is random, so the text
  // is sorted before it is compared.
  ShuffleNumbersToText(9, 0, text);
  std::string sorted = text;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, "123456789");
  // An unknown format or a count of 0 must empty the text. It still holds nine digits when the
  // loop starts, so leaving it untouched would fail.
  for (auto [n, format] : {std::pair<uint8_t, uint8_t>{5, 2}, {0, 0}, {0, 1}}) {
    ShuffleNumbersToText(n, format, text);
    EXPECT_TRUE(text.empty());
  }
}

TEST_F(ShortcutTest, ThirdTurnNeedsEveryGroupAtItsLevel) {
  // The second number of a record is the level and the last one the art. Three arts are needed
  // together: 4025 passes at 138 and fails at 137, and 5522 passes at 342 and fails at 341. Being
  // one level short in a single group is enough to refuse.
  Role().Skills[0] = {0, 138, 0, 4025};
  Role().Skills[7] = {0, 270, 0, 4247};
  Role().Skills[30] = {0, 341, 0, 5522};
  EXPECT_FALSE(MeetsThirdTurnArtLevels());
  Role().Skills[30].Level = 342;
  EXPECT_TRUE(MeetsThirdTurnArtLevels());
  Role().Skills[30] = {0, 350, 0, 5528}; // group D instead of C
  EXPECT_TRUE(MeetsThirdTurnArtLevels());
  Role().Skills[0].Level = 137;
  EXPECT_FALSE(MeetsThirdTurnArtLevels());
}

TEST_F(ShortcutTest, AdvancedTraining) {
  EXPECT_TRUE(IsAdvancedTrainingMap(10718));
  EXPECT_FALSE(IsAdvancedTrainingMap(10717));
  for (int art : {1006, 1025, 1129, 3616, 3704})
    EXPECT_TRUE(IsAdvancedPracticeArt(art)) << art;
  // Values close to the accepted ones: 1005 and 1026 lie just outside 1006 and 1025, 3615 just
  // below 3616 and 3705 just above 3704.
  for (int art : {1005, 1026, 1126, 3615, 3705})
    EXPECT_FALSE(IsAdvancedPracticeArt(art)) << art;
}

// ---- use from the bar ----

TEST_F(ShortcutTest, RightClickOnAnEmptySlotDoesNothing) {
  EXPECT_TRUE(RightClick(2).empty());
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ShortcutTest, MedicineIsUsedAndTheSlotReleased) {
  const int32_t slot = Bind(kMedicine, 3, 2, 4);
  // Binding marks the bag entry with state 20. Using or releasing the slot has to take that mark
  // off again, which is checked at the end.
  ASSERT_EQ(Role().Bags[3][2].State, 20);
  // The raw packet is needed here, so the click is done by hand instead of through RightClick,
  // which returns only the ids.
  const std::vector<std::string> sent = [&] {
    note.systemLines.clear();
    Slot(slot).RightDown(0, 0, 0);
    return TakeQueued();
  }();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 11);
  // The item id follows the request id with its low byte first: 28001 is 0x6D61, so the bytes are
  // 0x61 and 0x6D.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), kMedicine & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), kMedicine >> 8);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][2].State, 0); // released; the server changes the entry
  EXPECT_EQ(Role().Bags[3][2].ItemId, kMedicine);
}

TEST_F(ShortcutTest, ItemNoLongerInTheBagIsTakenOffWithoutARequest) {
  const int32_t slot = Bind(kMedicine, 3, 0);
  // The entry is emptied behind the bar's back, so the slot still names an item that is gone. The
  // click notices this, clears the slot and sends nothing.
  Role().Bags[3][0] = {};
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(Role().Shortcut[slot], TShortcutSlot{}); // wiped
}

TEST_F(ShortcutTest, EntryRefusals) {
  struct Case {
    const char *what;
    uint16_t id;
    std::function<void()> setUp;
    const char *line; // "" for a silent end
  };
  // Some cases work in pairs. 56500 is refused with a line for look 140 and silently otherwise.
  // 31703 is stopped with no gate flag set, while 31707 is stopped even with ItemGateFlag1 set,
  // because it asks for the other flag.
  const std::vector<Case> cases = {
      {"banned scene", kMedicine, [] { zu_SceneCtrl->SceneNo = 1742; }, "特殊场景不能使用此指令"},
      {"quiz", kMedicine,
       [] {
         zu_SceneCtrl->SceneNo = 2800;
         Role().QuizChallenge = 1;
       },
       "「智力大挑战活动尚未结束」"},
      {"clay doll", kMedicine,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->ClayFigureEffect = 58610;
       },
       "绝学泥偶效用仍在,不得使用此指令"},
      {"bar blocked", kMedicine,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->ShortcutBarBlocked = 1;
       },
       ""},
      {"prison", kMedicine, [] { Own().Scene = 1802; }, "狱中不能使用任何物品"},
      {"coma", kMedicine, [] { Role().Conditions[9] = 31; }, "昏迷状态下无法使用"},
      {"merchant book", 56500, [] { Own().SetLook(140); }, "商人,不能使用此指令"},
      {"book", 56500, [] {}, ""},
      {"special scene gate", 28055, [] { Own().Scene = 1755; }, "特殊场景,不能使用此物品"},
      {"sect contest gate", 28055,
       [] {
         RO_Fight = std::make_unique<TRO_Fight>();
         RO_Fight->WarKind = 10;
       },
       "门派竞技中无法使用此道具"},
      {"not in battle", 28270, [] {}, "非战斗中,无法使用"},
      {"no talisman", 28169, [] {}, "没有中生死符"},
      {"merchant shape", 58638, [] { Own().SetShape(12); }, "此角色无法使用..."},
      {"first gate", 31703, [] {}, "使用条件不符"},
      {"second gate", 31707, [] { Role().ItemGateFlag1 = 1; }, "使用条件不符"},
  };
  // Everything the cases change is put back here, except ItemGateFlag1. The case that sets it
  // therefore has to stay behind the one that expects it to be 0.
  for (const Case &c : cases) {
    zu_SceneCtrl->SceneNo = 1000;
    Own().Scene = 1000;
    Own().SetLook(0);
    Own().SetShape(0);
    Role().QuizChallenge = 0;
    Role().Conditions[9] = 0;
    RO_Fight.reset();
    Role().Shortcut.fill(TShortcutSlot{});
    const int32_t slot = Bind(c.id, 3, 0);
    // The condition is set up only after the item is bound, so the refusal comes from using the
    // slot and not from filling it.
    c.setUp();
    EXPECT_TRUE(RightClick(slot).empty()) << c.what;
    if (*c.line) {
      EXPECT_EQ(LastLine(), c.line) << c.what;
    } else {
      EXPECT_TRUE(Lines().empty()) << c.what;
    }
    EXPECT_EQ(Role().Shortcut[slot].ItemId, c.id) << c.what; // the slot stays
  }
}

TEST_F(ShortcutTest, EachGateFlagLetsItsOwnItemsPass) {
  Role().ItemGateFlag1 = 1;
  const int32_t first = Bind(31701, 3, 0);
  EXPECT_EQ(RightClick(first), std::vector<int>{11});
  // The refused click leaves the item bound, so the same slot can be clicked again once
  // ItemGateFlag2 is set.
  const int32_t second = Bind(31708, 3, 1);
  EXPECT_TRUE(RightClick(second).empty());
  EXPECT_EQ(LastLine(), "使用条件不符");
  Role().ItemGateFlag2 = 1;
  EXPECT_EQ(RightClick(second), std::vector<int>{11});
}

TEST_F(ShortcutTest, BattleMedicineOnTheContestMapsComesFromThePages) {
  const int32_t slot = Bind(kMedicine, 3, 0);
  SetKind(kMedicine, 18);
  // In this scene the use draws on the stored pages, so the live bar has to be written to them
  // before the click.
  Role().StoreShortcutPage();
  zu_SceneCtrl->SceneNo = 1750;
  TRO_Fight &f = ChoosingBattle();
  // Choosing an item in battle queues no request; the choice is noted in PendingItem of the own
  // fighter.
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(f.Players[0].PendingItem, kMedicine);
  EXPECT_EQ(Set().shortcutSlotPages[1][slot].ItemId, 0); // off the stored pages
  EXPECT_EQ(Role().Bags[3][0].ItemId, kMedicine);        // the bag entry stays
}

TEST_F(ShortcutTest, BattleMedicineElsewhereLeavesTheBag) {
  SetKind(kMedicine, 18);
  const int32_t slot = Bind(kMedicine, 3, 0);
  TRO_Fight &f = ChoosingBattle();
  f.CurrentCommand.ChoiceOpen = 0; // not choosing: nothing happens
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(f.Players[0].PendingItem, 0);
  f.CurrentCommand.ChoiceOpen = 1;
  // The first click changed neither the slot nor the entry, so the same slot works now. Unlike on
  // the contest maps, the bag entry is emptied together with the slot.
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(f.Players[0].PendingItem, kMedicine);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 0);
}

TEST_F(ShortcutTest, HiddenWeaponActsOnlyWhileChoosingInBattle) {
  SetKind(16030, 6);
  const int32_t slot = Bind(16030, 1, 0); // kind 6 lies in bag 1
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 16030); // outside battle: nothing
  TRO_Fight &f = ChoosingBattle();
  f.WarKind = 13;
  // In battle kind 13 the fighter's row decides: 90 lies in the safe area, 10 does not. The
  // refusal keeps the weapon on the bar for the next click.
  f.Players[0].CellY = 90;
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "安全区内无法使用暗器"); // the bar also refuses in kind 13
  f.Players[0].CellY = 10;
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(f.Players[0].PendingItem, 16030);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
}

TEST_F(ShortcutTest, TrainingPillStartsItsTimerAndTheAutoUse) {
  FrozenBattleClock clock;
  SetKind(28203, 21);
  const int32_t slot = Bind(28203, 3, 0);
  // The first use queues its request, writes one line for the effect and one for the automatic
  // use, and sets PillTimer1On. While that timer runs, a second pill from another entry is refused
  // without a request.
  EXPECT_EQ(RightClick(slot), std::vector<int>{11});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"「练功丹」药效开始", "开始,自动使用「练功丹」"}));
  EXPECT_EQ(Role().PillTimer1On, 1);
  // Again while it works: refused.
  const int32_t again = Bind(28203, 3, 1);
  EXPECT_TRUE(RightClick(again).empty());
  EXPECT_EQ(LastLine(), "「练功丹」药效时间未过，不能使用此物品");
}

TEST_F(ShortcutTest, PlainUseOfABagTwoItemReleasesTheSlotAndSendsNothing) {
  SetKind(28062, 10); // bag 2
  const int32_t slot = Bind(28062, 2, 0);
  // Makes sure the binding from bag 2 worked; otherwise the 0 expected after the click would prove
  // nothing.
  ASSERT_EQ(Role().Shortcut[slot].ItemId, 28062);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(Role().Bags[2][0].State, 0);
}

TEST_F(ShortcutTest, LifeToolWorksFromTheBarAndMarksItsEntry) {
  SetKind(45001, 35);
  const int32_t slot = Bind(45001, 3, 3);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_TRUE(Lines().empty());
  // Only the low seven bits are compared, so the top bit of the state may have either value. State
  // 4 marks the entry as the tool in use, and the cursor keeps the slot's number although the slot
  // itself is already empty.
  EXPECT_EQ(Role().Bags[3][3].State & 0x7F, 4);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(zu_Cursor->ShortcutSlot, slot);
}

TEST_F(ShortcutTest, NetsAndCraftToolsAskForTheSecondLifeSkillSet) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  struct Case {
    uint16_t id;
    std::function<void()> skills;
    const char *line;
    bool working; // the entry marked and the slot let go
  };
  const std::vector<Case> cases = {
      // The nets want a fishing level above 30 on the bar.
      {45405, [] { Role().SecondLifeSkills[9].Level = 30; }, "捕鱼技能等级不足", false},
      {45425, [] { Role().SecondLifeSkills[9].Level = 31; }, "", true},
      // The first set's fishing does not count for them.
      {45405, [] { Role().LifeSkills[9].Level = 99; }, "无此进阶技能 无法使用此工具", false},
      // On the bar 45411 asks for fishing as well as its hunting.
      {45411, [] { Role().SecondLifeSkills[4].Level = 5; }, "技能等级不足..", false},
  };
  for (const Case &c : cases) {
    // Fishing is reset in both skill sets, since the third case raises it in the first set only
    // and has to fail for lack of the second.
    Role().LifeSkills[9].Level = 0;
    Role().SecondLifeSkills = {};
    c.skills();
    SetKind(c.id, 35);
    const int32_t slot = Bind(c.id, 3, 2);
    ASSERT_GE(slot, 0) << c.id;
    EXPECT_TRUE(RightClick(slot).empty()) << c.id;
    EXPECT_EQ(LastLine(), c.line) << c.id;
    EXPECT_EQ((Role().Bags[3][2].State & 0x7F) == 4, c.working) << c.id;
    EXPECT_EQ(Role().Shortcut[slot].ItemId == 0, c.working) << c.id;
    // A refused tool is still bound, so slot and entry are cleared by hand before the next case
    // puts its own tool into the same entry.
    Role().Shortcut[slot] = {};
    Role().Bags[3][2] = {};
  }
  mox_HighLevelSkill.reset();
}

TEST_F(ShortcutTest, UseKindOneClosesWithAUse) {
  SetKind(41500, 36);
  // This byte of the item record decides. With 1 the click sends the use and frees the slot; 41501
  // has the same kind 36 but not this value, and it stays bound with nothing sent.
  Item(41500).setU8(467, 1);
  const int32_t slot = Bind(41500, 3, 0);
  EXPECT_EQ(RightClick(slot), std::vector<int>{11});
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  // Another use kind ends without a request.
  SetKind(41501, 36);
  const int32_t other = Bind(41501, 3, 1);
  EXPECT_TRUE(RightClick(other).empty());
  EXPECT_EQ(Role().Shortcut[other].ItemId, 41501);
}

TEST_F(ShortcutTest, PillRecordsAskTheServerAndThenLetTheSlotGo) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  const int32_t slot = Bind(28254, 3, 0);
  // A start other than 0 means that the effect is still running: the click is refused and the slot
  // kept. Back at 0, the same slot sends request 158 and lets go of both slot and entry.
  mox_HighLevelSkill->timedEffects[5].start = 1;
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "正露丸药效中...");
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 28254);
  mox_HighLevelSkill->timedEffects[5].start = 0;
  EXPECT_EQ(RightClick(slot), std::vector<int>{158});
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  // The war smoke goes from the bar in a team, as the bag does not let it.
  alignas(8) char team[64] = {};
  // A zeroed buffer is enough to make the role count as being in a team. It lives on this test's
  // stack, so the pointer has to be cleared again before the test ends.
  Own().Team = reinterpret_cast<Tzu_Group *>(team);
  const int32_t smoke = Bind(58524, 3, 1);
  EXPECT_EQ(RightClick(smoke), std::vector<int>{158});
  Own().Team = nullptr;
  mox_HighLevelSkill.reset();
}

TEST_F(ShortcutTest, SowingToolsNeedTheAdvancedSkillsLevelFlag) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  SetKind(16121, 34);
  const int32_t slot = Bind(16121, 4, 2);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "技能等级不足..");
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 16121);
  mox_HighLevelSkill->skillLevelFlag = 1;
  EXPECT_TRUE(RightClick(slot).empty());
  // The entry is marked with 17, not with the 4 of the life tools, and the tool starts without a
  // request to the server.
  EXPECT_EQ(Role().Bags[4][2].State, 17);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  EXPECT_EQ(mox_HighLevelSkill->actionMode, 1);
  mox_HighLevelSkill.reset();
}

TEST_F(ShortcutTest, AnItemInUseAsksBeforeTheScrollItemsAreUsed) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  zu_OKCancelForm = new Tzu_OKCancelForm();
  mh().RegisterForm(zu_OKCancelForm);
  SetKind(58372, 30);
  const int32_t slot = Bind(58372, 3, 6);
  mox_HighLevelSkill->inUseName = "乾坤袋";
  // The time decides whether something is in use, not the name: further down the name is still
  // set, but with a time of 0 no question is asked.
  mox_HighLevelSkill->inUseTime = 1;
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_TRUE(zu_OKCancelForm->Visible);
  // The form's Tag carries 6, the index of the bag entry, to the answer. The slot is released as
  // soon as the question is asked.
  EXPECT_EQ(zu_OKCancelForm->Tag, 6);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  // Nothing in use: the use goes out at once.
  mox_HighLevelSkill->inUseTime = 0;
  const int32_t again = Bind(58372, 3, 7);
  EXPECT_EQ(RightClick(again), std::vector<int>{11});
  mh().UnregisterForm(zu_OKCancelForm);
  delete zu_OKCancelForm;
  zu_OKCancelForm = nullptr;
  mox_HighLevelSkill.reset();
}

TEST_F(ShortcutTest, FireworkItemStartsAShowAtTheMouseAndTheFlash) {
  // The fixture has no map control, so this test creates one and drops it again. The ids that the
  // click queues are not checked.
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  zu_MapCtrl->SetMapSize(3200, 2400);
  SetKind(58424, 30);
  RightClick(Bind(58424, 3, 0));
  EXPECT_EQ(zu_MapCtrl->Fireworks[0].Kind, 2);
  EXPECT_EQ(zu_MapCtrl->ShowStep, 70);
  EXPECT_EQ(zu_MapCtrl->ShowRunning, 1);
  zu_MapCtrl.reset();
}

// ---- the window items from the bar ----

class ShortcutWindowTest : public ShortcutTest {
protected:
  // Adds the forms that the window items open or ask through. The base fixture goes first, as
  // these forms are registered with the same manager.
  void SetUp() override {
    ShortcutTest::SetUp();
    zu_OKCancelForm = new Tzu_OKCancelForm();
    mh().RegisterForm(zu_OKCancelForm);
    Rav_Form = new TRav_Form();
    mh().RegisterForm(Rav_Form);
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  }
  // The windows a click may have opened go first and the fixture's own forms after them, in
  // reverse to SetUp. Rav_Bonus and Rav_TextInputForm exist only if a test opened them. A window
  // is taken out of the modal state and unregistered before it is deleted.
  void TearDown() override {
    zu_CommandForm.reset();
    FreeItemUseWindows();
    if (Rav_Bonus) {
      mh().SetModal(false, Rav_Bonus);
      mh().UnregisterForm(Rav_Bonus);
      delete Rav_Bonus;
    }
    if (Rav_TextInputForm) {
      mh().SetModal(false, Rav_TextInputForm);
      mh().UnregisterForm(Rav_TextInputForm);
      delete Rav_TextInputForm;
    }
    // Whatever the manager still has queued is worked off while Rav_Form and zu_OKCancelForm
    // exist.
    mh().ProcessQueues();
    // The list names the base type because the two pointers have different types, from which no
    // common one could be deduced.
    for (Tzu_GrBasic *w : std::initializer_list<Tzu_GrBasic *>{Rav_Form, zu_OKCancelForm}) {
      mh().SetModal(false, w);
      mh().UnregisterForm(w);
      delete w;
    }
    Rav_Form = nullptr;
    zu_OKCancelForm = nullptr;
    ShortcutTest::TearDown();
  }
};

TEST_F(ShortcutWindowTest, WindowItemsEndTheBarsWay) {
  struct Case {
    const char *what;
    uint16_t id;
    uint16_t school;
    std::vector<int> sent;
    const char *line;   // the last system line, nullptr for none
    bool slotKept;      // the slot still holds the item
    bool sourceSlot;    // the answer will release the slot
    const char *opened; // what shows afterwards, nullptr for nothing
  };
  // Three endings recur: a refusal or a mere request keeps the slot, a window that uses up the
  // binding frees it at once, and a prompt keeps it but notes its number in the cursor, so that
  // the later answer can release it.
  const std::vector<Case> cases = {
      {"own school's manual copy", 33542, 27, {163}, nullptr, true, false, nullptr},
      {"another school's copy", 58184, 27, {}, "此抄本非所属门派的物品", true, false, nullptr},
      {"greeting card", 37125, 0, {11}, nullptr, false, false, "card"},
      {"ancient weapon list without the weapon", 44097, 0, {}, "尚未装备上古武器", true, false, nullptr},
      {"choice window 5", 58006, 0, {}, nullptr, true, false, "bonus"},
      {"choice list 10", 63011, 0, {}, nullptr, true, false, nullptr},
      {"recipe list below level 80", 58099, 0, {}, "基本医术必须80级以上", true, false, nullptr},
      {"recipe list of another school", 58099, 5, {}, "此物品只有药王谷弟子才能使用", true, false, nullptr},
      {"place memory list", 58118, 0, {}, nullptr, true, true, "乾坤诀"},
      {"travel prompt", 48022, 0, {}, nullptr, true, true, "请选择欲到达之地点"},
      {"travel scroll prompt", 58117, 0, {}, nullptr, true, true, "请选择欲到达之地点"},
      {"hunt prompt", 48036, 0, {}, nullptr, true, true, "输入要追杀的玩家名字"},
      {"flower", 40304, 0, {}, nullptr, false, false, "flower"},
      {"sky lantern", 40499, 0, {}, nullptr, false, false, "lantern"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Role().SetFactionId(c.school);
    SetKind(c.id, 36); // a bag-3 kind whose generic path does nothing
    const int32_t slot = Bind(c.id, 3, 4);
    ASSERT_GE(slot, 0);
    // 255 stands for no slot. It is set again for each case, so a number left by an earlier prompt
    // cannot pass for this one's.
    zu_Cursor->ShortcutSlot = 255;
    EXPECT_EQ(RightClick(slot), c.sent);
    EXPECT_EQ(LastLine(), c.line ? c.line : "");
    EXPECT_EQ(Role().Shortcut[slot].ItemId == c.id, c.slotKept);
    // The bag entry follows the slot: it keeps the binding mark 20 as long as the slot holds the
    // item and goes to 0 when the slot lets go.
    EXPECT_EQ(Role().Bags[3][4].State, c.slotKept ? 20 : 0);
    EXPECT_EQ(zu_Cursor->ShortcutSlot, c.sourceSlot ? slot : 255);
    const std::string opened = c.opened ? c.opened : "";
    if (opened == "card") {
      EXPECT_NE(Vex_ReadBeatifyCard, nullptr);
    } else if (opened == "bonus") {
      EXPECT_NE(Rav_Bonus, nullptr);
    } else if (opened == "乾坤诀") {
      EXPECT_TRUE(Rav_Form->Visible);
      EXPECT_EQ(Rav_Form->Title, opened);
      EXPECT_EQ(zu_ControlForm->PendingItemId, c.id);
      Rav_Form->CloseWindow();
    } else if (opened == "请选择欲到达之地点") {
      ASSERT_NE(Rav_TextInputForm, nullptr);
      EXPECT_EQ(Rav_TextInputForm->Prompt, opened);
      EXPECT_EQ(zu_ControlForm->PendingItemId, c.id);
      // A place the role cannot go to is refused; nothing is sent.
      Rav_TextInputForm->OnText(true, "nowhere");
      EXPECT_EQ(LastLine(), "您无法传送到此处");
      EXPECT_TRUE(TakeQueued().empty());
      // The next case opens the same prompt again, so this one has to be closed and the manager's
      // queue worked off first.
      Rav_TextInputForm->Close();
      mh().ProcessQueues();
    } else if (opened == "输入要追杀的玩家名字") {
      EXPECT_EQ(zu_TextInputForm->Prompt, opened);
      // The hunt prompt leaves its item id with the role, while the travel prompts and the place
      // list leave theirs with the control form.
      EXPECT_EQ(Role().PendingItemId, c.id);
      zu_TextInputForm->CancelPrompt();
    } else if (opened == "flower") {
      ASSERT_NE(ty_GiveFlowerForm, nullptr);
      EXPECT_EQ(ty_GiveFlowerForm->FlowerItemId, c.id);
      mh().UnregisterForm(ty_GiveFlowerForm);
      delete ty_GiveFlowerForm;
    } else if (opened == "lantern") {
      ASSERT_NE(ty_AirLightForm, nullptr);
      EXPECT_EQ(ty_AirLightForm->ItemId, c.id);
      mh().SetModal(false, ty_AirLightForm);
      mh().UnregisterForm(ty_AirLightForm);
      delete ty_AirLightForm;
    }
    Role().EmptyShortcutSlot(slot);
    Role().Bags[3][4] = {};
  }
}

TEST_F(ShortcutWindowTest, BagFamiliesEndTheBarsWay) {
  struct Case {
    const char *what;
    uint16_t id;
    bool battle;
    std::vector<int> sent;
    const char *line; // the last system line, nullptr for none
    bool slotKept;    // the slot still holds the item
    bool entryKept;   // the bag entry is still there
    bool sourceSlot;  // the answer will release the slot
  };
  // The cases with request 152 differ in what they leave behind: 31062 frees the slot and keeps
  // the entry, 58011 removes the entry as well, and 40787 touches neither.
  const std::vector<Case> cases = {
      {"attribute-weapon item without the weapon", 44048, false, {}, "请先装备属性武器", true, true, false},
      {"attribute-weapon item in battle", 44049, true, {}, nullptr, true, true, false},
      {"festival request lets the entry go", 31062, false, {152}, nullptr, false, true, false},
      {"special request removes the released entry", 58011, false, {152}, nullptr, false, false, false},
      {"request without an entry leaves the slot", 40787, false, {152}, nullptr, true, true, false},
      {"carried-item cursor marks the slot", 37380, false, {}, nullptr, true, true, true},
      {"team request outside battle", 48013, false, {87}, nullptr, false, true, false},
      {"team request in battle does nothing", 48013, true, {}, nullptr, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    SetKind(c.id, 36);
    const int32_t slot = Bind(c.id, 3, 4);
    ASSERT_GE(slot, 0);
    zu_Cursor->ShortcutSlot = 255;
    if (c.battle)
      RO_Fight = std::make_unique<TRO_Fight>();
    EXPECT_EQ(RightClick(slot), c.sent);
    EXPECT_EQ(LastLine(), c.line ? c.line : "");
    EXPECT_EQ(Role().Shortcut[slot].ItemId == c.id, c.slotKept);
    EXPECT_EQ(Role().Bags[3][4].ItemId == c.id, c.entryKept);
    // A removed entry has no state worth comparing, so the mark is checked only where the item is
    // still in the bag.
    if (c.entryKept) {
      EXPECT_EQ(Role().Bags[3][4].State, c.slotKept ? 20 : 0);
    }
    EXPECT_EQ(zu_Cursor->ShortcutSlot, c.sourceSlot ? slot : 255);
    // Without this, the cases meant to run outside battle would inherit the battle of the one
    // before.
    RO_Fight.reset();
    Role().EmptyShortcutSlot(slot);
    Role().Bags[3][4] = {};
  }
}

TEST_F(ShortcutWindowTest, CraftingToolsOpenTheirWindowsTheBarsWay) {
  struct Case {
    uint16_t id;
    std::vector<int> sent;
    int32_t category; // the crafting window's; 0 the category chooser, -1 none
    bool slotKept;
    bool sourceSlot; // the window's end will release the slot
  };
  // 45006 and 45020 lead to the category chooser; the others go straight to the crafting window
  // with their own id as its category. Slot and cursor vary independently of that: 45011 frees the
  // slot and marks the cursor, 45031 keeps the slot, and 40145 frees it without a mark.
  const std::vector<Case> cases = {
      {45006, {95}, 0, false, true},   {45020, {95}, 0, false, true},   {45011, {95}, 45011, false, true},
      {45017, {}, 45017, false, true}, {45031, {}, 45031, true, false}, {40145, {}, 40145, false, false},
      {58098, {}, 58098, false, true},
  };
  Role().AdvSkills[8].Level = 60; // the poison bowl's basic poison art
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    SetKind(c.id, 30);
    const int32_t slot = Bind(c.id, 3, 4);
    ASSERT_GE(slot, 0);
    Role().WorkItemId = 0;
    zu_Cursor->ShortcutSlot = 255;
    EXPECT_EQ(RightClick(slot), c.sent);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Role().WorkItemId, c.id);
    EXPECT_EQ(Role().Bags[3][4].State, 0); // the entry is free again
    EXPECT_EQ(Role().Shortcut[slot].ItemId == c.id, c.slotKept);
    EXPECT_EQ(zu_Cursor->ShortcutSlot, c.sourceSlot ? slot : 255);
    if (c.category == 0) {
      EXPECT_NE(ComChooseForm1Ref, nullptr);
    } else {
      ASSERT_NE(ComChooseForm2Ref, nullptr);
      EXPECT_EQ(ComChooseForm2Ref->CategoryCode, c.category);
    }
    // Closing also clears the window references, which the next case and the null check at the end
    // of the test rely on.
    CloseCraftWindowsForBattle();
    mh().ProcessQueues();
    Role().EmptyShortcutSlot(slot);
    Role().Bags[3][4] = {};
  }
  // The bowl below its poison level stays on the bar with its line.
  Role().AdvSkills[8].Level = 59;
  const int32_t slot = Bind(45031, 3, 4);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "基毒等级未达六十级，不能使用蛊毒钵");
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 45031);
}

TEST_F(ShortcutWindowTest, TheAppearanceItemOpensItsWindowAndLetsTheSlotGo) {
  SetKind(40759, 30);
  SetKind(40785, 30);
  // 40785 only lies in the bag and is never bound; its presence alone keeps the appearance window
  // shut.
  Put(3, 6, 40785);
  int32_t slot = Bind(40759, 3, 4);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "请先卸下盟主令牌");
  EXPECT_EQ(ty_FaceOffForm, nullptr);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 40759);
  Role().Bags[3][6] = {};
  Role().EmptyShortcutSlot(slot);
  Role().Bags[3][4] = {};
  slot = Bind(40759, 3, 4);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_TRUE(Lines().empty());
  ASSERT_NE(ty_FaceOffForm, nullptr);
  EXPECT_EQ(ty_FaceOffForm->purpose, 1);
  EXPECT_EQ(Role().Bags[3][4].State, 0);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 0);
  // Neither TearDown knows this window, so the test unregisters it and then releases it.
  mh().UnregisterForm(ty_FaceOffForm.get());
  ty_FaceOffForm.reset();
}

TEST_F(ShortcutWindowTest, TheMedicineKitOfAnotherSchoolTakesTheGenericPath) {
  SetKind(58098, 30);
  // In the crafting test, where the faction is left alone, 58098 opens its window; with faction 3
  // it gets a line instead and stays bound.
  Role().SetFactionId(3);
  const int32_t slot = Bind(58098, 3, 4);
  RightClick(slot);
  EXPECT_EQ(LastLine(), "此物品只有药王谷弟子才能使用");
  EXPECT_EQ(ComChooseForm2Ref, nullptr);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 58098);
}

TEST_F(ShortcutWindowTest, StoredPointsBookWithoutItsEntryIsWipedWithoutAQuestion) {
  SetKind(58264, 36);
  const int32_t slot = Bind(58264, 3, 4);
  Role().Bags[3][4] = {};
  // Cleared beforehand, so a handler found after the click could only come from a question asked
  // by it.
  zu_OKCancelForm->OnAnswer = nullptr;
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer);
  EXPECT_EQ(Role().Shortcut[slot], TShortcutSlot{});
}

TEST_F(ShortcutWindowTest, SecondGreetingCardWhileTheReaderIsOpenKeepsTheSlot) {
  ASSERT_TRUE(OpenBeatifyCard());
  const int32_t slot = Bind(58423, 3, 0);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 58423);
  // In a battle the card is refused with the bag's line.
  FreeItemUseWindows();
  RO_Fight = std::make_unique<TRO_Fight>();
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "战斗中不能使用");
  EXPECT_EQ(Vex_ReadBeatifyCard, nullptr);
}

TEST_F(ShortcutWindowTest, TravelItemsRefusedByTheRoleOpenNothing) {
  Role().RidingCart = 1;
  SetKind(48022, 36);
  const int32_t slot = Bind(48022, 3, 0);
  EXPECT_TRUE(RightClick(slot).empty());
  EXPECT_EQ(LastLine(), "坐马车时无法使用此物品");
  EXPECT_EQ(Rav_TextInputForm, nullptr);
  // The cursor still has its initial 255, as this test never sets it: a refusal must not note the
  // slot for a later answer.
  EXPECT_EQ(zu_Cursor->ShortcutSlot, 255);
  EXPECT_EQ(Role().Shortcut[slot].ItemId, 48022);
}

} // namespace
} // namespace zu::test
