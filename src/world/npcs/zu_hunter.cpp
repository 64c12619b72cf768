// Roaming hunters: loading from the event pack, resting, wandering, spotting
// and chasing the own character, the server's state codes and drawing.
#include "world/npcs/zu_hunter.h"
#include "world/npcs/npc_events.h"
#include "world/npcs/npc_links.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "text/zu_tpu_chin.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Keeps the hunters of a scene roaming around their homes and lets them chase characters. The
// manager builds them from the event pack, and its Update then runs a small state machine in every
// hunter: rest (0), roam (2), spotted (3), chase (4), lost (1), caught (5). Spotting and losing
// are reported to the server, and a chase begins when SetState receives code 1, not when the
// hunter spots someone. Steps are computed from a start point and a start time, so those fields
// and the destination have to change together.
std::unique_ptr<Tzu_HunterManager> zu_HunterManager;

namespace {

// The square is half open: -3000 is still inside, 3000 is outside. Callers test it before they
// trust a distance or walk a leg.
bool OutsideSquare(int32_t dx, int32_t dy) { return dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000; }

// The scenes where hunters react faster (a hunting ground).
bool FastHuntScene() {
  const Tzu_Man *own = OwnManOnMap();
  return own && own->Scene >= 10611 && own->Scene <= 10643;
}

// The advanced-skill state's event-speed flag quickens the hunters.
bool EventSpeedOn() { return NpcEvents().eventSpeedOn && NpcEvents().eventSpeedOn(); }

// The own role is aboard a ship of kind 7, which hunters cannot spot.
bool AboardHiddenShip() {
  // OnBoat 0 means not aboard. An empty hook hides no ship, so the hunter may still spot.
  if (!zu_Role || zu_Role->OnBoat == 0 || !NpcEvents().hiddenShip)
    return false;
  return NpcEvents().hiddenShip(zu_Role->OnBoat);
}

bool GhostHuntOn() { return NpcEvents().ghostHuntActive && NpcEvents().ghostHuntActive(); }

// These four NPC numbers keep their own figure while the ghost hunt is on.
bool IsGhostExempt(uint16_t npcId) { return npcId >= 55001 && npcId <= 55004; }

// The ship hunters of 16-pixel maps are stopped by the water's edge.
bool ShipHunter(uint16_t npcId) { return npcId == 50012 || (npcId >= 50016 && npcId <= 50020); }

// Takes map pixels and picks the test by scene kind: 16-pixel cells for kind 0, 20-pixel cells for
// kind 1. Ship hunters pass the pixel itself to the water's edge hook and count as free when that
// hook is empty.
bool BlockedAt(uint16_t npcId, int32_t kind, int32_t x, int32_t y) {
  if (kind == 0) {
    if (ShipHunter(npcId))
      return NpcEvents().shipBlockedAt && NpcEvents().shipBlockedAt(x, y);
    return IsCellBlocked16(x / 16, y / 16);
  }
  if (kind == 1)
    return IsCellBlocked20(x / 20, y / 20);
  // Other scene kinds count as blocked, so a roaming step there fails and the hunter goes back to
  // rest.
  return true;
}

Tzu_FindPath &HunterFinder(int32_t cell) { return ViewFinder(cell == 16 ? zu_NpcFindPath16 : zu_NpcFindPath20, cell); }

// Catches what derives from std::exception and notes it; anything else thrown still passes through
// to the caller.
template <typename F> void Guarded(F &&f) {
  try {
    f();
  } catch (const std::exception &e) {
    NoteSwallowed("Tzu_Hunter.Update", e);
    // One hunter's failure never stops the others.
  }
}

} // namespace

// ---- Tzu_Hunter ---------------------------------------------------------------

Tzu_Hunter::Tzu_Hunter()
    : AnimStartTime(zu_NowTime), StateTime(zu_NowTime), RestTime(900 + Random(300)),
      LastChaseEnd(zu_NowTime <= 10000 ? zu_NowTime : zu_NowTime - 3000) {}

// The map control is handed raw pointers to hunters by AddToDrawList, so a hunter has to be
// forgotten there before its memory goes.
Tzu_Hunter::~Tzu_Hunter() {
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
}

