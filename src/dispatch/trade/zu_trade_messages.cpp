// The safe trade between two players (messages 31 to 35): the server opens
// the trade, reports every item and stake laid in or taken out, the
// confirmations, and ends it done or cancelled. The trade itself and its
// window are the trade handle's.
#include "base/errors.h"
#include "data/settings/zu_gameset.h"
#include "data/tfilelog.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/growth/trav_drillwugon.h"
#include "features/growth/trav_studywugon.h"
#include "features/services/tdul_comchooseform2.h"
#include "features/services/tdul_store.h"
#include "features/trade/tqi_playertradehandle.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/windows/thob_inlay.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_take.h"

namespace zu {

namespace {

constexpr std::size_t kSafeTradeOption = 7;
constexpr int32_t kFinishTag = 929;

void TradeLine(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// A role id or an amount with the sign bit set ends the handler.
int32_t TradeNonNegative(int32_t v) {
  if (v < 0)
    throw ERangeError("negative value in a trade message");
  return v;
}

// Trade messages count only while the safe-trade switch is on and no window
// that keeps the player busy is open.
bool TradeGateOpen() {
  if (zu_GameSet && zu_GameSet->options[kSafeTradeOption] == 0)
    return false;
  return !Rav_StudyWugon && !Rav_DrillWugon && !ActiveStoreForm && !ComChooseForm2Ref;
}

// A trade message naming someone outside the open trade (or a trade
// opened for two others) is dropped; the log keeps a note of it.
void DropStranger(const char *what, int32_t roleId) {
  if (WarningLog)
    WarningLog->WriteLine(std::string(what) + " names role " + std::to_string(roleId) + " outside the trade", true);
}

// The side of the open trade a role id stands for (1 own, 2 partner), or 0
// with a note in the log.
int32_t TradeSide(const char *what, int32_t roleId) {
  const int32_t side = QI_PlayerTradeHandle ? QI_PlayerTradeHandle->SideOf(roleId) : 0;
  if (side == 0)
    DropStranger(what, roleId);
  return side;
}

// The trade is over: the handle goes, and the window leaves the window
// manager.
void EndTrade() {
  QI_PlayerTradeHandle.reset();
  CloseTradeWindow();
}

} // namespace

void TStageHandlers::OnTradeRequest(const std::string &p) {
  const int32_t requester = TradeNonNegative(PayloadI32(p, 0));
  const int32_t requested = TradeNonNegative(PayloadI32(p, 4));
  // A trade is opened only for the own character: the server names it as
  // one of the two.
  if (requester != ownRoleId && requested != ownRoleId) {
    DropStranger("trade request", requester);
    return;
  }
  // An open inlay window keeps the player busy for a new trade too.
  if (TradeGateOpen() && !Hob_Inlay) {
    // A trade still running would lose the own stake and items with its
    // handle: it is cancelled here first, so they come back.
    CancelTradeLocally();
    QI_PlayerTradeHandle = std::make_unique<TQI_PlayerTradeHandle>();
    QI_PlayerTradeHandle->SetTraders(requester, requested);
    return;
  }
  if (requested == ownRoleId)
    if (const Tzu_Player *p2 = zu_PlayerManager ? zu_PlayerManager->FindPlayer(requester) : nullptr)
      TradeLine(p2->GetName() + "要求进行安全交易");
  if (requester == ownRoleId)
    TradeLine("对方没空进行安全交易");
}

void TStageHandlers::OnTradeItem(const std::string &p) {
  TPayloadTake take(p);
  if (take.U8() != 1 || take.U8() != 1)
    return;
  const int32_t side = TradeNonNegative(take.I32());
  const uint8_t action = take.U8();
  const uint16_t length = take.U16();
  // The item travels as a counted string of its id and value words.
  if (length < 4)
    throw ERangeError("trade item of " + std::to_string(length) + " bytes");
  const std::string item = take.Bytes(length);
  const uint8_t first = take.U8();
  const uint8_t last = take.U8();
  if (!TradeGateOpen() || !QI_PlayerTradeHandle)
    return;
  const uint16_t itemId = PayloadU16(item, 0);
  const uint16_t value = PayloadU16(item, 2);
  TQI_PlayerTradeHandle &trade = *QI_PlayerTradeHandle;
  const int32_t who = TradeSide("trade item", side);
  if (who == 0)
    return;
  const bool own = who == 1;
  const uint8_t quality = trade.ReportedExtra(own, action, itemId, value, first, last);
  if (action == 1)
    own ? trade.AddOwnItem(itemId, value, quality) : trade.AddPartnerItem(itemId, value, quality);
  else if (action == 2)
    own ? trade.RemoveOwnItem(itemId, value, quality) : trade.RemovePartnerItem(itemId, value, quality);
}

void TStageHandlers::OnTradeMoney(const std::string &p) {
  const int32_t side = TradeNonNegative(PayloadI32(p, 0));
  const int32_t amount = TradeNonNegative(PayloadI32(p, 4));
  if (!TradeGateOpen() || !QI_PlayerTradeHandle)
    return;
  const int32_t who = TradeSide("trade money", side);
  if (who == 1)
    QI_PlayerTradeHandle->SetOwnStake(static_cast<uint32_t>(amount));
  else if (who == 2)
    QI_PlayerTradeHandle->PartnerMoney = static_cast<uint32_t>(amount);
}

void OnTradeCoins(const std::string &p) {
  const int32_t side = TradeNonNegative(PayloadI32(p, 1));
  const int32_t coins = TradeNonNegative(PayloadI32(p, 5));
  if (!TradeGateOpen() || !QI_PlayerTradeItemForm)
    return;
  const int32_t who = TradeSide("trade coins", side);
  if (who == 1)
    QI_PlayerTradeItemForm->OwnCoins = coins;
  else if (who == 2)
    QI_PlayerTradeItemForm->PartnerCoins = coins;
}

void OnTradePoints(const std::string &p) {
  const int32_t side = TradeNonNegative(PayloadI32(p, 1));
  const uint16_t points = PayloadU16(p, 5);
  if (!TradeGateOpen() || !QI_PlayerTradeItemForm)
    return;
  const int32_t who = TradeSide("trade points", side);
  if (who == 1)
    QI_PlayerTradeItemForm->OwnPoints = points;
  else if (who == 2)
    QI_PlayerTradeItemForm->PartnerPoints = points;
}

void TStageHandlers::OnTradeDone(const std::string &) {
  if (!TradeGateOpen() || !QI_PlayerTradeHandle)
    return;
  QI_PlayerTradeHandle->Complete();
  QI_PlayerTradeHandle.reset();
  TradeLine("交易完成");
  CloseTradeWindow();
}

void TStageHandlers::OnTradeState(const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  if (sub > 5)
    return;
  const int32_t side = sub <= 3 ? TradeNonNegative(PayloadI32(p, 1)) : 0;
  if (!TradeGateOpen())
    return;
  TQI_PlayerTradeHandle *trade = QI_PlayerTradeHandle.get();
  switch (sub) {
  case 0:
    TradeLine("交易取消");
    if (trade) {
      trade->GiveBackOwnStakes();
      EndTrade();
      TradeLine("交易取消");
    }
    // The finish question is answered no, as if its button were pressed.
    if (zu_OKCancelForm && zu_OKCancelForm->Visible && zu_OKCancelForm->TagMode == 1 &&
        zu_OKCancelForm->Tag == kFinishTag)
      zu_OKCancelForm->Cancel();
    break;
  case 1:
    if (trade && side != ownRoleId) {
      TradeLine("对方已经确认交易");
      trade->PartnerConfirmed = 1;
    }
    break;
  case 2:
    if (trade) {
      trade->GiveBackOwnStakes();
      EndTrade();
      TradeLine("Server取消交易");
    }
    break;
  case 3:
    if (side != ownRoleId) {
      TradeLine("对方已经取消确认交易");
      if (trade)
        trade->PartnerConfirmed = 0;
    }
    break;
  case 4:
    if (trade)
      trade->AskFinalConfirm();
    break;
  case 5:
    if (trade)
      trade->Status = "对方已经再度确认了";
    break;
  }
}

void RegisterSafeTradeHandlers(TMessageTable &table) {
  table.Register(31, "OnTradeRequest", &TStageHandlers::OnTradeRequest);
  table.Register(32, "OnTradeItem", &TStageHandlers::OnTradeItem);
  table.Register(33, "OnTradeMoney", &TStageHandlers::OnTradeMoney);
  table.Register(34, "OnTradeDone", &TStageHandlers::OnTradeDone);
  table.Register(35, "OnTradeState", &TStageHandlers::OnTradeState);
}

} // namespace zu
