// The road of every bag item that no family claims: the effect items, the
// generic use by the kind byte and the closing step by the use kind.
#include "base/battle_clock.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "data/session/life_skill_state.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_effect.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_windows.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/inventory/zu_itemtips.h"
#include "items/item_battle_links.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

constexpr uint32_t kBookCommandPause = 5000;

bool InSparringZone(const ItemFightView &f) { return f.warKind == 12 && f.battleMap >= 9601 && f.battleMap <= 9603; }

// Contests in which the two battle elixirs may not be eaten, with their line.
// The shortcut bar keeps its own list, which lets kind 19 pass: the two
// differ on purpose.
const char *ElixirBarredLine(uint8_t warKind) {
  switch (warKind) {
  case 6:
  case 18:
    return "武林大会,无法食用此丹药";
  case 10:
    return "门派比武,无法食用此丹药";
  case 32:
    return "模拟比武,无法食用此丹药";
  case 11:
  case 13:
  case 14:
  case 15:
  case 19:
    return "名门之战,无法食用此丹药";
  default:
    return nullptr;
  }
}

// A timed pill whose timer runs is refused with its line: true then.
bool RefuseRunningPill(const TBagUse &u, const items::TimedPill &pill) {
  if (!zu_Role || !zu_Role->PillTimerRunning(pill.id))
    return false;
  u.Refuse(pill.stillWorking);
  return true;
}

// A pill of kinds 18 to 20 or 32 used in a battle: it becomes the pending
// battle item and leaves the bag at once. False when it was refused (the use
// then ends).
bool UseBattlePill(TBagUse &u) {
  const ItemFightView f = ItemFight();
  const uint16_t id = u.itemId;
  const uint8_t kind = u.record->kind();
  if (kind >= 18 && kind <= 20 && InSparringZone(f)) {
    u.Refuse("团体切磋模式不可使用");
    return false;
  }
  if (OneOf(id, 28165, 28176, 28201, 28275, 48025, 63555) || (id >= 28185 && id <= 28196) ||
      (id >= 28351 && id <= 28353)) {
    u.Refuse("战斗中不能使用此物品");
    u.CloseInventory();
    return false;
  }
  // A timed pill is not eaten again while its effect runs.
  if (const items::TimedPill *pill = items::FindTimedPill(id); pill && RefuseRunningPill(u, *pill))
    return false;
  if (id == 28252 || id == 28253) {
    if (id == 28252 && f.ownLife < 10000) {
      u.Refuse("你的血量太低了, 先治疗一下吧!");
      return false;
    }
    if (id == 28253 && zu_Role && zu_Role->Neili < zu_Role->NeiliMax / 2) {
      u.Refuse("你的内力太少了, 先补充一下吧!");
      return false;
    }
    if (const char *line = ElixirBarredLine(f.warKind)) {
      u.Refuse(line);
      return false;
    }
  }
  UseItemInFight(id, u.value, u.quality);
  if (zu_Role)
    zu_Role->RemoveItemAt(u.bag, u.index);
  u.CloseInventory();
  return true;
}

// An exchange voucher: the shared list window offers the goods it can be
// turned into; the chosen line is sent as the exchange request. A list that
// already shows stays as it is.
void ShowVoucherExchangeList(uint16_t voucher) {
  if (!Rav_Form || Rav_Form->Visible)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(250, 80, 263, 312);
  f.Background = "lote02";
  f.Title = "请选择兑换物品";
  f.LineColor = 2113;
  for (const std::string &line : ExchangeListLines(voucher))
    f.AddLine(line);
  f.OnChoose = [voucher](int32_t row) { ExchangeChosen(voucher, row); };
  f.ShowList(2);
  f.SetLineHeight(21);
}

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
    // The self-practice window takes the item as its source: the first
    // practice request carries it.
    RunMenuAction("drill wugon", u.itemId);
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

