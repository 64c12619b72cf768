// The children manager: the slots of every child on the map, the server
// records that create and refresh them, the following of their parents, the
// fade effect, the draw list and the per-frame step.
#include "world/children/trav_childmanager.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/shortstring.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "res/tzu_cachepicdb.h"
#include "world/children/trav_kidmanager.h"
#include "world/map/zu_mapctrl.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

// The manager's slots own the children; OwnChild is a plain pointer into one of them and must be
// cleared before that slot is emptied.
std::unique_ptr<TRav_ChildManager> Rav_ChildManager;

int32_t OwnChildId() {
  const int32_t own = OwnRoleId();
  return own > 0 ? ChildIdOf(own) : 0;
}

namespace {

// The person (a character on the map) of a child id; nil when absent.
Tzu_Man *ParentOf(int32_t childId) { return zu_ManManager ? zu_ManManager->FindMan(ParentIdOf(childId)) : nullptr; }

void SetPlayerKidFlag(int32_t roleId) {
  if (!zu_PlayerManager)
    return;
  if (Tzu_Player *p = zu_PlayerManager->FindPlayer(roleId))
    p->hasKid = 1;
}

// Fills the outputs in either case: with the free spot, or with the given point when there is
// none. Callers need no failure branch.
void NearOrAt(int32_t x, int32_t y, int32_t d, uint8_t facing, int32_t &ox, int32_t &oy) {
  if (!FindFreeSpotNear(x, y, d, facing, ox, oy)) {
    ox = x;
    oy = y;
  }
}

} // namespace

TRav_ChildManager::TRav_ChildManager() {
  if (zu_CachePicDB) {
    static const char *const kMarks[] = {"fgt001", "anm001", "anm014", "anm008", "anm012"};
    // kMarks has five names, so MarkPictures must not be longer than that.
    for (size_t i = 0; i < MarkPictures.size(); ++i)
      MarkPictures[i] = zu_CachePicDB->IndexOfName(kMarks[i]);
    ExtraPicture = zu_CachePicDB->IndexOfName("anm021");
  }
}

TRav_ChildManager::~TRav_ChildManager() {
  // The map controller keeps plain pointers to drawn objects, so it has to drop them before the
  // slots free the children.
  for (auto &c : Slots)
    if (c && zu_MapCtrl)
      zu_MapCtrl->ForgetObject(c.get());
}

// ---- slots ----

int32_t TRav_ChildManager::IndexOfId(int32_t childId) const {
  if (childId == 0)
    return -1;
  // UsedCount is one past the highest occupied slot. Gaps can lie below it, hence the null test.
  for (int32_t i = 0; i < UsedCount; ++i)
    if (Slots[static_cast<size_t>(i)] && Slots[static_cast<size_t>(i)]->ChildId == childId)
      return i;
  return -1;
}

TRav_ChildMan *TRav_ChildManager::GetChild(int32_t slot) const {
  // Accepts -1, so the result of IndexOfId can be passed straight in and an unknown id gives null.
  if (slot < 0 || slot >= UsedCount)
    return nullptr;
  return Slots[static_cast<size_t>(slot)].get();
}

TRav_ChildMan *TRav_ChildManager::ChildOfPerson(int32_t roleId) const { return GetChild(IndexOfId(ChildIdOf(roleId))); }

int32_t TRav_ChildManager::FindFreeSlot() const {
  // Searches the whole table and not just the used part, so gaps are filled before the used part
  // grows.
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Slots[static_cast<size_t>(i)])
      return i;
  return -1;
}

