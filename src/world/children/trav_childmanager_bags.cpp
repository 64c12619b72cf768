// The own child's four bags and nine equipment slots, and the restoratives
// it hands to its parent.
#include <algorithm>
#include <vector>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"

namespace zu {

namespace {

// Ids for which FindBagItem ignores its mode and takes the entry of lowest quality. The range is
// inclusive: 45040 counts, 45041 does not.
bool IsWorkTool(uint16_t id) {
  switch (id) {
  case 45001:
  case 45002:
  case 45007:
  case 45010:
  case 45014:
  case 45018:
  case 45021:
  case 45023:
  case 45026:
    return true;
  default:
    return id >= 45033 && id <= 45040;
  }
}

// Null without an item table, for id 0 and for an id whose index is 0, so callers test the pointer
// before reading the record.
const ItemTableRecord *ItemOf(uint16_t id) {
  if (!zu_ItemTable || id == 0 || ItemIndexOf(id) == 0)
    return nullptr;
  return &ItemRecordOf(id);
}

uint8_t DefaultQualityOf(uint16_t id) {
  const ItemTableRecord *r = ItemOf(id);
  return r ? r->maxDurability() : 0;
}

} // namespace

// The result counts from 1 while Bags counts from 0, so callers subtract 1 and must turn away 0
// first. The tests run in order: a kind accepted by two of them goes to the lower bag.
int32_t TRav_ChildManager::BagOfItem(uint16_t itemId) {
  const ItemTableRecord *r = ItemOf(itemId);
  if (!r)
    return 0;
  const uint8_t kind = r->kind();
  if (ItemKindInBag1(kind))
    return 1;
  if (ItemKindInBag2(kind))
    return 2;
  if (ItemKindInBag3(kind))
    return 3;
  if (ItemKindInBag4(kind))
    return 4;
  return 0;
}

// Fills the first empty entry, unmarked. When the bag has none, or the item belongs to no bag,
// nothing is stored and the caller is not told.
void TRav_ChildManager::AddBagItem(uint16_t itemId, uint16_t value, uint8_t quality) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  for (TChildBagEntry &e : Bags[static_cast<size_t>(bag - 1)])
    if (e.ItemId == 0) {
      e = {itemId, value, quality, 0};
      return;
    }
}

void TRav_ChildManager::LoadBags(const std::string &entries, int32_t count) {
  ClearBags();
  // Both limits apply: with 12 bytes and a count of 3, the third entry would need 15 bytes, so two
  // are read.
  for (int32_t i = 0; i < count && static_cast<size_t>(i + 1) * 5 <= entries.size(); ++i) {
    const char *e = entries.data() + 5 * i;
    const uint16_t id = GetU16LE(e);
    if (id != 0)
      AddBagItem(id, GetU16LE(e + 2), static_cast<uint8_t>(e[4]));
  }
}

void TRav_ChildManager::ClearBags() {
  for (auto &bag : Bags)
    bag.fill(TChildBagEntry{});
}

// Returns a zero-based entry index. The strict comparison keeps the first of equals: qualities 40,
// 12, 12 at entries 3, 5, 9 give 5.
int32_t TRav_ChildManager::LowestQualityEntry(int32_t bag, uint16_t itemId) const {
  if (bag < 1 || bag > 4)
    return -1;
  int32_t best = -1;
  const auto &b = Bags[static_cast<size_t>(bag - 1)];
  for (int32_t i = 0; i < kBagEntries; ++i)
    if (b[static_cast<size_t>(i)].ItemId == itemId &&
        (best < 0 || b[static_cast<size_t>(i)].Quality < b[static_cast<size_t>(best)].Quality))
      best = i;
  return best;
}

// Removes the entry as well as finding it; the returned index points at an entry that is already
// empty. Mode 1 wants equal value and quality, mode 2 only mark 16, mode 3 equal value and quality
// plus mark 18. At most one entry goes per call.
int32_t TRav_ChildManager::FindBagItem(int32_t mode, uint16_t itemId, uint8_t quality, uint16_t value) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return -1;
  auto &b = Bags[static_cast<size_t>(bag - 1)];
  int32_t found = -1;
  // For a work tool the mode, mark, quality and value play no part.
  if (IsWorkTool(itemId)) {
    found = LowestQualityEntry(bag, itemId);
  } else {
    for (int32_t i = 0; i < kBagEntries && found < 0; ++i) {
      const TChildBagEntry &e = b[static_cast<size_t>(i)];
      if (e.ItemId != itemId)
        continue;
      const bool same = e.Value == value && e.Quality == quality;
      if ((mode == 1 && same) || (mode == 2 && e.Mark == 16) || (mode == 3 && same && e.Mark == 18))
        found = i;
    }
  }
  if (found >= 0)
    b[static_cast<size_t>(found)] = TChildBagEntry{};
  return found;
}

