// The feature windows, actions and answers that the item uses of the bag and
// the shortcut bar start, under the names and kinds the items know them by.
#include "base/clock.h"
#include "features/events/tvex_showmap.h"
#include "features/growth/kf_learning_state.h"
#include "features/growth/tmox_cutbbinfoform.h"
#include "features/growth/tvex_drillwugon.h"
#include "features/growth/tvex_exchangepoint.h"
#include "features/growth/tvex_god_angel.h"
#include "features/growth/tw_devilform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/hud_items/hud_item_links.h"
#include "features/lottery/trav_laba.h"
#include "features/lottery/tux_online_laba.h"
#include "features/pets/tvex_petbankform.h"
#include "features/sea/rav_stagethings.h"
#include "features/sea/tclrlearnpt.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tdul_comchooseform1.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tmox_stonemaker.h"
#include "features/services/tmox_viexpress.h"
#include "features/social/trav_itemform.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "hud/commands/menu_actions.h"
#include "hud/hud_windows.h"
#include "items/use/item_use_table.h"
#include "items/use/zu_itemuse.h"

namespace zu {

namespace {

// An action that answers nothing.
MenuAction ItemAction(void (*run)()) {
  // The returned action drops its argument and reports true whatever the function did. Use it only
  // where the result may be lost; "little ghost" below is registered without it so that its own
  // result gets through.
  return [run](int32_t) {
    run();
    return true;
  };
}

} // namespace

// The string is the only link between an entry and its caller, so a changed name must change on
// both sides. The lambdas capture nothing and read the window globals when they are called, so the
// tables can be filled before a window exists.
void RegisterItemLinks() {
  // ---- the bag's windows and pictures ----
  RegisterMenuAction("key picture", [](int32_t kind) {
    TVex_ShowBmp::Open(static_cast<uint8_t>(kind));
    return true;
  });
  RegisterMenuAction("maze map", ItemAction(Tvex_ShowMap::ShowView));
  // Only existence is offered under this name; "slot machine" below hands out its widget too.
  RegisterHudWindow("online slot machine", {.exists = [] { return UX_Online_Laba != nullptr; }});
  RegisterHudText("cart next station", [](int32_t line, int32_t index) -> std::string {
    const std::vector<const char *> &names = CartNextStationNames(line);
    // The index counts from 1. With three names, 1 gives names[0] and 3 gives names[2], while 0
    // and 4 give empty text. Without the lower test, index 0 would wrap to a huge size_t in the
    // subtraction.
    if (index < 1 || static_cast<std::size_t>(index) > names.size())
      return {};
    return names[static_cast<std::size_t>(index - 1)];
  });
  RegisterHudText("plot address", [](int32_t scene, int32_t plot) {
    // The generic int32_t arguments are narrowed here: the scene to 16 bits, the plot to 8.
    return PlotAddress(static_cast<uint16_t>(scene), static_cast<uint8_t>(plot));
  });
  RegisterHudQuery("pet bag has backpack", [](int32_t, int32_t) { return PetBagHasBackpack() ? 1 : 0; });
  // ---- the shortcut bar ----
  RegisterItemUse("sky lantern window", [](TBagUse &u) {
    OpenSkyLanternWindow(u.itemId);
    return true;
  });
  RegisterItemUse("flower window", [](TBagUse &u) {
    OpenFlowerWindow(u.itemId);
    return true;
  });
  RegisterMenuAction("disguise list", [](int32_t kindCode) {
    OpenDisguiseList(kindCode, 0);
    return true;
  });
  RegisterMenuAction("stall stocking", [](int32_t jStall) {
    // A menu action carries a single number, so the flag travels as one: 0 is false, anything else
    // true.
    OpenStallStocking(jStall != 0);
    return true;
  });
  // ---- books, practice and the generic use ----
  RegisterHudQuery("allocation kind",
                   [](int32_t itemId, int32_t) { return AllocationKindOfItem(static_cast<uint16_t>(itemId)); });
  RegisterMenuAction("allocation window", [](int32_t kind) {
    OpenAllocationWindow(static_cast<uint8_t>(kind));
    return true;
  });
  // Both answers are passed on, so VioletOilAnswer has to deal with a no as well as a yes.
  RegisterItemAnswer("violet oil",
                     [](bool ok, const TBagUse &u) { VioletOilAnswer(ok, u.itemId, u.value, u.quality); });
  RegisterMenuAction("quick point spending", [](int32_t itemId) {
    // Item 63555 sets the rate to 2500, ten times the 250 of any other item. Only 63555 stamps the
    // start time; the others leave the earlier stamp as it was.
    LearningState.quickPointRate = itemId == 63555 ? 2500 : 250;
    if (itemId == 63555)
      LearningState.quickPointLimitStart = zu_NowTime;
    return true;
  });
  // Both callbacks read the same global, so the widget is null exactly when exists is false.
  RegisterHudWindow("slot machine", {.exists = [] { return Rav_Laba != nullptr; },
                                     .widget = []() -> Tzu_GrBasic * { return Rav_Laba; }});
  RegisterItemUse("slot machine", [](TBagUse &u) {
    TRav_Laba::Open(u.itemId);
    return true;
  });
  RegisterMenuAction("guardian god window", ItemAction(OpenGuardianGodWindow));
  RegisterMenuAction("companion modes", ItemAction(AskCompanionModes));
  // ---- placed objects ----
  RegisterHudQuery("own campfire placed", [](int32_t roleId, int32_t) {
    // Index 0 is a valid hit, hence the test for >= 0. With no manager the answer is 0, the same
    // as for an object that is not found.
    return Rav_ItemNpcManager && Rav_ItemNpcManager->IndexOfObject(roleId, mokCampfire) >= 0 ? 1 : 0;
  });
  // The general form of the query above: the caller names the kind instead of the fixed
  // mokCampfire.
  RegisterHudQuery("own object placed", [](int32_t roleId, int32_t kind) {
    return Rav_ItemNpcManager && Rav_ItemNpcManager->IndexOfObject(roleId, kind) >= 0 ? 1 : 0;
  });
  // ---- ships and special requests ----
  // The holder counts the conversion items and asks; the item is used up by
  // the yes, which comes after the holder is gone.
  RegisterItemUse("study point conversion", [](TBagUse &u) {
    // Open gets the whole triple because u is not at hand when the player answers. Close follows
    // in the same call, so nothing may rely on the holder staying open.
    TClrLearnPt::Open(u.itemId, u.value, u.quality);
    TClrLearnPt::Close();
    return true;
  });
  RegisterHudQuery("own ship sailing", [](int32_t ownId, int32_t) {
    // Three things must hold: the manager exists, Sailing is not zero, and the current ship
    // carries the id the caller passed. Any other case answers 0.
    return Rav_BoatManager && Rav_BoatManager->Sailing != 0 && Rav_BoatManager->CurrentShipId == ownId ? 1 : 0;
  });
  RegisterHudQuery("own ship moving",
                   [](int32_t, int32_t) { return Rav_BoatManager && Rav_BoatManager->IsOwnShipMoving() ? 1 : 0; });
  RegisterHudQuery("ship panel ghost ship",
                   [](int32_t, int32_t) { return Rav_CtrlBoat && Rav_CtrlBoat->ShipKind == 7 ? 1 : 0; });
  RegisterMenuAction("vi body guard", ItemAction(OpenVIBodyGuard));
  RegisterMenuAction("vi express", ItemAction(OpenVIExpress));
  // ---- tools ----
  RegisterMenuAction("craft category chooser", [](int32_t toolCode) {
    OpenCraftCategoryChooser(static_cast<uint16_t>(toolCode));
    return true;
  });
  RegisterMenuAction("craft window", [](int32_t category) {
    OpenCraftWindow(category);
    return true;
  });
  RegisterMenuAction("stone maker", ItemAction(OpenStoneMaker));
  // The function's own result is returned, so the caller can tell a refused use from a successful
  // one.
  RegisterMenuAction("little ghost", [](int32_t) { return UseLittleGhostItem(); });
  RegisterHudWindow("item form", {.exists = [] { return Rav_ItemForm != nullptr; }});
}

} // namespace zu
