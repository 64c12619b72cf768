/*
 * Moves, draws and voices the pet that accompanies a character. FollowTo turns the owner's
 * position into a point beside the owner and StepTo starts a walk there, which Update carries on
 * by elapsed time. A pet that is out is instead sent ahead by RoamOnGrid, which ends in another
 * StepTo or marks the pet lost. Draw also changes state: it reports finished work and starts the
 * return whose notice DrawOverlay shows. The own pet's needs are read from zu_Role, while other
 * pets fall back on their own fields.
 */
#include "world/people/tty_pet.h"

#include <algorithm>
#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "net/requests/zu_msgsender.h"
#include "res/pixels.h"
#include "res/startup_pictures.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_lightmask.h"
#include "text/zu_tpu_chin.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Milliseconds for a speech bubble, for the notice after a return, and for the pause between work
// falling due and its request.
constexpr uint32_t kTalkMs = 2000;
constexpr uint32_t kReturnNoticeMs = 15000;
constexpr uint32_t kWorkReportMs = 3000;

// The own pet's lines by mood row, and the sounds of other players' pets.
constexpr const char *kLines[7][7] = {
    {"你好！你好！", "来！来！来！我们一起玩！", "啦~~啦~~啦~~心情好，唱唱歌。", "祝~~世界和平~~~",
     "主人！我好喜欢你！", "能做你的Q宝，真的好幸福喔！", "主人！主人！我爱你唷！"},
    {"我是最Q的Q宝，要多多爱护我喔！", "你在看我水汪汪的大眼睛吗？", "我看起来可爱吗？", "好困喔", "好想出去玩！",
     "偷偷..睡一下…….", "有没有刺激的事情发生？"},
    {"呜~~呜~~呜~~主人都欺负我！", "今天的天空，看起来特别blue！", "为什么要这样伤害我的心？",
     "我的主人一点都不了解我。", "呜………主人都不让我出去玩！", "唉~~我心里的忧郁，主人都不明白。", "!@#$%^&*"},
    {"看什么！想PK吗？", "不要摸我！我会咬人！", "气死我！吼~~吼~~吼~~~~", "如果想讨打，你可以再靠近我。",
     "做你的Q宝真的有够悲哀的~~~", "还吵！小心我咬你喔！", "!@#$%^&*"},
    {"我病了！我觉得好难过喔！", "我的头晕晕的！不想吃东西！", "我觉得好累！主人我们可不可以休息一下？",
     "呜~~~都是主人没照顾好我，害我生病了！", "不要跟我说话,我不舒服", "医生呢? 医生在那里", "!@#$%^&*"},
    {"我好饿！我好饿！", "我好几餐没吃了！", "咕噜~~咕噜~~Q宝饿饿….", "主人！我们什么时候可以吃饭？",
     "吼~~给我食物，不然咬你！", "主人大大，你今天还没喂我喔！", "主人，我还不算胖，为什么不给我吃呢？"},
    {"？？？", "呀～呀～呀～", "汪！汪！汪！", "沙..沙..沙...", "吼！！！", "叽！吱！叽！", "嘶～嘶～嘶～"},
};
// Indexed by species from 52011 to 52019; PickLine takes the sounds of 52001..52007 from the last
// row of kLines.
constexpr const char *kSounds[9] = {"呼～呼～呼", "呼噜.. 呼噜..", "吼！！！",      "吼！！！",     "嗷！嗷！嗷！ ",
                                    "? ? ?",      "呦～呦～呦",    "咩..咩..咩...", "沙..沙..沙..."};

// (x0, y0) and (x1, y1) are the two places beside the owner between which SetSpecies draws; back
// is the distance FollowTo uses for facings 0 and 4.
struct TPetLook {
  int32_t figure, bubbleDY;
  int32_t x0, y0, x1, y1, back;
};

