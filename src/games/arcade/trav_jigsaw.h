// The jigsaw (games 24, 33 to 35 and 50): a picture cut into a grid of
// pieces lies shuffled in a tray on the right; the pieces are dragged onto
// the board on the left until each sits in its own cell.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TRav_Jigsaw {
public:
  struct TPiece {
    uint8_t Index = 0, Column = 0, Row = 0;
    uint8_t Present = 0;
    TRect Cell{};
  };

  TRav_Jigsaw(int32_t variant, int32_t number);
  ~TRav_Jigsaw();
  TRav_Jigsaw(const TRav_Jigsaw &) = delete;
  TRav_Jigsaw &operator=(const TRav_Jigsaw &) = delete;

  int32_t Number = 24;
  std::unique_ptr<Tzu_PlainPic> Picture;
  std::unique_ptr<Tzu_Mem8bit> Preview;
  uint8_t PieceCount = 0, PieceWidth = 0, PieceHeight = 0, Columns = 0, Rows = 0;
  std::vector<int32_t> TrayOrder;
  int32_t CurrentPicture = 1;
  std::array<std::string, 3> Names, PreviewNames;
  std::vector<TPiece> Pieces, Slots;
  int8_t DraggedTray = -1, DraggedSlot = -1;
  int16_t Seconds = 300;
  uint32_t SecondsClock = 0;
  bool Failed = false, Won = false, Finished = false;
  uint8_t Variant = 0;

  // Sets the grid of the variant (variant 0: of the current picture),
  // shuffles the tray and empties the board.
  void Start();
  void Step();
  // May end the game: nothing of it is touched after.
  void Draw();
  // The board's grid lines over the scene.
  void DrawGrid() const;
  // Screen coordinates.
  void MouseDown(int32_t x, int32_t y);
  void MouseUp(int32_t x, int32_t y);

  // The cell of the board (or the tray) under a screen point, -1 for none.
  int32_t BoardCellAt(int32_t x, int32_t y) const { return CellAt(x - 34, y - 4); }
  int32_t TrayCellAt(int32_t x, int32_t y) const { return CellAt(x - 354, y - 4); }
  bool Solved() const;

private:
  int32_t CellAt(int32_t x, int32_t y) const;
  void LoadPicture();
  void TestSolved();
};

extern std::unique_ptr<TRav_Jigsaw> Rav_Jigsaw;

void HookJigsaw();

} // namespace zu