bool PassTimedPillRoad(uint16_t id, uint16_t value, uint8_t quality) {
  if (!zu_Role)
    return false;
  Tzu_Role &r = *zu_Role;
  if (id == 31142) {
    // Full for a day: the recovery tick leaves satiety and water alone.
    r.FeedingSuspended = 1;
    r.Satiety = 100;
    r.Hydration = 100;
  }
  if (OneOf(id, 28252, 28253, 28331)) {
    items::SystemLine("此物品只能在战斗中使用...");
    return false;
  }
  // Fast point removal and proficiency doubling: one state at a time; the
  // server's end messages clear them.
  if (OneOf(id, 28165, 28201, 63555)) {
    if (zu_CommandForm && zu_CommandForm->quickPointSpending != 0) {
      items::SystemLine("药效尚未消除 无法使用此物品");
      return false;
    }
    if (r.LearningPoints < 1000) {
      items::SystemLine("学点不够 至少要1000点");
      return false;
    }
    if (zu_CommandForm) {
      zu_CommandForm->quickPointSpending = 1;
      zu_CommandForm->itemInUse = id;
    }
    RunMenuAction("quick point spending", id);
    items::SystemLine("你现在是快速消点状态 快去消点吧!");
  }
  if (OneOf(id, 28176, 48025, 28275) || (id >= 28185 && id <= 28196)) {
    if (LifeSkillState() && LifeSkillState()->doublingState != 0) {
      items::SystemLine("药效尚未消除 无法使用此物品");
      return false;
    }
    if (LifeSkillState())
      LifeSkillState()->doublingState = id == 28176 ? 1 : id == 48025 ? 2 : (id >= 28185 && id <= 28195) ? 3 : 4;
    items::SystemLine("你现在是熟练度加倍加成状态!");
  }
  if (id == 31128) {
    items::SystemLine("吃了法国面包 饱食度将维持一天");
    if (LifeSkillState())
      LifeSkillState()->hungerHold = 1;
  } else if (id == 31129) {
    items::SystemLine("喝了矿泉水 饮水度度将维持一天");
    if (LifeSkillState())
      LifeSkillState()->thirstHold = 1;
  } else if (id == 58258 && zu_MapCtrl) {
    zu_MapCtrl->ShowStep = 70;
    zu_MapCtrl->ShowRunning = 1;
  }
  if (const items::TimedPill *pill = items::FindTimedPill(id)) {
    if (r.PillTimerRunning(id)) {
      items::SystemLine(pill->stillWorking);
      return false;
    }
    // The timer starts as the pill is eaten.
    r.StartPillTimer(id, BattleNow(), pill->seconds);
    items::SystemLine(pill->started);
  }
  // The critical-hit and dodge pills run as timed effects 15 and 16; their
  // start lines are empty, so nothing is shown as they start.
  if ((id == 28322 || id == 28323) && LifeSkillState() &&
      !LifeSkillState()->StartTimedEffect(id == 28322 ? 15 : 16, id, value, quality, zu_NowTime))
    return false;
  // The innate-attribute pills stop at 100.
  struct Cap {
    uint16_t id;
    int32_t selector;
    const char *name;
  };
  static constexpr Cap kCaps[] = {{28324, 32, "悟性"}, {28325, 33, "福缘"}, {28326, 35, "机敏"}, {28327, 34, "定力"},
                                  {28328, 31, "胆识"}, {28329, 30, "臂力"}, {28330, 36, "根骨"}};
  for (const Cap &c : kCaps)
    if (c.id == id && r.CompareAttribute(c.selector, 0, 100)) {
      items::SystemLine(std::string(c.name) + "已达上限");
      return false;
    }
  if (id == 28343 && r.PkValue == 0) {
    items::SystemLine("使用条件不符");
    return false;
  }
  return true;
}

