/*
 * Drives the window that sets stones into equipment and strengthens stones; the mode picks layout,
 * drop filters and request. Dropped items pass AcceptFirstCell or AcceptSecondCell before they
 * land in the two single-cell grids, and AcceptBackInList on the way back. Confirm reads those
 * cells and sends the request; modes 1 to 3 then close the window, while mode 4 stays open for
 * StrengthenResult. In mode 4 the first cell's filter also sets SuitStone and MaxLevel, from which
 * the pips and level texts are drawn.
 */
#include "items/windows/thob_inlay.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

THob_Inlay *Hob_Inlay = nullptr;

namespace {

constexpr uint16_t kTitleColour = 0xFE04;
constexpr int32_t kMaxStoneLevel = 15;

constexpr char kNoEquipment[] = "未放入武器防具,或武器防具不符";
constexpr char kWrongMaterial[] = "请放入相对应之原料";
constexpr char kNeedStone[] = "请放入强化石";

const char *const kAttributeNames[6] = {"", "攻加", "防加", "闪避加", "反击加", "爆击加"};

// Where the window's parts lie: index 0 mode 4, 1 the other modes.
struct TInlayLayout {
  int32_t left, top, width, height;
  const char *background;
  TPoint ok, cancel, list, equip, material, title;
};
const TInlayLayout kLayouts[2] = {
    {199, 24, 402, 500, "Suit001", {114, 410}, {219, 410}, {85, 110}, {127, 350}, {232, 350}, {153, 40}},
    {277, 24, 483, 363, "psn001", {100, 385}, {200, 385}, {64, 131}, {110, 322}, {204, 322}, {132, 58}},
};

// Positions count from 1. A missing table or a position out of range gives null, so callers pass
// search results straight in and test only the pointer.
const SuitStoneRecord *SuitStoneAt(int32_t position) {
  if (!zu_ItemTable || position < 1 || position > zu_ItemTable->suitStoneCount)
    return nullptr;
  return &zu_ItemTable->suitStones[static_cast<std::size_t>(position - 1)];
}

const SuitEntryRecord *SuitEntryAt(int32_t position) {
  if (!zu_ItemTable || position < 1 || position > zu_ItemTable->suitEntryCount)
    return nullptr;
  return &zu_ItemTable->suitEntries[static_cast<std::size_t>(position - 1)];
}

// A strengthening record: socket slot at 2, attribute kind at 3, maximum
// level at 4, the bonus of level k (1..15) at 5 + 4 (k - 1).
int32_t StoneBonus(const SuitStoneRecord &r, int32_t level) {
  // The level must be at least 1: level 1 reads offset 5, level 3 offset 13 and level 15 offset
  // 61.
  return r.i32(5 + 4 * static_cast<std::size_t>(level - 1));
}

const char *AttributeName(const SuitStoneRecord &r) {
  const uint8_t kind = r.u8(3);
  // A kind above 5 gives an empty name instead of reading past the array.
  return kind <= 5 ? kAttributeNames[kind] : "";
}

int32_t StoneMaxLevel(const SuitStoneRecord &r) { return std::min<int32_t>(r.u8(4), kMaxStoneLevel); }

TGridCell *OnlyCell(TRav_Grid *grid) { return grid ? grid->Cell(0, 0) : nullptr; }

bool CellEmpty(TRav_Grid *grid) {
  const TGridCell *c = OnlyCell(grid);
  return !c || c->itemId == 0;
}

void EmptyCell(TRav_Grid *grid) {
  if (TGridCell *c = OnlyCell(grid))
    *c = TGridCell{};
}

uint8_t KindOf(uint16_t id) { return ItemRecordOf(id).kind(); }

} // namespace

