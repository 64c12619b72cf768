// The item cells of the inventory window: the bag cell, the worn-equipment
// cell and the belt-pouch cell. A cell keeps no copy of its item; it reads
// the own role whenever it paints or is clicked.
#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/windows/trav_bonus.h"
#include "items/zu_itemcommon.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Draws item cells and turns mouse input on them into role actions, chat links, summon requests or
// the action window. Painting reads the entry, draws its icon and records Empty and Picture; a bag
// cell's double click relies on that Empty before it reads the entry again. That double click
// fills the window's Current fields first and opens the action window last. Worn and pouch cells
// skip this step and call the role directly.
constexpr uint16_t kSummonItemA = 23045;
constexpr uint16_t kSummonItemB = 23046;
constexpr uint16_t kMazeMap = 41004;

bool IsSummonItem(uint16_t id) { return id == kSummonItemA || id == kSummonItemB; }

// The 6-byte chat link of an item: 0, item id, value word, quality.
std::string ItemLinkCode(uint16_t id, uint16_t value, uint8_t quality) {
  // Built with an explicit length because a literal holding only a zero byte would give an empty
  // string. The words follow low byte first: id 23045, value 300 and quality 200 become 00 05 5A
  // 2C 01 C8.
  std::string s(1, '\0');
  s += static_cast<char>(id & 0xFF);
  s += static_cast<char>(id >> 8);
  s += static_cast<char>(value & 0xFF);
  s += static_cast<char>(value >> 8);
  s += static_cast<char>(quality);
  return s;
}

// The summon request 155/53 with the item's id, value and quality.
void QueueSummonRequest(uint16_t id, uint16_t value, uint8_t quality) {
  // Dropping the link's leading zero leaves 5 bytes, so the request is 7 bytes long with its
  // two-byte head.
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string("\x9B\x35", 2) + ItemLinkCode(id, value, quality).substr(1));
}

// Ctrl + press: the item goes into the chat line as a link. True when the
// press ends here (a link was inserted or refused).
bool TryChatLink(TShiftState shift, uint16_t id, uint16_t value, uint8_t quality) {
  Tzu_Editor *chat = zu_ControlForm ? zu_ControlForm->ChatEditor : nullptr;
  // An empty cell, no Ctrl key, no chat editor or one with CanAddLink off leaves the press to the
  // caller's other handling.
  if (id == 0 || !(shift & ssCtrl) || !chat || !chat->CanAddLink)
    return false;
  if (SpecialItemClassOf(id) == 3 || InRanges(id, {{15901, 15906}, {37186, 37191}, {37309, 37313}})) {
    items::SystemLine("此类物品无法使用此功能");
    return true;
  }
  chat->InsertText(ItemLinkCode(id, value, quality));
  return false;
}

// The hide is queued rather than done here, as the cell's own mouse handler is still running.
void HideWindowOf(Tzu_GrBasic *cell) {
  if (zu_MenuHandler && cell->Parent)
    zu_MenuHandler->QueueHide(cell->Parent);
}

// A missing role gives nullptr, but a bad index raises. The bag number is used as it comes, so
// callers must have settled it first.
const TRoleItemEntry *BagEntryAt(int32_t bag, int32_t index) {
  if (!zu_Role)
    return nullptr;
  if (index < 0 || index >= kBagEntries)
    throw ERangeError("bag entry index out of range");
  return &zu_Role->Bags[bag][index];
}

} // namespace

// ---- Tzu_ItemImage: the bag cell ----

Tzu_ItemImage::Tzu_ItemImage(Tzu_ItemForm *owner) : TItemCellImage(owner) {
  Visible = true;
  Enabled = true;
  // Until a paint finds a usable entry the cell counts as empty, which keeps DblClick from acting
  // on it.
  Empty = true;
}

// Gives nullptr both for a cell without a parent and for a parent of another type.
Tzu_ItemForm *Tzu_ItemImage::Window() const { return dynamic_cast<Tzu_ItemForm *>(Parent); }

int32_t Tzu_ItemImage::Bag() const {
  const Tzu_ItemForm *w = Window();
  return w ? w->CurrentTab() : 0;
}

// The grid has five cells to a row: with top row 3, cell 7 shows entry 3 * 5 + 7 = 22.
int32_t Tzu_ItemImage::EntryIndex() const {
  const Tzu_ItemForm *w = Window();
  return w ? w->TopRowOf(w->CurrentTab()) * 5 + ID : 0;
}

