// Message 180: organisations bid for one of the eight headquarters, lay them
// out with objects and keep goods there; players deposit in and withdraw from
// the storage chest.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/trav_itemform.h"
#include "features/social/trav_orgcompeteprice.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "net/zu_payload.h"
#include "net/zu_texttables.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The headquarters index 1..8 at the payload's offset; any other stops the
// handler.
const std::string &HeadquartersName(const std::string &p, std::size_t at) {
  const uint8_t index = PayloadU8(p, at);
  // Checked before the table is indexed. The number is used as it is, so entry 0 of the table is
  // never returned.
  if (index < 1 || index > 8)
    throw ERangeError("headquarters " + std::to_string(index));
  return HeadquartersNames[index];
}

int64_t Bid(const std::string &p, std::size_t at) {
  // The reads below go straight to the bytes without a check of their own, so all eight must be
  // known to be there.
  RequirePayload(p, at, 8);
  // The low half comes first. Both halves are widened to 64 bits before the shift, because
  // shifting a 32-bit value by 32 is undefined. Low 1 and high 1 give 4294967297.
  const uint64_t low = GetU32LE(p.data() + at), high = GetU32LE(p.data() + at + 4);
  return static_cast<int64_t>(low | (high << 32));
}

// substr throws when the start lies past the end, so a payload that is too short gives an empty
// text instead.
std::string HqAfter(const std::string &p, std::size_t at) { return p.size() > at ? p.substr(at) : std::string(); }

void OnBidding(const std::string &p) {
  const uint8_t index = PayloadU8(p, 0);
  // Called only for its range check; the name is not needed. It stands before the window test, so
  // a bad index throws whether or not the window is open.
  HeadquartersName(p, 0);
  if (Rav_OrgCompetePrice)
    return;
  auto w = std::make_unique<TRav_OrgCompetePrice>();
  // Registered before it is filled: filling focuses the window, and the
  // window manager shows a window it is given the focus of only when it
  // holds the window already (focused again later, it would stay hidden).
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(w.get());
  try {
    // This may throw on a cut record. The window manager must then forget the window before the
    // unique_ptr deletes it on the way out, or it would hold a dangling pointer.
    w->ShowBids(index, HqAfter(p, 1));
  } catch (...) {
    // A record cut short leaves no window behind.
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(w.get());
    throw;
  }
  // The global takes over the window only once it is filled, so it never points to one that failed
  // to open.
  Rav_OrgCompetePrice = w.release();
}

void OnBidResult(const std::string &p) {
  const std::string &name = HeadquartersName(p, 0);
  const uint8_t result = PayloadU8(p, 1);
  const int64_t bid = Bid(p, 2);
  SystemNote("竞标「" + name + "」" + (result == 1 ? "成功" : "失败") + "，目前最高标价：" + std::to_string(bid));
}

void OnBidReturned(const std::string &p) {
  const std::string &name = HeadquartersName(p, 0);
  const int64_t bid = Bid(p, 1);
  SystemNote("组织竞标「" + name + "」" + "被取代，退回标价钱：" + std::to_string(bid));
}

void OnStoreAmounts(const std::string &p) {
  // An open window gets the new amounts in place; a second one is not opened.
  if (Rav_ItemForm) {
    Rav_ItemForm->SetAmounts(p);
    return;
  }
  OpenRavItemForm(1, p);
}

void OnLayoutEditing(const std::string &p) {
  const uint8_t mode = PayloadU8(p, 0);
  if (mode == 1) {
    // The size cannot be 0 here, because reading the mode has already asked for one byte, so the
    // subtraction does not wrap. A record is a byte and a word: 7 bytes are the mode and two
    // records.
    if ((p.size() - 1) % 3 != 0)
      throw ERangeError("headquarters owned counts of " + std::to_string(p.size() - 1) + " bytes");
    std::vector<std::pair<uint8_t, uint16_t>> owned;
    for (std::size_t at = 1; at < p.size(); at += 3)
      owned.emplace_back(PayloadU8(p, at), PayloadU16(p, at + 1));
    StartHeadquartersLayout(owned);
    if (zu_Cursor)
      zu_Cursor->Reset();
  } else if (mode == 2) {
    const int32_t editor = PayloadI32(p, 1);
    const Tzu_Player *pl = zu_PlayerManager ? zu_PlayerManager->FindPlayer(editor) : nullptr;
    if (!pl)
      return;
    SystemNote(pl->GetName() + "正在布置总坛");
    if (zu_SceneCtrl)
      zu_SceneCtrl->Kind = skHeadquartersMap;
  }
}

void OnLayoutResult(const std::string &p) {
  const uint8_t result = PayloadU8(p, 0);
  if (result == 1) {
    SystemNote("布置总坛成功");
  } else if (result == 2) {
    SystemNote("布置总坛失败");
    // After a failure the client asks to edit again, so the player gets another try without
    // starting over.
    RequestHeadquartersLayoutEdit();
  }
}

