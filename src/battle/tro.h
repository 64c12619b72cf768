// The battle controller: one object for the whole run of the client. It
// enters a field battle on the server's battle-start message (creating the
// battle state, TRO_Fight), loads the battle scene into the state's grids,
// drives the state once per frame, draws the battle screen, routes input to
// the field and leaves the battle at its end. Implementation:
//   tro.cpp        the controller's life cycle: entering, ticking, leaving
//   tro_scene.cpp  the battle map and the scene loader
//   tro_draw.cpp   the battle screen
//   tro_input.cpp  input routing and the skill hotkeys
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_array.h"
#include "battle/engine/tro_fight.h"
#include "world/map/diamond_grid.h"

namespace zu {

class TDirectDrawSurface;
class Tzu_Mem8bit;

// The battle map of a battle scene: its size in pixels, the ground grid and
// the NPC join cells of war kind 3. Read from the package of battle maps,
// one entry per battle map number.
struct TBattleMap {
  int32_t Width = 0, Height = 0; // pixels
  int32_t Side = 0;              // cells per axis (rows and columns 0 .. Side - 1)
  std::vector<GroundCell> Cells; // Side x Side, rows outer
  struct Join {
    uint8_t Row = 0, Col = 0;
    uint16_t Type = 0;
    uint8_t Camp = 0;
  };
  std::vector<Join> Joins;

  // Entry layout: width, height (int32), the side (uint16), Side x Side cells
  // of four bytes (walkable, start area, escape, step cost), a join count
  // (uint16) and its records (row, column, type uint16, camp). False for an
  // entry that breaks the layout.
  bool Parse(const std::string &bytes);
  std::string Build() const;
};

// The battle map of a number from the package of battle maps; empty (zero
// size) when the package or the entry is missing or broken.
TBattleMap ReadBattleMap(int32_t number);

class TRO {
public:
  TRO();
  ~TRO();

  // ---- life cycle ----
  // Creates the battle state (when none exists) for the stored war kind and
  // battle map, and resets it for a new battle.
  void EnterBattle();
  // Once per frame: the battle-joined requests when due, the state's frame
  // and the battle screen's own counters. The state's end code.
  uint8_t TickBattle();
  // Stops the skill effects and frees the battle state.
  void LeaveBattle();
  // The scene loader: fills the state's grid from the battle map, runs the
  // set-up and marks the scene loaded.
  void LoadBattleScene();
  // Draws the state's ground grid once into GroundPicture.
  void DrawGroundPicture();
  // Sends the battle-joined requests once the roster has arrived and the
  // scene has loaded.
  void SendJoinedRequests();

  // ---- services of the battle screen ----
  static int32_t Div16(int32_t /*width*/, int32_t height) { return height / 16; }
  // The isometric cell under a screen point (world/map/diamond_grid.h, the
  // grid the homes' building layers share).
  static void PointToDiamondCell(int32_t pointX, int32_t pointY, int32_t originX, int32_t originY, int32_t gx,
                                 int32_t gy, int32_t &cellX, int32_t &cellY) {
    zu::PointToDiamondCell(pointX, pointY, originX, originY, gx, gy, cellX, cellY);
  }
  void QuerySceneElement(int32_t index, int32_t &x, int32_t &y, int32_t &number, int32_t &count) const;
  void LoadBossPicture();
  void LoadSnakeBossPictures();
  // Loads the shared random table (256 rows of 256 bytes); a missing or
  // short file leaves zeros.
  void LoadRandomTable(const std::string &path);
  // A random entry cell of a side (0 any, 1 and 2 the two sides; the
  // attackers of a headquarters map are side 2) on the remembered battle
  // map, as column x and row y. False, with x and y untouched, for another
  // side or a map without such cells.
  bool RandomHqEntryPoint(int32_t side, int32_t &x, int32_t &y) const;

  // ---- input ----
  void OnMouseDown(int32_t button, int32_t x, int32_t y);
  void OnMouseMove(int32_t x, int32_t y);
  void OnMouseUp(int32_t button, int32_t x, int32_t y);
  // A double click on the own mercenary's cell opens the action-mode
  // picker (and orders the mercenary); elsewhere it does nothing.
  void OnDoubleClick(int32_t x, int32_t y);
  void OnKeyDown(uint16_t key, uint8_t ctrl);
  void OnKeyUp(uint16_t key);
  void UseSkillHotkey(int32_t key);
  // The auto-play assistant's martial-art hotkeys: hotkey 1..3 picks the art
  // stored on F1..F3 whatever the key (0 after a combination).
  void UseSkillHotkey(int32_t key, int32_t hotkey);
  void ChooseSkillByKey(int32_t key);

  // ---- drawing ----
  // A whole frame of the battle screen: StepBeforeDraw, ComposeBattle,
  // StepAfterDraw.
  void DrawBattle(TDirectDrawSurface &target);
  // The frame loop's three parts of it. The steps move what the screen
  // shows (the summoning, the structures' shots, the cells' screen places,
  // the drifting fog; after the drawing the countdown's end and the bonus
  // number), so that composing draws and changes nothing.
  void StepBeforeDraw();
  void ComposeBattle(TDirectDrawSurface &target);
  void StepAfterDraw();

