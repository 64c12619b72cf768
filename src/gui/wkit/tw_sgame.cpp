/*
 * Draws small game controls straight into the scene picture and turns presses and elapsed time
 * into callbacks. The owner calls HitTest each frame, which sets the handler's hover and also
 * renders; a press on an animated button only starts a clock, and a later Render fires the click.
 * The message box builds on two such buttons, so its answers arrive from inside its own HitTest.
 * Buttons, labels and the timer all measure time against zu_NowTime, so they advance only when the
 * owner calls them.
 */
#include "gui/wkit/tw_sgame.h"

#include "base/clock.h"
#include "base/errors.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "text/zu_tpu_chin.h"

namespace zu {

namespace {

constexpr uint32_t kPressAnimationMs = 250;

// Reads an 8-bit picture entry; nullptr when the package lacks the name or
// the entry does not load.
std::unique_ptr<Tzu_Mem8bit> LoadSprite(Tzu_MrgFile *package, const std::string &name) {
  if (!package)
    return nullptr;
  auto sprite = std::make_unique<Tzu_Mem8bit>();
  if (!sprite->LoadSpriteFromMrg(*package, name))
    return nullptr;
  return sprite;
}

int32_t DatabaseIndex(const std::string &name) { return zu_CachePicDB ? zu_CachePicDB->IndexOfName(name) : -1; }

// A loaded sprite takes precedence over the database picture. With neither, or without a work
// picture, nothing is drawn.
void DrawFrom(const Tzu_Mem8bit *sprite, int32_t pictureIndex, const TRect &src, int32_t x, int32_t y) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (!work)
    return;
  if (sprite)
    work->DrawRect(x, y, *sprite, src, true);
  else if (pictureIndex >= 0 && zu_CachePicDB)
    zu_CachePicDB->DrawRectToPicture(pictureIndex, *work, x, y, src, true);
}

void DrawWorkText(int32_t x, int32_t y, uint8_t style, uint16_t fontColor, uint16_t backColor, int32_t maxWidth,
                  int32_t lineHeight, const std::string &text) {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && TextRenderer)
    TextRenderer->DrawTextToPicture(x, y, style, fontColor, backColor, maxWidth, lineHeight, text, *work, true);
}

// The signed difference keeps working when the tick counter wraps: since 0xFFFFFFF0 and now 0x10
// differ by 32, so the time is reached. A start still ahead of now gives a negative value and
// false. It holds for spans below 2^31 ticks.
bool TimeReached(uint32_t since, uint32_t now) { return static_cast<int32_t>(now - since) >= 0; }

} // namespace

// ScenePicture keeps ownership, so callers fetch the pointer for each drawing and do not store it.
Tzu_PlainPic *SGameWorkPicture() { return ScenePicture.get(); }

TRect MakeIntRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { return {left, top, right, bottom}; }

// ---- TW_SGameBtn ----

TW_SGameBtn::TW_SGameBtn(Tzu_MrgFile *package, const std::string &name) {
  if (package)
    Sprite = LoadSprite(package, name);
  else
    PictureIndex = DatabaseIndex(name);
}

TW_SGameBtn::~TW_SGameBtn() {
  // HitTest may have left the handler's Hover pointing at this button, so the handler is told
  // before the object goes.
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(this);
}

void TW_SGameBtn::SetBounds(uint16_t x, uint16_t y, uint16_t frameWidth, uint16_t height) {
  X = x;
  Y = y;
  FrameWidth = frameWidth;
  Height = height;
}

bool TW_SGameBtn::MouseOver() const {
  if (!zu_MenuHandler)
    return false;
  const int32_t mx = zu_MenuHandler->MouseX, my = zu_MenuHandler->MouseY;
  // The right and bottom edges are excluded: X = 10 with a width of 48 covers pixels 10 to 57.
  return mx >= X && mx < X + FrameWidth && my >= Y && my < Y + Height;
}

