// NPCs found by kind, copies placed and removed on the server's word, and
// the banners of the contested cities and the union ranking.
#include <initializer_list>

#include "data/tables/zu_npctable.h"
#include "dispatch/map/zu_message184_shapes.h"
#include "hud/dialogs/tzu_talkform.h"
#include "res/tmainrole.h"
#include "support/sprite_builders.h"
#include "support/stage_harness.h"
#include "support/trace_capture.h"
#include "world/npcs/zu_npc.h"
#include "world/registries/zu_rankunion.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

constexpr int32_t kBanner = 41288;

class NpcLookup : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
    zu_RankUnion = std::make_unique<Tzu_RankUnion>();
  }
  void TearDown() override {
    zu_RankUnion.reset();
    zu_NPCManager.reset();
    WorldTest::TearDown();
  }
  Tzu_NPCManager &M() { return *zu_NPCManager; }
  int32_t Add(int32_t kind, uint16_t number, int32_t x = 0, int32_t y = 0) {
    const int32_t i = M().AddNpc(number, kind, "旗");
    Tzu_NPC *n = M().Get(i);
    n->X = n->HomeX = x;
    n->Y = n->HomeY = y;
    return i;
  }
  uint16_t LookOf(int32_t number) { return M().Get(M().IndexOfKind(kBanner, number))->Look; }
  StageHarness harness;
};

TEST_F(NpcLookup, KindLookupsSkipEmptySlots) {
  for (int i = 0; i < 8; ++i)
    Add(i == 3 || i == 7 ? 500 : 600, static_cast<uint16_t>(i), i * 10, 5);
  M().Slots[5].reset(); // a hole between the two
  EXPECT_EQ(M().IndexOfNthOfKind(500, 1), 3);
  EXPECT_EQ(M().IndexOfNthOfKind(500, 2), 7);
  EXPECT_EQ(M().IndexOfNthOfKind(500, 3), -1);
  EXPECT_EQ(M().IndexOfKind(500, -1), 3);
  EXPECT_EQ(M().IndexOfKind(500, 7), 7);
  EXPECT_EQ(M().IndexOfKind(500, 6), -1);
  EXPECT_EQ(M().IndexOfKindAt(500, 70, 5), 7);
  EXPECT_EQ(M().IndexOfKindAt(500, 70, 6), -1);
}

TEST_F(NpcLookup, CopiesArePlacedAndRemovedWhereTheServerSays) {
  Add(600, 1);
  const int32_t source = Add(500, 9, 100, 100);
  M().Get(source)->WindowStart = {1, 2, 3, 4, 5};
  NpcPlaceCopy(M(), 500, 300, 200, 1);
  EXPECT_EQ(M().PlacedCopies, 1);
  const int32_t copy = M().IndexOfKindAt(500, 300, 200);
  ASSERT_EQ(copy, 2);
  const Tzu_NPC &c = *M().Get(copy);
  EXPECT_EQ(c.Number, 9);
  EXPECT_EQ(c.Name, "旗");
  EXPECT_EQ(c.X, 300);
  EXPECT_EQ(c.TargetY, 200);
  EXPECT_EQ(c.WindowStart[4], 5);
  EXPECT_EQ(c.Shown, 1);

  NpcPlaceCopy(M(), 777, 1, 1, 1); // no NPC of the kind: nothing at all
  NpcPlaceCopy(M(), 500, 1, 1, 3); // an unknown mode
  EXPECT_EQ(M().PlacedCopies, 1);
  EXPECT_EQ(M().UsedCount, 3);

  // Removing the NPC of slot 0 moves the last used slot into its place.
  NpcPlaceCopy(M(), 600, 0, 0, 2);
  EXPECT_EQ(M().PlacedCopies, 0);
  EXPECT_EQ(M().UsedCount, 2);
  EXPECT_EQ(M().Get(0)->X, 300);
  NpcPlaceCopy(M(), 600, 0, 0, 2); // gone already
  EXPECT_EQ(M().PlacedCopies, 0);
}

TEST_F(NpcLookup, CityBannersFollowTheContestStates) {
  for (uint16_t number : {36, 37, 38, 39})
    Add(kBanner, number);
  zu_StageCtrl->ContestStates = {2, 1, 0};
  UpdateCityBanners(M());
  EXPECT_EQ(LookOf(38), 41388);
  EXPECT_EQ(LookOf(39), 41386);
  EXPECT_EQ(LookOf(36), 41378);
}

TEST_F(NpcLookup, TheUnionBannerFallsBackOnce) {
  Add(kBanner, 37);
  zu_RankUnion->state = 2;
  UpdateUnionBanner(M());
  EXPECT_EQ(LookOf(37), 41390);
  zu_RankUnion->state = 0;
  UpdateUnionBanner(M());
  EXPECT_EQ(LookOf(37), 41378);
  M().Get(M().IndexOfKind(kBanner, 37))->Look = 5; // drawn otherwise since
  UpdateUnionBanner(M());
  EXPECT_EQ(LookOf(37), 5);
  EXPECT_EQ(zu_RankUnion->lastBannerPicture, 0);
}

TEST_F(NpcLookup, TwoNpcsStayHiddenOnScene8000) {
  zu_SceneCtrl->SceneNo = 8000;
  const int32_t i = Add(39003, 1);
  M().Get(i)->SetShown(1);
  EXPECT_EQ(M().Get(i)->Shown, 0);
  const int32_t j = Add(39004, 2);
  M().Get(j)->SetShown(1);
  EXPECT_EQ(M().Get(j)->Shown, 1);
}

