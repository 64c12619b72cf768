// The stage controller: the stage machine (news picture, login, role
// creation, world, quit), the connection and login road, the per-frame step
// that drains the received messages into the dispatcher and pumps the sends.
// One instance, created by the first surface initialisation and freed at
// shut-down. It derives from the handlers' side (dispatch/stage_handlers.h:
// the message handlers that run on it) and that from the session record
// (data/session/stage_session.h: what the handlers fill and the windows
// read); the floors beneath reach it only through StageSession() and
// StageLinks(). Its implementation is split by concern:
//   zu_stage.cpp              creation, stages and transitions, the step
//   zu_stage_login.cpp        connect, log in, disconnect, quit, transfer
//   zu_stage_loginresults.cpp the login results (messages 1, 5, 22, 30, 37,
//                             54, 148), registered through the stage's links
//   zu_stage_checks.cpp       gateway and name checks, the contest list
//   zu_stage_helpers.cpp      text helpers, quest flags, small tables
//   zu_stage_requests.cpp     request wrappers, answers
//   zu_stage_screens.cpp      what each stage shows and frees, drawing
//   zu_stage_resume.cpp       the activity-resume record
//   zu_stage_bind.cpp         creation for the game window, its hooks, input
//
// Driving it: the game window calls Step once per frame (drain and dispatch,
// send pump, deferred window changes, the stage's duties), then Draw when it
// draws; input goes to the seven input entries. Handlers of other message
// families register with the dispatcher (src/dispatch/zu_dispatch.h).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/stage_session.h"
#include "data/tables/data_checksums.h"
#include "data/zu_names.h"
#include "dispatch/stage_handlers.h"
#include "text/typed_text.h"

namespace zu {

struct TGameWindowHooks;
class TMessageTable;
class TDirectDrawSurface;
class Tzu_DragButton;

// The handlers of the message families that run on it, with the records
// they fill and the windows read, are the classes it derives from
// (dispatch/stage_handlers.h, data/session/stage_session.h).
class Tzu_StageCtrl : public TStageHandlers {
public:
  Tzu_StageCtrl();
  ~Tzu_StageCtrl();
  // The stage's full-screen picture (news or login), and the second news
  // picture; empty when missing.
  std::unique_ptr<TDirectDrawSurface> background;
  std::unique_ptr<TDirectDrawSurface> newsSecond;
  Tzu_StageCtrl(const Tzu_StageCtrl &) = delete;
  Tzu_StageCtrl &operator=(const Tzu_StageCtrl &) = delete;

  // ---- core fields ----
  uint32_t walkLastSent = 0;
  uint32_t addressReportDue = 0;
  uint32_t worldSessionStart = 0;
  // When the login request went out on an open connection: its answer has
  // as long as the connection had.
  uint32_t loginSentAt = 0;
  uint32_t worldEntryTime = 0;
  int32_t walkStartX = -1, walkStartY = 0;
  int32_t walkEndX = 0, walkEndY = 0;
  int32_t referralValue = 0;
  int32_t hourlyNotices = 0;
  bool walkPending = false;
  bool addressReported = false;
  bool kicked = false;
  bool connectFailShown = false;
  bool stepRan = false;
  bool autoReconnectExit = false;
  std::string secondCode, secondCodeEntry;
  uint8_t nextStage = stNews;
  int32_t gatewayPort = 0;
  int32_t socketErrorCount = 0;
  bool keepWindowOnReconnect = false;
  // Set by Alt+F4; the game window's close handling reads it.
  bool altF4Mark = false;
  // While set, walk clicks do nothing.
  uint8_t walkLock = 0;
  // Set by the offline self-practice before it leaves the game.
  bool offlinePractice = false;
  // What the pet bank and pet life-skill requests sent, for their answers.
  std::string petBankDepositText, petBankWithdrawText, petLifeSkillText;

  // ---- login results ----
  bool newAccountSecondCode = false;
  bool existingRoleSecondCode = false;
  bool roleDataAwaited = false;
  // A login request is out and its answer has not come: the login window
  // says that the client is logging in.
  bool loginAnswerAwaited = false;
  bool loggedIn = false;
  uint8_t loginKind = 0;
  std::string entryText1, entryText2;
  std::string roleName;
  std::array<uint8_t, 7> roleBytes{};
  bool referralDone = false;
  int32_t roleSlot = 0; // 0 at creation; the ordinary login reply sets 1
  bool freeBackgroundOnLoginExit = false;
  // The six per-game tables that the second-level handlers fill; an accepted
  // login clears them.
  std::function<void()> clearPerGameTables;

  // ---- helper records ----
  std::array<uint8_t, 855> questFlags{}; // 5 bytes: flags 1-40, 800: 1-6400, 50: 1-400
  std::array<int32_t, 200> itemList{};
  int32_t itemListCount = 0;
  std::array<std::array<uint8_t, 3>, 5> threeByteTable{}; // entries 1-5 stored at 0-4

