// The sample town's map events: its trigger objects (an NPC who talks, a
// second NPC whose talk is conditioned, a door area, a storyteller who
// chatters, a constable who wanders, a carter who walks to and fro, a
// roaming bandit and an apothecary who keeps a shop), its
// event script and the texts the events show. The ferry village behind the
// door has a way out to the field, where a wolf starts a battle.
#pragma once

#include <string>

namespace zu::mkdata {

// Where the sample town's door leads.
constexpr int32_t kTownDoorScene = 9021;

// Writes pic\NpcMrg2.mrg, pic\EvtMrg2.mrg (the town, the village and the
// field) and pic\TextMrg.mrg below the client folder.
bool WriteTownEvents(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
