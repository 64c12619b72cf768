/*
 * Takes down nine pet, mercenary and horse windows in one call through their global pointers, then
 * drops the pet shop's stock, which is held by an owning pointer and is not a window.
 */
#include "features/pets/pet_windows.h"

#include "features/pets/tmox_petskillform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_petlistform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/pets/tzu_horseform.h"
#include "hud/system/zu_formkit.h"

namespace zu {

void FreePetWindows() {
  formkit::FreeGlobalsNow(mox_SelSkillForm, mox_PetSkillForm, ty_PetListForm, ty_PetForm, ty_PetStoreForm,
                          ty_MercenaryForm, zu_HorseNameForm, zu_HorseForm, ty_PetTradeForm);
  ty_PetStore.reset();
}

} // namespace zu
