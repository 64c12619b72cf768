// The feature actions and texts the command menu, the lists and the system
// windows start by name.
#include <memory>

#include "base/pstring.h"
#include "features/events/tcard_system.h"
#include "features/events/tday_login.h"
#include "features/events/titem_exchange.h"
#include "features/events/tvex_stitchqa.h"
#include "features/growth/castration.h"
#include "features/growth/tqi_delskillform.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_useforce.h"
#include "features/growth/tty_faceoffform.h"
#include "features/growth/tvex_newholy.h"
#include "features/growth/tvex_threeturnrolewugon.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_inpowerform.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_homehandle.h"
#include "features/hud_items/hud_item_links.h"
#include "features/lottery/trav_casinomenu.h"
#include "features/lottery/tw_changegiftform.h"
#include "features/pets/tty_mercenaryform.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_pettradeform.h"
#include "features/sea/tnal_inquiredepotform.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cartmanager.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/sea/trav_shipwindows.h"
#include "features/services/storage_lists.h"
#include "features/services/tmox_importantmes.h"
#include "features/services/tmox_savestuffform.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_invitations.h"
#include "features/social/trav_itemform.h"
#include "features/social/trav_simulate.h"
#include "features/social/tty_textinputform.h"
#include "features/social/tzu_orgrankform.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_sellshandle.h"
#include "hud/commands/menu_actions.h"
#include "hud/hud_world.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "world/map/trav_fire.h"

