// Scene names, groups, world origins and scene kinds.
#include "scene_fixture.h"

namespace zu::test {
namespace {

using SceneTables = SceneTest;

TEST_F(SceneTables, GroupsByRuleAndException) {
  const struct {
    int32_t scene, group;
  } cases[] = {{2, 106},    {3, 101},    {100, 106},  {101, 1},    {1, 101},    {8, 28},     {18, 105},
               {37, 111},   {55, 115},   {64, 108},   {1234, 107}, {4311, 46},  {4399, 46},  {4400, 44},
               {9005, 201}, {9006, 202}, {9101, 211}, {9106, 216}, {9113, 251}, {9160, 360}, {9517, 237},
               {9606, 121}, {9701, 121}, {9605, 125}, {9611, 125}, {9700, 97},  {9860, 460}, {-5, 106}};
  for (const auto &c : cases)
    EXPECT_EQ(SceneGroupOf(c.scene), c.group) << c.scene;
  EXPECT_FALSE(scene().SameSceneGroup(2, 3));
  EXPECT_TRUE(scene().SameSceneGroup(9606, 9701));
}

TEST_F(SceneTables, NamesByTheSpecialRules) {
  const std::string village = scene().SceneName(23001).substr(0, scene().SceneName(23001).size() - 3);
  const std::string town = scene().SceneName(24002).substr(0, scene().SceneName(24002).size() - 3);
  EXPECT_FALSE(village.empty());
  EXPECT_NE(village, town);
  EXPECT_EQ(scene().SceneName(23002), village + "2加");
  EXPECT_EQ(scene().SceneName(24001), town + "1加");
  EXPECT_EQ(scene().SceneName(23847), "");
  EXPECT_EQ(scene().SceneName(15910), "迷宫7层");
  EXPECT_EQ(scene().SceneName(15935), "迷宫1层");
  EXPECT_EQ(scene().SceneName(7000), "野外");
  EXPECT_EQ(scene().SceneName(30000), "");
  // One name for the five cities; consecutive entries for the rooms.
  EXPECT_FALSE(scene().SceneName(1000).empty());
  EXPECT_EQ(scene().SceneName(5000), scene().SceneName(1000));
  EXPECT_NE(scene().SceneName(21001), scene().SceneName(21000));
  // Every map of the sample world has its name in the control bar: the
  // town, the ferry village and the field beyond it, the shipyard's quay,
  // the lantern map, the headquarters hall, the sea, the arcade hall, the
  // farm village, the governor's fort, the race course, the shark pool, the
  // headquarters altar, the sea zone, the cross server's arena hall and the
  // lovers' cliff.
  for (int32_t n : {1000, 9021, 1234, 1240, 2808, 9701, 9810, 9022, 9501, 17001, 6457, 1250, 9606, 9857, 15044, 4345})
    EXPECT_FALSE(scene().SceneName(n).empty()) << n;
  // The maps of the plots are the villages and towns the house addresses
  // name (the sample village is 21005), not rooms.
  const struct {
    int32_t scene;
    const char *name;
  } plots[] = {{21000, "百花村"}, {21005, "天禄村"}, {21006, "梅村"},     {21008, "沁扬村"},
               {21009, "青郎村"}, {22000, "大理镇"}, {22003, "扬州小镇"}, {22006, "莞香镇"}};
  for (const auto &p : plots)
    EXPECT_EQ(scene().SceneName(p.scene), p.name) << p.scene;
  std::string out = "left over";
  scene().GetSceneName(99999, out);
  EXPECT_EQ(out, "");
}

TEST_F(SceneTables, WorldOriginOrZero) {
  scene().SceneNo = 4657;
  scene().LookUpWorldOrigin();
  EXPECT_EQ(scene().WorldX, 5760);
  EXPECT_EQ(scene().WorldY, 720);
  scene().SceneNo = 4658;
  scene().LookUpWorldOrigin();
  EXPECT_EQ(scene().WorldX, 0);
  EXPECT_EQ(scene().WorldY, 0);
}

TEST_F(SceneTables, SceneKindsOnAChangeAndAfterABattle) {
  const struct {
    int32_t scene;
    uint8_t onChange, afterBattle;
  } cases[] = {
      {9360, skScene20, skScene20},
      {9359, skMap16, skMap16},
      {9600, skHeadquartersMap, skHeadquartersMap},
      {9799, skHeadquartersMap, skHeadquartersMap},
      {109, skMap16, skScene20},
      {6457, skMap16, skScene20},
      {9902, skMap16, skMap16},
      {23000, skHouseMap, skHouseMap},
      {24999, skHouseMap, skHouseMap},
      {1000, skMap16, skMap16},
      {61, skMap16, skMap16},
      {1001, skScene20, skScene20},
      {21000, skScene20, skScene20},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SceneKindOf(c.scene), c.onChange) << c.scene;
    EXPECT_EQ(SceneKindOf(c.scene, true), c.afterBattle) << c.scene;
  }
}

TEST_F(SceneTables, SpecialScenesRefuseTheirActions) {
  const struct {
    uint16_t scene;
    uint8_t action;
    bool refused;
  } cases[] = {{15940, 5, true}, {15940, 0, false}, {17369, 0, true}, {17369, 7, true},
               {17375, 6, true}, {17375, 3, false}, {1000, 5, false}, {17369, 8, false}};
  for (const auto &c : cases) {
    note.systemLines.clear();
    scene().SceneNo = c.scene;
    EXPECT_EQ(scene().RefuseInSpecialScene(c.action), c.refused) << c.scene << "/" << int{c.action};
    EXPECT_EQ(SystemLines().size(), c.refused ? 1u : 0u);
  }
  scene().SceneNo = 17369;
  note.systemLines.clear();
  scene().RefuseInSpecialScene(0);
  EXPECT_EQ(SystemLines().at(0), "此场景无法组队");
}

TEST_F(SceneTables, MusicKindOfTheOwnScene) {
  const struct {
    uint16_t scene;
    int32_t kind;
  } cases[] = {{1305, 2}, {2899, 2}, {20, 2}, {24, 2}, {58, 2}, {8100, 2}, {9801, 3}, {9899, 3}};
  for (const auto &c : cases) {
    own().Scene = c.scene;
    EXPECT_EQ(scene().GetMusicKind(), c.kind) << c.scene;
  }
  own().Scene = 1000;
  zu_NowTime = 7;
  EXPECT_EQ(scene().GetMusicKind(), 1);
  zu_NowTime = 8;
  EXPECT_EQ(scene().GetMusicKind(), 4);
}

} // namespace
} // namespace zu::test
