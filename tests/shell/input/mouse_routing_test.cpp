#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/tvex_pop_5.h"
#include "features/lottery/trav_festivalgames.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "net/requests/zu_msgsender.h"
#include "platform/input.h"
#include "routing_fixture.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_npc.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

class MouseRouting : public RoutingTest {
protected:
  // A press with a world object (or nothing) under the mouse.
  void PressOn(TObject *hover, int32_t button, int32_t x = 400, int32_t y = 300) {
    mh().MouseMove(0, x, y);
    mh().Hover = hover;
    mh().MouseDown(button, 0, x, y);
  }
  // Sends the walk to the pending point (a request went out just now) so
  // the map point it chose can be read.
  void HoldWalks() { zu_StageCtrl->walkLastSent = zu_NowTime; }
  bool Walked() const { return zu_StageCtrl->walkPending; }
};

TEST_F(MouseRouting, PressOnAWidgetFocusesItAndTheReleaseReturnsToIt) {
  Press(mbLeft, 115, 155);
  EXPECT_EQ(mh().Focus, button);
  EXPECT_EQ(mh().ButtonFlags, 3);
  // While held, moves go to the pressed control and a right press is ignored.
  mh().MouseMove(0, 500, 500);
  mh().MouseDown(mbRight, 0, 500, 500);
  Release(mbLeft, 500, 500);
  EXPECT_EQ(button->events, (std::vector<std::string>{"L(115,155)", "M", "LU"}));
  EXPECT_EQ(mh().ButtonFlags, 0);
}

// A press in a mini-game reaches the windows as a held left button; its
// release there must end the hold, or the map the game gives back sends its
// moves to the pressed control and refuses right presses.
TEST_F(MouseRouting, AReleaseInAMiniGameEndsItsPressForTheMapAfterIt) {
  for (int32_t b : {mbLeft, mbRight}) {
    button->events.clear();
    zu_SceneCtrl->Kind = skMiniGame;
    Press(b, 115, 155);
    Release(b, 115, 155);
    EXPECT_EQ(mh().ButtonFlags, 0) << "button " << b;
    // The game has ended: a move and a right press over the control.
    zu_SceneCtrl->Kind = 0;
    mh().MouseMove(0, 120, 158);
    Press(mbRight, 120, 158);
    Release(mbRight, 120, 158);
    EXPECT_EQ(std::count(button->events.begin(), button->events.end(), "M"), 0) << "button " << b;
    EXPECT_NE(std::find(button->events.begin(), button->events.end(), "R(120,158)"), button->events.end())
        << "button " << b;
  }
}

TEST_F(MouseRouting, PressAfterAMoveInTheSameFrameGoesToTheWidgetUnderThePress) {
  auto *other = new RouteProbe(win);
  other->SetBounds(100, 50, 60, 20);
  HoverAt(115, 155); // painted with the mouse on the first button
  mh().MouseMove(0, 205, 155);
  mh().MouseDown(mbLeft, 0, 205, 155); // no painting in between
  mh().MouseUp(mbLeft, 0, 205, 155);
  EXPECT_TRUE(button->events.empty());
  ASSERT_FALSE(other->events.empty());
  EXPECT_EQ(other->events[0], "L(205,155)");
  // Moving off every window in the same frame leaves the press to the world.
  HoverAt(115, 155);
  mh().MouseMove(0, 400, 300);
  mh().MouseDown(mbLeft, 0, 400, 300);
  EXPECT_TRUE(button->events.empty());
  EXPECT_EQ(mh().Hover, nullptr);
}

TEST_F(MouseRouting, DoubleClickArrivesInThePlatformsOrder) {
  // down, up, double click, down, up
  Press(mbLeft, 115, 155);
  Release(mbLeft, 115, 155);
  mh().DblClick();
  Press(mbLeft, 115, 155, ssDouble);
  Release(mbLeft, 115, 155);
  EXPECT_EQ(button->events, (std::vector<std::string>{"L(115,155)", "LU", "D", "L(115,155)", "LU"}));
  // With a modal window open only a widget inside it gets the double click.
  mh().SetModal(true, bar);
  HoverAt(115, 155);
  mh().DblClick();
  EXPECT_EQ(button->events.size(), 5u);
  HoverAt(405, 515);
  mh().DblClick();
  EXPECT_EQ(tags[0]->events.back(), "D");
}

