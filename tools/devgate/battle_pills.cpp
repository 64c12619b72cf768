// The battle pills' sample: an account whose name starts with "pills"
// receives, once the town stands, the battle-only pills (回春丹, 续命散,
// 百草灵药 and the special attack item 九转金丹), one record per piece as the
// bag keeps them, and a training dummy whose fight (see battle.cpp) is the
// battle to eat them in: outside it every one of them is refused by the
// client itself, in it the own fighter starts wounded and each cure that
// reaches it gives life back.
#include <string>

#include "devgate/feature.h"
#include "devgate/messages.h"

namespace devgate {

namespace {

void GivePills(Session &s) {
  if (!Starts(s, "pills"))
    return;
  // The first nine bytes are not read; then one record (item id, value,
  // quality) per piece.
  std::string items(9, '\0');
  for (const auto &[id, pieces] : {std::pair<uint16_t, int>{28270, 2}, {28271, 1}, {28272, 2}, {28331, 1}})
    for (int piece = 0; piece < pieces; ++piece)
      items += Item(id, 0, 0);
  items += Item(58521, 0, 0); // the training dummy
  s.Send(36, items);
}

} // namespace

DEVGATE_FEATURE(BattlePills) { OnFirstSceneReady(GivePills); }

} // namespace devgate
