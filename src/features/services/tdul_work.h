// Gathering work zones: the farm plots, fishing, mining and woodcutting
// spots of the map and the start of one work step on them.
// TODO(TDul_Work): only the calls the own character's work tools make; the
// zones of the map and their work steps belong to the life-skill services.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TDul_Work {
public:
  // Mine zone 59 may be worked without the skill condition: set when a
  // resumed mining activity starts again after the scene is ready, never
  // cleared.
  uint8_t DeepMineAllowed = 0;
  // The zone of a kind (4 farm plots, 1..20) at a map point; -1 when none.
  // TODO(TDul_Work.FindWorkZone): the zones of the map.
  int32_t FindWorkZone(int32_t kind, int32_t mapX, int32_t mapY) const {
    (void)kind, (void)mapX, (void)mapY;
    return -1;
  }
  // Whether a farm plot is in use (its record's first word is not 0).
  bool PlotInUse(int32_t plot) const {
    (void)plot;
    return false;
  }
  // Starts one work step at a map point with the tool in hand; false when
  // the step cannot start.
  // TODO(TDul_Work.StartWork): the work step and its request; until then no
  // step starts.
  bool StartWork(int32_t mapX, int32_t mapY, uint8_t extra, uint16_t value, uint16_t tool) {
    (void)mapX, (void)mapY, (void)extra, (void)value, (void)tool;
    return false;
  }
};

extern std::unique_ptr<TDul_Work> Dul_Work;

} // namespace zu
