// Raised children: the manager's slots and server records, following the
// parent, the child's steps and fade effect, the bags and equipment, the work
// with tools, the register of children on outings and the route table.
#include <functional>

#include "base/le.h"
#include "net/requests/zu_msgsender.h"
#include "role_fixture.h"
#include "support/stage_harness.h"
#include "support/step_until.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/map/tzu_findpath.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

// Stands for a second role. Its child has the id kOtherId + kChildIdOffset, and the manager finds
// that child by the plain role id.
constexpr int32_t kOtherId = 200002;

// A 39-byte child record.
std::string ChildRecord(int32_t childId, uint8_t state, int32_t x, int32_t y, const std::string &name = "Xiao",
                        uint8_t nameLength = 255) {
  // Starts from 39 zero bytes, so offsets not set below read as zero. The numbers are
  // little-endian and unaligned, hence the byte-wise setters.
  std::string r(39, '\0');
  SetU32LE(r.data(), static_cast<uint32_t>(childId));
  r[4] = 3;
  r[5] = static_cast<char>(130);
  SetU16LE(r.data() + 6, 101);
  // The default 255 means "use the real length of the name". Another value lets a test declare a
  // length that disagrees with the bytes that follow.
  r[12] = static_cast<char>(nameLength == 255 ? name.size() : nameLength);
  // The name field is bytes 13 to 28. Copying at most 16 characters keeps a longer name from
  // running into the state at byte 29.
  std::copy_n(name.data(), std::min<size_t>(name.size(), 16), r.data() + 13);
  r[29] = static_cast<char>(state);
  SetU16LE(r.data() + 30, 44201);
  r[32] = 5;
  SetU16LE(r.data() + 33, static_cast<uint16_t>(x));
  SetU16LE(r.data() + 35, static_cast<uint16_t>(y));
  return r;
}

// A 35-byte route record.
std::string RouteRecord(int32_t childId, uint8_t state, uint16_t code, uint8_t seconds) {
  // The id, the name and the state sit at the same offsets as in the child record. The route code
  // takes bytes 30 and 31, and the seconds already walked are the single byte 32.
  std::string r(35, '\0');
  SetU32LE(r.data(), static_cast<uint32_t>(childId));
  r[12] = 2;
  r[13] = 'K';
  r[14] = 'i';
  r[29] = static_cast<char>(state);
  SetU16LE(r.data() + 30, code);
  r[32] = static_cast<char>(seconds);
  return r;
}

// The 1777-byte detail record of the own child at (x, y) with the bag list.
std::string DetailRecord(int32_t childId, int32_t x, int32_t y, const std::vector<std::array<uint16_t, 3>> &bag) {
  std::string r(1777, '\0');
  SetU16LE(r.data(), 7);
  SetU32LE(r.data() + 11, static_cast<uint32_t>(childId));
  SetU32LE(r.data() + 15, 100001);
  r[28] = 4;
  r[29] = 2;
  SetU16LE(r.data() + 38, static_cast<uint16_t>(x));
  SetU16LE(r.data() + 40, static_cast<uint16_t>(y));
  SetU16LE(r.data() + 42, 1001);
  r[44] = static_cast<char>(200); // a length past the field: clamped to 16
  // Writes 'a' to 'q', 17 letters for a 16-letter field, so a reader that does not clamp the
  // length would show the 'q' in the name.
  for (int i = 0; i < 17; ++i)
    r[45 + i] = static_cast<char>('a' + i);
  SetU16LE(r.data() + 99, 20001); // equipment slot 1
  // Bag entries are 5 bytes apart: entry 0 starts at 144, entry 1 at 149. The list is not bounded
  // here; a 323rd entry would start at 1754 and be overwritten by the number set there.
  for (size_t i = 0; i < bag.size(); ++i) {
    SetU16LE(r.data() + 144 + 5 * i, bag[i][0]);
    SetU16LE(r.data() + 146 + 5 * i, bag[i][1]);
    r[148 + 5 * i] = static_cast<char>(bag[i][2]);
  }
  // The tests read this back as FeedThreshold. It lies near the end of the record, behind the
  // whole bag area.
  SetU32LE(r.data() + 1754, 500);
  return r;
}

