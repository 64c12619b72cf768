/*
 * Moves, animates and draws the ships of the sea scene, both those sailed by players and those of
 * NPCs. TSeaShip holds what they share: the kind's figure and glow, the frame timers and the check
 * against blocked tiles. Each subclass's Advance steps the position by the speed every 100 ms,
 * while SteerTo only works out a heading and reports it; the speeds are not set here. The player
 * ship's Advance also looks for rammings and works the gates when the ship is the player's own. An
 * NPC ship is steered and fired by the one client whose role is its Controller, which picks patrol
 * cells and targets on timers. Ship lists, facilities and glow pictures are reached through
 * Rav_BoatManager, which may be null.
 */
#include "features/sea/trav_boat.h"

#include <algorithm>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "res/pixels.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Indexed by ship kind: figure, milliseconds per animation frame, and glow group. Row 0 is a
// filler, since the constructor refuses kind 0. Kinds 7 and 8 reuse the figures of kinds 2 and 1.
const std::array<TShipKindRow, 9> ShipKindTable = {{{0, 0, 0},
                                                    {20601, 400, 0},
                                                    {20602, 400, 0},
                                                    {20603, 500, 1},
                                                    {20604, 500, 1},
                                                    {20605, 600, 2},
                                                    {20606, 600, 2},
                                                    {20602, 400, 0},
                                                    {20601, 500, 0}}};

