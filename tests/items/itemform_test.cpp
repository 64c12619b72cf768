// The inventory window: pages, layouts, cells, the tooltip's hover and the
// drags that equip, pocket, bind or drop.
#include "base/le.h"
#include "battle/tro.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/windows/trav_bonus.h"
#include "items_fixture.h"
#include "support/item_cell_tips.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"

namespace zu::test {
namespace {

// Drives the inventory window by calling its handlers directly, then reads the outcome from the
// role's bags and worn slots, the system lines, the painted canvas and the queue of outgoing
// messages. A test first makes item records with Item and fills bag entries with Put, then Show
// opens the window and paints a frame, and SelectTab turns the page. Cells find their entry
// through the current page and its top row, so the page has to be right before Cell is used. An
// accepted drag marks or moves the entry at once and queues one message; a refused one leaves the
// role's items as they were.
class ItemFormTest : public ItemsTest {
protected:
  void Show() {
    Form().Open();
    Frame();
  }
  Tzu_ItemImage &Cell(int n) { return *Form().BagCells[static_cast<size_t>(n)]; }
  // TabClicked takes no argument and reads the wanted page from the form's ID, so ID has to be set
  // first.
  void SelectTab(int tab) {
    Form().ID = tab;
    Form().TabClicked();
  }
};

TEST_F(ItemFormTest, RowsFollowTheUsedEntries) {
  struct Case {
    int used, maxTop;
  };
  // Five cells make a row, and the last top row is the number of rows less one, but not below 0.
  // Six entries need two rows, giving 1; 515 need 103, giving 102. UsedCount is indexed by bag
  // number and MaxTopRow by one less, hence the 2 beside the 1.
  for (const Case &c : {Case{0, 0}, Case{1, 0}, Case{5, 0}, Case{6, 1}, Case{515, 102}}) {
    Role().UsedCount[2] = c.used;
    Form().UpdatePages();
    EXPECT_EQ(Form().MaxTopRow[1], c.maxTop) << c.used;
  }
  Form().TopRow[1] = 50;
  Role().UsedCount[2] = 6;
  Form().UpdatePages();
  EXPECT_EQ(Form().TopRow[1], 1); // lowered to the last row
}

TEST_F(ItemFormTest, BagsThreeAndFourAreNotShownOnMaps1750And1751) {
  Show();
  SelectTab(3);
  // The scene changes while page 3 is already open, so the window has to notice it in the next
  // frame and fall back to page 1 without a click.
  Own().Scene = 1750;
  Frame();
  EXPECT_EQ(Form().CurrentTab(), 1);
}

TEST_F(ItemFormTest, TheBeltPouchSwitchesTheLayout) {
  Show();
  EXPECT_EQ(Form().Layout, 2);
  EXPECT_EQ(Form().Picture, canvas.PictureIndex("frm004"));
  EXPECT_EQ(Form().TabButtons[0]->Top, 139);
  // Having the pouch in bag 3 selects layout 1, with its own background, moved cells and the bag
  // button. The window is hidden and opened again so that the layout is worked out afresh.
  Put(3, 0, Tzu_ItemForm::kBeltPouch);
  Put(3, 1, Tzu_ItemForm::kHundredPatchBag);
  Form().SetVisible(false);
  Show();
  EXPECT_EQ(Form().Layout, 1);
  EXPECT_EQ(Form().Picture, canvas.PictureIndex("Nfrm004"));
  EXPECT_EQ(Form().TabButtons[0]->Top, 126);
  EXPECT_EQ(Form().EquipCells[0]->Top, 94);
  EXPECT_EQ(Form().PouchCells[6]->Left, 119 + 240);
  EXPECT_EQ(Form().BagButton->Left, 410);
  EXPECT_EQ(Form().BagButton->Top, 337);
  EXPECT_TRUE(Form().BagButton->Visible);
  // Only the pouch goes; the patch bag stays in entry 1. The return to layout 2 therefore hangs on
  // the pouch alone, and the pouch cells shrink to zero width.
  Role().Bags[3][0] = {};
  Show();
  EXPECT_EQ(Form().Layout, 2);
  EXPECT_EQ(Form().PouchCells[0]->Width, 0);
}

// A belt pouch cell shows its slot's item with the item's tooltip after a
// rest; an empty slot leaves its cell empty.
TEST_F(ItemFormTest, PouchCellsShowTheirSlot) {
  Item(28001);
  Put(3, 0, Tzu_ItemForm::kBeltPouch);
  Role().BeltPouch[2] = TBeltPouchSlot{28001, 5, 3, 0, 3};
  Show();
  TRav_PocketImage &cell = *Form().PouchCells[2];
  ExpectTooltipAfterRest(cell, 28001, [&] { cell.Paint(); });
  EXPECT_FALSE(cell.Empty);
  EXPECT_EQ(cell.Picture, 28001);
  TRav_PocketImage &empty = *Form().PouchCells[3];
  empty.Paint();
  EXPECT_TRUE(empty.Empty);
  EXPECT_EQ(empty.Picture, 0);
}

TEST_F(ItemFormTest, CellsShowTheirEntryUnlessItWaits) {
  Item(28001);
  Put(3, 0, 28001);
  Put(3, 1, 28001, 1, 0, 20); // bound to the shortcut bar
  Show();
  SelectTab(3);
  // Forget what the earlier frames painted, so that the icon count below covers a single frame.
  canvas.Clear();
  Frame();
  EXPECT_FALSE(Cell(0).Empty);
  // A waiting entry counts as empty for painting, yet the cell still knows its item. That is why
  // two entries of 28001 leave one icon on the canvas.
  EXPECT_TRUE(Cell(1).Empty);
  EXPECT_EQ(Cell(1).ShownItemId, 28001);
  int icons = 0;
  for (const auto &[icon, at] : canvas.icons)
    icons += icon == 28001;
  EXPECT_EQ(icons, 1);
}

TEST_F(ItemFormTest, ASlotPastTheBagsLastEntryHasNone) {
  Item(28001);
  Put(3, 0, 28001, 4, 7);
  Show();
  SelectTab(3);
  TCellEntry e;
  Cell(0).GetSlotEntry(e);
  EXPECT_EQ(e.itemId, 28001);
  EXPECT_EQ(e.value, 4);
  // Row 102 ends at entry 514, the bag's last; row 103 lies past it.
  struct Case {
    int32_t topRow, cell;
    bool inBag;
  };
  // The entry index is top row * 5 + cell: 102 * 5 + 4 = 514 is the last valid one, while 103 * 5
  // + 0 = 515 is already outside and must not be read.
  for (const Case &c : {Case{102, 4, true}, Case{103, 0, false}, Case{103, 4, false}}) {
    Form().TopRow[2] = c.topRow;
    zu_Role->Bags[3][514] = TRoleItemEntry{28001, 9, 0, 1};
    // The same e serves every round and still holds 28001 after the first, so GetSlotEntry has to
    // overwrite it even when there is no entry to return.
    Cell(c.cell).GetSlotEntry(e);
    EXPECT_EQ(e.itemId, c.inBag ? 28001 : 0) << c.topRow << " " << c.cell;
    EXPECT_EQ(Cell(c.cell).GetEntry().itemId, e.itemId);
  }
}

TEST_F(ItemFormTest, TooltipOpensOnceAfter400Ms) {
  Item(28001);
  Put(3, 0, 28001);
  Show();
  SelectTab(3);
  Cell(0).MouseEnter();
  // The rest must last longer than 400 ms: at exactly 400 nothing opens, at 401 the tooltip does.
  // The check happens while painting, so each step of the clock needs a Frame after it.
  Advance(400);
  Frame();
  EXPECT_EQ(mh().Popup, nullptr);
  Advance(1);
  Frame();
  EXPECT_EQ(mh().Popup, zu_ItemInfoForm);
  EXPECT_EQ(zu_ItemInfoForm->ItemId, 28001);
  mh().SetPopup(nullptr);
  Advance(1000);
  Frame();
  EXPECT_EQ(mh().Popup, nullptr); // once per hover
  // Leaving the cell rearms the tooltip; staying on it for another second did not bring it back.
  Cell(0).MouseLeave();
  Cell(0).MouseEnter();
  Advance(401);
  Frame();
  EXPECT_EQ(mh().Popup, zu_ItemInfoForm);
}

TEST_F(ItemFormTest, EmptyEquipmentSlotNamesItselfUnderTheMouse) {
  Show();
  const TRect r = Form().EquipCells[0]->ScreenRect();
  canvas.Clear();
  Frame();
  // With the mouse elsewhere the slot's name must not be painted, which shows that the later match
  // comes from the hover.
  for (const TextCall &t : canvas.texts)
    EXPECT_NE(t.text, "头盔");
  mh().MouseX = r.Left + 5;
  mh().MouseY = r.Top + 5;
  canvas.Clear();
  mh().PaintAll();
  bool named = false;
  for (const TextCall &t : canvas.texts)
    named = named || (t.text == "头盔" && t.fontColor == 0xFFFF && t.backColor == 0xF800);
  EXPECT_TRUE(named);
}

TEST_F(ItemFormTest, DraggingABagPieceOntoAnEquipmentCellEquipsIt) {
  // Byte 162 of the record holds the equipment slot the piece fits. It has to agree with the slot
  // of the target cell, which is not the cell's index: EquipCells[4] stands for slot 6.
  Item(11001).setU8(162, 6);
  Put(1, 0, 11001, 50, 100);
  Show();
  zu_NowTime += 1000;
  Form().BagCellDropped(&Cell(0), Form().EquipCells[4]); // slot 6
  EXPECT_EQ(Role().Worn[6].ItemId, 11001);
  // The piece appears in the worn slot at once, marked with state 18, while message 21 goes out.
  EXPECT_EQ(Role().Worn[6].State, 18);
  EXPECT_EQ(QueuedIds(), std::vector<int>{21});
}

TEST_F(ItemFormTest, DroppingOnTheMapIsRefusedWhereItMustBe) {
  Item(28001);
  Put(3, 0, 28001);
  Show();
  SelectTab(3);
  Own().Scene = 1206; // a prison
  // A null target means the drag ended on the map and not on a cell.
  Form().BagCellDropped(&Cell(0), nullptr);
  EXPECT_EQ(LastLine(), "被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
  Own().Scene = 1000;
  Role().RidingCart = 1;
  Form().BagCellDropped(&Cell(0), nullptr);
  EXPECT_EQ(LastLine(), "为维护公共卫生，请勿乱丢东西");
  Role().RidingCart = 0;
  RO_Fight = std::make_unique<TRO_Fight>();
  // The two refusals above left their lines here; they are cleared so that an empty list proves
  // the battle case silent.
  note.systemLines.clear();
  Form().BagCellDropped(&Cell(0), nullptr);
  EXPECT_TRUE(Lines().empty()); // in battle: nothing
  RO_Fight.reset();
  // Covers all three refused drops together: none of them may have queued a message.
  EXPECT_TRUE(TakeQueued().empty());
  Form().BagCellDropped(&Cell(0), nullptr);
  // An accepted drop leaves the item in its bag entry, marked with state 19, and only queues
  // message 13.
  EXPECT_EQ(Role().Bags[3][0].State, 19);
  EXPECT_EQ(QueuedIds(), std::vector<int>{13});
}

TEST_F(ItemFormTest, SummoningItemsAreNeverDropped) {
  Item(23045);
  Put(2, 0, 23045);
  Show();
  SelectTab(2);
  Form().BagCellDropped(&Cell(0), nullptr);
  // Both traces of an accepted drop, state 19 and message 13, have to be missing.
  EXPECT_EQ(Role().Bags[2][0].State, 0);
  EXPECT_TRUE(TakeQueued().empty());
}

// A summoning item not yet given (value 0, quality 200) arms the pick of
// the character to give it to; the command menu's query pick asks the
// server for the player under the mouse (155/51 with the item).
TEST_F(ItemFormTest, AnUngivenSummoningItemIsOfferedToThePickedPlayer) {
  Item(23045);
  Put(2, 0, 23045, 0, 200);
  Show();
  SelectTab(2);
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  Cell(0).LeftDown(0, 0, 0);
  EXPECT_EQ(LastLine(), "请选择要赠与的对象");
  ASSERT_NE(zu_Cursor->PickArmed, 0);
  ASSERT_TRUE(zu_Cursor->PickCallback);
  EXPECT_EQ(zu_Cursor->CarriedItemId, 23045);
  // Empty the queue here so that the comparison below sees only what the pick itself sends.
  TakeQueued();
  // A player beside the own character, under the mouse.
  zu_ManManager->OwnMan = &Own();
  Own().X = 1000;
  Own().Y = 300;
  zu_ManManager->slots[1] = std::make_unique<Tzu_Man>();
  zu_ManManager->usedCount = 2;
  Tzu_Man &other = *zu_ManManager->slots[1];
  other.SetRoleId(20002);
  other.X = 1050;
  other.Y = 310;
  // The pick takes its target from the menu handler's Hover, so the test sets it directly instead
  // of moving the mouse, and clears it once the callback has run.
  zu_MenuHandler->Hover = &other;
  zu_Cursor->PickCallback();
  zu_MenuHandler->Hover = nullptr;
  // Bytes 155 and 51, then the player's id in four bytes and the item id in two, low byte first:
  // 9B 33, 22 4E 00 00, 05 5A.
  std::string expected("\x9B\x33", 2);
  PutI32LE(expected, 20002);
  PutU16LE(expected, 23045);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{expected});
  EXPECT_EQ(LastLine(), "询问讯息已送出，请耐心等候");
  // A pick is good for one target; after the query the cursor is no longer armed.
  EXPECT_EQ(zu_Cursor->PickArmed, 0);
  zu_CommandForm.reset();
}

TEST_F(ItemFormTest, GroundRoomBySceneKind) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->Kind = 1;
  zu_SceneCtrl->SceneNo = 1200;
  // Each limit is exclusive and depends on the scene: in kind 1, scene 1200 stops at 360 and scene
  // 1201 at 80, while kind 0 stops at 700.
  EXPECT_TRUE(Form().GroundHasRoom(359));
  EXPECT_FALSE(Form().GroundHasRoom(360));
  zu_SceneCtrl->SceneNo = 1201;
  EXPECT_TRUE(Form().GroundHasRoom(79));
  EXPECT_FALSE(Form().GroundHasRoom(80));
  zu_SceneCtrl->Kind = 0;
  EXPECT_FALSE(Form().GroundHasRoom(700));
  // The items already lying there count against the limit.
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  for (int32_t i = 0; i < 10; ++i)
    zu_GdItemManager->AddItem(30001, 0, static_cast<uint16_t>(100 + i), 100, 0);
  // Ten items lie on the ground, so 689 + 10 = 699 still fits below 700 and 690 + 10 = 700 does
  // not.
  EXPECT_TRUE(Form().GroundHasRoom(689));
  EXPECT_FALSE(Form().GroundHasRoom(690));
  zu_GdItemManager.reset();
  zu_SceneCtrl->Kind = 2;
  // Kind 2 accepts even 5000, and does so with the ground item manager already gone.
  EXPECT_TRUE(Form().GroundHasRoom(5000));
  zu_SceneCtrl.reset();
}

TEST_F(ItemFormTest, WornPieceComesBackOnlyToAnEmptyBagCell) {
  Item(11001).setU8(162, 6);
  Item(28001);
  Role().Worn[6] = {11001, 50, 100, 0};
  // The window opens on page 1, so this entry of bag 1 is what occupies Cell(0) without any
  // SelectTab.
  Put(1, 0, 28001);
  Show();
  Form().EquipCellDropped(Form().EquipCells[4], &Cell(0));
  EXPECT_EQ(Role().Worn[6].ItemId, 11001);
  Form().EquipCellDropped(Form().EquipCells[4], &Cell(3));
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  // A single message 22 for two drags: the one onto the occupied cell sent nothing.
  EXPECT_EQ(QueuedIds(), std::vector<int>{22});
}

TEST_F(ItemFormTest, CtrlClickMakesAChatLinkUnlessTheItemIsBarred) {
  Item(28001);
  Put(3, 0, 28001, 3, 7);
  Put(3, 1, 15901);
  Show();
  SelectTab(3);
  Tzu_Editor chat(nullptr);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->ChatEditor = &chat;
  // The barred item goes first, while the editor is still empty, so that any text inserted by
  // mistake would show.
  Cell(1).LeftDown(ssCtrl, 0, 0);
  EXPECT_EQ(LastLine(), "此类物品无法使用此功能");
  EXPECT_EQ(chat.Text, "");
  Cell(0).LeftDown(ssCtrl, 0, 0);
  // A zero byte opens the link, followed by the item id, the value and the quality: 28001 is
  // 0x6D61, stored as 61 6D, then 03 00 and 07. The explicit length is needed because the string
  // contains zero bytes.
  EXPECT_EQ(chat.Text, std::string("\0\x61\x6d\x03\x00\x07", 6));
  // The editor is a local of this test, so the form lets go of it before being destroyed.
  zu_ControlForm->ChatEditor = nullptr;
  zu_ControlForm.reset();
}

TEST_F(ItemFormTest, DoubleClickSetsTheCurrentItem) {
  Item(11180, "古剑");
  Put(1, 0, 11180, 3, 1);
  Put(1, 1, 11180, 3, 1);
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->Visible = true;
  Show();
  Cell(0).DblClick();
  EXPECT_EQ(Form().RememberedItemId, 11180);
  EXPECT_EQ(Form().CurrentItemId, 11180);
  EXPECT_EQ(Form().CurrentBag, 1);
  EXPECT_EQ(Form().CurrentCount, 1); // a weapon of the fixed list counts one
  // With the action window open another cell's double click is ignored.
  ASSERT_NE(Rav_Bonus, nullptr);
  Item(11181, "新剑");
  Put(1, 2, 11181, 3, 1);
  // This cell holds a different id, so an accepted double click would be visible as 11181 in
  // CurrentItemId.
  Cell(2).DblClick();
  EXPECT_EQ(Form().CurrentItemId, 11180);
  // The handler must forget the window before it is deleted, or it would keep a dangling pointer;
  // the global is then cleared for the same reason.
  mh().UnregisterForm(Rav_Bonus);
  delete Rav_Bonus;
  Rav_Bonus = nullptr;
  zu_ControlForm.reset();
}

TEST_F(ItemFormTest, CloseDropsThePendingBattleCommand) {
  RO_Fight = std::make_unique<TRO_Fight>();
  // A nonzero first step stands for a command in progress. The inventory is never opened here: the
  // handler cancels the command by itself.
  RO_Fight->CurrentCommand.CurrentPath[0] = 7;
  Form().CloseClicked();
  // The running command is cancelled and the command bar waits again.
  EXPECT_EQ(RO_Fight->CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(RO_Fight->CommandBarReady, 1);
  RO_Fight.reset();
}

TEST_F(ItemFormTest, BagButtonIsRefusedInSpecialScenes) {
  // The bag is present, so its absence cannot be the cause of the refusal.
  Put(3, 0, Tzu_ItemForm::kHundredPatchBag);
  Own().Scene = 1744;
  Form().BagButtonClicked();
  EXPECT_EQ(LastLine(), "特殊场景不能使用此物品");
}

TEST_F(ItemFormTest, ConfusionHidesTheOpenInventory) {
  zu_MenuHandler->HideQueue.clear();
  Role().Conditions[10] = 1;
  Role().UpdateConditionLooks(); // the window is closed: nothing to hide
  EXPECT_TRUE(zu_MenuHandler->HideQueue.empty());
  Show();
  Role().UpdateConditionLooks();
  // Hiding is deferred: the window is put in the handler's queue, once, and not closed on the
  // spot.
  EXPECT_EQ(zu_MenuHandler->HideQueue, std::vector<Tzu_GrBasic *>{&Form()});
  Role().Conditions[10] = 0;
}

// Needs no window. For 11178 the two low bits of the value and the extra byte form one number, and
// 1000 or more means not yet activated: 0x7FF keeps only 3, and 3 * 256 + 232 = 1000 passes. For
// 26099 the extra byte is ignored, so 999 is refused despite the 232.
TEST_F(ItemsTest, OnlyAnActivatedTimedItemIsRefused) {
  struct Case {
    uint16_t id, value;
    uint8_t extra;
    bool refused;
  };
  const Case cases[] = {
      {11178, 3, 232, false},                              // 3 * 256 + 232 = 1000: not yet activated
      {11178, 3, 231, true},                               // 999
      {11178, 0x7FF, 232, false},                          // only the low two bits of the value count
      {24086, 0, 0, true},        {26098, 1000, 0, false}, // the value alone
      {26099, 999, 232, true},    {11186, 0, 0, false},    // not a timed item
      {11185, 0, 0, false},
  };
  for (const Case &c : cases) {
    // LastLine must be empty for an accepted item, which holds only if the previous round's
    // refusal is gone.
    note.systemLines.clear();
    EXPECT_EQ(RefuseActivatedItem(c.id, c.value, c.extra), c.refused) << c.id << " " << c.value;
    EXPECT_EQ(LastLine(), c.refused ? "该物品已启用，无法执行此动作" : "") << c.id;
  }
}

} // namespace
} // namespace zu::test
