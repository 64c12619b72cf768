// A character's animated effects: the three-stage aura burst, the seven
// timed overlays, the looping decorations of special-look equipment and of a
// decoration grade, the flashing drawers and the stall signboard.
#include <algorithm>
#include <array>

#include "base/clock.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr uint32_t kDecorationStepMs = 80;
constexpr uint32_t kAuraStepMs = 200;
constexpr uint32_t kStallRotationMs = 3000;

// The special-look table: three rows of worn looks (0 ends a row).
constexpr std::array<std::array<uint16_t, 30>, 3> kSpecialLooks{{
    {12020, 11025, 12021, 14013, 15016, 12044, 11024, 12023, 27003, 18031, 13061, 11197, 11198, 18136, 18137},
    {12170, 11173, 12172, 14090, 15114, 12174, 11175, 12176, 27172, 18111, 13100, 11195, 11196, 18134, 18135},
    {12169, 11172, 12171, 14089, 15113, 12173, 11174, 12175, 27171, 18110, 13099, 11193, 11194, 18132, 18133,
     14830, 15830, 12844, 18836, 12845, 12846, 11835, 27845, 13830, 11836, 11837, 11838, 18837, 18838, 12847},
}};

struct TIdRange {
  uint16_t lo, hi;
};
// Further items that count as special looks when worn (only for the
// equipping rule).
constexpr TIdRange kFurtherLooks[] = {
    {11023, 11023}, {11068, 11077}, {11111, 11120}, {12057, 12066}, {12102, 12111}, {13017, 13017}, {13024, 13033},
    {13049, 13058}, {14019, 14028}, {14040, 14049}, {15020, 15029}, {15053, 15062}, {18013, 18022}, {18038, 18047},
    {20028, 20029}, {20044, 20045}, {20048, 20048}, {20827, 20827}, {22028, 22029}, {22051, 22052}, {22056, 22056},
    {23020, 23020}, {23033, 23033}, {24027, 24028}, {25026, 25027}, {25041, 25042}, {25046, 25046}, {26033, 26034},
    {26059, 26060}, {26827, 26827}, {27078, 27079}, {27113, 27114}, {27124, 27125},
};

// Frames of the seven grade decorations (grades 4..10).
constexpr std::array<int16_t, 7> kGradeFrames{15, 17, 18, 14, 28, 17, 16};

} // namespace

namespace {

// One bit per item id: set for the ids of the rows. Every character drawn
// asks for its three worn looks twice a frame, and nearly always for ids
// the rows do not hold; those are answered without a walk over the rows.
constexpr std::array<uint64_t, 1024> kSpecialLookBits = [] {
  // The 1024 words of 64 bits cover every 16-bit id: 12020, for example, sets bit 52 of word 187
  // (187 * 64 + 52). The zeros that pad the shorter rows are skipped, or id 0 would get a bit too.
  std::array<uint64_t, 1024> bits{};
  for (const auto &row : kSpecialLooks)
    for (uint16_t id : row)
      if (id != 0)
        bits[id >> 6] |= uint64_t{1} << (id & 63);
  return bits;
}();

} // namespace

// Returns the row, 0 to 2, or -1 for an id in none of them. The range check has to come first, as
// it keeps the word index within 0..1023; a set bit then means that one of the rows holds the id,
// and the walk only finds out which.
int32_t SpecialLookRow(int32_t itemId) {
  if (itemId <= 0 || itemId > 65535 || (kSpecialLookBits[static_cast<uint32_t>(itemId) >> 6] >> (itemId & 63) & 1) == 0)
    return -1;
  for (size_t r = 0; r < kSpecialLooks.size(); ++r)
    if (std::ranges::find(kSpecialLooks[r], itemId) != kSpecialLooks[r].end())
      return static_cast<int32_t>(r);
  return -1;
}

bool IsSpecialLookItem(int32_t itemId) {
  if (SpecialLookRow(itemId) >= 0)
    return true;
  return std::ranges::any_of(kFurtherLooks, [itemId](const TIdRange &r) { return itemId >= r.lo && itemId <= r.hi; });
}

bool ManWearsSpecialLook(const Tzu_Man &man) {
  for (int32_t i = 1; i <= 3; ++i)
    if (SpecialLookRow(man.EquipLook[i].itemId) >= 0)
      return true;
  return false;
}

bool ManHasGradeDecoration(const Tzu_Man &man) {
  return man.Player && man.Player->eventCamp >= 4 && man.Player->eventCamp <= 10;
}

