// The summoning charm (召唤灵符): an account whose name starts with
// "summoner" carries one not yet given (value 0, quality 200) once the
// town stands (36). Given to a player picked on the map (155/51: his role
// id, the charm), the charm comes to name him: 青衫客 and the others of
// the town take it at once, so the bag's piece is taken (11) and given
// back naming him (36: the role id's low half as the value, its high half
// twice as the quality), and he says so in a whisper (4). A click on the
// named charm asks him to come (155/53: the charm, its value and quality),
// which he answers in a whisper too, and he walks over to stand beside the
// summoner.
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/registries.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kSummoningCharm = 23045, kSecondCharm = 23046;
constexpr uint8_t kNotGiven = 200;
// The whisper channel of message 4.
constexpr uint8_t kWhisper = 3;

// The summoned comes to stand this far east of the summoner (four cells),
// so that their name plates stand side by side rather than on each other.
constexpr uint16_t kBesideSummoner = 64;

bool Charm(uint16_t id) { return id == kSummoningCharm || id == kSecondCharm; }

// Where the summoned town's people stand once they came (by role id).
struct SummonedPlaces {
  std::map<int32_t, std::pair<uint16_t, uint16_t>> at;
};

void WalkOver(Session &s, int32_t id) {
  uint16_t x = 0, y = 0;
  auto &places = s.State<SummonedPlaces>().at;
  if (const auto it = places.find(id); it != places.end())
    std::tie(x, y) = it->second;
  else if (!TownPersonHome(id, x, y))
    return;
  const OwnPlace &own = s.State<OwnPlace>();
  const uint16_t toX = static_cast<uint16_t>(own.x + kBesideSummoner), toY = own.y;
  s.Send(6, Walk(id, x, y, toX, toY));
  places[id] = {toX, toY};
}

void GiveTheCharm(Session &s) {
  if (!Starts(s, "summoner"))
    return;
  s.Log("summoning charm given");
  GiveCarriedPiece(s, {kSummoningCharm, 0, kNotGiven});
}

// A whisper names its sender alone (the love and wish channels also name
// the one spoken to).
std::string Whisper(int32_t from, const std::string &text) { return U8(kWhisper) + I32(from) + U8(0) + text; }

bool CharmRequest(Session &s, Request &r) {
  if (r.sub == 51 && r.bytes.size() == 8) {
    const int32_t to = Long(r, 2);
    const uint16_t charm = Word(r, 6);
    if (!Charm(charm))
      return false;
    s.Log("summoning charm " + std::to_string(charm) + " offered to " + std::to_string(to));
    // Only the town's people are there to take it.
    if (TownPersonRecord(s, to).empty())
      return true;
    TakeCarriedPiece(s, {charm, 0, kNotGiven});
    GiveCarriedPiece(s, {charm, static_cast<uint16_t>(to & 0xFFFF), static_cast<uint8_t>((to >> 16) << 1)});
    s.Send(4, Whisper(to, "灵符收下了。"));
    return true;
  }
  if (r.sub == 53 && r.bytes.size() == 7) {
    const uint16_t charm = Word(r, 2), value = Word(r, 4);
    const uint8_t quality = Byte(r, 6);
    if (!Charm(charm))
      return false;
    const int32_t named = (quality >> 1) * 65536 + value;
    s.Log("summoning " + std::to_string(named));
    if (!TownPersonRecord(s, named).empty()) {
      s.Send(4, Whisper(named, "这就过来！"));
      WalkOver(s, named);
    }
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(Summoning) {
  OnFirstSceneReady(GiveTheCharm);
  OnRequest(155, CharmRequest);
  // A new map shows the town's people at home again.
  OnSceneReadyAnswered([](Session &s) { s.State<SummonedPlaces>().at.clear(); });
}

} // namespace devgate
