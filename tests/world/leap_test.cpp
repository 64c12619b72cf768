// The leap of the own character on 16-pixel maps.
#include <gtest/gtest.h>

#include "features/growth/tqi_kfmanager.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "res/zu_graph.h"
#include "support/stage_harness.h"
#include "world/role/zu_role.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Checks how LeapMode and LeapReach in zu_ManManager steer both the click and the drawing of the
// range. The tests set that state by hand, call LeapToClick or DrawLeapRange, and then read back
// the state, the queued requests or the scene pixels. SetUp runs the base fixture first because
// the lines after it use the own character, and TearDown unhooks the note form before this object
// goes. The last test needs none of this and reads a martial art table from bytes.
class Leap : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_MapCtrl->CenterOn(own->GetX(), own->GetY());
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_NoteForm = &note;
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    zu_NoteForm = nullptr;
    zu_MsgSender.reset();
    WorldTest::TearDown();
  }
  // Empties the whole queue, so a call sees just the leaps queued since the last one; requests of
  // other kinds are dropped.
  std::vector<std::string> Leaps() {
    std::vector<std::string> out;
    for (const std::string &r : zu_Commute->normalQueue)
      if (r.size() >= 2 && static_cast<uint8_t>(r[0]) == 159 && r[1] == 7)
        out.push_back(r);
    zu_Commute->ClearQueues();
    return out;
  }
  // The centre of the cell dc columns and dr rows from the own cell (25, 18).
  static int32_t CellX(int32_t dc) { return (25 + dc) * 16 + 8; }
  static int32_t CellY(int32_t dr) { return (18 + dr) * 16 + 8; }

  StageHarness harness;
  Tzu_NoteForm note;
};

TEST_F(Leap, AClickAtTheReachSendsTheLeapAndOneCellFurtherSendsNothing) {
  // Distance is columns plus rows: (3, 1) gives 4 and is within the reach, (4, 1) gives 5 and is
  // not.
  struct TCase {
    int32_t dc, dr;
    bool sent;
  } cases[] = {{3, 1, true}, {0, -4, true}, {4, 1, false}, {-5, 0, false}};
  for (const TCase &c : cases) {
    // Set anew in each round, because a click on a free cell clears both, even one too far away to
    // send anything.
    zu_ManManager->LeapMode = 1;
    zu_ManManager->LeapReach = 4;
    zu_ManManager->LeapToClick(CellX(c.dc), CellY(c.dr));
    const auto sent = Leaps();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.dc << "," << c.dr;
    // The own place (400, 300) is 90 01 2C 01, low byte first. For (3, 1) the target is (456,
    // 312), so C8 01 38 01 follows.
    if (c.sent && sent.size() == 1) {
      // own x, own y, target x, target y, 16 bits each.
      EXPECT_EQ(sent[0], std::string("\x9f\x07\x90\x01\x2c\x01", 6) + static_cast<char>(CellX(c.dc) & 0xFF) +
                             static_cast<char>(CellX(c.dc) >> 8) + static_cast<char>(CellY(c.dr) & 0xFF) +
                             static_cast<char>(CellY(c.dr) >> 8));
    }
    EXPECT_EQ(zu_ManManager->LeapReach, 0);
    EXPECT_EQ(zu_ManManager->LeapMode, 0);
  }
}

TEST_F(Leap, TheOwnCellABlockedCellAndNoReachKeepTheReach) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return col == 26 && row == 18; };
  zu_ManManager->LeapReach = 4;
  zu_ManManager->LeapMode = 1;
  zu_ManManager->LeapToClick(CellX(1), CellY(0));
  EXPECT_EQ(zu_ManManager->LeapReach, 4);
  EXPECT_EQ(zu_ManManager->LeapMode, 0);
  // Three pixels off the centre, y = 299 is still row 18, so this is a click on the own cell.
  zu_ManManager->LeapToClick(CellX(0), CellY(0) + 3);
  EXPECT_EQ(zu_ManManager->LeapReach, 4);
  zu_ManManager->LeapReach = 0;
  zu_ManManager->LeapToClick(CellX(2), CellY(0));
  // Nothing drained the queue before, so this covers all three clicks.
  EXPECT_TRUE(Leaps().empty());
}

TEST_F(Leap, TheRangeTintsTheFreeCellsWithinReach) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return col == 26 && row == 18; };
  ScenePicture->Fill(0);
  zu_ManManager->LeapMode = 1;
  zu_ManManager->LeapReach = 2;
  const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
  zu_ManManager->DrawLeapRange(vx, vy);
  const auto at = [&](int32_t dc, int32_t dr) {
    return ScenePicture->Pixels[(CellY(dr) - vy) * ScenePicture->Width + (CellX(dc) - vx)];
  };
  EXPECT_EQ(at(0, 0), 0); // the own cell
  EXPECT_EQ(at(1, 0), 0); // blocked
  EXPECT_EQ(at(-1, 0), 520);
  EXPECT_EQ(at(1, 1), 520);
  EXPECT_EQ(at(0, -2), 520);
  EXPECT_EQ(at(2, 1), 0); // Manhattan 3
  EXPECT_EQ(zu_ManManager->LeapMode, 1);
}

TEST_F(Leap, NoMovementSkillSwitchesLeapModeOffWithALine) {
  zu_ManManager->LeapMode = 1;
  zu_ManManager->LeapReach = 0;
  ScenePicture->Fill(0);
  zu_ManManager->DrawLeapRange(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  EXPECT_EQ(zu_ManManager->LeapMode, 0);
  ASSERT_FALSE(note.systemLines.empty());
  EXPECT_EQ(note.systemLines.back().text, "轻功等级不足");
}

TEST_F(Leap, TheLightFootArtOfArtSlotSevenGivesTheReach) {
  // A high art (id above 9998) is of movement kind 1: level 60 reaches 4
  // cells, drawn as a range of twice that.
  zu_Role->EquippedArts[7] = 10001;
  // The slot holds just the art id; the level stands in the skill entry with the same id, so the
  // test fills both.
  zu_Role->Skills[0].ArtId = 10001;
  zu_Role->Skills[0].Level = 60;
  zu_Role->SkillCount = 1;
  zu_ManManager->LeapMode = 1;
  zu_ManManager->LeapReach = 0;
  ScenePicture->Fill(0);
  zu_ManManager->DrawLeapRange(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
  EXPECT_EQ(zu_ManManager->LeapReach, 8);
  EXPECT_EQ(zu_ManManager->LeapMode, 1);
}

TEST(MartialArtTable, AFileShorterThanItsCountIsRefusedWhole) {
  TQI_KFManager arts;
  // The count 2 is followed by 77 bytes a record: 79 bytes hold one record and are refused, 156
  // hold both. Offset 79 starts the second record, whose id 0x07D1 is 2001, hence index 1.
  std::string bytes("\x02\x00", 2);
  bytes += std::string(77, '\0');
  EXPECT_FALSE(arts.ReadAttrTable(bytes));
  EXPECT_TRUE(arts.Attrs.empty());
  bytes += std::string(77, '\0');
  bytes[2 + 77] = static_cast<char>(0xD1); // art 2001
  bytes[2 + 78] = 0x07;
  EXPECT_TRUE(arts.ReadAttrTable(bytes));
  EXPECT_EQ(arts.FindSkillAttrIndex(2001), 1);
  EXPECT_EQ(arts.FindSkillAttrIndex(-2001), -1);
}

} // namespace
} // namespace zu::test