// Takes only an entry whose mark is still 0, so marking two identical items takes two calls and
// each hits a different entry. Marks 16 and 18 are the ones FindBagItem looks for in modes 2 and
// 3.
void TRav_ChildManager::MarkBagEntry(uint16_t itemId, uint16_t value, uint8_t mark, uint8_t quality) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  for (TChildBagEntry &e : Bags[static_cast<size_t>(bag - 1)])
    if (e.ItemId == itemId && e.Value == value && e.Quality == quality && e.Mark == 0) {
      e.Mark = mark;
      return;
    }
}

// Changes the first match only, whatever its mark. Later searches by quality must then use the new
// one.
void TRav_ChildManager::SetEntryQuality(uint16_t itemId, uint16_t value, uint8_t newQuality, uint8_t oldQuality) {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0)
    return;
  for (TChildBagEntry &e : Bags[static_cast<size_t>(bag - 1)])
    if (e.ItemId == itemId && e.Value == value && e.Quality == oldQuality) {
      e.Quality = newQuality;
      return;
    }
}

// Compares ids directly in all four bags, so unlike CountMatchingEntries it needs no item record.
int32_t TRav_ChildManager::CountBagItem(uint16_t itemId, uint8_t quality) const {
  int32_t n = 0;
  for (const auto &bag : Bags)
    for (const TChildBagEntry &e : bag)
      n += e.ItemId == itemId && e.Quality == quality ? 1 : 0;
  return n;
}

// Mode 1 counts by id alone and mode 2 also wants value and quality, which differs from the modes
// of FindBagItem. Other modes give 0.
int32_t TRav_ChildManager::CountMatchingEntries(int32_t mode, uint16_t itemId, uint8_t quality, uint16_t value) const {
  const int32_t bag = BagOfItem(itemId);
  if (bag == 0 || (mode != 1 && mode != 2))
    return 0;
  int32_t n = 0;
  for (const TChildBagEntry &e : Bags[static_cast<size_t>(bag - 1)])
    if (e.ItemId == itemId && (mode == 1 || (e.Value == value && e.Quality == quality)))
      ++n;
  return n;
}

// Equipped items are not weighed, and an entry without an item record adds nothing.
int32_t TRav_ChildManager::TotalBagWeight() const {
  int32_t w = 0;
  for (const auto &bag : Bags)
    for (const TChildBagEntry &e : bag)
      if (e.ItemId != 0)
        if (const ItemTableRecord *r = ItemOf(e.ItemId))
          w += r->weight();
  return w;
}

int32_t TRav_ChildManager::CountBagEntries() const {
  int32_t n = 0;
  for (const auto &bag : Bags)
    for (const TChildBagEntry &e : bag)
      n += e.ItemId != 0 ? 1 : 0;
  for (int32_t i = 1; i <= 8; ++i)
    n += Equipment[i].ItemId != 0 ? 1 : 0;
  return n;
}

// Closes the gaps and keeps the order within each bag. Entry indexes obtained earlier may point
// elsewhere afterwards.
void TRav_ChildManager::CompactBags() {
  for (auto &bag : Bags) {
    std::vector<TChildBagEntry> kept;
    for (const TChildBagEntry &e : bag)
      if (e.ItemId != 0)
        kept.push_back(e);
    bag.fill(TChildBagEntry{});
    std::copy(kept.begin(), kept.end(), bag.begin());
  }
}

void TRav_ChildManager::RemoveMarkedBagItems(const std::string &entries) {
  for (size_t at = 0; at + 5 <= entries.size(); at += 5) {
    const char *e = entries.data() + at;
    // Mode 2 matches by id and mark 16, so the value and quality sent along do not narrow the
    // search.
    FindBagItem(2, GetU16LE(e), static_cast<uint8_t>(e[4]), GetU16LE(e + 2));
  }
}

void TRav_ChildManager::AddBagItemsByCount(const std::string &records) {
  for (size_t at = 0; at + 4 <= records.size(); at += 4) {
    const uint16_t id = GetU16LE(records.data() + at);
    const uint16_t count = GetU16LE(records.data() + at + 2);
    const uint8_t quality = DefaultQualityOf(id);
    // Only as many as the item's bag has free entries: the rest of a count
    // the server sent too high would search the full bag again, piece by
    // piece, up to 65,535 times for each record.
    const int32_t bag = BagOfItem(id);
    if (bag == 0)
      continue;
    const auto &entries = Bags[static_cast<size_t>(bag - 1)];
    // Counted anew for each record, so a second record for the same bag sees what the first one
    // filled. With 300 of 310 entries used, a count of 500 adds 10.
    const auto free =
        std::count_if(entries.begin(), entries.end(), [](const TChildBagEntry &e) { return e.ItemId == 0; });
    for (int32_t k = 0; k < count && k < free; ++k)
      AddBagItem(id, 0, quality);
  }
}

