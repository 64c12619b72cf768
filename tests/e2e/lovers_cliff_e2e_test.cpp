// The lovers' cliff (scene 4345) in the whole client against the local
// gateway: the account "devoted1" is taken there and asked whether it would
// die for 青衫客, who stands beside it. The yes runs the cliff's own event:
// the old man's blessing, then the way back to the town beside the
// matchmaker; the no leaves the player on the cliff. The account
// "redthread1" has the old man tie the red thread: it picks 青衫客 on the
// map, and the server asks the same question of him. Frames beside the
// test's data (build-asan/test-tmp/<test>/): cliff.png, blessing.png,
// back_in_town.png, red_thread.png, pick.png.
#include <gtest/gtest.h>

#include <string>

#include "gui/manager/tzu_cursor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;

namespace {

constexpr int32_t kCliffScene = 4345, kCliffGuest = 20002;
constexpr const char *kSacrificeQuestion = "你是否肯为了爱你眼前的人而死？";

class LoversCliff : public test::LiveWorld {
protected:
  // On the cliff, with its old man and 青衫客 in view.
  static bool OnTheCliff() {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kCliffScene && !zu_SceneCtrl->WaitingReady && zu_NPCManager &&
           zu_NPCManager->Get(0) && zu_NPCManager->Get(0)->Name == "月下老人" && zu_ManManager &&
           zu_ManManager->IndexOfId(kCliffGuest) >= 0;
  }
  static bool Asked() { return zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->Question == kSacrificeQuestion; }
  bool AskedOnTheCliff() {
    return EnterWorld("devoted1", [] { return OnTheCliff() && Asked(); });
  }
  // The yes: the old man's blessing, then the town beside the matchmaker.
  void BlessedBackToTown() {
    zu_OKCancelForm->Confirm();
    // The old man's blessing, from the cliff's own event.
    ASSERT_TRUE(RunUntil([] { return zu_TalkForm && zu_TalkForm->Visible && zu_TalkForm->LineCount == 2; }));
    Settle();
    EXPECT_EQ(zu_TalkForm->Line(1), "好一对有情人！回城去找月老吧。");
    DumpWindows("blessing.png");
    zu_TalkForm->NpcArrow->LeftDown(TShiftState{}, 0, 0);
    // Then the event's door: the town, on the grass above the matchmaker.
    ASSERT_TRUE(Logged("scene change to 1000 at 504,984")) << Transcript();
    ASSERT_TRUE(RunUntil([] {
      return zu_SceneCtrl->SceneNo == 1000 && !zu_SceneCtrl->WaitingReady && zu_ManManager->OwnMan &&
             !zu_TalkForm->Visible;
    }));
    Settle();
    DumpScene("back_in_town.png");
    bool matchmaker = false;
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Name == "月老")
        matchmaker = n->X - zu_MapCtrl->ViewX > 0 && n->X - zu_MapCtrl->ViewX < 800 && n->Y - zu_MapCtrl->ViewY > 0 &&
                     n->Y - zu_MapCtrl->ViewY < 600;
    EXPECT_TRUE(matchmaker) << "the matchmaker stands in view";
  }
};

TEST_F(LoversCliff, TheYesIsBlessedAndLeadsBackToTheMatchmaker) {
  ASSERT_TRUE(AskedOnTheCliff()) << Transcript();
  Settle();
  DumpScene("cliff.png");
  BlessedBackToTown();
}

TEST_F(LoversCliff, TheNoLeavesThePlayerOnTheCliff) {
  ASSERT_TRUE(AskedOnTheCliff()) << Transcript();
  zu_OKCancelForm->Cancel();
  zu_MsgSender->SendOpenBank();
  ASSERT_TRUE(Logged("MSG 40 ")) << Transcript();
  EXPECT_EQ(zu_SceneCtrl->SceneNo, kCliffScene);
  EXPECT_FALSE(zu_TalkForm && zu_TalkForm->Visible);
  EXPECT_FALSE(LoggedNow("scene change to 1000")) << Transcript();
}

// The old man's red thread picks 青衫客 on the map (138/14 with his id);
// the server's question of him follows, and its yes leads to town as the
// question asked at once does.
TEST_F(LoversCliff, TheRedThreadPicksThePlayerTheQuestionIsAskedOf) {
  ASSERT_TRUE(EnterWorld("redthread1", OnTheCliff)) << Transcript();
  Settle();
  EXPECT_FALSE(Asked()) << "nobody was picked yet";
  ClickNpc("月下老人");
  ASSERT_TRUE(RunUntil(TalkAsks));
  Settle();
  EXPECT_EQ(zu_TalkForm->Line(0), "姻缘天定，红线一牵，生死相随。");
  DumpWindows("red_thread.png");
  PressAnswer(0);
  ASSERT_TRUE(RunUntil([] { return zu_Cursor->PickArmed != 0 && zu_Cursor->Shape == 6; }));
  PickOnMap(kCliffGuest, "pick.png");
  ASSERT_TRUE(Logged("red thread tied to 20002")) << Transcript();
  ASSERT_TRUE(RunUntil(Asked)) << Transcript();
  BlessedBackToTown();
}

} // namespace
