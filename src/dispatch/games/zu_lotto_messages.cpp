// Message 151, sub-codes 31 to 50: the lotto. Purchases confirmed with the
// bought combinations, wheel purchases, the draw news (period on sale,
// buying closed, a draw result shown as an animation or as chat lines), the
// draw results, the player's tickets and prizes, claims and the prize
// multipliers.
#include <array>

#include "base/chat_out.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_lotteryanim.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void LottoSetOwnMoney(uint32_t money) {
  if (zu_Role)
    zu_Role->SetAttribute(60, money);
}

// Handles both kinds of purchase: the group count from offset 1 is the player's total and replaces
// the stored one, and the money from offset 3 is likewise the new balance, not a difference.
void LottoPurchase(const std::string &p, bool own) {
  TW_SelectNumForm::Open();
  TW_SelectNumForm &w = *W_SelectNumForm;
  const uint16_t groups = PayloadU16(p, 1);
  LottoSetOwnMoney(static_cast<uint32_t>(PayloadI32(p, 3)));
  (own ? w.OwnPickGroups : w.ComputerPickGroups) = groups;
  SystemNote(own ? "购买玩家选号成功" : "购买电脑选号成功");
  SystemNote(std::string(own ? "您的玩家选号已有" : "您的电脑选号已有") + std::to_string(groups) + "组");
  // Own picks carry one combination, computer picks all of theirs.
  const std::size_t from = own ? 7 : 9;
  // Combinations take six bytes each and an incomplete one is skipped: a computer purchase of 21
  // bytes holds two, at 9 and 15.
  for (std::size_t at = from; at + 6 <= p.size(); at += 6) {
    TLottoTicket t{};
    for (std::size_t i = 0; i < 6; ++i)
      t[i] = static_cast<uint8_t>(p[at + i]);
    w.AddCombination(t);
    if (own)
      break;
  }
}

void LottoWheelPurchase(uint8_t sub, const std::string &p) {
  TW_SelectNumForm::Open();
  static constexpr std::array<const char *, 3> kWheels = {"连碰包牌", "聪明包牌", "组合包牌"};
  const uint8_t result = PayloadU8(p, 1);
  // Sub-codes 33 to 35 map to entries 0 to 2. The index is unchecked, so the caller must pass no
  // other sub-code.
  const std::string wheel = kWheels[static_cast<std::size_t>(sub - 33)];
  if (result == 1)
    SystemNote("购买" + wheel + "成功");
  else if (result == 2)
    SystemNote("购买" + wheel + "失败");
  // The balance is taken over whatever the result was, a failed purchase included.
  LottoSetOwnMoney(static_cast<uint32_t>(PayloadI32(p, 2)));
}

// Needs W_SelectNumForm to exist already; LottoNews opens it before calling. The period is at
// offset 2 and the seven numbers are at 4 to 10.
void LottoDrawResult(const std::string &p) {
  const uint16_t period = PayloadU16(p, 2);
  std::array<uint8_t, 7> numbers{};
  for (std::size_t i = 0; i < 7; ++i)
    numbers[i] = PayloadU8(p, 4 + i);
  TW_SelectNumForm &w = *W_SelectNumForm;
  // Only a draw of the period on sale ends buying and closes both windows; the result of another
  // period leaves them alone.
  if (period == w.PeriodOnSale) {
    w.BuyingClosed = 1;
    TW_Num_Gift_Form::CloseWindow();
    w.CloseWindow();
  }
  // The per-role switch is on unless the settings turned it off.
  const bool animate = (!zu_GameSet || zu_GameSet->lottoDrawAnimation) && !RO_Fight;
  // A set RO_Fight also forces the chat lines, even when the switch is on.
  if (!animate) {
    TW_LotteryAnim::WriteResultLines(period, numbers);
    return;
  }
  TW_LotteryAnim::Open();
  W_LotteryAnim->Start();
  if (zu_MsgSender)
    zu_MsgSender->SendLotteryGiftNumber(period);
  W_LotteryAnim->SetResult(period, numbers);
}

