/*
 * Flies projectiles from launch to landing, plays the animated impact effects and runs timed
 * progress bars, with zu_NowTime as the clock for them. A shot's constructor fixes speed, gravity
 * and path; repeated calls of Advance then derive its position from the time since launch, test
 * for landing, send the report through Land and ask a manager to remove it. Effects advance inside
 * their own draw calls and mark themselves finished. Drawing goes to ScenePicture with the view
 * position subtracted, and is skipped while there is no such picture.
 */
#include "features/sea/trav_ammunition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "world/map/zu_mapctrl.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr double kShotPi = 3.14159265358979;

// pic1 holds the projectile's frames side by side, each width pixels wide, in the band of rows
// from top to bottom. pic2 is a second picture for the shadow; where it is null, the shadow comes
// from pic1.
struct TShotKindRow {
  const char *pic1;
  const char *pic2;
  uint16_t top, bottom;
  int32_t width;
};

// An unknown kind throws, which makes the constructor fail before a shot exists. Kinds 7 to 10 get
// a band of no height, and Draw has no branch for them.
TShotKindRow ShotKindRow(int32_t kind) {
  switch (kind) {
  case 1:
  case 13:
    return {"seaf64", nullptr, 85, 102, 21};
  case 2:
    return {"seaf64", nullptr, 34, 51, 21};
  case 3:
    return {"seaf64", nullptr, 102, 119, 21};
  case 4:
    return {"seaf64", nullptr, 68, 85, 21};
  case 5:
    return {"seaf64", nullptr, 0, 17, 21};
  case 6:
    return {"seaf64", nullptr, 17, 34, 21};
  case 7:
  case 8:
  case 9:
  case 10:
    return {"seaf64", nullptr, 0, 0, 21};
  case 11:
    return {"snowball", "seaf64", 0, 17, 21};
  case 12:
    return {"year9201", "year9202", 0, 36, 36};
  case 21:
    return {"year_Thi", "year9202", 0, 36, 36};
  default:
    throw ERangeError("projectile kind " + std::to_string(kind));
  }
}

int32_t PictureIndex(const char *name) { return name && zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }

// Gives the starting speed, which ChooseSpeed or ChooseFacilitySpeed may replace. The class is
// clamped to 1 to 4, so class 5 reads the last column. Facing 3 with class 2 gives row 2, column
// 1: 540.
int32_t DefaultSpeed(int32_t facing, int32_t shooterClass) {
  static constexpr int32_t kRows[4][4] = {
      {500, 570, 640, 740}, {500, 530, 600, 700}, {480, 540, 610, 710}, {480, 550, 620, 720}};
  const int32_t row = facing == 1 || facing == 7 ? 0 : facing == 4 ? 1 : (facing == 3 || facing == 5 ? 2 : 3);
  const int32_t c = std::clamp(shooterClass, 1, 4) - 1;
  return kRows[row][c];
}

// [group][class - 1][band] = speed, gravity; group 0: facings 0 and 4, 1:
// odd facings, 2: facings 2 and 6.
constexpr int32_t kBandSpeed[3][3][4] = {{{420, 440, 460, 480}, {410, 440, 470, 500}, {450, 500, 550, 600}},
                                         {{390, 410, 430, 450}, {430, 450, 480, 510}, {430, 480, 530, 580}},
                                         {{370, 390, 420, 450}, {430, 450, 490, 520}, {500, 550, 580, 600}}};
// Indexed by facing group and elevation band. The fifth column serves elevations outside 15 to 44,
// for which kBandSpeed has no entry and the default speed stays.
constexpr float kBandGravity[3][5] = {
    {900, 800, 730, 720, 680.8f}, {900, 800, 730, 720, 660.8f}, {1000, 900, 800, 750, 720}};

