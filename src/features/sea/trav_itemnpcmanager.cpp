/*
 * Keeps the placed objects of a map in numbered slots and turns server messages into changes to
 * them. A message finds its object by id and kind together, and the slot number goes through
 * ObjectAt, which answers -1 with null, so a failed lookup or a full table ends quietly. Scans
 * stop at HighWater, and the slots from that mark on are empty, so adding and removing must keep
 * the mark right. AddObject loads no pictures: the stall and work area paths call LoadKindPictures
 * first, and the other kinds leave that to their caller. The map's draw list and the menu handler
 * hold plain pointers to the objects, which RemoveObject withdraws before it destroys one.
 */
#include "features/sea/trav_itemnpcmanager.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_sound.h"
#include "features/sea/trav_barbecue.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload_reader.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_stallstate.h"
#include "world/role/zu_role_workstate.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Null until EnsureItemNpcManager makes the manager and again after FreeItemNpcManager, so code
// that must not create it tests the pointer first.
std::unique_ptr<TRav_ItemNpcManager> Rav_ItemNpcManager;

namespace {

// These numbers index Loaded, so they must stay within 0 to 4 and in the order given there.
constexpr int32_t kSetCampfire = 0, kSetWishTree = 1, kSetCastle = 2, kSetArea = 3, kSetStall = 4;

// The -1 for an unknown kind is what makes AddObject refuse it and LoadKindPictures skip it, so a
// new kind needs a case here before it can be placed.
int32_t SetOfKind(uint8_t kind) {
  switch (kind) {
  case mokCampfire:
    return kSetCampfire;
  case mokWishTree:
    return kSetWishTree;
  case mokSandCastle:
    return kSetCastle;
  case mokWorkArea:
    return kSetArea;
  case mokStall:
    return kSetStall;
  default:
    return -1;
  }
}

// The pictures of each set, in loading order, with the package they come
// from.
struct TSetEntry {
  const char *package;
  std::string name;
};

// Loading and freeing both walk this list, so a picture named here is also released. Neighbouring
// entries with the same package share one opening of it. The names are the keys of one common map,
// so two sets must not use the same name.
std::vector<TSetEntry> SetEntries(int32_t set) {
  std::vector<TSetEntry> e;
  const char *one = "pic\\ItemNpc1.mrg", *two = "pic\\ItemNpc2.mrg";
  switch (set) {
  case kSetCampfire:
    for (const char *n : {"gempty", "gother", "gfish", "gchick", "gpig", "bfire", "mfire", "sfire"})
      e.push_back({one, n});
    break;
  case kSetWishTree:
    e.push_back({one, "XMasTree"});
    for (int n = 1; n <= 5; ++n)
      e.push_back({one, "snowpm" + IntToStr(n)});
    // The precision pads to two digits, so the names run from TL01 to TL39.
    for (int n = 1; n <= 39; ++n)
      e.push_back({one, Format("TL%.2d", n)});
    break;
  case kSetCastle:
    // The list returns to KongFu.mrg after one entry from KongFu6.mrg, so that package is opened
    // twice. Grouping the entries would save an opening but change the loading order.
    e.push_back({two, "ksand00"});
    e.push_back({"pic\\KongFu.mrg", "012"});
    e.push_back({"pic\\KongFu6.mrg", "374"});
    e.push_back({"pic\\KongFu.mrg", "014"});
    for (int n = 1; n <= 3; ++n)
      for (int m = 1; m <= 6; ++m)
        e.push_back({two, "ksand" + IntToStr(n) + IntToStr(m)});
    break;
  case kSetArea:
    for (const char *n :
         {"sun", "moon", "star", "rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2", "yfish", "rfish", "bfish"})
      e.push_back({one, n});
    for (const char *n : {"rSeed", "ySeed", "bSeed"})
      e.push_back({two, n});
    break;
  case kSetStall:
    for (int n = 1; n <= 10; ++n)
      e.push_back({two, Format("Vendor%.2d", n)});
    for (int n = 11; n <= 20; ++n)
      e.push_back({two, Format("goods%.2d", n)});
    e.push_back({two, "Vendor22"});
    break;
  default:
    break;
  }
  return e;
}

// A row holds two offset pairs in pixels from the point of a work area: the first two numbers
// place its second block, the last two its third. AddObject uses rows 2 and 0 for this.
constexpr std::array<std::array<int16_t, 4>, 6> kAreaLayout = {
    {{-40, -25, 50, -30}, {-40, -25, 40, 30}, {-40, 25, 40, 30}, {-40, 25, 50, -30}, {-50, 0, 50, 0}, {0, -40, 0, 40}}};

// The goods positions of the six stall rows, entries 1..10.
constexpr std::array<std::array<std::array<int16_t, 2>, 10>, 6> kGoodsPositions = {{
    {{{47, 13}, {28, 47}, {87, 21}, {135, 4}, {73, 63}, {127, 44}, {182, 22}, {128, 83}, {176, 63}, {221, 45}}},
    {{{40, 31}, {87, 14}, {122, 0}, {95, 40}, {134, 19}, {134, 53}, {171, 39}, {140, 75}, {192, 62}, {219, 35}}},
    {{{21, 34}, {67, 9}, {109, 3}, {151, 3}, {191, 16}, {230, 36}, {188, 57}, {145, 72}, {102, 66}, {61, 54}}},
    {{{35, 53}, {76, 34}, {118, 24}, {160, 6}, {203, 0}, {106, 74}, {146, 63}, {183, 47}, {222, 37}, {208, 88}}},
    {{{37, 35}, {81, 19}, {121, 8}, {74, 56}, {118, 46}, {162, 28}, {123, 85}, {164, 67}, {203, 34}, {207, 72}}},
    {{{89, 0}, {140, 0}, {188, 4}, {228, 28}, {217, 74}, {173, 91}, {125, 94}, {75, 87}, {32, 61}, {42, 15}}},
}};

// The goods row of a stall look 1..10; 0 for any other look.
int32_t GoodsRowOfLook(uint8_t look) {
  switch (look) {
  case 1:
    return 1;
  case 2:
    return 2;
  case 3:
  case 4:
  case 6:
  case 7:
  case 8:
    return 3;
  case 5:
    return 4;
  case 9:
    return 5;
  case 10:
    return 6;
  default:
    return 0;
  }
}

// The sign offset of a stall look; false for a look without a sign.
bool SignOffset(uint8_t look, int32_t &dx, int32_t &dy) {
  switch (look) {
  case 1:
    dx = 140, dy = -42;
    return true;
  case 2:
    dx = 162, dy = -26;
    return true;
  case 3:
  case 7:
  case 8:
    dx = 151, dy = -46;
    return true;
  case 4:
  case 5:
    dx = 174, dy = -50;
    return true;
  case 6:
    dx = 172, dy = -47;
    return true;
  case 9:
    dx = 150, dy = -30;
    return true;
  case 10:
    dx = 168, dy = -57;
    return true;
  default:
    return false;
  }
}

// Turns a pixel coordinate into a walk cell of 16 pixels. The division cuts toward zero, so 588
// gives 36 and -5 gives 0, not -1.
int16_t Cell(int32_t v) { return static_cast<int16_t>(v / 16); }

// An unknown id passes through as a failed index and ends as an empty name, so callers need no
// check of their own before building a text.
std::string KnownPlayerName(int32_t roleId) {
  if (!zu_PlayerManager)
    return std::string();
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(roleId));
  return p ? p->GetName() : std::string();
}

