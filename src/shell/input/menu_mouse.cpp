// The game's mouse routing, installed into the window manager: the stage,
// the scenes' own editors, the battle, the cursor's command modes and target
// picks, the widgets and, outside every window, the world.
#include "shell/input/input_routing.h"

#include <algorithm>
#include <initializer_list>

#include "base/clock.h"
#include "base/code_sets.h"
#include "battle/engine/tro_menu.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_hooks.h"
#include "gui/manager/cross_press_filter.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/windows/thob_mapform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/input.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "shell/input/input_context.h"
#include "shell/stage/zu_stage.h"
#include "world/children/trav_childman.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace input;

namespace {

constexpr int32_t kMouseRaceScene = 6457;

Tzu_GrBasic *MouseAsWidget(TObject *o) { return dynamic_cast<Tzu_GrBasic *>(o); }

bool MouseOnNoteForm(TObject *hover) {
  Tzu_GrBasic *w = MouseAsWidget(hover);
  return w && zu_NoteForm && zu_NoteForm->Contains(w);
}

// The work zones in which a tool in hand keeps working when pressed.
bool MouseToolFitsZone(int32_t zoneKind, int32_t tool) {
  switch (zoneKind) {
  case 1:
    return OneOf(tool, {45010, 45023, 45035, 45039, 45403, 45423});
  case 2:
    return OneOf(tool, {45001, 45002, 45018, 45033, 45037, 45405, 45425});
  case 3:
    return OneOf(tool, {45007, 45021, 45034, 45038, 45401, 45421});
  case 4:
    return OneOf(tool, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428});
  default:
    return false;
  }
}

Tzu_Man *MouseOwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

bool MouseSceneBusy() { return zu_SceneCtrl && zu_SceneCtrl->IsBusy(); }

// The game's own answer to a left click on a world object, where it has one.
bool MouseTakesWorldClick(TObject *object) {
  const auto &hook = GuiHooks().worldObjectClick;
  return hook && hook(object);
}

} // namespace

// ---- mouse down ----

