#include "data/tables/zu_npctable.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "base/pstring.h"
#include "data/tables/zu_datafile.h"
#include "data/tables/zu_datakeys.h"
#include "data/tfilelog.h"
#include "res/tmainrole.h"

namespace zu {

std::unique_ptr<NpcTable> zu_NpcTable;
std::unique_ptr<NpcTable> zu_NpcTable2;
std::vector<uint16_t> zu_NpcIdIndex(65536);

namespace {

NpcTable &Main() {
  if (!zu_NpcTable)
    zu_NpcTable = std::make_unique<NpcTable>();
  return *zu_NpcTable;
}

NpcTable &Second() {
  if (!zu_NpcTable2)
    zu_NpcTable2 = std::make_unique<NpcTable>();
  return *zu_NpcTable2;
}

struct SchoolRow {
  int id;
  const char *name;
};

const std::array<SchoolRow, 17> kSchools{{
    {25, "逍遥派"},
    {36, "天山派"},
    {32, "唐门"},
    {26, "丐帮"},
    {33, "五毒教"},
    {21, "日月神教"},
    {22, "明教"},
    {10, "少林派"},
    {11, "武当派"},
    {12, "峨嵋派"},
    {15, "华山派"},
    {19, "恒山派"},
    {23, "全真教"},
    {27, "点苍派"},
    {14, "昆仑派"},
    {13, "青城派"},
    {101, "江湖武学"},
}};

const std::array<std::vector<uint16_t>, 17> kSchoolItems{{
    {24064, 24116},
    {24067, 24119},
    {24069, 24121},
    {24070, 24122, 24127},
    {24068, 24120},
    {24108, 24123},
    {24109, 24124},
    {24060, 24112},
    {24061, 24113},
    {24062, 24114},
    {24065, 24117},
    {24066, 24118},
    {24063, 24115},
    {24110, 24125},
    {24111, 24126},
    {24128, 24129},
    {},
}};

// Why a record's bytes cannot be an NPC (null when they can). Names are
// drawn over the NPC's head, so a name must be GBK text: no control bytes,
// every lead byte followed by a trail byte (a lead byte cut by the field's
// end is let be). `nameFrom` skips the second file's extra leading byte.
const char *NpcRecordFault(const NpcTableRecord &r, std::size_t nameFrom) {
  if (r.id() == 0)
    return "no id";
  const std::size_t length = r.u8(2);
  if (length > 20)
    return "a name longer than its field";
  for (std::size_t k = nameFrom; k < length; ++k) {
    const uint8_t c = r.u8(3 + k);
    if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xFF)
      return "a name that is not text";
    if (IsGbkLead(c) && k + 1 < length) {
      const uint8_t t = r.u8(3 + ++k);
      if (t < 0x40 || t == 0x7F || t == 0xFF)
        return "a name that is not text";
    }
  }
  // A fighter starts its battles with a life between none and its maximum.
  const int32_t life = r.i32(29), maxLife = r.i32(37);
  if (life < 0 || maxLife < 0 || life > maxLife)
    return "a life outside 0 to its maximum";
  return nullptr;
}

} // namespace

std::string NpcRecordSourceText(int index) {
  const NpcTable &t = Main();
  if (index < 0 || index >= kNpcTableSlots)
    return Format("NPC table record %d", index);
  const NpcRecordSource &s = t.sources[static_cast<std::size_t>(index)];
  const int id = t.records[static_cast<std::size_t>(index)].id();
  if (s.digit == 0)
    return Format("NPC table record %d (NPC %d)", index, id);
  return Format("Dat\\Npc%d.Dat record %d (NPC %d)", static_cast<int>(s.digit), static_cast<int>(s.record), id);
}

