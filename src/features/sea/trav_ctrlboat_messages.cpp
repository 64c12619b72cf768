// The ship control panel's side of the ship messages: the crew, jobs,
// supplies, wind, sails, anchor, durability, reload and deck walks; the
// ship's part list; the crew lists by job; the melee between two ships.
// Indices taken from a message (mast numbers, job codes, supply items, part
// positions) are checked before anything changes: a message with a bad one
// is dropped whole.
#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "battle/tro.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/sea/trav_invitmangetonship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

namespace {

// Reads a payload from a position; a field past the end is a range error.
class ShipPayloadReader {
public:
  // The reader keeps a reference to the payload and copies nothing, so the string must outlive it.
  // Starting at 1 skips the message's kind byte.
  ShipPayloadReader(const std::string &p, std::size_t at) : p_(p), at_(at) {}
  bool More() const { return at_ < p_.size(); }
  // Tests the position before subtracting, because an unsigned difference would wrap to a huge
  // count if the reader started past the end.
  std::size_t Left() const { return p_.size() > at_ ? p_.size() - at_ : 0; }
  uint8_t U8() {
    Need(1);
    return static_cast<uint8_t>(p_[at_++]);
  }
  uint16_t U16() {
    Need(2);
    const uint16_t v = GetU16LE(p_.data() + at_);
    at_ += 2;
    return v;
  }
  int32_t I32() {
    Need(4);
    const int32_t v = static_cast<int32_t>(GetU32LE(p_.data() + at_));
    at_ += 4;
    return v;
  }
  void Skip(std::size_t n) {
    Need(n);
    at_ += n;
  }

private:
  // Runs before each read or skip, so a field is taken whole or the message ends in an
  // ERangeError. Handlers that read every field before they change state therefore leave the panel
  // as it was on a short message.
  void Need(std::size_t n) const {
    if (at_ + n > p_.size())
      throw ERangeError("ship message too short");
  }
  const std::string &p_;
  std::size_t at_;
};

std::string NameOf(int32_t id) {
  std::string name;
  KnownPlayerName(id, name);
  return name;
}

// A job code as the crew lists know it: standby, masts 1..3, gun decks
// 10..16, repair rooms 20..26; 27 and above are left out of the lists.
bool KnownJobCode(int32_t code) {
  // Refuses 4..9 and 17..19, the same codes on which PutInList throws. Checking them while a
  // message is decoded keeps SortCrewByJob from failing after it has already emptied the lists.
  return code == 0 || (code >= 1 && code <= 3) || (code >= 10 && code <= 16) || code >= 20;
}

// The role and its figure in the scene each hold the ship id, so both are set together; 0 means
// not aboard. It uses nothing of the panel, so it may also run after CloseAndFree.
void SetOwnAboard(int32_t id) {
  if (zu_Role)
    zu_Role->OnBoat = id;
  if (zu_ManManager && zu_ManManager->OwnMan)
    zu_ManManager->OwnMan->Aboard = static_cast<uint32_t>(id);
}

} // namespace

int32_t TRav_CtrlBoat::LandingPointOfZone(int32_t seaScene) {
  switch (seaScene) {
  case 9801:
    return 10400;
  case 9804:
    return 66;
  case 9812:
    return 10200;
  case 9813:
    return 10100;
  case 9823:
    return 10300;
  default:
    // A sea zone without a landing of its own lands in the first port's
    // town, a scene every client has, rather than in no scene at all.
    return 66;
  }
}

// The result does not depend on which ship attacks: kinds 3..6 count as large, 1 and 2 as small,
// so (2, 5) and (5, 2) both give 9901. Kinds 0, 7 and 8 are neither and give 0.
int32_t TRav_CtrlBoat::MeleeMapOf(uint8_t own, uint8_t other) {
  const auto large = [](uint8_t k) { return k >= 3 && k <= 6; };
  const auto small = [](uint8_t k) { return k == 1 || k == 2; };
  if (large(own) && large(other))
    return 9900;
  if ((large(own) && small(other)) || (small(own) && large(other)))
    return 9901;
  if (small(own) && small(other))
    return 9904;
  return 0;
}

