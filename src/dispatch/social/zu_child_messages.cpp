// Message 191, sub-codes 61..103: the raised children — births and
// pregnancies, the children on the map and their states, the own child's
// bags, equipment and work settings, and naming a child. Lists from the
// server are checked against the payload before any of them is applied.
#include <bit>
#include <string>
#include <vector>

#include "base/datetime.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "features/services/tdul_work.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_viewchild.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_draw.h"
#include "text/typed_text.h"
#include "world/children/trav_childmanager.h"
#include "world/children/trav_kidmanager.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Applies the server's news about children to the child and kid managers, the role, the player
// registry and the open windows, and reports much of it in the chat. OnChildMessage builds one
// reader and offers the message to three parts in turn until one returns true; their sub-codes do
// not overlap. The managers, the role and the windows may each be absent, so handlers test them,
// mostly after reading the payload. Naming is a round trip: the server's request stores a number
// and opens the input form, and AnswerChildName sends that number back with the name or asks
// again.
constexpr auto ChildMessagesLine = &SystemNote;

int32_t ChildIdOf(TPayloadTake &take) {
  const int32_t id = take.I32();
  if (id < 0)
    throw ERangeError("child id with the sign bit set");
  return id;
}

// Five bytes in the payload, in this order: two for the id, two for the value and one for the
// quality.
struct TItemRecord {
  uint16_t id = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
};

// Whole records of `width` bytes to the end; a cut record drops the message
// before any record is applied.
void RequireWholeRecords(const TPayloadTake &take, std::size_t width) {
  // Counts only what is still unread, so a message with a head must take its head first. Nothing
  // left counts as whole and gives an empty list.
  if (take.Left() % width != 0)
    throw ERangeError("child message with a cut record");
}

std::vector<TItemRecord> ItemRecords(TPayloadTake &take) {
  RequireWholeRecords(take, 5);
  // Records are gathered here and applied by the caller afterwards, so a bad id in the last one
  // stops the message before the first has changed anything.
  std::vector<TItemRecord> items;
  while (!take.AtEnd()) {
    TItemRecord r;
    r.id = take.U16();
    r.value = take.U16();
    r.quality = take.U8();
    ItemRecordOf(r.id); // an id outside the item table stops here
    items.push_back(r);
  }
  return items;
}

// A count (uint16) and that many role ids; a count the payload cannot hold
// drops the message.
std::vector<int32_t> CountedRoleIds(TPayloadTake &take) {
  const uint16_t n = take.U16();
  // The count is widened before it is multiplied. Three ids need 12 bytes, so 10 left throws;
  // bytes beyond the counted ids are not objected to.
  if (std::size_t{n} * 4 > take.Left())
    throw ERangeError("role list of " + std::to_string(n) + " ids in " + std::to_string(take.Left()) + " bytes");
  std::vector<int32_t> ids;
  for (uint16_t i = 0; i < n; ++i)
    ids.push_back(take.I32());
  return ids;
}

// The role's known record loses its pregnancy mark and its character on the
// map its aura.
void ClearPregnancyMark(int32_t roleId) {
  if (zu_PlayerManager)
    zu_PlayerManager->UnmarkPlayers({roleId});
}

// The farm plot a child worked goes back to empty.
void StopFarming(TRav_ChildMan &child) {
  // Callers run this while State is still 4 and set the new state afterwards, since the state is
  // what tells them that there is a plot to free.
  child.Farming = 0;
  if (Dul_Work)
    Dul_Work->SetPlotState(child.WorkZone, 0);
}

void AskChildName() {
  // The callback uses StageHandlers() without a test, so the question is not asked when there are
  // none.
  if (!zu_TextInputForm || !StageHandlers())
    return;
  zu_TextInputForm->AskText("请为小孩取名",
                            [](bool ok, const std::string &text) { StageHandlers()->AnswerChildName(ok, text); });
  // With the button hidden, the player is led to give a name. The form is a shared one, so the
  // naming has to end through ShowNameCancel, or the next question would have no cancel button
  // either.
  if (zu_TextInputForm->CancelButton)
    zu_TextInputForm->CancelButton->Visible = false;
}

