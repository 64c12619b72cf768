// The generated sample data reads back through the client's own loaders.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/le.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_timers.h"
#include "battle/tro.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/tvex_dotastore.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_stitchqa.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/homes/building_objects.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/homes/tmox_homehandle.h"
#include "features/social/trav_simulate.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tkdul_cachepic.h"
#include "features/trade/tvex_kdraw.h"
#include "hud/system/tzu_monthcardform3.h"
#include "platform/files.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/package_check.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "support/process.h"
#include "support/role_builders.h"
#include "support/scoped_value.h"
#include "world/map/diamond_grid.h"
#include "world/map/tkdraw_grid.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// A fresh sample data folder, made under the test's name, that the data
// root points at until it goes (also when an assertion ends the test early).
struct SampleRoot {
  explicit SampleRoot(const std::string &name)
      : dir(test::FreshTestFolder(name)), made(test::MakeSampleData(dir + "/client")),
        root(DataRoot, dir + "/client/") {
    FlushPathCache();
  }
  std::string dir;
  int made;
  test::ScopedValue<std::string> root;
};

} // namespace

TEST(SampleData, TablesLoadThroughTheClientsLoaders) {
  std::string dir = test::FreshTestFolder("sample_data");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  std::string root = dir + "/client/";

  LoadItemTable(root);
  BuildItemIndex();
  EXPECT_EQ(ItemRecordOf(10002).name(), "青锋剑");
  EXPECT_EQ(ItemRecordOf(50042).storageClass(), 4);
  EXPECT_EQ(ItemRecordOf(48036).name(), "江湖追杀令");
  // The contest's prize exchange lists every prize of a tier by its name
  // ("<<name>>"): a prize the table lacks showed as an empty "<<>>".
  for (const auto &tier : QuizPrizeItems)
    for (uint16_t id : tier)
      EXPECT_TRUE(id == 0 || !ItemRecordOf(id).name().empty()) << id;

  LoadNpcTable(0, root);
  int index = 0;
  ASSERT_TRUE(FindNpcIndex(105, index)); // from the second file
  EXPECT_EQ(zu_NpcTable->records[static_cast<std::size_t>(index)].name(), "黑熊");

  TEffectTBManager effects;
  ASSERT_TRUE(effects.Load(root + "dat\\Effect.dat"));
  ASSERT_NE(effects.FindEffect(3), nullptr);
  EXPECT_EQ(effects.FindEffect(3)->pairCode(1, 0), 27);

  // The movement skill's attribute record gives movement kind 3; its
  // six-digit staged ids find the same record, five-digit ids none.
  TQI_KFManager arts;
  arts.LoadAttrTable(root);
  const int32_t move = arts.FindSkillAttrIndex(2001);
  ASSERT_GE(move, 0);
  EXPECT_EQ(static_cast<int>(arts.Attrs[static_cast<std::size_t>(move)].powerA + 0.5f), 3);
  EXPECT_EQ(arts.FindSkillAttrIndex(200105), move);
  EXPECT_EQ(arts.FindSkillAttrIndex(20010), -1);
  EXPECT_EQ(arts.FindSkillAttrIndex(1234), -1);
  arts.LoadNameTable(root);
  EXPECT_EQ(arts.GetSkillName(200105), "草上飞");
  // Every basic art has a name for the learnt lists, the hidden weapons and
  // the parrying art under their exchanged ids.
  for (int32_t id = 8001; id <= 8015; ++id)
    EXPECT_FALSE(arts.GetSkillName(id).empty()) << id;
  EXPECT_EQ(arts.GetSkillName(8014), "基本暗器");
  EXPECT_EQ(arts.GetSkillName(8015), "拆招卸力");
  // The arts the sample role enters with have names too: the practice list
  // opened before the town's own arts table came showed empty rows.
  {
    Tzu_Role role;
    role.LoadLoginRole(LoginRoleData(SampleRoleItems(), SampleRoleWorn(), SampleRoleBlock()));
    int32_t known = 0;
    for (const TRoleSkill &s : role.Skills)
      if (s.ArtId != 0) {
        ++known;
        EXPECT_FALSE(arts.GetSkillName(s.ArtId).empty()) << s.ArtId;
      }
    EXPECT_GT(known, 1);
  }
  // The weapon arts' names say their weapon, as the martial-arts window
  // shows each on its category's page ("武功 · 刀法" ...); the unique arts
  // have names of their own.
  const char *weapons[] = {"刀", "枪", "剑", "鞭", "棍"};
  for (const TKFAtrRec &a : arts.Attrs) {
    const uint8_t category = a.categories[0];
    if (category < 1 || category > 5 || (a.artId >= 5500 && a.artId <= 5529))
      continue;
    EXPECT_NE(arts.GetSkillName(a.artId).find(weapons[category - 1]), std::string::npos)
        << a.artId << " " << arts.GetSkillName(a.artId) << " on the page of " << weapons[category - 1];
  }

  EXPECT_GE(FileSize(dir + "/share/role/npc31.mrg"), 36000000);
  EXPECT_TRUE(FileExists(root + "FONT\\TATPC1.JPC"));
}

