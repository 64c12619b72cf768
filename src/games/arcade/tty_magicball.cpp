/*
 * Runs a two-well duel of falling coloured balls: side 0 is steered by keys, side 1 by
 * ComputerTurn once OpponentOn is set. Step moves both falling balls and sends each side through a
 * small cycle in SideState: 1 falling (LandingCheck), 2 waiting after a burst (ChainCheck), 3
 * ready for NextBall. A landed ball goes through BurstSearch, which removes large groups, scores
 * them and may push junk into the other well. Phase is 4 during play and 5 once a ball sits in a
 * top row; Step then counts down to the end of the game. Draw also advances the animations and the
 * seconds counter that Step reads, so both must be called each frame.
 */
#include "games/arcade/tty_magicball.h"

#include <algorithm>
#include <vector>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/zu_sound.h"
#include "games/arcade/arcade_kit.h"
#include "games/table/hob_kit.h"
#include "gui/colours.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"

namespace zu {

// Owned here and null outside a running game, so each hook except Create tests it or resets it.
std::unique_ptr<Tty_MagicBall> ty_MagicBall;

namespace {

// Upper bound on one group's queue; cells beyond it are neither marked nor counted.
constexpr size_t kSearchLimit = 120;

struct TBallCell {
  int32_t row, col;
};

} // namespace

// Reset must come first, because the cell positions below are computed from its origin and size
// values. Each well cell gets its screen position once, here: row 2, column 3 of the left well
// lies at x = 75 + 70 + 75 = 220, y = 0 + 38 + 50 = 88. Later moves copy a ball's contents between
// cells and leave X and Y alone.
Tty_MagicBall::Tty_MagicBall(uint8_t side) : Side(side) {
  Reset();
  Background = LoadGameBackground(kRavGB3, "MB000");
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t left = s == 0 ? LeftX : RightX;
    for (int32_t r = 0; r < kRows; ++r)
      for (int32_t c = 0; c < kColumns; ++c) {
        Tty_Ball &b = Wells[static_cast<size_t>(s)][static_cast<size_t>(r)][static_cast<size_t>(c)];
        b = Tty_Ball{};
        b.X = OriginX + left + CellSize * c;
        b.Y = OriginY + TopY + CellSize * r;
      }
    for (Tty_BallBoom &boom : Bursts[static_cast<size_t>(s)])
      boom = Tty_BallBoom{};
    Falling[static_cast<size_t>(s)] = Tty_Ball{};
    // Random(7) + 1 gives colours 1 to 7, so a dealt ball is one of seven colours.
    SetColour(Falling[static_cast<size_t>(s)], static_cast<uint8_t>(Random(7) + 1));
    Falling[static_cast<size_t>(s)].Visible = true;
    Preview[static_cast<size_t>(s)] = Tty_Ball{};
    SetColour(Preview[static_cast<size_t>(s)], static_cast<uint8_t>(Random(7) + 1));
    Preview[static_cast<size_t>(s)].Visible = true;
  }
  Preview[0].X = OriginX + 12;
  Preview[1].X = OriginX + 601;
  Preview[0].Y = Preview[1].Y = OriginY + 67;
  for (size_t k = 0; k < burstPictures_.size(); ++k)
    burstPictures_[k] = LoadGamePicture(kRavGame3, "MB01" + IntToStr(static_cast<int64_t>(k + 1)));
  PlayMusic(Music);
}

// Hands the music back to the scene and records in MusicKind which track is now playing.
Tty_MagicBall::~Tty_MagicBall() {
  StopMusic(Music);
  if (zu_SceneCtrl && zu_SceneCtrl->GetMusicKind() == 2) {
    PlayMusic("SCENE1");
    zu_SceneCtrl->MusicKind = 2;
  } else {
    PlayMusic("BAK001");
    if (zu_SceneCtrl)
      zu_SceneCtrl->MusicKind = 1;
  }
}

