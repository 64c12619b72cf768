/*
 * Shows the server's card offers as a scrolling list and lets the player buy one, withdraw their
 * own or offer a new card. A payload enters through ShowOffers, is decoded by ReadOffers and
 * counted by Recount, which keeps scroll offset, visible rows and selection in step for drawing
 * and clicks. Buying and withdrawing queue a short request on zu_Commute and close the list. The
 * second window checks its five text fields before it builds its own request, then closes itself
 * and the list. Two global pointers hold the open windows and are null when there is none.
 */
#include "features/trade/tvex_monthcard.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "items/windows/thob_store.h"
#include "net/zu_commute.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

Tvex_MonthCard_info_type *vex_MonthCard_info_type = nullptr;
Tvex_InputPriceForm *vex_InputPriceForm = nullptr;

namespace {

constexpr uint16_t kCardTitle = 0xFE04, kCardEmpty = 0xF81F;
constexpr uint16_t kCardDark = 0x0841;

// The position in kCardActions is the case number in LeftDown, so the entries and the switch must
// keep the same order.
struct TCardAction {
  TRect area; // screen
  const char *caption;
};
constexpr TCardAction kCardActions[4] = {{{330, 454, 420, 472}, "贩卖储值卡"},
                                         {{463, 454, 514, 472}, "取消贩卖"},
                                         {{538, 454, 626, 472}, "购买储值卡"},
                                         {{643, 454, 748, 472}, "点数兑换宝物"}};

// A request is the byte 155, the sub code and then the packed fields. The braces matter: they make
// a string of these two characters, while parentheses would select the constructor that takes a
// count and a character. Without a zu_Commute the request is dropped silently.
void QueueCardRequest(uint8_t sub, const std::string &fields) {
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string{static_cast<char>(155), static_cast<char>(sub)} + fields);
}

std::string I32Bytes(int32_t v) {
  std::string s;
  PutI32LE(s, v);
  return s;
}

std::string U16Bytes(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}

// clear() by itself only resets the length and can leave the characters in the buffer, so they are
// overwritten first.
void Wipe(std::string &s) {
  std::fill(s.begin(), s.end(), '\0');
  s.clear();
}

} // namespace

// ---- the offer list ----

