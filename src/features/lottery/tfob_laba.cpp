/*
 * Runs two windows: a prize board with a light travelling round its edge, and a scrolling ranking
 * list. Server messages enter through static methods that work on one global window pointer per
 * form, while clicks leave as short byte requests put on a queue. A board round goes from State 0
 * to 1 when OnPrize finds the won cell, and to 2 when StepLight, driven by Paint, brings the light
 * to rest there. ContinueClick then closes the board or, with the automatic switch on, resets it
 * for another round. The prize cells and the item code that selects the board's mode live in
 * zu_Role and must be set before the board is built.
 */
#include "features/lottery/tfob_laba.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_sound.h"
#include "features/lottery/tvex_laba.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/scroll_column.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

TFOB_Laba *FOB_Laba = nullptr;
TFOB_KeyKing *FOB_KeyKing = nullptr;
// Kept outside the window, so the entries outlive its closing; OnRanking rewrites the whole table
// with each message.
std::array<TFOB_KeyKing::TEntry, 20> KeyKingEntries;

namespace {

// Per mode the six buttons' screen positions; x < 0: no such button.
constexpr std::array<std::array<TPoint, 6>, 3> kFobButtons = {{
    {{{165, 343}, {306, 343}, {445, 343}, {165, 390}, {306, 390}, {445, 390}}},
    {{{232, 343}, {380, 343}, {232, 390}, {-1, -1}, {380, 390}, {-1, -1}}},
    {{{-1, -1}, {306, 343}, {-1, -1}, {-1, -1}, {306, 404}, {-1, -1}}},
}};

std::string FobCellText(const TBoxPrizeCell &c) {
  return ItemRecordOf(c.ItemId).name() + " X " + std::to_string(c.Count);
}

} // namespace

// Walks the border clockwise from the top left in squares of 120: 1-6 along the top, 7-10 down the
// right side, 11-15 back along the bottom, 16-18 up the left side. Cell 10 gives {600, 480}, cell
// 11 {480, 480}, cell 16 {0, 360} and cell 18 {0, 120}, just below cell 1.
TPoint TFOB_Laba::CellAt(int32_t cell) {
  if (cell >= 1 && cell <= 6)
    return {120 * (cell - 1), 0};
  if (cell >= 7 && cell <= 10)
    return {600, 120 * (cell - 6)};
  if (cell >= 11 && cell <= 15)
    return {480 - 120 * (cell - 11), 480};
  if (cell >= 16 && cell <= 18)
    return {0, 360 - 120 * (cell - 16)};
  // Cell 0 lands here too, so ResultCell must not be passed while it still holds its "no result"
  // value. LitCell starts at 1 and wraps within 1-18.
  throw ERangeError("treasure-box cell " + std::to_string(cell));
}

TFOB_Laba::TFOB_Laba() {
  // The mode is chosen once, here. Without a role, or with any code other than the two compared,
  // the board falls back to KeyMode.
  const uint16_t opening = zu_Role ? zu_Role->PendingKeyValue : 0;
  Mode = opening == kGoldenKey ? GoldenKeyMode : opening == kSpecialBox ? SpecialBoxMode : KeyMode;
  Tzu_Form::SetBounds(0, 0, 720, 600);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex(Mode == SpecialBoxMode ? "m10_017" : "m10_001");
  frame_ = canvas.PictureIndex("m10_002");
  highlight_ = canvas.PictureIndex("m10_015");
  // Six consecutive pictures, one set for each script: 9-14 for simplified text, 3-8 otherwise.
  // The prefix changes at 10 to keep three digits, so 9 gives m10_009 and 10 gives m10_010.
  const int32_t first = IsSimplifiedText(false) ? 9 : 3;
  for (int32_t b = 0; b < 6; ++b) {
    const int32_t n = first + b;
    ButtonPictures[static_cast<std::size_t>(b)] =
        canvas.PictureIndex((n < 10 ? "m10_00" : "m10_0") + std::to_string(n));
  }
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 695, 0, 16, 16, "cls002");
  // Closing has to go through CloseAndFree, which also sends the closing request and clears the
  // global pointer; just hiding the owner would do neither.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  TakeKeyCounts();
}

