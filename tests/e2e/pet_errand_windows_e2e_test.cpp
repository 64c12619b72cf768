// The windows of the mercenaries, the boarded pets and the pet's errands in
// the whole client, each opened as its opener opens it and drawn into a
// frame beside the test's data for a look: the hire list, the attribute
// view with its action-mode picker, the house styles, the boarded pets,
// the pet skill window, the life-skill choice and the errand window.
#include <gtest/gtest.h>

#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petlistform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class PetErrandWindows : public test::LiveWorld {
protected:
  PetErrandWindows() : LiveWorld(40000, true) {}
  void Frames() {
    for (int i = 0; i < 15; ++i)
      Frame();
  }
};

TEST_F(PetErrandWindows, EachWindowIsDrawnAsItsOpenerShowsIt) {
  ASSERT_TRUE(LiveClient::EnterWorld("petwindows", [] { return zu_Role && zu_MsgSender && zu_SceneCtrl; }));
  DumpWindows("0_world.png");
  Tzu_Role &role = *zu_Role;

  // The merchant's hire list, at its third kind.
  OpenMercenaryHireList();
  ASSERT_NE(ty_MercenaryForm, nullptr);
  ty_MercenaryForm->NextPageClick();
  ty_MercenaryForm->NextPageClick();
  Frames();
  DumpWindows("1_hire.png");
  ty_MercenaryForm->CloseAndRelease();
  Frames();

  // The following mercenary's attributes, then its action-mode picker.
  role.SelectedMercenary = 1;
  TRoleMercenary &m = role.Mercenaries[1];
  m.Id = 43004;
  m.Name = "铁柱";
  m.Level = 7;
  m.Exp = 1568;
  m.Qi = 420;
  m.MaxQi = 450;
  m.ActionMode = 5;
  m.Present = 1;
  ASSERT_TRUE(OpenSelectedMercenary());
  Frames();
  DumpWindows("2_attributes.png");
  ty_MercenaryForm->Picker->Open();
  Frames();
  DumpWindows("3_picker.png");
  zu_MenuHandler->SetModal(false, ty_MercenaryForm->Picker);
  zu_MenuHandler->SetFormVisible(ty_MercenaryForm->Picker, false);
  ty_MercenaryForm->CloseAndRelease();
  Frames();

  // The house styles of a town plot.
  ty_MercenaryForm->CurrentPage = 12;
  ty_MercenaryForm->HouseCell = HouseStyleCell(12);
  ty_MercenaryForm->Open(6);
  Frames();
  DumpWindows("4_house.png");
  ty_MercenaryForm->CloseAndRelease();
  Frames();

  // Two boarded pets, the first boarded twenty days ago.
  const char *const names[2] = {"阿黄", "小黑"};
  for (int32_t k = 1; k <= 2; ++k) {
    TRolePet &pet = role.Pets[k];
    pet = TRolePet{};
    pet.Name = names[k - 1];
    pet.Species = 52000 + k;
    pet.Tameness = 20;
    pet.Growth = 7000;
    pet.Satiety = 60;
    pet.Fatigue = 30;
    pet.Learning = 12;
    pet.Strength = 60;
    pet.Stamina = 60;
    pet.Speed = 15;
    pet.Mood = 10;
    pet.Emotion = 3;
    pet.GrowthPoints = 3;
    pet.Present = 1;
    pet.BoardingTime = static_cast<int32_t>(GameKe > 20 * 96 ? GameKe - 20 * 96 : 0);
  }
  OpenBoardedPets();
  Frames();
  DumpWindows("5_boarded.png");
  ty_PetListForm->Close();
  Frames();

  // The pet follows with two life skills: the skill window, the choice of
  // another skill, then the buying errand.
  role.SelectedPet = 1;
  role.Pets[1].SkillPoints = 600;
  role.Pets[1].LifeSkills[2].Exp = 40;
  role.Pets[1].LifeSkills[5].Exp = 15;
  role.Pets[1].Money = 5000;
  Tzu_Man &own = *Tzu_Role::OwnMan();
  ManAttachPet(own, 52001, "阿黄");
  own.Pet->LifeSkillExp = {0, 40, 0, 0, 15, 0};
  OpenPetSkillForm();
  Frames();
  DumpWindows("6_skills.png");
  mox_PetSkillForm->CloseAndFree();
  Frames();
  ShowPetSkillChoice();
  Frames();
  DumpWindows("7_choice.png");
  mox_SelSkillForm->CloseAndFree();
  Frames();
  own.Pet->WorkKind = {0, 1, 0, 0, 0, 0};
  OpenPetLifeSkillForm();
  ASSERT_NE(vex_PetLifeSkillForm, nullptr);
  Frames();
  vex_PetLifeSkillForm->CellReleased(0, 0, 0);
  vex_PetLifeSkillForm->CellReleased(0, 1, 0);
  Frames();
  DumpWindows("8_errand.png");
  EXPECT_GT(vex_PetLifeSkillForm->ChosenCount, 0);
  vex_PetLifeSkillForm->Close();
  Frames();
}

} // namespace
