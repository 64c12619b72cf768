// The stage controller: the stage machine (news picture, login, role
// creation, world, quit), the connection and login road, the per-frame step
// that drains the received messages into the dispatcher and pumps the sends,
// the data-file checksums, and the records that the server-message handlers
// fill. One instance, created by the first surface initialisation and freed
// at shut-down. Its implementation is split by concern:
//   zu_stage.cpp          creation, stages and transitions, the step
//   zu_stage_login.cpp    connect, log in, disconnect, quit, transfer
//   zu_stage_checks.cpp   gateway and name checks, checksums, forbidden words
//   zu_stage_helpers.cpp  text helpers, quest flags, small tables
//   zu_stage_requests.cpp request wrappers, answers, payload tables
//   zu_stage_screens.cpp  what each stage shows and frees, drawing
//   zu_stage_resume.cpp   the activity-resume record
//   zu_stage_bind.cpp     creation for the game window, its hooks, input
// and the login results of the dispatcher (src/dispatch/account/zu_login_results.cpp).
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
#include "data/zu_names.h"
#include "text/typed_text.h"

namespace zu {

struct TGameWindowHooks;
class TDirectDrawSurface;
class Tzu_DragButton;
class TPayloadTake;

enum TStage : uint8_t { stNews = 0, stLogin = 1, stRoleCreation = 2, stWorld = 3, stQuit = 4 };

// The records the handlers fill and the windows read are the session record
// it derives from (data/session/stage_session.h).
class Tzu_StageCtrl : public TStageSession {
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
  uint32_t playCounterMark = 0;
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
  bool playCounterRunning = false;
  bool kicked = false;
  bool connectFailShown = false;
  bool stepRan = false;
  bool autoReconnectExit = false;
  std::string secondCode, secondCodeEntry;
  uint8_t currentStage = stNews;
  uint8_t nextStage = stNews;
  int32_t gatewayPort = 0;
  int32_t socketErrorCount = 0;
  bool keepWindowOnReconnect = false;
  bool transferInProgress = false;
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
  std::array<uint8_t, 7> newRoleAttributes{};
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

  // ---- dispatch ----
  void DispatchMessage(uint8_t id, const std::string &payload);
  int previousMessageId = -1;
  void ShowPayloadLength(const std::string &payload);
  void ForwardBattleMessage(uint8_t id, const std::string &payload);
  // Message 209: the own character enters a field battle.
  void OnBattleStart(const std::string &payload);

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
  void ConfirmRequest127(bool yes);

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
  void OnOrgRecallVote(const std::string &payload);
  // Scene ready (message 49): the pending scene change completes.
  void OnSceneReady(const std::string &payload);
  // A map change emptied the groups: they are rebuilt when the scene is ready.
  bool groupRefreshPending = false;
  // The game clock (message 51).
  void OnGameClock(const std::string &payload);
  // The roaming hunters' states (161) and the hunters chasing the own
  // character (162).
  void OnHunterStates(const std::string &payload);
  void OnHuntersChasing(const std::string &payload);
  // Firework and text-firework shows on the map (message 177).
  void OnMapShow(const std::string &payload);
  // ---- the own role's full data and value lists ----
  void OnCharacterDied(const std::string &payload); // 29
  void OnRoleData(const std::string &payload);      // 159
  void OnAttributesB(const std::string &payload);   // 114
  void OnAttributesC(const std::string &payload);   // 118
  // The follow-up of the login window's message boxes.
  void BackToLoginWindow();
  // Message 140: the chat bans set and lifted (src/dispatch).
  void OnChatBanAndFights(const std::string &payload);

  // ---- people on the map (handlers of the dispatcher) ----
  void OnCharactersShown(const std::string &payload);
  void OnWalks(const std::string &payload);
  void OnCharactersShownAgain(const std::string &payload);
  void OnCharactersMoved(const std::string &payload);
  void OnCharacterGone(const std::string &payload);
  void OnPlayerSchool(const std::string &payload);
  void OnEscortCart(const std::string &payload);
  void OnCharacterMark(const std::string &payload);
  void OnCharacterByte(const std::string &payload);
  void OnCharacterState(const std::string &payload);
  // ---- the registries of known people ----
  // Message 64: the known players it names; the ids read, in order.
  std::vector<int32_t> OnPlayerRecords(const std::string &payload);
  void OnPlayerRecordsOnline(const std::string &payload);
  void OnSchoolRecord(const std::string &payload);
  void OnOrganisationRecords(const std::string &payload);
  void OnTeamList(const std::string &payload);
  void OnTeamUpdate(const std::string &payload);
  void OnSchoolMessage(const std::string &payload);
  // The sub-code families of message 191; each answers whether it took the
  // sub-code.
  struct TSchoolMessage;
  bool OnSchoolFoundingAndOffices(TSchoolMessage &run);
  bool OnSchoolFeaturesAndVotes(TSchoolMessage &run);
  bool OnSchoolMembersAndTitles(TSchoolMessage &run);

