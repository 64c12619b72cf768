/*
 * Keeps the pet shop's stock and runs the window that sells from it. Open resets the view, refills
 * the stock from the fixed species list and then places the scroll thumb, which needs the new row
 * count. SelectEntry turns a stock index into the figure, price and 1-based Selection that Paint
 * and BuyClick use, and BuyClick sends the code CodeOfSelection derives from it. The stock lives
 * in ty_PetStore, apart from the form, so it outlasts the window.
 */
#include "features/pets/tty_petstoreform.h"

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_petitemimage.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<Tty_PetStore> ty_PetStore;
Tty_PetStoreForm *ty_PetStoreForm = nullptr;

// The order matters: CodeOfSelection computes the code sent from the position in this list, so a
// species added, removed or moved here needs the same change there.
const std::array<int32_t, Tty_PetStoreForm::kSpeciesCount> Tty_PetStoreForm::kSpecies = {
    52001, 52002, 52003, 52004, 52006, 52007, 52011, 52012, 52013, 52014, 52015, 52017, 52018, 52019};

namespace {

using namespace formkit;

// Where each figure stands in the shop's picture frame.
struct TShopOffset {
  int32_t figure, dx, dy;
};
constexpr TShopOffset kShopOffsets[] = {
    {20501, 0, -3},   {20502, 2, 5},   {20503, 6, 7},  {20504, 7, 11},  {20505, 0, 1},  {20506, 4, 2},
    {20507, 8, -10},  {20508, 4, -26}, {20509, 5, 0},  {20510, 6, 16},  {20511, 2, 18}, {20512, 8, -21},
    {20513, -3, -23}, {20514, 4, -10}, {20515, 2, 18}, {20516, 2, -22}, {20517, 5, -3}, {20518, 5, 23}};

// A figure missing from the table is drawn without a shift.
TPoint PetShopOffset(int32_t figure) {
  for (const auto &o : kShopOffsets)
    if (o.figure == figure)
      return {o.dx, o.dy};
  return {0, 0};
}

std::string PetShopMoneyText() { return zu_Role ? std::to_string(zu_Role->Money) : std::string("0"); }

Tzu_FixedLabel *PetShopLabel(Tzu_GrBasic *owner, int32_t x, int32_t y) {
  auto *l = new Tzu_FixedLabel(owner);
  l->SetBounds(x, y, 100, 16);
  l->SetAlignment(2);
  l->SetFontColor(0x0841);
  l->SetBackColor(0); // no ground behind the digits
  l->Transparent = true;
  l->Visible = true;
  return l;
}

} // namespace

// ---- the stock ----

uint8_t Tty_PetStore::BagOfKind(uint8_t kind) {
  if (ItemKindInBag1(kind))
    return 0;
  if (ItemKindInBag2(kind))
    return 1;
  if (ItemKindInBag3(kind))
    return 2;
  return kind == '*' ? 4 : 3;
}

// Empties the goods only; the marks and the pending entry stay until ClearMarks and ClearPending.
void Tty_PetStore::Clear() {
  Stock.fill({});
  Count = 0;
}

bool Tty_PetStore::Add(uint16_t itemId, int16_t value, uint8_t quality, int32_t price) {
  if (Count >= kCapacity)
    return false;
  Stock[static_cast<std::size_t>(Count++)] = {itemId, value, quality, price};
  return true;
}

void Tty_PetStore::ClearMarks() {
  Marks.fill(0);
  MarkValue = 0;
  Further1 = 0;
}

void Tty_PetStore::PopPending() {
  if (PendingCount <= 0)
    return;
  // The queue is emptied before the index is checked, so an index out of range is dropped too and
  // the loop in ClearPending always ends.
  const int32_t b = PendingQueue;
  PendingQueue = 0;
  PendingCount = 0;
  const int32_t bag = Bag + 1;
  if (!zu_Role || bag < 1 || bag > 5 || b < 1 || b > kBagEntries)
    return;
  // Bag counts from 0 and the queued index from 1, while Bags is used from 1 and its entries from
  // 0: Bag 0 with index 3 reaches Bags[1][2].
  TRoleItemEntry &e = zu_Role->Bags[bag][b - 1];
  e.State = static_cast<uint8_t>(e.State & ~0x10);
}

