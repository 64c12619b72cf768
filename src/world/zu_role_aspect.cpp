// The marker pictures of the route the own character runs in scene 6457:
// one picture per marker kind (0..12), loaded on entering the scene and
// drawn at the route's points. A slot whose package or picture cannot be
// read stays empty and is tried again on the next entry; each entry starts
// the route's marker sequence over from its first point.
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
        break; // the remaining slots stay empty until the next entry
      }
    }
    const int32_t entry = package->IndexOf("Aspect_" + std::to_string(k));
    if (entry < 0)
      continue;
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
