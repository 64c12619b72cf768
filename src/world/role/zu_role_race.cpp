// The horse race on the race map as the player sees it: the pennant of the
// next checkpoint on the player's route waves where it stands (the finish
// arch at the end), and before the start the other riders wait in a column
// on the start line, then gallop off to both sides when the race begins.
#include <exception>
#include <iterator>

#include "base/clock.h"
#include "data/swallowed.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/map/zu_route_points.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The checkpoint pictures are horizontal strips of animation frames: the
// finish arch (picture 0) has three wide frames, every pennant five narrow
// ones.
constexpr int32_t kFinishWidth = 162, kFinishHeight = 95, kFinishFrames = 3;
constexpr int32_t kPennantWidth = 102, kPennantHeight = 68, kPennantFrames = 5;
constexpr uint32_t kWaveFrameMs = 100;
// A checkpoint is drawn only while it lies on the visible map area.
constexpr int32_t kViewWidth = 800, kViewHeight = 540;

// Where each rider stands on the start line, top to bottom.
constexpr int32_t kStartX = 7104;
constexpr int32_t kStartY[] = {2208, 2256, 2304, 2352, 2400, 2448, 2496};
constexpr int32_t kFigureBase = 100000000; // rider ids above it carry a figure id
constexpr int32_t kSpreadEnd = 230;        // past this the riders are gone
constexpr int32_t kSpreadStep = 20;        // pixels gained each drawn frame

} // namespace

void Tzu_Role::LoadAspectPictures() {
  // A picture that cannot be read now stays empty and is looked for again
  // the next time the character enters the race map.
  std::unique_ptr<Tzu_MrgFile> package;
  for (size_t k = 0; k < AspectPictures.size(); ++k) {
    if (AspectPictures[k])
      continue;
    if (!package) {
      try {
        package = std::make_unique<Tzu_MrgFile>("pic\\Aspect.mrg");
      } catch (const std::exception &e) {
        NoteSwallowed("the race aspect pictures", e);
        break;
      }
    }
    auto picture = std::make_unique<Tzu_Mem8bit>();
    if (picture->LoadSpriteFromMrg(*package, "Aspect_" + std::to_string(k)))
      AspectPictures[k] = std::move(picture);
  }
  // Every entry to the race map starts the pennants' waving and the route
  // over, at its first checkpoint.
  AspectFrame = 0;
  AspectFrameAlt = 0;
  AspectIndex = 1;
  AspectTime = zu_NowTime;
}

void Tzu_Role::StepAspect() {
  if (TicksBetween(AspectTime, zu_NowTime) > kWaveFrameMs) {
    AspectFrame = static_cast<uint8_t>((AspectFrame + 1) % kPennantFrames);
    AspectFrameAlt = static_cast<uint8_t>((AspectFrameAlt + 1) % kFinishFrames);
    AspectTime = zu_NowTime;
  }
}

void Tzu_Role::DrawAspect(int32_t viewX, int32_t viewY) const {
  // Route and checkpoint are the server's; a pair outside the course shows
  // nothing.
  const TRoutePoint point = RoutePoint(AspectRow, AspectIndex);
  if (point.picture >= AspectPictures.size() || !ScenePicture)
    return;
  if (point.x < viewX || point.x > viewX + kViewWidth || point.y < viewY || point.y > viewY + kViewHeight)
    return;
  const Tzu_Mem8bit *picture = AspectPictures[point.picture].get();
  if (!picture)
    return;
  const bool finish = point.picture == 0;
  const int32_t w = finish ? kFinishWidth : kPennantWidth, h = finish ? kFinishHeight : kPennantHeight;
  const int32_t left = (finish ? AspectFrameAlt : AspectFrame) * w;
  ScenePicture->DrawRect(point.x - viewX, point.y - viewY, *picture, TRect{left, 0, left + w, h}, true);
}

bool Tzu_Role::EffectSpritesRunning() const {
  return AspectIndex <= 1 && mainrole && ScenePicture && RouteRunning == 1 && SpriteSpread <= kSpreadEnd;
}

void Tzu_Role::StepEffectSprites() {
  // The riders drawn galloping this frame are further off the line next.
  if (EffectSpritesRunning())
    SpriteSpread = static_cast<uint8_t>(SpriteSpread + kSpreadStep);
}

void Tzu_Role::DrawEffectSprites(int32_t viewX, int32_t viewY) const {
  if (AspectIndex > 1 || !mainrole || !ScenePicture)
    return;
  const bool waiting = SpritesShown == 1 && RouteRunning == 0;
  const bool running = EffectSpritesRunning();
  if (!waiting && !running)
    return;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(kStartY)); ++i) {
    // The player's own place on the line holds the own id: the own
    // character stands there itself.
    const int32_t id = EffectSprites[i].SpriteId;
    if (id <= kFigureBase)
      continue;
    int32_t x = kStartX - viewX;
    const int32_t y = kStartY[i] - viewY;
    int32_t facing = 5, pose = 2; // standing, facing down-right
    if (running) {
      // They gallop off alternately: the second, fourth and sixth to the
      // right, the others to the left.
      const bool right = i % 2 == 1;
      x += right ? SpriteSpread : -SpriteSpread;
      facing = right ? 6 : 2;
      pose = 1;
    }
    mainrole->DrawFigureReduced(x, y, nullptr, id - kFigureBase, pose, facing, 2, *ScenePicture, 0, 0, 1, 1, 0, 0);
  }
}

} // namespace zu
