// The sample harbour where ships are built and taken out: a quay on the
// field's ground (scene 1240, 20-pixel cells) with the shipwright (his
// service opens the shipyard menu), the harbour master (harbour services:
// taking a ship out, buying, selling, supplies) and the supply officer
// (supplies and repairs for a ship at sea); the pine planks a small boat
// is built from; and the pictures of the shipyard and harbour windows.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

constexpr int32_t kShipyardScene = 1240;
// Where the gateway sets the own character down on the quay.
constexpr int32_t kShipyardArrivalX = 520, kShipyardArrivalY = 560;
// The three harbour people: their figures (NPC numbers) and where they
// stand (map pixels of their 20-pixel cells).
constexpr uint16_t kShipwrightNpc = 2, kHarbourMasterNpc = 5, kSupplyOfficerNpc = 4;
constexpr int32_t kShipwrightX = 380, kShipwrightY = 520;
constexpr int32_t kHarbourMasterX = 680, kHarbourMasterY = 520;
constexpr int32_t kSupplyOfficerX = 560, kSupplyOfficerY = 400;
// The pine plank: ten of them build a small boat, two a cargo hold.
constexpr uint16_t kPinePlank = 44155;

// The pine plank item.
std::span<const ItemRecordFields> ShipyardItemFields();
// Writes the quay's scene record, its people and their services, and the
// harbour windows' pictures.
bool WriteShipyardHarbour(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
