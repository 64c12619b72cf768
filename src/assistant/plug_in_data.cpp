/*
 * Holds the material names, index for index with kMaterialItems, and packs a move request field by
 * field before queueing it.
 */
#include "assistant/plug_in_data.h"

#include "net/net_settings.h"
#include "net/netcommon.h"
#include "net/zu_commute.h"

namespace zu {

const char *const kMaterialNames[4] = {"木材", "石头", "钢铁", "炭火"};

bool SendMoveToPlace(int32_t placeIndex, int32_t scene, int32_t x, int32_t y) {
  // The scene is written as a 16-bit word, so 65536 would wrap to 0.
  if (scene < 0 || scene > 65535 || x < 0 || y < 0 || placeIndex < 0)
    return false;
  TNetCommon_Write w;
  w.WriteCode(193);
  w.WriteByte(3);
  w.WriteByte(2);
  w.WriteDWord(NetSettings.moveRequestTag);
  w.WriteDWord(placeIndex);
  w.WriteWord(scene);
  w.WriteDWord(x);
  w.WriteDWord(y);
  if (!zu_Commute)
    return false;
  zu_Commute->QueueRequest(w.GetData());
  return true;
}

} // namespace zu
