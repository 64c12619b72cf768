// The sample world's looks as a player meets them: button and window
// pictures that carry Chinese labels (not the 7-pixel ASCII cells of a
// placeholder), item icons that are drawings on a clear ground (not
// numbered colour tiles), message boxes whose dark text stands on a light
// panel, and a role-creation preview that shows its figure, also after the
// figure's arrow buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "features/lottery/trav_stitchqa.h"
#include "features/lottery/tux_online_laba.h"
#include "games/arcade/arcade_kit.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/reference_frames.h"

using namespace zu;
namespace fs = std::filesystem;

namespace {

// The rows of the first `w` columns of a picture that hold a pixel of the
// caption colour `ink`: a caption of the placeholder's ASCII cells is 7
// rows high, a Chinese one of the sample font 12 or more.
int InkRows(const Tzu_PlainPic &p, int32_t w, uint16_t ink) {
  int first = -1, last = -1;
  for (int32_t y = 0; y < p.Height; ++y)
    for (int32_t x = 0; x < w && x < p.Width; ++x)
      if (p.At(x, y) == ink) {
        if (first < 0)
          first = y;
        last = y;
      }
  return first < 0 ? 0 : last - first + 1;
}

// A 16-bit picture of a picture package, as the client's picture cache reads
// it: width, height, the pixels' byte size, then the pixels.
bool LoadPicture(const std::string &package, const std::string &entry, Tzu_PlainPic &into) {
  Tzu_MrgFile mrg(package);
  const int32_t i = mrg.IndexOf(entry);
  if (i < 0 || mrg.GetSize(i) < 12)
    return false;
  std::vector<uint8_t> bytes(static_cast<std::size_t>(mrg.GetSize(i)));
  mrg.ReadAll(i, bytes.data());
  const auto w = static_cast<int32_t>(GetU32LE(bytes.data())), h = static_cast<int32_t>(GetU32LE(bytes.data() + 4));
  if (w <= 0 || h <= 0 || GetU32LE(bytes.data() + 8) != 2u * w * h || bytes.size() < 12 + 2u * w * h)
    return false;
  into.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    std::memcpy(into.Row(y), bytes.data() + 12 + 2 * static_cast<std::size_t>(w) * y, 2 * static_cast<std::size_t>(w));
  return true;
}

// An 8-bit paletted picture of a picture package: width, height, frame
// width and height, the palette's byte size and colours, the packed size,
// then each row as runs (a count and an index) and at most one raw tail (a
// zero and the rest of the row).
bool LoadPicture8(const std::string &package, const std::string &entry, Tzu_PlainPic &into) {
  Tzu_MrgFile mrg(package);
  const int32_t i = mrg.IndexOf(entry);
  if (i < 0 || mrg.GetSize(i) < 24)
    return false;
  std::vector<uint8_t> b(static_cast<std::size_t>(mrg.GetSize(i)));
  mrg.ReadAll(i, b.data());
  const auto w = static_cast<int32_t>(GetU32LE(b.data())), h = static_cast<int32_t>(GetU32LE(b.data() + 4));
  const std::size_t paletteBytes = GetU32LE(b.data() + 16);
  std::size_t at = 20 + paletteBytes + 4;
  if (w <= 0 || h <= 0 || at > b.size())
    return false;
  const uint8_t *palette = b.data() + 20;
  into.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w;) {
      if (at >= b.size())
        return false;
      const uint8_t count = b[at++];
      const int32_t n = count == 0 ? w - x : count;
      for (int32_t k = 0; k < n && x < w; ++k, ++x) {
        const std::size_t index = count == 0 ? b[at + static_cast<std::size_t>(k)] : b[at];
        into.Row(y)[x] = index * 2 + 1 < paletteBytes ? GetU16LE(palette + 2 * index) : 0;
      }
      at += count == 0 ? static_cast<std::size_t>(n) : 1;
    }
  return true;
}

int Luminance565(uint16_t c) {
  const int r = (c >> 11) << 3, g = ((c >> 5) & 63) << 2, b = (c & 31) << 3;
  return (r * 3 + g * 6 + b) / 10;
}

int Luminance(const test::RgbPicture &p, int x, int y) {
  const auto c = p.At(x, y);
  return (c.r * 3 + c.g * 6 + c.b) / 10;
}

} // namespace

TEST(SampleLooks, ButtonsAndWindowsCarryChineseLabels) {
  const std::string dir = test::FreshTestFolder("sample_looks_labels");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string pic = dir + "/client/pic/";
  // (package, entry, width of the first frame, caption colour); the amusement
  // hall's join and start buttons blink into lit pictures that keep the label.
  const struct {
    const char *package, *entry;
    int32_t width;
    uint16_t ink;
  } cases[] = {
      {"menu.mrg", "log011", 48, 0xFFFF},      {"menu.mrg", "log012", 48, 0xFFFF},
      {"menu.mrg", "log013", 48, 0xFFFF},      {"menu.mrg", "yes001", 48, 0xFFFF},
      {"menu.mrg", "add023", 52, 0xFFFF},      {"menu.mrg", "add021", 40, 0xFFFF},
      {"menu9.mrg", "Buy004", 56, 0xFFFF},     {"menu9.mrg", "Buy005", 56, 0xFFFF},
      {"menu9.mrg", "Buy003", 56, 0xFFFF},     {"menu8.mrg", "yu031", 44, 0xFFFF},
      {"menu8.mrg", "yu034", 44, 0xFFFF},      {"menu8.mrg", "sys002", 140, 0xFFFF},
      {"menu2.mrg", "yu041", 18, 0xFFFF},      {"menu2.mrg", "tab006", 56, 0xFFFF},
      {"rtmenu1.mrg", "HobB001", 102, 0xFFFF}, {"rtmenu1.mrg", "HobB004", 74, 0xFFFF},
      {"rtmenu1.mrg", "dianka", 48, 0xFFFF},   {"menu4.mrg", "Btn201", 77, 0xFFFF},
      {"menu4.mrg", "Btn209", 77, 0xFFFF},     {"menu6.mrg", "Year_1", 64, 0xFFFF},
      {"menu3.mrg", "amuse05", 48, 0x58A1},    {"menu3.mrg", "amuse08", 48, 0x58A1},
      {"menu3.mrg", "amuse10", 48, 0x58A1},    {"menu2.mrg", "yu006", 18, 0xFFFF},
      {"menu2.mrg", "yu007", 19, 0xFFFF},      {"menu4.mrg", "tab001", 56, 0xFFFF},
  };
  for (const auto &c : cases) {
    Tzu_PlainPic p;
    ASSERT_TRUE(LoadPicture(pic + c.package, c.entry, p)) << c.entry;
    EXPECT_GE(InkRows(p, c.width, c.ink), 10) << c.entry << ": an ASCII placeholder label";
  }
}

