// The raised children's sample data: the two pictures of their vanish and
// reappear effect ("207", a 200 x 200 glow strip of 15 frames, in
// pic\KongFu3.mrg; "wind", a 120 x 120 whirl strip of 9 frames, in
// pic\ItemNpc2.mrg) and their walking routes (dat\ChildLine.dat and
// dat\CityChild.dat) on the sample town map.
#pragma once

#include <string>

namespace zu::mkdata {

// Route records (86 bytes each): the town map's outing codes 421, 342 and
// 371 of city 4000 walk twenty waypoints around the sample town.
std::string ChildRouteFile();
// Five city records of 100 points; the first (city walk row 0) goes round
// the sample town on scene 1001.
std::string ChildCityFile();
bool WriteChildData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
