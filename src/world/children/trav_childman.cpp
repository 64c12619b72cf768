// A raised child on the map: its steps, leaps, outings, farming and the
// vanish and reappear effect.
#include "world/children/trav_childman.h"

#include <algorithm>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pmath.h"
#include "base/shortstring.h"
#include "data/tables/zu_npctable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/people/zu_figure_frames.h"
#include "world/people/zu_leap.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Gives 0 both when there is no scene and when its base is unset; StartRoute takes 0 as the sign
// to have the base worked out first.
int32_t CityBaseNow() {
  const std::optional<WorldSceneFacts> s = WorldScene();
  return s ? s->cityBase : 0;
}

} // namespace

TRav_ChildMan::TRav_ChildMan() : AnimStartTime(zu_NowTime) {}

// OwnChildId() is 0 when there is no own role, so without the first test a child that has no id
// yet would count as the own one.
bool TRav_ChildMan::IsOwn() const { return ChildId != 0 && ChildId == OwnChildId(); }

void TRav_ChildMan::SetName(const std::string &name) {
  // A two-byte character that does not fit whole is left out.
  size_t n = 0;
  // Counts whole characters up to the limit. With 15 one-byte characters and then a two-byte one,
  // n is 15, 15 + 2 exceeds 16, and the name keeps 15 bytes.
  while (n < name.size() && n < static_cast<size_t>(kNameBytes)) {
    const size_t w = static_cast<uint8_t>(name[n]) >= 0x80 ? 2 : 1;
    if (n + w > static_cast<size_t>(kNameBytes))
      break;
    n += w;
  }
  // A name ending in a lone lead byte pushes n one past its length; the minimum brings it back.
  Name = name.substr(0, std::min(n, name.size()));
}

void TRav_ChildMan::SetAnimation(uint8_t kind, uint8_t frame, uint16_t frameTime, uint8_t frameCount) {
  if (kind == Anim)
    return;
  Anim = kind;
  Frame = frame;
  FrameTime = frameTime;
  FrameCount = frameCount;
}

void TRav_ChildMan::PlaceFromRecord(const std::string &r) {
  if (r.size() < TRav_ChildManager::kChildRecordSize)
    return;
  SetName(ShortStringAt(r, 12, 16));
  Look = static_cast<uint8_t>(r[4]);
  Sex = static_cast<uint8_t>(r[5]);
  State = static_cast<uint8_t>(r[29]);
  // The three looks are 16-bit item ids at offsets 6, 8 and 10; EquipLook counts from 1.
  for (int32_t i = 1; i <= 3; ++i)
    EquipLook[i].itemId = GetU16LE(r.data() + 6 + 2 * (i - 1));
  X = GetU16LE(r.data() + 33);
  Y = GetU16LE(r.data() + 35);
  Facing = 4;
  int32_t fx = 0, fy = 0;
  // The found spot is taken only on success; otherwise the child stands exactly where the record
  // puts it.
  if (FindFreeSpotNear(X, Y, 60, 4, fx, fy)) {
    X = fx;
    Y = fy;
  }
  // Destination and step start must equal the position, or an old step would pull the child away
  // at the next walk update.
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  Scene = static_cast<uint16_t>(WorldSceneNumber());
  const uint16_t npc = GetU16LE(r.data() + 37);
  if (npc != 0) {
    int index = 0;
    const bool found = zu_NpcTable && FindNpcIndex(npc, index);
    // A costume whose figure no package holds is left off: the child shows
    // as itself instead of as nothing.
    CostumeOn = found && !NpcRecordFigureHeld(index, "the child's costume is left off") ? 0 : 1;
    CostumeFigure =
        found && CostumeOn ? zu_NpcTable->records.at(static_cast<size_t>(index)).figure() : static_cast<uint16_t>(0);
  }
}

// Sets position, step start and destination to one point, so no distance is left to walk. The Deck
// fields are not touched.
void TRav_ChildMan::PlaceAt(int32_t x, int32_t y, uint8_t facing) {
  DestX = X = StepStartX = x;
  DestY = Y = StepStartY = y;
  StepStartTime = zu_NowTime;
  SetAnimation(0, 0, 100, 8);
  Facing = facing;
}

