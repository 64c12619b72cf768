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

TEST(KFManagerNames, AShortFileIsRefusedWholeAndLongNamesAreCut) {
  TQI_KFManager arts;
  EXPECT_FALSE(arts.ReadNameTable(NameFile({{1001, "alpha"}}, 2)));
  EXPECT_TRUE(arts.Names.empty());
  EXPECT_FALSE(arts.ReadNameTable("\x01"));
  std::string file = NameFile({{1001, std::string(30, 'x')}});
  file[2 + 4] = static_cast<char>(200); // a length beyond the record's room
  ASSERT_TRUE(arts.ReadNameTable(file));
  EXPECT_EQ(arts.GetSkillName(1001), std::string(30, 'x'));
  arts.LoadNameTable("/nonexistent/root/");
  EXPECT_TRUE(arts.Names.empty());
}

} // namespace
} // namespace zu::test
