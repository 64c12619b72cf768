// The economy fixture with a pet: the own character follows with pet slot 1
// (species 52003), the pet food 54001..54017 and the pet species are items
// of bag 3, and the pet windows' globals are freed after each test.
#pragma once

#include <string>

#include "dispatch/economy_fixture.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/pets/tvex_petbankform.h"
#include "world/people/tty_pet.h"

namespace zu::test {

class PetTest : public EconomyMessagesTest {
protected:
  static constexpr int32_t kSpecies = 52003;

  void SetUp() override {
    EconomyMessagesTest::SetUp();
    for (uint16_t id = 54001; id <= 54017; ++id)
      Item(id, 20, "饲料", 0);
    for (uint16_t id = 52001; id <= 52019; ++id)
      Item(id, 20, "Q宝", 60);
    Tzu_Role &r = *zu_Role;
    r.SelectedPet = 1;
    TRolePet &pet = r.Pets[1];
    pet.Present = 1;
    pet.Species = kSpecies;
    pet.Name = "小宝";
    pet.Learning = 10;
    pet.Strength = 60;
    pet.Stamina = 60;
    pet.Speed = 12;
    pet.Mood = 80;
    pet.Emotion = 2;
    pet.GrowthPoints = 5;
    ManAttachPet(*own, kSpecies, pet.Name);
  }
  void TearDown() override {
    delete ty_PetForm;
    delete ty_PetStoreForm;
    delete ty_PetTradeForm;
    delete vex_PetBankForm;
    ty_PetStore.reset();
    EconomyMessagesTest::TearDown();
  }
  std::string Last() const {
    const auto q = Queued();
    return q.empty() ? std::string() : q.back();
  }
  static std::string Request151(std::initializer_list<int> bytes) {
    Bytes b;
    b.u8(151);
    for (int v : bytes)
      b.u8(v);
    return b;
  }
};

} // namespace zu::test
