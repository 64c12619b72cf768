// The usable objects of a headquarters: each usable kind has one click
// target, and a click uses the object by its kind (rest on a bed or seat,
// the storage of a locked or open cabinet, the workshop menu of a guardian
// beast), also when the window manager hands the hovered target over.
#include "hud/hud_fixture.h"

#include "features/growth/tvex_zonecompound.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_npcmodule.h"
#include "gui/gui_hooks.h"

namespace zu::test {
namespace {

class HqModules : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    Dul_KDraw = std::make_unique<TDul_KDraw>();
    TakeQueued();
  }
  void TearDown() override {
    if (vex_ZoneCompound_Pop) {
      mh().UnregisterForm(vex_ZoneCompound_Pop);
      delete vex_ZoneCompound_Pop;
    }
    mh().ProcessQueues();
    Dul_KDraw.reset();
    Dul_KBuildingNPC.reset();
    HudTest::TearDown();
  }
  static TDul_NPCModule &Module(int32_t kind) { return *GetKBuildingNPC().ModuleOfKind(kind); }
};

TEST_F(HqModules, EachUsableKindHasOneTarget) {
  for (int32_t kind : {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162}) {
    ASSERT_NE(GetKBuildingNPC().ModuleOfKind(kind), nullptr) << kind;
    EXPECT_EQ(Module(kind).Kind, kind);
  }
  for (int32_t kind : {0, 1, 36, 92, 98, 163})
    EXPECT_EQ(GetKBuildingNPC().ModuleOfKind(kind), nullptr) << kind;
}

TEST_F(HqModules, CabinetsAskForTheirStorageLockedOrOpen) {
  const struct {
    int32_t kind;
    char lockByte;
    uint8_t inUse;
  } cases[] = {{72, '\0', 1}, {73, '\1', 0}, {80, '\0', 1}, {74, '\1', 0}};
  for (const auto &c : cases) {
    Module(c.kind).Click();
    const auto queued = TakeQueued();
    ASSERT_EQ(queued.size(), 1u) << c.kind;
    EXPECT_EQ(queued[0], std::string("\x93\x09") + c.lockByte) << c.kind;
    EXPECT_EQ(Dul_KDraw->objectInUse, c.inUse) << c.kind;
  }
}

TEST_F(HqModules, ABedAsksBeforeResting) {
  Module(33).Click();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否要休息？");
  EXPECT_TRUE(TakeQueued().empty());
  zu_OKCancelForm->Confirm();
  const auto queued = TakeQueued();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0], std::string("\x94\x06"));
}

TEST_F(HqModules, AGuardianBeastClickedOnTheMapOpensTheWorkshopMenu) {
  // The window manager hands a hovered world object to the game.
  ASSERT_TRUE(GuiHooks().worldObjectClick);
  EXPECT_TRUE(GuiHooks().worldObjectClick(&Module(161)));
  ASSERT_NE(vex_ZoneCompound_Pop, nullptr);
  EXPECT_EQ(vex_ZoneCompound_Pop->ObjectKind, 161);
  // A second beast while the menu is open makes no second menu.
  Tvex_ZoneCompound_Pop *menu = vex_ZoneCompound_Pop;
  Module(93).Click();
  EXPECT_EQ(vex_ZoneCompound_Pop, menu);
  EXPECT_EQ(menu->ObjectKind, 161);
}

} // namespace
} // namespace zu::test
