#include "battle/engine/tro_timers.h"

#include <cmath>
#include <utility>

#include "base/datetime.h"
#include "base/errors.h"
#include "net/nettext.h"
#include "platform/files.h"
#include "res/package_check.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"

namespace zu {

void TJumpTimeText::Clear() {
  Active = 0;
  Kind = 0;
  Seconds = 0;
  Clock.Restart();
}

void TJumpTimeText::Arm(uint8_t kind, int32_t seconds) {
  Active = 1;
  Kind = kind;
  Seconds = seconds;
  Clock.Restart();
}

void TJumpTimeText::NoticeText(std::string &text) const {
  const std::string time = DurationMsToShortText(int64_t{Seconds} * 1000, false);
  if (Kind == 1)
    text = "模拟比武再过 " + time + " 即将结束";
}

bool TJumpTimeText::Shows() const { return Seconds > 0 && Kind != 0 && Active == 1 && Clock.ElapsedMs() <= 1000; }

bool TJumpTimeText::IsShowing() {
  if (Seconds <= 0 || Kind == 0 || Active != 1)
    return false;
  if (Clock.ElapsedMs() <= 1000)
    return true;
  Clear();
  return false;
}

const char *const TJImage::kPackages[7] = {
    "FightPic\\FightPic.mrg",  "FightPic\\FightPic2.mrg", "FightPic\\FightPic3.mrg", "FightPic\\FightPic4.mrg",
    "FightPic\\FightPic5.mrg", "FightPic\\FightPic6.mrg", "FightPic\\FightPic7.mrg"};

namespace {

// The entry's package when it holds the name (a package that is not there
// is not opened: opening would create it).
std::unique_ptr<Tzu_MrgFile> PackageHolding(const std::string &path, const std::string &name, int32_t &entry) {
  if (!FileExists(DataRoot + path))
    return nullptr;
  // A damaged package is named in the error log and its picture left out;
  // it must not stop whatever was being set up around the picture.
  auto package = OpenPackageOrLog(DataRoot + path, "picture " + name);
  entry = package->IndexOf(name);
  return entry >= 0 ? std::move(package) : nullptr;
}

std::shared_ptr<Tzu_Mem8bit> LoadEntry(Tzu_MrgFile &package, int32_t entry) {
  package.Seek(entry, 0);
  auto picture = std::make_shared<Tzu_Mem8bit>();
  return picture->LoadFromMrg(package, entry) ? picture : nullptr;
}

} // namespace

std::shared_ptr<Tzu_Mem8bit> LoadMrgPicture8(const std::string &package, const std::string &name) {
  int32_t entry = -1;
  auto file = PackageHolding(package, name, entry);
  return file ? LoadEntry(*file, entry) : nullptr;
}

TJImage::TJImage(const std::string &name) {
  for (const char *path : kPackages) {
    int32_t entry = -1;
    if (auto package = PackageHolding(path, name, entry)) {
      Picture = LoadEntry(*package, entry);
      return;
    }
  }
}

} // namespace zu
