// The ground renderer of 16-pixel maps: map loading with its aliases and
// checks, the passability grids and arrival correction, the tiles with
// water phases and edges, the overlays, the parts and the battle background.
#include "ground_fixture.h"

#include <cstdlib>

#include "gui/manager/tzu_menuhandler.h"
#include "platform/files.h"
#include "scene/zu_scene.h"
#include "scene/zu_world_rest.h"
#include "support/trace_capture.h"
#include "world/map/zu_mapctrl.h"

namespace zu::test {
namespace {

// A pixel near an RGB colour (JPEG rounding allowed).
bool Near(uint16_t pixel, uint32_t rgb) {
  const int r = (pixel >> 11) << 3, g = ((pixel >> 5) & 63) << 2, b = (pixel & 31) << 3;
  return std::abs(r - static_cast<int>((rgb >> 16) & 255)) <= 12 &&
         std::abs(g - static_cast<int>((rgb >> 8) & 255)) <= 12 && std::abs(b - static_cast<int>(rgb & 255)) <= 12;
}

constexpr uint32_t kGreen = 0x20C020, kBlue1 = 0x2020C0, kBlue2 = 0x20A0F0, kBlue3 = 0x6060F0, kWhite = 0xF0F0F0;

TEST_F(GroundTest, GridBitOrdersAndEdges) {
  TMapSpec m;
  m.blockedCells = {{9, 0}};
  WriteMaps("MapMrg5.mrg", {{"100", MapBody(m)}});
  std::string ship(38400, '\0');
  ship[480] = 0x02; // tile (9, 0)
  Write("dat/SeaBK.mrg", {{"100", ship}});
  TDul_Draw &d = Make();
  ASSERT_TRUE(d.LoadMapGround("100"));
  EXPECT_EQ(d.BlockGrid[1441], 0x40);
  EXPECT_TRUE(d.IsCellBlocked(9, 0));
  EXPECT_FALSE(d.IsCellBlocked(8, 0));
  EXPECT_TRUE(d.IsCellBlocked(3 * 10, 0)) << "one past the map";
  EXPECT_FALSE(d.IsCellBlocked(3 * 10 - 1, 0));
  EXPECT_TRUE(d.IsCellBlocked(-1, 0));
  d.SetCellBlocked(-15, 0, true); // truncated toward zero: column 0
  EXPECT_TRUE(d.IsCellBlocked(0, 0));
  d.SetCellBlocked(9 * 16 + 15, 15, false);
  EXPECT_FALSE(d.IsCellBlocked(9, 0));
  EXPECT_TRUE(d.IsShipBlocked(9 * 48, 0));
  EXPECT_FALSE(d.IsShipBlocked(8 * 48 + 47, 0));
  EXPECT_FALSE(d.IsShipBlocked(-1, 0)) << "reads tile 0";
  EXPECT_TRUE(d.IsShipBlocked(-48, 0));
  EXPECT_TRUE(d.IsShipBlocked(640 * 48, 0)) << "beyond the grid";
}

TEST_F(GroundTest, ArrivalOnTheLargeMaps) {
  TDul_Draw &d = Make();
  const struct {
    int32_t map, x, y, toX, toY;
  } cases[] = {{3000, 5000, 2500, 4944, 3120}, {6000, 100, 7700, 960, 8304},       {5000, 100, 7700, 1152, 8448},
               {1000, 2111, 10, 2111, 10},     {1000, 2112, 10, 55 * 48, 15 * 48}, {1234, 5000, 2500, 5000, 2500}};
  for (const auto &c : cases) {
    int32_t x = c.x, y = c.y;
    d.CorrectArrival(c.map, x, y);
    EXPECT_EQ(x, c.toX) << c.map << " " << c.x;
    EXPECT_EQ(y, c.toY) << c.map << " " << c.x;
  }
}

TEST_F(GroundTest, MapNumbersAndTheirAliases) {
  TMapSpec small;
  small.w = 4;
  TMapSpec big;
  big.w = 9;
  TMapSpec town;
  town.w = 7;
  WriteMaps("MapMrg5.mrg", {{"9114", MapBody(small)},
                            {"9120", MapBody(big)},
                            {"1000", MapBody(town)},
                            {"9501", MapBody(small)},
                            {"9820", MapBody(big)}});
  std::string own(38400, '\0'), other(38400, '\0');
  own[0] = 1;
  other[1] = 1;
  Write("dat/SeaBK.mrg", {{"9114", own}, {"9853", other}});
  // A later package of the series wins: the town of MapMrg6 over MapMrg5's.
  TMapSpec closed;
  closed.w = 640;
  closed.h = 480;
  closed.blockedCells = {{9624 / 16, 2011 / 16}, {9305 / 16, 2200 / 16}, {10, 10}};
  WriteMaps("MapMrg6.mrg", {{"1000", MapBody(closed)}});
  TDul_Draw &d = Make();
  ASSERT_TRUE(d.LoadMapGround("9115"));
  EXPECT_EQ(d.MapWidth, 4);
  EXPECT_TRUE(d.IsShipBlocked(0, 0)) << "the ship grid of 9114";
  ASSERT_TRUE(d.LoadMapGround("9853"));
  EXPECT_EQ(d.MapWidth, 9) << "the ground of 9120";
  EXPECT_TRUE(d.IsShipBlocked(0, 48)) << "the ship grid under its own number";
  EXPECT_FALSE(d.IsShipBlocked(0, 0));
  ASSERT_TRUE(d.LoadMapGround("9577"));
  EXPECT_EQ(d.MapWidth, 4);
  ASSERT_TRUE(d.LoadMapGround("9820"));
  EXPECT_EQ(d.UseCoast2, 1);
  ASSERT_TRUE(d.LoadMapGround("1000"));
  EXPECT_EQ(d.UseCoast2, 0);
  EXPECT_EQ(d.MazeMode, 0);
  // The town's two cells are opened after the body, also when reached as
  // 6457.
  ASSERT_TRUE(d.LoadMapGround("6457"));
  EXPECT_EQ(d.MapWidth, 640);
  EXPECT_FALSE(d.IsCellBlocked(9624 / 16, 2011 / 16));
  EXPECT_FALSE(d.IsCellBlocked(9305 / 16, 2200 / 16));
  EXPECT_TRUE(d.IsCellBlocked(10, 10));
}

TEST_F(GroundTest, MalformedBodiesAreRefusedWhole) {
  TMapSpec good;
  std::string wide = MapBody(good);
  wide[0] = static_cast<char>(0x81); // 641 tiles
  wide[1] = 2;
  std::string manyParts = MapBody(good);
  SetU32LE(&manyParts[6 + 5 * 10 * 8], 3601);
  const std::string shortBody = MapBody(good).substr(0, 500);
  WriteMaps("MapMrg5.mrg", {{"1", wide}, {"2", manyParts}, {"3", shortBody}, {"4", MapBody(good)}});
  WriteTextures({{"Grass1", kGreen}});
  TDul_Draw &d = Make();
  for (const char *map : {"1", "2", "3", "77"}) {
    ASSERT_TRUE(d.LoadMapGround("4"));
    EXPECT_FALSE(d.LoadMapGround(map)) << map;
    EXPECT_EQ(d.MapWidth, 0) << map;
    EXPECT_TRUE(d.Placements[0].empty());
    EXPECT_TRUE(d.IsCellBlocked(0, 0)) << "an empty map has no free cell";
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GroundTest, ShortUnpackingWarnsOnceAndTheMapStillLoads) {
  TMapSpec m;
  std::string block = LzssEncodeLiterals(MapBody(m), true);
  // The head announces 100 bytes more than the stream holds.
  SetU32LE(&block[4], GetU32LE(block.data() + 4) + 100);
  Write("pic/MapMrg5.mrg", {{"5", block}});
  WriteTextures({{"Grass1", kGreen}});
  TDul_Draw &d = Make();
  EXPECT_TRUE(d.LoadMapGround("5"));
  EXPECT_EQ(d.MapWidth, 10);
  EXPECT_EQ(boxes, std::vector<std::string>{"express error"});
}

TEST_F(GroundTest, TexturesOfTheCodesTheMapUses) {
  TMapSpec water;
  water.ground = [](int32_t, int32_t) { return uint8_t{80}; };
  WriteMaps("MapMrg5.mrg", {{"6", MapBody(water)}, {"9820", MapBody(water)}});
  WriteTextures({{"Water1", kBlue1}, {"Water2", kBlue2}, {"Water3", kBlue3}, {"water7", kBlue1}});
  TDul_Draw &d = Make();
  d.LoadMapGround("6");
  EXPECT_EQ(d.TextureCount, 3);
  EXPECT_EQ(d.Textures.size(), 4u);
  EXPECT_TRUE(Near(d.Textures[1]->At(5, 5), kBlue2));
  EXPECT_TRUE(Near(d.Textures[3]->At(5, 5), 0x404040)) << "the default texture last";
  EXPECT_TRUE(boxes.empty());
  // With the second coast sheet the waters take their own textures; the
  // missing ones are reported.
  d.LoadMapGround("9820");
  EXPECT_EQ(boxes, (std::vector<std::string>{"water8缺图", "water9缺图"}));
  EXPECT_TRUE(Near(d.Textures[0]->At(5, 5), kBlue1));
  EXPECT_EQ(d.Textures[1]->At(5, 5), 0) << "a missing texture stays black";
}

TEST_F(GroundTest, WaterTilesShowTheirPhaseAndKeepEachPhaseRendered) {
  TMapSpec m;
  m.ground = [](int32_t x, int32_t) { return x < 5 ? uint8_t{80} : uint8_t{44}; };
  WriteMaps("MapMrg5.mrg", {{"7", MapBody(m)}});
  WriteTextures({{"Water1", kBlue1}, {"Water2", kBlue2}, {"Water3", kBlue3}, {"Grass1", kGreen}});
  TDul_Draw &d = Make();
  d.LoadMapGround("7");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(d.WaterPhase, 0);
  EXPECT_TRUE(Near(scene.At(10, 10), kBlue1));
  EXPECT_TRUE(Near(scene.At(5 * 48 + 10, 10), kGreen));
  for (int i = 0; i < 7; ++i)
    d.DrawGround(0, 0, depth); // frames 1..7: phase 1 from frame 7 on
  EXPECT_EQ(d.WaterPhase, 1);
  EXPECT_TRUE(Near(scene.At(10, 10), kBlue2));
  EXPECT_EQ(d.FrameCounter, 8);
}

TEST_F(GroundTest, TileCacheFollowsTheViewAndANarrowMapIsCentred) {
  TMapSpec m;
  m.w = 60;
  m.h = 40;
  WriteMaps("MapMrg5.mrg", {{"8", MapBody(m)}});
  WriteTextures({{"Grass1", kGreen}});
  TDul_Draw &d = Make();
  d.LoadMapGround("8");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  // One tile to the right: the cells that keep their tiles stay rendered;
  // one new column is rendered.
  auto ready = [&] {
    int32_t n = 0;
    for (int32_t j = 0; j < 15; ++j)
      for (int32_t i = 0; i < 20; ++i)
        n += static_cast<Tzu_CahPic *>(d.TileCache.GetCell(j, i).object)->Ready[0];
    return n;
  };
  EXPECT_EQ(ready(), 18 * 13);
  d.DrawGround(48, 0, depth);
  EXPECT_EQ(ready(), 18 * 13 + 13);
  // A view origin of -16: tile column 0 at screen x 16, left of it the
  // tile outside the map.
  scene.Fill(0x1234);
  d.DrawGround(-16, 0, depth);
  EXPECT_EQ(d.OffsetX, -16);
  EXPECT_TRUE(Near(scene.At(16, 10), kGreen));
  EXPECT_EQ(scene.At(15, 10), 0x1234) << "nothing left of the map's first tile";
}

TEST_F(GroundTest, HigherNeighboursSpillTheirEdgesButWaterOnlyOntoWater) {
  TMapSpec m;
  // Column 0 grass, column 1 snow (kind 24) in row 0, water (kind 25) in row 1.
  m.w = 3;
  m.h = 3;
  m.ground = [](int32_t x, int32_t y) {
    if (x == 1 && y == 0)
      return uint8_t{64};
    if (x == 1 && y == 1)
      return uint8_t{80};
    return uint8_t{44};
  };
  WriteMaps("MapMrg5.mrg", {{"9", MapBody(m)}});
  WriteTextures({{"Grass1", kGreen}, {"Snow1", kWhite}, {"Water1", kBlue1}, {"Water2", kBlue1}, {"Water3", kBlue1}});
  // The masks of edge style 0: white (the neighbour shows) on the whole
  // square of direction 3 (a neighbour to the right), black elsewhere.
  Write("pic/Dul_Com5.mrg",
        {{"Mask3", Picture8Of(48, 48 * 8, {0, 0xFFFF}, [](int32_t, int32_t y) { return uint8_t(y / 48 == 3); })}});
  TDul_Draw &d = Make();
  d.LoadMapGround("9");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  EXPECT_TRUE(Near(scene.At(20, 20), kWhite)) << "grass (0, 0) takes the snow on its right";
  EXPECT_TRUE(Near(scene.At(20, 48 + 20), kGreen)) << "grass (0, 1) takes no water edge";
  EXPECT_TRUE(Near(scene.At(48 + 20, 20), kWhite)) << "the snow tile itself";
}

TEST_F(GroundTest, CoastAndReliefPieces) {
  TMapSpec m;
  m.w = 8;
  m.h = 8;
  // Coast code 4 (group 1, upper half) at (1, 1); code 49 (group 16, the
  // lower half's group 1) at (4, 1); mountain code 13 (group 4) at (2, 4)
  // with nothing two rows below.
  m.coast = [](int32_t x, int32_t y) {
    return x == 1 && y == 1 ? uint8_t{4} : x == 4 && y == 1 ? uint8_t{49} : uint8_t{0};
  };
  m.relief = [](int32_t x, int32_t y) { return x == 2 && y == 4 ? uint8_t{13} : uint8_t{0}; };
  WriteMaps("MapMrg5.mrg", {{"10", MapBody(m)}});
  WriteTextures({{"Grass1", kGreen}});
  // The coast sheet: its upper half red, its lower half blue; the relief
  // sheet white in the piece of group 4.
  const uint16_t red = 0xF800, blue = 0x001F, white = 0xFFFF;
  Write("pic/Dul_Com.mrg",
        {{"Coast", Picture8Of(432, 2976, {0, red, blue}, [](int32_t, int32_t y) { return uint8_t(y < 1488 ? 1 : 2); })},
         {"Mt1", Picture8Of(432, 2108, {0, white},
                            [](int32_t x, int32_t y) { return uint8_t(x < 144 && y >= 672 && y < 796); })}});
  TDul_Draw &d = Make();
  d.LoadMapGround("10");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  // Tile (1, 1) starts at screen (48, 48); group 1 draws 144 x 144 there.
  EXPECT_EQ(scene.At(48 + 10, 48 + 10), red);
  EXPECT_EQ(scene.At(48 + 143, 48 + 143), red);
  EXPECT_EQ(scene.At(4 * 48 + 10, 48 + 10), blue);
  // The mountain piece of group 4: 124 rows at (X - 48, Y).
  EXPECT_EQ(scene.At(2 * 48 - 48 + 5, 4 * 48 + 5), white);
  EXPECT_EQ(scene.At(2 * 48 - 48 + 5, 4 * 48 + 123), white);
  EXPECT_NE(scene.At(2 * 48 - 48 + 5, 4 * 48 + 124), white);
}

TEST_F(GroundTest, PartSlots) {
  const struct {
    int64_t id;
    int32_t slot;
  } cases[] = {{0, 0},       {999, 999},   {1000, 500},  {1999, 1499}, {2000, 700},  {2199, 899}, {2200, 750},
               {2400, 800},  {2600, 850},  {2999, 1249}, {3000, 900},  {3199, 1099}, {3200, 950}, {5839, 3589},
               {9990, 3590}, {9999, 3599}, {5840, -1},   {9989, -1},   {-1, -1},     {10000, -1}};
  for (const auto &c : cases)
    EXPECT_EQ(TDul_Draw::PartSlotOfId(c.id), c.slot) << c.id;
}

TEST_F(GroundTest, PartsDrawAnimateAndAnswerTheWorkPick) {
  const uint16_t red = 0xF800, white = 0xFFFF;
  // A still 48 x 48 part (a fishing water, work kind 2) and an animated one
  // of four frames with a delay of -9.
  WriteCatalogue({{3560, "Fish", 48, 48, 0, 0, 255, 0,
                   Picture8Of(48, 48, {0, red}, [](int32_t x, int32_t) { return uint8_t(x < 24); })},
                  {200, "Lamp", 16, 16, 0, 0, 4, -9,
                   Picture8Of(16, 64, {0, white, red}, [](int32_t, int32_t y) { return uint8_t(1 + (y / 16) % 2); })}});
  TMapSpec m;
  m.lists[0] = {{3560, 2, 2}, {3560, 3, 2}};
  m.lists[2] = {{200, 5, 5}};
  WriteMaps("MapMrg5.mrg", {{"11", MapBody(m)}});
  TDul_Draw &d = Make();
  d.LoadMapGround("11");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(scene.At(2 * 48 + 5, 2 * 48 + 5), red);
  EXPECT_NE(scene.At(2 * 48 + 30, 2 * 48 + 5), red) << "transparent right half";
  // The work pick: the mouse over the opaque half of the second part.
  d.WorkPickMode = 1;
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_MenuHandler->MouseX = 3 * 48 + 5;
  zu_MenuHandler->MouseY = 2 * 48 + 5;
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(d.HitKind, 2);
  EXPECT_EQ(d.HitEntry, 2);
  zu_MenuHandler->MouseX = 3 * 48 + 30; // transparent there
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(d.HitKind, -1);
  zu_MenuHandler.reset();
  // Frame animation: every delay 0..7 plus -9 waits 2 frames.
  d.FrameCounter = 0; // (0 + 1) mod 2: no step
  d.DrawOverParts();
  const int32_t first = d.Parts[200].SourceRect.Top;
  d.DrawOverParts();
  EXPECT_EQ(d.Parts[200].SourceRect.Top, first);
  d.FrameCounter = 1; // (1 + 1) mod 2: the next frame
  d.DrawOverParts();
  EXPECT_EQ(d.Parts[200].SourceRect.Top, (first + 16) % 64);
  EXPECT_EQ(d.Parts[200].SourceRect.Bottom - d.Parts[200].SourceRect.Top, 16);
}

// A damaged part catalogue loses houses; each way it can be damaged is named
// in the error log rather than left to show as a town without them.
TEST_F(GroundTest, DamagedPartCataloguesAreNamed) {
  const uint16_t red = 0xF800, white = 0xFFFF;
  const std::vector<TPartSpec> parts = {
      {200, "Lamp", 16, 16, 0, 0, 255, 0, Picture8Of(16, 16, {0, white}, [](int32_t, int32_t) { return uint8_t{1}; })},
      {300, "Well", 16, 16, 0, 0, 255, 0, Picture8Of(16, 16, {0, red}, [](int32_t, int32_t) { return uint8_t{1}; })}};
  TMapSpec m;
  m.lists[0] = {{200, 1, 1}, {300, 3, 1}};
  WriteMaps("MapMrg5.mrg", {{"11", MapBody(m)}});
  struct Case {
    const char *name;
    std::function<void(std::string &index, std::string &pack)> damage;
    const char *logged;
  } cases[] = {
      {"index zeroed", [](std::string &index, std::string &) { index.assign(index.size(), '\0'); },
       "pic\\Comt2.Pos is damaged: 1 of its entries name a part named before"},
      {"index cut", [](std::string &index, std::string &) { index.resize(8); },
       "map 11 places 1 parts that pic\\Comt2.Pos does not list"},
      {"pack cut", [](std::string &, std::string &pack) { pack.resize(pack.size() / 2); },
       "Pic\\S02.pak is damaged: 1 entries of pic\\Comt2.Pos point past its end"},
      {"name flipped", [](std::string &, std::string &pack) { pack[1 + 124] ^= 0x01; },
       "the record of part 300 in Pic\\S02.pak names the picture \"Vell\", which no part package holds"},
      {"anchor flipped", [](std::string &, std::string &pack) { pack[111] ^= 0x01; },
       "Pic\\S02.pak is damaged: the records of 1 parts (the first: part 200) anchor their picture outside it"},
      {"frame height flipped", [](std::string &, std::string &pack) { pack[106] ^= 0x04; },
       "the record of part 200 in Pic\\S02.pak gives 1 frames of 16 x 20, which its picture \"Lamp\" (16 x 16) does "
       "not hold"},
      {"width flipped", [](std::string &, std::string &pack) { pack[124 + 104] ^= 0x08; },
       "the record of part 300 in Pic\\S02.pak gives 1 frames of 24 x 16, which its picture \"Well\" (16 x 16) does "
       "not hold"},
      {"frame count flipped", [](std::string &, std::string &pack) { pack[114] ^= 0xFD; },
       "the record of part 200 in Pic\\S02.pak gives 2 frames of 16 x 16, which its picture \"Lamp\" (16 x 16) does "
       "not hold"},
  };
  for (const Case &c : cases) {
    WriteCatalogue(parts);
    std::string index, pack;
    ASSERT_TRUE(ReadWholeFile(root.Folder() + "pic/Comt2.Pos", index));
    ASSERT_TRUE(ReadWholeFile(root.Folder() + "pic/S02.pak", pack));
    c.damage(index, pack);
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/Comt2.Pos", index));
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/S02.pak", pack));
    TraceCapture trace;
    TDul_Draw &d = Make();
    d.LoadMapGround("11");
    scene.Fill(0);
    TDul_ComArray depth;
    d.DrawGround(0, 0, depth);
    d.DrawGround(0, 0, depth);
    const std::string errors = trace.Errors();
    EXPECT_NE(errors.find(c.logged), std::string::npos) << c.name << ": " << errors;
    // Named once, not once a frame.
    EXPECT_EQ(errors.find(c.logged, errors.find(c.logged) + 1), std::string::npos) << c.name;
  }
  // A part whose picture is missing draws nothing, never the picture its
  // cache slot held before: the well takes over the lamp's slot.
  TDul_Draw &d = Make();
  d.LoadMapGround("11");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  ASSERT_EQ(d.CacheSlots[0].PartId, 200);
  d.CacheSlots[1].PartId = -1;
  d.NextCacheSlot = 0;
  scene.Fill(0);
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(d.CacheSlots[0].PartId, 300);
  EXPECT_NE(scene.At(3 * 48 + 4, 1 * 48 + 4), white);
}

// The edge masks and the relief sheet are drawn on every map: one that is
// missing from its package, does not decode or whose rows do not hold
// together is named in the error log once, however often maps load.
TEST_F(GroundTest, DamagedSheetsAreNamedOnce) {
  const std::string masks =
      Picture8Of(48, 48 * 8, {0, 0xFFFF}, [](int32_t, int32_t y) { return uint8_t(y / 48 == 3); });
  // The packed rows follow the header, the two-colour palette and the size.
  const size_t rows = 20 + 4 + 4;
  struct Case {
    const char *name;
    std::string entryName;
    std::function<void(std::string &)> damage;
    const char *logged;
  } cases[] = {
      {"height flipped", "Mask3", [](std::string &e) { e[7] ^= 0x40; },
       "pic\\Dul_Com5.mrg is damaged: picture Mask3: it does not decode and is left out"},
      {"a run past its row", "Mask3", [rows](std::string &e) { e[rows] = '\xff'; },
       "pic\\Dul_Com5.mrg is damaged: picture Mask3: a run of row 0 goes past the row's end"},
      {"name flipped", "Mask1", [](std::string &) {}, "pic\\Dul_Com5.mrg is damaged: picture Mask3: it is missing"},
  };
  TMapSpec m;
  WriteMaps("MapMrg5.mrg", {{"12", MapBody(m)}, {"13", MapBody(m)}});
  for (const Case &c : cases) {
    std::string entry = masks;
    c.damage(entry);
    Write("pic/Dul_Com5.mrg", {{c.entryName, entry}});
    TraceCapture trace;
    TDul_Draw &d = Make();
    d.LoadMapGround("12");
    d.LoadMapGround("13");
    const std::string errors = trace.Errors();
    EXPECT_NE(errors.find(c.logged), std::string::npos) << c.name << ": " << errors;
    EXPECT_EQ(errors.find(c.logged, errors.find(c.logged) + 1), std::string::npos) << c.name << ": " << errors;
  }
  // The relief sheet is loaded again with every map and named once too.
  std::string relief = Picture8Of(432, 2108, {0, 0xFFFF}, [](int32_t, int32_t) { return uint8_t{0}; });
  relief.resize(relief.size() - 40); // cut inside its rows
  Write("pic/Dul_Com5.mrg", {{"Mask3", masks}});
  Write("pic/Dul_Com.mrg", {{"Mt1", relief}});
  TraceCapture trace;
  TDul_Draw &d = Make();
  d.LoadMapGround("12");
  d.LoadMapGround("13");
  const std::string errors = trace.Errors();
  const char *logged = "pic\\Dul_Com.mrg is damaged: picture Mt1: it does not decode";
  EXPECT_NE(errors.find(logged), std::string::npos) << errors;
  EXPECT_EQ(errors.find(logged, errors.find(logged) + 1), std::string::npos) << errors;
  EXPECT_EQ(errors.find("Dul_Com5"), std::string::npos) << "whole masks are not named: " << errors;
}

// A texture whose JPEG does not decode stays black and is named with its
// package in the error log, once however often maps load.
TEST_F(GroundTest, ATextureThatDoesNotDecodeIsNamedWithItsPackageOnce) {
  TMapSpec m;
  WriteMaps("MapMrg5.mrg", {{"12", MapBody(m)}, {"13", MapBody(m)}});
  std::string grass = SolidJpeg(kGreen);
  grass[3] = '\xc8'; // the first marker after the start of image
  Write("pic/Dul_J.mrg", {{"Dirt1", SolidJpeg(0x404040)}});
  Write("pic/Dul_J5.mrg", {{"Grass1", grass}});
  TraceCapture trace;
  TDul_Draw &d = Make();
  d.LoadMapGround("12");
  d.LoadMapGround("13");
  const std::string errors = trace.Errors();
  const char *logged = "pic\\Dul_J5.mrg is damaged: picture Grass1: it does not decode";
  EXPECT_NE(errors.find(logged), std::string::npos) << errors;
  EXPECT_EQ(errors.find(logged, errors.find(logged) + 1), std::string::npos) << errors;
  EXPECT_EQ(d.Textures[0]->At(5, 5), 0);
}

// The map view's frame of a 16-pixel map: the ground, the depth parts in its
// draw list at the foot of their tile, then the over and the top parts.
TEST_F(GroundTest, TheMapViewDrawsTheGroundAndItsPartsInDepthOrder) {
  const uint16_t red = 0xF800, white = 0xFFFF;
  WriteCatalogue(
      {{201, "Post", 16, 16, 0, 0, 255, 0, Picture8Of(16, 16, {0, red}, [](int32_t, int32_t) { return uint8_t{1}; })},
       {202, "Roof", 16, 16, 0, 0, 255, 0,
        Picture8Of(16, 16, {0, white}, [](int32_t, int32_t) { return uint8_t{1}; })}});
  TMapSpec m;
  m.lists[1] = {{201, 3, 3}};
  m.lists[2] = {{202, 5, 5}};
  m.lists[3] = {{201, 6, 6}};
  ASSERT_TRUE(ShowMap("12", m, kGreen)); // narrower than the screen: centred
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  EXPECT_EQ(vx, -160);
  EXPECT_EQ(vy, -108);
  zu_MapCtrl->Draw();
  ASSERT_EQ(zu_MapCtrl->EntryCount(), 1);
  const TDrawEntry &e = zu_MapCtrl->Entry(0);
  EXPECT_EQ(e.Object, nullptr);
  EXPECT_EQ(e.ElementIndex, 0);
  EXPECT_EQ(e.XKey, 3 * 48);
  EXPECT_EQ(e.YKey, 4 * 48);
  EXPECT_TRUE(Near(scene.At(10 - vx, 10 - vy), kGreen));
  EXPECT_EQ(scene.At(3 * 48 + 5 - vx, 3 * 48 + 5 - vy), red) << "the depth part";
  EXPECT_EQ(scene.At(5 * 48 + 5 - vx, 5 * 48 + 5 - vy), white) << "the over part";
  EXPECT_EQ(scene.At(6 * 48 + 5 - vx, 6 * 48 + 5 - vy), red) << "the top part";
  EXPECT_EQ(scene.At(10, 10), 0) << "outside the map nothing is drawn";
  zu_MapCtrl.reset();
  Dul_Draw.reset();
}

// A frame that rests does not draw the ground, yet a part no one sees (under
// a window) may step in it: the phases step in place as the drawing would
// have stepped them. Parts of the four lists share slots of the phase table
// by their drawing order, and a part of one frame puts its slot back to 0.
TEST_F(GroundTest, AFrameThatRestsStepsThePartsPhasesAsADrawnFrameWould) {
  const auto frames = [](int32_t n) {
    return Picture8Of(16, 16 * n, {0, 0xFFFF, 0xF800}, [](int32_t, int32_t y) { return uint8_t(1 + (y / 16) % 2); });
  };
  WriteCatalogue({{203, "Torch", 16, 16, 0, 0, 4, 0, frames(4)},
                  {204, "Flag", 16, 16, 0, 0, 3, 1, frames(3)},
                  {205, "Bell", 16, 16, 0, 0, 1, 0, frames(1)},
                  {3560, "Fish", 16, 16, 0, 0, 2, 0, frames(2)}});
  TMapSpec m;
  m.lists[0] = {{203, 2, 2}, {205, 3, 2}};
  m.lists[1] = {{204, 3, 3}, {203, 4, 4}};
  m.lists[2] = {{204, 5, 5}, {3560, 6, 5}};
  m.lists[3] = {{203, 6, 6}};
  ASSERT_TRUE(ShowMap("13", m, kGreen));
  const auto drawnFrame = [] {
    zu_MapCtrl->Draw();
    zu_MapCtrl->StepAfterDraw();
  };
  drawnFrame();
  ASSERT_EQ(zu_MapCtrl->LastDepthParts().size(), 2u);
  const auto phases = Dul_Draw->PhaseTable;
  const int32_t counter = Dul_Draw->FrameCounter;
  for (int i = 0; i < 24; ++i)
    drawnFrame();
  const auto drawn = Dul_Draw->PhaseTable;
  ASSERT_NE(drawn, phases) << "the parts stepped";
  Dul_Draw->PhaseTable = phases;
  Dul_Draw->FrameCounter = counter;
  for (int i = 0; i < 24; ++i)
    zu_MapCtrl->StepAfterDraw();
  EXPECT_EQ(Dul_Draw->PhaseTable, drawn);
  EXPECT_EQ(Dul_Draw->FrameCounter, counter + 24);

  // Where every frame of an animated part lies on the screen; a still part
  // and a worked ground (which draws its state besides) have no such place.
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  TRect r;
  ASSERT_TRUE(Dul_Draw->PartFrameRect(Dul_Draw->Placements[2][0], r));
  EXPECT_EQ(r, (TRect{5 * 48 - vx, 5 * 48 - vy, 5 * 48 - vx + 16, 5 * 48 - vy + 16}));
  EXPECT_FALSE(Dul_Draw->PartFrameRect(Dul_Draw->Placements[0][1], r)) << "one frame";
  EXPECT_FALSE(Dul_Draw->PartFrameRect(Dul_Draw->Placements[2][1], r)) << "a worked ground";
  zu_MapCtrl.reset();
  Dul_Draw.reset();
}

// A part of the ground that steps under windows covering every frame it may
// show changes nothing seen: the world's look stays and no rectangle is
// composed for it. The mouse over it, or windows that let it show, make its
// step count again; a part beyond the screen steps unseen without asking.
TEST_F(GroundTest, APartSteppingWhereNoOneSeesItChangesNothingShown) {
  WriteCatalogue({{204, "Flag", 16, 16, 0, 0, 3, -9,
                   Picture8Of(16, 48, {0, 0xFFFF}, [](int32_t, int32_t) { return uint8_t{1}; })}});
  TMapSpec m;
  m.lists[2] = {{204, 5, 5}};
  ASSERT_TRUE(ShowMap("14", m, kGreen));
  // Drawn onto the scene picture, whose writes give each piece its extent.
  ScenePicture = std::make_unique<Tzu_PlainPic>();
  ScenePicture->SetSize(800, 600);
  Dul_Draw->Target = nullptr;
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->Kind = skMap16;
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  const TRect flag{5 * 48 - vx, 5 * 48 - vy, 5 * 48 - vx + 16, 5 * 48 - vy + 16};
  static bool covered;
  static std::vector<TRect> asked;
  WorldAreaHidden = [](const TRect &area) {
    asked.push_back(area);
    return covered;
  };
  BeginWorldComposition();
  zu_MapCtrl->Draw();
  EndWorldComposition();
  zu_MapCtrl->StepAfterDraw();
  // To the next frame in which the flag steps (every second frame).
  if (Dul_Draw->PartStepsNow(204, 0) == false)
    zu_MapCtrl->StepAfterDraw();
  ASSERT_TRUE(Dul_Draw->PartStepsNow(204, 0));
  // Asked twice, a look with a step shown is never the same.
  const auto stepShown = [] { return WorldScreenLook() != WorldScreenLook(); };
  const struct {
    const char *name;
    bool covered;
    TPoint mouse;
    bool shown;
  } cases[] = {
      {"under covering windows", true, {0, 0}, false},
      {"where windows let it show", false, {0, 0}, true},
      {"with the mouse over it", true, {flag.Left + 3, flag.Top + 3}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    covered = c.covered;
    zu_MenuHandler->MouseX = c.mouse.X;
    zu_MenuHandler->MouseY = c.mouse.Y;
    asked.clear();
    EXPECT_EQ(stepShown(), c.shown);
    std::vector<TRect> rects;
    ASSERT_TRUE(WorldChangedRects(rects));
    EXPECT_EQ(rects.empty(), !c.shown);
    const TRect around{flag.Left - 8, flag.Top - 8, flag.Right + 8, flag.Bottom + 8};
    if (c.shown) {
      EXPECT_EQ(rects, std::vector<TRect>{around});
    }
    if (c.mouse.X == 0) {
      EXPECT_EQ(asked, (std::vector<TRect>{flag, flag, flag})) << "the flag's place, for each look and the rects";
    }
  }
  // A step shown is shown until the next one: the frames after it look as
  // the frame that drew it.
  covered = false;
  const uint64_t stepped = WorldScreenLook();
  zu_MapCtrl->StepAfterDraw();
  ASSERT_FALSE(Dul_Draw->PartStepsNow(204, 0));
  EXPECT_EQ(WorldScreenLook(), stepped);
  zu_MapCtrl->StepAfterDraw();
  ASSERT_TRUE(Dul_Draw->PartStepsNow(204, 0));
  EXPECT_NE(WorldScreenLook(), stepped);
  // Beyond the screen it steps unseen, whatever covers the screen.
  zu_MenuHandler->MouseX = zu_MenuHandler->MouseY = 0;
  covered = false;
  asked.clear();
  Dul_Draw->TileX = 7; // the flag two tiles left of the screen, still near the view
  Dul_Draw->OffsetX = 0;
  TRect away;
  ASSERT_TRUE(Dul_Draw->PartFrameRect(Dul_Draw->Placements[2][0], away));
  ASSERT_TRUE(IntersectRect(away, TRect{0, 0, 800, 600}).IsEmpty());
  EXPECT_FALSE(WorldScreenLook() != WorldScreenLook());
  EXPECT_TRUE(asked.empty());
  WorldAreaHidden = nullptr;
  // A fresh scene picture, as the program starts with one.
  ScenePicture.reset();
  InitFramePictures();
  zu_MenuHandler.reset();
  zu_MapCtrl.reset();
  zu_SceneCtrl.reset();
  Dul_Draw.reset();
}

TEST_F(GroundTest, PartCacheTakesSlotsRoundRobin) {
  std::vector<TPartSpec> parts;
  TMapSpec m;
  for (uint32_t i = 0; i < 51; ++i) {
    parts.push_back({300 + i, "P" + std::to_string(i), 8, 8, 0, 0, 255, 0,
                     Picture8Of(8, 8, {0, 0xFFFF}, [](int32_t, int32_t) { return uint8_t{1}; })});
    m.lists[0].push_back({300 + i, 1, 1});
  }
  WriteCatalogue(parts);
  WriteMaps("MapMrg5.mrg", {{"12", MapBody(m)}});
  TDul_Draw &d = Make();
  d.LoadMapGround("12");
  TDul_ComArray depth;
  d.DrawGround(0, 0, depth);
  EXPECT_EQ(d.CacheSlots[0].PartId, 350) << "the 51st picture reuses the first slot";
  EXPECT_EQ(d.CacheSlots[1].PartId, 301);
  EXPECT_EQ(d.NextCacheSlot, 1);
  // Under a small budget only the newest pictures stay.
  d.SetCacheBudget(8 * 8 * 2 * 3);
  d.TrimPartCache();
  int32_t used = 0;
  for (const auto &s : d.CacheSlots)
    used += s.PartId != -1;
  EXPECT_EQ(used, 3);
}

TEST_F(GroundTest, BattleGroundFromTheGroundAround) {
  TMapSpec m;
  m.w = 30;
  m.h = 30;
  WriteMaps("MapMrg5.mrg", {{"13", MapBody(m)}});
  TDul_Draw &d = Make();
  d.LoadMapGround("13");
  d.ChooseBattleGround(10 * 48, 10 * 48, 2);
  EXPECT_EQ(d.BattleGround, 10002) << "all grass";
  d.ChooseBattleGround(10 * 48, 10 * 48, 7);
  EXPECT_EQ(d.BattleGround, 11002);
  // Near the map's corner fewer tiles count, the divisor stays 121.
  d.ChooseBattleGround(0, 0, 1);
  EXPECT_EQ(d.BattleGround, 10001);
  // A special part one tile diagonally from the battle tile.
  d.Placements[0].push_back({3290, 11, 11});
  d.ChooseBattleGround(10 * 48, 10 * 48, 1);
  EXPECT_EQ(d.BattleGround, 10314);
  d.ChooseBattleGround(10 * 48 + 1, 10 * 48, 1); // x rounded up to column 11
  EXPECT_EQ(d.BattleGround, 10314);
  d.Placements[0].clear();
  // Relief 3 and water 5 nearby on dirt: water wins; relief 6: mountains.
  auto set = [&](int32_t x, int32_t y, int byte, uint8_t v) { d.CellAt(x, y)[byte] = v; };
  for (int32_t x = 0; x < 30; ++x)
    for (int32_t y = 0; y < 30; ++y)
      set(x, y, 0, 0);
  for (int32_t i = 0; i < 5; ++i)
    set(8 + i, 8, 0, 80);
  for (int32_t i = 0; i < 3; ++i)
    set(14, 5 + i, 3, 7);
  d.ChooseBattleGround(10 * 48, 10 * 48, 1);
  EXPECT_EQ(d.BattleGround, 10200);
  for (int32_t i = 3; i < 6; ++i)
    set(14, 5 + i, 3, 7);
  d.ChooseBattleGround(10 * 48, 10 * 48, 1);
  EXPECT_EQ(d.BattleGround, 10100);
}

} // namespace
} // namespace zu::test
