/*
 * Runs a window over copies of the role's bag entries, in one of four layouts that differ in which
 * entries they list, where items can be laid and which request goes out. Opening it builds the
 * widgets, then fills up to four lists from the bags, and the grid cells read the current list
 * through its scroll row. An entry's Availability is the state all paths share: laying, taking
 * back, confirming and the number prompts change that mark and leave the bags alone. A drag first
 * lets the drop handler prepare a cell and then lays the entry, while a right click stores a
 * selection that the prompt's answer uses later. Closing gives up the global pointer and queues
 * the window for freeing.
 */
#include "features/social/trav_itemform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// The number prompts answer through this pointer instead of a captured window, so an answer that
// arrives after the window has closed finds null and does nothing.
std::unique_ptr<TRav_ItemForm> Rav_ItemForm;

namespace {

constexpr uint8_t kItemFormFree = 1, kItemFormLaid = 2, kItemFormBlocked = 3, kItemFormGiven = 4;
// The donation and medicine requests carry a typed count in a single byte, while a list may hold
// 310 entries, so larger counts are refused before anything is marked.
constexpr int32_t kItemFormByteCount = 255;
constexpr uint16_t kItemFormHint = 0xFE04;
constexpr int32_t kItemFormPoisonSkill = 8; // the basic poison skill among the advanced skills

// The unit values of the donatable materials, by id range.
struct ItemFormDonationRange {
  // Ids run without gaps from first, and the position in units is the offset from it. A range
  // therefore ends at first + units.size() - 1.
  uint16_t first;
  int32_t kind;
  std::vector<int32_t> units;
};

// The one source for donatable ids: the constructor expands it into DonatableIds, and kind and
// unit lookups search it. Ranges must not overlap, since the first match wins. Kind 3 needs two
// rows because ids 44162 to 44167 between them are not donatable.
const std::vector<ItemFormDonationRange> &ItemFormDonationRanges() {
  static const std::vector<ItemFormDonationRange> ranges = {
      {44151, 0, {60, 30, 15, 8, 4, 1}},
      {44001, 1, {60, 30, 16, 8, 4, 2, 1}},
      {44008, 2, {60, 30, 16, 8, 4, 2, 1, 200, 100, 50, 25, 13, 7, 4}},
      {44157, 3, {10, 40, 80, 150, 300}},
      {44168, 3, {300}},
  };
  return ranges;
}

// Finds the range holding the id and writes the offset into it to `at`, which stays untouched when
// null is returned. For 44010 the third range matches (44008 with 14 units), `at` becomes 2, and
// the unit is 16 of kind 2.
const ItemFormDonationRange *ItemFormRangeOf(uint16_t id, std::size_t &at) {
  for (const ItemFormDonationRange &r : ItemFormDonationRanges())
    if (id >= r.first && id - r.first < static_cast<int32_t>(r.units.size())) {
      at = id - r.first;
      return &r;
    }
  return nullptr;
}

// The item type byte that marks goods which may not be handed over.
uint8_t ItemFormType(uint16_t id) { return ItemRecordOf(id).storageClass(); }
bool ItemFormBoundType(uint8_t type) { return type == 4 || type == 5 || type == 8 || type == 12; }

// Simplified text uses a second set of pictures whose keys end in "s", so "psn002" becomes
// "psn002s".
std::string ItemFormPicture(const char *name) {
  const std::string key = name;
  return IsSimplifiedText(false) ? key + "s" : key;
}

// Low byte first whatever the machine's byte order: 300 is 0x012C and goes out as 2C 01. Bits
// above the 16th are dropped.
void ItemFormPut16(std::string &s, int32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// Five bytes per item: id, value, quality. The donation, poison and school item requests are all
// built from it, so a change of order or size here changes each of them.
std::string ItemFormRecord(uint16_t id, uint16_t value, uint8_t quality) {
  std::string s;
  ItemFormPut16(s, id);
  ItemFormPut16(s, value);
  s.push_back(static_cast<char>(quality));
  return s;
}

// The clamp keeps the walk over a bag inside its kBagEntries slots whatever the stored count says;
// without a role there is nothing to walk.
int32_t ItemFormUsed(int32_t bag) { return zu_Role ? std::clamp(zu_Role->UsedCount[bag], 0, kBagEntries) : 0; }

int32_t ItemFormPoisonLevel() { return zu_Role ? zu_Role->AdvSkills[kItemFormPoisonSkill].Level : 0; }

// Layout geometry: everything relative to the window.
struct ItemFormGeometry {
  int32_t left, top, width, height;
  int32_t cellX, cellY;
  int32_t tabY;
  int32_t scrollX, scrollY;
  int32_t confirmX, resetX, buttonY;
  int32_t closeX, closeY;
};

// The values follow the struct's field order. Layouts 1 and 3 share the default row. The three
// zeros of layout 4 are the button positions, which are not read because that layout creates no
// confirm or reset button.
ItemFormGeometry ItemFormGeometryOf(uint8_t layout) {
  switch (layout) {
  case 2:
    return {230, 30, 362, 482, 69, 134, 112, 269, 130, 102, 199, 384, 320, 35};
  case 4:
    return {256, 40, 373, 435, 66, 210, 187, 269, 205, 0, 0, 0, 307, 40};
  default:
    return {130, 40, 549, 435, 66, 210, 187, 269, 205, 333, 405, 342, 484, 40};
  }
}

std::string ItemFormName(uint16_t id) { return listkit::ItemName(id); }

} // namespace

int32_t DonationKindOf(uint16_t itemId) {
  std::size_t at = 0;
  const ItemFormDonationRange *r = ItemFormRangeOf(itemId, at);
  return r ? r->kind : -1;
}

// Returns 0 for an item outside the ranges, so adding the result to a total changes nothing.
int32_t DonationUnitOf(uint16_t itemId) {
  std::size_t at = 0;
  const ItemFormDonationRange *r = ItemFormRangeOf(itemId, at);
  return r ? r->units[at] : 0;
}

bool IsMedicineItem(uint16_t id) {
  return InRange(id, 40805, 40813) || InRange(id, 44213, 44217) || InRange(id, 55004, 55027) ||
         InRange(id, 55601, 55605) || InRange(id, 55701, 55717);
}

// ---- the item cells ----

TRav_ItemImage::TRav_ItemImage(TRav_ItemForm *owner, int32_t column, int32_t row)
    : Tzu_Image(owner), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
  Empty = true;
}

