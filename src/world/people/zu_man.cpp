// One character: creation, the records the server sends, names, looks,
// followers, light and effects, and the target and reach tests.
#include <algorithm>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/shortstring.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_cachepicdb.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Reads two bytes, low byte first, without checking the length itself, so the record loaders test
// the payload size before their first call.
uint16_t U16At(const std::string &p, std::size_t at) { return GetU16LE(p.data() + at); }

} // namespace

Tzu_Man::Tzu_Man() : AnimStartTime(zu_NowTime) {}

Tzu_Man::~Tzu_Man() {
  // Its team group keeps no reference to a character that goes.
  if (Team)
    Team->Forget(this);
  // The horse and the followers hold a pointer back to this character, so they are freed here,
  // while its members are still alive, and not by the member destruction that follows the body.
  RemoveHorse();
  EscortCart.reset();
  Pet.reset();
  Mercenary.reset();
  ExtraFollower.reset();
  FigureFollower.reset();
  // Other parts of the world keep plain pointers to characters, so each of them is told to let go
  // before the memory is released.
  ForgetWorldObject(this);
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(this);
  // A hunter never chases a character that has left.
  if (zu_HunterManager)
    zu_HunterManager->ForgetTarget(this);
}

// Player is cleared first, so without a registry the character is left with no record rather than
// that of its former id. The getters accept that case and answer empty or default values.
void Tzu_Man::SetRoleId(int32_t id) {
  RoleId = id;
  Player = nullptr;
  if (zu_PlayerManager)
    Player = zu_PlayerManager->GetPlayer(zu_PlayerManager->AddPlayer(id));
}

// Compares the object, not the role id, so the answer is false until the manager's OwnMan points
// here.
bool Tzu_Man::IsOwn() const { return zu_ManManager && zu_ManManager->OwnMan == this; }

std::string Tzu_Man::GetName() const { return Player ? Player->name : std::string(); }
std::string Tzu_Man::GetSecondName() const { return Player ? Player->nickname : std::string(); }
void Tzu_Man::SetName(const std::string &name) {
  if (Player)
    Player->SetName(name);
}
uint8_t Tzu_Man::GetLook() const { return Player ? Player->look : 0; }
uint8_t Tzu_Man::GetShape() const { return Player ? Player->shape : 0; }
void Tzu_Man::SetLook(uint8_t v) {
  if (Player)
    Player->look = v;
}
void Tzu_Man::SetShape(uint8_t v) {
  if (Player)
    Player->shape = v;
}

int32_t Tzu_Man::GetFighterValue() const {
  // The own character fights with its role's first vital.
  if (IsOwn() && zu_Role)
    return zu_Role->Jing;
  return Player ? Player->battleValue : 100;
}

// Works on a copy, so the stored name keeps its bytes. Only the first and the last character are
// replaced: a blank two-byte code becomes A1 B7, and a single zero or space becomes a line feed.
std::string Tzu_Man::GetDisplayName() const {
  if (!Player)
    return {};
  std::string s = Player->name;
  const auto fix = [&s](std::size_t i) {
    const auto a = static_cast<uint8_t>(s[i]);
    if (a >= 0x80 && i + 1 < s.size() && IsBlankCodeOf56(a, static_cast<uint8_t>(s[i + 1]))) {
      s[i] = static_cast<char>(0xA1);
      s[i + 1] = static_cast<char>(0xB7);
    } else if (a == 0 || a == ' ') {
      s[i] = '\n';
    }
  };
  if (!s.empty()) {
    fix(0);
    // The last character: a pair whose lead byte starts the last two bytes,
    // else a single last byte.
    std::size_t i = 0, last = 0;
    // The last character has to be found from the front, because a trail byte can also be 0x80 or
    // more. For two ASCII letters and one pair, i runs 0, 1, 2 and then 4, so last ends at 2, the
    // lead byte of the pair.
    while (i < s.size()) {
      last = i;
      i += static_cast<uint8_t>(s[i]) >= 0x80 ? 2 : 1;
    }
    // A last of 0 means a single character, which was already fixed above. A lone lead byte at the
    // end is harmless, since fix looks at a second byte only when there is one.
    if (last != 0)
      fix(last);
  }
  // Across servers a player is known by the home server's name in front.
  if (CrossServerMode())
    s = WorldTruncatedName(ServerName) + " " + s;
  return s;
}

