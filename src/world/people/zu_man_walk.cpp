// One character's movement: steps toward reported destinations, the frame
// counter, stopping, leaps, the lift-off circle and the per-frame step.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/clock.h"
#include "base/pmath.h"
#include "data/swallowed.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/map/zu_projection.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_figure_frames.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_leap.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The range is half-open: an offset of -3000 is still walked, one of 3000 already counts as a
// jump. Callers use it to put a figure straight on its destination instead of stepping it there.
bool OutsideJump(int32_t dx, int32_t dy) { return dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000; }

// A std::exception is noted and swallowed here. Anything thrown that does not derive from it
// passes on to the caller.
template <typename F> void Guard(F &&f) {
  try {
    f();
  } catch (const std::exception &e) {
    NoteSwallowed("Tzu_Man.UpdateFollowers", e);
    // A follower's failure never stops its owner.
  }
}

} // namespace

// The point is worked out afresh from the step's start and its elapsed time, not added up frame by
// frame, so frame rate does not change the pace. The distance covered is v * t / 2000: speed 100
// for 1000 ms gives 50 pixels. Start and end must differ, because the length d is a divisor; the
// callers handle a zero step themselves.
void Tzu_Man::StepPoint(int32_t sx, int32_t sy, int32_t ex, int32_t ey, int32_t v, uint32_t t, int32_t &nx,
                        int32_t &ny) {
  const int32_t dx = ex - sx, dy = ey - sy;
  const float d =
      std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy));
  // dx x v in 32 bits, times t in 64 bits; divided and added in floating
  // point, kept as single-precision values.
  const double denominator = static_cast<double>(d) * 2000.0;
  const int64_t px = static_cast<int64_t>(dx * v) * t, py = static_cast<int64_t>(dy * v) * t;
  const float fx = static_cast<float>(sx + static_cast<double>(px) / denominator);
  const float fy = static_cast<float>(sy + static_cast<double>(py) / denominator);
  nx = static_cast<int32_t>(Trunc(fx));
  ny = static_cast<int32_t>(Trunc(fy));
  // Keeps x + y even by moving one pixel right: (10, 5) becomes (11, 5).
  if (((nx + ny) & 1) != 0)
    ++nx;
  // Clamping comes after the parity nudge, so the end point is met exactly even when its own sum
  // is odd. The arrival tests compare for equality and rely on this.
  nx = ex >= sx ? std::min(nx, ex) : std::max(nx, ex);
  ny = ey >= sy ? std::min(ny, ey) : std::max(ny, ey);
}

// Asking for the kind already shown changes nothing. A new walk order given in mid-walk therefore
// keeps the running frame instead of starting the stride again.
void Tzu_Man::SetAnimation(uint8_t kind, uint8_t frame, uint8_t frameCount, uint16_t frameTime) {
  if (kind == Anim)
    return;
  Anim = kind;
  Frame = frame;
  FrameCount = frameCount;
  FrameTime = frameTime;
}

// Levels below 3 share speed 20; from there each level adds 14, so level 3 gives 22 and level 5
// gives 50. The walk frame time shrinks as speed grows but is capped at 100 ms: speed 260 gives
// 100, speed 274 gives 94.
void Tzu_Man::SetSpeedLevel(uint8_t level) {
  Speed = level < 3 ? 20 : level * 14 - 20;
  WalkFrameTime = std::min<uint32_t>(26000 / static_cast<uint32_t>(Speed), 100);
  if (Rav_ChildManager)
    Rav_ChildManager->SetChildSpeed(RoleId, Speed);
}

int32_t Tzu_Man::GetTeamSpeed() {
  int32_t v = Speed;
  // A party walks at the pace of its slowest character.
  if (Team) {
    if (Team->Leader)
      v = std::min(v, Team->Leader->Speed);
    for (int32_t i = 0; i < Team->Count && i < Tzu_Group::kMaxMembers; ++i)
      if (const Tzu_Man *m = Team->Members[static_cast<size_t>(i)])
        v = std::min(v, m->Speed);
  }
  // Update asks for this speed each frame, so the child is told only when the value differs from
  // the one last recorded.
  if (HasChild && v != TeamSpeedSent) {
    if (Rav_ChildManager)
      Rav_ChildManager->SetChildSpeed(RoleId, v);
    TeamSpeedSent = v;
  }
  return v;
}

