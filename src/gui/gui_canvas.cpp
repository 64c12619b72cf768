/*
 * Routes the widgets' drawing and measuring through one replaceable canvas and, beneath it, one
 * replaceable target surface. The default canvas asks GuiTarget anew for its surface, so a changed
 * target takes effect with the next draw. Picture look-ups, hit tests and text widths need no
 * target, only their database or renderer. WithProbeCanvas swaps both pointers for the length of
 * one call, while the two setters change them until the next change.
 */
#include "gui/gui_canvas.h"

#include "base/pmath.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"

namespace zu {

int32_t MeasureGbkText(uint8_t font, std::string_view text, bool outlined) {
  // The code indexes a three-entry width table, so larger codes must leave before the loop.
  if (font > kFontLarge)
    return 0;
  int32_t w = 0;
  for (std::size_t i = 0; i < text.size();) {
    // A GBK trail byte may lie below 0x80, so a lead byte takes its successor along unexamined. A
    // high byte at the very end counts as one half-width glyph. Medium outlined text of one letter
    // and one double-byte glyph measures (10 + 1) + (20 + 2) = 33.
    if (static_cast<uint8_t>(text[i]) >= 0x80 && i + 1 < text.size()) {
      w += 2 * kFontHalfWidth[font] + (outlined ? 2 : 0);
      i += 2;
    } else {
      w += kFontHalfWidth[font] + (outlined ? 1 : 0);
      i += 1;
    }
  }
  return w;
}

namespace {

// Not owned: whoever sets a surface keeps it alive until the target is changed again. Null selects
// the window's back surface.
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
// the text renderer and the item-icon database; whatever does not exist yet
// draws nothing.
class TBackSurfaceCanvas final : public TGuiCanvas {
public:
  // Without the database the answer is -1, which the draw and hit-test methods reject, so callers
  // can pass the result on unchecked.
  int32_t PictureIndex(std::string_view name) override { return zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }
  void DrawPicture(int32_t index, bool transparent, int32_t x, int32_t y) override {
    TDirectDrawSurface *t = GuiTarget();
    if (index >= 0 && zu_CachePicDB && t)
      zu_CachePicDB->Draw(index, *t, x, y, transparent);
  }
  void DrawPictureRect(int32_t index, bool transparent, const TRect &src, int32_t x, int32_t y) override {
    TDirectDrawSurface *t = GuiTarget();
    if (index >= 0 && zu_CachePicDB && t)
      zu_CachePicDB->DrawRect(index, *t, x, y, src, transparent);
  }
  bool PictureHitTest(int32_t index, int32_t x, int32_t y) override {
    return index >= 0 && zu_CachePicDB && zu_CachePicDB->HitTest(index, x, y);
  }
  TRect PictureOpaqueRect(int32_t index) override {
    // On a 5-5-5 screen a few colours turn into the key as they are drawn.
    if (index < 0 || !zu_CachePicDB || Display555)
      return {};
    return zu_CachePicDB->OpaqueRect(index);
  }
  int32_t DrawText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t fontColor, uint16_t backColor,
                   int32_t maxWidth, int32_t lineHeight, std::string_view text, bool transparent) override {
    TDirectDrawSurface *t = GuiTarget();
    // The y still advances by one line here, so rows stacked on the returned value keep their
    // spacing; an unknown font code below returns y unchanged.
    if (!TextRenderer || !t)
      return y + lineHeight;
    switch (font) {
    case kFontSmall:
      return TextRenderer->DrawText(x, y, style, fontColor, backColor, maxWidth, lineHeight, text, *t, transparent);
    case kFontMedium:
      return TextRenderer->DrawTextMedium(x, y, style, fontColor, backColor, maxWidth, lineHeight, text, *t,
                                          transparent);
    case kFontLarge:
      return TextRenderer->DrawTextLarge(x, y, style, fontColor, backColor, maxWidth, lineHeight, text, *t,
                                         transparent);
    default:
      return y;
    }
  }
  int32_t TextWidth(uint8_t font, std::string_view text, bool outlined) override {
    // Layout still gets usable widths before the renderer exists, computed from the fixed glyph
    // advances.
    if (!TextRenderer)
      return MeasureGbkText(font, text, outlined);
    const uint8_t style = outlined ? 1 : 0;
    switch (font) {
    case kFontSmall:
      return TextRenderer->TextWidth(text, style);
    case kFontMedium:
      return TextRenderer->TextWidthMedium(text, style);
    case kFontLarge:
      return TextRenderer->TextWidthLarge(text, style);
    default:
      return 0;
    }
  }
  void FillRect(const TRect &r, uint16_t color) override {
    if (TDirectDrawSurface *t = GuiTarget())
      t->FillRect(r, color);
  }
  bool Shows(const TRect &area) override {
    const TDirectDrawSurface *t = GuiTarget();
    return t && !IntersectRect(area, t->ClipRect()).IsEmpty();
  }
  void DrawItemIcon(int32_t x, int32_t y, bool transparent, int32_t icon) override {
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->DrawIcon(x, y, CheckedCast<uint16_t>(icon), transparent);
  }
  void PrepareDragIcon(int32_t icon) override {
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->PrepareDragIcon(CheckedCast<uint16_t>(icon));
  }
};

TBackSurfaceCanvas g_defaultCanvas;
// Never null, because SetGuiCanvas replaces null by the default canvas; GuiCanvas relies on this
// when it dereferences the pointer.
TGuiCanvas *g_canvas = &g_defaultCanvas;

} // namespace