namespace {

// The glow's width and height, and the offset from its top left corner to the ship's position;
// DrawLight subtracts that offset.
struct TGlowSize {
  uint16_t w, h, x, y;
};
constexpr TGlowSize kGlow[3] = {{214, 114, 110, 55}, {220, 224, 110, 120}, {270, 224, 135, 130}};

// The bow's offset from the ship's position, by size row and facing. Facing 0 points up the
// screen, 2 left, 4 down and 6 right.
constexpr int32_t kBow[3][8][2] = {{{0, -34}, {-30, -25}, {-40, 0}, {-30, 25}, {0, 34}, {32, 20}, {40, 0}, {32, -20}},
                                   {{0, -50}, {-50, -43}, {-50, 0}, {-50, 43}, {0, 50}, {47, 30}, {50, 0}, {47, -30}},
                                   {{0, -66}, {-50, -48}, {-75, 0}, {-50, 48}, {0, 50}, {64, 35}, {75, 0}, {64, -35}}};

int32_t BowRow(uint8_t kind) { return kind == 3 || kind == 4 ? 1 : (kind == 5 || kind == 6 ? 2 : 0); }

// Five possible next cells for each patrol cell 1 to 12. No such row lists its own number, so a
// new course always leads to a different cell.
constexpr uint8_t kPatrolNext[13][5] = {{0, 0, 0, 0, 0},   {6, 8, 10, 11, 12}, {8, 9, 10, 11, 12}, {7, 9, 10, 11, 12},
                                        {5, 7, 9, 10, 11}, {4, 6, 8, 11, 12},  {1, 5, 7, 9, 10},   {3, 4, 6, 8, 12},
                                        {1, 2, 5, 7, 9},   {2, 3, 4, 6, 8},    {1, 2, 3, 4, 6},    {1, 2, 3, 4, 5},
                                        {1, 2, 3, 5, 7}};

// Shot distances by facing, one column for each elevation from 15 to 45. Elevation k covers the
// distances from its own column up to, but not including, the next one, so the last column serves
// only as an upper bound. The rows do not rise everywhere; where the next value is not larger,
// that elevation matches no distance.
constexpr uint16_t kNpcShotRange[8][31] = {
    {70,  74,  81,  82,  89,  91,  98,  100, 108, 109, 117, 123, 126, 133, 134, 190,
     194, 202, 206, 210, 278, 283, 288, 289, 290, 351, 356, 357, 360, 361, 396},
    {130, 133, 136, 132, 134, 138, 139, 142, 145, 147, 148, 151, 154, 154, 153, 204,
     210, 209, 214, 215, 279, 281, 278, 281, 282, 341, 338, 340, 340, 343, 441},
    {283, 284, 289, 294, 295, 296, 297, 298, 299, 300, 301, 302, 303, 303, 304, 403,
     405, 406, 407, 408, 500, 502, 503, 504, 505, 548, 557, 559, 561, 562, 605},
    {210, 212, 209, 217, 214, 212, 209, 208, 214, 211, 210, 207, 204, 212, 208, 283,
     277, 274, 270, 276, 353, 348, 341, 348, 342, 406, 398, 392, 384, 389, 459},
    {70,  73,  69,  79,  76,  83,  82,  90,  100, 97,  94,  104, 101, 111, 109, 156,
     167, 163, 173, 170, 232, 227, 239, 235, 247, 295, 289, 293, 298, 292, 307},
    {198, 204, 202, 201, 198, 204, 202, 201, 199, 196, 193, 200, 197, 196, 192, 262,
     258, 254, 261, 257, 339, 334, 329, 323, 318, 377, 370, 364, 371, 364, 425},
    {304, 307, 309, 311, 310, 316, 313, 319, 316, 322, 319, 323, 322, 326, 323, 430,
     427, 429, 426, 427, 527, 519, 521, 521, 515, 582, 581, 573, 570, 569, 618},
    {129, 133, 135, 137, 140, 143, 144, 147, 150, 152, 155, 157, 159, 161, 160, 217,
     219, 221, 223, 224, 293, 291, 294, 296, 298, 358, 354, 359, 361, 355, 465}};

bool ShipOnSeaZone() { return zu_SceneCtrl && zu_SceneCtrl->SceneNo == 9857; }
bool ShipSeaWarTime() { return zu_CommandForm && zu_CommandForm->SeaWarTime != 0; }
bool ShipLanternHour() {
  const int32_t p = WorldGamePeriod();
  return p == 0 || p == 1 || p == 11;
}

void SetGlow(uint8_t group, uint16_t &w, uint16_t &h, uint16_t &x, uint16_t &y) {
  w = kGlow[group].w;
  h = kGlow[group].h;
  x = kGlow[group].x;
  y = kGlow[group].y;
}

// The glow picture of a group and frame (the ship manager's).
const Tzu_PlainPic *GlowPicture(uint8_t group, uint8_t frame) {
  if (!Rav_BoatManager)
    return nullptr;
  TRav_BoatManager &m = *Rav_BoatManager;
  const auto &p = group == 2   ? (frame ? m.AFire2 : m.AFire1)
                  : group == 1 ? (frame ? m.BFire2 : m.BFire1)
                               : (frame ? m.CFire2 : m.CFire1);
  return p.get();
}

// One 100 ms step of a position by the speed; true when a step was taken.
bool StepPosition(int32_t &x, int32_t &y, int32_t speedX, int32_t speedY, uint32_t &stepTime) {
  // The unsigned difference stays right when the millisecond clock wraps around.
  if (zu_NowTime - stepTime < 100)
    return false;
  x = SeaShipStep(x, speedX);
  y = SeaShipStep(y, speedY);
  // Adding 100 instead of storing the current time keeps the remainder. With stepTime 1000 and the
  // clock at 1250, this call moves it to 1100 and the next call steps again at once, so a slow
  // frame is made up one step per call.
  stepTime += 100;
  return true;
}

// Ships may not enter the tile under the bow or under the ship.
bool BowBlocked(int32_t x, int32_t y, int32_t bowX, int32_t bowY) {
  // With the bow outside the 12800 by 9600 map neither tile is looked up, and the ship counts as
  // not blocked.
  if (!(bowX >= 0 && bowX < 12800 && bowY >= 0 && bowY < 9600) || !Dul_Draw)
    return false;
  return Dul_Draw->IsShipBlocked(bowX, bowY) || Dul_Draw->IsShipBlocked(x, y);
}

void DrawGlowAt(uint8_t group, uint8_t glowFrame, int32_t left, int32_t top) {
  // There are two glow pictures: frame 0 shows the first and any other frame the second.
  const Tzu_PlainPic *glow = GlowPicture(group, glowFrame == 0 ? 0 : 1);
  if (glow)
    SeaBlendMax(*glow, left, top);
}

void DrawShipName(int32_t sx, int32_t sy, const std::string &name, uint16_t colour) {
  if (!TextRenderer || !ScenePicture || name.empty())
    return;
  // Centres the name on sx at 8 pixels a byte. Six bytes take 48 pixels, so the text starts at sx
  // - 64 + 40 = sx - 24.
  const int32_t x = sx - 64 + (128 - 8 * static_cast<int32_t>(name.size())) / 2;
  TextRenderer->DrawTextToPicture(x, sy - 20, 0, colour, 0, 200, 15, name, *ScenePicture, true);
}

int32_t DrawAction(uint8_t state) { return state == 0 || state == 3 ? 2 : (state == 1 ? 1 : 0); }

} // namespace

