/*
 * Decides whether a timed item counts as activated, from a use value read out of its entry; a
 * listed id passes at exactly 1000.
 */
#include "items/tzu_itemform.h"

#include "hud/tzu_noteform.h"

namespace zu {

bool RefuseActivatedItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  int32_t useValue;
  switch (itemId) {
  case 11178:
  case 12179:
  case 13103:
  case 14093:
  case 15117:
  case 18118:
  case 23053:
  case 24045:
  case 24086:
    // Value 3 with extra 232 gives 3 * 256 + 232 = 1000.
    useValue = (value & 3) * 256 + extra; // a 10-bit number
    break;
  case 26098:
  case 26099:
    useValue = value;
    break;
  default:
    return false;
  }
  if (useValue == 1000)
    return false;
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine("该物品已启用，无法执行此动作", 0);
  return true;
}

} // namespace zu