// The Latin letters of a label drawn into a sample picture stand apart as
// in the client's font: each in its own columns of ink, none wider than its
// cell less the cell's empty last column ("ATM" of "ATM转帐").
TEST(SampleLooks, TheLettersOfAButtonsLabelStandApart) {
  const std::string dir = test::FreshTestFolder("sample_looks_letters");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic p;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu10.mrg", "Mcd001", p));
  // The widths of the runs of columns with the label's white ink, in the
  // first of the button's three states (128 wide).
  std::vector<int> runs;
  bool before = false;
  for (int32_t x = 0; x < 128 && x < p.Width; ++x) {
    bool ink = false;
    for (int32_t y = 0; y < p.Height && !ink; ++y)
      ink = p.At(x, y) == 0xFFFF;
    if (ink && !before)
      runs.push_back(0);
    if (ink)
      ++runs.back();
    before = ink;
  }
  ASSERT_GE(runs.size(), 5u) << "A, T, M and the two characters";
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_LE(runs[i], 8) << "letter "
                          << "ATM"[i] << " runs into its neighbour";
}

TEST(SampleLooks, ItemIconsAreDrawingsNotNumberedTiles) {
  const std::string dir = test::FreshTestFolder("sample_looks_items");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string items = dir + "/client/pic/items.mrg";
  Tzu_PlainPic sword, potion;
  ASSERT_TRUE(LoadPicture(items, "bm10001", sword));
  ASSERT_TRUE(LoadPicture(items, "bm20001", potion));
  for (const Tzu_PlainPic *p : {&sword, &potion}) {
    ASSERT_EQ(p->Width, 36);
    ASSERT_EQ(p->Height, 36);
    // A drawing on a clear ground: the corners are transparent and more
    // than a few colours are used.
    EXPECT_EQ(p->At(35, 0), 0);
    EXPECT_EQ(p->At(0, 35), 0);
    EXPECT_EQ(p->At(35, 35), 0);
    std::set<uint16_t> colours;
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x)
        colours.insert(p->At(x, y));
    EXPECT_GE(colours.size(), 4u);
  }
  // A sword and a bottle have different outlines.
  int differ = 0;
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x)
      differ += (sword.At(x, y) == 0) != (potion.At(x, y) == 0);
  EXPECT_GT(differ, 100);
}

// Every item lies on the map as its bag icon: the map picture its record
// names is in the map pictures' package and is the icon's picture. Only a
// score of items had one, so a belt pouch or a pill dropped on the map
// showed nothing but its name while Ctrl was held.
bool SamePicture(const Tzu_PlainPic &a, const Tzu_PlainPic &b) {
  if (a.Width != b.Width || a.Height != b.Height)
    return false;
  for (int32_t y = 0; y < a.Height; ++y)
    for (int32_t x = 0; x < a.Width; ++x)
      if (a.At(x, y) != b.At(x, y))
        return false;
  return true;
}

TEST(SampleLooks, EveryItemOnTheMapShowsItsBagIcon) {
  const std::string dir = test::FreshTestFolder("sample_looks_ground");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  LoadItemTable(dir + "/client/");
  BuildItemIndex();
  const std::string items = dir + "/client/pic/items.mrg", ground = dir + "/client/pic/add.mrg";
  std::string missing, unlike;
  int32_t checked = 0;
  for (uint16_t i = 1; i <= zu_ItemTable->count; ++i) {
    const ItemTableRecord &r = zu_ItemTable->records[i];
    Tzu_PlainPic icon, onMap;
    if (r.id() == 0 || !LoadPicture(items, "bm" + std::to_string(r.iconNumber()), icon))
      continue;
    ++checked;
    if (!LoadPicture(ground, r.pictureName(), onMap))
      missing += " " + std::to_string(r.id());
    else if (!SamePicture(icon, onMap))
      unlike += " " + std::to_string(r.id());
  }
  EXPECT_GT(checked, 300);
  EXPECT_EQ(missing, "") << "items without a map picture";
  EXPECT_EQ(unlike, "") << "items whose map picture is not their icon";
}

// The pets the pet shop sells show a picture of their own, unlike any
// other item's (the shop's stock was fourteen charms, the travel papers'
// picture).
TEST(SampleLooks, ThePetsForSaleShowAPictureOfTheirOwn) {
  const std::string dir = test::FreshTestFolder("sample_looks_pets");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  LoadItemTable(dir + "/client/");
  BuildItemIndex();
  const std::string own = "bm" + std::to_string(ItemRecordOf(52001).iconNumber());
  const std::string items = dir + "/client/pic/items.mrg";
  Tzu_PlainPic pet;
  ASSERT_TRUE(LoadPicture(items, own, pet));
  std::string alike;
  Tzu_MrgFile package(items);
  for (int32_t i = 0; i < package.Count; ++i) {
    const std::string name = package.NameOf(i);
    Tzu_PlainPic other;
    if (name.rfind("bm", 0) != 0 || name == own || !LoadPicture(items, name, other))
      continue;
    int differ = 0;
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x)
        differ += (pet.At(x, y) == 0) != (other.At(x, y) == 0);
    if (differ <= 100)
      alike += " " + name;
  }
  EXPECT_EQ(alike, "") << "the pets look like other items";
}

