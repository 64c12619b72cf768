#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "base/datetime.h"
#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "net/requests/zu_msgsender.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "res/zu_file.h"
#include "routing_fixture.h"
#include "shell/input/input_routing.h"
#include "shell/startup/tform1.h"
#include "world/people/zu_horse.h"
#include "world/people/zu_man.h"

using namespace zu;
using namespace zu::test;

namespace {

using KeyRouting = RoutingTest;

TEST_F(KeyRouting, PrintableKeysFocusTheChatLineUnlessSomethingElseTypes) {
  struct Case {
    const char *what;
    std::function<void()> arrange;
    TShiftState shift;
    bool chatFocused;
  };
  const Case cases[] = {
      {"no focus", [] {}, 0, true},
      {"a button has the focus", [&] { mh().SetFocus(button); }, 0, true},
      {"Ctrl held", [] {}, ssCtrl, false},
      {"another entry types", [&] { mh().SetFocus(field); }, 0, false},
      {"control bar hidden", [] { zu_ControlForm->Visible = false; }, 0, false},
      {"ship building scene", [] { zu_SceneCtrl->Kind = 5; }, 0, false},
  };
  for (const Case &c : cases) {
    mh().SetFocus(nullptr);
    zu_ControlForm->Visible = true;
    zu_SceneCtrl->Kind = 0;
    c.arrange();
    Key('A', c.shift);
    EXPECT_EQ(mh().Focus == chat, c.chatFocused) << c.what;
  }
  // The typed character then lands in the chat line.
  zu_SceneCtrl->Kind = 0;
  mh().SetFocus(nullptr);
  Key('A');
  mh().KeyPress('a');
  EXPECT_EQ(chat->Text, "a");
}

TEST_F(KeyRouting, EscTogglesTheHudInTheWorldAndStopsEverywhere) {
  struct Case {
    uint8_t stage;
    int32_t toggles;
  };
  for (const Case &c : {Case{stWorld, 1}, Case{stLogin, 0}}) {
    zu_StageCtrl->currentStage = c.stage;
    zu_ControlForm->CompactVitals = 0;
    mh().SetFocus(field);
    field->SetText("abc");
    Key(VK_ESCAPE);
    EXPECT_EQ(zu_ControlForm->CompactVitals, c.toggles);
    EXPECT_EQ(field->Text, "abc"); // Esc never reaches the focused entry
  }
}

// A game that takes the screen folds the bar off its lower rows. Esc in the
// game slides the side buttons (hidden while it runs) and turns the layout
// the game gives back, not the bar: the bar stays folded over the game, and
// at the game's end it comes back folded as the side buttons do, so that
// Esc turns the two together from then on.
TEST_F(KeyRouting, EscInAScreenGameTurnsTheLayoutTheGameGivesBack) {
  zu_StageCtrl->currentStage = stWorld;
  Tzu_ControlForm &bar = *zu_ControlForm;
  bar.CompactVitals = 0;
  bar.RowsHidden = 0;
  bar.ChatViewState = 0;
  bar.FoldForScreenGame();
  ASSERT_EQ(bar.CompactVitals, 1);
  ASSERT_EQ(bar.RowsHidden, 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(bar.CompactVitals, 1) << "the bar unfolded over the game";
  EXPECT_EQ(bar.RowsHidden, 1) << "the bar unfolded over the game";
  EXPECT_EQ(bar.OwnLayout(), (std::array<uint8_t, 3>{1, 1, 1}));
  bar.UnfoldAfterScreenGame();
  EXPECT_EQ(bar.CompactVitals, 1);
  EXPECT_EQ(bar.RowsHidden, 1);
  EXPECT_EQ(bar.ChatViewState, 1);
  // Back in the world, Esc unfolds it with the side buttons.
  Key(VK_ESCAPE);
  EXPECT_EQ(bar.CompactVitals, 0);
  EXPECT_EQ(bar.RowsHidden, 0);
  EXPECT_EQ(bar.ChatViewState, 0);
}

// F12 hands the world's helper key to the game (test settings and the
// assistant window); elsewhere it only stops.
TEST_F(KeyRouting, F12InTheWorldCallsTheHelperKey) {
  int32_t calls = 0;
  const auto saved = GuiHooks().helperWindowKey;
  GuiHooks().helperWindowKey = [&calls] { ++calls; };
  Key(VK_F12);
  EXPECT_EQ(calls, 1);
  zu_StageCtrl->currentStage = stLogin;
  Key(VK_F12);
  EXPECT_EQ(calls, 1);
  GuiHooks().helperWindowKey = saved;
}

TEST_F(KeyRouting, AltCombinations) {
  // Alt+F4 marks the stage controller and then also acts as F4.
  Key(VK_F4, ssAlt);
  EXPECT_TRUE(zu_StageCtrl->altF4Mark);
  ASSERT_EQ(tags[3]->events.size(), 1u);
  EXPECT_EQ(tags[3]->events[0], "L(0,0)");
  // Alt+Space cycles the message window's display 1, 2, 3, 1; compact in 2.
  const uint8_t modes[] = {2, 3, 1, 2};
  for (uint8_t m : modes) {
    Key(VK_SPACE, ssAlt);
    EXPECT_EQ(note.Mode, m);
    EXPECT_EQ(note.BackgroundMode, m == 2);
  }
  EXPECT_EQ(mh().Focus, nullptr); // stopped before the chat line
  // Alt+1..8 use the shortcut slots at the mouse position.
  mh().MouseMove(0, 33, 44);
  Key('3', ssAlt);
  ASSERT_EQ(slots[2]->events.size(), 1u);
  EXPECT_EQ(slots[2]->events[0], "R(33,44)");
  // Alt+J without internal energy refuses; with it the next walk click leaps.
  Key('J', ssAlt);
  EXPECT_EQ(note.SystemQueue.back().text, "内力不足");
  zu_Role->Neili = 5;
  Tzu_Man &own = *zu_ManManager->GetMan(0);
  own.Horse = std::make_unique<Tzu_Horse>(&own); // nobody leaps with a horse
  Key('J', ssAlt);
  EXPECT_EQ(zu_ManManager->LeapMode, 0);
  own.Horse.reset();
  Key('J', ssAlt);
  EXPECT_EQ(zu_ManManager->LeapMode, 1);
  EXPECT_EQ(mh().Focus, chat);
}

TEST_F(KeyRouting, FunctionKeysPressTagButtonsOnlyWhenFree) {
  tags[0]->CommandId = 1010; // always pressed
  tags[1]->CommandId = 7;
  mh().SetModal(true, win);
  Key(VK_F1);
  Key(VK_F2);
  EXPECT_EQ(tags[0]->events.size(), 1u);
  EXPECT_EQ(tags[1]->events.size(), 0u);
  mh().SetModal(false, win);
  zu_Cursor->SetCommandMode(true);
  Key(VK_F2);
  EXPECT_EQ(tags[1]->events.size(), 0u);
  zu_Cursor->SetCommandMode(false);
  Key(VK_F2);
  EXPECT_EQ(tags[1]->events.size(), 1u);
}

TEST_F(KeyRouting, ArrowsScrollTheViewOnlyWithTheSettingOn) {
  struct Case {
    uint8_t setting;
    int32_t busy;
    uint16_t key;
    uint8_t direction;
  };
  const Case cases[] = {
      {1, 0, VK_UP, 3},    {1, 0, VK_DOWN, 1}, {1, 0, VK_LEFT, 4},
      {1, 0, VK_RIGHT, 2}, {0, 0, VK_UP, 0},   {1, 120, VK_UP, 9}, // busy: untouched
      {1, 500, VK_UP, 3},                                          // only 1..499 blocks
  };
  for (const Case &c : cases) {
    zu_GameSet->arrowKeysScroll = c.setting;
    zu_Role->busy = c.busy;
    zu_MapCtrl->KeyScrollDirection = 9;
    Key(c.key);
    EXPECT_EQ(zu_MapCtrl->KeyScrollDirection, c.direction) << c.key << " " << int{c.setting} << " " << c.busy;
    EXPECT_EQ(mh().Focus, nullptr);
  }
  KeyUp(VK_UP);
  EXPECT_EQ(zu_MapCtrl->KeyScrollDirection, 0);
}

TEST_F(KeyRouting, FocusedEntryTakesEditingKeysBeforeArrowsAndDelete) {
  mh().SetFocus(field);
  field->SetText("ab");
  zu_GameSet->arrowKeysScroll = 1;
  Key(VK_LEFT);
  EXPECT_EQ(field->CaretPos, 1);
  EXPECT_EQ(zu_MapCtrl->KeyScrollDirection, 0);
  Key(VK_DELETE);
  EXPECT_EQ(field->Text, "a");
  mh().SetFocus(nullptr);
  note.AddChatLine("hello", 1, -1, 0);
  Key(VK_DELETE);
  EXPECT_EQ(note.LineCount, 0);
  EXPECT_EQ(note.SystemQueue.back().text, "荧幕对话清除");
}

TEST_F(KeyRouting, ModalWindowKeepsKeysToItself) {
  mh().SetFocus(button);
  mh().SetModal(true, win);
  Key('A');
  EXPECT_EQ(button->events.back(), "K65");
  // A focus outside the modal window gets nothing.
  mh().SetFocus(tags[0]);
  Key('B');
  EXPECT_TRUE(tags[0]->events.empty());
  // In a command mode (kind other than 3) the chat line takes the key.
  zu_Cursor->SetCommandMode(true);
  chat->SetText("xy");
  Key(VK_BACK);
  EXPECT_EQ(mh().Focus, chat);
  EXPECT_EQ(chat->Text, "x");
  zu_Cursor->CommandKind = 3;
  mh().SetFocus(tags[0]);
  Key(VK_BACK);
  EXPECT_EQ(chat->Text, "x");
}

TEST_F(KeyRouting, CtrlShowsShapeTwoWhileHeld) {
  zu_Cursor->SetShape(10);
  Key(VK_CONTROL, ssCtrl);
  EXPECT_EQ(zu_Cursor->Shape, 2);
  KeyUp(VK_CONTROL);
  EXPECT_EQ(zu_Cursor->Shape, 10);
  EXPECT_EQ(zu_ControlForm->ctrlHeld, 0);
}

TEST_F(KeyRouting, TransferAndMapWindowSwallowKeys) {
  zu_StageCtrl->transferInProgress = true;
  Key('A');
  EXPECT_EQ(mh().Focus, nullptr);
  zu_StageCtrl->transferInProgress = false;
  // Ctrl+M opens the world map (refused on farm maps) and reports it through
  // the request builder; the next key only closes it.
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_SceneCtrl->SceneNo = 9512;
  Key('M', ssCtrl);
  EXPECT_EQ(note.SystemQueue.back().text, "农场内无法使用地图");
  EXPECT_EQ(mh().WorldMapOpen, 0);
  zu_SceneCtrl->SceneNo = 1001;
  Key('M', ssCtrl);
  EXPECT_EQ(mh().WorldMapOpen, 1);
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0], "z");
  Key('A');
  EXPECT_EQ(mh().WorldMapOpen, 0);
  EXPECT_EQ(mh().Focus, nullptr);
  zu_MsgSender.reset();
}

