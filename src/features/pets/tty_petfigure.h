// What every pet window shares about the pet it shows: the figure's frame
// delay by health and emotion, the emotion a mood value means, and one frame
// of the figure drawn on the game surface.
#pragma once

#include <cstdint>

namespace zu {

// 400 ms while sick (health 1); else 100 happy (2), 50 angry (3), 300 sad
// (4) and 150 for any other emotion.
uint16_t PetFrameDelay(uint8_t health, uint8_t emotion);
// Below 25 angry (3), 25..49 sad (4), 50..75 normal (0), 76..100 happy (2),
// above 100 normal.
uint8_t PetEmotionFromMood(int32_t mood);
// 1 sick, anything else well (0).
uint8_t PetHealthFromByte(int32_t value);
// The emotion's text ("" for codes without one) and its colour.
const char *PetEmotionText(uint8_t emotion);
uint16_t PetEmotionColour(uint8_t emotion);

// The frame of a pet figure's walk: it advances when strictly more than the
// delay has passed since the last step and wraps after frame 7.
struct TPetFigureAnim {
  uint8_t Frame = 0;
  uint32_t LastStep = 0;
  // True when the frame wrapped to 0 at this step.
  bool Step(uint32_t now, uint32_t delay);
};

// One frame of the figure, action 2, onto the game surface (no clipping);
// nothing for a figure id of 0 or below or without a surface.
void DrawPetFigure(int32_t x, int32_t y, int32_t figureId, int32_t frame, int32_t direction);

} // namespace zu
