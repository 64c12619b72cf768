// The talisman arts, for the accounts whose name starts with "talisman":
// the role knows one art of each kind of talisman (灵符术 for the paper
// charms, 玄冰掌 for the icy ones), both at level 60, the least that the
// command menu's talisman commands ask, by the skill table (170), and
// carries 200 inner force (123, code 27). An undoing talisman thrown on a
// player (148/12 for the paper charm, 148/23 for the icy one, each with the
// target's role id) costs 40 inner force, which comes back as the own
// inner force, and is answered on the system line (20, kind 3).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kPaperArt = 3607, kIcyArt = 1337, kArtLevel = 60;
constexpr int32_t kUndoCost = 40;

struct TalismanForce {
  int32_t neili = 200;
};

bool TalismanAccount(const Session &s) { return Starts(s, "talisman"); }

void TalismanArts(Session &s) {
  if (!TalismanAccount(s))
    return;
  s.Log("talisman: arts and inner force");
  s.Send(170, U16(kPaperArt) + U16(kArtLevel) + I32(600) + U16(kIcyArt) + U16(kArtLevel) + I32(600));
  s.Send(123, U8(27) + zu::Int5ToStr(s.State<TalismanForce>().neili));
}

bool UndoTalisman(Session &s, Request &r) {
  if (!TalismanAccount(s) || (r.sub != 12 && r.sub != 23))
    return false;
  // The sub-code and the target's four bytes, nothing more.
  if (r.bytes.size() != 6) {
    s.Log("talisman: an undoing of " + std::to_string(r.bytes.size()) + " bytes is not read");
    return true;
  }
  const bool icy = r.sub == 23;
  const int32_t target = Long(r, 2);
  int32_t &neili = s.State<TalismanForce>().neili;
  if (neili < kUndoCost) {
    s.Send(20, U8(3) + std::string("内力不足"));
    return true;
  }
  neili -= kUndoCost;
  s.Log(std::string("talisman: ") + (icy ? "icy" : "paper") + " talisman undone on " + std::to_string(target));
  s.Send(123, U8(27) + zu::Int5ToStr(neili));
  s.Send(20, U8(3) + std::string(icy ? "寒冰符已解除" : "灵符已解除"));
  return true;
}

} // namespace

DEVGATE_FEATURE(Talismans) {
  OnFirstSceneReady(TalismanArts);
  OnRequest(148, UndoTalisman);
}

} // namespace devgate