void ShowNameCancel() {
  if (zu_TextInputForm && zu_TextInputForm->CancelButton)
    zu_TextInputForm->CancelButton->Visible = true;
}

} // namespace

// The reading state of one child message, handed to each part of the
// handler, which takes it apart in one binding.
struct TStageHandlers::TChildMessage {
  // These are references to locals of OnChildMessage, so the struct must not outlive that call.
  // Because the reader is shared, bytes taken by one part are gone for the next; a part that
  // returns false has taken none.
  TPayloadTake &take;
  const uint8_t &sub;
  const std::string &data;
  TRav_ChildManager *&children;
  TRav_KidManager *&kids;
  const int32_t &ownChildId;
};

void TStageHandlers::OnChildMessage(uint8_t sub, const std::string &data) {
  TPayloadTake take(data);
  // Plain pointers for the length of this message; the globals stay the owners, and either may be
  // null.
  TRav_ChildManager *children = Rav_ChildManager.get();
  TRav_KidManager *kids = Rav_KidManager.get();
  // This is the overload that turns a role id into the id of its child, not the reader function
  // above.
  const int32_t ownChildId = ChildIdOf(ownRoleId);
  TChildMessage run{take, sub, data, children, kids, ownChildId};
  // The loop ends at the part that knows the sub-code. One that no part knows passes all three and
  // does nothing.
  for (auto part : {&TStageHandlers::OnChildBirthAndItems, &TStageHandlers::OnChildSkillsAndSettings,
                    &TStageHandlers::OnChildOutingsAndStores})
    if ((this->*part)(run))
      break;
}

// Sub-codes 61..70: birth, the lists, the visit and the child's items.
bool TStageHandlers::OnChildBirthAndItems(TChildMessage &run) {
  [[maybe_unused]] auto &[take, sub, data, children, kids, ownChildId] = run;
  switch (sub) {
  case 61: {
    const uint8_t sex = take.U8();
    if (sex == 2)
      ChildMessagesLine("恭喜你生了一个漂亮的女儿");
    else if (sex == 1)
      ChildMessagesLine("恭喜你生了一个胖嘟嘟的儿子");
    if (!zu_Role)
      break;
    // A pregnancy start on the own role means the own character gave birth, so its mark goes.
    // Otherwise the spouse did, and the mark is cleared there. The start is zeroed only after this
    // test has used it.
    if (zu_Role->PregnancyStart != 0) {
      ClearPregnancyMark(ownRoleId);
      zu_Role->PregnancyStart = 0;
    } else {
      ClearPregnancyMark(zu_Role->SpouseId);
    }
    break;
  }
  case 62: {
    // The date comes as the eight bytes of a double, low byte first. The bits are taken over as
    // they are; converting the integer would give a different number.
    const TDateTime date = std::bit_cast<double>(GetU64LE(take.Bytes(8).data()));
    ChildMessagesLine(DateTimeToStr(date) + "之后,才能再怀孕");
    if (zu_Role) {
      zu_Role->PregnancyAllowedAt = date;
      zu_Role->PregnancyStart = 0;
    }
    ClearPregnancyMark(ownRoleId);
    break;
  }
  case 63:
    OpenListWindowForReply(191, 63, data);
    break;
  case 64:
    OpenListWindowForReply(191, 64, std::string());
    break;
  case 65: {
    const int32_t child = ChildIdOf(take);
    if (children)
      children->SetChildName(child, take.Rest());
    break;
  }
  case 66: {
    const int32_t value = take.I32();
    const int32_t money = take.I32();
    if (zu_Role) {
      zu_Role->Fame = static_cast<uint32_t>(value);
      zu_Role->Money = static_cast<uint32_t>(money);
      // The low 16 bits carry this number raised by 2000, so that it can be negative: 1500 gives
      // -500 and 2500 gives 500.
      zu_Role->GoodEvil = static_cast<int16_t>(static_cast<int32_t>(value & 0xFFFF) - 2000);
    }
    ChildMessagesLine("已成功将小孩送给系统");
    break;
  }
  case 67:
    OpenViewChild(static_cast<uint8_t>(Rav_Form ? Rav_Form->Aux1 : 1), data);
    break;
  case 68:
    if (children)
      children->ReceiveOwnChildDetail(data);
    break;
  case 69: {
    // All records are read and checked before the bag or the role is touched.
    const std::vector<TItemRecord> items = ItemRecords(take);
    if (!items.empty())
      ChildMessagesLine("放置物品成功");
    for (const TItemRecord &r : items) {
      if (children)
        children->AddBagItem(r.id, r.value, r.quality);
      if (zu_Role && zu_Role->RemoveItem(r.id, r.value, r.quality, 0) == 0)
        zu_Role->RemoveItem(r.id, r.value, r.quality, 20);
    }
    break;
  }
  case 70: {
    const std::vector<TItemRecord> items = ItemRecords(take);
    if (!items.empty())
      ChildMessagesLine("取出物品成功");
    for (const TItemRecord &r : items) {
      // A result of 0 means that the role did not take the item. This is reported, and the item
      // leaves the child's bag all the same.
      if (zu_Role && zu_Role->AddItem(r.id, r.value, r.quality, 0) == 0)
        zu_Role->ReportRefusedAdd("child bag", r.id, r.value, r.quality);
      // Quality stands before value here, the other way round from AddBagItem. Both are integers,
      // so a swap would compile unnoticed.
      if (children)
        children->FindBagItem(1, r.id, r.quality, r.value);
    }
    break;
  }
  default:
    // Nothing has been read at this point, so the next part finds the reader at the start of the
    // payload.
    return false;
  }
  return true;
}

