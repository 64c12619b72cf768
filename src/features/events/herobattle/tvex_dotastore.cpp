/*
 * Runs the hero battle's shop window. OpenDotaStore builds the one window, whose constructor loads
 * a table chosen by map and shop kind into the shared DotaThings, then fills the buy list from it
 * and the sell list from the own seat. A click on a list is checked against the current tab and
 * the seat, read afresh, and ends in a queued request; gold and item slots are not changed here.
 * Close clears the global pointer first and leaves the freeing to the menu handler when there is
 * one.
 */
#include "features/events/herobattle/tvex_dotastore.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "battle/tro.h"
#include "features/events/herobattle/hero_data.h"
#include "features/events/herobattle/hero_message.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "text/textmode.h"

namespace zu {

std::array<TVex_DotaThing, kDotaThingCount> DotaThings{};
TVex_DotaStore *Vex_DotaStore = nullptr;

namespace {

void Line(const std::string &text) { PrintSystemLine(text, 0); }

// The own seat the shop reads; null without the hero screen or a seat.
const TVex_HeroSeat *OwnSeat() {
  // The bounds test must come before the indexing; 0 and numbers above 14 count as having no seat.
  if (!vex_Warkind_19_Form || vex_Warkind_19_Form->ownSeat < 1 || vex_Warkind_19_Form->ownSeat > 14)
    return nullptr;
  return &HeroSeats[vex_Warkind_19_Form->ownSeat];
}

bool GroupB(int32_t scene) { return HeroMapGroup(scene) == THeroMapGroup::B; }

} // namespace

std::string DotaThingFile(int32_t scene, int32_t shopKind) {
  switch (HeroMapGroup(scene)) {
  case THeroMapGroup::B:
    return "dat\\dthing2.tbl";
  case THeroMapGroup::C:
    return shopKind == 3 ? "dat\\dthing4.tbl" : "dat\\dthing3.tbl";
  default:
    break;
  }
  if (scene == 17339)
    return "dat\\dthing5.tbl";
  if (scene == 17341)
    return "dat\\dthing6.tbl";
  return "dat\\dthing.tbl";
}

int32_t ReadDotaThings(const std::string &bytes) {
  // Tested before the first write, so a short file leaves the previous table whole; bytes past
  // 48,000 are ignored.
  if (bytes.size() < kDotaThingFileSize)
    throw EInOutError("short shop table (" + std::to_string(bytes.size()) + " of " +
                      std::to_string(kDotaThingFileSize) + " bytes)");
  for (std::size_t k = 0; k < kDotaThingCount; ++k) {
    // Record 2 starts at byte 192: item in 192-193, count in 195, price in 196-199, low byte
    // first.
    const char *p = bytes.data() + kDotaThingRecord * k;
    DotaThings[k].item = GetU16LE(p);
    DotaThings[k].count = static_cast<uint8_t>(p[3]);
    DotaThings[k].price = static_cast<int32_t>(GetU32LE(p + 4));
  }
  int32_t n = 0;
  for (const TVex_DotaThing &t : DotaThings)
    if (t.item != 0)
      ++n;
  // FillBuyList keeps this number in a byte, where 256 would become 0. By now DotaThings already
  // holds the new records.
  if (n > 255)
    throw EIntOverflow("more than 255 shop records");
  return n;
}

TVex_DotaStore::TVex_DotaStore(int32_t shopKind) : ShopKind(shopKind) {
  UseFrameStyle2();
  SetBounds(277, 24, 383, 460);
  Background = GuiCanvas().PictureIndex("psn001");
  Picture = Background;
  const bool simple = IsSimplifiedText(false);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 320, 30, 16, 16, "cls002");
  static_cast<Tzu_CloseButton *>(CloseButton)->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  BuyTab = formkit::MakeButton<Tzu_TabButton>(this, 195, 285, 56, 30, simple ? "Buy004s" : "Buy004");
  BuyTab->OnClick = [this] { BuyTabClick(); };
  SellTab = formkit::MakeButton<Tzu_TabButton>(this, 260, 285, 56, 30, simple ? "Buy005s" : "Buy005");
  SellTab->OnClick = [this] { SellTabClick(); };
  static_cast<Tzu_TabButton *>(BuyTab)->SetSelected(true);
  BuyList = new TRav_Grid(this);
  BuyList->SetBounds(64, 88, 272, 50);
  BuyList->SetBackgroundPicture("market03");
  BuyList->Build(5, 4, 1, 0);
  BuyList->CreateScrollBar({255, 0, 272, 180}, "scr001", {255, 0, 272, 18}, "scr002", {255, 162, 272, 180}, "scr003",
                           {256, 20, 271, 40}, 120, 5);
  if (BuyList->ScrollBar)
    BuyList->ScrollBar->TrackPicture = -1;
  BuyList->NoDrag = true;
  BuyList->OnCellClick = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { BuyItemClick(id); };
  SellList = new TRav_Grid(this);
  SellList->SetBounds(64, 260, 123, 85);
  SellList->SetBackgroundPicture("Dota115");
  SellList->Build(3, 2, 0, 0);
  SellList->NoDrag = true;
  // The cell's value goes along with the item because two slots can hold the same item with
  // different counts.
  SellList->OnCellClick = [this](uint16_t id, uint16_t value, uint8_t, uint8_t, int32_t, int32_t) {
    SellItemClick(id, static_cast<uint8_t>(value));
  };
  Enabled = true;
  SetVisible(true);
  // Both grids must exist by now. If the table raises here, OpenDotaStore has not yet assigned
  // Vex_DotaStore, so it stays null.
  FillBuyList();
  FillSellList();
}

