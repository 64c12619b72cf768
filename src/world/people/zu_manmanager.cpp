// Everyone on the map: the slots, the scene change, the draw-list
// contribution, the characters in view, the name cleaning and the per-frame
// step.
#include <algorithm>
#include <cstdlib>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "data/zu_names.h"
#include "platform/files.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "text/gbk_cut.h"
#include "world/children/trav_childmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/man_links.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_car.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_greet.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<Tzu_ManManager> zu_ManManager;

namespace {

// Opens a package below the data root when it exists (a missing package is
// never created here).
std::unique_ptr<Tzu_MrgFile> OpenExisting(const std::string &path) {
  if (!FileExists(DataRoot + path))
    return nullptr;
  try {
    return std::make_unique<Tzu_MrgFile>(DataRoot + path);
  } catch (const std::exception &e) {
    // A package that cannot be opened is noted and then treated like a missing one, so callers
    // have just the null case to handle.
    NoteSwallowed("OpenExisting (a character package)", e);
    return nullptr;
  }
}

// Loads a named entry; a missing package or entry leaves the picture empty.
void LoadEntry(Tzu_MrgFile *package, const std::string &name, Tzu_Mem8bit &picture, bool keyed = false) {
  if (!package)
    return;
  // Keyed pictures are loaded by name through the sprite loader; the others are looked up by index
  // first, and a negative index means the entry is not there.
  if (keyed) {
    picture.LoadSpriteFromMrg(*package, name);
    return;
  }
  const int32_t entry = package->IndexOf(name);
  if (entry < 0)
    return;
  package->Seek(entry, 0);
  picture.LoadFromMrg(*package, entry);
}

} // namespace

// Loads at once, unlike TManPicture, and takes the keyed route. The package is open only for the
// length of this call.
void LoadManPicture(const std::string &package, const std::string &entry, Tzu_Mem8bit &picture) {
  auto file = OpenExisting(package);
  LoadEntry(file.get(), entry, picture, true);
}

// Records where the picture comes from and drops the one held before. Nothing is read until the
// next Get, which tries afresh because tried_ is cleared.
void TManPicture::Bind(std::string package, std::string entry, bool keyed, std::string secondPackage) {
  package_ = std::move(package);
  secondPackage_ = std::move(secondPackage);
  entry_ = std::move(entry);
  keyed_ = keyed;
  tried_ = false;
  picture_.Free();
}

// Loads on first use and returns the held picture afterwards. The result can be an empty picture,
// so Loaded tells whether there is something to draw.
const Tzu_Mem8bit &TManPicture::Get() const {
  if (!tried_) {
    // Set before the attempt, so a missing or failing picture costs one try and not a file access
    // on each call.
    tried_ = true;
    if (!package_.empty()) {
      auto file = OpenExisting(package_);
      LoadEntry(file.get(), entry_, picture_, keyed_);
    }
    // The second package is a fallback, opened only when the first gave no picture, and it is
    // searched for the same entry name.
    if (!picture_.Loaded && !secondPackage_.empty()) {
      auto file = OpenExisting(secondPackage_);
      LoadEntry(file.get(), entry_, picture_, keyed_);
    }
  }
  return picture_;
}