// The goods of the feature accounts show a picture of what they are, not
// the picture of a sample item whose icon number their table borrowed: the
// binder's binding book showed the fishing rod and its fragments a stack of
// logs, pills and gems showed logs, the alchemist's furnace the rod, the
// little ghost's food logs; goods whose names named no look kept theirs
// (the training dummy the return charm, the headquarters' statues and works
// logs, the passes a fish, every pet for sale the puppy) or the chest that
// stood for anything unnamed (the holy beasts' god statues, the bundle of a
// corpse's belongings). Food for animals (the ghost's, the pets', the
// fodder) is a sack of grain, not the purse it shared with the treasure bag.
TEST(SampleLooks, FeatureGoodsShowAPictureOfWhatTheyAre) {
  const std::string dir = test::FreshTestFolder("sample_looks_goods");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  LoadItemTable(dir + "/client/");
  BuildItemIndex();
  const std::string items = dir + "/client/pic/items.mrg";
  const auto picture = [&items](uint16_t item, Tzu_PlainPic &into) {
    return LoadPicture(items, "bm" + std::to_string(ItemRecordOf(item).iconNumber()), into);
  };
  // (item, the sample item whose picture it showed, the sample item it
  // looks like or 0).
  const struct {
    uint16_t item, shownBefore, alike;
  } cases[] = {
      {48024, 45010, 56001}, // the binding book, the rod, a fragment (both books)
      {56001, 30001, 0},     // a fragment, the wood
      {57001, 30001, 56001}, // a secret book, the wood, a fragment
      {31906, 30001, 0},     // a pill (大还丹), the wood
      {34110, 30001, 0},     // a gem, the wood
      {58256, 45010, 0},     // the alchemy furnace, the rod
      {46011, 30001, 0},     // the little ghost's food, the wood
      {46011, 50042, 54001}, // the little ghost's food, the purse, a pet's feed (a sack of grain)
      {58521, 40001, 0},     // the training dummy, the return charm
      {49058, 30001, 0},     // a headquarters statue, the wood
      {37186, 30001, 49058}, // a god's statue (a chest), the wood, a headquarters statue
      {49016, 30001, 28055}, // the headquarters' war drum, the wood, the reward shop's drum
      {28055, 30003, 0},     // the reward shop's drum, the fish
      {38101, 30003, 38001}, // a pass, the fish, a carriage ticket
      {44217, 30001, 0},     // a cabbage, the wood
      {45014, 45010, 0},     // the hoe, the rod
      {49501, 11001, 0},     // the wardrobe, the cloth robe
      {40193, 58535, 47001}, // a corpse's belongings (a chest), a chest, the escort's parcel
      {52008, 52001, 0},     // the turtle for sale, the puppy
      {52013, 52001, 52006}, // the phoenix, the puppy, the crane
      {45006, 44007, 0},     // the tailoring kit, the silk threads' spool
      {44157, 61532, 0},     // the alchemist's cinnabar, the first-grade pill it makes
  };
  const auto differing = [](const Tzu_PlainPic &a, const Tzu_PlainPic &b) {
    int differ = 0;
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 36; ++x)
        differ += (a.At(x, y) == 0) != (b.At(x, y) == 0);
    return differ;
  };
  for (const auto &c : cases) {
    Tzu_PlainPic own, before;
    ASSERT_TRUE(picture(c.item, own)) << c.item;
    ASSERT_TRUE(picture(c.shownBefore, before)) << c.shownBefore;
    EXPECT_GT(differing(own, before), 100) << c.item << " shows the picture of " << c.shownBefore;
    if (c.alike != 0) {
      Tzu_PlainPic alike;
      ASSERT_TRUE(picture(c.alike, alike)) << c.alike;
      EXPECT_LT(differing(own, alike), 20) << c.item << " does not look like " << c.alike;
    }
  }
}

// The generator's help answers with its usage, and an option it does not
// know is refused: neither is taken for the client folder to write into.
TEST(SampleLooks, TheGeneratorTakesNoOptionForAFolder) {
  const struct {
    const char *option;
    int exitCode;
  } cases[] = {{"--help", 0}, {"-h", 0}, {"--nonsense", 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.option);
    EXPECT_EQ(test::RunToEnd(test::BuiltProgram("mkdata"), {c.option}, {}, 60000), c.exitCode);
    EXPECT_FALSE(fs::exists(c.option)) << "a data folder named after the option";
  }
}

// Every item of the sample table shows a look named by a word of its name
// or by its kind: none falls back on the chest that stands for anything
// unnamed or keeps the picture its table borrowed from another item. The
// generator lists each item's look ("mkdata --looks"); an item added to a
// table with a name no word names fails here. No id carries two names: the
// client finds one record an id, so two tables that named one id (the slot
// machine's prizes and the clan shop's goods) lost one name and showed one
// picture for both.
TEST(SampleLooks, EveryItemOfTheTableHasALookItsNameNames) {
  const std::string dir = test::FreshTestFolder("sample_looks_every_item");
  const std::string report = dir + "/looks.txt";
  ASSERT_EQ(test::RunToEnd(test::BuiltProgram("mkdata"), {"--looks", report}, {}, 600000), 0);
  const std::string text = test::ReadFileText(report);
  std::string unnamed, twice;
  std::map<std::string, std::string> names;
  std::size_t lines = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    ++lines;
    if (line.size() >= 8 && line.compare(line.size() - 8, 8, "\tunnamed") == 0)
      unnamed += " " + line.substr(0, line.find('\t'));
    const std::size_t tab = line.find('\t'), nameEnd = line.find('\t', tab + 1);
    if (tab == std::string::npos || nameEnd == std::string::npos)
      continue;
    const std::string id = line.substr(0, tab), name = line.substr(tab + 1, nameEnd - tab - 1);
    const auto [known, added] = names.emplace(id, name);
    if (!added)
      twice += " " + id;
  }
  EXPECT_EQ(twice, "") << "ids listed twice";
  EXPECT_GT(lines, 400u) << "the report lists the whole table";
  EXPECT_EQ(unnamed, "") << "items whose names name no look";
}