bool TW_SGameBtn::HoverStaysAt(int32_t x, int32_t y) const {
  return Visible && x >= X && x < X + FrameWidth && y >= Y && y < Y + Height;
}

void TW_SGameBtn::HitTest(Tzu_MenuHandler &handler) {
  // A hidden button is not rendered from here either, so a running press animation waits until it
  // is shown again.
  if (!Visible)
    return;
  Hovered = 0;
  if (handler.MouseX >= X && handler.MouseX < X + FrameWidth && handler.MouseY >= Y && handler.MouseY < Y + Height) {
    handler.Hover = this;
    Hovered = 1;
  }
  Render();
}

void TW_SGameBtn::Press(int32_t x, int32_t y) {
  if (!Enabled)
    return;
  // Mode 0 reports at once with the position and has no animation.
  if (Mode == 0) {
    if (OnClickAt)
      OnClickAt(x, y);
    return;
  }
  Frame = Mode == 2 ? 2 : 1;
  // Render measures from here, so a second press during the animation restarts the wait.
  PressTime = zu_NowTime;
  Pressed = 1;
}

void TW_SGameBtn::Render() {
  if (Pressed) {
    // The click comes at the first Render more than 250 ms after the press, not from Press itself.
    if ((Mode == 1 || Mode == 2) && TicksBetween(PressTime, zu_NowTime) > kPressAnimationMs) {
      // Cleared before OnClick so that a new press made in the callback is kept. The callback must
      // not free this button, because the drawing below still uses it.
      Pressed = 0;
      Frame = Mode == 2 && !MouseOver() ? 1 : 0;
      if (OnClick)
        OnClick();
    }
  } else {
    Frame = 0;
    // In mode 2 frame 0 is shown under the mouse and frame 1 away from it; a disabled button keeps
    // frame 0.
    if (Mode == 2 && Enabled)
      Frame = MouseOver() ? 0 : 1;
  }
  // Frames lie side by side in the picture: with a width of 48, frame 2 is columns 96 to 143.
  DrawFrom(Sprite.get(), PictureIndex, {FrameWidth * Frame, 0, FrameWidth * (Frame + 1), Height}, X, Y);
}

// ---- TW_SGameImage ----

TW_SGameImage::TW_SGameImage(Tzu_MrgFile *package, const std::string &name) : Sprite(LoadSprite(package, name)) {}

TW_SGameImage::~TW_SGameImage() = default;

