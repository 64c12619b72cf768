// The horse race for accounts whose name begins with "racer": some seconds
// after world entry the server takes the character to the race map and
// sets it down at its own place on the start line (8, 49). It then lists the
// entrants (169, 78): the player at the fourth place and two riders, each a
// figure of the sample's NPC table, the fee of 300 taken on the way; and
// later starts the race on route 1 (169, 80): the riders gallop off and the
// first checkpoint's pennant waves ahead. The checkpoints the player then
// rides through and the finish are logged. The race map is walked only
// while the race runs: a moment after the finish the server takes the
// character back to the town where it entered, or it would stand at the
// finish arch for good.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

// The race map (its ground is the town's) and the player's own place on
// the start line, the fourth of seven.
constexpr uint16_t kRaceMap = 6457, kStartX = 7104, kStartY = 2352;
constexpr uint32_t kToTheCourseMs = 3000;
constexpr uint32_t kEntrantsMs = 6000;
constexpr uint32_t kStartMs = 9000;
constexpr uint32_t kHomeAfterFinishMs = 3000;

constexpr uint8_t kActivity = 169, kEntrants = 78, kStart = 80;
constexpr int32_t kShownFigure = 100000000;
// The start line's places lie 48 pixels apart, less than a figure is tall
// with the player's name plate over it: riders on every place would stand
// on one another's feet and over the player's name. The sample's two
// riders take the first place, above the player's plate, and the sixth,
// a place clear below the player's feet; the others stay empty (an id of
// 0 draws nothing). They gallop off to both sides.
struct Entrant {
  int place;
  uint16_t figure;
};
constexpr Entrant kRiders[] = {{0, 10041}, {5, 10046}};

void ToTheRace(Session &s) {
  if (s.account.rfind("racer", 0) != 0)
    return;
  const std::string change = SceneChange(kRaceMap, kStartX, kStartY);
  s.After(kToTheCourseMs, [](Session &session) { session.Log("to the race course"); });
  s.SendAfter(kToTheCourseMs, 8, change);
  s.SendAfter(kToTheCourseMs + 300, 49, "");

  std::string entrants(1, static_cast<char>(kEntrants));
  for (int place = 0; place < 7; ++place) {
    int32_t id = place == 3 ? s.roleId : 0;
    for (const Entrant &rider : kRiders)
      if (rider.place == place)
        id = kShownFigure + rider.figure;
    zu::PutI32LE(entrants, id);
    entrants += std::string(2, '\0');
  }
  s.After(kEntrantsMs, [](Session &session) { session.Log("race entrants"); });
  s.SendAfter(kEntrantsMs, kActivity, entrants);
  s.After(kStartMs, [](Session &session) { session.Log("race start on route 1"); });
  s.SendAfter(kStartMs, kActivity, std::string{static_cast<char>(kStart), '\1'});
}

// 155, the race's own requests: 44 and the checkpoint reached, 43 at the
// finish; the gateway takes the player's word for both.
bool RaceProgress(Session &s, Request &r) {
  if (s.account.rfind("racer", 0) != 0 || (r.sub != 43 && r.sub != 44))
    return false;
  r.reader.ReadByte();
  if (r.sub == 44) {
    s.Log("checkpoint " + std::to_string(r.reader.ReadWord()) + " reached");
    return true;
  }
  s.Log("race finished");
  const std::string change = SceneChange(kSampleTownScene, kSampleTownX, kSampleTownY);
  s.After(kHomeAfterFinishMs, [](Session &session) { session.Log("back to the town"); });
  s.SendAfter(kHomeAfterFinishMs, 8, change);
  s.SendAfter(kHomeAfterFinishMs + 300, 49, "");
  return true;
}

} // namespace

DEVGATE_FEATURE(Race) {
  OnWorldEntered(ToTheRace);
  OnRequest(155, RaceProgress);
}

} // namespace devgate
