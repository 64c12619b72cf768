// The items the server simply consumes once the client has checked what it
// can see: plain uses, uses that depend on the character's state, the keys
// and their chests, the guardian gods, the items with a request of their
// own, and the gates of the medicines that let an item go on to its family.
#include <array>
#include <string>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/item_battle_links.h"
#include "items/rules/zu_battlechecks.h"
#include "items/use/item_answers.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Decides what becomes of a directly consumed bag item: it is spent with a use request, refused
// with a line of text, turned into a question or window, or passed on. UsePlainItems runs four
// stages in a fixed order; the first to return true ends the use, and false from the last hands
// the item back to the caller. The stages share one TBagUse for the item and reach the role, the
// own figure and the stage session through globals. The order carries meaning: 63537 is screened
// for battle and team in the second stage and consumed in the third.
constexpr int32_t kArtCapacityAtStart = 16;

bool ItemusePlainInTeam() {
  const Tzu_Man *own = items::OwnMan();
  return own && own->Team != nullptr;
}

// Without a stage session the time counts as 0, so the items gated by online time are refused
// rather than let through.
int32_t OnlineTime() { return StageSession() ? StageSession()->roleTimeQuarters : 0; }

// With no dialog form the question is dropped without a word and the answer never runs; callers
// still end the use as if it had been asked.
void Ask(int32_t tag, const std::string &question, std::function<void(bool, int32_t)> answer) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(tag, question, std::move(answer));
}

// The item's id, value and quality as request fields.
std::string ItemTriple(const TBagUse &u) {
  // Five bytes in the order the requests expect: id and value low byte first, then quality. Id
  // 37180 is 0x913C and goes out as 3C 91.
  std::string data;
  PutU16LE(data, u.itemId);
  PutU16LE(data, u.value);
  data += static_cast<char>(u.quality);
  return data;
}

// Tested before anything else in FirstStage, so an id listed here skips every later gate,
// including those for battle, team and load.
bool IsPlainClosing(int32_t id) {
  return OneOf(id, 28280, 28281, 28310, 37138, 37139, 37157, 37167, 37168, 37173, 37183, 37184, 37201, 37202, 37214,
               37880) ||
         InRanges(id, {{28289, 28298}, {28306, 28308}, {37142, 37145}, {37149, 37151}, {37193, 37196}});
}

// These uses leave the inventory open. They are reached only in the last stage, after the gates of
// the earlier ones have let the id through.
bool IsPlainStaying(int32_t id) {
  return OneOf(id, 37113, 28062, 28269, 28273, 28388, 29018, 31082, 33035, 35053, 40295, 40332, 40781, 48008, 58241,
               58242, 58637, 63010, 63044, 63531, 63536, 63538, 63585) ||
         InRanges(id, {{28276, 28279}, {37117, 37121}, {37126, 37129}, {37132, 37135}, {58596, 58602}, {63031, 63035}});
}

// Looked at in the third stage, so that gates in SecondStage come first; 63537 depends on that for
// its battle and team refusals.
bool IsPlainClosingLate(int32_t id) {
  return OneOf(id, 58523, 63025, 63056, 63532, 63535, 63537, 63551, 63552, 63578, 63586, 63592, 63598);
}

// Capacity (its low 16 bits) against the carried weight and a margin.
bool HasRoomFor(int32_t margin) {
  // The margin is the load that must still be free, and an exact fit passes: with capacity 1000
  // and margin 60, a carried weight of 940 is accepted and 941 is not.
  return static_cast<int32_t>(zu_Role->GetMaxLoad()) >= zu_Role->GetCarriedWeight() + margin;
}

