/*
 * Fills the 3200 object slots from a map's packed entry and decides whether a point lies on an
 * object and whether a hunter may engage the own character. LoadMap empties the slots and the
 * script, unpacks the entry, has ReadObjects write the records and loads the script last.
 * ReadObjects also sets the unit of the positions in Dul_Event, which HitTest needs to turn them
 * into pixels. A counter of changes to the slots tells UsedSlots when its cached list is stale.
 */
#include "scene/tdul_objarray.h"

#include <algorithm>
#include <cstdlib>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tfilelog.h"
#include "platform/msgbox.h"
#include "res/lzss.h"
#include "res/zu_file.h"
#include "scene/scene_links.h"
#include "scene/tdul_eventpack.h"
#include "world/map/scene_package.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TDul_objArray> Dul_objArray;
int32_t EventExcludedIdLow = 71;
int32_t EventExcludedIdHigh = 400;

bool IsEventExcludedRoleId(int32_t roleId) { return roleId >= EventExcludedIdLow && roleId <= EventExcludedIdHigh; }

namespace {

// An object entry larger than this is refused (3200 records with long event
// lists stay far below it).
constexpr int32_t kMaxObjectBytes = 8 << 20;

std::unique_ptr<Tzu_MrgFile> ObjarrayOpenPackage(const std::string &path) {
  return OpenScenePackage(path, "TDul_objArray");
}

// The own character wears the two rings that hide it from map objects.
bool OwnWearsHidingRing() {
  if (!zu_Role)
    return false;
  const uint16_t ring = zu_Role->Worn[8].ItemId;
  // Either ring is enough; only this one worn place is looked at.
  return ring == 23045 || ring == 23046;
}

bool OwnLeaps() {
  const Tzu_Man *own = OwnManOnMap();
  return own && own->SkillLeapOn != 0;
}

} // namespace

// ---- TDul_Object ----

void TDul_Object::Assign(const TDul_Object &source) {
  X = source.X;
  Y = source.Y;
  Style = source.Style;
  Number = source.Number;
  objType = source.objType;
  Slot = source.Slot;
  Reserved = source.Reserved;
  Width = source.Width;
  Height = source.Height;
  Style2 = source.Style2;
  Flag = source.Flag;
  Name = source.Name;
  Events = source.Events;
  Check1Selector = source.Check1Selector;
  Check1Mode = source.Check1Mode;
  Check1Value = source.Check1Value;
  Check2Selector = source.Check2Selector;
  Check2Mode = source.Check2Mode;
  Check2Value = source.Check2Value;
}

// An area has its position at the top left corner, other objects at their centre. In 48-pixel
// tiles, X 10 stands for pixel 480: an area 96 wide covers 480 to 575, an NPC 40 wide covers 461
// to 499.
bool TDul_Object::HitTest(int32_t x, int32_t y) const {
  if (X == -1)
    return false;
  const bool cells = Dul_Event && Dul_Event->ObjectsInSceneCells;
  const int32_t u = cells ? 20 : 48;
  // Widened to 64 bits before multiplying, so a large position from the entry cannot overflow.
  const int64_t ox = static_cast<int64_t>(X) * u, oy = static_cast<int64_t>(Y) * u;
  if (objType == 0) {
    const int64_t dx = x - ox, dy = y - oy;
    if (!(dx >= 0 && dx < Width && dy >= 0 && dy < Height))
      return false;
    const Tzu_Man *own = OwnManOnMap();
    if (cells && own && (own->Scene / 1000 == 21 || own->Scene / 1000 == 22)) {
      // A home scene: the area's door may lead into a building of a plot.
      const int32_t target = Events.empty() || !Dul_Event ? 0 : Dul_Event->EventTable.GetSceneChangeTarget(Events[0]);
      // Only the first event decides the target. No answer from the link counts as no house, so
      // target 23105 is then no hit, while 23100 stays one.
      const std::optional<bool> house =
          SceneLinks().hoverHomeDoor ? SceneLinks().hoverHomeDoor(static_cast<uint16_t>(target)) : std::nullopt;
      // Doors to upper floors and to plots without a house do nothing.
      if (target >= 23000 && target <= 24999 && target % 100 != 0 && !(house && *house))
        return false;
    }
    return true;
  }
  if (OwnWearsHidingRing() || OwnLeaps())
    return false;
  return std::llabs(x - ox) < Width / 2 && std::llabs(y - oy) < Height / 2;
}

