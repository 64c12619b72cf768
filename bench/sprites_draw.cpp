// Sprite drawing against the plain keyed blit of the same pixels: composing
// one character (body and two worn parts; caches cold and warm), drawing 200
// figures, and the scene ground scrolled by one tile column and row.
// The 200 figures are shaped as the world's are (a person inside a
// transparent frame, over a round ground shadow); the same count of solid
// blocks, every pixel opaque, is measured beside them as the worst case.
// The bank's figures are synthetic, made to match the plain blits measured
// beside them pixel for pixel (the sample people are timed by the world
// and battle benchmarks); each draw is checked before it is timed to
// change the picture it draws on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "data/tables/zu_itemtable.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kW = 64, kH = 96;
constexpr uint16_t kShadowW = 48, kShadowH = 24;

// Whether a pixel of a kW x kH frame belongs to the standing person drawn
// in it: head, body with arms, two legs and feet; the rest (about three
// fifths of the frame) is transparent, as round a figure of the data.
bool InPerson(int32_t x, int32_t y) {
  const int32_t cx = kW / 2;
  if (y < 24)
    return (x - cx) * (x - cx) + (y - 12) * (y - 12) <= 100;
  if (y < 60)
    return std::abs(x - cx) <= 16 || (y >= 26 && y < 56 && std::abs(x - cx) <= 21);
  if (y < 92)
    return (x >= cx - 12 && x < cx - 1) || (x >= cx + 2 && x < cx + 13);
  return (x >= cx - 14 && x < cx - 1) || (x >= cx + 2 && x < cx + 15);
}
// The ground shadow: an ellipse filling its kShadowW x kShadowH frame.
bool InShadow(int32_t x, int32_t y) {
  const double ex = (x + 0.5 - kShadowW / 2.0) / (kShadowW / 2.0), ey = (y + 0.5 - kShadowH / 2.0) / (kShadowH / 2.0);
  return ex * ex + ey * ey <= 1;
}

// A figure entry of 8 directions x `frames` frames of w x h, frame k of
// direction d painted with index 1 + (d x frames + k) mod 255 where `inside`
// holds (everywhere when it is null), transparent elsewhere.
std::string ShapedEntry(int32_t frames, uint16_t w, uint16_t h, int16_t x, bool (*inside)(int32_t, int32_t)) {
  std::vector<uint16_t> palette(256);
  for (int i = 1; i < 256; ++i)
    palette[i] = static_cast<uint16_t>(0x1000 + i);
  std::vector<SpriteFrame> all;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t k = 0; k < frames; ++k) {
      SpriteFrame f = FlatFrame(x, 0, w, h, static_cast<uint8_t>(1 + (d * frames + k) % 255));
      for (int32_t py = 0; py < h; ++py)
        for (int32_t px = 0; px < w; ++px)
          if (inside && !inside(px, py))
            f.indexes[static_cast<size_t>(py * w + px)] = 0;
      all.push_back(std::move(f));
    }
  return BuildSpriteEntry(palette, all);
}

// A keyed picture of w x h painted with one colour where `inside` holds.
void PaintShape(Tzu_PlainPic &pic, uint16_t w, uint16_t h, uint16_t colour, bool (*inside)(int32_t, int32_t)) {
  pic.SetSize(w, h);
  pic.SetTransparent(true);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      pic.Row(y)[x] = inside(x, y) ? colour : 0;
}

struct Bank {
  ItemTable items;
  MemoryRoleData data;
  std::unique_ptr<Tmainrole> bank;
  Bank() {
    items.count = 2;
    items.records[1].setU16(130, 600);
    items.records[1].setShortString(460, 6, "MA0102");
    items.records[2].setU16(130, 601);
    items.records[2].setShortString(460, 6, "PA0103");
    data.items = &items;
    AddMandatoryPalettes(data);
    data.packages["role\\boy01.mrg"] = BuildSpritePackage({{SpriteFamily::Body, 1, {1}, "", 8, kW, kH, -32, 0},
                                                           {SpriteFamily::Part, 1, {1}, "MA01", 8, kW, kH, -32, 0},
                                                           {SpriteFamily::Part, 1, {1}, "PA01", 8, kW, kH, -32, 0}});
    // Figures 10001..10010 shaped, 10011..10020 solid blocks; the shadow
    // 65005 round.
    std::vector<MrgEntry> figures;
    for (int32_t id = 10001; id <= 10020; ++id)
      figures.push_back(
          {Tmainrole::FigureEntryName(id, 1), ShapedEntry(8, kW, kH, -32, id <= 10010 ? InPerson : nullptr)});
    figures.push_back({Tmainrole::FigureEntryName(65005, 4), ShapedEntry(1, kShadowW, kShadowH, -24, InShadow)});
    data.packages["role\\NPC.mrg"] = BuildMrgPackage(std::move(figures));
    bank = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    bank->SetBudgets(10 << 20, 10 << 20, 10 << 20);
  }
};

Bank &TheBank() {
  static Bank b;
  return b;
}

void Compose(Tmainrole &bank, Tzu_PlainPic &pic, int32_t frame) {
  std::array<uint16_t, 3> parts{600, 601, 0};
  bank.DrawRole(400, 300, nullptr, 1, 1, 3, frame, parts, pic, 0, 0, 1, 1, 0, 0);
}

// Fails the benchmark unless `draw` changes at least `least` pixels of a
// picture of one colour: a bank or ground that composes nothing would time
// an empty draw.
template <typename Draw> bool Draws(benchmark::State &state, Tzu_PlainPic &pic, int64_t least, Draw draw) {
  pic.Fill(0x2104);
  const std::vector<uint16_t> plain = bench_check::Pixels(pic);
  draw();
  return bench_check::Holds(state, "drawn", bench_check::Pixels(pic), plain, least);
}

