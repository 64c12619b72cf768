// The sample town's map events: its trigger objects (an NPC who talks, a
// second NPC whose talk is conditioned, a door area, a storyteller who
// chatters, a constable who wanders, a carter who walks to and fro and a
// roaming bandit), its
// event script and the texts the events show.
#pragma once

#include <string>

namespace zu::mkdata {

// Where the sample town's door leads.
constexpr int32_t kTownDoorScene = 9021;

// Writes pic\NpcMrg2.mrg, pic\EvtMrg2.mrg and pic\TextMrg.mrg below the
// client folder.
bool WriteTownEvents(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
