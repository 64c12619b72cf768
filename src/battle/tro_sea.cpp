// The sea battle's pictures, read when a ship puts out.
#include "battle/tro.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

void TRO::LoadShipBattlePictures() {
  if (ShipBattlePicturesLoaded)
    return;
  ShipBattlePicturesLoaded = 1;
  const std::string path = DataRoot + "FightPic\\FightM.mrg";
  if (!FileExists(path))
    return;
  Tzu_MrgFile package(path);
  for (int32_t k = 0; k < package.Count; ++k) {
    if (package.GetSize(k) < 0)
      continue;
    ShipBattlePictureNames.push_back(package.NameOf(k));
    ShipBattlePictures.push_back(package.ReadEntry(k));
  }
}

} // namespace zu