// Position, destination and step start are made equal, which leaves no step pending, and the
// standing animation is set.
void Tzu_Man::PlaceAt(int32_t x, int32_t y, uint8_t facing) {
  X = DestX = StepStartX = x;
  Y = DestY = StepStartY = y;
  StepStartTime = zu_NowTime;
  SetAnimation(0, 0, 8, 100);
  Facing = facing;
}

// The direction is worked out while X and Y still hold the old place; PlaceAt then overwrites
// them.
void Tzu_Man::MoveTo(int32_t x, int32_t y) { PlaceAt(x, y, DirectionOfStep(X, Y, x, y)); }

void Tzu_Man::SetDeckTarget(int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
  // The facing must be taken before DeckX and DeckY are overwritten below, or it would be the
  // direction of a zero step.
  Facing = DirectionOfStep(DeckX, DeckY, x, y);
  DeckX = x;
  DeckY = y;
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  SetAnimation(0, 0, 8, 100);
}

// Facing is handed on to the child, so callers set it first, as WalkFrom does. With petAlways set,
// even a pet that is out gets the order. A ridden horse gets none, since it is placed with its
// rider.
void Tzu_Man::TellFollowers(int32_t x, int32_t y, bool petAlways) {
  if (HasChild && Rav_ChildManager) {
    if (IsOwn())
      Rav_ChildManager->FollowParent(x, y, Facing);
    else
      Rav_ChildManager->FollowStep(ChildIdOf(RoleId), x, y, Facing);
  }
  for (Tzu_Car *car : {EscortCart.get(), Mercenary.get(), ExtraFollower.get(), FigureFollower.get()})
    if (car)
      car->WalkAfter(x, y);
  if (Pet) {
    // A pet out on an outing or at work roams by itself.
    if (petAlways || Pet->Out == 0)
      Pet->FollowTo(x, y);
  }
  if (Horse && !Riding)
    Horse->FollowTo(x, y);
}

// Sets up a step that Update or UpdateAboard then carries out. Only the start, end and clock are
// written; the current position is left alone, which lets map and deck walks share it.
void Tzu_Man::WalkFrom(int32_t sx, int32_t sy, int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
  StepStartX = sx;
  StepStartY = sy;
  StepStartTime = zu_NowTime;
  SetAnimation(1, 0, 8, 100);
  Facing = DirectionOfStep(sx, sy, x, y);
}

void Tzu_Man::WalkTo(int32_t x, int32_t y) {
  WalkFrom(X, Y, x, y);
  TellFollowers(x, y, false);
}

// Moves the figure half of the way to the reported position before it walks on, which softens the
// correction: at X 100 with 110 reported, the walk starts from 105. Because the halving is
// unsigned, the sum must not be negative.
void Tzu_Man::WalkWithCorrection(int32_t rx, int32_t ry, int32_t x, int32_t y) {
  // The sums are taken as unsigned 32-bit values.
  X = static_cast<int32_t>((static_cast<uint32_t>(X) + static_cast<uint32_t>(rx)) / 2);
  Y = static_cast<int32_t>((static_cast<uint32_t>(Y) + static_cast<uint32_t>(ry)) / 2);
  WalkFrom(X, Y, x, y);
  TellFollowers(x, y, true);
}

// Walks in deck coordinates, so X and Y stay untouched. Of the followers, only the player's own
// child is told.
void Tzu_Man::WalkDeckTo(int32_t x, int32_t y) {
  WalkFrom(DeckX, DeckY, x, y);
  if (IsOwn() && HasChild && Rav_ChildManager)
    Rav_ChildManager->FollowOnDeck(x, y, Facing);
}

// Ends the step where the figure stands. For the player's own character it also settles the final
// standing place and reports it, and after that the followers are halted.
void Tzu_Man::StopWalking() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = zu_NowTime;
  SetAnimation(0, 0, 8, 100);
  if (IsOwn()) {
    const int32_t kind = WorldSceneKind();
    if (zu_MapCtrl) {
      if (kind == 0)
        zu_MapCtrl->MoveOffBlockedCell(X, Y);
      else if (kind == 6 || kind == 8)
        zu_MapCtrl->MoveOffBlockedDiamondCell(X, Y);
    }
    if (kind == 1 && WorldLinks().findFreeScenePosition)
      WorldLinks().findFreeScenePosition(X, Y);
    // The calls above may have shifted X and Y off a blocked place, so destination and step start
    // are copied again. Otherwise they would still name the old spot.
    DestX = StepStartX = X;
    DestY = StepStartY = Y;
    if (zu_ManManager)
      zu_ManManager->PathWalkState = -1;
    // Sent after the correction, so the reported place is the one finally taken. The members'
    // message carries 16-bit coordinates, hence the clamp to 0..65535.
    if (!ShipViewActive() && WorldLinks().sendStandPosition)
      WorldLinks().sendStandPosition(X, Y, Facing);
    // A party leader's members stand around it.
    if (IsTeamLeader && zu_GroupManager && zu_GroupManager->OwnGroup)
      zu_GroupManager->OwnGroup->SendMembersStand(static_cast<uint16_t>(std::clamp(X, 0, 65535)),
                                                  static_cast<uint16_t>(std::clamp(Y, 0, 65535)), Facing);
  }
  if (EscortCart)
    EscortCart->Stop();
  if (Mercenary)
    Mercenary->Stop();
  if (Pet)
    Pet->Stop();
  if (Horse && !Riding)
    Horse->Halt();
}

