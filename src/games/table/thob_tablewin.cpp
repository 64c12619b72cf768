/*
 * Draws the tables' own windows and buttons into the scene picture and turns their presses into
 * callbacks. A left press goes to PressButton, which compares the hover control with the buttons
 * it owns. A THob_GameBtn in a mode other than 0 only records the press, and a later Render fires
 * the click. Both result windows share their button setup: each answer is sent as a category 152
 * command, and "over" also ends the mini game.
 */
#include "games/table/thob_tablewin.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "games/table/hob_kit.h"
#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_sgame.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

std::unique_ptr<THob_MsgForm> Hob_MsgForm;
std::unique_ptr<THob_ScoreForm> Hob_ScoreForm;
std::unique_ptr<THob_PScoreForm> Hob_PScoreForm;

namespace {

constexpr uint32_t kButtonPressMs = 250;
constexpr uint16_t kLineWhite = 0xFFFF, kCyan = 0x07FF, kRed = 0xF800;

void DrawPicture(const Tzu_Mem8bit *picture, int32_t x, int32_t y) { DrawHobPicture(picture, x, y); }

void Send152(uint8_t sub, std::initializer_list<uint8_t> data) {
  if (!zu_MsgSender)
    return;
  std::string d;
  for (uint8_t b : data)
    d += static_cast<char>(b);
  zu_MsgSender->SendCategory152Command(sub, d);
}

void EndTableGame() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

// "again" and "over" of a result window, 70 x 34 frames, with the countdown
// anchored in the window.
void MakeResultControls(THob_MsgForm &form, std::unique_ptr<THob_Num> &countdown, std::function<void()> again,
                        std::function<void()> over) {
  // Positions are taken from form.X and form.Y once, here; a later SetBounds on the form moves
  // neither buttons nor countdown, so the bounds must be set first.
  Tzu_MrgFile package(kHobPackage);
  form.FirstButton = std::make_unique<TW_SGameBtn>(&package, "Btn_Again");
  form.FirstButton->SetBounds(static_cast<uint16_t>(form.X + 100), static_cast<uint16_t>(form.Y + 225), 70, 34);
  form.FirstButton->Mode = 2;
  form.FirstButton->OnClick = std::move(again);
  form.SecondButton = std::make_unique<TW_SGameBtn>(&package, "Btn_Over");
  form.SecondButton->SetBounds(static_cast<uint16_t>(form.X + 200), static_cast<uint16_t>(form.Y + 225), 70, 34);
  form.SecondButton->Mode = 2;
  // Copied, not moved, because the countdown takes the same callback below: letting the time run
  // out acts like pressing this button.
  form.SecondButton->OnClick = over;
  countdown = std::make_unique<THob_Num>(0);
  countdown->SetBounds(static_cast<int16_t>(form.X + 185), static_cast<int16_t>(form.Y + 135), 55, 55);
  countdown->OnExpire = std::move(over);
}

std::string Padded12(const std::string &s) { return Format("%12s", s.c_str()); }

} // namespace

void DrawHobPicture(const Tzu_Mem8bit *picture, int32_t x, int32_t y) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && picture && picture->Width > 0)
    work->Draw(x, y, *picture, true);
}

// Closes the gaps between four look ranges so that they fill 1..18: 1..4 stay, 128..132 become
// 5..9, 11..14 become 10..13 and 138..142 become 14..18. HobPortraitName splits its name groups at
// the same limits, so both must change together.
int32_t HobPortraitOfLook(uint8_t look) {
  if (look >= 1 && look <= 4)
    return look;
  if (look >= 11 && look <= 14)
    return look - 1;
  if (look >= 128 && look <= 132)
    return look - 123;
  if (look >= 138 && look <= 142)
    return look - 124;
  return look;
}

std::string HobPortraitName(int32_t p) {
  if (p <= 4)
    return Format("man%.2d", p);
  if (p <= 9)
    return Format("woman%.2d", p - 4);
  if (p <= 13)
    return Format("bman%.2d", p - 9);
  return Format("bwoman%.2d", p - 13);
}

