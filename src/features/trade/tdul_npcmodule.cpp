#include "features/trade/tdul_npcmodule.h"

#include <array>
#include <string>

#include "features/growth/tvex_zonecompound.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "gui/gui_hooks.h"
#include "hud/tzu_dialogs.h"
#include "net/zu_msgsender.h"

namespace zu {

namespace {

constexpr std::array<int32_t, 16> kUsableHqKinds = {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162};

// The cabinet's storage is asked for with 147/9: 0 for a locked cabinet,
// 1 for one without a lock; the layer remembers which one is in use.
void HqCabinet(bool locked) {
  if (Dul_KDraw)
    Dul_KDraw->objectInUse = locked ? 1 : 0;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(9, 0, std::string(1, locked ? '\0' : '\1'));
}

} // namespace

std::vector<std::unique_ptr<TDul_NPCModule>> MakeHqModules() {
  std::vector<std::unique_ptr<TDul_NPCModule>> modules;
  for (int32_t kind : kUsableHqKinds)
    modules.push_back(std::make_unique<TDul_NPCModule>(kind));
  return modules;
}

TDul_NPCModule *TDul_KBuildingNPC::ModuleOfKind(int32_t kind) {
  for (const auto &m : Modules)
    if (m->Kind == kind)
      return m.get();
  return nullptr;
}

void BindHqModuleHooks(GuiGameHooks &h) {
  h.worldObjectClick = [earlier = std::move(h.worldObjectClick)](TObject *object) {
    if (earlier && earlier(object))
      return true;
    auto *module = dynamic_cast<TDul_NPCModule *>(object);
    if (!module)
      return false;
    module->Click();
    return true;
  };
}

void TDul_NPCModule::Click() {
  switch (Kind) {
  case 3:
  case 33:
  case 34:
  case 35:
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "是否要休息？", [](bool yes, int32_t) {
        if (yes && zu_MsgSender)
          zu_MsgSender->SendCategory148Command(6, 0, 0, std::string());
      });
    break;
  case 72:
  case 80:
    HqCabinet(true);
    break;
  case 73:
  case 74:
    HqCabinet(false);
    break;
  case 93:
  case 94:
  case 95:
  case 96:
  case 97:
  case 160:
  case 161:
  case 162:
    OpenWorkshopMenu(static_cast<uint16_t>(Kind));
    break;
  default:
    break;
  }
}

} // namespace zu
