/*
 * Loads the headquarters pictures on demand from up to four packages into a ring of slots, and
 * draws one picture of the building layer at a time. DrawPicture swaps battle pictures, takes the
 * animation frame, fetches it through GetSlot, then anchors, corrects and draws it by scene kind.
 * State carries over from one draw to the next: a beast leaves its cell behind for the see-through
 * test, and the last record drawn passes its highlight on. The order of the draws therefore
 * changes what is shown.
 */
#include "features/trade/tkdul_cachepic.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/files.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TKDul_CachePic> KDul_CachePic;

namespace {

// Shifts the pictures first to last, both inclusive, by dx and dy pixels.
struct HqCorrection {
  int16_t first, last;
  int16_t dx, dy;
};

constexpr HqCorrection kHqCorrections[] = {
    {33, 33, 2, 0},       {36, 36, 2, 0},       {39, 39, 2, 0},        {301, 301, -24, 1},  {323, 324, 0, -16},
    {901, 906, 24, 0},    {916, 919, 28, 20},   {924, 924, 22, -25},   {925, 925, 10, -34}, {926, 926, 23, -15},
    {928, 928, -20, 137}, {929, 929, -113, 58}, {930, 930, -20, 22},   {931, 931, 19, -13}, {933, 933, 4, -20},
    {935, 935, 7, 18},    {936, 936, 0, -30},   {937, 937, -17, -30},  {938, 938, 20, 12},  {939, 939, 32, -25},
    {940, 940, -15, 8},   {941, 941, -10, -5},  {942, 942, 9, 0},      {943, 943, 25, 10},  {944, 944, 18, -28},
    {946, 946, -22, -10}, {947, 947, 24, -45},  {949, 949, 4, -31},    {950, 950, 25, -42}, {951, 951, -9, -10},
    {952, 952, -15, -28}, {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68},  {956, 956, -45, -70},
};

// The tints of codes 1..9 (0 = none).
constexpr uint16_t kHqTints[10] = {0, 20480, 1600, 20, 22080, 20500, 6474, 21140, 20480, 3200};

// The beast kinds of the sprite pictures 1001..1008.
constexpr int32_t kHqBeastOfPicture[8] = {93, 96, 94, 95, 97, 160, 161, 162};

// The package order a picture is looked for in: KComMrg3, 2, 1, then 4.
constexpr int32_t kHqPackageOrder[4] = {2, 1, 0, 3};

} // namespace

TKDul_CachePic::TKDul_CachePic() {
  static const char *const kNames[kPackages] = {"pic\\KComMrg.Mrg", "pic\\KComMrg2.Mrg", "pic\\KComMrg3.Mrg",
                                                "pic\\KComMrg4.Mrg"};
  // A package whose file is absent stays null, and GetSlot passes over it.
  for (int32_t i = 0; i < kPackages; ++i)
    if (FileExists(DataRoot + kNames[i]))
      packages_[static_cast<std::size_t>(i)] = std::make_unique<Tzu_MrgFile>(DataRoot + kNames[i]);
  for (auto &p : pictures_)
    p = std::make_unique<Tzu_Mem8bit>();
  // -1 marks a slot that holds no picture yet.
  ids_.fill(-1);
}

TKDul_CachePic::TKDul_CachePic(std::array<std::unique_ptr<Tzu_MrgFile>, kPackages> packages)
    : packages_(std::move(packages)) {
  for (auto &p : pictures_)
    p = std::make_unique<Tzu_Mem8bit>();
  ids_.fill(-1);
}

TKDul_CachePic::~TKDul_CachePic() = default;

// The number is padded to five digits, so picture 33 is looked up as t00033.
std::string TKDul_CachePic::PictureName(int32_t picture) { return Format("t%.5d", picture); }

bool TKDul_CachePic::IsHighlightable(int32_t picture) {
  return !((picture >= 18 && picture <= 32) || (picture >= 305 && picture <= 373) ||
           (picture >= 920 && picture <= 956));
}

