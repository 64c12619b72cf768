// The map's trigger objects: the stored records read into their slots, the
// hit tests of areas and point objects, the objects under a point, the NPC
// and hunter lists, and the server's extra object.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/le.h"
#include "platform/msgbox.h"
#include "res/zu_file.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "support/trace_capture.h"
#include "world/people/zu_man.h"

namespace zu::test {
namespace {

// Each test writes its own map packages into a temporary data root and loads them through the
// global Dul_objArray, so parsing, slot filling and the NPC and hunter lists of Dul_Event are
// exercised together.
class TriggerObjectsTest : public ::testing::Test {
protected:
  // An NPC object that is not placed (X -1), with its flag set.
  static ObjectSpec Unplaced() {
    ObjectSpec o = Object(2, -1, 5, 3, 2, 400, 400);
    o.flag = true;
    return o;
  }
  void SetUp() override {
    // Message boxes are recorded and answered with OK, so no dialog can block the run. The hook
    // captures this fixture, so TearDown has to remove it before the fixture goes.
    SetMessageBoxHook([this](std::string_view text, std::string_view, uint32_t) {
      boxes.emplace_back(text);
      return IDOK;
    });
  }
  // The array goes before another is made: it frees the event pack.
  void Fresh() {
    // Assigning the make_unique result alone would build the new array first and destroy the old
    // one afterwards, and that late destruction would free the event pack the new array needs.
    Dul_objArray.reset();
    Dul_objArray = std::make_unique<TDul_objArray>();
  }
  void TearDown() override {
    Dul_objArray.reset();
    zu_ManManager.reset();
    SetMessageBoxHook(nullptr);
  }
  // Writes the map's objects and script, then loads them.
  bool Load(int32_t map, const std::string &header, const std::vector<ObjectSpec> &specs,
            const std::string &script = ScriptBuilder().Body()) {
    const std::string name = MapEntryName(map);
    // Objects and script share one entry name in two packages. A failed write is reported with
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(WriteMrgPackage(root.Folder() + "pic/NpcMrg2.mrg",
                                {{name, LzssEncodeLiterals(BuildObjectBody(header, specs), true)}}));
    EXPECT_TRUE(WriteMrgPackage(root.Folder() + "pic/EvtMrg2.mrg", {{name, LzssEncodeLiterals(script, true)}}));
    Fresh();
    return Dul_objArray->LoadMap(map);
  }