// Looks up the shared icons by name, with -1 standing for no picture cache, and binds the rest.
// Binding opens no package, so a file that is absent shows up only when its picture is first asked
// for.
Tzu_ManManager::Tzu_ManManager() {
  static const char *const kIcons[] = {"fgt001", "anm001", "anm014", "anm008", "anm012", "anm021", "seaf68", "anm022"};
  for (std::size_t i = 0; i < StateIcons.size(); ++i)
    StateIcons[i] = zu_CachePicDB ? zu_CachePicDB->IndexOfName(kIcons[i]) : -1;
  FirstOrgMarker = zu_CachePicDB ? zu_CachePicDB->IndexOfName("org1st") : -1;
  FaceIconPicture = zu_CachePicDB ? zu_CachePicDB->IndexOfName("ptface1") : -1;
  CrownSmall.Bind("pic\\king.mrg", "kings", false);
  CrownLarge.Bind("pic\\king.mrg", "king", false);
  for (int32_t i = 0; i < 6; ++i)
    RankBadges[static_cast<std::size_t>(i)].Bind("pic\\Tenth.mrg", IntToStr(i + 1), false);
  UnionMark.Bind("pic\\KongFu3.mrg", "184", false);
  static const char *const kRings[] = {"187", "195", "185", "169", "176", "184", "207"};
  // The rings fill indexes 3 to 9; the lower three are not bound here.
  for (std::size_t i = 0; i < 7; ++i)
    RingPictures[i + 3].Bind("pic\\KongFu3.mrg", kRings[i], false);
  SinglePictures[0].Bind("pic\\KongFu.mrg", "076", false);
  SinglePictures[1].Bind("pic\\KongFu3.mrg", "217", false);
  SinglePictures[2].Bind("pic\\KongFu3.mrg", "238", false);
  SinglePictures[3].Bind("pic\\KongFu3.mrg", "217", false);
  SinglePictures[4].Bind("pic\\KongFu3.mrg", "218", false);
  for (int32_t i = 0; i < 6; ++i)
    GodPictures[static_cast<std::size_t>(i)].Bind("pic\\EP15.mrg", "God_bmp" + IntToStr(i + 1), true);
  // Entries 610 to 623, each with a second package to fall back on.
  for (int32_t i = 0; i < 14; ++i)
    FlashPictures[static_cast<std::size_t>(i)].Bind("pic\\FlashPic01.mrg", IntToStr(610 + i), true,
                                                    "pic\\FlashPic02.mrg");
  for (int32_t i = 0; i < 7; ++i) {
    TFlashSprite &f = FlashSprites[static_cast<std::size_t>(i)];
    f.picture.Bind("pic\\ZadFlash01.mrg", "Flash0" + IntToStr(i + 1), true);
    f.state = 1;
    f.width = f.height = 320;
    f.frameTime = 100;
    f.frameCount = i == 0 ? 24 : 8;
  }
  // The last sprite differs from the rest, so these lines must follow the loop, which would
  // otherwise overwrite them with the common values.
  FlashSprites[6].frameCount = 13;
  FlashSprites[6].state = 2;
  FlashSprites[6].width = FlashSprites[6].height = 150;
  // The status icons over the heads: six strips of 32-pixel frames.
  for (int32_t i = 0; i < 6; ++i)
    HeadIconStrips[static_cast<std::size_t>(i)].Bind("pic\\HeadIcon.mrg", IntToStr(i + 1), true);
  LeapTint.SetSize(16, 16);
  LeapTint.Fill(520);
}

Tzu_ManManager::~Tzu_ManManager() {
  // OwnMan points into the slots without owning anything, so it is cleared before the characters
  // are destroyed.
  OwnMan = nullptr;
  for (int32_t i = 0; i < usedCount; ++i)
    slots[static_cast<std::size_t>(i)].reset();
}

// Slots below usedCount may be holes left by removed characters, so each is tested for null before
// its id is read.
int32_t Tzu_ManManager::IndexOfId(int32_t roleId) const {
  for (int32_t i = 0; i < usedCount; ++i)
    if (const Tzu_Man *m = slots[static_cast<std::size_t>(i)].get(); m && m->RoleId == roleId)
      return i;
  return -1;
}

// Accepts the -1 that IndexOfId returns for an unknown id and answers null, which is what lets
// FindMan chain the two. A hole also gives null.
Tzu_Man *Tzu_ManManager::GetMan(int32_t slot) const {
  if (slot < 0 || slot >= usedCount)
    return nullptr;
  return slots[static_cast<std::size_t>(slot)].get();
}

Tzu_Man *Tzu_ManManager::FindMan(int32_t roleId) const { return GetMan(IndexOfId(roleId)); }

void Tzu_ManManager::FindSlot(int32_t roleId, bool &isFree, int32_t &slot) const {
  // The id is looked up over every used slot first: a hole below a held id
  // must not create a second character for it.
  if (const int32_t held = IndexOfId(roleId); held >= 0) {
    isFree = false;
    slot = held;
    return;
  }
  // Takes the lowest hole, or the slot just past the used ones: with slots 0 to 2 held the answer
  // is 3, and with slot 1 empty it is 1. The limit is tested before the slot is read.
  for (int32_t i = 0; i <= usedCount; ++i) {
    if (i >= kSlots)
      throw ERangeError("character slots full");
    if (!slots[static_cast<std::size_t>(i)]) {
      isFree = true;
      slot = i;
      return;
    }
  }
  throw ERangeError("character slots full");
}