// Sets timers, speeds, scores and state, but leaves the wells, the previews, Side and OpponentOn
// as they are; the constructor fills the wells itself. Times are in milliseconds, except
// RiseAfter, which is in seconds.
void Tty_MagicBall::Reset() {
  const uint32_t now = zu_NowTime;
  Music = "Fight";
  Sound.clear();
  OriginX = 75;
  OriginY = 0;
  CellSize = 25;
  MaxColumn = 7;
  MinColumn = 0;
  Floor = 350;
  LeftX = 70;
  RightX = 367;
  TopY = 38;
  ThinkInterval = 500;
  DropInterval = 100;
  RiseInterval = 60000;
  RiseAfter = 120;
  SoundRepeats = 0;
  EndSoundDue = true;
  EndFrames = 0;
  SettleDelay = 300;
  // 255 means undecided. LandingCheck later stores 0, 1 or 2.
  Winner = 255;
  Phase = 4;
  BurstMin = 3;
  AttackMin = 5;
  for (size_t s = 0; s < 2; ++s) {
    Column[s] = 3;
    Fall[s] = 0;
    FallInterval[s] = 150;
    FallStep[s] = 1;
    SideState[s] = 1;
    LastFall[s] = SettleTime[s] = now;
    Score[s] = 0;
    BurstCount[s] = 0;
    ColumnsHit[s].fill(false);
  }
  StartTime = LastThink = LastDrop = LastRise = now;
  ElapsedSeconds = 0;
}

// Loads a colour's picture on first use and keeps it, so the returned pointer stays owned by the
// cache. Picture numbers skip 3: colours 1 and 2 map to MB001 and MB002, while colour 3 maps to
// MB004 and colour 7 to MB008. The result of a load is stored even if it is null, so a failed load
// is not repeated and callers must test the pointer.
const Tzu_Mem8bit *Tty_MagicBall::BallPicture(uint8_t colour) {
  auto it = ballPictures_.find(colour);
  if (it != ballPictures_.end())
    return it->second.get();
  std::unique_ptr<Tzu_Mem8bit> picture;
  if (colour == 1 || colour == 2)
    picture = LoadGamePicture(kRavGame3, "MB00" + IntToStr(colour));
  else if (colour >= 3 && colour <= 9)
    picture = LoadGamePicture(kRavGame3, "MB00" + IntToStr(colour + 1));
  else
    picture = LoadGamePicture(kRavGame4, "MB0" + IntToStr(colour));
  return ballPictures_.emplace(colour, std::move(picture)).first->second.get();
}

void Tty_MagicBall::SetColour(Tty_Ball &ball, uint8_t colour) {
  ball.Colour = colour;
  // Called for its side effect: the picture is in the cache before the ball is first drawn.
  BallPicture(colour);
}

// Holds one pending sound. A later offer in the same step replaces an earlier one, and Step plays
// it once per step until the repeats run out.
void Tty_MagicBall::Offer(const std::string &sound, uint8_t repeats) {
  Sound = sound;
  SoundRepeats = repeats;
}

// Tells whether the falling ball of side s is too low to enter column c. A ball in row 10 blocks
// once Fall exceeds 25 * 9 = 225, which is the depth at which a ball would rest on top of it.
// Columns outside the well count as blocked.
bool Tty_MagicBall::Blocked(int32_t s, int32_t c) const {
  if (c < 0 || c >= kColumns)
    return true;
  const Well &w = Wells[static_cast<size_t>(s)];
  for (int32_t r = 1; r < kRows; ++r) {
    const Tty_Ball &b = w[static_cast<size_t>(r)][static_cast<size_t>(c)];
    if (b.Filled && b.Visible && CellSize * (r - 1) < Fall[static_cast<size_t>(s)])
      return true;
  }
  return false;
}

// The codes are the left, right and down arrows. Down adds 10 to the depth and one point per
// press; Fall may pass Floor by a few units, which LandingCheck tolerates because it compares with
// less-than.
void Tty_MagicBall::KeyDown(uint16_t key) {
  const size_t s = Side;
  if (key == 37) {
    if (Column[s] > MinColumn && !Blocked(Side, Column[s] - 1))
      --Column[s];
  } else if (key == 39) {
    if (Column[s] < MaxColumn && !Blocked(Side, Column[s] + 1))
      ++Column[s];
  } else if (key == 40) {
    if (Fall[s] < Floor) {
      Fall[s] += 10;
      ++Score[s];
    }
  }
}

