// The question and notice window as a whole and its modes 0 (tip), 1 (quiz
// banner) and 2 (equipment-set preview); the inner-elixir modes are in
// thob_normalform_elixir.cpp.
#include "items/windows/thob_normalform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/tzu_cardbutton.h"

namespace zu {

// Points at the one open window or is null. CloseForm clears it before the window is really freed,
// so code that runs later in the same frame already sees no window.
THob_NormalForm *Hob_NormalForm = nullptr;

namespace {

// The three equipment sets of the contest statue, cell order 0..7.
constexpr uint16_t kSuitTable[3][8] = {
    {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
    {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
    {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826},
};

// Left and top of each cell relative to the window. Entry i belongs to column i of kSuitTable, so
// the two tables must keep the same order.
constexpr int32_t kSuitCells[8][2] = {{322, 129}, {371, 132}, {379, 220}, {325, 249},
                                      {327, 188}, {399, 177}, {398, 260}, {392, 300}};

// The glyph height of the small font: the line spacing of a mode-0 text.
constexpr int32_t kSmallGlyphHeight = 15;
constexpr int32_t kLargeGlyphHeight = 24;

// Counts bytes, not characters: the layout multiplies it by a fixed pixel advance per byte.
int32_t Length(const std::string &s) { return static_cast<int32_t>(s.size()); }

} // namespace

// The mode fixes the layout for the window's whole life. Mode 0 gets no bounds or picture here;
// OpenTipWindow sets them afterwards.
THob_NormalForm::THob_NormalForm(uint8_t mode) : Mode(mode) {
  SetBorderWidth(0);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  // The window frees itself in the handler; nothing is left to hide.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseForm(); };
  switch (mode) {
  case 1:
    SetBounds(160, 20, 480, 133);
    Picture = GuiCanvas().PictureIndex("add009");
    CloseButton->SetVisible(false);
    break;
  case 2:
    BuildSuitLayout();
    break;
  case 3:
  case 4:
    BuildElixirLayout();
    break;
  default:
    break;
  }
}

// CloseForm only queues the window, so a newer one may be in the global by the time this runs;
// clearing it without the comparison would lose that newer window.
THob_NormalForm::~THob_NormalForm() {
  if (Hob_NormalForm == this)
    Hob_NormalForm = nullptr;
}

void THob_NormalForm::BuildSuitLayout() {
  SetBounds(150, 30, 523, 458);
  Picture = GuiCanvas().PictureIndex("frm004");
  CloseButton->SetBounds(432, 70, 16, 16);
  for (int32_t j = 0; j < 4; ++j)
    TabPics[static_cast<size_t>(j)] = GuiCanvas().PictureIndex(Format("tab00%d", j + 1));
  for (size_t i = 0; i < Cells.size(); ++i) {
    Cells[i] = new THob_ItemImage(this);
    Cells[i]->ID = static_cast<int32_t>(i);
    Cells[i]->SetBounds(kSuitCells[i][0], kSuitCells[i][1], 36, 36);
  }
}

// Closing works on the global, not on a given object. The flag and the cleared pointer come before
// the handler calls, so a second call, nested or later, finds nothing to close.
void THob_NormalForm::CloseForm() {
  THob_NormalForm *w = Hob_NormalForm;
  if (!w || w->closed_)
    return;
  w->closed_ = true;
  Hob_NormalForm = nullptr;
  // Without a handler there is no queue to free the window later, so it is deleted at once.
  if (!zu_MenuHandler) {
    delete w;
    return;
  }
  zu_MenuHandler->SetModal(false, w);
  zu_MenuHandler->UnregisterForm(w);
  // Freed at the next frame: the pressed close button belongs to it.
  zu_MenuHandler->QueueFree(w);
}

// Estimates the wrapped line count from the byte length. In font 2 at width 456, 30 bytes give 360
// / 456 + 1 = 1 line and Extra 12 * 2 = 24; 100 bytes give 1200 / 456 + 1 = 3 lines and Extra 0.
// An exact fit of 38 bytes already counts as two lines, and more than three lines make Extra
// negative.
void THob_NormalForm::SetTextLine(THob_StrList &line, const std::string &text, int32_t x, int32_t y, int32_t width,
                                  int32_t lineHeight, int32_t colour, uint8_t font) {
  line.Text = text;
  line.X = x;
  line.Y = y;
  line.Width = width;
  line.LineHeight = lineHeight;
  line.Color = colour;
  line.Font = font;
  const int32_t g = font == 2 ? 12 : 8;
  const int32_t lines = width > 0 ? Length(text) * g / width + 1 : 1;
  line.Lines = static_cast<uint8_t>(std::min(lines, 255));
  line.Extra = g * (3 - line.Lines);
}

// Extra widens the line spacing in font 0 but the text width in the other fonts, so the same value
// acts differently when the font changes.
void THob_NormalForm::DrawTextLine(const THob_StrList &line) const {
  if (line.Text.empty())
    return;
  const uint16_t colour = static_cast<uint16_t>(line.Color);
  if (line.Font == 0)
    GuiCanvas().DrawText(kFontSmall, Left + line.X, Top + line.Y, 0, colour, 0, line.Width,
                         line.LineHeight + line.Extra, line.Text, true);
  else
    GuiCanvas().DrawText(kFontLarge, Left + line.X, Top + line.Y, 0, colour, 0, line.Width + line.Extra,
                         line.LineHeight, line.Text, true);
}

// Restarts the time stamp together with the number, so the next step is measured from now. A value
// below 1 becomes 0, which makes Render close the window.
void THob_NormalForm::SetCountdown(int32_t seconds) {
  Countdown = seconds < 1 ? 0 : seconds;
  CountdownStamp = zu_NowTime;
  CountdownLine.Text = "倒数" + IntToStr(Countdown);
  CountdownOn = 1;
}

void THob_NormalForm::ShowQuestion(const std::string &text) {
  if (Mode == 1) {
    SetTextLine(TextLine, "Q:" + text, 12, 32, 456, 30, 0x0841, 2);
    // The empty text only sets position and style. SetCountdown must follow, because it writes the
    // visible text that this call would otherwise wipe.
    SetTextLine(CountdownLine, "", 400, 66, 64, 16, 0xF800, 2);
    SetCountdown(5);
    if (zu_MenuHandler)
      zu_MenuHandler->SetFocus(this);
    else
      SetVisible(true);
    // The banner has no close button: the countdown closes it.
    CloseButton->SetVisible(false);
    return;
  }
  // Outside mode 1 the text argument is not used; the window only takes the focus and the modal
  // lock, which CloseForm lifts again.
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

// Steps by question number: 5 gives 20 and 15 gives 40, while 26 to 29 climb by 20 each, so 28
// gives 100 + 20 * 2 = 140.
std::string THob_NormalForm::RewardText(int32_t n) {
  int32_t v = 0;
  if (n >= 1 && n <= 10)
    v = 20;
  else if (n >= 11 && n <= 20)
    v = 40;
  else if (n >= 21 && n <= 25)
    v = 60;
  else if (n >= 26 && n <= 29)
    v = 100 + 20 * (n - 26);
  else if (n == 30)
    v = 200;
  if (v == 0)
    return std::string();
  return "名声:" + IntToStr(v) + " 江湖历练:" + IntToStr(v);
}

// The bonus note starts 2 pixels behind the title, which begins at x 15 and takes 8 pixels a byte.
// The reward is right-aligned to x 470; for a number outside 1..30 it is empty and DrawTextLine
// skips it.
void THob_NormalForm::ShowQuestionTitle(int32_t n, uint8_t bonus) {
  const std::string title = "第" + IntToStr(n) + "题";
  SetTextLine(TitleLine, title, 15, -2, 128, 20, 0x001F, 0);
  if (bonus != 0) {
    BonusOn = bonus;
    SetTextLine(BonusLine, "(奖励加倍)", 8 * Length(title) + 17, -2, 128, 24, 0xFC00, 0);
  }
  const std::string reward = RewardText(n);
  SetTextLine(RewardLine, reward, 470 - 8 * Length(reward), -2, 256, 20, 0x001F, 0);
  RewardOn = 1;
}

void THob_NormalForm::ShowSuitItems(int32_t set) {
  if (set < 1 || set > 3 || Mode != 2)
    return;
  for (size_t i = 0; i < Cells.size(); ++i) {
    const uint16_t id = kSuitTable[set - 1][i];
    // A piece whose item index is 0 leaves its cell as it was instead of reading a record for it.
    if (!Cells[i] || ItemIndexOf(id) == 0)
      continue;
    // The tooltip reads the low byte of the piece's maximum durability as
    // its value.
    Cells[i]->SetItem(id, ItemRecordOf(id).maxDurability(), 0, 0, 0);
  }
}

void THob_NormalForm::SetText(const std::string &text, uint16_t colour, int32_t x, int32_t y, uint8_t font) {
  TextLine.Text = text;
  TextLine.Color = colour;
  TextLine.X = x;
  TextLine.Y = y;
  SetFont(font);
}

// The width runs up to the close button, so the button's bounds and TextLine.X must be set first.
// In the tip window this gives 292 - 10 = 282.
void THob_NormalForm::SetFont(uint8_t font) {
  TextLine.Font = font;
  TextLine.LineHeight = font == 0 ? kSmallGlyphHeight : kLargeGlyphHeight;
  TextLine.Width = CloseButton->Left - TextLine.X;
}

void THob_NormalForm::SetLineExtra(int32_t extra) { TextLine.Extra = extra; }

void THob_NormalForm::Paint() {
  if (Mode == 1) {
    // The narrow banner picture is laid three times across the width.
    GuiCanvas().DrawPictureRect(Picture, false, {0, 0, 194, 139}, Left, Top);
    // The slices cover x 0..194, 174..348 and 300..480: they overlap, and the last ends flush with
    // the right edge of the 480-pixel window.
    GuiCanvas().DrawPictureRect(Picture, false, {20, 0, 194, 139}, Left + 174, Top);
    GuiCanvas().DrawPictureRect(Picture, false, {14, 0, 194, 139}, Left + Width - 180, Top);
  } else {
    GuiCanvas().DrawPictureRect(Picture, false, {0, 0, Width, Height}, Left, Top);
  }
  if (Mode == 2)
    for (int32_t j = 0; j < 4; ++j)
      GuiCanvas().DrawPictureRect(TabPics[static_cast<size_t>(j)], true, {0, 0, 56, 20}, Left + 78 + 50 * j, Top + 139);
  if (Mode == 4 && InfoFullOn)
    PaintStrengthenMarks();
  DrawTextLine(TitleLine);
  DrawTextLine(TextLine);
  DrawTextLine(CountdownLine);
  if (BonusOn)
    DrawTextLine(BonusLine);
  if (RewardOn)
    DrawTextLine(RewardLine);
  if (InfoOn || InfoFullOn)
    DrawInfoLines();
}

void THob_NormalForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (CountdownOn) {
    const uint32_t elapsed = TicksBetween(CountdownStamp, zu_NowTime);
    // Whole seconds are taken off and the remainder is dropped with the new stamp: at 5 with 2500
    // ms elapsed it shows 3. A long stall may go below zero, which SetCountdown turns into 0.
    if (Countdown != 0 && elapsed > 1000)
      SetCountdown(Countdown - static_cast<int32_t>(elapsed / 1000));
    if (Countdown == 0) {
      CloseForm();
      // The window is now unregistered and may already be deleted, so no member may be touched
      // from here on.
      return;
    }
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

namespace {

// Closes the open window and makes the new one the global, registered.
THob_NormalForm &Replace(uint8_t mode) {
  THob_NormalForm::CloseForm();
  Hob_NormalForm = new THob_NormalForm(mode);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Hob_NormalForm);
  return *Hob_NormalForm;
}

} // namespace

void OpenTipWindow(const std::string &text) {
  // Runs before the empty check, so an empty tip still closes whatever window is open.
  THob_NormalForm::CloseForm();
  if (text.empty())
    return;
  THob_NormalForm &w = Replace(0);
  w.SetBounds(280, 112, 316, 288);
  w.Picture = GuiCanvas().PictureIndex("add014");
  w.SetLineExtra(10);
  // Must precede SetText, which derives the text width from the button's left edge.
  w.CloseButton->SetBounds(292, 8, 16, 16);
  w.SetText(text, 0xFFE0, 10, 10, 0);
  w.ShowQuestion(std::string());
}

void OpenQuizQuestion(int32_t number, uint8_t bonusFlag, const std::string &text) {
  THob_NormalForm &w = Replace(1);
  w.ShowQuestion(text);
  w.ShowQuestionTitle(number, bonusFlag == 1 ? 1 : 0);
}

// A set outside 1..3 still opens the window, with its cells left unfilled.
void OpenSuitPreview(int32_t set) {
  THob_NormalForm &w = Replace(2);
  w.ShowQuestion(std::string());
  w.ShowSuitItems(set);
}

// Deletes at once instead of queueing, so it must not be called from the window's own buttons or
// its Render.
void FreeNormalForm() {
  if (THob_NormalForm *w = Hob_NormalForm) {
    if (zu_MenuHandler) {
      zu_MenuHandler->UnregisterForm(w);
      zu_MenuHandler->ForgetObject(w);
    }
    delete w; // clears the global
  }
}

void ReceiveQuizQuestion(const std::string &payload) {
  // Sub-code, question number, bonus flag, then the text.
  if (payload.size() < 4)
    return;
  // The number is little-endian in bytes 1 and 2: 0x1C, 0x00 is question 28. A payload of exactly
  // 4 bytes is accepted and has an empty text.
  const uint16_t number = GetU16LE(payload.data() + 1);
  const uint8_t bonus = static_cast<uint8_t>(payload[3]);
  OpenQuizQuestion(number, bonus, payload.substr(4));
}

} // namespace zu