// Sub-codes 71..87: skills, money, drops, naming and the child's settings.
bool TStageHandlers::OnChildSkillsAndSettings(TChildMessage &run) {
  [[maybe_unused]] auto &[take, sub, data, children, kids, ownChildId] = run;
  switch (sub) {
  case 71:
  case 72: {
    const int32_t child = ChildIdOf(take);
    const uint16_t item = take.U16(), value = take.U16();
    const uint8_t quality = take.U8(), slot = take.U8();
    if (!children)
      break;
    // For the own child the item really moves between bag and equipment. For other children only
    // the look is changed, since only that is shown of them.
    if (child == ownChildId) {
      if (sub == 71)
        children->EquipFromBag(child, item, slot, quality, value);
      else
        children->Unequip(child, item, slot, quality, value);
      // The menu is brought up to date only while its page 3 is showing, and only for slots 1..9
      // without 5.
      if (Rav_ChildMenu && Rav_ChildMenu->Page == 3 && slot >= 1 && slot <= 9 && slot != 5) {
        if (sub == 71)
          Rav_ChildMenu->ApplyEquip(item, value, TRav_ChildMenu::CellOfSlot(slot), quality);
        else
          Rav_ChildMenu->ApplyUnequip(TRav_ChildMenu::CellOfSlot(slot));
      }
    } else if (sub == 71) {
      children->SetEquipLook(child, item, slot, quality, value);
    } else if (slot == 1 || slot == 3 || slot == 6) {
      children->SetEquipLook(child, 0, slot, 0, 0);
    }
    break;
  }
  case 73:
    // The four skills come whole (24 bytes) or not at all.
    RequirePayload(data, 0, 24);
    if (children)
      children->SetSkills(data);
    OpenChildMenu(2);
    break;
  case 74:
    // The first byte is taken only to step over it, so that the check counts records alone: 9
    // bytes are this one and two records of 4.
    take.U8();
    RequireWholeRecords(take, 4);
    if (children)
      children->AddBagItemsByCount(take.Rest());
    break;
  case 75: {
    const int32_t money = take.I32();
    take.U8();
    // Checked before the money is set, so a cut list changes neither the money nor the bag. The
    // money is the new total, not a difference.
    RequireWholeRecords(take, 5);
    if (zu_Role)
      zu_Role->Money = static_cast<uint32_t>(money);
    if (children)
      children->RemoveMarkedBagItems(take.Rest());
    break;
  }
  case 76: {
    const int32_t child = ChildIdOf(take);
    const uint8_t state = take.U8();
    const int32_t slot = children ? children->IndexOfId(child) : -1;
    TRav_ChildMan *c = children ? children->GetChild(slot) : nullptr;
    if (!c)
      break;
    c->State = state;
    // The kid manager is told separately of a child's state, so both must be updated together.
    if (kids)
      kids->SetState(child, state);
    // States 5 and 6 start a fade of kind 1 here; sub-code 77 starts kind 2 when it ends one of
    // these states.
    if (state == 5 || state == 6)
      children->StartFade(slot, 1);
    if (state == 4 && child == ownChildId)
      c->StartFarming();
    break;
  }
  case 77: {
    const int32_t child = ChildIdOf(take);
    if (kids)
      kids->SetState(child, 0);
    if (!children)
      break;
    int32_t slot = children->IndexOfId(child);
    const bool wasOnMap = slot >= 0;
    // A child not on the map yet is created first, so the code below works on a valid slot in both
    // cases.
    if (!wasOnMap)
      slot = children->EnsureChildOf(child, -1);
    TRav_ChildMan *c = children->GetChild(slot);
    if (!c)
      break;
    // The old state decides what has to be undone: a fade for 5 and 6, the farm plot for 4. That
    // is why State becomes 0 only after these tests.
    if (c->State == 5 || c->State == 6) {
      children->StartFade(slot, 2);
      // Only for a child that was on the map before; a new one has already been through
      // EnsureChildOf above.
      if (wasOnMap)
        children->EnsureChildOf(child, slot);
    } else if (c->State == 4) {
      StopFarming(*c);
    }
    c->State = 0;
    if (Tzu_Man *parent = zu_ManManager ? zu_ManManager->FindMan(ParentIdOf(child)) : nullptr)
      parent->HasChild = 1;
    break;
  }
  case 78: {
    const int32_t child = ChildIdOf(take);
    if (children)
      children->RemoveChild(child);
    if (zu_PlayerManager)
      if (Tzu_Player *p = zu_PlayerManager->FindPlayer(ParentIdOf(child)))
        p->hasKid = 0;
    break;
  }
  case 79: {
    const int32_t child = ChildIdOf(take);
    TRav_ChildMan *c = children ? children->GetChild(children->IndexOfId(child)) : nullptr;
    if (!c)
      break;
    // The plot is freed while State still says 4; after the next line the test could not succeed.
    if (c->State == 4)
      StopFarming(*c);
    c->State = 7;
    if (Dul_Draw) {
      // The work has ended, so a target being picked for it on the map is given up as well.
      Dul_Draw->ChildPickMode = 0;
      Dul_Draw->ChildTargetValid = 0;
    }
    children->WorkKind = 0;
    if (child == ownChildId)
      ChildMessagesLine("工具或种子用完，小孩停止做技能");
    if (kids)
      kids->SetState(child, 7);
    break;
  }
  case 80: {
    const uint16_t item = take.U16();
    const ItemTableRecord &rec = ItemRecordOf(item);
    // The message names only the item, so the rest is filled in: value 0, and the table's full
    // durability as the quality.
    if (children)
      children->AddBagItem(item, 0, rec.maxDurability());
    ChildMessagesLine("小孩捡到" + rec.name());
    break;
  }
  case 81:
    ChildMessagesLine(ItemRecordOf(take.U16()).name() + "掉落地上");
    break;
  case 82:
    if (children)
      children->ReceiveChildren(data);
    break;
  case 83: {
    const int32_t child = ChildIdOf(take);
    const uint16_t code = take.U16();
    if (kids)
      kids->OnRouteCode(child, code);
    break;
  }
  case 84:
    if (Rav_ViewChild)
      Rav_ViewChild->SetVisitTimes(data);
    break;
  case 85:
    // Kept in the handlers because the answer comes much later; AnswerChildName puts this number
    // in front of the name.
    namingChildNumber = take.U16();
    AskChildName();
    break;
  case 86:
    ChildMessagesLine("设定技能要保留的资源 完成");
    break;
  case 87:
    ChildMessagesLine("设定战斗时要捡的物品 完成");
    break;
  default:
    return false;
  }
  return true;
}

