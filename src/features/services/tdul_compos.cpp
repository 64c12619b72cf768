// The recipe table: loading the recipe file, the index by recipe id and the
// recipe kind of a record.
#include "features/services/tdul_compos.h"

#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "res/zu_file.h"

namespace zu {

// Loads fixed-size recipe records into memory and finds them by recipe id or by record number.
// ComPosTable is created on the first call of EnsureComPosTable and destroyed by
// ReleaseComPosTable, after which the next call reads the file again. Record numbers start at 1,
// and 0 stands for no record throughout. References and pointers handed out point into the table,
// so they must not be kept across a release.
std::unique_ptr<TDul_ComPos> ComPosTable;
uint8_t PracticeFlag = 0;

namespace {

// Gives Record something valid to refer to when the number is out of range, so callers get zeroed
// fields instead of a null.
const TComPosRecipeRec kNoRecipe{};

int32_t RecI32(const char *p) { return static_cast<int32_t>(GetU32LE(p)); }

} // namespace

// The source must hold at least 55 bytes, as the last field sits at offset 54. Materials and
// skills repeat every 6 bytes: the third material has its id at 14 and its count at 16.
TComPosRecipeRec TComPosRecipeRec::Read(const char *b) {
  TComPosRecipeRec r;
  r.RecipeId = GetU16LE(b);
  for (int i = 0; i < 5; ++i) {
    r.Materials[i].ItemId = GetU16LE(b + 2 + 6 * i);
    r.Materials[i].Count = RecI32(b + 4 + 6 * i);
  }
  r.Level = static_cast<uint8_t>(b[32]);
  r.Unused33 = static_cast<uint8_t>(b[33]);
  for (int i = 0; i < 2; ++i) {
    r.Skills[i].SkillId = RecI32(b + 34 + 6 * i);
    r.Skills[i].Level = GetU16LE(b + 38 + 6 * i);
  }
  r.GroupCode = RecI32(b + 46);
  r.OrgRank = GetU16LE(b + 50);
  r.NoTalisman = static_cast<int16_t>(GetU16LE(b + 52));
  r.Unused54 = static_cast<uint8_t>(b[54]);
  return r;
}

TDul_ComPos::TDul_ComPos() : RecordIndex(kIndexSize, 0) { LoadFromFile(); }

void TDul_ComPos::LoadFromFile() {
  const std::string path = DataRoot + "dat\\cmpnent.dat";
  if (!FileExists(path)) {
    // An empty input still builds a valid table with no records, so lookups work after the
    // message.
    LoadFromBytes(std::string());
    MessageBox(DataRoot + "dat\\cmpnent.dat not found!", "", MB_OK);
    return;
  }
  std::string bytes;
  // Thrown from within the constructor, this leaves ComPosTable empty, so a later
  // EnsureComPosTable tries to load again.
  if (!ReadWholeFile(path, bytes))
    throw EInOutError("cannot read " + path);
  LoadFromBytes(bytes);
}

void TDul_ComPos::LoadFromBytes(const std::string &bytes) {
  // The division drops an incomplete record at the end of the file.
  int64_t count = static_cast<int64_t>(bytes.size() / TComPosRecipeRec::kSize);
  // The table holds 17000 records: the rest of a longer file is not read.
  if (count > kMaxRecords) {
    LogError("cmpnent.dat: " + std::to_string(count) + " records, the first " + std::to_string(kMaxRecords) +
             " are read");
    count = kMaxRecords;
  }
  RecordCount = static_cast<int32_t>(count);
  Records.clear();
  Records.reserve(static_cast<std::size_t>(RecordCount));
  for (int32_t n = 0; n < RecordCount; ++n)
    Records.push_back(TComPosRecipeRec::Read(bytes.data() + static_cast<std::size_t>(n) * TComPosRecipeRec::kSize));
  RecordIndex.assign(kIndexSize, 0);
  // A later record of the same id wins.
  for (int32_t n = 1; n <= RecordCount; ++n) {
    const uint16_t id = Records[static_cast<std::size_t>(n - 1)].RecipeId;
    // Id 0 has no slot, and subtracting one from it would index far outside the table. Such
    // records stay reachable by number only.
    if (id != 0)
      RecordIndex[id - 1u] = static_cast<uint16_t>(n);
  }
}

uint16_t TDul_ComPos::RecordNumberOf(uint16_t recipeId) const { return recipeId == 0 ? 0 : RecordIndex[recipeId - 1u]; }

const TComPosRecipeRec &TDul_ComPos::Record(int32_t n) const {
  if (n < 1 || n > RecordCount)
    return kNoRecipe;
  return Records[static_cast<std::size_t>(n - 1)];
}

const TComPosRecipeRec *TDul_ComPos::Find(uint16_t recipeId) const {
  const uint16_t n = RecordNumberOf(recipeId);
  // The pointer refers to the stored record and ends with the table; a null result means the id is
  // unknown.
  return n == 0 ? nullptr : &Records[n - 1u];
}

uint8_t TDul_ComPos::SkillTierOf(int32_t n) const {
  const int32_t id = Record(n).Skills[0].SkillId;
  if (id < 190000)
    return 0;
  if (id <= 199999)
    return 1;
  if (id >= 250000)
    return 3;
  // Only ids from 200000 to 249999 get here. For 215000, the remainder 15000 divided by 10000 is
  // 1, giving 21; ids from 200000 or from 240000 fall to the default.
  switch (id % 200000 / 10000) {
  case 1:
    return 21;
  case 2:
    return 22;
  case 3:
    return 23;
  default:
    return 2;
  }
}

TDul_ComPos &EnsureComPosTable() {
  if (!ComPosTable)
    ComPosTable = std::make_unique<TDul_ComPos>();
  return *ComPosTable;
}

void ReleaseComPosTable() { ComPosTable.reset(); }

} // namespace zu