TEST_F(KeyRouting, AltZRepeatsTheLastGameMasterCommand) {
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = ListedGmIds[0];
  auto i32 = [](int32_t v) {
    std::string s;
    PutU32LE(s, static_cast<uint32_t>(v));
    return s;
  };
  struct Case {
    uint8_t code;
    std::string expected; // empty: nothing queued
    const char *name;
  };
  const Case cases[] = {
      {1, "s" + i32(1234) + "\x01", "禁言"},
      {5, "s" + i32(1234) + "\x05\x39\x30\x01", "锁帐号"},
      {8, "s" + i32(1234) + "\x08" + "new", "帮玩家改名字"},
      {9, "s" + i32(8) + "\x09", "查询玩家被锁状况"},
      {12, "s" + i32(1234) + "\x0C\x39\x30\x07", "要物品"},
      {14, "s" + i32(0) + "\x0E" + "new", "查玩家ID"},
      {16, "s" + i32(15) + "\x10", "查玩家被关状况"},
      {21, "s" + i32(1234) + "\x14", "查询实战经验"},
      {0, "", nullptr},
      {22, "", nullptr},
  };
  for (const Case &c : cases) {
    zu_Commute->ClearQueues();
    note.SystemQueue.clear();
    mh().GmCode = c.code;
    mh().GmValue = 1234;
    mh().GmValue16 = 12345;
    mh().GmByte = 7;
    mh().GmText = "new";
    Key('Z', ssAlt);
    if (c.expected.empty()) {
      EXPECT_TRUE(Queued().empty()) << int{c.code};
      EXPECT_TRUE(note.SystemQueue.empty());
      continue;
    }
    ASSERT_EQ(Queued().size(), 1u) << int{c.code};
    EXPECT_EQ(Queued()[0], c.expected) << int{c.code};
    ASSERT_EQ(note.SystemQueue.size(), 1u);
    EXPECT_EQ(note.SystemQueue[0].text, std::string("使用了GM 特异功能 ") + c.name);
    EXPECT_EQ(note.SystemQueue[0].Colour(), 2);
  }
  // Without the rights nothing is sent.
  zu_StageCtrl->ownRoleId = 5;
  mh().GmCode = 1;
  zu_Commute->ClearQueues();
  Key('Z', ssAlt);
  EXPECT_TRUE(Queued().empty());
  GameMasterFlag = false;
}

