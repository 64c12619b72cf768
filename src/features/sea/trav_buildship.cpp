/*
 * Keeps one ship's slots, four work positions and a paged parts stock for the shipyard screen, and
 * draws its pictures from a sprite package. Mouse presses mark a selection and releases send
 * requests; slots and stock change when HandleMessage receives the server's answer. Message 4
 * opens the yard and clears the model first, so the work list (5) and the stock (6) have to arrive
 * after it. A part leaving a slot is copied into Held until an answer moves it to the stock.
 * LeaveShort empties the model but keeps the object, while FreeAll destroys it.
 */
#include "features/sea/trav_buildship.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/zu_formkit.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

// Created by EnsureBuildShip and released by FreeAll, so a reference or pointer to it must not be
// kept across message handling.
std::unique_ptr<TRav_BuildShip> Rav_BuildShip;

namespace {

// Single slots (ten, 0 = none), then two ranges (from, to) per ship kind.
constexpr uint8_t kShipSlotTable[6][14] = {
    {5, 10, 9, 0, 0, 0, 0, 0, 0, 0, 14, 17, 0, 0},     {2, 5, 10, 9, 11, 0, 0, 0, 0, 0, 14, 17, 28, 30},
    {1, 4, 6, 10, 9, 11, 12, 0, 0, 0, 14, 19, 28, 33}, {1, 3, 4, 6, 10, 9, 11, 12, 0, 0, 14, 22, 28, 33},
    {1, 2, 3, 4, 5, 6, 10, 9, 11, 0, 14, 22, 28, 37},  {1, 3, 4, 5, 6, 10, 9, 11, 12, 0, 14, 23, 28, 38},
};

// Top left corners of 60 by 60 squares. In kSlotCorners the first twelve belong to fixed slots,
// the next five to the scrolling middle row and the last four to the scrolling lower row;
// SlotOfRect depends on this order.
constexpr TPoint kWorkCorners[4] = {{730, 77}, {730, 181}, {730, 286}, {730, 386}};
constexpr TPoint kSlotCorners[21] = {{143, 96},  {330, 84},  {487, 150}, {108, 202}, {328, 190}, {523, 226},
                                     {22, 110},  {610, 110}, {81, 296},  {563, 296}, {36, 422},  {609, 422},
                                     {162, 367}, {241, 367}, {320, 367}, {399, 367}, {478, 367}, {193, 433},
                                     {276, 433}, {359, 433}, {442, 433}};

TRect Square(TPoint p) { return TRect{p.X, p.Y, p.X + 60, p.Y + 60}; }

// Code 7 gives "B007".
std::string PartPictureName(uint16_t code) { return Format("B%.3d", static_cast<int32_t>(code)); }

// An id the player manager does not find gives an empty name and known = false; callers test known
// before they show the name.
std::string BuildKnownName(int32_t id, bool &known) {
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(id) : nullptr;
  known = p != nullptr;
  return p ? p->GetName() : std::string();
}

// One material piece: the plain entry first, then one in state 20.
void RemoveMaterialPiece(uint16_t item) {
  // Item 0 marks an unused material place in the tables, so it takes nothing.
  if (!zu_Role || item == 0)
    return;
  if (zu_Role->RemoveItem(item, 0, 200, 0) == 0)
    zu_Role->RemoveItem(item, 0, 200, 20);
}

// Writes `first` only when it returns true.
bool PageHasEmpty(const CheckedArray<TRav_BuildPart, 1, kStockEntries> &page, int32_t &first) {
  for (int32_t e = 1; e <= kStockEntries; ++e)
    if (page[e].Code == 0) {
      first = e;
      return true;
    }
  return false;
}

} // namespace

// Gives the kind a part must have to fit the slot; RequestInstall compares the two. Slot 9 is kind
// 4 and slot 10 kind 3, so the order is not ascending, and a number outside the ship gives 0.
int32_t SlotKindOf(int32_t slot) {
  switch (slot) {
  case 1:
  case 2:
  case 3:
  case 7:
  case 8:
    return 1;
  case 4:
  case 5:
  case 6:
    return 2;
  case 10:
    return 3;
  case 9:
    return 4;
  case 11:
  case 12:
    return 5;
  default:
    return slot >= 13 && slot <= kBuildSlots ? 6 : 0;
  }
}

// Slot 13 is open before the kind is even checked. Otherwise the slot must be among the singles or
// in one of the two ranges: kind 2 opens 2, 5, 9, 10, 11, then 14 to 17 and 28 to 30. Kind 1 has
// 0, 0 as its second range, which opens nothing.
bool SlotOpenForKind(int32_t kind, int32_t slot) {
  if (slot == 13)
    return true;
  if (kind < 1 || kind > 6)
    return false;
  const uint8_t *row = kShipSlotTable[kind - 1];
  // Zero is filler in the single slots, so it is skipped and a slot number of 0 cannot match it.
  for (int32_t i = 0; i < 10; ++i)
    if (row[i] != 0 && row[i] == slot)
      return true;
  for (int32_t r = 0; r < 2; ++r) {
    const uint8_t from = row[10 + 2 * r], to = row[11 + 2 * r];
    if (from != 0 && to != 0 && to >= from && slot >= from && slot <= to)
      return true;
  }
  return false;
}

// Orders by the text "code#durability", not by number: code 20 with durability 100 comes before
// code 20 with durability 30, because "1" sorts before "3". FillStock pages the list in this
// order.
std::vector<std::pair<uint8_t, uint8_t>> SortStockEntries(std::vector<std::pair<uint8_t, uint8_t>> entries) {
  const auto text = [](const std::pair<uint8_t, uint8_t> &e) { return IntToStr(e.first) + "#" + IntToStr(e.second); };
  std::stable_sort(entries.begin(), entries.end(), [&](const auto &a, const auto &b) { return text(a) < text(b); });
  return entries;
}

