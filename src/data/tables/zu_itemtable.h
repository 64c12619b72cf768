// The static item table: every item's description from the two item files
// plus three records built into the client, reached by item id through a
// 65,536-entry index. Also the stone tables and fixed item classifications.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/zero_pages.h"
#include "data/tables/zu_record.h"

namespace zu {

// One item record, 566 bytes as in the item files.
struct ItemTableRecord : FixedRecord<566> {
  std::string name() const { return shortString(0, 129); }
  uint16_t id() const { return u16(130); }
  uint8_t kind() const { return u8(133); }
  // The three effects: type (22 refills jing, 26 shen, 27 internal force)
  // and amount, k = 0..2.
  int32_t effectType(int k) const { return i32(134 + 8 * k); }
  int32_t effectAmount(int k) const { return i32(138 + 8 * k); }
  int16_t requiredArt() const { return static_cast<int16_t>(u16(158)); }
  uint16_t requiredArtLevel() const { return u16(160); }
  uint8_t requiredSex() const { return u8(165); } // 0 any
  // Tens and hundreds an advanced-skill index, units 1 level, 2 experience.
  int32_t requirementCode() const { return i32(166); }
  // The repair boxes' class of the item (bag 1; bag-2 items one more).
  int32_t repairClass() const { return i32(150); }
  uint16_t requiredValue() const { return u16(170); }
  // The poison target byte: 1 for wearable items a poison may coat, 2 for
  // coatable items of the third bag; 0 for the rest.
  uint8_t poisonTarget() const { return u8(172); }
  // The class byte read as how the item may be handled: 4, 5, 8, 9, 12
  // cannot be dropped; 4, 8, 12 cannot go into the belt pouch.
  uint8_t useType() const { return storageClass(); }
  uint8_t bindingKind() const { return u8(186); }
  // The record has no notice field of its own: a perishing bag-5 item reads
  // its picture number as how its notice is given (1 a system line, 2 a chat
  // line, with the description as the text).
  int16_t noticeMode() const { return static_cast<int16_t>(iconNumber()); }
  int32_t boundSchool() const { return i32(460); }
  uint8_t category() const { return u8(162); }
  uint8_t maxDurability() const { return u8(173); }
  uint8_t storageClass() const { return u8(176); }
  int32_t price() const { return i32(179); }
  uint8_t weight() const { return u8(183); }
  uint16_t iconNumber() const { return u16(184); }
  std::string description() const { return shortString(193, 255); }
  std::string pictureName() const { return shortString(450, 5); }
  int32_t listedGrade() const { return i32(456); }
};

// The fields the client itself sets when it builds an item record (its
// built-in items; the sample-data generator too). Everything else is 0.
struct ItemRecordFields {
  const char *name = "";
  uint16_t id = 0;
  uint8_t kind = 0, category = 0, byte172 = 0, maxDurability = 0, storageClass = 0;
  int32_t price = 0;
  uint8_t weight = 0;
  uint16_t icon = 0;
  const char *description = nullptr; // nullptr: the name again
  const char *picture = "";
  int32_t repairClass = 0; // what a repair box of that class restores
  uint16_t art = 0;        // the martial art a book or fragment teaches
};
ItemTableRecord MakeItemRecord(const ItemRecordFields &f);

constexpr int kItemTableSlots = 30001; // indexes 0..30000
constexpr int kSuitStoneCapacity = 100;
constexpr int kSuitEntryCapacity = 500;

using SuitStoneRecord = FixedRecord<65>;
using SuitEntryRecord = FixedRecord<47>;

// The item table with its id index and the two stone tables.
struct ItemTable {
  // 30,001 slots of which a data set fills a few thousand: the slots no
  // record was loaded into stay unwritten and take no memory.
  std::vector<ItemTableRecord, ZeroPagesAllocator<ItemTableRecord>> records =
      std::vector<ItemTableRecord, ZeroPagesAllocator<ItemTableRecord>>(kItemTableSlots);
  uint16_t count = 0; // index of the last record
  std::vector<uint16_t> idIndex = std::vector<uint16_t>(65536);
  std::vector<SuitStoneRecord> suitStones = std::vector<SuitStoneRecord>(kSuitStoneCapacity);
  int suitStoneCount = 0;
  std::vector<SuitEntryRecord> suitEntries = std::vector<SuitEntryRecord>(kSuitEntryCapacity);
  int suitEntryCount = 0;
};

// The process-wide table (created by the first load).
extern std::unique_ptr<ItemTable> zu_ItemTable;

// Loads "Dat\Item3.dat" and "Dat\Item4.dat" below `dataRoot` (missing files
// are skipped), restores them, appends the built-in records and loads
// "Dat\SuitStone.dat". Does not build the id index.
void LoadItemTable(const std::string &dataRoot);
// The same from file contents already in memory (empty = missing).
void LoadItemTableFrom(std::string_view item3, std::string_view item4, std::string_view suitStone);
// Builds the id index from records 1..count; a later record with a name
// replaces an earlier one with the same id.
void BuildItemIndex();

uint16_t ItemIndexOf(uint16_t itemId);
// The record for an id (index 0 for an id without a record).
const ItemTableRecord &ItemRecordOf(uint16_t itemId, int &index);
const ItemTableRecord &ItemRecordOf(uint16_t itemId);
// The item's name, empty without an item table.
std::string ItemNameOf(uint16_t itemId);
// The record at a table index; an index outside 0..30000 raises ERangeError.
const ItemTableRecord &ItemRecordAt(int index);

int FindSuitStone(uint16_t id);
int FindSuitEntry(uint16_t id);
// Adds a second-stone record sent by the server; false when the table is full.
bool AddSuitEntry(const SuitEntryRecord &rec);
// A socket record the server sends: it replaces the record of the same key,
// or is added; false when the table is full.
bool PutSuitEntry(const SuitEntryRecord &rec);
void ClearSuitEntries();

int SpecialItemClassOf(int id);
// True, after the system line "该物品已启用，无法执行此动作", for a timed item
// whose use value is no longer 1000 (it has been activated); false for every
// other item.
bool RefuseActivatedItem(uint16_t itemId, uint16_t value, uint8_t extra);
int SpecialItemOrderOf(int id);
int EquipmentGradeOf(int id, int &set);
int GemLevelOf(int id, int &level);
int IsGemItem(int id);
int IndexOfItemName(std::string_view name);

// The texts of the three built-in records, for tools that need them.
extern const char *const kBuiltinItemNames[3];

} // namespace zu