// ---- records ----------------------------------------------------------------

void Tzu_Man::LoadFromAppearRecord(std::string &payload) {
  if (payload.size() < 90)
    throw ERangeError("appear record cut short");
  const std::string r = payload.substr(0, 90);
  X = U16At(r, 0);
  Y = U16At(r, 2);
  Facing = static_cast<uint8_t>(r[4]);
  // A name field takes a length byte and 16 bytes, so this one covers offsets 5 to 21 and the
  // nickname starts at 22.
  SetName(Tzu_ManManager::SanitizeName(ShortStringAt(r, 5, 16)));
  if (Player) {
    Player->SetNickname(ShortStringAt(r, 22, 16));
    Player->schoolId = U16At(r, 39);
    Player->SetFactionName(Tzu_ManManager::SchoolNameOf(Player->schoolId));
    Player->orgId = U16At(r, 41);
    Player->SetOrgName(Tzu_ManManager::OrgNameOf(Player->orgId));
    Player->partyId = U16At(r, 43);
    Player->look = static_cast<uint8_t>(r[45]);
    Player->shape = static_cast<uint8_t>(r[46]);
  }
  payload.erase(0, 90);
  // The rest is laid out like the state record from offset 5 on.
  std::string tail = r.substr(0, 5) + r.substr(47);
  // The tail is 5 + 43 = 48 bytes, exactly one state record, so its length check holds. Position
  // and facing are simply set again to the same values, and the caller's payload has already lost
  // its 90 bytes.
  LoadFromStateRecord(tail);
}

void Tzu_Man::LoadFromStateRecord(std::string &payload) {
  if (payload.size() < 48)
    throw ERangeError("state record cut short");
  // The record places the character anew, so a travel leap still marked as running is switched
  // off.
  SkillLeapOn = 0;
  const std::string r = payload.substr(0, 48);
  payload.erase(0, 48);
  X = U16At(r, 0);
  Y = U16At(r, 2);
  Facing = static_cast<uint8_t>(r[4]);
  // Look slots 1, 2 and 3 come from offsets 5, 7 and 9. Only the item id is sent here; value and
  // quality keep what they held.
  for (int32_t i = 1; i <= 3; ++i)
    EquipLook[i].itemId = U16At(r, 5 + 2 * static_cast<std::size_t>(i - 1));
  // Goodness travels with 2000 added so that it fits an unsigned field: 1950 on the wire means
  // -50, and 2000 means 0.
  Goodness = static_cast<int32_t>(U16At(r, 11)) - 2000;
  KillValue = static_cast<uint8_t>(r[13]);
  StateFlags = static_cast<uint8_t>(r[14]);
  MarkFlags = static_cast<uint8_t>(r[15]);
  SchoolLookVariant = static_cast<uint8_t>(r[16]);
  LifeSkillTitle = static_cast<uint8_t>(r[17]);
  const uint16_t cart = U16At(r, 18);
  const uint8_t light = static_cast<uint8_t>(r[20]);
  const uint16_t mercenary = U16At(r, 21);
  const std::string mercenaryName = ShortStringAt(r, 23, 10);
  const uint16_t pet = U16At(r, 34);
  const std::string petName = ShortStringAt(r, 36, 10);
  const uint8_t speedLevel = static_cast<uint8_t>(r[47]);
  // A kind of 0 attaches nothing and leaves an existing cart in place; the mercenary and the pet
  // below follow the same rule. Cart and mercenary start at the owner's position, so X and Y must
  // be read before this.
  if (cart != 0)
    AttachEscortCart(cart);
  // The own character keeps its present light, whatever the record says.
  if (!IsOwn())
    SetLight(light);
  if (mercenary != 0)
    AttachMercenary(mercenary, mercenaryName);
  if (pet != 0)
    ManAttachPet(*this, pet, petName);
  SetSpeedLevel(speedLevel);
  SetAnimation(0, 0, 8, 100);
}