// The organisation name of a known player, empty when the player or the
// organisation is not among the known ones.
std::string KnownOrgNameOf(int32_t roleId) {
  if (!zu_PlayerManager || !zu_OrgManager)
    return std::string();
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(roleId));
  if (!p || zu_OrgManager->IndexOfOrg(p->orgId) < 0)
    return std::string();
  return zu_OrgManager->NameOf(p->orgId);
}

// Falls back to the stage's own id while no role object exists, so own objects are still
// recognised then.
int32_t RoleOrStageOwnId() { return zu_Role ? zu_Role->RoleId : OwnRoleId(); }

Tzu_Man *VisibleMan(int32_t roleId) {
  return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
}

// A stall line is a short string of at most 50 bytes.
std::string CutAdLine(const std::string &s) {
  return s.size() > TRav_ItemNpc::kAdLineBytes ? s.substr(0, TRav_ItemNpc::kAdLineBytes) : s;
}

} // namespace

TRav_ItemNpcManager::TRav_ItemNpcManager() = default;

// The map's draw list may still point at objects left in the slots, so they are withdrawn before
// the array destroys them. After Clear the slots are empty and nothing is left to do here.
TRav_ItemNpcManager::~TRav_ItemNpcManager() {
  if (zu_MapCtrl)
    for (auto &o : Objects)
      if (o)
        zu_MapCtrl->ForgetObject(o.get());
}

TRav_ItemNpcManager &EnsureItemNpcManager() {
  if (!Rav_ItemNpcManager)
    Rav_ItemNpcManager = std::make_unique<TRav_ItemNpcManager>();
  return *Rav_ItemNpcManager;
}

// Clear runs first so that the objects are destroyed while the global pointer still leads to the
// manager. A plain reset would null the pointer before their destructors ran.
void FreeItemNpcManager() {
  if (!Rav_ItemNpcManager)
    return;
  Rav_ItemNpcManager->Clear();
  Rav_ItemNpcManager.reset();
}

// The third argument is ignored by IsSpotOccupied, so the 22 has no effect on the answer.
bool PlacedObjectTakesSpot(int32_t x, int32_t y) {
  return Rav_ItemNpcManager && Rav_ItemNpcManager->IsSpotOccupied(x, y, 22);
}

// ---- slots ----

void TRav_ItemNpcManager::Clear() {
  for (auto &o : Objects)
    if (o) {
      if (zu_MapCtrl)
        zu_MapCtrl->ForgetObject(o.get());
      o.reset();
    }
  for (int32_t set = 0; set < 5; ++set)
    if (Loaded[static_cast<std::size_t>(set)])
      FreeSet(set);
  // The high-water mark keeps its value: the scans stay bounded by it.
}

// Clearing Loaded is what lets the next LoadKindPictures fetch the set again. Pointers handed out
// earlier by Picture for these names are dead afterwards.
void TRav_ItemNpcManager::FreeSet(int32_t set) {
  for (const TSetEntry &e : SetEntries(set))
    pictures_.erase(e.name);
  if (set == kSetWishTree)
    LitLights.clear();
  Loaded[static_cast<std::size_t>(set)] = 0;
}

