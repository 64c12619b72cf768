// Characters on the map and the people manager.
// TODO(Tzu_Man, Tzu_ManManager): only what the request builder reads so far.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"
#include "world/zu_gditem.h"

namespace zu {

// One character on the map (the own character, other players, children).
class Tzu_Man : public TObject {
public:
  // A removed character is no longer the hover.
  ~Tzu_Man() override { ForgetWorldObject(this); }
  int32_t GetX() const { return x; }
  int32_t GetY() const { return y; }

  int32_t roleId = 0;
  uint16_t mapNumber = 0;
  int32_t x = 0; // map pixels
  int32_t y = 0;
  // Set while the character is aboard a ship; on the own character it lifts
  // the send pump's rate limit.
  bool aboardShip = false;
  // TODO(Tzu_Man): the walking state; set while the character walks.
  bool walking = false;
  // Ends a walk where the character stands.
  // TODO(Tzu_Man.StopWalking): the stand-position request of the own character.
  void StopWalking() { walking = false; }

  std::string name, secondName;
  // The 50-byte character record of the enter-world message: name (length
  // byte at 4, 16 bytes), second name (length at 21, 16 bytes), and the low
  // 16 bits of the scene number, x and y at 38, 42 and 46.
  // TODO(Tzu_Man.LoadFromRecord): the look and the rest of the character.
  void LoadFromRecord(const std::string &record);
};

// Everyone visible on the map; slot 0 is the own character.
class Tzu_ManManager {
public:
  static constexpr int32_t kSlots = 2800;
  // The character at a slot, nil when the slot is outside the used range.
  Tzu_Man *GetMan(int32_t slot) {
    if (slot < 0 || slot >= usedCount)
      return nullptr;
    return slots[static_cast<size_t>(slot)].get();
  }

  std::array<std::unique_ptr<Tzu_Man>, kSlots> slots;
  int32_t usedCount = 0;
  // The next walk click of the own character leaps (Alt+J).
  uint8_t leapFlag = 0;
};

extern std::unique_ptr<Tzu_ManManager> zu_ManManager;

} // namespace zu
