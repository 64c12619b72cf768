// The wishing lanterns, the notice marquee and the resource radar of the
// sample world, by account name; each starts once the town stood (the
// client answered its scene-ready message):
// - "wisher": moved to the lantern map 2808; once that stands, the lantern
//   set is made (188/77), three lanterns carry the wishes of three known
//   players (188/75: 青衫客, 药师 and 渔娘) and two
//   notices run on the marquee (188/66). A free lantern asked for (158/63)
//   opens the wish editor (188/76 with the lantern); the wish sent (158/62)
//   is logged and hung on the lantern (188/74).
// - "prospector": a radar reading (189/1) points north-east at area 77,
//   close by (distance 0). The radar's answers (160/2) are logged; a claim
//   places the area (189/2), a give-up lets it go (189/2 again), and either
//   closes the radar.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/wire.h"

namespace devgate {

namespace {

constexpr uint16_t kWishLanternMap = 2808;
constexpr uint16_t kRadarArea = 77;

struct WishLanternState {
  bool started = false;
  bool lanternsSent = false;
};

std::string WishRecord(int32_t wisher, uint8_t lantern, const std::string &text) {
  std::string r;
  zu::PutI32LE(r, wisher);
  return r + U8(lantern) + U8(static_cast<uint8_t>(text.size())) + text;
}

std::string RadarReading(uint8_t distance, uint8_t direction) {
  return U8(1) + U8(1) + U8(distance) + U8(direction) + U16(kRadarArea);
}

void StartWishesAndRadar(Session &s) {
  const bool wisher = Starts(s, "wisher"), prospector = Starts(s, "prospector");
  if (!wisher && !prospector)
    return;
  WishLanternState &state = s.State<WishLanternState>();
  if (state.started) {
    if (wisher && !state.lanternsSent) {
      state.lanternsSent = true;
      s.Log("wishes: the lanterns are lit");
      s.Send(188, U8(77) + U8(1));
      // The wishers are players the town knows (registries.cpp), so their
      // lanterns show their names (an unknown wisher reads "不在线上"); the
      // wishes wait until those players' records, sent 250 ms after the
      // world entry, have come.
      s.SendAfter(300, 188,
                  U8(75) + WishRecord(20002, 4, "愿家人平安") + WishRecord(20003, 5, "愿考取功名") +
                      WishRecord(20005, 24, "愿天下太平"));
      s.Send(188, U8(66) + "元宵灯会今夜开放，各位侠客可至灯会许愿");
      s.Send(188, U8(66) + "许愿灯每日限许一愿");
    }
    return;
  }
  state.started = true;
  if (wisher) {
    s.Log("wishes: to the lantern map");
    // Above the lanterns 4 to 6, clear of their wishers' names (which hang
    // 60 pixels under a lantern's top, below the own feet here), and far
    // enough west that the view shows lantern 4's name east of the chat
    // window.
    s.Send(8, U16(kWishLanternMap) + U16(560) + U16(560) + U8(4));
    s.Send(49, "");
  } else {
    s.Log("radar: a reading");
    s.Send(189, RadarReading(0, 2));
  }
}

// Request 158: 63 a free lantern asked for, 62 the wish written on it.
bool WishRequest(Session &s, Request &r) {
  if (!Starts(s, "wisher"))
    return false;
  if (r.sub == 63) {
    const uint8_t lantern = Byte(r, 2);
    s.Log("wishes: lantern " + std::to_string(lantern) + " asked");
    s.Send(188, U8(76) + U8(lantern));
    return true;
  }
  if (r.sub == 62) {
    const uint8_t lantern = Byte(r, 2);
    const std::string text = r.bytes.size() > 3 ? r.bytes.substr(3) : std::string();
    s.Log("wishes: lantern " + std::to_string(lantern) + " wished " + std::to_string(text.size()) + " bytes");
    std::string hung = U8(74);
    zu::PutI32LE(hung, s.roleId);
    s.Send(188, hung + U8(lantern) + text);
    return true;
  }
  return false;
}

// Request 160/2: the area and the answer (1 claim, 2 give up).
bool RadarAnswer(Session &s, Request &r) {
  if (!Starts(s, "prospector") || r.sub != 2)
    return false;
  const uint16_t area = static_cast<uint16_t>(Byte(r, 2) | Byte(r, 3) << 8);
  const uint8_t answer = Byte(r, 4);
  s.Log("radar: area " + std::to_string(area) + (answer == 1 ? " claimed" : " given up"));
  // The claimed area is placed by the role (operation 1): an ore area of
  // the first group. A given-up one is let go (operation 2), so that the
  // radar, which only the server's word on the role's area closes, does not
  // stand in the corner for good.
  std::string record = U8(2) + U16(59001);
  zu::PutI32LE(record, s.roleId);
  s.Send(189, record + U16(area) + U16(600) + U16(420) + U8(answer == 1 ? 1 : 2));
  return true;
}

} // namespace

DEVGATE_FEATURE(WishLanterns) {
  OnSceneReadyAnswered(StartWishesAndRadar);
  OnRequest(158, WishRequest);
  OnRequest(160, RadarAnswer);
}

} // namespace devgate
