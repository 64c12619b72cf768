// Mercenary and pet records.
#include <gtest/gtest.h>

#include "features/pets/tvex_petbankform.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "world/people/tty_pet.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

using RolePets = RoleFixture;

// The selection fields keep what a fresh role starts with. Slot 1 gets values on purpose, so a
// getter or setter that fell back to the first pet would show up.
TEST_F(RolePets, WithoutASelectionGettersAnswerZeroAndSettersDoNothing) {
  Tzu_Role &r = Role();
  r.Pets[1].Tameness = 5;
  r.Pets[1].Name = "Bao";
  EXPECT_EQ(r.GetPetTameness(), 0);
  EXPECT_EQ(r.GetPetName(), "");
  EXPECT_EQ(r.GetPetLifeSkillExp3(), 0);
  r.SetPetTameness(9);
  r.SetPetMoney(100);
  EXPECT_EQ(r.Pets[1].Tameness, 5);
  EXPECT_EQ(r.Pets[1].Money, 0);
  EXPECT_EQ(r.GetSelectedMercenaryName(), "");
  r.SetSelectedMercenaryLevel(3);
  EXPECT_EQ(r.Mercenaries[1].Level, 0);
  EXPECT_EQ(r.GetPetWorkPower(), 0);
  // Mode 1 holds for equal values, yet comparing with 0 is false here: the zeros the getters
  // answer without a selection must not pass as a match.
  EXPECT_FALSE(r.ComparePetAttribute(1, 1, 0));
}

TEST_F(RolePets, SelectedRecordsAndTheMercenaryMirror) {
  Tzu_Role &r = Role();
  r.SelectedMercenary = 2;
  r.Mercenaries[2].Name = "Ah Fu";
  r.Mercenaries[2].Id = 43002;
  r.SetSelectedMercenaryQi(120);
  r.SetSelectedMercenaryMode(4);
  EXPECT_EQ(r.GetSelectedMercenaryName(), "Ah Fu");
  EXPECT_EQ(r.GetSelectedMercenaryId(), 43002);
  EXPECT_EQ(r.Mercenaries[2].Qi, 120);
  // The setter writes twice, to the selected mercenary's record and to the own character's player
  // record, and the two have to agree.
  EXPECT_EQ(Own().Player->mercenaryQi, 120);
  EXPECT_EQ(Own().Player->mercenaryMode, 4);
  r.SelectedPet = 3;
  r.SetPetLifeSkillExp(6, 70);
  r.SetPetStrength(20);
  r.SetPetStamina(10);
  EXPECT_EQ(r.GetPetLifeSkillExp6(), 70);
  EXPECT_EQ(r.GetPetWorkPower(), 5);
}

TEST_F(RolePets, TheWorkAidAddsTwentyFromTheBankOrTheCarryingFollower) {
  Tzu_Role &r = Role();
  r.SelectedPet = 1;
  r.Pets[1].Strength = 12;
  r.Pets[1].Stamina = 6;
  EXPECT_EQ(r.GetPetWorkPower(), 3);
  // In the bank's storage, but only while the bank window exists.
  vex_PetBankForm = new Tvex_PetBankForm();
  // An open bank window alone adds nothing; the aid has to lie in its storage. Strength 12 and
  // stamina 6 give 3, and item 58205 in a storage slot makes it 3 + 20 = 23.
  EXPECT_EQ(r.GetPetWorkPower(), 3);
  vex_PetBankForm->Storage[3][24].ItemId = 58205;
  EXPECT_EQ(r.GetPetWorkPower(), 23);
  // Deleting an object does not change the pointer to it, so the check below relies on the
  // window's destructor clearing the global. GetPetWorkPower depends on that to see that the
  // window is gone.
  delete vex_PetBankForm;
  EXPECT_EQ(vex_PetBankForm, nullptr);
  // Carried by the own follower, while the pet life-skill window exists.
  Own().Pet = std::make_unique<Tty_Pet>(&Own());
  Own().Pet->WorkAid = 1;
  // The bank's aid went with its window, and the follower's does not count until the life-skill
  // window exists, so the base 3 is back.
  EXPECT_EQ(r.GetPetWorkPower(), 3);
  vex_PetLifeSkillForm = new Tvex_PetLifeSkillForm();
  EXPECT_EQ(r.GetPetWorkPower(), 23);
  delete vex_PetLifeSkillForm;
  EXPECT_EQ(vex_PetLifeSkillForm, nullptr);
  Own().Pet.reset();
}

TEST_F(RolePets, RemovingAPetMovesWholeRecords) {
  Tzu_Role &r = Role();
  for (long i = 1; i <= 3; ++i) {
    r.Pets[i].Present = 1;
    r.Pets[i].Species = static_cast<int32_t>(52000 + i);
    r.Pets[i].Money = static_cast<int32_t>(100 * i);
    r.Pets[i].GrowthPoints = static_cast<uint8_t>(i);
    r.Pets[i].LifeSkills[2].Exp = static_cast<int32_t>(10 * i);
  }
  // Values were derived from the slot number, so a moved record is recognisable: pet 3 arrives in
  // slot 2 with 52003, 300, 3 and 30, and slot 3 is left empty.
  r.RemovePet(2);
  EXPECT_EQ(r.CountPets(), 2);
  EXPECT_EQ(r.Pets[2].Species, 52003);
  // Money, growth points and skills go with their pet.
  EXPECT_EQ(r.Pets[2].Money, 300);
  EXPECT_EQ(r.Pets[2].GrowthPoints, 3);
  EXPECT_EQ(r.Pets[2].LifeSkills[2].Exp, 30);
  EXPECT_EQ(r.Pets[3].Present, 0);
  EXPECT_EQ(r.Pets[5].Present, 0);
  r.SelectedPet = 1;
  // 0 stands for the selected pet. Slot 1 held 52001, so 52003 moves down once more and is the
  // only pet left; index 6 then removes nothing.
  r.RemovePet(0);
  EXPECT_EQ(r.Pets[1].Species, 52003);
  EXPECT_EQ(r.CountPetsOfKind(52003), 1);
  r.RemovePet(6);
  EXPECT_TRUE(r.HasPet());
  EXPECT_FALSE(r.PetSlotsFull());
}

