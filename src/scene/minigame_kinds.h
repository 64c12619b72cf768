// The game numbers the scene controller hosts (1..64): for each number the
// class of the game object created, the value it is created with, the
// requests sent at its start and end, and which of the frame's calls and
// the window's input reach it. The game classes hook themselves into the
// host through TMiniGameHooks, one set per class: the host creates, steps,
// draws, feeds and frees a game only through them, and does not start a
// number whose class has not hooked in its creation.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zu {

// The classes of game objects, one hook set each.
enum class TMiniGameClass : uint8_t {
  None,
  DrinkWine,    // TDul_DrinkWine
  HitLight,     // THitLight
  PlayerFight,  // TPlayer and TEnemyFight
  FlyStone,     // TFlyStone, then TPlayerJump
  Bird,         // TBird
  Paper,        // TRav_Paper
  Poison,       // TPoison
  BigEagle,     // TBigEagle
  CarveBee,     // Tty_CarveBee
  CatchFish,    // TQI_CatchFishHandle
  Fruit,        // CFruit
  Bee,          // CBee
  CatchMan,     // TQI_CatchManHandle
  FireToad,     // TQI_FireToadHandle
  Hos,          // TDul_Hos
  MagicBall,    // Tty_MagicBall
  OddEven,      // Tmox_OddEvenGame
  WantCake,     // TVEX_WantCake
  FindDirtDoll, // Tmox_FindDirtDollGame
  Jigsaw,       // TRav_Jigsaw
  FlapFly,      // Tpe_FlapFly
  FastBlade,    // TWic_FastBlade
  InterForce,   // Tmox_InterForce
  KillAssassin, // Tmox_KillAssassin
  PassRiver,    // Tmox_PassRiver
  FindError,    // TBarro_FindError
  GoGame,       // TW_GoGame
  ChessMan,     // Tmox_ChessMan
  Mj,           // TVEX_Mj
  GoBang,       // TW_GoBang
  ChessMJ,      // THob_ChessMJ
  Poker,        // THob_Poker
  TrainShark,   // THob_TrainShark
  SharkGame,    // THob_SharkGame
  SharkRace,    // THob_SharkRace
  Count
};

// What a game number does; the host reads these bits.
enum TMiniGameFlag : uint32_t {
  mgStep = 1u << 0,      // its step runs once per frame
  mgDraw = 1u << 1,      // its drawing runs once per frame
  mgLeftDown = 1u << 2,  // left presses reach it
  mgLeftUp = 1u << 3,    // left releases reach it
  mgRightDown = 1u << 4, // right presses reach it
  mgMouseMove = 1u << 5, // mouse moves reach it
  mgKeyDown = 1u << 6,   // key presses reach it
  mgKeyUp = 1u << 7,     // key releases reach it
  mgStartRequest = 1u << 8,
  // The end request goes out unless an NPC's game command started the game.
  mgEndRequest = 1u << 9,
  // The end request goes out however the game was started (shark games).
  mgEndRequestAlways = 1u << 10,
  // The outcome is reported only 10 s or more after the previous end.
  mgRateLimited = 1u << 11,
  // An existing object of the class is kept and not created again.
  mgReuse = 1u << 12,
  // The scene kind stays as it is (number 17).
  mgKeepScene = 1u << 13,
  // The three grab cursors are loaded and the open hand shown.
  mgGrabCursors = 1u << 14,
  // The mouse cursor is hidden while the game runs.
  mgHideCursor = 1u << 15,
  // A contest game (61..64): it reports to the server itself.
  mgContest = 1u << 16,
  // A table game of the board and card games.
  mgTable = 1u << 17,
  // The end leaves the object alone (its item or board frees it).
  mgNotFreedAtEnd = 1u << 18,
};

// The value the object is created with is worked out at the start: from
// the own skill 2503 (5), skill 3202 (6) or the items 50657..50659 (18).
inline constexpr int32_t kComputedVariant = -1;

struct TMiniGameKind {
  TMiniGameClass Class = TMiniGameClass::None;
  // The game object(s) by their class names, for traces and tests.
  const char *Objects = "";
  int32_t Variant = 0;   // the value the object is created with
  int32_t Mode = 0;      // a second creation value (THitLight's mode)
  int32_t ListSlots = 0; // the archer or bird list the host sizes first
  uint32_t Flags = 0;
};

// The entry of a game number; 0 and numbers above 64 give an entry without
// a class.
const TMiniGameKind &MiniGameKindOf(int32_t number);

// What the host hands to a class's creation.
struct TMiniGameStart {
  int32_t Number = 0;
  int32_t Variant = 0;
  int32_t Mode = 0;
  int32_t ListSlots = 0;
};

// The operations of one class of game objects. Each class keeps its running
// instance in its own global; the hooks reach it there. Mouse positions are
// the game window's (screen) coordinates.
struct TMiniGameHooks {
  std::function<void(const TMiniGameStart &)> Create;
  // Numbers that keep an existing object ask first.
  std::function<bool()> Exists;
  // After the creation (or with the kept object): the start operation of
  // the jigsaw, the flags of the carving and falling-ball games.
  std::function<void(const TMiniGameStart &)> Begin;
  std::function<void()> Step;
  std::function<void()> Draw;
  // After the scene picture is on the back surface: the lines and filled
  // rectangles a game draws there (the jumping game's life bar, the
  // jigsaw's grid); the back surface stands in for the scene picture.
  std::function<void()> Overlay;
  std::function<void(int32_t button, uint16_t shift, int32_t x, int32_t y)> MouseDown;
  std::function<void(int32_t button, uint16_t shift, int32_t x, int32_t y)> MouseUp;
  std::function<void(uint16_t shift, int32_t x, int32_t y)> MouseMove;
  std::function<void(uint16_t key, uint16_t shift)> KeyDown;
  std::function<void(uint16_t key, uint16_t shift)> KeyUp;
  // Frees the object(s) and clears their globals.
  std::function<void()> Free;
};

// The hook set of a class (the one of None stays empty).
TMiniGameHooks &MiniGameHooks(TMiniGameClass cls);
// Forgets every class's hooks (tests).
void ClearMiniGameHooks();

// The games register at start-up how each class hooks itself in; the scene
// controller's creation runs them in the order registered
// (InstallMiniGameClasses), for the classes not hooked already.
void RegisterMiniGameClass(TMiniGameClass cls, std::function<void()> install);
// The installers registered, in order.
struct TMiniGameClassInstaller {
  TMiniGameClass Class = TMiniGameClass::None;
  std::function<void()> Install;
};
const std::vector<TMiniGameClassInstaller> &MiniGameClassInstallers();

// The counts a game leaves for the report of its end, by class, at index 0
// unless said: the fishing game's near catches (0) and far ones (1), the
// fruit game's score, the paper and poison games' two-part copy of their
// score, 1 for a carving that succeeded, the falling-ball duel's outcome;
// nothing while the class has no object or registered no tally.
using TMiniGameTally = std::function<std::optional<int32_t>(int32_t index)>;
TMiniGameTally &MiniGameTally(TMiniGameClass cls);

} // namespace zu
