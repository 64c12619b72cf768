// The auto-play assistant's requests. Accounts starting with "helper" are
// allowed the assistant (the switch of their role data, see world.cpp).
// The move to a saved place (193/3/2) is written to the transcript; a
// crafting request (27) is answered with the success notice (26/104) so
// that the assistant counts it. The "battlehelp" accounts (a field battle
// starts for them, see battle.cpp) get three wound salves (31011) in the
// bag when they enter the world, for the assistant to use in the battle.
#include <string>

#include "devgate/feature.h"

namespace devgate {

namespace {

bool AssistantMove(Session &s, Request &r) {
  if (r.sub != 3 || r.bytes.size() != 21 || static_cast<uint8_t>(r.bytes[2]) != 2)
    return false;
  zu::TNetCommon_Read in;
  in.SetData(r.bytes.substr(3));
  in.ReadDWord(); // the fixed tag
  const uint32_t place = in.ReadDWord();
  const uint16_t scene = in.ReadWord();
  const uint32_t x = in.ReadDWord();
  const uint32_t y = in.ReadDWord();
  s.Log("assistant move place " + std::to_string(place) + " scene " + std::to_string(scene) + " at " +
        std::to_string(x) + "," + std::to_string(y));
  return true;
}

bool Craft(Session &s, Request &r) {
  if (s.account.rfind("crafter", 0) == 0)
    return false; // the crafting sample answers its own (crafting.cpp)
  s.Log("craft request " + std::to_string(r.bytes.size() >= 3
                                              ? static_cast<uint8_t>(r.bytes[1]) | static_cast<uint8_t>(r.bytes[2]) << 8
                                              : 0));
  s.Send(26, std::string(1, static_cast<char>(104)) + "合成成功");
  return true;
}

void GiveBattleSalves(Session &s) {
  if (s.account.rfind("battlehelp", 0) != 0)
    return;
  // Message 36: nine bytes, then one 5-byte record (id, value, quality) per
  // piece: three records are three salves, where one record of value 3 was
  // a single salve that the assistant used up at its first use.
  std::string items(9, '\0');
  for (int i = 0; i < 3; ++i)
    items += std::string{'\x23', '\x79', '\x01', '\x00', '\x00'};
  s.SendAfter(300, 36, items);
}

} // namespace

DEVGATE_FEATURE(Assistant) {
  OnWorldEntered(GiveBattleSalves);
  OnRequest(193, AssistantMove);
  OnRequest(27, Craft);
}

} // namespace devgate