void SeaBlendMax(const Tzu_PlainPic &glow, int32_t left, int32_t top) {
  if (!LightMap || !LightMap->Pixels || !glow.Pixels)
    return;
  const int32_t x0 = std::max(0, left), y0 = std::max(0, top);
  // The glow is cut to the 800 by 600 view and to the light map, and the same cut is applied to
  // the source rectangle below. A glow 214 wide at left -30 fills columns 0 to 183 from its own
  // columns 30 to 213.
  const int32_t x1 = std::min({800, left + glow.Width, LightMap->Width}),
                y1 = std::min({600, top + glow.Height, LightMap->Height});
  if (x0 >= x1 || y0 >= y1)
    return;
  NoteLightStamp(TRect{x0, y0, x1, y1},
                 BlendMax(glow.Pixels, LightMap->Pixels, TRect{x0 - left, y0 - top, x1 - left, y1 - top}, x0, y0,
                          glow.Pitch, LightMap->Pitch));
}

int32_t SeaShipStep(int32_t origin, int32_t speed) {
  // A step is speed * 0.1259: from 1000 at speed 100 the sum is 1012.59 before rounding. The value
  // is narrowed to float first, so dropping the cast could change the result for sums close to a
  // half.
  const float moved = static_cast<float>(origin + speed * 0.1259);
  return SeaRound(moved);
}

// ---- TSeaShip ----------------------------------------------------------------

TSeaShip::TSeaShip(uint8_t kind, uint8_t lastKind, const char *what) {
  // The check comes before the table lookups below, because kind is used there as an index without
  // further tests.
  if (kind < 1 || kind > lastKind)
    throw ERangeError(what + (" " + std::to_string(kind)));
  Kind = kind;
  Figure = ShipKindTable[kind].Figure;
  FramePeriod = ShipKindTable[kind].FramePeriod;
  SetGlow(ShipKindTable[kind].GlowGroup, GlowWidth, GlowHeight, GlowX, GlowY);
}

void TSeaShip::SetState(uint8_t state) {
  // The animation restarts only on a real change, so steering a ship that is already sailing does
  // not make its figure jump back to frame 0.
  if (state != State)
    Frame = 0;
  State = state;
}

void TSeaShip::BowPoint(int32_t &x, int32_t &y) const {
  // The mask keeps the index inside the eight facings. A kind 3 ship at (1000, 1000) with facing 2
  // has its bow at (950, 1000).
  const int32_t f = Facing & 7;
  x = X + kBow[BowRow(Kind)][f][0];
  y = Y + kBow[BowRow(Kind)][f][1];
}

int32_t TSeaShip::HeadingDegrees(int32_t facing, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return SeaBearing(facing, x1, y1, x2, y2);
}

void TSeaShip::DrawLight(int32_t viewX, int32_t viewY) {
  DrawGlowAt(ShipKindTable[Kind].GlowGroup, GlowFrame, X - viewX - GlowX, Y - viewY - GlowY);
}

void TSeaShip::Animate() {
  const uint32_t now = zu_NowTime;
  // A FramePeriod of 0 stops the animation. Unlike the position steps, the timer restarts from the
  // current time, so frames lost in a pause are not made up.
  if (FramePeriod != 0 && now - FrameTime > FramePeriod) {
    Frame = static_cast<uint8_t>(Frame + 1);
    if (Frame >= FrameCount)
      Frame = 0;
    FrameTime = now;
  }
}

void TSeaShip::AnimateGlow() {
  const uint32_t now = zu_NowTime;
  if (now - GlowTime > 150) {
    GlowFrame = static_cast<uint8_t>(GlowFrame + 1);
    // The comparison lets GlowFrame reach GlowFrameCount itself, so a count of 1 alternates
    // between frames 0 and 1.
    if (GlowFrame > GlowFrameCount)
      GlowFrame = 0;
    GlowTime = now;
  }
}

bool TSeaShip::KeepToTheSea() {
  if (X < 0) {
    X = 0;
    SetState(0);
  }
  if (Y < 0) {
    Y = 0;
    SetState(0);
  }
  int32_t bx = 0, by = 0;
  BowPoint(bx, by);
  if (!BowBlocked(X, Y, bx, by))
    return false;
  // A blocked ship loses its speed but keeps its state, so it stays under way without moving until
  // it is given speed again. The return value reports only this case, not a stop at the map's left
  // or top edge.
  SpeedX = 0;
  SpeedY = 0;
  return true;
}

// ---- TRav_Boat ---------------------------------------------------------------

