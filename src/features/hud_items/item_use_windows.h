// The items that are keys to a window of another feature, and the window
// items' own actions that the bag and the shortcut bar share. They fill the
// items' table of uses by kind at start-up (RegisterItemUseWindows).
#pragma once

#include <cstdint>

namespace zu {

struct TBagUse;

// The items that open a feature window, a choice list or a prompt; true
// when the use ended with them.
bool UseWindowItems(TBagUse &use);

// The window items' own actions, which the bag and the shortcut bar share
// (each entry only decides what happens to its cell or slot).
// 44097: the two attribute lines of the worn ancient weapon; without one
// "尚未装备上古武器". True when the list shows.
bool OpenAncientWeaponLines();
// 37284 and 37338: the guardian gods with their devotion or their level;
// a pick offers to the god or raises it (levels stop at 10).
bool OpenGuardianGodList(bool levels);
// 58118: the place memory list. False when the role may not use a
// teleport item now (it said why).
bool OpenMemoryTeleportList(uint16_t itemId, uint8_t quality);
// 48022, 58117: the prompt for the place to travel to. False when the role
// may not use a teleport item now.
bool AskTravelPlace(uint16_t itemId, uint8_t quality);
// 48036: the prompt for the player to hunt; the item waits in the role.
void AskHuntTarget(uint16_t itemId, uint16_t value, uint8_t quality);
// 58098, 58099: a member of another NPC school is refused with a line (true).
bool RefuseOutsideMedicineSchool();
// 58099: the recipe list, for a basic medicine level of at least 80.
void OpenMedicineRecipeList();

// Registers the uses above in the items' table (items/use/item_use_table.h).
void RegisterItemUseWindows();

} // namespace zu