  // ---- the safe trade (31 to 35) ----
  void OnTradeRequest(const std::string &payload);
  void OnTradeItem(const std::string &payload);
  void OnTradeMoney(const std::string &payload);
  void OnTradeDone(const std::string &payload);
  void OnTradeState(const std::string &payload);
  // ---- the NPC shop (9, 10, 27, 52) ----
  void OnShopGoods(const std::string &payload);
  void OnShopPurchaseResult(const std::string &payload);
  void OnShopPrices(const std::string &payload);
  void OnShopSaleResult(const std::string &payload);
  // ---- leaving a school and items granted (124, 119) ----
  void OnLeaveSchoolResult(const std::string &payload);
  void OnItemsGranted(const std::string &payload);
  // ---- the bank (38, 39, 40, 136) ----
  void OnBankMoneyResult(const std::string &payload);
  void OnBankItemResult(const std::string &payload);
  void OnBankContents(const std::string &payload);
  void OnBankStorageFee(const std::string &payload);
  void OnBankStoreCountEntered(bool ok, int32_t count);
  std::string bankStoreItemName; // the item of the storage-fee question
  // ---- the auction house (55, 56, 58, 60) ----
  void OnAuctionLot(const std::string &payload);
  void OnAuctionResult(const std::string &payload);
  void OnAuctionBid(const std::string &payload);
  void OnAuctionLotState(const std::string &payload);
  // Set when a battle starts while the auction window is open.
  uint8_t auctionClosedByBattle = 0;
  // ---- the escort agency and the post office (71 to 77) ----
  void OnJobItemGiven(const std::string &payload);
  void OnDeliveryReward(const std::string &payload);
  void OnWaitingGoods(const std::string &payload);
  void OnConsignedToYou(const std::string &payload);
  void OnGoodsCollected(const std::string &payload);
  void OnJobItemTaken(const std::string &payload);
  void OnJobList(const std::string &payload);
  // ---- mail (62, 63, 70) ----
  void OnMailList(const std::string &payload);
  void OnMailNotice(const std::string &payload);
  void OnMailText(const std::string &payload);
  void AnswerSchoolMail(bool ok);
  // ---- organisations (78 to 92) ----
  void OnOrgRecommendation(const std::string &payload);
  void OnOrgFounded(const std::string &payload);
  void OnOrgLeaderHandedOver(const std::string &payload);
  void OnOrgRankChanged(const std::string &payload);
  void OnOrgMoney(const std::string &payload);
  void OnOrgTitleGiven(const std::string &payload);
  void OnOrgInvitation(const std::string &payload);
  void OnOrgJoinAnswer(const std::string &payload);
  void OnOrgExpelled(const std::string &payload);
  void OnOrgMemberLeft(const std::string &payload);
  void OnOrgRanks(const std::string &payload);
  void OnOrgRules(const std::string &payload);
  void OnOrgLeaderDeposed(const std::string &payload);
  void OnOrgOnlineMembers(const std::string &payload);
  // ---- organisation relations, organisation mail, mentors (173, 152, 145) ----
  void OnOrgRelations(const std::string &payload);
  // Called whenever a look slot of a character is set (0 = put on) or
  // emptied (1 = taken off), for worn items whose wearing acts elsewhere.
  // No such item is known yet, so nothing follows.
  void OnWornItemChange(uint16_t /*itemId*/, uint8_t /*change*/, uint8_t /*quality*/) {}
  // The organisation's rank titles (rank byte, length byte, title per rank)
  // in the shared list window.
  void ShowOrgRankTitles(const std::string &text);
  void OnOrgMailResult(const std::string &payload);
  void OnMentorRecommended(const std::string &payload);
  void AnswerOrgDiplomacy(bool ok, int32_t kind);
  // ---- marriage and referral (174) ----
  void OnMarriage(const std::string &payload);
  void AnswerDivorce(bool ok, int32_t spouseId);
  // ---- message 190 (zu_message190.cpp) ----
  void OnMessage190(const std::string &payload);
  void ClearCopyItems();
  void OnCoupleRecords(TPayloadTake &take);
  void AnswerIntimacyRequest(bool ok, int32_t tag);
  void AnswerChildQuestion(bool ok, int32_t tag);
  // ---- message 191: player-founded schools (zu_school_messages.cpp) and
  // raised children (zu_child_messages.cpp) ----
  void OnSchoolMergeOrMembers(const std::string &data);
  void OnSchoolEnded(uint16_t school, uint8_t reason);
  void AnswerFoundingSupport(bool ok, int32_t playerId);
  void AnswerSchoolName(bool ok, const std::string &text);
  // Sub-codes 61..103; `data` is the payload after the sub-code.
  void OnChildMessage(uint8_t sub, const std::string &data);
  // The sub-code families of the children's messages; each answers whether
  // it took the sub-code.
  struct TChildMessage;
  bool OnChildBirthAndItems(TChildMessage &run);
  bool OnChildSkillsAndSettings(TChildMessage &run);
  bool OnChildOutingsAndStores(TChildMessage &run);
  void AnswerChildName(bool ok, const std::string &text);
  // The child being named (sub-code 85).
  uint16_t namingChildNumber = 0;