TRav_BuildShip &EnsureBuildShip() {
  if (!Rav_BuildShip)
    Rav_BuildShip = std::make_unique<TRav_BuildShip>();
  return *Rav_BuildShip;
}

// Sets up only what does not depend on a ship: the part table and the hit rectangles. Pictures and
// the model wait for LoadPictures. The page tabs start at x 77 and lie 83 apart, so the seventh
// starts at 575.
TRav_BuildShip::TRav_BuildShip() {
  PartTable = LoadShipPartFile();
  for (int32_t i = 0; i < 4; ++i)
    WorkRects[static_cast<std::size_t>(i)] = Square(kWorkCorners[i]);
  for (int32_t n = 0; n < 7; ++n)
    PageRects[static_cast<std::size_t>(n)] = Square(TPoint{77 + 83 * n, 529});
  for (int32_t r = 0; r < 21; ++r)
    SlotRects[static_cast<std::size_t>(r)] = Square(kSlotCorners[r]);
}

TRav_BuildShip::~TRav_BuildShip() = default;

// ---- lookups ----

int32_t TRav_BuildShip::IndexOfPart(uint16_t code) const {
  // Searches from the end, so with a duplicated code the later record wins.
  for (int32_t i = static_cast<int32_t>(PartTable.size()) - 1; i >= 0; --i)
    if (PartTable[static_cast<std::size_t>(i)].Code == code)
      return i;
  return -1;
}

// The pointer goes into PartTable and holds only while that table is unchanged; null means an
// unknown code.
const TShipPartRec *TRav_BuildShip::PartRecord(uint16_t code) const {
  const int32_t i = IndexOfPart(code);
  return i < 0 ? nullptr : &PartTable[static_cast<std::size_t>(i)];
}

std::string TRav_BuildShip::PartName(uint16_t code) const {
  const TShipPartRec *r = PartRecord(code);
  return r ? r->Name : std::string();
}

// Kind 0 stands for a code without a record.
uint8_t TRav_BuildShip::PartSlotKind(uint16_t code) const {
  const TShipPartRec *r = PartRecord(code);
  return r ? r->SlotKind : 0;
}

bool TRav_BuildShip::IsCaptain() const { return CaptainId == Tzu_Role::OwnId(); }

// Builds an entry for a code and takes name and kind from the part table. An unknown code still
// gets a picture name, a count of 1 and Used, but an empty name and kind 0. Because Used is set
// here, a slot filled from a message counts as open.
TRav_BuildPart TRav_BuildShip::PartOf(uint16_t code, uint8_t durability) const {
  TRav_BuildPart p;
  p.Code = code;
  p.Durability = durability;
  p.Kind = PartSlotKind(code);
  p.Name = PartName(code);
  p.Picture = PartPictureName(code);
  p.Count = 1;
  p.Used = 1;
  return p;
}

// Returns a number counted from 1, or -1 for a miss. Right and bottom edges are outside: the first
// work square covers x 730 to 789.
int32_t TRav_BuildShip::HitTest(const TRect *rects, int32_t count, int32_t x, int32_t y) {
  for (int32_t i = 0; i < count; ++i)
    if (x >= rects[i].Left && x < rects[i].Right && y >= rects[i].Top && y < rects[i].Bottom)
      return i + 1;
  return -1;
}

int32_t TRav_BuildShip::WorkAt(int32_t x, int32_t y) const { return HitTest(WorkRects.data(), 4, x, y); }
int32_t TRav_BuildShip::PageAt(int32_t x, int32_t y) const { return HitTest(PageRects.data(), 7, x, y); }
int32_t TRav_BuildShip::SlotRectAt(int32_t x, int32_t y) const { return HitTest(SlotRects.data(), 21, x, y); }

// Turns a rectangle into the slot it shows at the present scroll position. Rectangles 1 to 12 are
// fixed; with MiddleFirst 18, rectangle 15 is slot 18 + 15 - 13 = 20. Anything else gives 0.
int32_t TRav_BuildShip::SlotOfRect(int32_t r) const {
  if (r >= 1 && r <= 12)
    return r;
  if (r >= 13 && r <= 17)
    return MiddleFirst + r - 13;
  if (r >= 18 && r <= 21)
    return LowerFirst + r - 18;
  return 0;
}

bool TRav_BuildShip::InDiscardArea(int32_t x, int32_t y) { return Within(x, y, 716, 540, 748, 584); }

// ---- pictures ----

bool TRav_BuildShip::LoadPicture(std::unique_ptr<Tzu_Mem8bit> &picture, const std::string &name) {
  // The old picture is replaced only after a successful load, so an empty name or a failed load
  // leaves it in place. A caller therefore cannot blank a picture this way and has to go by the
  // entry's Code.
  if (name.empty() || !Package)
    return false;
  try {
    auto pic = std::make_unique<Tzu_Mem8bit>();
    if (!pic->LoadSpriteFromMrg(*Package, name))
      return false;
    picture = std::move(pic);
    return true;
  } catch (const std::exception &) {
    return false;
  }
}

void TRav_BuildShip::LoadMakingPicture(uint16_t code) {
  LoadPicture(MakingPicture, Format("m%.3d", static_cast<int32_t>(code)));
}

void TRav_BuildShip::LoadPictures() {
  Loaded = true;
  try {
    Package = std::make_unique<Tzu_MrgFile>(DataRoot + "pic\\RavBoat.mrg");
  } catch (const std::exception &) {
    // Without a package each LoadPicture call below returns false, and the yard still opens with
    // its model.
    Package.reset();
  }
  LoadPicture(Background, "bsea001");
  LoadPicture(EmptyPicture, "Empty");
  LoadPicture(NamePicture, "bname");
  LoadPicture(MakingBackPicture, "bcomp1");
  // ClearModel sets each page's current entry to 0, so the loop that sets them to 1 has to follow
  // it.
  ClearModel();
  for (int32_t p = 1; p <= kStockPages; ++p)
    CurrentEntry[p] = 1;
}

