// People on the map: after world entry the own character sees several other
// players around it (message 2), and one of them walks to and fro across the
// view (message 6) every few seconds for as long as the session lasts. A
// placement in the town anew (a door, a leap to a remembered place) clears
// the client's people: once that scene stands they are in view again.
#include <algorithm>
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/registries.h"
#include "devgate/world.h"

namespace devgate {

namespace {

struct Person {
  int32_t id;
  const char *name;
  uint16_t x, y;
  uint8_t facing, shape;
  // What they are seen wearing: clothes, hat, weapon (sample item ids).
  uint16_t clothes, hat, weapon;
  // The look variant within the school: 青衫客 of 恒山派 (registries.cpp)
  // has the one that shows his clothes, without which the client draws his
  // figure without the green robe he is named for.
  uint8_t schoolLook;
};

// The sample town's players, each clear of the town's own people, so that their
// name plates do not pile up (the town's file, town_events.cpp in the sample
// generator, lays the square out as a whole). A plate runs from 118 pixels over
// the feet down to the name, 18 further for each line above it (the escort
// head's title and school, 青衫客's school and organisation), and a speech bubble
// reaches 83 pixels left of the feet. The square has room for one plate: the
// escort head's, at its north side between the arts teacher and the constable,
// above the arriving character's title and out of the day's ways (south-east to
// the medicine shop, north from there to the door, east along the middle);
// everything else on the square lies where the chat window covers it once the
// view has followed the player to the shop, or on those ways. So the others
// stand on the road east of the square: 青衫客, who chats the most, on the grass
// north of the road beside the inn boy, where his bubble clears the boy's
// calls, south of the flower bed: his plate (school, organisation, the nickname
// he takes in the chat, name) reaches 118 pixels over his feet, which a row
// higher put it just under the logistics agent's feet, where it read as the
// agent's; the walker to and fro on the grass north of the flower bed, between
// the building-material dealer and the weapon smith, his figure clear of their
// names (further west it stood behind the logistics agent, and a click on him
// reached the agent); the apothecary (药师) north of the lake, east of the
// mercenary merchant, clear of the chat window where the lake shore's view
// shows him; the fisherwoman on the lake's north shore, east of him.
constexpr Person kPeople[] = {
    {20001, "行者", 1196, 120, 2, 1, 0, 13001, 10001, 0},   {20002, "青衫客", 1000, 290, 2, 128, 0, 0, 10002, 2},
    {20003, "药师", 1250, 420, 4, 1, 11001, 0, 0, 0},       {20004, "镖头", 510, 206, 1, 1, 11002, 0, 10003, 0},
    {20005, "渔娘", 1392, 470, 5, 128, 11001, 13001, 0, 0},
};

// The walker goes between these two points (an even x + y each), on the
// grass north of the flower bed east of the square, above the names of the
// dealer and the smith on either side of him and clear of their figures.
constexpr uint16_t kWalkA = 1196, kWalkB = 1236, kWalkY = 120;
// A walk of 68 pixels takes about half a second at the standard speed; the
// next one follows with room to spare on a slow machine.
constexpr uint32_t kWalkEveryMs = 2000;

// Each record says who the person is (his school, organisation, party and
// nickname, as the registry and the chat told them): shown again after a
// change of map, a bare record took them off his plate.
std::string AppearEntryAt(Session &s, const Person &p, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing) {
  return Appearance(p.id, scene, x, y, facing, p.name, p.shape, p.clothes, p.hat, p.weapon, p.schoolLook,
                    TownPersonTies(s, p.id));
}

std::string AppearEntry(Session &s, const Person &p) {
  return AppearEntryAt(s, p, static_cast<uint16_t>(kSampleTownScene), p.x, p.y, p.facing);
}

struct WalkerState {
  bool towardB = true;
};

void WalkStep(Session &s) {
  if (s.closed)
    return;
  WalkerState &w = s.State<WalkerState>();
  const uint16_t from = w.towardB ? kWalkA : kWalkB, to = w.towardB ? kWalkB : kWalkA;
  s.Send(6, Walk(kPeople[0].id, from, kWalkY, to, kWalkY));
  s.Log("WALK " + std::to_string(kPeople[0].id) + " " + std::to_string(from) + " -> " + std::to_string(to));
  w.towardB = !w.towardB;
  s.After(kWalkEveryMs, WalkStep);
}

std::string Appearances(Session &s) {
  std::string payload;
  for (const Person &p : kPeople)
    payload += AppearEntry(s, p);
  return payload;
}

void ShowPeople(Session &s) {
  s.SendAfter(200, 2, Appearances(s));
  s.After(1000, WalkStep);
}

// The first scene is the world entry's, whose people ShowPeople sent.
void ShowPeopleAgain(Session &s) {
  if (s.scenesReady > 1 && s.scene == kSampleTownScene)
    s.Send(2, Appearances(s));
}

} // namespace

std::string TownPersonAt(Session &s, int32_t id, uint16_t scene, uint16_t x, uint16_t y, uint8_t facing) {
  for (const Person &p : kPeople)
    if (p.id == id)
      return AppearEntryAt(s, p, scene, x, y, facing);
  return {};
}

bool TownPersonHome(int32_t id, uint16_t &x, uint16_t &y) {
  for (const Person &p : kPeople)
    if (p.id == id) {
      x = p.x;
      y = p.y;
      return true;
    }
  return false;
}

DEVGATE_FEATURE(People) {
  OnWorldEntered(ShowPeople);
  OnSceneReadyAnswered(ShowPeopleAgain);
}

} // namespace devgate
