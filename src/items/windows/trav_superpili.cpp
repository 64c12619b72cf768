/*
 * Shows two item grids side by side and sends what ends up in the right one as a single request.
 * In store mode the left grid holds the player's own bags, in take-out mode the contents of the
 * storage bag. OpenStorageBag checks the conditions, builds the window and passes the stored
 * records to Fill. MayChoose guards the moves to the right by click or drop, Recount derives the
 * shown figures from the grids, and OkClicked packs the selection. Until then the moves only
 * rearrange the grids.
 */
#include "items/windows/trav_superpili.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_SuperPiLi *Rav_SuperPiLi = nullptr;

namespace {

constexpr uint8_t kLeftTag = 1;
constexpr uint8_t kRightTag = 2;

// One page of 5 x 4 cells with a scroll bar at the grid's right edge.
void BuildPlainGrid(TRav_Grid &g, uint8_t tag) {
  g.Build(4, 5, tag, 0);
  g.CreateScrollBar({203, 0, 221, 160}, "scr001", {203, 5, 221, 25}, "scr002", {203, 140, 221, 160}, "scr003",
                    {204, 28, 220, 48}, 110, 4);
  // Set after CreateScrollBar, which provides the scroll bar; this one gets no track picture.
  g.ScrollBar->TrackPicture = -1;
}

// The strips of the background that make up a panel: source rows and the
// top they are copied to.
struct PanelStrip {
  int32_t top, bottom, to;
};
// Rows 125 to 150 are copied twice, to 85 and to 110, so one 25-pixel strip covers 85 to 135.
constexpr PanelStrip kStrips[] = {{125, 150, 85}, {125, 150, 110}, {195, 230, 157}, {271, 311, 225}};

} // namespace

TRav_SuperPiLi::TRav_SuperPiLi(uint8_t mode) : Mode(mode) {
  SetBounds(170, 80, 520, 361);
  Picture = GuiCanvas().PictureIndex("cwugon3");
  OKButton = formkit::MakeButton<Tzu_Button>(this, 175, 300, 48, 20, "yes001");
  OKButton->OnClick = [this] { OkClicked(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 300, 300, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelClicked(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 490, 15, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
  SortButton = formkit::MakeButton<Tzu_Button>(this, 236, 100, 12, 12, "scr009");
  SortButton->SetCaption("s");
  // The left grid is created further down; the handler reaches it through the window at the time
  // of the click.
  SortButton->OnClick = [this] { LeftGrid->SortPages(); };

  LeftGrid = new TRav_Grid(this);
  LeftGrid->SetBounds(23, 118, 202, 185);
  LeftGrid->SetBackgroundPicture("market03");
  if (Mode == kStore)
    LeftGrid->Build(0, 0, kLeftTag, 0); // the own bags, a page per category
  else
    BuildPlainGrid(*LeftGrid, kLeftTag);
  RightGrid = new TRav_Grid(this);
  RightGrid->SetBounds(264, 118, 202, 185);
  RightGrid->SetBackgroundPicture("market03");
  BuildPlainGrid(*RightGrid, kRightTag);

  LeftGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t index, int32_t) {
    LeftRightClicked(id, value, extra, index);
  };
  RightGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t index, int32_t) {
    RightRightClicked(id, value, extra, index);
  };
  // The left grid is asked before one of its items is dropped elsewhere,
  // which can only be the right grid; the way back is always open.
  LeftGrid->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, uint16_t, const std::string &) {
    return MayChoose(id, value, extra, true);
  };

  // MayChoose adds the chosen weight to this stored figure, so it is brought up to date when the
  // window opens and kept within 16 bits.
  if (zu_Role)
    zu_Role->CarriedWeight = static_cast<uint16_t>(std::clamp(zu_Role->GetCarriedWeight(), 0, 0xFFFF));
  Recount();
}

TRav_SuperPiLi::~TRav_SuperPiLi() {
  if (Rav_SuperPiLi == this)
    Rav_SuperPiLi = nullptr;
}

bool TRav_SuperPiLi::IsStorable(uint16_t itemId) {
  // These three ids pass before the class is looked at, so their storage class does not matter.
  // Without an item table the class counts as 0, which is storable.
  if (itemId >= 58404 && itemId <= 58406)
    return true;
  if (itemId == Tzu_ItemForm::kBeltPouch)
    return false;
  const uint8_t c = zu_ItemTable ? ItemRecordOf(itemId).storageClass() : 0;
  return c != 4 && c != 8 && c != 12;
}