TEST_F(KeyRouting, AltZRepeatsTheWatchedBattleAsABattleStart) {
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = ListedGmIds[0];
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  RO = std::make_unique<TRO>();
  mh().GmCode = 17;
  mh().GmValue = 4321;
  Key('Z', ssAlt);
  ASSERT_EQ(Queued().size(), 1u);
  const std::string r = Queued()[0];
  EXPECT_EQ(static_cast<uint8_t>(r[0]), 48);
  // A player's id as target: not an NPC, so it is sent as it is.
  ASSERT_GE(r.size(), 5u);
  EXPECT_EQ(GetU32LE(reinterpret_cast<const uint8_t *>(r.data()) + 1), 4321u);
  EXPECT_EQ(RO->BattleRequest.Option5, 6);
  EXPECT_EQ(RO->BattleRequest.TargetSide, 2);
  ASSERT_FALSE(note.SystemQueue.empty());
  EXPECT_EQ(note.SystemQueue.back().text, "使用了GM 特异功能 观战");
  RO.reset();
  zu_MsgSender.reset();
  GameMasterFlag = false;
}

// Command 19 sends nothing: it says so and toggles the display switch that
// an administrator's own role id allows, once per repeat.
TEST_F(KeyRouting, AltZRepeatsTheGroundTransparencyAsTheDisplaySwitch) {
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = ListedGmIds[0];
  zu_ManManager->OwnMan->RoleId = 120;
  CharacterDisplaySwitch = 0;
  mh().GmCode = 19;
  Key('Z', ssAlt);
  EXPECT_TRUE(Queued().empty());
  ASSERT_EQ(note.SystemQueue.size(), 1u);
  EXPECT_EQ(note.SystemQueue[0].text, "使用了GM 特异功能 地表透明");
  EXPECT_EQ(CharacterDisplaySwitch, 1);
  Key('Z', ssAlt);
  EXPECT_EQ(CharacterDisplaySwitch, 0);
  // An own id outside the administrators' range toggles nothing.
  zu_ManManager->OwnMan->RoleId = 5000;
  Key('Z', ssAlt);
  EXPECT_EQ(CharacterDisplaySwitch, 0);
  GameMasterFlag = false;
}

