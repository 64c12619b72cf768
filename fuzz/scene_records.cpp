// The 20-pixel scenes' data on arbitrary bytes. The first byte picks the
// file: odd, the overlay data file (its records looked up again by id);
// even, a scene record, stored in the oldest scene package under the name
// "0001", loaded by its number, then asked for blocked cells, free places
// and areas, and drawn at a view the input picks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "own_data_folder.h"
#include "platform/system.h"
#include "res/tgroundhandle.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tqi_scenehandle.h"
#include "shell/startup/install_world_tables.h"
#include "support/res_builders.h"
#include "world/map/tflashpicmanager.h"
#include "world/people/zu_man.h"

using namespace zu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // Built once: the loader's grids and areas are large, and a record that
  // is refused changes nothing in them.
  static bool ready = [] {
    // The world reaches the scene through the links the client installs.
    InstallWorldTables();
    SetManualTickCount(100000);
    InitFramePictures();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->OwnMan = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    QI_SceneHandle =
        std::make_unique<TQI_SceneHandle>(std::vector<std::unique_ptr<Tzu_MrgFile>>(TQI_SceneHandle::kDataPackages),
                                          std::make_unique<TGroundHandle>(std::vector<std::unique_ptr<Tzu_MrgFile>>{}));
    return true;
  }();
  (void)ready;
  static TFlashPicManager overlays;
  if (size < 1 || size > (1u << 20))
    return 0;
  const std::string file(reinterpret_cast<const char *>(data + 1), size - 1);
  if (data[0] & 1) {
    overlays.LoadFromBytes(file);
    // Each look-up opens the package the record names: a few are enough.
    for (size_t k = 0; k < overlays.Records.size() && k < 4; ++k)
      (void)overlays.LoadPictureOverlay(overlays.Records[k].Id);
    return 0;
  }
  TQI_SceneHandle &s = *QI_SceneHandle;
  s.DataPackages[0] = Tzu_MrgFile::FromBytes(test::BuildMrgPackage({{"0001", file}}));
  s.CurrentName.clear();
  if (!s.LoadScene("1"))
    return 0;
  for (int32_t k = -1; k <= 1; ++k)
    (void)s.IsCellBlocked(k * s.Rows, k * s.Columns + 1);
  (void)s.IsCellBlocked(s.Rows, s.Columns);
  int32_t x = data[0] * 4, y = data[0] * 2;
  s.FindFreePosition(x, y);
  (void)s.NearestArea(x, y);
  const int32_t view = (data[0] >> 1) * 40 - 400;
  TPTarray list(5);
  int32_t count = 0;
  s.DrawGroundAndListElements(view, view, count, list);
  s.DrawTopElements(view, view);
  return 0;
}
