// Wear and perishing of carried items on the server's clock: one wear step
// for the carried bags, worn pieces losing durability or breaking, and
// perishable items spoiling as time passes. The Extra byte counts the wear
// or time left; 200 never wears.
#include "base/chat_out.h"
#include "data/tables/zu_itemtable.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

namespace {

// Counts down the Extra byte of carried and worn items and removes those that reach their end,
// telling the player with a line. WearCarriedItems takes one step off each entry that can wear,
// PassTime takes off a given number of units, and WearEquipment sets a new value on one piece
// found by its old one. An ended bag entry gets ItemId 0 and lowers ItemCount and TotalItems
// together, but its place remains until the bags are compacted, so loops must skip empty entries.
constexpr uint8_t kNeverWears = 200;

void SystemLine(const std::string &text, uint8_t colour) { PrintSystemLine(text, colour); }

void ChatLine(const std::string &text) { PrintChatLine(text, 11, 0, 0); }

// An id without a table record gives an empty name, so the line then shows only its ending.
std::string NameOf(uint16_t itemId) {
  const ItemTableRecord *rec = RecordOf(itemId);
  return rec ? rec->name() : std::string();
}

bool IsKeptKind(uint8_t kind) {
  return kind == 18 || kind == 19 || kind == 20 || kind == 28 || kind == 35 || kind == 38;
}

// Bag-3 items that do not wear in the wear step.
bool WearsNotInBag3(uint16_t id) {
  if (id == 0)
    return true;
  // This list is wider than the spoiling one below: 33785 is spared here, yet it still loses time
  // in PassTime unless its kind exempts it.
  if (InRanges(id, {{11179, 11179}, {12180, 12180}, {13104, 13104}, {14094, 14094}, {15118, 15118}, {18119, 18119},
                    {33550, 33557}, {33618, 33622}, {33624, 33635}, {33727, 33728}, {33742, 33742}, {33782, 33813},
                    {35053, 35053}, {40781, 40781}, {40840, 40840}, {48040, 48040}, {48042, 48043}, {57001, 57999},
                    {58134, 58134}, {58204, 58204}, {58514, 58517}, {58522, 58525}, {58527, 58527}, {58536, 58538},
                    {63031, 63036}, {63531, 63531}}))
    return true;
  const ItemTableRecord *rec = RecordOf(id);
  return rec && IsKeptKind(rec->kind());
}

// Bag-3 items that do not spoil as time passes.
bool SpoilsNotInBag3(uint16_t id) {
  if (InRanges(id, {{35053, 35053},
                    {40781, 40781},
                    {40840, 40840},
                    {57001, 57999},
                    {58134, 58134},
                    {58204, 58204},
                    {58527, 58527},
                    {33788, 33813},
                    {63031, 63036}}))
    return true;
  const ItemTableRecord *rec = RecordOf(id);
  return rec && IsKeptKind(rec->kind());
}

// The line of a bag-3 item that wore out.
std::string WornOutLine(uint16_t id) {
  // The three groups together cover 47001 to 47163 without gaps or overlaps, so their order does
  // not matter. Id 47080 falls in the third; an id outside them gets the plain line with its name.
  if (InRanges(id, {{47001, 47036}, {47091, 47114}, {47163, 47163}}))
    return "代送镖局包裹失败！";
  if (InRanges(id, {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47161}}))
    return "保镖失败！";
  if (InRanges(id, {{47073, 47084}, {47139, 47146}, {47162, 47162}}))
    return "代送驿站信件失败！";
  return NameOf(id) + "损坏";
}

// The notices of a bag-5 item that ended.
void AnnounceBag5End(uint16_t id) {
  // Independent of the table notice below, so an escort item can print two lines.
  if (IsBag5EscortGoods(id))
    SystemLine("保护雇主失败！", 2);
  const ItemTableRecord *rec = RecordOf(id);
  if (!rec)
    return;
  if (rec->noticeMode() == 1)
    SystemLine(rec->description(), 0);
  else if (rec->noticeMode() == 2)
    ChatLine(rec->description());
}

// The own drop's copy on the ground goes away before the entry wears.
void RemoveOwnDropCopy(const TRoleItemEntry &e) {
  if (!zu_GdItemManager)
    return;
  for (int32_t i = 0; i < zu_GdItemManager->usedCount; ++i) {
    const Tzu_GroundItem *g = zu_GdItemManager->Get(i);
    // Quality is compared with the entry's present Extra, so this must run before the entry is
    // counted down.
    if (g && g->State == 16 && g->ItemId == e.ItemId && static_cast<uint16_t>(g->Value) == e.Value &&
        g->Quality == e.Extra) {
      zu_GdItemManager->RemoveAt(i);
      return;
    }
  }
}

} // namespace

