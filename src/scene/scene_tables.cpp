/*
 * Holds the process-wide tables of callbacks through which the scene calls code above it.
 * Accessors hand out one shared instance by reference, so what a caller stores there is seen by
 * later callers. Map layers and world stages instead keep sorted step lists, filled by the
 * Register functions and run by the Run functions.
 */
#include "scene/scene_tables.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace zu {

NpcCommandTable &NpcCommands() {
  static NpcCommandTable table;
  return table;
}

SceneFeatureLinks &FeatureLinks() {
  static SceneFeatureLinks links;
  return links;
}

DiceTableHooks &DiceTable() {
  static DiceTableHooks hooks;
  return hooks;
}

SceneBattleLinks &BattleLinks() {
  static SceneBattleLinks links;
  return links;
}

// The uint8_t index cannot pass the 256 entries, so no range check is needed.
SceneKindHooks &SceneKindTable(uint8_t kind) {
  static std::array<SceneKindHooks, 256> kinds;
  return kinds[kind];
}

namespace {

// Steps run at fixed points in the order of their keys.
struct TOrderedStep {
  int32_t order = 0;
  std::function<void()> run;
};
using TOrderedSteps = std::vector<TOrderedStep>;

// Keeps the list sorted with unique keys: 20 added to 10 and 30 goes before 30, and a highest key
// goes to the end.
void InsertOrderedStep(TOrderedSteps &steps, int32_t order, std::function<void()> run) {
  // A key registered again (a second start-up) replaces its entry.
  const auto same =
      std::find_if(steps.begin(), steps.end(), [order](const TOrderedStep &e) { return e.order == order; });
  if (same != steps.end()) {
    same->run = std::move(run);
    return;
  }
  const auto after =
      std::find_if(steps.begin(), steps.end(), [order](const TOrderedStep &e) { return e.order > order; });
  steps.insert(after, TOrderedStep{order, std::move(run)});
}

// A step must not register at the point being run: the insertion could invalidate this loop's
// iterators. Empty functions are skipped because calling one throws.
void RunOrderedSteps(const TOrderedSteps &steps) {
  for (const TOrderedStep &e : steps)
    if (e.run)
      e.run();
}

std::array<TOrderedSteps, static_cast<size_t>(MapLayer::Count)> &MapLayers() {
  static std::array<TOrderedSteps, static_cast<size_t>(MapLayer::Count)> layers;
  return layers;
}

std::array<TOrderedSteps, static_cast<size_t>(WorldStage::Count)> &WorldStages() {
  static std::array<TOrderedSteps, static_cast<size_t>(WorldStage::Count)> stages;
  return stages;
}

} // namespace

void RegisterMapLayer(MapLayer at, int32_t order, std::function<void()> run) {
  InsertOrderedStep(MapLayers()[static_cast<size_t>(at)], order, std::move(run));
}

void RunMapLayer(MapLayer at) { RunOrderedSteps(MapLayers()[static_cast<size_t>(at)]); }

void RegisterWorldStage(WorldStage at, int32_t order, std::function<void()> run) {
  InsertOrderedStep(WorldStages()[static_cast<size_t>(at)], order, std::move(run));
}

void RunWorldStage(WorldStage at) { RunOrderedSteps(WorldStages()[static_cast<size_t>(at)]); }

} // namespace zu
