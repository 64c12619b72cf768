// Every raised child on the map, the own child's detail record (bags,
// equipment, skills and settings), the own child's path walk and its outing
// route. Children are known by their child id: the parent's role id +
// 30000000.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "res/zu_mem8bit.h"
#include "world/children/trav_childman.h"

namespace zu {

constexpr int32_t kChildIdOffset = 30000000;

// The id of a person's child: the role id + 30,000,000; 0 (no child) for an
// id that is not a role's or whose child id would not fit.
constexpr int32_t ChildIdOf(int32_t roleId) {
  return roleId > 0 && roleId <= INT32_MAX - kChildIdOffset ? roleId + kChildIdOffset : 0;
}
// The parent's role id of a child id; 0 for an id that is not a child's.
constexpr int32_t ParentIdOf(int32_t childId) { return childId > kChildIdOffset ? childId - kChildIdOffset : 0; }

// One entry of a child bag.
struct TChildBagEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  uint8_t Mark = 0;
};

struct TChildEquipSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
};

struct TChildSkill {
  uint8_t Spare = 0;
  uint8_t Level = 0;
  int32_t Proficiency = 0;
};

class TRav_ChildManager {
public:
  static constexpr int32_t kSlots = 2800;
  static constexpr int32_t kBagEntries = 310;
  static constexpr size_t kDetailSize = 1777;
  static constexpr size_t kChildRecordSize = 39;

  TRav_ChildManager();
  ~TRav_ChildManager();
  TRav_ChildManager(const TRav_ChildManager &) = delete;
  TRav_ChildManager &operator=(const TRav_ChildManager &) = delete;

  // ---- slots ----
  int32_t IndexOfId(int32_t childId) const;
  TRav_ChildMan *GetChild(int32_t slot) const;
  // The first empty slot of all 2800; -1 when every slot is taken.
  int32_t FindFreeSlot() const;
  // -1 when the id is present, or when the table is full (logged).
  int32_t AddChild(int32_t childId);
  void RemoveChild(int32_t childId);
  void DropOtherChildren();
  // The child of a role id (its id is role id + 30000000), nil when absent.
  TRav_ChildMan *ChildOfPerson(int32_t roleId) const;

  // ---- server records ----
  // A whole 39-byte child record.
  void AddOrUpdateChild(const std::string &record);
  // The payload after the sub-code byte.
  void ReceiveChildren(const std::string &payload);
  // The payload after the sub-code byte: the 1777-byte detail record; a
  // shorter payload is refused (false).
  bool ReceiveOwnChildDetail(const std::string &payload);
  void SetChildName(int32_t childId, const std::string &name);
  int32_t EnsureChildOf(int32_t childId, int32_t slot);

  // ---- following ----
  void SetChildSpeed(int32_t roleId, int32_t speed);
  void FollowStep(int32_t childId, int32_t x, int32_t y, uint8_t facing);
  void FollowParent(int32_t x, int32_t y, uint8_t facing);
  void FollowOnDeck(int32_t x, int32_t y, uint8_t facing);
  void FollowLeap(int32_t roleId, int32_t x, int32_t y);
  void OnDeckMove(int32_t mode, int32_t roleId, int32_t x, int32_t y, uint8_t facing);
  void PlaceOnDeckNear(int32_t roleId, int32_t x, int32_t y);
  void PlaceBehindVehicle(int32_t personSlot, int32_t value);
  void SetAboard(int32_t roleId, uint32_t value);
  void SetCityBase();
  void StartFade(int32_t slot, int32_t mode);
  // The own child beside the own character after a scene change.
  void PlaceOwnChildAfterSceneChange(int32_t x, int32_t y, uint8_t facing, uint16_t scene, int32_t speed);

  // ---- path walks of the own child ----
  void FindPathOwnChild16(int32_t x, int32_t y);
  void FindPathOwnChildDeck(int32_t x, int32_t y);
  void FindPathOwnChildDiamond(int32_t x, int32_t y);

  // ---- frame ----
  void AddToDrawList(int32_t vx, int32_t vy);
  int32_t AddVehicleChildToDrawList(int32_t roleId);
  void Update();

