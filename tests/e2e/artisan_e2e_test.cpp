// The artisan's day in the whole client against the local gateway: a
// passer-by asks to become his apprentice and is accepted, he is authorised
// in a resource area, his alchemy stove, the incense in use, his owl's find
// and flight arrive, and three sticks of incense go into his portable stall.
#include <gtest/gtest.h>

#include "data/session/stored_items.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_workstate.h"

using namespace zu;

namespace {

class ArtisanLive : public test::LiveWorld {};

TEST_F(ArtisanLive, ApprenticeWorkOwlAndStallArriveInTurn) {
  ASSERT_TRUE(EnterWorld("artisan", [] { return zu_Role && zu_NoteForm && mox_HighLevelSkill; }));
  ASSERT_TRUE(RunUntil([] { return StageApprentice.InviterId == 20001; }));
  // The traveller is known on the square, so he is asked about.
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_NE(zu_OKCancelForm->Question.find("要拜你为师"), std::string::npos);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已将3个清香放入随身摊"); }));
  EXPECT_TRUE(SystemSaid("你已被授权在此资源区工作"));
  EXPECT_EQ(zu_RoleWork.AuthorisedArea, 7);
  EXPECT_EQ(zu_RoleWork.StoveLevel, 12);
  EXPECT_TRUE(SystemSaid("清香 使用中"));
  EXPECT_TRUE(SystemSaid("你的枭找到了3个清香"));
  EXPECT_TRUE(SystemSaid("你雇用的枭已经飞走了"));
  const int32_t at = zu_Role->IndexOfStallItem(44091, 0);
  ASSERT_GE(at, 0);
  EXPECT_EQ(zu_Role->StallStock[at].Count, 3);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("apprentice answer: 20001 accepted") != std::string::npos; }));
}

} // namespace