// The sample town, a map of 16-pixel cells, draws through the ground
// renderer: grass and roads, the lake with its shore, the parts. The frame
// is written beside the data (town.png) for a look.
TEST(SampleData, TownGroundDraws) {
  const SampleRoot sample("sample_town");
  ASSERT_EQ(sample.made, 0);
  const std::string &dir = sample.dir;
  {
    Tzu_PlainPic scene;
    scene.SetSize(800, 600);
    scene.Fill(0);
    TDul_Draw draw;
    draw.Target = &scene;
    draw.SetCacheBudget(3145728);
    ASSERT_TRUE(draw.LoadMapGround("1000"));
    // The town's corner of a map that reaches the race course's far corner.
    EXPECT_EQ(draw.MapWidth, 265);
    EXPECT_EQ(draw.MapHeight, 193);
    EXPECT_FALSE(draw.IsCellBlocked(7104 / 16, 2352 / 16)) << "the race's start line";
    EXPECT_TRUE(draw.IsCellBlocked(39 * 3, 8 * 3)) << "the town's east border";
    EXPECT_EQ(draw.TextureCount, 8); // grass, road, stone, sand, dirt and three waters
    EXPECT_FALSE(draw.Placements[1].empty());
    EXPECT_TRUE(draw.IsCellBlocked(29 * 3, 15 * 3)) << "the lake";
    EXPECT_FALSE(draw.IsCellBlocked(8 * 3, 6 * 3)) << "where the character enters";
    EXPECT_FALSE(draw.IsShipBlocked(29 * 48, 15 * 48));
    // A view over the lake and the square: the whole view is drawn.
    TDul_ComArray depth;
    const int32_t viewX = 1000, viewY = 300;
    draw.DrawGround(viewX, viewY, depth);
    for (std::size_t i = 0; i < depth.size(); ++i)
      draw.DrawDepthPart(viewX, viewY, depth[i], static_cast<int32_t>(i));
    draw.DrawOverParts();
    draw.DrawTopParts();
    int32_t black = 0, blue = 0, green = 0;
    for (int32_t y = 0; y < 512; y += 8)
      for (int32_t x = 0; x < 800; x += 8) {
        const uint16_t p = scene.At(x, y);
        black += p == 0;
        blue += (p & 31) > ((p >> 11) & 31) + 4;
        green += ((p >> 5) & 63) / 2 > (p >> 11) + 4;
      }
    EXPECT_EQ(black, 0);
    EXPECT_GT(blue, 200) << "the lake";
    EXPECT_GT(green, 1000) << "the grass";
    TDirectDrawSurface out(800, 600);
    auto dump = [&](const std::string &name) {
      for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
          out.SetPixel(x, y, scene.At(x, y));
      WriteSurfacePng(out, dir + "/" + name);
    };
    dump("town.png");
    // The square with its lamps and flowers, the mountains at the top.
    scene.Fill(0);
    draw.DrawGround(0, 0, depth);
    for (std::size_t i = 0; i < depth.size(); ++i)
      draw.DrawDepthPart(0, 0, depth[i], static_cast<int32_t>(i));
    draw.DrawOverParts();
    draw.DrawTopParts();
    dump("square.png");
  }
}

