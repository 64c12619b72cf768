// Bag queries (counts, weights, the active escort, mercenary and pet items,
// wear grades) and the bookkeeping that keeps shortcut bindings in step when
// bag entries move or change.
#include "base/errors.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

namespace {

// Answers questions about the role's items by walking the used part of each bag, and keeps copies
// of an entry's data in step when it moves or changes. Bags are numbered from 1, and an ItemId of
// 0 below UsedCount is a hole that scans must pass over. CompactBags closes the holes and hands
// each moved bound entry to MoveShortcutBinding. Shortcut slots repeat the id, value, extra byte
// and index of their entry, so changing one side alone breaks the match between them. The state
// byte decides which entries the free and carried counts take.
int32_t WornPieces(const Tzu_Role &r) {
  int32_t n = 0;
  for (const TRoleEquipSlot &s : r.Worn)
    if (s.ItemId != 0)
      ++n;
  return n;
}

// The state rule of the free counts: state 0, and in bag 3 also the whole
// state byte 4 (a tool in hand that is not listed).
bool FreeState(int32_t bag, const TRoleItemEntry &e) { return e.StateOnly() == 0 || (bag == 3 && e.State == 4); }

// Entries the carried weight and the entry count take: an item in a state
// below 16, or 20, or 21.
bool Carried(const TRoleItemEntry &e) {
  // DropItem sets state 19, which falls outside these values, so a dropped entry stops counting
  // and weighing at once, even while its ItemId is still in the bag.
  const uint8_t st = e.StateOnly();
  return e.ItemId != 0 && (st < 16 || st == 20 || st == 21);
}

// An id without a table record weighs 0.
uint8_t RoleQueryWeightOf(uint16_t id) {
  const ItemTableRecord *rec = RecordOf(id);
  return rec ? rec->weight() : 0;
}

} // namespace

// Adds up the stored ItemCount values without looking at entries or states, so the result can
// differ from CountBagEntries, which scans.
int32_t Tzu_Role::CountAllItems() const {
  int32_t n = WornPieces(*this);
  for (long b = 1; b <= 5; ++b)
    n += ItemCount[b];
  return n;
}

int32_t Tzu_Role::CountItemsWithoutBag5() const {
  int32_t n = WornPieces(*this);
  for (long b = 1; b <= 4; ++b)
    n += ItemCount[b];
  return n;
}

// Counts entries in any state, bag 5 included, and does not add up their Value. Bag 0 means that
// the id belongs to no bag.
int32_t Tzu_Role::CountItem(uint16_t itemId) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i)
    if (Bags[bag][i].ItemId == itemId)
      ++n;
  return n;
}

// Unlike CountItem, this leaves out entries in use and returns 0 for items of bag 5.
int32_t Tzu_Role::CountFreeItem(uint16_t itemId) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || bag == 5)
    return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = Bags[bag][i];
    if (e.ItemId == itemId && FreeState(bag, e))
      ++n;
  }
  return n;
}

uint16_t Tzu_Role::CountItemExact(uint16_t itemId, uint16_t value, uint8_t extra) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || bag == 5)
    return 0;
  uint16_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = Bags[bag][i];
    if (Matches(e, itemId, value, extra) && FreeState(bag, e))
      ++n;
  }
  return n;
}

// Ignores Value, so entries that CountItemExact keeps apart are counted together here.
uint16_t Tzu_Role::CountItemWithExtra(uint16_t itemId, uint8_t extra) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || bag == 5)
    return 0;
  uint16_t n = 0;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = Bags[bag][i];
    if (e.ItemId == itemId && e.Extra == extra && FreeState(bag, e))
      ++n;
  }
  return n;
}

int32_t Tzu_Role::CountBagEntries(bool skipBag5) const {
  int32_t n = WornPieces(*this);
  for (long b = 1; b <= (skipBag5 ? 4 : 5); ++b)
    for (int32_t i = 0; i < UsedCount[b]; ++i)
      if (Carried(Bags[b][i]))
        ++n;
  return n;
}