TEST_F(RolePets, RemovingAMercenary) {
  Tzu_Role &r = Role();
  for (long i = 1; i <= 4; ++i) {
    r.Mercenaries[i].Present = 1;
    r.Mercenaries[i].Id = static_cast<int32_t>(i);
  }
  EXPECT_TRUE(r.MercenarySlotsFull());
  r.RemoveMercenary(1);
  EXPECT_EQ(r.Mercenaries[1].Id, 2);
  EXPECT_EQ(r.Mercenaries[3].Id, 4);
  EXPECT_EQ(r.Mercenaries[4].Present, 0);
  // Slot 4 is already empty here. Both calls must return without throwing, since gtest fails a
  // test on an escaped exception.
  r.RemoveMercenary(4);
  r.RemoveMercenary(0);
  EXPECT_FALSE(r.MercenarySlotsFull());
}

TEST_F(RolePets, EmotionHealthAndComparisons) {
  Tzu_Role &r = Role();
  // Moods 24, 49, 50 and 76 stand for the bands giving emotions 3, 4, 0 and 2. Mood 101 follows
  // 76, so the 2 must still be there.
  r.SetPetEmotionFromMood(1, 50);
  EXPECT_EQ(r.Pets[1].Emotion, 0);
  r.SetPetEmotionFromMood(1, 49);
  EXPECT_EQ(r.Pets[1].Emotion, 4);
  r.SetPetEmotionFromMood(1, 24);
  EXPECT_EQ(r.Pets[1].Emotion, 3);
  r.SetPetEmotionFromMood(1, 76);
  EXPECT_EQ(r.Pets[1].Emotion, 2);
  r.SetPetEmotionFromMood(1, 101);
  EXPECT_EQ(r.Pets[1].Emotion, 2);
  r.SetPetHealth(1, 1);
  r.SetPetHealth(1, 5);
  EXPECT_EQ(r.Pets[1].Health, 1);
  r.SelectedPet = 1;
  EXPECT_TRUE(r.ComparePetAttribute(9, 1, 1));
  EXPECT_TRUE(r.ComparePetAttribute(9, 2, 1)); // health: equality in modes 1..3
  r.SetPetHealth(1, 0);
  EXPECT_FALSE(r.ComparePetAttribute(9, 1, 1));
  r.Pets[1].Growth = 30;
  // Growth 30 passes against 31 in modes 2 and 4, so both accept a value below the bound, whereas
  // health in mode 2 asks for equality.
  EXPECT_TRUE(r.ComparePetAttribute(2, 1, 30));
  EXPECT_TRUE(r.ComparePetAttribute(2, 2, 31));
  EXPECT_TRUE(r.ComparePetAttribute(2, 4, 31));
  EXPECT_FALSE(r.ComparePetAttribute(12, 1, 0));
}

TEST_F(RolePets, DerivedValues) {
  EXPECT_EQ(Tzu_Role::PetSkillLevel(0), 0);
  EXPECT_EQ(Tzu_Role::PetSkillLevel(149), 1);
  EXPECT_EQ(Tzu_Role::PetSkillLevel(150), 2);
  EXPECT_EQ(Tzu_Role::PetSkillLevel(600), 3);
  // The samples fit a cost that rises by one every five levels: exp 5 gives level 5, 7 gives 6, 15
  // = 5 + 5 * 2 gives 10, and 1050 = 5 * (1 + 2 + ... + 20) gives 100.
  const std::pair<int32_t, int32_t> levels[] = {{0, 0}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {15, 10}, {1050, 100}};
  for (auto [exp, level] : levels)
    EXPECT_EQ(Tzu_Role::PetLifeSkillLevel(exp), level) << exp;
  // The distance between species and figure differs, 31497 for 52001 but 31501 for 52019, so one
  // fixed offset cannot replace the mapping.
  EXPECT_EQ(Tzu_Role::PetSpeciesToFigure(52001), 20504);
  EXPECT_EQ(Tzu_Role::PetSpeciesToFigure(52019), 20518);
  EXPECT_EQ(Tzu_Role::PetSpeciesToFigure(52020), -1);
  Tzu_Role &r = Role();
  r.SelectedPet = 1;
  r.Pets[1].Species = 52019;
  EXPECT_EQ(r.GetPetSpeciesItem(), 50053);
  std::string name = "keep";
  Tzu_Role::GetPetSpeciesItemName(50057, name);
  EXPECT_EQ(name, "炼铁");
  Tzu_Role::GetPetSpeciesItemName(50062, name);
  EXPECT_EQ(name, "炼铁");
  // The used entries lie apart, so counting must not stop at the first empty one.
  r.Apprentices[7].RoleId = 5;
  r.Apprentices[99].RoleId = 6;
  EXPECT_EQ(r.CountApprentices(), 2);
}

} // namespace
} // namespace zu::test
