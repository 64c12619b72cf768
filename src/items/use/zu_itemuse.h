// The use of an item from the bag: what a right click on a bag cell starts.
// The chain is: scene bans, the entry, the equipment path of bags 1 and 2,
// the common refusals, the single-id checks, the effect items, the item
// families in their fixed order, and last the generic use by the item's
// kind and use kind.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class Tzu_ItemImage;
struct ItemTableRecord;

// One use in progress: the clicked cell's entry as it was read at the start.
struct TBagUse {
  Tzu_ItemImage *cell = nullptr;
  int32_t bag = 0;
  int32_t index = 0;
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
  uint8_t state = 0; // the top bit removed
  const ItemTableRecord *record = nullptr;
  // Set once the use request has left; the closing step of an item with a
  // special use kind then sends no second one.
  mutable bool sent = false;

  // The conventions every family shares.
  void Refuse(const std::string &line) const;
  void CloseInventory() const;
  // Tzu_Role.SendUseItem for the entry: action 3 for bag 3, 4 for bag 4
  // (any other action given explicitly), count 0.
  void SendUse(int32_t action = 0) const;
  // The command menu keeps the item (id, value, quality) for a target or a
  // prompt that answers later.
  void KeepPendingItem() const;
};

// The worn weapon is an ancient weapon of the stage controller's list.
bool WearsAncientWeapon();

// Runs the chain for a bag cell (Tzu_ItemImage.RightDown calls it).
void UseItemFromBag(Tzu_ItemImage &cell);

// The item families keyed by single ids and id ranges; true when a family
// claimed the item (the use then ends, unless the family goes on by the
// generic use itself).
bool UseItemFamilies(TBagUse &use);

// The plain, conditional and keyed uses, the guardian gods, the items with
// a request of their own and the medicine gates, in the order of the first
// three stages of the chain; true when the use ended.
bool UsePlainItems(TBagUse &use);
// The gates of the medicines in special scenes, battles and contests; true
// when the use ended (refused, or done with its own request).
bool MedicineGateEnds(TBagUse &use);
// The item cursors, fireworks, placed and thrown festival items.
bool UseCursorItems(TBagUse &use);
// The confirmed conversions of stored study points and killing aura, the
// memory-book and doll conversions.
bool UseConversionItems(TBagUse &use);
// The special item requests and the conditional plain uses of the merchant,
// ship and jade items.
bool UseSpecialRequestItems(TBagUse &use);
// The martial-art books, manuals, skill books and practice items.
bool UseBookItems(TBagUse &use);

// The items that open a feature window, a choice list or a prompt, and the
// window items' own actions that the bag and the shortcut bar share, are
// item uses of the features (items/use/item_use_table.h).

// The work-tool guards, the work-cursor items and the life-skill tools;
// true when the item was one of them.
bool UseToolFamilies(TBagUse &use);

// The guards of the advanced-skill tools 45201..45358 and work items
// 45401..45440 (no team, the advanced skill owned); true when the use was
// refused with its line.
bool WorkToolGuardsRefuse(uint16_t itemId);

// The groups of the advanced-skill tools that the bag and the bar share:
// the prospecting tools, the spot-cursor tools (with their cursor file;
// nullptr for other ids), the restore tools and the group-skill tools.
bool IsProspectTool(int32_t id);
const char *SpotCursorFile(int32_t id);
bool IsRestoreTool(int32_t id);
bool IsGroupSkillTool(int32_t id);

// The advanced-skill crafting tools whose window asks for a record of the
// own role's second life-skill set, and that record (0..10; -1 when the
// tool needs none).
bool IsComposeTool(uint16_t itemId);
int32_t ComposeSkillNeeded(uint16_t itemId);

// The crafting tools of the first set: the tailoring kit and its twin
// (45006, 45020) open the category chooser, 45011, 45024, 45017 and 45031
// their crafting window. And the advanced tools that offer several kinds
// first (the category group).
bool IsFirstSetCraftingTool(uint16_t itemId);
bool IsCraftCategoryTool(uint16_t itemId);
// The crafting steps of a crafting tool on its bag-3 entry (use.index),
// after its checks: the entry marked as in use, the tool kept as the role's
// work item, its window opened (the category chooser or the crafting
// window) and the inventory hidden, request 95 for the tools that announce
// themselves, and the entry free again.
void OpenCraftingTool(TBagUse &use);

// The timed-pill road of the medicines outside a battle, before their use
// request: the state and timed pills start, the caps and gates refuse with
// their line. True when the pill may be eaten.
bool PassTimedPillRoad(uint16_t itemId, uint16_t value, uint8_t quality);

// The pills whose effect the advanced-skill state keeps (the pill records,
// the sun-pill boosts and the pills eaten at most twice).
enum class TPillUse {
  NotOne,  // not such a pill
  Refused, // refused with its line
  Sent,    // its request went out
  Counted, // the request of a pill eaten at most twice went out
  GoesOn,  // its record was filled; the generic use eats it
};
TPillUse UsePillRecordItem(uint16_t itemId, uint16_t value, uint8_t quality, bool fromBar);

// The effect items (use kind 6).
void UseEffectItem(TBagUse &use);
// The generic use by the kind byte, ending in the closing step.
void UseItemByKind(TBagUse &use);
// The closing step by the use kind.
void FinishItemUse(TBagUse &use);

} // namespace zu
