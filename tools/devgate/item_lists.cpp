// The item-use lists of the sample world. An account whose name starts with
// "chooser" receives, once the town stands, the memory-teleport
// item, the two travel items that ask for a place, a doubling box and two
// materials (36), and the two codes of a promotion (184 sub-code 13), which
// the client shows in its choice window.
// Remembering the place (153/31) is answered as the server does: "remembered"
// (185/31, result 1), and the scene kept; travelling with it (153/32) is
// answered with the remembered scene (185/32, scene 0 before any), whose
// question's yes (153/34, value 2) raises the character into the travel leap
// (185/33, way 1), and its landing (153/30) sets it down on the square at the
// remembered scene (8, then the scene's completion 49). A place typed into
// a travel item's prompt (153/34, value 1 or 3) raises it into the leap of
// the travel device (185/33, way 3), and that landing (153/30 with the
// place's index in the client's travel table) sets it down at the place: the
// town's square, the ferry village or the field, and the town's square for a
// place of the table that has no map in the sample. The other answers of the
// lists are noted in the transcript: inviting (155/20, 155/23) and
// withdrawing (155/22, 155/25) a sparring partner and the tool-group
// exchange (163/18).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/wire.h"
#include "devgate/world.h"
#include "mkdata/travel_pictures.h"

namespace devgate {

namespace {

bool Chooser(const Session &s) { return s.account.rfind("chooser", 0) == 0; }

// The two travel items whose use asks for the place to travel to.
constexpr uint16_t kTravelScroll = 58117, kTravelCharm = 48022;

// The ways of the leap start (185/33): 1 the movement skill the memory
// point is travelled to by, 3 the travel device of the travel items.
constexpr uint8_t kMemoryWay = 1, kDeviceWay = 3;

void OfferItemLists(Session &s) {
  if (!Chooser(s))
    return;
  s.Send(36, std::string(9, '\0') + Item(58118, 0, 0) + Item(kTravelScroll, 0, 0) + Item(kTravelCharm, 0, 0) +
                 Item(58535, 0, 0) + Item(30004, 5, 0) + Item(30005, 5, 0));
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

// Whether the running leap goes to a travel item's place (whose index the
// landing report brings) rather than to the memory point.
struct Travel {
  bool toPlace = false;
};

void StartLeap(Session &s, uint8_t way) {
  std::string leap = U8(33);
  zu::PutI32LE(leap, s.roleId);
  s.Send(185, leap + U8(way));
}

// 153/34: the value byte (1 and 3 the travel items, 2 the memory point), or
// with a memory slot pending a 0 and the slot.
bool LeapAway(Session &s, const Request &r) {
  if (!Chooser(s) || (r.bytes.size() != 3 && r.bytes.size() != 4))
    return false;
  const uint8_t value = Byte(r, 2);
  if (r.bytes.size() == 3 && (value == 1 || value == 3)) {
    s.Log("item list answer: travel to a place, item " + std::to_string(value));
    s.State<Travel>().toPlace = true;
    StartLeap(s, kDeviceWay);
    return true;
  }
  s.Log("item list answer: travel confirmed");
  s.State<Travel>().toPlace = false;
  StartLeap(s, kMemoryWay);
  return true;
}

void SetDown(Session &s, int32_t scene, int32_t x, int32_t y) {
  s.Send(8, SceneChange(static_cast<uint16_t>(scene), static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
  s.SendAfter(300, 49, "");
}

// 153/30: the place's index in the travel table and the command menu's byte.
bool Land(Session &s, const Request &r) {
  if (!Chooser(s) || r.bytes.size() != 4)
    return false;
  if (!s.State<Travel>().toPlace) {
    s.Log("item list answer: landed at the memory point");
    SetDown(s, s.State<MemoryPoint>().scene, kSampleTownX, kSampleTownY);
    return true;
  }
  s.State<Travel>().toPlace = false;
  const uint8_t place = Byte(r, 2);
  for (const zu::mkdata::SampleDestination &d : zu::mkdata::kSampleDestinations) {
    if (d.index != place)
      continue;
    s.Log("item list answer: landed at place " + std::to_string(place) + " " + d.name);
    SetDown(s, d.scene, d.x, d.y);
    return true;
  }
  s.Log("item list answer: landed at place " + std::to_string(place) + ", no map: the town's square");
  SetDown(s, kSampleTownScene, kSampleTownX, kSampleTownY);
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
  // 153/31 and 153/32 carry one byte after the sub-code.
  OnRequest(153, [](Session &s, Request &r) {
    if ((r.sub == 31 || r.sub == 32) && r.bytes.size() != 3)
      return false;
    if (r.sub == 31)
      return RememberPlace(s);
    if (r.sub == 32)
      return AskTravel(s);
    if (r.sub == 34)
      return LeapAway(s, r);
    if (r.sub == 30)
      return Land(s, r);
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