void Tzu_Man::LoadFromRecord(const std::string &record) {
  if (record.size() < 50)
    throw ERangeError("character record cut short");
  if (Player) {
    Player->SetName(ShortStringAt(record, 4, 16));
    Player->SetNickname(ShortStringAt(record, 21, 16));
  }
  Scene = U16At(record, 38);
  X = U16At(record, 42);
  Y = U16At(record, 46);
  // Only this scene sets the special look; for other scenes the two fields stay as they are.
  if (Scene == 3345) {
    SpecialLook = 1;
    SpecialLookId = 10102;
  }
  Facing = 4;
  SetAnimation(0, 0, 8, 100);
}

// ---- equipment looks and targets --------------------------------------------

namespace {
// Answers 0 for equipment that does not show on the body. Callers must stop on 0, because
// EquipLook is indexed from 1 to 3.
int32_t LookSlotOf(int32_t equipmentSlot) {
  switch (equipmentSlot) {
  case 1:
    return 1;
  case 3:
    return 2;
  case 6:
    return 3;
  default:
    return 0;
  }
}
} // namespace

uint8_t CharacterDisplaySwitch = 0;

void ManSetEquipLook(Tzu_Man &man, int32_t slot, uint16_t itemId, uint16_t value, uint8_t quality) {
  const int32_t look = LookSlotOf(slot);
  if (look == 0)
    return;
  if (WorldLinks().wornItemChanged)
    WorldLinks().wornItemChanged(itemId, 0, quality);
  man.EquipLook[look] = {itemId, value, quality};
}

void ManClearEquipLook(Tzu_Man &man, int32_t slot) {
  const int32_t look = LookSlotOf(slot);
  if (look == 0)
    return;
  // The hook needs the item being taken off, so it runs before the entry is emptied. Its second
  // argument is 1 here and 0 when an item is put on.
  if (WorldLinks().wornItemChanged)
    WorldLinks().wornItemChanged(man.EquipLook[look].itemId, 1, man.EquipLook[look].quality);
  man.EquipLook[look] = {};
}

bool UseItemOnPlayer(const Tzu_Man &player, int32_t /*action*/, uint8_t /*kind*/) {
  // The action (11 or 18) names the cursor the use came from and the kind
  // the item's bag; the request carries the item and the target only.
  const uint16_t itemId = zu_Cursor ? zu_Cursor->CommandItem : 0;
  if (!zu_Role || itemId == 0)
    return false;
  const int32_t bag = Tzu_Role::BagOfItem(itemId);
  if (bag < 1 || bag > 5)
    return false;
  for (int32_t i = 0; i < zu_Role->UsedCount[bag]; ++i) {
    // The entry is copied, so its values do not depend on the bag once RemoveItemAt changes it.
    const TRoleItemEntry e = zu_Role->Bags[bag][i];
    if (e.ItemId != itemId)
      continue;
    if (zu_MsgSender)
      zu_MsgSender->SendUseItem(e.ItemId, e.Value, e.Extra, 1, player.RoleId);
    // The entry leaves the bag at once, without waiting for an answer. Returning right after it
    // keeps the loop from running on over a changed bag.
    zu_Role->RemoveItemAt(bag, i);
    return true;
  }
  return false;
}

void ManClearEquipLooks(Tzu_Man &man) {
  man.EquipLook[1] = {};
  man.EquipLook[2] = {};
}