// Takes the -1 of IndexOfObject and AddObject as well as slots out of range, so their results can
// be passed in unchecked and only the pointer needs a test.
TRav_ItemNpc *TRav_ItemNpcManager::ObjectAt(int32_t slot) const {
  if (slot < 0 || slot >= kSlots)
    return nullptr;
  return Objects[static_cast<std::size_t>(slot)].get();
}

// Gives the lowest hole, which may lie below HighWater. As the slots from the mark on are empty,
// the result cannot lie above the mark.
int32_t TRav_ItemNpcManager::FirstFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (!Objects[static_cast<std::size_t>(i)])
      return i;
  return -1;
}

// The kind is part of the key because ids of different kinds may coincide: a castle and a stall
// can both carry the id of the same player. If two objects share id and kind, the one in the lower
// slot is found.
int32_t TRav_ItemNpcManager::IndexOfObject(int32_t id, int32_t kind) const {
  for (int32_t i = 0; i < HighWater && i < kSlots; ++i) {
    const TRav_ItemNpc *o = Objects[static_cast<std::size_t>(i)].get();
    if (o && o->Id == id && o->Kind == kind)
      return i;
  }
  return -1;
}

// Returns the slot, or -1 for an unknown kind or a full table. An object with the same id and kind
// is not looked for, so a repeated call makes a second one. What x and y mean depends on the kind:
// X and Y are offset from them, while AnchorX and AnchorY are what the draw list gets.
int32_t TRav_ItemNpcManager::AddObject(int32_t id, uint8_t kind, int32_t x, int32_t y, uint8_t subKind, uint8_t state) {
  if (SetOfKind(kind) < 0)
    return -1;
  const int32_t slot = FirstFreeSlot();
  if (slot < 0)
    return -1;
  // Only a slot right at the mark raises it. Filling a hole further down leaves the scans as long
  // as they were.
  if (slot == HighWater)
    ++HighWater;
  auto made = std::make_unique<TRav_ItemNpc>(kind);
  TRav_ItemNpc &o = *made;
  // The object moves into its slot before its fields are set, because SetSandCastleStage below
  // finds it through the slot number. The reference stays valid, as only the ownership moves.
  Objects[static_cast<std::size_t>(slot)] = std::move(made);
  o.Id = id;
  switch (kind) {
  case mokCampfire:
    o.X = x - 52, o.Y = y - 76;
    o.AnchorX = x, o.AnchorY = y;
    o.SubKind = subKind;
    o.State = state;
    // State 0 starts at stage 2, 1 at 3, 2 at 1 and other values at 2. SetCampfireFire maps
    // differently: there state 0 gives stage 1.
    o.Stage = state == 0 ? 2 : state == 1 ? 3 : state == 2 ? 1 : 2;
    break;
  case mokWishTree:
    o.X = x, o.Y = y;
    o.AnchorX = x + 110, o.AnchorY = y + 320;
    o.SubKind = subKind;
    o.State = state;
    // Joins again what AddWishTree split over two bytes: 100 arrives as 100 and 0 and gives 100,
    // 300 arrives as 255 and 45 and gives 300.
    o.ValueChange = static_cast<int16_t>(subKind + state);
    break;
  case mokSandCastle:
    o.X = x - 40, o.Y = y - 146;
    o.AnchorX = x + 12, o.AnchorY = y - 70;
    o.SubKind = subKind;
    o.State = state;
    // A castle built by message 92 starts at exactly 15 and so does not count as declined.
    o.Declined = state < 15 ? 1 : 0;
    SetSandCastleStage(slot, state);
    o.Label = KnownOrgNameOf(id);
    break;
  case mokWorkArea: {
    o.SubKind = subKind;
    o.State = state;
    // Stores the chosen row in the object and returns its offsets, so LayoutRow and the blocks
    // below come from the same row.
    const auto row = [&](uint8_t r) {
      o.LayoutRow = r;
      return kAreaLayout[r];
    };
    // For a work area the state selects the form, and with it how many blocks are filled: one for
    // state 1, none for 2, three for 3 and 4. IsAreaBlockCell counts on the same numbers. Another
    // state leaves the position at the object's initial values.
    switch (state) {
    case 1:
      o.X = x - 96, o.Y = y - 220;
      o.AnchorX = x - 96, o.AnchorY = y + 15;
      o.LayoutRow = 0;
      o.Blocks[0] = {Cell(x - 16), Cell(y - 12)};
      break;
    case 2:
      o.X = x - 32, o.Y = y - 25;
      o.AnchorX = x, o.AnchorY = y - 25;
      o.LayoutRow = 2;
      o.FrameInterval = 250;
      break;
    case 3:
    case 4: {
      o.X = x - 25, o.Y = y - 32;
      o.AnchorX = x - 25, o.AnchorY = y;
      // With state 3 at (800, 600) row 2 holds -40, 25, 40, 30, so the blocks start at cells (50,
      // 37), (47, 39) and (52, 39).
      const auto d = row(state == 3 ? 2 : 0);
      o.Blocks[0] = {Cell(x), Cell(y)};
      o.Blocks[1] = {Cell(x + d[0]), Cell(y + d[1])};
      o.Blocks[2] = {Cell(x + d[2]), Cell(y + d[3])};
      break;
    }
    default:
      break;
    }
    break;
  }
  case mokStall: {
    // AddStallObject has already added 60 to y, so the stall ends up 10 pixels above the y of the
    // message.
    o.X = x - 140, o.Y = y - 70;
    o.AnchorX = o.X, o.AnchorY = o.Y;
    o.SubKind = subKind;
    o.State = state;
    o.LayoutRow = 0;
    o.Blocks[0] = {Cell(o.X), Cell(o.Y)};
    int32_t dx = 0, dy = 0;
    if (SignOffset(subKind, dx, dy))
      o.SignX = o.X + dx, o.SignY = o.Y + dy;
    break;
  }
  default:
    break;
  }
  return slot;
}