void RouteMouseDown(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (!zu_StageCtrl || zu_StageCtrl->transferInProgress)
    return;
  if (zu_StageCtrl->currentStage == stNews) {
    zu_StageCtrl->LeaveStage();
    return;
  }
  if (mh.HoverStale)
    mh.RefreshHover();
  const int32_t kind = SceneKind();
  if (kind == 3) {
    // The mini-game host gets the press and hands presses on windows back
    // to LeftButtonDown.
    zu_SceneCtrl->MiniGameMouseDown(button, shift, x, y);
    return;
  }
  // A right press at the dice table takes a bet back.
  if (kind == 4 && button == mbRight) {
    zu_SceneCtrl->DiceMouseDown(button, shift, x, y);
    return;
  }
  // Any press in scene kind 10 also reaches the light preview.
  if (kind == 10 && GuiHooks().previewPress)
    GuiHooks().previewPress(button, x, y);
  if (mh.Popup && Rav_TextInputForm && mh.Popup == Rav_TextInputForm->DropDown) {
    mh.TextInputPopupClick(button, shift, x, y);
    return;
  }
  if (auto *pop = dynamic_cast<Tzu_PopForm *>(mh.Popup); pop && pop->TakesTextInputPresses()) {
    mh.TextInputPopupClick(button, shift, x, y);
    return;
  }
  bool stop = false;
  mh.ClosePopupOnPress(button, shift, x, y, stop);
  if (stop)
    return;
  // Only presses inside the modal window reach widgets while it is open; a
  // press on empty ground or a world object passes and is checked below.
  Tzu_GrBasic *hoverWidget = MouseAsWidget(mh.Hover);
  if (mh.ModalActive && mh.ModalForm && hoverWidget && !mh.ModalForm->Contains(hoverWidget))
    return;
  // While the sea zone is laid out, presses off its window go to the editor.
  if (kind == 12 && !hoverWidget && GuiHooks().seaZoneEditPress && GuiHooks().seaZoneEditPress(button, x, y))
    return;
  // In the headquarters and home layout modes presses off the windows place,
  // pick up, turn or delete pieces.
  if ((kind == 7 || kind == 9) && !hoverWidget && GuiHooks().buildingEditPress &&
      GuiHooks().buildingEditPress(button, x, y))
    return;
  // The battle talk panel gets the press; while it holds the window manager
  // modal the press ends there.
  if (RO_Handle) {
    RO_Handle->MouseDown(x, y, button);
    if (mh.ModalActive && RO_Menu && RO_Menu->Open)
      return;
  }
  Tzu_Cursor *cursor = zu_Cursor.get();
  // While the practice cursor runs, a press that no control takes stops the
  // practice.
  if (cursor && cursor->CommandMode && cursor->Shape == 45 && cursor->CommandKind != 1 && cursor->CommandKind != 2 &&
      GuiHooks().practiceWindowOpen && GuiHooks().practiceWindowOpen()) {
    if (!HandleCommandCursorClick(mh, button, shift, x, y) && GuiHooks().stopPractice)
      GuiHooks().stopPractice();
    return;
  }
  // While the crafting animation runs, a press on a window (the crafting
  // window's buttons and list) reaches it first.
  const bool craftWindowPress = cursor && cursor->Shape == 48 && hoverWidget && mh.WindowOf(hoverWidget);
  if (cursor && cursor->CommandMode && cursor->CommandKind != 3 && !craftWindowPress) {
    HandleCommandCursorClick(mh, button, shift, x, y);
    return;
  }
  if (zu_SceneCtrl && zu_SceneCtrl->WorkInProgress && cursor && cursor->WorkKind == 4) {
    if (zu_Role)
      zu_Role->WorkPhase = 3;
  }
  if (button == mbMiddle)
    return;
  if (cursor && cursor->PickArmed) {
    cursor->PickArmed = 0;
    if (button == mbLeft)
      cursor->PickTargetClick();
    else
      cursor->CancelPick();
    // Shape 63 ended on a placed map object or stays for the map.
    if (cursor->Shape != 63)
      return;
    cursor->SetShape(0);
  }
  // While the self-practice window is open it swallows presses outside it.
  if (GuiHooks().practiceSwallowsPress && GuiHooks().practiceSwallowsPress(mh.Hover))
    return;
  // While the cross-server seat window is open, presses elsewhere are ignored.
  if (CrossSeatPressFilter() && CrossSeatPressFilter()(mh.Hover))
    return;
  if (cursor && cursor->Shape == 22 && kind == 0 && !(zu_Role && zu_Role->busy) && cursor->CommandKind != 2) {
    Tzu_GrBasic *w = MouseAsWidget(mh.Hover);
    if (button == mbLeft && w && zu_ControlForm && zu_ControlForm->OwnsButton(w)) {
      w->LeftDown(shift, x, y);
      return;
    }
    if (MouseOnNoteForm(mh.Hover)) {
      if (button == mbLeft)
        w->DblClick();
      else
        w->RightDown(shift, x, y);
      return;
    }
    if (Tzu_Man *own = MouseOwnMan(); own && own->IsWalking())
      own->StopWalking();
    // The gathering zone's kind is where the character last set to work.
    const int32_t zoneKind = Dul_Work ? Dul_Work->GroundKind : 0;
    if (zu_Role && MouseToolFitsZone(zoneKind, zu_Role->WorkItemId))
      return;
    if (zu_Role)
      zu_Role->WorkPhase = 0;
    cursor->SetShape(0);
    if (zu_Role)
      zu_Role->RefreshShortcutSlot(cursor->ShortcutSlot);
    if (const auto &setActive = GuiHooks().setGatheringActive)
      setActive(false);
    if (Dul_Work)
      Dul_Work->StopWork();
    if (zu_Role)
      zu_Role->ContinueAutoWork(false);
    if (Rav_Form)
      Rav_Form->SelectedValue = 0;
    return;
  }
  // A press while the advanced-skill work runs ends it (a press on a placed
  // map object would go to that object; none are placed yet).
  if (kind == 0 && mox_HighLevelSkill && mox_HighLevelSkill->actionMode == 0) {
    mox_HighLevelSkill->StopWorkWithHeldTool();
    mox_HighLevelSkill->SetActionMode(1);
    if (cursor) {
      cursor->SetShape(0);
      cursor->PickArmed = 0;
    }
    if (zu_SceneCtrl)
      zu_SceneCtrl->WorkInProgress = 0;
    return;
  }
  if (button == mbLeft) {
    if (mh.ButtonFlags & 4)
      return;
    mh.FocusHovered();
    mh.ButtonFlags |= 3;
    if (mh.Focus) {
      mh.Focus->LeftDown(shift, x, y);
    } else if (!WorldLeftClick(mh, shift, x, y)) {
      return;
    }
  } else if (button == mbRight) {
    // Scene kinds 7, 9 and 12 had their editors' presses above.
    if (mh.ButtonFlags & 2)
      return;
    mh.ButtonFlags |= 4;
    if (Tzu_GrBasic *w = MouseAsWidget(mh.Hover)) {
      w->RightDown(shift, x, y);
    } else if (auto *horse = dynamic_cast<Tzu_Horse *>(mh.Hover)) {
      if (!MouseSceneBusy() && !mh.ModalActive)
        horse->OpenRenameWindow();
    } else if (auto *child = dynamic_cast<TRav_ChildMan *>(mh.Hover)) {
      child->OnClick();
    } else if (!mh.Hover) {
      if (cursor)
        cursor->RepeatLastCommand();
    } else if (GuiHooks().worldObjectRightClick && GuiHooks().worldObjectRightClick(mh.Hover)) {
      return;
    }
    // Right click pastes the clipboard into the chat line (only there).
    if (auto *editor = dynamic_cast<Tzu_Editor *>(mh.Hover)) {
      const std::string text = GetClipboardText();
      if (!text.empty() && editor == ChatLine()) {
        for (char c : text)
          editor->KeyPress(static_cast<uint8_t>(c));
        return;
      }
    }
  }
  // The final checks.
  // A press on the open world map closes it.
  // A click on the maze map view hides it.
  if (mh.ShowMapOpen && GuiHooks().showMapView) {
    Tzu_GrBasic *view = GuiHooks().showMapView();
    if (view && mh.Hover == view) {
      mh.ShowMapOpen = 0;
      mh.QueueHide(view);
      return;
    }
  }
  if (mh.WorldMapOpen && Dul_MapForm && (mh.Hover == Dul_MapForm.get() || (Hob_MapForm && mh.Hover == Hob_MapForm))) {
    mh.WorldMapOpen = 0;
    mh.QueueHide(Dul_MapForm.get());
    return;
  }
  // The shipyard takes every press while no window is modal; the windows
  // over it still get theirs.
  if (kind == 5 && !mh.ModalActive && GuiHooks().shipyardPress)
    GuiHooks().shipyardPress(x, y);
  // The light builder of scene kind 11 takes presses while no window is
  // modal.
  if (kind == 11 && !mh.ModalActive && !mh.Hover && GuiHooks().lightStagePress &&
      GuiHooks().lightStagePress(button, x, y))
    return;
  if (mh.Hover)
    return;
  if (InBattle()) {
    if (RO)
      RO->OnMouseDown(button, x, y);
    return;
  }
  if (kind == 4 && button == mbLeft) {
    zu_SceneCtrl->DiceMouseDown(button, shift, x, y);
    return;
  }
  // A right press on empty ground of the race map asks for the route point
  // while the route activity runs and its clicks are not blocked.
  if (button == mbRight && kind == 0 && zu_SceneCtrl && zu_SceneCtrl->SceneNo == kMouseRaceScene && zu_Role &&
      zu_Role->RouteRunning != 0 && zu_Role->RouteClickOff == 0 && zu_MsgSender)
    zu_MsgSender->SendRoutePointRequest();
}