void TRav_BuildShip::EnterScene() {
  MiddleFirst = 13;
  LowerFirst = 28;
  FirstPage = 1;
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = skShipBuilding;
  if (ScenePicture)
    ScenePicture->SetSize(800, 600);
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(false);
  // The yard takes the whole screen, its workshop column down the right edge
  // and its stock row along the bottom: the side buttons and the second
  // message window go out of its way until the yard is left.
  QueueHudWindows(false);
  // The next line uses Rav_BuildStock without a null check, so the window has to be ensured first.
  formkit::EnsureWindow(Rav_BuildStock).FocusEditor();
  Rav_BuildStock->HideLowerArrowsForKindOne();
}

// Reloads the seven tabs, with tab 1 showing page `first`; from page 3, tab 7 shows page 9.
// FirstPage is not stored here, so callers update it before they pass it in.
void TRav_BuildShip::ShowPages(uint8_t first) {
  for (int32_t n = 1; n <= 7; ++n) {
    const int32_t page = first + n - 1;
    if (page < 1 || page > kStockPages)
      continue;
    // CurrentEntry is 0 after ClearModel while entries count from 1, hence the clamp.
    const TRav_BuildPart &e = Stock[page][std::clamp<int32_t>(CurrentEntry[page], 1, kStockEntries)];
    LoadPicture(PagePictures[static_cast<std::size_t>(n)], e.Picture);
    // A selected tab that now shows an empty entry loses its selection.
    if (e.Code == 0 && n == SelectedPage)
      SelectedPage = 0;
  }
}

// Also records the scroll position that SlotOfRect uses to turn rectangles into slots. Squares
// that would run past the last slot are left alone.
void TRav_BuildShip::ShowMiddleRow(uint8_t first) {
  MiddleFirst = first;
  for (int32_t n = 1; n <= 5; ++n)
    if (first + n - 1 <= kBuildSlots)
      LoadPicture(MiddlePictures[static_cast<std::size_t>(n)], Slots[first + n - 1].Picture);
}

void TRav_BuildShip::ShowLowerRow(uint8_t first) {
  LowerFirst = first;
  for (int32_t n = 1; n <= 4; ++n)
    if (first + n - 1 <= kBuildSlots)
      LoadPicture(LowerPictures[static_cast<std::size_t>(n)], Slots[first + n - 1].Picture);
}

// ---- messages ----

void TRav_BuildShip::TakeNewShipCost(int32_t kind) {
  if (!zu_Role || kind < 1 || kind > 6)
    return;
  const TShipBuildRequirement &r = ShipBuildRequirements[static_cast<std::size_t>(kind - 1)];
  // The table holds money in units of ten thousand, so 5 means 50000. With too little money
  // neither money nor materials are taken.
  const uint32_t amount = static_cast<uint32_t>(r.Money) * 10000u;
  if (zu_Role->Money < amount)
    return;
  zu_Role->Money -= amount;
  const int32_t items[3][2] = {{r.Material1, r.Count1}, {r.Material2, r.Count2}, {r.Material3, r.Count3}};
  // Materials go one piece at a time, so a count can be met partly from plain entries and partly
  // from entries in state 20.
  for (const auto &m : items)
    for (int32_t i = 0; i < m[1]; ++i)
      RemoveMaterialPiece(static_cast<uint16_t>(m[0]));
}

void TRav_BuildShip::RemovePartMaterials(uint16_t code) {
  const TShipPartRec *r = PartRecord(code);
  if (!r)
    return;
  // Up to five materials; unused places hold item 0, which RemoveMaterialPiece ignores.
  for (std::size_t m = 0; m < 5; ++m)
    for (int32_t i = 0; i < r->MaterialCount[m]; ++i)
      RemoveMaterialPiece(r->MaterialItem[m]);
}

// Checks materials first and then base skills, and stops at the first shortage with a note naming
// it. A code without a record passes.
bool TRav_BuildShip::CanMakePart(uint16_t code) {
  const TShipPartRec *r = PartRecord(code);
  if (!r)
    return true;
  for (std::size_t m = 0; m < 5; ++m) {
    const uint16_t item = r->MaterialItem[m];
    if (item == 0)
      continue;
    // Needs the full count of each material; with no role present the check fails.
    if (!zu_Role || !zu_Role->CompareItemCount(item, 0, r->MaterialCount[m])) {
      SystemNote((zu_ItemTable ? ItemRecordOf(item).name() : std::string()) + "原料不够");
      return false;
    }
  }
  for (std::size_t s = 0; s < 3; ++s) {
    const uint8_t skill = r->SkillIndex[s];
    if (skill == 0)
      continue;
    if (OwnBaseSkillLevel(skill) < r->SkillLevel[s]) {
      // The skill name is looked up only up to index 11; a higher index leaves the name out of the
      // note.
      SystemNote(std::string(skill <= 11 ? BaseSkillNames[skill] : "") + "技能不足");
      return false;
    }
  }
  return true;
}

// Answers an offer with 1 for accepted, 2 for declined and 3 for willing but short of materials or
// skill. Message 3 uses the same numbers on the receiving side.
void TRav_BuildShip::AnswerHire(bool yes, int32_t partCode) {
  uint8_t answer = 2;
  if (yes)
    answer = CanMakePart(static_cast<uint16_t>(partCode)) ? 1 : 3;
  // CaptainId goes into the message, so it must be sent before a refusal resets it to -1.
  SendShip(3, I32(CaptainId) + U8(ShipNumber) + U8(answer) + U8(OfferByte));
  if (answer != 1)
    CaptainId = -1;
}

