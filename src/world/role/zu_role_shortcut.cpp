// The shortcut bar: eight slots of the shown page in the role, all 50 pages
// in the per-role settings. A bag entry behind a slot waits in state 20.
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

// Keeps two copies of the shortcut data in step: the eight slots being shown and the settings'
// pages, which are numbered from 1 with slots from 0. Turning a page means storing the bar,
// changing the page number and loading the bar again, in that order. Filling a slot marks the bag
// entry with state 20, and clearing it gives that state back. Searches and removals work on the
// settings' pages and touch the bar only where the page concerned is shown. Without settings only
// the bar itself exists.
constexpr int32_t kPages = Tzu_GameSet::kShortcutSlotPages;

// A bag-3 slot refers to exactly its entry for the tool kind 35 (except
// 45005).
bool BindsToEntry(uint16_t id) {
  // An id without a table record counts as not bound to its entry.
  const ItemTableRecord *rec = RecordOf(id);
  return rec && rec->kind() == 35 && id != 45005;
}

// For these ids any record with the same id, value and extra matches, whatever its entry index.
bool IsLooseShortcutItem(uint16_t id) {
  return id == 16013 || id == 16016 || id == 16017 || id == 16020 || id == 58216;
}

// The settings' record of a shown slot, nil without settings.
TShortcutSlot *SettingsRecord(int32_t page, int32_t slot) {
  // The pointer leads into the settings themselves, so writing through it changes the stored page
  // at once.
  Tzu_GameSet *set = Settings();
  return set ? &set->shortcutSlotPages[page][slot] : nullptr;
}

// Changes the number only. The bar still shows the old page until LoadShortcutPage runs.
void SetCurrentPage(int32_t page) {
  if (Tzu_GameSet *set = Settings())
    set->shortcutSlotPage = static_cast<uint16_t>(page);
}

} // namespace

// Must run before the page number changes; afterwards it would write the old bar over the new
// page's records.
void Tzu_Role::StoreShortcutPage() {
  if (Tzu_GameSet *set = Settings())
    for (long s = 0; s <= 7; ++s)
      set->shortcutSlotPages[CurrentPage()][s] = Shortcut[s];
}

// Overwrites the whole bar, so slot changes not yet stored are lost.
void Tzu_Role::LoadShortcutPage() {
  if (Tzu_GameSet *set = Settings())
    for (long s = 0; s <= 7; ++s)
      Shortcut[s] = set->shortcutSlotPages[CurrentPage()][s];
}

void Tzu_Role::NextShortcutPage() {
  if (!Settings())
    return;
  StoreShortcutPage();
  const int32_t page = CurrentPage();
  // The last page is followed by page 1.
  SetCurrentPage(page >= kPages ? 1 : page + 1);
  LoadShortcutPage();
  // 255 lies outside the slots 0..7, so the cursor no longer points at a slot of the old page.
  if (zu_Cursor)
    zu_Cursor->ShortcutSlot = 255;
}

// Returns the slot used. A 0 can mean slot 0, but it also comes back for a bag outside 1..4 or
// when no room is found.
int32_t Tzu_Role::PutOnShortcutBar(int32_t bag, int32_t index) {
  if (bag < 1 || bag > 4)
    return 0;
  TRoleItemEntry &e = Bags[bag][index];
  // At most one turn through the pages and one jump to a free record.
  for (int32_t tries = 0; tries <= kPages + 1; ++tries) {
    for (long s = 0; s <= 7; ++s) {
      TShortcutSlot &slot = Shortcut[s];
      if (slot.ItemId != 0)
        continue;
      // Read here because the search may have turned pages since the call began.
      const int32_t page = CurrentPage();
      slot.ItemId = e.ItemId;
      slot.Value = e.Value;
      slot.Extra = e.Extra;
      slot.Filled = 1;
      slot.EntryIndex = static_cast<uint16_t>(index);
      slot.Page = static_cast<uint8_t>(page);
      if (bag != 3)
        slot.Bound = 0;
      else if (BindsToEntry(e.ItemId) || e.ItemId == 48005)
        slot.Bound = 1;
      e.State = 20;
      // Written through at once, so that loading this page again still shows the new item.
      if (TShortcutSlot *rec = SettingsRecord(page, static_cast<int32_t>(s))) {
        rec->ItemId = slot.ItemId;
        rec->Value = slot.Value;
        rec->Extra = slot.Extra;
        rec->Filled = slot.Filled;
        rec->EntryIndex = slot.EntryIndex;
        rec->Page = slot.Page;
      }
      return static_cast<int32_t>(s);
    }
    if (!Settings())
      return 0;
    // Pages are tried forward to the last one, and only then does the search jump to the first
    // free record. Starting on a full page 48 it tries 49 and 50, then may land on page 3.
    if (CurrentPage() < kPages) {
      NextShortcutPage();
      continue;
    }
    const TPageSlot free = FindFreeShortcutPageSlot();
    if (!free.found)
      return 0;
    SetCurrentPage(free.page);
    LoadShortcutPage();
  }
  return 0;
}