void LoadNpcTableFrom(int kind, std::string_view file) {
  const bool made = !(kind == 2 ? zu_NpcTable2 : zu_NpcTable);
  NpcTable &t = kind == 2 ? Second() : Main();
  const std::string shown = kind == 2 ? "Dat\\Npc4.Dat" : "Dat\\Npc3.Dat";
  // A load starts from a fresh block of empty slots (a table made now has
  // one). Clearing the old one slot by slot would read every page of it,
  // and a page read becomes resident: the slots no record is loaded into
  // must stay untouched to take no memory.
  if (!made)
    t.records = decltype(t.records)(kNpcTableSlots);
  std::fill(t.sources.begin(), t.sources.end(), NpcRecordSource{});
  if (file.size() % NpcTableRecord::kSize != 0)
    WriteErrorLog(Format("%s is damaged: its %d bytes end in a cut record, which is left out", shown.c_str(),
                         static_cast<int>(file.size())));
  std::size_t whole = std::min<std::size_t>(file.size() / NpcTableRecord::kSize, kNpcTableSlots);
  for (std::size_t i = 0; i < whole; ++i)
    t.records[i].assign(file.data() + i * NpcTableRecord::kSize);
  const int last = whole > 0 ? static_cast<int>(whole) - 1 : 0;
  for (int i = 1; i <= last; ++i)
    ApplyRecordScramble(t.records[static_cast<std::size_t>(i)].raw.data(), NpcTableRecord::kSize, NpcRecordSwaps(),
                        NpcRecordMasks());
  // Damaged bytes are not taken for NPCs (the files hold no checksum): a
  // record that fails its own checks is named with its number and left
  // out, and so, in the first file, which the search needs in ascending id
  // order, is a record out of that order (one whose id is not above the
  // last kept one, or a lone id above the record after it). The first few
  // are named one by one, then one line counts them all.
  constexpr int kNamedFaults = 16;
  const bool ordered = kind != 2;
  const uint8_t digit = kind == 2 ? 4 : 3;
  int kept = 0, broken = 0;
  int lastId = 0;
  for (int i = 1; i <= last; ++i) {
    const NpcTableRecord &r = t.records[static_cast<std::size_t>(i)];
    const char *fault = NpcRecordFault(r, kind == 2 ? 1 : 0);
    if (!fault && ordered) {
      const uint16_t next = i < last ? t.records[static_cast<std::size_t>(i + 1)].id() : 0;
      if (!(r.id() > lastId && (i == last || next <= lastId || r.id() < next)))
        fault = "out of the file's id order";
    }
    if (fault) {
      if (++broken <= kNamedFaults)
        WriteErrorLog(
            Format("%s record %d (NPC %d) is left out: %s", shown.c_str(), i, static_cast<int>(r.id()), fault));
      continue;
    }
    if (ordered)
      lastId = r.id();
    ++kept;
    t.sources[static_cast<std::size_t>(kept)] = NpcRecordSource{digit, static_cast<uint16_t>(i)};
    t.records[static_cast<std::size_t>(kept)] = r;
  }
  for (int i = kept + 1; i <= last; ++i)
    t.records[static_cast<std::size_t>(i)].clear();
  if (broken > 0)
    WriteErrorLog(Format("%s is damaged: %d records fail their checks and are left out", shown.c_str(), broken));
  t.count = static_cast<uint16_t>(kept);
  if (kind == 2)
    for (int i = 1; i <= t.count; ++i) {
      // Names of the second file carry one extra leading byte.
      NpcTableRecord &r = t.records[static_cast<std::size_t>(i)];
      std::string name = r.name();
      r.setShortString(2, 20, name.empty() ? name : name.substr(1));
    }
}

void MergeNpcTables() {
  NpcTable &m = Main();
  const NpcTable &s = Second();
  for (int k = 1; k <= s.count; ++k) {
    const NpcTableRecord &r = s.records[static_cast<std::size_t>(k)];
    int i = 1;
    while (i <= m.count && m.records[static_cast<std::size_t>(i)].id() < r.id())
      ++i;
    if (i <= m.count && m.records[static_cast<std::size_t>(i)].id() == r.id()) {
      m.records[static_cast<std::size_t>(i)] = r;
      m.sources[static_cast<std::size_t>(i)] = s.sources[static_cast<std::size_t>(k)];
      continue;
    }
    // The merge never grows the table past its last slot.
    if (m.count + 1 >= kNpcTableSlots)
      continue;
    std::move_backward(m.records.begin() + i, m.records.begin() + m.count + 1, m.records.begin() + m.count + 2);
    std::move_backward(m.sources.begin() + i, m.sources.begin() + m.count + 1, m.sources.begin() + m.count + 2);
    m.records[static_cast<std::size_t>(i)] = r;
    m.sources[static_cast<std::size_t>(i)] = s.sources[static_cast<std::size_t>(k)];
    ++m.count;
  }
}

