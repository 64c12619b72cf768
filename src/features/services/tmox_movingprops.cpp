/*
 * Moves and draws three short-lived decorations, each held by a global pointer. StartBattleFog
 * makes the fog, which is drawn onto a locked surface. DrawMapProps draws the arrows and the trap
 * and frees each once its Alive flag drops to 0. Movement is advanced by elapsed time from within
 * the draw calls. A picture that failed to load stays null, and its prop still moves and ends on
 * time.
 */
#include "features/services/tmox_movingprops.h"

#include <utility>

#include "base/clock.h"
#include "base/error_log.h"
#include "base/pascal_random.h"
#include "data/swallowed.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "world/npcs/zu_npc.h"

namespace zu {

std::unique_ptr<Tmox_MovingPic> mox_MovingPic;
std::unique_ptr<Tmox_MovingArrow> mox_MovingArrow;
std::unique_ptr<Tmox_MovinGjiguan> mox_MovinGjiguan;

namespace {

constexpr uint8_t kFogWarKind = 14;
constexpr int32_t kFogBattleValue = 645600;

// An 8-bit sprite of a package under the data root; null when the package
// or the entry is missing or damaged (the prop then draws nothing there).
std::unique_ptr<Tzu_Mem8bit> LoadPropPicture(const char *package, const std::string &name) {
  const std::string path = DataRoot + package;
  if (!FileExists(path))
    return nullptr;
  try {
    Tzu_MrgFile file(path);
    auto pic = std::make_unique<Tzu_Mem8bit>();
    if (pic->LoadSpriteFromMrg(file, name))
      return pic;
  } catch (const std::exception &e) {
    NoteSwallowed("LoadPropPicture", e);
  }
  return nullptr;
}

// The view only borrows the sprite's pixels, so the sprite must outlive it.
SurfaceView PropView(const Tzu_MemSur &p) { return {p.Pixels, p.Pitch, p.Width, p.Height}; }

// The flight of arrows 0..3 (4..7 fly alike).
constexpr int32_t kArrowSteps[4][2] = {{61, 35}, {-58, 41}, {67, -39}, {-55, -46}};

} // namespace

Tmox_MovingPic::Tmox_MovingPic(int32_t ox, int32_t oy) {
  for (std::size_t i = 0; i < Fogs.size(); ++i) {
    TFog &f = Fogs[i];
    // Random(n) gives 0..n-1, so x falls in ox-200..ox+999 and y in oy-200..oy+599.
    f.x = Random(1200) + ox - 200;
    f.y = Random(800) + oy - 200;
    // Fogs 0..3 load BFog1, BFog2, SFog1 and SFog2.
    f.picture = LoadPropPicture("pic\\ItemNpc3.mrg", std::string(i < 2 ? "BFog" : "SFog") + (i % 2 == 0 ? "1" : "2"));
  }
}

void Tmox_MovingPic::Move(int32_t w, int32_t h) {
  Timer.Start();
  if (Timer.Expired(100))
    for (TFog &f : Fogs) {
      f.x -= 5;
      f.y -= 2;
    }
  // Checked on each call, not only on a timed step. On an 800 x 600 surface a fog returns at x
  // 700..1499 and y 350..749.
  for (TFog &f : Fogs)
    if (f.x < -400 || f.y < -300) {
      f.x = Random(800) + w - 100;
      f.y = Random(400) + h - 250;
    }
}

void Tmox_MovingPic::Draw(TDirectDrawSurface &target, int32_t ox, int32_t oy) {
  Move(target.Width(), target.Height());
  DrawFogs(target, ox, oy);
}

void Tmox_MovingPic::DrawFogs(TDirectDrawSurface &target, int32_t ox, int32_t oy) const {
  SurfaceView dst;
  // Without a lock there are no pixels to write, so the fogs are skipped for this frame.
  if (!target.Lock(dst))
    return;
  for (const TFog &f : Fogs)
    if (f.picture && f.picture->Pixels)
      BlitKeyed(dst, f.x + ox, f.y + oy, PropView(*f.picture), {0, 0, f.picture->Width, f.picture->Height},
                target.ClipRect(), f.picture->ColorKey);
}

Tmox_MovingArrow::Tmox_MovingArrow(int32_t cx, int32_t cy) {
  std::array<std::shared_ptr<Tzu_Mem8bit>, 4> pictures;
  static const char *const kNames[4] = {"FlyEr", "FlyEr2", "FlyEr3", "FlyEr4"};
  for (std::size_t i = 0; i < pictures.size(); ++i)
    pictures[i] = LoadPropPicture("pic\\ItemNpc5.mrg", kNames[i]);
  static const int32_t kStartRows[4] = {0, 600, 200, 400}; // arrows 0-1, 2-3, 4-5, 6-7
  // Arrows i and i + 4 share a picture, hence the shared pointer. Even arrows start at the left,
  // odd ones 800 to the right: arrow 5 starts at (cx + 800, cy + 200).
  for (std::size_t i = 0; i < Arrows.size(); ++i) {
    Arrows[i].picture = pictures[i % 4];
    Arrows[i].x = i % 2 == 0 ? cx : cx + 800;
    Arrows[i].y = cy + kStartRows[i / 2];
  }
}

void Tmox_MovingArrow::Move() {
  Timer.Start();
  if (!Timer.Expired(10))
    return;
  for (std::size_t i = 0; i < Arrows.size(); ++i) {
    Arrows[i].x += kArrowSteps[i % 4][0];
    Arrows[i].y += kArrowSteps[i % 4][1];
  }
  // Arrows 0 and 4 fly right and down and can't end the flight; the others lose x or y with each
  // step. From a view at (0, 0), arrow 7 starts at y 400 and ends it on step 11, at y -106.
  for (const TArrow &a : Arrows)
    if (a.x < -100 || a.y < -80)
      Alive = 0;
}

void Tmox_MovingArrow::Draw(Tzu_PlainPic &map, int32_t cx, int32_t cy) {
  Move();
  for (const TArrow &a : Arrows)
    if (a.picture && a.picture->Pixels)
      map.Draw(a.x - cx, a.y - cy, *a.picture, true);
}

std::string TrapPictureName(uint8_t kind) {
  if (kind < 1 || kind > 10)
    return std::string();
  // Two kinds share a number: kind 5 gives "jiguan33" and kind 6 gives "jiguan3".
  const std::string digit = std::to_string((kind + 1) / 2);
  // Odd kinds take the doubled name ("jiguan11"), even kinds the plain one.
  return "jiguan" + (kind % 2 == 1 ? digit + digit : digit);
}

// FrameHeight reads Kind, which the initialiser list has already set. A kind outside 1..10 gets no
// picture but still runs to its end.
Tmox_MovinGjiguan::Tmox_MovinGjiguan(uint8_t kind, int32_t x, int32_t y) : Kind(kind), X(x), Y(y) {
  FrameTime = zu_NowTime;
  FrameRect = {0, 0, 38, FrameHeight()};
  const std::string name = TrapPictureName(kind);
  if (!name.empty())
    Picture = LoadPropPicture("pic\\ItemNpc5.mrg", name);
}

void Tmox_MovinGjiguan::Animate() {
  // At most one frame is advanced per call, however long the pause was.
  if (zu_NowTime - FrameTime > 560) {
    FrameTime = zu_NowTime;
    if (Frame >= 3) {
      // The flag makes the NPC appear only once. With no scene or no effect NPC the trap simply
      // ends.
      if (Alive) {
        Alive = 0;
        Tzu_NPC *npc = zu_SceneCtrl && !zu_SceneCtrl->EffectNpcs.empty() ? zu_SceneCtrl->EffectNpcs.front() : nullptr;
        if (npc)
          npc->SetShown(1);
      }
    } else {
      ++Frame;
    }
  }
  // Frames lie one below the other: with height 50, frame 2 covers rows 100 to 149.
  const int32_t h = FrameHeight();
  FrameRect = {0, Frame * h, 38, (Frame + 1) * h};
}

void Tmox_MovinGjiguan::Draw(Tzu_PlainPic &map, int32_t cx, int32_t cy) {
  Animate();
  if (Picture && Picture->Pixels)
    map.DrawRect(X - cx, Y - cy, *Picture, FrameRect, true);
}

bool StartBattleFog(uint8_t warKind, int32_t battleValue, int32_t ox, int32_t oy) {
  // An existing fog is kept, so a repeated start returns false and does not scatter it anew.
  if (warKind != kFogWarKind || battleValue != kFogBattleValue || mox_MovingPic)
    return false;
  mox_MovingPic = std::make_unique<Tmox_MovingPic>(ox, oy);
  return true;
}

void DrawMapProps(Tzu_PlainPic &map, int32_t cx, int32_t cy) {
  if (mox_MovingArrow) {
    // Alive is tested after drawing, because Draw also moves the prop and may end it; the last
    // picture is still shown.
    mox_MovingArrow->Draw(map, cx, cy);
    if (!mox_MovingArrow->Alive)
      mox_MovingArrow.reset();
  }
  if (mox_MovinGjiguan) {
    mox_MovinGjiguan->Draw(map, cx, cy);
    if (!mox_MovinGjiguan->Alive)
      mox_MovinGjiguan.reset();
  }
}

} // namespace zu
