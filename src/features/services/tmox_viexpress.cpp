/*
 * Runs the choices of two portable menus, one for stored goods and authorisations, one for the
 * escort agency. Drawing, hit testing and the closing click come from TVIMenuForm, so these
 * classes supply their lines, RunLine and CloseAndFree. The logistics choices send requests
 * straight away, while the escort choices go through the shared QI_BodyGaurdHandle, created when
 * missing.
 */
#include "features/services/tmox_viexpress.h"

#include "features/services/tmox_highlevelskill.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "hud/commands/zu_commandform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tmox_VIExpress> mox_VIExpress;
std::unique_ptr<Tmox_VIBodyGuard> mox_VIBodyGuard;

namespace {

// Which list the answer to 158/47 belongs to: 1 authorise, 2 call off an
// authorisation, 3 show the authorised names.
void AskExpressList(uint8_t kind) {
  // The request carries no argument to say which list is wanted, so the kind is kept on the client
  // in expressMode.
  if (zu_MsgSender)
    zu_MsgSender->SendExpressService47();
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->expressMode = kind;
}

} // namespace

Tmox_VIExpress::Tmox_VIExpress()
    : TVIMenuForm("随 身 物 流",
                  {"1. 存放物品.", "2. 授权可领取物品的玩家.", "3. 取消授权可领取物品的玩家",
                   "4. 领取其他玩家寄放的物品", "5. 查询已寄放物品", "6. 查询授权人名单", "7. 我想要离开"}) {}

Tmox_VIExpress::~Tmox_VIExpress() = default;

bool Tmox_VIExpress::RunLine(int32_t line) {
  switch (line) {
  case 0:
    if (zu_MsgSender)
      zu_MsgSender->SendExpressService42();
    return true;
  case 1:
    AskExpressList(1);
    return true;
  case 2:
    AskExpressList(2);
    return true;
  case 3:
    if (zu_MsgSender)
      zu_MsgSender->SendExpressService44();
    return true;
  case 4:
    if (zu_MsgSender)
      zu_MsgSender->SendExpressService40();
    return true;
  case 5:
    AskExpressList(3);
    return true;
  case 6:
    return true;
  default:
    return false;
  }
}

// The global is released, not reset: the queue takes over the window, and the empty pointer makes
// OpenVIExpress create a fresh one.
void Tmox_VIExpress::CloseAndFree() {
  ReleaseMenu();
  if (mox_VIExpress.get() == this)
    formkit::QueueFree(mox_VIExpress.release()); // frees this window: nothing may follow
}

Tmox_VIBodyGuard::Tmox_VIBodyGuard()
    : TVIMenuForm("随 身 镖 局", {"1. 我想托镖 可以帮我处理一下吗?", "2. 请问有托运给我的物品吗?", "3. 我想要离开"}) {}

Tmox_VIBodyGuard::~Tmox_VIBodyGuard() = default;

// Both services test the action rate before touching anything, so a refused click returns false
// and leaves the menu open for another try.
bool Tmox_VIBodyGuard::RunLine(int32_t line) {
  switch (line) {
  case 0:
    if (!zu_Role || !zu_Role->CheckActionRate())
      return false;
    // As the escort agency's NPC does before a consignment.
    if (zu_CommandForm)
      zu_CommandForm->PendingId = 0;
    // A handle that already exists is reused as it is; the constructor argument, 1 here and 2 for
    // collecting, counts only when this menu creates it.
    if (!QI_BodyGaurdHandle)
      QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(1);
    QI_BodyGaurdHandle->OpenConsignForm();
    return true;
  case 1:
    if (!zu_Role || !zu_Role->CheckActionRate())
      return false;
    if (!QI_BodyGaurdHandle)
      QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>(2);
    QI_BodyGaurdHandle->RequestReceivableGoods();
    return true;
  case 2:
    return true;
  default:
    return false;
  }
}

void Tmox_VIBodyGuard::CloseAndFree() {
  ReleaseMenu();
  if (mox_VIBodyGuard.get() == this)
    formkit::QueueFree(mox_VIBodyGuard.release()); // frees this window: nothing may follow
}

// Registration belongs to creation: using the item again while the menu is open shows the same
// window without registering it twice.
void OpenVIExpress() {
  if (!mox_VIExpress) {
    mox_VIExpress = std::make_unique<Tmox_VIExpress>();
    formkit::Register(mox_VIExpress.get());
  }
  mox_VIExpress->ShowModal();
}

void OpenVIBodyGuard() {
  if (!mox_VIBodyGuard) {
    mox_VIBodyGuard = std::make_unique<Tmox_VIBodyGuard>();
    formkit::Register(mox_VIBodyGuard.get());
  }
  mox_VIBodyGuard->ShowModal();
}

} // namespace zu
