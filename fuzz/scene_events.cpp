// The map event files on arbitrary bytes. The first byte picks the file:
// 0 a script body (events, conditions, effects), 1 a text entry (sizes,
// index, packed scrambled texts), anything else a trigger-object body; the
// rest is the file. Texts that are taken are looked up by id; objects that
// are taken are sorted into the NPC and hunter lists and hit-tested.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "own_data_folder.h"
#include "scene/tdul_eventpack.h"
#include "scene/tdul_objarray.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static bool ready = [] {
    zu_NowTime = 100000;
    Dul_objArray = std::make_unique<TDul_objArray>();
    // The event pack frees the condition checker it made: it goes before
    // the statics, whose order at exit is not set.
    std::atexit([] { Dul_objArray.reset(); });
    return true;
  }();
  (void)ready;
  if (size < 1 || size > (1u << 20))
    return 0;
  const std::vector<uint8_t> file(data + 1, data + size);
  TDul_EventPack &events = *Dul_Event;
  switch (data[0]) {
  case 0:
    events.ReadScript(file);
    break;
  case 1:
    if (TDul_EventPack::ReadTexts(file, events.TextIndex, events.TextData)) {
      for (const RDul_TextEntry &e : events.TextIndex)
        (void)events.GetText(static_cast<int32_t>(e.textId));
      (void)events.GetText(-1);
    }
    events.TextIndex.clear();
    events.TextData.clear();
    break;
  default:
    if (Dul_objArray->ReadObjects(file)) {
      events.BuildObjectLists();
      std::vector<int32_t> hit;
      for (int32_t k = 0; k < Dul_objArray->Count && k < 8; ++k) {
        const TDul_Object &o = Dul_objArray->Item(k);
        hit.clear();
        // The square reaches one past the object, short of the int limit.
        const auto past = [](int32_t v) { return v == std::numeric_limits<int32_t>::max() ? v : v + 1; };
        (void)events.FindObjectsAt(o.X, o.Y, past(o.X), past(o.Y), hit);
      }
    }
    break;
  }
  return 0;
}
