// Sprite drawing against the plain keyed blit of the same pixels: composing
// one character (body and two worn parts; caches cold and warm), drawing 200
// figures, and the scene ground scrolled by one tile column and row.
#include <benchmark/benchmark.h>

#include "frame_copy.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "shell/data/zu_itemtable.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kW = 64, kH = 96;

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
    std::vector<SpritePackageSpec> figures;
    for (int32_t id = 10001; id <= 10010; ++id)
      figures.push_back({SpriteFamily::Figure, id, {1}, "", 8, kW, kH, -32, 0});
    figures.push_back({SpriteFamily::Figure, 65005, {4}, "", 1, 48, 24, -24, 0});
    data.packages["role\\NPC.mrg"] = BuildSpritePackage(figures);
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

void BM_ComposeCharacterWarm(benchmark::State &state) {
  Tmainrole &bank = *TheBank().bank;
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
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

void BM_Draw200Figures(benchmark::State &state) {
  Tmainrole &bank = *TheBank().bank;
  Tzu_PlainPic pic;
  pic.SetSize(800, 600);
  int32_t counter = 0;
  for (auto _ : state) {
    for (int32_t i = 0; i < 200; ++i)
      bank.DrawFigure(40 + (i % 20) * 38, 100 + (i / 20) * 50, nullptr, 10001 + i % 10, 1, i % 8, counter, pic, 0, 0, 1,
                      1, 0, 0);
    ++counter;
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Draw200Figures);

void BM_PlainBlit200Figures(benchmark::State &state) {
  Tzu_PlainPic pic, figure, shadow;
  pic.SetSize(800, 600);
  figure.SetSize(kW, kH);
  figure.Fill(0x1234);
  figure.SetTransparent(true);
  shadow.SetSize(48, 24);
  shadow.Fill(0x0841);
  for (auto _ : state)
    for (int32_t i = 0; i < 200; ++i) {
      const int32_t x = 8 + (i % 20) * 38, y = 48 + (i / 20) * 50;
      pic.DrawStipple(x, y + 60, shadow);
      pic.Draw(x, y, figure, true);
    }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_PlainBlit200Figures);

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
  g->Draw(0, 0, scene);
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
  g->Draw(100, 100, scene);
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
