#include "features/trade/tdul_kbuildingnpc.h"

#include "hud/tzu_noteform.h"
#include "net/zu_msgsender.h"
#include "world/zu_man.h"

namespace zu {

std::unique_ptr<TDul_KBuildingNPC> Dul_KBuildingNPC;

TDul_KBuildingNPC &GetKBuildingNPC() {
  if (!Dul_KBuildingNPC)
    Dul_KBuildingNPC = std::make_unique<TDul_KBuildingNPC>();
  return *Dul_KBuildingNPC;
}

void TDul_KBuildingNPC::ClearCurrentFloor() {
  Objects.clear();
  FixedStructuresAdded = false;
}

void TDul_KBuildingNPC::PlaceObject(uint8_t kind, uint8_t x, uint8_t y) { Objects.push_back({kind, x, y}); }

void TDul_KBuildingNPC::AddFixedStructures() {
  // TODO(TDul_KBuildingNPC.AddFixedStructures): the structures of scenes
  // 9601..9613, their floors and the siege scenes.
  FixedStructuresAdded = true;
}

void TDul_KBuildingNPC::RebuildCurrentFloor() {
  // TODO(TDul_KBuildingNPC.RebuildCurrentFloor): the placement grid cleared
  // and every stored object placed again.
  ++FloorRebuilds;
}

void RequestHeadquartersLayoutEdit() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const int32_t scene = own ? own->Scene : 0;
  if (scene / 100 != 96 && scene / 100 != 97) {
    SystemNote("在总坛内才能布置");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(4, scene, std::string());
}

} // namespace zu
