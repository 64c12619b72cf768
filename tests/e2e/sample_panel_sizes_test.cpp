// The generated window and scene pictures as the client reads them back
// through its own picture database and packages: panels as large as the
// windows that draw them whole (a smaller panel leaves the window's editor
// and buttons sticking out of its paper, over the world behind), labels on
// grounds they read on, one picture per name, and pieces of furniture that
// look like what they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "items/windows/thob_store.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"
#include "support/sample_menu_pictures.h"

using namespace zu;

TEST(SamplePanelSizes, PanelsCoverTheirWindows) {
  test::SampleMenuPictures pictures("sample_panel_sizes");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  const struct {
    const char *panel;
    int32_t width, height; // of the largest window drawing it whole
  } cases[] = {
      // The safe box's code window, the practice picker and the mercenary
      // picker; the house question is smaller.
      {"add006", 238, 150},
      // The colour settings (260 x 350), the prison list (260 wide, but its
      // close button, scroll arrows and track reach x 282) and the windows
      // that draw its right edge apart: the two art drill windows and the
      // shared list window are 290 wide, and the drills take the right
      // strip from columns up to 290.
      {"add011", 290, 350},
      // The home's and the headquarters' layout windows (the carriage
      // timetable's query list draws only its top 140 x 200).
      {"Mox001", 140, 276},
  };
  for (const auto &c : cases) {
    const int32_t index = db->IndexOfName(c.panel);
    ASSERT_GE(index, 0) << c.panel;
    TDirectDrawSurface s(800, 600);
    s.Fill(0);
    db->Draw(index, s, 0, 0, true);
    // The panel's lowest right corner, just inside the window.
    EXPECT_NE(s.Pixel(c.width - 2, c.height - 2), 0) << c.panel << " is smaller than its window";
  }
}