bool WorldLeftClick(Tzu_MenuHandler &mh, TShiftState, int32_t x, int32_t y) {
  const int32_t kind = SceneKind();
  const int32_t coma = zu_Role ? zu_Role->Conditions[9] : 0;
  // A ground item or a body is picked up to drag, unless the character lies
  // in a coma (anywhere but scene kind 2).
  auto drag = [&](auto *thing) {
    if (coma > 30 && kind != 2)
      SystemNote("昏迷中......");
    else
      thing->StartDrag();
    return true;
  };
  if (auto *item = dynamic_cast<Tzu_GroundItem *>(mh.Hover))
    return drag(item);
  if (auto *body = dynamic_cast<Tzu_Body *>(mh.Hover))
    return drag(body);
  if (auto *npc = dynamic_cast<Tzu_NPC *>(mh.Hover); npc && !MouseSceneBusy()) {
    if (coma > 70 && kind != 2) {
      SystemNote("昏迷中......");
      return false;
    }
    // Some NPCs open a game window of their own (the cross-server contest
    // NPC), even while a modal window is open.
    if (MouseTakesWorldClick(npc))
      return true;
    if (!mh.ModalActive)
      npc->DoSelect();
    return true;
  }
  if (auto *car = dynamic_cast<Tzu_Car *>(mh.Hover)) {
    car->Talk();
    return true;
  }
  if (auto *horse = dynamic_cast<Tzu_Horse *>(mh.Hover); horse && !MouseSceneBusy()) {
    if (!mh.ModalActive)
      horse->ToggleRide();
    return true;
  }
  if (auto *man = dynamic_cast<Tzu_Man *>(mh.Hover)) {
    if (man != MouseOwnMan()) {
      // A shown hero-battle window or ship panel takes the target before
      // the control bar.
      if (zu_GameSet && zu_GameSet->ClickChoosesWhisper()) {
        const auto &takeTarget = GuiHooks().takeTalkTarget;
        if (!(takeTarget && takeTarget(man->RoleId)) && ControlBarVisible())
          zu_ControlForm->SetWhisperTarget(man->RoleId);
      }
    }
    // The own character riding in a changed shape (the third turn's shapes)
    // gets off the horse by a click on itself.
    if (man == MouseOwnMan() && zu_Role && zu_Role->ThirdTurnDone && SceneKind() == 0 && man->Riding) {
      const uint8_t shape = man->GetShape();
      if (((shape >= 20 && shape <= 25) || (shape >= 146 && shape <= 151)) && zu_MsgSender)
        zu_MsgSender->SendHorseMount(2);
    }
    return true;
  }
  if (auto *pet = dynamic_cast<Tty_Pet *>(mh.Hover)) {
    pet->Talk();
    return true;
  }
  // The game's own world objects (the festival lanterns, the ships, the
  // sea zone's forts, the carts) take their click; an NPC had its turn
  // above and, in a busy scene, walks.
  if (mh.Hover && !dynamic_cast<Tzu_NPC *>(mh.Hover) && MouseTakesWorldClick(mh.Hover))
    return true;
  // The headquarters' usable objects (TDul_NPCModule), the house's pieces
  // (TVEX_NPCModule) and the wishing lanterns are world objects of the game
  // and took their click above.
  if (mh.ModalActive)
    return true;
  return WalkClick(mh, x, y);
}

