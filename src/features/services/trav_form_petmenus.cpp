// The pet merchant call scroll's six services and the rename menu. Every
// service the checks let through uses one charge of the scroll (its bag-3
// entry is the list's Aux1) before it runs; a refused one uses none.
#include <string>

#include "base/chat_out.h"
#include "features/pets/tty_petstoreform.h"
#include "features/services/tdul_store.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The index is the service number minus 1, so the order must match the case numbers in
// PetServiceRefusal and ConfirmPetService.
constexpr const char *kPetServiceLines[6] = {"１.购买Ｑ宝", "２.医疗Ｑ宝",     "３.寄养Ｑ宝",
                                             "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};

// A missing manager, own figure or pet counts as not away, so callers test for a following pet
// separately.
bool PetServicePetAway() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->Pet && (own->Pet->Out != 0 || own->Pet->Training != 0);
}

// The refusal of a pet service (1..6), empty when it may go on.
std::string PetServiceRefusal(int32_t service) {
  // The role is dereferenced unchecked; ConfirmPetService tests zu_Role before calling.
  const Tzu_Role &role = *zu_Role;
  const bool following = role.SelectedPet != 0;
  const char *const noPet = "目前无Q宝跟随,无法使用此指令";
  switch (service) {
  case 1:
    if (role.PetSlotsFull())
      return "你目前拥有的Q宝已达最大数量,无法再雇用!";
    if (following)
      return "身上已有一只Q宝,无法再购买,请先寄养";
    return {};
  case 2:
    if (!following)
      return noPet;
    if (PetServicePetAway())
      return "目前Q宝外出,无法治疗";
    // The price itself is enough: exactly 500 passes and 499 is refused. Boarding and resting
    // compare the same way with 1000 and 100.
    return role.Money < 500 ? "银两不足,无法使用此功能" : "";
  case 3:
    // The first failing check decides the message, so leftover pet money or items are reported
    // even when no pet follows.
    if (role.GetPetMoney() != 0 || role.PetBagHasItems())
      return "目前Q宝还有金钱或物品,无法寄养";
    if (!following)
      return noPet;
    if (PetServicePetAway())
      return "目前Q宝外出,无法寄放Q宝";
    return role.Money < 1000 ? "银两不足,无法使用此功能" : "";
  case 4:
    if (!role.HasPet())
      return "目前无Q宝可供领取";
    return following ? "身上已有一只Q宝,无法再领取,请先寄养" : "";
  case 6:
    if (!following)
      return noPet;
    if (PetServicePetAway())
      return "目前Q宝外出,无法休息";
    return role.Money < 100 ? "银两不足,无法使用此功能" : "";
  // Service 5 ends here and has no conditions of its own.
  default:
    return {};
  }
}

} // namespace

void TRav_Form::ChoosePetService(int32_t line) {
  if (line < 1 || line > 6 || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(line + 30, std::string("确定选择「") + kPetServiceLines[line - 1] + "」",
                              [this](bool ok, int32_t tag) { ConfirmPetService(ok, tag); });
}

void TRav_Form::ConfirmPetService(bool ok, int32_t tag) {
  const int32_t service = tag - 30;
  if (!ok || service < 1 || service > 6 || !zu_Role || !zu_MsgSender)
    return;
  // The conditions are tested after the yes answer, so money and pet state count as they are then,
  // not as they were when the question opened. This has to stay ahead of SendUseItem, or a refused
  // service would cost a charge.
  if (const std::string refusal = PetServiceRefusal(service); !refusal.empty()) {
    SystemNote(refusal);
    return;
  }
  // Aux1 is used as a bag index only when it lies inside the bag; the service below runs either
  // way.
  if (Aux1 >= 0 && Aux1 < kBagEntries)
    zu_Role->SendUseItem(3, Aux1, 0);
  switch (service) {
  case 1:
    OpenPetStore();
    break;
  case 2:
    zu_MsgSender->SendHealPet();
    break;
  case 3:
    zu_MsgSender->SendBoardPet();
    break;
  case 4:
    zu_MsgSender->SendClaimPet();
    break;
  case 5:
    // The store object is created before the shop request goes out, so it already exists when an
    // answer arrives. Assigning it replaces any earlier one.
    ActiveStore = std::make_unique<TDul_Store>();
    zu_MsgSender->SendOpenShop(145);
    break;
  // The range check above leaves only service 6 for this branch.
  default:
    zu_MsgSender->SendRestPet();
    break;
  }
}

void TRav_Form::ChooseRename(int32_t line) {
  if (!zu_TextInputForm || !zu_CommandForm)
    return;
  if (line == 1)
    zu_TextInputForm->AskText("请输入新的外号",
                              [](bool ok, const std::string &t) { zu_CommandForm->AnswerNickname(ok, t); });
  else if (line == 2 && !(zu_Commute && zu_Commute->useSecondSocket))
    zu_TextInputForm->AskText("确定选择「更改名称」(确认后,将扣除游戏点数100点)",
                              [](bool ok, const std::string &t) { zu_CommandForm->AnswerRename(ok, t); });
}

} // namespace zu
