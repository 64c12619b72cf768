// Message 186, the ships: building and rebuilding, invitations aboard,
// putting to sea, the ships of the sea scene with their moves, shots and
// hits, supplies, repairs and sales. Most sub-codes go to the ship objects;
// the scene switch, the money and the notices are done here.
#include <string>

#include "base/errors.h"
#include "base/le.h"
#include "battle/tro.h"
#include "data/zu_sound.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/sea/tmox_seazoneequ.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listwindow.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Reads a role or ship id and refuses a negative one with a range error that names the offset.
// Zero passes, since a shot's landing uses it for "no ship struck".
int32_t Id(const std::string &p, std::size_t at) {
  const int32_t v = PayloadI32(p, at);
  if (v < 0)
    throw ERangeError("negative id at " + std::to_string(at));
  return v;
}

// The rest of the payload from an offset, empty when the payload ends there or earlier; a bare
// substr would throw for an offset beyond the end.
std::string ShipAfter(const std::string &p, std::size_t at) { return p.size() > at ? p.substr(at) : std::string(); }

// Empty when the player is not registered, so callers must accept a blank name.
std::string KnownName(int32_t roleId) {
  const Tzu_Player *pl = zu_PlayerManager ? zu_PlayerManager->FindPlayer(roleId) : nullptr;
  return pl ? pl->GetName() : std::string();
}

// Scene 0 stands for "own figure not on the map"; it matches no pier and no harbour entry.
int32_t ShipOwnScene() {
  const Tzu_Man *own = OwnManOnMap();
  return own ? own->Scene : 0;
}
uint8_t SceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : 0; }
bool InHarbourPier(int32_t scene) { return scene >= 9853 && scene <= 9856; }

// Creates the manager on first use; the global pointer owns it. Putting to sea, the ship list and
// the NPC ships come through here, while the other handlers test the pointer and do nothing
// without a manager.
TRav_BoatManager &BoatManager() {
  if (!Rav_BoatManager)
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  return *Rav_BoatManager;
}

// The server sends the new balance, not a difference, so the old amount is replaced. Callers read
// it with Id, which keeps negative values out of the unsigned field.
void ShipSetOwnMoney(int32_t money) {
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(money);
}

void OnBuildResult(const std::string &p) {
  switch (PayloadU8(p, 1)) {
  case 1:
    // The window gets the payload with its sub-code byte, as it picks up several sub-codes through
    // the same method.
    EnsureBuildShip().HandleMessage(p);
    break;
  case 2:
    SystemNote("造船厂已客满，请稍待！");
    break;
  case 3:
    SystemNote("每人最多只能拥有三艘船");
    break;
  default:
    break;
  }
}

// The inviter's id stands at 1 and the ship's name fills everything from 5 on. The answer goes out
// through AnswerBoardingInvitation, either at once or from the dialog.
void OnBoardingInvitation(TStageHandlers &ctrl, const std::string &p) {
  const int32_t inviter = Id(p, 1);
  const std::string ship = ShipAfter(p, 5);
  const std::string name = KnownName(inviter);
  // During a fight no question is shown; the refusal is sent straight away.
  if (RO_Fight) {
    ctrl.AnswerBoardingInvitation(false, inviter);
    return;
  }
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(inviter, name + "邀请你上「" + ship + "」号，你是否愿意跟他(她)一起冒险？",
                              [](bool ok, int32_t tag) {
                                // The answer comes later, so the callback captures nothing: it
                                // looks the handlers up again and gets the inviter back as the
                                // tag.
                                if (StageHandlers())
                                  StageHandlers()->AnswerBoardingInvitation(ok, tag);
                              });
}