// Adds the message sender, both child managers and a small item table to the world fixture. Tests
// drive the managers with raw records and clock steps, then look at the manager state or at the
// requests queued since the last look.
class ChildrenTest : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    Rav_ChildManager = std::make_unique<TRav_ChildManager>();
    Rav_KidManager = std::make_unique<TRav_KidManager>();
    // A row holds an item id, its kind and for two items a third value. The kind decides the bag:
    // the tests below find 20001 (kind 5) in Bags[0], 20002 (kind 12) in Bags[1] and 30001 (kind
    // 22) in Bags[2], while 40001 (kind 40) goes into none.
    MakeItemTable({{20001, 5},
                   {44201, 20},
                   {45001, 21},
                   {45002, 21},
                   {45010, 21},
                   {45014, 21},
                   {45026, 21},
                   {30001, 22, 9},
                   {30002, 22, 9},
                   {40001, 40},
                   {20002, 12}});
    // Taken last, so that requests queued while the fixture was being set up are not reported as a
    // test's own.
    seen_ = harness.QueuedRequests().size();
  }
  // Releases the objects made here before the world they were built on. Child_Route is filled by
  // the derived route fixture alone; for other tests its reset does nothing.
  void TearDown() override {
    Rav_KidManager.reset();
    Rav_ChildManager.reset();
    Child_Route.reset();
    zu_ItemTable.reset();
    zu_MsgSender.reset();
    WorldTest::TearDown();
  }
  // The children requests (164) queued since the last call, sub-code first.
  std::vector<std::string> ChildRequests() {
    std::vector<std::string> out;
    const std::vector<std::string> all = harness.QueuedRequests();
    for (size_t i = seen_; i < all.size(); ++i)
      if (static_cast<uint8_t>(all[i][0]) == 164)
        out.push_back(all[i].substr(1));
    // Moves the mark past the requests of other kinds too, so a second call reports just what was
    // queued in between.
    seen_ = all.size();
    return out;
  }
  size_t seen_ = 0;
  // Takes the parent's role id, not the child's id, and gives null when that role has no child on
  // the map.
  TRav_ChildMan *Child(int32_t roleId) { return Rav_ChildManager->ChildOfPerson(roleId); }
  // Creates the own child through a detail record. Once the child exists, a further record leaves
  // its position alone, so x and y count on the first call only; a test that needs the child
  // elsewhere later must place it itself.
  TRav_ChildMan &OwnChild(int32_t x = 440, int32_t y = 300) {
    Rav_ChildManager->ReceiveOwnChildDetail(DetailRecord(kOwnId + kChildIdOffset, x, y, {}));
    return *Rav_ChildManager->OwnChild;
  }

  // As a member it exists before SetUp runs and outlives TearDown, so the queue can be read
  // throughout a test.
  StageHarness harness;
};

// ---- slots and records ----

TEST_F(ChildrenTest, RemovingTheHighestChildLowersTheUsedCountPastEveryHole) {
  TRav_ChildManager &m = *Rav_ChildManager;
  // The ids 1 to 4 take slots 0 to 3.
  for (int32_t id = 1; id <= 4; ++id)
    m.AddChild(kChildIdOffset + id);
  m.RemoveChild(kChildIdOffset + 2);
  m.RemoveChild(kChildIdOffset + 3);
  // Slots 1 and 2 are empty now, but slot 3 is still taken, and UsedCount is one past the highest
  // taken slot rather than the number of children.
  EXPECT_EQ(m.UsedCount, 4);
  m.RemoveChild(kChildIdOffset + 4);
  // Freeing slot 3 lets the count drop over the holes at 2 and 1 down to the child in slot 0.
  EXPECT_EQ(m.UsedCount, 1);
  EXPECT_EQ(m.LiveCount, 1);
  EXPECT_EQ(m.AddChild(kChildIdOffset + 1), -1); // already there
  EXPECT_EQ(m.AddChild(kChildIdOffset + 9), 1);  // the first hole
}

TEST_F(ChildrenTest, The2801stChildIsRefused) {
  TRav_ChildManager &m = *Rav_ChildManager;
  for (int32_t i = 0; i < TRav_ChildManager::kSlots; ++i)
    ASSERT_EQ(m.AddChild(kChildIdOffset + 1 + i), i);
  // AddChild also answers -1 for an id it already holds, so the refused id has to be a new one.
  // The IndexOfId check below confirms that it was not stored.
  EXPECT_EQ(m.AddChild(kChildIdOffset + 5000), -1);
  EXPECT_EQ(m.LiveCount, TRav_ChildManager::kSlots);
  EXPECT_EQ(m.IndexOfId(kChildIdOffset + 5000), -1);
}

TEST_F(ChildrenTest, OtherChildrenComeFromWholeRecordsOutsideOutings) {
  Tzu_Man &parent = Other(kOtherId, 600, 400);
  // Two bytes come before the first record; the records then follow at steps of 39 bytes.
  std::string payload(2, '\0');
  payload += ChildRecord(kOtherId + kChildIdOffset, 0, 620, 420, "ABCDEFGHIJKLMNOPQRSTUV", 200);
  payload += ChildRecord(300003 + kChildIdOffset, 5, 100, 100);               // on an outing: skipped
  payload += ChildRecord(300004 + kChildIdOffset, 0, 100, 100).substr(0, 38); // cut: left out
  Rav_ChildManager->ReceiveChildren(payload);
  // Of the three records just the first counts: the second has state 5 and the third is one byte
  // short.
  EXPECT_EQ(Rav_ChildManager->LiveCount, 1);
  TRav_ChildMan *c = Child(kOtherId);
  ASSERT_NE(c, nullptr);
  // The record declares 200 characters, yet the name ends at the 16 the field can hold.
  EXPECT_EQ(c->Name, "ABCDEFGHIJKLMNOP");
  // 130 does not fit a signed byte, so this also shows that the field is read as unsigned.
  EXPECT_EQ(c->Sex, 130);
  EXPECT_EQ(c->EquipLook[1].itemId, 101);
  EXPECT_EQ(parent.HasChild, 1);
  // The same message feeds the register of the other manager, which skips the state 5 record as
  // well.
  EXPECT_GE(Rav_KidManager->IndexOfId(kOtherId + kChildIdOffset), 0);
  EXPECT_EQ(Rav_KidManager->IndexOfId(300003 + kChildIdOffset), -1);
}