  // ---- checks ----
  bool IsLoopbackGateway() const;
  // A name the player typed (GBK unless said otherwise): the byte rules read
  // its Big5 form, the reserved name and the forbidden words its GBK form.
  bool IsAcceptableName(const std::string &text, TextCode code = TextCode::Gbk) const;
  bool IsBusyWindowOpen() const;
  // Message 169 sub-code 208: the role ids it carries (32 bits each) extend
  // the contest list up to its 200 entries.
  void OnContestList(const std::string &ids);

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

  // ---- helpers ----
  std::string ReplaceUndisplayableChars(std::string_view text) const;
  // The character rule of names on a text in the given code set (applied to
  // its Big5 form).
  bool IsAcceptableText(std::string_view text, TextCode code = TextCode::Gbk) const;
  bool IsQuestFlag40Set(int32_t n) const;
  bool IsQuestFlag6400Set(int32_t n) const;
  bool IsQuestFlag400Set(int32_t n) const;
  void SetQuestFlag40(int32_t n, bool on);
  void SetQuestFlag6400(int32_t n, bool on);
  void SetQuestFlag400(int32_t n, bool on);
  bool IsInItemList(int32_t id) const;
  std::array<uint8_t, 3> FindThreeByteEntry(uint8_t key) const;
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
  void SendStandPosition(int32_t x, int32_t y, int32_t kind);
  void SendChangeScene(int32_t scene, int32_t a, int32_t b, int32_t kind);
  void SendCommandText(const std::string &text);
  // The box password: the server decides; the client keeps no answer table.
  bool CheckBoxPassword(bool accepted, bool closeFlag, const std::string &text);
  void AnswerInvitation(bool yes, int32_t id);
  void BattleItemHook(int32_t itemId, int phase);
  void AnswerCombinedSkillInvitation(bool yes, int32_t inviterId);
  // The boarding question of message 186: request 156/14 with the inviter's
  // id and 1 (yes) or 2 (no).
  void AnswerBoardingInvitation(bool yes, int32_t inviterId);
  // Where a ship from the harbour scene is placed at sea: x, y and the sea
  // scene; false (nothing written) for a scene that is no harbour.
  static bool HarbourSeaEntry(int32_t scene, int32_t &x, int32_t &y, int32_t &seaScene);
  // Message 185 sub-codes 31..33 and 48: the teleport memory points.
  void HandleMemoryPointMessage(uint8_t subCode, const std::string &payload);
  // Leaves the inside view of the cart or ship the own character is in.
  void ToggleVehicleInside();
  // The alight button: asks to alight while the own cart's inside view is on.
  void AskAlightFromButton();
  // A resumed activity whose flags ask for the study servant engages it when
  // the money allows (158/55), else says it cannot.
  void EngageResumedStudyServant();
  void RemoveSchoolItems();
  // Opens server.ini in the client's folder and closes it; a missing file
  // raises EInOutError (dropped by the stage change's guard).
  void ProbeServerIni();

  // ---- movement and map changes (handlers of the dispatcher) ----
  void OnPlaceCharacter(const std::string &payload);
  void OnCharacterSceneMove(const std::string &payload);
  void OnOwnMapChange(const std::string &payload);
  void OnFollowLeader(const std::string &payload);
  void OnEventAnswer(const std::string &payload);