TEST_F(KeyRouting, AltPSavesTheSurfaceAsTheNextNumberedMarkedBitmap) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lanyu_shot_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string oldRoot = DataRoot;
  DataRoot = dir.string() + "/";
  TDirectDrawSurface surface(800, 600);
  surface.Fill(0xFFFF);
  surface.SetPixel(0, 599, 0x0000); // bottom-left: the first pixel of the file
  surface.SetPixel(1, 599, 0xF800);
  SetGuiTarget(&surface);
  Key('P', ssAlt);
  Key('P', ssAlt);
  SetGuiTarget(nullptr);
  DataRoot = oldRoot;
  std::string bmp;
  ASSERT_TRUE(ReadWholeFile((dir / "bmp10001.bmp").string(), bmp));
  EXPECT_TRUE(FileExists((dir / "bmp10002.bmp").string()));
  ASSERT_EQ(bmp.size(), 54u + 800u * 600u * 3u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(GetU16LE(bmp.data() + 28), 24);
  auto byte = [&](std::size_t i) { return static_cast<uint8_t>(bmp[54 + i]); };
  // Pixel 0 (pattern A: blue odd, green even, red odd) from black; pixel 1
  // (pattern B: blue even, green odd, red even) from pure red.
  EXPECT_EQ(byte(0), 1);
  EXPECT_EQ(byte(1), 0);
  EXPECT_EQ(byte(2), 1);
  EXPECT_EQ(byte(3), 0);
  EXPECT_EQ(byte(4), 1);
  EXPECT_EQ(byte(5), 254);
  fs::remove_all(dir);
}