// Returns -1 both for a child that is already there and for a full table; callers tell the two
// apart by looking the id up again.
int32_t TRav_ChildManager::AddChild(int32_t childId) {
  if (IndexOfId(childId) >= 0)
    return -1;
  const int32_t slot = FindFreeSlot();
  // The flag limits the log to one line until RemoveChild frees a slot.
  if (slot < 0) {
    // The server must not send more children than the table holds; the one
    // too many is refused.
    if (!fullLogged_)
      WriteErrorLog("children table full: child " + std::to_string(childId) + " refused");
    fullLogged_ = true;
    return -1;
  }
  auto child = std::make_unique<TRav_ChildMan>();
  child->SetId(childId);
  // The plain pointer stays valid after the move below, since moving a unique_ptr does not move
  // the object.
  if (childId == OwnChildId())
    OwnChild = child.get();
  Slots[static_cast<size_t>(slot)] = std::move(child);
  ++LiveCount;
  if (slot >= UsedCount)
    UsedCount = slot + 1;
  return slot;
}

void TRav_ChildManager::RemoveChild(int32_t childId) {
  const int32_t slot = IndexOfId(childId);
  if (slot < 0)
    return;
  auto &c = Slots[static_cast<size_t>(slot)];
  // Compared and cleared while the child still exists; the bags belong to the own child and go
  // with it.
  if (c.get() == OwnChild) {
    ClearBags();
    OwnChild = nullptr;
  }
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(c.get());
  // Both forget calls need the object's address and must come before the reset.
  WorldForgetObject(c.get());
  c.reset();
  --LiveCount;
  fullLogged_ = false;
  // Drops empty slots from the end. If slots 1 and 2 are empty and 0 is used, the count falls from
  // 3 to 1.
  while (UsedCount > 0 && !Slots[static_cast<size_t>(UsedCount - 1)])
    --UsedCount;
}

void TRav_ChildManager::DropOtherChildren() {
  int32_t ownSlot = -1;
  for (int32_t i = 0; i < UsedCount; ++i) {
    auto &c = Slots[static_cast<size_t>(i)];
    if (!c)
      continue;
    if (c.get() == OwnChild) {
      ownSlot = i;
      continue;
    }
    if (zu_MapCtrl)
      zu_MapCtrl->ForgetObject(c.get());
    WorldForgetObject(c.get());
    c.reset();
    --LiveCount;
  }
  // Only the own child is left, so the used part ends right after its slot; without one, -1 + 1
  // gives 0.
  UsedCount = ownSlot + 1;
}

// ---- server records ----

void TRav_ChildManager::AddOrUpdateChild(const std::string &record) {
  if (record.size() < kChildRecordSize)
    return;
  const int32_t id = static_cast<int32_t>(GetU32LE(record.data()));
  const int32_t slot = AddChild(id);
  // Only a new child is placed from the record. A known one gets its state, look and sex refreshed
  // and keeps its position and animation, so a repeated record does not make it jump.
  if (slot >= 0) {
    TRav_ChildMan *c = GetChild(slot);
    c->PlaceFromRecord(record);
    c->SetAnimation(0, 0, 100, 8);
  } else if (TRav_ChildMan *c = GetChild(IndexOfId(id))) {
    c->State = static_cast<uint8_t>(record[29]);
    c->Look = static_cast<uint8_t>(record[4]);
    c->Sex = static_cast<uint8_t>(record[5]);
  }
  if (Tzu_Man *parent = ParentOf(id))
    parent->HasChild = 1;
}

void TRav_ChildManager::ReceiveChildren(const std::string &payload) {
  // A 16-bit value, then whole 39-byte records; a cut record at the end is
  // left out.
  for (size_t at = 2; at + kChildRecordSize <= payload.size(); at += kChildRecordSize) {
    const std::string record = payload.substr(at, kChildRecordSize);
    const uint8_t state = static_cast<uint8_t>(record[29]);
    // Records of children on an outing are passed over whole: no slot is made or refreshed, and
    // the kid manager does not store them.
    if (state == 5 || state == 6)
      continue;
    const int32_t id = static_cast<int32_t>(GetU32LE(record.data()));
    AddOrUpdateChild(record);
    if (Rav_KidManager)
      Rav_KidManager->StoreChildRecord(record);
    SetPlayerKidFlag(ParentIdOf(id));
    if (state == 4) {
      if (TRav_ChildMan *c = GetChild(IndexOfId(id))) {
        // Zone and item must be filled in first, because StartFarming sows the plot with them.
        c->WorkZone = static_cast<uint8_t>(record[32]);
        c->WorkItem = GetU16LE(record.data() + 30);
        c->FarmCount = 0;
        c->Farming = 1;
        c->FarmTimer = zu_NowTime;
        c->StartFarming();
      }
    }
  }
}