// The first range that holds the picture wins, and a picture in none gets 0, 0. For example, 324
// falls in 323 to 324 and moves up 16 pixels.
void TKDul_CachePic::Correction(int32_t picture, int32_t &dx, int32_t &dy) {
  dx = dy = 0;
  for (const HqCorrection &c : kHqCorrections)
    if (picture >= c.first && picture <= c.last) {
      dx = c.dx;
      dy = c.dy;
      return;
    }
}

// Returns the slot holding the picture, loading it if needed. The slot loaded longest ago is
// overwritten, however recently it was used, so a slot number is good only until the ring comes
// round to it again.
int32_t TKDul_CachePic::GetSlot(int32_t picture) {
  for (int32_t s = 0; s < kSlots; ++s)
    if (ids_[static_cast<std::size_t>(s)] == picture)
      return s;
  const int32_t slot = NextSlot;
  // The id is set before loading, so a picture that is not found or fails to load stays cached as
  // an empty one and is not searched for again on each draw.
  ids_[static_cast<std::size_t>(slot)] = picture;
  Tzu_Mem8bit &pic = *pictures_[static_cast<std::size_t>(slot)];
  pic.Free();
  ++Loads;
  const std::string name = PictureName(picture);
  for (int32_t k : kHqPackageOrder) {
    Tzu_MrgFile *package = packages_[static_cast<std::size_t>(k)].get();
    const int32_t entry = package ? package->IndexOf(name) : -1;
    if (entry < 0)
      continue;
    package->Seek(entry, 0);
    if (pic.LoadFromMrg(*package, entry)) {
      pic.SetTransparent(true);
      pic.SetColorKey(0);
    } else {
      pic.Free();
    }
    // The first package that lists the name settles it, even when loading from it failed.
    break;
  }
  NextSlot = (slot + 1) % kSlots;
  return slot;
}

