#include <memory>
#include <vector>

#include "features/services/tdul_work.h"

#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class PeopleChanges : public WorldMessagesTest {
protected:
  // The 48-byte short appearance record at (x, y) with an escort cart kind.
  static std::string StateRecord(int x, int y, int cart = 0) {
    Bytes b;
    b.u16(x).u16(y).u8(2);
    b.u16(0).u16(0).u16(0).u16(2000).u8(0); // values A-E
    b.u8(3).u8(4).u8(5).u8(6);              // state and display bytes
    b.u16(cart).u8(0).u16(0).shortText("", 10).u16(0).shortText("", 10).u8(0);
    return b;
  }
};

TEST_F(PeopleChanges, Message97AddsOrUpdatesCharactersInPlace) {
  Dispatch(97, Bytes().i32(20001).u16(1200).raw(StateRecord(500, 320)).i32(20002).u16(3345).raw(StateRecord(10, 20)));
  Tzu_Man *a = ManOf(20001);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetX(), 500);
  EXPECT_EQ(a->Scene, 1200);
  EXPECT_EQ(a->StateFlags, 3);
  EXPECT_EQ(a->LifeSkillTitle, 6);
  EXPECT_EQ(ManOf(20002)->SpecialLookId, 10102);
  Dispatch(97, Bytes().i32(20001).u16(1201).raw(StateRecord(510, 330)));
  EXPECT_EQ(ManOf(20001), a);
  EXPECT_EQ(a->GetX(), 510);
  EXPECT_EQ(a->Scene, 1201);
}

TEST_F(PeopleChanges, Message97FadesInListedEscortCarts) {
  Dispatch(97, Bytes().i32(20001).u16(1).raw(StateRecord(1, 1, 43005)).i32(20002).u16(1).raw(StateRecord(1, 1, 43011)));
  EXPECT_EQ(ManOf(20001)->AppearDelay, 1);
  EXPECT_EQ(ManOf(20002)->AppearDelay, 0);
}

TEST_F(PeopleChanges, Message98RemovesOnlyACharacterInView) {
  Other(20001, 1, 1);
  Dispatch(98, Bytes().i32(20001));
  EXPECT_EQ(ManOf(20001), nullptr);
  EXPECT_TRUE(Dispatch(98, Bytes().i32(55555)));
  EXPECT_NE(ManOf(kOwnId), nullptr);
}

TEST_F(PeopleChanges, Message150SetsAKnownPlayersSchoolOnly) {
  Tzu_Player &p = Known(20001, "张三");
  Dispatch(150, Bytes().i32(20001).u16(9));
  EXPECT_EQ(p.schoolId, 9);
  EXPECT_EQ(p.GetName(), "张三");
  EXPECT_TRUE(Dispatch(150, Bytes().i32(55555).u16(9))); // not known: nothing
}

TEST_F(PeopleChanges, MarksCartsAndDisplayBytes) {
  Tzu_Man &m = Other(20001, 1, 1);
  Dispatch(135, Bytes().i32(20001).u8(3));
  EXPECT_EQ(m.LightKind, 4);
  EXPECT_EQ(m.LightDuration, 1000000u);
  Dispatch(135, Bytes().i32(20001).u8(6)); // no mark of its own: unchanged
  EXPECT_EQ(m.LightKind, 4);
  Dispatch(135, Bytes().i32(20001).u8(0));
  EXPECT_EQ(m.LightKind, 0);
  Dispatch(134, Bytes().i32(20001).u16(43001));
  EXPECT_NE(m.EscortCart, nullptr);
  Dispatch(134, Bytes().i32(20001).u16(0));
  EXPECT_EQ(m.EscortCart, nullptr);
  Dispatch(167, Bytes().i32(20001).u8(1).u8(9));
  Dispatch(167, Bytes().i32(20001).u8(2).u8(8));
  EXPECT_EQ(m.SchoolLookVariant, 9);
  EXPECT_EQ(m.LifeSkillTitle, 8);
  Dispatch(130, Bytes().i32(20001).u8(4).u8(5));
  EXPECT_EQ(m.StateFlags, 4);
  EXPECT_EQ(m.MarkFlags, 5);
}

TEST_F(PeopleChanges, Message130MovesTheOwnWorkOn) {
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  // A working state makes a working cursor repeat its command.
  zu_Cursor->WorkPhase = 1;
  Dispatch(130, Bytes().i32(kOwnId).u8(4).u8(0));
  EXPECT_EQ(zu_Cursor->WorkPhase, 2);

  // Back to idle with nothing running: the repeated command goes on, here
  // without the energy for it.
  zu_Role->Jing = 0;
  Dispatch(130, Bytes().i32(kOwnId).u8(0).u8(0));
  EXPECT_EQ(LastSystem(), "(精力不足)无法工作");
  EXPECT_EQ(zu_Cursor->WorkPhase, 0);

  // Idle while a work step runs: the automatic work cannot go on, the work
  // ends; after state 6 it is left alone.
  struct Case {
    uint8_t previous;
    uint32_t itemAfter;
  };
  for (const Case c : {Case{3, 0}, Case{6, 45010}}) {
    own->StateFlags = c.previous;
    zu_Role->WorkPhase = 5;
    zu_Role->WorkItemId = 45010;
    zu_Cursor->SetShape(22);
    Dispatch(130, Bytes().i32(kOwnId).u8(0).u8(0));
    EXPECT_EQ(zu_Role->WorkItemId, c.itemAfter) << int(c.previous);
    EXPECT_EQ(zu_Cursor->Shape, c.itemAfter == 0 ? 0 : 22);
  }
  zu_Cursor.reset();
}

} // namespace

namespace {

TEST_F(PeopleChanges, APorterJobAnswersForTheGoodsItLacks) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Dul_Work = std::make_unique<TDul_Work>();
  auto porterAnswers = [this] {
    std::vector<int> codes;
    for (const std::string &r : harness.QueuedRequests())
      if (r.size() == 3 && r[0] == '\x9e' && r[1] == 39)
        codes.push_back(r[2]);
    return codes;
  };
  // No porter job: the states ask nothing.
  Dispatch(130, Bytes().i32(kOwnId).u8(3).u8(0));
  EXPECT_TRUE(porterAnswers().empty());
  Dul_Work->Active = 1;
  struct Case {
    int state;
    std::vector<int> codes; // the carrier first, then the state's goods
  } cases[] = {{3, {4, 2}}, {4, {4, 3}}, {5, {4, 1}}, {6, {}}, {2, {}}};
  for (const Case &c : cases) {
    const std::size_t before = porterAnswers().size();
    Dispatch(130, Bytes().i32(kOwnId).u8(c.state).u8(0));
    const std::vector<int> all = porterAnswers();
    EXPECT_EQ(std::vector<int>(all.begin() + static_cast<long>(before), all.end()), c.codes) << c.state;
  }
  // Another character's state asks nothing of the own porter job.
  const std::size_t before = porterAnswers().size();
  Other(20001, 10, 10);
  Dispatch(130, Bytes().i32(20001).u8(3).u8(0));
  EXPECT_EQ(porterAnswers().size(), before);
  Dul_Work.reset();
  zu_MsgSender.reset();
}

} // namespace
