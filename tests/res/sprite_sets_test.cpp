#include <gtest/gtest.h>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "support/error_log_capture.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"

using namespace zu;
using namespace zu::test;

namespace {

// A bank over in-memory packages; items: 500 (male MC0105, female PB0203),
// 501 (female only PB0203), 502 and 503 (male MA0102 and MA0104), 504
// (male MB0201).
struct Bank {
  ItemTable items;
  MemoryRoleData data;
  std::unique_ptr<Tmainrole> bank;
  explicit Bank(std::map<std::string, std::string> packages) {
    struct Item {
      uint16_t id;
      const char *female, *male;
    } list[] = {
        {500, "PB0203", "MC0105"}, {501, "PB0203", ""}, {502, "", "MA0102"}, {503, "", "MA0104"}, {504, "", "MB0201"}};
    items.count = 5;
    for (int i = 0; i < 5; ++i) {
      items.records[i + 1].setU16(130, list[i].id);
      items.records[i + 1].setShortString(186, 6, list[i].female);
      items.records[i + 1].setShortString(460, 6, list[i].male);
    }
    data.packages = std::move(packages);
    AddMandatoryPalettes(data);
    data.files["role\\boy04.pal"] =
        BuildRolePalette("XX", DefaultVariantColour) + BuildRolePalette("M1MA01", DefaultVariantColour);
    data.items = &items;
    bank = std::make_unique<Tmainrole>(MemoryRoleSource(data));
    bank->SetBudgets(1 << 30, 1 << 30, 1 << 30);
  }
  Tmainrole *operator->() { return bank.get(); }
};

std::string FigurePackage(std::vector<int32_t> ids, int32_t frames = 2, uint16_t side = 4) {
  std::vector<SpritePackageSpec> specs;
  for (int32_t id : ids)
    specs.push_back({SpriteFamily::Figure, id, {1, 2, 3}, "", frames, side, side, 0, 0});
  return BuildSpritePackage(specs);
}

} // namespace

TEST(SpriteNames, NamesOfTheThreeFamilies) {
  EXPECT_EQ(Tmainrole::BodyEntryName(128, 3, false), "role\\g10000.cp3");
  EXPECT_EQ(Tmainrole::BodyEntryName(151, 1, false), "role\\f70000.cp1");
  EXPECT_EQ(Tmainrole::BodyEntryName(151, 1, true), "role\\b100s.cp1");
  EXPECT_EQ(Tmainrole::BodyEntryName(10, 1, false), "");
  EXPECT_EQ(Tmainrole::PartEntryName(1, "MA01", 2), "role\\m1MA01.cp2");
  EXPECT_EQ(Tmainrole::PartEntryName(151, "MA01", 2), "role\\F7MA01.cp2");
  EXPECT_EQ(Tmainrole::PaletteKey(1, "MA01"), "M1MA01");
  EXPECT_EQ(Tmainrole::FigureEntryName(42, 1), "role\\0042w.cp");
  EXPECT_EQ(Tmainrole::FigureEntryName(42, 4), "role\\0042.cp");
  EXPECT_EQ(Tmainrole::FigureEntryName(42, 6), "role\\0042s-s.cp");
  EXPECT_EQ(Tmainrole::FigureEntryName(42, 7), "");
  EXPECT_EQ(Tmainrole::FigureEntryName(0, 1), "");
  EXPECT_EQ(PadFigureId(7), "0007");
  EXPECT_EQ(PadFigureId(365), "0365");
  EXPECT_EQ(PadFigureId(10680), "10680");
  EXPECT_EQ(StandardPartCode("MC0203"), "MA0100");
  EXPECT_EQ(StandardPartCode("PD0101"), "PA0100");
  EXPECT_EQ(StandardPartCode("WE0309"), "WE0100");
  EXPECT_EQ(StandardPartCode("XA0101"), "XA0101");
  EXPECT_EQ(StandardPartCode(""), "");
}

