// The escort agency and the post office: the job item handed over (71), the
// reward of a delivery (72), the goods waiting for the player (73), goods
// consigned to the player (74), goods collected (75), the job item taken
// (76) and the job lists (77).
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr auto EscortMessagesLine = &SystemNote;

// Amounts pass through here before they are cast to uint32_t, where -1 would turn into 4294967295.
int32_t EscortMessagesNonNegative(int32_t v) { return PayloadNonNegative(v, "negative value in an escort message"); }

std::string Description(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).description() : std::string(); }
std::string EscortMessagesItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

void AddOwn(uint16_t id, uint16_t value, uint8_t quality) {
  if (zu_Role)
    zu_Role->AddItem(id, value, quality, 0);
}

// State 0 asks for a free piece, the same state in which AddOwn puts a job item into the bag.
void RemoveJobItem(const TJobItem &item) {
  if (zu_Role)
    zu_Role->RemoveItem(item.ItemId, item.Value, item.Quality, 0);
}

// The i32 rewards that fill the rest of the payload; the job lists hold at
// most as many rows as they have selection flags.
std::vector<int32_t> Rewards(const std::string &p, std::size_t at) {
  // Collects into a local list, so a negative reward ends the message while the handle keeps its
  // old JobRewards. With at = 1 and 9 bytes, values are read at 1 and 5; one to three leftover
  // bytes are ignored.
  std::vector<int32_t> rewards;
  for (; at + 4 <= p.size() && rewards.size() < static_cast<std::size_t>(TQI_BodyGaurdListBox::kMaxRows); at += 4)
    rewards.push_back(EscortMessagesNonNegative(PayloadI32(p, at)));
  return rewards;
}

} // namespace

void TStageHandlers::OnJobItemGiven(const std::string &p) {
  const uint16_t id = PayloadU16(p, 0), value = PayloadU16(p, 2);
  AddOwn(id, value, PayloadU8(p, 4));
  EscortMessagesLine("获得打工物品" + Description(id));
}

void TStageHandlers::OnDeliveryReward(const std::string &p) {
  // The three figures are new totals, held in 64 bits so that the differences shown below can be
  // negative. Going from 1200 to 900 gives -300, where unsigned 32-bit arithmetic would give
  // 4294966996.
  const int64_t money = EscortMessagesNonNegative(PayloadI32(p, 0));
  const int64_t experience = EscortMessagesNonNegative(PayloadI32(p, 4));
  const int64_t fame = EscortMessagesNonNegative(PayloadI32(p, 8));
  HideTalkForm();
  if (QI_BodyGaurdHandle) {
    // The job item is stored in the handle, so it has to be removed from the bag before the reset
    // destroys it. The post office below follows the same order, and both are closed even when
    // there is no role.
    RemoveJobItem(QI_BodyGaurdHandle->JobItem);
    QI_BodyGaurdHandle.reset();
  }
  if (QI_PostOfficeHandle) {
    RemoveJobItem(QI_PostOfficeHandle->JobItem);
    QI_PostOfficeHandle.reset();
  }
  if (!zu_Role)
    return;
  // Each gain is the new total minus the role's old one, so each line must be written before its
  // field is overwritten: 900 to 1200 reports 300.
  EscortMessagesLine("获得金钱" + IntToStr(money - zu_Role->Money));
  zu_Role->Money = static_cast<uint32_t>(money);
  EscortMessagesLine("获得江湖历练" + IntToStr(experience - zu_Role->JianghuExp));
  EscortMessagesLine("获得名声" + IntToStr(fame - zu_Role->Fame));
  zu_Role->Fame = static_cast<uint32_t>(fame);
  zu_Role->JianghuExp = static_cast<uint32_t>(experience);
}

