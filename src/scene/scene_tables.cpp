#include "scene/scene_tables.h"

namespace zu {

NpcCommandTable &NpcCommands() {
  static NpcCommandTable table;
  return table;
}

} // namespace zu