bool TDul_Object::HunterAllowed() const {
  const Tzu_Man *own = OwnManOnMap();
  if (own && IsEventExcludedRoleId(own->RoleId))
    return false;
  if (OwnWearsHidingRing() || OwnLeaps())
    return false;
  // Selector 0 means no condition. A condition that is set fails while there is no own role, and
  // both must hold when both are set.
  if (Check1Selector != 0 && !(zu_Role && zu_Role->CompareAttribute(Check1Selector, Check1Mode, Check1Value)))
    return false;
  if (Check2Selector == 0)
    return true;
  return zu_Role && zu_Role->CompareAttribute(Check2Selector, Check2Mode, Check2Value);
}

// ---- TDul_objArray ----

TDul_objArray::TDul_objArray() : Items(kSlots), ServerObject(std::make_unique<TDul_Object>()) {
  NpcPackage2 = ObjarrayOpenPackage("pic\\NpcMrg2.mrg");
  NpcPackage3 = ObjarrayOpenPackage("pic\\NpcMrg3.mrg");
  Dul_Event = std::make_unique<TDul_EventPack>();
}

// The event pack is a global, not a member, so it is freed here by hand; the slots still exist at
// this point.
TDul_objArray::~TDul_objArray() { Dul_Event.reset(); }

size_t TDul_objArray::Checked(int32_t index) {
  if (index < 0 || index >= kSlots)
    throw ERangeError("trigger object " + IntToStr(index) + " outside 0..3199");
  return static_cast<size_t>(index);
}

// Number -1 is what frees the slot; name and size stay until a later record overwrites them. Count
// drops without a look at whether the slot was in use, which is why ClearAll sets it to 0
// afterwards.
void TDul_objArray::ClearObject(int32_t index) {
  TDul_Object &o = Item(index);
  o.Number = -1;
  o.X = o.Y = 0;
  o.Style = 0;
  o.objType = 0;
  o.Slot = 0;
  o.Events.clear();
  o.Check1Selector = o.Check1Mode = o.Check2Selector = o.Check2Mode = 0;
  o.Check1Value = o.Check2Value = 0;
  --Count;
}

void TDul_objArray::ClearAll() {
  for (int32_t i = 0; i < kSlots; ++i)
    ClearObject(i);
  Count = 0;
}

// The list is rebuilt only after a change was counted, and a rebuild rewrites the vector behind
// the returned reference. Writing through a reference kept from an earlier Item call is not
// counted, so fetch the object anew for each change.
const std::vector<int32_t> &TDul_objArray::UsedSlots() const {
  if (usedListedAt_ != changes_) {
    usedSlots_.clear();
    for (int32_t i = 0; i < kSlots; ++i)
      if (Items[static_cast<size_t>(i)].Number != -1)
        usedSlots_.push_back(i);
    usedListedAt_ = changes_;
  }
  return usedSlots_;
}

// Gives the lowest free slot, or -1 when all are taken. Nothing is reserved: the same slot comes
// back until its Number is set.
int32_t TDul_objArray::FindFreeSlot() const {
  for (int32_t i = 0; i < kSlots; ++i)
    if (Items[static_cast<size_t>(i)].Number == -1)
      return i;
  return -1;
}

bool TDul_objArray::LoadMap(int32_t mapNumber) {
  const std::string name = MapEntryName(mapNumber);
  ClearAll();
  if (Dul_Event)
    Dul_Event->ClearScript();
  std::vector<uint8_t> block;
  const char *source = nullptr;
  // The first package that has the entry wins, so NpcMrg3 overrides NpcMrg2 for the same map.
  const std::pair<Tzu_MrgFile *, const char *> packages[] = {{NpcPackage3.get(), "pic\\NpcMrg3.mrg"},
                                                             {NpcPackage2.get(), "pic\\NpcMrg2.mrg"}};
  for (const auto &[package, shown] : packages) {
    const int32_t entry = package ? package->IndexOf(name) : -1;
    if (entry >= 0) {
      block = package->ReadEntry(entry);
      source = shown;
      break;
    }
  }
  if (block.empty()) {
    // A map without objects has no NPCs or hunters either: the lists of the
    // previous map go.
    if (Dul_Event)
      Dul_Event->BuildObjectLists();
    return false;
  }
  bool whole = false;
  const std::vector<uint8_t> body = LzssUnpack(block, kMaxObjectBytes, whole);
  if (!whole) {
    ShowMessage("NpC express error");
    WriteTraceLog("TDul_objArray.LoadMap(express)! map=" + name);
    ReportDamagedMap(source, name, "does not unpack whole");
  }
  // An entry that unpacked only in part is still tried; ReadObjects decides whether what came out
  // is usable.
  const bool read = ReadObjects(body);
  if (!read) {
    WriteTraceLog("TDul_objArray.LoadMap(refused)! map=" + name);
    ReportDamagedMap(source, name, "does not hold together; the map's objects are left out");
  }
  if (Dul_Event)
    Dul_Event->LoadScript(name);
  return read;
}