// Speeds of class 4 shots: one row for each of 12 bearing sectors, one column for each degree of
// elevation from 15 to 45. Sector 6 at 20 degrees is row 6, column 5: 580.
constexpr int16_t kShotSpeed[12][31] = {
    {840, 842, 844, 846, 848, 850, 852, 854, 856, 858, 860, 862, 864, 866, 868, 870,
     872, 874, 876, 878, 880, 882, 884, 886, 888, 890, 892, 894, 896, 898, 900},
    {680, 690, 700, 710, 720, 730, 740, 750, 760, 770, 780, 790, 800, 810, 820, 830,
     840, 850, 860, 870, 880, 890, 900, 913, 926, 939, 952, 965, 978, 991, 1020},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855,
     861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 625, 650, 675, 690, 720, 745, 775, 790, 805, 820, 830, 837, 843, 849, 855,
     861, 867, 873, 879, 885, 891, 897, 903, 909, 915, 921, 927, 942, 957, 972},
    {600, 620, 640, 660, 680, 695, 710, 725, 740, 755, 770,  785,  800,  815,  830, 845,
     860, 875, 890, 905, 920, 935, 950, 965, 980, 995, 1010, 1025, 1040, 1055, 1075},
    {600, 615, 630, 645, 660, 675, 690, 705, 720, 735,  750,  765,  780,  795,  815, 830,
     845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1035, 1060, 1100, 1120, 1140},
    {540, 548, 556, 564, 572, 580, 588, 596, 604, 612, 620, 628, 636, 644, 652, 660,
     668, 676, 684, 692, 700, 708, 716, 724, 732, 740, 748, 756, 764, 772, 780},
    {600, 610, 620, 635, 650, 665, 680, 695, 710, 725, 740,  755,  770,  785,  800, 815,
     830, 845, 860, 875, 890, 910, 930, 950, 970, 990, 1010, 1030, 1050, 1070, 1090},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 750,  770,  790,  810, 825,
     840, 855, 870, 885, 900, 915, 930, 945, 960, 975, 990, 1005, 1025, 1045, 1065},
    {580, 595, 610, 625, 640, 655, 670, 685, 700, 715, 730, 745, 760,  775,  790, 805,
     820, 835, 850, 865, 880, 895, 910, 925, 940, 955, 970, 985, 1000, 1015, 1020},
    {620, 635, 650, 665, 680, 695, 710, 725, 740, 755, 770, 785, 800, 815,  825, 835,
     845, 855, 865, 875, 885, 895, 905, 915, 930, 945, 960, 975, 990, 1005, 1020},
    {740, 750, 760, 770, 780, 790, 800, 810, 820, 830, 840,  850,  860,  870,  880, 890,
     900, 910, 920, 930, 940, 950, 960, 970, 980, 990, 1000, 1010, 1020, 1030, 1040}};

// Converts a screen point to plane coordinates, cutting fractions toward zero and dropping the
// third component.
void UnprojectTrunc(int32_t x, int32_t y, int32_t &ox, int32_t &oy) {
  float fx = 0, fy = 0, fz = 0;
  SeaUnprojectPoint(static_cast<float>(x), static_cast<float>(y), fx, fy, fz);
  ox = static_cast<int32_t>(fx);
  oy = static_cast<int32_t>(fy);
}

int32_t ShotViewX() { return zu_MapCtrl ? zu_MapCtrl->ViewX : 0; }
int32_t ShotViewY() { return zu_MapCtrl ? zu_MapCtrl->ViewY : 0; }

} // namespace

// Derives a number from 1 to 97 from the own role id; id 200 gives 200 % 97 + 1 = 7. The unsigned
// cast keeps a negative id within that range too. Land adds the number to both coordinates and
// sends it along.
uint8_t SeaReportMask() { return static_cast<uint8_t>((static_cast<uint32_t>(OwnRoleId()) % 97u) + 1u); }

