// Every picture, text and fill the widgets draw goes through one canvas, so
// the toolkit meets the picture database, the text renderer, the item icons
// and the back surface in a single place. The default canvas draws onto the
// game window's back surface; tests and tools may install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "gui/gui_types.h"

namespace zu {

class Tzu_MemSur;

// Font size codes shared by the text widgets: 0 small, 1 medium, 2 large.
inline constexpr uint8_t kFontSmall = 0;
inline constexpr uint8_t kFontMedium = 1;
inline constexpr uint8_t kFontLarge = 2;
// Of each size code: the advance of a half-width glyph (a double-byte glyph
// takes two) and the height of a text row.
inline constexpr int32_t kFontHalfWidth[3] = {8, 10, 12};
inline constexpr int32_t kFontRowHeight[3] = {15, 19, 24};

class TGuiCanvas {
public:
  virtual ~TGuiCanvas() = default;

  // Picture database: index by name (-1 when no package holds it).
  virtual int32_t PictureIndex(std::string_view name) = 0;
  // Whole picture with its top-left corner at (x, y); -1 draws nothing.
  virtual void DrawPicture(int32_t index, bool transparent, int32_t x, int32_t y) = 0;
  // The part of the picture inside src, its corner at (x, y).
  virtual void DrawPictureRect(int32_t index, bool transparent, const TRect &src, int32_t x, int32_t y) = 0;
  // True when (x, y) lies inside the picture on a pixel that is not 0.
  virtual bool PictureHitTest(int32_t index, int32_t x, int32_t y) = 0;
  // The part of a loaded picture (its own coordinates) that a draw of it
  // overwrites whole, transparent or not; empty when unknown.
  virtual TRect PictureOpaqueRect(int32_t index);

  // Text in font size code `font` (0 small, 1 medium, 2 large; others draw
  // nothing); style 0 plain, 1 outlined, 2 shadowed. Returns the y below the
  // last line.
  virtual int32_t DrawText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t fontColor, uint16_t backColor,
                           int32_t maxWidth, int32_t lineHeight, std::string_view text, bool transparent) = 0;
  // Pixel width of a text in font size code `font`.
  virtual int32_t TextWidth(uint8_t font, std::string_view text, bool outlined) = 0;

  // Fills a rectangle of the back surface.
  virtual void FillRect(const TRect &r, uint16_t color) = 0;
  // Whether drawing inside `area` (screen pixels) can show: a window that
  // paints into a part of the frame skips the texts it would lay out for
  // nothing. The default canvas answers by its target's clip, the probe
  // canvas never.
  virtual bool Shows(const TRect &area);

  // The 36 x 36 icon of an item icon number at (x, y).
  virtual void DrawItemIcon(int32_t x, int32_t y, bool transparent, int32_t icon) = 0;
  // Copies an item icon into the drag-icon surface.
  virtual void PrepareDragIcon(int32_t icon) = 0;

  // The src part of a memory picture with its corner at (x, y), colour-keyed
  // by the picture's key when transparent. The default draws onto GuiTarget.
  virtual void DrawMemPicture(const Tzu_MemSur &picture, const TRect &src, int32_t x, int32_t y, bool transparent);
  // The 120 x 120 preview picture of an item at (x, y). The default draws
  // through the item picture database.
  virtual void DrawItemPreview(int32_t x, int32_t y, uint16_t itemId);
  // The information pictures: the 800 x 600 pages of the two information
  // packages. The index of a page by name, -1 when neither holds it.
  virtual int32_t InfoPictureIndex(std::string_view name);
  // Draws an information page over the whole screen; false when it cannot
  // be read.
  virtual bool DrawInfoPicture(int32_t index);
};

class TDirectDrawSurface;

// The surface the default canvas draws on: the one set here, else the game
// window's back surface (nullptr when there is none).
TDirectDrawSurface *GuiTarget();
// Points the default canvas at another surface (benchmarks, tools); nullptr
// returns it to the back surface.
void SetGuiTarget(TDirectDrawSurface *surface);

// The canvas the widgets draw on now.
TGuiCanvas &GuiCanvas();
// Runs `body` with a canvas that draws nothing but answers picture look-ups,
// hit tests and widths as the current one does, and with a scratch target
// for whatever draws on the surface itself: a render pass then only finds
// the hover.
void WithProbeCanvas(const std::function<void()> &body);
// Installs a canvas (not owned); nullptr restores the default one.
void SetGuiCanvas(TGuiCanvas *canvas);
// Whether the widgets draw through the default canvas onto the surface
// whose pixels start at `pixels`.
bool GuiCanvasDrawsOnto(const uint16_t *pixels);

// Width of a GBK text measured by the glyph advances of a font size code:
// half-width 8/10/12 pixels, double-byte 16/20/24, one pixel more per glyph
// (two per double-byte glyph) when outlined. Codes outside 0..2 measure 0.
int32_t MeasureGbkText(uint8_t font, std::string_view text, bool outlined);

} // namespace zu
