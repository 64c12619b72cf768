/*
 * Connects the toolkit's input dispatch to the game by filling two hook tables. MenuRouting
 * receives the key and mouse handlers, and CursorCommands receives the command-cursor actions plus
 * three lambdas for work start, abandoned drags and the hover cursor. Both tables are bound by
 * reference, so the assignments write into the toolkit's own tables, and input reaches the game
 * from then on.
 */
#include "shell/input/input_routing.h"

#include <algorithm>
#include <iterator>

#include "base/clock.h"
#include "gui/manager/input_routing.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_grbasic.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_tagbutton.h"
#include "scene/zu_scene.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_npc.h"

namespace zu {

namespace {

// The resource NPCs whose cursor file the cursor loads into slot 25. NPC
// 42002 is a resource too, but no cursor file exists for it: it keeps the
// cursor it has instead of showing a stale slot.
bool RoutingResourceNpc(int32_t id) {
  static constexpr int32_t kIds[] = {41003, 41006, 41027, 42001, 42003, 42115, 42116};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

} // namespace

void InstallInputRouting() {
  MenuRoutingHooks &m = MenuRouting();
  m.keyDown = RouteKeyDown;
  m.keyUp = RouteKeyUp;
  m.keyPress = RouteKeyPress;
  m.mouseDown = RouteMouseDown;
  m.mouseUp = RouteMouseUp;
  m.mouseMove = RouteMouseMove;
  m.dblClick = RouteDblClick;
  m.commandCursorClick = HandleCommandCursorClick;

  CursorCommandHooks &c = CursorCommands();
  c.pickTargetClick = CursorPickTargetClick;
  c.cancelPick = CursorCancelPick;
  c.repeatLastCommand = CursorRepeatLastCommand;
  c.beginAdvancedWork = CursorBeginAdvancedWork;
  c.endTimedAction = CursorEndTimedAction;
  c.finishActionByShape = CursorFinishActionByShape;
  c.advancedWorkStarted = [] {
    if (zu_SceneCtrl) {
      zu_SceneCtrl->WorkStart = zu_NowTime;
      zu_SceneCtrl->WorkInProgress = 1;
    }
  };
  // The dragged object is tried before the widget the drag came from. True means the drop was
  // handled here; false leaves it to the caller.
  c.dropAbandonedDrag = [](TObject *dragged, Tzu_GrBasic *source, int32_t x, int32_t y) {
    if (auto *item = dynamic_cast<Tzu_GroundItem *>(dragged)) {
      item->Drop(0, x, y);
      return true;
    }
    if (auto *body = dynamic_cast<Tzu_Body *>(dragged)) {
      body->Drop(0, x, y);
      return true;
    }
    if (dynamic_cast<Tzu_TagButton *>(source) || dynamic_cast<Tzu_CommandButton *>(source)) {
      source->RightUp(0, x, y);
      return true;
    }
    return false;
  };
  c.worldObjectCursor = [](Tzu_Cursor &cursor, TObject *hover) {
    const auto *npc = dynamic_cast<const Tzu_NPC *>(hover);
    // Shape 0 is required, so a cursor already in another shape is left alone. The file is loaded
    // before slot 25 is shown, or the slot would still hold the previous NPC's cursor.
    if (npc && cursor.Shape == 0 && RoutingResourceNpc(npc->id)) {
      cursor.LoadNpcCursor(npc->id);
      cursor.SetShape(25);
    }
  };
}

} // namespace zu