// The figure, bubble height and follow offsets of a species on a scene kind;
// false outside the species table.
bool LookOf(int32_t species, int32_t kind, TPetLook &l) {
  // Species differ in whether kind 8 counts with kinds 1 and 6: there 52001 takes y1 = -17, but
  // 52009 takes -50.
  const bool k168 = kind == 1 || kind == 6 || kind == 8;
  const bool k16 = kind == 1 || kind == 6;
  const bool k0 = kind == 0;
  switch (species) {
  case 52001:
    l = {20504, -110, 20, 10, -20, k168 ? -17 : -45, 10};
    break;
  case 52002:
    l = {20502, -108, 18, 10, -18, k168 ? -17 : -45, 10};
    break;
  case 52003:
    l = {20500, -88, 15, 5, -15, k168 ? -15 : -50, 15};
    break;
  case 52004:
    l = k168 ? TPetLook{20501, -55, 15, 5, -15, -15, 25} : TPetLook{20501, -55, 15, -25, -15, -75, 40};
    break;
  case 52005:
    l = {20503, -108, 18, 5, -18, k168 ? -17 : -45, 20};
    break;
  case 52006:
    l = {20505, -98, 25, 15, -25, k168 ? -20 : -60, 25};
    break;
  case 52007:
    l = k168 ? TPetLook{20506, -78, 15, 5, -15, -20, 25} : TPetLook{20506, -78, 15, -26, -15, -80, 40};
    break;
  case 52008:
    l = {20511, -110, 20, 10, -20, k168 ? -17 : -45, 10};
    break;
  case 52009:
    l = {20507, -110, 20, 5, -20, k16 ? -17 : -50, 10};
    break;
  case 52010:
    l = {20508, -110, 20, 10, -20, k16 ? -17 : -45, 10};
    break;
  case 52011:
    l = {20509, -130, 20, 10, -20, k16 ? -17 : -45, 10};
    break;
  case 52012:
    // The only species with a negative back. FollowTo subtracts it, so for facing 0 the pet lands
    // at y + 15 rather than at a smaller y.
    l = {20510, -110, 30, -30, k0 ? -30 : -25, k0 ? -30 : k16 ? -17 : -45, -10};
    break;
  case 52013:
    l = {20512, -110, 23, -35, k168 ? -20 : -25, -35, 20};
    break;
  case 52014:
    l = {20513, -88, 20, 10, -20, k16 ? -17 : -45, 10};
    break;
  case 52015:
    l = {20514, -110, 20, 10, -20, k16 ? -17 : -18, 10};
    break;
  case 52016:
    l = {20515, -110, 20, 10, -20, k16 ? -17 : -45, 10};
    break;
  case 52017:
    l = {20516, -110, 20, 10, -20, k0 ? -58 : k16 ? -30 : -45, 10};
    break;
  case 52018:
    l = {20517, -110, 20, 10, -20, k16 ? -17 : -45, 10};
    break;
  case 52019:
    // Both places are the same, so the random choice in SetSpecies makes no difference here.
    l = k168 ? TPetLook{20518, -78, 30, 20, 30, 20, 25} : TPetLook{20518, -78, 15, -25, 15, -25, 40};
    break;
  default:
    return false;
  }
  return true;
}

int32_t PetSceneKind() { return WorldSceneKind(); }

void PetText(int32_t x, int32_t y, uint16_t colour, int32_t width, int32_t lineHeight, const std::string &text) {
  if (TextRenderer && ScenePicture && !text.empty())
    TextRenderer->DrawTextToPicture(x, y, 0, colour, 0, width, lineHeight, text, *ScenePicture, true);
}

void PetSystemLine(const std::string &text) { PrintSystemLine(text, 0); }

} // namespace

// Owner is a plain pointer. ManAttachPet stores the pet in the owner's own Pet field, so the pet
// goes no later than its owner.
Tty_Pet::Tty_Pet(Tzu_Man *owner) : Owner(owner) { Reset(); }

// Others may still hold this pet's address, so they are told to drop it before the memory is
// freed.
Tty_Pet::~Tty_Pet() {
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
}

// Species, Name, Training, Out and Lost are left as they are; the figure stays 0 until SetSpecies
// is called.
void Tty_Pet::Reset() {
  Figure = 0;
  X = Y = StepStartX = StepStartY = DestX = DestY = 0;
  Moving = 0;
  Direction = 0;
  Tameness = 0;
  Growth = 0;
  Satiety = Fatigue = Learning = Strength = Stamina = Speed = Mood = Emotion = Health = GrowthPoints = 0;
  SkillPoints = 0;
  LifeSkillExp.fill(0);
  Frame = 0;
  FrameCount = 8;
  FrameInterval = 120;
  Talking = 0;
  TalkText.clear();
  FollowX = FollowY = 30;
  // Counting from now puts the first loss of satiety a full NeedsPeriod, two minutes, away.
  LastNeedsTick = zu_NowTime;
  NeedsPeriod = 120000;
  WorkTimer = std::make_unique<TqiTime>();
  WorkTimerIdle = 1;
}

