/*
 * Shows the treasure box's records in a modal window and turns clicks into put and take requests.
 * OpenJewelBox makes and registers the window, then fills the global record table from the
 * server's list. Both directions run the same path: pick a record, ask for a number, check the
 * answer in a callback, send three bytes. Because the answer comes later, the choice waits in
 * members such as ChosenEntry, and the callbacks reach the window through the global pointer.
 */
#include "features/services/tmox_jewelbox.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

std::array<TJewelBoxItem, kJewelBoxRecords> JewelBoxItems{};
std::unique_ptr<Tmox_JewelBox> mox_JewelBox;

namespace {

constexpr uint16_t kJewelTitleColour = 0xFE04, kJewelHotText = 0xFFE0, kJewelHotBack = 0xF800, kJewelRowColour = 0xFFFF;

// Both ranges include their ends: 100 ids in the first, 45 in the second.
bool IsCarriedTreasure(uint16_t id) { return (id >= 59201 && id <= 59300) || (id >= 61766 && id <= 61810); }

// Id low byte first, then the count in one byte: 3 pieces of 59201 (0xE741) give 41 E7 03. The
// callers' checks keep n within a byte.
std::string JewelRequest(uint16_t id, int32_t n) {
  return std::string{static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(n)};
}

// Name and weight are looked up once here, so drawing and the load check can read them from the
// record. Id 0 marks the record free and gets weight 0 without a table lookup.
void JewelFillRecord(TJewelBoxItem &r, uint16_t id, uint8_t count) {
  r.ItemId = id;
  r.Count = count;
  r.Name = listkit::ItemName(id);
  r.Weight = id != 0 ? ItemRecordOf(id).weight() : 0;
}

} // namespace

Tmox_JewelBox::Tmox_JewelBox() {
  SetBounds(277, 24, 383, 460);
  Visible = true;
  Enabled = true;
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("jwbox01");
  // ReadContents overwrites only as many records as it is given, while Deposit searches all 30.
  // Without this reset, leftovers from an earlier window would count as occupied.
  JewelBoxItems.fill(TJewelBoxItem{});
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 320, 30, 16, 16, "cls002");
  // CloseAndFree does the hiding itself, along with releasing the lock and queueing the window for
  // freeing.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  ListPicture = canvas.PictureIndex("jwbox02");
  UpButton = formkit::MakeButton<Tzu_Button>(this, 256, 267, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 256, 425, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tzu_ScrollButton(this);
  Thumb->SetBounds(257, 278, 10, 10);
  Thumb->Picture = canvas.PictureIndex("scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *c : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(UpButton),
                         static_cast<Tzu_GrBasic *>(DownButton), static_cast<Tzu_GrBasic *>(Thumb)}) {
    c->SetEnabled(true);
    c->SetVisible(true);
  }
  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(64, 88, 272, 50);
  BagGrid->Visible = true;
  BagGrid->Enabled = true;
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(4, 5, 1, 0);
  BagGrid->CreateScrollBar({203, 0, 221, 160}, "scr001", {203, 5, 221, 25}, "scr002", {203, 140, 221, 160}, "scr003",
                           {204, 28, 220, 48}, 110, 4);
  BagGrid->OnCellRightClick = [this](uint16_t id, uint16_t, uint8_t, uint8_t, int32_t, int32_t) { Deposit(id); };
  // The used count is clamped before it serves as a loop bound, so it cannot run past the bag's
  // entries. The grid is filled once, when the window is made.
  if (zu_Role)
    for (int32_t i = 0; i < std::clamp(zu_Role->UsedCount[4], 0, kBagEntries); ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[4][i];
      if (IsCarriedTreasure(e.ItemId))
        BagGrid->AppendItemToPage(1, e.ItemId, e.Value, e.Extra, 1);
    }
  PlaceThumb();
}

Tmox_JewelBox::~Tmox_JewelBox() = default;

// Records beyond 30 are dropped. The position in the message becomes the index in the table, which
// the rows and ChosenEntry refer to.
int32_t Tmox_JewelBox::ReadContents(const std::vector<TJewelBoxRecord> &records) {
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(records.size()), kJewelBoxRecords);
  for (int32_t k = 0; k < n; ++k)
    JewelFillRecord(JewelBoxItems[static_cast<std::size_t>(k)], records[static_cast<std::size_t>(k)].ItemId,
                    records[static_cast<std::size_t>(k)].Count);
  return n;
}