// The order matters: SetSpriteRows reads Kind, the speed choice reads Facing, and the speed
// components need the final Speed. X and Y keep the start as passed in, even when the launch point
// is shifted further down.
TRav_Ammunition::TRav_Ammunition(int32_t kind, int32_t elevation, int32_t startX, int32_t startY, int32_t targetX,
                                 int32_t targetY, int32_t shooterClass) {
  const TShotKindRow row = ShotKindRow(kind);
  Kind = static_cast<uint8_t>(kind);
  ShooterClass = static_cast<uint8_t>(shooterClass);
  SetSpriteRows();
  Picture1 = PictureIndex(row.pic1);
  Picture2 = PictureIndex(row.pic2);
  FrameWidth = row.width;
  X = startX;
  Y = startY;
  TargetX = targetX;
  TargetY = targetY;
  int32_t facing = SeaFacingOfStep(startX, startY, targetX, targetY);
  // A class 4 shot leaves from a point shifted by its rough facing, and its finer sector is
  // measured from that shifted point. The sector replaces the facing and later picks the row of
  // kShotSpeed. Without a manager the rough facing stays.
  if (shooterClass == 4 && Rav_AmmuManager) {
    if (facing == 0) {
      startY -= 50;
    } else if (facing >= 1 && facing <= 3) {
      startX -= 30;
      startY -= 25;
    } else if (facing == 4) {
      startY += 10;
    } else {
      startX += 30;
      startY -= 25;
    }
    facing = TRav_AmmuManager::BearingSector(facing, startX, startY, targetX, targetY);
  }
  Facing = static_cast<uint8_t>(facing);
  Speed = DefaultSpeed(facing, shooterClass);
  SetLine(startX, startY, targetX, targetY);
  // Records on which side of the launch line the arc lies, using a point 10 pixels above the
  // target. From (0,0) to (100,0) the point (100,-10) gives +1000, so side 1; a shot to the left
  // gives 255. On a vertical line the point lies on the line itself, giving 7.
  CreationSide = SideOfLine(targetX, targetY - 10);
  if (shooterClass == 4)
    ChooseFacilitySpeed(elevation);
  else if (shooterClass >= 1 && shooterClass <= 3)
    ChooseSpeed(elevation, shooterClass);
  SpeedD = Speed;
  const double rad = elevation * kShotPi / 180.0;
  HSpeed = Speed * std::cos(rad);
  VSpeed = Speed * std::fabs(std::sin(rad));
  UnprojectTrunc(startX, startY, PlaneStartX, PlaneStartY);
  // Shots running straight up or down the screen get a target from the ballistic range, 2 * HSpeed
  // * VSpeed / Gravity, times a factor. With speed 440, elevation 30 and gravity 800 the range is
  // about 209.6; facing 0 takes 0.7 of it and aims 146 pixels above the start. This must come
  // before the target is unprojected, since flight uses the plane target.
  const double hv = 2.0 * HSpeed * VSpeed;
  if (Gravity != 0) {
    if (kind >= 1 && kind <= 10 && Facing == 4)
      TargetY = startY + static_cast<int32_t>(0.6 * hv / Gravity);
    else if (kind == 11 && Facing == 6)
      TargetY = startY + static_cast<int32_t>(1.1 * hv / Gravity);
    else if (kind >= 1 && kind <= 11 && Facing == 0)
      TargetY = startY - static_cast<int32_t>(0.7 * hv / Gravity);
  }
  UnprojectTrunc(TargetX, TargetY, PlaneTargetX, PlaneTargetY);
  StartX = startX;
  StartY = startY;
  FrameCount = kind == 12 || kind == 21 ? 5 : 4;
  StartTime = zu_NowTime;
  AnimTime = zu_NowTime;
  // Prepares the shell flight of state 4: 250 pixels a second along a straight line, with an arc
  // two thirds as high as the distance. A distance of 300 takes 1.2 seconds with an arc height of
  // 200. HSpeed and VSpeed keep the values worked out from the earlier speed.
  if (shooterClass == 5) {
    Speed = 250;
    const float dx = static_cast<float>(TargetX - X), dy = static_cast<float>(TargetY - Y);
    ShellDistance = std::sqrt(dx * dx + dy * dy);
    ArcHeight = static_cast<uint16_t>(SeaRound(ShellDistance * 2.0f / 3.0f));
  }
}

void TRav_Ammunition::SetSpriteRows() {
  const TShotKindRow row = ShotKindRow(Kind);
  RowTop = row.top;
  RowBottom = row.bottom;
}

// Picks speed and gravity by facing group, class and elevation band. Facing 1, class 2 and
// elevation 36 give group 1, band 2: speed 480, gravity 730. Band 4 changes gravity alone, so the
// speed from DefaultSpeed remains. Out-of-range facings or classes leave both values as they were.
void TRav_Ammunition::ChooseSpeed(int32_t elevation, int32_t shooterClass) {
  if (Facing > 7 || shooterClass < 1 || shooterClass > 3)
    return;
  const int32_t group = Facing == 0 || Facing == 4 ? 0 : (Facing % 2 == 1 ? 1 : 2);
  const int32_t band = elevation >= 15 && elevation <= 29   ? 0
                       : elevation >= 30 && elevation <= 34 ? 1
                       : elevation >= 35 && elevation <= 39 ? 2
                       : elevation >= 40 && elevation <= 44 ? 3
                                                            : 4;
  if (band < 4)
    Speed = kBandSpeed[group][shooterClass - 1][band];
  Gravity = kBandGravity[group][band];
}

// Both indexes are checked first because the table has exactly 12 sectors and 31 elevations. The
// exception leaves the constructor, so a bad elevation yields no shot.
void TRav_Ammunition::ChooseFacilitySpeed(int32_t elevation) {
  if (Facing > 11 || elevation < 15 || elevation > 45)
    throw ERangeError("facility shot sector or elevation");
  Speed = kShotSpeed[Facing][elevation - 15];
  Gravity = 1800;
}

void TRav_Ammunition::SetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  LineX1 = x1;
  LineY1 = y1;
  LineX2 = x2;
  LineY2 = y2;
}

// Returns the sign of a cross product: 1 or 255 for the two sides, 7 for a point on the line. The
// sum is formed in 64 bits so large coordinates can't wrap; a result beyond 32 bits also counts as
// 7.
uint8_t TRav_Ammunition::SideOfLine(int32_t x, int32_t y) const {
  int64_t d = static_cast<int64_t>(x) * (LineY2 - LineY1) - static_cast<int64_t>(y) * (LineX2 - LineX1) -
              static_cast<int64_t>(LineX1) * LineY2 + static_cast<int64_t>(LineY1) * LineX2;
  if (d > INT32_MAX || d < INT32_MIN)
    return 7;
  return d > 0 ? 1 : (d < 0 ? 255 : 7);
}

