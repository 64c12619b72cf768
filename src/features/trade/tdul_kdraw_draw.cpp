// The drawing of the headquarters building layer: the map view's pass, the
// standing and upper entries with their damage states, the wall joining,
// the siege effects and, in layout mode, the whole layer with the cursor
// piece and the blocked-cell overlay.
#include "features/trade/tdul_kdraw.h"

#include <algorithm>

#include "base/clock.h"
#include "battle/tro.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tkdul_cachepic.h"
#include "platform/rect.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"

namespace zu {

namespace {

// False without a scene controller. DrawPicture asks this before it lets a neighbour in state 2
// break a wall join, so outside the field battle such a wall still joins.
bool HqInBattleScene() { return zu_SceneCtrl && zu_SceneCtrl->Kind == skFieldBattle; }

// The damaged picture of a defence in state 3 or 4 (by its item code and
// the entry's picture p), with its shift; false when nothing is drawn.
bool HqDamagedPicture(uint16_t code, int32_t p, uint8_t state, int32_t &out, int32_t &dx, int32_t &dy) {
  // The shift is cleared first, so the branches that name none return 0. DrawObject subtracts it
  // from the view position; as a screen place is map minus view, a positive shift moves the
  // picture right and down.
  dx = dy = 0;
  const auto in = [p](int32_t a, int32_t b) { return p >= a && p <= b; };
  const bool s4 = state == 4;
  switch (code) {
  // Picture 356 turns into 359 in state 3 and 362 in state 4. An entry that already holds 359 gets
  // a picture in state 4 alone, again 362; in state 3 it returns false and is not drawn. The codes
  // below follow the same pattern with their own ranges and steps.
  case 45023:
    if (in(356, 358))
      return out = p + (s4 ? 6 : 3), true;
    if (s4 && in(359, 361))
      return out = p + 3, true;
    return false;
  case 45024:
    if (in(365, 367))
      return out = p + (s4 ? 6 : 3), true;
    if (s4 && in(368, 370))
      return out = p + 3, true;
    return false;
  case 45025:
    // Single pictures are tested before the ranges that contain them, because they need a shift as
    // well: 309 lies within 305 to 311 and becomes 316 with 48, while 305 becomes 312 without one.
    if (!s4) {
      if (p == 309)
        return out = 316, dx = 48, true;
      if (in(305, 311))
        return out = p + 7, true;
      return false;
    }
    // In state 4 pictures 309 and 316 both end at 323, but only 309 also takes the vertical 16.
    // Picture 310 becomes 324 with 48; 305 becomes 319 through the range test.
    if (p == 309)
      return out = 323, dx = 48, dy = 16, true;
    if (p == 310)
      return out = 324, dx = 48, true;
    if (in(305, 311))
      return out = p + 14, true;
    if (p == 316)
      return out = 323, dx = 48, true;
    if (in(312, 318))
      return out = p + 7, true;
    return false;
  case 45026:
    if (in(326, 330))
      return out = p + (s4 ? 10 : 5), true;
    if (s4 && in(331, 335))
      return out = p + 5, true;
    return false;
  case 45027:
    if (in(341, 345))
      return out = p + (s4 ? 10 : 5), true;
    if (s4 && in(346, 350))
      return out = p + 5, true;
    return false;
  case 45028:
    if (in(18, 20) || in(33, 35))
      return out = p + (s4 ? 6 : 3), true;
    if (s4 && (in(21, 23) || in(36, 38)))
      return out = p + 3, true;
    return false;
  case 45029:
    // State 3 is the one state with pictures here: 27 becomes 30 and 42 becomes 45. In state 4
    // nothing is drawn for this code.
    if (!s4 && (in(27, 29) || in(42, 44)))
      return out = p + 3, true;
    return false;
  default:
    return false;
  }
}

// One strip of the siege effects: its effect picture, frame size, the
// counter it follows and the offsets of its copies.
struct HqEffectStrip {
  // DrawSiegeEffects subtracts 7 from this number to get the index for EffectPicture, so 24 asks
  // for 17 and 39 for 32.
  int32_t name; // "24" .. "39"
  // The frames lie side by side in the effect picture, so the width is also the step from one
  // frame to the next.
  int32_t w, h;
};

} // namespace

// The view is not a parameter: the test reads ViewX and ViewY, so a caller must store the current
// view there first, or the cell is judged against an earlier one.
bool TDul_KDraw::IsDiamondCellOnScreen(int32_t band, int32_t heightClass, int32_t x, int32_t y) const {
  int32_t mx = 0, my = 0;
  CellToMapPoint(x, y, mx, my);
  // Screen position of the cell itself, not of the picture standing on it.
  const int32_t sx = mx - ViewX, sy = my - ViewY;
  // Pictures rise above their cell by up to the height class's storeys.
  const int32_t rise = 64 * std::max(1, heightClass) * std::max(1, band);
  // A cell below the screen still passes while its picture could reach up into it. With height
  // class 3 and band 2 the rise is 64 * 3 * 2 = 384, so cells down to sy 983 pass; a class or band
  // below 1 counts as 1.
  return sx > -400 && sx < 1200 && sy > -64 && sy < 600 + rise;
}

// Ground and layer 0 are painted at once, while the layer 1 entries near the view are only
// gathered. The returned indexes point into Lists[1] and are what DrawObject takes as its entry.
// The reference is to a member that the next call clears and refills.
const std::vector<int32_t> &TDul_KDraw::Draw(int32_t viewX, int32_t viewY) {
  BeginPass(viewX, viewY);
  CameraCell(viewX, viewY, CameraX, CameraY);
  if (QI_SceneHandle) {
    // The scene call needs a list and a count to work with; neither is read afterwards.
    static TPTarray unused;
    int32_t count = 0;
    QI_SceneHandle->DrawGroundAndListElements(viewX, viewY, count, unused);
  }
  for (int32_t i = 0; i < ListCounts[0]; ++i) {
    const TKDrawListEntry &e = Lists[0][static_cast<std::size_t>(i)];
    // An entry without a slot, or a layer without its building table, is drawn as state 0.
    const uint8_t state = Dul_KBuildingNPC && e.Slot >= 0 ? Dul_KBuildingNPC->ShownRecord(e.Slot).State : 0;
    DrawPicture(viewX, viewY, state, e.Slot, 0, e.Picture, 0, e.X, e.Y);
  }
  standing_.clear();
  for (int32_t i = 0; i < ListCounts[1]; ++i) {
    const TKDrawListEntry &e = Lists[1][static_cast<std::size_t>(i)];
    int32_t mx = 0, my = 0;
    CellToMapPoint(e.X, e.Y, mx, my);
    // A wide margin around the view, because a picture reaches well past its cell: with the view
    // at 1000, 1000, cells from x 600 to 2200 and y 400 to 2200 are kept. DrawObject tests more
    // closely outside a siege.
    if (mx >= viewX - 400 && mx <= viewX + 1200 && my >= viewY - 600 && my <= viewY + 1200)
      standing_.push_back(i);
  }
  return standing_;
}

// Draws one standing entry by its index in Lists[1]. The index and the slot are both checked
// before use, so an index outside the current list draws nothing.
void TDul_KDraw::DrawObject(int32_t viewX, int32_t viewY, int32_t tint, int32_t entry) {
  if (entry < 0 || entry >= ListCounts[1] || !Dul_KBuildingNPC)
    return;
  const TKDrawListEntry &e = Lists[1][static_cast<std::size_t>(entry)];
  if (e.Slot < 0 || e.Slot >= TDul_KBuildingNPC::kRecords)
    return;
  const TFurnitureRec &r = Dul_KBuildingNPC->ShownRecord(e.Slot);
  if (InSiegeBattle()) {
    // A siege shows state 0 as the entry's own picture and states 1 and 2 as 916. From state 3 on
    // nothing is drawn, and this path returns before the screen test and the damaged pictures.
    if (r.State == 0)
      DrawPicture(viewX, viewY, r.State, e.Slot, tint, e.Picture, 1, e.X, e.Y);
    else if (r.State == 1 || r.State == 2)
      DrawPicture(viewX, viewY, r.State, e.Slot, tint, 916, 1, e.X, e.Y);
    return;
  }
  // The screen test below reads the members, so they have to take the view of this call first.
  ViewX = viewX;
  ViewY = viewY;
  // Altar scenes double the reach below the screen: height class 2 allows 256 pixels there and 128
  // elsewhere.
  if (!IsDiamondCellOnScreen(IsAltarScene(CurrentScene()) ? 2 : 1, r.HeightClass, e.X, e.Y))
    return;
  if (r.State == 0) {
    DrawPicture(viewX, viewY, r.State, e.Slot, tint, e.Picture, 1, e.X, e.Y);
  } else if (r.State == 1 || r.State == 2) {
    DrawPicture(viewX, viewY, r.State, e.Slot, tint, 916, 1, e.X, e.Y);
  } else {
    // States from 3 on take their picture from the item code. A code without damaged pictures, or
    // a picture outside its ranges, leaves the entry undrawn. Code 45025 with picture 310 in state
    // 4 draws 324 with the view 48 further left.
    int32_t picture = 0, dx = 0, dy = 0;
    if (HqDamagedPicture(r.ItemCode, e.Picture, r.State, picture, dx, dy))
      DrawPicture(viewX - dx, viewY - dy, r.State, e.Slot, tint, picture, 1, e.X, e.Y);
  }
}

// The upper part is shown in state 0 alone, so it disappears as soon as its building enters
// another state, even where DrawObject still draws a damaged lower part.
void TDul_KDraw::DrawUpperEntry(int32_t viewX, int32_t viewY, int32_t tint, int32_t entry) {
  if (entry < 0 || entry >= ListCounts[2] || !Dul_KBuildingNPC)
    return;
  const TKDrawListEntry &e = Lists[2][static_cast<std::size_t>(entry)];
  if (e.Slot < 0 || e.Slot >= TDul_KBuildingNPC::kRecords)
    return;
  const TFurnitureRec &r = Dul_KBuildingNPC->ShownRecord(e.Slot);
  ViewX = viewX;
  ViewY = viewY;
  if (r.State == 0 && IsDiamondCellOnScreen(1, r.HeightClass, e.X, e.Y))
    DrawPicture(viewX, viewY, r.State, e.Slot, tint, e.Picture, 1, e.X, e.Y);
}

// Looks the slot up in the upper list and draws its picture at the caller's cell, not at the
// entry's own. The search does not stop at a match, so the last entry of the slot decides; without
// one nothing is drawn. The view is the one last stored in ViewX and ViewY.
void TDul_KDraw::DrawUpperPictureOfSlot(int32_t slot, int32_t x, int32_t y, int32_t tint) {
  uint16_t picture = 0;
  for (int32_t i = 0; i < ListCounts[2]; ++i)
    if (Lists[2][static_cast<std::size_t>(i)].Slot == slot)
      picture = Lists[2][static_cast<std::size_t>(i)].Picture;
  if (picture != 0)
    DrawPicture(ViewX, ViewY, 0, slot, tint, picture, 1, x, y);
}

// The way to the picture cache for the entries and the cursor piece. Pictures 1 to 3 and 4 to 6
// are two wall families whose shown picture depends on the neighbouring cells; other pictures, and
// layers outside 0 to 2, are passed on unchanged.
void TDul_KDraw::DrawPicture(int32_t viewX, int32_t viewY, uint8_t state, int32_t slot, int32_t tint, int32_t picture,
                             int32_t layer, int32_t x, int32_t y) {
  if (!KDul_CachePic)
    return;
  TKDul_CachePic &cache = *KDul_CachePic;
  if (picture < 1 || picture > 6 || layer < 0 || layer > 2) {
    cache.DrawPicture(*this, viewX, viewY, state, slot, tint, picture, layer, x, y);
    return;
  }
  // Wall joining: the neighbours of the same family on the same layer.
  const bool stone = picture <= 3;
  // Tells whether the wall at a neighbouring cell links up with this one. Cells outside the 300 by
  // 300 grid, empty cells and the other family never do. In the field battle a wall whose display
  // record is in state 2 counts as absent, so the walls beside it change shape.
  const auto joins = [&](int32_t nx, int32_t ny) {
    if (nx < 0 || nx >= 300 || ny < 0 || ny >= 300)
      return false;
    const TWallCell &w = WallSeenAt(layer, nx, ny);
    if (w.Picture == 0 || (stone ? w.Picture > 3 : w.Picture < 4))
      return false;
    if (HqInBattleScene() && Dul_KBuildingNPC && w.Slot >= 0 && w.Slot < TDul_KBuildingNPC::kRecords &&
        Dul_KBuildingNPC->Display[static_cast<std::size_t>(w.Slot)].State == 2)
      return false;
    return true;
  };
  if (stone) {
    // Stone walls look only at the next cell along x (2) and along y (1). A link is thus drawn by
    // the piece with the lower coordinate, and the piece at its far end does not draw it again.
    const int32_t mask = (joins(x + 1, y) ? 2 : 0) | (joins(x, y + 1) ? 1 : 0);
    switch (mask) {
    case 0:
      cache.DrawPicture(*this, viewX, viewY, state, slot, tint, 7, layer, x, y);
      break;
    // Picture 2 with a neighbour only along y draws 5 and then 9, the second with the view 160
    // lower, which lifts it 160 pixels. The results go straight to the cache: sent through
    // DrawPicture again, 4 to 6 would be taken for the other family.
    case 1:
      cache.DrawPicture(*this, viewX, viewY, state, slot, tint, picture + 3, layer, x, y);
      cache.DrawPicture(*this, viewX, viewY + 160, state, slot, tint, picture + 7, layer, x, y);
      break;
    case 2:
      cache.DrawPicture(*this, viewX, viewY, state, slot, tint, picture, layer, x, y);
      cache.DrawPicture(*this, viewX, viewY + 160, state, slot, tint, picture + 7, layer, x, y);
      break;
    default:
      cache.DrawPicture(*this, viewX, viewY + 160, state, slot, tint, picture + 7, layer, x, y);
      break;
    }
    return;
  }
  // This family looks at all four sides, one bit each: x+1 is 4, y+1 is 2, x-1 is 1 and y-1 is 8.
  const int32_t mask =
      (joins(x + 1, y) ? 4 : 0) | (joins(x, y + 1) ? 2 : 0) | (joins(x - 1, y) ? 1 : 0) | (joins(x, y - 1) ? 8 : 0);
  // Mask 5 has both neighbours along x and mask 10 both along y. Picture 4 becomes 11 or 14 there,
  // picture 6 becomes 13 or 16. Ends, corners, crossings and single pieces share 17.
  const int32_t shown = mask == 5 ? picture + 7 : mask == 10 ? picture + 10 : 17;
  cache.DrawPicture(*this, viewX, viewY, state, slot, tint, shown, layer, x, y);
}

// Lays the animated strips over one building picture, in war kind 5 only. Two counters drive them:
// one of 17 steps and one of 54 that is split into three phases with strips of their own.
void TDul_KDraw::DrawSiegeEffects(int32_t picture, uint8_t state, int32_t left, int32_t top) {
  if (!RO_Fight || RO_Fight->WarKind != 5 || !ScenePicture)
    return;
  const bool listed = picture == 356 || picture == 357 || picture == 360 || picture == 363 || picture == 365 ||
                      picture == 366 || picture == 369 || picture == 372;
  // Many buildings call this within one frame. The time is stored with each step, so the counter
  // moves at most once per 80 ticks however many calls arrive. It also moves for pictures without
  // an effect, unlike the 17-step counter below.
  if (TicksBetween(EffectTime54, zu_NowTime) > 80) {
    EffectStep54 = (EffectStep54 + 1) % 54;
    EffectTime54 = zu_NowTime;
  }
  if (listed && TicksBetween(EffectTime17, zu_NowTime) > 80) {
    EffectStep17 = (EffectStep17 + 1) % 17;
    EffectTime17 = zu_NowTime;
  }
  if (!listed)
    return;
  // Steps 0 to 13 are phase 0, 14 to 33 phase 1 and 34 to 53 phase 2. Step 40 is therefore frame 6
  // of phase 2; the boundaries here and the offsets on the next line must change together.
  const int32_t phase = EffectStep54 <= 13 ? 0 : EffectStep54 <= 33 ? 1 : 2;
  const int32_t phaseFrame = EffectStep54 - (phase == 0 ? 0 : phase == 1 ? 14 : 34);
  const auto draw = [&](const HqEffectStrip &strip, int32_t frame, int32_t ox, int32_t oy) {
    const Tzu_Mem8bit *pic = EffectPicture(strip.name - 7);
    if (!pic || !pic->Pixels)
      return;
    // Strips 192 wide begin 7 pixels in, so their frame 2 starts at 2 * 192 + 7 = 391; the others
    // start at a plain multiple of the width.
    const int32_t fx = strip.w * frame + (strip.w == 192 ? 7 : 0);
    ScenePicture->DrawRectAdditive(left + ox, top + oy, *pic, Bounds(fx, 0, strip.w, strip.h), true);
  };
  const bool intact = state <= 3;
  switch (picture) {
  case 356: {
    static constexpr int32_t kLeft[4][2] = {{-116, 6}, {-118, 66}, {-122, 132}, {-127, 201}};
    // Above state 3 only the last pair is left, the one lowest on the building.
    for (int32_t k = intact ? 0 : 3; k < 4; ++k) {
      draw({39, 192, 130}, EffectStep17, kLeft[k][0], kLeft[k][1]);
      // The right-hand strip mirrors the left offset: -116 on one side is 116 on the other.
      draw({36, 192, 130}, EffectStep17, -kLeft[k][0], kLeft[k][1]);
    }
    break;
  }
  case 357:
  case 360:
  case 363: {
    static constexpr int32_t kLeft[4][2] = {{-201, 101}, {-203, 161}, {-207, 227}, {-212, 295}};
    static constexpr int32_t kRight[4][2] = {{71, 96}, {73, 156}, {77, 222}, {82, 291}};
    // The damage is already in the picture number here: HqDamagedPicture turns 357 into 360 in
    // state 3 and 363 in state 4. So 363 keeps just the last pair and the state is not asked.
    for (int32_t k = picture == 363 ? 3 : 0; k < 4; ++k) {
      draw({38, 231, 143}, EffectStep17, kLeft[k][0], kLeft[k][1]);
      draw({37, 231, 143}, EffectStep17, kRight[k][0], kRight[k][1]);
    }
    break;
  }
  case 365: {
    static constexpr int32_t kStrips[3][2] = {{30, 33}, {30, 34}, {32, 35}};
    for (int32_t k = intact ? 0 : 2; k < 3; ++k) {
      draw({kStrips[phase][0], 147, 92}, phaseFrame, -66, 147 + 46 * k);
      draw({kStrips[phase][1], 147, 92}, phaseFrame, 102, 145 + 46 * k);
    }
    break;
  }
  case 366:
  case 369:
  case 372: {
    // 366 and 369 carry effects up to state 3 only, while 372 draws its lowest pair in any state.
    if (picture != 372 && !intact)
      break;
    static constexpr int32_t kStrips[3][2] = {{24, 27}, {25, 28}, {26, 29}};
    for (int32_t k = picture == 372 ? 2 : 0; k < 3; ++k) {
      draw({kStrips[phase][0], 185, 151}, phaseFrame, -154, 177 + 46 * k);
      draw({kStrips[phase][1], 185, 143}, phaseFrame, 62, 175 + 46 * k);
    }
    break;
  }
  default:
    break;
  }
}

// Each entry is drawn as state 0, so layout mode shows no damage. Going list by list puts the
// higher layers over the lower ones, and passing the list's index as the layer makes walls join
// with their own layer.
void TDul_KDraw::DrawAllLists() {
  for (int32_t l = 0; l < 3; ++l)
    for (int32_t i = 0; i < ListCounts[static_cast<std::size_t>(l)]; ++i) {
      const TKDrawListEntry &e = Lists[static_cast<std::size_t>(l)][static_cast<std::size_t>(i)];
      DrawPicture(ViewX, ViewY, 0, e.Slot, 0, e.Picture, l, e.X, e.Y);
    }
}

// Draws what hangs on the mouse cell: the marker of an edit mode if there is one, otherwise the
// selected kind. Nothing is drawn for kind 0.
void TDul_KDraw::DrawCursorPiece() {
  int32_t cx = 0, cy = 0;
  ScreenToCell(MouseX, MouseY, cx, cy);
  if (DrawEditMarker(EditMode(), cx, cy))
    return;
  if (CurrentKind == 0)
    return;
  // One test serves both the stored CursorPlaceable and the tint, 1 for a cell that refuses the
  // piece.
  const bool placeable = CanPlaceAt(cx, cy);
  CursorPlaceable = placeable ? 1 : 0;
  // Kinds 1 and 2 enter as wall pictures 1 and 4, so DrawPicture joins the piece in hand with the
  // walls already seen on layer 2.
  if (CurrentKind == 1 || CurrentKind == 2) {
    DrawPicture(ViewX, ViewY, 0, -1, placeable ? 0 : 1, CurrentKind == 1 ? 1 : 4, 2, cx, cy);
    return;
  }
  for (const TPkbKindPart &p : Parts)
    DrawPicture(ViewX, ViewY, 0, -1, placeable ? 0 : 1, p.PictureId, 2, cx + p.OffsetX, cy + p.OffsetY);
}

void TDul_KDraw::DrawBlockedOverlay(int32_t viewX, int32_t viewY) {
  if (!MarkStrip || !ScenePicture)
    return;
  const int32_t scene = CurrentScene();
  // The second 96 by 33 picture of the strip, which begins 33 rows down.
  const TRect frame = Bounds(0, 33, 96, 33);
  for (int32_t x = CameraX - 100; x <= CameraX + 100; ++x)
    for (int32_t y = CameraY - 100; y <= CameraY + 100; ++y) {
      int32_t mx = 0, my = 0;
      CellToMapPoint(x, y, mx, my);
      // Half the mark's width and height are taken off, so the mark is centred on the cell's map
      // point.
      const int32_t sx = mx - viewX - 48, sy = my - viewY - 16;
      // Cells wholly off the screen are left out before the blocked test.
      if (sx <= -96 || sx >= 800 || sy <= -33 || sy >= 600)
        continue;
      // Columns an altar scene does not allow are marked as well, even where the grid is free.
      // Negative columns are left to the grid test alone.
      const bool beyond = IsAltarScene(scene) && x >= 0 && !AltarXAllowed(scene, x);
      if (IsGridCellBlocked(x, y) || beyond)
        ScenePicture->DrawRect(sx, sy, *MarkStrip, frame, true);
    }
}

// Paints the layer from the ground up: ground, objects, cursor piece and last the blocked cells,
// so that the marks lie over everything else.
void TDul_KDraw::DrawEditMode(int32_t viewX, int32_t viewY) {
  BeginPass(viewX, viewY);
  // Scrolling may change ViewX and ViewY. It runs before the camera cell is worked out, and the
  // steps after it use the members instead of the parameters; mixing the two would set ground and
  // objects apart.
  ScrollAtEdges();
  CameraCell(ViewX, ViewY, CameraX, CameraY);
  if (QI_SceneHandle) {
    static TPTarray unused;
    int32_t count = 0;
    QI_SceneHandle->DrawGroundAndListElements(ViewX, ViewY, count, unused);
  }
  DrawAllLists();
  if (CursorActive)
    DrawCursorPiece();
  if (GridOverlay)
    DrawBlockedOverlay(ViewX, ViewY);
}

} // namespace zu
