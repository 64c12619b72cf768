// The recipe table: the records of the recipe file, the index by recipe id,
// the recipe kind and the table's life on first need.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/le.h"
#include "features/services/tdul_compos.h"
#include "platform/files.h"
#include "support/data_root.h"
#include "support/error_log_capture.h"

namespace zu::test {
namespace {

// A 55-byte record with a product, one material and a first skill.
std::string Recipe(uint16_t id, int32_t skillId = 0, uint16_t skillLevel = 0, uint8_t level = 0) {
  // The fields are written in file order without padding and must add up to 55 bytes: 2 for the
  // id, 30 for five materials, 2 single bytes, 12 for two skills, then 4, 2, 2 and 1.
  std::string r;
  PutU16LE(r, id);
  PutU16LE(r, 44007);
  PutI32LE(r, 3);
  // Four materials of six bytes each, a 16-bit id and a 32-bit count.
  r.append(24, '\0'); // materials 2 to 5
  r += static_cast<char>(level);
  r += '\0';
  PutI32LE(r, skillId);
  PutU16LE(r, skillLevel);
  PutI32LE(r, 190020);
  PutU16LE(r, 0); // no second skill
  PutI32LE(r, 7);
  PutU16LE(r, 2);
  PutU16LE(r, 0x0101);
  r += '\x09';
  return r;
}

TEST(RecipeTable, RecordsAreReadFieldByFieldAndWholeRecordsOnly) {
  TDul_ComPos table;
  ASSERT_EQ(Recipe(1).size(), TComPosRecipeRec::kSize);
  // 130 bytes in all: two records of 55 and 20 left over.
  table.LoadFromBytes(Recipe(30001, 200012, 40, 3) + Recipe(30002) + std::string(20, '\x7f'));
  EXPECT_EQ(table.RecordCount, 2);
  const TComPosRecipeRec *r = table.Find(30001);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Materials[0].ItemId, 44007);
  EXPECT_EQ(r->Materials[0].Count, 3);
  EXPECT_EQ(r->Materials[1].Count, 0);
  EXPECT_EQ(r->Level, 3);
  EXPECT_EQ(r->Skills[0].SkillId, 200012);
  EXPECT_EQ(r->Skills[0].Level, 40);
  EXPECT_EQ(r->Skills[1].SkillId, 190020);
  EXPECT_EQ(r->GroupCode, 7);
  EXPECT_EQ(r->OrgRank, 2);
  EXPECT_EQ(r->NoTalisman, 0x0101);
  EXPECT_EQ(r->Unused54, 9);
  // The stray bytes make no third record.
  EXPECT_EQ(table.Record(3).RecipeId, 0);
  // Record numbers start at 1. A number outside the table, below or above, gives an empty record
  // and not an error.
  EXPECT_EQ(table.Record(0).RecipeId, 0);
}

TEST(RecipeTable, TheLaterOfTwoRecordsWinsAndAnEmptyRecordIsNeverFound) {
  TDul_ComPos table;
  // Id 30001 stands in records 2 and 4, and the index keeps the 4.
  table.LoadFromBytes(Recipe(0) + Recipe(30001) + Recipe(30002) + Recipe(30001));
  EXPECT_EQ(table.RecordCount, 4);
  EXPECT_EQ(table.RecordNumberOf(30001), 4);
  EXPECT_EQ(table.RecordNumberOf(30002), 3);
  // Record 1 does have id 0, but 0 is also the answer for "not found", so the index must not
  // report it.
  EXPECT_EQ(table.RecordNumberOf(0), 0);
  // The highest 16-bit id has to be a valid question for the index too.
  EXPECT_EQ(table.RecordNumberOf(65535), 0);
  EXPECT_EQ(table.Find(30003), nullptr);
}

TEST(RecipeTable, AFileOfMoreThan17000RecordsIsCutWithALogLine) {
  ErrorLogCapture capture;
  const std::vector<std::string> &log = capture.lines;
  std::string bytes;
  // The ids run from 1 to 17002, so each equals its record number, and 17001 is the first to be
  // cut.
  for (int32_t n = 1; n <= TDul_ComPos::kMaxRecords + 2; ++n)
    bytes += Recipe(static_cast<uint16_t>(n));
  TDul_ComPos table;
  table.LoadFromBytes(bytes);
  EXPECT_EQ(table.RecordCount, 17000);
  EXPECT_EQ(table.RecordNumberOf(17000), 17000);
  EXPECT_EQ(table.RecordNumberOf(17001), 0);
  // One line for the whole file, not one for each record dropped.
  EXPECT_EQ(log.size(), 1u);
}

TEST(RecipeTable, RecipeKindFollowsTheFirstSkill) {
  struct Case {
    int32_t skillId;
    uint8_t kind;
  };
  // Below 190000 the kind is 0 and up to 199999 it is 1. From 210000 to 239999 it is the id
  // divided by 10000, so 239999 gives 23; 200010 and 240000 give 2, and 250000 upward gives 3.
  const Case cases[] = {{1905, 0},    {100081, 0},  {189999, 0},  {190000, 1}, {199999, 1}, {200010, 2},
                        {210050, 21}, {220000, 22}, {239999, 23}, {240000, 2}, {250000, 3}, {260000, 3}};
  std::string bytes;
  // The length so far divided by 55 counts the records already written, which gives the ids 30000,
  // 30001 and so on.
  for (const Case &c : cases)
    bytes += Recipe(static_cast<uint16_t>(30000 + bytes.size() / 55), c.skillId, 1);
  TDul_ComPos table;
  table.LoadFromBytes(bytes);
  for (int32_t n = 1; n <= static_cast<int32_t>(std::size(cases)); ++n)
    EXPECT_EQ(table.SkillTierOf(n), cases[n - 1].kind) << cases[n - 1].skillId;
  EXPECT_EQ(table.SkillTierOf(0), 0);
}

TEST(RecipeTable, MadeOnFirstNeedAndReadAgainAfterARelease) {
  TestDataRoot root;
  ASSERT_TRUE(ForceDirectories(root.Folder() + "dat"));
  ASSERT_TRUE(WriteWholeFile(root.Folder() + "dat/cmpnent.dat", Recipe(30001)));
  // A table left from earlier would be handed back as it is, and the file written above would not
  // be read.
  ReleaseComPosTable();
  TDul_ComPos &first = EnsureComPosTable();
  EXPECT_EQ(first.RecordCount, 1);
  // A second user finds the table and makes none.
  EXPECT_EQ(&EnsureComPosTable(), &first);
  ASSERT_TRUE(WriteWholeFile(root.Folder() + "dat/cmpnent.dat", Recipe(30001) + Recipe(30002)));
  // The file now has two records, but a living table is not read again; the new count shows after
  // the release.
  EXPECT_EQ(EnsureComPosTable().RecordCount, 1);
  ReleaseComPosTable();
  EXPECT_EQ(ComPosTable, nullptr);
  EXPECT_EQ(EnsureComPosTable().RecordCount, 2);
  ReleaseComPosTable();
}

TEST(RecipeTable, AMissingFileLeavesTheTableEmpty) {
  TestDataRoot root;
  TDul_ComPos table;
  EXPECT_EQ(table.RecordCount, 0);
  // Looking up an id must work without any records and answer 0.
  EXPECT_EQ(table.RecordNumberOf(30001), 0);
}

} // namespace
} // namespace zu::test
