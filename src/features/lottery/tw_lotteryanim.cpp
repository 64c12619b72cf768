/*
 * Plays a lotto draw as a chain of animation callbacks. Start runs StartBall; when the machine's
 * frames end, LeverDone sends the ball along its path, BallAtPoint reveals the number at the last
 * point, and BallShown starts the next ball or marks the draw finished. Ball->ID carries the place
 * in the draw through the whole chain. Render then waits out the closing delay, writes the result
 * to the chat and hides both windows. SetResult has to supply the numbers before the first ball
 * comes to rest.
 */
#include "features/lottery/tw_lotteryanim.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "battle/tro.h"
#include "features/lottery/tw_num_gift_form.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/wkit/tw_animation.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/system/zu_formkit.h"

namespace zu {

TW_LotteryAnim *W_LotteryAnim = nullptr;
TW_DataForm *W_DataForm = nullptr;

namespace {

// Indexes into the machine's ten frames. The run of zeros at the end holds the first frame for a
// while before LeverDone drops the ball.
const std::vector<uint16_t> kBallCycle = {3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> kRolling = {3, 4, 5, 6, 7, 8, 9};
// BallAtPoint refers to these points by index 0..6, so a change to the path needs a matching
// change there.
const std::vector<TPoint> kBallPath = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};

} // namespace

TW_LotteryAnim::TW_LotteryAnim() {
  Tzu_Form::SetBounds(320, 170, 199, 172);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex("lote10");
  RollingPicture = canvas.PictureIndex("lote09");
  RestingPicture = canvas.PictureIndex("lote08");
  NumberPicture = canvas.PictureIndex("lote_k1");
  Machine = new TW_Animation(this);
  Machine->SetFrames(1, 10, 150, {canvas.PictureIndex("lote07")});
  Machine->SetBounds(10, -60, 84, 63);
  Machine->Loop = false;
  Machine->Visible = true;
  Machine->Enabled = true;
  Machine->OnFramesDone = [this](int32_t) { LeverDone(); };
  Ball = new TW_Animation(this);
  Ball->SetFrames(1, 8, 40, {RollingPicture});
  Ball->SetBounds(52, 3, 35, 35);
  Ball->Loop = true;
  Ball->Enabled = true;
  Ball->OnPointReached = [this](int32_t, int32_t point) { BallAtPoint(point); };
  Ball->SetSpeed(130);
  Ball->ID = 0;
}

TW_LotteryAnim::~TW_LotteryAnim() {
  if (W_LotteryAnim == this)
    W_LotteryAnim = nullptr;
}

// Frees both old windows first, so the revealed numbers, the ball's ID and the ticket list all
// start afresh.
void TW_LotteryAnim::Open() {
  CloseAndFree();
  W_LotteryAnim = new TW_LotteryAnim();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(W_LotteryAnim);
  TW_DataForm::Open();
}

void TW_LotteryAnim::Start() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, true);
  Visible = true;
  StartBall();
  if (W_DataForm) {
    if (zu_MenuHandler)
      zu_MenuHandler->SetFormVisible(W_DataForm, true);
    W_DataForm->Visible = true;
  }
}

void TW_LotteryAnim::SetResult(uint16_t period, const std::array<uint8_t, 7> &numbers) {
  Period = period;
  Drawn = numbers;
}

void TW_LotteryAnim::StartBall() {
  Ball->Visible = false;
  // Restores the rolling size, which BallAtPoint changed to 37 by 24 for the resting picture.
  Ball->SetBounds(Ball->Left, Ball->Top, 35, 35);
  Ball->OnPointReached = [this](int32_t, int32_t point) { BallAtPoint(point); };
  Ball->StopAnimating();
  Ball->Loop = true;
  Machine->SetFrameSequence(kBallCycle);
  Machine->Loop = false;
  Machine->RestartFrames();
}

void TW_LotteryAnim::LeverDone() {
  // Brings back the rolling frames after the previous ball's resting picture. The ball starts at y
  // -30, above the first path point at y 1, and so falls into view.
  Ball->SetFrames(1, 8, 40, {RollingPicture});
  Ball->Loop = true;
  Ball->Reverse = false;
  Ball->SetX(49);
  Ball->SetY(-30);
  Ball->SetPath(kBallPath);
  Ball->StartMoving();
  Ball->CurrentFrame = 0;
  Ball->Visible = true;
  Machine->SetFrameSequence(kRolling);
  Machine->Loop = true;
  Machine->RestartFrames();
}

