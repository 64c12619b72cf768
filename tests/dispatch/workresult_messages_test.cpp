// The results of the own character's small actions: tools, failed jobs, the
// hunter licence, fight marks, intimidation and begging.
#include <memory>
#include <string>

#include "battle/tro.h"
#include "economy_fixture.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tvex_expelgang.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

// Sends the answers 106, 107, 116, 126, 127 and 178 through the dispatcher and checks what they
// leave in the role's bags, worn pieces, vitals and money, in the system lines and in the request
// queue. The fixture adds a licence, a wearable escort piece and a letter parcel to the item table
// of the economy fixture, because the handlers work on goods by id. State carries over from one
// dispatch to the next within a test, so several checks depend on the order of the messages.
class WorkResultMessages : public EconomyMessagesTest {
protected:
  static constexpr uint16_t kLicence = 40147;
  static constexpr uint16_t kEscortGoods = 47161; // worn in slot 6
  static constexpr uint16_t kLetterGoods = 47162;

  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Item(kLicence, 21, "赏金猎人执照", 30);
    ItemRecordFields f;
    f.id = kEscortGoods;
    f.kind = 6;
    f.category = 6;
    f.name = "镖物";
    const int index = ++records;
    // The record and the id index are written together, since the piece is looked up by its id.
    // Kind and category are both 6, matching the slot it is worn in.
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[kEscortGoods] = static_cast<uint16_t>(index);
    Item(kLetterGoods, 21, "驿站信件", 0);
  }
  void TearDown() override {
    // The handle is a global, so one left behind by a test that stopped early would otherwise
    // reach the next test.
    QI_PrizeHunterHandle.reset();
    EconomyMessagesTest::TearDown();
  }
  // Hands back the colour of the newest system line through the reference, or 0 when there is no
  // line.
  std::string LastColouredLine(uint8_t &colour) const {
    colour = note->systemLines.empty() ? 0 : note->systemLines.back().kind;
    return LastSystem();
  }
};

TEST_F(WorkResultMessages, ToolUseFlagFollowsTheResult) {
  // Starts at 1 so that result 1 visibly clears it; result 2 then sets it again from 0 and writes
  // the failure line.
  ToolUseFlag = 1;
  Dispatch(106, Bytes().u16(45002).u16(3).u8(0).u8(1));
  EXPECT_EQ(ToolUseFlag, 0);
  EXPECT_TRUE(note->systemLines.empty());
  Dispatch(106, Bytes().u16(45002).u16(3).u8(0).u8(2));
  EXPECT_EQ(ToolUseFlag, 1);
  EXPECT_EQ(LastSystem(), "使用工具失败");
}

TEST_F(WorkResultMessages, FailedJobTakesBagEntriesThenTheWornPiece) {
  Give(kEscortGoods, 1, 9, 1, 0);
  Give(kEscortGoods, 1, 9, 1, 20);
  zu_Role->Worn[6] = {kEscortGoods, 1, 9, 0};
  // The last byte is 3 and three pieces match: the bag entries in states 0 and 20 and the worn
  // one. The bag entries go without a request; the worn piece costs one.
  Dispatch(107, Bytes().u16(kEscortGoods).u16(1).u8(9).u8(3));
  EXPECT_EQ(Count(kEscortGoods, 0), 0);
  EXPECT_EQ(Count(kEscortGoods, 20), 0);
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(Queued().size(), 1u); // the unequip request
  uint8_t colour = 0;
  EXPECT_EQ(LastColouredLine(colour), "保镖失败！");
  EXPECT_EQ(colour, 2);
}

TEST_F(WorkResultMessages, FailedJobLinesByGoods) {
  struct Case {
    uint16_t id;
    const char *line;
  } cases[] = {{47001, "代送镖局包裹失败！"}, {47163, "代送镖局包裹失败！"}, {47161, "保镖失败！"},
               {47162, "代送驿站信件失败！"}, {51501, "保护雇主失败！"},     {47164, ""}};
  for (const Case &c : cases) {
    // Goods 47164 expect no line, and without this the line of the case before would still be the
    // last.
    note->systemLines.clear();
    Dispatch(107, Bytes().u16(c.id).u16(0).u8(0).u8(0));
    EXPECT_EQ(LastSystem(), c.line) << c.id;
  }
  // Two records each show their own line; a cut record ends the message.
  note->systemLines.clear();
  // A record takes six bytes. The third one has just its two-byte id, so it shows nothing, and the
  // two lines before it stay.
  Dispatch(107, Bytes().u16(47001).u16(0).u8(0).u8(0).u16(47162).u16(0).u8(0).u8(0).u16(47037));
  EXPECT_EQ(SystemLines(), (std::vector<std::string>{"代送镖局包裹失败！", "代送驿站信件失败！"}));
}