void Tzu_ItemImage::GetSlotEntry(TCellEntry &out) const {
  // Cleared first, so each early return below leaves zeros instead of the caller's old values.
  out = TCellEntry{};
  const int32_t bag = Bag();
  if (!Window() || bag < 1 || bag > 4)
    return;
  const int32_t index = EntryIndex();
  // Tested here because BagEntryAt would raise, and painting a cell past the bag's end must stay
  // harmless.
  if (index < 0 || index >= kBagEntries)
    return;
  if (const TRoleItemEntry *e = BagEntryAt(bag, index))
    out = {e->ItemId, e->Value, e->Extra, e->State};
}

TCellEntry Tzu_ItemImage::GetEntry() const {
  TCellEntry e;
  GetSlotEntry(e);
  return e;
}

void Tzu_ItemImage::Paint() {
  const TCellEntry e = GetEntry();
  const TRect r = ScreenRect();
  // A dragged cell only reports its icon to the menu handler. Empty, Picture and ShownItemId keep
  // what the last normal paint gave them.
  if (Dragging) {
    if (zu_MenuHandler)
      zu_MenuHandler->DraggedIcon = e.itemId;
    return;
  }
  Empty = true;
  Picture = 0;
  // An entry that is occupied but not usable is painted as an empty cell, yet ShownItemId below
  // still receives its id.
  if (e.itemId != 0 && zu_Role && Window() && zu_Role->IsBagEntryUsable(Bag(), EntryIndex())) {
    GuiCanvas().DrawItemIcon(r.Left, r.Top, true, e.itemId);
    Empty = false;
    Picture = e.itemId;
  }
  ShownItemId = e.itemId;
  if (Hover.Due(Empty))
    ShowItemInfo(e.itemId, e.value, e.quality, r.Left, r.Top, -1);
}

void Tzu_ItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::LeftDown(shift, x, y);
  Hover.hovering = false;
  if (!Window())
    return;
  const TCellEntry e = GetEntry();
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
  if (TryChatLink(shift, e.itemId, e.value, e.quality))
    return;
  // For a summon item the press ends here in every case, and the window is hidden even when
  // CanUseSummonItem refuses.
  if (IsSummonItem(e.itemId)) {
    if (zu_Role && zu_Role->CanUseSummonItem()) {
      // Value 0 with quality 200 starts the choice of a person to give the item to; any other
      // combination sends the summon request at once.
      if (e.value == 0 && e.quality == 200) {
        if (zu_Cursor) {
          // The slot is loaded before SetShape selects it, so the new shape has its picture.
          zu_Cursor->LoadCursorSlot(101, "cursor\\cur24_02.ani");
          zu_Cursor->SetShape(101);
          // The cursor carries the item to the picked character: the
          // command menu's query pick asks the server to give it to them.
          zu_Cursor->CommandItem = zu_Cursor->CarriedItemId = e.itemId;
          // The pick finishes later, so the callback captures nothing and looks the command form
          // up again when it runs.
          zu_Cursor->BeginTargetPick([] {
            if (zu_CommandForm)
              zu_CommandForm->PickQueryTarget();
          });
        }
        items::SystemLine("请选择要赠与的对象", 2);
      } else {
        QueueSummonRequest(e.itemId, e.value, e.quality);
        items::SystemLine("要求召唤询问讯息已送出", 2);
      }
    }
    HideWindowOf(this);
    return;
  }
  if (e.itemId == kMazeMap) {
    RunMenuAction("maze map");
    HideWindowOf(this);
  }
}

