#include <gtest/gtest.h>

#include <optional>

#include "data/tables/zu_itemtable.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

struct Spot {
  int32_t x, y;
  friend bool operator==(const Spot &, const Spot &) = default;
};

// The top-left pixel of a colour in the picture.
std::optional<Spot> Find(const Tzu_PlainPic &pic, uint16_t colour) {
  for (int32_t y = 0; y < pic.Height; ++y)
    for (int32_t x = 0; x < pic.Width; ++x)
      if (pic.At(x, y) == colour)
        return Spot{x, y};
  return std::nullopt;
}

// Colour bases of the sets (a frame of set B in direction d, frame k, has
// colour B + 1 + d x frames + k).
constexpr uint16_t kBody = 0x1000, kShadow = 0x1000, kMark = 0x5000, kFigure = 0x6000, kGround = 0x7000;

SpritePackageSpec Body(int32_t kind, std::vector<int32_t> actions, int16_t y = 0) {
  return {SpriteFamily::Body, kind, std::move(actions), "", 2, 2, 2, 0, y, kBody};
}
SpritePackageSpec Part(int32_t kind, const char *code, std::vector<int32_t> actions) {
  return {SpriteFamily::Part, kind, std::move(actions), code, 2, 2, 2, 0, 0, 0x2000};
}
SpritePackageSpec Figure(int32_t id, std::vector<int32_t> actions, uint16_t base, int32_t frames = 2, int16_t y = 0) {
  return {SpriteFamily::Figure, id, std::move(actions), "", frames, 2, 2, 0, y, base};
}

// Items: 600 look MA0102, 601 MA0104, 602 MA0109 (a colour beyond the six).
struct DrawBank {
  ItemTable items;
  MemoryRoleData data;
  std::unique_ptr<Tmainrole> bank;
  Tzu_PlainPic pic;
  DrawBank() {
    const char *codes[] = {"MA0102", "MA0104", "MA0109"};
    items.count = 3;
    for (int i = 0; i < 3; ++i) {
      items.records[i + 1].setU16(130, static_cast<uint16_t>(600 + i));
      items.records[i + 1].setShortString(186, 6, codes[i]);
      items.records[i + 1].setShortString(460, 6, codes[i]);
    }
    data.items = &items;
    AddMandatoryPalettes(data);
    data.packages["role\\boy01.mrg"] = BuildSpritePackage({Body(1, {1, 2, 7}), Part(1, "MA01", {1, 7})});
    data.packages["role\\boy03.mrg"] = BuildSpritePackage({Body(3, {1, 3}), Part(3, "MA01", {1})});
    data.packages["role\\boy04.mrg"] = BuildSpritePackage({Body(4, {1})});
    data.packages["role\\girl03.mrg"] = BuildSpritePackage({Body(130, {1}, -10)});
    // Figures: the ground shadow and marks, NPCs with and without sheets,
    // ships with (20601, its shadow sheet 5 below the body) and without.
    data.packages["role\\NPC.mrg"] = BuildSpritePackage(
        {Figure(65005, {4}, kGround), Figure(66002, {4}, kMark), Figure(66003, {4}, kMark + 0x100),
         Figure(10005, {1, 2, 3}, kFigure), Figure(10006, {2}, kFigure + 0x100),
         Figure(10001, {1, 3}, kFigure + 0x200, 20), Figure(10598, {2}, kFigure + 0x300),
         Figure(41001, {4}, kFigure + 0x400), Figure(420011, {4}, kFigure + 0x500), Figure(10700, {1}, kFigure + 0x600),
         Figure(41500, {1}, kFigure + 0x700), Figure(10007, {1}, kFigure + 0x800, 8),
         Figure(10787, {1}, kFigure + 0x900), Figure(20484, {1}, kFigure + 0xA00), Figure(65007, {4}, kGround + 0x100),
         Figure(20601, {1}, kFigure + 0xB00), Figure(20601, {5}, kGround + 0x200, 2, 6),
         Figure(20602, {1}, kFigure + 0xC00)});
    bank = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    bank->SetBudgets(1 << 30, 1 << 30, 1 << 30);
    Clear();
  }
  void Clear() {
    pic.SetSize(400, 400);
    pic.Fill(0xFFFF);
  }
  Tmainrole *operator->() { return bank.get(); }
  // Part colour of variant v, index i (record 0's palettes).
  static uint16_t PartColour(int v, int i) { return DefaultVariantColour(v, i); }
};

std::array<uint16_t, 3> Parts(uint16_t a, uint16_t b, uint16_t c) { return {a, b, c}; }

} // namespace

