/*
 * Runs the puzzle from two entry points: Press takes clicks and Draw advances time. Press seats
 * people on the raft or puts them ashore and, once a rower is aboard, flips RaftSide and sets
 * Moving; Draw then slides the raft and changes the riders' side. In the same call Draw asks
 * RuleBroken and Solved about the new sides, so a crossing is judged as soon as it begins, not
 * when the raft lands. Those two methods write MiniGameResult, and Draw leaves the table after a
 * delay.
 */
#include "games/arcade/tmox_passriver.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<Tmox_PassRiver> mox_PassRiver;

namespace {

struct TBank {
  int32_t leftX, leftY, rightX, rightY;
};
constexpr TBank kBanks[8] = {{93, 323, 580, 0},   {163, 363, 650, 30}, {90, 220, 375, -5},   {145, 255, 430, 10},
                             {200, 290, 500, 65}, {255, 325, 565, 85}, {310, 360, 610, 120}, {365, 390, 655, 150}};

void RiverSmall(int32_t x, int32_t y, const char *text, uint16_t colour, int32_t width = 520) {
  SmallText(x, y, text, colour, 0, width, 30, 1);
}
void RiverLarge(int32_t x, int32_t y, const std::string &text) { LargeText(x, y, text, 0xFFE0, 0, 300, 30, 1); }

void DrawRiverSprite(int32_t x, int32_t y, const Tzu_Mem8bit *p, const TRect *part = nullptr) {
  if (!p || !ScenePicture)
    return;
  if (part)
    DrawSprite(x, y, *p, *part);
  else
    ScenePicture->Draw(x, y, *p, true);
}

} // namespace

Tmox_PassRiver::Tmox_PassRiver() {
  HelpBackground = LoadGameBackground(kRavGB3, "GMIST");
  Background = LoadGameBackground(kRavGB3, "RBG", 800, 600);
  for (int32_t i = 0; i < 8; ++i) {
    TPerson &p = People[static_cast<size_t>(i)];
    p.LeftPicture = LoadGamePicture(kRavGame4, "LRole" + IntToStr(i + 1));
    RightPictures[static_cast<size_t>(i)] = LoadGamePicture(kRavGame4, "RRole" + IntToStr(i + 1));
    MoveTo(p, kBanks[i].leftX, kBanks[i].leftY);
  }
  for (int32_t i = 0; i < 3; ++i)
    HitPictures[static_cast<size_t>(i)] = LoadGamePicture(kRavGame4, "Hit" + IntToStr(i + 1));
  Fight = LoadGamePicture(kRavGame4, "RFight");
  Boat = LoadGamePicture(kRavGame4, "RBoat");
  if (IsSimplifiedText(false) && zu_CachePicDB)
    GoDbIndex = zu_CachePicDB->IndexOfName("RPBtns");
  // GoDbIndex stays at -1 unless zu_CachePicDB exists, so Draw can take 0 or more as leave to use
  // that pointer. A negative index falls back to the ordinary picture.
  if (GoDbIndex < 0)
    GoPicture = LoadGamePicture(kRavGame4, "RPButton");
  PlaceSeats();
}

Tmox_PassRiver::~Tmox_PassRiver() = default;

// Keeps the drawn position and the 50 by 100 click box together; setting X or Y elsewhere would
// leave Press testing the old place.
void Tmox_PassRiver::MoveTo(TPerson &p, int32_t x, int32_t y) {
  p.X = x;
  p.Y = y;
  p.Hit = {x, y, x + 50, y + 100};
}

// Derives both seats from the raft's corner, so it must run after every change of RaftX. With the
// raft at (135, 85) the front seat is (160, 140) and the back seat (245, 140).
void Tmox_PassRiver::PlaceSeats() {
  FrontX = RaftX + 25;
  FrontY = RaftY + 55;
  BackX = RaftX + 110;
  BackY = RaftY + 55;
}

// Compares OnLeft values only, so riders count as being on a bank even in mid-river. One call sets
// at most one attack flag, in the order bandit, master, wife. With the hero on 0 and the bandit
// and person 3 on 1, BanditAttack is set whatever the other rules say.
bool Tmox_PassRiver::RuleBroken() {
  const uint8_t a = Side(kBandit), b = Side(kMaster), c = Side(kWife);
  bool bandit = false;
  if (Side(kHero) != a)
    for (int32_t i = 2; i <= 7; ++i)
      bandit = bandit || Side(i) == a;
  if (bandit)
    BanditAttack = 1;
  else if (c != b && (Side(6) == b || Side(7) == b))
    MasterAttack = 1;
  else if (c != b && (Side(3) == c || Side(4) == c))
    WifeAttack = 1;
  else
    return false;
  ConflictFound = 1;
  MiniGameResult = 0;
  return true;
}

