// The NPC table (every NPC type from the two NPC files, merged and sorted by
// id) and the fixed tables built into the client: schools, level brackets,
// school items and the manual-synthesis ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/zero_pages.h"
#include "data/tables/zu_record.h"

namespace zu {

// One NPC record, 237 bytes as in the NPC files.
struct NpcTableRecord : FixedRecord<237> {
  uint16_t id() const { return u16(0); }
  std::string name() const { return shortString(2, 20); }
  int32_t threshold() const { return i32(73); }
  // The portrait number (picture "s" and the number; 0 none).
  uint16_t portrait() const { return u16(23); }
  // The figure (look) the sprite bank draws.
  uint16_t figure() const { return u16(25); }
  // The kind (10..37 and 52..54 carry a school title, 10..40 can be
  // attacked), the school and the name colour value (above 350 white,
  // below -350 cyan, else yellow).
  uint8_t kind() const { return u8(27); }
  uint8_t school() const { return u8(28); }
  int16_t nameColour() const { return static_cast<int16_t>(u16(41)); }
  // Stat value 0..14 from offset 93, 16 bits each.
  uint16_t stat(int i) const { return u16(93 + 2 * static_cast<std::size_t>(i)); }
};

constexpr int kNpcTableSlots = 10001; // indexes 0..10000

// Where a slot's record came from: the file's digit (3 or 4; 0 for a record
// not read from a file) and its record number there, so that a record
// found implausible later is named as it stands in its file.
struct NpcRecordSource {
  uint8_t digit = 0;
  uint16_t record = 0;
};

struct NpcTable {
  // 10,001 slots of which a data set fills a few hundred: the slots no
  // record was loaded into stay unwritten and take no memory.
  std::vector<NpcTableRecord, ZeroPagesAllocator<NpcTableRecord>> records =
      std::vector<NpcTableRecord, ZeroPagesAllocator<NpcTableRecord>>(kNpcTableSlots);
  std::vector<NpcRecordSource> sources = std::vector<NpcRecordSource>(kNpcTableSlots);
  uint16_t count = 0; // index of the last record
};

// The main table (file 3 merged with file 4) and the second table (file 4).
extern std::unique_ptr<NpcTable> zu_NpcTable;
extern std::unique_ptr<NpcTable> zu_NpcTable2;

// Kind 0 or 1 loads "Dat\Npc3.Dat" into the main table, kind 2 "Dat\Npc4.Dat"
// into the second; kind 0 then loads kind 2 and merges it. A missing file is
// reported with a message box and leaves that table empty.
void LoadNpcTable(int kind, const std::string &dataRoot);
// The same for one file's contents already in memory.
void LoadNpcTableFrom(int kind, std::string_view file);
// Merges the second table into the main table, keeping it sorted by id.
void MergeNpcTables();

// The file and record a main-table slot came from, for log lines
// ("Dat\Npc3.Dat record 7 (NPC 102)").
std::string NpcRecordSourceText(int index);

// True when the figure of main-table record `index` is none (0) or one a
// loaded figure package holds. The NPC files hold no checksum: a figure
// field with flipped bits names a figure no package holds, and whatever
// takes its figure from the record would draw nothing. Such a record is
// named in the error log once ("... names figure F, which no figure package
// holds"), with `consequence` saying what is left out. Index 0 (no record)
// and a client without its sprite bank answer true.
bool NpcRecordFigureHeld(int index, const char *consequence);

// Main-table record `row`: nullptr for a row outside the table or while no
// table is loaded.
const NpcTableRecord *NpcRecordAtRow(int32_t row);
// The same with an all-zero record in place of none, for readers whose
// fields then read as 0.
const NpcTableRecord &NpcRecordAtRowOrEmpty(int32_t row);

// The search over the main table: true and the index when found.
bool FindNpcIndex(uint16_t npcId, int &index);

// The 65,536-entry NPC id -> main-table index map (0 = none), built from the
// main table after loading.
extern std::vector<uint16_t> zu_NpcIdIndex;
void BuildNpcIndex();

int SchoolIndexOf(int schoolId);
void SchoolNameOf(int schoolId, std::string &name);
std::string SchoolNameOf(int schoolId);
// The name of row 1..17 of the school table, in its order; empty outside.
std::string SchoolNameAtRow(int row);
// The title of position j (1..7) among the officers of a special school;
// schools 19, 33 and 36 have a second seven for a shape with bit 7 set.
// Empty for school 101, for other schools and for positions outside.
std::string SpecialSchoolTitle(int schoolId, int position, bool secondHalf);
// True when some school list holds the item (entries of 0 never match).
bool IsSchoolItem(uint16_t itemId);

int LevelBracketOf(int value);
bool IsExcludedManual(int itemId);
uint16_t SynthesisProductOf(int itemId);
bool InRange1To9(int value);
uint16_t WordValue(int value);

} // namespace zu
