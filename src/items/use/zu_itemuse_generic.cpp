// The road of every bag item that no family claims: the effect items, the
// generic use by the kind byte and the closing step by the use kind.
#include "base/clock.h"
#include "gui/tzu_cursor.h"
#include "hud/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "shell/zu_effect.h"
#include "shell/zu_effecttable.h"
#include "shell/zu_itemtable.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

namespace {

constexpr uint32_t kBookCommandPause = 5000;

} // namespace

void UseEffectItem(TBagUse &u) {
  if (u.itemId == 63024) {
    const Tzu_Man *own = items::OwnMan();
    if (own && items::IsMerchantFigure(own->GetShape())) {
      u.Refuse("此角色无法使用...");
      return;
    }
  }
  const int32_t effectId = u.record->i32(468);
  const EffectRecord *rec = effectId != 0 && EffectTBManager ? EffectTBManager->FindEffect(effectId) : nullptr;
  if (!rec) {
    u.Refuse("效果添加失败");
    return;
  }
  EffectOperator0.Set(effectId, 0, 0, 0, 0, 0, rec);
  if (EffectManager && !EffectManager->CheckConditions(rec))
    return;
  const int32_t type = rec->effectKind();
  if (type == 12) {
    // TODO(TRav_DrillWugon): the self-practice window takes the item as its
    // source and opens its skill list in mode 0.
    u.CloseInventory();
    return;
  }
  if (type == 14 || type == 15) {
    TEffectOperator *running = EffectManager ? EffectManager->FindEffectOfKind(type) : nullptr;
    if (running) {
      std::string name = running->record ? running->record->name() : std::string();
      if (name.empty())
        name = "效果";
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(u.index, name + " 使用中" + "确定要使用吗?", [](bool ok, int32_t tag) {
          if (zu_ItemForm)
            zu_ItemForm->UseItemAnswered(ok, tag);
        });
    } else {
      u.SendUse(3);
    }
    return;
  }
  u.SendUse(3);
  u.CloseInventory();
}

void UseItemByKind(TBagUse &u) {
  if (ItemIndexOf(u.itemId) == 0)
    return;
  const uint8_t kind = u.record->kind();
  const bool battle = items::InBattle();
  switch (kind) {
  case 6:
    // Hidden weapons act only in a battle.
    // TODO(TRO_Fight): the safe-zone refusal "安全区内无法使用暗器" and the
    // pending battle item (TRO_Fight.UseShortcutItem).
    break;
  case 18:
  case 19:
  case 20:
  case 32:
    if (battle) {
      // TODO(TRO_Fight): the battle pills become the pending battle item.
      break;
    }
    [[fallthrough]];
  case 21:
  case 22:
  case 23:
  case 24:
  case 27:
  case 33:
    // TODO(UseTimedPill): the timed and state pills are checked first.
    u.SendUse(3);
    break;
  case 38:
    // TODO(TRO_Fight): in a battle whose kind is not 6, 9, 18 or 32 the use
    // is sent, the pending command dropped and the summon noted.
    break;
  case 25:
    if (zu_Cursor && TicksBetween(zu_Cursor->CommandModeTime, zu_NowTime) > kBookCommandPause) {
      // TODO(Tzu_Role.ReadBook): the book is read with its own conditions.
    }
    break;
  case 30:
    if (CheckSpecialItemUse(u.itemId, u.value, u.quality))
      u.SendUse(3);
    if (u.itemId == 58424) {
      // TODO(Tzu_MapCtrl.StartFireworks): a firework show at the mouse.
      u.CloseInventory();
    }
    // TODO(TRO_Fight): the battle throwing items 58027..58031 and 58179.
    break;
  case 34:
    if (u.itemId >= 16121 && u.itemId <= 16125) {
      // TODO(Tmox_HighLevelSkill): the advanced skill's level flag.
      u.Refuse("技能等级不足..");
      return;
    }
    // TODO(Tmox_HighLevelSkill, Tzu_Role.BeginWorkCursor): the advanced-skill
    // tools mark their entry and start the work cursor.
    break;
  case 35:
    // TODO(TRO_Fight): item 45030 in a battle calls the ghost pet.
    break;
  case 44:
    if (u.itemId >= 54001 && u.itemId <= 54106) {
      u.Refuse("Q宝专用物品，请在Q宝页面使用");
      return;
    }
    // TODO(TCard_System): the card-set collection window opens.
    break;
  default:
    break;
  }
  FinishItemUse(u);
}

void FinishItemUse(TBagUse &u) {
  if (u.record->u8(467) != 1)
    return;
  switch (u.record->i32(468)) {
  case 3:
    // TODO(TRav_Laba): the slot machine opens for the ticket.
    break;
  case 4:
    // TODO(TRav_Form): the service list window shows the voucher's exchange
    // list ("请选择兑换物品").
    break;
  default:
    if (!u.sent)
      u.SendUse(3);
    break;
  }
}

} // namespace zu
