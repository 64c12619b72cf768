// The notes window of a player-founded school.
// TODO(TRav_MyFactionRecord): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_MyFactionRecord {
public:
  void Fill(const std::string &data) { (void)data; }
};

extern std::unique_ptr<TRav_MyFactionRecord> Rav_MyFactionRecord;

} // namespace zu
