// The self-practice window: the list, the practice cycle (a passed row
// click sends request 99, the repeat after the progress report clicks the
// same row again until a refusal stops it), the practice rules and the
// refill switch.
#include "hud/hud_fixture.h"

#include <functional>

#include "base/clock.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_drillwugon.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

constexpr uint16_t kFist = 1101;      // class 0, categories 6 (inner force) and 12
constexpr uint16_t kSword = 1102;     // class 0, category 3 (sword)
constexpr uint16_t kScripture = 1051; // class 1, capped at level 100
constexpr uint16_t kHeart = 2203;     // class 2

class DrillWugon : public HudTest {
protected:
  // The clock is moved by hand in milliseconds, so a test decides exactly when the click guard
  // runs out. The role comes last and can be rebuilt by FreshRole alone, while the names and
  // attributes stay.
  void SetUp() override {
    HudTest::SetUp();
    zu_NowTime = 100000;
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->Names = {{kFist, "太极拳"}, {kSword, "太极剑"}, {kScripture, "石壁神功"}, {kHeart, "心法"}};
    Attr(kFist, 0, {6, 12, 0});
    Attr(kSword, 0, {3, 0, 0});
    Attr(kScripture, 1, {6, 0, 0});
    Attr(kHeart, 2, {6, 0, 0});
    FreshRole();
  }
  // The values let a click on kFist pass: its level 20 lies under the basic art's 50, and slot 5
  // holds it. A refusal case then spoils one of them. Skill slot 1 stays empty, so the list has a
  // gap to close.
  static void FreshRole() {
    zu_Role = std::make_unique<Tzu_Role>();
    Tzu_Role &r = *zu_Role;
    r.LearningPoints = 100;
    r.Jing = 100;
    r.CombatExp = 20000000;
    r.AdvSkills[5].Level = 50; // basic inner force
    r.EquippedArts[5] = kFist;
    r.Skills[0] = TRoleSkill{0, 20, 300, kFist};
    r.Skills[2] = TRoleSkill{0, 30, 10, kSword};
  }
  // The window goes while the form manager and the art table still exist, and the queues run
  // before the table is dropped.
  void TearDown() override {
    Rav_DrillWugon.reset();
    mh().ProcessQueues();
    QI_KFManager.reset();
    HudTest::TearDown();
  }
  // Appends a record and does not replace an earlier one for the same id. The name is kept apart
  // in Names, so an art can have attributes and no name.
  static void Attr(uint16_t id, uint8_t klass, std::array<uint8_t, 3> categories) {
    TKFAtrRec a;
    a.artId = id;
    a.klass = klass;
    for (std::size_t i = 0; i < 3; ++i)
      a.categories[i] = categories[i];
    QI_KFManager->Attrs.push_back(a);
  }
  TRav_DrillWugon &Open() {
    OpenDrillWugon();
    EXPECT_NE(Rav_DrillWugon, nullptr);
    return *Rav_DrillWugon;
  }
  // Rows are 21 pixels high, so row 1 is clicked at Top + 106. The window must be open, since its
  // pointer is used unchecked.
  static void ClickRow(int32_t row) {
    TRav_DrillWugon &w = *Rav_DrillWugon;
    w.LeftDown({}, w.Left + 20, w.Top + 85 + 21 * row);
  }
  // The practice requests queued since the last call: (art, kind).
  static std::vector<std::pair<int, int>> Practised() {
    std::vector<std::pair<int, int>> out;
    // TakeQueued empties the queue, so requests with another id are lost here too. In a practice
    // request byte 0 is 99, bytes 1 and 2 hold the art with the low byte first, and byte 3 holds
    // the kind.
    for (const std::string &q : TakeQueued())
      if (static_cast<uint8_t>(q[0]) == 99)
        out.emplace_back(GetU16LE(q.data() + 1), static_cast<uint8_t>(q[3]));
    return out;
  }
};

// The arts of the automatic practice show their names again in black on red.
TEST_F(DrillWugon, AutomaticPracticeArtsAreMarkedInTheList) {
  TRav_DrillWugon &w = Open();
  // One of the three places is filled, so kFist must stay unmarked. The canvas is cleared next,
  // which leaves just the texts of this one Render to count.
  zu_CommandForm->AutoPracticeArts = {0, 0, kSword};
  canvas.Clear();
  w.Render(mh());
  std::vector<std::string> marked;
  for (const auto &t : canvas.texts)
    if (t.fontColor == 0 && t.backColor == 0xF800)
      marked.push_back(t.text);
  EXPECT_EQ(marked, std::vector<std::string>{"太极剑"});
}