void Tzu_Role::BindShortcutSlot(int32_t slotIndex, int32_t bag, int32_t index) {
  if (bag < 1 || bag > 4)
    return;
  TShortcutSlot &slot = Shortcut[slotIndex];
  TRoleItemEntry &e = Bags[bag][index];
  // The old item's entry is released first, while the slot still holds the id, value and extra
  // that identify it.
  if (slot.ItemId != 0)
    ReleaseEntryState(slot.ItemId, slot.Value, slot.Extra, 20);
  const int32_t page = CurrentPage();
  slot.ItemId = e.ItemId;
  slot.Value = e.Value;
  slot.Extra = e.Extra;
  slot.Filled = 1;
  slot.Page = static_cast<uint8_t>(page);
  TShortcutSlot *rec = SettingsRecord(page, slotIndex);
  if (bag == 2 || bag == 4) {
    slot.Bound = 0;
  } else if (bag == 3) {
    if (BindsToEntry(e.ItemId)) {
      slot.Bound = 1;
      slot.EntryIndex = static_cast<uint16_t>(index);
    } else if (e.ItemId == 48036) {
      slot.Bound = 1;
      if (rec)
        rec->EntryIndex = static_cast<uint16_t>(index);
    }
  }
  e.State = 20;
  if (rec) {
    rec->ItemId = slot.ItemId;
    rec->Value = slot.Value;
    rec->Extra = slot.Extra;
    rec->Filled = slot.Filled;
    rec->Page = slot.Page;
  }
}

void Tzu_Role::ClearShortcutSlot(int32_t slotIndex) {
  if (slotIndex < 0 || slotIndex > 7)
    return;
  TShortcutSlot &slot = Shortcut[slotIndex];
  // Kept because the id is cleared next but still needed to release the entry.
  const uint16_t id = slot.ItemId;
  slot.ItemId = 0;
  // A bound slot names its bag-3 entry directly. If that entry is not in state 20, or the slot is
  // not bound, the entry is looked for by id, value and extra.
  TRoleItemEntry *bound = slot.Bound ? &Bags[3][slot.EntryIndex] : nullptr;
  if (bound && bound->State == 20)
    bound->State = 0;
  else
    ReleaseEntryState(id, slot.Value, slot.Extra, 20);
  slot.Bound = 0;
  slot.EntryIndex = 0;
  if (IsShortcutBarEmpty())
    NextShortcutPage();
}

// Stricter than the test for a free slot, which looks at ItemId alone: here a value, entry index
// or binding left in any slot also keeps the bar from counting as empty.
bool Tzu_Role::IsShortcutBarEmpty() const {
  for (const TShortcutSlot &s : Shortcut)
    if (s.ItemId != 0 || s.Value != 0 || s.EntryIndex != 0 || s.Bound != 0)
      return false;
  return true;
}

void Tzu_Role::SwapShortcutSlots(int32_t a, int32_t b) {
  TShortcutSlot &sa = Shortcut[a];
  TShortcutSlot &sb = Shortcut[b];
  // The cursor is reset before the swap, since the slot number it holds would then stand for the
  // other item.
  if (sa.Bound && zu_Cursor && (zu_Cursor->ShortcutSlot == a || zu_Cursor->ShortcutSlot == b))
    zu_Cursor->Reset();
  std::swap(sa, sb);
  // The records trade places with all their fields, but both stay on the shown page. The settings
  // keep the old order until the bar is stored.
  sa.Page = sb.Page = static_cast<uint8_t>(CurrentPage());
}

// Clears the first matching record. A page number means it was on the shown page and the bar slot
// is still to be cleared; -1 means nothing was found or the slot was already cleared by turning to
// its page.
int32_t Tzu_Role::ClearItemFromShortcutPages(uint16_t itemId, uint16_t value, uint16_t entryIndex, uint8_t extra) {
  Tzu_GameSet *set = Settings();
  if (!set)
    return -1;
  for (int32_t page = 1; page <= kPages; ++page)
    for (int32_t s = 0; s <= 7; ++s) {
      TShortcutSlot &rec = set->shortcutSlotPages[page][s];
      if (rec.ItemId != itemId || rec.Value != value || rec.Extra != extra)
        continue;
      if (!IsLooseShortcutItem(itemId) && rec.EntryIndex != entryIndex)
        continue;
      // Decided before the page changes below, because the return value depends on it.
      const bool switched = page != CurrentPage();
      if (switched) {
        StoreShortcutPage();
        SetCurrentPage(page);
        LoadShortcutPage();
        ClearShortcutSlot(s);
      }
      // Comes after ClearShortcutSlot, which can turn the page and so store the old bar back into
      // this record.
      set->shortcutSlotPages[page][s] = TShortcutSlot{};
      return switched ? -1 : page;
    }
  return -1;
}

