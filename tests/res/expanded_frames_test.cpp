#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "platform/surface.h"
#include "res/scene_clip.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Frames of odd sizes with holes, a row all key and colours that differ by
// pixel, direction and frame, so that a draw from the wrong frame, row or
// column shows.
std::string PatternedEntry(uint16_t width, uint16_t height, int16_t x, int16_t y, uint16_t base, int perDirection = 2) {
  std::vector<uint16_t> palette(256);
  for (int i = 1; i < 256; ++i)
    palette[static_cast<size_t>(i)] = static_cast<uint16_t>(base + 37 * i);
  std::vector<SpriteFrame> frames;
  for (int d = 0; d < 8; ++d)
    for (int k = 0; k < perDirection; ++k) {
      SpriteFrame f{x, y, width, height, {}};
      for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
          const bool hole = r == height / 2 || (c * 7 + r * 3 + d + k) % 5 == 0 || c < r / 3;
          f.indexes.push_back(hole ? 0 : static_cast<uint8_t>(1 + (c + 2 * r + 3 * d + k) % 250));
        }
      frames.push_back(std::move(f));
    }
  return BuildSpriteEntry(palette, frames);
}

struct KeptBank {
  ItemTable items;
  MemoryRoleData data;
  std::unique_ptr<Tmainrole> bank;
  Tzu_PlainPic pic;
  TObject tag;

  KeptBank() {
    // Item 600 wears MA0102: the part in colour variant 2.
    items.count = 1;
    items.records[1].setU16(130, 600);
    items.records[1].setShortString(186, 6, "MA0102");
    items.records[1].setShortString(460, 6, "MA0102");
    data.items = &items;
    AddMandatoryPalettes(data);
    std::vector<MrgEntry> entries;
    for (int action : {1, 7}) {
      entries.push_back({Tmainrole::BodyEntryName(1, action, false), PatternedEntry(23, 31, -11, 0, 0x1000)});
      entries.push_back({Tmainrole::BodyEntryName(1, action, true), PatternedEntry(19, 9, -9, 50, 0x3000)});
      entries.push_back({Tmainrole::PartEntryName(1, "MA01", action), PatternedEntry(17, 21, -8, 4, 0)});
    }
    data.packages["role\\boy01.mrg"] = BuildMrgPackage(std::move(entries));
    data.packages["role\\NPC.mrg"] = BuildMrgPackage(
        {{Tmainrole::FigureEntryName(kFigure, 1), PatternedEntry(21, 27, -10, 3, 0x2000, kFigureFrames)}});
    bank = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    bank->SetBudgets(1 << 30, 1 << 30, 1 << 30);
  }

  // A figure of the NPC package, eight frames a direction.
  static constexpr int32_t kFigure = 10005, kFigureFrames = 8;

  struct Drawn {
    std::vector<uint16_t> pixels;
    TObject *hovered = nullptr;
  };
  // The character, or the figure, drawn onto a surface of 120 x 100 with
  // the surface's own clip and the call's.
  std::vector<uint16_t> DrawOnSurface(bool figure, int32_t x, int32_t y, int32_t direction, int32_t frame, int32_t tint,
                                      const TRect &clip, const TRect &surfaceClip) {
    TDirectDrawSurface surface(120, 100);
    surface.Fill(0x7BEF);
    surface.SetClipRect(surfaceClip);
    std::array<uint16_t, 3> parts = {600, 0, 0};
    if (figure)
      bank->DrawFigureToSurface(x, y, kFigure, 1, direction, frame, surface, clip, tint);
    else
      bank->DrawRoleToSurface(x, y, 1, 1, direction, frame, parts, surface, clip, tint, 0);
    std::vector<uint16_t> pixels;
    for (int32_t r = 0; r < 100; ++r)
      for (int32_t c = 0; c < 120; ++c)
        pixels.push_back(surface.Pixel(c, r));
    return pixels;
  }
  // Draws onto the scene picture instead of its own.
  bool onScene = false;