TEST_F(DrillWugon, ListsTheArtsOfTheSlotsInOrder) {
  TRav_DrillWugon &w = Open();
  // Slot 1 is empty, so the sword in slot 2 becomes row 1: rows follow the list position, not the
  // slot number.
  EXPECT_EQ(w.Arts.artIds, (std::vector<uint16_t>{kFist, kSword}));
  EXPECT_EQ(w.Arts.names, (std::vector<std::string>{"太极拳", "太极剑"}));
  EXPECT_EQ(w.Arts.levels[1], 30);
  EXPECT_EQ(w.Arts.count, 2);
  EXPECT_EQ(w.Arts.visibleRows, 2);
  EXPECT_TRUE(w.Visible);
}

TEST_F(DrillWugon, ARowClickPractisesAndTheRepeatGoesOnEveryFiveSeconds) {
  Open();
  ClickRow(0);
  EXPECT_EQ(Practised(), (std::vector<std::pair<int, int>>{{kFist, 5}})) << "category 6 goes as kind 5";
  EXPECT_EQ(Rav_DrillWugon->stopped, 0);
  // The click came at 100000. At 104999 the repeat is still held back, and at 105000 it passes, so
  // the full 5000 counts as elapsed.
  zu_NowTime += 4999;
  RepeatDrillClick();
  EXPECT_TRUE(Practised().empty()) << "the 5-second guard";
  zu_NowTime += 1;
  RepeatDrillClick();
  EXPECT_EQ(Practised().size(), 1u);
  // A refusal on a repeated click stops the cycle.
  zu_Role->Jing = 5;
  zu_NowTime += 5000;
  RepeatDrillClick();
  EXPECT_EQ(LastSystemText(), "精不足");
  EXPECT_EQ(Rav_DrillWugon->stopped, 1);
  // With jing restored and the guard run out, the stopped flag is the one thing left that can hold
  // the repeat back.
  zu_Role->Jing = 100;
  zu_NowTime += 5000;
  RepeatDrillClick();
  EXPECT_TRUE(Practised().empty()) << "an idle window is not clicked again";
}

// The thumb stands on the window's own track, from 78 down to 250: with a
// short list it stays at the top whatever the arrows do, and with twelve
// arts (three rows more than shown) the arrows and the thumb page through
// the list over that track.
TEST_F(DrillWugon, TheThumbTravelsOnTheWindowsOwnTrack) {
  TRav_DrillWugon &w = Open();
  ASSERT_EQ(w.Arts.count, 2);
  w.ScrollDown();
  EXPECT_EQ(w.Thumb->Top, 78) << "a short list";
  w.ScrollUp();
  EXPECT_EQ(w.Thumb->Top, 78);
  Rav_DrillWugon.reset();
  mh().ProcessQueues();

  // The twelve arts fill slots 0 to 11 and overwrite kFist and kSword, which makes the count 12
  // and not 14.
  for (uint16_t i = 0; i < 12; ++i) {
    const auto id = static_cast<uint16_t>(1201 + i);
    QI_KFManager->Names.push_back({id, "拳法" + std::to_string(i)});
    Attr(id, 0, {3, 0, 0});
    zu_Role->Skills[i] = TRoleSkill{0, 20, 10, id};
  }
  TRav_DrillWugon &l = Open();
  ASSERT_EQ(l.Arts.count, 12);
  // The track is 250 - 78 = 172 long and three rows are hidden. One step gives 78 + 57 = 135, two
  // give 78 + 114 = 192, three reach 250, and a fourth changes nothing. The divisions drop the
  // remainder.
  const struct {
    int downs;
    int32_t top;
  } cases[] = {{1, 78 + 172 / 3}, {2, 78 + 172 * 2 / 3}, {3, 250}, {4, 250}};
  for (const auto &c : cases) {
    l.Arts.scrollOffset = 0;
    for (int i = 0; i < c.downs; ++i)
      l.ScrollDown();
    EXPECT_EQ(l.Thumb->Top, c.top) << c.downs << " rows down";
  }
  // Dragged to the track's end, the thumb shows the last rows.
  l.Arts.scrollOffset = 0;
  // Writing scrollOffset by hand does not move the thumb, and the drag below starts from the
  // thumb's own position, so it must be placed first.
  l.PlaceThumb();
  l.Thumb->LeftDown({}, l.Thumb->Left + 5, l.Thumb->Top + 5);
  // A mouse position of 1000 lies far below the track. The thumb has to stop at 250 and the offset
  // at 3, the last one that still fills the rows.
  l.Thumb->MouseMove({}, l.Thumb->Left + 5, 1000);
  EXPECT_EQ(l.Arts.scrollOffset, 3);
  l.Thumb->LeftUp({}, l.Thumb->Left + 5, 1000);
  EXPECT_EQ(l.Thumb->Top, 250);
}