// Adding an id that is already present returns its slot and leaves the character as it is, so
// callers may repeat it. When no slot is left, the refusal is logged and the error goes on to the
// caller.
int32_t Tzu_ManManager::AddMan(int32_t roleId) {
  bool isFree = false;
  int32_t slot = -1;
  try {
    FindSlot(roleId, isFree, slot);
  } catch (const ERangeError &) {
    WriteErrorLog(Format("people on the map full: role %d refused", roleId));
    throw;
  }
  if (!isFree)
    return slot;
  ++liveCount;
  // The used range grows only when the character goes in at its end; filling a hole leaves it
  // unchanged.
  if (slot == usedCount)
    ++usedCount;
  auto man = std::make_unique<Tzu_Man>();
  Tzu_Man *m = man.get();
  slots[static_cast<std::size_t>(slot)] = std::move(man);
  m->SetRoleId(roleId);
  if (zu_PlayerManager)
    zu_PlayerManager->ShowMarkOf(roleId);
  // A game master sees the listed administrators walk at full speed.
  if (WorldLinks().listedGameMaster && WorldLinks().listedGameMaster(roleId))
    m->Speed = 1000;
  return slot;
}

// An unknown id is ignored. The character is destroyed here, so pointers to it held elsewhere are
// invalid afterwards; OwnMan is cleared when it was the one.
void Tzu_ManManager::RemoveMan(int32_t roleId) {
  const int32_t i = IndexOfId(roleId);
  if (i < 0)
    return;
  --liveCount;
  auto &slot = slots[static_cast<std::size_t>(i)];
  slot->DropChild();
  if (slot.get() == OwnMan)
    OwnMan = nullptr;
  slot.reset();
  // Removing from the middle leaves a hole, so other characters keep their slot numbers. Removing
  // the last one also trims holes before it: with slot 1 already empty, removing slot 2 brings
  // usedCount from 3 down to 1.
  if (i == usedCount - 1)
    while (usedCount > 0 && !slots[static_cast<std::size_t>(usedCount - 1)])
      --usedCount;
}

// Empties the map but first copies what the player's own character must carry over; ReAddOwn puts
// it back. If there is no own character, the values saved earlier stay. A kind of 0 records that
// there was no such follower.
void Tzu_ManManager::SaveOwnAndClear() {
  if (Tzu_Man *own = OwnMan) {
    SavedSpeed = own->Speed;
    SavedLightKind = own->LightKind;
    SavedLightStartedAt = own->LightStartedAt;
    SavedLightDuration = own->LightDuration;
    SavedSkillEffectX = own->SkillEffectX;
    SavedSkillEffectY = own->SkillEffectY;
    SavedSkillEffectTarget = own->SkillEffectTarget;
    SavedSkillEffectId = own->SkillEffectId;
    SavedSkillEffectStart = own->SkillEffectStart;
    SavedSkillEffectDuration = own->SkillEffectDuration;
    SavedCartKind = own->EscortCart ? own->EscortCart->Kind : 0;
    SavedMercenaryKind = own->Mercenary ? own->Mercenary->Kind : 0;
    SavedPetKind = own->Pet ? static_cast<uint32_t>(own->Pet->Species) : 0;
    SavedPetName = own->Pet ? own->Pet->Name : std::string();
  }
  OwnMan = nullptr;
  for (int32_t i = 0; i < usedCount; ++i) {
    auto &slot = slots[static_cast<std::size_t>(i)];
    if (slot) {
      // The child is let go while its parent still exists, in the same order as in RemoveMan.
      slot->DropChild();
      slot.reset();
    }
  }
  liveCount = 0;
  usedCount = 0;
}

// Reads the horse from the own character, so it has to run before SaveOwnAndClear; afterwards
// OwnMan is null and nothing would be kept.
void Tzu_ManManager::KeepOwnHorse() {
  const Tzu_Man *own = OwnMan;
  if (!own || !own->Horse)
    return;
  HorseKept = 1;
  KeptHorseKind = own->Horse->Kind;
  KeptHorseName = CutGbkText(own->Horse->Name, 10);
  KeptHorseFood = own->Horse->Food;
  KeptHorseValue = own->Horse->Value32;
  KeptRiding = own->Riding;
  // The horse's attack value lives in the role, not in the horse.
  KeptRoleByte = zu_Role ? zu_Role->HorseAttack : 0;
}

