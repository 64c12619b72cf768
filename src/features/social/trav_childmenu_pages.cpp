// Pages 4..9 of the own child's window: the item transfers and the check
// lists.
#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/social/trav_childmenu.h"
#include "features/social/trav_school_kit.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childmanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

using namespace formkit;

// Visible rows of the check lists. The scroll bar, LeftDown and Render share the number, so what
// is drawn is also what can be clicked.
constexpr int32_t kChildListRows = 11;
// Most marks on pages 7 and 8. It must agree with the ten id places in SendBlock and in the
// manager's KeepList and PickList.
constexpr int32_t kChildListMarks = 10;

// Both ends are included: 44001 to 44007 gives seven ids. The counter is wider than the ids, so a
// last id of 65535 would still end the loop.
std::vector<uint16_t> CmpSpan(uint16_t first, uint16_t last) {
  std::vector<uint16_t> ids;
  for (uint32_t id = first; id <= last; ++id)
    ids.push_back(static_cast<uint16_t>(id));
  return ids;
}

// Joins the parts in the given order and keeps duplicates. The order counts, because a position in
// the joined list selects a flag in discardFlags.
std::vector<uint16_t> CmpJoin(std::initializer_list<std::vector<uint16_t>> parts) {
  std::vector<uint16_t> out;
  for (const auto &p : parts)
    out.insert(out.end(), p.begin(), p.end());
  return out;
}

void CmpChildPageLine(const std::string &text) { SystemNote(text); }

uint8_t CmpWeight(uint16_t itemId) { return ItemRecordOf(itemId).weight(); }

TRav_ChildManager *CmpChildManager() { return Rav_ChildManager.get(); }

// The own bag entries of an item with a quality that are free to move (the
// third bag's entries in state 4 too).
int32_t CmpOwnCountOfQuality(uint16_t itemId, uint8_t quality) {
  if (!zu_Role)
    return 0;
  int32_t n = 0;
  for (long bag = 1; bag <= 4; ++bag)
    for (long i = 0; i < kBagEntries; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      // The top bit of the state is masked off, so 0x80 counts as state 0.
      const uint8_t state = e.State & 0x7F;
      if (e.ItemId == itemId && e.Extra == quality && (state == 0 || (bag == 3 && state == 4)))
        ++n;
    }
  return n;
}

// Shown keep flags at 0..199 (tab t, position k), hidden ones at 200..599.
std::size_t CmpShownFlag(int32_t tab, std::size_t k) { return static_cast<std::size_t>(50 * (tab - 1)) + k; }
// Each tab owns 50 shown and 100 hidden places: tab 2 has shown position 3 at flag 53 and hidden
// position 30 at flag 330. A tab's lists must stay within these sizes or they run into the next
// tab's flags; the longest now are 32 shown and 31 hidden.
std::size_t CmpHiddenFlag(int32_t tab, std::size_t j) { return 200 + static_cast<std::size_t>(100 * (tab - 1)) + j; }

} // namespace

// An empty FilterIds means that page 9 shows KeepIds; the last tab alone has its own filter list.
// The position of an id inside its list picks its flag in discardFlags, so inserting or reordering
// ids makes existing flags apply to other items. The tab order must match the tab names that
// LeftDown and Render place by index.
const std::array<TChildResourceTab, 4> &ChildKeepResourceTable() {
  static const std::array<TChildResourceTab, 4> table{{
      {"伐木",
       {44151, 44152, 44153, 44154, 44155, 44156, 44169},
       {},
       CmpJoin({CmpSpan(61724, 61744), CmpSpan(36041, 36050)})},
      {"采矿",
       CmpJoin({CmpSpan(44001, 44007), {44023, 44026, 44022, 44035}}),
       {},
       CmpJoin({CmpSpan(61745, 61765), CmpSpan(36011, 36020)})},
      {"农夫",
       CmpJoin({CmpSpan(44206, 44210), CmpSpan(44212, 44217), {44223, 44224, 44225, 44230}, CmpSpan(55701, 55717)}),
       {},
       CmpJoin({CmpSpan(59601, 59607), CmpSpan(59634, 59640), CmpSpan(59667, 59673)})},
      {"捕鱼", CmpJoin({CmpSpan(44051, 44056), CmpSpan(44061, 44067), {28197, 28198, 40937, 40938, 40939}}),
       CmpJoin({CmpSpan(44051, 44067), {58249, 28197, 28198, 40937, 40938, 40939}}), CmpSpan(59501, 59507)},
  }};
  return table;
}

// The starting rows of page 8, in display order. An id may stand here twice, as 31004 does; marks
// belong to rows and not to ids, and FillPickList marks the first match.
const std::array<uint16_t, 90> ChildPickUpTable{
    33002, 31002, 27075, 20027, 27072, 24020, 12055, 12050, 12049, 14015, 33001, 31004, 31001, 13001, 29001,
    32002, 31005, 31008, 28006, 28001, 12002, 34001, 32007, 11007, 40001, 24022, 14017, 12003, 11004, 27071,
    11005, 11008, 31004, 11063, 11006, 12001, 22024, 15012, 11003, 11002, 34006, 11001, 23001, 13002, 31006,
    12006, 15017, 12004, 11065, 12005, 11066, 12052, 26033, 27073, 25022, 20026, 28007, 41014, 27070, 12053,
    11067, 32010, 28005, 13023, 13021, 14016, 15019, 12054, 25024, 23027, 22027, 27074, 26031, 26032, 18012,
    23026, 18011, 25023, 27077, 22025, 14018, 15018, 11062, 24021, 13022, 27076, 27077, 28048, 12008, 12054};

// ---- building pages 4..9 ----