// The sample town's trigger objects, script and texts load through the
// client's readers: the NPCs (with the cart line's ticket seller and
// timetable board, the money-house clerk with his question and its five
// services, the escort boss and the post clerk, the mercenary merchant and
// the pet keeper with his boarded pets' claim, the master of the special
// skills, the logistics agent, the material dealer, the weapon smith, the
// tournament host, the clan battle's envoy with his second menu, the
// headquarters guard, the tool exchanger, the slot keeper with his ticket
// machine, the midwife and the matchmaker), the materials keeper (without an event: the client
// opens his box itself), a door area, the road's end out to the walled town
// and a roaming bandit, the innkeeper's lines; the village and the field
// behind the door have their own.
TEST(SampleData, TownEventsLoad) {
  const SampleRoot sample("sample_town_events");
  ASSERT_EQ(sample.made, 0);
  {
    Dul_objArray = std::make_unique<TDul_objArray>();
    ASSERT_TRUE(Dul_objArray->LoadMap(1000));
    EXPECT_EQ(Dul_objArray->Count, 32);
    EXPECT_FALSE(Dul_Event->ObjectsInSceneCells);
    EXPECT_EQ(Dul_Event->EventTable.Count, 80);
    EXPECT_EQ(Dul_Event->NpcCount, 29);
    EXPECT_EQ(Dul_Event->HunterCount, 1);
    EXPECT_EQ(Dul_Event->HunterList[0].Number, 101);
    // The inn boy calls out his own ten lines.
    EXPECT_EQ(Dul_Event->NpcList[0].TalkValues[1], 1602);
    EXPECT_EQ(Dul_Event->GetText(1610), "客官慢走！");
    // The constable keeps his post, the carter walks to and fro, the
    // storyteller chatters from his first line on.
    EXPECT_EQ(Dul_Event->NpcList[2].Style2, 0);
    EXPECT_EQ(Dul_Event->NpcList[3].Style2, 1);
    EXPECT_EQ(Dul_Event->NpcList[3].Y2, 16);
    EXPECT_EQ(Dul_Event->NpcList[4].TalkValues[0], 1101);
    EXPECT_EQ(Dul_Event->GetText(1105), "那少侠纵身一跃……");
    EXPECT_EQ(Dul_Event->GetText(1001), "客官里边请！");
    EXPECT_EQ(Dul_Event->GetText(1531), "客官要办理什么？");
    EXPECT_EQ(Dul_Event->GetText(2201), "玩欢喜拉霸");
    // The door leads to a place of its own: the client names it apart from
    // the town and gives it no city's place on the world map.
    const int32_t village = Dul_Event->EventTable.GetSceneChangeTarget(2);
    EXPECT_EQ(village, 9021);
    Tzu_SceneCtrl scene;
    EXPECT_FALSE(scene.SceneName(village).empty());
    EXPECT_NE(scene.SceneName(village), scene.SceneName(1000));
    scene.SceneNo = static_cast<uint16_t>(village);
    scene.LookUpWorldOrigin();
    EXPECT_EQ(scene.WorldX, 0);
    EXPECT_EQ(scene.WorldY, 0);
    // The apothecary's event opens shop 1.
    EXPECT_EQ(Dul_Event->NpcList[6].Name, "药店掌柜");
    // The grocer's event talks, then asks; its first answer opens shop 2.
    EXPECT_EQ(Dul_Event->NpcList[7].Name, "杂货商");
    // The arts teacher stands for the NPC record whose teaching pairs the
    // learning window offers.
    EXPECT_EQ(Dul_Event->NpcList[13].Name, "武馆教头");
    EXPECT_EQ(Dul_Event->NpcList[13].Number, 7);
    // The village's way out leads to the field of 20-pixel cells, whose wolf
    // stands in scene cells as the field's hunter, which the server can hide
    // once it is beaten, and starts a battle; by the quay the wine master
    // offers his game, and along the road ten masters offer theirs; the
    // groom east of the house keeps the stable.
    ASSERT_TRUE(Dul_objArray->LoadMap(village));
    EXPECT_EQ(Dul_objArray->Count, 14);
    ASSERT_EQ(Dul_Event->NpcCount, 12);
    EXPECT_EQ(Dul_Event->NpcList[0].Name, "酒仙");
    EXPECT_EQ(Dul_Event->NpcList[10].Name, "养蜂人");
    EXPECT_EQ(Dul_Event->NpcList[11].Name, "马夫");
    EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(0), 1234);
    // The road's north end leads back to the town (the event before the
    // groom's question and his two commands).
    EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(Dul_Event->EventTable.Count - 4), 1000);
    ASSERT_TRUE(Dul_objArray->LoadMap(1234));
    EXPECT_TRUE(Dul_Event->ObjectsInSceneCells);
    EXPECT_EQ(Dul_Event->NpcCount, 0);
    ASSERT_EQ(Dul_Event->HunterCount, 1);
    EXPECT_EQ(Dul_Event->HunterList[0].Number, 102);
    EXPECT_EQ(Dul_Event->HunterList[0].Name, "野狼");
    EXPECT_EQ(Dul_Event->GetText(1201), "野狼夹着尾巴逃进了林子。");
    // The path's west end leads back to the village.
    EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(3), village);
    Dul_objArray.reset();
  }
}