// The report starts with number, x and y as 16-bit little-endian values, then the one-byte offset
// already added to x and y. A coordinate that would not fit in 16 bits throws, and Landed then
// stays unset.
void TRav_Ammunition::Land() {
  const uint8_t k = SeaReportMask();
  const auto fields = [&]() {
    const int32_t mx = X + k, my = Y + k;
    if (mx < 0 || mx > 65535 || my < 0 || my > 65535)
      throw ERangeError("landing point outside the report's range");
    std::string d;
    PutU16LE(d, static_cast<uint16_t>(Number));
    PutU16LE(d, static_cast<uint16_t>(mx));
    PutU16LE(d, static_cast<uint16_t>(my));
    PutU8(d, k);
    return d;
  };
  // An own shot reports the ships near the landing point, or no ships if that point is in a safe
  // area. An own throw reports the person there, with four zero bytes standing in when there is no
  // manager. Shots with neither mark send nothing and are just flagged as landed.
  if (OwnFlag) {
    std::string d = fields();
    if (!SeaIsInSafeArea(X, Y) && Rav_BoatManager)
      d += NpcFlag ? Rav_BoatManager->PlayerShipsNear(X, Y) : Rav_BoatManager->ShipsNear(X, Y);
    if (zu_MsgSender)
      zu_MsgSender->SendShipCommand(NpcFlag ? 64 : 32, d);
  } else if (OwnThrow >= 1 && OwnThrow <= 3) {
    std::string d = fields();
    d += Rav_AmmuManager ? Rav_AmmuManager->PersonAt(X, Y) : std::string(4, '\0');
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(161, d);
  }
  Landed = 1;
}