TEST(SpriteNames, PartCodesAndColourNumbers) {
  Bank b({});
  struct Case {
    uint16_t item;
    int32_t kind;
    const char *code;
    int32_t colour;
  } cases[] = {
      {500, 1, "MC01", 5}, // male code as it is
      {500, 5, "MA01", 0}, // standardised
      {501, 5, "PB02", 3}, // no male code: the female code, not standardised
      {500, 128, "PB02", 3}, {500, 131, "PA01", 0}, {502, 146, "MA01", 2}, // female kind, male-only item: the male code
      {499, 1, "", 0},
  };
  for (const Case &c : cases) {
    int32_t colour = -1;
    EXPECT_EQ(b->GetPartCode(c.item, c.kind, colour), c.code) << c.item << " kind " << c.kind;
    EXPECT_EQ(colour, c.colour) << c.item << " kind " << c.kind;
  }
}

TEST(SpriteNames, RidingActionsReadTheMountPackage) {
  Bank b({});
  EXPECT_EQ(b->BodyPackage(3, 9), b->Packages[64].get());
  EXPECT_EQ(b->BodyPackage(131, 8), b->Packages[64].get());
  EXPECT_EQ(b->BodyPackage(6, 9), b->Packages[5].get());
  EXPECT_EQ(b->BodyPackage(3, 7), b->Packages[2].get());
  EXPECT_EQ(b->BodyPackage(12, 1), nullptr);
}

TEST(SpriteSets, ReadsOneDirectionOfAnEntry) {
  // N = 83: ten frames a direction, records 80..82 never read.
  std::vector<SpriteFrame> frames;
  for (int i = 0; i < 83; ++i)
    frames.push_back(FlatFrame(static_cast<int16_t>(i), static_cast<int16_t>(-i), 3, 2, static_cast<uint8_t>(i + 1)));
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = static_cast<uint16_t>(0x4300 + i);
  Bank b({{"role\\NPC.mrg", BuildMrgPackage({{"role\\0042a.cp", BuildSpriteEntry(palette, frames, true)}})}});
  int32_t slot = -1;
  b->LoadFigureSet(42, 3, 3, slot);
  ASSERT_EQ(slot, 0);
  const FigureSetSlot &s = b->FigureSetCache.Slots[0];
  EXPECT_EQ(s.frameCount, 10);
  EXPECT_EQ(s.byteSize, 60);
  EXPECT_EQ(b->FigureSetCache.Total, 60);
  EXPECT_EQ(s.palette[7], 0x4307);
  // A figure set keeps its frames in RGB565, through its own palette.
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(s.frames[k].x, 30 + k);
    EXPECT_EQ(s.frames[k].y, -(30 + k));
    EXPECT_EQ(s.colourPtrs[k][0], 0x4300 + 31 + k);
    EXPECT_EQ(s.colourPtrs[k][5], 0x4300 + 31 + k);
  }
}

TEST(SpriteSets, DamagedEntriesCountAsMissing) {
  const std::string good = BuildUniformSpriteEntry(2, 4, 4);
  auto withN = [&](int32_t n) {
    std::string e = good;
    SetU32LE(reinterpret_cast<uint8_t *>(e.data()), static_cast<uint32_t>(n));
    return e;
  };
  auto withRecord = [&](int k, int field, uint32_t v, int width) {
    std::string e = good;
    auto *p = reinterpret_cast<uint8_t *>(e.data()) + 516 + 12 * k + field;
    if (width == 2)
      SetU16LE(p, static_cast<uint16_t>(v));
    else
      SetU32LE(p, v);
    return e;
  };
  struct Case {
    const char *what;
    std::string entry;
  } cases[] = {
      {"fewer than 8 records", withN(7)},
      {"more than the scratch", withN(202)},
      {"directory past the entry", withN(200)},
      {"more frames than a slot", BuildUniformSpriteEntry(21, 1, 1)},
      {"decreasing end offset", withRecord(1, 8, 0, 4)},
      {"end offset past the data", withRecord(1, 8, 100000, 4)},
      {"frame wider than the work surface", withRecord(0, 4, 701, 2)},
      {"cut short", good.substr(0, 516 + 12 * 16 + 20)},
      {"no directory", good.substr(0, 300)},
  };
  for (const Case &c : cases) {
    Bank b({{"role\\NPC.mrg", BuildMrgPackage({{"role\\0042w.cp", c.entry}})}});
    int32_t slot = 5;
    b->LoadFigureSet(42, 1, 0, slot);
    EXPECT_EQ(slot, -1) << c.what;
    EXPECT_TRUE(b->FigureSetCache.Slots[0].Empty()) << c.what;
    EXPECT_EQ(b->FigureSetCache.Total, 0) << c.what;
  }
}

