// The sample pictures of the item mall: its full-screen background with the
// player, cart and catalogue panels, the bulletin page and bars, the clerk,
// the tabs and the buttons; and the mall's bulletin file.
#pragma once

#include <string>
#include <vector>

#include "support/res_builders.h"

namespace zu::mkdata {

// The entries of pic\rtmenu1.mrg for the mall (the inventory's pictures
// share the package).
std::vector<test::MrgEntry> MallPictureEntries();
// dat\HobBulletin.dat: GBK lines, the table after the "公告项目" line.
std::string MallBulletinFile();

} // namespace zu::mkdata