// A non-static member, so it has to run before CloseAndFree. Without a scene controller the zone
// counts as 0 and nothing changes but the hover pointer.
void TRav_CtrlBoat::LeaveToLandingScene() {
  const int32_t scene = LandingPointOfZone(zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0);
  if (zu_SceneCtrl) {
    zu_SceneCtrl->CancelPendingActions();
    zu_SceneCtrl->ChangeScene(static_cast<uint16_t>(scene));
  }
  if (zu_MenuHandler)
    zu_MenuHandler->PrevHover = nullptr;
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = skScene20;
}

// Reads entries of three bytes, an item and a 16-bit little-endian quantity, from the given
// position to the end. All are decoded before the first is stored, so a bad item or a cut-off
// entry changes nothing. Items not named keep their quantity, and a repeated item takes its last
// one.
void TRav_CtrlBoat::ApplySupplies(const std::string &p, std::size_t at) {
  struct Entry {
    uint8_t item;
    uint16_t quantity;
  };
  std::vector<Entry> entries;
  ShipPayloadReader r(p, at);
  while (r.More()) {
    const uint8_t item = r.U8();
    const uint16_t q = r.U16();
    if (item < 1 || item > 8)
      throw ERangeError("supply item " + std::to_string(item));
    entries.push_back({item, q});
  }
  for (const Entry &e : entries) {
    // Items 3..8 are the ammunition kinds 1..6, hence the shift by 2: the bytes 5, 10, 0 set
    // Ammunition[3] to 10.
    if (e.item == 1)
      Provisions = e.quantity;
    else if (e.item == 2)
      Sailors = e.quantity;
    else
      Ammunition[e.item - 2] = e.quantity;
  }
}

// Brings the shown values in line with the stored ones, so it belongs after ApplySupplies. The
// ammunition total is summed afresh rather than adjusted, which keeps it right when a message
// named only some kinds.
void TRav_CtrlBoat::ResetSupplyCounters() {
  ShownProvisions = Provisions;
  ShownSailors = Sailors;
  AmmunitionTotal = 0;
  for (long k = 1; k <= 6; ++k)
    AmmunitionTotal += Ammunition[k];
  StatusValue = 0;
  SelectFirstAmmunition();
}

// The first byte selects the handler, and each handler switches on it again. A new message kind
// therefore needs a case both here and in its handler; kinds not listed are ignored.
void TRav_CtrlBoat::HandleShipMessage(const std::string &payload) {
  if (payload.empty())
    return;
  switch (static_cast<uint8_t>(payload[0])) {
  case 16:
  case 18:
  case 19:
  case 20:
  case 31:
  case 32:
  case 81:
    OnCrewMessage(payload);
    return;
  case 23:
  case 24:
  case 25:
  case 26:
  case 61:
  case 70:
  case 71:
  case 72:
    OnSailingMessage(payload);
    return;
  case 33:
  case 41:
  case 43:
  case 50:
  case 73:
  case 74:
  case 76:
    OnSupplyMessage(payload);
    return;
  default:
    return;
  }
}