TEST(SpriteSets, ShortFramesAreZeroFilledAndLaterFramesStayAligned) {
  // The first frame of direction 0 claims 2 x 2 but its stream holds two bytes.
  std::vector<SpriteFrame> two(16, FlatFrame(0, 0, 2, 2, 9));
  two[0].indexes = {5, 5};
  std::vector<uint16_t> palette(256);
  for (int i = 0; i < 256; ++i)
    palette[i] = static_cast<uint16_t>(0x100 + i);
  Bank c({{"role\\NPC.mrg", BuildMrgPackage({{"role\\0007w.cp", BuildSpriteEntry(palette, two)}})}});
  int32_t slot = -1;
  c->LoadFigureSet(7, 1, 0, slot);
  ASSERT_EQ(slot, 0);
  const FigureSetSlot &s = c->FigureSetCache.Slots[0];
  ASSERT_EQ(s.frameCount, 2);
  EXPECT_EQ(s.colourPtrs[0][1], 0x105);
  EXPECT_EQ(s.colourPtrs[0][2], 0x100);
  EXPECT_EQ(s.colourPtrs[0][3], 0x100);
  EXPECT_EQ(s.colourPtrs[1], s.colourPtrs[0] + 4);
  EXPECT_EQ(s.colourPtrs[1][0], 0x109);
}

TEST(SpriteSets, FigureSearchOrderAndCaseOfNames) {
  std::vector<MrgEntry> a = {{"ROLE\\0042W.CP", BuildUniformSpriteEntry(1, 1, 1, 0x100)}};
  std::vector<MrgEntry> b = {{"role\\0042w.cp", BuildUniformSpriteEntry(1, 1, 1, 0x200)}};
  Bank bank({{"role\\NPC.mrg", BuildMrgPackage(b)}, {"role\\npc11.mrg", BuildMrgPackage(a)}});
  int32_t slot = -1;
  bank->LoadFigureSet(42, 1, 0, slot);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(bank->FigureSetCache.Slots[0].palette[1], 0x101); // from npc11
}

// The actions no package holds (a figure drawn with a fallback action asks
// for one every frame) stay missing, each apart from the figure's other
// actions, also once so many were met that their record started again.
TEST(SpriteSets, MissingFigureActionsStayMissingApartFromTheHeldOnes) {
  Bank bank({{"role\\NPC.mrg", BuildMrgPackage({{"role\\0042w.cp", BuildUniformSpriteEntry(1, 1, 1, 0x100)}})}});
  int32_t slot = 0;
  for (int round = 0; round < 2; ++round) {
    for (const int32_t action : {5, 1, 5, 2}) {
      bank->LoadFigureSet(42, action, 0, slot);
      EXPECT_EQ(slot, action == 1 ? 0 : -1) << "action " << action << ", round " << round;
    }
    // More missing figures than the record of misses holds.
    for (int32_t id = 1000; id < 6000; ++id)
      bank->LoadFigureSet(id, 1, 0, slot);
  }
  EXPECT_EQ(bank->EntriesRead(), 1);
}

TEST(SpriteCaches, SlotsFillInOrderAndHitsReadNothing) {
  Bank b({{"role\\boy01.mrg", BuildSpritePackage({{SpriteFamily::Body, 1, {1, 2}, "", 2, 4, 4, 0, 0}})}});
  int32_t s1, s2, s3, s4;
  b->LoadBodySet(1, 1, 0, 0, s1);
  b->LoadBodySet(1, 1, 0, 1, s2); // the shadow variant is another set
  b->LoadBodySet(1, 1, 1, 0, s3); // another direction too
  b->LoadBodySet(1, 1, 0, 0, s4);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 1);
  EXPECT_EQ(s3, 2);
  EXPECT_EQ(s4, 0);
  EXPECT_EQ(b->EntriesRead(), 3);
  int32_t missing = 0;
  b->LoadBodySet(1, 5, 0, 0, missing);
  EXPECT_EQ(missing, -1);
  for (auto [kind, action, dir, shadow] :
       std::vector<std::array<int32_t, 4>>{{10, 1, 0, 0}, {1, 1, 8, 0}, {1, 1, -1, 0}, {1, 300, 0, 0}, {1, 1, 0, 2}}) {
    b->LoadBodySet(kind, action, dir, shadow, missing);
    EXPECT_EQ(missing, -1);
  }
  EXPECT_TRUE(b->BodySetCache.Slots[3].Empty());
}