// The role-creation map: each starting place keeps its name inside its
// ring (no ink crosses the ring), and the picture lit while the mouse is
// near a place, drawn at the window's highlight position, covers the
// place's centre and carries its name, rather than a small marker over the
// name's first characters. The item mall's bulletin picture carries no
// caption where its bars cover it (from 12 pixels down).
TEST(SampleLooks, StartingPlacesKeepTheirNamesAndTheMallBulletinNoHalfCaption) {
  const std::string dir = test::FreshTestFolder("sample_looks_places");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string menu = dir + "/client/pic/menu.mrg";
  Tzu_PlainPic map;
  ASSERT_TRUE(LoadPicture(menu, "map006", map));
  ASSERT_EQ(map.Width, 800);
  // (centre, radius, highlight picture and position) as the window tests
  // and draws them.
  const struct {
    int32_t x, y, r;
    const char *lit;
    int32_t litX, litY;
  } places[] = {{125, 121, 30, "map008", 94, 100},
                {120, 522, 30, "map009", 86, 502},
                {742, 87, 50, "map007", 679, 44},
                {747, 457, 50, "home18", 685, 428}};
  for (const auto &p : places) {
    // Dark ink (a name) on the ring or just outside it.
    int crossing = 0;
    for (int32_t dy = -p.r - 3; dy <= p.r + 3; ++dy)
      for (int32_t dx = -p.r - 3; dx <= p.r + 3; ++dx) {
        const int32_t d2 = dx * dx + dy * dy;
        if (d2 <= (p.r + 3) * (p.r + 3) && d2 >= (p.r - 4) * (p.r - 4))
          crossing += Luminance565(map.At(p.x + dx, p.y + dy)) < 50;
      }
    EXPECT_EQ(crossing, 0) << p.lit << ": the name crosses the ring";

    Tzu_PlainPic lit;
    ASSERT_TRUE(LoadPicture(menu, p.lit, lit)) << p.lit;
    EXPECT_GT(p.litX + lit.Width, p.x) << p.lit << " does not reach the place's centre";
    EXPECT_GT(p.litY + lit.Height, p.y) << p.lit << " does not reach the place's centre";
    // The name: more than a few pixels of one colour that is neither the
    // plate's face (its centre's left edge) nor its frame.
    const uint16_t face = lit.At(3, lit.Height / 2), frame = lit.At(0, 0);
    int ink = 0;
    for (int32_t y = 0; y < lit.Height; ++y)
      for (int32_t x = 0; x < lit.Width; ++x)
        ink += lit.At(x, y) != face && lit.At(x, y) != frame;
    EXPECT_GT(ink, 60) << p.lit << " carries no name";
  }

  Tzu_PlainPic bulletin;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/rtmenu1.mrg", "HobF002", bulletin));
  const uint16_t face = bulletin.At(bulletin.Width / 2, bulletin.Height / 2);
  int caption = 0;
  for (int32_t y = 4; y < 40; ++y)
    for (int32_t x = 4; x < bulletin.Width - 4; ++x)
      caption += bulletin.At(x, y) != face;
  EXPECT_EQ(caption, 0) << "a caption under the bulletin's bars";
}

// The online slot machine's name is written into its board's picture: it
// stays off the ring of prize cells and the bands where the window writes
// the prize won and "再玩一次".
TEST(SampleLooks, TheOnlineSlotBoardsNameLeavesThePrizeCellsFree) {
  const std::string dir = test::FreshTestFolder("sample_looks_slots");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic board;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu10.mrg", "trbox03", board));
  const uint16_t face = board.At(board.Width / 2, board.Height / 2 + 70);
  // The window stands at (310, 150); a cell is 36 x 36 and its light a
  // pixel wider all round.
  const auto strayPixels = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int n = 0;
    for (int32_t y = y0; y < y1; ++y)
      for (int32_t x = x0; x < x1; ++x)
        n += board.At(x, y) != face;
    return n;
  };
  for (int32_t cell = 1; cell <= 22; ++cell) {
    const TPoint at = TUX_Online_Laba::CellAt(cell);
    EXPECT_EQ(strayPixels(at.X - 310 - 1, at.Y - 150 - 1, at.X - 310 + 37, at.Y - 150 + 37), 0) << "cell " << cell;
  }
  EXPECT_EQ(strayPixels(56, 61, 257, 103), 0) << "under the prize's line";
}

// A button answers a click only where its picture has pixels and shows
// the picture's first frame over its whole size: the clan battle's side
// buttons (29 x 29) had a picture 14 pixels wide, and a click on their
// right half did nothing. The online slot machine's start caption is only
// drawn: it carries letters and no plate (a filled yellow square read as
// the start button, beside the real one).
TEST(SampleLooks, ButtonFacesFillTheirButtonsAndTheStartCaptionIsNoButton) {
  const std::string dir = test::FreshTestFolder("sample_looks_faces");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string pic = dir + "/client/pic/";
  // (package, entry, the button's width and height)
  const struct {
    const char *package, *entry;
    int32_t width, height;
  } faces[] = {
      {"menu7.mrg", "seaf74", 29, 29}, // the clan battle's side buttons
  };
  for (const auto &f : faces) {
    Tzu_PlainPic p;
    ASSERT_TRUE(LoadPicture(pic + f.package, f.entry, p)) << f.entry;
    ASSERT_GE(p.Width, f.width) << f.entry;
    ASSERT_GE(p.Height, f.height) << f.entry;
    // Its middle row and column answer a click all the way across.
    int clear = 0;
    for (int32_t x = 0; x < f.width; ++x)
      clear += p.At(x, f.height / 2) == 0;
    for (int32_t y = 0; y < f.height; ++y)
      clear += p.At(f.width / 2, y) == 0;
    EXPECT_EQ(clear, 0) << f.entry << ": pixels of the button that answer no click";
  }

  Tzu_PlainPic caption;
  ASSERT_TRUE(LoadPicture(pic + "menu10.mrg", "trbox06", caption));
  int ink = 0, solid = 0;
  for (int32_t y = 0; y < caption.Height; ++y)
    for (int32_t x = 0; x < caption.Width; ++x) {
      ink += caption.At(x, y) != 0;
      // A pixel in the middle of a 5 x 5 square without a clear pixel lies
      // on a plate, not on a stroke.
      bool filled = x >= 2 && y >= 2 && x + 2 < caption.Width && y + 2 < caption.Height;
      for (int32_t dy = -2; dy <= 2 && filled; ++dy)
        for (int32_t dx = -2; dx <= 2 && filled; ++dx)
          filled = caption.At(x + dx, y + dy) != 0;
      solid += filled;
    }
  EXPECT_GT(ink, 40) << "the caption has no letters";
  EXPECT_EQ(solid, 0) << "the caption stands on a plate";
}