// Works on the picture's own pixels without the picture database. The target's clip rectangle
// bounds both blits, and only the keyed one consults ColorKey.
void TGuiCanvas::DrawMemPicture(const Tzu_MemSur &picture, const TRect &src, int32_t x, int32_t y, bool transparent) {
  TDirectDrawSurface *t = GuiTarget();
  if (!t || !picture.Pixels)
    return;
  const SurfaceView from{picture.Pixels, picture.Pitch, picture.Width, picture.Height};
  const SurfaceView to = t->View();
  if (transparent)
    BlitKeyed(to, x, y, from, src, t->ClipRect(), picture.ColorKey);
  else
    BlitOpaque(to, x, y, from, src, t->ClipRect());
}

int32_t TGuiCanvas::InfoPictureIndex(std::string_view name) {
  return zu_CachePicDB ? zu_CachePicDB->IndexOfInfoPicture(name) : -1;
}

bool TGuiCanvas::DrawInfoPicture(int32_t index) {
  TDirectDrawSurface *t = GuiTarget();
  return index >= 0 && zu_CachePicDB && t && zu_CachePicDB->DrawInfoPicture(index, *t);
}

void TGuiCanvas::DrawItemPreview(int32_t x, int32_t y, uint16_t itemId) {
  if (zu_DXSurItemDB)
    zu_DXSurItemDB->DrawPreview(x, y, itemId);
}

// A canvas that knows no clip answers true, so its callers do not skip any text.
bool TGuiCanvas::Shows(const TRect &) { return true; }

TRect TGuiCanvas::PictureOpaqueRect(int32_t) { return {}; }

TGuiCanvas &GuiCanvas() { return *g_canvas; }

namespace {

// Swallows drawing but forwards look-ups, hit tests and widths to the wrapped canvas.
// DrawMemPicture is not overridden, so it still draws on GuiTarget, which is why WithProbeCanvas
// also swaps the target.
class TProbeCanvas final : public TGuiCanvas {
public:
  explicit TProbeCanvas(TGuiCanvas &inner) : inner_(inner) {}
  int32_t PictureIndex(std::string_view name) override { return inner_.PictureIndex(name); }
  void DrawPicture(int32_t, bool, int32_t, int32_t) override {}
  void DrawPictureRect(int32_t, bool, const TRect &, int32_t, int32_t) override {}
  bool PictureHitTest(int32_t index, int32_t x, int32_t y) override { return inner_.PictureHitTest(index, x, y); }
  int32_t DrawText(uint8_t, int32_t, int32_t y, uint8_t, uint16_t, uint16_t, int32_t, int32_t lineHeight,
                   std::string_view, bool) override {
    // Counts as a single line whatever the text's length: y 100 with line height 15 gives 115.
    return y + lineHeight;
  }
  int32_t TextWidth(uint8_t font, std::string_view text, bool outlined) override {
    return inner_.TextWidth(font, text, outlined);
  }
  void FillRect(const TRect &, uint16_t) override {}
  bool Shows(const TRect &) override { return false; }
  void DrawItemIcon(int32_t, int32_t, bool, int32_t) override {}
  void PrepareDragIcon(int32_t) override {}
  int32_t InfoPictureIndex(std::string_view name) override { return inner_.InfoPictureIndex(name); }
  // Reports a valid index as drawn without reading the page, so the caller goes on as after a
  // successful draw.
  bool DrawInfoPicture(int32_t index) override { return index >= 0; }

private:
  TGuiCanvas &inner_;
};

} // namespace

void WithProbeCanvas(const std::function<void()> &body) {
  // Built on the first call and reused by later ones.
  static TDirectDrawSurface scratch(1, 1);
  // Must wrap the current canvas before g_canvas changes, or the probe would forward to itself
  // without end.
  TProbeCanvas probe(*g_canvas);
  TGuiCanvas *const savedCanvas = g_canvas;
  TDirectDrawSurface *const savedTarget = g_target;
  // The destructor puts both pointers back even when body throws. Nested calls unwind in order,
  // each restoring what it found.
  struct Restore {
    TGuiCanvas *canvas;
    TDirectDrawSurface *target;
    ~Restore() {
      g_canvas = canvas;
      g_target = target;
    }
  } restore{savedCanvas, savedTarget};
  g_canvas = &probe;
  g_target = &scratch;
  body();
}

void SetGuiCanvas(TGuiCanvas *canvas) { g_canvas = canvas ? canvas : &g_defaultCanvas; }

// False during a probe pass, since g_canvas then points at the probe.
bool GuiCanvasDrawsOnto(const uint16_t *pixels) {
  TDirectDrawSurface *t = GuiTarget();
  return pixels && g_canvas == &g_defaultCanvas && t && t->View().pixels == pixels;
}

} // namespace zu
