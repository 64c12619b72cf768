/*
 * Turns race messages into per-racer data and moves the sharks from it on every step until the
 * result has been shown. OnStart fills Data, Racers and Jumps so that one index means the same
 * racer in all three, and later messages find that index by player id. OnProgress and OnResult
 * only set state, speeds and targets; Update then advances the units, and Paint draws what they
 * hold. State picks the branch in both: the countdown leads to the start run, the first progress
 * message to racing, and the result message to the finish.
 */
#include "games/table/hob_sharkrace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_game.h"
#include "games/table/hob_kit.h"
#include "games/table/hob_menu.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<THob_SharkRace> Hob_SharkRace;

namespace {

// A racer's Position is subtracted from kRaceRight, so sharks further on get smaller values. The
// other two stand in for racers in a higher segment (-38) or a lower one (838).
constexpr int32_t kRaceRight = 715;
constexpr int32_t kRaceAhead = -38;
constexpr int32_t kRaceBehind = 838;

// None of these readers checks the length, so the caller must make sure that the bytes exist.
uint8_t RaceU8(const std::string &b, std::size_t at) { return static_cast<uint8_t>(b[at]); }
uint16_t RaceU16(const std::string &b, std::size_t at) {
  return static_cast<uint16_t>(RaceU8(b, at) | RaceU8(b, at + 1) << 8);
}
// The halves are joined as unsigned values because shifting a set top bit into a signed int would
// be unsafe to rely on; FF FF FF FF gives -1.
int32_t RaceI32(const std::string &b, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(RaceU16(b, at)) | static_cast<uint32_t>(RaceU16(b, at + 2)) << 16);
}
// An 8-byte little-endian real; a value that is not a finite number counts
// as standing still.
double RaceReal(const std::string &b, std::size_t at) {
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i)
    bits = bits << 8 | RaceU8(b, at + static_cast<std::size_t>(i));
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return std::isfinite(v) ? v : 0.0;
}

bool RaceInField(int32_t x, int32_t y) {
  const TRect f = SharkFieldRect(TSharkField::Race);
  return x >= f.Left && x < f.Right && y >= f.Top && y < f.Bottom;
}

// A racer ahead of another: a higher segment, or the same one further on.
bool RaceAhead(const TShark_Data &a, const TShark_Data &b) {
  // Two racers level in both segment and position are not ahead of each other, so they end up
  // sharing a rank.
  return a.Segment > b.Segment || (a.Segment == b.Segment && a.Position > b.Position);
}

// Gives an empty name when the race menu or its room is gone; the race itself goes on without it.
std::string RaceSharkName(int32_t playerId) {
  if (Hob_SharkRaceMenu && Hob_SharkRaceMenu->RoomMenu)
    return Hob_SharkRaceMenu->RoomMenu->SharkNameOf(playerId);
  return std::string();
}

std::unique_ptr<THob_Ani> RaceAni(const std::string &entry, int32_t columns) {
  Tzu_MrgFile package(kHobGamePackage);
  auto ani = std::make_unique<THob_Ani>(package, entry, columns, 1);
  ani->Mode = THob_Ani::kOnce;
  return ani;
}

} // namespace