// A lantern writes its riddle under it 128 pixels wide in the small font
// (16 pixels a double-byte character, 8 a single byte): no line of a
// sample riddle holds nothing but punctuation nor starts with a closing
// mark (a trailing "（打一字）" left its "）" alone on the second line).
TEST(SampleLooks, NoLineOfALanternsRiddleIsALoneMark) {
  const std::string dir = test::FreshTestFolder("sample_looks_riddles");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string oldRoot = DataRoot;
  DataRoot = dir + "/client/";
  std::vector<TQuizRec> riddles;
  const bool read = ReadQuizFile("lightQAs.dat", riddles);
  DataRoot = oldRoot;
  ASSERT_TRUE(read);
  ASSERT_FALSE(riddles.empty());
  const std::vector<std::string> marks = {"（", "）", "，", "。", "？", "！", "：", "、", "；"};
  const std::vector<std::string> closing = {"）", "，", "。", "？", "！", "：", "、", "；"};
  const auto isIn = [](const std::vector<std::string> &set, const std::string &c) {
    return std::find(set.begin(), set.end(), c) != set.end();
  };
  for (const TQuizRec &r : riddles) {
    // The characters of each line, broken where the next would pass 128.
    std::vector<std::vector<std::string>> lines(1);
    int32_t x = 0;
    for (std::size_t i = 0; i < r.Question.size();) {
      const std::size_t n = static_cast<uint8_t>(r.Question[i]) >= 0x80 && i + 1 < r.Question.size() ? 2 : 1;
      const int32_t w = 8 * static_cast<int32_t>(n);
      if (x + w > 128) {
        lines.emplace_back();
        x = 0;
      }
      lines.back().push_back(r.Question.substr(i, n));
      x += w;
      i += n;
    }
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const bool allMarks =
          std::all_of(lines[l].begin(), lines[l].end(), [&](const std::string &c) { return isIn(marks, c); });
      EXPECT_FALSE(allMarks) << "a line of punctuation only, line " << l + 1 << " of riddle "
                             << &r - riddles.data() + 1;
      EXPECT_FALSE(l > 0 && isIn(closing, lines[l].front()))
          << "a line starting with a closing mark, line " << l + 1 << " of riddle " << &r - riddles.data() + 1;
    }
  }
}

// The poke board's two counters are written at window (200, 39) and
// (510, 39), a 12-pixel line each; the board and the two pieces of its
// counter strip (at (14, 24) and (344, 24)) give each a dark well, so
// neither figure stands half on the green of the board.
TEST(SampleLooks, ThePokeBoardsCountersStandInTheirWells) {
  const std::string dir = test::FreshTestFolder("sample_looks_poke");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string package = dir + "/client/pic/menu10.mrg";
  Tzu_PlainPic board, strip;
  ASSERT_TRUE(LoadPicture(package, "HaPoke1", board));
  ASSERT_TRUE(LoadPicture(package, "HaPoke2s", strip));
  const uint16_t green = board.At(board.Width / 2, board.Height - 12);
  // The window's look at (x, y): the strip's pieces over the board.
  const auto at = [&](int32_t x, int32_t y) {
    if (y >= 24 && y < 24 + strip.Height && x >= 14 && x < 214)
      return strip.At(x - 14 + 200, y - 24);
    if (y >= 24 && y < 24 + strip.Height && x >= 344 && x < 504)
      return strip.At(x - 344 + 400, y - 24);
    return board.At(x, y);
  };
  // Three digits of the large font from each counter's place.
  for (const int32_t x0 : {200, 510}) {
    int onGreen = 0;
    for (int32_t y = 37; y < 55; ++y)
      for (int32_t x = x0 - 2; x < x0 + 40; ++x)
        onGreen += at(x, y) == green;
    EXPECT_EQ(onGreen, 0) << "the counter at " << x0;
  }
}

// The creation panel's portrait and figure sliders: their thumbs (24 x 20)
// move between their arrow buttons, along a dark groove the panel draws,
// so that a player sees a slider and not a loose button; so does the pet
// trade's page thumb.
// The hall marks the own table with a picture on its slot (at 42, 50 of
// the window) above the table picture (at 44, 53): it points down at the
// table's middle and ends just above its top, instead of a bar across the
// slot that reads as a stroke under the hall's title.
TEST(SampleLooks, TheOwnTableMarkerPointsAtItsTable) {
  const std::string dir = test::FreshTestFolder("sample_looks_own_table");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string package = dir + "/client/pic/menu3.mrg";
  Tzu_PlainPic marker, table;
  ASSERT_TRUE(LoadPicture(package, "amuse23", marker));
  ASSERT_TRUE(LoadPicture(package, "amuse02", table));
  int32_t tableTop = -1;
  for (int32_t y = 0; y < table.Height && tableTop < 0; ++y)
    for (int32_t x = 0; x < table.Width; ++x)
      if (table.At(x, y) != 0) {
        tableTop = 53 + y;
        break;
      }
  int32_t left = marker.Width, right = -1, bottom = -1;
  for (int32_t y = 0; y < marker.Height; ++y)
    for (int32_t x = 0; x < marker.Width; ++x)
      if (marker.At(x, y) != 0) {
        left = std::min(left, 42 + x);
        right = std::max(right, 42 + x);
        bottom = 50 + y;
      }
  ASSERT_GE(right, 0) << "the marker draws nothing";
  const int32_t middle = 44 + table.Width / 2;
  EXPECT_LE(right - left, table.Width / 2) << "the marker spans the slot";
  EXPECT_LE(std::abs((left + right) / 2 - middle), 2) << "the marker is not over the table's middle";
  EXPECT_LT(bottom, tableTop);
  EXPECT_GE(bottom, tableTop - 8) << "the marker ends far above the table";
}

TEST(SampleLooks, TheSlidersRunAlongAGroove) {
  const std::string dir = test::FreshTestFolder("sample_looks_sliders");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic panel;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu.mrg", "frm016", panel));
  // (thumb row's middle, first and last pixel between the arrows)
  const struct { int32_t y, x0, x1; } sliders[] = {{352, 334, 415}, {383, 495, 576}};
  for (const auto &s : sliders) {
    int dark = 0;
    for (int32_t x = s.x0; x <= s.x1; ++x)
      dark += Luminance565(panel.At(x, s.y)) < 60;
    EXPECT_GT(dark, (s.x1 - s.x0) * 9 / 10) << "the slider at " << s.y;
  }
  // The pet trade's page thumb (row 330, 10 high) slides between its arrows
  // (73 and 280) in a pane, not on the bare face of the window.
  Tzu_PlainPic trade;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu4.mrg", "pad012", trade));
  const uint16_t face = trade.At(20, trade.Height - 20);
  int bare = 0;
  for (int32_t x = 95; x < 280; ++x)
    bare += trade.At(x, 335) == face;
  EXPECT_EQ(bare, 0);
}

