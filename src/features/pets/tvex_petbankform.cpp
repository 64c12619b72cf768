/*
 * Edits a working copy of the pet's backpack and logs what the player moves. Open fills Storage
 * from the session; a released cell goes through CellReleased to MoveToPet or MoveToPlayer, which
 * change Storage, the role's bags and the weight counters together and log the move in ToPet or
 * FromPet. OkClick drops opposite pairs from the logs and sends the rest, while CancelClick uses
 * the same logs to restore the role's bags. The money window keeps its deposit or withdraw choice
 * in the bank window. Each window has one global pointer and is queued for freeing, because its
 * own buttons close it.
 */
#include "features/pets/tvex_petbankform.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "base/clock.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_petitemimage.h"
#include "features/trade/transferable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_itemform.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no window is open; OpenPetBank tests it to keep to a single window.
Tvex_PetBankForm *vex_PetBankForm = nullptr;
Tvex_InputEditForm *vex_InputEditForm = nullptr;

namespace {

using namespace formkit;

// Returns nothing, so a refusal can report and leave in one statement.
void BankNote(const std::string &text, int32_t colour) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, colour);
}

const char *BankPicture(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The table weight of one entry, whatever its Value; loading and moving use the same figure, so
// the totals stay in step. Without the item table it is 0.
int32_t BankWeightOf(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).weight() : 0; }

// MoveToPet refuses these ids with the note that they belong in a bookcase. The ranges leave gaps:
// 57000 and 57700 lie between them and do not count as books.
bool BankIsBook(uint16_t id) {
  return InRanges(id, {{33553, 33557}, {33624, 33635}, {56001, 56999}, {57001, 57699}, {57701, 57999}});
}

// The five bytes the server reads per moved item.
std::string BankMoveBytes(const std::vector<Rty_ItemType> &list) {
  // Low byte first: item 58205 (0xE35D) with value 1 and quality 2 becomes 5D E3 01 00 02. Empty
  // entries are skipped because DropMatchingMoves blanks cancelled moves instead of erasing them,
  // so a fully cancelled list gives an empty string.
  std::string data;
  for (const Rty_ItemType &e : list)
    if (!e.Empty()) {
      PutU16LE(data, e.ItemId);
      PutU16LE(data, e.Value);
      data += static_cast<char>(e.Quality);
    }
  return data;
}

// Null when there is no own character or no pet follows it; callers have to test the result. The
// character keeps ownership of the pet.
Tty_Pet *BankPetFollower() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Pet.get() : nullptr;
}

// Where a figure is drawn, measured from the window's top left corner; Render uses 145, 145 for a
// figure that has no entry.
struct TBankOffset {
  int32_t figure, x, y;
};
constexpr TBankOffset kBankOffsets[] = {{20500, 180, 132}, {20501, 180, 121}, {20502, 180, 137}, {20503, 173, 135},
                                        {20504, 172, 137}, {20505, 178, 133}, {20506, 179, 125}, {20507, 180, 125},
                                        {20508, 185, 105}, {20509, 180, 142}, {20510, 185, 146}, {20511, 177, 163},
                                        {20512, 183, 115}, {20513, 178, 105}, {20514, 179, 130}, {20515, 180, 160},
                                        {20516, 187, 103}, {20517, 180, 143}, {20518, 180, 155}};

// Both arrows take 20 pixels off the track: a bar 166 high has a track of 126, one 262 high a
// track of 222. The owner still has to set the range and OnChange.
Tzu_ScrollBar *BankScrollBar(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *up,
                             const char *down, const char *thumb) {
  auto *bar = new Tzu_ScrollBar(owner);
  TGuiCanvas &canvas = GuiCanvas();
  bar->Visible = true;
  bar->UpPicture = canvas.PictureIndex(up);
  bar->DownPicture = canvas.PictureIndex(down);
  bar->ThumbPicture = canvas.PictureIndex(thumb);
  bar->ArrowWidth = w - 8;
  bar->ArrowHeight = 20;
  bar->ThumbWidth = w - 2;
  bar->ThumbLength = 20;
  bar->TrackWidth = 10;
  bar->TrackLength = h - 2 * 20;
  bar->ArrowStep = 1;
  bar->PageStep = 4;
  bar->SetBounds(x, y, w, h);
  return bar;
}

} // namespace

