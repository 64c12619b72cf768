/*
 * Runs a game of catching flying birds and dropping them into whichever of four cages is open. The
 * mouse hooks only store a press or release; the next Step uses it to grab, cage or let go of a
 * bird and then moves the free ones. Draw counts the seconds, decides the outcome and sets
 * EndMoment, after which Step waits three seconds and ends the game. BirdList is global and must
 * have its final size before a TBird is built, because the constructor takes the target from it.
 */
#include "games/arcade/tbird.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "platform/cursor.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::vector<TBirdRec> BirdList;
std::unique_ptr<TBird> Bird;

namespace {

constexpr int32_t kBirdSpeed[5] = {8, 9, 10, 11, 10};
constexpr uint16_t kBeep[5] = {7, 6, 5, 4, 4};
constexpr int32_t kCageBox[4][2] = {{35, 35}, {490, 35}, {35, 345}, {490, 345}};
constexpr int32_t kCageScreen[4][2] = {{109, 39}, {574, 39}, {109, 349}, {574, 349}};
constexpr int32_t kCursorOpen = 16, kCursorPress = 17, kCursorHold = 18;

// Y falls between -150 and -101, so a bird 58 high starts fully out of sight.
void EnterAboveTop(TBirdRec &b) {
  b.X = Random(640);
  b.Y = -150 + Random(50);
}

} // namespace

TBird::TBird(int32_t difficulty, int32_t number) : Number(number) {
  const int32_t d = std::clamp(difficulty, 1, 5);
  Speed = kBirdSpeed[d - 1];
  BeepInterval = kBeep[d - 1];
  Randomize();
  Background = LoadGameBackground(kRavGB, "GrabBird");
  Bird01 = LoadGamePicture(kRavGame, "Bird01");
  Bird02 = LoadGamePicture(kRavGame, "Bird02");
  Board = std::make_unique<TRav_Number>();
  Board->X = 364;
  Board->Y = 24;
  const int32_t n = static_cast<int32_t>(BirdList.size()), a = n / 3;
  for (int32_t i = 0; i < n; ++i) {
    TBirdRec &b = BirdList[static_cast<size_t>(i)];
    b = TBirdRec{};
    const int32_t slot = i + 1;
    // Shares the birds out by thirds: of 15, slots 1 to 5 start above the top, 6 to 10 at the
    // right and 11 to 15 at the left. Only the first third is active at the start.
    if (slot > 2 * a) {
      b.X = -200 + Random(100);
      b.Y = Random(480);
    } else if (slot > a) {
      b.X = 641 + Random(159);
      b.Y = Random(480);
    } else {
      EnterAboveTop(b);
    }
    NewFlight(b);
  }
  OpenCage = static_cast<uint16_t>(Random(4) + 1);
  Remaining = n;
  // The result starts as a full catch and stays so on a win; Draw sets it to 0 on a loss.
  MiniGameResult = n;
  Active = a;
  WingClock = SecondsClock = BlinkClock = zu_NowTime;
}

TBird::~TBird() = default;

// Starts a flight from where the bird is now. The target may lie outside the play area, which lets
// birds leave the view. Direction picks the sprite row: 1 right, 2 left, 3 neither.
void TBird::NewFlight(TBirdRec &b) {
  b.TargetX = -200 + Random(1000);
  b.TargetY = -150 + Random(700);
  b.StartX = b.X;
  b.StartY = b.Y;
  b.DX = b.TargetX - b.StartX;
  b.DY = b.TargetY - b.StartY;
  b.Direction = b.DX > 0 ? 1 : b.DX < 0 ? 2 : 3;
  b.FlightClock = zu_NowTime;
}

// The place is computed from the start of the flight, so rounding doesn't add up. Both axes use
// the same distance, so a bird flies diagonally and turns as soon as one axis arrives: with DX 100
// and DY -300 that is after 100 pixels each way.
void TBird::Fly(TBirdRec &b) {
  const int32_t d = Travel(SinceMs(b.FlightClock), Speed, 0.02);
  b.X = b.DX > 0 ? b.StartX + d : b.DX < 0 ? b.StartX - d : b.StartX;
  b.Y = b.DY > 0 ? b.StartY + d : b.DY < 0 ? b.StartY - d : b.StartY;
  const bool xDone = (b.DX > 0 && b.X >= b.TargetX) || (b.DX < 0 && b.X <= b.TargetX);
  const bool yDone = (b.DY > 0 && b.Y >= b.TargetY) || (b.DY < 0 && b.Y <= b.TargetY);
  if (!xDone && !yDone && (b.DX != 0 || b.DY != 0))
    return;
  // A flight that ended out of view goes on from above the top, not from where it stopped.
  if (b.X < -60 || b.X > 640 || b.Y < -60 || b.Y > 530)
    EnterAboveTop(b);
  NewFlight(b);
}

