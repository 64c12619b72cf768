// The sample data of the field battles: the shared random table and the
// package of battle maps.
#pragma once

#include <string>

namespace zu::mkdata {

// The sample battle map: 1600 x 1200 pixels, its start areas and a few
// blocked and escape cells. Devgate starts its battles on it.
constexpr int kSampleBattleMap = 100;

// The event map of the spot battle (war kind 28): 1600 x 1088 pixels, so
// that its teleport and flee spots all lie on the field.
constexpr int kSpotBattleMap = 1739200;
constexpr int kSpotBattleMapWidth = 1600, kSpotBattleMapHeight = 1088;

// The training dummies the town's dummy item calls up, one fighter type a
// level (1..6, named as its list names them, 一级练功木偶 ...): the straw
// dummy's figure, and the fight the list asks for is kTrainingDummyFight +
// the level.
constexpr uint16_t kTrainingDummyNpc = 110;
constexpr int kTrainingDummyLevels = 6;
constexpr uint16_t kTrainingDummyFigure = 10507;
constexpr int kTrainingDummyFight = 12020;

// Writes FightDat\RandomTab.Dat, FightDat\BattleMap.mrg and the two default
// command-button files below the client
// folder. False with a message on failure.
bool WriteBattleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