TEST_F(KeyRouting, ScreenshotOnTheSecondServerIsLabelledWithItsName) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lanyu_shot2_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string oldRoot = DataRoot;
  DataRoot = dir.string() + "/";
  TDirectDrawSurface surface(800, 600);
  SetGuiTarget(&surface);
  zu_StageCtrl->gatewayAddress = "10.1.2.3";
  auto labelAt16 = [&] {
    for (const auto &t : canvas.texts)
      if (t.x == 0 && t.y == 16)
        return t.text;
    return std::string("(none)");
  };
  canvas.texts.clear();
  Key('P', ssAlt);
  EXPECT_EQ(labelAt16(), "10.1.2.3");
  zu_Commute->useSecondSocket = true;
  canvas.texts.clear();
  Key('P', ssAlt);
  EXPECT_EQ(labelAt16(), "WCG_PKServer");
  SetGuiTarget(nullptr);
  DataRoot = oldRoot;
  fs::remove_all(dir);
}

// A listed game master in a battle of kind 6 records into the battle's own
// folder (date, server, battle); any other battle kind keeps the root.
TEST_F(KeyRouting, AListedGameMasterRecordsABattleOfKindSixInItsOwnFolder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("lanyu_shot3_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string oldRoot = DataRoot;
  DataRoot = dir.string() + "/";
  TDirectDrawSurface surface(800, 600);
  SetGuiTarget(&surface);
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = ListedGmIds[0];
  zu_Commute->useSecondSocket = true;
  RO = std::make_unique<TRO>();
  RO->MusicOff = 1;
  RO->EnterBattle();
  RO->BattleId = 77;
  RO->WarKind = 5;
  Key('P', ssAlt);
  EXPECT_TRUE(FileExists((dir / "bmp10001.bmp").string()));
  RO->WarKind = 6;
  Key('P', ssAlt);
  Key('P', ssAlt);
  const DateParts today = DecodeDate(Now());
  const std::string folder = ScreenshotFolderName(today.month, today.day, "WCG_PKServer", 77);
  EXPECT_TRUE(FileExists((dir / folder / (folder + "_10001.bmp")).string())) << folder;
  EXPECT_TRUE(FileExists((dir / folder / (folder + "_10002.bmp")).string()));
  EXPECT_FALSE(FileExists((dir / "bmp10002.bmp").string()));
  RO_Fight.reset();
  RO.reset();
  GameMasterFlag = false;
  SetGuiTarget(nullptr);
  DataRoot = oldRoot;
  fs::remove_all(dir);
}

TEST_F(KeyRouting, F9TogglesTheBattleTestSwitchForOtherGameMasters) {
  Form1 = std::make_unique<TForm1>();
  struct Case {
    bool gm;
    int32_t roleId;
    uint8_t after;
  };
  // A listed game master opens the game-master window instead; a player
  // without the flag changes nothing.
  for (const Case &c : {Case{true, 5, 1}, Case{true, ListedGmIds[0], 0}, Case{false, 5, 0}}) {
    GameMasterFlag = c.gm;
    zu_StageCtrl->ownRoleId = c.roleId;
    Form1->battleTestSwitch = 0;
    Key(VK_F9);
    EXPECT_EQ(Form1->battleTestSwitch, c.after) << c.gm << " " << c.roleId;
  }
  GameMasterFlag = true;
  zu_StageCtrl->ownRoleId = 5;
  Key(VK_F9);
  Key(VK_F9);
  EXPECT_EQ(Form1->battleTestSwitch, 0);
  GameMasterFlag = false;
  Form1.reset();
}

TEST(ScreenshotFolder, ServerNameCannotLeaveTheClientFolder) {
  struct Case {
    std::string server, folder;
  };
  const Case cases[] = {
      {"WCG_PKServer", "3-9-WCG_PKServer-77"}, {"..\\..\\windows", "3-9-______windows-77"},
      {"a/b:c*?", "3-9-a_b_c__-77"},           {"蓝宇一区", "3-9-蓝宇一区-77"},
      {".hidden", "3-9-_hidden-77"},           {std::string("x\0y", 3), "3-9-x_y-77"},
  };
  for (const Case &c : cases) {
    const std::string folder = ScreenshotFolderName(3, 9, c.server, 77);
    EXPECT_EQ(folder, c.folder);
    EXPECT_TRUE(IsSafeRelativeName(folder));
    EXPECT_EQ(folder.find('/'), std::string::npos);
  }
}

} // namespace
