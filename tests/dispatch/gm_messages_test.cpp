// The game master's inspection (172) and lock list (156): the attribute
// window's lines and count, the life-skill texts, the monitoring file that
// is written only when monitoring is on and allowed, and the lock reasons.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "data/settings/config.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/account/zu_gm_messages.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/system/tqi_gmform.h"
#include "platform/files.h"
#include "shell/startup/tform1.h"
#include "support/data_root.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

// Length of the record without the sub code in front of it, so a complete payload is 5679 bytes.
constexpr std::size_t kRecord = 5678;

// A player record with its fields written at their offsets.
struct Record {
  // Starts as zeros, so a field that a test doesn't set reads as 0 or empty. The setters replace
  // bytes in place and must not change the length, or the later offsets would shift.
  std::string r = std::string(kRecord, '\0');
  Record &u8(std::size_t at, uint8_t v) {
    r[at] = static_cast<char>(v);
    return *this;
  }
  Record &u16(std::size_t at, uint16_t v) {
    std::string s;
    PutU16LE(s, v);
    r.replace(at, 2, s);
    return *this;
  }
  Record &i32(std::size_t at, int32_t v) {
    std::string s;
    PutI32LE(s, v);
    r.replace(at, 4, s);
    return *this;
  }
  // The bits are copied into an integer first, so that the eight bytes can be written in
  // little-endian order like the other numbers.
  Record &f64(std::size_t at, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::string s;
    PutU64LE(s, bits);
    r.replace(at, 8, s);
    return *this;
  }
  // Length byte at 4, text from 5 on. Nothing limits the length here: 33 bytes fill 5 to 37 and
  // end just before the number that Sample writes at 38; a longer name would run into it.
  Record &name(const std::string &n) {
    u8(4, static_cast<uint8_t>(n.size()));
    r.replace(5, n.size(), n);
    return *this;
  }
  // Sets only the level and the id of an art entry. For the entry at 367 they land at 368 and 374;
  // the bytes between them stay as they are.
  Record &art(std::size_t at, uint16_t level, uint16_t id) { return u16(at + 1, level).u16(at + 7, id); }
  // Entries are five bytes apart: the id takes the first two, the preservation the fifth. Entry 1
  // therefore has its id at 650 and its preservation at 654.
  Record &item(int i, uint16_t id, uint8_t preservation) {
    return u16(645 + 5 * static_cast<std::size_t>(i), id).u8(649 + 5 * static_cast<std::size_t>(i), preservation);
  }
  // Eight-byte entries from 3712 on, so entry 2 starts at 3728. The field order must match
  // LifeEntry, which builds the same entry on its own.
  Record &lifeSkill(int i, uint8_t cls, uint8_t kind, uint16_t level, int32_t exp) {
    const std::size_t at = 3712 + 8 * static_cast<std::size_t>(i);
    return u8(at, cls).u8(at + 1, kind).u16(at + 2, level).i32(at + 4, exp);
  }
  // The leading 1 is the sub code of the inspection. It shifts the record by one byte, so the
  // offsets used above count from the record and not from the payload.
  std::string payload() const { return std::string(1, '\1') + r; }
};

std::string LifeEntry(uint8_t cls, uint8_t kind, uint16_t level, int32_t exp) {
  return Bytes().u8(cls).u8(kind).u16(level).i32(exp);
}

// Supplies the names the texts look up: item 10001 and art 1201. The two list windows are not made
// here; they appear when a message fills them.
class GmMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.id = 10001;
    f.name = "长剑";
    zu_ItemTable->records[1] = MakeItemRecord(f);
    // An item is found in two steps, from its id to an index and from there to the record, so both
    // tables need an entry.
    zu_ItemTable->idIndex[10001] = 1;
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->Names = {{1201, "太极拳"}};
    QI_GMForm = std::make_unique<TQI_GMForm>();
  }
  void TearDown() override {
    // Either window may be null, depending on which messages the test sent.
    for (TQI_GMListForm *w : std::initializer_list<TQI_GMListForm *>{QI_ShowAtrForm, QI_LockForm})
      if (w)
        zu_MenuHandler->QueueFree(w);
    // QueueFree only notes the window; this call carries it out. It has to happen while the menu
    // handler still exists, and the tests that expect a null window depend on it.
    zu_MenuHandler->ProcessQueues();
    // Both switches are globals; left on, they would make the inspections of later tests write the
    // monitoring file.
    Form1->gmRepeatEnabled = 0;
    GmMonitorFile = 0;
    QI_GMForm.reset();
    QI_KFManager.reset();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  // The record that the expected lines are read from. The same art and the same item appear twice
  // on purpose, with different levels and preservations, so that repeated ids must be listed
  // separately.
  static Record Sample() {
    Record r;
    r.i32(0, 100077).name("阿青").i32(38, 1001).i32(42, 120).i32(46, 88);
    r.u8(74, 21).u8(80, 27).u16(82, 15).i32(187, 24).u16(263, 40).u16(347, 9);
    r.art(367, 12, 1201).art(4646, 3, 1201).item(0, 10001, 77).item(1, 10001, 60);
    r.lifeSkill(2, 2, 5, 6, 500).u8(511, 4).u8(561, 8).u16(4446, 1802);
    return r;
  }
  const std::vector<std::string> &Lines() const { return QI_ShowAtrForm->Lines; }
  bool Has(const std::string &line) const { return std::ranges::find(Lines(), line) != Lines().end(); }
  TestDataRoot root;
};