TRav_ItemForm &TRav_ItemImage::Form() const { return *static_cast<TRav_ItemForm *>(Parent); }

// The scroll row counts rows of five, not entries. With ScrollRow 2, the cell in row 1 and column
// 3 shows entry (2 + 1) * 5 + 3 = 18.
int32_t TRav_ItemImage::EntryIndex() const {
  TRav_ItemForm &f = Form();
  return (f.Current().ScrollRow + Row) * 5 + Column;
}

// Looked up anew at each call, so a cell follows tab changes and scrolling without being updated.
// The pointer goes into the list's vector and must not be kept across a refill.
TRav_ItemEntry *TRav_ItemImage::Entry() const {
  TRav_ItemList &list = Form().Current();
  const int32_t index = EntryIndex();
  return index >= 0 && index < list.Count() ? &list.Entries[static_cast<std::size_t>(index)] : nullptr;
}

// Laid, blocked and given entries stay in the list but are hidden, so the grid shows a gap and the
// other entries keep their places and indexes.
bool TRav_ItemImage::ShowsItem() const {
  const TRav_ItemEntry *e = Entry();
  if (!e || e->ItemId == 0 || (e->BagState & 0x7F) >= 16 || e->Availability != kItemFormFree)
    return false;
  // Escort goods never show among the third bag's entries.
  return !(Form().CurrentList == 3 && InRange(e->ItemId, 47037, 47072));
}

void TRav_ItemImage::Paint() {
  // An entry the cell does not show (laid, waiting, escort goods) paints as
  // no item.
  static constexpr TRav_ItemEntry kNoItem{};
  const TRav_ItemEntry &e = ShowsItem() ? *Entry() : kNoItem;
  PaintItemCell(*this, Hover, e.ItemId, e.Value, e.Quality);
}

void TRav_ItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  // The cell decides at the press whether it holds something to drag.
  Empty = !ShowsItem();
  // Has to be set before the shared press handling below, so that a drag starting there already
  // has this item's picture.
  if (!Empty)
    Picture = Entry()->ItemId;
  Tzu_Image::LeftDown(shift, x, y);
}

void TRav_ItemImage::LeftUp(TShiftState shift, int32_t x, int32_t y) {
  if (!Dragging)
    return;
  // List and index are taken before the drag ends, so the entry laid is the one the press began
  // on. DropRow is cleared first so that a cell left over from an earlier drag can't be chosen;
  // OnDrop sets it again only for a cell it accepts, and the second reset ends its use.
  TRav_ItemForm &f = Form();
  const int32_t list = f.CurrentList, index = EntryIndex();
  f.DropRow = 255;
  Tzu_Image::LeftUp(shift, x, y); // ends the drag: OnDrop prepares the target
  f.LayItem(list, index);
  f.DropRow = 255;
}

void TRav_ItemImage::RightDown(TShiftState, int32_t, int32_t) { Form().ItemRightClick(*this); }

// ---- the drop cells ----

TRav_PutOnImage::TRav_PutOnImage(TRav_ItemForm *owner, int32_t row, int32_t column)
    : Tzu_Image(owner), Row(row), Column(column) {
  Visible = true;
  Enabled = true;
  Empty = true;
}