THob_SharkRace::THob_SharkRace() {
  Frame = LoadGamePicture(kHobGamePackage, "F_S_BF");
  AttackPicture = LoadGamePicture(kHobGamePackage, "F_S_AniF");
  Gate = std::make_unique<THob_GameUnit>("A_S_Paling", 8, TSharkField::Race);
  Gate->Place(407, 95, 7, 0, 148, 296);
  for (int32_t i = 0; i < 4; ++i) {
    auto ball = std::make_unique<THob_GameUnit>("A_S_EndBall", 8, TSharkField::Race);
    ball->Place(155, 95 + 65 * i, 8, 0, 62, 61);
    // Each ball draws its own Interval, from 300 to 499.
    ball->Interval = 300 + static_cast<uint32_t>(Random(200));
    Balls[static_cast<std::size_t>(i)] = std::move(ball);
  }
  Attack = RaceAni("A_S_Atk", 16);
  static const char *const kBackgrounds[5] = {"F_S_Threshold", "F_S_Deep", "F_S_Deep", "F_S_Shoal", "F_S_destination"};
  for (int32_t i = 0; i < 5; ++i) {
    auto back = std::make_unique<THob_GameUnit>(kBackgrounds[i], 3, TSharkField::Race);
    back->Place(85, 0, i == 0 || i == 4 ? 0 : 1, 6, 630, 470);
    Backgrounds[static_cast<std::size_t>(i)] = std::move(back);
  }
  // All five begin hidden, which marks them as free slots for DecorationStep.
  for (auto &decoration : Decorations) {
    decoration = std::make_unique<THob_GameUnit>("F_S_Branch1", 1, TSharkField::Race);
    decoration->Place(0, 0, 2, 0, 154, 176);
    decoration->Visible = 0;
  }
  Countdown = std::make_unique<THob_Num>(0);
  Countdown->SetBounds(400, 235, 55, 55);
  // The countdown starts with the object, not with message 28, and is ticked only in state 1. The
  // callback may hold this because the race owns the countdown.
  Countdown->OnExpire = [this] { Start(); };
  Countdown->Start(5);
}

THob_SharkRace::~THob_SharkRace() = default;

int32_t THob_SharkRace::IndexOfId(int32_t playerId) const {
  for (int32_t i = 0; i < RacerCount(); ++i)
    if (Data[static_cast<std::size_t>(i)].PlayerId == playerId)
      return i;
  return -1;
}

// Spreads the lanes evenly by racer count, with wider spacing while racing. With five racers in
// state 3 the step is 290 / 6 = 48, so lane 2 gives 90 + 96 - 12 = 174. State and Racers must
// therefore be set before this is called.
int32_t THob_SharkRace::LaneY(int32_t lane) const {
  const int32_t s = State == 3 ? 290 : 270;
  return 90 + lane * (s / (RacerCount() + 1)) - 12;
}

void THob_SharkRace::Start() {
  State = 2;
  for (auto &r : Racers) {
    r->Interval = 650;
    r->Scale = 200;
  }
}

void THob_SharkRace::HandleMessage(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 28:
    OnStart(p);
    break;
  case 31: {
    if (p.size() < 4)
      return;
    const int32_t i = IndexOfId(RaceI32(p, 0));
    if (i < 0)
      return;
    // A racer who gave up keeps its index but no longer counts against the ranks of others, and is
    // not drawn at the finish.
    Data[static_cast<std::size_t>(i)].GivenUp = 1;
    PrintSystemLine(Data[static_cast<std::size_t>(i)].Name + "放弃比赛！", 0);
    break;
  }
  case 32:
    OnProgress(p);
    break;
  case 33:
    OnResult(p);
    break;
  case 36: {
    if (p.size() < 4)
      return;
    // Only remembers who jumps; Update starts the animation once that shark has come far enough,
    // then clears Jumper.
    const int32_t i = IndexOfId(RaceI32(p, 0));
    if (i >= 0)
      Jumper = i;
    break;
  }
  case 37: {
    if (p.size() < 8)
      return;
    // The bite animation plays even when an id is unknown; only the chat line needs both racers.
    Attack->Start(230, 75, 100, 0);
    const int32_t attacker = IndexOfId(RaceI32(p, 0)), bitten = IndexOfId(RaceI32(p, 4));
    if (attacker >= 0 && bitten >= 0)
      PrintSystemLine(Data[static_cast<std::size_t>(bitten)].Name + " 遭 " +
                          Data[static_cast<std::size_t>(attacker)].Name + "咬伤速度减慢",
                      0);
    break;
  }
  default:
    break;
  }
}