void Tmox_JewelBox::Open(const std::vector<TJewelBoxRecord> &records) {
  EntryCount = ReadContents(records);
  // A fresh window has offset 0, so 4 records give 4 rows and 9 give 6.
  VisibleRows = EntryCount < ScrollOffset + kShownRows ? EntryCount : kShownRows;
  PlaceThumb();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// The pointer is released before the window is queued for freeing, so a number prompt answered
// afterwards finds mox_JewelBox null and does nothing, and a new list can open a new window.
void Tmox_JewelBox::CloseAndFree() {
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  if (mox_JewelBox.get() == this)
    formkit::QueueFree(mox_JewelBox.release()); // frees this window: nothing may follow
}

void Tmox_JewelBox::Deposit(uint16_t itemId) {
  if (itemId == 0)
    return;
  DepositCount = 0;
  ChosenEntry = 0;
  // A record that already holds the treasure wins over a free one.
  int32_t found = -1, freeAt = -1;
  // One pass notes both the first record with this treasure and the first free one; the choice
  // between them waits until all 30 have been seen.
  for (int32_t k = 0; k < kJewelBoxRecords; ++k) {
    const TJewelBoxItem &r = JewelBoxItems[static_cast<std::size_t>(k)];
    if (r.ItemId == itemId && found < 0)
      found = k;
    if (r.ItemId == 0 && freeAt < 0)
      freeAt = k;
  }
  if (found < 0 && freeAt < 0) {
    SystemNote("聚宝盒空间已满");
    return;
  }
  ChosenEntry = static_cast<uint8_t>(found >= 0 ? found : freeAt);
  // The prompt offers only what is left up to 5: with 3 pieces already in the box it asks for
  // 1..2.
  DepositCount = found >= 0 ? JewelBoxItems[static_cast<std::size_t>(found)].Count : 0;
  if (DepositCount >= kJewelBoxMostPieces) {
    SystemNote("已超过存放上限");
    return;
  }
  PendingItem = itemId;
  // The callback captures only the item id, not this window, since the window may be gone when the
  // answer comes.
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("您将存入" + listkit::ItemName(itemId) + "  请输入数量 1.." +
                                    IntToStr(kJewelBoxMostPieces - DepositCount),
                                0, [itemId](bool ok, int32_t n) {
                                  if (!mox_JewelBox)
                                    return;
                                  mox_JewelBox->PendingItem = itemId;
                                  mox_JewelBox->OnDepositCount(ok, n);
                                });
}

void Tmox_JewelBox::OnDepositCount(bool ok, int32_t number) {
  // Taken before any check, so the window holds the modal lock again after a cancelled or refused
  // number too.
  formkit::Modal(true, this);
  const uint16_t item = PendingItem;
  // Cleared at once, so one prompt's item cannot be used by a second answer.
  PendingItem = 0;
  if (!ok || number < 1 || item == 0)
    return;
  // Within what the prompt offered, which also keeps the count in its byte.
  if (number > kJewelBoxMostPieces - DepositCount || !zu_Role || zu_Role->CountItem(item) < number) {
    SystemNote("输入数量不符");
    return;
  }
  TJewelBoxItem &r = JewelBoxItems[ChosenEntry];
  // A free record gets its id and name now with count 0, so the next Deposit of this treasure
  // finds it. The count is not raised here.
  if (r.ItemId != item)
    JewelFillRecord(r, item, 0);
  if (zu_MsgSender)
    zu_MsgSender->SendJewelBoxPut(JewelRequest(item, number));
}

// Rows are 16 pixels high and 21 apart, so the gaps hit nothing: y 300 is row 0, y 310 gives -1
// and y 313 is row 1.
int32_t Tmox_JewelBox::RowAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < VisibleRows; ++r)
    if (x >= 110 && x < 294 && y >= 292 + 21 * r && y < 308 + 21 * r)
      return r;
  return -1;
}

