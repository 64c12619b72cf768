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

#include "data/zu_names.h"
#include "games/table/tshark_petinfo.h"
#include "text/typed_text.h"

namespace zu {

struct TGameWindowHooks;
class TDirectDrawSurface;
class Tzu_DragButton;
class TPayloadTake;

enum TStage : uint8_t { stNews = 0, stLogin = 1, stRoleCreation = 2, stWorld = 3, stQuit = 4 };

// What the client keeps of a login between two runs or two connections.
// The password lives in memory only, for the reconnects of this session: it
// is never written to a file nor logged; a file layout that has room for it
// gets that field written empty (see ForFile).
struct TRememberedLogin {
  std::string account;  // at most 16 characters
  std::string password; // at most 16 characters, in memory only
  std::string gateway;  // at most 15 characters, stored by the login window
  void Clear() { *this = TRememberedLogin{}; }
  TRememberedLogin ForFile() const {
    TRememberedLogin r = *this;
    r.password.clear();
    return r;
  }
};

// The activity-resume record: what the own character was doing when the
// connection dropped, so that the client can go on after logging in again.
struct TActivityResume {
  uint8_t activityType = 0; // 0 none, 1 self-made art practice, 2-5 work, 6-8 advanced life skill
  uint8_t flagBits = 0;
  uint8_t workCommandKind = 0;
  uint8_t workValue = 0;
  uint8_t drillRunning = 0;
  // The self-practice window's place to go on from: its scroll offset and
  // last row click (screen), its auto-refill switch and the character's.
  int32_t drillScroll = 0;
  int32_t drillClickX = 0, drillClickY = 0;
  uint8_t drillAutoRefill = 0;
  uint8_t drillRoleRefill = 0;
  uint8_t pendingWorkValue = 0;
  uint16_t advancedItem = 0;
  uint16_t savedWord = 0;
  uint16_t heldTool = 0;
  uint8_t targetIsSelf = 0;
  // The automatic-work copy: type, x, y, spot kind, spot entry, work state
  // and material; heldTool holds the automatic work's tool.
  std::array<uint8_t, 13> workFields{};
  std::array<uint8_t, 15> furtherBytes{};
  struct Material {
    uint16_t a = 0, b = 0;
    uint8_t c = 0;
  };
  std::array<Material, 3> materials{};
  uint8_t advancedByte = 0;
  // 50 pages of 8 shortcut slots of 10 bytes, pages and slots from 1.
  std::array<std::array<std::array<uint8_t, 10>, 8>, 50> shortcuts{};
};

class Tzu_StageCtrl {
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
  std::string account;
  uint32_t walkLastSent = 0;
  uint32_t addressReportDue = 0;
  uint32_t worldSessionStart = 0;
  uint32_t playCounterMark = 0;
  int32_t playCounter = 0;
  uint32_t connectStart = 0;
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
  bool connecting = false;
  bool stepRan = false;
  bool autoReconnectExit = false;
  std::string secondCode, secondCodeEntry;
  std::string password;
  uint8_t currentStage = stNews;
  uint8_t nextStage = stNews;
  std::string gatewayAddress;
  int32_t gatewayPort = 0;
  int32_t socketErrorCount = 0;
  TRememberedLogin remembered;
  bool serverBrokenMode = false;
  bool keepWindowOnReconnect = false;
  bool transferInProgress = false;
  // Set by Alt+F4; the game window's close handling reads it.
  bool altF4Mark = false;
  // While set, walk clicks do nothing.
  uint8_t walkLock = 0;
  // While set, the NPC side of a field battle takes no turns.
  uint8_t pauseFlag = 0;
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
  int32_t ownRoleId = 0;
  bool referralDone = false;
  int32_t roleSlot = 0; // 0 at creation; the ordinary login reply sets 1
  bool freeBackgroundOnLoginExit = false;
  // What the enter-world message carried, decoded, for the scene and the own
  // character to take over.
  struct TEnterWorldData {
    int32_t clock = 0;
    std::string name, secondName;
    uint16_t scene = 0, x = 0, y = 0;
    std::string roleData; // the role record without the 50-byte character record
  } enterWorld;
  // The six per-game tables that the second-level handlers fill; an accepted
  // login clears them.
  std::function<void()> clearPerGameTables;