// A ship puts out, with the player as captain or as crew. The payload holds the owner at 1, the
// kind at 5, the name's length at 6, the name from 7 and then the panel's data; a 4-byte name puts
// that data at 11. The steps are: find the starting point, switch a crew member's scene, add the
// ship, then open the panel.
void OnPutToSea(const std::string &p) {
  const int32_t owner = Id(p, 1);
  const uint8_t kind = PayloadU8(p, 5);
  const uint8_t n = PayloadU8(p, 6);
  const std::string shipName = PayloadBytes(p, 7, n);
  const std::string panelData = ShipAfter(p, 7u + n);
  const bool ownShip = owner == Tzu_Role::OwnId();
  const int32_t scene = ShipOwnScene();

  int32_t x = 0, y = 0, seaScene = 0;
  // A captain already on a skMap16 scene outside the piers starts from the point stored in the
  // cursor, and seaScene stays 0 as no scene change is needed.
  if (!InHarbourPier(scene) && ownShip && SceneKind() == skMap16) {
    x = zu_Cursor ? zu_Cursor->SeaDepartX : 0;
    y = zu_Cursor ? zu_Cursor->SeaDepartY : 0;
  } else {
    // The result can be ignored: for a scene without an entry all three values keep their 0, which
    // the tests below rely on.
    TStageHandlers::HarbourSeaEntry(scene, x, y, seaScene);
  }

  // Without a harbour there is no sea scene to go to: the ship is only
  // added.
  if (!ownShip && seaScene != 0 && (SceneKind() == skScene20 || InHarbourPier(scene))) {
    if (zu_SceneCtrl) {
      // Pending actions belong to the old scene, so they are cancelled before the change.
      zu_SceneCtrl->CancelPendingActions();
      zu_SceneCtrl->ChangeScene(static_cast<uint16_t>(seaScene));
    }
    if (zu_MenuHandler)
      zu_MenuHandler->PrevHover = nullptr;
    if (zu_MapCtrl) {
      // The view is placed relative to the entry point: from a pier, 422 and 800 give a ViewX of
      // 19 and a ViewY of 554.
      zu_MapCtrl->ViewX = x - 403;
      zu_MapCtrl->ViewY = y - 246;
    }
    if (Tzu_Man *own = OwnManOnMap())
      own->Aboard = static_cast<uint32_t>(owner);
    if (zu_SceneCtrl)
      zu_SceneCtrl->Kind = skMap16;
  }

  TRav_BoatManager &boats = BoatManager();
  // Ships are identified by their owner's role id, so the owner becomes the current ship. Shots,
  // hits, removals and sailing flags are all compared with this value.
  boats.CurrentShipId = owner;
  // With no starting point found, the ship is placed where the own figure stands, or at 0, 0 when
  // there is no figure either.
  if (x == 0 && y == 0) {
    if (const Tzu_Man *own = OwnManOnMap()) {
      x = own->X;
      y = own->Y;
    }
  }
  // The two zeros are current and maximum durability, which this message does not carry; a later
  // ship list fills them in for the current ship.
  boats.AddShip(owner, kind, shipName, x, y, 0, 0);
  if (zu_Role)
    zu_Role->OnBoat = owner;

  TRav_CtrlBoat &panel = OpenShipControlPanel();
  panel.ShipKind = kind;
  panel.LoadShipParts(panelData);
  // A crew member's panel stands in for the control bar at once; the
  // captain's waits until the ship puts out.
  panel.SetVisible(!ownShip);
  if (!ownShip && zu_ControlForm)
    zu_ControlForm->SetVisible(false);
  // When the owner is not a registered player, the earlier captain name stays.
  if (const Tzu_Player *pl = zu_PlayerManager ? zu_PlayerManager->FindPlayer(owner) : nullptr)
    boats.CaptainName = pl->GetName();
}