void Tmox_JewelBox::Withdraw(int32_t row) {
  const int32_t index = row + ScrollOffset;
  // The row is tested on its own because a missed click arrives as -1, and with an offset of 2
  // that would give the valid index 1.
  if (row < 0 || index < 0 || index >= EntryCount || index >= kJewelBoxRecords)
    return;
  ChosenIndex = index;
  ChosenEntry = static_cast<uint8_t>(index);
  const TJewelBoxItem &r = JewelBoxItems[static_cast<std::size_t>(index)];
  if (r.ItemId == 0 || !zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("您将提领" + r.Name + "  请输入数量 1.." + IntToStr(r.Count), 0, [](bool ok, int32_t n) {
    if (mox_JewelBox)
      mox_JewelBox->OnWithdrawCount(ok, n);
  });
}

void Tmox_JewelBox::OnWithdrawCount(bool ok, int32_t number) {
  formkit::Modal(true, this);
  if (!ok || number < 1)
    return;
  // The record is read again when the answer comes, so the number is checked against the current
  // count, not the one shown in the prompt.
  const TJewelBoxItem &r = JewelBoxItems[ChosenEntry];
  if (r.ItemId == 0 || r.Count < number) {
    SystemNote("输入数量不符");
    return;
  }
  // The pieces taken must fit into what the role can still carry.
  if (!zu_Role || static_cast<int64_t>(zu_Role->GetMaxLoad()) <
                      int64_t{number} * r.Weight + static_cast<int64_t>(zu_Role->GetCarriedWeight())) {
    // Reaching the limit exactly is allowed: 3 pieces of weight 200 on top of 900 carried need a
    // maximum load of at least 1500. The sum is done in 64 bits so it cannot overflow.
    SystemNote("负重不足");
    return;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendJewelBoxTake(JewelRequest(r.ItemId, number));
}

void Tmox_JewelBox::ScrollUp() {
  if (ScrollOffset >= 1)
    --ScrollOffset;
  PlaceThumb();
}

void Tmox_JewelBox::ScrollDown() {
  // The last offset shows the final six records: 9 entries stop at 3. With six or fewer the limit
  // is 0 or below and the list stays put.
  if (ScrollOffset < EntryCount - kShownRows)
    ++ScrollOffset;
  PlaceThumb();
}

// Turns the thumb's place into an offset during a drag. PlaceThumb does the reverse, and on
// release it snaps the thumb to the place of the row reached.
void Tmox_JewelBox::ThumbMoved() {
  if (EntryCount > kShownRows)
    ScrollOffset = TThumbTrack{kThumbTop, kThumbBottom}.RowAt(Thumb->Top, EntryCount, kShownRows);
}

void Tmox_JewelBox::PlaceThumb() {
  Thumb->Top = TThumbTrack{kThumbTop, kThumbBottom}.ThumbAt(ScrollOffset, EntryCount, kShownRows);
}

void Tmox_JewelBox::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(picture_, true, Left, Top);
  c.DrawPictureRect(picture_, true, Rect(50, 72, 285, 130), Left + 64, Top + 250);
  c.DrawPicture(ListPicture, true, Left + 96, Top + 267);
  BagGrid->Paint();
  formkit::DrawAt(*this, 118, 58, "使用聚宝盒", kJewelTitleColour, 180, 18, kFontLarge);
}

void Tmox_JewelBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // The same hit test serves the highlight and the click, so the lit row is the one a click takes
  // from.
  const int32_t hot = RowAt(handler.MouseX - Left, handler.MouseY - Top);
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t index = r + ScrollOffset;
    if (index < 0 || index >= kJewelBoxRecords)
      break;
    const TJewelBoxItem &item = JewelBoxItems[static_cast<std::size_t>(index)];
    GuiCanvas().DrawText(kFontSmall, Left + 110, Top + 292 + 21 * r, 0, r == hot ? kJewelHotText : kJewelRowColour,
                         r == hot ? kJewelHotBack : 0, 128, 20, item.Name + " " + IntToStr(item.Count), r != hot);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// RowAt wants window coordinates; a click beside the rows becomes -1, which Withdraw ignores.
void Tmox_JewelBox::LeftDown(TShiftState, int32_t x, int32_t y) { Withdraw(RowAt(x - Left, y - Top)); }

void OpenJewelBox(const std::vector<TJewelBoxRecord> &records) {
  if (mox_JewelBox)
    return;
  // The constructor empties the record table, so it must run before Open fills it.
  mox_JewelBox = std::make_unique<Tmox_JewelBox>();
  formkit::Register(mox_JewelBox.get());
  mox_JewelBox->Open(records);
}

} // namespace zu