  TestDataRoot root;
  std::vector<std::string> boxes;
};

TEST_F(TriggerObjectsTest, RecordsFillTheSlotsTheyName) {
  // The first argument is the slot, not the position in the file: these two records land in slots
  // 5 and 9, and the slots between them stay free.
  ObjectSpec area = Object(5, 2, 3, 77, 0, 48, 48, {}, "门口");
  area.events = {0, 1};
  ObjectSpec hunter = Object(9, 10, 10, 8, 3, 40, 40, {}, "猎手");
  hunter.check1Selector = 21;
  hunter.check2Value = -4;
  ASSERT_TRUE(Load(7, "town Map", {area, hunter}));
  EXPECT_EQ(Dul_objArray->Count, 2);
  EXPECT_FALSE(Dul_Event->ObjectsInSceneCells);
  const TDul_Object &a = Dul_objArray->Item(5);
  EXPECT_EQ(a.Slot, 5);
  EXPECT_EQ(a.Number, 77);
  EXPECT_EQ(a.Name, "门口");
  EXPECT_EQ(a.Events, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Dul_objArray->Item(9).Check1Selector, 21);
  EXPECT_EQ(Dul_objArray->Item(9).Check2Value, -4);
  EXPECT_EQ(Dul_objArray->Item(0).Number, -1) << "a slot no record names stays free";
  EXPECT_EQ(Dul_objArray->FindFreeSlot(), 0);
  EXPECT_EQ(Dul_Event->HunterCount, 1);
  EXPECT_EQ(Dul_Event->HunterList[0].Slot, 9);
  EXPECT_FALSE(Dul_Event->IsHunterAllowed(9)) << "its attribute check cannot be made yet";
}

TEST_F(TriggerObjectsTest, TheHeaderChoosesTilesOrCells) {
  // A header ending in "map" or "Map" gives tiles. Capitals throughout, a letter after the word,
  // or an empty header give scene cells.
  for (const auto &[header, cells] : std::vector<std::pair<std::string, bool>>{
           {"a map", false}, {"aMap", false}, {"MAP", true}, {"maps", true}, {"", true}}) {
    ASSERT_TRUE(Load(1000, header, {})) << header;
    EXPECT_EQ(Dul_Event->ObjectsInSceneCells, cells) << header;
  }
}

TEST_F(TriggerObjectsTest, AreasAndPointObjectsAreHitWithinTheirBounds) {
  ASSERT_TRUE(Load(1000, "Map", {Object(0, 2, 0, 1, 0, 48, 48), Object(1, 5, 5, 2, 2, 41, 41), Unplaced()}));
  const TDul_Object &area = Dul_objArray->Item(0);
  // Tiles are 48 pixels wide, so tile 2 starts at 2 * 48 = 96 and a 48 pixel area ends at 143. The
  // first edge is inside, 144 is outside.
  EXPECT_TRUE(area.HitTest(96, 0));
  EXPECT_TRUE(area.HitTest(143, 47));
  EXPECT_FALSE(area.HitTest(144, 10));
  EXPECT_FALSE(area.HitTest(95, 10));
  const TDul_Object &npc = Dul_objArray->Item(1);
  // A point object is measured from its tile's origin, 5 * 48 = 240, in both directions. Half of
  // 41 rounds down to 20, and that distance itself already misses.
  EXPECT_TRUE(npc.HitTest(240 + 19, 240 - 19));
  EXPECT_FALSE(npc.HitTest(240 + 20, 240));
  // The point is exactly where X -1 and Y 5 would put the object, (-48, 240), so only the rule for
  // unplaced objects can make this a miss.
  EXPECT_FALSE(Dul_objArray->Item(2).HitTest(-48, 240)) << "an unplaced object is never hit";
  // The unplaced NPC is still listed; it only loses the flag its record carries.
  EXPECT_EQ(Dul_Event->NpcCount, 2);
  EXPECT_EQ(Dul_Event->NpcList[1].Flag, 0) << "unplaced: no flag";
  // The objects under a point, in slot order; no ground renderer: no
  // walk-in area can be entered.
  std::vector<int32_t> hit;
  EXPECT_EQ(Dul_Event->FindObjectsAt(100, 10, 100, 10, hit), 255);
  EXPECT_EQ(hit, std::vector<int32_t>{0});
}

// The look-up walks only the slots in use, listed again after any change:
// an object cleared, or moved through its writable slot.
TEST_F(TriggerObjectsTest, TheObjectsFoundFollowTheSlotsChanges) {
  ASSERT_TRUE(Load(1000, "Map", {Object(0, 5, 5, 1, 0, 48, 48), Object(1, 5, 5, 2, 2, 41, 41)}));
  std::vector<int32_t> hit;
  // Both objects cover this point: the area spans 240 to 287, and the point object's centre at 240
  // is 10 pixels away.
  Dul_Event->FindObjectsAt(250, 250, 250, 250, hit);
  EXPECT_EQ(hit, (std::vector<int32_t>{0, 1}));
  Dul_objArray->ClearObject(0);
  hit.clear();
  Dul_Event->FindObjectsAt(250, 250, 250, 250, hit);
  EXPECT_EQ(hit, std::vector<int32_t>{1});
  // Writing through Item must also cause a new listing. The centre moves to 6 * 48 = 288, which
  // leaves 250 out of reach by 38 pixels but puts 290 within 2.
  Dul_objArray->Item(1).X = 6;
  hit.clear();
  Dul_Event->FindObjectsAt(250, 250, 250, 250, hit);
  EXPECT_TRUE(hit.empty()) << "moved away";
  Dul_Event->FindObjectsAt(290, 250, 290, 250, hit);
  EXPECT_EQ(hit, std::vector<int32_t>{1});
}

TEST_F(TriggerObjectsTest, AnNpcThatOnlyTalksKeepsItsLinesAndFullListsEnd) {
  ScriptBuilder talk;
  talk.Event({}, {0}, 0).Effect(ScriptBuilder::Dialogue({100, -1, 102}));
  std::vector<ObjectSpec> specs;
  for (uint16_t i = 0; i < 803; ++i)
    specs.push_back(Object(i, 0, 0, i, 2, 0, 0, {0}));
  // The hunter comes last, so it is reached only after the NPC list has filled up.
  specs.push_back(Object(803, 0, 0, 9, 3));
  ASSERT_TRUE(Load(1000, "Map", specs, talk.Body()));
  EXPECT_EQ(Dul_Event->NpcCount, 800) << "the 801st entry is written but not counted";
  EXPECT_EQ(Dul_Event->HunterCount, 0) << "nothing is listed after a full list";
  const RDul_NpcEntry &e = Dul_Event->NpcList[0];
  EXPECT_EQ(e.TalkValues[0], 100);
  EXPECT_EQ(e.TalkValues[1], 0) << "a negative id is left out";
  // Values keep their positions: the skipped id leaves a gap, and 102 does not move up.
  EXPECT_EQ(e.TalkValues[2], 102);
}

TEST_F(TriggerObjectsTest, BrokenEntriesAreRefused) {
  std::string body = BuildObjectBody("Map", {Object(1, 0, 0, 1, 0)});
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"slot beyond the array", BuildObjectBody("Map", {Object(3200, 0, 0, 1, 0)})},
      {"cut short", body.substr(0, body.size() - 2)},
      {"too many events",
       [&] {
         std::string b = body;
         // The object count sits at byte 30 and the first record starts at 34; its event count
         // lies 69 bytes into the record. The value is the largest positive int32, far beyond the
         // bytes that follow.
         SetU32LE(b.data() + 34 + 69, 0x7FFFFFFF);
         return b;
       }()},
      {"negative count", [&] {
         std::string b = body;
         // All bits set reads as -1 when the object count is taken as signed.
         SetU32LE(b.data() + 30, 0xFFFFFFFF);
         return b;
       }()}};
  Fresh();
  for (const auto &[what, bytes] : bad) {
    // A good body is read before each bad one, so slot 1 is occupied. The checks below then show
    // that a refusal also clears what was loaded earlier.
    ASSERT_TRUE(Dul_objArray->ReadObjects(std::vector<uint8_t>(body.begin(), body.end())));
    EXPECT_FALSE(Dul_objArray->ReadObjects(std::vector<uint8_t>(bytes.begin(), bytes.end()))) << what;
    EXPECT_EQ(Dul_objArray->Count, 0) << what;
    EXPECT_EQ(Dul_objArray->Item(1).Number, -1) << what;
  }
  EXPECT_FALSE(Dul_objArray->LoadMap(4444)) << "no entry: no objects";
  // Slots run from 0 to 3199, so 3200 is the first index out of range.
  EXPECT_THROW(Dul_objArray->Item(3200), ERangeError);
}

