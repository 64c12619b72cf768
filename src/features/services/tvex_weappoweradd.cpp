/*
 * Lets the player pair an ancient weapon with an attribute crystal and queues the upgrade request.
 * FillBagView copies the fitting items from the role's bags into the grid; the drop handlers then
 * check an item and note it in Choice, which is what Confirm reads. AncientWeaponMap serves twice,
 * telling whether an id is an ancient weapon at all and on which map it may be listed. The window
 * is made anew for each opening and freed on closing, with vex_WeapPowerAdd as the guard against a
 * second one.
 */
#include "features/services/tvex_weappoweradd.h"

#include <algorithm>
#include <array>

#include "base/le.h"
#include "data/session/stage_session.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_WeapPowerAdd *vex_WeapPowerAdd = nullptr;

namespace {

using namespace formkit;

// The first item id of each family of five ancient weapons; the place in
// the family picks the element map.
constexpr std::array<uint16_t, 6> kAncientWeaponFamilies = {11180, 12181, 13105, 14095, 15119, 18120};
// In the order of the ids within a family. No entry may be 0, since 0 is AncientWeaponMap's answer
// for an item of no family.
constexpr std::array<int32_t, 5> kAncientWeaponMaps = {9607, 9608, 9606, 9610, 9609};

void WeapPowerNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Whether the server registered this weapon (its value and id) among the
// forty ancient weapons.
bool WeapPowerRegistered(uint16_t itemId, uint16_t value) {
  // Without a session nothing counts as registered. In a record the value sits in bytes 0 and 1
  // and the item id in bytes 6 and 7, both little-endian.
  if (!StageSession())
    return false;
  for (const auto &record : StageSession()->ancientWeaponList) {
    const uint16_t v = GetU16LE(record.data());
    const uint16_t id = GetU16LE(record.data() + 6);
    if (v == value && id == itemId)
      return true;
  }
  return false;
}

} // namespace

// A family covers five ids from its first: 12183 lies 2 past 12181 and gives 9606, while 12186 is
// outside and gives 0.
int32_t AncientWeaponMap(uint16_t itemId) {
  for (uint16_t first : kAncientWeaponFamilies)
    if (itemId >= first && itemId < first + kAncientWeaponMaps.size())
      return kAncientWeaponMaps[static_cast<std::size_t>(itemId - first)];
  return 0;
}

Tvex_WeapPowerAdd::Tvex_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  Visible = true;
  Picture = GuiCanvas().PictureIndex("psn001");
  ConfirmButton = MakeButton<Tzu_Button>(this, 100, 385, 70, 30, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 200, 385, 70, 30, "advskl01");
  CancelButton->OnClick = [this] { CloseAndFree(); };
  ConfirmButton->Visible = ConfirmButton->Enabled = CancelButton->Visible = CancelButton->Enabled = true;
  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(64, 131, 272, 50);
  BagGrid->Build(0, 0, 0, 0);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Visible = BagGrid->Enabled = true;
  WeaponSlot = TRav_Grid::MakeCell(this, 110, 322);
  CrystalSlot = TRav_Grid::MakeCell(this, 204, 322);
  // These handlers answer whether a drop is taken and also fill or clear Choice, so Choice follows
  // the slots only through them.
  BagGrid->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return AcceptBack(id);
  };
  WeaponSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                   const std::string &) { return AcceptWeapon(id, value, quality); };
  CrystalSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                    const std::string &) { return AcceptCrystal(id, value, quality); };
}

Tvex_WeapPowerAdd::~Tvex_WeapPowerAdd() {
  // Only a pointer that still names this window is cleared; the destruction of another instance
  // leaves it alone.
  if (vex_WeapPowerAdd == this)
    vex_WeapPowerAdd = nullptr;
}

void Tvex_WeapPowerAdd::Open() {
  FillBagView();
  Focus(this);
  Modal(true, this);
}

void Tvex_WeapPowerAdd::CloseAndFree() { formkit::CloseAndFreeWindow(this, vex_WeapPowerAdd); }