void TRav_Ammunition::Advance() {
  const uint32_t now = zu_NowTime;
  // Unsigned subtraction keeps the elapsed time right when the millisecond clock wraps: start
  // 0xFFFFFFF0 and now 0x10 give 32.
  const uint32_t T = now - StartTime;
  if (T == 0)
    return;
  if (State == 1) {
    const int32_t prevX = X, prevY = Y;
    const int32_t dx = PlaneTargetX - PlaneStartX, dy = PlaneTargetY - PlaneStartY;
    // A path of no length would make the divisor below zero-valued. The shot ends without a
    // landing report, and the state 0 branch of the next Advance handles its removal.
    if (dx == 0 && dy == 0) {
      State = 0;
      return;
    }
    // The path length needs a square root, so the divisor is kept until the plane distances
    // change; a negative value means not yet computed. The factor 2000 turns milliseconds into
    // seconds and halves the speed: with dx 300, dy 0 and HSpeed 400, one second moves the shot
    // 200 units.
    if (divisor_ < 0 || dx != divisorDx_ || dy != divisorDy_) {
      const float D = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
      divisor_ = D * 2000.0f;
      divisorDx_ = dx;
      divisorDy_ = dy;
    }
    const float px = PlaneStartX + static_cast<float>(dx * HSpeed * T / divisor_);
    const float py = PlaneStartY + static_cast<float>(dy * VSpeed * T / divisor_);
    const float z = static_cast<float>(T) * Speed / 2000.0f;
    int32_t ix = static_cast<int32_t>(px);
    const int32_t iy = static_cast<int32_t>(py);
    // Keeps ix + iy even. The comparison is with 0, not 1, because % yields -1 for a negative odd
    // sum.
    if ((ix + iy) % 2 != 0)
      ++ix;
    const float t = static_cast<float>(T) / 1000.0f;
    // Height is v*t - g*t*t/2 in seconds. With VSpeed 220 and gravity 800 it is 10 after 0.5
    // seconds and back to 0 at 0.55.
    const float h = static_cast<float>(VSpeed * t) - Gravity * t * t / 2.0f;
    const int32_t iy2 = static_cast<int32_t>(iy - h);
    CurHeight = h;
    // Runs once, when the height first drops below zero; a LandingLine of 0 means not set. The
    // line lies half the travelled plane distance from the start toward the target: start 400,
    // target 300 and iy2 340 give 400 - 30 = 370.
    if (h < 0 && LandingLine == 0) {
      const int32_t L = std::abs(iy2 - PlaneStartY);
      LandingLine = PlaneStartY > PlaneTargetY   ? PlaneStartY - L / 2
                    : PlaneStartY < PlaneTargetY ? PlaneStartY + L / 2
                                                 : L;
      Descending = 1;
    }
    float fx = 0, fy = 0, fz = 0;
    SeaProjectPoint(static_cast<float>(ix), static_cast<float>(iy2), -z, fx, fy, fz);
    X = static_cast<int32_t>(fx);
    Y = static_cast<int32_t>(fy);
    ShadowX = X;
    // The shadow follows the straight line to the target by the share of x covered. From (100,200)
    // to (300,100), X = 150 gives 0.25 and ShadowY 175. With equal x values the plain offset is
    // used, to avoid dividing by zero.
    const float f = TargetX != StartX ? static_cast<float>(X - StartX) / static_cast<float>(TargetX - StartX)
                                      : static_cast<float>(X - StartX);
    ShadowY = static_cast<int32_t>(StartY + (TargetY - StartY) * f);
    const uint8_t s = SideOfLine(X, Y);
    bool landed = false;
    const bool straight =
        (Kind >= 1 && Kind <= 10 && (Facing == 0 || Facing == 4)) || (Kind == 11 && (Facing == 0 || Facing == 6));
    // A vertical path has no side to cross, so these shots land by height on the screen. An upward
    // shot starts below its target, where TargetY <= Y already holds, so it must be descending
    // before it may land. A downward shot lands on reaching TargetY in either case.
    if (straight) {
      const int32_t down = Kind == 11 ? 6 : 4;
      if (TargetY < StartY) {
        if (Descending)
          landed = Facing == 0 ? LandingLine <= Y : TargetY <= Y;
      } else {
        landed = (Facing == down && LandingLine <= Y && Descending) || TargetY <= Y;
      }
    } else {
      // Other shots land when they cross from the arc's side of the launch line to the opposite
      // one. The position then goes back to the last one before the crossing, and Land reports
      // that point.
      landed = ((CreationSide == 1 || CreationSide == 7) && s == 255) || (CreationSide == 255 && (s == 1 || s == 7));
      if (landed) {
        X = prevX;
        Y = prevY;
        ShadowX = prevX;
        ShadowY = prevY;
      }
    }
    if (landed) {
      State = 0;
      Land();
    }
  } else if (State == 4) {
    // Shells travel evenly over the ground while the sine table supplies the height: at 150 of 300
    // pixels f is 0.5 and the angle 90. A distance of 0 takes the arrival branch and so avoids the
    // division. Arrival here sends no report, since Land is not called.
    const float s = static_cast<float>(static_cast<int64_t>(T) * Speed / 1000);
    if (s >= 0) {
      if (s >= ShellDistance) {
        X = TargetX;
        Y = TargetY;
        Height = 0;
        State = 0;
      } else {
        const float f = s / ShellDistance;
        X = StartX + SeaRound((TargetX - StartX) * f);
        Y = StartY + SeaRound((TargetY - StartY) * f);
        const int32_t a = std::clamp(SeaRound(f * 180.0f), 0, 360);
        Height = SeaRound(SeaMinusSine[static_cast<std::size_t>(a)] * ArcHeight);
      }
    }
  }
  if (FramePeriod != 0 && now - AnimTime > FramePeriod) {
    AnimTime = now;
    Frame = static_cast<uint8_t>(Frame + 1);
    if (Frame >= FrameCount)
      Frame = 0;
  }
  if (State == 0) {
    // The manager frees this shot: nothing of it may be touched after.
    const int32_t number = Number;
    // Removal goes by number to the manager that handles the kind. Kinds outside 1 to 6, 11 and 12
    // ask neither manager. Callers must not use the shot after Advance without checking that it
    // still exists.
    if (Kind >= 1 && Kind <= 6 && Rav_BoatManager)
      Rav_BoatManager->RemoveShots(number);
    else if ((Kind == 11 || Kind == 12) && Rav_AmmuManager)
      Rav_AmmuManager->RemoveShots(number);
  }
}

void TRav_Ammunition::Draw() {
  if (!zu_CachePicDB || !ScenePicture)
    return;
  const int32_t vx = ShotViewX(), vy = ShotViewY();
  const int32_t shadowPic = Kind == 11 ? Picture2 : Picture1;
  // This shadow cell sits right below the projectile bands of the shared sheet. Kinds 12 and 21
  // use the whole of Picture2 instead. Shadows are drawn before the projectile so that it covers
  // them.
  const TRect shadow{0, 119, 21, 136};
  const TRect frame{FrameWidth * Frame, RowTop, FrameWidth * (Frame + 1), RowBottom};
  const bool small = (Kind >= 1 && Kind <= 6) || Kind == 11;
  Tzu_PlainPic &pic = *ScenePicture;
  if (State == 1 && small) {
    zu_CachePicDB->DrawRectToPicture(shadowPic, pic, ShadowX - vx, ShadowY - vy, shadow, true);
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, X - vx, Y - vy, frame, true);
  } else if (State == 1 && (Kind == 12 || Kind == 21)) {
    zu_CachePicDB->DrawToPicture(Picture2, pic, ShadowX - vx, ShadowY - vy, true);
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, X - vx, Y - vy, frame, true);
  } else if (State == 4 && (small || Kind == 13)) {
    zu_CachePicDB->DrawRectToPicture(shadowPic, pic, X - vx, Y - vy, shadow, true);
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, X - vx, Y + Height - vy, frame, true);
  } else if (State == 4 && Kind == 12) {
    zu_CachePicDB->DrawToPicture(Picture2, pic, X - vx, Y - vy, true);
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, X - vx, Y + Height - vy, frame, true);
  }
}