// Needs NpcId set beforehand. Without the table or a matching record the hunter keeps its default
// looks.
void Tzu_Hunter::LoadNpcProfile() {
  int index = 0;
  if (!zu_NpcTable || !FindNpcIndex(NpcId, index))
    return;
  NpcProfile = zu_NpcTable->records.at(static_cast<size_t>(index));
  NpcRecordFigureHeld(index, "the hunter is drawn without it");
  Figure = NpcProfile.u16(25);
  School = NpcProfile.school();
  GoodEvil = NpcProfile.nameColour();
  // The ghost figure starts as the normal one, so DrawnFigure gives the usual look until
  // LoadFromEventPack picks a ghost.
  GhostFigure = Figure;
}

// Compares the game period with the window from a to c, both ends included; a start of 255 means
// no window. With a = 1 and c = 3 the hunter is hidden in 0 and 4. A window that wraps, such as a
// = 3 and c = 1, hides it in 2 alone.
void Tzu_Hunter::UpdateVisibility() {
  Shown = 1;
  const int32_t p = WorldGamePeriod(), a = ShowFrom[3], c = ShowUntil[3];
  if (a == 255)
    return;
  if ((a == c && p != c) || (a > c && c < p && p < a) || (a < c && (p < a || p > c)))
    Shown = 0;
}

int32_t Tzu_Hunter::DrawnFigure() const { return GhostHuntOn() && !IsGhostExempt(NpcId) ? GhostFigure : Figure; }

bool Tzu_Hunter::IsNearHome() const {
  const int32_t r = WorldSceneKind() == 1 ? 150 : 110;
  return std::abs(X - HomeX) <= r && std::abs(Y - HomeY) <= r;
}

bool Tzu_Hunter::IsFarFromHome() const {
  // The chase box: 450 around home on 16-pixel maps, 600 on 20-pixel maps.
  const int32_t kind = WorldSceneKind();
  // The box is half open: on a 16-pixel map HomeX - 450 still belongs to it, HomeX + 450 is
  // already far.
  const int32_t box = kind == 1 ? 600 : 450;
  return X < HomeX - box || X >= HomeX + box || Y < HomeY - box || Y >= HomeY + box;
}

// Makes start, destination and position one point, which Update reads as a finished leg: a roamer
// rests and a chaser looks for a new path. StateTime restarts too, so the timeouts of the next
// state count from here. Set X and Y before calling it.
void Tzu_Hunter::StopStep() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = StateTime = zu_NowTime;
}

// Losing the own character starts the spotting pause that MaySpot checks; letting go of another
// player's character does not.
void Tzu_Hunter::ReleaseTarget() {
  if (Target && Target == OwnManOnMap())
    LastChaseEnd = zu_NowTime;
  Target = nullptr;
}

// Runs the local tests first and asks the event pack last. A yes makes CheckSpot report the
// character at once.
bool Tzu_Hunter::MaySpot() {
  const Tzu_Man *own = OwnManOnMap();
  if (!own)
    return false;
  // The pause after the last chase is 10000 ticks, cut to 300 in the fast scenes or with event
  // speed on.
  const uint32_t pause = FastHuntScene() || EventSpeedOn() ? 300 : 10000;
  if (TicksBetween(LastChaseEnd, zu_NowTime) < pause)
    return false;
  if (AboardHiddenShip())
    return false;
  if (own->EquipLook[2].itemId == 27068 && WorldGamePeriod() <= 2)
    return false;
  if (zu_Role && zu_Role->NoSpot)
    return false;
  // The character must be in a 1200 x 900 rectangle around the hunter, and below also within the
  // box around the hunter's home that IsFarFromHome uses for ending a chase.
  const int32_t dx = own->GetX() - X, dy = own->GetY() - Y;
  if (dx < -600 || dx >= 600 || dy < -450 || dy >= 450)
    return false;
  const int32_t kind = WorldSceneKind();
  if (kind != 0 && kind != 1)
    return false;
  const int32_t box = kind == 0 ? 450 : 600;
  const int32_t hx = own->GetX() - HomeX, hy = own->GetY() - HomeY;
  if (hx < -box || hx >= box || hy < -box || hy >= box)
    return false;
  if (TicksBetween(LastSpotCheck, zu_NowTime) <= 2000)
    return false;
  // Stamped only once all the tests above have passed, so the event pack is asked at most once in
  // 2000 ticks, even if it refuses.
  LastSpotCheck = zu_NowTime;
  return NpcLinks().hunterAllowed && NpcLinks().hunterAllowed(EventNo);
}

