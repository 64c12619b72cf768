// The auto-play assistant: its opening, settings file, battle and timed
// item use, places, crafting, donations and hotkeys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assistant/plug_in_data.h"
#include "assistant/tform3.h"
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/services/tdul_compos.h"
#include "net/net_settings.h"
#include "net/qitime.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/input.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

// Milliseconds of the fake clock. Time stands still until a test calls Frame or adds to it
// directly, so the intervals below can be checked to the exact millisecond.
int64_t gNow = 0;
int64_t Now() { return gNow; }

// SetUp enters these ids in the item table. kSecondLife is the entry at position 1 of ComboBox1:
// the round-trip test holds one of it, chooses 1 and reads a count of 1.
constexpr uint16_t kLifeItem = 31011, kSecondLife = 31165, kTimed = 28254, kWood = 37155;

// One place-file record: flag, index, name, scene, x, y.
std::string Place(uint8_t group, const std::string &name, int32_t scene = 0, int32_t x = 0, int32_t y = 0) {
  // Starts as a zero-filled record of the full size. The writes below overwrite bytes in place, so
  // the length stays kSize and bytes 1 to 4 stay zero.
  std::string r(MoveMapRecord::kSize, '\0');
  // 1 marks a group header, 0 a place that hangs under the header before it.
  r[0] = static_cast<char>(group);
  // The name is a length byte at 5 followed by its text at 6. The field ends at byte 260, so a
  // name may have at most 255 bytes; a longer one would run into the coordinates.
  r[5] = static_cast<char>(name.size());
  r.replace(6, name.size(), name);
  std::string v;
  PutI32LE(v, scene);
  PutI32LE(v, x);
  PutI32LE(v, y);
  r.replace(261, 12, v);
  return r;
}

// The count is passed apart from the records so that a test can write a header that disagrees with
// the data after it.
std::string PlaceFile(int32_t count, const std::vector<std::string> &records) {
  std::string f;
  PutI32LE(f, count);
  for (const auto &r : records)
    f += r;
  return f;
}

// Runs the assistant form against a temporary data folder, a fake clock and a harness that
// collects the requests. Tests put files and items in place first, then call Make, then drive time
// with Frame and read the result with Sent. Form3 and RO_Fight are globals that start out unset
// here; a test that needs a battle creates one.
class Assistant : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    gNow = 5'000'000;
    // Both timer clocks read the same fake time. TearDown takes them out again so that a later
    // test does not run on this one's clock.
    SetTimerClocks(Now, Now);
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_ItemTable = std::make_unique<ItemTable>();
    int index = 1;
    // The last id is written as uint16_t because the elements of a braced list in a range-for must
    // share one type; a plain 31094 would be an int and would not compile.
    for (uint16_t id : {kLifeItem, kSecondLife, kTimed, kWood, uint16_t{31094}}) {
      zu_ItemTable->records[static_cast<size_t>(index)] = MakeItemRecord({"药", id, 20});
      // The increment comes after both uses, so record and index entry agree: 31011 gets 1, 31165
      // gets 2, and so on up to 31094 with 5.
      zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index++);
    }
    // The role id becomes part of the settings file name, here PlugIn_4321.ini.
    zu_Role->RoleId = 4321;
    ForceDirectories(root.Folder() + "dat");
    ForceDirectories(root.Folder() + "mainpic");
    AssistantSwitch = 1;
  }
  void TearDown() override {
    // The form goes before the battle, the tables, the sender and the clocks it works with, and
    // the base fixture is taken down last.
    Form3.reset();
    RO_Fight.reset();
    ComPosTable.reset();
    AssistantSwitch = 0;
    zu_ItemTable.reset();
    zu_MsgSender.reset();
    SetTimerClocks(nullptr, nullptr);
    WorldMessagesTest::TearDown();
  }
  void WritePlaces(const std::string &bytes) {
    ASSERT_TRUE(WriteWholeFile(root.Folder() + "dat/PlugIn_MoveMap.dat", bytes));
  }
  TForm3 &Make() {
    // The new form is built before the old one is released. A reference from an earlier Make
    // dangles after this line, and the place file must already be written because the tree is
    // filled during construction.
    Form3 = std::make_unique<TForm3>();
    return *Form3;
  }
  void Hold(uint16_t id, int n) {
    for (int k = 0; k < n; ++k) {
      // The old count is the next free slot of bag 3, so each held item takes a slot of its own
      // with an amount of 1. Clearing an ItemId later does not lower the count, and a further Hold
      // goes behind the cleared slots.
      const int32_t i = zu_Role->UsedCount[3]++;
      zu_Role->Bags[3][i].ItemId = id;
      zu_Role->Bags[3][i].Value = 1;
    }
  }
  // The requests queued since the last call, with their id bytes.
  std::vector<std::string> Sent() {
    auto all = harness.QueuedRequests();
    // The harness returns the whole queue each time, and seen marks how much of it was already
    // handed out. Calling Sent therefore uses up the requests: a second call without new ones
    // returns an empty list.
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
    seen = all.size();
    return fresh;
  }
  int Count(const std::vector<std::string> &requests, uint8_t id) {
    int n = 0;
    // The cast matters where char is signed: an id such as 0xC1 would otherwise compare as a
    // negative number. An empty request is skipped before its first byte is read.
    for (const auto &r : requests)
      n += !r.empty() && static_cast<uint8_t>(r[0]) == id;
    return n;
  }
  void Frame(int64_t ms = 20) {
    // Time moves before the tick, so a tick that follows Frame(300) already sees the full 300 ms.
    gNow += ms;
    Form3->Tick();
  }
  void StartFieldBattle() {
    RO_Fight = std::make_unique<TRO_Fight>(1, 1);
    RO_Fight->PlayerCount = 1;
  }

  TestDataRoot root;
  std::size_t seen = 0;
};