void TRav_ChildMenu::BuildTransferPages() {
  // Pages 5 and 6 share one layout and differ in what fills the source grid and in the limits
  // checked later. Page 4 has its own size, pictures and handlers.
  const bool sale = Page == 4;
  TGuiCanvas &c = GuiCanvas();
  if (sale)
    SetBounds(200, 70, 500, 379);
  else
    SetBounds(100, 50, 619, 418);
  Background = c.PictureIndex(sale ? "sghost01" : "home15");
  StripPicture = c.PictureIndex("itmscrl");
  CloseButton->SetBounds(sale ? 472 : 560, sale ? 12 : 56, 16, 16);
  OkButton = MakeButton<Tzu_Button>(this, sale ? 160 : 170, sale ? 310 : 332, sale ? 56 : 74, sale ? 30 : 32,
                                    sale ? "Buy002" : "pad020");
  ResetButton = MakeButton<Tzu_Button>(this, sale ? 290 : 377, sale ? 310 : 332, sale ? 56 : 74, sale ? 30 : 32,
                                       sale ? "Buy003" : "pad021");
  SourceGrid = new TRav_Grid(this);
  SourceGrid->SetBounds(sale ? 30 : 77, sale ? 120 : 121, 202, 185);
  // The source is the player's own bags on page 5 and the child's on pages 4 and 6.
  if (Page == 5)
    SourceGrid->Build(0, 0, 0, 0);
  else
    SourceGrid->BuildForChild();
  SourceGrid->Visible = true;
  ListGrid = new TRav_Grid(this);
  ListGrid->SetBounds(330, sale ? 120 : 121, sale ? 85 : 202, sale ? 164 : 185);
  // This grid holds the chosen items on one page. Cell and CellCount count pages from 0, while
  // AppendItemToPage and RemoveItem count from 1, so the same page appears as 0 in the counting
  // loops and as 1 in the moves.
  ListGrid->Build(4, sale ? 2 : 5, 2, 0);
  ListGrid->Visible = true;
  if (sale) {
    SourceGrid->SetBackgroundPicture("market03");
    ListGrid->SetBackgroundPicture("advskl02");
    ListGrid->CreateScrollBar({85, 0, 112, 168}, "scr001", {90, 4, 108, 24}, "scr002", {90, 144, 108, 164}, "scr003",
                              {86, 27, 110, 47}, 97, 4);
    ListGrid->NoSwap = true;
    // Items can also reach the sell list without MoveToSellList, so the grid itself asks the same
    // question before it accepts one.
    ListGrid->OnAcceptItem = [this](uint16_t itemId, int32_t) {
      if (!IsUnstorable(itemId))
        return true;
      CmpChildPageLine("此物品不可存放");
      return false;
    };
    SourceGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
      MoveToSellList(id, value, cell, extra);
    };
    ListGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
      MoveBackFromSellList(id, value, cell, extra);
    };
    OkButton->OnClick = [this] { ConfirmSale(); };
    ResetButton->OnClick = [this] { CancelTransfer(); };
  } else {
    ListGrid->CreateScrollBar({208, 0, 235, 168}, "scr001", {213, 4, 231, 24}, "scr002", {213, 144, 231, 164}, "scr003",
                              {209, 27, 233, 47}, 97, 4);
    // Dragging is off here, so items go through the right-click handlers, where count, weight and
    // space are checked.
    SourceGrid->NoDrag = true;
    ListGrid->NoDrag = true;
    SourceGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
      MoveToTransferList(id, value, cell, extra);
    };
    ListGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
      MoveBackFromTransferList(id, value, cell, extra);
    };
    OkButton->OnClick = [this] { ConfirmTransfer(); };
    ResetButton->OnClick = [this] { CancelTransfer(); };
  }
}

void TRav_ChildMenu::BuildListPages() {
  SetBounds(290, 45, 317, 449);
  TGuiCanvas &c = GuiCanvas();
  Background = c.PictureIndex("lote04");
  TitlePicture = c.PictureIndex("Life01");
  CheckPicture = c.PictureIndex("Skl007");
  // Loads bullet01 to bullet04, which Render draws in the order top left, top right, bottom left,
  // bottom right.
  for (std::size_t i = 0; i < CornerPictures.size(); ++i)
    CornerPictures[i] = c.PictureIndex("bullet0" + std::to_string(i + 1));
  CloseButton->SetBounds(290, 11, 16, 16);
  OkButton = MakeButton<Tzu_Button>(this, 70, 390, 56, 30, "Buy002");
  ResetButton = MakeButton<Tzu_Button>(this, 190, 390, 56, 30, "Buy003");
  // Pages 7 and 9 clear the current tab with the same handler but confirm differently: page 7
  // sends its list, while page 9 writes the local game settings.
  if (Page == 7) {
    OkButton->OnClick = [this] { ConfirmKeepList(); };
    ResetButton->OnClick = [this] { ClearTab(); };
  } else if (Page == 8) {
    OkButton->OnClick = [this] { ConfirmPickList(); };
    ResetButton->OnClick = [this] { ClearPickList(); };
  } else {
    OkButton->OnClick = [this] { ConfirmOwnFilter(); };
    ResetButton->OnClick = [this] { ClearTab(); };
  }
  ListBar = schoolkit::MakeScrollBar(this, 287, 120, 25, 265, kChildListRows);
}

// ---- pages 4..6 ----

bool TRav_ChildMenu::IsUnstorable(uint16_t itemId) const {
  // Without zu_GameSet nothing counts as unstorable, and the moves go on.
  return zu_GameSet && zu_GameSet->IsUnstorableItem(true, itemId);
}

// Moves the clicked entry whole, without asking for a number and without a weight check, since
// nothing is added to a load.
void TRav_ChildMenu::MoveToSellList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  if (IsUnstorable(itemId)) {
    CmpChildPageLine("此物品不可存放");
    return;
  }
  SourceGrid->RemoveItem(itemId, value, quality, SourceGrid->CurrentPage() + 1, cell);
  ListGrid->AppendItemToPage(1, itemId, value, quality, 1);
}

