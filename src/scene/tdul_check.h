// The condition checker of the map events: it checks the event pack's
// working condition (CurrentCondition) against the own character, the game
// date and the registries. One instance, the global Dul_Check, made and
// freed with the event pack.
#pragma once

#include <memory>

namespace zu {

class TDul_Check {
public:
  // Whether the event pack's CurrentCondition holds now.
  bool Evaluate() const;
};

extern std::unique_ptr<TDul_Check> Dul_Check;

} // namespace zu
