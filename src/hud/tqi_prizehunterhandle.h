// The bounty-hunter licence and bounty posting: the handle lives from the NPC
// command that starts it until the server's answer to the licence request.
// TODO(TQI_PrizeHunterHandle): the own prompts of the licence and of bounty
// posting; so far only the handle's lifetime, which the licence answer ends.
#pragma once

#include <memory>

#include "base/tobject.h"

namespace zu {

class TQI_PrizeHunterHandle : public TObject {};

extern std::unique_ptr<TQI_PrizeHunterHandle> QI_PrizeHunterHandle;

} // namespace zu
