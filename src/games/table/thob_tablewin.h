// What the chess-tile and card tables share and draw into the scene picture
// themselves: the small confirmation window with two buttons, the result
// window of each table, a sprite button with an id and a hover callback,
// and the emotion panel with the speech bubbles of the four seats. The
// owning table calls their drawing from its own and forwards a left press
// to whichever of them is the window manager's hover control.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tobject.h"
#include "games/table/hob_kit.h"
#include "gui/kits/thob_widgets.h"
#include "platform/rect.h"

namespace zu {

class THob_Num;
class TW_SGameBtn;
class Tzu_Mem8bit;
class Tzu_MenuHandler;
class Tzu_MrgFile;

// The package every picture of these tables comes from.
inline constexpr const char *kHobPackage = "pic\\HobGame.mrg";

// The small message window: a background and two buttons the owning table
// sets up, and lines of text.
class THob_MsgForm : public TObject {
public:
  THob_MsgForm();
  ~THob_MsgForm() override;
  THob_MsgForm(const THob_MsgForm &) = delete;
  THob_MsgForm &operator=(const THob_MsgForm &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Background;
  uint16_t X = 302, Y = 228, Width = 196, Height = 144;
  uint8_t Shown = 0;
  std::unique_ptr<TW_SGameBtn> FirstButton, SecondButton;
  std::vector<THob_StrList> Lines;
  std::vector<THob_StrList> LineData;

  void SetBounds(uint16_t x, uint16_t y, uint16_t width, uint16_t height);
  void Show() { Shown = 1; }
  void Hide() { Shown = 0; }
  void ClearLines();
  // Layout 1 stands in the window (x + 75, y + 31 + 26 n), layout 2 in the
  // caller's own frame (0, 30 + 25 n); n lines were there before.
  void AddLine(const std::string &text, const std::string &data, uint8_t layout);

  virtual void Paint();
  // When shown: Paint, then the two buttons (drawn and hit-tested).
  virtual void Render(Tzu_MenuHandler *handler);
  // A left press on one of its buttons (the hover control); true when taken.
  bool PressButton(TObject *hover, int32_t x, int32_t y);
};

// The chess-tile table's result: who won (and who dealt in), the bonus lines
// and the total, with "again" and "over" and a 15-second countdown that
// ends in "over".
class THob_ScoreForm : public THob_MsgForm {
public:
  enum : uint8_t { kFromWall = 1, kOnPlayedTile = 2, kDrawnDeal = 3 };

  THob_ScoreForm();
  ~THob_ScoreForm() override;

  std::unique_ptr<Tzu_Mem8bit> WinPicture, DealInPicture, DrawnPicture;
  uint8_t Kind = 0;
  std::unique_ptr<THob_Num> Countdown;
  std::array<THob_StrList, 7> BonusLines{};
  std::string TotalText;
  int32_t TotalX = 0, TotalY = 0, TotalWidth = 0, TotalHeight = 0;

  // After SetBounds: the two buttons and the countdown.
  void CreateControls();
  void Open(uint8_t kind, int32_t points, uint8_t bonusFlags);
  void Tick();
  void Again();
  void Over();

  void Paint() override;
  void Render(Tzu_MenuHandler *handler) override;
};

// The card table's result: the winner and up to three losers with the
// cards they kept, the amounts and the doubling marks.
class THob_PScoreForm : public THob_MsgForm {
public:
  THob_PScoreForm();
  ~THob_PScoreForm() override;

  std::unique_ptr<Tzu_Mem8bit> DoublingPicture;
  std::unique_ptr<THob_Num> Countdown;
  std::array<THob_StrList, 8> Rows{};
  std::array<std::string, 4> Amounts{};
  std::array<int32_t, 4> Doublings{}; // rows 1..3

  void CreateControls();
  // The result payload after the sub-code: winner id, amount won, then
  // 10-byte records of the others. A record cut short raises ERangeError
  // with what was read kept; a fourth record too.
  void Open(const std::string &payload);
  void Tick();
  void Again();
  void Over();