void Tty_PetStore::ClearPending() {
  while (PendingCount > 0)
    PopPending();
  Further2 = 0;
}

// ---- the window ----

Tty_PetStoreForm::Tty_PetStoreForm() {
  SetBounds(130, 60, 536, 425);
  Picture = GuiCanvas().PictureIndex("pad017");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 471, 44, 16, 16, "cls002");
  CloseButton->Visible = true;
  RowUpButton = MakeButton<Tzu_Button>(this, 249, 135, 17, 20, "pad018");
  RowUpButton->OnClick = [this] { RowUpClick(); };
  RowDownButton = MakeButton<Tzu_Button>(this, 249, 274, 17, 20, "pad019");
  RowDownButton->OnClick = [this] { RowDownClick(); };
  RowThumb = MakeButton<Tzu_ScrollButton>(this, 245, 155, 10, 10, "scr003");
  RowThumb->Axis = 1;
  RowThumb->SetMinPos(155);
  RowThumb->SetMaxPos(255);
  RowThumb->OnMove = [this] { RowThumbMoved(); };
  RowThumb->OnRelease = [this] { PlaceRowThumb(); };
  BuyButton = MakeButton<Tzu_Button>(this, 136, 348, 74, 30, "pad020");
  BuyButton->OnClick = [this] { BuyClick(); };
  ClearButton = MakeButton<Tzu_Button>(this, 324, 348, 74, 30, "pad021");
  ClearButton->OnClick = [this] { ClearClick(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(RowUpButton), static_cast<Tzu_GrBasic *>(RowDownButton),
                         static_cast<Tzu_GrBasic *>(RowThumb), static_cast<Tzu_GrBasic *>(BuyButton),
                         static_cast<Tzu_GrBasic *>(ClearButton)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  CloseButton->Enabled = true;
  // Both labels must exist before ResetState runs below, because it sets their captions.
  MoneyLabel = PetShopLabel(this, 110, 91);
  PriceLabel = PetShopLabel(this, 355, 270);
  MoneyLabel->SetCaption(PetShopMoneyText());
  if (!ty_PetStore)
    ty_PetStore = std::make_unique<Tty_PetStore>();
  ResetState();
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t column = 0; column < 5; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kShop, Tty_PetItemImage::kShop, column, row);
      cell->SetBounds(45 + 40 * column, 133 + 40 * row, 36, 36);
      // Cells are stored row by row: row 2, column 3 is Cells[13].
      Cells[static_cast<std::size_t>(row * 5 + column)] = cell;
    }
}

Tty_PetStoreForm::~Tty_PetStoreForm() {
  // The global is cleared only if it still points here, so destroying another instance leaves the
  // registered window alone.
  if (ty_PetStoreForm == this)
    ty_PetStoreForm = nullptr;
}

void Tty_PetStoreForm::ResetState() {
  TopRow = 0;
  Selection = 0;
  FigureId = 0;
  FrameDelay = 150;
  Anim = {0, zu_NowTime};
  Direction = 5;
  Price = 0;
  MoneyLabel->SetCaption(PetShopMoneyText());
  PriceLabel->SetCaption("");
}

void Tty_PetStoreForm::Open() {
  ResetState();
  FillStock();
  PlaceRowThumb();
  Focus(this);
  Modal(true, this);
}

void Tty_PetStoreForm::Close() {
  Modal(false, this);
  QueueHide(this);
}

void Tty_PetStoreForm::FillStock() {
  if (!ty_PetStore)
    ty_PetStore = std::make_unique<Tty_PetStore>();
  ty_PetStore->Clear();
  for (int32_t species : kSpecies) {
    // Without the item table a species is still added, with quality and price 0, so the stock
    // positions keep matching kSpecies.
    const ItemTableRecord *rec = zu_ItemTable ? &ItemRecordOf(static_cast<uint16_t>(species)) : nullptr;
    ty_PetStore->Add(static_cast<uint16_t>(species), 0, rec ? rec->maxDurability() : 0, rec ? rec->price() : 0);
  }
  VisibleRows = 4;
  // Three rows beyond the filled ones let the last filled row scroll up to the top: 14 pets fill
  // (14 + 4) / 5 = 3 rows, RowCount becomes 6, and with 4 visible rows TopRow runs from 0 to 2.
  RowCount = (ty_PetStore->Count + 4) / 5 + 3;
}

