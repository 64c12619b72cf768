// What the scene asks of the floors above it beside its tables
// (scene/scene_tables.h): the HUD around a mini-game, the control bar's
// maze and contest flags, the windows a command cursor comes back to, the
// battle's steps around its frame, its set-up and its fighters as the
// weather and the team strip read them, the light editor's step, what the
// world map window shows of the features, the headquarters' work places,
// the home's doors and the layout's marked cell; the chat window's system
// lines, the scene name on the control bar, the command menu's mark and
// pending use, the yes/no window's flag, the server's kind; and the
// dialogue window the event effects fill. The scene cannot include
// those floors: the composition root fills these links at start-up
// (InstallWorldSceneLinks, shell/startup/install_world_scene_links.cpp). A
// link left empty answers as the client without that window or feature: no
// flag set, no battle, no home, no mark, nothing shown or stepped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zu {

class TDul_MapForm;
class TObject;
class Tzu_Editor;

struct SceneLinkHooks {
  // ---- the HUD around a mini-game ----
  // The HUD's windows are queued to show again or to hide.
  std::function<void(bool show)> queueHudWindows;
  // The chat window shows its lines (and leaves its background mode when
  // asked); it takes a mode.
  std::function<void(bool leaveBackground)> showChatLines;
  std::function<void(uint8_t mode)> setChatMode;
  // The chat window's mode as it stands, so that the announcements-only mode
  // a master's game puts it in can be taken back when the game ends.
  std::function<uint8_t()> chatMode;
  // The command menu's quiet flag: set, and cleared.
  std::function<bool()> quietFlag;
  std::function<void()> clearQuietFlag;
  // The control bar's chat editor (null without the control bar).
  std::function<Tzu_Editor *()> chatEditor;
  // ---- the control bar ----
  // Every room of the maze was reached (false without the control bar).
  std::function<bool()> mazeAllReached;
  // The contest flags 1..22: cleared on a scene change, read while drawing.
  std::function<void()> clearContestFlags;
  std::function<bool(int32_t slot)> contestFlag;
  // ---- the windows a command cursor comes back to ----
  // The self-practice window shows again; false without it.
  std::function<bool()> showPracticeWindow;
  // The alchemy furnace's cursor slot; no answer without the furnace. The
  // furnace shows again.
  std::function<std::optional<int32_t>()> furnaceCursorSlot;
  std::function<void()> showFurnace;
  // The practice window gets its last click again (while a mini-game holds
  // the cursor); nothing without it.
  std::function<void()> repeatDrillClick;
  // ---- the battle ----
  // The battle screen and the cooperation light step before and after the
  // field battle's frame is drawn.
  std::function<void()> battleStepBeforeDraw;
  std::function<void()> battleStepAfterDraw;
  // The battle's own war kind and map (those of its set-up, not of the
  // fighters' state); false while no fight runs.
  std::function<bool(int32_t &warKind, int32_t &battleMap)> battleSetup;
  // The running fight's fighter of a role id, as its group's picture shows
  // it: its life and maximum life (the last present one of that id, with a
  // maximum of 0 or more); no answer without one.
  std::function<std::optional<std::pair<int32_t, int32_t>>(int32_t roleId)> fighterLife;
  // The fighter is one of the four the running fight marks (false without
  // a fight).
  std::function<bool(int32_t roleId)> fighterMarked;
  // ---- the headquarters' work places ----
  // The farm plot 1..20's growth stage and seed; no answer without the work
  // places or for another plot.
  std::function<std::optional<std::pair<uint8_t, uint16_t>>(int32_t plot)> farmPlot;
  // The work zone of a kind at a map point (-1 none) and whether its
  // resource is there.
  std::function<int32_t(int32_t mapX, int32_t mapY, int32_t kind, bool &available)> workZoneAt;
  // ---- the light editor ----
  // The light preview steps after it was drawn.
  std::function<void()> lightEditorStep;
  // ---- the world map window ----
  // The item map window hides with the world map (when it shows).
  std::function<void()> hideItemMapWindow;
  // The world map decides the map of the scene; a special scene's point on
  // the world map (false when the scene has none).
  std::function<void(TDul_MapForm &form)> decideSceneMap;
  std::function<bool(TDul_MapForm &form, int32_t scene, int32_t ox, int32_t oy, int32_t &x, int32_t &y)> sceneMapOffset;
  // The own scheduled cart's map position while the own character rides
  // one; no answer otherwise.
  std::function<std::optional<std::pair<int32_t, int32_t>>()> ownCartPosition;
  // ---- the doors ----
  // A hired porter is dismissed (the high-level skills keep him); false
  // when none was hired.
  std::function<bool()> dismissPorter;
  // The headquarters 0..8 is at war.
  std::function<bool(int32_t n)> headquartersAtWar;
  // A house stands at the home's scene (false without the homes).
  std::function<bool(uint16_t scene)> houseAtScene;
  // ---- the homes and the headquarters ----
  // The home's door under the mouse leads to the target scene; whether a
  // house stands there. No answer without the homes.
  std::function<std::optional<bool>(uint16_t targetScene)> hoverHomeDoor;
  // The headquarters layout holds a marked cell.
  std::function<bool()> layoutCellMarked;
  // ---- the chat window, the control bar and the command menu ----
  // The system line was shown lately (false without the chat window).
  std::function<bool(const std::string &text)> systemLineShown;
  // The system line is queued unless it waits there already.
  std::function<void(const std::string &text)> queueSystemLineOnce;
  // The scene name the control bar shows (null without the control bar).
  std::function<std::string *()> controlBarSceneName;
  // The command menu's display mark for the own character's head (0 none).
  std::function<uint16_t()> commandDisplayMark;
  // The command menu's pending use of an item by its quality (58204) is
  // taken: its quality, and the pending command is cleared; no answer
  // when none waits.
  std::function<std::optional<uint8_t>()> takePendingQualityUse;
  // ---- the yes/no window and the server's kind ----
  // The yes/no window's substitute flag is set (false without it).
  std::function<bool()> yesNoSubstitute;
  // The server kind flag 1..4 is set (false without the start-up form).
  std::function<bool(int32_t k)> serverKindFlag;
};
SceneLinkHooks &SceneLinks();

// The dialogue window, as the event effects fill it. Not installed, there
// is no window (`exists` false, or empty) and the effects end at once.
struct SceneTalkHooks {
  std::function<bool()> exists;
  // The window's first line (the server's dialogue text).
  std::function<std::string()> firstLine;
  std::function<void()> clear;
  std::function<void(const std::string &name)> setSpeakerName;
  std::function<void(TObject *npc)> setSpeakerNpc;
  std::function<void(const std::string &text)> setMessageText;
  std::function<void(const std::vector<std::string> &texts)> setAnswers;
  // It shows, and the chosen answer's index goes to the handler.
  std::function<void(std::function<void(int32_t)> handler)> showWithHandler;
  std::function<void(const std::vector<std::string> &texts)> showLines;
  std::function<void(const std::vector<int32_t> &values, const std::vector<std::string> &texts)> showChoices;
};
SceneTalkHooks &SceneTalk();

// After a mini-game the HUD's windows come back and the chat window shows
// its lines.
void ShowHudAfterMiniGame();
// Puts the chat window in the announcements-only mode for a game, keeping
// the mode the player had; ShowHudAfterMiniGame gives it back.
void ChatAnnouncementsOnlyForMiniGame();
// A world that ends while a game holds the chat takes the game with it: the
// mode kept from before it is not given to the next world's chat.
void ForgetChatModeBeforeGame();

} // namespace zu