// Handles a shot twice over: the own ship's panel counts the ammunition, then the manager lets the
// shot fly. A shot from another ship skips the panel.
void OnShipShot(const std::string &p) {
  const int32_t ship = Id(p, 1);
  const uint8_t gunSlot = PayloadU8(p, 5);
  const uint16_t number = PayloadU16(p, 6), x = PayloadU16(p, 8), y = PayloadU16(p, 10);
  const uint8_t elevation = PayloadU8(p, 12), shotKind = PayloadU8(p, 13), shooterClass = PayloadU8(p, 14);
  if (!Rav_BoatManager)
    return;
  uint8_t own = 0;
  // A shot kind the panel has no counter for is no shot of the own ship's.
  if (ship == Rav_BoatManager->CurrentShipId && Rav_CtrlBoat && shotKind <= 6) {
    Rav_CtrlBoat->UseAmmunition(shotKind);
    // Gun codes lie 9 above the slot numbers, so slot 2 belongs to code 11. Only the player
    // manning that gun sees the flash and has the shot marked as his own.
    if (Rav_CtrlBoat->OwnGunner && Rav_CtrlBoat->OwnGunCode == gunSlot + 9) {
      Rav_CtrlBoat->StartGunFlash();
      own = 1;
    }
  }
  // Only the six shot kinds and the four shooter classes fly.
  if (shotKind < 1 || shotKind > 6 || shooterClass < 1 || shooterClass > 4)
    return;
  Rav_BoatManager->FireShot(ship, x, y, number, shotKind, elevation, own, shooterClass);
  // The shot flies wherever it is, but its sound plays only near the view.
  if (Rav_BoatManager->IsNearView(x, y))
    PlaySoundEffect("Ammu09", true);
}

// Shows where a shot came down: on a ship, on a blocked point or on open water. Only landings near
// the view are drawn.
void OnShotLanding(const std::string &p) {
  const uint16_t number = PayloadU16(p, 1), rx = PayloadU16(p, 3), ry = PayloadU16(p, 5);
  // Coordinates travel with 30000 added, so 30980 means 980. Anything smaller would turn negative
  // and is refused.
  if (rx < 30000 || ry < 30000)
    throw ERangeError("landing point below its offset");
  const int32_t x = rx - 30000, y = ry - 30000;
  const int32_t struck = Id(p, 7);
  const uint8_t kind = PayloadU8(p, 11), style = PayloadU8(p, 12);
  if (!Rav_BoatManager)
    return;
  TRav_BoatManager &boats = *Rav_BoatManager;
  if (boats.IsNearView(x, y)) {
    if (struck != 0) {
      boats.ShowShipHit(number, kind, x, y, struck, style);
    } else if (Dul_Draw && Dul_Draw->IsShipBlocked(x, y)) {
      // The effect is placed up and to the left of the landing point: a landing at 1000, 600 draws
      // it at 895, 415.
      boats.AddEffect(number, 2, x - 105, y - 185, 0);
      PlaySoundEffect("Ammu01", true);
    } else {
      boats.AddEffect(number, 4, x - 25, y - 80, 0);
      PlaySoundEffect("Ammu02", true);
    }
  }
  // Separate from the drawing above, so the deck shakes even if the landing is not near the view.
  // The test for 0 keeps a shot that struck nothing from matching a CurrentShipId of 0.
  if (struck != 0 && struck == boats.CurrentShipId && boats.OnDeck) {
    boats.StartShake();
    PlaySoundEffect("Ammu01", true);
  }
}

// The harbour piers draw their own moored ship at a fixed place.
bool MooredAtPier(int32_t scene, int32_t x, int32_t y) {
  // Both coordinates must match exactly; a ship anywhere else at the pier is listed like the
  // others.
  if (scene == 9853 || scene == 9854)
    return x == 980 && y == 1127;
  if (scene == 9855 || scene == 9856)
    return x == 1056 && y == 1104;
  return false;
}