void Tzu_Hunter::CheckSpot() {
  if (MaySpot())
    SendSpotted();
}

// State 3 waits for the server's answer. It is entered even when the shape test below holds the
// message back; Update then returns the hunter to rest after 4000 ticks.
void Tzu_Hunter::SendSpotted() {
  StateTime = zu_NowTime;
  State = 3;
  const Tzu_Man *own = OwnManOnMap();
  const int32_t shape = own ? own->GetShape() : 0;
  // Figures of the racing shapes are not reported.
  if ((shape >= 11 && shape <= 18) || (shape >= 138 && shape <= 145))
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendHunterSpotted(HunterId);
}

// Target is kept here; a later server code or reset clears it. Because StateTime restarts, Update
// repeats the message after every 4000 ticks spent in state 1.
void Tzu_Hunter::SendLost() {
  StateTime = zu_NowTime;
  State = 1;
  if (zu_MsgSender)
    zu_MsgSender->SendHunterLost(HunterId);
}

// Called by Update when the own character is closer than 60. If the event pack does not allow the
// hunter, the chase is reported as lost instead of firing the event.
void Tzu_Hunter::Catch() {
  const bool holds = NpcLinks().hunterAllowed && NpcLinks().hunterAllowed(EventNo);
  StopStep();
  if (!holds) {
    SendLost();
    return;
  }
  // State 5 is set before the event fires. If no server code changes it within 4000 ticks, Update
  // reports the hunter lost.
  State = 5;
  if (zu_HunterManager) {
    zu_HunterManager->LastCaughtId = HunterId;
    zu_HunterManager->ReleaseOthers(HunterId);
  }
  if (NpcLinks().happen)
    NpcLinks().happen(EventNo, nullptr);
}

void Tzu_Hunter::OnCursorClick() {
  if (!zu_Cursor || (zu_Cursor->Shape != 2 && zu_Cursor->Shape != 10))
    return;
  // A hunter already caught, stunned or gone does not react, and the cursor keeps its shape.
  if (State == 5 || State == 6 || State == 7)
    return;
  zu_Cursor->Reset();
  StopStep();
  State = 5;
  if (zu_HunterManager) {
    zu_HunterManager->LastCaughtId = HunterId;
    zu_HunterManager->ReleaseOthers(HunterId);
  }
  // The click fires the same trigger object as a catch, but does not ask hunterAllowed first.
  if (NpcLinks().happen)
    NpcLinks().happen(EventNo, nullptr);
}

void Tzu_Hunter::PickRoamTarget() {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8)
    return;
  const int32_t r = kind == 1 ? 150 : 110;
  // Random(220) - 110 gives an offset of -110..109 on 16-pixel maps; with r = 150 it is -150..149.
  int32_t x = HomeX + Random(2 * r) - r, y = HomeY + Random(2 * r) - r;
  x = std::max(x, 0);
  y = std::max(y, 0);
  // Makes x + y even: (101, 100) becomes (102, 100).
  if (((x + y) & 1) != 0)
    ++x;
  // SnapToFreeCell works on 16-bit values, so the point is capped at 65535 before the cast, which
  // would otherwise wrap.
  uint16_t ux = static_cast<uint16_t>(std::min(x, 65535)), uy = static_cast<uint16_t>(std::min(y, 65535));
  if (zu_MapCtrl)
    zu_MapCtrl->SnapToFreeCell(ux, uy, 50);
  // Near home the hunter walks straight at the point and Update's block test ends the walk at an
  // obstacle. Further away the run is checked cell by cell beforehand.
  if (IsNearHome()) {
    DestX = ux;
    DestY = uy;
  } else if (zu_HunterManager) {
    if (kind == 0)
      zu_HunterManager->PathToward16(*this, ux, uy, false);
    else if (kind == 1)
      zu_HunterManager->PathToward20(*this, ux, uy, false);
  }
}

