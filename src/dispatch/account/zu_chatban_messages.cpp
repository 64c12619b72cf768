// The account and player notices: the chat bans with the counts of real
// fights (140), the dialogue window's text (94), a notice with an address
// (141), the short-message result (151), the account notices (157) and the
// answer to the safe box's monthly rent.
#include <array>

#include "base/datetime.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "dispatch/account/zu_account_messages.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/tqi_gmform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Turns server notices about chat bans, real fights, short messages and the monthly fee into chat
// lines, flags and windows. RegisterChatBanHandlers ties message numbers to the handlers, which
// read the payload at fixed offsets; in the chat-ban and account messages byte 0 picks the case.
// The ban flags and the role's MonthlyFee keep their state between messages. AnswerSafeBoxRent is
// not in the table: it takes the player's answer and the fee as arguments.
std::function<double()> AccountNoticeClock;

namespace {

constexpr auto ChatbanLine = &SystemNote;

constexpr std::size_t kFightPlaces = 6;
// A pair is a 16-bit count followed by one grade byte.
constexpr std::size_t kFightPairBytes = 3;
// 1 June 2003: points turn into a monthly fee from this day on.
constexpr double kMonthlyFeeStart = 37773;
constexpr int32_t kMonthlyFeeChoiceList = 114;
constexpr int32_t kLocalList = 255;

// An empty std::function tests false, so the system clock serves until a clock is set.
double LocalNow() { return AccountNoticeClock ? AccountNoticeClock() : Now(); }

// A number the server sends as not negative: a set top bit is no number.
int32_t NonNegativeAt(const std::string &p, std::size_t at) {
  const int32_t v = PayloadI32(p, at);
  if (v < 0)
    throw ERangeError("negative count " + std::to_string(v));
  return v;
}

// 140/5: the counts of real fights with their grades, six places at most.
void ShowRealFights(const std::string &rest) {
  // Rounds up, so a broken tail still counts as a pair: 18 bytes give 6 pairs, 19 give 7 and are
  // refused.
  const std::size_t pairs = (rest.size() + kFightPairBytes - 1) / kFightPairBytes;
  if (pairs > kFightPlaces)
    throw ERangeError("real fights: " + std::to_string(pairs) + " pairs");
  std::array<uint16_t, kFightPlaces> counts{};
  std::array<uint8_t, kFightPlaces> grades{};
  int32_t sum = 0;
  // The pairs are read and checked before the window is fetched, so a refused message adds no
  // lines to it.
  for (std::size_t i = 0; i < pairs; ++i) {
    const uint16_t count = PayloadU16(rest, i * kFightPairBytes);
    // The count travels in two bytes, but 255 is the highest accepted; six places therefore sum to
    // 1530 at most.
    if (count >= 256)
      throw ERangeError("real fights: count " + std::to_string(count));
    counts[i] = count;
    grades[i] = PayloadU8(rest, i * kFightPairBytes + 2);
    sum += count;
  }
  // Six lines appear however many pairs came; places not sent show the zeros the arrays start
  // with.
  TQI_ShowAtrForm &window = ShowAtrFormForFill();
  for (std::size_t i = 0; i < kFightPlaces; ++i)
    window.Lines.push_back("获得实战:" + IntToStr(counts[i]) + " 场次" + IntToStr(grades[i]));
  window.Lines.emplace_back();
  window.Lines.push_back("获得总实战:" + IntToStr(sum));
  window.Open();
}

} // namespace

void TStageHandlers::OnChatBanAndFights(const std::string &payload) {
  // Sub-codes 1 and 3 show the same text but set different flags; sub-code 2 lifts both bans at
  // once.
  switch (PayloadU8(payload, 0)) {
  case 1:
    ChatbanLine("您已经被禁言了");
    ChatBan = true;
    break;
  case 2:
    ChatbanLine("您已经被解言了");
    ChatBan = false;
    PublicChatBan = false;
    break;
  case 3:
    ChatbanLine("您已经被禁言了");
    PublicChatBan = true;
    break;
  case 5:
    // A message holding just the sub-code opens no window.
    if (payload.size() > 1)
      ShowRealFights(payload.substr(1));
    break;
  default:
    break;
  }
}

