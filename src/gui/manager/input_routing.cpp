/*
 * Each accessor returns its one shared hook table, built on first use.
 */
#include "gui/manager/input_routing.h"

namespace zu {

MenuRoutingHooks &MenuRouting() {
  static MenuRoutingHooks hooks;
  return hooks;
}

CursorCommandHooks &CursorCommands() {
  static CursorCommandHooks hooks;
  return hooks;
}

} // namespace zu