// ToggleHelperWindow does two jobs. With true it shows or hides the window, as the key does; with
// false it only loads the settings. While the switch is 0, true gives a system message and leaves
// both the window and the settings untouched.
TEST_F(Assistant, TheServerSwitchGatesTheWindowAndF12TogglesIt) {
  TForm3 &f = Make();
  AssistantSwitch = 0;
  f.ToggleHelperWindow(true);
  EXPECT_EQ(LastSystem(), "内挂功能暂时未开放");
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.SettingsNotLoaded);
  // SetUp switches the assistant on with 1 and this test with 7; both open it, so the value is not
  // compared with 1.
  AssistantSwitch = 7;
  f.ToggleHelperWindow(false); // the own-character data arrived
  EXPECT_FALSE(f.SettingsNotLoaded);
  EXPECT_FALSE(f.Visible());
  f.ToggleHelperWindow(true);
  EXPECT_TRUE(f.Visible());
  f.ToggleHelperWindow(true);
  EXPECT_FALSE(f.Visible());
  // F12 reaches the game even while the window has the focus, so that it
  // hides the window again; the window stands inside the game window.
  EXPECT_TRUE(f.Window.LeavesKeyToGame(VK_F12));
  EXPECT_FALSE(f.Window.LeavesKeyToGame(VK_RETURN));
  EXPECT_TRUE(f.Window.withinGameWindow);
  // Without the switch the tick does nothing at all.
  AssistantSwitch = 0;
  f.Control("CheckBox8").checked = true;
  Hold(kTimed, 2);
  Frame();
  EXPECT_EQ(Count(Sent(), 0), 0);
  EXPECT_TRUE(Sent().empty());
}