// The sample houses' ways out: each ground floor's threshold (cell (24, 22))
// leaves the house (the NPC command 58), the big house's stairs lead up and
// its upper floor's door down; the village's 23 plots each have a door into
// their ground floor, a step north of the point where leaving it sets the
// player down. A house floor has no door at all without them.
TEST(SampleData, TheHouseFloorsAndTheVillageHaveTheirDoors) {
  const SampleRoot sample("sample_house_doors");
  ASSERT_EQ(sample.made, 0);
  Dul_objArray = std::make_unique<TDul_objArray>();
  TKDrawWalkGrid grid;
  grid.gx = 1152;
  grid.gy = 640;
  // The first effect of the event of the object in `slot`.
  const auto effectOf = [](int32_t slot) -> const TDul_Effect & {
    const TDul_Object &o = Dul_objArray->Item(slot);
    EXPECT_EQ(o.Events.size(), 1u);
    const TDul_Event &e = Dul_Event->EventTable.Item(o.Events.at(0));
    return Dul_Event->EffectTable.Item(e.Effects.at(0));
  };
  const auto holdsCell = [&grid](int32_t slot, int32_t x, int32_t y) {
    int32_t mx = 0, my = 0;
    grid.CellToMapPoint(x, y, mx, my);
    return Dul_objArray->Item(slot).HitTest(mx, my);
  };
  // A walk ends on the clicked point: no point of an area may lie inside a
  // floor cell (17..23 across, 18..25 down), where a player stands by the
  // door.
  const auto offTheFloor = [&grid](int32_t slot) {
    const TDul_Object &o = Dul_objArray->Item(slot);
    for (int32_t y = o.Y * 20; y < o.Y * 20 + o.Height; ++y)
      for (int32_t x = o.X * 20; x < o.X * 20 + o.Width; ++x)
        for (int32_t cx = 17; cx <= 23; ++cx)
          for (int32_t cy = 18; cy <= 25; ++cy)
            if (DiamondHoldsPoint(cx, cy, x, y, 0, 0, grid.gx, grid.gy))
              return false;
    return true;
  };
  const struct Floor { int32_t set, objects; } floors[] = {{23001, 2}, {23002, 1}, {23004, 1}};
  for (const Floor &f : floors) {
    ASSERT_TRUE(Dul_objArray->LoadMap(f.set)) << f.set;
    EXPECT_EQ(Dul_objArray->Count, f.objects) << f.set;
    EXPECT_EQ(Dul_Event->EventTable.Count, f.objects) << f.set;
    EXPECT_TRUE(Dul_Event->ObjectsInSceneCells) << f.set;
  }
  for (const int32_t set : {23001, 23004}) {
    ASSERT_TRUE(Dul_objArray->LoadMap(set));
    EXPECT_EQ(effectOf(0).Kind, 19) << set;
    EXPECT_EQ(effectOf(0).Value2, 58) << set;
    EXPECT_TRUE(holdsCell(0, 24, 22)) << set;
    // The drawn threshold's middle, on the door cell.
    EXPECT_TRUE(Dul_objArray->Item(0).HitTest(430, 425)) << set;
    EXPECT_TRUE(offTheFloor(0)) << set;
  }
  ASSERT_TRUE(Dul_objArray->LoadMap(23001));
  EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(Dul_objArray->Item(1).Events.at(0)), 23002);
  EXPECT_TRUE(holdsCell(1, 16, 24));
  EXPECT_TRUE(offTheFloor(1));
  ASSERT_TRUE(Dul_objArray->LoadMap(23002));
  EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(Dul_objArray->Item(0).Events.at(0)), 23001);
  EXPECT_TRUE(holdsCell(0, 24, 25));
  EXPECT_TRUE(offTheFloor(0));
  ASSERT_TRUE(Dul_objArray->LoadMap(21005));
  EXPECT_EQ(Dul_objArray->Count, 23);
  EXPECT_TRUE(Dul_Event->ObjectsInSceneCells);
  for (int32_t plot = 1; plot <= 23; ++plot) {
    const TDul_Object &o = Dul_objArray->Item(plot - 1);
    EXPECT_EQ(Dul_Event->EventTable.GetSceneChangeTarget(o.Events.at(0)), 23500 + 2 * plot - 1) << plot;
    TPoint door;
    ASSERT_TRUE(DoorPoint(true, plot, door));
    // Not at the door point itself: leaving the house does not lead back
    // in. The area lies a short step north of it.
    EXPECT_FALSE(o.HitTest(door.X, door.Y)) << plot;
    const int32_t cx = o.X * 20 + o.Width / 2, cy = o.Y * 20 + o.Height / 2;
    EXPECT_TRUE(o.HitTest(cx, cy)) << plot;
    EXPECT_LE(std::abs(cx - door.X), 20) << plot;
    EXPECT_TRUE(cy < door.Y && cy > door.Y - 80) << plot;
  }
  Dul_objArray.reset();
}