void TRav_ChildMenu::MoveBackFromSellList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  ListGrid->RemoveItem(itemId, value, quality, 1, cell);
  SourceGrid->AddItem(itemId, value, quality, 0, 1);
}

// Marks the chosen items, works out the city and its route, sends the sale and sets the child on
// its way. With an empty list no command goes out, but the outing and the route are still set and
// the window closes.
void TRav_ChildMenu::ConfirmSale() {
  TRav_ChildManager *m = CmpChildManager();
  // The cells are copied by value first, so the later steps do not depend on pointers into the
  // grid.
  std::vector<TGridCell> items;
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId != 0)
      items.push_back(*c);
  if (m)
    for (const TGridCell &c : items)
      m->MarkBagEntry(c.itemId, c.value, 16, c.extra);
  // The city is read after this call, so that a base set by it is used at once.
  if (zu_SceneCtrl && zu_SceneCtrl->CityBase == 0 && m)
    m->SetCityBase();
  int32_t city = zu_SceneCtrl ? zu_SceneCtrl->CityBase : 0;
  // City 9804 is replaced by 7000 before the route lookup, so the outing, the message and the
  // child's route all use 7000.
  if (city == 9804)
    city = 7000;
  int32_t second = 0, third = 0;
  TChild_Route::GetCityRouteCodes(city, second, third);
  if (m) {
    m->OutingRoutes = {static_cast<uint16_t>(city), static_cast<uint16_t>(second), static_cast<uint16_t>(third)};
    m->OutingSegment = 0;
  }
  if (!items.empty()) {
    // The message is the city in two bytes, the count in one, then five bytes per item: id, value
    // and quality. Three items make 3 + 3 * 5 = 18 bytes.
    std::string data;
    PutU16LE(data, static_cast<uint16_t>(city));
    // The count travels in one byte: the list holds at most 255 entries.
    data += static_cast<char>(std::min<std::size_t>(items.size(), 255));
    for (std::size_t i = 0; i < items.size() && i < 255; ++i) {
      PutU16LE(data, items[i].itemId);
      PutU16LE(data, items[i].value);
      data += static_cast<char>(items[i].extra);
    }
    if (zu_MsgSender)
      zu_MsgSender->SendChildCommand(15, data);
  }
  if (m && m->OwnChild && Child_Route)
    m->OwnChild->Route = Child_Route->GetRoute(static_cast<uint16_t>(city));
  Close();
}

// Counts occupied cells; an entry counts once whatever its value.
int32_t TRav_ChildMenu::CountListed() const {
  int32_t n = 0;
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId != 0)
      ++n;
  return n;
}

// Tells whether the receiver would go over its limit with the load at opening, the items already
// listed and the extra weight together. Reaching the limit exactly still passes.
bool TRav_ChildMenu::WouldOverload(int32_t extraWeight) const {
  int32_t listWeight = 0;
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId != 0)
      listWeight += CmpWeight(c->itemId);
  const int64_t total = int64_t{listWeight} + LoadAtOpen + extraWeight;
  if (Page == 5) {
    const int32_t capacity = LoadCapacity();
    // The limit is 50, 250 or 350 for capacities of 50, 200 and 300. With capacity 50, an opening
    // load of 40, 6 in the list and 5 extra make 51, which is refused.
    return total > (capacity == 50 ? 0 : capacity) + 50;
  }
  // Without a role the limit is 0, so an item with weight is refused.
  return total > (zu_Role ? zu_Role->GetMaxLoad() : 0);
}

// Looks through all pages of the source, whereas MoveIntoList takes from the clicked page.
int32_t TRav_ChildMenu::CountInSourceGrid(uint16_t itemId, uint8_t quality) const {
  int32_t n = 0;
  for (int32_t p = 0; p < SourceGrid->PageCount(); ++p)
    for (int32_t i = 0; i < SourceGrid->CellCount(p); ++i)
      if (const TGridCell *c = SourceGrid->Cell(p, i); c && c->itemId == itemId && c->extra == quality)
        ++n;
  return n;
}

int32_t TRav_ChildMenu::CountInTransferList(uint16_t itemId, uint8_t quality) const {
  int32_t n = 0;
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId == itemId && c->extra == quality)
      ++n;
  return n;
}

// Page index 2 is the third bag. Quality is ignored here, unlike in the other counts.
int32_t TRav_ChildMenu::CountOnThirdBagPage(uint16_t itemId) const {
  int32_t n = 0;
  for (int32_t i = 0; i < SourceGrid->CellCount(2); ++i)
    if (const TGridCell *c = SourceGrid->Cell(2, i); c && c->itemId == itemId)
      ++n;
  return n;
}

// Adds one weight per occupied cell and does not multiply by the entry's value; WouldOverload
// weighs the list the same way.
int32_t TRav_ChildMenu::SourceGridWeight() const {
  int32_t w = 0;
  for (int32_t p = 0; p < SourceGrid->PageCount(); ++p)
    for (int32_t i = 0; i < SourceGrid->CellCount(p); ++i)
      if (const TGridCell *c = SourceGrid->Cell(p, i); c && c->itemId != 0)
        w += CmpWeight(c->itemId);
  return w;
}

