// The small data tables on arbitrary bytes. The first byte picks the file:
// 0 the effect table (each record's four attribute lists are parsed from
// their texts), 1 the daily-login rewards, 2 the assistant's move-map
// places, 3 the verification codes, 5 the NPC table (the rest read as both
// NPC files, then merged), anything else the scrambled word list; the rest
// is the file. What is read is then looked up the way the client
// looks it up.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/tables/dgl_dirtyword.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_npctable.h"
#include "features/growth/zu_passcodes.h"
#include "own_data_folder.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  const std::string file(reinterpret_cast<const char *>(data + 1), size - 1);
  switch (data[0]) {
  case 0: {
    TEffectTBManager effects;
    effects.LoadFrom(file);
    for (int i = 0; i < effects.Count() && i < 64; ++i) {
      const EffectRecord &r = effects.At(i);
      if (effects.FindEffect(r.effectId()) == nullptr)
        __builtin_trap(); // every record read is found by its id
      for (int list = 1; list <= 4; ++list) {
        (void)r.listText(list);
        for (int k = 0; k < r.pairCount(list) && k < 8; ++k)
          (void)r.pairValue(list, k);
      }
    }
    break;
  }
  case 1: {
    TDayLoginItemTBManager days;
    days.LoadFrom(file);
    // The last day may be any number the file holds, the largest too.
    for (int day = 0; day < 400 && day - 1 <= days.MaxDay(); ++day)
      (void)days.FindDay(day);
    break;
  }
  case 2: {
    TPlugIn_Common places;
    places.LoadFrom(file);
    for (int i = 0; i < places.Count(); ++i)
      (void)places.At(i).mapName();
    break;
  }
  case 3:
    LoadPassCodesFrom(file);
    for (uint16_t number : {0x0000, 0x0101, 0x0164, 0x6464, 0x6465, 0x3232, 0xFFFF})
      (void)PassCodeOf(number);
    break;
  case 5: {
    LoadNpcTableFrom(1, file);
    LoadNpcTableFrom(2, file);
    MergeNpcTables();
    BuildNpcIndex();
    // What the load keeps stays sorted by id, so the search finds it.
    for (int i = 1; i <= zu_NpcTable->count; ++i) {
      int index = 0;
      if (!FindNpcIndex(zu_NpcTable->records[static_cast<std::size_t>(i)].id(), index) || index != i)
        __builtin_trap();
      (void)NpcRecordSourceText(i);
    }
    break;
  }
  default: {
    TDGL_DirtyWord words;
    words.LoadFromBytes(file);
    (void)words.Contains(std::string_view(file).substr(0, 64));
    break;
  }
  }
  return 0;
}
