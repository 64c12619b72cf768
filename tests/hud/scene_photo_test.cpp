// The scene photo file written beside a screenshot.
#include "battle/tro.h"
#include "hud/system/vex_phcamera.h"
#include "hud_fixture.h"
#include "platform/files.h"
#include "support/data_root.h"
#include "text/textmode.h"
#include "world/npcs/zu_npc.h"

using namespace zu;
using namespace zu::test;

namespace {

// Checks the photo record kept beside a screenshot: its packing into bytes and back, its file
// name, what Build gathers, and the file that TakeScenePhoto leaves. SetUp prepares the globals
// that Build reads, namely the map view, the scene kind, the own character and the text mode, and
// the tests add men, NPCs or a battle on top. Slots 0 to 4 are reserved, with the own character in
// slot 4, and the people around follow from slot 5. TearDown puts the text mode back and frees the
// NPC manager and the writer before the base fixture goes.
class ScenePhoto : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    // Build stores positions relative to this view corner: a man at map x 420 is recorded at 420 -
    // 100 = 320.
    zu_MapCtrl->ViewX = 100;
    zu_MapCtrl->ViewY = 50;
    zu_SceneCtrl->Kind = 0;
    MakeOwnRole(10001);
    savedMode = TextMode;
    TextMode = 1; // traditional: the names are kept as they stand
  }
  void TearDown() override {
    TextMode = savedMode;
    zu_NPCManager.reset();
    VEX_PhCameraWriter.reset();
    HudTest::TearDown();
  }
  int32_t savedMode = 0;
  static void AddMen(int32_t n, int32_t firstId, int32_t x) {
    for (int32_t i = 0; i < n; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(firstId + i));
      m->Player = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(firstId + i));
      m->Scene = 1;
      m->X = x;
      m->Y = 300;
      m->SetName("路人");
    }
  }
  static void AddNpcs(int32_t n) {
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
    for (int32_t i = 0; i < n; ++i) {
      Tzu_NPC *npc = zu_NPCManager->Get(zu_NPCManager->AddNpc(static_cast<uint16_t>(i + 1), 500 + i, "店小二"));
      npc->X = 420;
      npc->Y = 310;
    }
  }
  TestDataRoot root;
  int32_t Filled(const TPhotoRecord &r) {
    int32_t n = 0;
    // An entry counts as filled when it has a text, because a player's id is written as 0 and
    // cannot tell a used slot from an empty one.
    for (std::size_t i = 5; i < r.slots.size(); ++i)
      n += r.slots[i].text.empty() ? 0 : 1;
    return n;
  }
};

TEST_F(ScenePhoto, TheRecordRoundTripsAndKeepsTheLast24BytesOfALongText) {
  TPhotoRecord r;
  r.slots[0] = {0, 2, 0, "2026/12/14 01:02:03"};
  r.slots[3] = {1203, 640, 480, "目前伺服器的时间"};
  r.slots[4] = {10001, 300, 250, "少侠"};
  r.slots[5] = {100000500, 20, 30, "abcdefghijklmnopqrstuvwxyz0123"};
  for (uint32_t k : {0u, 7u, 29u}) {
    // Encode fills slot 0 itself: k comes back as its first number and the marker as its third,
    // though r holds 0 in both. The other slots must read back the same for each k.
    const std::string bytes = VEX_PhCamera::Encode(r, k, true);
    // 256 slots of 37 bytes: three 4-byte numbers, a length byte and 24 bytes of text.
    ASSERT_EQ(bytes.size(), 9472u);
    const TPhotoRecord back = VEX_PhCamera::Decode(bytes);
    EXPECT_EQ(back.slots[0].a, k);
    EXPECT_EQ(back.slots[0].b, 2u);
    EXPECT_EQ(back.slots[0].c, VEX_PhCamera::kMarkerSimplified);
    for (std::size_t i : {3u, 4u}) {
      EXPECT_EQ(back.slots[i].a, r.slots[i].a);
      EXPECT_EQ(back.slots[i].b, r.slots[i].b);
      EXPECT_EQ(back.slots[i].c, r.slots[i].c);
      EXPECT_EQ(back.slots[i].text, r.slots[i].text);
    }
    // The text has 30 characters, so the first six, a to f, are dropped.
    EXPECT_EQ(back.slots[5].text, "ghijklmnopqrstuvwxyz0123");
    // Texts are stored reversed.
    EXPECT_EQ(bytes.substr(4 * 37 + 12, 5), std::string("\x04") + "\xC0\xCF\xD9\xC9");
  }
}

TEST_F(ScenePhoto, ThePhotoNameReplacesOnlyTheLastExtension) {
  EXPECT_EQ(VEX_PhCamera::PhotoFileName("shots.v2/bmp10001.bmp"), "shots.v2/bmp10001.psf");
  EXPECT_EQ(VEX_PhCamera::PhotoFileName("C:\\game.dir\\bmp1"), "C:\\game.dir\\bmp1.psf");
  EXPECT_EQ(VEX_PhCamera::PhotoFileName("shot"), "shot.psf");
}