void TRav_ChildManager::SetEquipLook(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value) {
  TRav_ChildMan *c = GetChild(IndexOfId(childId));
  if (!c)
    return;
  // Only slots 1, 3 and 6 have a look, kept at indexes 1, 2 and 3; 0 means the slot changes
  // nothing visible.
  const int32_t look = slot == 1 ? 1 : slot == 3 ? 2 : slot == 6 ? 3 : 0;
  if (look != 0)
    c->EquipLook[look] = {itemId, value, quality};
}

void TRav_ChildManager::EquipFromBag(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value) {
  SetEquipLook(childId, itemId, slot, quality, value);
  if (slot < 1 || slot > 9)
    return;
  // A copy, because the slot is overwritten below while the old piece goes back to its bag.
  const TChildEquipSlot old = Equipment[slot];
  if (old.ItemId != 0)
    AddBagItem(old.ItemId, old.Value, old.Quality);
  Equipment[slot] = {itemId, value, quality};
  // Mode 3 removes the new piece only if its entry was marked 18 before; otherwise the entry stays
  // in the bag. Work tools are exempt from the mark.
  FindBagItem(3, itemId, quality, value);
}

// The bag receives the item described by the arguments, not the one read from the slot, so they
// must match what was worn.
void TRav_ChildManager::Unequip(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value) {
  if (TRav_ChildMan *c = GetChild(IndexOfId(childId))) {
    const int32_t look = slot == 1 ? 1 : slot == 3 ? 2 : slot == 6 ? 3 : 0;
    if (look != 0)
      c->EquipLook[look] = TEquipLook{};
  }
  AddBagItem(itemId, value, quality);
  if (slot >= 1 && slot <= 9)
    Equipment[slot] = TChildEquipSlot{};
}

// Uses up items of bag 3 whose effect type is code until current plus their amounts would pass
// threshold. With current 60, threshold 100 and two items of 30, the first is used (90) and the
// second (120) stays. True means at least one was used.
bool TRav_ChildManager::FeedParent(int32_t code, int32_t current, int32_t threshold) {
  struct Group {
    uint16_t id, value;
    uint8_t quality;
    int32_t count;
  };
  std::vector<Group> groups;
  const auto take = [&](TChildBagEntry &e) {
    // Only the first group of an id is compared, so another quality may open several groups. The
    // counts still add up to the number of entries taken.
    auto g = std::find_if(groups.begin(), groups.end(), [&](const Group &x) { return x.id == e.ItemId; });
    if (g != groups.end() && g->quality == e.Quality)
      ++g->count;
    else
      groups.push_back({e.ItemId, e.Value, e.Quality, 1});
    e = TChildBagEntry{};
  };
  // 64 bits, so that adding up many amounts to current cannot overflow.
  int64_t sum = 0;
  for (TChildBagEntry &e : Bags[2]) {
    if (e.ItemId == 0)
      continue;
    const ItemTableRecord *r = ItemOf(e.ItemId);
    if (!r)
      continue;
    int32_t amount = 0;
    // The first matching effect decides; an item with code in both effects counts only the first
    // amount.
    if (r->effectType(0) == code)
      amount = r->effectAmount(0);
    else if (r->effectType(1) == code)
      amount = r->effectAmount(1);
    else
      continue;
    sum += amount;
    // Reaching the threshold exactly goes on. The first item to pass it ends the search, even if a
    // smaller one further on would fit.
    if (current + sum > threshold) {
      // The item that would overfill is used only when nothing was taken
      // yet; otherwise it stays in the bag, where the server also keeps it.
      if (groups.empty())
        take(e);
      break;
    }
    take(e);
  }
  for (const Group &g : groups)
    for (int32_t k = 0; k < g.count; ++k) {
      // One command per item taken, with the same 5-byte layout that LoadBags reads.
      std::string data;
      PutU16LE(data, g.id);
      PutU16LE(data, g.value);
      PutU8(data, g.quality);
      if (zu_MsgSender)
        zu_MsgSender->SendChildCommand(27, data);
    }
  return !groups.empty();
}

} // namespace zu