// The organisation's rank window writes its member count, funds and level
// right-aligned at 615 (seven digits from 559): their labels in the picture
// stand just left of them, where a player pairs each with its figure.
TEST(SampleLooks, TheRankWindowsFiguresStandBesideTheirLabels) {
  const std::string dir = test::FreshTestFolder("sample_looks_org_ranks");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic window;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu8.mrg", "org004", window));
  const uint16_t face = window.At(window.Width / 2, window.Height / 2);
  int32_t first = window.Width, last = -1;
  for (int32_t y = 76; y < 126; ++y)
    for (int32_t x = 10; x < window.Width - 10; ++x)
      if (window.At(x, y) != face) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  EXPECT_GE(first, 440) << "a label far left of its figure";
  EXPECT_LT(last, 559) << "a label under a figure";
}

// The self-made art builder's slot row names itself above the first slot:
// the label's ink keeps a row of the panel between itself and the slot's
// frame (from 96), so the letters do not sit on the frame's edge.
TEST(SampleLooks, TheLightSlotsLabelStandsClearOfTheFirstSlot) {
  const std::string dir = test::FreshTestFolder("sample_looks_light_slots");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic stage;
  ASSERT_TRUE(LoadPicture8(dir + "/client/pic/RavGame4.mrg", "cwugon", stage));
  const uint16_t panel = stage.At(105, 185);
  int32_t ink = 0, above = 0;
  for (int32_t x = 110; x < 200; ++x) {
    ink += stage.At(x, 95) != panel;
    for (int32_t y = 81; y < 95; ++y)
      above += stage.At(x, y) != panel;
  }
  EXPECT_GT(above, 0) << "no label over the slots";
  EXPECT_EQ(ink, 0) << "the label sits on the first slot's frame";
}

// The doll search counts a press only in the 6 x 10 box at a doll
// picture's top-left corner: each clay doll lies mostly in that box, so
// that a click on the doll itself, its face or its middle, finds it.
TEST(SampleLooks, TheClayDollsLieWhereAClickFindsThem) {
  const std::string dir = test::FreshTestFolder("sample_looks_clay_dolls");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  for (const char *entry : {"DDoll1", "DDoll2", "DDoll3"}) {
    Tzu_PlainPic doll;
    ASSERT_TRUE(LoadPicture8(dir + "/client/pic/RavGame4.mrg", entry, doll)) << entry;
    int32_t drawn = 0, inBox = 0, sumX = 0, sumY = 0;
    for (int32_t y = 0; y < doll.Height; ++y)
      for (int32_t x = 0; x < doll.Width; ++x)
        if (doll.At(x, y) != 0) {
          ++drawn;
          inBox += x < 6 && y < 10;
          sumX += x;
          sumY += y;
        }
    ASSERT_GT(drawn, 0) << entry;
    EXPECT_GE(3 * inBox, 2 * drawn) << entry << ": most of the doll lies outside the box a press counts in";
    EXPECT_LT(sumX / drawn, 6) << entry << ": the doll's middle lies right of the box";
    EXPECT_LT(sumY / drawn, 10) << entry << ": the doll's middle lies below the box";
  }
}

// The invitation card writes the organisation's three figures right-aligned
// to 543 (picture coordinates) on the rows 94, 113 and 132, and its officers
// from (120, 96): each figure has its label left of the longest figure, the
// chart a heading before its first row, and the figures' own column stays
// bare.
TEST(SampleLooks, TheInvitationCardLabelsItsFiguresAndOfficers) {
  const std::string dir = test::FreshTestFolder("sample_looks_org_card");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  for (const char *entry : {"org017", "org017s"}) {
    Tzu_PlainPic card;
    ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu8.mrg", entry, card)) << entry;
    // The face is striped by rows; (200, y) is bare on every row looked at.
    const auto inked = [&](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
      for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
          if (card.At(x, y) != card.At(200, y))
            return true;
      return false;
    };
    for (int32_t row : {94, 113, 132}) {
      EXPECT_TRUE(inked(380, 487, row, row + 16)) << entry << ": no label on row " << row;
      EXPECT_FALSE(inked(487, 544, row, row + 16)) << entry << ": a label under the figure of row " << row;
    }
    EXPECT_TRUE(inked(50, 120, 96, 112)) << entry << ": the officers have no heading";
  }
}

// The shop's second button ("Buy003") is also the marriage proposal's
// refusal, the wedding booking's cancel and a quiz's way out: it reads 取消
// as the safe box's cancel does, not 清除.
TEST(SampleLooks, TheSharedSecondButtonReadsAsACancel) {
  const std::string dir = test::FreshTestFolder("sample_looks_cancel");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string package = dir + "/client/pic/menu9.mrg";
  Tzu_PlainPic shared, cancel;
  ASSERT_TRUE(LoadPicture(package, "Buy003", shared));
  ASSERT_TRUE(LoadPicture(package, "saf002", cancel));
  ASSERT_EQ(shared.Width, cancel.Width);
  ASSERT_EQ(shared.Height, cancel.Height);
  int differ = 0;
  for (int32_t y = 0; y < shared.Height; ++y)
    for (int32_t x = 0; x < shared.Width; ++x)
      differ += shared.At(x, y) != cancel.At(x, y);
  EXPECT_EQ(differ, 0);
}

// The repair window writes its help (the crystals an item needs) in blue
// at (170, 46), on its name band (at (154, 30)): the band is light where
// the help's first line goes.
TEST(SampleLooks, TheRepairHelpReadsOnItsBand) {
  const std::string dir = test::FreshTestFolder("sample_looks_repair_band");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic band;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu6.mrg", "advskl04", band));
  int dim = 0;
  for (int32_t y = 16; y < band.Height - 2; ++y)
    for (int32_t x = 16; x < band.Width - 2; ++x)
      dim += Luminance565(band.At(x, y)) < 150;
  EXPECT_EQ(dim, 0);
}

