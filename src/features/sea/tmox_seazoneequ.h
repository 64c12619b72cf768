// The sea zone of a sea headquarters (scene 9857): its defence facilities
// (the headquarters sign, two sluice gates, forts, batteries and mines), the
// headquarters region, the bouncing damage numbers, and the gates' passages
// in the ship-blocking grid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "platform/rect.h"

namespace zu {

class TRav_AmmuManager;
class TRav_AmmuFire;
class TRav_BoatManager;
class Tzu_Mem8bit;

class TNAL_SingleNumJump {
public:
  int32_t X = 0, Y = 0;
  std::shared_ptr<Tzu_Mem8bit> Strip;
  TRect Source{};
  int32_t Step = 0;
  uint8_t Digit = 0;
  void Draw(int32_t cameraX, int32_t cameraY);
};

class TNAL_HitNumJump {
public:
  TNAL_HitNumJump();
  int32_t Value = 0;
  uint8_t Finished = 1;
  uint32_t StartTime = 0;
  uint8_t Used = 0;
  std::array<TNAL_SingleNumJump, 6> Digits;
  // Values above 999,999 show as 999,999 (six digits).
  void Show(int32_t value, int32_t x, int32_t y);
  void Step(int32_t cameraX, int32_t cameraY);
};

class Tmox_SeaZoneEqu : public TObject {
public:
  Tmox_SeaZoneEqu();
  ~Tmox_SeaZoneEqu() override;

  uint16_t Number = 0;
  std::string Name;
  int32_t StatePicture = 0;
  int32_t FullHitPoints = 0;
  std::unique_ptr<TRav_AmmuManager> Projectiles; // batteries, on first shot
  std::array<std::unique_ptr<TRav_AmmuFire>, 2> EffectSlots;
  uint8_t Frame = 0;
  int32_t FrameInterval = 250;
  uint32_t FrameTime = 0;
  std::array<std::array<int32_t, 2>, 5> Gate1{}, Gate2{};
  uint8_t GateMade = 0; // 1 or 2: which gate area this facility has
  uint8_t Kind = 0;
  uint16_t RecX = 0, RecY = 0;
  int32_t HitPoints = 0;
  uint16_t LastTargetX = 0, LastTargetY = 0;
  std::unique_ptr<TNAL_HitNumJump> DamageNumber;

  void SetKind(uint8_t kind);
  static uint16_t UpdateStatePicture(uint8_t kind, int32_t hitPoints, int32_t current);
  void MakeGateArea(int32_t gate);
  bool InGateAreas(int32_t x, int32_t y) const;
  void StepFrame();
  void Draw(int32_t cameraX, int32_t cameraY);
  void Click();
};

class Tmox_SeaZoneMark {
public:
  Tmox_SeaZoneMark();
  static constexpr int32_t kCorners[6][2] = {{7344, 3600}, {7824, 3840}, {7824, 4032},
                                             {7392, 4272}, {6912, 3984}, {6912, 3792}};
  TNAL_HitNumJump DamageNumber;
  void MakeRegion() {}
  bool Contains(int32_t x, int32_t y) const;
};

// True inside either sluice gate's area (where nothing may be laid out).
bool SeaPointInGateAreas(int32_t x, int32_t y);

// The facility list (u16 count, 9-byte records) applied to the manager:
// the list is replaced when the count is not 0.
void ApplySeaZoneFacilities(const std::string &payload);
void SeaFacilityFire(TRav_BoatManager &m, int32_t index, int32_t targetX, int32_t targetY);
void SeaFacilityShot(TRav_BoatManager &m, int32_t index, int32_t fromX, int32_t fromY, int32_t targetX,
                     int32_t targetY);
void SeaFacilityEffect(TRav_BoatManager &m, int32_t index, int32_t kind, int32_t x, int32_t y, int32_t slot);
void SeaSetShipSides(TRav_BoatManager &m, const std::string &payload);
void SeaSetShipFlags(TRav_BoatManager &m, const std::string &payload);
void SeaSetGateState(int32_t pattern, int32_t x, int32_t y);
void SeaSetShipTile(int32_t column, int32_t row, bool blocked);
// The facility with a number 1..1000 (range error outside, nil when none).
Tmox_SeaZoneEqu *SeaFacilityByNumber(TRav_BoatManager &m, int32_t number);

// Message 188 sub-codes 82..90 (payload after the sub-code byte).
void OnSeaWarMessage(uint8_t subCode, const std::string &payload);

} // namespace zu