// ---- THob_MsgForm ----

THob_MsgForm::THob_MsgForm() = default;

THob_MsgForm::~THob_MsgForm() {
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(this);
}

void THob_MsgForm::SetBounds(uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void THob_MsgForm::ClearLines() {
  Lines.clear();
  LineData.clear();
}

void THob_MsgForm::AddLine(const std::string &text, const std::string &data, uint8_t layout) {
  // Taken before the push, so the first line has n 0; in layout 1 the third line lands at Y + 83.
  // Lines and LineData grow together, and an index means the same line in both.
  const auto n = static_cast<int32_t>(Lines.size());
  THob_StrList line;
  line.Text = text;
  if (layout == 1) {
    line.X = X + 75;
    line.Y = Y + 31 + 26 * n;
  } else {
    line.X = 0;
    line.Y = 30 + 25 * n;
  }
  line.Width = 8 * static_cast<int32_t>(text.size()) + 8;
  line.Height = 22;
  line.LineHeight = 22;
  Lines.push_back(line);
  THob_StrList d;
  d.Text = data;
  LineData.push_back(d);
}

void THob_MsgForm::Paint() { DrawPicture(Background.get(), X, Y); }

void THob_MsgForm::Render(Tzu_MenuHandler *handler) {
  if (!Shown)
    return;
  Paint();
  for (TW_SGameBtn *b : {FirstButton.get(), SecondButton.get()})
    if (b) {
      if (handler)
        b->HitTest(*handler);
      else
        b->Render();
    }
}

bool THob_MsgForm::PressButton(TObject *hover, int32_t x, int32_t y) {
  if (!Shown || !hover)
    return false;
  for (TW_SGameBtn *b : {FirstButton.get(), SecondButton.get()})
    if (b && hover == b) {
      b->Press(x, y);
      return true;
    }
  return false;
}

void SetUpConfirmWindow(std::function<void()> onYes, std::function<void()> onNo) {
  // An existing window is reused, but its background, buttons and both answers are replaced. It
  // ends hidden, so the caller has to Show it.
  if (!Hob_MsgForm)
    Hob_MsgForm = std::make_unique<THob_MsgForm>();
  THob_MsgForm &f = *Hob_MsgForm;
  // Both tables stand at x 265; the window sits over their centre.
  constexpr uint16_t kLeft = 265;
  f.SetBounds(kLeft + 174, 198, 186, 90);
  Tzu_MrgFile package(kHobPackage);
  f.Background = std::make_unique<Tzu_Mem8bit>();
  f.Background->LoadSpriteFromMrg(package, "F_Msg");
  f.FirstButton = std::make_unique<TW_SGameBtn>(&package, "Btn_Yes");
  f.FirstButton->SetBounds(kLeft + 189, 230, 70, 34);
  f.FirstButton->Mode = 2;
  f.FirstButton->OnClick = std::move(onYes);
  f.SecondButton = std::make_unique<TW_SGameBtn>(&package, "Btn_No");
  f.SecondButton->SetBounds(kLeft + 275, 230, 70, 34);
  f.SecondButton->Mode = 2;
  f.SecondButton->OnClick = std::move(onNo);
  f.Hide();
}

// ---- THob_ScoreForm ----

THob_ScoreForm::THob_ScoreForm() {
  Background = LoadGamePicture(kHobPackage, "F_back2");
  WinPicture = LoadGamePicture(kHobPackage, "Btn_fu");
  DealInPicture = LoadGamePicture(kHobPackage, "Btn_gun");
  DrawnPicture = LoadGamePicture(kHobPackage, "Str_draw");
}

THob_ScoreForm::~THob_ScoreForm() = default;

void THob_ScoreForm::CreateControls() {
  MakeResultControls(
      *this, Countdown, [this] { Again(); }, [this] { Over(); });
}

void THob_ScoreForm::Open(uint8_t kind, int32_t points, uint8_t bonusFlags) {
  Shown = 1;
  Kind = kind;
  if (Countdown)
    Countdown->Start(15);
  // A drawn deal keeps the bonus lines and total of an earlier result; Paint returns before
  // drawing them for this kind. The countdown has started by now, so it runs for a drawn deal too.
  if (kind == kDrawnDeal)
    return;
  static const char *const kBonus[7] = {"将帅同国 2台", "清 一 色 1台", "五卒连锁 5台", "五兵连锁 5台",
                                        "海底捞月 1台", "天    胡 2台", "自    摸 1台"};
  BonusLines.fill(THob_StrList{});
  int32_t i = 0;
  for (int32_t b = 0; b < 7; ++b) {
    if (!(bonusFlags & (1 << b)))
      continue;
    THob_StrList &l = BonusLines[static_cast<size_t>(i)];
    l.Text = kBonus[b];
    l.Width = 300;
    l.Height = 26;
    if (i < 3) {
      l.X = 10;
      l.Y = 89 + 26 * i;
    } else {
      // The fourth line opens a second column: 89 + 78 - 78 puts it back at y 89, and a seventh
      // would stand at 167.
      l.X = 160;
      l.Y = 89 + 26 * i - 78;
    }
    ++i;
  }
  const THob_ChessMJ *t = Hob_ChessMJ.get();
  // Widened before multiplying, so the product is formed in 64 bits. 5 points at a stake of 100
  // with a base of 300 give 800; without a table the sum is 0.
  const int64_t money = int64_t{points} * (t ? t->StakePerPoint : 0) + (t ? t->BaseStake : 0);
  TotalText = "总计:" + IntToStr(points) + "台" + " " + IntToStr(money) + "两";
  TotalX = 10;
  TotalY = 193;
  TotalWidth = 300;
  TotalHeight = 26;
}

void THob_ScoreForm::Tick() {
  // Running out calls Over, which may free this window, so nothing may touch a member after the
  // tick. While hidden, the countdown is not ticked.
  if (Shown && Countdown)
    Countdown->Tick();
}

void THob_ScoreForm::Again() {
  const uint8_t table = Hob_ChessMJ ? Hob_ChessMJ->TableNo : 0;
  Send152(186, {table, 2});
  Hide();
  if (Countdown)
    Countdown->Active = false;
  if (Hob_ChessMJ)
    Hob_ChessMJ->State = 5;
}

void THob_ScoreForm::Over() {
  const uint8_t table = Hob_ChessMJ ? Hob_ChessMJ->TableNo : 0;
  Send152(186, {table, 1});
  Send152(22, {5, 0});
  Hide();
  if (Countdown)
    Countdown->Active = false;
  // Has to stay last: ending the mini game may free the table and this window with it, so the
  // sends and the member changes come first.
  EndTableGame();
}

void THob_ScoreForm::Paint() {
  THob_MsgForm::Paint();
  if (Kind == kFromWall || Kind == kOnPlayedTile)
    DrawPicture(WinPicture.get(), X + 10, Y + 26);
  if (Kind == kOnPlayedTile)
    DrawPicture(DealInPicture.get(), X + 10, Y + 52);
  if (Kind == kDrawnDeal)
    DrawPicture(DrawnPicture.get(), X + 10, Y + 52);
  if (Kind != kFromWall && Kind != kOnPlayedTile)
    return;
  // Lines use their stored coordinates as they are, since layout 1 of AddLine has already added X
  // and Y; the bonus lines hold offsets within the window and get X and Y here.
  for (const THob_StrList &l : Lines)
    DrawTableText(2, l.X, l.Y - 5, 1, kLineWhite, 0, 2 * l.Width, l.LineHeight, l.Text);
  for (const THob_StrList &l : BonusLines)
    if (!l.Text.empty())
      DrawTableText(0, X + l.X, Y + l.Y, 1, kCyan, 0, 300, 26, l.Text);
  DrawTableText(2, X + 10, Y + 193, 1, kRed, 0, 300, 36, TotalText);
}

void THob_ScoreForm::Render(Tzu_MenuHandler *handler) {
  if (!Shown)
    return;
  THob_MsgForm::Render(handler);
  if (Countdown)
    Countdown->Render(handler);
}

// ---- THob_PScoreForm ----

int32_t DoublingCount(uint8_t flags) {
  // Halving drops the remainder, so only the highest set bit counts: 6 goes to 3, then 1, and
  // gives 2; 255 gives 7, and both 0 and 1 give 0.
  int32_t n = 0;
  for (uint32_t v = flags; v > 1; v /= 2)
    ++n;
  return n;
}

THob_PScoreForm::THob_PScoreForm() {
  Background = LoadGamePicture(kHobPackage, "F_desk");
  DoublingPicture = LoadGamePicture(kHobPackage, "F_X2");
}

THob_PScoreForm::~THob_PScoreForm() = default;

void THob_PScoreForm::CreateControls() {
  MakeResultControls(
      *this, Countdown, [this] { Again(); }, [this] { Over(); });
}

void THob_PScoreForm::Open(const std::string &q) {
  // The window is shown and old rows are wiped before the payload is read, so an unknown winner
  // leaves an open window with a running countdown and without earlier results.
  Shown = 1;
  if (Countdown)
    Countdown->Start(15);
  Rows.fill(THob_StrList{});
  Amounts.fill(std::string());
  Doublings.fill(0);
  const int32_t winner = PayloadI32(q, 0);
  const int32_t amount = PayloadI32(q, 4);
  if (KnownPlayerName(winner).empty())
    return;
  Rows[0].Text = KnownPlayerName(winner);
  Rows[0].Color = kCyan;
  // The word's traditional form lies outside GB2312, where the renderer's
  // GB-to-Big5 table draws other glyphs ("陂?"); its simplified form comes
  // back as the word.
  Rows[1].Text = "获胜";
  Rows[1].Color = kRed;
  Amounts[0] = Padded12("+" + IntToStr(amount));
  std::size_t at = 8;
  // A record holds the id (4 bytes), cards left (1), doubling flags (1) and amount (4), so two
  // losers make a payload of 8 + 20 = 28 bytes. Loser i fills rows 2i and 2i + 1; the third takes
  // rows 6 and 7, the last of the eight.
  for (size_t i = 1; at < q.size(); ++i, at += 10) {
    // Tested before the length, so even a truncated fourth record reports this error; going on
    // would write past the end of Rows.
    if (i > 3)
      throw ERangeError("a fourth loser in the card result");
    RequirePayload(q, at, 10);
    const int32_t id = PayloadI32(q, at);
    const std::string name = KnownPlayerName(id);
    if (name.empty())
      break;
    Rows[2 * i].Text = name;
    Rows[2 * i].Color = kCyan;
    Rows[2 * i + 1].Text = "剩余" + IntToStr(PayloadU8(q, at + 4)) + "张";
    Rows[2 * i + 1].Color = kRed;
    Doublings[i] = DoublingCount(PayloadU8(q, at + 5));
    Amounts[i] = Padded12("-" + IntToStr(PayloadI32(q, at + 6)));
  }
}

void THob_PScoreForm::Tick() {
  if (Shown && Countdown)
    Countdown->Tick();
}

void THob_PScoreForm::Again() {
  const uint8_t table = Hob_Poker ? Hob_Poker->TableNo : 0;
  Send152(191, {table, 2});
  Hide();
  if (Countdown)
    Countdown->Active = false;
}

void THob_PScoreForm::Over() {
  const uint8_t table = Hob_Poker ? Hob_Poker->TableNo : 0;
  Send152(191, {table, 1});
  Send152(22, {5, 0});
  Hide();
  if (Countdown)
    Countdown->Active = false;
  EndTableGame();
}

void THob_PScoreForm::Paint() {
  THob_MsgForm::Paint();
  for (int32_t k = 0; k < 8; ++k) {
    const THob_StrList &l = Rows[static_cast<size_t>(k)];
    DrawTableText(2, X + 10, Y + 10 + 27 * k, 1, static_cast<uint16_t>(l.Color), 0, 160, 48, l.Text);
  }
  // Amount k stands level with the second row of its pair: row 2k + 1 lies at 10 + 27 * (2k + 1) =
  // 37 + 54k.
  for (int32_t k = 0; k < 4; ++k)
    DrawTableText(2, X + 210, Y + 37 + 54 * k, 1, kRed, 0, 160, 48, Amounts[static_cast<size_t>(k)]);
  for (int32_t i = 1; i <= 3; ++i)
    for (int32_t m = 1; m <= Doublings[static_cast<size_t>(i)]; ++m)
      DrawPicture(DoublingPicture.get(), X + 94 + 26 * m, Y + 37 + 54 * i);
}

void THob_PScoreForm::Render(Tzu_MenuHandler *handler) {
  if (!Shown)
    return;
  THob_MsgForm::Render(handler);
  if (Countdown)
    Countdown->Render(handler);
}

// ---- THob_GameBtn ----

THob_GameBtn::THob_GameBtn(Tzu_MrgFile *package, bool twoFrames, const TRect &frame, const std::string &entry) {
  if (package) {
    Sprite = std::make_unique<Tzu_Mem8bit>();
    // A failed load leaves neither sprite nor picture index, so Render draws nothing for the
    // button while hover and clicks still work.
    if (!Sprite->LoadSpriteFromMrg(*package, entry))
      Sprite.reset();
  } else if (zu_CachePicDB) {
    PictureIndex = zu_CachePicDB->IndexOfName(entry);
  }
  // Frames gets two entries either way, so Frame 0 and 1 are both valid. With twoFrames, {0, 20,
  // 20, 40} is joined by {20, 20, 40, 40}: the new right edge is 2 * 20 - 0.
  Frames.push_back(frame);
  if (twoFrames)
    Frames.push_back({frame.Right, frame.Top, 2 * frame.Right - frame.Left, frame.Bottom});
  else
    Frames.push_back(frame);
}

THob_GameBtn::~THob_GameBtn() {
  // Render stores this button in the handler's Hover, a pointer that would dangle if the button
  // went without telling the handler.
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(this);
}

void THob_GameBtn::SetBounds(int16_t x, int16_t y, int16_t width, int16_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void THob_GameBtn::MouseDown(uint16_t shift) {
  if (!Enabled)
    return;
  if (Mode == 0) {
    if (OnClickShift)
      OnClickShift(Id, shift);
    return;
  }
  // Modes other than 0 only arm the press; Render checks the time, and a new press during the wait
  // starts it afresh.
  Frame = 1;
  PressTime = zu_NowTime;
  Pressed = 1;
}

void THob_GameBtn::Render(Tzu_MenuHandler *handler) {
  if (!Visible)
    return;
  const int32_t mx = handler ? handler->MouseX : 0, my = handler ? handler->MouseY : 0;
  Hovered = handler && mx >= X && mx < X + Width && my >= Y && my < Y + Height;
  if (Hovered)
    handler->Hover = this;
  bool clicked = false;
  if (Pressed && TicksBetween(PressTime, zu_NowTime) > kButtonPressMs) {
    // In mode 2, frame 0 is the hovered look and frame 1 the idle one. The click goes out even if
    // the mouse has left meanwhile; exactly 250 ms is still too early.
    Frame = Mode == 2 && !Hovered ? 1 : 0;
    Pressed = 0;
    clicked = true;
  } else if (!Pressed) {
    Frame = 0;
    if (Mode == 2 && Enabled)
      Frame = Hovered ? 0 : 1;
  }
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && Sprite && Frame < Frames.size())
    work->DrawRect(X, Y, *Sprite, Frames[Frame], true);
  else if (work && PictureIndex >= 0 && zu_CachePicDB && Frame < Frames.size())
    zu_CachePicDB->DrawRectToPicture(PictureIndex, *work, X, Y, Frames[Frame], true);
  if (Hovered && HoverCallbackOn && handler->Hover == this && OnHover)
    OnHover(Id);
  // The click comes last: it may close the table that owns the button.
  if (clicked && OnClick)
    OnClick(Id);
}

// ---- THob_Feeling ----

namespace {

// Indexed by seat - 1. The bubble picture stands at the anchor itself; the offset shifts just the
// animation drawn over it.
constexpr TPoint kBubbleAnchors[4] = {{418, 287}, {566, 231}, {495, 110}, {347, 130}};
constexpr TPoint kBubbleOffsets[4] = {{8, 0}, {2, 0}, {2, 10}, {8, 10}};

struct TBubbleSheet {
  const char *entry;
  int32_t columns;
  uint8_t mode;
};

} // namespace

THob_Feeling::THob_Feeling(uint8_t kind) : Kind(kind) {
  SeatCount = kSeats;
  BubbleTime = 3000;
  Tzu_MrgFile package(kHobPackage);
  const bool simplified = IsSimplifiedText(false);
  for (int32_t c = 0; c < kSeats; ++c) {
    Anchors.push_back(kBubbleAnchors[c]);
    BubblePictures.push_back(LoadGamePicture(kHobPackage, Format("F_Tk%.d", c + 1)));
  }
  const TBubbleSheet sheets[4] = {
      {"A_feeling1", 20, THob_Ani::kOnce},
      {"A_feeling2", 30, THob_Ani::kOnce},
      {"A_feeling3", 20, THob_Ani::kOnce},
      {"A_feeling4", 20, THob_Ani::kOnce},
  };
  // Filled seat by seat with the emotions inside, the order Bubble's index relies on. Emotions
  // 1..4 come from the sheets above, 5..8 from single pictures with an "s" entry for simplified
  // text, and 9 from A_pass.
  for (int32_t c = 0; c < kSeats; ++c)
    for (int32_t e = 1; e <= kEmotions; ++e) {
      std::unique_ptr<THob_Ani> a;
      if (e <= 4) {
        const TBubbleSheet &s = sheets[e - 1];
        a = std::make_unique<THob_Ani>(package, s.entry, s.columns, 1);
        a->Mode = s.mode;
      } else if (e <= 8) {
        a = std::make_unique<THob_Ani>(package, "Str_felling" + IntToStr(e - 4) + (simplified ? "s" : ""), 1, 1);
        a->Mode = THob_Ani::kTimed;
      } else {
        a = std::make_unique<THob_Ani>(package, "A_pass", 1, 1);
        a->Mode = THob_Ani::kTimed;
      }
      Bubbles.push_back(std::move(a));
    }
  PanelPicture = LoadGamePicture(kHobPackage, "F_feeling");
}

THob_Feeling::~THob_Feeling() = default;

void THob_Feeling::SetPosition(int32_t x, int32_t y) {
  PanelX = x;
  PanelY = y;
  Tzu_MrgFile package(kHobPackage);
  for (int32_t i = 1; i <= 8; ++i) {
    auto b = std::make_unique<THob_GameBtn>(&package, true, TRect{0, 20 * (i - 1), 20, 20 * i}, "Btn_feeling");
    b->SetBounds(static_cast<int16_t>(x + 3 + 25 * ((i - 1) % 4)), static_cast<int16_t>(y + 4 + 25 * ((i - 1) / 4)), 20,
                 20);
    b->Mode = 2;
    b->Id = i;
    // Owner runs inside this button's Render, within the loop over Buttons, so it must not free
    // the panel or call SetPosition, which replaces the running button.
    b->OnClick = [this](int32_t id) {
      if (Owner)
        Owner(id);
    };
    b->HoverCallbackOn = 1;
    b->OnHover = [this](int32_t id) { DrawHint(id); };
    Buttons[static_cast<size_t>(i - 1)] = std::move(b);
  }
}

std::string THob_Feeling::HintText(int32_t id) {
  static const char *const kHints[8] = {"好冷",         "动作好慢", "神啊！救救我", "哈哈  舍我其谁",
                                        "牌是你养的喔", "拿去买药", "山水有相逢啦", "骗吃骗吃"};
  return id >= 1 && id <= 8 ? kHints[id - 1] : std::string();
}

TRect THob_Feeling::HintBox(const THob_GameBtn &button, const std::string &text) {
  const int32_t w = 8 * static_cast<int32_t>(text.size()) + 4;
  // Centred on the button: 8 bytes give w 68, so at X 100 and width 20 the box starts at 76. The
  // right edge is corrected before the left, so a text wider than 800 starts at 0.
  int32_t left = button.X - (w - button.Width) / 2;
  if (left + w > 800)
    left = 800 - w;
  if (left < 0)
    left = 0;
  int32_t top = button.Y - 20;
  if (top + 19 > 600)
    top = 581;
  if (top < 0)
    top = 0;
  return {left, top, left + w, top + 19};
}

void THob_Feeling::DrawHint(int32_t id) {
  if (id < 1 || id > 8 || !Buttons[static_cast<size_t>(id - 1)])
    return;
  const std::string text = HintText(id);
  const TRect box = HintBox(*Buttons[static_cast<size_t>(id - 1)], text);
  DrawTableText(0, box.Left + 2, box.Top + 2, 0, 0x0841, 0xFFE0, box.Width(), 19, text, false);
}

THob_Ani *THob_Feeling::Bubble(int32_t seat, int32_t emotion) const {
  // ShowHobEmotions passes the emotion byte on unchecked, so the range test belongs here. Seat 2
  // with emotion 3 gives index 9 + 2 = 11.
  if (seat < 1 || seat > kSeats || emotion < 1 || emotion > kEmotions)
    return nullptr;
  return Bubbles[static_cast<size_t>((seat - 1) * kEmotions + emotion - 1)].get();
}

void THob_Feeling::ShowBubble(int32_t seat, int32_t emotion) {
  THob_Ani *a = Bubble(seat, emotion);
  if (!a)
    return;
  const int32_t c = seat - 1;
  SeatIndex = static_cast<uint8_t>(c);
  Emotion = static_cast<uint8_t>(emotion);
  StartTime = zu_NowTime;
  const TPoint d = kBubbleOffsets[c];
  const TPoint anchor = Anchors[static_cast<size_t>(c)];
  AnchorX = anchor.X;
  AnchorY = anchor.Y;
  const int32_t X = anchor.X + d.X, Y = anchor.Y + d.Y;
  if (emotion <= 2)
    a->Start(X + 4, Y + 10, 100, 3000);
  else if (emotion <= 4)
    a->Start(X + 52, Y + 5, 100, 3000);
  else if (emotion <= 8)
    a->Start(X + 11, Y + 13, 3000, 3000);
  else
    a->Start(X + 27, Y - 13, 100, 1000);
}

void THob_Feeling::Render(Tzu_MenuHandler *handler) {
  DrawPicture(PanelPicture.get(), PanelX, PanelY);
  for (auto &b : Buttons)
    if (b)
      b->Render(handler);
  // Bubbles come after the buttons and so lie on top. A new emotion does not stop the seat's
  // earlier one; while both are active they are drawn over each other in emotion order.
  for (int32_t c = 0; c < kSeats; ++c)
    for (int32_t e = 1; e <= kEmotions; ++e) {
      THob_Ani *a = Bubble(c + 1, e);
      if (!a || !a->Active)
        continue;
      DrawPicture(BubblePictures[static_cast<size_t>(c)].get(), Anchors[static_cast<size_t>(c)].X,
                  Anchors[static_cast<size_t>(c)].Y);
      a->Run(handler);
    }
}

bool THob_Feeling::PressButton(TObject *hover, uint16_t shift) {
  if (!hover)
    return false;
  for (auto &b : Buttons)
    if (b && hover == b.get()) {
      // The press counts as taken even if the button is disabled. These buttons use mode 2, so
      // Owner is told by a later Render, not now.
      b->MouseDown(shift);
      return true;
    }
  return false;
}

} // namespace zu