TEST_F(GmMessages, LifeSkillTexts) {
  // The text is empty only if neither class nor kind has a name; one of them is enough for a line.
  // At level 0 the percentage is taken of 160: 160 gives 100%, and the smallest 32-bit number
  // gives -2147483648 x 100 / 160 = -1342177280%, a product that doesn't fit in 32 bits.
  const struct {
    std::string entry;
    const char *text;
  } cases[] = {{LifeEntry(2, 5, 6, 500), "(月)_猎人 等级:6/50%"},
               {LifeEntry(0, 0, 6, 500), ""},
               {LifeEntry(9, 12, 6, 500), ""},
               {LifeEntry(1, 0, 0, 160), "(日) 等级:0/100%"},
               {LifeEntry(0, 11, 65535, 2147483647), "_厨师 等级:65535/4%"},
               {LifeEntry(3, 1, 0, -2147483647 - 1), "(星)_伐木 等级:0/-1342177280%"}};
  for (const auto &c : cases)
    EXPECT_EQ(LifeSkillText(c.entry), c.text);
}

TEST_F(GmMessages, TheInspectionFillsTheAttributeWindow) {
  ASSERT_TRUE(Dispatch(172, Sample().payload()));
  ASSERT_NE(QI_ShowAtrForm, nullptr);
  EXPECT_TRUE(QI_ShowAtrForm->Visible);
  EXPECT_NE(std::ranges::find(zu_MenuHandler->HideQueue, QI_GMForm.get()), zu_MenuHandler->HideQueue.end())
      << "the game-master window makes way";
  EXPECT_EQ(zu_MenuHandler->ModalForm, QI_ShowAtrForm);
  EXPECT_EQ(Lines()[0], "\t玩家姓名:阿青");
  EXPECT_EQ(Lines()[1], "玩家ID:100077");
  EXPECT_EQ(Lines()[6], "累计上线时间:1800"); // 24 x 900 / 12
  for (const char *line :
       {"所在场景编号:1001", "玩家 X 座标:120", "臂力:21", "根骨:27", "学习点数:15", "伐木等级:4", "厨师等级:8",
        "基本刀法等级:40", "基本暗器等级:9", "要去监狱前的场景:1802", "(月)_猎人 等级:6/50%", "特殊武功1:1201 太极拳",
        "特殊武功1等级:12", "特殊武功2:1201 太极拳", "=== 拥有武功数量累计:2", "长剑:10001   保存度:77"})
    EXPECT_TRUE(Has(line)) << line;
  // The field at 3840 is zero in the sample, and then the line is left out instead of showing an
  // empty time.
  EXPECT_FALSE(std::ranges::any_of(Lines(), [](const std::string &l) { return l.rfind("可怀孕时间", 0) == 0; }));
  // Every item entry is listed; the count covers the non-empty ones, 64
  // fixed lines and the optional ones (one life skill, two arts).
  EXPECT_EQ(std::ranges::count(Lines(), "----- 物品 -----"), 1);
  EXPECT_EQ(QI_ShowAtrForm->Count, 2 + 64 + 1 + 2);
}

TEST_F(GmMessages, APregnancyTimeAddsItsLineAndCountsIt) {
  // A value other than zero at 3840 adds one line, which takes the count from 69 to 70.
  ASSERT_TRUE(Dispatch(172, Sample().f64(3840, 46000.5).payload()));
  EXPECT_TRUE(std::ranges::any_of(Lines(), [](const std::string &l) { return l.rfind("可怀孕时间:", 0) == 0; }));
  EXPECT_EQ(QI_ShowAtrForm->Count, 2 + 64 + 1 + 2 + 1);
}

TEST_F(GmMessages, ALongNameIsCutWithItsLine) {
  ASSERT_TRUE(Dispatch(172, Sample().name(std::string(33, 'n')).payload()));
  // The limit of 25 covers the whole line, with a Chinese character counted as two. Tab, four
  // characters and colon use up 10, so 15 of the 33 letters remain.
  EXPECT_EQ(Lines()[0], "\t玩家姓名:" + std::string(25 - 10, 'n'));
}

TEST_F(GmMessages, AShortRecordOrAnotherSubCodeFillsNothing) {
  // Cutting to 5678 bytes keeps the sub code and loses the last byte of the record. One missing
  // byte is enough to fail the message before a window is made.
  EXPECT_FALSE(Dispatch(172, Sample().payload().substr(0, kRecord)));
  EXPECT_EQ(QI_ShowAtrForm, nullptr);
  std::string other = Sample().payload();
  other[0] = 2;
  // An unknown sub code is not an error: the dispatch succeeds and simply shows nothing.
  EXPECT_TRUE(Dispatch(172, other));
  EXPECT_EQ(QI_ShowAtrForm, nullptr);
}