// Who comes aboard, leaves, takes which job and walks on the deck.
void TRav_CtrlBoat::OnCrewMessage(const std::string &payload) {
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  ShipPayloadReader r(payload, 1);
  const int32_t own = OwnRole();
  switch (sub) {
  case 16: {
    const int32_t id = r.I32();
    const uint8_t answer = r.U8();
    const std::string name = NameOf(id);
    if (answer == 1) {
      if (Rav_InvitManGetOnShip)
        Rav_InvitManGetOnShip->AddName(name);
      SystemNote(name + "愿意跟你一起遨游大海");
    } else {
      SystemNote(name + "不愿意上你的船");
    }
    return;
  }
  case 18: {
    const int32_t id = r.I32();
    // Boarding is only taken in before the ship sails, and the own role never enters a crew slot
    // this way. With all seven slots used the newcomer is dropped without a note.
    if ((Rav_BoatManager && Rav_BoatManager->Sailing) || id == own)
      return;
    const int32_t slot = FreeCrewSlot();
    if (slot == 0)
      return;
    const std::string name = NameOf(id);
    Crew[slot] = {id, name, 0};
    if (Tzu_Man *m = ManOf(id))
      m->Aboard = static_cast<uint32_t>(ShipId());
    if (IsCaptain() && Rav_InvitManGetOnShip)
      Rav_InvitManGetOnShip->AddName(name);
    SystemNote(name + "已经登上船");
    return;
  }
  case 19: {
    const int32_t id = r.I32();
    if (Tzu_Man *m = ManOf(id))
      m->Aboard = 0;
    if (id == own) {
      // The order matters here: LeaveToLandingScene and ClearCrewAboard are members and need the
      // living panel, so they come before CloseAndFree. What follows uses only free functions and
      // the boat manager.
      if (Rav_BoatManager)
        Rav_BoatManager->Sailing = 0;
      LeaveToLandingScene();
      if (Rav_BoatManager)
        Rav_BoatManager->CurrentShipId = 0;
      ClearCrewAboard();
      CloseAndFree(); // frees this panel: nothing of it is used below
      SetOwnAboard(0);
      if (Rav_BoatManager)
        Rav_BoatManager->ClearShips();
      SystemNote("船长请你下船");
      return;
    }
    const int32_t slot = CrewSlotOf(id);
    if (slot == 0)
      return;
    // The name is copied because the slot is emptied before the closing note is written. Emptying
    // sets RoleId to 0, which makes the slot an empty record again.
    const std::string name = Crew[slot].Name;
    if (Rav_InvitManGetOnShip)
      Rav_InvitManGetOnShip->RemoveName(name);
    RemoveFromJobLists(id);
    Crew[slot] = TRav_Sailor{};
    SystemNote(name + "已经离开船");
    return;
  }
  case 20: {
    const uint8_t result = r.U8();
    if (result != 1) {
      SystemNote("分配工作失败");
      return;
    }
    // The pairs are collected first, so that an unknown code or a cut-off pair throws while the
    // old jobs are still in place.
    std::vector<std::pair<int32_t, uint8_t>> entries;
    while (r.More()) {
      const int32_t id = r.I32();
      const uint8_t code = r.U8();
      if (!KnownJobCode(code))
        throw ERangeError("job code " + std::to_string(code));
      entries.emplace_back(id, code);
    }
    // Crew members the message does not name fall back to job 0, which is standby.
    for (long i = 1; i <= 7; ++i)
      Crew[i].Job = 0;
    // ClearOwnJob also clears the standby flag, but the loop below still has to know whether the
    // own role was on standby before this assignment, so the flag is carried over.
    const uint8_t standby = OwnStandby;
    ClearOwnJob();
    OwnStandby = standby;
    uint8_t captainMast = 0;
    // One role may appear several times. For a captain with the codes 2, 11 and 21, SetOwnJob
    // gathers mast 2, gun code 11 and repair code 21, while Crew[1].Job keeps only the last, 21.
    // That is why the mast code is noted separately for slot 1.
    for (const auto &[id, code] : entries) {
      const int32_t slot = CrewSlotOf(id);
      if (slot == 0)
        continue;
      if (IsCaptain() && id == own)
        SetOwnJob(code);
      Crew[slot].Job = code;
      if (slot == 1 && code >= 1 && code <= 3)
        captainMast = code;
      if (OwnStandby && Rav_BoatManager && Rav_BoatManager->OnDeck && id == own && StageLinks().toggleVehicleInside)
        StageLinks().toggleVehicleInside();
    }
    CaptainMastJob = captainMast;
    SortCrewByJob();
    ComputeMastPower();
    return;
  }
  case 31:
    // Fills the free slots in message order with job 0 and stops at the first id that finds none;
    // the rest of the message is not read.
    while (r.More()) {
      const int32_t id = r.I32();
      const int32_t slot = FreeCrewSlot();
      if (slot == 0)
        break;
      Crew[slot] = {id, NameOf(id), 0};
    }
    return;
  case 32: {
    // Here the code comes before the id, the reverse of message 20. Only the Crew records change;
    // the lists by job follow when SortCrewByJob next runs.
    std::vector<std::pair<uint8_t, int32_t>> entries;
    while (r.More()) {
      const uint8_t code = r.U8();
      const int32_t id = r.I32();
      if (!KnownJobCode(code))
        throw ERangeError("job code " + std::to_string(code));
      entries.emplace_back(code, id);
    }
    for (const auto &[code, id] : entries)
      if (const int32_t slot = CrewSlotOf(id); slot != 0)
        Crew[slot] = {id, NameOf(id), code};
    return;
  }
  case 81: {
    const int32_t id = r.I32();
    r.Skip(2);
    // The position is read before the standby test, so a short message is refused even when the
    // move would be ignored. The own role is skipped because its figure is not moved by this
    // message.
    const uint16_t x = r.U16(), y = r.U16();
    if (!OwnStandby || id == own)
      return;
    Tzu_Man *m = ManOf(id);
    if (!m)
      return;
    // The member's child walks along on the deck, or is placed with it.
    const bool onDeck = Rav_BoatManager && Rav_BoatManager->OnDeck;
    if (onDeck)
      m->WalkTo(x, y);
    else
      m->PlaceAt(x, y, 4);
    if (m->HasChild && Rav_ChildManager)
      Rav_ChildManager->OnDeckMove(onDeck ? 1 : 0, id, x, y, m->Facing);
    return;
  }
  default:
    return;
  }
}

