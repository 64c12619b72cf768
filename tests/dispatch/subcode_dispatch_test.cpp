// Messages 188 and 189 through the real dispatcher: every handled sub-code
// once whole and once cut short (the cut one ends with the guard's log line
// and the next message is handled), the two answers from the deployment
// settings, the service tables and the confession; and the bounded reader.
#include "economy_fixture.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/net_settings.h"
#include "net/zu_payload_reader.h"
#include "scene/tw_weathermanager.h"

#include <functional>

namespace zu::test {
namespace {

// Fixture that adds two things to the economy setup: a list of the lines the dispatcher reports as
// faults, and a copy of the global settings so that a test may change them freely.
class SubCodeDispatch : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    // The sink captures this fixture, so TearDown has to take it out again; a later fault would
    // otherwise write into a destroyed vector.
    SetDispatchFaultSink([this](const std::string &line) { faults.push_back(line); });
    settings = NetSettings;
  }
  void TearDown() override {
    // The settings and the service tables are globals that outlive a test. Without putting them
    // back, a changed client code or a stored table would leak into the tests that follow.
    NetSettings = settings;
    SetDispatchFaultSink(nullptr);
    RecordTables = {};
    EconomyMessagesTest::TearDown();
  }
  std::vector<std::string> faults;
  TNetSettings settings;
};

// One row of the table below. The two callbacks share state with the handler under test: reached
// must be false before the message and after reset, or the check on the cut message proves
// nothing.
struct SubCase {
  uint8_t message;
  uint8_t sub;
  std::string whole;             // the fields after the sub-code
  std::function<bool()> reached; // true once the whole message took effect
  std::function<void()> reset;   // undoes it before the next try
};

// Sends every row whole, and if it has fields also one byte short and then whole again. The last
// send shows that a fault in one message does not disturb the next.
TEST_F(SubCodeDispatch, EverySubCodeWholeAndCutShort) {
  const std::vector<SubCase> cases = {
      {188, 97, "", [this] { return Queued().size() == 1; }, [] { zu_Commute->ClearQueues(); }},
      {188, 65, Bytes().i32(kOwnId), [this] { return own->AuraOn == 1; }, [this] { own->AuraOn = 0; }},
      {189, 38, "", [this] { return Queued().size() == 1; }, [] { zu_Commute->ClearQueues(); }},
      {189, 61, Bytes().u8(1), [this] { return LastSystem() == "离线练功设定成功"; },
       [this] { note->systemLines.clear(); }},
      {189, 62, Bytes().u8(1), [] { return zu_Role->SlotFreePlay == 1; }, [] { zu_Role->SlotFreePlay = 0; }},
      {189, 63, Bytes().u8(3).u8(1), [this] { return LastSystem() == "删除成功"; },
       [this] { note->systemLines.clear(); }},
      {189, 65, Bytes().i32(-7), [] { return zu_Role->ServerKeptValue == -7; }, [] { zu_Role->ServerKeptValue = 0; }},
      {189, 71, Bytes().u8(1), [] { return zu_Role->moneyLock == 1; }, [] { zu_Role->moneyLock = 0; }},
      {189, 72, Bytes().u16(3), [this] { return LastSystem() == "恭喜获得\"拉霸加码送\"一次机会"; },
       [this] { note->systemLines.clear(); }},
      {189, 73, Bytes().i32(kOwnId), [this] { return LastSystem() == "上线时数不足"; },
       [this] {
         // This row leaves a system line and a queued answer behind, so both are cleared.
         note->systemLines.clear();
         zu_Commute->ClearQueues();
       }},
  };
  for (const SubCase &c : cases) {
    const std::string tag = std::to_string(c.message) + "/" + std::to_string(c.sub);
    // The sub-code travels as the first payload byte, in front of the row's fields.
    const std::string whole = std::string(1, static_cast<char>(c.sub)) + c.whole;
    EXPECT_TRUE(Dispatch(c.message, whole)) << tag;
    EXPECT_TRUE(c.reached()) << tag;
    c.reset();
    // A row with only a sub-code is skipped here, since cutting it would leave an empty message,
    // which the next test covers.
    if (whole.size() > 1) {
      faults.clear();
      // Only the last byte goes. For 188/65 the whole is 1 + 4 = 5 bytes, so the cut one still has
      // its sub-code but just three bytes of the role id.
      EXPECT_FALSE(Dispatch(c.message, whole.substr(0, whole.size() - 1))) << tag;
      EXPECT_EQ(faults.size(), 1u) << tag;
      EXPECT_FALSE(c.reached()) << tag << ": a cut message changes nothing here";
      EXPECT_TRUE(Dispatch(c.message, whole)) << tag;
      EXPECT_TRUE(c.reached()) << tag << ": the next message is handled";
      c.reset();
    }
  }
}