void ManTickDecorations(Tzu_Man &man) {
  const uint32_t now = zu_NowTime;
  // AuraFrame1 runs 0..10 and AuraFrame2 0..28 on one shared stamp. While no special look is worn
  // neither moves, so the frames later go on from where they stopped.
  if (ManWearsSpecialLook(man) && TicksBetween(man.LookDecorationAt, now) > kDecorationStepMs) {
    man.AuraFrame1 = static_cast<int16_t>(man.AuraFrame1 >= 10 ? 0 : man.AuraFrame1 + 1);
    man.AuraFrame2 = static_cast<int16_t>(man.AuraFrame2 >= 28 ? 0 : man.AuraFrame2 + 1);
    man.LookDecorationAt = now;
  }
  if (ManHasGradeDecoration(man) && TicksBetween(man.GradeDecorationAt, now) > kDecorationStepMs) {
    // All seven counters advance, whichever grade the player has. The tables are offset by four:
    // RingFrames[4] goes with kGradeFrames[0], which is 15, so it runs 0..14.
    for (int32_t i = 0; i < 7; ++i) {
      int16_t &f = man.RingFrames[i + 4];
      f = static_cast<int16_t>(f + 1 >= kGradeFrames[static_cast<size_t>(i)] ? 0 : f + 1);
    }
    man.GradeDecorationAt = now;
  }
  ManTickOverlays(man);
}

// ---- the aura ----

void ManLoadSkillAura(Tzu_Man &man) {
  static const char *const kParts[3][2] = {
      {"pic\\KongFu3.mrg", "217"}, {"pic\\KongFu3.mrg", "218"}, {"pic\\KongFu.mrg", "117"}};
  for (size_t i = 0; i < 3; ++i) {
    auto picture = std::make_unique<Tzu_Mem8bit>();
    LoadManPicture(kParts[i][0], kParts[i][1], *picture);
    // A picture without width leaves its slot null; the drawing skips that stage while its counter
    // still runs, so the burst ends all the same.
    man.AuraPictures[i] = picture->Width > 0 ? std::move(picture) : nullptr;
  }
  man.AuraTickAt = zu_NowTime;
}

void ManDrawSkillAura(Tzu_Man &man, int32_t vx, int32_t vy) {
  if (!man.AuraOn)
    return;
  auto &c = man.AuraStages;
  if (TicksBetween(man.AuraTickAt, zu_NowTime) > kAuraStepMs) {
    man.AuraTickAt = zu_NowTime;
    // Read before the first counter moves, so the second stage starts one step after that counter
    // reaches 4. Counted from zero, step 5 brings c[1] to 1, step 26 brings it to 22 and c[2] to
    // 1, and step 50 brings c[2] to 25, the end, after about 10 seconds. The first stage shows
    // through step 28 and so overlaps the start of the third.
    const bool secondRuns = c[0] > 3;
    ++c[0];
    if (secondRuns)
      ++c[1];
    if (c[1] > 21)
      ++c[2];
  }
  if (ScenePicture) {
    const int32_t sx = man.X - vx, sy = man.Y - vy;
    // The frames are squares stacked downwards in the picture: frame 3 at size 200 takes rows 600
    // to 800.
    const auto part = [&](size_t i, int32_t frame, int32_t size, int32_t dx) {
      if (man.AuraPictures[i])
        ScenePicture->DrawRectAdditive(sx - dx, sy - 150, *man.AuraPictures[i],
                                       TRect{0, size * frame, size, size * frame + size}, true);
    };
    if (c[0] < 29)
      part(0, c[0], 200, 100);
    if (c[1] >= 1 && c[1] <= 21)
      part(1, c[1], 200, 100);
    if (c[2] >= 1 && c[2] <= 24)
      part(2, c[2], 240, 125);
  }
  // The end does not depend on anything having been drawn. The pictures are released here, so
  // another burst needs ManLoadSkillAura again before it can show.
  if (c[2] >= 25) {
    man.AuraOn = 0;
    c = {0, 0, 0};
    for (auto &p : man.AuraPictures)
      p.reset();
  }
}

// ---- timed overlays ----

void ManStartOverlay(Tzu_Man &man, int32_t slot, bool once) {
  if (slot < 1 || slot > 7)
    return;
  // Starting a slot that already runs sends it back to frame 0 and replaces its once setting.
  Tzu_Man::TOverlaySlot &s = man.OverlaySlots[slot];
  s.active = 1;
  s.frame = 0;
  s.once = once ? 1 : 0;
  s.tick = zu_NowTime;
}

void ManTickOverlays(Tzu_Man &man) {
  if (!zu_ManManager)
    return;
  for (int32_t i = 1; i <= 7; ++i) {
    Tzu_Man::TOverlaySlot &s = man.OverlaySlots[i];
    if (!s.active)
      continue;
    const auto &def = zu_ManManager->FlashSprites[static_cast<size_t>(i - 1)];
    // A negative frame time counts as 0; cast to unsigned as it is, it would become a huge wait
    // and the overlay would stand still.
    if (TicksBetween(s.tick, zu_NowTime) <= static_cast<uint32_t>(std::max(def.frameTime, 0)))
      continue;
    s.tick = zu_NowTime;
    ++s.frame;
    // With five frames the counter shows 0..4. At 5 it returns to 0, and a slot started with once
    // goes inactive there, while the others loop until something else clears them.
    if (s.frame >= def.frameCount) {
      s.frame = 0;
      if (s.once)
        s.active = 0;
    }
  }
}