// Answers from the window's working copy, so it is false whenever the window is closed, and it
// changes as soon as the item is moved, before OK.
bool PetBagHasBackpack() { return vex_PetBankForm && vex_PetBankForm->HoldsItem(Tvex_PetBankForm::kBackpackItem); }

// A second call while the window is open does nothing, so moves not yet confirmed are kept. The
// constructor already runs Open, so the global is still null while the cells are being loaded.
void OpenPetBank() {
  if (vex_PetBankForm)
    return;
  vex_PetBankForm = new Tvex_PetBankForm();
  Register(vex_PetBankForm);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(vex_PetBankForm, true);
  else
    vex_PetBankForm->SetVisible(true);
}

// ---- the pet backpack window ----

Tvex_PetBankForm::Tvex_PetBankForm() {
  SetBounds(100, 30, 549, 435);
  ID = 1;
  Picture = GuiCanvas().PictureIndex("ivt001");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 484, 38, 16, 20, "cls002");
  // The window frees itself in its close handler.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseClick(); };
  OKButton = MakeButton<Tzu_Button>(this, 333, 342, 56, 30, "saf001");
  OKButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 405, 342, 56, 30, "saf002");
  CancelButton->OnClick = [this] { CancelClick(); };
  static const char *const kTabs[4][2] = {
      {"tab001", "tab001s"}, {"tab002", "tab002s"}, {"tab003", "tab003s"}, {"tab004", "tab004s"}};
  // Each tab carries its bag number as ID. TabClick gets no number and asks CurrentBag, which
  // reads the window's own ID, so that must hold the new bag by the time the handler runs. Tabs
  // stand 50 apart but are 56 wide, so neighbours overlap by 6 pixels.
  for (int32_t i = 1; i <= 4; ++i) {
    auto *tab =
        MakeButton<Tzu_TabButton>(this, 66 + 50 * (i - 1), 187, 56, 20, BankPicture(kTabs[i - 1][0], kTabs[i - 1][1]));
    tab->ID = i;
    tab->OnClick = [this] { TabClick(); };
    tab->SetSelected(i == 1);
    Tabs[static_cast<std::size_t>(i - 1)] = tab;
  }
  // The cells know only their place on the screen, 5 columns by 4 rows. The scroll position is
  // added when one is released, so scrolling does not have to touch them.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kBag, Tty_PetItemImage::kBag, column, row);
      cell->SetBounds(66 + 40 * column, 210 + 40 * row, 36, 36);
      cell->OnDrop = [this](Tzu_Image *dropped, TObject *) { CellReleased(static_cast<Tty_PetItemImage *>(dropped)); };
      BagCells[static_cast<std::size_t>(row * 5 + column)] = cell;
    }
  // Here the column is the page of Storage and the row, plus PetTopRow, the entry in that page.
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 4; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kPetBag, Tty_PetItemImage::kPetBag, column, row);
      cell->SetBounds(320 + 40 * column, 80 + 40 * row, 36, 36);
      cell->OnDrop = [this](Tzu_Image *dropped, TObject *) { CellReleased(static_cast<Tty_PetItemImage *>(dropped)); };
      PetCells[static_cast<std::size_t>(row * 4 + column)] = cell;
    }
  BagScroll = BankScrollBar(this, 269, 205, 26, 166, "scr001", "scr002", "scr003");
  BagScroll->OnChange = [this] { BagScrolled(); };
  PetScroll = BankScrollBar(this, 480, 66, 20, 262, "seaf02", "seaf03", "seaf04");
  PetScroll->OnChange = [this] { PetScrolled(); };
  // Runs after the last child is made, since a child added later would be missed.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  // Has to come last: Open calls TabClick, which uses the tabs and both scroll bars.
  Open();
}

// The money window acts on this window, so it goes too. One that was closed by its own Close has
// already cleared its global and is left to the free queue, which avoids a double delete.
Tvex_PetBankForm::~Tvex_PetBankForm() {
  if (vex_InputEditForm) {
    Unregister(vex_InputEditForm);
    delete vex_InputEditForm;
  }
  if (vex_PetBankForm == this)
    vex_PetBankForm = nullptr;
}

