// A couple in the town against the local gateway: the partner 小昭 stands
// beside the own character, asks the child question and then for intimacy;
// the yes to both lifts the two off together, circling, and once the own
// character has landed the pair's end lets her stand again (lifting.png and
// landed.png beside the test's data).
#include <gtest/gtest.h>

#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

using namespace zu;

namespace {

constexpr int32_t kPartner = 20032;

class CoupleLift : public test::LiveWorld {};

bool Asking(const char *question) {
  return Rav_OKCancelForm && Rav_OKCancelForm->Visible && Rav_OKCancelForm->Question == question;
}

bool Lifting(const Tzu_Man *m) { return m && (m->EffectBits & 2) && m->LiftActive; }

TEST_F(CoupleLift, TheYesLiftsTheOwnCharacterWithThePartner) {
  ASSERT_TRUE(EnterWorld("couple1", [] { return Asking("是否要小孩？"); }));
  Tzu_Man *partner = zu_ManManager->FindMan(kPartner);
  ASSERT_NE(partner, nullptr) << "the partner does not stand on the map";
  Rav_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return Asking("是否答应小昭恩爱请求"); }));
  Rav_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("couples: intimacy answer 1"));
  ASSERT_TRUE(RunUntil([&] { return Lifting(zu_ManManager->FindMan(kPartner)); }));
  Tzu_Man *own = zu_ManManager->FindMan(OwnRoleId());
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(Lifting(own));
  // The two circle apart, each on its own point.
  EXPECT_NE(own->LiftPoint, zu_ManManager->FindMan(kPartner)->LiftPoint);
  // The frame for a look (lifting.png); it brings the sprite bank, and the
  // landing runs with the drawing, so every frame from here on is drawn.
  DumpScene("lifting.png");
  TDirectDrawSurface frame(800, 600);
  const SurfaceView v = frame.View();
  const auto drawnUntil = [&](auto done) {
    return RunUntil([&] {
      zu_SceneCtrl->ComposeFrame(v.pixels, v.pitch);
      return done();
    });
  };
  // The own character lands by its time; the pair's end follows.
  ASSERT_TRUE(drawnUntil([this] { return LoggedNow("couples: lift over"); }));
  // She stands again where she stood before, beside the own character.
  ASSERT_TRUE(drawnUntil([] {
    const Tzu_Man *p = zu_ManManager->FindMan(kPartner);
    return p && !(p->EffectBits & 2) && p->X == 460 && p->Y == 310;
  }));
  DumpScene("landed.png");
  EXPECT_FALSE(zu_ManManager->FindMan(OwnRoleId())->EffectBits & 2);
}

} // namespace