// Turns the spin with the direction of travel: reversed while the ball rolls left (from point 0, x
// 49 to 20, and from point 4, x 142 to 8), forward while it rolls right from point 2.
void TW_LotteryAnim::BallAtPoint(int32_t point) {
  if (point == 0)
    Ball->StartAnimating();
  if (point == 0 || point == 4)
    Ball->Reverse = true;
  else if (point == 2)
    Ball->Reverse = false;
  if (point != 6)
    return;
  // The resting picture does not loop, so the end of its frames calls BallShown and sets how long
  // the ball lies still.
  Ball->SetFrames(1, 1, 1000, {RestingPicture});
  Ball->Loop = false;
  Ball->Reverse = false;
  Ball->StartAnimating();
  Ball->SetBounds(10, 105, 37, 24);
  Ball->OnFramesDone = [this](int32_t) { BallShown(); };
  Ball->StopMoving();
  const auto place = static_cast<std::size_t>(Ball->ID);
  // Paint reads Revealed, so a number appears only once its ball has come to rest.
  if (place < Revealed.size())
    Revealed[place] = Drawn[place];
}

void TW_LotteryAnim::BallShown() {
  Ball->Visible = false;
  // Dropped so that the rolling frames of the next ball do not end up here.
  Ball->OnFramesDone = nullptr;
  // ID 6 is the seventh ball, the special number. After ID 5 the draw still goes on: ID becomes 6
  // and one more ball starts.
  if (Ball->ID > 5) {
    FinishTime = zu_NowTime;
    Finished = 1;
    return;
  }
  ++Ball->ID;
  StartBall();
}

// The numbers 3, 8, 15, 22, 30, 41 and 7 give the second line "3,8,15,22,30,41,特别号:7".
void TW_LotteryAnim::WriteResultLines(int32_t period, const std::array<uint8_t, 7> &numbers) {
  PrintChatLine("乐透讯息:第" + std::to_string(period) + "期乐透彩开奖结果", 12, -1, 0);
  std::string line;
  for (std::size_t i = 0; i < 6; ++i)
    line += std::to_string(numbers[i]) + ",";
  PrintChatLine(line + "特别号:" + std::to_string(numbers[6]), 12, -1, 0);
}

void TW_LotteryAnim::WriteResultLines() const { WriteResultLines(Period, Drawn); }

void TW_LotteryAnim::Finish() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueHide(this);
  }
  // Finished stays set, so it is the cleared Visible that makes Render return early and keeps the
  // result from being written again.
  Visible = false;
  if (W_DataForm)
    W_DataForm->HideWindow();
}

void TW_LotteryAnim::CloseAndFree() {
  TW_DataForm::CloseAndFree();
  formkit::CloseModalAndFreeGlobal(W_LotteryAnim);
}

void TW_LotteryAnim::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  for (std::size_t i = 0; i < 7; ++i) {
    const uint8_t n = Revealed[i];
    // Zero marks a place not yet drawn.
    if (!n)
      continue;
    const int32_t x = i < 6 ? 10 + 25 * static_cast<int32_t>(i) : 165;
    // The picture is a strip of cells 25 pixels wide, indexed by the number itself: 8 is cut from
    // x 200 to 225. The special number stands apart at x 165, after the sixth at 135.
    canvas.DrawPictureRect(NumberPicture, true, {25 * n, 0, 25 * n + 25, 24}, Left + x, Top + 135);
  }
}

void TW_LotteryAnim::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
  // RO_Fight ends the show at once, even in the middle of a draw. The chat lines are complete all
  // the same, since they come from Drawn and not from Revealed.
  if (RO_Fight || (Finished && TicksBetween(FinishTime, zu_NowTime) > kCloseDelay)) {
    WriteResultLines();
    Finish();
  }
}

// A click skips the rest of the draw: the full result goes to the chat and both windows are freed,
// not just hidden as in Finish.
void TW_LotteryAnim::LeftDown(TShiftState, int32_t, int32_t) {
  WriteResultLines();
  CloseAndFree();
}

// ---- the ticket data window ----

TW_DataForm::TW_DataForm() {
  Tzu_Form::SetBounds(520, 120, 200, 200);
  List = new TW_ListBox(this);
  List->MoveTo(0, 0);
  List->Visible = true;
  List->Enabled = true;
}

TW_DataForm::~TW_DataForm() {
  if (W_DataForm == this)
    W_DataForm = nullptr;
}

void TW_DataForm::Open() {
  CloseAndFree();
  W_DataForm = new TW_DataForm();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(W_DataForm);
}

// Appends to the list without clearing it; Open makes a new window, and so an empty list, for each
// draw.
void TW_DataForm::ShowTickets(uint16_t, uint8_t mode, uint16_t count, const std::string &data) {
  for (const std::string &line : LottoTicketLines(mode, count, data, false, nullptr))
    List->AddItem(line);
}

void TW_DataForm::HideWindow() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueHide(this);
  }
  Visible = false;
}

void TW_DataForm::CloseAndFree() { formkit::CloseModalAndFreeGlobal(W_DataForm); }

void TW_DataForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