// The battle's pictures by name: the fighter mark is found in the first
// battle package that holds it; a name no package holds gives none.
TEST(SampleData, BattlePicturesLoadByName) {
  const SampleRoot sample("sample_battle_pictures");
  ASSERT_EQ(sample.made, 0);
  EXPECT_TRUE(TJImage("014").Picture);
  EXPECT_FALSE(TJImage("no such picture").Picture);
}

// A fighter flees from an escape cell, picked with a click: each corner of
// the sample field has escape cells that the view, scrolled as far towards
// that corner as it goes, shows above the control bar. The lower corner's
// lay under the bar, so that no field battle could be fled.
TEST(SampleData, TheBattleFieldsEscapeCellsCanBeClicked) {
  const SampleRoot sample("sample_battle_escape");
  ASSERT_EQ(sample.made, 0);
  // Map 100, where the sample gateway's field battles are fought.
  const TBattleMap map = ReadBattleMap(100);
  ASSERT_GT(map.Side, 0);
  // The view's two limits, as the battle's view keeps them: its top at the
  // map's top, its foot at the last screen row the field is shown to.
  const struct {
    const char *corner;
    bool lower;
    int32_t viewY;
  } corners[] = {{"upper", false, 0}, {"lower", true, 565 - map.Height}};
  for (const auto &corner : corners) {
    int clickable = 0;
    for (int32_t r = 0; r < map.Side; ++r)
      for (int32_t c = 0; c < map.Side; ++c) {
        const GroundCell &g = map.Cells[static_cast<size_t>(r) * map.Side + c];
        if (!g.Escape || !g.Walkable || (r + c > map.Side) != corner.lower)
          continue;
        const int32_t top = -(map.Height / 2) + 16 * (c + r) + corner.viewY;
        clickable += top >= 0 && top + 32 <= kCommandAreaBottom;
      }
    EXPECT_GT(clickable, 0) << corner.corner;
  }
}

