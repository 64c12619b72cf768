// One frame of a field battle with 40 fighters (20 players, 20 NPC
// fighters, all acting): the state's frame (logic step, gauges, animation,
// view) alone, and with the battle screen drawn as a player sees it, against
// a plain copy of the screen's pixels (BM_FrameCopy, which scripts/bench
// divides by). The fighters are the sample's: the players men and women of
// the sample people's bodies (bench/sample_people.h), the NPC fighters the
// wild dogs, bandits, wolves, bandit chiefs, snakes and bears of the sample
// NPC table with their figures, each with its name in the game's fonts,
// life and action gauges and floating numbers. Before it is timed, the
// drawn frame is checked to hold the fighters' figures: without the sprite
// bank the same frame shows only their foot shadows, gauges and names.
// With LANYU_BENCH_DUMP naming a file, the measured frame is written there
// as a PNG for a look.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/tro.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "net/zu_commute.h"
#include "paint_bench.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "sample_people.h"

using namespace zu;

namespace {

double gNow = 45000.25;

// The sample NPC table's fighting kinds (100 to 105) with their names and
// the figures the table gives them (tools/mkdata's NPC figures).
struct WildKind {
  uint16_t type;
  uint16_t figure;
  const char *name;
};
constexpr WildKind kWild[] = {{100, 10031, "野狗"},     {101, 10032, "山贼"}, {102, 10033, "野狼"},
                              {103, 10034, "土匪头目"}, {104, 10035, "毒蛇"}, {105, 10036, "黑熊"}};

// The sample data with its fonts, which the names are written in, and the
// sample people's sprite bank.
class BattleData : public bench_paint::PaintBench {
public:
  BattleData() : PaintBench("battle") {
    sample = OpenSamplePictures();
    StartDrawing();
    mainrole = bench_people::SamplePeopleBank();
  }
  ~BattleData() { mainrole.reset(); }
  bool sample = false;
};

struct Battle {
  Battle() {
    SetBattleClock([] { return gNow; });
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_Commute->connected = true;
    RO = std::make_unique<TRO>();
    RO->MusicOff = 1;
    RO->WarKind = 1;
    RO->EnterBattle();
    TRO_Fight &f = *RO_Fight;
    f.MapWidth = 1600;
    f.MapHeight = 1200;
    f.ComputeCellPositions();
    for (int r = 0; r <= f.GridMax; ++r)
      for (int c = 0; c <= f.GridMax; ++c)
        f.Ground(r, c).Walkable = 1;
    // The players below, the wild ones up and to the left of them, as the
    // sample gateway places them; the role ids are the sample's (the own
    // fighter 10001), an NPC fighter's id its slot and type.
    for (int i = 0; i < 20; ++i) {
      Human &p = f.Players[i];
      Place(p, bench_people::CrowdRoleId(i - 1), 1, static_cast<uint8_t>(40 + i % 5), static_cast<uint8_t>(36 + i / 5));
      p.FigureCode = i % 2 == 0 ? 1 : 128;
      p.Name = i == 0 ? "少侠" : "行者" + std::to_string(i);
      const WildKind &w = kWild[i % 6];
      Human &n = f.Npcs[i];
      Place(n, 100000000 + 100000 * i + w.type, 2, static_cast<uint8_t>(32 + i % 5), static_cast<uint8_t>(34 + i / 5));
      n.TypeId = w.type;
      n.LookCode = w.figure;
      n.Name = w.name;
    }
    for (int i = 0; i < 20; ++i) {
      f.Players[i].Facing =
          TRO_Fight::DirectionBetween(f.Players[i].PosX, f.Players[i].PosY, f.Npcs[i].PosX, f.Npcs[i].PosY, 0);
      f.Npcs[i].Facing =
          TRO_Fight::DirectionBetween(f.Npcs[i].PosX, f.Npcs[i].PosY, f.Players[i].PosX, f.Players[i].PosY, 0);
    }
    f.RecountFighters();
    f.RebuildFighterList();
    f.SceneReady = 1;
    RO->SceneLoaded = 1;
    RO->DrawGroundPicture();
    f.CenterViewOn(f.Players[0].PosX, f.Players[0].PosY);
  }
  ~Battle() {
    RO_Fight.reset();
    RO.reset();
    zu_Commute.reset();
    SetBattleClock(nullptr);
  }
  Battle(const Battle &) = delete;
  Battle &operator=(const Battle &) = delete;

