// The battle's own timers: the end-of-duel notice (TJumpTimeText) and a
// picture holder that loads a picture by name (TJImage); the clocks they
// count with (TGTime, JTime, BattleNow) are the game's (base/battle_clock.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/battle_clock.h"

namespace zu {

class Tzu_Mem8bit;

// The notice that a practice duel is about to end: shown for one second
// after each arming.
class TJumpTimeText {
public:
  TJumpTimeText() = default;
  void Clear();
  void Arm(uint8_t kind, int32_t seconds);
  // Kind 1 writes the practice-duel notice into text; other kinds leave it.
  void NoticeText(std::string &text) const;
  // True for a second after arming; then the notice clears itself.
  bool IsShowing();
  // The same answer without clearing (for drawing).
  bool Shows() const;

  uint8_t Active = 0;
  uint8_t Kind = 0;
  int32_t Seconds = 0;
  TGTime Clock;
};

// A picture loaded by name from the first of the battle's picture packages
// that holds it. The holder does not own the picture alone: whoever keeps a
// reference keeps the picture.
class TJImage {
public:
  explicit TJImage(const std::string &name);
  std::shared_ptr<Tzu_Mem8bit> Picture; // empty when no package holds the name

  // The packages searched, in order (below the data root).
  static const char *const kPackages[7];
};

// An 8-bit picture by name from one package below the data root; empty when
// the package or the entry is missing or the entry does not decode.
std::shared_ptr<Tzu_Mem8bit> LoadMrgPicture8(const std::string &package, const std::string &name);

} // namespace zu