namespace {

// The relative luminance of an RGB565 colour (0 black .. 1 white).
double Luminance(uint16_t c) {
  const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(((c >> 11) & 31) / 31.0) + 0.7152 * channel(((c >> 5) & 63) / 63.0) +
         0.0722 * channel((c & 31) / 31.0);
}

double Contrast(uint16_t a, uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Windows that write near-black (0x0841) or blue (0x001F) labels on their
// sheets: each label's ground is one tone (no seam of a sheet through a
// caption) on which its text reads. The sheets are drawn as the windows
// draw them, each at its place in the window.
TEST(SamplePanelSizes, DarkLabelsStandOnOneToneTheyReadOn) {
  test::SampleMenuPictures pictures("sample_dark_labels");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  struct Sheet {
    const char *name;
    int32_t x, y;
  };
  struct Label {
    const char *what;
    int32_t x, y, w, h; // the ground of the label's text
    uint16_t colour;
  };
  const struct {
    const char *window;
    std::vector<Sheet> sheets;
    std::vector<Label> labels;
  } windows[] = {
      {"the little ghost's window",
       {{"sghost01", 0, 0}, {"sghost02", 325, 40}},
       {{"hunger caption", 45, 40, 56, 16, 0x0841},
        {"stage", 365, 173, 48, 16, 0x0841},
        {"attack", 325, 260, 100, 16, 0x0841},
        {"skill", 325, 285, 100, 16, 0x0841},
        {"life", 325, 310, 100, 16, 0x0841},
        {"experience", 325, 335, 100, 16, 0x0841}}},
      {"the pet shop",
       {{"pad017", 0, 0}},
       {{"money caption", 73, 91, 40, 12, 0x001F},
        {"money", 110, 91, 100, 12, 0x0841},
        {"money unit", 216, 91, 12, 12, 0x001F},
        {"price caption", 320, 270, 24, 12, 0x001F},
        {"price", 355, 270, 100, 12, 0x0841},
        {"price unit", 464, 270, 12, 12, 0x001F}}},
      {"the pet trade",
       {{"pad012", 0, 0}},
       {{"own name", 70, 47, 240, 12, 0x001F},
        {"partner's name", 330, 47, 120, 12, 0x001F},
        {"offered money", 313, 333, 100, 16, 0x0841}}},
  };
  for (const auto &w : windows) {
    TDirectDrawSurface s(560, 440);
    s.Fill(0);
    for (const Sheet &sheet : w.sheets)
      db->Draw(db->IndexOfName(sheet.name), s, sheet.x, sheet.y, true);
    for (const Label &l : w.labels) {
      const uint16_t ground = s.Pixel(l.x, l.y);
      int32_t other = 0;
      for (int32_t y = l.y; y < l.y + l.h; ++y)
        for (int32_t x = l.x; x < l.x + l.w; ++x)
          other += s.Pixel(x, y) != ground;
      EXPECT_EQ(other, 0) << w.window << ": the " << l.what << " stands on more than one tone";
      EXPECT_GE(Contrast(ground, l.colour), 4.5) << w.window << ": the " << l.what << " reads weakly on its ground";
    }
  }
}

// The mail reading window lays its sender picture (at (27, 30)) over its
// sheet: the letter's field below it (29..249 x 98..257 of the window) is
// left as the sheet draws it, with no edge of the picture across the
// letter's first lines, and the picture shows the sender's caption.
TEST(SamplePanelSizes, TheSenderPictureLeavesTheLetterFieldClear) {
  test::SampleMenuPictures pictures("sample_mail_sender");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  TDirectDrawSurface sheet(274, 315), window(274, 315);
  for (TDirectDrawSurface *s : {&sheet, &window}) {
    s->Fill(0);
    db->Draw(db->IndexOfName("bok006"), *s, 0, 0, true);
  }
  db->Draw(db->IndexOfName("bok008"), window, 27, 30, true);
  int32_t changed = 0, caption = 0;
  for (int32_t y = 98; y < 257; ++y)
    for (int32_t x = 29; x < 249; ++x)
      changed += window.Pixel(x, y) != sheet.Pixel(x, y);
  for (int32_t y = 30; y < 50; ++y)
    for (int32_t x = 27; x < 79; ++x)
      caption += window.Pixel(x, y) != window.Pixel(27, 30);
  EXPECT_EQ(changed, 0) << "the sender picture draws into the letter's field";
  EXPECT_GT(caption, 0) << "the sender picture has no caption";
}

// The item mall's bulletins as the mall reads them: each line is written
// from 20 pixels into the hint window, 8 pixels a byte, and ends inside the
// window's sheet (its frame, two pixels, left free), not over the mall
// behind it.
TEST(SamplePanelSizes, TheMallBulletinsLinesEndInsideTheirHintWindow) {
  test::SampleMenuPictures pictures("sample_mall_bulletins");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  TDirectDrawSurface s(800, 600);
  s.Fill(0);
  db->Draw(db->IndexOfName("add014"), s, 0, 0, true);
  int32_t sheet = 0;
  while (sheet < 800 && s.Pixel(sheet, 100) != 0)
    ++sheet;
  std::string text;
  ASSERT_TRUE(ReadWholeFile(DataRoot + "dat\\HobBulletin.dat", text));
  std::vector<THob_Bulletin> bulletins;
  ParseMallBulletins(text, bulletins);
  ASSERT_FALSE(bulletins.empty());
  for (const THob_Bulletin &b : bulletins)
    for (const std::string &line : b.Pieces)
      EXPECT_LE(20 + 8 * static_cast<int32_t>(line.size()), sheet - 2) << "a line of " << line.size() << " bytes";
}

// The fish race's result lines (cyan, 0x07FF, from (164, 90) of the field)
// stand on the finish's water: its common tone lets them read.
TEST(SamplePanelSizes, TheSharkRacesResultReadsOnTheFinishWater) {
  test::SampleMenuPictures pictures("sample_shark_finish");
  ASSERT_NE(pictures.Db(), nullptr);
  Tzu_MrgFile package(DataRoot + "pic\\HobGame.mrg");
  Tzu_Mem8bit water;
  ASSERT_TRUE(water.LoadSpriteFromMrg(package, "F_S_destination"));
  std::vector<std::pair<double, uint16_t>> ground;
  for (int32_t y = 90; y < 170; ++y)
    for (int32_t x = 164; x < 500; ++x)
      ground.emplace_back(Luminance(water.At(x, y)), water.At(x, y));
  std::nth_element(ground.begin(), ground.begin() + static_cast<std::ptrdiff_t>(ground.size() / 2), ground.end());
  EXPECT_GE(Contrast(ground[ground.size() / 2].second, 0x07FF), 4.5);
}

// The tile and card tables' leave question is written on its box, whose
// yes and no buttons stand across the box's middle (the window at (439,
// 198), the buttons at (454, 230) and (540, 230), 70 x 34): the question
// shows beside them, none of it under them.
TEST(SamplePanelSizes, TheTablesLeaveQuestionStandsClearOfItsButtons) {
  test::SampleMenuPictures pictures("sample_leave_question");
  ASSERT_NE(pictures.Db(), nullptr);
  Tzu_MrgFile package(DataRoot + "pic\\HobGame.mrg");
  Tzu_Mem8bit box;
  ASSERT_TRUE(box.LoadSpriteFromMrg(package, "F_Msg"));
  const TRect buttons[2] = {{15, 32, 85, 66}, {101, 32, 171, 66}};
  int32_t shown = 0, covered = 0;
  for (int32_t y = 0; y < box.Height; ++y)
    for (int32_t x = 0; x < box.Width; ++x) {
      // The question's white (its palette's nearest).
      const uint16_t c = box.At(x, y);
      if ((c >> 11) < 28 || ((c >> 5) & 63) < 56 || (c & 31) < 28)
        continue;
      const bool under =
          std::any_of(std::begin(buttons), std::end(buttons), [x, y](const TRect &b) { return b.Contains(x, y); });
      (under ? covered : shown) += 1;
    }
  EXPECT_GT(shown, 50) << "no question beside the buttons";
  EXPECT_EQ(covered, 0) << "the question lies under the buttons";
}

// The festival's firework sparks are small stars: hundreds fly over the
// square at once, and big discs hid the people, the names and the chat.
TEST(SamplePanelSizes, FireworkSparksLeaveTheSquareInView) {
  test::SampleMenuPictures pictures("sample_sparks");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  for (const char *spark : {"fre011", "fre012", "fre013", "fre014", "fre015"}) {
    TDirectDrawSurface s(800, 600);
    s.Fill(0);
    db->Draw(db->IndexOfName(spark), s, 0, 0, true);
    int32_t w = 0, h = 0, lit = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (s.Pixel(x, y) != 0) {
          ++lit;
          w = std::max(w, x + 1);
          h = std::max(h, y + 1);
        }
    ASSERT_GT(lit, 0) << spark;
    EXPECT_LE(lit * 5, w * h) << spark << " covers more than a fifth of its frames";
  }
}

// A picture name is one picture: the database asks its packages in a fixed
// order and reads a name from the first package that holds it, so a second
// copy of other content (perhaps of another size, made for another window)
// is never drawn and only misleads whoever sizes or mends it. Every name
// given twice is listed.
TEST(SamplePanelSizes, SharedPicturesAreWrittenOnce) {
  test::SampleMenuPictures pictures("sample_panel_names");
  ASSERT_NE(pictures.Db(), nullptr);
  const char *const packages[] = {"menu",  "menu2",  "menu3",   "menu4",   "menu5",   "menu6",    "menu7", "menu8",
                                  "menu9", "menu10", "rtmenu1", "rtmenu2", "KComMrg", "KComMrg4", "smap"};
  struct Copy {
    std::string package;
    std::vector<uint8_t> bytes;
  };
  std::map<std::string, std::vector<Copy>> copies; // by the name in lower case
  for (const char *package : packages) {
    Tzu_MrgFile file(DataRoot + "pic\\" + package + ".mrg");
    for (int32_t i = 0; i < file.Count; ++i) {
      std::string name = file.NameOf(i);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      copies[name].push_back({package, file.ReadEntry(i)});
    }
  }
  std::string twice;
  for (const auto &[name, list] : copies) {
    const bool differ = std::any_of(list.begin(), list.end(), [&](const Copy &c) { return c.bytes != list[0].bytes; });
    if (!differ)
      continue;
    twice += "\n  " + name + " in";
    for (const Copy &c : list)
      twice += " " + c.package;
  }
  EXPECT_TRUE(twice.empty()) << "pictures written to several packages with different content:" << twice;
}

// The headquarters' furniture and buildings are drawn as what they are (a
// bed, a cabinet, a table, a banner, a tower ...), not as blocks of one
// cell in their colours: a piece's outline leaves much of the block of its
// height open.
TEST(SampleHeadquartersPictures, FurnitureAndBuildingsAreNoBlocks) {
  test::SampleMenuPictures pictures("sample_hq_pieces");
  ASSERT_NE(pictures.Db(), nullptr);
  const struct {
    const char *what;
    int32_t kind;
    const char *package;
  } pieces[] = {{"bed", 3, "KComMrg2"},
                {"chair", 51, "KComMrg2"},
                {"table", 59, "KComMrg2"},
                {"screen", 38, "KComMrg2"},
                {"banner", 42, "KComMrg2"},
                {"cabinet", 72, "KComMrg2"},
                {"locked cabinet", 80, "KComMrg"},
                {"vase", 92, "KComMrg"},
                {"pillar", 99, "KComMrg4"},
                {"arrow tower", 100, "KComMrg4"},
                {"fire tower", 101, "KComMrg4"},
                {"ice tower", 102, "KComMrg4"},
                {"poison tower", 103, "KComMrg4"},
                {"altar building", 109, "KComMrg4"}};
  for (const auto &p : pieces) {
    Tzu_MrgFile package(DataRoot + "pic\\" + p.package + ".Mrg");
    Tzu_Mem8bit picture;
    char name[16];
    std::snprintf(name, sizeof name, "t%.5d", 1100 + p.kind);
    ASSERT_TRUE(picture.LoadSpriteFromMrg(package, name)) << p.what;
    // The block of the piece's height over its cell's diamond.
    const int32_t w = picture.Width, h = picture.Height, height = h - 34, cx = w / 2, base = h - 16;
    int32_t block = 0, open = 0;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const int32_t edge = x <= cx ? base + (x * 16) / cx : base + ((w - x) * 16) / cx;
        const bool top = std::abs(x - cx) * 16 + std::abs(y - (base - height)) * 48 <= 48 * 16;
        if (!top && !(y <= edge && y >= edge - height))
          continue;
        ++block;
        open += picture.PixelEquals(x, y, 0);
      }
    EXPECT_GT(open * 4, block) << "the " << p.what << " is drawn as a block";
  }
}