namespace {
// Walking is animation kind 1, so a walking character does not count as busy.
bool Busy(const Tzu_Man &m) { return m.Anim == 2 || m.Anim == 3; }
} // namespace

// In a team only the leader acts freely; the other members are refused even while they stand idle.
bool Tzu_Man::IsFreeToAct() const {
  if (Busy(*this))
    return false;
  return !Team || IsTeamLeader != 0;
}

// The strictest of the target tests: team members are refused outright, not replaced by their
// team's target as in the two click tests below.
int32_t ManTargetId(const Tzu_Man &man) {
  if (man.IsOwn() || man.State() != 0 || man.Team || Busy(man) || man.RoleId == 0)
    return -1;
  return man.RoleId;
}

int32_t ManClickTargetId(const Tzu_Man &man) {
  if ((man.RoleId >= 100 && man.RoleId <= 300) || man.IsOwn() || man.State() != 0)
    return -1;
  int32_t id = man.RoleId;
  // A team member stands for the whole team, so the click yields TeamTargetId. Busy matters only
  // in this branch; a busy character without a team can still be selected.
  if (man.Team) {
    if (Busy(man))
      return -1;
    id = man.TeamTargetId;
  }
  // IsOwn above tested the clicked character only. The id taken from a team can still be the own
  // role, so it is tested again.
  if (id == OwnRoleId())
    return -1;
  // The own character's own party is no target either.
  if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr; own && own->Team && id == own->Team->Key)
    return -1;
  return id;
}

// Follows the click test but accepts only state 2, where that one wants state 0, so at most one of
// the two yields an id for a given character.
int32_t ManStateTargetId(const Tzu_Man &man) {
  if (man.IsOwn() || man.State() != 2)
    return -1;
  int32_t id = man.RoleId;
  if (man.Team) {
    if (Busy(man))
      return -1;
    id = man.TeamTargetId;
  }
  if (id == OwnRoleId())
    return -1;
  return id;
}

int32_t ManOwnCommandId(const Tzu_Man &man) { return man.State() == 2 ? -1 : man.RoleId; }

// ---- reach ------------------------------------------------------------------

