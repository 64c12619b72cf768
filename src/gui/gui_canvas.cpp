#include "gui/gui_canvas.h"

#include "platform/display.h"
#include "platform/surface.h"

namespace zu {

int32_t MeasureGbkText(uint8_t font, std::string_view text, bool outlined) {
  static constexpr int32_t kHalf[3] = {8, 10, 12};
  if (font > kFontLarge)
    return 0;
  int32_t w = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size()) {
      w += 2 * kHalf[font] + (outlined ? 2 : 0);
      i += 2;
    } else {
      w += kHalf[font] + (outlined ? 1 : 0);
      i += 1;
    }
  }
  return w;
}

namespace {

TDirectDrawSurface *g_target = nullptr;

} // namespace

TDirectDrawSurface *GuiTarget() {
  if (g_target)
    return g_target;
  TDXDraw *dx = TDXDraw::Current();
  return dx ? dx->Surface() : nullptr;
}

void SetGuiTarget(TDirectDrawSurface *surface) { g_target = surface; }

namespace {

// Draws onto the game window's back surface through the picture database,
// the text renderer and the item-icon database.
class TBackSurfaceCanvas final : public TGuiCanvas {
public:
  // TODO(Tzu_CachePicDB): look the name up in the picture database.
  int32_t PictureIndex(std::string_view) override { return -1; }
  // TODO(Tzu_CachePicDB): Draw onto the back surface.
  void DrawPicture(int32_t, bool, int32_t, int32_t) override {}
  // TODO(Tzu_CachePicDB): DrawRect onto the back surface.
  void DrawPictureRect(int32_t, bool, const TRect &, int32_t, int32_t) override {}
  // TODO(Tzu_CachePicDB): HitTest.
  bool PictureHitTest(int32_t, int32_t, int32_t) override { return false; }
  // TODO(Tzu_Chinese): DrawText / DrawTextMedium / DrawTextLarge.
  int32_t DrawText(uint8_t, int32_t, int32_t y, uint8_t, uint16_t, uint16_t, int32_t, int32_t lineHeight,
                   std::string_view, bool) override {
    return y + lineHeight;
  }
  int32_t TextWidth(uint8_t font, std::string_view text, bool outlined) override {
    return MeasureGbkText(font, text, outlined);
  }
  void FillRect(const TRect &r, uint16_t color) override {
    if (TDirectDrawSurface *t = GuiTarget())
      t->FillRect(r, color);
  }
  // TODO(Tzu_DXSurItemDB): DrawIcon.
  void DrawItemIcon(int32_t, int32_t, bool, int32_t) override {}
  // TODO(Tzu_DXSurItemDB): PrepareDragIcon.
  void PrepareDragIcon(int32_t) override {}
};

TBackSurfaceCanvas g_defaultCanvas;
TGuiCanvas *g_canvas = &g_defaultCanvas;

} // namespace

TGuiCanvas &GuiCanvas() { return *g_canvas; }

void SetGuiCanvas(TGuiCanvas *canvas) { g_canvas = canvas ? canvas : &g_defaultCanvas; }

} // namespace zu