TRav_Boat::TRav_Boat(uint8_t kind) : TSeaShip(kind, 8, "ship kind") {}

TRav_Boat::~TRav_Boat() {
  // OwnShip is a plain pointer to a ship, so it is cleared here before it could point to a
  // destroyed object.
  if (Rav_BoatManager && Rav_BoatManager->OwnShip == this)
    Rav_BoatManager->OwnShip = nullptr;
}

void TRav_Boat::SteerTo(int32_t x, int32_t y) {
  if (InFort)
    return;
  // DestX and DestY are not changed by this method. The saved pair lets the test below skip a
  // repeated order to the same point.
  PrevDestX = DestX;
  PrevDestY = DestY;
  SetState(1);
  const int32_t f = SeaFacingOfStep(X, Y, x, y);
  if (Rav_BoatManager && Id == Rav_BoatManager->CurrentShipId && (x != PrevDestX || y != PrevDestY)) {
    const int32_t h = HeadingDegrees(f, X, Y, x, y);
    // Only turns of at least 3 are reported: from heading 90 an order to 92 sends nothing and one
    // to 93 does. Heading is updated only along with a report, so several small changes add up
    // until they pass the limit.
    if (std::abs(h - static_cast<int32_t>(Heading)) >= 3) {
      Heading = static_cast<uint16_t>(h);
      if (zu_MsgSender) {
        std::string d;
        PutU16LE(d, static_cast<uint16_t>(h));
        PutU16LE(d, static_cast<uint16_t>(x));
        PutU16LE(d, static_cast<uint16_t>(y));
        PutU8(d, static_cast<uint8_t>(f));
        zu_MsgSender->SendShipCommand(16, d);
      }
    }
  }
  if (Rav_CtrlBoat) {
    Rav_CtrlBoat->Anchor = 1;
    Rav_CtrlBoat->CommandButtons[1]->SetHint("停泊");
  }
}

void TRav_Boat::GoOnDeck() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  if (!m || Kind == 8 || (ShipOnSeaZone() && ShipSeaWarTime()) || !m->Sailing || m->OwnShip != this)
    return;
  // A crew member with a mast, gun or repair post has to stay at it and gets a note. The captain
  // may leave even when holding a post; the refusals above give no message.
  if (const TRav_CtrlBoat *panel = Rav_CtrlBoat.get();
      panel && !panel->IsCaptain() && (panel->OwnMastWorker || panel->OwnGunner || panel->OwnRepairer)) {
    SystemNote("你不是待命人员，无法到甲板上");
    return;
  }
  m->EnterDeck();
}

void TRav_Boat::Advance() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  Tzu_Man *own = OwnManOnMap();
  // A ship carries the role id of its captain, so equal ids mean the player commands this one. The
  // test for 0 keeps an unset id from matching.
  const bool captain = own && Id == OwnRoleId() && Id != 0;
  // Ramming and gates are handled before the state 3 exit below, so they go on for a ship in that
  // state.
  if (captain && !RamReported)
    CheckRam(own->X, own->Y);
  if (captain && ShipOnSeaZone() && SeaWarSide < 2)
    UpdateGates();
  if (State == 3)
    return;
  if (State == 1) {
    // Arrival is tested before the step, so the ship comes to rest in the call after the step that
    // reached the destination.
    if (DestX == OriginX && DestY == OriginY) {
      SetState(0);
      return;
    }
    // OriginX and OriginY hold the stepped position, and X and Y follow only when a step was
    // taken.
    if (StepPosition(OriginX, OriginY, SpeedX, SpeedY, StepTime)) {
      X = OriginX;
      Y = OriginY;
    }
    // The captain's figure is carried along with the ship; CheckRam takes its starting point from
    // that figure at the next call.
    if (captain) {
      own->X = X;
      own->Y = Y;
    }
    KeepToTheSea();
    if (m && m->RainActive && m->OwnShip == this &&
        !(X >= m->RainLeft && X < m->RainRight && Y >= m->RainTop && Y < m->RainBottom))
      m->StopRain();
  }
  Animate();
  AnimateGlow();
}

int32_t TRav_Boat::Draw(int32_t viewX, int32_t viewY) {
  // The mouse position is stored before DrawFigure receives this ship. It is set even when nothing
  // is drawn.
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  const int32_t action = DrawAction(State);
  if (InFort || WorldSceneKind() != 0 || !mainrole || !ScenePicture)
    return action;
  // The option is 10 for kind 8 in every state, but for kind 7 only outside state 3.
  const int32_t option = (Kind == 7 && State != 3) || Kind == 8 ? 10 : 0;
  mainrole->DrawFigure(X - viewX, Y - viewY, this, Figure, action, Facing, Frame, *ScenePicture, option, 0, 1, 1, 0, 0);
  if (ShipLanternHour() && State != 3)
    DrawLight(viewX, viewY);
  return action;
}

