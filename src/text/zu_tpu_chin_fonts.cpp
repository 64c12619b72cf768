// The font files: loading, unmasking and switching the glyph set.
#include <utility>

#include "base/errors.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "shell/tfilelog.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"

namespace zu {

uint16_t FontSet = 0;
std::vector<uint8_t> SmallGlyphFont;
std::vector<uint8_t> LargeGlyphFont;

namespace {

// Reads one font file into an image of `size` bytes and unmasks it. A file
// shorter than `size` is refused unless `shortAllowed`, in which case the
// missing glyphs stay blank (0 after unmasking).
std::vector<uint8_t> ReadFontFile(const std::string &path, std::size_t size, bool shortAllowed) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes))
    throw EInOutError("cannot read font file " + path);
  if (bytes.size() < size && !shortAllowed)
    throw EInOutError("font file " + path + " is shorter than " + std::to_string(size) + " bytes");
  std::vector<uint8_t> image(size, kGlyphFontMask);
  std::copy_n(bytes.begin(), std::min(bytes.size(), size), image.begin());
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
    // Keep what is shown consistent with what is loaded.
    TextMode = FontSet;
    WriteErrorLog(std::string("SwitchFontSet(") + std::to_string(mode) + "): " + e.what() +
                  "; the glyph set in use is kept");
    return false;
  }
  FontSet = set;
  SmallGlyphFont = std::move(images.small);
  LargeGlyphFont = std::move(images.large);
  SaveChineseType(set);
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