// Heading, masts, setting sail and landing, wind, anchor, sails and oars.
void TRav_CtrlBoat::OnSailingMessage(const std::string &payload) {
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  ShipPayloadReader r(payload, 1);
  switch (sub) {
  case 23: {
    const uint16_t heading = r.U16(), x = r.U16(), y = r.U16();
    const uint8_t facing = r.U8();
    // The facing must be one of 0..7 and is checked before the ship is touched, so heading and
    // facing change together or not at all.
    if (facing > 7)
      throw ERangeError("facing " + std::to_string(facing));
    if (TRav_Boat *ship = OwnShip()) {
      ship->Heading = heading;
      ship->Facing = facing;
      // On the captain's side only heading and facing are taken over; the other crew members also
      // have their ship steered to the given point.
      if (!IsCaptain())
        ship->SteerTo(x, y);
    }
    return;
  }
  case 24: {
    const uint8_t n = r.U8();
    const uint16_t angle = r.U16();
    if (n < 1 || n > 5)
      throw ERangeError("mast number " + std::to_string(n));
    Masts[n].Angle = angle;
    // Masts has five entries but MastList only four, so mast 5 gets its angle and no sail frame.
    // In MastList the Job field holds the sail setting 1..16 derived from the angle, not a job
    // code.
    if (n <= 4)
      MastList[n].Job = static_cast<uint8_t>(SailSettingOfAngle(angle));
    return;
  }
  case 25: {
    const uint8_t state = r.U8();
    // State 1 starts the voyage and keeps the panel. Any other value ends it, along the path below
    // that frees the panel.
    if (state == 1) {
      SendDefaultJobs();
      if (Rav_BoatManager)
        Rav_BoatManager->Sailing = 1;
      MarkCrewAboard();
      SetOwnAboard(ShipId());
      if (IsCaptain()) {
        AutoSteer = 0;
        SetVisible(true);
        if (zu_ControlForm)
          zu_ControlForm->SetVisible(false);
        TakeFocus();
      }
      if (TRav_Boat *ship = OwnShip())
        ship->SetState(1);
      RememberMooringPoint();
      if (Rav_BoatManager)
        Rav_BoatManager->ZoneCaption = SeaZoneCaption();
      if (zu_Cursor)
        zu_Cursor->SetShape(11);
      if (RO)
        RO->LoadShipBattlePictures();
      // This comes after the general cursor change on purpose: shape 22, loaded to suit the tool
      // in use, replaces shape 11 set above.
      if (zu_Role && zu_Role->AutoWorkType == 4 && Rav_BoatManager) {
        Rav_BoatManager->EnterDeck();
        zu_Role->RestartAutoWork(2);
        const uint16_t tool = zu_Role->AutoWorkToolId;
        if (zu_Cursor) {
          zu_Cursor->LoadCursorSlot(22, tool == 45002 || tool == 45405 || tool == 45425 ? "cursor\\cur14_02.ani"
                                                                                        : "cursor\\cur43_01.ani");
          zu_Cursor->SetShape(22);
        }
      }
      return;
    }
    // Must come before CloseAndFree, since both the captain test and the scene change need the
    // panel. The captain's own scene is not changed here.
    if (!IsCaptain() && zu_SceneCtrl && zu_SceneCtrl->SavedKind == skScene20)
      LeaveToLandingScene();
    ClearCrewAboard();
    CloseAndFree(); // frees this panel
    SetOwnAboard(0);
    if (Rav_BoatManager) {
      Rav_BoatManager->Sailing = 0;
      Rav_BoatManager->CurrentShipId = 0;
      Rav_BoatManager->ClearShips();
    }
    return;
  }
  case 26:
    if (Rav_BoatManager)
      Rav_BoatManager->LeaveShip(); // ends this panel
    return;
  case 61:
    SetWindSector(r.U16());
    return;
  case 70:
    // The hint names the order the button gives next: with the anchor up it offers mooring, with
    // the anchor down it offers weighing. The mooring point is remembered only in the second case.
    if (r.U8() == 1) {
      CommandButtons[1]->SetHint("停泊");
    } else {
      CommandButtons[1]->SetHint("起锚");
      RememberMooringPoint();
    }
    return;
  case 71:
    // The flag is the reverse of the message: 1 means the sails are set, so Furled becomes 0; any
    // other value counts as furled.
    Furled = r.U8() != 1 ? 1 : 0;
    return;
  case 72:
    Rowing = r.U8() == 1 ? 1 : 0;
    return;
  default:
    return;
  }
}