  // ---- fields ----
  // The record the start-battle request is built from; the scene controller
  // fills it before a battle is asked for.
  using TBattleRequest = zu::TBattleRequest;
  TBattleRequest BattleRequest;
  // Sends the start-battle request built from BattleRequest (a and b are the
  // request's two trailing values); nothing without a sender.
  void SendBattleRequest(int64_t targetId, int32_t a, int32_t b) const;
  // Values prepared for the pending requests 150, indexed 0-10.
  CheckedArray<int32_t, 0, 10> pendingValues;
  uint16_t BattleId = 0;     // the battle number of the battle-start message
  uint8_t WarKind = 0;       // the battle kind of the battle-start message
  int32_t BattleMap = 0;     // its battle map number
  uint8_t BattleEntered = 0; // set by the battle-start message
  uint8_t FogCreated = 0;    // the battle-start message created the fog picture
  uint8_t CreateFailed = 0;  // the battle state could not be created
  std::string DataFolder;    // prefix of the battle's data files
  uint8_t Busy = 0;
  uint8_t MusicOff = 0;
  uint8_t TalkMode = 0;
  uint8_t KeyStructureFlag = 0;
  uint16_t KeyPointRow = 0, KeyPointCol = 0;
  uint8_t KeySightings = 0;
  int32_t LivingNpcCount = 0;
  uint8_t RequestMode = 0; // the mode byte of the battle request
  std::array<int32_t, 4> GateSlots{-1, -1, -1, -1};
  std::vector<uint8_t> RandomTable = std::vector<uint8_t>(256 * 256);
  Human SavedOwnFighter;
  uint8_t RosterReceived = 0;
  uint8_t SceneLoaded = 0;
  // Battle turns (frames) the scene has waited for the roster.
  static constexpr int32_t kRosterWaitTurns = 10;
  int32_t TurnsWithoutRoster = 0;
  uint8_t BossPictureShown = 0;
  std::shared_ptr<Tzu_Mem8bit> BossPicture;
  std::array<std::shared_ptr<Tzu_Mem8bit>, 4> SnakePictures;
  // The ground of the battle map, drawn once when the scene loads.
  std::unique_ptr<TDirectDrawSurface> GroundPicture;
  uint8_t ViewCentred = 0; // the view has been brought to the own fighter
  // The bonus number rising above a fighter: "+" and the text, one step of
  // 5 pixels every frame once 200 ms have passed, hidden after 24 steps.
  struct TBonusNumber {
    int32_t fighterId = 0;
    std::string text;
    uint8_t shown = 0;
    uint32_t start = 0;
    int32_t steps = 0;
    // One drawn frame: a step once 200 ms have passed since the start.
    void Step(uint32_t now) {
      if (!shown || now - start < 200)
        return;
      if (++steps >= 24)
        shown = 0;
    }
  };
  TBonusNumber Bonus;
  // The self-made arts' steps: the last sub-code of their message, its three
  // value slots and the nine flags the bout reads.
  uint8_t SelfMadeStep = 0;
  std::array<int32_t, 3> SelfMadeValues{};
  std::array<uint8_t, 9> SelfMadeFlags{};
  // Headquarters 1..8 under siege (index 0 unused): their doors are closed.
  std::array<uint8_t, 9> HeadquartersWar{};
  // The animation step at which each fighter began to strike (players
  // 0-249, then NPC fighters 0-249); -1 while it does not strike.
  std::array<int32_t, 500> StrikeStarted = [] {
    std::array<int32_t, 500> a{};
    a.fill(-1);
    return a;
  }();
  // The time of the own action attempt whose blow was reported last: the
  // server's echo of the action may start its strike again, and one blow is
  // reported once.
  double OwnBlowReported = -1;
  // A strike (action phase 2) lands once the fighter's action has played:
  // the blows this client reports are reported and the action goes on to
  // its closing phase. Runs once per tick after the frame.
  void LandBlows();

  // ---- the hero battle (war kind 19) ----
  // The phases of the first and third area effects (random 0-29), the
  // counters of shots, level-ups and blasts the battle screen plays.
  int32_t AreaPhase1 = 0, AreaPhase2 = 0;
  int32_t ShotCounter = 0, LevelUpCounter = 0, BlastCounter = 0;
  // The NPC fighter slot (0-249) holding each of the seven buildings, -1
  // absent or destroyed.
  std::array<int32_t, 7> BuildingSlots{-1, -1, -1, -1, -1, -1, -1};
  // The five area effects that skills leave on the field; figure 0 is empty.
  struct TAreaEffect {
    int32_t Figure = 0, ValueA = 0, ValueB = 0, Column = 0, Row = 0, Direction = 0;
  };
  std::array<TAreaEffect, 5> AreaEffects{};
  uint32_t WeatherTime = 0; // the skill weather began
  uint32_t BlastTime = 0;
  uint8_t BlastFlag = 0;
  // The set of fighters changed: the battle screen rebuilds its lists.
  uint8_t FighterListChanged = 0;
  // The pictures of the two hero-battle packages (pic\Twelve.mrg and
  // pic\Twelve2.mrg), by entry name, as loaded for war kind 19 and the
  // maps 1736603 and 1739900.
  std::vector<std::string> HeroPictureNames;
  std::vector<std::vector<uint8_t>> HeroPictures;
  void LoadHeroBattlePictures();
  // The sea-battle pictures: the entries of FightPic\FightM.mrg, read once
  // when a ship first puts out (a missing package leaves none).
  std::vector<std::string> ShipBattlePictureNames;
  std::vector<std::vector<uint8_t>> ShipBattlePictures;
  uint8_t ShipBattlePicturesLoaded = 0;
  void LoadShipBattlePictures();