void Tty_PetStoreForm::SelectEntry(int32_t index) {
  // A cell beyond the stock holds no pet: selecting it would buy a code that
  // names no species.
  if (!ty_PetStore || index < 0 || index >= ty_PetStore->Count)
    return;
  const Tty_PetStore::TEntry &e = ty_PetStore->Stock[static_cast<std::size_t>(index)];
  if (e.ItemId == 0)
    return;
  FigureId = Tzu_Role::PetSpeciesToFigure(e.ItemId);
  Price = static_cast<uint32_t>(e.Price);
  PriceLabel->SetCaption(std::to_string(e.Price));
  // Stored one higher than the index so that 0 can mean no selection; the capacity of 100 keeps it
  // within a byte.
  Selection = static_cast<uint8_t>(index + 1);
}

// The code is the species number less 52000, and the steps skip the gaps in kSpecies: position 5
// gives 6 (52006), 7 gives 11 (52011) and 12 gives 17 (52017).
int32_t Tty_PetStoreForm::CodeOfSelection(int32_t s) {
  if (s <= 4)
    return s;
  if (s <= 6)
    return s + 1;
  if (s <= 11)
    return s + 4;
  return s + 5;
}

// With nothing selected the click just closes the window. Selection itself is cleared by the next
// Open.
void Tty_PetStoreForm::BuyClick() {
  if (Selection != 0 && zu_MsgSender)
    zu_MsgSender->SendPetStoreCommand(1, CodeOfSelection(Selection));
  Close();
}

void Tty_PetStoreForm::ClearClick() {
  FigureId = 0;
  Selection = 0;
  PriceLabel->SetCaption("");
}

void Tty_PetStoreForm::RowUpClick() {
  if (TopRow >= 1) {
    --TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetStoreForm::RowDownClick() {
  if (TopRow < RowCount - VisibleRows) {
    ++TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetStoreForm::PlaceRowThumb() {
  // Equal counts would make the division below divide by zero. With 6 rows, 4 of them visible,
  // TopRow 1 puts the thumb at 155 + 100 * 1 / 2 = 205.
  if (RowCount == VisibleRows)
    return;
  RowThumb->Top = 155 + 100 * TopRow / (RowCount - VisibleRows);
}

void Tty_PetStoreForm::RowThumbMoved() {
  if (RowCount == VisibleRows)
    return;
  // The inverse of PlaceRowThumb, rounded down: with two rows to scroll, a thumb at 204 still
  // gives row 0 and 205 gives row 1. Releasing the thumb calls PlaceRowThumb, which snaps it to
  // the row reached.
  TopRow = std::max(0, (RowThumb->Top - 155) * (RowCount - VisibleRows) / 100);
}

void Tty_PetStoreForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (FigureId > 0) {
    // The animation is advanced from the clock before drawing, so its pace doesn't depend on how
    // often the window is painted.
    Anim.Step(zu_NowTime, 150);
    const TPoint d = PetShopOffset(FigureId);
    DrawPetFigure(Left + 395 + d.X, Top + 170 + d.Y, FigureId, Anim.Frame, Direction);
  }
  DrawAt(*this, 170, 33, "欲购买Q宝请点选Q宝小图", 0xA815, 264, 12);
  DrawAt(*this, 73, 91, "钱财", 0x001F, 48, 12);
  DrawAt(*this, 216, 91, "两", 0x001F, 24, 12);
  if (Selection != 0) {
    DrawAt(*this, 320, 270, "价钱", 0x001F, 48, 12);
    DrawAt(*this, 464, 270, "两", 0x001F, 24, 12);
  }
}

void Tty_PetStoreForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenPetStore() { formkit::EnsureWindow(ty_PetStoreForm).Open(); }

} // namespace zu
