// Small helpers shared by the windows aboard a ship: the ship commands'
// byte fields, the own role and ship, and the pictures.
#pragma once

#include <cstdint>
#include <string>

#include "base/le.h"
#include "features/sea/trav_boatmanager.h"
#include "gui/gui_canvas.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::sailing {

inline TGuiCanvas &Canvas() { return GuiCanvas(); }

inline void SendShip(int32_t sub, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendShipCommand(sub, data);
}

inline std::string U8(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }

inline std::string U16(int32_t v) {
  std::string s;
  PutU16LE(s, static_cast<uint16_t>(v));
  return s;
}

inline std::string I32(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

inline int32_t OwnRole() { return zu_Role ? zu_Role->RoleId : 0; }

// The character of a role on the map; none for 0 or an absent one.
inline Tzu_Man *ManOf(int32_t roleId) {
  if (!zu_ManManager || roleId == 0)
    return nullptr;
  return zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId));
}

inline TRav_Boat *OwnShip() { return Rav_BoatManager ? Rav_BoatManager->OwnShip : nullptr; }

// Half-open rectangle test.
inline bool Within(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x < r && y >= t && y < b;
}

} // namespace zu::sailing
