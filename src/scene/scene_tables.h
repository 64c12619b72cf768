// The tables through which the scene reaches the floors above it. The scene
// calls them; the features fill them once at start-up
// (shell/startup/install_scene_tables.cpp). Each answers sensibly when
// nothing is installed, so tests and tools run the scene without features.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "scene/battle_setup.h"

namespace zu {

class TDirectDrawSurface;
class TDul_Effect;
class TObject;
class Tzu_NPC;
class Tzu_SceneCtrl;

// The NPC commands of effect kinds 19 (`run`) and 27 (`run2`), for the head
// effect and its NPC. Not installed, a command does nothing and its effect
// ends.
struct NpcCommandTable {
  using Runner = std::function<void(Tzu_SceneCtrl &, const TDul_Effect &, Tzu_NPC *)>;
  Runner run;
  Runner run2;
};
NpcCommandTable &NpcCommands();

// What the scene asks of the features' state and the little it has them
// do. Not installed, the answers are those of a feature without its object
// and the actions do nothing.
struct SceneFeatureLinks {
  // The name of a martial art (the mini-games' refusals); empty.
  std::function<std::string(int32_t artId)> artName;
  // A home's game board runs the game: its end gives the scene back at once
  // without a report; false.
  std::function<bool()> homeGameBoard;
  // The end of the stitching game (17) closes the festival's quiz.
  std::function<void()> closeStitchQuiz;
  // The work step of the own character's gathering with the tool in hand
  // and the farm plots' growth on the farm scenes, once per frame (in a
  // mini-game automatic farming tills its plot instead).
  std::function<void(uint16_t scene, bool miniGame)> gatheringStep;
  // The point the camera follows instead of the own character: the own
  // ship, while the own character is aboard and off its deck.
  std::function<bool(int32_t &x, int32_t &y)> cameraOnShip;
  // The ship building's window exists (its scene stays unlit).
  std::function<bool()> shipBuildingOpen;
  // The end of a mini-game left early frees the home's game board.
  std::function<void()> endHomeGameBoard;
  // The text fireworks: whether one of their places is free, and the start
  // of one (mode, position, text, colour).
  std::function<bool()> textFireworkSlotFree;
  std::function<void(int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour)> startTextFirework;
  // The text fireworks' step, after the particles were drawn, while one
  // of them burns.
  std::function<void()> stepTextFireworks;
  // Projectiles or their effects are in flight (the world is not at rest).
  std::function<bool()> projectilesInFlight;
  // The caption of a hovered object of a feature (a cart); false when the
  // object is none of theirs.
  std::function<bool(TObject *hover, int32_t viewX, int32_t viewY)> drawHoveredCaption;
  // ---- the ships ----
  // The ship manager exists (the own ship was taken out to sea); it
  // sails.
  std::function<bool()> shipManager;
  std::function<bool()> sailing;
  // The own ship is a ghost ship (kind 7); false without one.
  std::function<bool()> ownGhostShip;
  // The distance the own ship was steered since the last encounter; null
  // without the ship manager.
  std::function<float *()> shipEncounterDistance;
  // The ship of the owner id floats (state 1 or 2); false without it.
  std::function<bool(int32_t ownerId)> shipAfloat;
  // A sailing ship is placed where the own character arrived.
  std::function<void()> placeOwnShipAtCharacter;
  // The own ship's map position; no answer without it.
  std::function<std::optional<std::pair<int32_t, int32_t>>()> ownShipPosition;
  // ---- the advanced life skills ----
  // One of them is active.
  std::function<bool()> advancedSkillActive;
  // ---- the teaching and the shops ----
  // The NPC's teaching window opens.
  std::function<void(int32_t npcId)> openNpcTeaching;
  // An NPC shop's stock object is made, to wait for the server's goods.
  std::function<void()> openShopStock;
  // ---- over the battle screen ----
  // The cooperation light is lit; it draws its frame over the battle.
  std::function<bool()> cooperationLightActive;
  std::function<void()> drawCooperationLight;
  // The art shows over the battle's player fighters: whether they show (a
  // fight runs and the shows exist), their drawing and their step.
  std::function<bool()> artShowsActive;
  std::function<void()> drawArtShows;
  std::function<void()> stepArtShows;
  // ---- the homes and the headquarters' layouts ----
  // The scene changed to a home scene or away from one (the home's town
  // map flag; a home closes the home's attribute window).
  std::function<void(bool home)> homeSceneChanged;
  // The home's plot of the entered house scene is selected.
  std::function<void()> selectHomePlot;
  // A house scene is entered: its pieces, floor and walk grid.
  std::function<void(int32_t scene)> enterHouseScene;
  // The house floor of the scene is set up again (after a battle).
  std::function<void(int32_t scene)> setupHouseFloor;
  // A headquarters scene is entered: its floor, a free own position, the
  // view and the rebuilt walk grid.
  std::function<void(int32_t scene)> enterHeadquartersScene;
  // The headquarters layout's floor (0 when the layout has no such floor)
  // goes into the display table.
  std::function<void(int32_t floor)> loadLayoutFloor;
};
SceneFeatureLinks &FeatureLinks();

// The dice table (scene kind 4) for the dice mode (0 the table of one
// player, 1 the group's): its drawing and its mouse. Not installed, the
// table shows and answers nothing.
struct DiceTableHooks {
  std::function<void(int32_t mode)> draw;
  std::function<void(int32_t mode, int32_t button, int32_t x, int32_t y)> mouseDown;
  std::function<void(int32_t mode)> mouseUp;
  std::function<void(int32_t mode, int32_t x, int32_t y)> mouseMove;
};
DiceTableHooks &DiceTable();

// What the scene asks of the field battle. Not installed, no battle runs.
struct SceneBattleLinks {
  // A battle is on.
  std::function<bool()> inBattle;
  // The running battle is drawn unlit (the campaign, siege and hero
  // battles).
  std::function<bool()> unlitBattle;
  // The battle's tick (scene kind 2); true when the battle has ended.
  std::function<bool()> tickBattle;
  // The running fight's war kind and battle map; false without a fight.
  std::function<bool(int32_t &warKind, int32_t &battleMap)> fight;
  // The battle screen is composed onto the target (the field battle's
  // frame).
  std::function<void(TDirectDrawSurface &target)> composeBattle;
  // The battle state is left (after the field battle).
  std::function<void()> leaveBattle;
  // The record the next start-battle request is built from; null without
  // the battle.
  std::function<TBattleRequest *()> battleRequest;
  // The start-battle request is sent (a and b its two trailing values).
  std::function<void(int64_t targetId, int32_t a, int32_t b)> sendBattleRequest;
  // Too little memory is left for a battle (and says so when asked);
  // false without the battle.
  std::function<bool(bool showMessage)> memoryNotEnough;
  // The running fight's set-up the battle-start message fills; no answer
  // without a fight.
  std::function<std::optional<TBattleSetUpView>()> setUp;
};
SceneBattleLinks &BattleLinks();

// The scene kinds whose picture and per-frame step a feature owns (the
// ship building, the headquarters and home layouts, the light editor and
// show); the mini-game kind's entry runs beside the game. Not installed,
// the kind shows and steps nothing of theirs.
struct SceneKindHooks {
  std::function<void()> step;
  std::function<void()> draw;
};
SceneKindHooks &SceneKindTable(uint8_t kind);

// What the features step and draw on the maps every frame, at fixed points
// of the scene's frame: their objects' step after the NPCs', what is done
// before the triggers are looked at, their props drawn onto the scene
// picture after the weather, what is drawn after the map's overlays, and
// their shots before the particles. At one point the entries
// run by their order key, lowest first.
enum class MapLayer : uint8_t { ObjectsStep, BeforeTriggers, Props, AfterOverlays, Shots, Count };
void RegisterMapLayer(MapLayer at, int32_t order, std::function<void()> run);
void RunMapLayer(MapLayer at);

// The features' objects that live with the scene controller and with the
// world model, made and freed at fixed points of the scene's set-up and
// teardown: with the controller; with the world after the scene loader,
// after the groups, at its end; freed after the ground renderer, after the
// hunters, after the trigger objects, after the flashing pictures, and
// with the controller. At one point the entries run by their order key,
// lowest first.
enum class WorldStage : uint8_t {
  ControllerMade,
  MadeAfterSceneLoader,
  MadeAfterGroups,
  MadeAtEnd,
  FreedAfterGroundRenderer,
  FreedAfterHunters,
  FreedAfterTriggerObjects,
  FreedAfterFlashPictures,
  ControllerFreed,
  Count
};
void RegisterWorldStage(WorldStage at, int32_t order, std::function<void()> run);
void RunWorldStage(WorldStage at);

} // namespace zu