void Tzu_Hunter::RepathToTarget() {
  if (!Target)
    return;
  // Remembers where the target stood, so that Update can tell how far it has moved since this path
  // was made.
  TargetX = Target->GetX();
  TargetY = Target->GetY();
  const int32_t kind = WorldSceneKind();
  if (zu_HunterManager) {
    if (kind == 0)
      zu_HunterManager->PathToward16(*this, TargetX, TargetY, true);
    else if (kind == 1)
      zu_HunterManager->PathToward20(*this, TargetX, TargetY, true);
  }
  Facing = DirectionOfStep(X, Y, DestX, DestY);
}

// The position follows from the leg's start and the ticks since StepStartTime, not from the last
// position. Moving the start without restarting the time would make the hunter jump. On a blocked
// point X and Y stay as they were.
bool Tzu_Hunter::StepToward(int32_t v, bool blockTest) {
  int32_t nx = 0, ny = 0;
  Tzu_Man::StepPoint(StepStartX, StepStartY, DestX, DestY, v, TicksBetween(StepStartTime, zu_NowTime), nx, ny);
  if (blockTest && BlockedAt(NpcId, WorldSceneKind(), nx, ny))
    return false;
  X = nx;
  Y = ny;
  return true;
}

void Tzu_Hunter::Update() {
  if (!Shown)
    return;
  // RestTime is drawn as 900..1199; the faster scenes take 600 off, leaving 300..599. The lower
  // bound of 0 keeps a negative value from turning into a huge unsigned one.
  uint32_t rest = static_cast<uint32_t>(std::max(RestTime, 0));
  if (FastHuntScene() || EventSpeedOn())
    rest = static_cast<uint32_t>(std::max(RestTime - 600, 0));
  if (FrameTime != 0) {
    const uint32_t since = TicksBetween(AnimStartTime, zu_NowTime);
    if (since > FrameTime) {
      // The remainder is carried over to keep the rhythm: with FrameTime 120 and 290 ticks gone,
      // the start is set 50 ticks back. The frame still advances by one, however many intervals
      // passed.
      AnimStartTime = zu_NowTime - since % FrameTime;
      Frame = Frame >= 7 ? 0 : static_cast<uint8_t>(Frame + 1);
    }
  }
  const auto toRest = [this] {
    StateTime = zu_NowTime;
    State = 0;
  };
  switch (State) {
  case 0:
    if (TicksBetween(StateTime, zu_NowTime) > rest) {
      // Set before CheckSpot, which may replace it with state 3; the other way round a spotted
      // character would be forgotten.
      State = 2;
      PickRoamTarget();
      StepStartX = X;
      StepStartY = Y;
      StepStartTime = StateTime = zu_NowTime;
      Facing = DirectionOfStep(X, Y, DestX, DestY);
      CheckSpot();
    }
    break;
  // Both states wait for a server code. Without one, SendLost is sent and the wait begins again in
  // state 1.
  case 1:
  case 5:
    if (TicksBetween(StateTime, zu_NowTime) > 4000)
      SendLost();
    break;
  case 3:
    if (TicksBetween(StateTime, zu_NowTime) > 4000) {
      StopStep();
      State = 0;
    }
    break;
  case 2: {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    if (dx == 0 && dy == 0) {
      toRest();
      X = StepStartX;
      Y = StepStartY;
      break;
    }
    // A leg this long is dropped rather than walked.
    if (OutsideSquare(dx, dy)) {
      toRest();
      StepStartX = X;
      StepStartY = Y;
      break;
    }
    if (!StepToward(RoamSpeed, true)) {
      toRest();
      StepStartX = X;
      StepStartY = Y;
      break;
    }
    if (X == DestX && Y == DestY) {
      toRest();
      StepStartX = X;
      StepStartY = Y;
    }
    // Comes after the arrival test, so that spotting on the last step overrides the rest state.
    CheckSpot();
    break;
  }
  case 4: {
    if (!Target)
      break;
    const Tzu_Man *own = OwnManOnMap();
    const bool chasingOwn = Target == own;
    const int32_t tdx = Target->GetX() - X, tdy = Target->GetY() - Y;
    // Beyond the square a fixed 5000 stands for the distance, which lands in the branch for more
    // than 800.
    const double d = OutsideSquare(tdx, tdy) ? 5000.0 : std::sqrt(double(tdx) * tdx + double(tdy) * tdy);
    // Only the chase of the own character is decided here. A hunter after someone else just stands
    // until the server sends a code.
    if (d < 60) {
      if (chasingOwn)
        Catch();
      break;
    }
    if (d > 800) {
      if (chasingOwn)
        SendLost();
      break;
    }
    // The leg is used up or was never set, so a new one starts from here. A refused path leaves
    // start and destination equal, and the next Update tries again.
    if (DestX == StepStartX && DestY == StepStartY) {
      X = DestX;
      Y = DestY;
      StepStartTime = zu_NowTime;
      RepathToTarget();
    } else if (OutsideSquare(DestX - StepStartX, DestY - StepStartY)) {
      DestX = StepStartX = X;
      DestY = StepStartY = Y;
      RepathToTarget();
    } else {
      // No block test: the leg comes from a path search that has already avoided blocked cells.
      StepToward(ChaseSpeed, false);
      const int32_t mx = Target->GetX() - TargetX, my = Target->GetY() - TargetY;
      if (X == DestX && Y == DestY) {
        StepStartX = X;
        StepStartY = Y;
        StepStartTime = zu_NowTime;
        RepathToTarget();
      } else if (double(mx) * mx + double(my) * my > 30000.0) {
        StepStartX = X;
        StepStartY = Y;
        StepStartTime = zu_NowTime;
        RepathToTarget();
      }
    }
    if (chasingOwn && IsFarFromHome())
      SendLost();
    break;
  }
  default:
    break;
  }
}

