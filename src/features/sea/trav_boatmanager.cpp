#include "features/sea/trav_boatmanager.h"

#include "world/zu_mapctrl.h"

namespace zu {

std::unique_ptr<TRav_BoatManager> Rav_BoatManager;
uint8_t BoatBattleState = 0;

int32_t TRav_BoatManager::IndexOfShip(int32_t id) const {
  for (std::size_t i = 0; i < Ships.size(); ++i)
    if (Ships[i].Id == id)
      return static_cast<int32_t>(i);
  return -1;
}

TBoatShip *TRav_BoatManager::ShipAt(int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < Ships.size() ? &Ships[static_cast<std::size_t>(index)]
                                                                      : nullptr;
}

void TRav_BoatManager::AddShip(int32_t id, uint8_t kind, uint16_t valueA, uint16_t valueB, int32_t y, int32_t x,
                               const std::string &name) {
  TBoatShip *s = ShipAt(IndexOfShip(id));
  if (!s) {
    Ships.emplace_back();
    s = &Ships.back();
    s->Id = id;
  }
  s->Kind = kind;
  s->ValueA = valueA;
  s->ValueB = valueB;
  s->X = x;
  s->Y = y;
  s->Name = name;
}

void TRav_BoatManager::DropShip(int32_t id) {
  const int32_t i = IndexOfShip(id);
  if (i >= 0)
    Ships.erase(Ships.begin() + i);
}

void TRav_BoatManager::RemoveShip(int32_t id, int32_t x, int32_t y) {
  // TODO(TRav_BoatManager): the ship sails off from (x, y) before it goes.
  (void)x;
  (void)y;
  DropShip(id);
}

void TRav_BoatManager::MoveShip(int32_t index, uint16_t valueB, uint16_t valueA) {
  // TODO(TRav_BoatManager): the ship sails towards its new place.
  if (TBoatShip *s = ShipAt(index)) {
    s->ValueB = valueB;
    s->ValueA = valueA;
  }
}

void TRav_BoatManager::SetShipValue(int32_t id, uint16_t value) {
  if (TBoatShip *s = ShipAt(IndexOfShip(id)))
    s->ShipValue = value;
}

void TRav_BoatManager::SetShipFlag(int32_t id, uint8_t flag) {
  if (TBoatShip *s = ShipAt(IndexOfShip(id)))
    s->Flag = flag;
}

void TRav_BoatManager::MarkShip(int32_t id, int32_t value) {
  if (TBoatShip *s = ShipAt(IndexOfShip(id))) {
    s->Mark = value;
    if (s->State != 3)
      s->State = 1;
  }
}

void TRav_BoatManager::LoadShipRecord(const std::string &record) { ShipRecords.push_back(record); }
void TRav_BoatManager::UpdateShipRecord(const std::string &record) { RecordUpdates.push_back(record); }
void TRav_BoatManager::ShowShipInfo(const std::string &data) { ShipInfo = data; }

void TRav_BoatManager::ShipHit(int32_t id, int32_t x, uint8_t byte, uint8_t ownReload, uint8_t hit, uint8_t ammunition,
                               uint16_t value, int32_t y) {
  TBoatShot s;
  s.Ship = id;
  s.X = x;
  s.Y = y;
  s.Byte = byte;
  s.OwnReload = ownReload;
  s.Hit = hit;
  s.Ammunition = ammunition;
  s.Value = value;
  Hits.push_back(s);
}

void TRav_BoatManager::FireShot(uint16_t value, uint8_t kind, uint8_t byte, int32_t target, int32_t y, int32_t x) {
  TBoatShot s;
  s.Value = value;
  s.Kind = kind;
  s.Byte = byte;
  s.Target = target;
  s.X = x;
  s.Y = y;
  Shots.push_back(s);
}

void TRav_BoatManager::AddShotEffect(uint16_t value, uint8_t kind, uint8_t, int32_t y, int32_t x) {
  TBoatShot s;
  s.Value = value;
  s.Kind = kind;
  s.X = x;
  s.Y = y;
  ShotEffects.push_back(s);
}

bool TRav_BoatManager::IsNearView(int32_t x, int32_t y) const {
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0, vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  return x >= vx - 800 && x <= vx + 800 + 800 && y >= vy - 600 && y <= vy + 600 + 600;
}

} // namespace zu
