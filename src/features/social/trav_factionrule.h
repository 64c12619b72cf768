// The punishment rules window of a player-founded school.
// TODO(TRav_FactionRule): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_FactionRule {
public:
  // Mode 1 for the school's head (editable), 2 for the members.
  void Fill(int32_t mode, const std::string &data) {
    (void)mode;
    (void)data;
  }
};

extern std::unique_ptr<TRav_FactionRule> Rav_FactionRule;

} // namespace zu