// ---- TRav_AmmuFire -----------------------------------------------------------

namespace {

// Frames are stacked downward, each w by h pixels. last is the index of the final frame, not a
// count: 8 means nine frames.
struct TEffectRow {
  const char *entry;
  int package; // 0 RavShip (manager), 1 RavShip01 (manager), 2 ItemNpc1, 3 RavShip, 4 KongFu9
  uint16_t w, h;
  uint8_t last;
};

TEffectRow EffectRow(int32_t kind) {
  switch (kind) {
  case 1:
    return {"Ammu01", 0, 70, 50, 8};
  case 2:
    return {"Ammu02", 0, 230, 210, 14};
  case 3:
    return {"Ammu03", 0, 250, 210, 17};
  case 4:
    return {"BigW", 0, 78, 105, 5};
  case 5:
    return {"MinW", 0, 58, 85, 5};
  case 6:
    return {"SmlW", 0, 23, 48, 5};
  case 7:
    return {"mwood", 1, 248, 247, 5};
  case 8:
    return {"bwood", 1, 320, 320, 7};
  case 9:
    return {"bfire3", 1, 120, 180, 10};
  case 10:
    return {"bfire5", 1, 110, 110, 10};
  case 11:
    return {"sdrop", 2, 100, 100, 6};
  case 12:
    return {"sdman", 2, 60, 60, 3};
  case 13:
    return {"year9203", 2, 80, 80, 14};
  case 14:
    return {"torpedo1", 3, 48, 48, 9};
  case 15:
    return {"torpedo2", 3, 96, 96, 9};
  case 16:
    return {"torpedo3", 3, 144, 144, 9};
  case 21:
    return {"950", 4, 100, 100, 5};
  default:
    throw ERangeError("effect kind " + std::to_string(kind));
  }
}

// Packages 0 and 1 are read from the ship manager's open files where available. Otherwise the file
// is opened just for this load; package 3 takes that way even though its path equals that of
// package 0.
void LoadStrip(Tzu_Mem8bit &strip, const TEffectRow &row) {
  Tzu_MrgFile *shared = nullptr;
  if (Rav_BoatManager)
    shared = row.package == 0 ? Rav_BoatManager->ShipPackage.get()
                              : (row.package == 1 ? Rav_BoatManager->ShipPackage01.get() : nullptr);
  if (shared) {
    strip.LoadSpriteFromMrg(*shared, row.entry);
    return;
  }
  static const char *const kPaths[5] = {"pic\\RavShip.mrg", "pic\\RavShip01.mrg", "pic\\ItemNpc1.mrg",
                                        "pic\\RavShip.mrg", "pic\\KongFu9.mrg"};
  Tzu_MrgFile package(kPaths[row.package]);
  strip.LoadSpriteFromMrg(package, row.entry);
}

// Every effect of a kind shows the same strip, which only the draws read: it
// is decoded once and shared by all effects of that kind alive at a time (a
// sea battle keeps a couple of hundred). The strip is remembered with the
// package it came from, so a ship package put in place later is read again.
struct AmmuStripShare {
  const Tzu_MrgFile *package = nullptr; // none: opened from the data folder
  std::weak_ptr<const Tzu_Mem8bit> strip;
};

// The array covers kinds 0 to 21, and callers run EffectRow first, which throws for a kind outside
// the table. The weak pointer lets the strip go once nobody holds it, and the next request decodes
// it again.
std::shared_ptr<const Tzu_Mem8bit> SharedAmmuStrip(int32_t kind, const TEffectRow &row) {
  static std::array<AmmuStripShare, 22> shares;
  AmmuStripShare &share = shares[static_cast<std::size_t>(kind)];
  const Tzu_MrgFile *package = nullptr;
  if (Rav_BoatManager)
    package = row.package == 0 ? Rav_BoatManager->ShipPackage.get()
                               : (row.package == 1 ? Rav_BoatManager->ShipPackage01.get() : nullptr);
  if (share.package == package)
    if (std::shared_ptr<const Tzu_Mem8bit> kept = share.strip.lock())
      return kept;
  auto strip = std::make_shared<Tzu_Mem8bit>();
  LoadStrip(*strip, row);
  strip->SetTransparent(true);
  strip->SetColorKey(0);
  // The effects are drawn additively, over and over: where the strip holds
  // something is found once.
  strip->FindDrawn();
  share = {package, strip};
  if (Rav_BoatManager)
    Rav_BoatManager->EffectStrips[static_cast<std::size_t>(kind)] = strip;
  return strip;
}

} // namespace

