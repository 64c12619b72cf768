/*
 * Runs the window in which one player trades a pet for another's money and items. Side sets the
 * roles: 1 owns the pet, 2 pays. Clicks that concern the offer send requests and leave the lists
 * and Money alone; those change in AddOffer, RemoveOffer and SetMoney, and CompleteTrade or
 * CancelTrade settles the bags. Open must come first because it clears the lists and the pet, then
 * SetPetInfo and the offers, then the settlement, and Close last. The payer's items leave the bags
 * as soon as they are offered, which is why a trade given up has to pass through CancelTrade.
 */
#include "features/pets/tty_pettradeform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/pets/tty_itemselectform.h"
#include "features/pets/tty_petitemimage.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/npcs/zu_npc.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"

namespace zu {

Tty_PetTradeForm *ty_PetTradeForm = nullptr;

namespace {

using namespace formkit;

void TradeNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Six bytes, low byte first in the two numbers: id 52001 with value 0 and quality 5 gives 21 CB 00
// 00 05 01 in hex. The last byte is the same in each record.
std::string PetOfferRecord(uint16_t id, uint16_t value, uint8_t quality) {
  std::string r;
  PutU16LE(r, id);
  PutU16LE(r, value);
  r += static_cast<char>(quality);
  r += '\1';
  return r;
}

struct TTradeOffset {
  int32_t figure, dx, dy;
};
// Separate from the shop's table because some figures stand differently here: 20518 is moved down
// by 18, in the shop by 23.
constexpr TTradeOffset kTradeOffsets[] = {
    {20501, 0, -3},   {20502, 2, 5},   {20503, 6, 7},  {20504, 7, 11},  {20505, 0, 1},  {20506, 4, 2},
    {20507, 8, -10},  {20508, 4, -26}, {20509, 5, 0},  {20510, 6, 16},  {20511, 2, 18}, {20512, 8, -18},
    {20513, -3, -22}, {20514, 4, -10}, {20515, 2, 18}, {20516, 2, -24}, {20517, 5, 0},  {20518, 5, 18}};

// Every offered item of the list goes into the own bags and leaves the list.
void PetTradeIntoBags(Tty_PetTradeForm::TOfferList &list, bool petsToo) {
  // Entries are emptied in place and the rest don't move up. With petsToo false, a pet in the list
  // is passed over and stays there.
  for (Rty_ItemType &e : list.Entries) {
    if (e.Empty() || (!petsToo && IsPetSpecies(e.ItemId)))
      continue;
    if (zu_Role)
      zu_Role->AddItem(e.ItemId, e.Value, e.Quality, 0);
    e = {};
    --list.Count;
  }
  list.Count = std::max(0, list.Count);
}

} // namespace

Tty_PetTradeForm::Tty_PetTradeForm() {
  SetBounds(150, 50, 536, 425);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("pad012");
  TrackPicture = canvas.PictureIndex("scr004");
  struct TSpec {
    Tzu_Button **field;
    const char *picture;
    int32_t x, y, w, h;
    void (Tty_PetTradeForm::*click)();
  };
  const TSpec buttons[] = {
      {&CloseButton, "cls002", 477, 45, 16, 16, &Tty_PetTradeForm::CloseClick},
      {&PageLeftButton, "pad013", 73, 329, 21, 17, &Tty_PetTradeForm::PageLeftClick},
      {&PageRightButton, "pad014", 280, 329, 21, 17, &Tty_PetTradeForm::PageRightClick},
      {&ConfirmButton, "pad015", 145, 368, 76, 30, &Tty_PetTradeForm::ConfirmClick},
      {&UnconfirmButton, "pad016", 322, 367, 76, 30, &Tty_PetTradeForm::UnconfirmClick},
      {&MoneyButton, IsSimplifiedText(false) ? "sil001s" : "sil001", 417, 329, 38, 23, &Tty_PetTradeForm::MoneyClick},
      {&ItemsButton, "pad23", 443, 74, 24, 38, &Tty_PetTradeForm::ItemsClick},
      {&RowUpButton, "pad018", 445, 116, 17, 20, &Tty_PetTradeForm::RowUpClick},
      {&RowDownButton, "pad019", 445, 301, 17, 20, &Tty_PetTradeForm::RowDownClick},
  };
  for (const TSpec &s : buttons) {
    Tzu_Button *b = MakeButton<Tzu_Button>(this, s.x, s.y, s.w, s.h, s.picture);
    // The method pointer is copied into the handler, since the table it comes from is local to the
    // constructor and gone when a click arrives.
    b->OnClick = [this, click = s.click] { (this->*click)(); };
    *s.field = b;
  }
  PageThumb = MakeButton<Tzu_ScrollButton>(this, 97, 330, 10, 10, "scr003");
  PageThumb->Axis = 0;
  PageThumb->SetMinPos(97);
  PageThumb->SetMaxPos(262);
  PageThumb->OnMove = [this] { PageThumbMoved(); };
  PageThumb->OnRelease = [this] { PlacePageThumb(); };
  RowThumb = MakeButton<Tzu_ScrollButton>(this, 443, 136, 10, 10, "scr003");
  RowThumb->Axis = 1;
  RowThumb->SetMinPos(136);
  RowThumb->SetMaxPos(289);
  RowThumb->OnMove = [this] { RowThumbMoved(); };
  RowThumb->OnRelease = [this] { PlaceRowThumb(); };
  MoneyLabel = new Tzu_FixedLabel(this);
  MoneyLabel->SetBounds(313, 333, 100, 16);
  MoneyLabel->SetAlignment(2);
  MoneyLabel->SetFontColor(0x0841);
  MoneyLabel->SetBackColor(0); // no ground behind the digits
  MoneyLabel->Transparent = true;
  for (int32_t row = 0; row < 6; ++row)
    for (int32_t column = 0; column < 2; ++column) {
      auto *cell = new Tty_PetItemImage(this, Tty_PetItemImage::kTrade, Tty_PetItemImage::kTrade, column, row);
      cell->SetBounds(358 + 40 * column, 76 + 40 * row, 36, 36);
      Cells[static_cast<std::size_t>(row * 2 + column)] = cell;
    }
  // Placed after the last child is created, so the buttons, thumbs, label and cells are all
  // switched on here.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  // Comes last because it uses the money label and both thumbs.
  ResetState();
}

Tty_PetTradeForm::~Tty_PetTradeForm() {
  // This form owns the item selection window. It is unregistered before the delete, so no
  // registered pointer to a destroyed window remains.
  if (ItemSelectForm) {
    Unregister(ItemSelectForm);
    delete ItemSelectForm;
    ItemSelectForm = nullptr;
  }
  if (ty_PetTradeForm == this)
    ty_PetTradeForm = nullptr;
}

void Tty_PetTradeForm::ResetState() {
  TopRow = 0;
  Pet = TRolePet{};
  Page = 1;
  PageCount = 3;
  FigureId = 0;
  FrameDelay = 150;
  Anim = {0, zu_NowTime};
  Direction = 5;
  Money = 0;
  Items.Clear();
  Pets.Clear();
  MoneyLabel->SetCaption("");
  TradePending = 1;
  Editable = 1;
  // Needs the cleared lists and TopRow from above, as it computes the row count from Items.Count.
  UpdateRows();
  PlacePageThumb();
}

// Side is set after the reset, which doesn't touch it. Pet data and offers have to arrive after
// this call, or the reset would wipe them.
void Tty_PetTradeForm::Open(uint8_t side) {
  ResetState();
  Side = side;
  Focus(this);
  Modal(true, this);
}

// Only hides the window and gives nothing back. CancelTrade has to run before the next Open, while
// Items still holds what the payer offered.
void Tty_PetTradeForm::Close() {
  Modal(false, this);
  QueueHide(this);
}

void Tty_PetTradeForm::SetPetInfo(int32_t species, uint8_t tameness, int32_t growth, uint8_t satiety, uint8_t fatigue,
                                  uint8_t learning, uint8_t strength, uint8_t stamina, uint8_t speed, uint8_t mood,
                                  uint8_t health, uint8_t growthPoints, const std::string &ownerName,
                                  const std::string &otherName) {
  Pet.Species = species;
  Pet.Tameness = tameness;
  Pet.Growth = growth;
  Pet.Satiety = satiety;
  Pet.Fatigue = fatigue;
  Pet.Learning = learning;
  Pet.Strength = strength;
  Pet.Stamina = stamina;
  Pet.Speed = speed;
  Pet.Mood = mood;
  Pet.GrowthPoints = growthPoints;
  // Mood and health arrive as raw bytes and are also turned into the classes that Paint uses for
  // texts, colours and animation speed.
  Pet.Emotion = PetEmotionFromMood(mood);
  Pet.Health = PetHealthFromByte(health);
  OwnerName = ownerName;
  OtherName = otherName;
  FigureId = Tzu_Role::PetSpeciesToFigure(species);
}

// Sends the request and changes nothing in the window; AddOffer is what fills the Pets list. The
// quality sent is the maximum durability from the item table, or 0 without the table.
void Tty_PetTradeForm::OfferOwnPet() {
  if (!zu_Role || zu_Role->GetPetKind() <= 0 || !zu_MsgSender)
    return;
  const auto species = static_cast<uint16_t>(zu_Role->GetPetKind());
  const uint8_t quality = zu_ItemTable ? ItemRecordOf(species).maxDurability() : 0;
  zu_MsgSender->SendPetTradeOffer(1, PetOfferRecord(species, 0, quality));
}

bool Tty_PetTradeForm::AddOffer(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (itemId == 0)
    return false;
  // The item id alone decides the list. The first empty place is taken, so gaps left by
  // RemoveOffer are filled again; a full list refuses the offer before the bags are touched.
  TOfferList &list = IsPetSpecies(itemId) ? Pets : Items;
  auto free = std::find_if(list.Entries.begin(), list.Entries.end(), [](const Rty_ItemType &e) { return e.Empty(); });
  if (free == list.Entries.end())
    return false;
  *free = Rty_ItemType{itemId, value, quality, 0, std::string(), 0};
  ++list.Count;
  // On the payer's side an offered item leaves the bags at once, so it can't be used elsewhere
  // during the trade. RemoveOffer and CancelTrade put it back. Pets are not taken from the bags
  // here.
  if (&list == &Items && Side == 2 && zu_Role)
    zu_Role->RemoveItem(itemId, value, quality, 0);
  UpdateRows();
  return true;
}

void Tty_PetTradeForm::RemoveOffer(uint16_t itemId, uint16_t value, uint8_t quality) {
  const Rty_ItemType wanted{itemId, value, quality, 0, std::string(), 0};
  // Searches Items only, so a pet offer can't be taken back this way. An item that isn't found
  // changes neither the list nor the bags.
  auto it = std::find_if(Items.Entries.begin(), Items.Entries.end(),
                         [&](const Rty_ItemType &e) { return !e.Empty() && e.SameItem(wanted); });
  if (it == Items.Entries.end())
    return;
  *it = {};
  Items.Count = std::max(0, Items.Count - 1);
  if (Side == 2 && zu_Role)
    zu_Role->AddItem(itemId, value, quality, 0);
  UpdateRows();
}

void Tty_PetTradeForm::SetMoney(uint32_t amount) {
  Money = amount;
  MoneyLabel->SetCaption(std::to_string(amount));
}

// The owner receives the money and the items, the payer loses the money and receives the pet. The
// payer's items need no step here, having left the bags in AddOffer. Run it once for each trade:
// the list moved is emptied, but Money stays and would be booked again.
void Tty_PetTradeForm::CompleteTrade() {
  if (zu_Role) {
    if (Side == 1) {
      zu_Role->Money += Money;
      PetTradeIntoBags(Items, false);
    } else if (Side == 2) {
      // A price above the money held leaves 0 instead of a negative amount: 300 held against 500
      // gives 0.
      zu_Role->Money = Money > zu_Role->Money ? 0 : zu_Role->Money - Money;
      PetTradeIntoBags(Pets, true);
    }
  }
  TradePending = 1;
  UpdateRows();
}

void Tty_PetTradeForm::CancelTrade() {
  // Only the payer has something to get back, as AddOffer takes nothing from the owner's bags. The
  // list is empty afterwards, so a second call returns nothing twice.
  if (Side == 2)
    PetTradeIntoBags(Items, true);
  TradePending = 0;
  UpdateRows();
}

void Tty_PetTradeForm::WithdrawEntry(int32_t index) {
  // Only a cell that shows an item answers: an empty place in the middle of
  // the list has nothing to ask back, and an item past the count is still
  // reached.
  if (!Editable || Side != 2 || index < 0 || index >= kListCapacity)
    return;
  const Rty_ItemType &e = Items.Entries[static_cast<std::size_t>(index)];
  if (e.Empty() || IsPetSpecies(e.ItemId) || !zu_MsgSender)
    return;
  // Asks with code 2, where OfferOwnPet uses 1. The entry stays in the list until RemoveOffer
  // takes it out.
  zu_MsgSender->SendPetTradeOffer(2, PetOfferRecord(e.ItemId, e.Value, e.Quality));
}

// Looks in the one bag that belongs to the item's kind and frees the first entry with the same id,
// value and quality whose state is 21. Returns the entry's 0-based index, or -1 without a role, a
// fitting bag or a match.
int32_t Tty_PetTradeForm::ReleaseReservedItem(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!zu_Role)
    return -1;
  const uint8_t kind = zu_ItemTable ? ItemRecordOf(itemId).kind() : 0;
  int32_t bag = 0;
  if (ItemKindInBag1(kind))
    bag = 1;
  else if (ItemKindInBag2(kind))
    bag = 2;
  else if (ItemKindInBag3(kind))
    bag = 3;
  else if (ItemKindInBag4(kind))
    bag = 4;
  if (bag == 0)
    return -1;
  for (int32_t i = 0; i < kBagEntries; ++i) {
    TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == itemId && e.Value == value && e.Extra == quality && e.StateOnly() == 21) {
      // Keeps the kListed part of the state and clears the rest, which ends the reservation.
      e.State = static_cast<uint8_t>(e.State & TRoleItemEntry::kListed);
      return i;
    }
  }
  return -1;
}

