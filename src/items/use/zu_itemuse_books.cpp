// Martial-art books, manuals, skill books and practice items used from the
// bag: the reader's art level, school and state of body and mind are checked
// before the use is sent, and a secret manual asks first.
#include <string>

#include "base/datetime.h"
#include "base/pstring.h"
#include "data/session/frame_clock.h"
#include "data/session/stage_session.h"
#include "data/tables/art_lookup.h"
#include "data/tables/zu_itemtable.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/item_battle_links.h"
#include "items/rules/zu_bookrules.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

std::string BookArtName(int32_t artId) { return ArtNameOr(artId, std::string()); }

int32_t BookArt(const TBagUse &u) { return u.record->u16(174); }

bool UsePracticeItem(TBagUse &u) {
  // Without a registered query the kind is -1, so the item is not claimed and the other book
  // checks get it.
  const int32_t kind = HasHudQuery("allocation kind") ? HudQueryOf("allocation kind", u.itemId) : -1;
  if (kind < 0)
    return false;
  const Tzu_Man *own = items::OwnMan();
  // Own role ids 71..400 end the use here without a line, and the inventory stays open.
  if (own && own->RoleId >= 71 && own->RoleId <= 400)
    return true;
  if (items::SceneNumber() == 1802) {
    u.Refuse("此处无法修练武功");
    return true;
  }
  // A cursor command in progress or a busy scene also claims the item silently, before the
  // allocation window can open over it.
  if ((zu_Cursor && zu_Cursor->CommandMode != 0) || (zu_SceneCtrl && zu_SceneCtrl->IsBusy()))
    return true;
  // The manual's or pill's points are spread in the allocation window.
  RunMenuAction("allocation window", kind);
  u.CloseInventory();
  return true;
}

bool IsVioletOilBook(int32_t id) {
  return InRanges(id, {{33550, 33552}, {33620, 33622}, {33727, 33728}, {33785, 33787}, {57901, 57950}});
}

void UseVioletOilBook(TBagUse &u) {
  const int32_t art = BookArt(u);
  const bool battle = items::InBattle();
  // The book-with-oil mark of an earlier question must not carry over.
  if (zu_OKCancelForm)
    zu_OKCancelForm->SubstituteFlag = 0;
  // Without the oil, or in battle, no question is asked. Outside battle the book is used directly,
  // with action 7, once BeginArtInsight accepts the art; in battle only the inventory closes.
  if (!zu_Role->CompareItemCount(28408, 0, 1) || battle) {
    if (!battle && zu_ItemForm && zu_ItemForm->BeginArtInsight(art)) {
      zu_Role->SendUseItem(7, u.index, 0);
      u.KeepPendingItem();
    }
    u.CloseInventory();
    return;
  }
  // The lambda holds its own copy of the use, because the caller's object is a local that may be
  // gone when the answer comes. The copy is taken before the generic use below can change `sent`.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "你身上有紫罗兰精油要使用它吗?",
                                [use = u](bool ok, int32_t) { RunItemAnswer("violet oil", ok, use); });
  UseItemByKind(u);
}

// Graded and school-lifelong books: the art's level, then the insight.
bool UseGradedBook(TBagUse &u) {
  const int32_t id = u.itemId;
  const bool graded = InRanges(id, {{33553, 33557}, {33624, 33635}, {33742, 33742}, {33788, 33813}, {57701, 57900}});
  const bool school = InRanges(id, {{33618, 33619}, {33782, 33784}, {57501, 57523}});
  // Neither group matched, so the id is left to the later checks; from here on the book is claimed
  // whatever happens.
  if (!graded && !school)
    return false;
  const int32_t art = BookArt(u);
  if (!items::OwnArtAtLevel(art, 1, 2))
    u.Refuse(BookArtName(art) + "等级不足");
  else if (items::OwnArtAtLevel(art, 200, 2))
    u.Refuse(BookArtName(art) + "等级超过200级");
  else if (zu_ItemForm && (graded ? zu_ItemForm->BeginPractice(2) : zu_ItemForm->BeginSchoolArtInsight(art))) {
    // Sent only when the insight or practice step returned true; the item is then kept for the
    // command menu. Graded books start practice kind 2, school books the insight of their own art.
    zu_Role->SendUseItem(7, u.index, 0);
    u.KeepPendingItem();
  }
  // Reached after a refusal as well, so the inventory closes in every case.
  u.CloseInventory();
  return true;
}

// The secret-manual names of the question, by index.
constexpr const char *kSecretManualNames[18] = {"天罡拳", "玄天剑", "穿云刺", "无影剑", "金刚拳", "追风剑",
                                                "断魂刀", "霸王拳", "灵蛇鞭", "伏魔棍", "破军枪", "烈阳掌",
                                                "寒冰掌", "伏虎拳", "降龙拳", "擒龙手", "游龙鞭", "碎星拳"};

