// What a click on an NPC during a hunt or an event asks of the control bar:
// the hunt battle against a quarry and the shuffling of the event NPCs.
#pragma once

#include <cstdint>

namespace zu {

class Tzu_ControlForm;

// The field battle of the bar's hunt kind (1 or 2) against NPC `npcId`;
// `a` and `d` are the NPC's two position values, `c` the battle mark (5 for
// a marked quarry, else 0). Other kinds and NPCs start nothing.
void StartHuntBattle(Tzu_ControlForm &bar, int32_t npcId, int32_t a, int32_t c, int32_t d);
// The hunt region (1..4) of a scene, 0 for a scene outside every region.
int32_t HuntRegionOfScene(int32_t scene);
// True when the own character's scene lies in the bar's hunt region.
bool IsOnHuntRegion(const Tzu_ControlForm &bar);
// The NPCs of one event set exchange their places at random: set 1 the four
// NPCs of kind 41231, set 2 the five of kinds 41073 and 41074.
void ShuffleNpcPositions(Tzu_ControlForm &bar, int32_t set);

} // namespace zu
