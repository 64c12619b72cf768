#include "hud/zu_listwindow.h"

namespace zu {

void OpenListWindowForReply(int32_t source, int32_t kind, const std::string &payload) {
  (void)source;
  (void)kind;
  (void)payload;
  // TODO(OpenListWindowForReply): the shared list window (bounty list, game
  // masters online, mentors, the points-to-monthly-fee choice and the
  // others) is not built; nothing is shown.
}

} // namespace zu