// Moves the step's start to the current point and pushes its start time forward by the time that
// stretch took, so the walk goes on without a leap. At speed 100, 50 covered pixels account for 50
// * 2000 / 100 = 1000 ms. Speed must still be the value the step was walked with, or the leftover
// time is wrong.
void Tzu_Man::ReanchorStep() {
  if (Anim != 1)
    return;
  const int32_t dx = X - StepStartX, dy = Y - StepStartY;
  if (std::abs(dx) > 10000 || std::abs(dy) > 10000) {
    StepStartTime = zu_NowTime;
  } else {
    const double covered = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) * 2000.0 / Speed;
    const auto ms = static_cast<uint32_t>(Trunc(covered));
    // Keeps the start time from moving past the present when the covered distance is worth more
    // time than has elapsed.
    if (ms >= TicksBetween(StepStartTime, zu_NowTime))
      StepStartTime = zu_NowTime;
    else
      StepStartTime += ms;
  }
  StepStartX = X;
  StepStartY = Y;
}

// The child leaps after its parent only when StartLeap accepts the leap.
void Tzu_Man::Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (StartLeap(*this, x0, y0, x1, y1) && Rav_ChildManager)
    Rav_ChildManager->FollowLeap(RoleId, x1, y1);
}

// Each follower has a guard of its own, so a cart that throws does not keep the pet or the horse
// from stepping.
void Tzu_Man::UpdateFollowers() {
  for (Tzu_Car *car : {EscortCart.get(), Mercenary.get(), ExtraFollower.get(), FigureFollower.get()})
    if (car)
      Guard([car] { car->Update(); });
  if (Pet)
    Guard([this] { Pet->Update(); });
  if (Horse)
    Guard([this] { Horse->Update(); });
}

