// The battle controller and the field-battle state.
// TODO(TRO, TRO_Fight): only what the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

#include "base/checked_array.h"

namespace zu {

// The battle controller, one for the whole run.
class TRO {
public:
  // Values prepared for the pending requests 150, indexed 0-10.
  CheckedArray<int32_t, 0, 10> pendingValues;
};

// The field-battle state: exists only while a field battle runs.
class TRO_Fight {};

extern std::unique_ptr<TRO> RO;
extern std::unique_ptr<TRO_Fight> RO_Fight;

} // namespace zu