void TRav_ItemNpcManager::AddObjectList(uint8_t kind, const std::string &records) {
  // Stops before an incomplete record at the end, so a cut payload is not read past its last byte.
  // Results of AddObject are dropped: when the slots are full, the remaining records have no
  // effect.
  for (std::size_t at = 0; at + 10 <= records.size(); at += 10) {
    const char *r = records.data() + at;
    AddObject(static_cast<int32_t>(GetU32LE(r)), kind, GetU16LE(r + 4), GetU16LE(r + 6), static_cast<uint8_t>(r[8]),
              static_cast<uint8_t>(r[9]));
  }
}

// Searches down from the last slot, since the removed object may have had holes below it. With
// slots 0, 1 and 4 in use, removing 4 lowers the mark from 5 to 2.
void TRav_ItemNpcManager::LowerHighWater() {
  int32_t mark = 0;
  for (int32_t i = kSlots - 1; i >= 0; --i)
    if (Objects[static_cast<std::size_t>(i)]) {
      mark = i + 1;
      break;
    }
  HighWater = mark;
}

void TRav_ItemNpcManager::RemoveObject(int32_t id, int32_t kind) {
  const int32_t slot = IndexOfObject(id, kind);
  if (slot < 0)
    return;
  auto &o = Objects[static_cast<std::size_t>(slot)];
  // A castle showing its effect stays, and the request is dropped rather than kept for later. This
  // method can remove it only once EffectOn is 0 again.
  if (o->Kind == mokSandCastle && o->EffectOn)
    return;
  // The draw list and the hover are cleared while the object still exists. The other way round
  // both would hold a pointer to freed memory.
  if (zu_MapCtrl)
    zu_MapCtrl->ForgetObject(o.get());
  if (zu_MenuHandler && zu_MenuHandler->Hover == o.get())
    zu_MenuHandler->Hover = nullptr;
  o.reset();
  LowerHighWater();
}

// ---- frame and drawing ----

void TRav_ItemNpcManager::Run() {
  bool hovered = false;
  // The hover is read once and compared before an object's step, because the step may destroy that
  // object. HighWater is read anew on each pass, as a removal lowers it.
  const TObject *hover = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  for (int32_t i = 0; i < HighWater && i < kSlots; ++i) {
    TRav_ItemNpc *o = Objects[static_cast<std::size_t>(i)].get();
    if (!o)
      continue;
    if (o == hover)
      hovered = true;
    // A castle whose effect ended removes itself here (the object is gone
    // after its step).
    o->Run();
  }
  // Shape 52 goes back to 51 when none of the placed objects is hovered. Other shapes are left
  // alone, so a cursor set elsewhere survives.
  if (!hovered && zu_Cursor && zu_Cursor->Shape == 52)
    zu_Cursor->SetShape(51);
  // Comes after the loop, so a campfire lost during this frame's steps already closes the window.
  if (Rav_Barbecue && !ObjectAt(Rav_Barbecue->CampfireSlot))
    Rav_Barbecue->Close();
}

void TRav_ItemNpcManager::AddToDrawList(int32_t viewX, int32_t viewY) {
  const int32_t kind = WorldSceneKind();
  if ((kind != 0 && kind != 1) || !zu_MapCtrl)
    return;
  // An object is entered by its anchor, with a margin of 150 pixels left of and above the view.
  // With viewX at 1000, anchors from 850 to 1949 are taken, so a large picture does not vanish
  // while part of it still shows.
  for (int32_t i = 0; i < HighWater && i < kSlots; ++i) {
    TRav_ItemNpc *o = Objects[static_cast<std::size_t>(i)].get();
    if (o && o->AnchorX >= viewX - 150 && o->AnchorX < viewX + 950 && o->AnchorY >= viewY - 150 &&
        o->AnchorY < viewY + 690)
      zu_MapCtrl->AddToDrawList(static_cast<TObject *>(o), 0, o->AnchorX, o->AnchorY);
  }
}

void TRav_ItemNpcManager::DrawOverlays(int32_t viewX, int32_t viewY) {
  if (!zu_MapCtrl)
    return;
  // Walks the draw list instead of the slots, so the overlays follow the list's order and cover
  // just the objects entered for this frame. The cast skips entries that belong to other classes.
  for (int32_t i = 0; i < zu_MapCtrl->EntryCount(); ++i)
    if (auto *o = dynamic_cast<TRav_ItemNpc *>(zu_MapCtrl->Entry(i).Object))
      o->DrawOverlay(viewX, viewY);
}

// ---- queries ----

