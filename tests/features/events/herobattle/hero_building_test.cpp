// The hero-battle buildings' looks: the scene elements of a building take
// the picture of its stage by its remaining life, or are hidden.
#include <gtest/gtest.h>

#include "hero_fixture.h"
#include "res/tgroundhandle.h"
#include "res/zu_file.h"
#include "scene/telmhandle.h"
#include "scene/tqi_scenehandle.h"
#include "support/scene20_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Loads a small made-up scene before the battle screen opens, because the looks are checked on the
// scene's own elements. Every element starts with the picture "old", so one that wasn't touched
// can be told apart.
class HeroBuildings : public HeroBattleTest {
protected:
  void SetUp() override {
    HeroBattleTest::SetUp();
    // A fort whose floor and standing groups hold ten elements each.
    SceneRecordSpec s;
    s.ground = "17001";
    s.width = 320;
    s.height = 200;
    s.rows = 10;
    s.cols = 16;
    for (int k = 0; k < 10; ++k)
      for (int g = 0; g < 2; ++g)
        s.groups[static_cast<size_t>(g)].push_back(
            SceneElementSpec{0, "old", 10, 10, static_cast<uint16_t>(20 * k), 20, 1, 0, 1});
    // Only the first package holds data; the other slots stay null, and the ground handle gets no
    // packages at all.
    std::vector<std::unique_ptr<Tzu_MrgFile>> packages(TQI_SceneHandle::kDataPackages);
    packages[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"17001", BuildSceneRecord(s)}}));
    QI_SceneHandle = std::make_unique<TQI_SceneHandle>(
        std::move(packages), std::make_unique<TGroundHandle>(std::vector<std::unique_ptr<Tzu_MrgFile>>{}));
    ASSERT_TRUE(QI_SceneHandle->LoadScene("17001"));
    OpenHeroBattleScreen();
  }
  void TearDown() override {
    QI_SceneHandle.reset();
    HeroBattleTest::TearDown();
  }
  // Groups are numbered from 2 here: 2 is the floor group and 3 the standing group, stored at
  // index 0 and 1.
  static TElmHandle &Element(int group, int index) {
    return *QI_SceneHandle->Elements[static_cast<size_t>(group - 2)][static_cast<size_t>(index)];
  }
  // Sets only the type and the full life of the slot; the remaining life is passed to
  // UpdateBuildingLook by each test.
  Human &Building(int slot, int32_t type, int32_t maxLife) {
    Human &n = f().Npcs[static_cast<size_t>(slot)];
    n.TypeId = type;
    n.MaxLife = maxLife;
    return n;
  }
};

} // namespace

// The stage changes below two thirds and below one third of the full life, and the limits
// themselves belong to the better stage: of 300, 200 is still stage 1 and 199 is stage 2, 100 is
// stage 2 and 99 is stage 3. At 0 the mansion keeps its stage 3 picture and isn't hidden.
TEST_F(HeroBuildings, TheMansionShowsItsStageByItsLife) {
  Building(5, 60328, 300);
  const struct {
    int32_t life;
    const char *picture;
  } cases[] = {{300, "1700101"}, {200, "1700101"}, {199, "1700102"}, {100, "1700102"},
               {99, "1700103"},  {1, "1700103"},   {0, "1700103"}};
  for (const auto &c : cases) {
    // The last argument is the building number; with 0 the slot's type alone has to pick the row.
    vex_Warkind_19_Form->UpdateBuildingLook(5, c.life, 0);
    EXPECT_EQ(Element(3, 0).PictureName, c.picture) << c.life;
  }
  // The building number alone selects the row too.
  Building(6, 0, 300);
  vex_Warkind_19_Form->UpdateBuildingLook(6, 250, 1);
  EXPECT_EQ(Element(3, 0).PictureName, "1700101");
  // A slot outside the table raises an error before any element is changed.
  EXPECT_THROW(vex_Warkind_19_Form->UpdateBuildingLook(250, 1, 1), ERangeError);
}

TEST_F(HeroBuildings, TenElementBuildingsTurnTogetherAndFallHidden) {
  Building(7, 60329, 300);
  // 150 of 300 lies between one third and two thirds, so this is stage 2.
  vex_Warkind_19_Form->UpdateBuildingLook(7, 150, 0);
  // Elements 1-5 stand in the floor group at 2, 1, 5, 4, 0; 6-10 in the
  // standing group at 6, 5, 7, 8, 9; stage 2 takes 1700215 + j.
  const int floor[5] = {2, 1, 5, 4, 0}, standing[5] = {6, 5, 7, 8, 9};
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(Element(2, floor[j - 1]).PictureName, std::to_string(1700215 + j)) << j;
    EXPECT_EQ(Element(3, standing[j - 1]).PictureName, std::to_string(1700220 + j)) << j;
  }
  // Floor element 3 isn't in the list above and must keep its picture, though its neighbours all
  // change.
  EXPECT_EQ(Element(2, 3).PictureName, "old");
  // At life 0 the ten elements get state 5, which hides them, in place of a new picture. Type and
  // building number both name this building here.
  vex_Warkind_19_Form->UpdateBuildingLook(7, 0, 2);
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(Element(2, floor[j]).State, 5) << j;
    EXPECT_EQ(Element(3, standing[j]).State, 5) << j;
  }
}

TEST_F(HeroBuildings, TheCampsAreTestedApartAndAnUnknownBuildingChangesNothing) {
  // A camp of type 60880 called as building 7 turns both camps.
  Building(8, 60880, 300);
  // The type matches one camp and the building number the other. As the two are tested separately,
  // one call sets elements of both, 0 and 8 of the standing group.
  vex_Warkind_19_Form->UpdateBuildingLook(8, 300, 7);
  EXPECT_EQ(Element(3, 0).PictureName, "1734026");
  EXPECT_EQ(Element(3, 8).PictureName, "1734029");
  Building(9, 12345, 300);
  // Neither the type 12345 nor the number 8 belongs to a building, so both calls must leave the
  // camp's picture and the floor as they were.
  vex_Warkind_19_Form->UpdateBuildingLook(9, 10, 0);
  vex_Warkind_19_Form->UpdateBuildingLook(9, 10, 8);
  EXPECT_EQ(Element(3, 0).PictureName, "1734026");
  EXPECT_EQ(Element(2, 0).PictureName, "old");
}
