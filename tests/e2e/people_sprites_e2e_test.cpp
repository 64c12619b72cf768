// The people of the generated sample world draw through the client's own
// sprite bank as little figures, not as blocks: every direction and frame
// the map and the battle use exists, a figure is taller than wide with a
// narrow head over wider shoulders, it has several colours, its walk frames
// move, and its feet stand at the character's point. Two contact sheets
// (roles.png, figures.png beside the data) show every pose for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/tables/zu_itemtable.h"
#include "data/tables/zu_npctable.h"
#include "features/growth/tvex_god_angel.h"
#include "features/pets/tty_mercenaryform.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/png_dump.h"
#include "platform/surface.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/process.h"
#include "support/suite_folder.h"

using namespace zu;

namespace {

constexpr uint16_t kBack = 0x4208; // a grey no sprite uses

struct Drawn {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  std::set<uint16_t> colours;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  // The width of the drawn pixels in one row.
  std::vector<int> rowWidth;
};

Drawn Measure(const TDirectDrawSurface &s, const TRect &cell) {
  Drawn d;
  auto &surface = const_cast<TDirectDrawSurface &>(s);
  const SurfaceView v = surface.View();
  d.rowWidth.assign(static_cast<std::size_t>(cell.Bottom - cell.Top), 0);
  for (int y = cell.Top; y < cell.Bottom; ++y) {
    int first = -1, last = -1;
    for (int x = cell.Left; x < cell.Right; ++x) {
      const uint16_t c = v.pixels[y * (v.pitch / 2) + x];
      if (c == kBack)
        continue;
      d.colours.insert(c);
      d.left = std::min(d.left, x), d.right = std::max(d.right, x);
      d.top = std::min(d.top, y), d.bottom = std::max(d.bottom, y);
      first = first < 0 ? x : first;
      last = x;
    }
    d.rowWidth[static_cast<std::size_t>(y - cell.Top)] = first < 0 ? 0 : last - first + 1;
  }
  return d;
}

std::string Pixels(const TDirectDrawSurface &s, const TRect &cell) {
  auto &surface = const_cast<TDirectDrawSurface &>(s);
  const SurfaceView v = surface.View();
  std::string out;
  for (int y = cell.Top; y < cell.Bottom; ++y)
    out.append(reinterpret_cast<const char *>(v.pixels + y * (v.pitch / 2) + cell.Left),
               static_cast<std::size_t>(2 * (cell.Right - cell.Left)));
  return out;
}

class PeopleSprites : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = test::FreshTestFolder("people_sprites" + test::SuiteFolderSuffix());
    ASSERT_EQ(test::MakeSampleData(dir_ + "/client"), 0);
    FlushPathCache();
    oldRoot_ = DataRoot;
    DataRoot = dir_ + "/client/";
    LoadItemTable(DataRoot);
    BuildItemIndex();
    LoadNpcTable(0, DataRoot);
    bank_ = new Tmainrole();
    bank_->SetBudgets(64 << 20, 64 << 20, 64 << 20);
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
    DataRoot = oldRoot_;
  }
  static inline std::string dir_, oldRoot_;
  static inline Tmainrole *bank_ = nullptr;
};

constexpr int kCellW = 80, kCellH = 112, kFootY = 100;