// Builds the own character anew at the given place, from the role record and from what
// SaveOwnAndClear and KeepOwnHorse stored. OwnMan is set right after the slot is taken, before the
// role and follower calls that follow.
void Tzu_ManManager::ReAddOwn(int32_t x, int32_t y) {
  const int32_t slot = AddMan(OwnRoleId());
  Tzu_Man *own = GetMan(slot);
  OwnMan = own;
  if (zu_Role) {
    own->SetLook(zu_Role->Look);
    own->SetShape(zu_Role->Shape);
    own->Goodness = zu_Role->GoodEvil;
    own->KillValue = zu_Role->PkValue;
    own->LookSpare = zu_Role->Jing;                       // the first vital
    own->SchoolLookVariant = zu_Role->GetBag5TokenKind(); // the carried badge
    own->LifeSkillTitle = zu_Role->GetLifeSkillTitle();
  }
  own->SetX(x);
  own->SetY(y);
  if (zu_Role)
    zu_Role->UpdateConditionLooks();
  // A saved speed of 0 means there is nothing to restore, and the new character keeps the speed it
  // was created with.
  if (SavedSpeed != 0)
    own->Speed = SavedSpeed;
  if (SavedLightKind != 0) {
    own->LightKind = SavedLightKind;
    own->LightStartedAt = SavedLightStartedAt;
    own->LightDuration = SavedLightDuration;
  }
  if (SavedSpeed != 0 && Rav_ChildManager && Rav_ChildManager->OwnChild && Rav_ChildManager->OwnChild->Shown)
    Rav_ChildManager->OwnChild->Speed = SavedSpeed;
  if (SavedCartKind != 0)
    own->AttachEscortCart(SavedCartKind);
  if (SavedMercenaryKind != 0)
    own->AttachMercenary(SavedMercenaryKind, zu_Role ? zu_Role->GetSelectedMercenaryName() : std::string());
  if (SavedPetKind > 0)
    ManAttachPet(*own, static_cast<int32_t>(SavedPetKind), SavedPetName);
  // Worn places are numbered from 1 to 9, and an item id of 0 marks an empty one.
  if (zu_Role)
    for (int32_t slot = 1; slot <= 9; ++slot) {
      const TRoleEquipSlot &w = zu_Role->Worn[slot];
      if (w.ItemId != 0)
        ManSetEquipLook(*own, slot, w.ItemId, w.Value, w.Extra);
    }
  PathWalkState = -1;
  own->SetSkillEffect(SavedSkillEffectX, SavedSkillEffectY, SavedSkillEffectId, SavedSkillEffectTarget,
                      SavedSkillEffectStart, SavedSkillEffectDuration);
  if (HorseKept) {
    // Mounting has to come first, since the lines below write into the Horse it provides. The
    // role's attack value is written after it, so the kept value is the one that remains.
    own->MountHorse(KeptHorseKind);
    own->Horse->SetName(KeptHorseName);
    own->Horse->Food = KeptHorseFood;
    own->Horse->Value32 = KeptHorseValue;
    if (zu_Role)
      zu_Role->HorseAttack = KeptRoleByte;
    // The kept horse is used up here: a later call restores none unless KeepOwnHorse has run
    // again.
    HorseKept = 0;
    own->Riding = KeptRiding;
    if (own->Riding)
      own->Horse->State = 3;
  }
}

// Gives the facing only during a walk; standing, leaping or having no own character all give -1.
int32_t Tzu_ManManager::OwnWalkDirection() const {
  if (!OwnMan || OwnMan->Anim != 1)
    return -1;
  return OwnMan->Facing;
}

// True only when the greeting state is known and not yet given, and the figure is the spouse
// within a box round the own character. The box limits are inclusive: in scene kind 0, 130 pixels
// across still counts and 131 does not.
bool Tzu_ManManager::PartnerComesNear(const Tzu_Man &m, int32_t kind) const {
  // A missing hook and an unknown state both become nullopt, which the next test treats as a
  // refusal.
  const std::optional<bool> greeted = WorldLinks().partnerGreeted ? WorldLinks().partnerGreeted() : std::nullopt;
  if (!greeted || *greeted || !zu_Role || !OwnMan || &m == OwnMan)
    return false;
  if (zu_Role->SpouseId == 0 || m.RoleId != zu_Role->SpouseId)
    return false;
  const int32_t across = kind == 0 ? 130 : 100, upDown = kind == 0 ? 115 : 75;
  return std::abs(m.GetX() - OwnMan->GetX()) <= across && std::abs(m.GetY() - OwnMan->GetY()) <= upDown;
}