void TRav_Boat::DrawName(int32_t viewX, int32_t viewY) {
  if (InFort)
    return;
  DrawShipName(X - viewX, Y - viewY, Name, SeaWarSide >= 2 ? 0xFC00 : 0xFFFF);
}

namespace {

// Winding-rule point-in-polygon (a quadrilateral here).
bool InPolygon(const int32_t (*pts)[2], int n, int32_t x, int32_t y) {
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const int64_t x1 = pts[i][0], y1 = pts[i][1], x2 = pts[(i + 1) % n][0], y2 = pts[(i + 1) % n][1];
    const int64_t cross = (x2 - x1) * (y - y1) - (x - x1) * (y2 - y1);
    // Each edge includes its upper end and excludes its lower one, so a corner shared by two edges
    // is counted once. For (5300, 5500) in kGateQuad1 only the edge from (5460, 5460) to (5460,
    // 5710) counts, with cross 40000, and the winding of 1 means inside. The 64-bit products keep
    // large coordinates from overflowing.
    if (y1 <= y) {
      if (y2 > y && cross > 0)
        ++winding;
    } else if (y2 <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

constexpr int32_t kGateQuad1[4][2] = {{5250, 5340}, {5460, 5460}, {5460, 5710}, {5160, 5550}};
constexpr int32_t kGateQuad2[4][2] = {{4720, 5730}, {4940, 5850}, {4940, 6110}, {4630, 5940}};

} // namespace

bool SeaPointInPolygon(const int32_t (*pts)[2], int n, int32_t x, int32_t y) { return InPolygon(pts, n, x, y); }

int32_t TRav_Boat::GateAreaOfPoint(int32_t x, int32_t y) {
  if (InPolygon(kGateQuad1, 4, x, y))
    return 1;
  if (InPolygon(kGateQuad2, 4, x, y))
    return 2;
  return 0;
}

void TRav_Boat::UpdateGates() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  if (!m)
    return;
  bool a = false, b = false;
  // The scan ends early once both gate areas hold a ship. One ship of any side is enough to open a
  // gate, and empty slots are skipped.
  for (int32_t i = 0; i < m->ShipMark && !(a && b); ++i)
    if (const TRav_Boat *s = m->Ships[static_cast<std::size_t>(i)].get()) {
      const int32_t g = GateAreaOfPoint(s->X, s->Y);
      a = a || g == 1;
      b = b || g == 2;
    }
  if (!zu_CommandForm || !zu_CommandForm->FacilitiesLoaded)
    return;
  for (auto &f : m->Facilities) {
    // The two gates are recognised by their RecX: 5344 belongs to area 1 and 4816 to area 2. Other
    // facilities are passed over.
    const bool open = f->RecX == 5344 ? a : (f->RecX == 4816 ? b : false);
    if (f->RecX != 5344 && f->RecX != 4816)
      continue;
    // Each closed picture has its open partner one number higher: 41195 with 41196, and 41197 with
    // 41198. A picture already in the wanted form, or outside these pairs, stays unchanged, so the
    // method can run on every call.
    if (open) {
      if (f->StatePicture == 41195)
        f->StatePicture = 41196;
      else if (f->StatePicture == 41197)
        f->StatePicture = 41198;
    } else {
      if (f->StatePicture == 41196)
        f->StatePicture = 41195;
      else if (f->StatePicture == 41198)
        f->StatePicture = 41197;
    }
  }
}

void TRav_Boat::CheckRam(int32_t x, int32_t y) {
  TRav_BoatManager *m = Rav_BoatManager.get();
  if (Kind != 8 || !m || RamReported)
    return;
  // The ramming box reaches 60 to each side, 40 up and 50 down from the point, so (1000, 1000)
  // gives 940 to 1060 across and 960 to 1050 down.
  const TSeaRect box{x - 60, y - 40, x + 60, y + 50};
  bool hit = false;
  int32_t px = x, py = y;
  // Side 2 tries the mark first and the gate areas of kind 20 facilities after it. Ships are
  // searched only if neither was hit, and the first hit decides which position is reported.
  if (SeaWarSide == 2 && m->Mark && m->Mark->Contains(x, y)) {
    hit = true;
  } else if (SeaWarSide == 2) {
    for (auto &f : m->Facilities)
      if (f->Kind == 20 && f->InGateAreas(x, y)) {
        hit = true;
        break;
      }
  }
  if (!hit) {
    // In sea war time on the sea zone, ships of the same side do not count as rammed. Elsewhere
    // any other player ship in the box does.
    const bool sidesOnly = ShipOnSeaZone() && ShipSeaWarTime();
    for (int32_t i = 0; i < m->ShipMark && !hit; ++i) {
      const TRav_Boat *s = m->Ships[static_cast<std::size_t>(i)].get();
      if (s && s != this && box.Holds(s->X, s->Y) && (!sidesOnly || s->SeaWarSide != SeaWarSide)) {
        hit = true;
        px = X;
        py = Y;
      }
    }
  }
  if (!hit) {
    for (int32_t i = 0; i < m->NpcMark && !hit; ++i) {
      const TRav_NpcBoat *s = m->NpcShips[static_cast<std::size_t>(i)].get();
      if (s && box.Holds(s->X, s->Y)) {
        hit = true;
        // For an NPC ship its own position is reported, whereas a hit on a player ship reports the
        // position of the ramming ship.
        px = s->X;
        py = s->Y;
      }
    }
  }
  if (!hit)
    return;
  // Latched before sending, so a collision lasting many frames is reported once; the caller tests
  // this flag as well.
  RamReported = 1;
  if (zu_MsgSender) {
    std::string d;
    PutU16LE(d, static_cast<uint16_t>(px));
    PutU16LE(d, static_cast<uint16_t>(py));
    zu_MsgSender->SendSeaWarRam(d);
  }
}

// ---- TRav_NpcBoat ------------------------------------------------------------

TRav_NpcBoat::TRav_NpcBoat(uint8_t kind) : TSeaShip(kind, 6, "NPC ship kind") {
  // An index of -1 makes DrawName leave out the marker.
  MarkerPicture = zu_CachePicDB ? zu_CachePicDB->IndexOfName("seaf78") : -1;
}

void TRav_NpcBoat::BuildPatrolCells() {
  // The patrol area is cut into 4 by 4 cells and only the outer ring is kept: 1 to 4 along the
  // top, 5 and 7 on the left, 6 and 8 on the right, 9 to 12 along the bottom. Division drops the
  // rest, so a width of 410 gives cells of 102 and leaves 2 pixels at the right unused.
  const int32_t g = (Patrol.Right - Patrol.Left) / 4, h = (Patrol.Bottom - Patrol.Top) / 4;
  const auto cell = [&](int c, int r) {
    return TSeaRect{Patrol.Left + c * g, Patrol.Top + r * h, Patrol.Left + (c + 1) * g, Patrol.Top + (r + 1) * h};
  };
  for (int c = 0; c < 4; ++c) {
    Cells[static_cast<std::size_t>(1 + c)] = cell(c, 0);
    Cells[static_cast<std::size_t>(9 + c)] = cell(c, 3);
  }
  Cells[5] = cell(0, 1);
  Cells[6] = cell(3, 1);
  Cells[7] = cell(0, 2);
  Cells[8] = cell(3, 2);
  ClampCell();
}

void TRav_NpcBoat::ClampCell() {
  for (std::size_t i = 1; i <= 12; ++i) {
    TSeaRect &c = Cells[i];
    c.Left = std::max(0, c.Left);
    c.Top = std::max(0, c.Top);
    // Cells that reach the right or bottom map edge end 50 pixels before it, so destinations drawn
    // from them stay on the map.
    if (c.Right >= 12800)
      c.Right = 12750;
    if (c.Bottom >= 9600)
      c.Bottom = 9550;
  }
}

bool TRav_NpcBoat::InPatrolArea(int32_t x, int32_t y) const { return Patrol.Holds(x, y); }

bool TRav_NpcBoat::ChooseDestination() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  if (Chase) {
    const TRav_Boat *ship = m ? m->ShipAt(m->IndexOfShip(Controller)) : nullptr;
    if (!ship)
      return false;
    // When already close on both axes, the ship aims 100 past its quarry and so sails by instead
    // of stopping on it. With X 500 and the quarry at 540, DestX becomes 640.
    if (std::abs(ship->X - X) < 100 && std::abs(ship->Y - Y) < 100) {
      DestX = ship->X >= X ? ship->X + 100 : ship->X - 100;
      DestY = ship->Y < Y ? ship->Y - 100 : ship->Y + 100;
    } else {
      DestX = ship->X;
      DestY = ship->Y;
    }
    return true;
  }
  // A cell number above 12 uses row 12, which keeps the index inside the table.
  const uint8_t next = kPatrolNext[Cell <= 12 ? Cell : 12][Random(5)];
  const TSeaRect &c = Cells[next];
  // Picks a point strictly between the edges: 100 and 200 give 101 to 199. A cell less than 2 wide
  // has no such point and yields 0.
  const auto inside = [](int32_t lo, int32_t hi) { return hi - lo - 1 >= 1 ? lo + 1 + Random(hi - lo - 1) : 0; };
  DestX = inside(c.Left, c.Right);
  DestY = inside(c.Top, c.Bottom);
  Cell = next;
  RouteTime = zu_NowTime;
  return true;
}

