// The Register function of each family of server-message handlers.
#pragma once

#include <functional>
#include <string>

namespace zu {

class TMessageTable;
class TStageHandlers;

// Message 255 and the battle forwarder (zu_dispatch_own.cpp).
void RegisterDispatcherOwnHandlers(TMessageTable &table);
// Messages 1, 5, 22, 30, 37, 54, 148: the login results. They drive the
// stage controller's stages and live with it
// (shell/stage/zu_stage_loginresults.cpp); the stage's links set their
// Register function here, and nothing is registered without it.
std::function<void(TMessageTable &table)> &LoginResultHandlers();
// Messages 78 to 92: organisations (zu_org_messages.cpp).
void RegisterOrganisationHandlers(TMessageTable &table);
// Message 140, the chat bans (zu_chatban_messages.cpp).
void RegisterChatBanHandlers(TMessageTable &table);
// Messages 49 and 51 (zu_scene_messages.cpp).
void RegisterSceneMessageHandlers(TMessageTable &table);
// The world map's marks, 149 (zu_overlay_messages.cpp, which also holds
// message 50's event replies with the flashing overlays).
void RegisterOverlayHandlers(TMessageTable &table);
// Messages 161 and 162: the roaming hunters (zu_hunter_messages.cpp).
void RegisterHunterHandlers(TMessageTable &table);
// Message 177: firework shows on the map (zu_mapshow_messages.cpp).
void RegisterMapShowHandlers(TMessageTable &table);
// Message 188: its sub-codes; so far the weather report
// (zu_message188.cpp).
void RegisterMessage188Handlers(TMessageTable &table);
// Message 184's sub-codes: so far the medicine chest.
void RegisterMessage184Handlers(TMessageTable &table);
// Message 183's sub-codes (zu_message183.cpp).
void RegisterMessage183Handlers(TMessageTable &table);
// Message 189's sub-codes: so far the offline self-study answer, the quiz
// question and the inner elixir (zu_message189.cpp).
void RegisterMessage189Handlers(TMessageTable &table);
// Message 175: the prisoner list and the rescue result
// (zu_prison_messages.cpp).
void RegisterPrisonHandlers(TMessageTable &table);

// Messages 2 and 6: characters coming into view and their walks
// (zu_people_messages.cpp).
void RegisterPeopleHandlers(TMessageTable &table);
// Message 209 (zu_battle_start.cpp).
void RegisterBattleStartHandlers(TMessageTable &table);
// Messages 47, 64, 67, 68, 69 and 96: the registries of known players,
// schools, organisations and parties (zu_registry_messages.cpp).
void RegisterRegistryHandlers(TMessageTable &table);
// Messages 3, 4, 19, 20, 21, 120: chat lines and notices
// (zu_chat_messages.cpp).
void RegisterChatHandlers(TMessageTable &table);
// Message 26: the common result (zu_result_messages.cpp).
void RegisterResultHandlers(TMessageTable &table);
// Messages 7, 8, 28, 113, 129: movement and map changes
// (zu_move_messages.cpp).
void RegisterMoveHandlers(TMessageTable &table);
// Messages 13, 16, 17, 41, 53, 61, 66, 131, 132, 168: ground items and
// corpses (zu_ground_messages.cpp).
void RegisterGroundHandlers(TMessageTable &table);
// Message 169, the activities: the horse race's entrants (78) and start
// (80), a burst of items (211) (zu_activity_messages.cpp).
void RegisterActivityHandlers(TMessageTable &table);
// Messages 11, 23, 24, 36, 110, 117, 137, 138, 147 and 170: the own role's
// updates of items, equipment, arts and skills (zu_own_updates.cpp).
void RegisterOwnUpdateHandlers(TMessageTable &table);
// Messages 42 to 46: parties formed, ended, left and invitations
// (zu_team_messages.cpp).
void RegisterTeamHandlers(TMessageTable &table);
// Messages 93 and 146: small results, table notices and point cards
// (zu_message93.cpp).
void RegisterMessage93Handlers(TMessageTable &table);

// Messages 29, 114, 118, 123, 159: the own role's full data and value lists
// (zu_role_messages.cpp).
void RegisterOwnRoleHandlers(TMessageTable &table);

// Messages 31 to 35: the safe trade (zu_trade_messages.cpp).
void RegisterSafeTradeHandlers(TMessageTable &table);
// The amusement coins (172/51) and training points (188/93) offered in the
// safe trade; the payloads start with their sub-code.
void OnTradeCoins(const std::string &payload);
void OnTradePoints(const std::string &payload);
// Messages 9, 10, 27 and 52: the NPC shop (zu_shop_messages.cpp).
void RegisterShopHandlers(TMessageTable &table);
// Messages 100 to 103, 108 and 109: gathering results, the zones' resources
// and the farm plots (zu_work_messages.cpp).
void RegisterWorkHandlers(TMessageTable &table);
// Messages 38, 39, 40 and 136: the bank (zu_bank_messages.cpp).
void RegisterBankHandlers(TMessageTable &table);
// Messages 55, 56, 58 and 60: the auction house (zu_auction_messages.cpp).
void RegisterAuctionHandlers(TMessageTable &table);
// Messages 71 to 77: the escort agency and the post office
// (zu_escort_messages.cpp).
void RegisterEscortHandlers(TMessageTable &table);
// Messages 62, 63 and 70: mail (zu_mail_messages.cpp).
void RegisterMailHandlers(TMessageTable &table);
// Messages 145, 152 and 173: organisation relations, organisation mail and
// mentors (zu_orgrelation_messages.cpp).
void RegisterOrgRelationHandlers(TMessageTable &table);
// Message 174: marriage and referral (zu_marriage_messages.cpp).
void RegisterMarriageHandlers(TMessageTable &table);
// Message 182: the self-made martial arts (zu_selfmade_arts.cpp).
void RegisterSelfMadeArtHandlers(TMessageTable &table);
// Messages 95, 122, 153 and 176: the rest at the inn, arts removed, body
// effects and attribute pills (zu_rest_messages.cpp).
void RegisterRestAndAttributeHandlers(TMessageTable &table);
// Message 179: combination partners (zu_partner_messages.cpp).
void RegisterPartnerHandlers(TMessageTable &table);
// Messages 99, 104, 111, 112, 128 and 143: learning, practice, casting and
// the vitals (zu_learning_messages.cpp).
void RegisterLearningHandlers(TMessageTable &table);

// Message 190: art copies, ammunition, couples and tracking
// (zu_message190.cpp).
void RegisterMessage190Handlers(TMessageTable &table);
// Message 191: player-founded schools and raised children
// (zu_school_messages.cpp, zu_child_messages.cpp).
void RegisterSchoolMessageHandlers(TMessageTable &table);

// Message 50's challenges to a duel (zu_challenge_messages.cpp); 169's
// sign-up result is reached through the activity family.
void RegisterChallengeHandlers(TMessageTable &table);
// Messages 94, 141, 151 and 157: the account and notice messages, with 140
// (zu_chatban_messages.cpp, RegisterChatBanHandlers).
// Messages 57, 115, 121, 139, 142 and 144: top-ten boards, list windows and
// small requests, with 177 (zu_mapshow_messages.cpp, RegisterMapShowHandlers).
// Message 181: practice, rest, sieges, festival games, auction notices and
// renaming (zu_message181.cpp).
void RegisterMessage181Handlers(TMessageTable &table);

// Messages 106, 107, 116, 126, 127 and 178: work, escort, licence,
// intimidation and begging results (zu_workresult_messages.cpp).
void RegisterWorkResultHandlers(TMessageTable &table);
// Message 180: headquarters bidding, layout and storage
// (zu_headquarters_messages.cpp).
void RegisterHeadquartersHandlers(TMessageTable &table);
// Message 185: carts, apprentices, safe box, memory points and poison
// resistance (zu_message185.cpp).
void RegisterMessage185Handlers(TMessageTable &table);
// Message 186: the ships (zu_ship_messages.cpp).
void RegisterShipHandlers(TMessageTable &table);

// Messages 156 and 172: the game master's lock list and inspection
// (zu_gm_messages.cpp).
void RegisterGameMasterHandlers(TMessageTable &table);
// Messages 154, 155, 164, 165, 166 and 171: the dice tables and the lottery
// (zu_dice_messages.cpp).
void RegisterDiceAndLotteryHandlers(TMessageTable &table);
// Message 189: its sub-codes; so far the verification codes
// (zu_message189.cpp).
void RegisterMessage189Handlers(TMessageTable &table);
// Message 175: the prisoner list and the rescue result
// (zu_prison_messages.cpp).
void RegisterPrisonHandlers(TMessageTable &table);
// Message 252: the hero battle (zu_herobattle_messages.cpp).
void RegisterHeroBattleHandlers(TMessageTable &table);
// Message 151, sub-codes 31-50: the lotto (zu_lotto_messages.cpp).
void RegisterLottoHandlers(TMessageTable &table);
void HandleLottoMessage(TStageHandlers &ctrl, const std::string &payload);

// Message 199, the guest chat line (zu_small_handlers.cpp).
void RegisterSmallSharedHandlers(TMessageTable &table);

} // namespace zu
