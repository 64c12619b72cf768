/*
 * Plays out a slot-machine draw whose result is known before the reels move. A lever click
 * normally sends a request; ShowResult is later handed the won item, works out where each reel
 * must stop and starts the spin. Paint drives the animation through TickReels and StepLever, so
 * nothing advances while the window is not painted. The reels hold symbol numbers 0..8 that index
 * Prizes and PrizePictures, so LoadPrizes has to run before ShuffleReels. Spinning and Ready
 * together decide whether a click is taken.
 */
#include "features/lottery/trav_laba.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/zu_commute.h"
#include "res/tzu_dxsuritemdb.h"
#include "res/zu_graph.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_Laba *Rav_Laba = nullptr;

namespace {

// One event machine. A ticket of 0 in variants 4 and 9 goes with a pull that is a plain request
// instead of an item used from the bag. An index into prizes is also the symbol number on the
// reels, and noLine is padded with zeros.
struct TLabaVariant {
  const char *title;
  uint16_t ticket;
  std::array<uint16_t, 9> prizes;
  std::array<uint16_t, 6> noLine;
};

// Indexed directly by the variant number, so entry 0 is a filler and the rows must keep their
// order.
const std::array<TLabaVariant, 10> kLabaVariants = {{
    {"", 0, {}, {}},
    {"欢喜拉霸", 58216, {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008}, {40332, 40759}},
    {"欢乐拉霸送", 58240, {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165}, {58117, 58118}},
    {"欢喜中秋大连线", 63055, {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025}, {48014}},
    {"欢乐拉霸送",
     0,
     {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273},
     {37294, 63018, 63019, 63020, 63021, 63022}},
    {"鼠来宝拉霸送", 37279, {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277}, {37268}},
    {"金采拉霸送", 37287, {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287}, {37199}},
    {"天神拉霸送", 37293, {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181}, {28291, 28295, 28302}},
    {"怀旧拉霸送", 58988, {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087}, {40332}},
    {"一路发拉霸", 0, {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182}, {28280}},
}};
constexpr std::array<uint16_t, 9> kBonusPrizes = {28312, 28313, 37285, 37286, 58535, 48040, 37175, 37174, 28311};
constexpr std::array<uint16_t, 9> kVariant5Represented = {58643, 37125, 37125, 37130, 37130,
                                                          37267, 63010, 63010, 40774};

void QueueLabaRequest(const std::string &bytes) {
  if (zu_Commute)
    zu_Commute->QueueRequest(bytes);
}

// Estimates 8 pixels per byte for centring: a 10-byte title counts as 80 pixels, so Paint starts
// it (220 - 80) / 2 = 70 pixels into its field.
int32_t LabaTextWidth(const std::string &s) { return 8 * static_cast<int32_t>(s.size()); }

} // namespace

TRav_Laba::TRav_Laba() {
  Tzu_Form::SetBounds(75, 50, 622, 450);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("Laba01");
  lever_ = canvas.PictureIndex("Laba02");
  CloseButton = new Tzu_Button(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(592, 13, 16, 16);
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  CloseButton->OnClick = [] { CloseAndFree(); };
  StateText = "开奖中...";
}

TRav_Laba::~TRav_Laba() {
  if (Rav_Laba == this)
    Rav_Laba = nullptr;
}

void TRav_Laba::Open(uint16_t value) {
  if (!Rav_Laba) {
    Rav_Laba = new TRav_Laba();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Rav_Laba);
  }
  Rav_Laba->OpenVariant(value);
}

