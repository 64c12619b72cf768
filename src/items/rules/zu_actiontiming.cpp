/*
 * Turns an action id and a speed class into the milliseconds a move takes. ActionDurationMs
 * derives a frame length from the frame rate and passes it to ActionDurationForFrame, which gets
 * its frame counts from the move values of self-created arts or from the sorted timing table. The
 * class is added as extra time per frame; SpeedClassForLevel yields it from a level.
 */
#include "items/rules/zu_actiontiming.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "data/tables/art_lookup.h"
#include "hud/commands/menu_actions.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr int32_t kLongest = 65500;

bool InList(int32_t v, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
  for (auto [lo, hi] : ranges)
    if (v >= lo && v <= hi)
      return true;
  return false;
}

} // namespace

// The binary search relies on the rows being sorted by action id. A miss gives zeros, which
// ActionDurationForFrame recognises by frameCount and pace both being 0.
TActionTiming LookupActionTiming(int32_t actionId) {
  int32_t count = 0;
  const TActionTiming *rows = ActionTimingRows(count);
  const TActionTiming *end = rows + count;
  const TActionTiming *it =
      std::lower_bound(rows, end, actionId, [](const TActionTiming &r, int32_t id) { return r.actionId < id; });
  if (it == end || it->actionId != actionId)
    return {actionId, 0, 0, 0};
  return *it;
}

int32_t SelfCreatedArtFrames(int32_t artId) {
  const auto moves = CreatedArtMoves(artId);
  if (!moves)
    return 0;
  int32_t frames = 0;
  // A value of 80 still counts 6 frames and 81 counts 12, so 50, 80, 81 and 90 give 36.
  for (uint8_t move : *moves)
    frames += move > 80 ? 12 : 6;
  return frames;
}

int32_t SpeedClassForLevel(int32_t level) {
  if (level < 0 || level > 600)
    return 10;
  if (level < 20)
    return 10;
  if (level < 40)
    return 9;
  if (level < 60)
    return 8;
  if (level < 80)
    return 6;
  if (level < 100)
    return 4;
  if (level < 300)
    return 2;
  return 0;
}

bool KnowsArt3004() {
  if (!zu_Role)
    return false;
  for (int32_t i = 0; i <= 49; ++i)
    if (zu_Role->Skills[i].ArtId == 3004)
      return true;
  return false;
}

bool SkillIgnoresSpeedPenalty(int32_t actionId) {
  return InList(actionId / 100,
                {{1050, 1050}, {1054, 1054}, {1125, 1125}, {1129, 1129}, {1214, 1214}, {1217, 1218}, {1335, 1335},
                 {1422, 1424}, {1523, 1523}, {1526, 1527}, {1914, 1915}, {2130, 2130}, {2225, 2225}, {2311, 2311},
                 {2314, 2315}, {2514, 2514}, {2517, 2518}, {2623, 2623}, {2626, 2628}, {2727, 2727}, {3207, 3207},
                 {3210, 3210}, {3313, 3314}, {3613, 3613}, {3616, 3616}, {5500, 5529}});
}

int32_t ActionDurationForFrame(int32_t actionId, int32_t speedClass, int32_t frameMs) {
  const int32_t art = actionId / 100;
  int64_t time = 0;
  if (art > 10000) {
    const int32_t n = SelfCreatedArtFrames(art);
    // Arts of 25 frames or more are not slowed: at class 10 and 16 ms, 24 frames take (16 + 30) *
    // 24 = 1104 ms but 30 frames take 480.
    const int32_t extra = n < 25 ? speedClass * 30 / 10 : 0;
    time = static_cast<int64_t>(frameMs + extra) * n;
  } else {
    const TActionTiming t = LookupActionTiming(actionId);
    if (t.frameCount == 0 && t.pace == 0) {
      time = 300;
    } else {
      // The frames outside hitFrame are slowed by the distance of pace from 20, the hitFrame ones
      // by 3 ms per class. With 20 frames, hitFrame 8, pace 30, class 5 and 16 ms: 12 * (16 + 5) +
      // 8 * (16 + 15) = 500.
      const int32_t slow = std::abs(t.pace - 20) * speedClass / 10;
      time = static_cast<int64_t>(t.frameCount - t.hitFrame) * (frameMs + slow) +
             static_cast<int64_t>(t.hitFrame) * (frameMs + speedClass * 30 / 10);
    }
    // These arts take 300 ms even when the table has a row for them.
    if (InList(art, {{1124, 1124},
                     {2209, 2209},
                     {2403, 2403},
                     {2509, 2509},
                     {2613, 2613},
                     {3009, 3009},
                     {3306, 3306},
                     {3833, 3833},
                     {3926, 3926},
                     {3930, 3930},
                     {3941, 3941},
                     {3957, 3957},
                     {3969, 3969},
                     {3974, 3981},
                     {4013, 4015},
                     {8014, 8014}}))
      time = 300;
  }
  return static_cast<int32_t>(std::min<int64_t>(time, kLongest));
}

int32_t ActionDurationMs(int32_t actionId, int32_t speedClass) {
  // The added 1 keeps a rate of 0 from dividing by zero; a rate of 59 gives 16 ms.
  const int32_t fps = HudQueryOf("frame rate");
  return ActionDurationForFrame(actionId, speedClass, 1000 / (fps + 1));
}

} // namespace zu
