// The people of the sample town's square stand where a player can read
// their names: the client logs in, the square fills with the town's own
// people and the gateway's players, and for half a minute of the square's
// life (the walker going to and fro, the carter, the bandit) the constable's
// name plate and figure never come over those of 青衫客, who stands at the
// square's east side. The square is written out for a look
// (build/test-tmp/TheConstableKeepsClearOfTheTravellersNamePlates/square.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/live_world.h"
#include "world/zu_man.h"
#include "world/zu_npc.h"

using namespace zu;

namespace {

constexpr int32_t kTraveller = 20002; // 青衫客 of the gateway's people
constexpr uint16_t kConstable = 5;    // the constable's number in the town's list

Tzu_Man *Traveller() {
  if (!zu_ManManager)
    return nullptr;
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId == kTraveller)
      return m;
  return nullptr;
}

class TownSquare : public test::LiveWorld {};

TEST_F(TownSquare, TheConstableKeepsClearOfTheTravellersNamePlates) {
  ASSERT_TRUE(EnterWorld("townsquare", [] {
    return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager && zu_NPCManager->FindByNumber(kConstable) &&
           Traveller();
  }));
  // Both plates are centred over the feet and reach 64 pixels up; the
  // traveller's two lines (nickname and name) are 48 pixels wide, the
  // constable's 32, and his figure 48: they meet when the feet are less
  // than 40 pixels apart across and 64 up or down.
  // Thirty seconds of the client's clock are watched: the span is what is
  // checked.
  int met = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_NPC *constable = zu_NPCManager ? zu_NPCManager->FindByNumber(kConstable) : nullptr;
    const Tzu_Man *traveller = Traveller();
    ASSERT_NE(constable, nullptr);
    ASSERT_NE(traveller, nullptr);
    if (std::abs(constable->X - traveller->X) < 40 && std::abs(constable->Y - traveller->Y) < 64)
      ++met;
  }
  EXPECT_EQ(met, 0) << "frames in which the constable stood over the traveller's name";
  DumpScene("square.png");
}

} // namespace