// The file is written when the window closes and read by ToggleHelperWindow. The inner blocks end
// the use of one form before the next Make replaces it.
TEST_F(Assistant, SettingsRoundTripThroughTheCharactersFile) {
  Hold(kSecondLife, 1);
  {
    TForm3 &f = Make();
    f.ToggleHelperWindow(false);
    f.Window.Show();
    f.Window.Type("Edit1", "500", true);
    f.Window.Type("Edit4", "", true); // an empty threshold is saved as 0
    f.Window.Choose("ComboBox1", 1);
    f.Control("CheckBox2").checked = true;
    f.Window.Type("Edit10", "45", true);
    f.Window.Choose("ComboBox7", 1);
    f.Window.Close(); // the close box saves
  }
  const std::string file = root.Folder() + "mainpic/PlugIn_4321.ini";
  ASSERT_TRUE(FileExists(file));
  TIniFile ini(file);
  // The number of keys in the section is fixed, so a setting that is dropped or added shows up
  // here.
  EXPECT_EQ(ini.ReadSection("AutoUse").size(), 27u);
  // The default of -1 is a value none of these keys holds, which tells a missing key from one
  // saved as 0.
  EXPECT_EQ(ini.ReadInteger("AutoUse", "RunTime_Medicine", -1), 500);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Value_Life_Low", -1), 0);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Item_Life", -1), 1);
  EXPECT_EQ(ini.ReadInteger("AutoUse", "Check_Life", -1), 1);
  {
    TForm3 &f = Make();
    f.ToggleHelperWindow(false);
    EXPECT_EQ(f.Control("Edit1").text, "500");
    EXPECT_EQ(f.Control("Edit4").text, "0");
    EXPECT_EQ(f.Control("ComboBox1").itemIndex, 1);
    EXPECT_TRUE(f.Checked("CheckBox2"));
    EXPECT_EQ(f.Control("lbl1").caption, "数量:1");
    EXPECT_EQ(f.Control("Edit10").text, "45");
    EXPECT_EQ(f.Control("ComboBox7").itemIndex, 1);
    // Hiding with F12 does not save.
    f.Window.Type("Edit1", "900", true);
    // This form was never shown, so the first call opens the window and the second one hides it.
    // The 900 typed before must not reach the file.
    f.ToggleHelperWindow(true);
    f.ToggleHelperWindow(true);
  }
  EXPECT_EQ(TIniFile(file).ReadInteger("AutoUse", "RunTime_Medicine", -1), 500);
  // A check value other than 1 leaves the box unticked; a list position
  // outside the list chooses nothing, so the count is 0 and the box unticks.
  TIniFile edited(file);
  edited.WriteInteger("AutoUse", "Check_Rest", 2);
  edited.WriteInteger("AutoUse", "Item_Life", 9);
  TForm3 &f = Make();
  f.ToggleHelperWindow(false);
  EXPECT_FALSE(f.Checked("CheckBox1"));
  EXPECT_EQ(f.Control("ComboBox1").itemIndex, -1);
  EXPECT_FALSE(f.Checked("CheckBox2"));
  EXPECT_EQ(f.Control("lbl1").caption, "数量:0");
  EXPECT_EQ(f.Control("lbl1").color, 0xFF0000u);
}

// Everything but digits is dropped, so "a1-b2 x" becomes 12. The minus sign goes too, and a
// negative number cannot be entered this way.
TEST_F(Assistant, NumericEditsTakeDigitsOnly) {
  TForm3 &f = Make();
  f.Window.Show();
  for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit8", "Edit10", "Edit11", "edt1", "edt2", "Edit16"}) {
    // The edits sit on different pages, so the page that holds the control is brought to the front
    // before typing into it.
    f.Window.activePage = f.Control(edit).parent;
    f.Window.Type(edit, "a1-b2 x", true);
    EXPECT_EQ(f.Control(edit).text, "12") << edit;
  }
  EXPECT_EQ(f.GetEditInt("Edit16"), 12);
  // The last argument replaces the old text, here 12, instead of adding to it. An edit left empty
  // reads as 0.
  f.Window.Type("Edit16", "", true);
  EXPECT_EQ(f.GetEditInt("Edit16"), 0);
}