// Provisions, sailors, ammunition, money, durability and the guns' reload.
void TRav_CtrlBoat::OnSupplyMessage(const std::string &payload) {
  const uint8_t sub = static_cast<uint8_t>(payload[0]);
  ShipPayloadReader r(payload, 1);
  switch (sub) {
  case 33: {
    // The supplies are checked first: a bad item drops the message before
    // any window opens.
    ApplySupplies(payload, 1);
    if (IsCaptain()) {
      const uint8_t kind = zu_SceneCtrl ? zu_SceneCtrl->Kind : 0;
      const int32_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
      if (kind == skScene20 || (scene >= 9853 && scene <= 9856)) {
        OpenSeaSupply(1, payload.substr(1));
      } else if (kind == skMap16) {
        if (ShipKind != 1) {
          if (!Rav_InvitManGetOnShip)
            OpenInvitManGetOnShip();
        } else if (zu_OKCancelForm) {
          // The answer handler captures nothing and goes through the global boat manager, so it
          // does not depend on this panel still existing when the player answers.
          zu_OKCancelForm->AskWithTag(927, "确定要出海吗？", [](bool yes, int32_t) {
            if (Rav_BoatManager)
              Rav_BoatManager->AnswerSetSail(yes);
          });
        }
      }
    }
    ResetSupplyCounters();
    return;
  }
  case 41: {
    const int32_t money = r.I32();
    // The money fills bytes 1..4, so the supply entries start at 5. They are applied before the
    // money is set, so a bad entry leaves the attribute unchanged too.
    ApplySupplies(payload, 5);
    if (zu_Role)
      zu_Role->SetAttribute(60, money);
    ResetSupplyCounters();
    return;
  }
  case 43: {
    const int32_t id = r.I32();
    const uint16_t value = r.U16();
    // A repair moves the current and the shown durability together; MaxDurability stays as
    // LoadShipParts set it.
    ShownDurability = Durability = value;
    if (TRav_Boat *ship = OwnShip()) {
      ship->Durability = static_cast<int16_t>(value);
      Rav_BoatManager->UpdateShipPicture(*ship, value, ship->MaxDurability);
    }
    SystemNote(NameOf(id) + "辛苦修复船只，耐久度为 " + IntToStr(value));
    return;
  }
  case 50: {
    const uint8_t gun = r.U8();
    const uint8_t time = r.U8();
    // The message counts guns from 1 while job codes start at 10, so gun 3 belongs to code 12.
    // Only the gunner of that very gun gets a reload bar.
    if (!OwnGunner || OwnGunCode != gun + 9)
      return;
    // Times 1..5 are taken as seconds, 6 gives 3 seconds, and everything else, 0 included, gives
    // 5.
    const int16_t seconds = time >= 1 && time <= 5 ? time : time == 6 ? 3 : 5;
    ReloadBar = std::make_unique<TRav_TimeBar>();
    ReloadBar->Start(4, {74, 138, 143, 145}, {19, 142, 87, 149}, 0x0841, 0xF800, seconds);
    Loading = 1;
    return;
  }
  case 73:
    OpenSeaSupply(3, payload.substr(1));
    return;
  case 74: {
    // The fields below go straight into members, so the full length, 2 + 2 + 1 + 2 bytes, is
    // checked first; otherwise a short message would leave half of them changed.
    if (r.Left() < 7)
      throw ERangeError("supply counters too short");
    Provisions = r.U16();
    Sailors = r.U16();
    StatusValue = r.U8();
    const uint16_t value = r.U16();
    Durability = value;
    if (TRav_Boat *ship = OwnShip()) {
      ship->Durability = static_cast<int16_t>(value);
      // A ship in state 3 takes the new durability but keeps its present picture.
      if (ship->State != 3)
        Rav_BoatManager->UpdateShipPicture(*ship, value, ship->MaxDurability);
    }
    ShownProvisions = Provisions;
    ShownSailors = Sailors;
    ShownDurability = Durability;
    return;
  }
  case 76: {
    // The six counts go into a local array first, so a message that ends early leaves Ammunition
    // and its total untouched.
    std::array<uint16_t, 6> counts{};
    for (uint16_t &c : counts)
      c = r.U16();
    AmmunitionTotal = 0;
    for (long k = 1; k <= 6; ++k) {
      Ammunition[k] = counts[static_cast<std::size_t>(k - 1)];
      AmmunitionTotal += Ammunition[k];
    }
    SelectFirstAmmunition();
    return;
  }
  default:
    return;
  }
}

