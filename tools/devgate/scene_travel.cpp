// Travel between the sample's scenes: a door's change of scene (request 8,
// to another group of scenes) and the light change inside a group (request
// 93) are granted as asked: the server places the own character in the new
// scene (8) and completes it (49). A map event that needs the server's
// agreement (request 107) is agreed with every effect it lists (125).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

uint16_t U16At(const std::string &b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

void Place(Session &s, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing) {
  std::string change;
  zu::PutU16LE(change, scene);
  zu::PutU16LE(change, x);
  zu::PutU16LE(change, y);
  change += static_cast<char>(facing);
  s.Log("scene change to " + std::to_string(scene) + " at " + std::to_string(x) + "," + std::to_string(y));
  s.SendAfter(100, 8, change);
  s.SendAfter(400, 49, "");
}

// 8: id, sequence (4), scene, x, y, facing.
bool ChangeScene(Session &s, Request &r) {
  if (r.bytes.size() < 12)
    return false;
  Place(s, U16At(r.bytes, 5), U16At(r.bytes, 7), U16At(r.bytes, 9), static_cast<uint8_t>(r.bytes[11]));
  return true;
}

// 93: id, scene, x, y, facing, sequence, check byte.
bool EnterScene(Session &s, Request &r) {
  if (r.bytes.size() < 8)
    return false;
  Place(s, U16At(r.bytes, 1), U16At(r.bytes, 3), U16At(r.bytes, 5), static_cast<uint8_t>(r.bytes[7]));
  return true;
}

// 107: id, sum (4), map, sequence (4), event, check byte, flag, value (4),
// condition count n, n conditions, then the effects (16 bits each).
bool ConfirmEvent(Session &s, Request &r) {
  if (r.bytes.size() < 20)
    return false;
  const uint16_t event = U16At(r.bytes, 11);
  const size_t effects = 20 + 2 * static_cast<uint8_t>(r.bytes[19]);
  std::string answer;
  zu::PutU32LE(answer, event);
  if (effects <= r.bytes.size())
    answer += r.bytes.substr(effects, (r.bytes.size() - effects) / 2 * 2);
  s.Log("event " + std::to_string(event) + " agreed");
  s.Send(125, answer);
  return true;
}

} // namespace

DEVGATE_FEATURE(SceneTravel) {
  OnRequest(8, ChangeScene);
  OnRequest(93, EnterScene);
  OnRequest(107, ConfirmEvent);
}

} // namespace devgate