// 33704 and 33705 name no art.
std::string SecretManualName(uint16_t id) {
  // Stays -1 when no branch matches, and the return then gives an empty name instead of reading
  // outside the table. 58670 gives 58670 - 58668 = 2, 穿云刺.
  int32_t index = -1;
  if (id == 33612 || id == 33613)
    index = 13;
  else if (id == 33614 || id == 33615)
    index = 14;
  else if (id == 33706 || id == 33707)
    index = 15;
  else if (id == 33708 || id == 33709)
    index = 16;
  else if (id == 33818 || id == 33819)
    index = 17;
  else if (id >= 57967 && id <= 57977)
    index = id - 57966;
  else if (id == 57978)
    index = 11;
  else if (id == 57979 || id == 57980)
    index = 12;
  else if (id >= 58668 && id <= 58678)
    index = id - 58668;
  return index < 0 ? std::string() : std::string(kSecretManualNames[index]);
}

bool IsSecretManual(int32_t id) {
  return InRanges(id, {{33612, 33615}, {33704, 33709}, {33818, 33819}, {57967, 57980}, {58668, 58678}});
}

bool UseSecretManual(TBagUse &u) {
  if (items::InBattle()) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  std::string full;
  // The string is both answer and flag: left empty it means there is room for another art,
  // otherwise it is the line to show.
  CheckSkillListFull(full);
  if (!full.empty()) {
    u.Refuse(full);
    return true;
  }
  // 0 means the manual cannot be read; any other value is the level named in the question.
  const int32_t level = ManualGrantedLevel(u.itemId);
  if (level == 0) {
    u.Refuse("条件不足,无法阅读");
    return true;
  }
  // A pending-manual value of the role is cleared here as the question is
  // asked; nothing sets or reads it, so it is left out.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(
        u.index, "「使用秘笈,将可获得" + SecretManualName(u.itemId) + "武功" + IntToStr(level) + "级，确定要使用吗？」",
        [](bool ok, int32_t tag) {
          if (zu_CommandForm)
            zu_CommandForm->OnSecretManualAnswered(ok, tag);
        });
  // This stands outside the callback, so it runs whatever the player answers; the answer itself
  // goes to OnSecretManualAnswered with the entry index as its tag.
  UseItemByKind(u);
  return true;
}

bool UseBasicArtsItem(TBagUse &u) {
  Tzu_Role &r = *zu_Role;
  // All fifteen places must be empty; the first art found refuses the item.
  for (int32_t slot = 0; slot <= 14; ++slot)
    if (r.EquippedArts[slot] != 0) {
      u.Refuse("已拥有基本武功，无法使用此物品");
      return true;
    }
  // The seven attributes together may reach 145; a sum of 146 is refused.
  const int32_t sum = r.ArmStrength + r.Courage + r.Insight + r.Fortune + r.Composure + r.Agility + r.Constitution;
  if (sum > 145) {
    u.Refuse("初始属性错误，不能使用");
    return true;
  }
  u.CloseInventory();
  UseItemByKind(u);
  return true;
}

// Manuals 56001..56999 and 57001..57499: the art's level, the event hours,
// then the practice.
bool UseManual(TBagUse &u) {
  const int32_t id = u.itemId;
  // Only ids 57001..57499 are bound to the hours; 56001..56999 skip that test and start practice
  // kind 0 instead of 1.
  const bool evening = id >= 57001 && id <= 57499;
  if (!evening && (id < 56001 || id > 56999))
    return false;
  const int32_t art = BookArt(u);
  if (!items::OwnArtAtLevel(art, 1, 2)) {
    u.Refuse(BookArtName(art) + "等级不足");
  } else if (items::OwnArtAtLevel(art, 200, 2)) {
    u.Refuse(BookArtName(art) + "等级超过200级");
  } else if (evening && [] {
               // Both ends count as event time: 20:00:00 is 72000 seconds and 22:00:00 is 79200,
               // so a use at 19:59:59 (71999) or 22:00:01 (79201) goes through. The clock is the
               // server's, not the player's.
               const TimeParts t = DecodeTime(ServerDateTime);
               const int32_t seconds = t.hour * 3600 + t.min * 60 + t.sec;
               return seconds >= 20 * 3600 && seconds <= 22 * 3600;
             }()) {
    u.Refuse("活动期间无法使用");
  } else if (zu_ItemForm && zu_ItemForm->BeginPractice(evening ? 1 : 0)) {
    u.SendUse(3);
    u.KeepPendingItem();
  }
  u.CloseInventory();
  return true;
}

// 0 marks an id that is no such book, which lets UseSkillBook pass it on.
int32_t FixedBookArt(uint16_t id) {
  switch (id) {
  case 58451:
    return 3809;
  case 58452:
    return 3879;
  case 57981:
    return 4247;
  case 58662:
    return 4021;
  case 58663:
    return 3827;
  case 58664:
    return 4019;
  case 58665:
    return 4018;
  case 58666:
    return 4010;
  case 58667:
    return 4020;
  default:
    return 0;
  }
}