TEST_F(Assistant, InAFieldBattleALifeItemIsUsedEachDetectionUntilNoneIsLeft) {
  Hold(kLifeItem, 2);
  TForm3 &f = Make();
  f.ToggleHelperWindow(false);
  f.Control("CheckBox2").checked = true;
  f.Control("Edit4").text = "100";
  // One below the threshold of 100, so the item is due as soon as a battle is running.
  zu_Role->Qi = 99;
  Frame();
  EXPECT_EQ(Count(Sent(), 3), 0) << "no battle";
  StartFieldBattle();
  Frame(300);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Two are held and one was just requested, so the label shows 2 - 1 = 1 although the bag has not
  // changed yet.
  EXPECT_EQ(f.Control("lbl1").caption, "数量:1");
  Frame(100); // inside the 300 ms detection interval
  EXPECT_TRUE(Sent().empty());
  // 100 + 200 ms make exactly 300 since the last use, and that is enough: the interval includes
  // its end.
  Frame(200);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(f.Control("lbl1").caption, "数量:1") << "the bag still holds it until the server says";
  // Stands in for the server's update that takes the items away. The next detection finds none,
  // sends nothing, unticks the box and colours the label.
  zu_Role->Bags[3][0].ItemId = 0;
  zu_Role->Bags[3][1].ItemId = 0;
  Frame(300);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(f.Checked("CheckBox2"));
  EXPECT_EQ(f.Control("lbl1").color, 0xFF0000u);
  // A threshold equal to the value never fires.
  Hold(kLifeItem, 1);
  f.Control("CheckBox2").checked = true;
  f.Control("Edit4").text = "99";
  Frame(300);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Assistant, RestWaitsForEnoughSpiritAndDivineAndIsThrottled) {
  TForm3 &f = Make();
  f.ToggleHelperWindow(false);
  StartFieldBattle();
  f.Control("CheckBox1").checked = true;
  f.Control("Edit2").text = "50";
  f.Control("Edit3").text = "5000";
  // Sets the detection interval to 0, so that the short first frame already checks and only the
  // 500 ms limit on resting remains.
  f.Control("Edit1").text = "0";
  zu_Role->Qi = 40;
  zu_Role->QiMax = 1000;
  zu_Role->JingMax = zu_Role->ShenMax = 100;
  // A fifth of the maximum of 100 is 20: 19 refuses the rest and unticks the box, while 20 further
  // down is enough.
  zu_Role->Jing = 19;
  zu_Role->Shen = 100;
  Frame();
  EXPECT_FALSE(f.Checked("CheckBox1")) << "spirit below a fifth";
  EXPECT_TRUE(f.Control("Edit3").text.empty()) << "above the maximum life";
  f.Control("CheckBox1").checked = true;
  f.Control("Edit3").text = "900";
  zu_Role->Jing = 20;
  // 9 in the first step of the pending path is the rest order. The test puts 0 there before each
  // frame, so a 9 afterwards must come from a new order.
  RO_Fight->CurrentCommand.PendingPath[0] = 0;
  Frame(600);
  EXPECT_TRUE(f.Checked("CheckBox1"));
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 9);
  RO_Fight->CurrentCommand.PendingPath[0] = 0;
  Frame(100);
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 0) << "at most once in 500 ms";
  // 100 + 400 ms reach the 500 exactly, and the next rest is ordered.
  Frame(400);
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 9);
  // The sea-headquarters battle forbids it.
  RO_Fight->WarKind = 12;
  RO_Fight->JoinMode = 3;
  RO_Fight->BattleMap = 100;
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  // The battle fields stay the same for both checks below; only the scene changes, and 2807
  // forbids the rest while 2806 allows it.
  zu_SceneCtrl->SceneNo = 2807;
  EXPECT_FALSE(f.IsRestAllowed());
  zu_SceneCtrl->SceneNo = 2806;
  EXPECT_TRUE(f.IsRestAllowed());
  // TearDown of this fixture does not release the scene, and the scene number affects what later
  // tests may do.
  zu_SceneCtrl.reset();
}