// Adds the ships that are new and updates those already known. Ships missing from the list are
// left as they are; they go through sub-codes 62 and 77.
void OnShipList(const std::string &p) {
  TRav_BoatManager &boats = BoatManager();
  const int32_t scene = ShipOwnScene();
  bool lastOwn = false;
  if (!Rav_CtrlBoat)
    boats.Sailing = 0;
  for (std::size_t at = 1; at < p.size();) {
    const int32_t id = Id(p, at);
    const uint8_t kind = PayloadU8(p, at + 4), n = PayloadU8(p, at + 5);
    const std::string name = PayloadBytes(p, at + 6, n);
    // The fixed fields start after the name. With a 4-byte name the first record has them at 11
    // and the next record begins at 19.
    const std::size_t v = at + 6 + n;
    const uint16_t maximum = PayloadU16(p, v), current = PayloadU16(p, v + 2), x = PayloadU16(p, v + 4),
                   y = PayloadU16(p, v + 6);
    // The offset moves on before the record can be skipped; otherwise the continue below would
    // read the same record forever.
    at = v + 8;
    // Overwritten by each record, skipped ones included, so after the loop it tells whether the
    // final record was the own ship.
    lastOwn = id == Tzu_Role::OwnId();
    // A record of an unknown ship kind is ignored.
    if (MooredAtPier(scene, x, y) || kind < 1 || kind > 8)
      continue;
    if (TRav_Boat *ship = boats.ShipAt(boats.IndexOfShip(id))) {
      // The current ship only has its numbers stored, while other ships go through the manager,
      // which takes the values to update their picture.
      if (id == boats.CurrentShipId) {
        ship->Durability = static_cast<int16_t>(current);
        ship->MaxDurability = static_cast<int16_t>(maximum);
      } else {
        boats.UpdateShipPicture(*ship, current, maximum);
      }
    } else {
      boats.AddShip(id, kind, name, x, y, static_cast<int16_t>(current), static_cast<int16_t>(maximum));
    }
  }
  // A missing panel is created here, but it stays hidden on a skMap16 scene or when the final
  // record was the own ship.
  if (!Rav_CtrlBoat) {
    TRav_CtrlBoat &panel = OpenShipControlPanel();
    if (lastOwn || SceneKind() == skMap16)
      panel.SetVisible(false);
  }
  // The facilities are applied from the text that message 194 saved, so nothing happens until that
  // message has come.
  if (scene == 9857 && lastOwn && zu_CommandForm && !zu_CommandForm->SeaZoneLayoutText.empty())
    ApplySeaZoneFacilities(zu_CommandForm->SeaZoneLayoutText);
}

// Ships that sink or leave. A record has the id, a byte that is passed over, the name's length and
// name, x, y and one closing byte: 15 bytes for a 4-byte name.
void OnShipsLeaving(TStageHandlers &ctrl, const std::string &p) {
  for (std::size_t at = 1; at < p.size();) {
    const int32_t id = Id(p, at);
    const uint8_t n = PayloadU8(p, at + 5);
    const std::size_t v = at + 6 + n;
    const uint16_t x = PayloadU16(p, v), y = PayloadU16(p, v + 2);
    // The closing byte has no use here but must be present, as the next record starts behind it.
    RequirePayload(p, v + 4, 1);
    at = v + 5;
    // Settled before SinkShip, so clearing OnBoat below does not depend on what the manager still
    // holds by then.
    const bool own = Rav_BoatManager && id == Rav_BoatManager->CurrentShipId;
    // The toggle runs while the ship still exists, and only when the player is on deck, since
    // otherwise it would switch the other way.
    if (own && Rav_BoatManager->OnDeck)
      ctrl.ToggleVehicleInside();
    if (Rav_BoatManager)
      Rav_BoatManager->SinkShip(id, x, y);
    if (own && zu_Role)
      zu_Role->OnBoat = 0;
  }
}

// Records of 5 bytes, an id and a flag. Any flag but 1 means ashore, and people not on this map
// are passed over.
void OnAboardFlags(const std::string &p) {
  for (std::size_t at = 1; at < p.size(); at += 5) {
    const int32_t id = Id(p, at);
    const uint8_t aboard = PayloadU8(p, at + 4) == 1 ? 1 : 0;
    Tzu_Man *m = zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(id)) : nullptr;
    if (!m)
      continue;
    m->Aboard = aboard;
    // A parent's child goes aboard or ashore with it.
    if (m->HasChild && Rav_ChildManager)
      Rav_ChildManager->SetAboard(id, aboard);
  }
}

