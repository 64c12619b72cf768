// Answers of the item-use lists the service list window shows: the refining
// stones' equipment choice, the special-class slot list and the doubling
// material. The lists are filled by the item use; these handlers read what
// it left in the window.
#include <string>

#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"

namespace zu {

namespace {

// The value word at which a slot of the special-class list takes no more.
constexpr uint16_t kSlotListFull = 1000;

} // namespace

void TRav_Form::EquipmentChoose(int32_t line) {
  if (line < 1 || line > kSlots || !zu_OKCancelForm)
    return;
  const TRavSlotEntry &e = ItemEntries[line - 1];
  if (e.ItemId == 0)
    return;
  zu_OKCancelForm->AskWithTag(line - 1, "\n确定选择「" + ItemNameOf(e.ItemId) + "」？",
                              [this](bool ok, int32_t tag) { EquipmentAnswer(ok, tag); });
}

void TRav_Form::EquipmentAnswer(bool ok, int32_t tag) {
  if (!ok || tag < 0 || tag >= kSlots || !zu_Commute)
    return;
  const TRavSlotEntry &e = ItemEntries[tag];
  std::string request{static_cast<char>(0xA3), static_cast<char>(0x15)};
  PutU16LE(request, static_cast<uint16_t>(Aux1));
  PutU16LE(request, e.ItemId);
  PutU16LE(request, e.Value);
  request += static_cast<char>(e.Extra);
  zu_Commute->QueueRequest(request);
}

void TRav_Form::EquipmentHover(int32_t index) {
  if (index < 0 || index >= kSlots)
    return;
  if (zu_ItemInfoForm && zu_ItemInfoForm->Visible && MarkedLine == index)
    return;
  MarkedLine = index;
  const TRavSlotEntry &e = ItemEntries[index];
  if (e.ItemId != 0)
    ShowItemInfo(e.ItemId, e.Value, e.Extra, 210, 80, -1);
}

void TRav_Form::SlotListChoose(int32_t line) {
  if (line < 1 || line > kTipLines || !zu_MsgSender)
    return;
  const TRavSlotEntry &e = ItemEntries[kTipBase - 1 + line];
  if (e.ItemId == 0 || e.Value == kSlotListFull)
    return;
  std::string data = "6";
  PutU16LE(data, e.ItemId);
  PutU16LE(data, e.Value);
  data += static_cast<char>(e.Extra);
  zu_MsgSender->SendCategory159Command(data);
}

void TRav_Form::SlotListHover(int32_t index) {
  if (index == -1 || TipPending || (TipLine != -1 && TipLine == index))
    return;
  TipLine = index;
  TipStart = zu_NowTime;
  TipPending = true;
}

void TRav_Form::ChooseMaterialToDouble(int32_t line) {
  if (line < 1 || line > kSlots || !zu_OKCancelForm)
    return;
  const uint16_t id = SlotItems[line - 1];
  if (id == 0)
    return;
  zu_OKCancelForm->AskWithTag(line, "确定要加倍吗?(" + ItemNameOf(id) + ")",
                              [this](bool ok, int32_t tag) { ConfirmDoubleMaterial(ok, tag); });
}

void TRav_Form::ConfirmDoubleMaterial(bool ok, int32_t tag) {
  if (!ok || tag < 1 || tag > kSlots || !zu_MsgSender)
    return;
  std::string data;
  PutU16LE(data, SlotItems[tag - 1]);
  zu_MsgSender->SendFeatureRequest79(data);
}

} // namespace zu