// The pointer is cleared only if it still names this window. CloseAndFree drops it before the
// queued free takes place, so by now it may belong to a newer board.
TFOB_Laba::~TFOB_Laba() {
  if (FOB_Laba == this)
    FOB_Laba = nullptr;
}

void TFOB_Laba::TakeKeyCounts() {
  if (!zu_Role)
    return;
  SilverKeys = zu_Role->CountFreeItem(kSilverKey);
  GoldKeys = zu_Role->CountFreeItem(kGoldKey);
  GoldenKeys = zu_Role->CountFreeItem(kGoldenKey);
}

void TFOB_Laba::Open() {
  formkit::EnsureWindow(FOB_Laba).Visible = true;
  formkit::Focus(FOB_Laba);
  formkit::Modal(true, FOB_Laba);
}

// Flag, item and count must all match a stored cell. Cells count from 1, and the lowest matching
// number wins if two cells hold the same prize; with no match the board stays as it was.
void TFOB_Laba::OnPrize(uint8_t flag, uint16_t item, uint8_t count) {
  if (!FOB_Laba || !zu_Role)
    return;
  TFOB_Laba &w = *FOB_Laba;
  for (int32_t m = 1; m <= 18; ++m) {
    const TBoxPrizeCell &c = zu_Role->BoxPrizeCells[m];
    if (c.Flag != flag || c.ItemId != item || c.Count != count)
      continue;
    // ButtonThreeClick acts only while this count is exactly 1, so a second prize in the same
    // round shuts that button.
    ++w.ResultCount;
    if (w.Mode == SpecialBoxMode) {
      ++w.SpecialResultCount;
      w.SpecialMessage = "获得 " + FobCellText(c);
    }
    w.State = 1;
    // Both clocks start together, so the elapsed time begins at zero. LitCell is left alone and
    // the light runs on from where it last stood.
    w.StepTime = w.StartTime = zu_NowTime;
    w.ResultCell = static_cast<uint8_t>(m);
    PlaySoundEffect("labarun", false);
    return;
  }
}

// Recounts the keys and drops the flag RaiseClick set, which lets another raise be sent.
void TFOB_Laba::OnRaised() {
  if (!FOB_Laba)
    return;
  FOB_Laba->TakeKeyCounts();
  FOB_Laba->Waiting[3] = 0;
  SystemNote("加码成功..");
}

// The range ends before Waiting[5], so the automatic switch does not block the button; a flag on
// any of the first five does.
void TFOB_Laba::ButtonOneClick() {
  if (!Idle() || std::any_of(Waiting.begin(), Waiting.begin() + 5, [](uint8_t f) { return f != 0; }))
    return;
  Waiting[0] = 1;
  formkit::Queue(formkit::Bytes({49, 163}));
}

// In special-box mode this button uses the pending entry. Setting PendingEntry to -1 afterwards
// keeps a second click, or CloseAndFree, from sending the same entry again.
void TFOB_Laba::ButtonTwoClick() {
  if (Mode == SpecialBoxMode) {
    if (PendingEntry >= 0 && zu_Role) {
      zu_Role->SendUseItem(3, PendingEntry, 0);
      PendingEntry = -1;
    }
    return;
  }
  if (State != 0 || ResultCell != 0)
    return;
  // Marking the first, second and fourth buttons blocks ButtonOneClick and RaiseClick while the
  // prize is awaited; ContinueClick clears the flags.
  Waiting[0] = Waiting[1] = Waiting[3] = 1;
  formkit::Queue(formkit::Bytes({49, 154}));
}

void TFOB_Laba::ButtonThreeClick() {
  if (State == 2 && ResultCount == 1)
    formkit::Queue(formkit::Bytes({49, 155}));
}

