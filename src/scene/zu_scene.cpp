#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<Tzu_SceneCtrl> zu_SceneCtrl;

} // namespace zu