TEST_F(Assistant, TimedItemsKeepTheirIntervalInAndOutOfBattle) {
  Hold(kTimed, 3);
  TForm3 &f = Make();
  f.ToggleHelperWindow(false);
  f.Control("CheckBox8").checked = true;
  // Edit10 counts in seconds, unlike Edit1, which counts in milliseconds: the first 1000 ms are
  // too short and the second frame completes the 2 seconds.
  f.Control("Edit10").text = "2";
  Frame(1000);
  EXPECT_TRUE(Sent().empty());
  Frame(1000);
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(f.Control("lbl6").caption, "数量:2");
  // An interval of 0 uses the item every frame while it is held.
  f.Control("Edit10").text = "0";
  Frame();
  Frame();
  EXPECT_EQ(Sent().size(), 2u);
  // The button uses the chosen timed item at once and leaves the box alone.
  f.Control("CheckBox8").checked = false;
  f.Window.Show();
  f.Window.Press("Button1");
  EXPECT_EQ(Sent().size(), 1u);
  // Still three in the bag less the one just requested. The earlier uses do not add up, because
  // the label is worked out from the bag each time.
  EXPECT_EQ(f.Control("lbl6").caption, "数量:2");
  EXPECT_FALSE(f.Checked("CheckBox8"));
}

// Tree positions count headers and places alike from 0, so position 4 is the second header and
// position 6 is "e". The same position goes into the request as the index.
TEST_F(Assistant, PlacesHangUnderTheirGroupsAndADoubleClickSendsTheMoveOnceIn3s) {
  WritePlaces(PlaceFile(8, {Place(1, "城"), Place(0, "a", 1, 1, 1), Place(0, "b", 1, 2, 2), Place(0, "c", 1, 3, 3),
                            Place(1, "野"), Place(0, "d", 1201, 30, 45), Place(0, "e", 1202, 31, 46),
                            Place(0, "f", 1203, 32, 47)}));
  TForm3 &f = Make();
  f.Window.Show();
  f.Window.activePage = "TabSheet2";
  const TConvControl &tree = f.Control("TreeView1");
  EXPECT_EQ(tree.lines, (std::vector<std::string>{"城", "a", "b", "c", "野", "d", "e", "f"}));
  EXPECT_EQ(tree.levels, (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1}));
  f.Window.DoubleClickNode("TreeView1", 4); // a group header
  EXPECT_TRUE(Sent().empty());
  f.Window.DoubleClickNode("TreeView1", 6);
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Expected bytes: three fixed ones, then the tag, the index 6, the scene in two bytes and x and
  // y in four bytes each, all with the low byte first.
  std::string want = "\xc1\x03\x02";
  PutU32LE(want, NetSettings.moveRequestTag);
  PutU32LE(want, 6);
  PutU16LE(want, 1202);
  PutU32LE(want, 31);
  PutU32LE(want, 46);
  EXPECT_EQ(sent[0], want);
  EXPECT_FALSE(tree.enabled);
  gNow += 1000;
  // Enabling the tree by hand gets the click past the disabled control, which shows that the move
  // has its own time limit. It is disabled again afterwards so that the tick is seen to enable it
  // after 1000 + 1000 + 1000 ms.
  f.Control("TreeView1").enabled = true; // even a click that reaches it
  f.Window.DoubleClickNode("TreeView1", 5);
  EXPECT_TRUE(Sent().empty());
  f.Control("TreeView1").enabled = false;
  Frame(1000);
  EXPECT_FALSE(tree.enabled);
  Frame(1000);
  EXPECT_TRUE(tree.enabled);
  f.Window.DoubleClickNode("TreeView1", 5);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Skips the three fixed bytes and the four of the tag. What follows is index 5 and scene 1201,
  // which is 0x04B1; the explicit length keeps the zero bytes in the string.
  EXPECT_EQ(sent[0].substr(7, 6), std::string("\x05\x00\x00\x00\xb1\x04", 6));
}

