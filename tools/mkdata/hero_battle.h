// The hero battle's sample data: the hero and skill-text files, the six
// shop tables, the hero battle's NPC types, the panel and skill pictures.
#pragma once

#include <string>
#include <vector>

#include "data/tables/zu_npctable.h"

namespace zu::mkdata {

// The battle map the hero battle starts on.
constexpr int kHeroBattleMap = 1700100;
// The first hero-battle map and where the gateway sets the character down.
constexpr int kHeroFortScene = 17001;
constexpr int kHeroFortArrivalX = 600, kHeroFortArrivalY = 700;
// Two neighbouring lots of the eleven-map hero field, linked by their
// teleport cells: the battle starts on the first, and a hero who steps onto
// one of its teleport cells goes on to the second. Each has its record in
// dat\WSG2.dat, its ground and its battle map (the scene number x 100).
constexpr int kHeroPortScene = 17164, kHeroPortNextScene = 17165;
constexpr int kHeroPortArrivalX = 600, kHeroPortArrivalY = 450;

// The NPC records of the hero battle: the seven buildings (60328-60332,
// 60880, 60881), the companion (38179) and the double (38520), and the
// heroes' figures on the selection maps.
std::vector<NpcTableRecord> HeroBattleNpcRecords();

// Writes dat\Dota.dat, dat\Dota_Note.DAT, dat\dthing.tbl, dat\dthing2.tbl
// to dat\dthing6.tbl and pic\menu7.mrg below the client folder, and the
// first hero-battle map, the governor's fort (scene 17001, its record in
// dat\WSG2.dat, its ground and the mansion's three stages 1700101-1700103),
// and the two lots of the hero field (kHeroPortScene, kHeroPortNextScene).
bool WriteHeroBattleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