// Empties only the cell. The list entry keeps its mark, so TakeBack frees the entry before calling
// this, while ConfirmClick calls it alone because the entries are to stay given.
void TRav_PutOnImage::Clear() {
  ItemId = 0;
  Value = 0;
  Quality = 0;
  FromList = 0;
  Empty = true;
  Picture = 0;
}

// A drop cell is never dragged (it ignores the press), so the shared step's
// drag check never holds for it.
void TRav_PutOnImage::Paint() { PaintItemCell(*this, Hover, ItemId, Value, Quality); }

// A laid item is not dragged: releasing the button on it takes it back.
void TRav_PutOnImage::LeftDown(TShiftState, int32_t, int32_t) {}

// Drop cells never start a drag, so a release on a filled one simply returns its item.
void TRav_PutOnImage::LeftUp(TShiftState, int32_t, int32_t) {
  if (Filled())
    static_cast<TRav_ItemForm *>(Parent)->TakeBack(*this);
}

// ---- the window ----

TRav_ItemForm::TRav_ItemForm(uint8_t layout) : Layout(layout >= 1 && layout <= 4 ? layout : 1) {
  // Layout is already forced into 1 to 4 by the initialiser, with anything else becoming 1, so the
  // choices below need no further check.
  const ItemFormGeometry g = ItemFormGeometryOf(Layout);
  Tzu_Form::SetBounds(g.left, g.top, g.width, g.height);
  Visible = true;
  Enabled = true;
  // Counts the opening as a send, so ConfirmClick does nothing during the first kSendGapMs.
  LastSendTime = zu_NowTime;
  // Layouts 1 and 3 fill list 4 alone and have only its tab, so they must start there.
  CurrentList = (Layout == 2 || Layout == 4) ? 1 : 4;
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex(Layout == 2 ? "psn001" : "ivt001");
  if (Layout == 2)
    title_ = canvas.PictureIndex(ItemFormPicture("psn002"));
  if (Layout == 1)
    for (const ItemFormDonationRange &r : ItemFormDonationRanges())
      for (std::size_t i = 0; i < r.units.size(); ++i)
        DonatableIds.push_back(static_cast<uint16_t>(r.first + i));

  // Tabs: the poison classes in layout 2, the four bags in layout 4, the
  // fourth bag alone in layouts 1 and 3.
  static const char *const kPoisonTabs[5] = {"", "psn004", "psn005", "psn003", "psn006"};
  static const char *const kBagTabs[5] = {"", "tab001", "tab002", "tab003", "tab004"};
  for (int32_t n = 1; n <= 4; ++n) {
    if ((Layout == 1 || Layout == 3) && n != 4)
      continue;
    auto *tab = new Tzu_TabButton(this);
    tab->ID = n;
    tab->Visible = true;
    tab->Enabled = true;
    tab->Picture = canvas.PictureIndex(ItemFormPicture(Layout == 2 ? kPoisonTabs[n] : kBagTabs[n]));
    // The four tabs stand at x 66, 116, 166 and 216. A lone fourth tab keeps its usual place at
    // 216.
    tab->SetBounds(Layout == 1 || Layout == 3 ? 216 : 16 + 50 * n, g.tabY, 56, 20);
    tab->OnClick = [this, n] { TabClick(n); };
    tab->SetSelected(n == CurrentList);
    Tabs[static_cast<std::size_t>(n)] = tab;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto *cell = new TRav_ItemImage(this, c, r);
      cell->SetBounds(g.cellX + 40 * c, g.cellY + 40 * r, 36, 36);
      cell->OnDrop = [this](Tzu_Image *source, TObject *target) { ItemDropped(source, target); };
      Cells[static_cast<std::size_t>(r * 5 + c)] = cell;
    }
  // Row order matters here, because LayItem fills the first free cell it meets. Layouts 1 and 3
  // get 24 cells and layout 2 gets two, with index 0 for lists 1 and 3 and index 1 for lists 2 and
  // 4. Layout 4 has none.
  if (Layout == 1 || Layout == 3) {
    for (int32_t r = 0; r < 6; ++r)
      for (int32_t c = 0; c < 4; ++c) {
        auto *cell = new TRav_PutOnImage(this, r, c);
        cell->SetBounds(318 + 40 * c, 79 + 40 * r, 36, 36);
        DropCells.push_back(cell);
      }
  } else if (Layout == 2) {
    for (int32_t c = 0; c < 2; ++c) {
      auto *cell = new TRav_PutOnImage(this, 0, c);
      cell->SetBounds(c == 0 ? 113 : 208, 326, 36, 36);
      DropCells.push_back(cell);
    }
  }
  ScrollBar = MakeCellGridScrollBar(this, g.scrollX, g.scrollY, 113);
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  if (Layout != 4) {
    ConfirmButton = formkit::MakeButton<Tzu_Button>(this, g.confirmX, g.buttonY, 56, 30, "saf001");
    ResetButton = formkit::MakeButton<Tzu_Button>(this, g.resetX, g.buttonY, 56, 30, "saf002");
    for (Tzu_Button *b : {ConfirmButton, ResetButton}) {
      b->Visible = true;
      b->Enabled = true;
    }
    ConfirmButton->OnClick = [this] { ConfirmClick(); };
    ResetButton->OnClick = [this] { ResetClick(); };
  }
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, g.closeX, g.closeY, 16, 20, "cls002");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  // The button must not hide the window itself, since CloseClick does the whole shutdown,
  // including unregistering and freeing.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
}

