/*
 * Runs a tracing game: the player drags a needle along a path of overlapping strokes, avoids three
 * moving creatures and wins once the six checkpoints have been touched. The step callback hands
 * the mouse to FollowMouse, then Step moves the needle and sets StateNo. Draw acts on that state:
 * it takes lives, puts the needle back, starts the ending and moves the creatures. Step therefore
 * tests hits against the boxes left by the last Draw. Acupuncture, set in Begin for game 19,
 * replaces the bees by insects.
 */
#include "games/arcade/tty_carvebee.h"

#include <cmath>
#include <cstdlib>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "platform/cursor.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<Tty_CarveBee> ty_CarveBee;

namespace {

constexpr int32_t kNeedleCursor = 5;

// Right and bottom edges are outside: a stroke from 15 to 23 contains x 22 but not 23. Consecutive
// strokes of the path overlap, so the needle can pass each corner without leaving it.
bool CarveIn(const TRect &r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// The character's strokes, in order.
const std::array<TRect, Tty_CarveBee::kPathCount> kCarvePath = {{
    {-30, 244, 24, 255},  {15, 249, 23, 315},   {19, 305, 73, 314},   {63, 310, 73, 375},   {71, 365, 107, 374},
    {98, 191, 107, 370},  {97, 192, 138, 201},  {129, 146, 138, 200}, {128, 148, 173, 158}, {164, 152, 173, 248},
    {124, 241, 172, 250}, {125, 240, 134, 298}, {129, 289, 203, 297}, {195, 292, 203, 333}, {126, 324, 203, 333},
    {127, 324, 136, 372}, {132, 363, 263, 372}, {253, 322, 262, 368}, {251, 323, 321, 332}, {311, 326, 320, 359},
    {277, 353, 321, 362}, {279, 357, 288, 428}, {284, 418, 452, 427}, {443, 333, 452, 422}, {399, 334, 449, 342},
    {400, 332, 409, 387}, {347, 380, 410, 388}, {347, 274, 356, 388}, {235, 275, 353, 284}, {236, 239, 245, 282},
    {195, 240, 244, 248}, {195, 196, 204, 248}, {192, 198, 277, 207}, {269, 152, 277, 204}, {227, 154, 277, 162},
    {228, 112, 237, 161}, {227, 114, 340, 123}, {331, 116, 339, 220}, {288, 214, 339, 223}, {289, 212, 298, 257},
    {292, 248, 395, 257}, {386, 251, 395, 311}, {390, 304, 455, 313}, {444, 213, 453, 308}, {379, 212, 454, 221},
    {380, 110, 389, 215}, {379, 112, 494, 121}, {485, 115, 494, 154}, {415, 148, 493, 157}, {416, 147, 425, 186},
    {419, 178, 516, 187}, {508, 182, 517, 228}, {480, 223, 516, 232}, {480, 223, 489, 361}, {485, 353, 520, 362},
    {511, 323, 520, 358}, {510, 324, 574, 333}, {566, 295, 575, 328}, {509, 297, 574, 306}, {509, 263, 519, 303},
    {509, 264, 593, 273}, {587, 233, 596, 268}, {533, 232, 594, 241}, {533, 114, 542, 237}, {534, 114, 675, 123},
    {666, 117, 675, 167}, {575, 162, 673, 171}, {574, 162, 583, 209}, {577, 201, 653, 210},
}};

// Listed in the order of the strokes they lie on. Labels, return points and names below use the
// same index, so the four tables must stay in step.
const std::array<TRect, Tty_CarveBee::kCheckpoints> kCarveCheckpoints = {{
    {110, 193, 122, 200},
    {188, 363, 204, 371},
    {442, 393, 451, 405},
    {244, 114, 258, 121},
    {444, 111, 461, 118},
    {641, 200, 654, 210},
}};

// Screen positions of the words shown for visited checkpoints, unlike the tables around it, which
// hold positions of the needle's origin.
const TCarvePoint kCarveLabels[Tty_CarveBee::kCheckpoints] = {{146, 136}, {258, 392}, {559, 380},
                                                              {314, 52},  {516, 46},  {750, 187}};

// The sixth checkpoint has no return point of its own: the needle goes
// back onto the last stroke beside it (inside path rectangle 69).
const TCarvePoint kCarveReturns[Tty_CarveBee::kCheckpoints] = {{116, 196}, {197, 366}, {447, 404},
                                                               {254, 118}, {453, 117}, {636, 205}};

const char *const kAcupoints[Tty_CarveBee::kCheckpoints] = {"委中", "列缺", "合谷", "箕门", "冲门", "血海"};

} // namespace

// The start lies inside the first stroke and equals what ReturnPoint gives when no checkpoint has
// been reached.
Tty_Needle::Tty_Needle() : Sprite(LoadGamePicture(kRavGame2, "Bee4")) { MoveTo(0, 250); }

Tty_Needle::~Tty_Needle() = default;

void Tty_Needle::MoveTo(int32_t x, int32_t y) {
  X = x;
  Y = y;
  // The 8 x 8 box by which the needle can be grabbed; its centre is at (55, 41) from the origin,
  // the offsets that Press takes off again.
  TipBox = {x + 51, y + 37, x + 59, y + 45};
}

// Kind 3 is tested with one body box, the other kinds with a chain of seven segments.
Tty_Insect::Tty_Insect(uint8_t kind)
    : Picture(LoadGamePicture(kRavGame3, "CB00" + IntToStr(kind))), Kind(kind), Shape(kind == 3 ? 1 : 0) {}

Tty_Insect::~Tty_Insect() = default;

// Rebuilds the hit boxes for the new position. Dir must be set before the call, because it decides
// how the segments are laid out.
void Tty_Insect::Place(int32_t x, int32_t y) {
  X = x;
  Y = y;
  const int32_t w = Picture ? Picture->Width : 0, h = Picture ? Picture->Height : 0;
  if (Shape == 1) {
    // A box a quarter of a frame wide and high; the sheet holds 4 frames across and 8 directions
    // down.
    BodyBox = {x + 60, y + 60, x + 60 + (w / 4) / 4, y + 60 + (h / 8) / 4};
    return;
  }
  // A sixteenth of a frame's width and height. The loop covers strips 4 to 10, the middle of the
  // frame, so its outer parts do not sting.
  const int32_t cw4 = w / 64, rh8 = h / 128;
  for (int32_t i = 4; i <= 10; ++i) {
    TRect &b = Segments[static_cast<size_t>(i - 4)];
    // The segments follow the body's slant: falling to the right for 1 and 5, level for 2 and 6,
    // rising to the right for 3 and 7, upright for 0 and 4. With a frame 160 wide, strip 4 in
    // direction 1 spans x + 45 to x + 55.
    switch (Dir) {
    case 1:
    case 5:
      b = {x + i * cw4 + 5, y + i * rh8 + 10, x + (i + 1) * cw4 + 5, y + (i + 1) * rh8 + 10};
      break;
    case 2:
    case 6:
      b = {x + i * cw4, y + 3 * rh8, x + (i + 1) * cw4, y + 5 * rh8};
      break;
    case 3:
    case 7:
      b = {x + i * cw4 + 5, y + (10 - i) * rh8 + 50, x + (i + 1) * cw4 + 5, y + (11 - i) * rh8 + 50};
      break;
    default:
      b = {x + 4 * cw4 + 35, y + i * rh8 - 10, x + 5 * cw4 + 35, y + (i + 1) * rh8 + 20};
      break;
    }
  }
}

bool Tty_Insect::Hits(const TCarvePoint &p) const {
  // Insects are tested at a point 87 to the right of the needle's origin, while the bees' boxes
  // are moved left instead and take the origin itself.
  const int32_t x = p.X + 87, y = p.Y;
  if (Shape == 1)
    return CarveIn(BodyBox, x, y);
  for (const TRect &b : Segments)
    if (CarveIn(b, x, y))
      return true;
  return false;
}

void Tty_Insect::Draw() {
  if (!Visible || !Picture)
    return;
  if (SinceMs(FrameTime) > static_cast<uint32_t>(FrameInterval)) {
    FrameTime = zu_NowTime;
    Frame = Frame >= 4 ? 1 : static_cast<uint8_t>(Frame + 1);
  }
  const int32_t cw = Picture->Width / 4, rh = Picture->Height / 8;
  // Frame counts from 1, so frame 1 starts at column 0; Dir picks the row.
  Source = {(Frame - 1) * cw, Dir * rh, Frame * cw, (Dir + 1) * rh};
  DrawSprite(X, Y, *Picture, Source);
}

const std::array<TRect, Tty_CarveBee::kPathCount> &Tty_CarveBee::Path() { return kCarvePath; }

const std::array<TRect, Tty_CarveBee::kCheckpoints> &Tty_CarveBee::CheckpointRects() { return kCarveCheckpoints; }

TCarvePoint Tty_CarveBee::ReturnPoint(int32_t checkpoint) {
  // No checkpoint, passed as -1, leads back to the start.
  if (checkpoint < 0 || checkpoint >= kCheckpoints)
    return {0, 250};
  return kCarveReturns[checkpoint];
}

Tty_CarveBee::Tty_CarveBee() {
  Randomize();
  Bee1 = LoadGamePicture(kCatchPic, "Bee1");
  Bee2 = LoadGamePicture(kCatchPic, "Bee2");
  Bee3 = LoadGamePicture(kCatchPic, "Bee3");
  Bee5 = LoadGamePicture(kCatchPic, "Bee5");
  Bee6 = LoadGamePicture(kCatchPic, "Bee6");
  BeeWord = LoadGamePicture(kRavGame2, "BeeWord");
  Background = LoadGameBackground(kRavGB2, "BeeBg", 800, 600);
  Lives = 5;
  // Five minutes in milliseconds.
  Deadline = zu_NowTime + 300000;
  // Drawn once per game, the offsets shift the three flight paths sideways, so their places vary
  // between games.
  Offset1 = Random(200);
  Offset2 = Random(200);
  Offset3 = Random(150);
  // Three x values, then three y values. MovePaths computes x from y, so only the y values matter
  // as starting points.
  BeePositions = {0, 0, 0, -20, -5, 70};
  InsectPositions = {0, 0, 0, -20, -5, 70};
  for (size_t i = 0; i < Insects.size(); ++i)
    Insects[i] = std::make_unique<Tty_Insect>(static_cast<uint8_t>(i + 1));
  Needle = std::make_unique<Tty_Needle>();
  ClockFrameTime = WingTime = zu_NowTime;
  StopMusic("");
}

Tty_CarveBee::~Tty_CarveBee() {
  StopMusic("sg12");
  if (OverTip)
    SetCursorShape(0);
  // Puts back the scene's music: BAK001 for kind 1, otherwise SCENE1, and records the kind that
  // now plays.
  if (zu_SceneCtrl && zu_SceneCtrl->GetMusicKind() == 1) {
    PlayMusic("BAK001");
    zu_SceneCtrl->MusicKind = 1;
  } else {
    PlayMusic("SCENE1");
    if (zu_SceneCtrl)
      zu_SceneCtrl->MusicKind = 2;
  }
}

void Tty_CarveBee::Press(int32_t x, int32_t y) {
  const TRect &t = Needle->TipBox;
  if (!CarveIn(t, x, y))
    return;
  Dragging = true;
  // Comes down to the needle's origin minus the mouse, which keeps the needle from jumping when
  // grabbed. At origin (0, 250) a press at (53, 290) gives 55 - 53 - 55 = -53 and 291 - 290 - 41 =
  // -40.
  GrabX = (t.Left + t.Right) / 2 - x - 55;
  GrabY = (t.Top + t.Bottom) / 2 - y - 41;
}

void Tty_CarveBee::FollowMouse(int32_t x, int32_t y) {
  // Kept up to date even without a drag; Step uses the point only while Dragging is set.
  DragX = x + GrabX;
  DragY = y + GrabY;
  const bool over = CarveIn(Needle->TipBox, x, y);
  // The cursor is changed only when the mouse enters or leaves the box, not on each call.
  if (over != OverTip) {
    OverTip = over;
    SetCursorShape(over ? kNeedleCursor : 0);
  }
}

void Tty_CarveBee::AddLife() {
  if (Lives < 15)
    ++Lives;
}

void Tty_CarveBee::Step() {
  // This tests the state left by the previous frame. Once off the path the needle stays where it
  // is until ReturnNeedle puts it back.
  if (Dragging && (StateNo == OnPath || StateNo == OnCheckpoint))
    Needle->MoveTo(DragX, DragY);
  // The signed difference turns negative after the deadline; left unsigned it would become a huge
  // time.
  const int32_t left = static_cast<int32_t>(Deadline - zu_NowTime);
  SecondsLeft = left > 0 ? static_cast<uint32_t>(left) / 1000 : 0;
  // The needle's origin, not its drawn tip, is what the strokes and checkpoints are measured
  // against. At the start it is (0, 250) while the tip's centre shows at (55, 291).
  const TCarvePoint p{Needle->X, Needle->Y};
  // The state is rebuilt from scratch, and later tests override earlier ones: path, sting,
  // checkpoint, time over, success.
  StateNo = OffPath;
  // After a sting the path test is skipped until ReturnNeedle clears the mark, so touching a
  // stroke does not cancel the penalty.
  if (!IsStung)
    for (const TRect &r : kCarvePath)
      if (CarveIn(r, p.X, p.Y)) {
        StateNo = OnPath;
        break;
      }
  if (!IsStung) {
    static const char *const kInsectStings[3] = {"刺到毒蛇", "刺到蜈蚣", "刺到蜘蛛"};
    for (size_t i = 0; i < 3; ++i) {
      const bool hit = Acupuncture ? Insects[i]->Hits(p) : CarveIn(BeeBoxes[i], p.X, p.Y);
      if (hit) {
        StateNo = Stung;
        IsStung = true;
        StingText = Acupuncture ? kInsectStings[i] : "刺到蜜蜂";
        break;
      }
    }
  }
  for (size_t i = 0; i < kCarveCheckpoints.size(); ++i)
    if (CarveIn(kCarveCheckpoints[i], p.X, p.Y)) {
      // Marks are not taken back when a life is lost, and no order is enforced here.
      Visited[i] = true;
      StateNo = OnCheckpoint;
    }
  if (SecondsLeft == 0)
    StateNo = TimeOver;
  bool all = true;
  for (bool v : Visited)
    all = all && v;
  if (all)
    StateNo = Succeeded;
  // Ending is set by Draw, which also puts EndTime three seconds ahead; the signed difference
  // holds across a wrap of the clock.
  if (Ending && static_cast<int32_t>(zu_NowTime - EndTime) > 0 && zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

void Tty_CarveBee::AdvanceClock() {
  if (SinceMs(ClockFrameTime) > ClockInterval) {
    ++ClockFrame;
    ClockFrameTime = zu_NowTime;
  }
}

void Tty_CarveBee::ClockPanel(bool messages) {
  if (Bee1) {
    const int32_t cw = Bee1->Width / 4, f = static_cast<int32_t>(ClockFrame % 4);
    DrawSprite(655, 355, *Bee1, {f * cw, 0, (f + 1) * cw, Bee1->Height});
  }
  const auto text = [](int32_t x, int32_t y, const std::string &s) {
    LargeText(x, y, s, colours::kYellow, 0, 640, 24, kOutlined);
  };
  if (messages) {
    if (StateNo == OffPath) {
      text(684, 280, "刺到边线");
      if (IsStung)
        text(684, 250, StingText);
    } else if (IsStung) {
      text(684, 280, StingText);
    }
  }
  text(684, 310, "剩余时间");
  // Pads to two places so the digits do not shift: 7 becomes " 7".
  const auto number = [](uint32_t n) { return (n < 10 ? " " : "") + IntToStr(static_cast<int64_t>(n)); };
  text(683, 340, number(SecondsLeft / 60));
  text(711, 340, "分");
  text(736, 340, number(SecondsLeft % 60));
  text(763, 340, "秒");
  // The bee beats faster as time runs out: 150 ms per frame from a minute up, then 100, 50 and 10
  // ms in the last ten seconds.
  ClockInterval = SecondsLeft < 10 ? 10 : SecondsLeft < 30 ? 50 : SecondsLeft < 60 ? 100 : 150;
  AdvanceClock();
}

void Tty_CarveBee::FlyAway(int32_t step) {
  FlyY -= step;
  // Moves along the diagonal through the panel's place, 655 + 355 = 1010, up and to the right. The
  // drawing stops when FlyY falls to 240, where x reaches 770.
  FlyX = 1010 - FlyY;
  if (FlyX < 770 && Bee1) {
    const int32_t cw = Bee1->Width / 4, f = static_cast<int32_t>(ClockFrame % 4);
    DrawSprite(FlyX, FlyY, *Bee1, {f * cw, 0, (f + 1) * cw, Bee1->Height});
  }
  AdvanceClock();
}

void Tty_CarveBee::ReturnNeedle() {
  // Dropping the drag makes the player take hold again; otherwise the next Step would pull the
  // needle straight back to the mouse.
  Dragging = false;
  // The checkpoint with the highest index decides, so with the first two visited the needle goes
  // back to (197, 366).
  int32_t highest = -1;
  for (int32_t i = 0; i < kCheckpoints; ++i)
    if (Visited[static_cast<size_t>(i)])
      highest = i;
  const TCarvePoint back = ReturnPoint(highest);
  Needle->MoveTo(back.X, back.Y);
  if (Needle->Sprite)
    DrawSprite(Needle->X, Needle->Y, *Needle->Sprite, {0, 0, Needle->Sprite->Width, Needle->Sprite->Height});
  IsStung = false;
}

void Tty_CarveBee::DrawBeeCell(int32_t x, int32_t y, int32_t dir, uint32_t frame) {
  if (!Bee2)
    return;
  const int32_t cw = Bee2->Width / 8, rh = Bee2->Height / 2;
  // Each direction has two wing pictures; directions 0 to 3 fill the upper row and 4 to 7 the
  // lower. Direction 5 with an odd frame gives 11, which is column 3 below.
  const int32_t c = dir * 2 + static_cast<int32_t>(frame & 1);
  if (dir <= 3)
    DrawSprite(x, y, *Bee2, {c * cw, 0, (c + 1) * cw, rh});
  else
    DrawSprite(x, y, *Bee2, {(c - 8) * cw, rh, (c - 7) * cw, Bee2->Height - 2});
}

// Moves the three creatures one step per call, so their speed follows the frame rate. Each y
// climbs for half of its phase cycle and falls for the other half, which brings it back to its
// starting value; x follows from y.
void Tty_CarveBee::MovePaths(std::array<int32_t, 6> &pos) const {
  int32_t &x1 = pos[0], &x2 = pos[1], &x3 = pos[2], &y1 = pos[3], &y2 = pos[4], &y3 = pos[5];
  y1 += Phase1 < 410 ? 1 : -1;
  const int32_t d1 = y1 - 200, k = y1 < 200 ? 102 : 302;
  // A curve that is furthest right at y 200, where x is 260 plus the offset, and bends harder
  // below it. At y 390 the term is 190 * 302 * 190 / 40804 = 267, so x is -7 plus the offset.
  x1 = 260 - (d1 * k * d1) / 40804 + Offset1;
  y2 += Phase2 < 410 ? 1 : -1;
  // A slanted line: x goes from 438 at y 0 to 311 at y 405, less the offset.
  x2 = 438 - (y2 * 150) / 477 - Offset2;
  y3 += Phase3 < 260 ? 1 : -1;
  const double dy = static_cast<double>(y3 - 200);
  // Half the width of a circle of radius 130 round (550, 200), since 16900 is 130 squared. At y
  // 200 the root is 130, giving x 680 in the first half of the cycle and 420 in the second, before
  // the offset.
  const double root = std::trunc(std::sqrt(std::abs(16900.0 - dy * dy)));
  x3 = Phase3 < 260 ? static_cast<int32_t>(root) + 550 : 550 - static_cast<int32_t>(root);
  x3 -= Offset3;
}

// Runs after the positions and directions have been worked out, since both read the phases. The
// cycle lengths must stay twice the turning points used in MovePaths: 410 and 260.
void Tty_CarveBee::AdvancePhases() {
  Phase1 = (Phase1 + 1) % 820;
  Phase2 = (Phase2 + 1) % 820;
  Phase3 = (Phase3 + 1) % 520;
}

namespace {

// Splits the 520 phases of the circle into eight arcs of about 65, shifted by half an arc so that
// a direction covers both sides of its heading. The first and last entry are halves of the same
// arc and hold the same value. Phase 100 picks entry 2.
int32_t ThirdPathDirection(int32_t phase, const int32_t (&dirs)[9]) {
  static const int32_t kBounds[8] = {33, 98, 163, 228, 293, 358, 423, 488};
  for (int32_t i = 0; i < 8; ++i)
    if (phase < kBounds[i])
      return dirs[i];
  return dirs[8];
}

} // namespace

void Tty_CarveBee::MoveBees() {
  const uint32_t f = WingFrame % 8;
  MovePaths(BeePositions);
  const int32_t y1 = BeePositions[3];
  // The bee on the curve turns in three stages, before, around and after its rightmost point, with
  // a separate set for the way back.
  const int32_t dir1 = Phase1 < 410 ? (y1 < 195 ? 7 : y1 <= 215 ? 0 : 1) : (y1 < 195 ? 3 : y1 <= 225 ? 4 : 5);
  const int32_t dir2 = Phase2 < 410 ? 1 : 5;
  static const int32_t kBee3[9] = {6, 7, 0, 1, 2, 3, 4, 5, 6};
  const int32_t dirs[3] = {dir1, dir2, ThirdPathDirection(Phase3, kBee3)};
  const int32_t cw = Bee2 ? Bee2->Width / 8 : 0, rh = Bee2 ? Bee2->Height / 2 : 0;
  for (size_t i = 0; i < 3; ++i) {
    const int32_t x = BeePositions[i], y = BeePositions[i + 3];
    // Adding the index makes neighbouring bees beat their wings in turn.
    DrawBeeCell(x, y, dirs[i], f + static_cast<uint32_t>(i));
    // Smaller than the drawn cell, and moved left to match the needle's origin. Without the
    // picture the sizes are 0 and right lies left of left, so nothing is hit.
    BeeBoxes[i] = {x - 72, y + 18, x - 72 + cw - 30, y + 18 + rh - 34};
  }
  if (SinceMs(WingTime) > WingInterval) {
    ++WingFrame;
    WingTime = zu_NowTime;
  }
  AdvancePhases();
}

void Tty_CarveBee::MoveInsects() {
  MovePaths(InsectPositions);
  const int32_t y1 = InsectPositions[3];
  const int32_t dir1 = Phase1 < 410 ? (y1 < 185 ? 5 : y1 <= 215 ? 4 : 3) : (y1 < 195 ? 1 : y1 <= 225 ? 0 : 7);
  const int32_t dir2 = Phase2 < 410 ? 3 : 7;
  static const int32_t kInsect3[9] = {6, 5, 4, 3, 2, 1, 0, 7, 6};
  // The insects' sheets number their directions differently from the bees', hence separate tables
  // for the same paths.
  const int32_t dirs[3] = {dir1, dir2, ThirdPathDirection(Phase3, kInsect3)};
  for (size_t i = 0; i < 3; ++i) {
    Insects[i]->Dir = static_cast<uint8_t>(dirs[i]);
    Insects[i]->Place(InsectPositions[i], InsectPositions[i + 3]);
  }
  if (SinceMs(WingTime) > WingInterval) {
    ++WingFrame;
    WingTime = zu_NowTime;
  }
  AdvancePhases();
  for (auto &insect : Insects)
    insect->Draw();
}

void Tty_CarveBee::Draw() {
  PlayMusic("sg12");
  if (Background)
    DrawPlain(10, 0, *Background, {0, 0, Background->Width, Background->Height});
  SmallText(220, 5, "请使用滑鼠按住金针的中间处，拖曳进行游戏", colours::kYellow, 0, 640, 16, kOutlined);
  for (int32_t i = 0; i < kCheckpoints; ++i) {
    if (!Visited[static_cast<size_t>(i)])
      continue;
    const TCarvePoint at = kCarveLabels[i];
    if (Acupuncture) {
      const std::string name = kAcupoints[i];
      LargeText(at.X, at.Y + 11, name, colours::kWhite, 0, 14 * static_cast<int32_t>(name.size()), 14, kOutlined);
    } else if (BeeWord) {
      const int32_t cw = BeeWord->Width / 6;
      DrawSprite(at.X, at.Y, *BeeWord, {i * cw, 0, (i + 1) * cw, BeeWord->Height - 2});
    }
  }
  const auto text = [](int32_t x, int32_t y, const std::string &s) {
    LargeText(x, y, s, colours::kYellow, 0, 640, 24, kOutlined);
  };
  // Sets the end time on the first call only; the cases below run each frame and would otherwise
  // keep pushing it back.
  const auto decide = [this] {
    if (!Ending) {
      Ending = true;
      EndTime = zu_NowTime + 3000;
    }
  };
  switch (StateNo) {
  case OnPath:
  case OnCheckpoint:
    ClockPanel(false);
    break;
  case Succeeded:
    Dragging = false;
    text(684, 310, "刺字成功");
    ClockInterval = 50;
    FlyAway(1);
    decide();
    break;
  case TimeOver:
    Dragging = false;
    text(684, 310, "时间结束");
    text(684, 340, "刺字失败");
    ClockInterval = 10;
    FlyAway(2);
    decide();
    break;
  // Handles a needle off the path or stung. With more than one life left the needle is held for
  // about fifty frames, then a life goes and it is put back. On the last life the game fails at
  // once, so of five lives the fifth mistake ends it.
  default:
    if (StateNo == OffPath && Bee6)
      DrawSprite(Needle->X + 85, Needle->Y - 35, *Bee6, {0, 0, Bee6->Width, Bee6->Height});
    if (IsStung && Bee5)
      DrawSprite(Needle->X + 85, Needle->Y - 35, *Bee5, {0, 0, Bee5->Width, Bee5->Height});
    if (Lives > 1) {
      ClockPanel(true);
      if (OffPathFrames > 50) {
        --Lives;
        ReturnNeedle();
        OffPathFrames = 0;
      }
      ++OffPathFrames;
    } else {
      // Set before the sound is chosen below, so the failure sound replaces the one for the
      // mistake.
      StateNo = Failed;
      text(684, 310, "刺字失败");
      if (Bee3)
        DrawSprite(655, 355, *Bee3, {0, 0, Bee3->Width, Bee3->Height});
      // Takes the last life and starts the ending once; later frames find 0 and only repeat the
      // message.
      if (Lives != 0) {
        --Lives;
        decide();
      }
    }
    break;
  }
  const char *sound = nullptr;
  switch (StateNo) {
  case OffPath:
    sound = "102216b";
    break;
  case Stung:
    sound = "100701b";
    break;
  case OnCheckpoint:
    sound = "sg16";
    break;
  case Failed:
    sound = "230305b";
    break;
  case Succeeded:
    sound = "sg17";
    break;
  case TimeOver:
    sound = "110507b";
    break;
  default:
    SoundFrames = 0;
    break;
  }
  // Repeats the request for at most thirty frames. The count starts again only in a state without
  // a sound, such as being back on the plain path.
  if (sound && SoundFrames < 30) {
    PlaySoundEffect(sound, true);
    ++SoundFrames;
  }
  if (Bee2) {
    const int32_t cw = Bee2->Width / 8, rh = Bee2->Height / 2;
    for (int32_t i = 0; i < Lives; ++i)
      DrawSprite(10 + 45 * i, 418, *Bee2, {3 * cw, 0, 4 * cw, rh});
  }
  if (Needle->Sprite)
    DrawSprite(Needle->X, Needle->Y, *Needle->Sprite, {0, 0, Needle->Sprite->Width, Needle->Sprite->Height});
  // Comes last, so the creatures are drawn over the needle, and leaves the hit boxes for the next
  // Step. Just one set moves per frame, because both advance the same phases.
  if (Acupuncture)
    MoveInsects();
  else
    MoveBees();
}

void HookCarveBee() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::CarveBee);
  h.Create = [](const TMiniGameStart &) { ty_CarveBee = std::make_unique<Tty_CarveBee>(); };
  h.Exists = [] { return ty_CarveBee != nullptr; };
  h.Begin = [](const TMiniGameStart &s) {
    if (ty_CarveBee && s.Number == 19)
      ty_CarveBee->Acupuncture = true;
  };
  h.Step = [] {
    if (!ty_CarveBee)
      return;
    // Must come before Step, which moves the needle to the point worked out here. The play area's
    // corner is added to turn the mouse into screen coordinates.
    ty_CarveBee->FollowMouse(PlayMouseX() + kPlayAreaLeft, PlayMouseY() + kPlayAreaTop);
    ty_CarveBee->Step();
  };
  h.Draw = [] {
    if (ty_CarveBee)
      ty_CarveBee->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (ty_CarveBee)
      ty_CarveBee->Press(x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t, int32_t) {
    if (ty_CarveBee)
      ty_CarveBee->Drop();
  };
  // The host lets only the game master's extra-life chord through.
  h.KeyDown = [](uint16_t, uint16_t) {
    if (ty_CarveBee)
      ty_CarveBee->AddLife();
  };
  h.Free = [] { ty_CarveBee.reset(); };
}

} // namespace zu
