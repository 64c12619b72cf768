// The map's event script and texts: the stored formats read into the three
// tables, the packages preferred, the texts and their scrambling, and the
// scripts that are refused.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/le.h"
#include "platform/msgbox.h"
#include "res/zu_file.h"
#include "scene/tdul_eventpack.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "support/res_builders.h"

namespace zu::test {
namespace {

// Each test writes its own packages under a private data root, so a load finds only what that test
// stored. Message boxes land in `boxes` instead of on the screen, which lets a test count the
// errors reported to the player.
class EventPackTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The hook captures `this` and answers IDOK, so the code under test goes on as if the box had
    // been dismissed.
    SetMessageBoxHook([this](std::string_view text, std::string_view, uint32_t) {
      boxes.emplace_back(text);
      return IDOK;
    });
  }
  // The hook still points at this fixture; left in place, a box raised by a later test would write
  // to a destroyed object.
  void TearDown() override { SetMessageBoxHook(nullptr); }
  // Packs each body as an LZSS block and stores it under its entry name. A failed ASSERT_TRUE
  // leaves only this helper, so the calling test still runs on afterwards.
  void Scripts(const std::string &package, std::vector<std::pair<std::string, std::string>> bodies) {
    std::vector<MrgEntry> entries;
    for (auto &[name, body] : bodies)
      entries.push_back({name, LzssEncodeLiterals(body, true)});
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/" + package, std::move(entries)));
  }

  TestDataRoot root;
  std::vector<std::string> boxes;
};

// Counting from 1, each odd position in the first half swaps with its mirror, and both bytes are
// XORed with the key. In "abcd" 1 and 4 trade places while 2 and 3 stay. In "abcde" position 3 is
// its own mirror and must be keyed just once, since a second XOR would undo the first.
TEST(EventTexts, UnscramblingMirrorsTheOddPositionsWithTheKey) {
  const char k = static_cast<char>(kEventTextKey);
  const auto x = [k](char c) { return static_cast<char>(c ^ k); };
  EXPECT_EQ(UnscrambleText(""), "");
  EXPECT_EQ(UnscrambleText("a"), std::string(1, x('a')));
  EXPECT_EQ(UnscrambleText("ab"), std::string({x('b'), x('a')}));
  EXPECT_EQ(UnscrambleText("abcd"), std::string({x('d'), 'b', 'c', x('a')}));
  EXPECT_EQ(UnscrambleText("abcde"), std::string({x('e'), 'b', x('c'), 'd', x('a')}));
  // Swapping and keying the same pairs again restores the bytes, so one function serves both
  // directions. It works on bytes, so multi-byte characters are broken up in between.
  EXPECT_EQ(UnscrambleText(UnscrambleText("张三丰说")), "张三丰说");
}

// Zeros pad short numbers on the left, while longer ones keep all their digits: 10101 is not cut
// to four.
TEST(EventTexts, MapEntryNamesHaveAtLeastFourDigits) {
  EXPECT_EQ(MapEntryName(7), "0007");
  EXPECT_EQ(MapEntryName(12), "0012");
  EXPECT_EQ(MapEntryName(1000), "1000");
  EXPECT_EQ(MapEntryName(10101), "10101");
}

