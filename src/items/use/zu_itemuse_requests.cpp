// Items that store a quantity of the character or give it back after a
// question (study points, killing aura, full memory books, the doll cart),
// and the items consumed by one special request or by a use under a plain
// condition (ship, merchant, jade and portable-window items).
#include <string>

#include "base/le.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listwindow.h"
#include "items/inventory/tzu_itemform.h"
#include "items/rules/zu_battlechecks.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

using TItemAnswer = void (Tzu_ItemForm::*)(bool, int32_t);

// Handles items that swap a stored quantity after a question and items spent through a request or
// condition of their own. UseConversionItems checks the role's points or item counts, and the yes
// or no later arrives at a method of the inventory or command form. UseSpecialRequestItems tries
// the coded requests first, then the jades, then single ids and id groups. In both entry points
// true ends the use and false leaves the item to the caller. Data an answer needs travels as the
// dialog tag or is left in the command form before asking, because the TBagUse isn't captured.
void AskInventory(int32_t tag, const char *question, TItemAnswer answer) {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(tag, question, [answer](bool ok, int32_t t) {
    if (zu_ItemForm)
      (zu_ItemForm->*answer)(ok, t);
  });
}

bool OwnShapeIsMerchant() {
  const Tzu_Man *own = items::OwnMan();
  return own && items::IsMerchantFigure(own->GetShape());
}

// 0 stands for no own figure, so a comparison with another id has to rule out 0 separately.
int32_t OwnId() {
  const Tzu_Man *own = items::OwnMan();
  return own ? own->RoleId : 0;
}

// The stored study points and killing aura: check, then ask; the inventory
// closes in both cases.
bool UseStoredValueItem(TBagUse &u) {
  // The tests capture nothing, which lets them be stored as plain function pointers in a static
  // table.
  struct Row {
    uint16_t id;
    bool (*passes)(const Tzu_Role &);
    const char *refusal, *question;
    TItemAnswer answer;
  };
  static const char *const kStore = "确定现在要记忆学点吗？";
  static const char *const kTake = "确定现在要把学点取出？";
  // The limits come in pairs: 10000 + 55200 and 25000 + 40200 both make 65200, the figure that
  // 48026 and 58181 ask for. A change to one side of a pair needs the other adjusted.
  static const Row kRows[] = {
      {58264, [](const Tzu_Role &r) { return r.LearningPoints >= 10000; }, "学点为10000以上才能记忆", kStore,
       &Tzu_ItemForm::StoreStudyPoints10kAnswered},
      {58265, [](const Tzu_Role &r) { return r.LearningPoints <= 55200; }, "学点为55200以下才能记忆", kTake,
       &Tzu_ItemForm::TakeStudyPoints10kAnswered},
      {63523, [](const Tzu_Role &r) { return r.LearningPoints >= 25000; }, "学点为25000以上才能记忆", kStore,
       &Tzu_ItemForm::StoreStudyPoints25kAnswered},
      {63524, [](const Tzu_Role &r) { return r.LearningPoints <= 40200; }, "学点为40200以下才能记忆", kTake,
       &Tzu_ItemForm::TakeStudyPoints25kAnswered},
      {48026, [](const Tzu_Role &r) { return r.LearningPoints >= 65200; }, "学点为65200才能记忆", kStore,
       &Tzu_ItemForm::SwapStudyPointsAnswered},
      {58181, [](const Tzu_Role &r) { return r.LearningPoints >= 65200; }, "学点为65200才能记忆", kStore,
       &Tzu_ItemForm::SwapStudyPointsAnswered},
      {48027, [](const Tzu_Role &r) { return r.LearningPoints == 0; }, "学点为零才能使用", kTake,
       &Tzu_ItemForm::SwapStudyPointsAnswered},
      {58182, [](const Tzu_Role &r) { return r.LearningPoints == 0; }, "学点为零才能使用", kTake,
       &Tzu_ItemForm::SwapStudyPointsAnswered},
      {58399, [](const Tzu_Role &r) { return r.KillingAura >= 500000; }, "杀气需大于500000才能储存",
       "确定现在要储存杀气吗？", &Tzu_ItemForm::StoreKillAuraAnswered},
      {58400, [](const Tzu_Role &r) { return r.KillingAura <= 500000; }, "杀气需小于500000才能使用",
       "确定现在要把杀气取出？", &Tzu_ItemForm::TakeKillAuraAnswered},
  };
  for (const Row &row : kRows) {
    if (row.id != u.itemId)
      continue;
    // The test sees the points as they stand now, before the question; the bag index goes along as
    // the tag for the answer.
    if (row.passes(*zu_Role))
      AskInventory(u.index, row.question, row.answer);
    else
      u.Refuse(row.refusal);
    u.CloseInventory();
    return true;
  }
  return false;
}

