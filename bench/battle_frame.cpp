// One frame of a field battle with 40 fighters (20 players, 20 NPC
// fighters, all acting): the state's frame (logic step, gauges, animation,
// view) alone, and with the battle screen drawn, against a plain copy of the
// screen's pixels (BM_FrameCopy, which scripts/bench divides by).
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/tro.h"
#include "frame_copy.h"
#include "net/zu_commute.h"
#include "platform/surface.h"

using namespace zu;

namespace {

double gNow = 45000.25;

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
    for (int i = 0; i < 20; ++i) {
      Place(f.Players[i], 1000 + i, 1, static_cast<uint8_t>(40 + i % 5), static_cast<uint8_t>(36 + i / 5));
      Place(f.Npcs[i], 100000101 + 100000 * i, 2, static_cast<uint8_t>(32 + i % 5), static_cast<uint8_t>(34 + i / 5));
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
    h.Name = "fighter";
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
};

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
  Battle battle;
  TDirectDrawSurface screen(800, 600);
  for (auto _ : state) {
    gNow += 20.0 / 86400000.0;
    Battle::Refresh();
    benchmark::DoNotOptimize(RO->TickBattle());
    RO->DrawBattle(screen);
  }
}
BENCHMARK(BM_BattleFrameDrawn);

} // namespace
