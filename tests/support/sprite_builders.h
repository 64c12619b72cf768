// Builders of role-sprite data in memory: sprite entries (palette, frame
// directory, LZSS frames), role palette files, and whole sprite packages of
// the three families (body sets with their shadows, worn parts, figures),
// named as the sprite bank looks them up. Used by tests, benchmarks, fuzz
// seeds and the sample-data generator.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "res/tmainrole.h"
#include "support/res_builders.h"

namespace zu {
struct ItemTable;
}

namespace zu::test {

struct SpriteFrame {
  int16_t x = 0, y = 0;
  uint16_t width = 0, height = 0;
  std::vector<uint8_t> indexes; // width x height palette indexes
};

// A sprite entry: N = frames.size() records (all eight directions, direction
// d owning records d x (N / 8) ...), the palette and the frames packed with
// literal-only LZSS.
std::string BuildSpriteEntry(const std::vector<uint16_t> &palette, const std::vector<SpriteFrame> &frames,
                             bool lzssHead = false);
// The same entry with each frame's indexes packed by `pack`.
std::string BuildSpriteEntryWith(const std::vector<uint16_t> &palette, const std::vector<SpriteFrame> &frames,
                                 const std::function<std::string(const std::vector<uint8_t> &)> &pack);
// A frame of w x h filled with one index.
SpriteFrame FlatFrame(int16_t x, int16_t y, uint16_t w, uint16_t h, uint8_t index);
// An entry of 8 x framesPerDirection frames of w x h; frame k of direction d
// is filled with index 1 + (d x framesPerDirection + k) mod 255. The palette
// maps index i to colour base + i (index 0 to 0).
std::string BuildUniformSpriteEntry(int32_t framesPerDirection, uint16_t w, uint16_t h, uint16_t base = 0x1000,
                                    int16_t x = 0, int16_t y = 0);

// One role palette record (3,079 bytes): a name and six variants; variant v
// maps index i to colour f(v, i).
std::string BuildRolePalette(const std::string &name, uint16_t (*colour)(int32_t variant, int32_t index));
// The default variant colours: 0x0800 x (v + 1) + i (index 0 to 0).
uint16_t DefaultVariantColour(int32_t variant, int32_t index);

// The sprite families, for building packages the bank can read.
enum class SpriteFamily { Body, Part, Figure };

struct SpritePackageSpec {
  SpriteFamily family = SpriteFamily::Figure;
  int32_t id = 0;               // body kind (Body, Part) or figure id (Figure)
  std::vector<int32_t> actions; // body actions, or figure actions 1..6
  std::string partCode;         // Part: the four-character part code
  int32_t framesPerDirection = 4;
  uint16_t width = 32, height = 48;
  int16_t x = -16, y = 0;
  uint16_t colourBase = 0x1000; // frame k of direction d: base + 1 + d x frames + k
};

// The entries of one set (a body set also gets its shadow variant).
std::vector<MrgEntry> SpriteEntries(const SpritePackageSpec &spec);
// A whole package holding the sets of every spec.
std::string BuildSpritePackage(const std::vector<SpritePackageSpec> &specs);
// The package path (below the data root) a spec's sets are read from:
// "role\\boy01.mrg" for body kind 1, "role\\NPC.mrg" for figures.
std::string SpritePackagePath(const SpritePackageSpec &spec);

// Writes a small set of role sprites below a data root (a folder ending in
// a separator): the three palette files the bank needs, body and part sets
// of body kinds 1 and 128 (actions 1, 2, 3 and 7, with shadows, and the
// part MA01 that the default look and every item whose look code begins
// with MA01 wear), the figure 10002 (walk, stand, act; eight frames), the
// ground shadow 65005 and the ground marks 66002..66004. False when a file
// could not be written.
bool WriteSampleRoleSprites(const std::string &dataRoot);

// A bank source serving packages and files from memory (paths compared
// without case). Missing packages are empty; "dat\\item3.dat" exists when
// item3Exists is set.
struct MemoryRoleData {
  std::map<std::string, std::string> packages; // path -> package bytes
  std::map<std::string, std::string> files;    // path -> file bytes
  const ItemTable *items = nullptr;
  bool item3Exists = true;
  std::vector<std::string> opened; // paths in the order the bank opened them
};
TRoleBankSource MemoryRoleSource(MemoryRoleData &data);
// The three palette files a bank needs to start, one record each.
void AddMandatoryPalettes(MemoryRoleData &data);

} // namespace zu::test
