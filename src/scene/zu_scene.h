// The scene controller of the world stage. One instance lives from the
// entry of the world stage to its end (the global zu_SceneCtrl): it builds
// and frees the world model, advances the scene once per frame, draws it,
// routes the keys of a running mini-game, switches scenes on the server's
// word, keeps the game calendar with its day and night lighting, and holds
// the queue of scene effects. Its implementation is split by concern:
//   zu_scene.cpp          creation, the world set-up and teardown, small entries
//   zu_scene_update.cpp   the per-frame update and its steps
//   zu_scene_draw.cpp     the two drawing passes and the key routing
//   zu_scene_clock.cpp    the game calendar and the lighting
//   zu_scene_tables.cpp   scene names, groups and world origins
//   zu_scene_change.cpp   scene change, scene kinds, music and access rules
//   zu_scene_effects.cpp  the effect queue and the conversation
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/tobject.h"

namespace zu {

class TDirectDrawSurface;
class TDul_Effect;
class Tzu_NPC;
class Tzu_Man;

// What the current scene is; it decides the ground model, the blocked-cell
// test, the path finder, the per-frame step and the drawing. A change of
// scene chooses 0, 1, 6 or 8 from the scene number; the other kinds are set
// by the parts of the client that enter those modes.
enum TSceneKind : uint8_t {
  skMap16 = 0,           // map of 16-pixel cells drawn by the ground renderer
  skScene20 = 1,         // scene of 20-pixel cells
  skFieldBattle = 2,     // field battle
  skMiniGame = 3,        // mini-game
  skDiceTable = 4,       // dice table
  skShipBuilding = 5,    // ship building
  skHeadquartersMap = 6, // headquarters map of an organisation (diamond grid)
  skHeadquartersLayout = 7,
  skHouseMap = 8, // house or building map on a diamond grid
  skHomeLayout = 9,
  skLightEditor = 10,
  skLightShow = 11,
  skSeaZoneEdit = 12,
};

// The scene kind a change of scene chooses for a scene number; afterBattle
// gives the kind restored after a field battle (6457 and 109 differ).
uint8_t SceneKindOf(int32_t scene, bool afterBattle = false);
// Shapes 11..18 and 138..145: the own character trades as a merchant.
bool IsMerchantShape(uint8_t shape);
// Whether the system window already holds this exact line.
bool SystemLineAlreadyShown(const std::string &text);
// The group of a scene: scenes of one group are reached with the light
// enter-scene request.
int32_t SceneGroupOf(int32_t n);
// The music piece of a music kind: 1 "BAK001", 2 "SCENE1", 3 "sea",
// 4 "SCENE2".
const char *MusicNameOfKind(int32_t kind);
// The work cursor over the map part under the mouse (-1 none, 0 no work,
// 1..4 the work kinds): shape 20 becomes 21 over a part the tool in hand
// works, 21 goes back to 20 where no part is.
void ApplyWorkCursorRule(int32_t hitKind);
// The game-master headquarters prompt's answer ("scene-seconds").
void SetHeadquartersWatch(bool ok, const std::string &text);

// The game time as a count of quarters (ke), as the server last set it.
extern uint32_t GameKe;
// The result of the running mini-game.
extern int32_t MiniGameResult;
// Set when the server says the running mini-game was won (message 181);
// read when the game ends.
extern uint8_t MiniGameSuccess;

// Hooks the game classes into the mini-game host; the scene controller's
// creation calls it.
void InstallMiniGameClasses();
// The key that, with Shift, Alt and Ctrl held, gives the needle game one
// more try (a game-master tool).
constexpr uint16_t kNeedleChordKey = 'N';

class Tzu_SceneCtrl : public TObject {
public:
  Tzu_SceneCtrl();
  ~Tzu_SceneCtrl() override;

  // ---- the world model ----
  void CreateWorld();
  void FreeWorld();

  // ---- per frame ----
  void Update();
  void Draw();
  void DrawOverlays();
  // Draws the whole scene as the world stage does: clears the scene picture,
  // Draw, the light blend onto `back` (pixels and pitch in bytes) and, after
  // it, the overlays.
  void ComposeFrame(uint16_t *back, int32_t backPitch);
  // The steps of what the world shows, once every frame that is drawn or
  // rests: before the frame is composed, and after the scene's part of it
  // (before the windows), so that composing the frame itself changes
  // nothing.
  void StepBeforeDraw();
  void StepAfterDraw();
  // The battle screen of a field battle (scene kind 2) onto the display
  // surface, after the composed frame.
  void Draw(TDirectDrawSurface &target);
  // Key routing to the running mini-game.
  void KeyDown(uint16_t &key, uint16_t shift);
  int32_t KeyUp(uint16_t &key, uint16_t shift);