// Expects the reader to stand just after the ship's name and ShipKind to be set already, since the
// open slots depend on it. The rest is read as slot, code and durability; one or two leftover
// bytes are ignored.
void TRav_BuildShip::FillSlots(ByteReader &r) {
  for (int32_t s = 1; s <= kBuildSlots; ++s) {
    Slots[s] = TRav_BuildPart{};
    Slots[s].Kind = SlotKindOf(s);
    Slots[s].Used = SlotOpenForKind(ShipKind, s) ? 1 : 0;
  }
  while (r.remaining() >= 3) {
    const uint8_t slot = r.u8(), code = r.u8(), durability = r.u8();
    // A slot outside the ship, or the captain's cabin, is not the server's
    // to fill.
    if (slot < 1 || slot > kBuildSlots || slot == 13)
      continue;
    Slots[slot] = PartOf(code, durability);
  }
  // The cabin is filled in here and not from the message. Its non-zero code makes slot 13 count as
  // occupied.
  TRav_BuildPart &cabin = Slots[13];
  cabin.Code = 99;
  cabin.Picture = "B070";
  cabin.Used = 1;
  cabin.Count = 1;
  for (int32_t s = 1; s <= 12; ++s)
    LoadPicture(SlotPictures[static_cast<std::size_t>(s)], Slots[s].Picture);
  ShowMiddleRow(13);
  ShowLowerRow(28);
}

// Callers check that position is 1 to 4, as it indexes the work arrays directly.
void TRav_BuildShip::SetWork(int32_t position, int32_t workerId, uint16_t code) {
  TRav_BuildPart &w = Work[position];
  w = PartOf(code, 0);
  // For work entries Kind holds the position and replaces the slot kind set by PartOf;
  // StoreMadePart has to rebuild the entry for that reason.
  w.Kind = position;
  bool known = false;
  const std::string name = BuildKnownName(workerId, known);
  if (known)
    w.Maker = name;
  if (workerId == CaptainId)
    CaptainWork = static_cast<uint8_t>(position);
  const auto k = static_cast<std::size_t>(position);
  // Codes 10 to 19 and 60 to 69 show one worker picture and the others the second: 63 / 10 is 6,
  // so it gets "P004".
  LoadPicture(WorkerPictures[k], code / 10 == 1 || code / 10 == 6 ? "P004" : "P003");
  LoadPicture(WorkPartPictures[k], w.Picture);
}

void TRav_BuildShip::ClearWork(int32_t position) {
  Work[position] = TRav_BuildPart{};
  Stage[position] = 0;
  Frame[position] = 0;
  StageTime[position] = 0;
  // Only the captain's own position resets CaptainWork; clearing another worker's leaves it
  // standing.
  if (CaptainWork == position)
    CaptainWork = 0;
}

