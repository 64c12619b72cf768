// The attribute upgrade of an ancient weapon.
#include "features/services/tvex_weappoweradd.h"

#include <array>

#include "base/chat_out.h"
#include "base/le.h"
#include "gui/gui_canvas.h"
#include "gui/trav_grid.h"
#include "gui/tzu_button.h"
#include "gui/tzu_menuhandler.h"
#include "net/zu_msgsender.h"
#include "shell/zu_stage.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

Tvex_WeapPowerAdd *vex_WeapPowerAdd = nullptr;

namespace {

// The six families of five ancient weapons; the place in the family picks
// the element map.
constexpr std::array<uint16_t, 6> kAncientFamilies = {11180, 12181, 13105, 14095, 15119, 18120};
constexpr std::array<int32_t, 5> kElementMaps = {9607, 9608, 9606, 9610, 9609};

int32_t OwnMapNumber() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own ? own->Scene : 0;
}

TRav_Grid *MakeWeaponSlot(Tvex_WeapPowerAdd *owner, int32_t x, const char *caption) {
  auto *g = new TRav_Grid(owner);
  g->SetBounds(x, 322, 38, 38);
  g->Build(1, 1, 2, 0);
  g->Caption = caption;
  g->NoSwap = true;
  return g;
}

} // namespace

int32_t Tvex_WeapPowerAdd::ElementMapOf(uint16_t itemId) {
  for (uint16_t first : kAncientFamilies)
    if (itemId >= first && itemId < first + kElementMaps.size())
      return kElementMaps[static_cast<std::size_t>(itemId - first)];
  return 0;
}

bool Tvex_WeapPowerAdd::IsRegisteredWeapon(uint16_t itemId, uint16_t value) {
  if (!zu_StageCtrl)
    return false;
  for (const auto &record : zu_StageCtrl->ancientWeaponList)
    if (GetU16LE(&record[0]) == value && GetU16LE(&record[6]) == itemId)
      return true;
  return false;
}

Tvex_WeapPowerAdd::Tvex_WeapPowerAdd() {
  SetBounds(277, 24, 483, 363);
  Picture = GuiCanvas().PictureIndex("psn001");
  Visible = true;
  Enabled = true;
  auto button = [this](int32_t x, const char *picture) {
    auto *b = new Tzu_Button(this);
    b->Picture = GuiCanvas().PictureIndex(picture);
    b->SetBounds(x, 385, 70, 30);
    b->Visible = b->Enabled = true;
    return b;
  };
  ConfirmButton = button(100, "famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = button(200, "advskl01");
  CancelButton->OnClick = [this] { CloseAndFree(); };
  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(64, 131, 272, 50);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(0, 0, 0, 0);
  BagGrid->Caption = "WeaponBag";
  BagGrid->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return AcceptBack(id);
  };
  WeaponSlot = MakeWeaponSlot(this, 110, "AncientWeapon");
  WeaponSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                   const std::string &) { return AcceptWeapon(id, value, quality); };
  CrystalSlot = MakeWeaponSlot(this, 204, "AttributeCrystal");
  CrystalSlot->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                    const std::string &) { return AcceptCrystal(id, value, quality); };
}

Tvex_WeapPowerAdd::~Tvex_WeapPowerAdd() {
  if (vex_WeapPowerAdd == this)
    vex_WeapPowerAdd = nullptr;
}

void Tvex_WeapPowerAdd::Open() {
  FillBagView();
  SetVisible(true);
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void Tvex_WeapPowerAdd::CloseAndFree() {
  if (vex_WeapPowerAdd == this)
    vex_WeapPowerAdd = nullptr;
  if (!zu_MenuHandler) {
    delete this;
    return;
  }
  if (zu_MenuHandler->ModalForm == this)
    zu_MenuHandler->SetModal(false, this);
  zu_MenuHandler->UnregisterForm(this);
  SetVisible(false);
  // The close comes from the window's own buttons.
  zu_MenuHandler->QueueFree(this);
}

void Tvex_WeapPowerAdd::FillBagView() {
  for (auto &page : BagGrid->PageCells)
    page.clear();
  if (!zu_Role || BagGrid->PageCount() < 4)
    return;
  const int32_t map = OwnMapNumber();
  for (int32_t i = 0; i < zu_Role->UsedCount[1]; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[1][i];
    const int32_t element = ElementMapOf(e.ItemId);
    if (element != 0 && element == map)
      BagGrid->AppendItemToPage(1, e.ItemId, e.Value, e.Extra, 1);
  }
  for (int32_t i = 0; i < zu_Role->UsedCount[4]; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[4][i];
    if (IsAttributeCrystal(e.ItemId))
      BagGrid->AppendItemToPage(4, e.ItemId, e.Value, e.Extra, 1);
  }
}

bool Tvex_WeapPowerAdd::AcceptWeapon(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (BagGrid->CurrentPage() != 0 || ElementMapOf(itemId) == 0) {
    SystemNote("请挑选上古武器");
    return false;
  }
  if (!IsRegisteredWeapon(itemId, value))
    return false;
  Choice.weaponId = itemId;
  Choice.weaponValue = value;
  Choice.weaponQuality = quality;
  return true;
}

bool Tvex_WeapPowerAdd::AcceptCrystal(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!IsAttributeCrystal(itemId)) {
    SystemNote("请放入属性水晶");
    return false;
  }
  Choice.crystalId = itemId;
  Choice.crystalValue = value;
  Choice.crystalQuality = quality;
  return true;
}

bool Tvex_WeapPowerAdd::AcceptBack(uint16_t itemId) {
  auto empty = [](TRav_Grid *slot) {
    if (TGridCell *c = slot->Cell(0, 0))
      *c = TGridCell{};
  };
  if (ElementMapOf(itemId) != 0) {
    Choice.weaponId = Choice.weaponValue = 0;
    Choice.weaponQuality = 0;
    empty(WeaponSlot);
  } else if (IsAttributeCrystal(itemId)) {
    Choice.crystalId = Choice.crystalValue = 0;
    Choice.crystalQuality = 0;
    empty(CrystalSlot);
  }
  return true;
}

void Tvex_WeapPowerAdd::Confirm() {
  if (Choice.weaponId != 0 && Choice.crystalId != 0 && zu_MsgSender) {
    std::string r{static_cast<char>(49), static_cast<char>(114)};
    PutU16LE(r, Choice.weaponValue);
    PutU16LE(r, Choice.crystalId);
    zu_MsgSender->SendRawRequest(r);
  }
  CloseAndFree();
}

void Tvex_WeapPowerAdd::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  for (TRav_Grid *g : {BagGrid, WeaponSlot, CrystalSlot})
    g->Paint();
  canvas.DrawText(kFontLarge, Left + 132, Top + 58, 0, 0xFE04, 0, 180, 18, "属性升级", true);
  canvas.DrawText(kFontSmall, Left + 115, Top + 302, 0, 0x001F, 0, 180, 18, "上古武器", true);
  canvas.DrawText(kFontSmall, Left + 200, Top + 302, 0, 0x07E0, 0, 180, 18, "属性水晶", true);
}

void Tvex_WeapPowerAdd::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenWeapPowerAdd() {
  if (vex_WeapPowerAdd)
    return;
  vex_WeapPowerAdd = new Tvex_WeapPowerAdd();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(vex_WeapPowerAdd);
  vex_WeapPowerAdd->Open();
}

} // namespace zu