TVex_DotaStore::~TVex_DotaStore() {
  // A closed window may be destroyed after a new shop has opened; the test keeps that newer
  // pointer.
  if (Vex_DotaStore == this)
    Vex_DotaStore = nullptr;
}

void TVex_DotaStore::FillBuyList() {
  const std::string path = DataRoot + DotaThingFile(HeroOwnScene(), ShopKind);
  // A missing file gives an empty buy list without an error and leaves DotaThings as it was; an
  // unreadable one raises.
  if (!FileExists(path))
    return;
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    throw EInOutError("unreadable shop table " + path);
  const int32_t n = ReadDotaThings(bytes);
  count = static_cast<uint8_t>(n);
  // The list covers the first n records: items further down the file, after
  // empty records, are not listed.
  BuyList->PageCells[0].assign(static_cast<std::size_t>(n), TGridCell{});
  for (int32_t k = 0; k < n; ++k)
    if (DotaThings[static_cast<std::size_t>(k)].item != 0)
      BuyList->PutItemInPage(1, DotaThings[static_cast<std::size_t>(k)].item,
                             DotaThings[static_cast<std::size_t>(k)].count, 0, 0);
}

void TVex_DotaStore::FillSellList() {
  // Emptied before the seat test, so a refill drops sold items and leaves six empty cells when
  // there is no seat.
  SellList->PageCells[0].assign(6, TGridCell{});
  const TVex_HeroSeat *seat = OwnSeat();
  if (!seat)
    return;
  for (int32_t s = 1; s <= 6; ++s) {
    const uint8_t n = seat->itemCount(s);
    TGridCell *c = SellList->Cell(0, s - 1);
    if (c && seat->itemNumber(s) != 0) {
      c->itemId = seat->itemNumber(s);
      // SellItemClick applies the same change of 200 to 199 when it compares, so both places must
      // agree.
      c->value = n == 200 ? 199 : n;
      c->shown = 1;
    }
  }
}

void TVex_DotaStore::Show() {
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetFocus(this);
  zu_MenuHandler->SetModal(true, this);
}