TEST_F(MouseRouting, ModalFilterKeepsPressesInsideTheModalWindow) {
  mh().SetModal(true, bar);
  Press(mbLeft, 115, 155);
  EXPECT_TRUE(button->events.empty());
  Press(mbLeft, 405, 515);
  EXPECT_EQ(tags[0]->events.size(), 1u);
  // A press on empty ground passes the filter but does not walk.
  Release(mbLeft, 405, 515);
  PressOn(nullptr, mbLeft);
  EXPECT_FALSE(Walked());
  EXPECT_EQ(zu_StageCtrl->walkLastSent, 0u);
}

TEST_F(MouseRouting, OpenPopupClosesBeforeAnythingElseSeesThePress) {
  auto *popup = new RouteWindow;
  popup->SetBounds(600, 100, 100, 100);
  mh().RegisterForm(popup);
  mh().SetPopup(popup);
  mh().ProcessQueues();
  Press(mbLeft, 115, 155);
  EXPECT_EQ(mh().Popup, nullptr);
  EXPECT_FALSE(popup->Visible);
  EXPECT_EQ(button->events.size(), 1u); // the press went on to the widget
  mh().UnregisterForm(popup);
  delete popup;
}

// A pop-up list that takes presses as the text entries' suggestion list does.
class ListPopup : public Tzu_PopForm {
public:
  ListPopup() { Visible = true; }
  void Render(Tzu_MenuHandler &h) override { RenderWindow(h); }
  bool TakesTextInputPresses() const override { return true; }
};

TEST_F(MouseRouting, APopupListKeepsItsPressesFromTheWindowsBelow) {
  auto *popup = new ListPopup;
  popup->SetBounds(600, 100, 100, 100);
  mh().RegisterForm(popup);
  auto *row = new RouteProbe(popup);
  row->SetBounds(10, 10, 60, 20);
  mh().SetPopup(popup);
  mh().ProcessQueues();
  // A control on the list takes the press and the list stays open.
  Press(mbLeft, 615, 115);
  EXPECT_EQ(row->events, (std::vector<std::string>{"L(615,115)"}));
  EXPECT_EQ(mh().Popup, popup);
  // A press elsewhere closes the list and ends there.
  Press(mbLeft, 115, 155);
  EXPECT_EQ(mh().Popup, nullptr);
  EXPECT_FALSE(popup->Visible);
  EXPECT_TRUE(button->events.empty());
  mh().UnregisterForm(popup);
  delete popup;
}

// The list's thumb is dragged: the press focuses it and holds the button, so
// the moves after it slide the thumb and the release ends the drag, with the
// list still open.
TEST_F(MouseRouting, APopupListsThumbFollowsTheDragAndTakesTheRelease) {
  auto *popup = new ListPopup;
  popup->SetBounds(600, 100, 100, 200);
  mh().RegisterForm(popup);
  auto *thumb = new Tzu_ScrollButton(popup);
  thumb->Visible = true;
  thumb->SetBounds(85, 20, 10, 10);
  thumb->Axis = 1;
  thumb->SetMinPos(20);
  thumb->SetMaxPos(168);
  int32_t moves = 0, releases = 0;
  thumb->OnMove = [&] { ++moves; };
  thumb->OnRelease = [&] { ++releases; };
  mh().SetPopup(popup);
  mh().ProcessQueues();
  PressOn(thumb, mbLeft, 690, 125);
  EXPECT_EQ(mh().Popup, popup);
  mh().MouseMove(0, 690, 185);
  EXPECT_EQ(thumb->Top, 80);
  mh().MouseMove(0, 690, 400); // past the end of the track
  EXPECT_EQ(thumb->Top, 168);
  Release(mbLeft, 690, 400);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(releases, 1);
  mh().MouseMove(0, 690, 200); // the drag has ended
  EXPECT_EQ(thumb->Top, 168);
  EXPECT_EQ(mh().Popup, popup);
  mh().SetPopup(nullptr);
  mh().UnregisterForm(popup);
  delete popup;
}

