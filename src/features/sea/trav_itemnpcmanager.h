// The placed objects of the current map in 2,500 slots: made, changed and
// removed by the server's object messages, advanced once a frame, entered
// into the map's draw list, and asked whether a spot or a walk cell is
// taken. It owns every picture of the objects, loaded per kind on first
// need, and the wish tree's light show. Created by the first message that
// needs it and freed at the map change.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/sea/trav_itemnpc.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_MrgFile;

class TRav_ItemNpcManager {
public:
  static constexpr int32_t kSlots = 2500;

  TRav_ItemNpcManager();
  ~TRav_ItemNpcManager();
  TRav_ItemNpcManager(const TRav_ItemNpcManager &) = delete;
  TRav_ItemNpcManager &operator=(const TRav_ItemNpcManager &) = delete;

  std::array<std::unique_ptr<TRav_ItemNpc>, kSlots> Objects;
  int32_t HighWater = 0;
  std::vector<int32_t> LitLights; // wish-tree light numbers, duplicates allowed
  uint8_t ChaseOn = 0;
  uint8_t ChaseDirection = 0; // 1 upward from light 1, 2 downward from 39
  std::array<std::array<int16_t, 4>, 6> AreaLayout{};
  // Set per picture set: campfire, wish tree, castle, work area, stall.
  std::array<uint8_t, 5> Loaded{};
  // What the stall handler fills before AddStallWithAds.
  struct TStallBuffer {
    std::array<std::string, 5> Lines;
    uint8_t Count = 0;
    uint8_t Index = 0;
    uint32_t Tick = 0;
    uint16_t Colour = 0xF800;
    std::string OwnerName;
  } StallBuffer;

  // ---- slots ----
  void Clear();
  TRav_ItemNpc *ObjectAt(int32_t slot) const;
  int32_t FirstFreeSlot() const;
  int32_t IndexOfObject(int32_t id, int32_t kind) const;
  int32_t AddObject(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t subKind, uint8_t state);
  // Repeated 10-byte records: id, x u16, y u16, sub-kind, state.
  void AddObjectList(uint8_t kind, const std::string &records);
  void RemoveObject(int32_t id, int32_t kind);

  // ---- frame and drawing ----
  void Run();
  void AddToDrawList(int32_t viewX, int32_t viewY);
  // The second pass over every object of the map's draw list.
  void DrawOverlays(int32_t viewX, int32_t viewY);

  // ---- queries ----
  bool IsSpotOccupied(int32_t x, int32_t y, int32_t unused) const;
  bool IsAreaBlockCell(int32_t cx, int32_t cy) const;
  static bool IsRoastable(uint16_t itemId);
  static void SendRoast(int32_t campfireId, uint16_t itemId, uint16_t value, uint8_t extra);

  // ---- pictures ----
  void LoadKindPictures(uint8_t kind);
  // The named picture, nullptr when it is not loaded or empty.
  const Tzu_Mem8bit *Picture(const std::string &name) const;

  // ---- server messages (payload after the sub-code) ----
  void SetCampfireFood(int32_t id, uint8_t content);
  void SetCampfireFire(int32_t id, uint8_t state);
  void HandleSandCastleMessage(uint8_t sub, const std::string &data);
  void UpdateValue(uint8_t kind, int32_t id, uint8_t value, uint8_t threshold);
  void SetSandCastleStage(int32_t slot, int32_t value);
  void AddWishTree(uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4);
  void ShowWish(int32_t senderId, const std::string &text);
  void NewLightPattern();
  void AdvanceLightChase();
  // Repeated 13-byte records.
  void UpdateResourceAreas(const std::string &records);
  void AddStall(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state, const std::string &goods);
  void AddStallWithAds(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state, const std::string &goods);
  void RemoveStall(int32_t ownerId);

private:
  int32_t AddStallObject(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state, const std::string &goods);
  void LoadPicture(Tzu_MrgFile &package, const std::string &name);
  void FreeSet(int32_t set);
  void LowerHighWater();
  std::map<std::string, std::unique_ptr<Tzu_Mem8bit>> pictures_;
};

extern std::unique_ptr<TRav_ItemNpcManager> Rav_ItemNpcManager;

// The manager, created when missing.
TRav_ItemNpcManager &EnsureItemNpcManager();
// The map change: every object and picture goes, and the manager with them.
void FreeItemNpcManager();
// True when a placed object takes the map point (false without a manager).
bool PlacedObjectTakesSpot(int32_t x, int32_t y);

// The message parts handed over by the dispatchers of messages 184 (20 to
// 28, 90 to 95, 162, 163) and 189 (2), the payload with its sub-code first.
void HandlePlacedObjectMessage184(const std::string &payload);
void HandlePlacedObjectMessage189(const std::string &payload);

} // namespace zu
