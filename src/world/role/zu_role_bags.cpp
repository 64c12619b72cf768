// The five bags: adding, removing, settling and counting entries. The bags
// mirror the server's inventory; an action first puts an entry into a
// waiting state and the server's answer settles it.
#include <algorithm>

#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/tfilelog.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_counts.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// While a worn slot in state 18 exists, AddItem refuses items of special class 1, and RemoveItem
// looks for some of them in state 18.
bool AnyWornWaiting(const Tzu_Role &r) {
  for (long s = 1; s <= 9; ++s)
    if (r.Worn[s].State == 18)
      return true;
  return false;
}

// A timed item's 10-bit use value reads 1000 (not yet activated).
bool UseValueReads1000(uint16_t value, uint8_t extra) {
  // Besides a plain 1000, the number may be split: the low two bits of value are the high part and
  // extra is the low byte. Value 7 with extra 232 gives 3 * 256 + 232 = 1000. A value of exactly 3
  // is excluded from the split reading.
  return value == 1000 || (value != 3 && (value & 3) * 256 + extra == 1000);
}

// Removing a shortcut-bound entry of these items releases its slot.
bool ReleasesShortcut(int32_t bag, uint16_t id, bool with48036) {
  // Item 48036 counts only when the caller asks for it: RemoveItem does, RemoveItems doesn't.
  if (bag == 1)
    return id == 16013 || id == 16016 || id == 16017 || id == 16020;
  if (bag == 3)
    return (id >= 45001 && id <= 45999) || (id >= 54001 && id <= 54010) || (with48036 && id == 48036);
  return false;
}

} // namespace

uint8_t Tzu_Role::KindOfItem(uint16_t itemId) {
  const ItemTableRecord *rec = RecordOf(itemId);
  return rec ? rec->kind() : 0;
}

// Maps the table's kind to bags 1 to 5. The kinds aren't in one run per bag: 34 goes to bag 4
// although its neighbours 33 and 35 go to bag 3. The result 0 means no bag, for an unknown item or
// an unassigned kind such as 48, and callers must test it before indexing.
int32_t Tzu_Role::BagOfItem(uint16_t itemId) {
  const ItemTableRecord *rec = RecordOf(itemId);
  if (!rec)
    return 0;
  const uint8_t k = rec->kind();
  if (k <= 9)
    return 1;
  if (k <= 17)
    return 2;
  if ((k >= 18 && k <= 33) || (k >= 35 && k <= 39) || k == 44 || k == 46 || k == 47)
    return 3;
  if (k == 34 || k == 45)
    return 4;
  if ((k >= 40 && k <= 43) || k == 50)
    return 5;
  return 0;
}

// Returns 1 when the entry was placed and 0 when refused; each refusal comes before the first
// change. State is taken as given, so a caller can add an entry that still waits for an answer.
int32_t Tzu_Role::AddItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state) {
  if (SpecialItemClassOf(itemId) == 1 && AnyWornWaiting(*this))
    return 0;
  // The limit applies to all bags together, so a bag with free entries can still refuse.
  if (TotalItems > kBagEntries - 1)
    return 0;
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return 0;
  auto &entries = Bags[bag];
  int32_t at = -1;
  // A hole left by a removal is reused before the used range grows, so the other entries keep
  // their indexes.
  for (int32_t i = 0; i < UsedCount[bag]; ++i)
    if (entries[i].ItemId == 0) {
      at = i;
      break;
    }
  if (at < 0) {
    if (UsedCount[bag] >= kBagEntries)
      return 0;
    at = UsedCount[bag]++;
  }
  TRoleItemEntry &e = entries[at];
  e.ItemId = itemId;
  e.Value = value;
  e.Extra = extra;
  e.Filled = 1;
  e.State = state;
  ++TotalItems;
  ++ItemCount[bag];
  // Bag 5 is never remembered as the last bag.
  if (bag <= 4)
    LastBag = static_cast<uint8_t>(bag);
  return 1;
}

// Removes one entry that matches in item, value, extra and state, and returns 0 if there is none.
// The requested state is replaced by 18 for a special item not yet activated while a worn slot
// waits.
int32_t Tzu_Role::RemoveItem(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state) {
  uint8_t wanted = state;
  if (SpecialItemClassOf(itemId) == 1 && UseValueReads1000(value, extra) && AnyWornWaiting(*this))
    wanted = 18;
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return 0;
  auto &entries = Bags[bag];
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    TRoleItemEntry &e = entries[i];
    if (!Matches(e, itemId, value, extra) || e.StateOnly() != wanted)
      continue;
    // Clearing the id alone makes the entry empty. UsedCount stays, because later entries aren't
    // moved and loops must still reach them.
    e.ItemId = 0;
    --ItemCount[bag];
    --TotalItems;
    if (wanted == 20 && ReleasesShortcut(bag, itemId, true))
      ReleaseShortcutOfItem(itemId, value, static_cast<uint16_t>(i), extra);
    return 1;
  }
  return 0;
}