// The check starts at Waiting[1], so a flag set by ButtonOneClick does not hold back a raise,
// whereas one from ButtonTwoClick or from an unconfirmed raise does.
void TFOB_Laba::RaiseClick() {
  if (!Idle() || std::any_of(Waiting.begin() + 1, Waiting.begin() + 5, [](uint8_t f) { return f != 0; }))
    return;
  if (Mode == GoldenKeyMode) {
    SystemNote("「黄金钥匙」不能使用此功能!");
    return;
  }
  if (SilverKeys + GoldKeys <= 0) {
    SystemNote("没有钥矢可加码");
    return;
  }
  Waiting[3] = 1;
  formkit::Queue(formkit::Bytes({49, 157}));
}

// Works only once the light has stopped on a prize. Golden-key boards and boards without the
// automatic switch simply close.
void TFOB_Laba::ContinueClick() {
  if (State != 2 || ResultCell == 0)
    return;
  // Clears the five wait flags but spares Waiting[5], which the next line reads to decide whether
  // to go on.
  std::fill(Waiting.begin(), Waiting.begin() + 5, 0);
  if (Mode == GoldenKeyMode || !Waiting[5]) {
    CloseAndFree();
    return;
  }
  // CloseAndFree queues this same request in the key modes, which is why the closing path above
  // returns before reaching it. Here the board stays open, so the round is ended explicitly before
  // 153 asks for the next one.
  formkit::Queue(formkit::Bytes({49, 156}));
  const bool keys = SilverKeys + GoldKeys > 0;
  const bool boxes = zu_Role && zu_Role->CountFreeItem(kBox) >= 1;
  if (keys && boxes) {
    formkit::Queue(formkit::Bytes({49, 153}));
    // These three resets make Idle() true again and let ButtonThreeClick work for the next prize.
    ResultCount = 0;
    ResultCell = 0;
    State = 0;
    return;
  }
  // Missing boxes are named first when both run out. The fill clears the automatic switch as well,
  // and since State stays 2 the next click on this button closes the board.
  SystemNote(!boxes ? "没有足够的宝盒,取消自动开启" : "没有足够的钥矢,取消自动开启");
  Waiting.fill(0);
}

// The switch can be turned at rest or on a result, but not while the light is running.
void TFOB_Laba::AutoOpenClick() {
  if (State != 0 && State != 2)
    return;
  if (Mode == GoldenKeyMode) {
    SystemNote("「黄金钥匙」不能使用此功能!");
    return;
  }
  const bool wasOn = Waiting[5] != 0;
  Waiting[5] = wasOn ? 0 : 1;
  SystemNote(wasOn ? "取消自动开启" : "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」");
}