// Applies a state code to the hunter; unknown codes change nothing. Codes 1 to 3 leave Shown
// alone, so a hunter hidden by code 0 reappears through code 4 or ResetAfterSync, which work out
// its visibility anew.
void Tzu_Hunter::SetState(uint8_t code, int32_t roleId) {
  switch (code) {
  case 0:
    StopStep();
    State = 7;
    FrameTime = 120;
    Shown = 0;
    Target = nullptr;
    break;
  case 1: {
    Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(roleId) : nullptr;
    // A character that is not on the map leaves the hunter exactly as it was.
    if (!man)
      return;
    StopStep();
    State = 4;
    FrameTime = 90;
    Target = man;
    RepathToTarget();
    if (man == OwnManOnMap())
      LastChaseEnd = zu_NowTime;
    break;
  }
  case 2:
    StopStep();
    State = 6;
    FrameTime = 120;
    break;
  case 3:
    StopStep();
    State = 0;
    ReleaseTarget();
    FrameTime = 120;
    break;
  case 4:
    X = HomeX;
    Y = HomeY;
    UpdateVisibility();
    ReleaseTarget();
    // Must follow the move home, because StopStep anchors the step at the current X and Y.
    StopStep();
    State = 0;
    FrameTime = 120;
    break;
  default:
    break;
  }
}

// Stamps LastChaseEnd first, so that even a stunned hunter, otherwise left untouched, gets the
// spotting pause. A hunter that was gone returns home; the others rest where they stand.
void Tzu_Hunter::ResetAfterSync() {
  LastChaseEnd = zu_NowTime;
  if (State == 6)
    return;
  if (State == 7) {
    X = HomeX;
    Y = HomeY;
  }
  UpdateVisibility();
  Target = nullptr;
  StopStep();
  State = 0;
  FrameTime = 120;
}

// ---- drawing ------------------------------------------------------------------