void UseItemByKind(TBagUse &u) {
  if (ItemIndexOf(u.itemId) == 0)
    return;
  const uint8_t kind = u.record->kind();
  const bool battle = items::InBattle();
  switch (kind) {
  case 6:
    // Hidden weapons act only in a battle, and not from a safe zone of the
    // headquarters war or of the group sparring.
    if (battle) {
      const ItemFightView f = ItemFight();
      if ((f.warKind == 5 || InSparringZone(f)) && f.ownRow > 89) {
        u.Refuse("安全区内无法使用暗器");
        return;
      }
      if (!OneOf(u.itemId, 16013, 16016, 16017, 16020, 16050, 16051)) {
        UseItemInFight(u.itemId, u.value, u.quality);
        u.CloseInventory();
      }
    }
    break;
  case 18:
  case 19:
  case 20:
  case 32:
    if (battle) {
      if (!UseBattlePill(u))
        return;
      break;
    }
    [[fallthrough]];
  case 21:
  case 22:
  case 23:
  case 24:
  case 27:
  case 33:
    if (!PassTimedPillRoad(u.itemId, u.value, u.quality))
      return;
    u.SendUse(3);
    break;
  case 38:
    // Summons act in a battle, except in the conferences and contests.
    if (battle && !OneOf(ItemFight().warKind, 6, 9, 18, 32)) {
      u.SendUse(3);
      CancelFightCommand();
      u.CloseInventory();
      NoteFightSummon(u.itemId);
    }
    break;
  case 25:
    if (zu_Cursor && zu_Role && TicksBetween(zu_Cursor->CommandModeTime, zu_NowTime) > kBookCommandPause)
      zu_Role->ReadBook(u.itemId, u.value, u.quality);
    break;
  case 30:
    if (CheckSpecialItemUse(u.itemId, u.value, u.quality))
      u.SendUse(3);
    if (battle && ((u.itemId >= 58027 && u.itemId <= 58031) || u.itemId == 58179)) {
      const ItemFightView f = ItemFight();
      if (!f.ownGaugeFull || f.itemUseLock != 0)
        return;
      if (u.itemId == 58179 && !items::HasFrostTalismanSkill()) {
        u.Refuse("资格不符,无法使用");
        return;
      }
      if (f.warKind == 5 && IsInBattleSafeZone()) {
        u.Refuse(u.itemId == 58179 ? "安全区内无法使用寒冰生死符" : "安全区内无法使用蛊雷");
        return;
      }
      UseItemInFight(u.itemId, u.value, u.quality);
      u.CloseInventory();
    }
    if (u.itemId == 58424) {
      // A firework at the mouse, with five further steps of the show.
      if (zu_MapCtrl) {
        zu_MapCtrl->StartFireworks(WorldMouseX(), WorldMouseY(), 2, 2);
        zu_MapCtrl->ShowStep = 70;
        zu_MapCtrl->ShowRunning = 1;
      }
      u.CloseInventory();
    }
    break;
  case 34:
    // The sowing tools start their work with the advanced skill's level;
    // the other advanced-skill tools do nothing here.
    if (u.itemId >= 16121 && u.itemId <= 16125) {
      if (!LifeSkillState() || LifeSkillState()->skillLevelFlag == 0) {
        u.Refuse("技能等级不足..");
        return;
      }
      LifeSkillState()->actionMode = 3;
      if (zu_Role && u.bag == 4) {
        TRoleItemEntry &e = zu_Role->Bags[4][u.index];
        e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 0x11);
      }
      if (zu_Role)
        zu_Role->BeginWorkCursor(u.itemId, u.value, u.quality);
      u.CloseInventory();
      LifeSkillState()->actionMode = 1;
    }
    break;
  case 35:
    // The little ghost is called into a battle, except in the conferences
    // and contests.
    if (u.itemId == 45030 && battle && !OneOf(ItemFight().warKind, 6, 9, 18, 32)) {
      CancelFightCommand();
      u.CloseInventory();
      items::SystemLine("小鬼己经被召唤");
      if (zu_MsgSender)
        zu_MsgSender->SendGhostPetCommand(44, std::string(), 0, 0);
    }
    break;
  case 44:
    if (u.itemId >= 54001 && u.itemId <= 54106) {
      u.Refuse("Q宝专用物品，请在Q宝页面使用");
      return;
    }
    RunMenuAction("card album");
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
    // The slot machine for the ticket; an open one is only shown again.
    if (Tzu_GrBasic *machine = HudWindowWidget("slot machine")) {
      machine->Visible = true;
      if (zu_MenuHandler)
        zu_MenuHandler->SetFormVisible(machine, true);
    } else {
      RunItemUse("slot machine", u);
    }
    break;
  case 4:
    ShowVoucherExchangeList(u.itemId);
    break;
  default:
    if (!u.sent)
      u.SendUse(3);
    break;
  }
}

} // namespace zu
