// The storage box of a sample account: what the box lists (49/122, answered
// with 169/177), gives back (49/120, 169/178) and takes in (49/121, 169/179).
// safe_box.cpp answers those requests for every account that keeps a box;
// a feature that gives its accounts a box fills it and sends its list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devgate/feature.h"

namespace devgate {

struct StorageBoxRecord {
  uint16_t itemId = 0, value = 0;
  uint8_t quality = 0;
  uint16_t count = 0;
};

struct StorageBox {
  bool kept = false;
  std::vector<StorageBoxRecord> records;
};

// Gives the session's role a box holding `records` and returns its list
// (169/177) for a box of `kind` (0 small, 1 large, 2 extra large).
std::string KeepStorageBox(Session &s, uint8_t kind, std::vector<StorageBoxRecord> records);

} // namespace devgate
