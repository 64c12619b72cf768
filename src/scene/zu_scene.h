// The scene controller of the world stage.
// TODO(Tzu_SceneCtrl): only what the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class Tzu_SceneCtrl {
public:
  // Finishes the first queued scene effect.
  // TODO(Tzu_SceneCtrl.EndCurrentEffect): the effect queue.
  void EndCurrentEffect() { ++effectsEnded; }

  int32_t sceneKind = 0;
  uint8_t gameTableNumber = 0; // the current game table
  // The running catching game's two counters.
  uint32_t catchCounterA = 0;
  uint32_t catchCounterB = 0;
  int32_t effectsEnded = 0;
  // TODO(Tzu_SceneCtrl): set by the scene change and the scene's scripts.
  int32_t sceneNumber = 0;
  bool walkBusyA = false; // the two busy flags of the walk click
  bool walkBusyB = false;
  bool npcBusy = false; // an event, effect or script is running
  bool advancedWork = false;
  uint32_t actionStartTime = 0;
};

extern std::unique_ptr<Tzu_SceneCtrl> zu_SceneCtrl;

} // namespace zu
