// Roaming hunters: figures of the scene's event pack that rest at home,
// wander around it and chase the own character when it comes near. The
// client moves them and tells the server when one spots the character and
// when it gives up; the server tells what each hunter does.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "data/tables/zu_npctable.h"

namespace zu {

class Tzu_Man;
class Tzu_HunterManager;

class Tzu_Hunter : public TObject {
public:
  Tzu_Hunter();
  ~Tzu_Hunter() override;

  // Copies the NPC table record of NpcId (figure, school, goodness and the
  // battle values); an id the table does not hold leaves the profile empty.
  void LoadNpcProfile();
  // Shown by the current game period and the visibility window.
  void UpdateVisibility();
  void Update();
  // The server's state code for the hunter (codes 0..4; others nothing).
  void SetState(uint8_t code, int32_t roleId);
  // Message 51: back to rest, the chase forgotten.
  void ResetAfterSync();
  // The target goes away: a chase of it ends.
  void ReleaseTarget();
  // A click with the capture cursor.
  void OnCursorClick();

  void Draw(int32_t vx, int32_t vy);
  void DrawNamePlate(int32_t vx, int32_t vy);
  void DrawStunMark(int32_t vx, int32_t vy);

  // The steps of the algorithms (public for the manager and the tests).
  bool MaySpot();
  void CheckSpot();
  void SendSpotted();
  void SendLost();
  void Catch();
  void StopStep();
  void PickRoamTarget();
  void RepathToTarget();
  bool IsNearHome() const;
  bool IsFarFromHome() const;
  // The figure drawn now: the ghost figure while the ghost hunt runs.
  int32_t DrawnFigure() const;

  Tzu_Man *Target = nullptr;
  uint16_t HunterId = 0;
  uint16_t NpcId = 0;
  NpcTableRecord NpcProfile;
  uint16_t Figure = 0;
  uint8_t School = 0;
  int16_t GoodEvil = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t DestX = 0, DestY = 0;
  int32_t RoamSpeed = 200;
  int32_t ChaseSpeed = 330;
  uint32_t StepStartTime = 0;
  uint32_t AnimStartTime = 0;
  uint32_t StateTime = 0;
  int32_t RestTime = 900;
  uint32_t LastSpotCheck = 0;
  uint32_t LastChaseEnd = 0;
  uint32_t MarkAt = 0;
  int32_t MarkFrame = 0;
  int32_t StepStartX = 0, StepStartY = 0;
  int32_t TargetX = 0, TargetY = 0;
  uint8_t State = 0;
  uint8_t Facing = 4;
  uint8_t Frame = 0;
  uint8_t FrameCount = 8;
  uint16_t FrameTime = 120;
  uint8_t Shown = 0;
  int32_t HomeX = 0, HomeY = 0;
  std::array<uint8_t, 5> ShowFrom{}, ShowUntil{};
  uint16_t EventNo = 0;
  int32_t GhostFigure = 0;

private:
  // One interpolated step at speed v; false (nothing moved) when the new
  // point is blocked and `blockTest` is set.
  bool StepToward(int32_t v, bool blockTest);
};

class Tzu_HunterManager {
public:
  static constexpr int32_t kSlots = 3200;
  // The most hunters one scene's event pack may place.
  static constexpr int32_t kMaxPackHunters = 501;

  Tzu_HunterManager();
  ~Tzu_HunterManager();
  Tzu_HunterManager(const Tzu_HunterManager &) = delete;
  Tzu_HunterManager &operator=(const Tzu_HunterManager &) = delete;

  // The scene's hunters from the event pack's hunter list (at most 501; a
  // larger count is refused and logged, no hunter is made).
  void LoadFromEventPack();
  void Clear();
  // A new hunter in slot UsedCount; a 3201st raises ERangeError.
  int32_t AddHunter(uint16_t hunterId, uint16_t eventNo, uint16_t npcId);
  int32_t IndexOfId(int32_t hunterId) const;
  Tzu_Hunter *GetHunter(int32_t slot) const;
  void SetHunterState(int32_t hunterId, uint8_t code, int32_t roleId);
  void ResetAll();
  void Update();
  void AddToDrawList(int32_t vx, int32_t vy);
  void ReleaseOthers(int32_t hunterId);
  // A character leaves the map: every hunter chasing it lets it go.
  void ForgetTarget(const Tzu_Man *man);
  // The straight run toward (x, y) on 16- and 20-pixel maps: the hunter's
  // destination. `chase`: the window is refused beyond its spans and a
  // found path leads to its first turning point.
  void PathToward16(Tzu_Hunter &h, int32_t x, int32_t y, bool chase);
  void PathToward20(Tzu_Hunter &h, int32_t x, int32_t y, bool chase);

  int32_t LiveCount = 0;
  int32_t UsedCount = 0;
  std::array<std::unique_ptr<Tzu_Hunter>, kSlots> Slots;
  int32_t LastCaughtId = -1;

private:
  void PathToward(Tzu_Hunter &h, int32_t x, int32_t y, bool chase, int32_t cell);
};

// The hunters of the current scene (created and freed with the world).
extern std::unique_ptr<Tzu_HunterManager> zu_HunterManager;

} // namespace zu