TEST_F(MouseRouting, CommandModeTakesPressesBeforeWidgetsAndWorld) {
  zu_Cursor->SetCommandMode(true);
  Press(mbLeft, 115, 155); // an ordinary window's button
  EXPECT_TRUE(button->events.empty());
  EXPECT_EQ(mh().Focus, nullptr);
  Press(mbLeft, 405, 515); // a control-bar button still works
  EXPECT_EQ(tags[0]->events.size(), 1u);
  PressOn(nullptr, mbLeft);
  EXPECT_EQ(zu_StageCtrl->walkLastSent, 0u);
  // A release in a command mode only clears the press state.
  mh().ButtonFlags = 6;
  Release(mbLeft, 405, 515);
  Release(mbRight, 405, 515);
  EXPECT_EQ(mh().ButtonFlags, 0);
  EXPECT_EQ(tags[0]->events.size(), 1u);
  // Command kind 3 leaves presses to the windows.
  zu_Cursor->CommandKind = 3;
  Press(mbLeft, 115, 155);
  EXPECT_EQ(button->events.size(), 1u);
  // A locked cursor confirms the open question instead.
  zu_Cursor->CommandKind = 0;
  zu_Cursor->Locked = 1;
  Press(mbLeft, 405, 515);
  EXPECT_EQ(tags[0]->events.size(), 1u);
}

TEST_F(MouseRouting, ArmedPickTakesTheNextPressOnce) {
  int picks = 0;
  zu_Cursor->BeginTargetPick([&] { ++picks; });
  zu_Cursor->SetShape(57);
  Press(mbLeft, 115, 155);
  EXPECT_EQ(picks, 1);
  EXPECT_TRUE(button->events.empty());
  EXPECT_EQ(zu_Cursor->PickArmed, 0);
  Release(mbLeft, 115, 155);
  Press(mbLeft, 115, 155); // the next press is ordinary again
  EXPECT_EQ(button->events.size(), 1u);
  Release(mbLeft, 115, 155);
  // A right press cancels; a right press on nothing re-arms the command.
  zu_Cursor->BeginTargetPick([&] { ++picks; });
  zu_Cursor->SetShape(57);
  PressOn(nullptr, mbRight);
  Release(mbRight, 400, 300);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(picks, 1);
  PressOn(nullptr, mbRight);
  Release(mbRight, 400, 300);
  EXPECT_EQ(zu_Cursor->Shape, 57);
  EXPECT_EQ(zu_Cursor->PickArmed, 1);
}

TEST_F(MouseRouting, WalkClickChecksTheCharacterAndTheClock) {
  struct Case {
    const char *what;
    std::function<void()> arrange;
    bool walks;
    const char *line;
  };
  const Case cases[] = {
      {"free", [] {}, true, nullptr},
      {"paralysed", [] { zu_Role->Conditions[3] = 1; }, false, "麻痹中......"},
      {"sealed", [] { zu_Role->Conditions[6] = 1; }, false, "封穴中......"},
      {"coma", [] { zu_Role->Conditions[9] = 31; }, false, "昏迷中......"},
      {"waiting", [] { zu_Role->waitingAnswer = true; }, false, "稍待对方回应"},
      {"walk lock", [] { zu_StageCtrl->walkLock = 1; }, false, nullptr},
      {"busy", [] { zu_Role->busy = 1; }, false, nullptr},
      {"scene busy", [] { zu_SceneCtrl->ChangePending = 1; }, false, nullptr},
      {"just after a scene change", [this] { mh().LastWorldClick = zu_NowTime - 249; }, false, nullptr},
      {"250 ms after it", [this] { mh().LastWorldClick = zu_NowTime - 250; }, true, nullptr},
      {"not the world stage", [] { zu_StageCtrl->currentStage = stLogin; }, false, nullptr},
      {"mini-game scene kind", [] { zu_SceneCtrl->Kind = 7; }, false, nullptr},
  };
  for (const Case &c : cases) {
    zu_Role = std::make_unique<Tzu_Role>();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_StageCtrl->currentStage = stWorld;
    zu_StageCtrl->walkLock = 0;
    zu_StageCtrl->walkPending = false;
    mh().LastWorldClick = 0;
    note.SystemQueue.clear();
    HoldWalks();
    c.arrange();
    PressOn(nullptr, mbLeft, 400, 300);
    Release(mbLeft, 400, 300);
    EXPECT_EQ(Walked(), c.walks) << c.what;
    EXPECT_EQ(note.SystemQueue.empty() ? std::string() : note.SystemQueue.back().text,
              c.line ? std::string(c.line) : std::string())
        << c.what;
  }
}

