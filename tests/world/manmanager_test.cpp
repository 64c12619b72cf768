// Everyone on the map: slots, the scene change, the draw-list contribution,
// characters in view and the name cleaning.
#include <gtest/gtest.h>

#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "shell/stage/zu_stage.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/stage_harness.h"
#include "world/people/zu_car.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man_greet.h"
#include "world/registries/zu_rankunion.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Drives the character manager through its public slot calls and checks what stays behind in the
// objects that point at characters. The own character sits in slot 0, so the ids a test adds
// normally land from slot 1 upward, and several expectations rest on that. Adding and removing
// move two counters, one for the slots in use up to the last occupied one and one for living
// characters. Tests of the view centre the map first, clear the draw list and then collect into
// it. Tests that swap a global, such as the menu handler or the game master flag, put it back or
// reset it before they end.
class ManManagerTest : public WorldTest {};

TEST_F(ManManagerTest, SharedPicturesAreDecodedOnTheirFirstUseAndLookedForOnce) {
  TestDataRoot root;
  // Every pixel holds palette index 1 of the two-colour palette, so each one decodes to 0xF800.
  const auto picture = [](int32_t w, int32_t h) {
    return BuildPicture8(w, h, w, h, {0, 0xF800}, std::vector<uint8_t>(static_cast<size_t>(w * h), 1));
  };
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/king.mrg", {{"king", picture(16, 8)}}));
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/FlashPic01.mrg", {{"611", picture(6, 6)}}));
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/FlashPic02.mrg", {{"610", picture(4, 2)}, {"611", picture(9, 9)}}));
  // A fresh manager is used because it has neither decoded a picture nor remembered a failed
  // lookup yet.
  Tzu_ManManager manager;
  EXPECT_FALSE(manager.CrownLarge.Decoded());
  EXPECT_FALSE(manager.FlashPictures[0].Decoded());
  const Tzu_Mem8bit &crown = manager.CrownLarge.Get();
  EXPECT_TRUE(manager.CrownLarge.Decoded());
  EXPECT_EQ(crown.Width, 16);
  EXPECT_EQ(crown.Height, 8);
  EXPECT_EQ(crown.Pixels[0], 0xF800);
  EXPECT_EQ(&manager.CrownLarge.Get(), &crown); // decoded once
  // The first package wins; an entry it lacks comes from the second.
  EXPECT_EQ(manager.FlashPictures[1].Get().Width, 6);
  // Entry 610 is only in the second package, width 4, while 611 is in both and took width 6 from
  // the first.
  EXPECT_EQ(manager.FlashPictures[0].Get().Width, 4);
  // Missing everywhere: empty, and not looked for again.
  EXPECT_EQ(manager.CrownSmall.Get().Width, 0);
  // The missing entry now exists on disk, so a width that is still 0 shows that the failed lookup
  // was remembered.
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/king.mrg", {{"kings", picture(8, 8)}}));
  EXPECT_EQ(manager.CrownSmall.Get().Width, 0);
  EXPECT_EQ(manager.RankBadges[0].Get().Width, 0); // no package at all
}

TEST_F(ManManagerTest, AHeldIdKeepsItsSlot) {
  const int32_t a = zu_ManManager->AddMan(7);
  const int32_t live = zu_ManManager->liveCount;
  EXPECT_EQ(zu_ManManager->AddMan(7), a);
  EXPECT_EQ(zu_ManManager->liveCount, live);
  EXPECT_EQ(zu_ManManager->GetMan(0), own);
}

TEST_F(ManManagerTest, OnlyAGameMasterSeesTheListedAdministratorsWalkAtFullSpeed) {
  const int32_t admin = ListedGmIds[0];
  const int32_t normal = zu_ManManager->GetMan(zu_ManManager->AddMan(admin))->GetSpeed();
  // The character has to go first: adding a held id only returns its slot, and the speed would not
  // be chosen again under the changed flag.
  zu_ManManager->RemoveMan(admin);
  GameMasterFlag = true;
  EXPECT_EQ(zu_ManManager->GetMan(zu_ManManager->AddMan(admin))->GetSpeed(), 1000);
  EXPECT_EQ(zu_ManManager->GetMan(zu_ManManager->AddMan(admin + 1000))->GetSpeed(), normal);
  GameMasterFlag = false;
  EXPECT_NE(normal, 1000);
}

