// The altar scenes' layout presets and their file: defaults, a round trip
// through the data folder and the files that are refused whole.
#include <gtest/gtest.h>

#include "base/le.h"
#include "features/trade/tdul_altarpresets.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "support/process.h"
#include "text/charset.h"

namespace zu {
namespace {

// The name of a slot never saved, in the file's Big5.
std::string AltarClearingName() { return GbToBig5Text("清除总坛布置", true); }

// A slot nobody has saved answers with the clearing name and with objects of kind 0. The size
// 812970 is 9 altars of 10 slots: 90 names of 33 bytes make 2970, and 90 times 1500 objects of 6
// bytes make 810000.
TEST(AltarPresets, DefaultsNameEverySlotAsClearing) {
  TDul_AltarPresets p;
  EXPECT_EQ(p.Name(0, 0), AltarClearingName());
  EXPECT_EQ(p.Name(8, 9), AltarClearingName());
  EXPECT_EQ(p.Object(3, 4, 1499).Kind, 0);
  // Scenes 9606 to 9614 map onto altars 0 to 8, so callers must handle -1 for a scene outside that
  // range before using it as an index.
  EXPECT_EQ(TDul_AltarPresets::AltarOfScene(9606), 0);
  EXPECT_EQ(TDul_AltarPresets::AltarOfScene(9614), 8);
  EXPECT_EQ(TDul_AltarPresets::AltarOfScene(9605), -1);
  EXPECT_EQ(p.Serialize().size(), 812970u);
}

TEST(AltarPresets, TheFileRoundTripsThroughTheDataFolder) {
  const std::string saved = DataRoot;
  DataRoot = test::FreshTestFolder("altar_presets") + "/";
  {
    TDul_AltarPresets p;
    EXPECT_TRUE(p.Load()); // no file: the defaults
    p.SetName(2, 4, "破军一");
    p.SetName(1, 1, std::string(40, 'a')); // cut to 32 bytes
    p.Object(2, 4, 0) = {98, 120, 101};
    p.Object(2, 4, 1499) = {1, 0, 299};
    ASSERT_TRUE(p.Save());
  }
  // A second object does the reading, so the values checked below can only have come from the
  // file.
  TDul_AltarPresets q;
  ASSERT_TRUE(q.Load());
  EXPECT_EQ(q.Name(2, 4), "破军一");
  EXPECT_EQ(q.Name(1, 1), std::string(32, 'a'));
  EXPECT_EQ(q.Object(2, 4, 0), (TDul_AltarPresets::TPresetObject{98, 120, 101}));
  EXPECT_EQ(q.Object(2, 4, 1499), (TDul_AltarPresets::TPresetObject{1, 0, 299}));
  EXPECT_EQ(q.Name(0, 0), AltarClearingName());
  // A refused file leaves the defaults.
  ASSERT_TRUE(WriteWholeFile(DataRoot + "prlfile\\Altar.dat", "short"));
  EXPECT_FALSE(q.Load());
  EXPECT_EQ(q.Name(2, 4), AltarClearingName());
  DataRoot = saved;
}

TEST(AltarPresets, BadFilesAreRefusedWhole) {
  const std::string good = TDul_AltarPresets().Serialize();
  const std::size_t objects = TDul_AltarPresets::kNamesBytes;
  // Builds a good file with only entry 7 changed, 42 bytes into the objects: kind, x and y are
  // 16-bit little-endian values, 6 bytes an entry.
  const auto withObject = [&](int16_t kind, int16_t x, int16_t y) {
    std::string s = good;
    SetU16LE(&s[objects + 6 * 7], static_cast<uint16_t>(kind));
    SetU16LE(&s[objects + 6 * 7 + 2], static_cast<uint16_t>(x));
    SetU16LE(&s[objects + 6 * 7 + 4], static_cast<uint16_t>(y));
    return s;
  };
  std::string longName = good;
  // Byte 33 is the length byte of the second name, and a name holds at most 32 bytes.
  longName[33] = 33;
  const struct {
    const char *what;
    std::string bytes;
    bool accepted;
  } cases[] = {
      {"one byte short", good.substr(1), false},
      {"one byte more", good + "x", false},
      {"a name of 33 bytes", longName, false},
      {"kind 163", withObject(163, 1, 1), false},
      {"kind -1", withObject(-1, 1, 1), false},
      {"cell x 300", withObject(5, 300, 1), false},
      {"cell y -1", withObject(5, 1, -1), false},
      {"an empty entry's cell is not looked at", withObject(0, 999, -5), true},
      {"kind 162 at the grid's edge", withObject(162, 299, 0), true},
  };
  for (const auto &c : cases) {
    TDul_AltarPresets p;
    // The marker tells the outcomes apart: a refused Parse must leave it, while an accepted one
    // replaces it with the file's name. Load differs, since its refusal falls back to the
    // defaults.
    p.SetName(0, 0, "kept");
    std::string error;
    EXPECT_EQ(p.Parse(c.bytes, error), c.accepted) << c.what;
    EXPECT_EQ(p.Name(0, 0), c.accepted ? AltarClearingName() : "kept") << c.what;
  }
}

} // namespace
} // namespace zu