TEST_F(MouseRouting, WalkTargetIsTheMapPointOnAnEvenSum) {
  zu_MapCtrl->ViewX = 1000;
  zu_MapCtrl->ViewY = 2001;
  zu_ManManager->GetMan(0)->PlaceAt(1050, 2100, 4); // the own character in view
  HoldWalks();
  PressOn(nullptr, mbLeft, 50, 200);       // beside every window
  EXPECT_EQ(zu_StageCtrl->walkEndX, 1051); // 1050 + 2201 is odd
  EXPECT_EQ(zu_StageCtrl->walkEndY, 2201);
}

TEST_F(MouseRouting, GroundItemsAndBodiesAreDraggedAndDropped) {
  Tzu_GroundItem item;
  PressOn(&item, mbLeft);
  EXPECT_EQ(item.dragged, 1);
  EXPECT_EQ(zu_Cursor->DraggedObject, &item);
  EXPECT_FALSE(Walked());
  Release(mbLeft, 420, 320);
  EXPECT_EQ(item.dragged, 0);
  EXPECT_EQ(zu_Cursor->Dragging, 0);
  EXPECT_EQ(zu_Cursor->DraggedObject, nullptr);
  // In a coma nothing is taken (but in a battle scene it is).
  zu_Role->Conditions[9] = 31;
  Tzu_Body body;
  PressOn(&body, mbLeft);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(body.dragged, 0);
  EXPECT_EQ(note.SystemQueue.back().text, "昏迷中......");
  zu_SceneCtrl->Kind = 2;
  PressOn(&body, mbLeft);
  EXPECT_EQ(body.dragged, 1);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(body.dragged, 0);
}

// A click on the own character riding in one of the third turn's shapes,
// in a scene of kind 0, asks to dismount; any other case sends nothing.
TEST_F(MouseRouting, AClickOnTheOwnRiderOfAThirdTurnShapeDismounts) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Tzu_Player player(0);
  Tzu_Man &own = *zu_ManManager->OwnMan;
  own.Player = &player;
  own.Riding = 1;
  zu_SceneCtrl->Kind = 0;
  struct Case {
    uint8_t thirdTurn, shape, riding;
    int32_t kind;
    bool dismounts;
  };
  const Case cases[] = {{1, 20, 1, 0, true},  {1, 151, 1, 0, true}, {0, 20, 1, 0, false},
                        {1, 19, 1, 0, false}, {1, 20, 0, 0, false}, {1, 20, 1, 1, false}};
  for (const Case &c : cases) {
    zu_Commute->ClearQueues();
    zu_Role->ThirdTurnDone = c.thirdTurn;
    player.shape = c.shape;
    own.Riding = c.riding;
    zu_SceneCtrl->Kind = c.kind;
    PressOn(&own, mbLeft);
    Release(mbLeft, 400, 300);
    const std::vector<std::string> sent = Queued();
    const bool dismount = std::find(sent.begin(), sent.end(), std::string("\x9F\x02\x02", 3)) != sent.end();
    EXPECT_EQ(dismount, c.dismounts) << int{c.shape} << " " << int{c.thirdTurn};
  }
  own.Player = nullptr;
  zu_MsgSender.reset();
}

TEST_F(MouseRouting, NpcClickWaitsForTheSceneAndTheModalWindow) {
  Tzu_NPC npc;
  zu_NowTime = 50000;
  PressOn(&npc, mbLeft);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(npc.FSelectTime, zu_NowTime); // the click reached the NPC
  npc.FSelectTime = 1;                    // long ago: a further click would be taken
  zu_SceneCtrl->EffectBusy = 1;           // a busy scene walks instead
  HoldWalks();
  PressOn(&npc, mbLeft);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(npc.FSelectTime, 1u);
  EXPECT_TRUE(Walked());
  zu_SceneCtrl->EffectBusy = 0;
  zu_Role->Conditions[9] = 71;
  PressOn(&npc, mbLeft);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(npc.FSelectTime, 1u);
  EXPECT_EQ(note.SystemQueue.back().text, "昏迷中......");
}