// Lifts one column by a row and puts a junk ball at the bottom. The contents of row 0 are lost.
// Rows are copied from the top down, so each source is read before it is overwritten.
void Tty_MagicBall::PushJunk(int32_t s, int32_t col) {
  Well &w = Wells[static_cast<size_t>(s)];
  const size_t c = static_cast<size_t>(col);
  for (size_t r = 0; r + 1 < static_cast<size_t>(kRows); ++r) {
    w[r][c].Colour = w[r + 1][c].Colour;
    w[r][c].Filled = w[r + 1][c].Filled;
    w[r][c].Visible = w[r + 1][c].Visible;
    w[r][c].Look = w[r + 1][c].Look;
  }
  Tty_Ball &bottom = w[kRows - 1][c];
  SetColour(bottom, kJunk);
  bottom.Filled = bottom.Visible = true;
  bottom.Look = 1;
}

void Tty_MagicBall::Rise() {
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t c = 0; c < kColumns; ++c)
      PushJunk(s, c);
}

// Floods outward from one cell through the four neighbours of the same colour and bursts the group
// if it has more than BurstMin balls, that is four or more. The caller must pass a filled cell,
// since the start itself is not tested for that. Returns true only if something burst. Junk never
// starts or joins a group.
bool Tty_MagicBall::BurstSearch(int32_t s, int32_t row, int32_t col) {
  Well &w = Wells[static_cast<size_t>(s)];
  auto at = [&w](int32_t r, int32_t c) -> Tty_Ball & { return w[static_cast<size_t>(r)][static_cast<size_t>(c)]; };
  const uint8_t colour = at(row, col).Colour;
  if (colour == kJunk)
    return false;
  std::vector<TBallCell> queue;
  queue.reserve(kSearchLimit);
  queue.push_back({row, col});
  at(row, col).Unvisited = false;
  int32_t size = 1;
  for (size_t read = 0; read < queue.size(); ++read) {
    const TBallCell from = queue[read];
    static const int32_t kDr[4] = {0, 0, -1, 1}, kDc[4] = {-1, 1, 0, 0};
    for (int k = 0; k < 4; ++k) {
      const int32_t r = from.row + kDr[k], c = from.col + kDc[k];
      if (r < 0 || r >= kRows || c < 0 || c >= kColumns)
        continue;
      Tty_Ball &b = at(r, c);
      if (!b.Filled || !b.Visible || !b.Unvisited || b.Colour != colour || b.Colour == kJunk)
        continue;
      if (queue.size() >= kSearchLimit)
        continue;
      b.Unvisited = false;
      // Look 3 marks both ends of a link. It stays on groups too small to burst, and DrawBall
      // makes those balls flicker between their two frames.
      b.Look = 3;
      at(from.row, from.col).Look = 3;
      queue.push_back({r, c});
      ++size;
    }
  }
  // The marks must be restored before either return below, or these balls would be skipped by
  // later searches.
  for (const TBallCell &q : queue)
    at(q.row, q.col).Unvisited = true;
  if (size <= BurstMin)
    return false;
  const size_t si = static_cast<size_t>(s);
  Offer("sg16", 2);
  BurstCount[si] = 0;
  std::array<std::array<bool, kColumns>, kRows> emptied{};
  for (const TBallCell &q : queue) {
    Tty_Ball &b = at(q.row, q.col);
    if (b.Look != 3)
      continue;
    b.Filled = b.Visible = false;
    emptied[static_cast<size_t>(q.row)][static_cast<size_t>(q.col)] = true;
    // The burst count is also the next free slot. It stops at 19, so from the twentieth ball on,
    // each one overwrites slot 19.
    Tty_BallBoom &boom = Bursts[si][BurstCount[si]];
    boom.X = b.X - 58;
    boom.Y = b.Y - 76;
    // Maps colours to the four burst pictures: 1 and 2 keep their number, 3 gives 4, 4 gives 1, 5
    // gives 2, 6 gives 3 and 7 gives 4.
    boom.Kind = static_cast<uint8_t>(b.Colour <= 2 ? (b.Colour - 1) % 4 + 1 : b.Colour % 4 + 1);
    boom.Active = boom.Visible = true;
    boom.Frame = 1;
    boom.FrameTime = zu_NowTime;
    if (BurstCount[si] < 19)
      ++BurstCount[si];
    ColumnsHit[si][static_cast<size_t>(q.col)] = true;
  }
  // Each emptied cell closes: everything above it comes down one row.
  for (int32_t c = 0; c < kColumns; ++c) {
    if (!ColumnsHit[si][static_cast<size_t>(c)])
      continue;
    ColumnsHit[si][static_cast<size_t>(c)] = false;
    // The survivors are gathered from the bottom up and written back in that order, so with rows
    // 12 and 13 emptied, row 11 lands in row 13. Working from a copy keeps cells from being
    // overwritten before they are read.
    std::vector<Tty_Ball> kept;
    for (int32_t r = kRows - 1; r >= 0; --r)
      if (!emptied[static_cast<size_t>(r)][static_cast<size_t>(c)])
        kept.push_back(at(r, c));
    for (int32_t r = kRows - 1, k = 0; r >= 0; --r, ++k) {
      Tty_Ball &b = at(r, c);
      if (static_cast<size_t>(k) < kept.size()) {
        b.Colour = kept[static_cast<size_t>(k)].Colour;
        b.Filled = kept[static_cast<size_t>(k)].Filled;
        b.Visible = kept[static_cast<size_t>(k)].Visible;
        b.Look = kept[static_cast<size_t>(k)].Look;
      } else {
        b.Filled = b.Visible = false;
        b.Look = 2;
      }
    }
  }
  // Groups of six or more send one junk ball per burst ball, in rounds of up to eight columns from
  // the left. Six balls raise columns 0 to 5 once; ten raise columns 0 to 7 once and then 0 and 1
  // again. The sound offered here replaces the burst sound.
  if (size > AttackMin) {
    Offer("390903b", 2);
    const int32_t other = 1 - s;
    for (int32_t left = size; left > 0; left -= 8)
      for (int32_t i = 0; i < std::min(left, 8); ++i)
        PushJunk(other, i);
  }
  Score[si] += size == 4 ? 300 : size == 5 ? 500 : static_cast<int32_t>(size * 1.5);
  return true;
}