void TRav_Laba::OpenVariant(uint16_t value) {
  // Variant numbers and item codes share this parameter: 1..9 selects an event machine, and any
  // other value, 0 and 10 included, is taken as a ticket's item code.
  if (value >= 1 && value <= 9) {
    Variant = static_cast<uint8_t>(value);
    SetTicket(kLabaVariants[value].ticket, kLabaVariants[value].title);
  } else {
    Variant = kTicketMode;
    SetTicket(value, ItemRecordOf(value).name());
  }
  LoadPrizes();
  ShuffleReels();
  Visible = true;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

void TRav_Laba::SetTicket(uint16_t item, const std::string &title) {
  TicketItem = item;
  Title = title;
}

void TRav_Laba::LoadPrizes() {
  std::array<uint16_t, 9> codes{};
  // Tested first because Variant is still 4 on the bonus machine, and the next branch would load
  // the ordinary prizes again.
  if (bonusMachine_) {
    codes = kBonusPrizes;
  } else if (Variant >= 1 && Variant <= 9) {
    codes = kLabaVariants[Variant].prizes;
  } else {
    // Ticket mode: the ticket's record names its nine prizes and its
    // no-line item.
    const ItemTableRecord &ticket = ItemRecordOf(TicketItem);
    for (std::size_t i = 0; i < 9; ++i)
      codes[i] = ticket.u16(472 + 2 * i);
    NoLineItem = ticket.u16(490);
  }
  for (std::size_t i = 0; i < 9; ++i) {
    const ItemTableRecord &r = ItemRecordOf(codes[i]);
    Prizes[i] = {codes[i], 0, r.u8(173), r.name()};
  }
}

// Gives each reel a random permutation of 0..8 by drawing until an unseen symbol comes up, and
// rewinds its counters. The stop arithmetic in ShowResult relies on SymbolCount starting at 1 and
// Index at 0.
void TRav_Laba::ShuffleReels() {
  for (TReel &reel : Reels) {
    std::array<bool, 9> seen{};
    std::size_t n = 0;
    while (n < 9) {
      const auto s = static_cast<uint8_t>(Random(9));
      if (!seen[s]) {
        seen[s] = true;
        reel.Order[n++] = s;
      }
    }
    reel.Offset = 5;
    reel.SymbolCount = 1;
    reel.Interval = 40;
    reel.Index = 0;
    reel.Step = 5;
    reel.Stopped = false;
    reel.StopCount = 0;
  }
  for (std::size_t i = 0; i < 9; ++i) {
    if (!PrizePictures[i])
      PrizePictures[i] = std::make_unique<Tzu_PlainPic>();
    if (zu_DXSurItemDB)
      zu_DXSurItemDB->LoadPreview(Prizes[i].Code, *PrizePictures[i]);
  }
}

bool TRav_Laba::IsNoLinePrize(uint16_t itemCode) const {
  if (Variant == kTicketMode)
    return itemCode == NoLineItem;
  if (Variant >= 1 && Variant <= 9) {
    const auto &list = kLabaVariants[Variant].noLine;
    // The zero test keeps an item code of 0 from matching the padding of the list.
    return itemCode != 0 && std::find(list.begin(), list.end(), itemCode) != list.end();
  }
  return true;
}

uint8_t TRav_Laba::StopIndex(const TReel &reel, uint16_t itemCode) const {
  for (std::size_t i = 0; i < 9; ++i)
    if (Prizes[reel.Order[i]].Code == itemCode)
      return static_cast<uint8_t>(i + 1);
  return 0;
}

// Puts the prize in the bag for the event variants only; in ticket mode it can do no more than
// announce it.
void TRav_Laba::AddWonItem(uint16_t code, bool announce) {
  const ItemTableRecord &r = ItemRecordOf(code);
  if (announce)
    SystemNote("获得" + r.name());
  if (Variant >= 1 && Variant <= 9 && zu_Role)
    zu_Role->AddItem(code, 0, r.u8(173), 0);
}

// Turns the won item into a stop count for each reel and starts the spin. In the event variants
// the item enters the bag here, before the reels move, while the message waits until TickReels
// finds them all stopped.
void TRav_Laba::ShowResult(uint16_t x) {
  WonName = ItemRecordOf(x).name();
  AddWonItem(x, false);
  std::array<uint16_t, 3> stops{x, x, x};
  if (Variant == 5) {
    // The won item is mapped to one of the symbols that represent it; the
    // first candidate, replaced now and then by a later one.
    int32_t chosen = -1, further = 0;
    for (std::size_t s = 0; s < 9; ++s) {
      if (kVariant5Represented[s] != x)
        continue;
      if (chosen < 0) {
        chosen = static_cast<int32_t>(s);
      } else {
        // A second candidate replaces the first when Random(100), giving 0..99, exceeds 50: 49
        // cases in 100. Item 37125 starts with symbol 1 and may change to symbol 2, so the reels
        // stop on 37270 or 37271.
        ++further;
        if (Random(100 / further) > 50 / further)
          chosen = static_cast<int32_t>(s);
      }
    }
    if (chosen >= 0)
      RememberedSymbolItem = Prizes[static_cast<std::size_t>(chosen)].Code;
    if (RememberedSymbolItem)
      stops = {RememberedSymbolItem, RememberedSymbolItem, RememberedSymbolItem};
  }
  std::array<uint8_t, 3> places{};
  bool line = !IsNoLinePrize(x);
  if (line)
    for (std::size_t k = 0; k < 3; ++k) {
      places[k] = StopIndex(Reels[k], stops[k]);
      // A prize that is none of the machine's symbols has no place on the
      // reels: it is shown as a result without a line.
      if (!places[k])
        line = false;
    }
  if (!line) {
    // Three different symbols are drawn so that no line can appear by chance.
    std::array<uint8_t, 3> symbols{};
    std::size_t n = 0;
    while (n < 3) {
      const auto s = static_cast<uint8_t>(Random(9));
      if (std::find(symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(n), s) ==
          symbols.begin() + static_cast<std::ptrdiff_t>(n))
        symbols[n++] = s;
    }
    for (std::size_t k = 0; k < 3; ++k) {
      const auto &order = Reels[k].Order;
      places[k] = static_cast<uint8_t>(std::find(order.begin(), order.end(), symbols[k]) - order.begin() + 1);
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    // Count and index both grow by one per symbol, from 1 and 0, so at count 45 + place the index
    // is (44 + place) % 9 = place - 1. Place 3 stops at count 48 with index 47 % 9 = 2. This holds
    // only while the 45 is a multiple of 9.
    Reels[k].StopCount = static_cast<uint16_t>(45 + places[k]);
    Reels[k].Time = zu_NowTime;
  }
  Spinning = true;
  Ready = false;
  // Ticket mode leaves the close button usable during the spin, and CloseAndFree then announces
  // the kept result. The event variants hide the button until the reels stop.
  if (Variant == kTicketMode)
    TicketResult = x;
  else
    CloseButton->Visible = false;
}

// Returns the pixels per step for a symbol count and sets nothing. The speed climbs from 10 to 50
// over the first counts, holds through 13..41 and falls again up to 54, the largest stop count (45
// + 9).
uint8_t TRav_Laba::SetReelSpeed(uint16_t n) {
  if ((n >= 1 && n <= 3) || (n >= 51 && n <= 54))
    return 10;
  if ((n >= 4 && n <= 6) || (n >= 48 && n <= 50))
    return 20;
  if ((n >= 7 && n <= 9) || (n >= 45 && n <= 47))
    return 30;
  if ((n >= 10 && n <= 12) || (n >= 42 && n <= 44))
    return 40;
  return 50;
}

void TRav_Laba::TickReels() {
  const uint32_t now = zu_NowTime;
  for (TReel &reel : Reels) {
    if (reel.Stopped || TicksBetween(reel.Time, now) <= reel.Interval)
      continue;
    // The offset is at most 120 before the step and the step at most 50, so the sum fits the byte.
    // At speed 50 a symbol passes in three steps: 50, 100, then 150, which wraps to 0.
    reel.Offset = static_cast<uint8_t>(reel.Offset + reel.Step);
    if (reel.Offset > 120) {
      reel.Offset = 0;
      ++reel.SymbolCount;
      reel.Index = static_cast<uint8_t>((reel.Index + 1) % 9);
      if (reel.SymbolCount >= reel.StopCount)
        reel.Stopped = true;
    }
    reel.Step = SetReelSpeed(reel.SymbolCount);
    reel.Time = now;
  }
  const bool allStopped = std::all_of(Reels.begin(), Reels.end(), [](const TReel &r) { return r.Stopped; });
  if (!allStopped || ResultShown)
    return;
  SystemNote("获得" + WonName);
  StateText = "获得" + WonName;
  ResultShown = true;
  CloseButton->Visible = true;
  if (BonusItem || TicketResult)
    PrepareNextDraw();
}

// Arms the lever for another pull. Ticket mode leaves Spinning and ResultShown set, so the result
// text stays on screen until the next click, where LeftDown resets them.
void TRav_Laba::PrepareNextDraw() {
  if (Variant == 4) {
    bonusMachine_ = true;
    TGuiCanvas &canvas = GuiCanvas();
    background_ = canvas.PictureIndex("Laba01n");
    lever_ = canvas.PictureIndex("Laba02n");
    Title = "拉霸加码送";
    LoadPrizes();
    ShuffleReels();
  } else if (Variant == kTicketMode) {
    LoadPrizes();
  }
  if (Variant != kTicketMode) {
    for (TReel &r : Reels)
      r.Stopped = false;
    ResultShown = LeverDone = Spinning = false;
    StateText = "开奖中...";
  }
  Ready = true;
  LeverFrame = 0;
  ReturnCountdown = 4;
}

void TRav_Laba::CloseAndFree() {
  TRav_Laba *w = Rav_Laba;
  if (!w)
    return;
  // An unplayed bonus goes first. A ticket result counts only until its reels have finished, since
  // TickReels has announced it by then. An event variant's ordinary prize needs nothing here, as
  // ShowResult has already added it.
  const uint16_t pending = w->BonusItem ? w->BonusItem : (!w->ResultShown ? w->TicketResult : 0);
  if (pending)
    w->AddWonItem(pending, true);
  formkit::CloseModalAndFreeGlobal(Rav_Laba);
}

void TRav_Laba::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Spinning && !Ready)
    return;
  // The lever stands to the right of the form, beyond Width. Render tests the same rectangle for
  // its prompt, so the two must change together.
  const bool onLever = x >= Left + Width + 4 && x <= Left + Width + 48 && y >= Top + 30 && y <= Top + 70;
  if (onLever && BonusItem) {
    const uint16_t bonus = BonusItem;
    // Cleared before the spin because ShowResult already adds the item: left set, it would be
    // added again by CloseAndFree.
    BonusItem = 0;
    ShowResult(bonus);
    return;
  }
  // After a finished ticket draw the first click clears the result wherever it lands; on the lever
  // it also goes on to request the next draw.
  if (TicketResult) {
    ShuffleReels();
    ResultShown = LeverDone = Spinning = false;
    StateText = "开奖中...";
    TicketResult = 0;
  }
  if (!onLever)
    return;
  switch (Variant) {
  case 4:
    QueueLabaRequest(std::string("\x31\x88", 2));
    return;
  case 9:
    QueueLabaRequest(std::string("\x31\xB7", 2));
    return;
  case kTicketMode:
    if (zu_Role && zu_Role->CompareItemCount(TicketItem, 0, 1)) {
      // Two command bytes, then the ticket code low byte first: code 0x1234 goes out as A2 32 34
      // 12.
      std::string r("\xA2\x32", 2);
      PutU16LE(r, TicketItem);
      QueueLabaRequest(r);
    } else {
      SystemNote("拉霸券不足!");
    }
    return;
  default:
    break;
  }
  if (!zu_Role)
    return;
  // The event's variant closes while the server's slot-event flag is on.
  if (Variant == 5 && zu_Role->SlotFreePlay != 0) {
    CloseAndFree();
    return;
  }
  const Tzu_Role::TItemForUse entry = zu_Role->FindItemForUse(TicketItem);
  if (!entry.found)
    return;
  // A ticket placed on a shortcut slot leaves the slot first.
  zu_Role->ReleaseShortcutOfItem(TicketItem, entry.value, static_cast<uint16_t>(entry.index), entry.extra);
  zu_Role->SendUseItem(Tzu_Role::BagOfItem(TicketItem) == 4 ? 4 : 3, entry.index, 0);
}

