// Two list windows of the house: the names authorised for a house or a piece
// of its furniture (display only), and the game board, whose pick starts a
// mini-game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The shared layout: a list of 12 visible rows with a fixed scroll track,
// a row-up and a row-down button and a thumb.
class THouseListWindow : public Tzu_Form {
public:
  static constexpr int32_t kRows = 12;

  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  int32_t RowCount = 0;
  int32_t FirstDrawnRow = 0;
  int32_t VisibleRows = 0;
  int32_t TopRow = 0;
  Tzu_ScrollButton *Thumb = nullptr;
  std::vector<std::string> Names;
  int32_t TrackPicture = -1;

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void Open();
  void CloseAndFree();

protected:
  void BuildLayout();
  void DrawTrack();
  virtual void ClearGlobal() = 0;
};

class Tmox_PermitFriListForm : public THouseListWindow {
public:
  Tmox_PermitFriListForm();
  ~Tmox_PermitFriListForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  uint8_t OrgFlag = 0;

  // A flag byte (1: the organisation is authorised) and names of a length
  // byte each, to the end; the list starts again from nothing.
  void Fill(const std::string &payload);
  void ShowList();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

protected:
  void ClearGlobal() override;
};

class Tmox_Game_BoardForm : public THouseListWindow {
public:
  Tmox_Game_BoardForm();
  ~Tmox_Game_BoardForm() override;

  Tzu_Button *CloseButton = nullptr;

  // The 30 games, listed anew (a second opening does not add to them).
  void ShowGameList();
  // The mini-game of the row under a screen point, -1 for none.
  int32_t GameAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  void ClearGlobal() override;
};

extern Tmox_PermitFriListForm *mox_PermitFriListForm;
extern Tmox_Game_BoardForm *mox_Game_BoardForm;

// Creates and registers the window when absent, fills and opens it.
void ShowAuthorisedNames(const std::string &payload);
// Opens the game board and sets the plot state's game-board flag.
void OpenGameBoard();

} // namespace zu
