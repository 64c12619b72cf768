#include "world/people/zu_man_greet.h"

#include "features/growth/kf_learning_state.h"
#include "features/services/greet_partner.h"
#include "features/services/teaching/master_services.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

bool ManInDrawnView(const Tzu_Man &m, int32_t viewX, int32_t viewY, int32_t kind) {
  int32_t left = viewX - 60, top = viewY, right = viewX + 860, bottom = viewY + 660;
  if (kind == 0) {
    left = viewX - 45;
    right = viewX + 845;
    bottom = viewY + 630;
  }
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const uint16_t ownScene = own ? own->Scene : 0;
  if (m.Scene != ownScene || !m.GroundFlag)
    return false;
  const int32_t x = m.GetX(), y = m.GetY();
  if (x < left || x >= right || y < top || y >= bottom)
    return false;
  return !(m.InVehicle && m.Aboard != static_cast<uint32_t>(m.RoleId));
}

void GreetWhenNearInView(int32_t viewX, int32_t viewY) {
  if (!zu_MapCtrl || !zu_ManManager)
    return;
  const int32_t kind = WorldSceneKind();
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i) {
    Tzu_Man *m = zu_ManManager->GetMan(i);
    if (!m || !ManInDrawnView(*m, viewX, viewY, kind))
      continue;
    if (zu_ManManager->PartnerComesNear(*m, kind))
      GreetPartnerNearby();
    const Tzu_Man *own = zu_ManManager->OwnMan;
    if (own && m != own && zu_Role && zu_Role->MasterRoleId != 0 && m->RoleId == zu_Role->MasterRoleId &&
        LearningState.BowedToMaster == 0 && MasterComesNear(m->GetX() - own->GetX(), m->GetY() - own->GetY(), kind))
      BowToMasterWhenNear();
  }
}

} // namespace zu