// The keys: the question only when the chest is carried; the inventory
// closes in every case.
bool UseKey(TBagUse &u) {
  // One row per key: the chest it needs, the two texts and the inventory method that takes the
  // answer. The tag reaches that method unchanged, which is how 37158 (0) and 37257 (1) can share
  // ClassicKeyAnswered.
  struct Key {
    uint16_t id, chest;
    int32_t tag;
    const char *question, *refusal;
    void (Tzu_ItemForm::*answer)(bool, int32_t);
  };
  static const Key kKeys[] = {
      {37158, 37156, 0, "确定使用「经典秘钥」开启宝箱吗？", "需有「经典秘宝」才能开启",
       &Tzu_ItemForm::ClassicKeyAnswered},
      {37257, 37156, 1, "确定使用「经典金钥」开启宝箱吗？", "需有「经典秘宝」才能开启",
       &Tzu_ItemForm::ClassicKeyAnswered},
      {37198, 37197, 0, "确定使用「究极金钥」开启宝箱吗？", "需有「究极宝盒」才能开启", &Tzu_ItemForm::FineKeyAnswered},
      {37199, 37197, 0, "确定使用「究极银钥」开启宝箱吗？", "需有「究极宝盒」才能开启", &Tzu_ItemForm::FineKeyAnswered},
      {37333, 37197, 0, "确定使用「黄金钥匙」开启宝箱吗？", "需有「究极宝盒」才能开启",
       &Tzu_ItemForm::GoldenKeyAnswered},
  };
  for (const Key &k : kKeys) {
    if (k.id != u.itemId)
      continue;
    if (zu_Role->CompareItemCount(k.chest, 0, 1)) {
      // The method pointer is copied because the lambda runs after this call has returned; the
      // inventory form is looked up again at that moment, as it may be gone by then.
      auto answer = k.answer;
      Ask(k.tag, k.question, [answer](bool ok, int32_t tag) {
        if (zu_ItemForm)
          (zu_ItemForm->*answer)(ok, tag);
      });
    } else {
      u.Refuse(k.refusal);
    }
    u.CloseInventory();
    return true;
  }
  return false;
}

// The stage controller's two guardian gods; both free without a stage.
std::array<TStageSession::TGuardianGod, 2> GuardianSlots() {
  // The array is returned by value, so callers hold a snapshot; a change has to be written through
  // the stage session itself.
  return StageSession() ? StageSession()->GuardianGods : std::array<TStageSession::TGuardianGod, 2>{};
}

// The guardian gods; true when the use ended.
bool UseGuardianItem(TBagUse &u) {
  const uint16_t id = u.itemId;
  const auto slots = GuardianSlots();
  if (id == 37162) {
    // Only two occupied slots block the item. With one free, the use goes out first and the
    // two-byte request 0x31, 140 is queued behind it.
    if (slots[0].HasGod() && slots[1].HasGod()) {
      u.Refuse("守护神数量已达上限");
    } else {
      u.SendUse(3);
      if (zu_Commute)
        zu_Commute->QueueRequest(std::string{'\x31', static_cast<char>(140)});
    }
    u.CloseInventory();
    return true;
  }
  if (id == 37163) {
    // With no god in either slot the item isn't ended here but falls through to the later stages.
    if (!slots[0].HasGod() && !slots[1].HasGod())
      return false;
    OpenChoiceListByKind(0, 36, std::string());
    u.CloseInventory();
    return true;
  }
  if (id < 37186 || id > 37191)
    return false;
  if (items::InBattle()) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  // The six ids map to kinds 1 to 6, so 37186 looks for kind 1 and 37191 for kind 6. If neither
  // slot holds that kind, the function returns false and the item goes on.
  const uint8_t kind = static_cast<uint8_t>(id - 37185);
  for (uint8_t s = 0; s < 2; ++s) {
    if (slots[s].Kind != kind)
      continue;
    if (slots[s].Ritual != 0) {
      u.Refuse("守护神寄祀中...");
      u.CloseInventory();
      return true;
    }
    // The selection counts from 1, slot 0 being stored as 1, and is set before the window opens so
    // that it is already in place there.
    if (StageSession())
      StageSession()->SelectedGod = static_cast<uint8_t>(s + 1);
    RunMenuAction("guardian god window");
    u.CloseInventory();
    return true;
  }
  return false;
}

