// The leap of the own character on 16-pixel maps: the reach given by its
// movement skill, the cells within reach tinted around it while leap mode is
// on, and the leap request for a clicked cell within reach.
#include <array>
#include <cmath>
#include <cstdlib>

#include "base/chat_out.h"
#include "net/requests/zu_msgsender.h"
#include "res/zu_graph.h"
#include "world/people/man_links.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

struct TReachStep {
  int32_t lastLevel;
  uint8_t reach;
};

// Per movement kind: the first level that gives a reach, then the last level
// of each band with its reach (cells).
struct TReachTable {
  int32_t firstLevel;
  std::array<TReachStep, 10> steps;
  std::size_t count;
};

const std::array<TReachTable, 6> kReach{{
    {31, {{{60, 2}, {90, 4}, {120, 6}, {150, 7}, {180, 8}, {600, 9}}}, 6},
    {26, {{{50, 2}, {75, 4}, {100, 6}, {130, 7}, {160, 8}, {190, 9}, {600, 10}}}, 7},
    {1, {{{30, 2}, {60, 4}, {90, 6}, {120, 8}, {150, 10}, {180, 12}, {600, 13}}}, 7},
    {1, {{{25, 2}, {50, 4}, {75, 6}, {100, 8}, {125, 10}, {150, 12}, {175, 14}, {600, 16}}}, 8},
    {1, {{{20, 2}, {40, 4}, {60, 6}, {80, 8}, {100, 10}, {120, 12}, {140, 14}, {160, 16}, {180, 18}, {600, 20}}}, 10},
    {1, {{{20, 3}, {40, 6}, {60, 9}, {80, 11}, {99, 13}, {600, 15}}}, 6},
}};

uint8_t ReachOf(int32_t kind, int32_t level) {
  if (kind < 0 || kind >= static_cast<int32_t>(kReach.size()))
    return 0;
  const TReachTable &t = kReach[static_cast<std::size_t>(kind)];
  if (level < t.firstLevel)
    return 0;
  for (std::size_t i = 0; i < t.count; ++i)
    if (level <= t.steps[i].lastLevel)
      return t.steps[i].reach;
  return 0;
}

} // namespace

uint8_t Tzu_ManManager::LeapReachFromSkill() {
  const int32_t skill = OwnMovementSkillId();
  int32_t kind = -1;
  if (skill > 9998) {
    kind = 1;
  } else if (ManLinks().movementKind) {
    // An art without an attribute record has no movement kind.
    kind = ManLinks().movementKind(skill);
  }
  const uint8_t reach = ReachOf(kind, OwnSkillLevel(skill));
  if (reach == 0)
    PrintSystemLine("轻功等级不足", 0);
  return reach;
}

void Tzu_ManManager::DrawLeapRange(int32_t vx, int32_t vy) {
  if (LeapReach == 0) {
    if (OwnWornItemId(3) == 45307)
      LeapReach = 12;
    else if (OwnWornItemId(9) == 26099)
      LeapReach = 10;
    else
      LeapReach = static_cast<uint8_t>(2 * LeapReachFromSkill());
  }
  if (LeapReach == 0) {
    LeapMode = 0;
    return;
  }
  if (!OwnMan || !ScenePicture)
    return;
  const int32_t r = LeapReach;
  const int32_t c = OwnMan->GetX() / 16, w = OwnMan->GetY() / 16;
  for (int32_t i = 0; i <= 2 * r; ++i)
    for (int32_t j = 0; j <= 2 * r; ++j) {
      const int32_t d = std::abs(i - r) + std::abs(j - r);
      const int32_t col = c - r + i, row = w - r + j;
      if (d < 1 || d > r || IsCellBlocked16(col, row))
        continue;
      ScenePicture->DrawAdditive(col * 16 - vx, row * 16 - vy, LeapTint, false);
    }
}

void Tzu_ManManager::LeapToClick(int32_t x, int32_t y) {
  LeapMode = 0;
  if (LeapReach == 0 || !OwnMan)
    return;
  const int32_t oc = OwnMan->GetX() / 16, orow = OwnMan->GetY() / 16;
  const int32_t tc = x / 16, tr = y / 16;
  if (IsCellBlocked16(tc, tr) || (tc == oc && tr == orow))
    return;
  // A point the request cannot carry is not sent.
  const bool sendable = x >= 0 && y >= 0 && x <= 65535 && y <= 65535;
  if (sendable && std::abs(tc - oc) + std::abs(tr - orow) <= LeapReach && zu_MsgSender)
    zu_MsgSender->SendHorseMove(OwnMan->GetX(), OwnMan->GetY(), x, y);
  LeapReach = 0;
}

} // namespace zu
