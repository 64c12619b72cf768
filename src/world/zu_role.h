// The own character's state as the server reports it.
// TODO(Tzu_Role): only what the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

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
  // TODO(Tzu_Role): conditions, work and energy as the role-data handlers set them.
  int32_t busy = 0; // 1..499 blocks the arrow keys; any value blocks walking
  uint8_t paralysed = 0;
  uint8_t acupointsSealed = 0;
  int32_t coma = 0;           // above 30 (items) or 70 (NPCs) refuses clicks
  bool waitingAnswer = false; // waiting for another player's answer
  uint8_t workState = 0;      // 0 idle
  int32_t toolInHand = 0;     // item id of the tool in hand
  int32_t secondTool = 0;
  int32_t internalEnergy = 0;
  // Refreshes a shortcut slot (0..7; 255 none) from its bag entry.
  // TODO(Tzu_Role.RefreshShortcutSlot): the shortcut records.
  void RefreshShortcutSlot(uint8_t slot) { lastRefreshedSlot = slot; }
  uint8_t lastRefreshedSlot = 255;

  // The role record of the enter-world message (without the character
  // record): the item count, its 5-byte entries and the role fields.
  // TODO(Tzu_Role.ReadEnterData): the role fields, the flags and the payment
  // pictures; until then the record is kept as it came.
  void ReadEnterData(const std::string &payload) { enterData = payload; }
  std::string enterData;

  // Vitals (rest recovery and recovery during work).
  uint16_t Jing = 0;
  uint16_t JingMax = 0;
  uint16_t Shen = 0;
  uint16_t ShenMax = 0;
  int32_t Qi = 0;
  int32_t QiMax = 0;
  int32_t Neili = 0;
  int32_t NeiliMax = 0;
  // The work tool and the work under way.
  uint32_t WorkItemId = 0;
  uint16_t WorkItemValue = 0;
  uint8_t WorkItemExtra = 0;
  uint8_t WorkPhase = 0; // 5 a work step under way
  uint8_t AutoWorkType = 0;
  // Riding and the scene's route activity.
  uint16_t RidingCart = 0; // nonzero while riding a scheduled cart
  int32_t OnBoat = 0;      // above 0 while on a boat
  uint8_t QuizChallenge = 0;
  uint8_t SpritesShown = 0;
  uint8_t RouteRunning = 0;
  uint8_t RouteClickOff = 0;
};

extern std::unique_ptr<Tzu_Role> zu_Role;

} // namespace zu
