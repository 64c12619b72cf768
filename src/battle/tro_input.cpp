// Input on the battle screen: presses, moves and releases go to the field;
// the arrow keys scroll the view; Ctrl over a skill-marked cell arms the
// continuous action.
#include "battle/battle_links.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "net/requests/zu_msgsender.h"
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

void TRO::OnDoubleClick(int32_t x, int32_t y) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  f.HandleFieldMouseMove(x, y);
  const int32_t slot = f.Players[0].MercenarySlot;
  if (slot < 0 || slot > 249)
    return;
  const Human &m = f.Npcs[slot];
  if (m.Present != 0 && m.Fallen == 0 && m.CellX == f.MouseCellX && m.CellY == f.MouseCellY)
    OpenBattleMercenary();
}

void TRO::OnKeyDown(uint16_t key, uint8_t ctrl) {
  if (!RO_Fight)
    return;
  TRO_Fight &f = *RO_Fight;
  // The hero battle's screen takes its command letters and Escape.
  if (f.WarKind == 19 && HeroScreenOpen()) {
    switch (key) {
    case 'A':
    case 'B':
    case 'D':
    case 'F':
    case 'G':
    case 'I':
    case 'O':
    case 'S':
    case 'W':
      HeroKey(key);
      return;
    case VK_ESCAPE:
      HeroCancelLearnMode();
      return;
    default:
      break;
    }
  }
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
    // A gun fires shot by shot: no continuous action.
    if (!f.HandWeaponIsGun() && f.Cell(f.MouseCellY, f.MouseCellX).SkillMark)
      f.RepeatArmed = 1;
    break;
  default:
    break;
  }
  // The menu handler flags Shift+A, the force-gathering key.
  if (ctrl == 1)
    SendBattleCommand(245, 1, 0);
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
  // Alt with a function key: a unique art (5500-5529) stored on that key that
  // fits the wielded weapon runs as the ultimate-art command at the end of
  // the next recount; the command needs the own role to know such an art.
  if (!RO_Fight || key < VK_F1 || key > VK_F12)
    return;
  TRO_Fight &f = *RO_Fight;
  if (f.GetHotkeySkill(key - VK_F1) != 0 && f.OwnKnowsSpecialArt())
    f.RunUltimateAfterRecount = 1;
}

void TRO::UseSkillHotkey(int32_t /*key*/, int32_t hotkey) {
  if (hotkey >= 1 && hotkey <= 3)
    UseSkillHotkey(VK_F1 + hotkey - 1);
}

void TRO::ChooseSkillByKey(int32_t key) {
  // The art at place key - F1 of the martial-arts window's list for the
  // wielded weapon becomes that list's art, and the special attack runs
  // with it once the server's answer has recounted the commands: the key
  // chooses and strikes in one press. An art the list already holds needs
  // no choice: asked again, the server answers with the art the slot has,
  // which reads as a failed switch ("武功切换失败"), so it strikes at once.
  if (!RO_Fight)
    return;
  const std::optional<int32_t> list = BattleWeaponArtList();
  if (!list)
    return;
  const uint16_t art = BattleListArt(*list, key - VK_F1);
  if (art == 0 || !zu_MsgSender)
    return;
  if (RoleEquippedArt(*list) == art) {
    RO_Fight->AutoRunSpecialAttack();
    return;
  }
  zu_MsgSender->SendSelectWugon(*list, art);
  RO_Fight->RunSpecialAfterRecount = 1;
}

} // namespace zu