// The waterfall game fills the screen while the control bar stays folded
// over its foot: the bar's clock panel covers the right of the last 66 rows
// from x 548. The pond's caption on the grass stands above that panel, not
// half under it.
TEST(SampleLooks, TheWaterfallCaptionStandsAboveTheFoldedBar) {
  const std::string dir = test::FreshTestFolder("sample_looks_waterfall");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const auto pond = LoadGameBackground(dir + "/client/pic/CatchBG.mrg", "FishBG", 800, 600);
  ASSERT_TRUE(pond);
  constexpr int32_t kPanelLeft = 548, kPanelTop = 600 - 66;
  int above = 0, under = 0;
  for (int32_t y = 500; y < 600; ++y)
    for (int32_t x = kPanelLeft; x < 800; ++x)
      if (Luminance565(pond->At(x, y)) > 200)
        ++(y < kPanelTop ? above : under);
  EXPECT_GT(above, 0) << "no caption on the grass";
  EXPECT_EQ(under, 0) << "the caption runs under the folded bar";
}

// The martial-arts window, the system menu, the command menu, the attribute
// window, the bag and the escort consignment (523 x 458) put their close box
// at (432, 70), 16 x 16, the repair box at (600, 20), the regrater at
// (463, 36) and the keeper's stall window at (573, 43): their pictures end
// there, so that the box sits at the panel's top-right corner (at the right
// end of its title band where it has one) and not out on its face.
TEST(SampleLooks, TheLargeWindowsEndAtTheirCloseBox) {
  const std::string dir = test::FreshTestFolder("sample_looks_close_corner");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string pic = dir + "/client/pic/";
  const struct {
    const char *package, *entry;
    bool titleBand;
    int32_t boxLeft = 432, boxTop = 70;
  } windows[] = {{"menu5.mrg", "wug001", true},           {"menu5.mrg", "wug009", true},
                 {"menu5.mrg", "wug036", true},           {"menu5.mrg", "frm002", true},
                 {"menu5.mrg", "frm002s", true},          {"menu8.mrg", "sys001", true},
                 {"menu2.mrg", "frm001", true},           {"menu8.mrg", "inf007", true},
                 {"rtmenu1.mrg", "frm004", false},        {"rtmenu1.mrg", "Nfrm004", false},
                 {"menu10.mrg", "frm004s", false},        {"menu8.mrg", "market02", true, 600, 20},
                 {"menu8.mrg", "home10", false, 463, 36}, {"menu8.mrg", "home11", false, 573, 43}};
  const uint16_t band = RGB565(150, 40, 30);
  for (const auto &w : windows) {
    Tzu_PlainPic p;
    ASSERT_TRUE(LoadPicture(pic + w.package, w.entry, p)) << w.entry;
    const int32_t boxRight = w.boxLeft + 16, middleX = w.boxLeft + 8, middleY = w.boxTop + 8;
    int32_t right = -1, top = p.Height;
    for (int32_t x = 0; x < p.Width; ++x)
      if (p.At(x, middleY) != 0)
        right = x;
    for (int32_t y = p.Height - 1; y >= 0; --y)
      if (p.At(middleX, y) != 0)
        top = y;
    EXPECT_GE(right, boxRight) << w.entry << ": the box stands past the panel";
    EXPECT_LE(right, boxRight + 12) << w.entry << ": the box stands inside the panel";
    EXPECT_LE(top, w.boxTop) << w.entry << ": the box stands above the panel";
    EXPECT_GE(top, w.boxTop - 12) << w.entry << ": the box stands below the panel's top";
    if (w.titleBand) {
      EXPECT_EQ(p.At(w.boxLeft - 4, middleY), band) << w.entry << ": the box stands beside the title band";
    }
  }
}

// The attribute window writes its element rows in blue, from (82, 75) to
// about (290, 119): the defence row's last value (星防) lies right of x 264,
// where the page button "<" stands on the later pages only. On the first
// page, the one that opens, that value stood on the dark panel face, blue on
// brown; the paper strip backs both rows out to their last column.
TEST(SampleLooks, TheAttributeElementStripBacksBothRowsToTheirLastValue) {
  const std::string dir = test::FreshTestFolder("sample_looks_attribute_strip");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  Tzu_PlainPic p;
  ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu8.mrg", "inf007", p));
  const auto paper = [&p](int32_t x, int32_t y) { return Luminance565(p.At(x, y)) > 150; };
  // Each row's first and last column, the defence row's value where its
  // digits stand (ones at about 285, thousands at about 264).
  for (const auto &[x, y] : {std::pair{84, 83}, {292, 83}, {84, 111}, {264, 111}, {276, 106}, {290, 117}})
    EXPECT_TRUE(paper(x, y)) << x << ", " << y;
}

// The war news draw no title of their own but lay the picture alf004 (alf004s
// for simplified characters) over their list panel: without it the window
// stood untitled above its columns.
TEST(SampleLooks, TheWarNewsCarryTheirTitle) {
  const std::string dir = test::FreshTestFolder("sample_looks_war_news_title");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  for (const char *entry : {"alf004", "alf004s"}) {
    Tzu_PlainPic p;
    ASSERT_TRUE(LoadPicture(dir + "/client/pic/menu8.mrg", entry, p)) << entry;
    int32_t lit = 0;
    for (int32_t y = 0; y < p.Height; ++y)
      for (int32_t x = 0; x < p.Width; ++x)
        lit += Luminance565(p.At(x, y)) > 150;
    EXPECT_GT(lit, 40) << entry << ": no caption";
    // It stays within the panel's face, between the window's edges.
    EXPECT_LE(121 + p.Width, 599 - 121) << entry;
  }
}