void Tty_PetTradeForm::UpdateRows() {
  VisibleRows = 6;
  // Two items share a row, and five spare rows let the last one scroll to the top: 2 items give 1
  // + 5 = 6 rows and nothing to scroll, 3 items give 7 rows and one step.
  RowCount = (Items.Count + 1) / 2 + 5;
  // The list may have shrunk, so TopRow is pulled back into the new range before the thumb is
  // placed.
  TopRow = std::clamp(TopRow, 0, std::max(0, RowCount - VisibleRows));
  PlaceRowThumb();
}

// Sends answer 0 and leaves the window open; hiding it is the job of Close.
void Tty_PetTradeForm::CloseClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendPetTradeAnswer(0);
}

void Tty_PetTradeForm::ConfirmClick() {
  // Locks the offer before the answer goes out: with Editable at 0, the money, item and withdraw
  // clicks no longer act. ResetState unlocks it.
  Editable = 0;
  if (zu_MsgSender)
    zu_MsgSender->SendPetTradeAnswer(1);
}

void Tty_PetTradeForm::UnconfirmClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendPetTradeAnswer(2);
}

void Tty_PetTradeForm::MoneyClick() {
  if (Side == 1) {
    TradeNote("拥有Q宝的交易方,无法使用此按钮!");
    return;
  }
  if (!Editable || !zu_TextInputForm)
    return;
  // The handler looks the window up through the global instead of capturing this, because the form
  // may be destroyed while the number is being typed; its destructor sets the global to null.
  zu_TextInputForm->AskNumber("请输入交易金额", 0, [](bool ok, int32_t n) {
    if (ty_PetTradeForm)
      ty_PetTradeForm->MoneyEntered(ok, n);
  });
}