// Begins a timed step. StepWalk works out the position from the start point and the time since
// StepStartTime, not from the last frame, so start, destination and time must be set together. The
// start is a parameter because map walks begin at X, Y and deck walks at DeckX, DeckY.
void TRav_ChildMan::WalkFrom(int32_t sx, int32_t sy, int32_t x, int32_t y) {
  DestX = x;
  DestY = y;
  StepStartX = sx;
  StepStartY = sy;
  StepStartTime = zu_NowTime;
  SetAnimation(1, 0, 100, 8);
  Facing = DirectionOfStep(sx, sy, x, y);
}

// Starting from the current position lets a new order arrive in the middle of a step without a
// jump.
void TRav_ChildMan::WalkTo(int32_t x, int32_t y) { WalkFrom(X, Y, x, y); }
// Shares the destination and step start fields with map walks, so a child has one walk at a time.
// A step begun here must be advanced by UpdateAboard; Update would write the deck position into X,
// Y.
void TRav_ChildMan::WalkDeckTo(int32_t x, int32_t y) { WalkFrom(DeckX, DeckY, x, y); }

void TRav_ChildMan::Leap(int32_t x0, int32_t y0, int32_t x1, int32_t y1) { StartLeap(*this, x0, y0, x1, y1); }

// A step without length returns true and leaves px and py alone, so callers fill them with the
// current position first.
bool TRav_ChildMan::StepWalk(int32_t &px, int32_t &py, uint32_t t) const {
  if (DestX == StepStartX && DestY == StepStartY)
    return true;
  Tzu_Man::StepPoint(StepStartX, StepStartY, DestX, DestY, Speed, t, px, py);
  return px == DestX && py == DestY;
}

void TRav_ChildMan::Update() {
  AdvanceFigureFrame(*this, FigureFrameLimit(*this));
  // The limit is 300000 ms and holds for the own child alone. Setting Anim to 0 also halts the
  // route, because NextWaypoint is reached only from the walking branch.
  if (IsOwn() && (State == 5 || State == 6) && TicksBetween(OutingStartedAt, zu_NowTime) > 300000) {
    // The outing's time is up: the server is told and hears again in 300 s.
    Anim = 0;
    if (zu_MsgSender)
      zu_MsgSender->SendChildCommand(29, std::string());
    OutingStartedAt = zu_NowTime;
    return;
  }
  const uint32_t t = TicksBetween(StepStartTime, zu_NowTime);
  if (Anim == 0) {
    // A fade advances only while the child stands; one started during a walk or leap waits for its
    // end.
    if (FadeOn & 2)
      UpdateFade();
  } else if (Anim == 1) {
    int32_t nx = X, ny = Y;
    // Two equal waypoints in a row give a step without length; it ends here and the route goes on
    // with the next one.
    if (DestX == StepStartX && DestY == StepStartY) {
      Anim = 0;
      if (State == 5 || State == 6)
        NextWaypoint();
      return;
    }
    const bool arrived = StepWalk(nx, ny, t);
    X = nx;
    Y = ny;
    if (arrived) {
      // Must come before NextWaypoint: SetAnimation ignores the kind already running, so the
      // cleared Anim lets the next leg start at frame 0. It also leaves the child standing if no
      // leg follows.
      Anim = 0;
      if (State == 5 || State == 6)
        NextWaypoint();
    }
  } else if (Anim == 4) {
    // The leap's time unit is 5 ms and negative heights are above the ground. With LeapZ0 = 0 and
    // LeapVZ = -0.4 the height is -10 at tau 50 and back to 0 at tau 100, after 500 ms. Past that
    // the child is set on its destination, so rounding never shifts the landing point.
    const float tau = static_cast<float>(t) / 5;
    const float gx = LeapX0 + tau * LeapVX, gy = LeapY0 + tau * LeapVY;
    const float gz = LeapZ0 + tau * LeapVZ + 0.004f * tau * tau;
    if (gz > 0) {
      X = DestX;
      Y = DestY;
      Anim = 0;
    } else {
      const TMapPoint p = ProjectToMap(gx, gy, gz);
      X = static_cast<int32_t>(Trunc(p.x));
      Y = static_cast<int32_t>(Trunc(p.y));
      // Keeps X + Y even while in the air: (101, 50) becomes (102, 50).
      if (((X + Y) & 1) != 0)
        ++X;
    }
  }
}

