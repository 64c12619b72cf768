// The sample pictures of the mini-game benchmarks, written once into a
// temporary folder of the run's own (removed at exit); the data root and an 800 x 600 scene
// picture point the games at them, and the clock starts at a fixed time.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>

#include "base/clock.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

namespace bench_support {

using PictureWriter = bool (*)(const std::string &folder, std::string &error);

inline void GamePicturesFolder(const char *name, std::initializer_list<PictureWriter> writers) {
  static bool made = false;
  if (made)
    return;
  made = true;
  static const std::string dir =
      (std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(getpid()))).string();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  });
  std::filesystem::create_directories(dir + "/pic");
  std::string error;
  for (PictureWriter write : writers)
    write(dir, error);
  zu::DataRoot = dir + "/";
  zu::ScenePicture = std::make_unique<zu::Tzu_PlainPic>();
  zu::ScenePicture->SetSize(800, 600);
  zu::zu_NowTime = 100000;
}

} // namespace bench_support