void TRav_Laba::StepLever() {
  if (TicksBetween(LeverTime, zu_NowTime) <= 150)
    return;
  LeverTime = zu_NowTime;
  // While a pull is awaited the lever flips between frames 0 and 4. A pull then runs LeverFrame up
  // to 4 and ReturnCountdown from 4 down to 0, and Paint uses the countdown as the frame on the
  // way back.
  if (Ready) {
    LeverFrame = LeverFrame == 0 ? 4 : 0;
    return;
  }
  if (LeverDone)
    return;
  if (LeverFrame < 4) {
    ++LeverFrame;
  } else if (ReturnCountdown > 0) {
    --ReturnCountdown;
    if (!ReturnCountdown)
      LeverDone = true;
  }
}

void TRav_Laba::DrawReels() {
  TGuiCanvas &canvas = GuiCanvas();
  for (std::size_t k = 0; k < 3; ++k) {
    const TReel &reel = Reels[k];
    const int32_t x = Left + 40 + 210 * static_cast<int32_t>(k), y = Top + 80;
    const Tzu_PlainPic *current = PrizePictures[reel.Order[reel.Index]].get();
    const Tzu_PlainPic *next = PrizePictures[reel.Order[(reel.Index + 1) % 9]].get();
    // At offset 30 the current symbol's rows 0..89 are drawn 30 pixels down, and the next one's
    // rows 90..119 fill the gap above.
    const int32_t off = std::min<int32_t>(reel.Offset, 120);
    // The symbols move downward: the current one's top part below the
    // offset, the next one's bottom part above it.
    if (current)
      canvas.DrawMemPicture(*current, {0, 0, 120, 120 - off}, x, y + off, false);
    if (next && off > 0)
      canvas.DrawMemPicture(*next, {0, 120 - off, 120, 120}, x, y, false);
  }
}

