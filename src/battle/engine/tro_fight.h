// The field-battle state: one object per battle, held in the global RO_Fight
// (empty outside a battle). It keeps the fighters (250 players with the own
// fighter in slot 0, 250 NPC fighters and a combined list of copies), the
// ground and cell grids with their isometric projection, the view, the
// clocks, the step flags that the message receiver raises and the logic step
// consumes, and everything the commands, the NPC side and the battle screen
// read. Every battle unit reads and writes it directly.
//
// The implementation is split by concern:
//   tro_fight_state.cpp    creation, destruction, music, counts, combined list
//   tro_fight_grid.cpp     grid, presence, view, markers, falls, target flags
//   tro_fight_frame.cpp    the frame, the logic step, gauges, animation, talk
//   tro_fight_setup.cpp    what the scene load sets up: fighters, start cells
//   tro_fight_moves.cpp    move ranges, step paths and terrain
//   tro_fight_players.cpp  the players' step: walking, leaping, arrival
//   tro_fight_npc.cpp      the NPC side's turns and target choice
//   tro_fight_npc_profile.cpp the NPC behaviour records
//   tro_fight_npc_action.cpp the NPC actions, flight and escape
//   tro_fight_npc_move.cpp the NPC move decision and companion links
//   tro_fight_outcome.cpp  the outcome check and its report
//   tro_fight_ranges.cpp   action ranges
//   tro_fight_zones.cpp    zones and special cells
//   tro_fight_commands.cpp the command menu and command checks
//   tro_fight_input.cpp    presses and pointer moves on the field
//   tro_fight_objects.cpp  field objects, siege structures
//   tro_fight_formations.cpp formations and formation effects
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/checked_array.h"
#include "battle/engine/cell_notes.h"
#include "battle/engine/record_grid.h"
#include "battle/engine/tro_timers.h"
#include "scene/battle_setup.h"

namespace zu {

// The behaviour record of an NPC fighter: 32 bytes, of which the AI builds
// bytes 0-12 and carries the rest along unchanged.
using NpcAiProfile = std::array<uint8_t, 32>;
namespace NpcAi {
// The bytes the turn logic reads (bytes 6, 7 and 12 are read by nobody).
enum : int {
  SearchRange = 0,     // grid distance within which a target is looked for
  MayWander = 1,       // 1: walks about without a target
  ActionReach = 2,     // grid distance within which it acts instead of walking
  PreferredAction = 3, // the action kind to start from (0: drawn each time)
  Stationary = 4,      // 1: never wanders nor approaches
  Passive = 5,         // 1: never starts an action, only turns
  MayTarget = 8,       // 0: never holds a target
  ActionGate = 9,      // 0 free; 1 only while hit; other values never
  PursuitRange = 10,   // a target farther away is dropped
  HoldPosition = 11,   // 1: like Stationary
};
} // namespace NpcAi

// One fighter: a player or an NPC fighter.
// The logic steps (one a frame) a fallen fighter takes to sink out of sight.
inline constexpr uint8_t kFallSteps = 40;

struct Human {
  struct PathEntry {
    uint8_t X = 0, Y = 0, Kind = 0;
  };
  struct ZoneCell {
    uint8_t CellY = 0, CellX = 0;
    int32_t Value = 0;
  };
  // A timed status the server sets for items (status kinds 1, 2, 3 and 24
  // in slots 0-3; an NPC uses slot 0 with one value).
  struct TimedStatus {
    uint8_t EffectCode = 0, StatusKind = 0, Active = 0;
    int32_t Value = 0, Value2 = 0;
  };