// Needs Pending set by MoveToTransferList. It takes matches from the page clicked and stops when
// that page has none left, so fewer than count entries may move.
void TRav_ChildMenu::MoveIntoList(int32_t count) {
  // Entries of the same item and quality, whatever their value, each moved
  // whole.
  const int32_t page = Pending.Page - 1;
  for (int32_t n = 0; n < count; ++n) {
    bool moved = false;
    // Each entry is searched for from the first cell again, so the search does not rely on cells
    // keeping their places after a removal.
    for (int32_t i = 0; i < SourceGrid->CellCount(page) && !moved; ++i) {
      const TGridCell *c = SourceGrid->Cell(page, i);
      if (!c || c->itemId != Pending.ItemId || c->extra != Pending.Quality)
        continue;
      // The copy keeps id, value and quality for the append; c points into the grid that
      // RemoveItem changes.
      const TGridCell was = *c;
      SourceGrid->RemoveItem(was.itemId, was.value, was.extra, Pending.Page, i);
      ListGrid->AppendItemToPage(1, was.itemId, was.value, was.extra, 1);
      moved = true;
    }
    if (!moved)
      return;
  }
}

// The way back of MoveIntoList. It returns the first entries that match in id and quality, so with
// several alike the one clicked need not be the first to go.
void TRav_ChildMenu::MoveBackIntoSource(int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    bool moved = false;
    for (int32_t i = 0; i < ListGrid->CellCount(0) && !moved; ++i) {
      const TGridCell *c = ListGrid->Cell(0, i);
      if (!c || c->itemId != Pending.ItemId || c->extra != Pending.Quality)
        continue;
      const TGridCell was = *c;
      ListGrid->RemoveItem(was.itemId, was.value, was.extra, 1, i);
      SourceGrid->AddItem(was.itemId, was.value, was.extra, 0, 1);
      moved = true;
    }
    if (!moved)
      return;
  }
}

// Handles a right-click in the source grid on pages 5 and 6. A single available entry is checked
// and moved at once; otherwise the player is asked for a number and OnMoveCount finishes the move.
void TRav_ChildMenu::MoveToTransferList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  const std::string name = ItemRecordOf(itemId).name();
  // Set before the checks because both MoveIntoList and OnMoveCount read the item from here. The
  // page is stored counted from 1.
  Pending = {itemId, value, quality, SourceGrid->CurrentPage() + 1, cell};
  if (Page == 5) {
    if (RefuseActivatedItem(itemId, value, quality))
      return;
    // On page 5 the number comes from the role's bags, not from the grid, so entries already
    // listed are still in it and are taken off below.
    Available = CmpOwnCountOfQuality(itemId, quality);
    if (Available == 1) {
      if (IsUnstorable(itemId))
        CmpChildPageLine("此物品不可存放");
      else if (WouldOverload(CmpWeight(itemId)))
        CmpChildPageLine("负重不足");
      else if (ChildEntryLimit() < EntriesAtOpen + 1)
        CmpChildPageLine("空间不足");
      else
        MoveIntoList(1);
      return;
    }
    // With 5 owned and 2 listed the player may choose up to 3. The test for a single entry came
    // before this, so 2 owned and 1 listed still leads to the question, with the range 1..1.
    Available -= CountInTransferList(itemId, quality);
    const int32_t capacity = LoadCapacity();
    // The remaining load is told just when an item raises the capacity above 50. It is the
    // manager's figure and leaves out what is already in the list.
    if (capacity > 50 && zu_NoteForm)
      zu_NoteForm->AddSystemLine(
          "小孩剩余负重:" + IntToStr(capacity - (CmpChildManager() ? CmpChildManager()->TotalBagWeight() : 0)), 2);
  } else {
    const uint16_t scene = zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0;
    // In these scenes items 58404 to 58406 have to stay with the child.
    if ((scene == 1744 || scene == 1755 || (scene >= 1706 && scene <= 1721)) && itemId >= 58404 && itemId <= 58406) {
      CmpChildPageLine("特殊场景,不能取出此物品");
      return;
    }
    Available = CountInSourceGrid(itemId, quality);
    // The two items that raise the capacity move one at a time. Setting the number to 1 sends them
    // through the branch below, which holds the check on the capacity left behind.
    if ((itemId == 58413 || itemId == 58415) && Available > 0)
      Available = 1;
    if (Available == 1) {
      const int32_t weight = SourceGridWeight();
      const bool has58415 = CountOnThirdBagPage(58415) > 0, has58413 = CountOnThirdBagPage(58413) > 0;
      // Refuses to take the last capacity item when the child carries too much to do without it.
      // For 58413 the weight may be at most 50, or 150 if a 58415 remains; for 58415 without a
      // 58413 it may be at most 50. With a weight of 120, the last 58413 can go if a 58415 is
      // there and must stay if not. The weight still includes the item itself.
      if ((itemId == 58413 && CountOnThirdBagPage(58413) < 2 &&
           ((!has58415 && weight > 50) || (has58415 && weight > 150))) ||
          (itemId == 58415 && CountOnThirdBagPage(58415) < 2 && !has58413 && weight > 50)) {
        CmpChildPageLine("取出后负重将不足,请先取出其它物品");
      } else if (zu_Role && zu_Role->GetMaxLoad() < zu_Role->CarriedWeight + CmpWeight(itemId)) {
        CmpChildPageLine("负重不足");
      } else if ((zu_Role ? zu_Role->CountAllItems() : 0) + 1 > 300) {
        CmpChildPageLine("空间不足");
      } else {
        MoveIntoList(1);
      }
      return;
    }
  }
  if (zu_TextInputForm) {
    // Three digits are enough for a count. OnMoveCount sets the shared input field back to 16,
    // also when the player cancels.
    if (zu_TextInputForm->Editor)
      zu_TextInputForm->Editor->SetMaxLength(3);
    const std::string head = Page == 5 ? "请输入要存放於小孩身上「" : "请输入要取出「";
    zu_TextInputForm->AskNumber(head + name + "」" + "物品的数量" + "(1.." + IntToStr(Available) + ")", 0,
                                [](bool ok, int32_t count) {
                                  // The window may have closed while the question stood open, so
                                  // the answer goes through the global and is dropped when that is
                                  // null.
                                  if (Rav_ChildMenu)
                                    Rav_ChildMenu->OnMoveCount(ok, count);
                                });
  }
}