// An unknown sub-code counts as handled: Dispatch returns true, leaves its extra byte unread and
// reports no fault. Only a payload without any sub-code fails.
TEST_F(SubCodeDispatch, UnhandledAndIgnoredSubCodesChangeNothing) {
  for (int sub : {0, 33, 69, 100, 255})
    EXPECT_TRUE(Dispatch(188, Bytes().u8(sub).u8(1))) << sub;
  for (int sub : {0, 18, 39, 40, 59, 60, 70, 75, 255})
    EXPECT_TRUE(Dispatch(189, Bytes().u8(sub).u8(1))) << sub;
  EXPECT_TRUE(Queued().empty());
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_TRUE(faults.empty());
  EXPECT_FALSE(Dispatch(188, ""));
  EXPECT_FALSE(Dispatch(189, ""));
  EXPECT_EQ(faults.size(), 2u) << "an empty message is a range error";
}

TEST_F(SubCodeDispatch, ChallengeAnswerAndClientCodeComeFromTheSettings) {
  // The bytes 1 and 2 after the sub-code have no influence on the answer, which comes from the
  // settings alone.
  EXPECT_TRUE(Dispatch(188, Bytes().u8(97).u8(1).u8(2)));
  EXPECT_EQ(Queued(), (std::vector<std::string>{std::string("\x25\x11\x1B\xC6\x02", 5)}));
  zu_Commute->ClearQueues();
  EXPECT_TRUE(Dispatch(189, Bytes().u8(38)));
  // The code fills a field of 13 bytes: seven characters and six zeros, 15 bytes with the two in
  // front. The explicit length is needed because a plain C string would end at the first zero.
  EXPECT_EQ(Queued(), (std::vector<std::string>{std::string("\x3D\x07QX%#5M!\0\0\0\0\0\0", 15)}));
  zu_Commute->ClearQueues();
  // Changed after the first answers went out, which shows that the handlers read the settings when
  // a message arrives. The number goes out lowest byte first, as 04 03 02 01.
  NetSettings.challengeAnswer = 0x01020304;
  NetSettings.clientCode = "AB";
  EXPECT_TRUE(Dispatch(188, Bytes().u8(97)));
  EXPECT_TRUE(Dispatch(189, Bytes().u8(38)));
  // The literal is split after \x07 because A and B are hex digits and would otherwise be read as
  // part of that escape.
  EXPECT_EQ(Queued(),
            (std::vector<std::string>{std::string("\x25\x04\x03\x02\x01", 5), std::string("\x3D\x07"
                                                                                          "AB\0\0\0\0\0\0\0\0\0\0\0",
                                                                                          15)}));
}

// The byte after sub-code 63 picks the table: 2 for records of 28 bytes, 1 for records of 563.
TEST_F(SubCodeDispatch, ServiceTablesAreCheckedBeforeTheyAreStored) {
  std::string three;
  for (char c : {'a', 'b', 'c'})
    three += std::string(28, c);
  EXPECT_TRUE(Dispatch(189, Bytes().u8(63).u8(2).raw(three)));
  ASSERT_EQ(RecordTables.table28.size(), 3u);
  // The 28-byte records are stored in reverse: sent as a, b, c, they are held as c, b, a.
  EXPECT_EQ(RecordTables.table28[0][0], 'c');
  EXPECT_EQ(RecordTables.table28[2][0], 'a');
  // A partial last record or one too many ends the message; the reply table
  // keeps what it held.
  EXPECT_FALSE(Dispatch(189, Bytes().u8(63).u8(2).raw(three + "xx")));
  // This payload divides evenly into 1001 records, so it is the count that is refused and not a
  // partial record.
  EXPECT_FALSE(Dispatch(189, Bytes().u8(63).u8(2).raw(std::string(28 * 1001, 'q'))));
  EXPECT_EQ(RecordTables.table28.size(), 3u);
  EXPECT_TRUE(Dispatch(189, Bytes().u8(63).u8(1).raw(std::string(563 * 100, 'm'))));
  EXPECT_EQ(RecordTables.table563.size(), 100u);
  EXPECT_FALSE(Dispatch(189, Bytes().u8(63).u8(1).raw(std::string(563 * 101, 'm'))));
  EXPECT_EQ(RecordTables.table563.size(), 100u) << "the records before the 101st stay";
  EXPECT_FALSE(Dispatch(189, Bytes().u8(63).u8(1).raw(std::string(563 + 5, 'm'))));
  // Four refusals, one line each: two for the 28-byte table and two for the 563-byte table.
  EXPECT_EQ(faults.size(), 4u);
}