// Ends the game if a top row is occupied, otherwise settles the falling ball of side s once it is
// deep enough. The top rows of both wells are tested before landing, so a ball that settles in row
// 0 ends the game on a later call.
void Tty_MagicBall::LandingCheck(int32_t s) {
  if (Phase != 4) {
    Falling[0].Visible = Falling[1].Visible = false;
    // Waits until pending sounds have run out. Step clears EndSoundDue when a sound plays in phase
    // 5, which stops this from repeating.
    if (EndSoundDue && SoundRepeats == 0)
      Offer(Winner == 1 ? "sg17" : "800901", 1);
    return;
  }
  for (size_t c = 0; c < static_cast<size_t>(kColumns); ++c) {
    const Tty_Ball &mine = Wells[0][0][c], &theirs = Wells[1][0][c];
    const bool top0 = mine.Filled && mine.Visible, top1 = theirs.Filled && theirs.Visible;
    if (top0 || top1) {
      // Despite its name, Winner holds the side whose well filled up, so 0 means side 0 lost. 2
      // means both filled, and the scores decide.
      Winner = top0 && top1 ? 2 : top0 ? 0 : 1;
      Phase = 5;
      return;
    }
  }
  const size_t si = static_cast<size_t>(s);
  const int32_t col = Column[si];
  const Well &w = Wells[si];
  // An empty column lands in the bottom row at Floor. Otherwise the first ball from the top
  // decides: with one in row 10, the landing row is 9 and the depth 225. Starting at row 1 keeps
  // the landing row from going below 0.
  int32_t landRow = kRows - 1, landDepth = Floor;
  for (int32_t r = 1; r < kRows; ++r) {
    const Tty_Ball &b = w[static_cast<size_t>(r)][static_cast<size_t>(col)];
    if (b.Filled && b.Visible) {
      landRow = r - 1;
      landDepth = CellSize * landRow;
      break;
    }
  }
  if (Fall[si] < landDepth)
    return;
  Falling[si].Visible = false;
  Tty_Ball &cell = Wells[si][static_cast<size_t>(landRow)][static_cast<size_t>(col)];
  SetColour(cell, Falling[si].Colour);
  cell.Filled = cell.Visible = true;
  cell.Look = 1;
  Offer("sg19", 1);
  if (BurstSearch(s, landRow, col)) {
    SideState[si] = 2;
    SettleTime[si] = zu_NowTime;
  } else {
    SideState[si] = 3;
  }
}

