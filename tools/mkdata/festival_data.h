// The festival sample data: the quiz files (each scrambled with its own
// byte, named in dat\QuizKeys.ini), and the pictures of the festival effects
// and the quiz window (pic\menu7.mrg): firework sprites, text-firework dots,
// gifts, riddle lanterns, the quiz panel and its answer boxes.
#pragma once

#include <string>
#include <vector>

#include "data/tables/zu_itemtable.h"

namespace zu::mkdata {

bool WriteFestivalData(const std::string &clientFolder, std::string &error);

// The quiz contest's prizes that no other sample item names, so that the
// prize exchange lists each of a tier by its name.
std::vector<ItemRecordFields> QuizPrizeItemFields(const std::vector<ItemRecordFields> &present);

} // namespace zu::mkdata