  // ---- the game window's side ----
  // Set when the controller asks the game window to close; the game window
  // binds closeGameWindow to its Close.
  bool gameWindowClosing = false;
  std::function<void()> closeGameWindow;

  // ---- stages ----
  void EnterStage();
  void LeaveStage();
  void Step();
  void Draw();
  // Once per frame in the world stage, after the scene picture is on the
  // back surface: the scene's drawing there, then the running mini-game's.
  void DrawSurfaceOverlay(TDirectDrawSurface &back);

  // ---- input entries (the game window calls them; they go to the window
  // manager, except that in the news stage a key or a press leaves it) ----
  void KeyDown(uint16_t &key, uint16_t shift);
  void KeyUp(uint16_t &key, uint16_t shift);
  void KeyPress(uint8_t c);
  void MouseDown(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void MouseUp(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void MouseMove(uint16_t shift, int32_t x, int32_t y);
  void DblClick();

  int previousMessageId = -1;

  // ---- login road ----
  void ConnectAndLogin(const std::string &account, const std::string &password);
  void LoginAgain(const std::string &account, const std::string &password);
  void OnConnected();
  void OnDisconnected();
  // kind: 1 send, 2 receive, 3 connect, 4 disconnect, other values ignored.
  void OnSocketError(int kind, int &errorCode);
  void WipeCredentials();
  void Quit();
  void CloseAfterDisconnect();
  void SetSecondCode(const std::string &text) { secondCode = text; }
  void SetSecondCodeEntry(const std::string &text) { secondCodeEntry = text; }
  bool AutoReconnectApplies();
  // Shows a box whose OK ends the game. Once one is up, the disconnect that
  // usually follows (the handler closed the connection itself) shows no box
  // of its own over it: the player keeps the reason the server gave.
  void ShowEndingBox(const std::string &text);
  bool endingBoxShown = false;
  // Whether the per-role settings have their auto-reconnect option on.
  std::function<bool()> autoReconnectOption;
  void AskReferral(bool answered, const std::string &text);
  // The referral prompt with AskReferral as its answer.
  void AskReferralPrompt();
  void ConfirmRequest127(bool yes) override;

  // ---- login results (handlers of the dispatcher) ----
  void OnLoginReply(const std::string &payload);
  void OnPasswordResult(const std::string &payload);
  void OnRoleNameResult(const std::string &payload);
  void OnEnterWorld(const std::string &payload);
  void OnDeleteRoleResult(const std::string &payload);
  void OnRoleLeft(const std::string &payload);
  void OnReferrerPrompt(const std::string &payload);
  // The login window opens again (busy cleared, password emptied) while the
  // login stage lasts: the road after a reply the client cannot use.
  void UnlockLoginWindow();
  // The answer awaited to the login request (message `id`) could not be
  // read: as after a refusal, a box says so and its OK opens the login
  // window again.
  void LoginReplyUnreadable(uint8_t id);
  void ReadLoginReply(const std::string &payload);
  void ReadEnterWorld(const std::string &payload);
  // The follow-up of the login window's message boxes.
  void BackToLoginWindow();

  // Called whenever a look slot of a character is set (0 = put on) or
  // emptied (1 = taken off), for worn items whose wearing acts elsewhere.
  // No such item is known yet, so nothing follows.
  void OnWornItemChange(uint16_t /*itemId*/, uint8_t /*change*/, uint8_t /*quality*/) {}

  // ---- checks ----
  bool IsLoopbackGateway() const;
  bool IsAcceptableName(const std::string &text, TextCode code = TextCode::Gbk) const override;
  bool IsBusyWindowOpen() const override;
  void OnContestList(const std::string &ids) override;

  // ---- world stage duties ----
  void RequestWalk(int32_t x, int32_t y);
  void ClearPendingWalk();
  void HourlyNotices();

  // ---- stage screens ----
  void LoadNewsPicture();
  void EnterLoginScreen();
  void EnterRoleCreation();
  void CreateWorldWindows();
  void FreeNewsPictures();
  void FreeLoginWindows();
  void FreeRoleCreation();
  void FreeWorldWindows();
  void CreateItemIcons();
  void RestoreStagePictures();

  // ---- money buttons of the world screen ----
  std::array<Tzu_DragButton *, 2> moneyButtons{};
  std::string MoneyButtonFile() const;
  void MoneyButtonClick(int32_t tag);
  void SaveMoneyButtons();
  void LoadMoneyButtons();

  std::string ReplaceUndisplayableChars(std::string_view text) const override;
  bool IsAcceptableText(std::string_view text, TextCode code = TextCode::Gbk) const override;
  bool IsQuestFlag40Set(int32_t n) const override;
  bool IsQuestFlag6400Set(int32_t n) const;
  bool IsQuestFlag400Set(int32_t n) const;
  void SetQuestFlag40(int32_t n, bool on);
  void SetQuestFlag6400(int32_t n, bool on);
  void SetQuestFlag400(int32_t n, bool on);
  bool IsInItemList(int32_t id) const;
  std::array<uint8_t, 3> FindThreeByteEntry(uint8_t key) const override;
  void SendRoleNameCheck(const std::string &text);
  void SendRoleEntry(uint8_t kind, const std::string &text);
  // One-line request wrappers (the chat ones carry the chat input's item
  // links; an empty link block without a chat input).
  void SendWorldChat(const std::string &text);
  void SendBroadcastChat(const std::string &text);
  void SendSchoolChat(const std::string &text);
  void SendOrgChat(const std::string &text);
  void SendTeamChat(const std::string &text);
  void SendCoupleChat(const std::string &text);
  void SendWishChat(const std::string &text);
  void SendGuestChat(const std::string &text);
  void SendPrivateChat(int64_t targetId, const std::string &text);
  void SendNearbyChatTo(uint8_t count, const std::vector<int32_t> &ids, const std::string &text);
  void SendValueList(uint8_t count, const std::vector<int32_t> &values);
  void SendLeaveGame();
  void SendStandPosition(int32_t x, int32_t y, int32_t kind) override;
  void SendChangeScene(int32_t scene, int32_t a, int32_t b, int32_t kind);
  void SendCommandText(const std::string &text);
  // The box password: the server decides; the client keeps no answer table.
  bool CheckBoxPassword(bool accepted, bool closeFlag, const std::string &text);
  void AnswerInvitation(bool yes, int32_t id);
  void BattleItemHook(int32_t itemId, int phase);
  void AnswerCombinedSkillInvitation(bool yes, int32_t inviterId) override;
  void ToggleVehicleInside() override;
  // The alight button: asks to alight while the own cart's inside view is on.
  void AskAlightFromButton();
  void RemoveSchoolItems() override;
  // Opens server.ini in the client's folder and closes it; a missing file
  // raises EInOutError (dropped by the stage change's guard).
  void ProbeServerIni();

  // ---- activity resume ----
  bool SaveActivityForResume();
  void ClearSelfMadeWugonState();
  void RestoreShortcutLayout() override;
  // Binds the first bag entry of the item in state 0 to the first free
  // shortcut slot of the current page; nothing when there is none.
  void PutItemOnShortcutBar(uint16_t itemId, uint16_t itemValue, uint8_t quality);
  void PutItemsOnShortcutBar(uint16_t itemId, int32_t count) override;
  void RestoreActivityFields() override;
  bool NewRoleFormOpen() const override;
  void ResetNewRoleForm() override;

  // Hooks of the outside world not yet owned by a built subsystem. Each is
  // empty until its owner binds it; an empty hook does nothing.
  std::function<bool()> activityToResume; // the snapshot's answer of SaveActivityForResume

private:
  void RunStageExit(uint8_t stage);
  void RunStageEntry();
  void EnterWorldStage();
  void DrainReceived();
  void LoginStageTimeout();
  void WorldStageDuties();
  // Sends the walk leg to (toX, toY), from the remembered leg start when there
  // is one, and forgets the pending walk.
  void SendWalkLeg(int32_t toX, int32_t toY);
  bool IsQuestFlagSet(int32_t n, int32_t size, std::size_t base) const;
  void SetQuestFlag(int32_t n, bool on, int32_t size, std::size_t base);
};

// The one stage controller, created by the first surface initialisation.
extern std::unique_ptr<Tzu_StageCtrl> zu_StageCtrl;

// Creates zu_StageCtrl for the game window: closing goes to the application's
// loop, the dispatcher's faults to the error log, the checksums read the data
// root, the auto-reconnect option comes from the per-role settings.
void CreateStageController();
// Binds the game window's stage, frame and input hooks to the controller.
void BindStageHooks(TGameWindowHooks &hooks);
// The part of them the frame's re-login after a transfer uses: the login,
// the own role id as its account and the request builder's restart.
void BindTransferHooks(TGameWindowHooks &hooks);
// Whether a press at (x, y) waits for the frame that looks there: on a map
// the figures, NPCs and things find themselves under the mouse as the frame
// draws them, at the point that drawing looked at, and a press elsewhere
// would reach what lay under the pointer before it moved.
bool WorldPressWaitsForFrame(int32_t x, int32_t y);
// Registers the login results (messages 1, 5, 22, 30, 37, 54, 148) into the
// dispatcher's table; the stage's links hand it to the dispatcher.
void RegisterLoginResultHandlers(TMessageTable &table);

// A JPEG picture as a new surface; empty when the bytes do not decode. With
// `damage`, why the bytes did not decode, or that the decoder had to fill in
// damaged data (the surface is then made all the same); empty when whole.
std::unique_ptr<TDirectDrawSurface> JpegToSurface(std::vector<uint8_t> bytes, std::string *damage = nullptr);
// The login background of the language type (2 takes the "_gat" variant).
std::string LoginBackgroundFile(int32_t languageType);

// ---- free helpers of the stage controller's unit ----

// The dotted gateway address test: true (refuse) when the first two numbers
// are 127 and 0, or when either is no number.
bool IsLoopbackAddress(const std::string &address);

uint8_t QuestBitMask(bool on, int bit);

} // namespace zu