Tvex_MonthCard_info_type::Tvex_MonthCard_info_type() {
  Tzu_Form::SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("cser_1");
  panel_ = canvas.PictureIndex("cser_3");
  underline_ = canvas.PictureIndex("Life07");
  CloseButton = formkit::MakeShownButton<Tzu_Button>(this, 470, 0, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseWindow(); };
  UpButton = formkit::MakeShownButton<Tzu_Button>(this, 455, 32, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = formkit::MakeShownButton<Tzu_Button>(this, 455, 370, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tzu_ScrollButton(this);
  Thumb->Picture = canvas.PictureIndex("cser_2");
  Thumb->SetBounds(453, kThumbMin, 15, 27);
  Thumb->Visible = true;
  Thumb->Enabled = true;
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbMin);
  Thumb->SetMaxPos(kThumbMax);
  // Dragging only changes the scroll offset, so the thumb keeps following the mouse. On release
  // PlaceThumb snaps it to the exact place of that offset.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

// CloseWindow has usually cleared the global already, and ShowOffers may have stored a new window
// there since. The comparison keeps the old window's destructor from wiping out that newer
// pointer.
Tvex_MonthCard_info_type::~Tvex_MonthCard_info_type() {
  if (vex_MonthCard_info_type == this)
    vex_MonthCard_info_type = nullptr;
}

// Walks the payload in steps of 37 bytes and takes a record only if it fits whole. With 80 bytes,
// records start at 0 and 37; the one at 74 would end at 111, so the last 6 bytes are left out.
std::vector<TCardOfferRec> Tvex_MonthCard_info_type::ReadOffers(const std::string &p) {
  std::vector<TCardOfferRec> offers;
  for (std::size_t at = 0; at + kRecordBytes <= p.size(); at += kRecordBytes) {
    const auto *b = reinterpret_cast<const uint8_t *>(p.data() + at);
    TCardOfferRec o;
    o.SellerId = static_cast<int32_t>(GetU32LE(b));
    o.Points = GetU16LE(b + 4);
    o.Days = GetU16LE(b + 6);
    o.Price = static_cast<int32_t>(GetU32LE(b + 8));
    o.ItemCount = GetU16LE(b + 12);
    o.ItemId = GetU16LE(b + 14);
    o.ItemValue = GetU16LE(b + 16);
    o.ItemQuality = b[18];
    // The name has a fixed field of 16 bytes at offset 20, with its used length in byte 19. The
    // cap keeps a larger length byte from reading on into the kind at offset 36 or into the next
    // record.
    const std::size_t length = std::min<std::size_t>(b[19], 16);
    o.SellerName.assign(p, at + 20, length);
    o.Kind = b[36];
    offers.push_back(std::move(o));
  }
  return offers;
}

void Tvex_MonthCard_info_type::ShowOffers(const std::string &payload) {
  if (!vex_MonthCard_info_type) {
    vex_MonthCard_info_type = new Tvex_MonthCard_info_type();
    if (zu_MenuHandler) {
      zu_MenuHandler->RegisterForm(vex_MonthCard_info_type);
      zu_MenuHandler->SetFormVisible(vex_MonthCard_info_type, true);
    }
    vex_MonthCard_info_type->Visible = true;
  }
  Tvex_MonthCard_info_type &w = *vex_MonthCard_info_type;
  // Clear counts an empty list, which forces the scroll offset to 0 and the selection to -1. Each
  // refill therefore starts at the top with nothing chosen, and the second Recount only has to set
  // the new counts.
  w.Clear();
  w.Offers = ReadOffers(payload);
  w.Recount();
}

void Tvex_MonthCard_info_type::Clear() {
  Offers.clear();
  Recount();
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
}

// Must run after every change of Offers or ScrollOffset, because drawing and hit tests rely on the
// counts and not on the vector. With 20 offers, offset 0 gives 14 visible rows and offset 6 still
// gives 14; with 3 offers it gives 3.
void Tvex_MonthCard_info_type::Recount() {
  OfferCount = static_cast<int32_t>(Offers.size());
  // The inner max keeps the upper bound at 0 for an empty list; std::clamp is undefined when the
  // upper bound lies below the lower one.
  ScrollOffset = std::clamp(ScrollOffset, 0, std::max(OfferCount - 1, 0));
  VisibleRows = std::clamp(OfferCount - ScrollOffset, 0, kRows);
  // A refill with fewer offers drops a selection past the end.
  if (Selected >= OfferCount)
    Selected = -1;
}

// A window that is already open is used again with whatever has been typed in it. FocusField also
// makes it modal, so it is called in both cases.
void Tvex_MonthCard_info_type::OpenSellForm() {
  if (!vex_InputPriceForm) {
    vex_InputPriceForm = new Tvex_InputPriceForm();
    if (zu_MenuHandler) {
      zu_MenuHandler->RegisterForm(vex_InputPriceForm);
      zu_MenuHandler->SetFormVisible(vex_InputPriceForm, true);
    }
    vex_InputPriceForm->Visible = true;
  }
  vex_InputPriceForm->FocusField(0);
}

// Checks the price against the player's own money and items before anything is queued. With no
// role, both count as zero.
void Tvex_MonthCard_info_type::BuyCard() {
  if (OfferCount == 0)
    return;
  if (Selected < 0 || Selected >= OfferCount) {
    SystemNote("请选择欲购买的储值卡");
    return;
  }
  const TCardOfferRec &o = Offers[static_cast<std::size_t>(Selected)];
  const uint16_t held = zu_Role ? zu_Role->CountItemExact(o.ItemId, o.ItemValue, o.ItemQuality) : 0;
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  // A negative price skips the money test; cast to unsigned it would become a huge sum that nobody
  // could pay. A seller id of zero or less is refused with the same message.
  if ((o.Price >= 0 && money < static_cast<uint32_t>(o.Price)) || held < o.ItemCount || o.SellerId <= 0) {
    SystemNote("金额或所需物品数量不足");
    return;
  }
  // The kind selects the sub code, and a kind other than 0 or 1 queues nothing. The request has to
  // be built before CloseWindow, which empties Offers and leaves the reference o dangling.
  if (o.Kind == 0)
    QueueCardRequest(61, I32Bytes(o.SellerId));
  else if (o.Kind == 1)
    QueueCardRequest(67, I32Bytes(o.SellerId));
  CloseWindow();
}

// Finds the first offer whose seller is the player. The request carries no fields, only the sub
// code chosen by the kind of that offer.
void Tvex_MonthCard_info_type::CancelSale() {
  const int32_t own = Tzu_Role::OwnManId();
  const auto it = std::find_if(Offers.begin(), Offers.end(), [own](const auto &o) { return o.SellerId == own; });
  // An own id of 0 counts as no player, so it cannot match an offer whose seller id is 0.
  if (own == 0 || it == Offers.end()) {
    SystemNote("你并未贩卖储值卡");
    return;
  }
  if (it->Kind == 0)
    QueueCardRequest(60, std::string());
  else if (it->Kind == 1)
    QueueCardRequest(66, std::string());
  // The iterator must not be used after this call, since CloseWindow clears the vector it points
  // into.
  CloseWindow();
}

void Tvex_MonthCard_info_type::OpenPointStore() {
  MallWindow().OpenStore();
  CloseWindow();
}

void Tvex_MonthCard_info_type::CloseWindow() {
  Offers.clear();
  if (zu_Cursor)
    zu_Cursor->Reset();
  // Clearing the global before the window is queued for freeing makes the next ShowOffers build a
  // new window instead of refilling this one.
  if (vex_MonthCard_info_type == this)
    vex_MonthCard_info_type = nullptr;
  formkit::CloseAndQueueFree(this);
}

void Tvex_MonthCard_info_type::ScrollUp() {
  if (ScrollOffset > 0)
    --ScrollOffset;
  Recount();
  PlaceThumb();
}

void Tvex_MonthCard_info_type::ScrollDown() {
  // Stops once the last offer is on the bottom row: with 20 offers the highest offset is 6. With
  // 14 or fewer the limit is zero or negative and the list does not move.
  if (ScrollOffset < OfferCount - kRows)
    ++ScrollOffset;
  Recount();
  PlaceThumb();
}

void Tvex_MonthCard_info_type::ThumbMoved() {
  if (OfferCount <= kRows)
    return;
  // Maps the thumb's travel of 303 pixels onto the possible offsets, multiplying first because the
  // division is whole-number. With 20 offers and the thumb at 193, 6 * 151 / 303 gives offset 2.
  ScrollOffset = (OfferCount - kRows) * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
  Recount();
}

// The reverse of ThumbMoved: with 20 offers, offset 2 puts the thumb at 42 + 303 * 2 / 6 = 143.
// The first branch also keeps the divisor from being zero at exactly 14 offers.
void Tvex_MonthCard_info_type::PlaceThumb() {
  if (OfferCount <= kRows)
    Thumb->SetTop(kThumbMin);
  else
    Thumb->SetTop(kThumbMin + (kThumbMax - kThumbMin) * ScrollOffset / (OfferCount - kRows));
}

void Tvex_MonthCard_info_type::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t a = 0; a < 4; ++a)
    if (kCardActions[a].area.Contains(x, y)) {
      switch (a) {
      case 0:
        OpenSellForm();
        break;
      case 1:
        CancelSale();
        break;
      case 2:
        BuyCard();
        break;
      default:
        OpenPointStore();
        break;
      }
      // Leaves at once, because three of the four actions can close this window and clear its
      // offers.
      return;
    }
  for (int32_t r = 0; r < VisibleRows; ++r) {
    // Rows are 21 pixels apart but 16 high, so a click between two rows selects nothing. Render
    // uses the same numbers for its highlight, and the two must change together.
    const TRect row{Left + 45, Top + 80 + 21 * r, Left + 450, Top + 80 + 21 * r + 16};
    if (row.Contains(x, y)) {
      // Stores the index into Offers and not the row on screen, so the choice stays with its offer
      // while the list scrolls.
      Selected = r + ScrollOffset;
      return;
    }
  }
}

