// The keeper of the headquarters' beasts: accounts whose name starts with
// "beastkeep" learn, once the town stands, their master (185/25) and a
// warning letter from him (185/21), the safe box's contents (185/36), a
// storage box's list (169/177; safe_box.cpp answers the box's requests), the
// holy beasts of two headquarters (169/48) and their two guardian gods
// (169/183: the water god, and no second god), with the water god's image
// in the bag, whose use opens the god's window. The gateway answers the god
// window's requests (49/143 to 49/147) as the server would: following and
// possessing are told to every client with 169/184 and 169/185, dismissing
// and releasing clear them, and allocated points move from the free points
// to the effect rows; the holy beasts' requests (155/31 to 155/34) are
// noted.
#include <array>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/storage_box.h"

namespace devgate {

namespace {

bool Keeper(const Session &s) { return s.account.rfind("beastkeep", 0) == 0; }

// The image of the guardian god of kind 2, the water god of the first slot.
constexpr uint16_t kWaterGodImage = 37187;

struct Gods {
  std::array<std::string, 2> records;
};

std::string God(uint8_t kind, uint8_t level, std::array<uint8_t, 6> points, uint8_t experience, uint8_t devotion,
                uint8_t free, uint8_t flowers) {
  std::string g(24, '\0');
  g[0] = static_cast<char>(kind);
  g[1] = static_cast<char>(level);
  for (std::size_t i = 0; i < points.size(); ++i)
    g[2 + i] = static_cast<char>(points[i]);
  g[8] = static_cast<char>(experience);
  g[9] = static_cast<char>(devotion);
  g[10] = static_cast<char>(free);
  g[11] = static_cast<char>(flowers);
  return g;
}

void SendGods(Session &s) {
  const Gods &g = s.State<Gods>();
  s.Send(169, std::string{'\xb7'} + g.records[0] + g.records[1]);
}

// One stored item: id, value, state, count.
std::string Stored(uint16_t id, uint16_t value, uint16_t count) {
  std::string r;
  zu::PutU16LE(r, id);
  zu::PutU16LE(r, value);
  r += '\0';
  zu::PutU16LE(r, count);
  return r;
}

void Enter(Session &s) {
  if (!Keeper(s))
    return;
  Gods &g = s.State<Gods>();
  g.records[0] = God(2, 3, {5, 10, 25, 0, 7, 20}, 60, 85, 3, 4);
  g.records[1] = God(250, 0, {}, 0, 0, 0, 0);
  std::string master{'\x19'};
  zu::PutI32LE(master, 30077);
  master += "铁掌师父";
  s.Send(185, master);
  s.Send(185, std::string{'\x15', '\x02'});
  s.Send(185, std::string{'\x24'} + Stored(37185, 1, 3) + Stored(44093, 1, 2));
  // A large box with five sticks of incense, which the box's answers hand out.
  s.Send(169, KeepStorageBox(s, 1, {{44091, 1, 0, 5}}));
  // Headquarters 2 keeps a beast of branch 3 at level 4, headquarters 7 an
  // unbranched one.
  s.Send(169, std::string{'\x30', '\x02', '\x03', '\x04', '\x07', '\x00', '\x01'});
  SendGods(s);
  // An ancient sword and an attribute crystal for the workshop's attribute
  // upgrade (the first nine bytes are not read, then item, value, quality).
  std::string goods(9, '\0');
  zu::PutU16LE(goods, 12183);
  zu::PutU16LE(goods, 300);
  goods += '\x05';
  zu::PutU16LE(goods, 44080);
  zu::PutU16LE(goods, 1);
  goods += '\0';
  // The water god's image: used from the bag, it opens the window of the
  // god it names (the first slot's).
  zu::PutU16LE(goods, kWaterGodImage);
  zu::PutU16LE(goods, 1);
  goods += '\0';
  s.Send(36, goods);
}

// Who follows or possesses the keeper: (own id, god kind), 0 for none.
void TellLink(Session &s, uint8_t sub, uint8_t kind) {
  std::string link{static_cast<char>(sub)};
  zu::PutI32LE(link, s.roleId);
  link += static_cast<char>(kind);
  s.Send(169, link);
}

bool AnswerGod(Session &s, Request &r) {
  if (!Keeper(s) || r.sub < 143 || r.sub > 147)
    return false;
  Gods &g = s.State<Gods>();
  const uint8_t slot = Byte(r, 2);
  if (r.sub != 146 && (slot < 1 || slot > 2)) {
    s.Log("guardian god: no slot " + std::to_string(slot));
    return true;
  }
  std::string *god = r.sub != 146 ? &g.records[slot - 1u] : nullptr;
  const uint8_t kind = god ? static_cast<uint8_t>((*god)[0]) : 0;
  switch (r.sub) {
  case 143:
    s.Log("guardian god follows: slot " + std::to_string(slot));
    TellLink(s, 184, kind);
    break;
  case 144:
    s.Log("guardian god dismissed: slot " + std::to_string(slot));
    TellLink(s, 184, 0);
    break;
  case 145:
    s.Log("guardian god possesses: slot " + std::to_string(slot));
    zu::SetU32LE(&(*god)[20], 1);
    TellLink(s, 185, kind);
    SendGods(s);
    break;
  case 146:
    s.Log("guardian god released");
    for (std::string &record : g.records)
      zu::SetU32LE(&record[20], 0);
    TellLink(s, 185, 0);
    SendGods(s);
    break;
  case 147: {
    int spent = 0;
    for (std::size_t row = 0; row < 6; ++row) {
      const uint8_t add = Byte(r, 3 + row);
      (*god)[2 + row] = static_cast<char>(static_cast<uint8_t>((*god)[2 + row]) + add);
      spent += add;
    }
    const int left = static_cast<uint8_t>((*god)[10]) - spent;
    (*god)[10] = static_cast<char>(left > 0 ? left : 0);
    s.Log("guardian god points: slot " + std::to_string(slot) + " spent " + std::to_string(spent));
    SendGods(s);
    break;
  }
  default:
    break;
  }
  return true;
}

bool NoteBeast(Session &s, Request &r) {
  if (!Keeper(s) || r.sub < 31 || r.sub > 34)
    return false;
  s.Log("holy beast request " + std::to_string(r.sub));
  return true;
}

} // namespace

DEVGATE_FEATURE(HolyBeasts) {
  OnFirstSceneReady(Enter);
  OnRequest(49, AnswerGod);
  OnRequest(155, NoteBeast);
}

} // namespace devgate