void TRav_NpcBoat::SteerTo(int32_t x, int32_t y) {
  // Unlike a player ship's order, this one stores the destination itself and is sent each time,
  // however small the turn.
  DestX = x;
  DestY = y;
  OriginX = X;
  OriginY = Y;
  SetState(1);
  const int32_t f = SeaFacingOfStep(X, Y, x, y);
  Heading = static_cast<uint16_t>(HeadingDegrees(f, X, Y, x, y));
  if (zu_MsgSender) {
    std::string d;
    PutI32LE(d, Id);
    PutU16LE(d, Heading);
    PutU16LE(d, static_cast<uint16_t>(x));
    PutU16LE(d, static_cast<uint16_t>(y));
    PutU8(d, static_cast<uint8_t>(f));
    zu_MsgSender->SendShipCommand(60, d);
  }
}

void TRav_NpcBoat::ChooseTargets() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  // A target of (0, 0) marks an empty place, so clearing both tables also discards shots left over
  // from the last salvo.
  for (auto &row : TargetX)
    row.fill(0);
  for (auto &row : TargetY)
    row.fill(0);
  if (m) {
    if (const TRav_Boat *ship = m->ShipAt(m->IndexOfShip(Controller)))
      for (int g = 0; g < GunCount && g < 3; ++g) {
        TargetX[0][static_cast<std::size_t>(g)] = ship->X;
        TargetY[0][static_cast<std::size_t>(g)] = ship->Y;
      }
    // Row 0 belongs to the Controller's ship, whatever its distance. Rows 1 and 2 take the first
    // two other ships found inside the attack area, and all guns of a row get the same target.
    std::size_t row = 1;
    for (int32_t i = 0; i < m->ShipMark && row < 3; ++i) {
      const TRav_Boat *s = m->Ships[static_cast<std::size_t>(i)].get();
      if (!s || s->Id == Controller || !Attack.Holds(s->X, s->Y))
        continue;
      for (int g = 0; g < GunCount && g < 3; ++g) {
        TargetX[row][static_cast<std::size_t>(g)] = s->X;
        TargetY[row][static_cast<std::size_t>(g)] = s->Y;
      }
      ++row;
    }
  }
  SalvoStage = 1;
  SalvoDone = 0;
  TargetTime = zu_NowTime;
}

