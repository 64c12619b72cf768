// Own role updates of the sample world: the five-second tick counter starts
// (137/1) and is asked back a moment later (137/2; the client answers with
// request 26). A moment after world entry the server changes the own role:
// iron ore is added (36), a wound medicine is used up (11), the money is set
// (123, the money the server keeps for the session), a martial art goes into slot 14 (110), the skill table arrives
// (170, unless the account's own arts came first), the worn cloth wears a little (147) and the passer-by's battle
// value is told (138/3); the passer-by shows a sword (23) and puts it away (24), and a gathering tool the role does
// not hold wears (105, which changes nothing
// then). The master's warning letter and the refused leaving of the school
// print lines about things the player never did: only the "results" account
// gets them (results.cpp).
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kStartTicks = 4321;
// The pieces the own updates add and use up.
constexpr zu::RoleItem kOreAdded[] = {{30002, 3, 0}, {30002, 0, 0}};
constexpr zu::RoleItem kMedicineUsed{20001, 5, 0};

void TickCounter(Session &s) {
  if (BattleAccount(s))
    return; // the battle accounts fight instead
  std::string start = "\x01";
  zu::PutI32LE(start, kStartTicks);
  s.SendAfter(2500, 137, start);
  s.SendAfter(3500, 137, "\x02");
}

void OwnRoleChanges(Session &s) {
  if (BattleAccount(s))
    return;
  // Two pieces of iron ore (the first nine bytes are not read).
  std::string ore(9, '\0');
  for (const zu::RoleItem &i : kOreAdded)
    ore += Item(i.id, i.value, i.extra);
  s.SendAfter(3000, 36, ore);
  // One wound medicine used up.
  s.SendAfter(3100, 11, Item(kMedicineUsed.id, kMedicineUsed.value, kMedicineUsed.extra) + '\1');
  // The money (attribute 60) as the server keeps it: the accounts that start
  // with money of their own (a house buyer, a stall keeper) keep it.
  s.After(3200, [](Session &t) { t.Send(123, std::string(1, '\x3c') + zu::Int5ToStr(t.State<SampleMoney>().money)); });
  // The palm art goes into the last slot.
  s.SendAfter(3300, 110, std::string(1, '\x0e') + U16(1101));
  // The skill table: both arts with level and experience. The table
  // replaces the role's arts, so an account whose own feature already sent
  // its seasoned arts (a manual, a self-made art, the arts window) keeps
  // them; one sent later replaces this one in turn.
  s.After(3400, [](Session &t) {
    if (t.LastSent(170).empty())
      t.Send(170, U16(1001) + U16(12) + I32(3400) + U16(1101) + U16(3) + I32(150));
  });
  // The worn cloth (value 0, wear 80) wears to 79.
  s.SendAfter(3500, 147, U16(11001) + U16(0) + "\x50\x4f");
  // A fishing rod (value 1) wears from 30 to 29.
  s.SendAfter(3800, 105, U16(45010) + U16(1) + "\x1e\x1d");
  // Once the passer-by is in view: his battle value, his sword shown and
  // put away again.
  s.SendAfter(5300, 138, std::string(1, '\3') + I32(kPasserBy) + I32(250));
  s.SendAfter(5500, 23, I32(kPasserBy) + '\6' + Item(10002, 0, 120));
  s.SendAfter(6500, 24, I32(kPasserBy) + '\x1a');
}

} // namespace

std::vector<zu::RoleItem> SampleCarriedPieces() {
  std::vector<zu::RoleItem> pieces = zu::SampleRoleItems();
  pieces.insert(pieces.end(), std::begin(kOreAdded), std::end(kOreAdded));
  const auto used = std::find_if(pieces.begin(), pieces.end(), [](const zu::RoleItem &i) {
    return i.id == kMedicineUsed.id && i.value == kMedicineUsed.value && i.extra == kMedicineUsed.extra;
  });
  if (used != pieces.end())
    pieces.erase(used);
  return pieces;
}

namespace {

struct CarriedPieces {
  bool filled = false;
  std::vector<zu::RoleItem> pieces;
};

std::vector<zu::RoleItem> &Carried(Session &s) {
  CarriedPieces &c = s.State<CarriedPieces>();
  if (!c.filled) {
    c.pieces = SampleCarriedPieces();
    c.filled = true;
  }
  return c.pieces;
}

} // namespace

int TakeCarried(Session &s, uint16_t id, int count) {
  std::vector<zu::RoleItem> &pieces = Carried(s);
  int taken = 0;
  for (auto it = pieces.begin(); it != pieces.end() && taken < count;) {
    if (it->id != id) {
      ++it;
      continue;
    }
    s.Send(11, Item(it->id, it->value, it->extra) + '\1');
    it = pieces.erase(it);
    ++taken;
  }
  return taken;
}

int CountCarried(Session &s, uint16_t id) {
  const std::vector<zu::RoleItem> &pieces = Carried(s);
  return static_cast<int>(
      std::count_if(pieces.begin(), pieces.end(), [id](const zu::RoleItem &i) { return i.id == id; }));
}

void GiveCarried(Session &s, uint16_t id, int count) {
  if (count <= 0)
    return;
  std::string added(9, '\0');
  for (int i = 0; i < count; ++i) {
    added += Item(id, 0, 0);
    Carried(s).push_back({id, 0, 0});
  }
  s.Send(36, added);
}

void TakeCarriedPiece(Session &s, const zu::RoleItem &piece) {
  std::vector<zu::RoleItem> &pieces = Carried(s);
  const auto it = std::find_if(pieces.begin(), pieces.end(), [&piece](const zu::RoleItem &i) {
    return i.id == piece.id && i.value == piece.value && i.extra == piece.extra;
  });
  if (it != pieces.end())
    pieces.erase(it);
  // The client holds pieces the gateway did not list (a feature's own
  // furniture): the bag matches the piece by its values either way.
  s.Send(11, Item(piece.id, piece.value, piece.extra) + '\1');
}

void GiveCarriedPiece(Session &s, const zu::RoleItem &piece) {
  Carried(s).push_back(piece);
  s.Send(36, std::string(9, '\0') + Item(piece.id, piece.value, piece.extra));
}

DEVGATE_FEATURE(OwnUpdates) {
  OnWorldEntered(TickCounter);
  OnWorldEntered(OwnRoleChanges);
}

} // namespace devgate