TEST_F(GmMessages, TheMonitoringFileNeedsTheSwitchAndTheSetting) {
  const std::string path = DataRoot + "VEX_GM_monitor.txt";
  // The monitored player; it equals the id that Sample writes at offset 0.
  QI_GMForm->storedValue = 100077;
  const struct {
    uint8_t monitoring, allowed;
    bool written;
  } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}};
  for (const auto &c : cases) {
    // Each case starts without a file, so its existence shows what this one message did. The only
    // case that writes comes last and leaves its file for the checks below.
    DeleteFile(path);
    Form1->gmRepeatEnabled = c.monitoring;
    GmMonitorFile = c.allowed;
    ASSERT_TRUE(Dispatch(172, Sample().payload()));
    EXPECT_EQ(FileExists(path), c.written) << int{c.monitoring} << int{c.allowed};
  }
  std::string text;
  ASSERT_TRUE(ReadWholeFile(path, text));
  EXPECT_EQ(text.rfind("今天是", 0), 0u);
  std::string rule;
  for (int i = 0; i < 19; ++i)
    rule += "－";
  EXPECT_NE(text.find("秒" + rule + "\n玩家姓名"), std::string::npos);
  // Unlike the window, the file also lists empty fields, such as the level of art 16, and most of
  // these labels use the full-width colon.
  for (const char *part : {"\n玩家姓名：阿青", "玩家ID：100077", "机敏: 0", "钱_0", "特殊武功１：1201",
                           "特殊武功16等级：0", "伐木等级：4", "长剑:10001   保存度:60"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  struct stat st {};
  ASSERT_EQ(stat(ResolvePath(path).c_str(), &st), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A second answer appends (its clock line may differ in length: the
  // milliseconds are written without padding); without a monitored player
  // the file empties.
  ASSERT_TRUE(Dispatch(172, Sample().payload()));
  std::string twice;
  ReadWholeFile(path, twice);
  EXPECT_EQ(twice.substr(0, text.size()), text);
  // The second report begins exactly where the first one ended, with nothing between them.
  EXPECT_EQ(twice.find("今天是", text.size()), text.size());
  EXPECT_NE(twice.find("长剑:10001   保存度:60", text.size()), std::string::npos);
  QI_GMForm->storedValue = 0;
  ASSERT_TRUE(Dispatch(172, Sample().payload()));
  EXPECT_EQ(FileSize(path), 0);
}

TEST_F(GmMessages, RealFightCountsFillTheAttributeWindow) {
  // After the sub code come pairs of a two-byte and a one-byte number. Only one pair is sent, so
  // the other five lines show zeros; with the blank line and the total that makes eight.
  ASSERT_TRUE(Dispatch(140, Bytes().u8(5).u16(3).u8(1)));
  ASSERT_NE(QI_ShowAtrForm, nullptr);
  EXPECT_EQ(Lines(),
            (std::vector<std::string>{"获得实战:3 场次1", "获得实战:0 场次0", "获得实战:0 场次0", "获得实战:0 场次0",
                                      "获得实战:0 场次0", "获得实战:0 场次0", "", "获得总实战:3"}));
  EXPECT_EQ(QI_ShowAtrForm->Count, 8);
  Bytes seven;
  seven.u8(5);
  for (int i = 0; i < 7; ++i)
    seven.u16(1).u8(1);
  // Six pairs are the most that fit. A seventh fails the message, and so does a first number of
  // 256, although its field could hold it; both leave the window as it was.
  EXPECT_FALSE(Dispatch(140, seven));
  EXPECT_FALSE(Dispatch(140, Bytes().u8(5).u16(256).u8(1)));
  EXPECT_EQ(QI_ShowAtrForm->Lines.back(), "获得总实战:3"); // unchanged
}

TEST_F(GmMessages, LockedPlayersRepeatThePreviousReasonForUnknownCodes) {
  ASSERT_TRUE(Dispatch(
      156,
      Bytes().i32(100001).u8(13).u16(5).i32(100002).u8(6).u16(30).i32(100003).u8(13).u16(7).i32(100004).u8(10).u16(1)));
  ASSERT_NE(QI_LockForm, nullptr);
  // Code 13 has no text. The first record has no predecessor, so its reason stays blank, while the
  // third takes over the reason of the second.
  EXPECT_EQ(QI_LockForm->Lines, (std::vector<std::string>{"100001       5", "100002    加速器   30",
                                                          "100003    加速器   7", "100004    Local 锁   1"}));
  EXPECT_EQ(QI_LockForm->Count, 4);
  EXPECT_TRUE(QI_LockForm->Visible);
  // A refill replaces the lines.
  ASSERT_TRUE(Dispatch(156, Bytes().i32(7).u8(11).u16(2)));
  EXPECT_EQ(QI_LockForm->Lines, std::vector<std::string>{"7    gm锁人   2"});
}

} // namespace
} // namespace zu::test