TEST_F(DrillWugon, ClickWithinTheGuardDoesNothingNotEvenTheRefillSwitch) {
  TRav_DrillWugon &w = Open();
  ClickRow(0);
  TakeQueued();
  // Only 100 of the 5000 milliseconds have passed. The click at Top + 30 would otherwise turn on
  // the refill switch.
  zu_NowTime += 100;
  w.LeftDown({}, w.Left + 20, w.Top + 30);
  EXPECT_EQ(w.autoRefill, 0);
  EXPECT_EQ(w.Arts.selectedIndex, 0);
}

TEST_F(DrillWugon, CategoryChoiceRefusals) {
  // A case with a line expects that refusal and a stopped window. With nullptr one request must go
  // out, and only then is kind compared.
  struct Case {
    const char *what;
    std::function<void()> setup;
    uint16_t art;
    const char *line; // nullptr: the request goes out
    int kind;
  } cases[] = {
      {"no weapon, last category a weapon one", [] {}, kSword, "练习武功必须搭配相对应的武器", 0},
      {"the basic art is missing", [] { zu_Role->AdvSkills[5].Level = 0; }, kFist, "无符合的基本武功", 0},
      {"the category's slot is empty", [] { zu_Role->EquippedArts[5] = 0; }, kFist, "必须先装备该武功才可以练习", 0},
      {"the basic art is too low",
       [] {
         // Level 120 stands above the basic art's 50 and is refused, where the fresh role's 20
         // passed.
         zu_Role->Skills[0].Level = 120;
         zu_Role->AdvSkills[5].Level = 50;
       },
       kFist, "基本武功等级不足", 0},
      {"item 40787 waives the basic level",
       [] {
         zu_Role->Skills[0].Level = 120;
         AddItem(40787, "秘笈", 0);
         // ASSERT_EQ leaves just this lambda when it fails, so the case would still run on without
         // the item.
         ASSERT_EQ(zu_Role->AddItem(40787, 1, 0, 0), 1);
       },
       kFist, nullptr, 5},
      {"too little combat experience", [] { zu_Role->CombatExp = 1999; }, kFist, "实战经验不足", 0},
      {"castrated and a forbidden art",
       [] {
         // Art 1001 takes kFist's slot, so the click stays on row 0. SetUp gives it no attributes,
         // hence the record added here. FreshRole does not take that record away again.
         zu_Role->SelfCastrated = 1;
         zu_Role->Skills[0].ArtId = 1001;
         Attr(1001, 0, {6, 0, 0});
       },
       1001, "自宫者不能再自修此武功", 0},
  };
  for (const Case &c : cases) {
    FreshRole();
    c.setup();
    // The list is filled from the role when the window opens, so the setup has to run before this.
    Open();
    ClickRow(c.art == kSword ? 1 : 0);
    const auto sent = Practised();
    if (c.line) {
      EXPECT_TRUE(sent.empty()) << c.what;
      EXPECT_EQ(LastSystemText(), c.line) << c.what;
      EXPECT_EQ(Rav_DrillWugon->stopped, 1) << c.what;
    } else {
      ASSERT_EQ(sent.size(), 1u) << c.what;
      EXPECT_EQ(sent[0].second, c.kind) << c.what;
    }
    // The clock stands still through the loop. Each case needs a new window, or the guard of the
    // click before would swallow its click.
    Rav_DrillWugon.reset();
  }
}

TEST_F(DrillWugon, LevelCapRefusalLeavesTheWindowIdle) {
  zu_Role->Skills[0] = TRoleSkill{0, 101, 0, kScripture};
  Tzu_Role &r = *zu_Role;
  // These values, the faction and the item meet the art's other demands, so level 101 against the
  // cap of 100 is the one reason left to refuse.
  r.JingMax = 900;
  r.QiMax = 9000;
  r.ShenMax = 900;
  r.SchoolSkill = 100;
  for (int k : {5, 7, 12, 13})
    r.AdvSkills[k].Level = 100;
  MakeOwnRole(10001);
  r.SetFactionId(10);
  AddItem(58184, "石壁抄本", 0);
  ASSERT_EQ(r.AddItem(58184, 1, 0, 0), 1);
  Open();
  ClickRow(0);
  EXPECT_TRUE(Practised().empty());
  EXPECT_EQ(LastSystemText(), "武功等级过高，无法再练");
  EXPECT_EQ(Rav_DrillWugon->stopped, 1) << "the refused art is not retried by the repeat";
  zu_NowTime += 5000;
  RepeatDrillClick();
  EXPECT_TRUE(Practised().empty());
  // At exactly the cap the art passes, and a second click skips the checks.
  Rav_DrillWugon->Arts.levels[0] = 100;
  zu_NowTime += 5000;
  ClickRow(0);
  EXPECT_EQ(Practised(), (std::vector<std::pair<int, int>>{{kScripture, 5}}));
  r.JingMax = 1; // would fail the requirements
  zu_NowTime += 5000;
  ClickRow(0);
  EXPECT_EQ(Practised().size(), 1u) << "the same class-1 art is not checked again";
}