// Looks for groups formed when balls came down. It stops at the first burst and restarts the
// settle delay, so a chain shows one burst at a time; the next ball comes only when a full scan
// finds nothing.
void Tty_MagicBall::ChainCheck(int32_t s) {
  const size_t si = static_cast<size_t>(s);
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      const Tty_Ball &b = Wells[si][static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!b.Filled || !b.Visible || b.Colour == kJunk)
        continue;
      if (BurstSearch(s, r, c)) {
        SideState[si] = 2;
        SettleTime[si] = zu_NowTime;
        return;
      }
    }
  SideState[si] = 3;
}

void Tty_MagicBall::NextBall(int32_t s) {
  const size_t si = static_cast<size_t>(s);
  // The new ball enters at a random column from 0 to 7, not above the previous one.
  Column[si] = static_cast<uint8_t>(Random(8));
  Fall[si] = 0;
  SetColour(Falling[si], Preview[si].Colour);
  Falling[si].Visible = true;
  SetColour(Preview[si], static_cast<uint8_t>(Random(7) + 1));
  SideState[si] = 1;
}

// Steers side 1. At each think interval it picks a column and moves at most one step towards it;
// once there, it pushes the ball down by 9 at each drop interval, earning a point each time as the
// down key does.
void Tty_MagicBall::ComputerTurn() {
  if (Phase != 4)
    return;
  const uint32_t now = zu_NowTime;
  const Well &w = Wells[1];
  auto holds = [&w](int32_t r, int32_t c, uint8_t colour) {
    const Tty_Ball &b = w[static_cast<size_t>(r)][static_cast<size_t>(c)];
    return b.Filled && b.Visible && b.Colour == colour;
  };
  auto empty = [&w](int32_t r, int32_t c) { return !w[static_cast<size_t>(r)][static_cast<size_t>(c)].Filled; };
  if (now - LastThink > ThinkInterval) {
    const uint8_t colour = Falling[1].Colour;
    int32_t choice = -1;
    // Scans columns from the left and looks only at the lowest ball of the falling colour in each.
    // It prefers a gap between two such balls in one row, then the cell to the left, then the
    // right, then the same column if nothing lies above. If none fits, the next column is tried.
    for (int32_t i = 0; i < kColumns && choice < 0; ++i)
      for (int32_t j = kRows - 1; j >= 0; --j) {
        if (!holds(j, i, colour))
          continue;
        if (i >= 2 && holds(j, i - 2, colour) && empty(j, i - 1))
          choice = i - 1;
        else if (i <= 5 && holds(j, i + 2, colour) && empty(j, i + 1))
          choice = i + 1;
        else if (i >= 1 && empty(j, i - 1))
          choice = i - 1;
        else if (i <= 6 && empty(j, i + 1))
          choice = i + 1;
        else {
          bool above = false;
          for (int32_t r = 0; r < j; ++r)
            above = above || w[static_cast<size_t>(r)][static_cast<size_t>(i)].Filled;
          if (!above)
            choice = i;
        }
        break;
      }
    // With no colour match, takes the leftmost empty cell of the lowest row that has one.
    if (choice < 0) {
      for (int32_t r = kRows - 1; r >= 0 && choice < 0; --r)
        for (int32_t c = 0; c < kColumns; ++c)
          if (empty(r, c)) {
            choice = c;
            break;
          }
      choice = std::max(choice, 0);
    }
    const int32_t col = Column[1];
    const int32_t step = choice > col ? 1 : choice < col ? -1 : 0;
    if (step != 0 && !Blocked(1, col + step))
      Column[1] = static_cast<uint8_t>(col + step);
    LastThink = now;
    Target = static_cast<uint8_t>(choice);
  }
  if (now - LastDrop > DropInterval && Column[1] == Target) {
    Fall[1] += 9;
    ++Score[1];
    LastDrop = now;
  }
}

