/*
 * Times intervals by marking an offset from construction and comparing later offsets with it.
 */
#include "battle/jtime.h"

#include "base/pmath.h"

namespace zu {

JTime::JTime() : Created(Now()) {}

void JTime::MarkStart() {
  if (!Idle)
    return;
  MarkMs = SinceCreateMs();
  Idle = 0;
}

bool JTime::HasElapsed(int32_t ms) {
  // Widened to 64 bits so the subtraction cannot overflow.
  if (static_cast<int64_t>(SinceCreateMs()) - MarkMs < ms)
    return false;
  Idle = 1;
  return true;
}

int32_t JTime::SinceCreateMs() const { return CheckedCast<int32_t>(Round((Now() - Created) * MSecsPerDay)); }

} // namespace zu
