/*
 * Answers what a game number is and keeps what each game class has registered. The number table is
 * built once, from the rows and from number ranges that add the request and report flags. Several
 * numbers can share a class, so hooks, installers and tallies are kept by class: a caller looks up
 * the number's entry and uses its Class to reach the hooks or the tally. These stores are statics
 * inside functions, created at the first call, so a class can register during start-up whatever
 * the order of initialisation between source files.
 */
#include "scene/minigame_kinds.h"

#include "base/code_sets.h"
#include <array>
#include <utility>

namespace zu {

namespace {

using C = TMiniGameClass;
constexpr uint32_t S = mgStep, D = mgDraw, LD = mgLeftDown, LU = mgLeftUp, RD = mgRightDown, MM = mgMouseMove,
                   KD = mgKeyDown, KU = mgKeyUp;
// Marks values worked out at the start: the variant in rows 5, 6 and 18, and in row 5 the list
// slots as well.
constexpr int32_t kComputed = kComputedVariant;

// The number is used directly as the table index without a check, so it must stay within 0 to 64.
// If two rows had the same number, the later one would win.
struct TRow {
  int32_t number;
  TMiniGameKind kind;
};

// Class, objects, variant, mode, list slots, routing and the flags of the
// game itself. The request and report flags follow from the number below.
const TRow kRows[] = {
    {1, {C::DrinkWine, "TDul_DrinkWine", 0, 0, 0, S | D | LD | LU}},
    {2, {C::HitLight, "THitLight", 0, 0, 0, S | D | LD}},
    {3, {C::PlayerFight, "TPlayer, TEnemyFight", 0, 0, 7, S | D}},
    {4, {C::FlyStone, "TFlyStone, TPlayerJump", 0, 0, 0, S | D | LD | RD}},
    {5, {C::Bird, "TBird", kComputed, 0, kComputed, S | D | LD | LU | mgGrabCursors}},
    {6, {C::Paper, "TRav_Paper", kComputed, 0, 0, S | D | LD | LU}},
    {7, {C::Poison, "TPoison", 0, 0, 0, S | D | LD | LU | mgHideCursor}},
    {8, {C::BigEagle, "TBigEagle", 0, 0, 0, S | D | LD}},
    {9, {C::CarveBee, "Tty_CarveBee", 0, 0, 0, S | D | LD | LU | KD}},
    {10, {C::None, "", 0, 0, 0, 0}},
    {11, {C::CatchFish, "TQI_CatchFishHandle", 0, 0, 0, S | D | LD | LU}},
    {12, {C::Fruit, "CFruit", 0, 0, 0, S | D | LD}},
    {13, {C::Bee, "CBee", 0, 0, 0, S | D | LD | LU}},
    {14, {C::CatchMan, "TQI_CatchManHandle", 0, 0, 0, S | D | LD | LU | KD}},
    {15, {C::FireToad, "TQI_FireToadHandle", 0, 0, 0, D | LD | LU | MM | KD | KU}},
    {16, {C::Hos, "TDul_Hos", 0, 0, 0, S | D | LD | RD}},
    {17, {C::None, "", 0, 0, 0, mgKeepScene}},
    {18, {C::HitLight, "THitLight", kComputed, 0, 0, S | D | LD}},
    {19, {C::CarveBee, "Tty_CarveBee", 0, 0, 0, S | D | LD | LU | KD | mgReuse}},
    {20, {C::MagicBall, "Tty_MagicBall", 0, 0, 0, S | D | KD | mgReuse}},
    {21, {C::OddEven, "Tmox_OddEvenGame", 0, 0, 0, D | LD}},
    {22, {C::WantCake, "TVEX_WantCake", 0, 0, 0, D | LD}},
    {23, {C::FindDirtDoll, "Tmox_FindDirtDollGame", 0, 0, 0, D | LD}},
    {24, {C::Jigsaw, "TRav_Jigsaw", 0, 0, 0, S | D | LD | LU}},
    {25, {C::Bird, "TBird", 5, 0, 15, S | D | LD | LU | mgGrabCursors}},
    {26, {C::Paper, "TRav_Paper", 1, 0, 0, S | D | LD | LU}},
    {27, {C::FlapFly, "Tpe_FlapFly", 0, 0, 0, S | D | KD | KU}},
    {28, {C::FastBlade, "TWic_FastBlade", 0, 0, 0, S | D | KD}},
    {29, {C::InterForce, "Tmox_InterForce", 0, 0, 0, D | LD}},
    {30, {C::KillAssassin, "Tmox_KillAssassin", 0, 0, 0, D | LD}},
    {31, {C::PassRiver, "Tmox_PassRiver", 0, 0, 0, D | LD}},
    {32, {C::FindError, "TBarro_FindError", 0, 0, 0, S | D | LD}},
    {33, {C::Jigsaw, "TRav_Jigsaw", 1, 0, 0, S | D | LD | LU}},
    {34, {C::Jigsaw, "TRav_Jigsaw", 2, 0, 0, S | D | LD | LU}},
    {35, {C::Jigsaw, "TRav_Jigsaw", 3, 0, 0, S | D | LD | LU}},
    {36, {C::GoGame, "TW_GoGame", 0, 0, 0, D | LD | mgTable}},
    {37, {C::ChessMan, "Tmox_ChessMan", 0, 0, 0, S | D | LD | LU | MM | mgTable}},
    {38, {C::Mj, "TVEX_Mj", 0, 0, 0, S | D | LD | LU | RD | MM | mgReuse | mgTable}},
    {39, {C::GoBang, "TW_GoBang", 0, 0, 0, D | LD | mgTable}},
    {46, {C::HitLight, "THitLight", 0, 1, 0, S | D | LD}},
    {47, {C::CatchMan, "TQI_CatchManHandle", 1, 0, 0, S | D | LD | LU | KD}},
    {48, {C::CatchMan, "TQI_CatchManHandle", 2, 0, 0, S | D | LD | LU | KD}},
    {49, {C::Poison, "TPoison", 0, 0, 0, S | D | LD | LU | mgHideCursor}},
    {50, {C::Jigsaw, "TRav_Jigsaw", 1, 0, 0, S | D | LD | LU | mgNotFreedAtEnd}},
    {51, {C::Paper, "TRav_Paper", 1, 0, 0, S | D | LD | LU | mgNotFreedAtEnd}},
    {52, {C::CatchMan, "TQI_CatchManHandle", 3, 0, 0, S | D | LD | LU | KD}},
    {53, {C::CatchFish, "TQI_CatchFishHandle", 0, 0, 0, S | D | LD | LU}},
    {54, {C::Fruit, "CFruit", 0, 0, 0, S | D | LD}},
    {55, {C::ChessMJ, "THob_ChessMJ", 10, 0, 0, S | D | LD | MM | mgReuse | mgTable}},
    {56, {C::Poker, "THob_Poker", 0, 0, 0, S | D | LD | mgReuse | mgTable}},
    {57, {C::TrainShark, "THob_TrainShark", 0, 0, 0, S | D | RD | MM | mgReuse}},
    {58, {C::SharkGame, "THob_SharkGame", 0, 0, 0, S | D | MM | mgReuse}},
    {59, {C::SharkRace, "THob_SharkRace", 0, 0, 0, S | D | mgReuse}},
    {60, {C::CatchMan, "TQI_CatchManHandle", 4, 0, 0, S | D | LD | LU | KD}},
    {61, {C::KillAssassin, "Tmox_KillAssassin", 0, 0, 0, D | LD | mgContest}},
    {62, {C::DrinkWine, "TDul_DrinkWine", 0, 0, 0, S | D | LD | LU | mgContest}},
    {63, {C::Paper, "TRav_Paper", 1, 0, 0, S | D | LD | LU | mgContest}},
    {64, {C::Bird, "TBird", 5, 0, 15, S | D | LD | LU | mgGrabCursors | mgContest}},
};

// No start request for the tables, the item and board games and the
// contest games.
bool SendsStartRequest(int32_t n) {
  // Numbers 50 and 51 are left out here but not in SendsEndRequest, so they send an end request
  // without a start request.
  return !(InRange(n, 36, 45) || InRange(n, 49, 51) || n == 55 || n == 56 || InRange(n, 61, 64));
}

// The shark games (57..59) send it however they were started: see
// mgEndRequestAlways.
bool SendsEndRequest(int32_t n) {
  return !(InRange(n, 36, 45) || n == 49 || n == 55 || n == 56 || InRange(n, 57, 59) || InRange(n, 61, 64));
}

// Number 10 falls in the gap between the ranges, and number 18 is left out although 17 and 19 are
// in.
bool RateLimited(int32_t n) {
  return InRange(n, 1, 9) || InRange(n, 11, 17) || n == 19 || n == 20 || n == 47 || n == 48 || InRange(n, 52, 54) ||
         n == 60;
}

using TKindTable = std::array<TMiniGameKind, 65>;

// Entry 0 and numbers without a row, 40 to 45, keep the default entry of class None. The ranges
// give 40 to 45 no flags either.
TKindTable BuildTable() {
  TKindTable table{};
  // The rows must be copied before the flags are added, because the copy overwrites the whole
  // entry, Flags included.
  for (const TRow &row : kRows)
    table[static_cast<size_t>(row.number)] = row.kind;
  for (int32_t n = 1; n <= 64; ++n) {
    // The range flags are added to those of the row. Number 17 has only mgKeepScene in its row and
    // ends with the start, end and rate limit flags too; number 10 starts with none and gets the
    // start and end flags.
    TMiniGameKind &k = table[static_cast<size_t>(n)];
    if (SendsStartRequest(n))
      k.Flags |= mgStartRequest;
    if (SendsEndRequest(n))
      k.Flags |= mgEndRequest;
    // These numbers are excluded from SendsEndRequest, so they carry mgEndRequestAlways without
    // mgEndRequest.
    if (InRange(n, 57, 59))
      k.Flags |= mgEndRequestAlways;
    if (RateLimited(n))
      k.Flags |= mgRateLimited;
  }
  return table;
}

// The table is const once built, so references into it stay valid and their contents do not
// change.
const TKindTable &Table() {
  static const TKindTable table = BuildTable();
  return table;
}

std::array<TMiniGameHooks, static_cast<size_t>(TMiniGameClass::Count)> &Hooks() {
  static std::array<TMiniGameHooks, static_cast<size_t>(TMiniGameClass::Count)> hooks;
  return hooks;
}

} // namespace

const TMiniGameKind &MiniGameKindOf(int32_t number) {
  // One shared empty entry, static so that the returned reference outlives the call.
  static const TMiniGameKind none{};
  if (number < 1 || number > 64)
    return none;
  return Table()[static_cast<size_t>(number)];
}

TMiniGameHooks &MiniGameHooks(TMiniGameClass cls) {
  // Count or a larger value falls back to slot 0, the one of None, so at() is not given an index
  // past the end.
  const auto i = static_cast<size_t>(cls);
  return Hooks().at(i < Hooks().size() ? i : 0);
}

// Only the hooks are emptied. The installers and tallies stay, so the classes can be hooked in
// again from the same list.
void ClearMiniGameHooks() {
  for (TMiniGameHooks &h : Hooks())
    h = TMiniGameHooks{};
}

namespace {

std::vector<TMiniGameClassInstaller> &Installers() {
  static std::vector<TMiniGameClassInstaller> list;
  return list;
}

} // namespace

void RegisterMiniGameClass(TMiniGameClass cls, std::function<void()> install) {
  for (TMiniGameClassInstaller &i : Installers())
    if (i.Class == cls) {
      // Registering a class again replaces its installer in place: the list keeps one entry per
      // class, and the class keeps its turn in the order.
      i.Install = std::move(install);
      return;
    }
  // Adding an entry can move the whole list in memory, so a new class must not be registered while
  // a caller is walking MiniGameClassInstallers.
  Installers().push_back({cls, std::move(install)});
}

const std::vector<TMiniGameClassInstaller> &MiniGameClassInstallers() { return Installers(); }

// The reference is both how a game sets its tally and how a reader gets it. Until one is set the
// function is empty, and calling an empty std::function throws, so test it first. A class value
// out of range shares slot 0 with None.
TMiniGameTally &MiniGameTally(TMiniGameClass cls) {
  static std::array<TMiniGameTally, static_cast<size_t>(TMiniGameClass::Count)> tallies;
  return tallies[static_cast<size_t>(cls) < tallies.size() ? static_cast<size_t>(cls) : 0];
}

} // namespace zu