// Checks both sides of the limit: at 1199 the suitor is refused at once, at 1200 the player is
// asked. The answers differ in their fourth byte, 2 for the refusal and 1 for the consent.
TEST_F(SubCodeDispatch, ConfessionAsksOnlyWithEnoughOnlineTime) {
  constexpr int32_t kSuitor = 200021;
  Known(kSuitor, "段誉");
  Other(kSuitor, 410, 300);
  ASSERT_NE(zu_OKCancelForm, nullptr);
  zu_StageCtrl->roleTimeQuarters = 1199;
  EXPECT_TRUE(Dispatch(189, Bytes().u8(73).i32(kSuitor)));
  EXPECT_EQ(Queued(), (std::vector<std::string>{Bytes().u8(49).u8(179).u8(2).u8(2).i32(kSuitor)}));
  EXPECT_EQ(LastSystem(), "上线时数不足");
  zu_Commute->ClearQueues();
  zu_StageCtrl->roleTimeQuarters = 1200;
  EXPECT_TRUE(Dispatch(189, Bytes().u8(73).i32(kSuitor)));
  EXPECT_TRUE(Queued().empty());
  // The question carries the suitor's id in Tag, and the answer sent on Confirm names that same
  // id.
  EXPECT_EQ(zu_OKCancelForm->Tag, kSuitor);
  EXPECT_NE(zu_OKCancelForm->Question.find("告白"), std::string::npos);
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Queued(), (std::vector<std::string>{Bytes().u8(49).u8(179).u8(2).u8(1).i32(kSuitor)}));
  zu_Commute->ClearQueues();
  EXPECT_TRUE(Dispatch(189, Bytes().u8(73).i32(300000))) << "not on the map: nothing";
  EXPECT_TRUE(Queued().empty());
  EXPECT_FALSE(Dispatch(189, Bytes().u8(73).i32(-5))) << "a negative role id";
}

TEST_F(SubCodeDispatch, BankLockShowsOnlyItsTwoStates) {
  EXPECT_TRUE(Dispatch(189, Bytes().u8(71).u8(0)));
  EXPECT_EQ(LastSystem(), "钱庄已开锁");
  note->systemLines.clear();
  // A value other than 0 and 1 is still stored, but no line is shown for it.
  EXPECT_TRUE(Dispatch(189, Bytes().u8(71).u8(7)));
  EXPECT_EQ(zu_Role->moneyLock, 7);
  EXPECT_TRUE(note->systemLines.empty());
}

TEST(PayloadReader, FrontFixedPositionsAndRecords) {
  TPayloadReader r(std::string("\x05\x01\x02\x03\x04\xFF\xFF\xFF\xFF\x02hi", 12));
  // Positions count from 1, and reading by position consumes nothing: the Byte call below still
  // gets the same 5.
  EXPECT_EQ(r.ByteAt(1), 5);
  EXPECT_EQ(r.WordAt(2), 0x0201);
  EXPECT_EQ(r.Byte(), 5);
  EXPECT_EQ(r.Int32(), 0x04030201);
  // Count consumes its four bytes before it refuses the value, so the short string after it can
  // still be read.
  EXPECT_THROW(r.Count(), ERangeError) << "a negative count";
  EXPECT_EQ(r.ShortString(), "hi");
  EXPECT_TRUE(r.Empty());
  EXPECT_THROW(r.Byte(), ERangeError);
  // Positions refer to what is left, so with everything consumed even position 1 is out of range.
  EXPECT_THROW(r.ByteAt(1), ERangeError);
  TPayloadReader records(std::string(10, 'x'));
  int seen = 0;
  // Ten bytes hold two records of 4 with 2 bytes left over.
  EXPECT_THROW(records.ForEachRecord(4, 10, [&](const std::string &) { ++seen; }), ERangeError);
  EXPECT_EQ(seen, 2) << "the partial last record is refused, the whole ones before it were handled";
  TPayloadReader many(std::string(12, 'x'));
  // Twelve bytes make three whole records, one more than the limit of 2.
  EXPECT_THROW(many.ForEachRecord(4, 2, [](const std::string &) {}), ERangeError);
  // The upper bound is inclusive: 3 passes in the range 1 to 3, and 4 throws.
  EXPECT_EQ(CheckedIndex(3, 1, 3, "slot"), 3);
  EXPECT_THROW(CheckedIndex(4, 1, 3, "slot"), ERangeError);
}

} // namespace
} // namespace zu::test