TEST(SpriteCaches, PartSetsShareBySlotAndReportTheirOwnColour) {
  Bank b({{"role\\boy01.mrg", BuildSpritePackage({{SpriteFamily::Part, 1, {1}, "MA01", 1, 2, 2, 0, 0}})},
          {"role\\boy04.mrg", BuildSpritePackage({{SpriteFamily::Part, 4, {3}, "MB02", 1, 2, 2, 0, 0}})}});
  int32_t s1, c1, s2, c2;
  b->LoadPartSet(1, 1, 0, 502, s1, c1);
  b->LoadPartSet(1, 1, 0, 503, s2, c2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(s2, 0);
  EXPECT_EQ(c1, 2);
  EXPECT_EQ(c2, 4);
  // The palette record whose name is the key: "M1MA01" is record 4 (girl,
  // boy01, boy02, then boy04.pal's two records).
  EXPECT_EQ(b->PartSetCache.Slots[0].paletteRecord, 4);
  // Body kind 4 wearing MB swaps actions 2 and 3; the key keeps the swap.
  int32_t s3, c3;
  b->LoadPartSet(4, 2, 0, 504, s3, c3);
  ASSERT_EQ(s3, 1);
  EXPECT_EQ(b->PartSetCache.Slots[1].action, 3);
  EXPECT_EQ(b->PartSetCache.Slots[1].paletteRecord, 0); // no "M4MB02" record
  b->LoadPartSet(1, 1, 0, 499, s3, c3);                 // no look code
  EXPECT_EQ(s3, -1);
}

TEST(SpriteCaches, TrimInACacheNotYetFull) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 11; ++i)
    ids.push_back(i);
  Bank b({{"role\\NPC.mrg", FigurePackage(ids, 1, 4)}}); // 16 bytes a set
  b->FigureSetCache.Budget = 16 * 10;
  int32_t slot = -1;
  for (int i = 1; i <= 10; ++i)
    b->LoadFigureSet(i, 1, 0, slot);
  ASSERT_EQ(slot, 9);
  b->LoadFigureSet(11, 1, 0, slot);
  EXPECT_EQ(slot, 9);
  EXPECT_EQ(b->FigureSetCache.Total, 160);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(b->FigureSetCache.Slots[k].figureId, k + 2);
  EXPECT_TRUE(b->FigureSetCache.Slots[10].Empty());
}

TEST(SpriteCaches, TrimInAFullCacheFreesTheSlotsAfterTheCursor) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 302; ++i)
    ids.push_back(i);
  Bank b({{"role\\NPC.mrg", FigurePackage(ids, 1, 2)}}); // 4 bytes a set
  int32_t slot = -1;
  for (int i = 1; i <= 300; ++i)
    b->LoadFigureSet(i, 1, 0, slot);
  ASSERT_EQ(slot, 299);
  // Full: the next new set replaces slot (cursor + 1) mod 300 = 0.
  b->LoadFigureSet(301, 1, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(b->FigureSetCache.Total, 1200);
  // Ten sets further on, a smaller budget frees the slots after the cursor.
  b->FigureSetCache.Cursor = 9;
  b->FigureSetCache.Budget = 1200 - 8;
  b->LoadFigureSet(302, 1, 0, slot); // replaces slot 10 (id 11), then trims
  EXPECT_EQ(slot, 10);
  EXPECT_EQ(b->FigureSetCache.Slots[10].figureId, 302);
  EXPECT_EQ(b->FigureSetCache.Total, 1200 - 8);
  // Slots 11 and 12 were emptied; the sets behind moved down to 11.
  EXPECT_EQ(b->FigureSetCache.Slots[11].figureId, 14);
  EXPECT_EQ(b->FigureSetCache.Slots[297].figureId, 300);
  EXPECT_TRUE(b->FigureSetCache.Slots[298].Empty());
  EXPECT_TRUE(b->FigureSetCache.Slots[299].Empty());
  b->FigureSetCache.Budget = 1 << 30;
  b->LoadFigureSet(12, 1, 0, slot); // goes to the first empty slot
  EXPECT_EQ(slot, 298);
}