TEST_F(PeopleSprites, RolesAreFiguresInEveryDirectionAndFrame) {
  // Rows: for each body kind, standing and walking in the eight
  // directions; columns: the eight frames; then the strike and greeting of
  // direction 4 and the worn sword and hat.
  const int kinds[] = {1, 128};
  TDirectDrawSurface sheet(2 * 8 * kCellW, 18 * kCellH);
  sheet.Fill(kBack);
  const TRect all{0, 0, sheet.Width(), sheet.Height()};
  for (int k = 0; k < 2; ++k)
    for (int row = 0; row < 18; ++row)
      for (int frame = 0; frame < 8; ++frame) {
        const int action = row < 16 ? (row % 2 == 0 ? 7 : 1) : (row == 16 ? 3 : 4);
        const int direction = row < 16 ? row / 2 : frame;
        const int f = row < 16 ? frame : (row == 16 ? frame % 4 : 5);
        const int x = (k * 8 + frame) * kCellW + kCellW / 2, y = row * kCellH + kFootY;
        // Row 16 wears the heavy sword, row 17 the hat and the sword.
        std::array<uint16_t, 3> parts{0, static_cast<uint16_t>(row == 17 ? 13001 : 0),
                                      static_cast<uint16_t>(row == 16   ? 10003
                                                            : row == 17 ? 10001
                                                                        : 0)};
        bank_->DrawRoleToSurface(x, y, kinds[k], action, direction, f, parts, sheet, all, 0, 0);
        const TRect cell{x - kCellW / 2, row * kCellH, x + kCellW / 2, (row + 1) * kCellH};
        const Drawn d = Measure(sheet, cell);
        SCOPED_TRACE("kind " + std::to_string(kinds[k]) + " action " + std::to_string(action) + " direction " +
                     std::to_string(direction) + " frame " + std::to_string(f));
        ASSERT_GT(d.Width(), 0);
        // Taller than wide, about a head and a body, feet at the point (the
        // people stand a little shorter than the model, so that a head stays
        // below a name 82 pixels over the feet on the maps that draw them at
        // three quarters).
        EXPECT_GE(d.Height(), 60);
        EXPECT_LT(d.Width(), d.Height());
        EXPECT_NEAR(d.bottom, y, 5);
        EXPECT_GE(d.colours.size(), 8u);
        // The head (a tenth of the height below the top) is narrower than
        // the shoulders (their widest row about a third below it) when the
        // figure stands upright and is not seen from the side.
        if ((action == 7 || action == 1) && direction % 4 != 2) {
          const int top = d.top - row * kCellH;
          int shoulders = 0;
          for (int r = d.Height() * 30 / 100; r <= d.Height() * 40 / 100; ++r)
            shoulders = std::max(shoulders, d.rowWidth[static_cast<std::size_t>(top + r)]);
          EXPECT_LT(d.rowWidth[static_cast<std::size_t>(top + d.Height() / 10)], shoulders);
        }
      }
  // The walk moves: frames 0 and 2 differ, and so do the stand's front and
  // back (the face).
  for (int k = 0; k < 2; ++k) {
    const auto cell = [&](int row, int frame) {
      const int x = (k * 8 + frame) * kCellW;
      return Pixels(sheet, TRect{x, row * kCellH, x + kCellW, (row + 1) * kCellH});
    };
    for (int direction = 0; direction < 8; ++direction)
      EXPECT_NE(cell(2 * direction + 1, 0), cell(2 * direction + 1, 2)) << direction;
    EXPECT_NE(cell(0, 0), cell(8, 0));
  }
  EXPECT_TRUE(WriteSurfacePng(sheet, dir_ + "/roles.png"));
}

TEST_F(PeopleSprites, TheNpcTablesFiguresWalkStandAndStrike) {
  // Every figure the NPC table names, in the walk, stand and strike sheets
  // of all eight directions.
  std::vector<uint16_t> figures;
  for (uint16_t npc : {1, 2, 3, 4, 5, 6, 100, 101, 102, 103, 104, 105}) {
    int index = 0;
    ASSERT_TRUE(FindNpcIndex(npc, index)) << npc;
    const uint16_t figure = zu_NpcTable->records[static_cast<std::size_t>(index)].u16(25);
    EXPECT_NE(figure, 0) << npc;
    if (figure != 0 && std::find(figures.begin(), figures.end(), figure) == figures.end())
      figures.push_back(figure);
  }
  ASSERT_EQ(figures.size(), 12u);
  TDirectDrawSurface sheet(static_cast<int>(figures.size()) * kCellW, 3 * 8 * kCellH / 2);
  sheet.Fill(kBack);
  const TRect all{0, 0, sheet.Width(), sheet.Height()};
  for (std::size_t i = 0; i < figures.size(); ++i)
    for (int action = 1; action <= 3; ++action)
      for (int direction = 0; direction < 8; ++direction) {
        // Half-height rows: the cells overlap a little, which the sheet
        // tolerates; the checks use their own draw.
        const int x = static_cast<int>(i) * kCellW + kCellW / 2, y = ((action - 1) * 8 + direction) * kCellH / 2 + 52;
        SCOPED_TRACE("figure " + std::to_string(figures[i]) + " action " + std::to_string(action) + " direction " +
                     std::to_string(direction));
        int32_t slot = -1;
        bank_->LoadFigureSet(figures[i], action, direction, slot);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(bank_->FigureSetCache.Slots[static_cast<std::size_t>(slot)].frameCount, 8);
        TDirectDrawSurface one(kCellW, kCellH);
        one.Fill(kBack);
        bank_->DrawFigureToSurface(kCellW / 2, kFootY, figures[i], action, direction, 3, one, TRect{}, 0);
        const Drawn d = Measure(one, TRect{0, 0, kCellW, kCellH});
        ASSERT_GT(d.Width(), 0);
        EXPECT_NEAR(d.bottom, kFootY, 8); // a long beast reaches toward the viewer
        EXPECT_GE(d.colours.size(), 6u);
        bank_->DrawFigureToSurface(x, y, figures[i], action, direction, 3, sheet, all, 0);
      }
  EXPECT_TRUE(WriteSurfacePng(sheet, dir_ + "/figures.png"));
}

