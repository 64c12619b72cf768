// An interval check measured from the object's creation: has at least a
// given number of milliseconds passed since the marked start? Built on the
// local date-time clock.
#pragma once

#include <cstdint>

#include "base/datetime.h"
#include "base/tobject.h"

namespace zu {

class JTime : public TObject {
public:
  JTime();

  // Marks the start of a new interval, only while none is running.
  void MarkStart();
  // False while fewer than `ms` milliseconds passed since the marked start;
  // otherwise the interval ends (idle again) and the answer is true.
  bool HasElapsed(int32_t ms);
  // Milliseconds from creation to now, rounded.
  int32_t SinceCreateMs() const;

  TDateTime Created = 0;
  int32_t MarkMs = 0;
  uint8_t Idle = 1;
  // A length in seconds that some users keep with their timer.
  int32_t Length = 0;
};

} // namespace zu
