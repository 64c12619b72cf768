// The game's side of the cursor's command modes: what a pick does with the
// shape it shows when it is clicked or cancelled, the repetition of the last
// command, and the advanced work and practice steps that the server's answers
// and the scene's update drive. The toolkit's cursor (gui/manager/tzu_cursor.cpp)
// calls these through its command hooks.
#include "shell/input/input_routing.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/rect.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

TPoint CursorMouseOnMap() {
  TPoint p{};
  if (zu_MenuHandler)
    p = {zu_MenuHandler->MouseX, zu_MenuHandler->MouseY};
  if (zu_MapCtrl) {
    p.X += zu_MapCtrl->ViewX;
    p.Y += zu_MapCtrl->ViewY;
  }
  return p;
}

TObject *CursorHoverObject() { return zu_MenuHandler ? zu_MenuHandler->Hover : nullptr; }

// The command of shape 44: the command menu launches the carried firework
// with its three values.
void CursorRunFirework(Tzu_Cursor &c);
void CursorEndOfWorkTail(Tzu_Cursor &c);

} // namespace

void CursorPickTargetClick(Tzu_Cursor &c) {
  if (c.PickCallback) {
    Tzu_Cursor::PickCallbackFn callback = c.PickCallback; // it may arm a new pick
    callback();
  }
  c.StoreLastCommandShape(c.Shape);
  auto resetShape = [&c] {
    c.SetShape(0);
    c.LastCommandShape = 0;
  };
  const TPoint map = CursorMouseOnMap();
  TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  const auto placedClick = [hover] {
    const auto &hook = GuiHooks().placedObjectClick;
    return hook && hook(hover);
  };
  switch (c.Shape) {
  case 22:
    placedClick();
    break;
  case 44:
    resetShape();
    CursorRunFirework(c);
    break;
  case 46:
    resetShape();
    if (c.IsInSafeArea(map.X, map.Y)) {
      SystemNote("安全区域不能炮击");
    } else if (const auto &fire = GuiHooks().fireShipGun) {
      fire(map.X, map.Y);
    }
    if (const auto &endLoading = GuiHooks().endShipGunLoading)
      endLoading();
    break;
  case 52: {
    resetShape();
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    const int64_t dx = own ? map.X - own->GetX() : 1000, dy = own ? map.Y - own->GetY() : 1000;
    if (dx * dx + dy * dy > 100 * 100)
      SystemNote("距离太远");
    else if (const auto &use = GuiHooks().campfireToolUse)
      use(hover);
    break;
  }
  case 56:
  case 58:
  case 63:
    // A placed object under the mouse takes the click; shape 63 then ends
    // with it, and otherwise stays for the window manager.
    if (placedClick() || c.Shape != 63)
      resetShape();
    break;
  case 57:
    if (TicksBetween(c.LastThrowTime, zu_NowTime) > 1000) {
      if (const auto &prepare = GuiHooks().prepareThrow)
        prepare();
      std::string data;
      PutU16LE(data, static_cast<uint16_t>(map.X));
      PutU16LE(data, static_cast<uint16_t>(map.Y));
      if (zu_MsgSender)
        zu_MsgSender->SendCategory152Command(160, data);
      resetShape();
      c.LastThrowTime = zu_NowTime;
    }
    break;
  case 59:
  case 102:
    // A hovered placed object takes the click; else the command menu places
    // the own snowman (59) or sand castle (102).
    if (!placedClick())
      if (const auto &place = GuiHooks().commandPlacingStep)
        place(c.Shape);
    resetShape();
    return;
  case 61:
    c.LoadCursorSlot(61, "cursor\\Cur25_02.ani");
    c.SetShape(61);
    c.PickArmed = 1;
    return;
  case 64:
    c.Reset();
    if (const auto &clear = GuiHooks().clearGatheringPending)
      clear();
    break;
  case 70:
  case 71: {
    auto *man = dynamic_cast<Tzu_Man *>(CursorHoverObject());
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    if (man && man != own) {
      const int32_t action = c.Shape == 70 ? 11 : 18;
      resetShape();
      if (c.ShortcutSlot != 255 && zu_Role)
        zu_Role->ClearShortcutSlot(c.ShortcutSlot);
      UseItemOnPlayer(*man, action, Tzu_Role::KindOfItem(c.CommandItem));
      return;
    }
    resetShape();
    break;
  }
  case 101:
    c.LoadCursorSlot(101, "cursor\\Cur24_02.ani");
    c.SetShape(101);
    c.PickArmed = 1;
    return;
  default:
    break;
  }
  // The common end, judged by the shape after the action.
  if (c.Shape != 22 && c.Shape != 24 && c.Shape != 63 && zu_Role)
    zu_Role->WorkPhase = 0;
  if (c.Shape != 22 && c.Shape != 63) {
    c.SetShape(0);
    if (zu_Role)
      zu_Role->RefreshShortcutSlot(c.ShortcutSlot);
  }
  // A command picked from a list is not repeated.
  if (Rav_Form && Rav_Form->SelectedValue != 0)
    c.LastCommandShape = 0;
}