// The client writes an NPC's name 82 pixels above its feet in the small
// font, 12 rows high: the people of the NPC table walk and stand with their
// heads below it in every direction, drawn at full size as the pools and
// fields of 20-pixel cells draw them (a strike may raise a blade into it).
TEST_F(PeopleSprites, TheNpcsHeadsStayBelowTheirNames) {
  for (uint16_t npc : {1, 2, 3, 4, 5, 6}) {
    int index = 0;
    ASSERT_TRUE(FindNpcIndex(npc, index)) << npc;
    const uint16_t figure = zu_NpcTable->records[static_cast<std::size_t>(index)].u16(25);
    for (int action = 1; action <= 2; ++action)
      for (int direction = 0; direction < 8; ++direction) {
        TDirectDrawSurface one(kCellW, kCellH);
        one.Fill(kBack);
        bank_->DrawFigureToSurface(kCellW / 2, kFootY, figure, action, direction, 3, one, TRect{}, 0);
        const Drawn d = Measure(one, TRect{0, 0, kCellW, kCellH});
        EXPECT_LE(kFootY - d.top, 82 - 12)
            << "figure " << figure << " action " << action << " direction " << direction << " reaches into its name";
      }
  }
}

// The pets' figures, which the client moves down by an offset of each
// species' own, stand on their point as the maps of 20-pixel cells draw
// them at full size, in every direction, standing and walking: a pet cut
// like the other figures stood that offset (up to 80 pixels) below its
// point, and in the town a body's length below its owner.
TEST_F(PeopleSprites, APetStandsOnItsPoint) {
  constexpr int32_t kX = 100, kY = 150;
  for (const uint16_t figure : {20500, 20502, 20507, 20508, 20512, 20516, 20518})
    for (int32_t action = 1; action <= 2; ++action)
      for (int32_t direction = 0; direction < 8; ++direction) {
        SCOPED_TRACE("figure " + std::to_string(figure) + " action " + std::to_string(action) + " direction " +
                     std::to_string(direction));
        Tzu_PlainPic pic;
        pic.SetSize(200, 320);
        pic.Fill(kBack);
        bank_->DrawFigure(kX, kY, nullptr, figure, action, direction, 0, pic, 0, 0, 1, 0, 0, 0);
        int32_t bottom = -1;
        for (int32_t y = 0; y < pic.Height; ++y)
          for (int32_t x = 0; x < pic.Width; ++x)
            if (pic.At(x, y) != kBack)
              bottom = y;
        ASSERT_GE(bottom, 0);
        EXPECT_NEAR(bottom, kY, 8);
      }
}