// Checks the number entered and then moves that many entries. MoveDone is 1 after the move has run
// and 0 after a refusal.
void TRav_ChildMenu::OnMoveCount(bool ok, int32_t count) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  MoveDone = 0;
  // A cancelled question becomes -1 and fails the range check below, so it ends with the same
  // message as a wrong number.
  if (!ok)
    count = -1;
  if (count < 1 || count > Available) {
    CmpChildPageLine("请输入正确数量");
    return;
  }
  const int32_t weight = CmpWeight(Pending.ItemId);
  if (Page == 5) {
    if (IsUnstorable(Pending.ItemId)) {
      CmpChildPageLine("此物品不可存放");
      return;
    }
    // The whole number is accepted or refused together. With capacity 50, an opening load of 30
    // and 10 listed, 3 entries of weight 4 make 52, and none of them moves.
    if (WouldOverload(count * weight)) {
      CmpChildPageLine("负重不足");
      return;
    }
    // The entries already listed count as well as the ones asked for.
    if (ChildEntryLimit() < count + EntriesAtOpen + CountListed()) {
      CmpChildPageLine("空间不足");
      return;
    }
  } else {
    // The own bags take at most 300 items, those already listed included,
    // and the load must hold the whole count.
    if (EntriesAtOpen + CountListed() + count > 300) {
      CmpChildPageLine("空间不足");
      return;
    }
    if (WouldOverload(count * weight)) {
      CmpChildPageLine("负重不足");
      return;
    }
  }
  MoveIntoList(count);
  MoveDone = 1;
}

// Handles a right-click in the list. Weight and space are not checked, since the items return to
// the side that already held them.
void TRav_ChildMenu::MoveBackFromTransferList(uint16_t itemId, uint16_t value, int32_t cell, uint8_t quality) {
  if (IsUnstorable(itemId)) {
    CmpChildPageLine("此物品不可存放");
    return;
  }
  // The page is 1 because the list grid has its entries on its first page.
  Pending = {itemId, value, quality, 1, cell};
  BackCount = CountInTransferList(itemId, quality);
  if (BackCount == 1) {
    MoveBackIntoSource(1);
    return;
  }
  if (zu_TextInputForm) {
    // The wording is the reverse of MoveToTransferList: on page 6, moving back means that the item
    // stays with the child.
    const std::string head = Page == 6 ? "请输入要存放於小孩身上「" : "请输入要取出「";
    zu_TextInputForm->AskNumber(head + ItemRecordOf(itemId).name() + "」" + "物品的数量" + "(1.." +
                                    IntToStr(BackCount) + ")",
                                0, [](bool ok, int32_t count) {
                                  if (Rav_ChildMenu)
                                    Rav_ChildMenu->OnMoveBackCount(ok, count);
                                });
  }
}

// Answers the question asked in MoveBackFromTransferList. The range ends at BackCount, the number
// that stood in the list when it was asked.
void TRav_ChildMenu::OnMoveBackCount(bool ok, int32_t count) {
  if (zu_TextInputForm && zu_TextInputForm->Editor)
    zu_TextInputForm->Editor->SetMaxLength(16);
  MoveDone = 0;
  if (!ok)
    count = -1;
  if (count < 1 || count > BackCount) {
    CmpChildPageLine("请输入正确数量");
    return;
  }
  MoveBackIntoSource(count);
  MoveDone = 1;
}

// Sends five bytes per listed entry, id, value and quality, with no count in front: two entries
// make 10 bytes. Command 8 places items on the child and 9 takes them. An empty list sends nothing
// and just closes the window.
void TRav_ChildMenu::ConfirmTransfer() {
  std::string data;
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId != 0) {
      PutU16LE(data, c->itemId);
      PutU16LE(data, c->value);
      data += static_cast<char>(c->extra);
    }
  if (!data.empty() && zu_MsgSender)
    zu_MsgSender->SendChildCommand(Page == 5 ? 8 : 9, data);
  Close();
}

// Returns listed entries to the source grid. Nothing is sent and the window stays open, so the
// player can choose anew; page 4 uses it too.
void TRav_ChildMenu::CancelTransfer() {
  for (int32_t i = 0; i < ListGrid->CellCount(0); ++i)
    if (const TGridCell *c = ListGrid->Cell(0, i); c && c->itemId != 0) {
      // Copied before the removal, because AddItem still needs the values afterwards.
      const TGridCell was = *c;
      ListGrid->RemoveItem(was.itemId, was.value, was.extra, 1, i);
      SourceGrid->AddItem(was.itemId, was.value, was.extra, 0, 1);
    }
}

// ---- pages 7..9 ----