  // ---- bags and equipment ----
  void AddBagItem(uint16_t itemId, uint16_t value, uint8_t quality);
  // `entries` holds 5-byte entries; at most `count` are read, and only whole
  // ones.
  void LoadBags(const std::string &entries, int32_t count);
  void ClearBags();
  int32_t FindBagItem(int32_t mode, uint16_t itemId, uint8_t quality, uint16_t value);
  int32_t LowestQualityEntry(int32_t bag, uint16_t itemId) const;
  void MarkBagEntry(uint16_t itemId, uint16_t value, uint8_t mark, uint8_t quality);
  void SetEntryQuality(uint16_t itemId, uint16_t value, uint8_t newQuality, uint8_t oldQuality);
  int32_t CountBagItem(uint16_t itemId, uint8_t quality) const;
  int32_t CountMatchingEntries(int32_t mode, uint16_t itemId, uint8_t quality, uint16_t value) const;
  int32_t TotalBagWeight() const;
  int32_t CountBagEntries() const;
  void CompactBags();
  void RemoveMarkedBagItems(const std::string &entries);
  void AddBagItemsByCount(const std::string &records);
  void SetEquipLook(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value);
  void EquipFromBag(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value);
  void Unequip(int32_t childId, uint16_t itemId, int32_t slot, uint8_t quality, uint16_t value);
  bool FeedParent(int32_t code, int32_t current, int32_t threshold);
  // The child bag 1..4 of an item, 0 when it has none.
  static int32_t BagOfItem(uint16_t itemId);

  // ---- work with tools ----
  int32_t FindWorkTool() const;
  bool IsInWorkReach(int32_t sx, int32_t sy, int32_t itemId) const;
  void OnWorkClick();
  // 24 bytes (shorter: refused).
  void SetSkills(const std::string &bytes);
  static int32_t WorkReachSquared(int32_t itemId);

  // ---- fields ----
  int32_t PathStep = 0;
  int32_t PathTargetX = 0, PathTargetY = 0;
  int32_t PathOriginX = 0, PathOriginY = 0;
  int32_t LiveCount = 0;
  std::array<int32_t, 5> MarkPictures{-1, -1, -1, -1, -1};
  int32_t ExtraPicture = -1;
  std::unique_ptr<Tzu_Mem8bit> WindPicture;
  std::unique_ptr<Tzu_Mem8bit> GlowPicture;
  std::array<std::unique_ptr<TRav_ChildMan>, kSlots> Slots;
  TRav_ChildMan *OwnChild = nullptr;
  int32_t UsedCount = 0;
  uint8_t WorkKind = 0;
  std::array<std::array<TChildBagEntry, kBagEntries>, 4> Bags{};
  std::array<uint16_t, 3> OutingRoutes{};
  uint8_t OutingSegment = 0;
  uint16_t DetailWord = 0;
  int32_t DetailValue1 = 0, DetailValue2 = 0;
  int32_t FirstParentId = 0, SecondParentId = 0, GuardianId = 0;
  uint8_t DetailByte = 0;
  std::array<uint8_t, 7> DetailBytes{};
  uint16_t DetailScene = 0;
  std::string SecondParentName, FirstParentName;
  int32_t BirthTime = 0;
  CheckedArray<TChildEquipSlot, 1, 9> Equipment;
  CheckedArray<TChildSkill, 1, 4> Skills;
  CheckedArray<uint16_t, 1, 10> KeepList;
  CheckedArray<uint16_t, 1, 10> PickList;
  uint8_t KeepResourcesOn = 0;
  uint8_t PickAllOn = 0;
  int32_t DetailValue3 = 0;
  int32_t FeedThreshold = 0;

private:
  void LoadFadePictures();
  // The own child at a 16- or 20-pixel cell grid walk (deck: from the deck
  // point, walking on the deck).
  void SquarePathWalk(int32_t x, int32_t y, int32_t cell, bool deck);
  void ChildGo(int32_t x, int32_t y, bool deck);
  // The next turning point of a running path walk.
  void ContinueOwnPath();
  int32_t pathCell_ = 16;
  bool fullLogged_ = false;
};

extern std::unique_ptr<TRav_ChildManager> Rav_ChildManager;

// The own role id + 30000000 (0 without an own role).
int32_t OwnChildId();

} // namespace zu