  Drawn Draw(bool reduced, int32_t x, int32_t y, int32_t direction, int32_t frame, int32_t tint, uint8_t shadowOn,
             int32_t hitX, int32_t hitY) {
    if (!onScene)
      pic.SetSize(120, 100);
    Tzu_PlainPic &pic = onScene ? *ScenePicture : this->pic;
    pic.Fill(0x7BEF);
    RoleHitX = hitX;
    RoleHitY = hitY;
    LastHoveredObject = nullptr;
    std::array<uint16_t, 3> parts = {600, 0, 0};
    if (reduced)
      bank->DrawRoleReduced(x, y, &tag, 1, 1, direction, frame, parts, pic, tint, 0, shadowOn, 1, 0, 0);
    else
      bank->DrawRole(x, y, &tag, 1, 1, direction, frame, parts, pic, tint, 0, shadowOn, 1, 0, 0);
    Drawn d;
    for (int32_t r = 0; r < pic.Height; ++r)
      d.pixels.insert(d.pixels.end(), pic.Row(r), pic.Row(r) + pic.Width);
    d.hovered = LastHoveredObject;
    return d;
  }
};

// Every form a role layer is drawn in (full and three-quarter size, plain,
// tinted, checkered and tinted checkered, each tint code's folding, both
// parities of the position, clipped at every edge, the mouse on and off
// the body) draws the same pixels and hovers the same from a kept frame as
// expanded anew, the first time (kept then) and again (from the kept one).
TEST(ExpandedFrames, KeptFramesDrawAsTheExpandedOnes) {
  KeptBank k;
  struct Place {
    int32_t x, y;
  };
  const Place places[] = {{60, 70}, {61, 70}, {60, 71}, {2, 40}, {115, 95}, {60, 20}, {-30, 200}};
  const int32_t tints[] = {0, 3, 9, 10, 15, 21, 29, 35, 41, -1};
  const int32_t hits[][2] = {{60, 30}, {61, 30}, {0, 0}};
  int checked = 0;
  for (bool reduced : {false, true})
    for (const Place &p : places)
      for (int32_t tint : tints)
        for (uint8_t shadow : {0, 1})
          for (const auto &hit : hits) {
            const int32_t direction = (p.x + tint + 8) % 8, frame = (p.y + shadow) % 2;
            k.bank->KeepExpandedFrames = false;
            const auto expanded = k.Draw(reduced, p.x, p.y, direction, frame, tint, shadow, hit[0], hit[1]);
            k.bank->KeepExpandedFrames = true;
            for (int pass = 0; pass < 2; ++pass) {
              const auto kept = k.Draw(reduced, p.x, p.y, direction, frame, tint, shadow, hit[0], hit[1]);
              SCOPED_TRACE(::testing::Message() << "reduced " << reduced << " at " << p.x << "," << p.y << " tint "
                                                << tint << " shadow " << int{shadow} << " pass " << pass);
              ASSERT_EQ(kept.pixels, expanded.pixels);
              ASSERT_EQ(kept.hovered, expanded.hovered);
            }
            ++checked;
          }
  EXPECT_GT(k.bank->ExpandedFrames.Count(), 0u);
  // The drawing is not empty: the body shows at the first place.
  k.bank->KeepExpandedFrames = true;
  const auto one = k.Draw(false, 60, 70, 0, 0, 0, 1, 60, 30);
  int changed = 0;
  for (uint16_t p : one.pixels)
    changed += p != 0x7BEF;
  EXPECT_GT(changed, 300);
  EXPECT_EQ(one.hovered, &k.tag);
}

// The places and clips a draw onto a surface is cut by: none, each edge of
// the surface, off it, the call's clip, the surface's own, and both.
struct SurfaceCut {
  int32_t x, y;
  TRect clip, surfaceClip;
};
const SurfaceCut kSurfaceCuts[] = {{60, 70, {}, {0, 0, 120, 100}},   {2, 40, {}, {0, 0, 120, 100}},
                                   {115, 95, {}, {0, 0, 120, 100}},  {60, 20, {}, {0, 0, 120, 100}},
                                   {-30, 200, {}, {0, 0, 120, 100}}, {60, 70, {50, 30, 70, 60}, {0, 0, 120, 100}},
                                   {60, 70, {}, {55, 40, 120, 100}}, {60, 70, {40, 0, 65, 100}, {55, 40, 300, 300}},
                                   {61, 71, {}, {-20, -20, 61, 300}}};