void TRav_ChildMenu::FillResourceTab() {
  // Runs on opening and at each change of tab. The names and the scroll bar are renewed on each
  // call, while ids and marks are set up the first time.
  const auto &table = ChildKeepResourceTable();
  const TChildResourceTab &tab = table[static_cast<std::size_t>(CurrentTab - 1)];
  const std::vector<uint16_t> &shown = Page == 9 && !tab.FilterIds.empty() ? tab.FilterIds : tab.KeepIds;
  Names.clear();
  for (uint16_t id : shown)
    Names.push_back(ItemRecordOf(id).name());
  ListBar->ScrollToTop();
  ListBar->SetItemCount(static_cast<int32_t>(Names.size()));
  // Marks already present are the player's unsaved choices and must outlast a change of tab. The
  // first tab's list has ids, so an empty Marks[0] means a first call.
  if (!Marks[0].empty())
    return;
  for (std::size_t t = 0; t < 4; ++t) {
    const TChildResourceTab &tt = table[t];
    // On page 9 the hidden ids follow the shown ones. The last tab has 23 shown and 7 hidden ids
    // there, so its hidden marks start at index 23. Names holds the shown rows alone, and thus
    // ClickRow cannot reach the hidden marks.
    Ids[t] = Page == 9 && !tt.FilterIds.empty() ? tt.FilterIds : tt.KeepIds;
    if (Page == 9)
      Ids[t].insert(Ids[t].end(), tt.HiddenIds.begin(), tt.HiddenIds.end());
    Marks[t].assign(Ids[t].size(), 0);
  }
  if (Page == 7) {
    const TRav_ChildManager *m = CmpChildManager();
    MarkedCount = 0;
    // Turns the manager's list, counted from 1 with 0 for an empty place, into marks on each tab
    // that holds the id.
    for (long e = 1; m && e <= 10; ++e) {
      const uint16_t id = m->KeepList[e];
      if (id == 0)
        continue;
      ++MarkedCount;
      for (std::size_t t = 0; t < 4; ++t)
        for (std::size_t i = 0; i < Ids[t].size(); ++i)
          if (Ids[t][i] == id)
            Marks[t][i] = 1;
    }
    return;
  }
  // Page 9 takes its marks from the game settings. ConfirmOwnFilter writes them back to the same
  // positions, so the two loops must be changed together. Without zu_GameSet the marks stay 0.
  for (int32_t t = 1; t <= 4 && zu_GameSet; ++t) {
    const TChildResourceTab &tt = table[static_cast<std::size_t>(t - 1)];
    const std::size_t shownCount = (tt.FilterIds.empty() ? tt.KeepIds : tt.FilterIds).size();
    auto &marks = Marks[static_cast<std::size_t>(t - 1)];
    for (std::size_t k = 0; k < shownCount; ++k)
      marks[k] = zu_GameSet->discardFlags[CmpShownFlag(t, k)] ? 1 : 0;
    for (std::size_t j = 0; j < tt.HiddenIds.size(); ++j)
      marks[shownCount + j] = zu_GameSet->discardFlags[CmpHiddenFlag(t, j)] ? 1 : 0;
  }
}

// Builds page 8 from the fixed table and the child's current list. Ids, Marks and Names run in
// parallel, so an entry has to go into all three at the same place.
void TRav_ChildMenu::FillPickList() {
  Names.clear();
  Ids[0].assign(ChildPickUpTable.begin(), ChildPickUpTable.end());
  Marks[0].assign(Ids[0].size(), 0);
  for (uint16_t id : Ids[0])
    Names.push_back(ItemRecordOf(id).name());
  const TRav_ChildManager *m = CmpChildManager();
  for (long e = 1; m && e <= 10; ++e) {
    const uint16_t id = m->PickList[e];
    if (id == 0)
      continue;
    const auto at = std::find(Ids[0].begin(), Ids[0].end(), id);
    if (at != Ids[0].end()) {
      Marks[0][static_cast<std::size_t>(at - Ids[0].begin())] = 1;
    } else {
      // A picked item outside the table gets a marked row at the top, so the player can see it and
      // take the mark off again. The rows already there move down by one.
      Ids[0].insert(Ids[0].begin(), id);
      Marks[0].insert(Marks[0].begin(), 1);
      Names.insert(Names.begin(), ItemRecordOf(id).name());
    }
  }
  ListBar->ScrollToTop();
  ListBar->SetItemCount(static_cast<int32_t>(Names.size()));
  CountPickMarks();
}

// Adds up the marks of all tabs, since the limit of ten on page 7 holds for them together. The cap
// at 255 keeps a larger sum from wrapping in the one-byte counter: 300 would otherwise become 44.
void TRav_ChildMenu::CountResourceMarks() {
  int32_t n = 0;
  for (const auto &marks : Marks)
    n += static_cast<int32_t>(std::count(marks.begin(), marks.end(), 1));
  MarkedCount = static_cast<uint8_t>(std::min(n, 255));
}

void TRav_ChildMenu::CountPickMarks() {
  MarkedCount = static_cast<uint8_t>(std::min<std::ptrdiff_t>(std::count(Marks[0].begin(), Marks[0].end(), 1), 255));
}

// The entry is an index into the whole list, not a screen row. Rows below the end of a short list
// fail the range check and do nothing.
void TRav_ChildMenu::ClickRow(int32_t entry) {
  const std::size_t list = Page == 8 ? 0 : static_cast<std::size_t>(CurrentTab - 1);
  if (entry < 0 || entry >= static_cast<int32_t>(Names.size()) || entry >= static_cast<int32_t>(Marks[list].size()))
    return;
  uint8_t &mark = Marks[list][static_cast<std::size_t>(entry)];
  // The own filter has no limit on marks, so it just toggles and leaves the count alone.
  if (Page == 9) {
    mark = mark ? 0 : 1;
    return;
  }
  // Taking a mark off is tested first, so it still works when ten are set; the limit stops new
  // marks only.
  if (mark) {
    mark = 0;
  } else if (MarkedCount >= kChildListMarks) {
    CmpChildPageLine("最多只能设定10项");
  } else {
    mark = 1;
  }
  if (Page == 7)
    CountResourceMarks();
  else
    CountPickMarks();
}

// Sends the mode byte 2 and then a block of fixed length, 20 bytes for ten ids. Three ids fill 6
// bytes and the other 14 are zero; ids beyond the tenth are left out. The questions in LeftDown
// send mode 1 with the same commands, 25 and 26, and no list.
void TRav_ChildMenu::SendBlock(int32_t modeSub, int32_t listSub, const std::vector<uint16_t> &ids) {
  std::string block;
  for (std::size_t i = 0; i < 10; ++i)
    PutU16LE(block, i < ids.size() ? ids[i] : 0);
  if (zu_MsgSender) {
    zu_MsgSender->SendChildCommand(modeSub, std::string(1, '\x02'));
    zu_MsgSender->SendChildCommand(listSub, block);
  }
}

