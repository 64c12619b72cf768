// The ships of the sea scene: their table, the own ship and the shots and
// hits the server reports.
// TODO(TRav_BoatManager): the ships' drawing, sailing, shot flights and
// effects, and the layouts of the 14- and 4-byte ship records; so far the
// table of ships with what the ship messages tell of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

struct TBoatShip {
  int32_t Id = 0;
  uint8_t Kind = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  uint16_t ValueA = 0, ValueB = 0;
  uint16_t ShipValue = 0; // message 186 sub-code 53
  uint8_t Flag = 0;       // sub-code 75
  int32_t Mark = 0;       // sub-code 102
  uint8_t State = 0;      // 1 once marked, 3 kept
};

// A shot or hit the manager is to show.
struct TBoatShot {
  int32_t Ship = 0, Target = 0;
  int32_t X = 0, Y = 0;
  uint16_t Value = 0;
  uint8_t Kind = 0, Byte = 0, Hit = 0, Ammunition = 0, OwnReload = 0;
};

class TRav_BoatManager {
public:
  int32_t OwnShipId = 0;
  uint8_t InsideView = 0; // the own ship is seen from inside
  std::string CaptainName;
  uint8_t OnBoard = 0;
  uint8_t Sailing = 0; // the own ship is out at sea
  int32_t ShipX = 0, ShipY = 0;
  uint8_t Steering = 0;
  uint8_t PanelPending = 0; // a control panel is still to be made
  uint8_t OwnHit = 0;       // a shot hit the own ship while seen from inside

  std::vector<TBoatShip> Ships;
  std::vector<TBoatShot> Hits;        // ShipHit
  std::vector<TBoatShot> Shots;       // FireShot
  std::vector<TBoatShot> ShotEffects; // AddShotEffect
  std::vector<std::string> ShipRecords, RecordUpdates;
  std::string ShipInfo;

  // The index of the ship in the table, -1 when it is not there.
  int32_t IndexOfShip(int32_t id) const;
  TBoatShip *ShipAt(int32_t index);
  void AddShip(int32_t id, uint8_t kind, uint16_t valueA, uint16_t valueB, int32_t y, int32_t x,
               const std::string &name);
  void DropShip(int32_t id);
  void RemoveShip(int32_t id, int32_t x, int32_t y);
  void MoveShip(int32_t index, uint16_t valueB, uint16_t valueA);
  void SetShipValue(int32_t id, uint16_t value);
  void SetShipFlag(int32_t id, uint8_t flag);
  void MarkShip(int32_t id, int32_t value);
  void LoadShipRecord(const std::string &record);
  void UpdateShipRecord(const std::string &record);
  void ShowShipInfo(const std::string &data);
  void ShipHit(int32_t id, int32_t x, uint8_t byte, uint8_t ownReload, uint8_t hit, uint8_t ammunition, uint16_t value,
               int32_t y);
  void FireShot(uint16_t value, uint8_t kind, uint8_t byte, int32_t target, int32_t y, int32_t x);
  void AddShotEffect(uint16_t value, uint8_t kind, uint8_t zero, int32_t y, int32_t x);
  // The map point lies within the view widened by 800 pixels left and right
  // and 600 above and below.
  bool IsNearView(int32_t x, int32_t y) const;
};

extern std::unique_ptr<TRav_BoatManager> Rav_BoatManager;

// The boat battle's state byte (3-6 while two ships fight on board); the
// field battle's set-up reads it (0 outside a boat fight).
extern uint8_t BoatBattleState;

} // namespace zu