// Reads the own child's full record, and creates the child if it has no slot yet. False means only
// that the record was too short; a full child table still gives true, with the detail fields
// filled.
bool TRav_ChildManager::ReceiveOwnChildDetail(const std::string &r) {
  if (r.size() < kDetailSize) {
    WriteErrorLog("child detail record of " + std::to_string(r.size()) + " bytes refused");
    return false;
  }
  const char *p = r.data();
  DetailWord = GetU16LE(p);
  DetailValue1 = static_cast<int32_t>(GetU32LE(p + 3));
  DetailValue2 = static_cast<int32_t>(GetU32LE(p + 7));
  const int32_t id = static_cast<int32_t>(GetU32LE(p + 11));
  FirstParentId = static_cast<int32_t>(GetU32LE(p + 15));
  SecondParentId = static_cast<int32_t>(GetU32LE(p + 19));
  GuardianId = static_cast<int32_t>(GetU32LE(p + 23));
  DetailByte = static_cast<uint8_t>(p[27]);
  for (size_t i = 0; i < DetailBytes.size(); ++i)
    DetailBytes[i] = static_cast<uint8_t>(p[31 + i]);
  const int32_t x = GetU16LE(p + 38), y = GetU16LE(p + 40);
  DetailScene = GetU16LE(p + 42);
  SecondParentName = ShortStringAt(r, 61, 16);
  FirstParentName = ShortStringAt(r, 78, 16);
  BirthTime = static_cast<int32_t>(GetU32LE(p + 95));
  // The blocks follow one another without gaps: nine equipment entries of 5 bytes run from 99 to
  // 144, the bags take 1540 bytes up to 1684, and four skills of 6 bytes end at 1708. Changing the
  // size of one moves all that come after it.
  for (int32_t i = 1; i <= 9; ++i) {
    const char *e = p + 99 + 5 * (i - 1);
    Equipment[i] = {GetU16LE(e), GetU16LE(e + 2), static_cast<uint8_t>(e[4])};
  }
  for (int32_t i = 1; i <= 4; ++i) {
    const char *s = p + 1684 + 6 * (i - 1);
    Skills[i] = {static_cast<uint8_t>(s[0]), static_cast<uint8_t>(s[1]), static_cast<int32_t>(GetU32LE(s + 2))};
  }
  for (int32_t i = 1; i <= 10; ++i) {
    KeepList[i] = GetU16LE(p + 1708 + 2 * (i - 1));
    PickList[i] = GetU16LE(p + 1728 + 2 * (i - 1));
  }
  KeepResourcesOn = static_cast<uint8_t>(p[1748]);
  PickAllOn = static_cast<uint8_t>(p[1749]);
  DetailValue3 = static_cast<int32_t>(GetU32LE(p + 1750));
  FeedThreshold = static_cast<int32_t>(GetU32LE(p + 1754));
  // A child already on the map keeps its position, looks and bags; only the detail fields above
  // are renewed.
  if (IndexOfId(id) >= 0)
    return true;
  const int32_t slot = AddChild(id);
  TRav_ChildMan *c = GetChild(slot);
  if (!c)
    return true;
  Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  c->SetName(ShortStringAt(r, 44, 16));
  c->Look = static_cast<uint8_t>(p[28]);
  c->Sex = static_cast<uint8_t>(p[29]);
  c->Scene = DetailScene;
  c->Speed = own ? own->GetTeamSpeed() : 260;
  c->Facing = 4;
  // 1540 bytes for 308 entries make 5 bytes each, the same size as an equipment entry.
  LoadBags(r.substr(144, 1540), 308);
  int32_t cx = 0, cy = 0;
  NearOrAt(x, y, 60, 4, cx, cy);
  c->X = c->DestX = c->StepStartX = cx;
  c->Y = c->DestY = c->StepStartY = cy;
  // Equipment slots 1, 3 and 6 are the visible ones and fill looks 1, 2 and 3.
  static constexpr int32_t kLookSlots[] = {1, 3, 6};
  for (int32_t i = 1; i <= 3; ++i) {
    const TChildEquipSlot &e = Equipment[kLookSlots[i - 1]];
    c->EquipLook[i] = {e.ItemId, e.Value, e.Quality};
  }
  OwnChild = c;
  if (own)
    own->HasChild = 1;
  return true;
}

