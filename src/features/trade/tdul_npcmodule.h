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
  // The hovered guardian beast's name over it: the stage controller's
  // record of the beast picks font, colour and place.
  void DrawLabel();
  // The caption's offset from the beast's anchor by kind and level (1..5;
  // any other level takes the last column); false for a kind without one.
  static bool LabelOffset(int32_t kind, int32_t level, int32_t &dx, int32_t &dy);
  // The beast's name ("" for another kind).
  static const char *BeastName(int32_t kind);
};

// One target for each usable kind, in the order of the kinds.
std::vector<std::unique_ptr<TDul_NPCModule>> MakeHqModules();

// The window manager's left click on a hovered module uses the object (the
// headquarters layer's drawing makes a module the hovered object); in layout
// mode the presses, releases, scroll keys and mouse moves go to the layer.
void BindHqModuleHooks(GuiGameHooks &h);

} // namespace zu
