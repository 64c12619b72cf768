// The command menu: the commands offered by war kind and map, the command
// buttons' files, and the small weapon and art questions.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/le.h"
#include "battle_fixture.h"
#include "data/settings/config.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/files.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::BattleTest;

namespace {

class BattleMenu : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    folder = std::filesystem::path(::testing::TempDir()) /
             (std::string("battle_menu_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "FightDat");
    RO->DataFolder = folder.string() + "/";
  }
  void TearDown() override {
    zu_SceneCtrl.reset();
    BattleTest::TearDown();
    std::filesystem::remove_all(folder);
  }

  // The commands offered after InitCommandMenu.
  std::set<int> Offered() {
    f().InitCommandMenu();
    std::set<int> on;
    for (int c = 1; c <= 34; ++c)
      if (f().Commands[c].Enabled)
        on.insert(c);
    return on;
  }

  static std::string Records(std::initializer_list<std::pair<int32_t, int32_t>> xy) {
    std::string out;
    for (const auto &[x, y] : xy) {
      PutI32LE(out, x);
      PutI32LE(out, y);
    }
    return out;
  }

  std::filesystem::path folder;
};

std::set<int> Range(int lo, int hi, std::set<int> without = {}) {
  std::set<int> out;
  for (int c = lo; c <= hi; ++c)
    if (!without.count(c))
      out.insert(c);
  return out;
}

} // namespace

TEST_F(BattleMenu, TheCommandsOfferedFollowTheWarKindAndMap) {
  // An ordinary battle offers everything but the never-offered commands,
  // the ultimate arts without a known one, the supply-field pair, the four
  // weapon skills without a weapon and the peace mode outside war kind 26.
  const std::set<int> never = {8, 11, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
  const std::set<int> plain = Range(1, 34, never);
  struct Case {
    uint8_t warKind;
    int32_t battleMap;
    uint16_t scene;
    uint8_t hqRank;
    std::set<int> offered;
  } cases[] = {
      {1, 100, 0, 0, plain},
      {26, 100, 0, 0, Range(1, 34, {8, 11, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})},
      {5, 9606, 0, 0, plain},
      {5, 9606, 0, 1, {1, 3, 10, 14}},
      {6, 100, 64, 0, Range(2, 20, {4, 5, 8, 11, 18, 19})},
      {6, 100, 65, 0, plain},
      {10, 100, 1710, 0, Range(1, 20, {4, 8, 11})},
      {10, 100, 1716, 0, plain},
      {11, 100, 0, 0, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9603, 0, 0, {1, 2, 3, 4, 6, 9, 14}},
      {13, 9700, 0, 0, {1, 2, 3, 9, 10, 14}},
      {12, 100, 2807, 0, Range(1, 20, {4, 5, 6, 8, 9, 10, 11})},
      {14, 211400, 0, 0, {1, 14}},
      {15, 100, 0, 0, {1, 2, 3, 4, 10, 14}},
      {25, 100, 0, 0, Range(1, 20, {4, 5, 6, 8, 11})},
      {32, 100, 2807, 0, Range(1, 20, {4, 5, 8, 11, 18, 19})},
      {32, 100, 0, 0, plain},
  };
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    f().BattleMap = c.battleMap;
    zu_SceneCtrl->SceneNo = c.scene;
    f().Players[0].HqRank = c.hqRank;
    EXPECT_EQ(Offered(), c.offered) << int(c.warKind) << " map " << c.battleMap << " scene " << c.scene;
  }
  // On the supply-field maps the kill-count pair is offered.
  f().WarKind = 1;
  zu_SceneCtrl->SceneNo = 1750;
  EXPECT_TRUE(Offered().count(28));
  // The tournament flag of the control bar takes every command away there.
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->tournamentFlag = 1;
  f().WarKind = 14;
  f().BattleMap = 211400;
  zu_SceneCtrl->SceneNo = 0;
  EXPECT_TRUE(Offered().empty());
  f().BattleMap = 100;
  EXPECT_EQ(Offered(), plain);
  zu_ControlForm.reset();
}

TEST_F(BattleMenu, LabelsFollowTheWarKindAndThePeaceMode) {
  f().WarKind = 15;
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[2].Label, "撞击城墙(A)");
  EXPECT_EQ(f().Commands[4].Label, "引爆(T)");
  EXPECT_EQ(f().Commands[1].Label, "移动(W)");
  EXPECT_EQ(f().Commands[24].Label, "回复气,内力");
  f().WarKind = 1;
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[3].Label, "特殊攻击(S)");
  EXPECT_EQ(f().Commands[34].Label, "和平(L)");
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->peaceMode = 2;
  f().UpdatePeaceCommandName();
  EXPECT_EQ(f().Commands[34].Label, "全体(L)");
  zu_CommandForm->peaceMode = 3; // an unknown mode keeps the label
  f().UpdatePeaceCommandName();
  EXPECT_EQ(f().Commands[34].Label, "全体(L)");
  zu_CommandForm.reset();
}