// Id 0 marks a cell without an item, so asking for it would match any empty cell; it is answered
// with false.
bool Tvex_PetBankForm::HoldsItem(uint16_t itemId) const {
  if (itemId == 0)
    return false;
  for (const auto &page : Storage)
    for (const Rty_ItemType &e : page)
      if (e.ItemId == itemId)
        return true;
  return false;
}

// The counters are set to zero before LoadPetBag because that method adds to them. TabClick
// follows to set the scroll ranges, and the focus and modal lock are taken last. CarriedWeight is
// a local copy that the moves then adjust.
void Tvex_PetBankForm::Open() {
  for (auto &page : Storage)
    page.fill({});
  ToPet.clear();
  FromPet.clear();
  Direction = 5;
  Anim = {0, zu_NowTime};
  PetMoney = zu_Role ? zu_Role->GetPetMoney() : 0;
  CarriedWeight = zu_Role ? zu_Role->GetCarriedWeight() : 0;
  PetLoad = 0;
  PetItemCount = 0;
  LoadPetBag();
  Withdraw = 0;
  Deposit = 1;
  TabClick();
  Focus(this);
  Modal(true, this);
}

// Each session cell holds the id in bytes 0-1, the value in 2-3, the quality in 4 and the Last
// field in 14. Without a session, Storage stays as empty as Open left it.
void Tvex_PetBankForm::LoadPetBag() {
  if (!StageSession())
    return;
  for (int32_t page = 0; page < kPages; ++page)
    for (int32_t row = 0; row < kRows; ++row) {
      const auto &b = StageSession()->petBackpack[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
      Rty_ItemType &e = Storage[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
      e.ItemId = GetU16LE(b.data());
      e.Value = GetU16LE(b.data() + 2);
      e.Quality = b[4];
      e.Last = b[14];
      if (e.ItemId != 0) {
        ++PetItemCount;
        PetLoad += BankWeightOf(e.ItemId);
      }
    }
}

// UpdateBagScroll must run before BagScroll gets its range from ScrollMax. The player's bags each
// keep their own top row across tab changes, while the pet's side returns to the top; its last top
// row is 25 - 6 = 19.
void Tvex_PetBankForm::TabClick() {
  for (int32_t i = 1; i <= 4; ++i)
    Tabs[static_cast<std::size_t>(i - 1)]->SetSelected(i == CurrentBag());
  UpdateBagScroll();
  PetTopRow = 0;
  PetScroll->SetRange(0, kRows - 6, 0);
  BagScroll->SetRange(0, ScrollMax[static_cast<std::size_t>(CurrentBag() - 1)], TopRowOf(CurrentBag()));
}

// The used entries are rounded up to rows of five, less one, so the last used row can be scrolled
// to the top. 23 entries give 27 / 5 = 5 rows and a limit of 4; an empty bag gives -1, raised to
// 0.
void Tvex_PetBankForm::UpdateBagScroll() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[b], 0, kBagEntries) : 0;
    ScrollMax[static_cast<std::size_t>(b - 1)] = std::max(0, (used + 4) / 5 - 1);
  }
}

void Tvex_PetBankForm::BagScrolled() { TopRow[static_cast<std::size_t>(CurrentBag() - 1)] = BagScroll->Position; }

// The limit of 19 keeps the lowest shown row at 19 + 5 = 24, the last one in Storage.
void Tvex_PetBankForm::PetScrolled() { PetTopRow = std::clamp(PetScroll->Position, 0, kRows - 6); }

// Called for each frame, so the picture follows a change of pet; FigureId 0 makes Render skip the
// figure.
void Tvex_PetBankForm::ReadPetValues() {
  const Tty_Pet *pet = BankPetFollower();
  FigureId = pet ? pet->Figure : 0;
  Health = zu_Role ? zu_Role->GetPetHealth() : 0;
  Emotion = zu_Role ? zu_Role->GetPetEmotion() : 0;
}

// The sum is divided, not each part: stamina 50 and strength 43 give 93 / 6 = 15, or 35 with the
// backpack. As HoldsItem reads Storage, moving the backpack changes the capacity at once.
int32_t Tvex_PetBankForm::PetCapacity() const {
  if (!zu_Role || zu_Role->SelectedPet == 0)
    return 0;
  return (zu_Role->GetPetStamina() + zu_Role->GetPetStrength()) / 6 + (HoldsItem(kBackpackItem) ? 20 : 0);
}

