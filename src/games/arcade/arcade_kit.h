// What the single-player arcade games draw and time alike: the JPEG
// background of the play area, the frame strips around it, sprites clipped
// to it, the two text sizes, the frame clock's differences and the move of
// a sprite by elapsed milliseconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

// The sprite package most games share and the two JPEG packages.
inline constexpr const char *kRavGame = "pic\\RavGame.mrg";
inline constexpr const char *kRavGame2 = "pic\\RavGame2.mrg";
inline constexpr const char *kRavGame3 = "pic\\RavGame3.mrg";
inline constexpr const char *kRavGame4 = "pic\\RavGame4.mrg";
inline constexpr const char *kRavGB = "pic\\RavGB.mrg";
inline constexpr const char *kRavGB2 = "pic\\RavGB2.mrg";
inline constexpr const char *kRavGB3 = "pic\\RavGB3.mrg";
inline constexpr const char *kGambleB2 = "pic\\GambleB2.mrg";
inline constexpr const char *kGamble1 = "pic\\Gamble1.mrg";
inline constexpr const char *kGamble2 = "pic\\Gamble2.mrg";
inline constexpr const char *kCatchBG = "pic\\CatchBG.mrg";
inline constexpr const char *kCatchPic = "pic\\CatchPic.mrg";
inline constexpr const char *kGaJpg = "pic\\ga_jpg.mrg";
inline constexpr const char *kGaBmp = "pic\\ga_bmp.mrg";

// The JPEG entry as a width x height picture (the part outside the JPEG
// black). A missing or broken entry leaves a black picture: the game still
// plays.
std::unique_ptr<Tzu_PlainPic> LoadGameBackground(const std::string &package, const std::string &entry,
                                                 int32_t width = 640, int32_t height = 480);

// Milliseconds since a mark of the frame clock.
uint32_t SinceMs(uint32_t mark);
// True once more than `ms` have passed on the system's millisecond clock
// since the mark, which then moves on to now.
bool Paced(uint32_t &mark, uint32_t ms);
// The distance covered in `ms` at `speed` with the given factor, rounded to
// the nearest integer (halves to even).
int32_t Travel(uint32_t ms, double speed, double factor = 0.007);
// Rounded to the nearest integer, halves to even.
int32_t RoundHalfEven(double v);

// Blits a rectangle of a sprite, colour-keyed, into the scene picture at
// (x, y), clipped to the play area first.
void DrawClipped(int32_t x, int32_t y, const Tzu_Mem8bit &sprite, const TRect &source);
// The same without clipping (the scene picture's own bounds still hold).
void DrawSprite(int32_t x, int32_t y, const Tzu_Mem8bit &sprite, const TRect &source);
// A rectangle of a plain picture, opaque.
void DrawPlain(int32_t x, int32_t y, const Tzu_PlainPic &picture, const TRect &source);

// The frame around the play area from the two strip pictures: "LRframe"
// halves at (74, 4) and (703, 4), "UDframe" halves at (85, 4) and (85, 473).
void DrawFrameStrips(const Tzu_Mem8bit &lr, const Tzu_Mem8bit &ud);
// The frame taken from the background's own edges: columns 0-10 and
// 629-639, rows 0-10 and 469-479.
void DrawBackgroundEdges(const Tzu_PlainPic &background);

// Texts into the scene picture with the small or the large font; a back
// colour of 0 leaves the ground showing. Style kOutlined draws the letters
// outlined.
constexpr uint8_t kOutlined = 1;
void SmallText(int32_t x, int32_t y, const std::string &text, uint16_t fontColour, uint16_t backColour = 0,
               int32_t width = 300, int32_t lineHeight = 20, uint8_t style = 0);
void LargeText(int32_t x, int32_t y, const std::string &text, uint16_t fontColour, uint16_t backColour = 0,
               int32_t width = 300, int32_t lineHeight = 24, uint8_t style = 0);

// The canvas drawing of the games that draw over the scene: a horizontal or
// vertical line without its end point, and a filled rectangle, both in
// RGB565 and clipped to the scene picture.
void CanvasLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour);
void CanvasFill(const TRect &rect, uint16_t colour);
constexpr uint16_t Rgb565(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The host's current mouse position relative to the play area.
int32_t PlayMouseX();
int32_t PlayMouseY();

} // namespace zu
