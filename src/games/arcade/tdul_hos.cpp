/*
 * Runs a one-minute defence of four beds against twenty reusable angels. The constructor ties each
 * angel to a random bed for the whole game; Step drains the patients, lowers and launches angels
 * and looks for the end, while MouseDown applies the chosen tool between steps. EndGame fixes the
 * outcome once, after which Step keeps the scene moving for three seconds before it closes the
 * game. ActiveAngels has to equal the number of descending angels, so each change of State goes
 * with a change of the count.
 */
#include "games/arcade/tdul_hos.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/cursor.h"
#include "platform/input.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

std::unique_ptr<TDul_Hos> Dul_Hos;

namespace {

constexpr int32_t kBedX[4] = {44, 212, 352, 506};
constexpr int32_t kGhostY[4] = {231, 228, 227, 229};
constexpr int32_t kPatientKind[4] = {0, 1, 1, 2};
constexpr uint32_t kPlayMs = 60000;

std::unique_ptr<Tzu_Mem8bit> Pic3(const char *name) { return LoadGamePicture(kRavGame3, name); }

} // namespace

TDul_Hos::TDul_Hos(int32_t value) : Level(value) {
  Background = LoadGameBackground(kRavGB3, "HosBack");
  PMLeft = Pic3("PMLeft");
  PMMid = Pic3("PMMid");
  PMMRight = Pic3("PMMRight");
  Angel = Pic3("Angel");
  PosCan = Pic3("PosCan");
  Sword = Pic3("Sword");
  Ghost = Pic3("Ghost");
  SKL = Pic3("SKL");
  SKM = Pic3("SKM");
  SKR = Pic3("SKR");
  LifeBar = Pic3("LifeBar");
  UDframe = LoadGamePicture(kRavGame, "UDframe");
  LRframe = LoadGamePicture(kRavGame, "LRframe");
  SetCursorShape(-1);
  for (size_t i = 0; i < Patients.size(); ++i) {
    Patients[i].Kind = kPatientKind[i];
    // Gives 181 to 200. The pot works only below 180, so no patient can be healed at the very
    // start.
    Patients[i].Health = 200 - Random(20);
    Patients[i].Frame = Random(6);
    Patients[i].Clock = zu_NowTime;
    Beds[i].X = kBedX[i];
    Beds[i].GhostY = kGhostY[i];
  }
  for (TAngel &a : Angels) {
    a.Bed = Random(4);
    a.X = Beds[static_cast<size_t>(a.Bed)].X;
    a.Y = -219 + Random(20);
    a.Frame = Random(7);
    a.State = kIdle;
  }
  // Level takes its value from this clock at the first Step, which replaces the one passed to the
  // constructor.
  StartClock = LastStep = zu_NowTime;
}

TDul_Hos::~TDul_Hos() = default;

const Tzu_Mem8bit &TDul_Hos::PatientPicture(int32_t kind) const {
  return kind == 0 ? *PMLeft : kind == 1 ? *PMMid : *PMMRight;
}

const Tzu_Mem8bit &TDul_Hos::DeadPicture(int32_t kind) const { return kind == 0 ? *SKL : kind == 1 ? *SKM : *SKR; }

void TDul_Hos::MouseDown(int32_t x, int32_t y, int32_t button) {
  if (button == mbRight) {
    Tool = Tool == 1 ? 0 : 1;
    return;
  }
  for (size_t i = 0; i < Beds.size(); ++i) {
    const TBed &b = Beds[i];
    const int32_t w = PatientPicture(Patients[i].Kind).Width;
    // GhostY serves as the top of the click box, and it stays at the bed's height while the
    // patient lives.
    if (x >= b.X + 69 && x < b.X + 74 + w + 5 && y >= b.GhostY - 1 && y < b.GhostY + 99) {
      TPatient &p = Patients[i];
      if (Tool == 0)
        p.Health = 0;
      else if (p.Health > 0 && p.Health < 180)
        p.Health = std::min(p.Health + 30, 200);
    }
  }
  // One needle click reaches everything under it. An angel at Y 200 covers rows 199 to 298 and the
  // first patient 230 to 329, so a click at 250 hits both, while one at 210 takes the angel alone.
  for (TAngel &a : Angels)
    if (a.State == kDescending && Tool == 0 && x >= a.X + 69 && x < a.X + 144 && y >= a.Y - 1 && y < a.Y + 99) {
      a.State = kIdle;
      --ActiveAngels;
    }
}