// The list receives plain pointers to characters and followers, so its entries hold good only as
// long as those objects exist. Followers are added when their owner is in view, without a view
// test of their own.
void Tzu_ManManager::CollectForDrawList(int32_t viewX, int32_t viewY) {
  if (!zu_MapCtrl)
    return;
  const int32_t kind = WorldSceneKind();
  for (int32_t i = 0; i < usedCount; ++i) {
    Tzu_Man *m = slots[static_cast<std::size_t>(i)].get();
    if (!m || !ManInDrawnView(*m, viewX, viewY, kind))
      continue;
    const int32_t x = m->GetX(), y = m->GetY();
    zu_MapCtrl->AddToDrawList(m, 0, x, ManDrawDepth(*m, y));
    for (Tzu_Car *car : {m->EscortCart.get(), m->Mercenary.get(), m->ExtraFollower.get(), m->FigureFollower.get()})
      if (car)
        zu_MapCtrl->AddToDrawList(car, 0, car->X, car->Y);
    if (m->Pet)
      zu_MapCtrl->AddToDrawList(m->Pet.get(), 0, m->Pet->X, m->Pet->Y);
    if (m->Horse) {
      // A ridden horse is entered at its rider's place, one pixel to the left; its own coordinates
      // count only when it walks alone.
      if (m->Riding)
        zu_MapCtrl->AddToDrawList(m->Horse.get(), 0, x - 1, y);
      else
        zu_MapCtrl->AddToDrawList(m->Horse.get(), 0, m->Horse->X, m->Horse->Y);
    }
  }
}

void Tzu_ManManager::CollectCartPassengers(int32_t viewX, int32_t viewY) {
  const uint16_t cart = zu_Role ? zu_Role->RidingCart : 0;
  if (!zu_MapCtrl || cart == 0)
    return;
  // Integer division picks the numbers 500 to 699 as ferries: 523 / 100 is 5. Other numbers use
  // the fixed cart window.
  const bool ferry = cart / 100 == 5 || cart / 100 == 6;
  // Carts show the seats inside 800 x 540; a ferry's deck is scrolled.
  const int32_t left = ferry ? viewX - 60 : 0, top = ferry ? viewY : 0;
  const int32_t right = ferry ? viewX + 860 : 800, bottom = ferry ? viewY + 660 : 540;
  for (int32_t i = 0; i < usedCount; ++i) {
    Tzu_Man *m = slots[static_cast<std::size_t>(i)].get();
    if (!m || m->VehicleNo != cart)
      continue;
    const int32_t x = m->GetX(), y = m->GetY();
    if (x < left || x >= right || y < top || y >= bottom)
      continue;
    zu_MapCtrl->AddToDrawList(m, 0, x, y);
  }
}

// Draws the crew of the ship the player is aboard, using deck coordinates. Without the crew hook,
// or when it has no crew to give, nothing is added.
void Tzu_ManManager::CollectShipPassengers(int32_t viewX, int32_t viewY) {
  if (!zu_MapCtrl || !OwnMan || !ManLinks().shipCrew)
    return;
  const std::optional<std::array<int32_t, 7>> crew = ManLinks().shipCrew(static_cast<int32_t>(OwnMan->Aboard));
  if (!crew)
    return;
  for (const int32_t roleId : *crew) {
    Tzu_Man *m = GetMan(IndexOfId(roleId));
    // A crew id of 0 is an empty place, and a member may not be on the map at all; both are passed
    // over.
    if (!m || roleId == 0 || !m->GroundFlag)
      continue;
    const int32_t x = m->DeckX, y = m->DeckY;
    if (x < viewX - 60 || x >= viewX + 860 || y < viewY || y >= viewY + 660)
      continue;
    zu_MapCtrl->AddToDrawList(m, 0, x, ManDrawDepth(*m, y));
    if (m->HasChild && Rav_ChildManager)
      Rav_ChildManager->AddVehicleChildToDrawList(m->RoleId);
  }
}