// Turns a screen cell into a list position. With top row 3, the bag cell at row 2, column 4 is
// entry (3 + 2) * 5 + 4 = 29.
void Tvex_PetBankForm::CellReleased(Tty_PetItemImage *cell) {
  if (!cell)
    return;
  if (cell->DrawType == Tty_PetItemImage::kBag)
    MoveToPet(CurrentBag(), (TopRowOf(CurrentBag()) + cell->Row) * 5 + cell->Column);
  else if (cell->DrawType == Tty_PetItemImage::kPetBag)
    MoveToPlayer(cell->Column, PetTopRow + cell->Row);
}

// All checks come before the first change, so a refused item leaves bags, counters and logs as
// they were.
void Tvex_PetBankForm::MoveToPet(int32_t bag, int32_t index) {
  if (!zu_Role || bag < 1 || bag > 4 || index < 0 || index >= kBagEntries || !zu_Role->IsBagEntryUsable(bag, index))
    return;
  const TRoleItemEntry &entry = zu_Role->Bags[bag][index];
  const uint16_t id = entry.ItemId;
  const int32_t capacity = PetCapacity();
  // With no pet selected the capacity is 0, and 0 >= 0 ends the move here.
  if (PetLoad >= capacity)
    return BankNote("宠物无足够负重！", 2);
  if (zu_Role->GetPetHealth() == 1)
    return BankNote("宠物生病了无法帮你背负物品！", 0);
  if (zu_Role->GetPetFatigue() > 200)
    return BankNote("宠物太累了无法帮你背负物品！", 0);
  if (zu_Role->GetPetEmotion() == 4)
    return BankNote("宠物难过中无法帮你背负物品！", 0);
  // The backpack may only go on an empty pet, and MoveToPlayer lets it come off only as the last
  // item. Together they keep its 20 extra capacity from vanishing under other items.
  if (bag == 3 && id == kBackpackItem && PetItemCount > 0)
    return BankNote("放入宠物背包失败,请先清空宠物身上其他物品", 0);
  if (bag == 3 && (id == 48012 || id == 48013 || id == 48015))
    return BankNote("此物品不可存放", 0);
  if (bag == 3 && id == 40943 && zu_Role->BeltPouchHasItems())
    return BankNote("请先卸下霹雳腰包上的东西", 0);
  if (!IsItemTransferable(id, kTransferHandOver))
    return BankNote("此物品不可存放", 0);
  if (NeverStoredItem(id) || (zu_ItemTable && ItemRecordOf(id).storageClass() == 10))
    return BankNote("此物品不可储存", 0);
  // All 100 cells are taken; this ends without a note.
  if (PetItemCount >= kCapacity)
    return;
  if (BankIsBook(id))
    return BankNote("秘笈手札只能存放于书柜", 0);
  // An exact fit passes: a load of 30 plus 5 against a capacity of 35 is accepted.
  if (PetLoad + BankWeightOf(id) > capacity)
    return BankNote("宠物负重量不足", 2);
  if (bag == 3 && id == kBackpackItem && HoldsItem(kBackpackItem))
    return BankNote("宠物身上已背背包", 2);
  if (RefuseActivatedItem(id, entry.Value, entry.Extra))
    return;
  // Copied because entry refers into the role's bag, which AddToPet changes through RemoveItem.
  Rty_ItemType item;
  item.ItemId = id;
  item.Value = entry.Value;
  item.Quality = entry.Extra;
  AddToPet(item);
}

