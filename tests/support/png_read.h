// Reads back the PNG pictures the client dumps (8-bit RGB), so that end-to-end tests can look at what was drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace zu::test {

struct RgbPicture {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgb; // width x height x 3
  // The pixel's channels; all zero outside the picture.
  struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
  };
  Rgb At(int32_t x, int32_t y) const;
};

// The PNG filters' Paeth predictor of a byte from its left (a), upper (b)
// and upper-left (c) neighbours.
int PaethPredictor(int a, int b, int c);

// False for anything but 8-bit RGB pictures without interlacing (the dump
// format, with or without row filters).
bool DecodeDumpedPng(const std::string &bytes, RgbPicture &out);

// The pixels of the rectangle [left, right) x [top, bottom) whose colour lies
// near (r, g, b): the channels' distances add up to less than 60.
int CountNear(const RgbPicture &p, int left, int top, int right, int bottom, int r, int g, int b);

// The pixels of the rectangle [left, right) x [top, bottom), sampled every
// `step` rows and columns from its corner, whose colour differs between two
// pictures of one screen.
int CountChanged(const RgbPicture &a, const RgbPicture &b, int left, int top, int right, int bottom, int step = 1);

// The pixels of the rectangle [left, right) x [top, bottom), clipped to the
// picture, for which `match(colour)` holds.
template <typename Match> int CountWhere(const RgbPicture &p, int left, int top, int right, int bottom, Match match) {
  int n = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, p.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, p.width); ++x)
      n += match(p.At(x, y)) ? 1 : 0;
  return n;
}

// The percentage of the rectangle's pixels, sampled every third row and
// column, that are light (luminance above 150 of 255): the paper that dark
// labels need under them.
int LightPercent(const RgbPicture &p, int left, int top, int right, int bottom);

// The contrast ratio (1 to 21, as the readability guidelines count it) of
// text in the RGB565 colour `text` against the picture's pixel at (x, y).
double ContrastAt(const RgbPicture &p, int x, int y, uint16_t text);

// The light grey pixels (a pale paving) behind the chat window's sample
// lines, from the window's left edge to their longest line's end: the
// lines have no ground of their own and read only on a dark floor.
int LightGreyBehindChatLines(const RgbPicture &p);

// The percentage of the ground behind the chat window's lines (the pixels
// of their column darker than any text colour and tinted, where text
// colours are pure) on which text in the RGB565 colour `text` reads worse
// than 4.5 to 1; -1 when the column shows no ground.
int FaintGroundBehindChatLines(const RgbPicture &p, uint16_t text);

// The picture as a small PNG the reader reads back: each row filtered the
// way that leaves the smallest bytes, then packed at the highest level.
std::string EncodeRgbPng(const RgbPicture &p);

} // namespace zu::test
