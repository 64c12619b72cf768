// The answers of the storage deposit prompts (the bank list and another
// player's logistics list), authorising a player by name, and three small
// counters over the own third bag.
#include <algorithm>
#include <string>

#include "base/chat_out.h"
#include "base/le.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void ReleaseDepositLock() {
  if (zu_MenuHandler && zu_MenuHandler->ModalForm)
    zu_MenuHandler->SetModal(false, zu_MenuHandler->ModalForm);
}

// The typed count for entry `index` (1-based) of a list: only 1..the
// entry's count is taken; the chosen entry becomes the selection and the
// yes/no question follows.
void TakeDepositCount(Tmox_HighLevelSkill &h, const std::vector<Tmox_HighLevelSkill::TStorageEntry> &list, bool ok,
                      int32_t count, std::function<void(bool)> confirm) {
  // The refusals in this function release the lock, while a valid count keeps it through the
  // question until DepositConfirmedAndPaid lets it go.
  if (!ok || count <= 0) {
    ReleaseDepositLock();
    return;
  }
  // The entry is counted from 1 and tested against the list as it stands when the answer arrives,
  // since an index outside it would read past the vector.
  const int32_t index = h.depositEntry;
  if (index < 1 || index > static_cast<int32_t>(list.size())) {
    ReleaseDepositLock();
    return;
  }
  const Tmox_HighLevelSkill::TStorageEntry &e = list[static_cast<std::size_t>(index - 1)];
  // The whole stock may be stored: of 30 pieces, 30 passes and 31 is refused.
  if (count > e.count) {
    SystemNote("您没有那么多 " + e.name + " 请重新输入");
    ReleaseDepositLock();
    return;
  }
  // Code and count are kept on the object because the confirmation receives just yes or no and
  // builds its request from them.
  h.selectedItemCode = e.itemCode;
  h.selectedCount = static_cast<uint16_t>(count);
  // The callback is captured by value, as it runs after this function has returned; the tag is
  // dropped.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, e.name + "请问您愿意储存吗", [confirm](bool yes, int32_t) { confirm(yes); });
}

// A confirmed deposit goes ahead only with the fee of 10,000 in hand; the
// lock the question held is released either way.
bool DepositConfirmedAndPaid(bool ok) {
  // Done first so that the early returns below can't leave the lock held.
  ReleaseDepositLock();
  if (!ok)
    return false;
  // Exactly 10,000 is enough. The money is only tested here, not deducted.
  if (!zu_Role || zu_Role->Money < 10000) {
    SystemNote("金钱不够 交易失败");
    return false;
  }
  return true;
}

void SendAuthorisation(Tmox_HighLevelSkill &h, bool ok, const std::string &name, uint8_t mode) {
  if (!ok)
    return;
  if (zu_PlayerManager && zu_Role) {
    // The comparison uses role ids. A name that finds no player skips this test, and the request
    // is still sent.
    const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name));
    if (p && p->roleId == zu_Role->RoleId) {
      SystemNote("不能授权给自己");
      return;
    }
  }
  if (zu_MsgSender)
    zu_MsgSender->SendServiceAuthorise(mode, name);
  h.authorisationMode = mode;
}

} // namespace

void Tmox_HighLevelSkill::OnDepositCountA(bool ok, int32_t count) {
  // The callback holds this object's pointer, so the object must outlive the question.
  TakeDepositCount(*this, storageListA, ok, count, [this](bool yes) { OnDepositConfirmA(yes); });
}

void Tmox_HighLevelSkill::OnDepositConfirmA(bool ok) {
  if (!DepositConfirmedAndPaid(ok))
    return;
  // Six bytes: the item code in four and the count in two.
  std::string d;
  PutI32LE(d, selectedItemCode);
  PutU16LE(d, selectedCount);
  if (zu_MsgSender)
    zu_MsgSender->SendServicePay41(d);
}

void Tmox_HighLevelSkill::OnDepositCountB(bool ok, int32_t count) {
  TakeDepositCount(*this, storageListB, ok, count, [this](bool yes) { OnDepositConfirmB(yes); });
}

void Tmox_HighLevelSkill::OnDepositConfirmB(bool ok) {
  if (!DepositConfirmedAndPaid(ok))
    return;
  std::string d;
  // The owner comes first, because this list belongs to another player; the request is thus ten
  // bytes, against six for the bank list.
  PutI32LE(d, listBOwner);
  PutI32LE(d, selectedItemCode);
  PutU16LE(d, selectedCount);
  if (zu_MsgSender)
    zu_MsgSender->SendServicePay46(d);
}

void Tmox_HighLevelSkill::OnAuthoriseName(bool ok, const std::string &name) { SendAuthorisation(*this, ok, name, 1); }

void Tmox_HighLevelSkill::OnWithdrawAuthorisationName(bool ok, const std::string &name) {
  SendAuthorisation(*this, ok, name, 2);
}

// Counts bag entries whose id is 56000 to 56999, not the pieces stacked in them, and stops once 15
// (mode 1) or 20 (mode 2) are found. Other modes give false.
bool Tmox_HighLevelSkill::HasManyOfSeries56(uint8_t mode) const {
  if ((mode != 1 && mode != 2) || !zu_Role)
    return false;
  const int32_t need = mode == 1 ? 15 : 20;
  // The clamp keeps a bad count from driving the loop outside the bag's entries.
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, 515);
  int32_t n = 0;
  for (int32_t i = 0; i < used; ++i)
    if (zu_Role->Bags[3][i].ItemId / 1000 == 56 && ++n >= need)
      return true;
  return false;
}

// The result is the number of entries holding the item; stack sizes aren't added up.
int32_t Tmox_HighLevelSkill::CountBagItem(uint16_t itemId) const {
  if (!zu_Role)
    return 0;
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, 515);
  int32_t n = 0;
  for (int32_t i = 0; i < used; ++i)
    if (zu_Role->Bags[3][i].ItemId == itemId)
      ++n;
  return n;
}

bool Tmox_HighLevelSkill::HasTwentyOfSeries57() const {
  if (!zu_Role)
    return false;
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, 515);
  int32_t n = 0;
  for (int32_t i = 0; i < used; ++i) {
    const uint16_t id = zu_Role->Bags[3][i].ItemId;
    // Narrower than the series 56 test: ids from 57500 up don't count.
    if (id >= 57001 && id <= 57499)
      ++n;
  }
  return n >= 20;
}

} // namespace zu