// An NPC the tables do not hold (a table cut at a record boundary reads
// whole) is named in the error log with the tables, once per NPC.
TEST_F(NpcLookup, AnNpcMissingFromTheTablesIsNamedOnce) {
  TraceCapture trace;
  auto saved = std::move(zu_NpcTable);
  zu_NpcTable = std::make_unique<NpcTable>();
  zu_NpcTable->records[1].setU16(0, 7);
  zu_NpcTable->records[1].setU16(25, 12);
  zu_NpcTable->count = 1;
  Add(7, 1);
  EXPECT_EQ(M().Get(M().IndexOfKind(7, 1))->Look, 12);
  Add(9, 2);
  Add(9, 3);
  zu_NpcTable = std::move(saved);
  const std::string errors = trace.Errors();
  EXPECT_EQ(errors.find("NPC 7 "), std::string::npos) << errors;
  const std::size_t first = errors.find("NPC 9 is not in Dat\\Npc3.Dat");
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find("NPC 9 ", first + 1), std::string::npos) << errors;
}

// A figure bank holding figure 10002 alone and an NPC table of `records`
// (id and figure), record k named as record `firstRecord` + k of NPC file
// `file`; the process's bank and table come back when it goes.
class OneFigureWorld {
public:
  struct Record {
    uint16_t id, figure;
  };
  OneFigureWorld(std::initializer_list<Record> records, uint8_t file, uint16_t firstRecord)
      : savedBank_(std::move(mainrole)), savedTable_(std::move(zu_NpcTable)) {
    MemoryRoleData data;
    AddMandatoryPalettes(data);
    const std::vector<SpritePackageSpec> figures = {
        {SpriteFamily::Figure, 10002, {1, 2}, "", 4, 32, 48, -16, 0, 0x1000}};
    data.packages[SpritePackagePath(figures[0])] = BuildSpritePackage(figures);
    mainrole = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    zu_NpcTable = std::make_unique<NpcTable>();
    int32_t k = 1;
    for (const Record &r : records) {
      zu_NpcTable->records[k].setU16(0, r.id);
      zu_NpcTable->records[k].setU16(25, r.figure);
      zu_NpcTable->sources[k] = NpcRecordSource{file, static_cast<uint16_t>(firstRecord + k - 1)};
      ++k;
    }
    zu_NpcTable->count = static_cast<uint16_t>(records.size());
  }
  ~OneFigureWorld() {
    zu_NpcTable = std::move(savedTable_);
    mainrole = std::move(savedBank_);
  }
  OneFigureWorld(const OneFigureWorld &) = delete;
  OneFigureWorld &operator=(const OneFigureWorld &) = delete;

private:
  std::unique_ptr<Tmainrole> savedBank_;
  std::unique_ptr<NpcTable> savedTable_;
};

// The NPC files hold no checksum: a record whose figure no figure package
// holds (bits flipped in its figure field) is named once with its file and
// record, and its NPC is left out instead of walking the map invisible.
TEST_F(NpcLookup, AnNpcWhoseFigureNoPackageHoldsIsLeftOutAndNamed) {
  TraceCapture trace;
  const OneFigureWorld world({{7, 10002}, {8, 10003}, {9, 0}}, 3, 4);
  const int32_t held = M().AddNpc(1, 7, "a");
  const int32_t flipped = M().AddNpc(2, 8, "b");
  const int32_t again = M().AddNpc(3, 8, "b");
  const int32_t none = M().AddNpc(4, 9, "c"); // no figure at all: a structure
  ASSERT_GE(held, 0);
  EXPECT_EQ(M().Get(held)->Look, 10002);
  EXPECT_EQ(flipped, -1);
  EXPECT_EQ(again, -1);
  EXPECT_GE(none, 0);
  const std::string errors = trace.Errors();
  const std::string named = "Dat\\Npc3.Dat record 5 (NPC 8) names figure 10003, which no figure package holds";
  const std::size_t first = errors.find(named);
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_EQ(errors.find(named, first + 1), std::string::npos) << errors;
  EXPECT_EQ(errors.find("(NPC 7)"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("(NPC 9)"), std::string::npos) << errors;
}

// Every other use of a record's figure meets the same check: a shape or a
// talk window that would take a figure no package holds takes none (the
// player's own look, no picture) and names the record, once.
TEST_F(NpcLookup, OtherUsesOfAFigureNoPackageHoldsNameTheRecord) {
  TraceCapture trace;
  const OneFigureWorld world({{20001, 10002}, {20002, 10006}}, 4, 1);
  const uint16_t heldShape = MapShapeCode(20001);
  const uint16_t flippedShape = MapShapeCode(20002);
  const uint16_t again = MapShapeCode(20002);
  Tzu_TalkForm talk;
  talk.SetPortraitFromNpcId(20001);
  const int32_t heldTalk = talk.FigureId;
  talk.SetPortraitFromNpcId(20002);
  const int32_t flippedTalk = talk.FigureId;
  EXPECT_EQ(heldShape, 10002);
  EXPECT_EQ(flippedShape, 0);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(heldTalk, 10002);
  EXPECT_EQ(flippedTalk, -1);
  const std::string errors = trace.Errors();
  const std::string named = "Dat\\Npc4.Dat record 2 (NPC 20002) names figure 10006, which no figure package holds";
  const std::size_t first = errors.find(named);
  ASSERT_NE(first, std::string::npos) << errors;
  EXPECT_NE(errors.find("the shape is left off", first), std::string::npos) << errors;
  EXPECT_EQ(errors.find(named, first + 1), std::string::npos) << errors;
  EXPECT_EQ(errors.find("(NPC 20001)"), std::string::npos) << errors;
}

} // namespace
} // namespace zu::test