TEST_F(ManManagerTest, HolesAreRefilledAndTheUsedCountShrinksPastTrailingHoles) {
  for (int32_t id : {1, 2, 3, 4})
    zu_ManManager->AddMan(id); // slots 1..4
  zu_ManManager->RemoveMan(2);
  // Slot 2 is now a hole below the occupied slots 3 and 4, so the count still spans slots 0 to 4.
  EXPECT_EQ(zu_ManManager->usedCount, 5);
  EXPECT_EQ(zu_ManManager->AddMan(9), 2);
  zu_ManManager->RemoveMan(3);
  zu_ManManager->RemoveMan(4);
  // Removing id 3 only left a hole under slot 4. Once slot 4 empties too, the count drops past
  // both, from 5 to 3, with id 9 still in slot 2.
  EXPECT_EQ(zu_ManManager->usedCount, 3);
  EXPECT_EQ(zu_ManManager->GetMan(3), nullptr);
}

TEST_F(ManManagerTest, AnIdHeldAboveAHoleNeverGetsASecondCharacter) {
  for (int32_t id : {1, 2, 3})
    zu_ManManager->AddMan(id);
  zu_ManManager->RemoveMan(1); // hole at slot 1, id 3 in slot 3
  bool isFree = true;
  int32_t slot = -1;
  // The search must run past the hole at slot 1 before calling the id new. If it stopped there, id
  // 3 would get a second character in slot 1, and one removal would leave the other behind.
  zu_ManManager->FindSlot(3, isFree, slot);
  EXPECT_FALSE(isFree);
  EXPECT_EQ(slot, 3);
  EXPECT_EQ(zu_ManManager->AddMan(3), 3);
  zu_ManManager->RemoveMan(3);
  EXPECT_EQ(zu_ManManager->IndexOfId(3), -1); // no ghost left behind
}

TEST_F(ManManagerTest, The2801stCharacterIsRefused) {
  // Slot 0 is already taken, so ids 1 to kSlots - 1 fill the table exactly and each id equals its
  // slot number.
  for (int32_t id = 1; id < Tzu_ManManager::kSlots; ++id)
    zu_ManManager->AddMan(id);
  EXPECT_EQ(zu_ManManager->usedCount, Tzu_ManManager::kSlots);
  EXPECT_THROW(zu_ManManager->AddMan(999999), ERangeError);
  EXPECT_EQ(zu_ManManager->liveCount, Tzu_ManManager::kSlots);
  EXPECT_EQ(zu_ManManager->AddMan(5), 5); // held ids still answer
}

TEST_F(ManManagerTest, ARemovedCharacterIsNoLongerTheHover) {
  auto saved = std::move(zu_MenuHandler);
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  Tzu_MenuHandler &handler = *zu_MenuHandler;
  Tzu_Man &m = Other(7, 500, 400);
  handler.Hover = &m;
  handler.PrevHover = &m;
  // The draw list holds a plain pointer to the character, so removal has to drop this entry along
  // with both hover pointers.
  zu_MapCtrl->AddToDrawList(&m, 0, 500, 400);
  zu_ManManager->RemoveMan(7);
  EXPECT_EQ(handler.Hover, nullptr);
  EXPECT_EQ(handler.PrevHover, nullptr);
  EXPECT_EQ(zu_MapCtrl->EntryCount(), 0);
  zu_MenuHandler = std::move(saved);
}

TEST_F(ManManagerTest, ARemovedPlayerRecordIsNoLongerHeldByItsCharacter) {
  Tzu_Man &m = Other(7, 500, 400);
  m.SetName("Guest");
  zu_PlayerManager->RemovePlayer(7);
  EXPECT_EQ(m.Player, nullptr);
  // The name is read through the player record, so it turns empty with the record while the
  // character itself remains.
  EXPECT_EQ(m.GetName(), "");
}