namespace {

// Reaches are squared distances, so no root is needed: 3600 is 60 pixels, 6400 is 80, 22500 is 150
// and 32400 is 180. A tool in none of the lists gets -1, which WithinReach refuses.
int64_t ToolReach(int32_t tool) {
  if (InRanges(tool, {{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
                      {44231, 44231}, {45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040},
                      {45214, 45214}, {45269, 45269}, {45321, 45321}, {45408, 45408}, {45428, 45428},
                      {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663}, {59667, 59696}}))
    return 3600;
  if (InRanges(tool, {{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}}))
    return 22500;
  if (InRanges(tool, {{45002, 45002}, {45405, 45405}, {45425, 45425}}))
    return 32400;
  if (InRanges(tool, {{45007, 45007},
                      {45010, 45010},
                      {45021, 45021},
                      {45023, 45023},
                      {45034, 45035},
                      {45038, 45039},
                      {45401, 45401},
                      {45403, 45403},
                      {45421, 45421},
                      {45423, 45423}}))
    return 6400;
  return -1;
}

// Whether the screen point lies within reach (squared) of the own position.
bool WithinReach(int32_t sx, int32_t sy, int64_t reach) {
  if (reach < 0 || !zu_ManManager || !zu_ManManager->OwnMan)
    return false;
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  // The own map position becomes a screen position by subtracting the view's origin. At (1000,
  // 800) with the view at (600, 500) it is (400, 300); the point (430, 340) is then 900 + 1600 =
  // 2500 away, inside a reach of 3600. The limit itself counts as within reach, and 64-bit values
  // keep the squares from overflowing.
  const int64_t px = own.GetX() - (zu_MapCtrl ? zu_MapCtrl->ViewX : 0);
  const int64_t py = own.GetY() - (zu_MapCtrl ? zu_MapCtrl->ViewY : 0);
  return (px - sx) * (px - sx) + (py - sy) * (py - sy) <= reach;
}

} // namespace

// Measures from the own character, whichever character the method is called on.
bool Tzu_Man::InToolReach(int32_t sx, int32_t sy) const { return WithinReach(sx, sy, ToolReach(OwnWorkToolId())); }

bool Tzu_Man::InGatherReach(int32_t sx, int32_t sy) const {
  const int32_t tool = OwnGatherToolId();
  const bool gathering =
      InRanges(tool, {{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022}, {45025, 45025}});
  // 25600 is 160 pixels squared; any other tool passes -1 and reaches nothing.
  return WithinReach(sx, sy, gathering ? 25600 : -1);
}

bool Tzu_Man::InItemReach(int32_t item, int32_t sx, int32_t sy) const {
  const bool reaches = InRanges(item, {{41003, 41003},
                                       {41006, 41006},
                                       {41027, 41027},
                                       {41262, 41268},
                                       {42001, 42003},
                                       {42115, 42116},
                                       {45411, 45411},
                                       {45431, 45431}});
  return WithinReach(sx, sy, reaches ? 25600 : -1);
}

// ---- speech, light and effects ----------------------------------------------

void Tzu_Man::Say(const std::string &text, bool checkLinks) {
  BubbleOffsetX = -83;
  BubbleOffsetY = -118;
  BubbleShown = 1;
  BubbleShownAt = zu_NowTime;
  BubbleText = FormatItemLinks(text, checkLinks);
}

void Tzu_Man::ShowFightIcon() {
  FightIconShown = 1;
  FightIconAt = zu_NowTime;
  FightIconPicture = zu_CachePicDB ? zu_CachePicDB->IndexOfName("FGT002") : -1;
}

// Codes 1 and 2 both give kind 1, while 3, 4 and 5 give kinds 4, 3 and 2. Any other code, 0
// included, restarts the time but keeps kind and duration; ClearLight is what puts a light out.
void Tzu_Man::SetLight(int32_t code) {
  LightStartedAt = zu_NowTime;
  if (code == 1 || code == 2) {
    LightKind = 1;
    LightDuration = 1000000;
  } else if (code >= 3 && code <= 5) {
    LightKind = 7 - code;
    LightDuration = 1000000;
  }
}

void Tzu_Man::StartItemLight(int32_t item) {
  LightStartedAt = zu_NowTime;
  static const struct {
    int32_t item, kind;
    uint32_t duration;
  } kLights[] = {{37001, 1, 600000}, {37002, 1, 900000}, {37003, 4, 900000},
                 {37004, 3, 900000}, {37005, 2, 900000}, {37006, 1, 300000}};
  for (const auto &l : kLights)
    if (l.item == item) {
      LightKind = l.kind;
      LightDuration = l.duration;
    }
}

void Tzu_Man::ClearLight() { LightKind = 0; }

void Tzu_Man::StartItemEffect(int32_t item) {
  static const struct {
    int32_t item;
    uint32_t id;
    int32_t x, y;
  } kEffects[] = {{40304, 900001, -5, -40}, {40305, 900004, -1, -35}, {40306, 900005, 0, -40}, {58509, 900011, 0, -40},
                  {58510, 900012, 0, -40},  {58511, 900013, 0, -40},  {58512, 900014, 0, -40}};
  for (const auto &e : kEffects)
    if (e.item == item) {
      // SetSkillEffect fills in the effect's data but does not switch it on, so the flag is set
      // here. An item outside the table leaves a running effect untouched.
      SkillEffectOn = 1;
      SetSkillEffect(e.x, e.y, e.id, 0, zu_NowTime, 45000);
    }
}

void Tzu_Man::SetSkillEffect(int32_t x, int32_t y, uint32_t id, uint8_t target, uint32_t start, uint32_t duration) {
  SkillEffectX = x;
  SkillEffectY = y;
  SkillEffectId = id;
  SkillEffectTarget = target;
  SkillEffectStart = start;
  SkillEffectDuration = duration;
}

// ---- horse and followers ----------------------------------------------------

void Tzu_Man::Mount() {
  if (!Horse)
    return;
  // The step starts afresh from the present position and time, so the ground already covered is
  // not counted again once he rides.
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  Riding = 1;
  Horse->SetRidden();
}

void Tzu_Man::Dismount() {
  Riding = 0;
  StepStartX = X;
  StepStartY = Y;
  StepStartTime = zu_NowTime;
  // A step is worked out from its start, its speed and the time since. It must be re-anchored
  // before the speed changes, or a step 500 ms old would be recomputed as if all 500 ms had passed
  // at the new speed, and the figure would jump.
  ReanchorStep();
  SetSpeedLevel(20);
  if (Horse)
    Horse->Halt();
}

// Only gives the character a horse standing at his position; Mount is what seats him. An earlier
// horse goes first, which also ends a ride on it.
void Tzu_Man::MountHorse(uint8_t kind) {
  RemoveHorse();
  Horse = std::make_unique<Tzu_Horse>(this);
  Horse->SetKind(kind);
  const uint8_t shape = GetShape();
  // These shapes use a second set of horse figures, 6 above the normal ones: kind 0 gives 20587
  // instead of 20581. This has to follow SetKind, which sets the normal figure.
  if ((shape >= 6 && shape <= 8) || (shape >= 132 && shape <= 134))
    Horse->FigureId = Tzu_Horse::FigureOfKind(kind) + 6;
  Horse->PlaceAt(X, Y);
}

void Tzu_Man::RemoveHorse() {
  Horse.reset();
  // Step and speed are reset only when he was riding, so losing a horse on foot does not disturb a
  // walk.
  if (Riding) {
    ReanchorStep();
    SetSpeedLevel(20);
  }
  Riding = 0;
}

namespace {
// The follower keeps a pointer to its owner, so it must not outlive him; each caller stores it in
// one of the owner's own pointers.
std::unique_ptr<Tzu_Car> NewFollower(Tzu_Man &owner, uint32_t kind) {
  auto car = std::make_unique<Tzu_Car>(&owner);
  car->SetKind(kind);
  car->PlaceAt(owner.GetX(), owner.GetY());
  return car;
}
} // namespace

void Tzu_Man::AttachEscortCart(uint32_t kind) {
  // Freeing the old cart first means the two never exist together; the assignment alone would
  // build the new one before the old one goes. The other attach methods do the same.
  EscortCart.reset();
  EscortCart = NewFollower(*this, kind);
}

void Tzu_Man::AttachMercenary(uint32_t kind, const std::string &name) {
  Mercenary.reset();
  Mercenary = NewFollower(*this, kind);
  Mercenary->SetName(name);
}

void Tzu_Man::AttachExtraFollower(uint32_t kind) {
  ExtraFollower.reset();
  ExtraFollower = NewFollower(*this, kind);
}

void Tzu_Man::AttachFigureFollower(uint32_t kind) {
  FigureFollower.reset();
  FigureFollower = NewFollower(*this, kind);
}

void Tzu_Man::RemoveEscortCart() { EscortCart.reset(); }
void Tzu_Man::RemoveMercenary() { Mercenary.reset(); }
void Tzu_Man::RemoveExtraFollower() { ExtraFollower.reset(); }
void Tzu_Man::RemoveFigureFollower() { FigureFollower.reset(); }

// The own character's child is never removed here. For others the child is found through an id
// derived from the role id.
void Tzu_Man::DropChild() {
  if (!HasChild || IsOwn())
    return;
  if (Rav_ChildManager)
    Rav_ChildManager->RemoveChild(ChildIdOf(RoleId));
}

} // namespace zu
