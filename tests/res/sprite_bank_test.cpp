/*
 * Exercises a sprite bank: tint tables, palette records, item look codes, opened packages,
 * drawing, and damaged packages. The memory-backed tests fill a MemoryRoleData first and then
 * construct a Tmainrole, because the constructor does the loading; the assertions read the bank's
 * public fields afterwards. The drawing test writes sample files to a temporary folder and
 * redirects the global DataRoot to it, while the damage test calls the package opener directly.
 * Message box hooks must be installed before the bank is constructed and are cleared once it is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "base/errors.h"
#include "data/tables/zu_itemtable.h"
#include "platform/msgbox.h"
#include "res/tmainrole.h"
#include "res/tselmem8bit.h"
#include "res/zu_file.h"
#include "support/data_root.h"
#include "support/error_log_capture.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// Ignores both arguments, so any entry of a palette built with it reads 7, whatever variant and
// index are looked up.
uint16_t Flat7(int32_t, int32_t) { return 7; }

} // namespace

TEST(SpriteBank, TintTables) {
  // Must run before the case list is built, since its last row reads TintTable(6) for its expected
  // value.
  InitTintTables();
  struct Case {
    int32_t code;
    uint16_t colour, tinted;
  } cases[] = {
      {7, 0xFFFF, 0xFFFF},
      {21, 0xFFFF, static_cast<uint16_t>(31 << 11 | 27 << 5 | 26)},
      {1, 0xF800, 0x5000},
      {1, 0x07E0, 0x5000},
      {1, 0x001F, 0x5000},
      {7, 0xF800, 0x52AA},
      {7, 0x001F, 0x52AA},
      {9, 0x07E0, 0x51C0},
      {28, 0x1234, TintTable(6)[0x1234]},
  };
  // Codes 1, 7 and 9 bring a full single channel down to a third: red 31 gives 10. Code 1 puts
  // that in red alone, 10 << 11 = 0x5000, whichever channel was lit. Code 7 spreads it as grey, 10
  // << 11 | 21 << 5 | 10 = 0x52AA.
  for (const Case &c : cases)
    EXPECT_EQ(TintTable(c.code)[c.colour], c.tinted) << c.code << " " << std::hex << c.colour;
  // Black stays black under each code from 1 to 40. Codes 10 to 20 and 29 to 40 still have a
  // table, but white and the sample colour map to 0 there; codes outside the range give a null
  // pointer instead.
  for (int32_t code = 1; code <= 40; ++code) {
    EXPECT_EQ(TintTable(code)[0], 0) << code;
    const bool empty = (code >= 10 && code <= 20) || code >= 29;
    if (empty) {
      EXPECT_EQ(TintTable(code)[0xFFFF], 0) << code;
      EXPECT_EQ(TintTable(code)[0x1234], 0) << code;
    }
  }
  EXPECT_EQ(TintTable(0), nullptr);
  EXPECT_EQ(TintTable(41), nullptr);
}

TEST(SpriteBank, PaletteFilesFillTheTableInOrder) {
  MemoryRoleData data;
  // Names are stored in upper case, so "g1ma01" is expected back as "G1MA01".
  data.files["role\\girl.pal"] = BuildRolePalette("g1ma01", DefaultVariantColour) +
                                 BuildRolePalette("G1PA01", DefaultVariantColour) + std::string(100, 'x');
  data.files["role\\boy01.pal"] = BuildRolePalette("m1", Flat7);
  data.files["role\\boy02.pal"] = BuildRolePalette("M2MA01", DefaultVariantColour);
  data.files["role\\girl3.pal"] = BuildRolePalette("G3", DefaultVariantColour); // optional, no leading zero
  Tmainrole bank(MemoryRoleSource(data));
  ASSERT_EQ(bank.PaletteCount, 5);
  // Order: girl, girl3, boy01, boy02; the trailing bytes of girl.pal are no record.
  EXPECT_EQ(bank.RolePaletteTable[0].name, "G1MA01");
  EXPECT_EQ(bank.RolePaletteTable[1].name, "G1PA01");
  EXPECT_EQ(bank.RolePaletteTable[2].name, "G3");
  EXPECT_EQ(bank.RolePaletteTable[3].name, "M1");
  EXPECT_EQ(bank.RolePaletteTable[3].variants[5][200], 7);
  // Variant 2, index 9 gives 0x0800 * 3 + 9 = 0x1809, which proves that variant and index are not
  // swapped while reading.
  EXPECT_EQ(bank.RolePaletteTable[4].variants[2][9], 0x0800 * 3 + 9);
  // The table holds the records read, no more.
  EXPECT_EQ(bank.RolePaletteTable.size(), 5u);
}

TEST(SpriteBank, MandatoryPaletteMissingFailsAndTooManyRecordsAreCut) {
  for (const char *missing : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) {
    MemoryRoleData data;
    AddMandatoryPalettes(data);
    // The data is rebuilt on each pass, so exactly one mandatory file is absent when the
    // constructor throws.
    data.files.erase(missing);
    EXPECT_THROW(Tmainrole bank(MemoryRoleSource(data)), EInOutError) << missing;
  }
  MemoryRoleData data;
  AddMandatoryPalettes(data);
  std::string many;
  for (int i = 0; i < 600; ++i)
    many += BuildRolePalette("X", DefaultVariantColour);
  data.files["role\\girl04.pal"] = many;
  Tmainrole bank(MemoryRoleSource(data));
  // Surplus records are dropped without an exception, and the count and the table size stop at the
  // same limit.
  EXPECT_EQ(bank.PaletteCount, Tmainrole::kPaletteRecords);
  EXPECT_EQ(bank.RolePaletteTable.size(), static_cast<size_t>(Tmainrole::kPaletteRecords));
}

TEST(SpriteBank, LookCodesFromTheItemTable) {
  ItemTable items;
  // Records are filled from index 1. Offset 130 holds the item id, 186 the female look and 460 the
  // male look, each look being a length byte followed by up to six characters.
  items.count = 3;
  items.records[1].setU16(130, 500);
  items.records[1].setShortString(186, 6, "pb0203");
  items.records[1].setShortString(460, 6, "MC0105");
  items.records[2].setU16(130, 0); // empty record
  items.records[2].setShortString(186, 6, "XX0000");
  items.records[3].setU16(130, 65535);
  items.records[3].setShortString(186, 6, "WA0101");
  // A stored length beyond six keeps the first six characters.
  items.records[3].setU8(460, 9);
  MemoryRoleData data;
  AddMandatoryPalettes(data);
  data.items = &items;
  {
    Tmainrole bank(MemoryRoleSource(data));
    EXPECT_EQ(bank.ItemLookCodes[500].female, "PB0203");
    EXPECT_EQ(bank.ItemLookCodes[500].male, "MC0105");
    EXPECT_EQ(bank.ItemLookCodes[0].female, "");
    // The highest 16-bit id must be reachable. Here "WA0101" is not kept as stored: both looks
    // come out as the default MA0101.
    EXPECT_EQ(bank.ItemLookCodes[65535].female, "MA0101");
    EXPECT_EQ(bank.ItemLookCodes[65535].male, "MA0101");
    EXPECT_EQ(bank.ItemLookCodes[501].male, "");   // an id the table lacks
    EXPECT_EQ(bank.ItemLookCodes.HeldCount(), 2u); // only the ids with a look are held
  }
  data.item3Exists = false;
  std::string shown;
  // The hook goes in before construction because the constructor raises the message. It captures a
  // local by reference, so it is cleared straight after.
  SetMessageBoxHook([&](std::string_view text, std::string_view, uint32_t) {
    shown = std::string(text);
    return IDOK;
  });
  Tmainrole bank(MemoryRoleSource(data));
  SetMessageBoxHook({});
  EXPECT_NE(shown.find("item3.dat not found!"), std::string::npos);
  // Without item3.dat the item table is not consulted, and even id 65535 gets an empty look rather
  // than the default.
  EXPECT_EQ(bank.ItemLookCodes[500].male, "");
  EXPECT_EQ(bank.ItemLookCodes[65535].male, "");
}

TEST(SpriteBank, OpensTheSixtyFivePackages) {
  MemoryRoleData data;
  AddMandatoryPalettes(data);
  Tmainrole bank(MemoryRoleSource(data));
  ASSERT_EQ(data.opened.size(), 65u);
  // The position in this list matters, not just the names: girl09 sits at 23, well after girl08 at
  // 7.
  EXPECT_EQ(data.opened[0], "role\\girl.mrg");
  EXPECT_EQ(data.opened[7], "role\\girl08.mrg");
  EXPECT_EQ(data.opened[8], "role\\boy01.mrg");
  EXPECT_EQ(data.opened[23], "role\\girl09.mrg");
  EXPECT_EQ(data.opened[29], "role\\NPC.mrg");
  EXPECT_EQ(data.opened[42], "pic\\npc14.mrg");
  EXPECT_EQ(data.opened[64], "role\\Horse.mrg");
  for (const auto &p : bank.Packages)
    EXPECT_NE(p, nullptr);
  EXPECT_EQ(bank.WorkSurface.Width(), 700);
  EXPECT_EQ(bank.BodySetCache.Budget, 0);
}

TEST(SpriteBank, SampleSpritesWrittenToAFolderDraw) {
  namespace fs = std::filesystem;
  const fs::path base = fs::temp_directory_path() / ("sprites_test_" + std::to_string(std::random_device{}()));
  fs::remove_all(base);
  const std::string savedRoot = DataRoot;
  DataRoot = base.string() + "/";
  ASSERT_TRUE(WriteSampleRoleSprites(DataRoot));
  SetMessageBoxHook([](std::string_view, std::string_view, uint32_t) { return IDOK; });
  {
    Tmainrole bank; // reads the data folder
    SetMessageBoxHook({});
    // A new bank's body set budget is 0, so the caches get room before anything is drawn.
    bank.SetBudgets(4 << 20, 4 << 20, 4 << 20);
    EXPECT_EQ(bank.PaletteCount, 3);
    Tzu_PlainPic pic;
    pic.SetSize(200, 200);
    // A white background makes an undrawn pixel differ from the colours expected below.
    pic.Fill(0xFFFF);
    std::array<uint16_t, 3> parts{0, 0, 0}; // the default look MA0101
    bank.DrawRole(100, 150, nullptr, 1, 7, 0, 1, parts, pic, 0, 0, 1, 1, 0, 0);
    bank.DrawFigure(50, 150, nullptr, 10002, 3, 2, 5, pic, 0, 0, 1, 1, 0, 0);
    // Starting at -1 means the check passes only if LoadBodySet stores a slot.
    int32_t slot = -1;
    bank.LoadBodySet(128, 2, 5, 1, slot);
    EXPECT_GE(slot, 0);
    // Body (index 1 + frame 1), the part in colour variant 1, the figure.
    EXPECT_EQ(pic.At(100, 150 - 56 + 30), DefaultVariantColour(1, 2));
    EXPECT_EQ(pic.At(100, 150 - 56 + 40), 0x1000 + 2);
    // The figure's arguments 2 and 5 show up in the colour: 1 + 2 * 8 + 5 = 22, so row 108 must
    // hold 0x3016.
    EXPECT_EQ(pic.At(50, 150 - 52 + 10), 0x3000 + 1 + 2 * 8 + 5);
  }
  DataRoot = savedRoot;
  // The inner scope has already destroyed the bank, so nothing of it still uses the folder being
  // deleted.
  fs::remove_all(base);
}

// The bank's own package opener: a damaged role package leaves only its own
// figures out (the bank is built around it) and the error log names it.
TEST(SpriteBank, ADamagedRolePackageIsNamedAndLeftOut) {
  const std::string whole = BuildMrgPackage({{"a", std::string(40, 'A')}, {"b", std::string(40, 'B')}});
  std::string flipped = whole;
  // Only the first entry is spoilt; the second stays readable, hence the expected count of 1.
  flipped[8] = static_cast<char>(0x7F); // the first entry's size runs past the file
  struct Case {
    const char *what;
    std::string bytes;
    int32_t readable; // entries still read
    const char *logged;
  } cases[] = {
      {"whole", whole, 2, ""},
      {"zeroed", std::string(whole.size(), '\0'), 0, "is damaged"},
      {"cut", whole.substr(0, whole.size() / 3), 0, "is damaged"},
      {"flipped", flipped, 1, "is damaged"},
  };
  for (const Case &c : cases) {
    TestDataRoot root;
    std::filesystem::create_directories(root.Folder() + "role");
    ASSERT_TRUE(WriteFileBytes(root.Folder() + "role/boy01.mrg", c.bytes));
    ErrorLogCapture capture;
    // A reference, so lines logged by the opener below become visible here.
    const std::vector<std::string> &log = capture.lines;
    const std::unique_ptr<Tzu_MrgFile> p = TRoleBankSource::DataFolder().openPackage("role\\boy01.mrg");
    // Damage is reported through the log, not by a null result; unreadable entries show as a
    // negative size.
    ASSERT_NE(p, nullptr) << c.what;
    int32_t readable = 0;
    for (int32_t i = 0; i < p->Count; ++i)
      readable += p->GetSize(i) >= 0 ? 1 : 0;
    EXPECT_EQ(readable, c.readable) << c.what;
    const std::string all = log.empty() ? "" : log.front();
    if (*c.logged) {
      // One damaged package must produce a single line, carrying the path as it was requested,
      // with its backslash.
      ASSERT_EQ(log.size(), 1u) << c.what;
      EXPECT_NE(all.find("role\\boy01.mrg"), std::string::npos) << c.what << ": " << all;
      EXPECT_NE(all.find(c.logged), std::string::npos) << c.what << ": " << all;
    } else {
      EXPECT_TRUE(log.empty()) << c.what << ": " << all;
    }
  }
}