// A character drawn onto a surface (the battle screen's fighters) draws the
// same pixels from its kept frames as expanded anew, the first time (kept
// then) and again: without tint, and tinted (expanded anew), at every
// cut.
TEST(ExpandedFrames, KeptFramesDrawOntoASurfaceAsTheExpandedOnes) {
  KeptBank k;
  for (const SurfaceCut &c : kSurfaceCuts)
    for (int32_t tint : {0, 3, 15})
      for (int32_t direction : {0, 5})
        for (int32_t frame : {0, 1}) {
          SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y << " tint " << tint << " direction "
                                            << direction << " frame " << frame);
          k.bank->KeepExpandedFrames = false;
          const auto expanded = k.DrawOnSurface(false, c.x, c.y, direction, frame, tint, c.clip, c.surfaceClip);
          k.bank->KeepExpandedFrames = true;
          for (int pass = 0; pass < 2; ++pass)
            ASSERT_EQ(k.DrawOnSurface(false, c.x, c.y, direction, frame, tint, c.clip, c.surfaceClip), expanded);
        }
  EXPECT_GT(k.bank->ExpandedFrames.Count(), 0u);
}

// A figure drawn onto a surface without tint shows its frame's colours at
// its place (52 pixels above the feet, then the frame's offset), and a draw
// at any cut is that whole draw cut to the cut's rectangles.
TEST(ExpandedFrames, FiguresDrawOntoASurfaceAsTheirFrames) {
  KeptBank k;
  // The frame of PatternedEntry(21, 27, -10, 3, 0x2000) in direction 5,
  // frame 3, at (60, 70).
  const int32_t direction = 5, frame = 3, left = 60 - 10, top = 70 - 52 + 3;
  const auto whole = k.DrawOnSurface(true, 60, 70, direction, frame, 0, {}, {0, 0, 120, 100});
  for (int32_t y = 0; y < 100; ++y)
    for (int32_t x = 0; x < 120; ++x) {
      const int32_t r = y - top, c = x - left;
      uint16_t expected = 0x7BEF;
      if (r >= 0 && r < 27 && c >= 0 && c < 21) {
        const bool hole = r == 27 / 2 || (c * 7 + r * 3 + direction + frame) % 5 == 0 || c < r / 3;
        if (!hole)
          expected = static_cast<uint16_t>(0x2000 + 37 * (1 + (c + 2 * r + 3 * direction + frame) % 250));
      }
      ASSERT_EQ(whole[static_cast<size_t>(y * 120 + x)], expected) << x << "," << y;
    }
  for (const SurfaceCut &c : kSurfaceCuts) {
    const auto at = k.DrawOnSurface(true, c.x, c.y, direction, frame, 0, {}, {0, 0, 120, 100});
    const auto cut = k.DrawOnSurface(true, c.x, c.y, direction, frame, 0, c.clip, c.surfaceClip);
    const TRect kept = c.clip.Left == c.clip.Right ? c.surfaceClip : IntersectRect(c.clip, c.surfaceClip);
    for (int32_t y = 0; y < 100; ++y)
      for (int32_t x = 0; x < 120; ++x) {
        const size_t i = static_cast<size_t>(y * 120 + x);
        ASSERT_EQ(cut[i], kept.Contains(x, y) ? at[i] : 0x7BEF) << c.x << "," << c.y << " at " << x << "," << y;
      }
  }
}