void TKDul_CachePic::DrawPicture(TDul_KDraw &layer, int32_t viewX, int32_t viewY, uint8_t state, int32_t slot,
                                 int32_t tint, int32_t picture, int32_t layerNo, int32_t cellX, int32_t cellY) {
  const uint8_t sceneKind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
  const bool battle = sceneKind == skFieldBattle;
  const bool editing = sceneKind == skHeadquartersLayout;
  // 1. The battle's own pictures of the gate and the traps.
  if (battle && picture == 304)
    picture = 303;
  else if (battle && picture >= 705 && picture <= 708)
    picture -= 4;
  // 2. Animation.
  const TPkbObjectRec &rec = layer.Pkb.ObjectOf(static_cast<uint16_t>(picture));
  // Taken before the early returns below, so a picture that ends up undrawn still uses its place
  // in the phase order and later pictures keep theirs.
  const int32_t shown = layer.AnimatedPicture(picture);
  int32_t X = 0, Y = 0;
  layer.CellToMapPoint(cellX, cellY, X, Y);
  X -= viewX;
  Y -= viewY;
  // A slot outside the records, or no records at all, counts as kind 0.
  const int32_t kind = slot >= 0 && slot < TDul_KBuildingNPC::kRecords && Dul_KBuildingNPC
                           ? Dul_KBuildingNPC->Display[static_cast<std::size_t>(slot)].Kind
                           : 0;
  TObject *target = Dul_KBuildingNPC ? Dul_KBuildingNPC->ModuleOfKind(kind) : nullptr;
  // 3. The guardian beasts are role sprites.
  if (picture >= 1001 && picture <= 1008) {
    const int32_t beast = kHqBeastOfPicture[picture - 1001];
    const THolyBeast *record = TDul_KBuildingNPC::GuardianBeastRecord(beast);
    const int32_t appearance = record ? record->Appearance : 0;
    // Pictures drawn after this one test their cell against the mark, which stays until another
    // beast is drawn.
    MarkX = cellX;
    MarkY = cellY;
    layer.BeastScreenX = X;
    layer.BeastScreenY = Y;
    TObject *beastTarget = editing || battle || !Dul_KBuildingNPC ? nullptr : Dul_KBuildingNPC->ModuleOfKind(beast);
    // The beast stands as its window shows it (action 3, facing the
    // viewer): the figure drawer draws no action outside 1..3.
    if (mainrole && ScenePicture && appearance != 0)
      mainrole->DrawFigure(X, Y, beastTarget, appearance, 3, 4, layer.FrameCounter, *ScenePicture, 0, 0, 1, 0, 0, 0);
    return;
  }
  // 4. Any other picture from the cache, anchored and corrected.
  const Tzu_Mem8bit &pic = Picture(GetSlot(shown));
  if (!pic.Pixels || !ScenePicture)
    return;
  Tzu_PlainPic &screen = *ScenePicture;
  // The bottom edge lies 16 pixels below the cell's point: a height of 100 puts the top at Y - 84.
  const int32_t top = Y - pic.Height + 16;
  const int32_t half = pic.Width >= 97 ? pic.Width / 2 : 0;
  // For a picture 200 wide, half is 100: mode 0 starts at X - 148, mode 1 at X - 100, any other
  // mode at X.
  int32_t left = rec.AnchorMode == 0 ? X - half - 48 : rec.AnchorMode == 1 ? X - half : X;
  int32_t dx = 0, dy = 0;
  // Looked up by the base picture, not the frame shown, so all frames of an animation share one
  // shift.
  Correction(picture, dx, dy);
  left += dx;
  int32_t topAt = top + dy;
  // The offset grows by 10 pixels a pass, from -180 at counter 0 through 0 at 18 to 810 at 99,
  // then starts over.
  if (battle && picture == 912)
    topAt += 10 * layer.FrameCounter - 180;
  // Codes 11 to 19 reuse tints 1 to 9 in stipple, so 13 takes entry 3; a code outside 0 to 19
  // draws nothing. Neither hovering nor the beast mark has any effect in these scenes.
  if (editing || battle) {
    // 5. The tint code picks the drawing.
    if (tint == 0)
      screen.Draw(left, topAt, pic, true);
    else if (tint >= 1 && tint <= 9)
      screen.DrawTinted(left, topAt, pic, kHqTints[tint]);
    else if (tint == 10)
      screen.DrawStipple(left, topAt, pic);
    else if (tint >= 11 && tint <= 19)
      screen.DrawStippleTinted(left, topAt, pic, kHqTints[tint - 10]);
  } else {
    // 6. See-through in front of a beast, or when hovered.
    const int32_t bx = cellX - MarkX, by = cellY - MarkY;
    // A mark of 0, 0 means none. With a beast at cell (10, 12), pictures on cells 10 to 15 by 12
    // to 17 are stippled.
    if ((MarkX != 0 || MarkY != 0) && bx >= 0 && bx <= 5 && by >= 0 && by <= 5) {
      screen.DrawStipple(left, topAt, pic);
    } else {
      const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : layer.MouseX;
      const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : layer.MouseY;
      // Lets the highlight spread over a record made of several pictures: once one is hovered, the
      // next one drawn directly after it with the same slot is stippled too, wherever the mouse
      // is.
      const bool sameHighlighted = slot == lastSlot_ && slot == HighlightSlot && HighlightFlag;
      // The lift and 10 more pixels are cut from the bottom of the hover area: a height of 120
      // with a lift of 30 reacts down to topAt + 80. Layer 0 never reacts.
      const bool hovered = mx >= left && mx < left + pic.Width && my >= topAt &&
                           my <= topAt + pic.Height - rec.DepthLift - 10 && layerNo > 0 && IsHighlightable(picture);
      if (sameHighlighted || hovered) {
        if (target)
          screen.DrawStippleWithHitTest(target, mx, my, left, topAt, pic);
        else
          screen.DrawStipple(left, topAt, pic);
        HighlightSlot = slot;
        HighlightFlag = 1;
      } else {
        if (target)
          screen.DrawWithHitTest(target, mx, my, left, topAt, pic, true);
        else
          screen.Draw(left, topAt, pic, true);
        // An unhovered picture of the highlighted record leaves the flag alone; one of another
        // record ends the highlight.
        if (slot != HighlightSlot)
          HighlightFlag = 0;
      }
    }
  }
  // Set after the highlight test, which needs the slot of the previous draw. Beasts and pictures
  // without pixels return earlier and leave it unchanged.
  lastSlot_ = slot;
  // 7. The siege effects over the defences.
  if (zu_GameSet && zu_GameSet->OptionOn(91))
    layer.DrawSiegeEffects(picture, state, left, topAt);
}

} // namespace zu