// The amount is only sent; the label and Money change in SetMoney. The modal state is taken again
// even when the input was cancelled, provided the window is still shown.
void Tty_PetTradeForm::MoneyEntered(bool ok, int32_t amount) {
  if (ok && amount >= 0 && zu_MsgSender)
    zu_MsgSender->SendPetTradeMoney(amount);
  if (ty_PetTradeForm == this && Visible)
    Modal(true, this);
}

void Tty_PetTradeForm::ItemsClick() {
  if (Side == 1) {
    TradeNote("拥有Q宝的交易方,无法使用此按钮!");
    return;
  }
  if (!Editable)
    return;
  formkit::EnsureWindow(ItemSelectForm).Open();
}

void Tty_PetTradeForm::PageLeftClick() {
  if (Page > 1)
    --Page;
  PlacePageThumb();
}

void Tty_PetTradeForm::PageRightClick() {
  if (Page < 3)
    ++Page;
  PlacePageThumb();
}

// Spreads three pages over 165 pixels: page 1 at 97, page 2 at 97 + 165 / 2 = 179, page 3 at 262.
void Tty_PetTradeForm::PlacePageThumb() { PageThumb->Left = 97 + 165 * (Page - 1) / 2; }

void Tty_PetTradeForm::PageThumbMoved() {
  // Rounds down: a thumb at 180 gives 166 / 165 + 1 = 2, and page 3 is reached at the end stop
  // 262. The clamp keeps Page within the pages Paint knows.
  Page = static_cast<uint8_t>(std::clamp((PageThumb->Left - 97) * 2 / 165 + 1, 1, 3));
}