TEST_F(ChildrenTest, TheDetailRecordNeedsAllItsBytes) {
  const std::string whole = DetailRecord(kOwnId + kChildIdOffset, 440, 300, {{20001, 5, 9}, {30001, 0, 3}});
  // One byte short of 1777 refuses the whole record: neither the child nor the manager's fields
  // change.
  EXPECT_FALSE(Rav_ChildManager->ReceiveOwnChildDetail(whole.substr(0, 1776)));
  EXPECT_EQ(Rav_ChildManager->OwnChild, nullptr);
  EXPECT_EQ(Rav_ChildManager->FeedThreshold, 0);
  ASSERT_TRUE(Rav_ChildManager->ReceiveOwnChildDetail(whole));
  TRav_ChildMan *c = Rav_ChildManager->OwnChild;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Name, "abcdefghijklmnop");
  EXPECT_EQ(c->Scene, 1001);
  EXPECT_EQ(c->EquipLook[1].itemId, 20001);
  EXPECT_EQ(Rav_ChildManager->FeedThreshold, 500);
  EXPECT_EQ(Rav_ChildManager->Bags[0][0].ItemId, 20001);
  EXPECT_EQ(Rav_ChildManager->Bags[2][0].ItemId, 30001);
  EXPECT_EQ(own->HasChild, 1);
  // A second record changes only the manager's fields.
  c->X = 999;
  c->SetName("kept");
  Rav_ChildManager->ReceiveOwnChildDetail(DetailRecord(kOwnId + kChildIdOffset, 10, 10, {}));
  EXPECT_EQ(c->X, 999);
  EXPECT_EQ(c->Name, "kept");
  // The second record carried no bag entries, and the item from the first is still there: an empty
  // list does not clear the bags.
  EXPECT_EQ(Rav_ChildManager->Bags[0][0].ItemId, 20001);
}

// ---- following ----

TEST_F(ChildrenTest, ChildrenOutsideStateZeroDoNotFollow) {
  Other(kOtherId, 600, 400);
  Rav_ChildManager->AddOrUpdateChild(ChildRecord(kOtherId + kChildIdOffset, 2, 620, 420));
  TRav_ChildMan *c = Child(kOtherId);
  ASSERT_NE(c, nullptr);
  const int32_t x = c->X, y = c->Y;
  // FollowStep wants the child's id while FollowLeap wants the parent's role id. Both must leave a
  // child in state 2 where it stands.
  Rav_ChildManager->FollowStep(kOtherId + kChildIdOffset, 900, 900, 4);
  Rav_ChildManager->FollowLeap(kOtherId, 900, 900);
  EXPECT_EQ(c->Anim, 0);
  EXPECT_EQ(c->X, x);
  EXPECT_EQ(c->Y, y);
  // The same call now starts a walk, which shows that the state alone held the child back.
  c->State = 0;
  Rav_ChildManager->FollowStep(kOtherId + kChildIdOffset, 900, 900, 4);
  EXPECT_EQ(c->Anim, 1);
}

TEST_F(ChildrenTest, TheOwnChildFollowsOnlyToAFreeSpotExceptOnHeadquarterMaps) {
  TRav_ChildMan &c = OwnChild();
  zu_SceneCtrl->Kind = 1;
  // With every cell blocked there is no free spot near the parent, so the child does not start. A
  // null test, as set below, blocks nothing.
  BlockedCellTest = [](int32_t, int32_t, int32_t) { return true; };
  Rav_ChildManager->FollowParent(800, 600, 4);
  EXPECT_EQ(c.Anim, 0);
  BlockedCellTest = nullptr;
  Rav_ChildManager->FollowParent(800, 600, 4);
  EXPECT_EQ(c.Anim, 1);
  // Packs both coordinates into one number, 8000600 for the parent's point, so the check passes
  // when either differs: the child stops near the parent, not on the same spot.
  EXPECT_NE(c.DestX * 10000 + c.DestY, 800 * 10000 + 600);
}

TEST_F(ChildrenTest, TheOwnChildWalksItsPathAfterTheOwnCharacter) {
  TRav_ChildMan &c = OwnChild(440, 300);
  // Nothing is called on the child here; the own character's walk sets it off. From x = 440 it
  // must head beyond 500, towards the parent's target at 600.
  own->WalkTo(600, 300);
  EXPECT_EQ(c.Anim, 1);
  EXPECT_GT(c.DestX, 500);
}