// Entry 0007 is in both packages, but the EvtMrg2 copy is an empty script, so an event count of 2
// proves that EvtMrg3 was read.
TEST_F(EventPackTest, ReadsEveryPartOfAScriptFromTheNewerPackage) {
  ScriptBuilder b;
  b.Event({0, 1}, {0, 1, 2}).Event({}, {3}, 2);
  b.Condition(std::string("\x01\x07\xFF", 3)); // kind 1, lists end at once
  // The explicit length keeps the zero byte, where a plain literal would end. Nine 16-bit ids
  // follow, 100 to 900, so the last slot, Worn[8], must be 900.
  std::string worn("\x05\x00", 2);
  for (int i = 1; i <= 9; ++i)
    PutU16LE(worn, static_cast<uint16_t>(i * 100));
  b.Condition(worn);
  b.Effect(ScriptBuilder::Dialogue({11, 12}));
  b.Effect(ScriptBuilder::Door(1001, 20, 30, 4));
  // Kind 13 holds two 32-bit values and a flag byte. The flag is inverted on reading: the 0 stored
  // here gives Flag13 true.
  std::string flag13("\x0D", 1);
  PutI32LE(flag13, 5);
  PutI32LE(flag13, 6);
  flag13.push_back(0);
  b.Effect(flag13);
  b.Effect(ScriptBuilder::Menu(40, {{41, 1}, {42, 0}}));
  Scripts("EvtMrg3.mrg", {{"0007", b.Body()}});
  Scripts("EvtMrg2.mrg", {{"0007", ScriptBuilder().Body()}, {"0008", ScriptBuilder().Event({}, {}).Body()}});
  TDul_EventPack pack;
  ASSERT_TRUE(pack.LoadScript("0007"));
  EXPECT_EQ(pack.EventTable.Count, 2);
  EXPECT_EQ(pack.EventTable.Item(0).Conditions, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(pack.EventTable.Item(0).Effects, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(pack.EventTable.Item(0).Status);
  EXPECT_FALSE(pack.EventTable.Item(1).Status) << "a status byte of 2 is off";
  ASSERT_EQ(pack.ConditionTable.Count, 2);
  const TDul_Condition &c0 = pack.ConditionTable.Item(0);
  EXPECT_EQ(c0.Kind, 1);
  EXPECT_EQ(c0.Extra, 7);
  EXPECT_TRUE(c0.ItemChecks.empty() && c0.SkillChecks.empty() && c0.AttrChecks.empty());
  EXPECT_EQ(c0.Compare, -1);
  EXPECT_EQ(pack.ConditionTable.Item(1).Worn[8], 900);
  ASSERT_EQ(pack.EffectTable.Count, 4);
  EXPECT_EQ(pack.EffectTable.Item(0).IntList1, (std::vector<int32_t>{11, 12}));
  const TDul_Effect &door = pack.EffectTable.Item(1);
  EXPECT_EQ(door.Index, 1);
  EXPECT_EQ(door.TargetScene, 1001);
  EXPECT_EQ(door.TargetY, 30);
  EXPECT_EQ(door.TargetByte, 4);
  EXPECT_TRUE(pack.EffectTable.Item(2).Flag13) << "stored 0";
  EXPECT_EQ(pack.EffectTable.Item(2).Value4, 6);
  EXPECT_EQ(pack.EffectTable.Item(3).Value2, 40);
  ASSERT_EQ(pack.EffectTable.Item(3).Pairs.size(), 2u);
  EXPECT_EQ(pack.EffectTable.Item(3).Pairs[1].textId, 42);
  // Event 0 does hold a door to scene 1001, but as its second effect; the lookup goes by the
  // first.
  EXPECT_EQ(pack.EventTable.GetSceneChangeTarget(0), 0) << "the first effect is a dialogue";
  EXPECT_TRUE(boxes.empty());
  // The older package serves what the newer one lacks; the tables are
  // overwritten in place.
  ASSERT_TRUE(pack.LoadScript("0008"));
  EXPECT_EQ(pack.EventTable.Count, 1);
  // Record 0 held three effect indices from script 0007, so an empty list shows that loading
  // resets a reused record before filling it.
  EXPECT_TRUE(pack.EventTable.Item(0).Effects.empty());
  EXPECT_EQ(pack.EventTable.GetSceneChangeTarget(0), 0) << "an event without effects";
  EXPECT_EQ(pack.EventTable.GetSceneChangeTarget(-1), 0);
}

TEST_F(EventPackTest, ADoorEventNamesItsScene) {
  // Here the door is the event's first effect, so its scene is returned. EvtMrg3 is not written,
  // so the load must also cope without the newer package.
  Scripts("EvtMrg2.mrg", {{"1000", ScriptBuilder().Event({}, {0}).Effect(ScriptBuilder::Door(2000, 1, 2, 0)).Body()}});
  TDul_EventPack pack;
  ASSERT_TRUE(pack.LoadScript("1000"));
  EXPECT_EQ(pack.EventTable.GetSceneChangeTarget(0), 2000);
}

TEST_F(EventPackTest, ScriptsThatDoNotFitOrAreCutShortAreRefused) {
  std::string tooMany;
  // One event more than the 2048 the table holds. An empty event takes 29 bytes after the 4-byte
  // count: 21 fixed bytes, then two list counts of 4 each. The 8 zero bytes at the end are the
  // empty condition and effect tables, so only the event count is wrong.
  PutI32LE(tooMany, 2049);
  for (int i = 0; i < 2049; ++i)
    tooMany += ScriptBuilder().Event({}, {}).Body().substr(4, 29);
  tooMany += std::string(8, '\0');
  const std::string good = ScriptBuilder().Event({0}, {0}).Condition(std::string("\x09\x00", 2)).Effect("\x06").Body();
  // The script has a single effect, so 0 is the only valid index and 1 points past the table.
  const std::string badIndex =
      ScriptBuilder().Event({0}, {1}).Condition(std::string("\x09\x00", 2)).Effect("\x06").Body();
  std::string hugeList = ScriptBuilder().Event({}, {}).Body();
  // Offset 25 is the 4-byte event count plus the 21 fixed bytes. The value becomes 2147483647, far
  // more indices than the bytes left could hold.
  hugeList.replace(4 + 21, 4, std::string("\xFF\xFF\xFF\x7F", 4)); // a condition count past the end
  Scripts("EvtMrg2.mrg", {{"0001", tooMany},
                          {"0002", good},
                          {"0003", badIndex},
                          {"0004", good.substr(0, good.size() - 1)},
                          {"0005", hugeList}});
  TDul_EventPack pack;
  for (const char *name : {"0001", "0003", "0004", "0005"}) {
    // Reloading the good script fills the tables first; otherwise the checks for cleared tables
    // would pass without proving anything.
    ASSERT_TRUE(pack.LoadScript("0002")) << name;
    EXPECT_FALSE(pack.LoadScript(name)) << name;
    EXPECT_EQ(pack.EventTable.Count, 0) << name;
    EXPECT_EQ(pack.ConditionTable.Count, 0) << name;
    EXPECT_EQ(pack.EffectTable.Count, 0) << name;
    EXPECT_TRUE(pack.EventTable.Item(0).Conditions.empty()) << name << ": the old records are cleared";
  }
  EXPECT_FALSE(pack.LoadScript("0009")) << "missing from both packages";
  // Item checks against the capacity, not Count: slot 0 was readable above with Count at 0, while
  // 2048 is one past the last slot.
  EXPECT_THROW(pack.EventTable.Item(2048), ERangeError);
}

TEST_F(EventPackTest, AnUnpackedSizeThatDiffersFromTheHeadIsReported) {
  std::string block = LzssEncodeLiterals(ScriptBuilder().Event({}, {}).Body(), true);
  // Bytes 4 to 7 of the block hold the unpacked size. The script is only 41 bytes long (4 + 29 + 4
  // + 4), so the mismatch raises one box, yet the load still succeeds.
  SetU32LE(block.data() + 4, 4000); // the head claims more than the stream holds
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/EvtMrg2.mrg", {{"0001", block}}));
  TDul_EventPack pack;
  EXPECT_TRUE(pack.LoadScript("0001")) << "the bytes that were unpacked are read";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Evt express error");
}

TEST_F(EventPackTest, TextsOfTheSecondPackageComeFirst) {
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/TextMrg.mrg",
                              {{"Text", BuildTextEntry({{1, "旧的"}, {2, "只在旧包"}, {3, ""}})}}));
  // Id 1 is here twice and in the older package too: the first entry of the newer one wins. Id 2
  // falls back to the older package.
  ASSERT_TRUE(
      WriteMrgPackage(root.Folder() + "pic/TextMrg2.mrg", {{"Text2", BuildTextEntry({{1, "新的"}, {1, "重复"}})}}));
  TDul_EventPack pack;
  EXPECT_EQ(pack.GetText(1), "新的");
  EXPECT_EQ(pack.GetText(2), "只在旧包");
  // A stored empty text and an unknown id both give "", so a caller can't tell them apart.
  EXPECT_EQ(pack.GetText(3), "");
  EXPECT_EQ(pack.GetText(99), "");
  EXPECT_EQ(pack.GetText(-1), "");
}

