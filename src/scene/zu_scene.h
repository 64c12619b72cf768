// The scene controller of the world stage.
// TODO(Tzu_SceneCtrl): only what the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TDirectDrawSurface;

class Tzu_SceneCtrl {
public:
  // The per-frame update and the scene's drawing.
  // TODO(Tzu_SceneCtrl.Update, Tzu_SceneCtrl.Draw): everything but the field
  // battle's tick and drawing (scene kind 2).
  void Update();
  void Draw(TDirectDrawSurface &target);
  // Back to the map scene after a field battle, and the battle left.
  // TODO(Tzu_SceneCtrl.RestoreSceneAfterBattle): the scene kind from the map
  // number, the map layer, the own character's spot, its horse and the map
  // events.
  void RestoreSceneAfterBattle();
  void LeaveBattleState();

  // The scene's side of the battle-start message: the battle state takes
  // the message's values (an ordinary battle, and a battle of an event's
  // effect).
  // TODO(Tzu_SceneCtrl.SetUpFieldBattle, Tzu_SceneCtrl.SetUpEventBattle):
  // the start flag, side and opponent bytes, result mode, opponent list,
  // side records and headquarters maps; so far the war kind and the map.
  void SetUpFieldBattle(int32_t opponent, bool startFlag, uint8_t sideByte, uint8_t opponentMode, uint8_t battleKind,
                        uint8_t sideOption, uint8_t resultMode, int32_t battleValue, int32_t battleParam,
                        uint16_t objectIndex);
  void SetUpEventBattle(int32_t opponent, uint8_t zero, uint16_t effectIndex, int32_t battleParam, uint8_t sideByte,
                        uint8_t startFlag, int32_t battleValue, uint8_t battleKind, uint8_t sideOption,
                        uint8_t resultMode, uint8_t opponentMode);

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
