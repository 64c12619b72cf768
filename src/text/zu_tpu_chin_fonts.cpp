// The font files: loading, unmasking and switching the glyph set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "base/error_log.h"
#include "base/errors.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "text/text_hooks.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"

namespace zu {

uint16_t FontSet = 0;
std::vector<uint8_t> SmallGlyphFont;
std::vector<uint8_t> LargeGlyphFont;

namespace {

// True when a stretch of the stored bytes is one value throughout: a file
// zeroed, or cut before it (the missing bytes read as the mask), holds no
// glyphs there.
bool Uniform(std::string_view bytes, std::size_t from, std::size_t to) {
  const auto at = [&](std::size_t i) { return i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : kGlyphFontMask; };
  for (std::size_t i = from + 1; i < to; ++i)
    if (at(i) != at(from))
      return false;
  return true;
}

// The half-width table and the double-byte glyphs both hold ink somewhere.
bool HasGlyphData(std::string_view bytes, std::size_t size) {
  const std::size_t half = size == kLargeFontBytes ? kLargeFullOffset : kSmallFullOffset;
  return !Uniform(bytes, 0, half) && !Uniform(bytes, half, size);
}

// The file's first `size` bytes go straight into the image, a short file's
// missing bytes read as the mask, and are unmasked in place: the 1.4 MB of
// a glyph set are written once at start, not read into a file buffer first
// and copied over a cleared image.
std::vector<uint8_t> ReadFontFile(const std::string &path, std::size_t size, bool shortAllowed) {
  const int fd = ::open(ResolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0)
      ::close(fd);
    throw EInOutError("cannot read font file " + path);
  }
  std::vector<uint8_t> image(size);
  std::size_t stored = 0;
  bool failed = false;
  while (stored < size) {
    const ssize_t n = ::read(fd, image.data() + stored, size - stored);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      failed = n < 0;
      break;
    }
    stored += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed)
    throw EInOutError("cannot read font file " + path);
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(stored), image.end(), kGlyphFontMask);
  const std::string_view bytes(reinterpret_cast<const char *>(image.data()), image.size());
  if (stored >= size || shortAllowed) {
    if (!HasGlyphData(bytes, size))
      throw EInOutError("font file " + path + " holds no glyphs");
  }
  if (stored < size && !shortAllowed)
    throw EInOutError("font file " + path + " is shorter than " + std::to_string(size) + " bytes");
  MaskGlyphFont(image);
  return image;
}

struct GlyphImages {
  std::vector<uint8_t> small, large;
};

GlyphImages ReadGlyphSet(const std::string &dataRoot, uint16_t set) {
  GlyphImages images;
  images.large = ReadFontFile(dataRoot + GlyphFontFileName(set, true), kLargeFontBytes, false);
  images.small = ReadFontFile(dataRoot + GlyphFontFileName(set, false), kSmallFontBytes, set != 1);
  return images;
}

} // namespace

std::string GlyphFontFileName(uint16_t set, bool large) {
  std::string name = large ? "font\\tatpc2" : "font\\tatpc1";
  return name + (set == 1 ? ".twn" : ".jpc");
}

std::string GlyphFontProblem(const std::string &dataRoot, uint16_t set) {
  struct File {
    bool large;
    std::size_t size;
    bool shortAllowed;
  };
  // A missing or short file is named before a damaged one: those are the
  // start-up's own checks, the glyph test comes after them.
  const File files[] = {File{true, kLargeFontBytes, false}, File{false, kSmallFontBytes, set != 1}};
  std::string bytes[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string name = GlyphFontFileName(set, files[i].large);
    if (!ReadWholeFile(dataRoot + name, bytes[i]))
      return "找不到字体文件 " + name + "，游戏无法启动！";
    if (bytes[i].size() < files[i].size && !files[i].shortAllowed)
      return "字体文件 " + name + " 不完整，游戏无法启动！";
  }
  for (std::size_t i = 0; i < 2; ++i)
    if (!HasGlyphData(bytes[i], files[i].size))
      return "字体文件 " + GlyphFontFileName(set, files[i].large) + " 已损坏，游戏无法启动！";
  return {};
}

std::vector<uint8_t> GlyphFontImage(std::string_view fileBytes, std::size_t size, bool shortAllowed) {
  if (fileBytes.size() < size && !shortAllowed)
    throw EInOutError("font file shorter than " + std::to_string(size) + " bytes");
  std::vector<uint8_t> image(size, kGlyphFontMask);
  std::copy_n(fileBytes.begin(), std::min(fileBytes.size(), size), image.begin());
  MaskGlyphFont(image);
  return image;
}

void MaskGlyphFont(std::vector<uint8_t> &bytes) {
  for (uint8_t &b : bytes)
    b ^= kGlyphFontMask;
}

void LoadFontFilesFrom(const std::string &dataRoot) {
  GlyphImages images = ReadGlyphSet(dataRoot, FontSet);
  SmallGlyphFont = std::move(images.small);
  LargeGlyphFont = std::move(images.large);
}

void LoadFontFiles() { LoadFontFilesFrom(DataRoot); }

bool SwitchFontSet(uint16_t mode) {
  uint16_t set = mode == 1 ? 1 : 0;
  GlyphImages images;
  try {
    images = ReadGlyphSet(DataRoot, set);
  } catch (const Exception &e) {
    // With no set loaded yet (the start-up) there is nothing to keep: the
    // client cannot show text, and the error stops it.
    if (SmallGlyphFont.empty() || LargeGlyphFont.empty())
      throw;
    // Keep what is shown consistent with what is loaded.
    TextMode = FontSet;
    LogError(std::string("SwitchFontSet(") + std::to_string(mode) + "): " + e.what() +
             "; the glyph set in use is kept");
    return false;
  }
  FontSet = set;
  SmallGlyphFont = std::move(images.small);
  LargeGlyphFont = std::move(images.large);
  if (SaveTextModeHook())
    SaveTextModeHook()(set);
  return true;
}

void InitializeFonts() {
  FontSet = IsSimplifiedText(false) ? 0 : 1;
  LoadFontFiles();
}

void FreeFontFiles() {
  SmallGlyphFont = {};
  LargeGlyphFont = {};
}

} // namespace zu
