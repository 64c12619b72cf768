// What the scene hands the battle: the record the start-battle request is
// built from, and the start values, rules, kind and map of a fight the
// battle-start message set up. The scene fills them through its battle
// links (scene/scene_tables.h); the battle keeps them and fights by them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

// The record the start-battle request is built from; the scene controller
// fills it before a battle is asked for.
struct TBattleRequest {
  uint8_t RequestKind = 0;
  uint8_t GroundSource = 0; // 4 ground code, 1 scene area, 5 headquarters scene, 3 event map, 8 sea
  uint8_t TargetSide = 0;   // 0: the target is an NPC
  uint8_t Option5 = 0;
  uint8_t Option6 = 0;
  uint8_t Option7 = 0;
  int32_t GroundValue = 0;
  int32_t Seed = 0;
};

// The battle's rules, filled from the battle-start data (0 = not used).
struct BattleRules {
  uint8_t LoseOnOwnFall = 0;
  uint16_t LoseNpcType = 0;
  uint16_t LoseAfterSeconds = 0;
  uint8_t LoseCellX = 0, LoseCellY = 0;
  uint16_t LoseLifeType = 0;
  int32_t LoseLifeAtMost = 0;
  uint8_t WinOnElimination = 0;
  uint16_t WinNpcType = 0;
  uint16_t WinAfterSeconds = 0;
  uint8_t WinCellX = 0, WinCellY = 0;
  uint16_t WinLifeType = 0;
  int32_t WinLifeAtMost = 0;
};

// What the scene hands over when the battle starts (message 209); the
// battle kind and value are the fight's WarKind and BattleMap.
struct TBattleOpponent {
  int32_t Id = 0;
  uint16_t NpcNumber = 0;
  uint16_t ObjectIndex = 0;
  std::string Name; // at most 20 bytes
  uint8_t Byte = 0, Count = 0;
};
// A 26-byte side record, kept as its bytes (u8 at 0 and 1, i16 at 2, u8
// at 4, u16 at 5, u8 at 7 and 8, i16 at 10, i32 at 12, u8 at 16 and 17).
using TBattleSideRecord = std::array<uint8_t, 26>;
struct TBattleStartValues {
  uint8_t StartFlag = 0, SideByte = 0, OpponentMode = 0, ResultMode = 0;
  int32_t OpponentId = 0;
  int32_t BattleParam = 0;
  uint16_t EffectIndex = 0;
  uint8_t OpponentTotal = 0;
  std::vector<TBattleOpponent> Opponents; // at most 255
  TBattleSideRecord SideA{}, SideB{};
  uint8_t WarLevel = 0, WarOption = 0;
};

// The running fight's set-up, as the scene fills it.
struct TBattleSetUpView {
  BattleRules &Rules;
  uint8_t &WarKind;
  int32_t &BattleMap;
  TBattleStartValues &Start;
};

} // namespace zu