void Tzu_Hunter::Draw(int32_t vx, int32_t vy) {
  if (!Shown || State == 7 || !mainrole || !ScenePicture)
    return;
  const int32_t pose = State == 2 || State == 4 ? 1 : 2;
  const int32_t sx = X - vx, sy = Y - vy;
  // The ghost figure appears on 20-pixel maps only. On 16-pixel maps figures are drawn reduced,
  // except NPC 50012; other scene kinds draw nothing.
  const int32_t kind = WorldSceneKind();
  if (kind == 1)
    mainrole->DrawFigure(sx, sy, this, DrawnFigure(), pose, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  else if (kind == 0 && NpcId == 50012)
    mainrole->DrawFigure(sx, sy, this, Figure, pose, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  else if (kind == 0)
    mainrole->DrawFigureReduced(sx, sy, this, Figure, pose, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
}

void Tzu_Hunter::DrawNamePlate(int32_t vx, int32_t vy) {
  if (NpcId == 50012 || !TextRenderer || !ScenePicture)
    return;
  const int32_t x = X - vx - 40, y = Y - vy - 100;
  // Schools 52..55 follow on from 37 as 38..41, so 52 becomes 38. Any other number shows no school
  // line.
  int32_t schoolId = 0;
  if (School >= 10 && School <= 37)
    schoolId = School;
  else if (School >= 52 && School <= 55)
    schoolId = School - 14;
  if (schoolId != 0)
    TextRenderer->DrawTextToPicture(x, y, 0, 0x07E0, 0, 200, 15, SchoolNameOf(schoolId), *ScenePicture, true);
  // Exactly 350 and -350 still take the middle colour.
  const int32_t colour = GoodEvil > 350 ? 0xFFFF : GoodEvil < -350 ? 0x07FF : 0xFFE0;
  TextRenderer->DrawTextToPicture(x, y + 18, 0, colour, 0, 200, 15, Name, *ScenePicture, true);
}

void Tzu_Hunter::DrawStunMark(int32_t vx, int32_t vy) {
  if (State != 6)
    return;
  // The mark's animation advances while drawing, one of six frames after more than 240 ticks.
  if (TicksBetween(MarkAt, zu_NowTime) > 240) {
    MarkAt = zu_NowTime;
    ++MarkFrame;
    if (MarkFrame > 5)
      MarkFrame = 0;
  }
  const int32_t kind = WorldSceneKind();
  if ((kind != 0 && kind != 1) || !zu_ManManager || !zu_CachePicDB || !ScenePicture)
    return;
  const int32_t index = zu_ManManager->StateIcons[0]; // "fgt001"
  if (index < 0 || !zu_CachePicDB->LoadPicture(index))
    return;
  const int32_t left = kind == 0 ? X - vx - 16 : X - vx - 24, top = kind == 0 ? Y - vy - 120 : Y - vy - 150;
  const int32_t w = kind == 0 ? 40 : 60, h = kind == 0 ? 30 : 45;
  // The 80 x 60 frame scaled into the mark's rectangle, colour 0 clear.
  Tzu_PlainPic &pic = *ScenePicture;
  for (int32_t j = 0; j < h; ++j) {
    const int32_t ty = top + j;
    if (ty < 0 || ty >= pic.Height)
      continue;
    for (int32_t i = 0; i < w; ++i) {
      const int32_t tx = left + i;
      if (tx < 0 || tx >= pic.Width)
        continue;
      // Nearest-pixel scaling from a strip of 80-pixel frames: with w = 40 and h = 30, frame 2 and
      // i = j = 10 read column 160 + 20, row 20.
      const uint16_t c = zu_CachePicDB->GetPixel(index, 80 * MarkFrame + i * 80 / w, j * 60 / h);
      if (c != 0)
        pic.Row(ty)[tx] = c;
    }
  }
}

// ---- Tzu_HunterManager -----------------------------------------------------------

Tzu_HunterManager::Tzu_HunterManager() = default;

Tzu_HunterManager::~Tzu_HunterManager() { Clear(); }

void Tzu_HunterManager::Clear() {
  for (int32_t i = 0; i < UsedCount; ++i)
    Slots[static_cast<size_t>(i)].reset();
  LiveCount = UsedCount = 0;
}

// Slots are filled in order and not reused before Clear. The profile is loaded before the hunter
// is stored, so an exception there leaves the table and its counts unchanged.
int32_t Tzu_HunterManager::AddHunter(uint16_t hunterId, uint16_t eventNo, uint16_t npcId) {
  if (UsedCount >= kSlots)
    throw ERangeError("hunter table full: " + IntToStr(kSlots));
  auto h = std::make_unique<Tzu_Hunter>();
  h->HunterId = hunterId;
  h->EventNo = eventNo;
  h->NpcId = npcId;
  h->LoadNpcProfile();
  const int32_t slot = UsedCount;
  Slots[static_cast<size_t>(slot)] = std::move(h);
  ++UsedCount;
  ++LiveCount;
  return slot;
}

// Appends to whatever the table holds. HunterId restarts at 0 on every load and IndexOfId returns
// the first match, so older hunters would hide new ones unless Clear ran before.
void Tzu_HunterManager::LoadFromEventPack() {
  const std::optional<NpcPackLists> pack = NpcLinks().packLists ? NpcLinks().packLists() : std::nullopt;
  if (!pack || !pack->HunterList)
    return;
  const int32_t count = pack->HunterCount;
  // The pack's count is checked before anything is read from its list.
  if (count < 0 || count > kMaxPackHunters || count > static_cast<int32_t>(pack->HunterList->size())) {
    WriteErrorLog(Format("hunter count %d of the event pack outside 0..%d: no hunters", count, kMaxPackHunters));
    return;
  }
  const int32_t kind = WorldSceneKind();
  // List positions are in tiles: X = 10 becomes pixel 480 on kind 0 and 200 on kind 1. Other kinds
  // put every hunter at (0, 0).
  const int32_t tile = kind == 0 ? 48 : kind == 1 ? 20 : 0;
  for (int32_t i = 0; i < count; ++i) {
    const RDul_HunterEntry &e = (*pack->HunterList)[static_cast<size_t>(i)];
    const int32_t slot = AddHunter(static_cast<uint16_t>(i), e.Slot, e.Number);
    Tzu_Hunter &h = *Slots[static_cast<size_t>(slot)];
    h.Name = e.Name.substr(0, 20);
    h.X = h.StepStartX = h.HomeX = h.DestX = e.X * tile;
    h.Y = h.StepStartY = h.HomeY = h.DestY = e.Y * tile;
    h.Facing = e.Style;
    h.ShowFrom = e.Window1;
    h.ShowUntil = e.Window2;
    h.UpdateVisibility();
    // The ghost is one of 10664..10667 and is drawn at load time; figures 41000..41999 keep their
    // own look.
    if (GhostHuntOn() && !IsGhostExempt(h.NpcId) && h.Figure / 1000 != 41)
      h.GhostFigure = 10664 + Random(4);
  }
}

int32_t Tzu_HunterManager::IndexOfId(int32_t hunterId) const {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (const Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get(); h && h->HunterId == hunterId)
      return i;
  return -1;
}

Tzu_Hunter *Tzu_HunterManager::GetHunter(int32_t slot) const {
  if (slot < 0 || slot >= UsedCount)
    return nullptr;
  return Slots[static_cast<size_t>(slot)].get();
}

void Tzu_HunterManager::SetHunterState(int32_t hunterId, uint8_t code, int32_t roleId) {
  // An unknown id gives index -1, for which GetHunter returns null, so the code is ignored.
  if (Tzu_Hunter *h = GetHunter(IndexOfId(hunterId)))
    h->SetState(code, roleId);
}

void Tzu_HunterManager::ResetAll() {
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get())
      Guarded([h] { h->ResetAfterSync(); });
}

void Tzu_HunterManager::Update() {
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8)
    return;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get())
      Guarded([h] { h->Update(); });
}

