// The furniture records of the home layer: per house scene 120 placed pieces
// with a count (table 0 shows the current scene), the working and snapshot
// tables of the layout editor, and one click target per record slot.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/tobject.h"
#include "world/map/tfurniturerec.h"

namespace zu {

// The click target of one record slot of the current house scene: hovering
// shows the piece's group name, a left click uses the piece, a right click
// by the house's keeper opens its menu.
class TVEX_NPCModule : public TObject {
public:
  explicit TVEX_NPCModule(uint16_t slot) : SlotNumber(slot) {}
  ~TVEX_NPCModule() override { SlotNumber = 0; }

  uint16_t SlotNumber = 0;
  uint8_t Active = 0;

  void Click();
  void RightClick();
  void DrawLabel();
  // The label's shift up and left of the anchor cell's centre, by kind;
  // false for a kind without one.
  static bool LabelOffset(int32_t kind, int32_t &dx, int32_t &dy);
};

class TVEX_KBuildingNPC {
public:
  static constexpr int32_t kSlots = 120;
  static constexpr int32_t kTables = 120;
  using Table = std::array<TFurnitureRec, kSlots>;

  TVEX_KBuildingNPC();

  int32_t CurrentTable = 0;
  std::array<std::unique_ptr<TVEX_NPCModule>, kSlots> Modules;
  std::array<int32_t, kTables> Counts{};
  int32_t WorkingCount = 0, SnapshotCount = 0;
  std::vector<Table> Tables = std::vector<Table>(kTables);
  Table Working{}, Snapshot{};
  struct TFloorPiece {
    uint16_t Kind = 0, X = 0, Y = 0;
  };
  std::array<TFloorPiece, kSlots> FloorCopy{};
  int32_t FloorCopyCount = 0;
  // What undo puts back besides the tables: the store counts of the 22
  // groups and the two stall counters.
  std::array<int32_t, 22> SnapshotStore{};
  int32_t SnapshotBuying = 0, SnapshotSelling = 0;

  Table &Current() { return Tables[static_cast<std::size_t>(CurrentTable)]; }
  const TFurnitureRec &Record(int32_t slot) const {
    return Tables[static_cast<std::size_t>(CurrentTable)].at(static_cast<std::size_t>(slot));
  }
  // Selects a house scene's table; false (table 0 kept) for a scene whose
  // last digits leave the 120 tables.
  bool SelectTableOfScene(int32_t scene);

  void PlaceFurniture(uint8_t kind, uint8_t x, uint8_t y);
  void ClearCurrentFloor();
  void SaveFloorCopy();
  void MarkActiveModules();
  void StoreFloorCount();
  void LoadFloorIntoLayer();
  // -1 when the table is full.
  int32_t AddFloorRecord(int32_t kind, int32_t x, int32_t y, uint8_t blocks, int32_t extentX, int32_t extentY);

  // ---- layout editing ----
  void CountPlacedPieces();
  void StageCurrentFloor();
  void PlaceStagedPiece(int32_t kind, int32_t x, int32_t y);
  void TakeSnapshot();
  void RestoreSnapshot();
  void CommitStagedLayout();
  int32_t AddWorkingRecord(int32_t kind, int32_t x, int32_t y, int32_t extentX, int32_t extentY);
  void RemoveWorkingRecord(int32_t slot);
  void LoadWorkingIntoLayer();
};

extern std::unique_ptr<TVEX_KBuildingNPC> VEX_KBuildingNPC;

// Enters a house scene (23xxx or 24xxx): the remembered pieces of the floor
// are placed again, the floor is set up and the walk grid rebuilt.
// The trigger-object set of a house scene by its plot type (1..20) and
// whether the scene number is odd (an upper floor); 0 for none.
int32_t HouseTriggerSet(int32_t scene, uint8_t houseType);
void EnterHouseScene(int32_t scene);
// Message 187 sub-code 3: the house's layout (house type, instalments left,
// then kind, cell x, cell y triples). At most 120 pieces are taken.
void ApplyHouseLayout(uint8_t houseType, uint8_t instalments, const std::vector<std::array<uint8_t, 3>> &pieces);

} // namespace zu