TEST(SpriteCaches, ASetLargerThanTheBudgetStaysAlone) {
  Bank b({{"role\\NPC.mrg", FigurePackage({1, 2, 3, 4, 5, 6, 7, 8}, 1, 2)}});
  int32_t slot = -1;
  for (int i = 1; i <= 8; ++i)
    b->LoadFigureSet(i, 1, 0, slot);
  ASSERT_EQ(slot, 7);
  b->FigureSetCache.Budget = 2;
  b->LoadFigureSet(8, 2, 0, slot); // a new set into slot 8, larger than the budget
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(b->FigureSetCache.Slots[0].figureId, 8);
  EXPECT_EQ(b->FigureSetCache.Slots[0].action, 2);
  EXPECT_EQ(b->FigureSetCache.Total, 4);
  for (int k = 1; k < 10; ++k)
    EXPECT_TRUE(b->FigureSetCache.Slots[k].Empty()) << k;
  b->LoadFigureSet(3, 1, 0, slot); // into slot 1, then the trim frees slot 0
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(b->FigureSetCache.Slots[0].figureId, 3);
  // Loaded into slot 0 of an empty cache, it stays there intact.
  b->FreeFigureSlot(0);
  EXPECT_EQ(b->FigureSetCache.Total, 0);
  b->LoadFigureSet(5, 1, 0, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_NE(b->FigureSetCache.Slots[0].colours, nullptr);
}

TEST(SpriteCaches, AMissingEntryMovesTheCursorOfAFullCacheOnly) {
  std::vector<int32_t> ids;
  for (int i = 1; i <= 300; ++i)
    ids.push_back(i);
  Bank b({{"role\\NPC.mrg", FigurePackage(ids, 1, 1)}});
  int32_t slot;
  for (int i = 1; i <= 300; ++i)
    b->LoadFigureSet(i, 1, 0, slot);
  b->LoadFigureSet(999, 1, 0, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(b->FigureSetCache.Cursor, 0);
  EXPECT_EQ(b->FigureSetCache.Slots[0].figureId, 1);
  b->LoadFigureSet(0, 1, 0, slot);
  EXPECT_EQ(slot, -1);
}

// A damaged sprite entry is named in the error log once, however often the
// figure is asked for: a frame table that does not hold leaves the figure
// out, a frame whose packed pixels end early is drawn with the rest blank.
TEST(SpriteSets, DamagedEntriesAreNamedOnce) {
  std::string badTable = BuildUniformSpriteEntry(1, 4, 4);
  SetU32LE(&badTable[0], 7); // fewer records than directions
  std::vector<SpriteFrame> frames(8, FlatFrame(0, 0, 4, 4, 3));
  const std::string shortPixels =
      BuildSpriteEntryWith(std::vector<uint16_t>(256, 0x1234), frames, [](const std::vector<uint8_t> &indexes) {
        return LzssEncodeLiterals(std::string(indexes.size() / 2, '\3'), false);
      });
  struct Case {
    const char *what;
    std::string entry;
    bool loads;
    const char *logged;
  } cases[] = {
      {"whole", BuildUniformSpriteEntry(1, 4, 4), true, ""},
      {"frame table", badTable, false, "does not hold together"},
      {"short pixels", shortPixels, true, "pixels end early"},
  };
  for (const Case &c : cases) {
    Bank bank({{"role\\NPC.mrg", BuildMrgPackage({{"role\\0042w.cp", c.entry}})}});
    ErrorLogCapture capture;
    const std::vector<std::string> &log = capture.lines;
    for (int i = 0; i < 3; ++i) {
      int32_t slot = -1;
      bank->LoadFigureSet(42, 1, 0, slot);
      EXPECT_EQ(slot >= 0, c.loads) << c.what;
    }
    if (*c.logged) {
      ASSERT_EQ(log.size(), 1u) << c.what;
      EXPECT_NE(log[0].find("role\\0042w.cp of role\\NPC.mrg"), std::string::npos) << log[0];
      EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    } else {
      EXPECT_TRUE(log.empty()) << c.what << ": " << log[0];
    }
  }
}
