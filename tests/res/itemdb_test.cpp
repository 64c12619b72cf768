/*
 * Checks the item picture store and the shared startup pictures against small packages written to
 * a temporary folder. The fixture builds the packages, points the global data root and the item
 * lookup at them, and gives each store a surface to draw on. The tests then draw by item id and
 * read back single pixels, cache positions and decode counts. Since the data root, lookup, cache
 * capacities and scene picture are shared by the whole process, the first three are put back
 * afterwards, and tests fill the scene before reading it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "base/warnings.h"
#include "res/pixels.h"
#include "res/startup_pictures.h"
#include "res/tzu_cachepicdb.h"
#include "res/tzu_dxsuritemdb.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Item id -> (picture number, map picture name).
std::map<uint16_t, std::pair<uint16_t, std::string>> g_items;

// Each pixel holds the base colour plus its index y * 36 + x, so one sample tells both which icon
// was drawn and which of its pixels landed there. The largest index is 35 * 36 + 35 = 1295
// (0x50F), so bases 0x1000 apart never overlap. Holes are the value 0, which the drawing treats as
// transparent.
std::string Icon(uint16_t colour, bool holes = false) {
  return BuildPlainPicture(36, 36, MakePixels(36, 36, [&](int x, int y) {
                             return holes && (x + y) % 5 == 0 ? 0 : colour + static_cast<uint16_t>(y * 36 + x);
                           }));
}

// Full green is 63 in RGB565. The tests accept 60 and up because JPEG coding may shift the value a
// little.
uint32_t Green(int32_t, int32_t) { return 0x00FF00; }

class ItemDB : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("itemdb_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "pic");
    savedRoot_ = DataRoot;
    DataRoot = dir_.string() + "/";
    savedLookup_ = ItemPictureOf;
    // The lookup captures nothing and reads the namespace-level map at each call, so a test can
    // add items after this point.
    ItemPictureOf = [](uint16_t id, uint16_t &number, std::string &scene) {
      auto it = g_items.find(id);
      if (it == g_items.end())
        return false;
      number = it->second.first;
      scene = it->second.second;
      return true;
    };
    // Picture numbers differ from ids for items 1 and 2, which shows that entries are found by
    // number. Item 3 has no picture in any package, and items 2 and 4 have an icon but no jg
    // preview. The map is assigned afresh for each test because one of them adds items.
    g_items = {{1, {7, "s_one"}}, {2, {12345, "s_two"}}, {3, {3, "s_none"}}, {4, {4, "s_four"}}, {5, {5, "s_five"}}};
    WriteMrgPackage(DataRoot + "pic/items.mrg", {{"jg00007", BuildJpeg(120, 120, false, Green, 60)},
                                                 {"bm00007", Icon(0x1000)},
                                                 {"bm12345", Icon(0x2000)},
                                                 {"bm00004", Icon(0x4000)},
                                                 {"bm00005", Icon(0x5000)},
                                                 {"s_one", Icon(0x1000, true)},
                                                 {"s_two", Icon(0x2000)},
                                                 {"s_four", Icon(0x4000)},
                                                 {"s_five", Icon(0x5000)}});
    // Holds the same entry name as items.mrg with another base colour, so the pixel drawn tells
    // which package was used.
    WriteMrgPackage(DataRoot + "pic/add3.mrg", {{"bm12345", Icon(0x3000)}});
    target_.SetSize(200, 200);
  }
  void TearDown() override {
    DataRoot = savedRoot_;
    ItemPictureOf = savedLookup_;
    ItemIconCapacity = 100;
    SceneIconCapacity = 40;
    DragSurface.reset();
    std::filesystem::remove_all(dir_);
  }
  // Only items.mrg is named here, with a backslash, yet the tests expect icons from add3.mrg too,
  // so opening has to accept that separator and find the add-on package itself. The store keeps a
  // pointer to the fixture's surface, which outlives the store held by the test body.
  std::unique_ptr<Tzu_DXSurItemDB> Open(bool sheet) {
    auto db = std::make_unique<Tzu_DXSurItemDB>(sheet);
    db->OpenPackages(DataRoot + "pic\\items.mrg");
    db->Target = &target_;
    return db;
  }
  std::filesystem::path dir_;
  std::string savedRoot_;
  ItemPictureLookup savedLookup_;
  TDirectDrawSurface target_;
};

} // namespace

TEST_F(ItemDB, IconsComeFromTheNewestPackageThatHoldsThem) {
  for (bool sheet : {false, true}) {
    auto db = Open(sheet);
    target_.Fill(0x7777);
    db->DrawIcon(10, 10, 1, true);
    db->DrawIcon(100, 100, 2, true);
    EXPECT_EQ(target_.Pixel(10, 10), 0x1000) << sheet;
    EXPECT_EQ(target_.Pixel(45, 45), 0x1000 + 35 * 36 + 35) << sheet;
    // An icon at 10 covers 10 to 45, so 46 is the first pixel outside it.
    EXPECT_EQ(target_.Pixel(46, 46), 0x7777) << sheet;
    EXPECT_EQ(target_.Pixel(100, 100), 0x3000) << sheet; // add3 wins over items
    db->DrawIcon(190, 190, 4, true);                     // clipped at the edge
    EXPECT_EQ(target_.Pixel(199, 199), 0x4000 + 9 * 36 + 9) << sheet;
  }
}

TEST_F(ItemDB, MissingIconIsTransparentNotThePreviousItem) {
  ItemIconCapacity = 1;
  auto db = Open(false);
  db->DrawIcon(0, 0, 1, true);
  target_.Fill(0x7777);
  db->DrawIcon(0, 0, 3, true); // no bm00003: the slot is reused and cleared
  EXPECT_EQ(target_.Pixel(0, 0), 0x7777);
  // Item 1 had 0x1000 + 5 * 36 + 5 here, so 0 proves that its pixels are gone from the reused
  // slot.
  EXPECT_EQ(db->IconPicture(0).At(5, 5), 0);
}

TEST_F(ItemDB, IconCacheIsFirstInFirstOut) {
  ItemIconCapacity = 3;
  auto db = Open(false);
  for (uint16_t id : {1, 2, 4})
    db->DrawIcon(0, 0, id, true);
  EXPECT_EQ(db->IconReplacePosition(), 2);
  db->DrawIcon(0, 0, 2, true); // cached: nothing moves
  EXPECT_EQ(db->IconReplacePosition(), 2);
  db->DrawIcon(0, 0, 5, true); // full: slot after 2 is 0
  EXPECT_EQ(db->IconReplacePosition(), 0);
  EXPECT_EQ(db->FindIconSlot(5), 0);
  EXPECT_EQ(db->FindIconSlot(1), -1);
  // The position moves from 0 to 1 and item 2 is evicted, although it was drawn after item 4.
  // Eviction by last use would have taken slot 2 instead.
  db->DrawIcon(0, 0, 1, true);
  EXPECT_EQ(db->FindIconSlot(1), 1);
}

TEST_F(ItemDB, PreviewDecodesOncePerItemAndMissingOnesAreCleared) {
  auto db = Open(true);
  db->DrawPreview(0, 0, 1);
  EXPECT_GE(Green565(target_.Pixel(60, 60)), 60u);
  db->DrawPreview(0, 0, 1);
  EXPECT_EQ(db->PreviewDecodes(), 1);
  db->DrawPreview(0, 0, 2); // no jg12345
  EXPECT_EQ(target_.Pixel(60, 60), 0);
  EXPECT_EQ(db->PreviewItem(), 2);
  Tzu_PlainPic mine;
  EXPECT_TRUE(db->LoadPreview(1, mine));
  EXPECT_EQ(mine.Width, 120);
  EXPECT_FALSE(db->LoadPreview(4, mine));
  EXPECT_EQ(mine.At(60, 60), 0);
}

TEST_F(ItemDB, RecentPreviewsStayDecodedAndTheOldestMakesRoom) {
  constexpr int32_t kSlots = Tzu_DXSurItemDB::kPreviewSlots;
  // All these items share picture 7, yet each is expected to cost a decode, so previews are kept
  // per item id and not per picture number.
  for (int32_t i = 0; i < kSlots; ++i)
    g_items[static_cast<uint16_t>(100 + i)] = {7, ""};
  auto db = Open(true);
  db->DrawPreview(0, 0, 1);
  db->DrawPreview(0, 0, 2);
  db->DrawPreview(0, 0, 1); // kept beside the other
  // Item 2 has no preview entry, so drawing it does not raise the count.
  EXPECT_EQ(db->PreviewDecodes(), 1);
  EXPECT_GE(Green565(target_.Pixel(60, 60)), 60u);
  for (int32_t i = 0; i < kSlots; ++i)
    db->DrawPreview(0, 0, static_cast<uint16_t>(100 + i));
  EXPECT_EQ(db->PreviewDecodes(), 1 + kSlots);
  db->DrawPreview(0, 0, static_cast<uint16_t>(100 + kSlots - 1));
  EXPECT_EQ(db->PreviewDecodes(), 1 + kSlots);
  db->DrawPreview(0, 0, 1); // made room for the later ones
  EXPECT_EQ(db->PreviewDecodes(), 2 + kSlots);
  db->DrawPreview(0, 0, 2);
  EXPECT_EQ(target_.Pixel(60, 60), 0);
}

TEST_F(ItemDB, MapPicturesHitTestsAndTheSmallCopy) {
  auto db = Open(false);
  ScenePicture->Fill(0x0001);
  // Icon of item 1 has holes where (x + y) % 5 == 0.
  EXPECT_TRUE(db->DrawIconToScene(100, 100, 100, 100, 1));  // (0, 0) is a hole
  EXPECT_FALSE(db->DrawIconToScene(101, 100, 100, 100, 1)); // (1, 0) is visible
  EXPECT_TRUE(db->DrawIconToScene(136, 100, 100, 100, 1));  // outside
  EXPECT_EQ(ScenePicture->At(100, 100), 0x0001);
  EXPECT_EQ(ScenePicture->At(101, 100), 0x1001);
  const int32_t s = db->FindSceneIconSlot(1);
  const Tzu_PlainPic &icon = db->SceneIconPicture(s), &small = db->SmallIconPicture(s);
  // Three quarters of the size is reached by dropping every fourth row and column: small index i
  // takes i * 4 / 3 rounded down, so 3 takes 4, 6 takes 8 and 26 takes 34.
  const int kept[] = {0, 1, 2, 4, 5, 6, 8};
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j)
      EXPECT_EQ(small.At(j, i), icon.At(kept[j], kept[i]));
  EXPECT_EQ(small.At(26, 26), icon.At(34, 34));
  EXPECT_FALSE(db->DrawSmallIconToScene(301, 300, 300, 300, 1));
}

TEST_F(ItemDB, ShadowsNeedACachedPictureAndFollowItsSlot) {
  SceneIconCapacity = 1;
  auto db = Open(false);
  ScenePicture->Fill(0x7777);
  db->DrawIconShadow(0, 0, 4, 1); // not cached: nothing
  EXPECT_EQ(ScenePicture->At(0, 0), 0x7777);
  // Drawn only to bring the icon into the cache. It lands at (500, 500), clear of the pixels
  // sampled below.
  db->DrawIconToScene(-1, -1, 500, 500, 4);
  db->DrawIconShadow(0, 0, 4, 1);
  EXPECT_EQ(ScenePicture->At(0, 0), 0x0841);
  // Item 4's icon has no hole here, so the shadow does not darken every opaque pixel.
  EXPECT_EQ(ScenePicture->At(1, 0), 0x7777);
  db->DrawIconToScene(-1, -1, 500, 500, 1); // slot reused by item 1 (hole at 0,0)
  ScenePicture->Fill(0x7777);
  db->DrawIconShadow(0, 0, 1, 2);
  EXPECT_EQ(ScenePicture->At(0, 0), 0x7777); // hole: no shadow
  EXPECT_EQ(ScenePicture->At(2, 0), 0x0841);
  EXPECT_EQ(ScenePicture->At(27, 0), 0x7777);
}

TEST_F(ItemDB, HeldItemIconIsCentredAndLoadsOnce) {
  SceneIconCapacity = 2;
  auto db = Open(false);
  ScenePicture->Fill(0);
  DrawHeldItemIcon(*db, 400, 300, 4);
  // Half of 36 is 18, so the icon starts at 400 - 18 = 382 and 300 - 18 = 282 and ends 35 pixels
  // further on.
  EXPECT_EQ(ScenePicture->At(382, 282), 0x4000);
  EXPECT_EQ(ScenePicture->At(417, 317), 0x4000 + 35 * 36 + 35);
  DrawHeldItemIcon(*db, 400, 300, 5);
  DrawHeldItemIcon(*db, 400, 300, 4);
  EXPECT_EQ(db->SceneIconReplacePosition(), 1);
  DrawHeldItemIcon(*db, 400, 300, 2); // full: replaces the slot after the position
  EXPECT_EQ(db->SceneIconReplacePosition(), 0);
  EXPECT_EQ(db->FindSceneIconSlot(2), 0);
}

TEST_F(ItemDB, DragIconAndScreenCopies) {
  auto db = Open(false);
  DragSurface = std::make_unique<TDirectDrawSurface>(72, 36);
  db->PrepareDragIcon(1);
  EXPECT_EQ(DragSurface->Pixel(35, 35), 0x1000 + 35 * 36 + 35);
  Tzu_PlainPic reel;
  reel.SetSize(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      reel.Row(y)[x] = x == 0 ? 0 : static_cast<uint16_t>(0x100 + x);
  target_.Fill(0x7777);
  // Column 0 falls off the left edge and rows 2 and 3 off the bottom of the 200-pixel surface, so
  // screen x = 0 shows column 1 and x = 2 shows column 3.
  db->DrawPictureToScreen(-1, 198, reel, TRect{0, 0, 4, 4});
  EXPECT_EQ(target_.Pixel(0, 198), 0x101);
  EXPECT_EQ(target_.Pixel(2, 199), 0x103);
  db->DrawPictureToScreen(10, 10, reel, TRect{0, 0, 4, 4});
  EXPECT_EQ(target_.Pixel(10, 10), 0x7777); // value 0 skipped
}

LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
TEST(StartupPictures, BoneStripAtThreeQuarters) {
  const auto saved = DataRoot;
  const auto dir = std::filesystem::temp_directory_path() / ("bone_" + std::to_string(std::random_device{}()));
  DataRoot = dir.string() + "/";
  std::vector<uint8_t> ix(640 * 72);
  std::vector<uint16_t> palette(256);
  // Entries run from 1 to 256, so no pixel of the strip has the value 0.
  for (int i = 0; i < 256; ++i)
    palette[static_cast<size_t>(i)] = static_cast<uint16_t>(i + 1);
  for (int r = 0; r < 72; ++r)
    for (int c = 0; c < 640; ++c)
      ix[static_cast<size_t>(r * 640 + c)] = static_cast<uint8_t>((r * 7 + c) & 255);
  ASSERT_TRUE(
      WriteMrgPackage(DataRoot + "FightPic/FightPic.mrg", {{"bone", BuildPicture8(640, 72, 160, 72, palette, ix)}}));
  std::vector<MrgEntry> masks;
  for (int i = 0; i < 8; ++i)
    masks.push_back({"m" + std::to_string(i), BuildPlainPicture(2, 2, {64, 64, 64, static_cast<uint16_t>(i)})});
  // One unreadable mask must not stop the later ones: the eighth is still expected below.
  masks[2].data = "broken";
  ASSERT_TRUE(WriteMrgPackage(DataRoot + "pic/mask.mrg", masks));
  // Not asked for at start: the world's entry loads nothing.
  LoadDeferredSharedPictures();
  EXPECT_FALSE(BonePicture.Loaded);
  // Asked for: the first entry loads them, a later one not again.
  DeferSharedPictures();
  LoadDeferredSharedPictures();
  EXPECT_EQ(LightMasks[0][0].Width, 2);
  // Freed by hand as a probe: if the next call loaded again, the mask would come back.
  LightMasks[0][0].Free();
  LoadDeferredSharedPictures();
  EXPECT_FALSE(LightMasks[0][0].Loaded);
  LoadSharedPictures();
  EXPECT_EQ(LightMasks[0][0].Width, 2);
  // Masks fill the table in pairs, entry i going to [i / 2][i % 2]. Entry 7 is therefore [3][1],
  // and the broken entry 2 is [1][0].
  EXPECT_EQ(LightMasks[3][1].At(1, 1), 7);
  EXPECT_FALSE(LightMasks[1][0].Loaded);
  ASSERT_EQ(BonePicture.Width, 640);
  EXPECT_TRUE(BonePicture.Transparent);
  EXPECT_EQ(BonePictureSmall.Width, 480);
  EXPECT_EQ(BonePictureSmall.Height, 54);
  const int rows[] = {0, 1, 2, 4, 5, 6, 8};
  for (int i = 0; i < 7; ++i)
    for (int j = 0; j < 7; ++j)
      EXPECT_EQ(BonePictureSmall.At(j, i), BonePicture.At(rows[j], rows[i]));
  EXPECT_EQ(BonePictureSmall.At(479, 53), BonePicture.At(638, 70));
  // Frames are 160 wide in the strip and 120 in the small copy, so frame 2 starts at 320 and at
  // 240. The scaling keeps frame borders aligned.
  EXPECT_EQ(BonePictureSmall.At(240, 0), BonePicture.At(320, 0)); // frame 2 starts there
  FreeSharedPictures();
  EXPECT_FALSE(BonePicture.Loaded);
  DataRoot = saved;
  std::filesystem::remove_all(dir);
}
LANYU_STRING_INSERT_END