bool TRav_ItemNpcManager::IsSpotOccupied(int32_t x, int32_t y, int32_t) const {
  // Castles, work areas of state 3 and stalls take room. Campfires, wish trees and other work
  // areas do not block a spot. Lower bounds belong to an area, upper bounds do not.
  for (int32_t i = 0; i < HighWater && i < kSlots; ++i) {
    const TRav_ItemNpc *o = Objects[static_cast<std::size_t>(i)].get();
    if (!o)
      continue;
    if (o->Kind == mokSandCastle) {
      // A castle placed at (500, 500) has its corner at (460, 354), so the centre is (525, 419)
      // and the taken points run from 425 to 624 across and 319 to 518 down.
      const int32_t cx = o->X + 65, cy = o->Y + 65;
      if (x >= cx - 100 && x < cx + 100 && y >= cy - 100 && y < cy + 100)
        return true;
    } else if (o->Kind == mokWorkArea && o->State == 3) {
      const int32_t cx = o->X + 30, cy = o->Y + 40;
      if (x >= cx - 90 && x < cx + 90 && y >= cy - 40 && y < cy + 40)
        return true;
    } else if (o->Kind == mokStall) {
      const TRect stall{o->X + 15, o->Y + 10, o->X + 265, o->Y + 140};
      // Here the asked point stands for a box of 250 by 150 pixels below it, which is tested
      // against the stall's box. Touching edges do not count: a stall box ending at 365 leaves a
      // spot box starting at 365 free.
      const TRect spot{x - 125, y, x + 125, y + 150};
      if (std::max(stall.Left, spot.Left) < std::min(stall.Right, spot.Right) &&
          std::max(stall.Top, spot.Top) < std::min(stall.Bottom, spot.Bottom))
        return true;
    }
  }
  return false;
}

bool TRav_ItemNpcManager::IsAreaBlockCell(int32_t cx, int32_t cy) const {
  for (int32_t i = 0; i < HighWater && i < kSlots; ++i) {
    const TRav_ItemNpc *o = Objects[static_cast<std::size_t>(i)].get();
    if (!o || o->Kind != mokWorkArea)
      continue;
    // Must match the blocks AddObject fills for the state. Counting more would test cells that
    // were not set there.
    const int32_t blocks = o->State == 1 ? 1 : (o->State == 3 || o->State == 4) ? 3 : 0;
    for (int32_t b = 0; b < blocks; ++b) {
      const int32_t bx = o->Blocks[static_cast<std::size_t>(b)][0], by = o->Blocks[static_cast<std::size_t>(b)][1];
      // A block is 5 cells wide and 2 high from its upper left cell, so one at (50, 37) takes 50
      // to 54 across and 37 to 38 down.
      if (bx <= cx && cx < bx + 5 && by <= cy && cy < by + 2)
        return true;
    }
  }
  return false;
}

bool TRav_ItemNpcManager::IsRoastable(uint16_t id) {
  return (id >= 44051 && id <= 44067) || (id >= 44252 && id <= 44269) || id == 44212 || id == 44270 || id == 44354 ||
         id == 44355;
}

// Tests the item locally, so a refused one costs a note and no message. Without a sender the call
// does nothing. The fields must go in this order: campfire id, item id, value, extra byte.
void TRav_ItemNpcManager::SendRoast(int32_t campfireId, uint16_t itemId, uint16_t value, uint8_t extra) {
  if (!IsRoastable(itemId)) {
    SystemNote("此物品不能烤");
    return;
  }
  if (!zu_MsgSender)
    return;
  std::string d;
  PutI32LE(d, campfireId);
  PutU16LE(d, itemId);
  PutU16LE(d, value);
  PutU8(d, extra);
  zu_MsgSender->SendCategory152Command(0x14, d);
}

// ---- pictures ----

void TRav_ItemNpcManager::LoadPicture(Tzu_MrgFile &package, const std::string &name) {
  // The picture is fully set up before it enters the map. Storing it destroys a picture already
  // held under that name, and pointers to the old one with it.
  auto pic = std::make_unique<Tzu_Mem8bit>();
  pic->LoadSpriteFromMrg(package, name);
  pic->SetTransparent(true);
  pic->SetColorKey(0);
  pictures_[name] = std::move(pic);
}

void TRav_ItemNpcManager::LoadKindPictures(uint8_t kind) {
  const int32_t set = SetOfKind(kind);
  // Makes repeated calls cheap: a loaded set returns at once, so callers can ask before adding
  // each object.
  if (set < 0 || Loaded[static_cast<std::size_t>(set)])
    return;
  std::unique_ptr<Tzu_MrgFile> package;
  std::string open;
  for (const TSetEntry &e : SetEntries(set)) {
    // The snowman pictures are loaded only into empty slots.
    if (set == kSetWishTree && e.name.rfind("snowpm", 0) == 0 && Picture(e.name))
      continue;
    if (open != e.package) {
      package.reset();
      // The name is noted before the opening is tried, so a package that cannot be opened is not
      // tried again for its next picture. The package before it has been closed by then, which
      // keeps one open at a time.
      open = e.package;
      try {
        package = std::make_unique<Tzu_MrgFile>(e.package);
      } catch (const Exception &) {
        // A missing package leaves its pictures empty: they draw nothing.
      }
    }
    if (package)
      LoadPicture(*package, e.name);
    else
      pictures_[e.name] = std::make_unique<Tzu_Mem8bit>();
  }
  if (set == kSetWishTree)
    LitLights.clear();
  if (set == kSetArea)
    AreaLayout = kAreaLayout;
  // Set even when a package was missing, so the set is not tried again until FreeSet clears the
  // mark.
  Loaded[static_cast<std::size_t>(set)] = 1;
}