// Bag entries pass the same Carried test as in CountBagEntries, so count and weight cover the same
// entries; worn pieces are added whatever happens in the bags.
int32_t Tzu_Role::GetCarriedWeight() const {
  int32_t w = 0;
  for (long b = 1; b <= 5; ++b)
    for (int32_t i = 0; i < UsedCount[b]; ++i)
      if (Carried(Bags[b][i]))
        w += RoleQueryWeightOf(Bags[b][i].ItemId);
  for (const TRoleEquipSlot &s : Worn)
    if (s.ItemId != 0)
      w += RoleQueryWeightOf(s.ItemId);
  return w;
}

// The quality is the Extra byte of the first matching entry. A result of 0 can also mean that the
// item is absent or belongs to another bag.
uint8_t Tzu_Role::GetBag5ItemQuality(uint16_t itemId) const {
  if (BagOfItem(itemId) != 5)
    return 0;
  for (int32_t i = 0; i < UsedCount[5]; ++i)
    if (Bags[5][i].ItemId == itemId)
      return Bags[5][i].Extra;
  return 0;
}

// Returns the whole state byte, listed mark included. Even 255 stays distinct from the -1 for a
// missing item, because the result is wider than a byte.
int32_t Tzu_Role::GetBagItemState(uint16_t itemId) const {
  for (int32_t bag : {3, 5})
    for (int32_t i = 0; i < UsedCount[bag]; ++i)
      if (Bags[bag][i].ItemId == itemId)
        return Bags[bag][i].State;
  return -1;
}

namespace {

// The first entry of the bag whose item is in the list decides: its id when
// the entry's extra byte marks it active, else 0. -1 when none is there.
template <typename Pred> int32_t FirstActive(const Tzu_Role &r, int32_t bag, Pred inList) {
  for (int32_t i = 0; i < r.UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = r.Bags[bag][i];
    if (e.ItemId != 0 && inList(e.ItemId))
      return e.Extra != 0 ? e.ItemId : 0;
  }
  return -1;
}

} // namespace

uint16_t Tzu_Role::GetActiveEscortGoods() const {
  int32_t id = FirstActive(*this, 3, IsBag3EscortGoods);
  // Bag 5 is searched only on -1. Inactive goods in bag 3 give 0, which ends the search there even
  // if bag 5 holds active ones.
  if (id < 0)
    id = FirstActive(*this, 5, IsBag5EscortGoods);
  return static_cast<uint16_t>(id < 0 ? 0 : id);
}

uint16_t Tzu_Role::GetActiveMercenaryToken() const {
  const int32_t id = FirstActive(*this, 3, [](uint16_t v) { return v >= 43001 && v <= 43010; });
  return static_cast<uint16_t>(id < 0 ? 0 : id);
}

uint16_t Tzu_Role::GetActivePetItem() const {
  const int32_t id = FirstActive(*this, 5, [](uint16_t v) { return v >= 52001 && v <= 52019; });
  return static_cast<uint16_t>(id < 0 ? 0 : id);
}

uint8_t Tzu_Role::GetBag5TokenKind() const {
  // With both items in the bag, the one at the lower index decides.
  for (int32_t i = 0; i < UsedCount[5]; ++i) {
    const uint16_t id = Bags[5][i].ItemId;
    if (id == 50060)
      return 1;
    if (id == 50521)
      return 2;
  }
  return 0;
}

bool Tzu_Role::HasUsableSpecialItem() const {
  for (int32_t i = 0; i < UsedCount[3]; ++i) {
    const TRoleItemEntry &e = Bags[3][i];
    // States 1 to 15 rule an entry out, and the search goes on to the next one.
    if (e.ItemId == 40333 && (e.StateOnly() == 0 || e.StateOnly() > 15))
      return true;
  }
  return false;
}