TEST_F(Assistant, ThePlaceFileCountIsCheckedAgainstItsSize) {
  struct Case {
    int32_t count;
    // A count larger than the data is cut to the whole records present (1000 becomes 2), a
    // negative one loads nothing, and a smaller one wins over the data (2 of 3).
    int records;
    std::size_t loaded;
  } cases[] = {{3, 3, 3}, {1000, 2, 2}, {-5, 2, 0}, {2, 3, 2}};
  for (const auto &c : cases) {
    std::vector<std::string> records;
    for (int k = 0; k < c.records; ++k)
      records.push_back(Place(k == 0 ? 1 : 0, "p"));
    TPlugIn_Common t;
    // The three extra bytes are less than a record and must not be counted as one.
    t.LoadFrom(PlaceFile(c.count, records) + "xyz");
    EXPECT_EQ(t.Count(), static_cast<int>(c.loaded)) << c.count;
  }
  // A file that begins with places shows them at the top level.
  WritePlaces(PlaceFile(3, {Place(0, "a", 5, 1, 1), Place(1, "g"), Place(0, "b", 5, 1, 1)}));
  TForm3 &f = Make();
  EXPECT_EQ(f.Control("TreeView1").levels, (std::vector<int>{0, 0, 1}));
  // A place that cannot be sent sends nothing.
  EXPECT_FALSE(SendMoveToPlace(1, 70000, 1, 1));
  EXPECT_FALSE(SendMoveToPlace(1, 5, -1, 1));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Assistant, CraftingFollowsTheIntervalTheListAndTheRankRule) {
  ComPosTable = std::make_unique<TDul_ComPos>();
  std::string recipes;
  // The first element names std::pair, and the other two braces take their type from it.
  for (auto [id, rank] : {std::pair{49009, 3}, {49010, 6}, {49011, 0}}) {
    std::string r(TComPosRecipeRec::kSize, '\0');
    // The recipe id is stored low byte first, so 49009 (0xBF71) is written as 71 BF; byte 50 holds
    // the rank.
    r[0] = static_cast<char>(id & 0xFF);
    r[1] = static_cast<char>(id >> 8);
    r[50] = static_cast<char>(rank);
    recipes += r;
  }
  ComPosTable->LoadFromBytes(recipes);
  TForm3 &f = Make();
  f.ToggleHelperWindow(false);
  f.Window.Show();
  f.Window.activePage = "TabSheet3";
  f.Control("chk1").checked = true;
  f.Window.Type("edt1", "1000", true);
  Frame(1000);
  EXPECT_TRUE(Sent().empty()) << "49053 is listed only";
  struct Case {
    int entry;
    bool sent;
  } cases[] = {{11, false}, {12, true}, {13, true}};
  for (const auto &c : cases) {
    f.Window.Choose("cbb1", c.entry);
    // Choosing another entry unticks the box, so it has to be ticked again for every case.
    f.Control("chk1").checked = true;
    Frame(1000);
    const auto sent = Sent();
    EXPECT_EQ(sent.size(), c.sent ? 1u : 0u) << c.entry;
    if (!c.sent) {
      // The refused recipe leaves a system message instead of a request.
      EXPECT_EQ(LastSystem(), "组织位阶不够");
    } else if (!sent.empty()) {
      EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 27);
    }
  }
  // Below 1000 ms nothing is crafted.
  f.Window.Type("edt1", "999", true);
  Frame(1000);
  Frame(1000);
  EXPECT_TRUE(Sent().empty());
  // The notices count while a recipe was crafted; another choice resets.
  f.CountSuccess();
  f.CountFailure();
  f.CountFailure();
  EXPECT_EQ(f.Control("lbl10").caption, "成功：1");
  EXPECT_EQ(f.Control("lbl11").caption, "失败：2");
  f.Window.Choose("cbb1", 20);
  EXPECT_EQ(f.Control("lbl10").caption, "成功：0");
  EXPECT_EQ(f.Control("lbl11").caption, "失败：0");
  EXPECT_FALSE(f.Checked("chk1"));
  EXPECT_TRUE(f.HasCraftRecipe());
}