  // ---- small entries ----
  void RecoverDuringWork(uint32_t start, uint16_t duration);
  void ShowTextFirework(int32_t x, int32_t y, const std::string &text);
  void LeaveMiniGameScene();
  // The answer to a yes/no question the server asked for an effect (the
  // price of resting, message 139): the head effect ends either way.
  void AnswerEffectQuestion(bool yes, int32_t tag);
  void SetBrightness(int32_t value) { Brightness = value; }
  bool RefuseInSpecialScene(uint8_t action);
  // The duration of the timed command of a cursor shape, in milliseconds.
  int32_t TimedCommandDuration(int32_t commandMode) const;
  // An event, an effect or a script is running: NPC clicks wait.
  bool IsBusy() const;
  // A world object that goes away leaves no reference here.
  void ForgetObject(const TObject *object);

  // ---- game clock and lighting ----
  void SetGameTime(uint32_t ke);
  void SetGameTimeExact(int32_t ke);
  void UpdateCalendar();
  void UpdateLighting();
  int32_t GetMinuteOfDay() const;
  void OnPeriodChanged();
  void OnQuarterChanged();

  // ---- scene tables ----
  void GetSceneName(uint32_t n, std::string &text) const;
  std::string SceneName(uint32_t n) const {
    std::string text;
    GetSceneName(n, text);
    return text;
  }
  bool SameSceneGroup(int32_t a, int32_t b) const { return SceneGroupOf(a) == SceneGroupOf(b); }
  void LookUpWorldOrigin();
  void GetPlotSuffix(uint32_t n, std::string &text) const;

  // ---- scene change ----
  void ChangeScene(uint16_t scene);
  void RestoreSceneAfterBattle();
  void LeaveBattleState();

  // ---- field battle hand-over ----
  // The scene's side of the battle-start message: the battle state takes
  // the message's values, the two side records and the opponent list (an
  // ordinary battle, and a battle of an event's effect, which also arms the
  // event pack's follow-up events).
  void SetUpFieldBattle(int32_t opponent, bool startFlag, uint8_t sideByte, uint8_t opponentMode, uint8_t battleKind,
                        uint8_t sideOption, uint8_t resultMode, int32_t battleValue, int32_t battleParam,
                        uint16_t objectIndex);
  void SetUpEventBattle(int32_t opponent, uint8_t zero, uint16_t effectIndex, int32_t battleParam, uint8_t sideByte,
                        uint8_t startFlag, int32_t battleValue, uint8_t battleKind, uint8_t sideOption,
                        uint8_t resultMode, uint8_t opponentMode);
  // Fills the battle controller's request record before a start-battle
  // request: kind and options, the ground by scene kind and a random seed;
  // an option5 of 0 marks an NPC target, whose id is raised by 100,000,000.
  void PrepareFieldBattle(int32_t &target, uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6,
                          uint8_t option7);
  // The same for the battle of an event's effect (the scene rules of the
  // sea and of scene 1801 decide the ground).
  void PrepareEventBattle(uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6, uint8_t option7);
  // Prepares and requests the battle of effect `effectIndex`; `objectIndex`
  // is the trigger object that met the player (a hunter's), else 0. The
  // request does not use the position and facing.
  void StartEffectBattle(uint16_t effectIndex, uint16_t x, uint16_t y, uint8_t facing, uint16_t objectIndex);
  // Reads the two battle-limit records of the battle map the path names
  // (the part between its last backslash and its first dot) from
  // rol\Lim.mrg; records the entry cannot fill stay zero.
  void LoadBattleLimits(const std::string &path);
  // Outside the school contests an event battle of the own school's contest
  // and the contest sign-up NPCs of schools 21 and 22 are closed.
  bool IsSchoolBattleClosed(int32_t value) const;
  bool IsSchoolNpcClosed(int32_t school, const std::string &name) const;
  void RechangeScene();
  void LoadSeaScene(uint16_t scene);
  int32_t GetMusicKind() const;
  void CheckHeadquartersAccess();
  void JumpToScene(bool ok, const std::string &text);