  // ---- ground items and corpses (handlers of the dispatcher) ----
  void OnGroundItemList(const std::string &payload);
  void OnGroundItemsGone(const std::string &payload);
  void OnItemsDropped(const std::string &payload);
  void OnOwnPickUp(const std::string &payload);
  void OnItemTaken(const std::string &payload);
  void OnGroundItemChanged(const std::string &payload);
  void OnCorpseList(const std::string &payload);
  void OnCorpsesAdded(const std::string &payload);
  void OnCorpseGone(const std::string &payload);
  void OnLootPermission(const std::string &payload);

  // ---- own role updates (handlers of the dispatcher) ----
  void OnTickCounter(const std::string &payload);
  void OnConsiderResult(const std::string &payload);
  void OnItemsUsedUp(const std::string &payload);
  void OnItemsAdded(const std::string &payload);
  void OnEquipmentWorn(const std::string &payload);
  void OnEquipmentRemoved(const std::string &payload);
  void OnMartialArtSlot(const std::string &payload);
  void OnSkillTable(const std::string &payload);
  void OnAttributes(const std::string &payload);
  void OnRoleValue(const std::string &payload);
  void OnRoleRefresh(const std::string &payload);

  // ---- team messages (handlers of the dispatcher) ----
  void OnTeamFormed(const std::string &payload);
  void OnTeamDisbanded(const std::string &payload);
  void OnTeamKicked(const std::string &payload);
  void OnTeamLeft(const std::string &payload);
  void OnTeamInvitation(const std::string &payload);

  // ---- the common result (handler of the dispatcher) ----
  void OnResultCode(const std::string &payload);
  // Message 146: the point-card answer (ignored in the login stage).
  void OnPointCardResult(const std::string &payload);
  // Game-master inspection (172) and the locked players (156)
  // (zu_gm_messages.cpp).
  void OnPlayerInspection(const std::string &payload);
  // The other sub-codes of 172, the sub-code still in byte 0: horses, the
  // stable, the pet shark and its race (zu_horse_messages.cpp).
  void HandleHorseAndSharkMessage(const std::string &payload);
  void OnLockedPlayers(const std::string &payload);
  // The dice tables, the locked-player list of 154 and the lottery
  // (zu_dice_messages.cpp).
  void OnDiceTable(const std::string &payload);     // 154
  void OnDiceRoll(const std::string &payload);      // 155
  void OnGroupDice(const std::string &payload);     // 171
  void OnLotteryTicket(const std::string &payload); // 164
  void OnLotteryDraw(const std::string &payload);   // 165
  void OnLotteryNews(const std::string &payload);   // 166

  // ---- chat lines and notices (handlers of the dispatcher) ----
  void OnChatLine(const std::string &payload);
  void OnTradeLine(const std::string &payload);
  void OnNotice(const std::string &payload);
  // The notice display shared by message 20 and the table notices of
  // message 93: kind, text and the three values of kind 4.
  void ShowNotice(uint8_t kind, const std::string &text, int32_t value1, int32_t value2, int32_t value3);
  void OnNicknameChanged(const std::string &payload);
  void OnSocialAction(const std::string &payload);
  bool archiving = false; // the server is saving: the own walk waits
  // Set when a single duel invitation was asked.
  uint8_t duelQuestionOpen = 0;

  // ---- item data the server sends ----

  // ---- activity resume ----
  bool SaveActivityForResume();
  void ClearSelfMadeWugonState();
  // Binds every saved shortcut slot (pages 1..50, slots 1..8) again.
  void RestoreShortcutLayout();
  // Binds the first bag entry of the item in state 0 to the first free
  // shortcut slot of the current page; nothing when there is none.
  void PutItemOnShortcutBar(uint16_t itemId, uint16_t itemValue, uint8_t quality);
  // Puts up to `count` bag entries of the item (state 0; in part 3 also
  // state 4) onto the shortcut bar, stopping when the bar has no free slot;
  // the shown page stays the one that was shown.
  void PutItemsOnShortcutBar(uint16_t itemId, int32_t count);
  // A porter job's goods, checked while the own state is 3..5 and a porter
  // job runs: the carrying item 28007 on the shortcut bar (`carrying`) and
  // the item of the state (`stateItem`); what is missing is answered with
  // the porter request.
  void CheckPorterGoods(uint8_t state, bool carrying, bool stateItem);
  // The own character's work fields take their saved values.
  void RestoreActivityFields();
  // Message 49's continuation of the saved activity (its type, then the
  // flag bits).
  void ResumeSavedActivity();