  // ---- helper records ----
  std::array<uint8_t, 855> questFlags{}; // 5 bytes: flags 1-40, 800: 1-6400, 50: 1-400
  // The pet backpack: 4 pages of 25 entries of 15 bytes, the item id (u16,
  // 0 empty) first.
  // Message 183 sub-code 35 refills it.
  std::array<std::array<std::array<uint8_t, 15>, 25>, 4> petBackpack{};
  // The furniture states of the own home (picture numbers of its 20-pixel
  // scene elements), applied when a home scene 21xxx or 22xxx is loaded.
  // A home message would fill it, 100 entries for 21xxx homes and 87 for
  // 22xxx homes; which message carries them is not known, so it stays
  // empty.
  std::vector<int32_t> homeFurniture;
  // Kept from the own role's data at login: the first four birthday bytes,
  // a value of the login tail and the combat experience's large unit (units
  // of 2,000,000,000).
  uint32_t roleBirthdayValue = 0;
  int32_t loginTailValue = 0;
  uint8_t CombatExpHigh = 0;
  // Set by message 153 sub-code 3 (a match runs) and by message 50
  // sub-code 71 (items locked); both refuse dropping items.
  uint8_t matchFlag = 0;
  uint8_t itemLockFlag = 0;
  std::array<int32_t, 200> itemList{};
  int32_t itemListCount = 0;
  std::array<std::array<uint8_t, 3>, 5> threeByteTable{}; // entries 1-5 stored at 0-4
  bool battleItemActive = false;
  // The weapon skills that the special weapons (15901-15906: two entries)
  // and the ancient weapons (twenty entries) may use: a weapon value that
  // the second word of the hand-weapon slot matches, and the one or two
  // weapon-skill slots (1-4) it opens.
  // Which server message fills the two tables is not known, so they stay
  // empty and those weapons open no weapon skill.
  struct WeaponSkillEntry {
    uint16_t weaponValue = 0;
    uint8_t slotA = 0, slotB = 0;
  };
  std::array<WeaponSkillEntry, 2> specialWeaponSkills{};
  std::array<WeaponSkillEntry, 20> ancientWeaponSkills{};
  // While set, siege structures of the kinds 44005 and 44007 stand one cell
  // larger in the sieges (war kinds 5 and 15). What sets them is not known;
  // they start clear.
  uint8_t StructureFlag44005 = 0;
  uint8_t StructureFlag44007 = 0;
  uint8_t battleItemSpeed = 0;
  int32_t serverNumber = 0;
  TActivityResume resume;
  // The own role's accumulated playing time in quarters of 75 s (message 51);
  // the timed-effect conditions read it.
  int32_t roleTimeQuarters = 0;
  // The inner elixir as the server last reported it (message 189 sub-code
  // 69): 29 bytes that outlive the elixir window.
  std::array<uint8_t, 29> ElixirState{};
  // The own character's two guardian gods as the server last reported them
  // (message 169 sub-code 183, 24 bytes each), and the god whose window is
  // open (1 or 2; 253 and 254 show nothing).
  struct TGuardianGod {
    uint8_t Kind = 0; // 1..6 a god; 0 and 249..254 none
    uint8_t Level = 0;
    std::array<uint8_t, 6> EffectPoints{};
    uint8_t Experience = 0; // 0..100
    uint8_t Devotion = 0;   // 0..100
    uint8_t FreePoints = 0;
    uint8_t Flowers = 0;
    double Ritual = 0;       // the offering's end, not 0 while the god is enshrined
    uint32_t Possession = 0; // not 0 while the god possesses the character
    bool HasGod() const { return Kind >= 1 && Kind <= 6; }
  };
  std::array<TGuardianGod, 2> GuardianGods{};
  uint8_t SelectedGod = 254;
  // The eight guardian beasts of the own organisation's headquarters (kinds
  // 93..97 and 160..162 in that order), as the server reports them: the
  // state byte picks the caption's font and colour, the level its place,
  // the appearance id the sprite drawn.
  struct TGuardianBeast {
    uint8_t State = 0;
    uint8_t Level = 0;
    uint16_t Appearance = 0;
  };
  std::array<TGuardianBeast, 8> GuardianBeasts{};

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
  bool ContainsForbiddenWord(const std::string &text) const;
  bool IsBusyWindowOpen() const;
  // The state of each of the three city contests (1 and 2 are the two
  // holding states), shown on their banners.
  std::array<uint8_t, 3> ContestStates{};
  // True when the role id is in the contest list (up to 200 ids).
  bool IsContestListed(int32_t roleId) const {
    return std::find(contestListed.begin(), contestListed.end(), roleId) != contestListed.end();
  }
  // Message 169 sub-code 208: the role ids it carries (32 bits each) extend
  // the contest list up to its 200 entries.
  void OnContestList(const std::string &ids);
  static constexpr std::size_t kContestListMax = 200;
  std::vector<int32_t> contestListed;
  // The three leading places of the ranked battles of kind 28 and the own
  // value: the counters show them and a fighter whose id is one of the
  // places' role ids is marked in the battle. No server message is known
  // to fill them, so they stay empty.
  struct TContestPlace {
    int32_t roleId = 0;
    uint8_t present = 0;
    std::string name;
    int32_t value = 0;
  };
  struct TContestPlaces {
    std::array<TContestPlace, 3> places{};
    int32_t ownValue = 0;
    bool Lists(int32_t roleId) const {
      return roleId != 0 &&
             std::any_of(places.begin(), places.end(), [roleId](const TContestPlace &p) { return p.roleId == roleId; });
    }
  };
  TContestPlaces ContestPlaces;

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
  // The pet shark, written by message 172 only.
  TShark_PetInfo Shark;
  // Three values kept after the shark record; the first is the point store's
  // game points.
  std::array<uint16_t, 3> SharkTail{};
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
  std::string serverTimeText; // the server's time as its notice gave it
  bool archiving = false;     // the server is saving: the own walk waits
  // Set when a single duel invitation was asked.
  uint8_t duelQuestionOpen = 0;