TEST(EventTexts, ATextEntryThatDoesNotInflateToItsSizeIsRefused) {
  std::vector<RDul_TextEntry> index;
  std::string data;
  std::string entry = BuildTextEntry({{5, "abc"}});
  ASSERT_TRUE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), index, data));
  EXPECT_EQ(index.size(), 1u);
  // The first 4 bytes are the unpacked size of the texts; "abc" gives 3, so 4 can't be met. The
  // index filled by the successful read must come back empty.
  SetU32LE(entry.data(), 4); // one byte more than the texts
  EXPECT_FALSE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), index, data));
  EXPECT_TRUE(index.empty());
  // The entry is built afresh for each case, so that only one fault is tested at a time.
  entry = BuildTextEntry({{5, "abc"}});
  SetU32LE(entry.data() + 8, 100000); // more index entries than bytes
  EXPECT_FALSE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), index, data));
  entry = BuildTextEntry({{5, "abc"}});
  entry.resize(entry.size() - 3); // the packed texts cut short
  EXPECT_FALSE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), index, data));
}

// The scene controller queues copies of the table's effects: a copy holds
// every field of its source, the battle description too, and the index of
// the event it runs for.
TEST(EventEffects, AQueuedCopyHoldsEveryFieldOfItsSource) {
  // Fields get mostly different values so that a skipped or swapped one shows up. A field added to
  // the effect needs a value here and a check below, or its loss in the copy goes unnoticed.
  TDul_Effect source;
  source.ItemEntries = {{11, 12}};
  source.Kind = 2;
  source.AttrEntries = {{13, 14}};
  source.Option1 = 3;
  source.Option2 = 4;
  source.War.Byte4 = 5;
  source.War.Value = 2801;
  source.War.Byte12 = 6;
  source.War.Byte13 = 7;
  source.War.Texts1 = {{1, 2, 3, 4, 5}};
  source.War.Texts2 = {{6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}};
  source.War.Value22 = 22;
  source.War.Enemies = {{41, "山贼", 1, 2, 3}};
  source.War.WinEvent = 8;
  source.War.LoseEvent = 9;
  source.Value1 = 15;
  source.Value2 = 16;
  source.SkillEntries = {{17, 18, 19}};
  source.TargetScene = 1000;
  source.TargetX = 20;
  source.TargetY = 21;
  source.TargetByte = 22;
  source.Value3 = 23;
  source.Value4 = 24;
  source.Flag13 = false;
  source.IntList1 = {25, 26};
  source.IntList2 = {27};
  source.Index = 28;
  source.Pairs = {{29, 30}};
  // This value must not survive: the copy takes its event index from the second argument, 77,
  // while Index stays 28.
  source.EventIndex = 31;
  TDul_Effect copy;
  copy.AssignFrom(source, 77);
  // at() throws on an empty list, so a list that was not copied fails the test instead of reading
  // out of bounds.
  EXPECT_EQ(copy.ItemEntries.at(0).value, 12);
  EXPECT_EQ(copy.Kind, 2);
  EXPECT_EQ(copy.AttrEntries.at(0).id, 13);
  EXPECT_EQ(copy.Option1, 3);
  EXPECT_EQ(copy.Option2, 4);
  EXPECT_EQ(copy.War.Byte4, 5);
  EXPECT_EQ(copy.War.Value, 2801);
  EXPECT_EQ(copy.War.Byte12, 6);
  EXPECT_EQ(copy.War.Byte13, 7);
  EXPECT_EQ(copy.War.Texts1.at(0).v11, 5);
  EXPECT_EQ(copy.War.Texts2.size(), 2u);
  EXPECT_EQ(copy.War.Value22, 22);
  EXPECT_EQ(copy.War.Enemies.at(0).name, "山贼");
  EXPECT_EQ(copy.War.WinEvent, 8);
  EXPECT_EQ(copy.War.LoseEvent, 9);
  EXPECT_EQ(copy.Value1, 15);
  EXPECT_EQ(copy.Value2, 16);
  EXPECT_EQ(copy.SkillEntries.at(0).spare, 19u);
  EXPECT_EQ(copy.TargetScene, 1000);
  EXPECT_EQ(copy.TargetX, 20);
  EXPECT_EQ(copy.TargetY, 21);
  EXPECT_EQ(copy.TargetByte, 22);
  EXPECT_EQ(copy.Value3, 23);
  EXPECT_EQ(copy.Value4, 24);
  EXPECT_FALSE(copy.Flag13);
  EXPECT_EQ(copy.IntList1, (std::vector<int32_t>{25, 26}));
  EXPECT_EQ(copy.IntList2, std::vector<int32_t>{27});
  EXPECT_EQ(copy.Index, 28);
  EXPECT_EQ(copy.Pairs.at(0).eventIndex, 30);
  EXPECT_EQ(copy.EventIndex, 77);
}

} // namespace
} // namespace zu::test
