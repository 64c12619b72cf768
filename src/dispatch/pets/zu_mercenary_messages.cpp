/*
 * Decodes the mercenary answers and hands them to the mercenary form's functions, keeping no state
 * of its own. Values are checked before the form is called, so a refused payload reports nothing.
 */
#include "dispatch/pets/zu_mercenary_messages.h"

#include <cstdint>

#include "base/errors.h"
#include "features/pets/tty_mercenaryform.h"
#include "net/zu_payload.h"

namespace zu {

namespace {

constexpr uint8_t kSuccess = 1;

// A slot of the own character's four; `none` lets 0 through.
uint8_t CheckedSlot(uint8_t slot, bool none) {
  // Slot 0 passes only when the caller accepts "none"; 5 and above throw in either case.
  if ((slot == 0 && !none) || slot > 4)
    throw ERangeError("mercenary slot " + std::to_string(slot));
  return slot;
}

} // namespace

void OnMercenaryHireResult(const std::string &p) {
  const uint8_t result = PayloadU8(p, 0);
  const int32_t money = PayloadNonNegative(PayloadI32(p, 1), "negative money");
  ReportMercenaryHire(result == kSuccess, money);
}

void OnMercenarySelected(const std::string &p) { SelectOwnMercenary(CheckedSlot(PayloadU8(p, 0), true)); }

void OnMercenaryDismissal(const std::string &p) {
  const bool dismissed = PayloadU8(p, 0) == kSuccess;
  const uint8_t slot = PayloadU8(p, 1);
  // The slot is checked only after a successful dismissal; a failed one passes the byte on as
  // received.
  ReportMercenaryDismissal(dismissed, dismissed ? CheckedSlot(slot, false) : slot);
}

void OnMercenaryModeChange(const std::string &p) {
  const bool changed = PayloadU8(p, 0) == kSuccess;
  const uint8_t mode = PayloadU8(p, 1);
  // A mode above 7 is refused only when the change succeeded.
  if (changed && mode > 7)
    throw ERangeError("mercenary mode " + std::to_string(mode));
  ReportMercenaryModeChange(changed, mode);
}

} // namespace zu