namespace {

void CursorRunFirework(Tzu_Cursor &c) {
  c.ItemCursorOn = 0;
  if (zu_CommandForm)
    zu_CommandForm->LaunchFirework(c.CarriedItemId, c.CarriedValue, c.CarriedQuality);
}

} // namespace

void CursorCancelPick(Tzu_Cursor &c) {
  c.StoreLastCommandShape(c.Shape);
  if (c.ShortcutSlot != 255 && zu_Role)
    zu_Role->RefreshShortcutSlot(c.ShortcutSlot);
  switch (c.Shape) {
  case 20:
  case 21:
    if (zu_Role)
      zu_Role->CancelWorkCursor();
    break;
  case 23:
  case 24:
    if (zu_Role)
      zu_Role->CancelItemTargetCursor();
    break;
  case 6:
    if (const auto &show = GuiHooks().showBoardingInvitation)
      show();
    break;
  case 44:
    c.LastCommandShape = 0;
    CursorRunFirework(c);
    break;
  case 46:
    c.LastCommandShape = 0;
    if (const auto &endLoading = GuiHooks().endShipGunLoading)
      endLoading();
    break;
  case 50:
    // Giving up the pick of a combined art's partner asks again whom to
    // invite.
    if (GuiHooks().artPartnerPickCancelled)
      GuiHooks().artPartnerPickCancelled();
    break;
  case 61:
    c.LastCommandShape = 0;
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(11, "");
    break;
  case 64:
    c.LastCommandShape = 0;
    if (const auto &clear = GuiHooks().clearGatheringPending)
      clear();
    break;
  case 101:
    c.LastCommandShape = 0;
    break;
  default:
    break;
  }
  c.SetShape(0);
  if (zu_Role)
    zu_Role->WorkPhase = 0;
  // A command picked from a list is not repeated.
  if (Rav_Form && Rav_Form->SelectedValue != 0)
    c.LastCommandShape = 0;
}

void CursorRepeatLastCommand(Tzu_Cursor &c) {
  if (c.LastCommandShape == 0)
    return;
  c.SetShape(c.LastCommandShape);
  c.PickArmed = 1; // with the previous callback
  // The repeated command takes the item afresh: the item fields of the slot
  // it came from are cleared (slots 0..7 are the page shown; 255 is none).
  if (c.ShortcutSlot <= 7 && zu_Role) {
    TShortcutSlot &slot = zu_Role->Shortcut[c.ShortcutSlot];
    slot.ItemId = 0;
    slot.Value = 0;
    slot.Extra = 0;
  }
  if (c.LastCommandShape == 20)
    if (const auto &setActive = GuiHooks().setGatheringActive)
      setActive(true);
  if (c.LastCommandShape != 63 && zu_Role)
    zu_Role->SelectWorkTool(zu_Role->WorkToolType);
}

