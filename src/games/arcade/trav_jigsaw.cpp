/*
 * Runs a timed drag-and-drop picture puzzle through the callbacks stored by HookJigsaw. Create
 * picks the pictures, Begin calls Start to cut the pieces, the mouse callbacks move pieces from
 * Pieces into Slots, and Step keeps the countdown and the delay after the end. A completed drop
 * calls TestSolved, which either moves on to the next picture or sets Won. The result is reported
 * from Draw once Step has set Finished, so both must keep running after the game is decided.
 */
#include "games/arcade/trav_jigsaw.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "games/arcade/arcade_kit.h"
#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "gui/manager/tzu_menuhandler.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TRav_Jigsaw> Rav_Jigsaw;

namespace {

// The lengths of the two lists, 15 and 9, are repeated as literals in the constructor and must
// change together with them.
const char *const kListA[] = {"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                              "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
const char *const kListB[] = {"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};

// Width times columns must stay 320 and height times rows 480, the size of the loaded picture, the
// board and the tray: 64 x 5 and 48 x 10 in the first grid. The piece count must equal columns
// times rows and fit int8_t, because the dragged cell number is kept in that type; the largest
// grid has 100.
struct TGrid {
  uint8_t pieces, width, height, columns, rows;
};
// Variant 0 by picture 1..3, then variants 1..3.
constexpr TGrid kGrids[6] = {{50, 64, 48, 5, 10}, {75, 64, 32, 5, 15}, {100, 32, 48, 10, 10},
                             {32, 80, 60, 4, 8},  {48, 40, 80, 8, 6},  {64, 40, 60, 8, 8}};
// Indexed by variant. Later pictures of variant 0 get their 300 seconds from TestSolved instead.
constexpr int16_t kSeconds[4] = {300, 180, 240, 600};
constexpr uint16_t kJigsawItem = 58464;
const uint16_t kGridGreen = Rgb565(0, 128, 0), kGridRed = Rgb565(255, 0, 0);

} // namespace

TRav_Jigsaw::TRav_Jigsaw(int32_t variant, int32_t number) : Number(number) {
  Variant = static_cast<uint8_t>(std::clamp(variant, 0, 3));
  const char *const *list = Variant == 0 ? kListA : kListB;
  const int32_t count = Variant == 0 ? 15 : 9;
  for (size_t i = 0; i < Names.size(); ++i) {
    std::string name;
    // Draws again until the name differs from the one just before it. The first and third picture
    // may still be the same.
    do
      name = list[Random(count)];
    while (i > 0 && name == Names[i - 1]);
    Names[i] = name;
    // "2Y4" becomes "2S4", the small picture shown beside the tray.
    PreviewNames[i] = name.substr(0, 1) + "S" + name.substr(2, 1);
  }
  // Variants 1 to 3 begin at the last picture, so one solved board wins and only Names[2] is used.
  CurrentPicture = Variant == 0 ? 1 : 3;
  LoadPicture();
  Seconds = kSeconds[Variant];
  SecondsClock = zu_NowTime;
}

TRav_Jigsaw::~TRav_Jigsaw() = default;

void TRav_Jigsaw::LoadPicture() {
  const size_t i = static_cast<size_t>(CurrentPicture - 1);
  Picture = LoadGameBackground(kRavGB3, Names[i], 320, 480);
  Preview = LoadGamePicture(kRavGame4, PreviewNames[i]);
}

void TRav_Jigsaw::Start() {
  // Variant 0 takes entries 0 to 2 by picture; variants 1 to 3 take entries 3 to 5.
  const TGrid &g = kGrids[Variant == 0 ? CurrentPicture - 1 : Variant + 2];
  PieceCount = g.pieces;
  PieceWidth = g.width;
  PieceHeight = g.height;
  Columns = g.columns;
  Rows = g.rows;
  TrayOrder.clear();
  // Draws numbers and drops repeats until each piece has turned up once. TrayOrder[k] is then the
  // piece lying in tray cell k.
  while (TrayOrder.size() < PieceCount) {
    const int32_t i = Random(PieceCount);
    if (std::find(TrayOrder.begin(), TrayOrder.end(), i) == TrayOrder.end())
      TrayOrder.push_back(i);
  }
  Pieces.assign(PieceCount, TPiece{});
  for (uint8_t i = 0; i < PieceCount; ++i) {
    TPiece &p = Pieces[i];
    p.Index = i;
    p.Column = static_cast<uint8_t>(i % Columns);
    p.Row = static_cast<uint8_t>(i / Columns);
    p.Present = 1;
    // The source rectangle in the picture, which stays with the piece wherever it lies. With 5
    // columns of 64 x 48, piece 7 is column 2, row 1: {128, 48, 192, 96}.
    p.Cell = {p.Column * PieceWidth, p.Row * PieceHeight, (p.Column + 1) * PieceWidth, (p.Row + 1) * PieceHeight};
  }
  Slots.assign(PieceCount, TPiece{});
  DraggedTray = DraggedSlot = -1;
}

int32_t TRav_Jigsaw::CellAt(int32_t x, int32_t y) const {
  // Negative offsets are refused before the division, since -10 / 64 is 0 and would count as the
  // first column. The sizes are zero until Start has run.
  if (PieceWidth == 0 || PieceHeight == 0 || x < 0 || y < 0)
    return -1;
  const int32_t c = x / PieceWidth, r = y / PieceHeight;
  if (c >= Columns || r >= Rows)
    return -1;
  return r * Columns + c;
}

bool TRav_Jigsaw::Solved() const {
  for (size_t i = 0; i < Slots.size(); ++i)
    if (!Slots[i].Present || Slots[i].Index != i)
      return false;
  // An empty board, as before Start, does not count as solved.
  return !Slots.empty();
}

void TRav_Jigsaw::TestSolved() {
  if (!Solved())
    return;
  if (CurrentPicture >= 3) {
    Won = true;
    return;
  }
  // The number moves on first, because LoadPicture and Start both read it.
  ++CurrentPicture;
  LoadPicture();
  Start();
  Seconds = 300;
}

void TRav_Jigsaw::MouseDown(int32_t x, int32_t y) {
  if (Failed)
    return;
  const int32_t k = TrayCellAt(x, y);
  if (k >= 0 && Pieces.at(static_cast<size_t>(TrayOrder.at(static_cast<size_t>(k)))).Present) {
    DraggedTray = static_cast<int8_t>(k);
    return;
  }
  const int32_t s = BoardCellAt(x, y);
  if (s >= 0 && Slots.at(static_cast<size_t>(s)).Present)
    DraggedSlot = static_cast<int8_t>(s);
}

void TRav_Jigsaw::MouseUp(int32_t x, int32_t y) {
  if (Failed)
    return;
  const int32_t s = BoardCellAt(x, y);
  if (DraggedTray >= 0) {
    // A tray piece is refused by an occupied cell; clearing the drag marks below makes it show in
    // the tray again.
    if (s >= 0 && !Slots.at(static_cast<size_t>(s)).Present) {
      TPiece &piece = Pieces.at(static_cast<size_t>(TrayOrder.at(static_cast<size_t>(DraggedTray))));
      Slots[static_cast<size_t>(s)] = piece;
      Slots[static_cast<size_t>(s)].Present = 1;
      piece.Present = 0;
      // Cleared before the test, which may call Start and rebuild Pieces. The piece reference is
      // then dangling, so the method returns without using it.
      DraggedTray = DraggedSlot = -1;
      TestSolved();
      return;
    }
  } else if (DraggedSlot >= 0 && s >= 0) {
    // The swap also serves a move to an empty cell, and a drop on the piece's own cell changes
    // nothing. A piece once placed moves only between board cells.
    std::swap(Slots.at(static_cast<size_t>(s)), Slots.at(static_cast<size_t>(DraggedSlot)));
    DraggedTray = DraggedSlot = -1;
    TestSolved();
    return;
  }
  DraggedTray = DraggedSlot = -1;
}

void TRav_Jigsaw::Step() {
  if (Failed) {
    if (SinceMs(SecondsClock) >= 3000)
      Finished = true;
    return;
  }
  if (Won) {
    // Winning does not reset SecondsClock, so the four seconds count from the last countdown tick,
    // not from the winning drop.
    if (SinceMs(SecondsClock) >= 4000)
      Finished = true;
    return;
  }
  if (SinceMs(SecondsClock) >= 1000) {
    --Seconds;
    if (Seconds <= 0)
      Failed = true;
    SecondsClock = zu_NowTime;
  }
}

void TRav_Jigsaw::Draw() {
  for (size_t k = 0; k < TrayOrder.size(); ++k) {
    const TPiece &p = Pieces.at(static_cast<size_t>(TrayOrder[k]));
    if (!p.Present || static_cast<int32_t>(k) == DraggedTray)
      continue;
    const int32_t c = static_cast<int32_t>(k) % Columns, r = static_cast<int32_t>(k) / Columns;
    DrawPlain(354 + c * PieceWidth, 4 + r * PieceHeight, *Picture, p.Cell);
  }
  for (size_t s = 0; s < Slots.size(); ++s) {
    if (!Slots[s].Present || static_cast<int32_t>(s) == DraggedSlot)
      continue;
    const int32_t c = static_cast<int32_t>(s) % Columns, r = static_cast<int32_t>(s) / Columns;
    DrawPlain(34 + c * PieceWidth, 4 + r * PieceHeight, *Picture, Slots[s].Cell);
  }
  DrawSprite(674, 272, *Preview, {0, 0, Preview->Width, Preview->Height});
  // The dragged piece was skipped above and is drawn after the others, centred on the pointer, so
  // that it lies on top.
  const TPiece *dragged = nullptr;
  if (DraggedTray >= 0)
    dragged = &Pieces.at(static_cast<size_t>(TrayOrder.at(static_cast<size_t>(DraggedTray))));
  else if (DraggedSlot >= 0)
    dragged = &Slots.at(static_cast<size_t>(DraggedSlot));
  if (dragged && zu_MenuHandler)
    DrawPlain(zu_MenuHandler->MouseX - PieceWidth / 2, zu_MenuHandler->MouseY - PieceHeight / 2, *Picture,
              dragged->Cell);
  if (Failed)
    LargeText(684, 29, "Loser!", 0xFFE0);
  else if (Won)
    LargeText(684, 29, "Winner!", 0xFFE0);
  else
    LargeText(694, 9, IntToStr(Seconds), 0xFFE0);
  if (!Finished)
    return;
  if (!Won) {
    MiniGameResult = 0;
  } else {
    if (Number == 50) {
      // The cast turns 58464 into -7072, which is the number the search receives.
      const int32_t slot = FindBag3ItemSlot(static_cast<int16_t>(kJigsawItem));
      if (slot >= 0 && zu_Role)
        zu_Role->SendUseItem(3, slot, 0);
    }
    MiniGameResult = 1;
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndMiniGame();
}

void TRav_Jigsaw::DrawGrid() const {
  // The extra step draws the closing edge: ten rows of 48 give eleven lines, from y 4 to y 484.
  for (int32_t r = 0; r <= Rows; ++r) {
    const int32_t y = 4 + r * PieceHeight;
    CanvasLine(34, y, 354, y, kGridGreen);
    CanvasLine(354, y, 674, y, kGridRed);
  }
  for (int32_t c = 0; c <= Columns; ++c) {
    CanvasLine(34 + c * PieceWidth, 4, 34 + c * PieceWidth, 484, kGridGreen);
    CanvasLine(354 + c * PieceWidth, 4, 354 + c * PieceWidth, 484, kGridRed);
  }
}

void HookJigsaw() {
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::Jigsaw);
  h.Create = [](const TMiniGameStart &s) { Rav_Jigsaw = std::make_unique<TRav_Jigsaw>(s.Variant, s.Number); };
  h.Exists = [] { return Rav_Jigsaw != nullptr; };
  h.Begin = [](const TMiniGameStart &) {
    if (Rav_Jigsaw)
      Rav_Jigsaw->Start();
  };
  h.Step = [] {
    if (Rav_Jigsaw)
      Rav_Jigsaw->Step();
  };
  h.Draw = [] {
    if (!Rav_Jigsaw)
      return;
    Rav_Jigsaw->Draw();
  };
  h.Overlay = [] {
    if (Rav_Jigsaw)
      Rav_Jigsaw->DrawGrid();
  };
  h.MouseDown = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (Rav_Jigsaw)
      Rav_Jigsaw->MouseDown(x, y);
  };
  h.MouseUp = [](int32_t, uint16_t, int32_t x, int32_t y) {
    if (Rav_Jigsaw)
      Rav_Jigsaw->MouseUp(x, y);
  };
  h.Free = [] { Rav_Jigsaw.reset(); };
}

} // namespace zu