// Collects the marked ids tab by tab, sends them and copies them to the manager's list, so that
// page 2 and a reopened page 7 show the new choice.
void TRav_ChildMenu::ConfirmKeepList() {
  std::vector<uint16_t> ids;
  for (std::size_t t = 0; t < 4; ++t)
    for (std::size_t i = 0; i < Ids[t].size() && i < Marks[t].size(); ++i)
      if (Marks[t][i] && ids.size() < 10)
        ids.push_back(Ids[t][i]);
  SendBlock(25, 18, ids);
  if (TRav_ChildManager *m = CmpChildManager())
    for (long e = 1; e <= 10; ++e)
      m->KeepList[e] = static_cast<std::size_t>(e - 1) < ids.size() ? ids[static_cast<std::size_t>(e - 1)] : 0;
  Close();
}

// Same course as ConfirmKeepList for the single list of page 8. Ids are taken in row order, so
// items added at the top come first.
void TRav_ChildMenu::ConfirmPickList() {
  std::vector<uint16_t> ids;
  for (std::size_t i = 0; i < Ids[0].size() && i < Marks[0].size(); ++i)
    if (Marks[0][i] && ids.size() < 10)
      ids.push_back(Ids[0][i]);
  SendBlock(26, 19, ids);
  if (TRav_ChildManager *m = CmpChildManager())
    for (long e = 1; e <= 10; ++e)
      m->PickList[e] = static_cast<std::size_t>(e - 1) < ids.size() ? ids[static_cast<std::size_t>(e - 1)] : 0;
  Close();
}

// Writes the marks into the local game settings and sends no command to the server.
void TRav_ChildMenu::ConfirmOwnFilter() {
  const auto &table = ChildKeepResourceTable();
  for (int32_t t = 1; t <= 4 && zu_GameSet; ++t) {
    const TChildResourceTab &tt = table[static_cast<std::size_t>(t - 1)];
    const std::size_t shownCount = (tt.FilterIds.empty() ? tt.KeepIds : tt.FilterIds).size();
    const auto &marks = Marks[static_cast<std::size_t>(t - 1)];
    for (std::size_t k = 0; k < shownCount && k < marks.size(); ++k)
      zu_GameSet->discardFlags[CmpShownFlag(t, k)] = marks[k];
    for (std::size_t j = 0; j < tt.HiddenIds.size() && shownCount + j < marks.size(); ++j)
      zu_GameSet->discardFlags[CmpHiddenFlag(t, j)] = marks[shownCount + j];
  }
  if (zu_GameSet)
    zu_GameSet->BuildDiscardList();
  CmpChildPageLine("设定技能要保留的资源 完成");
  Close();
}

// Clears the current tab alone. On page 9 this includes the hidden marks of the tab, which have no
// row. The change takes effect with OK.
void TRav_ChildMenu::ClearTab() {
  auto &marks = Marks[static_cast<std::size_t>(CurrentTab - 1)];
  std::fill(marks.begin(), marks.end(), 0);
  CountResourceMarks();
}

void TRav_ChildMenu::ClearPickList() {
  std::fill(Marks[0].begin(), Marks[0].end(), 0);
  CountPickMarks();
}

// A click on the open tab is ignored, so the list does not jump back to its top.
void TRav_ChildMenu::SelectTab(uint16_t tab) {
  if (tab < 1 || tab > 4 || tab == CurrentTab)
    return;
  CurrentTab = tab;
  FillResourceTab();
}

// Adds the named item as a new first row of page 8. It starts without a mark, so MarkedCount stays
// right and the player still has to click it. A cancelled question or an unknown name adds
// nothing.
void TRav_ChildMenu::OnItemNameEntered(bool ok, const std::string &name) {
  const int32_t index = ok ? ItemIndexByName(name) : -1;
  if (index >= 0) {
    Ids[0].insert(Ids[0].begin(), ItemRecordAt(static_cast<uint16_t>(index)).id());
    Marks[0].insert(Marks[0].begin(), 0);
    Names.insert(Names.begin(), name);
    ListBar->ScrollToTop();
    ListBar->SetItemCount(static_cast<int32_t>(Names.size()));
  }
  // Runs in both cases, because the window has to be modal again after the question.
  Modal(true, this);
}

// Finds what was clicked from the window's position plus fixed offsets. The rectangles repeat
// those in Render and have to be changed together with them.
void TRav_ChildMenu::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Page < 7)
    return;
  const auto inside = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
    return TRect{Left + l, Top + t, Left + r, Top + b}.Contains(x, y);
  };
  if (Page == 7) {
    for (int32_t i = 0; i < 5; ++i)
      if (inside(50 + 45 * i, 44, 82 + 45 * i, 60)) {
        if (i == 4) {
          if (zu_OKCancelForm)
            zu_OKCancelForm->AskWithTag(0, "确定小孩做技能时，开采系所获得的资源全部保留", [](bool yes, int32_t) {
              if (!Rav_ChildMenu)
                return;
              // Yes sends mode 1 without a list and closes the window. No leaves the marks as they
              // were and makes the window modal again.
              if (yes) {
                if (zu_MsgSender)
                  zu_MsgSender->SendChildCommand(25, std::string(1, '\x01'));
                Rav_ChildMenu->Close();
              } else {
                Modal(true, Rav_ChildMenu);
              }
            });
          return;
        }
        SelectTab(static_cast<uint16_t>(i + 1));
        return;
      }
    if (inside(46, 75, 174, 91)) {
      OpenListWindowForReply(255, 120, std::string());
      return;
    }
  } else if (Page == 8) {
    if (inside(180, 44, 244, 64)) {
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(0, "是否设定小孩在战斗中，捡取所有掉落的物品", [](bool yes, int32_t) {
          if (!Rav_ChildMenu)
            return;
          if (yes) {
            if (zu_MsgSender)
              zu_MsgSender->SendChildCommand(26, std::string(1, '\x01'));
            Rav_ChildMenu->Close();
          } else {
            Modal(true, Rav_ChildMenu);
          }
        });
      return;
    }
    if (inside(180, 100, 276, 116)) {
      if (zu_TextInputForm)
        zu_TextInputForm->AskText("请输入物品名称", [](bool ok, const std::string &name) {
          if (Rav_ChildMenu)
            Rav_ChildMenu->OnItemNameEntered(ok, name);
        });
      return;
    }
  } else {
    for (int32_t i = 0; i < 4; ++i)
      if (inside(50 + 55 * i, 44, 82 + 55 * i, 60)) {
        SelectTab(static_cast<uint16_t>(i + 1));
        return;
      }
  }
  for (int32_t r = 0; r < kChildListRows; ++r)
    if (inside(30, 140 + 20 * r, 222, 156 + 20 * r)) {
      ClickRow(ListBar->FirstRow + r);
      return;
    }
}

