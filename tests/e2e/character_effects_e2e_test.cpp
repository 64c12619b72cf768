// The looks and effects a character carries, drawn with the sample data on
// a 20-pixel scene: a transformed body, the ranking body, the companion, the
// carried and attached figures, the status icon over the head, the skill aura
// in its three stages, a timed overlay, the worn aura of a special look and
// the stall signboard with its rotating lines. Each is drawn into the frame
// picture and the frames are written beside the test's data
// (build/test-tmp/character_effects/*.png) for a look.
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "platform/files.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "support/process.h"
#include "support/suite_folder.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kGround = 0x4A49;

class CharacterEffects : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = test::FreshTestFolder("character_effects" + test::SuiteFolderSuffix());
    ASSERT_EQ(test::MakeSampleData(dir_ + "/client"), 0);
    FlushPathCache();
    oldRoot_ = DataRoot;
    DataRoot = dir_ + "/client/";
    LoadItemTable(DataRoot);
    BuildItemIndex();
    LoadNpcTable(0, DataRoot);
    LoadFontFilesFrom(DataRoot);
  }
  static void TearDownTestSuite() { DataRoot = oldRoot_; }

  void SetUp() override {
    zu_NowTime = 500000;
    CreateGlyphCacheSurfaces(2);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    PicturePoolPixels = 8 << 20;
    zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
    mainrole = std::make_unique<Tmainrole>();
    mainrole->SetBudgets(64 << 20, 64 << 20, 64 << 20);
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = 1;
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->SetRoleId(1);
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(3200, 2400);
    zu_MapCtrl->ViewX = 0;
    zu_MapCtrl->ViewY = 0;
    own_ = Add(1, 700, 560);
    zu_ManManager->OwnMan = own_;
  }
  void TearDown() override {
    zu_MapCtrl.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_Role.reset();
    zu_SceneCtrl.reset();
    mainrole.reset();
    zu_CachePicDB.reset();
    TextRenderer.reset();
  }
  Tzu_Man *Add(int32_t id, int32_t x, int32_t y) {
    Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(id));
    m->PlaceAt(x, y, 4);
    m->SetShape(1);
    m->SetLook(1);
    return m;
  }
  // The frame of every character, then the late overlays, into a picture
  // written as `name`.
  void DrawFrame(const std::string &name) {
    ScenePicture->Fill(kGround);
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
      if (Tzu_Man *m = zu_ManManager->GetMan(i))
        m->Draw(0, 0);
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
      if (Tzu_Man *m = zu_ManManager->GetMan(i))
        ManDrawStallSign(*m);
    TDirectDrawSurface shot(800, 600);
    const SurfaceView v = shot.View();
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        v.pixels[y * (v.pitch / 2) + x] = ScenePicture->Row(y)[x];
    EXPECT_TRUE(WriteSurfacePng(shot, dir_ + "/" + name));
  }
  // Pixels of a box that differ from the ground.
  static int32_t Drawn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t n = 0;
    for (int32_t y = std::max(y0, 0); y < std::min(y1, 600); ++y)
      for (int32_t x = std::max(x0, 0); x < std::min(x1, 800); ++x)
        n += ScenePicture->Row(y)[x] != kGround;
    return n;
  }
  void Steps(int32_t n, uint32_t ms) {
    for (int32_t i = 0; i < n; ++i) {
      zu_NowTime += ms;
      zu_ManManager->Update();
    }
  }

  static inline std::string dir_, oldRoot_;
  Tzu_Man *own_ = nullptr;
};

TEST_F(CharacterEffects, BodyVariantsAndTitleMarks) {
  Add(11, 90, 200);                   // a plain body to compare with
  Tzu_Man *beast = Add(12, 220, 200); // transformed into the wolf figure
  beast->SpecialLook = 1;
  beast->SpecialLookId = 10033;
  Add(13, 350, 200); // the ranking champion
  zu_PlayerManager->fourRankHolders = {13, 0, 0, 0};
  Tzu_Man *owl = Add(14, 500, 200);
  owl->CompanionFlag = 1;
  owl->HeadIconKind = 2;
  Tzu_Man *carrier = Add(15, 650, 200);
  carrier->CarriedKind = 1;
  carrier->AttachedKind = 1;
  Tzu_Man *worn = Add(16, 120, 450); // a special look worn: its aura shows
  worn->EquipLook[2].itemId = 12020;
  Steps(3, 100);
  ASSERT_GT(zu_ManManager->SinglePictures[0].Get().Width, 0);
  ASSERT_GT(zu_ManManager->SinglePictures[1].Get().Width, 0);
  ASSERT_TRUE(ManWearsSpecialLook(*worn));
  DrawFrame("variants.png");
  const int32_t alone = Drawn(40, 80, 140, 220);
  EXPECT_GT(alone, 300);
  EXPECT_GT(Drawn(170, 80, 270, 220), 300); // the wolf figure stands there
  EXPECT_GT(Drawn(300, 80, 400, 220), 300);
  EXPECT_GT(Drawn(420, 40, 470, 200), 100);  // the owl, in the air left of its owner
  EXPECT_GT(Drawn(480, 50, 530, 90), 100);   // the icon over the head
  EXPECT_GT(Drawn(575, 170, 630, 245), 100); // the carried pup
  EXPECT_GT(Drawn(20, 300, 220, 480), alone + 800);
}

TEST_F(CharacterEffects, TheAuraOverlaysAndTheStallSign) {
  Tzu_Man *aura = Add(21, 160, 300);
  ManLoadSkillAura(*aura);
  aura->AuraOn = 1;
  Tzu_Man *flash = Add(22, 420, 300);
  ManStartOverlay(*flash, 7, false);
  Tzu_Man *vendor = Add(23, 200, 520);
  vendor->StallFlags = 0x08;
  vendor->StallSign = 1;
  vendor->StallX = 200;
  vendor->StallY = 520;
  vendor->StallTextColour = 0xFFE0;
  vendor->StallLines[2] = "好货便宜卖";
  Tzu_Man *farVendor = Add(24, 620, 520);
  farVendor->StallFlags = 0x08;
  farVendor->StallSign = 1;
  farVendor->StallX = 620;
  farVendor->StallY = 520;
  farVendor->StallLines[0] = "收购药材";
  // Aura steps 0..7: parts 0 and 1 show.
  for (int32_t i = 0; i < 8; ++i) {
    zu_NowTime += 201;
    ScenePicture->Fill(kGround);
    ManDrawSkillAura(*aura, 0, 0);
  }
  Steps(2, 150);
  zu_NowTime += 3001; // the signs rotate onto their only lines
  DrawFrame("aura_overlay_stall.png");
  EXPECT_GT(Drawn(60, 150, 260, 330), 2000);
  EXPECT_GT(Drawn(300, 100, 560, 320), 2000);
  EXPECT_EQ(vendor->StallLine, 2);
  EXPECT_EQ(farVendor->StallLine, 0);
  EXPECT_GT(Drawn(215, 365, 345, 425), 1000); // the board right of the stall
  EXPECT_GT(Drawn(485, 365, 615, 425), 1000); // and left of the far one
  // The aura ends after fifty steps and frees its pictures.
  for (int32_t i = 0; i < 45; ++i) {
    zu_NowTime += 201;
    ManDrawSkillAura(*aura, 0, 0);
  }
  EXPECT_EQ(aura->AuraOn, 0);
  EXPECT_FALSE(aura->AuraPictures[0]);
}

} // namespace
