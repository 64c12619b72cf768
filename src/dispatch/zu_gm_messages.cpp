// Messages 156 and 154 (sub-code 4): the locked players shown in the
// game-master list window; message 116: the bounty-hunter licence result.
#include "dispatch/zu_gm_messages.h"

#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "dispatch/zu_payload.h"
#include "hud/tqi_gmform.h"
#include "hud/tvex_expelgang.h"
#include "hud/tzu_noteform.h"
#include "shell/zu_stage.h"
#include "world/zu_role.h"

#include "base/pstring.h"

namespace zu {

namespace {

constexpr const char *kLockReasons[13] = {"",        "没有login",  "太多命令",   "档头错误", "发送一样的封包", "gm",
                                          "加速器",  "偷修改资料", "check_byte", "使用外挂", "Local \xC2\xEA", "gm锁人",
                                          "吃公家饭"};

} // namespace

const char *LockReasonText(int32_t code) { return code >= 1 && code <= 12 ? kLockReasons[code] : nullptr; }

void HandleLockedPlayers(const std::string &payload) {
  TQI_LockForm &w = LockFormForFill();
  std::string reason;
  for (std::size_t p = 0; p + 7 <= payload.size(); p += 7) {
    const int32_t id = PayloadI32(payload, p);
    // An unknown reason repeats the previous record's text.
    if (const char *r = LockReasonText(PayloadU8(payload, p + 4)))
      reason = r;
    w.Lines.push_back(IntToStr(id) + "    " + reason + "   " + IntToStr(PayloadU16(payload, p + 5)));
  }
  w.Open();
}

void HandleDiceOrLockListMessage(const std::string &payload) {
  if (PayloadU8(payload, 0) != 4) {
    // TODO(dice tables): sub-codes 1 and 3 belong to the dice tables.
    return;
  }
  std::size_t p = 1;
  const uint8_t count = PayloadU8(payload, p++);
  if (count > 41)
    throw ERangeError("lock list: more than 41 reasons");
  std::vector<std::string> reasons;
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t n = PayloadU8(payload, p++);
    reasons.push_back(PayloadBytes(payload, p, n));
    p += n;
  }
  TQI_LockForm &w = LockFormForFill();
  for (; p + 9 <= payload.size(); p += 9) {
    const int32_t id = PayloadI32(payload, p);
    const uint8_t r = PayloadU8(payload, p + 4);
    const std::string text = r >= 1 && r <= reasons.size() ? reasons[r - 1] : std::string();
    w.Lines.push_back(IntToStr(id) + " " + text + " " + IntToStr(PayloadU16(payload, p + 5)));
  }
  w.Open();
}

void HandleHunterLicenceResult(const std::string &payload) {
  switch (PayloadU8(payload, 0)) {
  case 1:
    SystemNote("您已成功领取赏金猎人执照");
    if (zu_Role)
      zu_Role->AddItem(40147, 0, 0, 20);
    break;
  case 2:
    SystemNote("您身上已经有赏金猎人执照了");
    break;
  case 3:
    SystemNote("无法领取");
    break;
  default:
    break;
  }
  QI_PrizeHunterHandle.reset();
}

void RegisterGmMessageHandlers(TMessageTable &table) {
  table.Register(156, "HandleLockedPlayers",
                 [](Tzu_StageCtrl &, uint8_t, const std::string &p) { HandleLockedPlayers(p); });
  table.Register(154, "HandleDiceOrLockListMessage",
                 [](Tzu_StageCtrl &, uint8_t, const std::string &p) { HandleDiceOrLockListMessage(p); });
  table.Register(116, "HandleHunterLicenceResult",
                 [](Tzu_StageCtrl &, uint8_t, const std::string &p) { HandleHunterLicenceResult(p); });
}

} // namespace zu