bool CursorBeginAdvancedWork(Tzu_Cursor &c, bool start) {
  if (zu_SceneCtrl)
    zu_SceneCtrl->WorkStart = zu_NowTime;
  const bool energy = Tmox_HighLevelSkill::HasWorkEnergy();
  bool toolInBag = false;
  if (energy && zu_Role) {
    // Finding the tool in hand also takes over its bag values.
    uint16_t value = 0;
    uint8_t quality = 0;
    toolInBag = Tmox_HighLevelSkill::FindToolInBag(static_cast<uint16_t>(zu_Role->WorkItemId), value, quality);
  }
  if (zu_Role && energy && (toolInBag || c.WorkKind == 4)) {
    if (!start) {
      zu_Role->SendWorkRequest(2);
      return true;
    }
    zu_Role->SendWorkRequest(1);
    if (zu_SceneCtrl) {
      zu_SceneCtrl->WorkInProgress = 1;
      zu_SceneCtrl->WorkStart = zu_NowTime;
    }
    c.SetShape(22);
    c.WorkPhase = 1;
    return true;
  }
  if (zu_Role)
    zu_Role->SendWorkRequest(3);
  SystemNote(energy ? "取消做技能" : "(精力不足)无法工作");
  c.WorkPhase = 0;
  if (zu_Role)
    zu_Role->WorkPhase = 0;
  c.Reset();
  return false;
}

namespace {

void CursorEndOfWorkTail(Tzu_Cursor &c) {
  if (c.WorkPhase == 2) {
    CursorBeginAdvancedWork(c, false);
    return;
  }
  if (c.WorkPhase != 1 && c.Shape != 48) {
    if (zu_SceneCtrl)
      zu_SceneCtrl->WorkInProgress = 0;
    c.SetCommandMode(false);
    if (zu_SceneCtrl)
      zu_SceneCtrl->EndCurrentEffect();
  }
}

} // namespace

void CursorEndTimedAction(Tzu_Cursor &c, int32_t reason) {
  if (reason == 1 && OneOf(c.Shape, {47, 65, 67})) {
    SystemNote("黄金PK时间不能使用");
    c.Countdown = 0;
    c.PracticeKind = 0;
  }
  if (reason == 2)
    SystemNote("条件不符，使用失败");
  CursorEndOfWorkTail(c);
}

void CursorFinishActionByShape(Tzu_Cursor &c) {
  switch (c.Shape) {
  case 15:
    if (zu_MenuHandler && zu_ItemForm)
      zu_MenuHandler->QueueHide(zu_ItemForm);
    break;
  case 40:
  case 41:
  case 60:
  case 66: {
    const int32_t sub = c.Shape == 40 ? 11 : c.Shape == 41 ? 22 : c.Shape == 60 ? 7 : 5;
    if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(sub, 0, 0, "");
    break;
  }
  case 47:
  case 65:
  case 67:
    SystemNote(Tzu_Cursor::PracticeStageText(6));
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(6, "");
    c.Countdown = 0;
    c.PracticeKind = 0;
    break;
  case 63:
    // The advanced-skill work goes on for one more cycle while the energy
    // lasts; nothing else happens then.
    if (Tmox_HighLevelSkill::HasWorkEnergy()) {
      if (zu_SceneCtrl)
        zu_SceneCtrl->WorkStart = zu_NowTime;
      if (mox_HighLevelSkill && zu_Role)
        mox_HighLevelSkill->SendWorkStep(mox_HighLevelSkill->workKind, mox_HighLevelSkill->areaId,
                                         static_cast<uint16_t>(zu_Role->WorkItemId), zu_Role->WorkItemValue,
                                         zu_Role->WorkItemExtra);
      return;
    }
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->StopWorkWithHeldTool();
    c.SetShape(0);
    c.PickArmed = 0;
    if (zu_SceneCtrl)
      zu_SceneCtrl->WorkInProgress = 0;
    SystemNote("(精力不足)好..累..喔....");
    break;
  case 78:
    if (zu_CommandForm) {
      if (zu_MsgSender)
        zu_MsgSender->SendCategory148Command(3, zu_CommandForm->PendingCommandValue, 0, "");
      zu_CommandForm->PendingCommandValue = 0;
    }
    break;
  case 0:
  case 45:
    // The practice cursor's time is over: the practice window's last click
    // goes again (shape 0 only while no mini-game holds the cursor).
    if ((c.Shape == 45 || c.CommandKind != 1) && GuiHooks().repeatPractice)
      GuiHooks().repeatPractice();
    break;
  case 48:
    if (GuiHooks().craftActionEnded)
      GuiHooks().craftActionEnded();
    break;
  default:
    break;
  }
  CursorEndOfWorkTail(c);
}

} // namespace zu