// Success also writes MiniGameResult. OnRight is set on the raft's first step, so this turns true
// while the last riders are still crossing, and nobody has to step ashore.
bool Tmox_PassRiver::Solved() {
  for (const TPerson &p : People)
    if (!p.OnRight)
      return false;
  MiniGameResult = 1;
  return true;
}

void Tmox_PassRiver::Draw() {
  if (!Started) {
    if (ScenePicture && HelpBackground)
      ScenePicture->Draw(80, 0, *HelpBackground, false);
    RiverSmall(340, 120, "游戏说明", 0x07FF);
    RiverSmall(150, 150,
               "河边有一个木筏，一次可以上去两个人，但是只有师父、师母、大侠可以移动木筏，游戏目的只有一个，"
               "就是将所有人都带到对岸去，不过有三点需要注意。",
               0x07FF);
    RiverSmall(150, 240, "1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。", 0x07FF);
    RiverSmall(150, 270, "2.当师父看见师母不在的时候，会趁机教训男弟子。", 0x07FF);
    RiverSmall(150, 300, "3.当师母看见师父不在的时候，会趁机教训女弟子。", 0x07FF);
    RiverSmall(280, 330, "请点选滑鼠开始游戏……", 0xF81F);
    // Restarted on every frame of the help page, so the 120 seconds begin only with the click that
    // sets Started.
    StartTime = zu_NowTime;
    return;
  }
  if (Moving) {
    const bool right = RaftSide == 1;
    // RaftSide already names the destination, because Press flips it before setting Moving. In
    // steps of 8 the raft goes from 135 to 391, the first value above 385, and back to 127, the
    // first below 135; the next trip ends at 391 again.
    if (right ? RaftX > 385 : RaftX < 135) {
      Moving = 0;
    } else {
      StepTimer.Start();
      if (StepTimer.Expired(30)) {
        RaftX += right ? 8 : -8;
        PlaceSeats();
        for (TPerson &p : People) {
          if (!p.OnRaft)
            continue;
          if (p.Seat == 1)
            MoveTo(p, FrontX, FrontY);
          else
            MoveTo(p, BackX, BackY);
          // The only place where a person changes bank. The first step sets the new side and later
          // steps repeat it.
          p.OnLeft = right ? 0 : 1;
          p.OnRight = right ? 1 : 0;
        }
      }
    }
  }
  if (ScenePicture && Background)
    ScenePicture->Draw(80, 0, *Background, false);
  DrawRiverSprite(RaftX, RaftY, Boat.get());
  if (GoDbIndex >= 0 && ScenePicture)
    zu_CachePicDB->DrawToPicture(GoDbIndex, *ScenePicture, 436, 435, true);
  else
    DrawRiverSprite(436, 435, GoPicture.get());
  for (size_t i = 0; i < People.size(); ++i) {
    const TPerson &p = People[i];
    DrawRiverSprite(p.X, p.Y, p.FacesRight ? RightPictures[i].get() : p.LeftPicture.get());
  }
  if (NoRowerMessage)
    SmallText(450, 10, "船上没有人会开船", 0xFFE0, 0, 300, 30, 1);
  // ConflictFound lets this run once; otherwise FailMark would restart on each frame and the three
  // seconds below would never pass. The check must stay in the same call as the raft step: if
  // Press met a new conflict first, RuleBroken would set ConflictFound there and this branch would
  // be skipped.
  if (!ConflictFound && RuleBroken()) {
    Failed = 1;
    FailMark = zu_NowTime;
  }
  if (!Failed && SinceMs(StartTime) > kLimitMs) {
    Failed = 1;
    FailMark = zu_NowTime;
  }
  RiverLarge(380, 10, IntToStr(120 - std::min<int32_t>(static_cast<int32_t>(SinceMs(StartTime) / 1000), 120)));
  if (Failed) {
    RiverLarge(325, 250, "闯关失败");
    if (SinceMs(FailMark) > 3000) {
      LeaveTable();
      return;
    }
  }
  DrawAttack();
  if (Solved()) {
    RiverLarge(325, 250, "闯关成功");
    SuccessTimer.Start();
    if (SuccessTimer.Expired(6000))
      LeaveTable();
  }
}

