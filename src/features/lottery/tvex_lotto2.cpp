#include "features/lottery/tvex_lotto2.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/lottery/tw_num_gift_form.h"
#include "gui/gui_canvas.h"
#include "gui/tw_combobox.h"
#include "gui/tzu_button.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "hud/zu_formkit.h"
#include "shell/zu_itemtable.h"
#include "text/textmode.h"

namespace zu {

std::array<uint32_t, 4> LottoPrizeMultipliers{};
TVex_Lotto2 *Vex_Lotto2 = nullptr;

namespace {
namespace lotto2 {

// Per group: the rows' left (window), the first row's top, the visible
// rows, the track's top, the up button's top, the down button's and the
// thumb's lowest position from the window's bottom, the track's height.
struct TColumn {
  int32_t x, rowTop, visible, trackTop, upTop, downFromBottom, thumbTop, thumbFromBottom, trackHeight, fullStep;
};
constexpr std::array<TColumn, 4> kColumns = {{{18, 80, 14, 85, 60, 32, 78, 50, 0, 222},
                                              {218, 80, 14, 85, 60, 32, 78, 50, 0, 222},
                                              {418, 80, 6, 85, 60, 202, 78, 220, 120, 50},
                                              {418, 250, 6, 255, 230, 32, 248, 50, 120, 50}}};
const std::array<const char *, 4> kCaptions = {"头奖", "二奖", "三奖", "四奖"};
const std::array<const char *, 4> kCapTexts = {"头奖", "二奖", "三奖", "四奖,普奖"};

} // namespace lotto2
} // namespace

const std::array<std::vector<uint16_t>, 4> &TVex_Lotto2::GroupCodes() {
  static const std::array<std::vector<uint16_t>, 4> kCodes = {
      {{58513, 31081, 37158}, {37151, 31081, 37158}, {28205, 31081, 37158}, {31081, 37158}}};
  return kCodes;
}

TVex_Lotto2::TVex_Lotto2() {
  Tzu_Form::SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("ash005");
  track_ = canvas.PictureIndex("scr004");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 565, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { Close(); };
  ConfirmButton =
      formkit::MakeButton<Tzu_Button>(this, 506, 24, 48, 20, IsSimplifiedText(false) ? "log011s" : "log011");
  ConfirmButton->OnClick = [this] { Confirm(); };
  for (Tzu_Button *b : {static_cast<Tzu_Button *>(CloseButton), ConfirmButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  for (int32_t k = 0; k < 4; ++k) {
    const lotto2::TColumn &c = lotto2::kColumns[static_cast<std::size_t>(k)];
    TGroup &g = Groups[static_cast<std::size_t>(k)];
    const int32_t bx = c.x + 146; // the scroll controls' column
    g.Up = formkit::MakeButton<Tzu_Button>(this, bx, c.upTop, 12, 12, "scr007");
    g.Up->OnClick = [this, k] { ScrollBy(k, -1); };
    g.Down = formkit::MakeButton<Tzu_Button>(this, bx, Height - c.downFromBottom, 12, 12, "scr008");
    g.Down->OnClick = [this, k] { ScrollBy(k, 1); };
    g.Thumb = formkit::MakeButton<Tzu_ScrollButton>(this, bx + 1, c.thumbTop, 10, 10, "scr005");
    g.Thumb->Axis = 1;
    g.Thumb->SetMinPos(c.thumbTop);
    g.Thumb->SetMaxPos(Height - c.thumbFromBottom);
    g.Thumb->OnMove = [this, k] { ThumbMoved(k); };
    for (Tzu_GrBasic *w :
         {static_cast<Tzu_GrBasic *>(g.Up), static_cast<Tzu_GrBasic *>(g.Down), static_cast<Tzu_GrBasic *>(g.Thumb)}) {
      w->Visible = true;
      w->Enabled = true;
    }
  }
}

TVex_Lotto2::~TVex_Lotto2() {
  if (Vex_Lotto2 == this)
    Vex_Lotto2 = nullptr;
}

void TVex_Lotto2::Open() {
  if (!Vex_Lotto2) {
    Vex_Lotto2 = new TVex_Lotto2();
    formkit::Register(Vex_Lotto2);
  }
  Vex_Lotto2->FillPrizeLists();
}

void TVex_Lotto2::FillPrizeLists() {
  for (std::size_t k = 0; k < 4; ++k) {
    const lotto2::TColumn &c = lotto2::kColumns[k];
    TGroup &g = Groups[k];
    g.Names.clear();
    for (uint16_t code : GroupCodes()[k]) {
      std::string suffix = "X" + std::to_string(LottoPrizeMultipliers[k]);
      if (code == 58513)
        suffix = "X2";
      else if (code == 37151 || code == 28205)
        suffix = "X10";
      g.Names.push_back(ItemRecordOf(code).name() + suffix);
    }
    g.Count = static_cast<int32_t>(g.Names.size());
    g.Picked.resize(static_cast<std::size_t>(g.Count), 0);
    g.VisibleRows = g.Count < g.Top + c.visible ? g.Count : c.visible;
    g.PixelStep = g.Count > c.visible ? c.fullStep / (g.Count - c.visible) : c.fullStep;
    PlaceThumb(static_cast<int32_t>(k));
  }
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

int32_t TVex_Lotto2::PickedCount(int32_t group) const {
  const TGroup &g = Groups.at(static_cast<std::size_t>(group));
  return static_cast<int32_t>(std::count(g.Picked.begin(), g.Picked.end(), 1));
}

void TVex_Lotto2::TogglePick(int32_t group, int32_t index) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  uint8_t &flag = g.Picked.at(static_cast<std::size_t>(index));
  if (flag) {
    flag = 0;
    return;
  }
  if (PickedCount(group) >= 1) {
    SystemNote(std::string(lotto2::kCapTexts[static_cast<std::size_t>(group)]) + ":选项上限已满");
    return;
  }
  flag = 1;
}

void TVex_Lotto2::ScrollBy(int32_t group, int32_t delta) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  const int32_t visible = lotto2::kColumns[static_cast<std::size_t>(group)].visible;
  if (delta < 0 && g.Top >= 1)
    --g.Top;
  else if (delta > 0 && g.Top < g.Count - visible)
    ++g.Top;
  PlaceThumb(group);
}

void TVex_Lotto2::PlaceThumb(int32_t group) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  const int32_t visible = lotto2::kColumns[static_cast<std::size_t>(group)].visible;
  const int32_t min = g.Thumb->MinPos, max = g.Thumb->MaxPos;
  g.Thumb->Top = g.Count > visible ? min + (max - min) * g.Top / (g.Count - visible) : min;
}

void TVex_Lotto2::ThumbMoved(int32_t group) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  const int32_t visible = lotto2::kColumns[static_cast<std::size_t>(group)].visible;
  const int32_t min = g.Thumb->MinPos, max = g.Thumb->MaxPos;
  if (g.Count > visible && max > min)
    g.Top = std::clamp((g.Count - visible) * (g.Thumb->Top - min) / (max - min), 0, g.Count - visible);
}

