#include "data/tables/zu_itemtable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/pstring.h"
#include "data/tables/zu_datafile.h"
#include "data/tables/zu_datakeys.h"
#include "data/tfilelog.h"

namespace zu {

std::unique_ptr<ItemTable> zu_ItemTable;

const char *const kBuiltinItemNames[3] = {"江湖追杀令", "幸运宝戒", "神秘锦盒"};

namespace {

constexpr std::size_t kRecordSize = ItemTableRecord::kSize;
// The file records fill indexes from 0; three built-in records follow them.
constexpr int kMaxFileRecords = kItemTableSlots - 3;

// The 1-based index of the first of `count` records whose id (the leading
// 16-bit field) is `id`, -1 when none is.
template <typename Record> int FindRecordById(const std::vector<Record> &records, int count, uint16_t id) {
  for (int i = 0; i < count; ++i)
    if (records[static_cast<std::size_t>(i)].u16(0) == id)
      return i + 1;
  return -1;
}

ItemTable &Table() {
  if (!zu_ItemTable)
    zu_ItemTable = std::make_unique<ItemTable>();
  return *zu_ItemTable;
}

const ItemRecordFields kBuiltins[3] = {
    {kBuiltinItemNames[0], 48036, 38, 0, 0, 30, 10, 1, 1, 40006, "使用後可以直接飞到所欲追杀对象之身边(限定场景)",
     "gd071"},
    {kBuiltinItemNames[1], 23052, 13, 8, 200, 200, 1, 1, 1, 23018, "装备後进行打宝，得到的宝物会得到2倍", "g1743"},
    {kBuiltinItemNames[2], 63057, 46, 0, 200, 200, 4, 0, 1, 36003, nullptr, ""},
};

void LoadSuitStones(ItemTable &t, std::string_view file) {
  for (auto &r : t.suitStones)
    r.clear();
  for (auto &r : t.suitEntries)
    r.clear();
  t.suitStoneCount = 0;
  t.suitEntryCount = 0;
  std::size_t whole = file.size() / SuitStoneRecord::kSize;
  for (std::size_t i = 0; i < whole && t.suitStoneCount < kSuitStoneCapacity; ++i) {
    SuitStoneRecord r;
    r.assign(file.data() + i * SuitStoneRecord::kSize);
    if (r.u16(0) == 0)
      break;
    t.suitStones[static_cast<std::size_t>(t.suitStoneCount++)] = r;
  }
}

using IdRange = std::pair<int, int>;

// Whether the id lies in one of a group's ranges as the table keeps them.
bool InGroupRanges(int id, const std::vector<IdRange> &ranges) {
  for (auto [lo, hi] : ranges)
    if (id >= lo && id <= hi)
      return true;
  return false;
}

} // namespace

ItemTableRecord MakeItemRecord(const ItemRecordFields &f) {
  ItemTableRecord r;
  r.setShortString(0, 129, f.name);
  r.setU16(130, f.id);
  r.setU8(133, f.kind);
  r.setU8(162, f.category);
  r.setU8(172, f.byte172);
  r.setU8(173, f.maxDurability);
  r.setU8(176, f.storageClass);
  r.setI32(179, f.price);
  r.setU8(183, f.weight);
  r.setU16(184, f.icon);
  r.setShortString(193, 255, f.description ? f.description : f.name);
  r.setShortString(450, 5, f.picture);
  r.setI32(150, f.repairClass);
  r.setU16(174, f.art);
  return r;
}

void LoadItemTableFrom(std::string_view item3, std::string_view item4, std::string_view suitStone) {
  const bool made = !zu_ItemTable;
  ItemTable &t = Table();
  // A load starts from a fresh block of empty slots (a table made now has
  // one). Clearing the old one slot by slot would read every page of it,
  // and a page read becomes resident: the slots no record is loaded into
  // must stay untouched to take no memory.
  if (!made)
    t.records = decltype(t.records)(kItemTableSlots);
  int loaded = 0, firstOfItem4 = 0;
  const char *const kNames[2] = {"Dat\\Item3.dat", "Dat\\Item4.dat"};
  for (int f = 0; f < 2; ++f) {
    std::string_view file = f == 0 ? item3 : item4;
    if (f == 1)
      firstOfItem4 = loaded;
    std::size_t whole = file.size() / kRecordSize;
    if (file.size() % kRecordSize != 0)
      WriteErrorLog(
          Format("%s is damaged: its %d bytes end in a cut record, which is left out", kNames[f], file.size()));
    for (std::size_t i = 0; i < whole && loaded < kMaxFileRecords; ++i)
      t.records[static_cast<std::size_t>(loaded++)].assign(file.data() + i * kRecordSize);
  }
  // The first record of the first file is a placeholder that no id reaches;
  // it stays blank so an unknown id shows an empty record, not raw bytes.
  int last = std::max(loaded - 1, 0);
  t.records[0].clear();
  int broken[2] = {0, 0}, records[2] = {0, 0}, named[2] = {0, 0};
  for (int i = 1; i <= last; ++i) {
    ItemTableRecord &r = t.records[static_cast<std::size_t>(i)];
    const int f = i >= firstOfItem4 ? 1 : 0;
    ++records[f];
    ApplyRecordScramble(r.raw.data(), r.raw.size(), ItemRecordSwaps(), ItemRecordMasks());
    // A name or picture name longer than its field is no record of this
    // table: damaged bytes, left out rather than shown.
    if (r.u8(0) > 129 || r.u8(450) > 5) {
      ++broken[f];
      r.clear();
      continue;
    }
    if (r.u8(0) != 0)
      ++named[f];
    if (r.id() == 50042)
      r.setU8(176, 4);
  }
  for (int f = 0; f < 2; ++f) {
    if (broken[f] > 0)
      WriteErrorLog(Format("%s is damaged: %d records fail their checks and are left out", kNames[f], broken[f]));
    // Every record passing its checks while none names an item is a file
    // overwritten whole (zeroed, say): say so rather than show a bag of
    // nameless items.
    else if (records[f] > 0 && named[f] == 0)
      WriteErrorLog(Format("%s is damaged: none of its %d records names an item", kNames[f], records[f]));
  }
  for (int k = 0; k < 3; ++k)
    t.records[static_cast<std::size_t>(last + 1 + k)] = MakeItemRecord(kBuiltins[k]);
  t.count = static_cast<uint16_t>(last + 3);
  LoadSuitStones(t, suitStone);
}

void LoadItemTable(const std::string &dataRoot) {
  LoadItemTableFrom(ReadDataFile(dataRoot, "Dat\\Item3.dat").value_or(""),
                    ReadDataFile(dataRoot, "Dat\\Item4.dat").value_or(""),
                    ReadDataFile(dataRoot, "Dat\\SuitStone.dat").value_or(""));
}

void BuildItemIndex() {
  ItemTable &t = Table();
  std::fill(t.idIndex.begin(), t.idIndex.end(), 0);
  for (int i = 1; i <= t.count; ++i) {
    const ItemTableRecord &r = t.records[static_cast<std::size_t>(i)];
    uint16_t &slot = t.idIndex[r.id()];
    if (slot == 0 || r.u8(0) != 0)
      slot = static_cast<uint16_t>(i);
  }
}

uint16_t ItemIndexOf(uint16_t itemId) { return Table().idIndex[itemId]; }

const ItemTableRecord &ItemRecordAt(int index) {
  if (index < 0 || index >= kItemTableSlots)
    throw ERangeError("item table index " + std::to_string(index));
  return Table().records[static_cast<std::size_t>(index)];
}

const ItemTableRecord &ItemRecordOf(uint16_t itemId, int &index) {
  index = ItemIndexOf(itemId);
  return ItemRecordAt(index);
}

const ItemTableRecord &ItemRecordOf(uint16_t itemId) {
  int index;
  return ItemRecordOf(itemId, index);
}

std::string ItemNameOf(uint16_t itemId) { return zu_ItemTable ? ItemRecordOf(itemId).name() : std::string(); }

int FindSuitStone(uint16_t id) {
  const ItemTable &t = Table();
  return FindRecordById(t.suitStones, t.suitStoneCount, id);
}

int FindSuitEntry(uint16_t id) {
  const ItemTable &t = Table();
  return FindRecordById(t.suitEntries, t.suitEntryCount, id);
}

bool AddSuitEntry(const SuitEntryRecord &rec) {
  ItemTable &t = Table();
  if (t.suitEntryCount >= kSuitEntryCapacity)
    return false;
  t.suitEntries[static_cast<std::size_t>(t.suitEntryCount++)] = rec;
  return true;
}

bool PutSuitEntry(const SuitEntryRecord &rec) {
  const int at = FindSuitEntry(rec.u16(0));
  if (at < 1)
    return AddSuitEntry(rec);
  Table().suitEntries[static_cast<std::size_t>(at - 1)] = rec;
  return true;
}

void ClearSuitEntries() {
  ItemTable &t = Table();
  for (auto &r : t.suitEntries)
    r.clear();
  t.suitEntryCount = 0;
}

int SpecialItemClassOf(int id) {
  switch (id) {
  case 11178:
  case 12179:
  case 13103:
  case 14093:
  case 15117:
  case 18118:
  case 23053:
  case 24045:
  case 24086:
  case 26098:
  case 26099:
    return 1;
  case 11186:
  case 12187:
  case 13111:
  case 14101:
  case 15125:
  case 18126:
    return 2;
  case 22097:
  case 25086:
  case 26103:
  case 27176:
    return 6;
  default:
    break;
  }
  if (InRanges(id, {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {18120, 18124}}))
    return 3;
  if (InRanges(id, {{61811, 61812}, {61831, 61832}, {61851, 61855}}))
    return 4;
  if (InRanges(id, {{44119, 44121}}))
    return 5;
  return -1;
}

int SpecialItemOrderOf(int id) {
  switch (id) {
  case 25086:
    return 1;
  case 26103:
    return 2;
  case 22097:
    return 3;
  case 27176:
    return 4;
  default:
    return 0;
  }
}

int EquipmentGradeOf(int id, int &set) {
  struct Grade {
    int grade, set;
    std::vector<std::pair<int, int>> ranges;
  };
  static const Grade grades[] = {
      {1, 1, {{34481, 34488}, {34501, 34508}, {34521, 34528}, {34908, 34913}}},
      {2, 1, {{34541, 34548}, {34561, 34568}, {34581, 34588}, {34914, 34919}}},
      {3, 1, {{34601, 34608}, {34621, 34628}, {34641, 34648}, {34920, 34925}}},
      {4, 2, {{34661, 34668}, {34681, 34688}, {34701, 34708}, {34926, 34931}}},
      {5, 2, {{34721, 34728}, {34741, 34748}, {34761, 34768}, {34932, 34937}}},
      {6, 2, {{34781, 34788}, {34801, 34808}, {34821, 34828}, {34938, 34943}}},
      {7, 3, {{34841, 34848}, {34861, 34868}, {34881, 34888}, {34944, 34949}}},
      {8, 3, {{34361, 34363}, {34381, 34383}, {34401, 34403}, {34421, 34423}, {34441, 34443}, {34461, 34463}}},
  };
  for (const Grade &g : grades)
    if (InGroupRanges(id, g.ranges)) {
      set = g.set;
      return g.grade;
    }
  set = 0;
  return 0;
}

// The gem level of a piece of equipment is its grade (1..8, 0 for anything
// that takes no stones); the out value is how many stones it takes: the
// table's maximum for the piece (the 32-bit field at 456), else its set
// kind.
int GemLevelOf(int id, int &level) {
  int set = 0;
  const int grade = EquipmentGradeOf(id, set);
  if (grade == 0 || id < 0 || id > 65535) {
    level = 0;
    return 0;
  }
  const int32_t room = ItemRecordOf(static_cast<uint16_t>(id)).listedGrade();
  level = room > 0 ? room : set;
  return grade;
}

int IsGemItem(int) { return 0; }

int IndexOfItemName(std::string_view name) {
  const ItemTable &t = Table();
  for (int i = t.count; i >= 1; --i)
    if (t.records[static_cast<std::size_t>(i)].name() == name)
      return i;
  return 0;
}

bool RefuseActivatedItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  // The timed items, whose use value stands at 1000 until the item is
  // activated; all but two keep it as a 10-bit number.
  if (SpecialItemClassOf(itemId) != 1)
    return false;
  const int32_t useValue = itemId == 26098 || itemId == 26099 ? value : (value & 3) * 256 + extra;
  if (useValue == 1000)
    return false;
  PrintSystemLine("该物品已启用，无法执行此动作", 0);
  return true;
}

} // namespace zu
