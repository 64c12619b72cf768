// A sky lantern from the bag to the sky, end to end: the account "lover1"
// writes a lantern (subject 平安, a sample wish) to itself by name; the
// gateway takes it and tells the scene that the lantern rises where the
// sender stands, and the lantern then climbs over the town with the wish
// title and the sender's name. Frames for a look (build/test-tmp/<test>/):
// lantern.png, rising.png.
#include <gtest/gtest.h>

#include "features/social/tty_airlightform.h"
#include "gui/widgets/tzu_editor.h"
#include "support/live_world.h"
#include "world/map/tty_airlight.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kSkyLanternRed = 40497;

class SkyLanternLive : public test::LiveWorld {
protected:
  SkyLanternLive() : LiveWorld(30000, true) {}

  static const Tty_AirLight *FirstLantern() {
    if (!ty_AirLightManager)
      return nullptr;
    for (const auto &light : ty_AirLightManager->Lights)
      if (light)
        return light.get();
    return nullptr;
  }
};

TEST_F(SkyLanternLive, ASentLanternRisesWhereTheSenderStands) {
  ASSERT_TRUE(EnterWorld("lover1", [] { return zu_Role && zu_Role->CountItem(kSkyLanternRed) >= 1; }));
  ASSERT_EQ(FirstLantern(), nullptr);

  OpenSkyLanternWindow(kSkyLanternRed);
  Frame();
  ASSERT_NE(ty_AirLightForm, nullptr);
  ty_AirLightForm->SubjectEditor->SetText("平安");
  ty_AirLightForm->PickWish(0);
  Frame();
  DumpWindows("lantern.png");
  ty_AirLightForm->NameAnswer(true, zu_Role->GetName());
  ASSERT_TRUE(Logged("love gifts: lantern 40497"));

  ASSERT_TRUE(RunUntil([] { return FirstLantern() != nullptr; }));
  const Tty_AirLight &lantern = *FirstLantern();
  EXPECT_EQ(lantern.Title, "平安") << "the subject without its padding";
  EXPECT_EQ(lantern.Name, zu_Role->GetName());
  EXPECT_EQ(lantern.Figure, 42006) << "the red lantern's figure";
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  EXPECT_EQ(lantern.Scene, own.Scene);
  EXPECT_EQ(lantern.X, own.X);
  EXPECT_EQ(lantern.Y, own.Y);
  // It climbs a pixel a drawn frame.
  ASSERT_TRUE(DrawUntil([&] { return lantern.Rise >= 120; }));
  EXPECT_EQ(lantern.Alive, 1);
  DumpScene("rising.png");
}

} // namespace