TEST_F(ScenePhoto, NobodyAroundLeavesTheEntrySlotsEmpty) {
  bool write = false;
  const TPhotoRecord r = VEX_PhCamera().Build(1, 46000.5, write);
  EXPECT_TRUE(write);
  EXPECT_EQ(Filled(r), 0);
  EXPECT_EQ(r.slots[4].text, "少侠");
  EXPECT_EQ(r.slots[4].b, 300u);
  // Neither the server's nor this machine's address is kept.
  EXPECT_TRUE(r.slots[1].text.empty());
  EXPECT_TRUE(r.slots[2].text.empty());
}

TEST_F(ScenePhoto, AtMost250CharactersBeforeAnyNpcAndNoPlayerIds) {
  AddMen(300, 30000, 420);
  AddNpcs(3);
  bool write = false;
  TPhotoRecord r = VEX_PhCamera().Build(1, 46000.5, write);
  EXPECT_EQ(Filled(r), 250);
  // Slot 254 is 5 + 249, the last of the 250 entries.
  EXPECT_EQ(r.slots[254].text, "路人");
  EXPECT_EQ(r.slots[5].a, 0u);
  EXPECT_EQ(r.slots[5].b, 320u);
  for (int32_t i = 0; i < 300; ++i)
    zu_ManManager->RemoveMan(30000 + i);
  AddMen(249, 30000, 420);
  AddMen(1, 40000, 2000); // outside the area
  r = VEX_PhCamera().Build(1, 46000.5, write);
  EXPECT_EQ(Filled(r), 250);
  // The 249 men inside the area fill slots 5 to 253, so just one of the three NPCs still fits. Its
  // number is 100000000 plus the 500 given to AddNpc.
  EXPECT_EQ(r.slots[254].a, 100000500u);
  EXPECT_EQ(r.slots[254].text, "店小二");
}

TEST_F(ScenePhoto, AFieldBattleOfKindOneWritesAnEmptyFile) {
  zu_SceneCtrl->Kind = 2;
  const std::string file = root.Folder() + "photo_kind1.bmp";
  TakeScenePhoto(file, 1, 46000.5);
  // Starts non-empty, so the check below proves that an empty file was read.
  std::string bytes = "x";
  EXPECT_TRUE(ReadWholeFile(VEX_PhCamera::PhotoFileName(file), bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(VEX_PhCameraWriter);
}

// In a field battle the record lists everyone still fighting at its cell;
// the own fighter fills the own character's slot.
TEST_F(ScenePhoto, AFieldBattleListsTheFightersStillInTheFightAtTheirCells) {
  zu_SceneCtrl->Kind = 2;
  RO = std::make_unique<TRO>();
  RO->MusicOff = 1;
  RO->EnterBattle();
  TRO_Fight &f = *RO_Fight;
  // Puts a fighter on a cell; the record later gives the column as b and the row as c.
  auto stand = [](Human &h, int32_t id, uint8_t row, uint8_t col, const char *name) {
    h.Present = 1;
    h.FighterId = id;
    h.CellY = row;
    h.CellX = col;
    h.Name = name;
  };
  stand(f.Players[0], 10001, 40, 41, "少侠");
  stand(f.Players[1], 20002, 30, 31, "侠客");
  stand(f.Players[2], 20003, 32, 33, "倒下");
  f.Players[2].Fallen = 1;
  stand(f.Npcs[0], 100000101, 20, 21, "山贼");
  f.PlayerCount = 3;
  f.NpcCount = 1;
  bool write = false;
  const TPhotoRecord r = VEX_PhCamera().Build(2, 46000.5, write);
  EXPECT_TRUE(write);
  EXPECT_EQ(r.slots[4].a, 10001u);
  EXPECT_EQ(r.slots[4].b, 41u);
  EXPECT_EQ(r.slots[4].c, 40u);
  EXPECT_EQ(r.slots[4].text, "少侠");
  EXPECT_EQ(r.slots[5].a, 20002u);
  EXPECT_EQ(r.slots[5].b, 31u);
  // The fallen player leaves no gap: the NPC takes the slot right after the second player.
  EXPECT_EQ(r.slots[6].a, 100000101u);
  EXPECT_EQ(r.slots[6].text, "山贼");
  EXPECT_EQ(Filled(r), 2);
  // The fixture's TearDown does not touch these two globals, so the test drops them itself.
  RO_Fight.reset();
  RO.reset();
}

TEST_F(ScenePhoto, AWriteErrorReleasesTheWriterSoTheNextShotWritesAgain) {
  // The folder does not exist, so the file cannot be written.
  TakeScenePhoto("/nonexistent-folder/x/bmp1.bmp", 1, 46000.5);
  EXPECT_FALSE(VEX_PhCameraWriter);
  const std::string file = root.Folder() + "photo_again.bmp";
  TakeScenePhoto(file, 1, 46000.5);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(VEX_PhCamera::PhotoFileName(file), bytes));
  EXPECT_EQ(bytes.size(), 9472u);
  EXPECT_EQ(VEX_PhCamera::Decode(bytes).slots[4].text, "少侠");
}

} // namespace