// The payload is three background bytes, then 14 bytes per racer: lane, id (4), colour, speed (8).
// A payload of 31 bytes thus holds two racers.
void THob_SharkRace::OnStart(const std::string &p) {
  if (p.size() < 3)
    return;
  Data.fill(TShark_Data{});
  // Capped at 4 because the values later index the five Backgrounds.
  for (std::size_t k = 0; k < 3; ++k)
    SegmentBackgrounds[k] = std::min<int32_t>(RaceU8(p, k), 4);
  Racers.clear();
  Jumps.clear();
  // If no entry carries the own id, the view follows racer 0.
  Own = 0;
  // At most five racers; a partial entry and any beyond the fifth are
  // ignored.
  const std::size_t count = std::min<std::size_t>((p.size() - 3) / 14, kMaxRacers);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = 3 + 14 * i;
    TShark_Data &d = Data[i];
    d.Segment = static_cast<uint8_t>(SegmentBackgrounds[0]);
    d.Lane = RaceU8(p, at);
    d.PlayerId = RaceI32(p, at + 1);
    d.Colour = RaceU8(p, at + 5);
    d.Speed = RaceReal(p, at + 6);
    d.Name = RaceSharkName(d.PlayerId);
    d.GivenUp = 0;
    if (d.PlayerId != 0 && d.PlayerId == OwnRoleId())
      Own = static_cast<uint8_t>(i);
  }
  for (std::size_t i = 0; i < count; ++i) {
    const TShark_Data &d = Data[i];
    const std::string picture = SharkPictureOfColour(static_cast<uint8_t>(std::clamp(d.Colour, 0, 255)));
    auto racer = std::make_unique<THob_GameUnit>(picture, 8, TSharkField::Race);
    Racers.push_back(std::move(racer));
    Jumps.push_back(RaceAni(picture + "J", 16));
  }
  State = 1;
  // A separate loop, since LaneY divides by the final racer count and reads State.
  for (std::size_t i = 0; i < count; ++i) {
    THob_GameUnit &r = *Racers[i];
    r.Place(580, LaneY(Data[i].Lane), 6, 0, 123, 50);
    r.Scale = 100;
    r.RaceSpeed = 2 * Data[i].Speed;
    r.D = r.C;
  }
}

void THob_SharkRace::Relaunch(int32_t i, int32_t x) {
  THob_GameUnit &r = *Racers[static_cast<std::size_t>(i)];
  r.Launch(x, LaneY(Data[static_cast<std::size_t>(i)].Lane), 0);
}

