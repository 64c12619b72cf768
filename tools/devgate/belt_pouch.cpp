// The belt pouch. An account whose name starts with "pouch" finds a belt
// pouch (霹雳腰包) in its third bag once the town stands, with a few
// medicines to carry in it: two wound medicines, a clearing powder and two
// blood-staunching powders (36). The pouch's seven slots are told (184/17,
// empty at first). Any account's put-in (152/14) and take-out (152/15) are
// settled as the server settles them: the piece put in is confirmed
// (184/18), the piece taken out is confirmed back in the bag (184/19). The
// gateway keeps what the pouch holds for the session, so a take-out of a
// piece the pouch does not hold is left unanswered.
#include <algorithm>
#include <string>
#include <vector>

#include "devgate/feature.h"
#include "devgate/item_use.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kBeltPouch = 40943;
constexpr std::size_t kPouchSlots = 7;
constexpr uint8_t kPouchSlotsSub = 17, kPutInSettled = 18, kTakenOutSettled = 19;

using Piece = zu::RoleItem;

// What the pouch holds, in the order the pieces went in.
struct BeltPouch {
  std::vector<Piece> held;
};

// All seven slots, the empty ones as zero records, so that the client's
// pouch holds exactly what the gateway keeps.
void TellPouchSlots(Session &s) {
  const BeltPouch &pouch = s.State<BeltPouch>();
  std::string m = U8(kPouchSlotsSub);
  for (std::size_t slot = 0; slot < kPouchSlots; ++slot) {
    const Piece p = slot < pouch.held.size() ? pouch.held[slot] : Piece{};
    m += ItemRecord(p.id, p.value, p.extra);
  }
  s.Send(184, m);
}

void GivePouch(Session &s) {
  if (!Starts(s, "pouch"))
    return;
  for (const auto &[id, count] : {std::pair<uint16_t, int>{kBeltPouch, 1}, {20001, 2}, {20003, 1}, {28101, 2}})
    GiveCarried(s, id, count);
  s.Log("belt pouch: the pouch and five medicines given");
  TellPouchSlots(s);
}

// 152/14 and 152/15: item id, value, quality.
bool PouchRequest(Session &s, Request &r) {
  if (r.sub != 14 && r.sub != 15)
    return false;
  if (r.bytes.size() < 7)
    return true;
  const Piece p{Word(r, 2), Word(r, 4), Byte(r, 6)};
  std::vector<Piece> &held = s.State<BeltPouch>().held;
  const std::string named = SampleItemName(p.id) + " (value " + std::to_string(p.value) + ")";
  if (r.sub == 14) {
    if (held.size() >= kPouchSlots) {
      s.Log("belt pouch: full, " + named + " not put in");
      return true;
    }
    held.push_back(p);
    s.Log("belt pouch: put in " + named + ", " + std::to_string(held.size()) + " held");
    s.Send(184, U8(kPutInSettled) + ItemRecord(p.id, p.value, p.extra));
    return true;
  }
  const auto it = std::find(held.begin(), held.end(), p);
  if (it == held.end()) {
    s.Log("belt pouch: " + named + " is not in it");
    return true;
  }
  held.erase(it);
  s.Log("belt pouch: took out " + named + ", " + std::to_string(held.size()) + " held");
  s.Send(184, U8(kTakenOutSettled) + ItemRecord(p.id, p.value, p.extra));
  return true;
}

} // namespace

DEVGATE_FEATURE(BeltPouchFeature) {
  OnFirstSceneReady(GivePouch);
  OnRequest(152, PouchRequest);
}

} // namespace devgate