// The manager keeps ownership. The pointer holds only until the set is freed or the name is loaded
// again, so it should be fetched for each use.
const Tzu_Mem8bit *TRav_ItemNpcManager::Picture(const std::string &name) const {
  const auto it = pictures_.find(name);
  if (it == pictures_.end() || !it->second || !it->second->Pixels)
    return nullptr;
  return it->second.get();
}

// ---- campfires ----

void TRav_ItemNpcManager::SetCampfireFood(int32_t id, uint8_t content) {
  // Content 0 is stored as 255. An unknown campfire id changes nothing.
  if (TRav_ItemNpc *o = ObjectAt(IndexOfObject(id, mokCampfire)))
    o->SubKind = content == 0 ? 255 : content;
}

void TRav_ItemNpcManager::SetCampfireFire(int32_t id, uint8_t state) {
  if (TRav_ItemNpc *o = ObjectAt(IndexOfObject(id, mokCampfire))) {
    o->State = state;
    o->Stage = state == 1 ? 3 : 1;
  }
}

// ---- sand castles ----

void TRav_ItemNpcManager::SetSandCastleStage(int32_t slot, int32_t value) {
  TRav_ItemNpc *o = ObjectAt(slot);
  if (!o)
    return;
  // The limits belong to the lower stage: 99 gives stage 5, 100 gives 6. Above 120 no branch
  // applies and the object keeps the stage it had.
  if (value <= 20)
    o->Stage = 1;
  else if (value <= 40)
    o->Stage = 2;
  else if (value <= 60)
    o->Stage = 3;
  else if (value <= 80)
    o->Stage = 4;
  else if (value <= 99)
    o->Stage = 5;
  else if (value <= 120)
    o->Stage = 6;
}

void TRav_ItemNpcManager::UpdateValue(uint8_t kind, int32_t id, uint8_t value, uint8_t threshold) {
  const int32_t slot = IndexOfObject(id, kind);
  TRav_ItemNpc *o = ObjectAt(slot);
  if (!o)
    return;
  // Both comparisons need the old State, so they come before it is overwritten. Going from 80 to
  // 65 gives Declined 1, a change of -15 and, for a castle, stage 4.
  o->Declined = value < o->State ? 1 : 0;
  o->ValueChange = static_cast<int16_t>(value - o->State);
  o->State = value;
  if (kind == mokSandCastle)
    SetSandCastleStage(slot, value);
  // Only a value at the threshold or above can start the effect, and only when the player's own
  // organisation is known. The decision compares names: Label was filled when the castle was added
  // and is not refreshed here.
  if (value < threshold || !zu_Role || !zu_OrgManager)
    return;
  const int16_t ownOrg = zu_Role->GetOrgId();
  if (zu_OrgManager->IndexOfOrg(ownOrg) < 0)
    return;
  // Castles of the own organisation wait for the completion notice.
  if (o->Label != zu_OrgManager->NameOf(ownOrg))
    o->EffectOn = 1;
}

void TRav_ItemNpcManager::HandleSandCastleMessage(uint8_t sub, const std::string &d) {
  TPayloadReader r(d);
  switch (sub) {
  case 90:
    AddObjectList(mokSandCastle, d);
    break;
  case 91: {
    const int32_t id = r.Int32();
    const uint8_t value = r.Byte();
    UpdateValue(mokSandCastle, id, value, 100);
    break;
  }
  case 92: {
    const int32_t id = r.Int32();
    // The two reads are separate initialisers and so run from left to right. Placed directly in a
    // call's argument list, their order would not be fixed and x and y could be swapped.
    const uint16_t x = r.Word(), y = r.Word();
    const uint8_t look = r.Byte();
    AddObject(id, mokSandCastle, x, y, look, 15);
    if (id == RoleOrStageOwnId() && zu_Cursor)
      zu_Cursor->Reset();
    break;
  }
  case 93:
    RemoveObject(r.Int32(), mokSandCastle);
    break;
  case 94:
    if (r.Byte() == 1) {
      if (zu_Role)
        zu_Role->RemoveItem(63012, 0, 200, 0);
    } else {
      SystemNote("堆沙堡失败");
    }
    break;
  case 95: {
    const int32_t id = r.Int32();
    const int32_t total = r.Int32();
    // The completion notice starts the effect whatever the organisation, which covers the own
    // castles that UpdateValue held back. The chat line does not depend on the castle being
    // present, only on the player being known.
    if (TRav_ItemNpc *o = ObjectAt(IndexOfObject(id, mokSandCastle))) {
      o->EffectOn = 1;
      if (id == RoleOrStageOwnId())
        PlaySoundEffect("sg16", false);
    }
    const std::string name = KnownPlayerName(id);
    if (zu_PlayerManager && zu_PlayerManager->IndexOfId(id) >= 0)
      PrintChatLine("<沙堡讯息>" + name + "堆好沙堡，目前组织累计沙堡数为" + IntToStr(total / 100) + "个", 14, -1, 0);
    break;
  }
  default:
    break;
  }
}

// ---- the wish tree ----

