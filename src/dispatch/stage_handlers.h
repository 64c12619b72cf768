// The server-message handlers' side of the stage controller: the handlers
// of the message families that run on the stage (its member functions,
// defined in the dispatch folders by message area), the records and marks
// only they keep, and the few steps of the stage controller that they ask
// for (virtual here, the stage controller's in shell/stage). The stage
// controller derives from this class, so a handler reads and fills the
// session record and the stage's own code calls the handlers as members.
// The dispatcher's table (zu_dispatch.h) calls the handlers on it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/session/stage_session.h"
#include "text/typed_text.h"

namespace zu {

class TPayloadTake;

enum TStage : uint8_t { stNews = 0, stLogin = 1, stRoleCreation = 2, stWorld = 3, stQuit = 4 };

class TStageHandlers : public TStageSession {
public:
  TStageHandlers() = default;
  virtual ~TStageHandlers() = default;
  TStageHandlers(const TStageHandlers &) = delete;
  TStageHandlers &operator=(const TStageHandlers &) = delete;

  // ---- the stage's marks that the handlers read and set ----
  uint32_t playCounterMark = 0;
  bool playCounterRunning = false;
  uint8_t currentStage = stNews;
  bool transferInProgress = false;

  std::array<uint8_t, 7> newRoleAttributes{};

  // ---- dispatch ----
  void ShowPayloadLength(const std::string &payload);
  void ForwardBattleMessage(uint8_t id, const std::string &payload);
  // Message 209: the own character enters a field battle.
  void OnBattleStart(const std::string &payload);

  virtual void ConfirmRequest127(bool yes) = 0;

  void OnOrgRecallVote(const std::string &payload);
  // Scene ready (message 49): the pending scene change completes.
  void OnSceneReady(const std::string &payload);
  // Message 50, sub-code 67: the server moves the client to another server.
  void OnServerTransfer(const std::string &payload);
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
  // The organisation's rank titles (rank byte, length byte, title per rank)
  // in the shared list window.
  void ShowOrgRankTitles(const std::string &text);
  void OnOrgMailResult(const std::string &payload);
  void OnMentorRecommended(const std::string &payload);
  // ---- marriage and referral (174) ----
  void OnMarriage(const std::string &payload);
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

  // A name the player typed (GBK unless said otherwise): the byte rules read
  // its Big5 form, the reserved name and the forbidden words its GBK form.
  virtual bool IsAcceptableName(const std::string &text, TextCode code = TextCode::Gbk) const = 0;
  virtual bool IsBusyWindowOpen() const = 0;
  // Message 169 sub-code 208: the role ids it carries (32 bits each) extend
  // the contest list up to its 200 entries.
  virtual void OnContestList(const std::string &ids) = 0;

  // ---- helpers ----
  virtual std::string ReplaceUndisplayableChars(std::string_view text) const = 0;
  // The character rule of names on a text in the given code set (applied to
  // its Big5 form).
  virtual bool IsAcceptableText(std::string_view text, TextCode code = TextCode::Gbk) const = 0;
  virtual bool IsQuestFlag40Set(int32_t n) const = 0;
  virtual std::array<uint8_t, 3> FindThreeByteEntry(uint8_t key) const = 0;
  virtual void SendStandPosition(int32_t x, int32_t y, int32_t kind) = 0;
  virtual void AnswerCombinedSkillInvitation(bool yes, int32_t inviterId) = 0;
  // The boarding question of message 186: request 156/14 with the inviter's
  // id and 1 (yes) or 2 (no).
  void AnswerBoardingInvitation(bool yes, int32_t inviterId);
  // Where a ship from the harbour scene is placed at sea: x, y and the sea
  // scene; false (nothing written) for a scene that is no harbour.
  static bool HarbourSeaEntry(int32_t scene, int32_t &x, int32_t &y, int32_t &seaScene);
  // Message 185 sub-codes 31..33 and 48: the teleport memory points.
  void HandleMemoryPointMessage(uint8_t subCode, const std::string &payload);
  // Leaves the inside view of the cart or ship the own character is in.
  virtual void ToggleVehicleInside() = 0;
  // A resumed activity whose flags ask for the study servant engages it when
  // the money allows (158/55), else says it cannot.
  void EngageResumedStudyServant();
  virtual void RemoveSchoolItems() = 0;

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

  // Binds every saved shortcut slot (pages 1..50, slots 1..8) again.
  virtual void RestoreShortcutLayout() = 0;
  // Puts up to `count` bag entries of the item (state 0; in part 3 also
  // state 4) onto the shortcut bar, stopping when the bar has no free slot;
  // the shown page stays the one that was shown.
  virtual void PutItemsOnShortcutBar(uint16_t itemId, int32_t count) = 0;
  // A porter job's goods, checked while the own state is 3..5 and a porter
  // job runs: the carrying item 28007 on the shortcut bar (`carrying`) and
  // the item of the state (`stateItem`); what is missing is answered with
  // the porter request.
  void CheckPorterGoods(uint8_t state, bool carrying, bool stateItem);
  // The own character's work fields take their saved values.
  virtual void RestoreActivityFields() = 0;
  // Whether the role-creation window is open; it takes the attributes in
  // newRoleAttributes again, with all its free points, when reset.
  virtual bool NewRoleFormOpen() const = 0;
  virtual void ResetNewRoleForm() = 0;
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
  void AnswerRename(bool ok, const std::string &text);
  // The forced-rename prompt (its Cancel button hidden).
  void AskRename();
  // The windows these messages opened, freed with the world windows.
  void FreeNoticeWindows();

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
  // The answer of the partner invitation.
  void AnswerPartnerInvitation(bool ok);
  // The player whose partner invitation is being answered.
  int32_t partnerInviterId = 0;
  // The number of valid entries of the martial-art manager's created-art
  // list.
  int32_t createdArtCount = 0;
  // Message 173 sub-codes 11..15 and 17: the organisation merge question
  // (the password prompt follows a yes) and the merge results.
  void HandleOrgMergeMessage(const std::string &payload);
};

// The stage controller as the handlers reach it outside a handler (the
// answers of their questions); null while there is none. The stage's links
// fill the source (InstallStageLinks).
TStageHandlers *StageHandlers();
std::function<TStageHandlers *()> &StageHandlersSource();

// Shows the in-game message box with an optional follow-up run on OK. Every
// text also goes to the observer (the headless run logs the boxes with it,
// tests read them).
void StageMessageBox(const std::string &text, std::function<void()> followUp = nullptr);
extern std::function<void(const std::string &text)> StageMessageBoxObserver;

} // namespace zu