// An unknown species is stored, but figure and offsets keep their former values. The offsets hold
// for the scene kind at the time of the call.
void Tty_Pet::SetSpecies(int32_t species) {
  Species = species;
  TPetLook l{};
  if (!LookOf(species, PetSceneKind(), l))
    return;
  Figure = l.figure;
  BubbleDY = l.bubbleDY;
  // One draw decides both coordinates, so they stay a pair: 52001 on kind 0 gets (20, 10) or (-20,
  // -45).
  const bool side1 = Random(2) == 1;
  FollowX = side1 ? l.x1 : l.x0;
  FollowY = side1 ? l.y1 : l.y0;
  FollowBack = l.back;
}

// The first test keeps a pet without an owner from matching when there is no own character either.
bool Tty_Pet::IsOwnPet() const { return Owner && Owner == OwnManOnMap(); }

void Tty_Pet::PlaceAt(int32_t x, int32_t y) {
  X = StepStartX = DestX = x;
  Y = StepStartY = DestY = y;
  Moving = 0;
  StepStartTime = zu_NowTime;
}

// Places the pet by the owner's facing. For facing 0 on kind 1, offsets 20 and 10 with back 10
// turn an owner at (500, 400) into 500 - 60 and 400 - 15, that is (440, 385). On kinds other than
// 0, 1, 6 and 8 the given point is used as it is.
void Tty_Pet::FollowTo(int32_t x, int32_t y) {
  const int32_t kind = PetSceneKind();
  const int32_t ox = FollowX, oy = FollowY, oz = FollowBack;
  const int32_t back = 3 * oz / 2; // truncated toward zero
  const uint8_t facing = Owner ? Owner->Facing : 0;
  int32_t px = x, py = y;
  if (kind == 0 || kind == 1 || kind == 6 || kind == 8) {
    const bool wide = kind != 0;
    switch (facing & 7) {
    case 0:
      px = x - (wide ? 3 : 2) * ox;
      py = y - back;
      break;
    case 1:
    case 5:
      px = x - (wide ? 2 : 1) * ox;
      py = y + (wide ? 2 : 1) * oy;
      break;
    case 2:
    case 6:
      py = y + (wide ? 3 : 1) * oy;
      break;
    case 3:
    case 7:
      px = x + (wide ? 2 : 1) * ox;
      py = y + (wide ? 2 : 1) * oy;
      break;
    default: // 4
      px = x - (wide ? 3 : 2) * ox;
      py = y - oz;
      break;
    }
  }
  StepTo(px, py);
}

void Tty_Pet::StepTo(int32_t x, int32_t y) {
  // Coordinates are 16-bit: a point off the map's top or left edge is taken
  // at the edge.
  x = std::clamp(x, 0, 65535);
  y = std::clamp(y, 0, 65535);
  // The wanted point is the starting value, so it stands if FollowerDestination leaves it alone.
  int32_t tx = x, ty = y;
  Tzu_Car::FollowerDestination(PetSceneKind(), x, y, 0, 0, X, Y, "pet", tx, ty);
  DestX = tx;
  DestY = ty;
  // A call in mid-walk begins a new walk from where the pet stands; Update measures from this
  // point and time.
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  Direction = DirectionOfStep(X, Y, DestX, DestY);
  Moving = 1;
}

void Tty_Pet::Stop() {
  DestX = StepStartX = X;
  DestY = StepStartY = Y;
  StepStartTime = zu_NowTime;
  Moving = 0;
}

