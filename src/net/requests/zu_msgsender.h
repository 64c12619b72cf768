// The request builder: one operation per kind of request the client sends.
// Each operation lays out one complete request (id byte first, then the
// sub-code where there is one, then the fields little-endian) with the shared
// field writer and hands it to the connection's queue; nothing here writes to
// a socket or waits for an answer.
//
// Argument conventions: a value that goes into a one-byte or two-byte field
// is taken as int32_t, a value for an unsigned 32-bit field as int64_t; a
// value that does not fit its field raises ERangeError and nothing is queued.
// Texts are GBK byte strings as the client holds them.
//
// An operation whose kind or sub-code is not one its request accepts builds
// an empty request, which the queue refuses with ERangeError: nothing is sent
// and the caller's action ends there, exactly as for a field that does not fit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"

namespace zu {

// One checkpoint of the race on the race map: position in map pixels and
// its kind (0 the finish, 1-12 an intermediate checkpoint, 255 empty).
struct Tzu_RaceCheckpoint {
  int32_t x;
  int32_t y;
  uint8_t kind;
};
// Route 1-4, checkpoint 1-75 (ERangeError outside).
Tzu_RaceCheckpoint RaceCheckpointAt(int32_t route, int32_t checkpoint);

// One character of a group move: its id and map position in pixels.
struct Tzu_MoveEntry {
  int64_t id = 0;
  int32_t x = 0;
  int32_t y = 0;
};

class Tzu_MsgSender {
public:
  Tzu_MsgSender();

  // ---- core -------------------------------------------------------------
  // The running sequence number: grows by 1 to 5 per call on the first
  // server; on the second server (after a transfer) every call returns 1.
  uint32_t NextSeq();
  uint32_t GetSeq() const { return seq; }
  void SetSeq(uint32_t v) { seq = v; }
  static std::string WordToBytes(int32_t w);
  static std::string DWordToBytes(int64_t d);
  static bool InRect(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY, int32_t x, int32_t y);
  // Adds the remaining-points line to the chat history; sends nothing.
  void ShowRemainingPoints();

  // ---- login, account and chat ------------------------------------------
  void SendLogin(const std::string &account, const std::string &password);
  void SendRemoteAddress();
  void SendChannelChat(int32_t channel, const std::string &links, const std::string &text);
  void SendPrivateChat(int64_t targetId, const std::string &links, const std::string &text);
  void SendNearbyChat(const std::string &links, const std::string &text);
  void SendLeaveGame();
  void SendChangePassword(const std::string &first, const std::string &second, const std::string &third);
  void SendTickCount(int64_t tickCount);
  void SendOptions(const std::string &data);
  void SendChannelSettings(const std::string &data);
  void SendDeleteRoleCheck(const std::string &first, const std::string &second);
  void SendSetSecondCode(const std::string &newPassword, const std::string &secondCode);
  void SendConfirmCodes(const std::string &first, const std::string &second);
  void SendReferral(int64_t accountNumber, int64_t referralValue);