// A sky lantern's wish title is written a line high from a fixed height
// over the lantern's point and the sender's name from a fixed height down
// (both by figure and by size: three-quarter size on the world map, full
// size elsewhere): the lantern fills the room between them in every frame,
// the title just over its top and the name just under it. A small lantern
// at its point left the title hanging far over it, with nothing between.
TEST_F(PeopleSprites, ASkyLanternFillsTheRoomBetweenItsTitleAndName) {
  constexpr int32_t kX = 100, kY = 250, kLine = 18, kRoom = 14;
  const struct {
    int32_t figure;
    bool reduced;
    int32_t titleDy, nameDy;
  } cases[] = {{42004, true, -100, -33},  {42005, true, -113, -23},  {42006, true, -108, -23},
               {42004, false, -118, -33}, {42005, false, -128, -23}, {42006, false, -128, -23}};
  for (const auto &c : cases)
    for (int32_t frame = 0; frame < 7; ++frame) {
      SCOPED_TRACE("figure " + std::to_string(c.figure) + (c.reduced ? " reduced" : " full size") + " frame " +
                   std::to_string(frame));
      Tzu_PlainPic pic;
      pic.SetSize(200, 320);
      pic.Fill(kBack);
      if (c.reduced)
        bank_->DrawFigureReduced(kX, kY, nullptr, c.figure, 1, 0, frame, pic, 0, 0, 1, 0, 0, 0);
      else
        bank_->DrawFigure(kX, kY, nullptr, c.figure, 1, 0, frame, pic, 0, 0, 1, 0, 0, 0);
      int32_t top = -1, bottom = -1;
      for (int32_t y = 0; y < pic.Height; ++y)
        for (int32_t x = 0; x < pic.Width; ++x)
          if (pic.At(x, y) != kBack) {
            top = top < 0 ? y : top;
            bottom = y;
          }
      ASSERT_GE(top, 0) << "the lantern is drawn";
      const int32_t titleEnd = kY + c.titleDy + kLine, nameStart = kY + c.nameDy;
      EXPECT_GE(top, titleEnd - 2) << "the lantern's top stays clear of the title's line";
      EXPECT_LE(top, titleEnd + kRoom) << "the title stands just over the lantern";
      EXPECT_LT(bottom, nameStart) << "the lantern's foot stays clear of the name";
      EXPECT_GE(bottom, nameStart - kRoom) << "the name stands just under the lantern";
    }
}

// The mercenary merchant's hire and take-back lists show each of the ten
// kinds beside its page, striking in direction 4 as the window draws it
// (its figure id, 52 pixels above its feet): every kind has a figure in
// the sample world, not only the first.
TEST_F(PeopleSprites, EveryHireableMercenaryKindHasAFigure) {
  for (const TMercenaryKind &kind : MercenaryKindTable) {
    SCOPED_TRACE(std::string(kind.Name) + " figure " + std::to_string(kind.FigureId));
    TDirectDrawSurface one(kCellW, kCellH);
    one.Fill(kBack);
    for (int frame = 0; frame < 7; ++frame) {
      one.Fill(kBack);
      bank_->DrawFigureToSurface(kCellW / 2, kFootY, kind.FigureId, 3, 4, frame, one, TRect{}, 0);
      const Drawn d = Measure(one, TRect{0, 0, kCellW, kCellH});
      ASSERT_GT(d.Width(), 0) << "frame " << frame;
      EXPECT_GE(d.Height(), 50) << "frame " << frame;
      EXPECT_GE(d.colours.size(), 6u) << "frame " << frame;
    }
  }
}

// The guardian god's window draws the god standing (action 1, direction 4,
// frames 0..6): every one of the six kinds has its figure in the sample
// world, not only the first.
TEST_F(PeopleSprites, EveryGuardianGodHasAFigure) {
  for (uint8_t k = 1; k <= 6; ++k) {
    const TGuardianGodKind *kind = GuardianGodKind(k);
    ASSERT_NE(kind, nullptr);
    SCOPED_TRACE("god " + std::to_string(k) + " figure " + std::to_string(kind->figure));
    TDirectDrawSurface one(kCellW, kCellH);
    for (int frame = 0; frame < 7; ++frame) {
      one.Fill(kBack);
      bank_->DrawFigureToSurface(kCellW / 2, kFootY, kind->figure, 1, 4, frame, one, TRect{}, 0);
      const Drawn d = Measure(one, TRect{0, 0, kCellW, kCellH});
      ASSERT_GT(d.Width(), 0) << "frame " << frame;
      EXPECT_GE(d.colours.size(), 6u) << "frame " << frame;
    }
  }
}

} // namespace