// The walk is advanced before roaming, so RoamOnGrid plans from the position just reached.
void Tty_Pet::Update() {
  const uint32_t now = zu_NowTime;
  CheckNeeds();
  // The pet is 40 faster than the owner's team and can catch up; without an owner it runs at 300.
  const int32_t speed = (Owner ? Owner->GetTeamSpeed() : 260) + 40;
  if (Moving) {
    const int32_t dx = DestX - StepStartX, dy = DestY - StepStartY;
    if (dx == 0 && dy == 0) {
      Moving = 0;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      // Beyond the range of -3000 to 2999 the pet jumps to its destination, where an NPC would
      // give up the walk.
      X = DestX;
      Y = DestY;
      Moving = 0;
    } else {
      const int64_t elapsed = TicksBetween(StepStartTime, now);
      const float dist = std::sqrt(static_cast<float>(static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dy) * dy));
      // The pet covers speed * elapsed / 2000 pixels: at speed 300 after 1000 ms on a way of (300,
      // 400), dist is 500 and the offset is (90, 120), or 150 pixels.
      const double denominator = static_cast<double>(dist) * 2000.0;
      // The product in 64 bits, the quotient in floating point, the sum
      // truncated; held near the step before it becomes a coordinate.
      const auto along = [&](int64_t d, int32_t start, int32_t dest) {
        const double p = std::trunc(static_cast<double>(d * speed * elapsed) / denominator + start);
        return static_cast<int32_t>(std::clamp<double>(p, std::min(start, dest) - 1.0, std::max(start, dest) + 1.0));
      };
      int32_t nx = along(dx, StepStartX, DestX);
      int32_t ny = along(dy, StepStartY, DestY);
      if ((nx + ny) % 2 == 1)
        ++nx;
      // The equal signs also cover an axis without any distance: it is pinned to the destination
      // even when the line above has just moved x by one.
      if ((DestX >= StepStartX && nx >= DestX) || (DestX <= StepStartX && nx <= DestX))
        nx = DestX;
      if ((DestY >= StepStartY && ny >= DestY) || (DestY <= StepStartY && ny <= DestY))
        ny = DestY;
      // The way is recomputed with the current speed, so a slower team would put the pet behind
      // its present place. Such a step is refused and the walk restarts from here and now.
      const auto rebase = [&] {
        StepStartX = X;
        StepStartY = Y;
        StepStartTime = now;
      };
      if (X <= DestX ? nx >= X : nx < X)
        X = nx;
      else
        rebase();
      if (Y <= DestY ? ny >= Y : ny < Y)
        Y = ny;
      else
        rebase();
      if (X == DestX && Y == DestY)
        Moving = 0;
    }
  }
  // The legs move with the speed: at 300 a frame lasts 26000 / 300 = 86 ms. The lower bound of 1
  // prevents a division by zero.
  const uint32_t interval = Moving ? static_cast<uint32_t>(26000 / std::max(speed, 1)) : FrameInterval;
  if (TicksBetween(LastFrameTime, now) > interval) {
    LastFrameTime = now;
    if (++Frame >= FrameCount)
      Frame = 0;
  }
  if (Talking && TicksBetween(TalkStart, now) > kTalkMs) {
    Talking = 0;
    TalkText.clear();
  }
  const int32_t kind = PetSceneKind();
  if ((kind == 0 || kind == 1) && Out && !Lost) {
    static constexpr int32_t kStride[8][2] = {{0, -30}, {-40, -30}, {-40, 0}, {-40, 30},
                                              {0, 30},  {40, 30},   {40, 0},  {40, -30}};
    // The point lies one stride ahead in the present Direction: 6 adds 40 to x, 0 takes 30 from y.
    // It is set anew in each Update until the pet is lost.
    const int32_t tx = X + kStride[Direction & 7][0], ty = Y + kStride[Direction & 7][1];
    RoamOnGrid(tx, ty, kind == 1 ? 20 : 16);
  }
}

