// The edge buttons and the system menu, the game settings window with its
// request 36, the background-music picker, the repair box, the greeting card
// and the storage bag window.
#include <gtest/gtest.h>

#include "battle/tro.h"
#include "data/settings/other_dat.h"
#include "data/zu_sound.h"
#include "features/trade/tdul_zoneworkform.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "hud/system/tzu_settingsform.h"
#include "hud/system/tzu_sysform.h"
#include "hud/system/zu_formkit.h"
#include "hud/tvex_repairbox.h"
#include "hud_fixture.h"
#include "items/windows/trav_superpili.h"
#include "res/zu_file.h"
#include "support/res_builders.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

// Drives the system windows through their own methods and checks the three things they leave
// behind: queued requests, system lines and changed settings. The fixture puts the stage in the
// world state and offers helpers for the system menu, an in-memory music player and bag entries;
// the repair box and storage bag fixtures build on it with their own item records. Nearly all
// state is global, so a test clears the request queue or the system lines before it checks for
// silence, and TearDown frees the windows before the base fixture goes. Delayed work, such as a
// menu action or an animation step, runs only when the test moves the clock and then paints or
// steps.
class SystemWindows : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_StageCtrl->currentStage = stWorld;
    // Confirming the settings window can change this global, so TearDown puts it back for the next
    // test.
    savedFullScreen_ = FullScreenFlag;
  }
  void TearDown() override {
    FreeSettingsWindows();
    FreeItemUseWindows();
    FreeStorageBag();
    // The manager was given the raw pointer, so the menu must leave the register before the reset
    // frees it.
    if (zu_SysForm)
      mh().UnregisterForm(zu_SysForm.get());
    zu_SysForm.reset();
    FreeSysButtons();
    soundForm.reset();
    FullScreenFlag = savedFullScreen_;
    HudTest::TearDown();
  }

  Tzu_SysForm &MakeSysForm() {
    zu_SysForm = std::make_unique<Tzu_SysForm>();
    mh().RegisterForm(zu_SysForm.get());
    mh().SetFormVisible(zu_SysForm.get(), true);
    return *zu_SysForm;
  }

  static void StartMusicPlayer() {
    // Each piece holds the same wave bytes; the tests tell them apart by name alone.
    const std::string wav = BuildWave(std::string(100, '\0'));
    std::vector<MrgEntry> entries;
    for (const char *n : {"SCENE1", "SEA", "BAK001", "SCENE2", "FIGHT3", "FIGHT"})
      entries.push_back({n, wav});
    std::vector<std::unique_ptr<Tzu_MrgFile>> packages;
    packages.push_back(Tzu_MrgFile::FromBytes(BuildMrgPackage(entries)));
    soundForm = std::make_unique<TsoundForm>(std::move(packages), true);
    soundForm->ToggleMusic();
  }

  // A bag-1 entry of the own character.
  static void GiveItem(int32_t bag, int32_t index, uint16_t id, uint16_t value, uint8_t extra) {
    zu_Role->SetBagEntry(bag, id, value, extra, index);
    zu_Role->Bags[bag][index].State = 0; // settled, as the server's bag message leaves it
    // The count reaches one past the highest filled place: index 5 in an empty bag gives 6.
    // Filling a lower place later must not shrink it, hence the max.
    zu_Role->UsedCount[bag] = std::max(zu_Role->UsedCount[bag], index + 1);
  }

  bool savedFullScreen_ = false;
};

// ---- the system menu ----

