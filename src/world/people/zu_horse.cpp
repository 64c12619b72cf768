/*
 * Runs a rider's horse: how it follows, comes when called, carries its rider and is drawn. State
 * picks the behaviour: 0 stands, 1 walks to a place behind the rider, 2 comes to the rider to be
 * mounted, 3 copies the rider's position. FollowTo, CallToRider and Halt set up destination, step
 * start and start time, and Update then moves the horse along that line by the time elapsed.
 * Mounting and dismounting are requests to the message sender; the rider's Riding flag is read
 * here but not set. The drawing methods subtract the view's origin from map coordinates.
 */
#include "world/people/zu_horse.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {
void Forget(TObject *o) {
  ForgetWorldObject(o);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(o);
}
} // namespace

Tzu_Horse::~Tzu_Horse() { Forget(this); }

namespace {

// The horse kinds: name, life span (game quarters), satiety maximum, rating
// and figure.
struct THorseKind {
  const char *name;
  int32_t lifeSpan;
  int32_t satietyMax;
  int32_t rating;
  int32_t figure;
};
constexpr std::array<THorseKind, 6> kHorseKinds{{{"汗血宝马", 34560, 1400, 55, 20581},
                                                 {"流云马", 51840, 800, 50, 20582},
                                                 {"乌孙马", 69120, 1000, 45, 20583},
                                                 {"黄鬃马", 86400, 1200, 35, 20584},
                                                 {"飞影马", 20000000, 1400, 40, 20585},
                                                 {"大宛马", 103680, 1600, 30, 20586}}};

void LabelText(int32_t x, int32_t y, uint16_t colour, int32_t width, const std::string &text) {
  if (TextRenderer && ScenePicture && !text.empty())
    TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, width, 15, text, *ScenePicture, true);
}

// A filled bar from (x1, y1) to (x2, y2), clipped to the scene picture.
void LabelBar(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
  if (ScenePicture)
    ScenePicture->FillRect(x1, y1, x2, y2, colour);
}

} // namespace

// Must agree with the figure column of kHorseKinds, which rises by one per kind: kind 3 gives
// 20584.
int32_t Tzu_Horse::FigureOfKind(uint8_t kind) { return kind <= 5 ? 20581 + kind : 0; }

int32_t Tzu_Horse::LifeSpanOfKind(int32_t kind) {
  return kind >= 0 && kind <= 5 ? kHorseKinds[static_cast<size_t>(kind)].lifeSpan : 0;
}

std::string Tzu_Horse::NameOfKind(int32_t kind) {
  return kind >= 0 && kind <= 5 ? kHorseKinds[static_cast<size_t>(kind)].name : std::string();
}

// An unknown kind sets FigureId to 0 but keeps the old name, rating and satiety. A known one also
// fills Food to its maximum.
void Tzu_Horse::SetKind(uint8_t kind) {
  Kind = kind;
  FigureId = FigureOfKind(kind);
  if (kind > 5)
    return;
  const THorseKind &k = kHorseKinds[kind];
  Name = k.name;
  Rating = k.rating;
  Food = static_cast<uint16_t>(k.satietyMax);
  SatietyMax = k.satietyMax;
}

void Tzu_Horse::PlaceAt(int32_t x, int32_t y) {
  X = DestX = StepStartX = x;
  Y = DestY = StepStartY = y;
}

bool Tzu_Horse::RiderIsOwn() const { return Owner && zu_ManManager && Owner == zu_ManManager->OwnMan; }

void Tzu_Horse::Halt() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = zu_NowTime;
  State = 0;
}

// ArrivalSent is cleared so that this call can lead to one mount request when the horse arrives.
// Without an owner the old destination stays.
void Tzu_Horse::CallToRider() {
  if (Owner) {
    DestX = Owner->GetX();
    DestY = Owner->GetY();
  }
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  State = 2;
  ArrivalSent = 0;
}

void Tzu_Horse::RequestDismount() {
  if (zu_MsgSender)
    zu_MsgSender->SendHorseMount(2);
}

void Tzu_Horse::OpenRenameWindow() {
  if (RiderIsOwn() && WorldLinks().openHorseNameWindow)
    WorldLinks().openHorseNameWindow();
}

// The order of the tests matters: the team test comes first and so blocks dismounting as well as
// mounting, while the valuable escort is looked at after the dismount branch and blocks mounting
// alone.
void Tzu_Horse::ToggleRide() {
  if (!RiderIsOwn())
    return;
  if (Owner->Team) {
    PrintSystemLine("组队不可骑马", 0);
    return;
  }
  if (Owner->Riding) {
    RequestDismount();
    return;
  }
  if (Owner->EscortCart && Owner->EscortCart->IsValuableEscort()) {
    PrintSystemLine("保贵重镖无法骑马", 0);
    return;
  }
  CallToRider();
}