// Order matters: timers move the balls before the side states are handled, and each side handles
// one state per call, so a state set here is acted on in the next step. Sounds are played after
// both sides, once the last offer is known.
void Tty_MagicBall::Step() {
  const uint32_t now = zu_NowTime;
  for (size_t s = 0; s < 2; ++s) {
    Falling[s].X = OriginX + (s == 0 ? LeftX : RightX) + CellSize * Column[s];
    Falling[s].Y = OriginY + TopY + Fall[s];
  }
  if (OpponentOn)
    ComputerTurn();
  const uint32_t t = now - StartTime;
  uint16_t interval = 150, think = 500;
  uint8_t step = 1;
  // Speed depends on time since the start and overwrites the values from Reset: 1 unit per 150 ms
  // at first, then 5 per 100 after one minute, 10 per 70 after two and 12 per 50 after three.
  if (t > 180000) {
    step = 12, interval = 50, think = 190;
  } else if (t > 120000) {
    step = 10, interval = 70, think = 200;
  } else if (t > 60000) {
    step = 5, interval = 100, think = 300;
  }
  FallStep.fill(step);
  FallInterval.fill(interval);
  ThinkInterval = think;
  // ElapsedSeconds is updated in Draw. LastRise begins at the start time, so the first rise comes
  // at 121 seconds and later ones about a minute apart.
  if (Phase == 4 && ElapsedSeconds > RiseAfter && now - LastRise > RiseInterval) {
    Rise();
    LastRise = now;
  }
  for (size_t s = 0; s < 2; ++s)
    if (now - LastFall[s] > FallInterval[s]) {
      if (Fall[s] < Floor)
        Fall[s] += FallStep[s];
      LastFall[s] = now;
    }
  for (int32_t s = 0; s < 2; ++s) {
    const size_t si = static_cast<size_t>(s);
    if (SideState[si] == 1)
      LandingCheck(s);
    else if (SideState[si] == 2) {
      if (now - SettleTime[si] > SettleDelay)
        ChainCheck(s);
    } else if (SideState[si] == 3) {
      NextBall(s);
    }
  }
  if (SoundRepeats > 0) {
    if (!Sound.empty())
      PlaySoundEffect(Sound, true);
    --SoundRepeats;
    if (Phase == 5)
      EndSoundDue = false;
  }
  if (Phase == 5) {
    // Phase 5 lasts 31 counted steps so the result can be read. Nothing in this object is touched
    // after EndMiniGame.
    if (EndFrames > 30) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->EndMiniGame();
      return;
    }
    ++EndFrames;
  }
}

// Returns -1 while the game runs, 1 if side 0 lost and 0 otherwise; a tie with equal scores also
// gives 0.
int32_t Tty_MagicBall::Outcome() const {
  if (Phase != 5)
    return -1;
  return Winner == 0 || (Winner == 2 && Score[1] > Score[0]) ? 1 : 0;
}

void Tty_MagicBall::DrawBall(Tty_Ball &ball) {
  if (!ball.Visible)
    return;
  const Tzu_Mem8bit *p = BallPicture(ball.Colour);
  if (!p || p->Height < 2)
    return;
  // A ball picture holds two frames, one above the other. Look 1 shows the upper, Look 3
  // alternates, and other values show the lower.
  const int32_t half = p->Height / 2;
  int32_t frame = ball.Look == 1 ? 0 : 1;
  if (ball.Look == 3) {
    if (zu_NowTime - ball.FrameTime > ball.FrameInterval) {
      ball.Frame = ball.Frame == 1 ? 2 : 1;
      ball.FrameTime = zu_NowTime;
    }
    frame = ball.Frame - 1;
  }
  DrawSprite(ball.X, ball.Y, *p, {0, frame * half, p->Width, (frame + 1) * half});
}