// The first byte selects the case and the rest is read in order. Where ok() is tested, the test
// follows the reads and precedes changes to the model, so a short payload is dropped whole.
void TRav_BuildShip::HandleMessage(const std::string &payload) {
  ByteReader r(payload);
  const uint8_t sub = r.u8();
  switch (sub) {
  case 1: {
    if (r.u8() != 1 || !r.ok())
      return;
    CaptainId = Tzu_Role::OwnId();
    // Here the pending value is the kind of ship ordered. It must fit the one-byte ShipKind,
    // otherwise the message ends in an exception; TakeNewShipCost ignores a value outside 1 to 6.
    const int32_t pending = zu_CommandForm ? zu_CommandForm->PendingShipValue : 0;
    if (pending < 0 || pending > 255)
      throw ERangeError("ship kind " + IntToStr(pending));
    ShipKind = static_cast<uint8_t>(pending);
    if (zu_CommandForm)
      zu_CommandForm->PendingShipValue = 0;
    TakeNewShipCost(ShipKind);
    return;
  }
  case 2: {
    const int32_t captain = r.i32();
    const uint8_t code = r.u8();
    const uint32_t salary = r.u32();
    const uint8_t number = r.u8(), offer = r.u8();
    if (!r.ok() || captain < 0 || number >= 128 || offer >= 128)
      return;
    // Kept because AnswerHire sends both values back with the answer.
    ShipNumber = number;
    OfferByte = offer;
    bool known = false;
    const std::string name = BuildKnownName(captain, known);
    if (!known)
      return;
    CaptainId = captain;
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(code,
                                  name + "愿意出价 " + std::to_string(salary) + "元" + "聘雇你帮他制造" +
                                      PartName(code) + "，你是否答应？",
                                  [](bool ok, int32_t tag) {
                                    // The yard may be gone by the time the question is answered,
                                    // so the callback goes through the global and does not capture
                                    // this object. The part code travels as the tag.
                                    if (Rav_BuildShip)
                                      Rav_BuildShip->AnswerHire(ok, tag);
                                  });
    return;
  }
  case 3: {
    const uint8_t result = r.u8();
    const int32_t worker = r.i32();
    if (!r.ok() || worker < 0)
      return;
    bool known = false;
    const std::string name = BuildKnownName(worker, known);
    // Follows the answer numbers of AnswerHire; an acceptance (1) shows no note.
    if (known && result == 2)
      SystemNote(name + "不答应");
    else if (known && result == 3)
      SystemNote(name + "条件不足");
    return;
  }
  case 4: {
    const uint8_t number = r.u8(), kind = r.u8(), n = r.u8();
    std::string name = r.bytes(n);
    if (!r.ok() || number >= 128 || kind < 1 || kind > 6)
      return;
    ShipNumber = number;
    ShipKind = kind;
    ShipName = std::move(name);
    // With no captain set, as after a refused offer, the pending value is taken as the captain's
    // id, whereas message 1 reads the same field as a ship kind.
    if (CaptainId == -1) {
      CaptainId = zu_CommandForm ? zu_CommandForm->PendingShipValue : 0;
      if (zu_CommandForm)
        zu_CommandForm->PendingShipValue = 0;
    }
    // The order matters: LoadPictures opens the package and clears the model, EnterScene sets up
    // the windows, and FillSlots then loads slot pictures from that package. Filling earlier would
    // lose the slots to the clearing.
    LoadPictures();
    EnterScene();
    FillSlots(r);
    return;
  }
  case 5:
    // Each record is six bytes: position, a four-byte worker id and a code. A trailing fragment is
    // ignored, as is a record with a bad position or id.
    while (r.remaining() >= 6) {
      const uint8_t position = r.u8();
      const int32_t worker = r.i32();
      const uint8_t code = r.u8();
      if (position >= 1 && position <= 4 && worker >= 0)
        SetWork(position, worker, code);
    }
    return;
  case 6:
    // Drops the message number, leaving pairs of code and durability.
    FillStock(payload.substr(1));
    return;
  case 7: {
    const int32_t worker = r.i32();
    const uint8_t position = r.u8(), code = r.u8();
    if (!r.ok() || worker < 0 || position < 1 || position > 4)
      return;
    SetWork(position, worker, code);
    // Only the captain and the worker himself get a time bar for the position.
    if ((IsCaptain() || worker == Tzu_Role::OwnId()) && Rav_BuildStock)
      Rav_BuildStock->StartTimeBar(position);
    return;
  }
  case 8: {
    const int32_t worker = r.i32();
    const uint8_t position = r.u8();
    if (!r.ok() || worker < 0 || position < 1 || position > 4)
      return;
    if (Rav_BuildStock)
      Rav_BuildStock->FreeTimeBar(position);
    // When the worker is this player he leaves the yard, and LeaveShort clears all positions; for
    // someone else only the one position is cleared.
    if (worker == Tzu_Role::OwnId())
      LeaveShort();
    else
      ClearWork(position);
    return;
  }
  case 9: {
    const int32_t worker = r.i32();
    const uint8_t position = r.u8(), durability = r.u8();
    if (!r.ok() || worker < 0 || position < 1 || position > 4)
      return;
    // Copied now because both LeaveShort and ClearWork erase the work entry.
    const uint16_t code = Work[position].Code;
    if (Rav_BuildStock)
      Rav_BuildStock->FreeTimeBar(position);
    // A hired worker pays with his materials and leaves; the finished part is stored on the
    // clients that stay in the yard.
    if (worker != CaptainId && worker == Tzu_Role::OwnId()) {
      RemovePartMaterials(code);
      LeaveShort();
      return;
    }
    // Reads the work entry, so it has to run before ClearWork.
    StoreMadePart(position, durability);
    // The materials leave the bags of the one who supplied them: a hired
    // worker's are taken on his own client.
    if (worker == Tzu_Role::OwnId())
      RemovePartMaterials(code);
    ClearWork(position);
    return;
  }
  case 10: {
    const uint32_t refund = r.u32();
    const uint8_t slot = r.u8(), code = r.u8(), durability = r.u8();
    if (r.ok())
      DiscardDone(refund, slot, code, durability);
    return;
  }
  case 11: {
    const uint8_t slot = r.u8(), code = r.u8(), durability = r.u8();
    if (r.ok())
      InstallDone(slot, code, durability);
    return;
  }
  case 12:
    // The captain stays in the yard on this message; the other players leave.
    if (!IsCaptain())
      FreeAll();
    return;
  case 13: {
    const uint8_t result = r.u8();
    // The note uses ShipName, so it comes before FreeAll destroys this object.
    SystemNote(result == 1 ? "恭喜你建造「" + ShipName + "」号，大功告成"
                           : "建造「" + ShipName + "」号，尚未完成，加油！");
    FreeAll();
    return;
  }
  case 40: {
    const uint8_t slot = r.u8(), result = r.u8();
    if (!r.ok() || slot < 1 || slot > kBuildSlots)
      return;
    // Answers request 20 from MouseUp. On success the slot is emptied but keeps Kind and Used, so
    // it can take another part, and the copy in Held goes to the stock.
    if (result == 1) {
      TRav_BuildPart &s = Slots[slot];
      s.Code = 0;
      s.Durability = 0;
      s.Name.clear();
      s.Picture.clear();
      s.Count = 0;
      ReturnHeldToStock();
    } else if (result == 2) {
      SystemNote("仓库已满");
      // The part stays in its slot: it is no longer on its way to the
      // stock, so a later installation does not put it there twice.
      Holding = false;
    }
    return;
  }
  default:
    return;
  }
}

void TRav_BuildShip::InstallDone(uint8_t slot, uint8_t code, uint8_t durability) {
  if (slot < 1 || slot > kBuildSlots || slot == 13)
    return;
  int32_t page = 0, entry = 0;
  // The new part leaves the stock before the replaced one returns, so the returning part can use
  // the freed place.
  if (FindStockEntry(code, durability, page, entry))
    RemoveStockEntry(page, entry);
  if (Holding)
    ReturnHeldToStock();
  TRav_BuildPart &s = Slots[slot];
  // Only the part's own fields change; the slot's Kind and Used stay as FillSlots left them.
  s.Code = code;
  s.Durability = durability;
  s.Name = PartName(code);
  s.Picture = PartPictureName(code);
  s.Count = 1;
  ShowInstalledSlot(slot);
  // RequestInstall leaves the selection standing after it sends, so it is ended here.
  Selection = 0;
}