void Tzu_HunterManager::AddToDrawList(int32_t vx, int32_t vy) {
  const int32_t kind = WorldSceneKind();
  if (!zu_MapCtrl || (kind != 0 && kind != 1))
    return;
  const int32_t left = kind == 0 ? vx - 45 : vx - 60, right = kind == 0 ? vx + 845 : vx + 860;
  // The margin is below the view because a figure's name plate is drawn 100 pixels above its
  // point: one standing just under the edge can still reach into the picture.
  const int32_t bottom = kind == 0 ? vy + 630 : vy + 660;
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get();
    if (!h || !h->Shown)
      continue;
    if (h->X >= left && h->X < right && h->Y >= vy && h->Y < bottom)
      zu_MapCtrl->AddToDrawList(h, 0, h->X, h->Y);
  }
}

// Once one hunter has the own character, the others chasing it jump home and report it lost.
// Hunters after other characters go on.
void Tzu_HunterManager::ReleaseOthers(int32_t hunterId) {
  const Tzu_Man *own = OwnManOnMap();
  for (int32_t i = 0; i < UsedCount; ++i) {
    Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get();
    if (!h || h->HunterId == hunterId || h->State != 4 || !own || h->Target != own)
      continue;
    Guarded([h] {
      h->X = h->HomeX;
      h->Y = h->HomeY;
      h->SendLost();
    });
  }
}