// The hero battle's files stand at their exact sizes and read back: every
// hero has its name and skills, every building, companion and hero figure
// has its NPC record, and the first shop lists its items.
TEST(SampleData, HeroBattleFilesReadBack) {
  std::string dir = test::FreshTestFolder("sample_hero_battle");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string root = dir + "/client/";
  EXPECT_EQ(FileSize(root + "dat/Dota.dat"), static_cast<int64_t>(kDotaDataSize));
  EXPECT_EQ(FileSize(root + "dat/Dota_Note.DAT"), static_cast<int64_t>(kDotaNoteSize));
  for (const char *shop : {"dthing", "dthing2", "dthing3", "dthing4", "dthing5", "dthing6"})
    EXPECT_EQ(FileSize(root + "dat/" + shop + ".tbl"), static_cast<int64_t>(kDotaThingFileSize)) << shop;
  const test::ScopedValue<std::string> dataRoot(DataRoot, root);
  LoadDotaData();
  for (int32_t h = 1; h <= 51; ++h) {
    EXPECT_EQ(DotaHeroName(h), HeroName(h)) << h;
    EXPECT_FALSE(DotaNoteText(h, 4, 5).empty()) << h;
    EXPECT_NE(DotaSkill(h, 1, 1).skillId, 0) << h;
  }
  std::string table;
  ASSERT_TRUE(ReadWholeFile(root + "dat/dthing.tbl", table));
  EXPECT_EQ(ReadDotaThings(table), 8);
  LoadNpcTable(0, root);
  std::vector<int32_t> types = {60328, 60329, 60330, 60331, 60332, 60880, 60881, 38179, 38520};
  for (int32_t h = 1; h <= 51; ++h)
    types.push_back(HeroNpcType(h));
  for (int32_t type : types) {
    int index = 0;
    EXPECT_TRUE(FindNpcIndex(static_cast<uint16_t>(type), index)) << type;
  }
  // The governor's fort: its record in the second scene package, its
  // ground, and the mansion's three stages.
  {
    std::vector<std::unique_ptr<Tzu_MrgFile>> packages(TQI_SceneHandle::kDataPackages);
    packages[1] = std::make_unique<Tzu_MrgFile>(root + "dat\\WSG2.dat");
    TQI_SceneHandle fort(std::move(packages),
                         std::make_unique<TGroundHandle>(std::vector<std::unique_ptr<Tzu_MrgFile>>{}));
    ASSERT_TRUE(fort.LoadScene("17001"));
    EXPECT_EQ(fort.GroundName, "17001");
    ASSERT_TRUE(fort.Elements[1][0]);
    EXPECT_EQ(fort.Elements[1][0]->PictureName, "1700101");
    EXPECT_GE(Tzu_MrgFile(root + "pic\\SceneBG3.mrg").IndexOf("17001"), 0);
    Tzu_MrgFile stages(root + "pic\\Scene5.mrg");
    for (const char *stage : {"1700101", "1700102", "1700103"})
      EXPECT_GE(stages.IndexOf(stage), 0) << stage;
  }
  BuildNpcIndex();
  EXPECT_EQ(zu_NpcTable->records[zu_NpcIdIndex[60328]].name(), "总督府");
  EXPECT_EQ(zu_NpcTable->records[zu_NpcIdIndex[38179]].i32(29), 400);
}

// The school help book: three pages whose links stay inside the book, the
// first choice leading to the second page, and a closing choice on each.
TEST(SampleData, TheSchoolHelpBookLinksWithinItsPages) {
  std::string dir = test::FreshTestFolder("sample_school_help");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(dir + "/client/dat/Simulate.dat", bytes));
  const std::vector<TRav_Simulate::TPage> pages = TRav_Simulate::ParsePages(bytes);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].Links[0], 2);
  for (const TRav_Simulate::TPage &p : pages) {
    EXPECT_FALSE(p.Title.empty());
    EXPECT_NE(p.Example.find('@'), std::string::npos);
    bool closes = false;
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_LE(p.Links[i], pages.size() + 1);
      closes = closes || (!p.Choices[i].empty() && p.Links[i] == 0);
    }
    EXPECT_TRUE(closes);
  }
}

// Whether a picture drawn as the layers draw it (colour 0 clear) leaves the
// ground under its top-left corner as it was.
static bool BuildingLayerDrawsClearCorner(const Tzu_MemSur &picture) {
  Tzu_PlainPic ground;
  ground.SetSize(8, 8);
  ground.Fill(0x1234);
  ground.Draw(0, 0, picture, true);
  return ground.At(0, 0) == 0x1234;
}