bool UseSkillBook(TBagUse &u) {
  const int32_t art = FixedBookArt(u.itemId);
  if (art == 0)
    return false;
  if (items::InBattle()) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  // The string goes in as the art number, such as "3809" for item 58451, and comes back as the
  // refusal. CheckSkillBook has to empty it to let the book through; text left in it is shown to
  // the player.
  std::string text = IntToStr(art);
  CheckSkillBook(text);
  if (!text.empty()) {
    u.Refuse(text);
    return true;
  }
  u.SendUse(3);
  u.CloseInventory();
  return true;
}

bool UseSpecialSkillItem(TBagUse &u) {
  if (!((u.itemId >= 58652 && u.itemId <= 58661) || u.itemId == 58998))
    return false;
  std::string message;
  CheckSpecialSkillItem(u.itemId, message);
  // The item's own refusal goes first, then the limit: with 49 skills the item is sent, with 50 it
  // is refused. A refusal leaves the inventory open.
  if (!message.empty())
    u.Refuse(message);
  else if (zu_Role->SkillCount < 50) {
    u.SendUse(3);
    u.CloseInventory();
  } else
    u.Refuse("可以学习的特殊武功已经满了");
  return true;
}

bool UseBattleWeaponItem(TBagUse &u) {
  if (u.itemId < 58603 || u.itemId > 58635)
    return false;
  const ItemFightView fight = ItemFight();
  // The reverse of the other books: these items need a running fight.
  if (!fight.running) {
    u.Refuse("非战斗中,无法使用");
    return true;
  }
  // The bag's chain has tested this in PassesCommonChecks already; the test here also holds for a
  // caller that skips those checks.
  if (fight.clayFigureEffect != 0) {
    u.Refuse("绝学泥偶效用仍在");
    return true;
  }
  std::string text;
  BattleWeaponItemRefusal(u.itemId, text);
  if (!text.empty()) {
    u.Refuse(text);
    return true;
  }
  u.SendUse(3);
  // Set after the last refusal, so a refused item does not touch the fight's clay figure.
  SetFightClayFigure(u.itemId);
  return true;
}

// The self-castration manual: the art, the attributes and the hours, then
// the warning unless the flag is set already.
void UseCastrationManual(TBagUse &u) {
  const Tzu_Role &r = *zu_Role;
  // The first requirement that fails gives the line, and later ones are not tested. Without a
  // stage session the online time counts as 0 and is refused; 192001 is the lowest value that
  // passes.
  if (HasSkillAtLevel(3004, 0))
    u.Refuse("你已经会这本秘笈上的武功了");
  else if (r.Courage < 30)
    u.Refuse("胆识不足");
  else if (r.Insight < 40)
    u.Refuse("悟性不足");
  else if (r.Agility < 50)
    u.Refuse("机敏不足");
  else if (r.JianghuExp < 46000)
    u.Refuse("江湖历练不足");
  else if (r.AdvSkills[5].Level < 100)
    u.Refuse("基本内功不足");
  else if ((StageSession() ? StageSession()->roleTimeQuarters : 0) <= 192000)
    u.Refuse("上线时数不足");
  else if (r.SelfCastrated == 1)
    u.SendUse(3);
  else if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "欲练此功，必先自宫。确定要自宫吗？", [](bool ok, int32_t tag) {
      if (zu_CommandForm)
        zu_CommandForm->AnswerRunCommand3009(ok, tag);
    });
  // Closes after a refusal, a request and a question alike.
  u.CloseInventory();
}

} // namespace

bool UseBookItems(TBagUse &u) {
  // The helpers below use zu_Role without testing it, so this check has to stay in front of them.
  if (!zu_Role)
    return false;
  const int32_t id = u.itemId;
  // Asked first, so an id with an allocation kind is claimed here even if it also lies in one of
  // the ranges below.
  if (UsePracticeItem(u))
    return true;
  if (IsVioletOilBook(id)) {
    UseVioletOilBook(u);
    return true;
  }
  if (UseGradedBook(u))
    return true;
  if (id == 33542 || id == 33617 || id == 33781) {
    if (zu_ItemForm)
      zu_ItemForm->UseSchoolManualCopy(u.itemId);
    u.CloseInventory();
    return true;
  }
  if (IsSecretManual(id))
    return UseSecretManual(u);
  if (id == 28389)
    return UseBasicArtsItem(u);
  if (id == 58005) {
    UseCastrationManual(u);
    return true;
  }
  // The id ranges of these four do not overlap, so at most one claims the item; false from all of
  // them hands it back to UseItemFamilies.
  return UseManual(u) || UseSkillBook(u) || UseSpecialSkillItem(u) || UseBattleWeaponItem(u);
}

} // namespace zu
