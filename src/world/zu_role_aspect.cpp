// The route activity's aspect pictures of the own character.
#include <exception>

#include "base/clock.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "world/zu_role.h"

namespace zu {

void Tzu_Role::LoadAspectPictures() {
  std::unique_ptr<Tzu_MrgFile> package;
  for (size_t k = 0; k < AspectPictures.size(); ++k) {
    if (AspectPictures[k])
      continue;
    if (!package) {
      try {
        package = std::make_unique<Tzu_MrgFile>("pic\\Aspect.mrg");
      } catch (const std::exception &) {
        break; // an unreadable package: the pictures stay unloaded
      }
    }
    const int32_t entry = package->IndexOf("Aspect_" + std::to_string(k));
    if (entry < 0)
      continue; // a picture the package lacks is looked for again next time
    auto picture = std::make_unique<Tzu_Mem8bit>();
    package->Seek(entry, 0);
    if (!picture->LoadFromMrg(*package, entry))
      continue;
    picture->SetTransparent(true);
    picture->SetColorKey(0);
    AspectPictures[k] = std::move(picture);
  }
  AspectFrame = 0;
  AspectFrameAlt = 0;
  AspectIndex = 1;
  AspectTime = zu_NowTime;
}

} // namespace zu
