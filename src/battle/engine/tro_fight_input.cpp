// The field's own input: presses, pointer moves and releases on the battle
// field become command-bar choices, option picks, target clicks and moves,
// cancellation, and the dragging of command buttons.
#include <cstdlib>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "battle/battle_links.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

// Turns pointer events into changes of CurrentCommand, the hover cell and the command buttons'
// positions. A left click acts by the stage of the choice: on the cell, on an entry of the art
// list or on the pending command; any other button backs out of what was started. Moves keep
// PendingPath and the cell marks current for the next click. A button drag starts in
// StartButtonDrag, follows the moves and is saved on release.
bool OnCommandNeedingArea(uint8_t c) {
  return (c >= 2 && c <= 6) || c == 17 || c == 19 || c == 20 || (c >= 22 && c <= 25) || c == 27;
}

} // namespace

void TRO_Fight::HandleFieldClick(int32_t x, int32_t y, int32_t button) {
  MouseDown = 1;
  MouseButton = static_cast<uint8_t>(button);
  CommandState &cs = CurrentCommand;
  if (button == 0) {
    // The pointer is stored before the calls below because ClickTopStrip tests MouseX and MouseY
    // as well as its parameters.
    MouseX = x;
    MouseY = y;
    MarkActionRange(0, 0);
    ClickTopStrip(x, y);
    if (IsOwnGaugeFull()) {
      if (cs.ChoiceOpen == 0) {
        ActOnCell();
      } else if (cs.ChoiceStage == 2) {
        if (const int32_t option = ArtListEntryAt())
          RunChosenOption(static_cast<uint8_t>(option));
      } else if (cs.ChoiceStage == 1 && cs.PendingPath[0] != 0) {
        RunPendingCommand(1);
      }
    }
    // The hero battle selects heroes on the clicked cell and reads clicks
    // on its small map.
    if (WarKind == 19)
      HeroFieldLeftClick(x, y);
    return;
  }
  Human &own = Players[0];
  CenterViewOn(own.PosX, own.PosY);
  CancelAutoByRightClick();
  StopRepeat();
  // The drag places the button by MouseX and MouseY, which this branch does not set; they still
  // hold the last move or left click.
  StartButtonDrag(x, y);
  ReturnPendingItem();
  UpdateTargetFlags();
  MarkOccludingStructures();
  cs.RepeatReady = 0;
  if (OwnAimsGun() && own.GunTimer && own.GunTimer->Idle != 0) {
    ClearSkillAndAreaMarks();
    PrepareOwnAction(0, 0);
    MarkActionRange(2, 0);
    MarkActionRange(5, 0);
    own.GunAiming = 0;
  }
  if (WarKind == 19)
    HeroFieldRightClick();
}

void TRO_Fight::HandleFieldMouseMove(int32_t x, int32_t y) {
  CommandState &cs = CurrentCommand;
  if (x != MouseX || y != MouseY) {
    MouseX = x;
    MouseY = y;
    if (cs.ChoiceStage == 1)
      cs.PendingPath[0] = static_cast<uint8_t>(CommandButtonAt());
    // The marks are worked out anew only once the pointer is more than 15 pixels from the hover
    // point on either axis: from 400, x 415 does nothing and 416 does.
    if (std::abs(x - HoverPointX) > 15 || std::abs(y - HoverPointY) > 15) {
      MarkActionRange(0, 0);
      if (MouseCellY != LastHoverCellY || MouseCellX != LastHoverCellX) {
        LastHoverCellY = MouseCellY;
        LastHoverCellX = MouseCellX;
        const BattleCell &cell = Cell(MouseCellY, MouseCellX);
        // The hover point goes to a fixed spot of the new cell, not to the pointer, so the dead
        // zone belongs to the cell.
        HoverPointX = cell.BaseX + ViewX + 48;
        HoverPointY = cell.BaseY + ViewY + 16;
        if (OnCommandNeedingArea(cs.CurrentPath[0]))
          MarkActionRange(5, 0);
        UpdateTargetFlags();
        MarkPointerStructures();
      }
    }
  }
  if (DraggingButton && y < 500) {
    // The button's position lies 24 pixels left of and above the pointer: x 300 gives 276. From y
    // 500 down the screen it keeps its last place.
    TableStructure &e = Commands[DraggedEntry];
    e.ButtonX = x - 24;
    e.ButtonY = y - 24;
  }
}