// Takes the first free cell, going across the four pages before going down a row: on an empty pet
// the first item lands in Storage[0][0], the second in Storage[1][0]. Log, weights, count and the
// role's bag change together; with no free cell nothing changes.
void Tvex_PetBankForm::AddToPet(const Rty_ItemType &item) {
  for (int32_t row = 0; row < kRows; ++row)
    for (int32_t column = 0; column < kPages; ++column) {
      Rty_ItemType &cell = Storage[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
      if (!cell.Empty())
        continue;
      cell = item;
      ToPet.push_back(item);
      const int32_t w = BankWeightOf(item.ItemId);
      PetLoad += w;
      CarriedWeight -= w;
      ++PetItemCount;
      if (zu_Role)
        zu_Role->RemoveItem(item.ItemId, item.Value, item.Quality, 0);
      return;
    }
}

// The reverse of MoveToPet, with the player's limits checked instead of the pet's.
void Tvex_PetBankForm::MoveToPlayer(int32_t column, int32_t row) {
  if (!zu_Role || column < 0 || column >= kPages || row < 0 || row >= kRows)
    return;
  Rty_ItemType &cell = Storage[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  if (cell.Empty())
    return;
  // This refusal also ends the session: CancelClick takes back the logged moves and releases the
  // window, so the method must not go on to use the cell.
  if (PetItemCount > 1 && cell.ItemId == kBackpackItem) {
    BankNote("取下宠物背包失败,请先清空宠物身上其他物品", 2);
    CancelClick();
    return;
  }
  if (zu_Role->CountAllItems() >= 300)
    return BankNote("空间不足", 2);
  const int32_t w = BankWeightOf(cell.ItemId);
  if (zu_Role->GetMaxLoad() < CarriedWeight + w)
    return BankNote("玩家负重量不足", 2);
  if (PetItemCount <= 0)
    return;
  // The cell is emptied last, since the role's bag and the log are filled from it.
  --PetItemCount;
  PetLoad -= w;
  CarriedWeight += w;
  zu_Role->AddItem(cell.ItemId, cell.Value, cell.Quality, 0);
  FromPet.push_back(cell);
  cell = {};
}

// Each entry cancels at most one partner: with the same item twice in ToPet and once in FromPet,
// one ToPet entry is left. Cancelled entries stay in the lists as blanks, so whoever reads them
// has to skip empty ones.
void Tvex_PetBankForm::DropMatchingMoves() {
  // Only the same item, value and quality cancel out: a pair matched by id
  // alone would leave the bags apart from what the server keeps.
  for (Rty_ItemType &from : FromPet) {
    if (from.Empty())
      continue;
    for (Rty_ItemType &to : ToPet)
      if (!to.Empty() && to.SameItem(from)) {
        from = {};
        to = {};
        break;
      }
  }
}

void Tvex_PetBankForm::OkClick() {
  if (ToPet.empty() && FromPet.empty())
    return Release();
  DropMatchingMoves();
  Tty_Pet *pet = BankPetFollower();
  // Set after the pairs are dropped, so a backpack taken off and put back leaves the flag alone.
  // The ToPet loop runs second, so putting one on wins if both lists still hold a backpack.
  for (const Rty_ItemType &e : FromPet)
    if (e.ItemId == kBackpackItem && pet)
      pet->WorkAid = 0;
  for (const Rty_ItemType &e : ToPet)
    if (e.ItemId == kBackpackItem && pet)
      pet->WorkAid = 1;
  const std::string from = BankMoveBytes(FromPet), to = BankMoveBytes(ToPet);
  // Command 29 carries what leaves the pet, 28 what goes to it; a side with nothing left sends no
  // request.
  if (zu_MsgSender) {
    if (!from.empty())
      zu_MsgSender->SendPetBankCommand(29, from, 0);
    if (!to.empty())
      zu_MsgSender->SendPetBankCommand(28, to, 0);
  }
  Release();
}

// Gives back what went to the pet and takes away what came from it. Only the role's bags are
// restored; Storage and the counters are not, because the window is released next and Open reads
// them anew.
void Tvex_PetBankForm::UndoMoves() {
  DropMatchingMoves();
  if (!zu_Role)
    return;
  for (const Rty_ItemType &e : ToPet)
    if (!e.Empty())
      zu_Role->AddItem(e.ItemId, e.Value, e.Quality, 0);
  for (const Rty_ItemType &e : FromPet)
    if (!e.Empty())
      zu_Role->RemoveItem(e.ItemId, e.Value, e.Quality, 0);
}

void Tvex_PetBankForm::CancelClick() {
  UndoMoves();
  Release();
}

void Tvex_PetBankForm::CloseClick() { CancelClick(); }

// The logs must have been sent or undone by now, as they are discarded here. The global is cleared
// at once so a new window can open, while the object itself is queued because the caller is one of
// its own handlers.
void Tvex_PetBankForm::Release() {
  ToPet.clear();
  FromPet.clear();
  Modal(false, this);
  if (vex_PetBankForm == this)
    vex_PetBankForm = nullptr;
  Hide(this);
  QueueFree(this);
}

void Tvex_PetBankForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawPicture(canvas.PictureIndex("pad023"), true, 150, 70);
  // Two pieces form one rail: 170 rows at 104, then rows 125 to 217 at 274. Together that is 170 +
  // 92 = 262 pixels, the height of PetScroll.
  const int32_t rail = canvas.PictureIndex("seaf05");
  canvas.DrawPictureRect(rail, true, TRect{0, 0, 17, 170}, 580, 104);
  canvas.DrawPictureRect(rail, true, TRect{0, 125, 17, 217}, 580, 274);
  canvas.DrawPictureRect(canvas.PictureIndex("pad024"), true, TRect{0, 0, 24, 32}, 415, 70);
  canvas.DrawPicture(canvas.PictureIndex("seaf18"), true, 445, 76);
  const std::string money = std::to_string(PetMoney);
  // Aligned to the right at 538 by allowing 8 pixels a digit: seven digits start at 538 - 56 =
  // 482.
  canvas.DrawText(kFontSmall, 538 - 8 * static_cast<int32_t>(money.size()), 80, 0, 0xFFE0, 0, 120, 12, money, true);
  canvas.DrawText(kFontSmall, 142, 413, 0, 0xFFE0, 0, 320, 12, "请点选左键将装备,及金额 存放于宠物身上", true);
  canvas.DrawText(kFontSmall, 450, 413, 0, 0xFD55, 0, 200, 12,
                  "宠物负重：" + std::to_string(PetLoad) + "/" + std::to_string(PetCapacity()), true);
}

void Tvex_PetBankForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  ReadPetValues();
  Paint();
  if (FigureId > 0) {
    // The figure turns one of eight directions each time Step returns true; 7 wraps to 0.
    if (Anim.Step(zu_NowTime, PetFrameDelay(Health, Emotion)))
      Direction = static_cast<uint8_t>((Direction + 1) % 8);
    TPoint at{145, 145};
    for (const auto &o : kBankOffsets)
      if (o.figure == FigureId)
        at = {o.x, o.y};
    DrawPetFigure(Left + at.X, Top + at.Y, FigureId, Anim.Frame, Direction);
  }
  // Set before the children are rendered, so one that sets Hover itself takes precedence.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderTabsSelectedLast(Tabs, handler);
  for (Tty_PetItemImage *c : BagCells)
    c->Render(handler);
  for (Tty_PetItemImage *c : PetCells)
    c->Render(handler);
  BagScroll->Render(handler);
  PetScroll->Render(handler);
  OKButton->Render(handler);
  CancelButton->Render(handler);
  CloseButton->Render(handler);
}

