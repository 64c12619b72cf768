/*
 * Looks through the characters in use for a partner or master who is due a greeting, and touches
 * the map's draw list only if there is one. The first pass stops at the first hit; the second
 * clears the list and refills it in character order, calling the greeting hooks on the way. Both
 * passes share the view test and the two due tests, so a change to one of these affects both.
 */
#include "world/people/zu_man_greet.h"

#include "world/map/zu_mapctrl.h"
#include "world/people/man_links.h"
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
  // Someone in a vehicle still counts when Aboard holds their own role id.
  return !(m.InVehicle && m.Aboard != static_cast<uint32_t>(m.RoleId));
}

int32_t ManDrawDepth(const Tzu_Man &m, int32_t y) {
  // Without effect bit 2 the lift is ignored. With it, y 500 and one lift picture, a height of 4
  // gives 470, but a height of 10 gives 510.
  if (!(m.EffectBits & 2))
    return y;
  return m.LiftPictures == 1 && m.LiftHeight < 10 ? y - 30 : y + m.LiftHeight;
}

namespace {
// Uses the manager unchecked; GreetWhenNearInView has tested it before either due test runs.
bool GreetPartnerDue(const Tzu_Man &m, int32_t kind) { return zu_ManManager->PartnerComesNear(m, kind); }

bool GreetMasterDue(const Tzu_Man &m, int32_t kind) {
  const Tzu_Man *own = zu_ManManager->OwnMan;
  return own && &m != own && zu_Role && zu_Role->MasterRoleId != 0 && m.RoleId == zu_Role->MasterRoleId &&
         ManLinks().masterBowDue && ManLinks().masterBowDue(m.GetX() - own->GetX(), m.GetY() - own->GetY(), kind);
}
} // namespace

void GreetWhenNearInView(int32_t viewX, int32_t viewY) {
  if (!zu_MapCtrl || !zu_ManManager)
    return;
  const int32_t kind = WorldSceneKind();
  bool due = false;
  for (int32_t i = 0; i < zu_ManManager->usedCount && !due; ++i)
    if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && ManInDrawnView(*m, viewX, viewY, kind))
      due = GreetPartnerDue(*m, kind) || GreetMasterDue(*m, kind);
  if (!due)
    return;
  // The greeting names the characters in view that the map's list holds
  // when the greeted one joins it: the list is gathered anew, in the
  // characters' order, up to each greeting (the drawing gathers it again).
  zu_MapCtrl->ClearDrawList();
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i) {
    Tzu_Man *m = zu_ManManager->GetMan(i);
    if (!m || !ManInDrawnView(*m, viewX, viewY, kind))
      continue;
    zu_MapCtrl->AddToDrawList(m, 0, m->GetX(), ManDrawDepth(*m, m->GetY()));
    if (GreetPartnerDue(*m, kind) && ManLinks().greetPartner)
      ManLinks().greetPartner();
    if (GreetMasterDue(*m, kind) && ManLinks().bowToMaster)
      ManLinks().bowToMaster();
  }
}

} // namespace zu