void TRav_Laba::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawText(kFontSmall, Left + 200 + (220 - LabaTextWidth(Title)) / 2, Top + 35, 0, colours::kYellow, 0, 192, 30,
                  Title, true);
  // Ticking comes before drawing so that the reels show their new offsets. It may also clear
  // Spinning, which hides the state text in this same paint.
  if (Spinning)
    TickReels();
  DrawReels();
  if (Spinning)
    canvas.DrawText(kFontSmall, Left + (622 - LabaTextWidth(StateText)) / 2, Top + 236, 0, colours::kYellow, 0, 192, 30,
                    StateText, true);
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      // The table fills column by column: prize 5 stands in column 1, row 2.
      const TPrize &p = Prizes[static_cast<std::size_t>(3 * c + r)];
      canvas.DrawItemIcon(Left + 20 + 200 * c, Top + 275 + 56 * r, true, ItemRecordOf(p.Code).iconNumber());
      canvas.DrawText(kFontSmall, Left + 75 + 200 * c, Top + 288 + 56 * r, 0, colours::kWhite, 0, 192, 30, p.Name,
                      true);
    }
  StepLever();
  const int32_t frame = Ready || LeverFrame <= 3 ? LeverFrame : (LeverDone ? 0 : ReturnCountdown);
  canvas.DrawPictureRect(lever_, true, {49 * frame, 0, 49 * frame + 49, 257}, Left + Width, Top + 30);
}