// Grades wear from 0, least worn, to 2, and gives -1 when the item is in neither bag. With a
// maximum of 100, an extra byte of 67 gives 0, 66 gives 1 and 33 gives 2, since the limits
// themselves belong to the worse grade. Bag 3 is searched before bag 5.
int16_t Tzu_Role::GetItemWear(uint16_t itemId) const {
  const TRoleItemEntry *found = nullptr;
  for (long bag : {3L, 5L}) {
    for (int32_t i = 0; i < UsedCount[bag] && !found; ++i)
      if (Bags[bag][i].ItemId == itemId)
        found = &Bags[bag][i];
    if (found)
      break;
  }
  if (!found)
    return -1;
  const ItemTableRecord *rec = RecordOf(itemId);
  const uint8_t max = rec ? rec->maxDurability() : 0;
  // Keeps the division below from a zero maximum; anything left then counts as unworn.
  if (max == 0)
    return found->Extra > 0 ? 0 : 2;
  const double r = static_cast<double>(found->Extra) / max;
  if (r > 0.66)
    return 0;
  if (r > 0.33)
    return 1;
  return 2;
}

bool Tzu_Role::IsReusableWorkItem(uint16_t itemId) {
  return InRanges(itemId, {{16121, 16125},
                           {44201, 44205},
                           {44211, 44211},
                           {44218, 44222},
                           {44226, 44229},
                           {44231, 44231},
                           {55001, 55003},
                           {55028, 55048},
                           {59601, 59630},
                           {59634, 59663},
                           {59667, 59696}});
}

// Moves entries down over the holes and keeps their order. With A, hole, B, hole, C, B goes to
// index 1 and C to index 2, and UsedCount drops from 5 to 3.
void Tzu_Role::CompactBags() {
  for (long bag = 1; bag <= 5; ++bag) {
    auto &entries = Bags[bag];
    int32_t free = -1;
    for (int32_t i = 0; i < UsedCount[bag]; ++i)
      if (entries[i].ItemId == 0) {
        free = i;
        break;
      }
    if (free < 0)
      continue;
    for (int32_t i = free + 1; i < UsedCount[bag]; ++i) {
      if (entries[i].ItemId == 0)
        continue;
      entries[free] = entries[i];
      // Clearing the id is enough to make the old place a hole; without it the entry would exist
      // twice.
      entries[i].ItemId = 0;
      const TRoleItemEntry &e = entries[free];
      if ((bag == 1 || bag == 3) && e.StateOnly() == 20)
        MoveShortcutBinding(e.ItemId, e.Value, static_cast<uint16_t>(free), static_cast<uint16_t>(i), e.Extra);
      // The next place is a hole already or has just been emptied, so no new search is needed.
      ++free;
    }
    UsedCount[bag] = free;
  }
}

void Tzu_Role::MoveShortcutBinding(uint16_t itemId, uint16_t value, uint16_t newIndex, uint16_t oldIndex,
                                   uint8_t extra) {
  // The old index is part of the match, so two entries with equal id, value and extra keep
  // separate bindings. Note that the new index comes before the old one in the parameters.
  auto matches = [&](const TShortcutSlot &s) {
    return s.ItemId == itemId && s.Value == value && s.Extra == extra && s.EntryIndex == oldIndex;
  };
  // Every page of the settings is searched, so that no binding keeps a stale
  // index after the bags are compacted.
  int32_t lastPage = 0;
  if (Tzu_GameSet *set = Settings())
    for (long page = 1; page <= Tzu_GameSet::kShortcutSlotPages; ++page)
      for (TShortcutSlot &s : set->shortcutSlotPages[page])
        if (matches(s)) {
          s.EntryIndex = newIndex;
          lastPage = static_cast<int32_t>(page);
        }
  if (lastPage == 0 || lastPage != CurrentPage())
    return;
  for (TShortcutSlot &s : Shortcut)
    if (matches(s))
      s.EntryIndex = newIndex;
}

// Removes just the listed bit and keeps the state. A tool in bag 3 with state 4 then counts as
// free again, since that rule compares the whole byte.
void Tzu_Role::ClearListedMarks() {
  for (long bag = 1; bag <= 5; ++bag)
    for (int32_t i = 0; i < UsedCount[bag]; ++i)
      Bags[bag][i].State &= static_cast<uint8_t>(~TRoleItemEntry::kListed);
}