void TRav_BuildShip::ShowInstalledSlot(int32_t slot) {
  if (slot <= 12) {
    LoadPicture(SlotPictures[static_cast<std::size_t>(slot)], Slots[slot].Picture);
    return;
  }
  if (slot <= 27) {
    // Five of slots 13 to 27 are visible. With MiddleFirst 13, slot 16 only reloads square 4, slot
    // 20 scrolls the row to start at 20, and slot 25 scrolls it to 23, the last start that fills
    // all five squares.
    if (slot < MiddleFirst || (slot < 24 && slot > MiddleFirst + 4))
      ShowMiddleRow(static_cast<uint8_t>(slot));
    else if (slot <= MiddleFirst + 4)
      LoadPicture(MiddlePictures[static_cast<std::size_t>(slot - MiddleFirst + 1)], Slots[slot].Picture);
    else
      ShowMiddleRow(23);
    return;
  }
  // The same for the lower row of four: with LowerFirst 28, slot 35 starts the row at 35, while
  // slot 41 starts it at 39 so that 39 to 42 are shown.
  if (slot < LowerFirst || (slot < 40 && slot > LowerFirst + 3))
    ShowLowerRow(static_cast<uint8_t>(slot));
  else if (slot <= LowerFirst + 3)
    LoadPicture(LowerPictures[static_cast<std::size_t>(slot - LowerFirst + 1)], Slots[slot].Picture);
  else
    ShowLowerRow(39);
}

void TRav_BuildShip::DiscardDone(uint32_t refund, uint8_t slot, uint8_t code, uint8_t durability) {
  if (IsCaptain() && zu_Role) {
    // Added in 64 bits so the sum cannot wrap. A refund that would bring the money to 6000000 or
    // more is not credited: 5999000 + 1000 leaves 5999000.
    const uint64_t sum = static_cast<uint64_t>(zu_Role->Money) + refund;
    if (sum < 6000000)
      zu_Role->Money = static_cast<uint32_t>(sum);
  }
  // Slot 0 means the part came from the stock, as MouseUp sends it; a real slot is emptied in
  // place.
  if (slot != 0) {
    if (slot > kBuildSlots || slot == 13)
      return;
    TRav_BuildPart &s = Slots[slot];
    s.Code = 0;
    s.Durability = 0;
    s.Name.clear();
    s.Picture.clear();
    s.Count = 0;
  } else {
    int32_t page = 0, entry = 0;
    if (FindStockEntry(code, durability, page, entry))
      RemoveStockEntry(page, entry);
  }
  SystemNote("船长已成功丢弃" + PartName(code));
}

// ---- stock ----

void TRav_BuildShip::RecomputeRoom() {
  int32_t filled = 0;
  for (int32_t p = 1; p <= kStockPages; ++p)
    for (int32_t e = 1; e <= kStockEntries; ++e)
      if (Stock[p][e].Code != 0)
        ++filled;
  // The limit is for the whole stock: as many parts as one page can hold, spread over several
  // pages, already leave no room. OpenPartMaking refuses new work then.
  Room = filled < kStockEntries;
}

void TRav_BuildShip::FillStock(const std::string &entries) {
  std::vector<std::pair<uint8_t, uint8_t>> list;
  // The server sends at most 50 entries; more are not taken.
  for (std::size_t at = 0; at + 1 < entries.size() && list.size() < static_cast<std::size_t>(kStockEntries); at += 2)
    list.emplace_back(static_cast<uint8_t>(entries[at]), static_cast<uint8_t>(entries[at + 1]));
  list = SortStockEntries(std::move(list));
  for (int32_t p = 1; p <= kStockPages; ++p)
    for (int32_t e = 1; e <= kStockEntries; ++e)
      Stock[p][e] = TRav_BuildPart{};
  // Pages follow the order in which categories (code / 10) appear, not the category number: codes
  // 12, 17 and 31 give page 1 with two entries and page 2 with one.
  int32_t page = 0, entry = 0, category = -1;
  for (const auto &[code, durability] : list) {
    if (page == 0 || code / 10 != category) {
      ++page;
      entry = 1;
      if (page > kStockPages)
        break;
      CurrentEntry[page] = 1;
      category = code / 10;
    } else {
      ++entry;
    }
    if (entry > kStockEntries)
      continue;
    Stock[page][entry] = PartOf(code, durability);
  }
  RecomputeRoom();
  for (int32_t n = 1; n <= 7; ++n)
    LoadPicture(PagePictures[static_cast<std::size_t>(n)], Stock[n][1].Picture);
  FirstPage = 1;
}

// Empty places have code 0 and are never matched; page and entry stay unchanged when nothing is
// found. Of several equal entries the first is taken.
bool TRav_BuildShip::FindStockEntry(uint16_t code, uint8_t durability, int32_t &page, int32_t &entry) const {
  for (int32_t p = 1; p <= kStockPages; ++p)
    for (int32_t e = 1; e <= kStockEntries; ++e)
      if (Stock[p][e].Code != 0 && Stock[p][e].Code == code && Stock[p][e].Durability == durability) {
        page = p;
        entry = e;
        return true;
      }
  return false;
}