// Decides whether the pet can go on to (tx, ty). The checks run from cheap to costly: same cell,
// edge of the view, straight line, then a path search.
void Tty_Pet::RoamOnGrid(int32_t tx, int32_t ty, int32_t cell) {
  Tzu_FindPath *finder = cell == 20 ? zu_FindPath20.get() : zu_FindPath16.get();
  if (!zu_MapCtrl || !finder)
    return;
  // Cells are counted from the top left cell of the view. With 20-pixel cells, ViewX 400 and X 650
  // give 32 - 20 = 12.
  const int32_t wc = zu_MapCtrl->ViewX / cell, wr = zu_MapCtrl->ViewY / cell;
  const int32_t pc = X / cell - wc, pr = Y / cell - wr;
  const int32_t tc = tx / cell - wc, tr = ty / cell - wr;
  if (pc == tc && pr == tr) {
    StepTo(tx, ty);
    return;
  }
  const int32_t edge = cell == 20 ? 16 : 20;
  // The pet must stand in cells 3..15 on the 20-pixel grid or 3..19 on the 16-pixel one; nearer to
  // the border it counts as lost.
  if (pc <= 2 || pr <= 2 || pr >= edge || pc >= edge) {
    Lost = 1;
    return;
  }
  // At most 41 by 31 cells of 20 pixels or 51 by 39 of 16 are searched, which is 820 by 620 or 816
  // by 624 pixels.
  const int32_t cols = std::min(finder->Columns(), cell == 20 ? 41 : 51);
  const int32_t rows = std::min(finder->Rows(), cell == 20 ? 31 : 39);
  // Must come before the grid is used, as the target cell serves as an index into it below.
  if (tc < 0 || tr < 0 || tc >= cols || tr >= rows) {
    Lost = 1;
    return;
  }
  // The grid moves with the view, so it is filled again for each search: -1 for blocked, 0 for
  // free.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c) {
      const bool blocked = cell == 20 ? IsCellBlocked20(wc + c, wr + r) : IsCellBlocked16(wc + c, wr + r);
      finder->SetCell(c, r, blocked ? -1 : 0);
    }
  finder->StraightRun(pc, pr, tc, tr);
  const int32_t traced = finder->PathLength;
  // The straight line is free only if its last traced cell is the target itself.
  if (traced > 1 && finder->PathCells[static_cast<size_t>(traced - 1)] == TPathCell{tc, tr}) {
    StepTo(tx, ty);
    return;
  }
  // A blocked target makes the pet lost, though it still sets off if the line got past its first
  // cell.
  if (finder->GetCell(tc, tr) != 0) {
    Lost = 1;
    if (traced >= 2)
      StepTo(tx, ty);
    return;
  }
  // The search tells whether there is a way round; the step is still aimed at the target point and
  // not at the corners.
  if (finder->FindPath(pc, pr, tc, tr)) {
    finder->BuildCorners();
    StepTo(tx, ty);
  } else if (traced >= 2) {
    StepTo(tx, ty);
  }
}

// Tells whether the outing or the work that began at the given tick is over, counting the time
// already spent in WorkElapsed.
bool Tty_Pet::WorkDue(uint32_t start) {
  const uint32_t passed = TicksBetween(start, zu_NowTime);
  bool due = false;
  // An outing lasts 22 seconds. Once started, it is due only while PlayOuting is set, and the
  // skill-based length is not looked at.
  if (PlayOutingStarted) {
    if (PlayOuting)
      due = WorkElapsed > 22000 || passed > 22000 - WorkElapsed;
  } else {
    int32_t level = 0;
    for (int32_t k = 0; k < 6; ++k)
      if (WorkKind[static_cast<size_t>(k)] == 1) {
        // Only the first work kind marked 1 counts. The role numbers the skills from 1, the pet's
        // own array from 0.
        const int32_t exp = IsOwnPet() && zu_Role ? zu_Role->GetPetLifeSkillExp(k + 1) : LifeSkillExp[k];
        level = Tzu_Role::PetLifeSkillLevel(exp);
        break;
      }
    const int32_t speed = IsOwnPet() && zu_Role ? zu_Role->GetPetSpeed() : Speed;
    // A pet without level and speed works at the slowest pace.
    const int32_t divisor = level + speed;
    // Level 3 and speed 22 give 2500 / 25 = 100 seconds, hence 102000 ms below. A sum of 9 already
    // reaches the limit of 278 seconds, and large sums stop at 10.
    const int32_t seconds =
        divisor > 0 ? std::clamp(static_cast<int32_t>(std::nearbyint(2500.0 / divisor)), 10, 278) : 278;
    const uint32_t length = static_cast<uint32_t>(seconds) * 1000 + 2000;
    // The first comparison shields the subtraction, which would turn into a huge unsigned number
    // if WorkElapsed were the larger.
    due = WorkElapsed > length || passed > length - WorkElapsed;
  }
  // The timer starts once when work falls due. Without the flag each frame would restart it and
  // the 3 seconds would never pass.
  if (due && WorkTimerIdle) {
    WorkTimer->Start();
    WorkTimerIdle = 0;
  }
  return due;
}

