// The small ranking record of the organisation union the own character
// belongs to, filled by the server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tzu_RankUnion {
public:
  int32_t unionId = 0;
  int32_t value = 0;
  uint8_t kind = 0;
  std::string name;    // at most 16 characters
  std::string orgName; // the organisation named by the union id when value is not 0
  // The holding state (1 or 2; else none) and the picture banner 37 was
  // last given for it (0 when none).
  int32_t state = 0;
  uint16_t lastBannerPicture = 0;
  // The role id of the union's head (0: none) and how many entries the union
  // ranks: the head carries a mark and the line "群雄之首" on the map, and the
  // mark's frames run while the union ranks anyone. No server message names
  // them yet, so both stay 0 until one does.
  int32_t headId = 0;
  int32_t entryCount = 0;
  // Where the ranking statue of the scene stands (map pixels), noted when
  // the scene's NPCs load.
  int32_t statueX = 0, statueY = 0;

  // Reads union id, value, kind and name from the payload's start (a union id
  // of 0 or less clears the rest).
  void Load(const std::string &payload);
};

extern std::unique_ptr<Tzu_RankUnion> zu_RankUnion;

} // namespace zu