// Counts filled cells over all pages, each as one piece; an id of 0 marks an empty cell.
int32_t TRav_SuperPiLi::ItemsIn(TRav_Grid &grid) {
  int32_t n = 0;
  for (const auto &page : grid.PageCells)
    for (const TGridCell &c : page)
      n += c.itemId != 0 ? 1 : 0;
  return n;
}

int32_t TRav_SuperPiLi::WeightOf(TRav_Grid &grid) {
  int32_t w = 0;
  for (const auto &page : grid.PageCells)
    for (const TGridCell &c : page)
      if (c.itemId != 0 && zu_ItemTable)
        w += ItemRecordOf(c.itemId).weight();
  return w;
}

void TRav_SuperPiLi::Fill(const std::string &contents) {
  // Each record is 5 bytes: id, value and extra byte. A shorter rest is ignored, so 12 bytes give
  // two entries.
  for (std::size_t at = 0; at + 5 <= contents.size(); at += 5) {
    TStoredEntry e;
    e.itemId = GetU16LE(contents.data() + at);
    e.value = GetU16LE(contents.data() + at + 2);
    e.extra = static_cast<uint8_t>(contents[at + 4]);
    Stored.push_back(e);
    // In store mode the entries are only kept in Stored to work out the space, since the left grid
    // shows the own bags.
    if (Mode == kTakeOut)
      LeftGrid->PutItemInPage(1, e.itemId, e.value, e.extra, 0);
  }
  Recount();
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_SuperPiLi::Recount() {
  const int32_t chosen = ItemsIn(*RightGrid);
  // Pieces already stored and pieces chosen both use up space: 10 stored and 3 chosen leave
  // kCapacity - 13.
  RemainingSpace = kCapacity - static_cast<int32_t>(Stored.size()) - chosen;
  TakeOutWeight = WeightOf(*RightGrid);
}

bool TRav_SuperPiLi::MayChoose(uint16_t itemId, uint16_t value, uint8_t extra, bool byDrop) {
  const int32_t chosen = ItemsIn(*RightGrid);
  if (Mode == kStore) {
    // Tested before the new piece is added, so reaching the capacity already refuses it.
    if (static_cast<int32_t>(Stored.size()) + chosen >= kCapacity) {
      SystemNote("数量过多");
      return false;
    }
    if (!IsStorable(itemId)) {
      SystemNote("此物品不可存放");
      return false;
    }
    return !RefuseActivatedItem(itemId, value, extra);
  }
  if (!zu_Role)
    return false;
  // The weight chosen so far plus the new piece. Reaching the limit exactly is allowed: with a
  // maximum of 500, 450 carried and 30 chosen, a piece of 20 passes and one of 21 is refused.
  const int32_t total = WeightOf(*RightGrid) + (zu_ItemTable ? ItemRecordOf(itemId).weight() : 0);
  if (zu_Role->GetMaxLoad() < zu_Role->CarriedWeight + total) {
    SystemNote(byDrop ? "负重不足" : "身上负重已满");
    return false;
  }
  // A right click counts the belt pouch's bag too, a drop does not.
  const bool full = byDrop ? zu_Role->CountBagEntries(true) + chosen + 1 > kBagRoom
                           : zu_Role->CountBagEntries(false) + chosen >= kBagRoom;
  // Both forms draw the same line, since n + 1 > room means n >= room; they differ only in how the
  // bag entries are counted.
  if (full) {
    SystemNote("空间不足");
    return false;
  }
  return true;
}

void TRav_SuperPiLi::LeftRightClicked(uint16_t itemId, uint16_t value, uint8_t extra, int32_t cellIndex) {
  if (!MayChoose(itemId, value, extra, false))
    return;
  // CurrentPage counts from 0 while the page argument counts from 1. The check above comes first,
  // so a refused item stays where it was.
  LeftGrid->RemoveItem(itemId, value, extra, LeftGrid->CurrentPage() + 1, cellIndex);
  RightGrid->AppendItemToPage(1, itemId, value, extra, 1);
  Recount();
}

void TRav_SuperPiLi::RightRightClicked(uint16_t itemId, uint16_t value, uint8_t extra, int32_t cellIndex) {
  RightGrid->RemoveItem(itemId, value, extra, 1, cellIndex);
  // The own bags have a page per category, so AddItem files the piece; the storage bag has one
  // plain page that takes it directly.
  if (Mode == kStore)
    LeftGrid->AddItem(itemId, value, extra, 0, 1);
  else
    LeftGrid->PutItemInPage(1, itemId, value, extra, 0);
  Recount();
}

std::string TRav_SuperPiLi::SelectionData() const {
  std::string data;
  if (RightGrid->PageCells.empty())
    return data;
  // PageCells counts from 0, so this is page 1, the right grid's only page. Empty cells are
  // skipped, which packs the records without gaps in the layout that Fill reads.
  for (const TGridCell &c : RightGrid->PageCells[0]) {
    if (c.itemId == 0)
      continue;
    PutU16LE(data, c.itemId);
    PutU16LE(data, c.value);
    data += static_cast<char>(c.extra);
  }
  return data;
}

void TRav_SuperPiLi::OkClicked() {
  const std::string data = SelectionData();
  if (!data.empty() && zu_MsgSender) {
    if (Mode == kStore) {
      zu_MsgSender->SendCategory152Command(173, data);
    } else {
      zu_MsgSender->SendCategory152Command(174, data);
      // Taken from what is left in the left grid, and before CloseWindow, which frees the grids.
      if (zu_Role)
        zu_Role->BagHoldsItems = ItemsIn(*LeftGrid) > 0 ? 1 : 0;
    }
  }
  CloseWindow();
}

void TRav_SuperPiLi::CancelClicked() {
  // Cancelling undoes the selection but leaves the window open.
  if (Mode == kStore) {
    RightGrid->MovePageTo(1, *LeftGrid);
  } else if (!RightGrid->PageCells.empty()) {
    // The bag's page is not filed by category: the items go back to it as
    // they are, never lost to a category page it does not have.
    for (TGridCell &c : RightGrid->PageCells[0]) {
      if (c.itemId == 0)
        continue;
      LeftGrid->PutItemInPage(1, c.itemId, c.value, c.extra, 0);
      // Cleared once the piece is back on the left, or it would appear in both grids.
      c = TGridCell{};
    }
  }
  Recount();
}

void TRav_SuperPiLi::CloseWindow() { formkit::CloseAndFreeWindow(this, Rav_SuperPiLi); }

void TRav_SuperPiLi::Paint() {
  // A drag between the grids does not call Recount here, so the figures are worked out again on
  // each paint.
  Recount();
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  // The strips go over the background and under the grids, so they must be drawn between the two.
  for (const PanelStrip &s : kStrips) {
    c.DrawPictureRect(Picture, true, {27, s.top, 247, s.bottom}, Left + 27, Top + s.to);
    c.DrawPictureRect(Picture, true, {270, s.top, 487, s.bottom}, Left + 270, Top + s.to);
  }
  LeftGrid->Paint();
  RightGrid->Paint();
  auto large = [&](int32_t x, const char *text) {
    c.DrawText(kFontLarge, Left + x, Top + 50, 0, 0, 0x001F, 244, 20, text, true);
  };
  if (Mode == kStore) {
    large(330, "存放物品");
    c.DrawText(kFontSmall, Left + 330, Top + 101, 0, 0x0841, 0, 244, 20, "剩余空间：" + IntToStr(RemainingSpace), true);
  } else {
    large(106, "百纳袋");
    large(330, "取出物品");
  }
}

void TRav_SuperPiLi::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenStorageBag(uint8_t mode, const std::string &contents) {
  if (mode != TRav_SuperPiLi::kStore && mode != TRav_SuperPiLi::kTakeOut)
    return;
  // The player must hold the storage bag item itself, in either mode.
  if (!zu_Role || !zu_Role->CompareItemCount(TRav_SuperPiLi::kBagItem, 0, 1))
    return;
  // Taking out is refused early when the player is overloaded or has no room, as MayChoose would
  // then turn down the pieces anyway.
  if (mode == TRav_SuperPiLi::kTakeOut) {
    if (zu_Role->GetMaxLoad() < zu_Role->GetCarriedWeight()) {
      SystemNote("身上负重已满");
      return;
    }
    if (zu_Role->CountBagEntries(false) >= TRav_SuperPiLi::kBagRoom) {
      SystemNote("空间不足");
      return;
    }
  }
  // A second answer while the window is up replaces it.
  FreeStorageBag();
  Rav_SuperPiLi = new TRav_SuperPiLi(mode);
  // Registered before Fill, which focuses the window and makes it modal.
  formkit::Register(Rav_SuperPiLi);
  Rav_SuperPiLi->Fill(contents);
}

void FreeStorageBag() {
  if (!Rav_SuperPiLi)
    return;
  // Modality and registration are given up before the delete, so that neither still refers to a
  // freed window. The destructor also clears the global.
  formkit::Modal(false, Rav_SuperPiLi);
  formkit::Unregister(Rav_SuperPiLi);
  delete Rav_SuperPiLi;
  Rav_SuperPiLi = nullptr;
}

} // namespace zu
