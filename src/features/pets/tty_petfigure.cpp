/*
 * Turns a pet's health, mood and emotion codes into the delay, text and colour its windows show,
 * and draws one frame of its figure.
 */
#include "features/pets/tty_petfigure.h"

#include "gui/gui_canvas.h"
#include "platform/surface.h"
#include "res/tmainrole.h"

namespace zu {

uint16_t PetFrameDelay(uint8_t health, uint8_t emotion) {
  if (health == 1)
    return 400;
  switch (emotion) {
  case 2:
    return 100;
  case 3:
    return 50;
  case 4:
    return 300;
  default:
    return 150;
  }
}

uint8_t PetEmotionFromMood(int32_t mood) {
  if (mood < 25)
    return 3;
  if (mood < 50)
    return 4;
  if (mood <= 75)
    return 0;
  if (mood <= 100)
    return 2;
  return 0;
}

uint8_t PetHealthFromByte(int32_t value) { return value == 1 ? 1 : 0; }

const char *PetEmotionText(uint8_t emotion) {
  switch (emotion) {
  case 0:
    return "正常";
  case 2:
    return "高兴";
  case 3:
    return "愤怒";
  case 4:
    return "伤心";
  default:
    return "";
  }
}

uint16_t PetEmotionColour(uint8_t emotion) {
  switch (emotion) {
  case 3:
    return 0xF800;
  case 4:
    return 0xFFE0;
  default:
    return 0xFFFF;
  }
}

bool TPetFigureAnim::Step(uint32_t now, uint32_t delay) {
  // The unsigned subtraction stays right when the millisecond counter wraps past zero. However
  // long the pause, a call moves on by one frame at most, and the new step is timed from now, so
  // missed frames are dropped and not caught up.
  if (now - LastStep <= delay)
    return false;
  LastStep = now;
  if (++Frame > 7) {
    Frame = 0;
    return true;
  }
  return false;
}

void DrawPetFigure(int32_t x, int32_t y, int32_t figureId, int32_t frame, int32_t direction) {
  // Ids, the role pictures and the target are checked here, so callers may paint before they are
  // loaded.
  if (figureId <= 0 || !mainrole || !GuiTarget())
    return;
  mainrole->DrawFigureToSurface(x, y, figureId, 2, direction, frame, *GuiTarget(), TRect{0, 0, 800, 600}, 0);
}

} // namespace zu
