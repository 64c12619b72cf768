// Characters with looks of their own, for the accounts whose name starts with
// "petkeeper": a tamer comes into view with his pet (a 52002 "小白") and walks
// across the square, the pet trotting after him; a second player stands by
// with a glowing pet (52009); a third holds the first place of the ranking
// list (message 47 sub-code 10) and shows its ranking body; later the pet
// keeper's aura bursts out (188 sub-code 65).
#include <cstring>
#include <string>

#include "base/le.h"
#include "devgate/feature.h"
#include "devgate/messages.h"
#include "devgate/world.h"

namespace devgate {

namespace {

constexpr int32_t kTamer = 20031, kKeeper = 20032, kChampion = 20033;

// The 90-byte appear record with a name, a shape and, when given, a pet
// (the state part from byte 47 on leaves out the state record's first five
// bytes: the pet kind at 76, its name at 78).
std::string Appears(int32_t id, uint16_t x, uint16_t y, uint8_t facing, const char *name, uint8_t shape, uint16_t pet,
                    const char *petName) {
  std::string e = Appearance(id, static_cast<uint16_t>(kSampleTownScene), x, y, facing, name, shape, 11002, 0, 10003);
  if (pet != 0) {
    // The record starts after the id and the scene.
    char *r = &e[6];
    zu::SetU16LE(&r[76], pet);
    r[78] = static_cast<char>(std::strlen(petName));
    std::memcpy(&r[79], petName, std::strlen(petName));
  }
  return e;
}

void ShowLooks(Session &s) {
  if (s.account.rfind("petkeeper", 0) != 0)
    return;
  s.Log("looks: a tamer with his pet, a glowing pet and the ranking champion");
  s.SendAfter(1000, 2, Appears(kTamer, 560, 400, 2, "驯兽师", 1, 52002, "小白"));
  s.SendAfter(1100, 2, Appears(kKeeper, 330, 380, 4, "灵宠主", 128, 52009, "萤火"));
  s.SendAfter(1200, 2, Appears(kChampion, 460, 380, 4, "武状元", 1, 0, ""));
  std::string ranking(1, '\x0a');
  for (int32_t id : {kChampion, 0, 0, 0})
    zu::PutI32LE(ranking, id);
  s.SendAfter(1300, 47, ranking);
  // The three stand in a row across the square's lower half, west of the
  // elder and clear of the escort head's plate at the square's north side,
  // and high enough that the pets the town draws below their points stay
  // clear of the control bar and the second message window (the tamer
  // stood under the message window, his pet under the bar); the tamer
  // steps west toward the champion.
  s.SendAfter(4000, 6, Walk(kTamer, 560, 400, 520, 400));
  // The pet keeper's aura bursts out (message 188 sub-code 65).
  std::string aura(1, 'A');
  zu::PutI32LE(aura, kKeeper);
  s.SendAfter(5500, 188, aura);
}

} // namespace

DEVGATE_FEATURE(CharacterLooks) { OnWorldEntered(ShowLooks); }

} // namespace devgate
