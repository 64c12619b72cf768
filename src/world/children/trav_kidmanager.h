// The register of every raised child the server told about: its look, its
// state, where its parent last stood, and for a child on an outing the route
// it walks and when that walk began. Children of absent parents are put on
// the map from here at the point of their route they have reached by now.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

struct TKidRecord {
  int32_t ChildId = 0;
  uint8_t Look = 0;
  uint8_t Sex = 0;
  std::array<uint16_t, 3> LookItems{};
  std::string Name;
  uint8_t State = 0;
  int16_t WorkItem = 0;
  uint16_t ParentX = 0, ParentY = 0;
  uint16_t RouteCode = 0;
  uint8_t RouteSeconds = 0;
  uint8_t WorkZone = 0;
  uint32_t StoredAt = 0;
  uint16_t Costume = 0;
};

class TRav_KidManager {
public:
  static constexpr int32_t kRecords = 2800;
  static constexpr size_t kRouteRecordSize = 35;

  TRav_KidManager();

  int32_t IndexOfId(int32_t childId) const;
  // Whole records only (35 and 39 bytes); -1 when the register is full.
  int32_t StoreRouteRecord(const std::string &record);
  int32_t StoreChildRecord(const std::string &record);
  void Remove(int32_t childId);
  int32_t GetRecord(int32_t childId, std::string &record) const;
  void SetState(int32_t childId, uint8_t state);
  bool CityRowHasScene(int32_t row) const;
  void ReceiveRouteRecords(const std::string &payload);
  void OnPersonAppeared(int32_t roleId, int32_t slot);
  void OnRouteCode(int32_t childId, uint16_t code);
  void SpawnForScene();
  void Spawn(int32_t index, int32_t town);
  void JoinRouteAt(int32_t slot, int32_t town, uint16_t code);
  void ExpireRoutes();

  // The city walk row of a town (13 → 1, 28 → 2, 33 → 3, 81 → 4, 107 → 0),
  // -1 for other towns.
  static int32_t RowOfTown(int32_t town);
  static bool IsTownCode(int32_t code);

  int32_t UsedCount = 0;
  std::array<TKidRecord, kRecords> Records{};

private:
  int32_t SlotFor(int32_t childId);
};

extern std::unique_ptr<TRav_KidManager> Rav_KidManager;

} // namespace zu
