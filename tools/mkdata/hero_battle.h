// The hero battle's sample data: the hero and skill-text files, the six
// shop tables, the hero battle's NPC types, the panel and skill pictures.
#pragma once

#include <string>
#include <vector>

#include "shell/zu_npctable.h"

namespace zu::mkdata {

// The battle map the hero battle starts on.
constexpr int kHeroBattleMap = 1700100;

// The NPC records of the hero battle: the first building (60328), a hero's
// figure on the selection maps (60257).
std::vector<NpcTableRecord> HeroBattleNpcRecords();

// Writes dat\Dota.dat, dat\Dota_Note.DAT, dat\dthing.tbl, dat\dthing2.tbl
// to dat\dthing6.tbl and pic\menu7.mrg below the client folder.
bool WriteHeroBattleData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