// Target is a raw pointer, so this has to run before the character is destroyed.
void Tzu_HunterManager::ForgetTarget(const Tzu_Man *man) {
  if (!man)
    return;
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Tzu_Hunter *h = Slots[static_cast<size_t>(i)].get(); h && h->Target == man) {
      h->ReleaseTarget();
      // A chase without its character ends where the hunter stands.
      if (h->State == 4) {
        h->StopStep();
        h->State = 0;
        h->FrameTime = 120;
      }
    }
}

void Tzu_HunterManager::PathToward16(Tzu_Hunter &h, int32_t x, int32_t y, bool chase) {
  PathToward(h, x, y, chase, 16);
}

void Tzu_HunterManager::PathToward20(Tzu_Hunter &h, int32_t x, int32_t y, bool chase) {
  PathToward(h, x, y, chase, 20);
}

// Copies the ground around hunter and goal into a finder window and sets DestX and DestY to the
// end of one straight leg. A chase searches a way round obstacles; a wander takes the straight run
// as far as it goes.
void Tzu_HunterManager::PathToward(Tzu_Hunter &h, int32_t x, int32_t y, bool chase, int32_t cell) {
  const int32_t cols = cell == 16 ? 51 : 41, rows = cell == 16 ? 39 : 31;
  const int32_t spanX = cell == 16 ? 48 : 38, spanY = cell == 16 ? 36 : 28;
  const int32_t hc = h.X / cell, hr = h.Y / cell;
  int32_t tc = x / cell, tr = y / cell;
  if (chase) {
    if (tc == hc && tr == hr) {
      h.DestX = x;
      h.DestY = y;
      return;
    }
    // The chase's window is refused beyond its spans.
    if (std::abs(tc - hc) > spanX || std::abs(tr - hr) > spanY)
      return;
  } else {
    if (tc == hc && tr == hr)
      return;
    // The wander's run is cut to the spans.
    tc = std::clamp(tc, hc - spanX, hc + spanX);
    tr = std::clamp(tr, hr - spanY, hr + spanY);
  }
  // Centres the pair in the window. With 16-pixel cells, hunter column 10 and goal column 14, wc =
  // 10 - 47 / 2 = -13, so they sit at 23 and 27 with 23 columns free on either side. The span
  // limits leave at least one free column or row at the edge.
  const int32_t wc = std::min(hc, tc) - (cols - std::abs(tc - hc)) / 2;
  const int32_t wr = std::min(hr, tr) - (rows - std::abs(tr - hr)) / 2;
  const int32_t kind = cell == 16 ? 0 : 1;
  Tzu_FindPath &f = HunterFinder(cell);
  for (int32_t i = 0; i < cols; ++i)
    for (int32_t j = 0; j < rows; ++j) {
      const int32_t px = (wc + i) * cell + cell / 2, py = (wr + j) * cell + cell / 2;
      // Negative cells are refused first: the centre of cell -1 is pixel -8, and -8 / 16 is 0 in
      // C++, so it would be tested as cell 0.
      const bool blocked = (wc + i) < 0 || (wr + j) < 0 || BlockedAt(h.NpcId, kind, px, py);
      f.SetCell(i, j, blocked ? -1 : 0);
    }
  const auto centre = [&](const TPathCell &c, int32_t &px, int32_t &py) {
    px = (wc + c.col) * cell + cell / 2;
    py = (wr + c.row) * cell + cell / 2;
  };
  if (!chase) {
    f.StraightRun(hc - wc, hr - wr, tc - wc, tr - wr);
    // The run did not get past its first cell. Destination equals position, so the next Update
    // goes back to rest.
    if (f.PathLength < 2) {
      h.DestX = h.X;
      h.DestY = h.Y;
      return;
    }
    centre(f.PathCells[static_cast<size_t>(f.PathLength - 1)], h.DestX, h.DestY);
    return;
  }
  if (!f.FindPath(hc - wc, hr - wr, tc - wc, tr - wr))
    return;
  f.BuildCorners();
  // Without a turn on the way the hunter heads for the exact point instead of a cell centre.
  if (f.CornerCount <= 1) {
    h.DestX = x;
    h.DestY = y;
    return;
  }
  // Only the leg to the next corner is set; on arrival Update calls RepathToTarget and the search
  // is made afresh.
  centre(f.PathCells[static_cast<size_t>(f.Corners[1])], h.DestX, h.DestY);
}

} // namespace zu