// Works in two passes over triples of position, part code and durability share. The first decodes
// and checks them and may throw; the second resets the totals and adds the parts up. A code's tens
// digit is its category, so 23 is a part of category 2.
void TRav_CtrlBoat::LoadShipParts(const std::string &parts) {
  struct Part {
    uint8_t position, code, share;
    int32_t power;
  };
  std::vector<Part> list;
  uint32_t durability = 0;
  // One or two bytes left over at the end do not make a part and are ignored.
  for (std::size_t at = 0; at + 3 <= parts.size(); at += 3) {
    Part p{static_cast<uint8_t>(parts[at]), static_cast<uint8_t>(parts[at + 1]), static_cast<uint8_t>(parts[at + 2]),
           0};
    // A part the boat manager does not know keeps power 0 but still counts towards the durability.
    const int32_t index = Rav_BoatManager ? Rav_BoatManager->IndexOfShipPart(p.code) : -1;
    if (index >= 0)
      p.power = Rav_BoatManager->ShipParts[static_cast<std::size_t>(index)].Power;
    const int32_t category = p.code / 10;
    // Masts sit at positions 4..6 and boosters at 1..3. Both positions become indices of
    // three-entry arrays below, so they are checked here, before anything is reset.
    if (category == 1 && (p.position < 4 || p.position > 6))
      throw ERangeError("mast position " + std::to_string(p.position));
    if (category == 6 && (p.position < 1 || p.position > 3))
      throw ERangeError("sail booster position " + std::to_string(p.position));
    if ((category == 1 || category == 6) && p.power < 0)
      throw ERangeError("negative mast power");
    durability += p.share;
    list.push_back(p);
  }
  // Summed in 32 bits and checked here, so the 16-bit DurabilitySum filled in the second pass
  // cannot wrap.
  if (durability > 65535)
    throw ERangeError("durability sum");
  MastCount = 0;
  GunDeckCount = 0;
  RepairRoomCount = 0;
  PartsBonus = 0;
  for (long i = 1; i <= 3; ++i) {
    MastPower[i] = 0;
    SailBooster[i] = 0;
  }
  JobParts.clear();
  DurabilitySum = 0;
  for (const Part &p : list) {
    const int32_t category = p.code / 10;
    if (category == 3)
      CapacitySums[0] += GetPartCapacity(p.code);
    else if (category == 8)
      CapacitySums[1] += GetPartCapacity(p.code);
    else if (category == 9)
      CapacitySums[2] += GetPartCapacity(p.code);
    if (category == 1 || category == 2 || category == 5)
      JobParts.push_back(IntToStr(p.code));
    DurabilitySum = static_cast<uint16_t>(DurabilitySum + p.share);
    if (category == 1) {
      // Position 4 is mast 1, 5 is mast 2 and 6 is mast 3.
      MastPower[p.position - 3] = p.power;
      ++MastCount;
    } else if (category == 6) {
      SailBooster[p.position] = p.power;
    } else if (category == 2 || category == 3 || category == 4 || category == 5 || category == 8 || category == 9) {
      PartsBonus = static_cast<int16_t>(PartsBonus + p.power);
    }
    if (category == 2)
      ++GunDeckCount;
    else if (category == 5)
      ++RepairRoomCount;
  }
  // Sorting as text gives numeric order here, because the codes of categories 1, 2 and 5 all have
  // two digits.
  std::sort(JobParts.begin(), JobParts.end());
  // The ship's id is also the captain's role id, so slot 1 can be filled without a crew message.
  Crew[1].RoleId = ShipId();
  Crew[1].Name = NameOf(ShipId());
  // Boosters are added only after the loop, because a booster may stand before its mast in the
  // list and the mast's assignment would then overwrite it.
  for (long i = 1; i <= 3; ++i)
    MastPower[i] += SailBooster[i];
  ShownDurability = Durability = MaxDurability = DurabilitySum;
  if (TRav_Boat *ship = OwnShip()) {
    ship->Durability = static_cast<int16_t>(DurabilitySum);
    ship->MaxDurability = static_cast<int16_t>(DurabilitySum);
  }
  // Takes the guns from the sorted JobParts, so gun number n finds its part at index n - 1, by
  // ascending code and not by position on the ship.
  GunParts.clear();
  for (const std::string &code : JobParts)
    if (StrToIntDef(code, 0) / 10 == 2)
      GunParts.push_back(static_cast<uint8_t>(StrToIntDef(code, 0)));
  if (!IsCaptain())
    SortCrewByJob();
}