// The counterpart of Update for ship view: it moves DeckX, DeckY only and leaves X, Y, outings and
// fades alone. Standing frames last 50 ms longer than FrameTime, 150 ms with the default.
void TRav_ChildMan::UpdateAboard() {
  uint32_t limit = FrameTime;
  if (Anim == 0)
    limit = FrameTime + 50u;
  else if (Anim == 1)
    limit = static_cast<uint32_t>(WalkFrameTime);
  AdvanceFigureFrame(*this, limit);
  if (Anim != 1)
    return;
  int32_t nx = DeckX, ny = DeckY;
  const bool arrived = StepWalk(nx, ny, TicksBetween(StepStartTime, zu_NowTime));
  DeckX = nx;
  DeckY = ny;
  if (arrived)
    Anim = 0;
}

// Runs the vanish and reappear effect in 24 ticks, the level changing on each sixth. Modes 1 and 3
// rise 10, 20, 30; mode 2 falls from 40 to 30, 20, 10 and 0. Mode 1 ends by starting the route,
// mode 2 by clearing FadeOn, mode 3 by asking for removal.
void TRav_ChildMan::UpdateFade() {
  // 255 marks a finished rise and stops the spin as well; StartFade must reset the level before
  // another fade can run.
  if (FadeLevel == 255)
    return;
  if (TicksBetween(FadeAt, zu_NowTime) > FadeTickTime) {
    ++FadeTick;
    const auto rise = [this] {
      if (FadeTick % 6 == 0) {
        const int32_t v = FadeLevel + 10;
        FadeLevel = v >= 40 ? 255 : static_cast<uint8_t>(v);
      }
    };
    if (FadeMode == 1) {
      // At tick 24 the counter goes back to 0, which still divides by 6, so the rise below runs
      // once more: 30 + 10 reaches 40 and becomes 255.
      if (FadeTick >= 24) {
        FadeTick = 0;
        StartRoute();
        FadeOn = 0;
      }
      rise();
    } else if (FadeMode == 2) {
      if (FadeTick >= 24) {
        FadeTick = 0;
        FadeOn = 0;
      }
      if (FadeTick % 6 == 0)
        FadeLevel = FadeLevel >= 10 ? static_cast<uint8_t>(FadeLevel - 10) : 0;
    } else if (FadeMode == 3) {
      if (FadeTick >= 24) {
        FadeTick = 0;
        Shown = 0;
        // The manager removes the child after its step.
        PendingRemoval = 1;
        return;
      }
      rise();
    }
    FadeAt = zu_NowTime;
  }
  // One eighth of a turn at least every 51 ms, so a full turn takes 408 ms or more.
  if (TicksBetween(SpinAt, zu_NowTime) >= 51) {
    Facing = static_cast<uint8_t>((Facing + 1) % 8);
    SpinAt = zu_NowTime;
  }
}

// ---- outings ----

const std::vector<TCityPathPoint> *TRav_ChildMan::CityRowPoints() const {
  // The value 255, meaning no city path, also fails this test and gives a null row.
  if (!Child_Route || CityRow >= TChild_Route::kCityPaths)
    return nullptr;
  return &Child_Route->CityPaths[CityRow];
}

// Puts the child on waypoint 0 and sends it to waypoint 1. WaypointIndex names the waypoint a leg
// starts from, so 0 is right here and the arrival raises it to 1. CityRow 255 makes NextWaypoint
// follow Route and not a city path.
void TRav_ChildMan::StartRoute() {
  if (CityBaseNow() == 0 && Rav_ChildManager)
    Rav_ChildManager->SetCityBase();
  const int32_t base = CityBaseNow();
  Scene = static_cast<uint16_t>(base == 9804 ? 7000 : base);
  X = Route.WaypointX(0);
  Y = Route.WaypointY(0);
  WalkFrom(X, Y, Route.WaypointX(1), Route.WaypointY(1));
  WaypointIndex = 0;
  CityRow = 255;
}

// The child walks from where it is to waypoint 0 and is not moved there at once. The index is -1
// so that the arrival raises it to 0 and the first leg begins.
void TRav_ChildMan::StartRouteOnScene(uint16_t scene) {
  Scene = scene;
  WalkTo(Route.WaypointX(0), Route.WaypointY(0));
  WaypointIndex = -1;
}