// The two building layers read their object files and find every picture
// their kinds name, the walls' joined pieces, the cell markers, the siege
// effects and the houses' stair doors: a missing one would draw nothing.
TEST(SampleData, TheBuildingLayersFindEveryPictureTheirKindsName) {
  const SampleRoot sample("sample_building_layers");
  ASSERT_EQ(sample.made, 0);
  {
    Dul_KDraw = std::make_unique<TDul_KDraw>();
    ASSERT_TRUE(Dul_KDraw->PkbLoaded);
    ASSERT_TRUE(Dul_KDraw->MarkStrip);
    EXPECT_EQ(Dul_KDraw->MarkStrip->Height, 132);
    for (int32_t i = 0; i < TDul_KDraw::kEffectPictures; ++i) {
      const Tzu_Mem8bit *effect = Dul_KDraw->EffectPicture(i);
      EXPECT_TRUE(effect && effect->Width > 0) << i;
    }
    // The markers leave the map visible around their outlines.
    EXPECT_TRUE(BuildingLayerDrawsClearCorner(*Dul_KDraw->MarkStrip));
    const auto found = [](int32_t picture) {
      const int32_t slot = KDul_CachePic->GetSlot(picture);
      return slot >= 0 && KDul_CachePic->Picture(slot).Width > 0;
    };
    for (int32_t picture = 1; picture <= 17; ++picture)
      EXPECT_TRUE(found(picture)) << picture;
    for (int32_t kind = 3; kind <= 156; ++kind) {
      if (kind >= 93 && kind <= 97) // the beasts are drawn as figures
        continue;
      TPkbKindEntry e;
      ASSERT_TRUE(Dul_KDraw->Pkb.ReadKindEntry(kind, false, e)) << kind;
      for (const TPkbKindPart &part : e.Parts)
        EXPECT_TRUE(found(part.PictureId)) << kind;
    }
    Dul_KDraw.reset();
  }
  {
    TVEX_KDraw home;
    ASSERT_TRUE(home.PkbLoaded);
    for (const auto &decoration : home.Decorations)
      EXPECT_TRUE(decoration && decoration->Width > 0 && BuildingLayerDrawsClearCorner(*decoration));
    ASSERT_TRUE(home.MarkStrip);
    EXPECT_TRUE(BuildingLayerDrawsClearCorner(*home.MarkStrip));
    for (int32_t kind = 1; kind <= 77; ++kind) {
      TPkbKindEntry e;
      ASSERT_TRUE(home.Pkb.ReadKindEntry(kind, true, e)) << kind;
      for (const TPkbKindPart &part : e.Parts) {
        const int32_t slot = home.CachePic->GetSlot(static_cast<int16_t>(part.PictureId));
        EXPECT_TRUE(slot >= 0 && home.CachePic->Picture(slot).Width > 0) << kind;
      }
    }
  }
}

// The sample's places with a map stand in the travel table under the names
// their maps' titles show, so a player who types what he reads travels
// there; the indexes are the ones the gateway sets the character down by.
TEST(SampleData, TheTravelTableNamesTheMappedPlacesAsTheirTitles) {
  const SampleRoot sample("sample_travel_table");
  ASSERT_EQ(sample.made, 0);
  const Tzu_SceneCtrl scene;
  struct Case {
    uint32_t scene;
    int32_t index;
  } cases[] = {{1000, 1}, {9021, 22}, {1234, 61}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_FALSE(scene.SceneName(c.scene).empty());
    EXPECT_EQ(TravelPlaceIndex(scene.SceneName(c.scene)), c.index);
  }
  EXPECT_EQ(TravelPlaceNames().size(), 75u);
}

// The clan battle's fighter hire and the role-play fight's role pick show
// the picked one's figure: every id the two tables name has its walk, stand
// and strike in the figure package, which stays whole though the ids of one
// look share their bytes.
TEST(SampleData, TheClanBattleTablesFindEveryFigureTheyName) {
  const SampleRoot sample("sample_clan_battle_figures");
  ASSERT_EQ(sample.made, 0);
  const std::string path = DataRoot + "role\\NPC.mrg";
  Tzu_MrgFile package(path);
  EXPECT_EQ(PackageDamage(package, FileSize(path)), "");
  std::vector<uint16_t> ids;
  for (int32_t n = 1; n <= 20; ++n)
    ids.push_back(FamousFighter(n).FigureId);
  for (int32_t n = 1; n <= kEminentRoles; ++n)
    ids.push_back(EminentRole(n).FigureId);
  for (uint16_t id : ids)
    for (int32_t action = 1; action <= 3; ++action)
      EXPECT_GE(package.IndexOf(Tmainrole::FigureEntryName(id, action)), 0) << id << " " << action;
}