void TRav_ChildManager::SetChildName(int32_t childId, const std::string &name) {
  if (TRav_ChildMan *c = GetChild(IndexOfId(childId)))
    c->SetName(name);
}

// Brings a child next to its parent and returns its slot. The slot passed in is only a hint: a
// negative one is looked up, and one that holds another child is refused by its id.
int32_t TRav_ChildManager::EnsureChildOf(int32_t childId, int32_t slot) {
  if (slot < 0)
    slot = IndexOfId(childId);
  TRav_ChildMan *c = GetChild(slot);
  if (!c || c->ChildId != childId) {
    // The kid manager is told that the parent appeared, and the lookup is repeated afterwards
    // because that call may have added the child.
    if (Rav_KidManager)
      Rav_KidManager->OnPersonAppeared(ParentIdOf(childId), -1);
    return IndexOfId(childId);
  }
  if (Tzu_Man *person = ParentOf(childId)) {
    int32_t x = 0, y = 0;
    NearOrAt(person->X, person->Y, 60, person->Facing, x, y);
    c->PlaceAt(x, y, c->Facing);
    if (person->VehicleNo != 0) {
      // The -1 makes the child take over the person's own vehicle number.
      PlaceBehindVehicle(zu_ManManager->IndexOfId(person->RoleId), -1);
    } else if (person->Aboard != 0) {
      c->Aboard = person->Aboard;
      c->DeckX = person->DeckX;
      c->DeckY = person->DeckY;
    }
  }
  c->Scene = static_cast<uint16_t>(WorldSceneNumber());
  return slot;
}

// ---- following ----

void TRav_ChildManager::SetChildSpeed(int32_t roleId, int32_t speed) {
  if (TRav_ChildMan *c = ChildOfPerson(roleId))
    if (c->State != 5 && c->State != 6)
      c->Speed = speed;
}

void TRav_ChildManager::FollowStep(int32_t childId, int32_t x, int32_t y, uint8_t facing) {
  TRav_ChildMan *c = GetChild(IndexOfId(childId));
  // State 0 is the one in which a child follows; in any other it ignores the parent's steps.
  if (!c || c->State != 0)
    return;
  int32_t tx = 0, ty = 0;
  NearOrAt(x, y, 60, facing, tx, ty);
  c->WalkTo(tx, ty);
}

void TRav_ChildManager::FollowParent(int32_t x, int32_t y, uint8_t facing) {
  if (!OwnChild || OwnChild->State != 0)
    return;
  int32_t sx = 0, sy = 0;
  const bool found = FindFreeSpotNear(x, y, 60, facing, sx, sy);
  // Kinds 0 and 6 search a path round obstacles, while 1 and 8 walk in a straight line. Without a
  // free spot kind 6 heads for the parent's own position; the others leave the child where it is.
  switch (WorldSceneKind()) {
  case 0:
    if (found)
      FindPathOwnChild16(sx, sy);
    break;
  case 1:
  case 8:
    if (found)
      OwnChild->WalkTo(sx, sy);
    break;
  case 6:
    FindPathOwnChildDiamond(found ? sx : x, found ? sy : y);
    break;
  default:
    break;
  }
}

void TRav_ChildManager::FollowOnDeck(int32_t x, int32_t y, uint8_t facing) {
  if (!OwnChild)
    return;
  int32_t sx = 0, sy = 0;
  NearOrAt(x, y, 60, facing, sx, sy);
  FindPathOwnChildDeck(sx, sy);
}