void Tty_MagicBall::Draw() {
  if (Background)
    DrawPlain(OriginX, OriginY, *Background, {0, 0, 640, 480});
  for (Well &w : Wells)
    for (auto &row : w)
      for (Tty_Ball &b : row)
        if (b.Filled)
          DrawBall(b);
  for (size_t s = 0; s < 2; ++s) {
    DrawBall(Falling[s]);
    DrawBall(Preview[s]);
  }
  for (size_t s = 0; s < 2; ++s)
    for (uint32_t i = 0; i <= BurstCount[s] && i < Bursts[s].size(); ++i) {
      Tty_BallBoom &boom = Bursts[s][i];
      if (!boom.Active)
        continue;
      if (zu_NowTime - boom.FrameTime > boom.FrameInterval) {
        boom.FrameTime = zu_NowTime;
        // The six frames play once; passing the sixth frees the slot.
        if (++boom.Frame > 6) {
          boom.Frame = 1;
          boom.Visible = boom.Active = false;
          continue;
        }
      }
      const Tzu_Mem8bit *p = burstPictures_[static_cast<size_t>(std::clamp<int32_t>(boom.Kind, 1, 4) - 1)].get();
      if (!p || !ScenePicture || p->Height < 6)
        continue;
      const int32_t sixth = p->Height / 6;
      ScenePicture->DrawRectAdditive(boom.X, boom.Y, *p, {0, (boom.Frame - 1) * sixth, p->Width, boom.Frame * sixth},
                                     true);
    }
  // The clock stops with play, so the final time stays on screen.
  if (Phase == 4)
    ElapsedSeconds = (zu_NowTime - StartTime) / 1000;
  const std::string seconds = IntToStr(static_cast<int64_t>(ElapsedSeconds));
  // Centres the digits in a field 101 wide at 14 per digit: for 90 the offset is 275 + (101 - 28)
  // / 2 = 311. The scores below are right-aligned instead, moving left by 12 per digit.
  LargeText(OriginX + 275 + (101 - 14 * static_cast<int32_t>(seconds.size())) / 2, OriginY + 443, seconds,
            colours::kYellow, 0, 300, 14, 0);
  const std::string mine = IntToStr(Score[0]), theirs = IntToStr(Score[1]);
  LargeText(OriginX + 235 - 12 * static_cast<int32_t>(mine.size()), OriginY + 450, mine, colours::kCyan, 0, 300, 14, 0);
  LargeText(OriginX + 536 - 12 * static_cast<int32_t>(theirs.size()), OriginY + 450, theirs, colours::kCyan, 0, 300, 14,
            0);
  SmallText(OriginX + 100, OriginY, "请使用键盘的左右键控制球的方向，向下键加速球的落下速度", colours::kYellow, 0, 648,
            12, 0);
  if (Phase != 5)
    return;
  // Must agree with Outcome, except that equal scores after a double top-out are shown here as a
  // draw.
  const bool lost = Winner == 0 || (Winner == 2 && Score[1] > Score[0]);
  const bool won = Winner == 1 || (Winner == 2 && Score[0] > Score[1]);
  if (lost)
    LargeText(OriginX + 263, OriginY + 120, "You Lose!", colours::kRed, 0, 126, 24, 0);
  else if (won)
    LargeText(OriginX + 270, OriginY + 113, "You Win!", colours::kYellow, 0, 112, 24, 0);
  else
    LargeText(OriginX + 270, OriginY + 113, "不分胜负", colours::kYellow, 0, 112, 24, 0);
}

// Connects the game to the minigame table. Create puts the key player on side 0; until Begin sets
// OpponentOn, balls on side 1 fall without being steered.
void HookMagicBall() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::MagicBall);
  h.Create = [](const TMiniGameStart &) { ty_MagicBall = std::make_unique<Tty_MagicBall>(0); };
  h.Exists = [] { return ty_MagicBall != nullptr; };
  h.Begin = [](const TMiniGameStart &) {
    if (ty_MagicBall)
      ty_MagicBall->OpponentOn = true;
  };
  h.Step = [] {
    if (ty_MagicBall)
      ty_MagicBall->Step();
  };
  h.Draw = [] {
    if (ty_MagicBall)
      ty_MagicBall->Draw();
  };
  h.KeyDown = [](uint16_t key, uint16_t) {
    if (ty_MagicBall)
      ty_MagicBall->KeyDown(key);
  };
  h.Free = [] { ty_MagicBall.reset(); };
}

} // namespace zu