TEST(RoleDraw, LayerOrderFollowsTheBodyKind) {
  struct Case {
    int32_t kind;
    int32_t visibleColour; // the colour number of the part drawn last
  } cases[] = {{1, 4}, {3, 2}};
  for (const Case &c : cases) {
    DrawBank b;
    auto parts = Parts(600, 601, 599); // part 3 has no look: not drawn
    b->DrawRole(100, 200, nullptr, c.kind, 1, 0, 0, parts, b.pic, 0, 0, 0, 1, 0, 0);
    // Direction 0, frame 0 of a part set: index 1.
    EXPECT_TRUE(Find(b.pic, DrawBank::PartColour(c.visibleColour, 1))) << c.kind;
    EXPECT_FALSE(Find(b.pic, DrawBank::PartColour(6 - c.visibleColour, 1))) << c.kind;
    EXPECT_FALSE(Find(b.pic, kBody + 1)) << c.kind; // covered by the parts
  }
}

TEST(RoleDraw, BaseLineAndReducedOffsets) {
  DrawBank b;
  auto parts = Parts(65534, 0, 0);
  b->DrawRole(100, 300, nullptr, 130, 1, 0, 0, parts, b.pic, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Find(b.pic, kBody + 1), (Spot{100, 300 - 56 + 10 - 10}));
  b.Clear();
  b->DrawRoleReduced(100, 300, nullptr, 130, 1, 0, 0, parts, b.pic, 0, 0, 0, 0, 0, 0);
  // -10 x 3 / 4 truncates to -7; a 2 x 2 frame keeps row and column 1.
  EXPECT_EQ(Find(b.pic, kBody + 1), (Spot{100, 300 - 42 + 7 - 7}));
}