void TDul_objArray::ReportDamagedMap(const char *package, const std::string &map, const char *why) {
  // The insert succeeds only the first time for a package and map, so reloading a damaged map does
  // not repeat the line.
  if (reportedMaps_.insert(std::string(package) + "|" + map).second)
    WriteErrorLog(std::string("TDul_objArray: ") + package + " is damaged: the objects of map " + map + " " + why);
}

// Slots the entry does not name keep their contents, so LoadMap clears them all first.
bool TDul_objArray::ReadObjects(const std::vector<uint8_t> &body) {
  // The records are written straight into Items, past Item and its counting.
  ++changes_;
  ByteReader r(body.data(), body.size());
  const std::string header = r.bytes(30);
  const size_t headerLength = header.empty() ? 0 : std::min<size_t>(static_cast<uint8_t>(header[0]), 29);
  const std::string text = header.empty() ? std::string() : header.substr(1, headerLength);
  const bool tiles = text.size() >= 3 &&
                     (text.compare(text.size() - 3, 3, "Map") == 0 || text.compare(text.size() - 3, 3, "map") == 0);
  if (Dul_Event)
    Dul_Event->ObjectsInSceneCells = !tiles;
  const int32_t n = r.i32();
  // A record takes at least 73 bytes, its event count included, so a count the remaining bytes
  // cannot hold is refused before any slot is touched.
  bool good = r.ok() && n >= 0 && n <= kSlots && static_cast<size_t>(n) <= r.remaining() / 73;
  for (int32_t k = 0; good && k < n; ++k) {
    const uint16_t slot = r.u16();
    if (slot >= kSlots) {
      good = false;
      break;
    }
    TDul_Object &o = Items[slot];
    o.Slot = slot;
    o.X = r.i32();
    o.Y = r.i32();
    o.Style = r.u8();
    o.Number = r.u16();
    const uint8_t nameLength = r.u8();
    o.Name = r.bytes(19);
    // All 19 bytes are read to stay in step with the record, then cut to the stated length.
    o.Name.resize(std::min<size_t>(nameLength, 19));
    o.Reserved = r.u16();
    o.objType = r.u8();
    o.Width = r.i32();
    o.Height = r.i32();
    o.Style2 = r.u8();
    o.X2 = r.i32();
    o.Y2 = r.i32();
    o.Chance = r.u8();
    o.Extra = r.i32();
    r.read(o.Window1.data(), 5);
    r.read(o.Window2.data(), 5);
    o.Flag = r.u8() == 1;
    const int32_t events = r.i32();
    // Checked before the resize, so a corrupt count cannot demand a huge allocation.
    if (!r.ok() || events < 0 || static_cast<size_t>(events) > r.remaining() / 4) {
      good = false;
      break;
    }
    o.Events.resize(static_cast<size_t>(events));
    for (int32_t &e : o.Events)
      e = r.i32();
    // Only hunters carry these 12 further bytes; reading them for another type would shift every
    // following record.
    if (o.objType == 3) {
      o.Check1Selector = r.u8();
      o.Check1Mode = r.u8();
      o.Check1Value = r.i32();
      o.Check2Selector = r.u8();
      o.Check2Mode = r.u8();
      o.Check2Value = r.i32();
    }
    good = r.ok();
  }
  if (!good) {
    // Records before the bad one are already in their slots, so everything goes: a refused entry
    // leaves no objects.
    ClearAll();
    return false;
  }
  Count = n;
  return true;
}

} // namespace zu