// The tested area is 24 by 32 pixels, the size of the pad024 piece Paint draws there; change both
// together. It opens the money window, which takes the modal lock. A press elsewhere returns focus
// and lock to this window.
void Tvex_PetBankForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (x >= 417 && x < 441 && y >= 72 && y < 104) {
    if (!vex_InputEditForm) {
      vex_InputEditForm = new Tvex_InputEditForm();
      Register(vex_InputEditForm);
      Focus(vex_InputEditForm->Editor);
      Modal(true, vex_InputEditForm);
    }
    return;
  }
  Focus(this);
  Modal(true, this);
}

// ---- the money window ----

Tvex_InputEditForm::Tvex_InputEditForm() {
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add004");
  // The limit of 7 characters keeps the amount at 9999999 or less, which OkClick relies on when it
  // converts the text.
  Editor = MakeEditor<Tzu_Editor>(this, 18, 45, 140, 32, "yes003", 7);
  Editor->OnEnter = [this](uint16_t &, TShiftState) { OkClick(); };
  OKButton = MakeButton<Tzu_Button>(this, 30, 102, 48, 20, BankPicture("flw002", "flw002s"));
  OKButton->OnClick = [this] { OkClick(); };
  CloseButton = MakeButton<Tzu_Button>(this, 112, 102, 48, 20, BankPicture("flw003", "flw003s"));
  CloseButton->OnClick = [this] { Close(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  // The choice lives in the bank window, so it is set back to deposit for each new money window.
  if (vex_PetBankForm) {
    vex_PetBankForm->Withdraw = 0;
    vex_PetBankForm->Deposit = 1;
  }
}

Tvex_InputEditForm::~Tvex_InputEditForm() {
  if (vex_InputEditForm == this)
    vex_InputEditForm = nullptr;
}

int64_t Tvex_InputEditForm::PlayerMoneyLimit() {
  // A merchant (shapes 11-18 and 138-145) of merchant level 10 or more may
  // carry (level div 10) x 100,000,000; no message tells the client its
  // merchant level, so every player carries the common limit.
  return 6000000;
}

// Checks the amount against the client's figures and sends the request; it does not change Money
// or PetMoney itself. A refusal keeps the window open, and an amount of 0 closes it without a
// request.
void Tvex_InputEditForm::OkClick() {
  Tvex_PetBankForm *bank = vex_PetBankForm;
  if (!bank || !zu_Role)
    return;
  const std::string text = Editor->Text;
  auto refuse = [this](const char *line) {
    BankNote(line, 2);
    Editor->Clear();
    Focus(Editor);
  };
  if (text.empty()) {
    BankNote("请输入正确数字", 2);
    Focus(Editor);
    return;
  }
  // std::stoll would throw on text without a number and would read "12a" as 12, so anything but
  // digits is turned away first.
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Editor->Clear();
    Focus(Editor);
    return;
  }
  const int64_t amount = std::stoll(text); // at most 7 digits
  const int64_t own = zu_Role->Money, pet = bank->PetMoney;
  // The receiving side's limit is tested before the giving side's funds. Reaching a limit exactly
  // is allowed: a pet with 900000 can take 100000 more, but not 100001.
  if (bank->Withdraw) {
    if (own + amount > PlayerMoneyLimit())
      return refuse("玩家金额上限已满");
    if (pet < amount)
      return refuse("宠物身上无那么多金额！");
    if (amount != 0 && zu_MsgSender)
      zu_MsgSender->SendPetBankCommand(32, std::string(), amount);
  } else {
    if (pet + amount > kPetMoneyLimit)
      return refuse("宠物金额上限已满");
    if (own < amount)
      return refuse("玩家身上无足够金额！");
    if (amount != 0 && zu_MsgSender)
      zu_MsgSender->SendPetBankCommand(31, std::string(), amount);
  }
  Close();
}

// The global is cleared before the window is queued, so the bank window's destructor cannot delete
// it a second time. Focus and modal lock go back to the bank window if it is still open.
void Tvex_InputEditForm::Close() {
  Modal(false, this);
  if (vex_InputEditForm == this)
    vex_InputEditForm = nullptr;
  if (vex_PetBankForm) {
    Focus(vex_PetBankForm);
    Modal(true, vex_PetBankForm);
  }
  Hide(this);
  QueueFree(this);
}

// The chosen side gets ash008 and the other ash007. WithdrawX and DepositX, 330 and 420, belong to
// the areas LeftDown tests from 331 and 421.
void Tvex_InputEditForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  const bool withdraw = vex_PetBankForm && vex_PetBankForm->Withdraw;
  const int32_t chosen = canvas.PictureIndex("ash008"), other = canvas.PictureIndex("ash007");
  canvas.DrawPicture(withdraw ? chosen : other, true, WithdrawX, 290);
  canvas.DrawPicture(withdraw ? other : chosen, true, DepositX, 290);
  const std::string own = zu_Role ? std::to_string(zu_Role->Money) : "0";
  const std::string pet = vex_PetBankForm ? std::to_string(vex_PetBankForm->PetMoney) : "0";
  canvas.DrawText(kFontSmall, 320, 215, 0, 0x001F, 0, 200, 12, "玩家身上:" + own, true);
  canvas.DrawText(kFontSmall, 320, 234, 0, 0x001F, 0, 200, 12, "宠物身上:" + pet, true);
  canvas.DrawText(kFontSmall, 320, 290, 0, 0x001F, 0, 200, 12, "   提领       存放", true);
}

void Tvex_InputEditForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Both flags change as a pair. The focus returns to the editor so typing can go on; a press
// outside the two marks leaves the choice as it is.
void Tvex_InputEditForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  Tvex_PetBankForm *bank = vex_PetBankForm;
  if (!bank)
    return;
  if (x >= 331 && x < 342 && y >= 291 && y < 300) {
    bank->Withdraw = 1;
    bank->Deposit = 0;
    Focus(Editor);
  } else if (x >= 421 && x < 432 && y >= 291 && y < 300) {
    bank->Withdraw = 0;
    bank->Deposit = 1;
    Focus(Editor);
  }
}

} // namespace zu
