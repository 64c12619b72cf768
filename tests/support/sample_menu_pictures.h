// The sample folder made afresh for one test and its menu pictures read back
// through the client's own picture database, so a check sees what a window
// draws (a sheet of the same name written twice reads as the first). The data
// root comes back when the guard goes.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "support/process.h"

namespace zu::test {

class SampleMenuPictures {
public:
  explicit SampleMenuPictures(const std::string &folder) : saved_(DataRoot) {
    const std::string dir = FreshTestFolder(folder);
    if (MakeSampleData(dir + "/client") != 0)
      return;
    FlushPathCache();
    DataRoot = dir + "/client/";
    PicturePoolPixels = 8 << 20;
    db_ = std::make_unique<Tzu_CachePicDB>(DataRoot + "pic\\menu.mrg");
  }
  ~SampleMenuPictures() {
    db_.reset();
    DataRoot = saved_;
  }
  SampleMenuPictures(const SampleMenuPictures &) = delete;
  SampleMenuPictures &operator=(const SampleMenuPictures &) = delete;

  // Null when the sample folder could not be made.
  Tzu_CachePicDB *Db() const { return db_.get(); }

private:
  std::string saved_;
  std::unique_ptr<Tzu_CachePicDB> db_;
};

} // namespace zu::test