// A window taken away for good leaves the modal place and the register at
// once, hidden, and is freed with the next pass of the queues; another
// window's modal place is left alone, and no window is nothing to do.
TEST_F(SystemWindows, AWindowClosedForGoodIsFreedAtTheNextPass) {
  // The destructor reports through a pointer to the test's own flag, so the moment of freeing can
  // be seen without touching the freed window.
  struct Watched : Tzu_Form {
    bool *gone = nullptr;
    ~Watched() override { *gone = true; }
  };
  for (const bool modal : {true, false}) {
    SCOPED_TRACE(modal);
    bool gone = false;
    auto *w = new Watched;
    w->gone = &gone;
    mh().RegisterForm(w);
    mh().SetFormVisible(w, true);
    Tzu_Form other;
    mh().RegisterForm(&other);
    mh().SetModal(true, modal ? static_cast<Tzu_GrBasic *>(w) : &other);
    formkit::CloseAndQueueFree(w);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(mh().IsRegistered(w));
    // Reading w is still allowed here, because the object lives until ProcessQueues below.
    EXPECT_FALSE(w->Visible);
    EXPECT_EQ(mh().ModalForm, modal ? nullptr : &other);
    mh().ProcessQueues();
    EXPECT_TRUE(gone);
    // The other window stands on the stack, so it must leave the manager before this round ends.
    mh().SetModal(false, &other);
    mh().UnregisterForm(&other);
  }
  formkit::CloseAndQueueFree(nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
}

// The kit's buttons stand at their bounds with their picture and take
// clicks; the shown kind is visible at once, the plain kind waits for its
// window to show it.
TEST_F(SystemWindows, TheKitsButtonsStandAtTheirBoundsShownOrNot) {
  Tzu_Form owner;
  Tzu_Button *plain = formkit::MakeButton<Tzu_Button>(&owner, 10, 20, 48, 20, "cls002");
  // One call passes a literal and the other a std::string, so both forms of the picture name are
  // covered.
  Tzu_Button *shown = formkit::MakeShownButton<Tzu_Button>(&owner, 10, 20, 48, 20, std::string("cls002"));
  for (Tzu_Button *b : {plain, shown}) {
    SCOPED_TRACE(b == shown ? "shown" : "plain");
    // TRect serves only to compare four numbers at once; its last two places carry width and
    // height here, not right and bottom.
    EXPECT_EQ((TRect{b->Left, b->Top, b->Width, b->Height}), (TRect{10, 20, 48, 20}));
    EXPECT_EQ(b->Picture, GuiCanvas().PictureIndex("cls002"));
    EXPECT_EQ(b->Visible, b == shown);
    EXPECT_TRUE(b->Enabled);
  }
}

// A window held in a global is made and registered at its first opening
// only; later openings find the same window.
TEST_F(SystemWindows, AWindowIsMadeAndRegisteredAtItsFirstOpeningOnly) {
  // Static, because a local class cannot reach the automatic variables of the function around it.
  // For the same reason it is set to 0 again below, in case the test runs more than once in a
  // process.
  static int made = 0;
  struct Counted : Tzu_Form {
    Counted() { ++made; }
  };
  made = 0;
  Counted *global = nullptr;
  Counted &first = formkit::EnsureWindow(global);
  EXPECT_EQ(global, &first);
  EXPECT_TRUE(mh().IsRegistered(global));
  EXPECT_EQ(&formkit::EnsureWindow(global), &first);
  EXPECT_EQ(made, 1);
  // The kit's freeing has its own test, so the window is taken down by hand: out of the register
  // first, then deleted.
  mh().UnregisterForm(global);
  delete global;
}

// A window held in a global is freed at once: out of the register and the
// global, its destructor run; an empty global is nothing to do.
TEST_F(SystemWindows, AWindowFreedAtOnceLeavesTheRegisterAndItsGlobal) {
  static int freed = 0;
  struct Counted : Tzu_Form {
    ~Counted() override { ++freed; }
  };
  freed = 0;
  Counted *global = nullptr;
  formkit::EnsureWindow(global);
  // Keeps the address, since freeing sets the global to null and the register is still asked about
  // this window afterwards.
  Counted *w = global;
  formkit::FreeGlobalsNow(global);
  EXPECT_EQ(global, nullptr);
  EXPECT_FALSE(mh().IsRegistered(w));
  EXPECT_EQ(freed, 1);
  formkit::FreeGlobalsNow(global);
  EXPECT_EQ(freed, 1);
}

// A modal window waiting to be shown and freed at once leaves nothing
// behind in the manager: the next pass of the queues does not reach it.
TEST_F(SystemWindows, AWindowFreedNowLeavesNoTraceInTheManager) {
  static int freed = 0;
  struct Counted : Tzu_Form {
    ~Counted() override { ++freed; }
  };
  freed = 0;
  auto *w = new Counted();
  mh().RegisterForm(w);
  mh().SetModal(true, w);
  // The manager now knows the window in three places: the register, the modal place and the show
  // queue. FreeNow has to clear each of them.
  mh().QueueShow(w);
  formkit::FreeNow(w);
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(mh().ModalForm, nullptr);
  EXPECT_FALSE(mh().IsRegistered(w));
  EXPECT_TRUE(mh().ShowQueue.empty());
  mh().ProcessQueues();
  formkit::FreeNow(nullptr);
}

TEST_F(SystemWindows, OnlineTimeCountsSeventyFiveSecondUnits) {
  // One count is 75 seconds: 48 x 75 = 3600 is exactly one hour, and 49 x 75 = 3675 is one hour,
  // one minute and 15 seconds, of which the seconds are dropped.
  const std::pair<int32_t, const char *> cases[] = {
      {0, "累计上线时间：0小时0分"}, {48, "累计上线时间：1小时0分"}, {49, "累计上线时间：1小时1分"}};
  for (const auto &[count, text] : cases)
    EXPECT_EQ(Tzu_SysForm::OnlineTimeText(count), text) << count;
}

TEST_F(SystemWindows, AMenuButtonHidesTheMenuAndRunsItsActionAQuarterSecondLater) {
  Tzu_SysForm &menu = MakeSysForm();
  note().AddChatLine("旧话", 2, -1, 0);
  menu.Buttons[6]->LeftDown(0, 0, 0);
  Frame();
  EXPECT_FALSE(note().DisplayLines.empty()) << "the action waits for the release";
  // 260 ms is just past the quarter second, so the next frame runs the waiting action.
  Advance(260);
  Frame();
  EXPECT_TRUE(note().DisplayLines.empty());
  EXPECT_EQ(LastSystemText(), "荧幕对话清除");
  Frame();
  EXPECT_FALSE(menu.Visible);
}

TEST_F(SystemWindows, SwitchesOfTheMenuReportTheirNewState) {
  Tzu_SysForm &menu = MakeSysForm();
  // Each action runs twice and must name the state it has just reached. Music and sound start off
  // and the chat display starts on, so their first lines differ in direction.
  struct Case {
    void (Tzu_SysForm::*action)();
    const char *first, *second;
  } cases[] = {{&Tzu_SysForm::ToggleMusic, "音乐打开", "音乐关闭"},
               {&Tzu_SysForm::ToggleSound, "音效打开", "音效关闭"},
               {&Tzu_SysForm::ToggleChatDisplay, "荧幕对话关闭", "荧幕对话打开"}};
  for (const Case &c : cases) {
    (menu.*c.action)();
    EXPECT_EQ(LastSystemText(), c.first);
    (menu.*c.action)();
    EXPECT_EQ(LastSystemText(), c.second);
  }
  EXPECT_TRUE(note().LinesShown);
  menu.ToggleChatDisplay();
  EXPECT_FALSE(note().LinesShown);
}

TEST_F(SystemWindows, ThePasswordChangeIsRefusedInPrison) {
  Tzu_SysForm &menu = MakeSysForm();
  // Scene 1802 counts as prison.
  zu_SceneCtrl->SceneNo = 1802;
  menu.OpenPasswordChange();
  EXPECT_EQ(LastSystemText(), "狱中不能使用任何指令");
}

TEST_F(SystemWindows, QuittingSendsRequestFiveOnlyOnYes) {
  Tzu_SysForm &menu = MakeSysForm();
  menu.AskQuit();
  EXPECT_EQ(zu_OKCancelForm->Question, "确定要离开游戏？");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_FALSE(zu_StageCtrl->serverBrokenMode);

  bool closed = false;
  // The hook takes the place of closing the real game window, so the test can see that Confirm
  // reached it.
  zu_StageCtrl->closeGameWindow = [&] { closed = true; };
  menu.AskQuit();
  zu_OKCancelForm->Confirm();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // The request is the code byte 5 alone, with no data after it.
  EXPECT_EQ(sent[0], std::string(1, '\x05'));
  EXPECT_TRUE(zu_StageCtrl->serverBrokenMode) << "a broken connection is reported, not reconnected";
  EXPECT_TRUE(closed);
}

TEST_F(SystemWindows, TheMenuOpensTheSettingsAndTheChannelSettings) {
  Tzu_SysForm &menu = MakeSysForm();
  menu.OpenDisplaySettings();
  ASSERT_NE(zu_SpecialForm, nullptr);
  EXPECT_EQ(mh().ModalForm, zu_SpecialForm);
  // The channel window takes the modal place over from the settings window, which was not closed
  // first.
  menu.OpenChannelSettings();
  ASSERT_NE(zu_ChannelForm, nullptr);
  EXPECT_EQ(mh().ModalForm, zu_ChannelForm.get());
}

// ---- the edge buttons ----

TEST_F(SystemWindows, EdgeButtonsAreRefusedWhereTheirWindowsMayNotOpen) {
  CreateSysButtons();
  MakeSysForm();
  // Hidden first, so that a visible menu can only come from a button click.
  mh().SetFormVisible(zu_SysForm.get(), false);
  // The running quiz refuses button 4 as well, though the special scenes let that button through,
  // as the last click of the test shows.
  struct Case {
    int32_t scene;
    uint8_t quiz;
    int32_t button;
    const char *line;
  } cases[] = {
      {1741, 0, 0, "特殊场景不能使用此指令"},
      {6457, 0, 3, "特殊场景不能使用此指令"},
      {1, 1, 2, "「智力大挑战活动尚未结束」"},
      {1300, 1, 4, "「智力大挑战活动尚未结束」"},
  };
  for (const Case &c : cases) {
    // Neighbouring cases expect the same line, so without this a line left by the previous case
    // would pass for a new refusal.
    note().SystemQueue.clear();
    zu_SceneCtrl->SceneNo = static_cast<uint16_t>(c.scene);
    zu_Role->QuizChallenge = c.quiz;
    zu_SysButtons[static_cast<std::size_t>(c.button)]->Click();
    EXPECT_EQ(LastSystemText(), c.line) << c.scene << " button " << c.button;
    EXPECT_FALSE(zu_SysForm->Visible);
  }
  zu_Role->QuizChallenge = 0;
  zu_SceneCtrl->SceneNo = 1741;
  zu_SysButtons[4]->Click(); // the system menu is not one of the refused four
  EXPECT_TRUE(zu_SysForm->Visible);
}

// On the headquarters battle maps the edge column hides while the zone work
// window exists.
TEST_F(SystemWindows, EdgeColumnHidesBesideTheZoneWorkWindowOnHeadquartersMaps) {
  // Both conditions are needed, the map and the window. Scenes 9606 and 9613 are inside the range
  // and 9614 is already outside it.
  struct Case {
    uint16_t scene;
    bool window, hidden;
  } cases[] = {{9606, true, true}, {9613, true, true}, {9606, false, false}, {9614, true, false}, {1000, true, false}};
  for (const Case &c : cases) {
    zu_SceneCtrl->SceneNo = c.scene;
    // The window is neither registered nor shown here: Suppressed goes by the global pointer, so
    // its existence is enough.
    TDul_ZoneWorkForm *window = c.window ? new TDul_ZoneWorkForm() : nullptr;
    Dul_ZoneWorkForm = window;
    EXPECT_EQ(Tzu_SysButton::Suppressed(), c.hidden) << c.scene << " " << c.window;
    delete window;
    Dul_ZoneWorkForm = nullptr;
  }
}

TEST_F(SystemWindows, AMerchantLookCannotOpenTheMartialArts) {
  CreateSysButtons();
  MakeOwnRole(10001);
  Own().SetLook(12);
  zu_SysButtons[0]->Click();
  EXPECT_EQ(LastSystemText(), "商人,不能使用此指令");
  Own().SetLook(1);
  // Drops the refusal from the first click, so an empty queue below proves that the second click
  // was let through.
  note().SystemQueue.clear();
  zu_SysButtons[0]->Click();
  EXPECT_TRUE(note().SystemQueue.empty());
}

TEST_F(SystemWindows, TheSystemButtonShowsTheMenuAndHidesTheCommandMenu) {
  CreateSysButtons();
  MakeSysForm();
  mh().SetFormVisible(zu_SysForm.get(), false);
  mh().SetFormVisible(zu_CommandForm.get(), true);
  zu_SysButtons[4]->Click();
  EXPECT_TRUE(zu_SysForm->Visible);
  EXPECT_FALSE(zu_CommandForm->Visible);
  EXPECT_EQ(zu_SysButtons[4]->Frame, 2);
  Frame();
  Frame();
  EXPECT_EQ(zu_SysButtons[4]->Frame, 1) << "pressed for two paints";
}

// A mini-game takes the edge buttons off the screen for its time and brings
// the chat window's lines back; its end, or its leaving the scene, puts the
// buttons back. The control bar stays: its chat editor keeps the keyboard.
TEST_F(SystemWindows, AMiniGameHidesTheEdgeButtonsUntilItIsOver) {
  CreateSysButtons();
  const struct {
    const char *what;
    void (Tzu_SceneCtrl::*finish)();
  } ends[] = {
      {"the game's end", &Tzu_SceneCtrl::EndMiniGame},
      {"leaving the game's scene", &Tzu_SceneCtrl::LeaveMiniGameScene},
  };
  for (const auto &e : ends) {
    // Both flags start opposite to what the mini-game should set, so the checks below see a real
    // change.
    note().LinesShown = false;
    note().BackgroundMode = true;
    zu_SceneCtrl->StartMiniGame(10);
    Frame();
    for (const Tzu_SysButton *b : zu_SysButtons)
      EXPECT_FALSE(b->Visible) << e.what;
    EXPECT_TRUE(bar().Visible);
    EXPECT_TRUE(note().Visible);
    EXPECT_TRUE(note().LinesShown);
    EXPECT_FALSE(note().BackgroundMode);
    // Switched off again during the game, to show that its end brings the lines back too and not
    // only its start.
    note().LinesShown = false;
    (zu_SceneCtrl.get()->*e.finish)();
    Frame();
    for (const Tzu_SysButton *b : zu_SysButtons)
      EXPECT_TRUE(b->Visible) << e.what;
    EXPECT_TRUE(note().LinesShown) << e.what;
    // Nothing queued in this round may carry over into the next one.
    zu_Commute->ClearQueues();
  }
}

TEST_F(SystemWindows, TheColumnSlidesAwayAndReversesFromWhereItIs) {
  CreateSysButtons();
  Tzu_SysButton &arrow = *zu_SysButtons[5];
  arrow.Click();
  // The arrow turns the whole column, so each button gets the new direction and not the arrow
  // alone.
  for (Tzu_SysButton *b : zu_SysButtons)
    EXPECT_EQ(b->SlideAway, 1);
  EXPECT_EQ(arrow.Frame, 0);
  Advance(100);
  arrow.StepSlide();
  EXPECT_EQ(arrow.SlideOffset, -8);
  Advance(100);
  arrow.StepSlide(); // 200 ms since the flip: the step grows
  // The step grows with the time since the flip, 8 for each 100 ms: the first step is 8, the
  // second 16, and -8 - 16 = -24. A new click restarts that time, so 50 ms later the column comes
  // back by 4, to -20.
  EXPECT_EQ(arrow.SlideOffset, -24);
  arrow.Click();
  Advance(50);
  arrow.StepSlide();
  EXPECT_EQ(arrow.SlideOffset, -20) << "back from where it was";
  const auto slideStep = [&] {
    Advance(100);
    arrow.StepSlide();
  };
  // The limit of 100 steps makes a column that never arrives fail the test instead of looping
  // forever.
  EXPECT_TRUE(test::StepUntil(
      slideStep, [&] { return arrow.SlideOffset >= 0; }, 100, "the column back in place"));
  // Because the steps keep growing, the last one could overshoot; the offset must stop exactly at
  // 0, and at kSlideMin on the way out.
  EXPECT_EQ(arrow.SlideOffset, 0);
  arrow.Click();
  EXPECT_TRUE(test::StepUntil(
      slideStep, [&] { return arrow.SlideOffset <= Tzu_SysButton::kSlideMin; }, 100, "the column slid away"));
  EXPECT_EQ(arrow.SlideOffset, Tzu_SysButton::kSlideMin);
}

TEST_F(SystemWindows, TheHoverAnimationRunsFramesThreeToEight) {
  CreateSysButtons();
  Tzu_SysButton &b = *zu_SysButtons[1];
  b.MouseEnter();
  b.Paint();
  EXPECT_EQ(b.Frame, 3);
  // Each 150 ms moves one frame on, and after frame 8 the animation starts again at 3, not at the
  // resting frame 0.
  for (int32_t expected : {4, 5, 6, 7, 8, 3}) {
    Advance(150);
    b.Paint();
    EXPECT_EQ(b.Frame, expected);
  }
  b.MouseLeave();
  // Leaving resets the frame at once, without waiting for a paint.
  EXPECT_EQ(b.Frame, 0);
  zu_SysButtons[5]->MouseEnter();
  zu_SysButtons[5]->Paint();
  EXPECT_EQ(zu_SysButtons[5]->Frame, 1) << "the arrow does not animate";
}

// ---- the game settings ----

std::string Pairs(std::initializer_list<int> bytes) {
  std::string s;
  // The cast keeps the low eight bits, so values above 127, such as 155, still give the intended
  // byte.
  for (int b : bytes)
    s += static_cast<char>(b);
  return s;
}

TEST_F(SystemWindows, RequestThirtySixReportsTwelveSwitchesWithNpcSkillsInverted) {
  OpenSpecialForm();
  Tzu_SpecialForm &w = *zu_SpecialForm;
  // The defaults: entries 1-4, 8, 9, 16, 17, 20 and 22 on; 19 and 25 off.
  EXPECT_EQ(w.OptionsRequestData(),
            Pairs({7, 1, 6, 1, 3, 1, 4, 1, 8, 1, 10, 1, 11, 1, 12, 2, 13, 1, 14, 2, 15, 2, 16, 1}));
  w.Toggle(22);
  w.Toggle(1);
  w.Toggle(25);
  // Three pairs change: entry 1 turns code 7 from 1 to 2, entry 22 going off turns code 14 from 2
  // to 1, and entry 25 going on turns code 15 from 2 to 1.
  EXPECT_EQ(w.OptionsRequestData(),
            Pairs({7, 2, 6, 1, 3, 1, 4, 1, 8, 1, 10, 1, 11, 1, 12, 2, 13, 1, 14, 1, 15, 1, 16, 1}));
}

TEST_F(SystemWindows, OkStoresTheOptionsAndSendsThemCancelDoesNeither) {
  OpenSpecialForm();
  Tzu_SpecialForm &w = *zu_SpecialForm;
  EXPECT_EQ(mh().ModalForm, &w);
  w.Toggle(27); // the system-line switch, position 83
  w.Toggle(5);  // names, position 64
  w.CancelButton->OnClick();
  EXPECT_TRUE(TakeQueued().empty());
  // The options array begins at position 60, so position 83 is index 23. Entry numbers of the
  // window are a different count: entry 27 is position 83 and entry 5 is position 64.
  EXPECT_EQ(zu_GameSet->options[83 - 60], 1);

  // Cancel does not free the window, so the same object is opened again and must forget the
  // toggles that were cancelled.
  w.Open(); // reloaded from the settings
  EXPECT_EQ(w.Options[27], 1);
  w.Toggle(27);
  w.Toggle(5);
  w.Confirm();
  EXPECT_EQ(zu_GameSet->options[83 - 60], 0);
  EXPECT_EQ(zu_GameSet->options[64 - 60], 1);
  EXPECT_EQ(zu_GameSet->options[82 - 60], 1) << "position 82 is not the window's";
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // One request byte and twelve pairs: 1 + 24 = 25. The character '$' is code 36.
  EXPECT_EQ(sent[0].size(), 25u);
  EXPECT_EQ(sent[0][0], '$');
}

TEST_F(SystemWindows, CaptionsFollowTheirBytesEntryThirtyTheOtherWay) {
  EXPECT_EQ(Tzu_SpecialForm::CaptionOf(1, 1), "切磋叫战 开");
  EXPECT_EQ(Tzu_SpecialForm::CaptionOf(1, 0), "切磋叫战 关");
  EXPECT_EQ(Tzu_SpecialForm::CaptionOf(30, 1), "人物置中 关");
  EXPECT_EQ(Tzu_SpecialForm::CaptionOf(30, 0), "人物置中 开");
  // Entry 31 chooses between two kinds of display, so its caption ends in another word than on or
  // off.
  EXPECT_EQ(Tzu_SpecialForm::CaptionOf(31, 0), "损益效果 字");
}

TEST_F(SystemWindows, TheDisplayModeChangesOnlyAtTheNextStart) {
  FullScreenFlag = false;
  OpenSpecialForm();
  Tzu_SpecialForm &w = *zu_SpecialForm;
  EXPECT_EQ(w.DisplayModeText, "视窗模式");
  // Two toggles lead back to the mode in force, so Confirm finds no change and shows no message.
  w.Toggle(23);
  w.Toggle(23);
  w.Confirm();
  EXPECT_TRUE(zu_MessageForm->Caption.empty());
  EXPECT_FALSE(FullScreenFlag);

  w.Open();
  w.Toggle(23);
  EXPECT_EQ(w.DisplayModeText, "全萤幕模式");
  w.Confirm();
  EXPECT_EQ(zu_MessageForm->Caption, "您的显示模式将会在下次执行时变更");
  EXPECT_TRUE(FullScreenFlag);
}

TEST_F(SystemWindows, TheAutomaticReconnectKeepsOnlyThisSessionsLoginInMemory) {
  zu_StageCtrl->account = "hero01";
  zu_StageCtrl->password = "secret1";
  OpenSpecialForm();
  Tzu_SpecialForm &w = *zu_SpecialForm;
  // The toggle alone stores nothing; the login is copied to the remembered one by Confirm.
  w.Toggle(21);
  EXPECT_FALSE(zu_TextInputForm->Visible) << "no password is asked for";
  w.Confirm();
  EXPECT_EQ(zu_GameSet->options[20], 1);
  EXPECT_EQ(zu_StageCtrl->remembered.account, "hero01");
  EXPECT_EQ(zu_StageCtrl->remembered.password, "secret1") << "kept as typed, never scrambled";
  // ForFile gives the form meant for saving, which has the password left out.
  EXPECT_TRUE(zu_StageCtrl->remembered.ForFile().password.empty());

  w.Open();
  w.Toggle(21);
  w.Confirm();
  EXPECT_EQ(zu_GameSet->options[20], 0);
  // Switching the option off must also wipe the password that is held in memory.
  EXPECT_TRUE(zu_StageCtrl->remembered.password.empty());
}

TEST_F(SystemWindows, AClickOnAnOptionToggles) {
  OpenSpecialForm();
  Tzu_SpecialForm &w = *zu_SpecialForm;
  // Entry 4 is column 1, row 1.
  EXPECT_EQ(w.EntryAt(w.Left + 130 + 5, w.Top + 45 + 5), 4);
  // 0 means that no entry lies at the point, which is why entries are numbered from 1.
  EXPECT_EQ(w.EntryAt(w.Left + 5, w.Top + 5), 0);
  w.LeftDown(0, w.Left + 135, w.Top + 50);
  EXPECT_EQ(w.Options[4], 0);
}

// ---- the music picker ----

TEST_F(SystemWindows, APreviewedPieceIsKeptOnlyWhenConfirmed) {
  StartMusicPlayer();
  Own().Scene = 1301; // the scene's own music is SCENE1
  OpenBackMusicForm();
  TW_SetBackMusicForm *picker = W_SetBackMusicForm;
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(mh().ModalForm, picker);
  picker->Preview(1);
  // The preview plays at once, before anything is confirmed. The name is in the picker's own
  // lower-case spelling, though the package entry is SEA.
  EXPECT_EQ(CurrentMusicName(), "sea");
  picker->CancelButton->OnClick();
  EXPECT_EQ(CurrentMusicName(), "SCENE1") << "cancel restores the scene's music";
  EXPECT_EQ(W_SetBackMusicForm, nullptr);
  Frame();

  OpenBackMusicForm();
  W_SetBackMusicForm->Preview(4);
  // Confirm only asks, naming the piece by its title; the setting is stored when the question
  // itself is answered with OK.
  W_SetBackMusicForm->Confirm();
  EXPECT_EQ(zu_OKCancelForm->Question, "现在选择的是《风起云涌震九州》");
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(zu_GameSet->customMusic, 1);
  EXPECT_EQ(zu_GameSet->customMusicName, "fight3");
  EXPECT_EQ(CurrentMusicName(), "fight3");
  Frame();

  OpenBackMusicForm();
  W_SetBackMusicForm->Preview(0);
  W_SetBackMusicForm->CancelButton->OnClick();
  EXPECT_EQ(CurrentMusicName(), "fight3") << "the kept piece, not the preview";
  Frame();

  OpenBackMusicForm();
  // The default entry means no piece of one's own: Confirm stores that without a question and the
  // scene's music returns.
  W_SetBackMusicForm->Preview(TW_SetBackMusicForm::kDefaultEntry);
  W_SetBackMusicForm->Confirm();
  // The dialog is shared and may still hold the question about an earlier piece, so visibility,
  // text and tag are tested together.
  EXPECT_FALSE(zu_OKCancelForm->Visible && zu_OKCancelForm->Question.find("现在") == 0 &&
               zu_OKCancelForm->Tag == TW_SetBackMusicForm::kDefaultEntry);
  EXPECT_EQ(zu_GameSet->customMusic, 0);
  EXPECT_EQ(CurrentMusicName(), "SCENE1");
  EXPECT_EQ(W_SetBackMusicForm, nullptr);
}

// ---- the repair box ----

class RepairBoxTest : public SystemWindows {
protected:
  void SetUp() override {
    SystemWindows::SetUp();
    // The first two items are of neighbouring repair classes, the third belongs to another class,
    // and the fourth has a highest durability of 0 to try the division.
    AddRepairable(30001, "铁剑", 2101, 50);
    AddRepairable(30002, "皮甲", 2102, 40);
    AddRepairable(30003, "木棍", 2201, 50);
    AddRepairable(30004, "怪刀", 2101, 0);
  }
  static void AddRepairable(uint16_t id, const char *name, int32_t repairClass, uint8_t maxDurability) {
    AddItem(id, name);
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.maxDurability = maxDurability;
    f.repairClass = repairClass;
    // AddItem has to come first: it makes the index entry used here to find the record, which is
    // then replaced by one with durability and repair class.
    zu_ItemTable->records[zu_ItemTable->idIndex[id]] = MakeItemRecord(f);
  }
};

TEST_F(RepairBoxTest, ItemsOfTheBoxClassAreListedTenAPage) {
  for (int32_t i = 0; i < 10; ++i)
    GiveItem(1, i, 30001, 1, static_cast<uint8_t>(10 + i));
  GiveItem(1, 10, 30003, 1, 10); // another class
  GiveItem(2, 0, 30002, 1, 20);  // bag 2: the class one higher
  ASSERT_TRUE(OpenRepairBox(48030, 3));
  Tvex_RepairBox &box = *vex_RepairBox;
  EXPECT_FALSE(OpenRepairBox(48030, 3)) << "one box at a time";
  // Eleven items qualify, ten swords and one armour, yet EntryCount reads 12: it stands one above
  // the number listed. The pages below hold 10 and 1.
  EXPECT_EQ(box.EntryCount, 12);
  EXPECT_EQ(box.PageCount, 2);
  EXPECT_EQ(box.PageView.size(), 10u);
  box.PageDown();
  ASSERT_EQ(box.PageView.size(), 1u);
  EXPECT_EQ(box.PageView[0]->name, "皮甲");
  // The entry's extra byte is its present durability: 20 of 40 is 50 per cent.
  EXPECT_EQ(box.PageView[0]->qualityText, "50％");
  box.PageDown();
  // Pages count from 1, and PageDown on the last page stays there.
  EXPECT_EQ(box.Page, 2);
  box.Close();
  Frame();

  // Id 0 empties the place, which leaves the ten swords of bag 1.
  zu_Role->SetBagEntry(2, 0, 0, 0, 0);
  ASSERT_TRUE(OpenRepairBox(48030, 3));
  EXPECT_EQ(vex_RepairBox->PageCount, 1) << "ten entries fill one page";
}

TEST_F(RepairBoxTest, TicksAreLimitedByTheUsesAndWholeItemsCannotBeTicked) {
  // The values 1 to 4 tell the four swords apart in the request, where each shares the same id.
  GiveItem(1, 0, 30001, 1, 10);
  GiveItem(1, 1, 30001, 2, 20);
  GiveItem(1, 2, 30001, 3, 30);
  GiveItem(1, 3, 30001, 4, 50); // whole
  ASSERT_TRUE(OpenRepairBox(48030, 2));
  Tvex_RepairBox &box = *vex_RepairBox;
  EXPECT_EQ(box.PageView[3]->qualityText, "100％");
  uint16_t colour = 0;
  EXPECT_STREQ(Tvex_RepairBox::ConditionWord(50, 50, colour), "极佳");
  // ClickRow counts rows from 1, while PageView counts from 0, so row 4 is PageView[3].
  box.ClickRow(4);
  EXPECT_EQ(LastSystemText(), "此物品良率完整,无须修复");
  box.ClickRow(1);
  box.ClickRow(2);
  box.ClickRow(3);
  EXPECT_EQ(LastSystemText(), "修复数量已达上限");
  EXPECT_EQ(box.TickedCount, 2);
  box.ClickRow(1); // untick, then another fits
  box.ClickRow(3);
  EXPECT_EQ(box.TickedCount, 2);

  box.SendRepair();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // After the two code bytes come the box id 48030 (0xBB9E) in four bytes, low byte first, and the
  // number of ticks. Each ticked item adds its id 30001 (0x7531), its value in two bytes and its
  // durability. Row 1 was unticked, so the items with values 2 and 3 remain.
  std::string expected = Pairs({155, 29, 0x9E, 0xBB, 0, 0, 2});
  expected += Pairs({0x31, 0x75, 2, 0, 20, 0x31, 0x75, 3, 0, 30});
  EXPECT_EQ(sent[0], expected) << "5 + 2 x 5 bytes after the sub-code";
  EXPECT_EQ(vex_RepairBox, nullptr);
}

TEST_F(RepairBoxTest, NothingTickedSendsNothingAndAZeroDurabilityIsGuarded) {
  GiveItem(1, 0, 30004, 1, 7);
  ASSERT_TRUE(OpenRepairBox(58536, 1));
  Tvex_RepairBox &box = *vex_RepairBox;
  EXPECT_EQ(box.PageView[0]->qualityText, "100％");
  box.SendRepair();
  EXPECT_TRUE(TakeQueued().empty());
  // With nothing ticked the box also stays open, unlike after a real request.
  EXPECT_EQ(vex_RepairBox, &box);
  // In per cent the first five rows are 80, 60, 40, 20 and 18, so 20 still gives the second worst
  // word and 18 the worst. With a highest durability of 0 there is no ratio, and a fixed word and
  // colour are given instead.
  const struct {
    uint8_t q, m;
    const char *word;
    uint16_t colour;
  } cases[] = {{40, 50, "佳", 0x07FF},   {30, 50, "良好", 0x07E0},  {20, 50, "普通", 0xFFFF},
               {10, 50, "不佳", 0xFFE0}, {9, 50, "快坏了", 0xF800}, {7, 0, "佳", 0x07FF}};
  for (const auto &c : cases) {
    uint16_t colour = 0;
    EXPECT_STREQ(Tvex_RepairBox::ConditionWord(c.q, c.m, colour), c.word) << int(c.q) << "/" << int(c.m);
    EXPECT_EQ(colour, c.colour);
  }
  Frame();
  EXPECT_EQ(mh().ModalForm, &box) << "the box keeps the modal lock while up";
}

TEST_F(SystemWindows, TheGreetingCardClosesOnAnyClick) {
  ASSERT_TRUE(OpenBeatifyCard());
  // Kept apart, since the click sets the global to null.
  TVex_ReadBeatifyCard *card = Vex_ReadBeatifyCard;
  // Which of the six cards comes up is not fixed, so only the range is checked.
  EXPECT_GE(card->Card, 1);
  EXPECT_LE(card->Card, 6);
  EXPECT_FALSE(OpenBeatifyCard());
  EXPECT_EQ(mh().ModalForm, card);
  card->LeftDown(0, 10, 10);
  EXPECT_EQ(Vex_ReadBeatifyCard, nullptr);
  EXPECT_EQ(mh().ModalForm, nullptr);
  EXPECT_STREQ(TVex_ReadBeatifyCard::CardLines(4)[6], "事事都如意 样样都顺心");
}

// ---- the storage bag ----

class StorageBag : public SystemWindows {
protected:
  void SetUp() override {
    SystemWindows::SetUp();
    MakeOwnRole(10001);
    zu_Role->ArmStrength = 20; // a load of 100
    // The window opens only for a character who owns this bag item, so the table needs its record
    // and a bag needs the item, given last below.
    AddItem(TRav_SuperPiLi::kBagItem, "百纳袋", 5);
    AddBagItem(30001, "铁剑", 0, 3);
    AddBagItem(30002, "令牌", 4, 2);
    // The box has the same storage class, 4, as the token above it; what lets it pass is its id,
    // not its class.
    AddBagItem(58405, "宝箱", 4, 1);
    AddBagItem(30003, "玉佩", 0, 5);
    GiveItem(1, 0, 30001, 1, 9);
    GiveItem(1, 1, 30002, 1, 0);
    GiveItem(1, 2, 58405, 1, 0);
    GiveItem(1, 3, 30003, 1, 0);
    GiveItem(1, 4, 30001, 2, 9);
    GiveItem(Tzu_Role::BagOfItem(TRav_SuperPiLi::kBagItem), 5, TRav_SuperPiLi::kBagItem, 1, 0);
  }
  static void AddBagItem(uint16_t id, const char *name, uint8_t storageClass, uint8_t weight) {
    AddItem(id, name);
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.storageClass = storageClass;
    f.weight = weight;
    zu_ItemTable->records[zu_ItemTable->idIndex[id]] = MakeItemRecord(f);
  }
  static std::string Stored(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += Pairs({0x10, 0x27, 1, 0, 0});
    return s;
  }
  // The left cell of an item on the current page.
  static int32_t LeftIndexOf(uint16_t id) {
    // Searches the current page only and returns the first match, so with two swords on it the
    // earlier one is found.
    TRav_Grid &g = *Rav_SuperPiLi->LeftGrid;
    for (int32_t i = 0; i < g.CellCount(g.CurrentPage()); ++i)
      if (g.Cell(g.CurrentPage(), i)->itemId == id)
        return i;
    return -1;
  }
  static void ChooseLeft(uint16_t id) {
    const int32_t i = LeftIndexOf(id);
    // ASSERT leaves only this helper; the test that called it goes on after the failure.
    ASSERT_GE(i, 0) << id;
    // A copy, because choosing moves the item out of the grid and the cell may no longer hold it.
    const TGridCell c = *Rav_SuperPiLi->LeftGrid->Cell(Rav_SuperPiLi->LeftGrid->CurrentPage(), i);
    Rav_SuperPiLi->LeftRightClicked(c.itemId, c.value, c.extra, i);
  }
};

TEST_F(StorageBag, ABagNearlyFullTakesTwoMoreItems) {
  OpenStorageBag(TRav_SuperPiLi::kStore, Stored(98) + Pairs({1, 2, 3}));
  ASSERT_NE(Rav_SuperPiLi, nullptr);
  TRav_SuperPiLi &w = *Rav_SuperPiLi;
  EXPECT_EQ(w.Stored.size(), 98u) << "a short tail is ignored";
  // The bag takes 100 items in all, so 98 stored records leave 2 places.
  EXPECT_EQ(w.RemainingSpace, 2);
  EXPECT_EQ(mh().ModalForm, &w);
  ChooseLeft(30001);
  ChooseLeft(30003);
  EXPECT_EQ(w.RemainingSpace, 0);
  // The second sword is still on the left, so the refusal comes from the lack of space and not
  // from a missing item.
  ChooseLeft(30001);
  EXPECT_EQ(LastSystemText(), "数量过多");
  EXPECT_EQ(TRav_SuperPiLi::ItemsIn(*w.RightGrid), 2);
}

TEST_F(StorageBag, UnstorableItemsAreRefusedButTheListedBoxesPass) {
  OpenStorageBag(TRav_SuperPiLi::kStore, "");
  TRav_SuperPiLi &w = *Rav_SuperPiLi;
  ChooseLeft(30002);
  EXPECT_EQ(LastSystemText(), "此物品不可存放");
  ChooseLeft(58405);
  EXPECT_EQ(TRav_SuperPiLi::ItemsIn(*w.RightGrid), 1);
  EXPECT_FALSE(TRav_SuperPiLi::IsStorable(40943));
}

TEST_F(StorageBag, ThreeChosenItemsSendFifteenBytesAndCancelPutsThemBack) {
  OpenStorageBag(TRav_SuperPiLi::kStore, Stored(3));
  TRav_SuperPiLi &w = *Rav_SuperPiLi;
  const int32_t before = TRav_SuperPiLi::ItemsIn(*w.LeftGrid);
  ChooseLeft(30001);
  ChooseLeft(30001);
  ChooseLeft(30003);
  // Three records leave 97 places and the three chosen items take that to 94. Their five bytes
  // each make the 15 below.
  EXPECT_EQ(w.RemainingSpace, 94);
  EXPECT_EQ(w.SelectionData().size(), 15u);
  // Cancel puts the choice back but leaves the window open, so OK can still be tried on it.
  w.CancelClicked();
  EXPECT_EQ(TRav_SuperPiLi::ItemsIn(*w.RightGrid), 0);
  EXPECT_EQ(TRav_SuperPiLi::ItemsIn(*w.LeftGrid), before);
  EXPECT_EQ(w.RemainingSpace, 97);
  w.OkClicked();
  EXPECT_TRUE(TakeQueued().empty()) << "an empty choice sends nothing";
  EXPECT_EQ(Rav_SuperPiLi, nullptr);
  Frame();

  OpenStorageBag(TRav_SuperPiLi::kStore, Stored(3));
  ChooseLeft(30001);
  ChooseLeft(30001);
  ChooseLeft(30003);
  Rav_SuperPiLi->OkClicked();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 2u + 15u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 152);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 173);
  // The first record is the first sword chosen: id 30001, value 1, extra 9.
  EXPECT_EQ(sent[0].substr(2, 5), Pairs({0x31, 0x75, 1, 0, 9}));
}

