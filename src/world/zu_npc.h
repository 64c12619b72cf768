// NPCs on the map, as far as the cursor and the mouse routing reach them.
// TODO(Tzu_NPC): the NPC itself and its manager.
#pragma once

#include <cstdint>
#include <string>

#include "base/tobject.h"
#include "world/zu_gditem.h"

namespace zu {

class Tzu_NPC : public TObject {
public:
  ~Tzu_NPC() override { ForgetWorldObject(this); }
  int32_t id = 0;
  uint16_t MapIndex = 0; // its index in the scene's NPC list
  uint8_t Kind = 0;      // school or monster class
  std::string Name;
  // The click on an NPC: talk, service, battle.
  // TODO(Tzu_NPC.DoSelect): the NPC click rules.
  void DoSelect() { ++selected; }
  int32_t selected = 0;
};

} // namespace zu