// The own child starts its square-map walks as the own character does:
// from the same cell to the same click, the same first point and the same
// path left to follow, each with its own finder.
TEST_F(ChildrenTest, TheOwnChildStartsASquareWalkWhereTheOwnCharacterWould) {
  using Blocked = std::function<bool(int32_t, int32_t, int32_t)>;
  struct Case {
    const char *what;
    Blocked blocked;
    int32_t x, y;         // the click; the own cell is (25, 18)
    bool moves;           // whether a step starts at all
    int32_t destX, destY; // the first point, 0 where it is a corner's centre
    int32_t pathState;    // 1 while corners are left, -1 when none; 3 (as set) when no step starts
  };
  // Cells are 16 pixels wide, so (400, 300) lies in cell (25, 18). On open ground the walk ends on
  // the clicked pixel (563, 293). With the clicked cell 30 blocked it ends at the centre of cell
  // 29, (472, 296). With cell 26 blocked no free cell lies between, and no step starts.
  const Case cases[] = {
      {"open ground", nullptr, 35 * 16 + 3, 18 * 16 + 5, true, 35 * 16 + 3, 18 * 16 + 5, -1},
      {"behind a wall", [](int32_t, int32_t col, int32_t row) { return col == 30 && row >= 10 && row <= 25; },
       35 * 16 + 3, 18 * 16 + 5, true, 0, 0, 1},
      {"a blocked target past a free run", [](int32_t, int32_t col, int32_t row) { return col == 30 && row == 18; },
       30 * 16 + 4, 18 * 16 + 4, true, 29 * 16 + 8, 18 * 16 + 8, -1},
      {"a blocked target next door", [](int32_t, int32_t col, int32_t row) { return col == 26 && row == 18; },
       26 * 16 + 4, 18 * 16 + 4, false, 0, 0, 3},
  };
  zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
  for (const Case &c : cases) {
    BlockedCellTest = c.blocked;
    TRav_ChildMan &child = OwnChild(400, 300);
    child.PlaceAt(400, 300, 4); // standing again after the last case
    ASSERT_EQ(child.Anim, 0) << c.what;
    // Preset to 3 so that a walk that never starts can be told from one that ended with 1 or -1.
    Rav_ChildManager->PathStep = 3;
    Rav_ChildManager->FindPathOwnChild16(c.x, c.y);
    // Copied before the own character moves, because its walk can send the child after it and
    // overwrite these values.
    const int32_t childX = child.DestX, childY = child.DestY, childAnim = child.Anim;
    const int32_t childState = Rav_ChildManager->PathStep;
    own->PlaceAt(400, 300, 4);
    zu_ManManager->PathWalkState = 3;
    zu_ManManager->WalkToClick16(c.x, c.y);
    EXPECT_EQ(own->Anim != 0, c.moves) << c.what;
    EXPECT_EQ(childAnim != 0, c.moves) << c.what;
    EXPECT_EQ(zu_ManManager->PathWalkState, c.pathState) << c.what;
    EXPECT_EQ(childState, c.pathState) << c.what;
    // Without a step the destinations are left over from earlier, so comparing them would say
    // nothing.
    if (!c.moves)
      continue;
    EXPECT_EQ(childX, own->DestX) << c.what;
    EXPECT_EQ(childY, own->DestY) << c.what;
    if (c.destX != 0) {
      EXPECT_EQ(own->DestX, c.destX) << c.what;
      EXPECT_EQ(own->DestY, c.destY) << c.what;
    } else {
      EXPECT_NE(own->DestX, c.x) << c.what;
      // A corner of the path is the centre of its cell, so its x leaves 8 when divided by 16.
      EXPECT_EQ(own->DestX % 16, 8) << c.what;
    }
  }
  // Both finders are dropped so that later tests do not meet paths from this one.
  zu_FindPath16.reset();
  zu_ChildFindPath16.reset();
}