// Overlay 7 still shows beside overlay 1 as long as none of 2 to 6 is active, because only an
// active one of those triggers the early return in the loop.
void ManDrawOverlays(Tzu_Man &man, int32_t vx, int32_t vy) {
  if (!zu_ManManager || !ScenePicture)
    return;
  const int32_t kind = WorldSceneKind();
  for (int32_t i = 1; i <= 7; ++i) {
    const Tzu_Man::TOverlaySlot &s = man.OverlaySlots[i];
    if (!s.active)
      continue;
    // The first overlay hides the five that follow it (and what comes after).
    if (man.OverlaySlots[1].active && i >= 2 && i <= 6)
      return;
    const auto &def = zu_ManManager->FlashSprites[static_cast<size_t>(i - 1)];
    const int32_t w = def.width, h = def.height, f = s.frame;
    // State 1 means frames side by side, any other value frames one below the other. At width 100,
    // frame 2 of a horizontal strip covers x 200 to 300.
    const bool horizontal = def.state == 1;
    const TRect rect = horizontal ? TRect{w * f, 0, w * (f + 1), h} : TRect{0, h * f, w, h * (f + 1)};
    // Centred on the character and raised by 54. For overlay 3 with height 100 on scene kind 0 and
    // a character at view y 300: 300 - 50 - 54 = 196, less 18 is 178, plus 13 is 191.
    int32_t x = man.X - vx - w / 2, y = man.Y - vy - h / 2 - 54;
    if (kind == 2) { // on a battle scene the view corner is the position
      x = vx - w / 2;
      y = vy - h / 2 - 54;
    }
    if (i >= 2 && i <= 6)
      y -= 18;
    if (kind == 0)
      y += 13;
    if (const Tzu_Mem8bit &picture = def.picture.Get(); picture.Width > 0)
      ScenePicture->DrawRectAdditive(x, y, picture, rect, true);
  }
}

// ---- flashing drawers ----

bool ManPlayFlash(Tzu_Man &man, int32_t overlayId, int32_t value) { return man.StartOverlay(overlayId, value); }

bool ManStopFlash(Tzu_Man &man, int32_t overlayId) { return man.StopOverlay(overlayId); }

int32_t ManFlashSlot(const Tzu_Man &man, int32_t overlayId) { return man.OverlayDrawerOf(overlayId); }

// ---- the stall signboard ----

void ManDrawStallSign(Tzu_Man &man) {
  if ((man.StallFlags & 0x08) == 0 || man.StallSign == 0 || !zu_MapCtrl)
    return;
  const int32_t sx = man.StallX - zu_MapCtrl->ViewX, sy = man.StallY - zu_MapCtrl->ViewY;
  if (sx < -200 || sx > 1000 || sy < -120 || sy > 720)
    return;
  // A stall in the left part of the view gets its sign on the right and the other way round, so
  // that the sign reaches towards the middle and not over the near edge.
  const bool left = sx < 400;
  const int32_t picX = left ? sx + 15 : sx - 135;
  const int32_t textX = left ? sx + 37 : sx - 125;
  const int32_t kind = WorldSceneKind();
  const int32_t picY = kind == 0 ? sy - 140 : kind == 1 ? sy - 155 : sy;
  if (zu_CachePicDB && ScenePicture) {
    const int32_t picture = zu_CachePicDB->IndexOfName(left ? "vendor04" : "vendor03");
    if (picture >= 0)
      zu_CachePicDB->DrawToPicture(picture, *ScenePicture, picX, picY, true);
  }
  if (TicksBetween(man.StallRotatedAt, zu_NowTime) > kStallRotationMs) {
    uint8_t line = man.StallLine < 4 ? static_cast<uint8_t>(man.StallLine + 1) : 0;
    if (man.StallLines[line].empty()) {
      uint8_t found = 5;
      for (uint8_t i = line; i <= 4 && found == 5; ++i)
        if (!man.StallLines[i].empty())
          found = i;
      for (uint8_t i = 0; i <= 4 && found == 5; ++i)
        if (!man.StallLines[i].empty())
          found = i;
      if (found != 5)
        line = found;
    }
    man.StallLine = line;
    man.StallRotatedAt = zu_NowTime;
  }
  if (TextRenderer && ScenePicture && man.StallLine <= 4 && !man.StallLines[man.StallLine].empty())
    TextRenderer->DrawTextToPicture(textX, picY + 15, 0, man.StallTextColour, 0, 100, 25, man.StallLines[man.StallLine],
                                    *ScenePicture, true);
}

} // namespace zu