TEST_F(WorkResultMessages, HunterLicenceAnswersEndTheHandle) {
  struct Case {
    uint8_t result;
    const char *line;
    int licences;
  } cases[] = {
      {1, "您已成功领取赏金猎人执照", 1}, {2, "您身上已经有赏金猎人执照了", 1}, {3, "无法领取", 1}, {4, "", 1}};
  for (const Case &c : cases) {
    note->systemLines.clear();
    // Every pass needs a new handle, since each answer releases it, even result 4, which writes no
    // line.
    QI_PrizeHunterHandle = std::make_unique<TQI_PrizeHunterHandle>();
    Dispatch(116, Bytes().u8(c.result));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Count(kLicence), c.licences);
    EXPECT_FALSE(QI_PrizeHunterHandle);
  }
  // The licence's quality is its maximum durability.
  EXPECT_EQ(zu_Role->Bags[Tzu_Role::BagOfItem(kLicence)][0].Extra, 30);
  // Without a handle the answer still reads.
  EXPECT_TRUE(Dispatch(116, Bytes().u8(2)));
}

TEST_F(WorkResultMessages, FightMarkOverACharacterOnTheMap) {
  Tzu_Man &m = Other(200, 420, 300);
  Dispatch(126, Bytes().i32(200));
  EXPECT_EQ(m.FightIconShown, 1);
  EXPECT_EQ(m.FightIconAt, zu_NowTime);
  // Nobody of that id on the map: nothing changes.
  EXPECT_TRUE(Dispatch(126, Bytes().i32(201)));
}

TEST_F(WorkResultMessages, IntimidationSuccessAndFailure) {
  // With the two vitals alone the success is silent. The success line comes in the next message,
  // where item records of five bytes each follow the vitals.
  Dispatch(127, Bytes().u8(1).u16(70).u16(80));
  EXPECT_EQ(zu_Role->Jing, 70);
  EXPECT_EQ(zu_Role->Shen, 80);
  EXPECT_TRUE(note->systemLines.empty());
  Dispatch(127, Bytes().u8(1).u16(60).u16(50).u16(kHerb).u16(2).u8(0).u16(kLetter).u16(1).u8(0));
  EXPECT_EQ(SystemLines(), (std::vector<std::string>{"威吓成功", "已获得草药", "已获得警告函"}));
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(Count(kLetter), 1);
  note->systemLines.clear();
  Dispatch(127, Bytes().u8(2));
  EXPECT_EQ(LastSystem(), "威吓失败");
  // Code 2 just reports the failure; a battle request belongs to code 0, which the next test
  // sends.
  EXPECT_TRUE(Queued().empty());
}

TEST_F(WorkResultMessages, FailedIntimidationOfAnNpcStartsAFieldBattle) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  RO = std::make_unique<TRO>();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->CommandTargetId = 10005;
  zu_CommandForm->CommandTargetIndex = 12;
  Dispatch(127, Bytes().u8(0));
  // The own character stops (its stand position), then the battle request.
  const auto sent = Queued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent.back()[0]), 48);
  // Byte 0 is the request id 48 and the target follows in four bytes. An NPC's id is raised by
  // 100000000, so 10005 goes out as 100010005.
  EXPECT_EQ(sent.back().substr(1, 4), Bytes().i32(100010005).s); // an NPC target
  // An index beyond 16 bits sends nothing.
  zu_Commute->ClearQueues();
  zu_CommandForm->CommandTargetIndex = 70000;
  Dispatch(127, Bytes().u8(0));
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(LastSystem(), "威吓失败");
  zu_CommandForm.reset();
  RO.reset();
  zu_SceneCtrl.reset();
}

TEST_F(WorkResultMessages, BeggingAndAlms) {
  zu_Role->Jing = 5;
  // Sub-code 5 refuses: the 99s in its payload are not taken as vitals, and Jing stays at 5.
  Dispatch(178, Bytes().u8(5).u16(99).u16(99));
  EXPECT_EQ(zu_Role->Jing, 5);
  EXPECT_EQ(LastSystem(), "刚刚才化缘过");
  Dispatch(178, Bytes().u8(1).u16(40).u16(41).u16(kHerb).u16(1).u8(0).u16(kLetter).u16(1).u8(0));
  EXPECT_EQ(zu_Role->Jing, 40);
  EXPECT_EQ(zu_Role->Shen, 41);
  // Both goods are told in one line, with an underscore between their names.
  EXPECT_EQ(LastSystem(), "乞讨成功，共获得：草药_警告函");
  EXPECT_EQ(Count(kHerb), 1);
  // After the vitals come the amount gained and the new total. Money ends at the total, 1234,
  // while the 25 appears in the line.
  Dispatch(178, Bytes().u8(3).u16(30).u16(31).u16(25).i32(1234));
  EXPECT_EQ(zu_Role->Money, 1234u);
  EXPECT_EQ(LastSystem(), "化缘成功，获得银两：25");
  // Money with the sign bit stops after the vitals.
  Dispatch(178, Bytes().u8(3).u16(20).u16(21).u16(25).i32(-1));
  EXPECT_EQ(zu_Role->Jing, 20);
  EXPECT_EQ(zu_Role->Money, 1234u);
  Dispatch(178, Bytes().u8(2).u16(1).u16(2));
  EXPECT_EQ(LastSystem(), "乞讨失败");
  Dispatch(178, Bytes().u8(4).u16(1).u16(2));
  EXPECT_EQ(LastSystem(), "化缘失败");
  // Other sub-codes change nothing.
  Dispatch(178, Bytes().u8(9).u16(3).u16(4));
  // Jing is 1 from the sub-code 4 message, so a failed attempt still writes the vitals, whereas
  // sub-code 9 leaves its 3 unread.
  EXPECT_EQ(zu_Role->Jing, 1);
}

} // namespace