TRav_ItemForm::~TRav_ItemForm() = default;

// An amount is taken only when all its four bytes are there: 10 bytes set the first two and leave
// the others as they were. Empty data changes nothing.
void TRav_ItemForm::SetAmounts(const std::string &data) {
  for (std::size_t i = 0; i < Amounts.size() && (i + 1) * 4 <= data.size(); ++i)
    Amounts[i] = GetU32LE(data.data() + i * 4);
}

// The order counts: the bags are compacted before FillLists copies them, and the scroll ranges
// come last because they derive from the new entry counts. Layout 2 reads the bags as they stand.
void TRav_ItemForm::ShowStock(const std::string &data) {
  if (Layout != 2 && zu_Role)
    zu_Role->CompactBags();
  SetAmounts(data);
  FillLists();
  UpdateScrollRanges();
  formkit::Focus(this);
  formkit::Modal(false, this);
}

// Rebuilds the lists from the bags, which also discards every laid or given mark. Without a role
// the lists stay empty. The entries are copies, so later changes to the bags don't reach an open
// window.
void TRav_ItemForm::FillLists() {
  for (int32_t n = 1; n <= 4; ++n) {
    List(n).Entries.clear();
    List(n).ScrollRow = 0;
  }
  if (!zu_Role)
    return;
  auto add = [](TRav_ItemList &list, const TRoleItemEntry &e) {
    if (list.Count() >= TRav_ItemList::kCapacity)
      return;
    // An entry with any state other than 0 or kListed is still copied, but as blocked, so it can
    // be neither shown nor laid.
    const bool blocked = e.State != 0 && e.State != TRoleItemEntry::kListed;
    list.Entries.push_back({e.ItemId, e.Value, e.Extra, e.State, blocked ? kItemFormBlocked : kItemFormFree});
  };
  auto walk = [&](int32_t bag, auto keep, TRav_ItemList &list) {
    for (int32_t i = 0; i < ItemFormUsed(bag); ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[bag][i];
      if (keep(e))
        add(list, e);
    }
  };
  const auto any = [](const TRoleItemEntry &) { return true; };
  switch (Layout) {
  case 1:
    walk(4, any, List(4));
    break;
  // The four lists form two pairs: list 1 (target 1, from bags 1 and 2) goes with list 2, and list
  // 3 (target 2) with list 4. Lists 2 and 4 take only items whose required level the role's poison
  // skill reaches. CanPairPoison relies on this numbering.
  case 2: {
    const int32_t level = ItemFormPoisonLevel();
    const auto target = [](uint16_t id) { return ItemRecordOf(id).poisonTarget(); };
    const auto inReach = [level](uint16_t id) { return ItemRecordOf(id).requiredArtLevel() <= level; };
    for (int32_t bag : {1, 2})
      walk(
          bag, [&](const TRoleItemEntry &e) { return InRange(e.ItemId, 11001, 19999) && target(e.ItemId) == 1; },
          List(1));
    walk(
        3, [&](const TRoleItemEntry &e) { return InRange(e.ItemId, 46001, 46999) && inReach(e.ItemId); }, List(2));
    walk(
        3, [&](const TRoleItemEntry &e) { return InRange(e.ItemId, 31001, 34999) && target(e.ItemId) == 2; }, List(3));
    walk(
        3, [&](const TRoleItemEntry &e) { return InRange(e.ItemId, 43001, 43999) && inReach(e.ItemId); }, List(4));
    break;
  }
  case 3:
    for (int32_t bag : {3, 4})
      walk(
          bag, [](const TRoleItemEntry &e) { return IsMedicineItem(e.ItemId); }, List(4));
    break;
  default:
    for (int32_t bag = 1; bag <= 4; ++bag)
      walk(bag, any, List(bag));
    break;
  }
}

void TRav_ItemForm::UpdateScrollRanges() {
  for (int32_t n = 1; n <= 4; ++n) {
    TRav_ItemList &l = List(n);
    // Rounds up to whole rows and converts to a zero-based index: 11 entries give (11 + 4) / 5 - 1
    // = 2, and 10 give 1. The last row may scroll up to the top of the grid.
    l.LastRow = l.Count() == 0 ? 0 : (l.Count() + 4) / 5 - 1;
    l.ScrollRow = std::clamp(l.ScrollRow, 0, l.LastRow);
  }
  ScrollBar->SetRange(0, Current().LastRow, Current().ScrollRow);
}

