// A burst of items: after the server's message up to 1999 items fly from a
// map point along arcs to their landing points and become ground items when
// they land. The burst manager exists only while a burst runs and frees
// itself when every item has landed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"

namespace zu {

class THob_GushItem : public TObject {
public:
  ~THob_GushItem() override;
  // Starts the flight from the current point towards the target.
  void Launch();
  // One step of the flight (at most every 50 ms).
  void Step();
  // The shadow on the ground and the icon at its height, while flying.
  void Draw(int32_t ox, int32_t oy);

  int32_t X = 0, Y = 0, Height = 0; // the ground point and the height above it (negative = up)
  int32_t TargetX = 0, TargetY = 0;
  int32_t PrevX = 0, PrevY = 0, PrevHeight = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t Landed = 0;
  int32_t Distance = 0;
  int32_t Speed = 50; // pixels a second along the ground
  int32_t HalfDistance = 0;
  int32_t Peak = 0; // the height at half distance, -50..-149
  double Curvature = 0;
  long double DirXAngle = 0, DirYAngle = 0, Slope = 0, TravelAngle = 0;
  uint32_t LastStepTime = 0, LaunchTime = 0;
  int16_t ItemId = 0;
  int16_t Value = 0;
  uint8_t Quality = 0;
  uint8_t InUse = 0;
};

class THob_GushItemMrg {
public:
  static constexpr int32_t kSlots = 2000;
  static constexpr int32_t kMaxItems = 1999;

  THob_GushItemMrg();
  ~THob_GushItemMrg();
  THob_GushItemMrg(const THob_GushItemMrg &) = delete;
  THob_GushItemMrg &operator=(const THob_GushItemMrg &) = delete;

  // Reads a burst: the source kind and point, then 9-byte records (item id,
  // value, quality, target x, target y) until the end.
  void Fill(const std::string &message);
  void AddVisibleToDrawList(int32_t ox, int32_t oy);
  // Steps every flying item and hands landed ones to the ground; with none
  // left in flight the manager frees itself (this object is gone then).
  void StepAll();
  // The first flying item with these values and target stops.
  void Cancel(uint16_t itemId, int16_t value, uint8_t quality, uint16_t x, uint16_t y);
  void FreeItems();
  // Ends the burst: frees the manager and clears its global.
  static void FreeSelf();

  int32_t UsedCount = 0;
  uint8_t SourceKind = 0;
  std::array<std::unique_ptr<THob_GushItem>, kSlots> Items;
};

// Exists only while a burst runs.
extern std::unique_ptr<THob_GushItemMrg> Hob_GushItemMrg;

// The server's burst message (169, sub-code 211; the payload after the
// sub-code): creates the burst manager when none runs and fills it.
void HandleItemBurst(const std::string &message);

} // namespace zu
