// The own character's item actions that the inventory window starts: use
// requests, drops, equipment, the belt pouch, the summoning check and the
// bag sort.
// TODO(Tzu_Role.Equip, Tzu_Role.Unequip, Tzu_Role.PutInBeltPouch,
// Tzu_Role.TakeFromBeltPouch, Tzu_Role.SendUseItem, Tzu_Role.DropItem,
// Tzu_Role.CanUseSummonItem, Tzu_Role.SortBags): the smallest form of each
// so far; the battle, contest, scene and weight refusals, the ground item of
// a drop and the shortcut bindings of a sort are still to come.
#include <algorithm>
#include <utility>

#include "base/clock.h"
#include "hud/tzu_noteform.h"
#include "items/inventory/tzu_itemform.h"
#include "net/zu_msgsender.h"
#include "shell/zu_itemtable.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

namespace {

// Equip and PutInBeltPouch measure this against the same ItemActionTime, so one of them also holds
// back the other.
constexpr uint32_t kItemActionSpacingMs = 500;
constexpr uint16_t kBeltPouch = 40943;

void Line(const char *text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Packs an item into the five bytes the belt pouch commands carry, low byte first: id 40943
// (0x9FEF) starts with 0xEF, 0x9F.
std::string Triple(uint16_t id, uint16_t value, uint8_t extra) {
  std::string s;
  s += static_cast<char>(id & 0xFF);
  s += static_cast<char>(id >> 8);
  s += static_cast<char>(value & 0xFF);
  s += static_cast<char>(value >> 8);
  s += static_cast<char>(extra);
  return s;
}

} // namespace

// The action alone picks the bag that index refers to; an action outside the switch changes and
// sends nothing.
void Tzu_Role::SendUseItem(int32_t action, int32_t index, int32_t target) {
  if (Conditions[9] > 30) {
    Line("昏迷中......");
    return;
  }
  int32_t bag = 0;
  switch (action) {
  case 1:
  case 5:
    bag = 1;
    break;
  case 3:
  case 7:
    bag = 3;
    break;
  case 4:
  case 8:
    bag = 4;
    break;
  default:
    return;
  }
  TRoleItemEntry &e = Bags[bag][index];
  // State 0 becomes 17, which DropItem, Equip and PutInBeltPouch all refuse, so the entry is held
  // once its use is requested. Actions 3 and 7 leave the state as it is.
  if (action == 1 || action == 4)
    e.State |= 17;
  else if (action == 5 || action == 8)
    e.State = 255;
  if (zu_MsgSender)
    zu_MsgSender->SendUseItem(e.ItemId, e.Value, e.Extra, 1, action == 7 ? target : 0);
}

void Tzu_Role::DropItem(int32_t bag, int32_t index) {
  TRoleItemEntry &e = Bags[bag][index];
  const uint8_t state = e.StateOnly();
  if (state != 0 && state != 4)
    return;
  // The pouch item can only go once all seven pouch slots are empty.
  if (bag == 3 && e.ItemId == kBeltPouch) {
    for (int32_t j = 0; j <= 6; ++j)
      if (BeltPouch[j].ItemId != 0) {
        Line("请先卸下霹雳腰包上的东西");
        return;
      }
    if (zu_ItemForm) {
      zu_ItemForm->Picture = -1;
      zu_ItemForm->ArrangeEquipSlots(2);
      zu_ItemForm->Layout = 2;
    }
  }
  const uint8_t cls = ItemRecordOf(e.ItemId).storageClass();
  if (cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12) {
    Line("此物品无法丢弃");
    return;
  }
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Extra))
    return;
  // The entry stays in the bag and the counts stay as they are; state 19 makes a second drop of it
  // return early.
  e.State = 19;
  const auto [x, y] = GetDropPosition();
  if (zu_MsgSender)
    zu_MsgSender->SendDropItem(e.ItemId, e.Value, e.Extra, x, y);
}