void TRav_CtrlBoat::ClearOwnJob() {
  OwnMastWorker = OwnMastNumber = 0;
  OwnGunner = OwnGunCode = 0;
  OwnRepairer = OwnRepairCode = 0;
  OwnStandby = 0;
}

// Adds a job to the own role's: the captain may work a mast, a gun deck
// and a repair room at once.
void TRav_CtrlBoat::SetOwnJob(uint8_t code) {
  if (code == 0) {
    OwnStandby = 1;
  } else if (code >= 1 && code <= 3) {
    OwnMastWorker = 1;
    OwnMastNumber = code;
  } else if (code >= 10 && code <= 16) {
    OwnGunner = 1;
    OwnGunCode = code;
  } else if (code >= 20 && code <= 26) {
    OwnRepairer = 1;
    OwnRepairCode = code;
  }
}

// Each code range is shifted to start at 1: 10 becomes gun 1 and 26 becomes repair room 7. A
// second holder of the same post replaces the first, while standby entries are appended. Codes of
// 27 and above fall through without an error.
void TRav_CtrlBoat::PutInList(const TRav_Sailor &s, uint8_t code) {
  if (code >= 1 && code <= 3)
    MastList[code] = {s.RoleId, s.Name, static_cast<uint8_t>(DefaultSettingOfSector(WindSector))};
  else if (code >= 10 && code <= 16)
    GunList[code - 9] = {s.RoleId, s.Name, code};
  else if (code >= 20 && code <= 26)
    RepairList[code - 19] = {s.RoleId, s.Name, code};
  else if (code == 0)
    StandbyList[++StandbyCount] = {s.RoleId, s.Name, 0};
  else if (code < 27)
    throw ERangeError("job code " + std::to_string(code));
}