bool WalkClick(Tzu_MenuHandler &mh, int32_t x, int32_t y) {
  if (!zu_SceneCtrl || zu_SceneCtrl->BattlePending || zu_SceneCtrl->ChangePending)
    return true;
  if (TicksBetween(mh.LastWorldClick, zu_NowTime) < 250)
    return true;
  if ((zu_Role && zu_Role->busy) || !InWorld() || x < 0 || x >= 800 || y < 0 || y >= 600)
    return false;
  const int32_t kind = SceneKind();
  const bool squareOrDiamond = kind == 0 || kind == 1 || kind == 6 || kind == 8;
  if (squareOrDiamond && zu_Role) {
    const char *refusal = zu_Role->Conditions[3]        ? "麻痹中......"
                          : zu_Role->Conditions[6]      ? "封穴中......"
                          : zu_Role->Conditions[9] > 30 ? "昏迷中......"
                          : zu_Role->waitingAnswer      ? "稍待对方回应"
                                                        : nullptr;
    if (refusal) {
      SystemNote(refusal);
      return false;
    }
  }
  if (squareOrDiamond && zu_StageCtrl->walkLock)
    return false;
  int32_t mx = x + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int32_t my = y + (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  if (squareOrDiamond && (mx + my) % 2 != 0)
    ++mx;
  // A team member who does not lead follows its leader and cannot walk.
  if (const Tzu_Man *own = MouseOwnMan(); squareOrDiamond && own && own->Team && own->IsTeamLeader == 0)
    return false;
  switch (kind) {
  case 0: {
    if (zu_Role && zu_Role->WorkPhase == 5)
      return false;
    const Tzu_Man *own = MouseOwnMan();
    if (own && (own->Aboard != 0)) {
      // Off the deck a click on the sea steers the own ship there.
      if (const auto &aboard = GuiHooks().aboardShipClick)
        aboard(mx, my);
      return false;
    }
    if (zu_ManManager && zu_ManManager->LeapMode)
      zu_ManManager->LeapToClick(mx, my);
    else if (zu_ManManager)
      zu_ManManager->WalkToClick16(mx, my);
    break;
  }
  case 1:
    if (GuiHooks().plotClick && GuiHooks().plotClick(x + (zu_MapCtrl ? zu_MapCtrl->ViewX : 0), my))
      break;
    if (zu_ManManager)
      zu_ManManager->WalkToClick20(mx, my);
    break;
  case 6:
  case 8:
    if (zu_ManManager)
      zu_ManManager->WalkOnDiamondMap(mx, my);
    break;
  default:
    // Kinds 7, 9 and 12: their editors take the presses before the world.
    break;
  }
  return true;
}

bool HandleCommandCursorClick(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (zu_Cursor && zu_Cursor->Locked) {
    if (zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->OKButton)
      zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
    else if (Rav_OKCancelForm && Rav_OKCancelForm->Visible && Rav_OKCancelForm->OKButton)
      Rav_OKCancelForm->OKButton->LeftDown(0, 0, 0);
    return true;
  }
  Tzu_GrBasic *w = MouseAsWidget(mh.Hover);
  const bool talkerButton = w && zu_SelectTalkerForm &&
                            (w == zu_SelectTalkerForm->OKButton || w == zu_SelectTalkerForm->CancelButton ||
                             w == zu_SelectTalkerForm->ListButton);
  if (w && ((zu_ControlForm && zu_ControlForm->OwnsButton(w)) || talkerButton)) {
    w->LeftDown(shift, x, y);
    return true;
  }
  if (MouseOnNoteForm(mh.Hover)) {
    if (button == mbLeft)
      w->DblClick();
    else
      w->RightDown(shift, x, y);
    return true;
  }
  // The press ends the alchemy furnace's composing under its cursor.
  if (GuiHooks().interruptGoldStove && GuiHooks().interruptGoldStove()) {
    if (zu_Cursor)
      zu_Cursor->SetCommandMode(false);
    return true;
  }
  return false;
}

// ---- release, move, double click ----

void RouteMouseUp(Tzu_MenuHandler &mh, int32_t button, TShiftState shift, int32_t x, int32_t y) {
  if (!zu_StageCtrl)
    return;
  if (RO_Handle)
    RO_Handle->MouseUp(x, y, button);
  const int32_t kind = SceneKind();
  if (kind == 4) {
    zu_SceneCtrl->DiceMouseUp(button, shift, x, y);
    return;
  }
  if (kind == 3) {
    // A left press in a game reaches the windows through LeftButtonDown,
    // which marks the left button held (bits 0 and 1); its release ends
    // that here too. Left set, the flags outlived the game: the world's
    // moves went to the focus, hovers were not told and right presses
    // were refused until some later left release.
    if (button == mbRight)
      mh.ButtonFlags &= static_cast<uint8_t>(~4);
    else if (button == mbLeft)
      mh.ButtonFlags &= static_cast<uint8_t>(~3);
    zu_SceneCtrl->MiniGameMouseUp(button, shift, x, y);
    return;
  }
  // The shipyard and the sea-zone editor end their drags; the windows still
  // get the release.
  if (kind == 5 && GuiHooks().shipyardRelease)
    GuiHooks().shipyardRelease(x, y);
  if (kind == 12 && GuiHooks().seaZoneEditRelease)
    GuiHooks().seaZoneEditRelease();
  if ((kind == 7 || kind == 9) && GuiHooks().buildingEditRelease)
    GuiHooks().buildingEditRelease(button);
  if (kind == 11 && GuiHooks().lightStageRelease && GuiHooks().lightStageRelease(button, x, y))
    return;
  if (zu_Cursor && zu_Cursor->CommandMode) {
    if (button == mbLeft)
      mh.ButtonFlags &= static_cast<uint8_t>(~2);
    else if (button == mbRight)
      mh.ButtonFlags &= static_cast<uint8_t>(~4);
    return;
  }
  bool taken = false;
  if (button == mbRight) {
    const bool leftHeld = mh.ButtonFlags & 2;
    mh.ButtonFlags &= static_cast<uint8_t>(~4);
    if (!leftHeld) {
      if (mh.DragSource) {
        mh.DragSource->RightUp(shift, x, y);
        taken = true;
      } else if (mh.Focus) {
        mh.Focus->RightUp(shift, x, y);
        taken = true;
      }
    }
  } else if (button == mbLeft) {
    const bool rightHeld = mh.ButtonFlags & 4;
    mh.ButtonFlags &= static_cast<uint8_t>(~3);
    if (!rightHeld) {
      TObject *dragged = zu_Cursor ? zu_Cursor->DraggedObject : nullptr;
      if (auto *item = dynamic_cast<Tzu_GroundItem *>(dragged)) {
        item->Drop(shift, x, y);
        taken = true;
      } else if (auto *body = dynamic_cast<Tzu_Body *>(dragged)) {
        body->Drop(shift, x, y);
        taken = true;
      } else if (mh.DragSource) {
        mh.DragSource->LeftUp(shift, x, y);
        taken = true;
      } else if (mh.Focus) {
        mh.Focus->LeftUp(shift, x, y);
        taken = true;
      }
    }
  }
  if (!taken && !mh.Hover && InBattle() && kind == 2 && RO)
    RO->OnMouseUp(button, x, y);
}

void RouteMouseMove(Tzu_MenuHandler &mh, TShiftState shift, int32_t x, int32_t y) {
  const int32_t kind = SceneKind();
  // The building layers of scene kinds 6..9 follow the mouse (the
  // shipyard's move does nothing).
  if (kind >= 6 && kind <= 9 && GuiHooks().buildingMouseMove)
    GuiHooks().buildingMouseMove(x, y);
  if (kind == 12 && GuiHooks().seaZoneEditMove)
    GuiHooks().seaZoneEditMove(x, y);
  if (kind == 4) {
    zu_SceneCtrl->DiceMouseMove(shift, x, y);
    return;
  }
  if (kind == 11 && GuiHooks().lightStageMove)
    GuiHooks().lightStageMove(shift, x, y);
  if (kind == 3) {
    zu_SceneCtrl->MiniGameMouseMove(shift, x, y);
    return;
  }
  if (!zu_StageCtrl)
    return;
  if (mh.ButtonFlags & 1) {
    if (mh.Focus)
      mh.Focus->MouseMove(shift, x, y);
    return;
  }
  if (RO_Handle)
    RO_Handle->MouseMove(x, y);
  // Game windows whose controls change their cursor with the hovered
  // control (the clan battle's side buttons).
  if (GuiHooks().mouseMoved)
    GuiHooks().mouseMoved(mh.Hover);
  if (InBattle() && kind == 2 && RO)
    RO->OnMouseMove(x, y);
}

void RouteDblClick(Tzu_MenuHandler &mh) {
  if (!zu_StageCtrl)
    return;
  if (mh.ModalActive) {
    Tzu_GrBasic *w = MouseAsWidget(mh.Hover);
    if (w && mh.ModalForm && mh.ModalForm->Contains(w))
      w->DblClick();
    return;
  }
  if (mh.Focus)
    mh.Focus->DblClick();
  // A battle takes the double click as its own: on the own mercenary's cell
  // it opens the action-mode picker; nothing below applies during one.
  if (SceneKind() == 2 && InBattle()) {
    if (!mh.Hover && RO)
      RO->OnDoubleClick(mh.MouseX, mh.MouseY);
    return;
  }
  // The own mercenary follower opens the mercenary window.
  if (auto *car = dynamic_cast<Tzu_Car *>(mh.Hover); car && car->Category == 7 && car->Owner && car->Owner->IsOwn())
    car->OpenMercenaryCommand();
}

} // namespace zu
