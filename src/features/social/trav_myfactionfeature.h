// The feature points window of a player-founded school (points over the weapon classes).
// TODO(TRav_MyFactionFeature): the window is not built yet; nothing creates it, so the calls
// below only reach it once it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class TRav_MyFactionFeature {
public:
  // Opens with the school's feature byte (message 191 sub-code 1) or the
  // window data (sub-code 20).
  void Open(const std::string &data) { (void)data; }
};

extern std::unique_ptr<TRav_MyFactionFeature> Rav_MyFactionFeature;

} // namespace zu
