// The usable objects placed in an organisation headquarters (beds and seats,
// cabinets, the guardian beasts' workshop objects): one click target per
// usable kind, which the map hovers and the window manager clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/tobject.h"

namespace zu {

struct GuiGameHooks;

class TDul_NPCModule : public TObject {
public:
  explicit TDul_NPCModule(int32_t kind) : Kind(kind) {}

  // The object kind it stands for (its slot number).
  int32_t Kind = 0;

  // The use of the clicked object by its kind: a bed or seat asks whether
  // to rest, a cabinet asks the server for its storage, a guardian beast
  // opens the workshop menu.
  void Click();
};

// One target for each usable kind, in the order of the kinds.
std::vector<std::unique_ptr<TDul_NPCModule>> MakeHqModules();

// The window manager's left click on a hovered module uses the object (the
// headquarters layer's drawing makes a module the hovered object).
void BindHqModuleHooks(GuiGameHooks &h);

} // namespace zu