void Tty_Pet::Draw(int32_t viewX, int32_t viewY) {
  const uint32_t now = zu_NowTime;
  const std::optional<WorldSceneFacts> s = WorldScene();
  const int32_t petValue = s ? s->petValue : 0;
  // WorkDue also runs for other players' pets, but the request is sent for the own pet alone.
  if (!Training && Out && petValue != 0 && WorkDue(static_cast<uint32_t>(petValue)) && IsOwnPet() &&
      WorkTimer->Expired(kWorkReportMs)) {
    // Marking the timer idle lets the next WorkDue start it again, so the request repeats every 3
    // seconds or so while work stays due.
    WorkTimerIdle = 1;
    if (zu_MsgSender)
      zu_MsgSender->SendPetFollowerRequest();
  }
  const int32_t dx = X - viewX, dy = Y - viewY;
  // An outing pet is lost once it leaves -100..900 by 0..600 on the screen, and it stays lost even
  // if the view comes back; only ending the outing clears it here.
  if (Out)
    Lost = (dx > 900 || dx < -100 || dy > 600 || dy < 0) ? 1 : Lost;
  else
    Lost = 0;
  if ((Out && Lost) || Training || !Owner)
    return;
  // The pet appears 250 pixels right of and below the owner and walks in. Clearing the request
  // makes this happen once; ReturnShown and ReturnTime start the notice in DrawOverlay. Owner is
  // used here, so the test above must come first.
  if (ReturnRequested) {
    X = StepStartX = Owner->GetX() + 250;
    Y = StepStartY = Owner->GetY() + 250;
    ReturnRequested = 0;
    ReturnShown = 1;
    ReturnTime = now;
    FollowTo(Owner->GetX(), Owner->GetY());
  }
  if (Owner->State() == 10)
    return;
  if (!Owner->IsOwn() && Owner->AppearDelay == 1 && TicksBetween(Owner->AppearedAt, now) < 2000)
    return;
  if (const Tzu_Man *own = OwnManOnMap(); own && own->Scene >= 17011 && own->Scene <= 17090)
    return;
  if (Owner->VehicleNo != 0)
    return;
  const int32_t action = Moving ? 1 : 2;
  const int32_t kind = PetSceneKind();
  const int32_t sx = X - viewX, sy = Y - viewY;
  if (mainrole && ScenePicture) {
    const std::optional<WorldSceneFacts> s = WorldScene();
    const bool home = s && s->homeScene != 0;
    // Kind 0 and home scenes use the reduced figure; on kinds other than 0, 1, 6 and 8 no figure
    // is drawn.
    if (kind == 0 || ((kind == 1 || kind == 6 || kind == 8) && home))
      mainrole->DrawFigureReduced(sx, sy, this, Figure, action, Direction, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
    else if (kind == 1 || kind == 6 || kind == 8)
      mainrole->DrawFigure(sx, sy, this, Figure, action, Direction, Frame, *ScenePicture, 0, 0, 1, 1, 0, 0);
  }
  // These figures belong to species 52009 and 52010, which glow in the game periods 0, 1, 10 and
  // 11 on scene kinds 0 and 1.
  if (Figure == 20507 || Figure == 20508) {
    const int32_t period = WorldGamePeriod();
    if (period == 0 || period == 1 || period == 10 || period == 11) {
      if (kind == 0)
        StampGlow(PetGrowthStage(), sx, Y - 20 - viewY);
      else if (kind == 1)
        StampGlow(PetGrowthStage(), sx, Y - 50 - viewY);
    }
  }
}

// The results do not rise with growth; they choose a light mask. A growth of 85000 gives 3, hence
// LightMasks[2]. Testing from the highest limit down makes the first match the right one.
int32_t PetGrowthStage() {
  const int32_t g = zu_Role ? zu_Role->GetPetGrowth() : 0;
  if (g >= 100000)
    return 2;
  if (g >= 80000)
    return 3;
  if (g >= 40000)
    return 4;
  if (g >= 10000)
    return 1;
  return 0;
}

void Tty_Pet::StampGlow(int32_t stage, int32_t screenX, int32_t screenY) {
  const Tzu_Man *own = OwnManOnMap();
  const std::optional<WorldSceneFacts> s = WorldScene();
  // Stage 0 means no glow, and the bounds keep the mask index within 0..3. A scene whose number
  // differs from the own character's gets no stamp.
  if (!s || !own || s->number != own->Scene || stage < 1 || stage > 4 || !LightMap || !LightMap->Pixels)
    return;
  // Taking the mask by Frame % 2 makes the glow flicker in step with the figure.
  StampLightMask(LightMasks[static_cast<size_t>(stage - 1)][Frame % 2], screenX, screenY, true);
}

void Tty_Pet::DrawOverlay(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  if (!TalkText.empty()) {
    // With BubbleDX -53 and BubbleDY -110 the name stands at 43 left of and 102 above the pet, the
    // text 18 pixels lower.
    const int32_t left = X + BubbleDX - viewX, top = Y + BubbleDY - viewY;
    PetText(left + 10, top + 8, 0x07FF, 128, 18, Name);
    PetText(left + 6, top + 26, 0xFFFF, 168, 18, TalkText);
  }
  // The return notice belongs to the own pet and is drawn once, with it.
  if (!IsOwnPet() || !ReturnShown)
    return;
  const uint32_t e = TicksBetween(ReturnTime, zu_NowTime);
  if (e >= kReturnNoticeMs) {
    ReturnShown = 0;
    return;
  }
  if (zu_CachePicDB) {
    FacePicture = zu_CachePicDB->IndexOfName(ReturnedWell ? "ptface1" : "ptface2");
    // The face strip holds four pictures 88 pixels wide, each shown for 200 ms: after 500 ms f is
    // 2 and the cut starts at 176.
    const int32_t f = static_cast<int32_t>((e / 200) % 4);
    if (FacePicture >= 0 && ScenePicture)
      zu_CachePicDB->DrawRectToPicture(FacePicture, *ScenePicture, sx - 50, sy - 125, TRect{88 * f, 0, 88 * f + 88, 88},
                                       true);
  }
  // Drawing only on even milliseconds makes the text flicker.
  if (e % 2 == 0)
    PetText(sx - 65, sy - 145, 0xFFFF, 128, 18,
            ReturnedWell ? "Q宝回来了精神看起来很不错" : "Q宝回来了精神看起来不是很好!");
}

void Tty_Pet::DrawName(int32_t viewX, int32_t viewY) {
  const int32_t sx = X - viewX, sy = Y - viewY;
  // Half of 8 pixels per byte, which centres the name over the pet.
  const int32_t lx = sx - 4 * static_cast<int32_t>(Name.size());
  const bool own = IsOwnPet() && zu_Role;
  const int32_t satiety = own ? zu_Role->GetPetSatiety() : 0;
  // The limits 30 and 50 are those at which CheckNeeds complains of hunger: red, then yellow, then
  // green. Other players' pets stay green.
  NameColour = !own ? 0x07E0 : satiety <= 30 ? 0xF800 : satiety <= 50 ? 0xFFE0 : 0x07E0;
  PetText(lx, sy - 68, NameColour, 200, 15, Name);
  if (!own)
    return;
  PetText(lx, sy - 108, 0xFFE0, 200, 15, "饱食度" + std::to_string(satiety));
  PetText(lx, sy - 88, 0xFFE0, 200, 15, "疲劳值" + std::to_string(zu_Role->GetPetFatigue()));
}

std::string Tty_Pet::PickLine() const {
  if (IsOwnPet()) {
    // Illness goes before hunger and hunger before mood. Row 1 serves any emotion other than 2, 3
    // and 4.
    int32_t row = 1;
    const uint8_t health = zu_Role ? zu_Role->GetPetHealth() : Health;
    const uint8_t satiety = zu_Role ? zu_Role->GetPetSatiety() : Satiety;
    const uint8_t emotion = zu_Role ? zu_Role->GetPetEmotion() : Emotion;
    if (health == 1)
      row = 4;
    else if (satiety < 50)
      row = 5;
    else
      row = emotion == 2 ? 0 : emotion == 3 ? 3 : emotion == 4 ? 2 : 1;
    return kLines[row][Random(7)];
  }
  // Species 52001..52007 use the last row of kLines and 52011..52019 use kSounds, so 52013 takes
  // kSounds[2]; those between are silent.
  const int32_t index = Species - 52001;
  if (index >= 0 && index <= 6)
    return kLines[6][index];
  if (index >= 10 && index <= 18)
    return kSounds[index - 10];
  return std::string(); // species without a sound say nothing
}

void Tty_Pet::Talk() {
  // No speech while the owner is in a vehicle, when Draw does not show the pet either.
  if (Owner && Owner->VehicleNo != 0)
    return;
  const std::string line = PickLine();
  if (!line.empty())
    Say(line);
}

// Replaces a running line and restarts its 2 seconds. A species outside the table keeps its former
// bubble height.
void Tty_Pet::Say(const std::string &text) {
  BubbleDX = -53;
  TPetLook l{};
  if (LookOf(Species, PetSceneKind(), l))
    BubbleDY = l.bubbleDY;
  Talking = 1;
  TalkStart = zu_NowTime;
  TalkText = text;
}

void Tty_Pet::Notify(const std::string &text, int32_t kind) {
  static constexpr uint8_t kKinds[3] = {11, 14, 10};
  // kind is an index into the three chat kinds; anything else is dropped without a message.
  if (kind < 0 || kind > 2)
    return;
  PrintChatLine("<Q宝讯息>" + text, kKinds[kind], -1, 0);
}

// Runs at each Update, but takes from the needs only once per NeedsPeriod and only for the own
// pet.
void Tty_Pet::CheckNeeds() {
  if (!IsOwnPet() || !zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  const uint32_t now = zu_NowTime;
  if (TicksBetween(LastNeedsTick, now) > NeedsPeriod) {
    // Two points are lost one at a time, each tested first, so a satiety of 1 ends at 0 and does
    // not wrap to 255. Training pauses the loss.
    if (!Training)
      for (int32_t i = 0; i < 2; ++i)
        if (role.GetPetSatiety() > 0)
          role.SetPetSatiety(static_cast<uint8_t>(role.GetPetSatiety() - 1));
    // At zero satiety mood and tameness each lose a point per period, during training as well.
    if (role.GetPetSatiety() == 0) {
      if (role.GetPetMoodValue() > 0)
        role.SetPetMoodValue(static_cast<uint8_t>(role.GetPetMoodValue() - 1));
      if (role.GetPetTameness() > 0)
        role.SetPetTameness(static_cast<uint8_t>(role.GetPetTameness() - 1));
    }
    if (!Training) {
      const std::string n = role.GetPetName();
      const uint8_t satiety = role.GetPetSatiety();
      if (satiety <= 30) {
        PetSystemLine(n + "需要喂食......");
        if (satiety == 0)
          Notify(n + "饿到快生病了!", 2);
      } else if (satiety <= 50) {
        Notify(n + "肚子饿了......", 1);
      }
      // Fatigue is turned into a percentage of 200: 120..179 is the first warning, 180..199 the
      // second, and 200 the last.
      const int32_t p = role.GetPetFatigue() * 100 / 200;
      if (p >= 60 && p < 90) {
        Notify(n + "宠物看起来有点疲倦!", 1);
      } else if (p >= 90 && p < 100) {
        Notify(n + "宠物看起来很累的样子", 1);
        PetSystemLine("宠物需要休息........  宠物需要休息........");
      } else if (p == 100) {
        Notify(n + "宠物累到快要生病!", 2);
      }
    }
    // Set to the present and not advanced by one period, so a long pause costs the pet a single
    // round.
    LastNeedsTick = now;
  }
  const uint8_t mood = role.GetPetMoodValue();
  // Refreshed on each call, not once per period: mood 20 gives 3, 30 gives 4, 60 gives 0 and 80
  // gives 2, which PickLine turns into its row.
  if (mood <= 100)
    role.SetPetEmotion(mood < 25 ? 3 : mood < 50 ? 4 : mood <= 75 ? 0 : 2);
}

// A pet already there is reused and keeps its other values; an empty name leaves the old one.
// PlaceAt ends any walk at the owner's position.
void ManAttachPet(Tzu_Man &man, int32_t species, const std::string &name) {
  if (!man.Pet)
    man.Pet = std::make_unique<Tty_Pet>(&man);
  man.Pet->SetSpecies(species);
  if (!name.empty())
    man.Pet->Name = name;
  man.Pet->PlaceAt(man.GetX(), man.GetY());
}

void ManDetachPet(Tzu_Man &man) { man.Pet.reset(); }

} // namespace zu