TEST_F(ManManagerTest, TheSceneChangeRestoresTheOwnCharacterInSlotZero) {
  Other(7, 500, 400);
  own->SetSpeedLevel(30);
  own->AttachEscortCart(47040);
  own->SetLight(1);
  // The kept horse fields are filled by hand. They must survive the clearing, because the re-added
  // character gets its horse from them: kind 3 comes back as the horse's State.
  zu_ManManager->HorseKept = 1;
  zu_ManManager->KeptHorseKind = 3;
  zu_ManManager->KeptHorseName = "Red";
  zu_ManManager->KeptRiding = 1;
  zu_ManManager->KeptRoleByte = 17; // the horse's attack value
  zu_ManManager->SaveOwnAndClear();
  EXPECT_EQ(zu_ManManager->usedCount, 0);
  EXPECT_EQ(zu_ManManager->OwnMan, nullptr);
  zu_ManManager->ReAddOwn(900, 700);
  // The character is fetched again by slot, since own was taken before the table was cleared.
  Tzu_Man *again = zu_ManManager->GetMan(0);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(zu_ManManager->OwnMan, again);
  EXPECT_EQ(again->RoleId, kOwnId);
  EXPECT_EQ(again->GetX(), 900);
  EXPECT_EQ(again->Speed, 400);
  EXPECT_EQ(again->LightKind, 1);
  ASSERT_TRUE(again->EscortCart);
  EXPECT_EQ(again->EscortCart->Kind, 47040u);
  ASSERT_TRUE(again->Horse);
  EXPECT_EQ(again->Horse->Name, "Red");
  EXPECT_EQ(again->Riding, 1);
  EXPECT_EQ(again->Horse->State, 3);
  ASSERT_NE(zu_Role, nullptr);
  EXPECT_EQ(zu_Role->HorseAttack, 17);
  // The kept horse is used up by the re-adding, so a later scene change does not bring it back by
  // itself.
  EXPECT_EQ(zu_ManManager->HorseKept, 0);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
}

TEST_F(ManManagerTest, TheVisibleRectangleExcludesItsRightAndBottomEdges) {
  zu_MapCtrl->ViewX = 1000;
  zu_MapCtrl->ViewY = 1000;
  // The view is 800 by 600 pixels. Collecting reaches 45 pixels beyond each side and 30 below, so
  // from origin 1000 x runs from 955 up to but not including 1845, and y stops before 1630.
  own->PlaceAt(1400, 1300, 4);
  Other(1, 1000 + 845, 1100);     // right edge: out
  Other(2, 1000 + 844, 1100);     // in
  Other(3, 1200, 1000 + 630);     // bottom edge: out
  Other(4, 1000 - 45, 1000);      // left edge: in
  Other(5, 1200, 1100).Scene = 9; // another scene
  zu_MapCtrl->ClearDrawList();
  zu_ManManager->CollectForDrawList(1000, 1000);
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i)
    ids.push_back(dynamic_cast<Tzu_Man *>(zu_MapCtrl->Entry(i).Object)->RoleId);
  // The draw list is ordered by position, not by id, so the ids are sorted before comparing.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{2, 4, kOwnId}));
}