  uint8_t GoAhead = 0;
  uint8_t Present = 0;
  int32_t TypeId = 0;
  int32_t FighterId = 0;
  int32_t Life = 0;
  int32_t MaxLife = 0;
  int32_t OwnerId = 0;
  int32_t OwnerIndex = 0;
  std::string Name; // at most 20 bytes
  uint8_t Camp = 0;
  uint8_t SavedCamp = 0;
  uint16_t OrgId = 0;
  int32_t CompanionIndex = 0;
  int32_t MercenarySlot = 0;
  // Floating texts (at most 34 bytes each) with their screen offsets and
  // counters (0 = off).
  std::string FloatText1;
  int32_t FloatText1X = 0, FloatText1Y = 0;
  uint8_t FloatText1Counter = 0;
  uint8_t TrailCounter = 0;
  uint8_t HitFlag = 0;
  uint8_t HealFlag = 0;
  uint8_t BannerCounter = 0;
  std::string FloatText2;
  int32_t FloatText2X = 0, FloatText2Y = 0;
  uint8_t FloatText2Counter = 0;
  std::string FloatText3;
  int32_t FloatText3X = 0, FloatText3Y = 0;
  std::string FloatText4;
  int32_t FloatText4X = 0, FloatText4Y = 0;
  uint8_t FloatText3Counter = 0;
  uint8_t FloatText4Counter = 0;
  std::string FloatText5;
  int32_t FloatText5X = 0, FloatText5Y = 0;
  uint8_t FloatText5Counter = 0;
  uint8_t Fallen = 0;
  // Logic steps since the fighter fell: it sinks out of sight over
  // kFallSteps of them instead of vanishing between two frames.
  uint8_t FallSteps = 0;
  int32_t TrailValue = 0;
  CheckedArray<int32_t, 0, 29> Trail; // newest first
  std::string ActionBanner;           // at most 30 bytes
  int32_t BannerArtId = 0;
  int32_t BannerX = 0, BannerY = 0;
  uint8_t StateCodeA = 0, EffectCounter1 = 0, StateCodeC = 0, EffectCounter2 = 0;
  uint8_t TwinHitCode = 0, EffectCounter3 = 0, StateCodeE = 0, EffectCounter4 = 0;
  CheckedArray<int32_t, 0, 3> ShownDamageFlag;
  CheckedArray<int32_t, 0, 3> ShownDamage;
  int32_t BaseInterval = 0;
  uint8_t Action = 0; // 0 none, 1 moving, further kinds by the commands
  uint8_t ActionState = 0;
  int32_t FormationArt = 0, FormationMember = 0;
  uint8_t InFormation = 0, FormationCount = 0;
  CheckedArray<int16_t, 0, 11> FormationBonus;
  uint16_t PictureIndex = 0;
  uint8_t ListSide = 0; // combined list only: 1 player, 2 NPC
  int32_t PosX = 0, PosY = 0;
  uint8_t AnimFrame = 0;
  uint8_t Facing = 0;
  uint8_t ActionCellX = 0, ActionCellY = 0;
  uint8_t TargetCellX = 0, TargetCellY = 0;
  uint8_t TargetCellX2 = 0, TargetCellY2 = 0;
  int32_t NpcTableIndex = 0; // NPC: row of the NPC table; player: world slot
  uint8_t JoinOrder = 0;
  uint8_t Placed = 0;
  uint8_t CellX = 0; // column
  uint8_t CellY = 0; // row
  int32_t DestX = 0, DestY = 0;
  uint8_t MaskedAimX = 0, MaskedAimY = 0;
  int32_t StartX = 0, StartY = 0;
  uint8_t SavedCellY = 0, SavedCellX = 0;
  uint8_t LeapMode = 0;
  int32_t LeapLift = 0;
  int32_t LeapLength = 0;
  int32_t LeapRemaining = 0;
  uint8_t Standing = 0;
  uint8_t Gauge = 0; // the fighter may act at 43 or more
  uint8_t UnderCursor = 0;
  uint8_t InActionArea = 0;
  int32_t ActionFrames = 0;
  int32_t TargetIndex = 0;
  uint8_t TargetKind = 0;
  uint8_t MoveRange = 0;
  uint8_t ArtMoveRange = 0;
  uint8_t ActionPhase = 0;
  int32_t ArtId = 0;
  uint16_t ArtLevel = 0;
  // The special-art show above a player fighter reads these and clears them
  // when its animation ends: the first and second art status and the
  // inner-force status (0 = none).
  uint8_t ArtStatus1 = 0, ArtStatus2 = 0, InnerForceStatus = 0;
  uint16_t Level = 0;
  uint8_t ArtSlot = 0;
  uint8_t AiMode = 0;
  uint8_t CallAnswer = 0; // 1 once the own mercenary was called back
  NpcAiProfile AiProfile{};
  std::shared_ptr<JTime> GunTimer;
  uint8_t GunAiming = 0;
  std::array<uint8_t, 2> HitAnimation{}; // code, counter
  uint8_t NextFacing = 0;
  uint8_t Hidden = 0; // 0 normal, 1 a watcher off the grid, 2 counted like 0
  uint16_t HandWeapon = 0;
  int32_t CoopArt = 0;
  std::string CoopArtName;
  uint8_t SchoolPoints = 0, CoopParam1 = 0, CoopParam2 = 0, Gathering = 0;
  std::shared_ptr<JTime> HintTimer;
  std::shared_ptr<TJImage> MarkPicture;
  std::shared_ptr<TGTime> GaugeTimer;
  uint8_t ArtFlag = 0, ArtPage = 0;
  int32_t RangeShape = 0;
  uint8_t ArtRange = 0, ArtArea = 0;
  int32_t InnerPower = 0;
  int32_t KindSpeed = 0;
  CheckedArray<int16_t, 0, 27> Status;
  std::array<TimedStatus, 4> TimedStatuses{};
  // The item flag of kind 3: 0 off, 1 on, 2 spent.
  uint8_t Kind3Flag = 0;
  int32_t IntervalBackup = 0;
  int32_t ActionInterval = 0; // milliseconds per gauge point
  int32_t GaugeCarry = 0;
  uint16_t TeamRank = 0;
  int32_t ArenaCount = 0;
  uint8_t TwinHitToggle = 0, FaceLikeOwner = 0;
  uint8_t HqRank = 0;
  int32_t ItemEffectArt = 0;
  std::array<ZoneCell, 5> ZoneCells{};
  uint8_t FormationProgress = 0, FormationValue = 0, FormationComplete = 0;
  uint8_t LastFormationKind = 0;
  int32_t StartMoney = 0;
  uint8_t Shape = 0;
  uint8_t ShapeCode = 0, ShapeDigit = 0;
  uint8_t BodyRows = 0, BodyCols = 0;
  uint8_t Fleeing = 0, Escaped = 0;
  int32_t FleeCellY = 0, FleeCellX = 0;
  uint16_t FigureCode = 0, LookCode = 0;
  uint16_t LastItem = 0;
  uint16_t PendingItem = 0;
  uint8_t PendingItemKind = 0;
  uint16_t PendingItemIndex = 0;
  uint16_t PendingItemValue = 0;
  uint8_t PendingItemQuality = 0;
  uint8_t PendingItemCount = 0;
  CheckedArray<PathEntry, 0, 7> Path;
  uint8_t PathCount = 0, PathStart = 0;
  int32_t LegDestX = 0, LegDestY = 0;
  uint8_t TigerTally = 0, Kind28Flag = 0;
  int32_t ExtraValue = 0;
  uint8_t AiOff = 0;
  uint8_t UnitType = 0;
  // Event-battle display values (set by the event reply handler) and the
  // contest loop (set by the contest handler).
  uint16_t EventCode = 0;
  int32_t EventAmount = 0;
  uint8_t EventCycle = 0;
  int32_t EventCycleValue = 0;
  uint8_t EventBlink = 0;
  int32_t EventBlinkValue = 0;
  uint8_t LoopKind = 0;
  int32_t LoopCounter = 0;
  // Hero-battle state bytes of an NPC and the pose the battle screen keeps
  // for large fighters.
  uint8_t HeroFlagA = 0, HeroFlagB = 0, HeroFlagC = 0;
  uint8_t Pose = 0;
  // The hero battle (war kind 19), whose server drives the fighters: the
  // seat (1-14) a player fighter plays, the action and speed clocks with the
  // steps the animation keeps, the flags the events raise, the effect flags
  // 1-74 and the move costs cleared when an NPC enters. Mana is InnerPower,
  // the action id ArtId, the AI target TargetIndex with its flag TargetKind.
  uint8_t HeroSeat = 0;
  uint8_t HeroSpeed = 0;
  double SpeedClock = 0, ActionClock = 0, GaugeClock = 0;
  int32_t ActionStep = 0, ActionElapsed = 0;
  int32_t ActionStepCopy = 0;
  double ActionClockCopy = 0;
  uint8_t ActionFlag = 0, PendingAction = 0, CastFlag = 0, CastSeen = 0, WatchFlag = 0, Changed = 0;
  int32_t LastDamage = 0;
  CheckedArray<uint8_t, 1, 74> HeroStatus;
  std::array<uint16_t, 28> MoveCosts{};
};

// The ground grid's cell (251 x 251, filled from the battle map).
struct GroundCell {
  uint8_t Walkable = 0;
  uint8_t StartArea = 0; // 0 none, 1 or 2 the start area of that camp
  uint8_t Escape = 0;
  uint8_t StepCost = 0; // 1 free, 30 structure, 99 blocked
};

// The cell grid's record (252 x 252, rows and columns -1..250). The camps'
// presence words are kept beside it (TRO_Fight::PresenceOf).
struct BattleCell {
  uint8_t MoveMark = 0, SkillMark = 0, AreaMark = 0;
  // The formation laid on the cell; a cleared cell has slots A and B at 10.
  uint8_t FormationPresent = 0;
  int32_t FormationArt = 0;
  uint8_t FormationCamp = 0, FormationSize = 0;
  uint16_t FormationArtNumber = 0;
  uint8_t FormationSlotA = 10, FormationSlotB = 10;
  // How many formation effects of kinds 1-4 cover the cell.
  std::array<int32_t, 4> FormationEffects{};
  uint16_t PresenceTotal = 0, ForeignPresence = 0;
  uint16_t MoveCost = 0;
  uint16_t ReachCost = 0;
  int32_t PixelX = 0, PixelY = 0; // screen position: base plus the view shift
  uint8_t Visible = 0;
  int32_t BaseX = 0, BaseY = 0; // map position
  uint8_t TerrainVariant = 0, TerrainKind = 0;
  uint16_t JoinType = 0;
  uint8_t JoinCamp = 0;
  uint16_t GroundItem = 0;
  uint16_t GroundItemWord = 0; // cleared with the item when it is picked up
  uint8_t GroundItemByte = 0;
  std::array<uint8_t, 3> Effects{};
};

// A cell marker of the three marker tables (column first, as the messages
// carry it).
struct CellMarker {
  uint8_t Used = 0;
  int32_t Value = 0;
  int32_t Column = 0;
  int32_t Row = 0;
};

struct FallMark {
  uint8_t Column = 0, Row = 0, ShapeDigit = 0, Seed = 0;
};

// One entry of the talk script.
struct TalkScriptLine {
  uint16_t Speaker = 0; // a TypeId; 0 ends the script, 65535 any fighter
  int32_t TextId = 0;
};

// One entry of the join list: NPC fighters the battle begins with.
struct JoinEntry {
  uint16_t TypeId = 0;
  uint16_t PictureIndex = 0;
  std::string Name; // at most 20 bytes; empty = the default name
  uint8_t Count = 0;
};

// The last NPC of the other camp that fell, and the NPC count at set-up.
struct AddNpcRd {
  int32_t LastFallenType = 0;
  int32_t SetUpNpcCount = 0;
  std::string Text;
};

// A martial art listed in a command entry.
struct WugonRd {
  std::string Name;
  int32_t ArtId = 0;
  uint16_t Level = 0;
};

// One battle command entry (1-34; entry 0 only carries the button file's
// owner mark).
struct TableStructure {
  uint8_t Enabled = 0;
  int32_t ButtonX = 0, ButtonY = 0;
  std::string Label; // at most 20 bytes
  std::unique_ptr<TGTime> FlashTimer;
  uint8_t FlashStarted = 0;
  uint8_t Highlighted = 0;
  uint8_t ArtCount = 0; // 0-16
  CheckedArray<WugonRd, 0, 16> Arts;
};

// The command state: which command is pending (hovered) and which runs, the
// stage of the command bar and the repetition memory.
struct CommandState {
  uint8_t ChoiceOpen = 0;
  uint8_t ChoiceStage = 0;
  std::array<uint8_t, 6> PendingPath{};
  std::array<uint8_t, 6> CurrentPath{};
  uint8_t RepeatStage = 0;
  uint8_t RepeatCommand = 0;
  uint8_t RepeatLast = 0;
  uint8_t RepeatReady = 0;
  uint8_t RepeatBlocked = 0;
  uint8_t Busy = 0;
  // Where the current command's art list is drawn, from its button.
  int32_t ListOffsetX = 0, ListOffsetY = 0;
};

// A siege structure of the headquarters battles (slot = the building
// layer's object index).
struct SiegeStructureRecord {
  uint8_t Present = 0;
  uint16_t Kind = 0;
  int32_t NpcRecordIndex = 0;
  int32_t StructureId = 0;
  uint16_t Number = 0; // 0 = no structure
  uint16_t AnchorRow = 0, AnchorCol = 0;
  uint8_t Height = 0;
  uint8_t PictureVariant = 0;
  uint8_t State = 0; // 0 standing, 2 destroyed, 3 and 4 damage looks
  int32_t Life = 0;
  int32_t FootRows = 0, FootCols = 0;
  uint8_t UnderPointer = 0;
  uint8_t SeeThrough = 0;
  uint8_t SiegeByte = 0;
  uint8_t Targeted = 0;
  uint8_t AreaHit = 0;
  uint8_t Camp = 0;
  uint8_t ActionState = 0;
  uint8_t TargetRow = 0, TargetCol = 0;
  uint8_t ActionFrame = 0;
  uint8_t NearKey = 0; // drawn: the structure stands near the key point
};

// A fort object of the fort battles (slot = the scene element's index).
struct FortObjectRecord {
  uint8_t Present = 0;
  int32_t ObjectId = 0;
  uint16_t Kind = 0;
  int32_t NpcRecordIndex = 0;
  int32_t ElementNumber = 0;
  int32_t PictureOffsetX = 0, PictureOffsetY = 0;
  int32_t AnchorRow = 0, AnchorCol = 0;
  int32_t FootCols = 0, FootRows = 0;
  uint8_t State = 0; // 0 whole, 1 damaged, 2 destroyed
  int32_t Life = 0;
  uint8_t UnderPointer = 0;
  uint8_t Targeted = 0;
  uint8_t AreaHit = 0;
  uint8_t Camp = 0;
};

// The NPC controller object the state creates and frees with itself. The
// mercenary's call-back order leaves its mark here: the call byte and the
// called fighter's NPC slot (-1 none).
class TNpcCtrl {
public:
  uint8_t Call = 0;
  int32_t CalledIndex = -1;
};

class TRO_Fight {
public:
  static constexpr int kGridSide = 251; // cells 0..250 on both axes
  static constexpr int kMarkers = 100;