TEST_F(BattleMenu, TheOwnButtonFileIsReadAndOtherRolesFallBackToTheDefaults) {
  const std::string own = folder.string() + "/prlfile/Btn" + std::to_string(kOwnId) + ".prl";
  // No file at all: the defaults of the second file, and the own file is
  // written with the role id in record 0.
  WriteWholeFile((folder / "FightDat" / "BtDefine.dat").string(),
                 Records({{0, 0}, {11, 12}, {21, 22}}) + std::string(8 * 32, '\0'));
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[1].ButtonX, 11);
  EXPECT_EQ(f().Commands[2].ButtonY, 22);
  EXPECT_EQ(f().Commands[22].ButtonX, 30);
  EXPECT_EQ(f().Commands[25].ButtonX, 150);
  EXPECT_EQ(f().Commands[26].ButtonY, 440);
  EXPECT_EQ(f().Commands[34].ButtonX, 700);
  EXPECT_EQ(f().Commands[31].ButtonX, 94);
  std::string saved;
  ASSERT_TRUE(ReadWholeFile(own, saved));
  ASSERT_EQ(saved.size(), 35u * 8);
  EXPECT_EQ(static_cast<int32_t>(GetU32LE(saved.data())), kOwnId);
  EXPECT_EQ(static_cast<int32_t>(GetU32LE(saved.data() + 8)), 11);

  // The role's own file, shorter than 35 records: the rest keep their
  // positions, and the second file is not read.
  WriteWholeFile(own, Records({{kOwnId, 0}, {500, 501}, {502, 503}}));
  f().Commands[3].ButtonX = 77;
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[1].ButtonX, 500);
  EXPECT_EQ(f().Commands[2].ButtonY, 503);
  EXPECT_EQ(f().Commands[3].ButtonX, 77);

  // A file of another role stops after record 0; the second file fills in.
  WriteWholeFile(own, Records({{4242, 0}, {900, 901}}));
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[1].ButtonX, 11);

  // More records than the battle keeps: the rest is not read.
  std::string longFile = Records({{kOwnId, 0}});
  for (int k = 1; k < 40; ++k)
    longFile += Records({{k, k}});
  WriteWholeFile(own, longFile);
  f().InitCommandMenu();
  EXPECT_EQ(f().Commands[34].ButtonX, 34);
}

TEST_F(BattleMenu, WeaponPagesBasicAttacksAndSchoolContestBans) {
  struct Page {
    uint16_t item;
    uint8_t page;
  } pages[] = {{15901, 11}, {15902, 0}, {15903, 1}, {15904, 2}, {15905, 3}, {15906, 4}, {0, 11}, {101, 11}};
  for (const Page &p : pages)
    EXPECT_EQ(TRO_Fight::WeaponSetIndex(p.item), p.page) << p.item;
  struct Attack {
    int32_t value;
    int32_t action;
  } attacks[] = {{0, 801201}, {1, 800101}, {2, 800301}, {3, 800501},
                 {4, 800201}, {5, 800401}, {6, 800701}, {7, 801201}};
  for (const Attack &a : attacks)
    EXPECT_EQ(TRO_Fight::BasicAttackActionId(true, a.value), a.action) << a.value;
  EXPECT_EQ(TRO_Fight::BasicAttackActionId(false, 0), 801201);

  EXPECT_FALSE(f().IsArtBarredInSchoolContest(1101, 12)); // not a school contest
  f().WarKind = 10;
  struct Ban {
    int32_t art;
    uint16_t school;
    bool barred;
  } bans[] = {{1101, 12, true}, {1201, 12, false}, {1301, 12, false}, {3601, 15, true}, {1901, 19, false},
              {1001, 19, true}, {1101, 10, false}, {1101, 23, false}, {3301, 26, true}, {2601, 26, false}};
  for (const Ban &b : bans)
    EXPECT_EQ(f().IsArtBarredInSchoolContest(b.art, b.school), b.barred) << b.art << " school " << b.school;
}

TEST_F(BattleMenu, WithoutEquippedArtsOnlyTheMercenaryOrdersAreListed) {
  f().SkillsChanged = 0;
  f().Commands[3].ArtCount = 4;
  f().RecountSkillCommands();
  for (int c = 1; c <= 34; ++c)
    EXPECT_EQ(f().Commands[c].ArtCount, c == 21 ? 10 : 0) << c;
  EXPECT_EQ(f().SkillsChanged, 1);
  EXPECT_TRUE(TRO_Fight::IsOptionAllowed(3, 0x04));
  EXPECT_FALSE(TRO_Fight::IsOptionAllowed(3, 0xFB));
  EXPECT_FALSE(TRO_Fight::IsOptionAllowed(9, 0xFF));
}

TEST_F(BattleMenu, TheInnerArtOffersSevenOptionsAndNineToTheConfiguredRole) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->EquippedArts[5] = 1201;
  f().Players[0].FighterId = kOwnId;
  const int32_t saved = NineInnerOptionsRoleId;
  f().RecountSkillCommands();
  EXPECT_EQ(f().Commands[17].ArtCount, 7);
  EXPECT_EQ(f().Commands[17].Arts[1].ArtId, 1201);
  NineInnerOptionsRoleId = kOwnId;
  f().RecountSkillCommands();
  EXPECT_EQ(f().Commands[17].ArtCount, 9);
  // Only the own record of that role: a hero fighter of another id keeps 7.
  f().Players[0].FighterId = kOwnId + 1;
  f().RecountSkillCommands();
  EXPECT_EQ(f().Commands[17].ArtCount, 7);
  NineInnerOptionsRoleId = saved;
  zu_Role.reset();
}

TEST(BattleDebugLines, NeedTheFlagTheOptionAndAConfiguredRole) {
  struct Case {
    uint8_t flag, option;
    std::vector<int32_t> ids;
    int32_t own;
    bool on;
  } cases[] = {
      {1, 1, {17, 42}, 42, true}, {0, 1, {42}, 42, false}, {1, 0, {42}, 42, false},
      {1, 1, {17}, 42, false},    {1, 1, {}, 0, false},
  };
  for (const Case &c : cases) {
    DebugFlag = c.flag;
    DebugOption = c.option;
    DebugRoleIds = c.ids;
    EXPECT_EQ(BattleDebugLinesOn(c.own), c.on) << int(c.flag) << int(c.option) << " own " << c.own;
  }
  DebugFlag = DebugOption = 0;
  DebugRoleIds.clear();
}
