// Message 184's shape changes and character states: self-castration (16),
// shape changes of characters (150) and children (181) into NPC looks, the
// quick point-spending state (170, 171), the learning points of a pill
// (172) and the bonus number above a fighter (173).
#include "dispatch/map/zu_message184_shapes.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "data/tables/zu_npctable.h"
#include "dispatch/stage_handlers.h"
#include "features/growth/kf_learning_state.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/use/zu_wrongguess.h"
#include "net/zu_payload.h"
#include "net/zu_payload_reader.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// In this scene a character whose look is reset to 0 gets the look below instead of losing its
// special look.
constexpr uint16_t kShapeGuessScene = 3345;
constexpr uint16_t kShapeGuessSceneLook = 10102;

int32_t ShapeOwnId() { return StageHandlers() ? StageHandlers()->ownRoleId : 0; }

// The changed flag is raised with every call, even when the look is the same as before.
void ShapeSetOwnLook(uint16_t look) {
  if (zu_CommandForm) {
    zu_CommandForm->ownLook = look;
    zu_CommandForm->ownLookChanged = 1;
  }
}

// Records are 6 bytes: role id and shape code. One byte left over after a record is the guess flag
// of that record, so only the last can have one: with 13 bytes the first record leaves 7 and has
// none, the second leaves 1 and reads it.
void ShapeChanges(const std::string &p) {
  TPayloadReader r(p);
  while (!r.Empty()) {
    const int32_t id = PayloadNonNegative(r.Int32(), "shape change role id");
    const uint16_t look = MapShapeCode(r.Word());
    const uint8_t guess = r.Left() == 1 ? r.Byte() : 0;
    if (id == ShapeOwnId() && guess == 1) {
      // The own wrong guess: its look waits for the cursor to run out.
      if (zu_Cursor) {
        zu_Cursor->LoadCursorSlot(103, "cursor\\cur40_02.ani");
        zu_Cursor->StartTimedCommand(5000, [](int32_t) { ShowWrongGuessLook(); });
      }
      // The timed command carries no look, so it is kept here until then. Returning skips no
      // record, because the flag was the payload's last byte.
      if (StageHandlers())
        StageHandlers()->wrongGuessLook = look;
      return;
    }
    // Done before the search for the character, so the command form learns the own look even when
    // no such character is found.
    if (id == ShapeOwnId())
      ShapeSetOwnLook(look);
    Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(id) : nullptr;
    if (!man)
      continue;
    if (look == 41107 || look == 41109 || look == 41111)
      man->BlinkTime = zu_NowTime;
    // Look 0 means back to normal: the flag set here is cleared again below, except in scene 3345,
    // where it stays on with look 10102.
    man->SpecialLook = 1;
    man->SpecialLookId = look;
    if (look == 0) {
      if (zu_SceneCtrl && zu_SceneCtrl->SceneNo == kShapeGuessScene)
        man->SpecialLookId = kShapeGuessSceneLook;
      else
        man->SpecialLook = 0;
    }
  }
}

// The same 6-byte records without a guess flag; each id is a role id, from which the child's id is
// derived.
void ChildShapeChanges(const std::string &p) {
  TPayloadReader r(p);
  while (!r.Empty()) {
    const int32_t id = r.Int32();
    const uint16_t look = MapShapeCode(r.Word());
    if (id == ShapeOwnId())
      ShapeSetOwnLook(look);
    if (!Rav_ChildManager)
      continue;
    // A role id too large to have a child id beside it has no child.
    const int32_t childId = ChildIdOf(id);
    TRav_ChildMan *child = childId != 0 ? Rav_ChildManager->GetChild(Rav_ChildManager->IndexOfId(childId)) : nullptr;
    if (!child)
      continue;
    // Look 0 takes the costume off.
    child->CostumeOn = look != 0 ? 1 : 0;
    child->CostumeFigure = look;
  }
}

void PillConsumed(const std::string &p) {
  const int32_t points = PayloadNonNegative(PayloadI32(p, 0), "pill points");
  // The message carries only the points; which pill it was comes from the item in use, and without
  // a command form that is 0, which matches no text.
  const uint16_t item = zu_CommandForm ? zu_CommandForm->itemInUse : 0;
  const char *name = item == 28165   ? "你的生生造化丹消了"
                     : item == 28201 ? "你的神佑丹消了"
                     : item == 63555 ? "你的特级神佑丹消了"
                                     : nullptr;
  // Another item in use has nothing to say.
  if (name && zu_MessageForm)
    zu_MessageForm->ShowText(std::string(name) + IntToStr(points) + "学点");
}

void BattleBonusNumber(const std::string &p) {
  const int32_t fighter = PayloadI32(p, 0);
  const uint16_t value = PayloadU16(p, 4);
  if (!RO)
    return;
  // There is a single bonus record, so a new number replaces the one shown and starts again from
  // step 0.
  RO->Bonus.fighterId = fighter;
  RO->Bonus.text = IntToStr(value);
  RO->Bonus.shown = 1;
  RO->Bonus.start = zu_NowTime;
  RO->Bonus.steps = 0;
}

} // namespace

// Turns a shape code from the server into a figure number. Codes 1 to 13 go through the small
// table (5 gives 6, 8 gives 128), 0 and 14 to 10000 stay as they are, and from 10001 up the code
// is an NPC whose figure is looked up. An NPC that is not found gives 0, which the callers treat
// as no special shape.
uint16_t MapShapeCode(uint16_t code) {
  static constexpr uint16_t kSmallLooks[14] = {0, 1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134};
  // These six codes share one look; 41087 is itself an NPC code and still goes through the lookup
  // below.
  if (code == 40022 || code == 41011 || code == 41012 || code == 41028 || code == 41038 || code == 41051)
    code = 41087;
  if (code < 10001)
    return code >= 1 && code <= 13 ? kSmallLooks[code] : code;
  int index = 0;
  if (!zu_NpcTable || !FindNpcIndex(code, index))
    return 0;
  if (index < 0 || index > 10000)
    throw ERangeError("NPC index past the table");
  if (!NpcRecordFigureHeld(index, "the shape is left off"))
    return 0;
  return zu_NpcTable->records.at(static_cast<std::size_t>(index)).figure();
}

// The note appears even when there is no command form to clear the flag on.
void EndQuickPointState() {
  if (zu_CommandForm)
    zu_CommandForm->quickPointSpending = 0;
  SystemNote("你的快速消点状态 已经结束了");
}

// The sub-handlers read their first field at offset 0, so p must come without its sub-code byte,
// unlike the payload of the table games.
bool HandleShapeMessage184(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 16:
    SystemNote("自宫成功");
    if (zu_Role)
      zu_Role->SelfCastrated = 1;
    return true;
  case 150:
    ShapeChanges(p);
    return true;
  case 181:
    ChildShapeChanges(p);
    return true;
  case 170:
    EndQuickPointState();
    return true;
  case 171:
    // The start time is kept even without a cursor; only the changed pointer and its command mode
    // depend on one.
    LearningState.quickLearnTimerStart = zu_NowTime;
    if (zu_Cursor) {
      zu_Cursor->SetShape(11);
      zu_Cursor->SetCommandMode(true);
    }
    return true;
  case 172:
    PillConsumed(p);
    return true;
  case 173:
    BattleBonusNumber(p);
    return true;
  default:
    return false;
  }
}

} // namespace zu
