// The roaming hunter of the sample town, for the accounts whose name starts
// with "hunter": when the client reports that the bandit spotted the own
// character (130), the server sends it after the character (162); when the
// client reports that it gave up (131), it goes back to rest (161 code 3)
// and home again (161 code 4). The wolf of the sample field hunts the
// accounts whose name starts with "day" the same way (its battle and its
// hiding once beaten are the field battle's). Other accounts are not chased:
// the hunters only wander and watch. A give-up is answered for every
// account, though: a hunter caught with the attack cursor waits for the
// server's word, and without it he stood frozen while the client asked
// again every four seconds.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "mkdata/field_scene.h"

namespace devgate {

namespace {

std::string HunterState(uint16_t hunterId, uint8_t code, int32_t roleId) {
  std::string r;
  zu::PutU16LE(r, hunterId);
  r += static_cast<char>(code);
  zu::PutI32LE(r, roleId);
  return r;
}

bool Hunts(const Session &s) {
  return s.account.rfind("hunter", 0) == 0 || (s.account.rfind("day", 0) == 0 && s.scene == zu::mkdata::kFieldScene);
}

bool Spotted(Session &s, Request &r) {
  if (!Hunts(s))
    return false;
  const uint16_t hunterId = r.reader.ReadWord();
  std::string chase;
  zu::PutU16LE(chase, hunterId);
  s.Log("hunter " + std::to_string(hunterId) + " spotted the character");
  s.Send(162, chase);
  return true;
}

bool Lost(Session &s, Request &r) {
  const uint16_t hunterId = r.reader.ReadWord();
  s.Log("hunter " + std::to_string(hunterId) + " gave up");
  s.Send(161, HunterState(hunterId, 3, s.roleId));
  // The home order answers the give-up: sent on a timer of its own, it
  // could end the chase before the client had caught the character.
  s.Send(161, HunterState(hunterId, 4, 0));
  return true;
}

} // namespace

DEVGATE_FEATURE(Hunters) {
  OnRequest(130, Spotted);
  OnRequest(131, Lost);
}

} // namespace devgate