  // Whether a battle could not be started for lack of memory (no battle
  // runs and free memory is below its need); the map events ask before
  // every battle effect. The machines the client runs on have the memory a
  // battle needs, so the answer is no.
  bool MemoryNotEnough(bool showMessage) const;
  // Where a fighter's feet stand on the screen; false when the fighter is
  // not drawn (absent, hidden, or far off the field's view).
  bool FighterFeet(int32_t k, int32_t &x, int32_t &y) const;

  // The cells the ground pass of the last frame drew on: those with a range
  // mark, and those with a terrain piece or an item lying on them (row,
  // column), each in grid order.
  const std::vector<std::pair<int32_t, int32_t>> &MarkedCells() const { return markedCells_; }
  const std::vector<std::pair<int32_t, int32_t>> &LyingCells() const { return lyingCells_; }

  // The fixed special cells of the battle's map (or hero scene) that the
  // screen marks with a word, in grid order. Found once the scene has
  // loaded (CollectSpotCells), kept until the battle is left.
  struct SpotCell {
    int32_t Row = 0, Col = 0;
    TRO_Fight::SpotMark Mark = TRO_Fight::kNoSpot;
  };
  void CollectSpotCells();
  const std::vector<SpotCell> &SpotCells() const { return spotCells_; }

private:
  std::vector<SpotCell> spotCells_;
  // The cells of this frame with a range mark, and those with a terrain
  // piece or an item lying on them (row, column), noted while the cells are
  // placed on the screen.
  std::vector<std::pair<int32_t, int32_t>> markedCells_, lyingCells_;
  void DrawGround(TDirectDrawSurface &target);
  void DrawFighters(TDirectDrawSurface &target);
  void DrawTexts(TDirectDrawSurface &target);
  // The own fighter's life and gauge, fixed on the screen.
  void DrawOwnPanel(TDirectDrawSurface &target);
  // The command bar: opened when the own gauge is full and the step armed
  // it; every labelled command at its button, the unavailable ones grey.
  // Once a command with several arts is chosen, its list beside its button.
  void DrawCommandBar(TDirectDrawSurface &target);
};

// A command button is a round plate of 48 pixels across: the bar takes a
// click within 24 pixels of (button x + 24, button y + 24). Command 26 is a
// bar of 302 x 26 pixels instead.
constexpr int32_t kCommandButtonSize = 48, kCommandButtonRadius = 24;
constexpr int32_t kCommandBarWidth = 302, kCommandBarHeight = 26;

// The lowest pixel row the command buttons and the art lists use: the
// control panels cover the battle field below it.
constexpr int32_t kCommandAreaBottom = 420;

// The stock places of the command buttons, which the client's default
// button files carry: five columns of 50-pixel cells down the right edge of
// the field, under the own fighter's panel, the commands row by row in
// their order; bar 26 lies left of the columns' foot.
struct CommandButtonPlace {
  int32_t X = 0, Y = 0;
};
constexpr int32_t kStockButtonLeft = 550, kStockButtonTop = 64, kStockButtonPitch = 50, kStockButtonColumns = 5,
                  kStockButtonRows = 7;
constexpr CommandButtonPlace StockCommandButton(int32_t command) {
  if (command == 26)
    return {kStockButtonLeft - kCommandBarWidth - 2, kStockButtonTop + (kStockButtonRows - 1) * kStockButtonPitch + 11};
  const int32_t cell = command < 26 ? command - 1 : command - 2;
  return {kStockButtonLeft + kStockButtonPitch * (cell % kStockButtonColumns),
          kStockButtonTop + kStockButtonPitch * (cell / kStockButtonColumns)};
}

// The caption of a countdown kind (0-5; others show kind 0's).
std::string CountdownCaption(uint8_t kind);

extern std::unique_ptr<TRO> RO;
// The battle state of the running battle; empty outside a battle.
extern std::unique_ptr<TRO_Fight> RO_Fight;
// The server's common result 101: the running battle's result flag is set;
// nothing happens outside a battle.
void SetBattleResultFlag();

// The package of battle maps (below the data root) and the shared random
// table.
extern const char *const kBattleMapPackage;
extern const char *const kRandomTableFile;

} // namespace zu