void Tzu_Man::Update() {
  ManUpdateSkillLeap(*this);
  AdvanceFigureFrame(*this, FigureFrameLimit(*this));

  // Asked for before the animation is looked at, so a child learns of a changed party pace even
  // while its parent stands.
  const int32_t v = GetTeamSpeed();
  const uint32_t t = TicksBetween(StepStartTime, zu_NowTime);
  const bool own = IsOwn();
  if (Anim == 1) {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    // A zero step has to end here, since StepPoint divides by the step's length.
    if (dx == 0 && dy == 0) {
      Anim = 0;
      return;
    }
    // A jump lands at once and counts as a flat 1000 for the player's own walked distance,
    // whatever its real length.
    if (OutsideJump(dx, dy)) {
      X = DestX;
      Y = DestY;
      Anim = 0;
      if (own)
        AddOwnWalkedDistance(1000.0f);
      return;
    }
    const int32_t oldX = X, oldY = Y;
    int32_t nx = 0, ny = 0;
    StepPoint(StepStartX, StepStartY, DestX, DestY, v, t, nx, ny);
    // A computed point behind the figure is ignored, so it does not slide back. From x 0 at speed
    // 100 it reaches 50 after 1000 ms; if the party pace then drops to 50, the point at 1100 ms is
    // only about 27, and X holds at 50 until the computed point catches up.
    if (DestX < X) {
      if (nx < X)
        X = nx;
    } else if (nx >= X) {
      X = nx;
    }
    if (DestY < Y) {
      if (ny < Y)
        Y = ny;
    } else if (ny >= Y) {
      Y = ny;
    }
    if (own && OwnRaceFlag() && zu_MapCtrl)
      zu_MapCtrl->CenterOn(X, Y);
    if (!own && !OwnIsGameMaster()) {
      const int32_t kind = WorldSceneKind();
      if (kind == 0 || kind == 1) {
        const int32_t c = kind == 0 ? 16 : 20;
        const auto blocked = kind == 0 ? IsCellBlocked16 : IsCellBlocked20;
        // A figure that enters a blocked cell goes back to its last point if the destination is
        // blocked too; otherwise it is put straight on the destination. StopWalking then ends the
        // step in both cases.
        if (blocked(X / c, Y / c)) {
          if (blocked(DestX / c, DestY / c)) {
            X = oldX;
            Y = oldY;
          } else {
            X = DestX;
            Y = DestY;
          }
          StopWalking();
        }
      }
    }
    if (X == DestX && Y == DestY)
      Anim = 0;
    if (own) {
      // Measured from the position before this frame, so it counts pixels really moved, not the
      // length of the step.
      const float mx = static_cast<float>(X - oldX), my = static_cast<float>(Y - oldY);
      AddOwnWalkedDistance(std::sqrt(mx * mx + my * my));
    }
  } else if (Anim == 4) {
    const float tf = static_cast<float>(t);
    const float gx = LeapX0 + tf * LeapVX / 5, gy = LeapY0 + tf * LeapVY / 5;
    // Height runs downward, so the figure is in the air while gz is at or below 0. Time counts in
    // units of 5 ms: with LeapZ0 at 0 and LeapVZ at -1, the curve returns to 0 after 250 units, or
    // 1250 ms. Past that, the figure is set exactly on the destination.
    const float gz = tf * 0.004f * tf / 25 + tf * LeapVZ / 5 + LeapZ0;
    if (gz <= 0) {
      const TMapPoint p = ProjectToMap(gx, gy, gz);
      X = static_cast<int32_t>(Trunc(p.x));
      Y = static_cast<int32_t>(Trunc(p.y));
      if (((X + Y) & 1) != 0)
        ++X;
    } else {
      X = DestX;
      Y = DestY;
      Anim = 0;
    }
  } else if (Anim == 6 && LiftActive) {
    UpdateLift(t);
  }

  if (BubbleShown && TicksBetween(BubbleShownAt, zu_NowTime) > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
  UpdateFollowers();
  // A renewing light restarts its clock when the time runs out; any other kind goes dark.
  if (own && LightKind != 0 && TicksBetween(LightStartedAt, zu_NowTime) > LightDuration) {
    if (OwnHasRenewingLight())
      LightStartedAt = zu_NowTime;
    else
      LightKind = 0;
  }
}

// The counterpart of Update for a figure on a deck. It moves DeckX and DeckY with the same step
// arithmetic and does not step the followers.
void Tzu_Man::UpdateAboard() {
  uint32_t limit = FrameTime;
  if (Anim == 0)
    limit = FrameTime + 50u;
  else if (Anim == 1)
    limit = WalkFrameTime;
  AdvanceFigureFrame(*this, limit);
  const uint32_t t = TicksBetween(StepStartTime, zu_NowTime);
  if (Anim == 1) {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    const int32_t oldX = DeckX, oldY = DeckY;
    if (dx == 0 && dy == 0) {
      Anim = 0;
    } else if (OutsideJump(dx, dy)) {
      DeckX = DestX;
      DeckY = DestY;
    } else {
      int32_t nx = 0, ny = 0;
      StepPoint(StepStartX, StepStartY, DestX, DestY, GetTeamSpeed(), t, nx, ny);
      // The same rule as on the map, in one expression: the deck position changes only if the new
      // point does not lie behind it.
      if (DestX < DeckX ? nx < DeckX : nx >= DeckX)
        DeckX = nx;
      if (DestY < DeckY ? ny < DeckY : ny >= DeckY)
        DeckY = ny;
    }
    if (DeckX == DestX && DeckY == DestY)
      Anim = 0;
    if (IsOwn()) {
      const float mx = static_cast<float>(DeckX - oldX), my = static_cast<float>(DeckY - oldY);
      AddOwnWalkedDistance(std::sqrt(mx * mx + my * my));
    }
  } else if (Anim == 6 && LiftActive) {
    UpdateLift(t);
  }
  if (BubbleShown && TicksBetween(BubbleShownAt, zu_NowTime) > 2000) {
    BubbleShown = 0;
    BubbleText.clear();
  }
}

// Flies the figure round eight points, rising by 2 each time one is reached, until landing is
// flagged; then it waits to touch down. Through the references the same code moves either the deck
// or the map position.
void Tzu_Man::UpdateLift(uint32_t t) {
  int32_t &px = Aboard ? DeckX : X;
  int32_t &py = Aboard ? DeckY : Y;
  const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
  const bool zeroStep = dx == 0 && dy == 0;
  if (!zeroStep) {
    if (OutsideJump(dx, dy)) {
      px = DestX;
      py = DestY;
    } else {
      StepPoint(StepStartX, StepStartY, DestX, DestY, LiftSpeed, t, px, py);
    }
  }
  const bool arrived = px == DestX && py == DestY;
  if (zeroStep || (arrived && LiftLanding == 0)) {
    StepStartX = px;
    StepStartY = py;
    StepStartTime = zu_NowTime;
    LiftPoint = static_cast<uint8_t>((LiftPoint + 1) % 8);
    const int32_t kind = WorldSceneKind();
    int32_t cap = 255;
    if (kind == 0 || kind == 8)
      cap = 70;
    else if (kind == 1 || kind == 6)
      cap = 90;
    // At cap 70, height 68 rises to 70 without counting as passed; the next round does count and
    // the height stays at 70. The cap never exceeds 255, so the height fits its byte.
    const bool passed = LiftHeight + 2 > cap;
    LiftHeight = static_cast<uint8_t>(std::min(LiftHeight + 2, cap));
    if (zeroStep) {
      if (passed)
        LiftSpeed = 100;
    } else if (kind == 0 || kind == 8) {
      // Speed changes only at these exact heights and is kept at the others, so the climb runs
      // faster low down and slower near the cap.
      LiftSpeed = LiftHeight == 20 ? 205 : LiftHeight == 40 ? 160 : LiftHeight == 70 ? 100 : LiftSpeed;
    } else if (kind == 1 || kind == 6) {
      LiftSpeed = LiftHeight == 30 ? 205 : LiftHeight == 60 ? 160 : LiftHeight == 90 ? 100 : LiftSpeed;
    }
    // The height is subtracted from the point's y, so the circle drifts up the screen as the
    // figure climbs. Facing is the point number turned by half a circle: point 6 gives (6 + 4) % 8
    // = 2.
    DestX = LiftPoints[LiftPoint].x;
    DestY = LiftPoints[LiftPoint].y - LiftHeight;
    Facing = static_cast<uint8_t>((LiftPoint + 4) % 8);
    return;
  }
  if (arrived && LiftLanding) {
    EffectBits = static_cast<uint8_t>(EffectBits & ~2u);
    Anim = 0;
    LiftActive = 0;
    const bool own = IsOwn();
    // Another player's figure is only marked here, because removing it now would destroy the
    // object whose method is running.
    if (LiftSpeed != 100 || !own) {
      if (!own)
        PendingRemoval = 1; // the manager removes it after this frame's step
      if (own && zu_Role)
        zu_Role->SetAttribute((GetShape() & 0x80) ? 26 : 22, 0);
    }
    if (LiftSpeed == 100 && own && zu_MsgSender)
      zu_MsgSender->SendCategory163Command(11, std::string());
    if (own && zu_Cursor)
      zu_Cursor->Reset();
  }
}

// Turns elapsed time into the end of the flight. LiftDuration is in seconds: with 10, the figure
// speeds up to 255 from 6500 ms and starts landing at 10000 ms. The product is taken in 64 bits so
// that it cannot overflow.
void Tzu_Man::ApplyLiftLanding() {
  if (!LiftActive || LiftPictures != 1)
    return;
  const uint32_t elapsed = TicksBetween(LiftStartedAt, zu_NowTime);
  const int64_t length = static_cast<int64_t>(LiftDuration) * 1000;
  if (!LiftLanding && elapsed + 3500 >= length)
    LiftSpeed = 255;
  if (!LiftLanding && elapsed >= length) {
    LiftLanding = 1;
    const int32_t px = Aboard ? DeckX : X, py = Aboard ? DeckY : Y;
    StepStartX = px;
    StepStartY = py;
    // The landing step leads straight down by the height still held: from y 300 at height 70 the
    // goal is 370.
    DestX = px;
    DestY = py + LiftHeight;
    LiftSpeed = 100;
  }
  if (LiftLanding) {
    const int32_t py = Aboard ? DeckY : Y;
    // During the landing the height is the distance left to the goal, so it sinks together with
    // the step: at y 340 of the way to 370 it is 30.
    LiftHeight = static_cast<uint8_t>(std::clamp(DestY - py, 0, 255));
  }
}

} // namespace zu
