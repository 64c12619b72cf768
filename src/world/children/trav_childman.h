// A raised child on the map: the own child, the children walking behind
// their parents, and children on an outing whose parent is elsewhere. The
// children manager owns every child, steps it once per frame and forwards
// the parent's moves; the map view draws it.
#pragma once

#include <cstdint>
#include <string>

#include "base/checked_array.h"
#include "base/tobject.h"
#include "world/children/tchild_route.h"
#include "world/people/zu_man.h"

namespace zu {

class TRav_ChildMan : public TObject {
public:
  static constexpr int32_t kNameBytes = 16;

  TRav_ChildMan();
  ~TRav_ChildMan() override = default;

  int32_t GetX() const { return X; }
  int32_t GetY() const { return Y; }
  void SetX(int32_t v) { X = v; }
  void SetY(int32_t v) { Y = v; }
  void SetId(int32_t id) { ChildId = id; }
  // Cut to 16 bytes, never inside a two-byte character.
  void SetName(const std::string &name);
  std::string GetName() const { return Name; }
  void SetSex(uint8_t v) { Sex = v; }
  uint8_t GetSex() const { return Sex; }
  uint8_t GetLook() const { return Look; }
  void SetScene(uint16_t v) { Scene = v; }
  // Nothing changes when the kind is the running one (its frame goes on).
  void SetAnimation(uint8_t kind, uint8_t frame, uint16_t frameTime, uint8_t frameCount);
  // From a whole 39-byte child record.
  void PlaceFromRecord(const std::string &record);
  void PlaceAt(int32_t x, int32_t y, uint8_t facing);
  void WalkTo(int32_t x, int32_t y);
  void WalkDeckTo(int32_t x, int32_t y);
  void Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  void Update();
  void UpdateAboard();
  void UpdateFade();
  bool IsOwn() const;

  // ---- outings ----
  void StartRoute();
  void StartRouteOnScene(uint16_t scene);
  void StartRouteAt(int32_t n);
  void JumpToCityPoint();
  void WalkToCityPoint();
  void NextWaypoint();

  // ---- farming ----
  void StartFarming();
  void UpdateFarming();

  // A left click on the child in the world.
  void OnClick();

  // ---- drawing ----
  void Draw(int32_t vx, int32_t vy);
  void DrawBody(int32_t vx, int32_t vy);
  void DrawAboard(int32_t vx, int32_t vy);
  void DrawCostume(int32_t vx, int32_t vy, int32_t light, std::array<uint16_t, 3> &look, int32_t pose);
  void DrawCostumeReduced(int32_t vx, int32_t vy, int32_t light, std::array<uint16_t, 3> &look, int32_t pose);
  void DrawFadeEffect(int32_t vx, int32_t vy);
  void DrawWorkMark(int32_t vx, int32_t vy);
  void DrawNamePlate();
  void DrawNamePlateInVehicle();

  // ---- fields ----
  int32_t WalkFrameTime = 100;
  uint8_t Shown = 1;
  uint32_t MarkAt = 0;
  int32_t MarkFrame = 0;
  int32_t X = 0, Y = 0;
  int32_t ChildId = 0;
  uint16_t Scene = 0;
  int32_t DestX = 0, DestY = 0;
  int32_t Speed = 260;
  uint32_t StepStartTime = 0;
  uint32_t AnimStartTime = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  uint8_t Anim = 0;
  uint8_t Facing = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameTime = 100;
  std::string Name;
  uint8_t Sex = 0;
  uint8_t Look = 0;
  int32_t DeckX = 0, DeckY = 0;
  float LeapX0 = 0, LeapY0 = 0, LeapZ0 = 0;
  float LeapVX = 0, LeapVY = 0, LeapVZ = 0;
  int32_t LeapPoseTime = 0;
  CheckedArray<TEquipLook, 1, 3> EquipLook;
  uint8_t State = 0;
  TChildWalkRoute Route;
  int8_t WaypointIndex = 0;
  uint8_t CityRow = 255;
  uint32_t OutingStartedAt = 0;
  int32_t VehicleNo = 0;
  uint32_t Aboard = 0;
  uint32_t FarmTimer = 0;
  uint8_t FarmCount = 0;
  uint8_t Farming = 0;
  uint8_t WorkZone = 0;
  uint16_t WorkItem = 0;
  uint8_t FadeOn = 0;
  uint8_t FadeTick = 0;
  uint8_t FadeLevel = 0;
  uint8_t FadeTickTime = 0;
  uint8_t FadeMode = 0;
  uint32_t SpinAt = 0;
  uint32_t FadeAt = 0;
  uint8_t CostumeOn = 0;
  uint16_t CostumeFigure = 0;
  // Set when the child's own step ended it (vanished for good, or its route
  // ended in a town): the manager removes it right after that step.
  uint8_t PendingRemoval = 0;

private:
  void WalkFrom(int32_t sx, int32_t sy, int32_t x, int32_t y);
  // Steps 5.1 to 5.4 of a walk from the step start; true on arrival.
  bool StepWalk(int32_t &px, int32_t &py, uint32_t t) const;
  const std::vector<TCityPathPoint> *CityRowPoints() const;
};

} // namespace zu