// Splits message 186 by its first byte. Offsets therefore start at 1; the build window and the
// control panel receive the payload whole, most others only what follows the sub-code. Sub-codes
// not named in the switch are tried as ranges after it.
void OnShipMessage(TStageHandlers &ctrl, uint8_t, const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  switch (sub) {
  case 1:
    OnBuildResult(p);
    return;
  case 2:
    EnsureBuildShip().HandleMessage(p);
    return;
  case 14:
    // An empty body means that the player owns no ship. A choice window that is already open is
    // kept.
    if (p.size() > 1) {
      if (!Rav_SelReBuildShip)
        OpenShipChoice(1, ShipAfter(p, 1));
    } else {
      SystemNote("你没有任何船只");
    }
    return;
  case 15:
    OpenShipChoice(2, ShipAfter(p, 1));
    return;
  case 44:
    OpenShipChoice(3, ShipAfter(p, 1));
    return;
  case 47:
    // Mode 7 when the service list that led here starts with entry 156.
    OpenShipChoice(Rav_Form && !Rav_Form->LineValues.empty() && Rav_Form->LineValues[0] == 156 ? 7 : 4,
                   ShipAfter(p, 1));
    return;
  case 49:
    OpenShipChoice(5, ShipAfter(p, 1));
    return;
  case 83:
    OpenShipChoice(6, ShipAfter(p, 1));
    return;
  case 17:
    OnBoardingInvitation(ctrl, p);
    return;
  case 27:
    if (Rav_BoatManager)
      Rav_BoatManager->MoveShip(ShipAfter(p, 1));
    return;
  case 30:
    OnPutToSea(p);
    return;
  case 42: {
    const int32_t money = Id(p, 1);
    // The price is the old balance less the new one, so it must be taken before the money is
    // replaced: 5000 falling to 4200 reports 800. The 64-bit type also holds a negative result.
    const int64_t cost = static_cast<int64_t>(zu_Role ? zu_Role->Money : 0) - money;
    SystemNote("整艘船已修复好" + std::to_string(cost));
    ShipSetOwnMoney(money);
    return;
  }
  case 45:
    OpenSeaSupply(2, ShipAfter(p, 1));
    return;
  case 46: {
    const int32_t money = Id(p, 1);
    const uint8_t result = PayloadU8(p, 5);
    // The balance is taken over whether the supply succeeded or not.
    ShipSetOwnMoney(money);
    SystemNote(result == 1 ? "补给成功" : "补给失败");
    return;
  }
  case 48:
    ShipSetOwnMoney(Id(p, 1));
    SystemNote("卖船成功");
    return;
  case 51:
    OnShipShot(p);
    return;
  case 52:
    OnShotLanding(p);
    return;
  case 53: {
    const int32_t id = Id(p, 1);
    const uint16_t value = PayloadU16(p, 5);
    if (Rav_BoatManager)
      Rav_BoatManager->SetDurability(id, static_cast<int16_t>(value));
    return;
  }
  case 60:
    OnShipList(p);
    return;
  case 62: {
    const int32_t id = Id(p, 1);
    // The current ship is exempt; it leaves through sub-code 77, which also clears the player's
    // OnBoat.
    if (Rav_BoatManager && id != Rav_BoatManager->CurrentShipId)
      Rav_BoatManager->RemoveShip(id);
    return;
  }
  case 75: {
    const int32_t id = Id(p, 1);
    const uint8_t flag = PayloadU8(p, 5);
    // A sailing flag for the current ship is ignored here, so this sub-code changes other ships
    // only.
    if (Rav_BoatManager && id != Rav_BoatManager->CurrentShipId)
      Rav_BoatManager->SetShipSailing(id, flag);
    return;
  }
  case 77:
    OnShipsLeaving(ctrl, p);
    return;
  case 80: {
    const int32_t first = Id(p, 1), second = Id(p, 5);
    // Only the player named first opens the battle.
    if (Rav_CtrlBoat && first == Tzu_Role::OwnId())
      Rav_CtrlBoat->BeginMeleeBattle(first, second);
    return;
  }
  case 82:
    OnAboardFlags(p);
    return;
  case 100:
    // Called for its side effect: the loop below uses the pointer without testing it.
    BoatManager();
    // A record of an NPC kind outside 1..6 is ignored; the rest still sail.
    for (std::size_t at = 1; at < p.size(); at += 14) {
      // Cutting out the 14 bytes stays outside the try, so an error raised there ends the message,
      // while a range error from AddNpcShip costs just that record.
      const std::string record = PayloadBytes(p, at, 14);
      try {
        Rav_BoatManager->AddNpcShip(record);
      } catch (const ERangeError &) {
      }
    }
    return;
  case 101:
    for (std::size_t at = 1; at < p.size(); at += 4) {
      // Read before the manager is tested, so a negative id is refused even when there is nothing
      // to add the ship to.
      const int32_t id = Id(p, at);
      if (!Rav_BoatManager)
        continue;
      try {
        Rav_BoatManager->AddNpcShipAtHome(id);
      } catch (const ERangeError &) {
      }
    }
    return;
  case 102: {
    const int32_t id = Id(p, 1);
    // Unlike the ids, this value may be negative, so it is read without the check.
    const int32_t value = PayloadI32(p, 5);
    if (Rav_BoatManager)
      Rav_BoatManager->SetNpcController(id, value);
    return;
  }
  case 103:
    SystemNote(PayloadU8(p, 1) == 1 ? "寄卖成功" : "寄卖失败");
    return;
  case 104:
    OpenHarbourMenu(3, 1, ShipAfter(p, 1));
    return;
  case 105:
    if (Rav_MainSelForm)
      Rav_MainSelForm->AddSaleRecord(ShipAfter(p, 1));
    return;
  case 106:
    if (Rav_MainSelForm)
      Rav_MainSelForm->RemoveSaleRecord(ShipAfter(p, 1));
    return;
  case 107:
    OpenListWindowForReply(181, 107, ShipAfter(p, 1));
    return;
  case 108:
    // The server's integrity probe: this client defines no answer to it, so
    // the probe goes unanswered.
    return;
  default:
    break;
  }
  // These steps need a build window that is already open; only sub-codes 1 and 2 create one.
  if ((sub >= 3 && sub <= 13) || sub == 40) {
    if (Rav_BuildShip)
      Rav_BuildShip->HandleMessage(p);
    return;
  }
  // Sub-codes the control panel handles itself. Without a panel they are dropped, as is any number
  // not listed.
  const bool panelSub = sub == 16 || (sub >= 18 && sub <= 26) || (sub >= 31 && sub <= 33) || sub == 41 || sub == 43 ||
                        sub == 50 || sub == 54 || (sub >= 70 && sub <= 74) || sub == 76 || sub == 81 || sub == 61;
  if (panelSub && Rav_CtrlBoat)
    Rav_CtrlBoat->HandleShipMessage(p);
}

} // namespace

