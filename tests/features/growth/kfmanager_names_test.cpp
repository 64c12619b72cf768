// The martial-art names: the name table's file and the lookup by the
// identifier's digit count.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/le.h"
#include "features/growth/tqi_kfmanager.h"

namespace zu::test {
namespace {

// A name-table file of the records; `count` overrides the announced count.
std::string NameFile(const std::vector<std::pair<int32_t, std::string>> &names, int count = -1) {
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(count < 0 ? names.size() : static_cast<std::size_t>(count)));
  for (const auto &[id, name] : names) {
    std::string r(35, '\0');
    SetU32LE(&r[0], static_cast<uint32_t>(id));
    r[4] = static_cast<char>(name.size());
    r.replace(5, std::min<std::size_t>(name.size(), 30), name.substr(0, 30));
    out += r;
  }
  return out;
}

TEST(KFManagerNames, TheIdsDigitsChooseTheTable) {
  TQI_KFManager arts;
  ASSERT_TRUE(arts.ReadNameTable(NameFile({{1001, "alpha"}, {5500, "never"}, {1001, "second"}, {1234, "beta"}})));
  arts.SelfCreatedArts = {{12345, {}, "made"}};
  struct Case {
    int32_t id;
    const char *name;
  } cases[] = {
      {1001, "alpha"},                      // the first record of the id
      {100105, "alpha"},                    // a staged id: art x 100 + stage
      {1234, "beta"},    {550001, ""},      // a fixed move is never looked up in the table
      {12345, "made"},   {1234567, "made"}, // five and seven digits: the created arts
      {123, ""},         {12345678, ""},    {-1001, ""}, {9999, ""},
  };
  for (const Case &c : cases)
    EXPECT_EQ(arts.GetSkillName(c.id), c.name) << c.id;
}

TEST(KFManagerNames, AFileShorterThanItsCountOrANameTooLongIsRefusedWhole) {
  TQI_KFManager arts;
  EXPECT_FALSE(arts.ReadNameTable(NameFile({{1001, "alpha"}}, 2)));
  EXPECT_TRUE(arts.Names.empty());
  EXPECT_FALSE(arts.ReadNameTable("\x01"));
  std::string file = NameFile({{1001, std::string(30, 'x')}});
  ASSERT_TRUE(arts.ReadNameTable(file));
  EXPECT_EQ(arts.GetSkillName(1001), std::string(30, 'x'));
  file[2 + 4] = static_cast<char>(31); // a length beyond the record's room
  EXPECT_FALSE(arts.ReadNameTable(file));
  EXPECT_TRUE(arts.Names.empty());
  ASSERT_TRUE(arts.ReadNameTable(NameFile({{1001, "alpha"}, {1002, "beyond"}}, 1) + "x"))
      << "bytes after the last record are ignored";
  EXPECT_EQ(arts.Names.size(), 1u);
  EXPECT_EQ(arts.GetSkillName(1002), "");
  arts.LoadNameTable("/nonexistent/root/");
  EXPECT_TRUE(arts.Names.empty());
}

// The fixed special moves fold their move numbers onto the family's names;
// numbers outside the family's moves name nothing.
TEST(KFManagerNames, FixedMovesFoldOntoTheirFamilysNames) {
  struct Case {
    int32_t id;
    int32_t index;
  } cases[] = {
      {550001, 0},   {550101, 5},   {550106, 5},   {550111, 5},   {550115, 9},  // five names
      {550100, -1},  {550116, -1},  {549999, -1},  {553001, -1},                // no move
      {552116, 102}, {552117, 103}, {552016, -1},                               // family 21's extra moves
      {552304, 112}, {552305, 112}, {552801, 129}, {552815, 132},               // four names
      {550801, 36},  {550804, 36},  {550809, 38},  {550810, -1},  {551803, 86}, // three names
      {550601, 30},  {550611, 30},  {550602, -1},                               // one name
      {552901, 133}, {552905, 137},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TQI_KFManager::FixedMoveIndex(c.id), c.index) << c.id;
  TQI_KFManager arts;
  arts.FixedMoveNames[102] = "extra";
  EXPECT_EQ(arts.GetSkillName(552116), "extra");
  EXPECT_EQ(arts.GetSkillName(552016), "");
}

// The attribute lookups answer by the id's class: table arts from their
// record, created arts by their category, other ids with fixed defaults.
TEST(KFManagerNames, TheAttributeLookupsAnswerByTheIdsClass) {
  TQI_KFManager arts;
  TKFAtrRec fist;
  fist.artId = 1001;
  fist.powerA = 2;
  fist.powerB = 1.5f;
  fist.powerC = 10;
  fist.type = 3;
  fist.klass = 4;
  fist.group = 1;
  arts.Attrs = {fist};
  arts.Names = {{1001, "alpha"}};
  arts.SelfCreatedArts = {{12345, {}, "made", 2}};
  EXPECT_EQ(arts.FindSkillAttrIndex(100105), 0);
  EXPECT_EQ(arts.FindSkillAttrIndex(1002), -1);
  EXPECT_EQ(arts.FindSkillAttrIndex(1234567), 2) << "the created art's category";
  EXPECT_EQ(arts.FindSkillAttrIndex(54321), -1);
  EXPECT_DOUBLE_EQ(arts.GetSkillPower(1001, 4), 26.0);
  EXPECT_DOUBLE_EQ(arts.GetSkillPower(1002, 4), -1.0);
  // A created art's category is no index into the attribute table.
  EXPECT_DOUBLE_EQ(arts.GetSkillPower(12345, 4), -1.0);
  EXPECT_EQ(arts.FindSkillAttr(1234567), nullptr);
  struct Case {
    int32_t id;
    int group, klass, type;
  } cases[] = {
      {1001, 1, 4, 3}, {100102, 1, 4, 3}, // the record
      {1002, 0, 0, 0},                    // a table art without a record
      {123, 7, 3, 0},  {12345678, 7, 3, 0}, {12345, 7, 3, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(arts.GetSkillGroup(c.id), c.group) << c.id;
    EXPECT_EQ(arts.GetSkillClass(c.id), c.klass) << c.id;
    EXPECT_EQ(arts.GetSkillType(c.id), c.type) << c.id;
  }
  EXPECT_EQ(arts.GetCreatedArtCategory(1234567), 3);
  EXPECT_EQ(arts.GetCreatedArtCategory(12345), 3);
  EXPECT_EQ(arts.GetCreatedArtCategory(54321), 0);
  EXPECT_TRUE(arts.IsArtNameTaken("alpha"));
  EXPECT_TRUE(arts.IsArtNameTaken("made"));
  EXPECT_FALSE(arts.IsArtNameTaken("alph"));
}

TEST(KFManagerNames, LastCharPositionCountsFromOne) {
  EXPECT_EQ(LastCharPosition("\\", "pic\\KongFu.mrg"), 4);
  EXPECT_EQ(LastCharPosition(".", "pic\\KongFu.mrg"), 11);
  EXPECT_EQ(LastCharPosition(".", "KongFu"), 0);
  EXPECT_EQ(LastCharPosition(".", std::string(255, 'a') + "."), 0) << "past 255 characters";
}

} // namespace
} // namespace zu::test
