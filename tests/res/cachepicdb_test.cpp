/*
 * Exercises the picture database against small packages that the fixture's tests write into a
 * temporary folder. The fixture points DataRoot there, Package writes the files and Open builds a
 * database over them; indexes, pixels, ages and memory use are then read back. Global settings
 * such as PicturePoolPixels and Display555 are set before Open, while the surface budget and the
 * direct drawing flag are set on the finished object. Direct drawing with a budget of 0 forces the
 * software path, so its pixels can be held to the same expectations as those of the surfaces.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "base/errors.h"
#include "base/le.h"
#include "base/warnings.h"
#include "platform/files.h"
#include "res/package_check.h"
#include "res/pixels.h"
#include "res/tzu_cachepicdb.h"
#include "support/res_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Pixel (x, y) of the test pictures: never 0 except where a picture wants a
// transparent pixel.
uint16_t Px(int x, int y) { return static_cast<uint16_t>(0x1000 + 64 * y + x); }

// Px encodes the position, so a test can tell which source pixel landed where: Px(99, 9) is 0x1000
// + 576 + 99 = 0x12A3. Values repeat from column 64 on, as Px(64, 0) equals Px(0, 1).
std::string Pic16(int w, int h) { return BuildPicture16(w, h, MakePixels(w, h, Px)); }

// Saves the global settings that tests change, so a test can set them freely and the next one
// starts from the same state.
class PicDB : public ::testing::Test {
protected:
  // The random suffix keeps overlapping runs out of each other's folder. DataRoot ends in a slash
  // because relative paths are appended to it directly.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("picdb_" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir_ / "pic");
    savedRoot_ = DataRoot;
    savedPool_ = PicturePoolPixels;
    savedDisplay_ = Display555;
    DataRoot = dir_.string() + "/";
  }
  void TearDown() override {
    zu_CachePicDB.reset();
    DataRoot = savedRoot_;
    PicturePoolPixels = savedPool_;
    Display555 = savedDisplay_;
    DragSurface.reset();
    std::filesystem::remove_all(dir_);
  }
  // ASSERT_TRUE returns from this helper only: a failed write is reported, but the calling test
  // still goes on to Open.
  void Package(const std::string &relative, std::vector<MrgEntry> entries) {
    ASSERT_TRUE(WriteMrgPackage(DataRoot + relative, std::move(entries)));
  }
  // The path names menu.mrg, yet the other packages are found as well, and one that does not exist
  // counts as holding no pictures. The budget is in bytes; the default of 1 << 24 is far more than
  // these tests use, so it limits nothing unless a test passes a smaller one.
  std::unique_ptr<Tzu_CachePicDB> Open(int32_t budget = 1 << 24, bool direct = false) {
    auto db = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
    db->SurfaceBudget = budget;
    db->DirectDrawing = direct;
    return db;
  }

  std::filesystem::path dir_;
  std::string savedRoot_;
  int32_t savedPool_ = 0;
  bool savedDisplay_ = false;
};

} // namespace

// A window package cut short, zeroed or with an index that does not hold
// together stops the start with an error that names that package.
TEST_F(PicDB, DamagedPackagesAreNamed) {
  struct Case {
    const char *file;
    const char *how;
  } cases[] = {{"pic/menu.mrg", "zeroed"},
               {"pic/menu2.mrg", "zeroed"},
               {"pic/menu2.mrg", "cut"},
               {"pic/menu2.mrg", "entry"},
               {"pic/smap.mrg", "cut"}};
  // All three packages are written anew for every case, so the damage of one case does not reach
  // the next.
  for (const Case &c : cases) {
    Package("pic/menu.mrg", {{"a", Pic16(4, 4)}, {"b", Pic16(4, 4)}});
    Package("pic/menu2.mrg", {{"c", Pic16(4, 4)}});
    Package("pic/smap.mrg", {{"map", Pic16(4, 4)}});
    const std::string path = DataRoot + c.file;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    if (std::string(c.how) == "zeroed")
      bytes.assign(bytes.size(), '\0');
    else if (std::string(c.how) == "cut")
      bytes.resize(bytes.size() / 3);
    else
      SetU32LE(bytes.data() + 8, 100000); // the first entry's size runs past the end
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    std::string named;
    // If nothing is thrown, named stays empty and the comparison below fails, so a damaged package
    // that opens quietly is caught too.
    try {
      Open();
    } catch (const EDamagedFile &e) {
      named = e.File;
    }
    std::string want = c.file;
    // Position 3 is the slash after "pic"; the error gives the path relative to DataRoot with a
    // backslash there.
    want[3] = '\\';
    EXPECT_EQ(named, want) << c.file << " " << c.how;
  }
}

// Numbering and lookup follow different orders. Numbers run through menu (0, 1), menu2 (2, 3),
// menu6 (4, 5), menu7 (6) and smap (7), but a name is looked for in menu7 before menu6, so "six"
// answers 6. For "both" the earlier package wins, giving 1 and not 2. Letter case does not matter.
TEST_F(PicDB, GlobalIndexFollowsPackagesAndMenu7ComesBeforeMenu6) {
  Package("pic/menu.mrg", {{"a", Pic16(1, 1)}, {"both", Pic16(1, 1)}});
  Package("pic/menu2.mrg", {{"both", Pic16(1, 1)}, {"c", Pic16(1, 1)}});
  Package("pic/menu6.mrg", {{"x", Pic16(1, 1)}, {"six", Pic16(1, 1)}});
  Package("pic/menu7.mrg", {{"six", Pic16(1, 1)}});
  Package("pic/smap.mrg", {{"map", Pic16(1, 1)}});
  auto db = Open();
  EXPECT_EQ(db->PictureCount, 8);
  // The QR pictures follow the packages with one index left unused between: 8 pictures take 0 to
  // 7, 8 stays free, and the QR pictures get 9 and 10.
  EXPECT_EQ(db->QRPicture1, 9);
  EXPECT_EQ(db->QRPicture2, 10);
  EXPECT_EQ(db->IndexOfName("A"), 0);
  EXPECT_EQ(db->IndexOfName("both"), 1);
  EXPECT_EQ(db->IndexOfName("c"), 3);
  EXPECT_EQ(db->IndexOfName("six"), 6); // menu7's, not menu6's (5)
  EXPECT_EQ(db->IndexOfName("map"), 7);
  EXPECT_EQ(db->IndexOfName("none"), -1);
  auto again = Open();
  EXPECT_EQ(again->IndexOfName("map"), 7);
}

// Information pictures have a numbering of their own that runs on from newinfo.mrg (0, 1) to
// newinfo2.mrg (2), which lies in the data root and not in pic. They do not count towards
// PictureCount.
TEST_F(PicDB, EmptyPackagesAndInformationLookup) {
  Package("pic/newinfo.mrg", {{"n001", "x"}, {"n002", "y"}});
  Package("newinfo2.mrg", {{"n003", "z"}});
  auto db = Open();
  EXPECT_EQ(db->PictureCount, 0);
  EXPECT_EQ(db->QRPicture1, 1);
  EXPECT_EQ(db->QRPicture2, 2);
  EXPECT_EQ(db->IndexOfName("anything"), -1);
  EXPECT_EQ(db->IndexOfInfoPicture("n002"), 1);
  EXPECT_EQ(db->IndexOfInfoPicture("N003"), 2);
  EXPECT_EQ(db->IndexOfInfoPicture("n004"), -1);
}

// The arguments select a picture name, which is then looked up in certain packages only. For
// groups 0 to 3 the first argument picks "hbd" or "hgd" and the second the digit after it; number
// 3 adds "03", while the higher numbers tried here add a single "0". Group 4 has names of its own
// in smap. A name that is not found gives -1.
TEST_F(PicDB, FaceTable) {
  Package("pic/menu.mrg", {{"hbd203", Pic16(1, 1)}});
  Package("pic/menu2.mrg", {{"hgd30", Pic16(1, 1)}, {"hbd00", Pic16(1, 1)}});
  Package("pic/menu3.mrg", {{"hgd10", Pic16(1, 1)}});
  Package("pic/smap.mrg", {{"hgd4001", Pic16(1, 1)}, {"Nhg016", Pic16(1, 1)}});
  auto db = Open();
  const int32_t menu2 = 1;
  EXPECT_EQ(db->GetFacePicture(0, 2, 3), 0);
  EXPECT_EQ(db->GetFacePicture(1, 3, 12), menu2 + 1); // hgd30 in menu2
  EXPECT_EQ(db->GetFacePicture(0, 0, 9), menu2 + 0);  // numbers 6..16 share hbd00
  EXPECT_EQ(db->GetFacePicture(1, 1, 7), -1);         // hgd10 lies in menu3: not asked
  EXPECT_EQ(db->GetFacePicture(0, 4, 2), db->IndexOfName("hgd4001"));
  EXPECT_EQ(db->GetFacePicture(1, 4, 16), db->IndexOfName("Nhg016"));
  // Each call breaks one argument: the first must be below 2, the number starts at 1 and the group
  // ends at 4. These raise, unlike a missing picture.
  EXPECT_THROW(db->GetFacePicture(2, 0, 1), ERangeError);
  EXPECT_THROW(db->GetFacePicture(0, 0, 0), ERangeError);
  EXPECT_THROW(db->GetFacePicture(0, 5, 1), ERangeError);
}

LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
TEST_F(PicDB, TooManyPicturesFailConstruction) {
  std::vector<MrgEntry> many;
  // The QR pictures need indexes too: 4498 pictures would put QRPicture2 at 4498 + 2 = 4500, an
  // index that Draw refuses with the same error. The entries are empty because construction is to
  // fail on their number alone.
  for (int i = 0; i < 4498; ++i)
    many.push_back({"p" + std::to_string(i), ""});
  Package("pic/menu.mrg", std::move(many));
  EXPECT_THROW(Open(), ERangeError);
}
LANYU_STRING_INSERT_END

TEST_F(PicDB, DrawClipsTheSameOnEveryPath) {
  Package("pic/menu.mrg", {{"big", Pic16(100, 50)}});
  struct Mode {
    const char *what;
    int32_t budget;
    bool direct;
  } modes[] = {{"own surface", 1 << 24, false}, {"software (budget full)", 0, true}};
  for (const Mode &m : modes) {
    auto db = Open(m.budget, m.direct);
    TDirectDrawSurface target(800, 600);
    target.Fill(0x5555);
    // 30 columns fall off the left edge and 40 rows off the bottom, which leaves source columns 30
    // to 99 at x 0 to 69 and rows 0 to 9 at y 590 to 599.
    db->Draw(0, target, -30, 590, false);
    EXPECT_EQ(target.Pixel(0, 590), Px(30, 0)) << m.what;
    EXPECT_EQ(target.Pixel(69, 599), Px(99, 9)) << m.what;
    EXPECT_EQ(target.Pixel(70, 590), 0x5555) << m.what;
    EXPECT_EQ(target.Pixel(0, 589), 0x5555) << m.what;
    target.Fill(0x5555);
    // Right and Bottom are exclusive: the rectangle covers source columns 20 to 39 and lands on x
    // 100 to 119, so x 120 keeps the fill.
    db->DrawRect(0, target, 100, 100, TRect{20, 0, 40, 20}, false);
    EXPECT_EQ(target.Pixel(100, 100), Px(20, 0)) << m.what;
    EXPECT_EQ(target.Pixel(119, 119), Px(39, 19)) << m.what;
    EXPECT_EQ(target.Pixel(120, 100), 0x5555) << m.what;
    EXPECT_EQ(target.Pixel(100, 120), 0x5555) << m.what;
    // Zero bytes prove that the second mode really drew without a surface; the first holds 100 x
    // 50 pixels of two bytes.
    EXPECT_EQ(db->SurfaceBytesInUse, m.direct ? 0 : 100 * 50 * 2) << m.what;
  }
}

TEST_F(PicDB, MissingIndexDrawsNothingAndOutOfRangeRaises) {
  // "bad" declares 16 pixels but carries 3, so it has an index and yet can never be loaded.
  Package("pic/menu.mrg", {{"p", Pic16(4, 4)}, {"bad", BuildPicture16(4, 4, {1, 2, 3})}});
  auto db = Open();
  TDirectDrawSurface target(10, 10);
  target.Fill(7);
  Tzu_PlainPic pic;
  pic.SetSize(4, 4);
  pic.Row(0)[0] = 7;
  // -1 is what IndexOfName answers for an unknown name, so callers can pass a lookup straight on
  // and nothing is drawn.
  db->Draw(-1, target, 0, 0, false);
  db->DrawRect(-1, target, 0, 0, TRect{0, 0, 4, 4}, false);
  db->StretchDraw(-1, target, TRect{0, 0, 8, 8}, TRect{0, 0, 4, 4}, false);
  db->DrawToPicture(-1, pic, 0, 0, false);
  db->Draw(db->IndexOfName("bad"), target, 0, 0, false); // short pixel data: not loaded
  db->Draw(db->PictureCount, target, 0, 0, false);       // the index never handed out
  EXPECT_EQ(target.Pixel(0, 0), 7);
  EXPECT_EQ(pic.At(0, 0), 7);
  EXPECT_EQ(db->GetPixel(-1, 0, 0), 0);
  EXPECT_FALSE(db->HitTest(-1, 0, 0));
  // An index beyond the slots is an error and not a missing picture, hence the exception instead
  // of a quiet return.
  EXPECT_THROW(db->Draw(4500, target, 0, 0, false), ERangeError);
  EXPECT_THROW(db->GetPixel(4500, 0, 0), ERangeError);
}

TEST_F(PicDB, TransparencyAndFiveFiveFiveDisplays) {
  // 0x0020 is the lowest green bit of a 565 pixel. A 555 display has no room for it, so the pixel
  // becomes 0 there and counts as transparent, while on a 565 display it is drawn.
  std::vector<uint16_t> px = {0x0000, 0xFFFF, 0x0020, 0x1234};
  Package("pic/menu.mrg", {{"p", BuildPicture16(4, 1, px)}});
  struct Case {
    const char *what;
    bool display555, direct, transparent;
    uint16_t want[4];
  } cases[] = {
      {"565 opaque", false, false, false, {0x0000, 0xFFFF, 0x0020, 0x1234}},
      {"565 keyed", false, false, true, {0x5555, 0xFFFF, 0x0020, 0x1234}},
      {"555 opaque", true, false, false, {0x0000, 0x7FFF, 0x0000, To555(0x1234)}},
      {"555 keyed skips 0x0020", true, false, true, {0x5555, 0x7FFF, 0x5555, To555(0x1234)}},
      {"555 keyed software", true, true, true, {0x5555, 0x7FFF, 0x5555, To555(0x1234)}},
      {"565 keyed software", false, true, true, {0x5555, 0xFFFF, 0x0020, 0x1234}},
  };
  for (const Case &c : cases) {
    // Set before Open, so that every case loads its picture under its own display format.
    Display555 = c.display555;
    auto db = Open(c.direct ? 0 : 1 << 20, c.direct);
    TDirectDrawSurface target(4, 1);
    target.Fill(0x5555);
    db->Draw(0, target, 0, 0, c.transparent);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(target.Pixel(i, 0), c.want[i]) << c.what << " pixel " << i;
  }
}

TEST_F(PicDB, SoftwareStretchIsNearestNeighbour) {
  Package("pic/menu.mrg", {{"p", Pic16(10, 10)}});
  for (bool direct : {true, false}) {
    auto db = Open(direct ? 0 : 1 << 20, direct);
    TDirectDrawSurface target(30, 30);
    // A target column x takes source column x * 10 / 20, rounded down: 1 gives 0, 3 gives 1 and 19
    // gives 9. Rows work alike, so (3, 2) shows Px(1, 1).
    db->StretchDraw(0, target, TRect{0, 0, 20, 20}, TRect{0, 0, 10, 10}, false);
    EXPECT_EQ(target.Pixel(0, 0), Px(0, 0));
    EXPECT_EQ(target.Pixel(1, 1), Px(0, 0));
    EXPECT_EQ(target.Pixel(3, 2), Px(1, 1));
    EXPECT_EQ(target.Pixel(19, 19), Px(9, 9));
    EXPECT_EQ(target.Pixel(20, 20), 0);
    target.Fill(0);
    db->StretchDraw(0, target, TRect{0, 0, 5, 5}, TRect{0, 0, 10, 10}, false);
    // Both the software path and the surfaces pick columns and rows 0, 2, 4 ...
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(target.Pixel(i, i), Px(2 * i, 2 * i)) << (direct ? "software" : "surface");
  }
}

TEST_F(PicDB, MemoryPictureCopiesAndEightBitPictures) {
  std::vector<uint8_t> ix = {1, 1, 2, 0};
  Package("pic/menu.mrg", {{"p", Pic16(4, 4)}});
  Package("pic/KComMrg.mrg", {{"k8", BuildPicture8(2, 2, 0, 0, {0, 0x1111, 0x2222}, ix)}});
  auto db = Open();
  Tzu_PlainPic pic;
  pic.SetSize(6, 6);
  std::fill(pic.Pixels, pic.Pixels + 36, 0x7777);
  // The 3 x 3 source part starts at (4, 4) of a 6 x 6 picture, so only 2 x 2 pixels fit; the rest
  // must be cut off and not run into the next row or past the buffer.
  db->DrawRectToPicture(0, pic, 4, 4, TRect{1, 1, 4, 4}, false);
  EXPECT_EQ(pic.At(4, 4), Px(1, 1));
  EXPECT_EQ(pic.At(5, 5), Px(2, 2));
  EXPECT_EQ(pic.At(3, 3), 0x7777);
  // The indexes 1, 1, 2, 0 fill two rows: (0, 1) holds index 2 and becomes 0x2222, while (1, 1)
  // holds index 0, whose colour 0 is the key.
  db->DrawToPicture(db->IndexOfName("k8"), pic, 0, 0, true);
  EXPECT_EQ(pic.At(0, 0), 0x1111);
  EXPECT_EQ(pic.At(0, 1), 0x2222);
  EXPECT_EQ(pic.At(1, 1), 0x7777); // key pixel skipped
  EXPECT_TRUE(db->IsLoaded(db->IndexOfName("k8")));
}

TEST_F(PicDB, EmptyEightBitPictureDrawsNothing) {
  Package("pic/menu.mrg", {{"p", Pic16(2, 2)}});
  Package("pic/KComMrg.mrg", {{"none", BuildPicture8(0, 0, 0, 0, {0x1111}, {})}});
  for (bool direct : {true, false}) {
    auto db = Open(direct ? 0 : 1 << 20, direct);
    const int32_t none = db->IndexOfName("none");
    // Without this check a failed lookup would pass the test for the wrong reason, as -1 draws
    // nothing either.
    ASSERT_GE(none, 0);
    TDirectDrawSurface target(4, 4);
    target.Fill(0x5555);
    db->Draw(none, target, 1, 1, false);
    db->DrawRect(none, target, 0, 0, TRect{0, 0, 2, 2}, true);
    db->StretchDraw(none, target, TRect{0, 0, 4, 4}, TRect{0, 0, 1, 1}, false);
    Tzu_PlainPic pic;
    pic.SetSize(2, 2);
    std::fill(pic.Pixels, pic.Pixels + 4, 0x7777);
    db->DrawToPicture(none, pic, 0, 0, false);
    EXPECT_FALSE(db->HitTest(none, 0, 0));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        EXPECT_EQ(target.Pixel(x, y), 0x5555);
    EXPECT_EQ(pic.At(0, 0), 0x7777);
  }
}

TEST_F(PicDB, HitTestAndPixelRead) {
  std::vector<uint16_t> px = {0x0000, 0x1234, 0x4321, 0x0001};
  Package("pic/menu.mrg", {{"p", BuildPicture16(2, 2, px)}, {"q", Pic16(3, 3)}});
  auto db = Open();
  EXPECT_FALSE(db->HitTest(0, 1, 0)); // not loaded yet
  TDirectDrawSurface target(4, 4);
  db->Draw(0, target, 0, 0, true);
  EXPECT_FALSE(db->HitTest(0, 0, 0));
  EXPECT_TRUE(db->HitTest(0, 1, 0));
  // Column 2 is outside the 2 x 2 picture. Without a bounds check the read would land on the next
  // row's 0x4321 and report a hit.
  EXPECT_FALSE(db->HitTest(0, 2, 0));
  EXPECT_FALSE(db->HitTest(0, 0, -1));
  EXPECT_EQ(db->GetPixel(0, 0, 1), 0x4321);
  EXPECT_EQ(db->GetPixel(0, 2, 1), 0);
}

// The largest rectangle without a transparent pixel: the whole of an
// opaque picture, the larger part beside a hole or a column of holes, the
// larger band between transparent corners, nothing of a picture all
// transparent.
TEST(OpaqueRect, LargestRectangleWithoutTheKey) {
  struct Case {
    const char *name;
    int32_t w, h;
    bool (*hole)(int32_t x, int32_t y);
    TRect want;
  };
  // The expected rectangle wins by area. One hole: the right part has 5 x 6 = 30 pixels against 9
  // x 3 = 27 below the hole. Rounded corners: the upright band has 8 x 8 = 64 against 12 x 4 = 48
  // for the level one. Frame: the right side has 3 x 8 = 24 against 2 x 8 = 16 on the left.
  const Case cases[] = {
      {"opaque", 7, 5, [](int32_t, int32_t) { return false; }, {0, 0, 7, 5}},
      {"all key", 4, 3, [](int32_t, int32_t) { return true; }, {}},
      {"one hole", 9, 6, [](int32_t x, int32_t y) { return x == 3 && y == 2; }, {4, 0, 9, 6}},
      {"hole column", 10, 4, [](int32_t x, int32_t) { return x == 6; }, {0, 0, 6, 4}},
      {"rounded corners",
       12,
       8,
       [](int32_t x, int32_t y) { return (x < 2 || x >= 10) && (y < 2 || y >= 6); },
       {2, 0, 10, 8}},
      {"frame with a window",
       8,
       8,
       [](int32_t x, int32_t y) { return x >= 2 && x < 5 && y >= 1 && y < 8; },
       {5, 0, 8, 8}},
  };
  for (const Case &c : cases) {
    const auto px = MakePixels(c.w, c.h, [&c](int32_t x, int32_t y) -> uint16_t { return c.hole(x, y) ? 0 : 0x1234; });
    EXPECT_EQ(LargestOpaqueRect(px.data(), c.w, c.h), c.want) << c.name;
  }
}

// A loaded picture answers its opaque part; one not loaded, and the QR
// pictures whose pixels change, answer none.
TEST_F(PicDB, OpaqueRectOfLoadedPicturesOnly) {
  std::vector<uint16_t> px(6 * 4, 0x1234);
  // Both upper corners are transparent. Leaving out the top row keeps 6 x 3 = 18 pixels, leaving
  // out the two outer columns only 4 x 4 = 16.
  px[0] = px[5] = 0;
  Package("pic/menu.mrg", {{"p", BuildPicture16(6, 4, px)}});
  auto db = Open();
  EXPECT_EQ(db->OpaqueRect(0), TRect{});
  ASSERT_TRUE(db->LoadPicture(0));
  EXPECT_EQ(db->OpaqueRect(0), (TRect{0, 1, 6, 4}));
  EXPECT_EQ(db->OpaqueRect(db->QRPicture1), TRect{});
  EXPECT_EQ(db->OpaqueRect(-1), TRect{});
}

TEST_F(PicDB, AgesRiseWithUseAndFallPerFrame) {
  Package("pic/menu.mrg", {{"p", Pic16(2, 2)}});
  auto db = Open();
  TDirectDrawSurface target(4, 4);
  // The first use loads the picture with age 2 and each further one here adds 1.
  const int32_t ages[] = {2, 3, 4};
  for (int32_t want : ages) {
    db->Draw(0, target, 0, 0, false);
    EXPECT_EQ(db->Record(db->Slot(0).record).age, want);
  }
  db->AgeFrame();
  EXPECT_EQ(db->Record(0).age, 3);
  // -1 is the floor and marks the picture as expired; its record is still there, and the next use
  // brings it back to 2.
  for (int32_t want : {2, 1, 0, -1, -1}) {
    db->AgeFrame();
    EXPECT_EQ(db->Record(0).age, want);
  }
  db->Draw(0, target, 0, 0, false);
  EXPECT_EQ(db->Record(0).age, 2);
}

TEST_F(PicDB, CompactionDropsOnlyExpiredPicturesAndKeepsThePoolPacked) {
  Package("pic/menu.mrg", {{"a", Pic16(10, 10)},
                           {"b", BuildPicture16(10, 10, MakePixels(10, 10, [](int, int) { return 0x0BBB; }))},
                           {"c", BuildPicture16(10, 10, MakePixels(10, 10, [](int, int) { return 0x0CCC; }))},
                           {"d", Pic16(10, 10)}});
  // The pool is sized in pixels, but its use and addresses are counted in bytes, so one 10 x 10
  // picture takes 100 of these and 200 bytes.
  PicturePoolPixels = 300; // room for three 10 x 10 pictures
  auto db = Open();
  TDirectDrawSurface target(10, 10);
  Tzu_PlainPic pic;
  pic.SetSize(10, 10);
  for (int32_t p : {0, 1, 2})
    db->Draw(p, target, 0, 0, false);
  EXPECT_EQ(db->SurfaceBytesInUse, 600);
  for (int i = 0; i < 3; ++i)
    db->AgeFrame(); // all at -1
  // From here the ages are driven apart: a goes 2, 1, 0 and c goes 2, 1, while b stays at -1 as
  // the only one that may be dropped.
  db->Draw(0, target, 0, 0, false);
  db->AgeFrame(); // a 1
  db->Draw(2, target, 0, 0, false);
  db->AgeFrame(); // a 0, b -1, c 1
  EXPECT_EQ(db->Record(1).age, -1);
  db->Draw(3, target, 0, 0, false); // does not fit: b goes
  EXPECT_FALSE(db->IsLoaded(1));
  EXPECT_TRUE(db->IsLoaded(3));
  EXPECT_EQ(db->RecordsUsed(), 3);
  EXPECT_EQ(db->PoolBytesUsed(), 600);
  // c moves down into the gap that b left, from record 2 to record 1 and from byte 400 to byte
  // 200. The slot's record number and the record's picture number point at each other, so both
  // must change with the move.
  EXPECT_EQ(db->Slot(2).record, 1);
  EXPECT_EQ(db->Slot(2).poolAddress, 200);
  EXPECT_EQ(db->Record(1).picture, 2);
  EXPECT_EQ(db->SurfaceBytesInUse, 600); // b's surface left, d's came
  db->DrawToPicture(2, pic, 0, 0, false);
  EXPECT_EQ(pic.At(9, 9), 0x0CCC);  // c's pixels moved intact
  db->Draw(1, target, 0, 0, false); // b again: nothing is expired, no room
  EXPECT_FALSE(db->IsLoaded(1));
  EXPECT_FALSE(db->HitTest(1, 0, 0));
}

// A picture asked for again while it is in the pool keeps its one record
// and counts as used: an old copy's expiry cannot free the slot that a
// newer copy names, and another picture still finds its room.
TEST_F(PicDB, APictureLoadedAgainKeepsItsOneRecord) {
  Package("pic/menu.mrg",
          {{"a", BuildPicture16(10, 10, MakePixels(10, 10, [](int, int) { return 0x0AAA; }))}, {"b", Pic16(10, 10)}});
  PicturePoolPixels = 200; // room for two 10 x 10 pictures
  auto db = Open();
  ASSERT_TRUE(db->LoadPicture(0));
  for (int i = 0; i < 3; ++i)
    db->AgeFrame();
  ASSERT_EQ(db->Record(0).age, -1);
  // Expiry alone frees nothing: the pixels are still in the pool at age -1, so this load finds
  // them and only renews the age.
  ASSERT_TRUE(db->LoadPicture(0));
  EXPECT_EQ(db->RecordsUsed(), 1);
  EXPECT_EQ(db->Record(0).age, 2);
  ASSERT_TRUE(db->LoadPicture(1));
  EXPECT_EQ(db->RecordsUsed(), 2);
  EXPECT_EQ(db->PoolBytesUsed(), 400);
  Tzu_PlainPic pic;
  pic.SetSize(10, 10);
  db->DrawToPicture(0, pic, 0, 0, false);
  EXPECT_EQ(pic.At(9, 9), 0x0AAA);
}

// A keyed copy leaves out the rows of 0 above and below what a picture
// holds; which rows those are goes with the picture, not with the record
// that a later picture takes over.
TEST_F(PicDB, KeyedCopiesOfPicturesWithEmptyRows) {
  // "top" holds nothing in rows 0, 1 and 3 (of 5); "full" holds every row.
  const auto top = [](int x, int y) { return y == 2 || (y == 4 && x != 1) ? Px(x, y) : uint16_t{0}; };
  Package("pic/menu.mrg", {{"top", BuildPicture16(3, 5, MakePixels(3, 5, top))}, {"full", Pic16(3, 5)}});
  // The pool holds 3 x 5 pixels, so the two pictures can never be loaded together and "full" has
  // to take over the record of "top".
  PicturePoolPixels = 15; // room for one of them
  auto db = Open();
  Tzu_PlainPic pic;
  pic.SetSize(6, 8);
  struct Case {
    const char *what;
    bool full;
    TRect rect;
  } cases[] = {{"whole", false, {0, 0, 3, 5}},
               {"below the empty rows", false, {0, 1, 3, 5}},
               {"empty rows only", 0, {0, 0, 3, 2}},
               {"an empty row inside", 0, {1, 2, 3, 5}},
               {"the record taken over", true, {0, 0, 3, 5}}};
  for (const Case &c : cases) {
    const int32_t index = db->IndexOfName(c.full ? "full" : "top");
    // Four uses of "top" come before this. Counted as 2, 3, 4, 5 they need six frames to reach -1,
    // so ten are enough.
    if (c.full)
      for (int i = 0; i < 10; ++i)
        db->AgeFrame(); // "top" expires (its uses aged away): "full" loads into its room
    pic.Fill(0x5555);
    db->DrawRectToPicture(index, pic, 2, 1, c.rect, true);
    ASSERT_TRUE(db->IsLoaded(index)) << c.what;
    ASSERT_EQ(db->RecordsUsed(), 1) << c.what;
    for (int32_t y = 0; y < 8; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        // The picture is drawn at (2, 1), so a target position is turned back into the source
        // position it should show. The 6 x 8 target leaves a margin on every side in which nothing
        // may change.
        const int32_t sx = x - 2 + c.rect.Left, sy = y - 1 + c.rect.Top;
        const bool inside = sx >= c.rect.Left && sx < c.rect.Right && sy >= c.rect.Top && sy < c.rect.Bottom;
        const uint16_t source = !inside ? 0 : c.full ? Px(sx, sy) : top(sx, sy);
        EXPECT_EQ(pic.At(x, y), source != 0 ? source : 0x5555) << c.what << " at " << x << "," << y;
      }
  }
}

TEST_F(PicDB, PictureLargerThanThePoolNeverLoads) {
  Package("pic/menu.mrg", {{"huge", Pic16(20, 20)}});
  // 400 pixels cannot fit into 100 even when the pool is empty.
  PicturePoolPixels = 100;
  auto db = Open();
  TDirectDrawSurface target(30, 30);
  target.Fill(9);
  db->Draw(0, target, 0, 0, false);
  EXPECT_FALSE(db->IsLoaded(0));
  EXPECT_EQ(target.Pixel(0, 0), 9);
}

TEST_F(PicDB, SurfaceBudget) {
  Package("pic/menu.mrg", {{"a", Pic16(10, 10)}, {"b", Pic16(10, 10)}});
  {
    // Without direct drawing the budget frees idle surfaces, then creates
    // the new one even above the budget.
    auto db = Open(200, false);
    TDirectDrawSurface target(10, 10);
    db->Draw(0, target, 0, 0, false);
    EXPECT_EQ(db->SurfaceBytesInUse, 200);
    db->Draw(1, target, 0, 0, false); // a is still fresh: both stay
    EXPECT_EQ(db->SurfaceBytesInUse, 400);
    for (int i = 0; i < 2; ++i)
      db->AgeFrame();
    db->Draw(1, target, 0, 0, false); // b renewed (2); a at 0 is idle
    db->Draw(0, target, 0, 0, false); // a still has its surface
    EXPECT_EQ(db->SurfaceBytesInUse, 400);
  }
  {
    // With direct drawing a full budget draws by software and makes no
    // surface, until compaction gives bytes back.
    auto db = Open(200, true);
    TDirectDrawSurface target(10, 10);
    db->Draw(0, target, 0, 0, false);
    // The surface of a has used up the 200 bytes, so b is drawn straight from the pool and its
    // record holds no surface.
    db->Draw(1, target, 0, 0, false);
    EXPECT_EQ(db->SurfaceBytesInUse, 200);
    EXPECT_EQ(target.Pixel(3, 3), Px(3, 3));
    EXPECT_FALSE(db->Record(db->Slot(1).record).surface);
  }
}

TEST_F(PicDB, QRPicturesComeFromTheirStreams) {
  Package("pic/menu.mrg", {{"a", Pic16(10, 10)}});
  PicturePoolPixels = 100;
  auto db = Open();
  const std::string stream = Pic16(10, 10);
  // The database is given a pointer, so the string has to live as long as the picture may be
  // loaded. Entry 1 feeds QRPicture2; entry 0, for QRPicture1, is left unset.
  db->QRStreams[1] = &stream;
  TDirectDrawSurface target(10, 10);
  db->Draw(db->QRPicture1, target, 0, 0, false); // no stream: nothing
  EXPECT_FALSE(db->IsLoaded(db->QRPicture1));
  db->Draw(db->QRPicture2, target, 0, 0, false);
  EXPECT_EQ(target.Pixel(2, 2), Px(2, 2));
  // Three frames take the age from 2 to -1. The pool has room for one picture, so only an expired
  // one makes way.
  for (int i = 0; i < 3; ++i)
    db->AgeFrame();
  db->Draw(0, target, 0, 0, false); // the QR picture leaves the pool
  EXPECT_FALSE(db->IsLoaded(db->QRPicture2));
  for (int i = 0; i < 3; ++i)
    db->AgeFrame();
  target.Fill(0);
  // The pixels are no longer in the pool and have to be read from the stream a second time.
  db->Draw(db->QRPicture2, target, 0, 0, false);
  EXPECT_EQ(target.Pixel(9, 9), Px(9, 9));
}

namespace {
// Colours are 0xRRGGBB. JPEG does not keep them exactly, so the test asks for at least 28 of the
// 31 steps of a 565 channel.
uint32_t Red(int32_t, int32_t) { return 0xFF0000; }
uint32_t Blue(int32_t, int32_t) { return 0x0000FF; }
} // namespace

TEST_F(PicDB, InformationPictures) {
  Package("pic/newinfo.mrg", {{"n1", BuildJpeg(800, 600, false, Red, 50)}, {"broken", "not a jpeg"}});
  Package("newinfo2.mrg", {{"n2", BuildJpeg(800, 600, false, Blue, 50)}});
  for (bool direct : {false, true}) {
    auto db = Open(1 << 24, direct);
    TDirectDrawSurface target(800, 600);
    const int32_t n1 = db->IndexOfInfoPicture("n1");
    ASSERT_TRUE(db->DrawInfoPicture(n1, target));
    EXPECT_GE(Red565(target.Pixel(400, 300)), 28u);
    EXPECT_EQ(db->CurrentInfoPicture(), n1);
    // Cleared so that the red pixel below can only come from the second call.
    target.Fill(0);
    ASSERT_TRUE(db->DrawInfoPicture(n1, target)); // no decoding, age renewed
    EXPECT_EQ(db->InfoSurfaceAge(), 3);
    EXPECT_GE(Red565(target.Pixel(799, 599)), 28u);
    ASSERT_TRUE(db->DrawInfoPicture(db->IndexOfInfoPicture("n2"), target));
    EXPECT_GE(Blue565(target.Pixel(0, 0)), 28u);
    EXPECT_EQ(db->CurrentInfoPicture(), 2);
    EXPECT_FALSE(db->DrawInfoPicture(db->IndexOfInfoPicture("broken"), target));
    // The three pictures have indexes 0 to 2. An index outside them answers false and raises
    // nothing, and so does data that cannot be decoded.
    EXPECT_FALSE(db->DrawInfoPicture(3, target));
    EXPECT_FALSE(db->DrawInfoPicture(-1, target));
    // 800 x 600 pixels need 960000 bytes, well within the budget, so it is direct drawing itself
    // and not a lack of room that leaves the surface out.
    EXPECT_EQ(db->HasInfoSurface(), !direct);
    // Four frames without a use are enough for the surface to go and give its bytes back.
    for (int i = 0; i < 4; ++i)
      db->AgeFrame();
    EXPECT_FALSE(db->HasInfoSurface());
    EXPECT_EQ(db->SurfaceBytesInUse, 0);
    TDirectDrawSurface small(100, 100); // clipped to a smaller target
    EXPECT_TRUE(db->DrawInfoPicture(2, small));
  }
}

TEST_F(PicDB, DragPictureTakesTheTopLeftCorner) {
  Package("pic/menu.mrg", {{"p", Pic16(40, 40)}});
  auto db = Open();
  db->PrepareDragPicture(0); // no drag surface yet: nothing
  DragSurface = std::make_unique<TDirectDrawSurface>(72, 36);
  db->PrepareDragPicture(0);
  // Only 36 x 36 pixels are taken from the 40 x 40 picture, so x 36 and beyond on the 72 wide
  // surface stays 0.
  EXPECT_EQ(DragSurface->Pixel(35, 35), Px(35, 35));
  EXPECT_EQ(DragSurface->Pixel(36, 0), 0);
}