// Swaps locally without waiting for the server: the new piece sits in the slot with state 18 and
// the old one takes over its bag entry.
void Tzu_Role::Equip(int32_t slot, int32_t bag, int32_t index) {
  if (bag != 1 && bag != 2)
    return;
  if (TicksBetween(ItemActionTime, zu_NowTime) < kItemActionSpacingMs)
    return;
  TRoleItemEntry &e = Bags[bag][index];
  // The whole state byte is tested, so a listed entry (bit 7 set) is refused as well.
  if (e.ItemId == 0 || e.State != 0)
    return;
  if (ItemRecordOf(e.ItemId).category() != slot)
    return;
  if (!MeetsItemRequirements(e.ItemId)) {
    Line("条件不足，无法装备");
    return;
  }
  TRoleEquipSlot &worn = Worn[slot];
  // A slot takes one request at a time; a piece still in state 18 cannot be replaced.
  if (worn.ItemId != 0 && worn.State == 18)
    return;
  // Stamped only after every check has passed, so a refused attempt does not start the 500 ms
  // wait.
  ItemActionTime = zu_NowTime;
  // Copied because the slot is overwritten before the old piece is written into the bag entry.
  const TRoleEquipSlot old = worn;
  if (zu_MsgSender) {
    // The old piece is taken off before the new one is requested for the same slot.
    if (old.ItemId != 0)
      zu_MsgSender->SendUnequip(slot);
    zu_MsgSender->SendEquipItem(slot, e.ItemId, e.Value, e.Extra);
  }
  // Must run before the bag entry is overwritten or cleared below, as it still reads the new piece
  // from it.
  worn = {e.ItemId, e.Value, e.Extra, 18};
  // An exchange keeps the entry occupied, so the counts change only when the slot was empty.
  // UsedCount stays in both cases because it includes holes.
  if (old.ItemId != 0) {
    e.ItemId = old.ItemId;
    e.Value = old.Value;
    e.Extra = old.Extra;
    e.Filled = 1;
    e.State = 2;
  } else {
    e = TRoleItemEntry{};
    ItemCount[bag] = std::max(ItemCount[bag] - 1, 0);
    TotalItems = std::max(TotalItems - 1, 0);
  }
}

void Tzu_Role::Unequip(int32_t slot) {
  TRoleEquipSlot &worn = Worn[slot];
  if (worn.ItemId == 0 || worn.State == 18)
    return;
  // The copy keeps the piece's values for AddItem after the slot has been cleared.
  const TRoleEquipSlot piece = worn;
  if (zu_MsgSender)
    zu_MsgSender->SendUnequip(slot);
  worn = TRoleEquipSlot{};
  AddItem(piece.ItemId, piece.Value, piece.Extra, 2);
}

// Takes a piece still awaiting the server out of its slot and back to the bags, sending nothing.
// Id, value and extra must all match; of two identical waiting pieces, one call returns only the
// lower slot's.
void Tzu_Role::ReturnLockedEquip(uint16_t itemId, uint16_t value, uint8_t extra) {
  for (int32_t slot = 1; slot <= 9; ++slot) {
    TRoleEquipSlot &worn = Worn[slot];
    if (worn.State == 18 && worn.ItemId == itemId && worn.Value == value && worn.Extra == extra) {
      worn = TRoleEquipSlot{};
      AddItem(itemId, value, extra, 0);
      return;
    }
  }
}