  // ---- movement, items, teams and battle ---------------------------------
  void SendWalk(int32_t fromX, int32_t fromY, int32_t targetX, int32_t targetY);
  void ResetWalkMemory();
  // A right press on the race map's ground while its route activity runs:
  // request 155 "*".
  void SendRoutePointRequest();
  void SendStandPosition(int32_t x, int32_t y, int32_t b);
  void SendStandWithFollowers(int32_t x, int32_t y, int32_t b, const std::vector<Tzu_MoveEntry> &followers);
  void SendChangeScene(int32_t scene, int32_t a, int32_t b, int32_t kind);
  void SendSceneRequest93(int32_t a, int32_t b, int32_t c, int32_t d);
  void SendUseItem(int32_t itemId, int32_t itemValue, int32_t use1, int32_t use2, int64_t targetId);
  void SendDropItem(int32_t itemId, int32_t itemValue, int32_t quality, int32_t x, int32_t y);
  void SendDropItemData(const std::string &data);
  void SendPickUpItem(int32_t itemId, int32_t itemValue, int32_t quality, int32_t x, int32_t y);
  void SendCharacterAction(int64_t targetId, int32_t action, const std::vector<int64_t> &ids);
  void SendRequest18(int32_t value);
  void SendCommandText(const std::string &data);
  void SendEquipItem(int32_t slot, int32_t itemId, int32_t itemValue, int32_t quality);
  void SendUnequip(int32_t slot);
  void SendRoleEntry(int32_t loginKind, const std::string &data);
  void SendRoleName(int32_t slot, const std::string &name);
  void SendSelectionAnswer(const std::string &data);
  void SendRequest39();
  void SendTeamMemberCommand(int64_t targetId);
  void SendLeaveTeam();
  void SendTeamInvite(int64_t targetId);
  void SendTeamInviteAnswer(int32_t answer, int64_t inviterId);
  void SendTeamPositions(const std::vector<Tzu_MoveEntry> &entries);
  void SendTeamWalk(int32_t value16, int32_t value8, const std::vector<Tzu_MoveEntry> &entries);
  // options: the five option bytes in wire order; kind: the sixth.
  void SendStartBattle(int64_t targetId, const std::array<int32_t, 5> &options, int32_t kind, int64_t battleValue,
                       int32_t battleNumber, int32_t a, int32_t b);
  void SendAnswer49(int32_t answer, int64_t tag);
  void SendInnerForce(int32_t value);
  void SendSelectWugon(int32_t slot, int32_t artId);
  void SendInspect(int64_t id);
  void SendNpcCommand104(int64_t npcId);
  // From the window manager's test-scene number (9601-9613) and value.
  void SendTestScene149();
  void SendRequest150Indexed(int32_t index, int64_t value);
  void SendWugonCommand(int32_t subCode, const std::string &data);

  // ---- login follow-up, scene and service state ---------------------------
  void SendDataChecksum(int32_t kind, const std::string &text);
  void SendLoginReport();
  void SendSceneReady();
  void SendMapWindowOpened();
  void SendDialogStateSub5(int32_t state);
  void SendDialogClosed(int32_t subCode);
  void SendDialogOpened(int32_t subCode);
  void SendDialogState(int32_t subCode, int32_t state);
  // Puts the id in front of the data; an id outside 1-255 sends nothing.
  void SendWithId(int32_t id, const std::string &data);
  void SendOpenShop(int32_t shopId);
  void SendStorePriceAck();
  void SendBillboardRequest(int32_t entry);
  void SendBillboardOpen();
  void SendRequest87Sub1();
  void SendRequest87Sub2();
  void SendRequest87Sub3();
  void SendWordFlowerTicket();
  void SendEventReport(int32_t eventIndex, int32_t value, const std::vector<int32_t> &firstList,
                       const std::vector<int32_t> &secondList);
  void SendEventStep(int32_t eventIndex, int32_t value);
  void SendMiniGameResult(int32_t game, int32_t result);
  void SendValueList(const std::string &data);
  void SendRequest127(int32_t value);
  void SendRequest127Data(int32_t answer);
  void SendObjectIds(const std::vector<int32_t> &ids);