void Tzu_Role::ChangeEntryExtra(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra) {
  // The current work item holds its own copy of the extra byte and would no longer match its entry
  // if it kept the old one.
  if (WorkItemId == itemId && WorkItemValue == value && WorkItemExtra == oldExtra)
    WorkItemExtra = newExtra;
  auto find = [&](uint8_t state) -> TRoleItemEntry * {
    for (int32_t i = 0; i < UsedCount[3]; ++i) {
      TRoleItemEntry &e = Bags[3][i];
      if (Matches(e, itemId, value, oldExtra) && e.StateOnly() == state)
        return &e;
    }
    return nullptr;
  };
  // One entry changes at most: state 4 is tried first, then 20, then 0, so identical spare items
  // keep their extra byte.
  if (TRoleItemEntry *e = find(4)) {
    e->Extra = newExtra;
    // Keeps the listed mark and clears the rest, which takes the entry from state 4 back to 0.
    e->State &= TRoleItemEntry::kListed;
    return;
  }
  if (TRoleItemEntry *e = find(20)) {
    e->Extra = newExtra;
    ChangeShortcutExtra(itemId, value, newExtra, oldExtra);
    return;
  }
  if (TRoleItemEntry *e = find(0))
    e->Extra = newExtra;
}

void Tzu_Role::ChangeShortcutExtra(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra) {
  const uint8_t slot = zu_Cursor ? zu_Cursor->ShortcutSlot : 255;
  if (slot == 255)
    return;
  TShortcutSlot &s = Shortcut[slot];
  // The cursor's slot may hold something else by now, so it is changed only if it still describes
  // this item with the old extra byte.
  if (!s.Bound || s.ItemId != itemId || s.Value != value || s.Extra != oldExtra)
    return;
  s.Extra = newExtra;
  if (Tzu_GameSet *set = Settings())
    set->shortcutSlotPages[CurrentPage()][slot].Extra = newExtra;
}

// A match in worn slot 6 ends the call before the bags are searched; otherwise the first matching
// entry of the item's bag changes, whatever its state.
void Tzu_Role::ChangeEntryValue(uint16_t itemId, uint16_t value, uint16_t newValue, uint8_t extra) {
  TRoleEquipSlot &weapon = Worn[6];
  if (weapon.ItemId == itemId && weapon.Value == value && weapon.Extra == extra) {
    weapon.Value = newValue;
    return;
  }
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    TRoleItemEntry &e = Bags[bag][i];
    if (Matches(e, itemId, value, extra)) {
      e.Value = newValue;
      return;
    }
  }
}

void Tzu_Role::WearShortcutSlot(uint16_t itemId, uint16_t value, uint8_t extra) {
  // The loop does not stop at a match, so every slot with these three values loses one: 3 becomes
  // 2, and a slot at 1 is emptied by clearing its ItemId.
  for (TShortcutSlot &s : Shortcut) {
    if (s.ItemId != itemId || s.Value != value || s.Extra != extra)
      continue;
    // Checked before the decrement, because an unsigned byte would wrap from 0 to 255.
    if (s.Extra == 0)
      throw EIntOverflow("shortcut slot worn below zero");
    if (s.Extra == 1)
      s.ItemId = 0;
    else
      --s.Extra;
  }
}

void Tzu_Role::RefreshShortcutSlot(uint8_t slot) {
  if (slot == 255)
    return;
  TShortcutSlot &s = Shortcut[slot];
  if (!s.Bound)
    return;
  // The index must be current for the right entry to be copied, which is why moves of bound
  // entries update it.
  TRoleItemEntry &e = Bags[3][s.EntryIndex];
  s.ItemId = e.ItemId;
  s.Value = e.Value;
  s.Extra = e.Extra;
  s.Filled = 1;
  // State 20 marks the entry as bound; CompactBags and SortBags move a binding only for entries in
  // this state.
  e.State = 20;
}

// Resets the slot on the bar alone; the state of the bag entry and the saved pages stay as they
// are.
void Tzu_Role::EmptyShortcutSlot(int32_t slot) {
  if (slot < 0 || slot > 7)
    return;
  Shortcut[slot] = TShortcutSlot{};
}

} // namespace zu