THob_Inlay::THob_Inlay(uint8_t mode) : Mode(mode) {
  const TInlayLayout &l = kLayouts[mode == 4 ? 0 : 1];
  SetBounds(l.left, l.top, l.width, l.height);
  Picture = GuiCanvas().PictureIndex(l.background);
  Visible = false;
  Enabled = true;

  OkButton = new Tzu_Button(this);
  OkButton->Picture = GuiCanvas().PictureIndex("famark24");
  OkButton->SetBounds(l.ok.X, l.ok.Y, 70, 30);
  OkButton->Visible = OkButton->Enabled = true;
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tzu_Button(this);
  CancelButton->Picture = GuiCanvas().PictureIndex("advskl01");
  CancelButton->SetBounds(l.cancel.X, l.cancel.Y, 70, 30);
  CancelButton->Visible = CancelButton->Enabled = true;
  CancelButton->OnClick = [] { CloseInlay(); };

  ItemList = new TRav_Grid(this);
  ItemList->SetBounds(l.list.X, l.list.Y, 232, 168);
  ItemList->SetBackgroundPicture("market03");
  ItemList->BuildForInlay(mode);
  EquipCell = new TRav_Grid(this);
  EquipCell->SetBounds(l.equip.X, l.equip.Y, 38, 38);
  EquipCell->Build(1, 1, 2, 0);
  MaterialCell = new TRav_Grid(this);
  MaterialCell->SetBounds(l.material.X, l.material.Y, 38, 38);
  MaterialCell->Build(1, 1, 2, 0);
  if (mode == 4) {
    EquipCell->SetBackgroundPicture("itmcell");
    MaterialCell->SetBackgroundPicture("itmcell");
    PipPicture = GuiCanvas().PictureIndex("Suit002");
  }
  // The grids ask the grid an item is dropped on; the item moves only when
  // its filter says yes.
  EquipCell->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t, uint8_t, uint16_t, const std::string &) {
    return AcceptFirstCell(id, value);
  };
  MaterialCell->OnDropQuery = [this](uint16_t id, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) {
    return AcceptSecondCell(id);
  };
  ItemList->OnDropQuery = [this](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t cell, const std::string &) {
    return AcceptBackInList(cell);
  };
}

THob_Inlay::~THob_Inlay() {
  // Open may already have stored a newer window when this one is freed; the check keeps that
  // pointer.
  if (Hob_Inlay == this)
    Hob_Inlay = nullptr;
}

THob_Inlay &THob_Inlay::Open(uint8_t mode) {
  // Closing the old window first leaves one reachable inlay at most, and its cells do not carry
  // over into another mode.
  CloseInlay();
  Hob_Inlay = new THob_Inlay(mode);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Hob_Inlay);
  Hob_Inlay->ShowModal();
  return *Hob_Inlay;
}