// Eight (or four) full memory books and one empty book become a full one.
bool UseBookConversion(TBagUse &u) {
  // One flag picks the whole variant: 63553 needs eight of 58182, 63575 four of 63524, each with
  // its own texts.
  const bool big = u.itemId == 63553;
  if (!big && u.itemId != 63575)
    return false;
  if (!zu_Role->CompareItemCount(big ? 58182 : 63524, 0, big ? 8 : 4)) {
    u.Refuse(big ? "记忆天书(满)不足！" : "中记忆天书(满)不足！");
    return true;
  }
  // The tag below is a fixed 0, so the bag index is left in the command form instead, and before
  // the question is put.
  if (zu_CommandForm)
    zu_CommandForm->PendingEntryIndex = u.index;
  AskInventory(0,
               big ? "确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"
                   : "确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？",
               &Tzu_ItemForm::UseCommandItemAnswered);
  u.CloseInventory();
  return true;
}

bool UseDollCart(TBagUse &u) {
  // Exactly 20 dolls are enough. Too few gives a refusal, and the inventory closes either way.
  if (zu_Role->CountItem(40270) < 20) {
    u.Refuse("身上需有20只替身娃娃");
  } else {
    if (zu_CommandForm) {
      zu_CommandForm->UsedItemId = u.itemId;
      zu_CommandForm->UsedItemValue = u.value;
      zu_CommandForm->UsedItemQuality = u.quality;
      // The answer sends the pending item as request 158/82.
      zu_CommandForm->ItemAnswerValue1 = u.itemId;
      zu_CommandForm->ItemAnswerValue2 = u.value;
      zu_CommandForm->ItemAnswerByte = u.quality;
    }
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定要将替身娃娃集合为娃娃车吗?", [](bool ok, int32_t tag) {
        if (zu_CommandForm)
          zu_CommandForm->AnswerRequest158Sub82(ok, tag);
      });
  }
  u.CloseInventory();
  return true;
}

// The special item requests: a code byte, a zero byte and the quality.
int SpecialRequestCode(uint16_t id) {
  // The result doubles as a test: a code is 1 or more, and -1 tells the caller the id has no
  // special request.
  switch (id) {
  case 58011:
    return 1;
  case 48019:
    return 8;
  case 58425:
    return 9;
  case 63018:
    return 12;
  case 63020:
    return 13;
  case 63022:
    return 14;
  case 63021:
    return 15;
  case 63019:
    return 16;
  default:
    return -1;
  }
}

constexpr uint8_t kJadeFlag = 0;

bool UseJadeItem(TBagUse &u) {
  struct Jade {
    uint16_t id;
    const char *inForce, *before;
  };
  static const Jade kJades[] = {{48034, "七彩玄玉效用仍在", "使用七彩玄玉"},
                                {48037, "七彩玄玉效用仍在", "使用小七彩玄玉"},
                                {58636, "七彩玄玉效用仍在", "使用玄玉"},
                                {63064, "精致玄玉效用仍在", "使用精致玄玉"}};
  for (const Jade &j : kJades) {
    if (j.id != u.itemId)
      continue;
    // The stage controller's jade flag (set while a jade effect is in
    // force) is left out: no message is known to set it, so none counts as
    // running.
    if (kJadeFlag != 0) {
      u.Refuse(j.inForce);
      return true;
    }
    items::SystemLine(j.before);
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  return false;
}

} // namespace

// The role must exist before the helpers run, as they read it unchecked. Ids that match no row or
// case return false untouched.
bool UseConversionItems(TBagUse &u) {
  if (!zu_Role)
    return false;
  if (UseStoredValueItem(u) || UseBookConversion(u))
    return true;
  if (u.itemId == 58526)
    return UseDollCart(u);
  if (u.itemId == 48035) {
    if (OwnShapeIsMerchant()) {
      // The holder counts the conversion items and asks; the item is used
      // up by the yes, which comes after the holder is gone.
      RunItemUse("study point conversion", u);
      u.CloseInventory();
      return true;
    }
    u.Refuse("使用条件不符");
    UseItemByKind(u);
    return true;
  }
  return false;
}

