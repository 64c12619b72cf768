/*
 * Fills the window manager's hook table with the handlers for ships, forts, placed items, carts
 * and the ship panel. The world click and talk target handlers already in the table are kept and
 * asked first; the sea's own answer comes only when they decline. No handler holds a ship, panel
 * or manager: each looks up its global when it runs, so binding may happen before those objects
 * exist.
 */
#include "features/sea/sea_hooks.h"

#include <utility>

#include "base/le.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/tnal_seazoneedit.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cart.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/sea/trav_itemnpc.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// A ship takes its passenger onto the deck; a fort of the sea zone takes
// the own ship in; a party member who does not lead reaches a cart only
// while it runs.
bool SeaObjectClick(TObject *object) {
  // The first matching type decides, and a match counts as handled even when the object itself
  // then refuses the click.
  if (auto *boat = dynamic_cast<TRav_Boat *>(object)) {
    boat->GoOnDeck();
    return true;
  }
  if (auto *facility = dynamic_cast<Tmox_SeaZoneEqu *>(object)) {
    facility->Click();
    return true;
  }
  if (auto *placed = dynamic_cast<TRav_ItemNpc *>(object)) {
    placed->Click();
    return true;
  }
  if (auto *cart = dynamic_cast<TRav_Cart *>(object)) {
    // Without a team, or as its leader, the own character may click a standing cart too; a missing
    // character is let through as well.
    const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
    if (!(own && own->Team && own->IsTeamLeader == 0 && cart->Moving == 0))
      cart->OnClick();
    // A click held back above still ends here as handled, so nothing else reacts to it.
    return true;
  }
  return false;
}

} // namespace

void BindSeaHooks(GuiGameHooks &h) {
  // The earlier handler is moved into the new one, so a plain assignment to this hook later would
  // drop both. An empty earlier handler is allowed and skipped.
  h.worldObjectClick = [earlier = std::move(h.worldObjectClick)](TObject *object) {
    return (earlier && earlier(object)) || SeaObjectClick(object);
  };
  h.seaZoneEditPress = SeaZoneEditPress;
  h.seaZoneEditRelease = SeaZoneEditRelease;
  h.seaZoneEditMove = SeaZoneEditMove;
  h.seaZoneEditKey = SeaZoneEditKey;
  // The result tells whether a placed item was under the cursor, not whether its click achieved
  // something; a null hover gives false.
  h.placedObjectClick = [](TObject *hover) {
    auto *placed = dynamic_cast<TRav_ItemNpc *>(hover);
    if (placed)
      placed->Click();
    return placed != nullptr;
  };
  h.campfireToolUse = [](TObject *hover) {
    if (auto *placed = dynamic_cast<TRav_ItemNpc *>(hover))
      placed->UseCampfireTool();
  };
  // Its command keys end at the panel (the hidden control bar's F keys
  // would run too), and so does every key while it holds the focus.
  h.shipPanelKey = [](TObject *focus, uint16_t &key, uint16_t shift) {
    if (!Rav_CtrlBoat || !Rav_CtrlBoat->Visible)
      return false;
    const bool panelFocused = focus == Rav_CtrlBoat.get();
    Rav_CtrlBoat->KeyDown(key, shift);
    // The visible panel sees every key, but only F1 to F6, or any key while it has the focus, stop
    // here. A letter typed into another window therefore reaches both.
    return panelFocused || (key >= VK_F1 && key <= VK_F6);
  };
  h.takeTalkTarget = [earlier = std::move(h.takeTalkTarget)](int32_t roleId) {
    if (earlier && earlier(roleId))
      return true;
    if (!Rav_CtrlBoat || !Rav_CtrlBoat->Visible)
      return false;
    Rav_CtrlBoat->SetTalkTarget(roleId);
    return true;
  };
  h.aboardShipClick = [](int32_t mapX, int32_t mapY) {
    if (Rav_BoatManager && !Rav_BoatManager->OnDeck)
      Rav_BoatManager->SteerOwnShip(mapX, mapY);
  };
  h.fireShipGun = [](int32_t mapX, int32_t mapY) {
    if (!Rav_CtrlBoat || !zu_MsgSender)
      return;
    // The gun command is 11 bytes, little-endian: ship id (4), gun number (1), map x and y (2
    // each), elevation (1), gun class (1). The order is the wire format, and coordinates are cut
    // to 16 bits.
    const TRav_CtrlBoat &panel = *Rav_CtrlBoat;
    std::string d;
    PutI32LE(d, panel.ShipId());
    PutU8(d, static_cast<uint8_t>(panel.GunNumber()));
    PutU16LE(d, static_cast<uint16_t>(mapX));
    PutU16LE(d, static_cast<uint16_t>(mapY));
    PutU8(d, static_cast<uint8_t>(panel.AimElevation));
    PutU8(d, panel.GunClass);
    zu_MsgSender->SendShipCommand(31, d);
  };
  h.endShipGunLoading = [] {
    if (Rav_CtrlBoat)
      Rav_CtrlBoat->Loading = 0;
  };
  h.prepareThrow = [] { EnsureAmmuManager(); };
  h.showBoardingInvitation = [] {
    if (!Rav_InvitManGetOnShip)
      return;
    Rav_InvitManGetOnShip->SetVisible(true);
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(true, Rav_InvitManGetOnShip.get());
  };
  h.inSafeSeaArea = [](int32_t mapX, int32_t mapY) { return SeaIsInSafeArea(mapX, mapY); };
}

} // namespace zu