TEST(RoleDraw, PartCodesAreRewrittenInTheCallersArray) {
  DrawBank b;
  auto first = Parts(0, 5, 6);
  b->DrawRole(100, 200, nullptr, 1, 1, 0, 0, first, b.pic, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(first, Parts(65535, 5, 6));
  auto second = Parts(65534, 5, 6);
  b->DrawRoleReduced(100, 200, nullptr, 1, 1, 0, 0, second, b.pic, 0, 0, 0, 1, 0, 0);
  EXPECT_EQ(second, Parts(0, 5, 6));
}

TEST(RoleDraw, ActionsDirectionsAndFramesOutsideTheSet) {
  struct Case {
    int32_t kind, action, direction, frame;
    int32_t colour; // expected body colour, 0 when nothing is drawn
  } cases[] = {
      {1, 7, 9, 1, kBody + 1 + 4 * 2 + 1}, // direction 9 is drawn as 4
      {3, 3, 0, 0, kBody + 1},             // body 3 keeps action 3
      {1, 7, 0, 2, 0},                     // frame beyond the two loaded
      {1, 7, 0, -1, 0},
      {10, 1, 0, 0, 0}, // no such body kind
      {1, 5, 0, 0, 0},  // body 1 keeps action 5 (no entry)
  };
  for (const Case &c : cases) {
    DrawBank b;
    auto parts = Parts(65534, 0, 0);
    b->DrawRole(100, 200, nullptr, c.kind, c.action, c.direction, c.frame, parts, b.pic, 0, 0, 0, 0, 0, 0);
    if (c.colour)
      EXPECT_TRUE(Find(b.pic, static_cast<uint16_t>(c.colour))) << c.kind << " " << c.action;
    else
      EXPECT_EQ(Find(b.pic, 0xFFFF), (Spot{0, 0})) << c.kind << " " << c.action;
    bool untouched = true;
    if (!c.colour)
      for (int32_t y = 0; y < 400 && untouched; ++y)
        for (int32_t x = 0; x < 400; ++x)
          untouched &= b.pic.At(x, y) == 0xFFFF;
    EXPECT_TRUE(untouched) << c.kind << " " << c.action;
  }
}

TEST(RoleDraw, ColourNumbersBeyondTheVariantsDrawNoPart) {
  DrawBank b;
  auto parts = Parts(602, 0, 0);
  b->DrawRole(100, 200, nullptr, 1, 1, 0, 0, parts, b.pic, 0, 0, 0, 1, 0, 0);
  EXPECT_TRUE(Find(b.pic, kBody + 1)); // the body shows, the part does not
}

TEST(RoleDraw, ShadowSwitchesAndMarks) {
  {
    DrawBank b; // shadowOn 2: no shadow at full size, a shadow reduced
    auto parts = Parts(65534, 0, 0);
    b->DrawRole(101, 200, nullptr, 1, 1, 0, 0, parts, b.pic, 0, 1, 2, 0, 0, 0);
    EXPECT_FALSE(Find(b.pic, kShadow + 1));
    b->DrawRole(101, 200, nullptr, 1, 1, 0, 0, parts, b.pic, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(Find(b.pic, kShadow + 1)); // shadowOn 1: the checkerboard shadow
    b.Clear();
    // Reduced, a 2 x 2 frame keeps one pixel; at an odd position it shows.
    b->DrawRoleReduced(101, 200, nullptr, 1, 1, 0, 0, parts, b.pic, 0, 1, 2, 0, 0, 0);
    EXPECT_EQ(Find(b.pic, kShadow + 1), (Spot{101, 200 - 42}));
  }
  {
    DrawBank b; // only the mark of kind 4
    auto parts = Parts(65534, 0, 0);
    b->DrawRole(100, 200, nullptr, 4, 1, 0, 0, parts, b.pic, 0, 1, 1, 0, 4, 0);
    EXPECT_EQ(Find(b.pic, kMark + 1), (Spot{100, 200 - 56 + 9 + 51}));
  }
  {
    // Mark kind 2 follows the y offset of the character's own body frame,
    // even when another set sits in cache slot 0.
    DrawBank b;
    auto parts = Parts(65534, 0, 0);
    int32_t slot;
    b->LoadBodySet(1, 1, 0, 0, slot);
    ASSERT_EQ(slot, 0);
    b->DrawRole(100, 300, nullptr, 130, 1, 0, 0, parts, b.pic, 0, 1, 1, 0, 2, 0);
    EXPECT_EQ(Find(b.pic, kMark + 0x100 + 1), (Spot{100, 300 - 56 + 10 - 10 + 15}));
  }
}

TEST(RoleDraw, FigureBodiesAreDrawnAsFigures) {
  DrawBank b;
  auto parts = Parts(65534, 0, 0);
  // Body 11 is figure 10598, action 7 becomes stand (2), the tint is dropped.
  b->DrawRole(100, 200, nullptr, 11, 7, 0, 0, parts, b.pic, 3, 0, 0, 0, 0, 0);
  EXPECT_TRUE(Find(b.pic, kFigure + 0x300 + 1));
}

TEST(RoleDraw, ToSurfaceClipsEachLayer) {
  DrawBank b;
  TDirectDrawSurface surface(400, 400);
  surface.Fill(0xFFFF);
  auto parts = Parts(65534, 0, 0);
  b->DrawRoleToSurface(100, 200, 1, 1, 0, 0, parts, surface, TRect{0, 0, 0, 0}, 0, 0);
  EXPECT_EQ(surface.Pixel(100, 144), kBody + 1);
  surface.Fill(0xFFFF);
  b->DrawRoleToSurface(100, 200, 1, 1, 0, 0, parts, surface, TRect{0, 0, 101, 400}, 0, 0);
  EXPECT_EQ(surface.Pixel(100, 144), kBody + 1);
  EXPECT_EQ(surface.Pixel(101, 144), 0xFFFF);
  surface.Fill(0xFFFF);
  b->DrawRoleToSurface(100, 200, 1, 1, 0, 0, parts, surface, TRect{0, 0, 50, 50}, 0, 0);
  EXPECT_EQ(surface.Pixel(100, 144), 0xFFFF);
}

TEST(FigureDraw, FrameIndexes) {
  struct Case {
    int32_t id, action, counter, frame;
  } cases[] = {{10001, 3, 37, 17}, {10001, 1, 37, 5}, {10674, 3, 12, 1}, {44093, 2, 13, 3},
               {41051, 1, 15, 5},  {20712, 1, 13, 1}, {10002, 3, 37, 5}};
  for (const Case &c : cases)
    EXPECT_EQ(FigureFrameIndex(c.id, c.action, c.counter), c.frame) << c.id;
}

TEST(FigureDraw, PlacementShadowsAndFallbacks) {
  struct Case {
    const char *what;
    int32_t id, action, direction, counter;
    uint8_t marksOn;
    uint16_t colour;
    Spot at;
  } cases[] = {
      {"shadow", 10005, 1, 0, 0, 1, kGround + 1, {96, 139}},
      {"figure over its shadow", 10005, 1, 0, 0, 1, kFigure + 1, {100, 148}},
      {"act sheet", 10001, 3, 0, 37, 0, kFigure + 0x200 + 1 + 17, {100, 148}},
      {"missing act: walk, counter mod 8", 10007, 3, 0, 13, 0, kFigure + 0x800 + 1 + 5, {100, 148}},
      {"missing act and walk: stand", 10006, 3, 0, 1, 0, kFigure + 0x100 + 1 + 1, {100, 148}},
      {"single picture", 41001, 1, 3, 5, 1, kFigure + 0x400 + 1, {110, 158}},
      {"figure set of id x 10 + 1", 42001, 1, 0, 0, 0, kFigure + 0x500 + 1, {100, 148}},
      {"direction turned back", 10700, 1, 0, 0, 0, kFigure + 0x600 + 1 + 7 * 2, {100, 148}},
      {"no shadow class: 16 higher", 41500, 1, 0, 0, 1, kFigure + 0x700 + 1, {100, 132}},
  };
  for (const Case &c : cases) {
    DrawBank b;
    b->DrawFigure(100, 200, nullptr, c.id, c.action, c.direction, c.counter, b.pic, 0, 0, 1, c.marksOn, 0, 7);
    auto at = Find(b.pic, c.colour);
    ASSERT_TRUE(at) << c.what;
    // The shadow is a checkerboard: its first visible pixel may be one right.
    if (c.colour == kGround + 1)
      EXPECT_TRUE(*at == c.at || *at == (Spot{c.at.x + 1, c.at.y})) << c.what;
    else
      EXPECT_EQ(*at, c.at) << c.what;
  }
}

TEST(FigureDraw, SpecialShadowsAndMarks) {
  struct Case {
    const char *what;
    bool reduced;
    int32_t id, direction;
    uint8_t markKind;
    uint16_t colour;
    Spot at;
    bool checker; // the first visible pixel may lie one to the right
  } cases[] = {
      {"10787 walking: moved up, its own shadow offset", false, 10787, 0, 0, kFigure + 0x900 + 1, {100, 112}, false},
      {"10787 shadow", false, 10787, 0, 0, kGround + 1, {96, 164}, true},
      {"carrier shadow by direction", false, 20484, 2, 0, kGround + 0x100 + 1, {81, 200 - 51 - 15}, true},
      {"carrier itself", false, 20484, 2, 0, kFigure + 0xA00 + 1 + 2 * 2, {100, 200 - 52 - 20}, false},
      {"reduced mark at full size", true, 10005, 0, 1, kMark + 1, {100, 196 + 20}, false},
      {"reduced figure over a mark", true, 10005, 0, 1, kFigure + 1, {100, 196 - 39}, false},
      {"reduced figure over its shadow", true, 10005, 0, 0, kFigure + 1, {100, 196 - 8 - 39}, false},
  };
  for (const Case &c : cases) {
    DrawBank b;
    if (c.reduced)
      b->DrawFigureReduced(100, 200, nullptr, c.id, 1, c.direction, 0, b.pic, 0, 0, 1, 1, c.markKind, 0);
    else
      b->DrawFigure(100, 200, nullptr, c.id, 1, c.direction, 0, b.pic, 0, 0, 1, 1, c.markKind, 0);
    auto at = Find(b.pic, c.colour);
    ASSERT_TRUE(at) << c.what;
    if (c.checker)
      EXPECT_TRUE(*at == c.at || *at == (Spot{c.at.x + 1, c.at.y})) << c.what << " " << at->x << "," << at->y;
    else
      EXPECT_EQ(*at, c.at) << c.what << " " << at->x << "," << at->y;
  }
}

// A ship's shadow is its own sheet, checkered where the body does not
// cover it. Without that sheet the shadow falls back to the body's own
// frame at the body's place, all drawn over by the body: the ship shows
// its body alone, as with no shadow layer at all.
TEST(FigureDraw, ShipShadowSheets) {
  DrawBank own;
  own->DrawFigure(100, 200, nullptr, 20601, 1, 0, 0, own.pic, 0, 0, 1, 1, 0, 0);
  EXPECT_TRUE(Find(own.pic, kGround + 0x200 + 1)) << "the shadow sheet";
  EXPECT_TRUE(Find(own.pic, kFigure + 0xB00 + 1)) << "the body";
  DrawBank fallback, alone;
  fallback->DrawFigure(100, 200, nullptr, 20602, 1, 0, 0, fallback.pic, 0, 0, 1, 1, 0, 0);
  alone->DrawFigure(100, 200, nullptr, 20602, 1, 0, 0, alone.pic, 0, 0, 1, 0, 0, 0); // no shadow layer
  EXPECT_TRUE(Find(fallback.pic, kFigure + 0xC00 + 1));
  for (int32_t y = 0; y < 400; ++y)
    for (int32_t x = 0; x < 400; ++x)
      ASSERT_EQ(fallback.pic.At(x, y), alone.pic.At(x, y)) << x << "," << y;
}

TEST(FigureDraw, ActionsOutsideTheCallersRangeDrawNothing) {
  DrawBank b;
  b->DrawFigure(100, 200, nullptr, 10005, 4, 0, 0, b.pic, 0, 0, 1, 1, 0, 0);
  b->DrawFigureReduced(100, 200, nullptr, 10005, 0, 0, 0, b.pic, 0, 0, 1, 1, 0, 0);
  b->DrawFigureGhostReduced(100, 200, nullptr, 10005, 7, 0, 0, b.pic, 0, 1, 1);
  b->DrawFigure(100, 200, nullptr, 10005, 1, 0, -3, b.pic, 0, 0, 1, 0, 0, 0); // negative counter
  EXPECT_FALSE(Find(b.pic, kFigure + 1));
  EXPECT_FALSE(Find(b.pic, kGround + 1));
}

TEST(FigureDraw, ReducedFormsAndSurface) {
  DrawBank b;
  // The reduced frame drawer applies the placement once more: 41001 moves by
  // (7, 7) twice. Base: y - 4, then - 39.
  b->DrawFigureReduced(100, 200, nullptr, 41001, 1, 0, 0, b.pic, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(Find(b.pic, kFigure + 0x400 + 1), (Spot{114, 200 - 4 - 39 + 14}));
  b.Clear();
  b->DrawFigureGhostReduced(100, 200, nullptr, 10005, 1, 0, 0, b.pic, 0, 1, 1);
  EXPECT_TRUE(Find(b.pic, kGround + 1));
  b.Clear();
  TDirectDrawSurface surface(400, 400);
  surface.Fill(0xFFFF);
  b->DrawFigureToSurface(100, 200, 10005, 1, 0, 0, surface, TRect{}, 0);
  EXPECT_EQ(surface.Pixel(100, 148), kFigure + 1);
  surface.Fill(0xFFFF);
  b->DrawFigureToSurface(100, 200, 10005, 1, 0, 0, surface, TRect{0, 0, 10, 10}, 0);
  EXPECT_EQ(surface.Pixel(100, 148), 0xFFFF);
}

TEST(FigureDraw, AdjustFigureRules) {
  struct Case {
    int32_t id, action, direction, counter;
    bool full;
    int32_t dx, dy, id2, action2, direction2, counter2;
    bool result;
  } cases[] = {
      {20501, 1, 3, 5, true, 0, 56, 20501, 1, 3, 5, false},
      {20501, 1, 3, 5, false, 0, 42, 20501, 1, 3, 5, false},   // scaled by 3/4
      {41002, 1, 3, 5, false, 0, -7, 41002, 4, 0, 0, true},    // -7.5 truncates toward zero
      {41051, 2, 5, 4, true, 2, -10, 41051, 3, 0, 9, true},    // stand: first pair, frame 9
      {41051, 1, 5, 4, false, -45, -13, 41051, 3, 0, 9, true}, // not scaled
      {41391, 1, 5, 4, true, -165, -240, 41391, 3, 0, 9, true},
      {41391, 3, 5, 4, true, -105, -220, 41391, 3, 0, 4, true},
      {44061, 3, 5, 7, true, -120, -120, 44061, 3, 0, 7, true},
      {44016, 1, 5, 7, true, 0, 0, 44016, 3, 0, 9, true},
      {20603, 1, 5, 7, true, 0, 0, 20603, 1, 5, 3, false},
      {41076, 1, 5, 27, true, 0, 0, 41076, 3, 0, 7, false},
      {41193, 1, 5, 2, false, 0, 51, 41193, 3, 0, 2, false},
      {42002, 1, 5, 2, true, 0, 0, 420021, 4, 0, 0, true},
      {42005, 3, 5, 13, true, 0, 0, 42005, 1, 0, 1, false},
      {42020, 3, 5, 13, true, 0, 0, 42020, 1, 0, 1, false},
      {66003, 1, 5, 13, true, 0, 0, 66003, 4, 0, 0, false},
      {10001, 1, 5, 13, true, 0, 0, 10001, 1, 5, 13, false},
  };
  for (const Case &c : cases) {
    int32_t x = 0, y = 0, id = c.id, action = c.action, direction = c.direction, counter = c.counter;
    const bool r = AdjustFigure(x, y, id, action, direction, counter, c.full);
    EXPECT_EQ(r, c.result) << c.id;
    EXPECT_EQ((std::array<int32_t, 6>{x, y, id, action, direction, counter}),
              (std::array<int32_t, 6>{c.dx, c.dy, c.id2, c.action2, c.direction2, c.counter2}))
        << c.id << " action " << c.action;
  }
}