  // A new state for a battle of that war kind on that battle map (the
  // battle music depends on the kind).
  explicit TRO_Fight(uint8_t warKind = 0, int32_t battleMap = 0);
  ~TRO_Fight();
  TRO_Fight(const TRO_Fight &) = delete;
  TRO_Fight &operator=(const TRO_Fight &) = delete;

  // ---- state, music, counts and the combined list ----
  void PlayBattleMusic(uint8_t mode);
  void ResetViewAndTimers();
  int32_t RecountFighters();
  void CountFightersByCamp();
  void RebuildFighterList();
  int32_t FindPlayerFighter(int32_t roleId) const;
  bool IsListedFighterDrawn(int32_t k) const;
  // The combined-list index of the present fighter with that id; -1 for
  // id 0 or none.
  int32_t FindListedFighter(int32_t fighterId) const;
  // On certain event maps the control bar shows the event caption instead.
  void ShowEventMapCaption();

  // ---- grid, camps and geometry ----
  GroundCell &Ground(int32_t row, int32_t col);
  const GroundCell &Ground(int32_t row, int32_t col) const;
  // A cell handed out for writing is noted for the battle screen (which
  // then looks whether it holds something to draw); a cell only read is not.
  BattleCell &Cell(int32_t row, int32_t col);
  const BattleCell &Cell(int32_t row, int32_t col) const;
  // Cells 0..250 of a grid row follow each other: the drawing loops walk a
  // row through this pointer instead of checking every cell. Nothing is
  // noted: only the cells' screen positions are written through it.
  BattleCell *CellRow(int32_t row) { return &CellAt(row, 0); }
  // Calls keep(row, col) in grid order for every cell of rows and columns
  // 0..GridMax handed out for writing since the last visit, and for those
  // kept at it (keep answered true); the others are forgotten until they
  // are handed out again.
  template <typename Keep> void VisitNotedCells(Keep &&keep) {
    cellNotes_.Visit(1, static_cast<std::size_t>(GridMax) + 1, [&](std::size_t r, std::size_t c) {
      return keep(static_cast<int32_t>(r) - 1, static_cast<int32_t>(c) - 1);
    });
  }
  // The view every cell's screen position was last worked out for, all of
  // them at once (PlacedView false: not yet, or some cells were placed for
  // another view since); a cell handed out for writing since is noted.
  bool PlacedView = false;
  int32_t PlacedViewX = 0, PlacedViewY = 0;
  static bool IsGridCell(int32_t row, int32_t col) { return row >= 0 && col >= 0 && row <= 250 && col <= 250; }
  // Presence of a camp on a cell (0 when the camp never covered any cell).
  uint16_t PresenceOf(int32_t row, int32_t col, uint8_t camp) const;
  void SetPresence(int32_t row, int32_t col, uint8_t camp, uint16_t value);