// The large windows that lay out their content in a part of their bounds
// (the repair box, the regrater, the keeper's stall window, the wedding
// gifts, the tournament prizes and the organisation's card): their pictures
// hold what the window shows (the rectangle here, in picture coordinates,
// from its first text or cell to its last button) with a narrow margin (and
// room for a title band above), not a large empty frame around it; and where the window's place leaves room,
// it ends above the control bar (from y 461).
TEST(SampleLooks, TheLargeWindowsFitWhatTheyShow) {
  const std::string dir = test::FreshTestFolder("sample_looks_fit");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string pic = dir + "/client/pic/";
  const struct {
    const char *entry;
    TRect content;
    int32_t top; // the window's top on the screen; 0 where its place leaves no room above the bar
  } windows[] = {{"market02", Rect(95, 20, 616, 380), 60}, {"home10", Rect(88, 20, 479, 358), 58},
                 {"home11", Rect(80, 20, 589, 361), 30},   {"mag001", Rect(68, 103, 297, 383), 25},
                 {"mag001s", Rect(68, 103, 297, 383), 25}, {"gif001", Rect(102, 91, 413, 367), 60},
                 {"gif001s", Rect(102, 91, 413, 367), 60}, {"org017", Rect(56, 38, 568, 411), 0},
                 {"org017s", Rect(56, 38, 568, 411), 0}};
  const int32_t margin = 16, titleRoom = 32;
  for (const auto &w : windows) {
    Tzu_PlainPic p;
    ASSERT_TRUE(LoadPicture(pic + "menu8.mrg", w.entry, p)) << w.entry;
    TRect drawn{p.Width, p.Height, -1, -1};
    for (int32_t y = 0; y < p.Height; ++y)
      for (int32_t x = 0; x < p.Width; ++x)
        if (p.At(x, y) != 0)
          drawn = Rect(std::min(drawn.Left, x), std::min(drawn.Top, y), std::max(drawn.Right, x + 1),
                       std::max(drawn.Bottom, y + 1));
    const TRect &c = w.content;
    EXPECT_LE(drawn.Left, c.Left) << w.entry;
    EXPECT_LE(drawn.Top, c.Top) << w.entry;
    EXPECT_GE(drawn.Right, c.Right) << w.entry;
    EXPECT_GE(drawn.Bottom, c.Bottom) << w.entry;
    EXPECT_GE(drawn.Left, c.Left - margin) << w.entry << ": an empty frame left of the content";
    EXPECT_GE(drawn.Top, c.Top - titleRoom) << w.entry << ": an empty frame above the content";
    EXPECT_LE(drawn.Right, c.Right + margin) << w.entry << ": an empty frame right of the content";
    EXPECT_LE(drawn.Bottom, c.Bottom + margin) << w.entry << ": an empty frame below the content";
    // The content's corners stand on the panel, not on a hole in it.
    for (const auto &[x, y] : {std::pair{c.Left, c.Bottom - 1}, {c.Right - 1, c.Bottom - 1}})
      EXPECT_NE(p.At(x, y), 0) << w.entry << " at " << x << ", " << y;
    if (w.top > 0) {
      EXPECT_LE(w.top + drawn.Bottom, 461) << w.entry << ": over the control bar";
    }
  }
}

// The inner arts (内功) and the special techniques (特殊技巧) share one page
// picture, "wug009": its title names both, so it is longer than the title
// of a page of one category ("wug001", 刀法) by more than three characters.
TEST(SampleLooks, TheSharedArtsPageNamesBothItsCategories) {
  const std::string dir = test::FreshTestFolder("sample_looks_shared_page");
  ASSERT_EQ(test::MakeSampleData(dir + "/client"), 0);
  FlushPathCache();
  const std::string package = dir + "/client/pic/menu5.mrg";
  const uint16_t ink = RGB565(255, 230, 160);
  const auto titleWidth = [&](const char *entry) {
    Tzu_PlainPic p;
    EXPECT_TRUE(LoadPicture(package, entry, p)) << entry;
    int32_t first = p.Width, last = -1;
    for (int32_t y = 0; y < p.Height / 4; ++y)
      for (int32_t x = 0; x < p.Width; ++x)
        if (p.At(x, y) == ink) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return last - first + 1;
  };
  EXPECT_GT(titleWidth("wug009"), titleWidth("wug001") + 3 * 12);
}

// The login road up to the press of OK: any key leaves the news picture
// once it shows.
constexpr char kLogIn[] = "0 wait news\n100 key 32\n200 wait login\n300 move 288 395\n700 click 288 395\n";

// A refused login's box: the message box picture is light, so that its
// dark text (0x0841) reads; the role-creation preview shows the figure at
// the start and after the figure's next button.
TEST(SampleLooks, MessageBoxTextReadsAndTheCreationPreviewShowsTheFigure) {
  const test::SampleWorld w = test::MakeSampleWorld("sample_looks_frames");
  ASSERT_NE(w.gate.port, 0);
  const fs::path box = w.File("refusal.png");
  EXPECT_EQ(test::PlayInWorld(
                w, "refuse1",
                std::string(kLogIn) + "800 wait box\n810 wait still\n850 dump " + box.string() + "\n900 quit\n", 60000),
            0);
  const fs::path first = w.File("creation.png"), next = w.File("creation_next.png");
  // The map step ends with a click; the figure's next button sits at
  // (577, 374) of the panel, whose window starts at (46, 10).
  EXPECT_EQ(test::PlayInWorld(w, "newbie7",
                              std::string(kLogIn) +
                                  "900 wait creation\n1000 move 400 300\n1200 click 400 300\n1300 wait panel\n1310 "
                                  "wait still\n1350 dump " +
                                  first.string() +
                                  "\n1400 move 632 391\n1500 click 632 391\n1600 wait still\n1640 dump " +
                                  next.string() + "\n1700 quit\n",
                              60000),
            0);
  test::RgbPicture refusal, start, after;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(box.string()), refusal));
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(first.string()), start));
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(next.string()), after));
  // The login window with its box and the creation window match their
  // reference pictures.
  EXPECT_EQ(test::CompareWithReference(box.string(), "login_refusal"), "");
  EXPECT_EQ(test::CompareWithReference(first.string(), "role_creation"), "");
  EXPECT_EQ(test::CompareWithReference(next.string(), "role_creation_next"), "");

  // The box stands at (300, 200), 196 x 144; its text starts 24 pixels
  // down. Its face is light and the text rows hold dark ink.
  int light = 0, dark = 0;
  for (int y = 224; y < 260; ++y)
    for (int x = 310; x < 486; ++x) {
      const int l = Luminance(refusal, x, y);
      light += l > 170;
      dark += l < 60;
    }
  EXPECT_GT(light, 2000) << "the message box's face is not light";
  EXPECT_GT(dark, 40) << "no dark text on the message box";

  // The preview figure stands at (580, 310): dark hair, skin and clothes on
  // the light creation panel, in both frames.
  for (const test::RgbPicture *p : {&start, &after}) {
    int ink = 0;
    for (int y = 220; y < 320; ++y)
      for (int x = 550; x < 610; ++x)
        ink += Luminance(*p, x, y) < 120;
    EXPECT_GT(ink, 60) << (p == &start ? "first figure" : "after the next button");
  }
}
