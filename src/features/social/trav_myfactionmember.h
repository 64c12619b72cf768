// The members and duties window of a player-founded school.
// TODO(TRav_MyFactionMember): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_MyFactionMember {
public:
  // Mode 1 for the head in duty mode, else 2.
  void Fill(int32_t mode, const std::string &data) {
    (void)mode;
    (void)data;
  }
};

extern std::unique_ptr<TRav_MyFactionMember> Rav_MyFactionMember;

} // namespace zu
