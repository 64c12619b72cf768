// Items used on a place of the map rather than where they lie: the firework
// cursors and the fireworks at the mouse, the item cursors, planting, the
// campfire and roasting, the snowman and sand castle, the thrown festival
// items, and the festival items that send their request at once.
#include <string>

#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Claims the bag items that act on a spot of the map or send a festival request at once.
// UseCursorItems offers the item to the fireworks and the thrown items first, then picks by id.
// Most branches load a cursor picture, show its shape and arm a target pick, so the real action
// waits for a later click; others send their request straight away. A true result means the item
// is claimed, even when it was refused, and false leaves it to the caller. The helpers read
// zu_Role unchecked and rely on the null test in UseCursorItems.
void Flash() {
  if (!zu_MapCtrl)
    return;
  zu_MapCtrl->ShowStep = 70;
  zu_MapCtrl->ShowRunning = 1;
}

// Loads a cursor file into a slot and shows that shape.
void ShowCursorFile(int32_t slot, const char *file) {
  if (!zu_Cursor)
    return;
  // The slot is filled before its shape is selected, since several items share a slot with
  // different files: 51 serves both campfire items and 57 all thrown ones.
  zu_Cursor->LoadCursorSlot(slot, file);
  zu_Cursor->SetShape(slot);
}

// A null handler leaves the click to the cursor's own command for the shape on show, so the shape
// must be set to match the item.
void ArmPick(Tzu_Cursor::PickCallbackFn handler) {
  if (zu_Cursor)
    zu_Cursor->BeginTargetPick(std::move(handler));
}

// The byte alone tells the festival items apart: 40774 sends 1, 31062 sends 2, 40917 sends 3,
// 58110 sends 4 and 31080 sends 5.
void FestivalRequest(uint8_t dataByte) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(3, std::string(1, static_cast<char>(dataByte)));
}

bool Aboard() { return zu_Role->RidingCart != 0 || zu_Role->OnBoat != 0; }

// The own character's campfire among the placed map objects.
bool HasOwnCampfire() { return HudQueryOf("own campfire placed", zu_Role->RoleId) != 0; }

// A pumpkin (object kind 2) or peace tree (5) of the own character already
// placed. The server never places objects of these kinds on a map, so none
// is ever found.
bool HasOwnPlant(int32_t kind) { return HudQueryOf("own object placed", zu_Role->RoleId, kind) != 0; }

bool UseFireworkItems(TBagUse &u) {
  const int32_t id = u.itemId;
  const bool battle = items::InBattle();
  if ((id >= 37007 && id <= 37011) || (id >= 37013 && id <= 37015)) {
    // In a battle the item is claimed without a line, a request or closing the bag, so no later
    // road gets to use it.
    if (battle)
      return true;
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(44, "cursor\\cur46_01.ani");
      // The click comes after this call has ended, so id, value and quality are left on the cursor
      // for it.
      zu_Cursor->CarriedItemId = u.itemId;
      zu_Cursor->CarriedValue = u.value;
      zu_Cursor->CarriedQuality = u.quality;
      zu_Cursor->Reset();
      zu_Cursor->SetShape(44);
      zu_Cursor->ItemCursorOn = 1;
      // The next click on the map launches it (the cursor's command of
      // shape 44).
      zu_Cursor->BeginTargetPick(nullptr);
    }
    u.CloseInventory();
    return true;
  }
  if (id == 37012) {
    if (battle)
      return true;
    // The answer is passed on with its ok flag, so FireworkTextEntered must handle a cancelled
    // dialog too.
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入烟火要产生的字(最多8个字)", [](bool ok, const std::string &text) {
        if (zu_CommandForm)
          zu_CommandForm->FireworkTextEntered(ok, text);
      });
    u.CloseInventory();
    return true;
  }
  if (id == 37130 || id == 58422 || id == 58643) {
    if (zu_MapCtrl)
      zu_MapCtrl->StartFireworks(WorldMouseX(), WorldMouseY(), 2, 2);
    Flash();
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  return false;
}

bool UsePlantingItem(TBagUse &u) {
  const bool pumpkin = u.itemId == 44232;
  // Level 5 is the lowest that passes. The tests form one chain, so only the first failing one
  // shows its line, and the bag closes either way.
  if (zu_Role->LifeSkills[8].Level <= 4)
    u.Refuse("农夫技能等级必须5级以上");
  else if (zu_Role->GetOrgId() == 0)
    u.Refuse("你不是组织成员");
  else if (HasOwnPlant(pumpkin ? 2 : 5))
    u.Refuse(pumpkin ? "只能同时种一株南瓜" : "只能同时种一颗和平树");
  else {
    ShowCursorFile(54, "cursor\\Cur44_01.ani");
    // The flag is captured by value because the handler runs at a later click and must not lean on
    // u.
    ArmPick([pumpkin] {
      if (!zu_CommandForm)
        return;
      if (pumpkin)
        zu_CommandForm->PumpkinSpotPicked();
      else
        zu_CommandForm->TreeSpotPicked();
    });
    // The spot handlers pass no item id, so the form keeps it here until the click.
    if (zu_CommandForm)
      zu_CommandForm->UsedItemId = u.itemId;
  }
  u.CloseInventory();
  return true;
}