// Rebuilds the view from nothing, so it may be called again. It needs four pages because it
// indexes up to PageCells[3]; without a role the pages are left empty.
void Tvex_WeapPowerAdd::FillBagView() {
  if (BagGrid->PageCells.size() < 4)
    return;
  for (auto &page : BagGrid->PageCells)
    page.clear();
  if (!zu_Role)
    return;
  // The clamp keeps the loops below within kBagEntries. Pages are sized by the whole count, the
  // most that the filters can let through.
  const int32_t weapons = std::clamp<int32_t>(zu_Role->UsedCount[1], 0, kBagEntries);
  const int32_t crystals = std::clamp<int32_t>(zu_Role->UsedCount[4], 0, kBagEntries);
  BagGrid->PageCells[0].resize(static_cast<std::size_t>(weapons));
  BagGrid->PageCells[1].resize(1);
  BagGrid->PageCells[2].resize(1);
  BagGrid->PageCells[3].resize(static_cast<std::size_t>(crystals));
  const int32_t map = OwnSceneNumber();
  for (int32_t i = 0; i < weapons; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[1][i];
    // Both tests are needed: other items have map 0, so a scene number of 0 would let them all in.
    // PutItemInPage counts pages from 1, PageCells from 0.
    if (IsAncientWeapon(e.ItemId) && AncientWeaponMap(e.ItemId) == map)
      BagGrid->PutItemInPage(1, e.ItemId, e.Value, e.Extra, e.State);
  }
  for (int32_t i = 0; i < crystals; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[4][i];
    if (IsAttributeCrystal(e.ItemId))
      BagGrid->PutItemInPage(4, e.ItemId, e.Value, e.Extra, e.State);
  }
}

// Does not ask for the map again, since FillBagView lists only weapons of the own one. Choice is
// written after the last check, so a refused drop leaves the earlier choice standing.
bool Tvex_WeapPowerAdd::AcceptWeapon(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (BagGrid->CurrentPage() != 0 || !IsAncientWeapon(itemId)) {
    WeapPowerNote("请挑选上古武器");
    return false;
  }
  // A weapon the server did not register is refused without a word.
  if (!WeapPowerRegistered(itemId, value))
    return false;
  Choice.WeaponId = itemId;
  Choice.WeaponValue = value;
  Choice.WeaponQuality = quality;
  return true;
}

bool Tvex_WeapPowerAdd::AcceptCrystal(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!IsAttributeCrystal(itemId)) {
    WeapPowerNote("请放入属性水晶");
    return false;
  }
  Choice.CrystalId = itemId;
  Choice.CrystalValue = value;
  Choice.CrystalQuality = quality;
  return true;
}

// The item id alone tells which slot is being emptied. Zeroing the id in Choice is what stops
// Confirm from sending.
bool Tvex_WeapPowerAdd::AcceptBack(uint16_t itemId) {
  if (IsAncientWeapon(itemId)) {
    Choice.WeaponId = Choice.WeaponValue = 0;
    Choice.WeaponQuality = 0;
    if (WeaponSlot)
      WeaponSlot->EmptyCells();
  } else if (IsAttributeCrystal(itemId)) {
    Choice.CrystalId = Choice.CrystalValue = 0;
    Choice.CrystalQuality = 0;
    if (CrystalSlot)
      CrystalSlot->EmptyCells();
  }
  return true;
}

// The request is 49, 114 and two little-endian 16-bit numbers. The ids, not the values, show
// whether a slot is filled. Closing comes last because the window must not be touched once it is
// freed.
void Tvex_WeapPowerAdd::Confirm() {
  if (Choice.WeaponId != 0 && Choice.CrystalId != 0) {
    // The weapon goes by its value (which names it among the registered
    // ones), the crystal by its item id.
    std::string r = Bytes({49, 114});
    PutU16LE(r, Choice.WeaponValue);
    PutU16LE(r, Choice.CrystalId);
    Queue(r);
  }
  CloseAndFree();
}

void Tvex_WeapPowerAdd::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  // Painted before the window picture, which therefore lands over the grid, with the captions on
  // top.
  BagGrid->Paint();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", true);
  canvas.DrawText(kFontSmall, Left + 115, Top + 302, 0, 0x001F, 0, 180, 18, "上古武器", true);
  canvas.DrawText(kFontSmall, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 18, "属性水晶", true);
}

void Tvex_WeapPowerAdd::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// While a window is open the call does nothing, so the items already chosen in it are kept.
void OpenWeapPowerAdd() {
  if (vex_WeapPowerAdd)
    return;
  vex_WeapPowerAdd = new Tvex_WeapPowerAdd();
  Register(vex_WeapPowerAdd);
  vex_WeapPowerAdd->Open();
}

} // namespace zu
