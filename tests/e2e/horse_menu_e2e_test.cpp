// The own horse's menu (a right click on the horse) as a player uses it: a
// new name typed in Chinese goes out as typed, and the server's answer
// renames the horse, so that its label reads the new name; letting the horse
// go takes it away once the server says it is gone.
#include <gtest/gtest.h>

#include "features/pets/tzu_horseform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "text/typed_text.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class HorseMenu : public test::LiveWorld {
protected:
  static Tzu_Horse *OwnHorse() {
    Tzu_Man *own = Tzu_Role::OwnMan();
    return own ? own->Horse.get() : nullptr;
  }
  // Picks a line of the menu and presses its 确定.
  static void ChooseMenuLine(uint8_t line) {
    OpenHorseNameForm();
    ASSERT_NE(zu_HorseNameForm, nullptr);
    zu_HorseNameForm->Choice = line;
    zu_HorseNameForm->OkClick();
  }
};

TEST_F(HorseMenu, ANewNameTypedInChineseRenamesTheHorse) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("rider", [] { return OwnHorse() != nullptr; })) << Transcript();
  ChooseMenuLine(0);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("赤兔");
  zu_TextInputForm->ConfirmPrompt();
  const std::string name = TypedTextToServer("赤兔", TypedTextForm::AsTyped);
  EXPECT_TRUE(RunUntil([&] { return OwnHorse() && OwnHorse()->Name == name; }))
      << "the horse is still called " << (OwnHorse() ? OwnHorse()->Name : "(gone)") << "\n"
      << Transcript();
}

TEST_F(HorseMenu, ALetGoHorseIsGone) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("rider", [] { return OwnHorse() != nullptr; })) << Transcript();
  ChooseMenuLine(1);
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  EXPECT_TRUE(RunUntil([] { return OwnHorse() == nullptr; })) << Transcript();
}

} // namespace