// Works like Equip: the slot changes at once, waits in state 22, and any old content moves into
// the freed bag entry.
void Tzu_Role::PutInBeltPouch(int32_t pouchSlot, int32_t bag, int32_t index) {
  if (TicksBetween(ItemActionTime, zu_NowTime) < kItemActionSpacingMs)
    return;
  TRoleItemEntry &e = Bags[bag][index];
  if (e.ItemId == 0 || e.State != 0)
    return;
  if (RefuseActivatedItem(e.ItemId, e.Value, e.Extra))
    return;
  const uint8_t cls = ItemRecordOf(e.ItemId).storageClass();
  // These three ids skip the storage class test below.
  const bool exempt = e.ItemId >= 58404 && e.ItemId <= 58406;
  // The pouch item itself is refused too, so it cannot be stored inside itself.
  if (!exempt && (cls == 4 || cls == 8 || cls == 12 || e.ItemId == kBeltPouch)) {
    Line("此物品不可存放");
    return;
  }
  TBeltPouchSlot &slot = BeltPouch[pouchSlot];
  if (slot.ItemId != 0 && slot.State == 22)
    return;
  ItemActionTime = zu_NowTime;
  const TBeltPouchSlot old = slot;
  if (zu_MsgSender) {
    // Command 15 takes the old item out, as in TakeFromBeltPouch, before command 14 puts the new
    // one into the slot.
    if (old.ItemId != 0)
      zu_MsgSender->SendCategory152Command(15, Triple(old.ItemId, old.Value, old.Extra));
    zu_MsgSender->SendCategory152Command(14, Triple(e.ItemId, e.Value, e.Extra));
  }
  slot = {e.ItemId, e.Value, e.Extra, 22, static_cast<uint8_t>(bag)};
  if (old.ItemId != 0) {
    e.ItemId = old.ItemId;
    e.Value = old.Value;
    e.Extra = old.Extra;
    e.Filled = 1;
    e.State = 5;
  } else {
    e = TRoleItemEntry{};
    ItemCount[bag] = std::max(ItemCount[bag] - 1, 0);
    TotalItems = std::max(TotalItems - 1, 0);
  }
}

void Tzu_Role::TakeFromBeltPouch(int32_t pouchSlot) {
  TBeltPouchSlot &slot = BeltPouch[pouchSlot];
  if (slot.ItemId == 0 || slot.State == 22)
    return;
  // Refused from a count of 300 on, before anything is sent or cleared, so the item stays in its
  // slot.
  if (CountBagEntries(false) >= 300) {
    Line("空间不足，无法拿霹雳腰包上的东西");
    return;
  }
  const TBeltPouchSlot item = slot;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(15, Triple(item.ItemId, item.Value, item.Extra));
  slot = TBeltPouchSlot{};
  AddItem(item.ItemId, item.Value, item.Extra, 5);
}

// Tests scene, cart and boat in that order and shows only the first refusal. Without an own
// character the scene counts as 0, which is in no range and is refused.
bool Tzu_Role::CanUseSummonItem() {
  const Tzu_Man *own = OwnMan();
  const int32_t map = own ? own->Scene : 0;
  static const std::pair<int32_t, int32_t> kMaps[] = {
      {1000, 1000}, {1300, 1306}, {2000, 2000}, {2800, 2803}, {3000, 3000},   {3300, 3305},
      {4000, 4000}, {5000, 5000}, {6000, 6000}, {6460, 6462}, {7000, 7000},   {8000, 8000},
      {8100, 8106}, {9000, 9000}, {9151, 9151}, {9350, 9352}, {10701, 10704}, {17108, 17108}};
  bool allowed = false;
  // Both ends belong to a range: scene 1306 passes through 1300..1306, 1307 does not.
  for (auto [lo, hi] : kMaps)
    allowed = allowed || (map >= lo && map <= hi);
  if (!allowed) {
    Line("此场景无法使用此物品");
    return false;
  }
  if (RidingCart != 0) {
    Line("坐马车时无法使用此物品");
    return false;
  }
  if (OnBoat != 0) {
    Line("坐船时无法使用此物品");
    return false;
  }
  return true;
}

// Exchange sort by ascending item id that moves empty entries to the back: ids 7, 0, 3 become 3,
// 0, 7 and then 3, 7, 0. Bag 5 keeps its order.
void Tzu_Role::SortBags() {
  for (int32_t bag = 1; bag <= 4; ++bag) {
    // The clamp keeps both indices inside the bag's 515 entries, whatever the counter holds.
    const int32_t used = std::clamp(UsedCount[bag], 0, kBagEntries);
    for (int32_t i = 0; i < used; ++i)
      for (int32_t k = i + 1; k < used; ++k) {
        TRoleItemEntry &a = Bags[bag][i];
        const TRoleItemEntry &b = Bags[bag][k];
        if (a.ItemId == 0 || a.StateOnly() == 17 || (b.ItemId != 0 && b.ItemId < a.ItemId))
          std::swap(Bags[bag][i], Bags[bag][k]);
      }
  }
}

} // namespace zu