  // ---- item data the server sends ----
  // The attribute-weapon list of the special weapons (four 24-byte records)
  // and the ancient-weapon list (forty 25-byte records), kept as the
  // server's raw blocks.
  // Message 50's replies 105 and 106 fill the ancient list; no reply laid
  // out for the client fills the special weapons' list, so it stays empty.
  std::array<std::array<uint8_t, 24>, 4> specialWeaponList{};
  std::array<std::array<uint8_t, 25>, 40> ancientWeaponList{};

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
  // The answer the last guessing message set; shown over the own head when
  // the guessing cursor runs out.
  uint16_t guessAnswer = 0;
  // Message 173 sub-codes 11..15 and 17: the organisation merge question
  // (the password prompt follows a yes) and the merge results.
  void HandleOrgMergeMessage(const std::string &payload);
  // The contests of kinds 1..8: level (0 none), grade, the contest's value
  // and the trophy item worked out from them.
  struct TContestRecord {
    uint8_t level = 0;
    uint8_t grade = 0;
    int32_t value = 0;
    int32_t trophy = 0;
  };
  std::array<TContestRecord, 8> contestRecords{};
  // The look the own wrong guess takes once its cursor runs out.
  uint16_t wrongGuessLook = 0;
  // The three champions as the server sent them (45 bytes each): the statue
  // look at offset 28, the name as a short string at 29.
  static constexpr std::size_t kChampionRecordSize = 45;
  std::array<std::string, 3> championRecords{};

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

// Tables the second-level handlers fill from payloads: 100 records of 563
// bytes and 1000 records of 28 bytes (the latter stored last record first).
// Only as many whole records as fit are taken.
struct TRecordTables {
  std::vector<std::string> table563; // at most 100
  std::vector<std::string> table28;  // at most 1000
};
extern TRecordTables RecordTables;
void LoadRecordTable563(const std::string &payload);
void LoadRecordTable28(const std::string &payload);

// The game-master test by built-in role ids. It only shapes what the client
// offers; the server decides what a game master may do.
bool IsListedGmId(int32_t id);
// The four role ids of the table (a setting with these defaults).
extern std::array<int32_t, 4> ListedGmIds;
// The rest flag and the rest-recovery flag, both set by the rest message;
// while both are set the scene recovers the own vitals.
extern uint8_t RestFlag;
extern uint8_t RestRecoveryFlag;

// The process-wide game-master flag, set from the login tail of the own
// role data.
extern bool GameMasterFlag;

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

std::string CleanGbkText(std::string_view text);
// The same with the game window's edition switches (1 or 2 set: short names).
std::string TruncateName(std::string_view text);
uint8_t QuestBitMask(bool on, int bit);

} // namespace zu