void Tzu_ItemImage::DblClick() {
  Tzu_Image::DblClick();
  Tzu_ItemForm *w = Window();
  if (Empty || !w || !zu_Role)
    return;
  // While the action window is open it acts on the item it shows: another
  // cell's double click is ignored, so that drop, recycle and bind never act
  // on an item the player is not shown.
  if (Rav_Bonus)
    return;
  const TRoleItemEntry *e = BagEntryAt(Bag(), EntryIndex());
  w->CurrentValue = e->Value;
  w->CurrentQuality = e->Extra;
  // Still needed after the Empty test: Empty dates from the last paint, and the entry may have
  // been cleared since.
  if (e->ItemId == 0)
    return;
  // The action window opens only while the control bar is visible and the player is on neither a
  // cart nor a boat.
  if (!(zu_ControlForm && zu_ControlForm->Visible) || zu_Role->RidingCart != 0 || zu_Role->OnBoat != 0)
    return;
  const uint16_t id = e->ItemId;
  w->CurrentItemId = id;
  const int32_t cls = SpecialItemClassOf(id);
  // Classes 1 and 2 count only pieces with the same id, value and quality; other items are counted
  // by id alone.
  w->CurrentCount = cls == 1 || cls == 2 ? zu_Role->CountItemExact(id, e->Value, e->Extra) : zu_Role->CountFreeItem(id);
  w->CurrentBag = static_cast<uint8_t>(Bag());
  if (InRanges(id, {{11179, 11184},
                    {12180, 12185},
                    {13104, 13109},
                    {14094, 14099},
                    {15118, 15123},
                    {15901, 15906},
                    {18119, 18124}}))
    w->CurrentCount = 1;
  // A name "abc" with count 12 gives "abc#@#(1..12)". The first cut limits name and mark to 67
  // bytes and the second allows 4 more for "(1..", so a long name is shortened but the count,
  // added last, stays whole.
  std::string text = (ItemRecordOf(id).name() + "#@#").substr(0, 67);
  text = (text + "(1..").substr(0, 71) + std::to_string(w->CurrentCount) + ")";
  OpenBonusWindow(4, text);
}

// ---- Tzu_EquipImage: a worn piece ----

void Tzu_EquipImage::Paint() {
  const TRect r = ScreenRect();
  const TRoleEquipSlot piece = zu_Role ? zu_Role->Worn[ID] : TRoleEquipSlot{};
  if (ID < 1 || ID > 9)
    throw ERangeError("equipment slot out of range");
  Empty = true;
  if (piece.ItemId != 0) {
    // While the piece is dragged its icon goes to the menu handler instead of the cell, which
    // still counts as filled.
    if (Dragging) {
      if (zu_MenuHandler)
        zu_MenuHandler->DraggedIcon = piece.ItemId;
    } else {
      GuiCanvas().DrawItemIcon(r.Left, r.Top, true, piece.ItemId);
    }
    Empty = false;
  }
  // An empty slot shows its name only while the pointer is inside its 40 by 40 square.
  if (piece.ItemId == 0 && zu_MenuHandler &&
      PtInRectXY(Bounds(r.Left, r.Top, 40, 40), zu_MenuHandler->MouseX, zu_MenuHandler->MouseY))
    GuiCanvas().DrawText(kFontSmall, r.Left + 2, r.Top + 8, 0, 0xFFFF, 0xF800, 100, 15, EquipSlotName(ID), false);
  Picture = piece.ItemId;
  if (Hover.Due(Empty))
    ShowItemInfo(piece.ItemId, piece.Value, piece.Extra, r.Left, r.Top, -1);
}

void Tzu_EquipImage::DblClick() {
  if (zu_Role)
    zu_Role->Unequip(ID);
}

void Tzu_EquipImage::RightDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::RightDown(shift, x, y);
  if (zu_Role)
    zu_Role->Unequip(ID);
}

void Tzu_EquipImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Image::LeftDown(shift, x, y);
  if (!zu_Role)
    return;
  const TRoleEquipSlot piece = zu_Role->Worn[ID];
  if (piece.ItemId == 0)
    return;
  if (TryChatLink(shift, piece.ItemId, piece.Value, piece.Extra))
    return;
  if (!IsSummonItem(piece.ItemId) || !zu_Role->CanUseSummonItem())
    return;
  // The test differs from the bag cell's: value 0 counts as unassigned unless Extra is 1. This
  // case prints a line, sends nothing and leaves the window open.
  if (piece.Value == 0 && piece.Extra != 1) {
    items::SystemLine("尚未指定召唤对象");
    return;
  }
  QueueSummonRequest(piece.ItemId, piece.Value, piece.Extra);
  items::SystemLine("要求召唤询问讯息已送出", 2);
  HideWindowOf(this);
}

// ---- TRav_PocketImage: a belt-pouch slot ----

void TRav_PocketImage::Paint() {
  if (Dragging)
    return;
  // Comes before the pouch is read, since ID is the array index. Without a role the cell is
  // painted from a zeroed slot.
  if (ID < 0 || ID > 6)
    throw ERangeError("belt pouch slot out of range");
  const TBeltPouchSlot slot = zu_Role ? zu_Role->BeltPouch[ID] : TBeltPouchSlot{};
  PaintItemCell(*this, Hover, slot.ItemId, slot.Value, slot.Extra);
}

void TRav_PocketImage::DblClick() {
  if (zu_Role)
    zu_Role->TakeFromBeltPouch(ID);
}

} // namespace zu