// A map's entry that is refused or does not unpack whole names its package
// in the error log, once however often the map is entered.
TEST_F(TriggerObjectsTest, DamagedEntriesNameTheirPackageOnce) {
  const std::string body = BuildObjectBody("Map", {Object(1, 0, 0, 1, 0)});
  const std::string packed = LzssEncodeLiterals(body, true);
  // The first entry unpacks but its records end too early; the second breaks off within the packed
  // data. Each must be logged with its own reason.
  const struct {
    const char *what, *package;
    std::string entry;
    const char *why;
  } cases[] = {
      {"refused", "NpcMrg2", LzssEncodeLiterals(body.substr(0, body.size() - 2), true), "does not hold together"},
      {"cut inside its packing", "NpcMrg3", packed.substr(0, packed.size() / 2), "does not unpack whole"},
  };
  for (const auto &c : cases) {
    const std::string name = MapEntryName(1000);
    // Both packages are removed so that only the one under test can supply the entry. Removing a
    // file that does not exist is no error here.
    std::filesystem::remove(root.Folder() + "pic/NpcMrg2.mrg");
    std::filesystem::remove(root.Folder() + "pic/NpcMrg3.mrg");
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/" + c.package + ".mrg", {{name, c.entry}}));
    TraceCapture trace;
    Fresh();
    EXPECT_FALSE(Dul_objArray->LoadMap(1000)) << c.what;
    // The second load must fail as well, but without logging again.
    EXPECT_FALSE(Dul_objArray->LoadMap(1000)) << c.what;
    const std::string errors = trace.Errors();
    const std::string logged =
        std::string("pic\\") + c.package + ".mrg is damaged: the objects of map " + name + " " + c.why;
    EXPECT_NE(errors.find(logged), std::string::npos) << c.what << ": " << errors;
    // Searching from one past the first match finds a repeated message.
    EXPECT_EQ(errors.find(logged, errors.find(logged) + 1), std::string::npos) << c.what << ": " << errors;
  }
}

TEST_F(TriggerObjectsTest, TheServersObjectTakesTheFirstFreeSlot) {
  ASSERT_TRUE(Load(1000, "Map", {Object(0, 0, 0, 1, 2)}));
  std::string p;
  PutU16LE(p, 0);
  PutU16LE(p, 555);
  PutU16LE(p, 12);
  PutU16LE(p, 13);
  p.push_back(4);
  PutU16LE(p, 3000);
  // The name is preceded by its length in one byte; after it come the event count in one byte and
  // a 16-bit index for the event.
  p.push_back(3);
  p += "abc";
  p.push_back(1);
  PutU16LE(p, 7);
  Dul_Event->AddServerObject(42, p);
  EXPECT_EQ(Dul_objArray->Item(1).Number, -1) << "sub-code 42 changes nothing";
  Dul_Event->AddServerObject(41, p);
  const TDul_Object &o = Dul_objArray->Item(1);
  EXPECT_EQ(o.Number, 555);
  EXPECT_EQ(o.objType, 2);
  EXPECT_EQ(o.Name, "abc");
  EXPECT_EQ(o.Events, std::vector<int32_t>{7});
  // The new object also joins the NPC list at once, behind the NPC loaded with the map.
  EXPECT_EQ(Dul_Event->NpcList[1].Number, 555);
  // An event index outside the table refuses the object.
  SetU16LE(p.data() + p.size() - 2, 2048);
  // The payload's last two bytes are the event index, now 2048. Had the object been accepted, it
  // would have taken slot 2, the next free one.
  Dul_Event->AddServerObject(41, p);
  EXPECT_EQ(Dul_objArray->Item(2).Number, -1);
}

} // namespace
} // namespace zu::test
