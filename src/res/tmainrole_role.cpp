// Role composition: a body, up to three worn parts and a ground shadow,
// each expanded on the work surface and drawn in the body kind's layer
// order, at full or three-quarter size, or onto a surface for previews.
#include "platform/display.h"
#include "platform/surface.h"
#include "res/tmainrole.h"

namespace zu {

namespace {

// These ranges name the same kinds as the table in FigureForBodyKind and must stay in step with
// it. A kind accepted here without a row there would go to the figure drawing calls under its own
// number.
bool IsFigureBody(int32_t k) { return (k >= 11 && k <= 18) || (k >= 138 && k <= 145) || k == 250; }

// Kind 19, kinds 26 to 127 and kinds above 151 other than 250 fail this test, and DrawRoleLayers
// then returns before it loads or changes anything.
bool IsDrawnKind(int32_t k) {
  return (k >= 1 && k <= 18) || (k >= 20 && k <= 25) || (k >= 128 && k <= 151) || k == 250;
}

// Folds an action into the one whose sets are loaded, so shadow, body and parts all use the same
// result. Kind 7 with action 3 gives 2, kind 4 with action 6 gives 4, and kind 21 with action 3
// gives 4. Kinds 1, 2 and 128 keep their action unchanged.
int32_t RemapAction(int32_t kind, int32_t action) {
  if (kind != 1 && kind != 2 && kind != 128) {
    if (action == 3 && ((kind >= 6 && kind <= 8) || (kind >= 132 && kind <= 134)))
      action = 2;
    if (action == 5 || action == 6)
      action = 4;
  }
  if (((kind >= 20 && kind <= 25) || (kind >= 146 && kind <= 151)) && (action == 2 || action == 3))
    action = 4;
  return action;
}

// The result is added after 56 or 42 is taken from y, so it makes that shift smaller. The reduced
// values are three quarters of the full ones, rounded down: 6 gives 4, 9 gives 6 and 10 gives 7.
int32_t BaseLift(int32_t kind, bool reduced) {
  switch (kind) {
  case 3:
    return reduced ? 4 : 6;
  case 4:
  case 129:
    return reduced ? 6 : 9;
  case 130:
    return reduced ? 7 : 10;
  default:
    return 0;
  }
}

// Rewrites the first code in the caller's own array; the other two codes are left as they are.
void FixPartCodes(std::array<uint16_t, 3> &partCodes) {
  if (partCodes[0] == 0)
    partCodes[0] = 65535;
  // This test must come second. Were it first, 65534 would become 0 and then be turned into 65535
  // by the other test.
  if (partCodes[0] == 65534)
    partCodes[0] = 0;
}

// The frame of a set, or null when the set holds no such frame.
template <typename Set> const SpriteFrameRecord *FrameOf(const Set &set, int32_t frame) {
  // The index must lie below both the count the set states and the limit of its type, so a count
  // larger than kFrames cannot lead past that limit. Callers index framePtrs with the same number
  // after this check.
  if (frame < 0 || frame >= set.frameCount || frame >= Set::kFrames)
    return nullptr;
  return &set.frames[frame];
}

// The product is taken before the division, which drops the fraction toward zero: 10 gives 7 and
// -10 gives -7.
int32_t Scaled(int32_t v, bool reduced) { return reduced ? v * 3 / 4 : v; }

// The palette of a kept frame: a body set's own, else the record and
// colour variant of a part's (at most 561 x 6).
constexpr uint32_t kOwnPalette = 0xFFF;

} // namespace

// Looks the key up first and touches the pixels, the palette and the shared work surface on a miss
// alone. A hit ignores the other arguments, so whatever changes the expanded pixels has to be part
// of the key. The position is not part of it.
const TExpandedFrame *Tmainrole::KeptFrame(uint64_t key, int32_t px, int32_t py, const SpriteFrameRecord &rec,
                                           const uint8_t *pixels, const uint16_t *palette, int32_t tint, bool reduced) {
  if (const TExpandedFrame *kept = ExpandedFrames.Find(key))
    return kept;
  // Mode 0 is passed even for a frame meant for the checkerboard, because that pattern is applied
  // later, when the kept colours are drawn.
  if (reduced)
    WorkSurface.ExpandReduced(px, py, 0, rec.width, rec.height, pixels, palette, tint);
  else
    WorkSurface.Expand(px, py, 0, rec.width, rec.height, pixels, palette, tint);
  // An empty result is not kept, so the next call with this key expands the frame again.
  if (WorkSurface.FrameWidth() <= 0 || WorkSurface.FrameHeight() <= 0)
    return nullptr;
  return ExpandedFrames.Keep(key, WorkSurface.Pixels(), WorkSurface.FrameWidth(), WorkSurface.FrameHeight());
}

// True means the layer is dealt with, even if nothing was drawn. False means the caller must
// expand and draw the frame itself.
template <bool Reduced>
bool Tmainrole::DrawKeptLayer(int32_t px, int32_t py, TObject *tag, const uint8_t *pixels, const SpriteFrameRecord &rec,
                              uint32_t setSerial, int32_t frame, const uint16_t *palette, uint32_t paletteId,
                              int32_t mode, int32_t tintCode, Tzu_PlainPic &picture) {
  // A set with serial 0 is never kept, and modes other than 0 and 1 go back to the caller's direct
  // path.
  if (!KeepExpandedFrames || !pixels || !palette || setSerial == 0 || (mode != 0 && mode != 1))
    return false;
  // What Expand (ExpandReduced) would draw: the checkerboard of the colours
  // through the palette, tinted at full size by the folded code and untinted
  // at three-quarter size, or the colours through palette and tint keyed on
  // 0. Only these forms are kept; a bad tint code draws nothing either way.
  bool checker = false;
  int32_t tint = tintCode;
  if (Reduced) {
    if (tint < 0 || tint > 40)
      return false;
    // At three-quarter size tint code 10 selects the checkerboard just as a nonzero mode does.
    // Clearing the tint makes both share one untinted kept frame.
    checker = mode != 0 || tint == 10;
    if (checker)
      tint = 0;
  } else {
    checker = Tselmem8bit::DrawsChecker(mode, tint);
    if (tint < 0)
      return false;
  }
  // A plain layer with a nonzero tint needs its table; without one the caller's Expand path takes
  // over.
  if (!checker && tint != 0 && !TintTable(tint))
    return false;
  // Checkerboard frames are keyed with tint 0, so one kept copy serves all their tint codes. The
  // checker flag still keeps them apart from plain untinted frames, and the size flag separates
  // the two scales.
  const uint64_t key = ExpandedFrameKey(setSerial, frame, paletteId, checker ? 0 : tint, Reduced, checker);
  // The colours of the frame, tinted unless the checkerboard tints them as
  // it draws.
  const TExpandedFrame *kept = KeptFrame(key, px, py, rec, pixels, palette, checker ? 0 : tint, Reduced);
  if (!kept)
    return true; // a frame the buffer does not hold draws nothing
  // The checkerboard receives the caller's tintCode at full size, since its kept colours are still
  // untinted. Plain colours already carry their tint.
  if (checker)
    WorkSurface.DrawChecker(px, py, kept->width, kept->height, nullptr, &kept->packed, Reduced ? 0 : tintCode, tag,
                            picture);
  else
    WorkSurface.DrawColours(px, py, kept->width, kept->height, nullptr, &kept->packed, tag, picture);
  return true;
}

bool Tmainrole::DrawKeptLayerToSurface(int32_t px, int32_t py, const uint8_t *pixels, const SpriteFrameRecord &rec,
                                       uint32_t setSerial, int32_t frame, const uint16_t *palette, uint32_t paletteId,
                                       int32_t tintCode, TDirectDrawSurface &surface, const TRect &clipRect) {
  // The frames the world keeps plain (no checkerboard, no tint) are the
  // ones a layer without tint draws here: the battle's fighters share them.
  if (!KeepExpandedFrames || !pixels || !palette || setSerial == 0 || tintCode != 0 || Display555)
    return false;
  const TExpandedFrame *kept =
      KeptFrame(ExpandedFrameKey(setSerial, frame, paletteId, 0, false, false), px, py, rec, pixels, palette, 0, false);
  if (!kept)
    return true; // a frame the buffer does not hold draws nothing
  // The result is passed on, so a false from the packed draw also makes the caller expand the
  // frame and draw it the direct way.
  return WorkSurface.DrawPackedToSurface(px, py, kept->width, kept->height, kept->packed, surface, clipRect);
}

// Entry 0 stands for the body and 1 to 3 for the parts at partCodes[0] to partCodes[2]. Later
// entries are drawn over earlier ones, so for kinds 3 to 9 and 128 to 135 the first part covers
// the second. A direction of 8 or more leaves the order as the caller filled it.
void RoleLayerOrder(int32_t bodyKind, int32_t direction, std::array<int32_t, 4> &order) {
  if (direction >= 8)
    return;
  if ((bodyKind >= 3 && bodyKind <= 9) || (bodyKind >= 128 && bodyKind <= 135))
    order = {0, 2, 1, 3};
  else
    order = {0, 1, 2, 3};
}

// Replaces the kind in place and leaves a kind without a row unchanged. The figures cannot be
// computed from the kind: 12 gives 10599 but 13 gives 10602, as 138 and 139 take the two numbers
// between.
void Tmainrole::FigureForBodyKind(int32_t &bodyKind) {
  static const std::pair<int32_t, int32_t> table[] = {
      {11, 10598},  {12, 10599},  {13, 10602},  {14, 10603},  {15, 10604},  {16, 10605},
      {17, 10606},  {18, 10607},  {138, 10600}, {139, 10601}, {140, 10608}, {141, 10609},
      {142, 10610}, {143, 10611}, {144, 10612}, {145, 10613}, {250, 10571}};
  for (auto [kind, figure] : table)
    if (kind == bodyKind) {
      bodyKind = figure;
      return;
    }
}

// The lift counts at this size when shadowKind is 5, and partCodes may come back changed.
void Tmainrole::DrawRole(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction,
                         int32_t frame, std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture, int32_t tintCode,
                         uint8_t hideBody, uint8_t shadowOn, uint8_t partsOn, uint8_t shadowKind, uint8_t lift) {
  DrawRoleLayers<false>(x, y, tag, bodyKind, action, direction, frame, partCodes, picture, tintCode, hideBody, shadowOn,
                        partsOn, shadowKind, lift);
}

// The lift counts at this size when shadowKind is 4, not 5 as at full size.
void Tmainrole::DrawRoleReduced(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction,
                                int32_t frame, std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture,
                                int32_t tintCode, uint8_t hideBody, uint8_t shadowOn, uint8_t partsOn,
                                uint8_t shadowKind, uint8_t lift) {
  DrawRoleLayers<true>(x, y, tag, bodyKind, action, direction, frame, partCodes, picture, tintCode, hideBody, shadowOn,
                       partsOn, shadowKind, lift);
}

template <bool Reduced>
void Tmainrole::DrawRoleLayers(int32_t x, int32_t y, TObject *tag, int32_t bodyKind, int32_t action, int32_t direction,
                               int32_t frame, std::array<uint16_t, 3> &partCodes, Tzu_PlainPic &picture,
                               int32_t tintCode, uint8_t hideBody, uint8_t shadowOn, uint8_t partsOn,
                               uint8_t shadowKind, uint8_t lift) {
  if (!IsDrawnKind(bodyKind))
    return;
  // Figure bodies leave here with x and y unshifted and the part codes untouched. The caller's
  // tint, shadow and part settings are not used for them; fixed values are passed instead.
  if (IsFigureBody(bodyKind)) {
    FigureForBodyKind(bodyKind);
    if (action == 7)
      action = 2;
    if (Reduced)
      DrawFigureReduced(x, y, tag, bodyKind, action, direction, frame, picture, 0, 0, 1, 1, 0, 0);
    else
      DrawFigure(x, y, tag, bodyKind, action, direction, frame, picture, 0, 0, 1, 1, 0, 0);
    return;
  }
  action = RemapAction(bodyKind, action);
  // With y at 200, kind 129 is drawn from 200 - 56 + 9 = 153 at full size and from 200 - 42 + 6 =
  // 164 when reduced.
  y = y - (Reduced ? 42 : 56) + BaseLift(bodyKind, Reduced);
  // Done before the sets are loaded and the order is chosen, so both see a direction from 0 to 7.
  if (direction < 0 || direction > 7)
    direction = 4;
  FixPartCodes(partCodes);

  // Draws one frame of a set at (x + dx, y + dy + extraY): kept expanded,
  // or expanded now.
  const auto layer = [&](const auto &set, const uint16_t *palette, uint32_t paletteId, int32_t mode, int32_t extraY) {
    const SpriteFrameRecord *rec = FrameOf(set, frame);
    if (!rec)
      return;
    // The frame's own offsets are scaled but extraY is added as given, so a lift must already suit
    // the size being drawn.
    const int32_t px = x + Scaled(rec->x, Reduced), py = y + Scaled(rec->y, Reduced) + extraY;
    // Tested before any expansion, so a layer outside the picture costs neither that work nor a
    // kept frame.
    if (WorkSurface.Unseen(px, py, rec->width, rec->height, Reduced, picture))
      return;
    if (DrawKeptLayer<Reduced>(px, py, tag, set.framePtrs[frame], *rec, set.serial, frame, palette, paletteId, mode,
                               tintCode, picture))
      return;
    if (Reduced)
      WorkSurface.ExpandReduced(px, py, mode, rec->width, rec->height, set.framePtrs[frame], palette, tintCode);
    else
      WorkSurface.Expand(px, py, mode, rec->width, rec->height, set.framePtrs[frame], palette, tintCode);
    // Draws what the expansion just above left on the work surface, so nothing else may use that
    // surface in between.
    WorkSurface.DrawToPicture(px, py, tag, true, picture);
  };
  // The fourth argument 1 asks for the shadow set where the body uses 0. Layer mode 1 makes the
  // reduced kept path draw it as a checkerboard.
  const auto shadowLayer = [&](int32_t extraY) {
    int32_t slot = -1;
    LoadBodySet(bodyKind, action, direction, 1, slot);
    if (slot >= 0)
      layer(BodySetCache.Slots[slot], BodySetCache.Slots[slot].palette.data(), kOwnPalette, 1, extraY);
  };

  // Full size wants exactly 1, while the reduced size accepts any nonzero value. The shadow is
  // drawn before the layer loop, so body and parts cover it.
  if (Reduced ? shadowOn != 0 : shadowOn == 1) {
    if (shadowKind == 0)
      shadowLayer(0);
    else if (Reduced && shadowKind == 4)
      shadowLayer(lift);
    else if (!Reduced && shadowKind == 5)
      shadowLayer(lift);
    else if (!Reduced && shadowKind >= 1 && shadowKind <= 3) {
      // The mark follows the frame's y offset in the character's own body
      // set (0 when that set or frame is missing).
      int32_t slot = -1, d = 0;
      // The body set is loaded even when hideBody is set, because its frame offset places the
      // mark. An offset of 12 puts the mark at y + 27.
      LoadBodySet(bodyKind, action, direction, 0, slot);
      if (slot >= 0)
        if (const SpriteFrameRecord *rec = FrameOf(BodySetCache.Slots[slot], frame))
          d = rec->y;
      // Shadow kinds 1 to 3 select figures 66002 to 66004.
      DrawFigureFrame(x, y + d + 15, tag, 66001 + shadowKind, 4, 0, 0, picture, tintCode, 0);
    } else if (!Reduced && shadowKind == 4) {
      // This mark ignores the body frame. As y is already shifted, 51 puts it 5 above the caller's
      // y, less any base lift.
      DrawFigureFrame(x, y + 51, tag, 66002, 4, 0, 0, picture, tintCode, 0);
    }
  }

  std::array<int32_t, 4> order{0, 1, 2, 3};
  RoleLayerOrder(bodyKind, direction, order);
  for (int32_t which : order) {
    if (which == 0) {
      // Skips the body alone; the parts are still drawn in their places in the order.
      if (hideBody != 0)
        continue;
      int32_t slot = -1;
      LoadBodySet(bodyKind, action, direction, 0, slot);
      if (slot >= 0)
        layer(BodySetCache.Slots[slot], BodySetCache.Slots[slot].palette.data(), kOwnPalette, 0, 0);
    } else {
      if (partsOn == 0)
        continue;
      int32_t slot = -1, colour = 0;
      LoadPartSet(bodyKind, action, direction, partCodes[which - 1], slot, colour);
      // Each palette record has six colour variants, so a colour outside 0 to 5 must be dropped
      // before it is used as an index.
      if (slot < 0 || colour < 0 || colour > 5)
        continue;
      const PartSetSlot &set = PartSetCache.Slots[slot];
      if (set.paletteRecord < 0 || static_cast<size_t>(set.paletteRecord) >= RolePaletteTable.size())
        continue;
      // Six ids per record keep the variants apart in the frame key: record 2 with colour 3 gives
      // 15.
      layer(set, RolePaletteTable[static_cast<size_t>(set.paletteRecord)].variants[colour].data(),
            static_cast<uint32_t>(set.paletteRecord * 6 + colour), 0, 0);
    }
  }
}

// Without a surface the call does nothing, and the part codes stay as they were.
void Tmainrole::DrawRoleToSurface(int32_t x, int32_t y, int32_t bodyKind, int32_t action, int32_t direction,
                                  int32_t frame, std::array<uint16_t, 3> &partCodes, TDXDraw &device,
                                  const TRect &clipRect, int32_t tintCode, uint8_t hideBody) {
  if (TDirectDrawSurface *surface = device.Surface())
    DrawRoleToSurface(x, y, bodyKind, action, direction, frame, partCodes, *surface, clipRect, tintCode, hideBody);
}

// Draws at full size without a ground shadow, and has no switch for leaving out the parts. Kinds
// are not tested with IsDrawnKind here.
void Tmainrole::DrawRoleToSurface(int32_t x, int32_t y, int32_t bodyKind, int32_t action, int32_t direction,
                                  int32_t frame, std::array<uint16_t, 3> &partCodes, TDirectDrawSurface &surface,
                                  const TRect &clipRect, int32_t tintCode, uint8_t hideBody) {
  if (IsFigureBody(bodyKind)) {
    FigureForBodyKind(bodyKind);
    if (action == 7)
      action = 2;
    DrawFigureToSurface(x, y, bodyKind, action, direction, frame, surface, TRect{}, 0);
    return;
  }
  action = RemapAction(bodyKind, action);
  y = y - 56 + BaseLift(bodyKind, false);
  if (direction < 0 || direction > 7)
    direction = 4;
  FixPartCodes(partCodes);
  const auto layer = [&](const auto &set, const uint16_t *palette, uint32_t paletteId) {
    const SpriteFrameRecord *rec = FrameOf(set, frame);
    if (!rec)
      return;
    if (DrawKeptLayerToSurface(x + rec->x, y + rec->y, set.framePtrs[frame], *rec, set.serial, frame, palette,
                               paletteId, tintCode, surface, clipRect))
      return;
    // Expanded at 0, 0 because the place on the target is given to DrawToSurface, which also takes
    // the clip rectangle.
    WorkSurface.Expand(0, 0, 0, rec->width, rec->height, set.framePtrs[frame], palette, tintCode);
    WorkSurface.DrawToSurface(x + rec->x, y + rec->y, surface, clipRect);
  };
  std::array<int32_t, 4> order{0, 1, 2, 3};
  RoleLayerOrder(bodyKind, direction, order);
  for (int32_t which : order) {
    int32_t slot = -1;
    if (which == 0) {
      if (hideBody != 0)
        continue;
      LoadBodySet(bodyKind, action, direction, 0, slot);
      if (slot >= 0)
        layer(BodySetCache.Slots[slot], BodySetCache.Slots[slot].palette.data(), kOwnPalette);
    } else {
      int32_t colour = 0;
      // Entries 1 to 3 map to part codes 0 to 2, which FixPartCodes has already adjusted.
      LoadPartSet(bodyKind, action, direction, partCodes[which - 1], slot, colour);
      if (slot < 0 || colour < 0 || colour > 5)
        continue;
      const PartSetSlot &set = PartSetCache.Slots[slot];
      // The record must exist in the palette table before a variant is taken from it; otherwise
      // this part is left out and the loop goes on.
      if (set.paletteRecord >= 0 && static_cast<size_t>(set.paletteRecord) < RolePaletteTable.size())
        layer(set, RolePaletteTable[static_cast<size_t>(set.paletteRecord)].variants[colour].data(),
              static_cast<uint32_t>(set.paletteRecord * 6 + colour));
    }
  }
}

} // namespace zu
