#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "base/le.h"
#include "data/tables/zu_datakeys.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "support/trace_capture.h"

using namespace zu;

namespace {

// A scrambled item record as it stands in an item file.
std::string ItemFileRecord(uint16_t id, const std::string &name, uint8_t storageClass = 0) {
  ItemTableRecord r;
  r.setShortString(0, 129, name);
  r.setU16(130, id);
  r.setU8(176, storageClass);
  r.setShortString(193, 255, name + " description");
  ApplyRecordScramble(r.raw.data(), r.raw.size(), ItemRecordSwaps(), ItemRecordMasks());
  return std::string(r.raw.begin(), r.raw.end());
}

std::string NpcFileRecord(uint16_t id, const std::string &name, int32_t life = 0, int32_t maxLife = 0) {
  NpcTableRecord r;
  r.setU16(0, id);
  r.setShortString(2, 20, name);
  r.setI32(29, life);
  r.setI32(37, maxLife);
  ApplyRecordScramble(r.raw.data(), r.raw.size(), NpcRecordSwaps(), NpcRecordMasks());
  return std::string(r.raw.begin(), r.raw.end());
}

} // namespace

TEST(ItemTable, LaterFileOverridesAndPlaceholderStaysBlank) {
  std::string item3 = ItemFileRecord(1, "placeholder") + ItemFileRecord(100, "sword") + ItemFileRecord(50042, "bag", 1);
  std::string item4 = ItemFileRecord(100, "better sword") + ItemFileRecord(200, "");
  LoadItemTableFrom(item3, item4, "");
  BuildItemIndex();

  EXPECT_EQ(ItemRecordOf(100).name(), "better sword");
  EXPECT_EQ(ItemRecordOf(100).description(), "better sword description");
  EXPECT_EQ(ItemRecordOf(50042).storageClass(), 4);
  // The first record of the first file is reached by no id and is blank.
  EXPECT_EQ(ItemIndexOf(1), 0);
  int index = -1;
  EXPECT_EQ(ItemRecordOf(9999, index).name(), "");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(ItemRecordAt(0).id(), 0);
  // Four file records reach indexes 1..4; the built-in records follow.
  EXPECT_EQ(zu_ItemTable->count, 7);
  EXPECT_EQ(ItemRecordOf(48036).name(), "江湖追杀令");
  EXPECT_EQ(ItemRecordOf(23052).pictureName(), "g1743");
  const ItemTableRecord &third = ItemRecordOf(63057);
  EXPECT_EQ(third.description(), third.name());
  EXPECT_EQ(third.storageClass(), 4);
  EXPECT_EQ(IndexOfItemName("sword"), 1);
  EXPECT_EQ(IndexOfItemName("nothing"), 0);
  EXPECT_THROW(ItemRecordAt(30001), ERangeError);
}