TEST_F(MouseRouting, TheCrossServerContestNpcOpensTheQueries) {
  struct Case {
    const char *what;
    bool crossServer;
    int32_t scene, npcId;
    bool modal, busy;
    bool opens;
    // On the two cross-server maps no other NPC is selected; on 15049 every
    // NPC click is the map command "1a".
    bool taken = false;
    std::string request = std::string();
  };
  const Case cases[] = {
      {"the contest NPC", true, 15044, 41247, false, false, true},
      {"even over a modal window", true, 15044, 41247, true, false, true},
      {"on the first server", false, 15044, 41247, false, false, false},
      {"on another map", true, 15049, 41247, false, false, false, true, "1a"},
      {"another NPC", true, 15044, 41248, false, false, false, true},
      {"in a busy scene", true, 15044, 41247, false, true, false},
  };
  zu_NowTime = 50000;
  for (const Case &c : cases) {
    Tzu_NPC npc;
    npc.id = c.npcId;
    npc.FSelectTime = 1;
    zu_Commute->ClearQueues();
    zu_Commute->useSecondSocket = c.crossServer;
    zu_SceneCtrl->SceneNo = c.scene;
    zu_SceneCtrl->EffectBusy = c.busy ? 1 : 0;
    mh().SetModal(c.modal, c.modal ? bar : nullptr);
    HoldWalks();
    PressOn(&npc, mbLeft);
    Release(mbLeft, 400, 300);
    ASSERT_EQ(Vex_Pop_5 != nullptr, c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(Vex_Pop_5->Kind, 255) << c.what;
      EXPECT_EQ(Vex_Pop_5->OptionCount, 5) << c.what;
      EXPECT_EQ(npc.FSelectTime, 1u) << c.what; // not selected as well
      Vex_Pop_5->CloseAndFree();
      mh().ProcessQueues();
    } else if (c.busy) {
      EXPECT_TRUE(Walked()) << c.what;
    } else if (c.taken) {
      EXPECT_EQ(npc.FSelectTime, 1u) << c.what;
      const std::vector<std::string> queued = Queued();
      EXPECT_EQ(queued.empty() ? std::string() : queued.back(), c.request) << c.what;
    } else {
      EXPECT_EQ(npc.FSelectTime, zu_NowTime) << c.what;
    }
  }
  mh().SetModal(false, nullptr);
}

TEST_F(MouseRouting, AFestivalLanternTakesItsClickInsteadOfAWalk) {
  zu_SceneCtrl->SceneNo = TRav_GuessLightHandler::kMap;
  Rav_GuessLightHandler = std::make_unique<TRav_GuessLightHandler>();
  TRav_GuessLight &lantern = *Rav_GuessLightHandler->Lanterns[3];
  HoldWalks();
  PressOn(&lantern, mbLeft);
  Release(mbLeft, 400, 300);
  EXPECT_EQ(Rav_GuessLightHandler->CurrentLantern, 4);
  EXPECT_FALSE(Walked());
  TRav_GuessLightHandler::FreeAll();
}

TEST_F(MouseRouting, RightClickPastesOnlyIntoTheChatLine) {
  SetClipboardText(std::string("hi\0\x01!", 5));
  Press(mbRight, 115, 515); // the chat line
  Release(mbRight, 115, 515);
  EXPECT_EQ(chat->Text, "hi!"); // control bytes never arrive as text
  Press(mbRight, 115, 115);     // another entry
  Release(mbRight, 115, 115);
  EXPECT_EQ(field->Text, "");
  SetClipboardText("");
}

TEST_F(MouseRouting, WorkModePressOutsideTheBarEndsTheWork) {
  zu_Cursor->SetShape(22);
  zu_Role->WorkPhase = 4;
  Press(mbLeft, 405, 515); // a control-bar button is pressed, work goes on
  Release(mbLeft, 405, 515);
  EXPECT_EQ(tags[0]->events.size(), 1u);
  EXPECT_EQ(zu_Cursor->Shape, 22);
  Press(mbLeft, 115, 155);
  EXPECT_TRUE(button->events.empty());
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_Role->WorkPhase, 0);
}