bool UseSpecialRequestItems(TBagUse &u) {
  if (!zu_Role)
    return false;
  Tzu_Role &r = *zu_Role;
  const int32_t id = u.itemId;
  const bool battle = items::InBattle();
  // Sends code, zero byte and quality, so 48019 with quality 2 goes out as 08 00 02. The item is
  // then taken from the role's bag here, without waiting for a reply.
  if (const int code = SpecialRequestCode(u.itemId); code >= 0) {
    if (zu_MsgSender)
      zu_MsgSender->SendSpecialItemUse(std::string{static_cast<char>(code), '\0', static_cast<char>(u.quality)});
    r.RemoveItem(u.itemId, u.value, u.quality, 0);
    u.CloseInventory();
    return true;
  }
  if (UseJadeItem(u))
    return true;
  switch (id) {
  case 48009: {
    // Three things must hold together: the ship query answers for the own id, the role is on a
    // boat, and the own id is known.
    const bool captain = HudQueryOf("own ship sailing", OwnId()) != 0 && r.OnBoat != 0 && OwnId() != 0;
    if (captain) {
      std::string data;
      PutU16LE(data, u.itemId);
      PutU16LE(data, u.value);
      data += static_cast<char>(u.quality);
      if (zu_MsgSender)
        zu_MsgSender->SendCategory152Command(10, data);
    } else {
      u.Refuse("在船上是船长才能使用");
    }
    u.CloseInventory();
    return true;
  }
  case 48013:
  case 48014:
    // In a battle the item does nothing, shows no line and leaves the inventory open, but the use
    // still ends.
    if (!battle) {
      if (zu_MsgSender) {
        if (id == 48013)
          zu_MsgSender->SendItemCheck87Sub5();
        else
          zu_MsgSender->SendItemCheck87Sub6();
      }
      u.CloseInventory();
    }
    return true;
  case 58449:
    if (zu_MsgSender)
      zu_MsgSender->SendItemRequest64();
    u.CloseInventory();
    return true;
  case 58233:
  case 58494:
    // Both ids are swallowed here so that they don't reach any later handling.
    return true;
  case 58212:
    // The captain is recognised by OnBoat being equal to the own id. The test for non-zero
    // matters: ashore and without an own figure both would be 0 and compare equal.
    if (r.OnBoat != 0 && r.OnBoat == OwnId()) {
      if (battle)
        u.Refuse("战斗中不能使用");
      else if (HudQueryOf("ship panel ghost ship") != 0)
        u.Refuse("幽灵船不能修复");
      else
        u.SendUse(3);
    } else {
      u.Refuse("你不是船长，无法使用");
    }
    u.CloseInventory();
    return true;
  case 58414:
    // Returning false before anything is opened or sent leaves a battle use wholly to that road.
    if (battle)
      return false; // the generic road
    OpenListWindowForReply(255, 110, std::string());
    u.SendUse(3);
    u.CloseInventory();
    return true;
  case 58518:
  case 58519:
    if (battle) {
      u.Refuse("战斗中不能使用此物品");
      return true;
    }
    RunMenuAction(id == 58518 ? "vi body guard" : "vi express");
    u.SendUse(3);
    u.CloseInventory();
    return true;
  case 58593:
    // This item only reads the flag and doesn't set it, unlike 58641 below; using 58641 therefore
    // blocks this one as well.
    if (zu_Role->AlreadyInUse != 0)
      u.Refuse("已经在使用中...");
    else if (OwnShapeIsMerchant()) {
      u.SendUse(3);
      u.CloseInventory();
    } else
      u.Refuse("非商人不能用...");
    return true;
  case 58641:
    if (!OwnShapeIsMerchant())
      u.Refuse("此角色无法使用...");
    else if (zu_Role->AlreadyInUse != 0)
      u.Refuse("已经在使用中...");
    else {
      u.SendUse(3);
      // Set at once on the client, so a second click is refused without waiting for the server.
      // The inventory stays open here.
      zu_Role->AlreadyInUse = 1;
    }
    return true;
  case 48020:
    if (!battle) {
      u.SendUse(3);
      u.CloseInventory();
      return true;
    }
    // In a battle the result depends on the battle kind: true ends the use, false sends the item
    // on to the caller's next step.
    return RefuseUseByBattleKind(1);
  case 48017:
    // The same check serves both situations, with kind 2 in a battle and kind 0 outside one.
    return RefuseUseByBattleKind(battle ? 2 : 0);
  default:
    break;
  }
  if ((id >= 58638 && id <= 58640) || id == 58642 || id == 63023 || id == 63522 || id == 63533 || id == 63583 ||
      id == 63584) {
    // The reverse of 58593: here a merchant is turned away and other figures may use the item. The
    // inventory stays open in both cases.
    if (OwnShapeIsMerchant())
      u.Refuse("此角色无法使用...");
    else
      u.SendUse(3);
    return true;
  }
  if (id >= 63040 && id <= 63043) {
    if (battle)
      u.Refuse("战斗中不能使用此物品");
    else {
      u.SendUse(3);
      u.CloseInventory();
    }
    return true;
  }
  // These ids carry no condition at all; the use is sent even during a battle.
  if (id == 48040 || id == 48042 || id == 48043 || id == 58589 || id == 63561 || id == 63562) {
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  return false;
}

} // namespace zu
