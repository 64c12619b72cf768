// The known players by id and name.
// TODO(Tzu_PlayerManager, Tzu_Player): only the look-ups the request builder
// makes so far.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

// A known-player record.
class Tzu_Player {
public:
  std::string GetName() const { return name; }

  int32_t roleId = 0;
  std::string name; // at most 16 characters
};

class Tzu_PlayerManager {
public:
  // The record whose name equals the given one ignoring letter case; -1 when
  // none.
  int32_t IndexOfName(const std::string &name) const;
  // The record at an index, nil outside the used records.
  Tzu_Player *GetPlayer(int32_t index);

  std::vector<Tzu_Player> players;
};

extern std::unique_ptr<Tzu_PlayerManager> zu_PlayerManager;

} // namespace zu