// Each record has 15 bytes: id (4), speed (8), segment, position (2). An unknown id ends the
// reading, but the steps below still run with the data held so far. Racers without a record keep
// their previous values.
void THob_SharkRace::OnProgress(const std::string &p) {
  const int32_t n = RacerCount();
  if (n == 0)
    return;
  for (std::size_t at = 0; at + 15 <= p.size(); at += 15) {
    const int32_t i = IndexOfId(RaceI32(p, at));
    if (i < 0)
      break;
    TShark_Data &d = Data[static_cast<std::size_t>(i)];
    d.Speed = RaceReal(p, at + 4);
    d.Segment = std::min<uint8_t>(RaceU8(p, at + 12), 4);
    d.Position = RaceU16(p, at + 13);
    THob_GameUnit &r = *Racers[static_cast<std::size_t>(i)];
    r.RaceSpeed = d.Speed;
    // Faster sharks get a shorter interval: speed 45 picks 150, and the random part leaves 126 to
    // 150. The lowest result is 76, so the unsigned subtraction cannot wrap.
    const uint32_t interval = d.Speed < 30 ? 200 : d.Speed < 40 ? 175 : d.Speed < 50 ? 150 : d.Speed < 60 ? 125 : 100;
    r.Interval = interval - static_cast<uint32_t>(Random(25));
  }
  const TShark_Data &own = Data[Own];
  // A segment counts as 1000 and 600 position units make up that length. Segment 2 at position 240
  // leaves 2000 - 400 = 1600.
  const int32_t d = (4 - own.Segment) * 1000 - static_cast<int32_t>(std::lround(own.Position * 5.0 / 3.0));
  // Goes up to the next multiple of 500, so 1600 shows as 2000; an exact 1500 also becomes 2000.
  Distance = d + 500 - d % 500;
  // Rank is one plus the number of active racers ahead, so a tie for first gives 1, 1, 3.
  for (int32_t i = 0; i < n; ++i) {
    int32_t ahead = 0;
    for (int32_t j = 0; j < n; ++j)
      if (j != i && !Data[static_cast<std::size_t>(j)].GivenUp &&
          RaceAhead(Data[static_cast<std::size_t>(j)], Data[static_cast<std::size_t>(i)]))
        ++ahead;
    Data[static_cast<std::size_t>(i)].Rank = static_cast<uint8_t>(1 + ahead);
  }
  OwnRank = own.Rank;
  THob_GameUnit &ownUnit = *Racers[Own];
  // The first progress message starts the racing even if the countdown is still running. State
  // changes before the relaunch so that LaneY uses the racing spacing.
  if (State == 1 || State == 2) {
    State = 3;
    ownUnit.Paused = 0;
    for (int32_t i = 0; i < n; ++i)
      Relaunch(i, kRaceRight);
  }
  // Segments 1 to 3 take their background from the start message; 0 and 4 leave the current one.
  // The comparison is between background indexes, so neighbouring segments with the same index
  // cause no relaunch.
  if (own.Segment >= 1 && own.Segment <= 3) {
    const int32_t next = SegmentBackgrounds[own.Segment - 1u];
    if (next != Background) {
      Background = static_cast<uint8_t>(next);
      ownUnit.Paused = 0;
      for (int32_t i = 0; i < n; ++i) {
        const TShark_Data &di = Data[static_cast<std::size_t>(i)];
        // In the new background the own shark restarts at 715. One in the same segment and 50
        // further on gets 665, while those in other segments start at -38 or 838.
        Relaunch(i, di.Segment == own.Segment  ? kRaceRight - (di.Position - own.Position)
                    : di.Segment > own.Segment ? kRaceAhead
                                               : kRaceBehind);
      }
      // Decorations are stepped and drawn only with background 1, so leftovers are hidden on
      // leaving it.
      if (Background != 1)
        for (auto &decoration : Decorations)
          decoration->Visible = 0;
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    const TShark_Data &di = Data[static_cast<std::size_t>(i)];
    THob_GameUnit &r = *Racers[static_cast<std::size_t>(i)];
    // Until Update pauses the own shark, targets come from absolute positions: position 200 gives
    // 715 - 200 = 515.
    if (!ownUnit.Paused) {
      r.B = di.GivenUp ? kRaceBehind : kRaceRight - di.Position;
      r.RaceSpeed = di.Speed;
      r.Scale = 90;
    } else if (i != Own && di.Segment == own.Segment) {
      // Once the own shark is paused, the others are set relative to it, by the gap in position
      // and the difference in speed.
      r.B = ownUnit.A - (di.Position - own.Position);
      r.RaceSpeed = std::fabs(di.Speed - own.Speed);
      // A speed difference of 25 gives 400. Differences of 10 or less take the fixed 10000, which
      // also avoids dividing by zero.
      r.Scale = r.RaceSpeed > 10 ? static_cast<int32_t>(10000 / r.RaceSpeed) : 10000;
    }
    // Comes last because it overrides what either branch above set for racers in another segment.
    if (i != Own && di.Segment != own.Segment) {
      r.B = di.Segment > own.Segment ? kRaceAhead : kRaceBehind;
      r.RaceSpeed = di.Speed;
      r.Scale = 90;
    }
  }
}

void THob_SharkRace::OnResult(const std::string &p) {
  // Set before the relaunch, so that LaneY returns to the narrower spacing.
  State = 4;
  const int32_t n = RacerCount();
  for (int32_t i = 0; i < n; ++i) {
    Relaunch(i, kRaceRight);
    THob_GameUnit &r = *Racers[static_cast<std::size_t>(i)];
    r.Scale = 100;
    r.RaceSpeed = 5 * Data[static_cast<std::size_t>(i)].Speed;
  }
  Background = 4;
  FinishTime = zu_NowTime;
  // Entries of 8 bytes come in finishing order: id (4), wins (2), losses (2).
  const std::size_t entries = std::min<std::size_t>(p.size() / 8, kMaxRacers);
  ResultLines.assign(entries + 2, std::string());
  for (std::size_t k = 0; k < entries; ++k) {
    const int32_t id = RaceI32(p, 8 * k);
    const uint16_t wins = RaceU16(p, 8 * k + 4), losses = RaceU16(p, 8 * k + 6);
    const int32_t i = IndexOfId(id);
    const std::string name = i >= 0 ? Data[static_cast<std::size_t>(i)].Name : std::string();
    // The winner gets extra speed on top of the fivefold one.
    if (k == 0 && i >= 0)
      Racers[static_cast<std::size_t>(i)]->RaceSpeed += 20;
    ResultLines[k] = "第" + SharkOrdinal(static_cast<int32_t>(k) + 1) + "名" + "  " + Format("%-17s", name.c_str()) +
                     "  " + IntToStr(wins) + "胜" + IntToStr(losses) + "负";
  }
  const uint8_t kind = zu_SceneCtrl ? zu_SceneCtrl->RaceByte : 0;
  if (kind != 0) {
    // The prize grows with the number of entries and is widened first so that the product cannot
    // overflow 32 bits: 1000 with five entries gives 5000.
    const int64_t prize = int64_t{zu_SceneCtrl->RaceValue} * static_cast<int64_t>(entries);
    ResultLines.back() = "恭喜第一名获得" + SharkCurrencyName(kind) + "  " + IntToStr(prize) + "两";
  }
}

// Shared by the start run and the finish, which differ only in driftLimit. The first racer below
// 97 stops the whole group, but only after every racer has had its update in this pass.
void THob_SharkRace::RunToward(int32_t driftLimit) {
  bool pause = false;
  for (auto &r : Racers) {
    r->B -= 5;
    if (r->X > driftLimit)
      r->D += r->C < 210 ? 1 : -1;
    r->Update();
    if (r->X < 97)
      pause = true;
  }
  if (pause)
    for (auto &r : Racers)
      r->Paused = 1;
}

void THob_SharkRace::DecorationStep() {
  for (auto &decoration : Decorations) {
    // A hidden slot gets past this test one time in six.
    if (decoration->Visible || Random(6) != 0)
      continue;
    // Four of the twelve rolls spawn a branch; any other ends the search for this pass. The random
    // ranges allow for the two sizes: 359 + 40 and 286 + 113 both come to 399.
    const int32_t r = 1 + Random(12);
    if (r == 7 || r == 9)
      decoration->Spawn(97, 45 + Random(315), "F_S_Branch2", 1, 113, 40);
    else if (r == 8 || r == 10)
      decoration->Spawn(97, 45 + Random(242), "F_S_Branch3", 1, 40, 113);
    else
      break;
  }
  for (auto &decoration : Decorations)
    decoration->Update();
}

void THob_SharkRace::Update() {
  // Background 0, the start picture, is never advanced.
  if (Background != 0)
    Backgrounds[Background]->Update();
  Randomize();
  switch (State) {
  case 1:
    Countdown->Tick();
    for (auto &r : Racers)
      r->Update();
    break;
  case 2:
    RunToward(385);
    Gate->Update();
    break;
  case 3: {
    if (Racers.empty())
      break;
    THob_GameUnit &own = *Racers[Own];
    // This pause switches OnProgress from absolute to relative targets; it lifts the pause again
    // when the background changes.
    if (own.X < 338)
      own.Paused = 1;
    // The index is checked again here because a new start message may have rebuilt the list with
    // fewer racers.
    if (Jumper >= 0 && Jumper < RacerCount()) {
      const THob_GameUnit &r = *Racers[static_cast<std::size_t>(Jumper)];
      THob_Ani &jump = *Jumps[static_cast<std::size_t>(Jumper)];
      if (r.X < 375) {
        // Half the frame size is taken off to centre the jump on the shark.
        jump.Start(r.X - jump.FrameWidth / 2, r.Y - jump.FrameHeight / 2, 100, 0);
        Jumper = -1;
      }
    }
    for (auto &r : Racers)
      r->Update();
    if (Background == 1)
      DecorationStep();
    break;
  }
  case 4:
    if (TicksBetween(FinishTime, zu_NowTime) > 7000) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      // Leaves at once because the Free hook destroys this object, so no member may be touched
      // should the call above lead there.
      return;
    }
    RunToward(185);
    // Once a racer comes within 62 of the first ball, FinishReached stays set and the balls keep
    // moving, the middle two twice as far per step as the outer two.
    for (auto &r : Racers)
      if (r->X < Balls[0]->X + 62)
        FinishReached = 1;
    if (FinishReached)
      for (std::size_t b = 0; b < 4; ++b)
        Balls[b]->B = Balls[b]->A - (b == 0 || b == 3 ? 1 : 2);
    for (auto &ball : Balls)
      ball->Update();
    break;
  default:
    break;
  }
}