void BM_ComposeCharacterWarm(benchmark::State &state) {
  Tmainrole &bank = *TheBank().bank;
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
  // The body and its two worn parts cover their 64 x 96 frame.
  if (!Draws(state, pic, kW * kH, [&] { Compose(bank, pic, 0); }))
    return;
  int32_t frame = 0;
  for (auto _ : state)
    Compose(bank, pic, frame++ & 7);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeCharacterWarm);

void BM_ComposeCharacterCold(benchmark::State &state) {
  Tmainrole &bank = *TheBank().bank;
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
  if (!Draws(state, pic, kW * kH, [&] { Compose(bank, pic, 0); }))
    return;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t s = 0; s < 400; ++s)
      bank.FreeBodySlot(s);
    for (int32_t s = 0; s < 300; ++s)
      bank.FreePartSlot(s);
    state.ResumeTiming();
    Compose(bank, pic, 0);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComposeCharacterCold);

// The same three layers as ready 16-bit pictures, keyed.
void BM_PlainBlitThreeLayers(benchmark::State &state) {
  Tzu_PlainPic pic, layer;
  pic.SetSize(800, 600);
  layer.SetSize(kW, kH);
  layer.Fill(0x1234);
  layer.SetTransparent(true);
  for (auto _ : state)
    for (int k = 0; k < 3; ++k)
      pic.Draw(368, 244, layer, true);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainBlitThreeLayers);

// 200 figures of the ten ids from `first`, each over its ground shadow.
void Draw200(benchmark::State &state, int32_t first) {
  Tmainrole &bank = *TheBank().bank;
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
  int32_t counter = 0;
  const auto draw = [&] {
    for (int32_t i = 0; i < 200; ++i)
      bank.DrawFigure(40 + (i % 20) * 38, 100 + (i / 20) * 50, nullptr, first + i % 10, 1, i % 8, counter, pic, 0, 0, 1,
                      1, 0, 0);
  };
  // Together the 200 and their shadows change some 360,000 pixels (the
  // solid ones 435,000); a bank without the figures would change none.
  if (!Draws(state, pic, 100000, draw))
    return;
  for (auto _ : state) {
    draw();
    ++counter;
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_Draw200Figures(benchmark::State &state) { Draw200(state, 10001); }
BENCHMARK(BM_Draw200Figures);

void BM_Draw200SolidFigures(benchmark::State &state) { Draw200(state, 10011); }
BENCHMARK(BM_Draw200SolidFigures);

// The same pixels as ready 16-bit pictures: the shadow stippled, the figure
// keyed over it.
void PlainBlit200(benchmark::State &state, Tzu_PlainPic &figure, Tzu_PlainPic &shadow) {
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
  for (auto _ : state)
    for (int32_t i = 0; i < 200; ++i) {
      const int32_t x = 8 + (i % 20) * 38, y = 48 + (i / 20) * 50;
      pic.DrawStipple(x, y + 60, shadow);
      pic.Draw(x, y, figure, true);
    }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_PlainBlit200Figures(benchmark::State &state) {
  Tzu_PlainPic figure, shadow;
  PaintShape(figure, kW, kH, 0x1234, InPerson);
  PaintShape(shadow, kShadowW, kShadowH, 0x0841, InShadow);
  PlainBlit200(state, figure, shadow);
}
BENCHMARK(BM_PlainBlit200Figures);

void BM_PlainBlit200SolidFigures(benchmark::State &state) {
  Tzu_PlainPic figure, shadow;
  figure.SetSize(kW, kH);
  figure.Fill(0x1234);
  figure.SetTransparent(true);
  shadow.SetSize(kShadowW, kShadowH);
  shadow.Fill(0x0841);
  PlainBlit200(state, figure, shadow);
}
BENCHMARK(BM_PlainBlit200SolidFigures);

uint32_t GroundColour(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; }

std::unique_ptr<TGroundHandle> MakeGround() {
  std::vector<std::unique_ptr<Tzu_MrgFile>> p(TGroundHandle::kPackageCount);
  p[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"ground", BuildJpeg(2560, 1920, false, GroundColour, 85)}}));
  auto g = std::make_unique<TGroundHandle>(std::move(p));
  g->OpenGround("ground");
  return g;
}

// Each step moves the view one tile right and one tile down (a column and a
// row decoded), back to the corner at the picture's end.
void BM_GroundScrollTileRowAndColumn(benchmark::State &state) {
  auto g = MakeGround();
  Tzu_PlainPic scene;
  scene.SetSize(800, 600);
  int32_t step = 0;
  // The ground covers the view.
  if (!Draws(state, scene, 800 * 600 * 9 / 10, [&] { g->Draw(0, 0, scene); }))
    return;
  for (auto _ : state) {
    step = (step + 1) % 16;
    g->Draw(step * 64, step * 64, scene);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroundScrollTileRowAndColumn);

void BM_GroundStill(benchmark::State &state) {
  auto g = MakeGround();
  Tzu_PlainPic scene;
  scene.SetSize(800, 600);
  if (!Draws(state, scene, 800 * 600 * 9 / 10, [&] { g->Draw(100, 100, scene); }))
    return;
  for (auto _ : state)
    g->Draw(100, 100, scene);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroundStill);

// The plain copy of the same 14 x 10 tiles.
void BM_GroundPlainBlit(benchmark::State &state) {
  Tzu_PlainPic scene, tile;
  scene.SetSize(800, 600);
  tile.SetSize(64, 64);
  tile.Fill(0x4321);
  for (auto _ : state)
    for (int32_t i = 0; i < 14; ++i)
      for (int32_t j = 0; j < 10; ++j)
        scene.Draw(i * 64 - 36, j * 64 - 36, tile, false);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroundPlainBlit);

} // namespace
