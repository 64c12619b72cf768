// The sample recipe file dat\cmpnent.dat: headerless 55-byte records of the
// recipe table with a few recipes of every range the client treats apart.
#pragma once

#include <string>

namespace zu::mkdata {

// The file's bytes.
std::string RecipeFile();
bool WriteRecipeData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata

namespace zu::mkdata {

// The pictures of the repair window for advanced equipment, in
// pic\menu6.mrg.
bool WriteRepairPictures(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