// Rebuilds the collection window from the payload. Goods, GoodsShown and the rows of the list are
// cleared together and grow together, so one index means the same goods in all three.
void TStageHandlers::OnWaitingGoods(const std::string &p) {
  if (!QI_BodyGaurdHandle)
    return;
  TQI_BodyGaurdHandle &escort = *QI_BodyGaurdHandle;
  formkit::CloseAndQueueFree(QI_BodyGaurdReciveObjForm);
  QI_BodyGaurdReciveObjForm = new TQI_BodyGaurdReciveObjForm();
  TQI_BodyGaurdReciveObjForm &window = *QI_BodyGaurdReciveObjForm;
  window.GoodsShown = 1;
  window.List->ClearItems();
  escort.GoodsShown.clear();
  escort.Goods.clear();
  // A cut record drops the rest; the records read before stay listed. The
  // list has a selection flag for 240 rows, and the goods past them could
  // never be collected, so they are not listed.
  TPayloadTake take(p);
  while (!take.AtEnd() && escort.Goods.size() < static_cast<std::size_t>(TQI_BodyGaurdListBox::kMaxRows)) {
    // Peeks at the sender's length without moving the reader, then asks for the whole record:
    // length byte, name, and five bytes of item data. A name of 4 bytes needs 10 bytes, so with 9
    // left the loop stops. Reading on would raise an error before the window is shown.
    const std::size_t nameLength = static_cast<uint8_t>(p[take.Position()]);
    if (take.Left() < 1 + nameLength + 5)
      break;
    TQI_BodyGaurdHandle::TWaitingGoods goods;
    goods.Sender = take.Short();
    goods.ItemId = take.U16();
    goods.Value = take.U16();
    goods.Quality = take.U8();
    escort.Goods.push_back(goods);
    escort.GoodsShown.push_back(GoodsLine(EscortMessagesItemName(goods.ItemId), goods.Sender));
    window.List->AddItem(escort.GoodsShown.back());
  }
  escort.State = 1;
  HideTalkForm();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(&window);
    zu_MenuHandler->SetFormVisible(&window, true);
    zu_MenuHandler->SetModal(true, &window);
  } else {
    // Without a menu handler the window is still shown, but it is neither registered nor modal.
    window.SetVisible(true);
  }
}

void TStageHandlers::OnConsignedToYou(const std::string &p) {
  const int32_t sender = PayloadI32(p, 0);
  const uint16_t show = PayloadU16(p, 4);
  // Bytes 6 to 8 are skipped: the word before ends at 5 and the money starts at 9.
  const int32_t money = EscortMessagesNonNegative(PayloadI32(p, 9));
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
  const Tzu_Player *known = zu_PlayerManager ? zu_PlayerManager->FindPlayer(sender) : nullptr;
  // The money above is set in any case; just the line depends on this test. It needs a non-zero
  // word and a known sender whose name differs from the player's own. With no role there is no
  // name to compare, and the line is written.
  if (show != 0 && known && (!zu_Role || known->GetName() != zu_Role->GetName()))
    EscortMessagesLine(known->GetName() + "托镖给您");
}

void TStageHandlers::OnGoodsCollected(const std::string &p) {
  // Takes whole records of five bytes: 12 bytes give two items and the last two bytes are ignored.
  // An empty payload adds nothing, yet the success line still appears.
  for (std::size_t at = 0; at + 5 <= p.size(); at += 5)
    AddOwn(PayloadU16(p, at), PayloadU16(p, at + 2), PayloadU8(p, at + 4));
  EscortMessagesLine("您已成功领取物品");
}

// The item goes into the player's bag, as in OnJobItemGiven, but this message also brings the new
// money total and closes the escort handle. All fields are read before anything changes.
void TStageHandlers::OnJobItemTaken(const std::string &p) {
  const uint16_t id = PayloadU16(p, 0), value = PayloadU16(p, 2);
  const uint8_t quality = PayloadU8(p, 4);
  const int32_t money = EscortMessagesNonNegative(PayloadI32(p, 5));
  AddOwn(id, value, quality);
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
  QI_BodyGaurdHandle.reset();
  EscortMessagesLine("获得打工物品" + Description(id));
}

// Kind 1 fills the post office's list and kinds 2 to 6 the escort agency's. Another kind, or one
// whose handle is not open, is ignored. The rewards start at byte 1, right after the kind.
void TStageHandlers::OnJobList(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  if (kind == 1 && QI_PostOfficeHandle) {
    QI_PostOfficeHandle->JobRewards = Rewards(p, 1);
    QI_PostOfficeHandle->ShowJobs();
  } else if (kind >= 2 && kind <= 6 && QI_BodyGaurdHandle) {
    QI_BodyGaurdHandle->JobRewards = Rewards(p, 1);
    QI_BodyGaurdHandle->ShowJobs();
  }
}

void RegisterEscortHandlers(TMessageTable &table) {
  table.Register(71, "OnJobItemGiven", &TStageHandlers::OnJobItemGiven);
  table.Register(72, "OnDeliveryReward", &TStageHandlers::OnDeliveryReward);
  table.Register(73, "OnWaitingGoods", &TStageHandlers::OnWaitingGoods);
  table.Register(74, "OnConsignedToYou", &TStageHandlers::OnConsignedToYou);
  table.Register(75, "OnGoodsCollected", &TStageHandlers::OnGoodsCollected);
  table.Register(76, "OnJobItemTaken", &TStageHandlers::OnJobItemTaken);
  table.Register(77, "OnJobList", &TStageHandlers::OnJobList);
}

} // namespace zu