// Each list keeps its own ScrollRow, so the bar is set to the new list's range and position, and
// returning to a tab shows the rows left there. Layouts with a single tab ignore the click.
void TRav_ItemForm::TabClick(int32_t n) {
  if ((Layout != 2 && Layout != 4) || n < 1 || n > 4)
    return;
  CurrentList = static_cast<uint8_t>(n);
  for (int32_t k = 1; k <= 4; ++k)
    if (Tzu_TabButton *tab = Tabs[static_cast<std::size_t>(k)])
      tab->SetSelected(k == n);
  ScrollBar->SetRange(0, Current().LastRow, Current().ScrollRow);
}

void TRav_ItemForm::ScrollChanged() { Current().ScrollRow = std::clamp(ScrollBar->Position, 0, Current().LastRow); }

// Looks only at the opposite cell: an empty one allows any list, a filled one must come from the
// partner list. With an item of list 1 in cell 0, list 2 may join it, but list 4 may not, as its
// partner is 3. The size check keeps other layouts from indexing the two cells.
bool TRav_ItemForm::CanPairPoison(int32_t list) const {
  if (DropCells.size() != 2)
    return false;
  const std::size_t own = (list == 1 || list == 3) ? 0 : 1;
  const TRav_PutOnImage &other = *DropCells[1 - own];
  if (!other.Filled())
    return true;
  const int32_t partner = list == 1 ? 2 : list == 2 ? 1 : list == 3 ? 4 : 3;
  return other.FromList == partner;
}

// Only prepares the target; LayItem, called right after the drag, does the placing. A target that
// is no drop cell of this window leaves DropRow at 255.
void TRav_ItemForm::ItemDropped(Tzu_Image *, TObject *target) {
  DropRow = 255;
  auto *cell = dynamic_cast<TRav_PutOnImage *>(target);
  if (!cell || cell->Parent != this)
    return;
  if (Layout == 1 || Layout == 3) {
    if (cell->Filled())
      TakeBack(*cell);
  } else if (Layout == 2) {
    const int32_t list = CurrentList;
    const int32_t wanted = (list == 1 || list == 3) ? 0 : 1;
    // Checked before the old item is taken back, so a drop on the wrong side or with the wrong
    // partner leaves the laid item in place.
    if (cell->Column != wanted || !CanPairPoison(list))
      return;
    if (cell->Filled())
      TakeBack(*cell);
  } else {
    return;
  }
  DropRow = static_cast<uint8_t>(cell->Row);
  DropColumn = static_cast<uint8_t>(cell->Column);
}

// Picks the cell for an entry and hands it to PlaceItem. Layout 2 has one possible cell per list
// and ignores DropRow. Layouts 1 and 3 prefer the cell the drag ended on and otherwise take the
// first empty one. When no cell is free, nothing happens.
void TRav_ItemForm::LayItem(int32_t list, int32_t index) {
  if (Layout == 4) {
    SystemNote("按右键可输入数量");
    return;
  }
  if (list < 1 || list > 4 || index < 0 || index >= List(list).Count())
    return;
  const TRav_ItemEntry &e = List(list).Entries[static_cast<std::size_t>(index)];
  if (e.ItemId == 0 || e.Availability != kItemFormFree)
    return;
  TRav_PutOnImage *target = nullptr;
  if (Layout == 2) {
    TRav_PutOnImage *cell = DropCells[(list == 1 || list == 3) ? 0 : 1];
    if (!cell->Filled() && CanPairPoison(list))
      target = cell;
  } else {
    if (DropRow != 255)
      for (TRav_PutOnImage *c : DropCells)
        if (c->Row == DropRow && c->Column == DropColumn && !c->Filled())
          target = c;
    if (!target)
      for (TRav_PutOnImage *c : DropCells)
        if (!c->Filled()) {
          target = c;
          break;
        }
  }
  if (target)
    PlaceItem(list, index, *target);
}

// The checks run before anything is written, so a refusal leaves both the entry and the cell
// unchanged. After success the cell holds a copy of the item and the entry is marked laid; the two
// must change together, because LaidEntryOf finds the entry again by these values.
bool TRav_ItemForm::PlaceItem(int32_t list, int32_t index, TRav_PutOnImage &cell) {
  TRav_ItemEntry &e = List(list).Entries.at(static_cast<std::size_t>(index));
  const uint8_t type = ItemFormType(e.ItemId);
  if (ItemFormBoundType(type) || type == 9 ||
      (Layout == 1 &&
       (list != 4 || std::find(DonatableIds.begin(), DonatableIds.end(), e.ItemId) == DonatableIds.end()))) {
    SystemNote("此物品不能捐");
    return false;
  }
  if (Layout == 3 && list != 4)
    return false;
  cell.ItemId = e.ItemId;
  cell.Value = e.Value;
  cell.Quality = e.Quality;
  cell.FromList = static_cast<uint8_t>(list);
  cell.Empty = false;
  e.Availability = kItemFormLaid;
  if (Layout == 1)
    AddDonation(e.ItemId, 1);
  return true;
}