void TRav_BuildShip::RemoveStockEntry(int32_t page, int32_t entry) {
  if (page < 1 || page > kStockPages || entry < 1 || entry > kStockEntries)
    return;
  CurrentEntry[page] = static_cast<uint8_t>(entry);
  // A full page loses its entry as any other does.
  auto &entries = Stock[page];
  // The remaining entries close up without a gap. Other methods rely on this, since they take a
  // page with an empty first entry as an empty page and read its category from that entry.
  std::vector<TRav_BuildPart> kept;
  for (int32_t e = 1; e <= kStockEntries; ++e)
    if (entries[e].Code != 0 && e != entry)
      kept.push_back(entries[e]);
  for (int32_t e = 1; e <= kStockEntries; ++e)
    entries[e] = e <= static_cast<int32_t>(kept.size()) ? kept[static_cast<std::size_t>(e - 1)] : TRav_BuildPart{};
  // Tab and page differ by the scroll position: with FirstPage 3, tab 2 is page 4.
  if (kept.empty() && SelectedPage != 0 && FirstPage + SelectedPage - 1 == page)
    SelectedPage = 0;
  // Shows the entry before the removed one: removing entry 3 shows 2, and removing entry 1 stays
  // at 1.
  if (CurrentEntry[page] > 1)
    --CurrentEntry[page];
  if (Rav_BuildStock)
    Rav_BuildStock->ShownEntry = CurrentEntry[page];
  RecomputeRoom();
  ShowPages(FirstPage);
}

// Scrolls just far enough to show the page and selects its tab: from FirstPage 1, page 9 moves
// FirstPage to 3 and selects tab 7.
void TRav_BuildShip::ShowGainedEntry(int32_t page, int32_t entry) {
  CurrentEntry[page] = static_cast<uint8_t>(entry);
  if (page < FirstPage)
    FirstPage = static_cast<uint8_t>(page);
  if (page > FirstPage + 6)
    FirstPage = static_cast<uint8_t>(page - 6);
  SelectedPage = static_cast<uint8_t>(page - FirstPage + 1);
  if (Rav_BuildStock)
    Rav_BuildStock->ShownEntry = static_cast<uint8_t>(entry);
  RecomputeRoom();
  ShowPages(FirstPage);
}

void TRav_BuildShip::ReturnHeldToStock() {
  // Cleared first, so a later installation does not return the same part again.
  Holding = false;
  for (int32_t p = 1; p <= kStockPages; ++p) {
    int32_t empty = 0;
    // The part joins a page of its own category that has space, judged by the page's first entry:
    // a held 34 fits a page starting with 31. Only when none is found does it open a new page.
    if (Stock[p][1].Code == 0 || Stock[p][1].Code / 10 != Held.Code / 10 || !PageHasEmpty(Stock[p], empty))
      continue;
    Stock[p][empty] = Held;
    // With a second entry there is something to step through, so the arrows appear.
    if (empty >= 2 && Rav_BuildStock) {
      if (Rav_BuildStock->PreviousEntryButton)
        Rav_BuildStock->PreviousEntryButton->SetVisible(true);
      if (Rav_BuildStock->NextEntryButton)
        Rav_BuildStock->NextEntryButton->SetVisible(true);
    }
    ShowGainedEntry(p, empty);
    return;
  }
  StoreHeldInNewPage();
}

void TRav_BuildShip::StoreHeldInNewPage() {
  for (int32_t p = 1; p <= kStockPages; ++p) {
    if (Stock[p][1].Code != 0)
      continue;
    Stock[p][1] = Held;
    ShowGainedEntry(p, 1);
    return;
  }
}

void TRav_BuildShip::StoreMadePart(int32_t position, uint8_t durability) {
  const TRav_BuildPart &w = Work[position];
  // The work entry's Kind is its position, so the part is built anew to carry the slot kind
  // RequestInstall compares later.
  TRav_BuildPart part = PartOf(w.Code, durability);
  part.Name = w.Name;
  part.Picture = w.Picture;
  // Every page is searched: a full page of another category does not end
  // the search, and a full page of the category is passed over.
  for (int32_t p = 1; p <= kStockPages; ++p) {
    int32_t empty = 0;
    if (Stock[p][1].Code != 0 && Stock[p][1].Code / 10 == w.Code / 10 && PageHasEmpty(Stock[p], empty)) {
      Stock[p][empty] = part;
      ShowGainedEntry(p, empty);
      return;
    }
  }
  for (int32_t p = 1; p <= kStockPages; ++p)
    if (Stock[p][1].Code == 0) {
      Stock[p][1] = part;
      ShowGainedEntry(p, 1);
      return;
    }
}

// Copies the part and leaves the slot filled until the server answers with message 11 or 40.
void TRav_BuildShip::HoldPart(int32_t slot) {
  Held = Slots[slot];
  Holding = true;
}

// ---- mouse ----

void TRav_BuildShip::MouseDown(int32_t x, int32_t y) {
  const int32_t w = WorkAt(x, y);
  // Only an empty work position opens the making window; a press on a busy one goes on to the tab
  // and slot tests.
  if (w >= 1 && Work[w].Code == 0) {
    if (IsCaptain())
      OpenPartMaking();
    else
      SystemNote("你不是船长，无法使用");
    return;
  }
  PressShipArea(x, y);
}

void TRav_BuildShip::MouseMove(int32_t, int32_t) {}

void TRav_BuildShip::OpenPartMaking() {
  // A finished part needs a place in the stock, so a full stock stops the work before it starts.
  if (!Room) {
    SystemNote("仓库已满，无法建造");
    return;
  }
  if (Rav_DoShipItem)
    return;
  // While this is set, MouseUp returns at once and sends nothing for the yard beneath the making
  // window.
  Making = true;
  Rav_DoShipItem = new TRav_DoShipItem();
  formkit::Register(Rav_DoShipItem);
  Rav_DoShipItem->Open();
}