// The guide window (新手说明) shows a page for every topic but the last,
// which leads on to taking apprentices, three for the schools, in either
// text mode: each page the window asks for is in the information package.
TEST(SampleData, TheGuideHasAPageForEveryTopic) {
  const SampleRoot sample("sample_guide_pages");
  ASSERT_EQ(sample.made, 0);
  Tzu_MrgFile package(DataRoot + "pic\\newinfo.mrg");
  for (const bool simplified : {true, false})
    for (int32_t topic = 0; topic < 13; ++topic)
      for (int32_t page = 0; page < (topic == 2 ? 3 : 1); ++page) {
        const std::string name = Tzu_NewInfoForm::PageNameOf(topic, page, simplified);
        EXPECT_GE(package.IndexOf(name), 0) << Tzu_NewInfoForm::TopicCaption(topic) << " " << name;
      }
}

// A lettered picture has a twin for each text mode: the traditional mode's
// carries the words' traditional forms, in a picture of its simplified
// twin's size, and where a word is the same in both forms the twins are
// alike.
TEST(SampleData, TraditionalTwinsCarryTheTraditionalWords) {
  const SampleRoot sample("sample_traditional_twins");
  ASSERT_EQ(sample.made, 0);
  struct Twins {
    const char *package, *traditional, *simplified;
    bool sameWords;
  };
  const Twins twins[] = {{"menu", "log010", "log010s", false},      // 登入游戏, 账号, 密码
                         {"menu", "log011", "log011s", false},      // 确定
                         {"menu", "log012", "log012s", true},       // 清除
                         {"menu2", "tab009", "tab009s", false},     // the command menu's 系统
                         {"menu2", "tab007", "tab007s", true},      // 武功
                         {"menu8", "yu035", "yu040", false},        // the side bar's 系统
                         {"menu8", "yu031", "yu036", true},         // 武功
                         {"menu8", "sys009", "add038s", false},     // 离开游戏
                         {"menu3", "lote11", "lote11s", false},     // the lotto's 兑奖
                         {"menu3", "lote13", "lote13s", true},      // 清除
                         {"HobGame", "Btn_Yes", "Btn_Yess", false}, // 确定
                         // The bank's take-out window shows 关闭 in either mode.
                         {"menu8", "bok002", "bok002s", true}};
  for (const Twins &t : twins) {
    Tzu_MrgFile package(DataRoot + "pic\\" + t.package + ".mrg");
    const std::vector<uint8_t> traditional = package.ReadEntry(package.IndexOf(t.traditional));
    const std::vector<uint8_t> simplified = package.ReadEntry(package.IndexOf(t.simplified));
    ASSERT_GE(traditional.size(), 8u) << t.traditional;
    ASSERT_GE(simplified.size(), 8u) << t.simplified;
    EXPECT_EQ(GetU32LE(traditional.data()), GetU32LE(simplified.data())) << t.traditional;
    EXPECT_EQ(GetU32LE(traditional.data() + 4), GetU32LE(simplified.data() + 4)) << t.traditional;
    EXPECT_EQ(traditional == simplified, t.sameWords) << t.traditional << " beside " << t.simplified;
  }
}

// The one-line editors (the login window's, the chat line's) draw their
// caret as a column of "crt003" as tall as their font, the largest 24 rows:
// without the picture no editor shows where typing goes.
TEST(SampleData, TheEditorsCaretIsAsTallAsTheirLargestFont) {
  const SampleRoot sample("sample_editor_caret");
  ASSERT_EQ(sample.made, 0);
  Tzu_MrgFile package(DataRoot + "pic\\menu4.mrg");
  const std::vector<uint8_t> caret = package.ReadEntry(package.IndexOf("crt003"));
  ASSERT_GE(caret.size(), 8u);
  EXPECT_GE(GetU32LE(caret.data()), 1u);
  EXPECT_GE(GetU32LE(caret.data() + 4), 24u);
}