void LoadNpcTable(int kind, const std::string &dataRoot) {
  const char *digit = kind == 2 ? "4" : "3";
  std::string name = std::string("Npc") + digit + ".Dat";
  auto file = ReadDataFile(dataRoot, "Dat\\" + name);
  if (!file)
    file = ReadDataFile(".", name);
  if (!file) {
    ShowDataFileMessage(name + "档不存在");
  } else {
    LoadNpcTableFrom(kind, *file);
  }
  if (kind == 0) {
    LoadNpcTable(2, dataRoot);
    MergeNpcTables();
  }
}

bool NpcRecordFigureHeld(int index, const char *consequence) {
  // Slot 0 holds the file's first record, never an NPC: nothing to name.
  if (!zu_NpcTable || index <= 0 || index >= kNpcTableSlots)
    return true;
  const NpcTableRecord &r = zu_NpcTable->records[static_cast<std::size_t>(index)];
  const uint16_t figure = r.figure();
  if (figure == 0 || !mainrole || mainrole->HoldsFigure(figure))
    return true;
  // Named once per NPC and figure, however often the NPC is met (at most
  // one entry per record of the tables).
  static std::set<uint32_t> named;
  if (named.insert(uint32_t{r.id()} << 16 | figure).second) {
    WriteErrorLog(Format("%s names figure %d, which no figure package holds: %s", NpcRecordSourceText(index).c_str(),
                         static_cast<int>(figure), consequence));
  }
  return false;
}

const NpcTableRecord *NpcRecordAtRow(int32_t row) {
  if (!zu_NpcTable || row < 0 || row >= static_cast<int32_t>(zu_NpcTable->records.size()))
    return nullptr;
  return &zu_NpcTable->records[static_cast<std::size_t>(row)];
}

const NpcTableRecord &NpcRecordAtRowOrEmpty(int32_t row) {
  static const NpcTableRecord empty;
  const NpcTableRecord *r = NpcRecordAtRow(row);
  return r ? *r : empty;
}

bool FindNpcIndex(uint16_t npcId, int &index) {
  const NpcTable &t = Main();
  int low = 1, high = t.count; // record 0 is the file's first record, never an NPC
  auto idAt = [&](int i) { return t.records[static_cast<std::size_t>(i)].id(); };
  while (high - low >= 14) {
    int middle = low + (high - low) / 2;
    uint16_t id = idAt(middle);
    if (id < npcId)
      low = middle + 1;
    else if (id > npcId)
      high = middle - 1;
    else {
      index = middle;
      return true;
    }
  }
  for (int i = low; i <= high; ++i)
    if (idAt(i) == npcId) {
      index = i;
      return true;
    }
  index = 0;
  return false;
}

void BuildNpcIndex() {
  const NpcTable &t = Main();
  std::fill(zu_NpcIdIndex.begin(), zu_NpcIdIndex.end(), 0);
  for (int i = 1; i <= t.count; ++i)
    zu_NpcIdIndex[t.records[static_cast<std::size_t>(i)].id()] = static_cast<uint16_t>(i);
}

int SchoolIndexOf(int schoolId) {
  if (schoolId == 0)
    return 0;
  for (std::size_t i = 0; i < kSchools.size(); ++i)
    if (kSchools[i].id == schoolId)
      return static_cast<int>(i) + 1;
  return 0;
}

void SchoolNameOf(int schoolId, std::string &name) { name = SchoolNameOf(schoolId); }

std::string SchoolNameAtRow(int row) {
  if (row < 1 || row > static_cast<int>(kSchools.size()))
    return std::string();
  return kSchools[static_cast<std::size_t>(row - 1)].name;
}

std::string SchoolNameOf(int schoolId) {
  int row = SchoolIndexOf(schoolId);
  return row == 0 ? std::string() : std::string(kSchools[static_cast<std::size_t>(row - 1)].name);
}

std::string SpecialSchoolTitle(int schoolId, int position, bool secondHalf) {
  static const std::array<const char *, 7> kTitles{"掌门",     "副掌门",   "护法长老", "传功长老",
                                                   "执法长老", "首席弟子", "护山使者"};
  static const std::array<const char *, 7> kSecondTitles{"掌门师太", "副掌门师太", "护法师太", "传功师太",
                                                         "执法师太", "首席女弟子", "护山女使"};
  if (position < 1 || position > 7 || schoolId == 101 || SchoolIndexOf(schoolId) == 0)
    return {};
  const bool twoHalves = schoolId == 19 || schoolId == 33 || schoolId == 36;
  return (twoHalves && secondHalf ? kSecondTitles : kTitles)[static_cast<std::size_t>(position - 1)];
}