void Tvex_MonthCard_info_type::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPicture(panel_, true, Left + 24, Top + 40);
  canvas.DrawText(kFontLarge, Left + 200, Top + 15, 0, colours::kCyan, 0, 200, 24, "储值交易", true);
  if (OfferCount == 0) {
    canvas.DrawText(kFontSmall, Left + 180, Top + 130, 1, kCardEmpty, 0, 200, 18, "尚未有储值卡交易", true);
  } else {
    static constexpr std::pair<int32_t, const char *> kTitles[] = {
        {84, "卖家名称"}, {210, "点数"}, {270, "天数"}, {330, "所需价格"}, {410, "+物品"}};
    for (const auto &[x, title] : kTitles)
      canvas.DrawText(kFontSmall, Left + x, Top + 55, 1, kCardTitle, 0, 100, 18, title, true);
  }
  for (int32_t a = 0; a < 4; ++a) {
    canvas.DrawText(kFontSmall, 332 + 104 * a, 456, 1, colours::kGreen, 0, 150, 18, kCardActions[a].caption, true);
    canvas.DrawPictureRect(underline_, true, {0, 0, 86, 2}, 332 + 104 * a, 474);
  }
}

void Tvex_MonthCard_info_type::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &canvas = GuiCanvas();
  // Right-aligns a number by giving its start, at 8 pixels a character: 150 with end 224 starts at
  // 200. The unit drawn in the same string then lines up in every row.
  auto digitsEndingAt = [](int32_t end, int64_t v) { return end - 8 * static_cast<int32_t>(IntToStr(v).size()); };
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const int32_t o = r + ScrollOffset;
    if (o < 0 || o >= OfferCount)
      break;
    const TCardOfferRec &offer = Offers[static_cast<std::size_t>(o)];
    const int32_t y = Top + 80 + 21 * r;
    const bool under = TRect{Left + 45, y, Left + 450, y + 16}.Contains(handler.MouseX, handler.MouseY);
    const bool chosen = o == Selected;
    const uint16_t colour = under || chosen ? colours::kYellow : colours::kWhite;
    const uint16_t back = under ? colours::kRed : 0;
    auto text = [&](int32_t x, const std::string &s, int32_t width = 192) {
      canvas.DrawText(kFontSmall, Left + x, y, 0, colour, back, width, 18, s, !under);
    };
    // The number shown is that of the row on screen, so the top row stays 1 after scrolling.
    text(40, IntToStr(r + 1) + "." + Trim(offer.SellerName));
    text(digitsEndingAt(224, offer.Points), IntToStr(offer.Points) + " 点");
    text(digitsEndingAt(284, offer.Days), IntToStr(offer.Days) + " 天");
    text(digitsEndingAt(374, offer.Price), IntToStr(offer.Price) + " 两");
    if (offer.ItemId < 1) {
      // Only the row under the mouse spells out the item and its count, which also appear in full
      // at the top of the window. Other rows that ask for an item just say that one is needed.
      text(424, "无");
    } else if (under && zu_ItemTable) {
      const std::string need = ItemRecordOf(offer.ItemId).name() + IntToStr(offer.ItemCount) + "个";
      text(416, need, 80);
      canvas.DrawText(kFontSmall, Left + 316, Top + 20, 1, colours::kGreen, 0, 280, 18, need, true);
    } else {
      text(416, "需要");
    }
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- the offer window ----

