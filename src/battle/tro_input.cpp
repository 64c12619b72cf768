// Input on the battle screen: presses, moves and releases go to the field;
// the arrow keys scroll the view; Ctrl over a skill-marked cell arms the
// continuous action.
#include "battle/tro.h"
#include "platform/input.h"

namespace zu {

void TRO::OnMouseDown(int32_t button, int32_t x, int32_t y) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (f.RunSpecialAfterRecount == 0 && f.RunUltimateAfterRecount == 0)
    f.HandleFieldClick(x, y, button);
}

void TRO::OnMouseMove(int32_t x, int32_t y) {
  if (RO_Fight)
    RO_Fight->HandleFieldMouseMove(x, y);
}

void TRO::OnMouseUp(int32_t button, int32_t x, int32_t y) {
  (void)button;
  (void)x;
  (void)y;
  if (RO_Fight)
    RO_Fight->HandleFieldMouseUp();
}

void TRO::OnKeyDown(uint16_t key, uint8_t ctrl) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  switch (key) {
  case VK_LEFT:
    f.ScrollLeft = 1;
    break;
  case VK_RIGHT:
    f.ScrollRight = 1;
    break;
  case VK_UP:
    f.ScrollUp = 1;
    break;
  case VK_DOWN:
    f.ScrollDown = 1;
    break;
  case VK_CONTROL:
    // TODO(TRO_Fight.HandWeaponIsGun): not with a gun in hand.
    if (f.Cell(f.MouseCellY, f.MouseCellX).SkillMark)
      f.RepeatArmed = 1;
    break;
  default:
    // TODO(TRO.OnKeyDown): which key gathers force; it sends request 245
    // with selector 1.
    break;
  }
  (void)ctrl;
}

void TRO::OnKeyUp(uint16_t key) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  if (key == VK_LEFT)
    f.ScrollLeft = 0;
  else if (key == VK_RIGHT)
    f.ScrollRight = 0;
  else if (key == VK_UP)
    f.ScrollUp = 0;
  else if (key == VK_DOWN)
    f.ScrollDown = 0;
}

void TRO::UseSkillHotkey(int32_t key) {
  // TODO(TRO_Fight.GetHotkeySkill, TRO_Fight.WeaponSetIndex,
  // TRO_Fight.OwnKnowsSpecialArt): the art on the hotkey is run after the
  // next recount.
  (void)key;
}

void TRO::ChooseSkillByKey(int32_t key) {
  // TODO(TRO_Fight.GetHotkeySkill): the art on the hotkey becomes the
  // special attack's art.
  (void)key;
}

} // namespace zu