int32_t TRav_NpcBoat::FiringElevation(int32_t x, int32_t y) const {
  static const char kChance[] = "1131112111";
  // Eight of the ten characters leave the aim alone; one lowers the elevation by 10 and one raises
  // it by 10.
  const char c = kChance[Random(10)];
  const double dx = static_cast<double>(x) - X, dy = static_cast<double>(y) - Y;
  const int32_t distance = SeaRound(std::sqrt(dx * dx + dy * dy));
  const int32_t f = SeaFacingOfStep(X, Y, x, y);
  const uint16_t *t = kNpcShotRange[f];
  int32_t e = -1;
  // The first matching elevation wins. For facing 0 and distance 85 the columns 82 and 89 give 18.
  // The loop ends at 44 because it also reads the following column.
  for (int32_t k = 15; k <= 44; ++k)
    if (t[k - 15] <= distance && distance < t[k - 14]) {
      e = k;
      break;
    }
  // Out of range is reported before the clamp, which would otherwise turn -1 into a valid 15.
  if (e < 0)
    return -1;
  if (c == '2')
    e -= 10;
  else if (c == '3')
    e += 10;
  // An 18 lowered by 10 becomes 8 and is lifted back to 15, the lowest elevation in the table.
  return std::clamp(e, 15, 85);
}