void TDul_Hos::EndGame() {
  if (Ended)
    return;
  // The outcome is decided here once: a ward lost just before the 60 s mark
  // stays lost.
  Ended = true;
  EndMoment = zu_NowTime;
  // Reaching 60 s is the only way to win; an earlier call comes from the check that nobody is left
  // alive.
  if (SinceMs(StartClock) > kPlayMs - 1) {
    Result = 1;
  } else {
    Result = 0;
    Lost = true;
  }
  SetCursorShape(-2);
}

void TDul_Hos::Step() {
  const uint32_t elapsed = SinceMs(StartClock);
  if (elapsed >= kPlayMs)
    EndGame();
  Level = static_cast<int32_t>(elapsed / 10000) + 1;
  for (size_t i = 0; i < Patients.size(); ++i) {
    TPatient &p = Patients[i];
    if (p.Health > 0) {
      if (SinceMs(p.Clock) > 100 && !Ended) {
        // One point per full 100 ms, the rest being dropped: 250 ms cost 2. The same clock paces
        // the breathing frames below, which therefore move only once it is 50 ms old.
        p.Health -= static_cast<int32_t>(SinceMs(p.Clock) / 100);
        p.Clock = zu_NowTime;
      }
      if (SinceMs(p.Clock) >= 50)
        p.Frame = (p.Frame + 1) % 6;
      if (p.Health <= 0) {
        p.Health = 0;
        p.Frame = 0;
        p.Clock = zu_NowTime;
      }
    } else if (SinceMs(p.Clock) >= 200) {
      // A ghost starting at 231 makes 23 moves of 15 up to -114, where Draw no longer shows it.
      if (Beds[i].GhostY >= -99)
        Beds[i].GhostY -= 15;
      p.Frame = (p.Frame + 1) % 6;
      p.Clock = zu_NowTime;
    }
  }
  if (std::none_of(Patients.begin(), Patients.end(), [](const TPatient &p) { return p.Health > 0; }))
    EndGame();
  // About 100 pixels a second, in whole pixels: a 33 ms step gives 3. From -90 an angel needs some
  // three seconds to pass 214 and take its patient.
  const int32_t fall = static_cast<int32_t>(SinceMs(LastStep) / 10);
  for (TAngel &a : Angels) {
    if (a.State != kDescending)
      continue;
    a.Y += fall;
    if (a.Y > 214 && !Ended) {
      a.State = kIdle;
      --ActiveAngels;
      Patients[static_cast<size_t>(a.Bed)].Health = 0;
    }
  }
  // Twenty random picks a step, each with a chance of Level in 100, and no more than Level angels
  // in the air. In the fourth ten seconds that means 4 percent a pick and at most four angels.
  for (size_t slot = 0; slot < Angels.size(); ++slot) {
    if (ActiveAngels >= Level)
      break;
    TAngel &a = Angels[static_cast<size_t>(Random(20))];
    if (a.State != kIdle || Random(100) >= Level)
      continue;
    // During play an angel comes only for a living patient; after the end this condition is
    // lifted.
    if (Patients[static_cast<size_t>(a.Bed)].Health > 0 || Ended) {
      a.State = kDescending;
      a.Y = -90;
      ++ActiveAngels;
    }
  }
  for (TAngel &a : Angels)
    a.Frame = (a.Frame + 1) % 7;
  LastStep = zu_NowTime;
  if (!Ended)
    return;
  MiniGameResult = Result;
  if (SinceMs(EndMoment) >= 3000 && zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

void TDul_Hos::Draw() {
  if (ScenePicture && Background)
    ScenePicture->Draw(kPlayAreaLeft, kPlayAreaTop, *Background, false);
  SmallText(488, 400, "1.按滑鼠右键切换针与药罐", 0xFFE0, 0, 200);
  SmallText(488, 420, "2.用针赶走天使", 0xFFE0, 0, 200);
  SmallText(488, 440, "3.用药罐医治病患", 0xFFE0, 0, 200);
  for (size_t i = 0; i < Patients.size(); ++i) {
    const TPatient &p = Patients[i];
    const TBed &b = Beds[i];
    if (p.Health > 0) {
      const Tzu_Mem8bit &pic = PatientPicture(p.Kind);
      DrawSprite(b.X + 74, 232, pic, {0, p.Frame * 90, pic.Width, p.Frame * 90 + 90});
    } else {
      const Tzu_Mem8bit &dead = DeadPicture(p.Kind);
      DrawSprite(b.X + 79, 232, dead, {0, 0, dead.Width, dead.Height});
      if (b.GhostY >= -99)
        DrawClipped(b.X + 79, b.GhostY + 4, *Ghost, {0, p.Frame * 90, Ghost->Width, p.Frame * 90 + 90});
    }
  }
  for (const TAngel &a : Angels)
    if (a.State == kDescending && a.Y + 4 >= -90)
      DrawClipped(a.X + 74, a.Y + 4, *Angel, {0, a.Frame * 90, Angel->Width, a.Frame * 90 + 90});
  for (size_t i = 0; i < Patients.size(); ++i)
    if (Patients[i].Health != 0) {
      // Full health of 200 gives 50 pixels, 100 gives 25.
      const int32_t w = RoundHalfEven(Patients[i].Health / 200.0 * 50);
      DrawSprite(Beds[i].X + 74, 304, *LifeBar, {0, 0, w, 5});
    }
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
  if (!Ended) {
    ++ToolFrame;
    if (Tool == 1) {
      const int32_t f = ToolFrame % 4;
      DrawSprite(mx - PosCan->Width / 2, my - 35, *PosCan, {0, f * 70, PosCan->Width, f * 70 + 70});
    } else {
      const int32_t f = ToolFrame % 2;
      DrawSprite(mx - Sword->Width / 2, my - 25, *Sword, {0, f * 50, Sword->Width, f * 50 + 50});
    }
    LargeText(380, 400, IntToStr(60 - static_cast<int32_t>(SinceMs(StartClock) / 1000)), 0xF800, 0, 100);
  } else if (zu_NowTime % 2 == 0) {
    if (Lost) {
      LargeText(380, 200, "Loser", 0xF800);
    } else {
      LargeText(380, 200, "Winner", 0xFFE0);
      LargeText(300, 300, "Score:", 0xFFE0);
    }
  }
  DrawFrameStrips(*LRframe, *UDframe);
}

void HookHos() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Hos);
  h.Create = [](const TMiniGameStart &s) { Dul_Hos = std::make_unique<TDul_Hos>(s.Variant); };
  h.Exists = [] { return Dul_Hos != nullptr; };
  h.Step = [] {
    if (Dul_Hos)
      Dul_Hos->Step();
  };
  h.Draw = [] {
    if (Dul_Hos)
      Dul_Hos->Draw();
  };
  h.MouseDown = [](int32_t button, uint16_t, int32_t x, int32_t y) {
    if (Dul_Hos)
      Dul_Hos->MouseDown(x, y, button);
  };
  h.Free = [] {
    // A game freed before EndGame would otherwise leave the cursor shape set by the constructor.
    if (Dul_Hos)
      SetCursorShape(-2);
    Dul_Hos.reset();
  };
}

} // namespace zu
