// The item-use lists of the sample world. An account whose name starts with
// "chooser" receives, once the town stands, the memory-teleport
// item, a doubling box and two materials (36), and the two codes of a
// promotion (184 sub-code 13), which the client shows in its choice window.
// Remembering the place (153/31) is answered as the server does: "remembered"
// (185/31, result 1), and the scene kept; travelling with it (153/32) is
// answered with the remembered scene (185/32, scene 0 before any), whose
// question's yes (153/34) raises the character into the travel leap
// (185/33), and its landing (153/30) sets it down on the square at the
// remembered scene (8, then the scene's completion 49). The other answers of the lists are
// noted in the transcript: inviting (155/20, 155/23) and withdrawing
// (155/22, 155/25) a sparring partner and the tool-group exchange (163/18).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"

namespace devgate {

namespace {

bool Chooser(const Session &s) { return s.account.rfind("chooser", 0) == 0; }

void OfferItemLists(Session &s) {
  if (!Chooser(s))
    return;
  s.Send(36, std::string(9, '\0') + Item(58118, 1, 0) + Item(58535, 1, 0) + Item(30004, 5, 0) + Item(30005, 5, 0));
  s.Send(184, std::string(1, static_cast<char>(13)) + "LY20260001" + "青山依旧在几度夕阳红");
}

struct MemoryPoint {
  int32_t scene = 0;
};

bool RememberPlace(Session &s) {
  if (!Chooser(s))
    return false;
  s.State<MemoryPoint>().scene = s.scene;
  s.Log("item list answer: remember the place " + std::to_string(s.scene));
  s.Send(185, U8(31) + U8(1));
  return true;
}

bool AskTravel(Session &s) {
  if (!Chooser(s))
    return false;
  const int32_t scene = s.State<MemoryPoint>().scene;
  s.Log("item list answer: travel to the remembered place " + std::to_string(scene));
  // The scene, then two words the client reads and does not use.
  s.Send(185, U8(32) + U16(static_cast<uint16_t>(scene)) + U16(0) + U16(0));
  return true;
}

bool LeapToTheMemoryPoint(Session &s) {
  if (!Chooser(s))
    return false;
  s.Log("item list answer: travel confirmed");
  std::string leap = U8(33);
  zu::PutI32LE(leap, s.roleId);
  s.Send(185, leap + U8(1));
  return true;
}

bool LandAtTheMemoryPoint(Session &s) {
  if (!Chooser(s))
    return false;
  const int32_t scene = s.State<MemoryPoint>().scene;
  s.Log("item list answer: landed at the memory point");
  s.Send(8, U16(static_cast<uint16_t>(scene)) + U16(kSampleTownX) + U16(kSampleTownY) + U8(4));
  s.SendAfter(300, 49, "");
  return true;
}

bool LogAnswer(Session &s, const char *what) {
  if (!Chooser(s))
    return false;
  s.Log(std::string("item list answer: ") + what);
  return true;
}

} // namespace

DEVGATE_FEATURE(ItemLists) {
  OnFirstSceneReady(OfferItemLists);
  OnRequest(153, [](Session &s, Request &r) {
    if (r.sub == 31)
      return RememberPlace(s);
    if (r.sub == 32)
      return AskTravel(s);
    if (r.sub == 34)
      return LeapToTheMemoryPoint(s);
    if (r.sub == 30)
      return LandAtTheMemoryPoint(s);
    return false;
  });
  OnRequest(155, [](Session &s, Request &r) {
    switch (r.sub) {
    case 20:
    case 23:
      return LogAnswer(s, "sparring invitation");
    case 22:
    case 25:
      return LogAnswer(s, "sparring withdrawn");
    default:
      return false;
    }
  });
  OnRequest(163, [](Session &s, Request &r) { return r.sub == 18 && LogAnswer(s, "tool group exchange"); });
}

} // namespace devgate
