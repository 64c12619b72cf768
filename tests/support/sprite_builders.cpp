/*
 * Makes sprite entries, palettes and packages with predictable colours, either for a role source
 * held in memory or for a sample folder on disk. A SpritePackageSpec becomes one uniform entry
 * repeated under the names of its actions, and the entries of several specs are merged into one
 * package. Entry and package names come from Tmainrole's own functions, so they follow the names
 * the program uses. MemoryRoleSource answers from the test's data, while WriteSampleRoleSprites
 * writes files.
 */
#include "support/sprite_builders.h"

#include <algorithm>

#include "base/le.h"
#include "res/zu_file.h"
#include "shell/startup/game_hooks.h"

namespace zu::test {

namespace {
// Folds only ASCII letters and leaves other bytes alone, so the result doesn't depend on the
// locale. Both sides of a path comparison go through it.
std::string Lower(std::string s) {
  for (char &c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}
} // namespace

std::string BuildSpriteEntry(const std::vector<uint16_t> &palette, const std::vector<SpriteFrame> &frames,
                             bool lzssHead) {
  return BuildSpriteEntryWith(palette, frames, [lzssHead](const std::vector<uint8_t> &indexes) {
    return LzssEncodeLiterals(std::string(indexes.begin(), indexes.end()), lzssHead);
  });
}

std::string BuildSpriteEntryWith(const std::vector<uint16_t> &palette, const std::vector<SpriteFrame> &frames,
                                 const std::function<std::string(const std::vector<uint8_t> &)> &pack) {
  std::string out;
  PutI32LE(out, static_cast<int32_t>(frames.size()));
  // The table has 256 colours whatever the palette's size: missing ones are 0 and further ones are
  // dropped.
  for (int i = 0; i < 256; ++i)
    PutU16LE(out, i < static_cast<int>(palette.size()) ? palette[static_cast<size_t>(i)] : 0);
  std::string data;
  std::string directory;
  for (const SpriteFrame &f : frames) {
    data += pack(f.indexes);
    // A negative position is kept as its two's complement: -16 is written as 0xFFF0.
    PutU16LE(directory, static_cast<uint16_t>(f.x));
    PutU16LE(directory, static_cast<uint16_t>(f.y));
    PutU16LE(directory, f.width);
    PutU16LE(directory, f.height);
    // This is where the frame's packed data ends, counted from the start of the data, not its own
    // length. Frames packed to 18 and 10 bytes get 18 and 28, so the data must be appended before
    // this line.
    PutI32LE(directory, static_cast<int32_t>(data.size()));
  }
  return out + directory + data;
}

SpriteFrame FlatFrame(int16_t x, int16_t y, uint16_t w, uint16_t h, uint8_t index) {
  return SpriteFrame{x, y, w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, index)};
}

// Fills each frame with a single palette index, so the colour seen tells which direction and frame
// was drawn.
std::string BuildUniformSpriteEntry(int32_t framesPerDirection, uint16_t w, uint16_t h, uint16_t base, int16_t x,
                                    int16_t y) {
  std::vector<uint16_t> palette(256);
  for (int i = 1; i < 256; ++i)
    palette[i] = static_cast<uint16_t>(base + i);
  std::vector<SpriteFrame> frames;
  for (int32_t d = 0; d < 8; ++d)
    for (int32_t k = 0; k < framesPerDirection; ++k)
      frames.push_back(FlatFrame(x, y, w, h, static_cast<uint8_t>(1 + (d * framesPerDirection + k) % 255)));
  return BuildSpriteEntry(palette, frames);
}

uint16_t DefaultVariantColour(int32_t variant, int32_t index) {
  // Variants lie 0x0800 apart and indexes reach only 255, so no two variants share a colour except
  // at index 0. Variant 1 with index 5 gives 0x1005.
  return index == 0 ? 0 : static_cast<uint16_t>(0x0800 * (variant + 1) + index);
}

// The result is always 3079 bytes: a length byte, six name bytes and six variants of 256 two-byte
// colours. Longer names are cut and shorter ones padded with zeros.
std::string BuildRolePalette(const std::string &name, uint16_t (*colour)(int32_t variant, int32_t index)) {
  std::string out;
  PutU8(out, static_cast<uint8_t>(std::min<size_t>(name.size(), 6)));
  std::string n = name.substr(0, 6);
  n.resize(6, '\0');
  out += n;
  for (int v = 0; v < 6; ++v)
    for (int i = 0; i < 256; ++i)
      PutU16LE(out, colour(v, i));
  return out;
}

std::vector<MrgEntry> SpriteEntries(const SpritePackageSpec &spec) {
  std::vector<MrgEntry> entries;
  const std::string entry =
      BuildUniformSpriteEntry(spec.framesPerDirection, spec.width, spec.height, spec.colourBase, spec.x, spec.y);
  for (int32_t action : spec.actions) {
    switch (spec.family) {
    case SpriteFamily::Body:
      // A body action needs two entries, one for each value of the name's flag, so four actions
      // give eight entries. Both carry the same picture.
      entries.push_back({Tmainrole::BodyEntryName(spec.id, action, false), entry});
      entries.push_back({Tmainrole::BodyEntryName(spec.id, action, true), entry});
      break;
    case SpriteFamily::Part:
      entries.push_back({Tmainrole::PartEntryName(spec.id, spec.partCode, action), entry});
      break;
    case SpriteFamily::Figure:
      entries.push_back({Tmainrole::FigureEntryName(spec.id, action), entry});
      break;
    }
  }
  return entries;
}

std::string BuildSpritePackage(const std::vector<SpritePackageSpec> &specs) {
  std::vector<MrgEntry> all;
  for (const SpritePackageSpec &s : specs)
    for (MrgEntry &e : SpriteEntries(s))
      all.push_back(std::move(e));
  return BuildMrgPackage(std::move(all));
}

// Parts share the package of the body with the same id, while figures of every id go into one
// common package.
std::string SpritePackagePath(const SpritePackageSpec &spec) {
  if (spec.family == SpriteFamily::Figure)
    return "role\\NPC.mrg";
  return Tmainrole::BodyPackagePath(spec.id);
}

// The callbacks hold a reference to the data, which must outlive the returned source. They look
// things up at each call, so later changes to the data are seen.
TRoleBankSource MemoryRoleSource(MemoryRoleData &data) {
  TRoleBankSource s;
  s.openPackage = [&data](const std::string &path) {
    // Noted before the lookup, so requests for packages that don't exist are recorded as well.
    data.opened.push_back(path);
    for (const auto &[p, bytes] : data.packages)
      if (Lower(p) == Lower(path))
        return Tzu_MrgFile::FromBytes(bytes, path);
    // An unknown path gives a valid package without entries rather than an error.
    return Tzu_MrgFile::FromBytes(BuildMrgPackage({}), path);
  };
  s.readFile = [&data](const std::string &path) -> std::optional<std::string> {
    for (const auto &[p, bytes] : data.files)
      if (Lower(p) == Lower(path))
        return bytes;
    return std::nullopt;
  };
  s.fileExists = [&data](const std::string &path) {
    // This path is answered by the flag alone, whatever the file list holds.
    if (Lower(path) == "dat\\item3.dat")
      return data.item3Exists;
    for (const auto &[p, bytes] : data.files)
      if (Lower(p) == Lower(path))
        return true;
    return false;
  };
  s.itemLooks = [&data] { return ItemLooksOf(data.items); };
  return s;
}

void AddMandatoryPalettes(MemoryRoleData &data) {
  // Replaces what already stands under these keys, so a test with palettes of its own must set
  // them after this call.
  data.files["role\\girl.pal"] = BuildRolePalette("G1", DefaultVariantColour);
  data.files["role\\boy01.pal"] = BuildRolePalette("M1", DefaultVariantColour);
  data.files["role\\boy02.pal"] = BuildRolePalette("M2", DefaultVariantColour);
}

// The root is joined to the names as it is, so it must end with a separator.
bool WriteSampleRoleSprites(const std::string &dataRoot) {
  const auto path = [&](std::string rel) {
    std::replace(rel.begin(), rel.end(), '\\', '/');
    return dataRoot + rel;
  };
  const std::vector<int32_t> actions = {1, 2, 3, 7};
  bool ok = true;
  // Results are gathered with &=, so a failed write doesn't keep the remaining files from being
  // tried.
  ok &= WriteFileBytes(path("role\\girl.pal"), BuildRolePalette("G1MA01", DefaultVariantColour));
  ok &= WriteFileBytes(path("role\\boy01.pal"), BuildRolePalette("M1MA01", DefaultVariantColour));
  ok &= WriteFileBytes(path("role\\boy02.pal"), BuildRolePalette("M2MA01", DefaultVariantColour));
  for (int32_t kind : {1, 128}) {
    // Eight frames a direction, as the characters on the map cycle them.
    const SpritePackageSpec body{SpriteFamily::Body, kind, actions, "", 8, 32, 48, -16, 0, 0x1000};
    const SpritePackageSpec part{SpriteFamily::Part, kind, actions, "MA01", 8, 32, 24, -16, 0, 0x2000};
    // Body and part go in together because they share a path and a second write would replace the
    // first. Their colour bases differ, so the two can be told apart.
    ok &= WriteFileBytes(path(SpritePackagePath(body)), BuildSpritePackage({body, part}));
  }
  std::vector<SpritePackageSpec> figures = {
      {SpriteFamily::Figure, 10002, {1, 2, 3}, "", 8, 40, 56, -20, 0, 0x3000},
      {SpriteFamily::Figure, 65005, {4}, "", 1, 40, 20, -20, 0, 0x0840},
  };
  for (int32_t id = 66002; id <= 66004; ++id)
    figures.push_back({SpriteFamily::Figure, id, {4}, "", 1, 40, 20, -20, 0, 0x07E0});
  // All figures are collected before this single write for the same reason: they live in one file.
  ok &= WriteFileBytes(path("role\\NPC.mrg"), BuildSpritePackage(figures));
  return ok;
}

} // namespace zu::test