// Fills ids from the front and sets count at the end. The vector grows when needed but is not
// shortened, so only the first count entries belong to this call. If the list overflows, the
// exception leaves count unwritten.
void Tzu_ManManager::ListNearbyIds(uint8_t &count, std::vector<int32_t> &ids, int32_t highIndex) const {
  int32_t n = 0;
  const auto put = [&](int32_t id) {
    // highIndex is the last index allowed, so highIndex + 1 ids fit: with 2, the fourth id throws.
    if (n > highIndex)
      throw ERangeError("nearby id list full");
    if (static_cast<std::size_t>(n) >= ids.size())
      ids.resize(static_cast<std::size_t>(n) + 1);
    ids[static_cast<std::size_t>(n++)] = id;
  };
  const int32_t kind = WorldSceneKind();
  // These scene kinds search the slots by distance from the player, in a box 800 wide and 600
  // high. The other kinds read the map's draw list instead, so there the answer depends on that
  // list being filled already.
  if (kind == 2 || kind == 3 || kind == 5) {
    if (OwnMan) {
      const int32_t ox = OwnMan->GetX(), oy = OwnMan->GetY();
      for (int32_t i = 0; i < usedCount && n < 250; ++i) {
        const Tzu_Man *m = slots[static_cast<std::size_t>(i)].get();
        if (!m || m == OwnMan || m->Scene != OwnMan->Scene || m->VehicleNo != 0)
          continue;
        if (m->GetX() < ox - 400 || m->GetX() >= ox + 400 || m->GetY() < oy - 300 || m->GetY() >= oy + 300)
          continue;
        put(m->RoleId);
      }
    }
  } else if (zu_MapCtrl) {
    for (int32_t i = 0; i < zu_MapCtrl->EntryCount() && n < 251; ++i) {
      const TDrawEntry &e = zu_MapCtrl->Entry(i);
      // The class tag must be checked before the cast, since the list also holds carts, pets and
      // horses.
      const auto *m = e.Class == TDrawClass::Man ? static_cast<const Tzu_Man *>(e.Object) : nullptr;
      if (!m || m == OwnMan || m->VehicleNo != 0)
        continue;
      put(m->RoleId);
    }
  }
  // The loops stop at 250 and 251 ids, so the number fits in one byte.
  count = static_cast<uint8_t>(n);
}

namespace {

bool ListedPair(uint8_t a, uint8_t b) { return IsBlankCode(2, a, b); }

} // namespace

// Walks the name by one-byte and two-byte characters and replaces those that may not be shown. A
// lead byte at the very end spoils the whole name: the result is empty, not cut short.
std::string Tzu_ManManager::SanitizeName(const std::string &text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto a = static_cast<uint8_t>(text[i]);
    if (a >= 0x80) {
      if (i + 1 >= text.size())
        return {}; // a lead byte without its trail byte
      const auto b = static_cast<uint8_t>(text[i + 1]);
      // The trail byte must lie in 0x40..0x7E or 0xA1..0xFE, so B0 A1 counts as a pair while B0 7F
      // is replaced. Lead bytes from 0x80 to 0xA0 fail as well.
      const bool pair = a > 0xA0 && ((b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE));
      if (ListedPair(a, b) || !pair || a == 0xFA) {
        out += PlaceholderPair(a, b);
      } else {
        out += static_cast<char>(a);
        out += static_cast<char>(b);
      }
      i += 2;
    } else {
      // Only the second byte of the placeholder is used, so a single byte is replaced by a single
      // byte.
      out += a == 0 || a == ' ' ? PlaceholderPair(0, a)[1] : static_cast<char>(a);
      ++i;
    }
  }
  return out;
}

std::string Tzu_ManManager::SchoolNameOf(int32_t schoolId) {
  return zu_FactionManager ? zu_FactionManager->NameOf(schoolId) : std::string();
}

std::string Tzu_ManManager::OrgNameOf(int32_t orgId) {
  return zu_OrgManager ? zu_OrgManager->NameOf(orgId) : std::string();
}

// Goes over the records attached to characters and then over the player manager's list. A record
// reached both ways is simply given the same name twice.
void Tzu_ManManager::RefreshSchoolNames() {
  for (int32_t i = 0; i < usedCount; ++i)
    if (Tzu_Man *m = slots[static_cast<std::size_t>(i)].get(); m && m->Player)
      m->Player->SetFactionName(SchoolNameOf(m->Player->schoolId));
  if (zu_PlayerManager)
    for (int32_t i = 0; i < zu_PlayerManager->top; ++i)
      if (Tzu_Player *p = zu_PlayerManager->GetPlayer(i))
        p->SetFactionName(SchoolNameOf(p->schoolId));
}