void TW_SGameImage::SetBounds(int16_t x, int16_t y, int16_t width, int16_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void TW_SGameImage::Render() {
  // The index -1 rules out the database, so an image whose entry did not load draws nothing.
  if (Visible && Sprite)
    DrawFrom(Sprite.get(), -1, {0, 0, Width, Height}, X, Y);
}

// ---- TW_SGameLabel ----

TW_SGameLabel::TW_SGameLabel() : BlinkTime(zu_NowTime) {}

void TW_SGameLabel::SetBounds(uint16_t x, uint16_t y, uint16_t maxWidth, uint16_t lineHeight) {
  X = x;
  Y = y;
  MaxWidth = maxWidth;
  LineHeight = lineHeight;
}

void TW_SGameLabel::SetBlinking(bool on) {
  Blinking = on ? 1 : 0;
  // Restarting the clock gives the current phase its full length.
  BlinkTime = zu_NowTime;
}

void TW_SGameLabel::SetShown(bool on) {
  Shown = on ? 1 : 0;
  BlinkTime = zu_NowTime;
}

void TW_SGameLabel::Render() {
  // Blinking flips Visible, while Shown is the separate switch set by SetShown; text is drawn only
  // when both are on. With an OnTime of 500, text shown at tick 1000 is hidden at the first Render
  // from tick 1501 on.
  if (Blinking && TimeReached(BlinkTime, zu_NowTime)) {
    const uint32_t since = TicksBetween(BlinkTime, zu_NowTime);
    if (Visible && since > OnTime) {
      Visible = 0;
      BlinkTime = zu_NowTime;
    } else if (!Visible && since > OffTime) {
      Visible = 1;
      BlinkTime = zu_NowTime;
    }
  }
  if (Shown && Visible)
    DrawWorkText(X, Y, 1, FontColor, BackColor, MaxWidth, LineHeight, Text);
}

// ---- TW_SGameMsgForm ----

TW_SGameMsgForm::TW_SGameMsgForm()
    : Background(DatabaseIndex("add004")), YesButton(std::make_unique<TW_SGameBtn>(nullptr, "Yes001")),
      NoButton(std::make_unique<TW_SGameBtn>(nullptr, "Yes002")) {
  // The buttons are members of the box, so capturing this stays valid as long as they exist.
  YesButton->OnClick = [this] { AnswerYes(); };
  NoButton->OnClick = [this] { AnswerNo(); };
  YesButton->Visible = 0;
  NoButton->Visible = 0;
}

TW_SGameMsgForm::~TW_SGameMsgForm() {
  if (zu_MenuHandler)
    zu_MenuHandler->ForgetObject(this);
}

// Replaces the current message and its callback without answering the old one. Left and Top must
// be set beforehand, because the buttons are placed from them here, whereas the text lines are
// stored relative to the box.
void TW_SGameMsgForm::ShowMessage(const std::string &text, uint8_t mode, uint32_t tag,
                                  std::function<void(int32_t answer, uint32_t tag)> onAnswer) {
  Visible = 1;
  OnAnswer = std::move(onAnswer);
  Tag = tag;
  Mode = mode;
  YesButton->Visible = 0;
  NoButton->Visible = 0;
  if (mode == 1) {
    YesButton->Visible = 1;
    NoButton->Visible = 1;
    YesButton->SetBounds(static_cast<uint16_t>(Left + 30), static_cast<uint16_t>(Top + 100), 48, 20);
    NoButton->SetBounds(static_cast<uint16_t>(Left + 113), static_cast<uint16_t>(Top + 100), 48, 20);
  } else if (mode == 2) {
    YesButton->Visible = 1;
    YesButton->SetBounds(static_cast<uint16_t>(Left + 74), static_cast<uint16_t>(Top + 100), 48, 20);
  }
  std::string wrapped = text;
  WrapTextColumns(wrapped, 20);
  Lines.clear();
  std::size_t start = 0;
  // Each carriage return ends a line and the rest forms the last one, so a text without any still
  // gives one line.
  while (true) {
    const std::size_t cr = wrapped.find('\r', start);
    TLine line;
    line.text = wrapped.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    const int32_t length = static_cast<int32_t>(line.text.size());
    const int32_t i = static_cast<int32_t>(Lines.size());
    // Centres the line at 8 pixels per byte: 10 bytes are 80 wide and start at (196 - 80) / 2 =
    // 58.
    line.x = (Width - 8 * length) / 2;
    line.y = 20 * i + 20;
    line.width = 8 * length;
    line.height = 20;
    Lines.push_back(std::move(line));
    if (cr == std::string::npos)
      break;
    start = cr + 1;
  }
}

bool TW_SGameMsgForm::HoverStaysAt(int32_t x, int32_t y) const {
  return Visible && x >= Left && x < Left + Width && y >= Top && y < Top + Height;
}

void TW_SGameMsgForm::HitTest(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The box claims the hover first, and a button under the mouse then replaces it below.
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  // Drawn before the buttons, which would otherwise be covered by the background. An answer
  // callback can run inside the button calls that follow, so it must not free the box.
  Render();
  YesButton->HitTest(handler);
  NoButton->HitTest(handler);
}

void TW_SGameMsgForm::Render() {
  Tzu_PlainPic *work = SGameWorkPicture();
  if (work && Background >= 0 && zu_CachePicDB)
    zu_CachePicDB->DrawToPicture(Background, *work, Left, Top, true);
  for (const TLine &line : Lines)
    DrawWorkText(Left + line.x, Top + line.y, 0, 0x0841, 0, line.width, line.height, line.text);
}

void TW_SGameMsgForm::Press() {
  if (Mode != 0)
    return;
  // Hidden before the callbacks, so that a change they make to Visible stands.
  Visible = 0;
  if (OnAnswer)
    OnAnswer(1, Tag);
  if (OnClosed) {
    // Moved out and cleared before the call, so the handler can set a new OnClosed that survives.
    // AnswerYes and AnswerNo do not run it.
    auto closed = std::move(OnClosed);
    OnClosed = nullptr;
    closed();
  }
}

void TW_SGameMsgForm::AnswerYes() {
  Visible = 0;
  if (OnAnswer)
    OnAnswer(1, Tag);
}

void TW_SGameMsgForm::AnswerNo() {
  Visible = 0;
  if (OnAnswer)
    OnAnswer(0, Tag);
}

// ---- TW_Timer ----

void TW_Timer::SetTime(int32_t hours, int32_t minutes, int32_t seconds, int32_t hundredths) {
  // Every part is checked before the first is stored, so a failed call leaves the timer unchanged.
  for (int32_t v : {hours, minutes, seconds, hundredths})
    if (v < 0 || v > 255)
      throw ERangeError("timer field out of range");
  Hours = static_cast<uint8_t>(hours);
  Minutes = static_cast<uint8_t>(minutes);
  Seconds = static_cast<uint8_t>(seconds);
  Hundredths = static_cast<uint8_t>(hundredths);
  // Parts above 59 are accepted: 90 seconds become 9000 hundredths, and the next Split shows them
  // as 1:30.
  Remaining = ((static_cast<uint32_t>(Hours) * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths;
  Reload = Remaining;
}

void TW_Timer::SetRemainingAndReload(uint32_t hundredths) {
  Reload = hundredths;
  SetRemaining(hundredths);
}

// Leaves Reload alone, so only the current run is changed.
void TW_Timer::SetRemaining(uint32_t hundredths) {
  Remaining = hundredths;
  Split();
}

void TW_Timer::SetRunning(bool on) {
  Running = on ? 1 : 0;
  // Starting from now keeps the time spent stopped from being counted.
  if (on)
    LastTick = zu_NowTime;
}

void TW_Timer::Split() {
  // An hour is 360000 hundredths, so 372345 splits into 1 h, 2 min, 3 s and 45 hundredths.
  const uint32_t hours = Remaining / 360000;
  if (hours > 255)
    throw ERangeError("timer hours out of range");
  Hours = static_cast<uint8_t>(hours);
  Minutes = static_cast<uint8_t>(Remaining / 6000 % 60);
  Seconds = static_cast<uint8_t>(Remaining / 100 % 60);
  Hundredths = static_cast<uint8_t>(Remaining % 100);
}

void TW_Timer::Tick() {
  if (!Running || !TimeReached(LastTick, zu_NowTime))
    return;
  // The parts are the authority here: a value written straight to Remaining is overwritten, so use
  // SetRemaining, which updates both.
  Remaining = ((static_cast<uint32_t>(Hours) * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths;
  const uint32_t elapsed = TicksBetween(LastTick, zu_NowTime) / 10;
  LastTick = zu_NowTime;
  // Reaching exactly 0 does not expire yet: with 5 left, 50 ms give 0, and a later tick of at
  // least 10 ms expires.
  if (elapsed > Remaining) {
    // Reloaded before the callback, so a time set by the handler stands. Running stays on, so the
    // timer repeats until it is stopped.
    Remaining = Reload;
    Split();
    if (OnExpired)
      OnExpired(UserValue);
    return;
  }
  Remaining -= elapsed;
  Split();
}

} // namespace zu
