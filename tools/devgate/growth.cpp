// Learning, rest, partners and self-made arts in the sample town,
// each for the accounts whose name starts with its prefix (accounts are at
// most ten characters):
// - "learner": new maximum vitals (99), a learning step (104), the inner
//   force (111), a practice step (112), an art set from outside (128), a
//   casting result (143), a basic skill lowered (122) and the light foot
//   (153 sub-code 5).
// - "innguest": a night at the inn (95, phases 1 and 2) and the guardian
//   smoke (153 sub-codes 1 and 2), then a refused attribute pill (176).
// - "partner": a partner bond (179 sub-code 9), the harmony and rapport
//   (11) and the affection training (2 and 4).
// - "artmaker": the created-art list (182 sub-code 3), an art created
//   (4 and 16), the light-and-shadow points spent (13) and a refused set
//   (18); the role knows its three created arts (170), so that the
//   martial-arts window lists them under their names, each on its
//   weapon's page.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

void Learning(Session &s) {
  s.Log("learning: steps");
  s.Send(99, U16(500) + I32(8000) + U16(400) + U8(2));
  s.Send(104, U16(1101) + U16(4) + I32(220) + U16(900) + U16(420));
  s.Send(111, I32(7000) + I32(350) + I32(1200));
  s.Send(112, U16(880) + U16(410) + U16(8003) + U16(6) + I32(60));
  s.Send(128, U16(1202) + U16(1) + I32(10));
  s.Send(143, U16(400) + I32(7500) + U16(390) + I32(300) + I32(230) + U16(4));
  s.Send(122, U8(3) + U16(2) + U8(5));
  s.Send(153, U8(5) + I32(s.roleId) + U8(25));
  s.Send(153, U8(5) + I32(s.roleId) + U8(20));
}

void InnRest(Session &s) {
  s.Log("rest: inn");
  s.Send(95, U8(1) + U8(1));
  s.SendAfter(4000, 95, U8(2) + U8(1) + I32(9876));
  s.SendAfter(4700, 153, U8(1));
  s.SendAfter(5700, 153, U8(2));
  s.SendAfter(6300, 176, U8(8) + U8(1));
}

void Partner(Session &s) {
  s.Log("partner: bond");
  constexpr int32_t kPartner = 20006; // the passer-by
  s.Send(179, U8(9) + I32(kPartner));
  s.Send(179, U8(11) + I32(kPartner) + U8(60) + U8(45));
  s.Send(179, U8(2) + I32(kPartner));
  s.Send(179, U8(4));
}

// A 24-byte created-art record.
std::string ArtRecord(uint16_t id, uint8_t category, const std::string &name) {
  std::string r = U16(id) + U8(category) + U8(0) + U8(40) + U8(60) + U8(90) + U8(20) + U8(7);
  r += static_cast<char>(name.size());
  r += name;
  r.append(14 - name.size(), '\0');
  return r;
}

// The created arts' names fit their categories (0 blade, 1 spear, 2 sword),
// the page of the martial-arts window each is listed on.
void SelfMadeArts(Session &s) {
  s.Log("self-made arts: list");
  s.Send(182, U8(3) + ArtRecord(12001, 2, "飞燕剑") + ArtRecord(12002, 0, "回风刀"));
  s.Send(182, U8(4) + U8(1));
  s.Send(182, U8(16) + U16(12003) + U8(1) + U8(0) + U8(50) + U8(50) + U8(50) + U8(50) + U8(9) + "流星枪");
  s.Send(182, U8(13) + U8(1));
  s.Send(182, U8(18) + U8(3));
  // The town's plain arts and the three created ones: the town's own table
  // then stays away (it goes out only to a role without arts of its own).
  std::string arts = U16(1001) + U16(12) + I32(3400) + U16(1101) + U16(3) + I32(150);
  for (const uint16_t art : {12001, 12002, 12003})
    arts += U16(art) + U16(art == 12003 ? 1 : 20) + I32(0);
  s.Send(170, arts);
}

void Start(Session &s) {
  if (Starts(s, "learner"))
    Learning(s);
  else if (Starts(s, "innguest"))
    InnRest(s);
  else if (Starts(s, "partner"))
    Partner(s);
  else if (Starts(s, "artmaker"))
    SelfMadeArts(s);
}

} // namespace

DEVGATE_FEATURE(Growth) { OnFirstSceneReady(Start); }

} // namespace devgate