std::shared_ptr<const Tzu_Mem8bit> SharedEffectStrip(int32_t kind) { return SharedAmmuStrip(kind, EffectRow(kind)); }

TRav_AmmuFire::TRav_AmmuFire(int32_t kind) {
  const TEffectRow row = EffectRow(kind);
  Kind = static_cast<uint8_t>(kind);
  FrameWidth = row.w;
  FrameHeight = row.h;
  LastFrame = row.last;
  Strip = SharedAmmuStrip(kind, row);
  FrameTime = BlinkTime = zu_NowTime;
}

TRav_AmmuFire::~TRav_AmmuFire() = default;

TRect TRav_AmmuFire::FrameRect() const { return TRect{0, Frame * FrameHeight, FrameWidth, (Frame + 1) * FrameHeight}; }

// Kinds 1 to 10 hold a frame for over 100 ms, the others for over 60. After the last frame
// Finished is set and further calls do nothing. Kinds 1 to 10 then keep a frame number past the
// strip, so drawing must test Finished first.
void TRav_AmmuFire::Animate() {
  if (Finished)
    return;
  const uint32_t now = zu_NowTime;
  if (Kind >= 1 && Kind <= 10) {
    if (now - FrameTime > 100) {
      FrameTime = now;
      Frame = static_cast<uint8_t>(Frame + 1);
      if (Frame > LastFrame) {
        Finished = 1;
        // A finished effect of kind 7 or 8 scatters eight effects of kind 6 around its four
        // corners, two per corner. With Random(100) giving 0 to 99, the left ones start between x
        // - 39 and x + 60. Kind 6 spawns nothing itself, so the chain ends there.
        if ((Kind == 7 || Kind == 8) && Rav_BoatManager) {
          const int32_t x = X, y = Y;
          for (int round = 0; round < 2; ++round) {
            Rav_BoatManager->AddEffect(0, 6, x - Random(100) + 60, y - Random(100) + 100, 0);
            Rav_BoatManager->AddEffect(0, 6, x + Random(100) + 200, y + Random(100) + 240, 0);
            Rav_BoatManager->AddEffect(0, 6, x + Random(100) + 200, y - Random(100) + 100, 0);
            Rav_BoatManager->AddEffect(0, 6, x - Random(100) + 60, y + Random(100) + 240, 0);
          }
          Rav_BoatManager->TrimEffects();
        }
      }
    }
    // An attached effect follows its ship at a fixed offset: ship x 500 and OffsetX 40 put it at
    // 460. NpcFlag decides in which of the two ship lists the index is looked up.
    if (Attached >= 0 && Rav_BoatManager) {
      int32_t sx = 0, sy = 0;
      bool present = false;
      if (NpcFlag) {
        if (const TRav_NpcBoat *s = Rav_BoatManager->NpcShipAt(Attached)) {
          sx = s->X;
          sy = s->Y;
          present = true;
        }
      } else if (const TRav_Boat *s = Rav_BoatManager->ShipAt(Attached)) {
        sx = s->X;
        sy = s->Y;
        present = true;
      }
      // A ship gone meanwhile leaves the effect where it is.
      if (present) {
        X = sx - OffsetX;
        Y = sy - OffsetY;
      }
    }
  } else if (now - FrameTime > 60) {
    FrameTime = now;
    Frame = static_cast<uint8_t>(Frame + 1);
    if (Frame > LastFrame) {
      Frame = 0;
      Finished = 1;
    }
  }
  if (now - BlinkTime > 250) {
    BlinkTime = now;
    // Blink runs through 0 to 4 and starts again.
    Blink = static_cast<uint8_t>(Blink > 3 ? 0 : Blink + 1);
  }
}

// Steps are gated by time, so drawing twice in the same tick does not speed up the animation.
// DrawFrame shows the current frame without stepping it.
void TRav_AmmuFire::Draw(int32_t viewX, int32_t viewY) {
  Animate();
  DrawFrame(viewX, viewY);
}

void TRav_AmmuFire::DrawFrame(int32_t viewX, int32_t viewY) {
  if (Finished || !ScenePicture || !Strip)
    return;
  ScenePicture->DrawRectAdditive(X - viewX, Y - viewY, *Strip, FrameRect(), true);
}

void TRav_AmmuFire::DrawFacilityEffect(int32_t viewX, int32_t viewY) { Draw(viewX, viewY); }

void TRav_AmmuFire::DrawOnSurface(int32_t viewX, int32_t viewY) {
  Animate();
  DrawToScreen(viewX, viewY);
}