// Matches by content, as the cell stores no index. If two equal entries are laid, taking back
// either cell frees the first of them; since they are equal, the number still laid is right.
TRav_ItemEntry *TRav_ItemForm::LaidEntryOf(const TRav_PutOnImage &cell) {
  if (cell.FromList < 1 || cell.FromList > 4)
    return nullptr;
  for (TRav_ItemEntry &e : List(cell.FromList).Entries)
    if (e.Availability == kItemFormLaid && e.ItemId == cell.ItemId && e.Value == cell.Value &&
        e.Quality == cell.Quality)
      return &e;
  return nullptr;
}

// A sign of 1 adds and -1 removes. Laying 44009 adds 30 to Donations[2], and taking it back
// subtracts the same 30. Items without a kind are skipped, which keeps -1 from being used as an
// index.
void TRav_ItemForm::AddDonation(uint16_t itemId, int32_t sign) {
  const int32_t kind = DonationKindOf(itemId);
  if (kind >= 0)
    Donations[static_cast<std::size_t>(kind)] += int64_t{sign} * DonationUnitOf(itemId);
}

void TRav_ItemForm::TakeBack(TRav_PutOnImage &cell) {
  if (!cell.Filled())
    return;
  // The total is reduced only when a laid entry was found, so the same item can't be subtracted
  // twice. The cell is emptied in either case.
  if (TRav_ItemEntry *e = LaidEntryOf(cell)) {
    e->Availability = kItemFormFree;
    if (Layout == 1)
      AddDonation(cell.ItemId, -1);
  }
  cell.Clear();
}

void TRav_ItemForm::ResetClick() {
  for (TRav_PutOnImage *c : DropCells)
    TakeBack(*c);
}

bool TRav_ItemForm::SendGapPassed() const { return TicksPassed(LastSendTime, zu_NowTime, kSendGapMs); }

// Must be called before the 152 request is sent, so that 151 with its empty payload goes out ahead
// of it. It is skipped once the role's MedicineChestLoaded is no longer 0.
void TRav_ItemForm::SendMedicineBoxQueryFirst() {
  if (zu_Role && zu_Role->MedicineChestLoaded == 0 && zu_MsgSender)
    zu_MsgSender->SendCategory152Command(151, std::string());
}

// Turns the filled cells into one request, at most once per kSendGapMs. Layouts 1 and 3 mark the
// entries as given and stay open; layout 2 needs both cells filled and closes. With nothing laid
// it returns before LastSendTime is set, so an empty click doesn't start a new wait.
void TRav_ItemForm::ConfirmClick() {
  if (Layout == 4 || !SendGapPassed())
    return;
  if (Layout == 1) {
    std::string data;
    for (TRav_PutOnImage *c : DropCells) {
      if (!c->Filled())
        continue;
      data += ItemFormRecord(c->ItemId, c->Value, c->Quality);
      if (TRav_ItemEntry *e = LaidEntryOf(*c))
        e->Availability = kItemFormGiven;
    }
    if (data.empty())
      return;
    if (zu_MsgSender)
      zu_MsgSender->SendCategory147Command(2, 0, data);
  } else if (Layout == 2) {
    if (!DropCells[0]->Filled() || !DropCells[1]->Filled())
      return;
    std::string data;
    for (TRav_PutOnImage *c : DropCells)
      data += ItemFormRecord(c->ItemId, c->Value, c->Quality);
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(2, data);
    CloseClick();
    // Leaves at once because CloseClick has handed the window over for freeing, so the member
    // writes at the end must not run.
    return;
  } else {
    // Groups the cells by id alone, as this request carries neither value nor quality. Three cells
    // of 40805 and one of 44213 become two pairs, (40805, 3) and (44213, 1), 8 bytes in all, in
    // the order the ids first appear.
    std::vector<std::pair<uint16_t, int32_t>> counts;
    for (TRav_PutOnImage *c : DropCells) {
      if (!c->Filled())
        continue;
      if (TRav_ItemEntry *e = LaidEntryOf(*c))
        e->Availability = kItemFormGiven;
      auto it = std::find_if(counts.begin(), counts.end(), [c](const auto &p) { return p.first == c->ItemId; });
      if (it == counts.end())
        counts.emplace_back(c->ItemId, 1);
      else
        ++it->second;
    }
    if (counts.empty())
      return;
    std::string data;
    for (const auto &[id, n] : counts) {
      ItemFormPut16(data, id);
      ItemFormPut16(data, n);
    }
    SendMedicineBoxQueryFirst();
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(152, data);
  }
  LastSendTime = zu_NowTime;
  // Clear instead of TakeBack: the entries stay given and hidden, and the donation totals keep
  // what was sent.
  for (TRav_PutOnImage *c : DropCells)
    c->Clear();
}