// Key modes queue the closing request. A special box either reports the won prize in the chat or,
// if its entry is still pending, sends the use now. In that last case PendingKeyValue is left
// standing, so a board built while it is unchanged starts in special-box mode again.
void TFOB_Laba::CloseAndFree() {
  TFOB_Laba *w = FOB_Laba;
  if (!w)
    return;
  if (w->Mode == SpecialBoxMode) {
    if (w->PendingEntry < 0) {
      if (!w->SpecialMessage.empty())
        SystemNote(w->SpecialMessage);
      if (zu_Role)
        zu_Role->PendingKeyValue = 0;
    } else if (zu_Role) {
      zu_Role->SendUseItem(3, w->PendingEntry, 0);
    }
  } else {
    formkit::Queue(formkit::Bytes({49, 156}));
    if (zu_Role)
      zu_Role->PendingKeyValue = 0;
  }
  // The global is cleared first and the local pointer carries the window through the rest. The
  // free is queued because this can run inside the close button's own click handler, and deleting
  // at once would destroy that button under it.
  FOB_Laba = nullptr;
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

TPoint TFOB_Laba::ButtonAt(int32_t b) const {
  return kFobButtons.at(static_cast<std::size_t>(Mode)).at(static_cast<std::size_t>(b - 1));
}

// Moves the light by at most one cell per call, so a slow frame delays the run instead of skipping
// cells.
void TFOB_Laba::StepLight(uint32_t now) {
  if (State != 1)
    return;
  const uint32_t elapsed = TicksBetween(StartTime, now);
  if (TicksBetween(StepTime, now) > LabaStepInterval(elapsed)) {
    LitCell = LitCell >= 18 ? 1 : static_cast<uint8_t>(LitCell + 1);
    StepTime = now;
  }
  // The time alone does not stop the light; it must also stand on the result. If 3400 passes on
  // cell 5 with result 3, it goes on through 18 and 1 for 16 more steps.
  if (elapsed > 3400 && LitCell == ResultCell) {
    State = 2;
    StopSoundEffect("labarun");
  }
}

// Remembers the cell so that the tooltip is requested once on entering it, not each frame; Render
// resets the memory when the mouse leaves the cells.
void TFOB_Laba::ShowCellInfo(int32_t cell) {
  if (cell == TooltipCell || !zu_Role)
    return;
  TooltipCell = cell;
  const TBoxPrizeCell &c = zu_Role->BoxPrizeCells[cell];
  ShowItemTooltip(c.ItemId, 0, ItemRecordOf(c.ItemId).maxDurability(), 10, Top + 200, -1);
}

// Advances the light before drawing, so the run moves on, and reaches its result, only while the
// board is painted. Later pictures cover earlier ones: cells, frame, lit cell, buttons, texts.
void TFOB_Laba::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  StepLight(zu_NowTime);
  canvas.DrawPicture(background_, true, Left, Top);
  if (zu_Role)
    for (int32_t m = 1; m <= 18; ++m) {
      const TPoint at = CellAt(m);
      canvas.DrawItemPreview(at.X, at.Y, zu_Role->BoxPrizeCells[m].ItemId);
      // Thin strips cut from the highlight picture serve as dividers: a vertical one at the cell's
      // left edge, a horizontal one at its top edge. Corner cells 10 and 15 meet both conditions
      // and get both.
      if ((m >= 1 && m <= 6) || (m >= 10 && m <= 15))
        canvas.DrawPictureRect(highlight_, true, {2, 0, 3, 120}, at.X, at.Y);
      if ((m >= 7 && m <= 10) || m >= 15)
        canvas.DrawPictureRect(highlight_, true, {0, 2, 120, 3}, at.X, at.Y);
    }
  canvas.DrawPicture(frame_, true, Left, Top);
  const TPoint lit = CellAt(LitCell);
  canvas.DrawPicture(highlight_, true, lit.X, lit.Y);
  for (int32_t b = 1; b <= 6; ++b) {
    const TPoint at = ButtonAt(b);
    if (at.X < 0)
      continue;
    // A button picture holds two halves of 108 pixels side by side; a set flag shows the right
    // one. For the sixth button that means automatic opening is on.
    const int32_t half = Waiting[static_cast<std::size_t>(b - 1)] ? 108 : 0;
    canvas.DrawPictureRect(ButtonPictures[static_cast<std::size_t>(b - 1)], true, {half, 0, half + 108, 34}, at.X,
                           at.Y);
  }
  if (Mode == KeyMode) {
    canvas.DrawText(kFontLarge, 180, 435, 0, 0xFFFF, 0, 250, 18, "银钥:" + std::to_string(SilverKeys), true);
    canvas.DrawText(kFontLarge, 440, 435, 0, 0xFFE0, 0, 250, 18, "金钥:" + std::to_string(GoldKeys), true);
  } else if (Mode == GoldenKeyMode) {
    canvas.DrawText(kFontLarge, 300, 435, 0, 0xFFE0, 0, 250, 18, "黄金钥匙:" + std::to_string(GoldenKeys), true);
  }
  if (zu_Role) {
    canvas.DrawItemPreview(298, 182, zu_Role->BoxPrizeCells[LitCell].ItemId);
    // The prize is named only after the light has stopped, so the text does not give it away
    // during the run.
    if (State == 2 && ResultCell != 0)
      canvas.DrawText(kFontLarge, 278, 140, 0, 0xF800, 0, 250, 18, FobCellText(zu_Role->BoxPrizeCells[ResultCell]),
                      true);
  }
}

