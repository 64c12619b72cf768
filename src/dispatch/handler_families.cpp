// Registers every built family of server-message handlers into the table.
// A family adds one line here; ids without a line stay "not built" and are
// skipped by the dispatcher.
#include "dispatch/games/zu_amusement_messages.h"
#include "dispatch/sea/zu_sea_messages.h"
#include "dispatch/subcodes/zu_message187.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"

namespace zu {

// The slot through which the login family is supplied. It is returned by reference so that it can
// be assigned, and as a function-local static it is constructed at the first call, so it can be
// filled at any point of start-up. Until then it is empty.
std::function<void(TMessageTable &table)> &LoginResultHandlers() {
  static std::function<void(TMessageTable & table)> registerFamily;
  return registerFamily;
}

void RegisterAllHandlerFamilies(TMessageTable &table) {
  RegisterDispatcherOwnHandlers(table);
  // Calling an empty std::function throws, so the login family is skipped when none was assigned.
  // An assignment made after this point has no effect on this table.
  if (LoginResultHandlers())
    LoginResultHandlers()(table);
  RegisterOrganisationHandlers(table);
  RegisterPeopleHandlers(table);
  RegisterBattleStartHandlers(table);
  RegisterRegistryHandlers(table);
  RegisterChatBanHandlers(table);
  RegisterChatHandlers(table);
  RegisterResultHandlers(table);
  RegisterMoveHandlers(table);
  // Adds the ten ids of ground items, corpses and loot permissions, such as 61 and 66 for the
  // scene's lists.
  RegisterGroundHandlers(table);
  RegisterActivityHandlers(table);
  RegisterOwnUpdateHandlers(table);
  RegisterTeamHandlers(table);
  RegisterMessage93Handlers(table);
  RegisterSceneMessageHandlers(table);
  RegisterOverlayHandlers(table);
  // Adds 161 and 162, the two messages about hunters.
  RegisterHunterHandlers(table);
  // Besides the map shows (177) this adds the top-ten board, the rest price, the check value and
  // the three list replies, 115, 121 and 144.
  RegisterMapShowHandlers(table);
  RegisterMessage188Handlers(table);
  RegisterMessage184Handlers(table);
  RegisterMessage183Handlers(table);
  RegisterMessage194Handlers(table);
  RegisterOwnRoleHandlers(table);
  RegisterSafeTradeHandlers(table);
  RegisterShopHandlers(table);
  RegisterWorkHandlers(table);
  RegisterBankHandlers(table);
  RegisterAuctionHandlers(table);
  RegisterEscortHandlers(table);
  RegisterMailHandlers(table);
  RegisterOrgRelationHandlers(table);
  RegisterMarriageHandlers(table);
  RegisterSelfMadeArtHandlers(table);
  RegisterRestAndAttributeHandlers(table);
  RegisterPartnerHandlers(table);
  RegisterLearningHandlers(table);
  RegisterMessage190Handlers(table);
  RegisterSchoolMessageHandlers(table);
  RegisterChallengeHandlers(table);
  RegisterMessage181Handlers(table);
  RegisterWorkResultHandlers(table);
  RegisterHeadquartersHandlers(table);
  RegisterMessage185Handlers(table);
  RegisterShipHandlers(table);
  RegisterGameMasterHandlers(table);
  RegisterDiceAndLotteryHandlers(table);
  RegisterMessage189Handlers(table);
  RegisterPrisonHandlers(table);
  RegisterHeroBattleHandlers(table);
  RegisterLottoHandlers(table);
  RegisterColourBallHandlers(table);
  RegisterMessage187Handlers(table);
  RegisterSmallSharedHandlers(table);
}

} // namespace zu