void TRO_Fight::StartButtonDrag(int32_t x, int32_t y) {
  (void)x;
  const CommandState &cs = CurrentCommand;
  // A drag needs an open choice in stage 1 and a button under the pointer; entry 0 means none and
  // is not dragged.
  if (!cs.ChoiceOpen || cs.ChoiceStage != 1 || cs.PendingPath[0] == 0)
    return;
  DraggedEntry = static_cast<uint8_t>(CommandButtonAt());
  if (DraggedEntry == 0)
    return;
  DraggingButton = 1;
  if (y < 500) {
    TableStructure &e = Commands[DraggedEntry];
    e.ButtonX = MouseX - 24;
    e.ButtonY = MouseY - 24;
  }
}

void TRO_Fight::HandleFieldMouseUp() {
  MouseDown = 0;
  if (DraggingButton) {
    DraggingButton = 0;
    SaveCommandButtons();
  }
  if (WarKind != 5 && WarKind != 7 && WarKind != 11 && WarKind != 13 && WarKind != 15)
    RosterChanged = 1;
}

void TRO_Fight::ClickTopStrip(int32_t x, int32_t y) {
  if (JoinMode == 6 && MouseX >= 316 && MouseX <= 452 && MouseY >= 6 && MouseY <= 21) {
    SetOwnBattleState(33);
    SendStateNow = 1;
    CheckBattleOutcome();
  }
  const Human &own = Players[0];
  if (OwnBattleState != 0 && x >= 301 && x <= 499 && y >= 6 && y <= 21 &&
      (CurrentCommand.PendingPath[0] == 0 || own.Fallen)) {
    LeaveRequested = 1;
    CheckBattleOutcome();
  }
}

void TRO_Fight::SendHeroMapClick(int32_t dx, int32_t dy, int32_t group) {
  // The small map's bands from the top, each two zones wide.
  static constexpr struct {
    int32_t last, zone;
  } kBands[] = {{13, 23}, {25, 21}, {37, 19}, {50, 17}, {63, 15}, {75, 13},
                {87, 11}, {100, 9}, {113, 7}, {125, 5}, {137, 3}, {190, 1}};
  int32_t zone = 0;
  for (const auto &band : kBands)
    if (dy >= 1 && dy <= band.last) {
      zone = band.zone;
      break;
    }
  // The bands give the odd zone numbers; past dx 30 the even neighbour is meant, so dy 10 gives 23
  // at dx 20 and 24 at dx 40.
  if (dx > 30)
    ++zone;
  if (WarKind != 19 || !zu_Commute)
    return;
  // An item waiting for the small map (the teleport) goes first.
  HeroSendPendingItem();
  const Human &own = Players[0];
  std::string request("\xD1\x07", 2);
  PutI32LE(request, own.FighterId);
  PutU16LE(request, static_cast<uint16_t>(group));
  for (int32_t k = 0; k < 2; ++k) {
    PutU16LE(request, own.CellY);
    PutU16LE(request, own.CellX);
  }
  zu_Commute->QueueRequest(request);
  std::string pick("\xD1\x0E", 2);
  // Four numbers fall to each zone, as Random(4) gives 0 to 3: zone 24 sends a pick from 93 to 96.
  PutU8(pick, static_cast<uint8_t>(zone * 4 - Random(4)));
  zu_Commute->QueueRequest(pick);
}

bool TRO_Fight::CheckHeroSkillTarget(int32_t y, int32_t x) {
  // Without the hero screen nothing refuses.
  return HeroCheckSkillTarget(y, x);
}

void TRO_Fight::CancelAutoByRightClick() {
  const Human &own = Players[0];
  // The companion index is tested here because it picks the entry of Npcs below.
  if (own.Status[10] != 0 || !AutoMode || own.CompanionIndex < 0)
    return;
  if (Npcs[own.CompanionIndex].TypeId != 38179)
    return;
  AutoMode = 0;
  PrintSystemLine("自动功能取消", 0);
}

} // namespace zu
