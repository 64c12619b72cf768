// Body variants and title marks of a character: a transformed body, the
// companion, carried and attached figures, the status icon over the head and
// the honour lists' ranking bodies. Each draws into the scene picture at the
// character's map position minus the view corner.
#include <algorithm>

#include "base/clock.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {

namespace {

// Draws substitute bodies and extra figures for a character and answers which ranking or honour
// list holds a role id. The body and figure drawers turn map coordinates into screen ones, then go
// through Figure or Role, which check the renderer and picture and choose the full or reduced
// variant. Transformed and ranking bodies can give way to the leap drawer. The list queries read
// the player manager and report no match without it.
std::array<uint16_t, 3> LookOf(const Tzu_Man &m) {
  return {m.EquipLook[1].itemId, m.EquipLook[2].itemId, m.EquipLook[3].itemId};
}

void Figure(Tzu_Man &m, int32_t sx, int32_t sy, int32_t figure, int32_t action, bool reduced) {
  if (!mainrole || !ScenePicture || figure <= 0)
    return;
  // Action 7 is drawn as action 2 for a figure, whereas Role passes 7 on unchanged.
  if (action == 7)
    action = 2;
  if (reduced)
    mainrole->DrawFigureReduced(sx, sy, &m, figure, action, m.Facing, m.Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  else
    mainrole->DrawFigure(sx, sy, &m, figure, action, m.Facing, m.Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
}

void Role(Tzu_Man &m, int32_t sx, int32_t sy, int32_t shape, int32_t action, bool reduced) {
  if (!mainrole || !ScenePicture)
    return;
  std::array<uint16_t, 3> look = LookOf(m);
  if (reduced)
    mainrole->DrawRoleReduced(sx, sy, &m, shape, action, m.Facing, m.Frame, look, *ScenePicture, 0, 0, 1, 1, 0, 0);
  else
    mainrole->DrawRole(sx, sy, &m, shape, action, m.Facing, m.Frame, look, *ScenePicture, 0, 0, 1, 1, 0, 0);
}

void Leap(Tzu_Man &m, int32_t vx, int32_t vy, bool reduced) {
  if (reduced)
    ManDrawSkillLeapReduced(m, vx, vy);
  else
    ManDrawSkillLeap(m, vx, vy);
}

// The order of the tests decides the body: walking beasts and actions 8 and 9 are settled before
// the leap check, so they keep their role body even while SkillLeapOn is set.
void DrawTransformed(Tzu_Man &m, int32_t vx, int32_t vy, int32_t action, bool reduced) {
  const int32_t sx = m.X - vx, sy = m.Y - vy;
  const int32_t id = m.SpecialLookId;
  // Some beasts walk in their own body.
  if (action == 1 && (id / 1000 == 41 || id / 1000 == 43)) {
    Role(m, sx, sy, m.GetShape(), 1, reduced);
    return;
  }
  if (action == 8 || action == 9) {
    Role(m, sx, sy, m.GetShape(), action, reduced);
    return;
  }
  if (id > 10000 && action == 7)
    action = 2;
  if (m.SkillLeapOn) {
    Leap(m, vx, vy, reduced);
    return;
  }
  if (id == 41107 || id == 41109 || id == 41111) {
    // A blink of the next figure about every 200 ms.
    if (TicksBetween(m.BlinkTime, zu_NowTime) <= 200) {
      Figure(m, sx, sy, id, action, reduced);
    } else {
      // BlinkTime restarts in the same draw, so the next figure shows for one draw only: 41107
      // gives 41108 once, then 41107 again until more than 200 ms have passed.
      Figure(m, sx, sy, id + 1, action, reduced);
      m.BlinkTime = zu_NowTime;
    }
    return;
  }
  if (id <= 10000)
    Role(m, sx, sy, id, action, reduced);
  else
    Figure(m, sx, sy, id, action, reduced);
}

} // namespace

void ManDrawTransformed(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action) {
  DrawTransformed(man, vx, vy, action, false);
}

void ManDrawTransformedReduced(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action) {
  DrawTransformed(man, vx, vy, action, true);
}

void ManDrawCompanion(Tzu_Man &man, int32_t vx, int32_t vy, int32_t action) {
  if (man.CompanionFlag)
    Figure(man, man.X - vx - 50, man.Y - vy - 25, 20507, action, false);
}

// Kinds 1 and 2 stand 50 left of and 25 above the character, 13 to 15 exactly on it; other kinds
// draw nothing.
void ManDrawCarriedFigure(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind, int32_t action) {
  int32_t figure = 0, dx = 0, dy = 0;
  switch (kind) {
  case 1:
    figure = 10697;
    dx = -50;
    dy = -25;
    break;
  case 2:
    figure = 10696;
    dx = -50;
    dy = -25;
    break;
  case 13:
    figure = 10692;
    break;
  case 14:
    figure = 10694;
    break;
  case 15:
    figure = 10695;
    break;
  default:
    return;
  }
  Figure(man, man.X - vx + dx, man.Y - vy + dy, figure, action, false);
}

void ManDrawAttachedFigure(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind, int32_t action) {
  static constexpr int32_t kFigures[6] = {10786, 10789, 10792, 10787, 10785, 10793};
  static constexpr int32_t kOffsets[8][2] = {{-50, -25}, {65, 25},   {60, 0},  {60, -25},
                                             {50, -25},  {-50, -25}, {-50, 0}, {-65, 25}};
  if (kind < 1 || kind > 6)
    return;
  // The mask keeps the index within the eight offsets whatever Facing holds. Facing 1 gives (65,
  // 25), which puts the figure to the right of and below the character.
  const auto &o = kOffsets[man.Facing & 7];
  Figure(man, man.X - vx + o[0], man.Y - vy + o[1], kFigures[kind - 1], action, false);
}

void ManDrawHeadIcon(Tzu_Man &man, int32_t vx, int32_t vy, int32_t kind) {
  if (kind < 1 || kind > 6 || !zu_ManManager || !ScenePicture)
    return;
  const Tzu_Mem8bit &strip = zu_ManManager->HeadIconStrips[static_cast<size_t>(kind - 1)].Get();
  // A strip narrower than one frame would give a frame count of zero, and the modulo below would
  // divide by it.
  if (strip.Width < 32)
    return;
  // The shared counter wraps at this strip's own length: with width 128 and HeadIconFrame 6, frame
  // 6 % 4 = 2 is cut from x 64 to 96.
  const int32_t f = zu_ManManager->HeadIconFrame % (strip.Width / 32);
  ScenePicture->DrawRect(man.X - vx - 13, man.Y - vy - 145, strip, TRect{32 * f, 0, 32 * f + 32, 32}, true);
}

void ManDrawRankingBody(Tzu_Man &man, int32_t vx, int32_t vy, int32_t place, int32_t reduced, int32_t action) {
  // The leap comes before the check of place, so a leaping character is drawn even with a place
  // outside 1 to 4.
  if (man.SkillLeapOn) {
    Leap(man, vx, vy, reduced == 1);
    return;
  }
  if (place < 1 || place > 4 || (reduced != 0 && reduced != 1))
    return;
  const bool high = man.GetLook() > 99;
  // Place 1 has its own pair of figures and places 2 to 4 share the other: place 3 with a look of
  // 120 gives 10775.
  const int32_t figure = place == 1 ? (high ? 10774 : 10772) : (high ? 10775 : 10773);
  Figure(man, man.X - vx, man.Y - vy, figure, action, reduced == 1);
}

void Tzu_Man::StartThrowAction(int32_t x, int32_t y) {
  if (Anim != 0)
    SetAnimation(0, 0, 8, 100);
  Facing = DirectionOfStep(X, Y, x, y);
  Frame = 0;
  ActionPose = 4;
  StepStartTime = zu_NowTime;
}

// Returns the 1-based position of the first match; 0 stands for a role that is not listed or a
// missing manager.
int32_t ManRankingPlace(const Tzu_Man &, int32_t roleId) {
  if (!zu_PlayerManager)
    return 0;
  const auto &list = zu_PlayerManager->fourRankHolders;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == roleId)
      return static_cast<int32_t>(i) + 1;
  return 0;
}

bool ManInHonourListA(const Tzu_Man &, int32_t roleId) {
  return zu_PlayerManager &&
         std::ranges::find(zu_PlayerManager->titleHolders, roleId) != zu_PlayerManager->titleHolders.end();
}

bool ManInHonourListB(const Tzu_Man &, int32_t roleId) {
  return zu_PlayerManager &&
         std::ranges::find(zu_PlayerManager->effectHolders, roleId) != zu_PlayerManager->effectHolders.end();
}

bool OwnInHonourListB(const Tzu_Man &man) { return ManInHonourListB(man, man.RoleId); }

bool ManInLongHonourList(const Tzu_Man &, int32_t roleId) {
  return zu_PlayerManager &&
         std::ranges::find(zu_PlayerManager->markedRoles, roleId) != zu_PlayerManager->markedRoles.end();
}

} // namespace zu