TEST_F(StorageBag, TakingOutChecksTheLoadAndKeepsTheWeightHonest) {
  // In this mode the contents fill the left grid, here a sword (0x7531) and a jade (0x7533).
  const std::string contents = Pairs({0x31, 0x75, 1, 0, 9}) + Pairs({0x33, 0x75, 1, 0, 0});
  OpenStorageBag(TRav_SuperPiLi::kTakeOut, contents);
  ASSERT_NE(Rav_SuperPiLi, nullptr);
  TRav_SuperPiLi &w = *Rav_SuperPiLi;
  EXPECT_EQ(TRav_SuperPiLi::ItemsIn(*w.LeftGrid), 2);
  EXPECT_EQ(w.TakeOutWeight, 0);
  Rav_SuperPiLi->LeftRightClicked(30003, 1, 0, LeftIndexOf(30003));
  EXPECT_EQ(w.TakeOutWeight, 5);
  w.RightRightClicked(30003, 1, 0, 0);
  EXPECT_EQ(w.TakeOutWeight, 0) << "there and back leaves the weight as it was";

  // Leaves room for a weight of 4: the jade with 5 is refused, while the sword with 3 is allowed
  // below.
  zu_Role->CarriedWeight = static_cast<uint16_t>(zu_Role->GetMaxLoad() - 4);
  EXPECT_FALSE(w.MayChoose(30003, 1, 0, false));
  EXPECT_EQ(LastSystemText(), "身上负重已满");
  // The last argument changes only the wording here; the jade is refused either way.
  EXPECT_FALSE(w.MayChoose(30003, 1, 0, true));
  EXPECT_EQ(LastSystemText(), "负重不足");
  EXPECT_TRUE(w.MayChoose(30001, 1, 9, false));

  // Frees the load again, so that taking out the sword is not refused for its weight.
  zu_Role->CarriedWeight = 0;
  Rav_SuperPiLi->LeftRightClicked(30001, 1, 9, LeftIndexOf(30001));
  w.OkClicked();
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 174);
  EXPECT_EQ(zu_Role->BagHoldsItems, 1) << "the jade stays in the bag";
}

TEST_F(StorageBag, TheWindowOpensOnlyWithTheBagAndAKnownMode) {
  // Mode 3 is neither storing nor taking out, so no window is made even though the bag is there.
  OpenStorageBag(3, "");
  EXPECT_EQ(Rav_SuperPiLi, nullptr);
  // Empties index 5, where SetUp put the bag item; now the mode is valid and the bag is what is
  // missing.
  zu_Role->SetBagEntry(Tzu_Role::BagOfItem(TRav_SuperPiLi::kBagItem), 0, 0, 0, 5);
  OpenStorageBag(TRav_SuperPiLi::kStore, "");
  EXPECT_EQ(Rav_SuperPiLi, nullptr);
}

} // namespace
} // namespace zu::test
