// The 20-pixel scene loader: finding a scene's record in the newest package,
// reading it within the format's limits, the layout corrections, the
// elements' pictures and animation, the three drawing passes with the
// contest arenas, and the queries other parts ask of the scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/trade/tkdul_cachepic.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "platform/system.h"
#include "res/tgroundhandle.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/telmhandle.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/res_builders.h"
#include "support/scene20_builders.h"
#include "support/trace_capture.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

namespace zu {
namespace {

using test::SceneAreaSpec;
using test::SceneElementSpec;
using test::SceneRecordSpec;

constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F;

// A picture of w x h in one colour, or (frames > 1) stacked frames of
// h / frames rows coloured red, green, blue in turn.
std::string Picture(int32_t w, int32_t h, int frames = 1) {
  std::vector<uint8_t> idx(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      idx[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(1 + (y / (h / frames)) % 3);
  return test::BuildPicture8(w, h, w, h / frames, {0, kRed, kGreen, kBlue}, idx);
}

class Scene20Test : public ::testing::Test {
protected:
  void SetUp() override {
    SetManualTickCount(100000);
    InitFramePictures();
    ScenePicture->Fill(0);
    ScenePackages[0] = Tzu_MrgFile::FromBytes(test::BuildMrgPackage({{"still", Picture(10, 10)},
                                                                     {"anim", Picture(10, 30, 3)},
                                                                     {"2100605", Picture(10, 10)},
                                                                     {"17152053", Picture(10, 10)},
                                                                     {"17158104", Picture(10, 10)},
                                                                     {"tree", Picture(10, 10)}}));
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->OwnMan = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
  }
  void TearDown() override {
    QI_SceneHandle.reset();
    for (auto &p : ScenePackages)
      p.reset();
    zu_ManManager.reset();
    zu_ControlForm.reset();
    UseSystemTickCount();
  }

  // A loader whose oldest package ("dat\WSG.dat") and newest ("dat\WSG99.dat")
  // hold the given entries.
  TQI_SceneHandle &Loader(std::vector<test::MrgEntry> oldest, std::vector<test::MrgEntry> newest = {}) {
    std::vector<std::unique_ptr<Tzu_MrgFile>> packages(TQI_SceneHandle::kDataPackages);
    packages[0] = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(std::move(oldest)));
    packages[11] = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(std::move(newest)));
    QI_SceneHandle = std::make_unique<TQI_SceneHandle>(
        std::move(packages), std::make_unique<TGroundHandle>(std::vector<std::unique_ptr<Tzu_MrgFile>>{}));
    return *QI_SceneHandle;
  }
  void SetOwnScene(uint16_t scene) { zu_ManManager->GetMan(0)->Scene = scene; }
  uint16_t Pixel(int32_t x, int32_t y) const { return ScenePicture->At(x, y); }

  static SceneRecordSpec Small(const std::string &ground) {
    SceneRecordSpec s;
    s.ground = ground;
    s.width = 320;
    s.height = 200;
    s.rows = 10;
    s.cols = 16;
    return s;
  }
};

TEST_F(Scene20Test, NamesArePaddedResolvedAndTakenFromTheNewestPackage) {
  SceneRecordSpec older = Small("100"), newer = Small("200"), arena = Small("300");
  TQI_SceneHandle &s = Loader({{"0015", test::BuildSceneRecord(older)}, {"17152", test::BuildSceneRecord(arena)}},
                              {{"0015", test::BuildSceneRecord(newer)}});
  struct Case {
    const char *name;
    bool loads;
    const char *current, *ground;
  } cases[] = {
      {"15", true, "0015", "200"},       // padded, and the newer package wins
      {"17180", true, "17152", "300"},   // an arena copy shares the arena's record
      {"7", false, "17152", "300"},      // "0007" is in no package: nothing changes
      {"g11314", false, "17152", "300"}, // battle backgrounds only in a battle
  };
  for (const Case &c : cases) {
    EXPECT_EQ(s.LoadScene(c.name), c.loads) << c.name;
    EXPECT_EQ(s.CurrentName, c.current) << c.name;
    EXPECT_EQ(s.GroundName, c.ground) << c.name;
  }
  EXPECT_EQ(TQI_SceneHandle::ResolveSceneAlias(17012), 2410);
  EXPECT_EQ(TQI_SceneHandle::ResolveSceneAlias(22006), 22000);
  EXPECT_EQ(TQI_SceneHandle::ResolveSceneAlias(1234), 1234);
}

TEST_F(Scene20Test, RecordsBeyondTheLimitsAreRefusedAndTheSceneStays) {
  SceneRecordSpec good = Small("100");
  good.groups[1] = {SceneElementSpec{0, "still", 10, 10, 40, 40, 2, 0, 1}};
  std::vector<test::MrgEntry> entries = {{"0001", test::BuildSceneRecord(good)}};
  auto add = [&](const char *name, SceneRecordSpec spec) { entries.push_back({name, test::BuildSceneRecord(spec)}); };
  SceneRecordSpec rows = Small("1"), cols = Small("1"), elements = Small("1"), areas = Small("1"), side = Small("1");
  rows.rows = 351;
  cols.cols = 344;
  elements.groups[2].assign(201, SceneElementSpec{0, "tree", 10, 10, 0, 0, 0, 0, 1});
  areas.areas.assign(11, SceneAreaSpec{});
  side.areas = {SceneAreaSpec{0, 0, 0, 0, 252, 0}};
  add("0002", rows);
  add("0003", cols);
  add("0004", elements);
  add("0005", areas);
  add("0006", side);
  std::string truncated = test::BuildSceneRecord(good);
  truncated.resize(truncated.size() - 40);
  entries.push_back({"0007", truncated});
  TQI_SceneHandle &s = Loader(entries);
  test::TraceCapture trace;
  ASSERT_TRUE(s.LoadScene("1"));
  for (const char *name : {"2", "3", "4", "5", "6", "7", "8"}) {
    EXPECT_FALSE(s.LoadScene(name)) << name;
    // A refused record is named in the error log; a scene in no package is
    // no damage.
    const bool named = trace.Errors().find("scene 000" + std::string(name) + " in ") != std::string::npos;
    EXPECT_EQ(named, std::string(name) != "8") << name << ": " << trace.Errors();
    EXPECT_EQ(s.CurrentName, "0001") << name;
    EXPECT_EQ(s.ElementCount(3), 1) << name;
    // The elements of the scene on show keep their pictures, so the scene
    // is still whole when it is asked for again.
    EXPECT_NE(s.Element(3, 0).Picture->Pixels, nullptr) << name;
  }
  EXPECT_TRUE(s.LoadScene("1"));
  EXPECT_NE(s.Element(3, 0).Picture->Pixels, nullptr);
}

TEST_F(Scene20Test, BitRowsExpandIntoTheBlockedGrid) {
  SceneRecordSpec spec = Small("100");
  spec.blocked = {{0, 0}, {2, 8}, {9, 15}};
  const std::string record = test::BuildSceneRecord(spec);
  // A 16-column row takes three bytes.
  EXPECT_EQ(record.size(), 59u + 10 * 3 + 8 + 2);
  TQI_SceneHandle &s = Loader({{"0100", record}});
  ASSERT_TRUE(s.LoadScene("100"));
  struct Case {
    int row, col;
    bool blocked;
  } cases[] = {{0, 0, true},  {0, 1, false}, {2, 8, true},  {2, 7, false}, {9, 15, true},
               {-1, 0, true}, {0, -1, true}, {10, 0, true}, {0, 16, true}, {5, 5, false}};
  for (const Case &c : cases)
    EXPECT_EQ(s.IsCellBlocked(c.row, c.col), c.blocked) << c.row << "," << c.col;
}

TEST_F(Scene20Test, ANewLoadClearsThePreviousAreaSquares) {
  SceneRecordSpec first = Small("100"), second = Small("200");
  first.areas = {SceneAreaSpec{10, 10, 50, 50, 3, 7}};
  second.areas = {SceneAreaSpec{20, 20, 60, 60, 2, 9}};
  TQI_SceneHandle &s = Loader({{"0001", test::BuildSceneRecord(first)}, {"0002", test::BuildSceneRecord(second)}});
  ASSERT_TRUE(s.LoadScene("1"));
  EXPECT_EQ(s.Areas[0].Cell(2, 2)[0], 7);
  ASSERT_TRUE(s.LoadScene("2"));
  EXPECT_EQ(s.AreaCount, 1);
  EXPECT_EQ(s.Areas[0].Side, 2);
  EXPECT_EQ(s.Areas[0].Cell(1, 1)[0], 9);
  const std::array<uint8_t, 4> cleared{0, 0, 0, 1};
  EXPECT_EQ(s.Areas[0].Cell(2, 2), cleared);
  EXPECT_EQ(s.Areas[0].Cell(0, 2), cleared);
}

TEST_F(Scene20Test, HomeFurnitureIsCorrectedOncePerElement) {
  SceneRecordSpec home = Small("21000");
  const SceneElementSpec other{0, "tree", 10, 10, 0, 0, 0, 0, 1};
  home.groups[0] = {other, other};
  home.groups[1] = {SceneElementSpec{0, "2100008", 10, 10, 100, 100, 0, 0, 1},
                    SceneElementSpec{0, "2100602", 10, 10, 100, 100, 0, 0, 1}};
  home.groups[2] = {other, other};
  home.groups[3] = {other, other};
  TQI_SceneHandle &s = Loader({{"21000", test::BuildSceneRecord(home)}});
  // 21005 is a copy of the home 21000.
  ASSERT_TRUE(s.LoadScene("21005"));
  EXPECT_EQ(s.Element(3, 0).X, 40);
  EXPECT_EQ(s.Element(3, 0).Y, 120);
  EXPECT_EQ(s.Element(3, 1).X, 107);
  EXPECT_EQ(s.Element(3, 1).Y, 102);
}

TEST_F(Scene20Test, TheFortressScenesTakePartHeights) {
  SceneRecordSpec fort = Small("9900");
  fort.groups[1] = {SceneElementSpec{0, "990009", 10, 80, 0, 100, 0, 0, 1},
                    SceneElementSpec{0, "990107", 10, 80, 0, 0, 0, 0, 1},
                    SceneElementSpec{0, "990110", 10, 80, 0, 0, 0, 0, 1}};
  TQI_SceneHandle &s = Loader({{"9900", test::BuildSceneRecord(fort)}});
  ASSERT_TRUE(s.LoadScene("9900"));
  EXPECT_EQ(s.Element(3, 0).Y, 80);
  EXPECT_EQ(s.Element(3, 0).PartHeight, 80);
  EXPECT_EQ(s.Element(3, 1).PartHeight, 40);
  EXPECT_EQ(s.Element(3, 2).PartHeight, 20);
}

TEST_F(Scene20Test, AnimatedElementsStepOneFrameAtATime) {
  TElmHandle e;
  e.PictureName = "anim";
  e.LoadPicture("anim");
  e.Kind = 1;
  e.Width = 10;
  e.FrameHeight = 10;
  e.FrameCount = 3;
  e.FrameInterval = 100;
  e.FrameCounter = 5; // beyond the frames: frame 0
  // A frame draws the element (once or more) and then takes its step.
  auto frame = [&e](int32_t x) {
    e.Draw(x, 0, 0, 0, *ScenePicture);
    StepDrawnElements();
  };
  frame(0);
  EXPECT_EQ(Pixel(5, 5), kRed);
  EXPECT_EQ(e.FrameCounter, 0);
  AdvanceManualTickCount(99);
  frame(0);
  EXPECT_EQ(e.FrameCounter, 0);
  AdvanceManualTickCount(1);
  // Drawing alone changes nothing: the step after it does.
  e.Draw(0, 0, 0, 0, *ScenePicture);
  e.Draw(0, 0, 0, 0, *ScenePicture);
  EXPECT_EQ(e.FrameCounter, 0);
  StepDrawnElements();
  EXPECT_EQ(e.FrameCounter, 1);
  frame(20);
  EXPECT_EQ(Pixel(25, 5), kGreen);
  // An interval of 0 steps at every frame; hidden elements do not step.
  e.FrameInterval = 0;
  frame(40);
  EXPECT_EQ(e.FrameCounter, 2);
  e.State = 5;
  frame(60);
  EXPECT_EQ(e.FrameCounter, 2);
  EXPECT_EQ(Pixel(65, 5), 0);
}

TEST_F(Scene20Test, StillElementsFollowStateKindPartAndHome) {
  struct Case {
    const char *what;
    const char *picture;
    uint8_t kind, state, part;
    uint16_t scene;
    int32_t px, py; // where a drawn pixel is expected, or -1
  } cases[] = {
      {"hidden, no part mode", "still", 0, 5, 0, 1234, -1, -1},
      {"hidden, part mode 6", "still", 0, 5, 6, 1234, 105, 102},
      {"kind 3", "still", 3, 1, 0, 1234, -1, -1},
      {"home offset", "2100605", 0, 1, 0, 21000, 134 + 2, 94 + 2},
      {"home, not a number", "tree", 0, 1, 0, 21000, 101, 101},
  };
  for (const Case &c : cases) {
    ScenePicture->Fill(0);
    SetOwnScene(c.scene);
    TElmHandle e;
    e.PictureName = c.picture;
    e.LoadPicture(c.picture);
    e.Kind = c.kind;
    e.State = c.state;
    e.Width = 10;
    e.FrameHeight = 10;
    e.PartHeight = 5;
    e.Draw(100, 100, c.part, 0, *ScenePicture);
    int drawn = 0;
    for (int32_t y = 80; y < 130; ++y)
      for (int32_t x = 90; x < 150; ++x)
        drawn += Pixel(x, y) != 0;
    if (c.px < 0) {
      EXPECT_EQ(drawn, 0) << c.what;
      continue;
    }
    EXPECT_NE(Pixel(c.px, c.py), 0) << c.what;
  }
  // The home offset moves the picture 34 right and 6 up.
  EXPECT_EQ(Pixel(133, 94), 0);
}

TEST_F(Scene20Test, TheFirstPassListsStandingElementsNearTheView) {
  SceneRecordSpec spec = Small("100");
  spec.width = 3000;
  spec.height = 3000;
  spec.groups[1] = {SceneElementSpec{0, "tree", 10, 10, 810, 0, 4, 0, 1},
                    SceneElementSpec{0, "tree", 10, 10, 811, 0, 5, 0, 1},
                    SceneElementSpec{0, "tree", 10, 10, 0, 610, 6, 0, 1}};
  spec.groups[2] = {SceneElementSpec{0, "still", 10, 10, 300, 300, 0, 0, 1}};
  spec.groups[3] = {SceneElementSpec{0, "still", 10, 10, 320, 300, 0, 0, 1}};
  TQI_SceneHandle &s = Loader({{"0100", test::BuildSceneRecord(spec)}});
  ASSERT_TRUE(s.LoadScene("100"));
  TPTarray list(5);
  int32_t count = -1;
  s.DrawGroundAndListElements(0, 0, count, list);
  ASSERT_EQ(count, 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Index, 0);
  EXPECT_EQ(list[0].Depth, 100);
  EXPECT_EQ(list[1].Index, 2);
  EXPECT_EQ(list[1].Depth, 140);
  s.DrawTopElements(0, 0);
  EXPECT_EQ(Pixel(305, 305), kRed);
  EXPECT_EQ(Pixel(325, 305), kRed);
  // Elements hidden by the game master: nothing listed, only group 5 on top.
  ScenePicture->Fill(0);
  s.ShowElements = 0;
  s.DrawGroundAndListElements(0, 0, count, list);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list.size(), 2u);
  s.DrawTopElements(0, 0);
  EXPECT_EQ(Pixel(305, 305), 0);
  EXPECT_EQ(Pixel(325, 305), kRed);
}

TEST_F(Scene20Test, ArenaPiecesFollowTheContestFlags) {
  SceneRecordSpec arena = Small("17152");
  arena.width = 2000;
  arena.height = 2000;
  arena.groups[1] = {SceneElementSpec{0, "17152053", 10, 10, 0, 0, 0, 0, 1},
                     SceneElementSpec{0, "tree", 10, 10, 50, 50, 0, 0, 1}};
  SceneRecordSpec other = Small("17158");
  other.groups[1] = {SceneElementSpec{0, "17158104", 10, 10, 60, 60, 0, 0, 1}};
  TQI_SceneHandle &s = Loader({{"17152", test::BuildSceneRecord(arena)}, {"17158", test::BuildSceneRecord(other)}});
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  SetOwnScene(17180);
  ASSERT_TRUE(s.LoadScene("17180"));
  s.DrawElement(1000, 1000, 0, 0, 0);
  EXPECT_EQ(s.Element(3, 0).X, 1016);
  EXPECT_EQ(s.Element(3, 0).Y, 1059);
  EXPECT_EQ(s.Element(3, 0).DepthRow, 80);
  EXPECT_EQ(Pixel(21, 64), 0);
  zu_ControlForm->ContestFlags[5] = 1;
  s.DrawElement(1000, 1000, 0, 0, 0);
  EXPECT_EQ(Pixel(21, 64), kRed);
  // A piece whose name is not a number is drawn where it stands.
  s.DrawElement(0, 0, 1, 0, 0);
  EXPECT_EQ(Pixel(55, 55), kRed);
  // A scene load clears the flags; 17158104 lies in no range of its arena.
  SetOwnScene(17158);
  ASSERT_TRUE(s.LoadScene("17158"));
  EXPECT_EQ(zu_ControlForm->ContestFlags[5], 0);
  s.DrawElement(0, 0, 0, 0, 0);
  EXPECT_EQ(Pixel(65, 65), kRed);
}

TEST_F(Scene20Test, FreePositionsAreasAndFootprints) {
  SceneRecordSpec spec = Small("100");
  for (int c = 0; c < 16; ++c)
    spec.blocked.push_back({1, c});
  spec.blocked.push_back({10 - 1, 10});
  spec.areas = {SceneAreaSpec{100, 100, 0, 0, 1, 0}, SceneAreaSpec{0, 0, 0, 0, 1, 0},
                SceneAreaSpec{200, 0, 0, 0, 1, 0}};
  TQI_SceneHandle &s = Loader({{"0100", test::BuildSceneRecord(spec)}});
  ASSERT_TRUE(s.LoadScene("100"));
  struct Case {
    int32_t x, y, wantX, wantY;
  } cases[] = {
      {-5, 30, 180, 10}, // x out of the scene starts at 200; row 1 is a wall
      {50, 50, 50, 50},  // a free cell stays
      {45, 25, 25, 5},   // the wall: (x - 20, y) too, then (x - 20, y - 20)
  };
  for (const Case &c : cases) {
    int32_t x = c.x, y = c.y;
    s.FindFreePosition(x, y);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
  // Two areas at the same distance: the later one.
  EXPECT_EQ(s.NearestArea(100, 0), 2);
  EXPECT_EQ(s.NearestArea(90, 90), 0);
  // Footprints only for the large objects, and only inside the grid.
  s.BlockFootprint(41377, 100, 100);
  s.BlockFootprint(41391, 100, 100);
  EXPECT_FALSE(s.IsCellBlocked(5, 5));
  s.BlockFootprint(41378, 310, 180);
  EXPECT_TRUE(s.IsCellBlocked(9, 15));
  EXPECT_TRUE(s.IsCellBlocked(9, 9));
  EXPECT_FALSE(s.IsCellBlocked(9, 8));
}

TEST_F(Scene20Test, TheMarkedSquareNeedsTheLayoutsMarkedCell) {
  TQI_SceneHandle &s = Loader({});
  EXPECT_FALSE(s.InMarkedSquare(5, 12, 12, 10, 10)) << "no layout cache";
  KDul_CachePic = std::make_unique<TKDul_CachePic>();
  EXPECT_FALSE(s.InMarkedSquare(5, 12, 12, 10, 10)) << "no marked cell";
  KDul_CachePic->MarkX = 3;
  struct Case {
    int32_t x, y;
    bool in;
  } cases[] = {{10, 10, true}, {15, 15, true}, {16, 10, false}, {9, 10, false}, {10, 16, false}, {10, 9, false}};
  for (const Case &c : cases)
    EXPECT_EQ(s.InMarkedSquare(5, c.x, c.y, 10, 10), c.in) << c.x << "," << c.y;
  KDul_CachePic.reset();
}

TEST_F(Scene20Test, ASceneWithoutAFreeCellLeavesThePlace) {
  SceneRecordSpec spec = Small("100");
  for (int r = 0; r < spec.rows; ++r)
    for (int c = 0; c < spec.cols; ++c)
      spec.blocked.push_back({r, c});
  TQI_SceneHandle &s = Loader({{"0100", test::BuildSceneRecord(spec)}});
  ASSERT_TRUE(s.LoadScene("100"));
  EXPECT_EQ(s.NearestArea(5, 5), 0);
  int32_t x = 50, y = 50;
  s.FindFreePosition(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
}

// The sea scenes load through this loader: the stored position moves to a
// free point without a walk and without a request, and the view takes the
// scene's size; a sea scene no package holds changes nothing.
TEST_F(Scene20Test, TheSeaSceneMovesTheStoredPositionQuietly) {
  SceneRecordSpec sea = Small("9902");
  for (int c = 0; c < 16; ++c)
    sea.blocked.push_back({1, c});
  Loader({{"9902", test::BuildSceneRecord(sea)}});
  zu_Commute = std::make_unique<Tzu_Commute>();
  zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  Tzu_Man &own = *zu_ManManager->GetMan(0);
  own.PlaceAt(45, 25, 3); // on the wall of row 1
  zu_SceneCtrl->LoadSeaScene(9903);
  EXPECT_EQ(own.X, 45);
  EXPECT_EQ(zu_MapCtrl->MapWidth, 0);
  zu_SceneCtrl->LoadSeaScene(9902);
  EXPECT_EQ(own.X, 25);
  EXPECT_EQ(own.Y, 5);
  EXPECT_EQ(own.Facing, 3);
  EXPECT_EQ(own.DestX, 25) << "no walk";
  EXPECT_EQ(zu_MapCtrl->MapWidth, 320);
  EXPECT_EQ(zu_MapCtrl->MapHeight, 200);
  EXPECT_TRUE(zu_Commute->normalQueue.empty());
  EXPECT_TRUE(zu_Commute->priorityQueue.empty());
  zu_SceneCtrl.reset();
  zu_MapCtrl.reset();
  zu_Commute.reset();
}

// Going on deck loads the deck of the own ship's kind and fits the view to
// it; kind 8 has no deck.
TEST_F(Scene20Test, GoingOnDeckLoadsTheDeckOfTheShipsKind) {
  SceneRecordSpec small = Small("9903"), large = Small("9902");
  large.width = 640;
  large.height = 400;
  Loader({{"9903", test::BuildSceneRecord(small)}, {"9902", test::BuildSceneRecord(large)}});
  zu_Commute = std::make_unique<Tzu_Commute>();
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  const struct {
    uint8_t kind;
    int32_t width; // 0: nothing loaded
  } cases[] = {{1, 320}, {7, 320}, {3, 640}, {6, 640}, {8, 0}};
  for (const auto &c : cases) {
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    TRav_Boat ship(c.kind);
    Rav_BoatManager->OwnShip = &ship;
    Rav_BoatManager->OnDeck = 0;
    Rav_BoatManager->EnterDeck();
    EXPECT_EQ(zu_MapCtrl->MapWidth, c.width) << int(c.kind);
    EXPECT_EQ(Rav_BoatManager->OnDeck, c.width != 0 ? 1 : 0) << int(c.kind);
    Rav_BoatManager->OwnShip = nullptr;
  }
  Rav_BoatManager.reset();
  zu_SceneCtrl.reset();
  zu_MapCtrl.reset();
  zu_Commute.reset();
}

// A change into a home shows the furniture the server listed for it; other
// scenes and an empty list leave the elements as the record has them.
TEST_F(Scene20Test, AChangeIntoAHomeShowsItsListedFurniture) {
  SceneRecordSpec home = Small("22000");
  home.groups[1].assign(4, SceneElementSpec{0, "tree", 10, 10, 0, 0, 0, 0, 1});
  Loader({{"22000", test::BuildSceneRecord(home)}, {"1300", test::BuildSceneRecord(home)}});
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_SceneCtrl->ChangeScene(22000);
  EXPECT_EQ(QI_SceneHandle->Element(3, 3).PictureName, "tree") << "no list: as recorded";
  zu_StageCtrl->homeFurniture.assign(87, 0);
  zu_StageCtrl->homeFurniture[3] = 2100605;
  zu_SceneCtrl->ChangeScene(1300);
  EXPECT_EQ(QI_SceneHandle->Element(3, 3).PictureName, "tree") << "not a home";
  zu_SceneCtrl->ChangeScene(22000);
  EXPECT_EQ(zu_SceneCtrl->Kind, skScene20);
  EXPECT_EQ(QI_SceneHandle->Element(3, 3).PictureName, "2100605");
  EXPECT_EQ(QI_SceneHandle->Element(3, 3).State, 1);
  zu_StageCtrl.reset();
  zu_SceneCtrl.reset();
}

TEST_F(Scene20Test, HomeListsShowHideAndFurnishElements) {
  SceneRecordSpec home = Small("22000");
  home.groups[1].assign(4, SceneElementSpec{0, "tree", 10, 10, 0, 0, 0, 0, 1});
  TQI_SceneHandle &s = Loader({{"22000", test::BuildSceneRecord(home)}});
  ASSERT_TRUE(s.LoadScene("22000"));
  std::vector<int32_t> values(87, 0);
  values[0] = 2;
  values[1] = 5;
  values[2] = 1;
  values[3] = 2100605;
  // The server's last index may lie beyond both the list and the elements.
  s.SetElementStates(values, 255);
  EXPECT_EQ(s.Element(3, 0).State, 1);
  EXPECT_NE(s.Element(3, 0).Picture->Pixels, nullptr);
  EXPECT_EQ(s.Element(3, 1).State, 5);
  EXPECT_EQ(s.Element(3, 1).Picture->Pixels, nullptr);
  EXPECT_EQ(s.Element(3, 2).State, 5);
  EXPECT_EQ(s.Element(3, 3).PictureName, "2100605");
  EXPECT_EQ(s.Element(3, 3).State, 1);
  EXPECT_EQ(s.Element(3, 86).State, 5);
  EXPECT_EQ(s.Element(3, 87).State, 0);
  int32_t sx = 0, sy = 0, count = 0;
  std::string name;
  s.GetElementInfo(0, 0, 150, sx, sy, name, count);
  EXPECT_EQ(name, "0");
  EXPECT_EQ(count, 4);
}

} // namespace
} // namespace zu
