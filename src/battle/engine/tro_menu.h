// The battle talk panel: a small panel drawn over the game screen that
// offers four battle choices beside an NPC's name and likeness. It opens
// when the player selects NPC 46004 on scene 2000, holds the window manager
// modal while open and closes 150 ms after a row is clicked; the choice is
// recorded in the list only. TRO_Handle takes every pointer and key event of
// the window manager and hands it to TRO_Menu, which hands it to the panel
// and paints the panel once per frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class TDirectDrawSurface;

// A list of at most 9 text rows.
class TRO_ListBox {
public:
  TRO_ListBox(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height, int32_t rowHeight);
  virtual ~TRO_ListBox() = default;

  // The first row whose band holds the point, -1 none; each row's band sits
  // 5 px above its drawn slot.
  int32_t RowAt(int32_t x, int32_t y) const;
  // Strictly inside the list.
  bool Contains(int32_t x, int32_t y) const;
  // A press inside the list chooses the row under it; true when it chose one.
  bool Press(int32_t x, int32_t y);
  // The hover row follows the pointer while the list is visible.
  void Move(int32_t x, int32_t y);
  // Sets the row texts, each cut or padded with spaces to (width div 8) - 1
  // bytes.
  void SetRows(std::initializer_list<const char *> rows);
  void Paint(TDirectDrawSurface &target) const;

  uint8_t Visible = 0;
  TRect Clip;
  int32_t OffsetX = 0, OffsetY = 0;
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  int32_t TextColor = 0xFFFF, HighlightBack = 0, HighlightText = 0xF800;
  int32_t RowCount = 0, RowHeight = 0;
  std::string Spare;
  std::array<std::string, 9> Rows;
  int32_t HoverRow = -1, ChosenRow = -1;
};

class TTalk {
public:
  TTalk();
  virtual ~TTalk() = default;

  // Opens on scene 2000 for NPC type 46004; anything else is ignored.
  void OpenForNpc(uint16_t npcType);
  void Close();
  void MouseDown(int32_t x, int32_t y);
  void MouseMove(int32_t x, int32_t y);
  // Draws the open panel; only draws, so that a frame composed twice shows
  // the same.
  void Paint(TDirectDrawSurface &target);
  // The frame's step, before drawing: closes the panel once the click's
  // delay has passed.
  void Step();

  uint8_t Open = 0;
  uint16_t NpcType = 0;
  TRect Source;
  int32_t PictureIndex = -1; // "tlk002"
  int32_t Left = 100, Top = 100, Width = 593, Height = 377;
  std::string Caption;
  uint8_t Closing = 0;
  double ClosingStart = 0; // date-time, days
  TRO_ListBox List;
};

class TRO_Menu {
public:
  virtual ~TRO_Menu() = default;
  void MouseDown(int32_t x, int32_t y, int32_t button);
  void MouseUp(int32_t x, int32_t y, int32_t button);
  void MouseMove(int32_t x, int32_t y);
  void KeyDown(uint16_t key);
  void Paint(TDirectDrawSurface &target);
  void Step();

  uint8_t Open = 0; // set while the talk panel is open
  TTalk Talk;
};

// The last pointer and key events the window manager reported.
class TRO_Handle {
public:
  virtual ~TRO_Handle() = default;
  void MouseDown(int32_t x, int32_t y, int32_t button);
  void MouseUp(int32_t x, int32_t y, int32_t button);
  // An unchanged position is not forwarded.
  void MouseMove(int32_t x, int32_t y);
  // Keypad digits (96-105) are kept as the digits 48-57.
  void KeyDown(uint16_t key);

  int32_t X = 0, Y = 0;
  uint8_t Button = 0;
  uint16_t Key = 0;
};

// Created with the drawing surfaces, after the picture database.
extern std::unique_ptr<TRO_Handle> RO_Handle;
extern std::unique_ptr<TRO_Menu> RO_Menu;
void CreateBattleMenu();
void FreeBattleMenu();

} // namespace zu