  // ---- trade, bank, auction, shop, escort and bounty ----------------------
  void SendTradeInvite(int64_t targetId);
  void SendTradeAnswer(int32_t answer);
  void SendTradeItem(int32_t kind, int32_t itemCode, int32_t itemValue, int32_t third, int32_t last);
  void SendTradeMoney(int64_t amount);
  void SendPointCardRecharge(const std::string &cardNumber, const std::string &password, int32_t kind);
  void SendOpenBank();
  void SendBankMoney(int32_t kind, int64_t amount);
  void SendBankRemit(int32_t kind, int64_t amount, const std::string &recipient);
  void SendBankItem(int32_t direction, int32_t itemCode, int32_t amount, int32_t itemByte, int32_t slotValue);
  void SendBankItemCheck(int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendOpenAuction();
  void SendCloseAuction();
  void SendAuctionLot(int32_t lotIndex, int32_t itemCode, int32_t itemValue, int32_t itemByte, int32_t reserved,
                      int64_t amount);
  void SendAuctionBid(int32_t lotIndex, int64_t bid);
  void SendShopSale(const std::string &data);
  void SendShopPurchase(const std::string &data);
  void SendEscortJobList(int32_t kind);
  void SendEscortReceivable();
  void SendEscortConsign(const std::string &recipient, int32_t itemCode, int32_t itemValue, int32_t itemByte,
                         int32_t count);
  void SendEscortCollect(const std::string &data);
  void SendEscortTakeJob(int32_t kind, int64_t jobId);
  void SendEscortDeliver(int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendOpenPostOffice();
  void SendPostOfficeDeliver(int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendBountyPost(const std::string &targetName, int64_t bounty);
  void SendBountyLicence();

  // ---- organisation, mail, marriage and player targets ---------------------
  void SendOrgCreate(const std::string &name);
  void SendOrgRecommend(int64_t playerId);
  void SendOrgHandOver(int64_t playerId);
  void SendOrgRecruit(int64_t playerId);
  void SendExpelMember(int64_t playerId, const std::string &name);
  // playerId 0 (a player missing from the player list) also sends the name.
  void SendOrgSetRank(int64_t playerId, int32_t rank, const std::string &name);
  void SendOrgGrantTitle(int64_t playerId, const std::string &title);
  void SendOrgJoinAnswer(int32_t answer, int64_t inviterId);
  void SendOrgRuleRequest(int32_t kind);
  void SendOrgLeaderVote(int32_t kind);
  void SendOrgRules(const std::string &data);
  void SendOrgFundsTake(int64_t amount);
  void SendOrgFundsDonate(int64_t amount);
  // type 1: value; type 2: slot and a 64-bit amount; other types build nothing.
  void SendRequest146(int32_t type, int32_t valueOrSlot, int64_t amount);
  void SendOrgDiplomacy(int32_t kind, const std::string &orgName);
  void SendOrgDiplomacyAnswer(int32_t kind, int32_t answer, const std::string &orgName);
  void SendOrgMassMail();
  // recipients: the block the mail window built (count, then str8 names).
  void SendMail(const std::string &recipients, const std::string &body);
  void SendOrgMail(const std::string &body);
  void SendMailboxMarks(const std::string &marks);
  void SendListRowClicked(int32_t row);
  void SendFriendChat(const std::string &links, const std::string &text);
  void SendBirdButton();
  void SendMarriageCommand(const std::string &data);
  void SendProposeTarget(int64_t playerId);
  void SendMarriageItemUse(int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendDivorce(int64_t spouseId);
  void SendMarriageValue(int64_t value, int32_t b);
  void SendMarriageCode(int32_t subCode, const std::string &data);
  void SendMarriageTarget14(int64_t playerId);
  void SendCorpseAuthorisation(int64_t playerId);
  void SendRecommendMentor(int64_t playerId);
  void SendCombinationInvite(int64_t playerId);
  void SendCombinationAnswer(int64_t inviterId, int32_t answer);
  void SendCombinationCommand(int32_t kind);
  void SendNpcCommand143(int64_t npcNumber);
  void SendNpcCommand154(int64_t npcNumber);
  void SendAreaItemUse(int32_t kind, int32_t itemCode, int32_t itemValue, int32_t itemByte, int64_t ownX, int64_t ownY,
                       int32_t v1, int32_t v2, const std::vector<int64_t> &ids, const std::string &text);
  void SendRequest119();
  void SendRequest140();

  // ---- martial arts, work, crafting and growth ----------------------------
  void SendLearnArt(int32_t source, int32_t artId, int32_t count);
  void SendReadBook(int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendInnerForceCommand(int32_t subCode, int64_t targetId);
  void SendDrillArt(int32_t artId, int32_t mode);
  void SendAttributeRoll(int32_t kind);
  void SendRebirth(int32_t schoolValue);
  void SendForgetSkill(int32_t skill, const std::string &password, const std::string &secondCode,
                       const std::string &text);
  void SendCraft(int32_t recipeId, int32_t itemCode, int32_t itemValue, int32_t itemByte);
  void SendWorkAction(int32_t action, int32_t workKind, int32_t zone, int32_t v1, int32_t v2, int32_t toolByte);
  void SendWorkValue(int32_t value8, int32_t value16);
  void SendWorkStep(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
  void SendRequest95(int32_t toolItemCode, int32_t itemValue, int32_t value);
  // The answers to the server's challenge (request 37) and to its question
  // for the client code (request 61/7), from the deployment settings.
  void SendChallengeAnswer();
  void SendClientCode();
  // The answer to a confession (request 49/179/2): 1 accepts, 2 refuses.
  void SendConfessionAnswer(int32_t answer, int64_t roleId);

  // ---- category requests ------------------------------------------------
  void SendCategory147Command(int32_t subCode, int32_t value, const std::string &data);
  void SendCategory148Command(int32_t subCode, int64_t value, int32_t b, const std::string &text);
  void SendCategory152Command(int32_t subCode, const std::string &data);
  void SendCategory153Command(const std::string &data);
  void SendShipCommand(int32_t subCode, const std::string &data);
  void SendStallCommand(int32_t subCode, const std::string &data);
  void SendFactionCommand(int32_t subCode, const std::string &data);
  void SendCategory163Command(int32_t subCode, const std::string &data);
  void SendChildCommand(int32_t subCode, const std::string &data);

  // ---- game master and table games ----------------------------------------
  void SendGmCommand(int64_t targetValue, int32_t code);
  void SendGmTextCommand(int64_t targetValue, int32_t code, const std::string &text);
  void SendGmItemCommand(int64_t targetValue, int32_t code, int32_t value);
  void SendGmValueCommand(int64_t targetValue, int32_t code, int32_t value, int32_t extra);
  void SendGmPrisonCommand(int64_t playerId, int32_t code, int32_t days);
  void LoadServerLines();
  int32_t ServerLineCount() const { return serverLineCount; }
  const std::string &ServerLine(long i) const { return serverLines[i]; }
  void SendDiceCommand(int32_t value);
  void SendDiceBet(const std::string &data);
  void SendPartyDiceBet(int32_t kind, int64_t amount);
  void SendPartyDiceCommand(int32_t kind);
  void SendLotteryNumbers(int32_t first, int32_t second, int32_t third);

  // ---- pets, mercenaries and mounts ---------------------------------------
  // position: the entry of the ten-entry mercenary list (1-10); 0 sends nothing.
  void SendHireMercenary(int32_t position, const std::string &name);
  void SendMercenaryMapRequest2();
  void SendMercenaryMapRequest3();
  void SendClaimMercenary(int32_t row);
  void SendDismissMercenary(int32_t slot);
  void SendMercenaryListChoice(int32_t kind, int32_t value, const std::string &data);
  void SendPetStoreCommand(int32_t mode, int32_t slot);
  void SendRenamePet(const std::string &name);
  void SendClaimPet();
  void SendBoardPet();
  void SendClaimPetFromList(int32_t entry);
  void SendAbandonPet(int32_t slot);
  void SendFeedPet(int32_t feedValue);
  void SendPetItemUse14();
  void SendPetItemUse15(int32_t itemValue);
  void SendPunishPet();
  void SendScoldPet();
  void SendPetPoints(const std::string &data);
  void SendHealPet();
  void SendRestPet();
  void SendPetTradeInvite(int64_t targetId);
  void SendPetTradeAnswer(int32_t answer);
  void SendPetTradeOffer(int32_t kind, const std::string &data);
  void SendPetTradeMoney(int64_t amount);
  void SendMercenaryCommand25();
  void SendMercenaryOrder();
  void SendTrainPetSkill(const std::string &data);
  void SendPetBankCommand(int32_t kind, const std::string &text, int64_t value);
  void SendPetLifeSkillCommand(int32_t kind, int64_t value, const std::string &text);
  void SendPetMapRequest33();
  void SendPetFollowerRequest();
  void SendPetWindowRequest35();
  void SendGhostText(int32_t subCode, const std::string &text);
  void SendPetCode();
  void SendGhostFeed(int32_t v1, int32_t v2, int32_t b);
  void SendGhostPetCommand(int32_t subCode, const std::string &data, int32_t b1, int32_t b2);
  void SendRenameHorse(const std::string &data);
  void SendHorseMount(int32_t value);
  void SendHorseMapRequest3();
  void SendHorseMapRequest4();
  void SendDiscardHorse();
  void SendHorseWindowChoice(int32_t entry);
  void SendHorseMove(int32_t ownX, int32_t ownY, int32_t targetX, int32_t targetY);
  void SendCategory159Command(const std::string &data);

  // ---- home and land --------------------------------------------------------
  void SendFurnishCommand(int32_t kind);
  void SendFurnishLayout(const std::string &data);
  void SendFurnishEnd();
  void SendFurnitureByte(int32_t subCode, int32_t value);
  void SendFurnitureItem(int32_t subCode, int32_t furniture, int32_t v1, int32_t v2, int32_t b);
  void SendFurnitureClose(int32_t furniture);
  void SendHomeRequest157(const std::string &data);
  void SendLandAnswer1(const std::string &data);
  void SendBuildHouse(const std::string &data);
  void SendLandRequest3();
  // Sub-codes 4, 5, 9, 11, 21, 26, 31, 32.
  void SendLandInput(int32_t subCode, const std::string &data);
  // Sub-codes 6, 7, 15, 30 (data only with 15 and 30).
  void SendLandCommand(int32_t subCode, const std::string &data);
  // 158/8/1 and 158/8/2.
  void SendLandCommand8(int32_t mode);
  void SendLandRequest10(const std::string &data);
  void SendLandTradeAnswer(int32_t subCode, const std::string &data);
  void SendLandConfirm(int32_t subCode, const std::string &data);
  void SendHomeRest(int32_t subCode);
  void SendPurchaseOrder(const std::string &data);
  void SendGroceryBuy(const std::string &data);
  void SendHouseListRequest();
  void SendLandRequest25(const std::string &data);
  void SendGroceryOpen();
  void SendRetailerOpen();
  void SendRequest158Sub37();
  void SendCancelPorter();
  void SendPorterAnswer(int32_t code);

  // ---- teaching, service and work -------------------------------------------
  void SendApprenticeCommand(int32_t subCode, const std::string &data);
  void SendApprenticeListCommand(int32_t subCode, const std::string &data);
  void SendTeachingSetting(int32_t subCode, const std::string &data);
  void SendLearnRestriction(const std::string &data);
  void SendBecomeTeacher();
  void SendTeachingInfo(const std::string &data);
  void SendStudyWugon(int64_t artValue, int32_t value, int32_t amount);
  void SendCodeConfirm153(const std::string &first, const std::string &second);
  void SendCategory153Code(int32_t subCode, int32_t value);
  void SendSafeBoxText(int32_t subCode, const std::string &text);
  void SendSafeBoxStore(const std::string &data);
  void SendSafeBoxTake(const std::string &data);
  void SendSafeBoxItem(int32_t v1, int32_t v2, int32_t b);
  void SendMonthlyRent(const std::string &data);
  void SendWorkZoneRequest1(const std::string &data);
  void SendRadarCommand(const std::string &data);
  void SendWorkPermission(const std::string &data);
  // Request 160/7: who may work in a resource area (its id, 2 bytes).
  void SendWorkAreaQuery(const std::string &data);
  void SendLifeSkillWork(int32_t step, int32_t value, int32_t w1, int32_t w2, int32_t w3, int32_t b, int32_t selector);
  void SendTrainingBook(const std::string &data);
  void SendWorkZoneRequest7(const std::string &data);
  void SendWorkZoneRequest8(const std::string &data);
  void SendWorkInvite(const std::string &data);
  void SendRepairCommand(int32_t subCode, const std::string &data);
  // Builds 160/28 and returns it without queueing it.
  std::string SendTrainingStart();
  void SendGoldStoveItem(int32_t itemValue);
  void SendGoldStoveClose();
  void SendGoldStoveAbort();

  // ---- NPC services, crafting and sea zones ---------------------------------
  void SendExpressService40();
  void SendServicePay41(const std::string &data);
  void SendExpressService42();
  void SendServiceAuthorise(int32_t kind, const std::string &data);
  void SendExpressService44();
  void SendFeatureRequest45(const std::string &data);
  void SendServicePay46(const std::string &data);
  void SendExpressService47();
  void SendSkillRequest48(const std::string &data);
  void SendRequest158Sub49(const std::string &data);
  void SendMapRequest50();
  void SendOwlCommand(int32_t value);
  void SendHireServant();
  void SendServantRequest53();
  void SendMerchantCall(int32_t answer);
  void SendStudyServant(int32_t value);
  void SendMapRequest56();
  void SendCraftRequest57();
  void SendFeatureRequest58(const std::string &data);
  void SendFeatureRequest59(const std::string &data);
  void SendSchoolAnswer60(const std::string &data);
  void SendSchoolRequest61();
  void SendWishMessage(const std::string &data);
  void SendMakeWish(const std::string &data);
  void SendItemRequest64();
  void SendJewelBoxPut(const std::string &data);
  void SendJewelBoxTake(const std::string &data);
  void SendSeaWarCommand(const std::string &data);
  void SendCommandRequest68(const std::string &data);
  void SendSeaWarRam(const std::string &data);
  void SendHeadquartersWarCommand(int32_t code, const std::string &data);
  void SendFeatureRequest72();
  void SendFeatureRequest73(const std::string &data);
  void SendRequest158Sub74(const std::string &data);
  void SendFeatureRequest75(const std::string &data);
  void SendStoneMakerOpen();
  void SendStoneMakerCommand(const std::string &data);
  void SendFeatureRequest79(const std::string &data);
  void SendRequest158Sub80(const std::string &data);
  void SendFeatureRequest81(const std::string &data);
  void SendFeatureRequest82(const std::string &data);
  void SendManualCraft(const std::string &data);
  void SendFeatureRequest84(const std::string &data);
  void SendMapRequest85(const std::string &data);
  void SendSkillRequest88(const std::string &data);
  void SendRequest158Sub89(const std::string &data);
  void SendCategory158Command(int32_t subCode, const std::string &data);
  void SendConversionCommand(int32_t subCode, const std::string &data);
  void SendCategory166Command(int32_t subCode, const std::string &data);

  // ---- game tables, lottery and mini-game scores ------------------------------
  void SendGoMove(int32_t seat, int32_t colour, int32_t x, int32_t y);
  void SendGoPass(int32_t seat);
  void SendGoCommand(int32_t seat, int32_t command, int32_t answer);
  void SendGoAnswer(int32_t answer);
  void SendGoBangMove(int32_t seat, int32_t a, int32_t b, int32_t c);
  void SendGoBangCommand(int32_t seat, int32_t command, int32_t answer);
  void SendGoBangAnswer(int32_t answer);
  void SendGoBangMove6(int32_t seat, int32_t a, int32_t b, int32_t c, int32_t d);
  void SendChessCommand(int32_t subCode, const std::string &data);
  void SendMahjongCommand(int32_t subCode, const std::string &data);
  void SendCatchGameScore(int32_t score);
  void SendRequest162Sub1();
  void SendGiftExchange(const std::string &data);
  void SendWordChoice(int32_t word);
  void SendLotteryCardAnswer(int64_t value, int32_t answer);
  void SendWordCardCommand(const std::string &data);
  void SendWordCardCode(int32_t subCode);
  void SendWordCardNumber(int64_t number);
  void SendLotteryBuy(int32_t subCode, const std::string &data);
  void SendLotteryBuy22(int32_t value);
  void SendLotteryGiftPeriods(int32_t number, int32_t period);
  void SendLotteryGiftNumber(int32_t number);
  void SendLotteryPeriod(int32_t number);

  // ---- social, duel and other ------------------------------------------------
  void SendHunterIds(const std::vector<int32_t> &ids);
  // Request 130 / 131: a hunter spotted the own character / gave it up.
  void SendHunterSpotted(uint16_t hunterId);
  void SendHunterLost(uint16_t hunterId);
  void SendFlowers(int32_t flowerValue, int64_t targetId);
  void SendRescuePrisoner(int32_t entryValue);
  void SendPrisonListChoice(int32_t entryValue, int64_t value);
  void SendArrestEnemy(int64_t targetId);
  void SendFaceChange(int32_t v1, int32_t v2, int32_t kind);
  void SendOrgMergeAnswer(const std::string &data);
  void SendOrgMergeCommand(int32_t type, int64_t value, const std::string &text);
  void SendExpelGang();
  void SendContestCommand(int32_t subCode, const std::string &data);
  void SendRestOvernight();
  void SendItemCheck87Sub5();
  void SendItemCheck87Sub6();
  void SendSkyLantern(int64_t recipientId, int32_t kind, const std::string &wish);
  void SendCodeConfirm152(const std::string &first, const std::string &second);
  void SendSpecialItemUse(const std::string &data);
  void SendStudyWugonRequest170();
  void SendRequest152Sub176(const std::string &data);
  void SendMailRequest199(const std::string &data);
  void SendGuestChatLine(const std::string &data);
  void SendRawRequest(const std::string &request);
  void SendMailFlag(int32_t value);
  void SendMailboxCommand(int32_t value);
  // The offline self-study choice: 49/168 and the art id.
  void SendOfflineStudyArt(uint16_t artId);
  // The inner elixir: 49/175 and a command (2 state, 5 gather, 6 release),
  // or a command with a 16-bit amount or item id (3 train, 4 store,
  // 8 strengthen).
  void SendElixirCommand(uint8_t command);
  void SendElixirCommand(uint8_t command, uint16_t value);

  // Walk memory, exposed for the stage controller and tests.
  int32_t LastWalkX() const { return lastWalkX; }
  int32_t LastWalkY() const { return lastWalkY; }

private:
  int32_t lastWalkX = 0;
  int32_t lastWalkY = 0;
  int32_t walkFromX = 0;
  int32_t walkFromY = 0;
  uint32_t seq = 0;
  uint32_t halfHourMark = 0;
  int32_t walkCount = 0;
  CheckedArray<std::string, 0, 10000> serverLines;
  int32_t serverLineCount = 0;
};

// The request builder of the login and world stages (created on entering the
// login stage, freed on leaving the world stage).
extern std::unique_ptr<Tzu_MsgSender> zu_MsgSender;

// The stand-alone senders (built with the field writer, outside the builder).
void SendDailyLoginReward();
void SendPointCard(const std::string &cardNumber, const std::string &password, int32_t kind);
void SendStoredValueCard(const std::string &cardNumber, const std::string &password, int32_t kind);
void SendRechargeRefresh();
void SendDuelInvite(int64_t targetId);
void SendDuelAnswer(int64_t inviterId, int32_t answer);

} // namespace zu