bool UseCampfireItem(TBagUse &u) {
  // This refusal and the next return before CloseInventory, while the one for an existing campfire
  // still closes the bag.
  if (items::SceneKind() != 0) {
    u.Refuse("此地不能生火");
    return true;
  }
  if (Aboard()) {
    u.Refuse("目前状态无法生火");
    return true;
  }
  if (u.itemId == 45028) {
    if (HasOwnCampfire()) {
      u.Refuse("你已经有一个营火堆");
    } else {
      items::SystemLine("找个好地方，起个火烤肉去罗");
      ShowCursorFile(51, "cursor\\Cur56_02.ani");
      ArmPick([] {
        if (zu_CommandForm)
          zu_CommandForm->CampfireSpotPicked();
      });
    }
  } else {
    items::SystemLine("放置营火堆上即可烤肉");
    // Slot 52 is only loaded here; the shape shown is 51.
    if (zu_Cursor)
      zu_Cursor->LoadCursorSlot(52, "cursor\\Cur58_02.ani");
    ShowCursorFile(51, "cursor\\Cur57_02.ani");
    ArmPick([] {
      if (zu_CommandForm)
        zu_CommandForm->RoastSpotPicked();
    });
  }
  u.CloseInventory();
  return true;
}

bool UsePlacedFestivalItem(TBagUse &u) {
  const bool snowman = u.itemId == 58106;
  if (zu_Role->GetOrgId() == 0)
    u.Refuse("你不是组织成员");
  else if (items::SceneKind() != 0)
    u.Refuse(snowman ? "此地不能堆雪人" : "此地不能堆沙堡");
  else {
    // Both items use the same picture and a null handler, so the slot number, 59 or 102, is what
    // tells them apart at the click.
    ShowCursorFile(snowman ? 59 : 102, "cursor\\Cur61_02.ani");
    ArmPick(nullptr);
  }
  u.CloseInventory();
  return true;
}

bool UseThrownItem(TBagUse &u) {
  struct Thrown {
    uint16_t id;
    // Ordered by busy reason less one: reason 1 is riding, 2 the carriage, 3 sailing and 4 any
    // other state.
    const char *lines[4];
    const char *cursor;
  };
  static const Thrown kThrown[] = {
      {58107,
       {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"},
       "cursor\\cur60_02.ani"},
      {58109, {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"}, "cursor\\cur63_02.ani"},
      {58465, {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"}, "cursor\\cur68_02.ani"},
  };
  for (const Thrown &t : kThrown) {
    if (t.id != u.itemId)
      continue;
    // Without the item form the reason counts as 0, and any value outside 1 to 4 lets the throw go
    // ahead.
    const uint8_t reason = zu_ItemForm ? zu_ItemForm->GetBusyReason(1) : 0;
    if (reason >= 1 && reason <= 4) {
      u.Refuse(t.lines[reason - 1]);
    } else {
      ShowCursorFile(57, t.cursor);
      ArmPick(nullptr);
    }
    u.CloseInventory();
    return true;
  }
  return false;
}

} // namespace

bool UseCursorItems(TBagUse &u) {
  if (!zu_Role)
    return false;
  const int32_t id = u.itemId;
  if (UseFireworkItems(u) || UseThrownItem(u))
    return true;
  switch (id) {
  case 37380:
    ShowCursorFile(71, "cursor\\cur24_02.ani");
    if (zu_Cursor)
      zu_Cursor->CarriedItemId = zu_Cursor->CommandItem = u.itemId;
    ArmPick(nullptr);
    u.CloseInventory();
    return true;
  case 40992:
  case 58215:
    ShowCursorFile(56, "cursor\\Cur59_02.ani");
    // No pick is armed for these two; the flag alone marks the item cursor as on.
    if (zu_Cursor)
      zu_Cursor->ItemCursorOn = 1;
    u.CloseInventory();
    return true;
  case 31062:
  case 31080:
  case 40774:
    FestivalRequest(id == 31062 ? 2 : id == 31080 ? 5 : 1);
    u.CloseInventory();
    Flash();
    return true;
  case 40917:
    FestivalRequest(3);
    items::SystemLine("祝端午节愉快...");
    Flash();
    u.CloseInventory();
    return true;
  case 44232:
  case 44234:
    return UsePlantingItem(u);
  case 45028:
  case 45029:
    return UseCampfireItem(u);
  case 58106:
  case 63012:
    return UsePlacedFestivalItem(u);
  case 58590:
    ShowCursorFile(70, "cursor\\cur62_02.ani");
    if (zu_Cursor)
      zu_Cursor->CarriedItemId = zu_Cursor->CommandItem = 58590;
    ArmPick(nullptr);
    u.CloseInventory();
    return true;
  case 58108:
    if (zu_TextInputForm) {
      if (zu_TextInputForm->Editor)
        zu_TextInputForm->Editor->SetMaxLength(32);
      zu_TextInputForm->AskText("请输入你的许愿语", [](bool ok, const std::string &text) {
        if (zu_CommandForm)
          zu_CommandForm->WishTextEntered(ok, text);
      });
    }
    u.CloseInventory();
    return true;
  case 58110:
    FestivalRequest(4);
    u.CloseInventory();
    Flash();
    return true;
  case 58464:
    u.CloseInventory();
    // The flag is set before the start call, so it already holds when the mini game begins.
    if (zu_CommandForm)
      zu_CommandForm->MiniGameFlag = 1;
    if (zu_SceneCtrl)
      zu_SceneCtrl->StartMiniGame(50);
    return true;
  default:
    return false;
  }
}

} // namespace zu
