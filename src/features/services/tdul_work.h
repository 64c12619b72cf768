// Gathering work zones: the tree, fishing-water and mine zones of the maps
// with their states, the twenty farm plots of the farm scenes, and the
// gathering cycle (the start, the periodic work steps, tilling, stopping and
// the local growth of the plots).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "base/checked_array.h"

namespace zu {

// One farm plot.
struct RDul_FarmPlot {
  int32_t OwnerId = 0;   // who sowed it; children carry ids above 30,000,000
  uint16_t SeedId = 0;   // 0 = empty plot
  uint8_t Stage = 0;     // 0 nothing growing, 1 just sown; local growth ends after 5
  int32_t StageTime = 0; // ms in the current stage; 0 keeps stage 1 from growing
};

// A zone rectangle in map pixels: left <= x < right and top <= y < bottom.
struct TWorkRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Contains(int32_t x, int32_t y) const { return Left <= x && x < Right && Top <= y && y < Bottom; }
};

class TDul_Work {
public:
  static constexpr int32_t kTreeZones = 57, kWaterZones = 53, kMineZones = 60, kPlots = 20;

  TDul_Work();

  uint32_t WorkStart = 0;  // clock at the start of the work period; 0 not started
  uint32_t GrowthLast = 0; // clock of the last growth tick
  uint32_t WorkCarry = 0;  // ms carried into the next work period
  uint32_t GrowthCarry = 0;
  int32_t GroundKind = -1; // at the last work click: -1 none, 1 trees, 2 water, 3 mine, 4 farm plot
  int32_t WorkZone = -1;   // the zone (kinds 1..3) or farm plot (kind 4) worked; 0 none
  uint8_t WorkKind = 0;    // kind of the running work, 0 none
  CheckedArray<TWorkRect, 1, kTreeZones> TreeZones;
  CheckedArray<TWorkRect, 1, kWaterZones> WaterZones;
  CheckedArray<TWorkRect, 1, kMineZones> MineZones;
  CheckedArray<uint8_t, 1, kTreeZones> TreeStates{};   // 1 the resource is there, 0 worked out
  CheckedArray<uint8_t, 1, kWaterZones> WaterStates{}; // likewise
  CheckedArray<uint8_t, 1, kMineZones> MineStates{};   // likewise
  CheckedArray<RDul_FarmPlot, 1, kPlots> Plots;
  // Mine zone 59 may be worked without the skill condition: set when a
  // resumed mining activity starts again after the scene is ready, never
  // cleared.
  uint8_t DeepMineAllowed = 0;
  // The advanced work resumed after a new login: its gathering kind (1 or
  // 2), the three material entries it brought back, its work item or work
  // byte and the tool byte.
  struct TMaterial {
    uint16_t a = 0, b = 0;
    uint8_t c = 0;
  };
  uint8_t GatheringKind = 0;
  std::array<TMaterial, 3> Materials{};
  uint16_t WorkItem = 0;
  uint8_t WorkByte = 0;
  uint8_t ToolByte = 0;
  // The gathering's active flag: set when the work tool's pick is taken up
  // again, cleared when a press ends the work; while it is set the own
  // character's states 3..5 check the porter's goods.
  uint8_t Active = 0;
  // A gathering command waiting for its spot; a cancelled children's work
  // pick clears it.
  uint8_t Pending = 0;

  // ---- zones ----
  // The zone of a kind (1 trees, 2 waters, 3 mines) holding the map point
  // among the zones of the own scene; kind 4 gives the farm plot 1..20 (the
  // automatic work's plot while it runs, else the one under the mouse); -1
  // when none.
  int32_t FindWorkZone(int32_t mapX, int32_t mapY, int32_t kind) const;
  // The zone's state (1 when value is not 0); a value of 0 also ends the
  // work pick (cursor, own work phase, ground renderer's detection).
  void SetZoneState(uint8_t kind, uint8_t zone, uint16_t value);
  // The zone's state, 0 for a zone outside the kind's table.
  uint8_t ZoneState(int32_t kind, int32_t zone) const;
  // The kind of work a held item does: 1 chop, 2 fish, 3 mine, 4 sow, 5 till.
  static uint8_t ToolKind(uint16_t itemId);
  // The own character has the energy to work.
  static bool HasEnergy();
  // Whether a farm plot is in use (somebody sowed it).
  bool PlotInUse(int32_t plot) const;

  // ---- the work cycle (tool: the held item's id, value word, quality) ----
  // True when a start request went out.
  bool StartWork(int32_t mapX, int32_t mapY, uint16_t tool, uint16_t value, uint8_t quality);
  void WorkTick(uint16_t tool, uint16_t value, uint8_t quality);
  void FarmWorkTick(uint16_t tool, uint16_t value, uint8_t quality);
  void FinishFarmWork(uint16_t tool, uint16_t value, uint8_t quality);
  // Request 92 for a plot: action 1 tilling started, 2 finished.
  void SendFarmAction(uint8_t plot, uint8_t action, uint16_t tool, uint16_t value, uint8_t quality);
  // Request 91: a seed sown on a plot.
  void SendSow(uint8_t plot, uint16_t seedId);
  void StopWork();
  void ResetWork();

  // ---- farm plots ----
  // Grows every sown plot but the worked one by the time since the last
  // tick: one elapsed value for all plots of a frame.
  void GrowthTick();
  void SowPlot(int32_t playerId, uint8_t plot, uint16_t seedId);
  void MarkPlotFlag(int32_t playerId, uint8_t plot);
  void SetPlotState(uint8_t plot, uint8_t stage);
  void SetPlotFromList(uint8_t plot, uint8_t stage, uint16_t seedId, uint8_t seconds);
  // A work step's goods (count 0: a failed step) and the base life skill's
  // level and experience.
  void ApplyWorkResult(uint16_t itemId, uint8_t count, uint8_t skill, uint8_t level, int32_t experience);

private:
  void SendGather(uint8_t subCode, uint8_t kind, int32_t zone, uint16_t tool, uint16_t value, uint8_t quality);
  // Cursor shape 0, the own work phase 0 and the work pick off.
  static void EndWorkPick();
};

extern std::unique_ptr<TDul_Work> Dul_Work;

// The system line of a failed chopping (1), fishing (2) or digging (3)
// step, whether of a base or an advanced life skill; none for other kinds.
const char *GatherFailureLine(uint8_t workKind);

struct GuiGameHooks;
// Lets the cursor and the mouse routing reach the gathering's flags.
void BindWorkHooks(GuiGameHooks &h);

} // namespace zu