TEST_F(DrillWugon, ScriptureAndClassTwoRequirements) {
  zu_Role->Skills[0] = TRoleSkill{0, 10, 0, kScripture};
  zu_Role->Skills[2] = TRoleSkill{0, 10, 0, kHeart};
  Open();
  ClickRow(0);
  EXPECT_EQ(LastSystemText(), "缺少石壁抄本");
  zu_NowTime += 5000;
  ClickRow(1);
  EXPECT_EQ(LastSystemText(), "基本内功等级不足");
  // The fresh role's 50 in slot 5 was too low for the class 2 art. With 100 in slots 5, 12 and 13
  // it passes, and it needs no scripture item.
  zu_Role->AdvSkills[5].Level = 100;
  zu_Role->AdvSkills[13].Level = 100;
  zu_Role->AdvSkills[12].Level = 100;
  zu_NowTime += 5000;
  ClickRow(1);
  EXPECT_EQ(Practised(), (std::vector<std::pair<int, int>>{{kHeart, 5}}));
}

TEST_F(DrillWugon, LearningPointItemIsUsedAndThePracticeStillGoesOut) {
  zu_Role->LearningPoints = 0;
  AddItem(63524, "学识丹", 20);
  ASSERT_EQ(zu_Role->AddItem(63524, 1, 0, 0), 1);
  Open();
  ClickRow(0);
  // The whole queue is taken here, because Practised would drop the item request whose place
  // before the practice is being checked.
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(static_cast<uint8_t>(sent[0][0]), 99) << "the item use first";
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 99);
}

TEST_F(DrillWugon, PracticeItemGoesWithTheRequestAndClosesTheWindow) {
  OpenDrillWugon(28309);
  ClickRow(0);
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(GetU16LE(sent[0].data() + 9), 28309);
  mh().ProcessQueues();
  EXPECT_EQ(Rav_DrillWugon, nullptr);
}

TEST_F(DrillWugon, RefillAfterScrollingKeepsRowsInsideTheList) {
  // The same art in twelve more slots gives twelve more rows, so equal ids are not merged. With 2
  // + 12 = 14 arts and nine rows shown, ten steps down stop at offset 5.
  for (int i = 0; i < 12; ++i)
    zu_Role->Skills[10 + i] = TRoleSkill{0, 1, 0, static_cast<uint16_t>(kFist)};
  TRav_DrillWugon &w = Open();
  EXPECT_EQ(w.Arts.count, 14);
  for (int i = 0; i < 10; ++i)
    w.ScrollDown();
  EXPECT_EQ(w.Arts.scrollOffset, 5);
  for (int i = 0; i < 12; ++i)
    zu_Role->Skills[10 + i] = TRoleSkill{};
  w.OpenSkillList();
  EXPECT_EQ(w.Arts.count, 2);
  EXPECT_EQ(w.Arts.scrollOffset, 0);
  EXPECT_EQ(w.Arts.visibleRows, 2);
}

TEST_F(DrillWugon, RefillSwitchTurnsTheCharacterFlagOnAndOff) {
  TRav_DrillWugon &w = Open();
  w.LeftDown({}, w.Left + 20, w.Top + 30);
  EXPECT_EQ(w.autoRefill, 1);
  EXPECT_EQ(w.refillCaption, "取消补精");
  EXPECT_EQ(zu_Role->WorkState, 1);
  // The message may be on screen already or still wait in the show queue; either one counts.
  EXPECT_TRUE(zu_MessageForm->Visible || !mh().ShowQueue.empty());
  zu_NowTime += 5000;
  w.LeftDown({}, w.Left + 20, w.Top + 30);
  EXPECT_EQ(w.autoRefill, 0);
  EXPECT_EQ(w.refillCaption, "自动补精");
  EXPECT_EQ(zu_Role->WorkState, 0);
}

TEST_F(DrillWugon, CastrationListHoldsItsRanges) {
  // The two lists meet at the range ends: 1016 is out and 1017 in, 1019 in and 1020 out, 2308 in
  // and 2309 out, 4028 in and 4029 out. An id added to a range should get such a pair.
  for (int id : {1001, 1017, 1019, 2300, 2308, 3409, 4018, 4028, 4031})
    EXPECT_TRUE(TRav_DrillWugon::IsForbiddenAfterCastration(id)) << id;
  for (int id : {1003, 1016, 1020, 2309, 4022, 4029})
    EXPECT_FALSE(TRav_DrillWugon::IsForbiddenAfterCastration(id)) << id;
}

} // namespace
} // namespace zu::test