// Removes up to count matching entries and stops quietly if there are fewer. Unlike RemoveItem it
// never switches the wanted state to 18.
void Tzu_Role::RemoveItems(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state, int32_t count) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || count <= 0)
    return;
  auto &entries = Bags[bag];
  for (int32_t i = 0; i < UsedCount[bag] && count > 0; ++i) {
    TRoleItemEntry &e = entries[i];
    if (!Matches(e, itemId, value, extra) || e.StateOnly() != state)
      continue;
    e.ItemId = 0;
    --ItemCount[bag];
    --TotalItems;
    --count;
    if (state == 20 && ReleasesShortcut(bag, itemId, false))
      ReleaseShortcutOfItem(itemId, value, static_cast<uint16_t>(i), extra);
  }
}

// Value and extra are ignored, so differing entries of the same item all qualify. No shortcut slot
// is released here.
void Tzu_Role::RemoveItemsInState(uint16_t itemId, uint8_t state, int32_t count) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || count <= 0)
    return;
  auto &entries = Bags[bag];
  for (int32_t i = 0; i < UsedCount[bag] && count > 0; ++i) {
    TRoleItemEntry &e = entries[i];
    if (e.ItemId != itemId || e.StateOnly() != state)
      continue;
    e.ItemId = 0;
    --ItemCount[bag];
    --TotalItems;
    --count;
  }
}

// Only an entry in state 0 can go; one that waits or is otherwise engaged stays. The index isn't
// checked, so it must lie within the bag.
void Tzu_Role::RemoveItemAt(int32_t bag, int32_t index) {
  if (bag < 1 || bag > 4)
    return;
  TRoleItemEntry &e = Bags[bag][index];
  if (e.ItemId == 0 || e.StateOnly() != 0)
    return;
  e.ItemId = 0;
  --ItemCount[bag];
  --TotalItems;
}

// The bits of places choose what is searched: 1, 2, 4, 8 and 32 are bags 1 to 5, 16 the belt
// pouch, 64 the worn slots and 128 the shortcuts. A value of 37 is 32 + 4 + 1 and covers bags 5, 3
// and 1.
void Tzu_Role::RemoveBoundItems(uint8_t places, uint8_t bindKind, uint8_t flags) {
  const uint16_t school = GetFactionId();
  auto bound = [&](uint16_t id) {
    if (id == 0)
      return false;
    const ItemTableRecord *rec = RecordOf(id);
    if (!rec || rec->bindingKind() != bindKind)
      return false;
    // Bit 1 of flags narrows the removal to items bound to the role's present school; without it
    // the binding kind alone decides.
    return !(flags & 1) || rec->boundSchool() == school;
  };
  static constexpr std::pair<uint8_t, int32_t> kBagBits[] = {{1, 1}, {2, 2}, {4, 3}, {8, 4}, {32, 5}};
  for (auto [bit, bag] : kBagBits) {
    if (!(places & bit))
      continue;
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (!bound(e.ItemId))
        continue;
      e = TRoleItemEntry{};
      --ItemCount[bag];
      --TotalItems;
    }
  }
  // Pouch, shortcut and worn slots aren't part of ItemCount or TotalItems, so these loops leave
  // the counters alone.
  if (places & 16)
    for (TBeltPouchSlot &s : BeltPouch)
      if (bound(s.ItemId))
        s = TBeltPouchSlot{};
  if (places & 128)
    for (TShortcutSlot &s : Shortcut)
      if (bound(s.ItemId))
        s = TShortcutSlot{};
  if (places & 64)
    for (TRoleEquipSlot &s : Worn)
      if (bound(s.ItemId))
        s = TRoleEquipSlot{};
}

// Overwrites one entry at a given index. A real item is left in state 5 until ConfirmReturnedEntry
// sets it to 0; item 0 empties the entry.
void Tzu_Role::SetBagEntry(int32_t bag, uint16_t itemId, uint16_t value, uint8_t extra, int32_t index) {
  if (bag < 1 || bag > 4)
    return;
  TRoleItemEntry &e = Bags[bag][index];
  // Must be read before ItemId is overwritten: the counters move only when an entry goes from
  // empty to filled or back, not when one item replaces another.
  const bool held = e.ItemId != 0;
  e.ItemId = itemId;
  e.Value = value;
  e.Extra = extra;
  e.Filled = 1;
  if (itemId == 0) {
    e.State = 0;
    if (held) {
      --ItemCount[bag];
      --TotalItems;
    }
    return;
  }
  e.State = 5;
  // Filling an empty entry keeps the counters true to the bag.
  if (!held) {
    ++ItemCount[bag];
    ++TotalItems;
    // Writing at index 7 with UsedCount 5 raises it to 8, so loops reach the new entry and AddItem
    // may later fill an empty one before it.
    UsedCount[bag] = std::max(UsedCount[bag], index + 1);
  }
}