void TRav_ChildMan::StartRouteAt(int32_t n) {
  // A leg needs waypoint n + 1 and the last waypoint is 19, so 18 is the highest start. CityRow
  // stays as it is; NextWaypoint follows Route only while it is 255.
  n = std::clamp(n, 0, 18);
  Scene = static_cast<uint16_t>(WorldSceneNumber());
  X = Route.WaypointX(n);
  Y = Route.WaypointY(n);
  WalkFrom(X, Y, Route.WaypointX(n + 1), Route.WaypointY(n + 1));
  WaypointIndex = static_cast<int8_t>(n);
}

// Changes scene and position at once, then walks towards the following point; on the last point
// the child just stands.
void TRav_ChildMan::JumpToCityPoint() {
  const auto *row = CityRowPoints();
  if (!row || WaypointIndex < 0 || static_cast<size_t>(WaypointIndex) >= row->size())
    return;
  const TCityPathPoint &p = (*row)[static_cast<size_t>(WaypointIndex)];
  Scene = static_cast<uint16_t>(p.scene);
  X = p.x;
  Y = p.y;
  const size_t next = static_cast<size_t>(WaypointIndex) + 1;
  if (next < row->size())
    WalkFrom(X, Y, (*row)[next].x, (*row)[next].y);
  else
    PlaceAt(X, Y, Facing);
}

void TRav_ChildMan::WalkToCityPoint() {
  const auto *row = CityRowPoints();
  if (!row || WaypointIndex < 0 || static_cast<size_t>(WaypointIndex) >= row->size())
    return;
  const TCityPathPoint &p = (*row)[static_cast<size_t>(WaypointIndex)];
  WalkTo(p.x, p.y);
}

// Called when a leg ends. It raises the index, then starts the next leg of the city path or route;
// at the end of a route it picks what follows for the own child or for another's.
void TRav_ChildMan::NextWaypoint() {
  WaypointIndex = static_cast<int8_t>(WaypointIndex + 1);
  if (CityRow != 255) {
    const auto *row = CityRowPoints();
    // A missing row gives -1, so the path counts as ended. With 10 points the child disappears
    // when the index reaches 9.
    const int32_t last = row ? static_cast<int32_t>(row->size()) - 1 : -1;
    if (WaypointIndex < last) {
      const TCityPathPoint &p = (*row)[static_cast<size_t>(WaypointIndex)];
      // After a jump the child has already walked to this point, so the new step has no length and
      // the next frame moves on.
      if (p.scene == Scene)
        WalkToCityPoint();
      else
        JumpToCityPoint();
    } else {
      // The end of the row: the child has gone indoors.
      Anim = 0;
      Shown = 0;
    }
    return;
  }
  // Indexes 0 to 18 start a leg. Arriving at waypoint 19 makes the index 19, which falls through
  // to the end of the route.
  if (WaypointIndex >= 0 && WaypointIndex <= 18) {
    X = Route.WaypointX(WaypointIndex);
    Y = Route.WaypointY(WaypointIndex);
    WalkFrom(X, Y, Route.WaypointX(WaypointIndex + 1), Route.WaypointY(WaypointIndex + 1));
    return;
  }
  const uint16_t city = Route.RouteMapId();
  if (!IsOwn()) {
    // Another's child leaves the map when its route ends in a town. Elsewhere it stands, with the
    // index outside the range of legs.
    if (TRav_KidManager::IsTownCode(city)) {
      State = 0;
      PendingRemoval = 1;
    } else {
      Anim = 0;
      WaypointIndex = 20;
    }
    return;
  }
  TRav_ChildManager *m = Rav_ChildManager.get();
  if (!m)
    return;
  // An outing has three routes, numbered 0 to 2. The number is raised before the lookup because
  // the route just finished is the current one.
  if (m->OutingSegment < 2) {
    ++m->OutingSegment;
    const uint16_t code = m->OutingRoutes.at(m->OutingSegment);
    std::string data;
    PutU16LE(data, code);
    if (zu_MsgSender)
      zu_MsgSender->SendChildCommand(28, data);
    // Read before Route is replaced. With the same city code the child walks on from where it
    // stands; otherwise StartRoute sets it on the new route's first waypoint.
    const uint16_t oldScene = Route.RouteCityCode();
    Route = Child_Route ? Child_Route->GetRoute(code) : TChildWalkRoute{};
    if (Route.RouteCityCode() == oldScene)
      StartRouteOnScene(Route.RouteCityCode());
    else
      StartRoute();
    return;
  }
  // After the third route the map id chooses the row of CityPaths. A further city needs a row here
  // and a larger kCityPaths.
  int32_t row = -1;
  switch (city) {
  case 10701:
    row = 0;
    break;
  case 1300:
    row = 1;
    break;
  case 2800:
    row = 2;
    break;
  case 3300:
    row = 3;
    break;
  case 8100:
    row = 4;
    break;
  default:
    break;
  }
  std::string data;
  // Code 0 is sent when the city has no wander path; the child then stops where it is.
  PutU16LE(data, row >= 0 ? city : 0);
  if (zu_MsgSender)
    zu_MsgSender->SendChildCommand(28, data);
  if (row < 0) {
    Anim = 0;
    return;
  }
  CityRow = static_cast<uint8_t>(row);
  WaypointIndex = 0;
  JumpToCityPoint();
}

