/*
 * Runs a 22-cell prize reel and a timed box picture. For the reel, OnPrizes scatters the server's
 * prizes over the role's OnlinePrizeSlots and shows the window, StartButton asks for a spin, and
 * OnResult finds the won cell and starts the movement. Paint advances the reel through StepReel
 * until it rests on Target. The box picture needs no input: its Render watches the clock and calls
 * Finish, which sends the request for the box kind.
 */
#include "features/lottery/tux_online_laba.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "data/zu_sound.h"
#include "features/lottery/tvex_laba.h"
#include "gui/gui_hooks.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/zu_itemrules.h"
#include "world/role/zu_role.h"

namespace zu {

TUX_Online_Laba *UX_Online_Laba = nullptr;
TVex_ShowBmp *Vex_ShowBmp = nullptr;

namespace {

constexpr int32_t kOnlineCells = 22;

std::string OnlineSlotText(const TBoxPrizeCell &c) {
  return ItemRecordOf(c.ItemId).name() + " X " + std::to_string(c.Count);
}

// The open request of each box kind (0..3).
constexpr std::array<uint8_t, 4> kBoxRequests = {127, 153, 131, 177};

} // namespace

// The ring runs clockwise from the top left, 41 pixels a cell: 1 to 7 along the top, 8 to 12 down
// the right, 13 to 18 back along the bottom, 19 to 22 up the left. Cell 9 is at (571, 160 + 41 * 2
// = 242). These are screen positions, not relative to Left and Top, so they must move with the
// bounds set in the constructor.
TPoint TUX_Online_Laba::CellAt(int32_t cell) {
  if (cell >= 1 && cell <= 7)
    return {325 + 41 * (cell - 1), 160};
  if (cell >= 8 && cell <= 12)
    return {571, 160 + 41 * (cell - 7)};
  if (cell >= 13 && cell <= 18)
    return {530 - 41 * (cell - 13), 365};
  if (cell >= 19 && cell <= 22)
    return {325, 324 - 41 * (cell - 19)};
  throw ERangeError("online slot cell " + std::to_string(cell));
}

TUX_Online_Laba::TUX_Online_Laba() {
  Tzu_Form::SetBounds(310, 150, 313, 264);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("trbox03");
  highlight_ = canvas.PictureIndex("trbox05");
  startCaption_ = canvas.PictureIndex("trbox06");
  leave_ = canvas.PictureIndex("trbox07");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 293, 0, 16, 16, "cls002");
  // Close does the hiding itself, together with the request and the delayed free.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { Close(); };
  StartButtonWidget = formkit::MakeButton<Tzu_Button>(this, 136, 102, 24, 24, "trbox04");
  StartButtonWidget->OnClick = [this] { StartButton(); };
  for (Tzu_Button *b : {static_cast<Tzu_Button *>(CloseButton), StartButtonWidget}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TUX_Online_Laba::~TUX_Online_Laba() {
  if (UX_Online_Laba == this)
    UX_Online_Laba = nullptr;
}

// Each prize group is four bytes: kind, item code low byte, item code high byte, count. Bytes left
// over after the last whole group are ignored.
void TUX_Online_Laba::OnPrizes(const std::string &groups) {
  if (!zu_Role)
    return;
  // Cleared first because a list of fewer than 22 groups leaves some cells unassigned, and those
  // must not keep an earlier prize.
  for (int32_t m = 1; m <= kOnlineCells; ++m)
    zu_Role->OnlinePrizeSlots[m] = TBoxPrizeCell{};
  std::string order;
  ShuffleNumbersToText(kOnlineCells, 1, order);
  const std::size_t listed = groups.size() / 4;
  for (int32_t m = 1; m <= kOnlineCells; ++m) {
    // The shuffled numbers stand in two-character fields, so cell m reads the field at 2 * (m -
    // 1). A 15 there takes group 15, bytes 56 to 59; with only ten groups listed the cell stays
    // empty. Unreadable text becomes 0 and is skipped too.
    const auto n = static_cast<std::size_t>(StrToIntDef(Trim(order.substr(2 * static_cast<std::size_t>(m - 1), 2)), 0));
    if (n < 1 || n > listed)
      continue;
    const std::size_t at = (n - 1) * 4;
    TBoxPrizeCell &slot = zu_Role->OnlinePrizeSlots[m];
    slot.Flag = static_cast<uint8_t>(groups[at]);
    slot.ItemId =
        static_cast<uint16_t>(static_cast<uint8_t>(groups[at + 1]) | static_cast<uint8_t>(groups[at + 2]) << 8);
    slot.Count = static_cast<uint8_t>(groups[at + 3]);
  }
  if (!UX_Online_Laba) {
    UX_Online_Laba = new TUX_Online_Laba();
    formkit::Register(UX_Online_Laba);
    // Looks the window up through the global instead of capturing a pointer that could outlive it.
    UX_Online_Laba->OnPrizeInfo = [](int32_t cell) {
      if (UX_Online_Laba)
        UX_Online_Laba->ShowPrizeInfo(cell);
    };
  }
  UX_Online_Laba->ShowModal();
}

// The result names a prize, not a cell, so kind, item and count must all match a slot. With
// duplicates the lowest cell wins; without a match no spin starts. Position is not reset, so a
// second spin moves on from where the first one stopped.
void TUX_Online_Laba::OnResult(uint8_t kind, uint16_t item, uint8_t count) {
  if (!UX_Online_Laba || !zu_Role)
    return;
  TUX_Online_Laba &w = *UX_Online_Laba;
  for (int32_t m = 1; m <= kOnlineCells; ++m) {
    const TBoxPrizeCell &s = zu_Role->OnlinePrizeSlots[m];
    if (s.ItemId != item || s.Flag != kind || s.Count != count)
      continue;
    w.Target = static_cast<uint8_t>(m);
    ++w.Spins;
    w.State = 1;
    w.StartTime = w.StepTime = zu_NowTime;
    PlaySoundEffect("labarun", false);
    return;
  }
}

// Only sends requests; the state changes when OnResult arrives. The first spin needs an untouched
// window, the second a stopped reel with exactly one spin started. After the second, Spins is 2
// and the button does nothing.
void TUX_Online_Laba::StartButton() {
  if (State == 0 && Target == 0)
    formkit::Queue(formkit::Bytes({0x31, 0x80}));
  else if (State == 2 && Spins == 1)
    formkit::Queue(formkit::Bytes({0x31, 0x81}));
}

void TUX_Online_Laba::Close() {
  TUX_Online_Laba *w = UX_Online_Laba;
  if (!w)
    return;
  formkit::Queue(formkit::Bytes({0x31, 0x82}));
  // Cleared before the teardown, so a later message finds no window. The free is queued because
  // this can run inside the click handler of the window's own button.
  UX_Online_Laba = nullptr;
  StopSoundEffect("labarun");
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

void TUX_Online_Laba::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TUX_Online_Laba::ShowPrizeInfo(int32_t cell) {
  // Render reports the hovered cell in every frame; remembering it shows the tooltip only when the
  // cell changes.
  if (cell == InfoCell || !zu_Role)
    return;
  InfoCell = cell;
  const TBoxPrizeCell &s = zu_Role->OnlinePrizeSlots[cell];
  const ItemTableRecord &r = ItemRecordOf(s.ItemId);
  const bool special = r.storageClass() == 2;
  ShowItemTooltip(s.ItemId, special ? 1000 : 0, special ? 10 : r.maxDurability(), 10, Top + 200, r.price());
}

// Moves at most one cell per call, and the calls come from Paint, so a low frame rate slows the
// reel. The step interval grows with the time since the spin began.
void TUX_Online_Laba::StepReel(uint32_t now) {
  if (State != 1)
    return;
  const uint32_t elapsed = TicksBetween(StartTime, now);
  if (TicksBetween(StepTime, now) > LabaStepInterval(elapsed)) {
    Position = Position >= kOnlineCells ? 1 : static_cast<uint8_t>(Position + 1);
    StepTime = now;
  }
  // After 3.4 seconds the reel still walks on to the target. If it has just passed it, 21 more
  // steps of over 400 ms follow, more than eight seconds.
  if (elapsed > 3400 && Position == Target) {
    State = 2;
    StopSoundEffect("labarun");
  }
}

void TUX_Online_Laba::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  // Stepped before anything depends on State or Position, so the highlight and captions show this
  // frame's result.
  StepReel(zu_NowTime);
  if (zu_Role)
    for (int32_t m = 1; m <= kOnlineCells; ++m) {
      const uint16_t item = zu_Role->OnlinePrizeSlots[m].ItemId;
      const TPoint at = CellAt(m);
      if (item != 0)
        canvas.DrawItemIcon(at.X + 2, at.Y + 2, true, ItemRecordOf(item).iconNumber());
    }
  const TPoint lit = CellAt(Position);
  canvas.DrawPicture(highlight_, true, lit.X - 1, lit.Y - 1);
  if (State <= 1) {
    canvas.DrawPicture(startCaption_, true, Left + 122, Top + 170);
  } else {
    canvas.DrawPictureRect(leave_, true, {0, 0, 70, 30}, Left + 122, Top + 170);
    if (Spins == 1)
      canvas.DrawText(kFontLarge, 419, 235, 0, 0xF800, 0, 250, 18, "再玩一次", true);
  }
  if (State == 0)
    canvas.DrawText(kFontLarge, 482, 258, 0, 0xF800, 0, 250, 18, "←启动", true);
  if (State == 2 && Target != 0 && zu_Role)
    canvas.DrawText(kFontLarge, 414, 211, 0, 0xFE04, 0, 250, 18, OnlineSlotText(zu_Role->OnlinePrizeSlots[Target]),
                    true);
}

void TUX_Online_Laba::Render(Tzu_MenuHandler &handler) {
  if (!RenderFlag || !Visible)
    return;
  Paint();
  // Takes focus and the modal lock again in every frame.
  ShowModal();
  if (zu_Role)
    for (int32_t m = 1; m <= kOnlineCells; ++m) {
      const TPoint at = CellAt(m);
      // The hover area is 36 pixels inside a 41-pixel pitch, so the gaps belong to no cell and two
      // cells never match at once.
      if (handler.MouseX < at.X || handler.MouseX >= at.X + 36 || handler.MouseY < at.Y || handler.MouseY >= at.Y + 36)
        continue;
      const std::string text = OnlineSlotText(zu_Role->OnlinePrizeSlots[m]);
      GuiCanvas().DrawText(kFontSmall, handler.MouseX + 10, handler.MouseY - 5, 0, 0xFFFF, 0xF800,
                           12 * static_cast<int32_t>(text.size()), 16, text, false);
      if (OnPrizeInfo)
        OnPrizeInfo(m);
    }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TUX_Online_Laba::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The area of the leave picture that Paint draws: Left + 122 = 432 and Top + 170 = 320, 70 by 30
  // pixels. Change both together.
  if (State == 2 && Target != 0 && x >= 432 && x <= 502 && y >= 320 && y <= 350)
    Close();
}

// ---- the box picture ----

TVex_ShowBmp::TVex_ShowBmp() {
  Tzu_Form::SetBounds(120, 10, 680, 520);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  closed_ = canvas.PictureIndex("trbox01");
  open_ = canvas.PictureIndex("trbox02");
  strip_ = canvas.PictureIndex("m10_016");
  // The picture's clock starts at construction; ShowKind does not touch it.
  OpenTime = zu_NowTime;
}

TVex_ShowBmp::~TVex_ShowBmp() {
  if (Vex_ShowBmp == this)
    Vex_ShowBmp = nullptr;
}

void TVex_ShowBmp::Open(uint8_t kind) { formkit::EnsureWindow(Vex_ShowBmp).ShowKind(kind); }

void TVex_ShowBmp::ShowKind(uint8_t kind) {
  Kind = kind;
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TVex_ShowBmp::Finish() {
  // A kind above 3 has no request; the window still closes.
  if (Kind < kBoxRequests.size())
    formkit::Queue(formkit::Bytes({0x31, kBoxRequests[Kind]}));
  formkit::Modal(false, this);
  if (Vex_ShowBmp == this)
    Vex_ShowBmp = nullptr;
  // Runs from the window's own render: the window manager unregisters and
  // frees it at the next frame.
  Visible = false;
  formkit::QueueFree(this);
}

void TVex_ShowBmp::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  // One second closed, then open until Render ends the window after 2.4 seconds.
  const bool opened = TicksBetween(OpenTime, zu_NowTime) >= 1000;
  if (Kind == 0 || Kind == 2)
    canvas.DrawPicture(opened ? open_ : closed_, true, Left + 220, Top + 200);
  else if (Kind == 1 || Kind == 3)
    canvas.DrawPictureRect(strip_, true, opened ? TRect{166, 0, 332, 139} : TRect{0, 0, 166, 139}, Left + 220,
                           Top + 200);
}

void TVex_ShowBmp::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (TicksBetween(OpenTime, zu_NowTime) > 2400) {
    Finish();
    return;
  }
  RenderWindow(handler);
}

} // namespace zu
