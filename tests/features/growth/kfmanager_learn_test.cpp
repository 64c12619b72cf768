// The learning table's file and the learning check of a table art.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tqi_kfmanager.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

// One 86-byte record; `edit` writes the requirement under test.
std::string Record(uint16_t art, const std::function<void(std::string &)> &edit = nullptr) {
  // A zero-filled record asks for no school, prerequisite, reading, skill or item, so each case
  // writes just the bytes of its own rule. Byte 0 is left zero and the art's id follows it, low
  // byte first.
  std::string r(86, '\0');
  SetU16LE(&r[1], art);
  // Zero here would mean men only, as the cases below show, so the neutral value has to be
  // written.
  r[6] = 4;                                      // no sex rule
  // Left at zero, both limits would refuse a role whose good and evil is anything but 0. The lower
  // one is signed: -2000 is stored as 0xF830.
  SetU16LE(&r[7], static_cast<uint16_t>(-2000)); // good and evil: any
  SetU16LE(&r[9], static_cast<uint16_t>(2000));
  if (edit)
    edit(r);
  return r;
}

// The file is a two-byte count followed by the records without gaps. The count comes from the
// vector, so a test that wants a mismatch has to cut or lengthen the finished string.
std::string File(const std::vector<std::string> &records) {
  std::string out;
  PutU16LE(out, static_cast<uint16_t>(records.size()));
  for (const std::string &r : records)
    out += r;
  return out;
}

class Learning : public ::testing::Test {
protected:
  // Sex 1 passes the men-only rule and fails the women-only one, so a case changes it only to test
  // the opposite.
  void SetUp() override {
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->Sex = 1;
  }
  // Both globals outlive a test; the item table is made by the requirement cases and must not
  // reach the next test.
  void TearDown() override {
    zu_Role.reset();
    zu_ItemTable.reset();
  }
  // Runs one check on a fresh manager holding a single record. The text starts as "stale", so an
  // empty result proves that CheckLearnable clears it rather than leaving it untouched. Art 1101
  // is named because the prerequisite refusals quote the name.
  std::string Check(const std::string &record, uint16_t art) {
    TQI_KFManager arts;
    arts.Names = {{1101, "基本剑法"}};
    EXPECT_TRUE(arts.ReadLearnTable(File({record})));
    std::string text = "stale";
    arts.CheckLearnable(art, text);
    return text;
  }
};

// Each read replaces the table: two records become one, and a refused file leaves none of the
// earlier ones behind.
TEST_F(Learning, TheFileMustHoldItsCountAndMayHoldMore) {
  TQI_KFManager arts;
  EXPECT_TRUE(arts.ReadLearnTable(File({Record(1001), Record(1002)})));
  EXPECT_EQ(arts.Learns.size(), 2u);
  EXPECT_EQ(arts.Learns[1].artId, 1002);
  std::string file = File({Record(1001)});
  EXPECT_TRUE(arts.ReadLearnTable(file + "x" + Record(1009))) << "bytes after the last record are ignored";
  ASSERT_EQ(arts.Learns.size(), 1u);
  EXPECT_EQ(arts.Learns[0].artId, 1001);
  // Fifty bytes are the count and only 48 of the record's 86 bytes.
  EXPECT_FALSE(arts.ReadLearnTable(file.substr(0, 50)));
  EXPECT_TRUE(arts.Learns.empty());
  arts.LoadLearnTable("/nonexistent/root/");
  EXPECT_TRUE(arts.Learns.empty());
}