// Rebuilds all lists from Crew and the own job fields, so it can be run again after any change.
// The captain stands first on standby, and the six other slots can add at most six more, which
// just fits the seven entries of StandbyList.
void TRav_CtrlBoat::SortCrewByJob() {
  for (long i = 1; i <= 4; ++i)
    MastList[i] = TRav_Sailor{};
  for (long i = 1; i <= 7; ++i)
    GunList[i] = RepairList[i] = StandbyList[i] = TRav_Sailor{};
  StandbyCount = 0;
  const int32_t own = OwnRole();
  const std::string ownName = OwnRoleName();
  if (IsCaptain()) {
    OwnStandby = 1;
    StandbyList[++StandbyCount] = {own, ownName, 0};
    // The captain's posts come from the Own fields, not from Crew[1], because a crew record holds
    // a single job and the captain may have three. The loop below starts at slot 2 for the same
    // reason.
    if (OwnMastWorker && OwnMastNumber >= 1 && OwnMastNumber <= 3)
      MastList[OwnMastNumber] = {own, ownName, static_cast<uint8_t>(DefaultSettingOfSector(WindSector))};
    if (OwnGunner && OwnGunCode >= 10 && OwnGunCode <= 16)
      GunList[OwnGunCode - 9] = {own, ownName, OwnGunCode};
    if (OwnRepairer && OwnRepairCode >= 20 && OwnRepairCode <= 26)
      RepairList[OwnRepairCode - 19] = {own, ownName, OwnRepairCode};
  } else {
    ClearOwnJob();
    std::string captain;
    if (const Tzu_Man *m = ManOf(ShipId()))
      captain = m->GetName();
    StandbyList[++StandbyCount] = {ShipId(), captain, 0};
  }
  for (long i = 2; i <= 7; ++i) {
    const TRav_Sailor &s = Crew[i];
    if (s.RoleId == 0)
      continue;
    // For a crew member the own fields were cleared above and are derived again from the member's
    // own record, which is what decides whether the gunnery buttons show.
    if (s.RoleId == own && !IsCaptain())
      SetOwnJob(s.Job);
    PutInList(s, s.Job);
  }
  PlaceCrewOnDeck();
  const std::array<Tzu_Button *, 4> gunnery = {AimButton, LoadButton, PreviousButton, NextButton};
  for (Tzu_Button *b : gunnery)
    b->SetVisible(OwnGunner != 0);
  GunClass = 0;
  if (OwnGunner) {
    const int32_t gun = GunNumber();
    // The gun number comes from the job code and may exceed the guns fitted; GunClass then stays
    // 0. With GunParts {20, 23}, job code 11 is gun 2, part 23, class 1.
    if (gun >= 1 && static_cast<std::size_t>(gun) <= GunParts.size()) {
      const uint8_t code = GunParts[static_cast<std::size_t>(gun - 1)];
      GunClass = code == 20 ? 3 : code == 21 || code == 22 ? 2 : code == 23 || code == 24 ? 1 : 0;
    }
  }
}

void TRav_CtrlBoat::BeginMeleeBattle(int32_t attackerId, int32_t targetId) {
  // Only the attacking captain's client asks for the battle; for everyone else the call does
  // nothing.
  if (attackerId != OwnRole())
    return;
  Anchor = 1;
  CommandButtons[1]->SetHint("起锚");
  if (zu_MsgSender)
    zu_MsgSender->SendShipCommand(40, std::string(1, '\x02'));
  if (zu_Cursor)
    zu_Cursor->Reset();
  const TRav_Boat *own = OwnShip();
  const TRav_Boat *other = Rav_BoatManager ? Rav_BoatManager->ShipAt(Rav_BoatManager->IndexOfShip(targetId)) : nullptr;
  // Without an own ship record the panel's ShipKind stands in. A target that is not found counts
  // as kind 0, which MeleeMapOf answers with 0.
  const int32_t map = MeleeMapOf(own ? own->Kind : ShipKind, other ? other->Kind : 0);
  // The ghost and exploding ships (and a ship no longer in sight) have no
  // battle map: the melee is refused rather than asked on no map.
  if (map == 0) {
    SystemNote("此船无法肉搏");
    return;
  }
  TRO::TBattleRequest request;
  request.RequestKind = 1;
  request.GroundSource = 8;
  request.Option5 = 1;
  request.TargetSide = 1;
  request.Option6 = 0;
  request.Option7 = 1;
  request.Seed = Random(113465536);
  // Turns the map value into the map number: 9901 becomes 990100.
  request.GroundValue = map * 100;
  // With RO present the request is stored there and sent through it; otherwise the message sender
  // gets the same ground value and seed directly.
  if (RO) {
    RO->BattleRequest = request;
    RO->SendBattleRequest(targetId, 0, 0);
  } else if (zu_MsgSender) {
    zu_MsgSender->SendStartBattle(targetId, {1, 1, 1, 8, 0}, 1, request.GroundValue, request.Seed, 0, 0);
  }
}

} // namespace zu