void TRav_ItemNpcManager::AddWishTree(uint16_t w1, uint16_t w2, uint16_t w3, uint16_t w4) {
  // Splits one word into two bytes. Up to 255 it goes into sub with state 0, from 256 to 510 sub
  // is 255 and state holds the rest, so 300 becomes 255 and 45. Zero and larger values both become
  // 255 and 46.
  uint8_t sub = 255, state = 46;
  if (w4 == 0)
    sub = 255, state = 46;
  else if (w4 < 256)
    sub = static_cast<uint8_t>(w4), state = 0;
  else if (w4 <= 510)
    sub = 255, state = static_cast<uint8_t>(w4 - 255);
  else
    // A value the two bytes cannot hold counts as lights long out.
    sub = 255, state = 46;
  // AddObject adds 110 and 320 for the anchor, so the tree's anchor lies at (w2, w3 + 30).
  // ShowWish searches by the scene number, so w1 must be that number for the tree to be found.
  AddObject(w1, mokWishTree, w2 - 110, w3 - 290, sub, state);
}

void TRav_ItemNpcManager::ShowWish(int32_t senderId, const std::string &text) {
  // Without a tree in this scene the wish is dropped whole: no firework, no chat line, and the own
  // item stays.
  TRav_ItemNpc *tree = ObjectAt(IndexOfObject(WorldSceneNumber(), mokWishTree));
  if (!tree)
    return;
  const std::string name = KnownPlayerName(senderId);
  // Scatters the firework by -15 to 14 across and -30 to 29 down, so repeated wishes do not cover
  // each other exactly.
  const int32_t r1 = Random(30) - 15, r2 = Random(60) - 30;
  if (zu_SceneCtrl)
    zu_SceneCtrl->ShowTextFirework(tree->X + 100 + r1, tree->Y + 300 + r2, text);
  // Only the own wish used up the own wish item.
  if (senderId == RoleOrStageOwnId() && zu_Role)
    zu_Role->RemoveItem(58108, 0, 200, 0);
  tree->ValueChange = 1;
  PrintChatLine("<圣诞心愿>" + name + ":" + text, 14, -1, 0);
}

void TRav_ItemNpcManager::NewLightPattern() {
  LitLights.clear();
  const int32_t r = Random(39) + 1;
  // Three of the 39 draws start a chase instead of a random pattern. An even q starts it upward
  // from light 1, an odd one downward from 39, and the single light is the seed AdvanceLightChase
  // goes on from.
  if (r == 2 || r == 12 || r == 22) {
    const int32_t q = Random(40) + 1;
    if (q % 2 == 0) {
      LitLights.push_back(1);
      ChaseDirection = 1;
    } else {
      LitLights.push_back(39);
      ChaseDirection = 2;
    }
    ChaseOn = 1;
    return;
  }
  // Draws r numbers from 1 to 39 with repeats, so fewer than r different lights may be lit.
  for (int32_t i = 0; i < r; ++i)
    LitLights.push_back(Random(39) + 1);
}

void TRav_ItemNpcManager::AdvanceLightChase() {
  // The first number in the list is the chase's position, so nothing else may reorder the list
  // while a chase runs. Upward, 1 leads to 2, 3, 4 and then 3, 4, 5. Downward, 39 leads to 38, 39,
  // 40 and then 37, 38, 39.
  const int32_t n = LitLights.empty() ? 0 : LitLights.front();
  if (ChaseDirection == 1) {
    // The last upward step is 40, 41, 42, so whoever reads the list must accept numbers above 39.
    // The list itself is kept when the chase ends.
    if (n >= 40) {
      ChaseOn = 0, ChaseDirection = 0;
      return;
    }
    LitLights = {n + 1, n + 2, n + 3};
  } else if (ChaseDirection == 2) {
    if (n < 2) {
      ChaseOn = 0, ChaseDirection = 0;
      return;
    }
    LitLights = {n - 1, n, n + 1};
  } else {
    ChaseOn = 0;
  }
}

// ---- resource work areas ----

void TRav_ItemNpcManager::UpdateResourceAreas(const std::string &records) {
  for (std::size_t at = 0; at + 13 <= records.size(); at += 13) {
    // Record layout: item in bytes 0 and 1, owner in 2 to 5, area id in 6 and 7, x and y in 8 to
    // 11, operation in 12. Operation 1 adds and 2 removes, while others are passed over.
    const char *r = records.data() + at;
    const uint16_t item = GetU16LE(r);
    const int32_t owner = static_cast<int32_t>(GetU32LE(r + 2));
    const uint16_t areaId = GetU16LE(r + 6);
    const uint16_t x = GetU16LE(r + 8), y = GetU16LE(r + 10);
    const uint8_t op = static_cast<uint8_t>(r[12]);
    // An item outside the ranges below keeps group 1 and is placed like one of the first range.
    int32_t group = 1;
    struct TRange {
      uint16_t lo, hi;
      int32_t group;
    };
    static constexpr TRange kGroups[] = {{59001, 59030, 1},  {59034, 59063, 2},  {59067, 59096, 3},
                                         {59301, 59330, 4},  {59334, 59363, 6},  {59367, 59396, 8},
                                         {59501, 59510, 9},  {59511, 59520, 10}, {59521, 59530, 11},
                                         {59601, 59630, 12}, {59634, 59663, 13}, {59667, 59696, 14}};
    for (const TRange &g : kGroups)
      if (item >= g.lo && item <= g.hi)
        group = g.group;
    if (op == 1) {
      // The group decides the state and the sub-kind. Groups 4, 6 and 8 leave a number free after
      // them because a random 0 or 1 is added: item 59340 is group 6 and gets state 1 with
      // sub-kind 3 or 4. Groups 9 to 11 keep their number as sub-kind.
      uint8_t areaKind = 3, sub = static_cast<uint8_t>(group);
      if (group >= 4 && group <= 8)
        areaKind = 1, sub = static_cast<uint8_t>(group - 3 + Random(2));
      else if (group >= 9 && group <= 11)
        areaKind = 2;
      else if (group >= 12)
        areaKind = 4, sub = static_cast<uint8_t>(group - 11);
      LoadKindPictures(mokWorkArea);
      if (TRav_ItemNpc *o = ObjectAt(AddObject(areaId, mokWorkArea, x, y, sub, areaKind))) {
        o->AreaItem = item;
        o->Workers[0] = owner;
        o->Label = ItemRecordOf(item).name();
      }
    } else if (op == 2) {
      // Area id 0 stands for no area, so it must not match the cleared fields of a player who
      // works nowhere.
      const bool authorised = areaId != 0 && zu_RoleWork.AuthorisedArea == areaId;
      if (mox_HighLevelSkill && areaId != 0 && (authorised || mox_HighLevelSkill->areaId == areaId)) {
        // The work in the lost area ends, and its authorisation with it.
        zu_RoleWork.AuthorisedArea = 0;
        mox_HighLevelSkill->areaId = 0;
        mox_HighLevelSkill->actionMode = 1;
        mox_HighLevelSkill->workKind = 0;
        if (zu_Cursor)
          zu_Cursor->SetShape(0);
        SystemNote("你的工作区已被回收了");
      }
      // Runs for every operation 2, whether or not the own work was in that area.
      RemoveObject(areaId, mokWorkArea);
    }
  }
}