void Tzu_Role::ReportRefusedAdd(const char *where, uint16_t itemId, uint16_t value, uint8_t extra) {
  // The protocol has no request for the whole inventory: the mirror is
  // marked out of step until the next full role message replaces it.
  ItemsOutOfStep = 1;
  const std::string account = WorldLinks().account ? WorldLinks().account() : std::string();
  WriteTraceLog(Format("Tzu_Role.%s(AddItem refused)! item=%d, value=%d, extra=%d, total=%d, account=%s", where, itemId,
                       value, extra, TotalItems, account.c_str()));
}

// Returns how many were really added: if the third of five is refused, one report is written and
// the result is 2. A negative count gives 0.
int32_t AddItemCount(Tzu_Role &role, const char *where, uint16_t itemId, uint16_t value, uint8_t extra, int32_t count) {
  // A refused addition changes nothing, so every later one would be refused
  // too.
  for (int32_t k = 0; k < count; ++k)
    if (role.AddItem(itemId, value, extra, 0) == 0) {
      role.ReportRefusedAdd(where, itemId, value, extra);
      return k;
    }
  return std::max(count, 0);
}

// A positive count adds entries with the table's full durability; a negative one removes that many
// by item id alone. Value matters only when adding. If too few entries qualify, the rest of the
// request is dropped.
void Tzu_Role::ChangeItemCount(uint16_t itemId, int32_t count, uint16_t value) {
  if (count > 0) {
    const ItemTableRecord *rec = RecordOf(itemId);
    const uint8_t extra = rec ? rec->maxDurability() : 0;
    AddItemCount(*this, "ChangeItemCount", itemId, value, extra, count);
    return;
  }
  if (count == 0)
    return;
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  // Widening before the negation keeps the smallest int32_t value from overflowing.
  int64_t need = -static_cast<int64_t>(count);
  int32_t emptied = 0;
  auto &entries = Bags[bag];
  for (int32_t i = 0; i < UsedCount[bag] && need > 0; ++i) {
    TRoleItemEntry &e = entries[i];
    const uint8_t st = e.StateOnly();
    if (e.ItemId != itemId || (st != 0 && st != 20))
      continue;
    // An entry in state 20 is tied to a shortcut slot, so the first slot with the same item, value
    // and extra is emptied with it.
    if (st == 20)
      for (TShortcutSlot &s : Shortcut)
        if (s.ItemId == itemId && s.Value == e.Value && s.Extra == e.Extra) {
          s.ItemId = 0;
          break;
        }
    e.ItemId = 0;
    --need;
    ++emptied;
  }
  // Entries in state 21 are taken only when the first pass wasn't enough: with two entries in
  // state 0 and two in state 21, a count of -3 takes both of the former and one of the latter.
  if (bag <= 4)
    for (int32_t i = 0; i < UsedCount[bag] && need > 0; ++i) {
      TRoleItemEntry &e = entries[i];
      if (e.ItemId != itemId || e.StateOnly() != 21)
        continue;
      e.ItemId = 0;
      e.State = 0;
      --need;
      ++emptied;
    }
  ItemCount[bag] -= emptied;
  TotalItems -= emptied;
}

int32_t Tzu_Role::ReleaseEntryState(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state) {
  const int32_t bag = BagOfItem(itemId);
  const int32_t i = bag == 0 ? -1 : IndexInState(*this, bag, itemId, value, extra, state);
  if (i < 0)
    return 0;
  // Masking keeps the listing mark and clears the rest, so a listed entry returns to state 0 still
  // listed.
  Bags[bag][i].State &= TRoleItemEntry::kListed;
  return 1;
}

// State 3 marks the waiting entry. A confirmation frees it for use, a refusal takes it out again.
void Tzu_Role::SettlePickUp(uint16_t itemId, uint16_t value, bool confirmed, uint8_t extra) {
  if (confirmed)
    ReleaseEntryState(itemId, value, extra, 3);
  else
    RemoveItem(itemId, value, extra, 3);
}