void THob_SharkRace::Paint() {
  Backgrounds[Background]->Run();
  switch (State) {
  case 1:
    Countdown->Draw();
    for (auto &r : Racers)
      r->Run();
    Gate->Run();
    break;
  case 2:
    for (auto &r : Racers)
      r->Run();
    Gate->Run();
    break;
  case 3:
    for (int32_t i = 0; i < RacerCount(); ++i) {
      THob_GameUnit &r = *Racers[static_cast<std::size_t>(i)];
      THob_Ani &jump = *Jumps[static_cast<std::size_t>(i)];
      // An active jump replaces the normal shark picture, while its rank label is still drawn.
      if (jump.Active && r.Visible)
        jump.Run(nullptr);
      else
        r.Run();
      const int32_t x = r.A - 24, y = r.C - 12;
      // Labels outside the field are skipped, since sharks in other segments wait beyond its
      // edges.
      if (RaceInField(x, y))
        LargeText(x, y, IntToStr(Data[static_cast<std::size_t>(i)].Rank), i == Own ? 0xF800 : 0xFE04, 0, 640, 20);
    }
    if (Background == 1)
      for (auto &decoration : Decorations)
        decoration->Run();
    LargeText(208, 420, "目前名次：第" + SharkOrdinal(OwnRank) + "名  距离终点：" + IntToStr(Distance), 0xF800, 0, 640,
              20);
    if (Attack->Active) {
      Attack->Run(nullptr);
      if (AttackPicture && ScenePicture && AttackPicture->Width > 0)
        ScenePicture->Draw(225, 70, *AttackPicture, true);
    }
    break;
  case 4:
    for (int32_t i = 0; i < RacerCount(); ++i)
      if (!Data[static_cast<std::size_t>(i)].GivenUp)
        Racers[static_cast<std::size_t>(i)]->Run();
    for (auto &ball : Balls)
      ball->Run();
    for (std::size_t k = 0; k < ResultLines.size(); ++k)
      LargeText(164, 90 + 30 * static_cast<int32_t>(k), ResultLines[k], 0x07FF, 0, 512, 20);
    break;
  default:
    break;
  }
  // Drawn last so that the frame lies over everything that reaches its border.
  if (Frame && ScenePicture && Frame->Width > 0)
    ScenePicture->Draw(85, 0, *Frame, true);
}

// The hooks capture nothing and work through Hob_SharkRace. Step and Draw test it because it is
// null before Create and after Free; a second Create replaces the running race.
void InstallSharkRaceHooks() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::SharkRace);
  h.Create = [](const TMiniGameStart &) { Hob_SharkRace = std::make_unique<THob_SharkRace>(); };
  h.Exists = [] { return Hob_SharkRace != nullptr; };
  h.Step = [] {
    if (Hob_SharkRace)
      Hob_SharkRace->Update();
  };
  h.Draw = [] {
    if (Hob_SharkRace)
      Hob_SharkRace->Paint();
  };
  h.Free = [] { Hob_SharkRace.reset(); };
}

} // namespace zu