TEST_F(MouseRouting, WorkModeGoesOnOnlyInAZoneTheToolFits) {
  Dul_Work = std::make_unique<TDul_Work>();
  BindWorkHooks(GuiHooks());
  struct Case {
    int32_t ground;
    uint32_t tool;
    bool goesOn;
  };
  const Case cases[] = {{2, 45001, true}, {1, 45001, false}, {-1, 45010, false}, {1, 45010, true}};
  for (const Case &c : cases) {
    zu_Cursor->SetShape(22);
    zu_Role->WorkPhase = 4;
    zu_Role->WorkItemId = c.tool;
    Dul_Work->GroundKind = c.ground;
    Dul_Work->WorkStart = 500;
    Dul_Work->Active = 1;
    PressOn(nullptr, mbLeft, 600, 300);
    Release(mbLeft, 600, 300);
    EXPECT_EQ(zu_Cursor->Shape, c.goesOn ? 22 : 0) << c.ground << " " << c.tool;
    EXPECT_EQ(Dul_Work->WorkStart != 0, c.goesOn) << "the gathering zone is told to stop";
    EXPECT_EQ(Dul_Work->Active, c.goesOn ? 1 : 0) << "and its active flag is cleared";
  }
  GuiHooks().setGatheringActive = nullptr;
  GuiHooks().clearGatheringPending = nullptr;
  Dul_Work.reset();
}

TEST_F(MouseRouting, TheWorkToolsRepeatedPickAndTheChildrensCancelledPickReachTheGathering) {
  Dul_Work = std::make_unique<TDul_Work>();
  BindWorkHooks(GuiHooks());
  // A right press on nothing takes the work tool's pick up again.
  zu_Cursor->LastCommandShape = 20;
  zu_Cursor->RepeatLastCommand();
  EXPECT_EQ(zu_Cursor->Shape, 20);
  EXPECT_EQ(Dul_Work->Active, 1);
  // Another repeated command leaves the flag.
  Dul_Work->Active = 0;
  zu_Cursor->LastCommandShape = 61;
  zu_Cursor->RepeatLastCommand();
  EXPECT_EQ(Dul_Work->Active, 0);
  // The children's work pick given up (shape 64) clears the pending flag,
  // and so does its left press.
  Dul_Work->Pending = 1;
  zu_Cursor->SetShape(64);
  zu_Cursor->CancelPick();
  EXPECT_EQ(Dul_Work->Pending, 0);
  EXPECT_EQ(zu_Cursor->LastCommandShape, 0);
  Dul_Work->Pending = 1;
  zu_Cursor->SetShape(64);
  zu_Cursor->PickTargetClick();
  EXPECT_EQ(Dul_Work->Pending, 0);
  GuiHooks().setGatheringActive = nullptr;
  GuiHooks().clearGatheringPending = nullptr;
  Dul_Work.reset();
}

TEST_F(MouseRouting, APressWhileTheAdvancedSkillWorksStopsIt) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  zu_SceneCtrl->WorkInProgress = 1;
  // Idle (mode 1): the press walks as ever.
  PressOn(nullptr, mbLeft, 600, 300);
  Release(mbLeft, 600, 300);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 1);
  // Working (mode 0): the press stops the work and goes no further.
  mox_HighLevelSkill->actionMode = 0;
  zu_Cursor->SetShape(63);
  PressOn(nullptr, mbLeft, 600, 300);
  Release(mbLeft, 600, 300);
  EXPECT_EQ(mox_HighLevelSkill->actionMode, 1);
  EXPECT_EQ(zu_Cursor->Shape, 0);
  EXPECT_EQ(zu_SceneCtrl->WorkInProgress, 0);
  ASSERT_FALSE(note.SystemQueue.empty());
  EXPECT_EQ(note.SystemQueue.back().text, "工作结束");
  mox_HighLevelSkill.reset();
}

} // namespace

TEST_F(MouseRouting, ARightPressOnTheRaceMapAsksForTheRoutePoint) {
  struct Case {
    const char *what;
    int32_t scene;
    int32_t button;
    uint8_t running, clickOff;
    bool sent;
  };
  const Case cases[] = {
      {"race running", 6457, mbRight, 1, 0, true},
      {"clicks blocked", 6457, mbRight, 1, 1, false},
      {"no race", 6457, mbRight, 0, 0, false},
      {"another scene", 1000, mbRight, 1, 0, false},
  };
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  for (const Case &c : cases) {
    zu_Commute->priorityQueue.clear();
    zu_Commute->normalQueue.clear();
    zu_SceneCtrl->SceneNo = c.scene;
    zu_Role->RouteRunning = c.running;
    zu_Role->RouteClickOff = c.clickOff;
    PressOn(nullptr, c.button, 400, 300);
    Release(c.button, 400, 300);
    const std::vector<std::string> q = Queued();
    const bool sent = std::find(q.begin(), q.end(), std::string("\x9b*")) != q.end();
    EXPECT_EQ(sent, c.sent) << c.what;
  }
  zu_MsgSender.reset();
}