// Cages are numbered from 1 and x, y are play-area coordinates. The left and top edges count as
// inside, the right and bottom ones don't.
bool TBird::InCage(uint16_t cage, int32_t x, int32_t y) {
  if (cage < 1 || cage > 4)
    return false;
  const int32_t l = kCageBox[cage - 1][0], t = kCageBox[cage - 1][1];
  return x >= l && x < l + 110 && y >= t && y < t + 116;
}

// The body moves within the sprite as the wings beat, so each pair of frames has its own box:
// frames 1 and 2 use the first row, 7 and 8 the last.
bool TBird::HitsBody(const TBirdRec &b, int32_t x, int32_t y) const {
  static const int32_t kBody[4][4] = {{14, 2, 43, 54}, {14, 17, 44, 62}, {14, 23, 42, 61}, {15, 19, 43, 50}};
  const int32_t *r = kBody[(std::clamp(WingFrame, 1, 8) - 1) / 2];
  return x >= b.X + r[0] && x < b.X + r[2] && y >= b.Y + r[1] && y < b.Y + r[3];
}

void TBird::Step(int32_t mouseX, int32_t mouseY) {
  if (Remaining <= 0 || Seconds <= 0) {
    // NotFinished must be cleared by Draw first, because EndMoment is set at the same time and
    // means nothing before that.
    if (SinceMs(EndMoment) >= 3000 && !NotFinished) {
      // The contest counts as won only with a result of 15.
      if (Number == 64)
        QueueContestReport(MiniGameResult == 15 ? 0x00 : 0x01);
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
    }
    return;
  }
  // Above 60 the get-ready count is still running in Draw and the birds stay where they are.
  if (Seconds > 60 || Seconds < 0)
    return;
  const int32_t n = static_cast<int32_t>(BirdList.size());
  const int32_t caged = n - Remaining;
  // The next group joins when one active bird is left. With 15 birds, 5 become 10 once 4 are
  // caged, and 10 become 15 once 9 are.
  if (caged + 1 == Active && Active < (n / 3) * 2)
    Active *= 2;
  if (caged + 1 == Active && Active != n)
    Active = n;
  // Both coordinates at 0 stand for no event.
  const bool pressed = PressX != 0 || PressY != 0;
  const bool released = ReleaseX != 0 || ReleaseY != 0;
  for (int32_t i = 0; i < Active && i < n; ++i) {
    TBirdRec &b = BirdList[static_cast<size_t>(i)];
    // The first bird in the list under the press is taken, and GrabbedThisStep keeps the ones
    // behind it free.
    if (pressed && !b.Caged && !b.Grabbed && !GrabbedThisStep && HitsBody(b, PressX, PressY)) {
      b.Grabbed = true;
      GrabbedThisStep = true;
      SetCursorShape(kCursorHold);
      PlaySoundEffect("sg07", true);
    }
    // Handled after the grab, so a press and release within one step still work. Outside the open
    // cage the bird simply flies on.
    if (released && b.Grabbed) {
      b.Grabbed = false;
      if (InCage(OpenCage, ReleaseX, ReleaseY)) {
        b.Caged = true;
        --Remaining;
        uint16_t next = OpenCage;
        // Draws again until another cage comes up, so the same one never opens twice in a row.
        while (next == OpenCage)
          next = static_cast<uint16_t>(Random(4) + 1);
        OpenCage = next;
        PlaySoundEffect("sg02", true);
      }
    }
    if (b.Caged)
      continue;
    if (b.Grabbed) {
      // The start of the flight follows the mouse and its clock restarts; otherwise a released
      // bird would jump by the way covered since it was grabbed.
      b.X = b.StartX = mouseX - 23;
      b.Y = b.StartY = mouseY - 23;
      b.FlightClock = zu_NowTime;
    } else {
      Fly(b);
    }
  }
  // Each press and release serves one step only; left in place, it would act again in the next.
  PressX = PressY = ReleaseX = ReleaseY = 0;
  GrabbedThisStep = false;
}