void TRav_ChildManager::FollowLeap(int32_t roleId, int32_t x, int32_t y) {
  TRav_ChildMan *c = ChildOfPerson(roleId);
  if (c && c->State == 0)
    c->Leap(c->X, c->Y, x, y);
}

void TRav_ChildManager::OnDeckMove(int32_t mode, int32_t roleId, int32_t x, int32_t y, uint8_t facing) {
  TRav_ChildMan *c = ChildOfPerson(roleId);
  if (!c)
    return;
  // Mode 1 walks to a free spot nearby; any other mode sets the deck position at once and exactly.
  if (mode == 1) {
    int32_t sx = 0, sy = 0;
    NearOrAt(x, y, 60, facing, sx, sy);
    c->WalkDeckTo(sx, sy);
  } else {
    c->DeckX = x;
    c->DeckY = y;
  }
}

void TRav_ChildManager::PlaceOnDeckNear(int32_t roleId, int32_t x, int32_t y) {
  if (TRav_ChildMan *c = ChildOfPerson(roleId))
    NearOrAt(x, y, 60, 6, c->DeckX, c->DeckY);
}

void TRav_ChildManager::PlaceBehindVehicle(int32_t personSlot, int32_t value) {
  Tzu_Man *person = zu_ManManager ? zu_ManManager->GetMan(personSlot) : nullptr;
  if (!person)
    return;
  TRav_ChildMan *c = ChildOfPerson(person->RoleId);
  if (!c || c->State != 0)
    return;
  int32_t x = 0, y = 0;
  NearOrAt(person->X, person->Y, 40, person->Facing, x, y);
  // Start and destination are set as well, so a walk still running has no length left and ends at
  // the next update.
  c->X = c->DestX = c->StepStartX = x;
  c->Y = c->DestY = c->StepStartY = y;
  c->Facing = 4;
  c->VehicleNo = value == -1 ? person->VehicleNo : value;
}

void TRav_ChildManager::SetAboard(int32_t roleId, uint32_t value) {
  if (TRav_ChildMan *c = ChildOfPerson(roleId))
    c->Aboard = value;
}

void TRav_ChildManager::SetCityBase() {
  if (!WorldScene() || !WorldLinks().setCityBase)
    return;
  const int32_t scene = WorldSceneNumber();
  int32_t base = 4000;
  // Dividing by 100 groups a city's scenes: 1305 gives 13 and base 1000, 10701 gives 107 and base
  // 9852. Scenes 9801 to 9825 are only part of a hundred and are therefore tested separately
  // below.
  switch (scene / 100) {
  case 13:
    base = 1000;
    break;
  case 28:
    base = 2000;
    break;
  case 33:
    base = 3000;
    break;
  case 81:
    base = 7000;
    break;
  case 107:
    base = 9852;
    break;
  default:
    break;
  }
  if (scene >= 9801 && scene <= 9825)
    base = 7000;
  WorldLinks().setCityBase(base);
}

void TRav_ChildManager::LoadFadePictures() {
  // Loaded at the first fade and kept. The pointer is set before the load, so a failed load is not
  // tried again; DrawFadeEffect skips a picture without width.
  if (!WindPicture) {
    WindPicture = std::make_unique<Tzu_Mem8bit>();
    LoadManPicture("pic\\ItemNpc2.mrg", "wind", *WindPicture);
  }
  if (!GlowPicture) {
    GlowPicture = std::make_unique<Tzu_Mem8bit>();
    LoadManPicture("pic\\KongFu3.mrg", "207", *GlowPicture);
  }
}