void THob_Inlay::ShowModal() {
  if (!zu_MenuHandler) {
    SetVisible(true);
    return;
  }
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void THob_Inlay::CloseInlay() {
  THob_Inlay *w = Hob_Inlay;
  if (!w)
    return;
  Hob_Inlay = nullptr;
  formkit::CloseAndQueueFree(w);
}

int32_t THob_Inlay::EquipLevel() const {
  const TGridCell *c = OnlyCell(EquipCell);
  if (!c || c->itemId == 0)
    return 0;
  // A stored value above the top level counts as the top level; with MaxLevel 0 the result is 0.
  return std::clamp<int32_t>(c->value, 0, std::min(MaxLevel, kMaxStoneLevel));
}

// Filter of the first cell, but not a pure test: in mode 4 it also loads the state that the pips
// and level texts are drawn from.
bool THob_Inlay::AcceptFirstCell(uint16_t id, uint16_t value) {
  switch (Mode) {
  case 1:
    if (ItemKindInBag4(KindOf(id)))
      return false;
    // The item is full when bits 12..15 and bits 5..8 are both non-zero: 0x1020 is refused, 0x1000
    // passes.
    if ((value >> 12) != 0 && ((value >> 5) & 15) != 0) {
      SystemNote("镶嵌格数已满");
      return false;
    }
    return true;
  case 2:
    return !ItemKindInBag3(KindOf(id));
  case 3: {
    int level = 0;
    // GemLevelOf answers through its result and through level; either one being non-zero lets the
    // item in.
    return GemLevelOf(id, level) != 0 || level != 0;
  }
  case 4: {
    if (SpecialItemClassOf(id) != 4)
      return false;
    SuitStone = FindSuitStone(id);
    const SuitStoneRecord *r = SuitStoneAt(SuitStone);
    if (!r) {
      // An item without a record is still taken, but MaxLevel 0 hides the pips and texts, and
      // Confirm refuses it.
      SuitStone = -1;
      MaxLevel = 0;
      return true;
    }
    MaxLevel = StoneMaxLevel(*r);
    // Centres a row of pips 21 pixels apart: width 402 and MaxLevel 10 give (402 - 210) / 2 = 96.
    PipsLeft = (Width - 21 * MaxLevel) / 2;
    // Comes last because it reads SuitStone and MaxLevel.
    UpdateLevelTexts(value);
    return true;
  }
  default:
    return false;
  }
}

bool THob_Inlay::AcceptSecondCell(uint16_t id) {
  switch (Mode) {
  case 1:
    return ItemKindInBag4(KindOf(id));
  case 2:
    return ItemKindInBag3(KindOf(id));
  case 3: {
    const TGridCell *equip = OnlyCell(EquipCell);
    // The key to the socket record is the first cell's value, not its item id.
    const SuitEntryRecord *sockets = equip && equip->itemId != 0 ? SuitEntryAt(FindSuitEntry(equip->value)) : nullptr;
    const SuitStoneRecord *stone = SuitStoneAt(FindSuitStone(id));
    if (!sockets || SpecialItemClassOf(id) != 4 || !stone) {
      SystemNote(kNoEquipment);
      return false;
    }
    const int32_t k = stone->u8(2);
    // Slot k must lie within the count at byte 5 and be free: slots 1, 2 and 3 are read at offsets
    // 10, 14 and 18, where non-zero means taken.
    if (k >= 1 && k <= 3 && (k > sockets->u8(5) || sockets->i32(6 + 4 * static_cast<std::size_t>(k)) != 0)) {
      SystemNote(kWrongMaterial);
      return false;
    }
    return true;
  }
  case 4: {
    const TGridCell *equip = OnlyCell(EquipCell);
    if (!equip || equip->itemId == 0) {
      SystemNote(kNoEquipment);
      return false;
    }
    const int32_t level = equip->value;
    // Levels 0..2 take 44119, 3..6 take 44120 and 7..10 take 44121; from 11 on needed is 0 and the
    // id is not compared.
    const uint16_t needed = level < 3 ? 44119 : level <= 6 ? 44120 : level <= 10 ? 44121 : 0;
    if (needed != 0 && id != needed) {
      SystemNote(kNeedStone);
      return false;
    }
    return true;
  }
  default:
    return false;
  }
}

bool THob_Inlay::AcceptBackInList(int32_t cellIndex) {
  if (!ItemList)
    return false;
  const int32_t page = ItemList->CurrentPage();
  // A wholly empty page takes the item whatever the cell index is. Otherwise an occupied target
  // refuses it, so a drop cannot overwrite another item.
  bool pageEmpty = true;
  for (int32_t i = 0; i < ItemList->CellCount(page); ++i)
    if (ItemList->Cell(page, i)->itemId != 0)
      pageEmpty = false;
  if (pageEmpty)
    return true;
  const TGridCell *target = ItemList->Cell(page, cellIndex);
  return !target || target->itemId == 0;
}

void THob_Inlay::Confirm() {
  // Works on copies, with a missing cell read as an empty one, so the checks below need no null
  // tests.
  const TGridCell equip = OnlyCell(EquipCell) ? *OnlyCell(EquipCell) : TGridCell{};
  const TGridCell material = OnlyCell(MaterialCell) ? *OnlyCell(MaterialCell) : TGridCell{};
  // A request of empty cells would ask the server to work on nothing.
  if (equip.itemId == 0) {
    SystemNote(kNoEquipment);
    return;
  }
  if (Mode == 4) {
    // Looked up again from the item id instead of using SuitStone, so the check rests on what the
    // cell holds now.
    const SuitStoneRecord *r = SuitStoneAt(FindSuitStone(equip.itemId));
    if (!r) {
      // Nothing to strengthen it with: the server would refuse it.
      SystemNote(kNoEquipment);
      return;
    }
    // With a top level of 10, value 9 may go on and value 10 is refused.
    if (equip.value >= StoneMaxLevel(*r)) {
      SystemNote("已达强化上限");
      return;
    }
  }
  if (material.itemId == 0) {
    SystemNote(Mode == 4 ? kNeedStone : kWrongMaterial);
    return;
  }
  // Equipment id (2 bytes), value (2) and extra (1), then the material id (2) make 7 bytes for
  // modes 1 and 2. Modes 3 and 4 append the material's value and extra for 10. The sub-code
  // character goes in front on sending.
  std::string text;
  PutU16LE(text, equip.itemId);
  PutU16LE(text, equip.value);
  text.push_back(static_cast<char>(equip.extra));
  PutU16LE(text, material.itemId);
  if (Mode == 3 || Mode == 4) {
    PutU16LE(text, material.value);
    text.push_back(static_cast<char>(material.extra));
  }
  const char sub = Mode == 1 ? '4' : Mode == 2 ? '5' : Mode == 3 ? '7' : '8';
  if (Mode == 4) {
    // The window stays for the result and the next stone.
    if (zu_MsgSender)
      zu_MsgSender->SendCategory159Command(std::string(1, sub) + text);
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command(std::string(1, sub) + text);
  // Mode 2 resets the flags right away, without waiting for an answer.
  if (Mode == 2 && zu_Role)
    zu_Role->HammerFlags.fill(0);
  CloseInlay();
}

void THob_Inlay::StrengthenResult(uint8_t result, uint8_t level) {
  if (Mode != 4)
    return;
  if (result == 0)
    SystemNote("强化失败");
  else if (result == 1)
    SystemNote("强化成功");
  // The material is used up whatever the result; a level of 0 takes the equipment as well.
  EmptyCell(MaterialCell);
  if (level == 0) {
    SystemNote("物品损毁");
    EmptyCell(EquipCell);
    return;
  }
  TGridCell *equip = OnlyCell(EquipCell);
  if (!equip || equip->itemId == 0)
    return;
  // A level beyond what the record knows is shown as its top level.
  const int32_t cap = SuitStone > 0 ? std::min(MaxLevel, kMaxStoneLevel) : kMaxStoneLevel;
  // With a top level of 10 a reported 12 becomes 10; without a stone record the cap is 15.
  const int32_t newLevel = std::min<int32_t>(level, cap);
  // Must be compared before the value is overwritten; an equal or lower level brings no upgrade
  // note.
  if (equip->value < newLevel)
    SystemNote("物品升级");
  equip->value = static_cast<uint16_t>(newLevel);
  UpdateLevelTexts(newLevel);
}

void THob_Inlay::UpdateLevelTexts(int32_t level) {
  const SuitStoneRecord *r = SuitStoneAt(SuitStone);
  if (!r)
    return;
  // Keeps both bonus lookups inside the record: level 0 has a text of its own, and level + 1 is
  // read only below MaxLevel.
  level = std::clamp(level, 0, std::min(MaxLevel, kMaxStoneLevel));
  const std::string name = AttributeName(*r);
  CurrentText.Text = level == 0 ? std::string("0级:效果无")
                                : std::to_string(level) + "级:" + name + std::to_string(StoneBonus(*r, level));
  NextText.Text = level >= MaxLevel
                      ? std::string("已达上限")
                      : std::to_string(level + 1) + "级:" + name + std::to_string(StoneBonus(*r, level + 1));
  const int32_t middle = Width / 2;
  // Widths count 8 pixels per byte of text. The current text ends 16 pixels left of the middle and
  // the next one starts 16 right of it, leaving a gap for the arrow: 10 bytes in the 402 wide
  // window give X = 201 - 16 - 80 = 105.
  CurrentText.X = middle - 16 - 8 * static_cast<int32_t>(CurrentText.Text.size());
  NextText.X = middle + 16;
  CurrentText.Y = NextText.Y = 320;
  CurrentText.Width = 8 * static_cast<int32_t>(CurrentText.Text.size());
  NextText.Width = 8 * static_cast<int32_t>(NextText.Text.size());
}

const char *THob_Inlay::Title() const {
  switch (Mode) {
  case 1:
    return "属性镶嵌";
  case 2:
    return "天勤强化";
  case 3:
    return "武防镶嵌";
  default:
    return "石头强化";
  }
}

void THob_Inlay::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  ItemList->Paint();
  if (Mode != 4) {
    canvas.DrawText(kFontLarge, Left + 132, Top + 58, 0, kTitleColour, 0, 180, 24, Title(), true);
    return;
  }
  EquipCell->Paint();
  MaterialCell->Paint();
  // An emptied first cell is noticed here, while drawing: MaxLevel 0 drops the pips and both
  // texts.
  if (CellEmpty(EquipCell))
    MaxLevel = 0;
  const int32_t level = EquipLevel();
  for (int32_t i = 0; i < MaxLevel; ++i) {
    // The picture holds two frames side by side, the right one for levels reached. At level 3 of
    // 10 the first three pips use it and the other seven the left one.
    const TRect pip = i < level ? Rect(19, 0, 38, 20) : Rect(0, 0, 19, 20);
    canvas.DrawPictureRect(PipPicture, true, pip, Left + PipsLeft + 21 * i, Top + 290);
  }
  if (MaxLevel > 0) {
    for (const TLevelText *t : {&CurrentText, &NextText})
      canvas.DrawText(kFontSmall, Left + t->X, Top + t->Y, 0, 0xFFFF, 0, std::max(t->Width, 8), t->LineHeight, t->Text,
                      true);
    canvas.DrawText(kFontSmall, Left + 193, Top + 320, 0, kTitleColour, 0, 100, 18, "=>", true);
  }
  canvas.DrawText(kFontLarge, Left + 153, Top + 40, 0, kTitleColour, 0, 180, 24, Title(), true);
  canvas.DrawText(kFontLarge, Left + 189, Top + 360, 0, 0xF800, 0, 100, 24, "?", true);
}

void THob_Inlay::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