// The attribute weapons and ancient weapons the enhancing items need worn.
bool WearsAttributeWeapon() {
  // The worn weapon is recognised by its value, which must equal the record id of one of four
  // records. A zero value is excluded, or a weapon without one would match a record whose id is 0.
  const uint16_t value = zu_Role->Worn[6].Value;
  for (int32_t slot = 1; slot <= 4; ++slot)
    if (SpecialWeaponAttrRecord(slot).recordId == value && value != 0)
      return true;
  return false;
}

} // namespace

// Matches the worn weapon against records 1 to 40 by item id and value together; the same item
// with another value doesn't count. The role is read unchecked, so a caller must make sure zu_Role
// exists.
bool WearsAncientWeapon() {
  const TRoleEquipSlot &w = zu_Role->Worn[6];
  if (w.ItemId == 0)
    return false;
  for (int32_t slot = 1; slot <= 40; ++slot) {
    const TWeaponAttr a = WeaponAttrRecord(slot);
    if (a.itemId == w.ItemId && a.recordId == w.Value)
      return true;
  }
  return false;
}

namespace {

// Stage 1: plain and conditional uses, keys and guardians. True when ended.
bool FirstStage(TBagUse &u) {
  const int32_t id = u.itemId;
  Tzu_Role &r = *zu_Role;
  if (IsPlainClosing(id)) {
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  // Returns true whichever way the condition goes, so each "return conditional" ends the use. A
  // refusal leaves the inventory open unless closeOnRefusal is set.
  auto conditional = [&u](bool ok, const char *refusal, bool closeOnRefusal = false) {
    if (ok) {
      u.SendUse(3);
      u.CloseInventory();
    } else {
      u.Refuse(refusal);
      if (closeOnRefusal)
        u.CloseInventory();
    }
    return true;
  };
  switch (id) {
  case 28283:
    // The limit itself is already refused: 99999999 passes, 100000000 does not.
    return conditional(r.Fame < 100000000, "名声已达100000000!");
  case 28284:
    return conditional(r.JianghuExp < 100000000, "江湖历练已达100000000!");
  case 28319:
    // The threshold is 2500 * 48 = 120000 in the units of roleTimeQuarters, and reaching it
    // exactly is enough.
    return conditional(OnlineTime() >= 2500 * 48, "累计在线时间不足！");
  case 28356:
    return conditional(OnlineTime() >= 2000 * 48, "累计在线时间不足！");
  case 37254:
    return conditional(r.CompareItemCount(37255, 0, 1), "需有「武学宝盒」才能开启", true);
  default:
    break;
  }
  if (id >= 31195 && id <= 31218)
    return conditional(OnlineTime() >= 1500 * 48, "累计在线时间不足！");
  if (id >= 37152 && id <= 37155)
    return conditional(r.GetOrgId() != 0, "你不属于任何组织,无法使用此功能", true);
  if (id >= 37170 && id <= 37172) {
    if (!HasRoomFor(60)) {
      u.Refuse("空间或负重不足");
      return true;
    }
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  // Both helpers return false for ids they don't know, so the checks below still get their turn.
  if (UseKey(u) || UseGuardianItem(u))
    return true;
  if (id == 37180) {
    // Asks the server by command 8 with the five item bytes instead of sending a plain use, and
    // keeps the item pending.
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(8, ItemTriple(u));
    u.KeepPendingItem();
    u.CloseInventory();
    return true;
  }
  return false;
}

// Stage 2: the second group of single ids and the gates every remaining id
// passes. True when ended.
bool SecondStage(TBagUse &u) {
  const int32_t id = u.itemId;
  Tzu_Role &r = *zu_Role;
  const bool battle = items::InBattle();
  switch (id) {
  case 28263:
    // A capacity above 49 ends the use silently. Without the control form the starting value 16
    // stands in, which is below the limit, so the item goes on.
    if ((zu_ControlForm ? zu_ControlForm->ArtCapacity : kArtCapacityAtStart) > 49)
      return true;
    break;
  case 28274:
  case 63066:
    u.SendUse(3);
    u.CloseInventory();
    return true;
  case 37169:
    // Without 41004 no refusal is shown; the item simply passes to the later checks.
    if (r.CompareItemCount(41004, 0, 1)) {
      u.SendUse(3);
      u.CloseInventory();
      return true;
    }
    break;
  case 37174:
  case 37175:
  case 37176:
  case 63062:
  case 37182:
    // 37182 needs 61 units of free load, the other four ids 10.
    if (HasRoomFor(id == 37182 ? 61 : 10)) {
      u.SendUse(3);
      u.CloseInventory();
      return true;
    }
    u.Refuse("空间或负重不足");
    break; // the line, then the item goes on
  case 44069: {
    // Only weapons 15901 to 15906 qualify, and this use is sent with 4 where most others here send
    // 3.
    const uint16_t weapon = r.Worn[6].ItemId;
    if (weapon >= 15901 && weapon <= 15906) {
      u.SendUse(4);
      u.CloseInventory();
    } else {
      u.Refuse("需装备养成武器");
    }
    return true;
  }
  case 63065: {
    const Tzu_Man *own = items::OwnMan();
    // The role's in-use flag of 63065 is the server's, and no role record or
    // message gives it; only the worn piece 23062 counts.
    if (r.Worn[8].ItemId == 23062)
      u.Refuse("已经在使用中...");
    else if (!own || !items::IsMerchantFigure(own->GetLook()))
      u.Refuse("非商人不能用...");
    else {
      u.SendUse(3);
      u.CloseInventory();
    }
    return true;
  }
  case 63067:
    if (ItemusePlainInTeam())
      u.Refuse("组队状况下,不能使用此指令");
    else {
      u.SendUse(3);
      u.CloseInventory();
    }
    return true;
  case 63534:
  case 63537:
    if (battle) {
      u.Refuse("战斗中不能使用此物品");
      return true;
    }
    if (ItemusePlainInTeam()) {
      u.Refuse("组队状态下不可使用此物品");
      return true;
    }
    // Passing both gates doesn't consume the item yet: 63537 is used up by the third stage, while
    // 63534 leaves UsePlainItems with false for the caller to handle.
    break;
  default:
    break;
  }
  if (id >= 31701 && id <= 31708) {
    // Ids up to 31705 depend on the first flag, 31706 to 31708 on the second. An open flag only
    // lets the item go on; nothing is sent here.
    const bool open = id <= 31705 ? r.ItemGateFlag1 != 0 : r.ItemGateFlag2 != 0;
    if (!open) {
      u.Refuse("使用条件不符");
      return true;
    }
  }
  if (id == 29017 && (!zu_ControlForm || zu_ControlForm->BeastWound < 1))
    return true;
  if (id >= 40788 && id <= 40797) {
    // Ends without a message when there is no wound to feed away or a battle is running.
    if (!zu_ControlForm || zu_ControlForm->BeastWound == 0 || battle)
      return true;
    u.KeepPendingItem();
    uint16_t count = r.CountItemExact(u.itemId, u.value, u.quality);
    // The offered amount is capped at 250, so a stack of 300 is shown as "1..250". The command
    // form receives the number once the player has answered.
    if (count > 250)
      count = 250;
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入『" + u.record->name() + "』的喂养数量" + " 1.." + IntToStr(count), 0,
                                  [](bool ok, int32_t amount) {
                                    if (zu_CommandForm)
                                      zu_CommandForm->FeedAmountAnswer(ok, amount);
                                  });
    return true;
  }
  if (id == 63026 || id == 63027) {
    RunMenuAction("companion modes");
    return true;
  }
  return false;
}

// Stage 3: the carrying checks and late plain uses, then the medicine gates.
bool ThirdStage(TBagUse &u) {
  const int32_t id = u.itemId;
  if (id == 63593 || id == 63594) {
    if (!HasRoomFor(5)) {
      u.Refuse("空间或负重不足");
      return true;
    }
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  if (IsPlainClosingLate(id)) {
    u.SendUse(3);
    u.CloseInventory();
    return true;
  }
  // Must stay last in this stage: when the gate returns false the item still has PlainFamilies
  // ahead of it.
  return MedicineGateEnds(u);
}

// The rest of the plain and conditional uses, keyed by id.
bool PlainFamilies(TBagUse &u) {
  const int32_t id = u.itemId;
  Tzu_Role &r = *zu_Role;
  const bool battle = items::InBattle();
  if (IsPlainStaying(id)) {
    // The one id of this group that a battle blocks; the rest are sent regardless.
    if (id == 63585 && battle)
      u.Refuse("战斗中不能使用此物品");
    else
      u.SendUse(3);
    return true;
  }
  const Tzu_Man *own = items::OwnMan();
  switch (id) {
  case 31134:
    if (battle)
      u.Refuse("战斗中无法使用轻盈之烟");
    else if (own && own->Horse)
      u.Refuse("骑马无法使用轻盈之烟");
    else {
      u.SendUse(3);
      u.CloseInventory();
    }
    return true;
  case 40825:
  case 40826:
    if (own && own->Horse)
      u.SendUse(3);
    else
      u.Refuse("无马匹跟随");
    return true;
  case 44087:
    u.SendUse(4);
    return true;
  case 44048:
  case 44049:
  case 44050:
    // Every attribute-weapon record is looked at: a weapon in a later slot
    // is as good as one in the first two.
    if (!battle) {
      // Reached only outside a battle. During one the item does nothing and gives no line, yet the
      // use still counts as ended.
      if (WearsAttributeWeapon())
        u.SendUse(4);
      else
        u.Refuse("请先装备属性武器");
    }
    return true;
  case 37111:
  case 37112:
  case 37114:
  case 37115:
  case 37116:
    // All forty ancient-weapon records are looked at.
    if (battle)
      return true;
    if (!WearsAncientWeapon()) {
      u.Refuse("请先装备上古武器");
      return true;
    }
    // 37114 asks first and passes the bag index as the tag, 37116 opens a choice list, and the
    // other three are sent at once. None of them closes the inventory.
    if (id == 37114)
      Ask(u.index, "确定使用还原娃娃?", RestoreDollAnswer);
    else if (id == 37116)
      OpenChoiceListByKind(0, 24, std::string());
    else
      u.SendUse(3);
    return true;
  case 31161:
  case 37268: {
    const char code = id == 31161 ? '\x0A' : '\x11';
    // The braces build a string of exactly three bytes; built from a C string it would stop at the
    // zero in the middle.
    if (zu_MsgSender)
      zu_MsgSender->SendSpecialItemUse(std::string{code, '\0', static_cast<char>(u.quality)});
    r.RemoveItem(u.itemId, u.value, u.quality, 0);
    u.CloseInventory();
    return true;
  }
  case 41014:
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(8, ItemTriple(u));
    u.KeepPendingItem();
    u.CloseInventory();
    return true;
  case 40787:
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(4, std::string());
    u.CloseInventory();
    return true;
  case 40386:
    // One request per 5000 ms, by the command form's clock.
    if (zu_CommandForm && zu_CommandForm->Last40386Sent &&
        TicksBetween(zu_CommandForm->Last40386Time, zu_NowTime) <= 5000)
      return true;
    if (zu_MsgSender)
      zu_MsgSender->SendMarriageItemUse(u.itemId, u.value, u.quality);
    if (zu_CommandForm) {
      zu_CommandForm->Last40386Time = zu_NowTime;
      zu_CommandForm->Last40386Sent = 1;
    }
    u.CloseInventory();
    return true;
  case 40420:
    if (battle)
      u.Refuse("战斗中不能使用");
    else if (r.GetFactionId() != 26)
      u.Refuse("你不是此门派的弟子,无法使用");
    else if (items::OwnMap() % 1000 != 0)
      u.Refuse("必须在野外才能使用");
    else if (zu_MsgSender)
      zu_MsgSender->SendCategory148Command(4, 0, 0, std::string());
    u.CloseInventory();
    return true;
  default:
    return false;
  }
}

} // namespace

// True means the use is over, whether refused or sent; false lets the medicine go on to its
// family. Reads zu_Role without a check, so it needs a role in place.
bool MedicineGateEnds(TBagUse &u) {
  const int32_t id = u.itemId;
  const bool battle = items::InBattle();
  // Stays 0 outside a battle, so the comparisons with battle kinds below can't match a leftover
  // value.
  const uint8_t warKind = battle ? ItemFight().warKind : 0;
  if (OneOf(id, 28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016)) {
    const int32_t map = items::OwnMap();
    if (map == 1744 || map == 1755) {
      u.Refuse("特殊场景,不能使用此物品");
      return true;
    }
    if (IsSpecialBattle()) {
      u.Refuse("特殊战役不能使用此物品");
      return true;
    }
    // Only five of the nine ids are tested by battle kind; 28168, 28173, 28205 and 48016 pass once
    // the map and special-battle checks are behind them.
    if (OneOf(id, 28055, 28056, 28267, 28268, 28331) && battle) {
      if (id == 28268 && warKind == 32) {
        u.Refuse("模拟比武,无法使用");
        return true;
      }
      if (warKind == 10) {
        u.Refuse("门派竞技中无法使用此道具");
        return true;
      }
    }
    return false;
  }
  switch (id) {
  case 28011:
  case 28202:
    return RefuseUseByBattleKind(1);
  case 28171:
    return RefuseUseByBattleKind(0) || RefuseUseByBattleKind(1);
  case 28169:
    if (zu_Role->Conditions[12] == 0) {
      u.Refuse("没有中生死符");
      return true;
    }
    return false;
  case 28172:
  case 31907:
    // Clears conditions 0 to 27 except 17 on the client, outside battle only, then returns false
    // so that the medicine itself is still used further on.
    if (!battle)
      for (int32_t c = 0; c <= 27; ++c)
        if (c != 17)
          zu_Role->Conditions[c] = 0;
    return false;
  case 28203: {
    const int32_t map = items::OwnMap();
    if (map < 13000 || map > 13185) {
      u.Refuse("此场景不能使用「练功丹」");
      return true;
    }
    return false;
  }
  case 28199:
  case 28200:
  case 48023:
  case 48029:
    // In a battle nothing is sent, but the inventory closes and the use ends all the same.
    if (!battle)
      u.SendUse(3);
    u.CloseInventory();
    return true;
  case 28270:
  case 30004:
  case 28271:
    return RefuseUseByBattleKind(0);
  case 28272:
    // The three battle kinds listed end the use here without a line of their own.
    return RefuseUseByBattleKind(0) || OneOf(warKind, 6, 10, 32);
  default:
    break;
  }
  // These ids end here with no message and no request.
  if (OneOf(id, 31132, 40331, 40333, 40515, 40840) || (id >= 28206 && id <= 28215))
    return true;
  if (battle && (id == 28166 || (id >= 28178 && id <= 28184))) {
    u.Refuse("战斗中不能使用此物品");
    return true;
  }
  return false;
}

// The role check covers the stages below, which dereference zu_Role freely. Evaluation stops at
// the first true, so moving a stage changes which gates an id meets.
bool UsePlainItems(TBagUse &u) {
  if (!zu_Role)
    return false;
  return FirstStage(u) || SecondStage(u) || ThirdStage(u) || PlainFamilies(u);
}

} // namespace zu