void TRav_Laba::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // The extra 49 pixels take in the lever, which lies outside Width.
  if (mx >= Left && mx < Left + Width + 49 && my >= Top && my < Top + Height)
    handler.Hover = this;
  int32_t hovered = -1;
  for (int32_t c = 0; c < 3 && hovered < 0; ++c)
    for (int32_t r = 0; r < 3; ++r)
      if (mx >= Left + 25 + 200 * c && mx <= Left + 65 + 200 * c && my >= Top + 280 + 56 * r &&
          my <= Top + 320 + 56 * r) {
        hovered = 3 * c + r;
        break;
      }
  // The info form is touched only when the hovered prize changes, not on each frame.
  if (hovered != HoveredPrize) {
    HoveredPrize = hovered;
    if (zu_ItemInfoForm) {
      if (hovered >= 0) {
        const TPrize &p = Prizes[static_cast<std::size_t>(hovered)];
        const int32_t c = hovered / 3, r = hovered % 3;
        zu_ItemInfoForm->ShowItem(p.Code, 0, p.Quality, Left + 15 + 200 * c - 50, Top + 270 + 56 * r - 50, -1);
      } else {
        zu_ItemInfoForm->Visible = false;
      }
    }
  }
  const bool overLever = mx >= Left + Width + 4 && mx <= Left + Width + 48 && my >= Top + 30 && my <= Top + 70;
  if (overLever && !Spinning)
    GuiCanvas().DrawText(kFontSmall, Left + Width + 6, Top + 75, 0, 2113, colours::kYellow, 48, 16, "开始!", false);
  RenderChildren(handler);
}

} // namespace zu
