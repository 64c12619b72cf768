// The building-object files of the home and headquarters layers on arbitrary
// bytes: the first byte splits the input into a picture table and a kind
// catalogue, both are read, and every kind of an accepted catalogue is read
// for the home and the headquarters rules.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/homes/building_objects.h"
#include "own_data_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1)
    return 0;
  const std::size_t split = (static_cast<std::size_t>(data[0]) * (size - 1)) / 255;
  const std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
  zu::TPkbTables t;
  std::string error;
  t.LoadObjectTable(rest.substr(0, split), true, error);
  for (uint32_t id = 0; id < 65536; id += 257)
    (void)t.ObjectOf(static_cast<uint16_t>(id));
  if (t.LoadCatalogue(rest.substr(split), error)) {
    zu::TPkbKindEntry e;
    for (int32_t kind = -1; kind <= t.KindCount(); ++kind) {
      t.ReadKindEntry(kind, true, e);
      t.ReadKindEntry(kind, false, e);
    }
  }
  return 0;
}
