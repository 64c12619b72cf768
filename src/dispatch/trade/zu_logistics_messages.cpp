#include "dispatch/trade/zu_logistics_messages.h"

#include <cstdio>
#include <vector>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/zu_payload_reader.h"

namespace zu {

namespace {

using TEntry = Tmox_HighLevelSkill::TStorageEntry;

// "%-24s" of the name, then "x " and the count.
std::string LogisticsLine(const TEntry &e) {
  char b[64];
  std::snprintf(b, sizeof b, "%-24s", e.name.c_str());
  return std::string(b) + "x " + IntToStr(e.count);
}

// A count and that many 6-byte records (item id u32, count u16); more than
// `limit` is a range error before anything changes.
std::vector<TEntry> ReadItems(TPayloadReader &r, std::size_t limit) {
  const uint16_t count = r.Word();
  if (count > limit)
    throw ERangeError("logistics list of " + IntToStr(count) + " items");
  std::vector<TEntry> items(count);
  for (TEntry &e : items) {
    e.itemCode = r.Int32();
    e.count = r.Word();
    e.name = listkit::ItemName(static_cast<uint16_t>(e.itemCode & 0xFFFF));
  }
  return items;
}

// The mouse on a line shows its item's tooltip left of the list, from the
// item table alone (the lists carry no value word or quality).
void ShowLineTip(int32_t index) {
  if (!Rav_Form || !zu_ItemInfoForm || index < 0 || static_cast<std::size_t>(index) >= Rav_Form->LineValues.size())
    return;
  if (zu_ItemInfoForm->Visible && Rav_Form->MarkedLine == index)
    return;
  const uint16_t id = static_cast<uint16_t>(Rav_Form->LineValues[static_cast<std::size_t>(index)]);
  if (id == 0)
    return;
  const ItemTableRecord &r = ItemRecordOf(id);
  zu_ItemInfoForm->ShowItem(id, 0, r.maxDurability(), Rav_Form->Left - 100, Rav_Form->Top, r.price());
}

TRav_Form &ItemList(const std::string &title, const std::vector<TEntry> &items) {
  // The storage lists' shape: 382 wide, 324 high.
  TRav_Form &f = listkit::Place({280, 85, 382, 324, "get003"});
  f.Title = title;
  f.TitleY = 18;
  f.TitleColor = 1397;
  f.LineColor = 0xFFFF;
  f.LineX = 45;
  // The list stays open behind the count prompt, so the line the answer
  // lowers is seen to change.
  f.CloseOnRightClick = false;
  for (const TEntry &e : items) {
    f.AddLine(LogisticsLine(e));
    f.LineValues.push_back(static_cast<uint16_t>(e.itemCode & 0xFFFF));
  }
  f.OnHover = ShowLineTip;
  return f;
}

void AskQuantity(const TEntry &e, void (Tmox_HighLevelSkill::*answer)(bool, int32_t)) {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("您将存入" + e.name + "  请输入数量 1.." + IntToStr(e.count), e.count,
                              [answer](bool ok, int32_t n) {
                                if (mox_HighLevelSkill)
                                  (mox_HighLevelSkill.get()->*answer)(ok, n);
                              });
}

// A result lowers the count of the line its request was sent for.
void LowerSelected(std::vector<TEntry> &list, std::size_t limit) {
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  const int32_t line = h.depositEntry;
  if (line < 1 || line > static_cast<int32_t>(limit) || line > static_cast<int32_t>(list.size()))
    throw ERangeError("logistics line " + IntToStr(line));
  TEntry &e = list[static_cast<std::size_t>(line - 1)];
  if (h.selectedCount > e.count)
    throw ERangeError("logistics count below 0");
  e.count = static_cast<uint16_t>(e.count - h.selectedCount);
  if (Rav_Form && static_cast<std::size_t>(line) <= Rav_Form->Lines.size())
    Rav_Form->Lines[static_cast<std::size_t>(line - 1)] = LogisticsLine(e);
}

void ShowCentreItems(TPayloadReader &r) {
  const std::vector<TEntry> items = ReadItems(r, 500);
  if (items.empty()) {
    SystemNote("物流中心没有任何物品");
    return;
  }
  if (Rav_Form)
    ItemList("物流中心所有物品", items).ShowList(2);
}

void ShowBankItems(TPayloadReader &r) {
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.storageListA.clear();
  std::vector<TEntry> items = ReadItems(r, 100);
  if (items.empty()) {
    SystemNote("钱庄没有任何物品");
    return;
  }
  h.storageListA = std::move(items);
  if (!Rav_Form)
    return;
  TRav_Form &f = ItemList("请选择欲存放物品", h.storageListA);
  // A right click on a line asks how many of it go into the centre.
  f.OnRightClick = [](int32_t line) {
    if (!mox_HighLevelSkill || line < 1 || line > static_cast<int32_t>(mox_HighLevelSkill->storageListA.size()))
      return;
    const TEntry &e = mox_HighLevelSkill->storageListA[static_cast<std::size_t>(line - 1)];
    // The storage class (not the bag kind) keeps some goods out of the
    // centre.
    const uint8_t storage = ItemRecordOf(static_cast<uint16_t>(e.itemCode & 0xFFFF)).storageClass();
    if (storage == 9 || storage == 12) {
      SystemNote("此物品不能放入物流中心");
      return;
    }
    mox_HighLevelSkill->depositEntry = line;
    AskQuantity(e, &Tmox_HighLevelSkill::OnDepositCountA);
  };
  f.ShowList(2);
}

void ShowGrantorItems(TPayloadReader &r) {
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.listBOwner = r.Count("negative owner id");
  r.ShortString();
  h.storageListB.clear();
  std::vector<TEntry> items = ReadItems(r, 500);
  if (items.empty()) {
    SystemNote("此人的物流中心没有任何物品");
    return;
  }
  h.storageListB = std::move(items);
  if (!Rav_Form)
    return;
  TRav_Form &f = ItemList("请选择欲提领物品", h.storageListB);
  // A right click on a line asks how many of it go into the bank.
  f.OnRightClick = [](int32_t line) {
    if (!mox_HighLevelSkill || line < 1 || line > static_cast<int32_t>(mox_HighLevelSkill->storageListB.size()))
      return;
    mox_HighLevelSkill->depositEntry = line;
    AskQuantity(mox_HighLevelSkill->storageListB[static_cast<std::size_t>(line - 1)],
                &Tmox_HighLevelSkill::OnDepositCountB);
  };
  f.ShowList(2);
}

void ShowGrantors(TPayloadReader &r) {
  const uint16_t count = r.Word();
  if (count > 20)
    throw ERangeError("more than 20 grantors");
  std::vector<std::string> names;
  for (uint16_t i = 0; i < count; ++i) {
    const std::string record = r.Bytes(17);
    const std::size_t length = std::min<std::size_t>(static_cast<uint8_t>(record[0]), 16);
    names.push_back(record.substr(1, length));
  }
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  h.grantorNames.fill(std::string());
  if (names.empty()) {
    SystemNote("没有任何人授权给你");
    return;
  }
  for (std::size_t i = 0; i < names.size(); ++i)
    h.grantorNames[i] = names[i];
  if (!Rav_Form)
    return;
  // The window takes the panel's own size (295 by 326, as the other lists on
  // "cwugon2"): turned the other way, its close box and scroll bar stood
  // beside the panel, over the town.
  TRav_Form &f = listkit::Place({280, 140, 295, 326, "cwugon2"});
  f.Title = "玩家名单";
  f.TitleY = 42;
  f.TitleColor = 2113;
  f.LineColor = 31;
  for (const std::string &n : names) {
    if (n.empty())
      break;
    f.AddLine(n);
  }
  f.OnChoose = [](int32_t line) {
    if (Rav_Form)
      Rav_Form->ChooseAuthoriser(line);
  };
  f.ShowList(2);
  f.SetLineHeight(20);
  f.FirstLineTop = 58;
}

void HandleUserList(TPayloadReader &r) {
  std::vector<std::string> names;
  while (!r.Empty()) {
    if (names.size() >= 5)
      throw ERangeError("more than 5 authorised users");
    names.push_back(r.ShortString());
  }
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  const uint8_t mode = h.expressMode;
  if (mode == 1 || mode == 2) {
    if (mode == 1 && names.size() >= 5) {
      SystemNote("授权人数已达上限");
      return;
    }
    if (!zu_TextInputForm || zu_TextInputForm->Visible)
      return;
    const bool grant = mode == 1;
    zu_TextInputForm->AskText(grant ? "请输入对方姓名(授权)" : "请输入对方姓名(取消授权)",
                              [grant](bool ok, const std::string &name) {
                                if (!mox_HighLevelSkill)
                                  return;
                                if (grant)
                                  mox_HighLevelSkill->OnAuthoriseName(ok, name);
                                else
                                  mox_HighLevelSkill->OnWithdrawAuthorisationName(ok, name);
                              });
    return;
  }
  if (!Rav_Form)
    return;
  TRav_Form &f = listkit::Place({300, 200, 195, 194, "add001"});
  f.Title = "授权名单";
  f.TitleY = 22;
  f.TitleColor = 1397;
  f.LineColor = 31;
  f.LineX = 15;
  names.resize(5);
  for (const std::string &n : names)
    f.AddLine(n);
  f.ShowList(1);
  f.SetLineHeight(26);
  f.SetFirstLineTop(58);
}

} // namespace

bool HandleLogisticsMessage188(uint8_t sub, const std::string &payload) {
  if (sub < 46 || sub > 53)
    return false;
  // The tables live in the advanced life-skill object; without it there is
  // nothing to fill.
  if (!mox_HighLevelSkill)
    return true;
  Tmox_HighLevelSkill &h = *mox_HighLevelSkill;
  TPayloadReader r(payload);
  switch (sub) {
  case 46:
    ShowCentreItems(r);
    break;
  case 47:
    if (r.Byte() == 1) {
      LowerSelected(h.storageListA, 100);
      SystemNote("已成功把指定的物品放入物流中心");
    } else {
      SystemNote("把指定的物品放入物流中心失败");
    }
    break;
  case 48:
    ShowBankItems(r);
    break;
  case 49:
    if (r.Byte() == 1)
      SystemNote(h.authorisationMode == 1 ? "已成功授权物流中心使用人员" : "已成功取消授权物流中心使用人员");
    else
      SystemNote("设定失败");
    break;
  case 50:
    ShowGrantors(r);
    break;
  case 51:
    ShowGrantorItems(r);
    break;
  case 52:
    if (r.Byte() == 1) {
      LowerSelected(h.storageListB, 500);
      SystemNote("已成功把物品放入钱庄");
    } else {
      SystemNote("把指定的物品放入钱庄失败");
    }
    break;
  default:
    HandleUserList(r);
    break;
  }
  return true;
}

} // namespace zu