// Sub-codes 90..103: switches, outings, stores and codes.
bool TStageHandlers::OnChildOutingsAndStores(TChildMessage &run) {
  [[maybe_unused]] auto &[take, sub, data, children, kids, ownChildId] = run;
  switch (sub) {
  case 90: {
    const bool on = take.U8() == 1;
    if (children)
      children->KeepResourcesOn = on ? 1 : 0;
    // Only turning the setting on is confirmed in the chat; turning it off is silent.
    if (on)
      ChildMessagesLine("设定技能要保留的资源 完成");
    break;
  }
  case 91: {
    const bool on = take.U8() == 1;
    if (children)
      children->PickAllOn = on ? 1 : 0;
    break;
  }
  case 92:
  case 93: {
    const std::vector<TItemRecord> items = ItemRecords(take);
    // ItemRecords accepts any number of whole records, none included, so the single one that
    // front() relies on is made sure of here.
    if (items.size() != 1)
      throw ERangeError("child item message without one record");
    const TItemRecord &r = items.front();
    if (children && sub == 92)
      children->AddBagItem(r.id, r.value, r.quality);
    else if (children)
      children->FindBagItem(1, r.id, r.quality, r.value);
    break;
  }
  case 94: {
    const uint8_t state = take.U8();
    if (children && children->OwnChild) {
      children->OwnChild->State = state;
      if (kids)
        kids->SetState(ownChildId, 7);
    }
    break;
  }
  case 95: {
    const double allowed = std::bit_cast<double>(GetU64LE(take.Bytes(8).data()));
    // The second date is 0 when there is no pregnancy. It is stored either way, but only a date
    // other than 0 starts the effect on the own character.
    const double expected = std::bit_cast<double>(GetU64LE(take.Bytes(8).data()));
    if (zu_Role) {
      zu_Role->PregnancyAllowedAt = allowed;
      zu_Role->PregnancyStart = expected;
    }
    if (expected != 0 && zu_ManManager)
      zu_ManManager->StartMarkEffect(ownRoleId);
    break;
  }
  case 96:
    if (Rav_Form && Rav_Form->Visible)
      Rav_Form->CloseWindow();
    break;
  case 97:
    ChildMessagesLine("小孩空间或负重不足");
    break;
  case 98: {
    const uint16_t item = take.U16(), value = take.U16();
    // The old quality comes first in the payload, while SetEntryQuality takes the new one first.
    const uint8_t oldQuality = take.U8(), newQuality = take.U8();
    if (children)
      children->SetEntryQuality(item, value, newQuality, oldQuality);
    break;
  }
  case 99:
  case 100: {
    // Read before the registry is tested, so a count that does not fit is refused even without a
    // registry.
    const std::vector<int32_t> ids = CountedRoleIds(take);
    if (!zu_PlayerManager)
      break;
    if (sub == 99)
      zu_PlayerManager->MarkPlayers(ids);
    else
      zu_PlayerManager->UnmarkPlayers(ids);
    break;
  }
  case 101:
    if (kids)
      kids->ReceiveRouteRecords(data);
    break;
  case 102:
    ChildMessagesLine("输入密码或暗码错误");
    break;
  case 103: {
    static const char *const kPlaces[] = {"设定资源放置小孩身上 完成", "设定资源放置钱庄 完成",
                                          "设定资源放置保险箱 完成"};
    // Places count from 0, matching the table; 3 and above print nothing.
    const uint8_t place = take.U8();
    if (place < 3)
      ChildMessagesLine(kPlaces[place]);
    break;
  }
  default:
    return false;
  }
  return true;
}

void TStageHandlers::AnswerChildName(bool ok, const std::string &text) {
  // A refusal sends nothing, but it still has to give the shared form its cancel button back.
  if (!ok) {
    ShowNameCancel();
    return;
  }
  if (!text.empty() && IsAcceptableName(text)) {
    if (zu_MsgSender) {
      std::string data;
      // The name follows the number directly: child number 5 goes out as the bytes 05 00 and then
      // the text.
      PutU16LE(data, namingChildNumber);
      zu_MsgSender->SendChildCommand(23, data + TypedTextToServer(text, TypedTextForm::AsTyped));
    }
    ShowNameCancel();
    return;
  }
  // An empty or unacceptable name ends here. The question opens again with its cancel button
  // hidden, and this repeats until a name passes or the answer is a refusal.
  ChildMessagesLine("请输入适当的名字");
  AskChildName();
}

} // namespace zu
