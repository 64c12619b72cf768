// The small shared pieces of the list windows: the scrolled list base, the
// board choice with which a player asks for a top-ten board, the top-ten
// board that shows the answer, and the byte, game-time, direction and
// item-kind helpers of the list windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;
class TRav_Label;

// A list window with an up and a down button, a vertical thumb and a close
// button; subclasses place and dress the buttons and free themselves in
// CloseAndFree.
class TRav_ScrollForm : public Tzu_Form {
public:
  TRav_ScrollForm();

  int32_t FirstRow = 0;
  int32_t VisibleRows = 0;
  int32_t RowCount = 0;
  int32_t Selected = -1;
  int32_t CounterA = 0, CounterB = 0;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  virtual void CloseAndFree() {}
  void ScrollUp();
  void ScrollDown();
  // The thumb's place from the first row, and the first row from the thumb.
  void UpdateThumb();
  void ThumbMoved();
};

// The board choice: the names of one board family in two columns; a pick
// asks the server for that board (request 86).
class TRav_billboard : public Tzu_Form {
public:
  TRav_billboard();
  ~TRav_billboard() override;

  uint8_t BoardMode = 0; // 1 rankings, 2 skills, 3 schools
  std::vector<std::string> Names;
  int32_t FirstShown = 0;
  int32_t EndShown = 0;
  int32_t EntryOffset = 0;
  int32_t NameCount = 0;
  int32_t ScrollStep = 0;
  int32_t Picked = -1;
  Tzu_CloseButton *CloseButton = nullptr;

  void Open(uint8_t mode);
  // Releases the lock, unregisters and queues the window for freeing and
  // clears its global.
  void Close();
  // The request code of shown entry i, -1 outside the names.
  int32_t RequestCodeOf(int32_t index) const;
  // The shown entry whose text rectangle holds the screen point, -1 none.
  int32_t EntryAt(int32_t x, int32_t y) const;
  std::string Heading() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TRect EntryRect(int32_t index) const;
  bool closed_ = false;
};

// One top-ten board: its title and ten names with their values.
class TRav_TenBoard : public Tzu_Form {
public:
  // A board code outside 1..37 and 39..40 (38 included) raises ERangeError
  // before the window exists.
  explicit TRav_TenBoard(int32_t boardCode);
  ~TRav_TenBoard() override;

  std::string Title;
  std::array<TRav_Label *, 10> Labels{};
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<std::string, 10> Names;
  std::array<int64_t, 10> Values{};

  // The title of a board code; ERangeError for codes without one.
  static std::string TitleOf(int32_t boardCode);
  void Show();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  bool closed_ = false;
};

extern TRav_billboard *Rav_billboard;
extern TRav_TenBoard *Rav_TenBoard;

// Board names: table A of the twenty ranking and skill boards (codes 1..20).
extern const std::array<const char *, 20> kBoardNames;

// Little-endian byte helpers; a text too short raises ERangeError.
uint16_t MenuBytesToWord(const std::string &text);
int32_t MenuBytesToInt32(const std::string &text);
// The four bytes from a 1-based position.
int32_t MenuBytesToInt32At(const std::string &text, int32_t position);
std::string MenuWordToBytes(uint16_t value);
std::string MenuInt32ToBytes(int32_t value);
// "澜屿" year "年" month "月" day "日" period "时" ke "刻" of a game time in ke.
std::string MenuGameTimeText(int64_t ke);
// Direction sector 0..7 from (x1, y1) towards (x2, y2), and its opposite.
int32_t MenuDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t MenuOppositeDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Item-kind filters on the kind byte.
bool IsWeaponKindItem(uint8_t kind);
bool IsArmourKindItem(uint8_t kind);
bool IsOtherKindItem(uint8_t kind);
bool IsMaterialKindItem(uint8_t kind);

} // namespace zu
