// The martial-art manager: art names and the self-created arts.
// TODO(TQI_KFManager): only the self-created table and the names so far.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class TQI_KFManager {
public:
  static constexpr int32_t kSelfCreatedCapacity = 50;

  struct TSelfCreatedArt {
    uint16_t artId = 0;
    std::array<uint8_t, 4> moves{};
  };

  // The self-created arts in use, in their order.
  std::vector<TSelfCreatedArt> SelfCreatedArts;

  // The name of a martial art.
  // TODO(TQI_KFManager.GetSkillName): the names of the art table.
  std::string GetSkillName(int32_t artId) const { return std::to_string(artId); }
};

extern std::unique_ptr<TQI_KFManager> QI_KFManager;

} // namespace zu