void Tzu_ManManager::RefreshOrgNames() {
  if (zu_PlayerManager)
    for (int32_t i = 0; i < zu_PlayerManager->top; ++i)
      if (Tzu_Player *p = zu_PlayerManager->GetPlayer(i))
        p->SetOrgName(OrgNameOf(p->orgId));
}

// An id that is not on the map gives null, and so false.
bool Tzu_ManManager::CanWalkTo(int32_t roleId) {
  Tzu_Man *man = GetMan(IndexOfId(roleId));
  return man && CanWalkToMan(man);
}

// Tells whether a path of free cells joins the player to another figure, by growing a search from
// both ends until they touch. Diamond scenes leave the question to the map. Only a window round
// the two is searched, so a detour that leaves it is not found.
bool Tzu_ManManager::CanWalkToMan(Tzu_Man *man) {
  if (!man || !OwnMan || man->Scene != OwnMan->Scene)
    return false;
  const int32_t kind = WorldSceneKind();
  if (kind == 6 || kind == 8) {
    const TDiamondLayer *layer = zu_MapCtrl ? zu_MapCtrl->Layer() : nullptr;
    if (!layer)
      return false;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    layer->PixelToCell(OwnMan->GetX(), OwnMan->GetY(), x1, y1);
    layer->PixelToCell(man->GetX(), man->GetY(), x2, y2);
    return zu_MapCtrl->IsReachableDiamond(x1, y1, x2, y2);
  }
  // Battle, mini-game and the editing kinds have no walking: false.
  if (kind != 0 && kind != 1)
    return false;
  const int32_t cell = kind == 0 ? 16 : 20;
  const int32_t c1 = OwnMan->GetX() / cell, r1 = OwnMan->GetY() / cell;
  const int32_t c2 = man->GetX() / cell, r2 = man->GetY() / cell;
  // Two figures in one cell need no path, and marking both ends in the same cell would lose one of
  // them.
  if (c1 == c2 && r1 == r2)
    return true;
  const int32_t dx = std::abs(c1 - c2), dy = std::abs(r1 - r2);
  // The window has 43 inner columns and 32 inner rows, so cells at most 42 and 31 apart both fit
  // inside it.
  if (dx > 42 || dy > 31)
    return false;
  constexpr int32_t kCols = 45, kRows = 34;
  // Centres the pair in the window: 10 columns apart leaves (43 - 10) / 2 = 16 free on the left,
  // so the left cell lands in column 17 and the right one in 27. At the full 42 they land in 1 and
  // 43, just inside the edge.
  const int32_t oc = std::min(c1, c2) - (43 - dx) / 2 - 1, orow = std::min(r1, r2) - (32 - dy) / 2 - 1;
  std::array<uint8_t, kCols * kRows> w{};
  const auto at = [&](int32_t c, int32_t r) -> uint8_t & { return w[static_cast<size_t>(c * kRows + r)]; };
  for (int32_t c = 0; c < kCols; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      const bool edge = c == 0 || c == kCols - 1 || r == 0 || r == kRows - 1;
      const bool blocked = kind == 0 ? IsCellBlocked16(oc + c, orow + r) : IsCellBlocked20(oc + c, orow + r);
      // The edge is treated as wall, so the search cannot run out of the window. 0 is free, and 1
      // and 2 mark cells reached from either end.
      at(c, r) = edge || blocked ? 255 : 0;
    }
  // The two ends are marked after the walls, so a figure standing in a blocked cell can still be a
  // start or a goal.
  at(c1 - oc, r1 - orow) = 1;
  at(c2 - oc, r2 - orow) = 2;
  // All eight neighbours count as one step, and a diagonal is taken without looking at the two
  // cells beside it.
  static constexpr std::array<std::array<int32_t, 2>, 8> kOrder = {
      {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
  std::array<std::vector<std::array<int32_t, 2>>, 2> frontier;
  frontier[0] = {{c1 - oc, r1 - orow}};
  frontier[1] = {{c2 - oc, r2 - orow}};
  // The sides take turns, one ring at a time. Side 0 writes 1 and looks for 2, side 1 the reverse;
  // meeting the other's mark proves a path.
  for (int32_t side = 0;; side = 1 - side) {
    const uint8_t mine = static_cast<uint8_t>(side + 1), other = static_cast<uint8_t>(2 - side);
    std::vector<std::array<int32_t, 2>> next;
    for (const auto &cell : frontier[static_cast<size_t>(side)])
      for (const auto &o : kOrder) {
        const int32_t c = cell[0] + o[0], r = cell[1] + o[1];
        if (c < 0 || c >= kCols || r < 0 || r >= kRows)
          continue;
        uint8_t &v = at(c, r);
        if (v == other)
          return true;
        if (v == 0) {
          if (next.size() >= 256)
            throw ERangeError("reachability frontier full");
          v = mine;
          next.push_back({c, r});
        }
      }
    // A side that finds no new cell is shut in, so the two can no longer meet. Each other round
    // marks at least one cell of a finite window, so the loop ends.
    if (next.empty())
      return false;
    frontier[static_cast<size_t>(side)] = std::move(next);
  }
}

// Without the hook, no cell counts as occupied.
bool Tzu_ManManager::IsCellOccupied(int32_t cellX, int32_t cellY) const {
  // The work areas of the advanced life skills block their cells.
  return ManLinks().workAreaBlocks && ManLinks().workAreaBlocks(cellX, cellY);
}

// Each counter has its own clock and moves by one step when its interval is exceeded. The clock is
// then set to the present, so a long pause advances it by a single step and not by the missed
// ones.
void Tzu_ManManager::AdvanceCounters() {
  const uint32_t now = zu_NowTime;
  if (TicksBetween(SixStepAt, now) > 200) {
    SixStepAt = now;
    SixStep = (SixStep + 1) % 6;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const bool holder = zu_PlayerManager && zu_PlayerManager->effectHolders[i] != 0;
    if (holder && TicksBetween(HolderFramesAt[i], now) > 200) {
      HolderFramesAt[i] = now;
      // After frame 12 it goes back to 5, so the frames below 5 serve as a lead-in and 5 to 12
      // repeat.
      HolderFrames[i] = HolderFrames[i] >= 12 ? 5 : HolderFrames[i] + 1;
    }
  }
  // The union head's mark runs through frames 1..16 while the union ranks
  // anyone.
  if (zu_RankUnion && zu_RankUnion->entryCount > 0 && TicksBetween(UnionFrameAt, now) > 100) {
    UnionFrameAt = now;
    UnionFrame = UnionFrame >= 16 ? 1 : UnionFrame + 1;
  }
  if (TicksBetween(HeadIconFrameAt, now) > 200) {
    HeadIconFrameAt = now;
    HeadIconFrame = (HeadIconFrame + 1) % 64;
  }
  if (TicksBetween(GodFrameAt, now) > 200) {
    GodFrameAt = now;
    GodFrame = (GodFrame + 1) % 4;
  }
}

// Steps the characters, then takes out those marked for removal, then continues the path walk.
// Removal waits for its own pass so that no character disappears during its step; it leaves holes
// and shifts no slots, so that pass skips none.
void Tzu_ManManager::Update() {
  AdvanceCounters();
  const bool aboard = ShipViewActive();
  for (int32_t i = 0; i < usedCount; ++i) {
    Tzu_Man *m = slots[static_cast<std::size_t>(i)].get();
    if (!m)
      continue;
    try {
      if (aboard)
        m->UpdateAboard();
      else
        m->Update();
      ManTickDecorations(*m);
    } catch (const std::exception &e) {
      NoteSwallowed("Tzu_ManManager.UpdateAll", e);
      // One character's failure never stops the others.
    }
    // Guarded apart from the step above, so the movement effect is still updated when the step has
    // failed.
    try {
      ManUpdateMovementEffect(*m);
    } catch (const std::exception &e) {
      NoteSwallowed("ManUpdateMovementEffect", e);
    }
  }
  // Characters whose lift-off ended away leave after the step.
  for (int32_t i = 0; i < usedCount; ++i)
    if (Tzu_Man *m = slots[static_cast<std::size_t>(i)].get(); m && m->PendingRemoval)
      RemoveMan(m->RoleId);
  try {
    ContinuePathWalk();
  } catch (const std::exception &e) {
    NoteSwallowed("Tzu_ManManager path stretch", e);
    PathWalkState = -1; // a stretch that cannot be sent ends the path
  }
}

// Clears the pointer in each character that refers to this record. It has to be called before the
// record is destroyed, since characters hold a plain pointer that would otherwise dangle.
void Tzu_ManManager::ForgetPlayer(const Tzu_Player *player) {
  for (int32_t i = 0; i < usedCount; ++i)
    if (Tzu_Man *m = slots[static_cast<std::size_t>(i)].get(); m && m->Player == player)
      m->Player = nullptr;
}

} // namespace zu
