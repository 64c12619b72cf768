/*
 * Runs a modal choice panel for one NPC. TRO_Handle records input and passes pointer presses and
 * moves through TRO_Menu to TTalk, which keeps its rows in a TRO_ListBox. OpenForNpc resets the
 * list and raises the open flags of the panel, the menu and the menu handler. A click on a row
 * only starts a delay; Step later closes the panel and lowers the flags, so it must keep running
 * while the panel is open.
 */
#include "battle/engine/tro_menu.h"

#include "battle/engine/tro_timers.h"
#include "data/tables/zu_npctable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "platform/screen_rest.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "scene/zu_scene.h"
#include "text/zu_tpu_chin.h"

namespace zu {

std::unique_ptr<TRO_Handle> RO_Handle;
std::unique_ptr<TRO_Menu> RO_Menu;

void CreateBattleMenu() {
  RO_Handle = std::make_unique<TRO_Handle>();
  RO_Menu = std::make_unique<TRO_Menu>();
}

void FreeBattleMenu() {
  RO_Menu.reset();
  RO_Handle.reset();
}

// ---- TRO_ListBox ----

TRO_ListBox::TRO_ListBox(int32_t offsetX, int32_t offsetY, int32_t width, int32_t height, int32_t rowHeight)
    : Clip{0, 0, width, height}, OffsetX(offsetX), OffsetY(offsetY), Width(width), Height(height),
      RowHeight(rowHeight) {}

int32_t TRO_ListBox::RowAt(int32_t x, int32_t y) const {
  // Both edges are excluded. With Top 335 and RowHeight 18, row 0 takes y 331 to 347 and row 1
  // takes 349 to 365, so y 348 hits neither and gives -1.
  for (int32_t r = 0; r < RowCount; ++r)
    if (Left < x && x < Left + Width && Top + r * RowHeight - 5 < y && y < Top + (r + 1) * RowHeight - 5)
      return r;
  return -1;
}

bool TRO_ListBox::Contains(int32_t x, int32_t y) const {
  return Left < x && x < Left + Width && Top < y && y < Top + Height;
}

bool TRO_ListBox::Press(int32_t x, int32_t y) {
  if (!Contains(x, y))
    return false;
  // Overwrites the choice even when no row is hit: below the last row but still inside the list,
  // ChosenRow becomes -1. A press outside leaves the earlier choice.
  ChosenRow = RowAt(x, y);
  return ChosenRow != -1;
}

void TRO_ListBox::Move(int32_t x, int32_t y) {
  if (Visible)
    HoverRow = Contains(x, y) ? RowAt(x, y) : -1;
}

void TRO_ListBox::SetRows(std::initializer_list<const char *> rows) {
  // The talk panel's list width gives 343 / 8 - 1 = 41 bytes per row. Width must be at least 8, or
  // the result of -1 turns into a huge size_t.
  const std::size_t fit = static_cast<std::size_t>(Width / 8 - 1);
  RowCount = 0;
  for (const char *text : rows) {
    if (RowCount >= static_cast<int32_t>(Rows.size()))
      break;
    std::string row(text);
    row.resize(fit, ' ');
    Rows[static_cast<std::size_t>(RowCount++)] = row;
  }
}

void TRO_ListBox::Paint(TDirectDrawSurface &target) const {
  if (!TextRenderer)
    return;
  for (int32_t r = 0; r < RowCount; ++r) {
    const bool hover = r == HoverRow;
    TextRenderer->DrawText(Left, Top + r * RowHeight, 0, hover ? HighlightText : TextColor, hover ? HighlightBack : 0,
                           Width, RowHeight, Rows[static_cast<std::size_t>(r)], target, false);
  }
}

// ---- TTalk ----

TTalk::TTalk()
    : Caption("请选择:adfsdfdfadfdfasdfadsfdasfasdfsdfasdf234234234234234234234242342342342342"),
      List(205, 235, 343, 108, 18) {
  if (zu_CachePicDB)
    PictureIndex = zu_CachePicDB->IndexOfName("tlk002");
  Source = TRect{0, 0, Width, Height};
  // Computed once from the panel position, giving 305 and 335; code that moves the panel must set
  // both again.
  List.Left = Left + List.OffsetX;
  List.Top = Top + List.OffsetY;
  List.SetRows({"1.我选择佣兵全自动", "2.我选择回避23456sfadfdsfadfasdfadsfadsfadfds7890123343434", "3.我选择逃离战场",
                "4.取消"});
}

void TTalk::OpenForNpc(uint16_t npcType) {
  if (!zu_SceneCtrl || zu_SceneCtrl->SceneNo != 2000 || npcType != 46004)
    return;
  MarkScreenChanged();
  if (zu_MenuHandler)
    zu_MenuHandler->ModalActive = 1;
  if (RO_Menu)
    RO_Menu->Open = 1;
  Open = 1;
  Closing = 0;
  NpcType = npcType;
  List.Visible = 1;
  // Move ignores the pointer while the list is hidden, so the last hover would otherwise reappear.
  // Close keeps the choice, which is why it is cleared here.
  List.HoverRow = -1;
  List.ChosenRow = -1;
}

void TTalk::Close() {
  MarkScreenChanged();
  if (zu_MenuHandler)
    zu_MenuHandler->ModalActive = 0;
  if (RO_Menu)
    RO_Menu->Open = 0;
  Open = 0;
  Closing = 0;
  List.Visible = 0;
}

void TTalk::MouseDown(int32_t x, int32_t y) {
  if (!Open || !(Left < x && x < Left + Width && Top < y && y < Top + Height))
    return;
  // Another row click during the delay replaces the choice and restarts the 150 ms.
  if (List.Press(x, y)) {
    Closing = 1;
    ClosingStart = BattleNow();
  }
}

void TTalk::MouseMove(int32_t x, int32_t y) { List.Move(x, y); }

void TTalk::Paint(TDirectDrawSurface &target) {
  if (!Open)
    return;
  if (zu_CachePicDB && PictureIndex >= 0)
    zu_CachePicDB->DrawRect(PictureIndex, target, Left, Top, Source, false);
  if (TextRenderer)
    TextRenderer->DrawText(Left + 207, Top + 50, 0, 0xFFFF, 0, 320, 20, Caption, target, true);
  List.Paint(target);
  // NpcType has 16 bits, so an index of exactly 65536 entries covers each value; with any other
  // size row 0 is used.
  const int32_t row = zu_NpcIdIndex.size() == 65536 ? zu_NpcIdIndex[NpcType] : 0;
  if (zu_NpcTable && row <= 10000 && row < static_cast<int32_t>(zu_NpcTable->records.size())) {
    const NpcTableRecord &npc = zu_NpcTable->records[static_cast<std::size_t>(row)];
    const std::string name = npc.name();
    // Centres the name on Left + 107, allowing 8 px per byte: 10 bytes start at 107 - 40 = 67.
    if (TextRenderer)
      TextRenderer->DrawText(Left + 107 - 4 * static_cast<int32_t>(name.size()), Top + 211, 0, 0xFFFF, 0, 128, 20, name,
                             target, true);
    // A non-zero number such as 12 selects picture "s12"; if that is not found no likeness is
    // drawn, since the figure is used only for number 0.
    const uint16_t portrait = npc.u16(23);
    if (portrait != 0) {
      if (zu_CachePicDB) {
        const int32_t picture = zu_CachePicDB->IndexOfName("s" + std::to_string(portrait));
        if (picture >= 0)
          zu_CachePicDB->Draw(picture, target, Left + 50, Top + 58, true);
      }
    } else if (mainrole && NpcRecordFigureHeld(row, "the battle menu shows no figure")) {
      const TRect clip{Left + 48, Top + 56, Left + 172, Top + 180};
      mainrole->DrawFigureToSurface(Left + 110, Top + 158, npc.figure(), 0, 4, 0, target, clip, 0);
    }
  }
}

void TTalk::Step() {
  // BattleNow counts in days, so the difference times 86400000 is in milliseconds.
  if (Open && Closing && (BattleNow() - ClosingStart) * 86400000.0 > 150)
    Close();
}

// ---- TRO_Menu ----

void TRO_Menu::MouseDown(int32_t x, int32_t y, int32_t) { Talk.MouseDown(x, y); }

// The release and the keys belong to panels that never open.
void TRO_Menu::MouseUp(int32_t, int32_t, int32_t) {}
void TRO_Menu::KeyDown(uint16_t) {}

void TRO_Menu::MouseMove(int32_t x, int32_t y) { Talk.MouseMove(x, y); }

void TRO_Menu::Paint(TDirectDrawSurface &target) { Talk.Paint(target); }

void TRO_Menu::Step() { Talk.Step(); }

// ---- TRO_Handle ----

void TRO_Handle::MouseDown(int32_t x, int32_t y, int32_t button) {
  X = x;
  Y = y;
  Button = static_cast<uint8_t>(button);
  if (RO_Menu)
    RO_Menu->MouseDown(x, y, button);
}

void TRO_Handle::MouseUp(int32_t x, int32_t y, int32_t button) {
  X = x;
  Y = y;
  Button = static_cast<uint8_t>(button);
  if (RO_Menu)
    RO_Menu->MouseUp(x, y, button);
}

void TRO_Handle::MouseMove(int32_t x, int32_t y) {
  // MouseDown and MouseUp store the position too, so a move to the spot of the last click stops
  // here.
  if (x == X && y == Y)
    return;
  if (RO_Menu)
    RO_Menu->MouseMove(x, y);
  X = x;
  Y = y;
}

void TRO_Handle::KeyDown(uint16_t key) {
  Key = key >= 96 && key <= 105 ? static_cast<uint16_t>(key - 48) : key;
  if (RO_Menu)
    RO_Menu->KeyDown(Key);
}

} // namespace zu