void Tzu_Horse::FollowTo(int32_t x, int32_t y) {
  const int32_t kind = WorldSceneKind();
  // The horse counts itself among the rider's followers and takes the last
  // place.
  int32_t c = 1;
  if (Owner)
    c = (Owner->EscortCart ? 1 : 0) + (Owner->Mercenary ? 1 : 0) + (Owner->ExtraFollower ? 1 : 0) + 1;
  int32_t dx = 0, dy = 0;
  Tzu_Car::FormationOffset(kind, Owner ? Owner->Facing : 0, c, c - 1, dx, dy);
  int32_t tx = 0, ty = 0;
  // Fills local values because it may throw ERangeError; the step in progress is then left as it
  // was.
  Tzu_Car::FollowerDestination(kind, x, y, dx, dy, X, Y, "horse", tx, ty);
  DestX = tx;
  DestY = ty;
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  Facing = DirectionOfStep(X, Y, DestX, DestY);
  State = 1;
}

// The way covered is d * speed * elapsed / (dist * 2000), so speed / 2000 is the pace in pixels
// per millisecond: at speed 120 over 100 pixels along x, 1000 ms give 60 pixels. The destination
// must differ from the step start, or dist is 0 and the division gives no number; Update tests
// this before both calls.
void Tzu_Horse::StepToward(int32_t speed) {
  const int64_t dx = DestX - StepStartX, dy = DestY - StepStartY;
  const int64_t elapsed = TicksBetween(StepStartTime, zu_NowTime);
  const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  const double denominator = static_cast<double>(dist) * 2000.0;
  // The start plus the way covered, truncated toward zero as a whole (cutting
  // the way alone would hold a horse going toward smaller coordinates one
  // pixel short); held at the destination before it becomes a coordinate (a
  // long wait must not overflow it).
  const auto along = [&](int64_t d, int32_t start, int32_t dest) {
    const double p = std::trunc(start + static_cast<double>(d * speed * elapsed) / denominator);
    return static_cast<int32_t>(std::clamp<double>(p, std::min(start, dest) - 1.0, std::max(start, dest) + 1.0));
  };
  int32_t px = along(dx, StepStartX, DestX);
  int32_t py = along(dy, StepStartY, DestY);
  // Makes x + y even, so (101, 50) becomes (102, 50). The limits below come afterwards and win at
  // the destination.
  if (((px + py) & 1) != 0)
    ++px;
  px = DestX >= StepStartX ? std::min(px, DestX) : std::max(px, DestX);
  py = DestY >= StepStartY ? std::min(py, DestY) : std::max(py, DestY);
  // Never step back: a coordinate that would go back starts the step again
  // from where the horse stands.
  const auto rebase = [this] {
    StepStartX = X;
    StepStartY = Y;
    StepStartTime = zu_NowTime;
  };
  if (X <= DestX ? px >= X : px < X)
    X = px;
  else
    rebase();
  if (Y <= DestY ? py >= Y : py < Y)
    Y = py;
  else
    rebase();
}

void Tzu_Horse::Update() {
  const uint32_t now = zu_NowTime;
  const int32_t riderSpeed = Owner ? Owner->GetTeamSpeed() : 0;
  const int32_t speed = riderSpeed + 20;
  uint32_t period = FrameTime;
  if (State == 1) {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    // Also keeps StepToward from a distance of 0.
    if (dx == 0 && dy == 0) {
      State = 0;
      return;
    }
    // Too far to walk: a difference of 3000 on an axis jumps straight to the destination, 2999 is
    // still walked.
    if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      X = DestX;
      Y = DestY;
      State = 0;
      return;
    }
    StepToward(speed);
    if (X == DestX && Y == DestY)
      State = 0;
    // Ties the animation to the speed: at 130 a frame stands 200 ms.
    period = static_cast<uint32_t>(26000 / speed);
  } else if (State == 2) {
    if (DestX != StepStartX || DestY != StepStartY)
      StepToward(speed);
    if (X == DestX && Y == DestY) {
      // The next step must begin here and now, or a destination set below would be measured from
      // the old start and time.
      StepStartX = X;
      StepStartY = Y;
      StepStartTime = now;
      if (Owner && Owner->GetX() == X && Owner->GetY() == Y) {
        // The horse stays in state 2 after arriving, so without this flag a request would go out
        // on each update.
        if (ArrivalSent == 0) {
          ArrivalSent = 1;
          if (zu_MsgSender)
            zu_MsgSender->SendHorseMount(1);
        }
      } else if (Owner) {
        // The rider moved on: the horse goes after it.
        DestX = Owner->Anim == 1 ? Owner->DestX : Owner->GetX();
        DestY = Owner->Anim == 1 ? Owner->DestY : Owner->GetY();
      }
    }
  } else if (State == 3 && Owner) {
    X = Owner->GetX();
    Y = Owner->GetY();
    Facing = Owner->Facing;
    if (Owner->Anim == 1 && riderSpeed > 0)
      period = static_cast<uint32_t>(26000 / riderSpeed);
  }
  if (FrameTime != 0 && TicksBetween(LastFrameTime, now) > period) {
    LastFrameTime = now;
    if (++Frame >= FrameCount)
      Frame = 0;
  }
  if (TextShown && TicksBetween(TextStart, now) > 2000) {
    TextShown = 0;
    Text.clear();
  }
}