void TFOB_Laba::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  formkit::Focus(this);
  formkit::Modal(true, this);
  RenderWindow(handler);
  HoverCell = -1;
  for (int32_t m = 1; m <= 18; ++m) {
    const TPoint at = CellAt(m);
    // The right and bottom edges are excluded, so neighbouring cells cannot both claim the mouse.
    if (handler.MouseX >= at.X && handler.MouseX < at.X + 120 && handler.MouseY >= at.Y && handler.MouseY < at.Y + 120)
      HoverCell = m;
  }
  if (HoverCell < 0 || !zu_Role) {
    TooltipCell = -1;
    return;
  }
  const std::string text = FobCellText(zu_Role->BoxPrizeCells[HoverCell]);
  GuiCanvas().DrawText(kFontSmall, handler.MouseX + 10, handler.MouseY - 5, 0, 0xFFFF, 0xF800,
                       12 * static_cast<int32_t>(text.size()), 16, text, false);
  ShowCellInfo(HoverCell);
}

// The six buttons are painted pictures rather than child widgets, so clicks are matched here by
// hand. The 108 by 34 area must agree with the one Paint draws.
void TFOB_Laba::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t b = 1; b <= 6; ++b) {
    const TPoint at = ButtonAt(b);
    if (at.X < 0 || x < at.X || x >= at.X + 108 || y < at.Y || y >= at.Y + 34)
      continue;
    switch (b) {
    case 1:
      ButtonOneClick();
      break;
    case 2:
      ButtonTwoClick();
      break;
    case 3:
      ButtonThreeClick();
      break;
    case 4:
      RaiseClick();
      break;
    case 5:
      ContinueClick();
      break;
    default:
      AutoOpenClick();
      break;
    }
    return;
  }
}

// ---- the ranking ----