void LottoNews(const std::string &p) {
  // Opened for every kind of news, since the period and the closed mark are kept in this form.
  TW_SelectNumForm::Open();
  TW_SelectNumForm &w = *W_SelectNumForm;
  switch (PayloadU8(p, 1)) {
  case 1:
    w.PeriodOnSale = PayloadU16(p, 2);
    break;
  case 2:
    PrintChatLine("乐透讯息:第" + std::to_string(PayloadU16(p, 2)) + "期乐透彩即将开奖", 12, -1, 0);
    break;
  case 4:
    LottoDrawResult(p);
    break;
  case 5:
    // Works both ways: 0 opens buying again and any other value closes it.
    w.BuyingClosed = PayloadU8(p, 2) ? 1 : 0;
    break;
  default:
    break;
  }
}

void LottoClaims(const std::string &p) {
  static constexpr std::array<const char *, 6> kClaimed = {
      "", "自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功", "聪明包牌兑奖成功", "组合包牌兑奖成功"};
  std::string line;
  // Claim records are 33 bytes long and start at offset 7, so a payload of 73 bytes holds two.
  // Only the first byte of each, the kind, is used here; entry 0 of the table is a filler that
  // lets the kind index it directly.
  for (std::size_t at = 7; at + 33 <= p.size(); at += 33) {
    const uint8_t kind = static_cast<uint8_t>(p[at]);
    if (kind >= 1 && kind <= 5)
      line = kClaimed[kind];
    SystemNote(line);
  }
}

} // namespace

void HandleLottoMessage(TStageHandlers &, const std::string &p) {
  const uint8_t sub = PayloadU8(p, 0);
  switch (sub) {
  case 31:
  case 32:
    LottoPurchase(p, sub == 31);
    break;
  case 33:
  case 34:
  case 35:
    LottoWheelPurchase(sub, p);
    break;
  case 36:
    TW_Num_Gift_Form::Open();
    W_Num_Gift_Form->SetDrawResults(PayloadU16(p, 3), PayloadRest(p, 5));
    break;
  case 37:
    LottoNews(p);
    break;
  case 38: {
    TW_Num_Gift_Form::Open();
    // The mode byte at 3 lies between the two 16-bit fields, and the ticket records start at 6.
    const uint16_t period = PayloadU16(p, 1), count = PayloadU16(p, 4);
    const uint8_t mode = PayloadU8(p, 3);
    // While the draw animation is visible, the tickets go to W_DataForm instead of the gift
    // window, provided that form exists.
    if (W_LotteryAnim && W_LotteryAnim->Visible && W_DataForm)
      W_DataForm->ShowTickets(period, mode, count, PayloadRest(p, 6));
    else
      W_Num_Gift_Form->ShowTickets(period, mode, count, PayloadRest(p, 6));
    break;
  }
  case 39:
    LottoClaims(p);
    break;
  case 40:
    SystemNote("第" + std::to_string(PayloadU16(p, 1)) + "期的奖已经兑过了");
    break;
  case 41:
    TW_Num_Gift_Form::Open();
    W_Num_Gift_Form->ShowPrizes(PayloadU16(p, 1), PayloadRest(p, 3));
    break;
  case 42:
    // The four multipliers are 32-bit values at offsets 1, 5, 9 and 13. They are stored before the
    // window opens, so it finds the new ones.
    for (std::size_t i = 0; i < 4; ++i)
      LottoPrizeMultipliers[i] = static_cast<uint32_t>(PayloadI32(p, 1 + 4 * i));
    TVex_Lotto2::Open();
    break;
  default:
    break;
  }
}

void RegisterLottoHandlers(TMessageTable &table) {
  // The whole range 31 to 50 comes to one handler, which ignores the sub-codes it has no case for.
  table.Register151(TMessageTable::Range151::Range31to50, "HandleLottoMessage",
                    [](TStageHandlers &c, uint8_t, const std::string &p) { HandleLottoMessage(c, p); });
}

} // namespace zu