void OnObjectStore(const std::string &p) {
  const uint16_t scene = PayloadU16(p, 0);
  // These four bytes are not used, but they must be present: with fewer than 6 bytes the
  // subtraction below would wrap to a huge unsigned number.
  RequirePayload(p, 2, 4);
  if ((p.size() - 6) % 5 != 0)
    throw ERangeError("headquarters store of " + std::to_string(p.size() - 6) + " bytes");
  std::vector<std::array<uint16_t, 3>> entries;
  // Each record is a byte and two words. The byte is widened so that all three fit one array type.
  for (std::size_t at = 6; at < p.size(); at += 5)
    entries.push_back({PayloadU8(p, at), PayloadU16(p, at + 1), PayloadU16(p, at + 3)});
  OpenHeadquartersStore(scene, entries);
}

void OnLayout(const std::string &p) {
  // A floor holds 1500 objects: a longer or cut layout is dropped before the
  // floor is cleared.
  if (p.size() % 3 != 0 || p.size() / 3 > static_cast<std::size_t>(TDul_KBuildingNPC::kRecords))
    throw ERangeError("headquarters layout of " + std::to_string(p.size()) + " bytes");
  // An empty payload passes the check above and is applied as a layout without objects. The list
  // is complete before ApplyHeadquartersLayout sees it.
  std::vector<std::array<uint8_t, 3>> objects;
  for (std::size_t at = 0; at < p.size(); at += 3)
    objects.push_back({PayloadU8(p, at), PayloadU8(p, at + 1), PayloadU8(p, at + 2)});
  ApplyHeadquartersLayout(objects);
}

void OnStorageChoice(const std::string &p) {
  // The answer is the second byte; the first is not looked at. A 1 refuses, and any other value
  // opens the menu.
  if (PayloadU8(p, 1) == 1) {
    SystemNote("你无权使用此柜");
    return;
  }
  OpenHeadquartersBoxMenu();
}

void OnStoredItems(const std::string &p) {
  if (PayloadU8(p, 1) == 1)
    SystemNote("你无权使用此柜");
  TQI_BankHandle &bank = GetBankHandle();
  if (QI_BankReciveObjForm)
    QI_BankReciveObjForm->List->Clear();
  bank.Lines = {};
  bank.LineCount = 0;
  for (std::size_t at = 2; at < p.size(); at += 6) {
    // The loop steps by 6 from offset 2, so 14 bytes hold two records. A cut last record throws
    // here instead of being read in part.
    RequirePayload(p, at, 6);
    TBankLineRec r;
    r.ItemCode = PayloadU16(p, at);
    r.Value = PayloadU16(p, at + 2);
    r.Quality = PayloadU8(p, at + 4);
    r.Count = PayloadU8(p, at + 5);
    if (r.Count == 0)
      throw ERangeError("stored record of count 0");
    // Tested before the write, so a list that is too long stops at the last valid line and not
    // beyond it.
    if (bank.LineCount >= TQI_BankHandle::kLines)
      throw ERangeError("more than 1001 stored records");
    bank.Lines[bank.LineCount++] = r;
  }
  // With nothing to take out, an open window is unregistered, hidden and emptied. It is not
  // deleted here, so the global pointer to it stays in use.
  if (bank.CountPieces() == 0) {
    SystemNote("您没有任何物品");
    if (TQI_BankReciveObjForm *window = QI_BankReciveObjForm) {
      if (zu_MenuHandler) {
        zu_MenuHandler->UnregisterForm(window);
        zu_MenuHandler->SetFormVisible(window, false);
      }
      window->SetVisible(false);
      window->List->Clear();
    }
    return;
  }
  bank.ShowTakeOutList();
}

void OnDepositDone() {
  // The message does not say what was stored. The item is taken from the bank's Store fields, so
  // these must still describe the same deposit when the answer arrives.
  const TQI_BankHandle &bank = GetBankHandle();
  const std::string name = zu_ItemTable ? ItemRecordOf(bank.StoreItemCode).name() : std::string();
  // The limit of 78 bytes covers the whole line, the fixed words as well as the item's name.
  SystemNote(CutGbkText("您已经成功存入" + name, 78));
  if (zu_Role)
    zu_Role->RemoveItem(bank.StoreItemCode, bank.StoreItemValue, bank.StoreQuality, 0);
}

void OnHeadquartersMessage(TStageHandlers &, uint8_t, const std::string &payload) {
  const uint8_t sub = PayloadU8(payload, 0);
  // The sub-code is cut off, so the offsets in the handlers count from the byte after it.
  // PayloadU8 has already asked for one byte, so substr(1) cannot start past the end.
  const std::string p = payload.substr(1);
  switch (sub) {
  case 1:
    OnBidding(p);
    break;
  case 2:
    OnBidResult(p);
    break;
  case 3:
    OnBidReturned(p);
    break;
  case 4:
    OnStoreAmounts(p);
    break;
  case 5:
    OnLayoutEditing(p);
    break;
  case 6:
    OnLayoutResult(p);
    break;
  case 7:
    OnObjectStore(p);
    break;
  case 8:
    OnLayout(p);
    break;
  case 9:
    OnStorageChoice(p);
    break;
  case 10:
    OnStoredItems(p);
    break;
  case 11:
    OnDepositDone();
    break;
  case 12:
    SystemNote("您已经成功提出");
    break;
  default:
    break;
  }
}

} // namespace

void RegisterHeadquartersHandlers(TMessageTable &table) {
  table.Register(180, "OnHeadquartersMessage", OnHeadquartersMessage);
}

} // namespace zu