bool IsSchoolItem(uint16_t itemId) {
  if (itemId == 0)
    return false;
  for (const auto &list : kSchoolItems)
    if (std::find(list.begin(), list.end(), itemId) != list.end())
      return true;
  return false;
}

int LevelBracketOf(int value) {
  if (value <= 0 || value > 400)
    return 0;
  return (value - 1) / 100 + 1;
}

bool IsExcludedManual(int id) {
  switch (id) {
  case 57003:
  case 57027:
  case 57031:
  case 57032:
  case 57034:
  case 57035:
  case 57037:
  case 57038:
  case 57039:
  case 57055:
  case 57056:
  case 57057:
  case 57058:
  case 57059:
  case 57060:
  case 57087:
  case 57088:
  case 57089:
  case 57092:
  case 57093:
  case 57113:
  case 57122:
  case 57130:
  case 57137:
  case 57159:
  case 57160:
  case 57163:
    return true;
  default:
    return false;
  }
}

uint16_t SynthesisProductOf(int id) {
  // Runs of consecutive ids whose products are consecutive too.
  if (id >= 33624 && id <= 33635)
    return static_cast<uint16_t>(id + 23618);
  if (id >= 33788 && id <= 33813)
    return static_cast<uint16_t>(id + 23467);
  if (id >= 57862 && id <= 57891)
    return static_cast<uint16_t>(id - 664);
  static const std::map<int, uint16_t> single = [] {
    std::map<int, uint16_t> m{{33553, 57237}, {33554, 57238}, {33555, 57239},
                              {33556, 57240}, {33557, 57241}, {33742, 57254}};
    // Manuals 57701.. in order, each with its product; 57857 and 57861 have none.
    static const uint16_t products[] = {
        57001, 57004, 57007, 57008, 57009, 57010, 57011, 57012, 57013, 57014, 57015, 57016, 57017, 57018, 57021,
        57022, 57023, 57024, 57025, 57026, 57040, 57043, 57045, 57046, 57048, 57049, 57051, 57052, 57053, 57062,
        57065, 57066, 57068, 57069, 57071, 57074, 57169, 57075, 57076, 57077, 57078, 57079, 57080, 57081, 57082,
        57084, 57085, 57086, 57094, 57095, 57097, 57098, 57101, 57102, 57104, 57105, 57106, 57107, 57108, 57111,
        57112, 57114, 57115, 57116, 57117, 57119, 57120, 57121, 57123, 57170, 57171, 57172, 57124, 57125, 57126,
        57127, 57128, 57131, 57132, 57133, 57134, 57136, 57138, 57140, 57141, 57143, 57144, 57145, 57146, 57147,
        57148, 57150, 57152, 57153, 57154, 57155, 57156, 57158, 57161, 57162, 57164, 57165, 57168, 57002, 57005,
        57006, 57019, 57020, 57028, 57029, 57030, 57033, 57036, 57041, 57042, 57044, 57047, 57050, 57064, 57067,
        57070, 57072, 57073, 57090, 57091, 57173, 57096, 57103, 57109, 57110, 57174, 57175, 57176, 57177, 57178,
        57129, 57139, 57142, 57149, 57179, 57180, 57181, 57182, 57183, 57184, 57185, 57186, 57187, 57188, 57189,
        57190, 57191, 57192, 57193, 57151, 57157, 0,     57194, 57195, 57196, 0,
    };
    int manual = 57701;
    for (uint16_t p : products) {
      if (p != 0)
        m[manual] = p;
      ++manual;
    }
    for (int k = 0; k < 9; ++k)
      m[57892 + k] = static_cast<uint16_t>(57228 + k);
    return m;
  }();
  auto it = single.find(id);
  return it == single.end() ? 0 : it->second;
}

bool InRange1To9(int value) { return value >= 1 && value <= 9; }

uint16_t WordValue(int value) { return static_cast<uint16_t>(value); }

} // namespace zu
