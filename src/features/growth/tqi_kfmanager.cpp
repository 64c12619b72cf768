#include "features/growth/tqi_kfmanager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_datafile.h"
#include "data/tfilelog.h"
#include "res/zu_file.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_KFManager> QI_KFManager;

namespace {

constexpr std::size_t kAtrSize = 77;
constexpr std::size_t kNameSize = 35;
constexpr std::size_t kNameRoom = 30;

float FloatAt(const char *p) {
  const uint32_t bits = GetU32LE(p);
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

int32_t DigitCount(int32_t id) {
  int32_t n = 1;
  for (int64_t v = id < 0 ? -static_cast<int64_t>(id) : id; v >= 10; v /= 10)
    ++n;
  return n;
}

// A table file: a 16-bit record count, then that many records of `size`
// bytes, each decoded into one entry (a decoder refuses a record by
// returning false); bytes after the last record are ignored. A file shorter
// than its count, or with a refused record, leaves the table empty, is
// named in the error log and gives false.
template <typename T, typename Decode>
bool ReadCountedTable(const char *file, const std::string &bytes, std::size_t size, std::vector<T> &table,
                      Decode decode) {
  table.clear();
  const std::size_t count = bytes.size() >= 2 ? GetU16LE(bytes.data()) : 0;
  if (bytes.size() < 2 || bytes.size() < 2 + count * size) {
    WriteErrorLog(std::string(file) + ": " + std::to_string(bytes.size()) + " bytes do not hold " +
                  std::to_string(count) + " records of " + std::to_string(size));
    return false;
  }
  table.resize(count);
  for (std::size_t i = 0; i < count; ++i)
    if (!decode(bytes.data() + 2 + i * size, table[i])) {
      WriteErrorLog(std::string(file) + ": record " + std::to_string(i) + " refused");
      table.clear();
      return false;
    }
  return true;
}

// The key of a 4- or 6-digit id in the name and attribute tables, -1 for
// any other id.
int32_t TableKey(int32_t id) {
  const int32_t digits = DigitCount(id);
  if (id < 0 || (digits != 4 && digits != 6))
    return -1;
  return id < 10000 ? id : id / 100;
}

// The key of a 5- or 7-digit id among the self-created arts, -1 for any
// other id.
int32_t CreatedKey(int32_t id) {
  const int32_t digits = DigitCount(id);
  if (id < 0 || (digits != 5 && digits != 7))
    return -1;
  return id <= 99999 ? id : id / 100;
}

// The fixed special moves by family (0..29): the place of the family's
// first name and how its move numbers (1..15) fold onto its names. Five
// names: moves s, s + 5 and s + 10 share one. Four names: the fifth move
// shares the fourth's. Three names (moves 1..9): s, s + 3 and s + 6 share
// one. One name: moves 1, 6 and 11.
enum class MoveFold : uint8_t { Five, Four, Three, One };
struct FixedMoveFamily {
  int16_t first;
  MoveFold fold;
};
constexpr FixedMoveFamily kFixedMoveFamilies[30] = {
    {0, MoveFold::Five},   {5, MoveFold::Five},   {10, MoveFold::Five},  {15, MoveFold::Five},  {20, MoveFold::Five},
    {25, MoveFold::Five},  {30, MoveFold::One},   {31, MoveFold::Five},  {36, MoveFold::Three}, {39, MoveFold::Five},
    {44, MoveFold::Five},  {49, MoveFold::Five},  {54, MoveFold::Five},  {59, MoveFold::Five},  {64, MoveFold::Five},
    {69, MoveFold::Five},  {74, MoveFold::Five},  {79, MoveFold::Five},  {84, MoveFold::Three}, {87, MoveFold::Five},
    {92, MoveFold::Five},  {97, MoveFold::Five},  {104, MoveFold::Five}, {109, MoveFold::Four}, {113, MoveFold::Four},
    {117, MoveFold::Four}, {121, MoveFold::Four}, {125, MoveFold::Four}, {129, MoveFold::Four}, {133, MoveFold::Five},
};

struct ArtRange {
  int32_t lo, hi;
};

constexpr ArtRange kGroupA[] = {
    {1027, 1029}, {1039, 1040}, {1046, 1046}, {1106, 1112}, {1114, 1123}, {1202, 1204}, {1209, 1211}, {1521, 1521},
    {1601, 1609}, {1701, 1703}, {1801, 1802}, {2509, 2509}, {2601, 2602}, {2604, 2605}, {2607, 2610}, {2612, 2612},
    {2614, 2614}, {2616, 2617}, {2619, 2620}, {3502, 3504}, {3804, 3804}, {3806, 3811}, {3813, 3820}, {3822, 3826},
    {3831, 3831}, {3840, 3840}, {3844, 3857}, {3861, 3861}, {3866, 3866}, {3870, 3873}, {3875, 3879}, {3881, 3882},
    {3884, 3886}, {3889, 3890}, {3893, 3897}, {3905, 3906}, {3916, 3916}, {3923, 3923}, {3931, 3931}, {3942, 3942},
    {3960, 3962}, {3964, 3965}, {3984, 3989}, {5400, 5400}};
constexpr ArtRange kGroupB[] = {{1206, 1207}, {1401, 1401}, {1517, 1518}, {1901, 1903}, {1909, 1909}, {2103, 2105},
                                {2206, 2206}, {2208, 2208}, {2303, 2307}, {2309, 2309}, {2401, 2402}, {2405, 2405},
                                {3205, 3205}, {3308, 3308}, {3800, 3800}, {3868, 3868}, {3874, 3874}, {3898, 3898}};
constexpr int32_t kGroupC[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2225, 2311, 2514, 2623, 3207, 3314, 3613};

template <std::size_t N> bool InRanges(const ArtRange (&ranges)[N], int32_t art) {
  for (const ArtRange &r : ranges)
    if (art >= r.lo && art <= r.hi)
      return true;
  return false;
}

// The stage ladder of an art: stage 1 below the first threshold, one more
// every step, never above the last stage. A zero first threshold means the
// art has a single stage.
struct StageLadder {
  int32_t first = 0, step = 1, last = 1;
};

int32_t Climb(const StageLadder &l, int32_t level) {
  if (l.first == 0 || level < l.first)
    return 1;
  return std::min(2 + (level - l.first) / l.step, l.last);
}

// The own variant's thresholds lie ten levels below those of the variant
// at a given level (started tens against full tens), except for the two-stage
// arts of the third group and art 4071.
int32_t StageOf(int32_t art, int32_t level, bool own) {
  const int32_t shift = own ? 0 : 10;
  if (level == 0)
    level = 1;
  if (InRanges(kGroupA, art))
    return Climb({40 + shift, 30, 3}, level);
  if (art == 2709) // the second group's ladder with a sixth stage
    return level >= 90 + shift ? 6 : Climb({20 + shift, 20, 5}, level);
  if (InRanges(kGroupB, art))
    return Climb({20 + shift, 20, 5}, level);
  if (!own && art == 2618)
    return Climb({60, 1, 2}, level);
  for (int32_t c : kGroupC)
    if (art == c)
      return Climb({50, 1, 2}, level);
  if (own ? art == 2618 : art == 1335)
    return Climb({50, 1, 2}, level);
  switch (art) {
  case 1511:
  case 3703:
    return Climb({10 + shift, 10, 8}, level);
  case 1022:
    return Climb({10 + shift, 10, 18}, level);
  case 2308:
    return Climb({10 + shift, 10, 7}, level);
  case 4071:
    return Climb({101, 1, 2}, level);
  default:
    return 1;
  }
}

} // namespace

int32_t TQI_KFManager::GetOwnSkillLevel(int32_t id) { return zu_Role ? zu_Role->GetSkillLevel(id) : 0; }

int32_t TQI_KFManager::GetOwnArtStage(int32_t art) { return StageOf(art, GetOwnSkillLevel(art), true); }

int32_t TQI_KFManager::GetArtStageAtLevel(int32_t art, int32_t level) {
  return StageOf(art > 9999 ? art / 100 : art, level, false);
}

TQI_KFManager::TQI_KFManager() {
  for (TKFEffectSlot &s : Slots)
    s = TKFEffectSlot{};
}

TQI_KFManager::~TQI_KFManager() = default;

bool TQI_KFManager::LoadAttrTable(const std::string &root) {
  Attrs.clear();
  const auto bytes = ReadDataFile(root, "dat\\KFAtr.dat");
  if (!bytes)
    return false;
  ReadAttrTable(*bytes);
  return true;
}

bool TQI_KFManager::ReadAttrTable(const std::string &bytes) {
  return ReadCountedTable("dat\\KFAtr.dat", bytes, kAtrSize, Attrs, [](const char *r, TKFAtrRec &a) {
    a.artId = static_cast<int32_t>(GetU32LE(r));
    a.aiByte = static_cast<uint8_t>(r[4]);
    for (int k = 0; k < 3; ++k)
      a.categories[k] = static_cast<uint8_t>(r[7 + k]);
    a.powerA = FloatAt(r + 28);
    a.powerB = FloatAt(r + 32);
    a.powerC = FloatAt(r + 36);
    a.commandValue = static_cast<int16_t>(GetU16LE(r + 64));
    a.type = static_cast<uint8_t>(r[72]);
    a.klass = static_cast<uint8_t>(r[73]);
    a.group = static_cast<uint8_t>(r[76]);
    return true;
  });
}

void TQI_KFManager::LoadNameTable(const std::string &root) {
  Names.clear();
  if (const auto bytes = ReadDataFile(root, "dat\\KFName.dat"))
    ReadNameTable(*bytes);
}

bool TQI_KFManager::ReadNameTable(const std::string &bytes) {
  return ReadCountedTable("dat\\KFName.dat", bytes, kNameSize, Names, [](const char *r, TKFNameRec &n) {
    n.artId = static_cast<int32_t>(GetU32LE(r));
    // The record has room for 30 bytes: a longer length is a damaged file.
    const std::size_t length = static_cast<uint8_t>(r[4]);
    if (length > kNameRoom)
      return false;
    n.name.assign(r + 5, length);
    return true;
  });
}

int32_t TQI_KFManager::FixedMoveIndex(int32_t id) {
  if (id < 550000 || id > 552999)
    return -1;
  const int32_t family = id / 100 - 5500;
  const int32_t s = id % 100;
  if (family == 21 && (s == 16 || s == 17)) // the family's two extra moves
    return 102 + (s - 16);
  if (s < 1 || s > 15)
    return -1;
  const FixedMoveFamily &f = kFixedMoveFamilies[family];
  const int32_t m = (s - 1) % 5;
  switch (f.fold) {
  case MoveFold::Five:
    return f.first + m;
  case MoveFold::Four:
    return f.first + std::min(m, 3);
  case MoveFold::Three:
    return s <= 9 ? f.first + (s - 1) % 3 : -1;
  case MoveFold::One:
    return m == 0 ? f.first : -1;
  }
  return -1;
}

std::string TQI_KFManager::GetFixedMoveName(int32_t id) const {
  const int32_t index = FixedMoveIndex(id);
  return index < 0 ? std::string() : FixedMoveNames[static_cast<std::size_t>(index)];
}

const TQI_KFManager::TCreatedArtRec *TQI_KFManager::FindCreatedArt(int32_t key) const {
  for (const TCreatedArtRec &a : SelfCreatedArts)
    if (key >= 0 && a.artId == key)
      return &a;
  return nullptr;
}

std::string TQI_KFManager::GetSkillName(int32_t id) const {
  if (const int32_t key = TableKey(id); key >= 0) {
    if (id >= 550000 && id <= 552999)
      return GetFixedMoveName(id);
    for (const TKFNameRec &n : Names)
      if (n.artId == key)
        return n.name;
    return std::string();
  }
  const TCreatedArtRec *a = FindCreatedArt(CreatedKey(id));
  return a ? a->name : std::string();
}

int32_t TQI_KFManager::TableAttrIndex(int32_t id) const {
  const int32_t key = TableKey(id);
  if (key >= 0)
    for (std::size_t i = 0; i < Attrs.size(); ++i)
      if (Attrs[i].artId == key)
        return static_cast<int32_t>(i);
  return -1;
}

int32_t TQI_KFManager::FindSkillAttrIndex(int32_t id) const {
  if (TableKey(id) >= 0)
    return TableAttrIndex(id);
  const TCreatedArtRec *a = FindCreatedArt(CreatedKey(id));
  return a ? a->category : -1;
}

const TKFAtrRec *TQI_KFManager::FindSkillAttr(int32_t id) const {
  const int32_t index = TableAttrIndex(id);
  return index < 0 ? nullptr : &Attrs[static_cast<std::size_t>(index)];
}

uint8_t TQI_KFManager::GetSkillGroup(int32_t id) const {
  if (TableKey(id) < 0)
    return 7;
  const TKFAtrRec *r = FindSkillAttr(id);
  return r ? r->group : 0;
}

uint8_t TQI_KFManager::GetSkillClass(int32_t id) const {
  if (TableKey(id) < 0)
    return 3;
  const TKFAtrRec *r = FindSkillAttr(id);
  return r ? r->klass : 0;
}

uint8_t TQI_KFManager::GetSkillType(int32_t id) const {
  const TKFAtrRec *r = FindSkillAttr(id);
  return r ? r->type : 0;
}

double TQI_KFManager::GetSkillPower(int32_t id, int32_t level) const {
  const TKFAtrRec *r = FindSkillAttr(id);
  return r ? r->powerA * std::pow(static_cast<double>(level), static_cast<double>(r->powerB)) + r->powerC : -1.0;
}

int32_t TQI_KFManager::GetCreatedArtCategory(int32_t id) const {
  const TCreatedArtRec *a = FindCreatedArt(id > 999999 ? id / 100 : id);
  return a ? a->category + 1 : 0;
}

bool TQI_KFManager::IsArtNameTaken(const std::string &name) const {
  return std::any_of(Names.begin(), Names.end(), [&](const TKFNameRec &n) { return n.name == name; }) ||
         std::any_of(SelfCreatedArts.begin(), SelfCreatedArts.end(),
                     [&](const TCreatedArtRec &a) { return a.name == name; });
}

TQI_KFManager::TCreatedArtRec TQI_KFManager::ReadCreatedArtRecord(const std::string &record) {
  if (record.size() < kCreatedArtRecordSize)
    throw ERangeError("created-art record of " + std::to_string(record.size()) + " bytes");
  const auto byte = [&](std::size_t at) { return static_cast<uint8_t>(record[at]); };
  TCreatedArtRec a;
  a.artId = static_cast<uint16_t>(byte(0) | byte(1) << 8);
  a.category = byte(2);
  a.spare = byte(3);
  for (std::size_t i = 0; i < a.moves.size(); ++i)
    a.moves[i] = byte(4 + i);
  a.sound = byte(8);
  a.name = record.substr(10, std::min<std::size_t>(byte(9), 14));
  return a;
}

int32_t LastCharPosition(const std::string &ch, const std::string &text) {
  if (ch.empty())
    return 0;
  const std::size_t at = text.substr(0, 255).rfind(ch[0]);
  return at == std::string::npos ? 0 : static_cast<int32_t>(at) + 1;
}

} // namespace zu