void TVex_DotaStore::Close() {
  const bool groupB = GroupB(HeroOwnScene());
  // From here the panel draws its item slots again, and OpenDotaStore would build a new window
  // even before this one is freed.
  if (Vex_DotaStore == this)
    Vex_DotaStore = nullptr;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->UnregisterForm(this);
    zu_MenuHandler->QueueFree(this);
  }
  if (!groupB && RO_Fight) {
    RO_Fight->HandleFieldClick(0, 0, 1);
    if (vex_Warkind_19_Form)
      vex_Warkind_19_Form->commandMode = 0;
  }
  // Without a handler the window frees itself; this must stay the last step, since no member may
  // be touched afterwards.
  if (!zu_MenuHandler)
    delete this;
}

void TVex_DotaStore::BuyTabClick() {
  mode = 0;
  static_cast<Tzu_TabButton *>(BuyTab)->SetSelected(true);
  static_cast<Tzu_TabButton *>(SellTab)->SetSelected(false);
}

void TVex_DotaStore::SellTabClick() {
  mode = 1;
  static_cast<Tzu_TabButton *>(BuyTab)->SetSelected(false);
  static_cast<Tzu_TabButton *>(SellTab)->SetSelected(true);
}

void TVex_DotaStore::BuyItemClick(uint16_t item) {
  if (mode == 1) {
    Line("次区只许「买」！");
    return;
  }
  const TVex_HeroSeat *seat = OwnSeat();
  if (!seat)
    return;
  const auto it =
      std::find_if(DotaThings.begin(), DotaThings.end(), [&](const TVex_DotaThing &t) { return t.item == item; });
  // A price of 500 turns away 499 gold and lets 500 pass; of several records with the item, the
  // first sets the price.
  if (it != DotaThings.end() && it->price >= 0 && seat->gold() < it->price) {
    Line("玩家身上无足够金额！");
    return;
  }
  // One empty slot is enough, and its number is not sent. With all six taken, nothing is sent and
  // no line appears.
  for (int32_t s = 1; s <= 6; ++s)
    if (seat->itemNumber(s) == 0) {
      std::string fields;
      PutU16LE(fields, item);
      QueueHeroRequest(3, fields);
      return;
    }
}

void TVex_DotaStore::SellItemClick(uint16_t item, uint8_t n) {
  if (mode == 0) {
    Line("次区只许「卖」！");
    return;
  }
  const TVex_HeroSeat *seat = OwnSeat();
  if (!seat)
    return;
  for (int32_t s = 1; s <= 6; ++s) {
    const uint8_t c = seat->itemCount(s);
    // Item and count must both match, and the first such slot wins: with item 300 in slot 2 (count
    // 3) and slot 5 (count 1), a click on count 1 sends slot 5.
    if (seat->itemNumber(s) == item && (c == 200 ? 199 : c) == n) {
      std::string fields;
      PutU8(fields, static_cast<uint8_t>(s));
      PutU16LE(fields, item);
      QueueHeroRequest(13, fields);
      return;
    }
  }
}

void TVex_DotaStore::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPictureRect(Background, true, {0, 0, 363, 280}, Left, Top);
  c.DrawPictureRect(Background, true, {0, 360, 363, 483}, Left, Top + 270);
  c.DrawPictureRect(Background, true, {50, 72, 285, 130}, Left + 64, Top + 250);
  c.DrawPictureRect(Background, true, {100, 34, 260, 110}, 374, 284);
  // Then both lists: their grounds, on which their cells stand.
  if (BuyList)
    BuyList->Paint();
  if (SellList)
    SellList->Paint();
}

void TVex_DotaStore::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Claimed before the children render, so a child that claims Hover there takes it over.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  GuiCanvas().DrawText(kFontLarge, Left + 142, Top + 58, 0, 0xFE04, 0, 200, 24, "商  店", true);
}

TVex_DotaStore *OpenDotaStore(int32_t shopKind) {
  // A shop that is already open is just shown again, and shopKind is then ignored.
  if (!Vex_DotaStore) {
    Vex_DotaStore = new TVex_DotaStore(shopKind);
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Vex_DotaStore);
  }
  Vex_DotaStore->Show();
  return Vex_DotaStore;
}

} // namespace zu