TEST_F(ManManagerTest, ARiddenHorseSortsJustBeforeItsRider) {
  own->MountHorse(0);
  own->Mount();
  zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
  zu_MapCtrl->ClearDrawList();
  zu_ManManager->CollectForDrawList(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  // One ridden character adds two entries, and the assertion stops the test before a missing
  // second one is read.
  ASSERT_EQ(zu_MapCtrl->EntryCount(), 2);
  EXPECT_EQ(zu_MapCtrl->Entry(0).Object, own->Horse.get());
  EXPECT_EQ(zu_MapCtrl->Entry(1).Object, own);
}

TEST_F(ManManagerTest, NearbyIdsComeFromTheDrawListOrTheBox) {
  zu_MapCtrl->CenterOn(400, 300);
  // The ids stand at x 101 to 400, all inside the view, which is more characters than either
  // source may return.
  for (int32_t id = 1; id <= 300; ++id)
    Other(id, 100 + id, 300);
  zu_MapCtrl->ClearDrawList();
  zu_ManManager->CollectForDrawList(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  uint8_t count = 0;
  std::vector<int32_t> ids(300);
  zu_ManManager->ListNearbyIds(count, ids, 299);
  // The two sources stop at different limits, 251 here and 250 in scene kind 2, and both still fit
  // the one-byte count.
  EXPECT_EQ(count, 251);
  zu_SceneCtrl->Kind = 2;
  zu_ManManager->ListNearbyIds(count, ids, 299);
  EXPECT_EQ(count, 250);
  // With 9 as the last index the ids no longer fit, which raises an error instead of a shortened
  // list.
  EXPECT_THROW(zu_ManManager->ListNearbyIds(count, ids, 9), ERangeError);
}

TEST_F(ManManagerTest, NameCleaning) {
  // Replacement works byte for byte and keeps the length, except that a trailing lead byte empties
  // the whole name. The case with an embedded zero needs its explicit length of 3, or the string
  // would end after the a.
  struct Case {
    std::string in, out;
  } cases[] = {
      {"   ", "$$$"},           {"ab", "ab"}, {std::string("a\0b", 3), "a!b"},
      {"\xB0\xA1", "\xB0\xA1"}, // a plain character stays
      {"\xA1\x40", "!&"},       // a listed blank pair
      {"\xB0\x20", "%$"},       // not a pair: two placeholders
      {"\xFA\xA1", "}="},       // lead byte FA always replaced
      {"ab\xB0", ""},           // a lead byte without its trail
      {"\x90\x41", "$&"},       // lead below A1
  };
  for (const Case &c : cases)
    EXPECT_EQ(Tzu_ManManager::SanitizeName(c.in), c.out) << c.in;
}

// The partner coming near is greeted once: the greeting (social action 27)
// goes to the characters in view, and the command menu remembers it.
TEST_F(ManManagerTest, ThePartnerComingNearIsGreetedOnce) {
  StageHarness harness;
  zu_StageCtrl->ownRoleId = kOwnId;
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_Role->SpouseId = 20002;
  zu_MapCtrl->CenterOn(400, 300);
  struct Case {
    int32_t id, x, y;
    bool greeted;
  };
  // The view is centred on (400, 300), so the first case lies 130 across and 115 down, both still
  // inside. 131 across or 116 down is out.
  const Case cases[] = {{20002, 530, 415, true},   // the box's corner, kind 0
                        {20002, 531, 300, false},  // one pixel too far across
                        {20002, 400, 416, false},  // one pixel too far down
                        {20003, 420, 300, false}}; // not the partner
  for (const Case &c : cases) {
    // The flag outlasts a case, and left at 1 it would silence the next greeting.
    zu_CommandForm->partnerGreeted = 0;
    Tzu_Man &m = Other(c.id, c.x, c.y);
    harness.QueuedRequests();
    // Counted after the character is placed, so only requests queued by the two frames below make
    // a difference.
    const size_t before = harness.QueuedRequests().size();
    for (int frame = 0; frame < 2; ++frame)
      GreetWhenNearInView(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    const std::vector<std::string> sent = harness.QueuedRequests();
    EXPECT_EQ(zu_CommandForm->partnerGreeted, c.greeted ? 1 : 0) << c.id << " at " << c.x << "," << c.y;
    ASSERT_EQ(sent.size(), before + (c.greeted ? 1 : 0)) << "once, however many frames";
    if (c.greeted) {
      EXPECT_EQ(static_cast<uint8_t>(sent.back()[0]), 17);
      // Byte 5 of the request carries the social action.
      EXPECT_EQ(static_cast<uint8_t>(sent.back()[5]), 27);
    }
    zu_ManManager->RemoveMan(m.RoleId);
  }
  zu_CommandForm.reset();
  zu_MsgSender.reset();
}

// The ranking union's mark runs through frames 1..16, one every 100 ms, only
// while the union ranks anyone.
TEST_F(ManManagerTest, TheUnionMarkRunsOnlyWhileTheUnionRanksAnyone) {
  zu_RankUnion = std::make_unique<Tzu_RankUnion>();
  // The union exists but ranks nobody, so even a full interval leaves the mark on frame 1.
  Step(101);
  EXPECT_EQ(zu_ManManager->UnionFrame, 1);
  zu_RankUnion->entryCount = 3;
  Step(101);
  EXPECT_EQ(zu_ManManager->UnionFrame, 2);
  // 50 ms is less than the interval, so the frame holds.
  Step(50);
  EXPECT_EQ(zu_ManManager->UnionFrame, 2);
  for (int i = 0; i < 14; ++i)
    Step(101);
  EXPECT_EQ(zu_ManManager->UnionFrame, 16);
  Step(101);
  // After frame 16 the mark wraps to 1, not 0.
  EXPECT_EQ(zu_ManManager->UnionFrame, 1);
  zu_RankUnion.reset();
}

} // namespace
} // namespace zu::test