namespace zu {

namespace {

// An action that answers nothing.
MenuAction Plain(void (*run)()) {
  // The function pointer is copied into the returned action, which drops the number it is called
  // with and reports true. A lambda without captures converts to the pointer, so the inline bodies
  // below fit; one with captures would not compile here.
  return [run](int32_t) {
    run();
    return true;
  };
}

} // namespace

// The callbacks read the window and manager globals when they run, not while they are being
// registered, so registration itself needs none of those objects to exist. The strings are the
// link to the callers: a name changed here has to change where it is asked for too.
void RegisterMenuActions() {
  // ---- what the command menu asks of the features' state ----
  RegisterHudQuery("escort combat exp below", [](int32_t threshold, int32_t) {
    // A result of 0 from CompareCombatExp becomes the answer 1, anything else 0. The threshold is
    // compared unsigned, so it has to be non-negative: -1 would turn into 4294967295.
    return TQI_BodyGaurdHandle(3).CompareCombatExp(static_cast<uint32_t>(threshold)) == 0 ? 1 : 0;
  });
  RegisterHudQuery("escort state", [](int32_t kind, int32_t) { return TQI_BodyGaurdHandle(3).EscortState(kind); });
  RegisterHudQuery("on ghost ship", [](int32_t, int32_t) {
    // Without a boat manager there is no own ship to read, and the answer is a plain no.
    if (!Rav_BoatManager)
      return 0;
    // The ship is borrowed for this one test. A missing ship and a ship of another kind both give
    // 0; kind 7 gives 1.
    const TRav_Boat *ship = Rav_BoatManager->OwnShip;
    return ship && ship->Kind == 7 ? 1 : 0;
  });
  RegisterHudQuery("at sea", [](int32_t, int32_t) {
    // The manager is tested first because the other two conditions read through it. Both must be
    // non-zero: a current ship id of 12 with Sailing at 0 still answers 0.
    return Rav_BoatManager && Rav_BoatManager->CurrentShipId != 0 && Rav_BoatManager->Sailing != 0 ? 1 : 0;
  });
  RegisterHudQuery("placed object takes spot",
                   [](int32_t x, int32_t y) { return PlacedObjectTakesSpot(x, y) ? 1 : 0; });
  // ---- the lists and the system windows ----
  RegisterMenuAction("stock window", [](int32_t layout) {
    // The cast keeps the low eight bits, so a layout has to lie within 0 to 255; 258 would arrive
    // as 2. The same holds for the other byte casts in this function.
    OpenRavItemForm(static_cast<uint8_t>(layout), std::string());
    return true;
  });
  RegisterMenuAction("storage box deposit", Plain(OpenStorageBoxDeposit));
  RegisterMenuAction("face off", [](int32_t purpose) {
    OpenFaceOffForm(static_cast<uint8_t>(purpose));
    return true;
  });
  RegisterMenuAction("porter storage choice", [](int32_t line) {
    ChoosePorterStorage(line);
    return true;
  });
  RegisterMenuAction("simulate", [](int32_t guideCommand) {
    OpenSimulate(static_cast<uint8_t>(guideCommand));
    return true;
  });
  RegisterMenuAction("child menu", [](int32_t page) {
    OpenChildMenu(static_cast<uint8_t>(page));
    return true;
  });
  // This hook is a static member of the form, not a named action, so one assignment serves the
  // whole class and a later one would replace it.
  Tzu_DeleteRoleForm::SkillDeletion() = SendSkillDeletion;
  // The harbour menu's ship sale, as the ship-gear list confirms it.
  RegisterHudText("ship kind name", [](int32_t kind, int32_t) { return ShipKindName(kind); });
  // Part names come from the open harbour menu, so the text is empty once that menu is gone. The
  // kind names above come from a free function and need no window.
  RegisterHudText("ship part name", [](int32_t code, int32_t) {
    return Rav_MainSelForm ? Rav_MainSelForm->PartName(static_cast<uint8_t>(code)) : std::string();
  });
  RegisterHudQuery("harbour menu shows viewed ship", [](int32_t, int32_t) {
    // The ship is bought only while the row picked in the sale list is still
    // the ship that was looked at.
    TRav_MainSelForm *menu = Rav_MainSelForm.get();
    // A row of -1 stands for no menu or no pick and fails the range test that follows.
    const int32_t row = menu ? menu->SelectedIndex : -1;
    // The tests run left to right, so the row is known to be in range before it is used: with 3
    // sale rows, row 3 ends the check. Entries is read at the same row without a test of its own,
    // so it must hold at least as many lines as SaleRows, in the same order. The name is the first
    // 16 bytes of the line, trimmed so that column padding does not spoil the comparison.
    const bool same = menu && row >= 0 && row < static_cast<int32_t>(menu->SaleRows.size()) &&
                      menu->SaleRows[static_cast<std::size_t>(row)].ShipByte == menu->ViewedShipByte &&
                      Trim(menu->Entries[static_cast<std::size_t>(row)].substr(0, 16)) == menu->ViewedShipName;
    return same ? 1 : 0;
  });
  RegisterMenuAnswer("bought ship named", [](bool ok, std::string &name) {
    // The menu may have closed while the name was being typed; the answer is then dropped. A
    // refusal (ok false) is passed on as well.
    if (Rav_MainSelForm)
      Rav_MainSelForm->OnBoughtShipNamed(ok, name);
  });
  // ---- the chat, the control bar and the HUD's world ----
  RegisterMenuAction("mail from bird", Plain(OpenMailFromBird));
  RegisterMenuAction("notice marquee", [](int32_t show) {
    QueueNoticeMarquee(show != 0);
    return true;
  });
  RegisterHudText("cart passengers", [](int32_t, int32_t) {
    // Empty text stands for no cart manager, so the caller needs no test of its own.
    return Rav_CartManager ? Rav_CartManager->GetFellowPassengerIds() : std::string();
  });
  // The text is the one stored in the character window, hence empty while that window does not
  // exist. The item poison text works the same way.
  RegisterHudText("general poison text",
                  [](int32_t, int32_t) { return zu_InfoForm ? zu_InfoForm->GeneralPoisonText : std::string(); });
  RegisterHudText("item poison text",
                  [](int32_t, int32_t) { return zu_InfoForm ? zu_InfoForm->ItemPoisonText : std::string(); });
  Campfires().campfireId = [](TObject *target) -> std::optional<int32_t> {
    // The cast gives null for a null target and for an object of another class, so both end as "no
    // campfire" together with item NPCs of another kind.
    const auto *fire = dynamic_cast<TRav_ItemNpc *>(target);
    if (!fire || fire->Kind != mokCampfire)
      return std::nullopt;
    return fire->Id;
  };
  // The fire is named by the id that campfireId gave, not by a pointer, so no object has to be
  // kept between the two calls.
  Campfires().roast = [](int32_t fireId, uint16_t itemId, uint16_t value, uint8_t extra) {
    TRav_ItemNpcManager::SendRoast(fireId, itemId, value, extra);
  };
  // Slot 0 is a valid free slot, hence the test for 0 or more. The slots are the same ones the
  // scene's links use, so fireworks started from either side share the room.
  TextFirework().placeFree = [] { return CharFireSlots.FirstFree() >= 0; };
  TextFirework().start = [](int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t style) {
    StartTextFirework(mode, x, y, text, style);
  };
  // ---- the command menu's actions ----
  RegisterHudText("pet command refusal", [](int32_t, int32_t) { return PetCommandRefusal(); });
  RegisterMenuAction("pet window", Plain(OpenPetForm));
  RegisterMenuAction("pet trade target picked", Plain(PetTradeTargetPicked));
  // Not wrapped in Plain, because the result of OpenSelectedMercenary has to reach the caller;
  // Plain would report true whatever happened.
  RegisterMenuAction("selected mercenary", [](int32_t) { return OpenSelectedMercenary(); });
  RegisterMenuAction("house attributes", Plain(RunHouseAttributeCommand));
  // This opens nothing itself: it leaves a mark on the house handle. Without a handle no mark is
  // set, yet the action still counts as done.
  RegisterMenuAction("house list pending", [](int32_t) {
    if (mox_homeHandle)
      mox_homeHandle->HouseListPending = true;
    return true;
  });
  RegisterMenuAction("casino menu step", [](int32_t step) {
    TRav_CasinoMenu::OpenStep(static_cast<uint8_t>(step));
    return true;
  });
  RegisterMenuAction("gun list", Plain(OpenGunChoiceList));
  RegisterMenuAction("three turn wugon", Plain(OpenThreeTurnRoleWugon));
  // The item that opens the window is its first practice's source (0 none).
  RegisterMenuAction("drill wugon", [](int32_t practiceItemId) {
    OpenDrillWugon(static_cast<uint16_t>(practiceItemId));
    return true;
  });
  RegisterMenuAction("inner power", Plain(OpenInpowerForm));
  RegisterMenuAction("use force", Plain(OpenUseForce));
  RegisterMenuAction("castration warning", Plain(OpenCastrationWarning));
  // ---- the organisation and system tabs ----
  RegisterMenuAction("org rank form", [](int32_t mode) {
    OpenOrgRankForm(static_cast<uint8_t>(mode));
    return true;
  });
  RegisterMenuAction("headquarters layout edit", Plain(RequestHeadquartersLayoutEdit));
  RegisterMenuAction("depot stock", Plain(AskDepotStock));
  RegisterMenuAnswer("org dissolve", [](bool ok, std::string &password) { OrgDissolveAnswer(ok, password); });
  // Ask takes OrgMergeAnswer as its callback, so the merge goes on there and not in this action.
  // Without the text input form no question is asked.
  RegisterMenuAction("org merge prompt", Plain([] {
                       if (ty_TextInputForm)
                         ty_TextInputForm->Ask("请输入欲合并组织的名称(可点选下拉按钮看组织清单)",
                                               Tty_TextInputForm::kOrganisations, OrgMergeAnswer);
                     }));
  RegisterMenuAction("holy beast money", Plain(OpenHolyBeastMoneyWindow));
  // The handle is made when there is none; a second command keeps the existing one and its state
  // instead of replacing it.
  RegisterMenuAction("auction lots", Plain([] {
                       if (!QI_SellsHandle)
                         QI_SellsHandle = std::make_unique<TQI_SellsHandle>();
                     }));
  RegisterMenuAction("quiz score", Plain(OpenQuizScore));
  RegisterMenuAction("lotto characters", Plain(RequestLottoCharacters));
  RegisterMenuAction("send invitation", Plain(OpenSendInvitation));
  RegisterMenuAction("service mail", Plain(OpenServiceMail));
  RegisterMenuAction("day login", Plain(OpenDayLogin));
  // Unlike the auction lots above, this creates nothing: it opens the handle that already exists
  // or does nothing.
  RegisterMenuAction("claim back", Plain([] {
                       if (QI_BackHandle)
                         QI_BackHandle->Open();
                     }));
  RegisterMenuAction("item exchange", Plain(TItem_Exchange::OpenCommand));
  RegisterMenuAction("card album", Plain(TCard_System::OpenNew));
}

} // namespace zu