TEST_F(ChildrenTest, OnlyMapKindsWithPeopleListChildren) {
  OwnChild(420, 320);
  zu_SceneCtrl->SceneNo = 1001;
  for (uint8_t kind : {0, 1, 2, 3, 5, 6, 8}) {
    zu_SceneCtrl->Kind = kind;
    // The list must be emptied for each kind, or entries from the kind before would be counted
    // again.
    zu_MapCtrl->ClearDrawList();
    Rav_ChildManager->AddToDrawList(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    // The own child is the one child here, so a count of 1 means it was listed.
    const bool listed = zu_MapCtrl->EntryCount() == 1;
    EXPECT_EQ(listed, kind == 0 || kind == 1 || kind == 6 || kind == 8) << int(kind);
  }
}

// ---- the child's steps and effect ----

TEST_F(ChildrenTest, AStepOfOnePixelEndsOnTheDestination) {
  TRav_ChildMan c;
  c.PlaceAt(100, 100, 4);
  c.WalkTo(101, 100);
  // One 20 ms frame covers the single pixel: the child must land on 101 without overshooting and
  // stand still in the same update.
  zu_NowTime += 20;
  c.Update();
  EXPECT_EQ(c.X, 101);
  EXPECT_EQ(c.Anim, 0);
}

TEST_F(ChildrenTest, SetAnimationWithTheRunningKindKeepsTheFrame) {
  TRav_ChildMan c;
  c.SetAnimation(1, 0, 100, 8);
  c.Frame = 5;
  // Asks for kind 1 again with other timing and 4 frames. Both are ignored while that kind runs; a
  // count of 4 would leave frame 5 beyond the last one.
  c.SetAnimation(1, 0, 50, 4);
  EXPECT_EQ(c.Frame, 5);
  EXPECT_EQ(c.FrameCount, 8);
}

TEST_F(ChildrenTest, ALeapToWhereTheChildStandsChangesNothing) {
  TRav_ChildMan c;
  c.PlaceAt(100, 100, 2);
  // A leap of no length has no direction, so the facing must stay 2 instead of being worked out
  // from a zero distance.
  c.Leap(100, 100, 100, 100);
  EXPECT_EQ(c.Anim, 0);
  EXPECT_EQ(c.Facing, 2);
}

TEST_F(ChildrenTest, FadeModeThreeRemovesTheChildAfterTwentyFourTicks) {
  Other(kOtherId, 600, 400);
  Rav_ChildManager->AddOrUpdateChild(ChildRecord(kOtherId + kChildIdOffset, 0, 620, 420));
  // StartFade takes the slot index, not the child's id.
  const int32_t slot = Rav_ChildManager->IndexOfId(kOtherId + kChildIdOffset);
  Rav_ChildManager->StartFade(slot, 3);
  std::vector<int> levels;
  for (int tick = 1; tick <= 23; ++tick) {
    // 101 ms is just over the 100 ms of one fade tick, so each pass makes one tick.
    zu_NowTime += 101;
    Rav_ChildManager->Update();
    // Looked up anew on each pass, since the manager destroys the child when the fade ends and a
    // kept pointer would dangle.
    ASSERT_NE(Child(kOtherId), nullptr) << tick;
    levels.push_back(Child(kOtherId)->FadeLevel);
  }
  // Index 5 is tick 6. The level gains 10 in every 6 ticks, 10, 20 and 30 here, and at tick 24,
  // where 40 would be reached, the child is removed instead.
  EXPECT_EQ(levels[5], 10);
  EXPECT_EQ(levels[11], 20);
  EXPECT_EQ(levels[17], 30);
  zu_NowTime += 101;
  Rav_ChildManager->Update();
  EXPECT_EQ(Child(kOtherId), nullptr);
  zu_MapCtrl->ClearDrawList();
  Rav_ChildManager->AddToDrawList(0, 0);
  EXPECT_EQ(zu_MapCtrl->EntryCount(), 0);
}

TEST_F(ChildrenTest, AReappearanceFadesFromFortyToNothingIn2400Ms) {
  TRav_ChildMan &c = OwnChild();
  Rav_ChildManager->StartFade(Rav_ChildManager->IndexOfId(c.ChildId), 2);
  // Mode 2 runs the other way from mode 3: it starts at 40, falls to 0 and then clears FadeOn,
  // leaving the child on the map.
  EXPECT_EQ(c.FadeLevel, 40);
  EXPECT_EQ(c.FadeOn, 2);
  ASSERT_TRUE(StepUntil(
      [&] {
        zu_NowTime += 101;
        Rav_ChildManager->Update();
      },
      [&] { return c.FadeOn == 0; }, 100, "the fade ended"));
  EXPECT_EQ(c.FadeLevel, 0);
}

TEST_F(ChildrenTest, AnOutingOfFiveMinutesReportsItsTime) {
  TRav_ChildMan &c = OwnChild();
  c.State = 5;
  c.OutingStartedAt = zu_NowTime;
  // Exactly 300000 ms is not yet enough; the report goes out when more than that has passed, one
  // millisecond later. It consists of the sub-code 0x1d with no data after it.
  zu_NowTime += 300000;
  Rav_ChildManager->Update();
  EXPECT_TRUE(ChildRequests().empty());
  zu_NowTime += 1;
  Rav_ChildManager->Update();
  EXPECT_EQ(ChildRequests(), std::vector<std::string>{std::string(1, '\x1d')});
}

// ---- bags and equipment ----

TEST_F(ChildrenTest, BagsTakeItemsByKindAndFindThemByTheirRules) {
  TRav_ChildManager &m = *Rav_ChildManager;
  m.AddBagItem(40001, 1, 1); // a kind of the role's fifth bag: no child bag
  EXPECT_EQ(m.CountBagEntries(), 0);
  m.AddBagItem(30001, 7, 3);
  // The arguments are quality and then value, the reverse of AddBagItem, which was given value 7
  // and quality 3.
  EXPECT_EQ(m.FindBagItem(1, 30001, 4, 7), -1); // another quality
  EXPECT_EQ(m.FindBagItem(1, 30001, 3, 7), 0);
  for (uint8_t q : {50, 20, 20})
    m.AddBagItem(45010, 0, q);
  // No entry has quality 99 or value 99, yet index 1 is found: 45010 is picked by the lowest
  // quality, and of the two entries with 20 the earlier wins.
  EXPECT_EQ(m.FindBagItem(1, 45010, 99, 99), 1); // the first of the lowest quality
  EXPECT_EQ(m.Bags[2][0].Quality, 50);
  EXPECT_EQ(m.Bags[2][2].Quality, 20);
}

TEST_F(ChildrenTest, EquippingReturnsTheOldItemBeforeTheNewOneLeaves) {
  TRav_ChildMan &c = OwnChild();
  TRav_ChildManager &m = *Rav_ChildManager;
  // Slot 1 is filled directly, so that equipping has an old item to give back.
  m.Equipment[1] = {20002, 1, 1};
  m.AddBagItem(20001, 4, 6);
  m.MarkBagEntry(20001, 4, 18, 6);
  // The arguments after the item are the slot, the quality and the value, so 6 and 4 stand in the
  // opposite order to AddBagItem above.
  m.EquipFromBag(c.ChildId, 20001, 1, 6, 4);
  EXPECT_EQ(m.Equipment[1].ItemId, 20001);
  EXPECT_EQ(c.EquipLook[1].itemId, 20001);
  EXPECT_EQ(m.CountBagItem(20001, 6), 0);
  // The replaced item went to the bag of its own kind, not into the place the new one left.
  EXPECT_EQ(m.Bags[1][0].ItemId, 20002);
  m.Equipment[9] = {20002, 0, 0};
  // Worn items count as well: 20002 in its bag and 20001 in slot 1 make 2.
  EXPECT_EQ(m.CountBagEntries(), 2); // slot 9 does not count
  // Taking the item off empties the slot and the child's look and puts the item back in the bag
  // with its quality.
  m.Unequip(c.ChildId, 20001, 1, 6, 4);
  EXPECT_EQ(c.EquipLook[1].itemId, 0);
  EXPECT_EQ(m.Equipment[1].ItemId, 0);
  EXPECT_EQ(m.CountBagItem(20001, 6), 1);
}

TEST_F(ChildrenTest, FeedingTheParentLeavesTheOverfillingItemWhenOthersWereTaken) {
  // Items 30001 and 30002 restore 100 and 150 of attribute 27.
  for (uint16_t id : {30001, 30002}) {
    // The record holds the attribute at offset 134 and the amount restored at 138.
    ItemTableRecord &r = zu_ItemTable->records.at(ItemIndexOf(id));
    r.setI32(134, 27);
    r.setI32(138, id == 30001 ? 100 : 150);
  }
  TRav_ChildManager &m = *Rav_ChildManager;
  m.AddBagItem(30001, 1, 9);
  m.AddBagItem(30001, 2, 9);
  m.AddBagItem(30002, 3, 9);
  // From 100 towards a limit of 320: the two 30001 items lift the value to 200 and 300, and 30002
  // would make it 450, so it stays in the bag.
  EXPECT_TRUE(m.FeedParent(27, 100, 320));
  EXPECT_EQ(m.CountBagItem(30001, 9), 0);
  EXPECT_EQ(m.CountBagItem(30002, 9), 1); // 100 + 350 would pass 320: kept
  std::string one;
  PutU8(one, 27);
  PutU16LE(one, 30001);
  PutU16LE(one, 1); // the group keeps the first value
  PutU8(one, 9);
  // Each item used sends its own request. The two are equal although the items were added with the
  // values 1 and 2.
  EXPECT_EQ(ChildRequests(), (std::vector<std::string>{one, one}));
  // Nothing taken yet: the first item is used even when it overfills.
  EXPECT_TRUE(m.FeedParent(27, 300, 320));
  // From 300 the item leads to 450, past the limit, but as the first one it is used all the same.
  EXPECT_EQ(m.CountBagItem(30002, 9), 0);
  EXPECT_EQ(ChildRequests().size(), 1u);
}

// ---- work with tools ----

TEST_F(ChildrenTest, ToolsReachAsFarAsTheirTable) {
  TRav_ChildMan &c = OwnChild(400, 300);
  // Reach is measured from the child's position, so it is set outright instead of relying on where
  // the detail record put the child.
  c.X = 400;
  c.Y = 300;
  const TRav_ChildManager &m = *Rav_ChildManager;
  struct Case {
    int32_t item, dx;
    bool reached;
  } cases[] = {{45002, 230, true}, {45002, 231, false}, {45001, 200, true}, {45001, 201, false},
               {44201, 110, true}, {44201, 111, false}, {12345, 0, false}};
  // Each tool is tried at its last reachable pixel and one further: 230, 200 and 110 still count.
  // An item that is no tool reaches nothing, not even at distance 0.
  for (const Case &k : cases)
    EXPECT_EQ(m.IsInWorkReach(400 + k.dx, 300, k.item), k.reached) << k.item << " " << k.dx;
}

TEST_F(ChildrenTest, FarmingNeedsAFarmToolAndSendsTheCommonOne) {
  TRav_ChildManager &m = *Rav_ChildManager;
  m.WorkKind = 4;
  m.AddBagItem(44201, 0, 1);
  // Farming reports a missing farm tool with -2, while work kind 1 below reports a missing tool
  // with -1.
  EXPECT_EQ(m.FindWorkTool(), -2);
  m.AddBagItem(45026, 0, 1);
  // 45026 makes the work possible, but the item returned is 44201.
  EXPECT_EQ(m.FindWorkTool(), 44201);
  m.WorkKind = 1;
  EXPECT_EQ(m.FindWorkTool(), -1);
  m.AddBagItem(45010, 0, 1);
  EXPECT_EQ(m.FindWorkTool(), 45010);
}

TEST_F(ChildrenTest, SkillsNeedTheirTwentyFourBytes) {
  std::string b(24, '\0');
  // Skills[2] has its level at byte 7 and its proficiency in bytes 8 to 11. Both lie well inside
  // the 23-byte text, which is refused whole nevertheless.
  b[7] = 9;
  SetU32LE(b.data() + 8, 1234);
  Rav_ChildManager->SetSkills(b.substr(0, 23));
  EXPECT_EQ(Rav_ChildManager->Skills[2].Level, 0);
  Rav_ChildManager->SetSkills(b);
  EXPECT_EQ(Rav_ChildManager->Skills[2].Level, 9);
  EXPECT_EQ(Rav_ChildManager->Skills[2].Proficiency, 1234);
}

// ---- the register of children on outings ----

TEST_F(ChildrenTest, TheRegisterRebuildsChildRecordsAndForgetsOldOutings) {
  TRav_KidManager &k = *Rav_KidManager;
  const int32_t id = kOtherId + kChildIdOffset;
  EXPECT_EQ(k.StoreChildRecord(ChildRecord(id, 0, 640, 480, "Kid").substr(0, 38)), -1);
  ASSERT_EQ(k.StoreChildRecord(ChildRecord(id, 0, 640, 480, "Kid")), 0);
  std::string r;
  ASSERT_EQ(k.GetRecord(id, r), 0);
  EXPECT_EQ(r.size(), 39u);
  EXPECT_EQ(r.substr(12, 4), std::string("\x03Kid", 4));
  EXPECT_EQ(GetU16LE(r.data() + 33), 640);
  // The record went in with 5 at byte 32 and comes out with 0: the register builds it anew from
  // what it keeps instead of storing the bytes.
  EXPECT_EQ(r[32], 0);
  k.StoreRouteRecord(RouteRecord(id, 5, 421, 10));
  zu_NowTime += 155000;
  k.ExpireRoutes();
  // At exactly 155000 ms after the route record the child is still known; one more millisecond
  // removes it.
  EXPECT_EQ(k.IndexOfId(id), 0);
  zu_NowTime += 1;
  k.ExpireRoutes();
  EXPECT_EQ(k.IndexOfId(id), -1);
  EXPECT_EQ(k.UsedCount, 0);
}

// Builds a route table with one street segment and one city walk in the binary layout the table
// reads, and puts the current scene on that segment.
class ChildRoutesTest : public ChildrenTest {
protected:
  void SetUp() override {
    ChildrenTest::SetUp();
    // City 13000's segment 5 along x = 100, 200, ..., 2000 on scene 1300.
    std::string routes;
    // The layout is a segment count, the segment number, the city, the scene, 20 points of x and
    // y, and a closing byte.
    PutU16LE(routes, 1);
    PutU8(routes, 5);
    PutU16LE(routes, 13000);
    PutU16LE(routes, 1300);
    for (int i = 0; i < 20; ++i) {
      PutU16LE(routes, static_cast<uint16_t>(100 * (i + 1)));
      PutU16LE(routes, 400);
    }
    PutU8(routes, 0);
    // City walk row 1 (town 13) passes scene 1300.
    std::string cities;
    PutU16LE(cities, 2);
    // Two rows of 800 bytes must exist before the loop, because the setters write in place and do
    // not grow the text. Row 1 starts at 802, with 8 bytes for each point: scene, x and y.
    cities.append(800 * 2, '\0');
    for (int k = 0; k < 3; ++k) {
      SetU32LE(cities.data() + 2 + 800 + 8 * k, 1300);
      SetU16LE(cities.data() + 2 + 800 + 8 * k + 4, static_cast<uint16_t>(300 + 100 * k));
      SetU16LE(cities.data() + 2 + 800 + 8 * k + 6, 300);
    }
    Child_Route = std::make_unique<TChild_Route>(routes, cities);
    zu_SceneCtrl->SceneNo = 1300;
  }
};

TEST_F(ChildRoutesTest, TheRouteTableWalksCodesBothWays) {
  // The code 1351 stands for town 13, segment 5, direction 1. Direction 2 walks the same points
  // from the far end, so its first waypoint is the last one, x = 2000.
  const TChildWalkRoute forward = Child_Route->GetRoute(1351), backward = Child_Route->GetRoute(1352);
  EXPECT_EQ(forward.WaypointX(0), 100);
  EXPECT_EQ(backward.WaypointX(0), 2000);
  EXPECT_EQ(backward.RouteMapId(), 1300);
  // Segment 6 is not in the table: the route comes back empty and its waypoints read as 0.
  EXPECT_EQ(Child_Route->GetRoute(1361).WaypointX(0), 0);
  bool found = true;
  int32_t n = -1;
  Child_Route->RouteIndexAt(1351, 0, found, n);
  EXPECT_TRUE(found); // 0 seconds: the flag is left alone
  EXPECT_EQ(n, 0);
  Child_Route->RouteIndexAt(1351, 3, found, n);
  EXPECT_TRUE(found);
  EXPECT_EQ(n, 6); // 600 pixels after waypoint 6 are the first past 3 s
}

TEST_F(ChildRoutesTest, ARouteRecordOfThisTownSpawnsTheChildOnItsRoute) {
  const int32_t id = kOtherId + kChildIdOffset;
  std::string payload(2, '\0');
  payload += RouteRecord(id, 5, 1351, 0); // 0 seconds: not found, no child
  Rav_KidManager->ReceiveRouteRecords(payload);
  EXPECT_EQ(Child(kOtherId), nullptr);
  // The child is not on the map, yet the register keeps its record.
  EXPECT_GE(Rav_KidManager->IndexOfId(id), 0);
  // Cuts the payload back to its two leading bytes, so the next records start at the right offset.
  payload.resize(2);
  payload += RouteRecord(id, 5, 1351, 3);
  payload += RouteRecord(id + 1, 5, 1351, 3).substr(0, 34); // cut: ignored
  Rav_KidManager->ReceiveRouteRecords(payload);
  TRav_ChildMan *c = Child(kOtherId);
  ASSERT_NE(c, nullptr);
  // Three seconds lead to waypoint 6 at x = 100 * 7 = 700, and the child walks on towards waypoint
  // 7 at 800.
  EXPECT_EQ(c->WaypointIndex, 6);
  EXPECT_EQ(c->X, 700);
  EXPECT_EQ(c->DestX, 800);
  EXPECT_EQ(c->Anim, 1);
  EXPECT_EQ(Rav_KidManager->IndexOfId(id + 1), -1);
  // Another record for the child on the map, of another town: it fades out.
  payload.resize(2);
  payload += RouteRecord(id, 5, 2851, 3);
  Rav_KidManager->ReceiveRouteRecords(payload);
  // Code 2851 belongs to town 28. The child is not removed at once but starts fade mode 3, so c is
  // still valid here.
  EXPECT_EQ(c->FadeMode, 3);
}

TEST_F(ChildRoutesTest, AtTheEndOfItsSegmentAnotherChildLeavesTheTown) {
  Rav_ChildManager->AddChild(kOtherId + kChildIdOffset);
  TRav_ChildMan *c = Child(kOtherId);
  c->State = 5;
  c->Route = Child_Route->GetRoute(1351);
  // Waypoint 18 is the last but one of the 20, so one stretch of 100 pixels is left.
  c->StartRouteAt(18);
  zu_NowTime += 2000;
  Rav_ChildManager->Update(); // arrives at waypoint 19
  zu_NowTime += 20;
  // There is no waypoint after 19, so this update removes the child, and c must not be used any
  // more.
  Rav_ChildManager->Update();
  EXPECT_EQ(Child(kOtherId), nullptr);
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

// A child's id is the role id plus 30000000. Role ids of zero or below give 0, and so do those
// whose sum would overflow; the largest that fits is 2117483647, whose child is INT32_MAX.
TEST(ChildIds, RoleIdsThatCannotCarryAChildGiveNone) {
  struct Case {
    int32_t roleId, childId;
  } cases[] = {{1, 30000001}, {100001, 30100001}, {0, 0}, {-5, 0}, {INT32_MAX - 30000000, INT32_MAX}, {INT32_MAX, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(ChildIdOf(c.roleId), c.childId) << c.roleId;
    // 0 means "no child" and does not lead back to a role, so the way back is checked for real ids
    // alone.
    if (c.childId != 0) {
      EXPECT_EQ(ParentIdOf(c.childId), c.roleId);
    }
  }
  // 30000000 itself would give role 0, which is no role, so it yields 0 just as a negative id
  // does.
  EXPECT_EQ(ParentIdOf(30000000), 0);
  EXPECT_EQ(ParentIdOf(-1), 0);
}

} // namespace
} // namespace zu::test