void TRav_ChildManager::StartFade(int32_t slot, int32_t mode) {
  TRav_ChildMan *c = GetChild(slot);
  if (!c)
    return;
  LoadFadePictures();
  // Sets only this bit and keeps the others. The level is reset in both branches below, because a
  // 255 left by an earlier rise would make UpdateFade return at once.
  c->FadeOn |= 2;
  c->FadeTick = 0;
  c->SpinAt = c->FadeAt = zu_NowTime;
  c->FadeTickTime = 100;
  if (mode == 1 || mode == 3) {
    c->FadeLevel = 0;
    c->FadeMode = static_cast<uint8_t>(mode);
    c->Speed = 260;
    // The outing's time starts with the fade, so the effect itself counts towards the 300 seconds.
    c->OutingStartedAt = zu_NowTime;
  } else {
    // Every mode other than 1 and 3 is treated as the reappearing one: the level falls from 40,
    // and the child takes its parent's speed again.
    c->FadeLevel = 40;
    c->FadeMode = 2;
    c->Shown = 1;
    if (Tzu_Man *parent = ParentOf(c->ChildId))
      c->Speed = parent->Speed;
  }
}

void TRav_ChildManager::PlaceOwnChildAfterSceneChange(int32_t x, int32_t y, uint8_t facing, uint16_t scene,
                                                      int32_t speed) {
  if (!OwnChild || OwnChild->State != 0)
    return;
  int32_t cx = 0, cy = 0;
  NearOrAt(x, y, 90, facing, cx, cy);
  OwnChild->PlaceAt(cx, cy, facing);
  OwnChild->Scene = scene;
  OwnChild->Speed = speed;
}

// ---- frame ----

void TRav_ChildManager::AddToDrawList(int32_t vx, int32_t vy) {
  if (!zu_MapCtrl)
    return;
  const int32_t kind = WorldSceneKind();
  int32_t left = 0, right = 0, bottom = 0;
  // The bounds reach past the view at the left, right and bottom, so figures partly inside are
  // still drawn. With vx = 1000 on kind 0, X from 955 to 1844 is accepted.
  if (kind == 0) {
    left = vx - 45, right = vx + 845, bottom = vy + 630;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    left = vx - 60, right = vx + 860, bottom = vy + 660;
  } else {
    return;
  }
  const int32_t scene = WorldSceneNumber();
  for (int32_t i = 0; i < UsedCount; ++i) {
    TRav_ChildMan *c = Slots[static_cast<size_t>(i)].get();
    if (!c || c->Scene != scene || !c->Shown)
      continue;
    if (c->X >= left && c->X < right && c->Y >= vy && c->Y < bottom)
      zu_MapCtrl->AddToDrawList(c, 0, c->X, c->Y);
  }
}

int32_t TRav_ChildManager::AddVehicleChildToDrawList(int32_t roleId) {
  const int32_t slot = IndexOfId(ChildIdOf(roleId));
  TRav_ChildMan *c = GetChild(slot);
  if (!c)
    return slot;
  // Listed at the deck position, and only while following. The slot is returned whether or not the
  // child was listed, and -1 if there is none.
  if (c->State == 0 && zu_MapCtrl)
    zu_MapCtrl->AddToDrawList(c, 0, c->DeckX, c->DeckY);
  return slot;
}

void TRav_ChildManager::Update() {
  const bool aboard = ShipViewActive();
  // UsedCount is read again on each pass, because a removal below can shorten the list during the
  // loop.
  for (int32_t i = 0; i < UsedCount; ++i) {
    TRav_ChildMan *c = Slots[static_cast<size_t>(i)].get();
    if (!c)
      continue;
    // One child's fault must not stop the others.
    try {
      if (aboard)
        c->UpdateAboard();
      else
        c->Update();
    } catch (const std::exception &e) {
      NoteSwallowed("TRav_ChildManager.UpdateAll", e);
    }
    // Removal waits until the child's own step has returned; done inside, it would destroy the
    // object while its method still runs. After this call c must not be used.
    if (c->PendingRemoval)
      RemoveChild(c->ChildId);
  }
  if (Rav_KidManager)
    Rav_KidManager->ExpireRoutes();
  // The loop above may have removed the own child, so the pointer is tested here again. The next
  // part of a path starts only when the last step has ended and PathStep is at least 1.
  if (!OwnChild || OwnChild->Anim != 0 || PathStep < 1)
    return;
  ContinueOwnPath();
}

} // namespace zu
