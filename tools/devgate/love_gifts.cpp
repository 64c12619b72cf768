// Flowers and sky lanterns as the server would take them. An account
// starting with "lover" finds two roses, a lily and two red sky lanterns in
// its bag once the town stands (36). For every account but "wedding" (whose
// own feature notes them): a flower (128: the flower item, 0, 200, the
// recipient's id) or a lantern (152/1: the recipient's id, the lantern
// kind, the 8-byte subject) is used up (11), and a recipient other than the
// own character answers on the same channel, addressed to the sender (4:
// channel 11 or 13, the text led by the own role id): "<情>青衫客: (sender), ..."
// and "<愿>青衫客: (sender),...". A lantern also rises where the sender
// stands (184/1 with the sender's id, the lantern kind, the scene, the end
// of the last walk and the subject without its padding), as the server
// tells everyone on the scene.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr uint16_t kRose = 40304, kLily = 40305, kRedLantern = 40497;

std::string Gift(uint16_t id) { return U16(id) + U16(0) + U8(0); }

void GiveGifts(Session &s) {
  if (!Starts(s, "lover"))
    return;
  s.Log("love gifts: two roses, a lily and two lanterns");
  s.Send(36, std::string(9, '\0') + Gift(kRose) + Gift(kRose) + Gift(kLily) + Gift(kRedLantern) + Gift(kRedLantern));
}

// Message 4 on a love or wish channel from `sender`, addressed to the own
// character.
std::string AnswerLine(const Session &s, uint8_t channel, int32_t sender, const std::string &text) {
  return U8(channel) + I32(sender) + U8(0) + I32(s.roleId) + text;
}

bool Flower(Session &s, Request &r) {
  if (s.account == "wedding" || r.bytes.size() < 10)
    return false;
  const uint16_t flower = Word(r, 1);
  const int32_t to = Long(r, 6);
  if (flower < kRose || flower > kRose + 2)
    return true;
  s.Log("love gifts: flower " + std::to_string(flower) + " to " + std::to_string(to));
  s.Send(11, Gift(flower) + U8(1));
  if (to != s.roleId && to > 0)
    s.Send(4, AnswerLine(s, 11, to, "多谢你的花，我很喜欢"));
  return true;
}

bool Lantern(Session &s, Request &r) {
  if (s.account == "wedding" || r.sub != 1 || r.bytes.size() < 16)
    return false;
  const int32_t to = Long(r, 2);
  const uint16_t lantern = Word(r, 6);
  if (lantern < kRedLantern || lantern > kRedLantern + 2)
    return true;
  s.Log("love gifts: lantern " + std::to_string(lantern) + " to " + std::to_string(to));
  s.Send(11, Gift(lantern) + U8(1));
  std::string subject = r.bytes.substr(8, 8);
  subject.erase(subject.find_last_not_of(' ') + 1);
  // The lantern rises where its sender stands.
  const OwnPlace &spot = s.State<OwnPlace>();
  s.Send(184, U8(1) + I32(s.roleId) + U16(lantern) + U16(static_cast<uint16_t>(s.scene)) + U16(spot.x) + U16(spot.y) +
                  subject);
  if (to != s.roleId && to > 0)
    s.Send(4, AnswerLine(s, 13, to, "也愿你心想事成"));
  return true;
}

} // namespace

DEVGATE_FEATURE(LoveGifts) {
  OnFirstSceneReady(GiveGifts);
  OnRequest(128, Flower);
  OnRequest(152, Lantern);
}

} // namespace devgate