TFOB_KeyKing::TFOB_KeyKing() {
  Tzu_Form::SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("cser_1");
  listFrame_ = canvas.PictureIndex("cser_3");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 452, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  const formkit::TScrollColumn column = formkit::MakeScrollColumn(this, {455, 453, 42, 345, 370});
  UpButton = column.up, DownButton = column.down, Thumb = column.thumb;
  Thumb->OnMove = [this] { ThumbMoved(); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{CloseButton, UpButton, DownButton, Thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TFOB_KeyKing::~TFOB_KeyKing() {
  if (FOB_KeyKing == this)
    FOB_KeyKing = nullptr;
}

// Entry e starts at 4 + 42 * e: the count lies at +8, the player's length byte at +12 with up to
// 16 bytes of text, the server's at +29 with up to 12. Entry 1 thus starts at 46 and is read only
// if the payload has at least 88 bytes. Fewer than 4 bytes throw before anything is changed.
void TFOB_KeyKing::OnRanking(const std::string &p) {
  constexpr std::size_t kEntryBytes = 42;
  if (p.size() < 4)
    throw ERangeError("box ranking too short");
  const int32_t own = static_cast<int32_t>(GetU32LE(p.data()));
  // Only whole entries are read; the table keeps twenty.
  for (std::size_t e = 0; e < KeyKingEntries.size(); ++e) {
    TEntry &entry = KeyKingEntries[e];
    // Blanked before the length check, so a short message leaves empty rows instead of entries
    // from the previous ranking.
    entry = TEntry{};
    const std::size_t at = 4 + e * kEntryBytes;
    if (at + kEntryBytes > p.size())
      continue;
    entry.OpenCount = static_cast<int32_t>(GetU32LE(p.data() + at + 8));
    const auto text = [&](std::size_t off, std::size_t width) {
      // The length byte is capped at the field's width, which keeps a too large value from pulling
      // in the following field.
      const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(p[at + off]), width);
      return p.substr(at + off + 1, n);
    };
    entry.Player = text(12, 16);
    entry.Server = text(29, 12);
  }
  formkit::EnsureWindow(FOB_KeyKing).OwnCount = own;
  FOB_KeyKing->Open();
}

void TFOB_KeyKing::Open() {
  RowCount = 20;
  ShownRows = 14;
  Visible = true;
  formkit::Focus(this);
}

void TFOB_KeyKing::CloseAndFree() { formkit::CloseAndFreeGlobal(FOB_KeyKing); }

// With 20 rows and 14 shown, FirstRow stays within 0-6; the thumb is then moved to match.
void TFOB_KeyKing::ScrollBy(int32_t delta) {
  FirstRow = std::clamp(FirstRow + delta, 0, RowCount - ShownRows);
  PlaceThumb();
}

// Maps FirstRow onto the track from 42 to 345: row 0 gives 42, row 3 gives 193, row 6 gives 345.
// RowCount must stay greater than ShownRows, or the division fails.
void TFOB_KeyKing::PlaceThumb() { Thumb->Top = 42 + (345 - 42) * FirstRow / (RowCount - ShownRows); }

// The reverse mapping rounds down: a thumb at 200 gives row 3, and the last position, 6, is
// reached only at 345.
void TFOB_KeyKing::ThumbMoved() {
  FirstRow = std::clamp((RowCount - ShownRows) * (Thumb->Top - 42) / (345 - 42), 0, RowCount - ShownRows);
}

void TFOB_KeyKing::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPicture(listFrame_, true, Left + 24, Top + 40);
  canvas.DrawText(kFontLarge, 465, Top + 15, 0, 2047, 0, 320, 20, "宝盒风云榜", true);
  static constexpr std::array<std::pair<int32_t, const char *>, 4> kHeads = {
      {{45, "名次"}, {110, "伺服器名称"}, {260, "玩家姓名"}, {380, "开盒数"}}};
  for (const auto &[x, text] : kHeads)
    canvas.DrawText(kFontSmall, Left + x, Top + 55, 1, 65028, 0, 120, 16, text, true);
  canvas.DrawText(kFontSmall, Left + 45, Top + 400, 1, 0xFFFF, 0, 300, 16, "目前开盒数:" + std::to_string(OwnCount),
                  true);
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t e = FirstRow + r;
    if (e >= RowCount)
      break;
    const int32_t y = Top + 80 + 21 * r;
    const bool hover = e == HoverRow;
    const uint16_t fore = hover ? 0xFFE0 : 0xFFFF, back = hover ? 0xF800 : 0;
    const std::string rank = std::to_string(e + 1) + ".";
    // Right-aligns the rank at 8 pixels per character: "1." starts at Left + 64 and "10." at Left
    // + 56.
    canvas.DrawText(kFontSmall, Left + 80 - 8 * static_cast<int32_t>(rank.size()), y, 0, fore, back, 60, 16, rank,
                    !hover);
    const TEntry &entry = KeyKingEntries.at(static_cast<std::size_t>(e));
    // An empty player name marks an unused entry; its rank is still drawn.
    if (entry.Player.empty())
      continue;
    canvas.DrawText(kFontSmall, 390, y, 0, fore, back, 140, 16, entry.Server, !hover);
    canvas.DrawText(kFontSmall, 538, y, 0, fore, back, 130, 16, entry.Player, !hover);
    canvas.DrawText(kFontSmall, 670, y, 0, fore, back, 100, 16, std::to_string(entry.OpenCount), !hover);
  }
}

// HoverRow holds an entry index, not a screen row, and is set before RenderWindow so that this
// frame uses it. Rows are 21 pixels apart but react on 17, so the gaps between them select
// nothing.
void TFOB_KeyKing::Render(Tzu_MenuHandler &handler) {
  HoverRow = -1;
  for (int32_t r = 0; r < ShownRows; ++r) {
    const int32_t y = Top + 80 + 21 * r;
    if (handler.MouseX >= Left + 45 && handler.MouseX <= Left + 450 && handler.MouseY >= y && handler.MouseY <= y + 16)
      HoverRow = FirstRow + r;
  }
  RenderWindow(handler);
}

} // namespace zu
