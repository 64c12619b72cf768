// The wishing lanterns of the lantern map: 36 lanterns at fixed places;
// a free one takes the player's wish of the day, one that carries a wish
// glows, shows the wisher's name and opens the wish when clicked.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "base/tobject.h"

namespace zu {

class Tzu_MenuHandler;

class Tmox_WishLight : public TObject {
public:
  static constexpr int32_t kWidth = 95, kHeight = 204;

  Tmox_WishLight(int32_t number, int32_t x, int32_t y, int32_t picture);

  int32_t BlinkPhase = 0;
  int32_t Frame = 0;
  int32_t X = 0, Y = 0;
  int32_t Number = 0;
  int32_t Picture = -1;
  uint32_t FrameTime = 0;
  uint8_t HasWish = 0;
  std::string WisherName;
  std::string WishText;

  // Steps the animation every 250 ms and copies the frame into the map.
  void Draw(int32_t cameraX, int32_t cameraY);
  // Draws, glows when a wish hangs on it, and becomes the hovered object
  // when the mouse rests on one of its drawn pixels.
  void DrawAndHitTest(int32_t cameraX, int32_t cameraY, Tzu_MenuHandler *handler);
  void StampLight(int32_t mask, int32_t x, int32_t y) const;
  void DrawWisherName(int32_t cameraX, int32_t cameraY) const;
  // Reads the wish, refuses a second wish of the day, or asks to make one.
  void Click();
};

class Tmox_WhishLightHandler {
public:
  static constexpr int32_t kLanterns = 36;
  static constexpr uint16_t kMap = 2808;

  Tmox_WhishLightHandler();

  std::array<std::unique_ptr<Tmox_WishLight>, kLanterns> Lanterns;
  // The byte 188/76 brought, sent back with the wish.
  uint8_t WishByte = 0;
  // The own character has made its wish of the day.
  uint8_t OwnWish = 0;

  // Lantern 1..36; null outside.
  Tmox_WishLight *Lantern(int32_t number) const {
    return number >= 1 && number <= kLanterns ? Lanterns[static_cast<std::size_t>(number - 1)].get() : nullptr;
  }
  void AddToDrawList(int32_t cameraX, int32_t cameraY);
  // The names of the lanterns that carry a wish, over the map.
  void DrawWisherNames(int32_t cameraX, int32_t cameraY) const;
  // A wish reported: the wisher's name (or "不在线上"), the text; false for a
  // lantern number outside 1..36.
  bool SetWish(int32_t wisherId, uint8_t number, const std::string &text);
  // Frees the lanterns and the handler and clears the global.
  static void Clear();
};

extern std::unique_ptr<Tmox_WhishLightHandler> mox_WhishLightHandler;

// Message 188 sub-codes 74 to 77 (the payload after the sub-code); false
// for 188/77 with the byte 2, which ends the lantern riddles instead.
bool HandleWishLightMessage188(uint8_t sub, const std::string &payload);

} // namespace zu