// Equal means the same id, value and quality, and only free entries count, so laid ones are passed
// over. The result can be below n: asked for 10 with 3 free, it marks 3 and returns 3. Callers
// send the returned number, not the typed one.
int32_t TRav_ItemForm::GiveAwaySelection(int32_t list, int32_t n) {
  int32_t marked = 0;
  for (TRav_ItemEntry &e : List(list).Entries) {
    if (marked >= n)
      break;
    if (e.Availability != kItemFormFree || e.ItemId != SelItemId || e.Value != SelValue || e.Quality != SelQuality)
      continue;
    e.Availability = kItemFormGiven;
    if (Layout == 1)
      AddDonation(e.ItemId, 1);
    ++marked;
  }
  return marked;
}

// Stores the item's values in the Sel fields, not a pointer to the entry, because the prompt
// answers later and the callbacks search the list again by these values. Layout 2 has no counted
// transfer. A refused item shows a note and opens no prompt.
void TRav_ItemForm::ItemRightClick(TRav_ItemImage &cell) {
  const TRav_ItemEntry *e = cell.Entry();
  if (!e || e->ItemId == 0 || Layout == 2)
    return;
  SelItemId = e->ItemId;
  SelValue = e->Value;
  SelQuality = e->Quality;
  const uint8_t type = ItemFormType(SelItemId);
  const std::string name = ItemFormName(SelItemId);
  auto countFree = [this](int32_t list) {
    return static_cast<int32_t>(
        std::count_if(List(list).Entries.begin(), List(list).Entries.end(), [this](const auto &x) {
          return x.Availability == kItemFormFree && x.ItemId == SelItemId && x.Value == SelValue &&
                 x.Quality == SelQuality;
        }));
  };
  if (Layout == 1) {
    if (DonationKindOf(SelItemId) < 0 || ItemFormBoundType(type)) {
      SystemNote("此物品不能捐");
      return;
    }
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要捐「" + name + "」的数量", 0, [](bool ok, int32_t n) {
        if (Rav_ItemForm)
          Rav_ItemForm->DonateCount(ok, n);
      });
  } else if (Layout == 3) {
    if (ItemFormBoundType(type)) {
      SystemNote("此物品不能捐");
      return;
    }
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要存放「" + name + "」的数量(1.." + IntToStr(countFree(4)) + ")", 0,
                                  [](bool ok, int32_t n) {
                                    if (Rav_ItemForm)
                                      Rav_ItemForm->StoreMedicineCount(ok, n);
                                  });
  } else {
    if (zu_GameSet && zu_GameSet->IsUnstorableItem(true, SelItemId)) {
      SystemNote("此物品不可储存");
      return;
    }
    // The called check decides on the exact item, so it gets value and quality as well as the id;
    // when it refuses, no prompt opens.
    if (RefuseActivatedItem(SelItemId, SelValue, SelQuality))
      return;
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要存放「" + name + "」的数量(1.." + IntToStr(countFree(CurrentList)) + ")", 0,
                                  [](bool ok, int32_t n) {
                                    if (Rav_ItemForm)
                                      Rav_ItemForm->StoreSchoolItemCount(ok, n);
                                  });
  }
}

void TRav_ItemForm::DonateCount(bool ok, int32_t n) {
  // A count of 0 would mark nothing worth sending.
  if (!ok || n <= 0)
    return;
  if (n > kItemFormByteCount) {
    SystemNote("数量过多");
    return;
  }
  // Marking comes first because the request needs the number really marked. It also adds each unit
  // to Donations, so no separate update is needed here.
  const int32_t marked = GiveAwaySelection(4, n);
  std::string data = ItemFormRecord(SelItemId, SelValue, SelQuality);
  data.push_back(static_cast<char>(marked));
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(14, 0, data);
}

void TRav_ItemForm::StoreMedicineCount(bool ok, int32_t n) {
  if (ok && n > kItemFormByteCount) {
    SystemNote("数量过多");
    return;
  }
  if (ok && n > 0) {
    const int32_t marked = GiveAwaySelection(4, n);
    std::string data;
    // Only the id and a one-byte count go out, 3 bytes in all, unlike ConfirmClick's two-byte
    // counts under the same command.
    ItemFormPut16(data, SelItemId);
    data.push_back(static_cast<char>(marked));
    SendMedicineBoxQueryFirst();
    if (zu_MsgSender)
      zu_MsgSender->SendCategory152Command(152, data);
  }
  formkit::Modal(true, this);
}