  uint8_t SharedRandom(uint8_t index, uint8_t modulus) const;
  static int32_t CellDistance(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  static uint8_t DirectionBetween(int32_t px, int32_t py, int32_t qx, int32_t qy, uint8_t facing);
  void AddCampPresence(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape);
  void RemoveCampPresence(uint8_t mode, int32_t row, int32_t col, uint8_t camp, uint8_t shape);
  void NoteCampNumber(uint8_t camp);
  bool UpdateCellVisibility(int32_t row, int32_t col);
  void CenterViewOn(int32_t x, int32_t y);
  void StepView();
  int32_t FindCellMarker(int32_t table, int32_t col, int32_t row) const;
  void EditCellMarker(int32_t col, int32_t row, bool remove, uint16_t value, int32_t table);
  void AddFallMark(uint8_t side, int32_t index);
  void MarkFighterDown(int32_t index, uint8_t side);
  void OnOpponentJoined(uint8_t camp);
  bool IsFriendlyCommand() const;
  bool IsValidTarget(uint8_t camp) const;
  void UpdateTargetFlags();
  bool IsNpcBodyInArea(int32_t index) const;
  bool HitCommandButton(int32_t command) const;
  int32_t CommandButtonAt() const;
  int32_t ArtListEntryAt() const;
  // Sets the list offset of the command state so that the current
  // command's art list opens beside its button and stays on the field.
  void PlaceArtList();
  bool IsAdjacentToOwn(int32_t row, int32_t col) const;
  // Cells of the headquarters battles that take no range highlight.
  bool IsHqBlockedCell(int32_t row, int32_t col) const;
  bool FindStructureAt(int32_t row, int32_t col);
  // The standing picture position of a cell: its map point less the
  // picture origin. (Its pixel point less the view gives the same once the
  // screen has placed the cell for the current view; in the frame the view
  // moves, before the screen has drawn, the pixel point is still the old
  // view's and would stand a fighter off its cell by the view's move.)
  int32_t StandX(int32_t row, int32_t col) const { return Cell(row, col).BaseX - 81; }
  int32_t StandY(int32_t row, int32_t col) const { return Cell(row, col).BaseY - 91; }

  // ---- frame and logic step ----
  uint8_t RunFrame();
  void LogicStep();
  void StepGauges();
  void StepAnimation(bool forced);
  void StepTalk();
  void SnapPositions();
  void StepNpcs();
  void TurnNpcTowardEnemy(int32_t index);
  void FinishSummon();
  void MarkStructuresNearKey();
  bool IsOwnGaugeFull() const { return Players[0].Gauge >= 43; }

  // ---- set-up ----
  void SetUpOnSceneLoad();
  void SetUpOwnFighter();
  void SetUpNpcFighters();
  void SetNpcFootprint(int32_t index);
  void ComputeCellPositions();
  void PlaceFighters();
  // The own fighter's start cell in the war kinds that have fixed ones.
  void PlaceOwnAtFixedCell();
  // Puts a fighter on a cell, standing still, facing the other side's start
  // point (camp 2's when `towardCampTwo`, else camp 1's).
  void PlaceOnCell(Human &h, int32_t row, int32_t col, bool towardCampTwo);
  void FaceOtherSide(Human &h, bool towardCampTwo);
  // The set-up's shift of an NPC of the other camp off its start cell,
  // kept on the grid.
  void DisplaceNpc(const Human &h, int32_t r, int32_t c, int32_t &row, int32_t &col) const;
  struct StartPoint {
    int32_t X = -100, Y = -100;
  };
  // The pixel points of the last start cells of camps 1 and 2 (entry 0
  // unused); (-100, -100) when a camp has none.
  std::array<StartPoint, 3> StartPoints{};

  // ---- field input ----
  // A press on the battle field (button 0 left, 1 right), the pointer's
  // moves and the release.
  void HandleFieldClick(int32_t x, int32_t y, int32_t button);
  void HandleFieldMouseMove(int32_t x, int32_t y);
  void HandleFieldMouseUp();
  void StartButtonDrag(int32_t x, int32_t y);
  void ClickTopStrip(int32_t x, int32_t y);
  void CancelAutoByRightClick();
  // The hero battle: a click on its small map (dx, dy from the map's corner)
  // for the skills of an art group, and the hero-skill check of a shot at a
  // cell (true = fire).
  void SendHeroMapClick(int32_t dx, int32_t dy, int32_t group);
  bool CheckHeroSkillTarget(int32_t y, int32_t x);

  // ---- move range, step paths and reach ----
  bool IsPassable(int32_t row, int32_t col) const;
  void MarkMoveRange(int32_t y0, int32_t x0, uint8_t camp, int32_t radius, uint8_t leap);
  void AddPresencePenalty(int32_t row, int32_t col, uint8_t camp);
  void BuildMovePath(uint8_t mode, int32_t ty, int32_t tx, int32_t sy, int32_t sx, uint8_t side, int32_t index);
  // Whether a straight walk from the start reaches the target over cheap
  // cells; otherwise the cell probed before the blocking one.
  bool IsLineClear(int32_t ty, int32_t tx, int32_t sy, int32_t sx, uint8_t side, int32_t &wy, int32_t &wx) const;
  void MarkReachCost(int32_t y0, int32_t x0, uint8_t camp, int32_t range, int32_t shape);
  void MarkReachSteps(int32_t y0, int32_t x0, uint8_t camp, int32_t range, int32_t shape);
  void FindOpenCell(int32_t index, int32_t &row, int32_t &col) const;
  void NeighbourInDirection(uint8_t facing, int32_t &row, int32_t &col) const;
  void PlaceTerrainPiece(uint8_t kind, uint8_t variant, int32_t row, int32_t col);
  void ScatterTerrainPieces();
  // A standing siege structure of that camp covers the cell.
  bool IsOwnStructureAt(int32_t row, int32_t col, uint8_t camp) const;

  // ---- steps of the commands, the moves, the NPC side, the ranges, the
  // field objects and the outcome, called by the frame ----
  void StepPlayers();
  // Marks the reach of the current command 1 (walk) or 18 (leap).
  void PrepareMoveOrLeap();
  void RunTowerShots();
  // Decides the own battle state from the camps and the rules and reports
  // it once (request 229 or 230) after its delay.
  void CheckBattleOutcome();
  // The standing fighters by camp: camp 1, camp 2, the own camp above 2 and
  // the other camps above 2 (nothing counted in war kinds 5, 7, 11, 13, 15).
  struct Census {
    int32_t Camp1 = 0, Camp2 = 0, OwnHigher = 0, OtherHigher = 0;
  };
  Census CampCensus() const;
  // The own fighter is the only player of the battle's camps.
  bool IsOwnSolePlayer() const;
  // The rules on fallen NPC types, time, cells and lives.
  void DecideByRules();
  void RunNpcTurn(int32_t index);
  bool NpcActsThisStep(int32_t index) const;
  void AdvanceMovePath(uint8_t side, int32_t index);
  // A walking fighter (side 1 players, 2 NPC fighters) nears its leg's end
  // by up to 9 pixels per axis, and a leaping one gets its drawing lift.
  void StepTowardLeg(uint8_t side, int32_t index);
  void UpdateLeapLift(uint8_t side, int32_t index);
  // The player fighter (side 1) or NPC fighter (side 2) in a slot; none for
  // other sides or slots.
  Human *SideFighter(uint8_t side, int32_t index);
  // A walking fighter within 10 pixels of its destination stands (true);
  // then it snaps onto its cell, ends its walk or leap and sets off traps.
  bool LandFighter(Human &h);
  void SnapLandedFighter(Human &h);
  // The own fighter's pick-up of the item on the cell it reached.
  void PickUpOnArrival();
  // The boost items' timers of war kinds 11 and 13 announce their end.
  void StepBoostTimers();
  // The own role's life, inner power and conditions go into the own
  // fighter (after LifeReported); confusion takes the fighter over.
  void SyncOwnLifeAndPower();
  void SyncOwnStatus();
  void CheckNpcEscaped(int32_t index);
  void TriggerTraps(int32_t row, int32_t col, uint8_t camp);
  // The range marks of a kind (0 finds the pointer cell; 1 move, 2 reach,
  // 3 all three, 4 formation, 5 blow area, 8 the reach of command 18)
  // around the player fighter `index`.
  void MarkActionRange(uint8_t kind, uint8_t index);
  void MarkMoveCell(int32_t y, int32_t x);
  void MarkReachCell(int32_t y, int32_t x);
  void MarkSkillCell(int32_t y, int32_t x);
  void MarkAreaCell(int32_t y, int32_t x);
  // The reach and area of a fighter's art for a command (side 1 players,
  // 2 NPCs, 4 NPCs without area).
  int32_t SkillReach(uint8_t side, int32_t command, int32_t index) const;
  int32_t SkillArea(uint8_t side, int32_t command, int32_t index) const;
  bool IsInSkillRange(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t command, uint8_t side, int32_t index) const;
  bool IsInSkillArea(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t ty, int32_t tx, int32_t command,
                     uint8_t side, int32_t index) const;
  static bool IsOnDiagonal(int32_t reach, int32_t y, int32_t x, int32_t oy, int32_t ox);
  static bool IsOnAntiDiagonal(int32_t reach, int32_t y, int32_t x, int32_t oy, int32_t ox);
  static bool IsOnRayToTarget(int32_t y, int32_t x, int32_t oy, int32_t ox, int32_t ty, int32_t tx);
  // The zones of the siege battles: whole rows from a threshold up.
  bool IsInSafeZone(int32_t row) const;
  bool IsInBufferZone(int32_t row) const;
  // Removes a cell the own fighter may not enter from its move range.
  void ClipMoveMarkAtZones(int32_t row, int32_t col);
  // The zone lines of an own move to the cell and of a blow on the row.
  void NotifyZoneMove(int32_t row, int32_t col);
  void NotifySafeZoneBlow(int32_t row);
  // The rally and goal cells that ground items define.
  void OnGroundItemPlaced(int32_t row, int32_t col);
  void OnGroundItemTaken(int32_t row, int32_t col);
  // The fixed obstacles of war kinds 13, 14 and 20 (step cost 99).
  void BlockFixedCells();
  // The fixed special cells of the battle maps and hero scenes.
  bool IsNpcBlockedCellA(int32_t row, int32_t col) const;
  bool IsNpcBlockedCellB(int32_t row, int32_t col) const;
  bool IsBarrierCell(int32_t row, int32_t col) const;
  bool IsFleeZoneCell(int32_t row, int32_t col) const;
  bool IsTeleportSpotCell(int32_t row, int32_t col) const;
  bool IsTeleportSpotCellB(int32_t row, int32_t col) const;
  // Spot kind 1 teleports, 2 flee spots; only in war kinds 28 and 29.
  bool IsSpecialSpotCell(int32_t row, int32_t col, uint8_t warKind, uint8_t spotKind) const;
  bool IsHeroNpcBlockedCell(int32_t row, int32_t col) const;
  bool IsHeroWallCell(int32_t row, int32_t col) const;
  bool IsHeroTeleportCell(int32_t row, int32_t col) const;
  // A hero battle on one of the eleven lots of the hero field (scenes 17128,
  // 17129, 17164-17172), whose teleport cells the screen marks and whose
  // overview the hero-battle screen draws over the field's top right.
  bool OnHeroFieldLot() const;
  // The mark the battle screen shows on a fixed special cell of this battle:
  // a teleport spot ("传送"), a cell the own fighter may flee from ("逃跑"),
  // or none. Each test is asked only in the war kinds (and, in the hero
  // battles, the scenes) it belongs to.
  enum SpotMark : uint8_t { kNoSpot = 0, kTeleportSpot = 1, kFleeSpot = 2 };
  // The war kinds whose flight only succeeds from a flee spot, and whether
  // the cell is one in this battle.
  bool FleesFromSpots() const;
  bool IsFleeSpotCell(int32_t row, int32_t col) const;
  SpotMark SpotMarkAt(int32_t row, int32_t col) const;
  // Whether one of the first highest + 1 pairs (row, column) is the cell.
  static bool IsCellInList(const std::vector<std::pair<uint8_t, uint8_t>> &list, int32_t highest, int32_t row,
                           int32_t col);
  // A gate of the hero scenes (0-3: the first and second gates of 17002,
  // then of 17003) stands while its gate fighter lives.
  bool IsGateStanding(int32_t gate) const;
  bool IsLargeBodyCell(int32_t index, int32_t row, int32_t col) const;
  bool IsInLargeFighterBox(int32_t index, int32_t row, int32_t col) const;
  bool IsLargeBodyCellInArea(int32_t index, int32_t row, int32_t col) const;
  // ---- the NPC side (tro_fight_npc*.cpp) ----
  // Rebuilds the behaviour record AiProfiles[index] of an NPC fighter; the
  // caller copies it into the fighter's AiProfile.
  void BuildNpcAiProfile(int32_t index);
  // Whether an NPC may act in this logic step (a chance by war kind).
  bool CompanionWantsRest(int32_t index) const;
  bool NpcWantsRest(int32_t index) const;
  // Sends the rest request of an NPC (or of the own fighter for its
  // companion) and empties the gauge.
  void NpcRest(int32_t index);
  // The combined index of the NPC's target, -1 for none; `distance` gets
  // the best distance found.
  int32_t ChooseNpcTarget(int32_t index, int32_t &distance);
  int32_t ChooseStructureTarget(int32_t index, int32_t &distance);
  int32_t ChooseFortObjectTarget(int32_t index, int32_t &distance);
  // The first present, standing, shown combined entry of a type, -1 none.
  int32_t FindFighterOfType(int32_t type) const;
  void NpcWander(int32_t index);
  // Acts on the target or walks towards it. False when a fixed target of
  // the battle left the NPC without any (it wandered then).
  bool NpcActOnTarget(int32_t index, int32_t target, int32_t &distance);
  // A fleeing horse's flight cell: sets `forced` and the cell, else leaves
  // all three alone.
  void FleeingNpcDestination(int32_t index, bool &forced, int32_t &y, int32_t &x);
  // A status code of a horse NPC (types 40116-40122): 14 tells that no more
  // horses can be caught, 13 sends the horse fleeing to the nearest escape
  // cell.
  void StartHorseFlight(uint8_t code, int32_t index);
  // Moves an NPC towards the wanted cell as far as its range, its camp and
  // the zones let it, and reports the move.
  void DecideNpcMove(int32_t index, uint8_t wantY, uint8_t wantX);
  void LargeFighterGoal(int32_t index, int32_t &ty, int32_t &tx);
  // The companion of a player (type 38179) and its owner.
  void LinkCompanion(int32_t index);
  // A leaving companion lets go of its owner; the own fighter takes the own
  // companion's place, gauge and facing.
  void UnlinkCompanion(int32_t index);
  // Player p's companion walks onto p's cell.
  void MoveCompanionToOwner(int32_t player);
  void OwnFighterToNpcCell(int32_t index);
  // Status code 11 turns a fighter (side 0 a player, 1 an NPC) toward the
  // fighter of the same side whose id stands in bytes 6-9 of the text, and
  // reports the facing.
  void TurnTowardFighter(uint8_t side, uint8_t code, const std::string &text, int32_t index);
  // Whether k names an entry of the combined list that is scanned.
  bool IsCombinedIndex(int32_t k) const;
  // An enemy the NPC may target: present, standing, shown, of another
  // camp (neither camp 0), out of the safe zone, alive enough in a last
  // stand.
  bool IsEligibleEnemy(const Human &npc, const Human &e) const;

  // ---- the command menu ----
  // Labels and enables the 34 commands by war kind and map, then reads the
  // command buttons' positions.
  void InitCommandMenu();
  // Rebuilds the arts each skill command can use from the own role's
  // equipped arts and hand weapon.
  void RecountSkillCommands();
  bool AreCommands22To26Enabled() const { return false; }
  bool OwnKnowsSpecialArt() const;
  static bool IsOnMaps1750To1751();
  // Whether the hand weapon's weapon skill of slot 1-4 may be used now.
  bool IsSpecialWeaponSlotReady(uint8_t slot) const;
  // The weapons whose weapon skills the second table of the stage
  // controller lists.
  static bool IsAncientWeapon(uint16_t weapon);
  bool IsCampaignBattle() const;
  bool IsArtBarredInSchoolContest(int32_t art, uint16_t school) const;
  // The command buttons of the own role: its own file, else the two
  // default files; the own file is written when it did not exist.
  void LoadCommandButtons();
  void SaveCommandButtons();
  std::string ButtonFilePath() const;
  void UpdatePeaceCommandName();
  // 0 or the weapon kind 11-15 of an item.
  static uint16_t WeaponKindOf(uint16_t item);
  // The martial-arts window's page of the weapon kind of an item.
  static uint8_t WeaponSetIndex(uint16_t item);
  // The special art on a hotkey (0-49) when it fits the hand weapon, else 0.
  uint16_t GetHotkeySkill(int32_t hotkey) const;
  static int32_t BasicAttackActionId(bool byIndex, int32_t value);
  // How long the own action plays, with the battle's margin; 0 when the
  // sender's remembered action is another.
  int32_t OwnActionDurationMs();
  void AutoRunSpecialAttack();
  void AutoRunUltimateArt();

  // ---- command checks and execution ----
  // Runs the hovered command (interactive 1 from a click or hotkey, 0 from
  // the auto-play assistant).
  void RunPendingCommand(uint8_t interactive);
  // False when the current command is refused (with its line unless the
  // refusal is silent).
  bool CheckOwnCommand();
  // Runs the option picked in the option menu for the current command.
  void RunChosenOption(uint8_t option);
  // Ends a fired command; with `remember` the repetition memory keeps it.
  void RememberRepeatCommand(uint8_t remember);
  void StopRepeat();
  // Gives a thrown item that was not fired back to the bag.
  void ReturnPendingItem();
  void SetOwnLeapReach();
  // Searches bag 1 for the item an art throws: 0 found, 1 no fitting item,
  // 2 too few; the item's values come back in the out fields.
  struct ThrowItem {
    uint16_t Item = 0, Value = 0, Index = 0;
    uint8_t Quality = 0, Count = 0, Kind = 0;
  };
  uint8_t FindThrowItem(int32_t art, ThrowItem &found) const;
  bool PrepareThrowItem(int32_t art);
  bool IsCarryingEscortLoot() const;
  static bool IsOptionAllowed(uint8_t option, uint8_t mask) {
    return option >= 1 && option <= 8 && (mask >> (option - 1) & 1) != 0;
  }
  // Cancels the running command: the bar opens again and the ranges clear
  // (also when condition 10 hides the inventory, or the item windows close).
  void CancelPendingCommand();
  // An item used from the bag or the shortcut bar at a full gauge: it
  // becomes the pending battle item with its command, action and ranges.
  void UseShortcutItem(uint16_t item, uint16_t value, uint8_t quality);
  // A summon item used in the battle: 48007 starts the summon frames, 48005
  // calls the bodyguard once.
  void NoteSummonItem(uint16_t item);
  // Whether a clay doll (58603..58635) fits the weapon in the own hand.
  bool ItemFitsWeapon(uint16_t item) const;
  // The pending blow is cancelled when the own fighter leaves its formation
  // while idle with a full gauge.
  void CancelCommandOfLostFormation();
  // Command 21's options 1-8: the selected mercenary's action mode and the
  // AI mode of the own mercenary fighter on the field.
  void SetMercenaryMode(uint8_t mode);
  // Option 9 of the mercenary command: the own mercenary is called back.
  void CallMercenaryBack();
  // Fills the action's reach, area and range shape from its art: the own
  // fighter's with npc 0, else the NPC fighter's in slot index.
  void PrepareOwnAction(uint8_t npc, int32_t index);
  void PrepareNpcAction(int32_t index);
  // The reach tier (1-8) of an art level (scale 0 the own, 1 the NPC scale).
  static uint8_t ReachTier(int32_t level, uint8_t scale);
  // The own fighter is the own character with a gun in hand on command 3.
  bool OwnAimsGun() const;
  // The own role holds a gun (14901-14911) in its hand.
  static bool HandWeaponIsGun();
  // The left click on the cell under the pointer: fire at a skill-marked
  // cell, else move to a move-marked one.
  void ActOnCell();
  void FireOwnAction(int32_t y, int32_t x);
  void ClearSkillAndAreaMarks();
  void MoveOwnFighterTo(int32_t y, int32_t x);
  void StartOwnMove(int32_t y, int32_t x, uint8_t leapMode);
  void CommitOwnMove(uint8_t y, uint8_t x);
  // The byte of the NPC profile that holds the action reach.
  static constexpr int32_t kProfileReachByte = 2;
  // ---- formations (tro_fight_formations.cpp) ----
  // The columns of the formation art table for an art id (any other id: size
  // 0, art number 0, slots 10).
  static uint8_t FormationSize(int32_t art);
  static uint16_t FormationArtNumber(int32_t art);
  static uint8_t FormationSlotA(int32_t art);
  static uint8_t FormationSlotB(int32_t art);
  // Weapon kinds and the formation bonus slots that stand for them.
  static uint8_t WeaponKindSlot(uint16_t kind);
  static uint16_t SlotWeaponKind(uint8_t slot);
  static uint16_t SlotWeaponKindAlt(uint8_t slot);
  // Whether the cell is a position of the player's formation pattern, turned
  // by the player's facing.
  bool IsInFormationPattern(int32_t row, int32_t col, int32_t slot) const;
  // The formation marker of range kind 4 for one cell around the player.
  void PlaceFormationCell(int32_t row, int32_t col, int32_t slot);
  // After the own formation was laid: too few own-camp cells set
  // FormationNoSpace.
  void CheckOwnFormationLayout();
  // Who of each camp stands in formation.
  void EvaluateFormations();
  void DissolveFormation(int32_t slot);
  void DropOwnFormationOnMove();
  // Command 16: lays out the own formation or asks for a formation effect.
  void RunFormationCommand();
  // The art a formation makes of the own art.
  void FormationArtFor(int32_t art);
  // The formation effect kinds 1-4 on the five cells around a player, and
  // their removal.
  void LayFormationEffect(int32_t slot, int32_t kind);
  void LiftFormationEffect(int32_t slot);
  void SendOwnHitReport();
  void SendNpcHitReport(int32_t index);
  void MarkOccludingStructures();
  // Whether the siege structure in that slot (0-1500) is a guarded kind
  // whose area-hit flag is set; false for any other slot.
  bool IsStructureAreaHit(int32_t slot) const;
  // Whether the cell is passable, not blocked and the anchor cell of the
  // siege structure in that slot.
  bool IsObjectOnCell(int32_t slot, int32_t row, int32_t col) const;
  // The under-pointer flags of the siege structures and fort objects.
  void MarkPointerStructures();
  // Structure battles: war kinds 5, 11, 13, 15, and 12 on maps 9601-9603.
  bool OnStructureField() const;
  // Whether the footprint of the structure (fort object) in that slot covers
  // the cell; false for empty or unknown slots.
  bool StructureCovers(int32_t slot, int32_t row, int32_t col) const;
  bool FortObjectCovers(int32_t slot, int32_t row, int32_t col) const;
  // The last fort object whose footprint covers the cell, -1 none (war kind
  // 8 only).
  int32_t FindFortObjectAt(int32_t row, int32_t col) const;
  // The hooks of the range marking: enemy structures and fort objects on a
  // skill-marked cell are targeted, on an area-marked cell hit.
  void MarkStructuresInReach(int32_t row, int32_t col);
  void MarkStructuresInArea(int32_t row, int32_t col);
  void MarkFortObjectInReach(int32_t row, int32_t col);
  void MarkFortObjectInArea(int32_t row, int32_t col);
  // The fighter (combined list) a tower in that slot shoots at, -1 none.
  int32_t ChooseTowerTarget(int32_t slot);
  static bool IsKeyStructureKind(uint16_t kind) {
    return kind == 45006 || kind == 45007 || (kind >= 45023 && kind <= 45027);
  }
  static bool IsOccludingKind(uint16_t kind) {
    return kind == 45001 || kind == 45002 || kind == 45006 || kind == 45007 || kind == 45010 || kind == 45011 ||
           kind == 45019 || kind == 45020 || (kind >= 45023 && kind <= 45029);
  }
  // Kinds a guard NPC fighter stands for: 44003-44999 but 44008, and
  // 41391-41399.
  static bool IsGuardedKind(uint16_t kind) {
    return (kind >= 44003 && kind <= 44999 && kind != 44008) || (kind >= 41391 && kind <= 41399);
  }
  // The building layer's objects become the siege structures (at scene load,
  // structure battles only); join modes 5 and 6 take only the geometry.
  void LoadSiegeStructures();
  // The first guard NPC (slots below the NPC count) becomes the guard of the
  // structure in that slot: its id takes the siege base as its slot part.
  void LinkGuard(int32_t slot);
  // The height in cells of the structure in a slot, by its kind.
  uint8_t StructureHeight(int32_t slot) const;
  // The under-pointer flags of the structures (structure battles) and of the
  // fort objects (war kind 8).
  void MarkStructuresUnderPointer();
  void MarkFortObjectsUnderPointer();
  void ClearStructureAreaHits();
  void ClearFortObjectAreaHits();
  // A guard NPC's new life gives its structure's life (of 35); at 0 the
  // structure falls and the headquarters battle is decided.
  void SyncGuardedStructure(int32_t npcSlot, int32_t life);
  // Type 60393 turns to action mode 7 once its life falls to a fifth.
  void CheckNpcLowLife(int32_t npcSlot);
  // Every footprint cell (anchor row - r, anchor column - c) becomes free
  // ground; cells off the grid raise ERangeError.
  void FreeFootprint(int32_t anchorRow, int32_t anchorCol, int32_t rows, int32_t cols);
  // The fort objects from the battle scene's elements (war kind 8).
  void LoadFortObjects();
  // Stores a slot's anchor and footprint (slot -1 skipped) and blocks its
  // cells unless the object is destroyed.
  void SetFortFootprint(int32_t slot, int32_t row, int32_t col, int32_t cols, int32_t rows);
  // A large fighter of maps 990200 and 990300 onto its start cell.
  void PlaceLargeFighter(int32_t npcSlot);
  // The leap kind of the own move being sent (0 a walk).
  uint8_t GetLeapMode() const;
  // Whether a cell's ground kind may be used by the war kind's rules.
  bool IsCellKindUsable(int32_t row, int32_t col) const;
  void SetOwnBattleState(uint16_t state) {
    OwnBattleState = state;
    ReportBattleState = state;
  }

  // ---- view ----
  int32_t ViewX = 0, ViewY = 0;
  int32_t GridOriginX = 0, GridOriginY = 0;
  int32_t MapWidth = 0, MapHeight = 0;
  struct Shift {
    int32_t X = 0, Y = 0;
  };
  Shift ViewAdd, ViewSub;
  uint8_t Shaking = 0;
  int32_t HoverPointX = 0, HoverPointY = 0;
  int32_t LastHoverCellY = 0, LastHoverCellX = 0;
  uint8_t ScrollLeft = 0, ScrollRight = 0, ScrollUp = 0, ScrollDown = 0;

  // ---- clocks, texts and timers ----
  TGTime StateClock, AnimClock, ReportClock, TalkClock, LogicClock;
  std::array<std::unique_ptr<TGTime>, 4> ItemClocks;
  TJumpTimeText JumpText;
  std::string SavedBarText;
  JTime IntervalTimer;

  // ---- mouse ----
  int32_t MouseX = 0, MouseY = 0;
  uint8_t MouseDown = 0;   // 1 between a press on the field and its release
  uint8_t MouseButton = 0; // of the last press: 0 left, 1 right
  uint8_t DraggingButton = 0, DraggedEntry = 0;
  uint8_t MouseCellX = 0, MouseCellY = 0;
  int32_t PrevMouseCellX = 0, PrevMouseCellY = 0;
  uint8_t SafeZoneBlowVoided = 0; // a marked cell in the safe zone was dropped
  uint8_t AreaCoversItem = 0;     // the blow area covers the item 40941
  uint8_t ZoneMoveRefused = 0;    // a zone took a cell out of the move range

  // ---- battle flags ----
  uint8_t EndCode = 0;
  uint8_t SendStateNow = 0;
  uint16_t OwnBattleState = 0;
  uint16_t ReportBattleState = 0;
  uint8_t PrevBattleState = 0;
  uint8_t LeaveRequested = 0;
  uint8_t OwnMoveStarted = 0;
  uint8_t Fled = 0; // the flight result of message 249
  // Set by the server's common result 101.
  uint8_t ResultFlag = 0;
  uint8_t TargetInRange = 0;
  // War kind 11: the fighter whose arrival on the other camp's goal cell
  // decides the contest (from the contest data; 0 none).
  int32_t DesignatedFighterId = 0;

  // ---- fighters ----
  CheckedArray<Human, 0, 249> Players;
  CheckedArray<Human, 0, 249> Npcs;
  CheckedArray<Human, 0, 499> Fighters;
  uint8_t SceneReady = 0;

  // ---- field objects ----
  CheckedArray<SiegeStructureRecord, 0, 1500> Structures;
  CheckedArray<FortObjectRecord, 0, 255> FortObjects;
  uint8_t HqBattleDecided = 0;
  int32_t KeyStructuresLeft = 0; // standing key structures (towers)
  int32_t TowerTarget = 0;       // the last tower target
  int32_t SiegeBase = 0;         // message 241: the slot part of guard-linked structure ids
  uint16_t LastGuardType = 0;
  uint8_t Element107Destroyed = 0; // the fort object of scene element 107 fell
  uint8_t GroundItemsChanged = 0;  // message 228 laid items on cells

  // ---- counts and step flags ----
  int32_t StructureCount = 0, FortObjectCount = 0;
  AddNpcRd AddNpc;
  uint8_t Camp1Count = 0, Camp2Count = 0, OtherCampCount = 0;
  uint8_t MessageSeen = 0, CampsChanged = 0, RosterChanged = 0, FieldChanged = 0, SkillsChanged = 0, NpcArrived = 0;
  uint8_t StartStage = 0;
  uint8_t FighterCapacity = 0, PlayerCount = 0, NpcCount = 0;
  uint8_t HighestCamp = 0;

  // ---- commands ----
  CheckedArray<TableStructure, 0, 34> Commands;
  CommandState CurrentCommand;
  int32_t RepeatTarget = 0; // the cell value the repeat memory aims at, -1000 none
  uint8_t RunSpecialAfterRecount = 0, RunUltimateAfterRecount = 0;
  uint8_t RepeatArmed = 0;
  // Continuous action: the path fired and the cell it repeats on.
  uint8_t RepeatOn = 0, RepeatDepth = 0;
  std::array<uint8_t, 6> RepeatPath{};
  uint8_t RepeatCellY = 0, RepeatCellX = 0;
  uint8_t CommandBarReady = 0; // the command bar may open at a full gauge
  uint8_t AutoMode = 0;        // the automatic fighting mode runs
  uint8_t ShowKillCount = 0;
  uint8_t EscortRobbery = 0; // the own side robs an escort
  int32_t PendingObject = 0; // the field object a pending command aims at
  // The action the sender remembered for the duration, and the last
  // duration computed (the battle screen reads it).
  int32_t DurationActionId = 0;
  int32_t LastActionDurationMs = 0;

  // ---- AI and script ----
  uint8_t ClientAi = 0;
  uint8_t GmView = 0;
  uint8_t TalkLineShown = 0;
  CheckedArray<TalkScriptLine, 0, 64> TalkScript;
  CheckedArray<NpcAiProfile, 0, 249> AiProfiles;
  // The contest handler's four records; the NPC side reads the fighter
  // type id that starts each.
  std::array<std::array<uint8_t, 84>, 4> ContestRecords{};
  std::unique_ptr<TNpcCtrl> NpcControl;

  // ---- rules and set-up ----
  BattleRules Rules;
  uint8_t LastStand = 0;
  uint8_t WarKind = 0;
  int32_t BattleMap = 0;
  // The role ids of the battle's marked fighters (0 = free entry); in battle
  // kind 14 on map 1739700 the team strip marks the first four.
  std::array<int32_t, 100> MarkedFighterIds{};
  uint8_t JoinMode = 0; // 6 = watching
  std::vector<JoinEntry> JoinList;
  uint8_t JoinListMode = 0;
  uint8_t ExpectedNpcCount = 0;
  int32_t Seed = 0;
  uint8_t EventBattleByte = 0; // from the map event that prepared the battle
  int32_t WatchedFighterId = 0;
  uint8_t DisplaceMode = 0;
  int32_t MapRule = 0;
  // What the scene hands over when the battle starts (message 209); the
  // battle kind and value are WarKind and BattleMap.
  using Opponent = TBattleOpponent;
  using SideRecord = TBattleSideRecord;
  using StartValues = TBattleStartValues;
  StartValues Start;

  // ---- the own role ----
  // Set after the own role's attributes, conditions or skills change; the
  // battle refreshes its own fighter from the role and clears it.
  uint8_t LifeReported = 0;
  // 0 while the view still follows the watched fighter at the start of a
  // watched campaign battle.
  uint8_t WatchFollowDone = 0;
  // The four attribute-weapon effect flags (1 running) and the clay-figure
  // effect value (nonzero running); equipment may not change meanwhile.
  CheckedArray<uint8_t, 1, 4> AttributeWeaponEffects;
  int32_t ClayFigureEffect = 0;
  // While nonzero the shortcut bar does nothing; while the item-use lock is
  // set no battle item is taken from the bag or the bar.
  // No battle message this client reads raises either, so both stay 0 and
  // the bar and the bag work as outside a battle.
  uint8_t ShortcutBarBlocked = 0;
  uint8_t ItemUseLock = 0;
  // The own action a clay doll replaced.
  int32_t DollSavedArt = 0;
  uint16_t DollSavedLevel = 0;
  int32_t DollSavedShape = 0;
  uint8_t GhostPetSent = 0;

  // ---- the hero battle (war kind 19) ----
  // The own fighter left the field; the server's waiting word and byte.
  uint8_t OwnGone = 0;
  uint16_t WaitingWord = 0;
  uint8_t WaitingByte = 0;
  // The command the hero screen arms for the own fighter every frame (the
  // command byte itself is CurrentCommand.PendingPath[0]); the screen arms
  // only while HeroBusy is 0. RangeShown: the range marks are displayed.
  struct THeroCommand {
    uint8_t Armed = 0;
    int32_t SkillId = 0;
    int32_t TargetKind = 0;
    uint8_t Range = 0, Area = 0;
  } HeroCommand;
  uint8_t HeroBusy = 0;
  uint8_t RangeShown = 0;

  // ---- animation and markers ----
  int32_t AnimTicks = 0;
  uint8_t LagPeak = 0;
  uint8_t HitReported = 0;
  CheckedArray<CheckedArray<CellMarker, 0, kMarkers - 1>, 1, 3> MarkerTables;
  CheckedArray<int32_t, 1, 3> MarkerCounts;
  CheckedArray<FallMark, 0, 30> FallMarks;
  uint8_t FallMarkPos = 0;

  // ---- talk ----
  uint8_t TalkLine = 0;
  int32_t TalkDuration = 0;
  uint8_t TalkOffset = 0;

  // ---- rest ----
  uint8_t RallyCellY = 0, RallyCellX = 0;
  uint8_t GoalCell1Y = 0, GoalCell1X = 0; // war kinds 11 and 13: camp 1's goal
  uint8_t GoalCell2Y = 0, GoalCell2X = 0; // and camp 2's
  // War kind 11: the role whose arrival on its camp's goal cell ends the
  // contest for it, per camp (from the contest data; 0 none).
  int32_t GoalRoleId1 = 0, GoalRoleId2 = 0;
  // The row of the shared random table the battle's draws start from.
  uint8_t RandomTableIndex = 0;
  uint8_t SummonFrame = 0;
  uint8_t BodyguardSummoned = 0;
  uint8_t SnapCounter = 0;
  uint8_t CountdownRunning = 0;
  uint8_t CountdownKind = 0;
  uint8_t OneFormationPerCamp = 0;
  uint8_t FormationNoSpace = 0;
  uint8_t GridMax = 0;
  uint8_t SnakeBoss = 0;

private:
  bool IsCampaignWarKind() const;
  // The steps of commands 3 and 27, rest and flight; false ends the run.
  bool RunSkillCommand(uint8_t command);
  void RunRest(uint8_t interactive);
  void RunFlee();
  bool OwnWearsFleeCharm() const;
  bool DollItemActive() const;
  bool OwnHasMercenary() const;
  bool OwnAutoGathering() const;
  int32_t UnitRoleType(uint8_t warKind, uint8_t unitType) const;
  std::string UltimateArtCost(int32_t art, uint16_t level) const;
  uint8_t InnerArtOptionMask(int32_t art) const;
  int32_t LeapArtClass(int32_t art) const;
  // The record a range test reads: a player for side 1, an NPC for sides 2
  // and 4; none for other sides or indexes.
  const Human *RangeFighter(uint8_t side, int32_t index) const;
  RecordGrid<GroundCell> ground_;
  RecordGrid<BattleCell> cells_;
  // The cells handed out for writing, a row and a column on (rows and
  // columns -1..250).
  CellNotes<kGridSide + 1> cellNotes_;
  BattleCell &CellAt(int32_t row, int32_t col);
  // One layer of 252 x 252 presence words per camp that ever covered a cell.
  std::array<std::unique_ptr<std::vector<uint16_t>>, 255> presence_;
  void PresenceAdd(uint8_t mode, int32_t row, int32_t col, uint8_t camp, int32_t amount);
  void PresenceRemove(uint8_t mode, int32_t row, int32_t col, uint8_t camp, int32_t amount);
  void StepFloatTexts(Human &h, bool allTexts);
  // The steps of an NPC's action.
  bool IsOwnedByOwnFighter(const Human &npc) const;
  bool TargetCellOf(uint8_t kind, int32_t index, int32_t &row, int32_t &col) const;
  bool OverrideNpcTarget(int32_t index);
  void ChooseNpcArt(int32_t index);
  void StartNpcAction(int32_t index, int32_t target, int32_t distance);
  void FaceAndSendNpcAction(int32_t index, int32_t target);
  void WalkTowardTarget(int32_t index, int32_t target);
  bool NpcMustStay(int32_t index, int32_t ty, int32_t tx);
  void StepFighterAnimation(Human &h, int32_t steps, uint8_t side, int32_t index);
};

// The own character's role id (the world's slot 0), 0 without a world.
int32_t OwnCharacterId();

// What the commands read of the own role (0 or false without one).
int32_t BattleRoleId();
uint16_t RoleEquippedArt(int32_t slot); // slots 0-14
uint16_t RoleSkillLevel(int32_t art);
bool RoleKnowsArtIn(int32_t first, int32_t last);
uint16_t RoleSchoolId();
uint16_t RoleHandWeapon();
uint16_t RoleLightFootValue();
uint16_t RoleHandWeaponWord(); // the second word of the hand-weapon slot
uint16_t RoleHotkeyArt(int32_t hotkey);
// The effect of a weapon skill (slot 1-4) still runs.
bool WeaponSkillEffectRunning(const TRO_Fight &f, uint8_t slot);
// A unit of war kind 11 fights with inner power 1000 and the life of its
// unit type as life and life maximum (types 0 and above 36 keep theirs).
void SetPickedUnitVitals(Human &h);
// An owned NPC of types 60236 and 60237 takes its life maximum from its
// owner's entry of the control bar's role values (the last match).
void OwnedNpcMaxLife(Human &h);
// The unit action of the played unit type in war kinds 11 and 13; -1 when
// the unit tables give none.
int32_t UnitActionOf(uint8_t warKind, uint8_t unitType);
// The one role that gets nine inner-power options in place of seven (a
// local setting).
int32_t InnerPowerNineOptionsId();
// Whether the receiver writes its battle debug lines: the debug flag and
// option are on and the own fighter is one of the configured role ids.
bool BattleDebugLinesOn(int32_t ownFighterId);
// The message box of a broken button file.
void ShowBattleMessageBox(const std::string &text);
// Drawing cull for points of the battle screen.
bool IsNearScreen(int32_t x, int32_t y);

} // namespace zu