void Tzu_Role::WearCarriedItems() {
  for (long bag : {3L, 4L}) {
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId == 0 || e.Extra == kNeverWears)
        continue;
      if (bag == 3 && WearsNotInBag3(e.ItemId))
        continue;
      const uint8_t state = e.StateOnly();
      // An entry in any other state is left out of the step and keeps its Extra.
      if (state != 0 && state != 16 && state != 17 && state != 19 && state != 20 && state != 21)
        continue;
      if (state == 16 || state == 17) {
        // Keeps only the kListed bits, which takes the entry out of its state 16 or 17.
        e.State &= TRoleItemEntry::kListed;
      } else if (state == 19) {
        RemoveOwnDropCopy(e);
        e.State &= TRoleItemEntry::kListed;
      } else if (state == 20) {
        // The bar's slot is named by the Extra from before the step, so this call must precede the
        // decrement.
        WearShortcutSlot(e.ItemId, e.Value, e.Extra);
      }
      // An Extra of 0 has nothing left to wear: the entry counts as worn out
      // rather than stopping the step for the entries after it.
      if (e.Extra > 1) {
        // From 2 the entry goes to 1 and stays; the next step finds 1 and removes it.
        --e.Extra;
        continue;
      }
      // Copied first, because the line below still needs the id after the entry is emptied.
      const uint16_t id = e.ItemId;
      e.ItemId = 0;
      --ItemCount[bag];
      --TotalItems;
      SystemLine(bag == 3 ? WornOutLine(id) : NameOf(id) + "损坏", 2);
    }
  }
  // Bag 5 has no state test and no list of spared items; only an Extra of 200 is exempt.
  for (int32_t i = 0; i < UsedCount[5]; ++i) {
    TRoleItemEntry &e = Bags[5][i];
    if (e.ItemId == 0 || e.Extra == kNeverWears)
      continue;
    if (e.Extra > 1) {
      --e.Extra;
      continue;
    }
    const uint16_t id = e.ItemId;
    e.ItemId = 0;
    --ItemCount[5];
    --TotalItems;
    AnnounceBag5End(id);
  }
}

// Id, value and old Extra together pick the piece, worn slots first and then the bag. The warning
// for 1 to 5 is printed before the search, so it does not depend on a match.
void Tzu_Role::WearEquipment(uint16_t itemId, uint16_t value, uint8_t newExtra, uint8_t oldExtra) {
  const std::string name = NameOf(itemId);
  if (newExtra >= 1 && newExtra <= 5) {
    SystemLine(name + " 快要损坏", 1);
    ChatLine(name + " 快要损坏");
  }
  bool found = false;
  for (long slot = 1; slot <= 9 && !found; ++slot) {
    TRoleEquipSlot &w = Worn[slot];
    if (w.State == 18 || w.ItemId != itemId || w.Value != value || w.Extra != oldExtra)
      continue;
    found = true;
    if (newExtra == 0)
      w.ItemId = 0;
    else
      w.Extra = newExtra;
  }
  const int32_t bag = BagOfItem(itemId);
  // Reached only when no worn slot matched; just entries of bags 1 and 2 in state 2 qualify, and
  // the first match ends the search.
  if (!found && (bag == 1 || bag == 2)) {
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (!Matches(e, itemId, value, oldExtra) || e.StateOnly() != 2)
        continue;
      found = true;
      if (newExtra == 0) {
        e.ItemId = 0;
        e.Value = 0;
        e.Extra = 0;
        e.State = 0;
        --ItemCount[bag];
        --TotalItems;
      } else {
        e.Extra = newExtra;
      }
      break;
    }
  }
  // From here on the piece was found and has broken; a mere loss of durability stops here.
  if (!found || newExtra != 0)
    return;
  SystemLine("!$*!" + name + "损坏", 2);
  const std::optional<RoleBattleFacts> battle = Battle();
  ChatLine(name + (battle ? " 在战斗中损坏" : "损坏"));
  const ItemTableRecord *rec = RecordOf(itemId);
  const int32_t category = rec ? rec->category() : 0;
  if (Tzu_Man *own = OwnMan())
    ManClearEquipLook(*own, category);
  // Outside battle the recount is not needed, and a piece without a record has category 0 and
  // never gets here.
  if (category == 6 && battle)
    BattleRecountSkillCommands();
}

void Tzu_Role::PassTime(int32_t units) {
  auto spoil = [&](long bag, TRoleItemEntry &e) {
    // Extra 10 with 3 units leaves 7; with 10 or more units the item spoils. Comparing first keeps
    // the byte from wrapping below zero.
    if (units < e.Extra) {
      e.Extra = static_cast<uint8_t>(e.Extra - units);
      return;
    }
    const uint16_t id = e.ItemId;
    e.ItemId = 0;
    --ItemCount[bag];
    --TotalItems;
    if (bag == 5)
      AnnounceBag5End(id);
    else
      SystemLine(NameOf(id) + "腐坏", 2);
  };
  for (long bag : {3L, 4L, 5L})
    for (int32_t i = 0; i < UsedCount[bag]; ++i) {
      TRoleItemEntry &e = Bags[bag][i];
      if (e.ItemId == 0 || e.Extra == kNeverWears)
        continue;
      if (bag == 3 && SpoilsNotInBag3(e.ItemId))
        continue;
      spoil(bag, e);
    }
  // Left until the walk is over, since moving entries during it would upset the index.
  CompactBags();
  // Each call costs 4 whatever the units are. The lower bound of 5 keeps at least 1: stamina 5
  // falls to 1 and then stays.
  if (HorseKind != 0 && HorseStamina >= 5 && HorseStamina <= 9999999)
    HorseStamina -= 4;
}

} // namespace zu