void TVex_Lotto2::Confirm() {
  if (PickedCount(0) + PickedCount(1) + PickedCount(2) + PickedCount(3) != 4) {
    SystemNote("尚未完成,各组选项");
    return;
  }
  // The period and the ticket kind come from the results window; opened
  // by the server alone, the exchange has none to claim.
  const int32_t period = W_Num_Gift_Form ? StrToIntDef(W_Num_Gift_Form->PeriodSelector->GetText(), -1) : -1;
  if (period < 0 || period > 0xFFFF) {
    SystemNote("请选择期数");
    return;
  }
  std::string request = formkit::Bytes({0xA2, 0x1C});
  PutU16LE(request, static_cast<uint16_t>(period));
  request += static_cast<char>(W_Num_Gift_Form->ClaimChoice);
  for (const TGroup &g : Groups)
    for (std::size_t i = 0; i < g.Picked.size(); ++i)
      if (g.Picked[i])
        request += static_cast<char>(i + 1);
  formkit::Queue(request);
  Close();
}

void TVex_Lotto2::Close() {
  TVex_Lotto2 *w = Vex_Lotto2;
  if (!w)
    return;
  Vex_Lotto2 = nullptr;
  for (TGroup &g : w->Groups)
    g.Names.clear();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

int32_t TVex_Lotto2::RowAt(int32_t group, int32_t x, int32_t y) const {
  const lotto2::TColumn &c = lotto2::kColumns.at(static_cast<std::size_t>(group));
  const TGroup &g = Groups[static_cast<std::size_t>(group)];
  if (x < Left + c.x || x > Left + c.x + 132)
    return -1;
  for (int32_t r = 0; r < g.VisibleRows; ++r) {
    const int32_t top = Top + c.rowTop + 21 * r;
    if (y >= top && y < top + 16 && g.Top + r < g.Count)
      return g.Top + r;
  }
  return -1;
}

void TVex_Lotto2::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(background_, true, {0, 0, 400, Height}, Left, Top);
  canvas.DrawPictureRect(background_, true, {300, 0, 550, Height}, Left + 400, Top);
  canvas.DrawText(kFontLarge, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, "乐透兑换选单", true);
  static constexpr std::array<TPoint, 4> kCaptionAt = {{{166, 114}, {366, 114}, {566, 114}, {566, 284}}};
  for (std::size_t k = 0; k < 4; ++k) {
    const lotto2::TColumn &c = lotto2::kColumns[k];
    const TGroup &g = Groups[k];
    const std::string word = lotto2::kCaptions[k];
    const std::string caption = word + " (" + std::to_string(g.Count) + "匡" + "1" + ")";
    const int32_t width = 12 * static_cast<int32_t>(word.size()) + (k == 1 ? 130 : 72);
    canvas.DrawText(kFontSmall, kCaptionAt[k].X, kCaptionAt[k].Y, 0, 0x001F, 0, width, 12, caption, true);
    if (c.trackHeight)
      canvas.DrawPictureRect(track_, true, {0, 0, 12, c.trackHeight}, Left + c.x + 154, Top + c.trackTop);
    else
      canvas.DrawPicture(track_, true, Left + c.x + 154, Top + c.trackTop);
    for (int32_t r = 0; r < g.VisibleRows && g.Top + r < g.Count; ++r) {
      const int32_t index = g.Top + r;
      uint16_t fore = 0x0841, back = 0;
      bool plain = true;
      if (index == g.HoverRow) {
        fore = 0xFFE0;
        back = 0xF800;
        plain = false;
      } else if (g.Picked[static_cast<std::size_t>(index)]) {
        fore = 0x001F;
        back = 0x07E0;
        plain = false;
      }
      canvas.DrawText(kFontSmall, Left + c.x, Top + c.rowTop + 21 * r, 0, fore, back, 192, 20,
                      g.Names[static_cast<std::size_t>(index)], plain);
    }
  }
}

void TVex_Lotto2::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  for (int32_t k = 0; k < 4; ++k)
    Groups[static_cast<std::size_t>(k)].HoverRow = RowAt(k, handler.MouseX, handler.MouseY);
  RenderWindow(handler);
}

void TVex_Lotto2::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t index = RowAt(k, x, y);
    if (index >= 0) {
      TogglePick(k, index);
      return;
    }
  }
}

} // namespace zu