void TBird::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  if (Seconds <= 60)
    Board->Draw(Seconds);
  if (SinceMs(BlinkClock) >= 350) {
    CageBlink = CageBlink == 1 ? 2 : 1;
    BlinkClock = zu_NowTime;
  }
  for (uint16_t c = 1; c <= 4; ++c) {
    // Only the open cage switches between the two columns, changing every 350 ms or so.
    const int32_t col = c == OpenCage && CageBlink == 2 ? 110 : 0;
    const int32_t row = (c - 1) * 116;
    DrawSprite(kCageScreen[c - 1][0], kCageScreen[c - 1][1], *Bird02, {col, row, col + 110, row + 116});
  }
  const int32_t n = static_cast<int32_t>(BirdList.size());
  if (Seconds > 60) {
    LargeText(299, 204, "目标 " + IntToStr(n) + " 只，预备...", 0x07FF);
    if (SinceMs(SecondsClock) >= 1000) {
      --Seconds;
      SecondsClock = zu_NowTime;
    }
    return;
  }
  if (Seconds < 0 && Remaining > 0)
    LargeText(365, 378, "Loser!", 0xFFE0);
  LargeText(350, 418, RemainingText(), 0xFFE0);
  if (Seconds > 0 && Remaining <= 0)
    LargeText(358, 378, "Winner!", 0xFFE0, 0xF800);
  // Entered until the outcome is known, so the sound plays once and EndMoment stays fixed.
  if (NotFinished) {
    if (Seconds <= 0 && Remaining > 0) {
      PlaySoundEffect("sg01", true);
      MiniGameResult = 0;
      EndMoment = zu_NowTime;
      NotFinished = false;
    } else if (Seconds >= 0 && Remaining <= 0) {
      PlaySoundEffect("sg17", true);
      EndMoment = zu_NowTime;
      NotFinished = false;
    }
  }
  // With birds left the count runs on past 0 to -1, which is what brings up the loser text about a
  // second after the time is over.
  if (Remaining > 0 && Seconds >= 0) {
    if (SinceMs(WingClock) >= 50) {
      WingFrame = WingFrame % 8 + 1;
      WingClock = zu_NowTime;
    }
    for (int32_t i = 0; i < Active && i < n; ++i) {
      const TBirdRec &b = BirdList[static_cast<size_t>(i)];
      // A held bird isn't drawn; Step has set the cursor to kCursorHold when it was grabbed.
      if (b.Caged || b.Grabbed)
        continue;
      const int32_t row = b.Direction == 2 ? 58 : b.Direction == 1 ? 116 : 0;
      const int32_t col = (WingFrame - 1) * 60;
      DrawClipped(b.X + 74, b.Y + 4, *Bird01, {col, row, col + 60, row + 58});
    }
    if (Seconds == 60)
      PlaySoundEffect("sg12", true);
    if (SinceMs(SecondsClock) >= 1000) {
      --Seconds;
      SecondsClock = zu_NowTime;
      // The zero test guards the division. With an interval of 7 the sound comes at 56, 49 and so
      // on down to 7.
      if (Seconds > 2 && BeepInterval != 0 && Seconds % BeepInterval == 0)
        PlaySoundEffect("sg12", true);
    }
  }
  if (Background)
    DrawBackgroundEdges(*Background);
}

void HookBird() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Bird);
  h.Create = [](const TMiniGameStart &s) {
    // The list is sized before the game is built, since the constructor reads its length; the
    // clamp allows 0 to 36 birds.
    BirdList.assign(static_cast<size_t>(std::clamp(s.ListSlots, 0, 36)), TBirdRec{});
    Bird = std::make_unique<TBird>(s.Variant, s.Number);
  };
  h.Exists = [] { return Bird != nullptr; };
  h.Step = [] {
    if (Bird)
      Bird->Step(PlayMouseX(), PlayMouseY());
  };
  h.Draw = [] {
    if (Bird)
      Bird->Draw();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (!Bird)
      return;
    // Stored relative to the play area, like the birds and the cage boxes, and left for Step to
    // act on.
    Bird->PressX = x - kPlayAreaLeft;
    Bird->PressY = y - kPlayAreaTop;
    SetCursorShape(kCursorPress);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (!Bird)
      return;
    Bird->ReleaseX = x - kPlayAreaLeft;
    Bird->ReleaseY = y - kPlayAreaTop;
    SetCursorShape(kCursorOpen);
  };
  h.Free = [] {
    Bird.reset();
    BirdList.clear();
  };
}

// The counting word's traditional form lies outside GB2312, where the
// renderer's GB-to-Big5 table draws other glyphs: the simplified form, as
// the line before the minute writes it.
std::string TBird::RemainingText() const { return "剩 " + IntToStr(Remaining) + " 只"; }

} // namespace zu