void TRav_BuildShip::PressShipArea(int32_t x, int32_t y) {
  const int32_t tab = PageAt(x, y);
  if (tab >= 1) {
    const int32_t page = FirstPage + tab - 1;
    if (page <= kStockPages && Stock[page][std::clamp<int32_t>(CurrentEntry[page], 1, kStockEntries)].Code != 0) {
      if (!IsCaptain()) {
        SystemNote("你不是船长，无法使用");
        return;
      }
      // A selection of 1 to 7 is a stock tab, and 100 plus a rectangle number is a ship slot:
      // rectangle 14 gives 114.
      Selection = tab;
      if (tab != SelectedPage && Rav_BuildStock) {
        if (Rav_BuildStock->PreviousEntryButton)
          Rav_BuildStock->PreviousEntryButton->SetVisible(true);
        if (Rav_BuildStock->NextEntryButton)
          Rav_BuildStock->NextEntryButton->SetVisible(true);
        Rav_BuildStock->ShownEntry = CurrentEntry[page];
      }
      SelectedPage = static_cast<uint8_t>(tab);
      return;
    }
  }
  const int32_t r = SlotRectAt(x, y);
  // These rectangles never start a move, though MouseUp accepts 13 as a target once the middle row
  // is scrolled.
  if (r < 1 || r == 7 || r == 8 || r == 13)
    return;
  if (!IsCaptain()) {
    SystemNote("你不是船长，无法使用");
    return;
  }
  const int32_t slot = SlotOfRect(r);
  if (slot >= 1 && slot <= kBuildSlots && Slots[slot].Code != 0)
    Selection = 100 + r;
}

void TRav_BuildShip::MouseUp(int32_t x, int32_t y) {
  if (Making || Selection == 0 || !IsCaptain())
    return;
  // With MiddleFirst 13, selection 115 is rectangle 15 and thus slot 15; a stock selection gives
  // 0.
  const int32_t s = Selection >= 101 ? SlotOfRect(Selection - 100) : 0;
  if (PageAt(x, y) >= 1 && Selection >= 101) {
    // The part is copied before request 20 goes out, because the answer, message 40, puts Held
    // into the stock.
    HoldPart(s);
    SendShip(20, U8(ShipNumber) + U8(s));
    Selection = 0;
    return;
  }
  const int32_t r = SlotRectAt(x, y);
  if (r >= 1 && r != 7 && r != 8 && Selection >= 1 && Selection <= 9) {
    // Unscrolled, rectangle 13 is the captain's cabin, which takes no part.
    if (r == 13 && MiddleFirst == 13) {
      Selection = 0;
      return;
    }
    const int32_t slot = SlotOfRect(r);
    if (slot >= 1 && slot <= kBuildSlots && Slots[slot].Used)
      RequestInstall(FirstPage + Selection - 1, slot);
    else
      Selection = 0;
    return;
  }
  // Request 5 names slot 0 for a stock part and the real slot otherwise; the removal itself waits
  // for message 10.
  if (InDiscardArea(x, y)) {
    if (Selection >= 1 && Selection <= 9) {
      const int32_t page = FirstPage + Selection - 1;
      if (page <= kStockPages) {
        const TRav_BuildPart &e = Stock[page][std::clamp<int32_t>(CurrentEntry[page], 1, kStockEntries)];
        SendShip(5, U8(ShipNumber) + U8(0) + U8(e.Code) + U8(e.Durability));
      }
    } else if (Selection >= 101 && s >= 1) {
      SendShip(5, U8(ShipNumber) + U8(s) + U8(Slots[s].Code) + U8(Slots[s].Durability));
    }
  }
  Selection = 0;
}

// Sends request 6 if the shown entry's kind matches the slot's. The stock and the slot stay as
// they are until message 11 reaches InstallDone.
void TRav_BuildShip::RequestInstall(int32_t page, int32_t slot) {
  if (page < 1 || page > kStockPages) {
    Selection = 0;
    return;
  }
  const TRav_BuildPart &e = Stock[page][std::clamp<int32_t>(CurrentEntry[page], 1, kStockEntries)];
  if (e.Kind != Slots[slot].Kind) {
    SystemNote("装错位置");
    Selection = 0;
    return;
  }
  // The part already in the slot is kept in Held, since InstallDone overwrites the slot and then
  // has to return the old part to the stock.
  if (Slots[slot].Code != 0)
    HoldPart(slot);
  SendShip(6, U8(ShipNumber) + U8(slot) + U8(e.Code) + U8(e.Durability));
}

// ---- leaving ----

void TRav_BuildShip::ClearModel() {
  for (int32_t p = 1; p <= 4; ++p)
    ClearWork(p);
  for (int32_t s = 1; s <= kBuildSlots; ++s)
    Slots[s] = TRav_BuildPart{};
  for (int32_t p = 1; p <= kStockPages; ++p) {
    for (int32_t e = 1; e <= kStockEntries; ++e)
      Stock[p][e] = TRav_BuildPart{};
    CurrentEntry[p] = 0;
  }
  CaptainWork = 0;
  Selection = 0;
  SelectedPage = 0;
  Holding = false;
  MiddleFirst = 13;
  LowerFirst = 28;
  FirstPage = 1;
  // Runs after the stock is emptied, so Room becomes true again.
  RecomputeRoom();
}

namespace {
// Undoes what EnterScene set up: closes the stock window, restores the scene kind and shows the
// control bar and side windows again.
void BackToHarbour() {
  TRav_BuildStock::Close();
  if (ScenePicture)
    ScenePicture->SetSize(800, 600);
  if (zu_SceneCtrl)
    zu_SceneCtrl->Kind = skScene20;
  if (zu_ControlForm)
    zu_ControlForm->SetVisible(true);
  QueueHudWindows(true);
}
} // namespace

// The object, its part table and the ship and captain numbers remain, so the yard can be entered
// again with message 4.
void TRav_BuildShip::LeaveShort() {
  ClearModel();
  BackToHarbour();
}

void TRav_BuildShip::FreeAll() {
  TRav_DoShipItem::Close();
  BackToHarbour();
  // Destroys the object this method runs on, so it has to be the last step, and callers must
  // return without touching a member.
  Rav_BuildShip.reset();
}

} // namespace zu