void Tmox_PassRiver::DrawAttack() {
  const bool odd = (zu_NowTime & 1) != 0;
  auto victim = [&](int32_t i, int32_t y) { DrawRiverSprite(570, y, RightPictures[static_cast<size_t>(i)].get()); };
  if (BanditAttack) {
    const TRect part = odd ? TRect{74, 0, 148, 111} : TRect{0, 0, 74, 111};
    DrawRiverSprite(600, 250, HitPictures[0].get(), &part);
    if (odd)
      DrawRiverSprite(600, 305, Fight.get());
    // Shows only the first person on the bandit's side. The hero needs no test, since this attack
    // requires him to be on the other one.
    const uint8_t a = Side(kBandit);
    for (int32_t i = 2; i <= 7; ++i)
      if (Side(i) == a) {
        victim(i, 330);
        break;
      }
  } else if (MasterAttack) {
    const TRect part = odd ? TRect{78, 0, 160, 116} : TRect{0, 0, 80, 116};
    DrawRiverSprite(600, 250, HitPictures[2].get(), &part);
    if (odd)
      DrawRiverSprite(600, 305, Fight.get());
    const uint8_t b = Side(kMaster);
    if (Side(6) == b)
      victim(6, 345);
    else if (Side(7) == b)
      victim(7, 345);
  } else if (WifeAttack) {
    const TRect part = odd ? TRect{80, 0, 156, 128} : TRect{0, 0, 78, 128};
    DrawRiverSprite(600, 250, HitPictures[1].get(), &part);
    if (odd)
      DrawRiverSprite(600, 305, Fight.get());
    const uint8_t c = Side(kWife);
    if (Side(3) == c)
      victim(3, 340);
    else if (Side(4) == c)
      victim(4, 340);
  }
}

void Tmox_PassRiver::Press(int32_t x, int32_t y) {
  // The click that closes the help page is not swallowed: it goes on and can also seat a person.
  Started = 1;
  if (Solved() || RuleBroken() || Failed)
    return;
  if (Moving)
    return;
  for (size_t i = 0; i < People.size(); ++i) {
    TPerson &p = People[i];
    if (!p.Hit.Contains(x, y))
      continue;
    const bool atRaft = (RaftSide == 0 && p.OnLeft) || (RaftSide == 1 && p.OnRight);
    if (!atRaft)
      continue;
    if (!p.OnRaft) {
      if (FrontTaken && BackTaken)
        continue;
      if (FrontTaken) {
        p.Seat = 2;
        BackTaken = 1;
        MoveTo(p, BackX, BackY);
      } else {
        p.Seat = 1;
        FrontTaken = 1;
        MoveTo(p, FrontX, FrontY);
      }
      p.OnRaft = 1;
    } else {
      if (RaftSide == 0) {
        MoveTo(p, kBanks[i].leftX, kBanks[i].leftY);
        p.FacesRight = 0;
      } else {
        MoveTo(p, kBanks[i].rightX, kBanks[i].rightY);
        p.FacesRight = 1;
      }
      // Seat must still name the seat when its flag is cleared, so it is reset last.
      p.OnRaft = 0;
      (p.Seat == 1 ? FrontTaken : BackTaken) = 0;
      p.Seat = 0;
    }
  }
  if (GoButton.Contains(x, y)) {
    // An empty raft and one without hero, master or wife aboard give the same message, which stays
    // until a departure succeeds.
    const bool rower = People[kHero].OnRaft || People[kMaster].OnRaft || People[kWife].OnRaft;
    if ((FrontTaken || BackTaken) && rower) {
      NoRowerMessage = 0;
      Moving = 1;
      RaftSide = static_cast<uint8_t>(1 - RaftSide);
    } else {
      NoRowerMessage = 1;
    }
  }
}

void HookPassRiver() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::PassRiver);
  h.Create = [](const TMiniGameStart &) { mox_PassRiver = std::make_unique<Tmox_PassRiver>(); };
  h.Exists = [] { return mox_PassRiver != nullptr; };
  h.Draw = [] {
    if (mox_PassRiver)
      mox_PassRiver->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (mox_PassRiver)
      mox_PassRiver->Press(x, y);
  };
  h.Free = [] { mox_PassRiver.reset(); };
}

} // namespace zu
