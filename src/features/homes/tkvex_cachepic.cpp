/*
 * Loads furniture pictures on demand into a ring of slots and draws them into the scene picture.
 * DrawPicture asks the layer for the current animation picture, gets it through GetSlot, places it
 * by anchor and nudge, then picks a way to draw it. Layout and field battle scenes use tints and
 * stipple; elsewhere a piece is hit-tested and turns see-through over the player's own figure.
 * SeeThroughSlot and SeeThroughFlag carry that last decision from one call to the next, so the
 * pictures of one piece must be drawn in succession.
 */
#include "features/homes/tkvex_cachepic.h"

#include "base/pstring.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "platform/files.h"
#include "res/package_check.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// Pixel shift for an inclusive range of picture ids; a single id has first equal to last.
struct HomeNudge {
  int16_t first, last;
  int8_t dx, dy;
};

// Searched from the top, and the first matching range wins. Ids outside the ranges are not
// shifted.
constexpr HomeNudge kHomeNudges[] = {
    {1, 1, 10, 0},       {3, 3, 10, 0},       {5, 5, 10, 0},       {7, 7, 10, 0},       {11, 11, 10, 0},
    {13, 13, 10, 0},     {15, 15, 10, 0},     {17, 17, 10, 0},     {25, 28, 10, 0},     {201, 203, 10, 0},
    {207, 209, 10, 0},   {412, 413, 10, 0},   {21, 24, 5, 0},      {401, 401, 5, 0},    {404, 404, 5, 0},
    {421, 424, 5, 0},    {31, 32, -30, -5},   {33, 38, 20, -5},    {102, 102, -10, 0},  {354, 354, -10, 0},
    {358, 358, -10, 0},  {103, 103, 15, -5},  {104, 105, 5, -5},   {343, 343, 5, -5},   {347, 347, 5, -5},
    {106, 106, -5, -5},  {344, 344, -5, -5},  {348, 348, -5, -5},  {107, 107, 8, 10},   {108, 108, -2, 10},
    {111, 111, 0, -5},   {115, 115, 0, -5},   {304, 304, 0, -5},   {308, 308, 0, -5},   {112, 112, -10, -5},
    {116, 116, -10, -5}, {113, 113, 10, -20}, {117, 117, 10, -20}, {114, 114, 0, -20},  {118, 118, 0, -20},
    {204, 206, 10, 15},  {210, 212, 10, 15},  {301, 301, 10, 15},  {305, 305, 10, 15},  {351, 351, 10, 15},
    {355, 355, 10, 15},  {302, 302, 0, 15},   {306, 306, 0, 15},   {352, 352, 0, 15},   {356, 356, 0, 15},
    {303, 303, 10, -5},  {307, 307, 10, -5},  {321, 322, 25, 5},   {327, 328, 25, 5},   {335, 336, 25, 5},
    {323, 324, 25, -10}, {325, 326, 25, -5},  {331, 332, 20, 5},   {333, 334, 20, -10}, {337, 338, 20, -15},
    {341, 341, 20, 10},  {345, 345, 20, 10},  {342, 342, 10, 10},  {346, 346, 10, 10},  {411, 411, 20, 0},
    {414, 414, 20, 0},   {442, 442, 20, 0},   {431, 431, 15, 0},   {432, 432, -15, 0},  {433, 433, 30, 0},
    {434, 434, -30, 0},  {441, 441, -30, 0},  {443, 444, -25, 0},
};

// The tints of the layout mode's effects 0..9 (0 = none).
constexpr uint16_t kHomeTints[10] = {0, 20480, 1600, 20, 22080, 20500, 6474, 21140, 20480, 3200};

} // namespace

// A file that does not exist gives a null package without going through the opener.
TKVEX_CachePic::TKVEX_CachePic(TVEX_KDraw &layer)
    : TKVEX_CachePic(layer, FileExists(DataRoot + "pic\\HomeObj.mrg")
                                ? OpenPackageOrLog(DataRoot + "pic\\HomeObj.mrg", "home furniture")
                                : nullptr) {}

TKVEX_CachePic::TKVEX_CachePic(TVEX_KDraw &layer, std::unique_ptr<Tzu_MrgFile> package)
    : layer_(layer), package_(std::move(package)) {
  // Each slot owns a picture object from the start, so Picture can dereference a slot that was not
  // loaded yet.
  for (auto &p : pictures_)
    p = std::make_unique<Tzu_Mem8bit>();
}

// Defined here because the header only forward-declares the package and picture types, and
// unique_ptr needs them complete to delete them.
TKVEX_CachePic::~TKVEX_CachePic() = default;

// The precision pads with zeros: picture 42 becomes t00042.
std::string TKVEX_CachePic::PictureName(int32_t picture) { return Format("t%.5d", picture); }

