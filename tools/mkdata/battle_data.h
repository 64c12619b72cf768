// The sample data of the field battles: the shared random table and the
// package of battle maps.
#pragma once

#include <string>

namespace zu::mkdata {

// The sample battle map: 1600 x 1200 pixels, its start areas and a few
// blocked and escape cells. Devgate starts its battles on it.
constexpr int kSampleBattleMap = 100;

// Writes FightDat\RandomTab.Dat, FightDat\BattleMap.mrg and the two default
// command-button files below the client
// folder. False with a message on failure.
bool WriteBattleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