void TRav_NpcBoat::FireSalvoStep() {
  // Each call fires one gun at up to three targets. Stage 0 would wrap to a huge index here, and
  // the test below then fires nothing.
  const std::size_t g = static_cast<std::size_t>(SalvoStage - 1);
  if (g < 3)
    for (std::size_t row = 0; row < 3; ++row) {
      if (TargetX[row][g] == 0 && TargetY[row][g] == 0)
        continue;
      const int32_t e = FiringElevation(TargetX[row][g], TargetY[row][g]);
      if (e == -1)
        continue;
      if (zu_MsgSender) {
        std::string d;
        PutI32LE(d, Id);
        PutU16LE(d, static_cast<uint16_t>(TargetX[row][g]));
        PutU16LE(d, static_cast<uint16_t>(TargetY[row][g]));
        PutU8(d, static_cast<uint8_t>(e));
        PutU8(d, 3);
        zu_MsgSender->SendShipCommand(62, d);
      }
      // A target that was fired at is emptied. One that was out of range keeps its values, but the
      // stage moves on, so it waits for the next choice of targets.
      TargetX[row][g] = 0;
      TargetY[row][g] = 0;
    }
  ++SalvoStage;
  // With two guns, stages 1 and 2 fire; the stage then becomes 3 and the salvo is over until
  // ChooseTargets starts a new one.
  if (SalvoStage > GunCount)
    SalvoDone = 1;
  SalvoTime = zu_NowTime;
}

void TRav_NpcBoat::Advance() {
  TRav_BoatManager *m = Rav_BoatManager.get();
  const uint32_t now = zu_NowTime;
  // Only the controlling player's client sends course and fire orders for this ship; the others
  // just move and animate it.
  const bool controlled = Controller != 0 && Controller == OwnRoleId();
  if (State == 1) {
    // An NPC ship steps from its place itself; it has no destination test,
    // the server's next movement message sets its course.
    int32_t nx = X, ny = Y;
    if (StepPosition(nx, ny, SpeedX, SpeedY, StepTime)) {
      X = nx;
      Y = ny;
    }
    if (KeepToTheSea())
      Blocked = 1;
    if (now - RouteTime > 4000 && controlled) {
      // A blocked ship is sent to its home position from the manager's table instead of to another
      // patrol cell.
      if (Blocked) {
        const int32_t r = m ? m->IndexOfNpcShipRec(Id) : -1;
        if (r >= 0) {
          const TNpcShipRec &home = m->NpcShipTable[static_cast<std::size_t>(r)];
          if (home.HomeX != DestX && home.HomeY != DestY) {
            SteerTo(home.HomeX, home.HomeY);
            RouteTime = now;
          }
        }
      } else if (!(InPatrolArea(X, Y) && State == 1 && (SpeedX != 0 || SpeedY != 0))) {
        if (ChooseDestination()) {
          SteerTo(DestX, DestY);
          RouteTime = now;
        } else {
          SetState(0);
        }
      }
    }
  }
  if (State == 3)
    return;
  Animate();
  if (controlled) {
    // Targets are renewed every 8 seconds and guns fire about a second apart, so a salvo of three
    // guns is finished well before the next choice.
    if (now - TargetTime > 8000)
      ChooseTargets();
    if (!SalvoDone && now - SalvoTime > 1000)
      FireSalvoStep();
  }
  AnimateGlow();
}

int32_t TRav_NpcBoat::Draw(int32_t viewX, int32_t viewY) {
  RoleHitX = WorldMouseX();
  RoleHitY = WorldMouseY();
  // Four seconds after SinkTime the ship stops being drawn and only marks itself for removal; it
  // does not delete itself while drawing.
  if (State == 3 && zu_NowTime - SinkTime > 4000) {
    RemoveFlag = 1;
    return 0;
  }
  const int32_t action = DrawAction(State);
  if (WorldSceneKind() != 0 || !mainrole || !ScenePicture)
    return action;
  mainrole->DrawFigure(X - viewX, Y - viewY, this, Figure, action, Facing, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  if (ShipLanternHour() && State != 3)
    DrawLight(viewX, viewY);
  return action;
}

void TRav_NpcBoat::DrawName(int32_t viewX, int32_t viewY) {
  if (zu_CachePicDB && ScenePicture && MarkerPicture >= 0)
    zu_CachePicDB->DrawToPicture(MarkerPicture, *ScenePicture, X - viewX - 14, Y - viewY - 120, true);
  DrawShipName(X - viewX, Y - viewY, Name, 0xFFFF);
}

} // namespace zu
