// The cross-server lobby and the card album:
// - "crosser" accounts, moved to the cross server (cross_server.cpp), get
//   the lobby's game list (50/57) in its hall. Joining a game
//   (49/33) seats the player in game 5 beside its creator (50/47); a camp
//   change (49/35), a confirmation (49/44, 45) and leaving (49/34) are
//   answered as the server would (50/50, 50/60, 61, 50/49 with the game's
//   counts, 50/65); a created game (49/39) is answered by 50/54 and its
//   seat window (50/47).
// - "carder" accounts get three cards in the bag (36), the album's placed
//   cards (169/141: the first two of the four-spirit set) and claimed
//   rewards (169/143: none). Placing a card (12/5) sets its flag (169/142)
//   and uses the card up in the bag (11); claiming a reward (12/4) sets the
//   set's flag and says so (169/144, 145), and hands over what the album
//   shows as the set's reward: its pieces into the bag (36) and its money
//   (123, attribute 60).
#include <iterator>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "net/netcommon.h"

namespace devgate {

namespace {

constexpr uint16_t kCaGame = 5;
constexpr int32_t kCaCreator = 20001;

std::string CaText(const std::string &text, std::size_t width) {
  std::string b(1, static_cast<char>(text.size()));
  b += text;
  b.append(width - text.size(), '\0');
  return b;
}

std::string CaListRecord(int32_t creator, const char *server, const char *name, uint8_t current, uint8_t maximum) {
  std::string b;
  zu::PutI32LE(b, creator);
  b += CaText(server, 15) + CaText(name, 16);
  b += static_cast<char>(current);
  b += static_cast<char>(maximum);
  return b;
}

// Game 5 with its creator in seat 1 (camp one, confirmed) and the player in
// seat 2 (camp two).
std::string CaSeatedGame(const Session &s, const std::string &name) {
  std::string m(1, static_cast<char>(47));
  zu::PutU16LE(m, kCaGame);
  m += '\0';
  m += '\0'; // mode: large map, normal status
  zu::PutI32LE(m, kCaCreator);
  m += CaText("东区(一)", 15) + CaText(name, 16);
  m += static_cast<char>(2);
  m += static_cast<char>(16);
  for (int seat = 1; seat <= 16; ++seat) {
    const int32_t id = seat == 1 ? kCaCreator : seat == 2 ? s.roleId : 0;
    zu::PutI32LE(m, id);
    m += static_cast<char>(seat == 1 ? 1 : seat == 2 ? 2 : 0);
    m += static_cast<char>(seat == 1 ? 1 : 0);
    m += '\0';
  }
  return m;
}

// The lobby's list comes on the cross server, once the hall stands.
void CaSendLobby(Session &s) {
  if (!Starts(s, "crosser") || !s.crossServer || s.scenesReady != 1)
    return;
  std::string m(1, static_cast<char>(57));
  m += CaListRecord(20003, "西区(二)", "华山论剑", 5, 16);
  m += CaListRecord(20002, "北区", "满员之战", 16, 16);
  // Records 3 and 4 are free; 决战紫禁 is game 5, the game a join seats
  // the player in, so that its seat record replaces it in the list.
  m += CaListRecord(0, "", "", 0, 0);
  m += CaListRecord(0, "", "", 0, 0);
  m += CaListRecord(kCaCreator, "东区(一)", "决战紫禁", 1, 16);
  s.Send(50, m);
}

std::string CaSeatChange(uint8_t sub, uint8_t seat, int extra = -1) {
  std::string m(1, static_cast<char>(sub));
  zu::PutU16LE(m, kCaGame);
  m += static_cast<char>(seat);
  if (extra >= 0)
    m += static_cast<char>(extra);
  return m;
}

bool CaCrossRequest(Session &s, Request &r) {
  if (!Starts(s, "crosser"))
    return false;
  switch (r.sub) {
  case 33: {
    const int32_t creator = static_cast<int32_t>(Byte(r, 2) | Byte(r, 3) << 8 | Byte(r, 4) << 16 | Byte(r, 5) << 24);
    s.Log("cross join " + std::to_string(creator));
    s.Send(50, CaSeatedGame(s, "决战紫禁"));
    return true;
  }
  case 39:
    s.Log("cross create " + r.bytes.substr(2));
    s.Send(50, CaSeatedGame(s, r.bytes.substr(2, 16)));
    return true;
  case 35:
    s.Log("cross camp " + std::to_string(Byte(r, 2)) + " seat " + std::to_string(Byte(r, 3)));
    s.Send(50, CaSeatChange(50, Byte(r, 3), Byte(r, 2)));
    return true;
  case 44:
  case 45:
    s.Log(std::string(r.sub == 44 ? "cross confirm" : "cross withdraw") + " seat " + std::to_string(Byte(r, 2)));
    s.Send(50, CaSeatChange(r.sub == 44 ? 60 : 61, Byte(r, 2)));
    return true;
  case 34:
    s.Log("cross leave seat " + std::to_string(Byte(r, 2)));
    s.Send(50, CaSeatChange(49, Byte(r, 2)));
    // The game counts its creator alone again (65: current, maximum).
    s.Send(50, CaSeatChange(65, 1, 16));
    return true;
  default:
    return false;
  }
}

// The cards of the sample album's sets by place (tools/mkdata's
// card_album.cpp writes the same sets); the bag's cards all have this value,
// by which the bag tells its pieces apart.
constexpr uint16_t kCaSetCards[][3] = {{16101, 16102, 16103}, {16104, 16105, 0}};
constexpr uint16_t kCaCardValue = 1;
// Each set's reward as the sample album lists it (item, pieces, taels).
struct CaReward {
  uint16_t item;
  uint8_t pieces;
  int32_t money;
};
constexpr CaReward kCaRewards[] = {{20001, 2, 1000}, {28101, 1, 0}};

// The sets whose reward went out: a second claim brings nothing more.
struct CaClaimed {
  bool sets[std::size(kCaRewards)] = {};
};

void CaHandOverReward(Session &s, uint16_t set) {
  if (set < 1 || set > std::size(kCaRewards) || s.State<CaClaimed>().sets[set - 1])
    return;
  s.State<CaClaimed>().sets[set - 1] = true;
  const CaReward &r = kCaRewards[set - 1];
  std::string items(9, '\0');
  for (uint8_t i = 0; i < r.pieces; ++i)
    items += ItemRecord(r.item);
  s.Send(36, items);
  if (r.money != 0) {
    int64_t &money = s.State<SampleMoney>().money;
    money += r.money;
    s.Send(123, U8(0x3c) + zu::Int5ToStr(static_cast<int32_t>(money)));
  }
}

uint16_t CaCardAt(uint16_t set, uint8_t place) {
  if (set < 1 || set > std::size(kCaSetCards) || place < 1 || place > std::size(kCaSetCards[0]))
    return 0;
  return kCaSetCards[set - 1][place - 1];
}

void CaSendAlbum(Session &s) {
  if (!Starts(s, "carder"))
    return;
  std::string items;
  for (uint16_t id : {16103, 16101, 16104}) {
    zu::PutU16LE(items, id);
    zu::PutU16LE(items, kCaCardValue);
    items += '\0';
  }
  s.Send(36, std::string(9, '\0') + items);
  std::string placed(1, static_cast<char>(141));
  placed.append(800, '\0');
  // Set 1, places 1 and 2: flags 1 and 2, the masks 2 and 4 of byte 0.
  placed[1] = 2 | 4;
  s.Send(169, placed);
  std::string claimed(1, static_cast<char>(143));
  claimed.append(50, '\0');
  s.Send(169, claimed);
}

bool CaAlbumRequest(Session &s, Request &r) {
  if (!Starts(s, "carder") || r.bytes.size() < 4)
    return false;
  const uint16_t set = static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8);
  if (r.sub == 5 && r.bytes.size() >= 5) {
    const uint8_t place = Byte(r, 4);
    s.Log("card placed set " + std::to_string(set) + " place " + std::to_string(place));
    std::string m(1, static_cast<char>(142));
    zu::PutU16LE(m, static_cast<uint16_t>((set - 1) * 16 + place));
    s.Send(169, m);
    // The placed card leaves the bag: one piece of it is used up.
    if (const uint16_t card = CaCardAt(set, place)) {
      std::string used;
      zu::PutU16LE(used, card);
      zu::PutU16LE(used, kCaCardValue);
      used += std::string{'\0', '\1'}; // quality, count
      s.Send(11, used);
    }
    return true;
  }
  if (r.sub == 4) {
    s.Log("card reward set " + std::to_string(set));
    std::string m(1, static_cast<char>(144));
    zu::PutU16LE(m, set);
    s.Send(169, m);
    s.Send(169, std::string{static_cast<char>(145), '\0'});
    CaHandOverReward(s, set);
    return true;
  }
  return false;
}

} // namespace

DEVGATE_FEATURE(CrossAlbum) {
  OnSceneReadyAnswered(CaSendLobby);
  OnSceneReadyAnswered(CaSendAlbum);
  OnRequest(49, CaCrossRequest);
  OnRequest(12, CaAlbumRequest);
}

} // namespace devgate