  static void Place(Human &h, int32_t id, uint8_t camp, uint8_t row, uint8_t col) {
    TRO_Fight &f = *RO_Fight;
    h.Present = 1;
    h.FighterId = h.TypeId = id;
    h.Camp = camp;
    h.CellY = row;
    h.CellX = col;
    h.Life = h.MaxLife = 500;
    h.Standing = 1;
    h.ActionInterval = 40;
    h.PosX = h.DestX = f.StandX(row, col);
    h.PosY = h.DestY = f.StandY(row, col);
    h.ActionPhase = 1;
    h.Action = 3;
    h.TrailCounter = 1;
    h.FloatText1 = "123";
    h.FloatText1Counter = 1;
    if (!h.GaugeTimer)
      h.GaugeTimer = std::make_shared<TGTime>();
    f.AddCampPresence(1, row, col, camp, 0);
  }
  // Keeps every fighter busy: actions, texts and trails restart.
  static void Refresh() {
    TRO_Fight &f = *RO_Fight;
    for (int i = 0; i < 20; ++i)
      for (Human *h : {&f.Players[i], &f.Npcs[i]}) {
        if (h->ActionPhase == 0)
          h->ActionPhase = 1, h->Action = 3;
        if (h->FloatText1Counter == 0)
          h->FloatText1 = "123", h->FloatText1Counter = 1;
        if (h->TrailCounter == 0)
          h->TrailCounter = 1;
        h->TrailValue = 7;
        h->Gauge = 0;
      }
    f.MessageSeen = 1;
  }
  void Frame(TDirectDrawSurface &screen) {
    gNow += 20.0 / 86400000.0;
    Refresh();
    benchmark::DoNotOptimize(RO->TickBattle());
    RO->DrawBattle(screen);
  }
};

// The fighters whose feet stand on the screen.
int32_t FightersInView() {
  int32_t shown = 0, x = 0, y = 0;
  for (int32_t k = 0; k < RO_Fight->PlayerCount + RO_Fight->NpcCount; ++k)
    shown += RO->FighterFeet(k, x, y) && x >= 0 && x < 800 && y >= 0 && y < 565;
  return shown;
}

void BM_BattleStateFrame(benchmark::State &state) {
  Battle battle;
  for (auto _ : state) {
    gNow += 20.0 / 86400000.0;
    Battle::Refresh();
    benchmark::DoNotOptimize(RO_Fight->RunFrame());
  }
}
BENCHMARK(BM_BattleStateFrame);

void BM_BattleFrameDrawn(benchmark::State &state) {
  BattleData data;
  if (!data.sample || !mainrole) {
    state.SkipWithError("the sample data and people are not written (build mkdata)");
    return;
  }
  Battle battle;
  TDirectDrawSurface screen(800, 600);
  for (int i = 0; i < 10; ++i)
    battle.Frame(screen); // the figures enter the bank's caches
  // The frame as it stands, composed with the bank and without it, and
  // without the fighters' names. At least 30 of the 40 fighters stand in
  // view; their figures change some 770 pixels each (a snake less, a bear
  // more), their names in the sample's fonts some 270: the limits stand well
  // below.
  const int32_t fighters = FightersInView();
  state.counters["fighters_in_view"] = fighters;
  if (fighters < 30) {
    state.SkipWithError(("only " + std::to_string(fighters) + " fighters stand in view").c_str());
    return;
  }
  RO->ComposeBattle(screen);
  const std::vector<uint16_t> drawn = bench_check::Pixels(screen);
  std::unique_ptr<Tmainrole> aside;
  std::swap(mainrole, aside);
  RO->ComposeBattle(screen);
  std::swap(mainrole, aside);
  if (!bench_check::Holds(state, "figure", drawn, bench_check::Pixels(screen), 300LL * fighters))
    return;
  std::vector<std::string> names;
  for (int32_t k = 0; k < RO_Fight->PlayerCount + RO_Fight->NpcCount; ++k)
    names.push_back(std::exchange(RO_Fight->Fighters[k].Name, std::string()));
  RO->ComposeBattle(screen);
  for (int32_t k = 0; k < RO_Fight->PlayerCount + RO_Fight->NpcCount; ++k)
    RO_Fight->Fighters[k].Name = names[static_cast<size_t>(k)];
  if (!bench_check::Holds(state, "name", drawn, bench_check::Pixels(screen), 100LL * fighters))
    return;
  for (auto _ : state)
    battle.Frame(screen);
  if (const char *dump = std::getenv("LANYU_BENCH_DUMP"))
    WriteSurfacePng(screen, dump);
}
BENCHMARK(BM_BattleFrameDrawn);

} // namespace