void Tty_PetTradeForm::RowUpClick() {
  if (TopRow >= 1) {
    --TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetTradeForm::RowDownClick() {
  if (TopRow < RowCount - VisibleRows) {
    ++TopRow;
    PlaceRowThumb();
  }
}

void Tty_PetTradeForm::PlaceRowThumb() {
  // Without rows to scroll, the divisor below would be zero or negative.
  if (RowCount <= VisibleRows)
    return;
  RowThumb->Top = 136 + 153 * TopRow / (RowCount - VisibleRows);
}

void Tty_PetTradeForm::RowThumbMoved() {
  if (RowCount <= VisibleRows)
    return;
  // Turns the thumb's offset back into a row, rounded down; releasing the thumb then snaps it to
  // that row's place.
  TopRow = std::max(0, (RowThumb->Top - 136) * (RowCount - VisibleRows) / 153);
}

void Tty_PetTradeForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  // The track is joined from two pieces: the second starts 70 below the first, which is 100 high,
  // so they overlap and leave no gap.
  canvas.DrawPictureRect(TrackPicture, true, TRect{0, 0, 10, 100}, Left + 449, Top + 136);
  canvas.DrawPictureRect(TrackPicture, true, TRect{0, 200, 10, 300}, Left + 449, Top + 206);
  if (FigureId > 0) {
    // Health and emotion set the pace of the animation, so the delay is worked out again at each
    // paint.
    FrameDelay = PetFrameDelay(Pet.Health, Pet.Emotion);
    Anim.Step(zu_NowTime, FrameDelay);
    int32_t dx = 0, dy = 0;
    for (const auto &o : kTradeOffsets)
      if (o.figure == FigureId) {
        dx = o.dx;
        dy = o.dy;
      }
    DrawPetFigure(Left + 182 + dx, Top + 149 + dy, FigureId, Anim.Frame, Direction);
  }
  // Centres a name in its span, counting 9 pixels a byte: 6 bytes in the span of 154 start at 112
  // + (154 - 54) / 2 = 162. The drawing width is at least 12, even for an empty name.
  const auto nameAt = [this](int32_t x0, int32_t span, const std::string &name) {
    const int32_t n = static_cast<int32_t>(name.size());
    DrawAt(*this, x0 + (span - 9 * n) / 2, 47, name, 0x001F, std::max(12, 12 * n), 12);
  };
  nameAt(112, 154, OwnerName);
  nameAt(333, 119, OtherName);
  struct TRow {
    const char *label;
    std::string value;
    uint16_t colour;
  };
  TRow rows[5];
  int32_t count = 5, valueX = 146;
  if (Page == 1) {
    rows[0] = {"驯服度", std::to_string(Pet.Tameness), colours::kWhite};
    rows[1] = {"成长值", std::to_string(Pet.Growth), colours::kWhite};
    rows[2] = {"饱食度", std::to_string(Pet.Satiety), colours::kWhite};
    rows[3] = {"疲劳值", std::to_string(Pet.Fatigue), colours::kWhite};
    rows[4] = {"学习力", std::to_string(Pet.Learning), colours::kWhite};
  } else if (Page == 2) {
    rows[0] = {"力量", std::to_string(Pet.Strength), colours::kWhite};
    rows[1] = {"体能", std::to_string(Pet.Stamina), colours::kWhite};
    rows[2] = {"速度", std::to_string(Pet.Speed), colours::kWhite};
    rows[3] = {"情绪", PetEmotionText(Pet.Emotion), PetEmotionColour(Pet.Emotion)};
    rows[4] = {"状态", Pet.Health == 1 ? "生病" : "正常", Pet.Health == 1 ? colours::kRed : colours::kWhite};
  } else {
    rows[0] = {"成长点数", std::to_string(Pet.GrowthPoints), colours::kWhite};
    count = 1;
    // The single label of this page has four characters, so its value starts further right than on
    // the other pages.
    valueX = 166;
  }
  for (int32_t i = 0; i < count; ++i) {
    DrawAt(*this, 86, 210 + 20 * i, rows[i].label, colours::kYellow, 96, 12);
    DrawAt(*this, valueX, 210 + 20 * i, rows[i].value, rows[i].colour, 120, 12);
  }
}

void Tty_PetTradeForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Takes whatever lies under the mouse as the chosen partner. With nothing there both casts give
// null and the call does nothing.
void PetTradeTargetPicked() {
  TObject *under = zu_MenuHandler ? zu_MenuHandler->Hover : nullptr;
  if (auto *man = dynamic_cast<Tzu_Man *>(under)) {
    const int32_t id = ManTargetId(*man);
    // A player without a valid id, or no longer known to the manager, is ignored and the cursor
    // keeps its picking state for another try.
    if (id == -1 || !zu_ManManager || zu_ManManager->IndexOfId(id) < 0)
      return;
    // A player who already has a pet out gets no invitation, only a note here. Both outcomes end
    // the picking by resetting the cursor.
    if (man->Pet && man->Pet->Species >= 1)
      TradeNote("无法与身上已有Q宝的玩家进行交易");
    else if (zu_MsgSender)
      zu_MsgSender->SendPetTradeInvite(id);
    if (zu_Cursor)
      zu_Cursor->Reset();
    return;
  }
  // Clicking an NPC gives a hint and leaves the cursor as it is, so the player can go on to pick
  // someone.
  if (dynamic_cast<Tzu_NPC *>(under))
    TradeNote("欲进行Q宝交易请点选玩家");
}

} // namespace zu