Tvex_InputPriceForm::Tvex_InputPriceForm() {
  Tzu_Form::SetBounds(350, 80, 300, 400);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("ash004");
  struct TField {
    int32_t x, y, w;
    const char *picture;
    int32_t maxLength;
  };
  // The last column limits what can be typed. Five digits allow 99999 and seven allow 9999999,
  // both above the limits for quantity and money, so SubmitOffer still has to check the values.
  static constexpr TField kFields[5] = {{130, 45, 140, "yes003", 16},
                                        {130, 80, 140, "yes003", 16},
                                        {60, 196, 198, "cwugon26", 20},
                                        {100, 254, 140, "yes003", 5},
                                        {100, 310, 140, "yes003", 7}};
  for (int32_t i = 0; i < 5; ++i) {
    Tzu_Editor *e = i == 1 ? new Tzu_PasswdEditor(this) : new Tzu_Editor(this);
    e->SetBounds(kFields[i].x, kFields[i].y, kFields[i].w, 32);
    e->Picture = canvas.PictureIndex(kFields[i].picture);
    e->SetMaxLength(kFields[i].maxLength);
    e->SetFontSize(0);
    e->CaretPicture = canvas.PictureIndex("crt007");
    if (i <= 1) {
      e->SetFontColor(colours::kYellow);
      e->SetBackColor(0);
    }
    e->Visible = true;
    e->Enabled = true;
    Fields[i] = e;
  }
  const bool simplified = IsSimplifiedText(false);
  OkButton = formkit::MakeShownButton<Tzu_Button>(this, 56, 358, 48, 20, simplified ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { SubmitOffer(); };
  CancelButton = formkit::MakeShownButton<Tzu_Button>(this, 178, 358, 48, 20, simplified ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseForm(); };
}

Tvex_InputPriceForm::~Tvex_InputPriceForm() {
  // Whatever was typed as the password does not outlive the window.
  if (Fields[1])
    Wipe(Fields[1]->Text);
  if (vex_InputPriceForm == this)
    vex_InputPriceForm = nullptr;
}

// A number outside 0 to 4 moves no focus but still makes the window modal.
void Tvex_InputPriceForm::FocusField(int32_t n) {
  if (zu_MenuHandler) {
    if (n >= 0 && n <= 4)
      zu_MenuHandler->SetFocus(Fields[n]);
    zu_MenuHandler->SetModal(true, this);
  }
}

void Tvex_InputPriceForm::CloseForm() {
  Wipe(Fields[1]->Text);
  Fields[1]->Clear();
  if (vex_InputPriceForm == this)
    vex_InputPriceForm = nullptr;
  formkit::CloseAndQueueFree(this);
}

// Empty text is refused, and so are signs, spaces and full-width digits, since only the ASCII
// characters 0 to 9 pass.
bool Tvex_InputPriceForm::IsAllDigits(const std::string &text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A null line means that the reason has already been shown or that only the focus should move.
void Tvex_InputPriceForm::Refuse(const char *line, int32_t field) {
  if (line && zu_NoteForm)
    zu_NoteForm->AddSystemLine(line, 2);
  FocusField(field);
}

// Index 0 stands for a name that was not found, and also for a missing item table. Writes its own
// message, which is why SubmitOffer passes no line to Refuse afterwards.
bool Tvex_InputPriceForm::CheckPriceItem() {
  const int index = zu_ItemTable ? IndexOfItemName(Fields[2]->Text) : 0;
  if (index == 0) {
    SystemNote("无此样物品,请输入正确的物品名称");
    return false;
  }
  const uint8_t tradeClass = ItemRecordAt(index).storageClass();
  if (tradeClass != 1 && tradeClass != 2 && tradeClass != 10 && tradeClass != 11) {
    SystemNote("此样物品不能交易");
    return false;
  }
  return true;
}

// Each failed check returns with the window open and the focus on the field concerned; nothing is
// queued until all have passed. The price needs an item with a quantity, an amount of money, or
// both.
void Tvex_InputPriceForm::SubmitOffer() {
  // These are references to the editors' own text, so the padding of the number below also changes
  // what the field holds.
  std::string &number = Fields[0]->Text;
  const std::string &password = Fields[1]->Text;
  const std::string &itemName = Fields[2]->Text;
  std::string &quantity = Fields[3]->Text;
  std::string &money = Fields[4]->Text;
  if (number.empty())
    return Refuse("请输入正确数字", 0);
  if (password.size() < 9)
    return Refuse("请输入正确数字", 1);
  if (!itemName.empty() && !CheckPriceItem())
    return Refuse(nullptr, 2);
  if (itemName.empty() && !quantity.empty())
    return Refuse("请输入物品名称", 2);
  if (!itemName.empty() && quantity.empty())
    return Refuse("请输入正确数字", 3);
  if (quantity.empty() && money.empty())
    return Refuse("请输入正确数字", 4);
  int64_t count = 0, amount = 0;
  if (!quantity.empty()) {
    if (!IsAllDigits(quantity)) {
      Fields[3]->Clear();
      return Refuse(nullptr, 3);
    }
    count = StrToInt64Def(quantity, 0);
    if (count > kMaxQuantity) {
      Fields[3]->Clear();
      return Refuse("交易数量不能超过 65000", 3);
    }
  }
  if (!money.empty()) {
    if (!IsAllDigits(money)) {
      Fields[4]->Clear();
      return Refuse(nullptr, 4);
    }
    amount = StrToInt64Def(money, 0);
    if (amount > kMaxMoney) {
      Fields[4]->Clear();
      return Refuse("交易金额不能超过 6000000", 4);
    }
  }
  // A short number is two leading characters and up to eight digits, padded with zeros to ten
  // characters: AB123 becomes AB00000123. Exactly two characters fail, because the rest is empty.
  // Any other length must be 16, with a password of 16 as well.
  if (number.size() >= 2 && number.size() <= 10) {
    const std::string rest = Trim(number.substr(2));
    int64_t digits = -1;
    if (!IsAllDigits(rest) || rest.size() > 8 || (digits = StrToInt64Def(rest, -1)) < 0)
      return Refuse("请输入正确数字", 0);
    number = number.substr(0, 2) + Format("%.8d", static_cast<int32_t>(digits));
  } else if (number.size() != 16 || password.size() != 16) {
    return Refuse("请输入正确数字", 0);
  }
  uint16_t itemId = 0;
  uint8_t durability = 0;
  if (!itemName.empty()) {
    const ItemTableRecord &r = ItemRecordAt(IndexOfItemName(itemName));
    itemId = r.id();
    durability = r.maxDurability();
  } else {
    count = 0;
  }
  // The limits checked above make both casts exact: 6000000 fits in 32 signed bits and 65000 in 16
  // unsigned ones.
  const std::string tail = I32Bytes(static_cast<int32_t>(amount)) + U16Bytes(static_cast<uint16_t>(count)) +
                           U16Bytes(itemId) + U16Bytes(0) + std::string(1, static_cast<char>(durability));
  std::string request = I32Bytes(Tzu_Role::OwnManId()) + number + password + tail;
  // After the padding a number has either 10 or 16 characters, and its length alone selects the
  // sub code.
  QueueCardRequest(number.size() <= 10 ? 59 : 65, request);
  // The request contains the password too, so this copy is overwritten as well as the editor's
  // text.
  Wipe(request);
  CloseForm();
  if (vex_MonthCard_info_type)
    vex_MonthCard_info_type->CloseWindow();
}

void Tvex_InputPriceForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  struct TLabel {
    int32_t x, y;
    uint16_t colour;
    const char *text;
  };
  // The offsets are kept apart from the editor positions in the constructor, so moving a field
  // means moving its label here too.
  static constexpr TLabel kLabels[] = {{30, 20, colours::kBlue, "请确定身上或钱庄尚有足够空间"},
                                       {30, 56, colours::kBlue, "储值卡卡号"},
                                       {30, 90, colours::kBlue, "储值卡密码"},
                                       {30, 140, kCardDark, "《请输入购买此储值卡所需价格》"},
                                       {116, 170, kCardDark, "物品名称"},
                                       {140, 234, kCardDark, "X"},
                                       {52, 264, kCardDark, "数量"},
                                       {140, 290, kCardDark, "+"},
                                       {52, 320, kCardDark, "金额"}};
  for (const TLabel &l : kLabels)
    canvas.DrawText(kFontSmall, Left + l.x, Top + l.y, 0, l.colour, 0, 260, 18, l.text, true);
}

void Tvex_InputPriceForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The window takes the mouse wherever it is.
  handler.Hover = this;
  Paint();
  RenderChildren(handler);
}

} // namespace zu
