// Messages 2 and 6 through the dispatcher: characters come into view and walk.
#include <gtest/gtest.h>

#include "base/le.h"
#include "dispatch/zu_dispatch.h"
#include "support/stage_harness.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Builds one 96-byte entry: the id (4 bytes), the scene (2) and a 90-byte record written by
// offset. The name starts at offset 6 and the value at 53 is written after it, so a name over 47
// bytes would be overwritten there.
std::string AppearEntry(int32_t id, uint16_t scene, uint16_t x, uint16_t y, const std::string &name) {
  std::string e;
  PutI32LE(e, id);
  PutU16LE(e, scene);
  std::string r(90, '\0');
  SetU16LE(&r[0], x);
  SetU16LE(&r[2], y);
  r[4] = 4;
  r[5] = static_cast<char>(name.size());
  std::memcpy(&r[6], name.data(), name.size());
  SetU16LE(&r[53], 2000);
  r[89] = 20;
  return e + r;
}

// Builds a 12-byte record: the id, the point the walk starts from, then its destination.
std::string WalkRecord(int32_t id, uint16_t x, uint16_t y, uint16_t dx, uint16_t dy) {
  std::string r;
  PutI32LE(r, id);
  PutU16LE(r, x);
  PutU16LE(r, y);
  PutU16LE(r, dx);
  PutU16LE(r, dy);
  return r;
}

class PeopleMessages : public WorldTest {
protected:
  void Dispatch(uint8_t id, const std::string &payload) {
    ASSERT_TRUE(MessageTable().Dispatch(*zu_StageCtrl, id, payload));
  }
  StageHarness harness;
};

TEST_F(PeopleMessages, Message2AddsEveryWholeEntryAndUpdatesHeldOnes) {
  // The repeated id 7 must move the held Ann from x 500 to 510 and not add a fourth character. The
  // 50 zero bytes are shorter than a 96-byte entry.
  Dispatch(2, AppearEntry(7, 1, 500, 400, "Ann") + AppearEntry(8, 3345, 600, 400, "Bo") +
                  AppearEntry(7, 1, 510, 400, "Ann") + std::string(50, '\0'));
  EXPECT_EQ(zu_ManManager->liveCount, 3); // own, 7, 8; the cut tail is dropped
  Tzu_Man *ann = zu_ManManager->GetMan(zu_ManManager->IndexOfId(7));
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetName(), "Ann");
  EXPECT_EQ(ann->GetX(), 510);
  EXPECT_EQ(ann->Scene, 1);
  Tzu_Man *bo = zu_ManManager->GetMan(zu_ManManager->IndexOfId(8));
  EXPECT_EQ(bo->SpecialLookId, 10102);
}

TEST_F(PeopleMessages, Message6WalksOthersFromTheMidpointButNeverTheOwnCharacter) {
  Dispatch(2, AppearEntry(7, 1, 500, 400, "Ann"));
  Dispatch(6, WalkRecord(7, 520, 400, 800, 400) + WalkRecord(kOwnId, 0, 0, 900, 900) + WalkRecord(99, 1, 1, 2, 2));
  Tzu_Man *ann = zu_ManManager->GetMan(zu_ManManager->IndexOfId(7));
  // Ann stood at 500 and the record starts her walk at 520, so she is put halfway: (500 + 520) / 2
  // = 510.
  EXPECT_EQ(ann->GetX(), 510);
  EXPECT_EQ(ann->DestX, 800);
  EXPECT_EQ(ann->Anim, 1);
  EXPECT_EQ(own->Anim, 0);
  EXPECT_EQ(own->GetX(), 400);
}

} // namespace
} // namespace zu::test