// ---- farming ----

namespace {
// Only the twenty farm plots are touched; another zone number from the
// server is ignored.
constexpr uint8_t kFarmPlots = 20;
bool IsPlot(uint8_t zone) { return zone >= 1 && zone <= kFarmPlots; }

void SowPlot(int32_t playerId, uint8_t plot, uint16_t seedId) {
  // The world links are optional hooks; an unset one makes the call do nothing.
  if (const WorldLinkHooks &links = WorldLinks(); links.sowPlot)
    links.sowPlot(playerId, plot, seedId);
}
void SetPlotState(uint8_t plot, uint8_t stage) {
  if (const WorldLinkHooks &links = WorldLinks(); links.setPlotState)
    links.setPlotState(plot, stage);
}
} // namespace

// Sows at once and shows stage 1. WorkZone and WorkItem must be set beforehand; a zone outside 1
// to 20 still runs the timer but touches no plot.
void TRav_ChildMan::StartFarming() {
  Farming = 1;
  FarmTimer = zu_NowTime;
  FarmCount = 0;
  if (IsPlot(WorkZone)) {
    SowPlot(ChildId, WorkZone, WorkItem);
    SetPlotState(WorkZone, 1);
  }
}

// Moves one step when more than 3200 ms have passed. The count goes 1, 2, 3, 4, 5, 6; at 6 the
// plot is cleared to stage 0, and the step after that returns to 0 and sows again. A round is thus
// seven steps, a little over 22 seconds.
void TRav_ChildMan::UpdateFarming() {
  if (!Farming || TicksBetween(FarmTimer, zu_NowTime) <= 3200)
    return;
  const uint8_t old = FarmCount;
  ++FarmCount;
  if (old > 5) {
    FarmCount = 0;
    if (IsPlot(WorkZone)) {
      SowPlot(ChildId, WorkZone, WorkItem);
      SetPlotState(WorkZone, 1);
    }
  }
  if (IsPlot(WorkZone)) {
    if (const WorldLinkHooks &links = WorldLinks(); FarmCount == 1 && links.markPlotFlag)
      links.markPlotFlag(ChildId, WorkZone);
    // Stages above 1 are set here only for other children; the own child's plot gets just the
    // sowing stage and the clearing.
    if (!IsOwn() && FarmCount > 1)
      SetPlotState(WorkZone, FarmCount);
    if (FarmCount > 5)
      SetPlotState(WorkZone, 0);
  }
  FarmTimer = zu_NowTime;
}

void TRav_ChildMan::OnClick() {
  const WorldLinkHooks &links = WorldLinks();
  if ((zu_MenuHandler && zu_MenuHandler->ModalActive) || !IsOwn() || (links.childMenuOpen && links.childMenuOpen()))
    return;
  if (zu_MenuHandler && links.openChildMenu)
    links.openChildMenu();
  if (State == 7)
    PrintSystemLine("请先停止小孩做技能状态", 0);
}

} // namespace zu
