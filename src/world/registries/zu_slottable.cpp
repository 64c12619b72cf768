/*
 * Logs the key a full registry could not take, then throws, so PlaceKey never returns a negative
 * slot.
 */
#include "world/registries/zu_slottable.h"

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tfilelog.h"

namespace zu {

void RefuseRegistryRecord(const TRegistryNames &names, int32_t key) {
  WriteErrorLog(Format("%s full: %s %d refused", names.plural, names.single, key));
  throw ERangeError(std::string(names.registry) + " registry full");
}

} // namespace zu