void TRav_ItemForm::StoreSchoolItemCount(bool ok, int32_t n) {
  const int32_t available = static_cast<int32_t>(
      std::count_if(Current().Entries.begin(), Current().Entries.end(), [this](const TRav_ItemEntry &x) {
        return x.Availability == kItemFormFree && x.ItemId == SelItemId && x.Value == SelValue &&
               x.Quality == SelQuality;
      }));
  // Limits the count to the free entries: 20 typed with 7 free gives 7. A cancelled prompt gives 0
  // and a negative number stays negative, so both skip the send.
  const int32_t count = ok ? std::min(n, available) : 0;
  if (count > 0) {
    const int32_t marked = GiveAwaySelection(CurrentList, count);
    std::string data = ItemFormRecord(SelItemId, SelValue, SelQuality);
    // Two bytes hold any count the list allows, up to its capacity of 310, so the one-byte limit
    // of the other prompts isn't needed.
    ItemFormPut16(data, marked);
    if (zu_MsgSender)
      zu_MsgSender->SendFactionCommand(17, data);
  }
  formkit::Modal(true, this);
}

void TRav_ItemForm::CloseClick() {
  DonatableIds.clear();
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // The pointer is released before queueing, so the unique_ptr can't delete the window a second
  // time and later prompt answers see null. If the global holds another window, that one is left
  // alone.
  if (Rav_ItemForm.get() == this)
    formkit::QueueFree(Rav_ItemForm.release()); // frees this window: nothing may follow
}

void TRav_ItemForm::Paint() {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  if (Layout == 4) {
    // The store face without its drop-cell columns.
    canvas.DrawPictureRect(picture_, true, TRect{0, 0, 306, 435}, Left, Top);
    // Joins the right edge of the shared picture directly to its first 306 columns, leaving out
    // columns 306 to 483, where the drop cells of layouts 1 and 3 lie.
    canvas.DrawPictureRect(picture_, true, TRect{484, 0, 549, 435}, Left + 306, Top);
    formkit::DrawAt(*this, 132, 40, "门派物品", colours::kCyan, 300, 18, kFontLarge);
    formkit::DrawAt(*this, 65, 379, "按右键可输入数量", kItemFormHint, 300);
    return;
  }
  canvas.DrawPicture(picture_, true, Left, Top);
  if (Layout == 2) {
    canvas.DrawPicture(title_, true, Left + 90, Top + 43);
    return;
  }
  if (Layout != 1)
    return;
  formkit::DrawAt(*this, 100, 45, "目前组织总坛物资总量", colours::kCyan, 300);
  formkit::DrawAt(*this, 348, 45, "组织情报", colours::kCyan, 300, 18, kFontLarge);
  formkit::DrawAt(*this, 66, 70, " 种类       数量       捐量", colours::kCyan, 300);
  static const char *const kNames[4] = {"木材", "石头", "钢铁", "炭火"};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = 90 + 20 * i;
    formkit::DrawAt(*this, 66, y, kNames[i], colours::kYellow, 300);
    const std::string amount = std::to_string(Amounts[static_cast<std::size_t>(i)]);
    const std::string donated = std::to_string(Donations[static_cast<std::size_t>(i)]);
    // Subtracting the text width aligns the numbers on the right: an amount 24 wide starts at x
    // 182 and ends at 206, and the donated column ends at 290.
    formkit::DrawAt(*this, 206 - canvas.TextWidth(kFontSmall, amount, false), y, amount, colours::kWhite, 300);
    formkit::DrawAt(*this, 290 - canvas.TextWidth(kFontSmall, donated, false), y, donated, colours::kWhite, 300);
  }
}

void TRav_ItemForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The window claims the hover before its children render, so a child rendered afterwards can
  // replace it.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  std::vector<Tzu_TabButton *> tabs;
  // Slots without a tab are null (index 0, and 1 to 3 in layouts 1 and 3), so they are filtered
  // out before the shared tab drawing.
  for (Tzu_TabButton *tab : Tabs)
    if (tab)
      tabs.push_back(tab);
  RenderTabsSelectedLast(tabs, handler);
  for (TRav_ItemImage *cell : Cells)
    cell->Render(handler);
  for (TRav_PutOnImage *cell : DropCells)
    cell->Render(handler);
  ScrollBar->Render(handler);
  if (ConfirmButton)
    ConfirmButton->Render(handler);
  if (ResetButton)
    ResetButton->Render(handler);
  CloseButton->Render(handler);
}

// The constructor builds the widgets but leaves the lists empty, so ShowStock has to follow before
// the window is of use.
void OpenRavItemForm(uint8_t layout, const std::string &data) {
  Rav_ItemForm = std::make_unique<TRav_ItemForm>(layout);
  formkit::Register(Rav_ItemForm.get());
  Rav_ItemForm->ShowStock(data);
}

} // namespace zu