// An empty text means the art may be learnt. Each row changes the record, the role or both, and
// the exact refusal shows which rule answered.
TEST_F(Learning, TheFirstUnmetRequirementIsTheRefusal) {
  struct Case {
    const char *what;
    std::function<void(std::string &)> edit;
    std::function<void(Tzu_Role &)> role;
    uint16_t art;
    const char *text;
  } cases[] = {
      {"no requirement", nullptr, nullptr, 1003, ""},
      {"other school", [](std::string &r) { SetU16LE(&r[4], 11); }, nullptr, 1003, "门派不符,无法学习"},
      {"men only", [](std::string &r) { r[6] = 0; }, [](Tzu_Role &c) { c.Sex = 2; }, 1003, "性别不符,无法学习"},
      {"women only", [](std::string &r) { r[6] = 1; }, nullptr, 1003, "性别不符,无法学习"},
      {"castrated may not learn 1001", [](std::string &r) { r[6] = 2; }, [](Tzu_Role &c) { c.SelfCastrated = 1; }, 1001,
       "自宫者无法学习"},
      {"castrated may learn 1003", [](std::string &r) { r[6] = 2; }, [](Tzu_Role &c) { c.SelfCastrated = 1; }, 1003,
       ""},
      {"castrated only", [](std::string &r) { r[6] = 3; }, nullptr, 1003, "自宫者才可学习"},
      {"a prerequisite one level short",
       [](std::string &r) {
         // The word at 24 names the art that must be known and the word at 30 its level. The role
         // has level 39 against 40, so it is refused.
         SetU16LE(&r[24], 1101);
         SetU16LE(&r[30], 40);
       },
       [](Tzu_Role &c) {
         c.Skills[0] = TRoleSkill{0, 39, 0, 1101};
       },
       1003, "基本剑法等级需要40级"},
      {"a prerequisite at exactly its level",
       [](std::string &r) {
         SetU16LE(&r[24], 1101);
         SetU16LE(&r[30], 40);
       },
       [](Tzu_Role &c) {
         // The comparison includes the limit: 40 against 40 passes.
         c.Skills[0] = TRoleSkill{0, 40, 0, 1101};
       },
       1003, ""},
      {"a prerequisite at level 0 not learnt", [](std::string &r) { SetU16LE(&r[24], 1101); }, nullptr, 1003,
       "基本剑法等级需要0级"},
      {"a prerequisite at level 0 learnt", [](std::string &r) { SetU16LE(&r[24], 1101); },
       [](Tzu_Role &c) {
         // Here the entry in Skills counts, not its level: the row above fails for want of it,
         // while this one passes at level 0.
         c.Skills[0] = TRoleSkill{0, 0, 0, 1101};
       },
       1003, ""},
      {"school and prerequisite both fail: the school",
       [](std::string &r) {
         // Both rules are broken on purpose; the school's text shows that it is checked before the
         // prerequisite.
         SetU16LE(&r[4], 11);
         SetU16LE(&r[24], 1101);
         SetU16LE(&r[30], 40);
       },
       nullptr, 1003, "门派不符,无法学习"},
      {"reading",
       [](std::string &r) {
         r[12] = static_cast<char>(170);
         r[15] = 30;
       },
       nullptr, 1003, "读书识字等级需要30级"},
      {"a basic skill",
       [](std::string &r) {
         r[18] = 13;
         SetU16LE(&r[20], 50);
       },
       nullptr, 1003, "闪躲纵跃等级需要50级"},
      {"comprehension",
       [](std::string &r) {
         // Byte 36 selects what is measured and the four bytes at 46 hold the value. The rows
         // below reuse this pair with other selectors.
         r[36] = 32;
         SetU32LE(&r[46], 20);
       },
       nullptr, 1003, "悟性等级需要20级"},
      {"pk value 0",
       [](std::string &r) {
         // This selector makes the value an upper limit, so 0 is a real rule and a role with 1
         // breaks it.
         r[36] = 56;
         SetU32LE(&r[46], 0);
       },
       [](Tzu_Role &c) { c.PkValue = 1; }, 1003, "pk值不可高于0"},
      {"a negative experience never fails",
       [](std::string &r) {
         // The value must be taken as signed: read as unsigned, -5 would be 4294967291, a demand
         // this role could not meet.
         r[36] = 43;
         SetU32LE(&r[46], static_cast<uint32_t>(-5));
       },
       nullptr, 1003, ""},
      {"fame",
       [](std::string &r) {
         r[36] = 61;
         SetU32LE(&r[46], 100);
       },
       nullptr, 1003, "名声需要100"},
      {"tendency",
       [](std::string &r) {
         r[36] = 80;
         SetU32LE(&r[46], static_cast<uint32_t>(-3));
       },
       [](Tzu_Role &c) { c.ArtInclination = -4; }, 1003, "武功顷向不符无法学习"},
      {"no reading allowed", [](std::string &r) { r[11] = static_cast<char>(170); },
       [](Tzu_Role &c) { c.ReadingLevel = 1; }, 1003, "不可以有读书识字技能"},
      {"too good", [](std::string &r) { SetU16LE(&r[9], 10); }, [](Tzu_Role &c) { c.GoodEvil = 11; }, 1003,
       "善恶值不可高于10"},
      {"too evil", [](std::string &r) { SetU16LE(&r[7], static_cast<uint16_t>(-10)); },
       [](Tzu_Role &c) { c.GoodEvil = -11; }, 1003, "善恶值不可低于-10"},
      {"an item of the range",
       [](std::string &r) {
         // The two values bound a range of item ids. 50007 lies between 50001 and 50010, and one
         // such item in any place of the bags should do; here it is in Bags[2][3].
         SetU32LE(&r[78], 50001);
         SetU32LE(&r[82], 50010);
       },
       [](Tzu_Role &c) { c.Bags[2][3].ItemId = 50007; }, 1003, ""},
      {"no item of the range",
       [](std::string &r) {
         SetU32LE(&r[78], 50001);
         SetU32LE(&r[82], 50010);
       },
       nullptr, 1003, "缺少秘籍"},
  };
  for (const Case &c : cases) {
    // Role and item table are rebuilt for each row, so nothing a row changes can carry over into
    // the next.
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->Sex = 1;
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    // The missing-item refusal ends in this name, which belongs to the first id of the range.
    f.name = "秘籍";
    f.id = 50001;
    zu_ItemTable->records[1] = MakeItemRecord(f);
    zu_ItemTable->idIndex[50001] = 1;
    zu_ItemTable->count = 1;
    if (c.role)
      c.role(*zu_Role);
    // The rows write Skills directly, so the count is brought in line afterwards. It goes by ArtId
    // and not by level, which keeps the art learnt at level 0 counted.
    for (const TRoleSkill &k : zu_Role->Skills)
      zu_Role->SkillCount = static_cast<uint8_t>(zu_Role->SkillCount + (k.ArtId != 0));
    EXPECT_EQ(Check(Record(c.art, c.edit), c.art), c.text) << c.what;
  }
}

TEST_F(Learning, TheMasterTeachingFlagAndAMissingRecordPass) {
  // The only record belongs to 1003 and would refuse this role for its school; asking for 1004
  // finds no record and so no refusal.
  EXPECT_EQ(Check(Record(1003, [](std::string &r) { SetU16LE(&r[4], 11); }), 1004), "") << "no record";
  // The flag is global and lifts the school rule that the same record would otherwise enforce. It
  // has to go back to 0, since the fixture does not reset it.
  LearningState.masterTeaching = 1;
  EXPECT_EQ(Check(Record(1003, [](std::string &r) { SetU16LE(&r[4], 11); }), 1003), "");
  LearningState.masterTeaching = 0;
}

} // namespace
} // namespace zu::test