void TRav_AmmuFire::DrawToScreen(int32_t viewX, int32_t viewY) {
  if (Finished || !ScenePicture || !Strip || !Strip->Pixels)
    return;
  // Clipped to the area above the bottom bar (x 0..799, y 0..489).
  TRect src = FrameRect();
  int32_t x = X - viewX, y = Y - viewY;
  // What is cut off on the left or top must also be skipped in the source: x = -30 moves src.Left
  // from 0 to 30. This has to precede the right and bottom limits, which count from the adjusted
  // edges; x = 750 then leaves at most 50 columns.
  if (x < 0) {
    src.Left -= x;
    x = 0;
  }
  if (y < 0) {
    src.Top -= y;
    y = 0;
  }
  src.Right = std::min(src.Right, src.Left + (800 - x));
  src.Bottom = std::min(src.Bottom, src.Top + (490 - y));
  if (src.IsEmpty())
    return;
  ScenePicture->DrawRectAdditive(x, y, *Strip, src, true);
}

// ---- TRav_TimeBar ------------------------------------------------------------

void TRav_TimeBar::Layout(const TRect &bar) {
  barLeft_ = bar.Left;
  Width = bar.Right - bar.Left;
  // Duration is in seconds. Advance divides by 2000, which cancels the factor 2 here and converts
  // milliseconds: width 200 and duration 10 give rate 40, so 5000 ms fill 100 pixels. A duration
  // of 0 gives rate 0, and a bar with some width then does not fill.
  Rate = Duration != 0 ? static_cast<double>(Width) / Duration * 2 : 0;
  // Kind 2 starts with the filled part covering the full bar and nothing remaining.
  FillStart = Kind == 2 ? bar.Right : bar.Left;
  Filled = TRect{bar.Left, bar.Top, FillStart, bar.Bottom};
  Remaining = TRect{FillStart, bar.Top, bar.Right, bar.Bottom};
}

void TRav_TimeBar::Start(uint8_t kind, const TRect &bar, const TRect &frame, uint16_t frameColour, uint16_t fillColour,
                         int16_t duration) {
  Kind = kind;
  FrameColour = frameColour;
  FillColour = fillColour;
  Duration = duration;
  FrameRect = frame;
  Finished = 0;
  Progress = 1;
  // Layout reads Kind and Duration, so both must be set before this call.
  Layout(bar);
  if (zu_CachePicDB) {
    if (kind == 3) {
      Picture1 = zu_CachePicDB->IndexOfName("tbr001");
      Picture2 = zu_CachePicDB->IndexOfName("tbr002");
    } else if (kind == 4) {
      Picture1 = zu_CachePicDB->IndexOfName("seaf45");
    }
  }
  StartTime = zu_NowTime;
}

void TRav_TimeBar::Advance() {
  Elapsed = zu_NowTime - StartTime;
  // The right edge stops at the bar's end however late the call comes, and Finished is set in the
  // same call that fills the bar.
  if (Filled.Width() < Width) {
    Progress = static_cast<int32_t>(Elapsed * Rate / 2000.0);
    Filled.Right = std::min(FillStart + Progress, barLeft_ + Width);
    Remaining.Left = Filled.Right;
    Remaining.Right = std::max(Remaining.Right, Remaining.Left);
  }
  if (Filled.Width() >= Width)
    Finished = 1;
}

void TRav_TimeBar::Draw() {
  // A bar of kind 2 is full from the start, so advancing it would finish it at once.
  if (Kind != 2)
    Advance();
  if (!ScenePicture)
    return;
  Tzu_PlainPic &pic = *ScenePicture;
  // Clips to the picture, because it writes pixels straight into its rows.
  const auto fill = [&](const TRect &r, uint16_t colour) {
    for (int32_t y = std::max(0, r.Top); y < std::min(r.Bottom, pic.Height); ++y) {
      uint16_t *row = pic.Row(y);
      for (int32_t x = std::max(0, r.Left); x < std::min(r.Right, pic.Width); ++x)
        row[x] = colour;
    }
  };
  if (Kind == 1 || Kind == 2)
    fill(FrameRect, FrameColour);
  if (Kind <= 2) {
    fill(Filled, FillColour);
    fill(Remaining, 0xFFFF);
  } else if (Kind == 3 && zu_CachePicDB) {
    zu_CachePicDB->DrawToPicture(Picture2, pic, FrameRect.Left, FrameRect.Top, true);
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, FrameRect.Left + 6, FrameRect.Top + 3, Filled, true);
  } else if (Kind == 4 && zu_CachePicDB) {
    zu_CachePicDB->DrawRectToPicture(Picture1, pic, FrameRect.Left, FrameRect.Top + 442, Filled, true);
  }
}

} // namespace zu