// Damaged bytes are not taken for items: a record whose name runs past its
// field is left out, and so is a cut record at the end; the error log
// names the file.
TEST(ItemTable, RecordsFailingTheirChecksAreLeftOutAndNamed) {
  zu::test::TraceCapture trace;
  ItemTableRecord bad;
  bad.setU16(130, 300);
  bad.setU8(0, 200); // a name longer than its 129 bytes
  ApplyRecordScramble(bad.raw.data(), bad.raw.size(), ItemRecordSwaps(), ItemRecordMasks());
  const std::string item3 = ItemFileRecord(1, "placeholder") + ItemFileRecord(100, "sword") +
                            std::string(bad.raw.begin(), bad.raw.end()) + ItemFileRecord(200, "cut").substr(0, 40);
  LoadItemTableFrom(item3, ItemFileRecord(400, "shield"), "");
  BuildItemIndex();
  EXPECT_EQ(ItemRecordOf(100).name(), "sword");
  EXPECT_EQ(ItemIndexOf(300), 0);
  EXPECT_EQ(ItemRecordOf(400).name(), "shield");
  const std::string errors = trace.Errors();
  EXPECT_NE(errors.find("Dat\\Item3.dat is damaged: 1 records fail their checks"), std::string::npos) << errors;
  EXPECT_NE(errors.find("Dat\\Item3.dat is damaged: its 1738 bytes end in a cut record"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Item4"), std::string::npos) << errors;
}

// A file overwritten with zeros passes every record's own check (its
// records unscramble to nameless items), so the file as a whole is named:
// nothing in it names an item.
TEST(ItemTable, AFileWithoutOneNamedRecordIsNamedDamaged) {
  zu::test::TraceCapture trace;
  LoadItemTableFrom(std::string(4 * ItemTableRecord::kSize, '\0'), ItemFileRecord(400, "shield"), "");
  BuildItemIndex();
  EXPECT_EQ(ItemRecordOf(400).name(), "shield");
  const std::string errors = trace.Errors();
  EXPECT_NE(errors.find("Dat\\Item3.dat is damaged: none of its 3 records names an item"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Item4"), std::string::npos) << errors;
}

TEST(ItemTable, EmptyAndOversizedFiles) {
  LoadItemTableFrom("", "", "");
  BuildItemIndex();
  EXPECT_EQ(zu_ItemTable->count, 3);
  EXPECT_EQ(ItemIndexOf(48036), 1);
  EXPECT_EQ(ItemRecordAt(0).name(), "");

  // More file records than fit: the built-in records still find room.
  std::string big;
  for (int i = 0; i < kItemTableSlots + 5; ++i)
    big += ItemFileRecord(static_cast<uint16_t>(i % 60000 + 1), "x");
  LoadItemTableFrom(big, "", "");
  EXPECT_EQ(zu_ItemTable->count, 30000);
  EXPECT_EQ(ItemRecordAt(30000).id(), 63057);
}

TEST(ItemTable, SuitStonesStopAtIdZeroAndSecondTableStartsEmpty) {
  std::string stones(65 * 3, '\0');
  SetU16LE(&stones[0], 700);
  SetU16LE(&stones[65], 701);
  LoadItemTableFrom("", "", stones);
  EXPECT_EQ(FindSuitStone(701), 2);
  EXPECT_EQ(FindSuitStone(0), -1);
  EXPECT_EQ(FindSuitEntry(700), -1);
  SuitEntryRecord e;
  e.setU16(0, 700);
  ASSERT_TRUE(AddSuitEntry(e));
  EXPECT_EQ(FindSuitEntry(700), 1);
}

TEST(ItemTable, FixedClassifications) {
  struct Case {
    int id, cls, order, grade, set;
  } cases[] = {
      {11178, 1, 0, 0, 0},  {11185, -1, 0, 0, 0}, {11186, 2, 0, 0, 0},  {11184, 3, 0, 0, 0},
      {61855, 4, 0, 0, 0},  {44120, 5, 0, 0, 0},  {25086, 6, 1, 0, 0},  {27176, 6, 4, 0, 0},
      {34481, -1, 0, 1, 1}, {34949, -1, 0, 7, 3}, {34463, -1, 0, 8, 3}, {34489, -1, 0, 0, 0},
  };
  for (const auto &c : cases) {
    int set = -1;
    EXPECT_EQ(SpecialItemClassOf(c.id), c.cls) << c.id;
    EXPECT_EQ(SpecialItemOrderOf(c.id), c.order) << c.id;
    EXPECT_EQ(EquipmentGradeOf(c.id, set), c.grade) << c.id;
    EXPECT_EQ(set, c.set) << c.id;
  }
  int level = 9;
  EXPECT_EQ(GemLevelOf(44120, level), 0);
  EXPECT_EQ(level, 0);
}

TEST(NpcTable, SecondFileMergesInIdOrder) {
  std::string npc3 = NpcFileRecord(0, "") + NpcFileRecord(10, "a") + NpcFileRecord(30, "c") + NpcFileRecord(50, "e");
  // Names of the second file carry one extra leading byte.
  std::string npc4 = NpcFileRecord(0, "") + NpcFileRecord(30, "#C") + NpcFileRecord(20, "#b") +
                     NpcFileRecord(60, "#f") + NpcFileRecord(5, "#z");
  LoadNpcTableFrom(0, npc3);
  LoadNpcTableFrom(2, npc4);
  MergeNpcTables();
  const NpcTable &t = *zu_NpcTable;
  ASSERT_EQ(t.count, 6);
  const uint16_t ids[] = {5, 10, 20, 30, 50, 60};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(t.records[static_cast<std::size_t>(i + 1)].id(), ids[i]);
  EXPECT_EQ(t.records[4].name(), "C");
  int index = -1;
  ASSERT_TRUE(FindNpcIndex(20, index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(FindNpcIndex(40, index));
}

// A second load over a shorter file leaves nothing of the first one's
// records, however the slots were filled.
TEST(NpcTable, ALoadClearsWhatTheLoadBeforeLeft) {
  LoadNpcTableFrom(0, NpcFileRecord(0, "") + NpcFileRecord(10, "a") + NpcFileRecord(30, "c") + NpcFileRecord(50, "e"));
  zu_NpcTable->records[9000].setU16(0, 77); // a slot no file reaches
  LoadNpcTableFrom(0, NpcFileRecord(0, "") + NpcFileRecord(20, "b"));
  const NpcTable &t = *zu_NpcTable;
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(t.records[1].id(), 20);
  for (std::size_t i : {2u, 3u, 9000u})
    EXPECT_TRUE(std::all_of(t.records[i].raw.begin(), t.records[i].raw.end(), [](uint8_t b) { return b == 0; })) << i;
  int index = -1;
  EXPECT_FALSE(FindNpcIndex(30, index));
}

// The file's first record is no NPC: whatever id its bytes read as, the
// search finds the NPC's own record.
TEST(NpcTable, TheFilesFirstRecordIsNeverFound) {
  LoadNpcTableFrom(0, NpcFileRecord(0, "") + NpcFileRecord(10, "a") + NpcFileRecord(30, "c"));
  zu_NpcTable->records[0] = zu_NpcTable->records[2];
  int index = -1;
  ASSERT_TRUE(FindNpcIndex(30, index));
  EXPECT_EQ(index, 2);
}

// A row outside the table, or any row while no table is loaded, has no
// record; the empty-record form reads it as zeros.
TEST(NpcTable, ARowOutsideTheTableHasNoRecord) {
  LoadNpcTableFrom(0, NpcFileRecord(0, "") + NpcFileRecord(10, "a"));
  const int32_t slots = static_cast<int32_t>(zu_NpcTable->records.size());
  ASSERT_NE(NpcRecordAtRow(1), nullptr);
  EXPECT_EQ(NpcRecordAtRow(1)->id(), 10);
  EXPECT_EQ(&NpcRecordAtRowOrEmpty(1), NpcRecordAtRow(1));
  EXPECT_EQ(NpcRecordAtRow(slots - 1), &zu_NpcTable->records.back());
  for (int32_t row : {-1, slots}) {
    EXPECT_EQ(NpcRecordAtRow(row), nullptr) << row;
    EXPECT_EQ(NpcRecordAtRowOrEmpty(row).id(), 0) << row;
  }
  std::unique_ptr<NpcTable> kept = std::move(zu_NpcTable);
  EXPECT_EQ(NpcRecordAtRow(1), nullptr);
  EXPECT_EQ(NpcRecordAtRowOrEmpty(1).id(), 0);
  zu_NpcTable = std::move(kept);
}

// Damaged NPC files: what fails a record's checks is left out, the rest
// stays searchable, and the error log names the file once per kind of
// damage. A zeroed file descrambles into records of one repeated id whose
// life is above its maximum.
TEST(NpcTable, DamagedRecordsAreLeftOutAndNamed) {
  NpcTableRecord longName;
  longName.setU16(0, 25);
  longName.setU8(2, 60); // a name longer than its 20 bytes
  ApplyRecordScramble(longName.raw.data(), longName.raw.size(), NpcRecordSwaps(), NpcRecordMasks());
  const std::string longNameRecord(longName.raw.begin(), longName.raw.end());
  const std::string head = NpcFileRecord(0, "");
  struct Case {
    const char *what;
    std::string file;
    std::vector<uint16_t> ids; // what the table keeps, in order
    const char *logged;        // empty: nothing logged
  } cases[] = {
      {"whole", head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b") + NpcFileRecord(30, "c"), {10, 20, 30}, ""},
      {"cut",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b").substr(0, 100),
       {10},
       "Dat\\Npc3.Dat is damaged: its 574 bytes end in a cut record"},
      {"long name",
       head + NpcFileRecord(10, "a") + longNameRecord + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat is damaged: 1 records fail their checks"},
      {"no id",
       head + NpcFileRecord(10, "a") + NpcFileRecord(0, "x") + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat is damaged: 1 records fail their checks"},
      {"an id too high",
       head + NpcFileRecord(10, "a") + NpcFileRecord(9000, "b") + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat is damaged: 1 records fail their checks"},
      {"an id too low",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b") + NpcFileRecord(4, "x") + NpcFileRecord(30, "c"),
       {10, 20, 30},
       "Dat\\Npc3.Dat is damaged: 1 records fail their checks"},
      {"a name that is not text",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b\x01\x02") + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat record 2 (NPC 20) is left out: a name that is not text"},
      {"a lead byte without its trail",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "\xB0\x0A\xB0\xA1") + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat record 2 (NPC 20) is left out: a name that is not text"},
      {"Chinese names and a character cut by the field",
       head + NpcFileRecord(10, "武馆教头") + NpcFileRecord(20, "aaaaaaaaaaaaaaaaaaa\xB0"),
       {10, 20},
       ""},
      {"a fighter", head + NpcFileRecord(10, "a", 300, 300) + NpcFileRecord(20, "b", 0, 50), {10, 20}, ""},
      // Bits flipped in the life fields: a life above its maximum, a
      // maximum turned negative.
      {"a life above its maximum",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b", 300 | 0x10000, 300) + NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat record 2 (NPC 20) is left out: a life outside 0 to its maximum"},
      {"a negative maximum life",
       head + NpcFileRecord(10, "a") + NpcFileRecord(20, "b", 0, static_cast<int32_t>(0x8000012Cu)) +
           NpcFileRecord(30, "c"),
       {10, 30},
       "Dat\\Npc3.Dat record 2 (NPC 20) is left out: a life outside 0 to its maximum"},
      {"zeroed",
       std::string(4 * NpcTableRecord::kSize, '\0'),
       {},
       "Dat\\Npc3.Dat is damaged: 3 records fail their checks"},
  };
  for (const Case &c : cases) {
    zu::test::TraceCapture trace;
    LoadNpcTableFrom(1, c.file);
    const NpcTable &t = *zu_NpcTable;
    std::vector<uint16_t> ids;
    for (int i = 1; i <= t.count; ++i)
      ids.push_back(t.records[static_cast<std::size_t>(i)].id());
    EXPECT_EQ(ids, c.ids) << c.what;
    for (uint16_t id : c.ids) {
      int index = 0;
      EXPECT_TRUE(FindNpcIndex(id, index)) << c.what << " " << id;
    }
    const std::string errors = trace.Errors();
    if (*c.logged)
      EXPECT_NE(errors.find(c.logged), std::string::npos) << c.what << ": " << errors;
    else
      EXPECT_EQ(errors.find("Npc3"), std::string::npos) << c.what << ": " << errors;
  }
  // The second file keeps its own order (the merge sorts it in) but not a
  // record that fails its checks.
  zu::test::TraceCapture trace;
  LoadNpcTableFrom(2, head + NpcFileRecord(30, "#c") + longNameRecord + NpcFileRecord(20, "#b"));
  ASSERT_EQ(zu_NpcTable2->count, 2);
  EXPECT_EQ(zu_NpcTable2->records[1].name(), "c");
  EXPECT_EQ(zu_NpcTable2->records[2].id(), 20);
  EXPECT_NE(trace.Errors().find("Dat\\Npc4.Dat is damaged: 1 records fail"), std::string::npos) << trace.Errors();
  EXPECT_NE(trace.Errors().find("Dat\\Npc4.Dat record 2 (NPC 25) is left out: a name longer than its field"),
            std::string::npos)
      << trace.Errors();
}

// A slot of the merged table is named by the file and record it came from,
// after the merge has moved it.
TEST(NpcTable, MergedRecordsKeepTheirSource) {
  const std::string head = NpcFileRecord(0, "");
  LoadNpcTableFrom(1, head + NpcFileRecord(10, "a") + NpcFileRecord(30, "c"));
  LoadNpcTableFrom(2, head + NpcFileRecord(5, "#z") + NpcFileRecord(30, "#C") + NpcFileRecord(20, "#b"));
  MergeNpcTables();
  const std::vector<std::string> expected = {"Dat\\Npc4.Dat record 1 (NPC 5)", "Dat\\Npc3.Dat record 1 (NPC 10)",
                                             "Dat\\Npc4.Dat record 3 (NPC 20)", "Dat\\Npc4.Dat record 2 (NPC 30)"};
  ASSERT_EQ(zu_NpcTable->count, 4);
  for (int i = 1; i <= 4; ++i)
    EXPECT_EQ(NpcRecordSourceText(i), expected[static_cast<std::size_t>(i - 1)]);
}

TEST(NpcTable, BinarySearchOverALargeTable) {
  std::string file = NpcFileRecord(0, "");
  for (int i = 1; i <= 500; ++i)
    file += NpcFileRecord(static_cast<uint16_t>(i * 3), "n");
  LoadNpcTableFrom(1, file);
  for (int id : {3, 6, 300, 1497, 1500}) {
    int index = -1;
    ASSERT_TRUE(FindNpcIndex(static_cast<uint16_t>(id), index)) << id;
    EXPECT_EQ(index, id / 3);
  }
  int index = 0;
  EXPECT_FALSE(FindNpcIndex(301, index));
  EXPECT_FALSE(FindNpcIndex(1501, index));
}

TEST(FixedTables, SchoolsBracketsAndProducts) {
  EXPECT_EQ(SchoolIndexOf(0), 0);
  EXPECT_EQ(SchoolNameOf(0), "");
  EXPECT_EQ(SchoolIndexOf(26), 4);
  EXPECT_EQ(SchoolNameOf(10), "少林派");
  EXPECT_EQ(SchoolIndexOf(101), 17);
  EXPECT_TRUE(IsSchoolItem(24127));
  EXPECT_FALSE(IsSchoolItem(0));
  struct B {
    int v, want;
  } brackets[] = {{0, 0}, {1, 1}, {100, 1}, {101, 2}, {300, 3}, {301, 4}, {400, 4}, {401, 0}, {-5, 0}};
  for (auto b : brackets)
    EXPECT_EQ(LevelBracketOf(b.v), b.want) << b.v;
  struct P {
    int id;
    uint16_t product;
  } products[] = {{33553, 57237}, {33624, 57242}, {33635, 57253}, {33813, 57280}, {57701, 57001},
                  {57856, 57157}, {57857, 0},     {57861, 0},     {57862, 57198}, {57891, 57227},
                  {57900, 57236}, {57901, 0},     {33636, 0}};
  for (auto p : products)
    EXPECT_EQ(SynthesisProductOf(p.id), p.product) << p.id;
  EXPECT_TRUE(IsExcludedManual(57163));
  EXPECT_FALSE(IsExcludedManual(57036));
}
