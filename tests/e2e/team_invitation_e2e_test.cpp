// A team invitation end to end: the passer-by of the sample town forms his
// party and invites a "team" account. He walks the town's own scene, so the
// client asks its player instead of refusing at once as it does for someone
// out of reach; a yes seats the own character in the party until it is let
// go, and the party ends with its leader's leaving.
#include <gtest/gtest.h>

#include <string>

#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_partymanager.h"

using namespace zu;

namespace {

constexpr int32_t kPasserBy = 20006;

class TeamInvitation : public test::LiveWorld {};

TEST_F(TeamInvitation, ThePasserByAsksAndAYesSeatsTheOwnCharacterInHisParty) {
  ASSERT_TRUE(EnterWorld("teammate", [] { return zu_ManManager && zu_ManManager->OwnMan; }));
  ASSERT_TRUE(RunUntil([] {
    return zu_ManManager->GetMan(zu_ManManager->IndexOfId(kPasserBy)) != nullptr && zu_PartyManager &&
           zu_PartyManager->FindParty(9) != nullptr;
  }));
  const Tzu_Man *passer = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kPasserBy));
  EXPECT_EQ(passer->Scene, zu_ManManager->OwnMan->Scene) << "he walks the own character's scene";

  ASSERT_TRUE(RunUntil([this] {
    return LoggedNow("team answer") || (zu_OKCancelForm && zu_OKCancelForm->Visible &&
                                        zu_OKCancelForm->Question == "游侠队小队队长游侠 想邀你加入队伍，接受吗？");
  }));
  ASSERT_FALSE(LoggedNow("team answer 0")) << "refused without asking the player";

  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("team answer 1"));
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("你已经加入队伍"); }));
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("你已经离开队伍"); }));
  EXPECT_TRUE(RunUntil([] { return zu_PartyManager->FindParty(9) == nullptr; }));
}

} // namespace