void Tzu_Role::ReleaseShortcutOfItem(uint16_t itemId, uint16_t value, uint16_t entryIndex, uint8_t extra) {
  // With -1 there is no slot left to clear on the bar.
  if (ClearItemFromShortcutPages(itemId, value, entryIndex, extra) == -1)
    return;
  const bool loose = IsLooseShortcutItem(itemId) || itemId == 48036;
  const bool tool = itemId >= 45001 && itemId <= 45999;
  const bool token = itemId >= 54001 && itemId <= 54009;
  if (!loose && !tool && !token)
    return;
  for (long s = 0; s <= 7; ++s) {
    const TShortcutSlot &slot = Shortcut[s];
    if (slot.ItemId != itemId || slot.Value != value || slot.Extra != extra)
      continue;
    // A tool must be bound to the very entry: releasing entry 7 leaves a slot with the same tool
    // from entry 8 alone.
    if (tool && (!slot.Bound || slot.EntryIndex != entryIndex))
      continue;
    if (token && slot.EntryIndex != entryIndex)
      continue;
    ClearShortcutSlot(static_cast<int32_t>(s));
    return;
  }
}

Tzu_Role::TPageSlot Tzu_Role::FindFreeShortcutPageSlot() const {
  const Tzu_GameSet *set = Settings();
  if (!set)
    return {};
  for (int32_t page = 1; page <= kPages; ++page)
    for (int32_t s = 0; s <= 7; ++s)
      if (set->shortcutSlotPages[page][s].ItemId == 0)
        return {true, page, s};
  return {};
}

void Tzu_Role::RemoveItemFromShortcutPages(uint16_t itemId, int32_t count) {
  Tzu_GameSet *set = Settings();
  if (!set || count <= 0)
    return;
  // Saves the bar first, because the loop loads other pages over it.
  StoreShortcutPage();
  // A timed item takes only the record of the item selected in the
  // inventory window (its use value and extra tell the copies apart).
  const bool onlySelected = SpecialItemClassOf(itemId) == 1;
  const auto isSelected = [](const TShortcutSlot &rec) {
    const WorldLinkHooks &links = WorldLinks();
    return links.itemWindowSelects && links.itemWindowSelects(rec.ItemId, rec.Value, rec.Extra);
  };
  for (int32_t page = 1; page <= set->ShortcutSlotPageCount(); ++page) {
    // Each page becomes the shown one before its records are taken, so TakeSettingsShortcut clears
    // the bar slot along with the record.
    SetCurrentPage(page);
    LoadShortcutPage();
    if (zu_Cursor)
      zu_Cursor->ShortcutSlot = 255;
    for (int32_t s = 0; s <= 7; ++s) {
      const TShortcutSlot &rec = set->shortcutSlotPages[page][s];
      if (rec.ItemId != itemId || (onlySelected && !isSelected(rec)))
        continue;
      TakeSettingsShortcut(page, s);
      // Counts records, not pieces: with a count of 2 and matches on pages 1 and 4, the walk ends
      // at page 4.
      if (--count == 0) {
        LoadShortcutPage();
        return;
      }
    }
  }
}

void Tzu_Role::TakeSettingsShortcut(int32_t page, int32_t slot) {
  Tzu_GameSet *set = Settings();
  if (!set)
    return;
  TShortcutSlot &rec = set->shortcutSlotPages[page][slot];
  // Copied before the record is zeroed, since releasing the bag entry needs all three.
  const uint16_t id = rec.ItemId;
  const uint16_t value = rec.Value;
  const uint8_t extra = rec.Extra;
  rec.ItemId = 0;
  rec.Value = 0;
  rec.Extra = 0;
  rec.Filled = 0;
  rec.EntryIndex = 0;
  // Must be read before Page is cleared; AutoUseVitalItems uses it to return to this page.
  ShortcutPageHold = rec.Page;
  rec.Page = 0;
  // On the shown page ClearShortcutSlot releases the entry and can turn the page; elsewhere only
  // the entry's state is given back.
  if (page == CurrentPage())
    ClearShortcutSlot(slot);
  else
    ReleaseEntryState(id, value, extra, 20);
}

} // namespace zu