void TStageHandlers::OnDialogueText(const std::string &payload) {
  if (zu_TalkForm)
    zu_TalkForm->SetMessageText(payload);
}

void TStageHandlers::OnAddressNotice(const std::string &payload) {
  // The number fills bytes 0 to 3; the text after it starts at byte 4.
  const int32_t number = NonNegativeAt(payload, 0);
  ChatbanLine(IntToStr(number) + " IP: " + payload.substr(4));
}

void TStageHandlers::OnShortMessageResult(const std::string &payload) {
  const uint8_t result = PayloadU8(payload, 0);
  // Read before the result is looked at, so negative points are refused even for results that show
  // no line.
  const int32_t points = NonNegativeAt(payload, 1);
  if (result == 1)
    ChatbanLine("简讯发送成功  剩余点数:" + IntToStr(points) + "点");
  else if (result == 2)
    ChatbanLine("简讯发送失败  剩余点数:" + IntToStr(points) + "点");
}

void TStageHandlers::OnAccountNotice(const std::string &payload) {
  switch (PayloadU8(payload, 0)) {
  case 1:
    // The starting day itself counts: midnight is exactly 37773.0 and already asks the question,
    // while 37772.9 still opens the list.
    if (LocalNow() >= kMonthlyFeeStart) {
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTextTag("", "点数确定要转成月费吗？",
                                        [this](bool ok, const std::string &) { ConfirmRequest127(ok); });
    } else {
      OpenListWindowForReply(kLocalList, kMonthlyFeeChoiceList, std::string());
    }
    break;
  case 2:
    StageMessageBox("剩余点数不足以转成月费");
    break;
  case 3:
    if (zu_Role)
      zu_Role->MonthlyFee = 1;
    break;
  case 4:
    if (zu_Role)
      zu_Role->MonthlyFee = 0;
    break;
  case 5:
    ChatbanLine("你已服用过千年灵蛇胆");
    break;
  case 6:
    // The eight headquarters' owning organisations; more than eight ids is
    // refused before the list changes.
    if (PayloadU8(payload, 1) > 8)
      throw ERangeError("organisation list of " + std::to_string(PayloadU8(payload, 1)) + " ids");
    // The whole payload is passed on, with the sub-code and the id count still in front.
    if (zu_OrgManager)
      zu_OrgManager->ReadHeadquarterOwners(payload);
    break;
  default:
    break;
  }
}

void TStageHandlers::AnswerSafeBoxRent(bool ok, int32_t fee) {
  if (!ok)
    return;
  // Without a role the money counts as 0, so a fee of 1 or more is turned down here and nothing is
  // sent.
  const int64_t money = zu_Role ? static_cast<int64_t>(zu_Role->Money) : 0;
  // A negative fee skips the comparison. With 500 money, a fee of 500 is sent and a fee of 600
  // shows the failure line.
  if (fee < 0 || money >= fee) {
    if (zu_MsgSender)
      zu_MsgSender->SendMonthlyRent(std::string(1, '\1'));
  } else {
    ChatbanLine("你的金钱不足 缴月租费失败");
  }
}

void RegisterChatBanHandlers(TMessageTable &table) {
  table.Register(140, "OnChatBanAndFights", &TStageHandlers::OnChatBanAndFights);
  table.Register(94, "OnDialogueText", &TStageHandlers::OnDialogueText);
  table.Register(141, "OnAddressNotice", &TStageHandlers::OnAddressNotice);
  // Message 151 is shared by result ranges, so this entry claims results 1 to 10. The lambda drops
  // the byte argument because the handler reads the result from the payload itself.
  table.Register151(TMessageTable::Range151::Results1to10, "OnShortMessageResult",
                    [](TStageHandlers &c, uint8_t, const std::string &p) { c.OnShortMessageResult(p); });
  table.Register(157, "OnAccountNotice", &TStageHandlers::OnAccountNotice);
}

} // namespace zu
