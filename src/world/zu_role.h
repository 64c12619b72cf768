// The own character's state as the server reports it.
// TODO(Tzu_Role): only what the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Role {
public:
  // Remembers the tool in use and the work kind it gives.
  // TODO(Tzu_Role.SelectWorkTool): the tool-to-work-kind table.
  void SelectWorkTool(int32_t toolItemId) { workTool = toolItemId; }

  int32_t id = 0;             // the own character's role id
  uint32_t points = 0;        // remaining points
  uint8_t moneyLock = 0;      // 1 while the money lock is on
  uint8_t raceRoute = 0;      // 1-4 on the race map
  uint8_t raceCheckpoint = 0; // next checkpoint, 1-75
  uint8_t raceActive = 0;
  uint8_t pendingMemorySlot = 0; // 0 when none
  int32_t workTool = 0;
  int32_t workKind = 0;
};

extern std::unique_ptr<Tzu_Role> zu_Role;

} // namespace zu