// ---- vendor stalls ----

int32_t TRav_ItemNpcManager::AddStallObject(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state,
                                            const std::string &goods) {
  // Shared by both ways of adding a stall, and leaves the pictures to them. The goods hang on the
  // owner's id, which is how RemoveStall finds them again.
  const int32_t row = GoodsRowOfLook(look);
  // A look without a goods row cannot be placed: its goods would have no
  // place on the stall.
  if (row == 0 || !IsMapPixelInRange(x, y))
    return -1;
  // Three bytes make one piece of goods: a number raised by 20, then the item id. At most ten are
  // read, and an incomplete last one is ignored.
  if (zu_GdItemManager)
    for (std::size_t n = 0; n < 10 && (n + 1) * 3 <= goods.size(); ++n) {
      const char *g = goods.data() + n * 3;
      const auto &p = kGoodsPositions[static_cast<std::size_t>(row - 1)][n];
      // For look 1 at (1000, 500) the first piece lies at (932, 538). One outside the 16-bit range
      // is skipped, as the cast would wrap it to a wrong place, and the later ones keep their own
      // positions.
      const int32_t gx = x - 115 + p[0], gy = y + 25 + p[1];
      if (gx < 0 || gy < 0 || gx > 0xFFFF || gy > 0xFFFF)
        continue;
      zu_GdItemManager->AddKeyedItem(GetU16LE(g + 1), 0, static_cast<uint8_t>(static_cast<uint8_t>(g[0]) + 20), ownerId,
                                     200, static_cast<uint16_t>(gx), static_cast<uint16_t>(gy));
    }
  const int32_t slot = AddObject(ownerId, mokStall, x, y + 60, look, state);
  // Marks the owner if he is among the known people. RemoveStall takes the same bit away again.
  if (Tzu_Man *man = VisibleMan(ownerId))
    man->StallFlags |= 0x08;
  return slot;
}

void TRav_ItemNpcManager::AddStall(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state,
                                   const std::string &goods) {
  LoadKindPictures(mokStall);
  AddStallObject(ownerId, x, y, look, state, goods);
}

void TRav_ItemNpcManager::AddStallWithAds(int32_t ownerId, int32_t x, int32_t y, uint8_t look, uint8_t state,
                                          const std::string &goods) {
  LoadKindPictures(mokStall);
  TRav_ItemNpc *o = ObjectAt(AddStallObject(ownerId, x, y, look, state, goods));
  if (!o)
    return;
  // The buffer is copied, so it can be filled for the next stall. It must hold this stall's lines
  // before the call. Count is capped at 5 and an index beyond the lines falls back to 0, which
  // keeps later access inside the array.
  for (std::size_t i = 0; i < 5; ++i)
    o->AdLines[i] = CutAdLine(StallBuffer.Lines[i]);
  o->AdCount = std::min<uint8_t>(StallBuffer.Count, 5);
  o->AdIndex = StallBuffer.Index < 5 ? StallBuffer.Index : 0;
  o->AdTick = StallBuffer.Tick;
  o->TextColour = StallBuffer.Colour;
  o->OwnerName = StallBuffer.OwnerName;
}

// Undoes the parts of AddStallObject one by one, so goods and the owner's mark go even when the
// stall object is already missing. The test for id 0 below keeps an own id not yet set from
// matching.
void TRav_ItemNpcManager::RemoveStall(int32_t ownerId) {
  RemoveObject(ownerId, mokStall);
  if (zu_GdItemManager)
    zu_GdItemManager->RemoveKeyed(ownerId, -1);
  if (Tzu_Man *man = VisibleMan(ownerId))
    man->StallFlags &= static_cast<uint8_t>(~0x08);
  // The control bar's own-stall flag goes with the own stall.
  if (ownerId != 0 && ownerId == RoleOrStageOwnId())
    zu_OwnStall.JOpen = 0;
}

} // namespace zu
