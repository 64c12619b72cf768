/*
 * Finds known players in two steps, from name to index and from index to record; the -1 of an
 * unknown name yields null, so the two calls can be chained.
 */
#include "world/tzu_playermanager.h"

#include "base/pstring.h"

namespace zu {

std::unique_ptr<Tzu_PlayerManager> zu_PlayerManager;

int32_t Tzu_PlayerManager::IndexOfName(const std::string &name) const {
  for (size_t i = 0; i < players.size(); ++i)
    if (SameText(players[i].name, name))
      return static_cast<int32_t>(i);
  return -1;
}

Tzu_Player *Tzu_PlayerManager::GetPlayer(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= players.size())
    return nullptr;
  // Points into the vector, so it is not to be kept while players are added or removed.
  return &players[static_cast<size_t>(index)];
}

} // namespace zu
