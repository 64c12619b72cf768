// Message 187: the home layout, the house's furniture, the furniture store,
// the cabinets and the names authorised for a piece. Each sub-code's payload
// is decoded into a record here before anything changes; a payload whose
// counts, groups or slots break their limits raises ERangeError and the
// dispatcher's guard drops and logs the message.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/homes/vex_playerbox.h"
#include "features/trade/tvex_homeworkform.h"

namespace zu {

class TMessageTable;

// Sub-code 1 (payload after the sub-code).
struct THomeLayoutStart {
  uint16_t Scene = 0;
  uint8_t Result = 0;
  uint32_t PlayerId = 0; // result 2
  std::vector<THomeStoreCount> Store;
  std::vector<THomeLockedSlot> Locked;
};
THomeLayoutStart ParseHomeLayoutStart(const std::string &p);

// Sub-code 3.
struct THouseLayoutRecord {
  uint8_t HouseType = 0;
  uint8_t Instalments = 0;
  std::vector<std::array<uint8_t, 3>> Pieces; // kind, cell x, cell y
};
THouseLayoutRecord ParseHouseLayout(const std::string &p);

// Sub-code 4.
struct THomeStoreRecord {
  uint16_t Scene = 0;
  std::vector<std::pair<uint8_t, uint16_t>> Entries; // group first kind, count
};
THomeStoreRecord ParseHomeStore(const std::string &p);

// Sub-codes 5 to 8: the furniture slot (1..120) leads; 6 carries 5-byte
// records (item id, value, extra byte), of which at most 40 are taken.
uint8_t FurnitureSlotOf(const std::string &p);
std::vector<THomeStorageSlot> ParseStorageContents(const std::string &p);

// The whole message, sub-code first.
void HandleMessage187(const std::string &p);
void RegisterMessage187Handlers(TMessageTable &table);

} // namespace zu