  // ---- effect queue and conversation ----
  // Carries out the head effect (the per-frame update calls it while no
  // effect is busy).
  void RunEffect();
  TDul_Effect *AddEffect(Tzu_NPC *npc);
  void EndCurrentEffect();
  void ClearEffects();
  void CancelPendingActions();
  void NextSpeechLine();
  // The trigger objects under the mouse and at the own position.
  void TriggerStep();
  // Queues the effects the event pack's server list names, for its source.
  void QueueServerEffects(int32_t value);
  // The NPC commands of effect kinds 19 and 27 (the head effect, its NPC),
  // as the features installed them in the NPC command table
  // (scene/scene_tables.h); without them the effect ends.
  void RunNpcCommand(const TDul_Effect &effect, Tzu_NPC *npc);
  void RunNpcCommand2(const TDul_Effect &effect, Tzu_NPC *npc);

  // ---- mini-game host ----
  // Effect kinds 18 and 26: the game choice of Value2 with its school and
  // art checks.
  void RunMiniGameEffect(const TDul_Effect &effect);
  // Starts game `game` (1..64) as its entry of the game-number table says.
  void StartMiniGame(int32_t game);
  // The running game's end, called by the game exactly once: reports, frees
  // the game and gives the scene back. Later calls do nothing.
  void EndMiniGame();
  void CreateMiniGameObjects(int32_t game);
  void FreeMiniGameObjects(int32_t game);
  // The two families of finished games whose results are reported; each
  // answers whether it took the game.
  struct TMiniGameEnd;
  bool ReportFirstMiniGames(TMiniGameEnd &run);
  bool ReportOtherMiniGames(TMiniGameEnd &run);
  void TickMiniGame();
  void DrawMiniGame();
  // The running game's drawing on the back surface (the frame's pixels),
  // after the scene picture was put there; only in the mini-game scene.
  void DrawMiniGameOverlay(uint16_t *back, int32_t backPitch);
  void MiniGameMouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void MiniGameMouseMove(uint16_t shift, int32_t x, int32_t y);
  void MiniGameMouseUp(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void DrawDiceTable();
  void DiceMouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void DiceMouseUp(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void DiceMouseMove(uint16_t shift, int32_t x, int32_t y);
  // The level of one of the own role's martial arts, -1 when not learned.
  int32_t GetArtLevel(int32_t artId) const;

  // Shows the spare effect's menu (its title and collected options) for the
  // head effect's NPC.
  void ShowEffectDialogue();
  // Mode 1: the own role holds every item; mode 2: at least one.
  bool HasItemSet(const std::vector<int16_t> &items, uint8_t mode) const;
  // The answer of an effect's text prompt: a non-blank text goes to the
  // server (request 152/12).
  static void SendEffectTextInput(bool ok, const std::string &text);
  // The character under the mouse, when the man manager knows it, is named
  // to the server (the raw activity request 31 B3 01).
  static void SendHoveredRoleRequest();
  // After an event battle: its follow-up event for a win or a loss.
  void RunBattleFollowUpEvent(bool won);
  // The answer of the effect dialogue: the event of the head effect's
  // option `index`.
  bool OnMenuChoice(int32_t index);

  // ---- fields, in record order ----
  uint8_t BattlePending = 0;
  uint8_t ChangePending = 0;
  uint32_t BattleRequestTime = 0;
  uint32_t QuarterEdgeTime = 0;
  uint32_t ClockBase = 0;
  int32_t MiniGame = 0;
  // Set from a game's start to its end (or its abort).
  uint8_t MiniGameActive = 0;
  uint16_t SceneNo = 0;
  uint8_t WaitingReady = 0;
  int32_t Speaker = 0; // 0 none, 1 SpeakerA, 2 SpeakerB
  std::vector<std::string> SpeechLines;
  TObject *SpeakerA = nullptr; // a Tzu_Man or a Tzu_NPC; not owned
  TObject *SpeakerB = nullptr;
  uint16_t PendingScene = 0;
  int16_t PendingX = 0;
  uint16_t PendingY = 0;
  uint8_t PendingFacing = 0;
  uint32_t ChangeRequestTime = 0;
  uint32_t ChangeTime = 0;
  uint32_t MiniGameTime = 0;
  uint8_t Kind = skMap16;
  int32_t DiceMode = 0;
  int32_t MusicKind = 0;
  int32_t WorldX = 0;
  int32_t WorldY = 0;
  std::vector<Tzu_NPC *> EffectNpcs;                     // the NPC of each queued effect, or nil
  std::vector<std::unique_ptr<TDul_Effect>> EffectQueue; // head first
  int32_t EffectCount = 0;
  uint8_t EffectBusy = 0;
  int32_t Brightness = 64;
  uint8_t Lightning = 0;
  uint32_t LightningTime = 0;
  int32_t FlashCount = 0;
  int32_t Tint = 0;
  uint16_t Year = 0;
  uint8_t Month = 0;
  uint8_t Day = 0;
  uint8_t Period = 0;
  uint8_t Quarter = 0;
  uint32_t RestStart = 0;
  uint32_t WorkStart = 0;
  uint8_t WorkInProgress = 0;
  // The player the own character tracks (message 190): scene, position
  // (-2000 while hidden) and when the track started.
  uint16_t TrackedScene = 0;
  int32_t TrackedX = 0, TrackedY = 0;
  uint32_t TrackStartedAt = 0;
  std::string TargetName;
  uint8_t ExpelFlag = 0;
  // The gang member last expelled from the expel list.
  std::string ExpelName;
  uint8_t HeadquartersCheckOff = 0;
  uint8_t BattleWeather = 0;
  uint8_t HomeScene = 0;
  int32_t LastDoorScene = 0;
  uint8_t BuildingMap = 0;
  int32_t PetValue = 0;
  int32_t MarkerX = 0;
  int32_t MarkerY = 0;
  uint16_t MarkerScene = 0;
  uint32_t MarkerValue = 0;
  // Set when a talisman is made ready to throw (the time it was made and 1).
  uint32_t TalismanTime = 0;
  uint8_t TalismanFlag = 0;
  uint8_t SavedKind = 0;
  int32_t CityBase = 0;
  // The activity team; in a battle of war kind 11 each member's state is
  // the unit type it plays.
  struct TActivityTeamEntry {
    int32_t roleId = 0;
    int32_t state = 0;
  };
  std::array<TActivityTeamEntry, 10> ActivityTeam{};
  // The squad of a battle of war kind 13: each member's unit type and
  // rank.
  struct TSquadEntry {
    int32_t roleId = 0;
    int32_t value = 0;
    uint8_t rank = 0;
  };
  std::array<TSquadEntry, 80> SquadList{};
  std::array<uint8_t, 800> Reserved{};
  TObject *BoardRef = nullptr;
  uint8_t BoardSeat = 0;
  uint8_t BoardColour = 0;
  uint8_t BoardFlag = 0;
  uint8_t RaceByte = 0;
  int32_t RaceValue = 0;
  uint8_t WeatherOn = 0;
  uint8_t EventBattle = 0;
  // 1 from the accepted combined-skill invitation until the server ends
  // that fight.
  uint8_t SelfMadeFight = 0;

  // Kept for the board and card games and the catching game.
  uint8_t gameTableNumber = 0; // the current game table
  // The rest of the table context the amusement hall stores when it seats
  // the player: the seats' character ids in seat order, the time value
  // (minutes per player, seconds per move or per turn by game) and the
  // stake currency index (0 and 1 the first coin, 2 the second).
  std::vector<int32_t> TableSeats;
  uint8_t TableTimeValue = 0;
  uint8_t TableStakeKind = 0;
  uint32_t catchCounterA = 0; // the running catching game's two counters
  uint32_t catchCounterB = 0;

  // Set while a list window waits for the organisation rank titles.
  uint8_t ChoiceListFlag = 0;

  // The two 26-byte battle-limit records of the battle being requested.
  std::array<std::array<uint8_t, 26>, 2> BattleLimits{};

  // The walk-in objects that fired while the own character stood on them;
  // each is offered again only after the character has left it.
  std::vector<int32_t> TriggersStoodOn;

private:
  // The request record of both: kind and options, the ground by scene kind
  // or the sea ground, and a random seed.
  void FillBattleRequest(uint8_t requestKind, uint8_t option5, uint8_t targetSide, uint8_t option6, uint8_t option7,
                         bool seaGround);
  void RunEventBattleEffect(const TDul_Effect &e, Tzu_Man *own, bool gameMaster, bool merchant, bool inTeam,
                            bool leader);
  void RunDoorEffect(const TDul_Effect &e);
  void MapStep();
  void PlacementStep();
  void RestRecoveryStep();
  void TimedCommandStep();
  void WorkCursorRule();
  void KindStep();
  // Loads the ground of the own scene for a map kind and corrects the own
  // position (the change and the restore after a battle share it).
  void LoadGroundOfKind(uint16_t scene, bool fromChange);
  void Relocate(int32_t x, int32_t y);
  void PlaySceneMusic();
  void ApplySceneWeatherOnChange(uint16_t scene);
};

extern std::unique_ptr<Tzu_SceneCtrl> zu_SceneCtrl;

} // namespace zu