// Sends the answer as five bytes, the inviter's id in little-endian order and then 1 for yes or 2
// for no: accepting inviter 258 gives 02 01 00 00 01. Both the dialog and the refusal during a
// fight use it.
void TStageHandlers::AnswerBoardingInvitation(bool yes, int32_t inviterId) {
  if (!zu_MsgSender)
    return;
  std::string data;
  PutI32LE(data, inviterId);
  data += static_cast<char>(yes ? 1 : 2);
  zu_MsgSender->SendShipCommand(14, data);
}

// Finds where a ship enters the sea from a harbour scene. On false the three outputs are
// untouched, so the caller must set them beforehand.
bool TStageHandlers::HarbourSeaEntry(int32_t scene, int32_t &x, int32_t &y, int32_t &seaScene) {
  struct Entry {
    int32_t scene, x, y, sea;
  };
  static const Entry kEntries[] = {{66, 1318, 4869, 9804},     {10100, 10089, 865, 9813},  {10110, 3984, 4848, 9804},
                                   {10200, 11084, 8944, 9812}, {10300, 11708, 4875, 9823}, {10400, 10300, 1945, 9801}};
  // A pier is its own sea scene, with one entry point for all four.
  if (InHarbourPier(scene)) {
    x = 422;
    y = 800;
    seaScene = scene;
    return true;
  }
  // Scene 10200, for example, leads to 11084, 8944 in scene 9812.
  for (const Entry &e : kEntries)
    if (e.scene == scene) {
      x = e.x;
      y = e.y;
      seaScene = e.sea;
      return true;
    }
  return false;
}

void RegisterShipHandlers(TMessageTable &table) { table.Register(186, "OnShipMessage", OnShipMessage); }

} // namespace zu