  // ---- challenges, contest sign-up, account notices, small requests and
  // message 181 (src/dispatch) ----
  void OnChallenge(const std::string &payload);             // 50
  void HandleEventReplyMessage(const std::string &payload); // 50, sub-codes 12 and up
  void OnContestSignUp(const std::string &payload);         // 169, sub-codes 1 and 2
  void OnDialogueText(const std::string &payload);          // 94
  void OnAddressNotice(const std::string &payload);         // 141
  void OnShortMessageResult(const std::string &payload);    // 151
  void OnAccountNotice(const std::string &payload);         // 157
  void AnswerSafeBoxRent(bool ok, int32_t fee);
  void OnTopTenBoard(const std::string &payload);       // 57
  void OnRestPrice(const std::string &payload);         // 139
  void OnCheckValueRequest(const std::string &payload); // 142
  void OnMessage181(const std::string &payload);
  void AnswerPracticeInvitation(bool ok, int32_t inviterId);
  void AnswerRename(bool ok, const std::string &text);
  // The forced-rename prompt (its Cancel button hidden).
  void AskRename();
  // The windows these messages opened, freed with the world windows.
  void FreeNoticeWindows();

  // Hooks of the outside world not yet owned by a built subsystem. Each is
  // empty until its owner binds it; an empty hook does nothing.
  std::function<bool()> activityToResume; // the snapshot's answer of SaveActivityForResume

  // ---- self-made arts, rest, attributes, partners, learning and vitals
  // (handlers of the dispatcher) ----
  void OnSelfMadeArts(const std::string &payload);       // 182
  void OnInnRest(const std::string &payload);            // 95
  void OnMartialArtsRemoved(const std::string &payload); // 122
  void OnBodyEffect(const std::string &payload);         // 153
  void OnAttributePill(const std::string &payload);      // 176
  void OnPartnerMessage(const std::string &payload);     // 179
  void OnMaxVitals(const std::string &payload);          // 99
  void OnStudyResult(const std::string &payload);        // 104
  void OnInnerForce(const std::string &payload);         // 111
  void OnPracticeResult(const std::string &payload);     // 112
  void OnSkillSet(const std::string &payload);           // 128
  void OnCastResult(const std::string &payload);         // 143
  // The answers of the partner invitation, a married partner's intimacy
  // request and the question whether to have a child.
  void AnswerPartnerInvitation(bool ok);
  void AnswerIntimacyRequest(bool ok);
  void AnswerChildQuestion(bool ok);
  // The player whose partner invitation is being answered.
  int32_t partnerInviterId = 0;
  // The number of valid entries of the martial-art manager's created-art
  // list.
  int32_t createdArtCount = 0;
  // Message 173 sub-codes 11..15 and 17: the organisation merge question
  // (the password prompt follows a yes) and the merge results.
  void HandleOrgMergeMessage(const std::string &payload);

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

// A JPEG picture as a new surface; empty when the bytes do not decode. With
// `damage`, why the bytes did not decode, or that the decoder had to fill in
// damaged data (the surface is then made all the same); empty when whole.
std::unique_ptr<TDirectDrawSurface> JpegToSurface(std::vector<uint8_t> bytes, std::string *damage = nullptr);
// The login background of the language type (2 takes the "_gat" variant).
std::string LoginBackgroundFile(int32_t languageType);

// ---- free helpers of the stage controller's unit ----

// The checksum of one file: blocks of 8000 bytes, byte numbers from 1 in each
// block, mode 0, 1 or 2 (any other mode gives 0); the result is |sum|.
int32_t FileChecksum(const std::string &path, uint8_t mode);
int32_t ChecksumBytes(std::string_view bytes, uint8_t mode);
// The 17 data files in the order the server expects their checksums.
extern const char *const kChecksumFiles[17];
// 68 bytes: the checksum of each of the 17 files under the data root, 4 bytes
// each, low byte first.
std::string DataFileChecksums(uint8_t mode);
// Where the data files are: set by the start-up (with a trailing separator).
void SetChecksumDataRoot(const std::string &root);

// The dotted gateway address test: true (refuse) when the first two numbers
// are 127 and 0, or when either is no number.
bool IsLoopbackAddress(const std::string &address);

// Shows the in-game message box with an optional follow-up run on OK. Every
// text also goes to the observer (the headless run logs the boxes with it,
// tests read them).
void StageMessageBox(const std::string &text, std::function<void()> followUp = nullptr);
extern std::function<void(const std::string &text)> StageMessageBoxObserver;

uint8_t QuestBitMask(bool on, int bit);

} // namespace zu
