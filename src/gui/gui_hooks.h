// What the widget kits and the window manager need of the game above them:
// the item table's names and kinds, the item tooltip, the own and the
// child's bags that item grids show, the chat window's system line that is
// drawn over every window, and the clicks and mouse moves that the game's
// own windows and world objects answer. The game installs these hooks at
// start-up (InstallGameHooks); while one is missing the widgets behave as
// with no item table, no tooltip window, no role, no chat window and no
// game window that wants the mouse.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zu {

class TObject;
class Tzu_GrBasic;
class Tzu_Editor;

// One entry of a bag as an item grid copies it.
struct GridBagEntry {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  uint8_t state = 0; // the role's entry state, or the child's move mark
};

// The feature windows that own the paged list boxes: a list reads its page
// from its owner and acts on it.
enum class ListOwner { CraftRecipes, HqObjects, HqStore, HomeFurniture, HomeStore };
struct ListOwnerState {
  int32_t pageNumber = 0;
  uint8_t state = 0; // the object and furniture windows preview only below 2
};
// One recipe row of the crafting window: its product and the product's byte.
struct RecipeRow {
  uint16_t itemId = 0;
  uint8_t itemByte = 0;
};

struct GuiGameHooks {
  // ---- the item table ----
  std::function<bool(uint16_t itemId)> itemKnown; // the id has a record
  std::function<std::string(uint16_t itemId)> itemName;
  std::function<uint8_t(uint16_t itemId)> itemKind;
  std::function<int32_t(int32_t itemId)> specialItemClass;
  std::function<int32_t(int32_t itemId, int32_t &level)> gemLevel;
  // ---- the item tooltip ----
  std::function<void(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price)>
      showItemInfo;
  std::function<void()> hideItemInfo;
  // ---- bags: the own role's bag 1..4 (none without a role), the child's
  // bag 1..4 (none without the child manager) ----
  std::function<std::optional<std::vector<GridBagEntry>>(int32_t bag)> ownBag;
  std::function<std::optional<std::vector<GridBagEntry>>(int32_t bag)> childBag;
  // ---- the chat window ----
  std::function<void()> drawSystemLineOnTop;
  // ---- the owners of the paged list boxes (none while a window does not exist) ----
  std::function<std::optional<ListOwnerState>(ListOwner owner)> listOwner;
  std::function<void(ListOwner owner, int32_t absoluteRow)> previewListRow;
  std::function<void(ListOwner owner)> clearListOwnerState;
  std::function<std::optional<RecipeRow>(int32_t row)> recipeRow;
  // Makes the row the crafting window's chosen recipe when it is not yet,
  // and answers the product the window shows.
  std::function<std::optional<uint16_t>(int32_t absoluteRow)> chooseRecipe;
  std::function<bool()> buildingObjectInUse; // a flag of the headquarters building layer
  std::function<void()> closeBoxSelectMenu;  // queues the storage choice menu for freeing
  std::function<void()> openBankItemForm;    // the bank's item storing window
  // ---- what the input routing asks ----
  std::function<bool()> hasScene;     // the scene controller exists
  std::function<int32_t()> sceneKind; // -1 without a scene controller
  std::function<bool()> inBattle;     // the battle state exists
  std::function<bool()> inWorldStage;
  std::function<bool()> listedGameMaster; // the flag, and the own id among the administrators
  std::function<bool()> controlBarVisible;
  std::function<Tzu_Editor *()> chatLine; // the control bar's chat line, none without the bar
  // Runs the map event of that number now (the game master's F11 prompt);
  // nothing without the map events.
  std::function<void(const std::string &number)> runMapEvent;
  // F12 in the world: a game master's test settings are read again, then
  // the auto-play assistant window is toggled.
  std::function<void()> helperWindowKey;
  // The auto-play assistant's battle hotkeys hear every key first (shift
  // set 1 Shift, 2 Alt, 4 Ctrl); true when a hotkey fired and the key ends
  // there.
  std::function<bool(uint16_t key, uint8_t shift)> assistantHotkey;
  // ---- what the game adds to the mouse routing ----
  // A left click on a world object that the game answers itself: an NPC
  // (once the coma check let the click through, before the NPC is
  // selected) or an object the window manager has no rule of its own for.
  // True when the game took the click.
  std::function<bool(TObject *object)> worldObjectClick;
  // A command shape's click on a placed map object under the mouse (a
  // campfire, the wish tree, a sand castle, a work area): true when `hover`
  // is one and took the click. The campfire tool's use on a hovered object.
  std::function<bool(TObject *hover)> placedObjectClick;
  std::function<void(TObject *hover)> campfireToolUse;
  // The mouse moved with `hover` under it (a widget, a world object or
  // nothing): windows whose controls change their cursor follow it.
  std::function<void(TObject *hover)> mouseMoved;
  // ---- the self-practice window ----
  // The practice cursor's time ran out: the last practice click is
  // repeated when the window still practises.
  std::function<void()> repeatPractice;
  // The crafting cursor's action ended: the crafting window's automatic
  // repetition crafts again.
  std::function<void()> craftActionEnded;
  // Whether the practice window exists, and the stop of its practice (a
  // press in the world while the practice cursor runs).
  std::function<bool()> practiceWindowOpen;
  std::function<void()> stopPractice;
  // A press that ends the cursor's command mode while the alchemy furnace
  // composes under its cursor stops the composing; true when it did.
  std::function<bool()> interruptGoldStove;
  // While the practice window exists it takes presses outside itself (they
  // are swallowed: true), unless a message box or question is up.
  std::function<bool(TObject *hover)> practiceSwallowsPress;
  // The modal state changes to `window`: a pending joint-practice question
  // ends the practice.
  std::function<void(TObject *window)> practiceModalChanged;
  // A left press at a map point of a village or town map: true when it hit
  // a plot, which then answers it (the character does not walk).
  std::function<bool(int32_t mapX, int32_t mapY)> plotClick;
  // ---- the ships and the sea ----
  // The shown ship control panel hears a key before the global keys (no
  // modal window, no mini-game); true when the key ends there.
  std::function<bool(TObject *focus, uint16_t &key, uint16_t shift)> shipPanelKey;
  // A clicked character becomes the talk target of a game window other than
  // the control bar (the shown ship panel); true when one took it.
  std::function<bool(int32_t roleId)> takeTalkTarget;
  // A click on the map while the own character is aboard a ship: off the
  // deck the ship steers there.
  std::function<void(int32_t mapX, int32_t mapY)> aboardShipClick;
  // The gun cursor fired at a map point (the shot is asked for), and the
  // end of the gun's loading (fired or cancelled).
  std::function<void(int32_t mapX, int32_t mapY)> fireShipGun;
  std::function<void()> endShipGunLoading;
  // The projectiles' manager exists before a throw is asked for.
  std::function<void()> prepareThrow;
  // The boarding invitation's cursor ended: its window shows, modal.
  std::function<void()> showBoardingInvitation;
  // The sea's safe areas, where no gun fires; false without them.
  std::function<bool(int32_t mapX, int32_t mapY)> inSafeSeaArea;
  // The shipyard scene (kind 5): a press while no window is modal, a
  // release, and an arrow key (virtual-key code) that steps its stock.
  std::function<void(int32_t x, int32_t y)> shipyardPress;
  std::function<void(int32_t x, int32_t y)> shipyardRelease;
  std::function<void(uint16_t key)> shipyardArrowKey;
  // ---- the self-made art's light stage (scene kind 11) and preview (10) ----
  // Presses, releases and moves for the light builder; true when a builder
  // exists and took the event.
  std::function<bool(int32_t button, int32_t x, int32_t y)> lightStagePress;
  std::function<bool(int32_t button, int32_t x, int32_t y)> lightStageRelease;
  std::function<bool(uint16_t shift, int32_t x, int32_t y)> lightStageMove;
  // Scene kind 12, the sea-zone editor: a press off its window (true when
  // taken), a release, the mouse's screen point and the arrow keys.
  std::function<bool(int32_t button, int32_t x, int32_t y)> seaZoneEditPress;
  std::function<void()> seaZoneEditRelease;
  std::function<void(int32_t x, int32_t y)> seaZoneEditMove;
  std::function<bool(uint16_t key)> seaZoneEditKey;
  // A press in the preview scene (it goes on to the windows too), and a key.
  std::function<void(int32_t button, int32_t x, int32_t y)> previewPress;
  std::function<void(uint16_t &key, uint16_t shift)> previewKey;
  // The pick of a partner for a combined art was given up (cursor shape 50).
  std::function<void()> artPartnerPickCancelled;
  // ---- the gathering work ----
  // The gathering's active flag (set when the work tool's pick is repeated,
  // cleared when a press ends the work) and its pending flag, which a
  // cancelled children's work pick clears.
  std::function<void(bool on)> setGatheringActive;
  std::function<void()> clearGatheringPending;
  // ---- the game master ----
  // Command 19's display switches, as the own role id allows them.
  std::function<void()> toggleGmDisplaySwitches;
  // ---- the command menu ----
  // A click of cursor shape 59 (a snowman) or 102 (a sand castle) that no
  // placed object took: the command menu places the own one there, unless
  // the own character has one already.
  std::function<void(int32_t shape)> commandPlacingStep;
  // ---- the building layers ----
  // Scene kinds 7 and 9, the headquarters and home layout modes: a press off
  // every window (true when taken), a release and the scroll keys (true when
  // taken); the mouse's screen point in scene kinds 6 to 9.
  std::function<bool(int32_t button, int32_t x, int32_t y)> buildingEditPress;
  std::function<void(int32_t button)> buildingEditRelease;
  std::function<bool(uint16_t key)> buildingEditKey;
  std::function<void(int32_t x, int32_t y)> buildingMouseMove;
  // A right click on a world object of the game (true when taken).
  std::function<bool(TObject *object)> worldObjectRightClick;
  // The maze map view while it exists (hidden by the next key or click).
  std::function<Tzu_GrBasic *()> showMapView;
};

GuiGameHooks &GuiHooks();

// The tooltip calls of the widgets: nothing while no tooltip is installed.
void ShowItemTooltip(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price);
void HideItemTooltip();

} // namespace zu