void Tzu_Horse::Draw(int32_t vx, int32_t vy) {
  if (!Owner || Owner->State() == 10 || Owner->VehicleNo != 0 || Owner->InVehicle != 0)
    return;
  const bool riderWalks = Owner->Anim == 1;
  const int32_t action = State == 0 ? 2 : State == 3 ? (riderWalks ? 1 : 2) : 1;
  if (WorldSceneKind() != 0)
    return;
  const uint8_t shape = Owner->GetShape();
  const bool figureRider = (shape >= 20 && shape <= 25) || (shape >= 146 && shape <= 151);
  if (zu_ManManager && zu_ManManager->IndexOfId(Owner->RoleId) != -1 && figureRider && Owner->Riding)
    return;
  if (mainrole && ScenePicture)
    mainrole->DrawFigureReduced(X - vx, Y - vy, this, FigureId, action, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
}

// Keeps the label off the rider's plate. With the rider's feet at 300 in the picture the plate
// spans 182 to 236: a horse at 310 would have its label at 192 and gets 238, while the own horse
// at 300 gets 182 - 2 - 75 = 105. Without an overlap the label stays put.
int32_t Tzu_Horse::LabelTop(int32_t vx, int32_t vy) const {
  const int32_t top = Y - vy - 118;
  if (!Owner)
    return top;
  // The label: the name, and for the own horse its attack, life bar,
  // satiety bar and figures (75 rows, 68 pixels at the widest).
  const bool own = RiderIsOwn();
  const int32_t left = X - vx - 4 * static_cast<int32_t>(Name.size());
  const int32_t width = std::max(6 * static_cast<int32_t>(Name.size()), own ? 68 : 0);
  // 75 is the sum of DrawLabel's line steps, 20 + 20 + 16 + 4, plus 15 for the last text; change
  // both together.
  const int32_t height = own ? 75 : 15;
  // The rider's plate: its lines start 118 pixels over his feet, 40 left of
  // them, and its name line ends 64 over them.
  const int32_t plateLeft = Owner->X - vx - 40, plateTop = Owner->Y - vy - 118;
  const int32_t plateRight = plateLeft + 100, plateBottom = Owner->Y - vy - 64;
  if (left >= plateRight || left + width <= plateLeft || top >= plateBottom || top + height <= plateTop)
    return top;
  return Y > Owner->Y ? plateBottom + 2 : plateTop - 2 - height;
}

void Tzu_Horse::DrawLabel(int32_t vx, int32_t vy) {
  const int32_t lx = X - vx - 4 * static_cast<int32_t>(Name.size());
  int32_t y = LabelTop(vx, vy);
  LabelText(lx, y, 0xFFE0, 200, Name);
  y += 20;
  if (!RiderIsOwn() || !zu_Role)
    return;
  LabelText(lx, y, 0xFFFF, 200, "攻" + std::to_string(zu_Role->HorseAttack));
  y += 20;
  LabelText(lx, y, 0x07FF, 200, "Lf");
  int64_t life = 0;
  // HorseKind counts from 1, so 5 is index 4 of the kind table; its bar is held full at 50.
  if (zu_Role->HorseKind == 5) {
    life = 50;
  } else if (const int32_t span = LifeSpanOfKind(zu_Role->HorseKind - 1); span > 0) {
    // A full life is 50 pixels: 17280 left of a span of 34560 draws 25.
    life = static_cast<int64_t>(zu_Role->HorseStamina) * 50 / span;
  }
  LabelBar(lx + 18, y + 6, lx + 18 + static_cast<int32_t>(std::clamp<int64_t>(life, 0, 800)), y + 9, 0x07FF);
  y += 16;
  // Also on a scale of 50: 700 of 1400 gives 25, which is above 17 but not above 33 and takes
  // 0xFFE0.
  const int32_t satiety = SatietyMax > 0 ? Food * 50 / SatietyMax : 0;
  const uint16_t colour = satiety > 33 ? 0x07E0 : satiety > 17 ? 0xFFE0 : 0xF800;
  LabelBar(lx, y, lx + std::clamp(satiety, 0, 800), y + 3, colour);
  y += 4;
  LabelText(lx, y, 0xFC00, 300, std::to_string(Food) + "/" + std::to_string(SatietyMax));
}

} // namespace zu