// On the scene picture under the windows' cover a layer wholly hidden is
// left out, unless the mouse lies on it, and one partly hidden is drawn
// whole: every pixel outside the cover is as drawn without it, the figure
// hovers as it did, and a figure wholly hidden away from the mouse leaves
// every pixel as it was.
TEST(ExpandedFrames, LayersUnderTheWindowsCoverAreLeftOutUnseen) {
  KeptBank k;
  k.onScene = true;
  // The scene picture the program starts with; a test run before this one
  // in the same program may have freed it.
  InitFramePictures();
  // How many of the layers (body, worn part, shadow) lie wholly under it.
  enum Hides { kNone, kSome, kEvery };
  struct Case {
    TRect cover;
    Hides hides;
  };
  const Case cases[] = {{{0, 0, 120, 100}, kEvery},  {{40, 0, 100, 90}, kEvery}, {{0, 0, 60, 100}, kNone},
                        {{40, 60, 120, 100}, kSome}, {{50, 16, 70, 40}, kSome},  {{200, 0, 300, 100}, kNone}};
  const int32_t hits[][2] = {{0, 0}, {60, 30}, {60, 68}};
  for (bool reduced : {false, true})
    for (const Case &c : cases)
      for (const auto &hit : hits) {
        SCOPED_TRACE(::testing::Message()
                     << "reduced " << reduced << " cover " << c.cover.Left << "," << c.cover.Top << "-" << c.cover.Right
                     << "," << c.cover.Bottom << " mouse " << hit[0] << "," << hit[1]);
        const auto plain = k.Draw(reduced, 60, 70, 2, 0, 0, 1, hit[0], hit[1]);
        TSceneCover cover;
        cover.Add(c.cover);
        ScenePictureCover = &cover;
        const auto covered = k.Draw(reduced, 60, 70, 2, 0, 0, 1, hit[0], hit[1]);
        ScenePictureCover = nullptr;
        ASSERT_EQ(covered.hovered, plain.hovered);
        int32_t drawn = 0;
        for (int32_t y = 0; y < 600; ++y)
          for (int32_t x = 0; x < 800; ++x) {
            const size_t at = static_cast<size_t>(y) * 800 + static_cast<size_t>(x);
            if (!c.cover.Contains(x, y)) {
              ASSERT_EQ(covered.pixels[at], plain.pixels[at]) << x << "," << y;
            }
            drawn += covered.pixels[at] != 0x7BEF;
          }
        // A layer under the mouse is drawn: its hit test looks at it.
        if (c.hides == kEvery && hit[0] == 0) {
          EXPECT_EQ(drawn, 0);
        }
        if (c.hides == kNone) {
          EXPECT_EQ(covered.pixels, plain.pixels);
        }
      }
  ScenePicture->Fill(0);
}

// A set loaded again into the same slot is not drawn from the frames kept
// of the set the slot held before.
TEST(ExpandedFrames, ASetLoadedAgainIsExpandedAgain) {
  KeptBank k;
  const auto before = k.Draw(false, 60, 70, 2, 0, 0, 1, 0, 0);
  // Emptying the caches makes every set load again, into the same slots.
  for (int32_t i = 0; i < decltype(k.bank->BodySetCache)::kUsed; ++i)
    k.bank->FreeBodySlot(i);
  for (int32_t i = 0; i < decltype(k.bank->PartSetCache)::kUsed; ++i)
    k.bank->FreePartSlot(i);
  const auto after = k.Draw(false, 60, 70, 2, 0, 0, 1, 0, 0);
  EXPECT_EQ(after.pixels, before.pixels);
}

// The frames kept stay within the budget: the least recently drawn go
// first, a frame larger than the whole budget is drawn but not kept, and a
// smaller budget lets frames go at once.
TEST(ExpandedFrames, TheBudgetHolds) {
  KeptBank k;
  k.bank->ExpandedFrames.SetBudget(4000);
  for (int32_t direction = 0; direction < 8; ++direction)
    for (int32_t frame = 0; frame < 2; ++frame) {
      k.Draw(false, 60, 70, direction, frame, 0, 1, 0, 0);
      k.Draw(true, 60, 70, direction, frame, 3, 1, 0, 0);
      EXPECT_LE(k.bank->ExpandedFrames.Bytes(), 4000u);
    }
  EXPECT_GT(k.bank->ExpandedFrames.Count(), 1u);
  // With room, a character drawn again keeps nothing more.
  k.bank->ExpandedFrames.SetBudget(1 << 20);
  k.Draw(true, 60, 70, 7, 1, 3, 1, 0, 0);
  const size_t count = k.bank->ExpandedFrames.Count();
  k.Draw(true, 60, 70, 7, 1, 3, 1, 0, 0);
  EXPECT_EQ(k.bank->ExpandedFrames.Count(), count);

  k.bank->ExpandedFrames.SetBudget(100); // below any frame
  EXPECT_EQ(k.bank->ExpandedFrames.Count(), 0u);
  k.bank->KeepExpandedFrames = false;
  const auto expanded = k.Draw(false, 61, 70, 3, 1, 0, 1, 0, 0);
  k.bank->KeepExpandedFrames = true;
  const auto drawn = k.Draw(false, 61, 70, 3, 1, 0, 1, 0, 0);
  EXPECT_EQ(drawn.pixels, expanded.pixels);
  EXPECT_EQ(k.bank->ExpandedFrames.Count(), 0u);
  EXPECT_EQ(k.bank->ExpandedFrames.Bytes(), 0u);
}

} // namespace