// Draws the page's base first, then the check list on pages 7 to 9 and the child controls last, so
// buttons and grids lie on top.
void TRav_ChildMenu::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  if (Page >= 7) {
    const int32_t mx = handler.MouseX, my = handler.MouseY;
    const auto over = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
      return TRect{Left + l, Top + t, Left + r, Top + b}.Contains(mx, my);
    };
    const std::size_t list = Page == 8 ? 0 : static_cast<std::size_t>(CurrentTab - 1);
    for (int32_t r = 0; r < kChildListRows; ++r) {
      const int32_t entry = ListBar->FirstRow + r;
      if (entry >= static_cast<int32_t>(Names.size()))
        break;
      // The entry is checked against Marks as well, since the rows come from Names, which is a
      // separate list.
      const bool marked =
          static_cast<std::size_t>(entry) < Marks[list].size() && Marks[list][static_cast<std::size_t>(entry)];
      c.DrawPictureRect(CheckPicture, true, marked ? TRect{0, 0, 11, 12} : TRect{11, 0, 23, 12}, Left + 40,
                        Top + 142 + 20 * r);
      const bool on = over(30, 140 + 20 * r, 222, 156 + 20 * r);
      // The row under the mouse changes its colours within the same rectangle that LeftDown
      // accepts.
      c.DrawText(kFontSmall, Left + 70, Top + 140 + 20 * r, 0, on ? 0xF800 : 0xFFE0, on ? 0x07E0 : 0, 250, 18,
                 Names[static_cast<std::size_t>(entry)], !on);
    }
    // A background of 0 means no highlight, and the last argument follows from it; the active or
    // hovered label passes 0x001F.
    const auto label = [&](int32_t x, int32_t y, const char *text, uint16_t colour, uint16_t back) {
      c.DrawText(kFontSmall, Left + x, Top + y, 0, colour, back, 250, 30, text, back == 0);
    };
    if (Page == 7) {
      static const char *const kTabs[5] = {"伐木", "采矿", "农夫", "捕鱼", "全留"};
      for (int32_t i = 0; i < 5; ++i)
        label(50 + 45 * i, 44, kTabs[i], 0xFFFF,
              (i + 1 == CurrentTab || over(50 + 45 * i, 44, 82 + 45 * i, 60)) ? 0x001F : 0);
      label(46, 75, "[设定资源归放处]", 0xFFFF, over(46, 75, 174, 91) ? 0x001F : 0);
      label(46, 95, "(设定做技能时获得资源的筛选)", 0x0841, 0);
      label(46, 115, "共已设定   项(最多10项)", 0x0841, 0);
      char count[8];
      // The number is drawn into the blanks of the line above: four characters of 16 pixels stand
      // before them, and 46 + 64 = 110. Two places keep a single digit aligned to the right.
      std::snprintf(count, sizeof count, "%2d", MarkedCount);
      label(110, 115, count, 0xFFFF, 0);
    } else if (Page == 8) {
      label(70, 44, "设定捡取物品", 0xFFFF, 0x001F);
      label(180, 44, "全部保留", 0xFFFF, over(180, 44, 244, 64) ? 0x001F : 0);
      label(180, 100, "输入物品名称", 0xFFFF, over(180, 100, 276, 116) ? 0x001F : 0);
    } else {
      static const char *const kTabs[4] = {"伐木", "采矿", "农夫", "捕鱼"};
      for (int32_t i = 0; i < 4; ++i)
        label(50 + 55 * i, 44, kTabs[i], 0xFFFF,
              (i + 1 == CurrentTab || over(50 + 55 * i, 44, 82 + 55 * i, 60)) ? 0x001F : 0);
      label(46, 75, "(设定做技能时获得资源的筛选)", 0x0841, 0);
      label(46, 95, "(黑方块->保留,白方块->舍弃)", 0xFFFF, 0);
    }
    c.DrawPicture(CornerPictures[0], true, Left + 11, Top + 11);
    c.DrawPicture(CornerPictures[1], true, Left + 274, Top + 11);
    c.DrawPicture(CornerPictures[2], true, Left + 11, Top + 405);
    c.DrawPicture(CornerPictures[3], true, Left + 274, Top + 405);
    // The title bar is put together from two slices of one picture: 233 pixels from its left and
    // 23 from x 300, joined at 30 + 233 = 263.
    c.DrawPictureRect(TitlePicture, true, {0, 0, 233, 34}, Left + 30, Top + 35);
    c.DrawPictureRect(TitlePicture, true, {300, 0, 323, 34}, Left + 263, Top + 35);
  }
  // Set before the children are rendered, so that a control under the mouse can still take the
  // hover for itself.
  if (TRect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