  void Paint() override;
  void Render(Tzu_MenuHandler *handler) override;
};

// How often a doubling flags value can be halved before it reaches 1.
int32_t DoublingCount(uint8_t flags);

// A sprite button with an id: mode 0 clicks at the press, modes 1 and 2
// 250 ms after it.
class THob_GameBtn : public TObject {
public:
  // With a package the entry is the button's own sprite, without one the
  // name is a picture of the picture database. With twoFrames, frame 1 lies
  // to the right of frame 0.
  THob_GameBtn(Tzu_MrgFile *package, bool twoFrames, const TRect &frame, const std::string &entry);
  ~THob_GameBtn() override;
  THob_GameBtn(const THob_GameBtn &) = delete;
  THob_GameBtn &operator=(const THob_GameBtn &) = delete;

  uint32_t PressTime = 0;
  uint8_t Frame = 0;
  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t Pressed = 0;
  uint8_t Hovered = 0;
  std::unique_ptr<Tzu_Mem8bit> Sprite;
  int32_t PictureIndex = -1;
  std::vector<TRect> Frames;
  int32_t Id = 0;
  uint8_t Mode = 1;
  uint8_t Enabled = 1;
  std::function<void(int32_t id, uint16_t shift)> OnClickShift; // mode 0
  std::function<void(int32_t id)> OnClick;                      // modes 1 and 2
  uint8_t Visible = 1;
  uint8_t HoverCallbackOn = 0;
  std::function<void(int32_t id)> OnHover;

  void SetBounds(int16_t x, int16_t y, int16_t width, int16_t height);
  void MouseDown(uint16_t shift);
  void Render(Tzu_MenuHandler *handler);
};

// The emotion panel of a four-seat table: eight emotion buttons and the
// nine bubbles of every seat.
class THob_Feeling {
public:
  static constexpr int32_t kSeats = 4;
  static constexpr int32_t kEmotions = 9;

  explicit THob_Feeling(uint8_t kind);
  ~THob_Feeling();
  THob_Feeling(const THob_Feeling &) = delete;
  THob_Feeling &operator=(const THob_Feeling &) = delete;

  std::unique_ptr<Tzu_Mem8bit> PanelPicture;
  uint8_t Kind = 1;
  std::array<std::unique_ptr<THob_GameBtn>, 8> Buttons{};
  std::vector<std::unique_ptr<THob_Ani>> Bubbles; // seat-major
  std::vector<TPoint> Anchors;
  std::vector<std::unique_ptr<Tzu_Mem8bit>> BubblePictures;
  uint8_t SeatIndex = 0, Emotion = 0;
  int32_t PanelX = 0, PanelY = 0;
  int32_t AnchorX = 0, AnchorY = 0;
  uint32_t StartTime = 0;
  uint16_t BubbleTime = 3000;
  uint8_t SeatCount = 4;
  std::function<void(int32_t emotion)> Owner;

  void SetPosition(int32_t x, int32_t y);
  void Render(Tzu_MenuHandler *handler);
  // Seats 1..4 and emotions 1..9; anything else is ignored.
  void ShowBubble(int32_t seat, int32_t emotion);
  // The bubble of seat 1..4 and emotion 1..9 (nullptr outside).
  THob_Ani *Bubble(int32_t seat, int32_t emotion) const;
  // A left press on one of its buttons (the hover control); true when taken.
  bool PressButton(TObject *hover, uint16_t shift);

  // The hint of emotion button 1..8 and where its box stands.
  static std::string HintText(int32_t id);
  static TRect HintBox(const THob_GameBtn &button, const std::string &text);

private:
  void DrawHint(int32_t id);
};

// The one confirmation window and the two result windows, made by the
// table that needs them and freed with it.
extern std::unique_ptr<THob_MsgForm> Hob_MsgForm;
extern std::unique_ptr<THob_ScoreForm> Hob_ScoreForm;
extern std::unique_ptr<THob_PScoreForm> Hob_PScoreForm;

// The portrait 1..18 of a player's look byte (other looks are kept as they
// are and show no portrait), and the package entry of portrait 1..18.
int32_t HobPortraitOfLook(uint8_t look);
std::string HobPortraitName(int32_t portrait);
// A whole picture into the scene picture, colour-keyed.
void DrawHobPicture(const Tzu_Mem8bit *picture, int32_t x, int32_t y);

// The confirmation window of a table: the picture, the bounds and the two
// answers.
void SetUpConfirmWindow(std::function<void()> onYes, std::function<void()> onNo);

} // namespace zu