// Here the outcome is reversed: a refused drop keeps the entry. A confirmed drop that finds
// nothing in state 19 falls back to a matching entry in state 0.
void Tzu_Role::SettleDrop(uint16_t itemId, uint16_t value, bool confirmed, uint8_t extra) {
  if (!confirmed)
    ReleaseEntryState(itemId, value, extra, 19);
  else if (RemoveItem(itemId, value, extra, 19) == 0)
    RemoveItem(itemId, value, extra, 0);
}

// Puts a free entry of bags 1 to 4 into the state that SettlePickUp resolves. The whole byte is
// replaced, unlike in ReleaseEntryState.
void Tzu_Role::SetItemState3(uint16_t itemId, uint16_t value, uint8_t extra) {
  const int32_t bag = BagOfItem(itemId);
  const int32_t i = bag < 1 || bag > 4 ? -1 : IndexInState(*this, bag, itemId, value, extra, 0);
  if (i >= 0)
    Bags[bag][i].State = 3;
}

void Tzu_Role::ConfirmReturnedEntry(uint16_t itemId, uint16_t value, uint8_t extra) {
  const int32_t bag = BagOfItem(itemId);
  const int32_t i = bag < 1 || bag > 4 ? -1 : IndexInState(*this, bag, itemId, value, extra, 5);
  if (i >= 0)
    Bags[bag][i].State = 0;
}

// Every matching entry is marked and priced, whatever its state, not just the first.
void Tzu_Role::MarkListedItems(uint16_t itemId, uint16_t value, uint8_t extra, int32_t price) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    TRoleItemEntry &e = Bags[bag][i];
    if (Matches(e, itemId, value, extra)) {
      e.State |= TRoleItemEntry::kListed;
      e.ListPrice = price;
    }
  }
}

// Finds only entries in state 20 and never looks in bag 5. A failed search returns a default
// TFoundEntry.
Tzu_Role::TFoundEntry Tzu_Role::FindItem(uint16_t itemId, uint16_t value, uint8_t extra) const {
  const int32_t bag = BagOfItem(itemId);
  const int32_t i = bag < 1 || bag > 4 ? -1 : IndexInState(*this, bag, itemId, value, extra, 20);
  if (i < 0)
    return {};
  return {true, i, bag};
}

bool Tzu_Role::CompareItemCountEx(uint16_t itemId, int32_t mode, int32_t value, bool onlyFull) const {
  const int32_t bag = BagOfItem(itemId);
  const ItemTableRecord *rec = RecordOf(itemId);
  const uint8_t full = rec ? rec->maxDurability() : 0;
  int32_t n = 0;
  if (bag != 0)
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      const TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId != itemId)
        continue;
      const uint8_t st = e.StateOnly();
      // States 0 and 20 count in every bag, state 2 only in bags 1 and 2, state 4 only in bag 3.
      const bool usable = st == 0 || st == 20 || (st == 2 && bag <= 2) || (st == 4 && bag == 3);
      if (usable && (!onlyFull || e.Extra == full))
        ++n;
    }
  // Worn pieces are added without the durability test, even when onlyFull is set.
  for (long s = 1; s <= 9; ++s)
    if (Worn[s].ItemId == itemId)
      ++n;
  return CompareByMode(n, mode, value);
}

bool Tzu_Role::IsBagEntryUsable(int32_t bag, int32_t index) const {
  if (bag < 1 || bag > 4)
    return false;
  const TRoleItemEntry &e = Bags[bag][index];
  if (e.ItemId == 0 || e.StateOnly() >= 16)
    return false;
  return !(bag == 3 && IsBag3RestrictedGoods(e.ItemId));
}

bool Tzu_Role::IsListedEntryAvailable(int32_t bag, int32_t index) const {
  if (bag < 1 || bag > 4)
    return false;
  const TRoleItemEntry &e = Bags[bag][index];
  if (e.ItemId == 0 || !e.Listed() || e.StateOnly() >= 16)
    return false;
  // BagOfItem also puts kinds 44, 46 and 47 into bag 3; the limit of 39 shuts these out.
  if (bag == 3) {
    const ItemTableRecord *rec = RecordOf(e.ItemId);
    return rec && rec->kind() <= 39;
  }
  return true;
}

// Entry states play no part, so goods still waiting for an answer count as carried.
bool Tzu_Role::CarriesRestrictedGoods() const {
  for (int32_t i = 0; i < UsedCount[3]; ++i)
    if (IsBag3RestrictedGoods(Bags[3][i].ItemId))
      return true;
  for (int32_t i = 0; i < UsedCount[5]; ++i)
    if (IsBag5EscortGoods(Bags[5][i].ItemId))
      return true;
  return false;
}

} // namespace zu