TEST_F(Assistant, DonationsUseWhatIsHeldAndMoneyGoesAsRequest73) {
  Hold(kWood, 3);
  TForm3 &f = Make();
  f.Window.Show();
  f.Window.activePage = "TabSheet3";
  f.Window.Type("Edit16", "5", true);
  f.Window.Press("btn1");
  // Five are asked for but three are held, and each held item goes as a request of its own.
  EXPECT_EQ(Sent().size(), 3u);
  EXPECT_EQ(f.Control("lbl12").caption, "数量:0");
  EXPECT_EQ(f.Control("lbl12").color, 0xFF0000u);
  f.Window.Type("edt2", "1234", true);
  f.Window.Press("btn2"); // no organisation manager: nothing
  EXPECT_TRUE(Sent().empty());
  // The money buttons need the organisation manager to exist, so the same press that did nothing
  // before now sends.
  zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  f.Window.Press("btn2");
  f.Window.Press("btn3");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  // 0x49 is request 73 and 1234 is 0x04D2, written low byte first in four bytes. The second byte
  // tells the two buttons apart: 2 for btn2, 1 for btn3.
  EXPECT_EQ(sent[0], std::string("\x49\x02\xd2\x04\x00\x00", 6));
  EXPECT_EQ(sent[1], std::string("\x49\x01\xd2\x04\x00\x00", 6));
  zu_OrgManager.reset();
}

// Each key-down rewrites the edit's text from the key and the held modifiers, and the key-up ends
// the entry. A combination taken by one edit is removed from the edit that had it.
TEST_F(Assistant, HotkeyEditsWriteCombinationsAndKeepThemUnique) {
  TForm3 &f = Make();
  // Bits of the key state; they are combined when several modifiers are held.
  constexpr uint8_t shift = 1, alt = 2, ctrl = 4;
  const auto press = [&](const char *edit, uint16_t key, uint8_t state) { f.Control(edit).onKeyDown(key, state); };
  const auto release = [&](const char *edit) { f.Control(edit).onKeyUp(0, 0); };
  press("Edit17", 18, alt);
  press("Edit17", 'Q', alt);
  release("Edit17");
  EXPECT_EQ(f.Control("Edit17").text, "Alt + Q");
  press("Edit21", 'Q', alt);
  release("Edit21");
  EXPECT_EQ(f.Control("Edit21").text, "Alt + Q");
  EXPECT_EQ(f.Control("Edit17").text, "") << "one key, one slot";
  // This combination is refused, and the edit keeps what it had before.
  press("Edit21", 0x73, ctrl); // Ctrl+F4
  EXPECT_EQ(f.Control("Edit21").text, "Alt + Q");
  release("Edit21");
  press("Edit28", 0x7B, alt);
  EXPECT_EQ(f.Control("Edit28").text, "Alt + F12");
  release("Edit28");
  press("Edit18", 16, shift);
  press("Edit18", 18, shift | alt);
  EXPECT_EQ(f.Control("Edit18").text, "Shift + Alt");
  release("Edit18");
  // A letter with Shift alone is not accepted, so the edit ends up empty, while Shift with Alt was
  // shown as a beginning.
  press("Edit18", 16, shift);
  press("Edit18", 'A', shift);
  EXPECT_EQ(f.Control("Edit18").text, "");
}

TEST_F(Assistant, BattleHotkeysFireOnlyInBattle) {
  TForm3 &f = Make();
  // HandleHotkey goes by the text in the edits, so the test can write the combinations straight
  // into them. The state passed with the key uses 4 for Ctrl and 2 for Alt.
  f.Control("Edit27").text = "Ctrl + R"; // rest
  f.Control("Edit31").text = "Alt + D";  // hidden weapon
  EXPECT_FALSE(f.HandleHotkey('R', 4)) << "no battle";
  StartFieldBattle();
  EXPECT_TRUE(f.HandleHotkey('R', 4));
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 9);
  EXPECT_FALSE(f.HandleHotkey('R', 2)) << "another modifier";
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 2807;
  EXPECT_FALSE(f.HandleHotkey('R', 4)) << "the rest slot ends the scan there";
  f.Control("Edit27").text.clear();
  EXPECT_FALSE(f.HandleHotkey('D', 2)) << "the hidden-weapon slot is skipped there";
  // Away from scene 2807 the same key works again and replaces the pending 9 with 4, the
  // hidden-weapon order.
  zu_SceneCtrl->SceneNo = 1;
  EXPECT_TRUE(f.HandleHotkey('D', 2));
  EXPECT_EQ(RO_Fight->CurrentCommand.PendingPath[0], 4);
  zu_SceneCtrl.reset();
}

} // namespace