// Looks for the picture among the held ids and otherwise loads it over the slot at NextSlot. Id 0
// also marks an unused slot, so it is not accepted as a match and takes a new slot on each
// request.
int32_t TKVEX_CachePic::GetSlot(int16_t picture) {
  for (int32_t s = 0; s < kSlots; ++s)
    if (ids_[static_cast<std::size_t>(s)] == picture && picture != 0)
      return s;
  const int32_t slot = NextSlot;
  // Recorded even when loading fails, so a missing picture is not looked up again until its slot
  // is reused.
  ids_[static_cast<std::size_t>(slot)] = picture;
  if (package_) {
    const int32_t entry = package_->IndexOf(PictureName(picture));
    if (entry >= 0) {
      package_->Seek(entry, 0);
      // A picture that does not load leaves the slot empty rather than
      // showing the piece that held it before.
      Tzu_Mem8bit &pic = *pictures_[static_cast<std::size_t>(slot)];
      if (pic.LoadFromMrg(*package_, entry)) {
        pic.SetTransparent(true);
        pic.SetColorKey(0);
      } else {
        pic.Free();
      }
    } else {
      pictures_[static_cast<std::size_t>(slot)]->Free();
    }
  }
  // Only a miss moves the ring on, with slot 49 followed by 0. A hit does not renew a picture's
  // stay.
  NextSlot = (slot + 1) % kSlots;
  return slot;
}

// Picture 34 falls in the range 33 to 38 and moves 20 right and 5 up.
void TKVEX_CachePic::Nudge(int32_t picture, int32_t &dx, int32_t &dy) {
  dx = dy = 0;
  for (const HomeNudge &n : kHomeNudges)
    if (picture >= n.first && picture <= n.last) {
      dx = n.dx;
      dy = n.dy;
      return;
    }
}

int32_t TKVEX_CachePic::DrawPicture(int32_t viewX, int32_t viewY, int32_t cellX, int32_t cellY, int32_t seeThrough,
                                    int32_t picture, int32_t effect, int32_t effectRow, int32_t slot) {
  // A different piece ends the see-through run begun by the one before.
  if (slot != SeeThroughSlot)
    SeeThroughFlag = 0;
  // The record and the nudge go by the base picture id, while the size comes from the animation
  // picture on show.
  const TPkbObjectRec &rec = layer_.Pkb.ObjectOf(static_cast<uint16_t>(picture));
  const int32_t shown = layer_.AnimatedPicture(picture);
  // Ids are kept as int16_t, so a larger one would be cut by the cast below.
  if (shown > 0x7FFF)
    return -1;
  const Tzu_Mem8bit &pic = Picture(GetSlot(static_cast<int16_t>(shown)));
  if (!pic.Pixels || !ScenePicture)
    return -1;
  int32_t X = 0, Y = 0;
  layer_.CellToMapPoint(cellX, cellY, X, Y);
  X -= viewX;
  Y -= viewY;
  // The bottom edge lies 16 pixels below the cell point: with Y 300 and height 100 the top is 216.
  const int32_t top = Y - pic.Height + 16;
  // Only pictures wider than 96 are centred. With X 400 and width 128, half is 64: mode 0 starts
  // at 288, mode 1 at 336, other modes at 400.
  const int32_t half = pic.Width > 96 ? pic.Width / 2 : 0;
  int32_t left = rec.AnchorMode == 0 ? X - half - 48 : rec.AnchorMode == 1 ? X - half : X;
  int32_t dx = 0, dy = 0;
  Nudge(picture, dx, dy);
  left += dx;
  const int32_t topAt = top + dy;
  Tzu_PlainPic &screen = *ScenePicture;
  const uint8_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  if (kind == skHomeLayout || kind == skFieldBattle) {
    // The tens select plain or stippled drawing and the units the tint: effect 3 in row 1 gives
    // 13, a stippled picture with tint entry 3.
    const int32_t c = effect + 10 * effectRow;
    if (c < 0 || c > 19)
      return -1;
    const int32_t tint = c % 10;
    if (c == 0)
      screen.Draw(left, topAt, pic, true);
    else if (c < 10)
      screen.DrawTinted(left, topAt, pic, kHomeTints[tint]);
    else if (c == 10)
      screen.DrawStipple(left, topAt, pic);
    else
      screen.DrawStippleTinted(left, topAt, pic, kHomeTints[tint]);
    return -1;
  }
  TObject *target = nullptr;
  // Only an active record can be hit by the mouse; without one the picture is drawn with no hit
  // test.
  if (VEX_KBuildingNPC && slot >= 0 && slot < TVEX_KBuildingNPC::kSlots) {
    TVEX_NPCModule *m = VEX_KBuildingNPC->Modules[static_cast<std::size_t>(slot)].get();
    if (m && m->Active)
      target = m;
  }
  const auto drawCheckered = [&] {
    if (target)
      screen.DrawStippleWithHitTest(target, layer_.MouseX, layer_.MouseY, left, topAt, pic);
    else
      screen.DrawStipple(left, topAt, pic);
  };
  // Further pictures of a piece already found see-through follow suit without testing the figure
  // again.
  if (slot == SeeThroughSlot && SeeThroughFlag) {
    drawCheckered();
    SeeThroughSlot = slot;
    return slot;
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (own && seeThrough >= 1) {
    const int32_t ox = own->X - viewX, oy = own->Y - viewY;
    // The lower limit is raised by 10 plus DepthLift, so a figure at the foot of the picture does
    // not count as covered. With topAt 200, height 100 and no lift, the figure's Y must lie in 200
    // to 290.
    if (ox >= left && ox <= left + pic.Width && oy >= topAt && oy <= topAt + pic.Height - 10 - rec.DepthLift) {
      drawCheckered();
      SeeThroughSlot = slot;
      SeeThroughFlag = 1;
      return slot;
    }
  }
  if (target)
    screen.DrawWithHitTest(target, layer_.MouseX, layer_.MouseY, left, topAt, pic, true);
  else
    screen.Draw(left, topAt, pic, true);
  return -1;
}

} // namespace zu
